// Timber rules: kmod, the creep factor and the export writers of timber
// proofs; the design situation of a collective.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "annex/na_ec5_block.hpp"
#include "annex/na_set.hpp"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"
#include "proofs/proof_fixture.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

// One row of the action table that Tables() builds. The type code and category lead to the psi 2
// value, and the duration code is the index into the kmod values: 0 staendig, 2 mittel, 3 kurz, 4
// sehr kurz.
struct Action {
  int number, type_code, category, duration, automatic;
};

// SetUp leaves the load tables to the tests: each calls Tables() first, since kmod, psi 2 and the
// design situation all depend on the actions entered there.
class Timber_Rules_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                               test_support::Proof_Load_Tables,
                                                               test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Factor_Tables();
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
  }
  // The actions, each with its load case 10 * number + 1.
  static void Tables(std::initializer_list<Action> actions) {
    // A test may call this again to replace its tables, as ParameterLinesOfTheSituations does
    // between its strength and deflection parts.
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions)
      Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, a.duration, a.automatic);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(static_cast<int>(actions.size()));
    int i = 0;
    // A load case names its action by position in the list, not by number: action 2 in second
    // place gets load case 21 with index 1.
    for (const Action& a : actions) Add_Proof_Load_Case(10 * a.number + 1, nullptr, i++, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
  }
  // Entries hold the action number, two psi and two gamma values. Number 4 and the name "Regel"
  // return in the first line of the exports.
  Extremal_Rule_Record* Rule(std::initializer_list<Extremal_Entry> entries) {
    return proof_fixture::Rule(proof_, 4, "Regel", entries);
  }
  Proof_Record* proof_ = nullptr;
  proof_fixture::Shipped_Annex annex_;
};

}  // namespace

TEST_F(Timber_Rules_Test, DurationGroupsAreCumulativeCases) {
  // staendig 0.6, mittel 0.8, kurz 0.9 (the settings' kmod by class).
  Tables({{1, 1, 0, 0, 0}, {2, 2, 0, 2, 0}, {3, 2, 0, 3, 0}});
  // The entries are deliberately not in order of kmod. Cases are numbered by rising kmod, but
  // inside a case the entries keep the order of the rule, so case 3 lists 3, 1, 2. Each case also
  // takes in the actions of longer duration, because the shortest load duration in a combination
  // decides its kmod.
  const Extremal_Rule_Record* r =
      Rule({{3, 1.5, 0.6, 1.5, 0.0}, {1, 1.0, 1.0, 1.35, 1.0}, {2, 1.5, 0.7, 1.5, 0.0}});
  const std::string text = Written([&](std::FILE* f) { Export_Timber_Strength_Rule(f, proof_, r, 1); });
  // Only the part before the end mark is compared; the raw entries follow it.
  EXPECT_EQ(text.substr(0, text.find(" / #EOF")),
            "    4 1 3 'Regel                         ' 2 /\n"
            "    3 / \n"
            "    1 1 1 'Fall 1 (kmod=0.60)' 1 /\n    0 2 0 1.300000 0.600000 \n"
            "   1    1.00  1.00   1.35  1.00\n"
            "    2 1 2 'Fall 2 (kmod=0.80)' 1 /\n    0 2 0 1.300000 0.800000 \n"
            "   1    1.00  1.00   1.35  1.00\n   2    1.50  0.70   1.50  0.00\n"
            "    3 1 3 'Fall 3 (kmod=0.90)' 1 /\n    0 2 0 1.300000 0.900000 \n"
            "   3    1.50  0.60   1.50  0.00\n   1    1.00  1.00   1.35  1.00\n"
            "   2    1.50  0.70   1.50  0.00\n");
  // The line with the number of cases ends in "/ " and a blank, and the end mark in "#EOF", so
  // neither is counted.
  EXPECT_EQ(Count_Of(text, "/\n"), 1 + 3 + 3);  // rule line, three cases, three raw entries

  // kmod values closer than 0.0001 form one group.
  Current_Proof_Settings.kmod[2] = 0.60005;
  // One group number per entry, in the order of the rule and counted from 1: entry 0 is action 3
  // with kmod 0.9, hence group 2, while 0.6 and 0.60005 share group 1.
  int groups[3];
  double kmod[kTimber_Groups_Max];
  EXPECT_EQ(Timber_Duration_Groups(r, 0, groups, kmod), 2);
  EXPECT_EQ(groups[1], 1);
  EXPECT_EQ(groups[2], 1);
  EXPECT_EQ(groups[0], 2);
}

