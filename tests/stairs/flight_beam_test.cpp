#include "stairs/analysis/flight_beam.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "default_stairs.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "material/material_set.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stage_context.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/text_files.hpp"

namespace {

// Beam solvers --------------------------------------------------------------

struct Beam_Case {
  const char* name;
  double l1, l2, l3, q1, q2, q3;
  int loaded;
  double m_b, m_c, a, b;
};

class BeamSolverTest : public ::testing::TestWithParam<Beam_Case> {};

TEST_P(BeamSolverTest, ContinuousBeamMatchesHandValues) {
  const Beam_Case& c = GetParam();
  Flight_Beam_Model m{};
  m.l1 = c.l1;
  m.l2 = c.l2;
  m.l3 = c.l3;
  m.q1 = c.q1;
  m.q2 = c.q2;
  m.q3 = c.q3;
  m.i1 = m.i2 = m.i3 = 0.16 * 0.16 * 0.16 / 12.0;
  m.loaded_spans = c.loaded;
  Solve_Continuous_Beam(&m);
  EXPECT_NEAR(m.m_b, c.m_b, 1e-4);
  EXPECT_NEAR(m.m_c, c.m_c, 1e-4);
  EXPECT_NEAR(m.a, c.a, 1e-4);
  EXPECT_NEAR(m.b, c.b, 1e-4);
  // Equilibrium: the reactions carry the loads of the loaded spans.
  double load = 0.0;
  if (c.loaded & kBeamSpan1) load += c.q1 * c.l1;
  if (c.loaded & kBeamSpan2) load += c.q2 * c.l2;
  if (c.loaded & kBeamSpan3) load += c.q3 * c.l3;
  EXPECT_NEAR(m.a + m.b + m.c + m.d, load, 1e-9);
}

constexpr double kQ = 10.0, kL = 4.0;
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamSolverTest,
    ::testing::Values(
        Beam_Case{"ThreeEqualSpans", kL, kL, kL, kQ, kQ, kQ, 7, -0.1 * kQ * kL * kL,
                  -0.1 * kQ * kL * kL, 0.4 * kQ * kL, 1.1 * kQ * kL},
        Beam_Case{"FirstSpanLoaded", kL, kL, kL, kQ, kQ, kQ, 1, -kQ * kL * kL / 15.0,
                  kQ * kL * kL / 60.0, kQ * kL / 2.0 - kQ * kL / 15.0,
                  kQ * kL / 2.0 + kQ * kL / 15.0 + kQ * kL * (1.0 / 15.0 + 1.0 / 60.0)},
        Beam_Case{"TwoSpans", 1.5, 2.8, 0.0, kQ, kQ, 0.0, 3, -7.3625, 0.0,
                  kQ * 1.5 / 2.0 - 7.3625 / 1.5,
                  kQ * 2.8 / 2.0 + 7.3625 / 2.8 + kQ * 1.5 / 2.0 + 7.3625 / 1.5},
        // The mirror case: landing at the head only.
        Beam_Case{"TwoSpansMirrored", 0.0, 2.8, 1.5, 0.0, kQ, kQ, 6, 0.0, -7.3625, 0.0,
                  kQ * 2.8 / 2.0 - 7.3625 / 2.8},
        Beam_Case{"SingleSpan", 0.0, 2.8, 0.0, 0.0, kQ, 0.0, 2, 0.0, 0.0, 0.0, kQ * 1.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeamSolverTest, SingleSpanMomentAndNothingWithoutStiffness) {
  Flight_Beam_Model m{};
  m.l2 = 2.8;
  m.q2 = 10.0;
  m.i2 = 1e-4;
  m.loaded_spans = kBeamSpan2;
  Solve_Continuous_Beam(&m);
  EXPECT_NEAR(m.span_moment[1], 10.0 * 2.8 * 2.8 / 8.0, 1e-9);
  m.i2 = 0.0;
  Solve_Continuous_Beam(&m);
  EXPECT_EQ(m.b, 0.0);
  EXPECT_EQ(m.span_moment[1], 0.0);
}

// A short end span next to a long loaded flight lifts off its end support:
// the end reaction is negative and the end span's moment falls from 0 at the
// support to M_B, so its largest moment is 0. Two spans of equal stiffness,
// both loaded: M_B = -(q1 l1³ + q2 l2³) / (8 (l1 + l2)).
TEST(BeamSolverTest, EndSpanWithUpliftHasNoPositiveMoment) {
  const double l1 = 0.5, l2 = 4.0, q1 = 1.0, q2 = 10.0;
  const double mb = -(q1 * l1 * l1 * l1 + q2 * l2 * l2 * l2) / (8.0 * (l1 + l2));
  const double v = q2 * l2 / 2.0 - mb / l2;  // shear next to B in span 2
  for (bool mirrored : {false, true}) {
    Flight_Beam_Model m{};
    (mirrored ? m.l3 : m.l1) = l1;
    (mirrored ? m.q3 : m.q1) = q1;
    m.l2 = l2;
    m.q2 = q2;
    m.i1 = m.i2 = m.i3 = 1e-4;
    m.loaded_spans = mirrored ? kBeamSpan2 | kBeamSpan3 : kBeamSpan1 | kBeamSpan2;
    Solve_Continuous_Beam(&m);
    const double end = mirrored ? m.d : m.a;
    EXPECT_NEAR(end, q1 * l1 / 2.0 + mb / l1, 1e-9) << mirrored;
    ASSERT_LT(end, 0.0);
    EXPECT_EQ(m.span_moment[mirrored ? 2 : 0], 0.0) << mirrored;
    EXPECT_NEAR(m.span_moment[1], mb + v * v / (2.0 * q2), 1e-9) << mirrored;
  }
  // Span 2 unloaded: its moment runs linearly from M_B to 0 at C.
  Flight_Beam_Model m{};
  m.l1 = 1.5;
  m.l2 = 2.8;
  m.q1 = 10.0;
  m.q2 = 10.0;
  m.i1 = m.i2 = 1e-4;
  m.loaded_spans = kBeamSpan1;
  Solve_Continuous_Beam(&m);
  ASSERT_LT(m.m_b, 0.0);
  EXPECT_EQ(m.span_moment[1], 0.0);
  EXPECT_NEAR(m.span_moment[0], m.a * m.a / (2.0 * 10.0), 1e-9);
}

TEST(BeamSolverTest, SimpleBeamOverThreeZones) {
  Flight_Beam_Model m{};
  m.l1 = 1.0;
  m.l2 = 3.0;
  m.l3 = 2.0;
  m.q1 = 4.0;
  m.q2 = 10.0;
  m.q3 = 6.0;
  m.i2 = 1e-4;
  m.loaded_spans = 7;
  Solve_Simple_Beam(&m);
  const double d = (4.0 * 0.5 + 30.0 * 2.5 + 12.0 * 5.0) / 6.0;
  EXPECT_NEAR(m.d, d, 1e-12);
  EXPECT_NEAR(m.a, 46.0 - d, 1e-12);
  EXPECT_NEAR(m.v_b_right, m.a - 4.0, 1e-12);
  EXPECT_NEAR(m.v_c_left, 12.0 - d, 1e-12);
  EXPECT_NEAR(m.m_b, m.a * 1.0 - 2.0, 1e-12);
  EXPECT_NEAR(m.m_c, d * 2.0 - 12.0, 1e-12);
  // Only span 2 loaded: a flight between two unloaded zones.
  m.loaded_spans = kBeamSpan2;
  Solve_Simple_Beam(&m);
  EXPECT_NEAR(m.a + m.d, 30.0, 1e-12);
}

TEST(FlightEnvelopeTest, KeepsWholeTriplesAndEarlierOnTies) {
  Flight_Envelope e;
  Init_Flight_Envelope(e);
  EXPECT_EQ(e[0], -1e15);
  EXPECT_EQ(e[3], 1e15);
  EXPECT_EQ(e[1], 0.0);
  Update_Flight_Envelope(e, 1.0, 2.0, 5.0);
  Update_Flight_Envelope(e, -1.0, 7.0, 5.0);  // same M: the first triple stays
  EXPECT_DOUBLE_EQ(e[12 + 0], 1.0);           // triple at max M
  EXPECT_DOUBLE_EQ(e[12 + 1], 2.0);
  EXPECT_DOUBLE_EQ(e[6 + 0], -1.0);           // triple at max V
  EXPECT_DOUBLE_EQ(e[3 + 1], 7.0);            // triple at min N carries its V
}

// Flights ---------------------------------------------------------------------

class FlightBeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record = std::make_unique<Stairs_Record>();
    Stairs_Record& r = *record;
    r.flight_count = 1;
    r.steps_per_flight = 10;
    r.riser = 17.5;
    r.tread = 28.0;
    r.flight_length = 280.0;
    r.foot_step_offset = 0.0;
    r.total_rise = 192.5;
    r.slab_thickness = 16.0;
    r.flight_width = 120.0;
    r.lower_landing_thickness = r.upper_landing_thickness = 18.0;
    r.lower_landing_length = r.upper_landing_length = 150.0;
    r.unit_weight_slab = 25.0;
    r.unit_weight_steps = 23.0;
    r.flight_extra_dead_load = 1.0;
    r.flight_live_load = 3.0;
    r.lower_landing_extra_dead_load = r.upper_landing_extra_dead_load = 1.5;
    r.lower_landing_live_load = r.upper_landing_live_load = 5.0;
    r.intermediate_landing_extra_dead_load = 1.5;
    r.intermediate_landing_live_load = 5.0;
    r.live_load_category = 1;
    checks = {};
    checks.ultimate.on = true;
  }
  void TearDown() override {
    for (auto& b : record->flight_results) Clear_Flight_Result_Block(&b);
  }
  Flight_Result_Block& Block() { return record->flight_results[0]; }
  double Max_Moment(int slot, int* at = nullptr) {
    double best = -1e300;
    for (int i = 0; i < Block().point_count; ++i)
      if (Block().points[i].checks[slot].envelope[14] > best) {
        best = Block().points[i].checks[slot].envelope[14];
        if (at) *at = i;
      }
    return best;
  }
  std::unique_ptr<Stairs_Record> record;
  // The checks the analysis runs.
  Stairs_Check_Selection checks;
};

