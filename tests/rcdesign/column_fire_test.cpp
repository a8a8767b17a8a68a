// Column fire resistance by EN 1992-1-2 Eq. (5.7), checked against hand
// calculations of the formula.

#include <gtest/gtest.h>

#include <cmath>

#include "rcdesign/fire_tables.hpp"
#include "support/text_files.hpp"

namespace {

// 30 x 30 cm, a = 4 cm, l0,fi = 3 m, A_s = 10 cm², fyd 435, fcd 17.
double Column(int n, double mu, int* cls, double alpha_cc = 1.0, double b = 30.0, double h = 30.0,
              double a = 4.0, double l0 = 3.0) {
  return Calc_Column_Fire_Resistance_Method_A(0, b, h, a, l0, n, 10.0, 435.0, 17.0, alpha_cc, mu,
                                              cls, nullptr, nullptr);
}

// R from the sum of the five terms as written out by hand.
double Hand_R(double mu, double alpha_cc, double a_mm, double l0, double b_eff, int n) {
  const double omega = 435.0 * 1000.0 / (90000.0 * 17.0);
  const double r_eta = 83.0 * (1.0 - mu * (1.0 + omega) / (0.85 / alpha_cc + omega));
  const double sum = r_eta + 1.6 * (a_mm - 30.0) + 9.6 * (5.0 - l0) + 0.09 * b_eff + (n > 4 ? 12 : 0);
  return 120.0 * std::pow(sum / 120.0, 1.8);
}

TEST(ColumnFireMethodA, HandValues) {
  int cls = 9;
  // omega = 0.2843, R_eta = 36.01, R_a = 16, R_l = 19.2, R_b = 27: S = 98.21.
  EXPECT_NEAR(Column(4, 0.5, nullptr), 120.0 * std::pow(98.21 / 120.0, 1.8), 0.05);
  EXPECT_NEAR(Column(4, 0.5, &cls), 83.7, 0.05);
  EXPECT_EQ(cls, 1);
  EXPECT_NEAR(Column(8, 0.5, &cls), 103.0, 0.05);  // R_n = 12
  EXPECT_EQ(cls, 2);
  // With alpha_cc 0.85 R_eta is 83 (1 - mu).
  EXPECT_NEAR(Column(4, 0.5, nullptr, 0.85),
              120.0 * std::pow((41.5 + 16 + 19.2 + 27) / 120.0, 1.8), 1e-9);
  // Length below 2 m counts as 2 m, 6.0005 m as 6 m; axis distance 100 mm as 80 mm.
  EXPECT_NEAR(Column(4, 0.5, nullptr, 1.0, 30, 30, 4, 1.5), Hand_R(0.5, 1.0, 40, 2.0, 300, 4), 1e-9);
  EXPECT_NEAR(Column(4, 0.2, nullptr, 1.0, 30, 30, 4, 6.0005), Hand_R(0.2, 1.0, 40, 6.0, 300, 4),
              1e-9);
  EXPECT_NEAR(Column(4, 0.5, nullptr, 1.0, 30, 30, 10), Hand_R(0.5, 1.0, 80, 3.0, 300, 4), 1e-9);
  // A class reached well above its duration returns R; just above gives at least the duration.
  EXPECT_NEAR(Column(4, 0.7, &cls), Hand_R(0.7, 1.0, 40, 3.0, 300, 4), 1e-9);
  EXPECT_EQ(cls, 0);
}

TEST(ColumnFireMethodA, LimitsOfUse) {
  int cls = 9;
  EXPECT_DOUBLE_EQ(Column(4, 0.5, &cls, 1.0, 30, 30, 2.4), -1.0);  // a < 25 mm
  EXPECT_EQ(cls, -1);
  EXPECT_DOUBLE_EQ(Column(4, 0.5, nullptr, 1.0, 30, 30, 4, 6.01), -1.0);
  // 20 x 60: b' = 480 mm; 40 x 25: b' = 320 mm; 15 x 15: b' = 150 mm.
  EXPECT_DOUBLE_EQ(Column(4, 0.3, nullptr, 1.0, 20, 60), -1.0);
  EXPECT_GT(Column(4, 0.3, nullptr, 1.0, 40, 25), 0.0);
  EXPECT_DOUBLE_EQ(Column(4, 0.3, nullptr, 1.0, 15, 15), -1.0);
  EXPECT_DOUBLE_EQ(Column(4, 1.01, nullptr), -1.0);
  EXPECT_DOUBLE_EQ(Calc_Column_Fire_Resistance_Method_A(0, 30, 30, 4, 3, 4, 40.0, 435, 17, 1.0,
                                                        0.5, nullptr, nullptr, nullptr),
                   -1.0);  // A_s > 4 % of A_c
  EXPECT_DOUBLE_EQ(Calc_Column_Fire_Resistance_Method_A(2, 30, 30, 4, 3, 4, 10, 435, 17, 1.0, 0.5,
                                                        &cls, nullptr, nullptr),
                   -1.0);
  // A circle of 30 cm: b' = 300 mm, A_c = pi/4 * 300².
  EXPECT_GT(Calc_Column_Fire_Resistance_Method_A(1, 30, 0, 4, 3, 6, 10, 435, 17, 1.0, 0.5, &cls,
                                                 nullptr, nullptr),
            0.0);
}

TEST(ColumnFireMethodA, LoadLevelSearch) {
  const auto level = [](int cls) {
    return Find_Load_Level_Method_A(0, 30, 30, 4, 3, 4, 10, 435, 17, 1.0, cls);
  };
  EXPECT_NEAR(level(0), 0.70, 1e-9);
  EXPECT_NEAR(level(2), 0.45, 1e-9);
  EXPECT_NEAR(level(3), 0.26, 1e-9);
  EXPECT_DOUBLE_EQ(level(7), 0.7);
  // The level found reaches the class, one step higher does not.
  EXPECT_GE(Column(4, 0.45, nullptr), 90.0 - 0.001);
  EXPECT_LT(Column(4, 0.46, nullptr), 90.0 - 0.001);
}

TEST(ColumnFireMethodA, Printout) {
  const std::string text = test_support::Written([](std::FILE* f) {
    int cls = -1;
    Calc_Column_Fire_Resistance_Method_A(0, 30, 30, 4, 3, 8, 10, 435, 17, 1.0, 0.5, &cls, f, "  ");
    Calc_Column_Fire_Resistance_Method_A(0, 20, 60, 2, 7, 4, 10, 435, 17, 1.0, 0.5, &cls, f,
                                         nullptr);
  });
  test_support::Expect_Golden(text, test_support::Golden_Path("rcdesign", "column_fire_method_a.txt"));
}

}  // namespace
