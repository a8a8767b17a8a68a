// Fatigue check of one design part and its driver over the fatigue loads.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "material/material_set.hpp"
#include "rc_fixture.hpp"
#include "rcdesign/fatigue_check.hpp"

namespace {

using rc_test::Code;
using rc_test::Record_Fixture;

// Characteristic values as the serviceability chain hands them on: C25/30
// with fcd = fck, B500 without hardening, no concrete tension.
void Characteristic_Materials(Material_Set& ms) {
  ms.newer_code = 1;
  ms.en1992_1_1 = 1;
  Init_NA_EC2_Block(ms.ec2);
  ms.gamma_c = ms.gamma_s = 1.0;
  Concrete_Entry& c = ms.concrete[0];
  c.class_index = 8;
  c.fck = c.fcd = 25.0;
  c.alpha_cc = 1.0;
  c.eta1 = 1.0;
  rc_test::Set_Parabola_Rectangle(c);
  c.ecm = 31000.0;
  c.fctm = 0.0;
  rc_test::Set_B500_Without_Hardening(ms);
}

// Elastic cracked rectangle with tension steel only: b x²/2 = n As (d - x),
// sigma_s = M / (As z), sigma_c = 2 M / (b x z); m, cm² and MN/m².
struct Cracked {
  double sigma_s, sigma_c;
};
Cracked Cracked_Rectangle(double b, double d, double as_cm2, double n, double m) {
  const double as = as_cm2 * 1e-4, a = n * as;
  const double x = (-a + std::sqrt(a * a + 2.0 * b * a * d)) / b;
  const double z = d - x / 3.0;
  return {m / (as * z) / 1000.0, -2.0 * m / (b * x * z) / 1000.0};
}

// ΔσRsk of straight bars (EN 1992-1-1 Table 6.3N) and γs,fat.
constexpr double kRangeRsk = 162.5;
constexpr double kGammaSFat = 1.15;
constexpr double kRangeLimit = kRangeRsk / kGammaSFat;
// Initial modulus of the parabola law, 2 fc / |eps_c2| = 25000 MN/m²: n = 8.
constexpr double kModularRatio = 200000.0 / 25000.0;
// The hand calculation is linear with that initial modulus.  The parabola's
// secant modulus is 1 - eta/2 of it, eta = eps_c / eps_c2, about 0.86 at
// the edge strain of 0.28 per mille of the largest moment used here (65 kNm).
// The softer edge deepens the compression zone: the edge stress of the
// concrete drops by up to 7 %, the lever arm shortens by less than 1 %, and
// with it the steel stress rises by less than 1 %.
constexpr double kSteelTolerance = 0.01;
constexpr double kConcreteTolerance = 0.07;

// Rectangle 100 x 30 cm, axis distances 5 cm (d = 25 cm), 10 cm² at the
// bottom, bending cases without normal force.
class Fatigue_Check_Test : public ::testing::Test {
 protected:
  Material_Set ms;
  Fatigue_Check_Input in;
  std::vector<double> n, m, v;

  void SetUp() override {
    std::memset(&ms, 0, sizeof(ms));
    Material_Set_Reset(&ms);
    ASSERT_EQ(Material_Set_Alloc(&ms, 1, 2), 0);
    Characteristic_Materials(ms);
    Init_Fatigue_Check_Input(&in);
    in.design_type = 0;
    in.width = 100.0;
    in.height = 30.0;
    in.top_axis_distance = in.bottom_axis_distance = 5.0;
    in.materials = &ms;
    in.steel_range_limit = kRangeLimit;
    in.fcd_fat = 0.85 * (1.0 - 0.004 * 25.0) * 25.0 / 1.5;
    in.check_steel = 1;
    in.as_lower = 10.0;
  }
  void TearDown() override { Material_Set_Free(&ms); }

