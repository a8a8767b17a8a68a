// Entry lists of extremal rules: standard, user-defined and bridge entries,
// the national annex's leading coefficient and the design-situation tests.
// The expected factors are those of the codes' tables (DIN 1055-100
// Tables A.2 and A.3, EN 1990 Table A1.1), not the program's.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "loads/model/bridge_settings.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// An action of the fixture: number, type code, category index, duration
// class.
struct Action {
  // category is a zero-based index, and -1 leaves the action without sub-classification. duration
  // indexes the kmod settings: 3 is "kurz", 4 is "sehr kurz".
  int number, type_code, category, duration;
};

// The factors of one entry.
struct Factors {
  // An action number when the entries are built over actions (basis 0), a load case number when
  // they are built over load cases (basis 1).
  int number;
  // psi_dom applies when the action leads, psi_sub when it accompanies. An imposed load of {1,
  // 0.7, 1.5, 0} thus counts 1.5 as leading, 1.05 as accompanying and nothing when favourable.
  double psi_dom, psi_sub, gamma_sup, gamma_inf;
};

// Tables fills the global load tables and Type sets the defaults of the proof type. Standard then
// builds the list from those defaults, while User builds it from its own arguments and the
// selected flags in the tables. Both replace entries_ and count_, which Expect_Entries compares
// with the codes' factors. The message boxes of a run end up in the script's transcript.
class Extremal_Test : public test_support::ModuleStateTest<test_support::Proof_Load_Tables,
                                                           test_support::Proof_Settings,
                                                           test_support::Host_Config> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    type_ = Proof_Type_Record{};
    type_.extremal_modes = 1;
    proof_ = Proof_Record{};
    // proof_ points at type_, so later calls of Type take effect without linking the two again.
    proof_.type = &type_;
  }
  void TearDown() override {
    std::free(entries_);
    // The switches are globals that outlive a test; left set, they would silence the boxes or
    // force the accidental factors in the next one.
    Extremal_Quiet = 0;
    Extremal_Forced_Accidental = 0;
    Set_Bridge_Design_Settings(Bridge_Design_Settings{});
    With_Module_State::TearDown();
  }

  // Actions only; every action has one load case numbered 10 * its number.
  static void Tables(const std::vector<Action>& actions) {
    Init_Proof_Action_Table(static_cast<int>(actions.size()));
    for (const Action& a : actions)
      Add_Proof_Action(a.number, nullptr, a.type_code, a.category, 0, a.duration, 0);
    // There are no folders here, but the table is still set up, with a size of 0.
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(static_cast<int>(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i)
      Add_Proof_Load_Case(10 * actions[i].number, nullptr, static_cast<int>(i), 0);
    Init_Proof_Imperfection_Table(0);
    // Unlike the fixture for collectives, this one sets no selected flags; tests that depend on a
    // selection make it themselves.
    Finish_Proof_Load_Tables();
  }
  void Type(int id, int rule, int limit_state, int combination_type) {
    type_.id = id;
    type_.default_combination_rule = rule;
    type_.default_limit_state = limit_state;
    type_.default_combination_type = combination_type;
  }
  // Also fetches the rule, basis, limit state and combination type the builder settled on; a test
  // can compare them with what it gave to Type.
  void Standard() {
    std::free(entries_);
    entries_ = Build_Standard_Extremal_Entries(&proof_, &count_, &rule_, &basis_, &limit_state_,
                                               &combination_type_);
  }
  // The type's defaults are not passed on here, but its id still reaches the builder through
  // proof_.
  void User(int rule, int basis, int limit_state, int combination_type, int variant = 0) {
    std::free(entries_);
    entries_ = Build_User_Extremal_Entries(&proof_, &count_, rule, basis, limit_state,
                                           combination_type, variant);
  }
  static void Select_Actions(const std::vector<int>& numbers) {
    for (int i = 0; i < Proof_Load_Tables.actions.count; ++i) {
      Proof_Action_Entry& a = Proof_Load_Tables.actions.entries[i];
      // Clearing first makes the list the complete selection, so nothing carries over from an
      // earlier case. The numbers are action numbers, not table positions.
      a.selected = 0;
      for (int n : numbers) a.selected |= a.number == n;
    }
  }
  std::vector<Factors> Entries() const {
    std::vector<Factors> v;
    // Bounded by count_, so a null entries_ with a count of 0 gives an empty list.
    for (int i = 0; i < count_; ++i)
      v.push_back({entries_[i].number, entries_[i].psi_dom, entries_[i].psi_sub,
                   entries_[i].gamma_sup, entries_[i].gamma_inf});
    return v;
  }
  void Expect_Entries(const std::vector<Factors>& expected, const std::string& what) const {
    const std::vector<Factors> got = Entries();
    // Stops before the loop if the sizes differ, as the loop indexes both lists by the size of
    // one. It leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].number, expected[i].number) << what << " entry " << i;
      EXPECT_DOUBLE_EQ(got[i].psi_dom, expected[i].psi_dom) << what << " entry " << i;
      EXPECT_DOUBLE_EQ(got[i].psi_sub, expected[i].psi_sub) << what << " entry " << i;
      EXPECT_DOUBLE_EQ(got[i].gamma_sup, expected[i].gamma_sup) << what << " entry " << i;
      EXPECT_DOUBLE_EQ(got[i].gamma_inf, expected[i].gamma_inf) << what << " entry " << i;
    }
  }
  std::string Transcript() const { return script_.Transcript(); }
  // A new headless run whose transcript holds only what follows.
  void Fresh_Transcript() {
    script_.Use("");
    // The result of remove is ignored, because the file need not exist yet.
    std::remove((script_.Dir() + "/out/transcript.txt").c_str());
  }

  test_support::Headless_Script script_{"extremal_test"};
  Proof_Type_Record type_{};
  Proof_Record proof_{};
  Extremal_Entry* entries_ = nullptr;
  // -7 is a marker that no builder result in these tests uses, so an output left untouched can be
  // told from one set to 0.
  int count_ = -1, rule_ = -7, basis_ = -7, limit_state_ = -7, combination_type_ = -7;
};

