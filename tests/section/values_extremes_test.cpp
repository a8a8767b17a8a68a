// Section values, strain extremes, utilisation, domain planes and the hull.

#include <gtest/gtest.h>

#include <cmath>

#include "section_helpers.hpp"

using namespace section_test;

namespace {

// Each test gets its own section model, fills it with laws, polygons and bars, and compares what
// the library returns with closed formulas worked out beside the call. The polar planes used
// throughout hold an angle, the strain at the origin, the curvature and a factor on the initial
// strains; at angle 0 the strain at u is v[1] + v[2] * u. Result arrays are often reused between
// calls, so an expected zero also shows that the call overwrote the older value.
class ValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { m = New_Section_Model(1, 0); }
  void TearDown() override { Free_Section_Model(m); }
  Section_Model* m = nullptr;
};

}  // namespace

TEST_F(ValuesTest, SectionValuesOfATSection) {
  Stress_Strain_Law* c = AddPredefined(m, "B25");
  const double bf = 0.8, hf = 0.15, bw = 0.25, hw = 0.45;
  AddRectangle(m, c, -bw / 2, 0, bw / 2, hw);        // web
  AddRectangle(m, c, -bf / 2, hw, bf / 2, hw + hf);  // flange
  AddBar(m, AddPredefined(m, "BSt 500 S"), 0, 0.05, 5e-4);
  Section_Area_Values v;
  ASSERT_EQ(Calc_Section_Area_Values(m, SELECT_CONCRETE, 0, &v), 1);
  const double Aw = bw * hw, Af = bf * hf, A = Aw + Af;
  // Measured from the web's lower edge: (0.1125 * 0.225 + 0.12 * 0.525) / 0.2325 = 0.380.
  const double zs = (Aw * hw / 2 + Af * (hw + hf / 2)) / A;
  const double Iy = bw * hw * hw * hw / 12 + Aw * std::pow(zs - hw / 2, 2) + bf * hf * hf * hf / 12 +
                    Af * std::pow(hw + hf / 2 - zs, 2);
  // No parallel-axis terms here: web and flange are both centred on y = 0.
  const double Iz = hw * bw * bw * bw / 12 + hf * bf * bf * bf / 12;
  ExpectRel(v.v[0], A);
  EXPECT_NEAR(v.v[1], 0.0, 1e-12);
  ExpectRel(v.v[2], zs);
  ExpectRel(v.v[6], Iy);
  ExpectRel(v.v[7], Iz);
  EXPECT_EQ(v.v[8], 0.0);
  EXPECT_EQ(v.v[9], 0.0);

  Calc_Section_Area_Values(m, SELECT_CONCRETE, 1, &v);
  ExpectRel(v.v[0], A);
  EXPECT_EQ(v.v[3], 0.0);
  Calc_Section_Area_Values(m, SELECT_OTHER_STEEL, 1, &v);
  ExpectRel(v.v[0], 5e-4);
  // No such steel was added; v still holds 5e-4 from the call before, so an empty selection has to
  // write its zero.
  Calc_Section_Area_Values(m, SELECT_DESIGN_STEEL, 1, &v);
  EXPECT_EQ(v.v[0], 0.0);
}

TEST_F(ValuesTest, PrincipalAxesOfATurnedRectangle) {
  Stress_Strain_Law* c = AddPredefined(m, "B25");
  const double b = 0.6, h = 0.2;
  for (double turn : {kPi / 6, kPi / 3}) {
    Section_Model* r = New_Section_Model(1, 0);
    // The law is copied so that r and m, which are freed separately, do not share one.
    Stress_Strain_Law* law = Copy_Stress_Strain_Law(c);
    Add_Section_Law(r, law);
    const double cs = std::cos(turn), sn = std::sin(turn);
    std::vector<double> y, z;
    const double corners[4][2] = {{0, 0}, {b, 0}, {b, h}, {0, h}};
    for (const auto& p : corners) {
      // Turned about its first corner, then moved by (1, 2): the moments only match b * h³ / 12 if
      // they are taken about the centroid.
      y.push_back(1.0 + p[0] * cs - p[1] * sn);
      z.push_back(2.0 + p[0] * sn + p[1] * cs);
    }
    AddPolygon(r, law, y, z);
    Section_Area_Values v;
    Calc_Section_Area_Values(r, SELECT_CONCRETE, 2, &v);
    ExpectRel(v.v[0], b * h);
    // A turn of 60° comes back as 60 - 90 = -30°, with the two principal moments exchanged: v[6]
    // is 0.0004 at 30° and 0.0036 at 60°.
    if (turn < kPi / 4) {
      ExpectRel(v.v[8], kPi / 6, 1e-9);
      ExpectRel(v.v[6], b * h * h * h / 12);
      ExpectRel(v.v[7], h * b * b * b / 12);
    } else {
      ExpectRel(v.v[8], -kPi / 6, 1e-9);
      ExpectRel(v.v[6], h * b * b * b / 12);
      ExpectRel(v.v[7], b * h * h * h / 12);
    }
    Free_Section_Model(r);
  }
}

