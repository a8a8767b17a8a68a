/*
 * Runs the numeric helpers on literal inputs and compares them with results that can be worked out
 * by hand, mostly through small tables of cases. The tests share no state and can run in any
 * order. Exact comparison is used where a rule fixes the result, such as a sign or a zero, and the
 * tolerant double comparison where arithmetic may round. Functions that write through pointers are
 * checked on both their return code and their output.
 */
#include "common/numeric.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Numeric, RoundingTables) {
  // Halves go towards plus infinity, so 2.5 becomes 3 but -2.5 becomes -2. A negative number of
  // decimals leaves the value unchanged: 7.0 stays 7.0.
  struct {
    double x;
    int n;
    double want;
  } decimals[] = {{0.125, 2, 0.13}, {-2.5, 0, -2.0}, {2.5, 0, 3.0},
                  {1.23456789012345678, 14, 1.23456789012346}, {7.0, -1, 7.0}};
  for (auto& c : decimals) EXPECT_DOUBLE_EQ(Round_Decimals(c.x, c.n), c.want) << c.x << " " << c.n;

  // The step rounding goes up before the half is reached: 4.45 gives 5 while 4.44 gives 4, and
  // -4.45 mirrors this to -5. A step of 0 returns x itself. For 12 with step 5, the 2.4 steps
  // become 2, hence 10.
  struct {
    double x, step, want;
  } steps[] = {{4.45, 1, 5}, {4.44, 1, 4}, {-7.0, 0, -7}, {12.0, 5, 10}, {-4.45, 1, -5}};
  for (auto& c : steps) EXPECT_DOUBLE_EQ(Round_To_Step(c.x, c.step), c.want) << c.x;
}

TEST(Numeric, SignsPowersDistance) {
  EXPECT_EQ(Sign_With_Tolerance(5e-7), 0.0);
  EXPECT_EQ(Sign_With_Tolerance(-2e-6), -1.0);
  // A base of zero or below gives 0, even where the power exists: -8 cubed is not returned as
  // -512.
  EXPECT_EQ(Raise_Power(0, 0.5), 0.0);
  EXPECT_EQ(Raise_Power(-8, 3), 0.0);
  EXPECT_DOUBLE_EQ(Raise_Power(2, 3), 8.0);
  EXPECT_DOUBLE_EQ(Calc_Distance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(Cube(-2), -8.0);
}

TEST(Numeric, InterpolateLinearEdgeCases) {
  struct {
    double x1, y1, x2, y2, x;
    double y;
    int result;
  } cases[] = {
      {1, 0, 1, 2, 1, 1, 1},          // vertical segment at its abscissa: the mean
      {1, 0, 1, 2, 3, 0, 0},          // vertical segment, off it
      {1, 4, 1, 4, 3, 6, 0},          // coinciding points: y1 + (x - x1)
      {0, 0, 10, 10, 10.00001, 10.00001, 1},  // tolerant range test
      {10, 0, 0, 10, 5, 5, 1},        // descending abscissae
  };
  for (auto& c : cases) {
    // The start value -99 shows that y is written even when the result is 0, as in the second and
    // third cases.
    double y = -99;
    EXPECT_EQ(Interpolate_Linear(c.x1, c.y1, c.x2, c.y2, c.x, &y), c.result) << c.x;
    EXPECT_NEAR(y, c.y, 1e-12) << c.x;
  }
}

TEST(Numeric, InterpolateBetweenLines) {
  // Line A y = x at t = 0, line B y = x + 2 at t = 1: at t = 0.5 and x = 1, y = 2.
  double x = 1, y = 0;
  // Each line is passed as its t, two abscissae and two ordinates. At x = 1, A gives 1 and B gives
  // 3, hence 2 half way.
  EXPECT_EQ(Interpolate_Between_Lines(0, 0, 10, 0, 10, 1, 0, 10, 2, 12, 0.5, &y, &x, 1), 1);
  EXPECT_DOUBLE_EQ(y, 2.0);
  // Mode 2 reads y: x on A at y = 4 is 4, on B is 2; half way 3.
  y = 4;
  EXPECT_EQ(Interpolate_Between_Lines(0, 0, 10, 0, 10, 1, 0, 10, 2, 12, 0.5, &y, &x, 2), 1);
  EXPECT_DOUBLE_EQ(x, 3.0);
  // x outside line B: 0, output untouched.
  x = 11;
  y = -5;
  // A is lengthened to 12 here, so x = 11 lies on A and B alone, ending at 10, causes the refusal.
  EXPECT_EQ(Interpolate_Between_Lines(0, 0, 12, 0, 12, 1, 0, 10, 2, 12, 0.5, &y, &x, 1), 0);
  EXPECT_EQ(y, -5);
}

TEST(Numeric, TableLookUps) {
  const double asc[] = {0, 100, 1, 110, 2, 130};  // rows {key, value}
  // The last argument chooses what happens outside the keys: 0 holds the end row's value, 1
  // extends the end segment, so -1 gives 100 - 10 = 90.
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(asc, 3, 2, 1.5, 0, 1, 0), 120);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(asc, 3, 2, -5, 0, 1, 0), 100);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(asc, 3, 2, -1, 0, 1, 1), 90);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(asc, 3, 2, 5, 0, 1, 0), 130);
  const double desc[] = {2, 130, 1, 110, 0, 100};
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(desc, 3, 2, 0.5, 0, 1, 0), 105);
  EXPECT_DOUBLE_EQ(Interpolate_Table_Column(desc, 1, 2, 0.5, 0, 1, 0), 130);

  // Two-way: column keys 10, 20; rows x = 0, 1.
  const double t2[] = {0, 10, 20,  //
                       0, 1, 2,    //
                       1, 3, 4};
  // At x = 0.5 the two columns give 2 and 3, and key 15 lies half way between them. Keys 50 and 5
  // are held at the nearest column.
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t2, 2, 2, 0.5, 15, 0), 2.5);
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t2, 2, 2, 0.5, 50, 0), 3.0);
  EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t2, 2, 2, 0.5, 5, 0), 2.0);
}

