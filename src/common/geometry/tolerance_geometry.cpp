/*
 * Tests and intersects points, lines, segments, circles and polygons with absolute tolerances
 * instead of exact comparisons, keeping no state between calls. Copy_Clockwise gives
 * Calc_Polygon_Properties and Intersect_Polygons working copies, so their input stays as it was.
 * Intersect_Polygons is the largest user of the rest: it flags vertices with Point_In_Polygon_Tol,
 * then follows the outlines and changes polygon at each crossing found by
 * Intersect_Segments_Param, which in turn relies on Intersect_Lines_Det.
 */
#include "common/geometry/tolerance_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/memory.hpp"

namespace {

// One number bounds lengths, areas, determinants and segment parameters alike, so how strict a
// test is depends on the size of the coordinates.
constexpr double kEps = 1e-6;
// Sizes the stack arrays in Offset_Polygon_Bisector, which refuses larger polygons before touching
// them.
constexpr int kMaxOffsetPoints = 50;

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

double Shoelace(int n, const double* xs, const double* ys) {
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    int p = i == 0 ? n - 1 : i - 1;
    sum += xs[p] * ys[i] - ys[p] * xs[i];
  }
  return 0.5 * sum;
}

bool Same_Within(double xa, double ya, double xb, double yb, double tol) {
  return std::fabs(xa - xb) <= tol && std::fabs(ya - yb) <= tol;
}

// The literal 1.000001, here and in the later range tests, equals 1 + kEps and has to change
// together with it.
bool In_Unit_Range(double t) { return t >= -kEps && t <= 1.000001; }

// Position of (x, y) along P->Q: 0 at P, 1 at Q, taken from y when the
// segment is vertical.
double Param_Along(double x, double y, double px, double py, double qx, double qy) {
  // The caller has already turned away segments shorter than kEps in both axes, so a vertical one
  // has a usable y extent to divide by.
  if (std::fabs(qx - px) < kEps) return (y - py) / (qy - py);
  return (x - px) / (qx - px);
}

// Position of a point along the segment P->Q and whether it lies on its
// line; for the point case of the segment crossing.
bool Point_On_Segment_Line(double x, double y, double px, double py, double qx, double qy,
                           double* t) {
  double dx = qx - px, dy = qy - py;
  // A level segment has no usable dy, so t comes from x and the line test becomes a comparison of
  // heights; the upright case mirrors this. P and Q must differ by at least kEps in one axis, or
  // the division by dx has no meaning.
  if (std::fabs(dy) < kEps) {
    *t = (x - px) / dx;
    return std::fabs(y - py) < kEps;
  }
  if (std::fabs(dx) < kEps) {
    *t = (y - py) / dy;
    return std::fabs(x - px) < kEps;
  }
  double tx = (x - px) / dx, ty = (y - py) / dy;
  *t = tx;
  return std::fabs(tx - ty) < kEps;
}

// Working copy of a polygon, turned clockwise.
void Copy_Clockwise(int n, const double* xs, const double* ys, double* cx, double* cy) {
  double a = Shoelace(n, xs, ys);
  // A positive area means counter-clockwise and reverses the order. A polygon with almost no area
  // has no reliable direction and is copied as it stands.
  bool reverse = std::fabs(a) > kEps && a > 0;
  for (int i = 0; i < n; ++i) {
    int k = reverse ? n - 1 - i : i;
    cx[i] = xs[k];
    cy[i] = ys[k];
  }
}

// One polygon's side of the walk in Intersect_Polygons. It borrows the working arrays, which must
// outlive it, and last_left starts at -1 so that the first search begins at edge 0.
struct Walk_Polygon {
  const double* xs;
  const double* ys;
  int n;
  const int* inside;  // inside flags of the vertices for the other polygon
  int last_left;      // edge at which the walk last left this polygon
};

}  // namespace

