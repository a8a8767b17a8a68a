// Shear driver, shear design of the newer codes and of DIN 1045 (7.88),
// and the shear services.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "shear_fixture.hpp"

namespace {

using shear_test::Edition_Guard;
using shear_test::Rectangle;
using shear_test::Shear_Materials;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the code-value table: a design and the values it must give
// (NaN = not checked).
struct Code_Row {
  const char* name;
  int code;  // Shear_Materials code
  int ger;   // german_annex variant of the block
  double v, t, theta_given, n;
  double v_rd_c, v_rd_max, a_sw, cot, a_sw_t, a_sl_t, t_rd_max;
  int32_t bits_set;
};

TEST(DesignShear, CodeValues) {
  const Code_Row rows[] = {
      // EN 1992-1-1 6.2.2: no stirrups needed below V_Rd,c.
      {"VRdc", 1, 0, 50, 0, 0, 0, 91.30, kNaN, 0.0, kNaN, kNaN, kNaN, kNaN, 0},
      // 6.2.3: nu1 = 0.528, z = 450, cot 2.5; fywd 434.8.
      {"VRdmax", 1, 0, 200, 0, 0, 0, 91.30, 491.6, 4.089, 2.5, kNaN, kNaN, kNaN, 0},
      // German strut angle 1.2 / (1 - V_Rd,c / V_Ed).
      {"cot DIN", 0, 0, 300, 0, 0, 0, kNaN, kNaN, kNaN, 1.806, kNaN, kNaN, kNaN, 0},
      // Torsion 300 x 500 at 45 degrees, recommended values.
      {"torsion", 1, 0, 0, 20, 45, 0, kNaN, kNaN, kNaN, 1.0, 2.745, 3.36, 82.95, 0},
      // Tension member: cot theta_min and bit 0x4.
      {"tension", 1, 0, 100, 0, 0, 200, kNaN, kNaN, kNaN, 1.0, kNaN, kNaN, kNaN, 0x4},
  };
  for (const Code_Row& row : rows) {
    SCOPED_TRACE(row.name);
    Shear_Materials m(row.code);
    m.ms.ec2->variant = row.ger;
    if (row.code == 0) m.ms.concrete[0].fcd = 17.0;
    Shear_Design_Record r = Rectangle(&m.ms);
    r.a_sl_or_gamma = 15.0;
    r.v = r.v_red = row.v;
    r.t = row.t;
    r.n = row.n;
    r.theta_given = row.theta_given;
    if (row.t > 0.0) {
      r.h = 50.0;
      r.area = 1500.0;
    }
    if (row.n > 0.0) r.xi = 0.0;
    const int32_t bits = Run_Shear_Design(1, &r);
    EXPECT_EQ(bits & 0x1, 0) << std::hex << bits;
    EXPECT_EQ(bits & row.bits_set, row.bits_set) << std::hex << bits;
    auto check = [](double want, double got, double tol, const char* what) {
      if (!std::isnan(want)) {
        EXPECT_NEAR(got, want, tol) << what;
      }
    };
    check(row.v_rd_c, r.v_rd_c[0], 0.05, "v_rd_c");
    check(row.v_rd_max, r.v_rd_max, 0.05, "v_rd_max");
    check(row.a_sw, r.a_sw_calc, 0.001, "a_sw");
    check(row.cot, 1.0 / std::tan(r.theta * M_PI / 180.0), 0.001, "cot theta");
    check(row.a_sw_t, r.a_sw_torsion[0], 0.001, "a_sw_torsion");
    check(row.a_sl_t, r.a_sl_torsion[0], 0.005, "a_sl_torsion");
    check(row.t_rd_max, r.t_rd_max, 0.01, "t_rd_max");
  }
}

// EN 1992-1-1 6.2.1 (8): a shear beyond 0.5 bw d nu fcd fails at once; the
// resistance it names is that bound in kN, with the recommended values
// 0.5 * 300 * 500 * 0.6 (1 - 30 / 250) * 20 N = 792 kN.
TEST(DesignShear, ShearBeyondTheUpperBoundNamesTheBoundInKiloNewton) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.a_sl_or_gamma = 15.0;
  r.v = r.v_red = 5000.0;
  const int32_t bits = Run_Shear_Design(1, &r);
  EXPECT_NE(bits & 0x8, 0) << std::hex << bits;
  EXPECT_NEAR(r.v_rd_max, 0.5 * 300.0 * 500.0 * 0.6 * (1.0 - 30.0 / 250.0) * 20.0 / 1000.0, 0.05);
}

