// Load-collective generation: the drivers, the collectives they keep, and
// the free-digit walk against the full counter.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/winlib.h"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_cases.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/lkom_tree.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

struct Action {
  int number, type_code, category, cases;  // cases: load cases 10 * number + 1 ...
};

class Generation_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                             test_support::Generation_Work,
                                                             test_support::Proof_Load_Tables,
                                                             test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    Proof_Module.generation_limit = 3000;
    type_ = Proof_Type_Record{};
    type_.calculation = 1;
    type_.default_combination_rule = 1;
    type_.default_limit_state = 1;
    // Combination type 2: a DIN 1055-100 ultimate generation takes the
    // ordinary partial factors (type 1 would take those of fatigue).
    type_.default_combination_type = 2;
    type_.characteristic_factor = 1.0;
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
    proof_->type = &type_;
    Generation_Full_Enumeration = 0;
    Generation_Case_Cap = 100000000LL;
  }
  void TearDown() override {
    Prepare_Generation_Proof();
    Generation_Full_Enumeration = 0;
    Generation_Case_Cap = 100000000LL;
    With_Module_State::TearDown();
  }
  // Actions with their load cases (all additive) and imperfections 1..n.
  static void Tables(const std::vector<Action>& actions, int imperfections = 0) {
    int cases = 0;
    for (const Action& a : actions) cases += a.cases;
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions) Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(cases);
    for (std::size_t i = 0; i < actions.size(); ++i)
      for (int k = 1; k <= actions[i].cases; ++k)
        Add_Proof_Load_Case(10 * actions[i].number + k, nullptr, static_cast<int>(i), 0);
    Init_Proof_Imperfection_Table(imperfections);
    for (int k = 1; k <= imperfections; ++k) Add_Proof_Imperfection(k, nullptr);
    Finish_Proof_Load_Tables();
    Build_Generation_Factor_Tables();
  }
  // Loads the defaults, the settings and the standard factors, then runs.
  void Generate(int rule, int limit_state, int combination, bool leading_unfavourable) {
    Load_Generation_Rule(nullptr);
    Generation_Settings.proof_position = 0;
    Generation_Settings.combination_rule = rule;
    Generation_Settings.limit_state = limit_state;
    Generation_Settings.combination = combination;
    Generation_Settings.leading_unfavourable = leading_unfavourable;
    Generation_Settings.factorisation = 1;
    Generation_Settings.design_situation = 0;
    Compute_Standard_Generation_Factors();
    Do_Generate_Lkoms();
  }
  // The collectives of the generation proof as text, one a line.
  static std::string Collectives() {
    std::string s;
    for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) {
      char line[64];
      std::snprintf(line, sizeof line, "%d %s:", c->number, c->name);
      s += line;
      for (int i = 0; i < c->entry_count; ++i) {
        std::snprintf(line, sizeof line, " %d*%.3f*%.3f", c->entries[i].number, c->entries[i].psi,
                      c->entries[i].gamma);
        s += line;
      }
      s += "\n";
    }
    return s;
  }
  static int Count() {
    int n = 0;
    for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) ++n;
    return n;
  }
  Proof_Type_Record type_{};
  Proof_Record* proof_ = nullptr;
};

}  // namespace

TEST_F(Generation_Test, ThreePermanentLoadCases) {
  Tables({{1, 1, 0, 3}});
  Generate(0, 0, 0, false);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 8);
  EXPECT_EQ(Count(), 8);
  EXPECT_EQ(Generation_Proof.collective_count, 8);
  const std::string text = Collectives();
  const std::string blanks(9, ' ');
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "1 Lastkollektiv Auto #1" + blanks + ": 11*1.000*1.000 12*1.000*1.000 13*1.000*1.000");
  EXPECT_NE(text.find("8 Lastkollektiv Auto #8" + blanks +
                      ": 11*1.000*1.350 12*1.000*1.350 13*1.000*1.350\n"),
            std::string::npos)
      << text;
  Generate(0, 0, 0, true);  // leading unfavourable: all favourable is out
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 7);
  EXPECT_EQ(Collectives().find("11*1.000*1.000 12*1.000*1.000 13*1.000*1.000"), std::string::npos);
  // Every action ends selected.
  EXPECT_EQ(Proof_Load_Tables.actions.entries[0].selected, 1);
}

