// Outline models of the table profiles and the ellipse fit of their rounded
// hollow sections.

#include "steel/table_outlines.hpp"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "steel/profile_table.hpp"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

}  // namespace

// Finds the join by a secant iteration on the condition that the side arc and the top arc share a
// tangent there. The join stays on the ellipse, and the rises are its distances from the two
// vertices. If a or c is not greater than 0, the join is (0, a) and both rises are 0. Each output
// pointer may be null.
void Fit_Ellipse_Arcs(double a, double c, double* x_out, double* z_out, double* s_side, double* s_top) {
  double x = 0.0, ze = a;
  if (a > 0.0 && c > 0.0) {
    auto f = [a, c](double xt, double* z) {
      // fmax keeps the root real when a secant step lands beyond c.
      const double zt = (a / c) * std::sqrt(std::fmax(0.0, c * c - xt * xt));
      *z = zt;
      const double cx = c - xt, az = a - zt;
      // Radius minus rise gives the distance of each arc's centre from its chord. Both centres and
      // the join lie on one line when d1 * d2 = xt * zt, which is the common tangent. On a circle
      // d1 = xt and d2 = zt, so there the join is not unique.
      const double d1 = (cx * cx + zt * zt) / (2 * cx) - cx;
      const double d2 = (xt * xt + az * az) / (2 * az) - az;
      return d1 * d2 - xt * zt;
    };
    double za, zb;
    double xa = 0.8 * c, fa = f(xa, &za);
    double xb = 0.7 * c, fb = f(xb, &zb);
    x = xb;
    ze = zb;
    // Bounded: converging inputs reach their root long before the limit.
    for (int step = 0; step < 100 && fa != fb; ++step) {
      const double xn = (xb * fa - xa * fb) / (fa - fb);
      double zn;
      const double fn = f(xn, &zn);
      const double dx = std::fabs(xn - x);
      x = xn;
      ze = zn;
      if (!std::isfinite(fn)) break;
      // Keeps the older point whose value is nearer to fn and replaces the other; the two points
      // need not bracket the root.
      if (std::fabs(fb - fn) <= std::fabs(fa - fn)) {
        xa = xn;
        fa = fn;
      } else {
        xb = xn;
        fb = fn;
      }
      if (dx < 1e-12 * c) break;
    }
  }
  if (x_out) *x_out = x;
  if (z_out) *z_out = ze;
  if (s_side) *s_side = (a > 0.0 && c > 0.0) ? c - x : 0.0;
  if (s_top) *s_top = (a > 0.0 && c > 0.0) ? a - ze : 0.0;
}

namespace {

struct Flange {
  double z_tip, z_web, t_tip, t_web, phi_deg;
};

// Splits the inner face's slope of p_f percent evenly: the centreline tilts by phi, half the slope
// angle, and the outer face stays level. t_f holds at the fraction c of the length L from the tip,
// and thicknesses are measured square to the centreline. With t_f = 1, p_f = 14, L = 5 and c =
// 0.5, z runs from 0.326 to 0.674 and the thickness from 0.653 to 1.352.
Flange Tapered(double t_f, double p_f, double L, double c) {
  if (!(p_f > 0.0)) return {t_f / 2, t_f / 2, t_f, t_f, 0.0};
  const double phi = 0.5 * std::atan(p_f / 100.0);
  const double tn = std::tan(phi);
  Flange f;
  f.z_tip = t_f / 2 - c * tn * L;
  f.z_web = t_f / 2 + (1 - c) * tn * L;
  f.t_tip = 2 * f.z_tip / std::cos(phi);
  f.t_web = 2 * f.z_web / std::cos(phi);
  f.phi_deg = phi * kRadToDeg;
  return f;
}

double Positive(float v) { return v > 0.0f ? static_cast<double>(v) : 0.0; }

// Line setter with the nine values in model order (rise last).
struct Lines {
  Outline_Model* m;
  void operator()(int i, int a, int e, double t_a, double t_e, double cut_a = 0, double cut_e = 0, double ral = 0,
                  double rel = 0, double rar = 0, double rer = 0, double rise = 0) const {
    Set_Outline_Model_Line(m, i, a, e, rise, t_a, t_e, cut_a, cut_e, ral, rel, rar, rer);
  }
};

void Nodes(Outline_Model* m, std::initializer_list<std::pair<double, double>> pts) {
  int i = 0;
  for (const auto& p : pts) Set_Outline_Model_Node(m, i++, p.first, p.second);
}

}  // namespace