TEST_F(FlightBeamTest, SingleHingedFlight) {
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  Flight_Result_Block& b = Block();
  const double cos_a = std::cos(std::atan(17.5 / 28.0));
  EXPECT_NEAR(25.0 * 0.16 / cos_a, 4.717, 5e-4);
  EXPECT_NEAR(b.flight_self_weight - 25.0 * 0.16 / cos_a, 2.415, 5e-4);
  EXPECT_NEAR(1.35 * (b.flight_self_weight + 1.0) + 1.5 * 3.0, 15.478, 5e-4);
  // The largest point moment lies next to mid-span, below q l² / 8.
  const double q = 1.35 * (b.flight_self_weight + 1.0) + 1.5 * 3.0;
  EXPECT_NEAR(q * 2.8 * 2.8 / 8.0, 15.169, 5e-4);
  int at = -1;
  const double max_m = Max_Moment(0, &at);
  const double u = b.positions[at] * cos_a;
  EXPECT_NEAR(max_m, q / 2.0 * u * (2.8 - u), 1e-9);
  EXPECT_NEAR(max_m, 15.169, 0.02);
  EXPECT_NEAR(b.check_results[0][10], 21.669, 5e-4);  // max support force foot
  EXPECT_NEAR(b.check_results[0][11], 21.669, 5e-4);  // and head
  EXPECT_NEAR(b.check_results[0][14], 21.669, 5e-4);  // max shear at the foot end
  // 3.30 m of axis: 33 steps.
  EXPECT_EQ(b.point_count, 34);
  EXPECT_NEAR(b.positions[33], 2.8 / cos_a, 1e-9);
  EXPECT_TRUE(b.status & FLIGHT_ARRAYS_ALLOCATED);
  EXPECT_FALSE(b.status & (FLIGHT_SPAN_MOMENT_SINGLE | FLIGHT_SIMPLE_BEAM));
  EXPECT_DOUBLE_EQ(b.landing_load_factor, 1.0);
  // No rigid end: groups 1 and 2 and the single-span moments stay 0; the
  // inactive slots stay 0 as well.
  for (int i = 0; i < b.point_count; ++i) {
    for (int g = 1; g <= 2; ++g)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(b.group_arrays[g][j][i], 0.0);
    EXPECT_EQ(b.group_arrays[0][3][i], 0.0);
    const Flight_Point_Check& c = b.points[i].checks[1];
    for (int j = 0; j < kFlightEnvelopeValues; ++j) EXPECT_EQ(c.envelope[j], 0.0);
    for (double v : {c.delta_top, c.delta_bottom, c.top, c.bottom, c.compression_as, c.tension_as})
      EXPECT_EQ(v, 0.0);
  }
  for (int j = 0; j < 20; ++j) EXPECT_EQ(b.check_results[2][j], 0.0);
}

