// The proof definition file: type entries, option entries, colours and the
// type tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/common.hpp"

namespace {

// Writes small definition texts to a temporary file, loads them and checks the type list, the
// options, the colours and the type tree that result. Q puts a text between the bytes AE and AF,
// the code page 850 forms of « and », and Type builds a whole entry from such texts. Load releases
// the earlier definitions, reads the new file and returns what was printed meanwhile. The tests
// then read the shared list and tree, so a pointer into them is good until the next load.
std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// A type entry of the given columns with options and object types.
std::string Type(int id, const std::string& options, const std::string& tail = "0\n1.0\n",
                 int calculation = 1) {
  // Eleven columns come first, counted from 0: the id is column 0, the material column 1 and the
  // calculation column 10. Three quoted texts and three numbers follow, then the options closed by
  // -1. The tail gives the object types and, last, the factor: "0\n2.5" means no object types and
  // the factor 2.5.
  return std::to_string(id) + " 1 1 1 1 1 1 1 2 2 " + std::to_string(calculation) + "\n" +
         Q("Typ " + std::to_string(id)) + " " + Q("Beschreibung") + " " + Q("HILFE") +
         "\n0 0 0\n" + options + "-1\n" + tail;
}

std::vector<std::string> g_box;
// Records what a message box would show: the init call empties the list and each fill call with a
// text adds one line. Other calls are ignored.
int Box_Sink(int op, const char* text, int) {
  if (op == MSG_BOX_INIT) g_box.clear();
  if (op == MSG_BOX_FILL && text) g_box.push_back(text);
  return 0;
}

class Proof_Types_Test
    : public test_support::ModuleStateTest<test_support::Proof_Management,
                                           test_support::Message_Boxes> {
 protected:
  void TearDown() override {
    // Load is what sets path_, so the fixture file, which a test loads directly, is not removed
    // here.
    if (!path_.empty()) std::remove(path_.c_str());
    With_Module_State::TearDown();
  }
  // Loads the definition text; the trace it wrote.
  std::string Load(const std::string& text) {
    // Releasing first keeps types of an earlier load in the same test out of the list. The file
    // carries the test's name, so different tests do not overwrite each other's text.
    Release_Proof_Management();
    path_ = testing::TempDir() + "proof_types_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".def";
    // Binary mode keeps the bytes and line ends exactly as the test wrote them.
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(Load_Proof_Types_From(path_.c_str()), 1);
    return testing::internal::GetCapturedStdout();
  }
  // The ids come in list order, which the tests expect to be the order in the file.
  static std::vector<int> Ids() {
    std::vector<int> ids;
    for (const Proof_Type_Record* t = Proof_Types.first; t; t = t->next) ids.push_back(t->id);
    return ids;
  }
  std::string path_;
};

}  // namespace

TEST_F(Proof_Types_Test, SmallDefinitionTexts) {
  // Types ending directly at "#COLORS" yield the types before it.
  Load(Q("") + Type(1, "") + Type(2, "", "0\n2.5") + "#COLORS\n");
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Proof_Type_Count, 2);
  // This tail has no line end, so the number runs straight into "#COLORS" and must still be read
  // as 2.5.
  EXPECT_DOUBLE_EQ(Proof_Types.last->characteristic_factor, 2.5);
  // Names are padded with blanks to 50 characters: 5 for "Typ 1" and 45 blanks.
  EXPECT_EQ(std::string(Proof_Types.first->name), "Typ 1" + std::string(45, ' '));

  // An entry that ends before its factor is dropped.
  Load(Q("") + Type(1, "") + "2 1 1 1 1 1 1 1 2 2 1\n" + Q("x") + Q("y") + Q("z") + " 0 0 0 -1 0\n");
  EXPECT_EQ(Ids(), (std::vector<int>{1}));

  // 5 Y 8 7 L 1 # 10 «text»: one check box, id 7, default 1, indent 10, gap 8.
  Load(Q("") + Type(3, "5 Y 8 7 L 1 # 10 " + Q("Box") + "\n"));
  ASSERT_EQ(Proof_Type_Count, 1);
  const Proof_Type_Record& t = *Proof_Types.first;
  ASSERT_EQ(t.option_count, 1);
  EXPECT_EQ(t.options[0].id, 7);
  EXPECT_EQ(t.options[0].kind, 1);
  EXPECT_EQ(t.options[0].default_value, 1);
  EXPECT_EQ(t.options[0].indent, 10);
  EXPECT_EQ(t.options[0].gap, 8);
  EXPECT_STREQ(t.options[0].text, "Box");

  // Column 10 = 3 reads "keine Angaben"; hexadecimal columns are read.
  Load(Q("") + "9 0x10 1 1 1 1 1 1 2 2 3\n" + Q("a") + Q("b") + Q("c") + " 0 0 0 -1 0 1.0\n");
  ASSERT_EQ(Proof_Type_Count, 1);
  EXPECT_EQ(Proof_Types.first->material, 16);
  EXPECT_STREQ(Proof_Calculation_Text(Proof_Types.first->calculation), "keine Angaben");
}