// A section without bending (zeta = 1) takes z = 0.9 d = 450 mm under both
// codes, not z = d.
// EN 1992-1-1, recommended values: nu = 0.6 (1 - 30 / 250) = 0.528,
// V_Rd,max = bw z nu fcd / (cot + tan) = 300 * 450 * 0.528 * 20 / 2.9
// = 491.6 kN (546.2 kN with z = d).
// DIN 1045-1: alpha_c = 0.75, cot theta = 1.2 / (1 - V_Rd,c / V_Ed) with the
// concrete share V_Rd,c = 0.24 fck^(1/3) bw z = 0.24 * 30^(1/3) * 300 * 450
// = 100.67 kN (eq. 73, no axial force): cot = 2.4163, and
// V_Rd,max = 300 * 450 * 0.75 * 20 / (cot + 1 / cot) = 715.5 kN (728.1 with z = d).
TEST(DesignShear, NoBendingLeverArmIsNineTenthsOfD) {
  const double v_rd_c = 0.24 * std::cbrt(30.0) * 300.0 * 450.0 / 1000.0;
  const double cot_din = 1.2 / (1.0 - v_rd_c / 200.0);
  struct {
    int code;
    double v_rd_max;
  } rows[] = {{1, 300.0 * 450.0 * 0.528 * 20.0 / 2.9 / 1000.0},
              {0, 300.0 * 450.0 * 0.75 * 20.0 / (cot_din + 1.0 / cot_din) / 1000.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    Edition_Guard edition(1);
    Shear_Materials m(row.code);
    Shear_Design_Record r = Rectangle(&m.ms);
    r.a_sl_or_gamma = 15.0;
    r.v = r.v_red = 200.0;
    r.z_ratio = 1.0;
    r.xi = 0.0;
    Run_Shear_Design(1, &r);
    EXPECT_NEAR(r.z, 45.0, 1e-9);
    EXPECT_NEAR(r.v_rd_max, row.v_rd_max, 0.05);
  }
}

TEST(DesignShear, SimplifiedAngleAndSteelGrades) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.a_sl_or_gamma = 15.0;
  r.v = r.v_red = 200.0;
  r.simplified_theta = 1;
  EXPECT_EQ(Run_Shear_Design(1, &r) & 0x1, 0);
  EXPECT_NEAR(r.theta, 39.8055710922652, 1e-9);

  r = Rectangle(&m.ms);
  r.v = r.v_red = 200.0;
  r.stirrup_grade = 5;  // glass-fibre stirrups
  EXPECT_EQ(Run_Shear_Design(1, &r), 0x29);
  r.stirrup_grade = 3;
  m.ms.rebar[0].grade_index = 5;  // glass-fibre longitudinal bars: no stirrups possible
  EXPECT_EQ(Run_Shear_Design(1, &r) & 0x29, 0x9);
}

