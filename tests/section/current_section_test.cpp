// The current-section front end: its five modes on one reinforced section,
// the reference of the input moments, the point table and its limit, the
// extreme points and the simple model builder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "section/current_section.hpp"
#include "section/section_search.hpp"
#include "section_helpers.hpp"

using namespace section_test;

namespace {

// Rectangle 0.30 x 0.50 m with its corner at the origin (concrete centroid
// (0.15, 0.25)), a bottom bar of 10 cm2 and a top bar of 2 cm2.
class CurrentSection : public ::testing::Test {
 protected:
  void SetUp() override {
    const double y[4] = {0.0, 0.3, 0.3, 0.0}, z[4] = {0.0, 0.0, 0.5, 0.5};
    const double by[2] = {0.15, 0.15}, bz[2] = {0.45, 0.05}, ba[2] = {0.001, 0.0002};
    m = Build_Simple_Section_Model(7, 4, y, z, 2, by, bz, ba, Find_Predefined_Law("B25"),
                                   Find_Predefined_Law("BSt 500 SA"));
    ASSERT_NE(m, nullptr);
    result = std::make_unique<Section_Calc_Result>();
    ASSERT_EQ(Set_Current_Section(" ", " ", 0, m, 1, 1), 1);
  }
  void TearDown() override {
    Clear_Current_Section();
    Free_Section_Model(m);
  }
  int Calc(int mode, std::initializer_list<double> in) {
    double v[6] = {0, 0, 0, 0, 0, 0};
    int i = 0;
    for (double x : in) v[i++] = x;
    return Calc_Current_Section(mode, v, result.get());
  }
  bool All_Zero() const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(result.get());
    for (size_t i = 0; i < sizeof(Section_Calc_Result); ++i)
      if (p[i]) return false;
    return true;
  }
  Section_Model* m = nullptr;
  std::unique_ptr<Section_Calc_Result> result;
};

}  // namespace

