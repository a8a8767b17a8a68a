// Partial internal forces method against the closed forms of plastic
// interaction.

#include "steel/tsv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kF = 23.5;  // kN/cm²
constexpr TSV_Material kSteel{kF, kF};

// The thin I h 20, b 10, s 0.56, t 0.85 as two flanges and a web.
TSV_Section Thin_I() {
  TSV_Section s{};
  s.type = TSV_TWO_FLANGES;
  s.z_o = -9.575, s.b_o = 10, s.t_o = 0.85;
  s.z_u = 9.575, s.b_u = 10, s.t_u = 0.85;
  s.h_s = 18.3, s.t_s = 0.56;
  return s;
}
const double kWpl = 10 * 0.85 * 19.15 + 0.56 * 18.3 * 18.3 / 4;  // 209.66 cm³

TSV_Section Round(int type, double D, double t) {
  TSV_Section s{};
  s.type = type;
  s.h_s = D, s.t_s = t;
  return s;
}

TEST(Tsv, ThinIReachesItsPlasticMoment) {
  EXPECT_NEAR(kWpl, 209.66, 0.005);
  const TSV_Section s = Thin_I();
  TSV_Result r{};
  const TSV_Forces half{0, 0, 0, 0, 0.5 * kF * kWpl, 0, 0, 0};
  ASSERT_TRUE(Eval_TSV(&half, &kSteel, &s, &r, nullptr));
  EXPECT_EQ(r.flags, 0x170001Fu);
  EXPECT_NEAR(r.M_S_max, kF * kWpl, 1e-9 * kF * kWpl);
  EXPECT_NEAR(r.M_S_min, -kF * kWpl, 1e-9 * kF * kWpl);
  EXPECT_NEAR(r.U, 0.5, 1e-12);
  ASSERT_EQ(Calc_TSV(&half, &kSteel, &s, &r), 1);
  EXPECT_NEAR(r.U, 0.5, 0.5 * 0.005);
  EXPECT_GE(r.U, 0.5);

  // At the start utilisation 0.997 no search: U stays as evaluated.
  const TSV_Forces near{0, 0, 0, 0, 0.997 * kF * kWpl, 0, 0, 0};
  ASSERT_EQ(Calc_TSV(&near, &kSteel, &s, &r), 1);
  EXPECT_DOUBLE_EQ(r.U, 0.997);

  // Twice the plastic moment: the search scales the load down to the limit.
  const TSV_Forces twice{0, 0, 0, 0, 2 * kF * kWpl, 0, 0, 0};
  ASSERT_EQ(Calc_TSV(&twice, &kSteel, &s, &r), 1);
  EXPECT_NEAR(r.U, 2, 2 * 0.005);
  EXPECT_TRUE(r.flags & TSV_U_VALID);

  // Web shear alone: tau = V / (h t) and the reduced web.
  const TSV_Forces shear{0, 0, 100, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Eval_TSV(&shear, &kSteel, &s, &r, nullptr));
  const double U_tau = 100 / (18.3 * 0.56) * std::sqrt(3.0) / kF;
  EXPECT_NEAR(r.U_tau_s, U_tau, 1e-12);
  EXPECT_NEAR(r.rho_s, std::sqrt(1 - U_tau * U_tau), 1e-12);
  EXPECT_EQ(r.U_tau_o, 0);

  // A web without flanges is not modelled.
  TSV_Section web = s;
  web.b_o = web.b_u = 0;
  ASSERT_EQ(Calc_TSV(&half, &kSteel, &web, &r), 1);
  EXPECT_EQ(r.flags, TSV_WEB);
  EXPECT_EQ(r.U, 0);
  EXPECT_EQ(Calc_TSV(&half, &kSteel, &s, nullptr), 0);
  TSV_Search_Context none{&half, &kSteel, &s, nullptr, 0.9975};
  int flag = 0;
  EXPECT_EQ(Eval_TSV_Scaled(&none, &flag, 1), 10.0);
  EXPECT_EQ(flag, 1);
}

