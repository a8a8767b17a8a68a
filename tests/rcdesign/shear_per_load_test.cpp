// Shear design per load of the section design calculation.

#include <gtest/gtest.h>

#include <cmath>

#include "concrete/section_record.hpp"
#include "rc_fixture.hpp"
#include "rcdesign/shear_design.hpp"
#include "rcdesign/shear_per_load.hpp"
#include "rcdesign/stress_check.hpp"

namespace {

using rcdesign_detail::Calc_Context;
using rcdesign_detail::Design_Shear_Loads;

class Shear_Per_Load : public rc_test::Record_Fixture {
 protected:
  Calc_Context ctx{};

  void Prepare(std::initializer_list<std::pair<double, double>> nm) {
    Materials(rc_test::Code::En1992_1_1);
    Material_Set& ms = rec.materials;
    ms.gamma_c = 1.5;
    ms.gamma_s = 1.15;
    ms.concrete[0].fcd = rc_test::kFcd;
    ms.concrete[0].eta1 = 1.0;
    for (int i = 0; i < 2; ++i) ms.rebar[i].fyd = rc_test::kFyd;
    Rectangle(30.0, 55.0, 5.0, 5.0);
    rec.second_moment = 30.0 * 55.0 * 55.0 * 55.0 / 12.0 * 1e-4;
    rec.centroid_depth = 27.5;
    rec.shear_design = 1;
    rec.stirrup_grade = 3;
    rec.with_v_min = 1;
    rec.alpha = 90.0;
    rec.joint_beta = rec.circle_stirrup_efficiency = rec.plain_factor = 1.0;
    Loads(nm);
    for (int i = 0; i < rec.loads.n_bar; ++i) {
      Load_Design_Result& r = rec.results[i];
      r.xi = 0.3;
      r.zeta = 0.9;
      r.d = 50.0;
      r.steel_strain_max = 5.0;
    }
    ctx.rec = &rec;
    ctx.n_parts = 1;
    ctx.n_layers = 2;
    ctx.ec2 = ctx.newer = true;
    ctx.n_real = rec.loads.n_bar;
    ctx.h = 55.0;
    for (double& g : given_as_cm2) g = 0.0;
  }

  void Bending(int i, double as_lower, double xi, double zeta, double d) {
    Load_Design_Result& r = rec.results[i];
    r.as_req[0] = as_lower;
    r.as_req[1] = 0.0;
    r.xi = xi;
    r.zeta = zeta;
    r.d = d;
    r.steel_strain_max = as_lower > 0.0 ? 5.0 : -0.5;
  }

  // A plate strip 100 x 30 cm on an orthogonal net: direction 1 with axis
  // distances 4 cm, d 26 cm and 6 cm², direction 2 with 5 cm, d 25 cm and
  // 3 cm²; moments m_x 40, m_y 10 and 200 kN/m of shear at angle phi.
  void Plate(double phi) {
    Prepare({{0.0, 0.0}});
    Free_Design_Loads(&rec.loads);
    rec.design_type = 5;
    rec.web_width = 100.0;
    rec.height = 30.0;
    rec.upper_axis_distance = rec.lower_axis_distance = 4.0;
    rec.upper_axis_distance_2 = rec.lower_axis_distance_2 = 5.0;
    rec.concrete_area = 0.3;
    rec.second_moment = 100.0 * 30.0 * 30.0 * 30.0 / 12.0 * 1e-4;
    rec.centroid_depth = 15.0;
    rec.direction_2_angle = 90.0;
    rec.force_transformation = 3;  // the moments as they stand
    ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 1), -1);
    rec.loads.n_surface = 1;
    Surface_Design_Load& sl = rec.loads.surface[0];
    sl.load_factor = 1.0;
    sl.force_4 = 40.0;
    sl.force_5 = 10.0;
    sl.shear_1 = phi == 0.0 ? 200.0 : 0.0;
    sl.shear_2 = phi == 0.0 ? 0.0 : 200.0;
    ASSERT_EQ(Calc_Surface_Design_Forces(&rec, &rec.loads, 4, 0), 1);
    ASSERT_EQ(rec.loads.n_bar, 4);
    Bending(0, 6.0, 0.2, 0.9, 26.0);
    Bending(1, 0.0, 0.0, 0.95, 26.0);
    Bending(2, 3.0, 0.15, 0.9, 25.0);
    Bending(3, 0.0, 0.0, 0.95, 25.0);
    ctx.surface = true;
    ctx.n_parts = 4;
    ctx.n_layers = 4;
    ctx.n_real = 4;
    ctx.h = 30.0;
  }

  // The same strip as a bar of one direction under (0, m, v).
  Load_Design_Result Strip(double axis, double as_lower, double xi, double d, double m,
                           double v) {
    Free_Design_Loads(&rec.loads);
    rec.design_type = 0;
    rec.upper_axis_distance = rec.lower_axis_distance = axis;
    Loads({{0.0, m}});
    rec.loads.bar[0].v = v;
    Bending(0, as_lower, xi, 0.9, d);
    ctx.surface = false;
    ctx.n_parts = 1;
    ctx.n_layers = 2;
    ctx.n_real = 1;
    EXPECT_EQ(Design_Shear_Loads(ctx, 1), 0);
    return rec.results[0];
  }
};

