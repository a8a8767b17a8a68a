#pragma once
// Concrete and reinforcement values by grade and design code.
//
// The concrete functions take the internal code number of the material
// layer: 0 DIN 1045 (07.88), 1 DIN 1045-1 (and DIN-Fb 102 inside a derived
// set), 3 ÖNORM B 4700, 4 EN 1992-1-1 and EN 1992-2; a negative number is
// taken as 4, any other value (2 for DIN-Fb 102) as another newer code.
// Material_Safety_Factors alone takes the design-code number (0, 1, 2, 3, 4,
// 21).  A density below 2001 kg/m³ is lightweight concrete in every formula.
// Strains are per mille and negative.

#include "annex/na_ec2_block.hpp"

struct Material_Set;

// One row of the concrete class table (classes 5-29; classes 5-19 are those
// of DIN 1045-1, Table 9).  Strains in per mille, negative.
struct Concrete_Class_Row {
  const char* name;             // with the leading blank, code page 850
  const char* lightweight_name; // null where there is none
  double fck;
  double eps_c1, eps_c1u, eps_c2, eps_c2u, n, eps_c3;
  double ecm_onorm;             // modulus under ÖNORM B 4700
  double fctm_onorm;            // tensile strength under ÖNORM B 4700
};
inline constexpr int kFirstTableClass = 5;
inline constexpr int kLastTableClass = 29;
inline constexpr int kFreeConcreteClass = 30;
// Row of class c at kConcreteClassTable[c - kFirstTableClass].
extern const Concrete_Class_Row kConcreteClassTable[25];

// Old classes 0-4 (B 15 ... B 55).
extern const char* const kOldConcreteNames[5];
extern const double kOldCubeStrength[5];   // beta_WN
extern const double kOldNewerFck[5];       // fck under the newer codes
extern const double kOldBetaR[5];          // design strength beta_R
extern const double kOldEcm[5];

// Reinforcement grades 3-12 and the old grades 0-2.
struct Rebar_Grade_Row {
  const char* name;             // with the leading blank, padded, code page 850
  double fyk;
  double es;
  double ftk_ratio;             // ftk / fyk
  double eps_uk;
};
inline constexpr int kFirstTableGrade = 3;
inline constexpr int kLastTableGrade = 12;
inline constexpr int kFreeRebarGrade = 13;
extern const Rebar_Grade_Row kRebarGradeTable[10];  // grade g at [g - 3]
extern const char* const kOldRebarNames[3];
extern const double kOldRebarFyk[3];

// Safety factors and limits -------------------------------------------------

// Partial factors of concrete and reinforcement for a design-code number and
// a design situation (0 persistent, 1 accidental, 2 given factors, other:
// serviceability).  Codes 4 and 21 take them from the block (or 1.5/1.15,
// 1.2/1.0, 1.0/1.0 without one).  Null factor pointers are ignored.
void Material_Safety_Factors(int design_code, double fck, int situation, double* gamma_c,
                             double* gamma_s, const NA_EC2_Block* block);
// Partial factor of plain concrete.
double Plain_Concrete_Safety_Factor(int situation, double fck, double gamma_c);
// The code's limit of x/d for a set, or a smaller given value (>= 0.001).
double Limit_XD_Ratio(const Material_Set* set, double given);

// Concrete values -----------------------------------------------------------

double Concrete_Fck_By_Class(int newer, int class_index);
double Concrete_Fcm(int code, double fck, double density);
// Secant modulus Ecm; the tangent modulus goes to ec0 when given.
double Concrete_Ecm(int code, int class_index, double fck, double density, double* ec0);
double Concrete_Ec0(int code, int class_index, double fck, double density);
double Alpha_I(int code, double fcm);
double Concrete_Fctm(int code, int class_index, double fck, double density, double fallback);
double Bond_Strength_Base(int code, int class_index, double fck, double density,
                          double fallback);
double Min_Effective_Tensile_Strength(int newer, int lightweight);
double Tau_Rd_Oenorm(int class_index, double fck);
// kN/m³: density/100 when given != 0, else 24; plus 1.0 unless plain != 0.
double Concrete_Unit_Weight(int plain, int given, double density);

// Strains and exponent of the concrete laws --------------------------------

// Parabola-rectangle: returns eps_c2, eps_cu2 into eps_cu.
double Parabola_Strains(int code, int class_index, double fck, double density, double* eps_cu);
// Bilinear: returns eps_c3, eps_cu3 into eps_cu.
double Bilinear_Strains(int code, int class_index, double fck, double density, double* eps_cu);
// Nonlinear law: returns eps_c1, eps_cu1 into eps_cu.
double Nonlinear_Strains(int code, int class_index, double fck, double density, double* eps_cu);
double Concrete_Exponent(int code, int class_index, double fck);
// Factor k of the nonlinear law, at least the code's minimum.
double Nonlinear_K(int code, double fcm, double ecm, double eps_c1);

// Class and grade lookups ---------------------------------------------------

// Row 0-23 of classes 5-28 for a free fck, 24 when none fits.
int Fck_Class_Offset(double fck);
int Old_Class_By_Fck(double beta_wn);
double Rebar_Ftk_By_Grade(int grade, double fyk, double* eps_uk);
double Rebar_Es_By_Grade(int grade);
// The grades of a ductility class of EN 1992-1-1 Annex C (B500A ... B600B):
// k = ftk/fyk and eps_uk of the class (A 1.05 and 25 ‰, B 1.08 and 50 ‰) and
// the design limit strain eps_ud = 0.9 eps_uk, the value 3.2.7(2) recommends.
// false, and nothing written, for every other grade.
bool Rebar_Ductility_Values(int grade, double* k, double* eps_uk, double* eps_ud);
double Is_Ductile_Rebar_Grade(int grade);