TEST_F(Generation_Test, EurocodeLeadingActions) {
  // One permanent load case (1.35 / 1.0) and three variable actions of
  // category A with one load case each (psi0 0.7, gamma 1.5 / 0; a
  // favourable variable load case drops out).  With the leading action
  // unfavourable: 3 leading actions x 2 permanent states x 4 sets of
  // accompanying load cases (each 0.7 * 1.5) = 24.  Without, also the cases
  // whose leading load case is favourable: 2 permanent states x the sets of
  // at most two of the three accompanying at 0.7 * 1.5 (7), 14 more: 38.
  Tables({{1, 1, 0, 1}, {2, 2, 0, 1}, {3, 2, 0, 1}, {4, 2, 0, 1}});
  Generate(1, 0, 0, true);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 24);
  Generate(1, 0, 0, false);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 38);
  Generation_Full_Enumeration = 1;
  Generate(1, 0, 0, false);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 38);
  EXPECT_EQ(Generation_Cases_Visited, 48);
}

TEST_F(Generation_Test, ImperfectionsOfANonlinearType) {
  type_.calculation = 2;
  Tables({{1, 1, 0, 1}}, 3);
  Load_Generation_Rule(nullptr);
  Generation_Settings.combination_rule = 0;
  Generation_Settings.leading_unfavourable = 0;
  Generation_Settings.plus_minus = 1;
  Generation_Settings.different_imperfections = 1;
  Generation_Settings.without_imperfections = 0;
  Generation_Settings.factorisation = 1;
  Compute_Standard_Generation_Factors();
  Do_Generate_Lkoms();
  // Per load-case state: the 7 non-empty subsets of 3 with their signs.
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 2 * 26);
  // Without-imperfections off, different off: exactly one each.
  Generation_Settings.different_imperfections = 0;
  Do_Generate_Lkoms();
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 2 * 6);
  for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next)
    EXPECT_EQ(c->entry_count, 2);
}

TEST_F(Generation_Test, LimitCapAndDin18800) {
  Tables({{1, 1, 0, 3}});
  Proof_Module.generation_limit = 3;
  Generate(0, 0, 0, false);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 4);
  EXPECT_EQ(Generation_Aborted, 0);
  Generation_Rule_Record* rule = Save_Generation_Rule(proof_, nullptr);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->collectives_yielded, -4);

  Proof_Module.generation_limit = 3000;
  Tables({{1, 1, 0, 12}});
  Generation_Case_Cap = 1000;
  Generate(0, 0, 0, false);
  EXPECT_EQ(Generation_Aborted, 2);
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 1000);
  Save_Generation_Rule(proof_, rule);
  EXPECT_EQ(rule->collectives_yielded, -3001);

  // DIN 18800 without main combinations and no selected action: none.
  Generation_Case_Cap = 100000000LL;
  Tables({{1, 1, 0, 2}, {2, 2, 0, 1}});
  Load_Generation_Rule(nullptr);
  Generation_Settings.combination_rule = 2;
  Generation_Settings.main_combinations = 0;
  Compute_Standard_Generation_Factors();
  for (int i = 0; i < Proof_Load_Tables.actions.count; ++i) Proof_Load_Tables.actions.entries[i].selected = 0;
  Do_Generate_Lkoms();
  EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 0);
}

TEST_F(Generation_Test, RegenerateKeepsEverySelectedFlag) {
  std::vector<Action> actions;
  for (int i = 1; i <= 130; ++i) actions.push_back({i, 1, 0, 0});
  Tables(actions);
  Load_Generation_Rule(nullptr);
  for (int i = 0; i < 130; ++i) Proof_Load_Tables.actions.entries[i].selected = i % 2;
  Regenerate_Lkoms();
  for (int i = 0; i < 130; ++i) EXPECT_EQ(Proof_Load_Tables.actions.entries[i].selected, i % 2) << i;
}