TEST(DesignShear, PlateMinimumFactor) {
  // DIN 1045-1, member kind 1: b/h 4.5 gives 0.8 above V_Rd,c and 0.5
  // below; b/h 8 above gives 0.6.
  Shear_Materials m(0);
  m.ms.concrete[0].fcd = 17.0;
  const double rho = 0.16 * 2.9 / 500.0;
  struct {
    double b, v, factor;
  } rows[] = {{90.0, 300.0, 0.8}, {90.0, 1.0, 0.5}, {160.0, 600.0, 0.6}};
  for (auto row : rows) {
    Shear_Design_Record r = Rectangle(&m.ms);
    r.h = 20.0;
    r.d = 17.0;
    r.axis_top = r.axis_bottom = 3.0;
    r.b_web = row.b;
    r.area = row.b * 20.0;
    r.member_kind = 1;
    r.min_shear_reinf = 1;
    r.a_sl_or_gamma = 10.0;
    r.v = r.v_red = row.v;
    Run_Shear_Design(1, &r);
    EXPECT_NEAR(r.a_sw_min, rho * row.factor * 10.0 * row.b * 10.0, 1e-6) << row.b << " " << row.v;
  }
}

TEST(DesignShear, JointTensionOutsidePrecastApplicationsCountsZero) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.a_sl_or_gamma = 15.0;
  r.v = r.v_red = 200.0;
  r.joint_check = 1;
  r.joint_surface = 1;
  r.joint_normal_force = 50.0;  // tension across the joint
  const int32_t bits = Run_Shear_Design(1, &r);
  EXPECT_TRUE(bits & 0x80000) << std::hex << bits;
  EXPECT_DOUBLE_EQ(r.v_rdi_c, 0.0);  // mu * 0 * b_j, no cohesion under tension
  EXPECT_NEAR(r.v_edi, 200000.0 / 450.0, 1e-6);
  EXPECT_GT(r.a_sj, 0.0);
}

TEST(ShearDriver, RefusedRecordsReportWhatWasAsked) {
  Shear_Materials m(1);
  struct {
    double v, t;
    int32_t code;
  } rows[] = {{0, 0, 1}, {5, 0, 9}, {0, 2, 33}, {5, 2, 105}};
  for (auto row : rows) {
    Shear_Design_Record r = Rectangle(&m.ms);
    r.d = 0.0;
    r.v = row.v;
    r.t = row.t;
    EXPECT_EQ(Run_Shear_Design(1, &r), row.code);
    EXPECT_DOUBLE_EQ(r.v_rd_max, -1.0);
  }
  // DIN 1045 (7.88) refuses a concrete class of the newer codes.
  Shear_Design_Record r = Rectangle(&m.ms);
  r.v = 5;
  EXPECT_EQ(Run_Shear_Design(0, &r), 9);
}

TEST(ShearDriver, RefusedLoadDoesNotKeepThePreviousLoadsResults) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.a_sl_or_gamma = 15.0;
  r.v = r.v_red = 200.0;
  r.min_shear_reinf = 1;
  r.t_eff = 7.0;
  ASSERT_EQ(Run_Shear_Design(1, &r) & 0x1, 0);
  ASSERT_GT(r.z, 0.0);
  ASSERT_GT(r.a_sw_calc, 0.0);
  ASSERT_GT(r.a_sw_min, 0.0);
  r.d = 0.0;  // the next load is refused
  EXPECT_EQ(Run_Shear_Design(1, &r), 9);
  EXPECT_EQ(r.z, 0.0);
  EXPECT_EQ(r.a_sw_calc, 0.0);
  EXPECT_EQ(r.a_sw_min, 0.0);
  EXPECT_EQ(r.f_ctd, 0.0);
  EXPECT_EQ(r.torsion_core, 0.0);
  EXPECT_EQ(r.t_eff, 7.0);  // the caller's input stays
}

