/*
 * Compares the section property formulas with closed-form and hand-worked results. One function
 * returns the torsion modulus of a rectangle and writes its torsion constant through a pointer. A
 * second fills a plain array for solid bars and rings, and a third fills a struct for rolled
 * shapes. Outputs are reused from call to call, so a check after a rejected request also proves
 * that old values were cleared.
 */
#include "steel/section_formulas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// St. Venant values of rectangles (Timoshenko's table: k1 a b^3, k2 a b^2).
TEST(SectionFormulas, RectangleTorsionSeries) {
  struct Case {
    double a, b, I_T, W_T;
  };
  // Swapping the sides must not change the result, and a zero or negative side must give 0 instead
  // of NaN.
  const Case cases[] = {{1, 1, 0.14058, 0.20817}, {2, 1, 0.45736, 0.49176}, {1, 2, 0.45736, 0.49176},
                        {50, 1, 16.4566, 16.4566}, {0, 1, 0, 0}, {1, -2, 0, 0}};
  for (const Case& c : cases) {
    // Starts at -1 so that an expected 0 has to be written by the call.
    double it = -1;
    const double wt = Rect_Torsion_Constant(&it, c.a, c.b);
    EXPECT_NEAR(it, c.I_T, 1e-4) << c.a << "x" << c.b;
    EXPECT_NEAR(wt, c.W_T, 1e-4) << c.a << "x" << c.b;
    EXPECT_TRUE(std::isfinite(wt));
  }
}

TEST(SectionFormulas, SolidBarsAndRings) {
  // Outer and inner diameter: the ring has radii 5 and 4, hence the area pi * (25 - 16) below.
  const float bar[2] = {4.0f, 0.0f}, ring[2] = {10.0f, 8.0f};
  double r[20];
  // With length 20 the entries past index 16 must come back as 0; r is uninitialised before this
  // call.
  Calc_Solid_Section_Values(4, bar, r, 20);
  const double A = std::numbers::pi * 4;
  EXPECT_NEAR(r[0], A, 1e-9);
  EXPECT_NEAR(r[6], 0.75 * A, 1e-9);
  EXPECT_NEAR(r[8], std::numbers::pi * 16 / 4, 1e-9);  // pi r^4 / 4
  EXPECT_NEAR(r[10], 2 * r[8], 1e-9);
  EXPECT_NEAR(r[1], r[10] / 2, 1e-9);
  EXPECT_EQ(r[17], 0.0);
  EXPECT_EQ(r[19], 0.0);
  Calc_Solid_Section_Values(4, ring, r, 17);
  EXPECT_NEAR(r[0], std::numbers::pi * (25 - 16), 1e-9);
  EXPECT_NEAR(r[7], 0.5 * r[0], 1e-9);
  EXPECT_NEAR(r[3], -r[8] / 5, 1e-9);

  // Rectangle 3 x 6: b h^3/12 = 54, h b^3/12 = 13.5; torsion from the series.
  const float rect[2] = {3.0f, 6.0f};
  // Section moduli divide by half the side: 54 / 3 = 18 and 13.5 / 1.5 = 9, the latter negative
  // for the opposite edge.
  Calc_Solid_Section_Values(1, rect, r, 17);
  EXPECT_DOUBLE_EQ(r[0], 18);
  EXPECT_DOUBLE_EQ(r[8], 54);
  EXPECT_DOUBLE_EQ(r[9], 13.5);
  EXPECT_DOUBLE_EQ(r[2], 18);
  EXPECT_DOUBLE_EQ(r[5], -9);
  EXPECT_NEAR(r[10], 0.2287 * 6 * 27, 0.01);  // k1 = 0.2287 for h/t = 2
  EXPECT_DOUBLE_EQ(r[12], 3);

  // Two stacked equal rectangles act as one: 2 x (2 x 1) = 2 x 2.
  const float two[4] = {2.0f, 1.0f, 2.0f, 1.0f};
  Calc_Solid_Section_Values(2, two, r, 17);
  EXPECT_NEAR(r[0], 4, 1e-12);
  EXPECT_NEAR(r[8], 2.0 * 8 / 12, 1e-12);
  EXPECT_NEAR(r[12], 1, 1e-12);
}

