// The hand-over of the EC0 building factors into proof management's
// Eurocode factor tables, through the calls proof management installs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annex/na_ec0_block.hpp"
#include "annex/na_ec0_handover.hpp"
#include "annex/na_proof_hooks.hpp"
#include "annex/na_set.hpp"
#include "na_fixture.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"
#include "stream_helpers.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;
using na_fixture::Set_Text;
using na_fixture::Write_File;

namespace {

// Gives a set with default values that differs only in name and flag code, ready to be written to
// a file or changed further.
NA_Set_Record Named_Set(const char* name, int flag_code) {
  NA_Set_Record s{};
  Reset_NA_Set(&s);
  std::snprintf(s.name, sizeof s.name, "%s", name);
  s.flag_code = flag_code;
  return s;
}

// Returns a reference, so that tests can overwrite a factor. The position is one-based, hence the
// - 1; inf is 0 for the sup value and 1 for the inf value beside it.
double& Factor(NA_Set_Record& s, int group, int kind, int inf) {
  return s.ec0.value[NA_EC0_Building_Factor(group, kind) - 1 + inf];
}

// Copies the first slots of the sup or inf row of a situation, so that a whole row can be compared
// at once.
std::vector<double> Gamma(int situation, int inf, int slots = 6) {
  const Factor_Row row = inf ? Combination_Factor_Tables.gamma_inf(situation)
                             : Combination_Factor_Tables.gamma_sup(situation);
  std::vector<double> v;
  for (int i = 0; i < slots; ++i) v.push_back(row.get(i));
  return v;
}

// Reads slots first to last, both included, of one psi row.
std::vector<double> Psi(int row, int first, int last) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(Combination_Factor_Tables.psi(row).get(i));
  return v;
}

// Takes the expected row as variable arguments, because its commas would otherwise split it. The
// sizes are asserted before any element is read. The do-while makes it a single statement, which
// the if and else without braces further down need.
#define EXPECT_ROW(actual, ...)                              \
  do {                                                       \
    const std::vector<double> expected_{__VA_ARGS__};        \
    const std::vector<double> actual_ = (actual);            \
    ASSERT_EQ(actual_.size(), expected_.size());             \
    for (std::size_t i_ = 0; i_ < expected_.size(); ++i_)    \
      EXPECT_NEAR(actual_[i_], expected_[i_], 1e-9) << i_;   \
  } while (0)

// DATA with the two built-in sets, DRAM for the user's sets.
class NA_EC0_Handover : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
  // The three variables point into the scratch tree before the module is reset and before a set is
  // looked up, so the tests work on these files and not on an installation. The factor tables and
  // the snow switch are global and start from a known state.
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("ec0_handover");
    std::filesystem::create_directories(dir_ / "user");
    std::filesystem::create_directories(dir_ / "exec");
    env_data_ = std::make_unique<Env_Var>("DATA", (dir_ / "data").c_str());
    env_dram_ = std::make_unique<Env_Var>("DRAM", (dir_ / "user").c_str());
    env_exec_ = std::make_unique<Env_Var>("EXEC", (dir_ / "exec").c_str());
    Reset_NA_Module();
    Write_File(dir_ / "data" / "NAD" / "Standard.NAD", Set_Text(Named_Set("EC-Standardparameter", 19)));
    Write_File(dir_ / "data" / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18)));
    Reset_Factor_Tables();
    Snow_Above_1000m = 0;
  }
  void TearDown() override {
    Reset_Factor_Tables();
    Snow_Above_1000m = 0;
    // Runs while the variables and the scratch folder still exist; only then are the variables
    // given back and the files removed.
    With_Module_State::TearDown();
    env_data_.reset();
    env_dram_.reset();
    env_exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  static void Activate(const char* name) {
    Set_Active_NA_Name(name);
    ASSERT_EQ(Activate_NA(), 1);
    // Compares the name as well, so that a different set becoming active does not pass as success.
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_STREQ(Get_Active_NA_Name(), name);
  }

  std::filesystem::path dir_;
  std::unique_ptr<Env_Var> env_data_, env_dram_, env_exec_;
};

}  // namespace

// EN 1990 Table A1.2(B) and Table A1.1 (recommended values).
TEST_F(NA_EC0_Handover, EcStandardSetFillsTheEurocodeTables) {
  Activate("EC-Standardparameter");
  // Values the hand-over has to overwrite.
  Combination_Factor_Tables.gamma_sup(0).set(5, 9.0);
  Combination_Factor_Tables.psi(0).set(3, 9.0);

  // The set stays the same and only the snow switch changes, so the second pass also shows that a
  // repeated hand-over replaces slot 6 and leaves the other slots as they were.
  for (int snow : {0, 1}) {
    SCOPED_TRACE(snow);
    Snow_Above_1000m = snow;
    Copy_NA_EC0_Factors();
    EXPECT_ROW(Gamma(0, 0), 1.35, 1.50, 1.35, 1.00, 1.00, 0.00);
    EXPECT_ROW(Gamma(0, 1), 1.00, 0.00, 0.00, 0.00, 1.00, 0.00);
    // Categories A..H, then wind and temperature (slots 7 and 8).
    EXPECT_ROW(Psi(0, 0, 5), 0.7, 0.7, 1.0, 0.7, 0.7, 0.0);
    EXPECT_ROW(Psi(1, 0, 5), 0.5, 0.7, 0.9, 0.7, 0.5, 0.0);
    EXPECT_ROW(Psi(2, 0, 5), 0.3, 0.6, 0.8, 0.6, 0.3, 0.0);
    EXPECT_ROW(Psi(0, 7, 8), 0.6, 0.6);
    EXPECT_ROW(Psi(1, 7, 8), 0.2, 0.5);
    EXPECT_ROW(Psi(2, 7, 8), 0.0, 0.0);
    std::vector<double> snow_slot;
    // Collects slot 6 down the four rows psi0, psi1, psi2 and psi2E. Without the switch this is
    // 0.50, 0.20, 0.00, 0.50, with it 0.70, 0.50, 0.20, 0.50.
    for (int row = 0; row < 4; ++row) snow_slot.push_back(Combination_Factor_Tables.psi(row).get(6));
    if (snow) EXPECT_ROW(snow_slot, 0.70, 0.50, 0.20, 0.50);
    else EXPECT_ROW(snow_slot, 0.50, 0.20, 0.00, 0.50);
  }
}

