// The proof report of the result document.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/output/proof_report.hpp"
#include "proofs/proof_fixture.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

class Proof_Report_Test
    : public test_support::ModuleStateTest<test_support::Proof_Management,
                                           test_support::Proof_Load_Tables,
                                           test_support::Proof_Object_Tables,
                                           test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    Set_Report_Switches(1, 1, 1);
    Set_Report_Collective_Tables(1);
    Set_Report_Chapter(0, "");
    ASSERT_EQ(Load_Proof_Types_From(proof_fixture::Definition_File()), 1);
  }
  void TearDown() override {
    Set_Report_Switches(1, 1, 1);
    Set_Report_Collective_Tables(1);
    Set_Report_Chapter(0, "");
    With_Module_State::TearDown();
  }
  // A permanent action 1 (load case 11), an imposed load 2 (21, "mittel")
  // and a wind action 3 (31, "kurz"); members 101..103.
  static void Model() {
    Init_Proof_Action_Table(3);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Add_Proof_Action(2, nullptr, 2, 0, 0, 2, 0);
    Add_Proof_Action(3, nullptr, 2, 7, 0, 3, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(3);
    for (int i = 0; i < 3; ++i) Add_Proof_Load_Case(10 * (i + 1) + 1, nullptr, i, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
    Init_Proof_Object_Table(1, 3);
    for (int id = 101; id <= 103; ++id) Add_Proof_Object(1, id, "Stab");
  }
  // The two proofs of the fixture (41 with rule, collective, generation
  // rule and notes; 121 with options and a timber rule), a characteristic
  // rule in proof 1, an inactive proof 3, a proof 4 of active word 2 and a
  // fatigue proof 5 with a characteristic collective.
  static void Proofs() {
    Model();
    proof_fixture::Build();
    Proof_Record* first = Current_Proofs.first;
    Extremal_Rule_Record* characteristic =
        proof_fixture::Rule(first, 2, "Charakteristisch", {{1, 1.0, 1.0, 1.0, 1.0}, {2, 1.0, 0.5, 1.0, 0.0}});
    characteristic->combination_rule[0] = 8;
    proof_fixture::Proof(43, 3, "inaktiv")->active = 0;
    Proof_Record* word2 = proof_fixture::Proof(43, 4, "Wort zwei");
    word2->active = 2;
    proof_fixture::Collective(word2, 1, "K", {{11, 1, 1.0, 1.0, 0}});
    Proof_Record* fatigue = proof_fixture::Proof(33, 5, "Ermüdung"_cp);
    Load_Collective_Record* c = proof_fixture::Collective(fatigue, 1, "Kennwert", {{11, 1, 1.0, 1.0, 0}, {21, 1, 0.5, 1.0, 0}});
    c->combination_rule[0] = 8;
  }
  static std::string Report() { return Written([](std::FILE* f) { Print_Proof_Settings(f); }); }
  proof_fixture::Shipped_Annex annex_;
};

}  // namespace

