// The work state of the generation: loading and saving rules, the lists,
// the standard factors and the text form of a rule's factors.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

// Exercises the work state of the generation, which is held in global tables, lists and settings.
// The helper Tables fills actions, load cases and imperfections and builds the factor rows over
// them; a test then loads a rule or computes the standard factors. Loading spreads the entries
// over the mode lists, an edit of those lists reaches the entries through Apply_Generation_Lists,
// and saving writes the entries back into a rule. The proof points at the fixture's own type
// record, so a change to that record counts from the next call on.
struct Action {
  int number, type_code, category;
};

class Generation_Settings_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Generation_Work,
                                           test_support::Proof_Load_Tables,
                                           test_support::Proof_Settings> {
 protected:
  // The proof is created after the module is reset and is then tied to type_. The settings are
  // filled by position, so the order of the record's members matters here.
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    type_ = Proof_Type_Record{};
    type_.extremal_modes = 0;
    type_.characteristic_factor = 1.0;
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
    proof_->type = &type_;
    Generation_Settings = Generation_Settings_Record{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
  }
  void TearDown() override {
    // One test sets this global count, and saving a rule reads it, so it must not carry over.
    N_GENERATED_LKOMS_EXIST = 0;
    With_Module_State::TearDown();
  }
  // Every action has the load cases 10 * number + 1 .. + cases_each.
  static void Tables(const std::vector<Action>& actions, int cases_each = 1, int imperfections = 0) {
    // Each table is opened with its size before entries are added, and the factor rows are built
    // last, over the finished tables. A load case names its action by position, not by number.
    // Numbers stay distinct for up to ten load cases per action: action 1 would end at 20 and
    // action 2 begins at 21.
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions) Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(static_cast<int>(actions.size()) * cases_each);
    for (std::size_t i = 0; i < actions.size(); ++i)
      for (int k = 1; k <= cases_each; ++k)
        Add_Proof_Load_Case(10 * actions[i].number + k, nullptr, static_cast<int>(i), 0);
    Init_Proof_Imperfection_Table(imperfections);
    for (int k = 1; k <= imperfections; ++k) Add_Proof_Imperfection(k, nullptr);
    Finish_Proof_Load_Tables();
    Build_Generation_Factor_Tables();
  }
  // A list ends at the first item of kind 0; a null list counts as empty.
  static int List_Count(const Generation_List_Item* list) {
    int n = 0;
    while (list && list[n].kind != 0) ++n;
    return n;
  }
  // The index is the position in the table, not the number. With one load case per action, load
  // case 31 of the third action is row 2.
  static const Generation_Factor_Row& Row(int kind, int i) {
    return Generation_Factor_Tables[kind].rows[i];
  }
  Proof_Type_Record type_{};
  Proof_Record* proof_ = nullptr;
};

}  // namespace

TEST_F(Generation_Settings_Test, LoadingNoRuleGivesTheDefaults) {
  Tables({{1, 1, 0}, {2, 2, 0}, {3, 4, 8}, {4, 99, 0}}, 1, 2);
  Load_Generation_Rule(nullptr);
  const Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
  // Without a rule the actions of type 2 and 4 start selected, those of type 1 and 99 do not.
  EXPECT_EQ((std::vector<int>{a.entries[0].selected, a.entries[1].selected, a.entries[2].selected,
                              a.entries[3].selected}),
            (std::vector<int>{0, 1, 1, 0}));
  for (int i = 0; i < Proof_Load_Tables.load_cases.count; ++i)
    EXPECT_EQ(Proof_Load_Tables.load_cases.entries[i].effect_mode, 3);
  // List index is mode minus one, so this is mode 3. It holds all four load cases and both
  // imperfections, which makes 6.
  EXPECT_EQ(List_Count(Effect_Mode_Lists[2]), 6);
  EXPECT_EQ(List_Count(Ungrouped_List), 6);
  EXPECT_EQ(List_Count(Effect_Mode_Lists[0]) + List_Count(Effect_Mode_Lists[1]), 0);
  for (const Lkom_Grouping& g : Lkom_Groupings) EXPECT_EQ(g.effect_mode, 3);
  EXPECT_STREQ(Lkom_Groupings[8].label, "Gruppierung 9");
}

