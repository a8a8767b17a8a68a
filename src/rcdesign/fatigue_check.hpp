#pragma once
// Fatigue check of the section design: the check of one design part under a
// set of load cases (stress range of the longitudinal reinforcement, the
// concrete in compression and the shear resistance), and the driver that
// runs it over the design parts of the fatigue load set.
//
// Units: dimensions cm, reinforcement cm² (shear reinforcement cm²/m),
// forces kN and kNm (compression negative), stresses of the input record
// MN/m², stresses of the section design record kN/m² unless a field says
// otherwise.

#include <cstdint>

#include "material/material_set.hpp"
#include "rcdesign/section_design_record.hpp"

// Input and result of one call of Check_Fatigue.  Fields marked "out" are
// written by the check.
struct Fatigue_Check_Input {
  int32_t case_count;    // number of load cases in the three arrays
  double* normal_force;  // kN per case (compression negative)
  double* moment;        // kNm per case
  double* shear_force;   // kN per case; read only with check_shear
  int32_t design_type;   // 0..7 (5..7 the surface strips, built as rectangles)
  int32_t symmetric;     // 1: both layers get the same area
  double width;          // web width (cm)
  double height;         // total height; circle or ring: outer radius (cm)
  double top_width;
  double top_thickness;  // ring: inner radius
  double bottom_width;
  double bottom_thickness;
  double top_axis_distance;     // upper layer from the top edge (cm)
  double bottom_axis_distance;  // lower layer from the bottom edge (cm)
  Material_Set* materials;      // not owned; its deduction switch is put back after the build
  double steel_range_limit;     // design fatigue strength of the longitudinal steel (MN/m²)
  double fcd_fat;               // design fatigue strength of the concrete (MN/m²)
  double stirrup_range_limit;   // design fatigue strength of the shear reinforcement (MN/m²)
  double alpha;                 // inclination of the shear reinforcement (deg)
  double cover_long;            // handed to the shear design record (cm)
  int32_t simplified_method;    // 0 damage-equivalent method, else the simplified method
  int32_t check_steel;          // newer codes: check the longitudinal reinforcement
  int32_t check_concrete;       // newer codes: check the concrete in compression
  int32_t increase_mode;        // 0 stresses only, 1 raise until the check holds, 2 one step
  int32_t check_shear;          // newer codes: check the shear resistance
  int32_t member_kind;          // handed to the shear design record
  int32_t stirrup_grade;        // handed to the shear design record
  int32_t theta_given;          // strut angle given (deg), 0 = by the code
  int32_t simplified_theta;     // handed to the shear design record
  double as_lower;  // in: lower layer (cm²); out: required, or -1 failed
  double as_upper;  // the same for the upper layer
  double asw;       // in: shear reinforcement (cm²/m); out: required, or -1 failed
  double sigma_s1_max, sigma_s2_max;  // out: final reinforcement, lower / upper layer
  double sigma_s1_min, sigma_s2_min;
  double sigma_s1_max_given, sigma_s2_max_given;  // out: reinforcement given on entry
  double sigma_s1_min_given, sigma_s2_min_given;
  double sigma_c_low;        // out: smaller compression magnitude of the governing fibre
  double sigma_c_high;       // out: larger compression magnitude of the governing fibre
  double sigma_c_low_given;  // out: given reinforcement, largest over the fibres
  double sigma_c_high_given;
  double concrete_utilisation;  // out; -1 the rule cannot be met
  double concrete_ratio;        // out: left-hand value
  double concrete_limit;        // out: right-hand value
  double sigma_sw_max, sigma_sw_min;  // out: stresses of the shear reinforcement
  double shear_low, shear_high;       // out: V (kN) or the strut stress (MN/m²)
  double vrdc_low, vrdc_high;         // out: resistances belonging to them (kN)
  double shear_utilisation;           // out; -1 the rule cannot be met
  double shear_ratio;
  double shear_limit;
};

// Every field zero or null, then alpha 90 and increase_mode 1.
void Init_Fatigue_Check_Input(Fatigue_Check_Input* in);

// Checks one design part; newer_code 0 is DIN 1045 (7.88) (steel range
// only).  The required reinforcement replaces the given one in the record.
// 1 when as_lower or asw ends below -0.1, else 0.
int32_t Check_Fatigue(int32_t newer_code, Fatigue_Check_Input* in);

// Fatigue driver of the section design.  load_list is read when
// fatigue_check is 2, the main set when it is 1.  The two doubles and the
// five pointers are the check drivers' shared arguments and are not read.
// as holds n_layers areas (cm²): in the reinforcement so far, out what the
// fatigue check requires, or an error code in as[0] (-3 the check cannot be
// set up, -1 the check failed or could not get its work memory).  1 when
// as[0] ends at -1, else 0 (also for -3).
int Run_Fatigue_Checks(Section_Design_Record* rec, Load_Set* load_list, double unused_1,
                       double unused_2, void* unused_3, void* unused_4, int n_parts, int n_layers,
                       double* as, void* unused_5, void* unused_6, void* unused_7);
