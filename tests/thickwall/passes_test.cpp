// Shear-force pass and warping integrals: shear centres, warping constants
// and circulating flows of the small models against closed forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "small_models.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

// The main calculation by the thick-walled method.
template <class Fn>
void Passes(Fn fn) {
  Reset_Profile_Record();
  Current_Profile().flags = kProfileThickWalled;
  fn();
  ASSERT_EQ(Calc_DWQB_Results(), 0);
}

}  // namespace

TEST(DwqbPasses, ChannelShearCentre) {
  // thin-walled channel, b 10, h 20 (centrelines), t 1: e = 3 b² t_f / (6 b t_f + h t_w)
  Passes(small_models::Channel);
  const double* sc = DWQB_Section_Shear_Centre();
  ASSERT_NE(sc, nullptr);
  const double e = 3 * 100.0 * 1 / (6 * 10.0 * 1 + 20.0 * 1);
  EXPECT_NEAR(sc[0], -e, 1e-9);  // behind the web, away from the flanges
  EXPECT_NEAR(sc[1], 0.0, 1e-9);
  // I_w = t_f b³ h² (3 b t_f + 2 h t_w) / (12 (6 b t_f + h t_w))
  const double Iw = 1000.0 * 400 * (30 + 40) / (12 * 80);
  EXPECT_NEAR(sc[4], Iw, 1e-9 * Iw);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, ThinIWarpingConstant) {
  // I_w = t_f b³ (h − t_f)² / 24 = 12988 cm⁶ for h 20, b 10, t_f 0.85
  Passes(small_models::I_Section);
  const double* sc = DWQB_Section_Shear_Centre();
  ASSERT_NE(sc, nullptr);
  const double d = small_models::kIh - small_models::kItf;
  const double Iw = small_models::kItf * 1000 * d * d / 24;
  EXPECT_NEAR(Iw, 12988, 0.5);
  EXPECT_NEAR(sc[4], Iw, 1e-6 * Iw);
  EXPECT_NEAR(sc[0], 0.0, 1e-9);
  EXPECT_NEAR(sc[1], 0.0, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, BoxCarriesTheBredtFlow) {
  // square box of centreline side 10, t 1: the circulating flow of a unit
  // twist is 2 A_m / Σ(L/t) and its torque 4 A_m² / Σ(L/t); scaled to a unit
  // torque the flow is 1 / (2 A_m)
  Passes(small_models::Box);
  const DWQB_Result_Group* s = Get_DWQB_Section_Group();
  const double Am = 100, sum_l_t = 40;
  EXPECT_NEAR(std::fabs(s->torque), 4 * Am * Am / sum_l_t, 1e-9);
  EXPECT_EQ(s->n_cells, 1);
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) EXPECT_NEAR(l->result->q_t, 1 / (2 * Am), 1e-12);
  // I_T = Σ t³ L / 3 + 4 A_m² / Σ(L/t) = 1013.33 cm⁴
  EXPECT_NEAR(s->values[45] + s->values[46], 4 * 10.0 / 3 + 1000, 1e-9);
  // the box is doubly symmetric: shear centre at the centroid
  EXPECT_NEAR(DWQB_Section_Shear_Centre()[0], 0.0, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, TwoCellBoxSolvesItsCellSystem) {
  // two cells of 10 × 10, t 1, sharing the web: [[40, −10], [−10, 40]] q = [2 A_m, 2 A_m]
  // gives q = 200 / 30 in both, and the torque Σ q 2 A_m = 2 × (20/3) × 200
  Passes(small_models::Two_Cell_Box);
  const DWQB_Result_Group* s = Get_DWQB_Section_Group();
  EXPECT_EQ(s->n_cells, 2);
  const double q = 200.0 / 30;
  EXPECT_NEAR(std::fabs(s->torque), 2 * q * 200, 1e-9);
  // scaled to a unit torque; the web between two equal flows carries none
  EXPECT_NEAR(std::fabs(Find_DWQB_Line(1)->result->q_t), q / (2 * q * 200), 1e-12);
  EXPECT_NEAR(Find_DWQB_Line(7)->result->q_t, 0.0, 1e-12);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, StripCarriesAUnitShearForce) {
  Passes(small_models::Strip);
  const DWQB_Result_Group* s = Get_DWQB_Section_Group();
  EXPECT_NEAR(std::fabs(s->forces[0]), 1.0, 1e-9);
  EXPECT_NEAR(s->forces[2], 0.0, 1e-9);
  EXPECT_EQ(s->torque, 0.0);
  // shear factor of a rectangle for shear along its length: A ∫q²/t ds = 6/5
  EXPECT_NEAR(s->shear_energy[0], 6.0 / 5, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, WarpingFlowsOfTheThinI) {
  // a unit warping torque is carried by the flanges as two opposite shear
  // forces 1 / (h − t_f); the warping ordinate about the shear centre runs to
  // ± (b / 2)(h − t_f) / 2 at the flange tips
  Passes(small_models::I_Section);
  const double d = small_models::kIh - small_models::kItf;
  const double top = Find_DWQB_Line(1)->result->forces[4] + Find_DWQB_Line(2)->result->forces[4];
  const double bottom = Find_DWQB_Line(3)->result->forces[4] + Find_DWQB_Line(4)->result->forces[4];
  EXPECT_NEAR(std::fabs(top), 1 / d, 1e-9);
  EXPECT_NEAR(top + bottom, 0.0, 1e-12);
  EXPECT_NEAR(Find_DWQB_Line(5)->result->forces[5], 0.0, 1e-12);  // the web carries none
  const DWQB_Result_Group* s = Get_DWQB_Section_Group();
  EXPECT_NEAR(s->omega_max, 5 * d / 2, 1e-9);
  EXPECT_NEAR(s->omega_min, -5 * d / 2, 1e-9);

  // a strip has no warping constant: no warping flows at all
  Passes(small_models::Strip);
  const DWQB_Line_Result* r = Find_DWQB_Line(1)->result;
  for (double q : r->qw) EXPECT_EQ(q, 0.0);
  EXPECT_EQ(Get_DWQB_Section_Group()->forces[4], 0.0);
  EXPECT_EQ(Get_DWQB_Section_Group()->warp_energy, 0.0);
  Clear_DWQB_Model();
}

TEST(DwqbPasses, ExtremeFlowsOverTheStations) {
  // strip of length 10, t 1, unit shear along it: q runs from 0 at the free
  // ends to 1.5 V / L in the middle (11 stations hit both)
  Passes(small_models::Strip);
  double lo[5], hi[5];
  EXPECT_EQ(Sum_Line_Stations(0, 0, lo, 0.0, hi, 0), 1);
  EXPECT_NEAR(std::max(std::fabs(lo[0]), std::fabs(hi[0])), 0.15, 1e-9);
  EXPECT_NEAR(std::min(std::fabs(lo[0]), std::fabs(hi[0])), 0.0, 1e-9);
  Clear_DWQB_Model();
  // box of side 10: the unit torque's flow 1 / (2 A_m) on every station, as a
  // stress over t 1 the same
  Passes(small_models::Box);
  EXPECT_EQ(Sum_Line_Stations(0, 5, lo, 0.0, hi, 1), 1);
  EXPECT_NEAR(lo[2], 0.005, 1e-12);
  EXPECT_NEAR(hi[2], 0.005, 1e-12);
  Clear_DWQB_Model();
}
