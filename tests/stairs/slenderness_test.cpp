#include "stairs/analysis/slenderness.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "annex/na_ec2_block.hpp"

namespace {

Slenderness_Record Ec2_Record(double rho, double rho_c, double k) {
  Slenderness_Record r{};
  r.inputs[kSlenderValueA] = rho;
  r.inputs[kSlenderValueB] = rho_c;
  r.inputs[kSlenderValueC] = 5.0;  // sqrt(fck), fck 25
  r.inputs[kSlenderSpan] = 1.5;
  r.inputs[kSlenderValueF] = 1.0;
  r.inputs[kSlenderDepth] = 13.0;
  r.inputs[kSlenderEta] = 1.0;
  r.inputs[kSlenderK] = k;
  return r;
}

struct Ec2_Case {
  double rho;
  bool own_rules;   // an annex block with its own rules
  double limit;
};

class SlendernessEc2Test : public ::testing::TestWithParam<Ec2_Case> {};

TEST_P(SlendernessEc2Test, SpanToDepthLimit) {
  const Ec2_Case& c = GetParam();
  NA_EC2_Block block{};
  block.variant = c.own_rules ? 1 : 0;
  Slenderness_Record r = Ec2_Record(c.rho, 0.0, 1.0);
  EXPECT_EQ(Check_Slenderness(2, &r, &block), 0);
  EXPECT_NEAR(r.inputs[kSlenderLimit], c.limit, 1e-9);
  EXPECT_NEAR(r.inputs[kSlenderRatio], 100.0 * 1.5 / 13.0, 1e-12);
  // Without any block the limit is not bounded either.
  if (!c.own_rules) {
    Slenderness_Record r2 = Ec2_Record(c.rho, 0.0, 1.0);
    Check_Slenderness(2, &r2, nullptr);
    EXPECT_NEAR(r2.inputs[kSlenderLimit], c.limit, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Fck25, SlendernessEc2Test,
                         ::testing::Values(Ec2_Case{0.005, false, 18.5},
                                           Ec2_Case{0.005, true, 18.5},
                                           Ec2_Case{0.0025, false, 42.0},
                                           Ec2_Case{0.0025, true, 35.0},
                                           Ec2_Case{0.01, false, 14.75},
                                           Ec2_Case{0.01, true, 14.75}));

TEST(SlendernessTest, Ec2Factors) {
  // K, flanged section and steel stress multiply the basic value; the bound
  // is 35 K.
  Slenderness_Record r = Ec2_Record(0.0025, 0.0, 1.3);
  r.inputs[kSlenderValueF] = 3.5;
  r.inputs[kSlenderValueE] = 1.1;
  Check_Slenderness(2, &r, nullptr);
  EXPECT_NEAR(r.inputs[kSlenderLimit], 42.0 * 1.3 * 0.8 * 1.1, 1e-9);
  NA_EC2_Block block{};
  block.variant = 1;
  r.inputs[kSlenderValueF] = 1.0;
  r.inputs[kSlenderValueE] = 0.0;
  r.inputs[kSlenderEta] = 0.9;
  Check_Slenderness(2, &r, &block);
  EXPECT_NEAR(r.inputs[kSlenderLimit], 0.9 * 35.0 * 1.3, 1e-9);
}

TEST(SlendernessTest, Ec2FailsWhenRatioExceedsLimit) {
  Slenderness_Record r = Ec2_Record(0.01, 0.0, 1.0);
  r.inputs[kSlenderSpan] = 2.0;
  r.inputs[kSlenderDepth] = 10.0;  // 20 > 14.75
  EXPECT_EQ(Check_Slenderness(2, &r, nullptr), 1);
  EXPECT_NEAR(r.inputs[kSlenderRatio], 20.0, 1e-12);
}

TEST(SlendernessTest, InconsistentInputsMarkBothResults) {
  // rho > rho0 with rho' = rho; and a depth of 0.
  Slenderness_Record r = Ec2_Record(0.01, 0.01, 1.0);
  EXPECT_EQ(Check_Slenderness(2, &r, nullptr), 1);
  EXPECT_EQ(r.inputs[kSlenderRatio], -1.0);
  EXPECT_EQ(r.inputs[kSlenderLimit], -1.0);
  Slenderness_Record d0 = Ec2_Record(0.005, 0.0, 1.0);
  d0.inputs[kSlenderDepth] = 0.0;
  EXPECT_EQ(Check_Slenderness(2, &d0, nullptr), 1);
  EXPECT_EQ(d0.inputs[kSlenderRatio], -1.0);
  Slenderness_Record din = Ec2_Record(0.0, 0.0, 1.0);
  din.inputs[kSlenderDepth] = 0.0;
  EXPECT_EQ(Check_Slenderness(0, &din, nullptr), 1);
  EXPECT_EQ(din.inputs[kSlenderLimit], -1.0);
}

TEST(SlendernessTest, SkippedWithoutEtaOrReinforcement) {
  Slenderness_Record r = Ec2_Record(0.005, 0.0, 1.0);
  r.inputs[kSlenderEta] = 0.0;
  r.inputs[kSlenderRatio] = 7.0;
  EXPECT_EQ(Check_Slenderness(2, &r, nullptr), 0);
  EXPECT_EQ(r.inputs[kSlenderRatio], 0.0);
  EXPECT_EQ(r.inputs[kSlenderLimit], 0.0);
  Slenderness_Record none = Ec2_Record(0.0, 0.0, 1.0);
  EXPECT_EQ(Check_Slenderness(2, &none, nullptr), 0);
  EXPECT_EQ(none.inputs[kSlenderLimit], 0.0);
}

struct Din_Case {
  double m1, q;
  double alpha;
};

class SlendernessDinTest : public ::testing::TestWithParam<Din_Case> {};

TEST_P(SlendernessDinTest, EffectiveLength) {
  const Din_Case& c = GetParam();
  Slenderness_Record r{};
  r.inputs[kSlenderValueA] = c.m1 * c.q * 4.0 * 4.0;
  r.inputs[kSlenderValueC] = c.q;
  r.inputs[kSlenderSpan] = 4.0;
  r.inputs[kSlenderDepth] = 14.0;
  r.inputs[kSlenderEta] = 1.0;
  const int result = Check_Slenderness(0, &r, nullptr);
  EXPECT_NEAR(r.inputs[kSlenderK], c.alpha, 1e-12);
  EXPECT_NEAR(r.inputs[kSlenderRatio], 100.0 * c.alpha * 4.0 / 14.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.inputs[kSlenderLimit], 35.0);
  EXPECT_EQ(result, r.inputs[kSlenderRatio] > 35.0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EndMoments, SlendernessDinTest,
                         ::testing::Values(Din_Case{0.0, 0.0, 1.0}, Din_Case{-0.125, 10.0, 0.8},
                                           Din_Case{-1.0 / 6.0, 10.0, 0.6}));

TEST(SlendernessTest, DinEndMomentsBeyondRangeAreInconsistent) {
  Slenderness_Record r{};
  r.inputs[kSlenderValueA] = -0.25 * 160.0;  // k = -0.25 < -5/24
  r.inputs[kSlenderValueC] = 10.0;
  r.inputs[kSlenderSpan] = 4.0;
  r.inputs[kSlenderDepth] = 14.0;
  r.inputs[kSlenderEta] = 1.0;
  EXPECT_EQ(Check_Slenderness(0, &r, nullptr), 1);
  EXPECT_EQ(r.inputs[kSlenderRatio], 0.0);
}

}  // namespace
