// Deleting the editor's current object and numbering the objects anew, run
// through the editor sheet on headless scripts.

#include <string>

#include "common/text.hpp"
#include "loads/editor/load_delete.hpp"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads_fixture.hpp"

namespace {

// Log of the pages opened, in order. It is global because the page calls are plain functions, and
// TearDown empties it so that no entry reaches the next test.
std::string g_pages;
// Stands in for the real page. Deletion works on the editor's current object, so each of these
// functions sets its own pointer and clears the other two.
void Page_Action(Action_Record* a) {
  Set_Load_Editor_Protection(0);
  g_pages.append("A").append(std::to_string(a->number)).append(" ");
  Load_Model.current_action = a;
  Load_Model.current_folder = nullptr;
  Load_Model.current_load_case = nullptr;
}
void Page_Folder(Load_Case_Folder_Record* f) {
  Set_Load_Editor_Protection(0);
  g_pages += std::string("F:") + Trim_Blanks(f->name) + " ";
  Load_Model.current_action = nullptr;
  Load_Model.current_folder = f;
  Load_Model.current_load_case = nullptr;
}
void Page_Load_Case(Load_Case_Record* c) {
  // Protection is worked out anew at each page: on for the load case with the protected key, off
  // for others. The action and folder pages switch it off, otherwise it would stay on after
  // leaving a protected load case.
  Set_Load_Editor_Protection(Load_Editor_Protected_Key(1) == c->key);
  g_pages.append("C").append(std::to_string(c->number)).append(" ");
  Load_Model.current_action = nullptr;
  Load_Model.current_folder = nullptr;
  Load_Model.current_load_case = c;
}
void Page_Start() { g_pages += "start "; }
int Three_Pictures(int) { return 3; }

class Load_Delete_Test : public Loads_Test {
 protected:
  void SetUp() override {
    Loads_Test::SetUp();
    Set_Load_Model_Page_Calls({&Page_Action, &Page_Folder, &Page_Load_Case, nullptr, nullptr,
                               &Page_Start});
  }
  // The page calls are taken out before the base class tears down, so the functions of this file
  // aren't called from there on.
  void TearDown() override {
    Set_Load_Model_Page_Calls(Load_Model_Page_Calls{});
    g_pages.clear();
    Loads_Test::TearDown();
  }
  // Runs the editor on the script (which must end it) and returns its result.
  int Edit(const std::string& text, Load_Model_Sheet_Args args = kDefault_Sheet_Args) {
    script_.Use(text, true, 1024, 768);
    // EXPECT and not ASSERT, because the fatal form returns without a value and can't be used in a
    // function returning int.
    EXPECT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    return Load_Model_Sheet(&args);
  }
  // Action G with folder F1 (a, b) and its subfolder F2 (c), d directly
  // under G, and action Q with e.
  void Tree_Model() {
    // Numbers and order of creation both differ from the order in the tree, so the tests can tell
    // numbering by tree from numbering by list.
    Action_Record* g = Action(1, 1, 11, "G");
    Load_Case_Folder_Record* f1 = Folder(0, 0, nullptr, g, "F1");
    Load_Case_Folder_Record* f2 = Folder(0, 0, f1, g, "F2");
    Case(9, g, nullptr, "d");
    Case(7, g, f1, "a");
    Case(5, g, f1, "b");
    Case(8, g, f2, "c");
    Action_Record* q = Action(2, 2, 1, "Q");
    Case(6, q, nullptr, "e");
  }
  static std::string Numbers() {
    std::string s;
    // Goes through the list in its stored order, so the string shows the sorting as well as the
    // numbers.
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
      s += Trim_Blanks(c->name) + std::string("=") + std::to_string(c->number) + " ";
    return s;
  }
};

TEST_F(Load_Delete_Test, DeletingAnActionKeepsItsLoadCasesWithoutAction) {
  Action_Record* g = Action(1, 1, 11, "G");
  Action_Record* q = Action(2, 2, 1, "Q");
  Load_Case_Folder_Record* f1 = Folder(0, 0, nullptr, g, "F1");
  Load_Case_Folder_Record* f2 = Folder(1, 0, nullptr, g, "F2");
  Case(1, g, f1, "a");
  Case(2, g, f1, "b");
  Case(3, g, f2, "c");
  Case(4, g, nullptr, "d");
  Case(5, g, nullptr, "e");
  // An answer is queued ahead of the button that raises the question. Button 5 deletes, button 12
  // ends the editor.
  EXPECT_EQ(Edit("tree click \"1: G\"\nanswer yes\nbutton 5\nbutton 12\n"), 1);
  EXPECT_EQ(Load_Model.actions.count, 1);
  EXPECT_EQ(Load_Model.actions.head, q);
  EXPECT_EQ(Load_Model.folders.count, 0);
  ASSERT_EQ(Load_Model.load_cases.count, 5);
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    // Load cases directly under the action and those in its folders alike lose both links; a
    // leftover one would point to a freed record.
    EXPECT_EQ(c->action, nullptr);
    EXPECT_EQ(c->folder, nullptr);
  }
  EXPECT_NE(Transcript().find("aktuelle Einwirkung löschen?"), std::string::npos);
  EXPECT_EQ(g_pages, "A1 A2 ");  // the successor's page
}