TEST_F(CurrentSection, BuilderMakesAreaAndBarGroups) {
  ASSERT_EQ(Count_Section_Groups(m), 3);
  EXPECT_EQ(Get_Section_Group(m, 0)->kind, GROUP_AREA);
  EXPECT_EQ(Count_Area_Edges(Get_Section_Group(m, 0)), 4);
  EXPECT_EQ(Get_Element_Id(Get_Section_Group(m, 2)), 3);
  EXPECT_EQ(Count_Section_Laws(m), 2);
  // Bars need their arrays and a steel law; a polygon its concrete law.
  const double y[3] = {0, 1, 0}, z[3] = {0, 0, 1}, a[1] = {0.001};
  EXPECT_EQ(Build_Simple_Section_Model(1, 0, nullptr, nullptr, 1, y, z, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Build_Simple_Section_Model(1, 3, y, z, 0, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  Section_Model* bars = Build_Simple_Section_Model(1, 0, nullptr, nullptr, 1, y, z, a, nullptr,
                                                   Find_Predefined_Law("BSt 500 SA"));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(Count_Section_Groups(bars), 1);
  EXPECT_EQ(Count_Section_Laws(bars), 2);  // "B25" is added by default
  Free_Section_Model(bars);
}

TEST_F(CurrentSection, ModeOneForcesOfAStrainState) {
  // -3.5 at the low-y concrete edge, 0 at the high-y concrete edge.
  ASSERT_EQ(Calc(1, {0.0, -3.5, 0.0, 1.0}), 1);
  EXPECT_LT(result->n, 0.0);
  EXPECT_NEAR(result->plane_angle, 0.0, 1e-12);
  EXPECT_NEAR(result->axis_angle, 90.0, 1e-12);
  EXPECT_NEAR(result->concrete_min, -3.5, 1e-9);
  EXPECT_NEAR(result->concrete_max, 0.0, 1e-9);
  EXPECT_NEAR(result->centroid_y, 0.15, 1e-12);
  EXPECT_NEAR(result->centroid_z, 0.25, 1e-12);
  // Corners: y = 0 at -3.5 (beyond -2: the full -17500), y = 0.3 at 0.
  const double expected[4] = {-17500, 0, 0, -17500};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(result->stresses[i], expected[i], 1e-6) << i;
  EXPECT_NEAR(result->strains[0], -3.5, 1e-9);
  EXPECT_NEAR(result->strains[4], -1.75, 1e-9);      // bar at y = 0.15
  EXPECT_NEAR(result->stresses[4], -350000, 1e-3);   // E = 200000 per mille
  EXPECT_EQ(result->stresses[6], 0.0);               // past the last point
}

TEST_F(CurrentSection, ModeTwoSamePlaneForBothMomentReferences) {
  const double N = -500, My_c = 50, Mz_c = 10;
  ASSERT_EQ(Calc(2, {N, My_c, Mz_c}), 1);
  const Section_Calc_Result about_centroid = *result;
  EXPECT_NEAR(result->n, N, 1e-3);
  EXPECT_NEAR(result->my, My_c, 1e-3);
  EXPECT_NEAR(result->mz, Mz_c, 1e-3);
  EXPECT_EQ(result->input_my, My_c);

  ASSERT_EQ(Set_Current_Section(" ", " ", 0, m, 3, 1), 1);
  ASSERT_EQ(Calc(2, {N, My_c + 0.25 * N, Mz_c - 0.15 * N}), 1);
  EXPECT_NEAR(result->input_my, My_c, 1e-9);
  EXPECT_NEAR(result->eps0, about_centroid.eps0, 1e-6);
  EXPECT_NEAR(result->plane_angle, about_centroid.plane_angle, 1e-4);
  EXPECT_NEAR(result->my, My_c, 1e-3);
}

TEST_F(CurrentSection, ModeTwoAboveTheLimitsUsesTheUltimatePlane) {
  // Mode 3 gives the capacity in the direction; slightly more needs strains
  // beyond the limits, and the capacity is within 0.995 of it.
  ASSERT_EQ(Calc(3, {0, 100, 0}), 1);
  const double lambda = result->capacity_ratio;
  ASSERT_EQ(Calc(2, {0, 100 * lambda * 1.001, 0}), 1);
  // The ultimate plane stands in: forces of the capacity, not the target.
  EXPECT_NEAR(result->my, 100 * lambda, 1e-2);
  EXPECT_NEAR(result->concrete_min, -3.5, 1e-5);
  // Far beyond: refused with a zero record.
  EXPECT_EQ(Calc(2, {0, 100 * lambda * 3.0, 0}), 0);
  EXPECT_TRUE(All_Zero());
}

TEST_F(CurrentSection, ModeThreeCapacity) {
  ASSERT_EQ(Calc(3, {0, 100, 0}), 1);
  const double F[4] = {0, 100 + 0.25 * 0.0, 0, 0};
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, nullptr, &U, 0), 1);
  EXPECT_NEAR(result->capacity_ratio, U.capacity_ratio, 1e-4);
  EXPECT_GT(result->capacity_ratio, 1.5);
  // The forces at the ultimate state divided by the ratio are the input.
  EXPECT_NEAR(result->n, 0.0, 1e-3);
  EXPECT_NEAR(result->my, 100.0, 1e-3);
  EXPECT_NEAR(result->mz, 0.0, 1e-3);
  EXPECT_NEAR(result->plane_angle, 90.0, 1e-3);
}

TEST_F(CurrentSection, ModeFourRequiredFactor) {
  Group_Design_Value design{1, 1.0}, previous;
  Swap_Group_Design_Value(&previous, Get_Section_Group(m, 1), &design);
  // No minimum reinforcement: straight to the search.  f_max = 5.
  ASSERT_EQ(Calc(4, {0, 150, 0, 1.0, 0.0, 5.0 / (100 * 0.15)}), 1);
  const double f = result->design_factor;
  EXPECT_GT(f, 0.5);
  EXPECT_LT(f, 1.0);
  EXPECT_NEAR(result->capacity_ratio, 1.0, 2e-3);
  EXPECT_NEAR(result->my, 150.0, 0.5);
  // Check: at that factor the capacity is the demand.
  const double F[4] = {0, 150 + 0.25 * 0, 0, 0};
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, f, nullptr, &U, 0), 1);
  EXPECT_NEAR(U.capacity_ratio, 1.0, 2e-3);

  // A minimum reinforcement of 1.0 x the bar area: the direct step scales it
  // down by the excess capacity.
  ASSERT_EQ(Calc(4, {0, 150, 0, 1.0, 0.001 / 0.15 * 100, 5.0 / (100 * 0.15)}), 1);
  EXPECT_GT(result->design_factor, f);
  EXPECT_LT(result->design_factor, 1.0);
  Swap_Group_Design_Value(&design, Get_Section_Group(m, 1), &previous);
  // Without design groups the section carries the forces as it is: factor 0.
  ASSERT_EQ(Calc(4, {0, 150, 0, 1.0, 0.0, 0.0}), 1);
  EXPECT_EQ(result->design_factor, 0.0);
}

