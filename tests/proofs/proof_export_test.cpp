// The export of the proofs to the analysis ("#NACHWEISE").

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/proof_export.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/proof_fixture.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/common.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

std::vector<std::string> g_box;
// Keeps the lines of the latest message box: the init call drops those of the box before, and each
// fill call with a text adds one. After a message g_box[0] is therefore its first line.
int Box_Sink(int op, const char* text, int) {
  if (op == MSG_BOX_INIT) g_box.clear();
  if (op == MSG_BOX_FILL && text) g_box.push_back(text);
  return 0;
}

// Fixture for the export. SetUp clears the proof state, loads the proof types of the fixture
// definition file and diverts message boxes into g_box. Tests then build proofs, with or without
// the load and object tables of Model, and compare the text Export returns.
class Proof_Export_Test
    : public test_support::ModuleStateTest<test_support::Proof_Management,
                                           test_support::Proof_Load_Tables,
                                           test_support::Proof_Object_Tables,
                                           test_support::Message_Boxes,
                                           test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    // Must come before any proof is built, because proof_fixture::Proof looks its type up by id.
    ASSERT_EQ(Load_Proof_Types_From(proof_fixture::Definition_File()), 1);
    Set_Message_Box_Sink(Box_Sink);
    g_box.clear();
  }
  // A member, so that DATA already points to the shipped annex when SetUp runs and is restored
  // when the fixture object is destroyed.
  proof_fixture::Shipped_Annex annex_;
  // A permanent action 1 (load case 11), an imposed load 2 (21, "mittel")
  // and a wind action 3 (31, "kurz"); members 101..112 and areas 7..10.
  static void Model() {
    Init_Proof_Action_Table(3);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Add_Proof_Action(2, nullptr, 2, 0, 0, 2, 0);
    Add_Proof_Action(3, nullptr, 2, 7, 0, 3, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(3);
    // Gives the load cases 11, 21 and 31, each tied to the action at position i: 21 belongs to
    // position 1, which is action 2.
    for (int i = 0; i < 3; ++i) Add_Proof_Load_Case(10 * (i + 1) + 1, nullptr, i, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
    Init_Proof_Object_Table(1, 12);
    for (int id = 101; id <= 112; ++id) Add_Proof_Object(1, id, "Stab");
    Init_Proof_Object_Table(2, 4);
    for (int id = 7; id <= 10; ++id) Add_Proof_Object(2, id, "Fläche");
  }
  static std::string Export(int linear = 1, int nonlinear = 1) {
    return Written([&](std::FILE* f) { Write_NACHWEISE_Export_Default(f, linear, nonlinear); });
  }
};

}  // namespace

TEST_F(Proof_Export_Test, FixtureMatchesItsGoldenExport) {
  Model();
  proof_fixture::Build();
  const std::string text = Export();
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "proof_export.txt"));
  // Proof 2: all 12 members and the 3 chosen areas.
  EXPECT_NE(text.find(" 2 121 1 0 15 'Holz Pfette"), std::string::npos);
  // Object lines carry the id and then the object type. The members of type 1 end with 112 and the
  // areas of type 2 follow, which makes the 15 objects of the heading, 12 + 3.
  EXPECT_NE(text.find("    112 1 /\n    7 2 /\n    8 2 /\n    9 2 /\n 0 /\n"), std::string::npos);
  // The option line of type 121: ids 1, 2 and the radio group 3 (id 4 is a text).
  EXPECT_NE(text.find("' 0 /\n /\n 1 0 2 /\n"), std::string::npos);
  // A rule over actions of the permanent case (1) and its generation.
  EXPECT_NE(text.find("    1 1 2 'Standardkombination"), std::string::npos);
}

