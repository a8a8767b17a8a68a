// The pages of the proof-management sheet: the count of a generation rule,
// the table modes of a collective, the type descriptions and the option
// dialog of the proof page.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// Checks the calculations and texts behind the proof pages by direct calls, and runs the option
// dialog from a scripted list of button presses. The direct tests loop over tables of inputs and
// expected results and stream the inputs into the failure message. The option tests share a
// fixture that loads a proof type from a definition file, lengthens its dependency chain by one
// entry and makes a proof of that type current. The dialog takes no argument and works on that
// current proof, so the fixture must set it before a script runs.
TEST(Generation_Rule_Page, TheCountOfCollectivesARuleYields) {
  struct Case {
    int count;
    const char* text;
    int too_many;
  };
  // The limit passed below is 3000 and applies to the magnitude: 3001 and -3001 are both too many,
  // 3000 is not. A negative count is a lower bound, so -250 reads as "über 250".
  const Case cases[] = {
      {-3001, "zu viele Lastkollektive", 1},
      {3001, "zu viele Lastkollektive", 1},
      {-250, "über 250 Lastkollektive"_cp, 0},
      {0, "0 Lastkollektive", 0},  // no collective results, not "more than 0"
      {12, "12 Lastkollektive", 0},
      {3000, "3000 Lastkollektive", 0},
  };
  for (const Case& c : cases) {
    char text[64];
    EXPECT_EQ(Generation_Rule_Count_Text(c.count, 3000, text, sizeof text), c.too_many) << c.count;
    EXPECT_STREQ(text, c.text) << c.count;
  }
}

// Mode 0 leaves the row as entered. Mode 1 derives the factor, 0.7 * 1.5 = 1.05. Mode 2 keeps
// gamma and factor and derives psi, 1.35 / 1.35 = 1.0. Mode 3 keeps psi and factor and derives
// gamma, 0.6 / 0.5 = 1.2. The divisor of modes 2 and 3 may be 0 on input and is then replaced by 1
// in the row itself.
TEST(Collective_Page, TheModesCompleteARowFromTheEditedColumns) {
  struct Case {
    int mode;
    Collective_Entry in;
    double psi, gamma, factor;
  };
  const Case cases[] = {
      {0, {1, 1, 0.7, 1.5, 2.0}, 0.7, 1.5, 2.0},
      {1, {1, 1, 0.7, 1.5, 2.0}, 0.7, 1.5, 1.05},
      {2, {1, 1, 0.7, 1.35, 1.35}, 1.0, 1.35, 1.35},
      {2, {1, 1, 0.7, 0.0, 0.9}, 0.9, 1.0, 0.9},  // a gamma of 0 becomes 1
      {3, {1, 1, 0.0, 1.5, 0.7}, 1.0, 0.7, 0.7},  // a psi of 0 becomes 1
      {3, {1, 1, 0.5, 1.5, 0.6}, 0.5, 1.2, 0.6},
  };
  for (const Case& c : cases) {
    Collective_Entry e = c.in;
    Complete_Collective_Entry(c.mode, e);
    // Products and quotients such as 0.7 * 1.5 are not exact in binary, so the values are compared
    // with gtest's tolerance of four units in the last place.
    EXPECT_DOUBLE_EQ(e.psi, c.psi) << c.mode;
    EXPECT_DOUBLE_EQ(e.gamma, c.gamma) << c.mode;
    EXPECT_DOUBLE_EQ(e.factor, c.factor) << c.mode;
  }
}

TEST(Collective_Page, ANewCollectiveOfADin18800TypeWithFewNonPermanentActionsGetsVariant1) {
  Proof_Type_Record type{};
  Proof_Record proof{};
  proof.type = &type;
  // This test has no fixture that puts module state back, so the global is saved here and restored
  // after the loop.
  const int kept = Proof_Non_Permanent_Actions;
  struct Case {
    int rule, non_permanent, variant;
  };
  // Rule 4 gives variant 1 for zero or one non-permanent action and variant 0 from two on; rule 2
  // gives 0 even with one action.
  for (const Case& c : {Case{4, 1, 1}, Case{4, 0, 1}, Case{4, 2, 0}, Case{2, 1, 0}}) {
    // The proof points at this type, so the change reaches it without setting the proof up again.
    type.default_combination_rule = c.rule;
    Proof_Non_Permanent_Actions = c.non_permanent;
    EXPECT_EQ(New_Collective_Variant(&proof), c.variant) << c.rule << " " << c.non_permanent;
  }
  Proof_Non_Permanent_Actions = kept;
}

