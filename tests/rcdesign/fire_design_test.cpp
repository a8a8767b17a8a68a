// Fire design of the section: the analysis of the temperature field, the
// reduced materials and section, the hot section on a polygon model, and
// the fire resistance proof of the final reinforcement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/memory.hpp"
#include "concrete/fire.hpp"
#include "concrete/fire_section.hpp"
#include "concrete/section_plots.hpp"
#include "host/winlib.h"
#include "rc_fixture.hpp"
#include "rcdesign/calc_state.hpp"
#include "support/headless_script.hpp"

namespace {

using rc_test::Code;

constexpr double kPi = 3.14159265358979323846;

class FireDesign : public rc_test::Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    Use("");
    Clear_Temperature_Profile_Cache();
  }
  void TearDown() override {
    // The copies of the last fire design belong to the record.
    for (void* copy : {rec.fire_grid_nodes, rec.fire_rebar_points,
                       static_cast<void*>(rec.fire_profile_a), static_cast<void*>(rec.fire_profile_b)})
      if (copy != nullptr) MEM_FREE(copy);
    Close_Wait_Box();
    Reset_Fire_Record(&Global_Fire_Record);
    host::ResetEventSource();
    Record_Fixture::TearDown();
  }
  void Use(const std::string& script) {
    ASSERT_TRUE(script_.Ok());
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
  }
  // C30/37 and B500B under EN 1992-1-1; a 30 x 50 cm beam.
  void Beam() {
    Materials(Code::En1992_1_1);
    Concrete_Entry& c = rec.materials.concrete[0];
    c.class_index = 9;
    c.fck = 30.0;
    c.fctm = 2.9;
    c.ecm = 33000.0;
    Rectangle(30, 50, 4, 5);
    rec.side_axis_distance = 5;
  }
  // The zone method on the faces given, 90 minutes.
  void Fire(int sides) {
    rec.fire_design = 1;
    rec.fire_method = 0;
    rec.fire_sides = sides;
    rec.fire_duration = 90;
    rec.fire_profile_points = 10;
    rec.fire_heat_values[0] = 2300;
    rec.fire_heat_values[1] = 25;
    rec.fire_heat_values[2] = 0.7;
    rec.fire_heat_values[3] = 1.5;
  }
  test_support::Headless_Script script_{"rc_fire"};
};

