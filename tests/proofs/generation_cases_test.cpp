// The cases of a generation run in their order, and the case filters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proofs/model/generation.hpp"
#include "proofs/model/generation_cases.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

class Generation_Cases_Test
    : public test_support::ModuleStateTest<test_support::Generation_Work,
                                           test_support::Proof_Load_Tables> {
 protected:
  void SetUp() override {
    type_ = Proof_Type_Record{};
    type_.calculation = 2;
    Generation_Proof = Proof_Record{};
    Generation_Proof.type = &type_;
    Generation_Settings = Generation_Settings_Record{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
  }
  void TearDown() override {
    Generation_Proof = Proof_Record{};
    With_Module_State::TearDown();
  }
  // Actions of the given type codes; load cases (number, action position,
  // group code); folders (type, parent index, own index), all of action 0.
  struct Folder {
    int type, parent;
  };
  static void Tables(const std::vector<int>& action_types, const std::vector<Folder>& folders,
                     const std::vector<std::vector<int>>& cases, int imperfections = 0) {
    Init_Proof_Action_Table(static_cast<int>(action_types.size()));
    for (std::size_t i = 0; i < action_types.size(); ++i)
      Add_Proof_Action(static_cast<int>(i) + 1, nullptr, action_types[i], 0, 0, 0, 0);
    Init_Proof_Folder_Table(static_cast<int>(folders.size()));
    for (std::size_t i = 0; i < folders.size(); ++i)
      Add_Proof_Folder(nullptr, 0, folders[i].parent, folders[i].type, static_cast<int>(i));
    Init_Proof_Load_Case_Table(static_cast<int>(cases.size()));
    for (const std::vector<int>& c : cases) Add_Proof_Load_Case(c[0], nullptr, c[1], c[2]);
    Init_Proof_Imperfection_Table(imperfections);
    for (int k = 1; k <= imperfections; ++k) Add_Proof_Imperfection(k, nullptr);
    Finish_Proof_Load_Tables();
    Build_Generation_Factor_Tables();
    Load_Generation_Rule(nullptr);
    for (int i = 0; i < Generation_Factor_Tables[kFactors_Imperfections].count; ++i)
      Generation_Factor_Tables[kFactors_Imperfections].rows[i].in_use = 1;
  }
  // The load-case states of the case as text, "1 2 -1".
  static std::string States() {
    std::string s;
    for (int i = 0; i < Proof_Load_Tables.load_cases.count; ++i)
      s.append(i ? " " : "").append(std::to_string(Proof_Load_Tables.load_cases.entries[i].case_state));
    return s;
  }
  // The applied imperfections with their signs, "+1-2".
  static std::string Imperfections() {
    std::string s;
    for (int i = 0; i < Proof_Load_Tables.imperfections.count; ++i) {
      const Proof_Imperfection_Entry& m = Proof_Load_Tables.imperfections.entries[i];
      if (m.applied_state == 2) s.append(m.sign > 0 ? "+" : "-").append(std::to_string(m.number));
    }
    return s;
  }
  template <class F>
  static std::vector<std::string> Visit(F describe) {
    std::vector<std::string> v;
    for (int more = Next_Generation_Case(1); more; more = Next_Generation_Case(0)) {
      v.push_back(describe());
      if (v.size() > 10000) break;
    }
    return v;
  }
  Proof_Type_Record type_{};
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(Generation_Cases_Test, VisitOrders) {
  Tables({1}, {}, {});
  EXPECT_EQ(Visit(States), Strings{""});

  Tables({1}, {}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(Visit(States), (Strings{"1 1 1", "2 1 1", "1 2 1", "2 2 1", "1 1 2", "2 1 2", "1 2 2",
                                    "2 2 2"}));

  // Alternative group 3 of three load cases and one additive load case.
  Tables({1}, {}, {{1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {4, 0, 0}});
  const Strings group = Visit(States);
  EXPECT_EQ(group.size(), 12u);
  EXPECT_EQ(group[0], "1 0 0 1");
  EXPECT_EQ(group[3], "2 0 0 2");
  EXPECT_EQ(group[4], "0 1 0 1");
  EXPECT_EQ(group[11], "0 0 2 2");

  // A group of one member acts always; a group above 250 acts additively.
  Tables({1}, {}, {{1, 0, 2}, {2, 0, 0}});
  Proof_Load_Tables.load_cases.entries[1].group = 260;
  Proof_Last_Group_Number = 260;
  EXPECT_EQ(Visit(States), (Strings{"1 1", "2 1", "1 2", "2 2"}));

  // A general alternative folder with two subfolders, one load case each:
  // the load case of the subfolder that is off carries -1.
  Tables({1}, {{1, -1}, {0, 0}, {0, 0}}, {{1, 0, -2}, {2, 0, -3}});
  EXPECT_EQ(Visit(States), (Strings{"1 -1", "2 -1", "-1 1", "-1 2"}));
}

TEST_F(Generation_Cases_Test, ImperfectionsWithSigns) {
  Tables({1}, {}, {}, 3);
  Generation_Settings.plus_minus = 1;
  const Strings cases = Visit(Imperfections);
  EXPECT_EQ(cases, (Strings{"",        "+1",       "-1",       "+2",       "-2",       "+1+2",
                            "-1+2",    "+1-2",     "-1-2",     "+3",       "-3",       "+1+3",
                            "-1+3",    "+1-3",     "-1-3",     "+2+3",     "-2+3",     "+2-3",
                            "-2-3",    "+1+2+3",   "-1+2+3",   "+1-2+3",   "-1-2+3",   "+1+2-3",
                            "-1+2-3",  "+1-2-3",   "-1-2-3"}));
  // Not nonlinear: no imperfection is ever applied.
  type_.calculation = 1;
  EXPECT_EQ(Visit(Imperfections), Strings{""});
}

TEST_F(Generation_Cases_Test, Filters) {
  // Permanent action 1 with load cases 1, 2; variable action 2 with 3.
  Tables({1, 2}, {}, {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}}, 2);
  Proof_Load_Case_Entry* c = Proof_Load_Tables.load_cases.entries;
  Proof_Imperfection_Entry* m = Proof_Load_Tables.imperfections.entries;
  const Proof_Action_Entry* permanent = &Proof_Load_Tables.actions.entries[0];
  const Proof_Action_Entry* variable = &Proof_Load_Tables.actions.entries[1];
  Next_Generation_Case(1);

  // F1: none applied needs the switch; two applied need the other.
  EXPECT_EQ(Generation_Filter_Imperfections(), 0);
  Generation_Settings.without_imperfections = 1;
  EXPECT_EQ(Generation_Filter_Imperfections(), 1);
  m[0].applied_state = m[1].applied_state = 2;
  EXPECT_EQ(Generation_Filter_Imperfections(), 0);
  Generation_Settings.different_imperfections = 1;
  EXPECT_EQ(Generation_Filter_Imperfections(), 1);
  Generation_Factor_Tables[kFactors_Imperfections].rows[1].in_use = 0;
  Generation_Settings.different_imperfections = 0;
  EXPECT_EQ(Generation_Filter_Imperfections(), 1);  // only one counts

  // F2: load cases 1 and 3 in grouping 1; an off member takes no part.
  Grouping_Member_Lists[0][0] = Generation_List_Item{2, &c[0]};
  Grouping_Member_Lists[0][1] = Generation_List_Item{2, &c[2]};
  Grouping_Member_Lists[0][2] = Generation_List_Item{0, nullptr};
  c[0].case_state = 1, c[2].case_state = 2;
  EXPECT_EQ(Generation_Filter_Groupings(), 0);
  EXPECT_EQ(Generation_Filter_Groupings_Secondary(permanent), 1);  // 3 is another action's
  EXPECT_EQ(Generation_Filter_Groupings_Secondary(variable), 0);
  c[2].case_state = 0;
  EXPECT_EQ(Generation_Filter_Groupings(), 1);
  c[2].case_state = -1;
  EXPECT_EQ(Generation_Filter_Groupings(), 1);

  // F3: a load case in mode 2 must act unfavourably; an imperfection in
  // mode 2 must be applied.
  c[1].effect_mode = 2, c[1].case_state = 1;
  EXPECT_EQ(Generation_Filter_Effect_Modes(), 0);
  c[1].case_state = 2;
  EXPECT_EQ(Generation_Filter_Effect_Modes(), 1);
  m[0].effect_mode = 2, m[0].applied_state = 1;
  EXPECT_EQ(Generation_Filter_Effect_Modes(), 0);

  // F4 and F5.
  c[2].case_state = 2;
  EXPECT_EQ(Generation_Filter_Secondary(permanent), 0);
  EXPECT_EQ(Generation_Filter_Secondary(variable), 1);
  EXPECT_EQ(Generation_Filter_Leading(variable), 1);
  c[2].case_state = 1;
  EXPECT_EQ(Generation_Filter_Leading(variable), 0);
  Generation_Settings.leading_unfavourable = 0;
  EXPECT_EQ(Generation_Filter_Leading(variable), 1);
}
