/*
 * Checks the plane geometry, polygon and sorting helpers against values worked out by hand. Inputs
 * are plain coordinate arrays, and many calls rewrite them in place, so a test rebuilds its data
 * or keeps a copy before comparing. The expected values also fix conventions: which side a
 * positive offset means, which results carry the sign of the orientation, and what comes back for
 * empty or degenerate input.
 */
#include "common/geometry/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/memory.hpp"
#include "common/geometry/polygon.hpp"
#include "common/sorting.hpp"

namespace {
constexpr double kPi = std::numbers::pi;

// The plain angle goes below zero for directions right and down: (1, -1) gives -pi/4, the 2Pi form
// 7pi/4. A step of 0.000001 in x against -5 in y counts as vertical, and two equal points also
// give 1.5 pi.
TEST(Geometry, DirectionAngles) {
  struct {
    double x1, y1, x2, y2, angle, angle_2pi;
  } cases[] = {
      {0, 0, -1, -1, 5 * kPi / 4, 5 * kPi / 4}, {0, 0, 0, 5, kPi / 2, kPi / 2},
      {0, 0, 0.000001, -5, 1.5 * kPi, 1.5 * kPi}, {1, 1, 1, 1, 1.5 * kPi, 1.5 * kPi},
      {0, 0, 1, -1, -kPi / 4, 7 * kPi / 4},     {0, 0, 1, -0.000001, -1e-6, 0.0},
  };
  for (auto& c : cases) {
    EXPECT_NEAR(Calc_Direction_Angle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12) << c.x2 << "," << c.y2;
    EXPECT_NEAR(Calc_Direction_Angle_2Pi(c.x1, c.y1, c.x2, c.y2), c.angle_2pi, 1e-12)
        << c.x2 << "," << c.y2;
  }
  EXPECT_NEAR(Calc_Angle_Between(0, 0, 1, 0, 0, 0, 0, 3), kPi / 2, 1e-12);
  EXPECT_NEAR(Calc_Angle_Between(0, 0, 1, 0, 5, 5, 7, 5), 0.0, 1e-12);  // parallel, clamped
  struct {
    double a1, a2, mid;
  } mids[] = {{350, 10, 0}, {10, 50, 30}, {-90, 90, 180}};
  // 350 and 10 have the plain mean 180 but must give 0, across the wrap; for -90 and 90 the middle
  // is 180, as if -90 were 270.
  for (auto& m : mids) EXPECT_DOUBLE_EQ(Mid_Direction_Deg(m.a1, m.a2), m.mid) << m.a1;
  EXPECT_DOUBLE_EQ(Normalize_Angle_Rad(-0.00004), -0.00004);
  EXPECT_NEAR(Normalize_Angle_Rad(-kPi / 2), 1.5 * kPi, 1e-12);
}

TEST(Geometry, TransformsRoundTripAndPixelsRoundHalfAway) {
  double xs[] = {3, -1.5, 10}, ys[] = {4, 2, -7};
  double ox[] = {3, -1.5, 10}, oy[] = {4, 2, -7};
  // Both calls work in place with the same parameters, so ox and oy keep the starting points.
  Transform_To_Local(xs, ys, 3, 1, 2, 0.7, 2.5);
  Transform_To_Global(xs, ys, 3, 1, 2, 0.7, 2.5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(xs[i], ox[i], 1e-12);
    EXPECT_NEAR(ys[i], oy[i], 1e-12);
  }
  double px[] = {2.5, -2.5}, py[] = {-2.5, 0.4};
  int ix[2], iy[2];
  // Only the rounding is left here: -2.5 must give -3, where floor(x + 0.5) would give -2.
  Transform_To_Pixels(px, py, 2, 0, 0, 0, 1, ix, iy);
  EXPECT_EQ(ix[0], 3);
  EXPECT_EQ(ix[1], -3);
  EXPECT_EQ(iy[0], -3);
  EXPECT_EQ(iy[1], 0);
}

TEST(Geometry, OffsetsPointsAlongAndExtent) {
  double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
  // A positive distance shifts to the left of the direction of travel. The ends are overwritten,
  // hence the reset before the negative case.
  Offset_Segment(&x1, &y1, &x2, &y2, 2);
  EXPECT_NEAR(y1, 2, 1e-12);
  EXPECT_NEAR(y2, 2, 1e-12);
  EXPECT_NEAR(x2, 10, 1e-12);
  x1 = 0, y1 = 0, x2 = 10, y2 = 0;
  Offset_Segment(&x1, &y1, &x2, &y2, -2);
  EXPECT_NEAR(y1, -2, 1e-12);

  double x, y;
  // A negative distance is measured back from the second point: 10 - 3 = 7. Going past the end
  // still writes the point but returns 1.
  EXPECT_EQ(Point_Along_Line_Signed(0, 0, 10, 0, -3, &x, &y), 0);
  EXPECT_NEAR(x, 7, 1e-12);
  EXPECT_EQ(Point_Along_Line_Signed(0, 0, 10, 0, 12, &x, &y), 1);
  EXPECT_NEAR(x, 12, 1e-12);
  EXPECT_EQ(Extent_In_Direction(0, nullptr, nullptr, 0), 2e100);
  EXPECT_NEAR(Distance_Point_Line(3, 5, 0, 1, 10, 1), 4, 1e-12);
  double qx[] = {3}, qy[] = {5};
  Project_Points_To_Line(1, qx, qy, 0, 1, 10, 1);
  EXPECT_NEAR(qx[0], 3, 1e-12);
  EXPECT_NEAR(qy[0], 1, 1e-12);
  EXPECT_EQ(Point_On_Line_Rounded(0, 0, 2, 2, 1, 1.00001, 4), 1);
  EXPECT_EQ(Point_On_Line_Rounded(0, 0, 2, 2, 1, 1.001, 4), 0);
}

TEST(Geometry, Orientation) {
  double xs[] = {0, 0, 1, 1}, ys[] = {0, 1, 1, 0};  // clockwise
  Orient_Polygon_CCW(4, xs, ys);
  EXPECT_GT(Calc_Signed_Area(4, xs, ys), 0);
  EXPECT_EQ(xs[1], 1);
  double lx[] = {0, 1, 2}, ly[] = {0, 1, 2};  // zero area: untouched
  Orient_Polygon_CW(3, lx, ly);
  EXPECT_EQ(lx[0], 0);
}

TEST(Polygon, UnitSquareInBothOrientations) {
  double cx[] = {0, 1, 1, 0}, cy[] = {0, 0, 1, 1};
  double wx[] = {0, 0, 1, 1}, wy[] = {0, 1, 1, 0};
  struct {
    const double *xs, *ys;
    double sign;
  } cases[] = {{cx, cy, 1}, {wx, wy, -1}};
  // Area and perimeter ignore the orientation, the moments change sign with it. The centroid must
  // not: -0.5 over a signed area of -1 is again 0.5.
  for (auto& c : cases) {
    EXPECT_DOUBLE_EQ(Calc_Polygon_Area(4, c.xs, c.ys), 1);
    EXPECT_DOUBLE_EQ(Calc_Polygon_Perimeter(4, c.xs, c.ys), 4);
    EXPECT_DOUBLE_EQ(Calc_Static_Moment_X(4, c.xs, c.ys), c.sign * 0.5);
    EXPECT_DOUBLE_EQ(Calc_Static_Moment_Y(4, c.xs, c.ys), c.sign * 0.5);
    EXPECT_DOUBLE_EQ(Calc_Inertia_X(4, c.xs, c.ys), c.sign / 3);
    EXPECT_DOUBLE_EQ(Calc_Inertia_Y(4, c.xs, c.ys), c.sign / 3);
    EXPECT_DOUBLE_EQ(Calc_Inertia_XY(4, c.xs, c.ys), c.sign * 0.25);
    Point2 p = Polygon_Centroid(4, c.xs, c.ys);
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 0.5);
  }
  double nx, ny;
  // With no points the result is 0 and both outputs are NaN, so a caller has to test the result
  // first.
  EXPECT_EQ(Calc_Polygon_Centroid(0, nullptr, nullptr, &nx, &ny), 0);
  EXPECT_TRUE(std::isnan(nx) && std::isnan(ny));
}