TEST_F(Generation_Settings_Test, AGroupingStandsOnceInTheModeListOfItsMembers) {
  Tables({{1, 1, 0}, {2, 2, 0}}, 2);  // load cases 11, 12, 21, 22
  Generation_Rule_Record* rule = New_Generation_Rule(proof_);
  ASSERT_NE(rule, nullptr);
  // An entry gives kind, number, value and grouping. {2, 12, 2, 4} puts load case 12 into mode 2
  // and grouping 4; for an action, kind 1, the value is its selection.
  Generation_Rule_Entry entries[] = {{2, 12, 2, 4}, {2, 21, 2, 4}, {2, 22, 1, 0}, {1, 1, 1, 0},
                                     {2, 99, 1, 0}, {2, 11, 3, 12}};  // 99: gone; 12: no grouping
  // The rule gets its entries on the heap, not as a pointer to the local array, and entry_count
  // has to match them.
  rule->entries = static_cast<Generation_Rule_Entry*>(std::malloc(sizeof entries));
  std::memcpy(rule->entries, entries, sizeof entries);
  rule->entry_count = 6;
  rule->combination_rule = 1;
  const int32_t options[7] = {1, 2, 1, 0, 1, 0, 1};
  std::memcpy(rule->generation_settings, options, sizeof options);
  Load_Generation_Rule(rule);
  EXPECT_EQ(Lkom_Groupings[3].effect_mode, 2);
  // Load cases 12 and 21 both belong to grouping 4, so the list holds one item for the grouping,
  // of kind 1, instead of two load cases.
  ASSERT_EQ(List_Count(Effect_Mode_Lists[1]), 1);
  EXPECT_EQ(Effect_Mode_Lists[1][0].kind, 1);
  EXPECT_EQ(Effect_Mode_Lists[1][0].object, &Lkom_Groupings[3]);
  ASSERT_EQ(List_Count(Grouping_Member_Lists[3]), 2);
  EXPECT_EQ(static_cast<Proof_Load_Case_Entry*>(Grouping_Member_Lists[3][0].object)->number, 12);
  EXPECT_EQ(List_Count(Effect_Mode_Lists[0]), 1);  // 22
  EXPECT_EQ(List_Count(Effect_Mode_Lists[2]), 1);  // 11
  // A grouping number out of range is dropped, but the entry's mode 3 is kept.
  EXPECT_EQ(Proof_Load_Tables.load_cases.entries[0].grouping, 0);
  EXPECT_EQ(Proof_Load_Tables.actions.entries[0].selected, 1);
  EXPECT_EQ(Generation_Settings.combination_rule, 1);
  EXPECT_EQ(Generation_Settings.limit_state, 1);
  EXPECT_EQ(Generation_Settings.combination, 2);
  EXPECT_EQ(Generation_Settings.main_combinations, 1);

  // The user moves load case 11 into mode list 1 and grouping 4 into mode
  // list 3: the grouping's members follow it.
  Effect_Mode_Lists[0][1] = Effect_Mode_Lists[2][0];
  // The item of kind 0 closes the list behind the load case just added.
  Effect_Mode_Lists[0][2] = Generation_List_Item{0, nullptr};
  // This slot held load case 11 and may be overwritten only now that it has been copied to mode
  // list 1. One item replaces another, so the end mark behind it still fits.
  Effect_Mode_Lists[2][0] = Effect_Mode_Lists[1][0];
  Effect_Mode_Lists[1][0] = Generation_List_Item{0, nullptr};
  Apply_Generation_Lists();
  EXPECT_EQ(Proof_Load_Tables.load_cases.entries[0].effect_mode, 1);
  EXPECT_EQ(Lkom_Groupings[3].effect_mode, 3);
  // Load case 12 is in no mode list itself; it takes mode 3 from its grouping.
  EXPECT_EQ(Proof_Load_Tables.load_cases.entries[1].effect_mode, 3);
  EXPECT_EQ(List_Count(Effect_Mode_Lists[0]), 2);
  EXPECT_EQ(List_Count(Effect_Mode_Lists[1]), 0);
  Save_Generation_Rule(proof_, rule);
  // The entries are written anew from the tables. The loaded rule also had six, but with the
  // vanished 99 and without action 2.
  EXPECT_EQ(rule->entry_count, 6);  // 2 actions, 4 load cases
  // Actions come first, then load cases in table order, so entries 2, 3 and 4 are load cases 11,
  // 12 and 21.
  EXPECT_EQ(rule->entries[2].number, 11);
  EXPECT_EQ(rule->entries[2].value, 1);
  EXPECT_EQ(rule->entries[3].grouping, 4);
  EXPECT_EQ(rule->entries[4].grouping, 4);
}

