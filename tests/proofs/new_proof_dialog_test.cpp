// The new-proof dialog driven by a scripted user.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/text.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/proof_update.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// On the 1024 x 768 screen the dialog lies at (340, 199); the rows of its
// type list are 16 pixels apart from (352, 249).
std::string Click_Row(int row) {
  // The offset of 7 aims near the middle of a 16-pixel row, so row 1 is clicked at y = 249 + 16 +
  // 7 = 272.
  return "click 362 " + std::to_string(249 + 16 * row + 7) + "\n";
}

// A nonzero result keeps the type in the list. Dropping type 1 moves "Schub" to row 0 and "Riss"
// to row 1.
int Not_Type_1(int id) { return id != 1; }

class New_Proof_Dialog_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Settings,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Reset_Proof_Module();
    Proof_Module.auto_generation = 0;
    int id = 1;
    for (Proof_Type_Record* t : {&a_, &b_, &c_}) {
      *t = Proof_Type_Record{};
      t->id = id;
      // Names are padded with blanks to 50 characters, which is why the tests compare them through
      // Trim_Blanks.
      std::snprintf(t->name, sizeof t->name, "%-50s", id == 1 ? "Biegung" : id == 2 ? "Schub" : "Riss");
      ++id;
    }
    a_.next = &b_;
    b_.next = &c_;
    Proof_Types = Proof_Type_List{&a_, &c_};
  }
  void TearDown() override {
    // The filter and the type list are global, while the type records are members of this fixture.
    // Both are cleared here so that nothing points to the records once the test object is gone.
    Set_New_Proof_Type_Filter(nullptr);
    Proof_Types = Proof_Type_List{};
    With_Module_State::TearDown();
  }
  void Run_Script(const std::string& script) {
    // Closing the property sheets first lets one test run several scripts, each with a newly
    // initialised screen, fonts and sheets.
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  Proof_Type_Record a_{}, b_{}, c_{};
  test_support::Headless_Script script_{"new_proof_dialog_test"};
};

TEST_F(New_Proof_Dialog_Test, TheChosenTypeOfTheFilteredListWithTheNextNumber) {
  Proof_Record* old = New_Proof();
  ASSERT_NE(old, nullptr);
  // The next number follows the existing 4, so the new proof must get 5.
  old->number = 4;
  Set_New_Proof_Type_Filter(Not_Type_1);
  // Row 1 of the filtered list is "Riss"; the copy button takes its name.
  ASSERT_NO_FATAL_FAILURE(Run_Script(Click_Row(1) + "button 4\nbutton 11\n"));
  EXPECT_EQ(New_Proof_Dialog(), 1);
  const Proof_Record* p = Current_Proofs.last;
  ASSERT_NE(p, old);
  // Row 1 is c_ only because of the filter; in the full list the same click would choose b_.
  EXPECT_EQ(p->type, &c_);
  EXPECT_EQ(p->number, 5);
  EXPECT_STREQ(Trim_Blanks(p->name), "Riss");
  EXPECT_EQ(p->active, 1);
}

TEST_F(New_Proof_Dialog_Test, CancelMakesNoProofAndABlankNameTakesTheTypeName) {
  ASSERT_NO_FATAL_FAILURE(Run_Script(Click_Row(1) + "button 12\n"));
  EXPECT_EQ(New_Proof_Dialog(), 0);
  EXPECT_EQ(Current_Proofs.first, nullptr);
  // No row is clicked this time, so the dialog's preselected first type is taken. The number is 1
  // because the cancelled run left no proof behind.
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 11\n"));
  EXPECT_EQ(New_Proof_Dialog(), 1);
  ASSERT_NE(Current_Proofs.first, nullptr);
  EXPECT_EQ(Current_Proofs.first->type, &a_);
  EXPECT_EQ(Current_Proofs.first->number, 1);
  EXPECT_STREQ(Trim_Blanks(Current_Proofs.first->name), "Biegung");
}

}  // namespace
