// Section values of the thick-walled method from the integral sums of the
// result tree: the bottom-up sums, centroid, principal axes, third-order
// terms, moduli and the shear centre with the warping constant.

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "thickwall/dwqb_results.hpp"

namespace {

constexpr double kQuarterPi = M_PI / 4;

// The 14 plain values from A, ∫y, ∫z, ∫y², ∫yz, ∫z² (in this order).
void Plain_Values(const double* s, double* out) {
  // Clearing first supplies the results of the skipped branches: centroid 0 when the area is not
  // positive, angle 0 when the axes are already principal.
  std::memset(out, 0, 14 * sizeof(double));
  const double A = s[0];
  out[0] = A;
  out[3] = s[1];
  out[4] = s[2];
  out[5] = s[5];  // ∫z²
  out[6] = s[3];  // ∫y²
  out[7] = s[4];  // ∫yz
  double Iy = s[5], Iz = s[3], Iyz = s[4];
  if (A > 0.0) {
    out[1] = s[1] / A;
    out[2] = s[2] / A;
    // Parallel-axis shift from the origin to the centroid; out[5] to out[7] keep the moments about
    // the origin.
    Iy -= out[2] * out[2] * A;
    Iz -= out[1] * out[1] * A;
    Iyz -= out[1] * out[2] * A;
  }
  out[8] = Iy;
  out[9] = Iz;
  out[10] = Iyz;
  if (std::fabs(Iyz) > 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
    double alpha = 0.5 * std::atan2(-2.0 * Iyz, Iy - Iz);
    const double r = std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyz * Iyz);
    double I1 = (Iy + Iz + r) / 2, I2 = (Iy + Iz - r) / 2;
    // After the fold the angle lies within ±45°, and I1 is the larger moment exactly when Iy is
    // not below Iz. The values must be swapped together with the angle.
    if (alpha > kQuarterPi) {
      std::swap(I1, I2);
      alpha -= M_PI / 2;
    } else if (alpha < -kQuarterPi) {
      std::swap(I1, I2);
      alpha += M_PI / 2;
    }
    out[11] = alpha;
    out[12] = I1;
    out[13] = I2;
  } else {
    out[12] = Iy;
    out[13] = Iz;
  }
}

double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

// Rebuilds a group from its children, subgroups first. Line records are input and must be filled
// beforehand. The reset also wipes a group's warping sums, so Sum_Group_Warping has to run
// afterwards.
void Sum_Group_Record(DWQB_Result_Group* g) {
  if (!g || g->kind != kResultGroup) return;
  std::memset(g->values, 0, sizeof g->values);
  bool box_started = false;
  for (std::int32_t i = 0; i < g->count; ++i) {
    DWQB_Result_Group* c = Group_Items(g)[i];
    if (!c) continue;
    if (c->kind == kResultGroup) Sum_Group_Record(c);
    // Lines set aside are kept out of the outline sums and the extremes but still enter the strip
    // sums, torsion terms and perimeters below.
    if (c->kind != kResultLineAside) {
      for (int k = 0; k <= 9; ++k) g->values[k] += c->values[k];
      // The first counted child supplies the extremes. Starting from the cleared record would pull
      // them to 0: minima 5 and 8 would give 0 instead of 5.
      if (!box_started) {
        for (int k = 10; k <= 15; ++k) g->values[k] = c->values[k];
        box_started = true;
      } else {
        for (int k = 10; k <= 14; k += 2) {
          g->values[k] = std::fmin(g->values[k], c->values[k]);
          g->values[k + 1] = std::fmax(g->values[k + 1], c->values[k + 1]);
        }
      }
    }
    for (int k = 18; k <= 27; ++k) g->values[k] += c->values[k];
    for (int k : {45, 47, 48, 49}) g->values[k] += c->values[k];
  }
}

// Adds to slots 28 to 34 without clearing them, so it relies on the reset in Sum_Group_Record; a
// second run without it would count the children again.
void Sum_Group_Warping(DWQB_Result_Group* g) {
  if (!g || g->kind != kResultGroup) return;
  for (std::int32_t i = 0; i < g->count; ++i) {
    DWQB_Result_Group* c = Group_Items(g)[i];
    if (!c) continue;
    if (c->kind == kResultGroup) Sum_Group_Warping(c);
    for (int k = 28; k <= 34; ++k) g->values[k] += c->values[k];
  }
}

// Returns 1 and leaves the symmetric matrix (a, c; c, b) alone if its eigenvalues are within a
// factor of 1e6. Otherwise it lifts the smaller one, rewrites the matrix and returns 0. For a = 4,
// b = c = 0 the second eigenvalue becomes 4e-6 and d = 62500.
int Regularised_Inverse_Det(double* a, double* b, double* c, double* d) {
  const double root = std::sqrt((*a - *b) * (*a - *b) + 4.0 * *c * *c);
  double l1 = (*a + *b + root) / 2, l2 = (*a + *b - root) / 2;
  // A product that is zero or negative is passed through uninverted, which avoids dividing by
  // zero.
  auto inverse = [](double p) { return p > 0.0 ? 1.0 / p : p; };
  if (std::fabs(l1) >= 1e-6 * std::fabs(l2) && std::fabs(l2) >= 1e-6 * std::fabs(l1)) {
    if (d) *d = inverse(l1 * l2);
    return 1;
  }
  if (std::fabs(l1) < std::fabs(l2))
    l1 = std::copysign(1e-6 * std::fabs(l2), l1);
  else
    l2 = std::copysign(1e-6 * std::fabs(l1), l2);
  if (d) *d = inverse(l1 * l2);
  // Rebuilds the matrix from the changed eigenvalues in the unchanged principal directions.
  const double phi = 0.5 * std::atan2(-2.0 * *c, *a - *b);
  const double cp = std::cos(phi), sp = std::sin(phi);
  *a = cp * cp * l1 + sp * sp * l2;
  *b = sp * sp * l1 + cp * cp * l2;
  *c = cp * sp * (l2 - l1);
  return 0;
}

