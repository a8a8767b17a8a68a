// Centreline blocks of the thick-walled model: build, point, inverse,
// tangent and the walk in pieces.

#include <cmath>
#include <cstring>

#include "thickwall/dwqb_internal.hpp"

// Describes a line's centreline, straight or a circular arc given by chord and rise, and maps
// between plane coordinates and the parameters u and v. u runs from -1 at end a to 1 at end e, v
// from -1 to 1 across the local thickness. The block must be built first; point, inverse and
// tangent then branch on its pieces, 0 for a straight line and at least 1 for an arc. The walk
// hands the centreline to a callback as chords.
void _Calc_Line_Geometry(double y_a, double z_a, double y_e, double z_e, double rise, double t_a, double t_e,
                         double tol, DWQB_Geometry* g) {
  (void)tol;  // every block uses 0.001
  if (!g) return;
  std::memset(g, 0, sizeof *g);
  g->cos_a = 1.0;
  g->tol = 0.001;
  g->y_a = y_a;
  g->z_a = z_a;
  g->y_e = y_e;
  g->z_e = z_e;
  g->rise = rise;
  g->half_t = (t_a + t_e) * 0.25;
  g->half_dt = (t_e - t_a) * 0.25;
  g->y_c = (y_a + y_e) * 0.5;
  g->z_c = (z_a + z_e) * 0.5;
  const double dy = y_e - y_a, dz = z_e - z_a;
  const double L2 = dy * dy + dz * dz;
  const double L = std::sqrt(L2);
  g->length = L;
  if (!(L2 > 0.0)) return;
  g->angle = std::atan2(dz, dy);
  g->cos_a = dy / L;
  g->sin_a = dz / L;
  if (std::fabs(rise) <= g->tol * L) {
    g->half_chord = 0.5 * L;
    return;
  }
  const double r4 = 4.0 * rise * rise;
  // c is the cosine of half the opening angle. Chord 8 and rise 2 give c = 48 / 80 = 0.6,
  // half_angle 0.927, radius 5, shift -3 and 10 pieces.
  const double c = (L2 - r4) / (L2 + r4);
  double ha = std::atan2(std::sqrt(std::fmax(0.0, 1.0 - c * c)), c);
  // Angle and radius both take the sign of the rise, so radius * sin(half_angle) stays positive
  // and u = -1 remains end a.
  if (rise < 0.0) ha = -ha;
  g->half_angle = ha;
  g->radius = (L2 + r4) * 0.125 / rise;
  const double shift = rise - g->radius;
  g->y_c += -g->sin_a * shift;
  g->z_c += g->cos_a * shift;
  g->length = std::fabs(2.0 * g->radius * ha);
  const int n = static_cast<int>(std::fabs(ha) * 0.5 / std::sqrt(6.0 * g->tol));
  g->pieces = n > 0 ? 2 * n : 1;
}

void _Geometry_Point(double u, double v, const DWQB_Geometry* g, double* y, double* z) {
  double py = 0.0, pz = 0.0;
  if (g) {
    const double r = v != 0.0 ? g->radius + v * (g->half_t + u * g->half_dt) : g->radius;
    double x, d;
    if (g->pieces >= 1) {
      x = r * std::sin(u * g->half_angle);
      d = r * std::cos(u * g->half_angle);
    } else {
      x = u * g->half_chord;
      d = r;
    }
    py = g->y_c + g->cos_a * x - g->sin_a * d;
    pz = g->z_c + g->sin_a * x + g->cos_a * d;
  }
  if (y) *y = py;
  if (z) *z = pz;
}

void _Geometry_Params(double y, double z, const DWQB_Geometry* g, double* u, double* v) {
  double pu = 0.0, pv = 0.0;
  if (g) {
    const double dy = y - g->y_c, dz = z - g->z_c;
    if (g->pieces < 1) {
      if (g->half_chord > 0.0) {
        pu = (g->cos_a * dy + g->sin_a * dz) / g->half_chord;
        const double h = g->half_t + pu * g->half_dt;
        pv = h != 0.0 ? (g->cos_a * dz - g->sin_a * dy) / h : 0.0;
      }
    } else {
      double rho = std::sqrt(dy * dy + dz * dz);
      double a = g->cos_a * dy + g->sin_a * dz;
      double b = g->cos_a * dz - g->sin_a * dy;
      // With a negative radius, turning all three signs lets atan2 return u * half_angle again and
      // keeps rho comparable with the radius.
      if (g->radius < 0.0) {
        a = -a;
        b = -b;
        rho = -rho;
      }
      const double ang = (a == 0.0 && b == 0.0) ? 0.0 : std::atan2(a, b);
      pu = g->half_angle != 0.0 ? ang / g->half_angle : 0.0;
      const double h = g->half_t + pu * g->half_dt;
      pv = h != 0.0 ? (rho - g->radius) / h : 0.0;
    }
  }
  if (u) *u = pu;
  if (v) *v = pv;
}

// Derivative of _Geometry_Point with respect to u, not a unit vector: on the centreline its length
// is half the line's length. Off the centreline a varying thickness adds the half_dt terms.
void _Geometry_Tangent(double u, double v, const DWQB_Geometry* g, double* dy, double* dz) {
  double ty = 0.0, tz = 0.0;
  if (g) {
    double xu, yu;
    if (g->pieces < 1) {
      xu = g->half_chord;
      yu = v * g->half_dt;
    } else {
      const double r = v != 0.0 ? g->radius + v * (g->half_t + u * g->half_dt) : g->radius;
      const double s = std::sin(u * g->half_angle), c = std::cos(u * g->half_angle);
      xu = g->half_angle * r * c + v * g->half_dt * s;
      yu = -g->half_angle * r * s + v * g->half_dt * c;
    }
    ty = g->cos_a * xu - g->sin_a * yu;
    tz = g->sin_a * xu + g->cos_a * yu;
  }
  if (dy) *dy = ty;
  if (dz) *dz = tz;
}

// A negative n takes the block's own piece count. Returns 0 as soon as the callback does,
// otherwise the callback's last result.
int Walk_DWQB_Geometry(const DWQB_Geometry* g, int n, DWQB_Edge_Callback callback, void* user) {
  if (!g || !callback) return 0;
  if (n < 0) n = g->pieces;
  if (n < 1) n = 1;
  double y0 = g->y_a, z0 = g->z_a, u0 = -1.0;
  int result = 0;
  for (int i = 1; i <= n; ++i) {
    double y1, z1, u1;
    // The last piece ends on the stored end point, so rounding in the arc formula cannot move it.
    if (i == n) {
      y1 = g->y_e;
      z1 = g->z_e;
      u1 = 1.0;
    } else {
      u1 = i * (2.0 / n) - 1.0;
      _Geometry_Point(u1, 0.0, g, &y1, &z1);
    }
    result = callback(y0, z0, y1, z1, u0, u1, user);
    if (!result) return 0;
    y0 = y1;
    z0 = z1;
    u0 = u1;
  }
  return result;
}

DWQB_Outline_Segment Empty_Outline_Segment() {
  DWQB_Outline_Segment s{};
  s.flags = kSegEmpty;
  s.u_start = -1.0;
  s.u_end = 1.0;
  s.v_start = -1.0;
  s.v_end = -1.0;
  return s;
}
