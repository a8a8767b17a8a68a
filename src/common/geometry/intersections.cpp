/*
 * Finds where lines, segments, rays, circles and polylines meet, and hands the points back as
 * parallel x and y lists. Straight pairs are crossed as unbounded slope-form lines, and a rounded
 * box test then decides whether the crossing belongs to a segment; circles are solved in a frame
 * turned along the line. A ray becomes a very long segment and joins the segment routines. The
 * polyline routines gather points in local vectors through the Collect helpers, then either resize
 * the caller's counted blocks or copy into the caller's fixed arrays. Nothing is kept between
 * calls.
 */
#include "common/geometry/intersections.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"

namespace {

constexpr double kPi = std::numbers::pi;

// The box alone would accept any point of the rectangle, so this says "on the segment" only for a
// point already known to lie on the segment's line. For a horizontal or vertical segment one side
// of the box has no width, and the rounding to k decimals supplies the tolerance there.
bool In_Box(double x, double y, double xa, double ya, double xb, double yb, int k) {
  return Within_Rounded(x, xa, xb, k) && Within_Rounded(y, ya, yb, k);
}

// Exact equality screens out input without a direction. Two points a tiny distance apart still
// pass as a line, and with an x difference below 1e-5 that line is then treated as vertical.
bool Same_Point(double xa, double ya, double xb, double yb) { return xa == xb && ya == yb; }

// The two differences are rounded separately, so the tolerance is a small square around the point.
// With k = 5 a difference of 0.000004 counts as equal and 0.000006 does not.
bool Same_Rounded(double xa, double ya, double xb, double yb, int k) {
  return Round_Decimals(xa - xb, k) == 0 && Round_Decimals(ya - yb, k) == 0;
}

// A line's frame: u along its direction, v to its left.
struct Frame {
  // Cosine and sine of the line's angle. X and Y undo U and V because c * c + s * s is 1. For a
  // line pointing straight up (c = 0, s = 1) the point (3, 5) has u = 5 and v = -3, and these lead
  // back to (3, 5).
  double c, s;
  double U(double x, double y) const { return x * c + y * s; }
  double V(double x, double y) const { return y * c - x * s; }
  double X(double u, double v) const { return u * c - v * s; }
  double Y(double u, double v) const { return u * s + v * c; }
};

// The angle runs from the first point to the second, so u grows in that direction; the order of
// the two secant points rests on this. Coinciding points would still give a frame, so callers
// screen them out first.
Frame Line_Frame(double x1, double y1, double x2, double y2) {
  double a = Calc_Direction_Angle(x1, y1, x2, y2);
  return {std::cos(a), std::sin(a)};
}

// The points of a list into the caller's pointers: exactly as many as
// found, or both released to null when there are none.
int Hand_Over(const std::vector<double>& px, const std::vector<double>& py, double** out_xs,
              double** out_ys) {
  if (px.empty()) {
    Mem_Free_Null(out_xs);
    Mem_Free_Null(out_ys);
    return 0;
  }
  // The old pointer goes in as the block to resize, so it must be null or an earlier counted
  // block, not an uninitialised pointer or a stack array. A caller that loops can pass the same
  // pair again.
  std::size_t bytes = sizeof(double) * px.size();
  *out_xs = static_cast<double*>(Mem_Realloc_Counted(*out_xs, bytes, 0));
  *out_ys = static_cast<double*>(Mem_Realloc_Counted(*out_ys, bytes, 0));
  std::copy(px.begin(), px.end(), *out_xs);
  std::copy(py.begin(), py.end(), *out_ys);
  return static_cast<int>(px.size());
}

// The two points of a secant of the circle with the line, in the line's
// direction; false for a miss, a tangent or degenerate input.
bool Secant_Points(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                   double xs[2], double ys[2]) {
  double lx[2] = {x1, x2}, ly[2] = {y1, y2};
  // A tangent returns 1 and therefore counts as a miss here, although xs and ys have been written
  // by then. The points belong to the unbounded line, so callers still need a box test.
  return Intersect_Line_Circle(cx, cy, r, lx, ly, xs, ys) == 2;
}

// Length of the segment that replaces a ray. The floor of 1000 gives at least 1e6 for small
// coordinates, while a largest value of 2500 gives 2.5e6.
double Ray_Reach(std::initializer_list<double> values) {
  double m = 1000;
  for (double v : values) m = std::max(m, v);
  return 1000 * m;
}

// Edge i runs from point i to Next(i). Four points have 4 edges when closed and 3 when open, and
// fewer than two points have none. The wrap in Next takes effect only on the closing edge, since
// an open walk ends at i = n - 2.
struct Edge_Walk {
  int n;
  int closed;
  int Count() const { return n < 2 ? 0 : (closed ? n : n - 1); }
  int Next(int i) const { return (i + 1) % n; }
};

void Collect_Polyline_Segment(int n, const double* xs, const double* ys, int closed, double x1,
                              double y1, double x2, double y2, std::size_t limit,
                              std::vector<double>& px, std::vector<double>& py) {
  if (Same_Point(x1, y1, x2, y2)) return;
  Slope_Line seg = Make_Slope_Line(x1, y1, x2, y2);
  Edge_Walk walk{n, closed};
  // An edge adds at most one point and the limit is checked before each edge, so the list cannot
  // grow past it. The fixed forms depend on this to stay within the caller's arrays.
  for (int i = 0; i < walk.Count() && px.size() < limit; ++i) {
    int j = walk.Next(i);
    Slope_Line edge = Make_Slope_Line(xs[i], ys[i], xs[j], ys[j]);
    double X, Y;
    // An edge parallel to the segment adds nothing, even when it lies on it. A crossing at a
    // shared vertex can be found by both neighbouring edges, and both copies stay in the list.
    if (!Cross_Slope_Lines(edge, seg, &X, &Y)) continue;
    if (In_Box(X, Y, xs[i], ys[i], xs[j], ys[j], 5) && In_Box(X, Y, x1, y1, x2, y2, 5)) {
      px.push_back(X);
      py.push_back(Y);
    }
  }
}

void Collect_Polyline_Line(int n, const double* xs, const double* ys, int closed,
                           const double line_xs[2], const double line_ys[2], int repeat_decimals,
                           std::size_t limit, std::vector<double>& px, std::vector<double>& py) {
  if (Same_Point(line_xs[0], line_ys[0], line_xs[1], line_ys[1])) return;
  Slope_Line line = Make_Slope_Line(line_xs[0], line_ys[0], line_xs[1], line_ys[1]);
  Edge_Walk walk{n, closed};
  for (int i = 0; i < walk.Count() && px.size() < limit; ++i) {
    int j = walk.Next(i);
    Slope_Line edge = Make_Slope_Line(xs[i], ys[i], xs[j], ys[j]);
    double X, Y;
    if (!Cross_Slope_Lines(edge, line, &X, &Y)) continue;
    // Only the edge bounds the crossing, because the line has no ends. The box is tested at 8
    // decimals, tighter than the 5 used against a segment.
    if (!In_Box(X, Y, xs[i], ys[i], xs[j], ys[j], 8)) continue;
    // Two successive edges meeting on the line both report their common vertex; comparing with the
    // last stored point keeps one copy.
    if (!px.empty() && Same_Rounded(X, Y, px.back(), py.back(), repeat_decimals)) continue;
    px.push_back(X);
    py.push_back(Y);
  }
}

void Collect_Polyline_Circle(int n, const double* xs, const double* ys, double cx, double cy,
                             double r, std::vector<double>& px, std::vector<double>& py) {
  for (int i = 0; i + 1 < n; ++i) {
    double qx[2], qy[2];
    // The edge is first treated as an unbounded line, then the box test picks the points that lie
    // on it. That makes at most two points an edge, in the edge's direction, and an edge that
    // merely touches the circle adds none.
    if (!Secant_Points(cx, cy, r, xs[i], ys[i], xs[i + 1], ys[i + 1], qx, qy)) continue;
    for (int k = 0; k < 2; ++k) {
      if (In_Box(qx[k], qy[k], xs[i], ys[i], xs[i + 1], ys[i + 1], 5)) {
        px.push_back(qx[k]);
        py.push_back(qy[k]);
      }
    }
  }
}

}  // namespace

