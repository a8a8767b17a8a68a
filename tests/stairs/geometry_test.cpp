// The staircase record's defaults, the stair geometry functions and the
// dimension checks of the geometry derivation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_internal.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;

constexpr double kDeg = 57.29577951308232;

// What the geometry derivation wrote to its error list.
std::string Derive_With_List(Stairs_Record* r, int* result) {
  FILE* f = std::tmpfile();
  *result = Derive_Stairs_Geometry(r, 1, f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

// The checks on the tests' staircase (Fixture_Staircase); the new
// staircase's own values are tested on a record of Stairs_Defaults.
class StairsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fixture_Staircase(&r_); }
  Headless_Host host_;
  test_support::Owned_Stairs_Record r_;
};

TEST_F(StairsTest, DefaultsAndDerivedGeometry) {
  Stairs_Defaults(&r_);
  const Stairs_Record& r = r_;
  const double alpha = Calc_Flight_Slope(r.riser, r.tread);
  const double r_f = Calc_Rise_Over_Length(r.riser, r.tread, r.foot_step_offset);
  const double o_h = Calc_Upper_Landing_Length(r.steps_per_flight, r.tread,
                                               r.foot_step_offset, r.flight_length);
  const double r_h = Calc_Rise_Over_Length_2(r.riser, r.tread, o_h);
  const double r_m = Calc_Remaining_Rise(r.flight_count, r.steps_per_flight, r.riser, r.tread,
                                         o_h, r.total_rise);
  const struct {
    const char* what;
    double value, expected, tolerance;
  } cases[] = {
      {"flights", double(r.flight_count), 2, 0},
      {"steps per flight", double(r.steps_per_flight), 8, 0},
      // The riser that fills the storey: 137.5 / 8.
      {"riser", r.riser, 17.1875, 0},
      {"tread", r.tread, 29.5, 0},
      {"slope in degrees", alpha * kDeg, 30.226, 0.0005},
      {"flight length", r.flight_length, 236.00, 1e-9},
      {"storey height", r.total_rise / r.flight_count, 137.5, 0},
      {"foot step offset a1", r.foot_step_offset, 2.544, 0.0005},
      {"head step offset", r.head_step_offset, 26.956, 0.0005},
      {"head offset o_h", o_h, 26.956, 0.0005},
      {"rise over the foot offset", r_f, 1.482, 0.0005},
      {"rise over the head offset", r_h, 15.705, 0.0005},
      // 137.5 - 7 x 17.1875 - 15.705: the last riser less the rise over o_h.
      {"remaining rise", r_m, 1.482, 0.0005},
      {"height of the compensating step", r_h + r_m, 17.1875, 1e-9},
      // The flight flush with every landing: no compensating layer, none
      // below 0 (the form shows them as "Ausgleich").
      {"foot compensating layer",
       Calc_Vertical_Thickness(r.slab_thickness, r.riser, r.tread, r_f,
                               r.lower_landing_thickness),
       0.0, 1e-9},
      {"head compensating layer",
       Calc_Vertical_Thickness(r.slab_thickness, r.riser, r.tread, r_m,
                               r.upper_landing_thickness),
       0.0, 1e-9},
      {"intermediate compensating layer",
       Calc_Vertical_Thickness(r.slab_thickness, r.riser, r.tread, r_m,
                               r.intermediate_landing_thickness),
       0.0, 1e-9},
      {"n x a", r.steps_per_flight * r.tread, 236, 0},
      {"foot step-on length", r.foot_step_on_length, 11.456, 0.0005},
      {"head step-on length", r.head_step_on_length, 14.544, 0.0005},
      {"variant", double(r.input_variant), 2, 0},
      {"variant-2 foot height", r.variant2_foot_height, 20, 0},
      {"variant-2 foot length", r.variant2_foot_length, 14, 0},
      {"landing thickness", r.lower_landing_thickness, 20, 0},
      {"variant-2 head length", r.variant2_head_length, 12, 0},
      {"step rules", double(r.step_rules_on), 0, 0},
      // The step limits an input file without them gets: a 22 .. 37, s 14 .. 20.
      {"tread_min", r.tread_min, 22, 0},
      {"riser_max", r.riser_max, 20, 0},
      {"riser_min", r.riser_min, 14, 0},
      {"rule_tolerance", r.rule_tolerance, 1.5, 0},
      {"tread_max", r.tread_max, 37, 0},
      {"stairwell width", r.stairwell_width, 290, 0},
      {"foot connection", double(r.foot_connection), 1, 0},
      {"intermediate connection", double(r.intermediate_connection), 2, 0},
      {"intermediate support", double(r.intermediate_landing_support), 1, 0},
      {"live load category", double(r.live_load_category), 1, 0},
      {"print_flight_lower", double(r.print_flight_lower), 1, 0},
      {"print_landing_intermediate", double(r.print_landing_intermediate), 1, 0},
      {"print_ndp_list", double(r.print_ndp_list), 1, 0},
      {"print_selection_index", double(r.print_selection_index), -1, 0},
      {"derived_minus_one", double(r.derived_minus_one), -1, 0},
      {"check_results_copy", double(r.check_results_copy), 1, 0},
      {"plate_analysis_param", double(r.plate_analysis_param), 20, 0},
      {"geometry_error", double(r.geometry_error), 0, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;

  ASSERT_NE(r.bar_options, nullptr);
  const Bar_Options_Record& o = *r.bar_options;
  EXPECT_EQ(o.Din_Concrete_Pos, 9);
  EXPECT_EQ(o.Din_Rebar_Pos, 2);  // B500: off the separator at 3
  EXPECT_EQ(o.Din_Exposure_XC, 2);
  EXPECT_EQ(o.Member_Kind, 3);
  EXPECT_EQ(o.Din_Fatigue_Check, 0);
  EXPECT_EQ(o.Ec2_Fatigue_Check, 0);
  // The admissible stresses follow the factors and the grades:
  // 0.6 * fck = -15 of C25/30, 0.8 * fyk = 400 of B500.
  EXPECT_DOUBLE_EQ(r.concrete_stress_limit_factor, 0.6);
  EXPECT_DOUBLE_EQ(r.steel_stress_limit_factor, 0.8);
  EXPECT_DOUBLE_EQ(o.Din_Stress_Limit_Concrete, -15);
  EXPECT_DOUBLE_EQ(o.Ec2_Stress_Limit_Steel, 400);
}

// With two flights and with three, whose intermediate landings carry a
// foot on a console at either side.
TEST_F(StairsTest, NewStaircasePassesEveryCheck) {
  for (int flights : {2, 3}) {
    SCOPED_TRACE(flights);
    Stairs_Defaults(&r_);
    r_.flight_count = flights;
    r_.total_rise = 137.5 * flights;
    int result = -1;
    const std::string list = Derive_With_List(&r_, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r_.geometry_error, 0);
    EXPECT_EQ(list, "");
  }
  EXPECT_EQ(Count_Of(host_.Transcript(), "message \""), 0) << host_.Transcript();
}

// The new staircase keeps the walking rules within their tolerance of
// 1.5 cm, 2 s + a = 65, a - s = 12 and a + s = 46 cm, with its riser and
// with the 17.5 cm the example types, and its landings' axis distances
// give its bars the cover of XC1 under every code: c = a - ds/2 >= cnom =
// max(ds, cmin,dur) + 10 mm with the largest cmin,dur, 15 mm of Table 4.4N
// (10 mm in DIN 1045-1 Table 4 and in Table 4.4DE of the German annex).
TEST_F(StairsTest, NewStaircaseKeepsTheStepRulesAndTheCover) {
  Stairs_Defaults(&r_);
  const double a = r_.tread;
  for (double s : {r_.riser, 17.5}) {
    SCOPED_TRACE(s);
    EXPECT_LT(std::fabs(2 * s + a - 65), 1.5);
    EXPECT_LT(std::fabs(a - s - 12), 1.5);
    EXPECT_LT(std::fabs(a + s - 46), 1.5);
  }
  EXPECT_EQ(r_.bar_options->Din_Exposure_XC, 2);  // XC1
  for (double ds : {r_.bar_options->Din_Bar_Dia_Top, r_.bar_options->Din_Bar_Dia_Bottom,
                    r_.bar_options->Ec2_Bar_Dia_Top, r_.bar_options->Ec2_Bar_Dia_Bottom}) {
    const double c_nom = std::fmax(ds, 15.0) + 10.0;
    for (double axis : {r_.lower_landing_cover_top, r_.lower_landing_cover_bottom,
                        r_.upper_landing_cover_top, r_.upper_landing_cover_bottom,
                        r_.intermediate_landing_cover_top, r_.intermediate_landing_cover_bottom})
      EXPECT_GE(10 * axis - ds / 2, c_nom) << ds << " " << axis;
  }
}

TEST_F(StairsTest, VariantTwoZerosFailFourChecks) {
  // The variant-2 values 0 with a1 = -16 / sin(alpha): the staircase the
  // plain field defaults describe.
  r_.variant2_foot_height = r_.variant2_head_height = 0;
  r_.variant2_foot_length = r_.variant2_head_length = 0;
  r_.foot_step_on_length = r_.head_step_on_length = 0;
  const double alpha = Calc_Flight_Slope(r_.riser, r_.tread);
  r_.foot_step_offset = -16 / std::sin(alpha);
  r_.flight_length = r_.foot_step_offset + 203 + 29 + 16 / std::sin(alpha);
  int result = -1;
  const std::string list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(r_.geometry_error, 1);
  EXPECT_NEAR(r_.foot_step_offset, -31.36, 0.005);
  EXPECT_NE(list.find(" Abmessungen Treppenhaus überprüfen: Breite des Antritts zu gering.\n"_cp),
            std::string::npos);
  EXPECT_NE(list.find(" Abmessungen Treppenhaus überprüfen: Breite des Abtritts zu gering.\n"_cp),
            std::string::npos);
  EXPECT_NE(list.find(" Abmessungen Podestplatte unten überprüfen: Eingespannt: Dicke der "
                      "Ausgleichsschicht negativ.\n"_cp),
            std::string::npos);
  EXPECT_NE(list.find(" Abmessungen Zwischen-Auflagerkonsole überprüfen: Treppenplattenlänge "
                      "rechts < Konsolabstand ak.\n"_cp),
            std::string::npos);
  EXPECT_EQ(Count_Of(list, "\n"), 4) << list;
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| dll = 0.0 cm < 31.4 cm"), std::string::npos) << t;
  EXPECT_NE(t.find("| dlr = 0.0 cm < 31.4 cm"), std::string::npos) << t;
  EXPECT_EQ(Count_Of(t, "message \""), 4);
}

TEST_F(StairsTest, SuppressedChecksStillFixTheValues) {
  r_.suppress_data_check = 1;
  r_.stairwell_width = 10;  // would fail 5b
  r_.plate_analysis_param = 3;
  r_.print_reserved_752 = 1;
  r_.print_selection_index = 4;
  r_.bar_options->Din_Fatigue_Check = 1;
  r_.bar_options->Member_Kind = 1;
  r_.deflection_check = 1;
  r_.flight_length = 250;
  int result = -1;
  EXPECT_EQ(Derive_With_List(&r_, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r_.geometry_error, 0);
  EXPECT_EQ(r_.plate_analysis_param, 20);
  EXPECT_EQ(r_.print_reserved_752, 0);
  EXPECT_EQ(r_.print_selection_index, -1);
  EXPECT_EQ(r_.bar_options->Din_Fatigue_Check, 0);
  EXPECT_EQ(r_.bar_options->Member_Kind, 3);
  EXPECT_EQ(r_.bar_options->Din_Deflection_Check, 1);
  EXPECT_EQ(r_.bar_options->Ec2_Deflection_Check, 1);
  EXPECT_NEAR(r_.head_step_offset, 250 - r_.foot_step_offset - 7 * 29, 1e-9);
  EXPECT_EQ(Count_Of(host_.Transcript(), "message \""), 0);
}

TEST_F(StairsTest, StairwellWidthMargins) {
  const struct {
    int flights;
    double flight_width, stairwell;
    int result;
    const char* line;
  } cases[] = {
      {1, 120, 119.995, 0, nullptr},
      {1, 120, 119.98, 1, " Abmessungen Treppenhaus überprüfen: Treppenlaufbreite > "
                          "Treppenhausbreite.\n"_cp},
      {2, 120, 230, 1, " Abmessungen Treppenhaus überprüfen: Treppenlaufbreite > halbe "
                       "Treppenhausbreite.\n"_cp},
      {2, 115, 229.995, 0, nullptr},
  };
  for (const auto& c : cases) {
    Stairs_Defaults(&r_);
    r_.flight_count = c.flights;
    r_.total_rise = 137.5 * c.flights;
    if (c.flights == 1) r_.intermediate_connection = 0;
    r_.flight_width = c.flight_width;
    r_.stairwell_width = c.stairwell;
    int result = -1;
    const std::string list = Derive_With_List(&r_, &result);
    EXPECT_EQ(result, c.result) << c.stairwell << " " << list;
    if (c.line) {
      EXPECT_EQ(list, c.line);
    }
  }
}

TEST_F(StairsTest, OneSidedLandingDeclined) {
  r_.upper_landing_support = 2;
  r_.upper_landing_thickness = 20;
  int result = -1;
  Derive_With_List(&r_, &result);  // the headless question answers its default: no
  EXPECT_EQ(r_.lower_landing_support, 1);
  EXPECT_EQ(r_.upper_landing_support, 1);
  EXPECT_EQ(r_.intermediate_landing_support, 1);
  EXPECT_EQ(r_.upper_landing_thickness, 20);
  EXPECT_EQ(r_.foot_connection, 1);
  EXPECT_EQ(r_.intermediate_connection, 2);
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("Möchten Sie diese Änderungen vom Programm durchführen lassen?"),
            std::string::npos);
  EXPECT_NE(t.find("Die Podestplatten werden ggf. 'zweiseitig' gelagert."), std::string::npos);
}

TEST_F(StairsTest, OneSidedLandingAccepted) {
  host_.Use_Script("answer yes\n");
  r_.lower_landing_support = 2;
  int result = -1;
  Derive_With_List(&r_, &result);
  EXPECT_EQ(r_.lower_landing_support, 2);
  EXPECT_EQ(r_.upper_landing_support, 2);
  EXPECT_EQ(r_.intermediate_landing_support, 2);
  EXPECT_EQ(r_.lower_landing_thickness, 16);
  EXPECT_EQ(r_.upper_landing_thickness, 16);
  EXPECT_EQ(r_.intermediate_landing_thickness, 16);
  EXPECT_EQ(r_.foot_connection, 1);
  EXPECT_EQ(r_.head_connection, 1);
  EXPECT_EQ(r_.intermediate_connection, 1);
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Die Lagerung aller Podestplatten wird auf 'einseitig' gesetzt."),
            std::string::npos);
  EXPECT_NE(t.find("| Einachsige Berechnung: Die Podestdicken werden gleich der "
                   "Treppenlaufdicke gesetzt."),
            std::string::npos);
  EXPECT_NE(t.find("| Einachsige Berechnung: Treppenlauf und Podest werden biegesteif "
                   "miteinander verbunden."),
            std::string::npos);
}

TEST_F(StairsTest, AlreadyOneWayShowsNoBox) {
  r_.lower_landing_support = r_.upper_landing_support = r_.intermediate_landing_support = 2;
  r_.lower_landing_thickness = r_.upper_landing_thickness = 16;
  r_.intermediate_landing_thickness = 16;
  r_.foot_connection = r_.head_connection = r_.intermediate_connection = 1;
  int result = -1;
  Derive_With_List(&r_, &result);
  EXPECT_EQ(Count_Of(host_.Transcript(), "question \""), 0);
  EXPECT_EQ(Count_Of(host_.Transcript(), "message \""), 0) << host_.Transcript();
}

TEST_F(StairsTest, ConsoleChecksByFlightCount) {
  // Two flights, intermediate console: a short step-on at the right and a
  // short upper landing fail 9g and 9h, one box each.
  r_.head_step_on_length = 5;
  r_.upper_landing_length = 5;
  int result = -1;
  std::string list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Count_Of(list, "Zwischen-Auflagerkonsole"), 2) << list;
  EXPECT_NE(list.find("Podestplattenlänge rechts < Konsolabstand lk-ak"_cp), std::string::npos);
  EXPECT_EQ(Count_Of(host_.Transcript(), "message \""), 2);

  // Three flights: intermediate landings on both sides, the first on the
  // right, the second on the left (9i, 9j).
  Stairs_Defaults(&r_);
  r_.flight_count = 3;
  r_.total_rise = 3 * 137.5;
  r_.stairwell_width = 400;
  r_.foot_step_on_length = 9.98;
  list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(list, " Abmessungen Zwischen-Auflagerkonsole überprüfen: Treppenplattenlänge "
                  "links < Konsolabstand ak.\n"_cp);
  r_.foot_step_on_length = 9.995;  // within the margin of 0.01
  list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 0) << list;
  r_.upper_landing_length = 5;
  list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(list, " Abmessungen Zwischen-Auflagerkonsole überprüfen: Podestplattenlänge rechts "
                  "< Konsolabstand lk-ak.\n"_cp);

  // A console at the foot and one at the head of an odd staircase.
  Stairs_Defaults(&r_);
  r_.flight_count = 1;
  r_.total_rise = 137.5;
  r_.intermediate_connection = 0;
  r_.stairwell_width = 200;
  r_.foot_connection = 2;
  r_.head_connection = 2;
  r_.lower_landing_length = 5;
  r_.head_step_on_length = 1;
  list = Derive_With_List(&r_, &result);
  EXPECT_EQ(result, 1);
  EXPECT_NE(list.find("Auflagerkonsole unten überprüfen: Podestplattenlänge links"_cp),
            std::string::npos);
  EXPECT_NE(list.find("Auflagerkonsole oben rechts überprüfen: Treppenplattenlänge <"_cp),
            std::string::npos);
  EXPECT_EQ(Count_Of(list, "\n"), 2) << list;
}

