// Warping of the lines and the values along a line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "small_models.hpp"
#include "thickwall_helpers.hpp"

using thickwall_test::Compute;
using thickwall_test::Traced;

namespace {

DWQB_Line_Result* R(int id) { return Find_DWQB_Line(id)->result; }

// A circular arc of chord 10 from (−5, 0) to (5, 0) with the given half
// opening angle, t 1.
void Arc(double half_angle) {
  New_DWQB_Node(1, -5, 0);
  New_DWQB_Node(2, 5, 0);
  const double v[9] = {1, 1, 5 * std::tan(half_angle / 2), 0, 0, 0, 0, 0, 0};
  New_DWQB_Line(1, 0, 1, 2, v);
}

}  // namespace

TEST(DwqbLines, SixValueScheme) {
  const double line[6] = {0, 2, 0, 0, 0, 0};
  for (double u : {-1.0, -0.7, -0.2, 0.0, 0.35, 0.6, 1.0}) EXPECT_NEAR(Six_Value_At(line, u), u + 1, 1e-14) << u;
  const double d3[6] = {1, 3, 0, 0, 1, 0};
  const auto chord = [](double u) { return 2 + u; };
  EXPECT_NEAR(Six_Value_At(d3, 0.2), chord(0.2) + 1, 1e-14);
  for (double u : {-0.6, -0.2, 0.6, -1.0, 1.0}) EXPECT_NEAR(Six_Value_At(d3, u), chord(u), 1e-14) << u;
}

TEST(DwqbLines, WarpingAlongALine) {
  Compute([] {
    New_DWQB_Node(1, 1, 2);
    New_DWQB_Node(2, 7, 10);
    const double v[9] = {2, 2, 0, 0, 0, 0, 0, 0, 0};
    New_DWQB_Line(1, 0, 1, 2, v);
    // half circle about the origin from (5, 0) through (0, −5) to (−5, 0)
    New_DWQB_Node(3, 5, 0);
    New_DWQB_Node(4, -5, 0);
    const double a[9] = {1, 1, 5, 0, 0, 0, 0, 0, 0};
    New_DWQB_Line(2, 0, 3, 4, a);
  });
  // straight: twice the area swept from the origin, y_a z_e − y_e z_a = 10 − 14
  R(1)->w_a = 3;
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(1), 1), 3 - 4, 1e-12);
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(1), 0), 3 - 2, 1e-12);
  // the cell correction: ψ ∫ ds / t = 0.5 × 10 / 2 at the end
  R(1)->psi = 0.5;
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(1), 1), 3 - 4 - 2.5, 1e-12);
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(1), 0), 3 - 2 - 1.25, 1e-12);
  // the arc runs clockwise about the origin: ω = −R² θ
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(2), 1), -25 * M_PI, 1e-12);
  EXPECT_NEAR(Get_Line_Warping(Find_DWQB_Line(2), 0), -25 * M_PI / 2, 1e-12);
  Clear_DWQB_Model();
}

TEST(DwqbLines, PartWarpingIsMadeContinuous) {
  // the box: one chain of four entries starting where two lines are left
  Compute(small_models::Box);
  DWQB_Result_Group* part = Group_Items(Get_DWQB_Section_Group())[0];
  for (int id = 1; id <= 4; ++id) {
    R(id)->w_a = 100 * id;
    R(id)->w_e = 100 * id + 10;
  }
  EXPECT_EQ(Traced([&] { _Calc_Part_Warping(part); }), "");
  // the first line keeps its values (its node e seeds), the others follow
  EXPECT_EQ(R(1)->w_a, 100.0);
  EXPECT_EQ(R(1)->w_e, 110.0);
  for (int id = 2; id <= 4; ++id) {
    EXPECT_EQ(R(id)->w_a, R(id - 1)->w_e) << id;
    EXPECT_EQ(R(id)->w_e - R(id)->w_a, 10.0) << id;
  }
  for (std::int32_t i = 0; i < part->n_shear; ++i) EXPECT_TRUE(part->shear[i].flags & kShearDone);

  // a single line seeds at node a and is done at once
  Compute(small_models::Strip);
  R(1)->w_a = 2, R(1)->w_e = 5;
  EXPECT_EQ(Traced([] { _Calc_Part_Warping(Group_Items(Get_DWQB_Section_Group())[0]); }), "");
  EXPECT_EQ(R(1)->w_a, 2.0);
  EXPECT_EQ(R(1)->w_e, 5.0);

  // shifting by c moves the integrals with it: ∫(ω − c)² dA for ω = 4 on A = 2
  DWQB_Line_Result* r = R(1);
  r->values[18] = 2, r->values[19] = 6, r->values[20] = 1, r->values[21] = 20;
  r->values[28] = 8, r->values[29] = 24, r->values[31] = 32, r->values[32] = 80;
  const double shift[4] = {0, 1.5, 7, 8};
  DWQB_Shear_Entry e{kShearForward, Find_DWQB_Line(1)};
  EXPECT_EQ(Shift_Line_Warping(&e, const_cast<double*>(shift)), 1);
  EXPECT_DOUBLE_EQ(r->w_a, 0.5);
  EXPECT_DOUBLE_EQ(r->values[31], 2 * 2.5 * 2.5);
  EXPECT_DOUBLE_EQ(r->values[28], 2 * 2.5);
  EXPECT_DOUBLE_EQ(r->values[29], 2.5 * 6);
  EXPECT_DOUBLE_EQ(r->values[32], 2.5 * 20);
  EXPECT_EQ(r->y_m, 7.0);
  r->q_t = 3;
  double f = 0.5;
  Scale_Line_Torsion_Flow(&e, &f);
  EXPECT_EQ(r->q_t, 1.5);
  Clear_DWQB_Model();
}

