/*
 * Collects small numeric helpers: rounding, tolerant comparison, interpolation, a quadratic
 * solver, integration over samples and the choice of a drawing scale. They keep no state and work
 * on their arguments alone. The interpolation calls build on each other: the two-dimensional
 * look-up reads two columns through the one-dimensional one and blends the results, and the
 * look-up between two lines runs the tolerant linear step three times.
 */
#include "common/numeric.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kPowers[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Has to stay ascending, because the scale search takes the first entry that is large enough.
constexpr int kScaleSteps[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};

// The tolerant evaluation of Interpolate_Linear.  stop is set when a
// vertical segment is met off its abscissa (y = 0, result 0 at once).
int Linear(double x1, double y1, double x2, double y2, double x, double* y, bool* stop) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  double v;
  *stop = false;
  if (std::fabs(dx) < 1e-6) {
    if (std::fabs(x - x1) < 1e-6) {
      v = (y1 + y2) * 0.5;
    } else if (std::fabs(dy) >= 1e-6) {
      *y = 0.0;
      *stop = true;
      return 0;
    } else {
      v = y1 + (x - x1);
    }
  } else {
    v = y1 + (x - x1) / dx * dy;
  }
  *y = v;
  // Answers whether x lies within the segment, with a tolerance that grows with the value. From
  // (0,0) to (10,20), x = 4 gives 8 and 1; x = 12 gives the extrapolated 24 and 0.
  return (x - x1) * (x2 - x) >= -1e-4 * std::fabs(v) ? 1 : 0;
}

// The table look-ups' interpolation: the value between two rows.
double Between(double xa, double ya, double xb, double yb, double x) {
  // Testing for nearly equal values first also avoids a division by zero when both rows have the
  // same key.
  if (std::fabs(yb - ya) < 1e-5) return ya;
  if (xb != xa) return ya + (x - xa) * (yb - ya) / (xb - xa);
  return x >= 0 ? 1e100 : -1e100;
}

}  // namespace

double Round_Decimals(double x, int n) {
  if (n < 0) return x;
  // Halves go upwards, also below zero: 1.26 with n = 1 gives floor(13.1) / 10 = 1.3, and -2.5
  // with n = 0 gives -2.
  if (n <= 13) return std::floor(x * kPowers[n] + 0.5) / kPowers[n];
  // Beyond the table: print with n decimals and read back.  A double in
  // fixed notation has at most 309 integer digits.
  if (n > 340) n = 340;
  char format[16];
  std::snprintf(format, sizeof format, "%%.%dlf", n);
  // The longest text needs a sign, 309 digits, a point, 340 decimals and the terminator, 652 bytes
  // in all.
  char text[720];
  std::snprintf(text, sizeof text, format, x + std::pow(10.0, -6 - n));
  return std::strtod(text, nullptr);
}

double Round_To_Step(double x, double step) {
  double f = step == 0.0 ? 1.0 : 1.0 / step;
  double s = x < 0 ? -1.0 : 1.0;
  // Adding 5/9 rounds up from 4/9 of a step. With step 5, x = 7 gives 1.96, cut to 1, so 5; x =
  // 7.3 gives 2.02, so 10. The sign is applied afterwards, which makes -7.3 give -10.
  double k = std::fabs(x) * f + 5.0 / 9.0;
  // Truncation to a 32-bit integer; out-of-range values are kept as they are.
  double t = k < 2147483647.0 ? static_cast<double>(static_cast<int>(k)) : std::trunc(k);
  return s * t / f;
}

double Sign_With_Tolerance(double x) {
  if (x < -1e-6) return -1.0;
  if (x > 1e-6) return 1.0;
  return 0.0;
}

double Square(double x) { return x * x; }

double Cube(double x) { return x * (x * x); }

double Raise_Power(double x, double y) {
  // A base of 0 or below gives 0 for any exponent, even 0, and keeps negative bases away from pow.
  if (x <= 0) return 0.0;
  if (y == 2.0) return x * x;
  return std::pow(x, y);
}

double Calc_Distance(double x1, double y1, double x2, double y2) {
  double d2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  return d2 > 0 ? std::sqrt(d2) : 0.0;
}

void Swap_Doubles(double* a, double* b) {
  double t = *a;
  *a = *b;
  *b = t;
}

int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y) {
  bool stop;
  return Linear(x1, y1, x2, y2, x, y, &stop);
}

// Evaluates both lines at the given coordinate, then interpolates between the two results at t.
// Mode 1 reads *x and writes *y; any other mode does the reverse.
int Interpolate_Between_Lines(double t1, double xa1, double xa2, double ya1, double ya2,
                              double t2, double xb1, double xb2, double yb1, double yb2,
                              double t, double* y, double* x, int mode) {
  double va = 0.0, vb = 0.0;
  bool stop_a, stop_b;
  int in_a, in_b;
  if (mode == 1) {
    in_a = Linear(xa1, ya1, xa2, ya2, *x, &va, &stop_a);
    in_b = Linear(xb1, yb1, xb2, yb2, *x, &vb, &stop_b);
  } else {
    in_a = Linear(ya1, xa1, ya2, xa2, *y, &va, &stop_a);
    in_b = Linear(yb1, xb1, yb2, xb2, *y, &vb, &stop_b);
  }
  if (stop_a) va = 0.0;
  // Outside either line the output stays unwritten. A t outside t1..t2 also returns 0, but the
  // output is written.
  if (stop_b || !in_b || !in_a) return 0;
  double v;
  bool stop;
  int in = Linear(t1, va, t2, vb, t, &v, &stop);
  if (stop) v = 0.0;
  if (mode == 1)
    *y = v;
  else
    *x = v;
  return in;
}

