// Fatigue driver of the section design: the fatigue check of every design
// part over the fatigue load cases, with the partial factors for fatigue on
// the material set for the time of the call.

#include <algorithm>
#include <cmath>

#include "common/memory.hpp"
#include "material/creep_shrinkage.hpp"
#include "material/material_derive.hpp"
#include "rcdesign/fatigue_check.hpp"

namespace {

constexpr double kUnset = 3.4028234663852886e38;

bool Is_Surface(int design_type) { return design_type >= 5 && design_type <= 7; }

// Design fatigue strength of the concrete (EN 1992-1-1 6.8.7(1),
// EN 1992-2 6.8.7(101)); replaces alpha_cc of the first concrete entry for
// the time of the call when the set's law selector asks for it.
double Concrete_Fatigue_Strength(const Section_Design_Record* rec, Concrete_Entry* c) {
  const Material_Set& ms = rec->materials;
  const NA_EC2_Block* na = ms.ec2;
  if (ms.law_selector != 0) {
    c->alpha_cc = ms.onorm ? 1.0 : Code_Alpha_Cc(&ms, *c);
  }
  const int t0 = rec->fatigue_concrete_age > 0 ? rec->fatigue_concrete_age : 28;
  const double beta_cc = Strength_Age_Factor(0, t0);
  // without an annex block the recommended k1 of EN 1992-1-1 6.8.7(1)
  double k1 = 0.85;
  if (na != nullptr) k1 = ms.en1992_2 ? na->k1_fat_br : na->k1_fat;
  return beta_cc * k1 * (1.0 - 0.004 * c->fck) * (c->alpha_cc * c->fck / ms.gamma_c);
}

// Layers and axis distances of design part p.
struct Part_Layers {
  int j0, j1;
  int d;  // direction 0 or 1
  bool first;
};

// Clears the fatigue results of the record.
void Reset_Fatigue_Results(Section_Design_Record* rec, int layers) {
  for (int j = 0; j < layers; ++j) {
    rec->fatigue_sigma_s_max[j] = rec->fatigue_sigma_s_min[j] = 0.0;
    rec->fatigue_sigma_s_max_given[j] = rec->fatigue_sigma_s_min_given[j] = 0.0;
  }
  for (int d = 0; d < std::min(layers / 2, 2); ++d) {
    rec->fatigue_sigma_c_low[d] = rec->fatigue_sigma_c_high[d] = 0.0;
    rec->fatigue_sigma_c_low_given[d] = rec->fatigue_sigma_c_high_given[d] = 0.0;
    rec->fatigue_concrete_utilisation[d] = rec->fatigue_concrete_ratio[d] = 0.0;
    rec->fatigue_concrete_limit[d] = 0.0;
    rec->fatigue_asw[d] = rec->fatigue_sigma_sw_max[d] = rec->fatigue_sigma_sw_min[d] = 0.0;
    rec->fatigue_shear_low[d] = rec->fatigue_shear_high[d] = 0.0;
    rec->fatigue_vrdc_low[d] = rec->fatigue_vrdc_high[d] = 0.0;
    rec->fatigue_shear_utilisation[d] = rec->fatigue_shear_ratio[d] = 0.0;
    rec->fatigue_shear_limit[d] = 0.0;
  }
}

// The section, material and limits of the fatigue check, and the load
// arrays it reads.
void Fill_Fatigue_Input(Fatigue_Check_Input& in, Section_Design_Record* rec, double gamma_s_fat,
                        double fcd_fat, double* n_arr, double* m_arr, double* v_arr) {
  Material_Set& ms = rec->materials;
  in.design_type = rec->design_type;
  in.symmetric = rec->design_mode == 3 ? 1 : 0;
  in.width = rec->web_width;
  in.height = rec->height;
  in.top_width = rec->top_width;
  in.top_thickness = rec->top_thickness;
  in.bottom_width = rec->bottom_width;
  in.bottom_thickness = rec->bottom_thickness;
  in.materials = &ms;
  in.steel_range_limit = rec->fatigue_strength_steel / gamma_s_fat;
  in.fcd_fat = fcd_fat;
  in.stirrup_range_limit = rec->fatigue_strength_stirrups / gamma_s_fat;
  in.simplified_method = rec->fatigue_simplified;
  in.check_steel = rec->fatigue_steel;
  in.check_concrete = rec->fatigue_concrete;
  in.increase_mode = rec->fatigue_increase_mode;
  in.normal_force = n_arr;
  in.moment = m_arr;
  in.shear_force = v_arr;
}

// The area and the stresses of layer j after the first pass: the first
// part sets them, a later part a larger area, or at the same area a larger
// stress range.
void Keep_Steel_Result(Section_Design_Record* rec, double* as, bool first, int j, double area,
                       double s_max, double s_min, double g_max, double g_min) {
  bool part = first, stresses = false;
  if (!part) {
    if (std::fabs(area - as[j]) < 0.001)
      stresses = (s_max - s_min) * 1000.0 >
                 rec->fatigue_sigma_s_max[j] - rec->fatigue_sigma_s_min[j];
    else
      part = area > as[j];
  }
  if (part) as[j] = area;
  if (part || stresses) {
    rec->fatigue_sigma_s_max[j] = s_max * 1000.0;
    rec->fatigue_sigma_s_min[j] = s_min * 1000.0;
    rec->fatigue_sigma_s_max_given[j] = g_max * 1000.0;
    rec->fatigue_sigma_s_min_given[j] = g_min * 1000.0;
  }
}

// The shear input of the second pass: the stirrups of the design.
void Set_Shear_Input(Fatigue_Check_Input& in, const Section_Design_Record* rec) {
  const int type = rec->design_type;
  in.check_shear = rec->asw_design_max > -0.001 ? rec->fatigue_shear : 0;
  if (type == 6) {
    in.asw = 0.01;
  } else {
    in.asw = rec->asw_design_max;
    if ((type == 5 || type == 7) && in.asw >= 0.001) in.asw = 0.01;
    if (in.asw < 0.0) in.asw = 0.0;
  }
  in.member_kind = rec->shear_member_kind > 0 ? 2 : rec->shear_member_kind;
  in.alpha = rec->alpha;
  in.stirrup_grade = rec->stirrup_grade;
  in.simplified_theta = rec->simplified_theta;
  in.theta_given = static_cast<int32_t>(rec->theta_given);
  if (rec->cover_long_mode < 1)
    in.cover_long = 0.0;
  else
    in.cover_long = rec->cover_long > 0.001 ? rec->cover_long : 3.0;
}

// The concrete result of direction d: the first part, a larger utilisation,
// or at the same utilisation a wider stress range.
void Keep_Concrete_Result(Section_Design_Record* rec, const Fatigue_Check_Input& in, int d,
                          bool first) {
  if (!(rec->fatigue_concrete_utilisation[d] > -0.1)) return;
  const double u = in.concrete_utilisation;
  auto store_values = [&]() {
    rec->fatigue_concrete_utilisation[d] = u;
    rec->fatigue_concrete_ratio[d] = in.concrete_ratio;
    rec->fatigue_concrete_limit[d] = in.concrete_limit;
    rec->fatigue_sigma_c_low[d] = in.sigma_c_low * 1000.0;
    rec->fatigue_sigma_c_high[d] = in.sigma_c_high * 1000.0;
  };
  if (u < -0.1 || first) {
    store_values();
    rec->fatigue_sigma_c_low_given[d] = in.sigma_c_low_given * 1000.0;
    rec->fatigue_sigma_c_high_given[d] = in.sigma_c_high_given * 1000.0;
  } else if (std::fabs(u - rec->fatigue_concrete_utilisation[d]) >= 0.001) {
    if (u > rec->fatigue_concrete_utilisation[d]) store_values();
  } else if (in.sigma_c_low * 1000.0 <= rec->fatigue_sigma_c_low[d] &&
             rec->fatigue_sigma_c_high[d] <= in.sigma_c_high * 1000.0) {
    rec->fatigue_sigma_c_low[d] = in.sigma_c_low * 1000.0;
    rec->fatigue_sigma_c_high[d] = in.sigma_c_high * 1000.0;
  }
}

// The stirrup and shear results of direction d, kept by the same rule.
void Keep_Shear_Result(Section_Design_Record* rec, const Fatigue_Check_Input& in, int d,
                       bool first) {
  if (rec->fatigue_asw[d] > -0.1) {
    auto store_asw = [&]() {
      rec->fatigue_asw[d] = in.asw;
      rec->fatigue_sigma_sw_max[d] = in.sigma_sw_max;
      rec->fatigue_sigma_sw_min[d] = in.sigma_sw_min;
    };
    if (in.asw < -0.1 || first) {
      store_asw();
    } else if (std::fabs(in.asw - rec->fatigue_asw[d]) >= 0.001) {
      if (in.asw > rec->fatigue_asw[d]) store_asw();
    } else if (std::fabs(in.sigma_sw_max - in.sigma_sw_min) >
               std::fabs(rec->fatigue_sigma_sw_max[d] - rec->fatigue_sigma_sw_min[d])) {
      rec->fatigue_sigma_sw_max[d] = in.sigma_sw_max;
      rec->fatigue_sigma_sw_min[d] = in.sigma_sw_min;
    }
  }
  if (rec->fatigue_shear_utilisation[d] > -0.1) {
    const double u = in.shear_utilisation;
    const double stored = rec->fatigue_shear_utilisation[d];
    if (u < -0.1 || first || (std::fabs(u - stored) >= 0.001 && u > stored)) {
      rec->fatigue_shear_utilisation[d] = u;
      rec->fatigue_shear_ratio[d] = in.shear_ratio;
      rec->fatigue_shear_limit[d] = in.shear_limit;
      rec->fatigue_shear_low[d] = in.shear_low;
      rec->fatigue_shear_high[d] = in.shear_high;
      rec->fatigue_vrdc_low[d] = in.vrdc_low;
      rec->fatigue_vrdc_high[d] = in.vrdc_high;
    } else if (std::fabs(u - stored) < 0.001 &&
               rec->fatigue_shear_low[d] - 0.001 < in.shear_low &&
               in.shear_high < rec->fatigue_shear_high[d] + 0.001) {
      rec->fatigue_shear_low[d] = in.shear_low;
      rec->fatigue_shear_high[d] = in.shear_high;
      rec->fatigue_vrdc_low[d] = in.vrdc_low;
      rec->fatigue_vrdc_high[d] = in.vrdc_high;
    }
  }
}

}  // namespace

