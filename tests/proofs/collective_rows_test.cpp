// Collective tables made by the program: the factor tables each case
// selects, the rows of permanent and variable load cases, and the printed
// tables of generated collectives.  The factors expected are those of the
// codes' tables (DIN 1055-100 Table A.3, EN 1990 Table A1.2(B)), not the
// program's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/winlib.h"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/output/collective_print.hpp"
#include "proofs/sheets/collective_sheets.hpp"
#include "support/headless_script.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

// type_code is 1 for a permanent, 2 for a variable and 99 for an accidental action in these tests;
// category is a zero-based index, so 0 means category A.
struct Action {
  int number, type_code, category;
};

// Tables fills the global load tables, Rows generates from them for type_, and the test reads
// rows_ and count_. Tables has to come first, because the generator takes the load cases and their
// unfavourable flags from Proof_Load_Tables. A test may change type_ or a flag in the tables and
// call Rows again; the next result reflects the change.
class Collective_Rows_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Load_Tables> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
    Reset_Proof_Module();
    Reset_Factor_Tables();
    Current_Proof_Settings = Default_Proof_Settings();
    type_ = Proof_Type_Record{};
    type_.id = 41;
    // Sets every mode bit, so the type does not hold back any rows; a test that wants none sets
    // the field to 0.
    type_.collective_modes = ~0;
    type_.calculation = 1;
  }
  void TearDown() override {
    std::free(rows_);
    // The override replaces the base version, so the module state is only put back because of this
    // explicit call.
    With_Module_State::TearDown();
  }
  // One load case per action, numbered 10 * the action's number, all selected.
  static void Tables(const std::vector<Action>& actions, int imperfections = 0) {
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions) Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(static_cast<int>(actions.size()));
    // The third argument is the action's position in the table, not its number: load case 20 of
    // action 2 gets position 1.
    for (std::size_t i = 0; i < actions.size(); ++i)
      Add_Proof_Load_Case(10 * actions[i].number, nullptr, static_cast<int>(i), 0);
    Init_Proof_Imperfection_Table(imperfections);
    for (int k = 1; k <= imperfections; ++k) Add_Proof_Imperfection(k, nullptr);
    Finish_Proof_Load_Tables();
    // Runs after the load cases have been added, since it sets the flags in the finished entries.
    for (int i = 0; i < Proof_Load_Tables.load_cases.count; ++i) {
      Proof_Load_Tables.load_cases.entries[i].selected = 1;
      Proof_Load_Tables.load_cases.entries[i].unfavourable = 1;
    }
  }
  void Rows(int rule, int leading, int limit_state, int combination_type, int variant) {
    // Each call owns a fresh block, so the previous one is released here and pointers into rows_
    // do not survive a second call.
    std::free(rows_);
    rows_ = Generate_Collective_Rows(&type_, &count_, rule, leading, limit_state,
                                     combination_type, variant);
  }
  Collective_Factor_Selection Selection(int rule, int limit_state, int combination_type,
                                        int variant) {
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value.
    Collective_Factor_Selection s;
    EXPECT_TRUE(Select_Collective_Factors(&type_, rule, limit_state, combination_type, variant, &s));
    return s;
  }
  Proof_Type_Record type_{};
  Collective_Entry* rows_ = nullptr;
  int count_ = -1;
  test_support::Headless_Script script_{"collective_rows_test"};
};

TEST_F(Collective_Rows_Test, EachCaseSelectsItsFactorTables) {
  Tables({{1, 1, 0}, {2, 2, 0}});
  // Calculation 2 takes the nonlinear table for gamma_sup, while gamma_inf still comes from the
  // linear one.
  type_.calculation = 2;
  Collective_Factor_Selection s = Selection(1, 1, 0, 1);
  EXPECT_EQ(s.gamma_sup, DIN1045_gamma_sup1_nonlin_nor1);
  EXPECT_EQ(s.gamma_inf, DIN1045_gamma_inf1_linear_nor1);
  EXPECT_EQ(s.psi_lead, DIN1045_psi_X);
  EXPECT_EQ(s.psi_acc, DIN1045_psi_0);

  s = Selection(4, 1, 0, 0);
  EXPECT_EQ(s.psi_lead, DIN18800_psi_N);
  EXPECT_EQ(s.psi_acc, DIN18800_psi_H);
  // The combination choice picks the coefficient of the variable action.
  Rows(4, 1, 1, 0, 0);
  ASSERT_EQ(count_, 2);
  EXPECT_DOUBLE_EQ(rows_[1].psi, DIN18800_psi_N[0]);
  // Same load cases, but with leading = 0 the variable action in row 1 takes its psi from the H
  // table instead of the N table.
  Rows(4, 0, 1, 0, 0);
  ASSERT_EQ(count_, 2);
  EXPECT_DOUBLE_EQ(rows_[1].psi, DIN18800_psi_H[0]);

  // Eurocode serviceability knows the combination types 1, 2 and 4 only;
  // an accidental action under serviceability is warned about.
  Rows(2, 1, 2, 3, 0);
  // An unsupported combination type yields a null pointer together with a count of 0, so rows_
  // must not be read before count_ is checked.
  EXPECT_EQ(count_, 0);
  EXPECT_EQ(rows_, nullptr);
  // With the mode bits cleared the type yields no rows, even for combination type 1 under limit
  // state 1.
  type_.collective_modes = 0;
  Rows(2, 1, 1, 1, 0);
  EXPECT_EQ(count_, 0);
}

