/*
 * Turns cross-section dimensions into areas, second moments, section moduli and torsion values in
 * closed form. Solid shapes and sections given by values go through one entry, which fills a
 * numbered array. Rolled and welded types go through the other, which fills a struct and flags the
 * groups it computed. Most typed sections are split into rectangles that are summed about their
 * common centroid; angles and Z shapes are then turned to principal axes. Moduli on the negative
 * side carry a negative sign. No state is kept between calls.
 */
#include "steel/section_formulas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// π to the fifth power, from the series for the torsion constant of a rectangle.
constexpr double kPi5 = 306.01968478528136;
constexpr double k8OverPi2 = 0.8105694691387022;

// An exactly zero divisor gives 0, so a section with a missing dimension yields a zero modulus
// instead of infinity or NaN.
double Safe_Div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

struct Rect {
  double b, h;  // width (y), height (z)
  double y, z;  // centre
  double A() const { return b * h; }
};

// I_1 is the integral of z² and I_2 that of y², both about the centroid once Sum_Rects has
// finished. I_yz keeps its sign, which decides the direction of the principal axes.
struct Sums {
  double A = 0, y_s = 0, z_s = 0, I_1 = 0, I_2 = 0, I_yz = 0;
};

// Gathers all moments about the origin of the given coordinates first and shifts them to the
// centroid at the end, so the rectangles may come in any order. They must not overlap, since
// shared area would count twice.
Sums Sum_Rects(const Rect* r, int n) {
  Sums s;
  double sy = 0, sz = 0, syy = 0, szz = 0, syz = 0;
  for (int i = 0; i < n; ++i) {
    const double a = r[i].A();
    s.A += a;
    sy += r[i].y * a;
    sz += r[i].z * a;
    // Own second moment h²/12 plus the offset z², both times the area. A 10 by 1 flange at z =
    // -4.5 adds (1/12 + 20.25) · 10 = 203.3.
    szz += (r[i].h * r[i].h / 12.0 + r[i].z * r[i].z) * a;
    syy += (r[i].b * r[i].b / 12.0 + r[i].y * r[i].y) * a;
    syz += r[i].y * r[i].z * a;
  }
  // With no area the centroid stays at the origin and the shifts below subtract nothing.
  if (s.A != 0.0) {
    s.y_s = sy / s.A;
    s.z_s = sz / s.A;
  }
  s.I_1 = szz - s.A * s.z_s * s.z_s;
  s.I_2 = syy - s.A * s.y_s * s.y_s;
  s.I_yz = syz - s.A * s.y_s * s.z_s;
  return s;
}

// The distances are signed and measured from the centroid, so the minimum ones give the negative
// moduli. I_1 and I_2 must already be final in v, as Principal and the callers ensure.
void Set_Moduli(Section_Type_Values& v, double zeta_max, double zeta_min, double eta_max, double eta_min) {
  v.W_1_pos = Safe_Div(v.I_1, zeta_max);
  v.W_1_neg = Safe_Div(v.I_1, zeta_min);
  v.W_2_pos = Safe_Div(v.I_2, eta_max);
  v.W_2_neg = Safe_Div(v.I_2, eta_min);
}

