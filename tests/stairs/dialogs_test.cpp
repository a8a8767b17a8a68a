// The staircase's input dialogs driven by scripted users: construction
// rules, materials, print control, and the construction-rules dialog once
// in window mode on a virtual X server.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/stress_strain_blocks.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "dialogs/view_internal.hpp"
#include "events.hpp"
#include "screen.hpp"
#include "headless.hpp"
#include "support/owned_records.hpp"
#include "support/window_user.hpp"
#include "support/x_display_image.hpp"
#include "host/winlib.h"
#include "support/sheet_window_test.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/dialogs/dialogs.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/dialogs.hpp"

namespace {

using test_support::Count_Of;

// On the 1024 x 768 screen the rules and material sheets lie at (252, 92)
// with their view at (262, 132); the print sheet lies at (212, 119) with its
// view at (222, 159). Clicks hit a check box left of its label and a field
// inside its text, a few pixels above the base line.
constexpr View_Origin kRulesView{262, 132};
constexpr View_Origin kPrintView{222, 159};

class StairsDialogsTest : public test_support::ModuleStateTest<test_support::Sheet_Views> {
 protected:
  void Run_Script(const std::string& script) {
    SV_Release_All();
    Exit_Prop_Sheets();
    host_.Use_Script(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Init_Dialog_Style();
  }

  // A staircase whose rules are all off, with limits a 22 .. 37, s 14 .. 20.
  static std::unique_ptr<Stairs_Record> Rules_Off() {
    auto r = std::make_unique<Stairs_Record>();
    r->adjust_tread = r->adjust_riser = 1;
    r->tread_min = 22, r->tread_max = 37;
    r->riser_min = 14, r->riser_max = 20;
    r->rule_2s_plus_a_value = 63, r->rule_a_minus_s_value = 12, r->rule_a_plus_s_value = 46;
    r->rule_tolerance = 2;
    return r;
  }

  Headless_Host host_;
};

// ---- construction rules ---------------------------------------------------------

// With the rules on and both adjustments ticked, the view shows three lines
// of explanation (the first wrapped) and then the tread row at y 112 and the
// riser row at 134.
std::string Rules_On_With_Limits() {
  return kRulesView.Box(30, 20)                // "Regeln für Stufenabmessungen"
         + kRulesView.Field(260, 112, "24")    // tread_min
         + kRulesView.Field(395, 112, "32,5")  // tread_max
         + kRulesView.Field(395, 134, "18")    // riser_max
         + kRulesView.Box(30, 220);            // "Datenüberprüfung unterdrücken"
}

TEST_F(StairsDialogsTest, RulesSwitchedOnReachTheRecordOnOkOnly) {
  struct Case {
    const char* button;
    int result;
  };
  for (const Case& c : {Case{"button 2\n", 1}, Case{"button 1\n", 0}}) {
    SCOPED_TRACE(c.button);
    auto r = Rules_Off();
    ASSERT_NO_FATAL_FAILURE(Run_Script(Rules_On_With_Limits() + c.button));
    EXPECT_EQ(Step_Rules_Dialog(r.get()), c.result);
    const bool ok = c.result == 1;
    EXPECT_EQ(r->step_rules_on, ok ? 1 : 0);
    EXPECT_DOUBLE_EQ(r->tread_min, ok ? 24 : 22);
    EXPECT_DOUBLE_EQ(r->tread_max, ok ? 32.5 : 37);
    EXPECT_DOUBLE_EQ(r->riser_min, 14);
    EXPECT_DOUBLE_EQ(r->riser_max, ok ? 18 : 20);
    EXPECT_EQ(r->adjust_tread, 1);
    // Dropped by the break like the rule block.
    EXPECT_EQ(r->suppress_data_check, ok ? 1 : 0);
    EXPECT_EQ(Count_Of(host_.Transcript(), "message"), 0) << host_.Transcript();
  }
}

TEST_F(StairsDialogsTest, UnusableLimitsAreCorrectedAndTheAdjustmentSwitchedOff) {
  auto r = Rules_Off();
  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Box(30, 20) +
                                     kRulesView.Field(260, 112, "0") +   // tread_min
                                     kRulesView.Field(395, 112, "4") +   // tread_max < 5
                                     kRulesView.Field(395, 134, "12") +  // riser_max < riser_min
                                     "button 2\n"));
  EXPECT_EQ(Step_Rules_Dialog(r.get()), 1);
  const std::string t = host_.Transcript();
  // At each change from tread_max 4 on and once more on OK, only then with
  // the second line.
  EXPECT_EQ(Count_Of(t, "maximale Auftrittsbreite < 5 cm"), 3) << t;
  EXPECT_EQ(Count_Of(t, "Auftrittsbreite wird deaktiviert"), 1) << t;
  EXPECT_EQ(r->adjust_tread, 0);
  EXPECT_DOUBLE_EQ(r->tread_max, 37);  // not stored for a switched-off row
  EXPECT_DOUBLE_EQ(r->riser_max, 14);
  EXPECT_DOUBLE_EQ(r->riser_min, 14);
}