TEST_F(FlightBeamTest, QuasiPermanentSlotUsesCategoryFactor) {
  checks.crack.on = true;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  const double q = Block().flight_self_weight + 1.0 + 0.6 * 3.0;
  int at = -1;
  const double max_m = Max_Moment(1, &at);
  const double u = Block().positions[at] * std::cos(std::atan(0.625));
  EXPECT_NEAR(max_m, q / 2.0 * u * (2.8 - u), 1e-9);
}

// Within a calculation the analysis works with what the driver hands down:
// the checks of the context, not the last calculation's, and the slope
// derived once (here from a steeper input than the record's).
TEST_F(FlightBeamTest, WorksWithTheHandedDownContext) {
  Stairs_Record steeper = *record;
  steeper.riser = 20.0;
  Stairs_Calc_Context context = Stage_Context(&steeper, checks);
  context.checks.crack.on = true;
  // The last calculation's selection (of whichever test ran one before in
  // this process) is neither read nor changed by the analysis.
  const Stairs_Check_Selection last_calculation = Last_Stairs_Check_Selection();
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, context), 0);
  EXPECT_TRUE(Last_Stairs_Check_Selection() == last_calculation);
  const double q = Block().flight_self_weight + 1.0 + 0.6 * 3.0;
  const double cos_a = std::cos(std::atan(20.0 / 28.0));
  int at = -1;
  const double max_m = Max_Moment(1, &at);
  const double u = Block().positions[at] * cos_a;
  EXPECT_NEAR(max_m, q / 2.0 * u * (2.8 - u), 1e-9);
  const int last = Block().point_count - 1;
  EXPECT_NEAR(Block().positions[last], 2.8 / cos_a, 1e-9);
}

// With horizontal end lengths the strip is a span of l_l + l_L + l_r in plan:
// the moment is 0 at both ends and the end shears are the support forces.
TEST_F(FlightBeamTest, HorizontalEndLengthsCountInPlan) {
  record->foot_step_on_length = 30.0;
  record->head_step_on_length = 40.0;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  Flight_Result_Block& b = Block();
  const int last = b.point_count - 1;
  const double q = 1.35 * (b.flight_self_weight + 1.0) + 1.5 * 3.0;
  const double span = 0.3 + 2.8 + 0.4;
  EXPECT_NEAR(b.check_results[0][10], q * span / 2.0, 1e-9);
  const double* first = b.points[0].checks[0].envelope;
  const double* end = b.points[last].checks[0].envelope;
  EXPECT_NEAR(first[6 + 1], q * span / 2.0, 1e-9);  // max V at the foot
  EXPECT_EQ(first[0], 0.0);                         // horizontal: no N
  EXPECT_NEAR(end[9 + 1], -q * span / 2.0, 1e-9);   // min V at the head
  for (int k = 12; k < 18; k += 3) {
    EXPECT_NEAR(first[k + 2], 0.0, 1e-9);
    EXPECT_NEAR(end[k + 2], 0.0, 1e-9);
  }
  EXPECT_NEAR(Max_Moment(0), q * span * span / 8.0, 0.02);
  EXPECT_NEAR(b.positions[last], 0.3 + 2.8 / std::cos(std::atan(0.625)) + 0.4, 1e-9);
  EXPECT_EQ(b.point_count, 3 + 33 + 4 + 1);
}

// A rigid foot on a landing resting on three edges: the landing is span 1 of
// a continuous beam, and the span moments cover the single span as well.
TEST_F(FlightBeamTest, RigidFootAddsLandingLiveLoadAndSingleSpanMoment) {
  record->foot_connection = 1;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  Flight_Result_Block& b = Block();
  EXPECT_TRUE(b.status & FLIGHT_SPAN_MOMENT_SINGLE);
  EXPECT_LT(b.group_results[1][1], 0.0);  // landing live load hogs at the foot
  EXPECT_EQ(b.group_results[2][1], 0.0);
  // The foot-end moment envelope holds the combination with the landing's
  // live load.
  const double g = b.group_results[0][1];
  const double q1 = b.group_results[1][1];
  const double qf = b.group_results[3][1];
  EXPECT_NEAR(b.check_results[0][2], 1.35 * g + 1.5 * (q1 + qf), 1e-9);
  const double q = 1.35 * (b.flight_self_weight + 1.0) + 1.5 * 3.0;
  EXPECT_NEAR(Max_Moment(0), q * 2.8 * 2.8 / 8.0, 0.02);
  // The points cover the flight only.
  EXPECT_EQ(b.point_count, 34);
}

TEST_F(FlightBeamTest, CarriedLandingsFormOneSimpleSpan) {
  record->foot_connection = record->head_connection = 1;
  record->lower_landing_support = record->upper_landing_support = 2;
  record->flight_count = 2;
  record->steps_per_flight = 5;
  record->total_rise = 192.5;
  record->flight_length = 140.0;
  record->stairwell_width = 300.0;
  record->intermediate_connection = 1;
  record->intermediate_landing_support = 2;
  record->intermediate_landing_thickness = 18.0;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  Flight_Result_Block& b = Block();
  EXPECT_TRUE(b.status & FLIGHT_SIMPLE_BEAM);
  EXPECT_FALSE(b.status & FLIGHT_SPAN_MOMENT_SINGLE);
  EXPECT_NEAR(b.landing_load_factor, 1.0 + 0.5 * (3.0 - 2.4) / 1.2, 1e-12);
  const int last = b.point_count - 1;
  EXPECT_NEAR(b.positions[last], 1.5 + 1.4 / std::cos(std::atan(0.625)) + 1.5, 1e-9);
  // Moment 0 at both far landing edges; the support forces carry all loads.
  for (int k = 12; k < 18; k += 3) {
    EXPECT_NEAR(b.points[0].checks[0].envelope[k + 2], 0.0, 1e-9);
    EXPECT_NEAR(b.points[last].checks[0].envelope[k + 2], 0.0, 1e-9);
  }
  const double* g = b.group_results[0];
  const double landing = b.landing_load_factor * (1.5 + 25.0 * 0.18) * 1.5;
  EXPECT_NEAR(g[0] + g[3], 2.0 * landing + (b.flight_self_weight + 1.0) * 1.4, 1e-9);
  // The foot landing is evaluated with its own load: M = A s - q s² / 2.
  const double q = b.landing_load_factor * 6.0;
  EXPECT_NEAR(b.positions[14], 1.4, 1e-9);
  EXPECT_NEAR(b.group_arrays[0][2][14], g[0] * 1.4 - q * 1.4 * 1.4 / 2.0, 1e-9);
  EXPECT_NEAR(b.group_arrays[0][2][15], g[1], 1e-9);
}

