// Stress-check driver of the section design.

#include "rcdesign/stress_driver.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kSingleLoadMode = 3;
constexpr int kMaxPasses = 11;
constexpr double kNoLimit = 3.4028234663852886e35;

bool Is_Surface(int design_type) { return design_type >= 5 && design_type <= 7; }

// Entries of the load list and how they fall into the directions.
struct Layout {
  int n_parts;
  int layers;          // 2 or 4 (clamped)
  int directions;      // layers / 2
  bool two_directions;

  // Direction (0 or 1) of entry i.
  int Direction(int i) const {
    return two_directions && (i % n_parts) >= n_parts / directions ? 1 : 0;
  }
  // Entry 0 starts direction 1, entry n_parts/2 direction 2.
  bool First_Of_Direction(int i) const {
    return i == 0 || (two_directions && i == n_parts / 2);
  }
};

// Forces of entry i: n and m, plus the second pair of the main set in task 4.
void Entry_Forces(const Section_Design_Record* rec, const Load_Set* set, int i, double* n,
                  double* m) {
  const Bar_Design_Load& load = set->bar[i];
  *n = load.n;
  *m = load.m;
  if (set == &rec->loads && rec->task == 4 && load.factor_2 > 0.001) {
    *n += load.n_2;
    *m += load.m_2;
  }
}

// Envelopes over the entries of one evaluation pass (kN/m²).
struct Envelopes {
  double steel_max[4];
  double steel_min[4];
  double concrete_min[2];

  void Clear() { std::memset(this, 0, sizeof(*this)); }
  void Update(bool first, int d, const double* sc, const double* ss) {
    const int j = 2 * d;
    if (first) {
      for (int v = j; v < j + 2; ++v) steel_max[v] = steel_min[v] = ss[v];
      concrete_min[d] = sc[d];
      return;
    }
    for (int v = j; v < j + 2; ++v) {
      steel_max[v] = std::max(steel_max[v], ss[v]);
      steel_min[v] = std::min(steel_min[v], ss[v]);
    }
    concrete_min[d] = std::min(concrete_min[d], sc[d]);
  }
};

// Single-load mode: the first entry of the list under as[0], as[1] with the
// record's limits as they stand, no raising.
int Run_Single_Load(Section_Design_Record* rec, const Load_Set* set, Stress_Check_Input& in,
                    double* as) {
  in.steel_n = in.concrete_n = set->bar[0].n;
  in.steel_m = in.concrete_m = set->bar[0].m;
  in.steel_limit_lower = rec->stress_steel_limit_1;
  in.steel_limit_upper = rec->stress_steel_limit_2;
  in.concrete_limit = rec->stress_concrete_limit;
  in.uncracked = rec->stress_uncracked;
  in.bar_model = rec->stress_bar_model;
  in.design_mode = 0;
  in.c_upper = rec->upper_axis_distance;
  in.c_lower = rec->lower_axis_distance;
  in.as_lower = as[0];
  in.as_upper = as[1];
  Check_Stresses(in);
  if (in.as_lower < -0.1) {
    as[0] = in.as_lower;
    return 1;
  }
  as[0] = in.as_lower;
  rec->stress_steel_max[0] = 1000.0 * in.sigma_s_lower;
  if (in.as_upper < -0.1) {
    as[0] = in.as_upper;
    return 1;
  }
  as[1] = in.as_upper;
  rec->stress_steel_max[1] = 1000.0 * in.sigma_s_upper;
  rec->stress_concrete_min[0] = 1000.0 * in.sigma_c;
  rec->strain_top = in.eps_top_concrete;
  rec->steel_strain_upper = in.eps_top_steel;
  rec->steel_strain_lower = in.eps_bottom_steel;
  rec->strain_bottom = in.eps_bottom_concrete;
  return 0;
}

// Area of one layer after an entry's raising step: the first entry of the
// direction sets it, later entries raise it; a tie within 0.001 cm² or a
// raise makes the entry the governing one.
void Keep_Layer(Section_Design_Record* rec, double* as, int v, double area, int i, bool first) {
  if (first) {
    as[v] = area;
    rec->stress_governing_load[v] = i;
  } else if (std::fabs(area - as[v]) < 0.001) {
    rec->stress_governing_load[v] = i;
  } else if (area > as[v]) {
    as[v] = area;
    rec->stress_governing_load[v] = i;
  }
}

}  // namespace