TEST(Polygon, EquivalentRectangle) {
  struct {
    double w, h;
  } cases[] = {{4, 2}, {2, 4}, {3, 3}};
  for (auto& c : cases) {
    double xs[4], ys[4];
    Make_Rectangle(c.w, c.h, 7, -3, xs, ys);
    double w, h, a;
    // The call shifts the points it is given, so each case builds its own: for width 4 around x =
    // 7 the first corner goes from 5 to -2.
    Calc_Equivalent_Rectangle(4, xs, ys, &w, &h, &a);
    EXPECT_NEAR(w, c.w, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(h, c.h, 1e-9) << c.w << "x" << c.h;
    EXPECT_EQ(a, 0.0) << c.w << "x" << c.h;  // a square gives 0, not NaN
    EXPECT_NEAR(xs[0], -c.w / 2, 1e-12);     // left centred at the origin
  }
}

TEST(Polygon, PointInPolygon) {
  double xs[] = {0, 1, 1, 0}, ys[] = {0, 0, 1, 1};
  struct {
    double x, y;
    int want;
  } cases[] = {{0.5, 0.5, 1}, {1.5, 0.5, 0}, {1, 0.5, 2}, {0, 0, 2}, {0.25, 0.25, 1},
               {-0.5, -0.5, 0}, {0.5, 2, 0}};
  // The answer has three values: 0 outside, 1 inside, 2 on the border, corners included.
  for (auto& c : cases) EXPECT_EQ(Test_Point_In_Polygon(4, xs, ys, c.x, c.y), c.want) << c.x << "," << c.y;
  // Diamond whose vertex (2, 1) lies exactly on the first ray from (1, 1/2)... a
  // vertex hit turns the ray and still answers right.
  double dx[] = {1, 2, 1, 0}, dy[] = {0, 1, 2, 1};
  EXPECT_EQ(Test_Point_In_Polygon(4, dx, dy, 1, 1), 1);
  EXPECT_EQ(Test_Point_In_Polygon(4, dx, dy, 3, 1), 0);
}

TEST(Polygon, OperationsFromTheEdgeCases) {
  double rx[4], ry[4];
  Make_Rectangle(2, 1, 0, 0, rx, ry);
  EXPECT_EQ(rx[0], -1);
  EXPECT_EQ(ry[0], -0.5);
  EXPECT_EQ(rx[2], 1);
  EXPECT_EQ(ry[2], 0.5);

  double px[4], py[4];
  Make_Regular_Polygon(1, 0, 0, 4, px, py);
  // The radius is that of a circle of equal area: four corners on the unit circle would enclose
  // only 2.
  EXPECT_NEAR(Calc_Polygon_Area(4, px, py), std::numbers::pi, 1e-12);

  double gx[] = {0, 2, 2, 0}, gy[] = {0, 0, 2, 2};
  Grow_Polygon(4, gx, gy, 1, 1);
  EXPECT_DOUBLE_EQ(gx[0], -1);
  EXPECT_DOUBLE_EQ(gy[0], -1);
  EXPECT_DOUBLE_EQ(gx[2], 3);
  EXPECT_DOUBLE_EQ(gy[2], 3);

  double ox[] = {0, 10, 10}, oy[] = {0, 0, 10};
  // The count of -3 gives the result of an open path: each end moves square to its own segment,
  // the corner to where the shifted lines meet.
  Offset_Polyline(ox, oy, -3, 1);
  double want_x[] = {0, 9, 9}, want_y[] = {1, 1, 10};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(ox[i], want_x[i], 1e-9);
    EXPECT_NEAR(oy[i], want_y[i], 1e-9);
  }

  double qx[] = {0, 0, 1}, qy[] = {0, 0.000001, 0};
  // Of two nearly equal points the later one is kept.
  EXPECT_EQ(Remove_Repeated_Points(3, qx, qy), 2);
  EXPECT_EQ(qy[0], 0.000001);
  EXPECT_EQ(qx[1], 1);

  double sx[] = {0, 1, 1, 0}, sy[] = {0, 1, 0, 1};
  // A bow tie whose diagonals cross at (0.5, 0.5); edges that merely share a corner do not count,
  // as the plain square shows.
  EXPECT_EQ(Count_Self_Crossings(4, sx, sy, 1), 1);
  double ux[] = {0, 1, 1, 0}, uy[] = {0, 0, 1, 1};
  EXPECT_EQ(Count_Self_Crossings(4, ux, uy, 1), 0);

  // Overlap: equal squares give about the area; disjoint ones nothing.
  double bx[] = {5, 6, 6, 5};
  double area, w, h;
  EXPECT_NEAR(Calc_Polygon_Overlap_Area(4, ux, uy, 4, ux, uy), 1.0, 0.03);
  EXPECT_EQ(Calc_Polygon_Overlap_Raster(4, ux, uy, 4, bx, uy, &area, &w, &h), 0);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(w, -2e100);
  EXPECT_EQ(h, -2e100);

  // A closed path inside the polygon counts its whole perimeter.
  double big_x[] = {-5, 5, 5, -5}, big_y[] = {-5, -5, 5, 5};
  EXPECT_NEAR(Calc_Length_Inside_Polygon(4, ux, uy, 4, big_x, big_y), 4.0, 1e-9);

  // Clipping the unit square by the line x = 0.5 upwards keeps its left half.
  double lx[] = {0.5, 0.5}, ly[] = {0, 1};
  double* cx = nullptr;
  double* cy = nullptr;
  int count = 0;
  // The clip hands over allocated arrays with their length in count; the caller releases both.
  EXPECT_EQ(Clip_Polygon_By_Line(4, ux, uy, lx, ly, &count, &cx, &cy), 1);
  EXPECT_NEAR(Calc_Polygon_Area(count, cx, cy), 0.5, 1e-9);
  Mem_Free_Null(&cx);
  Mem_Free_Null(&cy);
}