TEST(SectionFormulas, RolledShapesByHand) {
  Section_Type_Values v;
  // I: h 20, b 10, web 0.56, flange 0.85.
  const float i_dims[4] = {20, 10, 0.56f, 0.85f};
  // The web counts only between the flanges: 2 * 10 * 0.85 + 0.56 * 18.3 = 27.248.
  ASSERT_EQ(Calc_Section_Type_Values(1, i_dims, 0x06, &v), 1);
  EXPECT_EQ(v.flags, 0x06);
  EXPECT_NEAR(v.A, 27.248, 1e-3);
  EXPECT_NEAR(v.I_1, 1845.59, 0.01);
  EXPECT_NEAR(v.I_2, 141.93, 0.01);
  EXPECT_NEAR(v.W_1_pos, 184.56, 0.01);
  EXPECT_NEAR(v.W_1_neg, -184.56, 0.01);
  EXPECT_NEAR(v.W_2_pos, 28.39, 0.01);
  EXPECT_NEAR(v.I_T, 5.097, 1e-3);
  EXPECT_EQ(v.alpha, 0.0);

  // Rectangular hollow 10 x 5 x 0.5: A 14, I_1 (5*1000 - 4*729)/12, Bredt I_T.
  const float rhs[4] = {10, 5, 0.5f, 0.5f};
  ASSERT_EQ(Calc_Section_Type_Values(4, rhs, 0x06, &v), 1);
  EXPECT_NEAR(v.A, 14, 1e-5);
  EXPECT_NEAR(v.I_1, 2084.0 / 12, 1e-4);
  EXPECT_NEAR(v.W_1_pos, 2084.0 / 60, 1e-4);
  // 4 A_m² t / u on the 9.5 x 4.5 centreline: 4 * 42.75² * 0.5 / 28 = 130.54.
  EXPECT_NEAR(v.I_T, 130.540, 1e-3);

  // Tube D 10, t 0.5.
  const float chs[4] = {10, 0, 0.5f, 0};
  ASSERT_EQ(Calc_Section_Type_Values(7, chs, 0x06, &v), 1);
  EXPECT_NEAR(v.A, 14.92257, 1e-4);
  EXPECT_NEAR(v.I_1, 168.8115, 1e-3);
  EXPECT_NEAR(v.I_T, 2 * v.I_1, 1e-3);
  EXPECT_NEAR(v.W_2_neg, -v.I_1 / 5, 1e-6);

  // Equal-leg angle 10 x 10 x 1: I_y = 180.004, |I_yz| = 106.579, at 45 degrees.
  const float l_dims[4] = {10, 10, 1, 1};
  ASSERT_EQ(Calc_Section_Type_Values(5, l_dims, 0x02, &v), 1);
  EXPECT_NEAR(v.A, 19, 1e-5);
  EXPECT_NEAR(std::fabs(v.alpha), std::numbers::pi / 4, 1e-9);
  // The principal values are 180.004 ± 106.579; which axis comes first and the sign of alpha are
  // left open.
  EXPECT_NEAR(std::max(v.I_1, v.I_2), 286.583, 1e-2);
  EXPECT_NEAR(std::min(v.I_1, v.I_2), 73.425, 1e-2);

  // General I with equal flanges equals the plain I.
  const float gi[6] = {20, 0.85f, 0.85f, 0.56f, 10, 10};
  // The order here is height, two flange thicknesses, web, then two flange widths.
  ASSERT_EQ(Calc_Section_Type_Values(13, gi, 0x06, &v), 1);
  EXPECT_NEAR(v.A, 27.248, 1e-3);
  EXPECT_NEAR(v.I_1, 1845.59, 0.01);
  EXPECT_NEAR(v.I_T, 5.097, 1e-3);

  for (int type : {0, 8, 9, 10, 11, 12, 14, -1}) {
    EXPECT_EQ(Calc_Section_Type_Values(type, i_dims, 0x06, &v), 0) << type;
    EXPECT_EQ(v.A, 0.0);
    EXPECT_EQ(v.flags, 0);
  }
  EXPECT_EQ(Calc_Section_Type_Values(1, nullptr, 0x06, &v), 0);
}

}  // namespace