TEST_F(ValuesTest, MeanPrestrainWeighsByTheArea) {
  const double p[10] = {17500, 17500, -2, 0, -3.5, 0.4, 2, 0, 0, 0};
  Stress_Strain_Law* law = New_Stress_Strain_Law(1, 1, "pre", p);
  Add_Section_Law(m, law);
  // Clockwise: a negative net area.
  AddPolygon(m, law, {0, 0, 0.3, 0.3}, {0, 0.5, 0.5, 0});
  double out[4];
  ASSERT_EQ(Calc_Mean_Prestrain(m, SELECT_CONCRETE, out), 1);
  // The net area is -0.15, and the mean is 0.4 * (-0.15) / (-0.15): the sign cancels, so the
  // orientation of the polygon must not matter.
  ExpectRel(out[1], 0.4);
  // Nothing is selected, so there is no area to divide by; the result is zero.
  Calc_Mean_Prestrain(m, SELECT_OTHER_STEEL, out);
  EXPECT_EQ(out[1], 0.0);
}

TEST_F(ValuesTest, PartialResultantsSplitAtZeroStrain) {
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  AddBar(m, steel, 0.1, 0.0, 1e-3);
  AddBar(m, steel, 0.4, 0.0, 2e-3);
  // Strain u - 0.25: -0.15 at the first bar, +0.15 at the second, inside the
  // linear branch that spans zero strain.
  const Strain_Plane plane = Polar(0, -0.25, 1.0);
  double out[6];
  ASSERT_EQ(Calc_Partial_Resultants(m, &plane, 1.0, out), 1);
  // Slope of the linear branch, about 209996 per unit of strain. A strain of 0.15 gives a stress
  // of about 31500, hence 63.0 in the second bar and -31.5 in the first.
  const double E = 500000 / 2.381;
  ExpectRel(out[0], 2e-3 * E * 0.15);
  ExpectRel(out[1], 0.4);
  ExpectRel(out[3], -1e-3 * E * 0.15);
  ExpectRel(out[4], 0.1);
  // Pure tension: no compressive resultant, its point at the origin.
  const Strain_Plane tension = Polar(0, 1.0, 0.0);
  Calc_Partial_Resultants(m, &tension, 1.0, out);
  EXPECT_EQ(out[3], 0.0);
  EXPECT_EQ(out[4], 0.0);
  EXPECT_EQ(out[5], 0.0);
  // The laws are whole again.
  double f[4];
  Calc_Plane_Forces(m, &plane, 1.0, f);
  // 63.0 - 31.5 = 31.5: a law still cut at zero strain would lose one of the two parts.
  ExpectRel(f[0], 2e-3 * E * 0.15 - 1e-3 * E * 0.15);
  // A failed integration is a failure.
  Section_Group* g = Get_Section_Group(m, 0);
  // A kind the integration refuses; the true kind is put back before the fixture frees the model.
  g->kind = 9;
  EXPECT_EQ(Calc_Partial_Resultants(m, &plane, 1.0, out), 0);
  g->kind = GROUP_POINTS;
}

