// Crack-width check of one direction of a standard section: the cracked
// section is solved for the load, every pass takes the steel stresses, the
// effective tension zones and the limit value of each layer and raises a
// layer whose given bar diameter exceeds its limit.  Without forces the
// section goes to the minimum reinforcement for restraint instead.

#include "rcdesign/crack_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "concrete/concrete.hpp"
#include "concrete/section_record.hpp"
#include "rcdesign/crack_limits.hpp"
#include "rcdesign/gross_section.hpp"
#include "rcdesign/min_crack.hpp"
#include "rcdesign/standard_section.hpp"

namespace {

constexpr double kZeroStrain = 1.2e-7;
constexpr double kHolds = 1.0000001;
constexpr double kNoValue = 3.4028235e38;
constexpr int kMaxPasses = 1000;
constexpr int kRingBars = 32;
constexpr int kMaxBars = 2 * kRingBars;
constexpr int kGfkGrade = 5;
constexpr double kPi = 3.14159265358979323846;

enum Shape { kRectangle = 0, kT = 1, kI = 2, kCircle = 3 };

// Rule sets of the crack checks.
int Code_Variant(const Material_Set& ms) {
  if (ms.newer_code == 0) return 0;
  if (ms.en1992_1_1 != 0 || ms.en1992_2 != 0) return 4;
  if (ms.onorm != 0) return 3;
  return 1;
}

// Gross values and heights of the shape as the check treats it.
struct Shape_Values {
  int shape;
  double h_t;  // height of the stresses and tension zones
  double h_k;  // height of the height-dependent factors and the hand-over
  double w;    // width of the hand-over
  double s;    // circle: side of the equal-area square
  double A, I, z;
};

bool Shape_Of(const Crack_Check_Record& r, Shape_Values* v) {
  switch (r.design_type) {
    case 0: case 5: case 6: case 7: v->shape = kRectangle; break;
    case 1: v->shape = kT; break;
    case 2: v->shape = kI; break;
    case 3: v->shape = kCircle; break;
    default: return false;
  }
  v->h_t = v->h_k = r.height;
  v->w = v->shape == kT ? std::min(r.width, r.top_width) : r.width;
  v->s = 0.0;
  if (v->shape == kCircle) {
    v->h_t = 2.0 * r.height;
    v->s = std::sqrt(kPi * r.height * r.height);
    v->h_k = v->w = v->s;
  }
  return true;
}

void Gross_Values(const Crack_Check_Record& r, Shape_Values* v) {
  double iz = 0.0, zero = 0.0;
  v->A = v->I = v->z = 0.0;
  Calc_Gross_Section_Properties(v->shape, r.height, r.width, r.top_thickness, r.top_width,
                                r.bottom_thickness, r.bottom_width, &v->A, &v->I, &v->z, &iz,
                                &zero);
}

// Growth factor of a layer that fails with the ratio q.
double Raise_Factor(double q, double area, double step, int pass, double gross_area) {
  const double f0 = step / area < 0.001 ? 1.001 : 1.0 + step / area;
  const double root = std::sqrt(q);
  if (f0 > root) return f0;
  if (pass == 0 && q > 1.21) return 1.1;
  if (q > 2.25 && area > 0.001 * gross_area) return 1.5;
  return root;
}

// Circle rule of the tension zone and the factor k.
struct Circle_Zone {
  double act;
  double k;
};
Circle_Zone Circle_Rule(const Crack_Check_Record& r, double A, bool bending, double t, double s,
                        double N, double M) {
  const double radius = r.height;
  const double rp = (radius - r.bottom_axis_distance) / radius;
  const double u = 2.5 * (1.0 - rp);
  double cap = 1.0;
  if (r.method == 2) {
    if (bending) {
      const double tau = s * t / radius;
      cap = (2.0 - tau) * (tau + 4.0) / 9.0;
    } else {
      cap = 8.0 / 9.0;
    }
  }
  Circle_Zone out{std::min(u * (2.0 - u), cap) * A, 1.0};
  if (std::fabs(M) < 0.001) {
    out.k = 1.0;
  } else if (N <= 0.001) {
    out.k = 0.5;
  } else {
    const double lambda = 2.5 * (rp - 1.0) / (rp * rp * (0.01 * N * radius / M) + 2.0);
    out.k = lambda < -0.999 ? 0.5 : (lambda <= 0.0 ? lambda + 1.0 : 1.0);
  }
  return out;
}

// Effective tension areas of the non-circular shapes for the zone height t.
void Zone_Areas(const Crack_Check_Record& r, int shape, double h_t, double t, double* act_b,
                double* act_t) {
  const double cb = 2.5 * r.bottom_axis_distance, ct = 2.5 * r.top_axis_distance;
  if (shape == kT) {
    *act_b = std::min({h_t - r.top_thickness, cb, t}) * r.width;
    *act_t = std::min({r.top_thickness, ct, t}) * r.top_width;
  } else if (shape == kI) {
    *act_b = std::min({cb, r.bottom_thickness, t}) * r.bottom_width;
    *act_t = std::min({ct, r.top_thickness, t}) * r.top_width;
  } else {
    *act_b = std::min(cb, t) * r.width;
    *act_t = std::min(ct, t) * r.width;
  }
}

void Zero_Pass_Outputs(Crack_Check_Record& r) {
  r.bottom_sigma_s = r.top_sigma_s = 0.0;
  r.bottom_sigma_sr = r.top_sigma_sr = 0.0;
  r.bottom_bar_diameter = r.top_bar_diameter = 0.0;
  r.fct_eff = 0.0;
  r.bottom_act = r.top_act = 0.0;
  r.bottom_strain = r.top_strain = 0.0;
}

int Finish(Crack_Check_Record& r) {
  int result = 0;
  if (r.bottom_as < -0.1) {
    r.bottom_bar_diameter = r.top_bar_diameter = 0.0;
    r.bottom_spacing_limit = r.top_spacing_limit = 0.0;
    r.bottom_sigma_s = r.top_sigma_s = 0.0;
    r.bottom_sigma_sr = r.top_sigma_sr = 0.0;
    r.bottom_crack_width_calc = r.top_crack_width_calc = 0.0;
    result = 1;
  }
  // A layer whose minimum was refused keeps no figures of it; the direction
  // keeps its k while a layer still has its minimum.
  for (int k = 0; k < 2; ++k)
    if (r.min_as[k] < -0.1) r.min_act[k] = r.min_aceff[k] = r.min_coef[k] = 0.0;
  if (r.min_as[0] < -0.1 && r.min_as[1] < -0.1) r.min_k = 0.0;
  return result;
}

// Minimum reinforcement for restraint of the direction.
void Hand_Over(Crack_Check_Record& r, const Shape_Values& v, double* diameters, double* covers) {
  const bool circle = v.shape == kCircle;
  Min_Crack_Reinf_Record m;
  Init_Min_Crack_Reinf_Record(&m);
  m.design_type = (circle || r.design_type >= 5) ? 0 : r.design_type;
  m.n_layers = 2;
  m.method = r.min_method;
  m.environment_row = r.environment_row;
  m.k_mode = r.k_mode;
  m.restraint_kind = static_cast<uint32_t>(r.restraint_kind);
  m.bond_class = r.bond_class;
  m.plate_member = r.plate_member;
  m.min_fct_flag = r.min_fct_flag;
  m.slow_hardening = r.slow_hardening;
  m.k_given = 0.0;
  m.restraint_force = r.restraint_force;
  m.bar_diameters = diameters;
  m.covers = covers;
  m.bottom_crack_width = r.bottom_crack_width;
  m.top_crack_width = r.top_crack_width;
  m.age_factor = r.age_factor;
  m.top_axis_distance = m.top_axis_distance_2 =
      circle ? r.bottom_axis_distance : r.top_axis_distance;
  m.bottom_axis_distance = m.bottom_axis_distance_2 = r.bottom_axis_distance;
  m.width = v.w;
  m.height = v.h_k;
  if (circle) {
    // the circle enters as the square of the same area
    m.area = v.s * v.s;
    m.second_moment = v.s * v.s * v.s * v.s / 12.0;
    m.centroid_depth = v.s / 2.0;
    m.section_depth = v.s;
  } else {
    m.area = v.A;
    m.second_moment = v.I;
    m.centroid_depth = v.z;
    m.section_depth = r.height;
  }
  m.mid_depth = v.h_k / 2.0;
  m.materials = r.materials;
  for (int k = 0; k < 2; ++k)
    r.min_as[k] = r.min_act[k] = r.min_aceff[k] = r.min_coef[k] = r.min_mcr[k] =
        r.min_sigma_s[k] = 0.0;
  m.act_out = r.min_act;
  m.as_out = r.min_as;
  m.coef_out = r.min_coef;
  m.aceff_out = r.min_aceff;
  m.mcr_out = r.min_mcr;
  m.sigma_s_out = r.min_sigma_s;
  m.refusal_out = &r.min_refusal;
  Calc_Min_Crack_Reinforcement(&m);
  r.min_fct = m.fct_out;
  r.min_k = m.k_out;
  if (circle) {
    r.min_as[0] = (r.min_as[0] < -0.001 || r.min_as[1] < -0.001) ? -1.0
                                                                 : r.min_as[0] + r.min_as[1];
    r.min_as[1] = 0.0;
  } else if (r.symmetric != 0) {
    // Both layers take one area: a layer refused refuses both.
    r.min_as[0] = r.min_as[1] = r.min_as[0] < -0.1   ? r.min_as[0]
                                : r.min_as[1] < -0.1 ? r.min_as[1]
                                                     : std::max(r.min_as[0], r.min_as[1]);
  }
}

// Working values of one load check.
struct Check_Work {
  Crack_Check_Record* r;
  const Material_Set* ms;
  Shape_Values v;
  int variant;
  int annex_variant;
  double k3, k4;
  bool circle;
  bool shift;        // the concrete law has a strain shift
  double step;       // area step, cm²
  double phi[2];     // given bar diameters (method 0: allowable strains)
  double cover[2];   // cm
  double es[2], fyd[2], b[2], d[2];
  double f_nominal;
  int row;           // DIN 1045 (7.88) table row
  Concrete_Section_Record* sec;
  int n_inner;
  int n_bars;
  double area[kMaxBars];
  double depth[kMaxBars];
};

double& Layer_As(Crack_Check_Record& r, int k) { return k == 0 ? r.bottom_as : r.top_as; }
double& Layer_Sigma(Crack_Check_Record& r, int k) {
  return k == 0 ? r.bottom_sigma_s : r.top_sigma_s;
}
double& Layer_Limit(Crack_Check_Record& r, int k) {
  return k == 0 ? r.bottom_bar_diameter : r.top_bar_diameter;
}
double& Layer_Act(Crack_Check_Record& r, int k) { return k == 0 ? r.bottom_act : r.top_act; }
double Layer_Wk(const Crack_Check_Record& r, int k) {
  return k == 0 ? r.bottom_crack_width : r.top_crack_width;
}

void Set_Bar_Areas(Check_Work& w) {
  Crack_Check_Record& r = *w.r;
  if (!w.circle) {
    w.area[0] = r.bottom_as * 0.0001;
    w.area[1] = r.top_as * 0.0001;
    return;
  }
  for (int i = 0; i < w.n_inner; ++i) w.area[i] = r.top_as * 0.0001 / w.n_inner;
  for (int i = 0; i < kRingBars; ++i) w.area[w.n_inner + i] = r.bottom_as * 0.0001 / kRingBars;
}

// Adds steel on the tension side after the solver found no state (or an
// empty section cracks).  False when there is no way to add steel.
bool Add_Steel(Check_Work& w, double et, double eb) {
  Crack_Check_Record& r = *w.r;
  if (et > kZeroStrain) {
    // a circle has only its outer ring to raise
    if (w.circle || eb > kZeroStrain) r.bottom_as += w.step;
    if (!w.circle) r.top_as += w.step;
    return true;
  }
  if (eb > kZeroStrain) {
    r.bottom_as += w.step;
    return true;
  }
  if (et != 0.0 || eb != 0.0 || !w.shift) return false;
  r.bottom_as += w.step;
  if (!w.circle) r.top_as += w.step;
  return true;
}

// Outcome of the limit step of one pass.
enum Pass_Action { kPassChecked, kPassRaised, kPassEnd };

Pass_Action Apply_Outcome(Check_Work& w, int k, const Crack_Limit_Outcome& o) {
  Crack_Check_Record& r = *w.r;
  if (o.action == crack_limit_raise_area) {
    Layer_As(r, k) *= std::max(o.raise_factor, 1.001);
    return kPassRaised;
  }
  if (o.action == crack_limit_end_table) {
    r.bottom_as = -6.0;
    r.failed_layer = k;
    return kPassEnd;
  }
  Layer_Limit(r, k) = o.limit;
  return kPassChecked;
}

// Tension zones and layer factors of one pass.
struct Pass_Zones {
  bool bending;    // a face in compression: the bending rules
  double act[2];   // effective tension area per layer, cm²
  double k[2];     // layer factor of the method
  double m;        // circle: exponent of the zone rule; 1 otherwise
};

// The tension zones and factors of a section in bending: the zone height t
// of the method (below 0: no zone of the Act formulas), the circle's own
// rule, and no factor for a layer whose face is not in tension.
void Bending_Zones(Check_Work& w, double et, double eb, bool onorm_rule, Pass_Zones& z) {
  const Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  const double N = r.normal_force, M = r.moment;
  double t = -1.0;
  if (r.method == 0 || r.method == 3) {
    // no tension zone
  } else if (onorm_rule) {
    if (v.shape == kT || v.shape == kI) {
      z.act[0] = (v.h_t - v.z) * r.width;
      z.act[1] = v.z * r.width;
    } else if (w.circle) {
      z.act[0] = v.A / 2.0;
    } else {
      z.act[0] = z.act[1] = v.h_t * r.width / 2.0;
    }
  } else if (r.method == 2 || (r.method == 4 && r.plate_member != 0)) {
    const double s =
        (r.method == 4 && (w.variant == 1 || (w.variant == 4 && w.annex_variant != 0))) ? 2.0
                                                                                        : 3.0;
    const double den = -1000.0 * (M / v.I) * v.h_t;
    if (std::fabs(den) < kZeroStrain) {
      t = 0.75 * v.h_t / s;
    } else {
      const double x = ((10.0 * N / v.A - 1000.0 * (M / v.I) * v.z) / den) * v.h_t;
      t = x > v.h_t ? 0.0 : (v.h_t - std::max(x, 0.0)) / s;
    }
    if (w.circle) {
      const Circle_Zone c = Circle_Rule(r, v.A, true, t, s, N, M);
      z.act[0] = c.act;
      z.k[0] = c.k;
    }
  } else {
    t = v.h_t;
    if (w.circle) {
      const Circle_Zone c = Circle_Rule(r, v.A, true, t, 3.0, N, M);
      z.act[0] = c.act;
      z.k[0] = c.k;
    }
  }
  if (t >= 0.0 && !w.circle) {
    Zone_Areas(r, v.shape, v.h_t, t, &z.act[0], &z.act[1]);
    z.k[0] = z.k[1] = 0.5;
  }
  if (!(eb > 0.0)) z.k[0] = 0.0;
  if (!(et > 0.0)) z.k[1] = 0.0;
}

// The tension zones and factors of a section in tension (both faces
// pulled; with a face at zero strain only the ÖNORM rule has a zone).
void Tension_Zones(Check_Work& w, double et, double eb, bool onorm_rule, Pass_Zones& z) {
  const Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  if (et <= 0.0 || eb <= 0.0) {
    if (onorm_rule) z.act[0] = z.act[1] = v.A;
  } else if (onorm_rule) {
    z.act[0] = z.act[1] = v.A;
  } else if (r.method == 1 || r.method == 2 || r.method == 4) {
    if (w.circle) {
      const Circle_Zone c = Circle_Rule(r, v.A, false, 0.0, 3.0, r.normal_force, r.moment);
      z.act[0] = c.act;
      z.k[0] = c.k;
    } else {
      Zone_Areas(r, v.shape, v.h_t, v.h_t / 2.0, &z.act[0], &z.act[1]);
      z.k[0] = z.k[1] = 1.0;
    }
  }
}

// Method 3 takes its layer factor from the forces.
void Noakowski_Factors(const Check_Work& w, double et, double eb, Pass_Zones& z) {
  const Crack_Check_Record& r = *w.r;
  const double N = r.normal_force, M = r.moment;
  const double height = z.bending ? w.v.h_t : w.v.h_k;
  double kf = 0.0;
  if (std::fabs(M) >= 0.001) {
    const double den = 0.01 * N * height;
    kf = std::fabs(den) < kZeroStrain ? kNoValue : M / den;
  }
  if (z.bending) {
    z.k[0] = eb > 0.0 ? kf : 0.0;
    z.k[1] = et > 0.0 ? kf : 0.0;
  } else {
    z.k[0] = z.k[1] = kf;
  }
}

Pass_Zones Zones_Of_Pass(Check_Work& w, double et, double eb, double e1, double e2) {
  const Crack_Check_Record& r = *w.r;
  Pass_Zones z{};
  z.bending = (et < 0.0 && e1 >= 0.0) || (eb < 0.0 && e2 >= 0.0);
  z.m = w.circle ? (z.bending ? 2.0 : 2.2) : 1.0;
  const bool onorm_rule = r.method == 1 && w.variant == 3;
  if (z.bending)
    Bending_Zones(w, et, eb, onorm_rule, z);
  else
    Tension_Zones(w, et, eb, onorm_rule, z);
  if (r.method == 3) Noakowski_Factors(w, et, eb, z);
  return z;
}

// The limit of layer j under the recommended values of EN 1992-1-1 (or
// the annex's rule): kPassEnd where Table 7.2N refuses the layer.
Pass_Action Code_Rule_EN(Check_Work& w, const Pass_Zones& z, int j, double kt) {
  Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  const double sigma = Layer_Sigma(r, j);
  const double as = Layer_As(r, j), wk = Layer_Wk(r, j);
  // The recommended rules scale the limit diameter by eq. (7.6N) in
  // bending and (7.7N) in tension, with the tension zone just before
  // cracking (the axial force of the load, the layer's face at fct,eff).
  Crack_Zone_Scale s{crack_equation_none, 0.0, 1.0};
  if (w.annex_variant == 0 && !w.circle && v.A > 0.0)
    s = Crack_Zone_Scale_EN(z.bending, 10.0 * r.normal_force / v.A, r.fct_eff, v.h_t,
                            j == 0 ? v.h_t - v.z : v.z, w.d[j]);
  // The recommended rules read Table 7.2N: a crack width below its rows is
  // refused, and so is a layer whose limit the table cannot reach at any
  // stress (its largest diameter at the stress found already, so more
  // steel does not help): the area the iteration would end with is no
  // design.
  if (w.annex_variant == 0 && wk < Crack_Table_Smallest_Width_EN() - 1e-4) {
    r.bottom_as = -6.0;
    r.failed_layer = j;
    return kPassEnd;
  }
  const Crack_Limit_Outcome o = Crack_Limit_EN_1992(w.annex_variant, sigma, w.es[j], wk,
                                                    r.fct_eff, kt, as, z.act[j], s.factor);
  if (w.annex_variant == 0 && r.design_mode != 0 && o.action == crack_limit_set &&
      w.phi[j] > o.limit * kHolds && Crack_Table_Exhausted_EN(sigma, wk)) {
    r.load_refusal = Crack_Table_Refusal{s.equation, w.phi[j], o.limit, sigma, wk, w.d[j]};
    r.bottom_as = -6.0;
    r.failed_layer = j;
    return kPassEnd;
  }
  return Apply_Outcome(w, j, o);
}

// Method 1: the limit bar diameter of the code's rules.
Pass_Action Limits_By_Code_Rules(Check_Work& w, const Pass_Zones& z, int n_layers, double kt) {
  Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  const double tsf = r.tensile_strength_factor;
  if (w.variant == 1 || w.variant == 4) r.fct_eff = tsf * w.ms->concrete[0].fctm;
  for (int j = 0; j < n_layers; ++j) {
    const double sigma = Layer_Sigma(r, j);
    if (sigma < 0.001 || z.act[j] < 0.001) {
      Layer_Limit(r, j) = 0.0;
      continue;
    }
    Layer_Act(r, j) = z.act[j];
    const double as = Layer_As(r, j), wk = Layer_Wk(r, j);
    if (w.variant == 1) {
      Layer_Limit(r, j) = Crack_Limit_DIN_1045_1(sigma, w.es[j], wk, r.fct_eff, kt, as, z.act[j]);
      continue;
    }
    Pass_Action a;
    if (w.variant == 4) {
      a = Code_Rule_EN(w, z, j, kt);
    } else if (w.variant == 3) {
      a = Apply_Outcome(w, j, Crack_Limit_ONORM(sigma, wk, as, z.act[j], tsf, v.A, w.d[j], w.b[j]));
    } else {
      const Crack_Limit_Outcome o =
          Crack_Limit_DIN_1045_88(w.row, sigma, w.fyd[j], tsf, w.d[j], v.h_k,
                                  w.circle ? r.height : 0.0, w.phi[j]);
      Layer_Sigma(r, j) = o.sigma_used;
      if (o.action == crack_limit_set)
        (j == 0 ? r.bottom_spacing_limit : r.top_spacing_limit) = o.spacing_limit;
      a = Apply_Outcome(w, j, o);
    }
    if (a != kPassChecked) return a;
  }
  return kPassChecked;
}

// Method 2: the crack width by Schießl.
void Limits_Schiessl(Check_Work& w, const Pass_Zones& z, int n_layers) {
  Crack_Check_Record& r = *w.r;
  r.fct_eff = Crack_Fct_Eff_Schiessl(w.f_nominal, r.tensile_strength_factor);
  const double beta1 = Crack_Factor_Beta1(r.bond_class);
  const double beta2 = Crack_Factor_Beta2(r.load_duration);
  const double k1 = Crack_Factor_K1(r.bond_class);
  for (int j = 0; j < n_layers; ++j) {
    const Crack_Layer_Result l =
        Crack_Limit_Schiessl(Layer_Sigma(r, j), z.k[j], z.act[j], Layer_As(r, j), w.v.A, z.m,
                             r.fct_eff, Layer_Wk(r, j), w.phi[j], w.es[j], beta1, beta2, k1);
    if (l.valid == 0) continue;
    Layer_Limit(r, j) = l.limit;
    (j == 0 ? r.bottom_sigma_sr : r.top_sigma_sr) = l.sigma_sr;
    (j == 0 ? r.bottom_crack_width_calc : r.top_crack_width_calc) = l.width;
    Layer_Act(r, j) = z.act[j];
  }
}

// Method 3: the crack width by Noakowski; fct,eff the smallest of the
// layers checked.
void Limits_Noakowski(Check_Work& w, const Pass_Zones& z, int n_layers) {
  Crack_Check_Record& r = *w.r;
  const double tsf = r.tensile_strength_factor;
  const double e1f = Crack_Factor_E1(r.bond_class), e2f = Crack_Factor_E2(r.bond_class);
  bool fct_set = false;
  for (int j = 0; j < n_layers; ++j) {
    const double sigma = Layer_Sigma(r, j);
    if (sigma < 0.001 || std::fabs(6.0 * z.k[j] + 1.0) <= 0.001) continue;
    const double fct = Crack_Fct_Noakowski(z.k[j], w.v.h_k, w.f_nominal, tsf);
    if (!fct_set || fct < r.fct_eff) r.fct_eff = fct;
    fct_set = true;
    const Crack_Layer_Result l =
        Crack_Limit_Noakowski(sigma, z.k[j], w.v.h_k, w.f_nominal, tsf, z.m, Layer_As(r, j),
                              w.v.A, Layer_Wk(r, j), w.phi[j], w.es[j], e1f, e2f);
    if (l.valid == 0) continue;
    Layer_Limit(r, j) = l.limit;
    (j == 0 ? r.bottom_sigma_sr : r.top_sigma_sr) = l.sigma_sr;
    (j == 0 ? r.bottom_crack_width_calc : r.top_crack_width_calc) = l.width;
  }
}

// Method 4: the code's rules with the crack width calculated.
void Limits_By_Calculation(Check_Work& w, const Pass_Zones& z, int n_layers, double et,
                           double eb, double kt) {
  Crack_Check_Record& r = *w.r;
  r.fct_eff = r.tensile_strength_factor * w.ms->concrete[0].fctm;
  Crack_Width_Calc_Input in{};
  in.variant = w.variant;
  in.annex_variant = w.annex_variant;
  in.gfk_bars = w.ms->rebar[0].grade_index == kGfkGrade ? 1 : 0;
  in.ecm = w.ms->concrete[0].ecm;
  in.fct_eff = r.fct_eff;
  in.kt = kt;
  in.k1 = Crack_Factor_K1(r.bond_class);
  in.k2 = Crack_Factor_K2(et, eb);
  in.k3 = w.k3;
  in.k4 = w.k4;
  in.area = w.v.A;
  for (int j = 0; j < n_layers; ++j) {
    in.sigma = Layer_Sigma(r, j);
    in.es = w.es[j];
    in.wk = Layer_Wk(r, j);
    in.phi = w.phi[j];
    in.cover = w.cover[j];
    in.as = Layer_As(r, j);
    in.act = z.act[j];
    const Crack_Width_Calc_Result c = Crack_Width_By_Calculation(in);
    if (c.valid == 0) continue;
    Layer_Limit(r, j) = c.limit;
    (j == 0 ? r.bottom_strain_diff : r.top_strain_diff) = c.strain_diff;
    (j == 0 ? r.bottom_sigma_sr : r.top_sigma_sr) = c.sigma_sr;
    (j == 0 ? r.bottom_crack_width_calc : r.top_crack_width_calc) = c.width;
    (j == 0 ? r.bottom_crack_spacing : r.top_crack_spacing) = c.spacing;
    Layer_Act(r, j) = z.act[j];
  }
}

// Tension zones, factors and the limit value of every layer of one pass.
Pass_Action Limit_Values(Check_Work& w, double et, double eb, double e1, double e2) {
  Crack_Check_Record& r = *w.r;
  const int n_layers = w.circle ? 1 : 2;
  const Pass_Zones z = Zones_Of_Pass(w, et, eb, e1, e2);
  const double kt = Crack_Factor_Kt(r.load_duration, r.user_kt);
  switch (r.method) {
    case 0:
      for (int j = 0; j < n_layers; ++j)
        Layer_Limit(r, j) = Crack_Limit_Strain(Layer_Sigma(r, j), w.es[j]);
      return kPassChecked;
    case 1:
      return Limits_By_Code_Rules(w, z, n_layers, kt);
    case 2:
      Limits_Schiessl(w, z, n_layers);
      return kPassChecked;
    case 3:
      Limits_Noakowski(w, z, n_layers);
      return kPassChecked;
    default:
      Limits_By_Calculation(w, z, n_layers, et, eb, kt);
      return kPassChecked;
  }
}

// Cracked section and bar table; false when the section cannot be built.
bool Build_Cracked_Section(Check_Work& w) {
  Crack_Check_Record& r = *w.r;
  Material_Set* ms = r.materials;
  const int32_t deduct = ms->deduct_concrete_at_bars;
  ms->deduct_concrete_at_bars = 0;
  const uint32_t built = Build_Standard_Section(
      w.sec, w.v.shape, r.height, r.width, r.top_thickness, r.top_width, r.bottom_thickness,
      r.bottom_width, r.top_axis_distance, r.bottom_axis_distance, -1.0, ms);
  ms->deduct_concrete_at_bars = deduct;
  if (built == 0) return false;
  if (!w.circle) {
    w.sec->reference_axis = w.v.z / 100.0;
    w.n_inner = 0;
    w.n_bars = 2;
    w.depth[0] = w.sec->bottom_layer_depth;
    w.depth[1] = w.sec->top_layer_depth;
    return true;
  }
  const double r1 = w.sec->outer_ring_radius, r2 = w.sec->inner_ring_radius;
  const double c = w.sec->reference_axis;
  w.n_inner = 0;
  if (r.top_thickness > 0.0 && r.top_as > 0.00001 && r.bottom_as > r.top_as - 0.001) {
    w.n_inner = std::min(static_cast<int>(std::lround(r.top_as * kRingBars / r.bottom_as)),
                         kRingBars);
  }
  for (int i = 0; i < w.n_inner; ++i) w.depth[i] = c + r2 * std::sin(2.0 * kPi * i / w.n_inner);
  for (int i = 0; i < kRingBars; ++i)
    w.depth[w.n_inner + i] = c + r1 * std::sin(i * kPi / 16.0);
  w.n_bars = w.n_inner + kRingBars;
  w.sec->top_layer_depth = c - r1;
  w.sec->bottom_layer_depth = c + r1;
  return true;
}

// The uncracked section's stresses at its top and bottom face under N and M.
struct Face_Stresses {
  double top, bottom;
};

Face_Stresses Uncracked_Stresses(const Shape_Values& v, double N, double M) {
  return {10.0 * N / v.A - 1000.0 * (M / v.I) * v.z,
          10.0 * N / v.A + 1000.0 * (M / v.I) * (v.h_t - v.z)};
}

// The recommended rules of EN 1992-1-1 check cracks only where the section
// cracks: a load under which the uncracked section's tensile stress stays
// within fct,eff needs no crack limitation, whatever small stress the
// cracked section would give its bars.
bool Stays_Uncracked(Check_Work& w) {
  Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  if (w.variant != 4 || w.annex_variant != 0 || (r.method != 1 && r.method != 4)) return false;
  if (!(v.A > 0.0) || !(v.I > 0.0)) return false;
  const Face_Stresses s = Uncracked_Stresses(v, r.normal_force, r.moment);
  const double fct = r.tensile_strength_factor * w.ms->concrete[0].fctm;
  if (std::max(s.top, s.bottom) > fct) return false;
  r.fct_eff = fct;
  return true;
}

void Iterate(Check_Work& w) {
  Crack_Check_Record& r = *w.r;
  const Shape_Values& v = w.v;
  const double N = r.normal_force, M = r.moment;
  for (int pass = 0;; ++pass) {
    if (pass >= kMaxPasses) {
      r.bottom_as = -2.0;
      return;
    }
    Zero_Pass_Outputs(r);
    if (v.A <= r.bottom_as + r.top_as) {
      r.bottom_as = -2.0;
      return;
    }
    if (pass == 0 && Stays_Uncracked(w)) return;
    const bool empty = r.bottom_as + r.top_as < 0.001;
    if (!w.shift && empty) {
      // the uncracked stresses decide where the first step goes
      const Face_Stresses u = Uncracked_Stresses(v, N, M);
      const double s_top = u.top, s_bot = u.bottom;
      if (s_top > 0.0 || s_bot > 0.0) {
        if (w.circle) {
          r.bottom_as = w.step;
        } else {
          if (s_top > 0.0) r.top_as = w.step;
          if (s_bot > 0.0 || s_top <= 0.0) r.bottom_as = w.step;
        }
      }
    }
    Set_Bar_Areas(w);
    double et = 0.0, eb = 0.0;
    if (Solve_Strain_State(w.sec, w.area, w.depth, w.n_bars, N, M, 0, &et, &eb) > 0) {
      if (r.design_mode == 0 || !Add_Steel(w, et, eb)) {
        r.bottom_as = -1.0;
        return;
      }
      continue;
    }
    if (r.bottom_as + r.top_as < 0.001 && w.shift && (et > kZeroStrain || eb > kZeroStrain)) {
      Add_Steel(w, et, eb);
      continue;
    }

    // Steel stresses.
    const double kappa = (eb - et) / w.sec->total_depth;
    const double e1 = et + kappa * w.sec->bottom_layer_depth;
    const double e2 = et + kappa * w.sec->top_layer_depth;
    if (!w.circle) {
      if (r.bottom_as > 0.001)
        r.bottom_sigma_s = 0.001 * Calc_Steel_Stress(&w.sec->steel_lower, nullptr, e1);
      if (r.top_as > 0.001)
        r.top_sigma_s = 0.001 * Calc_Steel_Stress(&w.sec->steel_upper, nullptr, e2);
    } else {
      double e_max = -1e300, sum = 0.0, weight = 0.0;
      for (int i = 0; i < kRingBars; ++i) {
        const double d = w.depth[w.n_inner + i];
        const double e = et + kappa * d;
        e_max = std::max(e_max, e);
        if (e > 0.0) {
          sum += e * d;
          weight += d;
        }
      }
      if (e_max > kZeroStrain && weight > 0.0)
        r.bottom_sigma_s = 0.001 * Calc_Steel_Stress(&w.sec->steel_bars, nullptr, sum / weight);
    }
    if (w.phi[0] < 0.001) r.bottom_sigma_s = 0.0;
    if (w.phi[1] < 0.001) r.top_sigma_s = 0.0;
    r.bottom_strain = std::fabs(eb) < kZeroStrain ? 0.0 : 1000.0 * eb;
    r.top_strain = std::fabs(et) < kZeroStrain ? 0.0 : 1000.0 * et;
    if (r.bottom_sigma_s < 0.001 && r.top_sigma_s < 0.001) return;

    const Pass_Action a = Limit_Values(w, et, eb, e1, e2);
    if (a == kPassEnd) return;
    if (a == kPassRaised) continue;
    if (r.design_mode == 0) return;

    // Convergence.
    bool holds = true;
    for (int k = 0; k < (w.circle ? 1 : 2); ++k) {
      const double limit = Layer_Limit(r, k);
      if (limit <= 0.001) continue;
      if (r.method != 0 && limit < 1.0) {
        r.bottom_as = -1.0;
        return;
      }
      const double q = r.method == 0 ? limit / w.phi[k] : w.phi[k] / limit;
      if (q <= kHolds) continue;
      holds = false;
      double& as = Layer_As(r, k);
      as = as < 0.001 ? w.step : as * Raise_Factor(q, as, w.step, pass, v.A);
    }
    if (r.symmetric != 0 && r.bottom_as > -0.1 && !w.circle)
      r.bottom_as = r.top_as = std::max(r.bottom_as, r.top_as);
    if (holds || r.design_mode == 2) return;
  }
}

}  // namespace

