#pragma once
// Stress check of one load: steel stresses of the two layers (or the outer
// bar ring) and the concrete stress at the more compressed edge of a
// standard section, compared with permissible stresses; in a design mode the
// reinforcement is raised until no limit is exceeded.

#include <cstdint>

#include "material/material_set.hpp"

struct Stress_Check_Input {
  double steel_n;        // kN, forces for the steel stresses
  double steel_m;        // kNm, positive: tension at the bottom
  double concrete_n;     // kN, forces for the concrete stress
  double concrete_m;     // kNm
  int32_t section_type;  // 0..7 (5..7 as a rectangle)
  int32_t symmetric;     // 1: both layers get the same area
  int32_t uncracked;     // 1: linear-elastic uncracked concrete
  int32_t bar_model;     // uncracked: 0 no bars, 1 as holes, 2 bars less displaced concrete
  int32_t design_mode;   // 0 stresses only, 1 raise until the limits hold, 2 one raising step
  double b, h, b_top, t_top, b_bottom, t_bottom;  // cm
  double c_upper, c_lower;                        // cm, axis distances
  Material_Set* materials;  // not owned; its deduction switch is put back after the build
  double steel_limit_lower;  // MN/m2, magnitude; below 0.001 no limit
  double steel_limit_upper;
  double concrete_limit;
  double as_lower;           // cm2, in: provided; out: required or -1
  double as_upper;
  double sigma_s_lower;      // MN/m2, out, tension positive
  double sigma_s_upper;
  double sigma_c;            // MN/m2, out, compression negative
  double eps_bottom_steel;   // per mille, out
  double eps_top_steel;
  double eps_bottom_concrete;
  double eps_top_concrete;
};

// 0 success, 1 failure (as_lower = as_upper = -1, the three stresses 0).
int Check_Stresses(Stress_Check_Input& in);

// Raising factor of a steel layer at utilisation u (> threshold) and the
// given area (> 0.001) in the given iteration; gross area in cm2.
double Stress_Steel_Raise_Factor(double u, double area, double step, int iteration,
                                 double gross_area);
// Raising factor for the concrete limit: u limited to 1.1 .. 1.5.
double Stress_Concrete_Raise_Factor(double u);
// Number of bars of the inner ring of a ring section (0: no inner ring).
int Stress_Inner_Ring_Bars(double t_top, double as_upper, double as_lower);
