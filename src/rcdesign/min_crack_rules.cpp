// Code rules of the minimum crack reinforcement (method 1): limit bar
// diameters and tables of DIN 1045 (7.88), ÖNORM B 4700, EN 1992 and
// DIN 1045-1 (also DIN-Fb 102).

#include <algorithm>
#include <cmath>

#include "annex/designation.hpp"
#include "common/numeric.hpp"
#include "material/material_values.hpp"
#include "rcdesign/crack_limits.hpp"
#include "rcdesign/min_crack.hpp"

namespace {

constexpr double kRatioEps = 1.1920929e-7;
constexpr double kTableEnd = -6.0;    // diameter outside a table
constexpr double kNotSetUp = -3.0;    // the rule cannot be set up

// Limit bar diameters (mm) by crack width (rows 0.4, 0.3, 0.2, 0.1 mm) and
// steel stress (columns).  Columns 450 to 160 of the first three rows are
// EN 1992-1-1 Table 7.2N with 0 for its empty entries; the rest extends it
// (the recommended minimum reads no stress below 160 N/mm²).
constexpr int kLimitCols = 12;
constexpr double kLimitWidth[4] = {40, 30, 20, 10};
constexpr double kLimitStress[kLimitCols] = {450, 400, 360, 320, 280, 240,
                                             200, 160, 120, 90,  60,  30};
constexpr double kLimitDiameter[4][kLimitCols] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

// DIN 1045 (7.88): bar diameters (mm) by environment row and steel stress.
constexpr int kDinCols = 8;
constexpr double kDinStress[kDinCols] = {500, 450, 400, 350, 280, 240, 200, 160};
constexpr double kDinDiameter[4][kDinCols] = {
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
};

// ÖNORM B 4700: reinforcement ratio (%) by bar diameter (mm).
constexpr int kOnormCols = 10;
constexpr double kOnormD30[kOnormCols] = {3, 6, 8, 10, 12, 14, 16, 20, 24, 32};
constexpr double kOnormMu30[kOnormCols] = {0.18, 0.24, 0.27, 0.30, 0.32,
                                           0.34, 0.36, 0.40, 0.44, 0.50};
constexpr double kOnormD15[kOnormCols] = {2, 4, 6, 8, 10, 12, 14, 16, 20, 24};
constexpr double kOnormMu15[kOnormCols] = {0.25, 0.31, 0.36, 0.40, 0.44,
                                           0.48, 0.51, 0.54, 0.59, 0.64};

// Value at diameter d: the first value below the first diameter that exceeds
// d, the line between the neighbouring columns after it, -6.0 when no
// diameter exceeds d.
double Lookup_By_Diameter(const double* diameters, const double* values, int n, double d) {
  for (int k = 0; k < n; ++k) {
    if (diameters[k] > d) {
      if (k == 0) return values[0];
      double y = 0.0;
      Interpolate_Linear(diameters[k - 1], values[k - 1], diameters[k], values[k], d, &y);
      return y;
    }
  }
  return kTableEnd;
}

// Segment k (columns k-1, k) of a limit-diameter row for diameter d: the
// first column whose diameter reaches d, so that a diameter on a run of
// equal entries takes the highest stress of the run, the one on the safe
// side; -1 when d is above the last entry.
int Limit_Segment(int row, double d) {
  const double* r = kLimitDiameter[row];
  if (d < r[1]) return 1;
  for (int k = 2; k < kLimitCols; ++k)
    if (r[k] >= d) return k;
  return -1;
}

// Steel stress of the limit-diameter table at crack width W (0.01 mm) and
// diameter d; -6.0 outside the table.
double Limit_Table_Stress(double W, double d) {
  W = std::clamp(W, 10.0, 40.0);
  for (double snap : kLimitWidth)
    if (std::fabs(W - snap) < 0.01) W = snap;
  int lower = 3;
  for (int r = 0; r < 4; ++r) {
    if (kLimitWidth[r] <= W) {
      lower = r;
      break;
    }
  }
  int upper = (W == kLimitWidth[lower] || lower == 0) ? lower : lower - 1;
  int ku = Limit_Segment(upper, d);
  int kl = Limit_Segment(lower, d);
  if (ku < 0 || kl < 0) return kTableEnd;
  double sigma = 0.0;
  double x = d;
  int ok = Interpolate_Between_Lines(
      kLimitWidth[upper], kLimitDiameter[upper][ku - 1], kLimitDiameter[upper][ku],
      kLimitStress[ku - 1], kLimitStress[ku], kLimitWidth[lower], kLimitDiameter[lower][kl - 1],
      kLimitDiameter[lower][kl], kLimitStress[kl - 1], kLimitStress[kl], W, &sigma, &x, 1);
  return ok ? sigma : kTableEnd;
}

void Put(double* arr, int i, double v) {
  if (arr) arr[i] = v;
}

bool Given_K_Missing(const Min_Crack_Reinf_Record* rec) {
  return rec->k_mode != 0 && rec->k_mode != 1 && rec->k_given < 0.001;
}

double Sigma_N(const Min_Crack_Reinf_Record* rec) { return 10.0 * rec->restraint_force / rec->area; }

// Tension zone of the EN 1992 and DIN 1045-1 rules for one face.
struct Tension_Zone {
  double h_t;
  double kc;
  double act;
};

Tension_Zone Zone_Of_Face(const Min_Crack_Reinf_Record* rec, bool bottom, double f_e,
                          double sigma_n, double b) {
  const double h = rec->height;
  const double hs = rec->section_depth;
  const double zs = rec->centroid_depth;
  const double zm = rec->mid_depth;
  Tension_Zone z{};
  double sigma_c = bottom ? f_e + (hs - zm) * (f_e - sigma_n) / (zs - hs)
                          : f_e + (sigma_n - f_e) * zm / zs;
  if (f_e > sigma_n)
    z.h_t = (bottom ? hs - zs : zs) * f_e / (f_e - sigma_n);
  else
    z.h_t = hs;
  z.h_t = std::min(z.h_t, h);
  if (rec->restraint_kind == 0) {
    double k_h = sigma_c < 0 ? 1.5 * h / std::min(h, 100.0) : 2.0 / 3.0;
    z.kc = std::min(1.0, 0.4 * (1 + sigma_c / (k_h * f_e)));
  } else {
    z.kc = 1.0;
  }
  z.act = b * z.h_t;
  if (sigma_n > f_e - 0.001) z.act *= 0.5;
  return z;
}

// Effective tensile strength of the EN 1992 and DIN 1045-1 rules before the
// central-restraint cap.
double Effective_Fct(const Min_Crack_Reinf_Record* rec) {
  const Concrete_Entry& c = rec->materials->concrete[0];
  double f_e = rec->age_factor * c.fctm;
  if (rec->min_fct_flag && rec->age_factor > 0.999)
    f_e = std::max(f_e, Min_Effective_Tensile_Strength(rec->materials->newer_code, c.lightweight));
  return f_e;
}

// Reinforcement for thick members in central restraint: no more than the
// area that keeps the steel below yield or carries the effective zone.
double Thick_Member_Ratio(double rho, double act, double k, double f_e, double fyd, double aceff,
                          double sigma_s) {
  if (act <= 0.0) return rho;
  double a = std::min(rho * act, std::max(k * f_e * act / fyd, f_e * aceff / sigma_s));
  return a / act;
}

void Rules_DIN_1045_88(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const double h = rec->height;
  const double f = rec->age_factor * std::pow(w->f_cn, 2.0 / 3.0);
  const double beta = 0.25 * f;
  const double sigma_n = Sigma_N(rec);
  const int row = Crack_Table_Row_DIN_1045_88(rec->environment_row);
  const bool central = rec->restraint_kind == 1;
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (row < 0) {
      // Without an environment row there is no diameter table to read.
      w->rho[i] = kTableEnd;
      continue;
    }
    double act;
    if (!central) {
      double e = i % 2 == 0 ? rec->section_depth - rec->centroid_depth : rec->centroid_depth;
      double h_t = std::clamp(e * beta / (beta - sigma_n), 0.0, h);
      act = w->b[i] * h_t;
    } else {
      act = 0.5 * w->b[i] * h;
    }
    double d = beta < 2.1 ? w->ds[i] * 2.1 / beta : w->ds[i];
    if (w->d1[i] > 0.001) d /= std::max(1.0, h / (10 * w->d1[i]));
    double sigma_s = Lookup_By_Diameter(kDinDiameter[row], kDinStress, kDinCols, d);
    if (sigma_s < -0.1) {
      w->rho[i] = kTableEnd;
      continue;
    }
    double k0 = central ? 1.0 : 0.4;
    w->act[i] = act;
    w->rho[i] = k0 * beta / sigma_s;
    Put(rec->act_out, i, act);
    Put(rec->coef_out, i, k0);
  }
  rec->fct_out = beta;
  rec->k_out = 0.83;
}

