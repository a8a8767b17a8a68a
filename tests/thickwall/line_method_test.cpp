// Section values of the line method: thin strips along the chords, with
// and without their own thickness, and the plastic axes.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/profile_record.hpp"

namespace {

struct Strip {
  int id, a, e;
  double t;
};
struct Node {
  int id;
  double y, z;
};

// Builds the model and the line method's strip data (mean thickness, chord
// length, area), area and centroid, as the main calculation sets them.
void Line_Model(std::initializer_list<Node> nodes, std::initializer_list<Strip> strips, std::uint32_t flags) {
  Reset_Profile_Record();
  Clear_DWQB_Model();
  for (const Node& n : nodes) New_DWQB_Node(n.id, n.y, n.z);
  for (const Strip& s : strips) Add_DWQB_Line(s.id, s.a, s.e, s.t);
  double A = 0, Ay = 0, Az = 0;
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) {
    l->t = 0.5 * (l->t_a + l->t_e);
    l->length = std::hypot(l->node_e->y - l->node_a->y, l->node_e->z - l->node_a->z);
    l->area = l->t * l->length;
    A += l->area;
    Ay += l->area * 0.5 * (l->node_a->y + l->node_e->y);
    Az += l->area * 0.5 * (l->node_a->z + l->node_e->z);
  }
  DWQB_Line_Method_State& lm = DWQB_Line_Method();
  lm = {};
  lm.A = A, lm.y_s = Ay / A, lm.z_s = Az / A, lm.flags = flags;
  Profile_Record& p = Current_Profile();
  p.A = lm.A, p.y_s = lm.y_s, p.z_s = lm.z_s;
}

// I of flanges 10 × 1 at z = ±10 and a web 20 × 0.5.
void Thin_I(std::uint32_t flags) {
  Line_Model({{1, -5, 10}, {2, 0, 10}, {3, 5, 10}, {4, -5, -10}, {5, 0, -10}, {6, 5, -10}},
             {{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 4, 5, 1}, {4, 5, 6, 1}, {5, 5, 2, 0.5}}, flags);
}

}  // namespace

TEST(DwqbLineMethod, StripInertiaIsTheRectangleOfTheStrip) {
  double zz, yy, yz;
  // 10 × 2 along y about the origin: ∫z² = b h³/12, ∫y² = h b³/12 + A·5², ∫yz = 0
  Strip_Inertia(0, 10, 0, 0, 2, &zz, &yy, &yz);
  EXPECT_NEAR(zz / 12, 10 * 8 / 12.0, 1e-9);
  EXPECT_NEAR(yy / 12, 2 * 1000 / 12.0 + 20 * 25, 1e-9);
  EXPECT_NEAR(yz / 12, 0, 1e-9);
  // the same strip moved to z = 3: ∫yz = A · 5 · 3
  Strip_Inertia(0, 10, 3, 3, 2, &zz, &yy, &yz);
  EXPECT_NEAR(yz / 12, 20 * 15, 1e-9);
  EXPECT_NEAR(zz / 12, 10 * 8 / 12.0 + 20 * 9, 1e-9);
  Strip_Inertia(1, 1, 2, 2, 2, &zz, &yy, &yz);
  EXPECT_EQ(zz, 0.0);
  EXPECT_EQ(yy, 0.0);
  EXPECT_EQ(yz, 0.0);
}