TEST_F(Proof_Report_Test, FixtureMatchesItsGoldenReport) {
  Proofs();
  Set_Report_Collective_Tables(0);
  const std::string text = Report();
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "proof_report.txt"));
  // Bit 0 of the activity counts: proofs 3 (word 0) and 4 (word 2) stay out.
  EXPECT_NE(text.find(" Nachweis 1: Biegung Decke"), std::string::npos);
  EXPECT_NE(text.find(" Nachweis 2: Holz Pfette"), std::string::npos);
  EXPECT_EQ(text.find("Nachweis 3:"), std::string::npos);
  EXPECT_EQ(text.find("Nachweis 4:"), std::string::npos);
  EXPECT_NE(text.find(" Nachweis 5: "), std::string::npos);
  // Combination rule 8 lists gamma sup and gamma inf only, rule 2 all four.
  EXPECT_NE(text.find("   1    1.00  1.00   1.35  1.00\n   2    1.50  1.05   1.50  0.00\n"), std::string::npos);
  EXPECT_NE(text.find("Typ: benutzerdefiniert, Überlagerungsregel: charakteristisch\n"_cp), std::string::npos);
  EXPECT_NE(text.find("   1    1.00  1.00\n   2    1.00  0.00\n#END"), std::string::npos);
  // Collectives: psi * gamma = factor (0.7 * 1.5 = 1.05), and the plain
  // factor of a characteristic one; the fatigue factors of DIN 1045-1.
  EXPECT_NE(text.find("  21    0.70  1.50  1.05\n"), std::string::npos);
  EXPECT_NE(text.find("  21    0.50\n"), std::string::npos);
  EXPECT_NE(text.find("= 1.50, └╬\\S╬r = 1.15\n 0 0 0 0 0\n"_cp), std::string::npos);
  // The timber proof: service class, its groups with kmod 0.6 / 0.8 / 0.9.
  EXPECT_NE(text.find("Nutzungsklasse 1 zugeordnet"), std::string::npos);
  EXPECT_EQ(Count_Of(text, "╬bGruppe "_cp), 3);
  // The generation rule and the table of the collectives it generates.
  EXPECT_NE(text.find("Generierungsvorschrift zum Nachweis 1"), std::string::npos);
  EXPECT_NE(text.find("Lastkollektive der Generierungsvorschrift 1 zum Nachweis 1"), std::string::npos);
  EXPECT_EQ(Count_Of(text, "Nachweisoptionen zum Nachweis"), 2);

  // With the collective tables the proof's collectives come as one table.
  Set_Report_Collective_Tables(1);
  const std::string tables = Report();
  EXPECT_NE(tables.find("Lastkollektive zum Nachweis 1"), std::string::npos);
  EXPECT_EQ(tables.find(" Lastkollektiv zum Nachweis 1 "), std::string::npos);
}

TEST_F(Proof_Report_Test, OptionsPictureBoxesAndHeight) {
  Proof_Type_Record type{};
  type.id = 500;
  std::snprintf(type.name, sizeof type.name, "%-50s", "Frei");
  type.option_count = 4;
  // check box (no gap), radio group 1 of two entries (values 1 and 2; the
  // second 19 px lower and 60 px in), a text line.
  type.options[0] = {1, 1, 0, 0, 0, 0, 0, 0, 0, "Haken"};
  type.options[1] = {2, 2, 1, 1, 0, 0, 0, 0, 0, "eins"};
  type.options[2] = {2, 2, 1, 2, 0, 0, 0, 60, 19, "zwei"};
  type.options[3] = {3, 3, 0, 0, 0, 0, 0, 0, 0, "Text"};
  Proof_Record* p = proof_fixture::Proof(41, 1, "frei");
  p->type = &type;
  p->options[0] = 1;
  p->options[1] = 2;  // the group's value: "zwei" is ticked
  Set_Report_Switches(1, 0, 0);
  const std::string text = Report();
  // y: 0.5, 0.95, 1.4 + 0.45 = 1.85, 2.3; height 2.75 - 0.25.
  EXPECT_NE(text.find(" 0 16.3 2.500000 0\n 7 4\n"
                      "34 0.100000 0.500000 Okay_Box\n2 0.700000 0.400000 «Haken»\n"
                      "34 0.100000 0.950000 Empty_Box\n2 0.700000 0.850000 «eins»\n"
                      "34 2.100000 1.850000 Okay_Box\n2 2.700000 1.750000 «zwei»\n"
                      "2 0.100000 2.200000 «Text»\n0\n"_cp),
            std::string::npos);
  type.option_count = 0;
  EXPECT_EQ(Report().find("#SHOWGRAFIC"), std::string::npos);
  p->type = nullptr;
}

TEST_F(Proof_Report_Test, ObjectsSwitchAloneKeepsExplanationAndHeadings) {
  Proofs();
  Set_Report_Switches(0, 0, 1);
  const std::string text = Report();
  EXPECT_NE(text.find("nach Eurocode bedeuten:"), std::string::npos);
  EXPECT_NE(text.find(" 0 5 0\n"), std::string::npos);
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n 1 2 0\n"), 3);
  EXPECT_EQ(text.find("Nachweisoptionen"), std::string::npos);
  EXPECT_EQ(text.find("zum Nachweis"), std::string::npos);
  Set_Report_Switches(0, 0, 0);
  EXPECT_EQ(Report(), "");
}