TEST_F(Proof_Types_Test, SurplusOptionsFillTheLastPlace) {
  std::string options;
  // The entries run from o0 to o21. The first 19 fill places 0 to 18; o19, o20 and o21 are then
  // written one after another to place 19, so o21 remains. Each of these three prints the message
  // once, while the count stays at 19.
  for (int i = 0; i < 22; ++i) options.append(std::to_string(i)).append(" L 0 # 0 ").append(Q(std::string("o").append(std::to_string(i)))).append("\n");
  const std::string trace = Load(Q("") + Type(4, options));
  const Proof_Type_Record& t = *Proof_Types.first;
  EXPECT_EQ(t.option_count, 19);
  EXPECT_STREQ(t.options[18].text, "o18");
  EXPECT_STREQ(t.options[19].text, "o21");
  std::string line = "maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n";
  EXPECT_EQ(trace, line + line + line);
}

TEST_F(Proof_Types_Test, RadioGroupHoldsItsValueAtTheFirst) {
  // Both entries have id 3 and group 3 and differ in their value, 1 and 2. The first carries the
  // default 2, which selects the second button. Where the first has "#", the second has "( 1 4 )",
  // its two dependencies.
  Load(Q("") + Type(5, "3 A 2 3 1 # 0 " + Q("eins") + " 3 A 0 3 2 ( 1 4 ) 0 " + Q("zwei") + "\n"));
  const Proof_Type_Record& t = *Proof_Types.first;
  ASSERT_EQ(t.option_count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(t.options[i].id, 3);
    EXPECT_EQ(t.options[i].kind, 2);
    EXPECT_EQ(t.options[i].group, 3);
    EXPECT_EQ(t.options[i].value_or_style, i + 1);
  }
  EXPECT_EQ(t.options[0].default_value, 2);
  EXPECT_EQ(t.options[1].depends_on, 1);
  EXPECT_EQ(t.options[1].second_dependency, 4);
  // The group's value stands at the first entry of the group.
  const int first_of_group = static_cast<int>(
      std::find_if(t.options, t.options + t.option_count,
                   [](const Proof_Option_Entry& e) { return e.kind == 2 && e.group == 3; }) -
      t.options);
  EXPECT_EQ(first_of_group, 0);
}

TEST_F(Proof_Types_Test, ColoursAndStructure) {
  const std::string types = Q("") + Type(1, "") + Type(2, "");
  const std::string colours = "#COLORS\n5 0 0 255\n40 1 2 3\n6 255 0 0\n-1 0 0 0\n7 0 255 0\n";
  // The value -5 marks both places before the load, so it shows whether a place was written: 6
  // gets its colour, while 7 stands behind the closing -1 line and keeps the mark.
  Proof_Colours[6] = Proof_Colours[7] = -5;
  Load(types + colours + "#STRUCTURE\n* " + Q("Gruppe") + " [1 5 6 40 5]\n{ + 2 [0 0 0 0 0] + 9 [0 0 0 0 0] }\n{ } #\n");
  EXPECT_EQ(Proof_Structure_Ok, 1);
  EXPECT_EQ(Proof_Colours[5], Nearest_RGB_Color(0, 0, 255));
  EXPECT_EQ(Proof_Colours[6], Nearest_RGB_Color(255, 0, 0));
  EXPECT_EQ(Proof_Colours[7], -5);  // after the end of the section
  ASSERT_NE(Proof_Type_Root, nullptr);
  const Proof_Type_Node* group = Proof_Type_Root->first_child;
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->label, "Gruppe");
  EXPECT_EQ(group->font, 0x11000);
  EXPECT_EQ(group->text_colour, Proof_Colours[5]);
  // Index 40 gives the default white, although the section has a line for it.
  EXPECT_EQ(group->background, Nearest_RGB_Color(255, 255, 255));  // index 40
  EXPECT_EQ(group->next_sibling, nullptr);  // "{ }" changed nothing
  const Proof_Type_Node* leaf = group->first_child;
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->type_id, 2);
  EXPECT_EQ(std::string(leaf->label).substr(0, 5), "Typ 2");
  ASSERT_NE(leaf->next_sibling, nullptr);
  // A leaf takes its label from the type with its id. No type has id 9, so the leaf is still made,
  // with a placeholder label.
  EXPECT_STREQ(leaf->next_sibling->label, "????????");
  EXPECT_EQ(leaf->next_sibling->parent, group);

  // A group without its label; attributes that cannot be read give the
  // default colours and font code 0.
  Load(types + "#STRUCTURE\n* [0 1 2 3 4] * " + Q("b") + " [] #\n");
  EXPECT_EQ(Proof_Structure_Ok, 1);
  ASSERT_NE(Proof_Type_Root->first_child, nullptr);
  EXPECT_STREQ(Proof_Type_Root->first_child->label, "");
  EXPECT_EQ(Proof_Type_Root->first_child->font, 0x1000);
  const Proof_Type_Node* b = Proof_Type_Root->first_child->next_sibling;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->font, 0);
  EXPECT_EQ(b->background, Nearest_RGB_Color(255, 255, 255));
  EXPECT_EQ(b->text_colour, Nearest_RGB_Color(0, 0, 0));

  // Errors leave the structure flag clear and the types usable.
  EXPECT_EQ(Load(types + "#STRUCTURE\n+ 0 [0 0 0 0 0] #\n"),
            "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n");
  // Id 0 is a format error, unlike the unknown id 9 above, which was accepted.
  EXPECT_EQ(Proof_Structure_Ok, 0);
  EXPECT_EQ(Load(types + "#STRUCTURE\n* " + Q("g") + " [0 0 0 0 0] x\n"),
            "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n");
  EXPECT_EQ(Proof_Structure_Ok, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
}