// Counts the edges to the left of the point at its height: parity starts at -1 (outside) and flips
// at each one. Touching an edge or vertex ends the loop at once with 1.
int Point_In_Polygon_Tol(int n, const double* xs, const double* ys, double px, double py,
                         double tol) {
  if (n < 1) return 0;
  int parity = -1;
  for (int i = 0; i < n; ++i) {
    int p = i == 0 ? n - 1 : i - 1;
    double xp = xs[p], yp = ys[p], xq = xs[i], yq = ys[i];
    if (std::fabs(py - yp) < tol) {
      // A level edge at the point's height can only be touched, not crossed: within its x range
      // the point is on the boundary, otherwise the edge is skipped so it cannot disturb the
      // parity.
      if (std::fabs(py - yq) < tol && std::fabs(yp - yq) < tol) {
        double lo = std::min(xp, xq), hi = std::max(xp, xq);
        if (px > lo - tol && px < hi + tol) return 1;
        continue;
      }
      if (std::fabs(px - xp) < tol) return 1;
    }
    double xl = xp, yl = yp, xu = xq, yu = yq;
    if (yp > yq) std::swap(xl, xu), std::swap(yl, yu);
    // The height range is shifted up by tol so that a vertex shared by two edges is not counted
    // twice. With tol 0.01 and py = 5, an edge from 0 to 5 accepts the point, while one from 5 to
    // 9 starts at 5.01 and does not.
    if (yl + tol <= py && py <= yu + tol) {
      // k is twice the signed area of the triangle formed by the point and the edge: negative when
      // the edge lies to the left, near zero when the point is on it.
      double k = (px - xu) * (yl - py) + (yu - py) * (xl - px);
      if (k < -kEps)
        parity = -parity;
      else if (k <= kEps)
        return 1;
    }
  }
  return parity == 1 ? 1 : 0;
}

int Points_Collinear_Tol(double x1, double y1, double x2, double y2, double x3, double y3,
                         double tol) {
  double dx = x2 - x1, dy = y2 - y1;
  // On a sloping line both axes must give the same parameter. The difference is a fraction of the
  // segment, not a length, hence the tighter tol * 0.01. For (0, 0), (10, 5) and P3 = (4, 2), both
  // are 0.4.
  if (std::fabs(dx) >= tol && std::fabs(dy) >= tol)
    return std::fabs((x3 - x1) / dx - (y3 - y1) / dy) < tol * 0.01 ? 1 : 0;
  if (std::fabs(dy) < tol && std::fabs(dx) >= tol) return std::fabs(y3 - y1) < tol ? 1 : 0;
  if (std::fabs(dx) < tol && std::fabs(dy) >= tol) return std::fabs(x3 - x1) < tol ? 1 : 0;
  return 0;
}

int Point_Inside_Segment_Tol(double x1, double y1, double x2, double y2, double x3, double y3,
                             double tol) {
  double a = std::hypot(x3 - x1, y3 - y1);
  double len = std::hypot(x2 - x1, y2 - y1);
  // Passing this needs a length above 2 * tol, so for a positive tol at least one of dx and dy
  // exceeds tol and the branches below never divide by a vanishing extent. The negated form also
  // rejects NaN.
  if (!(tol < a && a < len - tol)) return 0;
  double dx = x2 - x1, dy = y2 - y1;
  double tx, ty;
  if (std::fabs(dx) >= tol && std::fabs(dy) >= tol) {
    tx = (x3 - x1) / dx;
    ty = (y3 - y1) / dy;
    if (std::fabs(tx - ty) >= tol * 0.01) return 0;
  } else if (std::fabs(dy) < tol) {
    if (std::fabs(y3 - y1) >= tol) return 0;
    tx = ty = (x3 - x1) / dx;
  } else {
    if (std::fabs(x3 - x1) >= tol) return 0;
    tx = ty = (y3 - y1) / dy;
  }
  // The distance test above ignores direction, so points behind P1 are caught here. On the segment
  // (0, 0) to (10, 0), P3 = (-3, 0) has distance 3 and passes it, but its parameter -0.3 gives 0.
  return std::min(tx, ty) > -kEps && std::max(tx, ty) < 1.000001 ? 1 : 0;
}