int Calc_Circle_Lens(double r1, double r2, double d, double* area, double* depth, double* chord) {
  *area = *depth = *chord = 0;
  double w = r1 + r2 - d;
  // Circles touching from outside (w = 0) go on and return 1 with a chord and an area of 0. A
  // radius of 0 or below counts as not meeting.
  if (w < 0 || r1 <= 0 || r2 <= 0) return 0;
  *depth = w;
  // One circle wholly inside the other (touching from inside included).
  if (r2 >= r1 + d) {
    *area = kPi * r1 * r1;
    *depth = *chord = 2 * r1;
    return 1;
  }
  if (r1 >= r2 + d) {
    *area = kPi * r2 * r2;
    *depth = *chord = 2 * r2;
    return 1;
  }
  // Heron's formula gives the triangle of the centres and a chord end; the
  // chord is twice its height over the centre line.
  double s = (r1 + r2 + d) / 2;
  // The division is possible because d = 0 always satisfies one of the two containment tests
  // above. The max absorbs a product that rounding has pushed just below 0 near tangency. For r1 =
  // r2 = 5 and d = 6, s is 8, the root is 12 and the chord is 8.
  double c = (4 / d) * std::sqrt(std::max(0.0, s * (s - d) * (s - r1) * (s - r2)));
  // Area between the chord and the smaller arc: half the central angle has the sine c / (2r),
  // capped at 1 so that the root stays real. For r = 5 and c = 8 the sine is 0.8, theta about
  // 1.855 and the area about 11.18.
  auto Segment = [c](double r) {
    double h = std::min(1.0, c / (2 * r));
    double theta = 2 * std::atan2(h, std::sqrt(1 - h * h));
    return 0.5 * r * r * (theta - std::sin(theta));
  };
  double g1 = Segment(r1), g2 = Segment(r2);
  // A centre between the other centre and the chord: the larger part of
  // that circle lies in the lens.  The lens's depth along the centre line
  // stays r1 + r2 - d in every case of partial overlap.
  if (r1 > r2 && std::sqrt(c * c / 4 + d * d) < r1) g2 = kPi * r2 * r2 - g2;
  // The root is below the larger radius exactly when the smaller circle's centre lies nearer the
  // other centre than the chord does. With r1 = 1, r2 = 5 and d = 4.5 it is about 4.59, so g1
  // becomes the larger part. Equal radii need no exchange.
  if (r2 > r1 && std::sqrt(c * c / 4 + d * d) < r2) g1 = kPi * r1 * r1 - g1;
  *area = g1 + g2;
  *chord = c;
  return 1;
}

