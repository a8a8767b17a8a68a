// The hand-over of the load model into the proof load tables.

#include <string>
#include <vector>

#include "common/text.hpp"
#include "loads_fixture.hpp"
#include "proofs/model/load_export.hpp"
#include "proofs/model/proof_load_tables.hpp"

namespace {

class Load_Export : public Loads_Test {
 protected:
  // The export fills global tables, so they are freed after each test, before the base class does
  // its own teardown.
  void TearDown() override {
    Free_Proof_Load_Tables();
    Loads_Test::TearDown();
  }
  // Returns the numbers in table order, so one comparison checks which load cases were exported
  // and in what order.
  static std::vector<int> Case_Numbers() {
    std::vector<int> n;
    for (int i = 0; i < Proof_Load_Tables.load_cases.count; ++i)
      n.push_back(Proof_Load_Tables.load_cases.entries[i].number);
    return n;
  }
};

}  // namespace

TEST_F(Load_Export, ActionsAndLoadCasesWithTheirReferences) {
  Action_Record* g = Action(1, 1, 1, "Eigengewicht");
  Action_Record* q = Action(2, 2, 7, "Schnee");
  Action_Record* e = Action(3, 7, 11, "Erdbeben");
  Action_Record* a = Action(4, 6, 11, "Anprall");
  Load_Case_Folder_Record* first = Folder(0, 0, nullptr, q, "erster");
  Load_Case_Folder_Record* second = Folder(0, 0, nullptr, q, "zweiter");
  Case(1, g, nullptr, "ohne Ordner");
  Case(2, q, nullptr, "Gruppe 3", 2, 3);
  Case(3, q, second, "im zweiten", 2, 3);
  Case(4, nullptr, nullptr, "ohne Einwirkung");
  Case(5, nullptr, first, "ohne Einwirkung im Ordner");
  (void)e, (void)a;
  Export_Load_Model_To_Proofs(0);

  const auto& actions = Proof_Load_Tables.actions;
  ASSERT_EQ(actions.count, 4);
  // The index counts from zero: sub-classification 7 becomes 6.
  EXPECT_EQ(actions.entries[1].category_index, 6);  // snow
  // These two action types do not go over unchanged: type 7 becomes 100 and type 6 becomes 99.
  EXPECT_EQ(actions.entries[2].type_code, 100);     // earthquake
  EXPECT_EQ(actions.entries[3].type_code, 99);      // accidental
  EXPECT_STREQ(actions.entries[1].label, "2: Schnee");
  // All actions but the permanent one of type 1 are counted: 4 - 1 = 3.
  EXPECT_EQ(Proof_Non_Permanent_Actions, 3);

  // Cases 4 and 5 are left out because they have no action of their own. For case 5 it does not
  // help that its folder belongs to one.
  EXPECT_EQ(Case_Numbers(), (std::vector<int>{1, 2, 3}));
  const Proof_Load_Case_Entry* outside = Find_Proof_Load_Case(2);
  const Proof_Load_Case_Entry* inside = Find_Proof_Load_Case(3);
  ASSERT_NE(outside, nullptr);
  ASSERT_NE(inside, nullptr);
  // Cases 2 and 3 were created with the same group 3. Outside a folder the load case keeps it;
  // inside one the folder decides, and the additive folder gives 0.
  EXPECT_EQ(outside->group, 3);
  EXPECT_EQ(outside->folder_entry, nullptr);
  ASSERT_NE(inside->folder_entry, nullptr);
  EXPECT_EQ(inside->folder_entry->own_index, 1);  // the second folder: reference -2
  EXPECT_EQ(inside->group, 0);                    // an additive folder has no number
  // The reference points at the entry in the proof table, not at the record of the load model.
  EXPECT_EQ(inside->action_entry, &actions.entries[1]);
  EXPECT_EQ(inside->unfavourable, 1);
  // 10 is the value before any folder is numbered. The first alternative folder gets 11, as the
  // next test shows.
  EXPECT_EQ(Proof_Last_Group_Number, 10);  // no listed folder
  EXPECT_EQ(Find_Proof_Load_Case(4), nullptr);
}

TEST_F(Load_Export, NestedAlternativeFoldersAndGroupNumbers) {
  Action_Record* q = Action(1, 2, 1, "Nutzlast");
  Load_Case_Folder_Record* plain = Folder(0, 0, nullptr, q, "additiv");
  Load_Case_Folder_Record* outer = Folder(1, 0, nullptr, q, "aussen");
  Load_Case_Folder_Record* inner = Folder(1, 0, outer, q, "innen");
  // An alternative folder like the two above, but without an action. It must neither enter the
  // table nor use up a number, otherwise the last number below would be 13.
  Load_Case_Folder_Record* orphan = Folder(1, 0, nullptr, nullptr, "ohne Einwirkung");
  Case(1, q, inner, "innen 1");
  Case(2, q, outer, "aussen 1");
  Case(3, q, plain, "additiv 1");
  (void)orphan;
  Export_Load_Model_To_Proofs(0);

  const auto& folders = Proof_Load_Tables.folders;
  ASSERT_EQ(folders.count, 3);  // the folder without action stays out
  // A load case takes the number of the folder it lies in directly, not that of an enclosing one.
  // Numbers go to alternative folders only: "aussen" gets 11, "innen" 12 and "additiv" none.
  EXPECT_EQ(Find_Proof_Load_Case(2)->group, 11);  // the outer folder's number
  EXPECT_EQ(Find_Proof_Load_Case(1)->group, 12);  // the inner folder's number
  EXPECT_EQ(Find_Proof_Load_Case(3)->group, 0);
  // In a folder's entry, group means the enclosing folder's number and not its own. So the inner
  // folder shows 11 although its load cases carry 12, and the outer folder, which lies in none,
  // shows 0.
  EXPECT_EQ(folders.entries[2].group, 11);        // inner folder: the outer's number
  EXPECT_EQ(folders.entries[2].parent, 11);
  EXPECT_EQ(folders.entries[2].parent_entry, &folders.entries[1]);
  EXPECT_EQ(folders.entries[1].group, 0);
  EXPECT_EQ(Proof_Last_Group_Number, 12);
}

TEST_F(Load_Export, ImperfectionLabelsAndTheSharedColumn) {
  Imperfection_Record* i = New_Imperfection();
  i->number = 3;
  // The name is stored padded with blanks, so the label check below also proves that they are
  // trimmed.
  std::snprintf(i->name, sizeof i->name, "%s", Pad_Name("S", kLoad_Name_Length).c_str());
  Export_Load_Model_To_Proofs(0);
  ASSERT_EQ(Proof_Load_Tables.imperfections.count, 1);
  // The minus sign marks an imperfection: number 3 appears as -3, which keeps it apart from load
  // case 3.
  EXPECT_STREQ(Proof_Load_Tables.imperfections.entries[0].label, "-3: S");
  // The heading is wider than the label and sets the shared column.
  ASSERT_GT(Get_Text_Width_In_Font("Imperfektionen", 0x1000), Get_Text_Width_In_Font("-3: S", 0x1000));
  EXPECT_EQ(Proof_Load_Tables.load_case_label_width, Get_Text_Width_In_Font("Imperfektionen", 0x1000));
  EXPECT_EQ(Proof_Load_Tables.actions.count, 0);
  // Without folders the last group number is 10 here too.
  EXPECT_EQ(Proof_Last_Group_Number, 10);
}
