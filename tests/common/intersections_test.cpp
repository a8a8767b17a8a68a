// Crossings, lenses and the tolerance geometry, against hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geometry/intersections.hpp"
#include "common/memory.hpp"
#include "common/geometry/polygon.hpp"
#include "common/geometry/tolerance_geometry.hpp"

namespace {
constexpr double kPi = std::numbers::pi;

TEST(PolygonOps, LengthInsideAConcavePolygonCountsOnlyThePiecesInside) {
  // A U-shaped polygon; the path runs across both arms and the notch
  // between them, so only 0.5 at each end of each path edge lies inside.
  double ux[] = {0, 3, 3, 2, 2, 1, 1, 0}, uy[] = {0, 0, 3, 3, 1, 1, 3, 3};
  double px[] = {0.5, 2.5}, py[] = {2, 2};
  EXPECT_NEAR(Calc_Length_Inside_Polygon(2, px, py, 8, ux, uy), 2.0, 1e-9);
  // A path crossing a convex square: the piece inside, once per direction.
  double sx[] = {0, 1, 1, 0}, sy[] = {0, 0, 1, 1};
  double qx[] = {-1, 2}, qy[] = {0.5, 0.5};
  EXPECT_NEAR(Calc_Length_Inside_Polygon(2, qx, qy, 4, sx, sy), 2.0, 1e-9);
}

TEST(PolygonOps, ScaleOffsetFilterAndBox) {
  double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
  Scale_Polygon(4, x, y, 2);
  double want_x[] = {-1, 3, 3, -1}, want_y[] = {-1, -1, 3, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(x[i], want_x[i], 1e-12);
    EXPECT_NEAR(y[i], want_y[i], 1e-12);
  }
  EXPECT_NEAR(Calc_Polygon_Area(4, x, y), 16.0, 1e-12);  // 2 x 2 scaled by 2

  double ox[] = {0, 2, 2, 0}, oy[] = {0, 0, 2, 2};
  Offset_Polygon_Vertices(4, ox, oy, 1);
  double r = std::sqrt(0.5);
  EXPECT_NEAR(ox[0], -r, 1e-9);
  EXPECT_NEAR(oy[0], -r, 1e-9);
  EXPECT_NEAR(ox[2], 2 + r, 1e-9);
  EXPECT_NEAR(oy[2], 2 + r, 1e-9);

  double kx[] = {0, 2, 1, 2, 0}, ky[] = {0, 0, 1, 2, 2};
  ASSERT_EQ(Keep_Convex_Vertices(5, kx, ky), 4);
  double keep_x[] = {0, 2, 2, 0}, keep_y[] = {0, 0, 2, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kx[i], keep_x[i]);
    EXPECT_EQ(ky[i], keep_y[i]);
  }

  double x0, y0, x1, y1;
  Calc_Bounding_Box(0, x, y, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 1e100);
  EXPECT_EQ(y0, 1e100);
  EXPECT_EQ(x1, -1e100);
  EXPECT_EQ(y1, -1e100);
}

TEST(Intersections, CircleLens) {
  struct {
    double r1, r2, d;
    int result;
    double area, depth, chord;
  } cases[] = {
      {1, 1, 3, 0, 0, 0, 0},
      {1, 1, 2, 1, 0, 0, 0},                                       // touching
      {1, 3, 0.5, 1, kPi, 2, 2},                                   // inside
      {1, 1, 1, 1, 2 * kPi / 3 - std::sqrt(3) / 2, 1, std::sqrt(3)},  // textbook lens
      {1, 5, 2, 1, kPi, 2, 2},    // inside, centre farther than the small radius
      {5, 1, 4, 1, kPi, 2, 2},    // the same from the other side, touching inside
      {2, 2, 0, 1, 4 * kPi, 4, 4},  // concentric: no division by the distance
      {0, 1, 0.5, 0, 0, 0, 0},    // no radius
  };
  for (auto& c : cases) {
    double area = -1, depth = -1, chord = -1;
    EXPECT_EQ(Calc_Circle_Lens(c.r1, c.r2, c.d, &area, &depth, &chord), c.result)
        << c.r1 << " " << c.r2 << " " << c.d;
    EXPECT_NEAR(area, c.area, 1e-9) << c.r1 << " " << c.r2 << " " << c.d;
    EXPECT_NEAR(depth, c.depth, 1e-9) << c.r1 << " " << c.r2 << " " << c.d;
    EXPECT_NEAR(chord, c.chord, 1e-9) << c.r1 << " " << c.r2 << " " << c.d;
    EXPECT_NEAR(Calc_Circle_Lens_Area(c.r1, c.r2, c.d), c.area, 1e-9);
  }
  // Unequal circles whose smaller centre lies inside the lens: the area is
  // the two circular segments (the larger one of the small circle), checked
  // against the standard lens formula; the depth is r1 + r2 - d.
  double r1 = 2, r2 = 1, d = 1.5, area, depth, chord;
  ASSERT_EQ(Calc_Circle_Lens(r1, r2, d, &area, &depth, &chord), 1);
  double want = r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
                r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
                0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  EXPECT_NEAR(area, want, 1e-9);
  EXPECT_NEAR(depth, 1.5, 1e-12);
}