// Ratio (%) of one ÖNORM table at diameter d; -6.0 at or above its last
// diameter.
double Onorm_Mu(const double* diameters, const double* mu, double d) {
  return Lookup_By_Diameter(diameters, mu, kOnormCols, d);
}

void Rules_ONORM(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const double h = rec->height;
  const double f_e = rec->age_factor * rec->materials->concrete[0].fctm;
  const double sigma_n = Sigma_N(rec);
  const bool central = rec->restraint_kind == 1;
  double k;
  if (rec->k_mode == 0)
    k = h <= 30 ? 0.8 : h >= 80 ? 0.6 : 0.8 - 0.004 * (h - 30);
  else if (rec->k_mode == 1)
    k = 1.0;
  else
    k = rec->k_given;
  const bool k_missing = Given_K_Missing(rec);
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (k_missing) {
      w->rho[i] = kNotSetUp;
      continue;
    }
    double W = 100 * w->w[i];
    if (std::fabs(W - 15) < 0.01) W = 15;
    if (std::fabs(W - 30) < 0.01) W = 30;
    double act, m;
    if (!central) {
      double e = i % 2 == 0 ? rec->section_depth - rec->centroid_depth : rec->centroid_depth;
      double h_t = std::clamp(e * f_e / (f_e - sigma_n), 0.0, h);
      act = w->b[i] * h_t;
      m = std::max(1.0, h_t / (5 * w->d1[i]));
    } else {
      act = 0.5 * w->b[i] * h;
      m = std::max(0.5, h / (10 * w->d1[i]));
    }
    if (w->d1[i] <= 0.001) m = 1.0;
    double d = w->ds[i] / m;
    if (w->f_cn > 30) d *= w->f_cn / 30;
    double mu;
    if (W == 30) {
      mu = Onorm_Mu(kOnormD30, kOnormMu30, d);
    } else if (W == 15) {
      mu = Onorm_Mu(kOnormD15, kOnormMu15, d);
    } else {
      double mu30 = Onorm_Mu(kOnormD30, kOnormMu30, d);
      double mu15 = Onorm_Mu(kOnormD15, kOnormMu15, d);
      if (mu30 < -0.1 || mu15 < -0.1) {
        mu = kTableEnd;
      } else {
        mu = 0.0;
        Interpolate_Linear(30, mu30, 15, mu15, W, &mu);
      }
    }
    if (mu < -0.1) {
      w->rho[i] = kTableEnd;
      continue;
    }
    mu *= std::sqrt(rec->age_factor);
    if (central) mu *= 2;
    w->act[i] = act;
    w->rho[i] = 0.01 * k * mu;
    Put(rec->act_out, i, act);
    Put(rec->coef_out, i, m);
  }
  rec->fct_out = f_e;
  rec->k_out = k;
}

