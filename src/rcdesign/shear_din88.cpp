// Shear and torsion design after DIN 1045 (edition 7.88): working loads,
// shear stresses and the three shear zones.  Stresses in MN/m², lengths in
// cm, forces in kN, moments in kNm.

#include <algorithm>
#include <cmath>

#include "rcdesign/gross_section.hpp"
#include "rcdesign/shear_design.hpp"

// Designs shear and torsion reinforcement by comparing working-load stresses with limits by
// concrete class. Design_Shear_DIN_1045_88 runs the steps of Din88_Shear in a fixed order, because
// each reads members or record fields set by earlier ones: strengths and limits, loads, section
// values, lever arm, shear, torsion and finally interaction. Failures are mostly collected as bits
// in flags rather than ending the run. The record serves as input and output, and some inputs are
// overwritten on the way. The torsion step treats rectangles, webs and flanges through the
// coefficients interpolated here.
void Rect_Torsion_Coefficients(double b, double h, double* w_t, double* i_t) {
  static const double q_row[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
  static const double alpha_row[8] = {0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
  static const double beta_row[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
  const double q = h / b;
  double alpha, beta;
  if (q < 1.0) {
    alpha = 0.14;
    beta = 0.208;
  } else if (q >= 10.0) {
    // Thin strips use 1/3 for both factors instead of interpolating.
    alpha = beta = 0.333;
  } else {
    // The index stops at 6, so j + 1 stays inside the rows. For q = 2.5 it ends at 3 with s = 0.5,
    // giving alpha 0.246 and beta 0.2565.
    int j = 0;
    while (j < 6 && q > q_row[j + 1]) ++j;
    const double s = (q - q_row[j]) / (q_row[j + 1] - q_row[j]);
    alpha = alpha_row[j] + s * (alpha_row[j + 1] - alpha_row[j]);
    beta = beta_row[j] + s * (beta_row[j + 1] - beta_row[j]);
  }
  *i_t = alpha * b * b * b * h;
  *w_t = beta * b * b * h;
}

namespace {

// Shear stress limits in MN/m². For beams, t012, t02 and t03 are the upper ends of zones 1 to 3.
// For slabs, t011a (member kind 2) or t011b ends zone 1 and t02s ends zone 2.
struct Limits {
  double t012, t02, t03, t011b, t02s, t011a;
};

const Limits kLimits[5] = {
    {0.5, 1.2, 2.0, 0.35, 1.2, 0.25},  {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
    {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},    {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
    {1.25, 3.0, 5.0, 0.8, 3.0, 0.55},
};

// One shear and torsion design of DIN 1045 (7.88): the record, the class
// limits, the working loads, the section's values and the lever arm, shared
// by the steps of Design_Shear_DIN_1045_88.
struct Din88_Shear {
  Shear_Design_Record* r;
  const Material_Set* ms;
  const Concrete_Entry& c;
  const int type;
  uint32_t flags = 0;
  double beta_s = 0.0;  // yield strength of the shear reinforcement
  Limits lim{};
  double gamma = 0.0, v_w = 0.0, t_w = 0.0, rho_v = 1.0;
  bool rectangle = false, slab = false, has_slab_limit = false;
  double slab_limit_table = 0.0, slab_limit = 0.0;
  double depth_ref = 0.0, x = 0.0, b_mean = 0.0;
  int n_parts = 0;
  double r_out = 0.0, r_in = 0.0;
  // Both stay false when the compression zone ends inside the section or when there is practically
  // no normal force.
  bool tension = false, compressed = false;
  double z = 0.0;
  int c_cover = 0;

  explicit Din88_Shear(Shear_Design_Record* record)
      : r(record), ms(record->materials), c(ms->concrete[0]), type(record->section_type) {}

  // False for a stirrup grade without a yield strength.
  bool Stirrup_Strength() {
    // beta_s is a divisor in the reinforcement formulas, so an unknown grade has to stop the
    // design before they are reached.
    const int g = r->stirrup_grade;
    if (g == 0)
      beta_s = 220.0;
    else if (g == 1)
      beta_s = 420.0;
    else if (g >= 2 && g <= 12)
      beta_s = 500.0;
    else if (g == 13)
      beta_s = ms->rebar[0].fyd;
    else
      return false;
    return true;
  }

  // False for a class outside the table; a precast member with topping
  // uses a reduced copy of the limits.
  bool Class_Limits() {
    if (c.class_index < 0 || c.class_index > 4) return false;
    lim = kLimits[c.class_index];
    if (r->joint_check) {
      // Each limit takes over from the one below it, so t03 must be set before t02, and t02 before
      // t012. Class 1 becomes t03 = 1.8, t02 = 0.525 and t02s = 0.35. The zeros leave zone 1
      // empty.
      lim.t03 = lim.t02;
      lim.t02 = 0.7 * lim.t012;
      lim.t012 = 0.0;
      lim.t02s = 0.7 * lim.t011b;
      lim.t011a = 0.0;
      lim.t011b = 0.0;
    }
    return true;
  }

  // Working loads (design loads over 1.75 gamma) and the slab limit.
  void Working_Loads_And_Slab_Limit() {
    // The field is an input only up to here; Shear later returns the lever arm in it, so gamma
    // must be set again before another run with the same record.
    gamma = r->a_sl_or_gamma;
    r->a_sl_or_gamma = 0.0;
    v_w = std::fabs(r->v) * gamma / 1.75;
    // The factor 1000 makes t_w divided by a modulus in cm³ come out in MN/m².
    t_w = 1000.0 * std::fabs(r->t) * gamma / 1.75;
    const double v_red_w = std::fabs(r->v_red) * gamma / 1.75;
    // Ratio of the reduced to the full shear force. It scales the stresses to be covered by
    // reinforcement but not tau0, which decides the zone: 80 against 100 kN gives 0.8.
    rho_v = v_red_w <= 0.001 ? 1.0 : v_red_w / v_w;

    rectangle = type == 0 || type >= 5;
    slab = rectangle && r->member_kind >= 1;
    double k = 1.0;
    if (slab && !r->joint_check) {
      // A given angle of practically zero selects the first thickness rule, any other the second.
      // A slab 40 cm thick gets k = 0.5 + 0.33 = 0.83 by the first and 0.3 + 0.6 = 0.9 by the
      // second.
      if (static_cast<int>(r->theta_given + 0.1) == 0) {
        const double q = 20.0 / r->h;
        k = q <= 0.17 ? 0.5 : q <= 0.67 ? q + 0.33 : 1.0;
      } else {
        const double q = 12.0 / r->h;
        k = q <= 0.1 ? 0.7 : q <= 0.4 ? q + 0.6 : 1.0;
      }
    }
    // The table value is kept beside the reduced one: slab_limit decides the zone, while the table
    // value is reported as the limit.
    slab_limit_table = r->member_kind == 2 ? lim.t011a : lim.t011b;
    has_slab_limit = r->member_kind == 1 || r->member_kind == 2;
    slab_limit = k * slab_limit_table;
  }

  // Compression zone, the web of a trapezoid at the zone and the parts;
  // false for a trapezoid without web.
  bool Section_Values() {
    // The axis distance on the tension side: the bottom for a positive moment and for circles,
    // otherwise the top.
    const double axis = (type == 3 || r->m >= 0.0) ? r->axis_bottom : r->axis_top;
    depth_ref = r->uncracked_ref ? r->h - axis : r->h;
    x = r->xi * r->d;
    if (x < 0.001) x = 0.0;

    b_mean = r->b_web;
    if (type == 4) {
      const double b0 = r->b_web;
      // Width at the edge of the compression zone, interpolated between web and top: 20 and 40 cm
      // with xi = 0.25 give 35 cm. It replaces b_web in the record, so b0 is saved first for the
      // mean width that torsion needs.
      const double b_xi = r->b_web + (r->b_top - r->b_web) * (1.0 - r->xi);
      if (b_xi > r->b_web) r->b_web = b_xi > r->b_top ? r->b_top : b_xi;
      r->t_web_1 = r->t_web_2 = r->t_slab_top = r->t_slab_bottom = 0.0;
      b_mean = 0.5 * (b0 + r->b_top);
      // The shear stress divides by this width.
      if (r->b_web < 0.001) return false;
    }
    n_parts = (type == 1) ? 2 : (type == 2) ? 3 : (type <= 4 ? 1 : 0);
    r_out = r->h_top;
    r_in = r->h_bottom;
    return true;
  }

  void Lever_Arm() {
    // If the zone does not end inside the section, the sign of the normal force decides between
    // tension member and fully compressed section.
    const bool zone_inside = x > 0.001 && x < depth_ref - 0.001;
    tension = !zone_inside && r->n > 0.001;
    compressed = !zone_inside && r->n < -0.001;
    // A ratio outside this range, zero included, gives 0.875 d: 43.75 cm for d = 50.
    const double z_normal =
        (r->z_ratio >= 0.001 && r->z_ratio <= 0.999) ? r->z_ratio * r->d : 0.875 * r->d;
    if (tension) {
      // In a tension member the lever arm is the distance between the two reinforcement layers, or
      // the outer radius for a circle.
      z = type == 3 ? r_out : r->h - r->axis_top - r->axis_bottom;
      flags |= SHEAR_TENSION_MEMBER;
    } else if (compressed) {
      // Second moment of area over first moment for the uncracked circle or ring, where 1.178 is 3
      // pi / 8; the matching value for a rectangle is 2/3 h. With it, tau0 is the largest elastic
      // shear stress.
      if (type == 3)
        z = r_in > 0.0 ? 1.1780972450961724 * (std::pow(r_out, 4) - std::pow(r_in, 4)) /
                             (std::pow(r_out, 3) - std::pow(r_in, 3))
                       : 1.1780972450961724 * r_out;
      else
        z = 2.0 / 3.0 * r->h;
    } else {
      z = z_normal;
    }
  }

  // How much of a flange stands out beside the web.
  double Overhang(int i) const {
    const double bf = i == 1 ? r->b_top : r->b_bottom;
    return std::max(0.0, (bf - r->b_web) / 2.0);
  }
  // The share of a flange on the tension side (0.3 unless given).
  double Tension_Share(int i) {
    double& s = i == 1 ? r->flange_share_top : r->flange_share_bottom;
    // Only a negative share counts as not given; zero is kept. The default is written back to the
    // record.
    if (s < 0.0) s = Overhang(i) > 0.001 ? 0.3 : 0.0;
    return s;
  }

  // Shear zones of web and flanges of a section with a compression zone.
  void Cracked_Section(double tau0) {
    // In this design v_rd_c holds the shear stress of each part, and rho_or_cot the stress its
    // reinforcement has to cover.
    r->v_rd_c[0] = tau0;
    for (int i = 1; i < n_parts; ++i) {
      const double tf = i == 1 ? r->h_top : r->h_bottom;
      const double bf = i == 1 ? r->b_top : r->b_bottom;
      // Spreads the web's shear flow over the flange thickness: 1.0 MN/m² on a 30 cm web becomes
      // 2.0 in a 15 cm flange.
      const double base = tf > 0.0 ? tau0 * r->b_web / tf : 0.0;
      const bool comp_side = !tension && ((i == 1) == (r->m >= 0.0));
      double share;
      if (comp_side) {
        const double a = Overhang(i);
        // Share of the compression area lying in one overhang. A 100 x 15 flange on a 30 cm web
        // with x = 20 gives 35 * 15 / (1500 + 5 * 30) = 0.32. If the zone ends within the flange,
        // the widths alone decide: 0.35.
        share = tf <= x ? a * tf / (bf * tf + (x - tf) * r->b_web) : a / bf;
      } else {
        share = Tension_Share(i);
      }
      r->v_rd_c[i] = base * share;
    }
    const bool reduced = !tension;  // tension members get full shear cover
    // Web.
    int zone;
    double tau = tau0, limit;
    bool failed = false;
    if (slab) {
      double t_zone = tau0;
      // A slab in tension with the minimum reinforcement setting on is first judged by its
      // principal tensile stress instead of tau0.
      const bool principal = tension && c_cover != 0;
      if (principal) {
        double s1 = 0, s2 = 0, tm = 0, sum = 0;
        Calc_Gross_Section_Principal_Stresses(type >= 5 ? 0 : type, r->h, r->b_web, r->h_top,
                                              r->b_top, 0.0, 0.0, r->n, r->m, v_w, &s1, &s2,
                                              &tm, &sum);
        t_zone = s1;
        r->v_rd_c[0] = s1;
      }
      if (has_slab_limit && t_zone < slab_limit) {
        zone = 1;
        tau = c_cover ? 0.0 : t_zone;
        limit = slab_limit_table;
      } else {
        if (principal) {
          // Above the slab limit the principal stress no longer counts, and tau0 is put back in
          // the record as well.
          t_zone = tau0;
          r->v_rd_c[0] = tau0;
        }
        if (t_zone < lim.t02s) {
          zone = 2;
          // Reduced cover in zone 2: the square of the stress over the limit, but at least 40
          // percent. With a limit of 1.8, a stress of 0.9 needs 0.45, and 0.6 needs 0.24 because
          // the floor governs.
          tau = (c_cover == 1 && reduced) ? std::max(t_zone * t_zone / lim.t02s, 0.4 * t_zone)
                                         : t_zone;
          limit = lim.t02s;
        } else if (r->joint_check && t_zone < lim.t03 + 0.001) {
          zone = 2;
          tau = t_zone;
          limit = lim.t03;
        } else {
          failed = true;
          zone = 2;
          limit = lim.t02s;
        }
      }
    } else {
      if (tau0 < lim.t012) {
        zone = 1;
        tau = (c_cover && reduced) ? 0.4 * tau0 : tau0;
        limit = lim.t012;
      } else if (tau0 < lim.t02) {
        zone = 2;
        tau = (c_cover == 1 && reduced) ? std::max(tau0 * tau0 / lim.t02, 0.4 * tau0) : tau0;
        limit = lim.t02;
      } else if (tau0 < lim.t03) {
        // Zone 3 is open only to sections at least 30 cm deep that are not tension members. There
        // tau keeps its starting value tau0, which means full cover.
        if (r->h < 30.0 || tension) {
          failed = true;
          zone = 2;
          limit = lim.t02;
        } else {
          zone = 3;
          limit = lim.t03;
        }
      } else {
        failed = true;
        zone = 3;
        limit = lim.t03;
      }
    }
    if (failed) flags |= SHEAR_DESIGN_FAILED;
    // Reverses the shift of the limits made in Class_Limits, so the reported zone counts from 1
    // again.
    if (r->joint_check) --zone;
    r->zone[0] = zone;
    if (!failed) r->rho_or_cot[0] = rho_v * tau;
    r->v_rd_max = limit;
    // Flanges of beams.
    for (int i = 1; i < n_parts; ++i) {
      const double tf = r->v_rd_c[i];
      double tau_f = tf;
      if (tf < lim.t012) {
        r->zone[i] = 1;
        tau_f = (c_cover && reduced) ? 0.4 * tf : tf;
      } else if (tf < lim.t02) {
        r->zone[i] = 2;
        tau_f = (c_cover == 1 && reduced) ? std::max(tf * tf / lim.t02, 0.4 * tf) : tf;
      } else {
        // A flange has no zone 3. Exceeding t02 sets a bit of its own, so the web's result remains
        // usable.
        r->zone[i] = 2;
        flags |= SHEAR_FLANGE_FAILED;
      }
      r->rho_or_cot[i] = rho_v * tau_f;
    }
  }

  // A fully compressed section: principal stresses of the gross section.
  void Compressed_Section(double tau0) {
    flags |= SHEAR_MIN_GOVERNS;
    double s1 = 0, s2 = 0, tau_max = 0, sum = 0;
    Calc_Gross_Section_Principal_Stresses(type >= 5 ? 0 : type, r->h, r->b_web, r->h_top,
                                          r->b_top, type == 2 ? r->h_bottom : 0.0,
                                          type == 2 ? r->b_bottom : 0.0, r->n, r->m, v_w, &s1,
                                          &s2, &tau_max, &sum);
    r->v_rd_c[0] = tau0;
    // The reinforcement covers the principal tensile stress, but at least 40 percent of tau0.
    double tau = rho_v * std::max(s1, 0.4 * tau0);
    if (slab && has_slab_limit && tau0 < slab_limit) tau = 0.0;
    r->rho_or_cot[0] = tau;
    r->zone[0] = 0;
    for (int i = 1; i < n_parts; ++i) {
      const double tf = i == 1 ? r->h_top : r->h_bottom;
      const double bf = i == 1 ? r->b_top : r->b_bottom;
      const double f = (bf * tf) > 0.0 ? Overhang(i) * r->b_web / (bf * tf) : 0.0;
      r->zone[i] = 0;
      r->v_rd_c[i] = tau0 * f;
      r->rho_or_cot[i] = tau * f;
    }
    double sigma_d, limit;
    if (r->avoid_shear_reinf == 1) {
      double tan_t;
      if (tau_max <= 0.001) {
        tan_t = 0.4;
      } else {
        // The strut slope follows from principal tension over shear, reduced by 0.6 t02 / tau_max.
        // With t02 = 1.8, tau_max = 2 and s1 = 2 it is 0.46; with s1 = 1.5 it would be 0.345, so
        // 0.4 applies. A ratio already below 0.4 is used unreduced.
        const double rr = std::fabs(s1) / tau_max;
        const double tt = (1.0 - 0.6 * lim.t02 / tau_max) * rr;
        tan_t = tt >= 0.4 ? tt : (rr > 0.001 && rr < 0.4 ? rr : 0.4);
      }
      // Sine times cosine of the strut angle, written in terms of its tangent: 0.4 gives 0.345.
      const double sc = tan_t / (1.0 + tan_t * tan_t);
      if (sc <= 0.001) {
        sigma_d = 0.0;
        flags |= SHEAR_DESIGN_FAILED | SHEAR_MIN_GOVERNS;
      } else {
        sigma_d = rho_v * tau0 / sc;
      }
      limit = 0.25 * c.fck;
      r->theta = std::atan(tan_t) * 180.0 / M_PI;
    } else {
      sigma_d = rho_v * std::min(sum, 2.9 * tau0);
      limit = 2.0 * lim.t03;
      r->theta = 0.0;
    }
    r->v_rd_max = limit;
    // An excess of less than 0.01 is cut back to the limit instead of failing the section.
    if (sigma_d >= limit + 0.01)
      flags |= SHEAR_DESIGN_FAILED;
    else if (sigma_d > limit)
      sigma_d = limit;
    // Here this field carries the compressive stress compared with v_rd_max, not a force.
    r->delta_f_td = sigma_d;
  }

  void Shear() {
    c_cover = r->min_shear_reinf;
    if (v_w < 0.001 || gamma < 0.001) {
      for (int i = 0; i < 3; ++i) {
        r->a_sw[i] = r->rho_or_cot[i] = r->v_rd_c[i] = 0.0;
        r->zone[i] = 1;
      }
      r->theta = r->v_rd_max = 0.0;
      return;
    }
    r->z = z;
    r->a_sl_or_gamma = z;
    r->theta = 0.0;
    // The 10 converts kN/cm² to MN/m²: 100 kN on 30 x 45 cm gives 0.74.
    const double tau0 = z > 0.0 ? 10.0 * v_w / (r->b_web * z) : 0.0;
    if (!compressed)
      Cracked_Section(tau0);
    else
      Compressed_Section(tau0);
    // Shear reinforcement of web and flanges.
    if (!(flags & SHEAR_DESIGN_FAILED)) {
      // 175 is the safety factor 1.75 times 100 cm per metre. A stress of 0.74 on a 30 cm web with
      // 500 MN/m² needs 7.8 cm²/m.
      if (r->rho_or_cot[0] > -0.001) r->a_sw[0] = 175.0 * r->b_web * r->rho_or_cot[0] / beta_s;
      if (n_parts >= 2) r->a_sw[1] = 175.0 * r->h_top * r->rho_or_cot[1] / beta_s;
      if (n_parts >= 3) r->a_sw[2] = 175.0 * r->h_bottom * r->rho_or_cot[2] / beta_s;
      // Has to follow the two flange lines, whose areas it replaces with -1; the web area stays.
      if (flags & SHEAR_FLANGE_FAILED) r->a_sw[1] = r->a_sw[2] = -1.0;
    }
  }

  void Torsion() {
    // Without a given thickness, t is twice the smaller axis distance, which is what b - t takes
    // off the core width. A 30 x 50 section with 4 cm axis distances has a core of 22 x 42 cm.
    const double t = r->t_eff >= 0.001 ? r->t_eff : 2.0 * std::min(r->axis_top, r->axis_bottom);
    const double at = r->axis_top, ab = r->axis_bottom;
    double a_k[3] = {0, 0, 0}, u_k[3] = {0, 0, 0}, tau_t[3] = {-1, -1, -1}, torque[3] = {0, 0, 0};
    bool ok = true;
    if (rectangle || type == 4) {
      // Section_Values has replaced b_web of a trapezoid by now, so the saved mean width is used.
      const double b = type == 4 ? b_mean : r->b_web;
      double w, it;
      Rect_Torsion_Coefficients(std::min(b, r->h), std::max(b, r->h), &w, &it);
      tau_t[0] = t_w / w;
      torque[0] = t_w;
      const double hk = r->h - at - ab;
      a_k[0] = hk * (b - t);
      u_k[0] = 2.0 * (hk + b - t);
    } else if (type == 1 || type == 2) {
      const double hw = type == 1 ? static_cast<float>(r->h - r->h_top / 2.0)
                                  : r->h - r->h_top / 2.0 - r->h_bottom / 2.0;
      double w[3], it[3];
      Rect_Torsion_Coefficients(std::min(r->b_web, hw), std::max(r->b_web, hw), &w[0], &it[0]);
      Rect_Torsion_Coefficients(std::min(r->h_top, r->b_top), std::max(r->h_top, r->b_top), &w[1],
                                &it[1]);
      double i_sum = it[0] + it[1];
      if (type == 2) {
        Rect_Torsion_Coefficients(std::min(r->h_bottom, r->b_bottom),
                                  std::max(r->h_bottom, r->b_bottom), &w[2], &it[2]);
        i_sum += it[2];
      }
      // The parts share the torque in proportion to their torsion constants; the flanges are then
      // scaled from the web's part.
      torque[0] = t_w * it[0] / i_sum;
      for (int i = 0; i < n_parts; ++i) {
        if (i > 0) torque[i] = it[i] * torque[0] / it[0];
        tau_t[i] = torque[i] / w[i];
      }
      a_k[0] = (hw - at - ab) * (r->b_web - t);
      u_k[0] = 2.0 * (hw - at - ab + r->b_web - t);
      a_k[1] = (r->h_top - 2.0 * at) * (r->b_top - t);
      u_k[1] = 2.0 * (r->h_top - 2.0 * at + r->b_top - t);
      if (type == 2) {
        a_k[2] = (r->h_bottom - 2.0 * ab) * (r->b_bottom - t);
        u_k[2] = 2.0 * (r->h_bottom - 2.0 * ab + r->b_bottom - t);
      }
    } else if (type == 3) {
      // Torque times outer radius over the polar second moment of area.
      tau_t[0] = t_w / (M_PI / 2.0 * (std::pow(r_out, 4) - std::pow(r_in, 4))) * r_out;
      torque[0] = t_w;
      const double rk = r_out - ab;
      a_k[0] = M_PI * rk * rk;
      u_k[0] = 2.0 * M_PI * rk;
    } else {
      ok = false;
    }
    if (!ok || a_k[0] < 0.001 || u_k[0] < 0.001) {
      flags |= SHEAR_TORSION_FAILED;
    } else {
      for (int i = 0; i < n_parts; ++i) r->v_ed_parts[i] = tau_t[i];
      // The web's stress alone decides for the whole section: with t02 = 1.8 it fails above 1.8
      // and needs no torsion reinforcement up to 0.45.
      if (tau_t[0] > lim.t02) {
        flags |= SHEAR_TORSION_FAILED;
      } else if (tau_t[0] <= 0.25 * lim.t02) {
        flags |= SHEAR_NO_TORSION_REINF;
      } else {
        for (int i = 0; i < n_parts; ++i) {
          // Only the web's core was tested above, so a flange too thin to enclose a core is passed
          // over here.
          if (i > 0 && (tau_t[i] <= -0.001 || a_k[i] <= 0.0)) continue;
          // From T / (2 A_k) with the steel at beta_s / 1.75: 0.875 is half of 1.75, and 100 gives
          // the area per metre.
          r->a_sw_torsion[i] = 100.0 * 0.875 * torque[i] / (a_k[i] * beta_s);
          // The link area per metre times the core perimeter in metres: 2 cm²/m around 128 cm
          // gives 2.56 cm².
          r->a_sl_torsion[i] = 0.01 * u_k[i] * r->a_sw_torsion[i];
        }
      }
    }
  }

  void Interaction() {
    if (!(v_w > 0.001 && t_w > 0.001)) return;
    if (flags & (SHEAR_DESIGN_FAILED | SHEAR_TORSION_FAILED)) {
      flags |= SHEAR_INTERACTION_FAILED;
    } else {
      for (int i = 0; i < n_parts; ++i) {
        const double tt = std::max(r->v_ed_parts[i], 0.0), t0 = r->v_rd_c[i];
        // In sections under 30 cm, shear is measured against t02 too, as zone 3 is closed to them.
        // With t02 = 1.8 and t03 = 3.0, torsion 0.9 and shear 1.5 give 1.0 in a deep section but
        // 1.33 in a shallow one.
        double u = r->h < 30.0 ? (tt + t0) / lim.t02 : tt / lim.t02 + t0 / lim.t03;
        // Sums up to 1.31 pass and are reported as 1.3.
        if (u > 1.3 && u < 1.31) u = 1.3;
        if (u >= 1.31) flags |= SHEAR_INTERACTION_FAILED;
        r->interaction[i] = u;
      }
    }
  }
};

}  // namespace

int32_t Design_Shear_DIN_1045_88(Shear_Design_Record* r) {
  Din88_Shear s(r);
  // 0x29 combines the general, shear and torsion failure bits. Nothing in the record has been
  // changed at this point.
  if (!s.Stirrup_Strength() || !s.Class_Limits()) return 0x29;
  s.Working_Loads_And_Slab_Limit();
  if (!s.Section_Values()) return 0x9;
  s.Lever_Arm();
  s.Shear();
  // Torsion.
  if (s.t_w >= 0.001 && s.gamma >= 0.001)
    s.Torsion();
  else
    for (int i = 0; i < 3; ++i) r->a_sw_torsion[i] = r->a_sl_torsion[i] = r->v_ed_parts[i] = 0.0;
  // Compares the stresses that Shear and Torsion left in the record, so it must come after both.
  s.Interaction();
  uint32_t flags = s.flags;
  // A failed flange alone does not set the general failure bit; callers have to look at
  // SHEAR_FLANGE_FAILED themselves.
  if (flags & (SHEAR_DESIGN_FAILED | SHEAR_TORSION_FAILED | SHEAR_INTERACTION_FAILED))
    flags |= SHEAR_FAILED;
  return static_cast<int32_t>(flags);
}
