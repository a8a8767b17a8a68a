// The update of all proofs and the automatic extremal rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_update.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

// Checks how proofs follow the load tables: which automatic rules they get, when standard rules
// are refilled, which selected objects survive, and what a new proof starts with. The fixture
// makes one proof whose type record the tests adjust. A test fills the tables from a list of these
// actions, calls the update and reads the rules from the proof's list. The update returns 1 when
// it changed or regenerated something and 0 otherwise, and several tests call it repeatedly to see
// that difference.
struct Action {
  int number, type_code, category;
};

class Proof_Update_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                               test_support::Generation_Work,
                                                               test_support::Proof_Load_Tables,
                                                               test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    type_ = Proof_Type_Record{};
    type_.id = 41;
    type_.extremal_modes = 1;
    type_.limit_states = 1;
    type_.combination_rules = 2;
    type_.calculation = 1;
    type_.default_combination_rule = 2;
    type_.default_limit_state = 1;
    type_.default_combination_type = 1;
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
    // The proof refers to the fixture's own type record, so a later change to type_ reaches it
    // without another assignment.
    proof_->type = &type_;
    Generation_Settings = Generation_Settings_Record{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
  }
  // The tables are sized first, then filled, then finished. Each action gets one load case, which
  // has ten times its number and refers to it by position: for {2, 2, 0} as the second action,
  // that is load case 20 with index 1.
  static void Tables(const std::vector<Action>& actions) {
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions) Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(static_cast<int>(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i)
      Add_Proof_Load_Case(10 * actions[i].number, nullptr, static_cast<int>(i), 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
  }
  std::vector<std::string> Rule_Names() const {
    std::vector<std::string> v;
    int expected = 0;
    for (const Extremal_Rule_Record* r = proof_->first_extremal_rule; r; r = r->next) {
      // Numbers must run 1, 2, 3 in list order, so every call also checks that the update
      // renumbered the rules without gaps.
      EXPECT_EQ(r->number, ++expected);
      std::string name(r->name);
      // Cuts the trailing blanks. For a name of blanks alone the search yields npos, and npos + 1
      // wraps to 0, which gives an empty string.
      v.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    return v;
  }
  Proof_Type_Record type_{};
  Proof_Record* proof_ = nullptr;
};

}  // namespace

TEST_F(Proof_Update_Test, AutomaticRulesFollowTheActions) {
  Proof_Module.switches = 32;
  Current_Proof_Settings.automatic_rules = 11;
  Tables({{1, 1, 0}, {2, 2, 0}});
  // A rule of the user's own, without a number. It must survive every update and stand behind the
  // automatic rules, which are put in front of it.
  Extremal_Rule_Record* user = New_Extremal_Rule(proof_);
  user->kind = 2;
  std::snprintf(user->name, sizeof user->name, "%s", "eigene");
  ++proof_->extremal_rule_count;
  Update_All_Proofs();
  EXPECT_EQ(Rule_Names(), (std::vector<std::string>{"automatisch (suv Bs)", "eigene"}));
  EXPECT_EQ(proof_->extremal_rule_count, 2);
  const Extremal_Rule_Record* suv = proof_->first_extremal_rule;
  EXPECT_EQ(suv->automatic_situation, 1);
  EXPECT_EQ(suv->combination_rule[1], 2);
  ASSERT_EQ(suv->entry_count, 2);
  EXPECT_DOUBLE_EQ(suv->entries[0].gamma_sup, 1.35);  // EN 1990 Table A1.2(B)
  EXPECT_DOUBLE_EQ(suv->entries[1].psi_sub, 0.7);

  // The third action has type code 99. The settings are the same as before, so the "ag" rule
  // appears because of this action.
  Tables({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}});
  Update_All_Proofs();
  EXPECT_EQ(Rule_Names(),
            (std::vector<std::string>{"automatisch (suv Bs)", "automatisch (ag Bs)", "eigene"}));

  // North German lowland without snow: no rule; with snow: 1.0, 1.0, 2.3, 0.
  Current_Proof_Settings.automatic_rules = 5;
  Update_All_Proofs();
  EXPECT_EQ(Rule_Names(), (std::vector<std::string>{"automatisch (suv Bs)", "eigene"}));
  // Action 3 is now of type 2 with category 6, which is snow, and this brings in the lowland rule
  // that was absent a moment ago.
  Tables({{1, 1, 0}, {2, 2, 0}, {3, 2, 6}});
  Update_All_Proofs();
  ASSERT_EQ(Rule_Names(),
            (std::vector<std::string>{"automatisch (suv Bs)", "automatisch (NdT)", "eigene"}));
  const Extremal_Rule_Record* lowland = proof_->first_extremal_rule->next;
  ASSERT_EQ(lowland->entry_count, 3);
  EXPECT_DOUBLE_EQ(lowland->entries[0].gamma_sup, 1.0);  // accidental factors
  EXPECT_DOUBLE_EQ(lowland->entries[1].psi_dom, 0.5);
  EXPECT_EQ(lowland->entries[2].number, 3);
  EXPECT_DOUBLE_EQ(lowland->entries[2].psi_dom, 1.0);
  EXPECT_DOUBLE_EQ(lowland->entries[2].psi_sub, 1.0);
  EXPECT_DOUBLE_EQ(lowland->entries[2].gamma_sup, 2.3);
  EXPECT_DOUBLE_EQ(lowland->entries[2].gamma_inf, 0.0);
}