TEST_F(StairsDialogsTest, RuleValuesTheInputFileCannotHoldAreRefused) {
  auto r = Rules_Off();
  r->compatibility_rules = 1;
  r->rule_a_plus_s = 1;
  // Rules off: the row of "sichere Begehbarkeit" at 172, the tolerance at
  // 194; then the rules on and the tread row at 112.
  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Field(280, 194, "-2") +
                                     kRulesView.Field(280, 172, "6000") +
                                     kRulesView.Box(30, 20) +
                                     kRulesView.Field(395, 112, "600") + "button 2\n"));
  EXPECT_EQ(Step_Rules_Dialog(r.get()), 1);
  const std::string t = host_.Transcript();
  for (const char* line : {"| Wert -2 außerhalb des zulässigen Bereichs 0 bis 5000",
                           "| Wert 6000 außerhalb des zulässigen Bereichs -5000 bis 5000",
                           "| Wert 600 außerhalb des zulässigen Bereichs -500 bis 500"})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  EXPECT_DOUBLE_EQ(r->rule_tolerance, 2);
  EXPECT_DOUBLE_EQ(r->rule_a_plus_s_value, 46);
  EXPECT_DOUBLE_EQ(r->tread_max, 37);
}

TEST_F(StairsDialogsTest, CompatibilityWithoutAnyRuleIsStoredOff) {
  auto r = Rules_Off();
  r->adjust_tread = r->adjust_riser = 0;
  r->compatibility_rules = 1;
  r->rule_a_plus_s = 1;
  // Rules off: the compatibility box at y 52, its rows from 128 ("sichere
  // Begehbarkeit" at 172).
  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Box(50, 172) + "button 2\n"));
  EXPECT_EQ(Step_Rules_Dialog(r.get()), 1);
  EXPECT_EQ(r->rule_a_plus_s, 0);
  EXPECT_EQ(r->compatibility_rules, 0);
  EXPECT_DOUBLE_EQ(r->rule_a_plus_s_value, 46);
}

TEST(StairsDialogFrameTest, LowScreensGetASlider) {
  Stairs_Dialog_Frame f{};
  Stairs_Rules_Frame_Size(1024, 600, &f);
  EXPECT_EQ(f.y2 - f.y1 + 1, 580);
  EXPECT_EQ(f.slider, 17);
  EXPECT_EQ(f.view_h, 495);
  Stairs_Rules_Frame_Size(1024, 768, &f);
  EXPECT_EQ(f.y2 - f.y1 + 1, 585);
  EXPECT_EQ(f.slider, 0);
  EXPECT_EQ(f.x2 - f.x1 + 1, 520);
  Stairs_Print_Frame_Size(1024, 549, &f);
  EXPECT_EQ(f.y2 - f.y1 + 1, 529);
  EXPECT_EQ(f.slider, 17);
  // The print list outgrows its view on any screen: the sheet of a tall
  // screen keeps its size and gives the slider room inside it.
  Stairs_Print_Frame_Size(1024, 768, &f);
  EXPECT_EQ(f.y2 - f.y1 + 1, 530);
  EXPECT_EQ(f.x2 - f.x1 + 1, 600);
  EXPECT_EQ(f.slider, 17);
  EXPECT_EQ(f.view_w + f.slider, 580);
}