TEST(Proof_Type_Descriptions, ValuesOutsideTheTablesAreStoredBackNormalised) {
  Proof_Type_Record t{};
  t.material = 9;
  t.limit_states = 5;
  t.combination_types = 9;
  EXPECT_STREQ(Proof_Limit_State_Short_Text(t.limit_states), "irelevant");
  // Each field has its own fallback: material 9 becomes 15, limit state 5 becomes 0 and
  // combination type 9 becomes 7.
  Normalise_Proof_Type_Values(t);
  EXPECT_EQ(t.material, 15);
  EXPECT_EQ(t.limit_states, 0);
  EXPECT_EQ(t.combination_types, 7);
  EXPECT_STREQ(Proof_Material_Text(t.material), "alle Materialien");
  EXPECT_STREQ(Proof_Combination_Type_Short_Text(t.combination_types), "frei wählbar"_cp);
  // The listing's forms store back as well.
  Proof_Type_Record u{};
  u.limit_states = 7;
  u.combination_types = 0;
  // The text has to be fetched before the field is compared, because fetching it is what replaces
  // the 7 by 0.
  EXPECT_STREQ(Proof_Limit_State_Text(u), "Nachweistyp irelevant");
  EXPECT_EQ(u.limit_states, 0);
  EXPECT_STREQ(Proof_Combination_Type_Text(u), "für frei wählbare Kombinationen"_cp);
  EXPECT_EQ(u.combination_types, 7);
  u.limit_states = 2;
  // 8 lies above the fallback 7 and is still a valid entry, so normalising must not be turned into
  // a clamp to 7.
  u.combination_types = 8;
  EXPECT_STREQ(Proof_Limit_State_Text(u), "Gebrauchstauglichkeitsnachweis");
  EXPECT_STREQ(Proof_Combination_Type_Text(u), "für nicht-häufige Kombinationen"_cp);
}

TEST(Proof_Type_Descriptions, TheExtremalAndCollectiveModesOfTheCalculationMode) {
  Reset_Proof_Module();
  struct Case {
    int extremal, collectives;
    const char* extremal_text;
    const char* collective_text;
  };
  // Each text depends on both fields: a mode is "erforderlich" when its bit alone is set and
  // "erlaubt" when both bits are set.
  const Case cases[] = {
      {0, 0, "Extremierungen nicht möglich"_cp, "Lastkollektive nicht möglich"_cp},
      {1, 0, "Extremierungen erforderlich", "Lastkollektive nicht möglich"_cp},
      {0, 1, "Extremierungen nicht möglich"_cp, "Lastkollektive erforderlich"},
      {1, 1, "Extremierungen erlaubt", "Lastkollektive erlaubt"},
      {2, 3, "Extremierungen nicht möglich"_cp, "Lastkollektive erforderlich"},  // bit 0 decides
  };
  for (const Case& c : cases) {
    Proof_Type_Record t{};
    t.extremal_modes = c.extremal;
    t.collective_modes = c.collectives;
    EXPECT_STREQ(Proof_Extremal_Mode_Text(t), c.extremal_text) << c.extremal << c.collectives;
    EXPECT_STREQ(Proof_Collective_Mode_Text(t), c.collective_text) << c.extremal << c.collectives;
    // The predicates return bit 0 of their own field and ignore the other one: extremal 2 yields
    // 0, collectives 3 yields 1.
    EXPECT_EQ(Proof_Type_Allows_Extremal_Rules(&t), c.extremal & 1);
    EXPECT_EQ(Proof_Type_Allows_Collectives(&t), c.collectives & 1);
  }
}

// The timber type of the fixture (id 121): check box 1, check box 2
// depending on 1, a radio group 3 of two buttons, a text line; the test adds
// check box 6 depending on 2, so that 1 -> 2 -> 6 is a chain.
class Proof_Options_Test
    : public test_support::ModuleStateTest<test_support::Proof_Management,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    ASSERT_EQ(Load_Proof_Types_From(STAIRS_SOURCE_DIR "/tests/proofs/fixtures/nachweis.def"), 1);
    type_ = Find_Proof_Type(121);
    ASSERT_NE(type_, nullptr);
    // The added entry must land at index 5, which the tests use as a fixed number, so another
    // count in the definition file stops the setup here.
    ASSERT_EQ(type_->option_count, 5);
    Proof_Option_Entry& e = type_->options[type_->option_count++];
    e = Proof_Option_Entry{};
    e.id = 6;
    e.kind = 1;
    e.depends_on = 2;
    e.indent = 30;
    std::snprintf(e.text, sizeof e.text, "nur mit Kriechen und Schwinden");
    // The extra row needs room in the dialog, whose height is stored with the type.
    type_->option_dialog_height += 19;
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
    proof_->type = type_;
    proof_->number = 1;
    for (int i = 0; i < type_->option_count; ++i) proof_->options[i] = type_->options[i].default_value;
    // Indexes 1 and 5 are the entries 2 and 6 of the chain; both are set so that a test can see
    // whether they survive being inactive.
    proof_->options[1] = 1;
    proof_->options[5] = 1;
    Current_Proof = proof_;
  }
  void TearDown() override {
    Current_Proof = nullptr;
    With_Module_State::TearDown();
  }
  // Closes the sheets of an earlier run first, since a test may call this twice, and then starts
  // graphics, font and sheets on the new script. The ASSERT leaves just this helper, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Run_Script(const std::string& script) {
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  Proof_Type_Record* type_ = nullptr;
  Proof_Record* proof_ = nullptr;
  test_support::Headless_Script script_{"proof_options_test"};
};

