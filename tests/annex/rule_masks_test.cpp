// Program rule masks from definition files below the program folder.

#include <gtest/gtest.h>

#include "annex/rule_masks.hpp"
#include "na_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;
using na_fixture::Write_File;

namespace {

// SetUp does not reset this number, so a test assigns it before scanning.
int g_app = 0;
int Fake_App() { return g_app; }

class Rule_Masks : public test_support::ModuleStateTest<test_support::NA_Masks> {
 protected:
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("masks");
    exec_ = std::make_unique<Env_Var>("EXEC", dir_.c_str());
    // The literal is split after \xAE because a hex escape would swallow the D of "Dienst" as a
    // further digit.
    Write_File(dir_ / "stat" / "APP0039.DEF", "#NAME\n \xAEStatik\xAF\n#SERVICE\n\xAE" "Dienst\xAF\n#NADS 39\n");
    Write_File(dir_ / "treppe" / "APP0058.DEF",
               "#NADS -1\n1 0 1101\n0 0 0 0 0 0 0\n#SERVICE \xAE" "Dienst\xAF\n"
               "#GROUP\n\xAEskipped\xAF\n\xAE" "Bauteile\xAF\n");
    Write_File(dir_ / "leer" / "APP0077.DEF", "#NAME \xAE" "Leer\xAF\n#NADS 0\n");
    Write_File(dir_ / "null" / "APP0000.DEF", "#NADS 1\n");
    Reset_App_NA_Masks();
    Set_App_Number_Query(Fake_App);
  }
  void TearDown() override {
    With_Module_State::TearDown();
    exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Looks an entry up by program number, so the tests do not depend on the order in which the scan
  // finds the folders. Returns null if there is none.
  const App_NA_Mask_Entry* Entry_For(int app) {
    for (int i = 0; i < Get_App_NA_Mask_Count(); ++i)
      if (Get_App_NA_Mask_Entry(i)->app_number == app) return Get_App_NA_Mask_Entry(i);
    return nullptr;
  }
  std::filesystem::path dir_;
  std::unique_ptr<Env_Var> exec_;
};

}  // namespace

TEST_F(Rule_Masks, WordsSelectCodesAndRules) {
  g_app = 58;
  Scan_App_NA_Masks();
  EXPECT_EQ(Get_App_NA_Mask_Count(), 2);  // the empty and the number-0 files add none
  const App_NA_Mask_Entry* e = Entry_For(58);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "TREPPE");  // no "#NAME": the folder, in capitals
  // "#GROUP" wins over "#SERVICE", and its second quoted line is the one taken.
  EXPECT_STREQ(e->group, "Bauteile");
  // The words behind -1 belong to codes 0, 1, 2 and so on. 1, 0 and 1101 are non-zero for codes 0
  // and 2, which gives 0b101.
  EXPECT_EQ(e->code_mask, 0b101);
  EXPECT_EQ(Get_Current_App_Number(), 58);
  EXPECT_EQ(App_Has_NA_Masks(), 1);
  EXPECT_EQ(NA_Show_All_Rules(), 0);
  // The word 1101 is read from the left: rules 0, 1 and 3 are shown, rule 2 and those past its end
  // are not.
  const int expected_code2[] = {1, 1, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Rule_Shown(2, k), expected_code2[k]) << k;
  EXPECT_EQ(Rule_Shown(0, 0), 1);
  EXPECT_EQ(Rule_Shown(0, 1), 0);
  // Codes with the word 0 and codes outside 0 to 9 hide nothing.
  for (int c : {1, 3, 9, -1, 10}) EXPECT_EQ(Rule_Shown(c, 5), 1) << c;
}

TEST_F(Rule_Masks, NumberMaskShowsEveryRule) {
  g_app = 39;
  Scan_App_NA_Masks();
  const App_NA_Mask_Entry* e = Entry_For(39);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "STATIK");
  EXPECT_STREQ(e->group, "Dienst");
  // A positive number is stored as the code mask itself and brings no rule words, so no rule is
  // hidden.
  EXPECT_EQ(e->code_mask, 39);
  EXPECT_EQ(App_Has_NA_Masks(), 0);
  EXPECT_EQ(Rule_Shown(2, 40), 1);
}

TEST_F(Rule_Masks, ProgramWithoutEntrySeesEverything) {
  g_app = 94;
  Scan_App_NA_Masks();
  EXPECT_EQ(Get_Current_App_Number(), 0);
  // The result is 1 without an entry for the program, unlike the 0 for program 39.
  EXPECT_EQ(App_Has_NA_Masks(), 1);
  EXPECT_EQ(NA_Show_All_Rules(), 1);
  EXPECT_EQ(Rule_Shown(2, 2), 1);
  // Choosing the staircase's entry afterwards applies its masks.
  for (int i = 0; i < Get_App_NA_Mask_Count(); ++i)
    if (Get_App_NA_Mask_Entry(i)->app_number == 58) Select_App_NA_Masks(1, i);
  EXPECT_EQ(Get_Current_App_Number(), 58);
  EXPECT_EQ(Rule_Shown(2, 2), 0);
}

TEST_F(Rule_Masks, WithoutProgramFolderNothingIsScannedUntilItIsKnown) {
  {
    Env_Var no_exec("EXEC", nullptr);
    g_app = 58;
    Scan_App_NA_Masks();
    EXPECT_EQ(Get_App_NA_Mask_Count(), 0);
    EXPECT_EQ(Rule_Shown(2, 2), 1);
  }
  // EXEC is back once the scope has ended, and the earlier scan without it does not block this
  // one.
  Scan_App_NA_Masks();
  EXPECT_EQ(Get_App_NA_Mask_Count(), 2);
  EXPECT_EQ(Rule_Shown(2, 2), 0);
}
