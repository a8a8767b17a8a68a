// Serviceability checks of the section design: the chain of the per-load
// check drivers (crack width, fatigue, stresses, water-tightness) on the
// reinforcement found so far, and the compression-zone criterion of the
// water-tightness check at the end of the bending design.

#include <algorithm>
#include <cmath>

#include "material/material_calc_values.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/crack_check.hpp"
#include "rcdesign/fatigue_check.hpp"
#include "rcdesign/service_chain.hpp"
#include "rcdesign/stress_driver.hpp"
#include "rcdesign/water_check.hpp"

namespace rcdesign_detail {

namespace {

// Marks every later switched-on check as "not run because an earlier check
// failed".
void Mark_Later(Section_Design_Record* rec, int from) {
  // Stages count 0 crack width, 1 fatigue, 2 stresses, 3 water-tightness. A failed stress check
  // passes 3 and marks only the water check. Element 0 alone carries the code because Input_Areas
  // looks at nothing else.
  if (from <= 1 && rec->fatigue_check) rec->as_add_fatigue[0] = -5.0;
  if (from <= 2 && rec->stress_check) rec->as_add_stress[0] = -5.0;
  if (from <= 3 && rec->water_check && rec->water_mode == 1) rec->as_add_water[0] = -5.0;
}

// Keeps the increments of one check; false when a layer came back negative
// (the chain then ends and the totals report the failure).
bool Store_Increments(Section_Design_Record* rec, int stage, const double* input,
                       const double* out, double* increment, int n_layers) {
  // All layers are tested before anything is stored, so a failure in a later layer cannot leave
  // as_sum partly raised. The code always goes to element 0, whichever layer it came from.
  for (int j = 0; j < n_layers; ++j) {
    if (out[j] < 0.0) {
      increment[0] = out[j];
      Mark_Later(rec, stage + 1);
      return false;
    }
  }
  for (int j = 0; j < n_layers; ++j) {
    const double d = out[j] - input[j];
    // Changes below 0.001 count as none and a check never lowers the reinforcement: 5.0 in and 6.2
    // out store 1.2, while 5.0004 out stores 0.
    increment[j] = d >= 0.001 ? d : 0.0;
    if (increment[j] > 0.0) rec->as_sum += increment[j];
  }
  return true;
}

// Reinforcement handed to a later check: the designed areas plus the
// increments of the earlier checks that ran.
void Input_Areas(const Section_Design_Record* rec, int stage, double* in, int n_layers) {
  // A negative first element is a failure code rather than an area, so that check's increments are
  // left out.
  const bool crack = rec->crack_check && rec->as_add_crack[0] > -0.001;
  const bool fatigue = rec->fatigue_check && rec->as_add_fatigue[0] > -0.001;
  const bool stress = rec->stress_check && rec->as_add_stress[0] > -0.001;
  for (int j = 0; j < n_layers; ++j) {
    in[j] = rec->as_design[j];
    // The stage tests keep a check from reading its own increments or those of later ones. With
    // 5.0 designed and 1.2 from crack width, the fatigue check starts from 6.2.
    if (stage > 0 && crack) in[j] += rec->as_add_crack[j];
    if (stage > 1 && fatigue) in[j] += rec->as_add_fatigue[j];
    if (stage > 2 && stress) in[j] += rec->as_add_stress[j];
  }
}

// The chain proper; 0 when every check ran or a layer failed (the totals
// report it), else the failing driver's result.
int Run_Checks(Calc_Context& c, double* edge_strains) {
  Section_Design_Record* rec = c.rec;
  // The area arrays here hold four layers.
  const int n_layers = std::min(c.n_layers, 4);
  // A circle goes to the drivers as the side of the square with equal area: radius 30 gives about
  // 53.2.
  const double h = rec->design_type == 3 ? rec->height * std::sqrt(3.14159265358979323846)
                                         : rec->height;
  const double ri = rec->design_type == 3 ? rec->top_thickness : 0.0;

  if (rec->crack_check) {
    static double as_out[4], limit_phi[4], as_min[4], as_load[4];
    double as_in[4];
    // Runs over all four entries, not just n_layers, because the static arrays still hold the
    // values of the previous call.
    for (int j = 0; j < 4; ++j) {
      as_in[j] = j < n_layers ? rec->as_design[j] : 0.0;
      as_out[j] = as_in[j];
      limit_phi[j] = as_min[j] = as_load[j] = 0.0;
    }
    const int r = Run_Crack_Checks(rec, &rec->crack_loads, h, ri, Limit_Values,
                                   Polygon_Work_Block, c.n_parts, n_layers, as_out, limit_phi,
                                   as_min, as_load, Design_Forces);
    // A driver's positive result leaves the chain at once. A negative layer area returns 0
    // instead, since its code already stands in the increment field.
    if (r > 0) return r;
    if (!Store_Increments(rec, 0, as_in, as_out, rec->as_add_crack, n_layers)) return 0;
  }
  if (rec->fatigue_check) {
    static double as[4];
    double in[4] = {0, 0, 0, 0};
    Input_Areas(rec, 1, in, n_layers);
    // The driver works on the copy, so the untouched input remains for forming the increment.
    std::copy(in, in + 4, as);
    const int r = Run_Fatigue_Checks(rec, &rec->fatigue_loads, h, ri, Limit_Values,
                                     Polygon_Work_Block, c.n_parts, n_layers, as, Design_Forces,
                                     edge_strains, nullptr);
    if (r > 0) return r;
    if (!Store_Increments(rec, 1, in, as, rec->as_add_fatigue, n_layers)) return 0;
  }
  if (rec->stress_check) {
    static double as[4];
    double in[4] = {0, 0, 0, 0};
    Input_Areas(rec, 2, in, n_layers);
    std::copy(in, in + 4, as);
    const int r = Run_Stress_Checks(rec, &rec->stress_loads, h, ri, Limit_Values,
                                    Polygon_Work_Block, 0, c.n_parts, n_layers, as, Design_Forces,
                                    edge_strains, nullptr);
    if (r > 0) return r;
    if (!Store_Increments(rec, 2, in, as, rec->as_add_stress, n_layers)) return 0;
  }
  if (rec->water_check && rec->water_mode == 1) {
    static double as[4];
    double in[4] = {0, 0, 0, 0};
    Input_Areas(rec, 3, in, n_layers);
    std::copy(in, in + 4, as);
    const int r = Run_Water_Tightness_Check(rec, &rec->water_loads, h, ri, Limit_Values,
                                            Polygon_Work_Block, c.n_parts, n_layers, as);
    if (r > 0) return r;
    if (!Store_Increments(rec, 3, in, as, rec->as_add_water, n_layers)) return 0;
  }
  return 0;
}

}  // namespace

bool Any_Service_Check(const Section_Design_Record* rec) {
  // These conditions must match those in Run_Checks: a check missing here would not run when it is
  // the only one switched on.
  return rec->crack_check || rec->fatigue_check || rec->stress_check ||
         (rec->water_check && rec->water_mode == 1);
}

int Run_Service_Chain(Calc_Context& c) {
  Section_Design_Record* rec = c.rec;
  if (!Any_Service_Check(rec)) return 0;
  if (rec->task == 4 && rec->fatigue_check && rec->fatigue_shear) {
    rec->asw_design_max = rec->given_asw_value;
    rec->asw_web_max = rec->given_asw_value;
  }
  const bool characteristic = c.newer;
  if (characteristic) Material_Set_Calc_Values(&rec->materials, 1.0, 1.0, 1);
  static double edge_strains[2];
  // The drivers get a copy, so what they write through this pointer does not reach the record's
  // strains.
  edge_strains[0] = rec->strain_top;
  edge_strains[1] = rec->strain_bottom;
  const int r = Run_Checks(c, edge_strains);
  // Run_Checks has several early returns; keeping it a separate function lets this one line
  // restore the materials after each of them.
  if (characteristic) Material_Set_Restore(&rec->materials);
  return r;
}

// Solves the strain state of each main load with the total reinforcement, finds the neutral axis
// from the two edge strains and keeps the smallest and largest depth.
void Compression_Zone_Criterion(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  Concrete_Section_Record* sec = c.sec;
  const Material_Set& ms = rec->materials;
  static double as_total[4];
  // From cm² to m²: 10 cm² become 0.001.
  for (int j = 0; j < 4; ++j) as_total[j] = rec->as_total[j] * 0.0001;

  rec->water_depth_max = 0.0;
  // The largest float, so the first depth found replaces it.
  rec->water_depth_min = 3.4028234663852886e38;
  const bool limit_strain_rule = c.newer &&
                                 !(c.ec2 && (ms.ec2 == nullptr || ms.ec2->variant == 0)) &&
                                 !ms.onorm && !ms.concrete[0].lightweight;
  const double depth_mm = sec->total_depth * 1000.0;
  // With robustness on, only the first n_real loads count as main loads.
  const int n_main = std::min(n_loads, c.robustness ? c.n_real : n_loads);
  bool counted = false;
  for (int i = 0; i < n_main; ++i) {
    const Bar_Design_Load& L = rec->loads.bar[i];
    const double N = L.n * L.load_factor, M = L.m * L.load_factor;
    if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) continue;
    counted = true;
    Place_Load_Layers(c, i);
    if (rec->design_type == 3) {
      // Bars before the split form the inner ring and share as_total[1]; the rest share
      // as_total[0]. Each bar of a ring gets the same part, so 0.0032 m² over 32 bars is 0.0001
      // each.
      const int inner = Layers.split, outer = Layers.count - Layers.split;
      for (int k = 0; k < inner; ++k) Layers.area[k] = as_total[1] / inner;
      for (int k = inner; k < Layers.count; ++k) Layers.area[k] = as_total[0] / outer;
    } else {
      // Direction 2 uses the layer pair 2 and 3, any other direction the pair 0 and 1.
      const int j = c.direction == 2 ? 2 : 0;
      Layers.area[0] = as_total[j];
      Layers.area[1] = as_total[j + 1];
    }
    // Nearly centric compression, with M/N below a thousandth of c.h, moves the strain limit from
    // -0.0020 to -0.0022, but only if it started at -0.0020.
    if (limit_strain_rule && L.n < -0.001 && c.h > 0.0 && std::fabs(L.m / L.n) / c.h < 0.001) {
      if (std::fabs(c.eps_c2_start + 0.002) < 1e-6) sec->concrete.eps_c2 = -0.0022;
    } else {
      // Undoes the change a previous load may have made.
      sec->concrete.eps_c2 = c.eps_c2_start;
    }
    double e1 = 0.0, e2 = 0.0;
    if (Solve_Strain_State(sec, Layers.area, Layers.depth, Layers.count, N, M, 0, &e1, &e2) >
        0) {
      // Later loads are still solved, but the tests for -1 below keep them from overwriting this
      // mark.
      rec->water_depth_min = rec->water_depth_max = -1.0;
      continue;
    }
    if (std::fabs(e1 - e2) < 2.4e-7) e1 = e2 = (e1 + e2) / 2.0;
    double x;
    // Tension is positive: with both edges in tension there is no compression zone.
    if (e1 > 1.2e-7 && e2 > 1.2e-7) {
      x = 0.0;
    } else if ((e1 < -1.2e-7 && e2 < -1.2e-7) || (e1 == 0.0 && e2 == 0.0)) {
      x = depth_mm;
    } else if (e1 <= e2) {
      // Linear strain over the depth: -0.002 and 0.003 on 500 mm give 500 * 0.002 / 0.005 = 200
      // mm.
      x = depth_mm * e1 / (e1 - e2);
    } else {
      x = depth_mm * e2 / (e2 - e1);
    }
    if (rec->water_depth_max != -1.0) rec->water_depth_max = std::max(rec->water_depth_max, x);
    if (rec->water_depth_min != -1.0) rec->water_depth_min = std::min(rec->water_depth_min, x);
  }
  // The section record belongs to the caller's context and must leave with its starting strain
  // limit.
  sec->concrete.eps_c2 = c.eps_c2_start;
  // No load counted: nothing was checked, which must not read as a huge depth.
  if (!counted) rec->water_depth_min = rec->water_depth_max = -1.0;
}

}  // namespace rcdesign_detail
