// Small services around the shear design: minimum shear reinforcement ratio,
// resistance of a given reinforcement, principal compression check, plain
// concrete resistance, gross section stresses and column links.

#include <algorithm>
#include <cmath>

#include "annex/designation.hpp"
#include "common/numeric.hpp"
#include "material/material_values.hpp"
#include "rcdesign/gross_section.hpp"
#include "rcdesign/shear_internal.hpp"

using namespace shear_detail;

namespace shear_detail {

// A grade outside 0 to 12 gives -1, which the caller must test before dividing. Grade 13 has no
// entry here because Calc_Shear_Reinf_Resistance takes its strength from the material set.
double Stirrup_Fyk(int grade) {
  static const double table[13] = {220, 420, 500, 500, 500, 580, 420, 550, 550, 600, 600, 550, 600};
  if (grade < 0 || grade > 12) return -1.0;
  return table[grade];
}

}  // namespace shear_detail

double Calc_Min_Shear_Reinf_Ratio(int code, double fck, double fctm, double fyk,
                                  const NA_EC2_Block* na) {
  if (code == 0 || fyk < 0.001) return 0.0;
  if (code == 3) return 0.15 * fctm / fyk;
  if (code == 4 || code == 21) {
    if (na->variant != 0) return 0.16 * fctm / fyk;
    return na->rho_w_min * std::sqrt(fck) / fyk;
  }
  return na->rho_w_min * fctm / fyk;
}

// Returns -1 where no resistance can be given (older codes, onorm, unknown grade) and 0 for
// practically no reinforcement, so callers must tell the two apart. The link angle in the record
// may be changed on the way.
double Calc_Shear_Reinf_Resistance(Shear_Design_Record* r, double a_s, int joint) {
  const Material_Set* ms = r->materials;
  if (!ms->newer_code || ms->onorm) return -1.0;
  if (std::fabs(a_s) < 0.001) return 0.0;

  double fyd;
  if (r->stirrup_grade == 13) {
    fyd = ms->rebar[0].fyd;
  } else {
    const double fyk = Stirrup_Fyk(r->stirrup_grade);
    if (fyk < 0.0) return -1.0;
    fyd = fyk / ms->gamma_s;
  }

  double cot_a = 0.0, cos_a = 0.0, sin_a = 1.0;
  // Above 89 degrees the links count as vertical and the preset values stay. An angle of about
  // zero means "not given" and is stored as 90, while anything else below 45 is raised to 45 and
  // stored, so an input of 30 is designed and reported as 45.
  if (r->alpha > 89.0) {
  } else if (r->alpha < 0.001) {
    r->alpha = 90.0;
  } else {
    if (r->alpha < 45.0) r->alpha = 45.0;
    const double a = r->alpha * M_PI / 180.0;
    cot_a = 1.0 / std::tan(a);
    cos_a = std::cos(a);
    sin_a = std::sin(a);
  }

  if (!joint) {
    const double cot_t = 1.0 / std::tan(r->theta * M_PI / 180.0);
    // With a_s in cm²/m, fyd in N/mm² and z in cm, the factor 0.001 yields kN: 10 * 435 * 50 *
    // 0.001 = 217.5 for vertical links and theta 45.
    return sin_a * (cot_t + cot_a) * 0.001 * a_s * fyd * r->z;
  }
  const NA_EC2_Block* na = ms->ec2;
  // The clamp keeps the index inside the four friction values read here, whatever the record
  // holds.
  const int surface = std::clamp(r->joint_surface, 0, 3);
  const double mu = na->mu_rough[surface];
  if (Is_Din_Family(ms)) {
    if (Get_DIN_1045_1_Edition() == 0) return 0.1 * a_s * fyd * (cos_a + 1.2 * mu * sin_a);
    // This branch reads theta_joint_used, so the joint angle must be in the record before the
    // call.
    const double cot_j = 1.0 / std::tan(r->theta_joint_used * M_PI / 180.0);
    return 0.1 * a_s * fyd * sin_a * (cot_j + cot_a);
  }
  if (na->variant == 0) return 0.1 * a_s * fyd * (cos_a + mu * sin_a);
  return 0.1 * a_s * fyd * (cos_a + 1.2 * mu * sin_a);
}

