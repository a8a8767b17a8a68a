// Shear resistance of a web without shear reinforcement.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "annex/designation.hpp"
#include "annex/na_ec2_block.hpp"
#include "material/material_set.hpp"
#include "rcdesign/shear_design.hpp"
#include "shear_fixture.hpp"

namespace {

using shear_test::Edition_Guard;
using shear_test::Shear_Materials;

TEST(CalcVRdc, Eurocode622HandValues) {
  Shear_Materials m(1);
  struct Row {
    double d, b_w, a_sl, sigma_cp;
    int with_v_min;
    double expected;
    int flags;
  } rows[] = {
      // k = 1.6325, rho_l = 1 %: 0.12 k (30)^(1/3) = 0.6087 MN/m² > v_min 0.3998
      {500, 300, 1500, 0.0, 1, 91.30, 0},
      {500, 300, 1500, -2.0, 1, 136.30, 0},
      // tension lowers, never below zero
      {500, 300, 1500, 10.0, 1, 0.0, 0},
      // rho_l capped at 2 %
      {500, 300, 9000, 0.0, 1, 0.12 * 1.6324555 * std::cbrt(60.0) * 150.0, 0},
      // no reinforcement: v_min governs (k = 1.6325)
      {500, 300, 0, 0.0, 1, 0.035 * std::pow(1.6324555, 1.5) * std::sqrt(30.0) * 150.0, 0x10000},
      {500, 300, -5, 0.0, 0, 0.0, 0},
      // d below 200 mm: k = 2 exactly
      {150, 1000, 1500, 0.0, 0, 0.12 * 2.0 * std::cbrt(100.0 * 0.01 * 30.0) * 150.0, 0},
  };
  for (const Row& r : rows) {
    int32_t flags = -7;
    const double v = Calc_VRdc(&m.ms, r.with_v_min, r.d, r.b_w, r.a_sl, r.sigma_cp, 1.0, &flags);
    EXPECT_NEAR(v, r.expected, 0.05) << r.d << " " << r.a_sl << " " << r.sigma_cp;
    EXPECT_EQ(flags, r.flags) << r.d << " " << r.a_sl;
  }
  // factor multiplies; null flags accepted
  EXPECT_NEAR(Calc_VRdc(&m.ms, 1, 500, 300, 1500, 0.0, 0.5, nullptr), 45.65, 0.03);
}

TEST(CalcVRdc, Din1045_1Editions) {
  Shear_Materials m(0);
  {
    // 2001: C = 0.1, v_min = 0.0525/gamma_c k sqrt(k fck)
    Edition_Guard g(1);
    EXPECT_NEAR(Calc_VRdc(&m.ms, 0, 500, 300, 1500, 0.0, 1.0, nullptr),
                0.1 * 1.6324555 * std::cbrt(30.0) * 150.0, 0.01);
  }
  Edition_Guard g(0);
  // 2008: C = 0.15/1.5 too, and kappa1 by d: 0.0525 up to 600, 0.045 at 700,
  // 0.0375 from 800 mm.
  for (auto [d, kappa1] : {std::pair{500.0, 0.0525}, {700.0, 0.045}, {900.0, 0.0375}}) {
    const double k = 1.0 + std::sqrt(200.0 / d);
    int32_t flags = 0;
    const double v = Calc_VRdc(&m.ms, 1, d, 300, 0.0, 0.0, 1.0, &flags);
    EXPECT_NEAR(v, kappa1 / 1.5 * std::sqrt(k * k * k * 30.0) * 300 * d * 0.001, 0.01) << d;
    EXPECT_EQ(flags, 0x10000);
  }
}

TEST(CalcVRdc, OnormIgnoresVminFactorAndFlags) {
  Shear_Materials m(2);
  int32_t flags = -1;
  const double a = Calc_VRdc(&m.ms, 1, 500, 300, 1500, -1.0, 0.5, &flags);
  const double b = Calc_VRdc(&m.ms, 0, 500, 300, 1500, -1.0, 1.0, nullptr);
  EXPECT_GT(a, 0.0);
  EXPECT_DOUBLE_EQ(a, b);
  EXPECT_EQ(flags, 0);
}

}  // namespace
