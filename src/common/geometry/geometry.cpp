#include "common/geometry/geometry.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

#include "common/memory.hpp"
#include "common/numeric.hpp"

namespace {
constexpr double kPi = std::numbers::pi;

void Angle_Cs(double x1, double y1, double x2, double y2, double* c, double* s) {
  double a = Calc_Direction_Angle(x1, y1, x2, y2);
  *c = std::cos(a);
  *s = std::sin(a);
}
}  // namespace

double Calc_Signed_Area(int n, const double* xs, const double* ys) {
  if (n < 1) return 0.0;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    sum += xs[i] * ys[j] - xs[j] * ys[i];
  }
  return 0.5 * sum;
}

void Orient_Polygon(int n, double* xs, double* ys, int ccw) {
  if (n < 1) return;
  double a = Calc_Signed_Area(n, xs, ys);
  if (!((a < 0 && ccw != 0) || (a > 0 && ccw == 0))) return;
  std::size_t bytes = sizeof(double) * static_cast<std::size_t>(n);
  auto* tx = static_cast<double*>(Mem_Realloc_Counted(nullptr, bytes, 0));
  auto* ty = static_cast<double*>(Mem_Realloc_Counted(nullptr, bytes, 0));
  for (int i = 0; i < n; ++i) {
    tx[i] = xs[n - 1 - i];
    ty[i] = ys[n - 1 - i];
  }
  std::memcpy(xs, tx, bytes);
  std::memcpy(ys, ty, bytes);
  Mem_Free_Null(&ty);
  Mem_Free_Null(&tx);
}

void Orient_Polygon_CCW(int n, double* xs, double* ys) { Orient_Polygon(n, xs, ys, 1); }
void Orient_Polygon_CW(int n, double* xs, double* ys) { Orient_Polygon(n, xs, ys, 0); }

void Transform_To_Local(double* xs, double* ys, int n, double x0, double y0, double angle,
                        double factor) {
  double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < n; ++i) {
    double dx = xs[i] - x0, dy = ys[i] - y0;
    xs[i] = (c * dx + s * dy) * factor;
    ys[i] = (c * dy - s * dx) * factor;
  }
}

void Transform_To_Global(double* xs, double* ys, int n, double x0, double y0, double angle,
                         double factor) {
  double c = std::cos(angle), s = std::sin(angle);
  double inv = 1.0 / factor;
  for (int i = 0; i < n; ++i) {
    double u = xs[i] * inv, w = ys[i] * inv;
    xs[i] = c * u - s * w + x0;
    ys[i] = c * w + s * u + y0;
  }
}

void Transform_To_Pixels(double* xs, double* ys, int n, double x0, double y0, double angle,
                         double factor, int* ixs, int* iys) {
  Transform_To_Local(xs, ys, n, x0, y0, angle, factor);
  auto round = [](double v) {
    return static_cast<int>(v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5));
  };
  for (int i = 0; i < n; ++i) {
    ixs[i] = round(xs[i]);
    iys[i] = round(ys[i]);
  }
}

void Mirror_Polygon_Y(int n, const double* xs, const double* ys, double c, double* out_xs,
                      double* out_ys) {
  for (int i = 0; i < n; ++i) {
    out_xs[i] = xs[i];
    out_ys[i] = c - ys[i];
  }
  Orient_Polygon_CCW(n, out_xs, out_ys);
}

double Calc_Direction_Angle(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) >= 1e-5) {
    double a = std::atan(dy / dx);
    if (x2 < x1) a += kPi;
    return a;
  }
  return y2 <= y1 ? 1.5 * kPi : 0.5 * kPi;
}

double Calc_Direction_Angle_2Pi(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < 1e-5) return dy > 0 ? 0.5 * kPi : 1.5 * kPi;
  if (std::fabs(dy) < 1e-5) return dx > 0 ? 0.0 : kPi;
  double a = std::atan2(dy, dx);
  return a < 0 ? a + 2 * kPi : a;
}

double Calc_Angle_Between(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4) {
  double ax = x2 - x1, ay = y2 - y1, bx = x4 - x3, by = y4 - y3;
  double norm = std::sqrt((bx * bx + by * by) * (ax * ax + ay * ay));
  if (norm == 0) return 0.0;
  double c = (ax * bx + ay * by) / norm;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::atan2(std::sqrt(1 - c * c), c);
}