int Calc_Values_From_Sums(const double* sums, double* out) {
  if (!sums || !out) return 0;
  // Slot 18 starts the centreline strip sums, stored in the same order as the outline sums at slot
  // 0.
  Plain_Values(sums + 18, out);
  return 0;
}

// Works on the outline sums from slot 0 and fills the block up to 25. Later slots stay 0, since
// they need a walk along the outline, as in Calc_Section_Integrals.
int Calc_Values_From_Sums_Ext(const double* s, double* out) {
  if (!s || !out) return 0;
  std::memset(out, 0, kSectionBlock * sizeof(double));
  Plain_Values(s, out);
  const double yc = out[1], zc = out[2];
  const double Sy = s[1], Sz = s[2], Syy = s[3], Syz = s[4], Szz = s[5];
  double Py = s[6] + s[8], Pz = s[7] + s[9];
  if (s[0] > 0.0) {
    Py += -yc * (Syy + Szz) + 2 * zc * (yc * Sz - Syz) + 2 * yc * (yc * Sy - Syy);
    Pz += -zc * (Syy + Szz) + 2 * zc * (zc * Sz - Szz) + 2 * yc * (zc * Sy - Syz);
  }
  const double alpha = out[11];
  double Pe = Py, Pf = Pz;
  if (alpha != 0.0) {
    Pe = Py * std::cos(alpha) + Pz * std::sin(alpha);
    Pf = -Py * std::sin(alpha) + Pz * std::cos(alpha);
  }
  out[14] = out[13] > 0.0 ? Pe / out[13] : 0.0;
  out[15] = out[12] > 0.0 ? Pf / out[12] : 0.0;
  out[16] = s[10] - yc;
  out[17] = s[11] - yc;
  out[18] = s[12] - zc;
  out[19] = s[13] - zc;
  out[20] = s[14];
  out[21] = s[15];
  out[22] = Quotient(out[8], out[18]);
  out[23] = Quotient(out[8], out[19]);
  out[24] = Quotient(out[9], out[16]);
  out[25] = Quotient(out[9], out[17]);
  return 0;
}

// Needs a record holding both the strip sums and the warping sums 28 to 34. Zero area leaves the
// nine results at 0.
int Calc_Part_Shear_Centre(const double* v, double* out) {
  if (!v || !out) return 0;
  std::memset(out, 0, 9 * sizeof(double));
  const double A = v[18];
  if (A == 0.0) return 0;
  const double Sy = v[19], Sz = v[20], Syy = v[21], Syz = v[22], Szz = v[23];
  const double Syyy = v[24], Syyz = v[25], Syzz = v[26], Szzz = v[27];
  const double Sw = v[28], Swy = v[29], Swz = v[30], Sww = v[31], Swyy = v[32], Swzz = v[34];
  const double yc = Sy / A, zc = Sz / A, wm = Sw / A;
  double Czz = Szz - zc * Sz, Cyy = Syy - yc * Sy, Cyz = Syz - yc * Sz;
  const double Kz = Swz - zc * Sw, Ky = Swy - yc * Sw;
  // Copies, because the call may overwrite its arguments while Czz, Cyy and Cyz are still needed
  // unchanged.
  double a = Czz, b = Cyy, c = -Cyz, d = 0.0;
  double ym = yc, zm = zc, shift_z = 0.0, shift_y = 0.0;
  const double Tz = zc * Syz + Swz - Sz * wm - Szz * yc - zc * Sw;
  const double Ty = zc * Syy + Swy - yc * Syz - wm * Sy - yc * Sw;
  // Only a well-conditioned matrix is solved for the point (ym, zm); otherwise it stays at the
  // centroid and both shifts stay 0.
  if (Regularised_Inverse_Det(&a, &b, &c, &d)) {
    ym = (Kz * Cyy - Ky * Cyz) * d;
    zm = (Kz * Cyz - Ky * Czz) * d;
    shift_z = (ym - yc) * Tz;
    shift_y = (zc - zm) * Ty;
  }
  out[0] = ym;
  out[1] = zm;
  out[2] = v[16];
  out[3] = v[17];
  out[6] = Tz;
  out[7] = Ty;
  double Iw = Sww - wm * wm * A - Kz * ym + Ky * zm;
  // Smaller values are treated as no warping: Iw becomes 0 and out[8] keeps its 0. With A = 10 and
  // a torsion sum of 200 the limit is 0.002.
  if (Iw >= A * 1e-6 * (v[45] + v[46])) {
    out[5] = Iw + shift_z + shift_y;
    if (Iw > 0.0)
      out[8] = (Swyy + Swzz - (Szzz + Syyz) * ym - (Szz + Syy) * (yc * zm + wm - zc * ym) + (Syyy + Syzz) * zm) / Iw;
  } else {
    Iw = 0.0;
    out[5] = shift_z + shift_y;
  }
  out[4] = Iw;
  return 0;
}
