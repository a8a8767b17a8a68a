#pragma once
// Crack checks of the section design: the crack-width check of one
// reinforcement direction under one load (or, without forces, the hand-over
// to the minimum reinforcement for restraint) and the driver that runs it
// over the crack load set and merges the results into the record.
//
// Units: section lengths cm, areas cm², forces kN and kNm (tension
// positive), stresses MN/m², bar diameters and crack widths mm.  An area
// below -0.1 is a code, never a value: -1.0 no check possible, -2.0 the
// reinforcement reached the gross area or did not converge, -3.0 the check
// cannot be set up, -6.0 a limit outside a table.

#include <cstdint>

#include "material/material_set.hpp"
#include "rcdesign/crack_limits.hpp"
#include "rcdesign/section_design_record.hpp"

// One direction of a section (bottom and top layer) for one load.
struct Crack_Check_Record {
  double restraint_force;  // kN, force handed to the minimum reinforcement
  double normal_force;     // kN, N of the load; 0 in the minimum-reinforcement call
  double moment;           // kNm, M of the load; 0 in the minimum-reinforcement call
  int32_t design_type;     // 0 rectangle, 1 T, 2 I, 3 circle or ring, 5..7 surface strips
  int32_t symmetric;       // 1: both layers receive the larger area
  double width;            // web width; surface layouts: strip width
  double height;           // total height; circle or ring: outer radius
  double top_width;        // T, I
  double top_thickness;    // T, I; ring: inner radius
  double bottom_width;     // I
  double bottom_thickness;  // I
  double bottom_axis_distance;  // from the bottom edge
  double top_axis_distance;     // from the top edge
  double bottom_cover;     // axis distance - half the bar diameter, at most 3.0 cm
  double top_cover;
  Material_Set* materials;  // not owned; its deduction switch is put back after the build
  int32_t method;          // 0 allowable strain, 1 code rules, 2 Schiessl, 3 Noakowski,
                           // 4 code rules with the crack width calculated
  int32_t min_method;      // method of the minimum reinforcement (4 handed over as 1)
  int32_t k_mode;
  int32_t restraint_kind;  // 0 bending, 1 central restraint, 2 or more none
  int32_t environment_row;
  int32_t bond_class;      // 0 good, 1 poor
  int32_t load_duration;   // 0 long-term, 1 short-term, 2 or more user_kt
  int32_t plate_member;
  int32_t design_mode;     // 0 check only, 1 raise until the check holds, 2 raise once
  int32_t min_fct_flag;
  int32_t slow_hardening;
  double user_kt;
  double age_factor;               // fct,eff/fctm of the minimum reinforcement
  double tensile_strength_factor;  // fct,eff = factor x fctm of the load check
  double bottom_crack_width;       // mm, limit wk
  double top_crack_width;
  double bottom_as;        // in: start area; out: area that holds, or a code
  double top_as;
  double bottom_bar_diameter;  // in: mm (method 0: allowable strain per mille); out: limit
  double top_bar_diameter;
  double bottom_spacing_limit;  // out, cm (DIN 1045 (7.88), method 1)
  double top_spacing_limit;
  double bottom_sigma_s;   // out
  double top_sigma_s;
  double bottom_sigma_sr;  // out: stress at first cracking (2, 3), tension-stiffening term (4)
  double top_sigma_sr;
  double bottom_crack_width_calc;  // out, mm (methods 2 to 4)
  double top_crack_width_calc;
  double bottom_strain_diff;  // out, esm - ecm per mille (method 4)
  double top_strain_diff;
  double bottom_crack_spacing;  // out, sr,max mm (method 4)
  double top_crack_spacing;
  double min_as[2];        // out of the minimum reinforcement: area or a code in [0]
  double min_act[2];
  double min_aceff[2];
  double min_coef[2];
  double min_k;
  double min_fct;          // 0 when the minimum reinforcement computed nothing
  double fct_eff;          // out: fct,eff of the load check
  double bottom_act;       // out: effective tension area of the load check, cm²
  double top_act;
  double min_mcr[2];
  double min_sigma_s[2];
  double bottom_strain;    // out: fibre strains of the cracked section, per mille
  double top_strain;
  // out: the layer that Table 7.2N refused (EN 1992-1-1, recommended
  // values) in the minimum reinforcement and in the check under the load,
  // kept when the limits are cleared on the failure.
  Crack_Table_Refusal min_refusal;
  Crack_Table_Refusal load_refusal;
  // out: the layer (0 bottom, 1 top) whose limit ended the check under the
  // load with a code in bottom_as; 0 where the direction as a whole ended
  // it (no strain state, the gross area reached).
  int32_t failed_layer;
};

// Every field zero, design_mode 1.
void Init_Crack_Check_Record(Crack_Check_Record* record);

// Checks the record's direction under its forces; without forces (both
// below 0.001) and with restraint kind 0 or 1 it computes the minimum
// reinforcement into the min_ fields instead.  code_flag is not read (the
// set's own flags decide).  0 when bottom_as ends at -0.1 or above, else 1.
int Check_Crack_Width(int code_flag, Crack_Check_Record* record);

// Crack stage of the section calculation.  crack_loads is used when
// crack_check is 2, the main set (forces x 0.7) when it is 1.  The two
// doubles and the two references are the check drivers' shared arguments
// and are not read.  n_layers (2 or 4) areas in each array: as_required in
// the reinforcement so far, out the reinforcement the crack checks require
// (or a code); ds_limit, as_min and as_load out.  forces receives N and M
// of every load treated.  1 when as_required[0] ends below -0.1, else 0.
int Run_Crack_Checks(Section_Design_Record* rec, Load_Set* crack_loads, double unused_1,
                     double unused_2, void* unused_3, void* unused_4, int n_parts, int n_layers,
                     double* as_required, double* ds_limit, double* as_min, double* as_load,
                     double* forces);
