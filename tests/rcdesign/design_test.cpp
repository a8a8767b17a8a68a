// Section design through the driver: bending design, minimum and
// robustness reinforcement, given reinforcement and the driver's rules.

#include "rc_fixture.hpp"

#include "concrete/concrete.hpp"
#include "rcdesign/standard_section.hpp"

using namespace rc_test;

namespace {

class Design : public Record_Fixture {};

// Ultimate factor of the section of rec for (N, M) with the areas (cm²)
// of the lower and the upper layer.
double Ultimate_Factor(const Section_Design_Record& rec, double lower, double upper, double N,
                       double M, double* e_top, double* e_bottom) {
  Concrete_Section_Record s;
  Init_Section_Record(&s);
  Build_Standard_Section(&s, rec.design_type, rec.height, rec.web_width, rec.top_thickness,
                         rec.top_width, rec.bottom_thickness, rec.bottom_width,
                         rec.upper_axis_distance, rec.lower_axis_distance, rec.centroid_depth,
                         &rec.materials);
  const double areas[2] = {lower * 1e-4, upper * 1e-4};
  const double depths[2] = {s.bottom_layer_depth, s.top_layer_depth};
  double lambda = 0.0;
  EXPECT_EQ(Find_Ultimate_Strain_State(&s, areas, depths, 2, N, M, 0, &lambda, e_top, e_bottom),
            0);
  return lambda;
}

}  // namespace

TEST_F(Design, RectangleBendingGivesTheTextbookSteel) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}, {0.0, -20.0}, {0.0, 0.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  const Load_Design_Result* r = rec.results;
  const double as_pos = Block_Area(30.0, 1.0, 0.17, kFtd),
               as_neg = Block_Area(20.0, 1.0, 0.17, kFtd);
  EXPECT_NEAR(r[0].as_req[0], as_pos, 0.01 * as_pos);
  EXPECT_NEAR(r[0].as_req[1], 0.0, 1e-3);
  EXPECT_EQ(r[0].tension_side, 0);
  EXPECT_DOUBLE_EQ(r[0].strain_direction, 90.0);
  EXPECT_NEAR(r[0].d, 17.0, 1e-6);
  EXPECT_GT(r[0].xi, 0.0);
  EXPECT_LT(r[0].xi, 0.45);
  EXPECT_GT(r[0].zeta, 0.8);
  EXPECT_LT(r[0].zeta, 1.0);
  // the negative moment needs the upper layer, measured from the lower edge
  EXPECT_NEAR(r[1].as_req[1], as_neg, 0.01 * as_neg);
  EXPECT_EQ(r[1].tension_side, 1);
  EXPECT_DOUBLE_EQ(r[1].strain_direction, 270.0);
  EXPECT_NEAR(r[1].d, 17.0, 1e-6);
  // a load without forces: no strains, d = h - larger axis distance
  EXPECT_EQ(r[2].as_req[0], 0.0);
  EXPECT_EQ(r[2].tension_side, 0);
  EXPECT_NEAR(r[2].d, 17.0, 1e-9);
  // envelope and totals
  EXPECT_NEAR(rec.as_design[0], r[0].as_req[0], 1e-9);
  EXPECT_NEAR(rec.as_design[1], r[1].as_req[1], 1e-9);
  EXPECT_NEAR(rec.as_total[0], rec.as_design[0], 1e-9);
  EXPECT_NEAR(rec.as_sum, rec.as_design[0] + rec.as_design[1], 1e-9);
  EXPECT_NEAR(rec.second_moment, 100.0 * 8000.0 / 12.0 * 1e-4, 1e-9);
  EXPECT_DOUBLE_EQ(rec.centroid_depth, 10.0);
  // the calculation values of the materials were derived
  EXPECT_NEAR(rec.materials.concrete[0].fcd, kFcd, 1e-9);
  EXPECT_NEAR(rec.materials.rebar[0].fyd, kFyd, 1e-9);
}