TEST_F(Shear_Per_Load, GivenAreaSplitsForPureTensionAndIdleLoadsStayOut) {
  Prepare({{10.0, 0.0}, {0.0, 100.0}});
  rec.shear_asl_given = 4.0;
  rec.loads.bar[0].v = 100.0;
  // the second load has neither shear nor torsion
  rec.results[1].shear_v_rd_c[0] = 42.0;
  ASSERT_EQ(Design_Shear_Loads(ctx, 2), 0);
  // 2 cm² of 4 on each side: rho_l = 200 / (300 * 500)
  EXPECT_NEAR(rec.results[0].shear_rho_or_cot[0], 100.0 * 200.0 / 150000.0, 1e-9);
  EXPECT_EQ(rec.results[1].shear_v_rd_c[0], 42.0);
  EXPECT_GT(rec.asw_web_max, -0.1);
}

TEST_F(Shear_Per_Load, FailedTorsionStaysFailedForLaterLoads) {
  Prepare({{0.0, 50.0}, {0.0, 50.0}});
  for (int i = 0; i < 2; ++i) {
    rec.results[i].as_req[0] = 5.0;
    rec.loads.bar[i].v = 50.0;
  }
  rec.loads.bar[0].t = 500.0;  // far beyond the struts
  rec.loads.bar[1].t = 5.0;
  Design_Shear_Loads(ctx, 2);
  EXPECT_TRUE(rec.results[0].flags & 0x2000u);
  EXPECT_FALSE(rec.results[1].flags & 0x2000u);
  EXPECT_EQ(rec.asw_torsion_max, -1.0);
}

TEST_F(Shear_Per_Load, SkippedLoadsGetFailureMarkers) {
  Prepare({{0.0, 50.0}});
  rec.loads.bar[0].v = 50.0;
  rec.results[0].as_req[0] = -1.0;
  Design_Shear_Loads(ctx, 1);
  EXPECT_TRUE(rec.results[0].flags & 0x2000000u);
  EXPECT_EQ(rec.results[0].shear_v_rd_c[0], -1.0);
  EXPECT_EQ(rec.results[0].shear_zone[0], -1);
}

// Plates under the newer codes design each part in the direction of the
// surface load's shear: along direction 1 (phi 0) the part must come out as
// the direction-1 strip, along direction 2 (phi 90) as the direction-2 strip
// (its moment, lever arm, axis distances and area).  Parts without a shear
// of their own are not designed.
TEST_F(Shear_Per_Load, PlatePartsAreDesignedInTheDirectionOfTheShear) {
  struct Case {
    double phi;
    int part;
    double axis, as, xi, d, m;
  } cases[] = {{0.0, 0, 4.0, 6.0, 0.2, 26.0, 40.0}, {90.0, 2, 5.0, 3.0, 0.15, 25.0, 10.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.phi);
    Plate(k.phi);
    ASSERT_EQ(Design_Shear_Loads(ctx, 4), 0);
    const Load_Design_Result part = rec.results[k.part];
    for (int p = 0; p < 4; ++p) {
      EXPECT_FALSE(rec.results[p].flags & 0x2000000u) << p;
      if (p != k.part) {
        EXPECT_EQ(rec.results[p].shear_v_rd_c[0], 0.0) << p;
      }
    }
    ASSERT_GT(part.shear_a_sw[0], 0.1);  // 200 kN/m need stirrups
    EXPECT_GE(rec.asw_web_max, part.shear_a_sw[0] - 1e-9);

    rec.asw_web_max = 0.0;
    const Load_Design_Result strip = Strip(k.axis, k.as, k.xi, k.d, k.m, 200.0);
    EXPECT_NEAR(part.shear_v_rd_c[0], strip.shear_v_rd_c[0], 1e-9 * strip.shear_v_rd_c[0]);
    EXPECT_NEAR(part.shear_a_sw[0], strip.shear_a_sw[0], 1e-9 * strip.shear_a_sw[0]);
    EXPECT_NEAR(part.shear_theta, strip.shear_theta, 1e-9);
    EXPECT_NEAR(part.shear_z, strip.shear_z, 1e-9);
    Free_Surface_Design_Loads(&rec.loads.surface);
    rec.loads.n_surface = 0;
  }
}

