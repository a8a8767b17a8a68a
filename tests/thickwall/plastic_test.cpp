// Plastic general section models of the thick-walled section.

#include <gtest/gtest.h>

#include <cmath>

#include "section/section_model.hpp"
#include "small_models.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "thickwall/dwqb_plastic.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

// The I of small_models (h 20, b 10) with flanges of thickness g_tf.
double g_tf = 5.0;
void Thick_I() {
  const double zf = 10 - g_tf / 2;
  New_DWQB_Node(1, -5, zf);
  New_DWQB_Node(2, 0, zf);
  New_DWQB_Node(3, 5, zf);
  New_DWQB_Node(4, -5, -zf);
  New_DWQB_Node(5, 0, -zf);
  New_DWQB_Node(6, 5, -zf);
  Add_DWQB_Line(1, 1, 2, g_tf);
  Add_DWQB_Line(2, 2, 3, g_tf);
  Add_DWQB_Line(3, 4, 5, g_tf);
  Add_DWQB_Line(4, 5, 6, g_tf);
  Add_DWQB_Line(5, 5, 2, 0.56);
}

struct PlasticTest : test_support::ModuleStateTest<test_support::Profile_Record> {
  void SetUp() override { Current_Profile().flags |= kProfileThickWalled; }
};

// Stress of a bilinear law at its ultimate strain (law units: 1000 x N/mm²).
double Ultimate_Stress(const double* law) { return (law[4] - law[3]) * law[7] + law[0]; }

TEST_F(PlasticTest, LimitsOfTheThinIUseS235AtItsThickness) {
  thickwall_test::Compute(small_models::I_Section);
  DWQB_Plastic_Limits lim;
  ASSERT_EQ(Get_DWQB_Plastic_Limits(&lim), 1);
  double law[LAW_PARAM_COUNT], t = 0;
  ASSERT_EQ(Get_DWQB_S235_Law(law, &t), 1);
  EXPECT_NEAR(t, 8.5, 1e-9);                         // flanges 0.85 cm
  EXPECT_NEAR(Ultimate_Stress(law), 1000 * 235 / 1.1, 1e-6);  // EN 10025-2: t <= 40 mm
  // W_pl,y = b t_f (h − t_f) + t_w (h − 2 t_f)² / 4 and
  // W_pl,z = 2 t_f b² / 4 + (h − 2 t_f) t_w² / 4, h = 20, b = 10; the law's
  // hardening up to the ultimate strain stays within 0.2 %.
  const double Wy = 10 * 0.85 * 19.15 + 0.56 * 18.3 * 18.3 / 4;
  const double Wz = 2 * 0.85 * 100 / 4 + 18.3 * 0.56 * 0.56 / 4;
  EXPECT_NEAR(lim.result[0][3], Wy, 0.003 * Wy);
  EXPECT_NEAR(lim.result[1][3], Wz, 0.003 * Wz);
  EXPECT_NEAR(lim.result[2][3], lim.result[0][3], 1e-6 * Wy);  // principal axes: α = 0
  EXPECT_NEAR(lim.result[4][3], Wy, 0.003 * Wy);

  // Another section of other largest thickness gets its own law.
  g_tf = 5.0;
  thickwall_test::Compute(Thick_I);
  ASSERT_EQ(Get_DWQB_Plastic_Limits(&lim), 1);
  ASSERT_EQ(Get_DWQB_S235_Law(law, &t), 1);
  EXPECT_NEAR(t, 50, 1e-9);
  EXPECT_NEAR(Ultimate_Stress(law), 1000 * 215 / 1.1, 1e-6);  // 40 < t <= 100 mm
  const double Wy5 = 10 * 5 * 15 + 0.56 * 10 * 10 / 4;  // h 20, t_f 5
  EXPECT_NEAR(lim.result[0][3], Wy5, 0.003 * Wy5);
}

TEST_F(PlasticTest, RectangleAgainstItsClosedForm) {
  // strip 10 × 1 along y: W_pl about z = t b² / 4, about y = b t² / 4
  thickwall_test::Compute(small_models::Strip);
  DWQB_Plastic_Limits lim;
  ASSERT_EQ(Get_DWQB_Plastic_Limits(&lim), 1);
  EXPECT_NEAR(lim.result[0][3], 10 * 1.0 / 4, 0.003 * 2.5);
  EXPECT_NEAR(lim.result[1][3], 1 * 100.0 / 4, 0.003 * 25);
}

TEST_F(PlasticTest, ModelFromMaterialValuesIsCachedByItsKey) {
  thickwall_test::Compute(small_models::I_Section);
  double mat[5] = {23.5, 21000, 0, 0.01, 0};
  Section_Model* a = Get_DWQB_Plastic_Section(mat);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Get_Cached_Plastic_Section(), a);
  double p[LAW_PARAM_COUNT];
  Get_Group_Law_Params(p, Get_Section_Group(a, 0));
  EXPECT_EQ(p[4], 150.0);                                  // ε_u 0 becomes 150
  EXPECT_NEAR(p[7], 0.01 * (235 * 1000 / 150.0), 1e-9);   // and so in the slope
  EXPECT_EQ(Get_DWQB_Plastic_Section(mat), a);             // same key: same model
  mat[4] = 0.5;
  Section_Model* b = Get_DWQB_Plastic_Section(mat);
  ASSERT_NE(b, nullptr);
  Law_Eval_Setting s{};
  ASSERT_TRUE(Get_Law_Eval_Setting(b, &s));
  EXPECT_EQ(s.flags & 1u, 1u);
  EXPECT_EQ(s.value, 0.5);
  EXPECT_EQ(Find_Section_Element(nullptr, 1), nullptr);
  // After clearing, the same key builds again.
  thickwall_test::Compute(small_models::I_Section);
  EXPECT_EQ(Get_Cached_Plastic_Section(), nullptr);
  EXPECT_NE(Get_DWQB_Plastic_Section(mat), nullptr);
}

// The strain iteration finds a line's law and group by the line's number.
TEST_F(PlasticTest, LawsAndGroupsCarryTheLineNumbers) {
  thickwall_test::Compute([] {
    New_DWQB_Node(1, 0, 0);
    New_DWQB_Node(2, 10, 0);
    New_DWQB_Node(3, 10, 10);
    Add_DWQB_Line(7, 1, 2, 1.0);
    Add_DWQB_Line(3, 2, 3, 1.0);
  });
  double mat[5] = {23.5, 21000, 150, 0, 0};
  Section_Model* m = Get_DWQB_Plastic_Section(mat);
  ASSERT_NE(m, nullptr);
  for (int id : {7, 3}) {
    EXPECT_NE(Find_Section_Element(m, id), nullptr) << id;
    EXPECT_NE(Find_Section_Law_By_Id(m, id), nullptr) << id;
  }
  EXPECT_EQ(Find_Section_Element(m, 1), nullptr);
}

TEST_F(PlasticTest, OutsideTheThickWalledMethodEverythingIsEmpty) {
  thickwall_test::Compute(small_models::I_Section);
  Current_Profile().flags &= ~kProfileThickWalled;
  ASSERT_EQ(Get_DWQB_Force_Thick_Walled(), 0);
  double mat[5] = {23.5, 21000, 150, 0, 0};
  EXPECT_EQ(Get_DWQB_Plastic_Section(mat), nullptr);
  EXPECT_EQ(Get_Cached_Plastic_Section(), nullptr);
  DWQB_Plastic_Limits lim;
  EXPECT_EQ(Get_DWQB_Plastic_Limits(&lim), 0);
  for (const auto& r : lim.result) EXPECT_EQ(r[3], -1.0);
}

}  // namespace