double Calc_Circle_Lens_Area(double r1, double r2, double d) {
  double area, depth, chord;
  // The status can be ignored because the area is set to 0 before the early return.
  Calc_Circle_Lens(r1, r2, d, &area, &depth, &chord);
  return area;
}

int Calc_Collinear_Overlap(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double* xa, double* ya, double* xb, double* yb) {
  // Range needs its bounds in rising order. As x and y are sorted separately, a falling segment
  // (0, 4)-(4, 0) is handled as (0, 0)-(4, 4), and the slopes below are not negative.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x3 > x4) std::swap(x3, x4);
  if (y3 > y4) std::swap(y3, y4);
  // Two vertical segments both get 1e100, so their difference is 0 and they compare as parallel
  // without a division by a zero width.
  auto Slope = [](double xa_, double ya_, double xb_, double yb_) {
    return std::fabs(xb_ - xa_) < 1e-5 ? 1e100 : (yb_ - ya_) / (xb_ - xa_);
  };
  double s1 = Slope(x1, y1, x2, y2), s2 = Slope(x3, y3, x4, y4);
  if (std::fabs(s1 - s2) >= 1e-5) return 0;
  // Starts at the larger lower end and stops at the smaller upper end. Ranges that just touch
  // count as overlapping: [0, 4] and [4, 6] give 4 to 4.
  auto Range = [](double a1, double a2, double a3, double a4, double* from, double* to) {
    if (a3 <= a1 && a1 <= a4)
      *from = a1;
    else if (a1 <= a3 && a3 <= a2)
      *from = a3;
    else
      return false;
    *to = std::min(a2, a4);
    return true;
  };
  // The x range is written before y is examined, so a result of 0 can leave xa and xb changed. The
  // outputs have a meaning only with result 1.
  if (!Range(x1, x2, x3, x4, xa, xb)) return 0;
  if (std::fabs(s1) >= 1e-5) return Range(y1, y2, y3, y4, ya, yb) ? 1 : 0;
  // Level segments have no y range to compare, so they must lie at exactly the same height.
  if (y1 != y3) return 0;
  *ya = *yb = y3;
  return 1;
}

