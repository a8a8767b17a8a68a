// The partial-section-force tree: element numbering and the equilibrium
// residuals of the table.

#include "thickwall/tsg.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

DWQB_Line_Section Item(int id, double y, double z, double share_vy, double share_vz, double share_t) {
  DWQB_Line_Section s{};
  s.line_id = id;
  s.y_s = y, s.z_s = z;
  s.f_vy_y = share_vy, s.f_vz_z = share_vz, s.t_share = share_t;
  s.inv_area_y = s.inv_area_z = 1, s.k_shear = 1;
  return s;
}

DWQB_Line_Section_Array Array(std::vector<DWQB_Line_Section>& items) {
  DWQB_Line_Section_Array a{};
  a.items = items.data();
  a.count = a.capacity = static_cast<int>(items.size());
  a.n_cells = 1;
  return a;
}

TEST(TsgTree, ElementsOfTwoItemsOneWithFourLeaves) {
  // Item 1 at z = 5 split into four pieces, item 2 at z = -5 whole.
  std::vector<DWQB_Line_Section> pieces{Item(11, -3, 5, 0.125, 0.125, 0.125), Item(12, -1, 5, 0.125, 0.125, 0.125),
                                        Item(13, 1, 5, 0.125, 0.125, 0.125), Item(14, 3, 5, 0.125, 0.125, 0.125)};
  DWQB_Line_Section_Array sub = Array(pieces);
  std::vector<DWQB_Line_Section> top{Item(1, 0, 5, 0.5, 0.5, 0.5), Item(2, 0, -5, 0.5, 0.5, 0.5)};
  top[0].pieces = &sub;
  const DWQB_Line_Section_Array a = Array(top);

  EXPECT_EQ(Count_TSG_Elements(&a, 0), 2);
  EXPECT_EQ(Count_TSG_Elements(&a, 1), 5);
  EXPECT_EQ(Count_TSG_Leaves(nullptr), 1);
  EXPECT_EQ(Count_TSG_Elements(nullptr, 1), 0);
  std::int32_t t = 0, s = 0;
  EXPECT_EQ(Get_TSG_Element(&a, 2, 1, &t, &s), &pieces[2]);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(Find_TSG_Element(&a, 4, 1, &t, &s), &top[1]);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(Get_TSG_Element(&a, 5, 1, &t, &s), nullptr);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(Get_TSG_Element(&a, 1, 0, &t, &s), &top[1]);
  EXPECT_EQ(Get_TSG_Element(&a, 2, 0, nullptr, nullptr), nullptr);
  std::int32_t number = -1;
  EXPECT_EQ(Find_TSG_Leaf(&top[0], 9, &number), &top[0]);
  EXPECT_EQ(number, 0);

  // A sub-array of one item counts as one leaf: the owner is returned.
  std::vector<DWQB_Line_Section> single{Item(21, 0, 0, 1, 1, 1)};
  DWQB_Line_Section_Array one = Array(single);
  top[1].pieces = &one;
  EXPECT_EQ(Count_TSG_Elements(&a, 1), 5);
  EXPECT_EQ(Get_TSG_Element(&a, 4, 1, &t, &s), &top[1]);
  EXPECT_EQ(s, 0);
  top[1].pieces = nullptr;

  // V_y 10, V_z 20, T_p 4: the halves balance the forces about (0, 0);
  // unflattened flows 5 and 10 per item, torsion 2, moments cancel.
  const double forces[8] = {0, 10, 20, 4, 0, 0, 0, 0};
  TSG_Result* r = nullptr;
  ASSERT_EQ(Build_TSG_Tree(forces, &a, 20, &r, 0, 0), 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 2);
  EXPECT_EQ(r->n_cells, 1);
  EXPECT_NEAR(r->residual_vy, 0, 1e-12);
  EXPECT_NEAR(r->residual_vz, 0, 1e-12);
  EXPECT_NEAR(r->residual_t, 0, 1e-12);
  EXPECT_GT(r->max_utilisation, 0);
  EXPECT_EQ(r->entries[1].line_id, 2);

  // Flattened the pieces carry a quarter of the first half each: the sums
  // stay, the torsion gains the moments of the V_z flows at y = ±1, ±3.
  ASSERT_EQ(Build_TSG_Tree(forces, &a, 20, &r, 10, 1), 1);
  ASSERT_NE(r, nullptr);  // a new block for 10 entries
  EXPECT_EQ(r->count, 5);
  EXPECT_EQ(r->capacity, 10);
  EXPECT_NEAR(r->residual_vy, 10 * (4 * 0.125 + 0.5) - 10, 1e-12);
  EXPECT_NEAR(r->residual_vz, 0, 1e-12);
  EXPECT_NEAR(r->residual_t, 0, 1e-12);  // symmetric pieces
  ASSERT_EQ(Build_TSG_Tree(forces, &a, 0, &r, 0, 1), 1);  // reused, strength 0
  EXPECT_EQ(r->capacity, 10);
  EXPECT_EQ(r->max_utilisation, 0);
  EXPECT_EQ(Build_TSG_Tree(nullptr, &a, 20, &r, 0, 0), 0);
  EXPECT_NE(r, nullptr);  // the holder keeps its block
  EXPECT_EQ(Build_TSG_Tree(forces, &a, 20, nullptr, 0, 0), 0);
  Free_TSG_Tree(r);
  Free_TSG_Tree(nullptr);

  // An empty array: the residuals are the forces.
  const DWQB_Line_Section_Array empty{};
  r = nullptr;
  ASSERT_EQ(Build_TSG_Tree(forces, &empty, 20, &r, 0, 0), 1);
  EXPECT_EQ(r->count, 0);
  EXPECT_EQ(r->residual_vy, -10);
  EXPECT_EQ(r->residual_t, -4);
  Free_TSG_Tree(r);
}

}  // namespace
