// The sheet of user-defined extremal rules driven by a scripted user.  The
// factors expected are those of EN 1990 Table A1.2(B).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/winlib.h"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/user_extremal_rule_sheet.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// On the 1024 x 768 screen the sheet's corner lies at (216, 212).
constexpr int kX = 216, kY = 212;

class User_Extremal_Rule_Sheet_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Load_Tables,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Reset_Proof_Module();
    Reset_Factor_Tables();
    Current_Proof_Settings = Default_Proof_Settings();
    Init_Proof_Action_Table(3);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Add_Proof_Action(2, nullptr, 2, 0, 0, 0, 0);
    Add_Proof_Action(3, nullptr, 99, 0, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(3);
    for (int i = 0; i < 3; ++i) Add_Proof_Load_Case(10 * (i + 1), nullptr, i, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
    type_.id = 41;
    type_.extremal_modes = ~0;
    type_.combination_rules = 2;  // Eurocode only
    type_.limit_states = 3;
    type_.combination_types = 7;
    std::snprintf(type_.name, sizeof type_.name, "%-50s", "Biegung");
    proof_ = New_Proof();
    proof_->type = &type_;
    rule_ = New_Extremal_Rule(proof_);
    rule_->kind = 2;
    rule_->combination_rule[0] = rule_->combination_rule[1] = 2;
    rule_->limit_state[0] = rule_->limit_state[1] = 1;
    rule_->combination_type[0] = rule_->combination_type[1] = 1;
    rule_->entry_count = 1;
    rule_->entries = static_cast<Extremal_Entry*>(std::calloc(1, sizeof(Extremal_Entry)));
    rule_->entries[0] = Extremal_Entry{3, 1, 1, 1, 1};
  }
  void Run(const std::string& script) {
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    EXPECT_EQ(User_Extremal_Rule_Sheet(proof_, rule_), 0);
  }
  Proof_Type_Record type_{};
  Proof_Record* proof_ = nullptr;
  Extremal_Rule_Record* rule_ = nullptr;
  test_support::Headless_Script script_{"user_extremal_rule_sheet_test"};
};

TEST_F(User_Extremal_Rule_Sheet_Test, ARedRuleIsRefusedThenResetAndGenerateBuildTheEntries) {
  // Two pages down in the rule list to "DIN 18800", chosen; refused.  The
  // reset selects the actions below type code 99: the permanent and the
  // variable one, not the accidental one the rule named.
  const std::string slider = "click " + std::to_string(kX + 17 + 160) + " " +
                             std::to_string(kY + 66 + 14) + "\n";
  ASSERT_NO_FATAL_FAILURE(Run(slider + slider + "click " + std::to_string(kX + 40) + " " +
                              std::to_string(kY + 74) + "\nbutton 20\nbutton 32\n"));
  const std::string transcript = script_.Transcript();
  EXPECT_NE(transcript.find("Rot dargestellte Listenelemente"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("| Biegung\n"), std::string::npos);
  EXPECT_EQ(rule_->combination_rule[0], 2);
  ASSERT_EQ(rule_->entry_count, 2);
  EXPECT_EQ(rule_->entries[0].number, 1);
  EXPECT_DOUBLE_EQ(rule_->entries[0].gamma_sup, 1.35);
  EXPECT_DOUBLE_EQ(rule_->entries[0].gamma_inf, 1.0);
  EXPECT_EQ(rule_->entries[1].number, 2);
  EXPECT_DOUBLE_EQ(rule_->entries[1].gamma_sup, 1.5);
  EXPECT_DOUBLE_EQ(rule_->entries[1].psi_sub, 0.7);
}

TEST_F(User_Extremal_Rule_Sheet_Test, CancelKeepsTheRuleAndGeneratingNothingEmptiesIt) {
  ASSERT_NO_FATAL_FAILURE(Run("button 30\n"));
  ASSERT_EQ(rule_->entry_count, 1);
  EXPECT_EQ(rule_->entries[0].number, 3);
  // The rule's accidental action was selected on opening; without it the
  // table stays empty.
  Proof_Load_Tables.actions.entries[2].selected = 0;
  Exit_Prop_Sheets();
  rule_->entries[0].number = 99;
  ASSERT_NO_FATAL_FAILURE(Run("button 32\n"));
  EXPECT_EQ(rule_->entry_count, 0);
  EXPECT_EQ(rule_->entries, nullptr);
}

}  // namespace
