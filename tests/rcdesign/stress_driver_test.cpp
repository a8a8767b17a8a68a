// Stress-check driver over a load set.

#include <gtest/gtest.h>

#include <cmath>

#include "rc_fixture.hpp"
#include "rcdesign/stress_driver.hpp"

namespace {

using rc_test::Code;
using rc_test::Record_Fixture;

// Cracked rectangle with tension steel only, linear-elastic concrete of
// modulus ec: b x²/2 = n As (d - x).  Stresses MN/m².
struct Cracked {
  double x, sigma_s, sigma_c;
};
Cracked Cracked_Rectangle(double b, double d, double as, double es, double ec, double m) {
  const double a = es / ec * as;
  const double x = (-a + std::sqrt(a * a + 2.0 * b * a * d)) / b;
  const double z = d - x / 3.0;
  return {x, m / (as * z) / 1000.0, -2.0 * m / (b * x * z) / 1000.0};
}

// 100 x 30 cm strip, axis distances 5 cm; design values as given
// (fcd 17.5, parabola to -2 per mille, B500 with ftd 500).
class Stress_Driver : public Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    Materials(Code::Din1045_88);
    Rectangle(100.0, 30.0, 5.0, 5.0);
    rec.stress_check = 2;
    rec.stress_steel_check = rec.stress_concrete_check = 1;
    rec.stress_steel_limit_1 = rec.stress_steel_limit_2 = 400.0;
    rec.stress_concrete_limit = 15.0;
    rec.stress_design_mode = 1;
    for (int& g : rec.stress_governing_load) g = 7;
  }
  void TearDown() override {
    Free_Design_Loads(&rec.stress_loads);
    Record_Fixture::TearDown();
  }

  void Stress_Loads(std::initializer_list<double> moments) {
    const int n = static_cast<int>(moments.size());
    ASSERT_EQ(Alloc_Bar_Design_Loads(&rec.stress_loads.bar, n), -1);
    rec.stress_loads.n_bar = n;
    int i = 0;
    for (double m : moments) rec.stress_loads.bar[i++].m = m;
  }

  int Run(double* as, int n_parts = 1, int n_layers = 2) {
    return Run_Stress_Checks(&rec, &rec.stress_loads, 0.0, 0.0, nullptr, nullptr, 0, n_parts,
                             n_layers, as, forces, nullptr, nullptr);
  }
  double forces[2] = {0.0, 0.0};
};

// The section's parabola lies between its initial tangent 2 fcd/|eps_c2|
// and its secant at the edge strain, so the two elastic solutions with
// these moduli bracket the steel stress (slack 0.2 % for the solver).  The
// curved block also lowers the edge stress below a triangle of the same
// force: by 0.5 (2 - r) / (1 - r/3) at the edge-strain ratio r.
TEST_F(Stress_Driver, CrackedRectangleWithinTheConcreteLawBracket) {
  Stress_Loads({50.0});
  double as[2] = {10.0, 0.0};
  ASSERT_EQ(Run(as), 0);
  EXPECT_DOUBLE_EQ(as[0], 10.0);
  EXPECT_DOUBLE_EQ(as[1], 0.0);
  EXPECT_EQ(rec.stress_governing_load[0], 7);  // no design pass ran

  const double e0 = 2.0 * 17.5 / 0.002;
  const double sigma_s = rec.stress_steel_max[0] / 1000.0;
  const double sigma_c = rec.stress_concrete_min[0] / 1000.0;
  ASSERT_LT(rec.strain_top, 0.0);
  const double r = -rec.strain_top / 2.0;
  ASSERT_LT(r, 0.5);
  const Cracked stiff = Cracked_Rectangle(1.0, 0.25, 10e-4, 200000.0, e0, 50.0);
  const Cracked soft = Cracked_Rectangle(1.0, 0.25, 10e-4, 200000.0, e0 * (1.0 - r / 2.0), 50.0);
  EXPECT_GT(sigma_s, stiff.sigma_s * 0.998);
  EXPECT_LT(sigma_s, soft.sigma_s * 1.002);
  const double block = 0.5 * (2.0 - r) / (1.0 - r / 3.0);
  EXPECT_LT(-sigma_c, -stiff.sigma_c * 1.002);
  EXPECT_GT(-sigma_c, -soft.sigma_c * block * 0.998);
  EXPECT_DOUBLE_EQ(rec.stress_steel_min[0], rec.stress_steel_max[0]);
  EXPECT_GT(rec.strain_bottom, 0.0);
}

TEST_F(Stress_Driver, DesignRaisesTheLowerLayerForTheGoverningLoad) {
  Stress_Loads({30.0, 50.0, 20.0});
  rec.stress_steel_limit_1 = rec.stress_steel_limit_2 = 150.0;
  double as[2] = {10.0, 0.0};
  ASSERT_EQ(Run(as), 0);
  EXPECT_GT(as[0], 10.0);
  EXPECT_DOUBLE_EQ(as[1], 0.0);
  EXPECT_EQ(rec.stress_governing_load[0], 1);
  EXPECT_EQ(rec.stress_governing_load[1], -1);
  // The largest stress holds the limit and is not far below it.
  EXPECT_LE(rec.stress_steel_max[0], 150000.0 * 1.0000002);
  EXPECT_GT(rec.stress_steel_max[0], 135000.0);
  EXPECT_LT(rec.stress_steel_min[0], rec.stress_steel_max[0]);
  EXPECT_DOUBLE_EQ(forces[1], 20.0);  // the last entry treated
}

