/*
 * Builds cross-section models from catalogue values and checks their nodes, plate data and area.
 * Build empties the profile record and the model first, since both are shared state; the profile
 * name then selects the shape, and the source decides how the values are read. The results are
 * read through Current_Profile().
 */
#include "steel/catalogue_model.hpp"

#include <gtest/gtest.h>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

int Build(int source, const char* name, const float* v) {
  Reset_Profile_Record();
  Clear_DWQB_Model();
  int flag = 0;
  // The return value is 0 even for an unknown name; only the flag tells whether a model was built.
  EXPECT_EQ(Build_Catalogue_Profile_Model(source, name, v, &flag), 0);
  return flag;
}

TEST(CatalogueModel, IPlateDataByRootRadiusOrThickness) {
  float v[36] = {20, 10, 0.56f, 0.85f};
  v[25] = 1.2f;
  const Profile_Record& p = Current_Profile();
  ASSERT_EQ(Build(1, "IPE200", v), 1);
  ASSERT_EQ(p.n_nodes, 6);
  ASSERT_EQ(p.n_lines, 5);
  EXPECT_NEAR(p.line_c_t[0], (5 - 0.28 - 1.2) / 0.85, 1e-5);  // 4.1412
  EXPECT_NEAR(p.line_c_t[2], (20 - 1.7 - 2.4) / 0.56, 1e-4);  // 28.393
  const int support[5] = {0, 0, 2, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.line_support[i], support[i]);
  EXPECT_EQ(p.line_node_a[2], 1);
  EXPECT_EQ(p.line_node_e[2], 4);
  // Centreline model: 2 x 10 x 0.85 + 19.15 x 0.56.
  ASSERT_EQ(Calc_DWQB_Standalone(), 0);
  EXPECT_NEAR(Current_Profile().A, 27.724, 1e-3);

  // The same values without the root radius: 0.56 replaces 1.2, so the free widths grow.
  ASSERT_EQ(Build(0, "I200", v), 1);  // by dimensions: m = min(s, t)
  EXPECT_NEAR(p.line_c_t[0], (5 - 0.28 - 0.56) / 0.85, 1e-5);  // 4.8941
  EXPECT_NEAR(p.line_c_t[2], (20 - 1.7 - 1.12) / 0.56, 1e-4);  // 30.679
}

TEST(CatalogueModel, TubeAngleBoxAndUnknownNames) {
  const Profile_Record& p = Current_Profile();
  float tube[36] = {10, 0, 0.4f};
  ASSERT_EQ(Build(0, "R100x4", tube), 1);
  ASSERT_EQ(p.n_lines, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p.line_support[i], -1);
    // Diameter over thickness, 10 / 0.4 = 25, for all sixteen pieces.
    EXPECT_NEAR(p.line_c_t[i], 25, 1e-5);
  }
  EXPECT_NEAR(p.node_y[0], -5, 1e-6);
  // 4.8 is the centreline radius, (10 - 0.4) / 2.
  EXPECT_NEAR(p.node_z[0], -(5 + 4.8), 1e-5);

  float angle[36] = {10, 10, 1, 0};
  ASSERT_EQ(Build(0, "L100x10", angle), 1);
  EXPECT_NEAR(p.line_t[1], 1, 1e-6);
  EXPECT_NEAR(p.line_c_t[0], (10 - 0.5 - 1) / 1, 1e-6);

  float box[36] = {0, 1, 10, 0, 30, 1.5f, 1, 40};
  ASSERT_EQ(Build(0, "Q31X", box), 1);
  EXPECT_EQ(p.n_nodes, 10);
  EXPECT_EQ(p.n_lines, 10);
  EXPECT_EQ(p.line_support[1], 2);

  float i[36] = {20, 10, 0.56f, 0.85f};
  // Names are case-sensitive.
  EXPECT_EQ(Build(0, "ipe200", i), 0);
  EXPECT_EQ(p.n_lines, 0);
  EXPECT_EQ(Build(0, "XYZ", i), 0);
}

}  // namespace
