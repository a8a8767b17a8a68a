// Limit values of the crack checks by method and rule set.

#include "rcdesign/crack_limits.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Converts a layer's steel stress, crack width and areas into a permitted bar diameter, a request
// for more steel or an end of the check. The table rules pick a pair of stress columns,
// interpolate, then scale and clamp the result; a stress above the table comes back as a factor on
// the area, because more steel lowers the stress in the next pass. The calculation methods instead
// return a result with a valid flag, which stays 0 when the input gives no figure. No state is
// kept between calls, so the caller's loop carries the iteration.
Crack_Limit_Outcome Set_Limit(double limit, double sigma) {
  return Crack_Limit_Outcome{crack_limit_set, limit, 1.0, 0.0, sigma};
}

// The floor of 1.001 keeps the iteration moving: a stress ratio of 1.0002 would barely change the
// area.
Crack_Limit_Outcome Raise(double q, double sigma) {
  return Crack_Limit_Outcome{crack_limit_raise_area, 0.0, std::max(q, 1.001), 0.0, sigma};
}

Crack_Limit_Outcome End_Table(double sigma) {
  return Crack_Limit_Outcome{crack_limit_end_table, 0.0, 1.0, 0.0, sigma};
}

// Does not clamp x, so values outside x1..x2 are extrapolated; the ONORM lookup relies on this
// below its first row. Equal abscissas return y1 instead of dividing by zero.
double Lerp(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x2 - x1) < 1e-12) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// EN 1992-1-1 limit diameters: rows wk 0.4, 0.3, 0.2, 0.1 mm; columns sigma
// descending; 0 marks an empty entry. Table 7.2N gives the columns from 450
// down to 160 N/mm2; the columns below continue it up to 40 mm.
constexpr int en_cols = 12;
constexpr double en_sigma_tabulated_min = 160;
constexpr double en_sigma[en_cols] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
constexpr double en_wk[4] = {0.4, 0.3, 0.2, 0.1};
constexpr double en_phi[4][en_cols] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

// ONORM B 4700 limit diameters: rows rho' 0.25 .. 2.5, columns sigma
// descending; 0 marks a stress that is not tabulated.
constexpr int on_cols = 7;
constexpr double on_sigma[on_cols] = {380, 340, 300, 260, 240, 220, 180};
constexpr int on_rows = 6;
constexpr double on_rho[on_rows] = {0.25, 0.5, 1.0, 1.5, 2.0, 2.5};
constexpr double on_phi_15[on_rows][on_cols] = {
    {0, 0, 3, 4, 5, 6, 8},    {0, 0, 3, 5, 7, 9, 14},    {0, 0, 3, 5, 7, 9, 16},
    {0, 0, 3, 6, 8, 11, 18},  {0, 0, 4, 8, 10, 13, 22},  {0, 0, 5, 10, 13, 16, 26},
};
constexpr double on_phi_30[on_rows][on_cols] = {
    {6, 7, 8, 10, 12, 14, 16},    {7, 8, 12, 16, 20, 26, 34},   {10, 12, 16, 20, 24, 28, 42},
    {14, 16, 22, 28, 32, 36, 50}, {18, 22, 28, 36, 40, 48, 64}, {22, 28, 36, 44, 50, 56, 64},
};

// DIN 1045 (7.88) limit diameters (mm) and bar spacings (cm) by row.
// 36.01 and 25.01 keep the last interval of row 0 from being empty.
constexpr int d88_cols = 8;
constexpr double d88_sigma[d88_cols] = {500, 450, 400, 350, 280, 240, 200, 160};
constexpr double d88_phi[4][d88_cols] = {
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
};
constexpr double d88_spacing[4][d88_cols] = {
    {0, 0, 0, 15, 20, 25, 25, 25.01},
    {0, 0, 0, 7, 10, 15, 20, 25},
    {0, 0, 0, 0, 5, 10, 15, 20},
    {0, 0, 0, 0, 0, 5, 10, 15},
};