int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double* x, double* y) {
  *x = *y = 0;
  // A line given by one point twice reports the same status as parallel lines. Note the sense of
  // the result: 0 means that a crossing was found.
  if (Same_Point(x1, y1, x2, y2) || Same_Point(x3, y3, x4, y4)) return 1;
  double X, Y;
  if (!Cross_Slope_Lines(Make_Slope_Line(x1, y1, x2, y2), Make_Slope_Line(x3, y3, x4, y4), &X,
                         &Y))
    return 1;
  *x = X;
  *y = Y;
  return 0;
}

int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double* x, double* y) {
  // Nonzero here means no crossing, the reverse of this function's own result. When the lines
  // cross outside a segment the result is 0, yet x and y keep that crossing.
  if (Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, x, y) != 0) return 0;
  return In_Box(*x, *y, x1, y1, x2, y2, 5) && In_Box(*x, *y, x3, y3, x4, y4, 5) ? 1 : 0;
}

int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y) {
  if (Same_Point(x1, y1, x2, y2)) {
    *x = *y = 0;
    return 0;
  }
  double ex, ey;
  // The reach grows with the largest of all eight coordinates, the segment's included, because a
  // fixed length could end short of a distant segment.
  Point_Along_Line(x1, y1, x2, y2, Ray_Reach({x1, y1, x2, y2, x3, y3, x4, y4}), 0, &ex, &ey);
  return Intersect_Segments(x1, y1, ex, ey, x3, y3, x4, y4, x, y);
}

int Intersect_Line_Segment(double* x, double* y, const double line_xs[2], const double line_ys[2],
                           const double seg_xs[2], const double seg_ys[2]) {
  *x = *y = 0;
  if (Same_Point(line_xs[0], line_ys[0], line_xs[1], line_ys[1]) ||
      Same_Point(seg_xs[0], seg_ys[0], seg_xs[1], seg_ys[1]))
    return 0;
  Slope_Line line = Make_Slope_Line(line_xs[0], line_ys[0], line_xs[1], line_ys[1]);
  Slope_Line seg = Make_Slope_Line(seg_xs[0], seg_ys[0], seg_xs[1], seg_ys[1]);
  double X, Y;
  if (!Cross_Slope_Lines(line, seg, &X, &Y)) {
    // Every point of a parallel segment has the same distance from the line, so testing one end is
    // enough to tell collinear from merely parallel.
    double e = Distance_Point_Line(seg_xs[0], seg_ys[0], line_xs[0], line_ys[0], line_xs[1],
                                   line_ys[1]);
    return Round_Decimals(e, 8) == 0 ? 2 : 0;
  }
  *x = X;
  *y = Y;
  // The crossing has been written by now even when it misses the segment and the result is 0.
  return In_Box(X, Y, seg_xs[0], seg_ys[0], seg_xs[1], seg_ys[1], 8) ? 1 : 0;
}

int Intersect_Line_Circle(double cx, double cy, double r, const double line_xs[2],
                          const double line_ys[2], double out_xs[2], double out_ys[2]) {
  if (r <= 0 || Same_Point(line_xs[0], line_ys[0], line_xs[1], line_ys[1])) return 0;
  Frame f = Line_Frame(line_xs[0], line_ys[0], line_xs[1], line_ys[1]);
  double uc = f.U(cx, cy), vc = f.V(cx, cy);
  double vl = f.V(line_xs[0], line_ys[0]);
  // Signed distance from the line to the centre. For r = 5 around the origin and the line y = 3
  // directed to the right, e is -3, the gap -2 and h is 4, giving (-4, 3) and then (4, 3).
  double e = vc - vl;
  double gap = std::fabs(e) - r;
  if (Round_Decimals(gap, 5) > 0) return 0;
  // A slight secant within the rounding also counts as tangent, and the foot of the perpendicular
  // fills both entries. Past this point |e| is smaller than r, so the root below has a positive
  // argument.
  if (Round_Decimals(std::fabs(gap), 5) == 0) {
    out_xs[0] = out_xs[1] = f.X(uc, vl);
    out_ys[0] = out_ys[1] = f.Y(uc, vl);
    return 1;
  }
  double h = std::sqrt(r * r - e * e);
  out_xs[0] = f.X(uc - h, vl);
  out_ys[0] = f.Y(uc - h, vl);
  out_xs[1] = f.X(uc + h, vl);
  out_ys[1] = f.Y(uc + h, vl);
  return 2;
}