void Calc_Polygon_Properties(int n, const double* xs, const double* ys, double* cx, double* cy,
                             double* area, double* perimeter) {
  double rx = 0, ry = 0, ra = 0, rp = 0;
  // The extra element holds a copy of vertex 0, which lets the loops read i + 1 without wrapping.
  // An empty polygon still gets one element and reports zeros, as does a failed allocation.
  std::size_t count = n > 0 ? static_cast<std::size_t>(n) + 1 : 1;
  auto* wx = static_cast<double*>(MEM_CALLOC(count, sizeof(double)));
  auto* wy = static_cast<double*>(MEM_CALLOC(count, sizeof(double)));
  if (wx && wy && n > 0) {
    Copy_Clockwise(n, xs, ys, wx, wy);
    wx[n] = wx[0];
    wy[n] = wy[0];
    double a2 = 0, sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
      double cross = wx[i] * wy[i + 1] - wx[i + 1] * wy[i];
      a2 += cross;
      sx += (wx[i] + wx[i + 1]) * cross;
      sy += (wy[i] + wy[i + 1]) * cross;
    }
    double a = 0.5 * a2;
    ra = std::fabs(a);
    // Without a usable area the centroid stays (0, 0) instead of dividing by almost nothing; the
    // perimeter is still computed. Two points count as an edge there and back, so their perimeter
    // is twice their distance.
    if (std::fabs(a) > kEps) {
      rx = sx / (6 * a);
      ry = sy / (6 * a);
    }
    if (n >= 2)
      for (int i = 0; i < n; ++i) rp += std::hypot(wx[i + 1] - wx[i], wy[i + 1] - wy[i]);
  }
  if (cx) *cx = rx;
  if (cy) *cy = ry;
  if (area) *area = ra;
  if (perimeter) *perimeter = rp;
  MEM_FREE(wx);
  MEM_FREE(wy);
}

int Offset_Polygon_Bisector(int n, double* xs, double* ys, double d) {
  if (n < 1 || n > kMaxOffsetPoints) return 1;
  double a = Shoelace(n, xs, ys);
  if (std::fabs(a) <= kEps) return 1;
  // s carries the orientation, so that a positive d points outward for either vertex order.
  double s = a > 0 ? -1.0 : 1.0;
  // Results collect here while xs and ys keep the original positions, which later vertices still
  // need as neighbours. An early return 1 therefore leaves the caller's arrays untouched.
  double nx[kMaxOffsetPoints], ny[kMaxOffsetPoints];
  std::copy(xs, xs + n, nx);
  std::copy(ys, ys + n, ny);
  auto Equal = [&](int i, int j) { return Same_Within(xs[i], ys[i], xs[j], ys[j], kEps); };
  int first = 0;
  while (first < n && Equal(first, n - 1)) ++first;
  if (first == n) return 1;
  // The points before the first one equal the last point: they move with it,
  // and the last point's neighbour is the first point that differs.
  double px = xs[n - 1], py = ys[n - 1];
  // Consecutive points within kEps form a run that is treated as one vertex: run_start marks its
  // first point, and the whole run gets the same move, so duplicates stay together.
  int run_start = first;
  for (int i = first; i < n; ++i) {
    int next = i == n - 1 ? first : i + 1;
    if (i < n - 1 && Equal(next, i)) continue;  // inside a run of equal points
    double cx = xs[i], cy = ys[i];
    double qx = xs[next], qy = ys[next];
    double dx = qx - px, dy = qy - py;
    double mx, my;
    // The move is normal to the chord from the previous to the next distinct point. A level chord
    // gives a purely vertical move and an upright one a purely horizontal move, without the slope
    // formula further down.
    if (std::fabs(dx) >= kEps && std::fabs(dy) < kEps) {
      mx = 0;
      my = s * d * Sign(dx);
    } else if (std::fabs(dx) < kEps) {
      // Both neighbours coincide, so there is no chord and no direction to move in.
      if (std::fabs(dy) < kEps) return 1;
      mx = -s * d * Sign(dy);
      my = 0;
    } else {
      // The farther neighbour is pulled along its side to the nearer one's
      // distance, so the chord between them is normal to the bisector.
      double lp = std::hypot(px - cx, py - cy), lq = std::hypot(qx - cx, qy - cy);
      double ax = px, ay = py, bx = qx, by = qy;
      // With the previous point 4 away and the next one 2 away, the previous one is replaced by
      // the point halfway along its side, so both end up 2 away.
      if (lp > lq && lp > 0) {
        ax = cx + (px - cx) * lq / lp;
        ay = cy + (py - cy) * lq / lp;
      } else if (lq > lp && lq > 0) {
        bx = cx + (qx - cx) * lp / lq;
        by = cy + (qy - cy) * lp / lq;
      }
      dx = bx - ax;
      dy = by - ay;
      if (std::fabs(dx) < kEps) return 1;
      double m = -dy / dx;
      // The vector (m, 1) is normal to the chord, and the root scales it to length d. For the
      // corner (0, 0) of a counter-clockwise unit square with d = 0.1, the chord is (1, -1), m = 1
      // and f = -0.0707, so the vertex moves to (-0.0707, -0.0707). The vertex travels d, so the
      // sides there shift by less.
      double f = s * d * Sign(dx) / std::sqrt(m * m + 1);
      mx = f * m;
      my = f;
    }
    for (int k = run_start; k <= i; ++k) nx[k] = cx + mx, ny[k] = cy + my;
    if (i == n - 1)
      for (int k = 0; k < first; ++k) nx[k] = cx + mx, ny[k] = cy + my;
    // The original position is passed on as the next vertex's neighbour, not the moved one.
    px = cx;
    py = cy;
    run_start = i + 1;
  }
  std::copy(nx, nx + n, xs);
  std::copy(ny, ny + n, ys);
  return 0;
}