TEST(Sorting, IndexSortsUniqueAndPairs) {
  double v[] = {3.0, 1.0, 2.0};
  int idx[3];
  Sort_Index(3, v, idx, 1);
  EXPECT_EQ(idx[0], 1);
  EXPECT_EQ(idx[1], 2);
  EXPECT_EQ(idx[2], 0);
  // Sorting again from v works because only idx was written; the last argument picks ascending (1)
  // or descending (0).
  Sort_Index(3, v, idx, 0);
  EXPECT_EQ(idx[0], 0);
  EXPECT_EQ(idx[1], 2);
  EXPECT_EQ(idx[2], 1);

  double u[] = {0.3, 0.1, 0.2, 0.1004};
  ASSERT_EQ(Sort_Unique_Doubles(4, u, 1, 3), 3);
  EXPECT_EQ(u[0], 0.1);
  EXPECT_EQ(u[1], 0.2);
  EXPECT_EQ(u[2], 0.3);
  double chain[] = {1.0008, 1.000, 1.0004};
  // Rounding each value alone would part 1.0008 from 1.000; closeness decides instead, and the
  // smallest is kept.
  EXPECT_EQ(Sort_Unique_Doubles(3, chain, 1, 3), 1);
  EXPECT_EQ(chain[0], 1.000);

  double xs[] = {2, 1, 2}, ys[] = {5, 9, 1};
  Sort_Point_Pairs(3, xs, 1, ys, 1, 3);
  EXPECT_EQ(xs[0], 1);
  EXPECT_EQ(ys[0], 9);
  EXPECT_EQ(ys[1], 1);
  EXPECT_EQ(ys[2], 5);

  double e[] = {4, 7, 7, 1};
  EXPECT_EQ(Find_Extreme_Index(4, e, 1), 1);
  EXPECT_EQ(Find_Extreme_Index(4, e, 0), 3);
  EXPECT_EQ(Find_Extreme_Index(1, e, 0), 0);
}

TEST(Sorting, TolerantComparatorsStayInsideTheArray) {
  // A long chain of values each within the tolerance of its neighbour: the
  // comparator is not transitive, the sort must still only permute.
  double values[200];
  // 37 and 200 share no factor, so i * 37 % 200 visits each number from 0 to 199 once, in mixed
  // order; a lost or doubled value would normally shift the sum.
  for (int i = 0; i < 200; ++i) values[i] = (i * 37 % 200) * 6e-6;
  Sort_Doubles(200, values, 1);
  double sum = 0;
  for (double x : values) sum += x;
  double want = 0;
  for (int i = 0; i < 200; ++i) want += i * 6e-6;
  EXPECT_NEAR(sum, want, 1e-12);
}

}  // namespace
