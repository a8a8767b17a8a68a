// Water-tightness check of one load and its driver over a load set.
//
// The single check lives with the concrete section analysis but builds its
// rectangle with the section designer's standard builder, so its tests link
// with the section designer.

#include <gtest/gtest.h>

#include <cmath>

#include "concrete/section_record.hpp"
#include "rcdesign/water_tightness.hpp"
#include "rc_fixture.hpp"
#include "rcdesign/standard_section.hpp"
#include "rcdesign/water_check.hpp"

namespace {

using rc_test::Code;
using rc_test::Record_Fixture;

class Water_Fixture : public Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    Materials(Code::En1992_1_1);
    Material_Set& ms = rec.materials;
    ms.concrete[0].fcd = 0.85 * 25.0 / 1.5;
    ms.concrete[0].fctm = 2.6;
    for (int i = 0; i < 2; ++i) ms.rebar[i].fyd = ms.rebar[i].ftd = 500.0 / 1.15;
  }

  // 100 x 30 cm plate strip, axis distances 4 cm, x_min 100 mm.
  Water_Tightness_Record Single(double n, double m, double x_min) {
    Water_Tightness_Record w;
    Init_Water_Tightness_Input(&w);
    w.n = n;
    w.m = m;
    w.b = 100.0;
    w.h = 30.0;
    w.c_upper = w.c_lower = 4.0;
    w.materials = &rec.materials;
    w.mode = 1;
    w.min_depth = x_min;
    w.tension_factor = 1.0;
    return w;
  }

  // Section forces of the strain state the check reports, against the load.
  void Expect_Equilibrium(const Water_Tightness_Record& w) {
    Concrete_Section_Record s;
    Init_Section_Record(&s);
    ASSERT_EQ(Build_Standard_Section(&s, 0, w.h, w.b, 0, 0, 0, 0, w.c_upper, w.c_lower, -1.0,
                                     &rec.materials),
              1u);
    s.reference_axis = w.h / 200.0;
    const double areas[2] = {w.as_lower * 1e-4, w.as_upper * 1e-4};
    const double depths[2] = {s.bottom_layer_depth, s.top_layer_depth};
    double N = 0, M = 0;
    Calc_Section_Forces(&s, areas, depths, 2, w.eps_top * 1e-3, w.eps_bottom * 1e-3, 0, &N, &M);
    EXPECT_NEAR(N, w.n, 0.5);
    EXPECT_NEAR(M, w.m, 0.5);
    // the depth belongs to the strains
    const double x = 10.0 * w.h * w.eps_top / (w.eps_top - w.eps_bottom);
    EXPECT_NEAR(w.depth, x, 0.5);
  }
};

TEST_F(Water_Fixture, RaisesTensionLayerUntilMinimumDepthIsReached) {
  Water_Tightness_Record w = Single(0.0, 40.0, 100.0);
  w.as_lower = 5.0;
  EXPECT_EQ(Check_Water_Tightness(1, &w), 0);
  EXPECT_GE(w.depth, 100.0);
  EXPECT_GT(w.as_lower, 5.0);
  EXPECT_LT(w.depth_provided, 100.0);  // the first pass was too shallow
  EXPECT_GT(w.depth_provided, 0.0);
  EXPECT_DOUBLE_EQ(w.tension_ratio, 2.0);
  EXPECT_LT(w.eps_top, 0.0);
  EXPECT_GT(w.eps_bottom, 0.0);
  Expect_Equilibrium(w);
  EXPECT_EQ(rec.materials.deduct_concrete_at_bars, 0);
}

TEST_F(Water_Fixture, CheckOnlyReportsShallowZoneAsFailure) {
  Water_Tightness_Record w = Single(0.0, 40.0, 100.0);
  w.mode = 0;
  w.as_lower = 5.0;
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.as_lower, -1.0);
  EXPECT_GT(w.depth, 0.0);
  EXPECT_LT(w.depth, 100.0);
}