TEST_F(Load_Delete_Test, AFolderTakesItsSubfoldersAndTheirLoadCasesOnly) {
  Tree_Model();
  // The first press is declined and must change nothing; the second is confirmed.
  EXPECT_EQ(Edit("tree click \"F1\"\nanswer no\nbutton 5\nanswer yes\nbutton 5\nbutton 12\n"), 1);
  EXPECT_EQ(Load_Model.folders.count, 0);
  // a and b lay in F1 and c in its subfolder F2. d hangs directly under the same action and stays.
  EXPECT_EQ(Numbers(), "d=9 e=6 ");
  // No folder is left, so the page of the folder's action follows.
  EXPECT_EQ(g_pages, "F:F1 A1 ");
}

TEST_F(Load_Delete_Test, LoadCaseQuestionsNameTheLoadPictures) {
  Action_Record* g = Action(1, 1, 11, "G");
  Case(1, g, nullptr, "a");
  Case(2, g, nullptr, "b");
  Case(3, g, nullptr, "c");
  // Without a picture callback, with one and no pictures, with three pictures.
  std::string script =
      "tree click \"3: c\"\nexpect \"Wenn diesem Lastfall bereits\"\nanswer yes\nbutton 5\nbutton 12\n";
  EXPECT_EQ(Edit(script), 1);
  EXPECT_EQ(Numbers(), "a=1 b=2 ");
  EXPECT_EQ(g_pages, "C3 C2 ");  // the last one's predecessor
  // A callback that reports no pictures lets the editor ask the plain question, without the
  // warning that pictures may exist.
  Set_Load_Picture_Callback([](int) { return 0; });
  EXPECT_EQ(Edit("tree click \"2: b\"\nexpect \"aktuellen Lastfall\"\nanswer yes\nbutton 5\nbutton 12\n"), 1);
  EXPECT_NE(Transcript().find("question \"Nachfrage\""), std::string::npos);
  EXPECT_EQ(Numbers(), "a=1 ");
  Set_Load_Picture_Callback(&Three_Pictures);
  // The sheet of the pictures: cancel keeps the load case, remove deletes it.
  EXPECT_EQ(Edit("tree click \"1: a\"\nbutton 5\nbutton 2\nbutton 5\nbutton 1\nbutton 12\n"), 1);
  EXPECT_EQ(Load_Model.load_cases.count, 0);
  g_pages.clear();
}