Outline_Model* Make_Table_Profile_Outline(const Profile_Table_Record* record) {
  if (!record) return nullptr;
  const float* v = record->values;
  const double h = v[0], b = v[1], tw = v[2], tf = v[3];
  const double r1 = Positive(v[26]), r2 = Positive(v[27]), r3 = Positive(v[28]);
  const double pf = v[37], pw = v[38];
  Outline_Model* m = nullptr;
  switch (record->family) {
    case 'D': {
      // Each half flange is b / 2 long and c = 0.5, so tf applies at b / 4 from the tip.
      const Flange f = Tapered(tf, pf, b / 2, 0.5);
      if (!(m = New_Outline_Model(6, 5))) return nullptr;
      Nodes(m, {{b, f.z_tip}, {b / 2, f.z_web}, {0, f.z_tip}, {b, h - f.z_tip}, {b / 2, h - f.z_web}, {0, h - f.z_tip}});
      const Lines L{m};
      L(0, 0, 1, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
      L(1, 2, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1);
      L(2, 1, 4, tw, tw, 0, 0, r1, r1, r1, r1);
      L(3, 3, 4, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1);
      L(4, 5, 4, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
      break;
    }
    case 'E': {
      // Semi-axes of the wall's centreline, not of the outer ellipse, hence the deduction of t.
      const double t = tf, a = (h - t) / 2, c = (b - t) / 2;
      double x, ze, ss, st;
      Fit_Ellipse_Arcs(a, c, &x, &ze, &ss, &st);
      if (!(m = New_Outline_Model(4, 4))) return nullptr;
      Nodes(m, {{b / 2 + x, h / 2 + ze}, {b / 2 - x, h / 2 + ze}, {b / 2 - x, h / 2 - ze}, {b / 2 + x, h / 2 - ze}});
      const Lines L{m};
      L(0, 0, 1, t, t, 0, 0, 0, 0, 0, 0, -st);
      L(1, 1, 2, t, t, 0, 0, 0, 0, 0, 0, -ss);
      L(2, 2, 3, t, t, 0, 0, 0, 0, 0, 0, -st);
      L(3, 3, 0, t, t, 0, 0, 0, 0, 0, 0, -ss);
      break;
    }
    case 'F':
      if (!(m = New_Outline_Model(2, 1))) return nullptr;
      Nodes(m, {{0, h / 2}, {b, h / 2}});
      Lines{m}(0, 0, 1, h, h);
      break;
    case 'K': {
      const double D = h, t = tw;
      if (!(m = New_Outline_Model(2, 2))) return nullptr;
      Nodes(m, {{D - t / 2, D / 2}, {t / 2, D / 2}});
      const Lines L{m};
      // The rise equals half the chord, which makes each line a semicircle: D = 10 and t = 1 put
      // the nodes at y = 9.5 and 0.5, with a chord of 9 and a rise of -4.5.
      L(0, 0, 1, t, t, 0, 0, 0, 0, 0, 0, -(D - t) / 2);
      L(1, 1, 0, t, t, 0, 0, 0, 0, 0, 0, -(D - t) / 2);
      break;
    }
    case 'L': {
      const double t = tw;
      const double r2p = record->kind == 60 ? r2 : 0.0, r3p = record->kind == 60 ? r3 : 0.0;
      if (!(m = New_Outline_Model(3, 2))) return nullptr;
      Nodes(m, {{b - t / 2, 0}, {b - t / 2, h - t / 2}, {0, h - t / 2}});
      const Lines L{m};
      L(0, 0, 1, t, t, 0, 0, r2, r1, r2p, r3p);
      L(1, 1, 2, t, t, 0, 0, r1, r2, r3p, r2p);
      break;
    }
    case 'R': {
      const double t = tw;
      if (!(m = New_Outline_Model(4, 4))) return nullptr;
      Nodes(m, {{b - t / 2, t / 2}, {t / 2, t / 2}, {b - t / 2, h - t / 2}, {t / 2, h - t / 2}});
      const Lines L{m};
      L(0, 1, 0, t, t, 0, 0, r2, r2, r1, r1);
      L(1, 0, 2, t, t, 0, 0, r2, r2, r1, r1);
      L(2, 1, 3, t, t, 0, 0, r1, r1, r2, r2);
      L(3, 3, 2, t, t, 0, 0, r1, r1, r2, r2);
      break;
    }
    case 'T': {
      const Flange f = Tapered(tf, pf, b / 2, 0.5);
      // Both web faces lean by pw percent, so tw holds at mid-length and the ends differ from it
      // by d. A length of 9.5 with pw = 2 gives d = 0.19.
      const double d = pw > 0.0 ? (h - f.z_web) * pw / 100.0 : 0.0;
      if (!(m = New_Outline_Model(4, 3))) return nullptr;
      Nodes(m, {{b, f.z_tip}, {b / 2, f.z_web}, {0, f.z_tip}, {b / 2, h}});
      const Lines L{m};
      L(0, 0, 1, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
      L(1, 2, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1);
      L(2, 1, 3, tw + d, tw - d, 0, 0, r1, r3, r1, r3);
      break;
    }
    case 'U': {
      const double len = b - tw / 2;
      // tf applies at b / 2 from the tip, expressed as a fraction of the flange centreline: b = 10
      // and tw = 1 give 5 / 9.5 = 0.526. A zero length is caught below, where c becomes 0.5.
      double c = (b / 2) / len;
      // Channels deeper than 300 mm (the table's values are in cm) take
      // their flange thickness at half the flange centreline.
      if (((record->kind == 15 || record->kind == 54) && h > 30.0) || record->kind == 16 || len == 0) c = 0.5;
      const Flange f = Tapered(tf, pf, len, c);
      if (!(m = New_Outline_Model(4, 3))) return nullptr;
      Nodes(m, {{0, f.z_tip}, {b - tw / 2, f.z_web}, {b - tw / 2, h - f.z_web}, {0, h - f.z_tip}});
      const Lines L{m};
      L(0, 0, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1);
      L(1, 1, 2, tw, tw, 0, 0, r1, r1);
      L(2, 2, 3, f.t_web, f.t_tip, 0, f.phi_deg, r1, r2);
      break;
    }
    case 'Z': {
      if (!(m = New_Outline_Model(4, 3))) return nullptr;
      Nodes(m, {{b, tf / 2}, {b / 2, tf / 2}, {b / 2, h - tf / 2}, {0, h - tf / 2}});
      const Lines L{m};
      L(0, 0, 1, tf, tf, 0, 0, 0, 0, r2, r1);
      L(1, 1, 2, tw, tw, 0, 0, 0, r1, r1, 0);
      L(2, 2, 3, tf, tf, 0, 0, r1, r2);
      break;
    }
    default:
      return nullptr;
  }
  return m;
}