// A limit that the passes cannot reach: stresses only (mode 0), or one
// raising step per pass (mode 2) against a far exceeded limit.  The layer
// is marked and the result is a failure.
TEST_F(Stress_Driver, LimitStillExceededAfterTheLastPassFails) {
  struct Case {
    int mode;
    double m;
    int layer;
  } cases[] = {{0, 50.0, 0}, {2, 50.0, 0}, {2, -50.0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode * 10 + k.layer);
    Free_Design_Loads(&rec.stress_loads);
    Stress_Loads({0.1 * k.m, k.m});  // the first load holds the limit
    rec.stress_design_mode = k.mode;
    rec.stress_steel_limit_1 = rec.stress_steel_limit_2 = 50.0;
    double as[2] = {k.layer == 0 ? 10.0 : 0.0, k.layer == 1 ? 10.0 : 0.0};
    EXPECT_EQ(Run(as), 1);
    EXPECT_DOUBLE_EQ(as[k.layer], -1.0);
    EXPECT_GT(as[1 - k.layer], -0.1);
    EXPECT_EQ(rec.stress_governing_load[k.layer], 1);
    // the stresses of the last pass are reported
    EXPECT_GT(rec.stress_steel_max[k.layer], 50000.0);
  }
}

// The nested single-load computation works on a list of its own: with the
// main set and no stress set allocated, and for the second direction.
TEST_F(Stress_Driver, SingleLoadPathLeavesTheLoadSetsAlone) {
  ASSERT_EQ(rec.stress_loads.bar, nullptr);
  Loads({{0.0, 30.0}, {0.0, 50.0}});
  rec.stress_check = 1;
  double as[2] = {10.0, 0.0};
  ASSERT_EQ(Run(as), 0);
  EXPECT_GT(rec.stress_steel_max[0], 100000.0);
  EXPECT_EQ(rec.stress_loads.n_bar, 0);
  EXPECT_EQ(rec.stress_loads.bar, nullptr);
  EXPECT_DOUBLE_EQ(rec.loads.bar[0].m, 30.0);
  EXPECT_DOUBLE_EQ(rec.loads.bar[1].m, 50.0);

  // Direction 2 of a surface layout with its own axis distances: the same
  // stresses as direction 1 with those distances, in the second slots.
  rec.design_type = 5;
  rec.upper_axis_distance_2 = 7.0;
  rec.lower_axis_distance_2 = 7.0;
  double area[4] = {0.0, 0.0, 10.0, 0.0};
  double sc[2] = {1.0, 1.0}, ss[4] = {1.0, 1.0, 1.0, 1.0};
  ASSERT_EQ(Calc_Single_Load_Stresses(0.0, 50.0, 2, area, &rec, 0, 0, 4, 4, nullptr, nullptr,
                                      nullptr, sc, ss),
            0);
  EXPECT_DOUBLE_EQ(sc[0], 1.0);
  EXPECT_DOUBLE_EQ(ss[0], 1.0);
  EXPECT_EQ(rec.stress_check, 1);
  EXPECT_DOUBLE_EQ(rec.upper_axis_distance, 5.0);
  EXPECT_DOUBLE_EQ(rec.lower_axis_distance, 5.0);
  EXPECT_DOUBLE_EQ(rec.stress_steel_limit_1, 400.0);
  EXPECT_DOUBLE_EQ(rec.stress_concrete_limit, 15.0);

  rec.upper_axis_distance = rec.lower_axis_distance = 7.0;
  double sc1[2] = {0.0, 0.0}, ss1[4] = {0.0, 0.0, 0.0, 0.0};
  ASSERT_EQ(Calc_Single_Load_Stresses(0.0, 50.0, 0, area + 2, &rec, 0, 0, 4, 4, nullptr,
                                      nullptr, nullptr, sc1, ss1),
            0);
  EXPECT_DOUBLE_EQ(ss[2], ss1[0]);
  EXPECT_DOUBLE_EQ(sc[1], sc1[0]);
  EXPECT_GT(ss1[0], 0.0);
  EXPECT_EQ(rec.stress_loads.bar, nullptr);
}

// Type 6: two entries per combination, the second for direction 2; the
// governing indices come back as combination numbers.
TEST_F(Stress_Driver, SurfaceEntriesFallIntoTheirDirections) {
  rec.design_type = 6;
  rec.upper_axis_distance_2 = rec.lower_axis_distance_2 = 6.0;
  rec.stress_steel_limit_1 = rec.stress_steel_limit_2 = 150.0;
  // direction 1 governed by combination 2, direction 2 by combination 0
  Stress_Loads({20.0, 60.0, 30.0, 20.0, 50.0, 10.0});
  double as[4] = {10.0, 0.0, 10.0, 0.0};
  ASSERT_EQ(Run(as, 2, 4), 0);
  EXPECT_GT(as[0], 10.0);
  EXPECT_GT(as[2], as[0]);  // larger moment and smaller depth
  EXPECT_EQ(rec.stress_governing_load[0], 2);
  EXPECT_EQ(rec.stress_governing_load[2], 0);
  EXPECT_EQ(rec.stress_governing_load[1], -1);
  EXPECT_EQ(rec.stress_governing_load[3], -1);
  EXPECT_LT(rec.stress_concrete_min[1], 0.0);
}

}  // namespace