// Diameter of one ONORM table row at sigma between columns j and j + 1
// (j + 1 == on_cols: column j alone).
double Onorm_Row_Value(const double (*table)[on_cols], int row, int j, double sigma) {
  // The last column has no right neighbour, so it is read without interpolation.
  if (j + 1 >= on_cols) return table[row][j];
  return Lerp(on_sigma[j], table[row][j], on_sigma[j + 1], table[row][j + 1], sigma);
}

// Interpolates over the stress in two neighbouring rows, then over rho between them. With
// on_phi_30, sigma 250 and rho 0.75, the rows give 18 and 22, hence 20 mm. From rho 2.5 upwards
// the last row is used alone.
double Onorm_Table_Value(const double (*table)[on_cols], int j, double sigma, double rho) {
  if (rho >= on_rho[on_rows - 1]) return Onorm_Row_Value(table, on_rows - 1, j, sigma);
  int r = 0;  // rows r, r + 1; below 0.5 the first two rows (extended below 0.25)
  while (r + 2 < on_rows && rho >= on_rho[r + 1]) ++r;
  double a = Onorm_Row_Value(table, r, j, sigma);
  double b = Onorm_Row_Value(table, r + 1, j, sigma);
  return Lerp(on_rho[r], a, on_rho[r + 1], b, rho);
}

}  // namespace

double Crack_Factor_Kt(int load_duration, double user_kt) {
  if (load_duration >= 2) return user_kt;
  return load_duration == 1 ? 0.6 : 0.4;
}
// Durations of 2 or more count as long-term here, although Crack_Factor_Kt takes the user's value
// for them.
double Crack_Factor_Beta2(int load_duration) { return load_duration == 1 ? 1.0 : 0.5; }
double Crack_Factor_Beta1(int bond_class) { return bond_class == 1 ? 0.5 : 1.0; }
double Crack_Factor_K1(int bond_class) { return bond_class == 1 ? 1.6 : 0.8; }
double Crack_Factor_E1(int bond_class) { return bond_class == 1 ? 0.98 : 0.88; }
double Crack_Factor_E2(int bond_class) { return bond_class == 1 ? 1.02 : 1.12; }

// The floor of 1 keeps a computed limit distinct from 0, which the convergence step of the
// crack-width pass reads as no limit for the layer.
double Clamp_Limit_Diameter(double phi) { return std::min(std::max(phi, 1.0), 60.0); }

double Crack_Limit_Strain(double sigma, double es) {
  if (sigma < 0.001 || es <= 0.0) return 0.0;
  return 1000.0 * sigma / es;
}

double Crack_Limit_DIN_1045_1(double sigma, double es, double wk, double fct_eff, double kt,
                              double as, double act) {
  if (sigma < 0.001 || act < 0.001) return 0.0;
  // For es 200000, wk 0.3 and sigma 240 this gives 1080000 / 57600 = 18.75 mm before scaling.
  double phi_star = 18.0 * es * wk / (sigma * sigma);
  // The larger term governs: with kt 0.4, sigma 240 and as/act 0.03 the second is 4.32, so an
  // fct_eff of 2.9 has no effect and the scale is 1.44.
  double scale = std::max(fct_eff, (1.0 - kt) * sigma * as / act) / 3.0;
  return Clamp_Limit_Diameter(phi_star * scale);
}

double Crack_Table_Lowest_Stress_EN() { return en_sigma_tabulated_min; }

