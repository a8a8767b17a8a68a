// Water-tightness driver of the section design.

#include "rcdesign/water_check.hpp"

#include <algorithm>

namespace {

// Runs the single-load water-tightness check over a load set and condenses the results to one
// area, depth and governing combination per layer. In raising mode a first pass starts each load
// from the provided areas and keeps the largest result per layer. Unless that pass fails, a second
// one evaluates the loads with the resulting areas and keeps the smallest compression depth.
// Layers 0 and 1 are lower and upper of direction 1, layers 2 and 3 those of direction 2.
constexpr double kUnset = 3.4028234663852886e38;

bool Is_Surface(int design_type) { return design_type >= 5 && design_type <= 7; }

// An entry with a moment above -0.001 counts for the bottom layer of its
// direction, one below 0.001 for the top layer; a zero moment for both.
bool Files_Lower(double m) { return m > -0.001; }
bool Files_Upper(double m) { return m < 0.001; }

}  // namespace

int Run_Water_Tightness_Check(Section_Design_Record* rec, Load_Set* load_list, double, double,
                              void*, void*, int n_parts, int n_layers, double* as) {
  const Material_Set& ms = rec->materials;
  // These early returns leave both the areas and the water fields of the record untouched.
  if (ms.newer_code == 0 || ms.onorm != 0) return 0;
  if (rec->design_type >= 1 && rec->design_type <= 3) return 0;
  // The record fields and the local copy are handled for at most four layers.
  const int layers = std::clamp(n_layers, 0, 4);
  if (n_parts < 1) n_parts = 1;

  for (int v = 0; v < layers; ++v) {
    rec->water_depth_provided[v] = 0.0;
    rec->water_depth[v] = 0.0;
    rec->water_tension_ratio[v] = 0.0;
  }
  rec->water_depth_min = kUnset;
  rec->water_depth_max = 0.0;

  const Load_Set* set = nullptr;
  if (rec->water_check == 2) {
    set = load_list;
  } else if (rec->water_check == 1) {
    set = &rec->loads;
  } else {
    return 0;
  }
  const bool surface = Is_Surface(rec->design_type);
  if (set == nullptr || set->n_bar <= 0 || set->bar == nullptr ||
      (surface && set->n_bar < n_parts)) {
    as[0] = -3.0;
    return 0;
  }
  // A second direction needs four layers; with fewer every entry stays in
  // direction 1 rather than writing past the caller's array.
  const bool two_directions = surface && layers >= 4 && n_parts >= 2;

  Water_Tightness_Input in;
  Init_Water_Tightness_Input(&in);
  in.materials = &rec->materials;
  in.b = rec->web_width;
  in.h = rec->height;
  in.mode = rec->water_mode;
  in.depth_by_factor = rec->water_depth_by_factor;
  in.symmetric = rec->design_mode == 3 ? 1 : 0;
  in.design_mode = rec->water_design_mode;
  in.allow_no_compression = rec->water_allow_no_compression;
  in.uncracked_test = rec->water_uncracked_test;
  if (rec->water_depth_by_factor == 1) {
    in.min_depth = rec->water_min_depth * rec->water_depth_factor;
    in.tension_factor = rec->water_tension_factor;
  } else {
    in.min_depth = rec->water_min_depth;
    in.tension_factor = 1.0;
  }
  double provided[4] = {0.0, 0.0, 0.0, 0.0};
  // A copy is needed because the raising pass overwrites as, while later loads must start from the
  // provided areas and the end compares against them.
  for (int v = 0; v < layers; ++v) provided[v] = as[v];

  const bool add_second = rec->task == 4;
  // Loads the shared input with entry i and returns its first layer in j. With 8 parts, entry 13
  // is part 5 of combination 1; as 5 is at least 4, it belongs to direction 2 and uses layers 2
  // and 3 with their own axis distances.
  auto prepare = [&](int i, int* j) {
    const Bar_Design_Load& load = set->bar[i];
    in.n = load.n;
    in.m = load.m;
    if (add_second && load.factor_2 > 0.001) {
      in.n += load.n_2;
      in.m += load.m_2;
    }
    const bool second = two_directions && (i % n_parts) >= n_parts / 2;
    *j = second ? 2 : 0;
    in.c_upper = second ? rec->upper_axis_distance_2 : rec->upper_axis_distance;
    in.c_lower = second ? rec->lower_axis_distance_2 : rec->lower_axis_distance;
  };
  const int n = set->n_bar;
  const int code = ms.newer_code;

  bool failed = false;
  if (rec->water_mode == 1) {
    for (int i = 0; i < n && !failed; ++i) {
      int j = 0;
      prepare(i, &j);
      const int combination = i / n_parts;
      // The check writes its raised areas back into the input, so they are set again for each
      // load.
      in.as_lower = provided[j];
      in.as_upper = provided[j + 1];
      Check_Water_Tightness(code, &in);
      if (in.as_lower < -0.1) {
        as[0] = in.as_lower;
        rec->water_governing_load[0] = combination;
        failed = true;
        break;
      }
      const double got[2] = {in.as_lower, in.as_upper};
      // The first entry of a direction is stored unconditionally, which fills depth and ratio even
      // if nothing was raised. Afterwards only a larger area replaces it: results of 5.5, 6.05 and
      // 5.0 leave 6.05 with combination 1.
      const bool first_of_direction = i == 0 || (two_directions && i == n_parts / 2);
      for (int t = 0; t < 2; ++t) {
        const int v = j + t;
        if (first_of_direction || got[t] > as[v]) {
          as[v] = got[t];
          rec->water_governing_load[v] = combination;
          rec->water_depth[v] = in.depth;
          rec->water_tension_ratio[v] = in.tension_ratio;
        }
      }
      rec->water_depth_provided[j] = Files_Lower(in.m) ? in.depth_provided : 0.0;
      rec->water_depth_provided[j + 1] = Files_Upper(in.m) ? in.depth_provided : 0.0;
    }
  }

  if (!failed) {
    // The largest areas of two layers may stem from different loads, so depths of the first pass
    // do not describe the final reinforcement and are reset to a value any real depth undercuts.
    for (int v = 0; v < layers; ++v) {
      rec->water_depth[v] = kUnset;
      rec->water_tension_ratio[v] = 0.0;
    }
    for (int i = 0; i < n; ++i) {
      int j = 0;
      prepare(i, &j);
      in.as_lower = as[j];
      in.as_upper = as[j + 1];
      Check_Water_Tightness(code, &in);
      // A depth of -1 means an unloaded section and would otherwise win as the smallest.
      if (in.depth < -0.1) continue;
      // A section in tension throughout is tolerated with this option, so its zero depth must not
      // become the minimum.
      if (rec->water_allow_no_compression && in.depth < 0.001) continue;
      const bool files[2] = {Files_Lower(in.m), Files_Upper(in.m)};
      for (int t = 0; t < 2; ++t) {
        const int v = j + t;
        if (files[t] && in.depth < rec->water_depth[v]) {
          rec->water_depth[v] = in.depth;
          rec->water_tension_ratio[v] = in.tension_ratio;
        }
      }
    }
  }

  for (int v = 0; v < layers; ++v) {
    // A layer no load counted for reports -1 and stays out of the overall minimum and maximum.
    if (rec->water_depth[v] >= kUnset) rec->water_depth[v] = -1.0;
    if (rec->water_depth[v] > -0.1) {
      rec->water_depth_min = std::min(rec->water_depth_min, rec->water_depth[v]);
      rec->water_depth_max = std::max(rec->water_depth_max, rec->water_depth[v]);
    }
    // A failed raising pass keeps the combination that failed in layer 0.
    if (failed && v == 0) continue;
    // An area not raised by at least 0.001 has no governing load.
    if (as[v] < provided[v] + 0.001) rec->water_governing_load[v] = -1;
  }
  if (rec->water_depth_min >= kUnset) rec->water_depth_min = -1.0;
  return as[0] < -0.1 ? 1 : 0;
}