// Returns 0 when the principal compression stays within the strength and 9 when it does not. In
// both cases v_rd_max receives a stress limit and delta_f_td the acting compression as a positive
// number, not forces.
int32_t Check_Principal_Compression(Shear_Design_Record* r) {
  double s1 = 0, s2 = 0, tau = 0, sum = 0;
  Calc_Gross_Section_Principal_Stresses(r->section_type, r->h, r->b_web, r->h_top, r->b_top, 0.0,
                                        0.0, r->n, r->m, std::fabs(r->v), &s1, &s2, &tau, &sum);
  const Material_Set* ms = r->materials;
  const Concrete_Entry& c = ms->concrete[0];
  const double strength =
      ms->newer_code ? c.eta1 * c.fcd * r->plain_factor : c.fcd * 0.47619047619047616;
  r->v_rd_max = strength;
  r->delta_f_td = -s2;
  if (-s2 <= strength) return 0;
  // An excess below 0.01 counts as rounding: against a strength of 14.17, a stress of 14.175
  // passes and is stored as 14.17, so the record shows no overstress.
  if (-s2 < strength + 0.01) {
    r->delta_f_td = strength;
    return 0;
  }
  return 9;
}

namespace {

// Lever arm (mm) of the uncracked section: 2/3 of the depth, or the values
// of a ring and a full circle.
double Plain_Lever_Arm(const Shear_Design_Record* r, double depth) {
  // For type 3 the record's h_top and h_bottom hold the outer and inner radius. The factor 10
  // turns cm into mm, as it does in the rectangle's 6.667 (depth 30 gives 200 mm).
  if (r->section_type == 3) {
    const double ro = r->h_top, ri = r->h_bottom;
    if (ri > 0.0) {
      return 10.0 * 1.1780972450961724 * (std::pow(ro, 4) - std::pow(ri, 4)) /
             (std::pow(ro, 3) - std::pow(ri, 3));
    }
    return 11.780972450961723 * ro;
  }
  return 6.666666666666666 * depth;
}

}  // namespace

// Returns 9 if the section cannot be treated as plain concrete, otherwise 0, or 0x2000 when the
// compression zone is smaller than the full depth. On 9 the resistance fields are left untouched.
int32_t Calc_Plain_Shear_Resistance(Shear_Design_Record* r) {
  const float as = static_cast<float>(100.0 * r->a_sl_or_gamma);
  if (as < -0.1f || as > 0.001f) return 9;

  const Material_Set* ms = r->materials;
  const Concrete_Entry& c = ms->concrete[0];
  const double fctk = 0.7 * c.fctm;
  const bool en = ms->newer_code && Is_En(ms);
  const bool din = ms->newer_code && Is_Din_Family(ms);
  double fctd, limit, cap;
  if (din) {
    if (Get_DIN_1045_1_Edition() == 0) {
      const double g = Plain_Concrete_Safety_Factor(ms->situation, c.fck, ms->gamma_c);
      fctd = fctk / g;
      cap = 2.7 / g;
    } else {
      fctd = fctk / ms->gamma_c;
      cap = 2.7 / ms->gamma_c;
    }
    limit = 1.001;
  } else if (en) {
    fctd = 0.85 * fctk / ms->gamma_c;
    cap = fctd;
    limit = fctk / ms->gamma_c + 0.001;
  } else {
    // With a cap of 0 the resistance below becomes 0, and the limit lets through only sections
    // practically free of principal tension.
    fctd = fctk / ms->gamma_c;
    limit = 0.001;
    cap = 0.0;
  }

  const bool circle = r->section_type == 3;
  double s1 = 0, s2 = 0, tau = 0, sum = 0;
  // Flanges are passed as zero, so any section other than a circle is checked as a rectangle of
  // web width.
  Calc_Gross_Section_Principal_Stresses(circle ? 3 : 0, r->h, circle ? 2.0 * r->h_bottom : r->b_web,
                                        0.0, 0.0, 0.0, 0.0, r->n, r->m, r->v, &s1, &s2, &tau, &sum);
  if (s1 > limit) return 9;

  double x = r->xi * r->d;
  if (x < 0.001) x = 0.0;
  double depth = r->h, ro = r->h_top;
  const double ri = r->h_bottom;
  int32_t result = 0;
  if (x < r->h - 0.001) {
    result = 0x2000;
    if (circle) {
      if (x / M_PI >= ri) ro = x / M_PI;
    } else {
      depth = x;
    }
  }
  const double area = circle ? M_PI * (ro * ro - ri * ri) : depth * r->b_web;
  // Compression is negative, so it raises the resistance below: n = -500 on 1500 cm² gives -3.33.
  // The area test covers a zero compression zone.
  const double sigma_cp = area > 0.0 ? 10.0 * r->n / area : 0.0;
  const double b = r->b_web;
  const double z = Plain_Lever_Arm(r, depth);

  if (!en) {
    const double f = std::min(cap, fctd);
    // The root is the shear stress at which the principal tension reaches f. For f = 1, no axial
    // force, depth 30 and width 100 the result is 1 * 200 * 1000 * 0.001 = 200 kN.
    r->v_rd_c[0] = std::sqrt(std::max(0.0, (f - sigma_cp) * f)) * z * 10.0 * b * 0.001;
    r->z = z / 10.0;
    r->f_ctd = f;
    return result;
  }
  const double fcd = c.fcd;
  const double sigma_lim = fcd - 2.0 * std::sqrt((fcd + fctd) * fctd);
  double f2 = (fctd - sigma_cp) * fctd;
  // Beyond sigma_lim high compression reduces the resistance again. With fcd 14 and fctd 1 the
  // limit is 6.25, so a compression of 8 gives 9 - 0.76 = 8.24 instead of 9.
  if (-sigma_cp > sigma_lim) f2 -= Square((-sigma_cp - sigma_lim) / 2.0);
  double k = ms->ec2->k_p;
  // For a rectangle this gives 1.5 at any depth. With a zero depth it is 0/0, and the test k > 0.0
  // below then fails and yields zero resistance.
  if (ms->ec2->variant != 0) k = 100.0 * area / (z * 10.0 * b);
  // A compression beyond the limit leaves no resistance (not a root of a
  // negative number).
  r->v_rd_c[0] = k > 0.0 ? 0.1 * (area / k) * std::sqrt(std::max(0.0, f2)) : 0.0;
  r->z = 0.0;
  r->f_ctd = fctd;
  return result;
}