TEST_F(Timber_Rules_Test, ParameterLinesOfTheSituations) {
  Tables({{1, 1, 0, 0, 0}, {2, 99, 0, 3, 0}});
  const Extremal_Rule_Record* r = Rule({{1, 1.0, 1.0, 1.0, 1.0}, {2, 1.0, 1.0, 1.0, 0.0}});
  // An accidental action: one case with gamma M 1.0 and the accidental kmod 0.9.
  const std::string din = Written([&](std::FILE* f) { Export_Timber_Strength_Rule(f, proof_, r, 257); });
  // The search text is the start of the first raw entry, so the comparison covers everything up to
  // and including the end mark. The kmod is the larger of 0.6 (permanent) and 0.9 (kurz).
  EXPECT_EQ(din.substr(0, din.find("        1 ")),
            "    4 257 2 'Regel                         ' 1 /\n    0 2 0 1.000000 0.900000 \n / #EOF\n");

  const NA_EC5_Block* b = Get_NA_EC5_Block();
  ASSERT_NE(b, nullptr);
  const std::string ec5 = Written([&](std::FILE* f) { Export_EC5_Strength_Rule(f, proof_, r, 257); });
  char line[96];
  // The expected line is built from the annex block, so it follows the annex values. Row 3 of kmod
  // is the duration code of action 2.
  std::snprintf(line, sizeof line, "    0 3 0 %f %f %f\n / #EOF\n", b->gamma_M_accidental, b->kmod[3][0],
                b->gamma_M_accidental);
  EXPECT_NE(ec5.find(line), std::string::npos) << ec5;

  // Deflection parts: a permanent action counts zero in part A and kdef in part B.
  Tables({{1, 1, 0, 0, 0}, {2, 2, 0, 2, 0}});
  // With every gamma at 1.0 or 0.0, the changes in the psi columns come from psi 2 and kdef alone.
  Extremal_Rule_Record* d = Rule({{1, 1.0, 1.0, 1.0, 1.0}, {2, 1.0, 0.7, 1.0, 0.0}});
  const std::string part = Written([&](std::FILE* f) { Export_Timber_Deflection_Rule(f, proof_, d, 1); });
  EXPECT_NE(part.find("    1 1 2 'Teil A: wQ,inst < wA,req' 1 /\n    1 0 0   1 \n"
                      "   1    0.00  0.00   0.00  0.00\n   2    1.00  0.70   1.00  0.00\n"),
            std::string::npos);
  // Part B: psi2 of imposed loads (category A) 0.3, kdef 0.6: 1.0 + 0.18, 0.7 + 0.18.
  EXPECT_NE(part.find("    2 1 2 'Teil B: wfin - wG,inst < wB,req' 1 /\n    1 0 0   2 \n"
                      "   1    0.60  0.60   1.00  1.00\n   2    1.18  0.88   1.00  0.00\n / #EOF\n"),
            std::string::npos)
      << part;

  // Creep: both gammas times 1 + kdef = 1.6.
  const std::string creep = Written([&](std::FILE* f) { Export_Timber_Creep_Rule(f, proof_, d, 1); });
  // The permanent entry shows both products; the lower gamma of action 2 is 0.0 and would stay so.
  EXPECT_NE(creep.find("        1 1.000000 1.000000 1.600000 1.600000 /\n"), std::string::npos);

  // EC5 deflection with only w_net,fin switched on: one part, numbered 1.
  proof_->options[2] = proof_->options[3] = 0;
  proof_->options[4] = 1;
  const std::string net = Written([&](std::FILE* f) { Export_EC5_Deflection_Rule(f, proof_, d, 1); });
  // The case number counts the parts written, so part C becomes case 1, while the 3 closing its
  // parameter line still marks it as part C.
  EXPECT_NE(net.find("' 2 /\n    1 / \n    1 1 2 'Teil C: wnet,fin' 1 /\n    1 0 0   3 \n"),
            std::string::npos)
      << net;
}

