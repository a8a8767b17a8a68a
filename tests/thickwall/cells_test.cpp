// Cells of a part, their flexibility systems and the linear solvers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "small_models.hpp"
#include "thickwall_helpers.hpp"

using thickwall_test::Compute;

namespace {

// Collects the cells of part 0 into the cell list.
int Collect_Cells() {
  Reset_DWQB_Cells();
  const DWQB_Cell_Visitor v{nullptr, nullptr, REALLOC_DWQB_CELLS_BUFFER, nullptr, nullptr};
  Visit_Part_Cells(Group_Items(Get_DWQB_Section_Group())[0], &v);
  return DWQB_Cells().count;
}

DWQB_Line_Result* R(int id) { return Find_DWQB_Line(id)->result; }

void Visit_Lines(int (*cb)(DWQB_Line*, std::int32_t, void*)) {
  DWQB_Visitor v{nullptr, nullptr, cb, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  Visit_DWQB_Results(&v);
}

// The two-cell box with its middle web listed first.
void Web_First_Two_Cells() {
  New_DWQB_Node(1, -10, -5);
  New_DWQB_Node(2, 0, -5);
  New_DWQB_Node(3, 10, -5);
  New_DWQB_Node(4, 10, 5);
  New_DWQB_Node(5, 0, 5);
  New_DWQB_Node(6, -10, 5);
  Add_DWQB_Line(7, 2, 5, 1.0);
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
  Add_DWQB_Line(3, 3, 4, 1.0);
  Add_DWQB_Line(4, 4, 5, 1.0);
  Add_DWQB_Line(5, 5, 6, 1.0);
  Add_DWQB_Line(6, 6, 1, 1.0);
}

}  // namespace

TEST(DwqbCells, OpenPartHasNoCell) {
  Compute(small_models::Channel);
  EXPECT_EQ(Collect_Cells(), 0);
  Clear_DWQB_Model();
}

TEST(DwqbCells, SingleCellBox) {
  Compute(small_models::Box);
  ASSERT_EQ(Collect_Cells(), 1);
  // flexibility L / t of every side, loads 1, 2, 3, 4 (V_y), ends of w
  for (int id = 1; id <= 4; ++id) {
    R(id)->flex = 10;
    R(id)->load_1 = id;
    R(id)->load_2 = 2 * id;
    R(id)->w_a = 0;
    R(id)->w_e = 5;
  }
  Clear_DWQB_Cell_System();
  Visit_Lines(Add_Cell_Shear_Terms);
  DWQB_Cell_List& c = DWQB_Cells();
  EXPECT_EQ(c.matrix[0], 40.0);
  // a counter-clockwise ring has the cell on its left: loads count negative
  EXPECT_EQ(c.loads[0], -10.0);
  EXPECT_EQ(c.loads[1], -20.0);
  EXPECT_EQ(c.loads[2], 20.0);
  Gauss_Solve_Multi(c.matrix, c.loads, c.loads + 1, c.loads + 2, 1, 3);
  EXPECT_DOUBLE_EQ(c.loads[0], -0.25);
  Visit_Lines(Add_Cell_Shear_Flows);
  EXPECT_DOUBLE_EQ(R(3)->q1[0], -0.25);
  EXPECT_DOUBLE_EQ(R(3)->q1[1], -0.25);
  EXPECT_DOUBLE_EQ(R(3)->q2[1], -0.5);
  EXPECT_DOUBLE_EQ(R(3)->q_t, 0.5);
  EXPECT_DOUBLE_EQ(R(3)->psi, 0.5);
  EXPECT_DOUBLE_EQ(R(3)->w_e, 5 - 0.5 * 10);
  EXPECT_EQ(R(3)->q1[2], 0.0);  // a constant flow leaves the deviations
  Clear_DWQB_Model();
}

TEST(DwqbCells, TwoCellsShareTheWeb) {
  Compute(Web_First_Two_Cells);
  ASSERT_EQ(Collect_Cells(), 2);
  const DWQB_Cell_List& c = DWQB_Cells();
  // the web starts both outlines: one line, two start sides
  EXPECT_EQ(c.keys[0].line, Find_DWQB_Line(7));
  EXPECT_EQ(c.keys[1].line, Find_DWQB_Line(7));
  EXPECT_NE(c.keys[0].flags & 0x30u, c.keys[1].flags & 0x30u);
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) {
    l->result->flex = l->id == 7 ? 10 : 10 + l->id;
    l->result->load_w = 1;
  }
  Clear_DWQB_Cell_System();
  Visit_Lines(Add_Cell_Warping_Terms);
  // the web runs up the middle: its left side is the left cell (lines 1, 5, 6)
  const int left = c.keys[0].flags & 0x20u ? 0 : 1, right = 1 - left;
  EXPECT_EQ(c.matrix[left * 2 + left], 10.0 + 11 + 15 + 16);
  EXPECT_EQ(c.matrix[right * 2 + right], 10.0 + 12 + 13 + 14);
  EXPECT_EQ(c.matrix[1], -10.0);
  EXPECT_EQ(c.matrix[2], -10.0);
  EXPECT_EQ(c.loads[left], -4.0);         // four lines with the cell on their left
  EXPECT_EQ(c.loads[right], -3.0 + 1.0);  // three on their left, the web on its right
  Clear_DWQB_Model();
}

TEST(DwqbCells, TwelfthCellGrowsTheBlock) {
  Reset_DWQB_Cells();
  std::vector<DWQB_Line> lines(12);
  for (int i = 0; i < 11; ++i) ASSERT_EQ(REALLOC_DWQB_CELLS_BUFFER(&lines[i], 0x29u | 0x10000u), 1);
  DWQB_Cell_List& c = DWQB_Cells();
  const std::int32_t cap = c.capacity;
  ASSERT_GE(cap, 11);
  ASSERT_EQ(REALLOC_DWQB_CELLS_BUFFER(&lines[11], 0x16u), 1);
  if (cap == 11) {
    EXPECT_EQ(c.capacity, 22);
  }
  EXPECT_EQ(c.count, 12);
  EXPECT_EQ(c.size, 15 * 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.keys[i].line, &lines[i]) << i;
  // matrix and loads fill the whole block behind the keys
  for (std::int32_t i = 0; i < c.size; ++i) c.matrix[i] = i;
  EXPECT_EQ(c.loads + 3 * 12, c.matrix + c.size);
  EXPECT_EQ(c.keys[11].flags, 0x16u);
  Reset_DWQB_Cells();
}

TEST(DwqbCells, GaussSolvers) {
  // [[4, 1, 0], [1, 3, 1], [0, 1, 2]] x = b for x = (1, 2, 3) and (−1, 0, 1)
  double a[9] = {4, 1, 0, 1, 3, 1, 0, 1, 2};
  double b0[3] = {6, 10, 8}, b1[3] = {-4, 0, 2};
  Gauss_Solve_Multi(a, b0, b1, nullptr, 3, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b0[i], i + 1.0, 1e-14);
    EXPECT_NEAR(b1[i], i - 1.0, 1e-14);
  }
  // a zero diagonal: that unknown is 0 and takes no part
  double z[4] = {2, 1, 1, 0};
  double b[2] = {4, 7};
  Gauss_Solve(z, b, 2);
  EXPECT_EQ(b[1], 0.0);
  EXPECT_EQ(b[0], 2.0);
}
