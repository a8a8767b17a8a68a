// Edge integrals of monomials (Green's theorem), the edge callbacks of the
// outline walks and the integrals of a centreline strip.

#include <cmath>

#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace {

// Turns outlines into area integrals edge by edge: Edge_Moment gives one straight edge's share of
// the integral of y^a z^b, and the callbacks add shares, lengths or extents to the record passed
// as user. The shares make up an area integral only over a closed path, positive when it turns
// from y towards z. The callbacks return 1, so they do not stop a walk. Centreline strips are
// integrated in closed form from their geometry block instead.
constexpr int kBinomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
// Mean of xi^n over -1..1: 1 / (n + 1) for even n, 0 for odd n. Powers go up to 6, since a and b
// each stop at 3.
constexpr double kXiMean[7] = {1.0, 0.0, 1.0 / 3.0, 0.0, 1.0 / 5.0, 0.0, 1.0 / 7.0};

double Power(double x, int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= x;
  return p;
}

// Exponents of y and z for the ten sums, in the order 1, y, z, y², yz, z², y³, y²z, yz², z³; the
// result slots 0 to 9 follow it.
constexpr int kMomentA[10] = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0};
constexpr int kMomentB[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};

}  // namespace

// Expands both powers about the edge's midpoint, which makes the mean exact. An edge in line with
// the origin gives 0. For the area of the unit square, the edge (1,0) to (1,1) gives 2 * 0.5 * 1 /
// 2 = 0.5, the edge (1,1) to (0,1) another 0.5 and the other two 0.
double Edge_Moment(int a, int b, double y1, double z1, double y2, double z2) {
  if (a < 0 || a > 3 || b < 0 || b > 3) return 0.0;
  const double ym = (y1 + y2) * 0.5, zm = (z1 + z2) * 0.5;
  const double dy = (y2 - y1) * 0.5, dz = (z2 - z1) * 0.5;
  // mean over xi of (ym + dy xi)^a (zm + dz xi)^b
  double mean = 0.0;
  for (int i = 0; i <= a; ++i) {
    const double ca = kBinomial[a][i] * Power(ym, a - i) * Power(dy, i);
    for (int j = 0; j <= b; ++j) {
      const double cb = kBinomial[b][j] * Power(zm, b - j) * Power(dz, j);
      mean += ca * cb * kXiMean[i + j];
    }
  }
  return 2.0 * (dz * ym - dy * zm) / (a + b + 2) * mean;
}

// An edge that does not start where the last one ended is traced but still summed.
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double u1, double u2,
                                    void* user) {
  auto* r = static_cast<DWQB_Shear_Constants*>(user);
  if (!r) return 1;
  if (r->started) {
    const double jump = std::fabs(y1 - r->prev_y) + std::fabs(z1 - r->prev_z);
    if (jump > 1e-6)
      Trace_Printf("Apply_Init_Line_Shear_Constants(%d, %.2f): Sprung (%.2e)\n"
                   "    vor (%.2f: %.2f,%.2f) --> (%.2f: %.2f,%.2f)\n",
                   r->id ? *r->id : 0, r->value, jump, u1, y1, z1, u2, y2, z2);
  }
  r->started = 1;
  r->sum_a += Edge_Moment(0, 0, y1, z1, y2, z2);
  r->sum_y += Edge_Moment(1, 0, y1, z1, y2, z2);
  r->sum_z += Edge_Moment(0, 1, y1, z1, y2, z2);
  r->prev_y = y2;
  r->prev_z = z2;
  return 1;
}

void Add_Edge_Moments(double* v, std::int32_t* started, double y1, double z1, double y2, double z2) {
  if (!v) return;
  for (int k = 0; k < 10; ++k) v[k] += Edge_Moment(kMomentA[k], kMomentB[k], y1, z1, y2, z2);
  if (!started || !*started) {
    if (started) *started = 1;
    v[10] = y1;
    v[11] = y2;
    v[12] = z1;
    v[13] = z2;
    return;
  }
  v[10] = std::fmin(v[10], std::fmin(y1, y2));
  v[11] = std::fmax(v[11], std::fmax(y1, y2));
  v[12] = std::fmin(v[12], std::fmin(z1, z2));
  v[13] = std::fmax(v[13], std::fmax(z1, z2));
}