void Init_Stress_Check_Input(Stress_Check_Input* in) {
  std::memset(in, 0, sizeof(*in));
  in->design_mode = 1;
}

int Run_Stress_Checks(Section_Design_Record* rec, Load_Set* load_list, double unused_1,
                      double unused_2, void* unused_3, void* unused_4, int, int n_parts,
                      int n_layers, double* as, double* forces_out, void* unused_6, void*) {
  if (rec == nullptr || as == nullptr) return 0;
  Layout lay{};
  lay.n_parts = std::max(n_parts, 1);
  lay.layers = std::clamp(n_layers, 2, 4) >= 4 ? 4 : 2;
  lay.directions = lay.layers / 2;
  // A second direction needs four layers and at least two parts per
  // combination; otherwise every entry stays in direction 1.
  lay.two_directions = Is_Surface(rec->design_type) && lay.layers == 4 && lay.n_parts >= 2;
  if (!lay.two_directions) lay.directions = 1;
  const int layers = std::clamp(n_layers, 0, 4);

  for (int v = 0; v < layers; ++v) rec->stress_steel_max[v] = rec->stress_steel_min[v] = 0.0;
  for (int d = 0; d < layers / 2; ++d) rec->stress_concrete_min[d] = 0.0;

  const Load_Set* set = nullptr;
  const int mode = rec->stress_check;
  if (mode == 1)
    set = &rec->loads;
  else if (mode == 2 || mode == kSingleLoadMode)
    set = load_list;
  else
    return 0;
  if (set == nullptr || set->n_bar <= 0 || set->bar == nullptr) return 0;

  Stress_Check_Input in;
  Init_Stress_Check_Input(&in);
  in.section_type = rec->design_type;
  in.symmetric = rec->design_mode == 3 ? 1 : 0;
  in.materials = &rec->materials;
  in.b = rec->web_width;
  in.h = rec->height;
  in.b_top = rec->top_width;
  in.t_top = rec->top_thickness;
  in.b_bottom = rec->bottom_width;
  in.t_bottom = rec->bottom_thickness;

  if (mode == kSingleLoadMode) return Run_Single_Load(rec, set, in, as);

  // Check modes.
  for (int v = 0; v < 4; ++v) {
    rec->stress_steel_max_work[v] = rec->stress_steel_min_work[v] = 0.0;
    rec->stress_steel_max[v] = rec->stress_steel_min[v] = 0.0;
  }
  for (int d = 0; d < 2; ++d) rec->stress_concrete_min_work[d] = rec->stress_concrete_min[d] = 0.0;

  const double limit_lower = rec->stress_steel_check ? rec->stress_steel_limit_1 : 0.0;
  const double limit_upper = rec->stress_steel_check ? rec->stress_steel_limit_2 : 0.0;
  const double limit_concrete = rec->stress_concrete_check ? rec->stress_concrete_limit : 0.0;
  in.steel_limit_lower = limit_lower;
  in.steel_limit_upper = limit_upper;
  in.concrete_limit = limit_concrete;
  in.uncracked = rec->stress_uncracked;
  in.bar_model = rec->stress_bar_model;
  in.design_mode = rec->stress_design_mode;

  double provided[4] = {0.0, 0.0, 0.0, 0.0};
  double current[4] = {0.0, 0.0, 0.0, 0.0};
  for (int v = 0; v < lay.layers; ++v) provided[v] = current[v] = as[v];

  const int n = set->n_bar;
  Envelopes env;
  env.Clear();
  double sc[2] = {0.0, 0.0};
  double ss[4] = {0.0, 0.0, 0.0, 0.0};
  auto evaluate = [&](int i, const double* areas) {
    double N = 0.0, M = 0.0;
    Entry_Forces(rec, set, i, &N, &M);
    return Calc_Single_Load_Stresses(N, M, 2 * lay.Direction(i), const_cast<double*>(areas),
                                     rec, unused_1, unused_2, lay.n_parts, lay.layers, unused_3,
                                     unused_4, unused_6, sc, ss);
  };

  // First pass under the provided reinforcement.
  bool failed = false;
  for (int i = 0; i < n; ++i) {
    const int d = lay.Direction(i);
    if (evaluate(i, provided) != 0) {
      failed = true;
      for (int v = 2 * d; v < 2 * d + 2; ++v)
        rec->stress_steel_max_work[v] = rec->stress_steel_min_work[v] = 0.0;
      rec->stress_concrete_min_work[d] = 0.0;
      continue;
    }
    env.Update(lay.First_Of_Direction(i), d, sc, ss);
  }
  if (!failed) {
    bool needed = false;
    for (int d = 0; d < lay.directions; ++d) {
      for (int v = 0; v < 2; ++v) {
        const int k = 2 * d + v;
        rec->stress_steel_max_work[k] = env.steel_max[k];
        rec->stress_steel_min_work[k] = env.steel_min[k];
        // Limits of a switched-off check are 0 here: any tension leads on.
        if (env.steel_max[k] * 0.001 > (v == 0 ? limit_lower : limit_upper)) needed = true;
      }
      rec->stress_concrete_min_work[d] = env.concrete_min[d];
      if (env.concrete_min[d] * 0.001 < -limit_concrete) needed = true;
    }
    if (!needed) {
      for (int k = 0; k < 4; ++k) {
        rec->stress_steel_max[k] = rec->stress_steel_max_work[k];
        rec->stress_steel_min[k] = rec->stress_steel_min_work[k];
      }
      for (int d = 0; d < 2; ++d) rec->stress_concrete_min[d] = rec->stress_concrete_min_work[d];
      return as[0] < -0.1 ? 1 : 0;
    }
  }

  // Design passes.
  bool exceeded_layer[4] = {false, false, false, false};
  int exceeding_entry[4] = {-1, -1, -1, -1};
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    for (int i = 0; i < n; ++i) {
      const int d = lay.Direction(i);
      const int j = 2 * d;
      double N = 0.0, M = 0.0;
      Entry_Forces(rec, set, i, &N, &M);
      in.steel_n = in.concrete_n = N;
      in.steel_m = in.concrete_m = M;
      if (forces_out != nullptr) {
        forces_out[0] = N;
        forces_out[1] = M;
      }
      in.c_upper = d == 1 ? rec->upper_axis_distance_2 : rec->upper_axis_distance;
      in.c_lower = d == 1 ? rec->lower_axis_distance_2 : rec->lower_axis_distance;
      in.as_lower = current[j];
      in.as_upper = current[j + 1];
      Check_Stresses(in);
      const bool first = lay.First_Of_Direction(i);
      if (in.as_lower < -0.1) {
        as[0] = in.as_lower;
        rec->stress_governing_load[0] = i;
        return 1;
      }
      Keep_Layer(rec, as, j, in.as_lower, i, first);
      if (in.as_upper < -0.1) {
        as[0] = in.as_upper;
        rec->stress_governing_load[0] = i;
        return 1;
      }
      Keep_Layer(rec, as, j + 1, in.as_upper, i, first);
    }
    for (int v = 0; v < lay.layers; ++v) current[v] = as[v];

    bool again = false;
    env.Clear();
    for (int i = 0; i < n && !again; ++i) {
      const int d = lay.Direction(i);
      const int j = 2 * d;
      if (evaluate(i, as) != 0) {
        for (int v = j; v < j + 2; ++v) rec->stress_steel_max[v] = rec->stress_steel_min[v] = 0.0;
        rec->stress_concrete_min[d] = 0.0;
        as[0] = -1.0;
        return 1;
      }
      env.Update(lay.First_Of_Direction(i), d, sc, ss);
      const bool lower = limit_lower > 0.001 && std::fabs(ss[j]) * 0.001 > limit_lower;
      const bool upper = limit_upper > 0.001 && std::fabs(ss[j + 1]) * 0.001 > limit_upper;
      const bool concrete = limit_concrete > 0.001 && sc[d] * -0.001 > limit_concrete;
      if (!(lower || upper || concrete)) continue;
      if (pass < kMaxPasses) {
        again = true;
        continue;
      }
      // Still exceeded after the last pass: the layer cannot be made to
      // hold and is marked (the concrete limit marks both layers of its
      // direction), with the first entry that exceeds it.
      const bool mark[2] = {lower || concrete, upper || concrete};
      for (int v = 0; v < 2; ++v) {
        if (!mark[v] || exceeded_layer[j + v]) continue;
        exceeded_layer[j + v] = true;
        exceeding_entry[j + v] = i;
      }
    }
    if (!again) break;
  }

  for (int k = 0; k < lay.layers; ++k) {
    rec->stress_steel_max[k] = env.steel_max[k];
    rec->stress_steel_min[k] = env.steel_min[k];
  }
  const bool surface = Is_Surface(rec->design_type);
  for (int v = 0; v < lay.layers; ++v) {
    if (exceeded_layer[v]) {
      as[v] = -1.0;
      rec->stress_governing_load[v] = exceeding_entry[v];
    }
    if (surface) rec->stress_governing_load[v] /= lay.n_parts;
    if (!exceeded_layer[v] && as[v] < provided[v] + 0.001) rec->stress_governing_load[v] = -1;
  }
  for (int d = 0; d < lay.directions; ++d) rec->stress_concrete_min[d] = env.concrete_min[d];
  for (int v = 0; v < lay.layers; ++v)
    if (exceeded_layer[v]) return 1;
  return as[0] < -0.1 ? 1 : 0;
}