TEST_F(Proof_Report_Test, AnnexSentences) {
  proof_fixture::Proof(41, 1, "eins");
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"Deutschland", "  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n"},
      {"EC-Standardparameter", "  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n"},
      {"Mein Satz", "  Der nationale Anhang \"Mein Satz (benutzerdefiniert)\" wird berücksichtigt.\n"},
  };
  for (const auto& c : cases) {
    Set_Active_NA_Name(c.name);
    const std::string text = Report();
    EXPECT_NE(text.find(" 0 5 0\n"), std::string::npos) << c.name;
    EXPECT_NE(text.find(std::string("so gilt:\n"_cp) + cp850::FromUtf8(c.line) + " 0 0 0 0 0\n"), std::string::npos)
        << c.name;
  }
}

TEST_F(Proof_Report_Test, RemarkForAProofWithoutCollectives) {
  Proof_Record* p = proof_fixture::Proof(41, 1, "nur Extremierung");
  proof_fixture::Rule(p, 1, "E", {{1, 1.0, 1.0, 1.35, 1.0}});
  Set_Export_Extremal_Rules(0);
  const std::string off = Report();
  EXPECT_NE(off.find("#SHOWTEXT\n Bemerkung:\n der Nachweis wird nicht geführt, da ihm keine Lastkollektive "
                     "zugeordnet sind.\n#END_OF_TEXT\n\n"_cp),
            std::string::npos);
  EXPECT_EQ(off.find("Extremalbildungsvorschrift zum"), std::string::npos);
  Set_Export_Extremal_Rules(1);
  const std::string on = Report();
  EXPECT_EQ(on.find("Bemerkung:"), std::string::npos);
  EXPECT_NE(on.find("Extremalbildungsvorschrift zum Nachweis 1"), std::string::npos);
  Free_All_Proofs();
  proof_fixture::Proof(41, 1, "leer");
  EXPECT_NE(Report().find("weder Extremalbildungsvorschriften\n noch Lastkollektive"), std::string::npos);
}

TEST_F(Proof_Report_Test, ChapterBookmarks) {
  Proofs();
  Set_Report_Switches(1, 1, 1);
  EXPECT_STREQ(Set_Report_Chapter(4, "4."), "4.");
  const std::string text = Report();
  EXPECT_EQ(text.rfind("#BOOKMARK\n0\n Erläuterungen\n#SETFLAGS\n"_cp, 0), 0u);
  // The running counter numbers the printed proofs: 1, 2, then proof 5.
  EXPECT_NE(text.find("#RESERVESPACE\n5\n#BOOKMARK\n16\n 4.1 Nachweis 1: Biegung Decke"), std::string::npos);
  EXPECT_NE(text.find("#BOOKMARK\n16\n 4.3 Nachweis 5: "), std::string::npos);
  EXPECT_EQ(Count_Of(text, "#BOOKMARK\n16\n"), 3);
  EXPECT_EQ(Count_Of(text, "#BOOKMARK\n17\n"), 3);
  EXPECT_NE(text.find("#BOOKMARK\n0\n Extremalbildungsvorschriften\n"), std::string::npos);
  EXPECT_NE(text.find("#BOOKMARK\n0\n Generierungsvorschriften\n"), std::string::npos);
  EXPECT_NE(text.find("#BOOKMARK\n0\n Nachweisoptionen\n"), std::string::npos);
  EXPECT_NE(text.find("#BOOKMARK\n0\n nachzuweisende Objekte\n"), std::string::npos);
  // The level of every proof is closed before the next opens.
  EXPECT_LT(text.find("#BOOKMARK\n17\n"), text.find("4.2 Nachweis 2"));
  Set_Report_Chapter(0, "");
  EXPECT_EQ(Report().find("#BOOKMARK"), std::string::npos);
}