TEST(Intersections, LinesSegmentsAndRays) {
  double x = -1, y = -1;
  EXPECT_EQ(Intersect_Lines(0, 0, 0, 1, 1, 0, 1, 1, &x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Intersect_Lines(0, 0, 1, 1, 0, 2, 1, 1, &x, &y), 0);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_EQ(Intersect_Lines(1, 1, 1, 1, 0, 2, 1, 1, &x, &y), 1);  // one point twice

  EXPECT_EQ(Intersect_Segments(0, 0, 1, 1, 0, 1, 1, 0, &x, &y), 1);
  EXPECT_NEAR(x, 0.5, 1e-12);
  EXPECT_NEAR(y, 0.5, 1e-12);
  EXPECT_EQ(Intersect_Segments(0, 0, 1, 1, 2, 0, 3, -1, &x, &y), 0);
  EXPECT_NEAR(x, 1, 1e-12);  // written, though outside the second segment
  EXPECT_NEAR(y, 1, 1e-12);

  EXPECT_EQ(Intersect_Ray_Segment(0, 0, 1, 0, 50, -1, 50, 1, &x, &y), 1);
  EXPECT_NEAR(x, 50, 1e-9);
  EXPECT_EQ(Intersect_Ray_Segment(0, 0, 1, 0, -50, -1, -50, 1, &x, &y), 0);  // behind

  double lx[] = {0, 1}, ly[] = {0, 0};
  double sx[] = {5, 9}, sy[] = {0, 0};
  EXPECT_EQ(Intersect_Line_Segment(&x, &y, lx, ly, sx, sy), 2);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  double vx[] = {5, 5}, vy[] = {-1, 1};
  EXPECT_EQ(Intersect_Line_Segment(&x, &y, lx, ly, vx, vy), 1);
  EXPECT_NEAR(x, 5, 1e-12);

  double ox = 0, oy = 0, ax = 0, ay = 0;
  EXPECT_EQ(Calc_Collinear_Overlap(0, 0, 4, 4, 2, 2, 6, 6, &ox, &oy, &ax, &ay), 1);
  EXPECT_EQ(ox, 2);
  EXPECT_EQ(oy, 2);
  EXPECT_EQ(ax, 4);
  EXPECT_EQ(ay, 4);
  EXPECT_EQ(Calc_Collinear_Overlap(0, 0, 1, 1, 2, 2, 3, 3, &ox, &oy, &ax, &ay), 0);
}

TEST(Intersections, LinesSegmentsAndRaysWithCircles) {
  double lx[] = {0, 1}, ly[] = {0, 0};
  double ox[2], oy[2];
  ASSERT_EQ(Intersect_Line_Circle(0, 0, 1, lx, ly, ox, oy), 2);
  EXPECT_NEAR(ox[0], -1, 1e-12);
  EXPECT_NEAR(ox[1], 1, 1e-12);
  EXPECT_NEAR(oy[0], 0, 1e-12);
  EXPECT_EQ(Intersect_Line_Circle(0, 1.000004, 1, lx, ly, ox, oy), 1);  // tangent at 5 decimals
  EXPECT_EQ(Intersect_Line_Circle(0, 3, 1, lx, ly, ox, oy), 0);
  EXPECT_EQ(Intersect_Line_Circle(0, 0, 0, lx, ly, ox, oy), 0);  // no radius

  double sx[] = {-1, 2}, sy[] = {0, 0};
  EXPECT_EQ(Intersect_Segment_Circle(0, 0, 1, sx, sy, 0, ox, oy), 0);  // starts on the circle
  EXPECT_EQ(Intersect_Segment_Circle(0, 0, 1, sx, sy, 1, ox, oy), 2);
  EXPECT_EQ(Intersect_Segment_Circle_All(0, 0, 1, sx, sy, ox, oy), 2);
  double hx[] = {0, 2}, hy[] = {0, 0};
  ASSERT_EQ(Intersect_Segment_Circle(0, 0, 1, hx, hy, 0, ox, oy), 1);
  EXPECT_NEAR(ox[0], 1, 1e-12);

  double rx[] = {0, 0.1}, ry[] = {0, 0};
  ASSERT_EQ(Intersect_Ray_Circle(10, 0, 1, rx, ry, ox, oy), 2);
  EXPECT_NEAR(ox[0], 9, 1e-9);
  EXPECT_NEAR(ox[1], 11, 1e-9);

  EXPECT_EQ(Test_Point_In_Circle(0, 0, 1, 1.000004, 0), 2);
  EXPECT_EQ(Test_Point_In_Circle(0, 0, 1, 0.5, 0), 1);
  EXPECT_EQ(Test_Point_In_Circle(0, 0, 1, 1.1, 0), 0);
}

TEST(Intersections, PolylinesReturnExactlyTheCrossingsFound) {
  Reset_Live_Alloc_Count();
  double qx[] = {0, 1, 1, 0}, qy[] = {0, 0, 1, 1};
  double* ox = nullptr;
  double* oy = nullptr;
  // Each edge through a corner reports it; only the closing repeat of the
  // first point goes.
  ASSERT_EQ(Intersect_Polyline_Segment(4, qx, qy, 1, -1, -1, 2, 2, &ox, &oy), 3);
  double want_x[] = {0, 1, 1}, want_y[] = {0, 1, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(ox[i], want_x[i], 1e-12);
    EXPECT_NEAR(oy[i], want_y[i], 1e-12);
  }
  // Nothing found: both arrays are released to null.
  EXPECT_EQ(Intersect_Polyline_Segment(4, qx, qy, 1, 5, 5, 6, 6, &ox, &oy), 0);
  EXPECT_EQ(ox, nullptr);
  EXPECT_EQ(oy, nullptr);

  double lx[] = {0, 1}, ly[] = {0.5, 0.5};
  ASSERT_EQ(Intersect_Polyline_Line(4, qx, qy, 1, lx, ly, &ox, &oy), 2);
  EXPECT_NEAR(ox[0], 1, 1e-12);
  EXPECT_NEAR(ox[1], 0, 1e-12);
  // Open: the closing edge x = 0 is not there.
  EXPECT_EQ(Intersect_Polyline_Line(4, qx, qy, 0, lx, ly, &ox, &oy), 1);

  double cx[] = {-2, 2}, cy[] = {0, 0};
  ASSERT_EQ(Intersect_Polyline_Circle(2, cx, cy, 0, 0, 1, &ox, &oy), 2);
  EXPECT_NEAR(ox[0], -1, 1e-12);
  EXPECT_NEAR(ox[1], 1, 1e-12);

  // Two polylines: a square and a diagonal.
  double dx[] = {-1, 2}, dy[] = {-1, 2};
  ASSERT_EQ(Intersect_Polylines(2, dx, dy, 0, 4, qx, qy, 1, &ox, &oy), 3);
  Mem_Free_Null(&ox);
  Mem_Free_Null(&oy);
  EXPECT_EQ(Get_Live_Alloc_Count(), 0);

  // The fixed forms stop at ten points: a zigzag crossing the axis 20 times.
  double zx[21], zy[21];
  for (int i = 0; i < 21; ++i) zx[i] = i, zy[i] = i % 2 == 0 ? -1 : 1;
  double fx[16], fy[16];
  double ax[] = {0, 1}, ay[] = {0, 0};
  EXPECT_EQ(Intersect_Polyline_Line_Fixed(21, zx, zy, 0, ax, ay, fx, fy), 10);
  EXPECT_EQ(Intersect_Polyline_Segment_Fixed(21, zx, zy, 0, -1, 0, 30, 0, fx, fy), 10);
  double* all_x = nullptr;
  double* all_y = nullptr;
  EXPECT_EQ(Intersect_Polyline_Line(21, zx, zy, 0, ax, ay, &all_x, &all_y), 20);
  Mem_Free_Null(&all_x);
  Mem_Free_Null(&all_y);
}

TEST(ToleranceGeometry, PointsLinesAndPolygons) {
  double sx[] = {0, 1, 1, 0}, sy[] = {0, 0, 1, 1};
  struct {
    double x, y;
    int want;
  } points[] = {{0.5, 0.5, 1}, {1, 0.5, 1}, {1.005, 0.5, 0}, {2, 0.5, 0}, {0, 0, 1}};
  for (auto& p : points)
    EXPECT_EQ(Point_In_Polygon_Tol(4, sx, sy, p.x, p.y, 0.01), p.want) << p.x << "," << p.y;

  EXPECT_EQ(Points_Collinear_Tol(0, 0, 1, 1, 2, 2.0000001, 0.001), 1);
  EXPECT_EQ(Points_Collinear_Tol(0, 0, 0, 0, 2, 2, 0.001), 0);
  EXPECT_EQ(Point_Inside_Segment_Tol(0, 0, 2, 2, 1, 1, 0.001), 1);
  EXPECT_EQ(Point_Inside_Segment_Tol(0, 0, 2, 2, 3, 3, 0.001), 0);
  EXPECT_EQ(Point_Inside_Segment_Tol(0, 0, 2, 0, 1, 0.5, 0.001), 0);

  double ccw_x[] = {0, 2, 2, 0}, ccw_y[] = {0, 0, 2, 2};
  double cw_x[] = {0, 0, 2, 2}, cw_y[] = {0, 2, 2, 0};
  for (auto* poly : {&ccw_x, &cw_x}) {
    const double* ys = poly == &ccw_x ? ccw_y : cw_y;
    double cx, cy, area, perimeter;
    Calc_Polygon_Properties(4, *poly, ys, &cx, &cy, &area, &perimeter);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 1, 1e-12);
    EXPECT_NEAR(area, 4, 1e-12);
    EXPECT_NEAR(perimeter, 8, 1e-12);
  }
  double a = -1;
  Calc_Polygon_Properties(4, ccw_x, ccw_y, nullptr, nullptr, &a, nullptr);
  EXPECT_NEAR(a, 4, 1e-12);

  double x = 0, y = 0;
  EXPECT_EQ(Intersect_Lines_Det(0, 0, 1, 1, 0, 2, 1, 1, &x, &y), 0);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_EQ(Intersect_Lines_Det(0, 0, 1, 0, 0, 1, 1, 1, &x, &y), 1);
  EXPECT_EQ(Intersect_Segments_Param(0, 0, 2, 0, 1, -1, 1, 1, &x, &y), 0);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_EQ(Intersect_Segments_Param(0, 0, 2, 0, 3, -1, 3, 1, &x, &y), -1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Intersect_Segments_Param(0, 0, 0, 2, 1, 0, 1, 2, &x, &y), 1);  // both vertical
  EXPECT_EQ(Intersect_Segments_Param(1, 0, 1, 0, 0, 0, 2, 0, &x, &y), 0);  // a point on it
  EXPECT_EQ(Intersect_Segments_Param(1, 1, 1, 1, 0, 0, 2, 0, &x, &y), 1);  // beside it

  EXPECT_NEAR(Distance_Point_Segment(0, 0, 10, 0, 5, 3), 3, 1e-12);
  EXPECT_NEAR(Distance_Point_Segment(0, 0, 10, 0, 12, 0), 2, 1e-12);
  EXPECT_NEAR(Distance_Point_Segment(0, 0, 3, 4, 4, -3), 5, 1e-12);  // perpendicular, slanted

  EXPECT_EQ(Intersect_Circles(0, 0, 1, 1, 0, 1, 0, &x, &y), 0);
  EXPECT_NEAR(x, 0.5, 1e-12);
  EXPECT_NEAR(y, -std::sqrt(0.75), 1e-12);
  EXPECT_EQ(Intersect_Circles(0, 0, 1, 1, 0, 1, 1, &x, &y), 0);
  EXPECT_NEAR(y, std::sqrt(0.75), 1e-12);
  EXPECT_EQ(Intersect_Circles(0, 0, 1, 5, 0, 1, 0, &x, &y), 1);

  struct {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int want;
  } crossings[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, 1},
      {0, 0, 2, 2, 0, 2, 1, 1, 1},  // ends on the first segment
      {0, 0, 2, 2, 1, 1, 2, 0, 0},  // starts on the first segment
      {0, 0, 2, 0, 1, 1, 1, 0, 0},  // the y ranges do not overlap
  };
  for (auto& c : crossings)
    EXPECT_EQ(Segments_Cross_Strict(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.want)
        << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
}