// Factor k of EN 1992 by thickness t (cm), before the annex's factor.
double K_EN_By_Thickness(double t) { return t <= 30 ? 1.0 : t >= 80 ? 0.65 : 1.0 - 0.007 * (t - 30); }

void Rules_EN_1992(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const double h = rec->height;
  const double b_sec = rec->width;
  const int variant = rec->materials->ec2 ? rec->materials->ec2->variant : 0;
  const bool central = rec->restraint_kind == 1;
  const double sigma_n = Sigma_N(rec);
  double f_e = Effective_Fct(rec);
  double k;
  if (variant == 0) {
    // The recommended values take k from the height in both k modes 0 and 1.
    k = rec->k_mode == 0 || rec->k_mode == 1 ? K_EN_By_Thickness(h) : rec->k_given;
  } else if (rec->k_mode == 0) {
    double t = rec->plate_member ? h : std::min(b_sec, h);
    k = 0.8 * K_EN_By_Thickness(t);
  } else if (rec->k_mode == 1) {
    k = 1.0;
  } else {
    k = rec->k_given;
  }
  const bool k_missing = Given_K_Missing(rec);
  if (central) f_e = std::min(f_e, sigma_n);
  // A restraint force that puts no tension on the section leaves no
  // effective tensile strength to work with.
  const bool no_tension = f_e < 0.001;
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (k_missing || no_tension) {
      w->rho[i] = kNotSetUp;
      continue;
    }
    const bool bottom = i % 2 == 0;
    const double d1 = w->d1[i];
    const double b = w->b[i];
    Tension_Zone z = Zone_Of_Face(rec, bottom, f_e, sigma_n, b);
    double mcr = bottom ? 0.001 * (f_e - sigma_n) * rec->second_moment /
                              (rec->section_depth - rec->centroid_depth)
                        : 0.001 * (sigma_n - f_e) * rec->second_moment / rec->centroid_depth;
    double d = w->ds[i] * 2.9 / f_e;
    double aceff = 0.0;
    if (b * d1 > 0.001) {
      double h_max = central ? z.h_t / 2 : z.h_t / 3;
      double f = variant != 0 ? Effective_Height_Factor(h, d1, 1, rec->restraint_kind) : 2.5;
      double h_c = f * d1;
      if (h_max > 0.001) {
        h_c = std::min(h_c, h_max);
        if (d1 > h_max + 0.001) h_c = std::max(h_c, z.h_t / 2);
      }
      aceff = b * h_c;
      if (!central) aceff = std::min(aceff, z.act / 2);
    }
    // The recommended rules, EN 1992-1-1 7.3.3: the bar diameter phi_s =
    // phi_s* (fct,eff / 2.9) kc h_cr / (2 (h - d)) in bending (7.6N) and
    // phi_s* (fct,eff / 2.9) h_cr / (8 (h - d)) in tension (7.7N), h_cr the
    // depth of the tensile zone before cracking, h - d the face's axis
    // distance; the table is read with phi_s*.
    double scale = 1.0;
    int equation = crack_equation_none;
    if (variant == 0 && d1 > 0.001 && z.h_t > 0.001 && z.kc > 0.0) {
      scale = central ? 8.0 * d1 / z.h_t : 2.0 * d1 / (z.kc * z.h_t);
      equation = central ? crack_equation_tension : crack_equation_bending;
      d *= scale;
    }
    double sigma_s;
    if (variant != 0) {
      // German annex: phi* = 3.48e6 wk / sigma² for Es = 200000, written
      // with the bar's own modulus.
      sigma_s = std::sqrt(0.174 * w->es[i] * (100 * w->w[i]) / d);
    } else {
      // Table 7.2N holds no row below 0.2 mm and no stress below its
      // lowest column (160 N/mm²): a phi_s* beyond the row's diameter
      // there has no stress of the table, and the minimum is refused, never
      // read from the extension of the columns below.
      sigma_s = w->w[i] < Crack_Table_Smallest_Width_EN() - 1e-4
                    ? kTableEnd
                    : Limit_Table_Stress(100 * w->w[i], d);
      if (sigma_s > -0.1 && sigma_s < Crack_Table_Lowest_Stress_EN() - 1e-9) sigma_s = kTableEnd;
      if (sigma_s < -0.1) {
        w->rho[i] = kTableEnd;
        // The bar exceeds the limit phi_s the table gives at its lowest
        // stress, the largest it gives at all (a row below the table's has
        // none). Of several refused layers the one of the smallest limit
        // is kept: what meets it meets the others.
        const double lowest = Crack_Table_Lowest_Stress_EN();
        if (rec->refusal_out && !(w->w[i] < Crack_Table_Smallest_Width_EN() - 1e-4)) {
          const Crack_Limit_Outcome t = Crack_Table_Diameter_EN(lowest, w->w[i]);
          const double limit = t.limit * f_e / 2.9 / scale;
          Crack_Table_Refusal& kept = *rec->refusal_out;
          if (t.action == crack_limit_set && (!(kept.diameter > 0.0) || limit < kept.limit))
            kept = Crack_Table_Refusal{equation, w->ds[i], limit, lowest, w->w[i], d1};
        }
        continue;
      }
    }
    double rho = z.kc * k * f_e / sigma_s;
    if (variant != 0 && central)
      rho = Thick_Member_Ratio(rho, z.act, k, f_e, w->fyd[i], aceff, sigma_s);
    if (rec->slow_hardening) rho *= 0.85;
    if (rho < kRatioEps) rho = 0.0;
    w->act[i] = z.act;
    w->rho[i] = rho;
    Put(rec->act_out, i, z.act);
    Put(rec->coef_out, i, z.kc);
    Put(rec->aceff_out, i, aceff);
    Put(rec->mcr_out, i, mcr);
    Put(rec->sigma_s_out, i, sigma_s);
  }
  rec->fct_out = f_e;
  rec->k_out = k;
}