Crack_Limit_Outcome Crack_Table_Diameter_EN(double sigma, double wk) {
  if (sigma > en_sigma[0]) return Raise(sigma / en_sigma[0], sigma);
  // Stresses below the last column are held at 30, and widths outside 0.1 to 0.4 take the nearest
  // row, so the lookup itself never extrapolates.
  double s = std::max(sigma, en_sigma[en_cols - 1]);
  double w = std::min(std::max(wk, en_wk[3]), en_wk[0]);
  // Stress columns j, j + 1 with en_sigma[j] > s >= en_sigma[j + 1] (the top
  // column itself pairs with the one below it).
  int j = 0;
  while (j + 2 < en_cols && s <= en_sigma[j + 1]) ++j;
  // Rows i, i2: a wk within 0.0001 of a row takes that row alone.
  int i = 0, i2 = 1;
  for (int r = 0; r < 4; ++r) {
    // Using the row alone also keeps an empty entry of the next row out of the result. At wk 0.2
    // and sigma 380 row 0.2 holds 4 and 5, while row 0.1 has a 0 that would force a raise.
    if (std::fabs(w - en_wk[r]) <= 0.0001) { i = i2 = r; break; }
    if (r < 3 && w < en_wk[r] && w > en_wk[r + 1]) { i = r; i2 = r + 1; break; }
  }
  const double e[4] = {en_phi[i][j], en_phi[i][j + 1], en_phi[i2][j], en_phi[i2][j + 1]};
  // An empty corner must not be interpolated as a diameter of 0. The raise aims at the lower
  // column: sigma 430 at wk 0.2 asks for 430 / 400 = 1.075 times the area.
  for (double v : e)
    if (v == 0.0) return Raise(sigma / en_sigma[j + 1], sigma);
  double a = Lerp(en_sigma[j], e[0], en_sigma[j + 1], e[1], s);
  double b = Lerp(en_sigma[j], e[2], en_sigma[j + 1], e[3], s);
  double phi = (i == i2) ? a : Lerp(en_wk[i], a, en_wk[i2], b, w);
  // A NaN stress or width passes the comparisons above and can surface here; the check then ends
  // instead of storing it as a limit.
  if (!std::isfinite(phi)) return End_Table(sigma);
  return Set_Limit(phi, sigma);
}

double Crack_Table_Smallest_Width_EN() { return en_wk[2]; }

bool Crack_Table_Exhausted_EN(double sigma, double wk) {
  const Crack_Limit_Outcome t = Crack_Table_Diameter_EN(sigma, wk);
  // The tolerance absorbs rounding in the interpolation. For wk 0.3 the result turns true at sigma
  // 120, while 160 still gives 32 mm. A raise outcome counts as not exhausted.
  return t.action == crack_limit_set && t.limit >= en_phi[0][en_cols - 1] - 1e-9;
}

double Crack_Bending_Factor_EN(double sigma_c, double fct_eff, double h, double hcr,
                               double h_minus_d) {
  // The negated comparisons also reject NaN.
  if (!(h > 0.0) || !(hcr > 0.0) || !(h_minus_d > 0.0) || !(fct_eff > 0.0)) return 1.0;
  const double h_star = std::min(h, 100.0);
  const double k1 = sigma_c > 0.0 ? 1.5 : 2.0 * h_star / (3.0 * h);
  // With no axial stress kc is 0.4; for h 60, hcr 30 and h_minus_d 5 the factor is 0.4 * 30 / 10 =
  // 1.2. Tension raises kc and compression lowers it, down to 0 at the clamp.
  const double kc = std::clamp(0.4 * (1.0 - sigma_c / (k1 * (h / h_star) * fct_eff)), 0.0, 1.0);
  return kc * hcr / (2.0 * h_minus_d);
}