TEST_F(CurrentSection, ModeFiveResultantsAndLeverArm) {
  // -3.5 at the top concrete fibre (z = 0), +10 at the bottom bar (z = 0.45).
  ASSERT_EQ(Calc(5, {90.0, -3.5, 10.0, 0.0}), 1);
  EXPECT_NEAR(result->n, 500.0, 1e-6);  // the yielding bottom bar
  EXPECT_NEAR(result->mz, 0.45, 1e-9);  // z of the tension resultant
  EXPECT_LT(result->capacity_ratio, 0.0);
  EXPECT_NEAR(result->axis_angle, std::fabs(0.45 - result->plane_angle), 1e-9);  // lever arm
  EXPECT_NEAR(result->axis_y, 3.5 / 13.5 * 0.45, 1e-9);  // depth of the compression zone
  EXPECT_NEAR(result->axis_z, 0.45, 1e-9);

  // No tension: no tension resultant, no lever arm, but the depth fields.
  ASSERT_EQ(Calc(5, {90.0, -3.5, -1.0, 0.0}), 1);
  EXPECT_EQ(result->n, 0.0);
  EXPECT_EQ(result->axis_angle, 0.0);
  EXPECT_GT(result->axis_y, 0.45);
}

TEST_F(CurrentSection, InvalidModesAndMissingSection) {
  for (int mode : {0, 6}) {
    result->n = 1.0;
    EXPECT_EQ(Calc(mode, {0.0, -3.5, 0.0, 1.0}), 0);
    EXPECT_TRUE(All_Zero());
  }
  EXPECT_EQ(Clear_Current_Section(), 1);
  EXPECT_EQ(Clear_Current_Section(), 0);
  EXPECT_EQ(Calc(1, {0.0, -3.5, 0.0, 1.0}), 0);
  EXPECT_EQ(Set_Current_Section(" ", " ", 0, nullptr, 1, 1), 0);
}

TEST(PointTable, CirclesLinesAndTheTableLimit) {
  Section_Model* m = New_Section_Model(1, 0);
  Stress_Strain_Law* law = AddElastic(m, 1000.0);
  AddCircle(m, law, 0.0, 0.0, 0.1);
  auto res = std::make_unique<Section_Calc_Result>();
  std::memset(res.get(), 0, sizeof *res);
  const Strain_Plane along_z = Polar(kPi / 2, 0.0, 1.0);
  ASSERT_EQ(Fill_Point_Stress_Table(m, &along_z, res.get()), 1);
  const double phi = 2 * kPi / 32, r = 0.1 * std::sqrt(phi / std::sin(phi));
  EXPECT_NEAR(res->strains[8], r, 1e-12);
  EXPECT_NEAR(res->stresses[8], 1000.0 * r, 1e-9);
  EXPECT_NEAR(res->strains[0], 0.0, 1e-12);

  // A line group of two items: four consecutive entries, start then end.
  Section_Node* a = New_Section_Node(10, 1.0, 0.0);
  Section_Node* b = New_Section_Node(11, 1.0, 2.0);
  Section_Node* c = New_Section_Node(12, 1.0, 3.0);
  Add_Section_Node(m, a);
  Add_Section_Node(m, b);
  Add_Section_Node(m, c);
  Section_Edge* e1 = New_Section_Edge(10, a, b, 0.0);
  Section_Edge* e2 = New_Section_Edge(11, b, c, 0.0);
  Add_Section_Edge(m, e1);
  Add_Section_Edge(m, e2);
  Section_Group* lines = New_Line_Group(5, law);
  Add_Group_Line(lines, e1, 0.01);
  Add_Group_Line(lines, e2, 0.01);
  Add_Section_Group(m, lines);
  ASSERT_EQ(Fill_Point_Stress_Table(m, &along_z, res.get()), 1);
  const double z_expected[4] = {0.0, 2.0, 2.0, 3.0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(res->strains[32 + i], z_expected[i], 1e-12);

  // 7 circles and the lines: 228 points fit; an eighth circle makes 260,
  // more than the table holds, and the section is refused.
  for (int k = 0; k < 6; ++k) AddCircle(m, law, 0.0, 0.0, 0.1);
  EXPECT_EQ(Fill_Point_Stress_Table(m, &along_z, res.get()), 1);
  AddCircle(m, law, 0.0, 0.0, 0.1);
  EXPECT_EQ(Fill_Point_Stress_Table(m, &along_z, res.get()), 0);
  ASSERT_EQ(Set_Current_Section(" ", " ", 0, m, 1, 1), 1);
  const double in[4] = {90.0, -1.0, 1.0, 0.0};
  EXPECT_EQ(Calc_Current_Section(1, in, res.get()), 0);
  Clear_Current_Section();
  Free_Section_Model(m);
}
