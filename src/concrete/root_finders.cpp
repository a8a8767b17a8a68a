// Brent's root finder and minimiser.

#include "concrete/root_finders.hpp"

#include <cmath>

namespace {

// Finds a zero of f between two ends, or the least value of f over an interval, without
// derivatives. Both root entries end in Brent_Core, one after evaluating the ends itself, the
// other with end values handed in. Each full pass there tries an interpolated step, falls back on
// halving the bracket and evaluates f once. Minimise_Brent works alike with parabolas and golden
// section steps. The caller's context goes unchanged into each call of f, and nothing is kept
// between calls.
double Brent_Core(double a, double fa, double b, double fb, Root_Function f,
                   int max_iterations, double x_tolerance, double f_tolerance,
                   std::intptr_t context, int* status) {
  *status = -3;
  if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) return 0.0;
  *status = -2;
  if (max_iterations < 1) return 0.0;
  double c = b, fc = fb, d = 0.0, e = 0.0;
  for (int k = 1; k <= max_iterations; ++k) {
    // The start c = b makes this true in the first pass for a nonzero fb and puts c at the other
    // end. Later it is true when the last step kept the sign of fc; c then falls back to the
    // previous b, so that b and c enclose the root.
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    if (std::fabs(fb) <= f_tolerance) {
      *status = k;
      return b;
    }
    double tol1 = 2e-12 * std::fabs(b) + 0.5 * x_tolerance;
    double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1) {
      *status = -1;
      return b;
    }
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double s = fb / fa, p, q;
      // With a == c only two points are left and the step is a secant, else inverse quadratic. For
      // b = 1, fb = -1 and a = c = 3, fa = 3: p = -2/3, q = 4/3, and d becomes 0.5, leading to the
      // line's zero at 1.5.
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        double r = fb / fc;
        p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      double m1 = 3.0 * xm * q - std::fabs(tol1 * q);
      double m2 = std::fabs(e * q);
      // The step must stay within three quarters of the way from b to c, less a margin, and below
      // half the step before last; otherwise the bracket is halved.
      if (2.0 * p < (m1 < m2 ? m1 : m2)) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    // A step below tol1 is lengthened to tol1 towards c, so that tiny steps do not stall the
    // search.
    if (std::fabs(d) > tol1)
      b += d;
    else
      b += xm >= 0.0 ? tol1 : -tol1;
    fb = f(b, context);
  }
  *status = -2;
  return 0.0;
}

}  // namespace

double Find_Root_Brent(double x1, double x2, Root_Function f, int max_iterations,
                       double x_tolerance, double f_tolerance, std::intptr_t context,
                       int* status) {
  double fa = f(x1, context);
  double fb = f(x2, context);
  return Brent_Core(x1, fa, x2, fb, f, max_iterations, x_tolerance, f_tolerance, context,
                     status);
}

double Find_Root_Brent_Known_Ends(double x1, double f1, double x2, double f2, Root_Function f,
                                  int max_iterations, double x_tolerance, double f_tolerance,
                                  std::intptr_t context, int* status) {
  return Brent_Core(x1, f1, x2, f2, f, max_iterations, x_tolerance, f_tolerance, context,
                     status);
}

