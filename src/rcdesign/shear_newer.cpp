// Shear, torsion, flange connection and construction-joint design of the
// newer codes (DIN 1045-1 both editions, DIN-Fb 102, ÖNORM B 4700,
// EN 1992-1-1, EN 1992-2).  Works in N and mm inside.

#include <algorithm>
#include <cmath>
#include <limits>

#include "annex/designation.hpp"
#include "common/numeric.hpp"
#include "host/desktop.h"
#include "material/material_values.hpp"
#include "rcdesign/gross_section.hpp"
#include "rcdesign/shear_internal.hpp"

using namespace shear_detail;

namespace {

// Designs a concrete section for shear, torsion, flange connection and construction joint. Run
// takes strengths and geometry first, then the torsion core and the strut angle, then the shear
// steps, which call the joint and flange checks, and last torsion. These steps share cot, f, S,
// v_rd_max and flags, so each relies on what the one before has left. If torsion overloads the
// strut, Torsion_Design steepens the angle and Run repeats the shear and torsion steps once.
// Results go into the caller's record, and the collected flags are returned.
constexpr double kDeg = M_PI / 180.0;
// Bits 1, 8 and 32, the ones Run_Shear_Design sets for a refusal, a shear force and a torsion
// moment. Here they are returned together, whatever loads are present.
constexpr int32_t kRefused = 0x29;

// Cube strength of the ÖNORM joint rule by concrete class.
double Onorm_Cube_Strength(const Concrete_Entry& c) {
  // Both tables start at class 5, so class 8 reads entry 3: 30 here, 28 in the lightweight table.
  // The lightweight table ends at class 17, and a lightweight concrete above that reads this one.
  static const double normal[25] = {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95,
                                    105, 115, 15, 20, 25, 30, 37, 40, 45, 50, 55, 60};
  static const double light[13] = {13, 18, 22, 28, 33, 38, 44, 50, 55, 60, 66, 77, 88};
  const int i = c.class_index;
  if (i >= 0 && i <= 4) return Concrete_Fck_By_Class(3, i);
  if (i >= 5 && i <= 29) {
    if (c.lightweight && i <= 17) return light[i - 5];
    return normal[i - 5];
  }
  return c.fck;
}

// Strut resistance as a fraction of S. The second form equals the first with cot_a = 0: cot 1
// gives 0.5, the maximum for vertical stirrups, and cot 2.5 gives 1 / (0.4 + 2.5) = 0.345. cot_t
// must be above zero.
double Strut_Factor(double cot_t, double cot_a, double cap) {
  const double f = cot_a >= 0.001 ? (cot_t + cot_a) / (1.0 + cot_t * cot_t)
                                  : 1.0 / (1.0 / cot_t + cot_t);
  return std::min(f, cap);
}

// Working state of one design run, built afresh for each call. The pointers are borrowed from the
// caller's record, and several steps write adjusted inputs back through r.
struct Shear_Work {
  Shear_Design_Record* r;
  const Material_Set* ms;
  const Concrete_Entry* c;
  const NA_EC2_Block* na;
  uint32_t flags = 0;
  bool ended = false;  // the design ends without the torsion step

  // Code family.
  bool din = false, en = false, en_rec = false, en_ger = false, onorm = false;
  // Comes from a global setting and is filled for the EN and ÖNORM families too, so it has to be
  // tested together with the code family.
  bool ed2001 = false;

  // Strengths and coefficients.
  double fck = 0, fctm = 0, fcd = 0, eta1 = 1, gc = 1.5, gs = 1.15;
  double fctd = 0, plain_cap = 0, plain_limit = 0;
  double C = 0, k1 = 0, kappa = 0;
  // For nu, form 1 takes the annex coefficient as it stands and other values multiply it by 1 -
  // fck / 250. For v_min, form 1 uses kappa directly and other values put it into the square-root
  // expression.
  int v_min_form = 2, nu_form = 2, nu1_form = 2;
  double nu_shear = 0, nu_t = 0, nu1 = 0, alpha_cw = 1, cot_min = 1, cot_max = 2.5;
  double nu2 = 1, nu_t_eff = 0, tau_rd = 0;
  double cot_given = 0;
  bool angle_given = false;
  double given_deg = 1.0;
  // t1 and t2 are the fractions of the strut resistance that separate zones 1, 2 and 3; cap limits
  // the strut factor and is without effect unless ÖNORM sets it.
  double t1 = 0.3, t2 = 0.6, cap = std::numeric_limits<double>::max();
  bool lattice = false, fibre_long = false;
  double fyk = 0, fyd = 0;
  double cot_a = 0, cos_a = 0, sin_a = 1;

  // Geometry and forces (mm, N).
  int n_parts = 0;
  double r_out = 0, r_in = 0;
  double kappa_c = 1.0;
  double b_mean = 0;
  double ac = 0;  // cm²
  double h = 0;   // cm (may become the compression zone of plain concrete)
  double v_ed = 0, v_red = 0, v_check = 0, t_ed = 0, bw = 0, d = 0;
  double sigma_cp = 0, x = 0, a_sl = 0, depth_ref = 0;
  bool uncracked = false, tension = false, compressed = false, no_zone = false;
  double z = 0;
  bool z_limited = false;

  // Torsion section.
  bool torsion = false;
  // t is the effective wall thickness and b_wall the width used for the strut angle. share is the
  // part of the shear force in one wall, and v_wall adds the wall force from torsion to it.
  double t = 0, a_k = 0, u_k = 0, t_base = 0, v_wall = 0, share = 0, b_wall = 0;

  // Strut.
  double cot = 1, f = 0.5, nu = 0, S = 0, v_rd_max = 0, v_rd_c = 0, k_size = 1;