TEST_F(StairsTest, StressLimitsFollowTheMaterial) {
  // The editor names the grades in both codes' parts; each part's stresses
  // follow its own grades.
  r_.bar_options->Din_Concrete_Pos = r_.bar_options->Ec2_Concrete_Pos = 11;  // C35/45
  r_.bar_options->Din_Rebar_Pos = r_.bar_options->Ec2_Rebar_Pos = 4;  // B550 for application 58
  Derive_Stairs_Geometry(&r_, 0, nullptr);
  EXPECT_DOUBLE_EQ(r_.bar_options->Din_Stress_Limit_Concrete, -35 * 0.6);
  EXPECT_DOUBLE_EQ(r_.bar_options->Ec2_Stress_Limit_Concrete, -35 * 0.6);
  EXPECT_DOUBLE_EQ(r_.bar_options->Din_Stress_Limit_Steel, 550 * 0.8);
  r_.bar_options->Ec2_Concrete_Pos = 9;  // C25/30
  Derive_Stairs_Geometry(&r_, 0, nullptr);
  EXPECT_DOUBLE_EQ(r_.bar_options->Ec2_Stress_Limit_Concrete, -25 * 0.6);
  EXPECT_DOUBLE_EQ(r_.bar_options->Din_Stress_Limit_Concrete, -35 * 0.6);
  r_.bar_options->Din_Stress_Limit_Mode = 2;  // given as stresses: kept
  r_.bar_options->Din_Stress_Limit_Concrete = -7;
  Derive_Stairs_Geometry(&r_, 0, nullptr);
  EXPECT_EQ(r_.bar_options->Din_Stress_Limit_Concrete, -7);
}