  void Moments(std::initializer_list<double> ms_kNm) {
    m.assign(ms_kNm);
    n.assign(m.size(), 0.0);
    v.assign(m.size(), 0.0);
    in.case_count = static_cast<int>(m.size());
    in.normal_force = n.data();
    in.moment = m.data();
    in.shear_force = nullptr;
  }
  Cracked Hand(double as, double moment) {
    return Cracked_Rectangle(1.0, 0.25, as, kModularRatio, moment);
  }
};

// EN 1992-1-1 6.8.5: the steel stresses of the frequent moment range on the
// cracked section, within the range limit, leave the reinforcement alone.
TEST_F(Fatigue_Check_Test, SteelRangeOfCrackedRectangleAgainstHandCalculation) {
  struct Row {
    double m_low, m_high;
  };
  for (const Row r : {Row{20.0, 45.0}, Row{0.0, 30.0}}) {
    SCOPED_TRACE(r.m_low);
    Moments({r.m_low, r.m_high});
    in.as_lower = 10.0;
    in.as_upper = 0.0;
    ASSERT_EQ(Check_Fatigue(1, &in), 0);
    const double s_high = Hand(10.0, r.m_high).sigma_s;
    const double s_low = r.m_low > 0.0 ? Hand(10.0, r.m_low).sigma_s : 0.0;
    ASSERT_LT(s_high - s_low, kRangeLimit);  // the row is meant to pass
    EXPECT_DOUBLE_EQ(in.as_lower, 10.0);
    EXPECT_DOUBLE_EQ(in.as_upper, 0.0);
    EXPECT_NEAR(in.sigma_s1_max, s_high, kSteelTolerance * s_high);
    EXPECT_NEAR(in.sigma_s1_min, s_low, kSteelTolerance * s_high);
    EXPECT_NEAR(in.sigma_s1_max_given, in.sigma_s1_max, 1e-9);
    EXPECT_NEAR(in.sigma_s1_min_given, in.sigma_s1_min, 1e-9);
    // no steel at the top: its stresses are not reported
    EXPECT_DOUBLE_EQ(in.sigma_s2_max_given, 0.0);
    EXPECT_NEAR(in.sigma_c_high_given, -Hand(10.0, r.m_high).sigma_c,
                kConcreteTolerance * -Hand(10.0, r.m_high).sigma_c);
  }
}

// A range above ΔσRsk / γs,fat raises the bottom layer: by the factor of
// the first iteration in one-step mode, until the range fits in mode 1,
// not at all in mode 0.
TEST_F(Fatigue_Check_Test, RaisesTensionLayerUntilTheRangeFits) {
  const double given_range = Hand(10.0, 65.0).sigma_s - Hand(10.0, 20.0).sigma_s;
  ASSERT_GT(given_range / kRangeLimit, 1.21);  // iteration 0 raises by 10 %
  struct Row {
    int mode;
    double as_min, as_max;
  };
  for (const Row r : {Row{0, 10.0, 10.0}, Row{2, 11.0, 11.0}, Row{1, 11.0, 40.0}}) {
    SCOPED_TRACE(r.mode);
    Moments({20.0, 65.0});
    in.as_lower = 10.0;
    in.as_upper = 0.0;
    in.increase_mode = r.mode;
    ASSERT_EQ(Check_Fatigue(1, &in), 0);
    EXPECT_GE(in.as_lower, r.as_min - 1e-9);
    EXPECT_LE(in.as_lower, r.as_max + 1e-9);
    EXPECT_DOUBLE_EQ(in.as_upper, 0.0);
    // stresses of the given reinforcement
    EXPECT_NEAR(in.sigma_s1_max_given, Hand(10.0, 65.0).sigma_s,
                kSteelTolerance * Hand(10.0, 65.0).sigma_s);
    // final stresses belong to the last reinforcement evaluated: the final
    // area, except in one-step mode, which stops right after its step
    const double evaluated = r.mode == 2 ? 10.0 : in.as_lower;
    const double s_high = Hand(evaluated, 65.0).sigma_s;
    const double s_low = Hand(evaluated, 20.0).sigma_s;
    EXPECT_NEAR(in.sigma_s1_max, s_high, kSteelTolerance * s_high);
    EXPECT_NEAR(in.sigma_s1_min, s_low, kSteelTolerance * s_high);
    if (r.mode == 1) {
      const double range = in.sigma_s1_max - in.sigma_s1_min;
      EXPECT_LE(range, kRangeLimit * 1.0000002);
      EXPECT_GT(range, 0.97 * kRangeLimit);  // no more steel than needed
    }
  }
}

// EN 1992-1-1 6.8.7: the concrete at the compressed edge.  (1) with the
// damage-equivalent stresses, using 3/7 for the rounded 0.43; (2) the
// simplified rule with its upper bound 0.9.
TEST_F(Fatigue_Check_Test, ConcreteInCompression) {
  struct Row {
    int simplified;
    double fcd_fat;  // 0: the fixture's value
  };
  for (const Row r : {Row{0, 0.0}, Row{1, 0.0}, Row{1, -1.0}}) {
    SCOPED_TRACE(r.simplified + 2 * (r.fcd_fat < 0.0));
    Moments({20.0, 45.0});
    in.as_lower = 10.0;
    in.as_upper = 0.0;
    in.check_concrete = 1;
    in.simplified_method = r.simplified;
    if (r.fcd_fat < 0.0) {
      // a first run gives the smaller edge stress; with low / fcd_fat = 0.9
      // the allowed value exceeds the bound: the rule cannot be met
      ASSERT_EQ(Check_Fatigue(1, &in), 0);
      in.fcd_fat = in.sigma_c_low / 0.9;
    }
    ASSERT_EQ(Check_Fatigue(1, &in), 0);
    const double low = in.sigma_c_low, high = in.sigma_c_high, f = in.fcd_fat;
    EXPECT_NEAR(high, -Hand(10.0, 45.0).sigma_c, kConcreteTolerance * high);
    EXPECT_NEAR(low, -Hand(10.0, 20.0).sigma_c, kConcreteTolerance * high);
    if (r.simplified == 0) {
      const double e = high / f + 3.0 / 7.0 * std::sqrt(1.0 - low / high);
      EXPECT_NEAR(in.concrete_utilisation, e, 1e-12);
      EXPECT_DOUBLE_EQ(in.concrete_ratio, in.concrete_utilisation);
      EXPECT_DOUBLE_EQ(in.concrete_limit, 1.0);
    } else if (r.fcd_fat == 0.0) {
      EXPECT_NEAR(in.concrete_ratio, high / f, 1e-12);
      EXPECT_NEAR(in.concrete_limit, 0.5 + 0.45 * low / f, 1e-12);
      EXPECT_NEAR(in.concrete_utilisation, in.concrete_ratio / in.concrete_limit, 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(in.concrete_utilisation, -1.0);
      EXPECT_NEAR(in.concrete_limit, 0.5 + 0.45 * 0.9, 1e-9);
    }
    EXPECT_DOUBLE_EQ(in.as_lower, 10.0);  // the concrete rule raises nothing
  }
}

// EN 1992-1-1 6.8.7(4): a member without shear reinforcement, simplified
// rule on the shear forces of one sign against V_Rd,c.
TEST_F(Fatigue_Check_Test, ShearWithoutShearReinforcement) {
  Moments({20.0, 45.0});
  v = {50.0, 100.0};
  in.shear_force = v.data();
  in.as_lower = 10.0;
  in.as_upper = 0.0;
  in.check_concrete = 1;
  in.check_shear = 1;
  in.simplified_method = 1;
  in.asw = 0.0;
  ASSERT_EQ(Check_Fatigue(1, &in), 0);
  EXPECT_DOUBLE_EQ(in.shear_high, 100.0);
  EXPECT_DOUBLE_EQ(in.shear_low, 50.0);
  // V_Rd,c = 0.18 / 1.0 k (100 rho fck)^(1/3) b d with characteristic
  // values: k = 1 + sqrt(200 / 250), rho = 10 / 2500
  const double k = 1.0 + std::sqrt(200.0 / 250.0);
  const double v_rdc = 0.18 * k * std::cbrt(100.0 * 0.004 * 25.0) * 1.0 * 0.25 * 1000.0;
  EXPECT_NEAR(in.vrdc_high, v_rdc, 0.001 * v_rdc);
  EXPECT_DOUBLE_EQ(in.vrdc_low, in.vrdc_high);
  EXPECT_NEAR(in.shear_ratio, 100.0 / in.vrdc_high, 1e-12);
  EXPECT_NEAR(in.shear_limit, 0.5 + 0.45 * 50.0 / in.vrdc_low, 1e-12);
  EXPECT_NEAR(in.shear_utilisation, in.shear_ratio / in.shear_limit, 1e-12);
  EXPECT_DOUBLE_EQ(in.asw, 0.0);

  // the damage-equivalent method has no rule for it
  in.simplified_method = 0;
  ASSERT_EQ(Check_Fatigue(1, &in), 0);
  EXPECT_DOUBLE_EQ(in.shear_utilisation, -1.0);
}

// Driver on the record ------------------------------------------------------

class Fatigue_Driver : public Record_Fixture {
 protected:
  Load_Set own{};
  double as[4] = {10.0, 0.0, 0.0, 0.0};

  void TearDown() override {
    Free_Design_Loads(&own);
    Record_Fixture::TearDown();
  }
  void Setup_Record(Code code) {
    Materials(code);
    Rectangle(100.0, 30.0, 5.0, 5.0);
    rec.fatigue_check = 2;
    rec.fatigue_steel = 1;
    rec.fatigue_increase_mode = 1;
    rec.fatigue_strength_steel = kRangeRsk;
    rec.gamma_s_fat = kGammaSFat;
    rec.gamma_c_fat = 1.5;
    rec.asw_design_max = -1.0;  // no shear part
    Material_Set& ms = rec.materials;
    if (code != Code::Din1045_88) {
      ms.gamma_c = ms.gamma_s = 1.0;
      ms.concrete[0].fcd = 25.0;
      ms.concrete[0].eta1 = 1.0;
      ms.concrete[0].alpha_cc = 1.0;
      for (int i = 0; i < 2; ++i) ms.rebar[i].fyd = ms.rebar[i].ftd = 500.0;
    }
    ms.concrete[0].fctm = 0.0;
  }
  void Own_Loads(std::initializer_list<double> moments) {
    const int k = static_cast<int>(moments.size());
    ASSERT_EQ(Alloc_Bar_Design_Loads(&own.bar, k), -1);
    own.n_bar = k;
    int i = 0;
    for (double mm : moments) {
      own.bar[i].load_factor = 1.0;
      own.bar[i++].m = mm;
    }
  }
  int Run(int n_parts = 1, int n_layers = 2) {
    return Run_Fatigue_Checks(&rec, &own, 0.0, 0.0, nullptr, nullptr, n_parts, n_layers, as,
                              nullptr, nullptr, nullptr);
  }
};

// EN 1992-1-1: the range of the frequent loads raises the bottom layer, the
// stresses come back in kN/m², fcd,fat with γc,fat and the set keeps its
// own partial factors.
TEST_F(Fatigue_Driver, RaisesLayerAndRestoresTheFactors) {
  Setup_Record(Code::En1992_1_1);
  rec.fatigue_concrete = 1;
  Own_Loads({20.0, 65.0, 40.0});
  ASSERT_EQ(Run(), 0);
  EXPECT_GT(as[0], 11.0);
  EXPECT_DOUBLE_EQ(as[1], 0.0);
  const double range = rec.fatigue_sigma_s_max[0] - rec.fatigue_sigma_s_min[0];
  EXPECT_LE(range, 1000.0 * kRangeLimit * 1.0000002);
  EXPECT_GT(range, 970.0 * kRangeLimit);
  EXPECT_NEAR(rec.fatigue_sigma_s_max_given[0],
              1000.0 * Cracked_Rectangle(1.0, 0.25, 10.0, kModularRatio, 65.0).sigma_s,
              1000.0 * kSteelTolerance * 300.0);
  // beta_cc(28) = 1, k1 = 0.85: 0.85 (1 - 0.1) 25 / 1.5
  EXPECT_NEAR(rec.fcd_fat, 0.85 * 0.9 * 25.0 / 1.5, 1e-9);
  EXPECT_GT(rec.fatigue_concrete_utilisation[0], 0.0);
  EXPECT_DOUBLE_EQ(rec.materials.gamma_c, 1.0);
  EXPECT_DOUBLE_EQ(rec.materials.gamma_s, 1.0);
}

// DIN 1045 (7.88): only the steel range, with the design values as given
// (n = Es / (2 fcd / 0.002) = 11.43); fcd,fat is 1 and no concrete check.
TEST_F(Fatigue_Driver, Din1045_88SteelRange) {
  Setup_Record(Code::Din1045_88);
  rec.fatigue_concrete = 1;
  rec.fatigue_strength_steel = 180.0;
  rec.gamma_s_fat = 1.0;
  Own_Loads({20.0, 45.0});
  ASSERT_EQ(Run(), 0);
  const double n_ratio = 200000.0 / 17500.0;
  const double s_high = Cracked_Rectangle(1.0, 0.25, 10.0, n_ratio, 45.0).sigma_s;
  const double s_low = Cracked_Rectangle(1.0, 0.25, 10.0, n_ratio, 20.0).sigma_s;
  ASSERT_LT(s_high - s_low, 180.0);
  EXPECT_DOUBLE_EQ(as[0], 10.0);
  EXPECT_NEAR(rec.fatigue_sigma_s_max[0], 1000.0 * s_high, 1000.0 * kSteelTolerance * s_high);
  EXPECT_NEAR(rec.fatigue_sigma_s_min[0], 1000.0 * s_low, 1000.0 * kSteelTolerance * s_high);
  EXPECT_DOUBLE_EQ(rec.fcd_fat, 1.0);
  EXPECT_DOUBLE_EQ(rec.fatigue_concrete_utilisation[0], 0.0);
}

// Loads that cannot make a fatigue check: -3 and result 0.
TEST_F(Fatigue_Driver, TooFewLoadCases) {
  Setup_Record(Code::En1992_1_1);
  struct Row {
    int design_type, loads, n_parts, n_layers;
  };
  for (const Row r : {Row{0, 1, 1, 2}, Row{5, 7, 4, 4}}) {
    SCOPED_TRACE(r.design_type);
    Free_Design_Loads(&own);
    rec.design_type = r.design_type;
    ASSERT_EQ(Alloc_Bar_Design_Loads(&own.bar, r.loads), -1);
    own.n_bar = r.loads;
    as[0] = 10.0;
    EXPECT_EQ(Run(r.n_parts, r.n_layers), 0);
    EXPECT_DOUBLE_EQ(as[0], -3.0);
  }
}

// Without memory for its load arrays the check has not been made: the
// driver reports a failure instead of passing the given reinforcement.
TEST_F(Fatigue_Driver, OutOfMemoryForLoadArraysIsAFailure) {
  Setup_Record(Code::En1992_1_1);
  Own_Loads({20.0, 65.0});
  // The arrays hold one double per load; the count is never walked when
  // they cannot be allocated.
  const int huge = 200000000;
  own.n_bar = huge;
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
  rlimit tight = old;
  tight.rlim_cur = 1024ul * 1024ul * 1024ul;  // 1 GiB of address space
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) pages = 0;
    std::fclose(f);
  }
  tight.rlim_cur += static_cast<rlim_t>(pages) * 4096ul;
  if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < tight.rlim_cur) tight.rlim_cur = old.rlim_cur;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  void* probe = std::calloc(static_cast<std::size_t>(huge), sizeof(double));
  int result = -99;
  if (probe == nullptr) result = Run();
  std::free(probe);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &old), 0);
  own.n_bar = 2;
  if (probe != nullptr) GTEST_SKIP() << "the address space could not be limited";
  EXPECT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(as[0], -1.0);
  EXPECT_DOUBLE_EQ(as[1], 0.0);
  // no layer was reached: its given stresses read 0, not the unset bounds
  EXPECT_DOUBLE_EQ(rec.fatigue_sigma_s_max_given[0], 0.0);
  EXPECT_DOUBLE_EQ(rec.fatigue_sigma_s_min_given[1], 0.0);
  EXPECT_DOUBLE_EQ(rec.materials.gamma_s, 1.0);
}

}  // namespace
