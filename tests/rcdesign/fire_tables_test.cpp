// Tabulated fire resistance: the tables against the standard's printed
// values, the lookups between rows and the class search.

#include <gtest/gtest.h>

#include <string>

#include "rcdesign/fire_tables.hpp"

namespace {

// Checks the tabulated minimum widths b and axis distances a, the class found for a given member,
// and the highest level at which a class still holds. Look fetches one row into a Minima, whose
// entries start at -1, and Expect_Row compares it class by class; indices 0 to 5 stand for 30, 60,
// 90, 120, 180 and 240 minutes. The tests of limits, classes and parameters call the functions
// directly, since they also check return codes, untouched outputs or names.
struct Minima {
  double b[6] = {-1, -1, -1, -1, -1, -1};
  double a[6] = {-1, -1, -1, -1, -1, -1};
};

Minima Look(int flag, int table, int kind, double level, double length = 0.0, int bars = 8) {
  Minima m;
  // The fixed 10.0 and 900.0 give a steel ratio of 1.1 %, so the ratio limit never decides a
  // lookup made here.
  EXPECT_EQ(Get_Fire_Table_Minima(flag, table, kind, level, length, 10.0, 900.0, bars, m.b, m.a, 6),
            0);
  return m;
}

// A braced list shorter than six would be filled with zeros, so a class without a value has to be
// written as -1.
void Expect_Row(const Minima& m, const double (&b)[6], const double (&a)[6], int n = 6) {
  for (int k = 0; k < n; ++k) {
    EXPECT_DOUBLE_EQ(m.b[k], b[k]) << "class " << k;
    EXPECT_DOUBLE_EQ(m.a[k], a[k]) << "class " << k;
  }
}

// EN 1992-1-2 Table 5.8 (two-way slabs, ly/lx <= 1.5), Table 5.9 (flat
// slabs), Table 5.4 (walls, mu_fi 0.35 and 0.7) and Table 5.2a (columns).
TEST(FireTables, PrintedStandardValues) {
  Expect_Row(Look(0, 58, 0, 0.0), {60, 80, 100, 120, 150, 175}, {10, 10, 15, 20, 30, 40});
  Expect_Row(Look(0, 59, 0, 0.0), {150, 180, 200, 200, 200, 200}, {10, 15, 25, 35, 45, 50});
  Expect_Row(Look(0, 541, 0, 0.35), {100, 110, 120, 150, 180, 230}, {10, 10, 20, 25, 40, 55});
  Expect_Row(Look(0, 541, 0, 0.7), {120, 130, 140, 160, 210, 270}, {10, 10, 25, 35, 50, 60});
  Expect_Row(Look(0, 542, 0, 0.35), {120, 120, 140, 160, 200, 250}, {10, 10, 10, 25, 45, 55});
  Expect_Row(Look(0, 542, 0, 0.7), {120, 140, 170, 220, 270, 350}, {10, 10, 25, 35, 55, 60});
  Expect_Row(Look(0, 521, 0, 0.2), {200, 200, 200, 250, 350, 350}, {25, 25, 31, 40, 45, 61});
  Expect_Row(Look(0, 521, 0, 0.5), {200, 200, 300, 350, 350, 450}, {25, 36, 45, 45, 63, 75});
  // The 1000 marks a class that is out of reach.
  Expect_Row(Look(0, 522, 0, 0.7), {300, 350, 450, 450, 450, 1000}, {27, 40, 40, 51, 70, 1000});
  // This table and the next three fill five classes; the sixth keeps the -1 from Minima.
  Expect_Row(Look(0, 912, 0, 0.0), {80, 80, 100, 120, 150, -1}, {10, 15, 25, 30, 40, -1});
  Expect_Row(Look(0, 35, 0, 1.0), {120, 130, 140, 160, 210, -1}, {10, 10, 25, 35, 55, -1});
  Expect_Row(Look(0, 36, 0, 0.5), {120, 120, 140, 160, 200, -1}, {10, 10, 20, 25, 45, -1});
  Expect_Row(Look(1, 31, 0, 0.3), {150, 150, 180, 200, 240, -1}, {0, 0, 0, 40, 50, -1});
}

TEST(FireTables, InterpolationAndEightBarRule) {
  const Minima eight = Look(0, 521, 0, 0.35, 3.0, 8);
  // Level 0.35 lies halfway between the rows 0.2 and 0.5: b = (200 + 300) / 2 and a = (31 + 45) /
  // 2.
  EXPECT_DOUBLE_EQ(eight.b[2], 250.0);
  EXPECT_DOUBLE_EQ(eight.a[2], 38.0);
  const Minima four = Look(0, 521, 0, 0.35, 3.0, 4);
  // With four bars the longer classes are barred outright, while 90 min keeps its interpolated
  // width.
  for (int k = 3; k < 6; ++k) EXPECT_DOUBLE_EQ(four.b[k], 1000.0);
  EXPECT_DOUBLE_EQ(four.b[2], 250.0);
  const Minima four_low = Look(0, 521, 0, 0.2, 3.0, 4);
  EXPECT_DOUBLE_EQ(four_low.b[3], 250.0);
  EXPECT_DOUBLE_EQ(four_low.a[4], 1000.0);
  // Between 0.5 and 0.7 the 240 min class is out of reach even with 8 bars.
  const Minima high = Look(0, 521, 0, 0.6, 3.0, 8);
  EXPECT_DOUBLE_EQ(high.b[4], 400.0);
  EXPECT_DOUBLE_EQ(high.a[4], 66.5);
  // The mark is not interpolated: the mean of 450 and 1000 would be 725, which a wide member could
  // meet.
  EXPECT_DOUBLE_EQ(high.b[5], 1000.0);
  // Table 31 halfway along the length range of a rectangle.
  const Minima mid = Look(0, 31, 0, 0.2, 4.0);
  EXPECT_DOUBLE_EQ(mid.b[2], 165.0);
  EXPECT_DOUBLE_EQ(mid.a[2], 35.5);
}

TEST(FireTables, LimitsOfUse) {
  // The 7 is no table value, so any write by a refused lookup would show.
  double b[6] = {7, 7, 7, 7, 7, 7};
  double a[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(Get_Fire_Table_Minima(0, 521, 0, 0.2, 3.1, 1.0, 900.0, 8, b, a, 6), 1);  // length
  // 37 / 900 is 4.1 %.
  EXPECT_EQ(Get_Fire_Table_Minima(0, 521, 0, 0.2, 3.0, 37.0, 900.0, 8, b, a, 6), 1);  // A_s/A_c
  EXPECT_EQ(Get_Fire_Table_Minima(0, 521, 0, 0.702, 3.0, 1.0, 900.0, 8, b, a, 6), 1);
  EXPECT_EQ(Get_Fire_Table_Minima(0, 31, 1, 5.1, 0.0, 1.0, 900.0, 8, b, a, 6), 1);
  EXPECT_EQ(Get_Fire_Table_Minima(0, 77, 0, 0.2, 0.0, 1.0, 900.0, 8, b, a, 6), 1);
  EXPECT_DOUBLE_EQ(b[0], 7.0);  // nothing written on failure
  // Length 9.0 passes here although 3.1 was refused for kind 0. This call fills b, so the zero
  // expected below must come from the checked variant, which clears its output on refusal.
  EXPECT_EQ(Get_Fire_Table_Minima(0, 521, 2, 0.2, 9.0, 1.0, 900.0, 8, b, a, 6), 0);  // kind 2
  EXPECT_EQ(Get_Fire_Table_Minima_Checked(0, 58, -0.01, 0, 0.0, 0.0, 1.0, 0, b, a, 6), 1);
  EXPECT_DOUBLE_EQ(b[0], 0.0);
}

TEST(FireTables, ResistanceClass) {
  struct Case {
    int flag, table;
    double level, length, w, d;
    int expected;
    double b_out, a_out;
    const char* name;
  };
  // The width must exceed its minimum by 0.1, while an axis distance equal to its minimum is
  // enough. The expected b and a belong to the class found, or to the first class when none is
  // met, with a rounded up.
  const Case cases[] = {
      {0, 521, 0.6, 3.0, 500, 80, 4, 400, 67, " R 180 "},
      {0, 522, 0.5, 3.0, 420, 70, 2, 400, 38, " R 90  "},  // run stops at 120 min
      {0, 35, 0.1, 0.0, 500, 60, 4, 150, 35, "F 180-A"},
      {0, 31, 0.2, 4.0, 200, 40, 2, 165, 36, " R 90  "},  // 35.5 rounds up
      {0, 58, 0.0, 0.0, 60.0 + 0.1, 10.0, 0, 60, 10, "REI 30 "},  // b_0 + 0.1 is met
      {0, 58, 0.0, 0.0, 60.09, 50.0, -1, 60, 10, "---"},
      {0, 58, 0.0, 0.0, 200, 40.0 - 0.01, 4, 150, 30, "REI 180"},  // a_5 - 0.01 is not met
  };
  for (const Case& c : cases) {
    double b = -1, a = -1;
    char name[16] = "x";
    EXPECT_EQ(Find_Fire_Resistance_Class(c.flag, c.table, c.level, 0, c.length, 10, 900, 8, c.w,
                                         c.d, &b, &a, name),
              c.expected)
        << c.table;
    EXPECT_DOUBLE_EQ(b, c.b_out) << c.table;
    EXPECT_DOUBLE_EQ(a, c.a_out) << c.table;
    // The padding blanks are part of the name.
    EXPECT_EQ(std::string(name), c.name) << c.table;
  }
}

TEST(FireTables, ParameterLimit) {
  // Kind 2 stays on the row 0.2 and so returns the last step.
  EXPECT_NEAR(Find_Fire_Parameter_Limit(0, 521, 2, 0, 10, 900, 8, 300, 40, 2), 0.7, 1e-9);
  // 190 is below the 200 that the 30 min class needs on the row 0.2.
  EXPECT_DOUBLE_EQ(Find_Fire_Parameter_Limit(0, 521, 2, 0, 10, 900, 8, 190, 40, 0), -1.0);
  // Walls, 120 min: b_min runs 150 -> 160 and a_min 25 -> 35 over 0.35 .. 0.7,
  // searched on a grid of 0.0035; D = 30 holds up to 0.525 exactly.
  EXPECT_NEAR(Find_Fire_Parameter_Limit(0, 541, 0, 0, 0, 1, 0, 150.15, 30, 3), 0.35, 1e-9);
  // The axis distance governs: a_min = 25 + 10 * 0.5 = 30 at step 50, while the width would hold
  // for one step more.
  EXPECT_NEAR(Find_Fire_Parameter_Limit(0, 541, 0, 0, 0, 1, 0, 155.2, 30, 3), 0.525, 1e-9);
  // Without the extra 0.1 the width already fails at 0.35.
  EXPECT_DOUBLE_EQ(Find_Fire_Parameter_Limit(0, 541, 0, 0, 0, 1, 0, 150.0, 30, 3), -1.0);
  // Index 6 lies past the last class, so even a huge member gets -1.
  EXPECT_DOUBLE_EQ(Find_Fire_Parameter_Limit(0, 541, 0, 0, 0, 1, 0, 999, 99, 6), -1.0);
  // Here 0.0 is a valid answer, distinct from the -1 for a class that is not met.
  EXPECT_DOUBLE_EQ(Find_Fire_Parameter_Limit(0, 58, 0, 0, 0, 1, 0, 999, 99, 0), 0.0);
  EXPECT_DOUBLE_EQ(Find_Fire_Parameter_Limit(0, 912, 0, 0, 0, 1, 0, 999, 99, 0), 0.0);
}

}  // namespace