TEST_F(StairsTest, DefaultsGiveBackWhatTheRecordOwned) {
  Bar_Options_Record* before = r_.bar_options;
  ASSERT_NE(before, nullptr);
  r_.landing_results[1].nodes = static_cast<Landing_Node_Result*>(
      MEM_CALLOC(4, sizeof(Landing_Node_Result)));
  r_.flight_results[2].positions = static_cast<double*>(MEM_CALLOC(8, sizeof(double)));
  r_.calc_state = 5;
  Stairs_Defaults(&r_);  // frees the arrays and the old options (checked by sanitizers)
  EXPECT_EQ(r_.landing_results[1].nodes, nullptr);
  EXPECT_EQ(r_.flight_results[2].positions, nullptr);
  EXPECT_EQ(r_.calc_state, 0);
  EXPECT_NE(r_.bar_options, nullptr);
}

TEST(StairsDefaultsDeathTest, MissingDesignParametersEndTheProgram) {
  Headless_Host host;
  EXPECT_EXIT(
      {
        Stairs_New_Bar_Options = [] { return static_cast<Bar_Options_Record*>(nullptr); };
        static Stairs_Record r{};
        Stairs_Defaults(&r);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(host.Transcript().find("Speicher nicht aussreichend!"), std::string::npos)
      << host.Transcript();
}

TEST(StairGeometry, Functions) {
  constexpr double kPi2 = 1.5707963267948966;
  EXPECT_NEAR(Calc_Flight_Slope(17.2, 29) * kDeg, 30.6723, 1e-4);
  EXPECT_EQ(Calc_Flight_Slope(17.2, 0.001), kPi2);
  EXPECT_EQ(Calc_Flight_Slope(-3, 29), 0);
  EXPECT_EQ(Calc_Rise_Over_Length(17.2, 0.0005, 10), 0);
  EXPECT_DOUBLE_EQ(Calc_Rise_Over_Length(17.2, 29, 29), 17.2);
  EXPECT_DOUBLE_EQ(Calc_Rise_Over_Length_2(10, 20, 5), 2.5);
  EXPECT_DOUBLE_EQ(Calc_Upper_Landing_Length(8, 29, 5, 240), 32);
  EXPECT_DOUBLE_EQ(Calc_Compensating_Step_Width(8, 29, 5, 240), 32);
  EXPECT_EQ(Calc_Remaining_Rise(0, 8, 17, 29, 10, 275), 0);
  EXPECT_DOUBLE_EQ(Calc_Remaining_Rise(2, 8, 17, 0.001, 10, 272), 136 - 7 * 17);
  EXPECT_DOUBLE_EQ(Calc_Remaining_Rise(2, 8, 17, 34, 10, 272), 136 - 5 - 7 * 17);
  EXPECT_EQ(Calc_Vertical_Thickness(16, 17, 0.001, 3, 2), 0);
  EXPECT_DOUBLE_EQ(Calc_Vertical_Thickness(16, 0, 29, 3, 2), 17);

  const struct {
    int type, flights, foot, head;
  } types[] = {{0, 1, 0, 1}, {2, 1, 0, 1}, {0, 2, 0, 2}, {1, 2, 2, 1}, {2, 4, 2, 2}, {3, 4, 2, 2}};
  for (const auto& c : types) {
    int foot = -1, head = -1;
    Get_Part_Landing_Types(c.type, c.flights, &foot, &head);
    EXPECT_EQ(foot, c.foot) << c.type << "/" << c.flights;
    EXPECT_EQ(head, c.head) << c.type << "/" << c.flights;
  }
}

// The flights alternate between the two sides of the stairwell: the first
// runs from the lower landing on the left to the right, the second back to
// the left, and so on. A landing on the left is l_Pl = 120 cm long with the
// step-on length l_l = 10 cm, one on the right l_Pr = 200 cm with
// l_r = 30 cm. Thicknesses, connections and supports belong to the landing
// type: lower 18 cm, upper 20 cm, intermediate 22 cm.
TEST(StairGeometry, PartDimensionsFollowTheSidesOfTheStairwell) {
  Stairs_Record r{};
  r.lower_landing_thickness = 18, r.upper_landing_thickness = 20;
  r.intermediate_landing_thickness = 22;
  r.lower_landing_length = 120, r.upper_landing_length = 200;
  r.foot_step_on_length = 10, r.head_step_on_length = 30;
  r.lower_landing_support = 0, r.upper_landing_support = 1, r.intermediate_landing_support = 2;
  r.slab_thickness = 16, r.flight_length = 232, r.total_rise = 275;
  // Connections foot / head / intermediate: hinged with consoles between
  // the flights, and rigid throughout but hinged at the head.
  const int connections[2][3] = {{0, 0, 2}, {1, 0, 1}};
  constexpr int L = 0, U = 1, I = 2;  // lower, upper, intermediate
  const struct {
    int flights, type;
    double fl, hl, fs, hs;  // landing and step-on lengths in m
    int foot, head;         // landing types at the ends
  } cases[] = {
      {1, 0, 1.20, 2.00, 0.10, 0.30, L, U},
      {2, 0, 1.20, 2.00, 0.10, 0.30, L, I},
      {2, 1, 2.00, 1.20, 0.30, 0.10, I, U},  // back to the left
      {3, 0, 1.20, 2.00, 0.10, 0.30, L, I},
      {3, 2, 2.00, 1.20, 0.30, 0.10, I, I},  // the second flight
      {3, 1, 1.20, 2.00, 0.10, 0.30, I, U},  // left to right again
      {4, 0, 1.20, 2.00, 0.10, 0.30, L, I},
      {4, 2, 2.00, 1.20, 0.30, 0.10, I, I},
      {4, 3, 1.20, 2.00, 0.10, 0.30, I, I},  // the third: left to right
      {4, 1, 2.00, 1.20, 0.30, 0.10, I, U},  // the fourth starts on the right
  };
  const double thickness[3] = {0.18, 0.20, 0.22};
  const int support[3] = {0, 1, 2};
  for (const auto& conn : connections) {
    r.foot_connection = conn[0], r.head_connection = conn[1];
    r.intermediate_connection = conn[2];
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.flights << " flights, type " << c.type
                                      << ", connections " << conn[0] << conn[1] << conn[2]);
      r.flight_count = c.flights;
      double ft, ht, fl, hl, fs, hs, t, l, h;
      int fc, hc, fsup, hsup;
      Get_Part_Dimensions(c.type, &r, &ft, &ht, &fl, &hl, &fs, &hs, &fc, &hc, &fsup, &hsup, &t,
                          &l, &h);
      EXPECT_DOUBLE_EQ(fl, c.fl);
      EXPECT_DOUBLE_EQ(hl, c.hl);
      EXPECT_DOUBLE_EQ(fs, c.fs);
      EXPECT_DOUBLE_EQ(hs, c.hs);
      EXPECT_DOUBLE_EQ(ft, thickness[c.foot]);
      EXPECT_DOUBLE_EQ(ht, thickness[c.head]);
      EXPECT_EQ(fc, c.foot == L ? conn[0] : conn[2]);
      EXPECT_EQ(hc, c.head == U ? conn[1] : conn[2]);
      EXPECT_EQ(fsup, support[c.foot]);
      EXPECT_EQ(hsup, support[c.head]);
      EXPECT_DOUBLE_EQ(t, 0.16);
      EXPECT_DOUBLE_EQ(l, 2.32);
      EXPECT_DOUBLE_EQ(h, 2.75);
    }
  }
  // Landings 0 .. 4 of four flights: left, right, left, right, left.
  r.flight_count = 4;
  const double lengths[5] = {120, 200, 120, 200, 120};
  const double step_on[5] = {10, 30, 10, 30, 10};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(Stairs_Landing_Length(&r, j), lengths[j]) << j;
    EXPECT_EQ(Stairs_Step_On_Length(&r, j), step_on[j]) << j;
  }
}

TEST(StairGeometry, InputVariantsConvertBackAndForth) {
  double l_l = 20, a1 = 5, l_r = 25, o_h = 40, v2fh = 0, v2fl = 0, v2hh = 0, v2hl = 0, L = 248;
  Convert_Input_Variant(1, 16, 29, 17.2, 8, l_l, a1, l_r, o_h, v2fh, v2fl, v2hh, v2hl, L);
  EXPECT_DOUBLE_EQ(v2fl, 25);
  EXPECT_DOUBLE_EQ(v2hl, 36);
  double l_l2 = 0, a12 = 0, l_r2 = 0, o_h2 = 0, L2 = 0;
  Convert_Input_Variant(2, 16, 29, 17.2, 8, l_l2, a12, l_r2, o_h2, v2fh, v2fl, v2hh, v2hl, L2);
  EXPECT_NEAR(l_l2, 20, 1e-9);
  EXPECT_NEAR(a12, 5, 1e-9);
  EXPECT_NEAR(l_r2, 25, 1e-9);
  EXPECT_NEAR(o_h2, 40, 1e-9);
  EXPECT_NEAR(L2, 40 + 7 * 29 + 5, 1e-9);
}

}  // namespace