TEST_F(ValuesTest, ExtremesUtilisationAndDomainPlanes) {
  AddRectangle(m, AddPredefined(m, "B25"), 0, 0, 0.5, 0.3);
  AddBar(m, AddPredefined(m, "BSt 500 SA"), 0.45, 0.1, 5e-4);
  AddBar(m, AddPredefined(m, "BSt 500 SA"), 0.4, 0.2, 5e-4);
  Strain_Extremes x;
  // With no strain at the origin and a curvature of 1 the strain equals u, so the extremes read as
  // coordinates: 0 and 0.5 for the concrete, 0.45 for the outermost bar.
  const Strain_Plane unit = Polar(0, 0, 1);
  ASSERT_EQ(Calc_Strain_Extremes(m, &unit, &x), 1);
  EXPECT_EQ(x.v[1], 0.0);
  EXPECT_EQ(x.v[2], 0.5);
  EXPECT_EQ(x.v[4], 0.45);

  double u[3];
  const Strain_Plane uniform = Polar(0, -2.0, 0);
  Calc_Plane_Utilisation(m, &uniform, u);
  ExpectRel(u[1], 1.0);
  // -1.75 at the concrete edge, 2.5 at the outer bar (limit 25).
  const double k = 4.25 / 0.45;
  const Strain_Plane partial = Polar(0, -1.75, k);
  Calc_Plane_Utilisation(m, &partial, u);
  // 1.75 / 3.5 at the concrete edge governs over 2.5 / 25 = 0.1 at the bar.
  ExpectRel(u[1], 0.5);

  Strain_Plane p0, p_neg, p33, p40, p16;
  // The second figure runs through the strain domains from uniform compression at 0 to uniform
  // steel strain at 33; -1 and 40 lie outside and give the planes of the nearer end.
  const double d0[2] = {0, 0}, dn[2] = {0, -1}, d33[2] = {0, 33}, d40[2] = {0, 40}, d16[2] = {0, 16};
  Calc_Domain_Plane(m, d0, &p0);
  Calc_Domain_Plane(m, dn, &p_neg);
  Calc_Domain_Plane(m, d33, &p33);
  Calc_Domain_Plane(m, d40, &p40);
  Calc_Domain_Plane(m, d16, &p16);
  ExpectRel(p0.v[1], -2.0);
  EXPECT_EQ(p0.v[2], 0.0);
  EXPECT_EQ(p_neg.v[1], p0.v[1]);
  ExpectRel(p33.v[1], 25.0);
  EXPECT_NEAR(p33.v[2], 0.0, 1e-12);
  EXPECT_EQ(p40.v[1], p33.v[1]);
  ExpectRel(p16.v[1], -3.5);
  // From -3.5 at u = 0 to 25 at the bar: the lever is the bar's 0.45, not the section's 0.5.
  ExpectRel(p16.v[2], 28.5 / 0.45);

  // Edge strains: -3.5 at the concrete edge and 25 at the outer bar.
  const double in[3] = {0, -3.5, 25};
  Strain_Plane e;
  ASSERT_EQ(Plane_From_Edge_Strains(m, in, 0, &e), 1);
  ExpectRel(e.v[1], -3.5);
  ExpectRel(e.v[2], 28.5 / 0.45);
}

TEST_F(ValuesTest, NeutralAxis) {
  double out[3];
  const Strain_Plane zero = Polar(0.5, 0, 0);
  ASSERT_EQ(Calc_Neutral_Axis(m, &zero, out), 1);
  // The axis runs at right angles to the direction of the curvature. Without any strain the whole
  // plane is neutral, and the origin stands for it.
  ExpectRel(out[0], 0.5 + kPi / 2);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);
  const Strain_Plane flat = Polar(0, -1.0, 0);
  Calc_Neutral_Axis(m, &flat, out);
  // A uniform strain other than zero has no neutral axis; 1e10 places it far away instead of
  // dividing by the zero curvature.
  EXPECT_EQ(out[1], 1e10);
  const Strain_Plane p = Polar(kPi / 2, -1.0, 4.0);
  Calc_Neutral_Axis(m, &p, out);
  EXPECT_NEAR(out[1], 0.0, 1e-15);
  // -1 + 4u vanishes at u = 0.25, which lies on the z axis for an angle of 90°.
  ExpectRel(out[2], 0.25);
  const Strain_Plane back = Polar(-2.0, 0.0, 1.0);
  Calc_Neutral_Axis(m, &back, out);
  // -2.0 + pi/2 = -0.43 is negative, so a full turn is added: 5.85.
  ExpectRel(out[0], -2.0 + 2.5 * kPi);
}