// ---- materials --------------------------------------------------------------------

TEST(StairsMaterialCheckTest, RefusesWhatTheDesignCannotUse) {
  Free_Material_Values ok{};
  ok.fck = 20, ok.eps_c2 = 2, ok.eps_c2u = 3.5, ok.n_c = 2, ok.ecm = 24900, ok.fctm = 2.2;
  ok.density = 2200, ok.fyk = 500, ok.ftk = 525, ok.eps_su = 25, ok.es = 200000;
  // The reason names the value, what was found and the limit.
  struct Case {
    const char* what;
    void (*change)(Free_Material_Values&);
    int finding;
    const char* reason;
  };
  const Case cases[] = {
      {"standard", [](Free_Material_Values&) {}, 0, ""},
      {"fck 0", [](Free_Material_Values& v) { v.fck = 0; }, 1,
       "Druckfestigkeit fck = 0 MN/m² außerhalb des zulässigen Bereichs 12 bis 100 MN/m²"},
      {"fck 1e5, beyond C100/115", [](Free_Material_Values& v) { v.fck = 1e5; }, 1,
       "Druckfestigkeit fck = 100000 MN/m² außerhalb des zulässigen Bereichs 12 bis 100 MN/m²"},
      {"fck 100", [](Free_Material_Values& v) { v.fck = 100; }, 0, ""},
      {"fck nan", [](Free_Material_Values& v) { v.fck = std::nan(""); }, 1, "fck = nan"},
      {"eps_c2 above eps_c2u", [](Free_Material_Values& v) { v.eps_c2 = 3.6; }, 2,
       "Stauchung eps_c2 = 3.6 Promille größer als die Bruchstauchung eps_c2u = 3.5 Promille"},
      {"equal strains", [](Free_Material_Values& v) { v.eps_c2 = 3.5; }, 0, ""},
      {"density 99", [](Free_Material_Values& v) { v.density = 99; }, 6,
       "Rohdichte = 99 kg/m"},
      {"density 100", [](Free_Material_Values& v) { v.density = 100; }, 0, ""},
      {"fyk 0", [](Free_Material_Values& v) { v.fyk = 0; }, 7,
       "Streckgrenze fyk = 0 MN/m² kleiner als 1 MN/m²"},
      {"fyk equal ftk", [](Free_Material_Values& v) { v.ftk = 500; }, 0, ""},
      {"fyk above ftk", [](Free_Material_Values& v) { v.ftk = 499; }, 8,
       "Streckgrenze fyk = 500 MN/m² größer als die Zugfestigkeit ftk = 499 MN/m²"},
      {"negative fctm", [](Free_Material_Values& v) { v.fctm = -0.1; }, 5,
       "Zugfestigkeit fctm = -0.1 MN/m² negativ"},
  };
  for (const Case& c : cases) {
    Free_Material_Values v = ok;
    c.change(v);
    EXPECT_EQ(Check_Free_Material_Values(&v), c.finding) << c.what;
    char why[256];
    EXPECT_EQ(Free_Material_Check(&v, why, sizeof why), c.finding) << c.what;
    EXPECT_NE(cp850::ViewerToUtf8(why).find(c.reason), std::string::npos)
        << c.what << ": " << cp850::ViewerToUtf8(why);
  }
}