void Rules_DIN_1045_1(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const double h = rec->height;
  const bool central = rec->restraint_kind == 1;
  const double sigma_n = Sigma_N(rec);
  double f_e = Effective_Fct(rec);
  double k;
  if (rec->k_mode == 0) {
    double t = rec->plate_member ? h : std::min(rec->width, h);
    k = t <= 30 ? 0.8 : t >= 80 ? 0.5 : 0.8 - 0.006 * (t - 30);
  } else if (rec->k_mode == 1) {
    k = 1.0;
  } else {
    k = rec->k_given;
  }
  const bool k_missing = Given_K_Missing(rec);
  if (central) f_e = std::min(f_e, sigma_n);
  const bool no_tension = f_e < 0.001;
  // The rules for thick members and slowly hardening concrete came with the
  // 2008 edition.
  const bool edition_2008 = Get_DIN_1045_1_Edition() == 0;
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (k_missing || no_tension) {
      w->rho[i] = kNotSetUp;
      continue;
    }
    const double d1 = w->d1[i];
    const double b = w->b[i];
    Tension_Zone z = Zone_Of_Face(rec, i % 2 == 0, f_e, sigma_n, b);
    double d = w->ds[i] * 3.0 / f_e;
    double aceff = 0.0;
    if (b * d1 > 0.001) {
      double h_c = Effective_Height_Factor(h, d1, 1, rec->restraint_kind) * d1;
      if (z.h_t / 2 > 0.001 && h_c > z.h_t / 2) h_c = z.h_t / 2;
      aceff = b * h_c;
    }
    double sigma_s = std::sqrt(18 * w->es[i] * w->w[i] / d);
    double rho = z.kc * k * f_e / sigma_s;
    if (edition_2008) {
      if (central) rho = Thick_Member_Ratio(rho, z.act, k, f_e, w->fyd[i], aceff, sigma_s);
      if (rec->slow_hardening) rho *= 0.85;
    }
    if (rho < kRatioEps) rho = 0.0;
    w->act[i] = z.act;
    w->rho[i] = rho;
    Put(rec->act_out, i, z.act);
    Put(rec->coef_out, i, z.kc);
    Put(rec->aceff_out, i, aceff);
  }
  rec->fct_out = f_e;
  rec->k_out = k;
}

}  // namespace

double Effective_Height_Factor(double h, double d1, int32_t method, uint32_t restraint_kind) {
  if (restraint_kind > 1 || (method != 1 && method != 4) || d1 <= 0.001) return 2.5;
  double r = h / d1;
  if (restraint_kind == 1) r *= 2;
  if (r > 60) return 5.0;
  if (r > 10) return 2.5 + 0.05 * (r - 10);
  return 0.25 * r;
}

void Min_Crack_Code_Rules(Min_Crack_Reinf_Record* rec, Min_Crack_Work* work) {
  const int n = std::clamp(static_cast<int>(rec->n_layers), 0, 4);
  switch (work->code) {
    case 0: Rules_DIN_1045_88(rec, work, n); break;
    case 3: Rules_ONORM(rec, work, n); break;
    case 4: Rules_EN_1992(rec, work, n); break;
    default: Rules_DIN_1045_1(rec, work, n); break;
  }
}