TEST_F(FireDesign, BeamExposedOnTheBottomAndBothSides) {
  Beam();
  Fire(8 | 1 | 2);
  rec.fire_polygon_design = 1;
  rec.fire_check = 1;
  rec.fire_check_method = 0;
  Loads({{0.0, 120.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  const double a_z = rec.fire_zone_8;
  EXPECT_GT(a_z, 0.0);
  EXPECT_DOUBLE_EQ(rec.fire_zone_sides, a_z);
  EXPECT_DOUBLE_EQ(rec.fire_zone_4, 0.0);
  EXPECT_DOUBLE_EQ(rec.fire_b_reduced, 30.0 - 2.0 * a_z);
  EXPECT_DOUBLE_EQ(rec.fire_h_reduced, 50.0 - a_z);

  // The bar temperatures are those of the field at the bars: the lower bar
  // near the heated bottom is the hotter one.
  ASSERT_GT(rec.fire_grid_count, 0);
  const auto* nodes = static_cast<const Temperature_Node*>(rec.fire_grid_nodes);
  double y = 10.0, z = 20.0;  // lower bar, cm from the centre
  Transform_Fire_Side(&y, &z, rec.fire_grid_side, 1, 30.0, 50.0);
  EXPECT_NEAR(rec.fire_bar_temp[0], Get_Grid_Temperature(y, z, rec.fire_grid_count, nodes), 1e-9);
  EXPECT_GT(rec.fire_bar_temp[0], rec.fire_bar_temp[1]);
  EXPECT_GT(rec.fire_bar_temp[1], 100.0);
  ASSERT_EQ(rec.fire_rebar_point_count, 20);
  const auto* points = static_cast<const Group_Result*>(rec.fire_rebar_points);
  EXPECT_EQ(points[0].number, 101);
  EXPECT_EQ(points[19].number, 120);
  EXPECT_EQ(rec.fire_profile_count, 10);
  // EN 1992-1-2 Table 3.2a, hot rolled: the yield strength of the bars
  // falls with their temperature.
  double ks = 0.0;
  Get_Fire_Steel_Factors(rec.fire_bar_temp[0], 0, 0, 0, 0, &ks, nullptr, nullptr, nullptr);
  EXPECT_NEAR(rec.fire_bar_fy[0], ks * 500.0, 1e-9);

  // The heated bottom (+z) expands most: the thermal gradient points along
  // +z, and the hot concrete's law takes minus that plane, in per mille per
  // metre, fixed to the section's axes.
  EXPECT_GT(rec.fire_curvature, 0.0);
  EXPECT_NEAR(rec.fire_curvature_dir, kPi / 2, 1e-9);
  double eps0 = 0.0, curvature = 0.0, angle = 0.0;
  rcdesign_detail::Fire_Concrete_Prestrain(&rec, &eps0, &curvature, &angle);
  EXPECT_EQ(eps0, rec.fire_eps_th);
  EXPECT_NEAR(curvature, 1000.0 * rec.fire_curvature, 1e-12);
  EXPECT_NEAR(angle, 3 * kPi / 2, 1e-9);

  const Load_Design_Result& r = rec.results[0];
  EXPECT_GT(r.as_fire_lower, 0.0);  // the bottom layer alone carries the moment
  EXPECT_EQ(r.as_fire_upper, 0.0);
  EXPECT_DOUBLE_EQ(rec.as_total[0], r.as_fire_lower);
  EXPECT_DOUBLE_EQ(rec.as_sum, rec.as_total[0] + rec.as_total[1]);
  // The cold proof of the hot design's reinforcement.
  EXPECT_GT(rec.governing_factor, 0.0);
  EXPECT_LT(rec.governing_factor, 1.0);

  // The next design releases the copies; without an analysis none come
  // back, and no count is left over them.
  rec.fire_method = -1;
  rec.fire_given_concrete_temp = 300.0;
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_EQ(rec.fire_grid_nodes, nullptr);
  EXPECT_EQ(rec.fire_grid_count, 0);
  EXPECT_EQ(rec.fire_profile_a, nullptr);
  EXPECT_EQ(rec.fire_profile_count, 0);
  EXPECT_EQ(rec.fire_rebar_point_count, 0);
}

TEST_F(FireDesign, GivenTemperaturesAndTheRectangularBlock) {
  Beam();
  rec.fire_design = 1;
  rec.fire_method = -1;
  rec.fire_sides = 8 | 1 | 2;
  rec.fire_given_concrete_temp = 300.0;
  rec.fire_given_bar_temp[0] = rec.fire_given_bar_temp[1] = 500.0;
  rec.fire_given_zone_8 = 3.0;
  rec.fire_zone_given = 2.0;
  rec.fire_no_thermal_strain = 1;
  rec.fire_concrete_law = 2;
  rec.fire_polygon_design = 1;
  Loads({{0.0, 100.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  // EN 1992-1-2 Table 3.1 (siliceous, 300 deg C) and Table 3.2a (hot
  // rolled, 500 deg C).
  EXPECT_NEAR(rec.fire_fc, 0.85 * 30.0, 1e-9);
  EXPECT_NEAR(rec.fire_bar_fy[0], 0.78 * 500.0, 1e-9);
  EXPECT_NEAR(rec.fire_bar_fsp[0], 0.36 * 500.0, 1e-9);
  EXPECT_NEAR(rec.fire_bar_es[0], 0.60 * 200000.0, 1e-6);
  EXPECT_DOUBLE_EQ(rec.fire_b_reduced, 26.0);
  EXPECT_DOUBLE_EQ(rec.fire_h_reduced, 47.0);
  EXPECT_EQ(rec.fire_grid_count, 0);  // no heat analysis
  // The rectangular block on the reduced width with the bars at their
  // proportional limit: T (d - T / (2 b fc)) = M.
  const double b = 0.26, d = 0.45, fc = 25500.0, fs = 180000.0, M = 100.0;
  const double T = b * fc * (d - std::sqrt(d * d - 2.0 * M / (b * fc)));
  EXPECT_NEAR(rec.results[0].as_fire_lower, T / fs * 10000.0, 0.005 * T / fs * 10000.0);
  EXPECT_EQ(rec.results[0].as_fire_upper, 0.0);
}

TEST_F(FireDesign, FlangedSectionsInTheAnalysis) {
  Beam();
  Fire(4);
  rec.fire_duration = 30;
  rec.design_type = 1;
  rec.height = 60;
  rec.web_width = 40;
  rec.top_width = 20;  // flange narrower than the web
  rec.top_thickness = 20;
  rec.concrete_area = (40 * 40 + 20 * 20) * 1e-4;
  rec.fire_polygon_design = 1;
  Loads({{0.0, 50.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_EQ(Global_Fire_Record.exposure_mask, 7u);
  EXPECT_EQ(Global_Fire_Record.section_type, 2u);
  EXPECT_GT(rec.results[0].as_fire_lower, 0.0);  // the hot T about its centroid
  EXPECT_EQ(rec.results[0].as_fire_upper, 0.0);

  rec.design_type = 2;
  rec.fire_sides = 15;
  rec.top_width = 80;
  rec.bottom_thickness = 15;
  rec.bottom_width = 30;  // bottom flange narrower than the web
  ASSERT_EQ(Run(), 0) << Protocol();
  EXPECT_EQ(Global_Fire_Record.section_type, 0u);
  EXPECT_DOUBLE_EQ(Global_Fire_Record.d[0], 40.0);
  EXPECT_DOUBLE_EQ(Global_Fire_Record.d[2], 0.0);
}

TEST_F(FireDesign, AbortedAnalysis) {
  Use("key ESC\nanswer yes\n");
  Beam();
  Fire(8);
  Loads({{0.0, 50.0}, {0.0, 20.0}});
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(Protocol().find("Programmabbruch durch den Anwender"), std::string::npos);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rec.results[i].as_fire_lower, -10.0);
    EXPECT_EQ(rec.results[i].as_fire_upper, -10.0);
  }
  EXPECT_EQ(rec.as_fire_max_lower, -10.0);
  EXPECT_EQ(rec.as_total[0], -1.0);
  EXPECT_EQ(rec.as_sum, -1.0);
}

TEST_F(FireDesign, HotDesignUnderEveryExposure) {
  // The thermal strains are free strains: the limits hold for the strain
  // net of them.  Counted against the total strain, the bow of a one-sided
  // exposure used up the concrete's strain and the search for the bar
  // areas ran to its bound (above 1000 cm2).  Under every exposure the
  // areas now stay of the order of those under bottom exposure.
  const double moments[] = {120.0, -120.0, 60.0, -60.0};
  double bottom_only[4] = {};
  for (int s : {8, 8 | 1 | 2, 4 | 1 | 2, 1}) {
    for (int j = 0; j < 4; ++j) {
      const double M = moments[j];
      SCOPED_TRACE(::testing::Message() << "sides " << s << " M " << M);
      Beam();
      Fire(s);
      rec.fire_polygon_design = 1;
      Loads({{0.0, M}});
      ASSERT_EQ(Run(), 0) << Protocol();
      const Load_Design_Result& r = rec.results[0];
      const double tension = M > 0.0 ? r.as_fire_lower : r.as_fire_upper;
      const double total = r.as_fire_lower + r.as_fire_upper;
      // Equilibrium: even at its hot yield strength and with the whole depth
      // as lever arm the tension layer needs M / (f_y h).
      const double fy = 0.1 * std::max(rec.fire_bar_fy[0], rec.fire_bar_fy[1]);  // kN/cm2
      EXPECT_GE(tension * fy * 0.5, std::fabs(M));
      EXPECT_LT(total, 30.0);
      // The tension layer alone is the cheapest layout, also when the heat
      // comes from one side face.
      EXPECT_EQ(M > 0.0 ? r.as_fire_upper : r.as_fire_lower, 0.0);
      if (s == 8) {
        bottom_only[j] = total;
      } else {
        EXPECT_LT(total, 5.0 * bottom_only[j]);
      }
    }
  }
}

// One side face exposed: the damaged zone takes a_z off that side and
// leaves the cold compression zone at the top almost whole, so the
// tension layer needs about M / (f_y z) with z close to d, and it grows
// slowly and steadily with a_z.  Each layer is a pair of corner bars on the
// section's centre line; a layer put into one corner had to be balanced by
// the concrete about the vertical axis and needed tens of cm2, erratically.
TEST_F(FireDesign, OneSideExposedAreaGrowsSteadilyWithTheDamagedZone) {
  double previous = 0.0;
  for (double a_z : {2.5, 2.97, 3.1, 3.3, 3.51, 4.0, 5.0}) {
    SCOPED_TRACE(::testing::Message() << "a_z " << a_z);
    TearDown();
    SetUp();
    Beam();
    Fire(1);
    rec.fire_polygon_design = 1;
    rec.fire_zone_given = a_z;
    Loads({{0.0, 120.0}});
    ASSERT_EQ(Run(), 0) << Protocol();
    ASSERT_NEAR(rec.fire_zone_sides, a_z, 1e-12);
    const Load_Design_Result& r = rec.results[0];
    EXPECT_EQ(r.as_fire_upper, 0.0);
    // lever arm between 0.8 d and d, d = 45 cm; f_y in kN/cm2
    const double fy = 0.1 * rec.fire_bar_fy[0], d = 0.45;
    EXPECT_GT(r.as_fire_lower, 120.0 / (fy * d));
    EXPECT_LT(r.as_fire_lower, 120.0 / (fy * 0.8 * d));
    if (previous > 0.0) {
      EXPECT_GE(r.as_fire_lower, previous);
      EXPECT_LT(r.as_fire_lower, 1.02 * previous);
    }
    previous = r.as_fire_lower;
  }
}

TEST(FireLayout, CheapestWorkingLayout) {
  struct Case {
    int r_top, r_bottom, r_both;
    double t_top, t_bottom, t_both;
    int layout, code;
  };
  const Case cases[] = {
      {0, 0, 0, 5, 4, 6, 1, 0},  // bottom only is strictly smallest
      {0, 0, 0, 4, 4, 6, 2, 0},  // a tie: both layers
      {0, 0, 0, 3, 4, 6, 0, 0},
      {0, 6, 0, 9, 0, 6, 0, 0},  // bottom fails: top only
      {3, 0, 0, 0, 9, 6, 1, 0},
      {6, 6, 0, 0, 0, 6, 2, 0},
      {6, 3, 7, 0, 0, 0, 2, 4},  // nothing holds
      {6, 3, 6, 0, 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_EQ(rcdesign_detail::Choose_Fire_Layout(c.r_top, c.r_bottom, c.r_both, c.t_top,
                                                  c.t_bottom, c.t_both, &code),
              c.layout)
        << c.t_top << " " << c.t_bottom;
    EXPECT_EQ(code, c.code);
  }
}

TEST(FirePrestrain, MinusTheThermalPlaneInPerMillePerMetre) {
  // The thermal plane comes as its negative mean (per mille), a curvature
  // in 1/m and the direction of its gradient in (-pi, pi].
  const struct {
    double curvature, dir, angle;
  } cases[] = {{0.011335, kPi / 2, 3 * kPi / 2}, {0.011335, -kPi / 2, kPi / 2},
               {0.002, 0.0, kPi},                {0.002, kPi, 0.0},
               {0.002, 3 * kPi / 4, 7 * kPi / 4}, {0.0, 1.0, 0.0}};
  for (const auto& c : cases) {
    Section_Design_Record r{};
    r.fire_eps_th = -1.25;
    r.fire_curvature = c.curvature;
    r.fire_curvature_dir = c.dir;
    double eps0 = 0.0, curvature = -1.0, angle = -1.0;
    rcdesign_detail::Fire_Concrete_Prestrain(&r, &eps0, &curvature, &angle);
    EXPECT_EQ(eps0, -1.25);
    EXPECT_NEAR(curvature, 1000.0 * c.curvature, 1e-12);
    EXPECT_NEAR(angle, c.angle, 1e-12) << c.dir;
  }
}

TEST_F(FireDesign, CircleBeyondItsCapacity) {
  Beam();
  rec.design_type = 3;
  rec.height = 20;  // D = 40 cm
  rec.top_thickness = 0;
  rec.lower_axis_distance = 5;
  rec.fire_design = 1;
  rec.fire_method = -1;
  rec.fire_sides = 15;
  rec.fire_given_concrete_temp = 300.0;
  rec.fire_given_bar_temp[0] = rec.fire_given_bar_temp[1] = 500.0;
  rec.fire_polygon_design = 1;
  // Far beyond what any reinforcement of the hot circle can carry.
  Loads({{-100000.0, 0.0}});
  EXPECT_EQ(Run(), 1);
  // Code 4 of the calculation: the factor of the loads is not reached.
  EXPECT_NE(Protocol().find("Fehler beim Dehnungszustand"), std::string::npos) << Protocol();
  EXPECT_EQ(rec.results[0].as_fire_lower, -4.0);
  EXPECT_EQ(rec.results[0].as_fire_upper, -4.0);
  EXPECT_NE(rec.results[0].flags & 0x40u, 0u);
  EXPECT_EQ(rec.as_fire_max_lower, -4.0);
  EXPECT_EQ(rec.as_sum, -1.0);
}


// The proof on the cold section of a 30 x 50 cm beam designed for 100 kNm.
class FireProof : public rc_test::Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    Materials(Code::En1992_1_1);
    Rectangle(30, 50, 4, 5);
    rec.fire_check = 1;
  }
  // Method 1 on the slab table: thickness 500 mm and axis distance 40 mm
  // reach the class, so the admissible utilisation is 0.7 (t = 1).
  void Tabulated(double factor, int required_class = 2) {
    rec.fire_check_method = 1;
    rec.fire_table = 58;
    rec.fire_table_flag = required_class;
    rec.fire_load_ratio = 1.0;
    rec.fire_factor = factor;
  }
};

TEST_F(FireProof, MethodZeroEvaluatesOnly) {
  rec.fire_check_method = 0;
  Loads({{0.0, 100.0}, {0.0, 80.0}, {0.0, 0.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  // The reinforcement carries 100 kNm at its limit: without axial force the
  // utilisation is M / M_Rd.
  EXPECT_NEAR(rec.results[0].fire_utilisation, 1.0, 0.005);
  EXPECT_NEAR(rec.results[1].fire_utilisation, 0.8, 0.005);
  EXPECT_EQ(rec.results[2].fire_utilisation, 0.0);
  EXPECT_NEAR(rec.governing_factor, 1.0, 0.005);
  EXPECT_DOUBLE_EQ(rec.fire_allowed, 1.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rec.results[i].flags_2 & 0x1u, 0u);
  EXPECT_DOUBLE_EQ(rec.as_total[0], rec.as_design[0]);
}

TEST_F(FireProof, RaisingInSmallAndLargeSteps) {
  Loads({{0.0, 100.0}});
  ASSERT_EQ(Run(), 0);
  const double designed = rec.as_total[0], sum = rec.as_sum;
  struct Case {
    double over;  // utilisation at the start over the admissible 0.7
    bool large;   // a first step of 1.0 cm2
  };
  for (const Case c : {Case{1.05, false}, Case{1.2, true}}) {
    Tabulated(c.over * 0.7);
    ASSERT_EQ(Run(), 0) << Protocol();
    const double added = rec.as_total[0] - designed;
    EXPECT_NE(rec.results[0].flags_2 & 0x1u, 0u);
    EXPECT_NEAR(added * 10.0, std::round(added * 10.0), 1e-6) << c.over;  // whole steps
    if (c.large) EXPECT_GE(added, 1.0 - 1e-9);
    else EXPECT_LT(added, 1.0);
    EXPECT_GT(added, 0.0);
    EXPECT_DOUBLE_EQ(rec.as_total[1], rec.as_design[1]);  // the compression layer stays
    EXPECT_NEAR(rec.as_sum - sum, added, 1e-9);
    EXPECT_LE(rec.governing_factor, 0.7 + 0.001);
    EXPECT_GT(rec.governing_factor, 0.7 - 0.07);
    EXPECT_DOUBLE_EQ(rec.fire_allowed, 0.7);
  }
}

TEST_F(FireProof, ProofsThatAreNotMetFail) {
  Loads({{0.0, 100.0}});
  // No reinforcement within 100 rounds reaches a thousandfold utilisation.
  Tabulated(1000.0);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(rec.results[0].fire_utilisation, -1.0);
  EXPECT_EQ(rec.governing_factor, -1.0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(rec.as_total[j], -1.0);
  EXPECT_EQ(rec.as_sum, -1.0);

  // The slab table: REI 240 asks for an axis distance of 40 mm.
  rec.upper_axis_distance = 3.0;
  Tabulated(1.0, 5);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(rec.results[0].fire_utilisation, -1.0);
  EXPECT_EQ(rec.as_total[0], -1.0);
  Tabulated(1.0, 4);  // REI 180: 30 mm
  ASSERT_EQ(Run(), 0);
  EXPECT_GT(rec.results[0].fire_utilisation, 0.0);
  EXPECT_GT(rec.as_total[0], 0.0);
}

}  // namespace