// EN 1992-1-1 with the recommended values: B500B of ductility class B,
// k = 1.08 at eps_uk = 50 per mille, cut at eps_ud = 45 on the hardening
// branch.  The moment
// needs more concrete than the steel's ultimate strain leaves, so the top
// edge reaches eps_cu and the plane turns about it: with the block's xi of
// mu the steel strain is 3.5 (1 - xi) / xi and As = aR xi b d fcd / sigma_s.
TEST_F(Design, BendingWithTheConcreteAtItsUltimateStrainCarriesTheMoment) {
  Materials(Code::En1992_1_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  ASSERT_NEAR(rec.materials.rebar[0].eps_su, 45.0, 1e-9);
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0, b = 1.0, d = 0.17;
  const double mu = 30.0 / (b * d * d * kFcd * 1000.0);
  const double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  const double eps_s = 3.5 * (1.0 - xi) / xi;
  const double eps_y = kFyd / 200.0;
  // the branch runs towards k fyd at eps_uk = 50 per mille (Fig. 3.8)
  const double sigma_s = kFyd + (eps_s - eps_y) * 0.08 * kFyd / (50.0 - eps_y);
  const double as = aR * xi * b * d * kFcd / sigma_s * 1e4;
  ASSERT_GT(eps_s, 25.0);  // beyond the old limit, short of the new one
  ASSERT_LT(eps_s, 45.0);
  const Load_Design_Result& r = rec.results[0];
  // never short of the hand value: a plane that falls short of the moment
  // is refined, one that carries it may lie within the search's tolerance
  EXPECT_NEAR(r.strain_min, -3.5, 1e-6);
  EXPECT_NEAR(r.steel_strain_max, eps_s, 0.005);
  EXPECT_GE(r.as_req[0], as * (1.0 - 1e-7));
  EXPECT_LT(r.as_req[0], as * (1.0 + 1e-4));
  EXPECT_NEAR(r.as_req[1], 0.0, 1e-9);
  // the strain state of the designed section under the same load is the
  // design's plane, inside the concrete's limit strain
  Concrete_Section_Record s;
  Init_Section_Record(&s);
  Build_Standard_Section(&s, 0, 20.0, 100.0, 0.0, 0.0, 0.0, 0.0, 3.0, 3.0, -1.0, &rec.materials);
  const double areas[2] = {r.as_req[0] * 1e-4, 0.0};
  const double depths[2] = {s.bottom_layer_depth, s.top_layer_depth};
  double et = 0.0, eb = 0.0;
  EXPECT_EQ(Solve_Strain_State(&s, areas, depths, 2, 0.0, 30.0, 0, &et, &eb), 0);
  EXPECT_GE(et * 1000.0, -3.5 * (1.0 + 1e-6));
  EXPECT_NEAR(et * 1000.0, -3.5, 0.005);
}

TEST_F(Design, TSectionWithTheCompressionZoneInFlangeAndWeb) {
  Materials(Code::Din1045_1);
  rec.design_type = 1;
  rec.height = 60.0;
  rec.web_width = 30.0;
  rec.top_thickness = 15.0;
  rec.top_width = 100.0;
  rec.upper_axis_distance = 5.0;
  rec.lower_axis_distance = 5.0;
  rec.concrete_area = (15.0 * 100.0 + 45.0 * 30.0) * 1e-4;
  rec.max_reinforcement_in_percent = 1;
  rec.max_reinforcement = 8.0;
  Loads({{0.0, 200.0}, {0.0, 1100.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  // flange: the rectangle of the flange width
  const Load_Design_Result* r = rec.results;
  const double as_flange = Block_Area(200.0, 1.0, 0.55, kFtd);
  EXPECT_NEAR(r[0].as_req[0], as_flange, 0.01 * as_flange);
  EXPECT_LT(r[0].xi * r[0].d, 15.0);
  // web: the neutral axis lies below the flange and the designed steel
  // carries the moment
  EXPECT_GT(r[1].xi * r[1].d, 15.0);
  EXPECT_NEAR(r[1].as_req[1], 0.0, 1e-3);
  // (the rectangle of the flange width, at most at ftd, as a lower bound)
  EXPECT_GT(r[1].as_req[0], Block_Area(1100.0, 1.0, 0.55, kFtd));
  double et, eb;
  const double lambda =
      Ultimate_Factor(rec, r[1].as_req[0], r[1].as_req[1], 0.0, 1100.0, &et, &eb);
  EXPECT_NEAR(lambda, 1.0, 0.01);
  // centroid of the T from the top edge
  const double A = 1500.0 + 1350.0;
  EXPECT_NEAR(rec.centroid_depth, (1500.0 * 7.5 + 1350.0 * 37.5) / A, 1e-9);
}

// The minimum of a compression member: EN 1992-1-1 9.5.2(2) max(0.10 N /
// fyd, 0.002 Ac) = 4.60 cm² in total (0.002 Ac = 3.2 cm² does not govern),
// DIN 1045-1 13.5.2 0.15 N / fyd.
struct Compression_Minimum_Case {
  const char* name;
  Code code;
  double factor;  // of N / fyd
};

class CompressionMinimum : public Record_Fixture,
                           public ::testing::WithParamInterface<Compression_Minimum_Case> {};

TEST_P(CompressionMinimum, FollowsTheCode) {
  const Compression_Minimum_Case& c = GetParam();
  Materials(c.code);
  Rectangle(40.0, 40.0, 5.0, 5.0);
  rec.member_kind = 2;
  rec.min_reinforcement = 3.0;
  Loads({{-2000.0, 20.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  const Load_Design_Result& r = rec.results[0];
  EXPECT_NEAR(r.as_min[0] + r.as_min[1], c.factor * 2000.0 / kFyd * 10.0, 1e-9);
  EXPECT_GE(r.as_req[0], r.as_min[0] - 1e-12);
  EXPECT_GE(r.as_req[1], r.as_min[1] - 1e-12);
  if (c.code == Code::En1992_1_1) {
    EXPECT_NEAR(r.as_min[0] + r.as_min[1], 4.60, 0.005);
    EXPECT_TRUE(r.flags & 0x200000u);
    EXPECT_EQ(rec.loads.n_bar, 1);  // no robustness loads with the recommended values
  }
}

INSTANTIATE_TEST_SUITE_P(Design, CompressionMinimum,
                         ::testing::Values(Compression_Minimum_Case{"En1992_1_1",
                                                                    Code::En1992_1_1, 0.10},
                                           Compression_Minimum_Case{"Din1045_1",
                                                                    Code::Din1045_1, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Design, BeamMinimumTakesTheDesignYieldStrength) {
  // 0.26 fctm / fyd bt d with fctm 0.30 fck^(2/3) = 2.565 of C25/30, bt 30,
  // d 45 -> 2.07 cm² per layer
  Materials(Code::En1992_1_1);
  Rectangle(30.0, 50.0, 5.0, 5.0);
  rec.member_kind = 1;
  rec.min_reinforcement = 1.0;
  Loads({{0.0, 20.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  const Load_Design_Result& r = rec.results[0];
  EXPECT_NEAR(r.d, 45.0, 1e-6);
  const double fctm = 0.30 * std::pow(25.0, 2.0 / 3.0);
  EXPECT_NEAR(rec.materials.concrete[0].fctm, fctm, 1e-9);
  EXPECT_NEAR(r.as_min[0], 0.26 * fctm / kFyd * 30.0 * 45.0, 1e-9);
  EXPECT_NEAR(r.as_min[0], 2.07, 0.005);
  EXPECT_NEAR(r.as_req[0], r.as_min[0], 1e-9);
  EXPECT_LT(r.as_req_raw[0], r.as_min[0]);
  EXPECT_NEAR(r.as_req[1], 0.0, 1e-3);  // an empty layer is not raised
  EXPECT_TRUE(r.flags & 0x4u);
}

TEST_F(Design, RobustnessLoadsWithTheCrackingMoment) {
  // slab 100 x 20, fctm 2.565 of C25/30: Mcr = fctm I / (h / 2) = 17.10 kNm
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.min_reinforcement = 1.0;
  Loads({{0.0, 5.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_DOUBLE_EQ(rec.min_reinforcement_ratio, 1.0);
  // only the positive robustness load is needed by the real load
  ASSERT_EQ(rec.loads.n_bar, 2);
  const double fctm = 0.30 * std::pow(25.0, 2.0 / 3.0);
  EXPECT_NEAR(rec.loads.bar[1].m, fctm * 100.0 * 20.0 * 20.0 / 6.0 * 1e-3, 1e-9);
  EXPECT_NEAR(rec.loads.bar[1].m, 17.10, 0.005);
  const Load_Design_Result& robust = rec.results[1];
  EXPECT_GT(robust.as_req[0], rec.results[0].as_req[0]);
  EXPECT_NEAR(rec.as_design[0], robust.as_req[0], 1e-9);
  EXPECT_NEAR(robust.as_min[0], robust.as_req[0], 1e-12);
  // designed with the characteristic yield strength: about Mcr / (z fyk)
  EXPECT_NEAR(robust.as_req[0], 17.10 / (0.95 * 0.17 * 500.0) * 10.0, 0.15);
}

TEST_F(Design, RobustnessLoadsWithoutNeedAreRemoved) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.min_reinforcement = 1.7;
  Loads({{-3000.0, 0.0}});  // centric compression asks for none
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_EQ(rec.loads.n_bar, 1);
}

TEST_F(Design, CreepCoefficientSwitchedOnIsComputedForTheSection) {
  // EN 1992-1-1 B.1, C25/30 (fcm 33), cement 42.5 N, RH 50 %, t0 28 d, h0 from
  // 30 x 50: 2 A / u = 2 * 1500 / 160 = 18.75 cm; phi_RH 1.874,
  // beta_fcm 16.76 / sqrt(33), beta_t0 0.488, beta_c 0.994 -> phi(70 years)
  // = 2.654, times the creep factor 0.5
  Materials(Code::En1992_1_1);
  Rectangle(30.0, 50.0, 5.0, 5.0);
  Concrete_Entry& c = rec.materials.concrete[0];
  c.creep_computed = 1;
  c.creep_coefficient = 0.0;
  c.shrinkage_strain = -0.1;  // given: stays
  c.cement_class = 2;
  c.relative_humidity = 50.0;
  c.age_at_loading = 28.0;
  c.creep_factor = 0.5;
  Loads({{0.0, 20.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_NEAR(c.area, 1500.0, 1e-9);
  EXPECT_NEAR(c.perimeter, 160.0, 1e-9);
  EXPECT_NEAR(c.creep_coefficient, 0.5 * 2.654, 0.001);
  EXPECT_DOUBLE_EQ(c.shrinkage_strain, -0.1);
}

TEST_F(Design, Task3StrainsOfTheGivenPlane) {
  Materials(Code::Din1045_1);
  Rectangle(30.0, 50.0, 5.0, 5.0);
  rec.task = 3;
  rec.strain_a_level = rec.strain_b_level = 1;
  rec.given_strain_a = -3.5;
  rec.given_strain_b = 10.0;
  rec.given_as_mode = 0;
  rec.given_as[0] = 5.0;  // upper
  rec.given_as[1] = 10.0; // lower
  Loads({{0.0, 0.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_DOUBLE_EQ(rec.strain_top, -3.5);
  EXPECT_DOUBLE_EQ(rec.strain_bottom, 10.0);
  EXPECT_NEAR(rec.steel_strain_lower, 8.65, 1e-12);
  EXPECT_NEAR(rec.steel_strain_upper, -2.15, 1e-12);
  EXPECT_DOUBLE_EQ(rec.limit_value_1, 90.0);
  EXPECT_DOUBLE_EQ(rec.limit_value_2, -3.5);
  EXPECT_NEAR(rec.limit_value_3, 8.65, 1e-12);
  // the resultants of that plane on the section with the given layers
  Concrete_Section_Record s;
  Init_Section_Record(&s);
  Build_Standard_Section(&s, 0, 50.0, 30.0, 0, 0, 0, 0, 5.0, 5.0, 25.0, &rec.materials);
  const double areas[2] = {10e-4, 5e-4}, depths[2] = {0.45, 0.05};
  double N = 0.0, M = 0.0;
  ASSERT_NE(Calc_Section_Forces(&s, areas, depths, 2, -0.0035, 0.010, 0, &N, &M), 0);
  EXPECT_NEAR(rec.n_resultant, N, 1e-9);
  EXPECT_NEAR(rec.m_resultant, M, 1e-9);
  EXPECT_GT(rec.m_resultant, 0.0);
}

TEST_F(Design, Task3WithADegenerateDistanceIsAnInputError) {
  Materials(Code::Din1045_1);
  Rectangle(30.0, 50.0, 5.0, 50.0);  // lower axis at the top edge
  rec.task = 3;
  rec.strain_a_level = 1;
  rec.strain_b_level = 0;
  rec.given_strain_a = -3.5;
  rec.given_strain_b = 10.0;
  Loads({{0.0, 0.0}});
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Protocol().find("Eingabeparameter"), std::string::npos);
}

TEST_F(Design, SafetyFactorOfGivenReinforcement) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.task = 1;
  rec.given_as_mode = 0;
  const double As = Block_Area(30.0, 1.0, 0.17);
  rec.given_as[1] = As;  // lower
  Loads({{0.0, 15.0}, {0.0, 30.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  // the layer sized for the rectangle-parabola block at fyd carries more
  // with the hardening branch of B500 (ftk 1.05 fyk): at eps_s 25 per mille,
  // sigma_s = ftd and eps_c = -2.90 per mille the factor is 1.047
  EXPECT_NEAR(rec.results[1].ultimate_factor, 1.047, 0.002);
  EXPECT_GT(rec.results[0].ultimate_factor, 1.9);
  // a smallest factor just below 1 counts as 1
  EXPECT_NEAR(rec.governing_factor, std::max(rec.results[1].ultimate_factor, 1.0), 0.01);
  // too much load: not safe
  rec.loads.bar[1].m = 40.0;
  EXPECT_EQ(Run(), 1);
  EXPECT_LT(rec.governing_factor, 0.999);
  // no loads at all
  rec.loads.n_bar = 0;
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(rec.governing_factor, 1000000.0);
}

TEST_F(Design, ShearDesignRunsForEveryLoad) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.shear_design = 1;
  Loads({{0.0, 30.0}});
  rec.loads.bar[0].v = 40.0;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Missing_Section_Design_Stage(), nullptr);
  // Without shear reinforcement, DIN 1045-1 (7.01) (70): V_Rd,ct = 0.10 kappa
  // (100 rho_l fck)^(1/3) b_w d with kappa = 1 + sqrt(200 / d) <= 2 (d in
  // mm) and rho_l of the designed bottom layer.
  const Load_Design_Result& r = rec.results[0];
  const double b = 1000.0, d = 170.0;  // mm
  const double rho = r.as_req[0] * 100.0 / (b * d);
  const double kappa = std::min(1.0 + std::sqrt(200.0 / d), 2.0);
  const double v_rd_ct = 0.10 * kappa * std::cbrt(100.0 * rho * 25.0) * b * d / 1000.0;  // kN
  EXPECT_NEAR(r.shear_v_rd_c[0], v_rd_ct, 1e-6 * v_rd_ct);
}

TEST_F(Design, ResultsWithoutRoomForEveryLoadAreRejected) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}});
  rec.loads.n_bar = 3;  // the count no longer fits the arrays
  Bar_Design_Load* bigger = nullptr;
  ASSERT_EQ(Alloc_Bar_Design_Loads(&bigger, 3), -1);
  Free_Bar_Design_Loads(&rec.loads.bar);
  rec.loads.bar = bigger;
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Protocol().find("Eingabeparameter"), std::string::npos);
}

// The driver's rules: messages and the record changes they make.
TEST_F(Design, DriverRules) {
  struct Case {
    const char* name;
    void (*setup)(Section_Design_Record&);
    int expected;
    const char* message;  // part of the protocol, or null
  };
  const Case cases[] = {
      {"old code task 4 with the stress check",
       [](Section_Design_Record& r) {
         r.task = 4;
         r.stress_check = 1;
       },
       1, "Kein Nachweis im Gebrauchszustand"},
      {"ring with a two-layer mode and no axis distance",
       [](Section_Design_Record& r) {
         r.design_type = 3;
         r.height = 50.0;
         r.top_thickness = 20.0;
         r.upper_axis_distance = 0.0;
         r.design_mode = 2;
       },
       1, "Kreisring-Querschnitt"},
      {"task 0 without any layer",
       [](Section_Design_Record& r) { r.upper_axis_distance = r.lower_axis_distance = 0.0; },
       1, "Eingabeparameter"},
      {"maximum as an area on a section without area",
       [](Section_Design_Record& r) {
         r.concrete_area = 0.0;
         r.max_reinforcement_in_percent = 0;
       },
       1, "Eingabeparameter"},
      {"old code, plain concrete",
       [](Section_Design_Record& r) { r.design_mode = 4; }, 1, "unbewehrter Beton"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Materials(Code::Din1045_88);
    Rectangle(100.0, 20.0, 3.0, 3.0);
    Loads({{0.0, 30.0}});
    c.setup(rec);
    EXPECT_EQ(Run(), c.expected) << c.name;
    if (c.message) {
      EXPECT_NE(Protocol().find(c.message), std::string::npos) << c.name;
    }
  }
}

TEST_F(Design, OptionRulesOfTheChecks) {
  // old code, crack method 1, environment row 2: both limits 0.25 mm
  Materials(Code::Din1045_88);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}});
  rec.crack_check = 1;
  rec.crack_method = 1;
  rec.environment_row = 2;
  EXPECT_EQ(Run(), 0);  // the crack check runs in the chain
  EXPECT_DOUBLE_EQ(rec.crack_width_bottom, 0.25);
  EXPECT_DOUBLE_EQ(rec.crack_width_top, 0.25);
  EXPECT_GE(rec.as_add_crack[0], 0.0);
  EXPECT_GE(rec.as_total[0], rec.as_design[0]);

  // row -1 keeps the width and is an error without a message
  TearDown();
  SetUp();
  Materials(Code::Din1045_88);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}});
  rec.crack_check = 1;
  rec.crack_method = 1;
  rec.environment_row = -1;
  rec.crack_width_bottom = 0.3;
  EXPECT_EQ(Run(), 1);
  EXPECT_DOUBLE_EQ(rec.crack_width_bottom, 0.3);
  EXPECT_EQ(Protocol(), "");

  // EN: the top limit takes the bottom one; the main-load crack check on
  // a restraint kind 2 is switched off with its message
  TearDown();
  SetUp();
  Materials(Code::En1992_1_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  Loads({{0.0, 30.0}});
  rec.crack_check = 1;
  rec.crack_method = 2;
  rec.crack_width_bottom = 0.3;
  rec.environment_row = 3;
  rec.restraint_kind = 2;
  rec.stress_check = 2;
  rec.stress_concrete_limit_given = 1;
  rec.stress_concrete_limit = 15.0;
  const int result = Run();  // the stress check stays on, over its own (empty) set
  EXPECT_DOUBLE_EQ(rec.crack_width_top, 0.3);
  EXPECT_EQ(rec.environment_row, -1);
  EXPECT_EQ(rec.crack_check, 0);
  EXPECT_NEAR(rec.stress_concrete_factor, 0.6, 1e-12);
  EXPECT_NE(Protocol().find("Rissnachweis - Lastkombination ?"), std::string::npos);
  EXPECT_EQ(Protocol().find("nicht verf"), std::string::npos) << result;
}

TEST_F(Design, MaximumAndGivenReinforcementConversions) {
  Materials(Code::Din1045_1);
  Rectangle(50.0, 20.0, 3.0, 3.0);  // 0.1 m²
  rec.max_reinforcement_in_percent = 0;
  rec.max_reinforcement = 50.0;
  rec.given_as_mode = 2;
  rec.given_as[1] = 4.0;
  rec.given_bar_size[1] = 8;  // 20 mm
  rec.given_asw_mode = 1;
  rec.stirrup_bar_size = 2;  // 8 mm
  rec.given_asw = 15.0;
  Loads({{0.0, 10.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_NEAR(rec.max_reinforcement_ratio, 5.0, 1e-12);
  EXPECT_NEAR(given_as_cm2[0], 4.0 * 314.1593 * 0.01, 1e-9);
  EXPECT_NEAR(rec.given_asw_value, 2.0 * 50.2655 / 15.0, 1e-9);
  // the given area is the least area of the lower layer
  EXPECT_NEAR(rec.as_design[0], given_as_cm2[0], 1e-9);
  EXPECT_LT(rec.as_design_raw[0], given_as_cm2[0]);
}

TEST_F(Design, PlatePositionWithRobustnessLoads) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.design_type = 5;
  rec.upper_axis_distance_2 = 4.0;
  rec.lower_axis_distance_2 = 4.0;
  rec.direction_2_angle = 90.0;
  rec.min_reinforcement = 0.5;
  ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 1), -1);
  rec.loads.n_surface = 1;
  rec.loads.surface[0].load_factor = 1.0;
  rec.loads.surface[0].force_4 = 20.0;
  rec.loads.surface[0].force_5 = 10.0;
  rec.loads.surface[0].force_6 = 5.0;
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_DOUBLE_EQ(rec.min_reinforcement, 2.1);
  EXPECT_DOUBLE_EQ(rec.min_reinforcement_ratio, 1.0);
  ASSERT_EQ(rec.loads.n_bar, 8);  // four parts and four robustness loads
  EXPECT_NEAR(rec.loads.bar[0].m, 25.0, 1e-9);
  EXPECT_NEAR(rec.loads.bar[2].m, 15.0, 1e-9);
  // the moments that no part asks for are set to zero
  EXPECT_EQ(rec.loads.bar[5].m, 0.0);
  EXPECT_EQ(rec.loads.bar[7].m, 0.0);
  EXPECT_GT(rec.loads.bar[4].m, 0.0);
  EXPECT_GT(rec.as_design[0], rec.results[0].as_req[0] - 1e-9);
  EXPECT_GT(rec.as_design[2], 0.0);
  // direction 2 has its own effective depth
  EXPECT_NEAR(rec.results[2].d, 16.0, 1e-6);
}

TEST_F(Design, FullCircleUnderCompressionAndBending) {
  Materials(Code::Din1045_1);
  rec.design_type = 3;
  rec.height = 30.0;
  rec.upper_axis_distance = 5.0;
  rec.lower_axis_distance = 5.0;
  rec.concrete_area = 3.14159265358979 * 0.09;
  rec.max_reinforcement_in_percent = 1;
  rec.max_reinforcement = 8.0;
  rec.design_mode = 3;  // a full circle has no second ring: back to 0
  Loads({{-500.0, 120.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_EQ(rec.design_mode, 0);
  EXPECT_NE(Protocol().find("Kreis-Querschnitt: Bemessungsmodus"), std::string::npos);
  const Load_Design_Result& r = rec.results[0];
  EXPECT_GT(r.as_req[0], 0.0);
  EXPECT_EQ(r.as_req[1], 0.0);
  EXPECT_GT(r.shear_width, 0.0);
  EXPECT_LE(r.shear_width, 60.0);
  EXPECT_NEAR(rec.second_moment, 3.14159265358979 / 4.0 * 810000.0 * 1e-4, 1e-6);
}

TEST_F(Design, ErrorExitRemovesLoadsWithoutForces) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.min_reinforcement = 1.7;
  rec.crack_check = 2;
  rec.crack_method = 0;  // allowable strain missing: an error
  Loads({{0.0, 30.0}, {0.0, 0.0}});
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Protocol().find("zul. Dehnung ?"), std::string::npos);
  // both robustness loads and the caller's trailing empty load are gone
  EXPECT_EQ(rec.loads.n_bar, 1);
  EXPECT_GE(rec.results_capacity, 4);
}

TEST_F(Design, SkewNetWithTheEc2TransformationIsRefused) {
  Materials(Code::Din1045_1);
  Rectangle(100.0, 20.0, 3.0, 3.0);
  rec.design_type = 5;
  rec.force_transformation = 1;
  rec.net_type = 2;
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Protocol().find("orthogonales Bewehrungsnetz"), std::string::npos);
}