TEST_F(ValuesTest, UltimateHullOfARectangleWithTwoBars) {
  AddRectangle(m, AddPredefined(m, "B25"), 0, 0, 0.3, 0.5);
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  AddBar(m, steel, 0.05, 0.05, 3e-4);
  AddBar(m, steel, 0.25, 0.05, 3e-4);
  Prepare_Section_Model(m, 0);
  ASSERT_EQ(Build_Convex_Hull(m), 1);
  const Ultimate_Strain_Hull* h = m->hull;
  ASSERT_EQ(h->count1, 3);
  EXPECT_EQ(h->chain1[0].u, 0.0);
  // The line from -3.5 at one edge to 0 at the other passes -2 at (1 - 2 / 3.5) = 3/7 of the
  // width.
  ExpectRel(h->chain1[1].u, 0.3 * 3.0 / 7.0);
  EXPECT_EQ(h->chain1[1].v, -2.0);
  EXPECT_EQ(h->chain1[2].u, 0.3);
  ASSERT_EQ(h->count2, 2);
  EXPECT_EQ(h->diag_index1, 0);
  EXPECT_EQ(h->diag_index2, 1);
  // The diagonal joins -3.5 at the edge u = 0 with 5.0 at the far bar, u = 0.25: 8.5 / 0.25 = 34.
  ExpectRel(h->curvature_diag, 8.5 / 0.25);

  const struct {
    double p, e0, k;
  } cases[] = {{0, -2.0, 0}, {-3, -2.0, 0}, {33, 5.0, 0}, {50, 5.0, 0}, {16, -3.5, 34.0}};
  for (const auto& c : cases) {
    const double in[2] = {0, c.p};
    Strain_Plane out;
    ASSERT_EQ(Hull_Ultimate_Strain_Plane(m, in, &out), 1);
    ExpectRel(out.v[1], c.e0);
    ExpectRel(out.v[2], c.k);
  }
  // The call returns the mode it replaces, hence 0 here and 1 when the mode is set back below.
  EXPECT_EQ(Set_Hull_Domain_Mode(m, 1), 0);
  const double d16[2] = {0, 16};
  Strain_Plane dp;
  Calc_Domain_Plane(m, d16, &dp);
  ExpectRel(dp.v[2], 34.0);
  EXPECT_EQ(Set_Hull_Domain_Mode(m, 0), 1);
}

TEST_F(ValuesTest, PreparationIsIncremental) {
  AddRectangle(m, AddPredefined(m, "B25"), 0, 0, 0.3, 0.5);
  ASSERT_EQ(Prepare_Section_Model(m, 0), 1);
  EXPECT_EQ(m->state & MODEL_PREPARE_MASK, MODEL_PREPARE_MASK);
  ExpectRel(m->strain_limits[LIMIT_CONCRETE_CU], -3.5);
  ExpectRel(m->strain_limits[LIMIT_STEEL_MAX], -2.0);  // no steel: the concrete values
  // Moving a node is seen only after a preparation that clears the frame bit.
  Section_Node* n = Get_Section_Node(m, 1);
  Set_Node_Coordinates(n, 0.4, 0.0);
  // The second argument names the stages to do again. With 0 the transform already counts as done,
  // and n->u keeps the old 0.3.
  Prepare_Section_Model(m, 0);
  EXPECT_EQ(n->u, 0.3);
  Set_Section_Transform(m, 0, 0, 0, 0);  // the same frame: no new transform
  Prepare_Section_Model(m, 0);
  EXPECT_EQ(n->u, 0.3);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  EXPECT_EQ(n->u, 0.4);

  Section_Model* empty = New_Section_Model(1, 0);
  Prepare_Section_Model(empty, 0);
  // The bit says that the limits were determined, not that there are any: without laws they stay
  // 0.
  EXPECT_TRUE(empty->state & MODEL_LIMITS);
  EXPECT_EQ(empty->strain_limits[LIMIT_CONCRETE_CU], 0.0);
  Free_Section_Model(empty);
}