TEST_F(Proof_Update_Test, StandardRulesFollowTheLoadTables) {
  EXPECT_EQ(Update_All_Proofs(), 0);  // no load case: nothing
  Tables({{1, 1, 0}, {2, 2, 0}});
  Extremal_Rule_Record* rule = New_Extremal_Rule(proof_);
  // A rule of kind 1 starts without entries and is filled by the update: one entry for each of the
  // two actions, with the combination rule taken from the type's default 2.
  rule->kind = 1;
  ++proof_->extremal_rule_count;
  EXPECT_EQ(Update_All_Proofs(), 1);
  EXPECT_EQ(rule->entry_count, 2);
  EXPECT_EQ(rule->combination_rule[0], 2);
  EXPECT_EQ(Update_All_Proofs(), 0);  // unchanged
  Tables({{1, 1, 0}, {2, 2, 1}});      // category B: psi0 0.7 -> 0.7, still equal
  EXPECT_EQ(Update_All_Proofs(), 0);
  Tables({{1, 1, 0}, {2, 2, 6}});      // snow: psi0 0.5
  EXPECT_EQ(Update_All_Proofs(), 1);
  EXPECT_DOUBLE_EQ(rule->entries[1].psi_sub, 0.5);

  // A proof with a generation rule: regenerated, and the result is 1.
  Proof_Module.generation_limit = 3000;
  Build_Generation_Factor_Tables();
  Load_Generation_Rule(nullptr);
  Generation_Settings.combination_rule = 1;  // Eurocode
  Generation_Rule_Record* g = Save_Generation_Rule(proof_, nullptr);
  ASSERT_NE(g, nullptr);
  // The tables are the same as in the update just before, so the result 1 comes from the
  // generation rule.
  EXPECT_EQ(Update_All_Proofs(), 1);
  EXPECT_GT(g->collectives_yielded, 0);
}