int Intersect_Segment_Circle(double cx, double cy, double r, const double seg_xs[2],
                             const double seg_ys[2], int ends, double out_xs[2],
                             double out_ys[2]) {
  // Cleared here because the line routine leaves its outputs alone on a miss.
  out_xs[0] = out_xs[1] = out_ys[0] = out_ys[1] = 0;
  double qx[2], qy[2];
  if (!Secant_Points(cx, cy, r, seg_xs[0], seg_ys[0], seg_xs[1], seg_ys[1], qx, qy)) return 0;
  // The nearer point is compared with the first end and the farther one with the second. For r = 5
  // around the origin, the segment (-5, 0)-(9, 0) gives 0 with ends == 0 and 2 otherwise.
  if (ends == 0 && (Same_Rounded(qx[0], qy[0], seg_xs[0], seg_ys[0], 5) ||
                    Same_Rounded(qx[1], qy[1], seg_xs[1], seg_ys[1], 5)))
    return 0;
  int count = 0;
  // Points are packed from index 0, so a lone hit lands there whichever root it was. A segment
  // from the centre outwards keeps only the farther root, and entry 1 stays 0.
  for (int k = 0; k < 2; ++k) {
    if (In_Box(qx[k], qy[k], seg_xs[0], seg_ys[0], seg_xs[1], seg_ys[1], 5)) {
      out_xs[count] = qx[k];
      out_ys[count] = qy[k];
      ++count;
    }
  }
  return count;
}

int Intersect_Segment_Circle_All(double cx, double cy, double r, const double seg_xs[2],
                                 const double seg_ys[2], double out_xs[2], double out_ys[2]) {
  return Intersect_Segment_Circle(cx, cy, r, seg_xs, seg_ys, 1, out_xs, out_ys);
}

int Intersect_Ray_Circle(double cx, double cy, double r, const double ray_xs[2],
                         const double ray_ys[2], double out_xs[2], double out_ys[2]) {
  if (Same_Point(ray_xs[0], ray_ys[0], ray_xs[1], ray_ys[1])) {
    out_xs[0] = out_xs[1] = out_ys[0] = out_ys[1] = 0;
    return 0;
  }
  double sx[2] = {ray_xs[0], 0}, sy[2] = {ray_ys[0], 0};
  Point_Along_Line(ray_xs[0], ray_ys[0], ray_xs[1], ray_ys[1],
                   Ray_Reach({ray_xs[0], ray_xs[1], ray_ys[0], ray_ys[1]}), 0, &sx[1], &sy[1]);
  // Hits come in order from the ray's start; a start inside the circle leaves one, since the root
  // behind it fails the box test.
  return Intersect_Segment_Circle_All(cx, cy, r, sx, sy, out_xs, out_ys);
}

int Intersect_Polyline_Circle(int n, const double* xs, const double* ys, double cx, double cy,
                              double r, double** out_xs, double** out_ys) {
  std::vector<double> px, py;
  Collect_Polyline_Circle(n, xs, ys, cx, cy, r, px, py);
  return Hand_Over(px, py, out_xs, out_ys);
}

int Intersect_Polyline_Circle_Fixed(int n, const double* xs, const double* ys, double cx,
                                    double cy, double r, double* out_xs, double* out_ys) {
  if (n < 2) return 0;
  std::vector<double> px, py;
  Collect_Polyline_Circle(n, xs, ys, cx, cy, r, px, py);
  std::copy(px.begin(), px.end(), out_xs);
  std::copy(py.begin(), py.end(), out_ys);
  return static_cast<int>(px.size());
}