TEST_F(Collective_Rows_Test, PermanentAndVariableRowsTakeTheCodesFactors) {
  // Permanent, leading imposed load (category A), accompanying imposed load.
  Tables({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}});
  Rows(1, 1, 1, 0, 0);
  // leading = 1 makes row 1 the leading action with 1 * 1.5 = 1.5, and row 2 accompanies it with
  // 0.7 * 1.5 = 1.05.
  ASSERT_EQ(count_, 3);
  EXPECT_EQ(rows_[0].unfavourable, 1);
  EXPECT_DOUBLE_EQ(rows_[0].factor, 1.35);
  EXPECT_DOUBLE_EQ(rows_[1].factor, 1.5);        // leading: psi 1
  EXPECT_DOUBLE_EQ(rows_[2].factor, 0.7 * 1.5);  // psi 0 of category A
  // A favourable permanent load keeps its row; only its gamma drops from 1.35 to 1.0.
  Proof_Load_Tables.load_cases.entries[0].unfavourable = 0;
  Rows(1, 1, 1, 0, 0);
  ASSERT_EQ(count_, 3);
  EXPECT_EQ(rows_[0].unfavourable, 0);
  EXPECT_DOUBLE_EQ(rows_[0].gamma, 1.0);
  EXPECT_DOUBLE_EQ(rows_[0].psi, 1.0);
  // Eurocode: the same load case, favourable and unfavourable.
  Rows(2, 1, 1, 0, 0);
  // The load case is still favourable from above. The first check ties the row to the table, the
  // second ties the table to the code's number, so a wrong table value cannot confirm itself.
  EXPECT_DOUBLE_EQ(rows_[0].gamma, Eurocode_gamma_inf1_norm[0]);
  EXPECT_DOUBLE_EQ(rows_[0].gamma, 1.0);
  Proof_Load_Tables.load_cases.entries[0].unfavourable = 1;
  Rows(2, 1, 1, 0, 0);
  EXPECT_EQ(rows_[0].unfavourable, 1);
  EXPECT_DOUBLE_EQ(rows_[0].gamma, 1.35);
}

TEST_F(Collective_Rows_Test, AnAccidentalCollectivePrintsItsSituation) {
  Tables({{1, 1, 0}, {2, 99, 0}});
  Proof_Type_Record plain{};
  plain.id = 31;
  Proof_Record* p = New_Proof();
  p->number = 3;
  // The proof keeps only the address of plain, so plain has to stay in scope until the printing is
  // done.
  p->type = &plain;
  Load_Collective_Record* c = New_Load_Collective(p);
  c->number = 1;
  c->entry_count = 1;
  c->entries = static_cast<Collective_Entry*>(std::calloc(1, sizeof(Collective_Entry)));
  // Load case 20 belongs to action 2 with type code 99; that makes the collective accidental
  // although the entry itself carries no such mark.
  c->entries[0] = Collective_Entry{20, 1, 1.0, 1.0, 1.0};
  EXPECT_EQ(Has_Accidental_Load_Case(c), 1);
  EXPECT_EQ(Has_Earthquake_Load_Case(c), 0);
  const std::string text =
      test_support::Written([p](std::FILE* f) { Print_Generated_Collectives(p, nullptr, f); });
  // Collective 1 has no entry for load case 10, printed as a dash, and 1.00 for load case 20; the
  // A marks the accidental situation.
  EXPECT_NE(text.find("\n    1    -   1.00  A \n"), std::string::npos) << text;

  // The warning of the accidental design situation comes before the rows.
  Rows(2, 1, 1, 0, 0);
  EXPECT_NE(script_.Transcript().find("Bemessungssituation"), std::string::npos);
}