TEST_F(StairsDialogsTest, FreeConcreteCancelledAndReopenedKeepsItsValues) {
  test_support::Owned_Stairs_Record r;
  r.bar_options = Bar_Options_New();
  ASSERT_NE(r.bar_options, nullptr);
  r.bar_options->Din_Concrete_Pos = Concrete_List_Free_Index(1);
  // The editable concrete block starts at y 20: fck at 41, eps_c2 at 62,
  // the x of the fields 100.
  const std::string fck = kRulesView.Field(100, 41, "30");
  const std::string eps_c2 = kRulesView.Field(100, 62, "2,4");

  ASSERT_NO_FATAL_FAILURE(Run_Script(fck + eps_c2 + "button 2\n"));
  EXPECT_EQ(Material_Dialog(&r), 1);
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Fck, 30);
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Eps_C2, -2.4);  // stored negative again

  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Field(100, 41, "45") + "button 1\n"));
  EXPECT_EQ(Material_Dialog(&r), 0);
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Fck, 30);

  // Reopened: the values come from the record, not from the cancelled edit.
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 2\n"));
  EXPECT_EQ(Material_Dialog(&r), 1);
  EXPECT_DOUBLE_EQ(Free_Material_State.fck, 30);
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Fck, 30);
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Eps_C2, -2.4);

  // A refused value keeps the dialog open until the user corrects or cancels.
  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Field(100, 62, "3,6") + "expect \"Bitte\"\nbutton 2\n" +
                                     "button 1\n"));
  EXPECT_EQ(Material_Dialog(&r), 0);
  EXPECT_EQ(Count_Of(host_.Transcript(), "Bitte "), 1) << host_.Transcript();
  EXPECT_NE(host_.Transcript().find("| Stauchung eps_c2 = 3.6 Promille größer als die "
                                    "Bruchstauchung eps_c2u = 3.5 Promille\n| Bitte"),
            std::string::npos)
      << host_.Transcript();
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Eps_C2, -2.4);

  // A strength beyond C100/115 is refused in its field, which keeps 30.
  ASSERT_NO_FATAL_FAILURE(Run_Script(kRulesView.Field(100, 41, "100000") + "button 2\n"));
  EXPECT_EQ(Material_Dialog(&r), 1);
  EXPECT_NE(host_.Transcript().find("| Druckfestigkeit fck = 100000 MN/m² außerhalb des "
                                    "zulässigen Bereichs 12 bis 100 MN/m²\n"),
            std::string::npos)
      << host_.Transcript();
  EXPECT_DOUBLE_EQ(r.bar_options->Din_Fck, 30);
}

// ---- print control ------------------------------------------------------------------

TEST_F(StairsDialogsTest, PrintSwitchesReachTheRecord) {
  // Left column: the system-drawing row at y 38 with the scale box at 140
  // and the field at 240; the flight's "als Grafiken" at 227. Right column:
  // "Treppenlauf" at (330, 38).
  struct Case {
    const char* typed_scale;
    const char* button;
    int result;
    int scale;
  };
  for (const Case& c : {Case{nullptr, "button 2\n", 1, 50}, Case{"99,95", "button 2\n", 1, 100},
                        Case{"0,5", "button 2\n", 1, 0}, Case{nullptr, "button 1\n", 0, 0}}) {
    SCOPED_TRACE(std::string(c.button) + (c.typed_scale ? c.typed_scale : "-"));
    Stairs_Record r{};
    r.print_system_drawing = 1;
    r.print_flight = 1;
    r.print_graphics_a = 1;
    r.print_flight_lower = 1;
    r.print_dimensions = 1;
    r.print_selection_index = 3;
    std::string script = kPrintView.Box(140, 38);  // "ohne Maßstabsvorgabe" -> "im Maßstab"
    if (c.typed_scale) script += kPrintView.Field(240, 38, c.typed_scale);
    script += kPrintView.Box(30, 227);   // "als Grafiken" off
    script += kPrintView.Box(30, 92);    // "Abmessungen" off
    script += kPrintView.Box(330, 38);   // "Treppenlauf" off: its groups hide
    script += c.button;
    ASSERT_NO_FATAL_FAILURE(Run_Script(script));
    EXPECT_EQ(Print_Control_Dialog(&r), c.result);
    EXPECT_EQ(r.print_drawing_scale, c.scale);
    EXPECT_EQ(r.print_flight, c.result ? 0 : 1);
    EXPECT_EQ(r.print_dimensions, c.result ? 0 : 1);
    // Sub-settings of a switched-off group keep what they had.
    EXPECT_EQ(r.print_graphics_a, 1);
    EXPECT_EQ(r.print_flight_lower, 1);
    EXPECT_EQ(r.print_selection_index, 3);
  }
}

// ---- free material definition ----------------------------------------------------------