TEST_F(Proof_Export_Test, WhichProofsAreWritten) {
  Proof_Type_Record free_type{};  // calculation 3, options with the ids 1, 2 and 5
  free_type.id = 500;
  free_type.calculation = 3;
  free_type.option_count = 3;
  free_type.options[0] = {1, 1, 0, 0, 0, 0, 0, 0, 0, ""};
  free_type.options[1] = {2, 2, 1, 1, 0, 0, 0, 0, 0, ""};
  free_type.options[2] = {5, 1, 0, 0, 0, 0, 0, 0, 0, ""};
  const Collective_Entry entry{11, 1, 1.0, 1.35, 1.35};

  // Nothing exportable: the heading and the closing line.
  Proof_Record* inactive = proof_fixture::Proof(41, 1, "inaktiv");
  proof_fixture::Collective(inactive, 1, "K", {entry});
  // The value is not zero but has bit 0 clear, and that bit decides whether a proof is active. The
  // proof has a collective, so nothing else keeps it out.
  inactive->active = 2;
  EXPECT_EQ(Export(), "\n#NACHWEISE\n 0 /\n");

  Proof_Record* linear = proof_fixture::Proof(41, 2, "linear");
  proof_fixture::Collective(linear, 1, "K", {entry});
  Proof_Record* nonlinear = proof_fixture::Proof(61, 3, "nichtlinear");
  proof_fixture::Collective(nonlinear, 1, "K", {entry});
  Proof_Record* any = proof_fixture::Proof(41, 4, "frei");
  any->type = &free_type;
  any->options[0] = 7, any->options[1] = 8, any->options[2] = 9;
  proof_fixture::Collective(any, 1, "K", {entry});
  // This proof has a rule and no collective, whereas the linear one gets both. Switching the rule
  // export off must therefore drop proof 5 and keep proof 2.
  Proof_Record* rules_only = proof_fixture::Proof(41, 5, "nur Extremierung");
  proof_fixture::Rule(rules_only, 1, "E", {{1, 1.0, 1.0, 1.35, 1.0}});
  proof_fixture::Rule(linear, 1, "E", {{1, 1.0, 1.0, 1.35, 1.0}});

  // The linear type 41 disappears and the nonlinear type 61 stays. In the heading, the numbers
  // after the type are the counts of rules, collectives and objects.
  const std::string without_linear = Export(0, 1);
  EXPECT_EQ(without_linear.find(" 2 41 "), std::string::npos);
  EXPECT_NE(without_linear.find(" 3 61 0 1 0 "), std::string::npos);
  EXPECT_NE(without_linear.find(" 4 500 0 1 0 "), std::string::npos);
  // Values are placed by option id, not by position: options[2] has id 5, so its 9 comes fifth,
  // and the unused ids 3 and 4 are written as 0.
  EXPECT_NE(without_linear.find(" /\n 7 8 0 0 9 /\n"), std::string::npos);  // ids 1, 2, 5
  EXPECT_EQ(without_linear.find(" 1 41 "), std::string::npos);

  // With both kinds switched off, the type with calculation 3 is still written, as it depends on
  // neither switch.
  const std::string neither = Export(0, 0);
  EXPECT_NE(neither.find(" 4 500 "), std::string::npos);
  EXPECT_EQ(neither.find(" 3 61 "), std::string::npos);

  Set_Export_Extremal_Rules(0);
  const std::string no_rules = Export();
  EXPECT_EQ(no_rules.find(" 5 41 "), std::string::npos);
  // Proof 2 is still written for its collective, but its rule count is now 0 although it has a
  // rule.
  EXPECT_NE(no_rules.find(" 2 41 0 1 0 "), std::string::npos);
  Set_Export_Extremal_Rules(1);
  EXPECT_NE(Export().find(" 5 41 1 0 0 "), std::string::npos);

  int l = 0, n = 0;
  // The free type is counted on both sides, so the five proofs give 4 + 2 = 6. Unlike the export,
  // this count includes the inactive one.
  Count_Proofs_By_Calculation(&l, &n);
  EXPECT_EQ(l, 4);  // three of type 41 (one inactive) and the free one
  EXPECT_EQ(n, 2);
}

TEST_F(Proof_Export_Test, GenerationWithoutCollectivesWritesOnlyItsRuleLine) {
  proof_fixture::Build();  // no load model: the generation yields nothing
  const std::string text = Export();
  EXPECT_NE(text.find("    1 0 0 'Generierung 1                 ' /\n    "), std::string::npos);
  // One hit means that the rule line alone carries the name; no collective was generated under it.
  EXPECT_EQ(Count_Of(text, "'Generierung 1"), 1);
}

TEST_F(Proof_Export_Test, GenerationOverTheLimitRefusesTheExport) {
  Model();
  proof_fixture::Build();
  // Build's generation rule yields more than one collective with Model loaded, so a limit of 1 is
  // enough to trigger the refusal.
  Proof_Module.generation_limit = 1;
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Write_NACHWEISE_Export_Default(f, 1, 1), -1);
  const std::string trace = testing::internal::GetCapturedStdout();
  // A refused export leaves the file empty, without even the heading, and the message goes both to
  // the box and to standard output.
  EXPECT_EQ(test_support::All_Text(f), "");
  std::fclose(f);
  // Stops here when no box came up, since g_box[0] below would read past an empty vector.
  ASSERT_FALSE(g_box.empty());
  EXPECT_NE(g_box[0].find("Nachweis 1, Generierungsvorschrift 1"), std::string::npos);
  EXPECT_NE(trace.find("Nachweis 1, Generierungsvorschrift 1"), std::string::npos);
}

TEST_F(Proof_Export_Test, OptionsByIdBothWays) {
  // Type 121 of the fixture: ids 1, 2, 3 (a radio group of two entries), 4 a text.
  const int values[5] = {1, 1, 2, 0, 0};
  // Left uninitialised on purpose of the check: the target has one slot more than there are
  // values, and the expected 0 at its end shows that the rest is filled.
  int indexed[6];
  EXPECT_EQ(Options_To_Indexed(121, values, 5, indexed, 6), 2);
  EXPECT_EQ(std::vector<int>(indexed, indexed + 6), (std::vector<int>{1, 1, 2, 0, 0, 0}));
  int back[5];
  EXPECT_EQ(Options_From_Indexed(121, indexed, 6, back, 5), 5);
  EXPECT_EQ(std::vector<int>(back, back + 5), (std::vector<int>{1, 1, 2, 0, 0}));
  // No type has the id 4711, and the result for an unknown type is 0.
  EXPECT_EQ(Options_To_Indexed(4711, values, 5, indexed, 6), 0);
}