// Principal axes and extreme fibres of an angle or Z from its corners.
void Principal(Section_Type_Values& v, const Sums& s, const double (*corner)[2], int n) {
  double I1 = s.I_1, I2 = s.I_2, alpha = 0.0;
  // The threshold is relative to the size of the section. Below it the product moment counts as
  // rounding noise, and the given axes are kept with alpha 0.
  if (std::fabs(s.I_yz) > 1e-6 * (std::fabs(s.I_1) + std::fabs(s.I_2))) {
    constexpr double pi = std::numbers::pi;
    // This angle makes the integral of zeta² the maximum, which is why mean + half goes to I1
    // first. Half of atan2 can reach 90° in size, hence the folding that follows.
    alpha = 0.5 * std::atan2(-2.0 * s.I_yz, s.I_1 - s.I_2);
    const double mean = 0.5 * (s.I_1 + s.I_2);
    const double half = 0.5 * std::sqrt((s.I_1 - s.I_2) * (s.I_1 - s.I_2) + 4.0 * s.I_yz * s.I_yz);
    I1 = mean + half;
    I2 = mean - half;
    if (alpha >= pi / 2) {
      alpha -= pi;
      std::swap(I1, I2);
    } else if (alpha <= -pi / 2) {
      alpha += pi;
      std::swap(I1, I2);
    }
    // Keeps axis 1 within 45° of the y axis. A quarter turn exchanges the axes, so the moments
    // must swap with it: 60° becomes -30° and I1 then holds the smaller value. I_1 is therefore
    // not always the larger one.
    if (alpha > pi / 4) {
      alpha -= pi / 2;
      std::swap(I1, I2);
    } else if (alpha < -pi / 4) {
      alpha += pi / 2;
      std::swap(I1, I2);
    }
  }
  const double c = std::cos(alpha), sn = std::sin(alpha);
  double eta_min = 0, eta_max = 0, zeta_min = 0, zeta_max = 0;
  for (int i = 0; i < n; ++i) {
    // Corners are shifted to the centroid before turning, because the moduli need distances from
    // the principal axes. Re-entrant corners in the list do no harm, as only the extremes count.
    const double dy = corner[i][0] - s.y_s, dz = corner[i][1] - s.z_s;
    const double eta = dy * c + dz * sn;
    const double zeta = dz * c - dy * sn;
    if (i == 0 || eta < eta_min) eta_min = eta;
    if (i == 0 || eta > eta_max) eta_max = eta;
    if (i == 0 || zeta < zeta_min) zeta_min = zeta;
    if (i == 0 || zeta > zeta_max) zeta_max = zeta;
  }
  v.alpha = alpha;
  v.I_1 = I1;
  v.I_2 = I2;
  Set_Moduli(v, zeta_max, zeta_min, eta_max, eta_min);
}

// Scales the factor by the thinner over the thicker plate, so the result never exceeds the factor:
// 0.145 with 0.5 and 1 gives 0.0725. If neither thickness is positive the junction adds nothing.
double Junction_A(double factor, double s, double t) {
  const double mx = std::max(s, t);
  return mx > 0.0 ? factor * std::min(s, t) / mx : 0.0;
}

double Pow4(double x) { return x * x * x * x; }
double Cube(double x) { return x * x * x; }

}  // namespace

double Rect_Torsion_Constant(double* I_T, double a, double b) {
  // Written as a negated comparison so that NaN also ends here with zeros.
  if (!(a > 0.0) || !(b > 0.0)) {
    if (I_T) *I_T = 0.0;
    return 0.0;
  }
  const double t = std::min(a, b), h = std::max(a, b);
  const double c = std::numbers::pi / 2.0 * h / t;
  double s_t = 0.0, s_s = 0.0;
  for (int n = 1; n <= 29; n += 2) {
    const double nc = n * c;
    const double term_t = std::tanh(nc) / std::pow(static_cast<double>(n), 5);
    // 1 / cosh(x) written with e^-x so that long strips do not overflow.
    const double e = std::exp(-nc);
    const double term_s = 2.0 * e / (1.0 + e * e) / (static_cast<double>(n) * n);
    s_t += term_t;
    s_s += term_s;
    // Both series must have settled, since one feeds the constant and the other the modulus. For a
    // square this happens at n = 11; the bound of 29 limits the work in any case.
    if (std::fabs(term_t) < 1e-5 && term_s < 1e-5) break;
  }
  const double it = (1.0 - 192.0 * t * s_t / (kPi5 * h)) * h * t * t * t / 3.0;
  if (I_T) *I_T = it;
  // The bracket corrects the thin-strip stress to the peak shear at the middle of the long side.
  // It tends to 1 for long strips, where the modulus becomes I_T / t.
  return (it / t) / (1.0 - k8OverPi2 * s_s);
}

