// The editor sheet of the load model run headless on scripts: new objects,
// the activity of the add buttons, the arrow keys and the two endings.

#include <string>

#include "common/text.hpp"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads_fixture.hpp"

namespace {

// Page callbacks append one token per opened page, so a whole run compares as one string such as
// "A1 C1 ". It outlives the fixture object, so TearDown empties it for the next test.
std::string g_pages;  // the pages opened, in order
// Besides logging, this sets the current action and clears the current load case. Page_Load_Case
// does the reverse, so after either call only one of the two is set.
void Page_Action(Action_Record* a) {
  g_pages.append("A").append(std::to_string(a->number)).append(" ");
  Load_Model.current_action = a;
  Load_Model.current_load_case = nullptr;
}
void Page_Load_Case(Load_Case_Record* c) {
  g_pages.append("C").append(std::to_string(c->number)).append(" ");
  Load_Model.current_action = nullptr;
  Load_Model.current_load_case = c;
  Set_Selected_Load_Case_Key(c->key);
}
void Page_Start() { g_pages += "start "; }

class Load_Editor_Test : public Loads_Test {
 protected:
  // The page calls point at functions of this file and stay installed after a test. The empty set
  // takes them back, so a test that does not call Record_Pages logs nothing.
  void TearDown() override {
    Set_Load_Model_Page_Calls(Load_Model_Page_Calls{});
    g_pages.clear();
    Loads_Test::TearDown();
  }
  // Loads the script first, then brings up graphics, fonts and property sheets, but opens no
  // sheet. The test does that itself afterwards, with its own arguments. The ASSERT needs a void
  // function, and a failure leaves this helper only.
  void Run_Script(const std::string& text) {
    script_.Use(text, true, 1024, 768);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  static void Record_Pages() {
    Set_Load_Model_Page_Calls({&Page_Action, nullptr, &Page_Load_Case, nullptr, nullptr, &Page_Start});
  }
};

TEST_F(Load_Editor_Test, TwoNewActionsGetTypesOneAndTwoAndFinishCopiesTheKeys) {
  // Button 2 adds an action and button 12 ends the sheet with 1. The action added last is the
  // current one at the end, so its key is the one that comes back.
  Run_Script("button 2\nbutton 2\nbutton 12\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  EXPECT_EQ(Load_Model_Sheet(&args), 1);
  ASSERT_EQ(Load_Model.actions.count, 2);
  Action_Record* a = Load_Model.actions.head;
  EXPECT_EQ(a->type, 1);
  EXPECT_EQ(a->number, 1);
  EXPECT_EQ(a->next->type, 2);
  EXPECT_EQ(a->next->number, 2);
  EXPECT_EQ(a->next->sub_classification, 11);
  // The stored name is filled up with blanks: 15 characters of text and 9 blanks make 24.
  EXPECT_STREQ(a->next->name, "neue Einwirkung         ");
  EXPECT_EQ(args.selected_action_key, a->next->key);
  EXPECT_EQ(args.selected_load_case_key, -1);
  EXPECT_EQ(a->tree_item, nullptr);  // the items went when the sheet closed
}

TEST_F(Load_Editor_Test, CancelReturnsZeroAndKeepsTheRecordsKeys) {
  Action(1, 1, 11, "G");
  Run_Script("button 2\nbutton 10\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  // No action holds key 77, so finding it again proves that cancelling wrote nothing back,
  // although the sheet made a second action in the meantime.
  args.selected_action_key = 77;
  EXPECT_EQ(Load_Model_Sheet(&args), 0);
  EXPECT_EQ(args.selected_action_key, 77);
  EXPECT_EQ(Load_Model.actions.count, 2);  // the model stays as edited
}

TEST_F(Load_Editor_Test, FixedActionsLeaveTheAddButtonInactive) {
  Run_Script("button 2\nbutton 12\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.flags = kEditor_Fixed_Actions;
  EXPECT_EQ(Load_Model_Sheet(&args), 1);
  EXPECT_EQ(Load_Model.actions.count, 0);
  // An inactive button does not stop the script. The press is logged as ignored and the run goes
  // on to button 12.
  EXPECT_NE(Transcript().find("button 2 ignored in Edit_Prop_Sheet"), std::string::npos);
}

TEST_F(Load_Editor_Test, LoadCaseNeedsAPlaceUntilAnActionIsChosen) {
  Action_Record* a = Action(1, 1, 11, "G");
  // With the flag set and no action current, the first button 3 is ignored. The click makes "G"
  // current, so the second press creates the only load case, directly under the action and in no
  // folder.
  Run_Script("button 3\ntree click \"1: G\"\nbutton 3\nbutton 12\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.flags = kEditor_Load_Case_Needs_Place;
  EXPECT_EQ(Load_Model_Sheet(&args), 1);
  ASSERT_EQ(Load_Model.load_cases.count, 1);
  Load_Case_Record* c = Load_Model.load_cases.head;
  EXPECT_EQ(c->action, a);
  EXPECT_EQ(c->folder, nullptr);
  EXPECT_EQ(c->number, 1);
  EXPECT_EQ(c->kind, 1);
  EXPECT_STREQ(c->label, "1: neuer Lastfall");
  EXPECT_EQ(args.selected_action_key, a->key);
  EXPECT_EQ(args.selected_load_case_key, c->key);
  std::string t = Transcript();
  // This checks the order as well as the presence: if the ignored press were not logged, find
  // would return npos, the largest value, and the comparison would fail.
  EXPECT_LT(t.find("button 3 ignored"), t.find("tree click \"1: G\""));
}

TEST_F(Load_Editor_Test, FolderWithNothingCurrentGoesUnderTheFirstAction) {
  Action_Record* first = Action(1, 1, 11, "G");
  Action(2, 2, 1, "Q");
  // Nothing is clicked before button 7, so the folder has no current action to go to. It takes the
  // head of the action list, not the action added last.
  Run_Script("button 7\nbutton 12\n");
  EXPECT_EQ(Edit_Load_Model(), 1);
  ASSERT_EQ(Load_Model.folders.count, 1);
  Load_Case_Folder_Record* f = Load_Model.folders.head;
  EXPECT_EQ(f->action, first);
  EXPECT_EQ(f->parent, nullptr);
  EXPECT_EQ(f->kind, 0);
  EXPECT_STREQ(Trim_Blanks(f->name), "Ordner für Lastfälle"_cp);
}

TEST_F(Load_Editor_Test, ArrowKeysMoveTheMarkAndOpenThePagesButNotOnTheRoot) {
  Action_Record* a = Action(1, 1, 11, "G");
  Case(1, a, nullptr, "eins");
  Case(2, a, nullptr, "zwei");
  Record_Pages();
  // "A1" comes from opening on the preselected action. The first two DOWN give C1 and C2, the
  // third finds no row. Two UP give C1 and A1, and the last two open no page, so the action is
  // still the selected one at the end.
  Run_Script("key DOWN\nkey DOWN\nkey DOWN\nkey UP\nkey UP\nkey UP\nkey UP\nbutton 12\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.selected_action_key = a->key;
  EXPECT_EQ(Load_Model_Sheet(&args), 1);
  // Opened on the action; beyond the last row and on the root nothing happens.
  EXPECT_EQ(g_pages, "A1 C1 C2 C1 A1 ");
  EXPECT_EQ(args.selected_action_key, a->key);
}

int g_deleted = 0;
// Counts the request but removes nothing, so the script can try to delete the same load case by
// key and then by button.
void Count_Delete() { ++g_deleted; }
// Starts at -1 so that a wizard that never ran can be told from one that ran while the sheet was
// closed, which would leave 0.
int g_wizard_saw_open = -1;
void Wizard() { g_wizard_saw_open = Load_Editor_Is_Open(); }

TEST_F(Load_Editor_Test, ProtectedLoadCaseCannotBeDeletedByButtonOrKey) {
  Action_Record* a = Action(1, 1, 11, "G");
  Load_Case_Record* kept = Case(1, a, nullptr, "geschützt"_cp);
  Case(2, a, nullptr, "frei");
  Case(3, nullptr, nullptr, "ohne");
  Load_Editor_Calls calls{};
  calls.delete_current = &Count_Delete;
  Set_Load_Editor_Calls(calls);
  g_deleted = 0;
  // Each block selects a tree row and then tries to delete it. The protected load case adds
  // nothing to the count, "frei" adds two, and the last node adds one, as it is tried by key only.
  Run_Script(
      "tree click \"1: geschützt\"\nkey DEL\nbutton 5\n"
      "tree click \"2: frei\"\nkey DEL\nbutton 5\n"
      "tree click \"Lastfälle ohne Nachweis\"\nkey DEL\nbutton 12\n");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.flags = kEditor_Protected_Keys;
  args.protected_load_case_key = kept->key;
  EXPECT_EQ(Load_Model_Sheet(&args), 1);
  // This fixture's TearDown resets the page calls but not the editor calls, so the test takes them
  // back itself.
  Set_Load_Editor_Calls(Load_Editor_Calls{});
  EXPECT_EQ(g_deleted, 3);  // "frei" twice and the node of the cases without action
  EXPECT_NE(Transcript().find("button 5 ignored"), std::string::npos);
  EXPECT_EQ(Load_Editor_Protection(), 0);  // switched off at the end
}

TEST_F(Load_Editor_Test, EmptyModelRunsTheWizardWhileTheSheetIsOpen) {
  Load_Editor_Calls calls{};
  calls.wizard = &Wizard;
  Set_Load_Editor_Calls(calls);
  Run_Script("button 10\n");
  EXPECT_EQ(Edit_Load_Model(), 0);
  Set_Load_Editor_Calls(Load_Editor_Calls{});
  EXPECT_EQ(g_wizard_saw_open, 1);
}

TEST_F(Load_Editor_Test, DisplayOptionsChangeTheCodeOnlyOnOk) {
  Action(1, 1, 11, "G");
  // The list's middle row is its second entry, "Eurocode" (code 1).
  Run_Script("button 17\nbutton 3\nbutton 2\nbutton 17\nbutton 3\nbutton 1\nbutton 12\n");
  // The start value 4 differs from the chosen 1, so both outcomes show. In the options sheet
  // button 2 cancels and button 1 accepts: the first script cancels once, reopens and accepts,
  // which gives 1.
  Load_Model.display_code = 4;
  EXPECT_EQ(Edit_Load_Model(), 1);
  EXPECT_EQ(Load_Model.display_code, 1);
  // The same choice, but cancelled only. The code is set back to 4 first, because the run before
  // left it at 1.
  Run_Script("button 17\nbutton 3\nbutton 2\nbutton 12\n");
  Load_Model.display_code = 4;
  EXPECT_EQ(Edit_Load_Model(), 1);
  EXPECT_EQ(Load_Model.display_code, 4);
}

}  // namespace