int Edge_Moments_Callback(double y1, double z1, double y2, double z2, double, double, void* user) {
  auto* r = static_cast<DWQB_Moment_Sums*>(user);
  if (r) Add_Edge_Moments(r->values, r->started, y1, z1, y2, z2);
  return 1;
}

// Sums chords, so an arc walked in pieces comes out slightly shorter than its true length.
int Edge_Length_Callback(double y1, double z1, double y2, double z2, double, double, void* user) {
  auto* r = static_cast<DWQB_Edge_Length*>(user);
  if (r) r->sum += std::hypot(y2 - y1, z2 - z1);
  return 1;
}

namespace {
void Widen(double* pair, double a, double b, bool first) {
  const double lo = std::fmin(a, b), hi = std::fmax(a, b);
  // The first edge sets the pair outright; otherwise its old content would count as part of the
  // range.
  if (first) {
    pair[0] = lo;
    pair[1] = hi;
  } else {
    pair[0] = std::fmin(pair[0], lo);
    pair[1] = std::fmax(pair[1], hi);
  }
}
}  // namespace

void Extend_Edge_Box(DWQB_Edge_Box* box, double y1, double z1, double y2, double z2) {
  if (!box || !box->target) return;
  double ya = y1 - box->y0, za = z1 - box->z0, yb = y2 - box->y0, zb = z2 - box->z0;
  // Both linear forms use the shifted but unturned coordinates, so they must be taken before the
  // rotation. A linear form has its extremes at the ends of an edge, so two points suffice.
  const double f1a = box->a * ya + box->b * za, f1b = box->a * yb + box->b * zb;
  const double f2a = box->c * ya + box->d * za, f2b = box->c * yb + box->d * zb;
  if (box->rotate) {
    const double c = box->cos_r, s = box->sin_r;
    const double ra = ya * c - za * s, sa = ya * s + za * c;
    const double rb = yb * c - zb * s, sb = yb * s + zb * c;
    ya = ra;
    za = sa;
    yb = rb;
    zb = sb;
  }
  const bool first = !box->started;
  Widen(box->target + 0, f1a, f1b, first);
  Widen(box->target + 2, f2a, f2b, first);
  Widen(box->target + 4, ya, yb, first);
  Widen(box->target + 6, za, zb, first);
  box->started = 1;
}

int Edge_Box_Callback(double y1, double z1, double y2, double z2, double, double, void* user) {
  Extend_Edge_Box(static_cast<DWQB_Edge_Box*>(user), y1, z1, y2, z2);
  return 1;
}

void Get_Centreline_Point(const DWQB_Geometry* g, double* y, double* z, double u) {
  double py = 0.0, pz = 0.0;
  if (g) {
    double x, d;
    if (g->pieces < 1) {
      x = u * g->half_chord;
      d = g->radius;
    } else {
      x = g->radius * std::sin(u * g->half_angle);
      d = g->radius * std::cos(u * g->half_angle);
    }
    py = g->y_c + g->cos_a * x - g->sin_a * d;
    pz = g->z_c + g->sin_a * x + g->cos_a * d;
  }
  if (y) *y = py;
  if (z) *z = pz;
}