TEST(Numeric, QuadraticSimpsonDigits) {
  double x1, x2;
  // The arguments are p and q of x^2 + p*x + q. Without real roots the result is 1 and both
  // outputs become 0; otherwise the larger root comes first.
  EXPECT_EQ(Solve_Quadratic(2, 1, &x1, &x2), 0);
  EXPECT_EQ(x1, -1.0);
  EXPECT_EQ(x2, -1.0);
  EXPECT_EQ(Solve_Quadratic(0, 1, &x1, &x2), 1);
  EXPECT_EQ(x1, 0.0);
  EXPECT_EQ(x2, 0.0);
  EXPECT_EQ(Solve_Quadratic(-3, 2, &x1, &x2), 0);
  EXPECT_EQ(x1, 2.0);
  EXPECT_EQ(x2, 1.0);

  const double ones[] = {1, 1, 1};
  EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 2, 3, ones), 2.0);
  const double quad[] = {0, 1, 4, 100};  // x^2 on 0, 1, 2; the fourth sample is left out
  EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 2, 4, quad), 8.0 / 3.0 * 1.0);
  EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 2, 2, quad), 0.5);
  EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 2, 1, ones), 1.0);
  EXPECT_EQ(Integrate_Simpson(1, 1, 3, ones), 0.0);

  struct {
    int n, digits;
  } digits[] = {{0, 1}, {9, 1}, {10, 2}, {99999999, 8}, {999999995, 10}, {-5, 1}};
  for (auto& c : digits) EXPECT_EQ(Count_Digits(c.n), c.digits) << c.n;
}

TEST(Numeric, DrawingScale) {
  EXPECT_DOUBLE_EQ(Calc_Drawing_Scale(27.2, 10, 13.6, 17.2, 1), 0.5);
  // With a last argument of 0 the need is first raised to a rounder number, 31 to 35 and 6 to 10,
  // and then divides 100. A tiny excess such as 10.0005 still counts as 10.
  struct {
    double need;
    double want;
  } cases[] = {{31, 100.0 / 35}, {6, 100.0 / 10}, {10.0005, 100.0 / 10}, {3, 100.0 / 3},
               {200, 0.5}};
  for (auto& c : cases) EXPECT_DOUBLE_EQ(Calc_Drawing_Scale(c.need, 0, 100, 0, 0), c.want) << c.need;
}

}  // namespace
