#pragma once
// Material set of a reinforced-concrete calculation: the design-code flags,
// the design situation, the partial safety factors, the concrete law, the
// concrete and reinforcement entries and the set's own copy of the concrete
// block of a national-annex set.
//
// Units: strengths and moduli MN/m², strains per mille with compression
// negative, density kg/m³.

#include <cstdint>

#include "annex/na_ec2_block.hpp"

struct Concrete_Entry {
  int32_t class_index;          // 0-4 B 15..B 55, 5-19 C12/15..C100/115, 20-29 ÖNORM, 30 free
  int32_t lightweight;          // 1 = lightweight (classes 5-17: LC12/13 .. LC80/88)
  double fck;                   // old code: the cube strength beta_WN
  double alpha_given;           // alpha entered with user-defined concrete; 0 = not given
  double eps_c2;                // strain on reaching the strength
  double eps_cu;                // ultimate strain
  double exponent_n;            // parabola exponent; the nonlinear law keeps its k here
  double ecm;
  double density;
  double fctm;
  double fcm;
  double strain_shift;          // initial strain of the law; the shrinkage strain in calculation values
  double tension_strain_1;
  double tension_strain_2;
  double creep_coefficient;     // effective phi applied to the law
  double shrinkage_strain;      // eps_cs
  int32_t creep_computed;       // 1 = computed, 0 = given
  int32_t shrinkage_computed;   // 1 = computed, 0 = given
  int32_t cement_class;         // 0-5: 32.5 N, 32.5 R, 42.5 N, 42.5 R, 52.5 N, 52.5 R
  double relative_humidity;     // % (40 ... 100)
  double area;                  // cm², for the notional size
  double perimeter;             // cm, exposed to drying
  double notional_size;         // h0 cm: > 0 given, 0 from the section, < 0 = 2A/u
  double age_at_loading;        // t0 days
  double creep_factor;          // factor on the final creep coefficient
  char name[24];                // printed name with a leading blank
  double fcd;
  double eta1;
  double fctk_005;
  double law_value_1;
  double law_value_2;           // strain at the tensile strength
  double alpha_cc;              // reduction factor of the design strength
  int32_t law_type;             // 0 parabola-rectangle / elastic-plastic, 1 nonlinear
};

struct Rebar_Entry {
  int32_t grade_index;          // 0-2 old grades, 3-12 B500A .. Ö-BSt 600, 13 free
  double fyk_compression;       // never above fyk
  double fyk;                   // old code: beta_S
  double ftk;
  double reserved_strain;
  double eps_su;
  double limit_strain;          // smallest steel strain at the ultimate limit state
  double es;
  double law_strain;
  char name[24];                // printed name with a leading blank
  double fyd;
  double ftd;
};

struct Material_Set {
  int32_t newer_code;           // 0 DIN 1045 (07.88); 1 a newer code (flags below, none: DIN 1045-1)
  int32_t din_fb102;            // DIN-Fachbericht 102
  int32_t onorm;                // ÖNORM B 4700
  int32_t en1992_1_1;           // EN 1992-1-1 with national annex
  int32_t en1992_2;             // EN 1992-2 with national annex
  int32_t situation;            // 0 persistent/transient, 1 accidental, 2 given factors
  int32_t deduct_concrete_at_bars;  // first reserved word: kept for the section design
  int32_t exposure_class;       // exposure-class index into the annex block's names, 0 none
  double gamma_c;
  double gamma_s;
  int32_t law_selector;         // concrete law of the calculation values (0-4)
  double modular_ratio;         // Es/Ec of law selector 3
  int32_t n_concrete;
  int32_t n_rebar;
  Concrete_Entry* concrete;     // owned
  Rebar_Entry* rebar;           // owned
  NA_EC2_Block* ec2;            // owned: the set's safety-factor block
  int32_t calc_values;          // 1 = derive into the calculation values of nonlinear analysis
  double limit_xd;              // limit of x/d; 0 = not given
};

// Frees the owned blocks, allocates n_concrete and n_rebar zeroed entries
// and one block with the DIN defaults, and clears the set.  0 on success;
// 1 for a null set, a negative count or a failed allocation (the set then
// holds no arrays and both counts are 0).
int Material_Set_Alloc(Material_Set* set, int n_concrete, int n_rebar);
// Counts and pointers to zero without freeing, then Material_Set_Clear.
// The first call on a set in fresh memory.
void Material_Set_Reset(Material_Set* set);
// Header values and every entry field to zero; counts, arrays and block stay.
void Material_Set_Clear(Material_Set* set);
// Frees both arrays and the block and sets the pointers to null.
void Material_Set_Free(Material_Set* set);
// Makes dst an independent copy of src (reallocated to src's counts).
// 0 on success; 1 for a null set, the same set twice or a failed allocation.
int Material_Set_Copy(const Material_Set* src, Material_Set* dst);
void Copy_Rebar_Entry(const Rebar_Entry* src, Rebar_Entry* dst);

// User-defined values.  Kind 0, first concrete entry: fck = a, alpha = b/a,
// eps_c2 = c, eps_cu = d, n = e, Ecm = f, fctm = g; fcd and fcm are cleared.
// Kind 1, reinforcement entry index: fyk and fyk compression = a, ftk = b,
// eps_su = d, Es = e; reserved strain, fyd and ftd are cleared.
// 0 when written; 1 (nothing written) for a null set, a strength a <= 0, an
// entry outside the set or another kind.
int Set_Material_Values(Material_Set* set, int kind, int index, double a, double b, double c,
                        double d, double e, double f, double g);

// Stored name of a concrete class (classes 0-29 with the leading blank,
// 30 "frei", else empty); one static buffer that the next call overwrites.
const char* Concrete_Class_Name(int class_index);
// Grades 0-12 with the leading blank, 13 "Biegebemessung" (bending != 0) or
// "frei", else empty; one static buffer.
const char* Rebar_Grade_Name(int grade, int bending);