// Permanent, imposed load (category A), accidental, earthquake, and an
// action without sub-classification.
const std::vector<Action> kBuilding = {
    {1, 1, 0, 0}, {2, 2, 0, 2}, {3, 99, 0, 4}, {4, 100, 0, 3}, {5, 2, -1, 2}};

}  // namespace

TEST_F(Extremal_Test, TypeWithoutExtremalRulesInTheModeGetsNoneAndLeavesTheAttributes) {
  Tables(kBuilding);
  Type(31, 1, 1, 1);
  type_.extremal_modes = 2;  // only in calculation mode 1
  Standard();
  // Without rules the builder returns null and sets the count to 0 but does not write the four
  // attributes, so a caller must not read them after a null result.
  EXPECT_EQ(entries_, nullptr);
  EXPECT_EQ(count_, 0);
  EXPECT_EQ(rule_, -7);
  EXPECT_EQ(basis_, -7);
  EXPECT_EQ(limit_state_, -7);
  EXPECT_EQ(combination_type_, -7);
}

TEST_F(Extremal_Test, StandardEntriesByCombinationRule) {
  Tables(kBuilding);
  struct Case {
    const char* what;
    int id, rule, limit_state, combination_type;
    std::vector<Factors> expected;
  };
  // DIN 1055-100 ultimate: gamma G 1.35 / 1.0, gamma Q 1.5 / 0, psi0 0.7 of
  // category A, the accidental and earthquake actions left out.  The
  // characteristic rule keeps them with plain factors.  Sub-classification
  // 0 (action 5) never gets an entry; permanent actions take psi 1.0.
  const Case cases[] = {
      {"DIN 1055-100 ultimate", 31, 1, 1, 1, {{1, 1, 1, 1.35, 1}, {2, 1, 0.7, 1.5, 0}}},
      {"DIN 1055-100 frequent", 31, 1, 2, 2, {{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}}},
      {"Eurocode ultimate", 41, 2, 1, 1, {{1, 1, 1, 1.35, 1}, {2, 1, 0.7, 1.5, 0}}},
      {"characteristic", 5, 8, 1, 1,
       {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 0}, {3, 1, 1, 1, 0}, {4, 1, 1, 1, 0}}},
  };
  // In the frequent case the imposed load leads with psi1 = 0.5 and accompanies with psi2 = 0.3,
  // both with gamma 1. Under the ultimate limit state it has 1 and 0.7 with gamma 1.5.
  for (const Case& c : cases) {
    Type(c.id, c.rule, c.limit_state, c.combination_type);
    Standard();
    Expect_Entries(c.expected, c.what);
    EXPECT_EQ(rule_, c.rule) << c.what;
    // Basis 0 means that the entries carry action numbers.
    EXPECT_EQ(basis_, 0) << c.what;
    EXPECT_EQ(limit_state_, c.limit_state) << c.what;
    EXPECT_EQ(combination_type_, c.combination_type) << c.what;
  }
  Type(31, 1, 3, 1);  // a limit state without tables
  Standard();
  EXPECT_EQ(entries_, nullptr);
  EXPECT_EQ(count_, 0);
}