TEST(ShearDriver, FlangeAtTheBottomIsTurnedOver) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.section_type = 1;
  r.b_web = 60.0;
  r.b_top = 30.0;
  r.h_top = 40.0;  // web of 40 cm above a 15 cm wide flange at the bottom
  r.z_centroid = 30.0;
  r.axis_top = 4.0;
  r.axis_bottom = 6.0;
  r.a_sl_or_gamma = 10.0;
  r.v = r.v_red = 100.0;
  Run_Shear_Design(1, &r);
  EXPECT_EQ(r.b_web, 30.0);
  EXPECT_EQ(r.b_top, 60.0);
  EXPECT_EQ(r.h_top, 15.0);
  EXPECT_EQ(r.z_centroid, 25.0);
  EXPECT_EQ(r.axis_top, 6.0);
  EXPECT_EQ(r.axis_bottom, 4.0);
}

TEST(ShearDriver, NegativeAvoidChecksPrincipalCompression) {
  for (int newer : {0, 1}) {
    Shear_Materials m(1);
    m.ms.newer_code = newer;
    m.ms.concrete[0].class_index = 1;
    Shear_Design_Record r = Rectangle(&m.ms);
    r.avoid_shear_reinf = -1;
    r.n = -3000.0;  // 30 x 55: about 18.2 MN/m² of compression
    const double strength = newer ? 20.0 : 20.0 / 2.1;
    EXPECT_EQ(Run_Shear_Design(newer, &r), newer ? 0 : 9);
    EXPECT_NEAR(r.v_rd_max, strength, 1e-9);
    EXPECT_NEAR(r.delta_f_td, 3000.0 / 165.0 * 10.0 / 10.0, 0.01);
  }
}

TEST(DesignShearDin88, ZonesOfB25) {
  // gamma 1.75: working loads equal the given loads.  b 30, z 0.9 * 50.
  struct {
    double h, tau0;
    int c, zone;
    int32_t bits;
    double tau;
  } rows[] = {
      {55.0, 1.2, 1, 2, 0, 0.8},     // max(1.44 / 1.8, 0.48)
      {55.0, 0.5, 1, 1, 0, 0.2},     // 0.4 tau0 in zone 1
      {55.0, 2.5, 1, 3, 0, 2.5},
      {25.0, 2.0, 1, 2, 0x9, kNaN},  // zone 3 needs h of 30 cm
  };
  for (auto row : rows) {
    Shear_Materials m(1);
    m.ms.newer_code = 0;
    m.ms.en1992_1_1 = 0;
    m.ms.concrete[0].class_index = 1;
    Shear_Design_Record r = Rectangle(&m.ms);
    r.h = row.h;
    r.area = 30.0 * row.h;
    r.d = 50.0;
    r.min_shear_reinf = row.c;
    r.a_sl_or_gamma = 1.75;
    r.v = r.v_red = row.tau0 * 30.0 * 45.0 / 10.0;
    const int32_t bits = Run_Shear_Design(0, &r);
    EXPECT_EQ(bits, row.bits) << row.tau0;
    EXPECT_EQ(r.zone[0], row.zone) << row.tau0;
    EXPECT_NEAR(r.v_rd_c[0], row.tau0, 1e-9);
    EXPECT_NEAR(r.a_sl_or_gamma, 45.0, 1e-9);  // the lever arm comes back here
    if (!std::isnan(row.tau)) {
      EXPECT_NEAR(r.rho_or_cot[0], row.tau, 1e-9) << row.tau0;
      EXPECT_NEAR(r.a_sw[0], 175.0 * 30.0 * row.tau / 500.0, 1e-9);
    }
  }
}