TEST_F(Proof_Options_Test, ClearingAnEntryDeactivatesItsChainAndSettingItActivatesIt) {
  int32_t work[kProof_Option_Capacity] = {1, 1, 1, 0, 0, 1};
  int active[kProof_Option_Capacity] = {1, 1, 1, 1, 0, 1};
  work[0] = 0;
  // The index names the entry that has just changed. Clearing entry 1 must reach index 1 directly
  // and index 5 through it, while the radio group at 2 and 3 depends on neither.
  Spread_Option_Activity(*type_, work, 0, active);
  EXPECT_EQ(active[1], 0);
  EXPECT_EQ(active[5], 0);  // through entry 2
  EXPECT_EQ(active[2], 1);
  EXPECT_EQ(active[3], 1);
  work[0] = 1;
  // The work value of entry 2 stayed 1 while it was inactive, so setting entry 1 again brings back
  // the whole chain.
  Spread_Option_Activity(*type_, work, 0, active);
  EXPECT_EQ(active[1], 1);
  EXPECT_EQ(active[5], 1);
  // With entry 2 cleared, 6 stays off although 1 is on.
  work[1] = 0;
  Spread_Option_Activity(*type_, work, 1, active);
  EXPECT_EQ(active[5], 0);
  // The listing greys what depends on a cleared option.
  const int32_t stored[kProof_Option_Capacity] = {0, 1, 1, 0, 0, 1};
  EXPECT_EQ(Proof_Option_Dependency_Met(*type_, stored, 1), 0);
  // The check goes one step up: entry 2 is stored as 1, so entry 6 counts as met although entry 2
  // itself depends on the cleared entry 1.
  EXPECT_EQ(Proof_Option_Dependency_Met(*type_, stored, 5), 1);
  // An entry that depends on nothing is met even when its own value is 0.
  EXPECT_EQ(Proof_Option_Dependency_Met(*type_, stored, 0), 1);
}

TEST_F(Proof_Options_Test, OkStoresTheWorkValuesAndCancelKeepsTheOptions) {
  // Entry 1 off, the second radio button of group 3: OK (999).
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 1\nbutton 4\nbutton 999\n"));
  Proof_Options_Dialog();
  EXPECT_EQ(proof_->options[0], 0);
  EXPECT_EQ(proof_->options[2], 2);  // the group's value at its first button
  EXPECT_EQ(proof_->options[3], 0);
  EXPECT_EQ(proof_->options[5], 1);  // inactive entries keep their values
  // The same clicks cancelled (1000) change nothing.
  proof_->options[0] = 1;
  // Both values are set to differ from what the clicks would store, 0 and 2, so a dialog that
  // wrote before OK would be noticed.
  proof_->options[2] = 1;
  ASSERT_NO_FATAL_FAILURE(Run_Script("button 1\nbutton 4\nbutton 1000\n"));
  Proof_Options_Dialog();
  EXPECT_EQ(proof_->options[0], 1);
  EXPECT_EQ(proof_->options[2], 1);
}

// The arguments are the row, 1 to 3, and the number of object types. The types fill the lowest
// rows in order, so the index is row - (3 - count) - 1, and a negative result becomes -1. Row 3 of
// two types gives 3 - 1 - 1 = 1; row 2 of one type gives 2 - 2 - 1 = -1, an unused row.
TEST(Proof_Page, TheRowsOfTheObjectTypesAreUsedFromTheBottom) {
  EXPECT_EQ(Proof_Selection_Row_Type(3, 1), 0);
  EXPECT_EQ(Proof_Selection_Row_Type(2, 1), -1);
  EXPECT_EQ(Proof_Selection_Row_Type(2, 2), 0);
  EXPECT_EQ(Proof_Selection_Row_Type(3, 2), 1);
  EXPECT_EQ(Proof_Selection_Row_Type(1, 3), 0);
  EXPECT_EQ(Proof_Selection_Row_Type(3, 3), 2);
  EXPECT_EQ(Proof_Selection_Row_Type(1, 0), -1);
}

}  // namespace