TEST_F(Extremal_Test, RoofLoadsStayInAndDropOutOfTheQuasiPermanentCombination) {
  // Roofs (category index 5): psi0 = psi1 = psi2 = 0.
  Tables({{1, 1, 0, 0}, {2, 2, 5, 3}});
  Type(31, 1, 1, 1);
  // psi0 = 0 only removes the roof load as an accompanying action; as the leading one it still
  // counts with 1 * 1.5, so the entry stays.
  Standard();
  Expect_Entries({{1, 1, 1, 1.35, 1}, {2, 1, 0, 1.5, 0}}, "ultimate");
  Type(32, 1, 2, 4);
  Standard();
  // Here both coefficients would be psi2 = 0, so the roof load could never contribute and gets no
  // entry.
  Expect_Entries({{1, 1, 1, 1, 1}}, "quasi-permanent");
}

TEST_F(Extremal_Test, AltitudeSwitchChangesOnlyTheSnowColumn) {
  // Snow (category index 6) up to NN + 1000 m: psi1 0.2, psi2 0; above:
  // 0.5, 0.2.  The imposed load keeps 0.5, 0.3.
  Tables({{1, 2, 0, 2}, {2, 2, 6, 3}});
  Type(32, 1, 2, 2);
  Standard();
  Expect_Entries({{1, 0.5, 0.3, 1, 0}, {2, 0.2, 0, 1, 0}}, "up to 1000 m");
  // The switch is read when the entries are built; setting it and calling Standard again is
  // enough, without new tables.
  Current_Proof_Settings.snow_above_1000m = 1;
  Standard();
  Expect_Entries({{1, 0.5, 0.3, 1, 0}, {2, 0.5, 0.2, 1, 0}}, "above 1000 m");
  User(1, 0, 2, 1);  // rare: psi0 of snow 0.5 -> 0.7, psiX stays 1
  Expect_Entries({{1, 1, 0.7, 1, 0}, {2, 1, 0.7, 1, 0}}, "user, rare, above 1000 m");
}

