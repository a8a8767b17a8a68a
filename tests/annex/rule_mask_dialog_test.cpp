// The display-options sheet of the program rule masks, run headless with a
// script of clicks.

#include <memory>
#include <string>

#include "annex/rule_masks.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "na_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

namespace {

int g_app = 0;
int Fake_App() { return g_app; }

// On the 640 x 480 screen with two entries the sheet spans (160, 157) to
// (479, 322); the list area's content starts at (170, 196), the button
// area's at (170, 294).
constexpr int kList_X = 170, kList_Y = 196;
constexpr int kButtons_X = 170, kButtons_Y = 294;

// A click on the radio button whose label starts at content (x, y).
std::string Click_Radio(int x, int y) {
  return "click " + std::to_string(kList_X + x - 6) + " " + std::to_string(kList_Y + y - 4) + "\n";
}
const std::string kClick_All = Click_Radio(30, 20);
const std::string kClick_Optimise = Click_Radio(30, 38);
const std::string kClick_Cancel = "click " + std::to_string(kButtons_X + 250) + " " +
                                  std::to_string(kButtons_Y + 10) + "\n";
const std::string kClick_Ok = "click " + std::to_string(kButtons_X + 272) + " " +
                              std::to_string(kButtons_Y + 10) + "\n";

class Rule_Mask_Dialog : public test_support::With_Module_State<DialogTest,
                                                                test_support::NA_Masks> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    masks_ = na_fixture::Make_Scratch("mask_dialog");
    exec_ = std::make_unique<na_fixture::Env_Var>("EXEC", masks_.c_str());
    na_fixture::Write_File(masks_ / "stat" / "APP0039.DEF", "#NAME \xAEStatik\xAF\n#NADS 39\n");
    na_fixture::Write_File(masks_ / "treppe" / "APP0058.DEF", "#NADS -1\n1 0 1101 0 0 0 0 0 0 0\n");
    Reset_App_NA_Masks();
    Set_App_Number_Query(Fake_App);
  }
  void TearDown() override {
    exec_.reset();
    std::filesystem::remove_all(masks_);
    With_Module_State::TearDown();
  }
  // Scans for a running program and returns the table index of an entry.
  int Scan_As(int running, int wanted) {
    g_app = running;
    Scan_App_NA_Masks();
    EXPECT_EQ(Get_App_NA_Mask_Count(), 2);
    for (int i = 0; i < Get_App_NA_Mask_Count(); ++i)
      if (Get_App_NA_Mask_Entry(i)->app_number == wanted) return i;
    ADD_FAILURE() << "no entry " << wanted;
    return 0;
  }
  std::filesystem::path masks_;
  std::unique_ptr<na_fixture::Env_Var> exec_;
};

}  // namespace

TEST_F(Rule_Mask_Dialog, OkAppliesTheChosenProgram) {
  const int stairs = Scan_As(94, 58);  // the running program has no entry
  ASSERT_EQ(NA_Show_All_Rules(), 1);
  UseScript(kClick_Optimise + Click_Radio(50, 58 + 18 * stairs) + kClick_Ok);
  EXPECT_EQ(NA_Display_Options_Dialog(), 1);
  EXPECT_EQ(Get_Current_App_Number(), 58);
  EXPECT_EQ(NA_Show_All_Rules(), 0);
  EXPECT_EQ(Rule_Shown(2, 2), 0);
  EXPECT_EQ(Rule_Shown(2, 3), 1);

  // Back to every rule.
  UseScript(kClick_All + kClick_Ok);
  EXPECT_EQ(NA_Display_Options_Dialog(), 1);
  EXPECT_EQ(Get_Current_App_Number(), 0);
  EXPECT_EQ(NA_Show_All_Rules(), 1);
  EXPECT_EQ(Rule_Shown(2, 2), 1);
}

TEST_F(Rule_Mask_Dialog, EntryChoiceIsInactiveAndKeptWhileAllRulesAreShown) {
  const int stairs = Scan_As(94, 58);
  const int statik = 1 - stairs;
  // Choose the staircase, but leave with every rule shown.
  UseScript(kClick_Optimise + Click_Radio(50, 58 + 18 * stairs) + kClick_All + kClick_Ok);
  EXPECT_EQ(NA_Display_Options_Dialog(), 1);
  EXPECT_EQ(NA_Show_All_Rules(), 1);
  // The entries ignore clicks until "Darstellung optimieren für" is set;
  // then the staircase is still the chosen one.
  UseScript(Click_Radio(50, 58 + 18 * statik) + kClick_Optimise + kClick_Ok);
  EXPECT_EQ(NA_Display_Options_Dialog(), 1);
  EXPECT_EQ(Get_Current_App_Number(), 58);
  EXPECT_EQ(Rule_Shown(2, 2), 0);
}

TEST_F(Rule_Mask_Dialog, LeavingWithoutOkKeepsTheMasks) {
  struct Case {
    const char* name;
    std::string script;
    int result;
  };
  const Case cases[] = {
      {"cancel button", kClick_All + kClick_Cancel, 0},
      {"escape key", kClick_All + "key ESC\n", 0},
      {"ok untouched", kClick_Ok, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_App_NA_Masks();
    Scan_As(58, 58);  // the staircase runs with its own masks
    ASSERT_EQ(Rule_Shown(2, 2), 0);
    UseScript(c.script);
    EXPECT_EQ(NA_Display_Options_Dialog(), c.result);
    EXPECT_EQ(Get_Current_App_Number(), 58);
    EXPECT_EQ(NA_Show_All_Rules(), 0);
    EXPECT_EQ(Rule_Shown(2, 2), 0);
  }
}