// Keys may rise or fall but have to be sorted. For rows (0,0), (10,100), (20,400), x = 15 gives
// 250; x = 25 gives 550 when extrapolating and 400 otherwise.
double Interpolate_Table_Column(const double* table, int nrows, int stride, double x, int xcol,
                                int ycol, int extrapolate) {
  if (nrows < 1) return 0.0;
  auto at = [&](int r, int c) { return table[static_cast<long>(r) * stride + c]; };
  if (nrows == 1) return at(0, ycol);
  double x0 = at(0, xcol);
  double xl = at(nrows - 1, xcol);
  bool descending = xl <= x0;
  // Starting at the last interval covers an x beyond the final key, where the search finds no
  // match.
  int a = nrows - 2;
  for (int i = 0; i <= nrows - 2; ++i) {
    double next = at(i + 1, xcol);
    if (descending ? next <= x : x <= next) {
      a = i;
      break;
    }
  }
  if (!extrapolate) {
    if (!descending) {
      if (x < x0 - 1e-5) return at(0, ycol);
      if (x > xl + 1e-5) return at(nrows - 1, ycol);
    } else {
      if (x > x0 + 1e-5) return at(0, ycol);
      if (x < xl - 1e-5) return at(nrows - 1, ycol);
    }
  }
  return Between(at(a, xcol), at(a, ycol), at(a + 1, xcol), at(a + 1, ycol), x);
}

// The first row holds the m column keys from index 1 on; nrows counts only the rows after it, each
// a row key followed by m values. With m = 3 and nrows = 2 the table has 12 doubles and the data
// start at index 4.
double Interpolate_Table_2D(const double* table, int nrows, int m, double x, double y,
                            int extrapolate) {
  if (m < 1 || nrows < 1) return 0.0;
  const double* keys = table;  // keys[1..m]
  const double* rows = table + (m + 1);
  int stride = m + 1;
  if (m == 1) return Interpolate_Table_Column(rows, nrows, stride, x, 0, 1, extrapolate);
  bool descending = keys[2] <= keys[1];
  int j = 1;
  if (m >= 3) {
    j = m - 1;
    for (int k = 1; k <= m - 1; ++k) {
      double next = keys[k + 1];
      if (descending ? next <= y : y <= next) {
        j = k;
        break;
      }
    }
  }
  if (!extrapolate) {
    double first = keys[1], last = keys[m];
    bool before = descending ? y > first + 1e-5 : y < first - 1e-5;
    bool after = descending ? y < last - 1e-5 : y > last + 1e-5;
    if (before) return Interpolate_Table_Column(rows, nrows, stride, x, 0, 1, extrapolate);
    if (after) return Interpolate_Table_Column(rows, nrows, stride, x, 0, m, extrapolate);
  }
  double va = Interpolate_Table_Column(rows, nrows, stride, x, 0, j, extrapolate);
  double vb = Interpolate_Table_Column(rows, nrows, stride, x, 0, j + 1, extrapolate);
  return Between(keys[j], va, keys[j + 1], vb, y);
}

// Solves x*x + p*x + q = 0, larger root first. For p = -5 and q = 6, d is 0.25 and r is 0.5,
// giving 3 and 2. Without real roots both results are 0 and the answer is 1.
int Solve_Quadratic(double p, double q, double* x1, double* x2) {
  double d = p * p * 0.25 - q;
  if (d < 0) {
    *x1 = 0.0;
    *x2 = 0.0;
    return 1;
  }
  double r = std::sqrt(d);
  *x1 = -p / 2 + r;
  *x2 = -p / 2 - r;
  return 0;
}

double Integrate_Simpson(double a, double b, int n, const double* f) {
  if (a == b || n <= 0) return 0.0;
  if (n == 1) return f[0];
  if (n == 2) return (f[0] + f[1]) * 0.5;
  // Simpson's rule needs an even number of intervals. Five equally spaced samples give m = 4 and
  // the weights 1, 4, 2, 4, 1.
  int m = (n - 1) / 2 * 2;
  double h = (b - a) / m;
  double sum = f[0] + f[m];
  for (int i = 1; i < m; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * f[i];
  return h / 3.0 * sum;
}

int Count_Digits(int n) {
  double v = n;
  int count = 0;
  do {
    v = v * 0.1;
    ++count;
  } while (!(std::floor((v - 1) * 1e8 + 0.5) * 1e-8 < 0));
  return count;
}

double Calc_Drawing_Scale(double extent_x, double extent_y, double width, double height,
                          int exact) {
  double kx = width > 0.999 ? extent_x / width * 100 : 0;
  double ky = height > 0.999 ? extent_y / height * 100 : 0;
  double k = kx > ky ? kx : ky;
  // Rounds up to a whole number. An extent of 12 on a width of 100 gives n = 12: exact returns 100
  // / 12, otherwise step 15 returns 100 / 15.
  int n = static_cast<int>(k + 0.999);
  if (exact) return 100.0 / n;  // n = 0 (nothing to fit) gives infinity
  int step = 0;
  for (int s : kScaleSteps) {
    if (s >= n) {
      step = s;
      break;
    }
  }
  // Beyond 30 the step is the next multiple of 5, so 32 becomes 35.
  if (step == 0) step = (n + 4) / 5 * 5;
  return 100.0 / step;
}