// Plastic ring: M/M_pl = cos(pi n / 2) is the limit.
TEST(Tsv, RingAndRectangleLimits) {
  const double D = 20, t = 2, ra = 10, ri = 8;
  const double N_pl = std::numbers::pi * kF * (ra * ra - ri * ri), M_pl = 4.0 / 3.0 * kF * (ra * ra * ra - ri * ri * ri);
  const TSV_Section tube = Round(TSV_TUBE, D, t);
  TSV_Result r{};
  for (double n : {0.0, 0.3, 0.6, 0.9}) {
    const TSV_Forces f{n * N_pl, 0, 0, 0, std::cos(std::numbers::pi * n / 2) * M_pl, 0, 0, 0};
    ASSERT_TRUE(Eval_TSV(&f, &kSteel, &tube, &r, nullptr));
    EXPECT_NEAR(r.U, 1, 1e-9) << n;
    EXPECT_EQ(r.flags, 0x1C0001Fu);
  }
  // Beyond its normal-force capacity: no valid U at first, then U = 1/lambda.
  const TSV_Forces over{1.5 * N_pl, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Eval_TSV(&over, &kSteel, &tube, &r, nullptr));
  EXPECT_EQ(r.flags, 0xC00011u);
  ASSERT_EQ(Calc_TSV(&over, &kSteel, &tube, &r), 1);
  EXPECT_TRUE(r.flags & TSV_U_VALID);
  EXPECT_NEAR(r.U, 1.5, 1.5 * 0.005);
  EXPECT_GT(r.U, 1);

  // Rectangle B 20, T 10: M/M_pl + n² = 1 with M_pl = f B² T / 4.
  TSV_Section rect = Round(TSV_RECTANGLE, 20, 10);
  const double Np = kF * 200, Mp = kF * 400 * 10 / 4;
  int status = -1;
  for (double n : {0.0, 0.5, 0.8}) {
    const TSV_Forces f{n * Np, 0, 0, 0, (1 - n * n) * Mp, 0, 0, 0};
    ASSERT_TRUE(Eval_TSV(&f, &kSteel, &rect, &r, &status));
    EXPECT_NEAR(r.U, 1, 1e-12) << n;
    EXPECT_NEAR(r.U_My, 1, 1e-12);
    EXPECT_EQ(status, 0);
  }
  // Sides exchanged: M_z now bends about the long side first.
  rect = Round(TSV_RECTANGLE, 10, 20);
  const TSV_Forces fz{0, 0, 0, 0, 0, 0.5 * Mp, 0, 0};
  ASSERT_EQ(Calc_TSV(&fz, &kSteel, &rect, &r), 1);
  EXPECT_NEAR(r.U_MS, 0.5, 1e-12);
  EXPECT_NEAR(r.U_My, 0.5, 1e-12);
  EXPECT_EQ(r.flags, 0x148001Fu);
}

TEST(Tsv, TeeTakesTheWeakAxisInItsFlange) {
  TSV_Section s = Thin_I();
  s.type = TSV_ONE_FLANGE;
  s.b_u = s.t_u = 0;
  // M_z alone: the flange carries it; its limit is f t b² / 4.
  const double Mz = 0.5 * kF * 0.85 * 100 / 4;
  const TSV_Forces f{0, 2, 0, 0, 0, Mz, 0, 0};
  TSV_Result r{};
  ASSERT_TRUE(Eval_TSV(&f, &kSteel, &s, &r, nullptr));
  EXPECT_EQ(r.V_o, 2);
  EXPECT_NEAR(r.M_o, Mz, 1e-12);
  EXPECT_NEAR(r.U_MS_o, 0.5, 1e-3);
  EXPECT_EQ(r.U_MS_u, -1);  // absent: not computed
}

}  // namespace