TEST_F(Generation_Settings_Test, SavingANewRuleNumbersItAfterTheHighest) {
  Tables({{1, 1, 0}});
  // The gap between 1 and 5 tells the highest number plus one, 6, from the count plus one, 3.
  for (int n : {1, 5}) {
    Generation_Rule_Record* r = New_Generation_Rule(proof_);
    r->number = n;
    ++proof_->generation_rule_count;
  }
  Proof_Module.generation_limit = 3000;
  // One above the limit of 3000; the saved rule then records the count with a minus sign, -3001.
  N_GENERATED_LKOMS_EXIST = 3001;
  Load_Generation_Rule(nullptr);
  Generation_Rule_Record* rule = Save_Generation_Rule(proof_, nullptr);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->number, 6);
  // The text has 24 characters and is padded with blanks to 30.
  EXPECT_EQ(std::string(rule->name), "Generierungsvorschrift 6" + std::string(6, ' '));
  EXPECT_EQ(rule->collectives_yielded, -3001);
  EXPECT_EQ(proof_->generation_rule_count, 3);
  EXPECT_EQ(rule->kind, 1);
  EXPECT_EQ(rule->switch_value, 0);
}

TEST_F(Generation_Settings_Test, StandardFactors) {
  // An action without category before the constraint action, whose
  // restraint of a nonlinear DIN 1055-100 ultimate proof takes 1.5.
  Tables({{1, 1, 0}, {2, 2, -1}, {3, 4, 8}, {4, 99, 0}}, 1, 1);
  type_.id = 31;
  type_.calculation = 2;
  Generation_Settings.combination_rule = 0;
  Generation_Settings.limit_state = 0;
  Generation_Settings.combination = 0;
  Generation_Settings.design_situation = 0;
  // The selection is uneven, the second action on and the first off, so the checks below can tell
  // whether computing leaves the flags as they were.
  Proof_Load_Tables.actions.entries[1].selected = 1;
  Compute_Standard_Generation_Factors();
  // DIN 1055-100 Table A.3: gamma G 1.35 / 1.0; temperature psi0 0.6.
  EXPECT_EQ(Row(kFactors_Actions, 0).in_use, 1);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 0).gamma_sup, 1.35);
  EXPECT_EQ(Row(kFactors_Actions, 1).in_use, 0);  // no category
  EXPECT_EQ(Row(kFactors_Actions, 2).in_use, 1);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 2).gamma_sup, 1.5);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 2).psi_sub, 0.6);
  EXPECT_EQ(Row(kFactors_Actions, 3).in_use, 0);  // accidental: not in this situation
  // The load case takes the gamma of its action, the third one.
  EXPECT_DOUBLE_EQ(Row(kFactors_Load_Cases, 2).gamma_sup, 1.5);  // load case 31
  EXPECT_EQ(Row(kFactors_Imperfections, 0).in_use, 1);
  EXPECT_DOUBLE_EQ(Row(kFactors_Imperfections, 0).gamma_sup, 1.0);
  EXPECT_EQ(Proof_Load_Tables.actions.entries[1].selected, 1);  // restored
  EXPECT_EQ(Proof_Load_Tables.actions.entries[0].selected, 0);

  // Accidental situation: type 81 leaves accidental actions out, type 31
  // takes them with the accidental factors.
  Generation_Settings.design_situation = 1;
  type_.calculation = 1;
  Compute_Standard_Generation_Factors();
  EXPECT_EQ(Row(kFactors_Actions, 3).in_use, 1);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 3).gamma_sup, 1.0);
  type_.id = 81;
  Compute_Standard_Generation_Factors();
  // The same row was in use after the previous computation, so computing again also has to switch
  // rows off.
  EXPECT_EQ(Row(kFactors_Actions, 3).in_use, 0);

  // The characteristic superposition multiplies by the type's factor.
  type_.id = 31;
  type_.characteristic_factor = 1.4;
  Generation_Settings.combination_rule = 3;
  Generation_Settings.design_situation = 0;
  Compute_Standard_Generation_Factors();
  // The favourable and unfavourable factors are now both 1.4, in place of the 1.35 computed above
  // for the unfavourable one.
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 0).gamma_sup, 1.4);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 0).gamma_inf, 1.4);
}

