// The proof-management sheet: the early leave without actions, the numbers
// handed back, and the host's buttons.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/proof_sheet.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// Plays scripted clicks and button numbers into the proof sheet and checks its return value, the
// numbers in the argument record, the transcript and the host callback. The fixture loads one
// definition file and creates two proofs. Each test then fills the load tables and sets a script
// before it opens the sheet, because the sheet takes its input from that script. g_calls counts
// the runs of the callback.
int g_calls = 0;
void Host_Call() { ++g_calls; }

class Proof_Sheet_Test
    : public test_support::ModuleStateTest<test_support::Proof_Load_Tables,
                                           test_support::Proof_Management,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    ASSERT_EQ(Load_Proof_Types_From(STAIRS_SOURCE_DIR "/tests/proofs/fixtures/nachweis.def"), 1);
    // Number 3 is created before 1, so the sort has an order to change. Both proofs need type 41
    // from the loaded file.
    for (int n : {3, 1}) {
      Proof_Record* p = New_Proof();
      p->number = n;
      p->type = Find_Proof_Type(41);
      p->active = 1;
      std::snprintf(p->name, sizeof p->name, "%s", n == 3 ? "Drei" : "Eins");
    }
    Sort_Proofs_By_Number();
  }
  static void Load_Tables(bool with_actions) {
    Init_Proof_Action_Table(with_actions ? 1 : 0);
    if (with_actions) Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Init_Proof_Load_Case_Table(with_actions ? 1 : 0);
    if (with_actions) Add_Proof_Load_Case(1, nullptr, 0, 0);
    Init_Proof_Imperfection_Table(0);
  }
  // Leaving the prop sheets first lets one test run several scripts in turn. A failed ASSERT
  // returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Run_Script(const std::string& script) {
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  test_support::Headless_Script script_{"proof_sheet_test"};
};

TEST_F(Proof_Sheet_Test, WithoutActionsTheSheetSaysSoAndLeavesAtOnce) {
  Load_Tables(false);
  ASSERT_NO_FATAL_FAILURE(Run_Script(""));  // it must not wait
  EXPECT_FALSE(Edit_Proofs());
  EXPECT_NE(script_.Transcript().find("| Einwirkungen"), std::string::npos);
}

TEST_F(Proof_Sheet_Test, EndHandsTheLastShownNumbersBackAndBreakingOffKeepsThem) {
  Load_Tables(true);
  Proof_Sheet_Args args;
  args.proof_number = 3;
  // The click moves to proof 1, but button 8 returns false and leaves 3 in args; button 11 returns
  // true and writes 1.
  ASSERT_NO_FATAL_FAILURE(Run_Script("tree click \"1: Eins\"\nbutton 8\n"));
  EXPECT_FALSE(Manage_Proofs_Sheet(&args));
  EXPECT_EQ(args.proof_number, 3);
  ASSERT_NO_FATAL_FAILURE(Run_Script("tree click \"1: Eins\"\nbutton 11\n"));
  EXPECT_TRUE(Manage_Proofs_Sheet(&args));
  EXPECT_EQ(args.proof_number, 1);
  EXPECT_EQ(args.extremal_rule_number, -1);
  // The sheet opens on the remembered proof.
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 11\n"));
  EXPECT_TRUE(Manage_Proofs_Sheet(&args));
  EXPECT_EQ(args.proof_number, 1);
}

TEST_F(Proof_Sheet_Test, AFifthHostButtonIsIgnoredAndAButtonRunsItsCall) {
  for (int i = 0; i < 5; ++i) Add_Proof_Sheet_Button("infospot.bmp", "Host", Host_Call);
  EXPECT_EQ(Count_Proof_Sheet_Buttons(), 4);
  Load_Tables(true);
  g_calls = 0;
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 50\nbutton 51\nbutton 11\n"));
  EXPECT_TRUE(Edit_Proofs());
  EXPECT_EQ(g_calls, 1);  // 51 is the tree's
}

}  // namespace