TEST_F(Timber_Rules_Test, KmodOfWindAndPsiOfConstraints) {
  Tables({{1, 2, 7, 4, 1}, {2, 4, 7, 0, 0}, {3, 4, 8, 0, 0}});
  NA_EC5_Block* b = Get_NA_EC5_Block();
  ASSERT_NE(b, nullptr);
  // EN 1995-1-1 Table 3.1, solid timber in service class 1: kurz 0.9, sehr kurz 1.1.
  b->na1_actions = 1;
  // With na1_actions set, wind gets the mean of kurz and sehr kurz, (0.9 + 1.1) / 2 = 1.0;
  // cleared, it gets the plain 1.1 of duration 4.
  EXPECT_DOUBLE_EQ(Get_Kmod_EC5(Find_Proof_Action(1)), 1.0);
  b->na1_actions = 0;
  EXPECT_DOUBLE_EQ(Get_Kmod_EC5(Find_Proof_Action(1)), 1.1);
  EXPECT_DOUBLE_EQ(Get_Kmod_EC5(nullptr), 0.0);
  // Both actions are of type 4, yet category 7 gives a fixed 1.0 while category 8 matches its
  // entry in the psi 2 table.
  EXPECT_DOUBLE_EQ(Get_Psi2_DIN1045(Find_Proof_Action(2)), 1.0);
  EXPECT_DOUBLE_EQ(Get_Psi2_DIN1045(Find_Proof_Action(3)), DIN1045_psi_2[8]);
  EXPECT_DOUBLE_EQ(Get_Max_Kmod(0, nullptr), 0.0);
  // Collective entries name load cases, not actions: 21 leads to action 2 (staendig), 11 to action
  // 1 (sehr kurz). The larger kmod stands second, so taking just the first entry would fail.
  const Collective_Entry entries[2] = {{21, 1, 1.0, 1.0, 1.0}, {11, 1, 1.0, 1.5, 1.5}};
  EXPECT_DOUBLE_EQ(Get_Max_Kmod(2, entries), 1.1);  // sehr kurz of the settings
}

TEST_F(Timber_Rules_Test, DesignSituationOfACollective) {
  Tables({{1, 1, 0, 0, 0}, {2, 99, 0, 0, 0}, {3, 100, 0, 0, 0}});
  Load_Collective_Record* c = proof_fixture::Collective(proof_, 1, "K", {{21, 1, 1.0, 1.0, 0}});
  EXPECT_EQ(Has_Accidental_Load_Case(c), 1);
  EXPECT_EQ(Has_Earthquake_Load_Case(c), 0);
  // Load case 31 belongs to action 3 of type 100. Changing the entry in place turns both answers
  // round, so they must be worked out from the entries at each call.
  c->entries[0].number = 31;
  EXPECT_EQ(Has_Accidental_Load_Case(c), 0);
  EXPECT_EQ(Has_Earthquake_Load_Case(c), 1);
  // The entry for load case 31 is still in the array; the count alone makes the collective empty.
  c->entry_count = 0;
  EXPECT_EQ(Has_Earthquake_Load_Case(c), 0);
  EXPECT_EQ(Has_Accidental_Load_Case(nullptr), 0);
}