int Intersect_Lines_Det(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double* x, double* y) {
  // This is the cross product of the two directions, so it grows with both lengths as well as with
  // the angle between them.
  double det = (y4 - y3) * (x2 - x1) + (x3 - x4) * (y2 - y1);
  if (std::fabs(det) < kEps) {
    *x = *y = 0;
    return 1;
  }
  *x = ((y4 * x3 - y3 * x4) * (x2 - x1) + (x2 * y1 - x1 * y2) * (x4 - x3)) / det;
  *y = ((x1 * y2 - x2 * y1) * (y3 - y4) + (y1 - y2) * (y3 * x4 - y4 * x3)) / det;
  return 0;
}

int Intersect_Segments_Param(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y) {
  bool point1 = std::fabs(x2 - x1) < kEps && std::fabs(y2 - y1) < kEps;
  bool point2 = std::fabs(x4 - x3) < kEps && std::fabs(y4 - y3) < kEps;
  *x = *y = 0;
  // Two points never count as crossing, even when they coincide.
  if (point1 && point2) return 1;
  if (point1 || point2) {
    double qx = point1 ? x1 : x3, qy = point1 ? y1 : y3;
    double t;
    bool on_line = point1 ? Point_On_Segment_Line(qx, qy, x3, y3, x4, y4, &t)
                          : Point_On_Segment_Line(qx, qy, x1, y1, x2, y2, &t);
    // The range is tested before the line, so a point beyond the segment's ends gives -1 even if
    // it is also off the line; within the ends but off the line gives 1.
    if (!In_Unit_Range(t)) return -1;
    if (!on_line) return 1;
    *x = qx;
    *y = qy;
    return 0;
  }
  double cx, cy;
  // The crossing goes into locals first, so x and y stay (0, 0) until both parameters have been
  // accepted.
  if (Intersect_Lines_Det(x1, y1, x2, y2, x3, y3, x4, y4, &cx, &cy) != 0) return 1;
  if (std::fabs(x2 - x1) < kEps && std::fabs(x4 - x3) < kEps) {
    *x = cx;
    *y = cy;
    return 1;
  }
  double t1 = Param_Along(cx, cy, x1, y1, x2, y2);
  double t2 = Param_Along(cx, cy, x3, y3, x4, y4);
  if (!In_Unit_Range(t1) || !In_Unit_Range(t2)) return -1;
  *x = cx;
  *y = cy;
  return 0;
}

double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py) {
  double dx = x2 - x1, dy = y2 - y1;
  double l2 = dx * dx + dy * dy;
  // The nearer end point is the answer whenever the perpendicular foot is not clearly inside the
  // segment.
  double ends = std::min(std::hypot(px - x1, py - y1), std::hypot(px - x2, py - y2));
  if (l2 <= 0) return ends;
  double len = std::sqrt(l2);
  double t = ((px - x1) * dx + (py - y1) * dy) / l2;
  double fx = t * dx, fy = t * dy;
  double f2 = fx * fx + fy * fy;
  // f2 is a squared length, so the foot must be more than 0.001 from P1 as well as short of the
  // far end by 0.001. Being a length, it cannot tell a foot behind P1 from one ahead.
  if (!(f2 > kEps && std::sqrt(f2) < len - 0.001)) return ends;
  // The foot's parameters along each axis; a component of the segment below
  // 0.001 says nothing (provided the foot has none either).
  bool use_x = std::fabs(dx) >= 0.001, use_y = std::fabs(dy) >= 0.001;
  if ((!use_x && std::fabs(fx) >= 0.001) || (!use_y && std::fabs(fy) >= 0.001)) return ends;
  double tx = use_x ? fx / dx : (use_y ? fy / dy : 0);
  double ty = use_y ? fy / dy : tx;
  if (std::fabs(tx - ty) > 1e-5) return ends;
  // This turns away a foot behind P1. For the segment (0, 0) to (10, 0) and the point (-3, 4), the
  // foot is 3 long and passes the length test, but tx = -0.3, so the result is the end distance 5.
  if (!(std::min(tx, ty) > -kEps && std::max(tx, ty) < 1.000001)) return ends;
  return std::fabs(dy * (px - x1) - dx * (py - y1)) / len;
}

int Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2, int side,
                      double* x, double* y) {
  double dx = x2 - x1, dy = y2 - y1;
  if (x) *x = dx / 2;
  if (y) *y = dy / 2;
  double l2 = dx * dx + dy * dy;
  // Circles with practically the same centre have no connecting line to measure along.
  if (l2 < 1e-12) return 1;
  double l = std::sqrt(l2);
  // a is the distance from the first centre to the common chord, and h half the chord's length.
  // Centres (0, 0) and (8, 0) with both radii 5 give a = 64 / 16 = 4 and h = 3, so side 0 yields
  // (4, -3).
  double a = (r1 * r1 - r2 * r2 + l2) / (2 * l);
  double h2 = r1 * r1 - a * a;
  // Negative when the circles lie apart or one lies inside the other.
  if (h2 < 0) return 1;
  double h = std::sqrt(h2);
  double bx = x1 + a * dx / l, by = y1 + a * dy / l;
  double ox = 0, oy = 0;
  // Circles that just touch have one common point, so side makes no difference.
  if (std::fabs(h) >= kEps) {
    double f = (side == 0 ? h : -h) / l;
    ox = f * dy;
    oy = -f * dx;
  }
  if (x) *x = bx + ox;
  if (y) *y = by + oy;
  return 0;
}