int Calc_Single_Load_Stresses(double n, double m, int j, double* as, Section_Design_Record* rec,
                              double unused_1, double unused_2, int n_parts, int n_layers,
                              void* unused_3, void* unused_4, void* unused_5, double* sigma_c_out,
                              double* sigma_s_out) {
  if (rec == nullptr || as == nullptr || (j != 0 && j != 2)) return 1;
  const int layers = std::clamp(n_layers, 0, 4);
  if (j + 1 >= std::max(layers, 2)) return 1;

  // The options that the nested call reads are set for it and put back
  // afterwards; the forces travel in a one-entry list of their own.
  const int32_t saved_mode = rec->stress_check;
  const double saved_limit_1 = rec->stress_steel_limit_1;
  const double saved_limit_2 = rec->stress_steel_limit_2;
  const double saved_concrete = rec->stress_concrete_limit;
  const double saved_upper = rec->upper_axis_distance;
  const double saved_lower = rec->lower_axis_distance;

  rec->stress_check = kSingleLoadMode;
  rec->stress_steel_limit_1 = rec->stress_steel_limit_2 = rec->stress_concrete_limit = kNoLimit;
  if (j == 2) {
    rec->upper_axis_distance = rec->upper_axis_distance_2;
    rec->lower_axis_distance = rec->lower_axis_distance_2;
  }
  Bar_Design_Load entry{};
  entry.load_factor = 1.0;
  entry.n = n;
  entry.m = m;
  Load_Set single{1, &entry, 0, nullptr};

  double local[4] = {as[j], as[j + 1], 0.0, 0.0};
  double forces[2] = {0.0, 0.0};
  const int result = Run_Stress_Checks(rec, &single, unused_1, unused_2, unused_3, unused_4, 0,
                                       n_parts, n_layers, local, forces, unused_5, nullptr);
  const bool ok = result == 0 && local[0] > -0.1;
  if (ok) {
    if (sigma_c_out != nullptr) sigma_c_out[j == 2 ? 1 : 0] = rec->stress_concrete_min[0];
    if (sigma_s_out != nullptr) {
      sigma_s_out[j] = rec->stress_steel_max[0];
      sigma_s_out[j + 1] = rec->stress_steel_max[1];
    }
  }
  for (int d = 0; d < std::max(layers / 2, 1); ++d) rec->stress_concrete_min[d] = 0.0;
  for (int v = 0; v < std::max(layers, 2); ++v) rec->stress_steel_max[v] = 0.0;

  rec->stress_check = saved_mode;
  rec->stress_steel_limit_1 = saved_limit_1;
  rec->stress_steel_limit_2 = saved_limit_2;
  rec->stress_concrete_limit = saved_concrete;
  rec->upper_axis_distance = saved_upper;
  rec->lower_axis_distance = saved_lower;
  return ok ? 0 : 1;
}