TEST_F(StairsDialogsTest, FreeMaterialDefinitionKeepsTheRatioOfAZeroStrength) {
  // Concrete of a newer code: position 2 is the ratio to fck. With fck 0 it
  // cannot be formed; the user gives fck, the calculation strength stays.
  double fck = 0, value2 = 17, e1 = 2, e2 = 3.5, n = 2, ecm = 0, fctm = 0;
  // Sheet (266, 267)-(757, 500): the fck field at (598, 311).
  ASSERT_NO_FATAL_FAILURE(Run_Script("expect \"= 0\"\nbutton 1\n"
                                     "click 610 320\nwait 10\ntype \"30\"\nkey ENTER\n"
                                     "expect \"E-Modul wird berechnet\"\nbutton 1\n"));
  EXPECT_EQ(Free_Material_Definition_Dialog(1, 1, 2400, &fck, &value2, &e1, &e2, &n, &ecm, &fctm),
            1);
  EXPECT_DOUBLE_EQ(fck, 30);
  EXPECT_DOUBLE_EQ(value2, 17);
  EXPECT_TRUE(std::isfinite(value2));
  EXPECT_GT(ecm, 20000);
  EXPECT_NEAR(fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-9);

  // With a strength the ratio is carried: 17 / 20 of the new fck 30.
  fck = 20, value2 = 17, ecm = 28000;
  ASSERT_NO_FATAL_FAILURE(
      Run_Script("click 610 320\nwait 10\ntype \"30\"\nkey ENTER\nbutton 1\n"));
  EXPECT_EQ(Free_Material_Definition_Dialog(1, 1, 2400, &fck, &value2, &e1, &e2, &n, &ecm, &fctm),
            1);
  EXPECT_NEAR(value2, 25.5, 1e-9);
  EXPECT_DOUBLE_EQ(ecm, 28000);
}

TEST(StairsFreeMaterialTest, TitleAndTracker) {
  EXPECT_STREQ(Free_Material_Title_Word(1, 1800), "LEICHTBETON");
  EXPECT_STREQ(Free_Material_Title_Word(1, 2200), "NORMALBETON");
  EXPECT_STREQ(Free_Material_Title_Word(0, 1800), "BEWEHRUNG");

  double best = 0, w_best = 0;
  const double values[][2] = {{2, 1}, {5, 2}, {5, -7}, {3, 9}};
  for (const auto& v : values) Track_Max_Value(v[0], &best, v[1], &w_best);
  EXPECT_DOUBLE_EQ(best, 5);
  EXPECT_DOUBLE_EQ(w_best, -7);
  Track_Max_Value(-1, &best, 4, &w_best);
  Track_Max_Value(8, &best, 6, &w_best);
  EXPECT_DOUBLE_EQ(best, -1);
  EXPECT_DOUBLE_EQ(w_best, 4);
}

// ---- window mode ----------------------------------------------------------------------

using test_support::g_user;

class StairsDialogsWindowTest : public test_support::Sheet_Window_Test {
 protected:
  void Prepare_Sheets() override { Init_Dialog_Style(); }
};

TEST_F(StairsDialogsWindowTest, RulesSwitchedOnByMouse) {
  auto r = std::make_unique<Stairs_Record>();
  r->tread_min = 22, r->tread_max = 37;
  Click(kRulesView.x + 20, kRulesView.y + 16);  // "Regeln für Stufenabmessungen"
  // The OK button at (721, 648) on the sheet (252, 92)-(771, 676).
  Click(721 + PS_OK_RASTER.width / 2 + 1, 648 + PS_OK_RASTER.height / 2 + 1);
  EXPECT_EQ(Step_Rules_Dialog(r.get()), 1);
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(r->step_rules_on, 1);
  EXPECT_DOUBLE_EQ(r->tread_max, 37);
}

