#pragma once
// Grade records of the older material module: one concrete or reinforcement
// grade as a self-contained record in kN and m (strengths and moduli in
// kN/m², strains as fractions with compression negative, density in kg/m³),
// the DIN 1045 (07.88) records, conversions of grades that are no longer
// standard, their storage in versioned data streams, the DIN 1045-1 values
// from fck in kN/m², the partial factors by situation and a cache of the
// active annex's concrete safety factors.

#include <cstdint>

#include "annex/na_ec2_block.hpp"

inline constexpr int kGrade_Name_Size = 56;
inline constexpr int kOld_Grade_Name_Size = 24;

// DIN 1045 (07.88) concrete class.
struct Old_Concrete_Grade {
  char name[kOld_Grade_Name_Size];
  double beta_wn;       // nominal strength
  double beta_r;        // design strength
  double tau_011, tau_012, tau_02;
  double tau_1_good;    // bond stress, good bond
  double tau_1_other;   // bond stress, other bond
  double e_b;
};

// DIN 1045 (07.88) reinforcing steel.
struct Old_Steel_Grade {
  char name[kOld_Grade_Name_Size];
  double beta_s;
  double strain_limit;
  double grade_factor;
  double e_s;
};

struct Concrete_Grade_Record {
  char name[kGrade_Name_Size];
  double fck;
  double alpha;
  double eps_c1, eps_c1u, eps_c2, eps_c2u;
  double n;
  int32_t lightweight;
  double density;
  int32_t law_flag;     // 1: the nonlinear law values are present
  double e;
};

struct Rebar_Grade_Record {
  char name[kGrade_Name_Size];
  double fyk;
  double ftk;
  double eps_u;
  double e_s;
};

// Old records ----------------------------------------------------------------

// Classes 0-4 (B 15 ... B 55); larger classes count as 4.
void Old_Concrete_Record(Old_Concrete_Grade* rec, int class_index);
// Tells on the console that a free definition is impossible under
// DIN 1045 (07.88) and fills B 25; returns 1.
int Old_Concrete_Default(Old_Concrete_Grade* rec);
// Grades 0-2 (BSt 220/340, BSt 420 S, BSt 500 S); larger grades count as 2.
Old_Steel_Grade* Old_Steel_Record(Old_Steel_Grade* rec, int grade);
int Old_Concrete_Valid();
int Old_Steel_Valid();
// As Old_Concrete_Default, with BSt 500 S.
int Old_Steel_Default(Old_Steel_Grade* rec);

// Concrete grade records -----------------------------------------------------

// Grade index 0-14 (C12/15 ... C100/115, LC12/13 ... LC60/66).  Indices
// above 14 set only the lightweight flag and the density.
void Concrete_Grade_Defaults(Concrete_Grade_Record* rec, int index, int lightweight,
                             double density);
void Copy_Concrete_Grade(Concrete_Grade_Record* dst, const Concrete_Grade_Record* src);
void Interpolate_Peak_Strains(double* eps_c1, double* eps_c1u, double fck);
// An old class as a grade record "... (nicht mehr genormt!)".
void Old_Class_As_Grade(Concrete_Grade_Record* rec, int class_index);
// One structure of the open versioned write stream; 1 when a value cannot
// be written.  The peak strains are not stored.
int Write_Concrete_Grade(const Concrete_Grade_Record* rec);
// Reads what Write_Concrete_Grade writes, and the older record without a
// structure version; 1 on a read failure.
int Read_Concrete_Grade(Concrete_Grade_Record* rec);

// Steel grade records --------------------------------------------------------

// Grades 0 and 1: "BSt 500 (A)" (ftk 1.05 fyk, eps_u 0.025) and
// "BSt 500 (B)" (1.08 fyk, 0.05), fyk 500 000, Es 2e8; other grades leave
// the record unchanged.
void Rebar_Grade_Defaults(Rebar_Grade_Record* rec, int grade);
// The same with the names "B500A" and "B500B".
void Rebar_Grade_Defaults_Short(Rebar_Grade_Record* rec, int grade);
void Old_Steel_As_Grade(Rebar_Grade_Record* rec, int grade);
int Write_Steel_Grade(const Rebar_Grade_Record* rec);
int Read_Steel_Grade(Rebar_Grade_Record* rec);

// DIN 1045-1 values from fck (kN/m² in and out) ------------------------------

double Eta1_Lightweight(double density);
double Concrete_Fctm_DIN(double fck, double density);
double Concrete_Fctk_DIN(double fck, double density);
double Concrete_Ec0m_DIN(double fck);
double Concrete_Ecm_DIN(double fck);
// Strength development with the age t (days) for cement class 1, 2, 3.
double Strength_Age_Factor_DIN(double t, int cement);
// -a·b/c, 0 for c within ±1e-5.
double Negative_Quotient(double a, double b, double c);
// Situations: 0 persistent, 1 accidental, 4 accidental (gamma 1.0), other
// persistent.
double Gamma_C_By_Situation(double fck, int situation);
double Gamma_S_By_Situation(int situation);

// Safety-factor cache of the active annex -----------------------------------

// Situation index 0 persistent, 1 accidental, 2 earthquake, 3 fatigue,
// 4 accidental.
struct NA_Safety_Cache_Record {
  int32_t code;
  double gamma_c[5];
  double gamma_s[5];
  double gamma_c_sls, gamma_s_sls;
  double alpha_cc, alpha_lct;
  int32_t loaded;
};

NA_EC2_Block* Load_NA_Safety_Cache();
double Cached_Gamma_C(int situation);
double Cached_Gamma_S(int situation);
const NA_Safety_Cache_Record* NA_Safety_Cache();
int Cached_NA_Code();
double Design_Strength_By_Situation(double f, int situation);