// ÖNORM B 4700: the strut angle range follows the steel stress of the
// tension layer under the load, cot theta up to 2.5 - 0.9 sigma_s / fyd;
// the stress comes from the stress computation of the section.
TEST_F(Shear_Per_Load, OnormStrutAngleFollowsTheSteelStress) {
  Prepare({{0.0, 60.0}});
  Material_Set& ms = rec.materials;
  ms.en1992_1_1 = 0;
  ms.onorm = 1;
  for (int i = 0; i < 2; ++i) ms.rebar[i].ftd = rc_test::kFyd;
  rec.loads.bar[0].v = 250.0;
  Bending(0, 6.0, 0.3, 0.9, 50.0);
  ASSERT_EQ(Design_Shear_Loads(ctx, 1), 0);
  const Load_Design_Result& r = rec.results[0];
  ASSERT_FALSE(r.flags & 0x2000000u);

  // The stress of the lower layer, computed on its own.
  Stress_Check_Input in{};
  in.steel_m = in.concrete_m = 60.0;
  in.b = 30.0;
  in.h = 55.0;
  in.c_upper = in.c_lower = 5.0;
  in.materials = &ms;
  in.steel_limit_lower = in.steel_limit_upper = in.concrete_limit = 1e30;
  in.as_lower = 6.0;
  ASSERT_EQ(Check_Stresses(in), 0);
  ASSERT_GT(in.sigma_s_lower, 100.0);
  ASSERT_LT(in.sigma_s_lower, 400.0);
  const double cot = 2.5 - 0.9 * in.sigma_s_lower / rc_test::kFyd;
  EXPECT_NEAR(r.shear_theta, std::atan(1.0 / cot) * 180.0 / M_PI, 1e-6);
  EXPECT_GT(r.shear_a_sw[0], 0.1);
  // the stress computation leaves the check's options and load sets alone
  EXPECT_EQ(rec.stress_check, 0);
  EXPECT_EQ(rec.stress_loads.bar, nullptr);
}

// A load that the shear design refuses (no effective depth) after one that
// was designed with torsion: none of the first load's results show up in
// the second, and t_eff stays the caller's value.
TEST_F(Shear_Per_Load, RefusedLoadReportsNothingOfThePreviousLoad) {
  Prepare({{0.0, 80.0}, {0.0, 80.0}});
  rec.t_eff = 0.0;
  for (int i = 0; i < 2; ++i) {
    rec.loads.bar[i].v = 150.0;
    rec.loads.bar[i].t = 10.0;
    rec.results[i].as_req[0] = 8.0;
  }
  rec.results[1].d = 0.0;
  Design_Shear_Loads(ctx, 2);
  const Load_Design_Result& a = rec.results[0];
  const Load_Design_Result& b = rec.results[1];
  ASSERT_GT(a.shear_z, 1.0);
  ASSERT_GT(a.shear_t_eff, 1.0);
  EXPECT_EQ(b.shear_z, 0.0);
  EXPECT_EQ(b.shear_a_sw_min, 0.0);
  EXPECT_EQ(b.shear_a_sw_calc, 0.0);
  EXPECT_EQ(b.shear_torsion_core, 0.0);
  EXPECT_EQ(b.shear_f_ctd, 0.0);
  EXPECT_EQ(b.shear_t_eff, 0.0);
  EXPECT_TRUE(b.flags & 0x1000u);
  EXPECT_EQ(rec.t_eff, 0.0);
  EXPECT_EQ(rec.asw_web_max, -1.0);
}

}  // namespace