// One flight in a stairwell wider than the flight, both landings on their
// back edges only: the flight's strip carries the landings across the whole
// stairwell, factor B/b on the landing loads. By hand, B = 2.90 m, b = 1.15 m:
// f = 2.5217; landing load 6.0 kN/m² (1.5 + 25 * 0.18) becomes q1 = q3 =
// 15.130 kN/m, the flight g = g_L + 1.0 over l2 = 2.80 m, span 1.5 + 2.8 +
// 1.5 = 5.8 m. Symmetric: A = q1 l1 + g l2 / 2, the moment at the flight's
// foot M = A l1 - q1 l1² / 2, at mid-span A L/2 - q1 l1 (L/2 - l1/2) - g (l2/2)² / 2.
TEST_F(FlightBeamTest, SingleFlightInAWiderStairwellCarriesTheWholeLanding) {
  record->foot_connection = record->head_connection = 1;
  record->lower_landing_support = record->upper_landing_support = 2;
  record->stairwell_width = 290.0;
  record->flight_width = 115.0;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  const Flight_Result_Block& b = Block();
  ASSERT_TRUE(b.status & FLIGHT_SIMPLE_BEAM);
  EXPECT_NEAR(b.landing_load_factor, 2.9 / 1.15, 1e-12);
  const double q1 = 2.9 / 1.15 * 6.0;
  EXPECT_NEAR(q1, 15.130, 5e-4);
  const double g = b.flight_self_weight + 1.0;
  const double a = q1 * 1.5 + g * 2.8 / 2.0;
  EXPECT_NEAR(b.group_results[0][0], a, 1e-9);
  EXPECT_NEAR(b.group_results[0][3], a, 1e-9);
  EXPECT_NEAR(b.group_results[0][1], a * 1.5 - q1 * 1.5 * 1.5 / 2.0, 1e-9);
  double mid = 0.0;
  for (int i = 0; i < b.point_count; ++i) mid = std::max(mid, b.group_arrays[0][2][i]);
  EXPECT_NEAR(mid, a * 2.9 - q1 * 1.5 * (2.9 - 0.75) - g * 1.4 * 1.4 / 2.0, 0.05);
  // As wide as the stairwell: nothing beside the flight, factor 1.
  record->stairwell_width = 115.0;
  Clear_Flight_Result_Block(&record->flight_results[0]);
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  EXPECT_DOUBLE_EQ(Block().landing_load_factor, 1.0);
}

// A rigid landing that rests only on its back edge, in the continuous model:
// its points are evaluated as the landing span (moment 0 at the back edge).
TEST_F(FlightBeamTest, CarriedLandingInContinuousModelIsALandingSpan) {
  record->foot_connection = 1;
  record->lower_landing_support = 2;
  ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
  Flight_Result_Block& b = Block();
  EXPECT_FALSE(b.status & FLIGHT_SIMPLE_BEAM);
  EXPECT_EQ(b.point_count, 15 + 33 + 1);
  EXPECT_NEAR(b.group_arrays[0][2][0], 0.0, 1e-9);
  EXPECT_EQ(b.group_arrays[0][0][0], 0.0);
  const double m_b = b.group_results[0][1];
  EXPECT_NEAR(b.group_arrays[0][2][15], m_b, 1e-9);
  // Landing span from its back edge: M_B = A l1 - q l1² / 2 gives A.
  const double q = 1.5 + 25.0 * 0.18;
  const double a = (m_b + q * 1.5 * 1.5 / 2.0) / 1.5;
  EXPECT_NEAR(b.group_arrays[0][2][14], (a - q * 1.4 / 2.0) * 1.4, 1e-9);
  EXPECT_NEAR(b.group_arrays[0][1][0], a, 1e-9);
}

// Each end of a flight carries the loads of the landing it meets: with two
// flights the first one's head and the second one's foot lie on the
// intermediate landing, the second one's head on the upper landing. The
// landings rest on their back edges: one simple span, reactions by the lever
// rule.
TEST_F(FlightBeamTest, EndsCarryTheLoadsOfTheLandingTheyMeet) {
  Stairs_Record& r = *record;
  r.flight_count = 2;
  r.total_rise = 385.0;
  r.stairwell_width = 240.0;  // 2 b: no landing load factor
  r.foot_connection = r.head_connection = r.intermediate_connection = 1;
  r.lower_landing_support = r.upper_landing_support = r.intermediate_landing_support = 2;
  r.intermediate_landing_thickness = 18.0;
  r.lower_landing_length = 150.0;  // left side: the lower and the upper landing
  r.upper_landing_length = 120.0;  // right side: the intermediate landing
  r.lower_landing_live_load = 5.0;
  r.intermediate_landing_live_load = 4.0;
  r.upper_landing_live_load = 9.0;
  r.intermediate_landing_extra_dead_load = 0.5;
  r.upper_landing_extra_dead_load = 3.0;
  const double l_flight = 2.8, total = 1.5 + l_flight + 1.2;
  for (int type = 0; type < 2; ++type) {
    SCOPED_TRACE(type);
    ASSERT_EQ(Analyse_Flight_Beam(record.get(), type, Stage_Context(record.get(), checks)), 0);
    const Flight_Result_Block& b = record->flight_results[type];
    ASSERT_TRUE(b.status & FLIGHT_SIMPLE_BEAM);
    ASSERT_DOUBLE_EQ(b.landing_load_factor, 1.0);
    // The intermediate landing (right, 1.20 m) is the head span of the first
    // flight and the foot span of the second; the lower and the upper
    // landing lie on the left (1.50 m).
    const double l_foot = type == 0 ? 1.5 : 1.2, l_head = type == 0 ? 1.2 : 1.5;
    const double p_foot = type == 0 ? 5.0 : 4.0, p_head = type == 0 ? 4.0 : 9.0;
    const double g_foot = (type == 0 ? 1.5 : 0.5) + 25.0 * 0.18;
    const double g_head = (type == 0 ? 0.5 : 3.0) + 25.0 * 0.18;
    // Live load on the foot landing only (group 1): A = p l1 (L - l1/2) / L.
    EXPECT_NEAR(b.group_results[1][0], p_foot * l_foot * (total - l_foot / 2.0) / total, 1e-9);
    EXPECT_NEAR(b.group_results[1][3], p_foot * l_foot * (l_foot / 2.0) / total, 1e-9);
    // On the head landing only (group 2): D = p l3 (L - l3/2) / L.
    EXPECT_NEAR(b.group_results[2][3], p_head * l_head * (total - l_head / 2.0) / total, 1e-9);
    // All dead loads (group 0): the reactions carry them.
    const double g_flight = b.flight_self_weight + 1.0;
    EXPECT_NEAR(b.group_results[0][0] + b.group_results[0][3],
                g_foot * l_foot + g_flight * l_flight + g_head * l_head, 1e-9);
    EXPECT_NEAR(b.group_results[0][3] * total,
                g_foot * l_foot * l_foot / 2.0 + g_flight * l_flight * (l_foot + l_flight / 2.0) +
                    g_head * l_head * (total - l_head / 2.0),
                1e-9);
  }
}

