#include "stairs/analysis/flight_beam.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <memory>

#include "stairs/analysis/calc_driver.hpp"
#include "stage_context.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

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

TEST_F(FlightBeamTest, RejectsUnknownFlightType) {
  EXPECT_EQ(Analyse_Flight_Beam(record.get(), 3, Stage_Context(record.get(), checks)), 1);
  EXPECT_EQ(Analyse_Flight_Beam(nullptr, 0, Stage_Context(nullptr, checks)), 1);
}

}  // namespace