int Run_Fatigue_Checks(Section_Design_Record* rec, Load_Set* load_list, double, double, void*,
                       void*, int n_parts, int n_layers, double* as, void*, void*, void*) {
  Material_Set& ms = rec->materials;
  if (ms.n_concrete < 1 || ms.n_rebar < 2 || ms.concrete == nullptr || ms.rebar == nullptr) {
    as[0] = -3.0;
    return 0;
  }
  const int layers = std::clamp(n_layers, 0, 4);
  const int half = std::max(layers / 2, 1);
  if (n_parts < 1) n_parts = 1;
  const int type = rec->design_type;
  const bool surface = Is_Surface(type);
  const bool newer = ms.newer_code != 0;

  // Partial factors for fatigue for the time of the call.
  Concrete_Entry& c0 = ms.concrete[0];
  const double saved_gamma_c = ms.gamma_c, saved_gamma_s = ms.gamma_s;
  const double saved_alpha_cc = c0.alpha_cc;
  const double gamma_c_fat = rec->gamma_c_fat > 0.001 ? rec->gamma_c_fat : 1.0;
  const double gamma_s_fat = rec->gamma_s_fat > 0.001 ? rec->gamma_s_fat : 1.0;
  ms.gamma_c = gamma_c_fat;
  ms.gamma_s = gamma_s_fat;
  auto restore = [&]() {
    ms.gamma_c = saved_gamma_c;
    ms.gamma_s = saved_gamma_s;
    c0.alpha_cc = saved_alpha_cc;
  };

  const double fcd_fat = newer ? Concrete_Fatigue_Strength(rec, &c0) : 1.0;
  rec->fcd_fat = fcd_fat;

  Reset_Fatigue_Results(rec, layers);
  if (newer && rec->fatigue_steel == 0 && rec->fatigue_concrete == 0) {
    restore();
    return 0;
  }

  const Load_Set* set = nullptr;
  bool add_second = false;
  if (rec->fatigue_check == 2) {
    set = load_list;
  } else if (rec->fatigue_check == 1) {
    set = &rec->loads;
    add_second = rec->task == 4;
  }
  const int count = set != nullptr && set->bar != nullptr ? set->n_bar : 0;
  if (set == nullptr || count < 2 || (surface && count < 2 * n_parts)) {
    as[0] = -3.0;
    restore();
    return 0;
  }

  for (int j = 0; j < layers; ++j) {
    rec->fatigue_sigma_s_max_given[j] = -kUnset;
    rec->fatigue_sigma_s_min_given[j] = kUnset;
  }
  double given[4] = {0.0, 0.0, 0.0, 0.0};
  for (int j = 0; j < layers; ++j) given[j] = as[j];

  Fatigue_Check_Input in;
  Init_Fatigue_Check_Input(&in);
  auto* n_arr = static_cast<double*>(MEM_CALLOC(count, sizeof(double)));
  auto* m_arr = static_cast<double*>(MEM_CALLOC(count, sizeof(double)));
  auto* v_arr = static_cast<double*>(MEM_CALLOC(count, sizeof(double)));
  // Without its load arrays the check cannot run: that is a failure of the
  // check, not a pass, so it is marked like one.
  const bool have_arrays = n_arr != nullptr && m_arr != nullptr && v_arr != nullptr;
  if (!have_arrays) as[0] = -1.0;

  Fill_Fatigue_Input(in, rec, gamma_s_fat, fcd_fat, n_arr, m_arr, v_arr);

  // A second direction needs four layers; with fewer every part stays in
  // direction 1 rather than writing past the caller's array.
  const bool two_directions = surface && layers >= 4 && half >= 2;
  const int parts_per_direction = two_directions ? std::max(n_parts / half, 1) : n_parts;
  auto part_layers = [&](int p) {
    Part_Layers pl{0, 1, 0, p == 0};
    if (two_directions && p >= parts_per_direction) {
      pl = {half, half + 1, 1, p == parts_per_direction};
      in.top_axis_distance = rec->upper_axis_distance_2;
      in.bottom_axis_distance = rec->lower_axis_distance_2;
    } else {
      in.top_axis_distance = rec->upper_axis_distance;
      in.bottom_axis_distance = rec->lower_axis_distance;
    }
    return pl;
  };
  // Loads p, p + n_parts, ... of the set; the number of cases.
  auto collect = [&](int p) {
    int n = 0;
    for (int i = p; i < count; i += n_parts) {
      const Bar_Design_Load& load = set->bar[i];
      double N = load.n, M = load.m;
      if (add_second && load.factor_2 > 0.001) {
        N += load.n_2;
        M += load.m_2;
      }
      n_arr[n] = N;
      m_arr[n] = M;
      v_arr[n] = load.v;
      ++n;
    }
    in.case_count = n;
    return n;
  };
  const int code = ms.newer_code;
  bool failed = false;

  // First pass: the longitudinal reinforcement, every code.
  for (int p = 0; have_arrays && p < n_parts && !failed; ++p) {
    if (p < count && collect(p) > 1) {
      const Part_Layers pl = part_layers(p);
      in.as_lower = given[pl.j0];
      in.as_upper = given[pl.j1];
      in.check_shear = 0;
      Check_Fatigue(code, &in);
      if (in.as_lower < -0.1) {
        as[0] = in.as_lower;
        rec->fatigue_sigma_s_max_given[pl.j0] = in.sigma_s1_max_given * 1000.0;
        rec->fatigue_sigma_s_min_given[pl.j0] = in.sigma_s1_min_given * 1000.0;
        failed = true;
        break;
      }
      Keep_Steel_Result(rec, as, pl.first, pl.j0, in.as_lower, in.sigma_s1_max, in.sigma_s1_min,
                        in.sigma_s1_max_given, in.sigma_s1_min_given);
      if (in.as_upper < -0.1) {
        as[0] = in.as_upper;
        rec->fatigue_sigma_s_max_given[pl.j1] = in.sigma_s2_max_given * 1000.0;
        rec->fatigue_sigma_s_min_given[pl.j1] = in.sigma_s2_min_given * 1000.0;
        failed = true;
        break;
      }
      Keep_Steel_Result(rec, as, pl.first, pl.j1, in.as_upper, in.sigma_s2_max, in.sigma_s2_min,
                        in.sigma_s2_max_given, in.sigma_s2_min_given);
    }
    if (!surface) break;
  }

  // Second pass, newer codes: concrete and shear on the reinforcement of
  // the first pass.
  for (int p = 0; have_arrays && newer && !failed && p < n_parts && p < count; ++p) {
    if (collect(p) > 1) {
      const Part_Layers pl = part_layers(p);
      const int d = pl.d;
      in.as_lower = as[pl.j0];
      in.as_upper = as[pl.j1];
      Set_Shear_Input(in, rec);
      Check_Fatigue(code, &in);
      if (in.as_lower < -0.1) {
        as[0] = in.as_lower;
        failed = true;
        break;
      }

      Keep_Concrete_Result(rec, in, d, pl.first);
      if (rec->fatigue_shear) Keep_Shear_Result(rec, in, d, pl.first);
    }
    if (!surface) break;
  }

  MEM_FREE(n_arr);
  MEM_FREE(m_arr);
  MEM_FREE(v_arr);
  if (as[0] < -0.1 || rec->fatigue_asw[0] < -0.1) {
    for (int j = 0; j < layers; ++j) {
      if (rec->fatigue_sigma_s_max_given[j] <= -kUnset) rec->fatigue_sigma_s_max_given[j] = 0.0;
      if (rec->fatigue_sigma_s_min_given[j] >= kUnset) rec->fatigue_sigma_s_min_given[j] = 0.0;
    }
  }
  restore();
  return as[0] < -0.1 ? 1 : 0;
}