int Intersect_Polyline_Line(int n, const double* xs, const double* ys, int closed,
                            const double line_xs[2], const double line_ys[2], double** out_xs,
                            double** out_ys) {
  std::vector<double> px, py;
  // The cast of -1 gives the largest size, meaning no limit. Repeats are judged at 6 decimals here
  // and at 5 in the fixed form, so points 0.000003 apart count as two here and as one there.
  Collect_Polyline_Line(n, xs, ys, closed, line_xs, line_ys, 6, static_cast<std::size_t>(-1), px,
                        py);
  return Hand_Over(px, py, out_xs, out_ys);
}

int Intersect_Polyline_Line_Fixed(int n, const double* xs, const double* ys, int closed,
                                  const double line_xs[2], const double line_ys[2],
                                  double* out_xs, double* out_ys) {
  std::vector<double> px, py;
  Collect_Polyline_Line(n, xs, ys, closed, line_xs, line_ys, 5, 10, px, py);
  std::copy(px.begin(), px.end(), out_xs);
  std::copy(py.begin(), py.end(), out_ys);
  return static_cast<int>(px.size());
}

int Intersect_Polyline_Segment(int n, const double* xs, const double* ys, int closed, double x1,
                               double y1, double x2, double y2, double** out_xs,
                               double** out_ys) {
  std::vector<double> px, py;
  Collect_Polyline_Segment(n, xs, ys, closed, x1, y1, x2, y2, static_cast<std::size_t>(-1), px,
                           py);
  // A crossing at point 0 of a closed polyline is met by the first edge and again by the closing
  // edge. Dropping an exactly equal last point keeps one; repeats at inner vertices remain.
  if (closed && px.size() >= 2 && Same_Point(px.back(), py.back(), px.front(), py.front())) {
    px.pop_back();
    py.pop_back();
  }
  return Hand_Over(px, py, out_xs, out_ys);
}

int Intersect_Polyline_Segment_Fixed(int n, const double* xs, const double* ys, int closed,
                                     double x1, double y1, double x2, double y2, double* out_xs,
                                     double* out_ys) {
  std::vector<double> px, py;
  // This is the raw list, without the removal of a repeated closing point done in the allocating
  // form.
  Collect_Polyline_Segment(n, xs, ys, closed, x1, y1, x2, y2, 10, px, py);
  std::copy(px.begin(), px.end(), out_xs);
  std::copy(py.begin(), py.end(), out_ys);
  return static_cast<int>(px.size());
}

int Intersect_Polylines(int na, const double* xsa, const double* ysa, int closed_a, int nb,
                        const double* xsb, const double* ysb, int closed_b, double** out_xs,
                        double** out_ys) {
  std::vector<double> px, py;
  double* ex = nullptr;
  double* ey = nullptr;
  Edge_Walk walk{na, closed_a};
  for (int i = 0; i < walk.Count(); ++i) {
    int j = walk.Next(i);
    // Each edge of the first polyline acts as the segment. The blocks ex and ey are resized from
    // edge to edge and released after the loop. Within one edge the points follow the second
    // polyline's edge order, not their distance along the edge.
    int found = Intersect_Polyline_Segment(nb, xsb, ysb, closed_b, xsa[i], ysa[i], xsa[j], ysa[j],
                                           &ex, &ey);
    for (int k = 0; k < found; ++k) {
      // A crossing at a vertex of the first polyline can end one edge's list and begin the next,
      // so a first point equal to the last stored one is skipped.
      if (k == 0 && !px.empty() && Same_Point(ex[0], ey[0], px.back(), py.back())) continue;
      px.push_back(ex[k]);
      py.push_back(ey[k]);
    }
  }
  Mem_Free_Null(&ex);
  Mem_Free_Null(&ey);
  return Hand_Over(px, py, out_xs, out_ys);
}

int Test_Point_In_Circle(double cx, double cy, double r, double px, double py) {
  double e = std::hypot(px - cx, py - cy) - r;
  // The circle itself is tested first, with the absolute difference, so a point slightly inside or
  // outside it gives 2 before the sign is looked at.
  if (Round_Decimals(std::fabs(e), 5) == 0) return 2;
  return Round_Decimals(e, 5) < 0 ? 1 : 0;
}