TEST_F(Proof_Update_Test, SelectionsKeepOnlyExistingObjects) {
  // Table 2 gets room for three objects. The queries below pass the object id first and the table
  // second; table 9 does not exist and answers 0.
  Init_Proof_Object_Table(2, 3);
  for (int id : {2, 5, 7}) Add_Proof_Object(2, id, "Stab");
  EXPECT_STREQ(Proof_Object_Tables[2].entries[1].label, "5: Stab");
  EXPECT_EQ(Is_Proof_Object(5, 2), 1);
  EXPECT_EQ(Is_Proof_Object(6, 2), 0);
  EXPECT_EQ(Is_Proof_Object(5, 9), 0);
  // A selection is a malloc'ed array with the count in front: {7, 2, 7} becomes 3, 7, 2, 7. The
  // update takes the list over and returns the one to use from then on, so the test frees the
  // result and not its argument.
  auto list_of = [](std::vector<int32_t> ids) {
    auto* l = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * (ids.size() + 1)));
    l[0] = static_cast<int32_t>(ids.size());
    std::copy(ids.begin(), ids.end(), l + 1);
    return l;
  };
  int32_t* updated = Update_Proof_Object_Selection(list_of({7, 2, 7}), 2);
  ASSERT_NE(updated, nullptr);
  // The ids come back sorted and without the duplicate: 3, 7, 2, 7 turns into 2, 2, 7.
  EXPECT_EQ((std::vector<int32_t>(updated, updated + 3)), (std::vector<int32_t>{2, 2, 7}));
  std::free(updated);
  // Neither 1 nor 3 is in the table, and an empty selection is returned as null instead of a list
  // with count 0.
  EXPECT_EQ(Update_Proof_Object_Selection(list_of({1, 3}), 2), nullptr);

  // The update of all proofs does the same for a selection in mode 2.
  Tables({{1, 1, 0}});
  type_.object_type_count = 1;
  type_.object_types[0] = 2;
  proof_->selection_modes[0] = 2;
  // Place 0 of the selections belongs to object_types[0], which is type 2. Object 5 exists and 9
  // does not, so 1, 5 remains.
  proof_->selections[0] = list_of({5, 9});
  Update_All_Proofs();
  ASSERT_NE(proof_->selections[0], nullptr);
  EXPECT_EQ((std::vector<int32_t>(proof_->selections[0], proof_->selections[0] + 2)),
            (std::vector<int32_t>{1, 5}));
  Init_Proof_Object_Table(2, 0);
}

TEST_F(Proof_Update_Test, ANewProofGetsItsFirstRule) {
  test_support::Headless_Script script("new_proof");
  ASSERT_TRUE(script.Ok());
  script.Use("");
  Tables({{1, 1, 0}, {2, 2, 0}});
  std::snprintf(type_.name, sizeof type_.name, "%-50s", "Biegung");
  type_.options[0].default_value = 7;
  type_.default_selection_modes[1] = 2;
  // Number 0 is refused with a message and replaced by 1, and a name of blanks gives way to the
  // type's name. The option value 7 and the selection mode 2 are copied from the type's defaults.
  Proof_Record* p = Add_New_Proof(&type_, 0, "   ");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->number, 1);
  EXPECT_NE(script.Transcript().find("| größer als 0 sein!"), std::string::npos);
  EXPECT_EQ(std::string(p->name).substr(0, 7), "Biegung");
  EXPECT_EQ(p->options[0], 7);
  EXPECT_EQ(p->selection_modes[1], 2);
  ASSERT_EQ(p->extremal_rule_count, 1);
  const Extremal_Rule_Record* rule = p->first_extremal_rule;
  // Rule names are padded to 30 characters: 19 letters and 11 blanks. The generation rule's name
  // below has exactly 30 letters, so it needs no padding.
  EXPECT_EQ(std::string(rule->name), "Standardkombination" + std::string(11, ' '));
  EXPECT_EQ(rule->entry_count, 2);
  EXPECT_EQ(rule->combination_rule[1], 2);

  // Without extremal rules in the mode and with the automatic generation:
  // the standard generation rule with its collectives.
  type_.extremal_modes = 0;
  Proof_Module.auto_generation = 1;
  Proof_Module.generation_limit = 3000;
  p = Add_New_Proof(&type_, 5, "Zweiter");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->extremal_rule_count, 0);
  ASSERT_EQ(p->generation_rule_count, 1);
  EXPECT_STREQ(p->first_generation_rule->name, "Standardgenerierungsvorschrift");
  EXPECT_GT(p->first_generation_rule->collectives_yielded, 0);
  EXPECT_EQ(Current_Proofs.last, p);  // sorted by number
  host::ReloadConfig();
  host::ResetEventSource();
}