TEST(DwqbLineMethod, DoublySymmetricI) {
  const Profile_Record& p = Current_Profile();
  Thin_I(0);
  Calc_Line_Section_Values();
  EXPECT_NEAR(p.I_m, 2 * 10 * 100 + 0.5 * 8000 / 12.0, 1e-9);
  EXPECT_NEAR(p.I_n, 2 * 1000 / 12.0, 1e-9);
  EXPECT_NEAR(p.I_mn, 0, 1e-12);
  EXPECT_EQ(p.alpha, 0.0);
  EXPECT_NEAR(p.I_1, p.I_m, 1e-12);
  EXPECT_NEAR(p.I_yy, p.I_m, 1e-9);  // centroid at the origin
  EXPECT_NEAR(p.I_p, p.I_m + p.I_n, 1e-9);
  EXPECT_NEAR(p.W_1_pos, p.I_1 / 10, 1e-9);
  EXPECT_NEAR(p.W_1_neg, -p.I_1 / 10, 1e-9);
  EXPECT_NEAR(p.W_2_pos, p.I_2 / 5, 1e-9);
  EXPECT_NEAR(p.r_int_1, 0, 1e-9);
  EXPECT_NEAR(p.r_int_2, 0, 1e-9);
  EXPECT_EQ(Get_DWQB_Error(), 0);
  Calc_Plastic_Axes(p.A, p.y_s, p.z_s);
  EXPECT_NEAR(p.pl_axis_1, 0, 1e-12);
  EXPECT_NEAR(p.pl_axis_2, 0, 1e-12);
  EXPECT_NEAR(p.W_pl_1, 2 * 10 * 10 + 2 * 5 * 10 * 0.5, 1e-9);  // flanges at 10, web halves at 5
  EXPECT_NEAR(p.W_pl_2, 4 * 2.5 * 5, 1e-9);                     // flange halves at 2.5

  // with their own thickness the strips add b t³/12 per flange and the
  // web's t³ h/12, and the flanges' faces reach z = ±10.5
  Thin_I(kLineThickStrips);
  Calc_Line_Section_Values();
  EXPECT_NEAR(p.I_m, 2 * 10 * 100 + 0.5 * 8000 / 12.0 + 2 * 10 / 12.0, 1e-9);
  EXPECT_NEAR(p.I_n, 2 * 1000 / 12.0 + 20 * 0.125 / 12.0, 1e-9);
  EXPECT_NEAR(DWQB_Line_Method().I_zz_c, p.I_m, 1e-9);
  EXPECT_NEAR(p.W_1_pos, p.I_1 / 10.5, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbLineMethod, HorizontalStripHasNoThinMomentAcross) {
  const Profile_Record& p = Current_Profile();
  Line_Model({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2, 1}}, 0);
  Calc_Line_Section_Values();
  EXPECT_EQ(p.I_m, 0.0);
  EXPECT_EQ(Get_DWQB_Error(), DWQB_ERR_PRINCIPAL);
  EXPECT_EQ(p.W_1_pos, 0.0);  // all material at ζ = 0
  Line_Model({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2, 1}}, kLineThickStrips);
  Calc_Line_Section_Values();
  EXPECT_NEAR(p.I_m, 10 / 12.0, 1e-12);
  EXPECT_NEAR(p.I_n, 1000 / 12.0, 1e-9);  // t L³/12
  EXPECT_EQ(Get_DWQB_Error(), 0);
  Clear_DWQB_Model();
}