// Accidental action sup 1.00 / inf 0.50, earthquake 1.20 / 0.40, and
// marker values in the building kinds that have no slot in a situation.
TEST_F(NA_EC0_Handover, SlotFiveTakesTheSupValueOfTheSituationsOwnAction) {
  // Each value that must not arrive is a number found nowhere else in the expected rows, so a
  // wrong source kind can be recognised from the failure.
  NA_Set_Record set = Named_Set("Ausnahme", 4);
  Factor(set, 1, 5, 0) = 1.00;
  Factor(set, 1, 5, 1) = 0.50;
  Factor(set, 2, 6, 0) = 1.20;
  Factor(set, 2, 6, 1) = 0.40;
  for (int inf : {0, 1}) {
    Factor(set, 0, 5, inf) = 7.7;  // persistent and transient: accidental kind
    Factor(set, 0, 6, inf) = 8.8;  // persistent and transient: earthquake kind
    Factor(set, 1, 6, inf) = 6.6;
    Factor(set, 2, 5, inf) = 5.5;
    Factor(set, 3, 5, inf) = 4.4;
    Factor(set, 3, 6, inf) = 3.3;
  }
  Factor(set, 1, 2, 1) = 0.25;  // an ordinary kind still comes through
  Build_NA_List();  // creates the user's set folder
  // The set must be saved before the list is built again, since activation by name comes next.
  ASSERT_EQ(Save_User_NA_Set(1, &set), 0);
  Build_NA_List();
  Activate("Ausnahme");

  Copy_NA_EC0_Factors();
  EXPECT_ROW(Gamma(1, 0), 1.0, 1.0, 1.0, 1.0, 1.0, 1.00);
  // The inf row also ends in 1.00, the sup value of kind 5, and the 0.50 appears nowhere. The 0.25
  // in slot 2 shows that other kinds do keep their inf value.
  EXPECT_ROW(Gamma(1, 1), 1.0, 0.0, 0.25, 0.0, 1.0, 1.00);
  EXPECT_ROW(Gamma(2, 0), 1.0, 1.0, 1.0, 1.0, 1.0, 1.20);
  // Situation 2 takes kind 6 in the same way: 1.20 in both rows, not 0.40 and not the 5.5 of kind
  // 5.
  EXPECT_ROW(Gamma(2, 1), 1.0, 0.0, 0.0, 0.0, 1.0, 1.20);
  EXPECT_ROW(Gamma(0, 0), 1.35, 1.50, 1.35, 1.00, 1.00, 0.00);
  EXPECT_ROW(Gamma(0, 1), 1.00, 0.00, 0.00, 0.00, 1.00, 0.00);
  // Situation 3 has no action of its own for slot 5, which stays 0.0 despite the 4.4 and 3.3 in
  // the set.
  EXPECT_ROW(Gamma(3, 0), 1.0, 1.0, 1.0, 1.0, 1.0, 0.0);
  EXPECT_ROW(Gamma(3, 1), 1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

TEST_F(NA_EC0_Handover, UpdatesAllProofsOnceThenRefreshesTheRulePage) {
  // Static, so that the lambdas can reach it without a capture and still convert to plain function
  // pointers. It outlives the test, hence the clear before use.
  static std::vector<std::string> log;
  log.clear();
  Set_Proof_Update_Calls({[] { log.push_back("clear"); }, [] { log.push_back("build"); }, nullptr,
                          [] { log.push_back("refresh"); }});
  // One action with one load case, so that the update runs.
  Init_Proof_Action_Table(1);
  Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
  Init_Proof_Folder_Table(0);
  Init_Proof_Load_Case_Table(1);
  Add_Proof_Load_Case(10, nullptr, 0, 0);
  Init_Proof_Imperfection_Table(0);
  Finish_Proof_Load_Tables();

  EXPECT_EQ(Copy_NA_EC0_Factors(), 0);  // no current extremal rule
  // Each call is logged once; "refresh" is missing because no rule is current, which the return
  // value 0 reports too.
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "build"}));

  Extremal_Rule_Record rule{};
  Current_Extremal_Rule = &rule;
  log.clear();
  EXPECT_EQ(Copy_NA_EC0_Factors(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "build", "refresh"}));
  // The rule is a local object, so the global pointer must not keep its address beyond the test.
  Current_Extremal_Rule = nullptr;

  // Without proof management's calls nothing is reached.
  const NA_EC0_Handover_Hooks installed = Get_NA_EC0_Handover_Hooks();
  Set_NA_EC0_Handover_Hooks({});
  log.clear();
  // The 9.0 is a marker: a hand-over without hooks must leave the tables alone, so it has to
  // survive the call.
  Combination_Factor_Tables.psi(0).set(6, 9.0);
  EXPECT_EQ(Copy_NA_EC0_Factors(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Combination_Factor_Tables.psi(0).get(6), 9.0);
  // Puts the saved hooks back, so that the emptied ones do not stay in force.
  Set_NA_EC0_Handover_Hooks(installed);

  Set_Proof_Update_Calls({nullptr, nullptr, nullptr, nullptr});
  Free_Proof_Load_Tables();
}