// The beam of a flight with its rigid landings, solved here by the
// slope-deflection method (the program solves the three-moment equations):
// spans l1 (foot landing), l2 (flight, in plan) and l3 (head landing) on
// pinned supports A, B, C, D, each of its own stiffness, with uniform loads.
// Per load: the moments at B and C (sagging positive), the shear just right
// of B, the reactions at B and C.
struct Own_Beam {
  double l[3], I[3];
  struct Result {
    double m_b, m_c, v_b, b, c;
  };
  Result Solve(const double q[3]) const {
    // Joints A, B, C, D; rotations of the joints that have a span.
    double k[4][4] = {}, f[4] = {};
    for (int span = 0; span < 3; ++span) {
      if (l[span] <= 0.0) continue;
      const int i = span, j = span + 1;
      const double s = 2.0 * I[span] / l[span], fem = q[span] * l[span] * l[span] / 12.0;
      // end moments (clockwise on the span's ends): s (2 t_i + t_j) - fem,
      // s (2 t_j + t_i) + fem; every joint in equilibrium.
      k[i][i] += 2.0 * s, k[i][j] += s, f[i] += fem;
      k[j][j] += 2.0 * s, k[j][i] += s, f[j] -= fem;
    }
    for (int d = 0; d < 4; ++d)
      if (k[d][d] == 0.0) k[d][d] = 1.0;  // no span at this joint
    double t[4];
    Solve4(k, f, t);
    auto end_moment = [&](int span, bool left) {
      const int i = span, j = span + 1;
      const double s = 2.0 * I[span] / l[span], fem = q[span] * l[span] * l[span] / 12.0;
      return left ? s * (2.0 * t[i] + t[j]) - fem : s * (2.0 * t[j] + t[i]) + fem;
    };
    Result r{};
    r.m_b = end_moment(1, true);    // sagging moment at the span's left end
    r.m_c = -end_moment(1, false);  // and at its right end
    r.v_b = q[1] * l[1] / 2.0 + (r.m_c - r.m_b) / l[1];
    const double v_c = r.v_b - q[1] * l[1];
    // Span 1 ends at B with the moment m_b, span 3 starts at C with m_c.
    const double left = l[0] > 0.0 ? -q[0] * l[0] / 2.0 + r.m_b / l[0] : 0.0;  // shear left of B
    const double right = l[2] > 0.0 ? q[2] * l[2] / 2.0 - r.m_c / l[2] : 0.0;  // right of C
    r.b = r.v_b - left;
    r.c = right - v_c;
    return r;
  }
  static void Solve4(double a[4][4], double* b, double* x) {
    for (int c = 0; c < 4; ++c) {
      int p = c;
      for (int r = c + 1; r < 4; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      std::swap(b[c], b[p]);
      for (int r = c + 1; r < 4; ++r) {
        const double m = a[r][c] / a[c][c];
        for (int k = c; k < 4; ++k) a[r][k] -= m * a[c][k];
        b[r] -= m * b[c];
      }
    }
    for (int c = 3; c >= 0; --c) {
      double v = b[c];
      for (int k = c + 1; k < 4; ++k) v -= a[c][k] * x[k];
      x[c] = v / a[c][c];
    }
  }
};

// The three live loads of a flight: on the flight, on the foot landing, on
// the head landing; a pattern is a set of them (bit 1, 2, 4).
struct Pattern_Extremes {
  double max[3] = {-1e300, -1e300, -1e300}, min[3] = {1e300, 1e300, 1e300};  // N, V, M
  void Take(const double* v) {
    for (int k = 0; k < 3; ++k) max[k] = std::max(max[k], v[k]), min[k] = std::min(min[k], v[k]);
  }
};

class FlightPatternTest : public FlightBeamTest {
 protected:
  // A single flight between two landings of unequal length and live load,
  // with the joints given; the checks of all three slots.
  void Prepare(bool foot_rigid, bool head_rigid) {
    Stairs_Record& r = *record;
    r.foot_connection = foot_rigid ? 1 : 0;
    r.head_connection = head_rigid ? 1 : 0;
    r.lower_landing_length = 150.0;
    r.upper_landing_length = 120.0;
    r.lower_landing_live_load = 5.0;
    r.upper_landing_live_load = 8.0;
    r.flight_live_load = 3.0;
    checks.crack.on = checks.characteristic.on = true;
  }
  // What the slot's extremes are over the patterns in `sets` (bit masks),
  // with G at gamma_G and at 1.0, from the own beam at every point: per point
  // N, V, M; then the ends: support forces, moments and shears.
  struct Slot_Reference {
    std::vector<Pattern_Extremes> points;
    Pattern_Extremes support[2];     // [0] the support force
    Pattern_Extremes end[2];         // V, M at the foot and the head end
  };
  Slot_Reference Reference(int slot, const std::vector<int>& sets) {
    const Flight_Result_Block& b = Block();
    const double gG[3] = {1.35, 1.0, 1.0}, gQ[3] = {1.5, 0.6, 1.0};
    const bool foot = record->foot_connection == 1, head = record->head_connection == 1;
    const double d = 0.16, t = 0.18;
    Own_Beam beam{{foot ? 1.5 : 0.0, 2.8, head ? 1.2 : 0.0},
                  {t * t * t / 12.0, d * d * d / 12.0, t * t * t / 12.0}};
    const double g_land = 1.5 + 25.0 * t, g_flight = b.flight_self_weight + 1.0;
    const double alpha = std::atan(17.5 / 28.0), cos_a = std::cos(alpha), sin_a = std::sin(alpha);
    // The load groups: G everywhere, then Q_F, Q_1, Q_2 on their spans.
    const double loads[4][3] = {{g_land, g_flight, g_land},
                                {0.0, 3.0, 0.0},
                                {foot ? 5.0 : 0.0, 0.0, 0.0},
                                {0.0, 0.0, head ? 8.0 : 0.0}};
    Own_Beam::Result group[4];
    for (int g = 0; g < 4; ++g) group[g] = beam.Solve(loads[g]);
    Slot_Reference ref;
    ref.points.resize(static_cast<std::size_t>(b.point_count));
    for (double gamma : {gG[slot], 1.0}) {
      for (int set : sets) {
        double f[4] = {gamma, (set & 1) ? gQ[slot] : 0.0, (set & 2) ? gQ[slot] : 0.0,
                       (set & 4) ? gQ[slot] : 0.0};
        double q_flight = 0.0, m_b = 0.0, m_c = 0.0, v_b = 0.0, sb = 0.0, sc = 0.0;
        for (int g = 0; g < 4; ++g) {
          q_flight += f[g] * loads[g][1];
          m_b += f[g] * group[g].m_b, m_c += f[g] * group[g].m_c, v_b += f[g] * group[g].v_b;
          sb += f[g] * group[g].b, sc += f[g] * group[g].c;
        }
        for (int i = 0; i < b.point_count; ++i) {
          const double u = b.positions[i] * cos_a;
          const double v[3] = {sin_a * (q_flight * u - v_b), -cos_a * (q_flight * u - v_b),
                               (v_b - q_flight * u / 2.0) * u + m_b};
          ref.points[static_cast<std::size_t>(i)].Take(v);
        }
        const double s[3] = {sb, sc, 0.0};
        const double foot_end[3] = {0.0, v_b, m_b}, head_end[3] = {0.0, v_b - q_flight * 2.8, m_c};
        ref.support[0].Take(s);
        ref.end[0].Take(foot_end);
        ref.end[1].Take(head_end);
      }
    }
    // The maximum moments cover the flight as a single span.
    if (foot || head) {
      for (int i = 0; i < b.point_count; ++i) {
        const double u = b.positions[i] * cos_a;
        const double m0_g = g_flight / 2.0 * u * (2.8 - u), m0_q = 3.0 / 2.0 * u * (2.8 - u);
        Pattern_Extremes& e = ref.points[static_cast<std::size_t>(i)];
        for (double m : {gG[slot] * m0_g, gG[slot] * m0_g + gQ[slot] * m0_q, m0_g,
                         m0_g + gQ[slot] * m0_q})
          e.max[2] = std::max(e.max[2], m);
      }
    }
    return ref;
  }
};

// Every pattern of the three live loads, with G at gamma_G and at 1.0, at
// every point of the flight and at its ends, against the own beam: the
// program's envelopes hold the extremes of all eight patterns. With both
// ends rigid, both landings loaded and the flight empty gives more hogging
// inside the flight than any pattern with the flight loaded; with one rigid
// end all patterns were there before, and the extremes are those of them.
TEST_F(FlightPatternTest, EnvelopesHoldEveryPatternOfTheLiveLoads) {
  const std::vector<int> every = {0, 1, 2, 3, 4, 5, 6, 7};
  struct Joints {
    bool foot, head;
    const char* what;
  } joints[] = {{true, true, "both ends rigid"},
                {true, false, "rigid foot"},
                {false, true, "rigid head"}};
  for (const Joints& j : joints) {
    SCOPED_TRACE(j.what);
    Prepare(j.foot, j.head);
    Clear_Flight_Result_Block(&Block());
    ASSERT_EQ(Analyse_Flight_Beam(record.get(), 0, Stage_Context(record.get(), checks)), 0);
    const Flight_Result_Block& b = Block();
    // The combinations that were taken before: no pattern with both
    // landings loaded and the flight empty.
    std::vector<int> before = {0, 1};
    if (j.foot) before.insert(before.end(), {2, 3});
    if (j.head) before.insert(before.end(), {4, 5});
    if (j.foot && j.head) before.push_back(7);
    int beyond_before = 0;
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      const Slot_Reference all = Reference(slot, every), old = Reference(slot, before);
      for (int i = 0; i < b.point_count; ++i) {
        const double* e = b.points[i].checks[slot].envelope;
        const Pattern_Extremes& r = all.points[static_cast<std::size_t>(i)];
        const double got_max[3] = {e[kEnvMaxN], e[kEnvMaxV], e[kEnvMaxM]};
        const double got_min[3] = {e[kEnvMinN], e[kEnvMinV], e[kEnvMinM]};
        for (int k = 0; k < 3; ++k) {
          EXPECT_NEAR(got_max[k], r.max[k], 1e-3 + 1e-9 * std::fabs(r.max[k])) << i << " " << k;
          EXPECT_NEAR(got_min[k], r.min[k], 1e-3 + 1e-9 * std::fabs(r.min[k])) << i << " " << k;
        }
        const double old_min = old.points[static_cast<std::size_t>(i)].min[2];
        if (r.min[2] < old_min - 0.01) ++beyond_before;
      }
      const double* c = b.check_results[slot];
      for (int end = 0; end < 2; ++end) {
        EXPECT_NEAR(c[Flight_Check_Support(kMaximum, end)], all.support[0].max[end], 1e-9);
        EXPECT_NEAR(c[Flight_Check_Support(kMinimum, end)], all.support[0].min[end], 1e-9);
        const Pattern_Extremes& r = all.end[end];
        EXPECT_NEAR(c[Flight_Check_End(kMaximum, end, kEndMomentAtM)], r.max[2], 1e-9);
        EXPECT_NEAR(c[Flight_Check_End(kMinimum, end, kEndMomentAtM)], r.min[2], 1e-9);
        EXPECT_NEAR(c[Flight_Check_End(kMaximum, end, kEndShearAtV)], r.max[1], 1e-9);
        EXPECT_NEAR(c[Flight_Check_End(kMinimum, end, kEndShearAtV)], r.min[1], 1e-9);
        // At the ends the adjacent spans govern: the patterns before give
        // these extremes already, and the landings' loads stay as they were.
        for (int k = 1; k < 3; ++k) {
          EXPECT_NEAR(r.max[k], old.end[end].max[k], 1e-9);
          EXPECT_NEAR(r.min[k], old.end[end].min[k], 1e-9);
        }
        EXPECT_NEAR(all.support[0].max[end], old.support[0].max[end], 1e-9);
        EXPECT_NEAR(all.support[0].min[end], old.support[0].min[end], 1e-9);
      }
    }
    if (j.foot && j.head)
      EXPECT_GT(beyond_before, 10);  // next to both ends, in every slot
    else
      EXPECT_EQ(beyond_before, 0);
  }
}