TEST_F(Generation_Settings_Test, UserFactorsAndTheirTextForm) {
  Tables({{1, 2, 0}}, 2);  // load cases 11, 12 of one action
  // Value 2 stands for the user's own factors. Saving carries it and the basis into the rule,
  // where they come back as kind and switch_value.
  Generation_Settings.factorisation = 2;
  Generation_Settings.basis = 2;
  Generation_Factor_Row& a = Generation_Factor_Tables[kFactors_Actions].rows[0];
  a.in_use = 1, a.psi_dom = 1, a.psi_sub = 0.7, a.gamma_sup = 1.5, a.gamma_inf = 0;
  Generation_Factor_Row& c1 = Generation_Factor_Tables[kFactors_Load_Cases].rows[0];
  c1.in_use = 1, c1.psi_dom = 1, c1.psi_sub = 0.5, c1.gamma_sup = 1.35, c1.gamma_inf = 1;
  Generation_Factor_Row& c2 = Generation_Factor_Tables[kFactors_Load_Cases].rows[1];
  c2.in_use = 1, c2.psi_dom = 0.8, c2.psi_sub = 0.6, c2.gamma_sup = 1.5, c2.gamma_inf = 0;
  // Loading no rule must leave the factor rows set above alone, since the rule saved next takes
  // its factors from them.
  Load_Generation_Rule(nullptr);
  Generation_Rule_Record* rule = Save_Generation_Rule(proof_, nullptr);
  ASSERT_NE(rule, nullptr);
  const std::string text =
      test_support::Written([&](std::FILE* f) { Write_Generation_Extension(f, rule); });
  // After the header each row gives number, in_use, psi_dom, psi_sub, gamma_sup and gamma_inf, the
  // action before its load cases.
  EXPECT_EQ(text,
            "2 1 2 2 0\n"
            " 1 1 1.000000 0.700000 1.500000 0.000000\n"
            " 11 1 1.000000 0.500000 1.350000 1.000000\n"
            " 12 1 0.800000 0.600000 1.500000 0.000000\n");

  // Read back into another rule and loaded: the two load cases keep their
  // own factors.
  Generation_Rule_Record* copy = New_Generation_Rule(proof_);
  std::FILE* f = test_support::From_Text(text);
  ASSERT_NE(f, nullptr);
  Read_Generation_Extension(f, copy);
  std::fclose(f);
  EXPECT_EQ(copy->kind, 2);
  EXPECT_EQ(copy->switch_value, 2);
  EXPECT_EQ(copy->factor_list_counts[kFactors_Load_Cases], 2);
  // The tables are built anew before loading, so that the values checked below come from the copy
  // and not from the rows filled by hand.
  Build_Generation_Factor_Tables();
  Load_Generation_Factors(copy);
  EXPECT_EQ(Generation_Settings.basis, 2);
  EXPECT_DOUBLE_EQ(Row(kFactors_Load_Cases, 0).gamma_sup, 1.35);
  EXPECT_DOUBLE_EQ(Row(kFactors_Load_Cases, 1).psi_dom, 0.8);
  EXPECT_DOUBLE_EQ(Row(kFactors_Actions, 0).psi_sub, 0.7);

  // A damaged count or a short header leaves standard factors.
  for (const char* bad : {"-1 1 2 2 0\n", "200000 0 2 2 0\n", "2 1 2\n"}) {
    // The copy still holds the lists of the good text, so the null check below also shows that a
    // failed read drops them. The third text has only three of the five header numbers.
    f = test_support::From_Text(bad);
    Read_Generation_Extension(f, copy);
    std::fclose(f);
    EXPECT_EQ(copy->kind, 1) << bad;
    EXPECT_EQ(copy->switch_value, 1) << bad;
    EXPECT_EQ(copy->factor_lists[kFactors_Load_Cases], nullptr) << bad;
  }
}

TEST_F(Generation_Settings_Test, StandardRuleOfANewProof) {
  Tables({{1, 1, 0}, {2, 2, 0}}, 1, 1);
  // The type counts its defaults from 1 and the rule from 0: 1 becomes 0 here, and 2 becomes 1
  // further down.
  type_.default_combination_rule = 1;
  type_.default_limit_state = 1;
  Current_Proof_Settings.permanent_variant = 3;
  // These five values turn up in the same order as the last five of the rule's seven settings.
  Set_Generation_Defaults(1, 0, 1, 0, 1);
  Proof_Load_Tables.actions.entries[1].selected = 1;
  Generation_Rule_Record* rule = New_Standard_Generation_Rule(proof_);
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->name, "Standardgenerierungsvorschrift");
  EXPECT_EQ(rule->combination_rule, 0);
  EXPECT_EQ((std::vector<int>(rule->generation_settings, rule->generation_settings + 7)),
            (std::vector<int>{0, 2, 1, 0, 1, 0, 1}));
  // Two actions, two load cases and one imperfection, in that order, so entry 4 is the
  // imperfection, kind 3.
  ASSERT_EQ(rule->entry_count, 5);
  EXPECT_EQ(rule->entries[1].value, 1);   // action 2 selected
  EXPECT_EQ(rule->entries[2].value, 3);   // load case 11
  EXPECT_EQ(rule->entries[4].kind, 3);
  type_.default_combination_rule = 2;
  type_.default_limit_state = 2;
  type_.default_combination_type = 4;
  // The changed defaults take effect without a new proof, because the proof refers to type_ by
  // pointer.
  rule = New_Standard_Generation_Rule(proof_);
  EXPECT_EQ(rule->combination_rule, 1);
  EXPECT_EQ(rule->generation_settings[0], 1);
  EXPECT_EQ(rule->generation_settings[1], 2);
}
