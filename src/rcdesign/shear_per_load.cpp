// Shear design per load: fills one shear record per load from the section
// record, the load and its bending result, runs it and keeps the results.

#include "rcdesign/shear_per_load.hpp"

#include <algorithm>
#include <cmath>

#include "rcdesign/section_design.hpp"
#include "rcdesign/shear_design.hpp"

namespace rcdesign_detail {

namespace {

constexpr uint32_t kNotDesigned = 0x2000000u;

// Steel stress of the tension-side layer under one load, for the strut
// angle limits of ÖNORM B 4700.  It needs the single-load stress analysis
// of the stress check, which this build does not have yet: returns false
// ("not built").
bool Onorm_Tension_Steel_Stress(Calc_Context&, int, double, double, double*) { return false; }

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

}  // namespace

int Design_Shear_Loads(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  Material_Set* ms = &rec->materials;
  const bool newer = ms->newer_code != 0;
  const int type = rec->design_type;
  int code = 0;

  // Largest areas of the robustness loads per layer.
  double robust[2] = {0.0, 0.0};
  if (c.robustness) {
    for (int i = c.n_real; i < n_loads; ++i)
      for (int j = 0; j < 2; ++j) robust[j] = std::max(robust[j], rec->results[i].as_req[j]);
  }
  int joint_side = rec->joint_side;
  const bool flipped = type == 1 && rec->top_width + 0.001 < rec->web_width;
  if (flipped && (joint_side == 1 || joint_side == 2)) joint_side = 3 - joint_side;

  const int last = (c.robustness && newer) ? c.n_real : n_loads;
  for (int i = 0; i < n_loads; ++i) {
    Load_Design_Result& res = rec->results[i];
    const Bar_Design_Load& load = rec->loads.bar[i];
    const uint32_t bending_flags = res.flags;
    bool skipped = false;

    if (c.surface) {
      // The surface layouts are not built here.
      res.flags |= kNotDesigned;
      Mark_Failed_Shear(res);
      code = 1;
      continue;
    }
    if (i >= last) continue;
    if ((res.flags & 0x40u) || res.as_req[0] < -0.001 || res.as_req[1] < -0.001) {
      res.flags |= kNotDesigned;
      skipped = true;
    }

    if (!skipped) {
      // Longitudinal reinforcement of the tension side.
      double a_lo = res.as_req[0], a_up = res.as_req[1];
      if (a_lo > 0.001 && a_lo < robust[0]) a_lo = robust[0];
      if (a_up > 0.001 && a_up < robust[1]) a_up = robust[1];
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
      const double M = load.m, N = load.n;
      if (rec->shear_asl_given > 0.001) {
        const double g = rec->shear_asl_given;
        if (M > 0.001) {
          side = 0;
          a_sl = g;
        } else if (M < -0.001) {
          side = 1;
          a_sl = g;
        } else if (N > 0.001) {
          side = -1;
          a_sl = 0.5 * g;
        } else {
          side = -1;
          a_sl = 0.0;
        }
      } else {
        if (M > 0.001)
          side = 0;
        else if (M < -0.001)
          side = 1;
        else
          side = res.tension_side == 1 ? 1 : 0;
        a_lo = std::max(a_lo, given_as_cm2[0]);
        a_up = std::max(a_up, given_as_cm2[1]);
        a_sl = side == 0 ? a_lo : a_up;
        a_s2 = side == 0 ? a_up : a_lo;
        if (res.steel_strain_max < 0.0 && !ms->onorm) a_sl = 0.0;
        if (!newer) a_sl = 0.0;
      }

      Shear_Design_Record s;
      Init_Shear_Design_Record(&s);
      s.section_type = type;
      double m_used = M;
      s.h = c.h;
      s.b_web = rec->web_width;
      s.b_top = rec->top_width;
      s.b_bottom = rec->bottom_width;
      s.h_top = rec->top_thickness;
      s.h_bottom = rec->bottom_thickness;
      s.axis_top = rec->upper_axis_distance;
      s.axis_bottom = rec->lower_axis_distance;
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
      s.xi = res.xi;
      s.z_ratio = res.zeta;
      s.d = res.d;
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
      if (ms->onorm) {
        double stress = 0.0;
        if (!Onorm_Tension_Steel_Stress(c, i, a_lo, a_up, &stress)) {
          res.flags |= kNotDesigned;
          Mark_Failed_Shear(res);
          code = 1;
          continue;
        }
        s.steel_stress = stress * 0.001;
        s.a_s2 = a_s2;
      }
      s.n = n_used;
      s.m = m_used;
      s.a_sl_or_gamma = newer ? a_sl : load.safety_factor;
      s.v = s.v_red = load.v;
      s.t = load.t;
      s.flange_length = rec->flange_length;
      s.flange_delta_m = rec->flange_delta_m;
      s.a_sw0 = rec->given_asw_value;
      s.materials = ms;
      s.member_kind = (newer && rec->shear_member_kind >= 1) ? 2 : rec->shear_member_kind;
      s.stirrup_grade = rec->stirrup_grade;
      s.min_shear_reinf = rec->min_shear_reinf;
      s.plain_concrete = plain_concrete_design;
      s.avoid_shear_reinf = newer ? rec->shear_avoid : rec->shear_avoid_old;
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
      s.t_eff = rec->t_eff;
      if (plain_concrete_design) {
        s.joint_check = s.min_shear_reinf = s.with_v_min = 0;
        s.flange_length = 0.0;
      }

      if (std::fabs(load.v) >= 0.001 || std::fabs(load.t) >= 0.001) {
        const uint32_t bits = static_cast<uint32_t>(Run_Shear_Design(ms->newer_code, &s));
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
        if (bits & 0x400u) res.flags |= 0x1000000u;
        if ((bits & 0x100u) && newer) {
          res.flags |= 0x10000000u;
          const double raised = s.rho_or_cot[0] * 0.01 * s.b_web * s.d;
          res.shear_asl_raised[side < 0 ? 2 : side] = raised;
          if (side >= 0) {
            res.as_req[side] = std::max(res.as_req[side], raised);
            rec->as_design[side] = std::max(rec->as_design[side], raised);
            res.flags |= 0x800000u;
          }
        }
        if (bits & 0x800u) res.flags |= 0x80000000u;
        if (bits & 0x1000u) res.flags_2 |= 0x4u;
        if (bits & 0x40000u) res.flags_2 |= 0x200u;
        if (bits & 0x80000u) res.flags_2 |= 0x1000u;
        if (bits & 0x30u) {
          for (int k = 0; k < 3; ++k) res.shear_a_sw_torsion[k] = res.shear_a_sl_torsion[k] = 0.0;
          if (bits & 0x10u) res.flags |= 0x10000u;
          if (bits & 0x20u) res.flags |= 0x2000u;
        }
        if (bits & 0x40u) res.flags |= 0x20000u;

        // Maxima over the loads.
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
    }
    if ((bending_flags & (0x800u | 0x200u | 0x40u | 0x8u)) || skipped) Mark_Failed_Shear(res);
    if (res.flags & 0x400000u) res.flags_2 |= 0x400u;
  }
  return code;
}

}  // namespace rcdesign_detail
