#pragma once
// Water-tightness check of one load on a rectangular section: the depth of
// the compression zone of the cracked section against a required minimum,
// raising the two reinforcement layers until it is reached when asked to.
//
// Units: forces kN, kNm (compression negative, M positive with tension at
// the bottom), dimensions cm, areas cm², compression depths mm, strains in
// permille.

#include <cstdint>

#include "material/material_set.hpp"

// One record serves the check and the design driver that fills it per load.
// The driver's field names are used; the check reads them as
//   mode                 - design mode: 0 check only, 1 raise when needed,
//                          other values never raise
//   depth_by_factor      - criterion kind (1, with uncracked_test, enables the
//                          uncracked stress test)
//   design_mode          - increase rule: 0 no raising when the strain state
//                          cannot be found, 1 raise until done, 2 raise once
//   allow_no_compression - a section in tension throughout is no failure
//   uncracked_test       - stress-check switch
//   tension_ratio        - result of the uncracked test (2.0 when not made)
//   tension_factor       - factor alpha of the uncracked test
//   depth_provided       - depth of the first pass (the areas the call got)
struct Water_Tightness_Record {
  double n;
  double m;
  double b;
  double h;
  double c_upper;  // handed to the section builder as the top axis distance
  double c_lower;  // ... and as the bottom axis distance
  Material_Set* materials;  // its deduction flag is switched off around the build
  int32_t mode;
  int32_t depth_by_factor;
  int32_t symmetric;
  int32_t design_mode;
  int32_t allow_no_compression;
  int32_t uncracked_test;
  double min_depth;
  double tension_ratio;
  double tension_factor;
  double as_lower;  // in and out; -1 not made or failed, -2 no solution
  double as_upper;
  double depth;     // -1 when there is no load
  double depth_provided;
  double eps_bottom;
  double eps_top;
};
using Water_Tightness_Input = Water_Tightness_Record;

// Reinforcement step of the raising passes (cm²).
constexpr double kWaterAreaStep = 0.1;

// Every field 0, design_mode (the increase rule) 1.
void Init_Water_Tightness_Input(Water_Tightness_Input* in);

// material_code is not read; the record carries everything.  Nonzero when
// as_lower ends below -0.1 or the compression zone stays below min_depth.
int Check_Water_Tightness(int material_code, Water_Tightness_Record* rec);