TEST_F(StairsDialogsWindowTest, EveryRuleNoteFitsTheView) {
  // Every note shown: the rules with all three adjustments and the
  // compatibility rules. No blue text reaches the view's right edge.
  auto r = std::make_unique<Stairs_Record>();
  r->step_rules_on = r->adjust_tread = r->adjust_riser = r->adjust_step_count = 1;
  r->compatibility_rules = r->rule_2s_plus_a = 1;
  r->tread_min = 22, r->tread_max = 37, r->riser_min = 14, r->riser_max = 20;
  int blue_at_edge = -1;
  g_user.push_back([&] {
    int r8, g8, b8;
    pxQCR(BLUE_CI, &r8, &g8, &b8);
    const std::uint32_t blue = static_cast<std::uint32_t>(r8 << 16 | g8 << 8 | b8);
    const auto& fb = host::Screen();
    blue_at_edge = 0;
    for (int y = kRulesView.y; y < kRulesView.y + 500; ++y)
      for (int x = kRulesView.x + 492; x < kRulesView.x + 500; ++x)
        if ((fb.pixels[static_cast<std::size_t>(y) * fb.width + x] & 0xFFFFFFu) == blue) ++blue_at_edge;
    int blue_inside = 0;
    for (int x = kRulesView.x; x < kRulesView.x + 400; ++x)
      if ((fb.pixels[static_cast<std::size_t>(kRulesView.y + 40) * fb.width + x] & 0xFFFFFFu) == blue)
        ++blue_inside;
    if (blue_inside == 0) blue_at_edge = -2;  // the notes were not there to look at
    test_support::Move(M_XPOS, M_YPOS)();     // a move on the spot ends this wait
  });
  g_user.push_back(test_support::Key(SDLK_ESCAPE));
  EXPECT_EQ(Step_Rules_Dialog(r.get()), 0);
  EXPECT_EQ(blue_at_edge, 0);
}

// A click on a value the material dialog only shows (the class's f_ck),
// then a digit or Tab: Esc still closes the dialog (the break at (282, 648)
// is pressed only when it did not).
TEST_F(StairsDialogsWindowTest, EscClosesTheMaterialDialogAfterAClickOnAShownValue) {
  test_support::Owned_Stairs_Record r;
  r.bar_options = Bar_Options_New();
  ASSERT_NE(r.bar_options, nullptr);
  const auto Then = [](std::function<void()> step) {
    for (int i = 0; i < 4; ++i) g_user.push_back([] { test_support::Move(M_XPOS, M_YPOS)(); });
    g_user.push_back(std::move(step));
  };
  for (bool tab : {false, true}) {
    SCOPED_TRACE(tab ? "Tab" : "a digit");
    g_user.clear();
    const int x = kRulesView.x + 110, y = kRulesView.y + 41 - 4;
    Then(test_support::Button(true, x, y));
    g_user.push_back(test_support::Button(false, x, y));
    Then(tab ? test_support::Key(SDLK_TAB) : test_support::Text("5"));
    Then(test_support::Key(SDLK_ESCAPE));
    bool pressed = false;
    Then([&] {
      pressed = true;
      test_support::Button(true, 282 + 16, 648 + 10)();
    });
    g_user.push_back(test_support::Button(false, 282 + 16, 648 + 10));
    EXPECT_EQ(Material_Dialog(&r), 0);
    EXPECT_FALSE(pressed);
  }
}

