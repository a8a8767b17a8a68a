/*
 * Tests, measures, builds and reshapes polygons and polylines held as parallel coordinate arrays.
 * The ray test for a single point carries much of the work: path length, raster overlap and the
 * side of a vertex offset all ask it. Edge crossings are found in slope form and confirmed with a
 * rounded box test. Most reshaping routines overwrite the caller's arrays, while clipping writes
 * to counted blocks. Where a vertex depends on its neighbours, copies, new coordinates or keep
 * flags are completed before the points they replace are lost.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/geometry/polygon.hpp"
#include "common/sorting.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Meaningful for a point already on the line through both ends; other points of the rectangle
// would pass as well.
bool In_Box(double x, double y, double xa, double ya, double xb, double yb, int k) {
  return Within_Rounded(x, xa, xb, k) && Within_Rounded(y, ya, yb, k);
}

}  // namespace

int Test_Point_In_Polygon(int n, const double* xs, const double* ys, double px, double py) {
  if (n < 1) return 0;
  double xmax = xs[Find_Extreme_Index(n, xs, 1)];
  double ymax = ys[Find_Extreme_Index(n, ys, 1)];
  // The target lies beyond the polygon's largest x and y: a maximum of 3 gives 6, and a maximum of
  // -2 gives 1. As ty is at least 1, doubling it always moves the target.
  double tx = 2 * xmax > 1 ? 2 * xmax : 1;
  double ty = 2 * ymax > 1 ? 2 * ymax : 1;
  // Each restart doubles the target's y; a bounded number of turns keeps a
  // degenerate input from looping for ever.
  for (int turn = 0; turn < 64; ++turn) {
    Slope_Line ray = Make_Slope_Line(px, py, tx, ty);
    if (std::fabs(px - tx) < 1e-5) ray.vertical = 1, ray.x = px, ray.m = 1e100;
    int count = 0;
    bool restart = false;
    for (int i = 0; i < n && !restart; ++i) {
      int j = (i + 1) % n;
      double X, Y;
      Slope_Line edge = Make_Slope_Line(xs[i], ys[i], xs[j], ys[j]);
      // A vertical edge has no usable slope, so X comes from the edge and Y from the ray. Two
      // verticals are skipped as parallel.
      if (edge.vertical) {
        if (ray.vertical) continue;
        X = xs[i];
        Y = ray.m * X + ray.b;
      } else {
        // Near-parallel lines must be skipped before the division by the slope difference below.
        if (!ray.vertical && std::fabs(edge.m - ray.m) < 1e-5) continue;
        if (ray.vertical) {
          X = px;
          Y = edge.m * X + edge.b;
        } else {
          X = (ray.b - edge.b) / (edge.m - ray.m);
          Y = edge.b + X * edge.m;
        }
      }
      // A vertex belongs to two edges and would upset the parity, so the ray is turned and
      // counting starts again from 0. A vertex behind the point triggers this too: for the square
      // (0, 0)-(2, 2) and the point (1, 1), the first target (4, 4) makes the line pass through
      // (0, 0), and the target's y becomes 8.
      if ((X == xs[i] && Y == ys[i]) || (X == xs[j] && Y == ys[j])) {
        if (X == px && Y == py) return 2;
        ty *= 2;
        restart = true;
        break;
      }
      bool in_x = (xs[i] <= X && X <= xs[j]) || (xs[j] <= X && X <= xs[i]);
      bool in_y = (ys[i] <= Y && Y <= ys[j]) || (ys[j] <= Y && Y <= ys[i]);
      if (in_x && in_y) {
        // Asked before counting, so that a point on this edge is reported as boundary and not by
        // parity.
        if (Distance_Point_Line(px, py, xs[i], ys[i], xs[j], ys[j]) < 1e-5) return 2;
        // The slope line extends both ways, so only crossings to the right of and above the point
        // count. In the square example the turned ray meets the top edge ahead at x = 10/7 and the
        // bottom edge behind at x = 4/7, which makes one crossing: inside.
        if (py <= Y && X >= px) ++count;
      }
    }
    if (!restart) return count % 2 == 1 ? 1 : 0;
  }
  return 0;
}

double Calc_Length_Inside_Polygon(int n, const double* xs, const double* ys, int m,
                                  const double* pxs, const double* pys) {
  if (n < 1) return 0.0;
  double total = 0;
  // Break points of one path edge: its start, the crossings with the
  // polygon's edges ordered along it, its end.  Each piece between two
  // break points lies wholly inside or wholly outside; its midpoint says
  // which, so concave polygons are measured as well as convex ones.
  struct Break {
    double t, x, y;
  };
  std::vector<Break> breaks;
  for (int e = 0; e < n; ++e) {
    // Edge 0 runs from the last point to the first, which closes the path.
    int p = e == 0 ? n - 1 : e - 1;
    double x0 = xs[p], y0 = ys[p], x1 = xs[e], y1 = ys[e];
    double dx = x1 - x0, dy = y1 - y0;
    double len2 = dx * dx + dy * dy;
    // A repeated point has no length to add and would make the division by len2 fail.
    if (len2 <= 0) continue;
    breaks.clear();
    breaks.push_back({0.0, x0, y0});
    Slope_Line path = Make_Slope_Line(x0, y0, x1, y1);
    for (int i = 0; i < m; ++i) {
      int j = (i + 1) % m;
      Slope_Line edge = Make_Slope_Line(pxs[i], pys[i], pxs[j], pys[j]);
      double X, Y;
      if (!Cross_Slope_Lines(path, edge, &X, &Y)) continue;
      if (In_Box(X, Y, x0, y0, x1, y1, 5) && In_Box(X, Y, pxs[i], pys[i], pxs[j], pys[j], 5)) {
        // Position along the edge, from 0 at its start to 1 at its end. The box test tolerates a
        // crossing slightly past an end, so t is clamped to keep the pieces within the edge.
        double t = std::clamp(((X - x0) * dx + (Y - y0) * dy) / len2, 0.0, 1.0);
        breaks.push_back({t, X, Y});
      }
    }
    breaks.push_back({1.0, x1, y1});
    // The first and last entries stay out of the sort, so a crossing with t = 0 or 1 cannot take
    // the place of the start or the end.
    std::stable_sort(breaks.begin() + 1, breaks.end() - 1,
                     [](const Break& a, const Break& b) { return a.t < b.t; });
    // For the edge (-1, 1)-(3, 1) and a square from 0 to 2 the breaks have t = 0, 0.25, 0.75 and
    // 1, and only the middle piece of length 2 is added.
    for (std::size_t k = 1; k < breaks.size(); ++k) {
      const Break& a = breaks[k - 1];
      const Break& b = breaks[k];
      if (a.x == b.x && a.y == b.y) continue;
      double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
      // Boundary midpoints count as well, so a path running along a polygon edge is measured.
      if (Test_Point_In_Polygon(m, pxs, pys, mx, my) != 0) total += Calc_Distance(a.x, a.y, b.x, b.y);
    }
  }
  return total;
}

int Calc_Polygon_Overlap_Raster(int na, const double* xsa, const double* ysa, int nb,
                                const double* xsb, const double* ysb, double* area,
                                double* width, double* height) {
  double x0 = 1e100, y0 = 1e100, x1 = -1e100, y1 = -1e100;
  for (int i = 0; i < na; ++i) {
    x0 = std::fmin(x0, xsa[i]), x1 = std::fmax(x1, xsa[i]);
    y0 = std::fmin(y0, ysa[i]), y1 = std::fmax(y1, ysa[i]);
  }
  for (int i = 0; i < nb; ++i) {
    x0 = std::fmin(x0, xsb[i]), x1 = std::fmax(x1, xsb[i]);
    y0 = std::fmin(y0, ysb[i]), y1 = std::fmax(y1, ysb[i]);
  }
  *area = 0;
  *width = *height = -2e100;
  double W = x1 - x0, H = y1 - y0;
  if (na < 1 || nb < 1) return 0;
  int cols, rows;
  if (W > H) {
    // The longer side gets up to twice the cells of the shorter. A box 3 wide and 2 high uses 150
    // by 100 cells; one 10 wide and 1 high is capped at 200 by 100, so its cells are no longer
    // square.
    cols = static_cast<int>(std::fmin(100 * W / H, 200));
    rows = 100;
  } else {
    rows = H > 0 && W > 0 ? static_cast<int>(std::fmin(100 * H / W, 200)) : (H > 0 ? 200 : 0);
    cols = 100;
  }
  if (rows < 1 || cols < 1) return 0;
  double cw = W / cols, ch = H / rows;
  double minx = 1e100, miny = 1e100, maxx = -1e100, maxy = -1e100;
  for (int r = 0; r < rows; ++r) {
    double y = y0 + ch * 0.5 + r * ch;
    for (int c = 0; c < cols; ++c) {
      double x = x0 + cw * 0.5 + c * cw;
      // A cell counts in full when its centre is inside or on both polygons, so the area is an
      // approximation. With up to 20000 cells and two point tests for many of them, this is costly
      // inside loops.
      if (Test_Point_In_Polygon(na, xsa, ysa, x, y) && Test_Point_In_Polygon(nb, xsb, ysb, x, y)) {
        *area += cw * ch;
        minx = std::fmin(minx, x), maxx = std::fmax(maxx, x);
        miny = std::fmin(miny, y), maxy = std::fmax(maxy, y);
      }
    }
  }
  // These are distances between the outermost cell centres, one cell less than the covered extent;
  // a single cell gives 0. Without a common cell both stay at -2e100.
  if (maxx >= minx) {
    *width = maxx - minx;
    *height = maxy - miny;
  }
  return *area > 0 ? 1 : 0;
}

double Calc_Polygon_Overlap_Area(int na, const double* xsa, const double* ysa, int nb,
                                 const double* xsb, const double* ysb) {
  double area, w, h;
  return Calc_Polygon_Overlap_Raster(na, xsa, ysa, nb, xsb, ysb, &area, &w, &h) == 1 ? area : 0.0;
}

// Reflects a about b: 3 about 5 gives 7.
double Mirror_Value(double a, double b) { return 2 * b - a; }

int Make_Regular_Polygon(double r, double cx, double cy, int n, double* xs, double* ys) {
  if (n < 3) return 0;
  double phi = 2 * kPi / n;
  // R is chosen so that the polygon has the area of a circle of radius r, which puts its corners
  // outside that circle. For n = 4, R is about 1.2533 r and the area 2 * R * R is pi * r * r.
  double R = r * std::sqrt(phi / std::sin(phi));
  for (int k = 0; k < n; ++k) {
    xs[k] = cx + R * std::cos(k * phi);
    ys[k] = cy + R * std::sin(k * phi);
  }
  return 0;
}

void Make_Rectangle(double width, double height, double cx, double cy, double xs[4],
                    double ys[4]) {
  double w = width / 2, h = height / 2;
  // The corners run counter-clockwise from the lower left, so positive sizes give a positive
  // signed area.
  xs[0] = cx - w, ys[0] = cy - h;
  xs[1] = cx + w, ys[1] = cy - h;
  xs[2] = cx + w, ys[2] = cy + h;
  xs[3] = cx - w, ys[3] = cy + h;
}

int Calc_Bounding_Box(int n, const double* xs, const double* ys, double* xmin, double* ymin,
                      double* xmax, double* ymax) {
  *xmin = *ymin = 1e100;
  *xmax = *ymax = -1e100;
  // With no points the box stays inverted, its minimum at 1e100 and its maximum at -1e100, and the
  // result is still 0.
  for (int i = 0; i < n; ++i) {
    *xmin = std::fmin(*xmin, xs[i]), *xmax = std::fmax(*xmax, xs[i]);
    *ymin = std::fmin(*ymin, ys[i]), *ymax = std::fmax(*ymax, ys[i]);
  }
  return 0;
}

int Clip_Polygon_By_Line(int n, const double* xs, const double* ys, const double line_xs[2],
                         const double line_ys[2], int* out_count, double** out_xs,
                         double** out_ys) {
  *out_count = 0;
  if (n < 1) return 0;
  // An edge adds at most its start point and one crossing, so 2n entries are enough. With n < 1
  // the function has returned and the caller's blocks are untouched.
  std::size_t bytes = sizeof(double) * 2 * static_cast<std::size_t>(n);
  *out_xs = static_cast<double*>(Mem_Realloc_Counted(*out_xs, bytes, 0));
  *out_ys = static_cast<double*>(Mem_Realloc_Counted(*out_ys, bytes, 0));
  double a = Calc_Direction_Angle(line_xs[0], line_ys[0], line_xs[1], line_ys[1]);
  double c = std::cos(a), s = std::sin(a);
  Slope_Line line = Make_Slope_Line(line_xs[0], line_ys[0], line_xs[1], line_ys[1]);
  int result = 0, k = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // Signed distance from the directed line, positive on its left. Vertices that round to 0 at 4
    // decimals are not kept as vertices; such a corner can still enter as a crossing.
    double delta = c * (ys[i] - line_ys[0]) - s * (xs[i] - line_xs[0]);
    if (Round_Decimals(delta, 4) > 0) {
      (*out_xs)[k] = xs[i];
      (*out_ys)[k] = ys[i];
      ++k;
    }
    double X, Y;
    Slope_Line edge = Make_Slope_Line(xs[i], ys[i], xs[j], ys[j]);
    // Writing the crossing after the start point keeps the output in path order. Cutting the
    // square from 0 to 2 by the upward line x = 1 gives (0, 0), (1, 0), (1, 2), (0, 2).
    if (Cross_Slope_Lines(line, edge, &X, &Y) && In_Box(X, Y, xs[i], ys[i], xs[j], ys[j], 8)) {
      (*out_xs)[k] = X;
      (*out_ys)[k] = Y;
      ++k;
      result = 1;
    }
  }
  *out_count = k;
  // The result tells whether the line met an edge, not whether points remain: a polygon wholly to
  // the left gives 0 with n points, one wholly to the right 0 with none. Read the count as well.
  return result;
}

int Scale_Polygon(int n, double* xs, double* ys, double factor) {
  if (n < 1) return 0;
  double cx, cy;
  // Taken once before the loop, since moving vertices would shift it. The centroid stays fixed,
  // and a negative factor turns the polygon through it.
  Calc_Polygon_Centroid(n, xs, ys, &cx, &cy);
  for (int i = 0; i < n; ++i) {
    xs[i] = (xs[i] - cx) * factor + cx;
    ys[i] = (ys[i] - cy) * factor + cy;
  }
  return 0;
}

int Grow_Polygon(int n, double* xs, double* ys, double dx, double dy) {
  if (n < 1) return 0;
  double cx, cy;
  Calc_Polygon_Centroid(n, xs, ys, &cx, &cy);
  for (int i = 0; i < n; ++i) {
    double xr = xs[i] - cx, yr = ys[i] - cy;
    // Each coordinate moves away from the centroid by a fixed amount, not in proportion. A 4 by 2
    // rectangle with dx = 1 and dy = 0.5 becomes 6 by 3. A vertex level with the centroid to 4
    // decimals stays put on that axis, as it has no outward side.
    if (Round_Decimals(xr, 4) < 0)
      xr -= dx;
    else if (Round_Decimals(xr, 4) > 0)
      xr += dx;
    if (Round_Decimals(yr, 4) < 0)
      yr -= dy;
    else if (Round_Decimals(yr, 4) > 0)
      yr += dy;
    xs[i] = xr + cx;
    ys[i] = yr + cy;
  }
  return 0;
}

int Offset_Polygon_Vertices(int n, double* xs, double* ys, double d) {
  if (n < 1) return 0;
  // Neighbours and the inside test must see the original outline, not vertices already moved.
  std::vector<double> ox(xs, xs + n), oy(ys, ys + n);
  for (int i = 0; i < n; ++i) {
    int p = (i + n - 1) % n, q = (i + 1) % n;
    double a1 = Calc_Direction_Angle(ox[p], oy[p], ox[i], oy[i]);
    double a2 = Calc_Direction_Angle(ox[q], oy[q], ox[i], oy[i]);
    // Both angles point from a neighbour to the vertex, so their mean lies along the bisector, but
    // it may face either way. The trial point settles the side: if it falls inside, the opposite
    // shift is used. The vertex itself moves by d, so a square's corner with d = 1 shifts about
    // 0.707 in x and in y.
    double m = (a1 + a2) / 2;
    double dx = d * std::cos(m), dy = d * std::sin(m);
    if (Test_Point_In_Polygon(n, ox.data(), oy.data(), ox[i] + dx, oy[i] + dy) != 0) {
      xs[i] = ox[i] - dx;
      ys[i] = oy[i] - dy;
    } else {
      xs[i] = ox[i] + dx;
      ys[i] = oy[i] + dy;
    }
  }
  return 0;
}

void Offset_Polyline(double* xs, double* ys, int n, double d) {
  int count = n < 0 ? -n : n;
  if (count < 2 || count > 99) return;
  bool closed = n > 0;
  int segs = closed ? count : count - 1;
  // Shifted segments: segment k from point k to point k+1 (cyclic when closed).
  std::vector<double> ax(segs), ay(segs), bx(segs), by(segs);
  for (int k = 0; k < segs; ++k) {
    int j = (k + 1) % count;
    double ddx = xs[j] - xs[k], ddy = ys[j] - ys[k];
    double L = std::sqrt(ddx * ddx + ddy * ddy);
    double sx = 0, sy = 0;
    if (std::fabs(d) >= 1e-5) {
      if (L > 0) {
        // The shift is the left normal of the segment scaled to d: (0, 0)-(4, 0) with d = 1 moves
        // up by 1. For a counter-clockwise polygon a positive d therefore goes inwards.
        sx = d * -ddy / L;
        sy = d * ddx / L;
      } else {
        // A zero-length segment has no normal; a plain shift in x avoids dividing by 0.
        sx = d;
      }
    }
    ax[k] = xs[k] + sx, ay[k] = ys[k] + sy;
    bx[k] = xs[j] + sx, by[k] = ys[j] + sy;
  }
  auto meet = [&](int s1, int s2, double* x, double* y) {
    Slope_Line l1 = Make_Slope_Line(ax[s1], ay[s1], bx[s1], by[s1]);
    Slope_Line l2 = Make_Slope_Line(ax[s2], ay[s2], bx[s2], by[s2]);
    // Parallel neighbours have no single crossing, so the midpoint between the end of one and the
    // start of the next serves as the corner. On a straight run these two points coincide.
    if (!Cross_Slope_Lines(l1, l2, x, y)) {
      *x = (bx[s1] + ax[s2]) / 2;
      *y = (by[s1] + ay[s2]) / 2;
    }
  };
  std::vector<double> nx(count), ny(count);
  for (int v = 1; v < count - 1; ++v) meet(v - 1, v, &nx[v], &ny[v]);
  if (closed) {
    // The loop above leaves out the first and last vertices. Closed, they join the closing segment
    // to its neighbours; open, they are just the shifted ends.
    meet(segs - 1, 0, &nx[0], &ny[0]);
    meet(count - 2, count - 1, &nx[count - 1], &ny[count - 1]);
  } else {
    nx[0] = ax[0], ny[0] = ay[0];
    nx[count - 1] = bx[segs - 1], ny[count - 1] = by[segs - 1];
  }
  for (int v = 0; v < count; ++v) xs[v] = nx[v], ys[v] = ny[v];
}

int Keep_Convex_Vertices(int n, double* xs, double* ys) {
  if (n < 1) return 0;
  std::vector<char> keep(n);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    int p = (i + n - 1) % n, q = (i + 1) % n;
    double cross = (xs[i] - xs[p]) * (ys[q] - ys[i]) - (ys[i] - ys[p]) * (xs[q] - xs[i]);
    // A left turn or a straight run is kept, which presumes counter-clockwise order. A convex
    // clockwise polygon keeps no vertex, and the function then returns 0 with its arrays
    // unchanged.
    keep[i] = cross >= 0;
    kept += keep[i];
  }
  if (kept == 0) return 0;
  int k = 0;
  // k never runs ahead of i, so compacting in place does not overwrite a vertex still to be read.
  for (int i = 0; i < n; ++i)
    if (keep[i]) xs[k] = xs[i], ys[k] = ys[i], ++k;
  return k;
}

int Remove_Repeated_Points(int n, double* xs, double* ys) {
  if (n < 1) return 0;
  std::vector<char> keep(n);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // Comparing with the next point keeps the last of a run, and the wrap drops an end point that
    // repeats the first: A, A, B, A becomes A, B. If all points coincide the result is 0 and the
    // arrays stay as they were.
    bool same = Round_Decimals(xs[i] - xs[j], 5) == 0 && Round_Decimals(ys[i] - ys[j], 5) == 0;
    keep[i] = !same;
    kept += keep[i];
  }
  if (kept == 0) return 0;
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (keep[i]) xs[k] = xs[i], ys[k] = ys[i], ++k;
  return k;
}

int Count_Self_Crossings(int n, const double* xs, const double* ys, int closed) {
  int edges = closed ? n : n - 1;
  if (n < 2 || edges < 2) return 0;
  int count = 0;
  for (int i = 0; i < edges; ++i) {
    int i2 = (i + 1) % n;
    Slope_Line li = Make_Slope_Line(xs[i], ys[i], xs[i2], ys[i2]);
    // Starting after i counts a pair of edges once.
    for (int j = i + 1; j < edges; ++j) {
      int j2 = (j + 1) % n;
      Slope_Line lj = Make_Slope_Line(xs[j], ys[j], xs[j2], ys[j2]);
      double X, Y;
      if (!Cross_Slope_Lines(li, lj, &X, &Y)) continue;
      if (!In_Box(X, Y, xs[i], ys[i], xs[i2], ys[i2], 5) ||
          !In_Box(X, Y, xs[j], ys[j], xs[j2], ys[j2], 5))
        continue;
      auto at = [&](int k) {
        return Round_Decimals(X - xs[k], 5) == 0 && Round_Decimals(Y - ys[k], 5) == 0;
      };
      // Neighbouring edges meet at their common corner, which is no self-crossing. The closed path
      // (0, 0), (2, 2), (2, 0), (0, 2) counts 1, for its diagonals at (1, 1).
      if (at(i) || at(i2)) continue;
      ++count;
    }
  }
  return count;
}
