/*
 * Covers the steel grade tables, the store of user grades and the stress check of a plate that
 * builds on them. Lookups take a grade number combined with flag bits for the EN table or a user
 * grade, and unknown numbers fall back to default values. The plate tests go through one helper
 * that turns a short force list into face stresses, extreme values with their location, and
 * utilisations. User grades live in state shared between tests, so the test that registers them
 * clears the store before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "thickwall/plate_stresses.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

// Set on top of a grade number, this bit selects a user grade instead of a built-in one.
constexpr std::int32_t kUser = kSteelUserGradeBit;

struct Stresses {
  double st[PS_COUNT];
  double u[PU_COUNT];
  int result;
};

// Forces fill from the front and the rest stay 0: membrane x, y, xy, two transverse shears, then
// moments x, y, xy. More than eight entries would overrun the array. A thickness of 10 means 100
// mm.
Stresses Plate(double t, std::initializer_list<double> f, std::int32_t grade = 5,
             double gamma = 1.1) {
  Plate_Stress_Input in{0, t, 0x31C, grade, gamma};
  double forces[8] = {};
  int i = 0;
  for (double v : f) forces[i++] = v;
  Stresses s{};
  s.result = Calc_Plate_Stresses(&in, forces, s.st, s.u);
  return s;
}

}  // namespace

TEST(SteelGrades, YieldStrengthsAndPlaceholders) {
  // The thickness limit is inclusive: exactly 40 mm keeps the higher strength, and anything above
  // drops to the lower one.
  EXPECT_EQ(Get_Steel_Yield_Strength(kSteelEnTable | 0, 40.0), 235.0);
  EXPECT_EQ(Get_Steel_Yield_Strength(kSteelEnTable | 0, 40.001), 215.0);
  EXPECT_EQ(Get_Steel_Yield_Strength(0, 20.0), 240.0);  // DIN table
  EXPECT_EQ(Get_Steel_Yield_Strength(27, 80.0), 640.0);  // FK 8.8: limit 80
  EXPECT_STREQ(Get_Steel_Grade_Name(kSteelEnTable | 5), "S235");
  EXPECT_STREQ(Get_Steel_Grade_Name(5), "S235 (St37)");
  // An unknown number has a placeholder name, yet its record still carries usable strengths: 235
  // from the EN table, 240 from the DIN table.
  EXPECT_STREQ(Get_Steel_Grade_Name(kSteelEnTable | 44), "?????");
  EXPECT_EQ(Get_Steel_Grade(kSteelEnTable | 44)->f_y1, 235.0);
  EXPECT_EQ(Get_Steel_Grade(44)->f_y1, 240.0);
  // unregistered user grade: DIN placeholder, EN with the upper half 1
  EXPECT_EQ(Get_Steel_Grade(kUser | 5), Get_Default_Steel_Grade(0));
  EXPECT_EQ(Get_Steel_Grade(kUser | 5 | kSteelEnTable), Get_Default_Steel_Grade(1));
  double G = 0;
  EXPECT_EQ(Get_Steel_Modulus(7, &G), 210000.0);
  EXPECT_EQ(G, 81000.0);
}

TEST(SteelGrades, DesignStrengths) {
  double out[4];
  // Entries 0, 1 and 3 are f_y / gamma; entry 2 is the shear strength, smaller by the square root
  // of 3.
  EXPECT_EQ(Get_Steel_Design_Strengths(5, 20.0, 1.1, out), 1);
  EXPECT_DOUBLE_EQ(out[0], 240 / 1.1);
  EXPECT_DOUBLE_EQ(out[1], 240 / 1.1);
  EXPECT_DOUBLE_EQ(out[3], 240 / 1.1);
  EXPECT_NEAR(out[2], 240 / (1.1 * std::sqrt(3.0)), 1e-12);
  // Return value 0 reports the unknown grade, but the output is still filled from the fallback.
  // Callers that ignore the result therefore calculate with 240.
  EXPECT_EQ(Get_Steel_Design_Strengths(50, 20.0, 1.1, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 240 / 1.1);
  // A safety factor of 0 yields strength 0 instead of a division by zero, and the call still
  // returns 1.
  EXPECT_EQ(Get_Steel_Design_Strengths(kUser | 9, 20.0, 0.0, out), 1);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(Get_Steel_Design_Strengths(5, 20.0, 1.1, nullptr), 0);
}

TEST(SteelGrades, UserGradesRegisterReplaceDelete) {
  // The counts below hold only if the store starts empty.
  Clear_Steel_Grades();
  Steel_Grade_Record g = *Get_Steel_Grade(7);
  char name[] = "Mine";
  g.name = name;
  g.id = 3;
  // The id may come with or without the user bit; the returned id has it. Both forms name the same
  // record, so the second call replaces the first and the count stays 1.
  EXPECT_EQ(Set_Steel_Grade(&g), kUser | 3);
  g.id = kUser | 3;
  g.f_y1 = 300;
  EXPECT_EQ(Set_Steel_Grade(&g), kUser | 3);
  EXPECT_EQ(Get_Steel_Grade_Count(), 1);
  std::strcpy(name, "Gone");  // the record keeps its own copy
  EXPECT_STREQ(Get_Steel_Grade_Name(kUser | 3), "Mine");
  EXPECT_EQ(Get_Steel_Yield_Strength(kUser | 3, 10), 300.0);
  g.id = 4;
  Set_Steel_Grade(&g);
  g.id = 5;
  Set_Steel_Grade(&g);
  // Deleting closes the gap: grade 4 moves to position 0. A position past the end answers with the
  // default EN grade.
  EXPECT_EQ(Delete_Steel_Grade(3), 1);
  EXPECT_EQ(Get_Steel_Grade_Count(), 2);
  EXPECT_EQ(Get_Steel_Grade_At(0)->id, kUser | 4);
  EXPECT_EQ(Get_Steel_Grade_At(5), Get_Default_Steel_Grade(1));
  EXPECT_EQ(Delete_Steel_Grade(3), 0);
  EXPECT_EQ(Set_Steel_Grade(nullptr), 0);
  Clear_Steel_Grades();
  EXPECT_EQ(Get_Steel_Grade_Count(), 0);
  const std::int32_t ids[2] = {7, 8};
  // Positions count from 0, so 1 picks the 8; position 2 is past the end and gives grade 5.
  EXPECT_EQ(Get_Listed_Steel_Grade(1, ids, 2), 8);
  EXPECT_EQ(Get_Listed_Steel_Grade(2, ids, 2), 5);
}

TEST(PlateStresses, MembraneAndBending) {
  Stresses s = Plate(10, {100});
  EXPECT_EQ(s.result, 1);
  EXPECT_NEAR(s.st[PS_FACE1 + 0], 1.0, 1e-12);
  EXPECT_NEAR(s.st[PS_FACE2 + 0], 1.0, 1e-12);
  // Uniaxial stress 1 has the principal values 1 and 0, and a largest shear of (1 - 0) / 2 = 0.5.
  EXPECT_NEAR(s.st[PS_FACE1 + 3], 1.0, 1e-12);
  EXPECT_NEAR(s.st[PS_FACE1 + 4], 0.0, 1e-12);
  EXPECT_NEAR(s.st[PS_FACE1 + 5], 0.5, 1e-12);
  EXPECT_EQ(s.st[PS_FACE1 + 6], 0.0);
  EXPECT_NEAR(s.st[PS_VON_MISES], 1.0, 1e-12);
  EXPECT_NEAR(s.u[PU_TENSION], 1.0 / (215 / 1.1), 1e-12);  // 100 mm: f_y2

  // A unit moment gives 0.006 * (100 / 10)² = 0.6 at the faces, negative on face 1. Locations run
  // from -1 at face 1 to 1 at face 2.
  s = Plate(10, {0, 0, 0, 0, 0, 1});
  EXPECT_NEAR(s.st[PS_FACE1 + 0], -0.6, 1e-12);
  EXPECT_NEAR(s.st[PS_FACE2 + 0], 0.6, 1e-12);
  EXPECT_NEAR(s.st[PS_MAX_PRINCIPAL], 0.6, 1e-12);
  EXPECT_EQ(s.st[PS_LOCATION + 0], 1.0);
  EXPECT_NEAR(s.st[PS_MIN_PRINCIPAL], -0.6, 1e-12);
  EXPECT_EQ(s.st[PS_LOCATION + 1], -1.0);
  EXPECT_NEAR(s.st[PS_VON_MISES], 0.6, 1e-12);
  EXPECT_NEAR(s.u[PU_COMPRESSION], s.u[PU_TENSION], 1e-15);
  EXPECT_EQ(s.u[PU_MAX_LOCATION], -1.0);  // compression wins the tie
}

TEST(PlateStresses, TransverseShearPeaksAtMidThickness) {
  const Stresses s = Plate(10, {0, 0, 0, 100});
  // Transverse shear is parabolic over the thickness, with a peak of 1.5 times the mean and zero
  // at the faces.
  const double tau = 100 * 1.5 * 0.01;
  EXPECT_NEAR(s.st[PS_TAU_XZ], tau, 1e-12);
  EXPECT_NEAR(s.st[PS_VON_MISES], std::sqrt(3.0) * tau, 1e-12);
  EXPECT_NEAR(s.st[PS_LOCATION + 3], 0.0, 1e-12);
  EXPECT_NEAR(s.st[PS_MAX_SHEAR], tau, 1e-12);
  EXPECT_EQ(s.st[PS_LOCATION + 2], 0.0);
}

TEST(PlateStresses, InteriorMaximumMatchesSampling) {
  // bending with strong transverse shear: the largest von Mises lies inside
  const Stresses s = Plate(2, {50, -20, 10, 300, -200, 0.05, -0.02, 0.03});
  // Independent reference: scan the thickness in steps of 0.0001 and keep the largest squared von
  // Mises stress; the root is taken only in the comparison. Membrane parts are constant, bending
  // is linear in z and shear follows 1 - z².
  double best = 0;
  const double t = 2, sm = 0.001 * 100 / t, w = 0.006 * (100 / t) * (100 / t), v = 1.5 * sm;
  for (int i = 0; i <= 20000; ++i) {
    const double z = -1 + i / 10000.0;
    const double a = 50 * sm + z * 0.05 * w, b = -20 * sm - z * 0.02 * w, c = 10 * sm + z * 0.03 * w;
    const double p = 1 - z * z;
    const double S = (300 * v) * (300 * v) + (200 * v) * (200 * v);
    best = std::fmax(best, a * a + b * b - a * b + 3 * (c * c + S * p * p));
  }
  EXPECT_NEAR(s.st[PS_VON_MISES], std::sqrt(best), 1e-6 * std::sqrt(best));
  // The peak must lie strictly between mid-thickness and a face, so checking just those points
  // would miss it.
  EXPECT_GT(std::fabs(s.st[PS_LOCATION + 3]), 0.0);
  EXPECT_LT(std::fabs(s.st[PS_LOCATION + 3]), 1.0);
}

TEST(PlateStresses, ZeroThicknessNullsAndUnknownGrade) {
  Stresses s = Plate(0, {100, 50, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(s.result, 1);
  // Both loops rely on the location entries coming after the stresses and utilisations in the
  // index order.
  for (int i = 0; i < PS_LOCATION; ++i) EXPECT_EQ(s.st[i], 0.0) << i;
  for (int i = 0; i < PU_MAX_LOCATION; ++i) EXPECT_EQ(s.u[i], 0.0) << i;

  s = Plate(10, {100}, 5, 0.0);
  EXPECT_EQ(s.u[PU_MAX], 0.0);
  // An unknown grade sets the result to 0, while stresses and utilisations are still calculated.
  s = Plate(10, {100}, 60);
  EXPECT_EQ(s.result, 0);
  EXPECT_NEAR(s.st[PS_VON_MISES], 1.0, 1e-12);
  EXPECT_GT(s.u[PU_TENSION], 0.0);

  double buf[PS_COUNT];
  EXPECT_EQ(Calc_Plate_Stresses(nullptr, buf, buf, buf), 0);
  EXPECT_EQ(Calc_Plate_Stress_State(nullptr, buf, buf), 0);
  EXPECT_EQ(Scale_Internal_Forces(nullptr, 2.0), nullptr);
  double f[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Scaling works in place and hands back the same pointer.
  EXPECT_EQ(Scale_Internal_Forces(f, 0.5), f);
  EXPECT_EQ(f[7], 4.0);
}

TEST(SteelGrades, GradeListPositionOfTheCurrentGrade) {
  const std::int32_t ids[] = {5, 7, 5, 9};
  // No sheet behind list -1: only the position is answered.
  EXPECT_EQ(Fill_Steel_Grade_List(-1, ids, 4, 5), 2);
  EXPECT_EQ(Fill_Steel_Grade_List(-1, ids, 4, 9), 3);
  EXPECT_EQ(Fill_Steel_Grade_List(-1, ids, 4, 1), 0);
  EXPECT_EQ(Fill_Steel_Grade_List(-1, nullptr, 4, 5), 0);
  EXPECT_EQ(Fill_Steel_Grade_List(-1, ids, 0, 5), 0);
}