// Steel (cm²/m) of a 1 m strip of depth h with one layer at d (m) for the
// moment M (kNm/m, its magnitude on the tension side of the layer) and the
// normal force N (kN/m, tension positive): the strain plane with the
// parabola-rectangle law of the concrete and the bilinear law of the steel
// up to eps_su, found by bisection, the stresses integrated numerically.
struct Strip_Materials {
  double fcd, eps_c2, eps_cu, n;      // MN/m², per mille (magnitudes)
  double fyd, ftd, es, eps_su;        // MN/m², MN/m², MN/m², per mille
};
double Strain_Compatibility_Steel(const Strip_Materials& m, double h, double d, double M,
                                  double N) {
  const double ms = (std::fabs(M) - N * (d - h / 2.0)) * 1e-3;  // MNm about the layer
  auto state = [&](double t, double* force, double* steel_strain) {
    // t <= 1: the steel at eps_su, the concrete edge at t eps_cu; beyond:
    // the edge at eps_cu, the steel strain falling from eps_su.
    const double ec = t <= 1.0 ? t * m.eps_cu : m.eps_cu;
    const double es = t <= 1.0 ? m.eps_su : m.eps_su * (2.0 - t);
    const double x = d * ec / (ec + es);
    double fc = 0.0, moment = 0.0;
    const int steps = 4000;
    for (int k = 0; k < steps; ++k) {
      const double y = (k + 0.5) * x / steps;  // from the compression edge
      const double e = ec * (1.0 - y / x);
      const double sigma =
          e >= m.eps_c2 ? m.fcd : m.fcd * (1.0 - std::pow(1.0 - e / m.eps_c2, m.n));
      fc += sigma * x / steps;
      moment += sigma * x / steps * (d - y);
    }
    *force = fc;
    *steel_strain = es;
    return moment;
  };
  double lo = 0.0, hi = 2.0, fc = 0.0, es = 0.0;
  for (int it = 0; it < 100; ++it) {
    const double t = 0.5 * (lo + hi);
    (state(t, &fc, &es) < ms ? lo : hi) = t;
  }
  state(0.5 * (lo + hi), &fc, &es);
  const double eyd = m.fyd / m.es * 1e3;
  const double sigma = es <= eyd ? m.es * es * 1e-3
                                 : m.fyd + (m.ftd - m.fyd) * (es - eyd) / (m.eps_su - eyd);
  return (fc + N * 1e-3) / sigma * 1e4;
}

