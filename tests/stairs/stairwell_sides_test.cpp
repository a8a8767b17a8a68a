// The flights of a staircase alternate between the two sides of the
// stairwell: a staircase whose lower and upper landings are alike has a last
// flight that is the mirror image of its first when the count is even, and
// every landing plate is as deep as the landings on its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "default_stairs.hpp"
#include "headless.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/text_files.hpp"

namespace {

constexpr int kProcess = 9;

enum class Joints { Hinged, Rigid, One_Sided };

class StairwellSides : public Default_Stairs_Test {
 protected:
  void SetUp() override { Start_Default_Stairs("stairwell_sides_test"); }

  // The default staircase with `flights` flights, the left landings 120 cm
  // and the right ones 200 cm long, step-on zones of 25 cm at the foot and
  // 15 cm at the head of the first flight (top side of the flight, as a new
  // staircase enters them), the lower and the upper landing alike.
  void Make_Staircase(int flights, Joints joints) {
    Stairs_Record& r = *rec_;
    r.flight_count = flights;
    r.total_rise = 137.5 * flights;
    r.riser = 137.5 / r.steps_per_flight;  // the storey height in whole steps
    r.stairwell_width = 290;
    r.lower_landing_length = 120;
    r.upper_landing_length = 200;
    r.print_landings = 0;
    r.slab_thickness = 16;
    r.lower_landing_thickness = r.upper_landing_thickness = 18;
    r.intermediate_landing_thickness = 18;
    r.lower_landing_support = r.upper_landing_support = 0;
    r.intermediate_landing_support = 1;
    switch (joints) {
      case Joints::Hinged:
        r.foot_connection = r.head_connection = 0;
        r.intermediate_connection = 2;
        break;
      case Joints::Rigid:
        r.foot_connection = r.head_connection = r.intermediate_connection = 1;
        r.lower_landing_thickness = r.upper_landing_thickness = 16;
        r.intermediate_landing_thickness = 16;
        break;
      case Joints::One_Sided:
        // One-way throughout: landings as thick as the flight slab and
        // resting on their back edge only, every joint rigid.
        r.slab_thickness = 20;
        r.foot_connection = r.head_connection = r.intermediate_connection = 1;
        r.lower_landing_support = r.upper_landing_support = r.intermediate_landing_support = 2;
        r.lower_landing_thickness = r.upper_landing_thickness = 20;
        r.intermediate_landing_thickness = 20;
        break;
    }
    r.variant2_foot_height = r.variant2_head_height = r.lower_landing_thickness;
    r.variant2_foot_length = 25;
    r.variant2_head_length = 15;
    double head_offset = 0;
    Convert_Input_Variant(2, r.slab_thickness, r.tread, r.riser, r.steps_per_flight,
                          r.foot_step_on_length, r.foot_step_offset, r.head_step_on_length,
                          head_offset, r.variant2_foot_height, r.variant2_foot_length,
                          r.variant2_head_height, r.variant2_head_length, r.flight_length);
    r.head_step_offset = head_offset;
  }
  std::string Errors() {
    std::string text;
    std::rewind(errors_);
    char line[512];
    while (std::fgets(line, sizeof line, errors_)) text += line;
    return text;
  }

