// The load-model tree: what the tree holds after building, the selection
// across a rebuild, the event function, clearing, the list utilities and
// the folder rows of the printout.

#include <string>
#include <vector>

#include "loads/editor/load_tree.hpp"
#include "loads/output/load_print.hpp"
#include "loads_fixture.hpp"

namespace {

class Load_Tree_Test : public Loads_Test {
 protected:
  void TearDown() override {
    Clear_Load_Model_Tree(0);
    Set_Selected_Action_Key(-1);
    Set_Selected_Imperfection_Key(-1);
    Set_Load_Model_Page_Calls(Load_Model_Page_Calls{});
    Loads_Test::TearDown();
  }
  // "image text" of every shown row.
  static std::vector<std::string> Rows() {
    std::vector<std::string> out;
    TreeView* t = Load_Model_Tree();
    for (int r = 0; TreeView_Element* e = getTreeViewElementAtPosition(t, r); ++r) {
      TreeView_Item* it = getTreeViewItem(t, e);
      out.push_back(std::to_string(it->image) + " " + it->text);
    }
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(Load_Tree_Test, OneActionGivesRootActionAndItsLoadCasesWithoutTheCollectingNodes) {
  Action_Record* a = Action(1, 1, 11, "Eigengewicht");
  Case(1, a, nullptr, "  Platte  ");
  Case(2, a, nullptr, "Ausbau");
  Build_Load_Model_Tree(1);
  ASSERT_NE(Load_Model_Tree(), nullptr);
  EXPECT_EQ(Rows(), (Lines{"3 Gesamte Belastung", "0 1: Eigengewicht", "1 1: Platte", "1 2: Ausbau"}));
  EXPECT_EQ(Load_Model_Imperfection_Node(), nullptr);
  EXPECT_EQ(Load_Model_Unassigned_Node(), nullptr);
  EXPECT_EQ(getTreeViewItem(Load_Model_Tree(), static_cast<TreeView_Element*>(a->tree_item))->flags,
            0x8002);
}

TEST_F(Load_Tree_Test, FoldersStandAboveTheirParentsLoadCasesAndNewMarksShowIconNine) {
  Action_Record* a = Action(1, 2, 1, "Verkehr");
  Load_Case_Folder_Record* f1 = Folder(0, 0, nullptr, a, "Ebene 1");
  Load_Case_Folder_Record* f2 = Folder(1, 0, f1, a, "Ebene 2");
  Load_Case_Folder_Record* f3 = Folder(0, 0, f2, a, "Ebene 3");
  for (auto* f : {f1, f2, f3}) f->tree_open = 2;
  Case(1, a, f1, "in Ebene 1");       // listed before the subfolders' cases
  Case(2, a, f3, "in Ebene 3")->new_mark = 1;
  Case(3, a, nullptr, "direkt")->new_mark = 1;
  Case(4, nullptr, nullptr, "ohne Einwirkung");
  Imperfection_Record* m = New_Imperfection();
  m->key = 1, m->number = 1;
  std::snprintf(m->name, sizeof m->name, "Schiefstellung");
  Build_Load_Model_Tree(1);
  EXPECT_EQ(Rows(), (Lines{"3 Gesamte Belastung", "0 1: Verkehr", "5 Ebene 1", "5 Ebene 2",
                           "5 Ebene 3", "9 2: in Ebene 3", "1 1: in Ebene 1", "9 3: direkt",
                           "7 Imperfektionen", "2 1: Schiefstellung",
                           "8 Lastfälle ohne Nachweis"_cp, "4 4: ohne Einwirkung"}));
  // A closed folder hides what it holds; the item keeps the open value.
  f2->tree_open = 0;
  Clear_Load_Model_Tree(0);
  EXPECT_EQ(f1->tree_item, nullptr);
  Build_Load_Model_Tree(0);
  EXPECT_EQ(Rows().size(), 10u);
}

TEST_F(Load_Tree_Test, RebuildShowsTheSelectedObjectAndFixesTheKeys) {
  Action_Record* a = Action(1, 1, 11, "G");
  Load_Case_Record* c = Case(1, a, nullptr, "LF");
  Imperfection_Record* m = New_Imperfection();
  m->key = 7, m->number = 1;
  Set_Selected_Action_Key(a->key);
  Set_Selected_Imperfection_Key(7);
  Build_Load_Model_Tree(1);
  TreeView_Selection sel{};
  ASSERT_TRUE(getTreeViewSelection(Load_Model_Tree(), &sel));
  EXPECT_EQ(sel.element, m->tree_item);
  EXPECT_EQ(Get_Selected_Action_Key(), -1);
  EXPECT_EQ(Get_Selected_Imperfection_Key(), 7);

  // A load case under its action: its action's key comes back with it.
  Set_Selected_Imperfection_Key(-1);
  Set_Selected_Action_Key(-1);
  Set_Selected_Load_Case_Key(c->key);
  Clear_Load_Model_Tree(0);
  Build_Load_Model_Tree(0);
  ASSERT_TRUE(getTreeViewSelection(Load_Model_Tree(), &sel));
  EXPECT_EQ(sel.element, c->tree_item);
  EXPECT_EQ(Get_Selected_Action_Key(), a->key);
  EXPECT_EQ(Get_Selected_Load_Case_Key(), c->key);
}

int g_pages[6];
void Count_Start() { ++g_pages[0]; }
void Count_Info() { ++g_pages[1]; }
void Count_Action(Action_Record*) { ++g_pages[2]; }

TEST_F(Load_Tree_Test, EventsOpenThePagesAndStoreTheOpenState) {
  Action_Record* a = Action(1, 1, 11, "G");
  Case(1, nullptr, nullptr, "frei");
  Case(2, a, nullptr, "zu G");
  Build_Load_Model_Tree(1);
  Set_Load_Model_Page_Calls({&Count_Action, nullptr, nullptr, nullptr, &Count_Info, &Count_Start});
  std::fill(std::begin(g_pages), std::end(g_pages), 0);
  TreeView* t = Load_Model_Tree();
  auto Select = [&](TreeView_Element* e) {
    return TreeView_Selection{getTreeViewItem(t, e), e, 0};
  };
  TreeView_Selection node = Select(Load_Model_Unassigned_Node());
  EXPECT_EQ(Load_Model_Tree_Event(t, &node, TV_EVENT_CLICK, 0), 0);
  EXPECT_EQ(Unassigned_Node_Selected(), 1);
  EXPECT_EQ(g_pages[1], 1);
  TreeView_Selection root = Select(Load_Model_Tree_Root());
  Load_Model_Tree_Event(t, &root, TV_EVENT_CLICK, 0);
  EXPECT_EQ(Unassigned_Node_Selected(), 0);
  EXPECT_EQ(g_pages[0], 1);
  // Neither bit: straight to the default handler (which does nothing).
  TreeView_Selection act = Select(static_cast<TreeView_Element*>(a->tree_item));
  EXPECT_EQ(Load_Model_Tree_Event(t, &act, 0x20, 0), 0);
  EXPECT_EQ(g_pages[2], 0);
  // Toggling an open action stores 0 before the node closes.
  EXPECT_EQ(Load_Model_Tree_Event(t, &act, TV_EVENT_TOGGLE, 0), 1);
  EXPECT_EQ(g_pages[2], 1);
  EXPECT_EQ(a->tree_open, 0);
  EXPECT_EQ(getTreeViewItem(t, act.element)->flags & TV_ITEM_OPEN, 0);
}

TEST_F(Load_Tree_Test, SortRelinksByNumber) {
  Action_Record* a2 = Action(2, 1, 1, "2a");
  Action_Record* b2 = Action(2, 1, 1, "2b");
  Action_Record* one = Action(1, 1, 1, "1");
  Sort_Actions_By_Number();
  EXPECT_EQ(Load_Model.actions.head, one);
  EXPECT_EQ(one->next, b2);
  EXPECT_EQ(b2->next, a2);
  EXPECT_EQ(Load_Model.actions.tail, a2);
  EXPECT_EQ(a2->prev, b2);
  EXPECT_EQ(one->prev, nullptr);
  EXPECT_EQ(Get_Action_By_Index(0), one);
  EXPECT_EQ(Get_Action_By_Index(2), a2);
  EXPECT_EQ(Get_Action_By_Index(3), nullptr);

  Sort_Load_Cases_By_Number();  // empty: nothing
  EXPECT_EQ(Load_Model.load_cases.head, nullptr);
  for (int n = 5; n >= 1; --n) Case(n, nullptr, nullptr, "x");
  Sort_Load_Cases_By_Number();
  int expect = 1;
  Load_Case_Record* last = nullptr;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; last = c, c = c->next) {
    EXPECT_EQ(c->number, expect++);
    EXPECT_EQ(c->prev, last);
  }
  EXPECT_EQ(Load_Model.load_cases.tail, last);
  EXPECT_EQ(expect, 6);
}

TEST_F(Load_Tree_Test, FolderRowsOfThePrintout) {
  Action_Record* a = Action(1, 1, 1, "G");
  Load_Case_Folder_Record* top = Folder(1, 0, nullptr, a, "Wind");
  Load_Case_Folder_Record* sub = Folder(0, 0, top, a, "Sog");
  Folder(999, 0, top, a, "Druck");
  Case(3, a, sub, "Sog links");
  Case(4, a, top, "Wind quer");
  std::string text = test_support::Written([&](std::FILE* f) { Print_Folder_Subtree(f, top, 100, 1); });
  test_support::Expect_Golden(text, STAIRS_SOURCE_DIR "/tests/loads/golden/folder_subtree.txt");
  // The folder rows: the top one hangs from x - 20 as the last child; its
  // subfolders continue the line at x + 25 because a load case follows.
  EXPECT_NE(text.find(" 1 80 30 80 58\n 1 80 30 100 30\n"), std::string::npos);
  EXPECT_EQ(test_support::Count_Of(text, " 1 125 0 125 58\n"), 3);
  EXPECT_EQ(test_support::Count_Of(text, "58 58\n"), 5);

  // Thirty levels below the first: the stack holds 29, so the deepest
  // folder's line (x 40 + 30 * 25) is not continued past its load case,
  // while every level above draws its continuing line as usual.
  Free_Load_Model();
  Action_Record* b = Action(1, 1, 1, "G");
  Load_Case_Folder_Record* parent = nullptr;
  Load_Case_Folder_Record* first = nullptr;
  Load_Case_Folder_Record* f29 = nullptr;
  for (int i = 0; i <= 30; ++i) {
    parent = Folder(0, 0, parent, b, std::string("F").append(std::to_string(i)).c_str());
    if (!first) first = parent;
    if (i == 29) f29 = parent;
  }
  Case(1, b, f29, "tief");
  Case(2, b, first, "oben");  // keeps the first level's line going
  std::string deep =
      test_support::Written([&](std::FILE* f) { Print_Folder_Subtree(f, first, 40, 1); });
  EXPECT_EQ(test_support::Count_Of(deep, "58 58\n"), 33);
  EXPECT_EQ(test_support::Count_Of(deep, " 1 65 0 65 58\n"), 31);  // F1 .. F30 and the case "tief"
  EXPECT_EQ(test_support::Count_Of(deep, " 1 790 0 790 58\n"), 0);
  EXPECT_EQ(test_support::Count_Of(deep, " 1 790 30 790 58\n"), 1);  // the connector of "tief"
}

}  // namespace
