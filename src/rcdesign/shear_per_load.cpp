// Shear design per load: fills one shear record per load from the section
// record, the load and its bending result, runs it and keeps the results.
// Surface layouts design every part of a surface load and then pick the
// governing part per surface load.

#include "rcdesign/shear_per_load.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rcdesign/plate_forces.hpp"
#include "rcdesign/section_design.hpp"
#include "rcdesign/shear_design.hpp"
#include "rcdesign/shear_internal.hpp"
#include "rcdesign/stress_driver.hpp"

namespace rcdesign_detail {

namespace {

constexpr uint32_t kNotDesigned = 0x2000000u;
constexpr double kDeg = M_PI / 180.0;

void Mark_Failed_Shear(Load_Design_Result& res) {
  for (int k = 0; k < 3; ++k) {
    res.shear_rho_or_cot[k] = res.shear_v_rd_c[k] = res.shear_a_sw[k] = -1.0;
    res.shear_asl_raised[k] = res.shear_v_ed_parts[k] = -1.0;
    res.shear_a_sw_torsion[k] = res.shear_a_sl_torsion[k] = res.shear_interaction[k] = -1.0;
    res.shear_zone[k] = -1;
  }
  res.shear_delta_f_td = res.shear_v_rd_max = res.shear_width = res.shear_theta = -1.0;
  res.shear_shift = res.shear_z = res.shear_v_edi = res.shear_v_rdi_c = -1.0;
  res.shear_theta_joint = res.shear_a_sj = res.shear_v_rdi_max = res.shear_z_joint = -1.0;
  res.shear_a_sw_min = res.shear_a_sw_calc = res.shear_v_rd_s = res.shear_t_rd_max = -1.0;
  res.shear_t_limit = res.shear_v_limit = res.shear_t_eff = res.shear_torsion_core = -1.0;
  res.shear_f_ctd = -1.0;
  res.shear_joint_zone = -1;
}

// A maximum over the loads; once a load failed in it, it stays -1.
void Keep_Max(double* field, double value, bool failed) {
  if (*field < -0.1) return;
  if (failed)
    *field = -1.0;
  else
    *field = std::max(*field, value);
}

void Copy_Results(const Shear_Design_Record& s, Load_Design_Result& res) {
  for (int k = 0; k < 3; ++k) {
    res.shear_rho_or_cot[k] = s.rho_or_cot[k];
    res.shear_v_rd_c[k] = s.v_rd_c[k];
    res.shear_a_sw[k] = s.a_sw[k];
    res.shear_zone[k] = s.zone[k];
    res.shear_v_ed_parts[k] = s.v_ed_parts[k];
    res.shear_a_sw_torsion[k] = s.a_sw_torsion[k];
    res.shear_a_sl_torsion[k] = s.a_sl_torsion[k];
    res.shear_interaction[k] = s.interaction[k];
  }
  res.shear_delta_f_td = s.delta_f_td;
  res.shear_v_rd_max = s.v_rd_max;
  res.shear_width = s.b_web;
  res.shear_theta = s.theta;
  res.shear_z = s.z;
  res.shear_v_edi = s.v_edi;
  res.shear_v_rdi_c = s.v_rdi_c;
  res.shear_theta_joint = s.theta_joint_used;
  res.shear_a_sj = s.a_sj;
  res.shear_v_rdi_max = s.v_rdi_max;
  res.shear_z_joint = s.z_joint;
  res.shear_a_sw_min = s.a_sw_min;
  res.shear_a_sw_calc = s.a_sw_calc;
  res.shear_joint_zone = s.joint_zone;
  res.shear_t_rd_max = s.t_rd_max;
  res.shear_t_limit = s.t_limit;
  res.shear_v_limit = s.v_limit;
  res.shear_t_eff = s.t_eff;
  res.shear_torsion_core = s.torsion_core;
  res.shear_f_ctd = s.f_ctd;
}

// Tensor component in the direction angle (degrees); the principal input
// form (p1, p2, angle of p1) is turned back into components first.
double Force_In_Direction(int input_form, double f1, double f2, double f3, double angle) {
  double x = f1, y = f2, xy = f3;
  if (input_form != 0) {
    const double t = f3 * kDeg, c = std::cos(t), s = std::sin(t);
    x = f1 * c * c + f2 * s * s;
    y = f1 * s * s + f2 * c * c;
    xy = (f1 - f2) / 2.0 * std::sin(2.0 * t);
  }
  double out = 0.0;
  Transform_Membrane_Forces(&out, x, y, xy, angle);
  return out;
}

// Values of one surface load in the combined mode of the plate and shell
// layouts, formed at its first part for all its parts: the reinforcement,
// lever arm and axis distances of the two directions brought into the
// direction of the shear resultant.
struct Combined_Values {
  bool undesigned = false;
  double a_lower = 0.0, a_upper = 0.0;  // cm²
  double d = 0.0, z_ratio = 0.0;
  double axis_top = 0.0, axis_bottom = 0.0;
  double n = 0.0, m = 0.0;
};

// Weighted by the angle differences: (d1 · v2 + d2 · v1) / (d1 + d2).
double Angle_Weighted(double delta_1, double delta_2, double v1, double v2) {
  const double sum = delta_1 + delta_2;
  return sum == 0.0 ? 0.0 : (delta_1 * v2 + delta_2 * v1) / sum;
}

// The reinforcement is the section's, designed for all its loads: the
// largest area of each direction and layer over them (`placed`), at least,
// whichever load the shear comes with.
Combined_Values Form_Combined(const Section_Design_Record* rec, const Surface_Design_Load& sl,
                              int first, int n_parts, const double robust[2][2],
                              const double placed[2][2]) {
  Combined_Values cv;
  const double phi = sl.converted[7];
  const double a1 = rec->direction_1_angle, a2 = rec->direction_2_angle;
  double delta_1 = phi - a1, delta_2 = a1 + a2 - phi;
  if (delta_1 < 0.0) delta_1 += 360.0;
  if (delta_2 < 0.0) delta_2 += 360.0;

  double largest[4] = {0.0, 0.0, 0.0, 0.0};
  double d_dir[2] = {0.0, 0.0}, z_dir[2] = {0.0, 0.0};
  bool have_z[2] = {false, false};
  for (int q = 0; q < n_parts; ++q) {
    const Load_Design_Result& r = rec->results[first + q];
    const int dir = q < n_parts / 2 ? 0 : 1;
    for (int k = 0; k < 2; ++k) {
      double a = r.as_req[k];
      if (a < -0.001) cv.undesigned = true;
      if (a > 0.001 && a < robust[dir][k]) a = robust[dir][k];
      largest[2 * dir + k] = std::max({largest[2 * dir + k], a, placed[dir][k]});
    }
    const double z = r.zeta * r.d;
    if (z > 0.001 && (!have_z[dir] || z < z_dir[dir])) {
      have_z[dir] = true;
      z_dir[dir] = z;
      d_dir[dir] = r.d;
    }
  }
  const double c1 = std::cos((phi - a1) * kDeg), c2 = std::cos((phi - a1 - a2) * kDeg);
  auto project = [&](double v1, double v2) { return v1 * c1 * c1 + v2 * c2 * c2; };
  cv.a_lower = std::max(project(largest[0], largest[2]), project(given_as_cm2[0], given_as_cm2[2]));
  cv.a_upper = std::max(project(largest[1], largest[3]), project(given_as_cm2[1], given_as_cm2[3]));

  cv.d = Angle_Weighted(delta_1, delta_2, d_dir[0], d_dir[1]);
  const double z = Angle_Weighted(delta_1, delta_2, z_dir[0], z_dir[1]);
  cv.z_ratio = cv.d > 0.001 ? z / cv.d : 0.0;
  cv.axis_top =
      Angle_Weighted(delta_1, delta_2, rec->upper_axis_distance, rec->upper_axis_distance_2);
  cv.axis_bottom =
      Angle_Weighted(delta_1, delta_2, rec->lower_axis_distance, rec->lower_axis_distance_2);

  const int form = rec->force_input_form;
  cv.n = Force_In_Direction(form, sl.force_1, sl.force_2, sl.force_3, phi);
  cv.m = Force_In_Direction(form, sl.force_4, sl.force_5, sl.force_6, phi);
  return cv;
}

// ÖNORM B 4700: steel stress (MN/m²) of the tension-side layer under the
// load with the areas of the shear design; 0 when no stress state exists
// (the strut angle rule then takes its fixed range as for a yielding layer).
double Onorm_Tension_Steel_Stress(Section_Design_Record* rec, const Calc_Context& c, int dir,
                                  double n, double m, double a_lower, double a_upper,
                                  int side) {
  const int j = 2 * dir;
  double as[4] = {0.0, 0.0, 0.0, 0.0};
  as[j] = a_lower;
  as[j + 1] = a_upper;
  double sigma_c[2] = {0.0, 0.0}, sigma_s[4] = {0.0, 0.0, 0.0, 0.0};
  if (Calc_Single_Load_Stresses(n, m, j, as, rec, Limit_Values[0], Limit_Values[1], c.n_parts,
                                c.n_layers, Design_Forces, Limit_Values, Polygon_Work_Block,
                                sigma_c, sigma_s) != 0)
    return 0.0;
  const double s = side == 0   ? sigma_s[j]
                   : side == 1 ? sigma_s[j + 1]
                               : std::max(sigma_s[j], sigma_s[j + 1]);
  return s * 0.001;
}

// Shear outcome of one design part, for the choice of the governing part.
enum Part_State : unsigned char { kIdle, kDesigned, kFailed };

// True when candidate is worse than kept: a steeper strut, then a smaller
// strut resistance, then a smaller web resistance, then a larger shear;
// the first value that differs by more than 0.001 decides.
bool Is_Worse(const Load_Design_Result& candidate, const Load_Design_Result& kept) {
  auto web = [](const Load_Design_Result& r) { return std::max(r.shear_v_rd_c[0], r.shear_v_rd_s); };
  const double diffs[4] = {candidate.shear_theta - kept.shear_theta,
                           kept.shear_v_rd_max - candidate.shear_v_rd_max, web(kept) - web(candidate),
                           candidate.shear_v_ed_parts[0] - kept.shear_v_ed_parts[0]};
  for (double d : diffs) {
    if (d > 0.001) return true;
    if (d < -0.001) return false;
  }
  return false;
}

// Stirrup strength (MN/m²) for the minimum shear reinforcement of slabs.
double Slab_Stirrup_Strength(const Material_Set* ms, int grade) {
  double f = 0.0;
  if (grade >= 0 && grade <= 12)
    f = std::max(shear_detail::Stirrup_Fyk(grade), 0.0);
  else if (grade == 13)
    f = ms->rebar[0].fyd * ms->gamma_s;
  else if (grade == 14)
    f = 420.0;
  if (ms->onorm && ms->gamma_s > 0.0) f /= ms->gamma_s;
  return f;
}

int Min_Ratio_Code(const Material_Set* ms) {
  if (ms->onorm) return 3;
  if (ms->en1992_2) return 21;
  if (ms->en1992_1_1) return 4;
  if (ms->din_fb102) return 2;
  return 1;
}

// After the loop: the governing parts of every surface load, the minimum
// shear reinforcement of slabs and the web maximum.
void Govern_Surface_Loads(Calc_Context& c, int n_loads, const std::vector<Part_State>& state) {
  Section_Design_Record* rec = c.rec;
  const Material_Set* ms = &rec->materials;
  const bool newer = ms->newer_code != 0;
  const int n_parts = std::max(c.n_parts, 1);
  const int n_real = std::min(c.n_real, n_loads);
  for (int first = 0; first + n_parts <= n_real; first += n_parts) {
    // [0] parts whose stirrups follow from the shear, [1] those set by the
    // minimum or the tension rule (bits 0xC000); one group under DIN 1045 (7.88).
    static Load_Design_Result governing[2];
    bool have[2] = {false, false};
    bool failed = false;
    for (int q = 0; q < n_parts; ++q) {
      const Load_Design_Result& r = rec->results[first + q];
      if (state[first + q] == kFailed) failed = true;
      if (state[first + q] != kDesigned) continue;
      const int g = (newer && (r.flags & 0xC000u)) ? 1 : 0;
      if (!have[g] || Is_Worse(r, governing[g])) {
        governing[g] = r;
        have[g] = true;
      }
    }
    double stirrups = 0.0;
    for (int g = 0; g < 2; ++g)
      if (have[g]) stirrups = std::max(stirrups, governing[g].shear_a_sw[0]);

    if (newer && rec->min_shear_reinf && stirrups > 0.001) {
      const double alpha = rec->alpha;
      const double sin_a = (alpha > 89.0 || alpha < 0.001) ? 1.0
                           : alpha < 45.0                  ? 0.7071
                                                           : std::sin(alpha * kDeg);
      const Concrete_Entry& ce = ms->concrete[0];
      const double rho = Calc_Min_Shear_Reinf_Ratio(
          Min_Ratio_Code(ms), ce.fck, ce.fctm, Slab_Stirrup_Strength(ms, rec->stirrup_grade),
          ms->ec2);
      const double a_min = 60.0 * rec->web_width * sin_a * rho;
      if (stirrups < a_min) {
        const double f = a_min / stirrups;
        for (int q = 0; q < n_parts; ++q) {
          Load_Design_Result& r = rec->results[first + q];
          if (state[first + q] != kDesigned) continue;
          r.shear_a_sw[0] *= f;
          r.flags |= 0x4000u;
        }
        stirrups = a_min;
      }
    }
    Keep_Max(&rec->asw_web_max, std::max(stirrups, rec->given_asw_value), failed);
  }
}

// What one call of Design_Shear_Loads shares between its loads, and the
// steps of one load: the forces of its part, the longitudinal reinforcement
// of the tension side, the shear record, and the results taken over.
struct Shear_Loads_Run {
  Calc_Context& c;
  Section_Design_Record* rec;
  Material_Set* ms;
  bool newer, onorm;
  int type;
  bool surface;
  int n_parts;
  bool two_directions, plate_or_shell;
  // Plates and shells under the newer codes without the per-part mode
  // design every part in the direction of the surface load's shear.
  bool combined;
  // Per-part mode: no minimum per part and no per-part maxima.
  bool per_part;
  // Largest areas of the robustness loads per direction and layer.
  double robust[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
  // Largest areas of the designed loads per direction and layer: the
  // surface's reinforcement as its design places it, which every load's
  // shear resistance counts with.
  double placed[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
  int joint_side;
  bool flipped;

  Shear_Loads_Run(Calc_Context& context, int n_loads)
      : c(context),
        rec(context.rec),
        ms(&rec->materials),
        newer(ms->newer_code != 0),
        onorm(newer && ms->onorm != 0),
        type(rec->design_type),
        surface(context.surface),
        n_parts(surface ? std::max(context.n_parts, 1) : 1),
        two_directions(surface && context.n_layers >= 4 && n_parts >= 2),
        plate_or_shell(type == 5 || type == 7),
        combined(surface && newer && plate_or_shell && rec->surface_shear_mode == 0),
        per_part(surface && newer && rec->surface_shear_mode != 0),
        joint_side(rec->joint_side),
        flipped(type == 1 && rec->top_width + 0.001 < rec->web_width) {
    // The robustness loads of a surface layout are two per direction.
    if (c.robustness) {
      for (int i = c.n_real; i < n_loads; ++i) {
        const int dir = (surface && (i - c.n_real) >= 2) ? 1 : 0;
        for (int k = 0; k < 2; ++k) robust[dir][k] = std::max(robust[dir][k], rec->results[i].as_req[k]);
      }
    }
    if (surface) {
      for (int i = 0; i < c.n_real; ++i) {
        const int part = i % n_parts;
        const int dir = two_directions && part >= n_parts / 2 ? 1 : 0;
        for (int k = 0; k < 2; ++k) {
          double a = rec->results[i].as_req[k];
          if (a > 0.001 && a < robust[dir][k]) a = robust[dir][k];
          placed[dir][k] = std::max(placed[dir][k], a);
        }
      }
      // The design places at least its envelope with the minimum rules and
      // the secondary direction's share of the main one (as_design, bottom
      // and top of each direction): the layers the section shows.
      for (int dir = 0; dir < (two_directions ? 2 : 1); ++dir)
        for (int k = 0; k < 2; ++k)
          placed[dir][k] = std::max(placed[dir][k], rec->as_design[2 * dir + k]);
    }
    if (flipped && (joint_side == 1 || joint_side == 2)) joint_side = 3 - joint_side;
  }

  struct Forces {
    double N, M, V, T;
    bool design;  // whether the part is designed at all
  };

  Forces Part_Forces(const Bar_Design_Load& load, const Surface_Design_Load* sl,
                     const Combined_Values& cv) const {
    double N = load.n, M = load.m, V = load.v;
    const double T = load.t;
    bool design = std::fabs(V) >= 0.001 || std::fabs(T) >= 0.001;
    if (surface) {
      const double resultant = sl != nullptr ? sl->converted[6] : 0.0;
      if (type == 6) {
        const double concrete = sl != nullptr ? sl->converted[8] : 0.0;
        design = concrete <= -0.001;
        N = concrete;
        M = 0.0;
      } else {
        if (!per_part) V = std::fabs(load.v) > 0.001 ? resultant : 0.0;
        design = (std::fabs(V) > 0.001 || std::fabs(T) > 0.001) &&
                 std::fabs(resultant) >= 0.001;
        if (combined) {
          N = cv.n;
          M = cv.m;
        }
        if (type == 5) N = 0.0;
      }
    }

    return {N, M, V, T, design};
  }

  // Type 3 (circle or ring) has no layers of its own depth.
  bool Whole_Depth_In_Tension(const Load_Design_Result& res) const {
    return type != 3 && res.strain_min >= 0.0 && res.strain_max > 0.0;
  }

  // The axis distances of direction dir's layers as the shear record takes
  // them (Fill_Shear_Record).
  struct Layer_Axes {
    double top, bottom;
  };
  Layer_Axes Axes(int dir, const Combined_Values& cv) const {
    if (surface && !newer)
      return {(rec->upper_axis_distance + rec->upper_axis_distance_2) / 2.0,
              (rec->lower_axis_distance + rec->lower_axis_distance_2) / 2.0};
    if (combined) return {cv.axis_top, cv.axis_bottom};
    return {dir == 1 ? rec->upper_axis_distance_2 : rec->upper_axis_distance,
            dir == 1 ? rec->lower_axis_distance_2 : rec->lower_axis_distance};
  }

  struct Tension_Steel {
    double a_lo, a_up;  // lower and upper layer
    int side;           // 0 lower, 1 upper, -1 both
    double a_sl, a_s2;  // the tension side's and the other layer
  };

  // Longitudinal reinforcement of the tension side.
  Tension_Steel Tension_Reinforcement(const Load_Design_Result& res, double N, double M, int dir,
                                      const Combined_Values& cv) const {
    double a_lo = res.as_req[0], a_up = res.as_req[1];
    if (a_lo > 0.001 && a_lo < robust[dir][0]) a_lo = robust[dir][0];
    if (a_up > 0.001 && a_up < robust[dir][1]) a_up = robust[dir][1];
    const double D = c.h;
    if (type == 3) {
      if (a_lo >= 0.001 || a_up >= 0.001) {
        const double y = res.xi * res.d;
        if (y > 0.001 && y < D - 0.001) {
          const double share = (M_PI - std::acos(1.0 - 2.0 * y / D)) / M_PI;
          a_lo *= share;
          a_up *= share;
        }
      } else {
        a_lo = a_up = 0.0;
      }
    }
    int side;  // 0 lower, 1 upper, -1 both
    double a_sl = 0.0, a_s2 = 0.0;
    if (rec->shear_asl_given > 0.001) {
      const double g = rec->shear_asl_given;
      if (M > 0.001) {
        side = 0;
        a_lo = a_sl = g;
        a_up = 0.0;
      } else if (M < -0.001) {
        side = 1;
        a_up = a_sl = g;
        a_lo = 0.0;
      } else if (N > 0.001) {
        side = -1;
        a_lo = a_up = a_sl = 0.5 * g;
      } else {
        side = -1;
        a_lo = a_up = 0.0;
      }
    } else {
      if (M > 0.001)
        side = 0;
      else if (M < -0.001)
        side = 1;
      else
        side = res.tension_side == 1 ? 1 : 0;
      // Pulled over its whole depth, the section has both layers in
      // tension: its shear counts with the layer of the smaller depth
      // (Fill_Shear_Record), the one that holds for either sign of a moment
      // however small.
      if (Whole_Depth_In_Tension(res)) {
        const Layer_Axes a = Axes(dir, cv);
        if (a.top > a.bottom + 1e-9) side = 1;
        if (a.bottom > a.top + 1e-9) side = 0;
      }
      if (combined) {
        a_lo = cv.a_lower;
        a_up = cv.a_upper;
      } else {
        a_lo = std::max(a_lo, given_as_cm2[2 * dir]);
        a_up = std::max(a_up, given_as_cm2[2 * dir + 1]);
        if (surface) {
          a_lo = std::max(a_lo, placed[dir][0]);
          a_up = std::max(a_up, placed[dir][1]);
        }
      }
      if (onorm && a_lo + a_up < 0.005) a_lo = a_up = 0.0;
      a_sl = side == 0 ? a_lo : a_up;
      a_s2 = side == 0 ? a_up : a_lo;
      if (res.steel_strain_max < 0.0 && !onorm) a_sl = 0.0;
      if (!newer) a_sl = 0.0;
    }

    return {a_lo, a_up, side, a_sl, a_s2};
  }

  void Fill_Shear_Record(Shear_Design_Record& s, const Load_Design_Result& res,
                         const Bar_Design_Load& load, const Forces& f, const Tension_Steel& t,
                         int dir, const Combined_Values& cv) const {
    const double N = f.N, M = f.M, V = f.V, T = f.T, D = c.h;
    const bool design = f.design;
    const double a_lo = t.a_lo, a_up = t.a_up, a_sl = t.a_sl, a_s2 = t.a_s2;
    const int side = t.side;
    Init_Shear_Design_Record(&s);
    s.section_type = surface ? 0 : type;
    double m_used = M;
    s.h = c.h;
    s.b_web = rec->web_width;
    s.b_top = rec->top_width;
    s.b_bottom = rec->bottom_width;
    s.h_top = rec->top_thickness;
    s.h_bottom = rec->bottom_thickness;
    s.axis_top = dir == 1 ? rec->upper_axis_distance_2 : rec->upper_axis_distance;
    s.axis_bottom = dir == 1 ? rec->lower_axis_distance_2 : rec->lower_axis_distance;
    if (flipped) {
      s.b_web = rec->top_width;
      s.b_top = rec->web_width;
      s.h_top = c.h - rec->top_thickness;
      m_used = -M;
      std::swap(s.axis_top, s.axis_bottom);
    }
    if (type == 3) {
      s.b_web = res.shear_width >= 0.001 ? res.shear_width : D - 2.0 * c.ri;
      s.h_top = rec->height;
      s.h_bottom = c.ri;
      s.b_top = 0.0;
    }
    if (surface) {
      s.b_top = s.b_bottom = s.h_top = s.h_bottom = 0.0;
      if (!newer) {
        s.axis_top = (rec->upper_axis_distance + rec->upper_axis_distance_2) / 2.0;
        s.axis_bottom = (rec->lower_axis_distance + rec->lower_axis_distance_2) / 2.0;
      } else if (combined) {
        s.axis_top = cv.axis_top;
        s.axis_bottom = cv.axis_bottom;
      }
    }
    s.xi = res.xi;
    s.z_ratio = res.zeta;
    s.d = res.d;
    // A section pulled over its whole depth has no compression zone: the
    // depth of its tension resultant is the line of N (h / 2 under a pure
    // pull, whatever the layers), no effective depth. The shear takes the
    // section's own d, the smaller of its layers': either layer may be the
    // tension face, and a moment that hardly differs from zero must not
    // choose between them.
    if (Whole_Depth_In_Tension(res)) s.d = c.h - std::max(s.axis_top, s.axis_bottom);
    if (combined) {
      s.d = cv.d;
      s.z_ratio = cv.z_ratio;
    }
    double n_used = N;
    if (rec->cover_long_mode == 1) {
      if (res.xi >= 0.001) {
        s.z_ratio = 0.0;
      } else {
        s.z_ratio = 1.0;
        n_used = std::max(n_used, 0.0);
      }
      if (!(res.flags & 0x400000u)) s.xi = 0.0;
    }
    s.area = static_cast<float>(rec->concrete_area * 1.0e4);
    s.area_2 = static_cast<float>(rec->second_moment * 1.0e4);
    s.z_centroid = rec->centroid_depth;
    if (rec->cover_long_mode >= 1) {
      const double tension_axis = side == 1 ? s.axis_top : s.axis_bottom;
      s.cover_long = rec->cover_long > 0.001 ? rec->cover_long
                     : tension_axis < 4.0    ? tension_axis - 1.0
                                             : 3.0;
    }
    s.flange_share_top = rec->flange_share_top;
    s.flange_share_bottom = rec->flange_share_bottom;
    s.alpha = rec->alpha;
    if (onorm && design) {
      s.steel_stress = Onorm_Tension_Steel_Stress(rec, c, dir, N, M, a_lo, a_up, side);
      s.a_s2 = a_s2;
    }
    s.n = n_used;
    s.m = m_used;
    s.a_sl_or_gamma = newer ? a_sl : load.safety_factor;
    s.v = s.v_red = V;
    s.t = T;
    s.flange_length = rec->flange_length;
    s.flange_delta_m = rec->flange_delta_m;
    s.a_sw0 = rec->given_asw_value;
    s.materials = ms;
    s.member_kind = (newer && rec->shear_member_kind >= 1) ? 2 : rec->shear_member_kind;
    s.stirrup_grade = rec->stirrup_grade;
    s.min_shear_reinf = (plate_or_shell && rec->surface_shear_mode) ? 0 : rec->min_shear_reinf;
    s.plain_concrete = plain_concrete_design;
    s.avoid_shear_reinf = type == 6 ? -1 : newer ? rec->shear_avoid : rec->shear_avoid_old;
    s.uncracked_ref = newer ? 1 : rec->uncracked_ref;
    s.with_v_min = rec->with_v_min;
    s.joint_check = rec->joint_check;
    s.joint_surface = rec->joint_surface;
    s.joint_dynamic = rec->joint_dynamic;
    s.joint_only = rec->joint_only;
    s.simplified_theta = rec->simplified_theta;
    s.theta_given = newer ? rec->theta_given : static_cast<double>(rec->theta_range_old);
    s.theta_joint = rec->theta_joint;
    s.joint_beta = rec->joint_beta;
    s.joint_normal_force = rec->joint_normal_force;
    s.joint_width = rec->joint_width;
    s.circle_stirrup_efficiency = rec->circle_stirrup_efficiency;
    s.plain_factor = rec->plain_factor;
    // t_eff is the caller's input for every load; the record is fresh per
    // load, so no result of an earlier load reaches this one.
    s.t_eff = rec->t_eff;
    if (plain_concrete_design) {
      s.joint_check = s.min_shear_reinf = s.with_v_min = 0;
      s.flange_length = 0.0;
      if (type == 6 && newer) s.avoid_shear_reinf = 0;
    }

  }

  // The shear results of the record in the load's result, with its flags.
  void Take_Results(Shear_Design_Record& s, uint32_t bits, int side,
                    Load_Design_Result& res) const {
    Copy_Results(s, res);
    res.shear_shift = (newer && s.avoid_shear_reinf >= 0 && s.delta_f_td > 0.0 &&
                       std::fabs(s.v_red) > 0.0)
                          ? s.delta_f_td * s.z / std::fabs(s.v_red)
                          : 0.0;
    res.shear_v_rd_s = Calc_Shear_Reinf_Resistance(&s, s.a_sw[0], 0);

    if (bits & 0x8u) {
      res.flags |= 0x1000u;
      for (double& a : res.shear_a_sw) a = 0.0;
    }
    if (bits & 0x4u) res.flags |= 0x8000u;
    if (bits & 0x2u) res.flags |= 0x4000u;
    if (bits & 0x8000u) res.flags_2 |= 0x20u;
    if (bits & 0x2000u) res.flags_2 |= 0x8u;
    if (bits & 0x4000u) res.flags_2 |= 0x10u;
    if (bits & 0x10000u) res.flags_2 |= 0x40u;
    if (bits & 0x200u) res.flags_2 |= 0x80u;
    if (bits & 0x20000u) res.flags_2 |= 0x100u;
    if ((bits & 0x400u) && !surface) res.flags |= 0x1000000u;
    if ((bits & 0x100u) && newer) {
      res.flags |= 0x10000000u;
      const double raised = s.rho_or_cot[0] * 0.01 * s.b_web * s.d;
      res.shear_asl_raised[side < 0 ? 2 : side] = raised;
      if (side >= 0 && !surface) {
        res.as_req[side] = std::max(res.as_req[side], raised);
        rec->as_design[side] = std::max(rec->as_design[side], raised);
        res.flags |= 0x800000u;
      }
    }
    if (bits & 0x800u) res.flags |= 0x80000000u;
    if (bits & 0x1000u) res.flags_2 |= 0x4u;
    if (bits & 0x40000u) res.flags_2 |= 0x200u;
    if (bits & 0x80000u) res.flags_2 |= 0x1000u;
    if (bits & SHEAR_WEB_BOUND) res.flags_2 |= 0x4000u;  // shear_v_rd_max is that bound
    if (bits & 0x30u) {
      for (int k = 0; k < 3; ++k) res.shear_a_sw_torsion[k] = res.shear_a_sl_torsion[k] = 0.0;
      if (bits & 0x10u) res.flags |= 0x10000u;
      if (bits & 0x20u) res.flags |= 0x2000u;
    }
    if (bits & 0x40u) res.flags |= 0x20000u;

  }

  // Maxima over the loads.
  void Keep_Maxima(const Shear_Design_Record& s, uint32_t bits,
                   const Load_Design_Result& res) const {
    const bool joint_failed = s.a_sj < -0.1;
    const double a_sj = (newer && rec->min_shear_reinf && joint_side == 1 && !joint_failed)
                            ? s.a_sj
                            : 0.0;
    const double given = rec->given_asw_value;
    double web = std::max(res.shear_a_sw_calc, a_sj) + 2.0 * res.shear_a_sw_torsion[0];
    web = std::max({web, res.shear_a_sw_min, given});
    Keep_Max(&rec->asw_web_max, web, bits & 0x1u);
    Keep_Max(&rec->asw_flange_top_max, 2.0 * res.shear_a_sw_torsion[1] + res.shear_a_sw[1],
             bits & 0x80u);
    Keep_Max(&rec->asw_flange_bottom_max,
             2.0 * res.shear_a_sw_torsion[2] + res.shear_a_sw[2], bits & 0x80u);
    Keep_Max(&rec->asw_design_max, std::max({res.shear_a_sw[0], a_sj, given}),
             (bits & 0x8u) || joint_failed);
    Keep_Max(&rec->asw_torsion_max, res.shear_a_sw_torsion[0], bits & 0x20u);
    for (int k = 0; k < 3; ++k)
      Keep_Max(&rec->asl_torsion_max[k], res.shear_a_sl_torsion[k], bits & 0x1u);
    Keep_Max(&rec->asj_max, std::max(s.a_sj, 0.0), joint_failed);
  }
};

}  // namespace

int Design_Shear_Loads(Calc_Context& c, int n_loads) {
  Shear_Loads_Run run(c, n_loads);
  Section_Design_Record* rec = run.rec;
  const int n_parts = run.n_parts;
  std::vector<Part_State> state(static_cast<size_t>(std::max(n_loads, 0)), kIdle);
  Combined_Values cv;
  const int last = (c.robustness && run.newer) ? c.n_real : n_loads;
  for (int i = 0; i < n_loads; ++i) {
    Load_Design_Result& res = rec->results[i];
    const Bar_Design_Load& load = rec->loads.bar[i];
    const uint32_t bending_flags = res.flags;
    if (i >= last) continue;

    const int part = i % n_parts;
    const int dir = run.two_directions && part >= n_parts / 2 ? 1 : 0;
    const Surface_Design_Load* sl = nullptr;
    if (run.surface && rec->loads.surface != nullptr && i / n_parts < rec->loads.n_surface)
      sl = &rec->loads.surface[i / n_parts];
    if (run.combined && part == 0) {
      if (sl != nullptr && i + n_parts <= c.n_real)
        cv = Form_Combined(rec, *sl, i, n_parts, run.robust, run.placed);
      else
        cv = Combined_Values{};
    }

    bool skipped = false;
    if ((res.flags & 0x40u) || res.as_req[0] < -0.001 || res.as_req[1] < -0.001 ||
        (run.combined && cv.undesigned)) {
      res.flags |= kNotDesigned;
      skipped = true;
    }

    if (!skipped) {
      const Shear_Loads_Run::Forces f = run.Part_Forces(load, sl, cv);
      const Shear_Loads_Run::Tension_Steel t = run.Tension_Reinforcement(res, f.N, f.M, dir, cv);
      Shear_Design_Record s;
      run.Fill_Shear_Record(s, res, load, f, t, dir, cv);
      if (f.design) {
        const uint32_t bits = static_cast<uint32_t>(Run_Shear_Design(run.ms->newer_code, &s));
        state[i] = (bits & (SHEAR_FAILED | SHEAR_DESIGN_FAILED)) ? kFailed : kDesigned;
        run.Take_Results(s, bits, t.side, res);
        if (!run.per_part) run.Keep_Maxima(s, bits, res);
      }
    }
    if ((bending_flags & (0x800u | 0x200u | 0x40u | 0x8u)) || skipped) {
      Mark_Failed_Shear(res);
      state[i] = kFailed;
    }
    if (res.flags & 0x400000u) res.flags_2 |= 0x400u;
  }
  if (run.surface && rec->task == 0) Govern_Surface_Loads(c, n_loads, state);
  return 0;
}

}  // namespace rcdesign_detail