Crack_Zone_Scale Crack_Zone_Scale_EN(bool bending, double sigma_m, double fct_eff, double h,
                                     double y_near, double h_minus_d) {
  Crack_Zone_Scale z{crack_equation_none, 0.0, 1.0};
  if (!(h > 0.0) || !(h_minus_d > 0.0) || !(fct_eff > 0.0) || !(y_near > 0.0)) return z;
  // A mean stress at or above fct_eff would make the divisor below zero or negative, so such a
  // section goes to the tension equation even when it bends.
  if (bending && sigma_m < fct_eff) {
    // linear stresses through the face at fct,eff and the mean stress at
    // the centroid: zero at y_near fct / (fct - sigma_m) from the face
    const double hcr = y_near * fct_eff / (fct_eff - sigma_m);
    // With y_near 30, fct_eff 3 and h 60, a mean stress of 1 gives hcr 45 and the bending
    // equation; 1.5 gives 60, no longer inside the section, and the tension equation applies.
    if (hcr < h) {
      z.equation = crack_equation_bending;
      z.hcr = hcr;
      // The sign flips because sigma_m counts tension positive and the callee counts compression
      // positive.
      z.factor = Crack_Bending_Factor_EN(-sigma_m, fct_eff, h, hcr, h_minus_d);
      return z;
    }
  }
  z.equation = crack_equation_tension;
  z.hcr = h;
  z.factor = h / (8.0 * h_minus_d);
  return z;
}

Crack_Limit_Outcome Crack_Limit_EN_1992(int annex_variant, double sigma, double es, double wk,
                                        double fct_eff, double kt, double as, double act,
                                        double bending_factor) {
  if (sigma < 0.001 || act < 0.001) return Set_Limit(0.0, sigma);
  if (annex_variant != 0) {
    // This branch does not use kt or bending_factor, and needs as and act for no more than the
    // guard above. Es 200000, wk 0.3 and sigma 240 give 18.1 mm.
    double phi_star = 0.174 * es * (100.0 * wk) / (sigma * sigma);
    return Set_Limit(Clamp_Limit_Diameter(phi_star * fct_eff / 2.9), sigma);
  }
  Crack_Limit_Outcome t = Crack_Table_Diameter_EN(sigma, wk);
  // Raise and end outcomes carry a limit of 0; scaling and clamping them would turn that into a
  // valid-looking limit of 1 mm.
  if (t.action != crack_limit_set) return t;
  double scale = std::max(fct_eff, (1.0 - kt) * sigma * as / act) / 2.9 * bending_factor;
  return Set_Limit(Clamp_Limit_Diameter(t.limit * scale), sigma);
}

Crack_Limit_Outcome Crack_Limit_ONORM(double sigma, double wk, double as, double act,
                                      double tsf, double area, double d, double b) {
  if (sigma < 0.001 || act < 0.001) return Set_Limit(0.0, sigma);
  double w = 100.0 * wk;
  // Snapping absorbs rounding in 100 * wk, since the code below compares w with 15 and 30 exactly.
  if (std::fabs(w - 15.0) <= 0.01) w = 15.0;
  if (std::fabs(w - 30.0) <= 0.01) w = 30.0;
  if (sigma > on_sigma[0]) return Raise(sigma / on_sigma[0], sigma);
  // Above 300 only w = 30 is tabulated.
  if (sigma > on_sigma[1] && w != 30.0) return Raise(sigma / on_sigma[1], sigma);
  // Together with the check above this keeps the empty columns 380 and 340 of on_phi_15 from being
  // read. At w 20 a stress of 360 is first raised towards 340, then towards 300.
  if (sigma > on_sigma[2] && w != 30.0) return Raise(sigma / on_sigma[2], sigma);
  double s = std::max(sigma, on_sigma[on_cols - 1]);
  int j = 0;
  if (s <= on_sigma[on_cols - 1]) {
    j = on_cols - 1;
  } else {
    while (j + 2 < on_cols && s <= on_sigma[j + 1]) ++j;
  }
  double rho = (100.0 * as / act) / std::sqrt(tsf > 0.0 ? tsf : 1.0);
  double phi;
  if (w == 30.0) {
    phi = Onorm_Table_Value(on_phi_30, j, s, rho);
  } else if (w == 15.0) {
    phi = Onorm_Table_Value(on_phi_15, j, s, rho);
  } else {
    double p15 = Onorm_Table_Value(on_phi_15, j, s, rho);
    double p30 = Onorm_Table_Value(on_phi_30, j, s, rho);
    // Widths between the tables are interpolated, w 20 lying a third of the way from 15 to 30;
    // widths outside that span are extrapolated.
    phi = Lerp(15.0, p15, 30.0, p30, w);
  }
  if (d > 0.001 && b > 0.0) {
    // An act equal to the gross area marks a section in tension, otherwise it is the zone in
    // bending. For a rectangle with h 50, b 100 and d 4, both forms give 1.25: 5000 / 4000 and
    // 2500 / 2000.
    double f = (act >= area - 0.001) ? std::max(area / (10.0 * d * b), 0.5)
                                     : std::max(act / (5.0 * d * b), 1.0);
    phi *= f;
  }
  return Set_Limit(Clamp_Limit_Diameter(phi), sigma);
}

