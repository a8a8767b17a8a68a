// Contours of profiles: joining the side pieces of the lines, holes, arcs
// as rises and points, the round bar and the direct construction.

#include "steel/profile_contours.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "steel/profile_outlines.hpp"

namespace {

constexpr double kPi = std::numbers::pi;

struct Pt {
  double y, z, s;
};

std::vector<Pt> Points(int i, int j) {
  std::vector<Pt> p;
  const int n = Get_Contour_Point_Count(i, j);
  for (int k = 0; k < n; ++k) {
    Pt q{};
    EXPECT_EQ(Get_Contour_Point(i, j, k, &q.y, &q.z, &q.s), 1);
    p.push_back(q);
  }
  EXPECT_EQ(Get_Contour_Point(i, j, n, nullptr, nullptr, nullptr), 0);
  return p;
}

// Shoelace area of straight polygons.
double Polygon_Area(const std::vector<Pt>& p) {
  double a = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Pt& q = p[(k + 1) % p.size()];
    a += 0.5 * (p[k].y * q.z - p[k].z * q.y);
  }
  return a;
}

void Polygon(const std::vector<Pt>& pts, int orientation) {
  Next_Contour();
  for (const Pt& p : pts) Add_Contour_Point(p.y, p.z, p.s);
  Close_Contour(orientation);
}

std::vector<Pt> Square(double lo, double hi) { return {{lo, lo, 0}, {hi, lo, 0}, {hi, hi, 0}, {lo, hi, 0}}; }

TEST(ProfileContours, RoundBarOfDiameterTwo) {
  const Outer_Contour* o = Build_Round_Bar_Contour(2.0, 0);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Get_Outer_Contour_Count(), 1);
  EXPECT_EQ(Get_Contour_Point_Count(0, 0), 24);
  EXPECT_NEAR(Get_Contours_Total_Area(), 3.141592, 1e-6);
  double y0, y1, z0, z1;
  ASSERT_EQ(Get_Contour_Bounds(&y0, &y1, &z0, &z1), 1);
  EXPECT_EQ(y0, -1);
  EXPECT_EQ(y1, 1);
  EXPECT_EQ(z0, -1);
  EXPECT_EQ(z1, 1);
  for (const Pt& p : Points(0, 0)) EXPECT_NEAR(std::hypot(p.y, p.z), 1, 1e-12);
  // Mode 2: two half circles carried as rises.
  Build_Round_Bar_Contour(2.0, 2);
  const std::vector<Pt> half = Points(0, 0);
  ASSERT_EQ(half.size(), 2u);
  EXPECT_EQ(half[0].s, -1);
  EXPECT_EQ(Get_Contour_Point_Count(0, 1), 0);  // no holes
  Free_Contours();
  EXPECT_EQ(Get_Outer_Contour_Count(), 0);
  EXPECT_EQ(Get_Contour_Bounds(&y0, &y1, &z0, &z1), 0);
}