void Init_Crack_Check_Record(Crack_Check_Record* record) {
  if (record == nullptr) return;
  *record = Crack_Check_Record{};
  record->design_mode = 1;
}

int Check_Crack_Width(int, Crack_Check_Record* record) {
  if (record == nullptr) return 1;
  Crack_Check_Record& r = *record;
  r.failed_layer = 0;
  Material_Set* ms = r.materials;
  if (ms == nullptr || ms->n_concrete < 1 || ms->concrete == nullptr || ms->n_rebar < 1 ||
      ms->rebar == nullptr) {
    r.bottom_as = -1.0;
    return Finish(r);
  }
  const int variant = Code_Variant(*ms);
  if ((variant == 0 || variant == 3) && r.method > 3) r.method = 1;

  double phi[2] = {r.bottom_bar_diameter, r.top_bar_diameter};
  double cover[2] = {r.bottom_cover, r.top_cover};
  r.bottom_bar_diameter = r.top_bar_diameter = 0.0;
  r.min_as[0] = r.min_as[1] = 0.0;
  r.bottom_sigma_s = r.top_sigma_s = 0.0;
  r.bottom_sigma_sr = r.top_sigma_sr = 0.0;
  r.bottom_act = r.top_act = 0.0;
  r.bottom_strain = r.top_strain = 0.0;
  r.min_refusal = r.load_refusal = Crack_Table_Refusal{};

  Shape_Values v{};
  if (!Shape_Of(r, &v)) {
    r.bottom_as = -1.0;
    return Finish(r);
  }
  Gross_Values(r, &v);

  if (std::fabs(r.normal_force) < 0.001 && std::fabs(r.moment) < 0.001) {
    if (r.restraint_kind == 0 || r.restraint_kind == 1) Hand_Over(r, v, phi, cover);
    return Finish(r);
  }
  if (ms->rebar[0].grade_index == kGfkGrade && r.method == 1) {
    r.bottom_as = -1.0;
    return Finish(r);
  }

  Check_Work w{};
  w.r = &r;
  w.ms = ms;
  w.variant = variant;
  w.annex_variant = ms->ec2 != nullptr ? ms->ec2->variant : 0;
  w.k3 = ms->ec2 != nullptr ? ms->ec2->k3_crack : 3.4;
  w.k4 = ms->ec2 != nullptr ? ms->ec2->k4_crack : 0.425;
  w.circle = v.shape == kCircle;
  w.step = w.circle ? 1.0 : 0.1;
  for (int k = 0; k < 2; ++k) {
    w.phi[k] = phi[k];
    w.cover[k] = cover[k];
    // surface strips carry their own steel per layer; the shapes take entry 0
    const int entry = (r.design_type >= 5 && k == 1 && ms->n_rebar > 1) ? 1 : 0;
    w.es[k] = ms->rebar[entry].es;
    w.fyd[k] = ms->rebar[entry].fyd;
  }
  w.d[0] = r.bottom_axis_distance;
  w.d[1] = r.top_axis_distance;
  w.f_nominal =
      (r.method == 2 || r.method == 3) ? Nominal_Strength(variant, &ms->concrete[0]) : 0.0;
  w.row = (variant == 0 && r.method == 1) ? Crack_Table_Row_DIN_1045_88(r.environment_row) : -1;

  // The section lives here.  Only strain-state solves read it: every byte
  // they read or compare is set (the solver compares records byte for byte).
  Concrete_Section_Record section;
  w.sec = &section;
  Init_Section_Record_For_Solves(w.sec);

  // Flanges of T and I sections take part only up to three axis distances
  // beyond the web.  The gross values follow the narrowed widths, so the
  // first load of a direction sees the same section as every later one.
  if (v.shape == kT || v.shape == kI) {
    if (r.top_width > r.width + 3.0 * r.top_axis_distance)
      r.top_width = r.width + 3.0 * r.top_axis_distance;
    else if (r.top_width + 3.0 * r.bottom_axis_distance < r.width)
      r.width = r.top_width + 3.0 * r.bottom_axis_distance;
    if (v.shape == kI)
      r.bottom_width = std::min(r.bottom_width, r.width + 3.0 * r.bottom_axis_distance);
    Shape_Of(r, &v);
    Gross_Values(r, &v);
  }
  w.v = v;
  for (int k = 0; k < 2; ++k) {
    if (w.circle) w.b[k] = v.s;
    else if (v.shape == kT) w.b[k] = k == 0 ? r.width : r.top_width;
    else if (v.shape == kI) w.b[k] = k == 0 ? r.bottom_width : r.top_width;
    else w.b[k] = r.width;
  }

  if (!Build_Cracked_Section(w)) {
    r.bottom_as = -1.0;
    return Finish(r);
  }
  w.shift = std::fabs(w.sec->concrete.strain_offset) > kZeroStrain;
  Iterate(w);
  return Finish(r);
}