TEST_F(Generation_Test, FreeDigitsGiveTheCollectivesOfTheFullCounter) {
  struct Model {
    const char* what;
    std::vector<Action> actions;
    int imperfections;
    int rule;
    // Effect modes and groupings of the load cases, in table order.
    std::vector<int> modes, groupings;
    bool nonlinear, plus_minus, leading;
  };
  const Model models[] = {
      {"modes", {{1, 1, 0, 2}, {2, 2, 0, 2}, {3, 2, 6, 1}}, 0, 1, {3, 2, 1, 3, 3}, {0, 0, 0, 0, 0},
       false, false, true},
      {"groupings", {{1, 1, 0, 2}, {2, 2, 0, 3}}, 0, 0, {3, 3, 3, 2, 3}, {1, 1, 2, 2, 0}, false,
       false, false},
      {"imperfections", {{1, 1, 0, 2}, {2, 4, 8, 1}}, 2, 0, {3, 3, 3}, {1, 0, 0}, true, true,
       true},
      {"DIN 18800", {{1, 1, 0, 1}, {2, 2, 0, 2}, {3, 2, 7, 1}}, 0, 2, {3, 3, 1, 3}, {0, 1, 1, 0},
       false, false, false},
      {"characteristic", {{1, 1, 0, 2}, {2, 2, 0, 2}}, 1, 3, {3, 3, 3, 2}, {0, 3, 3, 0}, true,
       false, false},
  };
  for (const Model& m : models) {
    type_.calculation = m.nonlinear ? 2 : 1;
    std::string results[2];
    long long visited[2];
    for (int full = 0; full < 2; ++full) {
      Tables(m.actions, m.imperfections);
      // A rule with the model's modes and groupings (imperfection 1 joins
      // grouping 1).
      Generation_Rule_Record* rule = New_Generation_Rule(proof_);
      std::vector<Generation_Rule_Entry> entries;
      for (int i = 0; i < Proof_Load_Tables.load_cases.count; ++i)
        entries.push_back({2, Proof_Load_Tables.load_cases.entries[i].number,
                           m.modes[static_cast<std::size_t>(i)],
                           m.groupings[static_cast<std::size_t>(i)]});
      for (int k = 1; k <= m.imperfections; ++k) entries.push_back({3, k, 3, k == 1 ? 1 : 0});
      rule->entries = static_cast<Generation_Rule_Entry*>(
          std::malloc(sizeof(Generation_Rule_Entry) * entries.size()));
      std::copy(entries.begin(), entries.end(), rule->entries);
      rule->entry_count = static_cast<int>(entries.size());
      rule->combination_rule = m.rule;
      const int32_t options[7] = {0, 0, 1, 1, m.plus_minus, m.leading, 1};
      std::copy(options, options + 7, rule->generation_settings);
      Load_Generation_Rule(rule);
      for (int i = 0; i < Proof_Load_Tables.actions.count; ++i) Proof_Load_Tables.actions.entries[i].selected = 1;
      Load_Generation_Factors(rule);
      Generation_Full_Enumeration = full;
      Do_Generate_Lkoms();
      results[full] = Collectives();
      visited[full] = Generation_Cases_Visited;
      Free_Generation_Rule(rule);
    }
    EXPECT_FALSE(results[1].empty()) << m.what;
    EXPECT_EQ(results[0], results[1]) << m.what;
    EXPECT_LT(visited[0], visited[1]) << m.what;
  }
}

TEST_F(Generation_Test, EscEndsARunInEachDriver) {
  // An imperfection that must be applied, in a linear proof: the full
  // counter rejects each of the 2^20 cases of a pass.
  test_support::Headless_Script script("generation_esc");
  ASSERT_TRUE(script.Ok());
  Tables({{1, 1, 0, 20}, {2, 2, 0, 1}}, 1);
  Generation_Full_Enumeration = 1;
  for (int rule : {0, 2, 3}) {
    script.Use("key 0x1b\n");
    Load_Generation_Rule(nullptr);
    Proof_Load_Tables.imperfections.entries[0].effect_mode = 2;
    Generation_Settings.combination_rule = rule;
    Compute_Standard_Generation_Factors();
    Do_Generate_Lkoms();
    EXPECT_EQ(Generation_Aborted, 1) << rule;
    EXPECT_EQ(Generation_Cases_Visited, 65536) << rule;
    EXPECT_EQ(N_GENERATED_LKOMS_EXIST, 0) << rule;
  }
  host::ReloadConfig();
  host::ResetEventSource();
}

TEST_F(Generation_Test, ProgressTextEveryMillionCasesWhileTheMainSheetIsOpen) {
  test_support::Headless_Script script("generation_progress");
  ASSERT_TRUE(script.Ok());
  script.Use("");
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  // 2^20 cases, all rejected (an imperfection that must be applied in a
  // linear proof), in one pass of the characteristic driver.
  Tables({{1, 1, 0, 20}}, 1);
  Generation_Full_Enumeration = 1;
  for (int open : {0, 1}) {
    Proof_Main_Sheet_Open = open;
    Load_Generation_Rule(nullptr);
    Proof_Load_Tables.imperfections.entries[0].effect_mode = 2;
    Generation_Settings.combination_rule = 3;
    Compute_Standard_Generation_Factors();
    Do_Generate_Lkoms();
    EXPECT_EQ(Generation_Cases_Visited, 1 << 20);
    EXPECT_STREQ(Generation_Progress_Text(),
                 open ? "1 Millionen F\x84lle untersucht / 0 Kollektive gefunden / abbrechen mit [Esc]"
                      : "");
  }
  Proof_Main_Sheet_Open = 0;
  host::ReloadConfig();
  host::ResetEventSource();
}