// Integrates from u = -1 to the given u with the area concentrated on the centreline; ayy is the
// integral of y², azz that of z². At u = -1 the results are 0.
void Calc_Line_Partial_Integrals(const DWQB_Line* line, double u, double* a_out, double* ay, double* az,
                                 double* ayy, double* azz, double* ayz) {
  double A = 0, Sy = 0, Sz = 0, Jyy = 0, Jzz = 0, Jyz = 0;
  if (line) {
    const DWQB_Geometry& g = line->geometry;
    auto t_at = [&](double v) { return 2.0 * (g.half_t + g.half_dt * v); };
    const double h = (u + 1.0) / 2.0;
    const double Lu = g.length * h;
    const double tm = (t_at(-1.0) + t_at(u)) / 2.0;
    A = tm * Lu;
    // Relative half-difference of the thickness, so that t = tm * (1 + grad * xi) over the part.
    // Thicknesses 2 and 4 with u = 0 leave a part from 2 to 3, with tm 2.5 and grad 0.2.
    const double grad = tm != 0.0 ? (t_at(u) - t_at(-1.0)) / 2.0 / tm : 0.0;
    if (g.pieces < 1) {
      const double c = g.cos_a, s = g.sin_a;
      const double cy = g.y_c + c * g.half_chord * (h - 1.0);
      const double cz = g.z_c + s * g.half_chord * (h - 1.0);
      const double e = A * Lu * grad / 6.0;
      const double j = A * Lu * Lu / 12.0;
      Sy = A * cy + c * e;
      Sz = A * cz + s * e;
      Jyy = A * cy * cy + 2 * c * e * cy + c * c * j;
      Jzz = A * cz * cz + 2 * s * e * cz + s * s * j;
      Jyz = A * cy * cz + e * (s * cy + c * cz) + c * s * j;
    } else {
      const double R = g.radius, beta = g.half_angle;
      const double alpha = std::atan2(g.sin_a, g.cos_a);
      // phi is half the angle of the part, and psi turns the local axes m and n to its middle; at
      // u = 1 psi equals alpha.
      const double phi = h * beta;
      const double psi = alpha + beta - phi;
      double f1, f2, f3, f4;
      // At u = -1 phi is 0 and the closed forms would divide 0 by 0, hence the series.
      if (std::fabs(phi) < 1e-6) {
        f1 = 1.0 - phi * phi / 6.0;
        f2 = phi / 3.0 * (1.0 - phi * phi / 10.0);
        f3 = 1.0 - 2.0 * phi * phi / 3.0;
        f4 = 2.0 * phi / 3.0 * (1.0 - 0.4 * phi * phi);
      } else {
        f1 = std::sin(phi) / phi;
        f2 = (std::sin(phi) / phi - std::cos(phi)) / phi;
        f3 = std::sin(2 * phi) / (2 * phi);
        f4 = (std::sin(2 * phi) / (2 * phi) - std::cos(2 * phi)) / (2 * phi);
      }
      const double Sn = f1 * A * R, Sm = f2 * grad * A * R;
      const double k = A * R * R / 2.0;
      const double Jnn = k * (1 + f3), Jmm = k * (1 - f3), Jnm = k * grad * f4;
      const double sp = std::sin(psi), cp = std::cos(psi);
      const double Y1 = Sm * cp - Sn * sp, Z1 = Sm * sp + Sn * cp;
      const double jyy = Jnn * sp * sp + Jmm * cp * cp - 2 * Jnm * sp * cp;
      const double jzz = Jnn * cp * cp + Jmm * sp * sp + 2 * Jnm * sp * cp;
      const double jyz = (Jmm - Jnn) * sp * cp + Jnm * (cp * cp - sp * sp);
      // Moves from the arc's centre to the origin. The first moments Y1 and Z1 do not vanish about
      // the arc's centre, hence the mixed terms.
      Sy = A * g.y_c + Y1;
      Sz = A * g.z_c + Z1;
      Jyy = A * g.y_c * g.y_c + 2 * g.y_c * Y1 + jyy;
      Jzz = A * g.z_c * g.z_c + 2 * g.z_c * Z1 + jzz;
      Jyz = A * g.y_c * g.z_c + g.y_c * Z1 + g.z_c * Y1 + jyz;
    }
  }
  if (a_out) *a_out = A;
  if (ay) *ay = Sy;
  if (az) *az = Sz;
  if (ayy) *ayy = Jyy;
  if (azz) *azz = Jzz;
  if (ayz) *ayz = Jyz;
}