// Fills a local array of 17 values and copies the first n. The slots are area 0, torsion modulus
// 1, bending moduli 2 to 5, shear areas 6 and 7, second moments 8 and 9, torsion constant 10 and
// outline distances from 12 on; 11 and 15 stay zero. The return value is 0 on every path, so it
// tells nothing about success, and bad arguments leave result untouched.
int Calc_Solid_Section_Values(int shape, const float* dims, double* result, int n) {
  if (n < 1 || !dims || !result) return 0;
  double r[17] = {};
  const auto d = [dims](int i) { return static_cast<double>(dims[i]); };
  switch (shape) {
    case 1: {
      const double b = d(0), h = d(1);
      const double A = b * h;
      r[0] = A;
      r[8] = b * h * h * h / 12.0;
      r[9] = h * b * b * b / 12.0;
      r[2] = Safe_Div(r[8], h / 2);
      r[3] = Safe_Div(r[8], -h / 2);
      r[4] = Safe_Div(r[9], b / 2);
      r[5] = Safe_Div(r[9], -b / 2);
      // The peak shear stress in a rectangle is 1.5 times the mean, so the area is reduced to two
      // thirds.
      r[6] = r[7] = 2.0 * A / 3.0;
      r[1] = Rect_Torsion_Constant(&r[10], b, h);
      r[12] = h / 2;
      r[13] = -b / 2;
      r[14] = b / 2;
      r[16] = h;
      break;
    }
    case 4: {
      // The dimensions are diameters; an inner one of 0 means a solid bar.
      const double ro = d(0) / 2, ri = d(1) / 2;
      const double I = std::numbers::pi * (Pow4(ro) - Pow4(ri)) / 4.0;
      const double A = std::numbers::pi * (ro * ro - ri * ri);
      r[0] = A;
      r[8] = r[9] = I;
      r[10] = 2.0 * I;
      r[1] = Safe_Div(r[10], ro);
      r[2] = r[4] = Safe_Div(I, ro);
      r[3] = r[5] = Safe_Div(I, -ro);
      // Peak shear is 4/3 of the mean in a solid circle and about twice the mean in a thin tube,
      // hence 0.75 and 0.5 of the area.
      r[6] = r[7] = (d(1) <= 0.0 ? 0.75 : 0.5) * A;
      r[12] = ro;
      r[13] = -ro;
      r[14] = ro;
      r[16] = d(0);
      break;
    }
    case 2: {
      // Two stacked rectangles: d(0) by d(3) below and d(2) by d(1) above, with z measured up from
      // the lower edge.
      const double Ab = d(0) * d(3), At = d(2) * d(1);
      const double A = Ab + At;
      const double zb = d(3) / 2, zt = d(3) + d(1) / 2;
      const double zs = Safe_Div(Ab * zb + At * zt, A);
      const double I1 = d(0) * Cube(d(3)) / 12 + Ab * (zb - zs) * (zb - zs) + d(2) * Cube(d(1)) / 12 +
                        At * (zt - zs) * (zt - zs);
      const double H = d(1) + d(3), w = std::max(d(0), d(2));
      r[0] = A;
      r[8] = I1;
      r[9] = (d(0) * d(0) * Ab + d(2) * d(2) * At) / 12.0;
      r[2] = Safe_Div(I1, H - zs);
      r[3] = Safe_Div(I1, -zs);
      r[4] = Safe_Div(r[9], w / 2);
      r[5] = Safe_Div(r[9], -w / 2);
      // Distance from the centroid to the upper edge, equal to H - zs.
      const double k = Safe_Div(At * d(1) + (2 * d(1) + d(3)) * Ab, 2 * A);
      // Shear area as I · b / S. For a constant width b over the distance k, S is b · k² / 2 and
      // the width cancels. A single rectangle with k = h / 2 gives 2A / 3 again.
      r[6] = Safe_Div(2 * I1, k * k);
      r[7] = 2 * A / 3;
      r[1] = Rect_Torsion_Constant(&r[10], d(0), H);
      r[12] = zs;
      r[13] = -w / 2;
      r[14] = w / 2;
      r[16] = H;
      break;
    }
    case 3: {
      // Three stacked rectangles, counted upwards: d(5) by d(4), d(3) by d(2) and d(1) by d(0).
      const double Ab = d(5) * d(4), Am = d(3) * d(2), At = d(1) * d(0);
      const double A = Ab + Am + At;
      const double zb = d(4) / 2, zm = d(4) + d(2) / 2, zt = d(4) + d(2) + d(0) / 2;
      const double zs = Safe_Div(Ab * zb + Am * zm + At * zt, A);
      const double I1 = d(5) * Cube(d(4)) / 12 + Ab * (zb - zs) * (zb - zs) + d(3) * Cube(d(2)) / 12 +
                        Am * (zm - zs) * (zm - zs) + d(1) * Cube(d(0)) / 12 + At * (zt - zs) * (zt - zs);
      const double H = d(0) + d(2) + d(4), w = std::max({d(1), d(3), d(5)});
      r[0] = A;
      r[8] = I1;
      r[9] = (d(1) * d(1) * At + d(3) * d(3) * Am + d(5) * d(5) * Ab) / 12.0;
      r[2] = Safe_Div(I1, zs);
      r[3] = Safe_Div(I1, zs - H);
      r[4] = Safe_Div(r[9], w / 2);
      r[5] = Safe_Div(r[9], -w / 2);
      // Height of the centroid above the joint between the lowest and the middle rectangle; the
      // lowest one lies under that joint and so enters with a minus sign.
      const double k = Safe_Div(Am * d(2) + (2 * d(2) + d(0)) * At - d(4) * Ab, 2 * A);
      // Again I · b / S, with b the middle width. S now holds the whole lowest rectangle besides
      // the part of the middle one below the centroid; Ab / Am · d(2) is Ab divided by that width.
      r[6] = Safe_Div(2 * I1, k * k + Safe_Div(Ab, Am) * d(2) * (2 * k + d(4)));
      r[7] = 2 * A / 3;
      r[1] = Rect_Torsion_Constant(&r[10], d(3), H);
      r[12] = zs;
      r[13] = -w / 2;
      r[14] = w / 2;
      r[16] = H;
      break;
    }
    case 99: {
      // Values arrive in metre units and leave in centimetre units. This shape reads up to d(12),
      // so dims needs at least 13 entries.
      const double A = 1e4 * d(0), I1 = 1e8 * d(1), I2 = 1e8 * d(2);
      const double w = 100 * d(4), H = 100 * d(5);
      const double e1p = d(9) != 0 ? std::fabs(1e-6 * I1 / d(9)) : H / 2;
      const double e1n = d(10) != 0 ? -std::fabs(1e-6 * I1 / d(10)) : -H / 2;
      const double e2p = d(11) != 0 ? std::fabs(1e-6 * I2 / d(11)) : w / 2;
      const double e2n = d(12) != 0 ? -std::fabs(1e-6 * I2 / d(12)) : -w / 2;
      r[0] = A;
      r[8] = I1;
      r[9] = I2;
      r[10] = 1e8 * d(3);
      r[2] = Safe_Div(I1, e1p);
      r[3] = Safe_Div(I1, e1n);
      r[4] = Safe_Div(I2, e2p);
      r[5] = Safe_Div(I2, e2n);
      r[6] = r[7] = 2 * A / 3;
      r[12] = H / 2;
      r[13] = -w / 2;
      r[14] = w / 2;
      r[16] = H;
      break;
    }
    default:
      r[0] = 1e4 * d(0);
      r[2] = 1e6 * d(3);
      r[3] = 1e6 * d(2);
      break;
  }
  // Entries past the 17 known ones are zeroed, so a longer result array holds no stale data.
  for (int i = 0; i < n; ++i) result[i] = i < 17 ? r[i] : 0.0;
  return 0;
}