// Two flights, every joint rigid, a 10 cm slab of C55/67, landings of 3 m
// under 10 kN/m² and the flight under 5 kN/m²: both landings loaded with the
// flight empty hogs the flight from its rigid ends inwards more than any
// pattern with the flight loaded. The flight is the three-span beam of the
// own model above, with the lengths, loads and factors of the input; at the
// points where that pattern governs, the program's least moment, its normal
// force and the top steel of its design are those of the own beam and an
// own strain-compatibility design (more steel than the patterns before
// need), under DIN 1045-1 and under EN 1992-1-1 with the German annex.
class FlightLivePatternDesignTest : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Start_Default_Stairs("flight_patterns");
    if (HasFatalFailure()) return;
    Stairs_Record& r = *rec_;
    ASSERT_EQ(r.flight_count, 2);
    r.foot_connection = r.head_connection = r.intermediate_connection = 1;
    // Landings as thick as the flight slab: the rigid joints need no
    // compensating layer below 0.
    r.slab_thickness = 10.0;
    r.lower_landing_thickness = r.upper_landing_thickness = r.intermediate_landing_thickness = 10.0;
    // Long landings under more live load than the flight.
    r.lower_landing_length = r.upper_landing_length = 300.0;
    r.lower_landing_live_load = r.upper_landing_live_load = r.intermediate_landing_live_load = 10.0;
    r.lower_landing_extra_dead_load = r.upper_landing_extra_dead_load =
        r.intermediate_landing_extra_dead_load = 3.0;
    r.flight_live_load = 5.0;
    r.print_consoles = r.print_landings = 0;
    r.suppress_data_check = 1;
    Bar_Options_Record* o = r.bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(14, 1, 0);
    o->Base_Reinf_Top = o->Base_Reinf_Bottom = 0.0;
    o->Axis_Dist_Top = o->Axis_Dist_Bottom = 2.5;
  }
  void TearDown() override {
    Default_Stairs_Test::TearDown();
    unsetenv("DATA");
  }
  std::string Errors() { return test_support::All_Text(errors_); }
  Headless_Host host_;
};

