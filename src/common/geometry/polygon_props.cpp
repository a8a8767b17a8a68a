/*
 * Computes section properties of a polygon (centroid, area, perimeter, static moments, moments of
 * inertia and an equivalent rectangle) as sums over its edges. Edge_Sum walks the closed outline
 * and hands the cross product and end points of each edge to a small lambda, so the properties
 * differ just in the term they add. The moments keep the sign of the vertex order and refer to the
 * coordinate axes, which is why Calc_Equivalent_Rectangle first shifts the points to their
 * centroid.
 */
#include <cmath>
#include <limits>

#include "common/geometry/polygon.hpp"

namespace {

template <class F>
double Edge_Sum(int n, const double* xs, const double* ys, F term) {
  if (n < 1) return 0.0;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last vertex back to vertex 0, so callers need not repeat the first
    // point.
    int j = (i + 1) % n;
    double c = xs[i] * ys[j] - xs[j] * ys[i];
    sum += term(c, xs[i], ys[i], xs[j], ys[j]);
  }
  return sum;
}

}  // namespace

int Calc_Polygon_Centroid(int n, const double* xs, const double* ys, double* cx, double* cy) {
  *cx = 0;
  *cy = 0;
  if (n < 1) {
    *cx = std::numeric_limits<double>::quiet_NaN();
    *cy = std::numeric_limits<double>::quiet_NaN();
    return 0;
  }
  // sc is twice the signed area, so the usual divisor 6A becomes 3 * sc, and the sign of the
  // vertex order cancels. For the unit square starting at (0, 0), sc = 2 and sx = 3, giving cx = 3
  // / 6 = 0.5.
  double sc = Edge_Sum(n, xs, ys, [](double c, double, double, double, double) { return c; });
  double sx = Edge_Sum(n, xs, ys,
                       [](double c, double x1, double, double x2, double) { return (x1 + x2) * c; });
  double sy = Edge_Sum(n, xs, ys,
                       [](double c, double, double y1, double, double y2) { return (y1 + y2) * c; });
  *cx = sx / (3 * sc);
  *cy = sy / (3 * sc);
  return 0;
}

Point2 Polygon_Centroid(int n, const double* xs, const double* ys) {
  Point2 p;
  Calc_Polygon_Centroid(n, xs, ys, &p.x, &p.y);
  return p;
}

double Calc_Polygon_Area(int n, const double* xs, const double* ys) {
  return std::fabs(
      0.5 * Edge_Sum(n, xs, ys, [](double c, double, double, double, double) { return c; }));
}

double Calc_Polygon_Perimeter(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys, [](double, double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  });
}

double Calc_Static_Moment_X(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys,
                  [](double c, double, double y1, double, double y2) { return c * (y1 + y2) / 6; });
}

double Calc_Static_Moment_Y(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys,
                  [](double c, double x1, double, double x2, double) { return c * (x1 + x2) / 6; });
}

double Calc_Inertia_X(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys, [](double c, double, double y1, double, double y2) {
    return c * (y1 * y1 + y1 * y2 + y2 * y2) / 12;
  });
}

double Calc_Inertia_Y(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys, [](double c, double x1, double, double x2, double) {
    return c * (x1 * x1 + x1 * x2 + x2 * x2) / 12;
  });
}

double Calc_Inertia_XY(int n, const double* xs, const double* ys) {
  return Edge_Sum(n, xs, ys, [](double c, double x1, double y1, double x2, double y2) {
    return c * (x1 * y2 + 2 * x1 * y1 + 2 * x2 * y2 + x2 * y1) / 24;
  });
}

int Calc_Equivalent_Rectangle(int n, double* xs, double* ys, double* width, double* height,
                              double* angle) {
  if (n < 1) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    *width = *height = *angle = nan;
    return 0;
  }
  double cx, cy;
  Calc_Polygon_Centroid(n, xs, ys, &cx, &cy);
  // The caller's own arrays are shifted and stay centred on the origin after the return.
  for (int i = 0; i < n; ++i) {
    xs[i] -= cx;
    ys[i] -= cy;
  }
  double area = Calc_Polygon_Area(n, xs, ys);
  double ix = Calc_Inertia_X(n, xs, ys);
  double iy = Calc_Inertia_Y(n, xs, ys);
  double ixy = Calc_Inertia_XY(n, xs, ys);
  // A square (or any section with equal moments and no product moment) has
  // every direction as principal direction: take 0 instead of 0/0.
  double phi = (ixy == 0 && ix - iy == 0) ? 0.0 : 0.5 * std::atan(2 * ixy / (ix - iy));
  *angle = phi;
  // tan(2 * phi) = ixy / half makes iu and iv the principal moments, with iu the larger one when
  // ix > iy. A clockwise outline turns both negative, which leaves their ratio unchanged.
  double mean = (ix + iy) / 2, half = (ix - iy) / 2;
  double iu = mean + half * std::cos(2 * phi) + ixy * std::sin(2 * phi);
  // A rectangle w by h has iu / iv = (h / w)^2, so the root of that ratio times the area is h^2.
  // With w = 2 and h = 4 this is 2 * 8 = 16, so the height is 4 and the width 8 / 4 = 2.
  double iv = mean - half * std::cos(2 * phi) - ixy * std::sin(2 * phi);
  *height = std::sqrt(std::sqrt(iu / iv) * area);
  *width = area / *height;
  return 0;
}