TEST(DwqbLines, FlowsAndStressFactorsAtAPoint) {
  Compute([] {
    New_DWQB_Node(1, 0, 0);
    New_DWQB_Node(2, 10, 0);
    const double v[9] = {0, 2, 0, 0, 0, 0, 0, 0, 0};  // thickness 0 at node a
    New_DWQB_Line(1, 0, 1, 2, v);
  });
  DWQB_Line_Result* r = R(1);
  r->q1[0] = 0, r->q1[1] = 2;
  r->q2[0] = 1, r->q2[1] = 1;
  r->q_t = 0.25;
  double out[5];
  Get_Line_Shear_Flows(Find_DWQB_Line(1), 0, out, -1, 0, 1);
  for (double x : out) EXPECT_EQ(x, 0.0);  // no thickness: no stresses
  Get_Line_Shear_Flows(Find_DWQB_Line(1), 0, out, 0, M_PI / 2, 0);
  EXPECT_NEAR(out[0], 1.0, 1e-14);   // turned by 90°: q2
  EXPECT_NEAR(out[1], -1.0, 1e-14);  // and −q1
  EXPECT_EQ(out[2], 0.25);
  EXPECT_EQ(out[4], 1.0);

  // normal stresses of the rectangle 2 × 1 about its centroid at (1, 0.5)
  EXPECT_EQ(Get_Normal_Stress_Factors(out, 1, 0.5), 1);
  EXPECT_EQ(out[0], 0.0);  // no section values yet
  double s[kResultValues] = {}, ext[kSectionBlock];
  s[0] = 2, s[1] = 2, s[2] = 1;
  s[3] = 8.0 / 12 + 2, s[5] = 2.0 / 12 + 0.5, s[4] = 1;
  Calc_Values_From_Sums_Ext(s, ext);
  Set_DWQB_Section_Extended(ext);
  Get_Normal_Stress_Factors(out, 2, 1);
  EXPECT_NEAR(out[0], 0.5, 1e-14);
  EXPECT_NEAR(out[1], 0.5 / (2.0 / 12), 1e-12);   // ζ / I_1
  EXPECT_NEAR(out[2], -1.0 / (8.0 / 12), 1e-12);  // −η / I_2
  Set_DWQB_Section_Extended(nullptr);
  Clear_DWQB_Model();
}

TEST(DwqbLines, LineSectionsAndArcPieces) {
  Compute([] { Arc(M_PI / 4); });
  DWQB_Line_Section rec{};
  ASSERT_EQ(Fill_Line_Section_Record(Find_DWQB_Line(1), &rec), 1);
  EXPECT_EQ(rec.line_id, 1);
  // the outline's area, drawn in its pieces: within 0.5 % of 2 R β t, R = 5 / sin β
  EXPECT_EQ(rec.area, R(1)->values[0]);
  EXPECT_NEAR(rec.area, 2 * 5 / std::sin(M_PI / 4) * M_PI / 4, 0.005 * rec.area);
  ASSERT_NE(rec.pieces, nullptr);
  ASSERT_EQ(rec.pieces->count, 4);
  double area = 0;
  for (int k = 0; k < 4; ++k) {
    const DWQB_Line_Section& p = rec.pieces->items[k];
    EXPECT_DOUBLE_EQ(p.area, rec.area / 4);
    EXPECT_DOUBLE_EQ(p.length, rec.length / 4);
    area += p.area;
  }
  EXPECT_NEAR(rec.pieces->items[0].y_s, -rec.pieces->items[3].y_s, 1e-12);  // symmetric
  EXPECT_NEAR(rec.pieces->items[1].z_s, rec.pieces->items[2].z_s, 1e-12);
  EXPECT_NEAR(rec.pieces->items[0].angle - rec.pieces->items[3].angle, M_PI / 4 * 1.5, 1e-12);

  // the pieces are summed in place of their record
  DWQB_Line_Section_Array h{};
  double w = 0;
  rec.pieces->items[0].f_vy_y = 1;
  Sum_Line_Section(&h, &w, &rec, 0, 0);
  EXPECT_NEAR(w, area, 1e-12);
  EXPECT_EQ(h.sums[0], 1.0);
  EXPECT_NEAR(h.sums[8], -rec.pieces->items[0].z_s, 1e-12);
  Free_Line_Section_Pieces(&rec);
  EXPECT_EQ(rec.pieces, nullptr);

  // a flat arc of half angle 0.1 rad gets no pieces
  Compute([] { Arc(0.1); });
  DWQB_Line_Section flat{};
  Fill_Line_Section_Record(Find_DWQB_Line(1), &flat);
  EXPECT_EQ(flat.pieces, nullptr);

  std::vector<DWQB_Line_Section> v(3);
  v[0].line_id = 7, v[1].line_id = 3, v[2].line_id = 5;
  std::qsort(v.data(), v.size(), sizeof v[0], Compare_Line_Section_Ids);
  EXPECT_EQ(v[0].line_id, 3);
  EXPECT_EQ(v[2].line_id, 7);
  Clear_DWQB_Model();
}
