/*
 * Builds outline models, either node by node through the setters or from a profile table record,
 * and compares them with hand calculations and tabulated section values. A filled model goes to
 * Build_DWQB_From_Outline_Model, which writes the point polygons and the bounding box back into
 * the model and leaves the section values in the record that Current_Profile() returns. That
 * record is shared state, so a test reads it after its own build and before the next. The tests
 * hand their models back through Free_Outline_Model. The last test checks the ellipse fit on its
 * own, without a model.
 */
#include "steel/table_outlines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "steel/profile_table.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Lengths are in cm. Slots not set here stay zero, so a test that needs a flange slope or further
// radii adds them afterwards, and may also replace family and kind. The narrowing to float is why
// later comparisons allow about 1e-6.
Profile_Table_Record Table_I(double h, double b, double tw, double tf, double r1) {
  Profile_Table_Record r{};
  r.family = 'D';
  r.kind = 1;
  r.values[0] = static_cast<float>(h);
  r.values[1] = static_cast<float>(b);
  r.values[2] = static_cast<float>(tw);
  r.values[3] = static_cast<float>(tf);
  r.values[26] = static_cast<float>(r1);
  return r;
}

TEST(OutlineModel, SettersRefuseBadIndexes) {
  // Three nodes and one line, so node indexes run from 0 to 2 and the only valid line index is 0.
  Outline_Model* m = New_Outline_Model(3, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Set_Outline_Model_Node(m, 3, 1, 1), 0);
  EXPECT_EQ(Set_Outline_Model_Line(m, 0, 0, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
  // A refused line must leave no trace: node 0 was a valid start, yet its count stays 0 because
  // the end node 3 was out of range.
  EXPECT_EQ(m->nodes[0]->use_count, 0);
  EXPECT_EQ(Set_Outline_Model_Line(m, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(Set_Outline_Model_Line(m, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(m->nodes[1]->use_count, 1);
  Free_Outline_Model(m);
  Free_Outline_Model(nullptr);
}

// A straight strip 10 x 1 between free ends: node a, the two corners of side
// v = -1, node e, the two corners of side v = +1; area and box by hand.
TEST(OutlineModel, StraightStripGetsSixPoints) {
  Outline_Model* m = New_Outline_Model(3, 1);
  Set_Outline_Model_Node(m, 0, 0, 0);
  Set_Outline_Model_Node(m, 1, 99, 99);  // unused: left out of the model
  Set_Outline_Model_Node(m, 2, 10, 0);
  Set_Outline_Model_Line(m, 0, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Build_DWQB_From_Outline_Model(m), 1);
  const Outline_Line* l = m->lines[0];
  ASSERT_EQ(l->point_count, 6);
  EXPECT_NEAR(l->point_y[0], 0, 1e-9);
  EXPECT_NEAR(l->point_y[3], 10, 1e-9);
  // Half the thickness 1. Points 1 and 5 lie on opposite sides of the centreline, so their z
  // values cancel.
  EXPECT_NEAR(std::fabs(l->point_z[1]), 0.5, 1e-9);
  EXPECT_NEAR(l->point_z[1], -l->point_z[5], 1e-9);
  EXPECT_NEAR(m->y_min, 0, 1e-9);
  // 10 and not 99 shows that the unused node does not widen the box.
  EXPECT_NEAR(m->y_max, 10, 1e-9);
  EXPECT_NEAR(m->z_max - m->z_min, 1, 1e-9);
  EXPECT_NEAR(Current_Profile().A, 10, 1e-6);
  // A second conversion rebuilds the polygons.
  EXPECT_EQ(Build_DWQB_From_Outline_Model(m), 1);
  // Still 6 and not 12: the points are replaced, not appended.
  EXPECT_EQ(m->lines[0]->point_count, 6);
  Free_Outline_Model(m);
}

TEST(ProfileOutline, RolledIFromTheTable) {
  Profile_Table_Record r = Table_I(20, 10, 0.56, 0.85, 1.2);
  Outline_Model* m = Make_Table_Profile_Outline(&r);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->node_count, 6);
  ASSERT_EQ(m->line_count, 5);
  // Flange centrelines lie half a flange thickness inside the depth: 0.85 / 2 = 0.425 and 20 -
  // 0.425 = 19.575. The web meets them at y = 5, half the width.
  const double expect[6][2] = {{10, 0.425}, {5, 0.425}, {0, 0.425}, {10, 19.575}, {5, 19.575}, {0, 19.575}};
  // Nodes 1 and 4 each join two flange halves and the web, hence 3; the flange tips belong to one
  // line.
  const int uses[6] = {1, 3, 1, 1, 3, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(m->nodes[i]->y, expect[i][0], 1e-6) << i;
    EXPECT_NEAR(m->nodes[i]->z, expect[i][1], 1e-6) << i;
    EXPECT_EQ(m->nodes[i]->use_count, uses[i]) << i;
  }
  const Outline_Line* web = m->lines[2];
  EXPECT_EQ(web->node_a, 1);
  EXPECT_EQ(web->node_e, 4);
  for (double rr : {web->round_a_left, web->round_e_left, web->round_a_right, web->round_e_right})
    EXPECT_NEAR(rr, 1.2, 1e-6);

  // IPE 200 of EN 10365: A = 28.5 cm^2, I_y = 1943 cm^4, I_z = 142.4 cm^4,
  // W_el,y = 194.3 cm^3.
  Build_DWQB_From_Outline_Model(m);
  const Profile_Record& p = Current_Profile();
  // By hand: plates and the four root fillets (4 - pi) r^2.
  EXPECT_NEAR(p.A, 17 + 18.3 * 0.56 + (4 - std::numbers::pi) * 1.44, 2e-3);
  EXPECT_NEAR(p.A, 28.5, 0.05);
  EXPECT_NEAR(p.I_1, 1943, 3);
  EXPECT_NEAR(p.I_2, 142.4, 0.5);
  EXPECT_NEAR(p.W_1_pos, 194.3, 0.5);
  EXPECT_NEAR(p.I_w, 12990, 15);  // I_w = 12.99e3 cm^6
  EXPECT_GT(m->lines[0]->point_count, 0);
  EXPECT_NEAR(m->y_max - m->y_min, 10, 1e-6);
  // The centrelines are only 19.15 apart; half a flange thickness on either side brings the box to
  // the full depth of 20.
  EXPECT_NEAR(m->z_max - m->z_min, 20, 1e-6);
  Free_Outline_Model(m);
}

TEST(ProfileOutline, TaperedFlangesAndChannels) {
  Profile_Table_Record r = Table_I(20, 10, 0.56, 0.85, 1.2);
  // Flange slope in percent: 14 means an inclination of atan(0.14).
  r.values[37] = 14;
  Outline_Model* m = Make_Table_Profile_Outline(&r);
  ASSERT_NE(m, nullptr);
  // Only one flange face is inclined, so the centreline turns by half the slope angle.
  const double phi = 0.5 * std::atan(0.14);
  const Outline_Line* f = m->lines[0];
  EXPECT_LT(f->t_a, f->t_e);
  // The nominal thickness holds at the middle of the 5 cm half flange, so half the thickness loses
  // 2.5 tan(phi) towards the tip: 0.425 - 0.174 = 0.251, which gives t_a of about 0.503 square to
  // the centreline.
  EXPECT_NEAR(f->t_a, 2 * (0.425 - 0.5 * std::tan(phi) * 5) / std::cos(phi), 1e-5);
  EXPECT_NEAR(f->cut_a, phi * 180 / std::numbers::pi, 1e-6);
  EXPECT_NEAR(m->lines[1]->cut_a, -f->cut_a, 1e-12);
  Free_Outline_Model(m);

  // Channel: kind 15 deeper than 300 mm (32 cm) takes the reference at half
  // the flange centreline; kind 17, and kind 15 of 300 mm, at b/2 from the tip.
  Profile_Table_Record u = Table_I(32, 10, 1.4, 1.75, 1.75);
  u.family = 'U';
  u.values[37] = 8;
  // Flange length from the tip to the web centreline: 10 - 1.4 / 2 = 9.3.
  const double len = 10 - 0.7;
  const double tn = std::tan(0.5 * std::atan(0.08));
  struct Case {
    int kind;
    float h;
    double c;
  };
  for (const Case& k : {Case{15, 32, 0.5}, Case{17, 32, 5 / len}, Case{15, 30, 5 / len}}) {
    u.kind = k.kind;
    u.values[0] = k.h;
    m = Make_Table_Profile_Outline(&u);
    ASSERT_NE(m, nullptr);
    // c is a share of len: 0.5 puts the reference 4.65 from the tip and gives z = 0.6893, while 5
    // / len puts it at 5 and gives 0.6753. The gap of 0.014 is far above the tolerance, so a wrong
    // choice of reference fails.
    EXPECT_NEAR(m->nodes[0]->z, 1.75 / 2 - k.c * tn * len, 1e-5) << k.kind << " " << k.h;
    EXPECT_NEAR(m->nodes[1]->y, 10 - 0.7, 1e-6);
    Free_Outline_Model(m);
  }
}

TEST(ProfileOutline, OtherFamilies) {
  Profile_Table_Record r = Table_I(10, 10, 1, 1, 1.2);
  r.values[27] = 0.6f;
  r.values[28] = 0.3f;
  r.family = 'L';
  for (int kind : {60, 32}) {
    r.kind = kind;
    Outline_Model* m = Make_Table_Profile_Outline(&r);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->lines[0]->round_a_left, 0.6, 1e-6);
    EXPECT_NEAR(m->lines[0]->round_a_right, kind == 60 ? 0.6 : 0.0, 1e-6);
    EXPECT_NEAR(m->lines[1]->round_e_right, kind == 60 ? 0.6 : 0.0, 1e-6);
    Free_Outline_Model(m);
  }
  r.family = 'O';
  EXPECT_EQ(Make_Table_Profile_Outline(&r), nullptr);
  r.family = 'X';
  EXPECT_EQ(Make_Table_Profile_Outline(&r), nullptr);
  EXPECT_EQ(Make_Table_Profile_Outline(nullptr), nullptr);

  // Tube 10 x 0.5 as two half circles: area pi (5^2 - 4.5^2), the arcs
  // taken as polygons by the section model.
  r.family = 'K';
  r.values[2] = 0.5f;
  Outline_Model* m = Make_Table_Profile_Outline(&r);
  ASSERT_NE(m, nullptr);
  Build_DWQB_From_Outline_Model(m);
  // The exact area is 14.92; the tolerance of 0.08, about half a percent, covers the chords that
  // replace the arcs.
  EXPECT_NEAR(Current_Profile().A, std::numbers::pi * (25 - 20.25), 0.08);
  Free_Outline_Model(m);
}

TEST(ProfileOutline, EllipseArcs) {
  double x, ze, ss, st;
  // A circle: every join point fits, the arcs are the circle itself.
  Fit_Ellipse_Arcs(4, 4, &x, &ze, &ss, &st);
  EXPECT_NEAR(x * x + ze * ze, 16, 1e-6);
  EXPECT_NEAR(ss, 4 - x, 1e-12);
  EXPECT_NEAR(st, 4 - ze, 1e-12);
  Fit_Ellipse_Arcs(3, 6, &x, &ze, &ss, &st);
  // The join point lies on an ellipse with semi-axis 3 along z and 6 along x: x = 0 would give ze
  // = 3, and x = 6 would give 0.
  EXPECT_NEAR(ze, 0.5 * std::sqrt(36 - x * x), 1e-9);
  EXPECT_GT(ss, 0);
  EXPECT_GT(st, 0);
  // A second semi-axis of zero or less leaves no arcs: the join point falls to (0, 3) and both
  // remaining outputs are zero.
  for (const double c : {0.0, -1.0}) {
    Fit_Ellipse_Arcs(3, c, &x, &ze, &ss, &st);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(ze, 3.0);
    EXPECT_EQ(ss, 0.0);
    EXPECT_EQ(st, 0.0);
  }
}

}  // namespace