TEST_F(Load_Delete_Test, PictureSheetCountsThePictures) {
  Action_Record* g = Action(1, 1, 11, "G");
  Case(1, g, nullptr, "a")->picture_count = 3;
  // Set by hand, since the sheet is called directly and no editor has chosen a load case.
  Load_Model.current_load_case = Load_Model.load_cases.head;
  Load_Model.picture_callback = &Three_Pictures;
  script_.Use("snapshot pictures.png\nbutton 2\n", true, 1024, 768);
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  // Button 2 cancels, and 0 tells the caller to keep the load case.
  EXPECT_EQ(Confirm_Load_Case_Deletion(), 0);
  Load_Model.current_load_case = nullptr;
}

TEST_F(Load_Delete_Test, UnassignedNodeDeletesWithoutQuestionAndProtectionHolds) {
  Action_Record* g = Action(1, 1, 11, "G");
  Load_Case_Record* kept = Case(1, g, nullptr, "geschützt"_cp);
  Case(2, nullptr, nullptr, "x");
  Case(3, nullptr, nullptr, "y");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.flags = kEditor_Protected_Keys;
  args.protected_load_case_key = kept->key;
  // DEL and button 5 both have to leave the protected load case alone. The node of the unassigned
  // load cases then loses x and y in one press, with no answer queued because no question may
  // come.
  EXPECT_EQ(Edit("tree click \"1: geschützt\"\nkey DEL\nbutton 5\n"
                 "tree click \"Lastfälle ohne Nachweis\"\nbutton 5\nbutton 12\n",
                 args),
            1);
  EXPECT_EQ(Numbers(), "geschützt=1 "_cp);
  std::string t = Transcript();
  EXPECT_EQ(t.find("question"), std::string::npos);
  EXPECT_NE(t.find("button 5 ignored"), std::string::npos);
  EXPECT_EQ(Unassigned_Node_Selected(), 0);
}

TEST_F(Load_Delete_Test, RenumberingFollowsTheTree) {
  Tree_Model();
  Imperfection_Record* m = New_Imperfection();
  m->number = 4;
  EXPECT_EQ(Edit("button 6\nbutton 1\nbutton 12\n"), 1);
  // Subfolders come before a folder's own load cases, and folders before those directly under the
  // action: c in F2, then a and b in F1, then d, then e under Q.
  EXPECT_EQ(Numbers(), "c=1 a=2 b=3 d=4 e=5 ");  // sorted by the new numbers
  EXPECT_EQ(Load_Model.actions.head->number, 1);
  EXPECT_EQ(m->number, 1);
  // The label holds the number, so it has to be rebuilt when the number changes.
  EXPECT_STREQ(Load_Model.load_cases.head->label, "1: c");
}

TEST_F(Load_Delete_Test, UntickedLoadCasesKeepTheirNumbersButAreSorted) {
  Tree_Model();
  Action_Record* q = Load_Model.actions.tail;
  q->number = 7;
  // The second box is "Lastfälle" (event 21).
  EXPECT_EQ(Edit("button 6\nbutton 21\nbutton 1\nbutton 6\nbutton 2\nbutton 12\n"), 1);
  // The old numbers 5 to 9 are kept and only the list is put in their order. The second opening of
  // the sheet is cancelled with button 2 and changes nothing.
  EXPECT_EQ(Numbers(), "b=5 e=6 a=7 c=8 d=9 ");
  // The box of the actions was still ticked, so 7 became 2.
  EXPECT_EQ(q->number, 2);
}

TEST_F(Load_Delete_Test, NumberFolderLoadCasesCountsOnFromTheCounter) {
  Tree_Model();
  int n = 10;
  Number_Folder_Load_Cases(Load_Model.folders.head, &n);
  // The counter holds the next number to give, not the last one given: 10, 11 and 12 are used and
  // 13 is left for the caller.
  EXPECT_EQ(n, 13);
  // c in the subfolder comes first with 10. The list isn't sorted by this call, and d and e
  // outside the folder keep their numbers.
  EXPECT_EQ(Numbers(), "d=9 a=11 b=12 c=10 e=6 ");
}

}  // namespace
