// The step-rules check on the editor's working values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "headless.hpp"
#include "baropts/bar_options.hpp"
#include "stairs/model/step_rules.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;

// Two flights of a storey height of 137.5 cm (H 275), eight steps of
// s 17.2 / a 29 over a flight length of 240, every rule switched on with
// the limits a 22 .. 37 and s 14 .. 20.
void Base_Form() {
  // The check works on two globals, Stairs_Form and Stairs_Typed_Flags, which every case shares.
  // Assigning an empty form first drops what an earlier case left behind, so a setup has to state
  // only its differences from this base.
  Stairs_Form_Values& f = Stairs_Form;
  f = Stairs_Form_Values{};
  f.shown_flight_count = 2;
  f.shown_steps_per_flight = 8;
  f.storey_height = 137.5;
  f.flight_length = 240;
  f.riser = 17.2;
  f.tread = 29;
  f.slab_thickness = 16;
  f.lower_landing_thickness = f.upper_landing_thickness = f.intermediate_landing_thickness = 18;
  f.input_variant = 1;
  f.adjust_tread = f.adjust_riser = f.compatibility_rules = 1;
  f.rule_2s_plus_a = f.rule_a_minus_s = f.rule_a_plus_s = 1;
  f.adjust_step_count = f.step_rules_on = 1;
  f.tread_min = 22;
  f.tread_max = 37;
  f.riser_min = 14;
  f.riser_max = 20;
  f.rule_2s_plus_a_value = 65;
  f.rule_a_minus_s_value = 12;
  f.rule_a_plus_s_value = 46;
  f.rule_tolerance = 1.5;
  // The flags read inverted: 1 means the user has not typed the value, 0 marks it as typed. A case
  // therefore sets a flag to 0 to make the check start from that value.
  Stairs_Typed_Flags = {1, 1, 1, 1, 1, 1};
}

using Form_Setup = std::function<void(Stairs_Form_Values&, Typed_Value_Flags&)>;

TEST(StepRulesTest, StepCountOfAQuotient) {
  // A quotient is rounded up, since a started step counts as a whole one, but a tiny excess is
  // forgiven: 8.005 stays 8 while 8.02 becomes 9. 275 / 34.4 = 7.994 also gives 8.
  EXPECT_EQ(Step_Count_Of(8.0), 8);
  EXPECT_EQ(Step_Count_Of(8.005), 8);
  EXPECT_EQ(Step_Count_Of(8.02), 9);
  EXPECT_EQ(Step_Count_Of(275 / 34.4), 8);
  // Quotients no int holds stay inside it.
  EXPECT_EQ(Step_Count_Of(1e300), 1000001);
  // NaN fails every ordered comparison, so it needs a defined result of its own, here 1.
  EXPECT_EQ(Step_Count_Of(std::nan("")), 1);
}