TEST_F(Extremal_Test, CompareSeesCountFactorsAndOrder) {
  const Extremal_Entry a[] = {{1, 1, 1, 1.35, 1}, {2, 1, 0.7, 1.5, 0}};
  // The same two entries in reverse order; the comparison goes position by position and does not
  // look for matches.
  const Extremal_Entry swapped[] = {a[1], a[0]};
  Extremal_Entry changed[] = {a[0], a[1]};
  // Far below any printed precision, yet it must count as a difference: the comparison has no
  // tolerance.
  changed[1].gamma_inf = 1e-12;
  // The result is 0 for equal and 1 for different. It gives no ordering, so it cannot serve as a
  // sort comparison.
  EXPECT_EQ(Compare_Extremal_Entries(a, 2, a, 2), 0);
  EXPECT_EQ(Compare_Extremal_Entries(nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(Compare_Extremal_Entries(a, 2, swapped, 2), 1);
  EXPECT_EQ(Compare_Extremal_Entries(a, 2, changed, 2), 1);
  EXPECT_EQ(Compare_Extremal_Entries(a, 2, a, 1), 1);
  EXPECT_EQ(Compare_Extremal_Entries(a, 1, nullptr, 0), 1);
}

TEST_F(Extremal_Test, StateWordTwoOfTheNationalAnnexLeadsWithTheAccompanyingCoefficient) {
  NA_EC1_Block* ec1 = Get_NA_EC1_Block();
  ASSERT_NE(ec1, nullptr);
  // The annex block is shared, so both words are kept here and written back at the end of the
  // test.
  const int saved[2] = {ec1->switch_1, ec1->switch_2};
  // Permanent, imposed load (psi1 0.5, psi2 0.3), constraint (temperature:
  // 0.5, 0), wind (0.2, 0).
  Tables({{1, 1, 0, 0}, {2, 2, 0, 2}, {3, 4, 8, 2}, {4, 2, 7, 4}});
  Type(214, 2, 1, 1);
  struct Case {
    // word_1 governs the imposed load and the constraint, word_2 the wind. With value 2 the
    // leading coefficient becomes the accompanying one: 0.5 turns into 0.3 for the imposed load,
    // 0.2 into 0 for the wind.
    int word_1, word_2;
    std::vector<Factors> expected;
  };
  const Case cases[] = {
      {2, 1, {{1, 1, 1, 1, 1}, {2, 0.3, 0.3, 1, 0}, {3, 0, 0, 1, 0}, {4, 0.2, 0, 1, 0}}},
      {1, 2, {{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}, {3, 0.5, 0, 1, 0}, {4, 0, 0, 1, 0}}},
      {2, 2, {{1, 1, 1, 1, 1}, {2, 0.3, 0.3, 1, 0}, {3, 0, 0, 1, 0}, {4, 0, 0, 1, 0}}},
  };
  for (const Case& c : cases) {
    ec1->switch_1 = c.word_1;
    ec1->switch_2 = c.word_2;
    const std::string what = "words " + std::to_string(c.word_1) + " " + std::to_string(c.word_2);
    Standard();
    // The constraint with 0 and 0 stays in the standard list here, unlike the roof load in the
    // quasi-permanent combination.
    Expect_Entries(c.expected, "standard, " + what);
    Select_Actions({1, 2, 3, 4});
    // The user's list for combination type 0 must agree with the standard list, so the annex words
    // have to act in both builders.
    User(2, 0, 1, 0);
    Expect_Entries(c.expected, "user, " + what);
  }
  // Reached even after a failed comparison, because an ASSERT inside Expect_Entries does not leave
  // the test.
  ec1->switch_1 = saved[0];
  ec1->switch_2 = saved[1];
}

TEST_F(Extremal_Test, UserEntriesTellTheDesignSituation) {
  // Two accidental and two earthquake actions besides a permanent one.
  Tables({{1, 1, 0, 0}, {2, 99, 0, 4}, {3, 99, 0, 4}, {4, 100, 0, 3}, {5, 100, 0, 3}});
  Type(41, 2, 1, 1);
  struct Case {
    const char* what;
    int rule, limit_state, combination_type;
    std::vector<int> selected;
    std::vector<const char*> lines;  // UTF-8; empty: no box
    std::vector<Factors> expected;
    // Text that must not appear. A single accidental action brings the notice but not the warning
    // about several; the search is case-sensitive, so "Warnung" would not match "WARNUNG".
    const char* absent = nullptr;
  };
  const Case cases[] = {
      {"DIN 1055-100, one accidental", 1, 1, 0, {1, 2},
       {"message \"Meldung\"", "| Einwirkungen vom Typ \"Sonderlast\" bewirken",
        "| eine \"außergewöhnliche Bemessungssituation\"!"},
       {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}},
       "WARNUNG"},
      {"DIN 1055-100, two accidentals", 1, 1, 0, {1, 2, 3},
       {"| ------- WARNUNG: -------", "| Es sind mehrere", "| Sonderlastfälle",
        "| ausgewählt !?!"},
       {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {3, 1, 1, 1, 1}}},
      {"Eurocode, two accidentals", 2, 1, 0, {2, 3},
       {"| Es sind mehr als eine", "| Sonderlasteinwirkung"},
       {{2, 1, 1, 1, 1}, {3, 1, 1, 1, 1}}},
      {"Eurocode, two earthquakes", 2, 1, 0, {4, 5},
       {"| Einwirkungen vom Typ \"Erdbeben\" bewirken",
        "| eine \"Erdbeben-Bemessungssituation\"!", "| Erdbebenlastfälle"},
       {{4, 1, 1, 1, 1}, {5, 1, 1, 1, 1}}},
      {"DIN 18800, accidental", 4, 1, 0, {2},
       {"| eine \"außergewöhnliche Kombination\"!"}, {{2, 1, 1, 1, 0}}},
      {"Eurocode serviceability", 2, 2, 1, {1, 4},
       {"message \"Warnung\"", "| Sonder- und Erdbebenlasten werden",
        "| beim Gebrauchstauglichkeitsnachweis", "| i.d.R. nicht angesetzt!"},
       {{1, 1, 1, 1, 1}, {4, 1, 1, 0, 0}}},
      {"Eurocode, permanent only", 2, 1, 0, {1}, {}, {{1, 1, 1, 1.35, 1}}},
  };
  for (const Case& c : cases) {
    // Without a new transcript, a line from an earlier case could satisfy the search of this one.
    Fresh_Transcript();
    Select_Actions(c.selected);
    User(c.rule, 0, c.limit_state, c.combination_type);
    // An accidental or earthquake action in the selection lowers the permanent gamma from 1.35 to
    // 1. Under Eurocode serviceability the earthquake action keeps its entry with zero gammas
    // instead of being dropped.
    Expect_Entries(c.expected, c.what);
    const std::string transcript = Transcript();
    if (c.lines.empty()) {
      // Boxes are written to the transcript as "message" lines, so none of them means that no box
      // was shown.
      EXPECT_EQ(transcript.find("message"), std::string::npos) << c.what;
    }
    for (const char* line : c.lines)
      EXPECT_NE(transcript.find(line), std::string::npos) << c.what << ": " << line << "\n"
                                                          << transcript;
    if (c.absent) {
      EXPECT_EQ(transcript.find(c.absent), std::string::npos) << c.what;
    }
  }
}

TEST_F(Extremal_Test, QuietSwitchShowsNoBoxAndForcedAccidentalCountsOnlyForActions) {
  Tables({{1, 1, 0, 0}, {2, 2, 0, 2}, {3, 99, 0, 4}, {4, 99, 0, 4}});
  Type(41, 2, 1, 1);
  // Silences only the boxes; the accidental factors below are still chosen. The imposed load leads
  // with psi1 = 0.5 and accompanies with psi2 = 0.3, at gamma 1.
  Extremal_Quiet = 1;
  Select_Actions({1, 2, 3, 4});
  User(1, 0, 1, 0);
  Expect_Entries({{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}, {3, 1, 1, 1, 1}, {4, 1, 1, 1, 1}},
                 "quiet");
  EXPECT_EQ(Transcript().find("message"), std::string::npos) << Transcript();

  // Forced accidental over actions: the accidental factors also without an
  // accidental action, never the warning of several; over load cases it
  // does not count.
  Extremal_Quiet = 0;
  Extremal_Forced_Accidental = 1;
  // The first selection has no accidental action and the second has two, so the switch is tested
  // both where it adds the situation and where it suppresses the warning.
  for (const std::vector<int>& selected : {std::vector<int>{1, 2}, std::vector<int>{1, 2, 3, 4}}) {
    Fresh_Transcript();
    Select_Actions(selected);
    User(2, 0, 1, 0);
    std::vector<Factors> expected = {{1, 1, 1, 1, 1}, {2, 0.5, 0.3, 1, 0}};
    if (selected.size() == 4) expected.insert(expected.end(), {{3, 1, 1, 1, 1}, {4, 1, 1, 1, 1}});
    Expect_Entries(expected, "forced, actions");
    // The notice about the situation is still shown; only the warning about several accidental
    // actions stays away.
    EXPECT_NE(Transcript().find("Sonderlast"), std::string::npos);
    EXPECT_EQ(Transcript().find("WARNUNG"), std::string::npos);
  }
  // Only the load cases of actions 1 and 2 are selected. Basis 1 below then gives the ordinary
  // factors 1.35 and 1.5, which shows that the forced switch had no effect.
  Proof_Load_Tables.load_cases.entries[0].selected = 1;
  Proof_Load_Tables.load_cases.entries[1].selected = 1;
  User(2, 1, 1, 0);
  Expect_Entries({{10, 1, 1, 1.35, 1}, {20, 1, 0.7, 1.5, 0}}, "forced, load cases");
}

TEST_F(Extremal_Test, UserEntriesOfTheVariants) {
  Tables({{1, 1, 0, 0}, {2, 2, 0, 2}});
  Type(31, 1, 1, 2);
  Select_Actions({1, 2});
  // DIN 1055-100 Table A.3: gamma G 1.35 / 1.0, 1.10 / 0.90, 1.05 / 0.95.
  const double sup[] = {1.35, 1.1, 1.05}, inf[] = {1, 0.9, 0.95};
  for (int v = 0; v < 3; ++v) {
    // The variant changes only the gamma pair of the permanent action; the imposed load keeps 1.5
    // and 0.
    User(1, 0, 1, 0, v);
    Expect_Entries({{1, 1, 1, sup[v], inf[v]}, {2, 1, 0.7, 1.5, 0}},
                   "variant " + std::to_string(v));
  }
  // Variants run from 0 to 2; the next one gives no list at all rather than falling back to
  // variant 0.
  User(1, 0, 1, 0, 3);
  EXPECT_EQ(entries_, nullptr);
  EXPECT_EQ(count_, 0);
}

TEST_F(Extremal_Test, DesignSituationTestsRecordTheActionAndItsKmod) {
  // Accidental action of class "sehr kurz", earthquake action "kurz".
  Tables({{1, 1, 0, 0}, {2, 99, 0, 4}, {3, 100, 0, 3}});
  // The earthquake action stands before the accidental one, so the accidental test has to look
  // past an entry of the other kind.
  Extremal_Entry by_actions[] = {{1, 1, 1, 1, 1}, {3, 1, 1, 1, 1}, {2, 1, 1, 1, 1}};
  Extremal_Entry by_load_cases[] = {{10, 1, 1, 1, 1}, {20, 1, 1, 1, 1}};
  Extremal_Rule_Record rule{};
  rule.entries = by_actions;
  rule.entry_count = 3;
  // Cleared so that the checks below prove that the test function itself recorded the action.
  Extremal_Situation_Action = nullptr;
  // kmod of DIN 1052 service class 1: kurz 0.9, sehr kurz 1.1.
  EXPECT_EQ(Rule_Has_Accidental_Action(&rule), 1);
  ASSERT_NE(Extremal_Situation_Action, nullptr);
  EXPECT_EQ(Extremal_Situation_Action->number, 2);
  EXPECT_DOUBLE_EQ(Extremal_Kmod_Accidental, 1.1);
  EXPECT_EQ(Rule_Has_Earthquake_Action(&rule), 1);
  // Both tests write the same pointer, so it must be read before the next one runs. The kmod
  // values are kept in separate variables.
  EXPECT_EQ(Extremal_Situation_Action->number, 3);
  EXPECT_DOUBLE_EQ(Extremal_Kmod_Earthquake, 0.9);

  // With basis 1 the entry numbers are load cases: 20 leads through its load case to action 2.
  rule.basis[0] = 1;
  rule.entries = by_load_cases;
  rule.entry_count = 2;
  // Duration class 4 is that of the accidental action, so the changed setting shows up as 1.2 in
  // place of 1.1.
  Current_Proof_Settings.kmod[4] = 1.2;
  EXPECT_EQ(Rule_Has_Accidental_Action(&rule), 1);
  EXPECT_EQ(Extremal_Situation_Action->number, 2);
  EXPECT_DOUBLE_EQ(Extremal_Kmod_Accidental, 1.2);
  EXPECT_EQ(Rule_Has_Earthquake_Action(&rule), 0);
  EXPECT_EQ(Rule_Has_Accidental_Action(nullptr), 0);
  // entries still points at the array; the count alone decides that the rule is empty.
  rule.entry_count = 0;
  EXPECT_EQ(Rule_Has_Accidental_Action(&rule), 0);

  EXPECT_DOUBLE_EQ(Get_Kmod(0), 0.6);
  // Classes run from 0 to 4; an index on either side of that range gives 0 instead of reading past
  // the table.
  EXPECT_DOUBLE_EQ(Get_Kmod(5), 0.0);
  EXPECT_DOUBLE_EQ(Get_Kmod(-1), 0.0);
}

TEST_F(Extremal_Test, FatigueProofCountsFatigueActionsInFull) {
  // Filling the action table alone is enough, because these entries are built per action.
  Init_Proof_Action_Table(3);
  Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
  Add_Proof_Action(2, nullptr, 2, 0, 1, 2, 0);  // causes fatigue
  Add_Proof_Action(3, nullptr, 2, 1, 0, 2, 0);
  // Type id 41 with the same arguments gives 1.35 and 1.5; for id 43 the gammas are 1 although
  // limit state 1 is asked for.
  Type(43, 2, 1, 1);
  Standard();
  // Serviceability gammas with psi1 / psi2 (category B: 0.7 / 0.6); the
  // action that causes fatigue takes 1.0 / 1.0.
  Expect_Entries({{1, 1, 1, 1, 1}, {2, 1, 1, 1, 0}, {3, 0.7, 0.6, 1, 0}}, "fatigue");
}

TEST_F(Extremal_Test, BridgeEntriesPerLoadCase) {
  // One variable action; load case 1 in an accidental bridge folder (code
  // 120), 2 in an ordinary bridge folder (code 110), 3 outside folders.
  Init_Proof_Action_Table(1);
  Add_Proof_Action(1, nullptr, 2, 0, 0, 2, 0);
  Init_Proof_Folder_Table(2);
  Add_Proof_Folder(nullptr, 0, -1, 120, 0);
  Add_Proof_Folder(nullptr, 0, -1, 110, 1);
  Init_Proof_Load_Case_Table(3);
  // Folders are referred to by negative numbers counted from one: -1 is the first folder, -2 the
  // second, and 0 means no folder.
  Add_Proof_Load_Case(1, nullptr, 0, -1);
  Add_Proof_Load_Case(2, nullptr, 0, -2);
  Add_Proof_Load_Case(3, nullptr, 0, 0);
  Finish_Proof_Load_Tables();
  Type(9001, 32, 1, 1);  // a bridge type without a rule set: (1, 1, 1, 0)
  host::Config config = host::GetConfig();
  config.application_number = 114;
  host::SetConfig(config);

  Standard();
  // Load case 1 is left out because of its accidental folder and load case 3 because it has no
  // bridge folder.
  Expect_Entries({{2, 1, 1, 1, 0}}, "standard");
  // Bridges are handled per load case, so the builder reports basis 1 here.
  EXPECT_EQ(basis_, 1);
  EXPECT_EQ(rule_, 32);
  EXPECT_EQ(Proof_Load_Tables.load_cases.entries[0].selected, 0);
  EXPECT_EQ(Get_Bridge_Design_Situation(), 0);
  EXPECT_EQ(Transcript().find("message"), std::string::npos) << Transcript();

  // The standard run cleared the flag of load case 1, so the selection has to be made again before
  // the user's list.
  for (int i = 0; i < 3; ++i) Proof_Load_Tables.load_cases.entries[i].selected = 1;
  User(2, 0, 2, 1);  // the settings do not count for bridges
  Expect_Entries({{1, 1, 1, 1, 0}, {2, 1, 1, 1, 0}, {3, 0, 0, 0, 0}}, "user");
  // Selecting load case 1 turns the bridge design situation from 0 to 1, and the box announces it.
  EXPECT_EQ(Get_Bridge_Design_Situation(), 1);
  EXPECT_NE(Transcript().find("| außergewöhnliche Bemessungssituation."), std::string::npos)
      << Transcript();

  // A bridge kind without tables gives zero factors: dropped by the
  // standard rule, kept by the user's.
  Bridge_Settings.bridge_kind = 5;
  Standard();
  EXPECT_EQ(entries_, nullptr);
  EXPECT_EQ(count_, 0);
  // Selected again after the standard run, so that a missing load case 1 below is due to the flags
  // and not to the selection.
  for (int i = 0; i < 3; ++i) Proof_Load_Tables.load_cases.entries[i].selected = 1;
  Extremal_Quiet = 1;
  Fresh_Transcript();
  // The standard call left entries_ null, so there is no block to free first. With bit 0 clear,
  // load case 1 of the accidental folder is left out although it is selected.
  entries_ = Make_Bridge_Extremal_Entries(&proof_, &count_, 2);  // bit 0 clear
  Expect_Entries({{2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}}, "flags 2");
  EXPECT_EQ(Transcript().find("message"), std::string::npos);
}
