// Shear design per load of the section design calculation.

#include <gtest/gtest.h>

#include "rc_fixture.hpp"
#include "rcdesign/shear_per_load.hpp"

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

}  // namespace
