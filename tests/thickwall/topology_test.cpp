// Winged-edge topology: angular order around the nodes, parts, cells and
// boundaries, Euler's relation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "small_models.hpp"
#include "thickwall_helpers.hpp"

using thickwall_test::Traced;

TEST(DwqbTopology, SingleLineIsOneBoundary) {
  Clear_DWQB_Model();
  small_models::Strip();
  const std::string out = Traced([] { _Winged_Edge_Structure(); });
  EXPECT_EQ(out, "");
  const DWQB_Topology_Counts c = Last_Topology_Counts();
  EXPECT_EQ(c.n_nodes + c.n_cells - c.n_lines - c.n_parts, 0);
  EXPECT_EQ(c.n_nodes, 2);
  EXPECT_EQ(c.n_cells, 0);
  EXPECT_EQ(c.n_lines, 1);
  EXPECT_EQ(c.n_parts, 1);
  const DWQB_Line* l = Get_DWQB_First_Line();
  EXPECT_EQ(l->a_next, nullptr);
  EXPECT_EQ(l->e_prev, nullptr);
  EXPECT_EQ(l->part, l);
  // the left walk turns back at node e and passes the right side too
  EXPECT_EQ(l->outline_left, l);
  EXPECT_EQ(l->outline_right, l);
  EXPECT_EQ(l->flags_left, 0x29u | 0x20000u);
  EXPECT_EQ(l->flags_right, 0x26u | 0x20000u);
  Clear_DWQB_Model();
}

TEST(DwqbTopology, RectangleHasOneCellInside) {
  Clear_DWQB_Model();
  small_models::Box();
  const std::string out = Traced([] { _Winged_Edge_Structure(); });
  EXPECT_EQ(out, "");
  const DWQB_Topology_Counts c = Last_Topology_Counts();
  EXPECT_EQ(c.n_nodes, 4);
  EXPECT_EQ(c.n_cells, 1);
  EXPECT_EQ(c.n_lines, 4);
  EXPECT_EQ(c.n_parts, 1);
  const DWQB_Line* first = Get_DWQB_First_Line();
  for (const DWQB_Line* l = first; l; l = l->next) {
    SCOPED_TRACE(l->id);
    ASSERT_NE(l->a_next, nullptr);
    EXPECT_EQ(l->a_next, l->a_prev);
    EXPECT_EQ(l->e_next, l->e_prev);
    EXPECT_EQ(l->e_next->node_a, l->node_e);  // the next line of the ring
    EXPECT_EQ(l->part, first);
    // counter-clockwise ring: the left sides face the cell
    EXPECT_TRUE(l->flags_left & 0x10000u);
    EXPECT_FALSE(l->flags_left & 0x20000u);
    EXPECT_TRUE(l->flags_right & 0x20000u);
    EXPECT_EQ(l->outline_left, first);
    EXPECT_EQ(l->outline_right, first);
  }
  Clear_DWQB_Model();
}

TEST(DwqbTopology, PartsCellsAndEulerOfTheSmallModels) {
  for (const small_models::Model& m : small_models::All()) {
    SCOPED_TRACE(m.name);
    Clear_DWQB_Model();
    m.build();
    EXPECT_EQ(Traced([] { _Winged_Edge_Structure(); }), "");
    const DWQB_Topology_Counts c = Last_Topology_Counts();
    EXPECT_EQ(c.n_nodes, m.counts.n_nodes);
    EXPECT_EQ(c.n_lines, m.counts.n_lines);
    EXPECT_EQ(c.n_parts, m.counts.n_parts);
    EXPECT_EQ(c.n_cells, m.counts.n_cells);
  }
  // the two walls: parts stand for their first lines in list order
  Clear_DWQB_Model();
  small_models::Two_Walls();
  _Winged_Edge_Structure();
  EXPECT_EQ(Find_DWQB_Line(1)->part, Find_DWQB_Line(1));
  EXPECT_EQ(Find_DWQB_Line(2)->part, Find_DWQB_Line(2));
  Clear_DWQB_Model();
}

TEST(DwqbTopology, AngularOrderAroundANode) {
  // three lines leave node 0 at 0°, 90° and 225°; the third one ends there
  Clear_DWQB_Model();
  New_DWQB_Node(0, 0, 0);
  New_DWQB_Node(1, 10, 0);
  New_DWQB_Node(2, 0, 10);
  New_DWQB_Node(3, -10, -10);
  Add_DWQB_Line(1, 0, 1, 1.0);
  Add_DWQB_Line(2, 0, 2, 1.0);
  Add_DWQB_Line(3, 3, 0, 1.0);
  _Winged_Edge_Structure();
  DWQB_Line* l1 = Find_DWQB_Line(1);
  DWQB_Line* l2 = Find_DWQB_Line(2);
  DWQB_Line* l3 = Find_DWQB_Line(3);
  EXPECT_EQ(l1->a_next, l2);
  EXPECT_EQ(l1->a_prev, l3);
  EXPECT_EQ(l2->a_next, l3);
  EXPECT_EQ(l3->e_next, l1);
  EXPECT_EQ(l3->e_prev, l2);
  EXPECT_EQ(l3->a_next, nullptr);
  EXPECT_EQ(Last_Topology_Counts().n_cells, 0);
  Clear_DWQB_Model();
}

TEST(DwqbTopology, NodeWithMoreThanHundredLines) {
  Clear_DWQB_Model();
  New_DWQB_Node(0, 0, 0);
  for (int i = 1; i <= 101; ++i) {
    const double a = 2 * M_PI * i / 101;
    New_DWQB_Node(i, 10 * std::cos(a), 10 * std::sin(a));
  }
  for (int i = 1; i <= 101; ++i) Add_DWQB_Line(i, 0, i, 0.1);
  const std::string out = Traced([] { _Winged_Edge_Structure(); });
  for (int i = 1; i <= 100; ++i) ASSERT_NE(Find_DWQB_Line(i)->a_next, nullptr) << i;
  const DWQB_Line* last = Find_DWQB_Line(101);
  EXPECT_EQ(last->a_next, nullptr);
  EXPECT_EQ(last->a_prev, nullptr);
  // the other lines link past it: line 100 (at 356°) is followed by line 1
  EXPECT_EQ(Find_DWQB_Line(100)->a_next, Find_DWQB_Line(1));
  // its walk turns back at node 0, so it is one boundary by itself
  EXPECT_EQ(last->outline_left, last);
  EXPECT_EQ(last->outline_right, last);
  EXPECT_EQ(Last_Topology_Counts().n_parts, 1);
  EXPECT_EQ(out.find("nicht verknuepft"), std::string::npos);
  Clear_DWQB_Model();
}

TEST(DwqbTopology, IsolatedNodeBreaksEuler) {
  Clear_DWQB_Model();
  small_models::Strip();
  New_DWQB_Node(9, 50, 50);
  const std::string out = Traced([] { _Winged_Edge_Structure(); });
  EXPECT_EQ(out,
            "_Winged_Edge_Structure: n_nodes + n_cells - n_lines - "
            "n_parts = 3 + 0 - 1 - 1 = 1 != 0\n");
  Clear_DWQB_Model();
}