int Minimise_Brent(Min_Function f, void* context, double a, double b, double tolerance,
                   int max_iterations, double* x_min, double* f_min, double* width,
                   int* iterations, int* status) {
  const double cgold = 0.3819660112501051;
  const double zeps = 1.4901161193847656e-08;
  double wdt = b - a;
  double m = (a + b) / 2.0;
  auto put = [&](double x, double fx, int it, int st) {
    if (x_min) *x_min = x;
    if (f_min) *f_min = fx;
    if (width) *width = wdt;
    if (iterations) *iterations = it;
    if (status) *status = st;
  };
  if (f == nullptr) {
    if (wdt < 0.0) wdt = -wdt;
    put(m, 0.0, 0, 1);
    return 0;
  }
  double fm = f(m, context);
  double lo = a < b ? a : b, hi = a < b ? b : a;
  if (a > b) wdt = -wdt;
  if (tolerance <= 0.0) tolerance = 1e-6;
  double A, B, x, w, v, fx, fw, fv;
  double flo = f(lo, context);
  // The minimum is sought in the lower half, and f(hi) is not needed. In each branch the swaps
  // leave fx <= fw <= fv, the order the loop relies on.
  if (flo < fm) {
    double x1 = m + cgold * (lo - m);
    double f1 = f(x1, context);
    A = lo;
    B = m;
    x = x1, fx = f1, w = m, fw = fm, v = lo, fv = flo;
    if (f1 >= flo) {
      x = lo, fx = flo;
      v = x1, fv = f1;
    }
    if (fv <= fw) {
      double t = w, ft = fw;
      w = v, fw = fv, v = t, fv = ft;
    }
  } else {
    double fhi = f(hi, context);
    if (fm <= fhi) {
      A = lo;
      B = hi;
      x = m, fx = fm, w = lo, fw = flo, v = hi, fv = fhi;
      if (fv <= fw) {
        double t = w, ft = fw;
        w = v, fw = fv, v = t, fv = ft;
      }
    } else {
      double x2 = m + cgold * (hi - m);
      double f2 = f(x2, context);
      A = m;
      B = hi;
      if (f2 < fhi) {
        x = x2, fx = f2, w = hi, fw = fhi, v = m, fv = fm;
      } else {
        x = hi, fx = fhi, w = x2, fw = f2, v = m, fv = fm;
        if (fv <= fw) {
          double t = w, ft = fw;
          w = v, fw = fv, v = t, fv = ft;
        }
      }
    }
  }
  double d = v - x;
  double e = w - v;
  if (max_iterations < 1) {
    put(x, fx, 0, 2);
    return 0;
  }
  // True when the end farther from x is within 2 * tol1 of it. Also refreshes wdt, which put
  // reports, and hands out tol1 for the next pass.
  auto converged = [&](double* tol1_out) {
    double M = (A + B) / 2.0;
    double tol1 = zeps * std::fabs(x) + tolerance / 3.0;
    wdt = B - A;
    *tol1_out = tol1;
    return 4.0 * tol1 >= 2.0 * std::fabs(x - M) + (B - A);
  };
  double tol1;
  if (converged(&tol1)) {
    put(x, fx, 0, 0);
    return 1;
  }
  for (int k = 1;; ++k) {
    double M = (A + B) / 2.0;
    double ep = x >= M ? A - x : B - x;
    double dp = cgold * ep;
    if (std::fabs(e) >= tol1) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0)
        p = -p;
      else
        q = -q;
      // The parabola's step counts only if it is under half of e and lands inside (A, B); else the
      // golden section of the longer side stays.
      if (std::fabs(p) < std::fabs(0.5 * q * e) && q * (A - x) < p && p < q * (B - x)) {
        dp = p / q;
        ep = d;
        if (x + dp < A + 2.0 * tol1)
          dp = A + 2.0 * tol1 - x;
        else if (x + dp > B - 2.0 * tol1)
          dp = B - 2.0 * tol1 - x;
      }
    }
    d = dp;
    if (std::fabs(d) < tol1) d = d > 0.0 ? tol1 : -tol1;
    double u = x + d;
    double fu = f(u, context);
    // A worse u becomes the bracket end on its own side; otherwise the old x becomes the end and u
    // the new best point.
    if (fu > fx) {
      if (u >= x)
        B = u;
      else
        A = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    } else {
      if (u >= x)
        A = x;
      else
        B = x;
      v = w, fv = fw;
      w = x, fw = fx;
      x = u, fx = fu;
    }
    if (k == max_iterations) {
      put(x, fx, k, 2);
      return 0;
    }
    e = ep;
    if (converged(&tol1)) {
      put(x, fx, k, 0);
      return 1;
    }
  }
}