TEST(DwqbLineMethod, UnequalAngleHasItsPrincipalAxes) {
  // legs 10 along y and 5 along z from the corner, t 1
  const Profile_Record& p = Current_Profile();
  Line_Model({{1, 10, 0}, {2, 0, 0}, {3, 0, 5}}, {{1, 1, 2, 1}, {2, 2, 3, 1}}, 0);
  Calc_Line_Section_Values();
  const double ys = 50.0 / 15, zs = 12.5 / 15;
  const double Im = 10 * zs * zs + (std::pow(5 - zs, 3) + std::pow(zs, 3)) / 3;
  const double In = 5 * ys * ys + (std::pow(10 - ys, 3) + std::pow(ys, 3)) / 3;
  const double Imn = -zs * 10 * (5 - ys) - ys * 5 * (2.5 - zs);
  EXPECT_NEAR(p.I_m, Im, 1e-9);
  EXPECT_NEAR(p.I_n, In, 1e-9);
  EXPECT_NEAR(p.I_mn, Imn, 1e-9);
  const double mid = 0.5 * (Im + In), r = std::sqrt(0.25 * (Im - In) * (Im - In) + Imn * Imn);
  // the principal axis within a quarter turn of y carries the smaller moment
  EXPECT_NEAR(p.I_1, mid - r, 1e-9);
  EXPECT_NEAR(p.I_2, mid + r, 1e-9);
  EXPECT_LE(std::fabs(p.alpha), M_PI / 4);
  // the moment about the η axis is I_1: ∫ζ² over the principal node coordinates
  const double c = std::cos(p.alpha), s = std::sin(p.alpha);
  EXPECT_NEAR(c * c * Im + s * s * In - 2 * s * c * Imn, p.I_1, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbLineMethod, PlasticAxisOfATHalvesTheArea) {
  // flange 10 × 1 at z = 0, web 10 × 1 below it: the axis cuts the flange
  // where 10 (0.5 − c) − c = 10, c = −5/11, while the centroid is at −2.5
  const Profile_Record& p = Current_Profile();
  Line_Model({{1, -5, 0}, {2, 0, 0}, {3, 5, 0}, {4, 0, -10}}, {{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 2, 4, 1}}, 0);
  Calc_Plastic_Axes(p.A, p.y_s, p.z_s);
  EXPECT_NEAR(p.pl_axis_2, -5.0 / 11, 2e-4);
  EXPECT_NEAR(p.pl_axis_1, 0, 1e-12);
  // flange at 5/11; web pieces 5/11 and 105/11 long at half their lengths
  EXPECT_NEAR(p.W_pl_1, 50.0 / 11 + (25.0 + 11025.0) / 242, 2e-3);
  EXPECT_NEAR(p.W_pl_2, 2 * 2.5 * 5, 1e-9);  // flange halves at 2.5, web on the axis
  Clear_DWQB_Model();
  Calc_Plastic_Axes(0, 0, 0);
  EXPECT_EQ(p.W_pl_1, 0.0);
  EXPECT_EQ(p.W_pl_2, 0.0);
}

TEST(DwqbLineMethod, UnitWarpingOfTheThinI) {
  // open I: ω = ±(b/2)(h/2) at the flange tips, I_w = t_f b³ h² / 24, and
  // by symmetry S_ωy = S_ωz = 0, I_w_s = I_w and r_ω = 0
  Profile_Record& p = Current_Profile();
  Thin_I(0);
  Calc_Line_Section_Values();
  p.y_m = p.z_m = 0;
  Calc_Unit_Warping();
  const double Iw = 1 * 1000 * 400 / 24.0;
  EXPECT_NEAR(p.I_w, Iw, 1e-6);
  EXPECT_NEAR(p.I_w_s, Iw, 1e-6);
  EXPECT_NEAR(p.S_omega_y, 0, 1e-9);
  EXPECT_NEAR(p.S_omega_z, 0, 1e-9);
  EXPECT_NEAR(p.omega_max, 50, 1e-9);
  EXPECT_NEAR(p.omega_min, -50, 1e-9);
  EXPECT_NEAR(p.r_omega, 0, 1e-9);
  EXPECT_NEAR(p.i_p2, (p.I_1 + p.I_2) / p.A, 1e-12);
  // a given I_w four times as large scales ω by 2
  Thin_I(kLineWarpingGiven);
  Calc_Line_Section_Values();
  p.y_m = p.z_m = 0;
  p.I_w = 4 * Iw;
  Calc_Unit_Warping();
  EXPECT_NEAR(p.I_w, 4 * Iw, 1e-6);
  EXPECT_NEAR(p.omega_max, 100, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbLineMethod, BoxCellFlowRemovesTheWarping) {
  // square box of side 10, t 1, counter-clockwise: every side sweeps 2 × 25
  // from the centre, and the cell flow 2 A_m / Σ(L/t) = 5 takes L × 5 / t = 50
  // off again: no warping
  Profile_Record& p = Current_Profile();
  Line_Model({{1, -5, -5}, {2, 5, -5}, {3, 5, 5}, {4, -5, 5}},
             {{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 3, 4, 1}, {4, 4, 1, 1}}, 0);
  DWQB_Line_Method_State& lm = DWQB_Line_Method();
  lm.cells.assign(1, {});
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) lm.cells[0].push_back({l, l->node_a});
  lm.cell_flow = {5.0};
  Calc_Line_Section_Values();
  p.y_m = p.z_m = 0;
  p.I_T = 1000;
  Calc_Unit_Warping();
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) {
    EXPECT_NEAR(l->omega_a, 0, 1e-9);
    EXPECT_NEAR(l->omega_e, 0, 1e-9);
    EXPECT_NEAR(l->omega_cell_sum, 5.0 / 1000, 1e-12);
  }
  EXPECT_EQ(p.I_w, 0.0);
  EXPECT_EQ(p.r_omega, 0.0);

  // the cursor: every edge of cell 0, then with a filter cell that walks
  // line 2 the other way only that edge, with the opposite sign
  double sign = 0;
  Start_Cell_Edges(0, -1);
  int n = 0;
  while (Next_Cell_Edge(&sign)) {
    EXPECT_EQ(sign, 1.0);
    ++n;
  }
  EXPECT_EQ(n, 4);
  DWQB_Line* l2 = Find_DWQB_Line(2);
  lm.cells.push_back({{l2, l2->node_e}});
  Start_Cell_Edges(0, 1);
  EXPECT_EQ(Next_Cell_Edge(&sign), l2);
  EXPECT_EQ(sign, -1.0);
  EXPECT_EQ(Next_Cell_Edge(&sign), nullptr);
  lm = {};
  Clear_DWQB_Model();
}
