// The sheet of the global proof settings driven by a scripted user.

#include <gtest/gtest.h>

#include <string>

#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/dialogs.hpp"

namespace {

// On the 1024 x 768 screen the sheet lies at (332, 134), its view at
// (341, 163).  The section bars are 18 pixels high; the first box of the
// Eurocode section stands at y 74 of the view, its label at x 26.
constexpr int kView_X = 341, kView_Y = 163;

// Runs the global proof settings sheet on a scripted screen and checks what OK and cancel leave in
// the settings. A test sets the section switches and settings, starts the screen with its script
// and then opens the sheet, which takes its clicks and buttons from there. Clicks are given in
// view coordinates and shifted to the screen here: (16, 70) becomes (357, 233). A hook counts how
// often the settings are applied.
std::string Click_View(int x, int y) {
  return "click " + std::to_string(kView_X + x) + " " + std::to_string(kView_Y + y) + "\n";
}

// The hook is called without arguments, so its count has to live outside the fixture; SetUp sets
// it back to 0.
int g_applied = 0;
void Count_Applied() { ++g_applied; }

class Proof_Settings_Sheet_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Settings,
                                           test_support::Sheet_Views> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    g_applied = 0;
    Set_Proof_Settings_Applied_Hook(Count_Applied);
  }
  void TearDown() override {
    // The hook belongs to the module and would stay installed for later tests.
    Set_Proof_Settings_Applied_Hook(nullptr);
    With_Module_State::TearDown();
  }
  // The views and sheets of the previous run are released before the new script and screen start,
  // because the table test opens the sheet once per case.
  void Run_Script(const std::string& script) {
    SV_Release_All();
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  test_support::Headless_Script script_{"proof_sheet_test"};
};

TEST_F(Proof_Settings_Sheet_Test, OkWithoutTheEurocodeSectionClearsTheAutomaticRules) {
  // 31 sets bits 0 to 4. The Eurocode section is bit 5, value 32, and is therefore missing here;
  // 63 in the next test includes it.
  Set_Proof_Settings_Switches(31);
  Current_Proof_Settings.automatic_rules = 11;
  Current_Proof_Settings.snow_above_1000m = 7;      // shown as "bis", stored as 0
  Current_Proof_Settings.din18800_principle = 2;    // shown as DIN 1055-100
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 1\n"));
  EXPECT_EQ(Proof_Settings_Sheet(), 1);
  EXPECT_EQ(Current_Proof_Settings.automatic_rules, 0);
  EXPECT_EQ(Current_Proof_Settings.snow_above_1000m, 0);
  EXPECT_EQ(Current_Proof_Settings.din18800_principle, 1);
  EXPECT_EQ(g_applied, 1);
}

TEST_F(Proof_Settings_Sheet_Test, OpeningWithTheEurocodeSectionAndNoProofPreselectsBits11) {
  struct Case {
    const char* name;
    bool with_proof;
    std::string script;
    int result, bits;
  };
  // Button 1 is OK, button 2 cancel. Without a proof the sheet starts from 11, bits 0, 1 and 3,
  // and this preselection stays even after cancel. The first box toggles bit 0: 11 becomes 10, and
  // with a proof 0 becomes 1.
  const Case cases[] = {
      {"no proof, cancel", false, "button 2\n", 0, 11},
      {"no proof, first box off, OK", false, Click_View(16, 70) + "button 1\n", 1, 10},
      {"a proof, cancel", true, "button 2\n", 0, 0},
      {"a proof, first box on, OK", true, Click_View(16, 70) + "button 1\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preselection depends on whether a proof exists, so a proof left by an earlier case would
    // change the result.
    Free_All_Proofs();
    Current_Proof_Settings = Default_Proof_Settings();
    Set_Proof_Settings_Switches(63);
    if (c.with_proof) {
      ASSERT_NE(New_Proof(), nullptr);
    }
    g_applied = 0;
    ASSERT_NO_FATAL_FAILURE(Run_Script(c.script));
    EXPECT_EQ(Proof_Settings_Sheet(), c.result);
    EXPECT_EQ(Current_Proof_Settings.automatic_rules, c.bits);
    // OK returns 1 and applies once, cancel returns 0 and applies nothing, so the result also
    // serves as the expected count.
    EXPECT_EQ(g_applied, c.result);
    EXPECT_EQ(script_.Transcript().find("failed"), std::string::npos) << script_.Transcript();
  }
}

TEST_F(Proof_Settings_Sheet_Test, NoSheetWithoutSections) {
  Set_Proof_Settings_Switches(0);
  Current_Proof_Settings.automatic_rules = 0;
  ASSERT_NO_FATAL_FAILURE(Run_Script(""));
  EXPECT_EQ(Proof_Settings_Sheet(), 0);
  // No proof exists here either, yet without the Eurocode section nothing is preselected and the
  // bits stay 0.
  EXPECT_EQ(Current_Proof_Settings.automatic_rules, 0);
  EXPECT_EQ(g_applied, 0);
}

}  // namespace