double Mid_Direction_Deg(double a1, double a2) {
  while (Round_Decimals(a1, 3) < 0) a1 += 360;
  while (Round_Decimals(a2, 3) < 0) a2 += 360;
  double s = a1 < a2 ? a1 : a2;
  double b = a1 < a2 ? a2 : a1;
  double mid = (s + b) / 2;
  if (Round_Decimals((b - s) - 180, 3) > 0) mid -= 180;
  while (Round_Decimals(mid, 3) < 0) mid += 360;
  return mid;
}

double Mid_Direction_Rad(double a1, double a2) {
  return Mid_Direction_Deg(a1 * 180 / kPi, a2 * 180 / kPi) * kPi / 180;
}

double Normalize_Angle_Rad(double a) {
  while (Round_Decimals(a, 4) < 0) a += 2 * kPi;
  return a;
}

void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                      double* x, double* y) {
  double c, s;
  Angle_Cs(x1, y1, x2, y2, &c, &s);
  *x = (from_end ? x2 : x1) + d * c;
  *y = (from_end ? y2 : y1) + d * s;
}

int Point_Along_Line_Signed(double x1, double y1, double x2, double y2, double d, double* x,
                            double* y) {
  Point_Along_Line(x1, y1, x2, y2, d, d > 0 ? 0 : 1, x, y);
  return Calc_Distance(x1, y1, x2, y2) < std::fabs(d) ? 1 : 0;
}

int Point_On_Line_Rounded(double x1, double y1, double x2, double y2, double x, double y, int n) {
  double yl;
  if (x2 == x1)
    yl = y1 == y2 ? y2 : (x >= 0 ? 1e100 : -1e100);
  else
    yl = (y2 - y1) / (x2 - x1) * (x - x1) + y1;
  return Round_Decimals(std::fabs(yl - y), n) == 0 ? 1 : 0;
}

void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d) {
  double c, s;
  Angle_Cs(*x1, *y1, *x2, *y2, &c, &s);
  *x1 -= d * s;
  *y1 += d * c;
  *x2 -= d * s;
  *y2 += d * c;
}

double Extent_In_Direction(int n, const double* xs, const double* ys, double angle) {
  if (n < 1) return 2e100;
  double c = std::cos(angle), s = std::sin(angle);
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < n; ++i) {
    double u = xs[i] * c + ys[i] * s;
    if (u < lo) lo = u;
    if (u > hi) hi = u;
  }
  return hi - lo;
}

void Project_Points_To_Line(int n, double* xs, double* ys, double x1, double y1, double x2,
                            double y2) {
  double c, s;
  Angle_Cs(x1, y1, x2, y2, &c, &s);
  double v0 = y1 * c - x1 * s;
  for (int i = 0; i < n; ++i) {
    double u = xs[i] * c + ys[i] * s;
    xs[i] = u * c - v0 * s;
    ys[i] = v0 * c + u * s;
  }
}

double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2) {
  double c, s;
  Angle_Cs(x1, y1, x2, y2, &c, &s);
  return std::fabs((py - y2) * c - (px - x2) * s);
}

Slope_Line Make_Slope_Line(double xa, double ya, double xb, double yb) {
  Slope_Line l{};
  if (std::fabs(xa - xb) >= 1e-5) {
    l.vertical = 0;
    l.m = (yb - ya) / (xb - xa);
    l.b = ya - xa * l.m;
  } else {
    l.vertical = 1;
    l.m = 1e100;
    l.b = 0;
  }
  l.x = xa;
  return l;
}

int Cross_Slope_Lines(const Slope_Line& l1, const Slope_Line& l2, double* x, double* y) {
  if (l1.vertical && l2.vertical) return 0;
  if (!l1.vertical && !l2.vertical && std::fabs(l1.m - l2.m) < 1e-5) return 0;
  if (l1.vertical) {
    *x = l1.x;
    *y = l2.m * *x + l2.b;
  } else if (l2.vertical) {
    *x = l2.x;
    *y = l1.m * *x + l1.b;
  } else {
    *x = (l2.b - l1.b) / (l1.m - l2.m);
    *y = l1.b + *x * l1.m;
  }
  return 1;
}

int Within_Rounded(double x, double a, double b, int k) {
  return (Round_Decimals(a - x, k) <= 0 && Round_Decimals(x - b, k) <= 0) ||
         (Round_Decimals(b - x, k) <= 0 && Round_Decimals(x - a, k) <= 0);
}
