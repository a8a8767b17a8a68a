#pragma once
// A pair of layers of a 1 m wide slab balanced by hand in pure bending:
// the codes' parabola-rectangle and steel law of the classes, written out
// and integrated here, for the tests of the pair design within the limit
// of x/d.

#include <algorithm>
#include <cmath>

namespace pair_by_hand {

enum class Design_Code { Din, Recommended, German_Annex };

// The code's values of a class as the design takes them (strains in
// permille, strengths MN/m²).
struct Class_Values {
  double fck, fcd, eps_c2, eps_cu2, n, limit;
  double fyd, ft, eps_u;  // steel: the hardening branch reaches ft at eps_u
  double eps_end;         // the law's last strain
};

// DIN 1045-1: Table 9 (parabola-rectangle), gamma_c = 1.5 raised by
// 1 / (1.1 - fck / 500) from C55/67 on (5.3.3 (9)), alpha = 0.85; the steel
// to 1.05 fyk at 25 permille. EN 1992-1-1: Table 3.1 (its expressions for
// fck above 50), gamma_c = 1.5, alpha_cc = 1.0 (recommended, 3.1.6 (1)P)
// or 0.85 (German annex); B500 (ductility class 0 = A, 1 = B) with k and
// eps_uk of its class cut at eps_ud = 0.9 eps_uk under the recommended
// values, to 1.05 fyk at 25 permille under the annex. The limit of x/d:
// 0.45 up to C50/60, 0.35 from C55/67 (DIN 1045-1 8.2 (3); EN 1992-1-1
// 5.6.3 (2), the annex's 5.5 (4) with k1 = 0.64, k2 = 0.8, k3 = 0.72,
// k4 = 0.8 and delta = 1).
inline Class_Values Values_Of(Design_Code code, double fck, int ductility_class = 1) {
  Class_Values v{};
  v.fck = fck;
  if (code == Design_Code::Din) {
    struct Row { double fck, eps_c2, eps_cu2, n; };
    static const Row kTable9[] = {{45, 2.0, 3.5, 2.0}, {50, 2.0, 3.5, 2.0}, {55, 2.03, 3.1, 2.0},
                                  {60, 2.06, 2.7, 1.9}, {70, 2.1, 2.5, 1.8}};
    for (const Row& r : kTable9)
      if (r.fck == fck) v.eps_c2 = r.eps_c2, v.eps_cu2 = r.eps_cu2, v.n = r.n;
    const double gamma_c = fck >= 55.0 ? 1.5 / (1.1 - fck / 500.0) : 1.5;
    v.fcd = 0.85 * fck / gamma_c;
  } else {
    const double q = std::pow((90.0 - fck) / 100.0, 4.0);
    v.eps_c2 = fck > 50.0 ? 2.0 + 0.085 * std::pow(fck - 50.0, 0.53) : 2.0;
    v.eps_cu2 = fck > 50.0 ? 2.6 + 35.0 * q : 3.5;
    v.n = fck > 50.0 ? 1.4 + 23.4 * q : 2.0;
    v.fcd = (code == Design_Code::Recommended ? 1.0 : 0.85) * fck / 1.5;
  }
  v.limit = fck >= 55.0 ? 0.35 : 0.45;
  v.fyd = 500.0 / 1.15;
  if (code == Design_Code::Recommended) {
    // EN 1992-1-1 Annex C: class A k = 1.05, eps_uk = 25; class B 1.08, 50
    const double k = ductility_class == 0 ? 1.05 : 1.08;
    v.ft = k * 500.0 / 1.15;
    v.eps_u = ductility_class == 0 ? 25.0 : 50.0;
    v.eps_end = 0.9 * v.eps_u;
  } else {
    v.ft = 1.05 * 500.0 / 1.15;
    v.eps_u = v.eps_end = 25.0;
  }
  return v;
}

// The design's stress of the concrete at a compressive strain u >= 0
// (permille), as a magnitude.
inline double Concrete_Stress(const Class_Values& v, double u) {
  if (u >= v.eps_c2) return v.fcd;
  return v.fcd * (1.0 - std::pow(1.0 - u / v.eps_c2, v.n));
}

// The steel's stress at a strain e (permille, tension positive).
inline double Steel_Stress(const Class_Values& v, double e) {
  const double es = 200000.0, eps_y = 1000.0 * v.fyd / es;
  const double a = std::fabs(e);
  const double s = a <= eps_y ? es * a / 1000.0
                              : v.fyd + (a - eps_y) * (v.ft - v.fyd) / (v.eps_u - eps_y);
  return e < 0.0 ? -s : s;
}

// Force (MN/m) and depth of its resultant below the top (m) of the
// compression zone of depth x (m) whose top edge has the strain u_top
// (permille), over a width of 1 m: Simpson's rule in the strain, the
// smooth parabola and the rectangle integrated apart.
inline void Concrete_Zone(const Class_Values& v, double x, double u_top, double* force, double* depth) {
  double f = 0.0, m = 0.0;  // integrals of sigma du and sigma (1 - u / u_top) du
  auto piece = [&](double a, double b) {
    if (!(b > a)) return;
    const int n = 200;
    const double h = (b - a) / n;
    for (int i = 0; i <= n; ++i) {
      const double u = a + i * h, w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
      const double s = Concrete_Stress(v, u);
      f += w * h / 3.0 * s;
      m += w * h / 3.0 * s * (1.0 - u / u_top);
    }
  };
  piece(0.0, std::min(u_top, v.eps_c2));
  piece(v.eps_c2, u_top);
  *force = f * x / u_top;
  *depth = f > 0.0 ? x * m / f : 0.0;
}

struct Balance {
  double x, M;  // depth of the neutral axis (m), moment carried (kNm/m)
};

// The ultimate state of the pair in pure bending (bottom in tension): the
// neutral axis at which the concrete, at its ultimate strain or with the
// steel at its last strain, balances the layers' forces. Layers of a_top
// and a_bottom cm²/m at depths d1 and d (m); the concrete is not taken off
// at the bars, as the designs take it.
inline Balance Balance_By_Hand(const Class_Values& v, double d, double d1, double a_top,
                               double a_bottom) {
  auto state = [&](double x, double* N, double* M) {
    double u = v.eps_cu2, es = u * (d - x) / x;
    if (es > v.eps_end) {
      es = v.eps_end;
      u = es * x / (d - x);
    }
    double C, zc;
    Concrete_Zone(v, x, u, &C, &zc);
    const double e1 = u * (d1 - x) / x;
    const double S1 = 1e-4 * a_top * Steel_Stress(v, e1), T2 = 1e-4 * a_bottom * Steel_Stress(v, es);
    *N = T2 + S1 - C;
    *M = 1000.0 * (T2 * d + S1 * d1 - C * zc);
  };
  double lo = 1e-6, hi = d, N = 0.0, M = 0.0;
  for (int i = 0; i < 200; ++i) {
    const double x = 0.5 * (lo + hi);
    state(x, &N, &M);
    (N > 0.0 ? lo : hi) = x;
  }
  state(0.5 * (lo + hi), &N, &M);
  return {0.5 * (lo + hi), M};
}

}  // namespace pair_by_hand