  Headless_Host host_;
};

// What a flight type's design gives: the extreme design moments and shear
// forces over its points, the largest reinforcement, and the support forces
// at its foot and head.
struct Flight_Figures {
  double max_m = -1e300, min_m = 1e300, max_v = 0.0, as_bottom = 0.0, as_top = 0.0;
  double foot_max, head_max, foot_min, head_min;
};

Flight_Figures Figures_Of(const Flight_Result_Block& b) {
  Flight_Figures f;
  for (int i = 0; i < b.point_count; ++i) {
    const double* e = b.points[i].checks[0].envelope;
    f.max_m = std::max(f.max_m, e[14]);
    f.min_m = std::min(f.min_m, e[17]);
    f.max_v = std::max({f.max_v, std::fabs(e[7]), std::fabs(e[10])});
    f.as_bottom = std::max(f.as_bottom, b.points[i].as_bottom);
    f.as_top = std::max(f.as_top, b.points[i].as_top);
  }
  const double* c = b.check_results[0];
  f.foot_min = c[0], f.head_min = c[1], f.foot_max = c[10], f.head_max = c[11];
  return f;
}

void Expect_Within_Tenth_Percent(double a, double b, const char* what) {
  EXPECT_NEAR(a, b, 1e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-6) << what;
}

TEST_F(StairwellSides, LastFlightOfAnEvenCountIsTheMirrorImageOfTheFirst) {
  for (const int flights : {2, 4}) {
    for (const Joints joints : {Joints::Hinged, Joints::Rigid, Joints::One_Sided}) {
      SCOPED_TRACE(testing::Message() << flights << " flights, joints "
                                      << static_cast<int>(joints));
      Invalidate_Stairs_Snapshot();
      Make_Staircase(flights, joints);
      ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
      const Flight_Figures first = Figures_Of(rec_->flight_results[0]);
      const Flight_Figures last = Figures_Of(rec_->flight_results[1]);
      ASSERT_GT(first.max_m, 1.0);
      ASSERT_GT(first.as_bottom, 1.0);
      Expect_Within_Tenth_Percent(last.max_m, first.max_m, "max M");
      Expect_Within_Tenth_Percent(last.min_m, first.min_m, "min M");
      Expect_Within_Tenth_Percent(last.max_v, first.max_v, "max |V|");
      // The reinforcement within 0.5 %: the slope runs up from the foot of
      // each flight, so that the normal force beside the largest moment
      // (where the shear force at the points is not quite 0) changes sign.
      EXPECT_NEAR(last.as_bottom, first.as_bottom, 5e-3 * first.as_bottom) << "As bottom";
      EXPECT_NEAR(last.as_top, first.as_top, 5e-3 * first.as_top + 1e-6) << "As top";
      // The foot of the last flight is where the first flight has its head.
      Expect_Within_Tenth_Percent(last.foot_max, first.head_max, "max support force at the foot");
      Expect_Within_Tenth_Percent(last.head_max, first.foot_max, "max support force at the head");
      Expect_Within_Tenth_Percent(last.foot_min, first.head_min, "min support force at the foot");
      Expect_Within_Tenth_Percent(last.head_min, first.foot_min, "min support force at the head");
    }
  }
}

TEST_F(StairwellSides, EveryLandingPlateIsAsDeepAsItsSide) {
  // The plate blocks up to three flights: 0 the lower landing, 1 the
  // landing at the head of the first flight, then the one at the foot of
  // the last flight and the upper landing. From four flights on one block
  // per landing that differs: with six flights the landings 2 and 4 (both
  // between a second-like and a third-like middle flight) share block 2.
  // The landings of even number lie on the left (120 cm), those of odd
  // number on the right (200 cm).
  const struct {
    int flights, blocks;
    double depth[6];
  } cases[] = {
      {1, 2, {120, 200}},
      {2, 3, {120, 200, 120}},                 // the upper landing: back on the left
      {3, 4, {120, 200, 120, 200}},            // below the third flight: the left
      {4, 5, {120, 200, 120, 200, 120}},       // every landing its own plate
      {5, 6, {120, 200, 120, 200, 120, 200}},
      {6, 6, {120, 200, 120, 200, 200, 120}},  // landings 0, 1, 2 and 4, 3, 5, 6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights");
    Invalidate_Stairs_Snapshot();
    Make_Staircase(c.flights, Joints::Hinged);
    rec_->intermediate_landing_support = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    ASSERT_EQ(rec_->landing_result_count, c.blocks);
    int found = 0;
    for (int part = 0; part < rec_->calc_state; ++part)
      for (int k = part; k < rec_->landing_result_count; ++k) {
        Landing_Choice choice;
        if (!Select_Landing_Block(rec_.get(), part, k, &choice,
                                  Derive_Analysed_Geometry(rec_.get())))
          continue;
        EXPECT_EQ(choice.length, c.depth[k]) << "plate " << k + 1;
        ++found;
      }
    EXPECT_EQ(found, c.blocks);
  }
}

// Four, five and six flights with left landings of 4.59 m and right ones of
// 3.30 m, rigid joints between the flights and intermediate landings that
// span across the stairwell (two-sided): every landing by its place has a
// plate as deep as its side, loaded by the flights that rest on it, each
// with the end values of its own direction.
class Staircase_Of_Many_Flights : public StairwellSides {
 protected:
  void Make(int flights, bool mirrored) {
    Make_Staircase(flights, Joints::Rigid);
    Stairs_Record& r = *rec_;
    r.lower_landing_length = mirrored ? 330 : 459;
    r.upper_landing_length = mirrored ? 459 : 330;
    if (mirrored) std::swap(r.foot_step_on_length, r.head_step_on_length);
    r.intermediate_landing_support = 1;
    r.print_landings = 1;
  }
};

// The type a flight's results are in, by the flight's place and direction:
// the first and the last their own, the middle ones as the second (even)
// or the third (odd).
int Expected_Type(int flight, int flights) {
  if (flight == 1) return 0;
  if (flight == flights) return 1;
  return flight % 2 == 0 ? 2 : 3;
}

// The simply supported strip across the stairwell (span B, m): moment (kNm)
// at x under the uniform load w (kN/m) and the line forces f over [a, b].
double Strip_Moment(double B, double w, const double f[2], const double a[2], const double b[2],
                    double x) {
  double R = w * B / 2.0, M = 0.0;
  for (int s = 0; s < 2; ++s) {
    const double F = f[s] * (b[s] - a[s]);
    R += F * (B - (a[s] + b[s]) / 2.0) / B;
    const double e = std::min(x, b[s]);
    if (e > a[s]) M -= f[s] * (e - a[s]) * (x - (a[s] + e) / 2.0);
  }
  return M + R * x - w * x * x / 2.0;
}

TEST_F(Staircase_Of_Many_Flights, EveryLandingIsDesignedWithTheFlightsOnIt) {
  const struct {
    int flights;
    std::vector<std::vector<int>> blocks;  // the places each block stands for
  } cases[] = {
      {4, {{0}, {1}, {2}, {3}, {4}}},
      {5, {{0}, {1}, {2}, {3}, {4}, {5}}},
      {6, {{0}, {1}, {2, 4}, {3}, {5}, {6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights");
    const int m = c.flights;
    Invalidate_Stairs_Snapshot();
    Make(m, false);
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    ASSERT_EQ(rec_->calc_state, 4);
    ASSERT_EQ(rec_->landing_result_count, static_cast<int>(c.blocks.size()));
    const Stairs_Record& r = *rec_;
    for (int k = 0; k < rec_->landing_result_count; ++k) {
      SCOPED_TRACE(testing::Message() << "plate " << k + 1);
      EXPECT_EQ(Landing_Block_Places(m, k), c.blocks[static_cast<std::size_t>(k)]);
      for (int place : c.blocks[static_cast<std::size_t>(k)])
        EXPECT_EQ(Landing_Block_Of_Place(m, place), k);
      const int j = c.blocks[static_cast<std::size_t>(k)].front();
      const Landing_Result_Block& b = r.landing_results[k];
      ASSERT_EQ(b.analysed, 1);
      double L = 0.0;
      for (int i = 0; i < b.node_count; ++i) L = std::max(L, b.nodes[i].y);
      EXPECT_DOUBLE_EQ(L, j % 2 == 0 ? 459.0 : 330.0);
      if (j == 0 || j == m) continue;
      // The head of flight j on segment 0, the foot of flight j + 1 on
      // segment 1, each from the results of its own type.
      EXPECT_EQ(b.flight_number[0], j);
      EXPECT_EQ(b.flight_number[1], j + 1);
      EXPECT_EQ(b.flight_type[0], Expected_Type(j, m));
      EXPECT_EQ(b.flight_type[1], Expected_Type(j + 1, m));
      const double* head = r.flight_results[Expected_Type(j, m)].check_results[0];
      const double* foot = r.flight_results[Expected_Type(j + 1, m)].check_results[0];
      const double* W = b.flight_loads[0];
      // At a head both the moments and the shear forces change sign, and
      // minimum and maximum trade places; at a foot only the moments.
      EXPECT_DOUBLE_EQ(W[8], -head[18]);
      EXPECT_DOUBLE_EQ(W[18], -head[8]);
      EXPECT_DOUBLE_EQ(W[9], -head[19]);
      EXPECT_DOUBLE_EQ(W[6], -head[16]);
      EXPECT_DOUBLE_EQ(W[16], -head[6]);
      EXPECT_DOUBLE_EQ(W[4], foot[4]);
      EXPECT_DOUBLE_EQ(W[14], foot[14]);
      EXPECT_DOUBLE_EQ(W[15], -foot[15]);
      EXPECT_DOUBLE_EQ(W[2], -foot[12]);
      EXPECT_DOUBLE_EQ(W[12], -foot[2]);

      // Equilibrium of the combination with the largest load: the plate's
      // own weight and area loads over B x L and the largest line force of
      // each flight over its width, all borne by the walls.
      const double B = 0.01 * r.stairwell_width, Lm = 0.01 * L;
      const double t = 0.01 * r.intermediate_landing_thickness;
      const double width = 0.01 * r.flight_width;
      const double f0 = std::max({W[8], W[18], W[7], W[17]});
      const double f1 = std::max({W[4], W[14], W[3], W[13]});
      ASSERT_GT(f0, 1.0);
      ASSERT_GT(f1, 1.0);
      const double area = 1.35 * (r.unit_weight_slab * t + r.intermediate_landing_extra_dead_load) +
                          1.5 * r.intermediate_landing_live_load;
      EXPECT_DOUBLE_EQ(b.control_parts[0].thickness, t);
      const double applied = area * B * Lm + (f0 + f1) * width;
      EXPECT_NEAR(b.control_applied[0], applied, 1e-6 * applied);
      EXPECT_NEAR(b.control_supports[0], applied, 5e-3 * applied);

      // The landing spans across the stairwell: beside the middle the
      // elements' largest m_xx over the landing's depth add up to the
      // moment of a simply supported strip under that combination.
      const double fs[2] = {f0, f1};
      double a0[2], a1[2];
      for (int s = 0; s < 2; ++s) {
        a0[s] = 0.01 * b.flight_strip[s][0];
        a1[s] = 0.01 * b.flight_strip[s][1];
      }
      const double dx = B / b.nx, dy = Lm / b.ny;
      for (const double x : {B / 2.0 - dx / 2.0, B / 2.0 + dx / 2.0}) {
        double sum = 0.0;
        for (int e = 0; e < b.element_count; ++e)
          if (std::fabs(0.01 * b.elements[e].x - x) < 0.25 * dx)
            sum += b.elements[e].check[0][Landing_Envelope_Extreme(kMaximum, kPlateMxx)] * dy;
        const double M = Strip_Moment(B, area * Lm, fs, a0, a1, x);
        EXPECT_NEAR(sum, M, 0.015 * M) << "x = " << x;
      }
    }
  }
}

// A plate names the landings it stands for by the flights between which
// they lie, from four flights on; up to three flights the plate's number
// names its landing.
TEST(LandingBlockPlaces, NamedByTheFlightsBetweenWhichTheyLie) {
  const struct {
    int flights, block;
    const char* text;
  } cases[] = {
      {3, 1, ""},
      {3, 2, ""},
      {4, 0, ""},  // the lower and the upper landing by their kind
      {4, 4, ""},
      {4, 1, " = Podest zwischen Lauf 1 und 2"},
      {4, 2, " = Podest zwischen Lauf 2 und 3"},
      {4, 3, " = Podest zwischen Lauf 3 und 4"},
      {6, 2, " = Podeste zwischen Lauf 2 und 3, 4 und 5"},
      {6, 4, " = Podest zwischen Lauf 5 und 6"},
      {9, 2, " = Podeste zwischen Lauf 2 und 3, 4 und 5, 6 und 7"},
      {9, 3, " = Podeste zwischen Lauf 3 und 4, 5 und 6, 7 und 8"},
      {9, 4, " = Podest zwischen Lauf 8 und 9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Landing_Block_Places_Text(c.flights, c.block), c.text) << c.flights << "/" << c.block;
  // Every landing of up to nine flights in exactly one block, the blocks in
  // the order of their first landing.
  for (int m = 1; m <= 9; ++m) {
    std::vector<int> seen(static_cast<std::size_t>(m + 1), 0);
    int first = -1;
    for (int k = 0; k < Landing_Block_Count_Of(m); ++k) {
      const std::vector<int> places = Landing_Block_Places(m, k);
      ASSERT_FALSE(places.empty()) << m << "/" << k;
      EXPECT_GT(places.front(), first) << m << "/" << k;
      first = places.front();
      for (int j : places) {
        ++seen[static_cast<std::size_t>(j)];
        EXPECT_EQ(Landing_Block_Of_Place(m, j), k) << m << "/" << j;
        // On one side, with the flights of one pair of directions.
        EXPECT_EQ(j % 2, places.front() % 2);
        EXPECT_EQ(Expected_Type(j, m), Expected_Type(places.front(), m)) << m << "/" << j;
        EXPECT_EQ(Expected_Type(j + 1, m), Expected_Type(places.front() + 1, m)) << m << "/" << j;
      }
    }
    for (int j = 0; j <= m; ++j) EXPECT_EQ(seen[static_cast<std::size_t>(j)], 1) << m << "/" << j;
    EXPECT_LE(Landing_Block_Count_Of(m), kLandingBlocksMax);
  }
}

// One record designed again and again as the flight count changes (four,
// three, six, five, four: the plates and flight types come and go): each
// document is the one a fresh record of that staircase gives, so no plate
// or flight type of an earlier count is left in it.
TEST_F(Staircase_Of_Many_Flights, ADesignAfterAnotherFlightCountIsAFreshRecordsDesign) {
  auto document = [this](int flights) {
    Invalidate_Stairs_Snapshot();
    Make(flights, false);
    EXPECT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    return test_support::Written([&](FILE* f) { Write_Results(f, rec_.get()); });
  };
  std::vector<std::string> reused;
  const int counts[] = {4, 3, 6, 5, 4};
  for (int flights : counts) reused.push_back(document(flights));
  for (std::size_t k = 0; k < reused.size(); ++k) {
    SCOPED_TRACE(testing::Message() << counts[k] << " flights");
    rec_ = std::make_unique<test_support::Owned_Stairs_Record>();
    Fixture_Staircase(rec_.get());
    Bar_Options_Record* o = rec_->bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);
    o->Din_Rebar_Pos = o->Ec2_Rebar_Pos = Rebar_Grade_To_List(4, 1);
    const std::string fresh = document(counts[k]);
    EXPECT_GT(fresh.size(), 10000u);
    EXPECT_TRUE(reused[k] == fresh);
  }
  EXPECT_TRUE(reused[0] == reused[4]);
  // Three flights have four plates, six flights six.
  EXPECT_EQ(reused[1].find("Podestplatte 5"), std::string::npos);
  EXPECT_NE(reused[2].find("Podestplatte 6"), std::string::npos);
}

// The middle flights alternate in direction: each type is the design of
// its direction. Left and right swapped, the third flight runs as the
// second did: each middle type of the one staircase is the other type of
// the mirrored staircase, figure by figure.
TEST_F(Staircase_Of_Many_Flights, MiddleFlightsAreDesignedByTheirDirection) {
  for (const int m : {4, 5, 6}) {
    SCOPED_TRACE(testing::Message() << m << " flights");
    Invalidate_Stairs_Snapshot();
    Make(m, false);
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    std::unique_ptr<test_support::Owned_Stairs_Record> original = std::move(rec_);
    rec_ = std::make_unique<test_support::Owned_Stairs_Record>();
    Fixture_Staircase(rec_.get());
    rec_->bar_options->Din_Concrete_Pos = original->bar_options->Din_Concrete_Pos;
    rec_->bar_options->Ec2_Concrete_Pos = original->bar_options->Ec2_Concrete_Pos;
    rec_->bar_options->Din_Rebar_Pos = original->bar_options->Din_Rebar_Pos;
    rec_->bar_options->Ec2_Rebar_Pos = original->bar_options->Ec2_Rebar_Pos;
    Invalidate_Stairs_Snapshot();
    Make(m, true);
    rec_->print_landings = 0;
    ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0) << Errors();
    for (const auto& [type, other] : {std::pair{2, 3}, std::pair{3, 2}}) {
      SCOPED_TRACE(testing::Message() << "type " << type);
      const Flight_Result_Block& a = original->flight_results[type];
      const Flight_Result_Block& b = rec_->flight_results[other];
      ASSERT_EQ(a.point_count, b.point_count);
      ASSERT_GT(a.point_count, 10);
      for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(a.check_results[0][i], b.check_results[0][i],
                    1e-9 + 1e-9 * std::fabs(a.check_results[0][i]))
            << i;
      for (int i = 0; i < a.point_count; ++i) {
        EXPECT_NEAR(a.points[i].as_top, b.points[i].as_top, 1e-6) << i;
        EXPECT_NEAR(a.points[i].as_bottom, b.points[i].as_bottom, 1e-6) << i;
      }
    }
    // The two directions differ: the long landing at the foot of the one
    // and at the head of the other.
    const Flight_Result_Block& second = original->flight_results[2];
    const Flight_Result_Block& third = original->flight_results[3];
    EXPECT_GT(std::fabs(second.check_results[0][2] - third.check_results[0][2]), 0.5);
  }
}

TEST(FlightChecksReversed, FootAndHeadTradePlacesAndTheShearForcesTheirSign) {
  // A flight's 20 end values: support forces min (0, 1) and max (10, 11) at
  // foot and head; per end the moment extreme with its shear, then the shear
  // extreme with its moment (foot 2..5 / 12..15, head 6..9 / 16..19).
  double c[20];
  for (int i = 0; i < 20; ++i) c[i] = i + 1.0;
  double r[20];
  Reverse_Flight_Checks(c, r);
  const double expected[20] = {2,  1,  7,  -8,  -19, 20, 3,  -4,  -15, 16,
                               12, 11, 17, -18, -9,  10, 13, -14, -5,  6};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r[i], expected[i]) << i;
  // Turned round twice, the flight is the one it was.
  double twice[20];
  Reverse_Flight_Checks(r, twice);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(twice[i], c[i]) << i;
}

}  // namespace