TEST_F(FlightLivePatternDesignTest, BothLandingsLoadedGovernTheTopSteelNextToRigidEnds) {
  for (int code : {0, 2}) {
    SCOPED_TRACE(code == 0 ? "DIN 1045-1" : "EN 1992-1-1 with the German annex");
    Reset_NA_Module();
    rec_->design_code = code;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, 1), 0) << Errors();
    const Stairs_Record& r = *rec_;
    const Concrete_Entry& c = r.materials.concrete[0];
    const Rebar_Entry& s = r.materials.rebar[0];
    // C55/67: the parabola of Table 9 of DIN 1045-1 (eps_c2 2.03 per mille,
    // n = 2.0) and of Table 3.1 of EN 1992-1-1 (2.2 per mille, n = 1.75).
    const double rest = std::pow((90.0 - 55.0) / 100.0, 4.0);
    const double eps_c2 = code == 0 ? 2.03 : 2.0 + 0.085 * std::pow(5.0, 0.53);
    const double eps_cu = code == 0 ? 3.1 : 2.6 + 35.0 * rest;
    const double n = code == 0 ? 2.0 : 1.4 + 23.4 * rest;
    ASSERT_DOUBLE_EQ(c.fck, 55.0);
    ASSERT_NEAR(c.eps_c2, -eps_c2, 1e-9);
    ASSERT_NEAR(c.eps_cu, -eps_cu, 1e-9);
    ASSERT_NEAR(c.exponent_n, n, 1e-9);
    const Strip_Materials mat{c.fcd, eps_c2, eps_cu, n, s.fyd, s.ftd, s.es, s.eps_su};
    const Stairs_Calc_Context context = Stage_Context(rec_.get());
    int governed = 0, designed = 0;
    std::vector<double> own_top, program_top;
    for (int type = 0; type < 2; ++type) {
      SCOPED_TRACE(type);
      const Flight_Type_Geometry& geo = context.geometry.flights[type];
      const Flight_Result_Block& b = r.flight_results[type];
      ASSERT_EQ(geo.foot_connection, 1);
      ASSERT_EQ(geo.head_connection, 1);
      // The loads of the landings at the foot and the head: the lower and the
      // intermediate landing, then the intermediate and the upper one.
      const double g_lower = r.lower_landing_extra_dead_load + r.unit_weight_slab * geo.foot_thickness;
      const double g_mid = r.intermediate_landing_extra_dead_load +
                           r.unit_weight_slab * (type == 0 ? geo.head_thickness : geo.foot_thickness);
      const double g_upper = r.upper_landing_extra_dead_load + r.unit_weight_slab * geo.head_thickness;
      const double g_foot = type == 0 ? g_lower : g_mid, g_head = type == 0 ? g_mid : g_upper;
      const double p_foot = type == 0 ? r.lower_landing_live_load : r.intermediate_landing_live_load;
      const double p_head = type == 0 ? r.intermediate_landing_live_load : r.upper_landing_live_load;
      const double g_flight = r.flight_extra_dead_load + b.flight_self_weight;
      const double l_l = geo.foot_step_on_length, l_r = geo.head_step_on_length;
      const double l2 = l_l + geo.flight_length + l_r;
      const double d = geo.slab_thickness, tf = geo.foot_thickness, th = geo.head_thickness;
      const Own_Beam beam{{geo.foot_landing_length, l2, geo.head_landing_length},
                          {tf * tf * tf / 12.0, d * d * d / 12.0, th * th * th / 12.0}};
      const double loads[4][3] = {{g_foot, g_flight, g_head},
                                  {0.0, r.flight_live_load, 0.0},
                                  {p_foot, 0.0, 0.0},
                                  {0.0, 0.0, p_head}};
      Own_Beam::Result group[4];
      for (int g = 0; g < 4; ++g) group[g] = beam.Solve(loads[g]);
      const double sin_a = std::sin(geo.slope), cos_a = std::cos(geo.slope);
      const double inclined = geo.flight_length / cos_a;
      for (int i = 0; i < b.point_count; ++i) {
        // Plan coordinate and slope of the point: the horizontal step-on
        // lengths, then the inclined flight.
        const double at = b.positions[i];
        double u = at;
        if (at > l_l && at <= l_l + inclined) u = l_l + (at - l_l) * cos_a;
        if (at > l_l + inclined) u = l_l + geo.flight_length + (at - l_l - inclined);
        const bool horizontal = at < l_l - 0.001 || at > l_l + inclined + 0.001;
        const double sl = horizontal ? 0.0 : sin_a;
        // The least moment, with its normal force, over the patterns before
        // (without both landings loaded and the flight empty) and over all.
        double least[2] = {1e300, 1e300}, normal[2] = {0.0, 0.0};
        for (double gamma : {1.35, 1.0})
          for (int set = 0; set < 8; ++set) {
            const double f[4] = {gamma, set & 1 ? 1.5 : 0.0, set & 2 ? 1.5 : 0.0, set & 4 ? 1.5 : 0.0};
            double q = 0.0, m_b = 0.0, v_b = 0.0;
            for (int g = 0; g < 4; ++g)
              q += f[g] * loads[g][1], m_b += f[g] * group[g].m_b, v_b += f[g] * group[g].v_b;
            const double m = (v_b - q * u / 2.0) * u + m_b, n = sl * (q * u - v_b);
            for (int k = set == 6 ? 1 : 0; k < 2; ++k)
              if (m < least[k]) least[k] = m, normal[k] = n;
          }
        // Top steel where that pattern hogs more than the others.
        if (!(least[1] < 0.0 && least[1] < least[0] - 0.02 * std::fabs(least[0]))) continue;
        ++governed;
        const Flight_Point_Check& p = b.points[i].checks[0];
        EXPECT_NEAR(p.envelope[kEnvMinM], least[1], 0.01 * std::fabs(least[1])) << i;
        EXPECT_NEAR(p.envelope[Envelope_Place(kRowMinM, kComponentN)], normal[1],
                    0.01 * std::fabs(normal[1]) + 1e-3)
            << i;
        const double h = 0.01 * r.slab_thickness, depth = h - 0.01 * r.bar_options->Axis_Dist_Top;
        const double own = Strain_Compatibility_Steel(mat, h, depth, least[1], normal[1]);
        const double before = Strain_Compatibility_Steel(mat, h, depth, least[0], normal[0]);
        EXPECT_GT(own, before + 0.02) << i;
        own_top.push_back(own);
        program_top.push_back(p.top);
      }
    }
    // Where the moment needs more than the flight's minimum top steel (the
    // least that the design gives at these points, whatever the moment),
    // the design's area is the own one.
    const double floor = *std::min_element(program_top.begin(), program_top.end());
    for (std::size_t k = 0; k < own_top.size(); ++k) {
      EXPECT_GE(program_top[k], 0.99 * own_top[k]) << k;
      if (own_top[k] < 1.02 * floor) continue;
      ++designed;
      EXPECT_NEAR(program_top[k], own_top[k], 0.01 * own_top[k]) << k;
    }
    EXPECT_GE(designed, 4);
    // Next to both rigid ends of both flights.
    EXPECT_GE(governed, 4);
  }
  Reset_NA_Module();
}

TEST_F(FlightBeamTest, RejectsUnknownFlightType) {
  EXPECT_EQ(Analyse_Flight_Beam(record.get(), kFlightTypesMax, Stage_Context(record.get(), checks)),
            1);
  EXPECT_EQ(Analyse_Flight_Beam(nullptr, 0, Stage_Context(nullptr, checks)), 1);
}

}  // namespace