TEST_F(Water_Fixture, IncreaseRuleTwoRaisesOnce) {
  Water_Tightness_Record w = Single(0.0, 40.0, 100.0);
  w.as_lower = 5.0;
  w.design_mode = 2;
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);  // one raise is not enough
  // the last solved state is that of the first pass
  EXPECT_GT(w.depth_provided, 0.0);
  EXPECT_LT(w.depth_provided, 100.0);
  EXPECT_DOUBLE_EQ(w.depth, w.depth_provided);
  EXPECT_DOUBLE_EQ(w.as_lower, -1.0);
}

TEST_F(Water_Fixture, NoCheckAndNoLoadCases) {
  Water_Tightness_Record w = Single(0.0, 150.0, 0.0);
  w.as_lower = 5.0;
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.as_lower, -1.0);
  EXPECT_DOUBLE_EQ(w.depth, 0.0);
  EXPECT_DOUBLE_EQ(w.eps_top, 0.0);

  w = Single(0.0, 0.0, 100.0);
  w.as_lower = 3.0;
  w.as_upper = 2.0;
  EXPECT_EQ(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.depth, -1.0);
  EXPECT_DOUBLE_EQ(w.as_lower, 3.0);
  EXPECT_DOUBLE_EQ(w.as_upper, 2.0);

  rec.materials.rebar[1].grade_index = 5;  // glass-fibre bars
  w = Single(0.0, 150.0, 100.0);
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.as_lower, -1.0);

  w = Single(0.0, 150.0, 100.0);
  w.materials = nullptr;
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.as_lower, -1.0);
}

TEST_F(Water_Fixture, MinimumDeeperThanSectionCountsAsSectionDepth) {
  // central compression: the whole 300 mm are compressed
  Water_Tightness_Record w = Single(-500.0, 0.0, 500.0);
  w.as_lower = w.as_upper = 2.0;
  EXPECT_EQ(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.depth, 300.0);
}

TEST_F(Water_Fixture, UncrackedTestKeepsWholeDepth) {
  // alpha N/(A 0.7 fctm) with N chosen for a ratio of 1.0005
  const double sigma_1 = 700.0 * 2.6;
  Water_Tightness_Record w = Single(1.0005 * 0.3 * sigma_1, 0.0, 100.0);
  w.depth_by_factor = 1;
  w.uncracked_test = 1;
  EXPECT_EQ(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.tension_ratio, 1.0);
  EXPECT_DOUBLE_EQ(w.depth, 300.0);
  EXPECT_DOUBLE_EQ(w.depth_provided, 300.0);

  w = Single(0.0, 40.0, 100.0);  // ratio about 1.18: the iteration follows
  w.depth_by_factor = 1;
  w.uncracked_test = 1;
  w.as_lower = 5.0;
  EXPECT_EQ(Check_Water_Tightness(1, &w), 0);
  EXPECT_GT(w.tension_ratio, 1.0);
  EXPECT_GE(w.depth, 100.0);
  EXPECT_LT(w.depth, 300.0);
}

TEST_F(Water_Fixture, ReinforcementUpToGrossAreaEndsWithoutSolution) {
  Water_Tightness_Record w = Single(0.0, 20.0, 100.0);
  w.b = 10.0;
  w.as_lower = 150.0;
  w.as_upper = 150.0;  // b h
  EXPECT_NE(Check_Water_Tightness(1, &w), 0);
  EXPECT_DOUBLE_EQ(w.as_lower, -2.0);
}

// Driver ----------------------------------------------------------------------

class Water_Driver_Fixture : public Water_Fixture {
 protected:
  void SetUp() override {
    Water_Fixture::SetUp();
    Rectangle(100.0, 30.0, 4.0, 4.0);
    rec.water_check = 1;
    rec.water_mode = 1;
    rec.water_design_mode = 1;
    rec.water_min_depth = 100.0;
    for (int v = 0; v < 4; ++v) rec.water_governing_load[v] = 77;
  }
  int Run(double* as, int n_parts = 1, int n_layers = 2) {
    return Run_Water_Tightness_Check(&rec, &rec.water_loads, 0.0, 0.0, nullptr, nullptr,
                                     n_parts, n_layers, as);
  }
};

