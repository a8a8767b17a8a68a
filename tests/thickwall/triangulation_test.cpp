// Triangulation of the outlines of a computed section and the stresses at
// its nodes.

#include "thickwall/dwqb_triangulation.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "small_models.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// The method in use follows the profile flags of each case: the module
// switch that forces the thick-walled method for every section is off.
class Triangulation
    : public test_support::ModuleStateTest<test_support::Thick_Walled_Switch,
                                           test_support::Profile_Record> {
 protected:
  void SetUp() override { Set_DWQB_Force_Thick_Walled(0); }
};

int Calculate(void (*fn)(), std::uint32_t flags) {
  Clear_DWQB_Model();
  Reset_Profile_Record();
  Current_Profile().flags = flags;
  fn();
  return Calc_DWQB_Results();
}

// The strip 10 x 1 along y: one main zone of 10 steps.
TEST_F(Triangulation, StraightStripCountsAndNodeStresses) {
  ASSERT_EQ(Calculate(small_models::Strip, kProfileThickWalled), 0);
  DWQB_Triangulation* t = Triangulate_DWQB_Outlines(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->n_nodes, 6 + 27);
  EXPECT_EQ(t->n_triangles, 40);
  double area = 0;
  for (int i = 0; i < t->n_triangles; ++i) {
    const Triangulation_Triangle& tr = t->triangles[i];
    const Triangulation_Node &a = t->nodes[tr.node[0]], &b = t->nodes[tr.node[1]], &c = t->nodes[tr.node[2]];
    area += 0.5 * std::fabs((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z));
    EXPECT_EQ(tr.line_id, 1);
  }
  EXPECT_NEAR(area, 10, 1e-9);  // the triangles cover the strip once

  // Every node carries the unit stresses of its point.
  const double forces[8] = {10, 2, 3, 1, 2, 5, 0.5, 0.1};
  for (int i = 0; i < t->n_nodes; ++i) {
    const Triangulation_Node& n = t->nodes[i];
    EXPECT_EQ(n.index, i);
    DWQB_Point_Stress p{};
    ASSERT_EQ(Calc_DWQB_Point_Stress(1, n.y, n.z, 0, 1, 0, 0, 1, 0, 2, 0, 0, &p), 1);
    double r_node[3], r_point[3];
    ASSERT_EQ(Calc_Triangulation_Node_Stress(&n, forces, r_node), 1);
    ASSERT_EQ(Calc_DWQB_Point_Stresses(&p, forces, r_point), 1);
    EXPECT_NEAR(r_node[0], r_point[0], 1e-9) << i;
    EXPECT_NEAR(r_node[1], r_point[1], 1e-9) << i;
    EXPECT_NEAR(r_node[2], r_point[2], 1e-9) << i;
  }

  // Extremes of N and M_a over all nodes: N/A ± M/W at the faces.
  const double bend[8] = {10, 5, 0, 0, 0, 0, 0, 0};
  double lo[3], hi[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(t, bend, lo, hi), 1);
  const double W = 10 * 1.0 / 6;  // b h² / 6 about the strip's weak axis
  EXPECT_NEAR(hi[0], 1 + 5 / W, 1e-6);
  EXPECT_NEAR(lo[0], 1 - 5 / W, 1e-6);
  double lo1[3], hi1[3];
  ASSERT_EQ(Calc_Line_Triangulation_Stresses(t, 0, bend, lo1, hi1), 1);
  EXPECT_EQ(hi1[0], hi[0]);
  ASSERT_EQ(Calc_Line_Id_Triangulation_Stresses(t, 2, bend, lo1, hi1), 1);  // no such line: zero
  EXPECT_EQ(hi1[0], 0);
  EXPECT_EQ(Match_Node_Line_Id(&t->nodes[0], &t->nodes[0].line_id), 1);
  const std::int32_t other = 1;
  EXPECT_EQ(Match_Node_Line_Position(&t->nodes[0], &other), 0);
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(nullptr, bend, lo, hi), 0);
  EXPECT_EQ(hi[0], 0);
  Free_DWQB_Triangulation(t);

  for (int sub : {2, 3}) {
    const Triangulation_Options o{10, 20, 1, 10, sub, 0};
    t = Triangulate_DWQB_Outlines(1, 0, 0, 1, 0, 2, 0, 0, &o);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->n_triangles, sub == 2 ? 160 : 360);
    EXPECT_EQ(t->n_nodes, 33 + 40 * (sub == 2 ? 6 : 10));
    Free_DWQB_Triangulation(t);
  }
  Free_DWQB_Triangulation(nullptr);

  // The line method: no triangulation.
  ASSERT_EQ(Calculate(small_models::Strip, 0), 0);
  EXPECT_EQ(Triangulate_DWQB_Outlines(1, 0, 0, 1, 0, 2, 0, 0, nullptr), nullptr);
}

}  // namespace