Crack_Limit_Outcome Crack_Limit_DIN_1045_88(int row, double sigma, double fyd, double tsf,
                                            double d, double h_k, double circle_radius,
                                            double given_phi) {
  // No table row for the environment: outside the table.
  if (row < 0 || row > 3) return End_Table(sigma);
  if (sigma < 0.001) return Set_Limit(0.0, sigma);
  // The capped stress is returned as sigma_used, and the caller writes it back as the layer's
  // stress. An fyd of 435 caps it at 348.
  double s = std::min(sigma, 0.8 * fyd);
  if (s > d88_sigma[0]) return Raise(s / d88_sigma[0], s);
  const double* phi_row = d88_phi[row];
  double phi;
  if (s <= d88_sigma[d88_cols - 1]) {
    phi = phi_row[d88_cols - 1];
  } else {
    int j = 0;
    while (j + 2 < d88_cols && s <= d88_sigma[j + 1]) ++j;
    phi = Lerp(d88_sigma[j], phi_row[j], d88_sigma[j + 1], phi_row[j + 1], s);
  }
  phi *= std::sqrt(std::max(tsf, 0.0));
  if (d > 0.001) {
    double f;
    if (circle_radius > 0.0) {
      double rp = (circle_radius - d) / circle_radius;
      double den = (1.0 - rp) * rp;
      // For a radius of 50 and d 5, rp is 0.9 and f is 0.1 / 0.09 = 1.11. If d reaches the radius
      // the divisor is no longer positive and f falls back to 1.
      f = den > 1e-12 ? 0.1 / den : 1.0;
    } else {
      f = h_k / (10.0 * d);
    }
    phi *= std::max(f, 1.0);
  }
  phi = Clamp_Limit_Diameter(phi);
  // At the lowest stress column a larger area cannot help any further.
  if (s <= d88_sigma[d88_cols - 1] && phi < given_phi) return End_Table(s);
  Crack_Limit_Outcome out = Set_Limit(phi, s);
  // The spacing is read at the position of the scaled diameter, not of the stress. In row 1 a phi
  // of 14 lies midway between 12 and 16, so the spacing is midway between 10 and 15, 12.5 cm. The
  // scan stops at the first larger diameter, so the interval is never empty.
  const double* sp_row = d88_spacing[row];
  int k = 0;
  while (k < d88_cols && phi_row[k] <= phi) ++k;
  if (k == 0) {
    out.spacing_limit = sp_row[0];
  } else if (k >= d88_cols) {
    out.spacing_limit = sp_row[d88_cols - 1];
  } else {
    out.spacing_limit = Lerp(phi_row[k - 1], sp_row[k - 1], phi_row[k], sp_row[k], phi);
  }
  return out;
}

// Just the ratio of the strains matters: 2 and 1 give 0.75, equal strains give 1.
double Crack_Factor_K2(double eps_top, double eps_bottom) {
  if (eps_top > 0.0 && eps_bottom > 0.0)
    return (eps_top + eps_bottom) / (2.0 * std::max(eps_top, eps_bottom));
  return 0.5;
}

