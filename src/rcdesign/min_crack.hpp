#pragma once
// Minimum reinforcement for crack control under restraint
// ("Mindestbewehrung (Zwang)") of the layers of one section direction:
// the code rules with limit bar diameters and tables (method 1), the method
// after Schiessl (2) and the method after Noakowski (3).
//
// Units: lengths of the section cm, areas cm², second moment cm⁴, forces kN
// (tension positive), moments kNm, bar diameters and crack widths mm,
// strengths, stresses and moduli MN/m².
//
// Codes in as_out per layer (any value below -0.1 is a code, never an
// area): a layer the rule refuses holds its own code and the others keep
// their areas; a refusal of the whole direction stands in every layer:
//   -1.0 glass-fibre bars with method 1 (the calculation returns 0)
//   -3.0 the rule cannot be set up for a layer (k mode 2 or above without a
//        given k, central restraint without a positive restraint force)
//   -6.0 a bar diameter outside a table of the code rules, or DIN 1045 (7.88)
//        without an environment row

#include <cstdint>

#include "material/material_set.hpp"
#include "rcdesign/crack_limits.hpp"

struct Min_Crack_Reinf_Record {
  int32_t design_type;          // 0, 1 or 2 (0 for circles and surface layouts); read by no rule
  int32_t n_layers;             // at most 4; the crack check passes 2
  int32_t method;               // 0 none, 1 code rules, 2 Schiessl, 3 Noakowski
  int32_t environment_row;      // DIN 1045 (7.88) environment row
  int32_t k_mode;               // 0 k from the thickness, 1 k = 1.0, other: k_given
  uint32_t restraint_kind;      // 0 bending restraint, 1 central restraint, other: nothing computed
  int32_t bond_class;           // 0 good, 1 poor bond
  int32_t plate_member;         // nonzero: the height is the thickness for k
  int32_t min_fct_flag;         // nonzero: lower bounds of the tensile strength when age_factor > 0.999
  int32_t slow_hardening;       // nonzero: slowly hardening concrete
  double k_given;               // k for k_mode 2 and above
  double restraint_force;       // kN, normal force of the restraint state, tension positive
  double* bar_diameters;        // mm, n_layers values; may be null
  double* covers;               // cm, n_layers values; may be null; read by no rule
  double bottom_crack_width;    // mm, layers 0 and 2
  double top_crack_width;       // mm, layers 1 and 3
  double age_factor;            // fct,eff / fctm (0.5 early cracking, 1.0 at 28 days)
  double top_axis_distance;     // cm, d1 of layer 1 from the top edge
  double bottom_axis_distance;  // cm, d1 of layer 0 from the bottom edge
  double top_axis_distance_2;   // cm, second direction; read by no rule
  double bottom_axis_distance_2;  // cm, second direction; read by no rule
  double width;                 // cm, b
  double height;                // cm, h
  double area;                  // cm², gross concrete area A_c
  double second_moment;         // cm⁴, I
  double centroid_depth;        // cm, z_s below the top edge
  double section_depth;         // cm, h_s: bottom edge below the top edge
  double mid_depth;             // cm, depth of the concrete stress for kc (h/2)
  Material_Set* materials;      // concrete, reinforcement, code flags, annex block
  double fct_out;               // MN/m², out: the rule's strength value
  double k_out;                 // out: the rule's coefficient k
  double* act_out;              // cm², out per layer: A_ct
  double* as_out;               // cm², out per layer: required area, or the layer's code
  double* coef_out;             // out per layer: the rule's layer coefficient (kc, k2, k0, ...)
  double* aceff_out;            // cm², out per layer: effective area A_c,eff
  double* mcr_out;              // kNm, out per layer: cracking moment of the layer's face
  double* sigma_s_out;          // MN/m², out per layer: steel stress
  Crack_Table_Refusal* refusal_out;  // out: the first layer Table 7.2N refused; may be null
};

// Every field to zero (null pointers).
void Init_Min_Crack_Reinf_Record(Min_Crack_Reinf_Record* rec);

// Minimum crack reinforcement of rec's layers into the output fields.
// 0 when refused for glass-fibre bars under the code rules, else 1 (also
// when nothing was computed or a layer ended with a code).
int32_t Calc_Min_Crack_Reinforcement(Min_Crack_Reinf_Record* rec);

// Nominal concrete strength (MN/m²) of a concrete entry for the crack rules:
// classes 0-4 Concrete_Fck_By_Class(code, class), 5-29 the cube strength of
// the class, 30 and above the entry's fck.  code: 0 DIN 1045 (7.88),
// 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992.
double Nominal_Strength(int code, const Concrete_Entry* concrete);

// Ratio h_c,ef / d1 of the effective tension area: 2.5 for kind > 1, for a
// method other than 1 and 4 or for d1 <= 0.001; otherwise r = h/d1 (doubled
// for central restraint), 5.0 above 60, 2.5 + 0.05 (r - 10) above 10, else
// 0.25 r.
double Effective_Height_Factor(double h, double d1, int32_t method, uint32_t restraint_kind);

// Work values of one calculation shared by the methods and the code rules.
// Layer arrays hold four values; rho and act are the rule's results (0 for
// a skipped layer; a rho below zero is a code).
struct Min_Crack_Work {
  int code;            // 0 DIN 1045 (7.88), 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992
  double f_cn;         // nominal strength, MN/m²
  double gross_bh;     // b h, cm²
  double es[4];        // MN/m²
  double fyd[4];       // MN/m²
  double d1[4];        // cm
  double b[4];         // cm
  double ds[4];        // mm
  double w[4];         // mm
  double rho[4];
  double act[4];       // cm²
};

// The code rules (method 1) for the layers of rec into work.rho/act and the
// output fields they write.
void Min_Crack_Code_Rules(Min_Crack_Reinf_Record* rec, Min_Crack_Work* work);