TEST(DesignShearDin88, SlabFactorAndJointLimitsAreLocal) {
  Shear_Materials m(1);
  m.ms.newer_code = 0;
  m.ms.en1992_1_1 = 0;
  m.ms.concrete[0].class_index = 1;
  // tau0 = 0.4 lies below k * 0.5 for a 20 cm slab (k 1.0) but above it for
  // a 50 cm slab (k 0.73): zone 1 and zone 2.
  for (auto [h, zone] : {std::pair{20.0, 1}, {50.0, 2}}) {
    Shear_Design_Record r = Rectangle(&m.ms);
    r.h = h;
    r.d = h - 3.0;
    r.axis_top = r.axis_bottom = 3.0;
    r.area = 30.0 * h;
    r.member_kind = 1;
    r.a_sl_or_gamma = 1.75;
    r.v = r.v_red = 0.4 * 30.0 * 0.9 * r.d / 10.0;
    Run_Shear_Design(0, &r);
    EXPECT_EQ(r.zone[0], zone) << h;
  }
  Shear_Design_Record first = Rectangle(&m.ms);
  first.joint_check = 1;
  first.a_sl_or_gamma = 1.75;
  first.v = first.v_red = 100.0;
  Shear_Design_Record second = first;
  const int32_t a = Run_Shear_Design(0, &first);
  const int32_t b = Run_Shear_Design(0, &second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(first.v_rd_max, second.v_rd_max);
  EXPECT_EQ(first.zone[0], second.zone[0]);
}

TEST(ShearServices, MinimumRatioResistanceAndLinks) {
  NA_EC2_Block na;
  Init_NA_EC2_Block(&na);
  EXPECT_NEAR(Calc_Min_Shear_Reinf_Ratio(4, 30, 2.9, 500, &na), 0.000876, 5e-7);
  na.variant = 1;
  EXPECT_NEAR(Calc_Min_Shear_Reinf_Ratio(4, 30, 2.9, 500, &na), 0.000928, 5e-7);
  EXPECT_EQ(Calc_Min_Shear_Reinf_Ratio(0, 30, 2.9, 500, &na), 0.0);

  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  r.theta = 45.0;
  r.z = 45.0;
  for (auto [alpha, used] : {std::pair{0.0, 90.0}, {30.0, 45.0}, {90.0, 90.0}}) {
    r.alpha = alpha;
    const double v = Calc_Shear_Reinf_Resistance(&r, 4.0, 0);
    EXPECT_EQ(r.alpha, used);
    const double a = used * M_PI / 180.0;
    const double cot_a = used == 90.0 ? 0.0 : 1.0 / std::tan(a);
    EXPECT_NEAR(v, std::sin(a) * (1.0 + cot_a) * 0.004 * 500.0 / 1.15 * 45.0, 1e-9) << alpha;
  }
  m.ms.onorm = 1;
  EXPECT_EQ(Calc_Shear_Reinf_Resistance(&r, 4.0, 0), -1.0);

  EXPECT_NEAR(Calc_Min_Column_Links(16, 0, 40, 30, 0, 5), 2.945, 0.001);
  EXPECT_NEAR(Calc_Min_Column_Links(16, 0, 40, 30, 0, 0.1), 0.5654866776461629 / 0.1152, 1e-9);
}

TEST(ShearServices, PrincipalCompressionJustAboveStrengthPasses) {
  Shear_Materials m(1);
  Shear_Design_Record r = Rectangle(&m.ms);
  // Uniform compression: -sigma_2 = 10 |n| / A; aim at R + 0.005.
  r.n = -(20.0 + 0.005) * 165.0;
  EXPECT_EQ(Check_Principal_Compression(&r), 0);
  EXPECT_DOUBLE_EQ(r.delta_f_td, 20.0);
  r.n = -(20.0 + 0.05) * 165.0;
  EXPECT_EQ(Check_Principal_Compression(&r), 9);
}

TEST(RectTorsion, TableAndEnds) {
  double w, i;
  Rect_Torsion_Coefficients(30, 30, &w, &i);
  EXPECT_NEAR(w, 0.208 * 27000, 1e-9);
  EXPECT_NEAR(i, 0.140 * 810000, 1e-9);
  Rect_Torsion_Coefficients(20, 50, &w, &i);  // q 2.5: midway between 2 and 3
  EXPECT_NEAR(w, 0.2565 * 400 * 50, 1e-9);
  Rect_Torsion_Coefficients(10, 100, &w, &i);
  EXPECT_NEAR(w, 0.333 * 100 * 100, 1e-9);
}

}  // namespace