Crack_Width_Calc_Result Crack_Width_By_Calculation(const Crack_Width_Calc_Input& in) {
  Crack_Width_Calc_Result r{0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (in.sigma < 0.001 || in.act < 0.001 || in.area <= 0.0 || in.as / in.area <= 1.2e-7 ||
      in.es <= 0.0 || in.ecm <= 0.0)
    return r;
  double rho = in.as / in.act;
  bool formula_rules = in.variant == 1 || (in.variant == 4 && in.annex_variant != 0);
  // Raises rho until sigma * rho equals fct_eff: sigma 200 and rho 0.01 with fct_eff 2.9 give
  // 0.0145. Both the limit and the spacing below use the raised value.
  if (formula_rules && in.sigma * rho < in.fct_eff) rho = in.fct_eff / in.sigma;
  // ds is the strain difference times es, held to at least 0.6 sigma. Sigma 300, kt 0.4, fct_eff
  // 2.9, rho 0.02 and es/ecm 6 give 300 - 1.16 * 56 = 235.
  double ds = std::max(0.6 * in.sigma,
                       in.sigma - in.kt * in.fct_eff * (1.0 / rho + in.es / in.ecm));
  double limit, sr;
  if (in.gfk_bars != 0) {
    double c = in.phi < 31.9 ? 2.8 : 2.1;
    limit = in.wk * in.es * rho * c / ds;
    sr = in.phi / (rho * c);
  } else if (in.variant == 4) {
    double k3c = 10.0 * in.k3 * in.cover;
    if (in.annex_variant == 0) {
      double kk = in.k4 * in.k1 * in.k2;
      if (kk <= 0.0) return r;
      // Solves the width formula for the diameter at which the width equals wk. If the cover term
      // k3c alone uses up wk, the result is negative and the clamp lifts it to 1 mm.
      limit = (in.wk * in.es / ds - k3c) * rho / kk;
      sr = kk * in.phi / rho + k3c;
    } else {
      if (in.k4 <= 0.0) return r;
      limit = (in.wk * in.es / ds - k3c) * rho / in.k4;
      sr = in.phi / (3.6 * rho);
    }
  } else {
    limit = 3.6 * rho * in.wk * in.es / ds;
    sr = in.phi / (3.6 * rho);
  }
  r.valid = 1;
  r.limit = Clamp_Limit_Diameter(limit);
  r.spacing = sr;
  r.strain_diff = 1000.0 * ds / in.es;
  r.sigma_sr = (in.sigma - ds) * in.ecm / in.es;
  // The width follows from the given diameter through sr, so it can be compared with wk
  // independently of the clamped limit.
  r.width = ds / in.es * sr;
  return r;
}

int Crack_Table_Row_DIN_1045_88(int environment_row) {
  if (environment_row < 0) return -1;
  if (environment_row == 0) return 0;
  if (environment_row <= 3) return 1;
  if (environment_row == 4) return 2;
  return 3;
}

double Crack_Fct_Eff_Schiessl(double f_nominal, double tsf) {
  // A negative strength is cut to 0 because a fractional power of it would be NaN.
  return 0.24 * std::pow(std::max(f_nominal, 0.0), 2.0 / 3.0) * tsf;
}

Crack_Layer_Result Crack_Limit_Schiessl(double sigma, double k, double act, double as,
                                        double area, double m, double fct_eff, double wk,
                                        double phi, double es, double beta1, double beta2,
                                        double k1) {
  Crack_Layer_Result r{0, 0.0, 0.0, 0.0};
  if (sigma < 0.001 || k < 0.001 || act < 0.001 || area <= 0.0 || k1 <= 0.0) return r;
  double rho_a = as / area;
  if (rho_a <= 1.2e-7) return r;
  double force = m * (k > 0.99 ? 0.5 : 0.2) * fct_eff;
  double sigma_sr = force / rho_a;
  double g = area / act;
  if (sigma_sr > sigma) {
    // When the cracking stress exceeds the steel stress, the ratio is raised until both are equal;
    // limit and width then use this larger ratio.
    rho_a = force / sigma;
    sigma_sr = sigma;
  } else if (sigma_sr < 0.001) {
    g = 1.0;
    sigma_sr = sigma;
  }
  // The cap of 0.6 keeps 1 - beta at 0.4 or more, so the division below stays bounded.
  double beta = std::min(beta1 * beta2 * sigma_sr * sigma_sr / (sigma * sigma), 0.6);
  double e = es / (1.7 * sigma * (1.0 - beta));
  r.valid = 1;
  r.sigma_sr = sigma_sr;
  // Inverse of the width formula below, with phi solved for width wk. A product e * wk under 50
  // gives a negative value, which the clamp lifts to 1 mm.
  r.limit = Clamp_Limit_Diameter((e * wk - 50.0) * rho_a * g / (0.25 * k * k1));
  r.width = (0.25 * k * phi * k1 / (rho_a * g) + 50.0) / e;
  return r;
}

double Crack_Fct_Noakowski(double k, double h_k, double f_nominal, double tsf) {
  double den = 6.0 * k + 1.0;
  // The divisor vanishes at k = -1/6; the calculation returns 0 there, and Crack_Limit_Noakowski
  // skips the layer on the same test.
  if (std::fabs(den) <= 0.001) return 0.0;
  double p = std::pow(f_nominal + 5.0, 2.0 / 3.0);
  double c_h = 6.0 * (0.24 * h_k + 2.6) / (0.4 * h_k + 1.0);
  return ((0.6 + k * c_h) / den) * p * 0.46 * std::max(0.65, 0.85 - 0.002 * h_k) * tsf;
}

double Crack_Factor_A_Noakowski(double k) { return k >= 0.01 ? 0.22 : 0.5; }

Crack_Layer_Result Crack_Limit_Noakowski(double sigma, double k, double h_k, double f_nominal,
                                         double tsf, double m, double as, double area,
                                         double wk, double phi, double es, double e1,
                                         double e2) {
  Crack_Layer_Result r{0, 0.0, 0.0, 0.0};
  if (sigma < 0.001 || std::fabs(6.0 * k + 1.0) <= 0.001 || area <= 0.0 || es <= 0.0 ||
      e2 <= 0.0)
    return r;
  double rho_a = as / area;
  if (rho_a <= 1.2e-7) return r;
  double p = std::pow(f_nominal + 5.0, 2.0 / 3.0);
  double fct = Crack_Fct_Noakowski(k, h_k, f_nominal, tsf);
  double sigma_sr = Crack_Factor_A_Noakowski(k) * m * fct / rho_a;
  double c, s;
  if (sigma_sr > sigma) {
    sigma_sr = sigma;
    c = 4.65;
    // The three branches set the stress s left for the width: 0.44 sigma here, 0.58 sigma without
    // a cracking stress, and otherwise sigma less 0.42 sigma_sr.
    s = sigma - 0.56 * sigma;
  } else if (sigma_sr < 0.001) {
    sigma_sr = sigma;
    c = 3.4875;
    s = sigma - 0.42 * sigma;
  } else {
    c = 3.4875;
    s = sigma - 0.42 * sigma_sr;
  }
  r.valid = 1;
  r.sigma_sr = sigma_sr;
  // For a tiny s the limit stays 0, which the convergence step passes over. Otherwise it inverts
  // the width formula below, so before clamping a phi equal to the limit gives width wk.
  if (s > 0.001)
    r.limit = Clamp_Limit_Diameter(std::pow(sigma_sr, -e1) * std::pow(wk * es / (c * s), e2) * p);
  r.width = (c * s / es) * std::pow(phi * std::pow(sigma_sr, e1) / p, 1.0 / e2);
  return r;
}