  double Rho_Resistance(double rho) const;
  double Vrdc_Cracked(double rho, bool* v_min_governs) const;
  int32_t Run();
  bool Strengths();
  bool Geometry();
  void Torsion_Section();
  void Strut_Angle();
  void Shear_Steps(bool first_run);
  void Joint();
  void Flanges();
  // 0 done, 1 re-run the shear steps with the new angle.
  int Torsion_Design();
  void Zero_Torsion();
};

// Fills the coefficients in layers, each overwriting the one before: general annex values, bridge
// values, lightweight values, then DIN-Fb 102 limits. Changing the order changes which value wins.
// Returns false if the shear reinforcement has no usable yield strength, and Run then refuses the
// design.
bool Shear_Work::Strengths() {
  fck = c->fck;
  fctm = c->fctm;
  fcd = c->fcd;
  eta1 = c->eta1;
  gc = ms->gamma_c;
  gs = ms->gamma_s;
  const double fctk = 0.7 * fctm;
  double gamma_pl = gc;
  if (din && !ed2001) gamma_pl = Plain_Concrete_Safety_Factor(ms->situation, fck, gc);
  if (onorm)
    fctd = fctk / gc;
  else if (en)
    fctd = 0.85 * fctk / gc;
  else
    fctd = fctk / gamma_pl;
  r->f_ctd = fctd;
  // plain_limit is the principal tension up to which Geometry treats plain concrete as uncracked,
  // and plain_cap bounds the tensile strength used for it under DIN. Both are zero for ÖNORM.
  if (din) {
    plain_cap = 2.7 / gamma_pl;
    plain_limit = 1.0;
  } else if (en) {
    plain_cap = fctd;
    plain_limit = fctd;
  } else {
    plain_cap = 0.0;
    plain_limit = 0.0;
  }

  C = na->c_rdc / gc;
  if (din && ed2001) C = 0.1;
  k1 = na->k1_shear;
  kappa = na->v_min;
  v_min_form = na->opt_v_min;
  nu_shear = na->nu_shear;
  nu_t = na->nu_torsion;
  nu_form = na->opt_nu_shear;
  cot_min = na->cot_theta_min;
  cot_max = na->cot_theta_max;
  nu1 = na->nu1;
  nu1_form = na->opt_nu1;
  alpha_cw = na->alpha_cw;
  if (ms->en1992_2) {
    C = na->c_rdc_br / gc;
    k1 = na->k1_shear_br;
    kappa = na->v_min_br;
    v_min_form = na->opt_v_min_br;
    alpha_cw = na->alpha_cw_br;
    cot_min = na->cot_theta_min_br;
    cot_max = na->cot_theta_max_br;
    nu1 = na->nu1_br;
    nu1_form = na->opt_nu1_br;
  }
  if (c->lightweight) {
    k1 = na->k_l1;
    kappa = na->v_lmin;
    nu_shear = na->nu_l;
    nu_t = na->nu_l_torsion;
    nu1 = na->nu1_l;
    v_min_form = na->opt_v_lmin;
    nu_form = na->opt_nu_l;
    nu1_form = na->opt_nu1_l;
    // With the 2001 edition set and EN 1992-1-1 not active, lightweight concrete keeps the C found
    // above, which is 0.1 for DIN.
    if (!(ed2001 && !ms->en1992_1_1)) C = na->c_lrdc / gc;
    if (ms->en1992_1_1 && en_ger) cot_max = 2.0;
  }
  // Reduction for high strengths. It joins without a jump, as fck 50 gives 1.1 - 0.1 = 1.0, while
  // fck 60 gives 0.98.
  nu2 = (en_ger && fck >= 50.0) ? 1.1 - fck / 500.0 : 1.0;
  nu_t_eff = nu_t * nu2;
  if (din && ms->din_fb102) {
    // The limits are 4/7 and 7/4, reciprocal to each other.
    cot_min = 0.5714285714285714;
    cot_max = 1.75;
  }
  if (onorm) tau_rd = Tau_Rd_Oenorm(c->class_index, fck);
  if (r->theta_given > 0.001) {
    angle_given = true;
    given_deg = r->theta_given;
    cot_given = 1.0 / std::tan(r->theta_given * kDeg);
  } else {
    // This is the cotangent of 1 degree and stands for no given angle. Being flatter than the
    // permitted limits, it makes Strut_Angle settle on the upper limit.
    cot_given = 57.28996163075943;
    given_deg = 1.0;
  }

  if (onorm) {
    t1 = 0.2;
    t2 = 2.0 / 3.0;
    cap = 0.7;
  } else if (en_rec) {
    // With both limits at 1 a strut that passes its check lands in zone 1, unless the lattice
    // girder branch below lowers t1.
    t1 = t2 = 1.0;
  }

  // Inclination of the shear reinforcement.
  double a = r->alpha;
  while (a > 90.001) a -= 90.0;
  while (a < -0.001) a += 90.0;
  // The angle has been folded into one quadrant by now. Values near 0 or above 89 count as
  // vertical with an exact cot_a of zero, which later tests rely on, and values below 45 are
  // raised to 45. So 135 becomes 45, and 120 becomes 30 and then 45.
  if (a < 0.001 || a > 89.0) {
    a = 90.0;
    cot_a = cos_a = 0.0;
    sin_a = 1.0;
  } else {
    if (a < 45.0) a = 45.0;
    cot_a = 1.0 / std::tan(a * kDeg);
    cos_a = std::cos(a * kDeg);
    sin_a = std::sin(a * kDeg);
  }
  r->alpha = a;
  // Cotangent of 60 degrees: with inclined reinforcement the strut may be this steep.
  if (en_ger && a < 89.0) cot_min = 0.5773503;

  // Steel of the shear reinforcement.
  const int g = r->stirrup_grade;
  if (g == 5) return false;
  // Grade 13 borrows the design strength of the longitudinal steel; fyk is worked back from it
  // because the minimum reinforcement needs the characteristic value.
  if (g == 13) {
    if (ms->rebar[0].grade_index == 5) return false;
    fyd = ms->rebar[0].fyd;
    fyk = fyd * gs;
  } else {
    fyk = Stirrup_Fyk(g);
    if (fyk < 0.0) return false;
    fyd = fyk / gs;
  }
  // Lattice girders get a design strength from 420, about 365 with gs = 1.15, and the joint's
  // dynamic, beta and normal force inputs are overwritten in the record. t1 is 0.25 below 55
  // degrees, 0.3 at 55 and about 0.47 at 90. It must follow the code-specific t1 above, which it
  // replaces.
  if (g == 6) {
    lattice = true;
    fyd = static_cast<float>(420.0 / gs);
    r->joint_dynamic = 0;
    r->joint_beta = 1.0;
    r->joint_normal_force = 0.0;
    t1 = a < 55.0 ? 0.25 : 0.3 * (1.0 + std::sin((a - 55.0) * kDeg));
  }
  fibre_long = ms->rebar[0].grade_index == 5;
  return true;
}

// Converts the record from kN, kNm and cm and finds the axial stress, cracking state and lever
// arm. Returns false when the web width vanishes or the cover leaves no lever arm.
bool Shear_Work::Geometry() {
  const int type = r->section_type;
  n_parts = (type == 0 || type == 3 || type == 4) ? 1 : type == 1 ? 2 : type == 2 ? 3 : 0;
  h = r->h;
  if (type == 3) {
    r_out = r->h_top;
    r_in = r->h_bottom;
    const double e = r->circle_stirrup_efficiency;
    kappa_c = (e < 0.1 || e > 1.0) ? 1.0 : e;
  }
  if (type == 4) {
    const double b0 = r->b_web;
    // Width of the tapered web at the depth of the neutral axis. With 20 at b_web, 40 at b_top and
    // xi = 0.25 it is 20 + 20 * 0.75 = 35. The record's b_web is widened to it, so b0 keeps the
    // entered width for the mean width of the torsion section.
    const double b_xi = r->b_web + (r->b_top - r->b_web) * (1.0 - r->xi);
    if (b_xi > r->b_web) r->b_web = b_xi > r->b_top ? r->b_top : b_xi;
    r->t_web_1 = r->t_web_2 = r->t_slab_top = r->t_slab_bottom = 0.0;
    b_mean = 0.5 * (b0 + r->b_top);
    if (r->b_web < 0.001) return false;
  }
  if (type == 3)
    ac = M_PI * (r_out * r_out - r_in * r_in);
  else if (type <= 4)
    ac = h * r->b_web;
  else
    ac = 0.0;

  if (r->xi < 0.001 && r->z_ratio < 0.001) r->xi = Limit_XD_Ratio(ms, r->xi);
  v_ed = 1000.0 * std::fabs(r->v);
  v_red = 1000.0 * std::fabs(r->v_red);
  // The strut is checked against the larger of the full and the reduced shear force, while the
  // reinforcement is designed for the reduced one.
  v_check = std::max(v_ed, v_red);
  t_ed = 1.0e6 * std::fabs(r->t);
  bw = 10.0 * r->b_web;
  d = 10.0 * r->d;
  // Compression is negative. The factor 10 turns kN/cm² into N/mm²: -500 kN on 2000 cm² gives
  // -2.5.
  sigma_cp = ac > 0.0 ? 10.0 * r->n / ac : 0.0;
  if (en) sigma_cp = std::max(sigma_cp, -0.2 * fcd);
  x = r->xi * r->d;
  if (x < 0.001) x = 0.0;
  a_sl = 100.0 * r->a_sl_or_gamma;

  // Plain concrete: uncracked sections count with their compression zone.
  depth_ref = r->uncracked_ref ? r->d : r->h;
  if (r->plain_concrete) {
    double s1 = 0, s2 = 0, tau = 0, sum = 0;
    const bool circle = type == 3;
    Calc_Gross_Section_Principal_Stresses(circle ? 3 : 0, r->h, circle ? 2.0 * r_in : r->b_web,
                                          0.0, 0.0, 0.0, 0.0, r->n, r->m, std::fabs(r->v), &s1,
                                          &s2, &tau, &sum);
    if (s1 < plain_limit + 0.001) {
      uncracked = true;
      flags |= SHEAR_PLAIN_UNCRACKED;
      // From here on the compression zone stands for the section. For non-circular sections h
      // shrinks to x as well, which carries into the torsion core. The axial stress has to be
      // recomputed because ac has changed.
      if (x < r->h - 0.001) {
        flags |= SHEAR_PLAIN_COMPRESSION_ZONE;
        if (circle) {
          const double ro = x / M_PI;
          if (ro >= r_in) ac = M_PI * (ro * ro - r_in * r_in);
        } else {
          ac = r->b_web * x;
          h = x;
        }
        sigma_cp = ac > 0.0 ? 10.0 * r->n / ac : 0.0;
        if (en) sigma_cp = std::max(sigma_cp, -0.2 * fcd);
      }
    }
  }
  if (!uncracked && std::fabs(x - depth_ref) < 0.001) x = depth_ref;

  // Lever arm.
  no_zone = x < 0.001 || x > depth_ref - 0.001;
  tension = no_zone && r->n > 0.001;
  compressed = no_zone && r->n < -0.001;
  if (tension) {
    // The factor is 10 * 3π/8, with the 10 converting cm to mm. Other shapes take the distance
    // between the two reinforcement layers.
    z = type == 3 ? 11.780972450961723 * (r_out - r->axis_bottom)
                  : 10.0 * (h - r->axis_top - r->axis_bottom);
  } else if (compressed) {
    if (type == 3) {
      // Equal radii would divide by zero in the ring formula. For r_in = 0 that formula turns into
      // the solid circle's 3π/8 * r_out.
      if (r_out == r_in)
        z = 0.0;
      else if (r_in > 0.0)
        z = 10.0 * 1.1780972450961724 * (std::pow(r_out, 4) - std::pow(r_in, 4)) /
            (std::pow(r_out, 3) - std::pow(r_in, 3));
      else
        z = 11.780972450961723 * r_out;
    } else {
      z = 6.666666666666666 * h;
    }
    // A fully compressed section gets no help from longitudinal steel, so rho is zero in the
    // resistance without shear reinforcement.
    a_sl = 0.0;
  } else {
    z = r->z_ratio >= 0.001 ? r->z_ratio * d : 0.9 * d;
    // A section without bending has no lever arm of its own (zeta = 1):
    // EN 1992-1-1 and DIN 1045-1 (10.3.4 (2)) take z = 0.9 d there.
    if ((en || din) && r->z_ratio > 0.999) z = std::min(z, 0.9 * d);
    if ((din || en_ger) && r->cover_long > 0.001) {
      const double cv = 10.0 * r->cover_long;
      // The same as the larger of d - 2 * cv and d - cv - 30. For d = 500 and cv = 40 it is 430,
      // which replaces 0.9 d = 450; for cv = 25 it is 450 and changes nothing. z_limited then
      // tells Joint to go back to 0.9 d.
      const double z_max = d - cv - std::min(cv, 30.0);
      if (z_max < 0.001) {
        flags |= 0x28;
        return false;
      }
      if (z_max < z) {
        z = z_max;
        z_limited = true;
      }
    }
  }
  r->z = z / 10.0;
  return true;
}

// Replaces the section by a thin-walled tube with core area a_k and perimeter u_k. Without torsion
// the whole web acts as the wall, so Strut_Angle can use v_wall and b_wall in both cases.
void Shear_Work::Torsion_Section() {
  share = v_red;
  v_wall = v_red;
  b_wall = bw;
  torsion = t_ed > 0.001;
  if (!torsion) {
    r->v_ed_parts[0] = v_red / 1000.0;
    return;
  }
  const int type = r->section_type;
  const bool circle = type == 3;
  const double hh = 10.0 * h;
  const double b = type == 4 ? 10.0 * b_mean : bw;
  // A given thickness wins. EN with recommended values takes area over perimeter, so 30 x 60 cm
  // gives 5 * 1800 / 90 = 100 mm. ÖNORM takes a sixth of the smaller side or of the diameter...
  // and the remaining codes take it from the axis distances of the steel.
  if (r->t_eff >= 0.001)
    t = 10.0 * r->t_eff;
  else if (ms->en1992_1_1 && en_rec)
    t = circle ? 5.0 * r_out : 5.0 * h * (b / 10.0) / (h + b / 10.0);
  else if (onorm)
    t = circle ? 10.0 * r_out / 3.0 : 10.0 * std::min(h, b / 10.0) / 6.0;
  else
    t = circle ? 20.0 * r->axis_bottom : 10.0 * (r->axis_top + r->axis_bottom);

  double s = 0.0;
  a_k = u_k = 0.0;
  if (type <= 2 || type == 4) {
    double bk, hk;
    // The governing wall is the vertical one if the section is upright or carries shear. A wide
    // section under torsion alone uses its horizontal wall.
    if (b <= hh || v_check > 0.001) {
      bk = b - t;
      hk = hh - t;
      // A thickness above half the width is mirrored to keep the walls from overlapping. With b =
      // 300 and t = 200 the core width becomes 200 and the wall 100.
      if (din && t > b / 2.0) {
        bk = t;
        hk = hh - (b - t);
        t = b - t;
      }
      s = hk;
    } else {
      bk = b - t;
      hk = hh - t;
      if (din && t > hh / 2.0) {
        hk = t;
        bk = b - (hh - t);
        t = hh - t;
      }
      s = bk;
    }
    a_k = bk * hk;
    u_k = 2.0 * (bk + hk);
    r->torsion_core = s / 10.0;
  } else if (circle) {
    if (r_in > 0.0) t = std::min(t, 10.0 * (r_out - r_in));
    if (din && t > 10.0 * r_out) t = 20.0 * r_out - t;
    const double rk = 10.0 * r_out - t / 2.0;
    a_k = M_PI * rk * rk;
    u_k = 2.0 * M_PI * rk;
    s = M_PI * rk;
    r->torsion_core = 2.0 * rk / 10.0;
  }
  // No core is left for torsion. The failure is flagged and torsion switched off, so the shear
  // design still runs with the full web; Torsion_Design sees the flag and returns at once.
  if (a_k < 0.001 || u_k < 0.001) {
    flags |= SHEAR_TORSION_FAILED;
    torsion = false;
    r->v_ed_parts[0] = v_red / 1000.0;
    return;
  }
  // With V = 90 kN, t = 100 and bw = 300 one wall takes 30 kN. T = 20 kNm on a core of 200 x 500
  // mm adds 20e6 * 500 / 200000 = 50 kN, so v_wall is 80 kN.
  share = v_red * t / bw;
  v_wall = t_ed * s / (2.0 * a_k) + share;
  b_wall = t;
  t_base = 2.0 * fcd * a_k * t;
  r->t_eff = t / 10.0;
  r->v_ed_parts[0] = v_wall / 1000.0;
}

// Chooses the cotangent of the strut angle between the limits of the code. A larger cotangent
// needs fewer stirrups but loads the strut and the tension chord more.
void Shear_Work::Strut_Angle() {
  if (lattice) {
    cot = cot_given >= 1.0 ? std::min(cot_given, cot_max) : 1.0;
  } else if (!r->simplified_theta || given_deg >= 2.0) {
    double lo = cot_min, up = cot_max;
    if (onorm) {
      const double s = r->steel_stress;
      // ÖNORM widens the range while the steel is below yield. At half of fyd the limits are 0.5
      // and 2.05. Missing stress, yielding steel or torsion falls back to the narrow range.
      if (std::fabs(s) < 0.001 || s > fyd - 0.001 || torsion) {
        lo = 0.625;
        up = 1.6666666666666667;
      } else if (s >= 0.001) {
        Interpolate_Linear(0.0, 0.4, fyd, 0.6, s, &lo);
        Interpolate_Linear(0.0, 2.5, fyd, 1.6, s, &up);
      } else {
        lo = 0.4;
        up = 2.5;
      }
      // Written back because the later steepening steps and Joint test against cot_max.
      cot_min = lo;
      cot_max = up;
    } else if (din || en_ger) {
      // Torsion without shear allows at most 45 degrees.
      if (torsion && share < 0.001) {
        up = 1.0;
      } else {
        double v_star = 0.0;
        if (v_wall >= 0.001) {
          // Shear carried by the concrete across the crack; axial compression lowers it and it is
          // not allowed to go negative.
          v_star = 0.24 * eta1 * std::pow(fck, 1.0 / 3.0) * (1.0 + 1.2 * sigma_cp / fcd) *
                   b_wall * z;
          v_star = std::max(v_star, 0.0);
        }
        // The less of the wall force the concrete carries, the steeper the strut. Without axial
        // stress and with v_star at half of v_wall the limit is 1.2 / 0.5 = 2.4. The test keeps
        // the denominator above zero, as v_star reaching v_wall means the limit is no longer
        // needed.
        if (v_wall >= 0.001 && v_star <= v_wall - 0.001) {
          up = (1.2 - 1.4 * sigma_cp / fcd) / (1.0 - v_star / v_wall);
          up = std::clamp(up, cot_min, cot_max);
        } else if (tension) {
          up = lo;
          flags |= SHEAR_TENSION_MEMBER;
        } else {
          up = cot_max;
        }
      }
    } else if (tension) {
      up = lo;
      flags |= SHEAR_TENSION_MEMBER;
    }
    cot = cot_given < lo ? lo : std::min(cot_given, up);
  } else if (tension) {
    cot = 1.0;
    flags |= SHEAR_TENSION_MEMBER;
  } else {
    cot = 1.2;
  }
  r->theta = std::atan(1.0 / cot) / kDeg;
}

// Resistance without shear reinforcement for a given rho. It is also called with a trial rho when
// the longitudinal steel is raised. As compression is negative, subtracting sigma_cp increases the
// result. v_min_governs may be null.
double Shear_Work::Vrdc_Cracked(double rho, bool* v_min_governs) const {
  if (onorm) return ((40.0 * rho + 1.2) * tau_rd - 0.15 * sigma_cp) * bw * d;
  double v = C * k_size * std::pow(100.0 * rho * fck, 1.0 / 3.0);
  if (r->with_v_min) {
    double v_min;
    const double k = k_size;
    if (din && !ed2001) {
      // Falls linearly between 600 and 800 mm, so d = 700 gives 0.045.
      const double k1d = d <= 600.0 ? 0.0525 : d >= 800.0 ? 0.0375 : 0.0525 - 0.000075 * (d - 600.0);
      v_min = k1d / gc * std::sqrt(k * k * k * fck);
    } else if (din) {
      v_min = 0.0525 / gc * std::pow(k, 1.5) * std::sqrt(fck);
    } else if (en_rec) {
      v_min = v_min_form == 1 ? kappa : k * (kappa / gc) * std::sqrt(k * fck);
    } else {
      const float df = static_cast<float>(d);
      double k1d;
      if (df < 600.0f)
        k1d = 0.0525;
      else if (df > 800.0f)
        k1d = 0.0375;
      else
        Interpolate_Linear(600.0, 0.0525, 800.0, 0.0375, d, &k1d);
      v_min = k1d / gc * k * std::sqrt(k * fck);
    }
    if (v_min > v) {
      v = v_min;
      if (v_min_governs) *v_min_governs = true;
    }
  }
  return (v * eta1 - k1 * sigma_cp) * bw * d;
}

// The first run sets nu, f and the resistance without reinforcement and also does the joint and
// the flanges. The second run comes after torsion has changed cot and f; it keeps nu and v_rd_c
// and redoes the strut check and the stirrups.
void Shear_Work::Shear_Steps(bool first_run) {
  // Strut resistance (the re-run for torsion comes in with cot and f set).
  if (first_run) {
    f = Strut_Factor(cot, cot_a, cap);
    if (din) {
      nu = nu1 * alpha_cw;
    } else if (en) {
      const double nu_v = nu_shear * (nu_form != 1 ? 1.0 - fck / 250.0 : 1.0) * nu2;
      nu = nu1 * (nu1_form != 1 ? 1.0 - fck / 250.0 : 1.0) * nu2 * alpha_cw;
      // This bound does not depend on the strut angle, so no steepening can help once it is
      // exceeded.
      if (v_red > 0.5 * bw * nu_v * fcd * d) {
        flags |= SHEAR_DESIGN_FAILED | SHEAR_WEB_BOUND;
        r->v_rd_max = 0.0005 * bw * nu_v * fcd * d;  // N to kN
        return;
      }
    } else {
      // With fcd = 20 the factor is 0.55; the lower bound of 0.5 governs from about 26.7 upwards.
      nu = std::max(0.7 - 0.0075 * fcd, 0.5);
    }
    // Torsion alone needs no shear design, but Torsion_Design reads nu and f, so the return must
    // come after they are set.
    if (torsion && share < 0.001) return;
    // S and v_rd_max are still needed here, because Joint can limit its resistance by that of the
    // web.
    if (r->joint_only) {
      flags |= SHEAR_JOINT_ONLY;
      r->v_rd_c[0] = r->rho_or_cot[0] = r->delta_f_td = r->v_rd_max = 0.0;
      S = nu * fcd * eta1 * bw * z;
      v_rd_max = S * f;
      z_limited = true;  // the joint then takes 0.9 d
      Joint();
      Flanges();
      return;
    }
  } else if (torsion && share < 0.001) {
    return;
  }

  S = nu * fcd * eta1 * bw * z;
  if (onorm && no_zone && r->n < 0.0 && ac > 0.0) {
    // Reduces the strut for high compression, after taking off the share of the steel a_s2. If the
    // concrete is used to 60 percent the factor is 1.67 * 0.4 = 0.67. Numerator and denominator
    // are both in units of 100 N.
    const double red = 1.67 * (1.0 - (-10.0 * r->n - fyd * r->a_s2) / (fcd * ac));
    if (red < 1.0) S *= red;
  }
  v_rd_max = S * f;
  if (v_check <= v_rd_max) {
    r->v_rd_max = v_rd_max / 1000.0;
  } else if (v_check - v_rd_max < 0.001) {
    v_rd_max = v_check;
    r->v_rd_max = v_check / 1000.0;
  } else {
    r->v_rd_max = v_rd_max / 1000.0;
    bool steepened = false;
    if (first_run && !angle_given && cot_a < 0.001 && S > 0.001 && cot > 1.2 && f < cap) {
      // For vertical stirrups f equals sin(2 theta) / 2, so the angle that just carries the load
      // follows from sin(2 theta) = 2 V / S. With V = 0.4 S this is 0.8, giving tan 0.5, cot 2 and
      // f 0.4. Above 1 even 45 degrees is too weak, and the preset v_n of 0.5 S fails the test
      // below.
      const double xs = 2.0 * v_check / S;
      double cot_n = 1.0, f_n = 0.5, v_n = 0.5 * S;
      bool ok = true;
      if (xs <= 1.0) {
        const double tn = std::tan(std::asin(xs) / 2.0);
        if (tn <= 0.001) ok = false;
        cot_n = 1.0 / tn;
        f_n = 1.0 / (tn + cot_n);
        v_n = v_check;
      }
      if (ok && cot_n <= cot_max && v_check <= v_n && f_n <= cap) {
        flags |= SHEAR_THETA_STEEPENED;
        cot = cot_n;
        f = f_n;
        v_rd_max = v_n;
        r->theta = std::atan(1.0 / cot) / kDeg;
        r->v_rd_max = v_n / 1000.0;
        steepened = true;
      }
    }
    if (!steepened) {
      flags |= SHEAR_DESIGN_FAILED;
      return;
    }
  }
  if (v_rd_max < 0.0)
    r->zone[0] = -1;
  else if (v_red < t1 * v_rd_max + 0.001)
    r->zone[0] = 1;
  else if (v_red <= t2 * v_rd_max + 0.001)
    r->zone[0] = 2;
  else
    r->zone[0] = 3;
  // Additional force in the tension chord, half of V times the difference of the cotangents, in
  // kN.
  r->delta_f_td = std::max(0.0, 0.0005 * (cot - cot_a) * v_red);

  // Resistance without shear reinforcement.
  double rho = std::clamp(a_sl / (bw * d), 0.0, 0.02);
  if (first_run) {
    r->rho_or_cot[0] = 100.0 * rho;
    // Size factor with d in cm: d = 50 gives 1 + 0.632 = 1.632, and depths up to 20 reach the cap
    // of 2.
    k_size = std::min(1.0 + std::sqrt(20.0 / r->d), 2.0);
    if (uncracked && !onorm) {
      if (din) {
        const double fp = std::min(plain_cap, fctd);
        // Shear at which the principal tension reaches fp; compression, being negative, raises it.
        v_rd_c = std::sqrt(std::max(0.0, (fp - sigma_cp) * fp)) * bw * z;
      } else {
        const double s_lim = fcd - 2.0 * std::sqrt(fctd * (fctd + fcd));
        double f2 = fctd * fctd - sigma_cp * fctd;
        // Beyond s_lim the compression starts to reduce the shear strength instead of raising it;
        // the clamp below keeps the square root defined.
        if (-sigma_cp > s_lim) f2 -= Square((-sigma_cp - s_lim) / 2.0);
        f2 = std::max(f2, 0.0);
        if (en_ger)
          v_rd_c = std::sqrt(f2) * bw * z;
        else
          v_rd_c = na->k_p > 0.0 ? 100.0 * ac / na->k_p * std::sqrt(f2) : 0.0;
      }
    } else {
      bool vmin = false;
      v_rd_c = Vrdc_Cracked(rho, &vmin);
      if (vmin) flags |= SHEAR_VMIN_GOVERNS;
    }
  }
  if (v_rd_c < 0.0) {
    v_rd_c = 0.0;
    r->v_rd_c[0] = 0.0;
  } else {
    v_rd_c = std::min(v_rd_c, v_rd_max);
    r->v_rd_c[0] = v_rd_c / 1000.0;
  }

  bool need = true;   // shear reinforcement needed
  bool go_min = true; // minimum reinforcement step
  if (v_red < v_rd_c + 0.001) {
    for (int i = 0; i < 3; ++i) r->a_sw[i] = 0.0;
    need = false;
  } else if (fibre_long) {
    // Glass-fibre longitudinal bars are not combined with shear reinforcement, so needing it fails
    // the design and the torsion step is skipped.
    flags |= SHEAR_DESIGN_FAILED;
    ended = true;
    return;
  } else if (r->member_kind >= 1 && r->avoid_shear_reinf && !compressed && !uncracked) {
    // Solves the resistance formula for the longitudinal ratio that would avoid stirrups. A stress
    // of 0.6 with k_size 2, C 0.12, fck 25 and no axial stress gives 2.5³ / 2500 = 0.00625. The
    // inversion leaves out v_min and the 2 percent cap may bite, so the result is checked through
    // Vrdc_Cracked; if it falls short, stirrups are designed.
    double rho_n;
    if (onorm)
      rho_n = ((v_red / (bw * d) + 0.15 * sigma_cp) / tau_rd - 1.2) * 0.025;
    else
      rho_n = std::pow((v_red / (bw * d) + k1 * sigma_cp) / (k_size * C), 3.0) / (100.0 * fck);
    rho_n = std::clamp(rho_n, 0.0, 0.02);
    const double v_n = std::clamp(Vrdc_Cracked(rho_n, nullptr), 0.0, v_rd_max);
    if (v_n + 0.001 > v_red) {
      flags |= SHEAR_RHO_RAISED;
      r->rho_or_cot[0] = 100.0 * rho_n;
      r->v_rd_c[0] = v_n / 1000.0;
      v_rd_c = v_n;
      r->a_sw[0] = 0.0;
      need = false;
    }
  }
  if (need && uncracked) {
    flags |= SHEAR_DESIGN_FAILED;
    ended = true;
    return;
  }
  if (need) {
    // The 10 turns mm²/mm into cm²/m. With 200 kN, z = 450, cot 1.2, fyd = 435 and vertical
    // stirrups the result is 8.5 cm²/m.
    r->a_sw[0] = 10.0 * v_red / ((cot_a + cot) * z * kappa_c * fyd * sin_a);
    if (first_run && !angle_given && r->a_sw[0] > 0.001 && r->a_sw[0] < r->a_sw0 && f < cap) {
      const double cot_n = r->a_sw[0] * cot / r->a_sw0;
      f = Strut_Factor(cot_n, cot_a, cap);
      v_rd_max = S * f;
      r->v_rd_max = v_rd_max / 1000.0;
      flags |= SHEAR_THETA_FLATTENED;
    }
  }
  // An uncracked plain section ends here, ahead of minimum reinforcement, joint and flanges.
  if (uncracked) go_min = false;
  if (!go_min) return;

  // Keeps the calculated amount, since a_sw[0] may be raised to the minimum below.
  r->a_sw_calc = r->a_sw[0];
  r->a_sw_min = 0.0;
  if (r->min_shear_reinf) {
    double rho_w = 0.0;
    if (onorm)
      rho_w = fyd < 0.001 ? 0.0 : 0.15 * fctm / fyd;
    else if (fyk >= 0.001)
      rho_w = din ? na->rho_w_min * fctm / fyk
              : en_rec ? na->rho_w_min * std::sqrt(fck) / fyk
                       : 0.16 * fctm / fyk;
    double m = 1.0;
    const double ratio = r->b_web / r->h;
    const bool above = v_red >= v_rd_c + 0.001;
    if (r->member_kind == 1) {
      // Moves linearly from the beam value at a width-to-depth ratio of 4 to the slab value at 5.
      // At 4.5 the factor is 0.8 if stirrups are required by calculation and 0.5 if not.
      if (!en_rec && !onorm) {
        const double m5 = above ? 0.6 : 0.0;
        if (ratio >= 5.0)
          m = m5;
        else if (ratio >= 4.0)
          m = 1.0 + (m5 - 1.0) * (ratio - 4.0);
      }
    } else if (r->member_kind >= 2) {
      if (!above) {
        m = 0.0;
        if (!ms->din_fb102 && !onorm && v_red > 0.001 && ratio < 5.0) flags |= SHEAR_NO_MIN_PLATE;
      } else {
        m = 0.6;
      }
    }
    r->a_sw_min = rho_w * m * bw * sin_a * 10.0;
    if (r->a_sw[0] < r->a_sw_min) {
      r->a_sw[0] = r->a_sw_min;
      flags |= SHEAR_MIN_GOVERNS;
    }
  }
  if (first_run) {
    Joint();
    Flanges();
  }
}

// Checks the construction joint. ÖNORM works with a stress, the other codes with a force per
// length. A negative a_sj marks a joint that cannot be designed, zero one that needs no
// reinforcement.
void Shear_Work::Joint() {
  if (!r->joint_check) return;
  const double b_j = r->joint_width >= 0.001 ? std::min(10.0 * r->joint_width, bw) : bw;
  r->joint_beta = std::clamp(r->joint_beta, 0.0, 1.0);
  const double force = r->joint_beta * v_red;
  const double z_j = z_limited ? 0.9 * d : z;
  r->z_joint = z_j / 10.0;

  if (onorm) {
    static const double cohesion[3] = {2.0, 0.0, 0.0};
    static const double friction[3] = {1.0, 0.7, 0.5};
    static const double dowel[3] = {1.0, 1.1, 1.5};
    static const double steel[3] = {0.5, 0.5, 0.0};
    static const double upper[3] = {0.4, 0.3, 0.2};
    const double v_edi = force / (z_j * b_j);
    r->v_edi = v_edi;
    r->joint_surface = std::clamp(r->joint_surface, 0, 2);
    const int i = r->joint_surface;
    if (v_edi <= 0.001) return;
    const double fc = Onorm_Cube_Strength(*c);
    if (fc < 19.999) {
      r->theta_joint_used = -1.0;
      r->a_sj = -1.0;
      return;
    }
    const double mu = (i == 0 && fc < 39.999) ? 0.8 : friction[i];
    // Under ÖNORM this field holds the friction coefficient, in the other codes an angle in
    // degrees.
    r->theta_joint_used = mu;
    const double sigma_n = -r->joint_normal_force / b_j;
    const double v_rdi =
        (r->joint_normal_force <= 0.001 ? cohesion[i] * tau_rd : 0.0) + mu * sigma_n;
    r->v_rdi_c = v_rdi;
    if (v_edi >= v_rdi + 0.001) {
      const double v_max = nu * fcd * upper[i];
      r->v_rdi_max = v_max;
      if (std::min(v_rdi, v_max) < v_edi) {
        if (v_edi >= v_max - 0.001) {
          r->a_sj = -1.0;
        } else {
          // Resistance gained per unit of reinforcement ratio, from clamping friction, direct pull
          // and dowel action; dividing the missing stress by it gives the ratio.
          const double div =
              (mu * sin_a + cos_a) * steel[i] * fyd + std::sqrt(fyd * fcd) * dowel[i] * sin_a;
          const double rho = (v_edi - v_rdi) / div;
          if (v_rdi + div * rho > v_max) {
            r->a_sj = -1.0;
          } else {
            r->a_sj = 10.0 * b_j * rho;
            r->joint_zone = v_edi < t1 * v_max + 0.001 ? 1 : v_edi <= t2 * v_max + 0.001 ? 2 : 3;
            if (r->a_sw[0] < 0.001) flags |= SHEAR_JOINT_ONLY;
          }
        }
      }
    } else {
      r->a_sj = r->v_rdi_max = r->theta_joint_used = 0.0;
    }
    return;
  }

  const double v_edi = force / z_j;
  r->v_edi = v_edi;
  const int i = std::clamp(r->joint_surface, 0, 3);
  int ci = std::min(r->joint_surface, 3);
  // Tension across the joint moves surfaces 1 and 2 to the last cohesion entry, while surface 0
  // keeps its own. Friction still uses the unshifted index i.
  if (r->joint_surface >= 1 && r->joint_normal_force > 0.001) ci = 3;
  if (r->joint_surface < 0) ci = 0;
  const double theta_j = r->theta_joint > 0.001 ? r->theta_joint : r->theta;
  double sigma_n = -r->joint_normal_force / b_j;
  const bool tension_across = sigma_n < 0.0;
  if (tension_across) {
    const int app = CurOb_Application_Number();
    // Two host applications keep the tension as a negative friction term; elsewhere it is set to
    // zero and flagged.
    if (app != 50 && app != 125) {
      sigma_n = 0.0;
      flags |= SHEAR_JOINT_TENSION_ZERO;
    }
  } else {
    sigma_n = std::min(sigma_n, 0.6 * fcd);
  }
  const double mu = na->mu_rough[i];
  const double cj = na->c_rough[ci];
  const double friction = mu * sigma_n * b_j;
  const double cohesion_2001 = 0.042 * eta1 * cj * std::pow(fck, 1.0 / 3.0) * b_j;
  double v_rdi_c;
  if (din) {
    if (ed2001)
      v_rdi_c = cohesion_2001 + friction;
    else
      v_rdi_c = (r->joint_dynamic ? 0.0 : cj * fctd * eta1 * b_j) + friction;
  } else if (tension_across) {
    v_rdi_c = friction;
  } else if (r->joint_dynamic) {
    v_rdi_c = (en_rec ? 0.5 * cj * fctd * eta1 * b_j : 0.0) + friction;
  } else {
    v_rdi_c = cj * fctd * eta1 * b_j + friction;
  }
  r->v_rdi_c = v_rdi_c;
  if (v_edi < 0.001) {
    r->joint_zone = 1;
    r->a_sj = r->v_rdi_max = r->v_rdi_c = r->theta_joint_used = 0.0;
    return;
  }
  if (v_edi < v_rdi_c + 0.001) {
    r->joint_zone = 1;
    r->a_sj = r->v_rdi_max = r->theta_joint_used = 0.0;
    return;
  }
  double cot_j = 1.0 / std::tan(theta_j * kDeg);
  if (!lattice) {
    double bound = 1.0;
    if (din && ed2001) {
      // The joint's strut limit in the 2001 edition. With mu = 0.7 and cohesion carrying half of
      // the force it is 0.84 / 0.5 = 1.68. The other codes keep 1.0, and lattice girders skip this
      // limit.
      bound = 1.2 * mu / (1.0 - cohesion_2001 / v_edi);
      if (bound < 0.995) flags |= SHEAR_JOINT_COT_LIMIT;
    }
    cot_j = std::min({cot_j, cot_max, bound});
  }
  r->theta_joint_used = std::atan(1.0 / cot_j) / kDeg;
  double v_max;
  if (din && ed2001) {
    v_max = (cot_a + cot_j) * b_j * nu * fcd * eta1 / (cot_j * cot_j + 1.0);
  } else if (din || en_ger) {
    v_max = 0.5 * na->nu_rough[i] * nu2 * fcd * eta1 * b_j;
    // The joint may not carry more than the web strut, here expressed per unit length.
    if (din && z > 0.0 && v_max > v_rd_max / z) {
      v_max = v_rd_max / z;
      flags |= SHEAR_JOINT_LIMIT_FROM_WEB;
    }
  } else {
    v_max = 0.5 * nu * fcd * eta1 * b_j;
  }
  r->v_rdi_max = v_max;
  if (v_edi > v_max + 0.001) {
    r->a_sj = -1.0;
    return;
  }
  double rest, ds;
  if (din && ed2001) {
    // Cohesion has already entered through the angle limit, so only friction is deducted; the
    // other branches deduct the whole concrete resistance.
    rest = friction;
    ds = (cot_j + cot_a) * sin_a;
  } else if (din || en_ger) {
    rest = v_rdi_c;
    ds = 1.2 * mu * sin_a + cos_a;
  } else {
    rest = v_rdi_c;
    ds = mu * sin_a + cos_a;
  }
  r->a_sj = 10.0 * (v_edi - rest) / (ds * fyd);
  r->joint_zone = v_max < 0.0                    ? -1
                  : v_edi < t1 * v_max + 0.001   ? 1
                  : v_edi <= t2 * v_max + 0.001  ? 2
                                                 : 3;
  if (r->a_sw[0] < 0.001) flags |= SHEAR_JOINT_ONLY;
}

// Connects the flanges to the web for the chord force change along flange_length. It needs the
// lever arm that Geometry stored. Entry 1 is the top flange and entry 2 the bottom one.
void Shear_Work::Flanges() {
  const int type = r->section_type;
  if ((type != 1 && type != 2) || r->flange_length <= 0.001 || std::fabs(r->flange_delta_m) <= 0.001)
    return;
  if (r->z <= 0.0) return;
  const double dx = 1000.0 * r->flange_length;
  // A moment change of 100 kNm with a lever arm of 45 cm gives 222 kN.
  const double dF = 1.0e6 * std::fabs(r->flange_delta_m) / (10.0 * r->z);
  for (int i = 1; i <= 2; ++i) r->v_rd_c[i] = r->rho_or_cot[i] = r->v_ed_parts[i] = 0.0;
  const bool in_zone = x > 0.0 && x < depth_ref;
  for (int i = 1; i <= (type == 2 ? 2 : 1); ++i) {
    const bool top = i == 1;
    const double a = std::max(0.0, ((top ? r->b_top : r->b_bottom) - r->b_web) / 2.0);
    const double thick = top ? r->h_top : r->h_bottom;
    const double a_f = 10.0 * thick * dx;
    const bool in_tension =
        tension || (in_zone && (top ? r->m < -0.001 : r->m > 0.001));
    const bool in_compression =
        compressed || (in_zone && (top ? r->m > 0.001 : r->m < -0.001));
    double v_f, cot_f;
    if (in_tension) {
      double& s = top ? r->flange_share_top : r->flange_share_bottom;
      // A negative share asks for the default, 0.3 per side where the flange projects and 0
      // otherwise. As s is a reference, the default lands in the record.
      if (s < -0.001) s = a > 0.0001 ? 0.3 : 0.0;
      if (s <= 0.001) continue;
      v_f = dF * s;
      cot_f = (top && angle_given) ? cot : na->cot_theta_fz;
    } else if (in_compression) {
      // The part of the compression force in one projecting side, by width: 60 cm beside a 300 mm
      // web gives 600 / 1500 = 0.4.
      v_f = dF * 10.0 * a / (2.0 * 10.0 * a + bw);
      cot_f = (top && angle_given) ? cot : na->cot_theta_fd;
    } else {
      continue;
    }
    double res;
    const double v_rd_ct = na->k_flange * a_f * fctd;
    // Concrete tension alone carries the connection, so no reinforcement is set.
    if (v_f <= v_rd_ct) {
      res = v_rd_ct / 1000.0;
    } else {
      const double v_max = nu * a_f * fcd * eta1 / (cot_f + 1.0 / cot_f);
      if (v_f <= v_max + 0.001) {
        r->a_sw[i] = 10.0 * v_f / (fyd * dx * cot_f);
      } else {
        r->a_sw[i] = -1.0;
        flags |= SHEAR_FLANGE_FAILED;
      }
      res = v_max / 1000.0;
      r->rho_or_cot[i] = cot_f;
    }
    r->v_rd_c[i] = res;
    r->v_ed_parts[i] = v_f / 1000.0;
    // EN results are reported per area of the flange cut instead of as forces.
    if (en && a_f > 0.0) {
      r->v_rd_c[i] /= 0.0001 * a_f;
      r->v_ed_parts[i] /= 0.0001 * a_f;
    }
  }
}

void Shear_Work::Zero_Torsion() {
  for (int i = 0; i < 3; ++i) r->a_sw_torsion[i] = r->a_sl_torsion[i] = 0.0;
}

// Returns 1 after changing cot and f, and the shear steps must then run again because strut,
// stirrups and chord force depend on them. It needs nu and f from Shear_Steps.
int Shear_Work::Torsion_Design() {
  if (flags & SHEAR_TORSION_FAILED) return 0;
  if (t_ed < 0.001) {
    Zero_Torsion();
    for (int i = 0; i < 3; ++i) r->interaction[i] = 0.0;
    r->t_rd_max = r->t_limit = r->v_limit = 0.0;
    return 0;
  }
  double t_prime, nu_tor = nu;
  if (din) {
    t_prime = 0.7 * nu * eta1 * t_base;
  } else if (onorm) {
    t_prime = nu * eta1 * t_base;
  } else {
    nu_tor = nu_form == 1 ? nu_t * alpha_cw * nu2 : (1.0 - fck / 250.0) * alpha_cw * nu_t_eff;
    t_prime = nu_tor * eta1 * t_base;
  }
  double t_rd_max = f * t_prime;
  r->t_rd_max = t_rd_max / 1.0e6;

  if (v_red > 0.001 && !(flags & SHEAR_DESIGN_FAILED)) {
    if ((din || en_ger) && !onorm) {
      // Small torsion needs no reinforcement of its own if both limits hold. With V = 90 kN and bw
      // = 300 mm the first is 6 kNm; T = 5 kNm then gives an equivalent shear of 90 + 75 = 165 kN,
      // which must stay within v_rd_c.
      const double t_lim = v_red * bw / 4.5;
      const double v_lim = v_red + 4.5 * t_ed / bw;
      r->t_limit = t_lim / 1.0e6;
      r->v_limit = v_lim / 1000.0;
      if (t_ed < t_lim + 0.001 && v_lim < v_rd_c + 0.001) {
        Zero_Torsion();
        flags |= SHEAR_NO_TORSION_REINF;
        return 0;
      }
    } else if (en_rec) {
      const double t_rd_c = 2.0 * a_k * t * nu_tor * eta1 * fctd;
      if (t_rd_c > 0.001 && v_rd_c > 0.001) {
        r->t_limit = t_rd_c / 1.0e6;
        r->v_limit = v_red / 1000.0;
        // The recommended EN values use a linear sum of shear and torsion against the cracking
        // resistances instead.
        if (v_red / v_rd_c + t_ed / t_rd_c < 1.001) {
          Zero_Torsion();
          flags |= SHEAR_NO_TORSION_REINF;
          return 0;
        }
      }
    }
  }
  if (uncracked) {
    flags |= SHEAR_PLAIN_TORSION | SHEAR_TORSION_FAILED;
    return 0;
  }
  if (t_ed <= t_rd_max + 0.01) {
    if (t_ed > t_rd_max) {
      t_rd_max = t_ed;
      r->t_rd_max = t_ed / 1.0e6;
    }
    r->t_rd_max = t_rd_max / 1.0e6;
    // Stirrups for one wall in cm²/m and longitudinal steel in cm² for the whole perimeter. T = 20
    // kNm, a_k = 100000, cot 1 and fyd = 435 give 2.3, and u_k = 1400 then gives 3.2.
    r->a_sw_torsion[0] = 10.0 * t_ed / (a_k * cot * 2.0 * fyd);
    r->a_sl_torsion[0] = r->a_sw_torsion[0] * cot * cot * 0.001 * u_k;
    if (flags & (SHEAR_DESIGN_FAILED | SHEAR_TORSION_FAILED)) return 0;
    if (v_rd_max > 0.001 && t_rd_max > 0.001) {
      const double u_t = t_ed / t_rd_max, u_v = v_check / v_rd_max;
      const bool ring = r->section_type == 3 && r_in > 0.0;
      // Utilisations of 0.6 and 0.7 pass squared with 0.85 but fail added with 1.3. Hollow circles
      // use the linear sum. An excess below one percent is set to 1.
      const bool quadratic = (din || en_ger) && !ring;
      double u = quadratic ? u_t * u_t + u_v * u_v : u_t + u_v;
      if (u > 1.0 && u < 1.01) u = 1.0;
      if (u >= 1.01) flags |= SHEAR_INTERACTION_FAILED;
      for (int i = 0; i < n_parts; ++i) r->interaction[i] = u;
    } else {
      for (int i = 0; i < n_parts; ++i) r->interaction[i] = -1.0;
    }
    return 0;
  }
  // The strut fails under torsion: steepen the angle once and re-run.
  if (cot <= 1.2 || f >= cap || t_prime <= 0.001) {
    flags |= SHEAR_TORSION_FAILED;
    return 0;
  }
  // The same sin(2 theta) relation as in Shear_Steps, now for the torsion moment.
  const double xs = 2.0 * t_ed / t_prime;
  double cot_n = 1.0, f_n = 0.5, t_n = 0.5 * t_prime;
  if (xs <= 1.0) {
    const double tn = std::tan(std::asin(xs) / 2.0);
    if (tn <= 0.001) {
      flags |= SHEAR_TORSION_FAILED;
      return 0;
    }
    cot_n = 1.0 / tn;
    f_n = 1.0 / (tn + cot_n);
    t_n = t_ed;
  }
  if (t_n < t_ed || cot_n > cot_max || f_n > cap) {
    flags |= SHEAR_TORSION_FAILED;
    return 0;
  }
  flags |= SHEAR_THETA_STEEPENED;
  cot = cot_n;
  f = f_n;
  r->theta = std::atan(1.0 / cot) / kDeg;
  r->t_rd_max = t_n / 1.0e6;
  return 1;
}

int32_t Shear_Work::Run() {
  din = Is_Din_Family(ms);
  en = Is_En(ms);
  onorm = ms->onorm != 0;
  en_rec = en && na->variant == 0;
  en_ger = en && na->variant != 0;
  ed2001 = Get_DIN_1045_1_Edition() != 0;

  if (!Strengths()) return kRefused;
  if (!Geometry()) return kRefused;
  Torsion_Section();
  // Glass-fibre bars replace C and drop the axial stress. This has to come after Strengths and
  // Geometry, which set both, and before Strut_Angle, which reads sigma_cp.
  if (fibre_long) {
    C = 0.138 / gc;
    sigma_cp = 0.0;
  }
  Strut_Angle();
  Shear_Steps(true);
  if (!ended) {
    bool rerun = Torsion_Design() == 1;
    if (rerun) {
      Shear_Steps(false);
      rerun = Torsion_Design() == 1;
      if (rerun) flags |= SHEAR_TORSION_FAILED;  // a second steepening is not tried
    }
  }
  if (flags & (SHEAR_DESIGN_FAILED | SHEAR_TORSION_FAILED | SHEAR_INTERACTION_FAILED))
    flags |= SHEAR_FAILED;
  return static_cast<int32_t>(flags);
}

}  // namespace

// The ec2 block must be present for DIN and ÖNORM as well, since Strengths reads its coefficients
// whatever the code.
int32_t Design_Shear(Shear_Design_Record* r) {
  Shear_Work w;
  w.r = r;
  w.ms = r->materials;
  w.c = &r->materials->concrete[0];
  w.na = r->materials->ec2;
  return w.Run();
}