TEST(StepRulesTest, ShownCountsOfAnySizeBecomeWholeNumbers) {
  // Unlike Step_Count_Of this drops the fraction unless the value lies just below the next whole
  // number: 2.95 gives 3, 2.85 gives 2. Both signs are held at one million, and NaN gives 0.
  struct {
    double shown;
    int count;
  } cases[] = {{2.95, 3}, {2.85, 2}, {1e308, 1000000}, {-1e308, -1000000},
               {HUGE_VAL, 1000000}, {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(Whole_Count_Of(c.shown), c.count) << c.shown;
  // The check on such a form: no undefined conversion, the counts held.
  Base_Form();
  // The rules are off and mode 0 is used, so the conversion of the shown count is exercised
  // without any correction of steps in between.
  Stairs_Form.shown_flight_count = 1e308;
  Stairs_Form.step_rules_on = 0;
  Check_Step_Rules(0);
  EXPECT_EQ(Stairs_Form.flight_count, 1000000);
}

// Each row gives the differences from Base_Form, the mode, the expected n, s and a, the number of
// message boxes and text that must or must not appear. In the first row the typed riser gives n =
// N(275 / (2 x 17.2)) = N(7.994) = 8, then a = 240 / 8 = 30. With the tread held to 29 the count
// from the tread is N(240 / 29) = N(8.28) = 9, which no longer agrees with 8 and brings the
// compatibility box.
TEST(StepRulesTest, CasesOfTheCheck) {
  // The two signs are kept as code page bytes and converted, because the transcript is searched as
  // UTF-8. The first is expected for a match within a tolerance, the second for a match with
  // tolerance 0.
  const std::string approx = cp850::ToUtf8("\xF7");
  const std::string equal = cp850::ToUtf8("\xF3");
  struct Case {
    const char* what;
    int mode;
    Form_Setup setup;
    int n;
    double s, a;
    int boxes;
    std::vector<std::string> shown;
    std::vector<std::string> not_shown;
  } cases[] = {
      {"typed riser: n from the storey height, the tread from n", 1,
       [](auto&, auto& t) { t.riser = 0; },
       8, 17.2, 30, 1,
       {"Schrittmaßregel:  2 s + a = 64.40 cm", "Auftrittsbreite a = 30.00 cm"},
       {"Kompatibilität"}},
      {"the tread held to its maximum, compatibility reports the tread's count", 1,
       [](auto& f, auto& t) { t.riser = 0; f.tread_max = 29; },
       8, 17.2, 29, 2,
       {"Auftrittsbreite a = 30.00 cm > 29.00 cm", "*** maximale Auftrittsbreite erreicht ***",
        "neue Auftrittsbreite a = 29.00 cm", "Überprüfung der Kompatibilität:",
        "Stufenanzahl aus Stufenbreite: n = 9 > 8"},
       {"aus Stufenhöhe", "Schrittmaßregel"}},
      {"a whole quotient keeps its count", 1,
       [](auto& f, auto& t) { f.storey_height = 136; f.riser = 17; t.riser = 0; },
       8, 17, 30, 1, {}, {}},
      {"a typed tread of 0", 1,
       [](auto& f, auto& t) { f.tread = 0; t.tread = 0; },
       3, 14, 5, 4,
       {"Stufenhöhe s = 0.00 cm < 14.00 cm", "*** minimale Stufenhöhe erreicht ***",
        "Stufenanzahl aus Stufenhöhe: n = 10 > 0", "*** Anzahl Stufen pro Treppenlauf < 3 ***",
        "*** Auftrittsbreite < 5 cm ***"},
       {"aus Stufenbreite", "Stufenhöhe < 3 cm"}},
      {"mode 0 corrects silently", 0,
       [](auto& f, auto&) {
         // All values lie below the absolute floors of 3 steps, s = 3 and a = 5, and are lifted to
         // them without a box. The form's own limits of 14 and 22 are not applied in this mode,
         // otherwise s and a would end there.
         f.shown_flight_count = 0.4; f.shown_steps_per_flight = 2; f.tread = 3; f.riser = 2;
       },
       3, 3, 5, 0, {}, {}},
      {"rules off: mode 1 changes no step value", 1,
       [](auto& f, auto& t) { f.step_rules_on = 0; f.riser = 12.5; t.riser = 0; },
       8, 12.5, 29, 0, {}, {}},
      {"rules off: mode 2 shows only the walking rules", 2,
       [](auto& f, auto&) { f.step_rules_on = 0; f.riser = 17; f.rule_tolerance = 2; },
       8, 17, 29, 1,
       {"Stufenhöhe  s = 17.00 cm   Auftrittsbreite a = 29.00 cm",
        "Schrittmaßregel:  2 s + a = 63.00 cm   <   65.00 cm",
        "bequeme Begehbarkeit:  a - s = 12.00 cm   " + approx + "   12.00 cm",
        "sichere Begehbarkeit:  a + s = 46.00 cm   " + approx + "   46.00 cm"},
       {}},
      {"no tolerance and an exact match", 2,
       [](auto& f, auto&) {
         // a - s = 29 - 17 = 12 meets its rule value exactly, which zero tolerance still accepts.
         // The a + s rule is switched off, so its line must be missing altogether.
         f.step_rules_on = 0; f.riser = 17; f.rule_tolerance = 0; f.rule_a_plus_s = 0;
       },
       8, 17, 29, 1, {"a - s = 12.00 cm   " + equal + "   12.00 cm"}, {"sichere"}},
      {"a derived n above 99 is capped", 1,
       [](auto& f, auto& t) { f.riser = 1.1; t.riser = 0; },
       99, 3, 5, 4,
       {"Stufenanzahl n = 125 > 99", "*** maximale Stufenanzahl erreicht ***",
        "Stufenanzahl wird angepasst (n = 99)", "neue Auftrittsbreite a = 2.42 cm",
        "*** Stufenhöhe < 3 cm ***"},
       {"neue Stufenhöhe"}},
      {"a typed n above 99 stays", 1,
       [](auto& f, auto& t) { f.shown_steps_per_flight = 120; t.step_count = 0; },
       120, 14, 22, 4,
       {"Stufenhöhe s = 1.15 cm < 14.00 cm", "Auftrittsbreite a = 2.00 cm < 22.00 cm"},
       {"maximale Stufenanzahl"}},
      {"a largest riser below the smallest counts as the smallest", 1,
       [](auto& f, auto&) { f.riser_max = 0; f.slab_thickness = 20; },
       8, 14, 30, 3,
       {"Stufenhöhe s = 17.19 cm > 14.00 cm", "neue Stufenhöhe s = 14.00 cm",
        "Stufenanzahl aus Stufenhöhe: n = 10 > 8"},
       {"s = 0.00"}},
      {"nothing typed: riser and tread follow n", 1,
       [](auto& f, auto&) { f.slab_thickness = 20; },
       8, 275.0 / 16, 30, 1, {}, {"Kompatibilität"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh host for each case keeps the transcript, and with it the box count, free of messages
    // from the rows before.
    Headless_Host host;
    Base_Form();
    c.setup(Stairs_Form, Stairs_Typed_Flags);
    Check_Step_Rules(c.mode);
    const Stairs_Form_Values& f = Stairs_Form;
    EXPECT_EQ(f.steps_per_flight, c.n);
    // The corrected count must also go back into the field the editor shows, or the next check
    // would start from the old entry.
    EXPECT_EQ(f.shown_steps_per_flight, c.n);
    EXPECT_NEAR(f.riser, c.s, 1e-9);
    EXPECT_NEAR(f.tread, c.a, 1e-9);
    // The tread length follows the corrected tread, not the flight length given: with the tread
    // held to 29 it is 8 x 29 = 232 although the flight measures 240.
    EXPECT_NEAR(f.tread_length, c.n * c.a, 1e-9);
    const std::string t = host.Transcript();
    // The opening quote belongs to the pattern, so that only the transcript's box entries are
    // counted.
    EXPECT_EQ(Count_Of(t, "message \""), c.boxes) << t;
    for (const auto& line : c.shown) EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    for (const auto& line : c.not_shown) EXPECT_EQ(t.find(line), std::string::npos) << line;
  }
}

// A new staircase with its rules switched on, as the rules dialog leaves
// it: H 275 over two flights of eight steps, flight length 232.
TEST(StepRulesTest, ANewStaircaseKeepsItsStepsWithinUsableLimits) {
  test_support::Owned_Stairs_Record r;
  Stairs_Defaults(&r);
  struct Case {
    const char* what;
    int mode;
    double typed_riser;  // 0: nothing typed
    int n;
    double s, a;
  } cases[] = {
      // n stays, s = 275 / (2 x 8), a = 232 / 8: inside 14 .. 20 and 22 .. 37.
      {"after the dialog", 2, 0, 8, 275.0 / 16, 29},
      // n = N(275 / (2 x 15)) = N(9.17) = 10, a = 232 / 10.
      {"a typed riser keeps its value and sets the step count", 1, 15, 10, 15, 23.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless_Host host;
    Stairs_Form_Values& f = Stairs_Form;
    f = Stairs_Form_Values{};
    // The limits and rule values come from the record's defaults, not from numbers set here, so a
    // change of the defaults is tested too. The switch is set after the load so that it holds
    // whatever the record says.
    Load_Step_Rules(r, &f);
    f.step_rules_on = 1;
    f.shown_flight_count = r.flight_count;
    f.shown_steps_per_flight = r.steps_per_flight;
    // The form holds the height of one flight, the record the whole rise: 275 / 2 = 137.5.
    f.storey_height = r.total_rise / r.flight_count;
    f.flight_length = 232;
    f.riser = c.typed_riser > 0 ? c.typed_riser : r.riser;
    f.tread = r.tread;
    f.slab_thickness = r.slab_thickness;
    Stairs_Typed_Flags = {1, 1, 1, 1, 1, 1};
    // Entering a riser is not enough: without the cleared flag the check would take it as a
    // derived value and compute it anew from n.
    if (c.typed_riser > 0) Stairs_Typed_Flags.riser = 0;
    Check_Step_Rules(c.mode);
    EXPECT_EQ(f.steps_per_flight, c.n);
    EXPECT_NEAR(f.riser, c.s, 1e-9);
    EXPECT_NEAR(f.tread, c.a, 1e-9);
    // Only the walking rules: no limit reached, n, s and a agree.
    const std::string t = host.Transcript();
    // One box is expected in both modes. For the typed riser 2 x 10 x 15 = 300 exceeds 275, yet
    // nothing is reported, because compatibility compares step counts: N(9.17) and 232 / 23.2 both
    // give 10.
    EXPECT_EQ(Count_Of(t, "message \""), 1) << t;
    EXPECT_EQ(t.find("erreicht"), std::string::npos) << t;
    // The word is cut before its umlaut, so the search does not depend on the text encoding.
    EXPECT_EQ(t.find("Kompatibilit"), std::string::npos) << t;
  }
}

TEST(StepRulesTest, DependentValuesFollowTheCheck) {
  Headless_Host host;
  Base_Form();
  Stairs_Form.foot_step_offset = 10;
  // With the riser typed, s stays 17.2, n becomes 8 and a becomes 240 / 8 = 30; the expectations
  // below build on these three.
  Stairs_Typed_Flags.riser = 0;
  Check_Step_Rules(1);
  const Stairs_Form_Values& f = Stairs_Form;
  // The rise comes from the storey height, 2 x 137.5, and not from the steps, which would give 2 x
  // 8 x 17.2 = 275.2.
  EXPECT_DOUBLE_EQ(f.total_rise, 275);
  EXPECT_NEAR(f.slope_degrees, std::atan(17.2 / 30) * 57.29577951308232, 1e-9);
  // The foot offset of 10 is carried up the slope: 17.2 x 10 / 30 = 5.73.
  EXPECT_NEAR(f.foot_rise, 17.2 * 10 / 30, 1e-9);
  // Eight risers enclose only seven treads, so 240 - 10 - 210 leaves 20 at the head.
  EXPECT_NEAR(f.head_offset, 240 - 10 - 7 * 30, 1e-9);
  // Variant 1: the top-side values follow the underside ones.
  EXPECT_NEAR(f.variant2_foot_length, 10, 1e-9);
  // The top side ends one tread earlier than the underside, hence the 30 taken off.
  EXPECT_NEAR(f.variant2_head_length, f.head_step_on_length + f.head_offset - 30, 1e-9);
}

}  // namespace
