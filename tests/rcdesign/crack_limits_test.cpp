// Limit values of the crack checks.

#include <gtest/gtest.h>

#include <cmath>

#include "rcdesign/crack_limits.hpp"

namespace {

// For selectors 0 and 1 of Crack_Factor_Kt the 9.0 has no effect; selector 2 hands back the value
// passed with it.
TEST(CrackFactors, TablesByDurationAndBond) {
  EXPECT_DOUBLE_EQ(Crack_Factor_Kt(0, 9.0), 0.4);
  EXPECT_DOUBLE_EQ(Crack_Factor_Kt(1, 9.0), 0.6);
  EXPECT_DOUBLE_EQ(Crack_Factor_Kt(2, 0.45), 0.45);
  EXPECT_DOUBLE_EQ(Crack_Factor_Beta2(0), 0.5);
  EXPECT_DOUBLE_EQ(Crack_Factor_Beta2(1), 1.0);
  EXPECT_DOUBLE_EQ(Crack_Factor_Beta1(1), 0.5);
  EXPECT_DOUBLE_EQ(Crack_Factor_K1(0), 0.8);
  EXPECT_DOUBLE_EQ(Crack_Factor_K1(1), 1.6);
  EXPECT_DOUBLE_EQ(Crack_Factor_E1(0), 0.88);
  EXPECT_DOUBLE_EQ(Crack_Factor_E2(1), 1.02);
  // Diameters are held between 1 and 60, so 0.2 rises to the lower bound and 75 falls to the upper
  // one.
  EXPECT_DOUBLE_EQ(Clamp_Limit_Diameter(0.2), 1.0);
  EXPECT_DOUBLE_EQ(Clamp_Limit_Diameter(75.0), 60.0);
}

TEST(CrackLimitStrain, SteelStrainPerMille) {
  // 1000 * 300 / 200000 = 1.5: the factor 1000 turns the strain into per mille.
  EXPECT_DOUBLE_EQ(Crack_Limit_Strain(300.0, 200000.0), 1.5);
  EXPECT_DOUBLE_EQ(Crack_Limit_Strain(0.0, 200000.0), 0.0);
}

// Table 7.2N values at the tabulated points and between them.
TEST(CrackTableEN, LimitDiameterTable) {
  struct Case { double sigma, wk, phi; };
  // Off-grid cases interpolate: at stress 300 the limit is 11 for wk 0.3 and 9 for wk 0.25. The
  // last three cases lie outside the range of the others and must still set a limit rather than
  // ask for more steel.
  const Case cases[] = {
      {240, 0.4, 20}, {240, 0.3, 16}, {240, 0.2, 12}, {160, 0.4, 40}, {160, 0.3, 32},
      {160, 0.2, 25}, {400, 0.2, 4},  {300, 0.25, 9}, {300, 0.3, 11}, {20, 0.1, 40},
      {320, 0.05, 5}, {320, 0.6, 12},
  };
  for (const Case& c : cases) {
    Crack_Limit_Outcome o = Crack_Table_Diameter_EN(c.sigma, c.wk);
    // The action decides which field of the outcome counts, so the limit is compared only once
    // crack_limit_set is certain.
    ASSERT_EQ(o.action, crack_limit_set) << c.sigma << " " << c.wk;
    EXPECT_NEAR(o.limit, c.phi, 1e-9) << c.sigma << " " << c.wk;
  }
}

TEST(CrackTableEN, EmptyEntriesAndHighStressRaiseTheArea) {
  Crack_Limit_Outcome o = Crack_Table_Diameter_EN(430.0, 0.2);
  EXPECT_EQ(o.action, crack_limit_raise_area);
  // For wk 0.2 the usable stresses end at 400, so the steel area has to grow by 430 / 400 = 1.075
  // to bring the stress back to that value. For wk 0.3 they end at 450.
  EXPECT_NEAR(o.raise_factor, 430.0 / 400.0, 1e-12);
  o = Crack_Table_Diameter_EN(500.0, 0.3);
  EXPECT_EQ(o.action, crack_limit_raise_area);
  EXPECT_NEAR(o.raise_factor, 500.0 / 450.0, 1e-12);
}

TEST(CrackLimitEN, ScaledByTensileStrength) {
  // wk 0.25, sigma 300: phi* 9 mm; (1 - 0.4) 300 * 10/500 = 3.6 > 2.9.
  Crack_Limit_Outcome o = Crack_Limit_EN_1992(0, 300.0, 200000.0, 0.25, 2.9, 0.4, 10.0, 500.0);
  ASSERT_EQ(o.action, crack_limit_set);
  // The larger of the tensile strength and the stress term scales the limit: 9 * 3.6 / 2.9 is
  // about 11.17 mm.
  EXPECT_NEAR(o.limit, 9.0 * 3.6 / 2.9, 1e-9);
  // German annex: phi* = 3.48e6 wk / sigma^2 for Es 200000.
  o = Crack_Limit_EN_1992(1, 250.0, 200000.0, 0.3, 2.9, 0.4, 10.0, 500.0);
  // The stress term would be 0.6 * 250 * 10 / 500 = 3.0 here, above 2.9, yet it leaves no trace:
  // the annex limit stays at about 16.7 mm.
  EXPECT_NEAR(o.limit, 3.48e6 * 0.3 / (250.0 * 250.0), 1e-9);
  o = Crack_Limit_EN_1992(1, 250.0, 200000.0, 0.3, 1.45, 0.4, 10.0, 500.0);
  // Under the annex the limit follows the tensile strength itself, so 1.45 / 2.9 halves it.
  EXPECT_NEAR(o.limit, 0.5 * 3.48e6 * 0.3 / (250.0 * 250.0), 1e-9);
  // A stress of 0 gives a limit of 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(Crack_Limit_EN_1992(0, 0.0, 2e5, 0.3, 2.9, 0.4, 10, 500).limit, 0.0);
}

// EN 1992-1-1 eq. (7.6N): kc hcr / (2 (h - d)), kc of eq. (7.1) for a
// rectangle: 0.4 (1 - sigma_c / (k1 (h / h*) fct,eff)), k1 = 1.5 under
// compression and 2 h* / (3 h) under tension, h* = min(h, 1 m).
TEST(CrackLimitEN, BendingFactorOfEquation76N) {
  // Lengths are in cm. The compressed row gives kc = 0.4 * (1 - 1 / 4.35), about 0.308, and a
  // factor of about 0.486; the row in tension gives about 1.19, so the factor may exceed 1.
  // Without a tension zone it is 1 and leaves the diameter alone.
  struct {
    double sigma_c, fct, h, hcr, h_d, factor;
  } rows[] = {
      {0.0, 2.9, 16.0, 8.0, 3.0, 0.4 * 8.0 / 6.0},                           // pure bending
      {1.0, 2.9, 30.0, 12.0, 3.8, 0.4 * (1.0 - 1.0 / (1.5 * 2.9)) * 12.0 / 7.6},  // compressed
      {-0.5, 2.9, 30.0, 18.0, 3.8, 0.4 * (1.0 + 0.5 / (2.0 / 3.0 * 2.9)) * 18.0 / 7.6},
      {0.0, 2.9, 150.0, 75.0, 5.0, 0.4 * 75.0 / 10.0},                       // h* = 1 m, h/h* 1.5
      {10.0, 2.9, 30.0, 5.0, 3.8, 0.0},                                      // kc no less than 0
      {0.0, 2.9, 16.0, 0.0, 3.0, 1.0},                                       // no tension zone
  };
  for (const auto& r : rows)
    EXPECT_NEAR(Crack_Bending_Factor_EN(r.sigma_c, r.fct, r.h, r.hcr, r.h_d), r.factor, 1e-12)
        << r.sigma_c << " " << r.h;
  // The factor scales the recommended limit diameter, not the German annex's.
  const Crack_Limit_Outcome o = Crack_Limit_EN_1992(0, 240.0, 200000.0, 0.3, 2.9, 0.4, 10.0, 5000.0, 0.5);
  // The large area of 5000 keeps the stress term at 0.288, below 2.9, so the strength scale is 1
  // and the bending factor alone turns 16 into 8.
  EXPECT_NEAR(o.limit, 16.0 * 0.5, 1e-9);
  EXPECT_NEAR(Crack_Limit_EN_1992(1, 250.0, 200000.0, 0.3, 2.9, 0.4, 10.0, 500.0, 0.5).limit,
              3.48e6 * 0.3 / (250.0 * 250.0), 1e-9);
}

TEST(CrackLimitDIN1045_1, FormulaAndScale) {
  double phi = Crack_Limit_DIN_1045_1(250.0, 200000.0, 0.3, 3.0, 0.4, 1.0, 500.0);
  // The 18 is 6 times the strength 3.0 passed in, which gives a limit of 17.28.
  EXPECT_NEAR(phi, 18.0 * 200000.0 * 0.3 / 62500.0, 1e-9);
  EXPECT_DOUBLE_EQ(Crack_Limit_DIN_1045_1(250.0, 2e5, 0.3, 3.0, 0.4, 1.0, 0.0), 0.0);
}

TEST(CrackLimitONORM, TablesAndStressBeyondThem) {
  Crack_Limit_Outcome o = Crack_Limit_ONORM(320.0, 0.15, 5.0, 500.0, 1.0, 3000.0, 0.0, 100.0);
  EXPECT_EQ(o.action, crack_limit_raise_area);
  // The tables end at different stresses, 300 for a width of 0.15 and 380 for 0.3, so the raise
  // factor depends on the crack width asked for.
  EXPECT_NEAR(o.raise_factor, 320.0 / 300.0, 1e-12);
  o = Crack_Limit_ONORM(400.0, 0.3, 5.0, 500.0, 1.0, 3000.0, 0.0, 100.0);
  EXPECT_NEAR(o.raise_factor, 400.0 / 380.0, 1e-12);
  // w 30, rho' 1.0 (5/500 * 100), sigma 240: 24 mm; without d no factor.
  o = Crack_Limit_ONORM(240.0, 0.3, 5.0, 500.0, 1.0, 3000.0, 0.0, 100.0);
  ASSERT_EQ(o.action, crack_limit_set);
  EXPECT_NEAR(o.limit, 24.0, 1e-9);
  // w 15, rho' 1.25 between rows 1.0 and 1.5 at 220: (9 + 11)/2.
  o = Crack_Limit_ONORM(220.0, 0.15, 6.25, 500.0, 1.0, 3000.0, 0.0, 100.0);
  EXPECT_NEAR(o.limit, 10.0, 1e-9);
  // w 0.225 mm halfway between the tables: (7 + 24)/2 at 240, rho' 1.0.
  o = Crack_Limit_ONORM(240.0, 0.225, 5.0, 500.0, 1.0, 3000.0, 0.0, 100.0);
  EXPECT_NEAR(o.limit, 15.5, 1e-9);
  // Partly in tension: f = max(Act/(5 d b), 1) = 500/(5 * 0.5 * 100) = 2.
  o = Crack_Limit_ONORM(240.0, 0.3, 5.0, 500.0, 1.0, 3000.0, 0.5, 100.0);
  EXPECT_NEAR(o.limit, 48.0, 1e-9);
}

TEST(CrackLimitDIN1045_88, RowInterpolationAndFactors) {
  Crack_Limit_Outcome o = Crack_Limit_DIN_1045_88(0, 300.0, 435.0, 1.0, 0.0, 30.0, 0.0, 10.0);
  ASSERT_EQ(o.action, crack_limit_set);
  // The entries are 25 at stress 280 and 16 at 350, so 300 gives about 22.43. The cap of 0.8 * 435
  // = 348 does not act on this call.
  EXPECT_NEAR(o.limit, 16.0 + 9.0 * 50.0 / 70.0, 1e-9);
  // Spacing between the 16 and 25 mm entries of row 0: 15 .. 20 cm.
  EXPECT_NEAR(o.spacing_limit, 15.0 + 5.0 * (o.limit - 16.0) / 9.0, 1e-9);
  // h_k/(10 d) = 40/(10 * 2) = 2 doubles it.
  o = Crack_Limit_DIN_1045_88(0, 300.0, 435.0, 1.0, 2.0, 40.0, 0.0, 10.0);
  EXPECT_NEAR(o.limit, 2.0 * (16.0 + 9.0 * 50.0 / 70.0), 1e-9);
  // Stress capped at 0.8 fyd: 0.8 * 350 = 280 gives 25 mm.
  o = Crack_Limit_DIN_1045_88(0, 330.0, 350.0, 1.0, 0.0, 30.0, 0.0, 10.0);
  EXPECT_DOUBLE_EQ(o.sigma_used, 280.0);
  EXPECT_NEAR(o.limit, 25.0, 1e-9);
}

TEST(CrackLimitDIN1045_88, EndsAtLowestColumnAndWithoutRow) {
  // At this low stress the row gives 16, and the last argument decides the outcome: 20 lies above
  // that and ends the table, while 12 gets the limit.
  Crack_Limit_Outcome o = Crack_Limit_DIN_1045_88(3, 120.0, 435.0, 1.0, 0.0, 30.0, 0.0, 20.0);
  EXPECT_EQ(o.action, crack_limit_end_table);
  o = Crack_Limit_DIN_1045_88(3, 120.0, 435.0, 1.0, 0.0, 30.0, 0.0, 12.0);
  EXPECT_EQ(o.action, crack_limit_set);
  EXPECT_NEAR(o.limit, 16.0, 1e-9);
  // Row -1 is what Crack_Table_Row_DIN_1045_88 returns when there is no row, so it has to be
  // accepted here.
  EXPECT_EQ(Crack_Limit_DIN_1045_88(-1, 300.0, 435.0, 1.0, 0.0, 30.0, 0.0, 10.0).action,
            crack_limit_end_table);
  // The high strength of 1000 lifts the stress cap to 800; with 435 the stress would be cut to 348
  // and never pass the end of the table at 500.
  o = Crack_Limit_DIN_1045_88(0, 600.0, 1000.0, 1.0, 0.0, 30.0, 0.0, 10.0);
  EXPECT_EQ(o.action, crack_limit_raise_area);
  EXPECT_NEAR(o.raise_factor, 600.0 / 500.0, 1e-12);
}

TEST(CrackWidthByCalculation, RecommendedAndGermanRules) {
  Crack_Width_Calc_Input in{};
  in.variant = 4;
  in.sigma = 250.0;
  in.es = 200000.0;
  in.ecm = 33000.0;
  in.fct_eff = 2.9;
  in.kt = 0.4;
  in.k1 = 0.8;
  // A negative strain counts as 0, which makes k2 = 0.5 as in pure bending.
  in.k2 = Crack_Factor_K2(-0.5, 1.0);
  in.k3 = 3.4;
  in.k4 = 0.425;
  in.wk = 0.3;
  in.phi = 16.0;
  in.cover = 3.0;
  in.as = 10.0;
  in.act = 500.0;  // rho 0.02
  in.area = 3000.0;
  Crack_Width_Calc_Result r = Crack_Width_By_Calculation(in);
  ASSERT_EQ(r.valid, 1);
  // The cover goes from 3 cm to 30 mm: 3.4 * 30 + 0.8 * 0.5 * 0.425 * 16 / 0.02 = 102 + 136 = 238
  // mm.
  EXPECT_NEAR(r.spacing, 238.0, 1e-9);
  EXPECT_NEAR(r.width, 0.220, 0.0005);
  // Here 50 is 1 / rho and 200000 / 33000 the ratio of the moduli; ds comes to about 185 and the
  // width to 238 * 185 / 200000.
  double ds = 250.0 - 0.4 * 2.9 * (50.0 + 200000.0 / 33000.0);
  EXPECT_NEAR(r.strain_diff, 1000.0 * ds / 200000.0, 1e-9);
  EXPECT_NEAR(r.sigma_sr, (250.0 - ds) * 33000.0 / 200000.0, 1e-9);
  in.annex_variant = 1;
  r = Crack_Width_By_Calculation(in);
  // The German rule takes neither the cover nor k1 to k4 into the spacing, which drops to about
  // 222 mm while ds stays the same.
  EXPECT_NEAR(r.spacing, 16.0 / (3.6 * 0.02), 1e-9);
  EXPECT_NEAR(r.width, ds / 200000.0 * 16.0 / (3.6 * 0.02), 1e-12);
  EXPECT_NEAR(r.width, 0.205, 0.001);
  in.as = 0.0;
  EXPECT_EQ(Crack_Width_By_Calculation(in).valid, 0);
}

TEST(CrackWidthByCalculation, K2FromFibreStrains) {
  EXPECT_DOUBLE_EQ(Crack_Factor_K2(1.0, 1.0), 1.0);
  // The sum of both strains over twice the larger one: 2.0 / 3.0.
  EXPECT_DOUBLE_EQ(Crack_Factor_K2(0.5, 1.5), 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(Crack_Factor_K2(-0.5, 1.5), 0.5);
}

}  // namespace

namespace {

TEST(CrackTableRow, EnvironmentRows) {
  const int rows[][2] = {{-1, -1}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {5, 3}, {9, 3}};
  for (const auto& r : rows) EXPECT_EQ(Crack_Table_Row_DIN_1045_88(r[0]), r[1]) << r[0];
}

// Limit and crack width of one method are inverse: the limit diameter gives
// back the limit crack width.
TEST(CrackSchiessl, LimitDiameterReproducesCrackWidth) {
  double fct = Crack_Fct_Eff_Schiessl(30.0, 1.0);
  EXPECT_NEAR(fct, 0.24 * std::pow(30.0, 2.0 / 3.0), 1e-12);
  Crack_Layer_Result r =
      Crack_Limit_Schiessl(250.0, 0.4, 1500.0, 10.0, 3000.0, 1.0, fct, 0.3, 12.0, 200000.0,
                           1.0, 0.5, 0.8);
  ASSERT_EQ(r.valid, 1);
  // Only the diameter differs from the first call: the limit found there replaces the trial value
  // 12, so the width must come out as the 0.3 that was asked for.
  Crack_Layer_Result back =
      Crack_Limit_Schiessl(250.0, 0.4, 1500.0, 10.0, 3000.0, 1.0, fct, 0.3, r.limit, 200000.0,
                           1.0, 0.5, 0.8);
  EXPECT_NEAR(back.width, 0.3, 1e-9);
  // sigma_sr = 0.2 fct / (10/3000).
  EXPECT_NEAR(r.sigma_sr, 0.2 * fct / (10.0 / 3000.0), 1e-9);
  EXPECT_EQ(Crack_Limit_Schiessl(250.0, 0.0, 1500.0, 10.0, 3000.0, 1.0, fct, 0.3, 12.0, 2e5,
                                 1.0, 0.5, 0.8).valid, 0);
}

TEST(CrackNoakowski, LimitDiameterReproducesCrackWidth) {
  Crack_Layer_Result r = Crack_Limit_Noakowski(250.0, 0.0, 30.0, 25.0, 1.0, 1.0, 10.0, 3000.0,
                                               0.3, 12.0, 200000.0, 0.88, 1.12);
  ASSERT_EQ(r.valid, 1);
  Crack_Layer_Result back = Crack_Limit_Noakowski(250.0, 0.0, 30.0, 25.0, 1.0, 1.0, 10.0,
                                                  3000.0, 0.3, r.limit, 200000.0, 0.88, 1.12);
  EXPECT_NEAR(back.width, 0.3, 1e-9);
  double p = std::pow(30.0, 2.0 / 3.0);
  EXPECT_NEAR(Crack_Fct_Noakowski(0.0, 30.0, 25.0, 1.0), 0.6 * p * 0.46 * 0.79, 1e-12);
  EXPECT_DOUBLE_EQ(Crack_Factor_A_Noakowski(0.005), 0.5);
  EXPECT_DOUBLE_EQ(Crack_Factor_A_Noakowski(0.2), 0.22);
}

}  // namespace