TEST(ToleranceGeometry, BisectorOffset) {
  double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
  ASSERT_EQ(Offset_Polygon_Bisector(4, x, y, 1), 0);
  double r = std::sqrt(0.5);
  double want_x[] = {-r, 2 + r, 2 + r, -r}, want_y[] = {-r, -r, 2 + r, 2 + r};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(x[i], want_x[i], 1e-9) << i;
    EXPECT_NEAR(y[i], want_y[i], 1e-9) << i;
  }
  // Clockwise, with a point in the middle of a side and a closing repeat of
  // the first point: every vertex moves outward, the repeat with its twin.
  double cx[] = {0, 0, 2, 2, 1, 0}, cy[] = {0, 2, 2, 0, 0, 0};
  ASSERT_EQ(Offset_Polygon_Bisector(6, cx, cy, 1), 0);
  EXPECT_NEAR(cx[4], 1, 1e-9);
  EXPECT_NEAR(cy[4], -1, 1e-9);
  EXPECT_NEAR(cx[0], -r, 1e-9);
  EXPECT_NEAR(cy[0], -r, 1e-9);
  EXPECT_NEAR(cx[5], -r, 1e-9);
  EXPECT_NEAR(cy[5], -r, 1e-9);
  EXPECT_NEAR(cx[2], 2 + r, 1e-9);
  EXPECT_NEAR(cy[2], 2 + r, 1e-9);

  // More points than the offset handles, and a polygon without area: the
  // arrays stay as they are.
  double big_x[51], big_y[51];
  for (int i = 0; i < 51; ++i) {
    big_x[i] = std::cos(2 * kPi * i / 51);
    big_y[i] = std::sin(2 * kPi * i / 51);
  }
  EXPECT_EQ(Offset_Polygon_Bisector(51, big_x, big_y, 1), 1);
  EXPECT_EQ(big_x[0], 1.0);
  double flat_x[] = {0, 1, 2}, flat_y[] = {0, 0, 0};
  EXPECT_EQ(Offset_Polygon_Bisector(3, flat_x, flat_y, 1), 1);
  EXPECT_EQ(flat_y[1], 0.0);
}