// The return value is reversed against the wrapped function: 1 means success here, 0 failure. The
// four unnamed arguments have no effect.
int32_t Gross_Section_Stresses_Two_Parts(int type, double h, double b, double h1, double b1,
                                         double, double, double, double, double n, double m,
                                         double v, double* sigma_1, double* sigma_2, double* tau,
                                         double* sum) {
  *sigma_1 = *sigma_2 = *tau = *sum = 0.0;
  const int32_t done = Calc_Gross_Section_Principal_Stresses(type, h, b, h1, b1, 0.0, 0.0, n, m,
                                                             std::fabs(v), sigma_1, sigma_2, tau,
                                                             sum);
  return done == 0 ? 1 : 0;
}

// Returns the link area per metre in cm²/m, from two legs and the spacing s in cm. Bar 20 in a 30
// by 40 column gives 6 mm links at 24 cm, thus 0.565 / 0.24 = 2.36.
double Calc_Min_Column_Links(double d_s, int large_bar_rule, double dim_1, double dim_2, int type,
                             double end_distance) {
  double area;
  if (d_s < 12.0) {
    area = 0.5654866776461629;
  } else {
    const double d_l = std::max(d_s / 4.0, 6.0);
    area = M_PI / 2.0 * Square(0.1 * d_l);
    // Sets two legs of 12 mm where a quarter of the bar diameter would give less, for example 8 mm
    // for bar 32.
    if (large_bar_rule && d_s > 28.001 && d_s / 4.0 < 12.0) area = 2.2619467105846516;
  }
  const double a = type == 3 ? dim_2 : dim_1;
  const double b = dim_2;
  double s = d_s < 12.0 ? 14.4 : 1.2 * d_s;
  s = std::min({s, std::min(a, b), 30.0});
  // end_distance is in metres, the dimensions in cm. Within the larger dimension from the end the
  // spacing shrinks to 60 percent, 24 cm becoming 14.4.
  if (100.0 * end_distance < std::max(a, b) + 0.001) s *= 0.6;
  return area / (0.01 * s);
}