TEST_F(Water_Driver_Fixture, RaisesPerLayerAndFilesDepthsByMomentSign) {
  Loads({{0.0, 30.0}, {50.0, 40.0}, {0.0, -35.0}});
  double as[2] = {5.0, 5.0};
  EXPECT_EQ(Run(as), 0);
  EXPECT_GT(as[0], 5.0);
  EXPECT_GT(as[1], 5.0);
  EXPECT_EQ(rec.water_governing_load[0], 1);  // tension lifts the neutral axis
  EXPECT_EQ(rec.water_governing_load[1], 2);
  EXPECT_GE(rec.water_depth[0], 100.0 - 1e-9);
  EXPECT_GE(rec.water_depth[1], 100.0 - 1e-9);
  EXPECT_DOUBLE_EQ(rec.water_depth_min, std::min(rec.water_depth[0], rec.water_depth[1]));
  EXPECT_DOUBLE_EQ(rec.water_depth_max, std::max(rec.water_depth[0], rec.water_depth[1]));
  // the last entry (negative moment) is filed only under the top layer
  EXPECT_DOUBLE_EQ(rec.water_depth_provided[0], 0.0);
  EXPECT_GT(rec.water_depth_provided[1], 0.0);
}

TEST_F(Water_Driver_Fixture, WithoutRaisingPassAreasStayAndNoLoadGoverns) {
  rec.water_mode = 0;
  Loads({{0.0, 40.0}, {-300.0, 0.0}});
  double as[2] = {5.0, 5.0};
  EXPECT_EQ(Run(as), 0);
  EXPECT_DOUBLE_EQ(as[0], 5.0);
  EXPECT_DOUBLE_EQ(as[1], 5.0);
  EXPECT_EQ(rec.water_governing_load[0], -1);
  EXPECT_EQ(rec.water_governing_load[1], -1);
  // the moment-free load counts for both layers: its 300 mm do not lower
  // the bottom layer's envelope below the bending load's zone
  EXPECT_LT(rec.water_depth[0], 100.0);
  EXPECT_DOUBLE_EQ(rec.water_depth[1], 300.0);
}

TEST_F(Water_Driver_Fixture, SkippedCasesAndTooFewLoads) {
  Loads({{0.0, 150.0}});
  double as[4] = {5.0, 5.0, 5.0, 5.0};
  rec.design_type = 2;
  rec.water_depth_min = 12.0;
  EXPECT_EQ(Run(as), 0);
  EXPECT_DOUBLE_EQ(rec.water_depth_min, 12.0);  // nothing written
  EXPECT_DOUBLE_EQ(as[0], 5.0);

  rec.design_type = 5;  // four parts per combination, one entry only
  EXPECT_EQ(Run(as, 4, 4), 0);
  EXPECT_DOUBLE_EQ(as[0], -3.0);
}

TEST_F(Water_Driver_Fixture, FailedRaisingPassNamesItsCombination) {
  rec.web_width = 10.0;
  Loads({{0.0, 0.0}, {0.0, 20.0}});  // the first entry carries no load
  double as[2] = {150.0, 150.0};     // the gross area of the section
  EXPECT_EQ(Run(as), 1);
  EXPECT_DOUBLE_EQ(as[0], -2.0);
  EXPECT_EQ(rec.water_governing_load[0], 1);
}

TEST_F(Water_Driver_Fixture, NoCompressionZoneEntriesAreLeftOut) {
  rec.water_mode = 0;
  rec.water_allow_no_compression = 1;
  Loads({{500.0, 0.0}, {400.0, 0.0}});
  double as[2] = {10.0, 10.0};
  EXPECT_EQ(Run(as), 0);
  EXPECT_DOUBLE_EQ(rec.water_depth[0], -1.0);
  EXPECT_DOUBLE_EQ(rec.water_depth[1], -1.0);
  EXPECT_DOUBLE_EQ(rec.water_depth_min, -1.0);
}

}  // namespace