TEST_F(ValuesTest, InitialStrainSquareIntegral) {
  const double b = 0.4, h = 0.2, A = b * h;
  Section_Group* g = AddRectangle(m, AddPredefined(m, "B25"), -b / 2, -h / 2, b / 2, h / 2);
  // The options are not part of the model, so the saved value has to be restored or later tests
  // would run with it.
  const uint32_t saved = Set_Section_Options(SECTION_OPTION_INITIAL_STRAINS);
  const Group_Initial_Strain field{0.5, 2.0, -3.0, INITIAL_STRAIN_ACTIVE_FLAG};
  Set_Group_Initial_Strain(g, &field);
  Section_Area_Values v;
  Calc_Section_Area_Values(m, SELECT_CONCRETE, 3, &v);
  // The integral of (0.5 + 2y - 3z)² over the area. The rectangle is centred on the origin, so the
  // mixed terms vanish: 0.02 + 0.00427 + 0.0024 = 0.02667.
  ExpectRel(v.v[9], 0.25 * A + 4.0 * h * b * b * b / 12 + 9.0 * b * h * h * h / 12);
  Set_Section_Options(saved);
  Calc_Section_Area_Values(m, SELECT_CONCRETE, 3, &v);
  // The group still carries its field; with the option off it no longer counts.
  EXPECT_EQ(v.v[9], 0.0);
}

TEST_F(ValuesTest, FrameConversionsDescribeTheSameField) {
  const Strain_Plane p = Polar(0.8, -0.4, 3.0, 0.2);
  const double dy = 0.3, dz = -0.1, d = 0.5, y = 0.7, z = 0.25;
  Strain_Plane q;
  ASSERT_EQ(Transform_Polar_Plane(&p, dy, dz, d, &q, 0), 1);
  // The same point seen from the frame: shifted by (dy, dz), then turned by d. The converted plane
  // must give the same strain there.
  const double yl = std::cos(d) * (y - dy) + std::sin(d) * (z - dz);
  const double zl = std::cos(d) * (z - dz) - std::sin(d) * (y - dy);
  double e_global, e_local;
  Calc_Point_Strain(m, &p, y, z, &e_global);
  Calc_Point_Strain(m, &q, yl, zl, &e_local);
  ExpectRel(e_local, e_global);

  const double f[4] = {-120, 35, -12, 4}, frame[3] = {dy, dz, d};
  double t[4], back[4];
  Transform_Section_Forces_Vec(f, frame, t, 0);
  Untransform_Section_Forces_Vec(t, frame, back, 0);
  for (int i = 0; i < 4; ++i) ExpectRel(back[i], f[i]);
  // The round trip alone would also hold if both calls did nothing. Turned back by d, the first
  // moment must show the shift of the normal force: 35 - (-0.1) * (-120) = 23.
  ExpectRel(t[1] * std::cos(d) - t[2] * std::sin(d), f[1] - dz * f[0]);

  // A frame and its inverse bring a node back to its entered place.
  Section_Node* n = New_Section_Node(1, y, z);
  Add_Section_Node(m, n);
  double inv[3];
  Invert_Section_Transform(frame, inv, 1);
  Set_Section_Transform_Vec(m, frame, 0);
  Prepare_Section_Model(m, 0);
  const double u = n->u, w = n->v;
  Set_Section_Transform_Vec(m, inv, 0);
  // The transformed coordinates are entered as new input under the inverse frame; the full mask
  // below is needed for the moved node to be seen.
  Set_Node_Coordinates(n, u, w);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  ExpectRel(n->u, y);
  ExpectRel(n->v, z);

  // Point strain and stress of a group: the plane minus t times the initial strain.
  Section_Group* g = AddBar(m, AddPredefined(m, "BSt 500 S"), 0, 0, 1e-4);
  g->initial = Group_Initial_Strain{1.0, 0.0, 0.0, 0};
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  double e, s;
  const Strain_Plane flat = Polar(0, 1.0, 0, 0.5);
  Calc_Point_Strain_Stress(m, g, &flat, 0.1, 0.1, &e, &s);
  // 1.0 - 0.5 * 1.0 = 0.5; both strains are uniform, so the chosen point has no influence.
  ExpectRel(e, 0.5);
  ExpectRel(s, 0.5 * 500000 / 2.381);
}