// A square 2 x 2 whose first edge is a half circle bulging outwards: the
// area gains pi/2; the arc becomes 13 points (15 degrees) or 31 (6
// degrees), in mode 2 it stays a rise.
TEST(ProfileContours, HalfCircleRiseInsertsArcPoints) {
  const std::vector<Pt> shape = {{0, 0, -1}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  for (auto [mode, inserted] : {std::pair{0, 13}, std::pair{1, 31}, std::pair{2, 0}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(Begin_Contours(1, mode), 1);
    Polygon(shape, 1);
    ASSERT_EQ(Finish_Contours(), 1);
    EXPECT_EQ(Get_Contour_Point_Count(0, 0), 4 + inserted);
    EXPECT_NEAR(Get_Contours_Total_Area(), 4 + kPi / 2, 1e-6);
    const std::vector<Pt> p = Points(0, 0);
    for (int k = 1; k <= inserted; ++k) {
      // On the circle about (1, 0), a little outside it, below the chord.
      const double r = std::hypot(p[k].y - 1, p[k].z);
      EXPECT_GT(r, 1.0);
      EXPECT_LT(r, 1.01);
      EXPECT_LT(p[k].z, 0);
      EXPECT_EQ(p[k].s, 0);
    }
    EXPECT_EQ(p[0].s, inserted ? 0 : -1);
  }
}

TEST(ProfileContours, OrientationAndHoleOfASquareInASquare) {
  ASSERT_EQ(Begin_Contours(2, 0), 1);
  Polygon(Square(0, 10), 1);
  Add_Contour_Point(99, 99, 0);  // after the closing, before the next contour: ignored
  Polygon(Square(2, 8), -1);  // given counter-clockwise, reversed into a hole
  EXPECT_EQ(Next_Contour(), 3);
  Add_Contour_Point(50, 50, 0);  // beyond the slots: ignored
  ASSERT_EQ(Finish_Contours(), 1);
  EXPECT_EQ(Get_Contour_Point_Count(0, 0), 4);
  EXPECT_EQ(Get_Outer_Contour_Holes(0), 1);
  EXPECT_NEAR(Get_Contours_Total_Area(), 100 - 36, 1e-9);
  const std::vector<Pt> hole = Points(0, 1);
  EXPECT_NEAR(Polygon_Area(hole), -36, 1e-9);
  EXPECT_EQ(hole[0].y, 2);
  EXPECT_EQ(hole[0].z, 2);
  EXPECT_EQ(hole[1].y, 2);  // reversed: (2, 8) follows
  EXPECT_EQ(Get_Outer_Contour_Holes(1), 0);
  EXPECT_EQ(Get_Contour_Point_Count(0, 2), 0);
}

// A box with a hole inside the hole of a larger box: the inner hole lies in
// both outer contours and belongs once, to the smaller one.
TEST(ProfileContours, HoleInsideTwoOuterContoursCountsOnce) {
  ASSERT_EQ(Begin_Contours(4, 0), 1);
  Polygon(Square(0, 10), 1);
  Polygon(Square(1, 9), -1);
  Polygon(Square(3, 7), 1);
  Polygon(Square(4, 6), -1);
  ASSERT_EQ(Finish_Contours(), 2);
  EXPECT_EQ(Get_Outer_Contour_Holes(0), 1);
  EXPECT_EQ(Get_Outer_Contour_Holes(1), 1);
  EXPECT_NEAR(Points(1, 1)[0].y, 4, 1e-12);
  EXPECT_NEAR(Get_Contours_Total_Area(), 100 - 64 + 16 - 4, 1e-9);
  Free_Contours();
}

TEST(ProfileContours, PointInContour) {
  // A closed list: the last point repeats the first.
  Contour_Point c[5] = {{0, 0, 0, nullptr, &c[1]},  {10, 0, 0, &c[0], &c[2]}, {10, 10, 0, &c[1], &c[3]},
                        {0, 10, 0, &c[2], &c[4]}, {0, 0, 0, &c[3], nullptr}};
  EXPECT_EQ(Point_In_Contour(c, 5, 5), 1);
  EXPECT_EQ(Point_In_Contour(c, 11, 5), 0);
  EXPECT_EQ(Point_In_Contour(c, 10, 10), 0);  // on a vertex
  EXPECT_EQ(Point_In_Contour(nullptr, 5, 5), 0);
}

TEST(ProfileContours, RectangularHollowSectionHasOneHole) {
  Outline_Model* m = Make_RHS_Outline(20, 10, 1, 0.6);
  ASSERT_EQ(Build_Profile_Contours(m, 0), 1);
  EXPECT_EQ(Get_Outer_Contour_Holes(0), 1);
  // The generator rounds its dimensions to single precision.
  EXPECT_NEAR(Get_Contours_Total_Area(), 200 - 8.8 * 18, 1e-4);
  EXPECT_NEAR(Polygon_Area(Points(0, 0)), 200, 1e-4);
  EXPECT_NEAR(Polygon_Area(Points(0, 1)), -8.8 * 18, 1e-4);
  double y0, y1, z0, z1;
  Get_Contour_Bounds(&y0, &y1, &z0, &z1);  // about the centroid
  EXPECT_NEAR(y0, -5, 1e-6);
  EXPECT_NEAR(y1, 5, 1e-6);
  EXPECT_NEAR(z0, -10, 1e-6);
  EXPECT_NEAR(z1, 10, 1e-6);
  // The walls meet at corners: 4 vertices outside, 4 inside.
  EXPECT_EQ(Get_Contour_Point_Count(0, 0), 4);
  EXPECT_EQ(Get_Contour_Point_Count(0, 1), 4);
  Free_Outline_Model(m);
}

TEST(ProfileContours, OpenSectionsAndTheStrip) {
  Outline_Model* strip = Make_Flat_Bar_Outline(10, 2);
  ASSERT_EQ(Build_Profile_Contours(strip, 0), 1);
  EXPECT_EQ(Get_Contour_Point_Count(0, 0), 4);
  EXPECT_NEAR(Get_Contours_Total_Area(), 20, 1e-9);
  Outline_Model* i = Make_Welded_I_Outline(30, 10, 16, 1, 1.5, 0.8);
  ASSERT_EQ(Build_Profile_Contours(i, 1), 1);
  EXPECT_EQ(Get_Outer_Contour_Holes(0), 0);
  EXPECT_NEAR(Get_Contours_Total_Area(), 10 + 24 + 0.8 * 27.5, 1e-4);
  // The twelve corners of the I and the two points on the outer flange faces
  // where the flange halves meet.
  EXPECT_EQ(Get_Contour_Point_Count(0, 0), 14);
  EXPECT_EQ(Build_Profile_Contours(nullptr, 0), 0);
  EXPECT_EQ(Get_Outer_Contour_Count(), 0);
  Free_Outline_Model(strip);
  Free_Outline_Model(i);
}

// A circular tube in mode 2: few vertices carrying rises; the areas of the
// two circles from the half-circle segments.
TEST(ProfileContours, TubeInModeTwoKeepsArcs) {
  Outline_Model* m = Make_Hollow_Round_Outline(10, 10, 0.5);
  ASSERT_EQ(Build_Profile_Contours(m, 2), 1);
  ASSERT_EQ(Get_Outer_Contour_Holes(0), 1);
  EXPECT_LT(Get_Contour_Point_Count(0, 0), 12);
  EXPECT_NEAR(Get_Contours_Total_Area(), kPi / 4 * (100 - 81), 1e-3);
  bool any_rise = false;
  for (const Pt& p : Points(0, 0)) any_rise = any_rise || p.s != 0;
  EXPECT_TRUE(any_rise);
  // Mode 0: polygons whose vertices lie on the two circles.
  ASSERT_EQ(Build_Profile_Contours(m, 0), 1);
  for (const Pt& p : Points(0, 0)) EXPECT_NEAR(std::hypot(p.y, p.z), 5, 1e-6);
  for (const Pt& p : Points(0, 1)) EXPECT_NEAR(std::hypot(p.y, p.z), 4.5, 1e-6);
  Free_Outline_Model(m);
}

// A junction whose use count is smaller than the line ends meeting there
// cannot be ordered: the joining ends with no contours instead of walking
// astray.
TEST(ProfileContours, WrongUseCountEndsWithNoContours) {
  Outline_Model* t = Make_T_Outline(20, 10, 1, 0.6);
  ASSERT_EQ(Build_Profile_Contours(t, 0), 1);
  EXPECT_NEAR(Get_Contours_Total_Area(), 10 + 0.6 * 19, 1e-6);
  t->nodes[1]->use_count = 2;
  EXPECT_EQ(Build_Profile_Contours(t, 0), 0);
  EXPECT_EQ(Get_Outer_Contour_Count(), 0);
  Free_Outline_Model(t);
}

}  // namespace