TEST(ToleranceGeometry, CommonAreaOfTwoPolygons) {
  double out_x[32], out_y[32];
  int count = -1;
  double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
  Intersect_Polygons(ax, ay, 4, bx, by, 4, out_x, out_y, &count, 32);
  ASSERT_EQ(count, 4);
  EXPECT_NEAR(std::fabs(Calc_Polygon_Area(4, out_x, out_y)), 1.0, 1e-9);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(out_x[i] > 0.999 && out_x[i] < 2.001) << out_x[i];
    EXPECT_TRUE(out_y[i] > 0.999 && out_y[i] < 2.001) << out_y[i];
  }

  double ix[] = {0.5, 1.5, 1.5, 0.5}, iy[] = {0.5, 0.5, 1.5, 1.5};
  Intersect_Polygons(ax, ay, 4, ix, iy, 4, out_x, out_y, &count, 32);
  ASSERT_EQ(count, 4);
  EXPECT_NEAR(std::fabs(Calc_Polygon_Area(4, out_x, out_y)), 1.0, 1e-9);
  Intersect_Polygons(ix, iy, 4, ax, ay, 4, out_x, out_y, &count, 32);
  ASSERT_EQ(count, 4);
  EXPECT_NEAR(std::fabs(Calc_Polygon_Area(4, out_x, out_y)), 1.0, 1e-9);

  // A triangle poking into the square with two of its corners.
  double tx[] = {1, 3, 1}, ty[] = {0.5, 1, 1.5};
  Intersect_Polygons(ax, ay, 4, tx, ty, 3, out_x, out_y, &count, 32);
  ASSERT_GE(count, 3);
  // Inside the square the triangle is cut by x = 2: a trapezoid of width 1
  // between heights 1 and 0.5.
  EXPECT_NEAR(std::fabs(Calc_Polygon_Area(count, out_x, out_y)), 0.75, 1e-9);

  double fx[] = {5, 6, 6, 5}, fy[] = {5, 5, 6, 6};
  Intersect_Polygons(ax, ay, 4, fx, fy, 4, out_x, out_y, &count, 32);
  EXPECT_EQ(count, 0);
  // A capacity of a few points ends the walk there.
  Intersect_Polygons(ax, ay, 4, bx, by, 4, out_x, out_y, &count, 2);
  EXPECT_LE(count, 2);
}

}  // namespace