void Intersect_Polygons(const double* xsa, const double* ysa, int na, const double* xsb,
                        const double* ysb, int nb, double* out_xs, double* out_ys,
                        int* out_count, int capacity) {
  *out_count = 0;
  if (na < 1 || nb < 1 || capacity < 1) return;
  std::size_t size = static_cast<std::size_t>(std::max(na + nb, capacity));
  auto* ax = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* ay = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* bx = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* by = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* rx = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* ry = static_cast<double*>(MEM_CALLOC(size, sizeof(double)));
  auto* fa = static_cast<int*>(MEM_CALLOC(size, sizeof(int)));
  auto* fb = static_cast<int*>(MEM_CALLOC(size, sizeof(int)));
  if (ax && ay && bx && by && rx && ry && fa && fb) {
    std::fill(out_xs, out_xs + capacity, 0.0);
    std::fill(out_ys, out_ys + capacity, 0.0);
    Copy_Clockwise(na, xsa, ysa, ax, ay);
    Copy_Clockwise(nb, xsb, ysb, bx, by);
    int in_a = 0, in_b = 0;
    // Each assignment stores the flag and adds it to the count, which works because the result is
    // 0 or 1. The tolerance of 0.01 makes vertices on the other outline count as inside.
    for (int i = 0; i < na; ++i) in_a += fa[i] = Point_In_Polygon_Tol(nb, bx, by, ax[i], ay[i], 0.01);
    for (int j = 0; j < nb; ++j) in_b += fb[j] = Point_In_Polygon_Tol(na, ax, ay, bx[j], by[j], 0.01);

    int count = 0;
    Walk_Polygon polys[2] = {{ax, ay, na, fa, -1}, {bx, by, nb, fb, -1}};
    int on = -1;  // polygon the walk starts on
    // The counts choose the case: all of one polygon inside and none of the other means the inner
    // one is the result. Otherwise the walk starts on a polygon that has an inside vertex,
    // preferring the first; with none on either side, the list stays empty.
    if (in_a == 0) {
      if (in_b == nb) {
        for (int j = 0; j < nb && count < capacity; ++j) rx[count] = bx[j], ry[count++] = by[j];
      } else if (in_b > 0) {
        on = 1;
      }
    } else if (in_b == 0 && in_a == na) {
      for (int i = 0; i < na && count < capacity; ++i) rx[count] = ax[i], ry[count++] = ay[i];
    } else {
      on = 0;
    }

    if (on >= 0) {
      // on is set only when that polygon has at least one inside vertex, so this search ends.
      int v = 0;
      while (!polys[on].inside[v]) ++v;
      rx[count] = polys[on].xs[v], ry[count++] = polys[on].ys[v];
      // Nothing here notices a return to the start: the walk keeps circling until capacity is
      // reached or no crossing is found, and the copy loop below cuts off the repeated rounds.
      // Each pass adds at most one point, which keeps rx and ry within capacity.
      while (count < capacity) {
        Walk_Polygon& cur = polys[on];
        Walk_Polygon& other = polys[1 - on];
        int next = (v + 1) % cur.n;
        if (cur.inside[next]) {
          rx[count] = cur.xs[next], ry[count++] = cur.ys[next];
          v = next;
          continue;
        }
        // Leaving the other polygon: find where the edge crosses its
        // boundary, searching once round from after the edge at which the
        // walk last left it.
        int found = -1;
        double cx = 0, cy = 0;
        for (int k = 0; k < other.n && found < 0; ++k) {
          // Starting after last_left puts the edge on which the walk left this polygon last in the
          // search. Otherwise the crossing just recorded could be found again at once and send the
          // walk back.
          int e = (other.last_left + 1 + k) % other.n;
          int f = (e + 1) % other.n;
          if (Intersect_Segments_Param(cur.xs[v], cur.ys[v], cur.xs[next], cur.ys[next],
                                       other.xs[e], other.ys[e], other.xs[f], other.ys[f], &cx,
                                       &cy) == 0)
            found = e;
        }
        // A vertex inside only by the tolerance band can leave without a
        // crossing: the walk ends with what it has.
        if (found < 0) break;
        rx[count] = cx, ry[count++] = cy;
        // v is the start of the edge being left. It must be stored before on changes, because the
        // next search over this polygon begins after it.
        cur.last_left = v;
        on = 1 - on;
        // The walk goes on along the crossed edge, so its start becomes the current vertex and its
        // end is the next one tested.
        v = found;
      }
    }

    int copied = 0;
    for (; copied < count; ++copied) {
      bool repeat = false;
      for (int k = 0; k < copied && !repeat; ++k)
        repeat = std::fabs(rx[copied] - rx[k]) < 0.01 && std::fabs(ry[copied] - ry[k]) < 0.01;
      // The first point within 0.01 of an earlier one is taken as the outline closing, and
      // everything after it is dropped.
      if (repeat) break;
      out_xs[copied] = rx[copied];
      out_ys[copied] = ry[copied];
    }
    *out_count = copied;
  }
  MEM_FREE(ax);
  MEM_FREE(ay);
  MEM_FREE(bx);
  MEM_FREE(by);
  MEM_FREE(rx);
  MEM_FREE(ry);
  MEM_FREE(fa);
  MEM_FREE(fb);
}

int Segments_Cross_Strict(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4) {
  auto Overlap = [](double a1, double a2, double b1, double b2) {
    return std::max(a1, a2) >= std::min(b1, b2) + kEps && std::max(b1, b2) >= std::min(a1, a2) + kEps;
  };
  // Bounding boxes that do not overlap by at least kEps in both axes settle the answer before any
  // products are formed.
  if (!Overlap(x1, x2, x3, x4) || !Overlap(y1, y2, y3, y4)) return 0;
  double det = (y2 - y1) * (x3 - x4) - (x2 - x1) * (y3 - y4);
  if (std::fabs(det) < kEps) return 0;
  // a and b are the crossing's parameters on the first and second segment, each multiplied by det,
  // which avoids a division. For (0, 0)-(2, 2) against (0, 2)-(2, 0), det = -8 and a = b = -4, so
  // both parameters are 0.5.
  double a = (y3 - y4) * (x1 - x3) - (x3 - x4) * (y1 - y3);
  double b = (y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1);
  // A negative det reverses the inequalities, hence the two forms. The kEps bound shuts out
  // parameter 0, while parameter 1 is allowed.
  if (det > 0) return kEps <= a && a <= det && kEps <= b && b <= det ? 1 : 0;
  return det <= a && a <= -kEps && det <= b && b <= -kEps ? 1 : 0;
}