// Of the free concrete's two "berechnen" buttons, the one of f_ctm has the
// longer subscript: a blank column stays between its ink and "berechnen".
TEST_F(StairsDialogsWindowTest, TheSubscriptOfFctmLeavesRoomForBerechnen) {
  Set_Bar_Options_Mode(2);
  Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, nullptr, 10, -2);
  Activate_Prop_Sheet();
  const int area = Create_Scrollable_View(10, 40, 610, 540, 0, 0);
  SV_Clear_Items(area);
  int y = 30;
  Concrete_Curve_Block(area, 450, 20, &y, 1);
  SV_Finish(area);
  Set_Bar_Options_Mode(0);

  int r8, g8, b8;
  pxQCR(Curve_Block_Text_Colour, &r8, &g8, &b8);
  const std::uint32_t colour = static_cast<std::uint32_t>(r8 << 16 | g8 << 8 | b8);
  const auto& fb = host::Screen();
  auto ink = [&](int x, int yy) {
    return (fb.pixels[static_cast<std::size_t>(yy) * fb.width + x] & 0xFFFFFFu) == colour;
  };
  const Scrollable_View_Area* a = SV_Area(area);
  ASSERT_NE(a, nullptr);
  const SV_Screen_Rect r = SV_Area_Screen_Rect(a);
  const Scrollable_View_Item *sub = nullptr, *label = nullptr;
  for (const Scrollable_View_Item* it = a->first; it; it = it->next) {
    if (it->kind != SV_TEXT || !it->text) continue;
    if (std::string(it->text) == "ctm" && !sub) sub = it;
    if (std::string(it->text) == "berechnen" && sub && it->y1 + 2 == sub->y1) label = it;
  }
  ASSERT_NE(label, nullptr);
  const int sx = r.x1 + sub->x1, lx = r.x1 + label->x1, base = r.y1 + label->y1;
  // Only the subscript inks the two rows from the label's base line down,
  // only the ascender of the label's "b" the rows above the subscript.
  int sub_end = -1, label_start = -1;
  for (int x = sx; x < lx + 40; ++x)
    for (int yy = base; yy <= base + 1; ++yy)
      if (ink(x, yy)) sub_end = x;
  for (int x = sx; x < lx + 40 && label_start < 0; ++x)
    for (int yy = base - 10; yy <= base - 7; ++yy)
      if (ink(x, yy)) label_start = x;
  ASSERT_GT(sub_end, sx);
  EXPECT_GE(label_start - sub_end, 2) << sub_end << " " << label_start;
  if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS"))
    host::WriteScreenPng(std::string(folder) + "/free_concrete_block.png");
  SV_Release(area);
  Undefine_Prop_Sheet();
}

}  // namespace