TEST_F(Proof_Types_Test, FixtureFile) {
  // The capture keeps the load's output out of the test log; its text is not compared.
  testing::internal::CaptureStdout();
  ASSERT_EQ(Load_Proof_Types_From(STAIRS_SOURCE_DIR "/tests/proofs/fixtures/nachweis.def"), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Ids(), (std::vector<int>{41, 43, 33, 121, 531, 61}));
  EXPECT_EQ(Proof_Structure_Ok, 1);
  const Proof_Type_Record* timber = Find_Proof_Type(121);
  ASSERT_NE(timber, nullptr);
  EXPECT_EQ(timber->option_count, 5);
  EXPECT_EQ(timber->object_type_count, 2);
  EXPECT_STREQ(timber->object_type_labels[1], "Flächen"_cp);
  EXPECT_EQ(timber->default_selection_modes[1], 2);
  EXPECT_EQ(timber->options[1].depends_on, 1);
  EXPECT_EQ(timber->options[2].gap, 8);
  EXPECT_EQ(timber->options[4].kind, 3);
  EXPECT_EQ(timber->options[4].gap, 6);
  EXPECT_EQ(timber->options[4].value_or_style, 0x1001);
  // Height 90 + 5 entries of 19 + the gaps 8 and 6; width the widest line.
  EXPECT_EQ(timber->option_dialog_height, 90 + 5 * 19 + 8 + 6);
  auto w = [](const char* text) { return Get_Text_Width_In_Font(text, 0x1000); };
  // Each line needs its indent, an allowance and its text width. The allowance is 70 for the first
  // four options and 50 for the last, whose kind is 3. The dialog is at least 170 wide.
  const int width = std::max({170, 10 + 70 + w("Kriechen berücksichtigen"_cp),
                              20 + 70 + w("nur mit Kriechen"), 10 + 70 + w("Nutzungsklasse aus Einstellungen"),
                              10 + 70 + w("Nutzungsklasse je Stab"),
                              0 + 50 + w("Verformungsgrenzen siehe Einstellungen")});
  EXPECT_EQ(timber->option_dialog_width, width);
  // Makes sure that a text decided the width and not the minimum of 170.
  EXPECT_GT(width, 170);
  EXPECT_EQ(Find_Proof_Type(43)->option_dialog_height, 0);  // no options
  // The comparison uses the float 1.35f because the factor has float precision here; the double
  // 1.35 differs from it by more than this check allows.
  EXPECT_DOUBLE_EQ(Find_Proof_Type(61)->characteristic_factor, 1.35f);
  EXPECT_EQ(Find_Proof_Type(61)->calculation, 2);
  EXPECT_EQ(Find_Proof_Type(999), nullptr);
  // One group of three leaves, then three types at the root.
  int groups = 0, leaves = 0;
  for (const Proof_Type_Node* n = Proof_Type_Root->first_child; n; n = n->next_sibling) {
    // A type id of 0 marks a group; other nodes are leaves that name a type.
    if (n->type_id == 0) {
      ++groups;
      for (const Proof_Type_Node* c = n->first_child; c; c = c->next_sibling) ++leaves;
    }
  }
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(leaves, 3);
}

TEST_F(Proof_Types_Test, MissingFileLeavesTheFlagClear) {
  Set_Message_Box_Sink(Box_Sink);
  EXPECT_EQ(Load_Proof_Types_From("/nonexistent/nachweis.def"), 0);
  EXPECT_EQ(Proof_Types_Loaded, 0);
  // The first text is split because a hex escape takes in every hex digit that follows, so the two
  // letters f would otherwise become part of \xF6.
  EXPECT_EQ(g_box, (std::vector<std::string>{"Dateier\xF6" "ffungsfehler:", "/nonexistent/nachweis.def"}));
}