TEST_F(Collective_Rows_Test, ThirtyLoadCasesPrintInListForm) {
  std::vector<Action> actions;
  for (int i = 1; i <= 30; ++i) actions.push_back({i, i == 1 ? 1 : 2, 0});
  Tables(actions);
  Proof_Record* p = New_Proof();
  p->number = 2;
  p->type = &type_;
  for (int k = 1; k <= 3; ++k) {
    Load_Collective_Record* c = New_Load_Collective(p);
    c->number = k;
    c->entry_count = 2;
    c->entries = static_cast<Collective_Entry*>(std::calloc(2, sizeof(Collective_Entry)));
    // Load case 10 is in all three collectives; the second entry moves on with k, giving 20, 30
    // and 40.
    c->entries[0] = Collective_Entry{10, 1, 1.0, 1.35, 1.35};
    c->entries[1] = Collective_Entry{10 * (k + 1), 1, 1.0, 1.5, 1.5};
  }
  Generation_Rule_Record* g = New_Generation_Rule(p);
  g->number = 4;
  const std::string text =
      test_support::Written([p, g](std::FILE* f) { Print_Generated_Collectives(p, g, f); });
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "generated_collectives.txt"));
  EXPECT_NE(text.find("\n1 0 -1 -1 3\n"), std::string::npos);
  // Load case 30 comes from the second collective, 10 * (2 + 1), with its factor of 1.5.
  EXPECT_NE(text.find("  30  1.50\n"), std::string::npos);
}

}  // namespace

namespace {

// Drives the property sheet with scripted buttons on top of the same tables and type_.
class Collective_Table_Sheet_Test : public Collective_Rows_Test {
 protected:
  void Run(const std::string& script, Load_Collective_Record* c, int expected) {
    script_.Use(script);
    // A failed ASSERT only leaves Run, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    EXPECT_EQ(Generate_Collective_Table_Sheet(&type_, c), expected);
    Exit_Prop_Sheets();
  }
};

TEST_F(Collective_Table_Sheet_Test, GeneratingTakesTheCollectivesLoadCasesAndFlags) {
  Tables({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}});
  // The rules are bit values, so this type offers rules 2 and 16, the two the test uses.
  type_.combination_rules = 2 | 16;
  type_.limit_states = 1;
  type_.combination_types = 1;
  Proof_Record* p = New_Proof();
  p->type = &type_;
  Load_Collective_Record* c = New_Load_Collective(p);
  c->combination_rule[0] = 2;
  c->limit_state[0] = 1;
  c->combination_type[0] = 1;
  c->variant[0] = 2;  // the second variable action leads
  c->entry_count = 2;
  c->entries = static_cast<Collective_Entry*>(std::calloc(2, sizeof(Collective_Entry)));
  // Tables marked every load case selected and unfavourable; the 0 here and the missing load case
  // 30 show that the sheet goes by the collective instead.
  c->entries[0] = Collective_Entry{10, 0, 1, 1, 1};
  c->entries[1] = Collective_Entry{20, 1, 1, 1, 1};
  // Button 30 returns 0 and leaves the two entries in place; button 32 generates and returns 1.
  ASSERT_NO_FATAL_FAILURE(Run("button 30\n", c, 0));
  EXPECT_EQ(c->entry_count, 2);

  ASSERT_NO_FATAL_FAILURE(Run("button 32\n", c, 1));
  ASSERT_EQ(c->entry_count, 2);
  EXPECT_EQ(c->variant[0], 2);
  EXPECT_EQ(c->entries[0].unfavourable, 0);
  EXPECT_DOUBLE_EQ(c->entries[0].factor, 1.0);
  // Action 3 leads but has no load case in the collective, so load case 20 is reduced to 0.7 * 1.5
  // = 1.05.
  EXPECT_DOUBLE_EQ(c->entries[1].factor, 0.7 * 1.5);  // accompanying

  // The bridge rule keeps the leading action's table position; load cases
  // outside bridge folders get zero factors.
  c->combination_rule[0] = 16;
  c->variant[0] = 1;
  ASSERT_NO_FATAL_FAILURE(Run("button 32\n", c, 1));
  EXPECT_EQ(c->combination_rule[0], 16);
  EXPECT_EQ(c->variant[0], 1);
  // The zero-factor load case stays in the list; only its factor changes from 1.05 to 0.
  ASSERT_EQ(c->entry_count, 2);
  EXPECT_DOUBLE_EQ(c->entries[1].factor, 0.0);
}

}  // namespace
