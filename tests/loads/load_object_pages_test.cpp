// The object pages of the editor: what they show and publish, run through
// the editor sheet on headless scripts, and the names of the groups.

#include <string>

#include "common/text.hpp"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_object_pages.hpp"
#include "loads/editor/load_pages.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/loads.hpp"

namespace {

class Load_Object_Pages_Test : public test_support::With_Module_State<Loads_Test,
                                                                      test_support::Load_Page_Values_Reset> {
 protected:
  // Runs a whole editor session and returns the sheet's result. The arguments are a copy, so the
  // keys written back are lost and the tests look at the model instead. ASSERT would not compile
  // in a function that returns a value, hence EXPECT.
  int Edit(const std::string& text, Load_Model_Sheet_Args args = kDefault_Sheet_Args) {
    script_.Use(text, true, 1024, 768);
    EXPECT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    return Load_Model_Sheet(&args);
  }
};

TEST_F(Load_Object_Pages_Test, AutomaticDurationClassByTypeAndSub) {
  // Here the class is computed from bare values without an action record. Where the rows match
  // those in the load model tests, the expected classes do too, so a changed rule concerns both
  // tables.
  struct Row {
    int type, sub, snow_high, kled;
  } const rows[] = {{1, 5, 0, 0}, {2, 3, 0, 1}, {2, 6, 0, 3}, {2, 8, 0, 3}, {2, 7, 0, 3},
                    {2, 7, 1, 2}, {2, 10, 0, 0}, {2, 1, 0, 2}, {3, 1, 0, 0}, {4, 10, 0, 0},
                    {4, 9, 0, 2}, {5, 1, 0, 0}, {6, 1, 0, 4}, {7, 2, 0, 4}, {0, 1, 0, 2},
                    {8, 1, 0, 2}};
  for (const Row& r : rows) {
    Snow_Above_1000m = r.snow_high;
    EXPECT_EQ(Auto_Load_Duration_Class(r.type, r.sub), r.kled) << r.type << " " << r.sub;
  }
}

TEST_F(Load_Object_Pages_Test, FolderParentListLeavesOutTheFolderAndItsSubtree) {
  Action_Record* g = Action(1, 1, 11, "G");
  Action_Record* q = Action(2, 2, 1, "Q");
  Load_Case_Folder_Record* top = Folder(0, 0, nullptr, g, "oben");
  Load_Case_Folder_Record* f = Folder(0, 0, top, g, "F");
  Load_Case_Folder_Record* sub = Folder(0, 0, f, g, "unter");
  Load_Case_Folder_Record* deep = Folder(0, 0, sub, g, "tief");
  Load_Case_Folder_Record* side = Folder(0, 0, nullptr, g, "daneben");
  Load_Case_Folder_Record* other = Folder(0, 0, nullptr, q, "fremd");
  // Opening the page numbers the folders that may become the parent. F and those below it would
  // form a loop, and "fremd" belongs to another action, so they stay at 0. That leaves "oben" as 1
  // and "daneben" as 2.
  Show_Folder_Page(f);
  EXPECT_EQ(top->running_number, 1);
  EXPECT_EQ(side->running_number, 2);
  for (Load_Case_Folder_Record* out : {f, sub, deep, other}) EXPECT_EQ(out->running_number, 0);
  // The preselected entry is the present parent, "oben", by its number in that list.
  EXPECT_EQ(Load_Pages().folder_parent, 1);
  EXPECT_EQ(Load_Model.current_folder, f);
  EXPECT_EQ(Get_Selected_Action_Key(), g->key);
}

TEST_F(Load_Object_Pages_Test, GroupNamesAreTrimmedAndFitIntoTheirWidth) {
  // Groups run from 0 to 9: storing outside is refused with 0, and reading outside gives an empty
  // text.
  EXPECT_EQ(Set_Alternative_Group_Name(10, "x"), 0);
  EXPECT_STREQ(Get_Alternative_Group_Name(-1), "");
  EXPECT_EQ(Set_Alternative_Group_Name(1, "Wind"), 1);
  EXPECT_STREQ(Get_Alternative_Group_Name(1), "Wind");
  Store_Group_Name_Fitted(2, "   Schnee  ");
  EXPECT_STREQ(Load_Group_Names.entries[2], "C: Schnee");
  Store_Group_Name_Fitted(3, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  const char* entry = Load_Group_Names.entries[3];
  // One more letter must no longer fit. Together the two width checks prove that the name was cut
  // as late as possible and not just somewhere below 250.
  std::string longer = std::string(entry) + "W";
  EXPECT_LE(Get_Text_Width_In_Font(entry, 0x1000), 250);
  EXPECT_GT(Get_Text_Width_In_Font(longer.c_str(), 0x1000), 250);
  EXPECT_LT(std::strlen(entry), 44u);
}

TEST_F(Load_Object_Pages_Test, GroupNamesSheetStoresOnOkOnly) {
  // The first visit to the names sheet ends with button 2 and loses "Kran"; the second ends with
  // button 1 and stores "Wind" for group B.
  EXPECT_EQ(Edit("button 14\ncell 3 0 1 \"  Kran  \"\nbutton 2\n"
                 "button 14\ncell 3 1 1 \"Wind\"\nbutton 1\nbutton 12\n"),
            1);
  EXPECT_STREQ(Load_Group_Names.entries[0], "A: ");
  EXPECT_STREQ(Load_Group_Names.entries[1], "B: Wind");
}

TEST_F(Load_Object_Pages_Test, ScriptedSessionEditsThroughThePages) {
  Action_Record* g = Action(1, 1, 11, "G");
  Load_Case_Record* c = Case(1, g, nullptr, "a");
  Load_Model_Sheet_Args args = kDefault_Sheet_Args;
  args.flags = kEditor_Protected_Keys;
  // Protects the action, so button 5 on its page is ignored. The load case is not protected and
  // goes after the question is answered with yes.
  args.protected_action_key = g->key;
  // The action page: a name with an apostrophe; the protected action cannot
  // be deleted. The load case's page: a new number, then deleted.
  EXPECT_EQ(Edit("tree click \"1: G\"\nbutton 20\ntype \"Kran's\"\nkey ENTER\nbutton 5\n"
                 "tree click \"1: a\"\nbutton 29\ntype \"7\"\nkey ENTER\n"
                 "answer yes\nbutton 5\nbutton 12\n",
                 args),
            1);
  std::string t = Transcript();
  EXPECT_NE(t.find("button 5 ignored"), std::string::npos) << t;
  // From here on c points at a deleted record and must not be read.
  EXPECT_EQ(Load_Model.load_cases.count, 0);
  // The apostrophe typed on the page was stored as a backquote.
  EXPECT_STREQ(Trim_Blanks(g->name), "Kran`s");
  (void)c;
}

TEST_F(Load_Object_Pages_Test, TheNameOfANewObjectTakesTheNextTypedText) {
  // The new name replaces the preset one, which stands selected.
  EXPECT_EQ(Edit("button 2\ntype \"Wind\"\nkey ENTER\nbutton 3\ntype \"Böe\"\nkey ENTER\n"
                 "button 12\n"),
            1);
  ASSERT_EQ(Load_Model.actions.count, 1);
  ASSERT_EQ(Load_Model.load_cases.count, 1);
  EXPECT_STREQ(Trim_Blanks(Load_Model.actions.head->name), "Wind");
  EXPECT_STREQ(Trim_Blanks(Load_Model.load_cases.head->name), "Böe"_cp);
  // The new action became current when it was created, so the load case goes under it without a
  // click in the tree.
  EXPECT_EQ(Load_Model.load_cases.head->action, Load_Model.actions.head);
}

}  // namespace