namespace {

// The landing's progress box, shown as it opens, covered by another window
// and uncovered during the computation, which reads no events: the next
// step of the computation shows the whole window again as the program drew
// it, the box and the form around it, not only the rows that changed.
TEST_F(StairsDialogsWindowTest, TheProgressBoxIsShownWholeWhenUncoveredDuringTheComputation) {
  test_support::X_Display_Image display;
  ASSERT_TRUE(display.Open());
  int wx = 0, wy = 0;
  ASSERT_TRUE(display.Find_Window(NPIXEL_X, NPIXEL_Y, &wx, &wy));
  const auto drawn = [] {
    std::vector<std::uint32_t> p = host::Screen().pixels;
    for (std::uint32_t& c : p) c &= 0xFFFFFFu;
    return p;
  };
  const auto shown = [&] { return display.Pixels(wx, wy, NPIXEL_X, NPIXEL_Y); };
  // Waits (at most 3 s) until the display shows what `want` says.
  const auto until = [](const std::function<bool()>& want) {
    for (int i = 0; i < 150 && !want(); ++i) SDL_Delay(20);
    return want();
  };
  // A form behind the box.
  for (int y = 0; y < NPIXEL_Y; y += 16)
    for (int x = 0; x < NPIXEL_X; x += 16) {
      pxFgc(((x + y) / 16) % 2 ? GetQMTColor(-5) : GetQMTColor(-1));
      pxRect(x, y, x + 15, y + 15);
    }
  pxFlsh();
  char line[48];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(line, sizeof line, kLanding_Points_Line, 48000);
#pragma GCC diagnostic pop
  Open_Landing_Progress(line, "Podestplatte  1", "Bemessung", kLanding_Points_Box);
  // The box is shown as it opens, its number at 0, before the first step.
  ASSERT_TRUE(until([&] { return shown() == drawn(); })) << "the window does not show the box";
  int step = 1;
  Step_Landing_Progress(step, 1.0f);

  // Another window over it, the whole of it, then gone again.
  SDL_Window* cover = SDL_CreateWindow("cover", wx, wy, NPIXEL_X, NPIXEL_Y, SDL_WINDOW_BORDERLESS);
  ASSERT_NE(cover, nullptr);
  const std::uint32_t magenta = 0xFF00FFu;
  const bool covered = until([&] {
    if (SDL_Surface* s = SDL_GetWindowSurface(cover)) {
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
      SDL_UpdateWindowSurface(cover);
    }
    return display.Pixels(wx + 10, wy + 10, 1, 1) == std::vector<std::uint32_t>{magenta};
  });
  SDL_DestroyWindow(cover);
  ASSERT_TRUE(covered) << "the cover was not shown";

  // The computation goes on: a step at its pace, every 100 ms.
  bool whole = false;
  for (int i = 0; i < 20 && !whole; ++i) {
    QMTSleep(110);
    ++step;
    Step_Landing_Progress(step, 1.0f - static_cast<float>(step) / 48000.0f);
    whole = shown() == drawn();
  }
  EXPECT_TRUE(whole) << "after " << step - 1 << " steps the window shows not what was drawn";
  Close_Landing_Progress();
}

// The landing's progress messages: the running number, right-aligned in
// its box, stands a blank clear of the label before it and of the "von"
// after it, and leaves the label as it was: up to three digits of load
// combinations, up to six of design points.
TEST_F(StairsDialogsWindowTest, TheLandingProgressCountStandsClearOfItsText) {
  struct Case {
    const char* line;
    int largest;
    Landing_Number_Box box;
    int count;
  };
  const Case cases[] = {{kLanding_Combinations_Line, 204, kLanding_Combinations_Box, 204},
                        {kLanding_Points_Line, 1200, kLanding_Points_Box, 1187},
                        {kLanding_Points_Line, 48000, kLanding_Points_Box, 20900},
                        {kLanding_Points_Line, 999999, kLanding_Points_Box, 999999}};
  const int X = NPIXEL_X / 2, Y = NPIXEL_Y / 2;
  // Ink columns of the line's row from the message's left edge on.
  const int from = X - 165;
  const auto ink = [&] {
    const auto& fb = host::Screen();
    int r8, g8, b8;
    pxQCR(BLACK_CI, &r8, &g8, &b8);
    const std::uint32_t black = static_cast<std::uint32_t>(r8 << 16 | g8 << 8 | b8);
    std::vector<bool> columns;
    for (int x = from; x < X + 250; ++x) {
      bool any = false;
      for (int y = Y - 34; y <= Y - 23; ++y)
        any = any || (fb.pixels[static_cast<std::size_t>(y) * fb.width + x] & 0xFFFFFFu) == black;
      columns.push_back(any);
    }
    return columns;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    char line[48];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(line, sizeof line, c.line, c.largest);
#pragma GCC diagnostic pop
    Open_Landing_Progress(line, "Podestplatte  1", "Bemessung", c.box);
    const std::vector<bool> opened = ink();  // the count at 0
    Show_Landing_Progress_Number(c.count);
    const std::vector<bool> shown = ink();
    if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS"))
      host::WriteScreenPng(std::string(folder) + "/landing_progress_" + std::to_string(c.count) +
                           ".png");
    Close_Landing_Progress();
    const auto at = [&](const std::vector<bool>& v, int x) {
      return v[static_cast<std::size_t>(x - from)];
    };
    // The label (up to the box) as it was; its last column, the number's
    // first and last (within the box) and the first column of "von".
    const int left = X + c.box.left, right = X + c.box.right;
    int label_end = -1, first = -1, last = -1, next = -1;
    for (int x = from; x < left; ++x) {
      EXPECT_EQ(at(shown, x), at(opened, x)) << "the label changed at X + " << x - X;
      if (at(shown, x)) label_end = x;
    }
    for (int x = left; x <= right; ++x)
      if (at(shown, x)) {
        if (first < 0) first = x;
        last = x;
      }
    for (int x = right + 1; x < X + 250 && next < 0; ++x)
      if (at(shown, x)) next = x;
    ASSERT_GE(label_end, 0) << "no label";
    ASSERT_GE(first, 0) << "no number drawn";
    ASSERT_GE(next, 0) << "no text after the number";
    // A blank of the font each side: at least 4 empty columns.
    EXPECT_GE(first - label_end - 1, 4) << first - X << " " << label_end - X;
    EXPECT_GE(next - last - 1, 4) << next - X << " " << last - X;
  }
}

}  // namespace