// Returns 1 for types 1 to 7 and 13, otherwise 0. The mask selects the groups to compute, and
// flags reports them. At least four dimensions are read for any accepted type, and six for type
// 13.
int Calc_Section_Type_Values(int type, const float* dims, int mask, Section_Type_Values* out) {
  if (!out) return 0;
  // Clears the result before the type is checked, so a refused call leaves zeros. It also drops
  // values from an earlier call: ask for both groups at once if both are needed.
  std::memset(out, 0, sizeof *out);
  if (!dims || type < 1 || type > 13 || (type >= 8 && type <= 12)) return 0;
  Section_Type_Values& v = *out;
  const auto d = [dims](int i) { return static_cast<double>(dims[i]); };
  const double h = d(0), b = d(1), s = d(2), t = d(3);

  if (mask & kSectionMainValues) {
    if (type == 1 || type == 2 || type == 3 || type == 5 || type == 6) {
      Rect r[3];
      int n = 0;
      double corner[8][2];
      int nc = 0;
      switch (type) {
        case 1:
          r[n++] = {b, t, 0, -(h - t) / 2};
          r[n++] = {b, t, 0, (h - t) / 2};
          r[n++] = {s, h - 2 * t, 0, 0};
          break;
        case 2:
          r[n++] = {b, t, 0, -(h - t) / 2};
          // With z pointing down from mid-height, the flange is at the top and the web fills the
          // rest, so its centre lies t / 2 below the middle.
          r[n++] = {s, h - t, 0, t / 2};
          break;
        case 3:
          r[n++] = {b, t, 0, -(h - t) / 2};
          r[n++] = {b, t, 0, (h - t) / 2};
          r[n++] = {s, h - 2 * t, (b - s) / 2, 0};
          break;
        case 5: {
          // Leg along the height on the left, leg along the width at the bottom.
          r[n++] = {s, h, -b / 2 + s / 2, 0};
          r[n++] = {b - s, t, s / 2, h / 2 - t / 2};
          const double c[6][2] = {{-b / 2, -h / 2},    {-b / 2 + s, -h / 2}, {-b / 2 + s, h / 2 - t},
                                  {b / 2, h / 2 - t}, {b / 2, h / 2},       {-b / 2, h / 2}};
          std::memcpy(corner, c, sizeof c);
          nc = 6;
          break;
        }
        case 6: {
          // Web at the centre; the upper flange to the left, the lower one to the right.
          const double f = (b + s) / 2;
          r[n++] = {s, h - 2 * t, 0, 0};
          r[n++] = {f, t, s / 2 - f / 2, -(h - t) / 2};
          r[n++] = {f, t, -s / 2 + f / 2, (h - t) / 2};
          const double c[8][2] = {{-b / 2, -h / 2},      {s / 2, -h / 2},     {s / 2, h / 2 - t},
                                  {b / 2, h / 2 - t},    {b / 2, h / 2},      {-s / 2, h / 2},
                                  {-s / 2, -h / 2 + t},  {-b / 2, -h / 2 + t}};
          std::memcpy(corner, c, sizeof c);
          nc = 8;
          break;
        }
        default:
          break;
      }
      const Sums sm = Sum_Rects(r, n);
      v.A = sm.A;
      v.y_s = sm.y_s;
      v.z_s = sm.z_s;
      // Only these two types have a product moment; the others here are symmetric about at least
      // one axis, so their given axes are already principal.
      if (type == 5 || type == 6) {
        Principal(v, sm, corner, nc);
      } else {
        v.I_1 = sm.I_1;
        v.I_2 = sm.I_2;
        Set_Moduli(v, h / 2 - sm.z_s, -h / 2 - sm.z_s, b / 2 - sm.y_s, -b / 2 - sm.y_s);
      }
      v.width = b;
      v.height = h;
    } else if (type == 4) {
      // A box is the outer rectangle minus the hollow; s is the thickness of the side walls, t
      // that of the top and bottom.
      const double hi = h - 2 * t, bi = b - 2 * s;
      v.A = h * b - hi * bi;
      v.I_1 = (b * h * h * h - bi * hi * hi * hi) / 12.0;
      v.I_2 = (h * b * b * b - hi * bi * bi * bi) / 12.0;
      v.W_1_pos = Safe_Div(v.I_1, h / 2);
      v.W_1_neg = -v.W_1_pos;
      v.W_2_pos = Safe_Div(v.I_2, b / 2);
      v.W_2_neg = -v.W_2_pos;
      v.width = b;
      v.height = h;
    } else if (type == 7) {
      const double D = d(0), tw = d(2);
      const double ro2 = D * D / 4, ri2 = (D - 2 * tw) * (D - 2 * tw) / 4;
      v.A = std::numbers::pi * (ro2 - ri2);
      v.I_1 = v.I_2 = v.A * (ro2 + ri2) / 4;
      const double W = Safe_Div(v.I_1, D / 2);
      v.W_1_pos = v.W_2_pos = W;
      v.W_1_neg = v.W_2_neg = -W;
      v.width = v.height = D;
    } else if (type == 13) {
      const double to = d(1), tu = d(2), sw = d(3), bo = d(4), bu = d(5);
      // The web centre moves by half the difference of the flange thicknesses. With h = 30, to = 2
      // and tu = 1 the web runs from -13 to 14, centred at 0.5.
      Rect r[3] = {{bo, to, 0, -(h - to) / 2}, {sw, h - to - tu, 0, (to - tu) / 2}, {bu, tu, 0, (h - tu) / 2}};
      const Sums sm = Sum_Rects(r, 3);
      v.width = std::max(bo, bu);
      v.height = h;
      v.A = sm.A;
      v.z_s = sm.z_s;
      v.I_1 = sm.I_1;
      // All three plates are centred on y = 0, so no offset terms are needed and y_s stays 0.
      v.I_2 = (sw * sw * r[1].A() + bu * bu * r[2].A() + bo * bo * r[0].A()) / 12.0;
      v.W_1_pos = Safe_Div(v.I_1, h / 2 - sm.z_s);
      v.W_1_neg = Safe_Div(v.I_1, -h / 2 - sm.z_s);
      v.W_2_pos = Safe_Div(v.I_2, v.width / 2);
      v.W_2_neg = -v.W_2_pos;
    }
    v.flags |= kSectionMainValues;
  }

  if (mask & kSectionTorsion) {
    v.flags |= kSectionTorsion;
    switch (type) {
      case 1:
      case 2: {
        const double a = Junction_A(0.145, s, t);
        // Diameter of the circle that touches the outer flange face and passes through both
        // web-to-flange corners: t + s² / (4t), so s = 1 and t = 2 give 2.125. The junction adds
        // to the plate sum in proportion to its fourth power.
        const double D = t != 0 ? (s * s / 4 + t * t) / t : 0.0;
        if (type == 1)
          v.I_T = 2 * a * Pow4(D) + (2 * (b - 0.63 * t) * Cube(t) + (h - 2 * t) * Cube(s)) / 3;
        else
          v.I_T = a * Pow4(D) + ((h - t - 0.315 * s) * Cube(s) + (b - 0.63 * t) * Cube(t)) / 3;
        break;
      }
      case 3:
      case 5:
      case 6: {
        const double a = Junction_A(0.076, s, t);
        // Here the circle touches both outer faces of the corner and passes through the inner one;
        // s = t = 1 gives 1.17. In the plate sums below, 0.315 of the thickness is taken off per
        // free end.
        const double D = 2 * (s + t - std::sqrt(2 * s * t));
        if (type == 3)
          v.I_T = 2 * a * Pow4(D) + (2 * (b - 0.315 * t) * Cube(t) + (h - 2 * t) * Cube(s)) / 3;
        else if (type == 5)
          v.I_T = a * Pow4(D) + ((h - t - 0.315 * s) * Cube(s) + (b - 0.315 * t) * Cube(t)) / 3;
        else
          v.I_T = 2 * a * Pow4(D) + (2 * ((b + s) / 2 - 0.315 * t) * Cube(t) + (h - 2 * t) * Cube(s)) / 3;
        break;
      }
      case 4: {
        // Bredt's formula for a closed cell, on the wall centre lines. With h = b = 11 and s = t =
        // 1, num is 100 and den is 20, so I_T is 1000.
        const double den = t * (h - t) + s * (b - s);
        const double num = (h - t) * (b - s);
        v.I_T = den != 0 ? 2 * s * t * num * num / den : 0.0;
        break;
      }
      case 7: {
        const double ro = d(0) / 2, ri = (d(0) - 2 * d(2)) / 2;
        v.I_T = std::numbers::pi / 2 * (Pow4(ro) - Pow4(ri));
        break;
      }
      case 13: {
        const double to = d(1), tu = d(2), sw = d(3), bo = d(4), bu = d(5);
        // The flanges may differ, so each junction gets its own factor and circle, where type 1
        // simply doubles one.
        const double ao = Junction_A(0.145, sw, to), au = Junction_A(0.145, sw, tu);
        const double Do = to != 0 ? (to * to + sw * sw / 4) / to : 0.0;
        const double Du = tu != 0 ? (tu * tu + sw * sw / 4) / tu : 0.0;
        v.I_T = ((bo - 0.63 * to) * Cube(to) + (bu - 0.63 * tu) * Cube(tu) + (h - to - tu) * Cube(sw)) / 3 +
                ao * Pow4(Do) + au * Pow4(Du);
        break;
      }
      default:
        break;
    }
  }
  return 1;
}
