// The host interface: lookups, load cases from the host, the limit warning.

#include "loads_fixture.hpp"

namespace {

using test_support::Count_Of;
using Load_Host_Test = Loads_Test;

TEST_F(Load_Host_Test, NewLoadCasesNumberAfterTheHighestNumber) {
  // The return value is the key, not the number. Both are 1 here because the model is empty.
  EXPECT_EQ(Host_New_Load_Case(0, "erster", 0), 1);
  EXPECT_EQ(Load_Model.load_cases.head->number, 1);
  EXPECT_EQ(Load_Model.load_cases.head->action, nullptr);  // no action yet
  Free_Load_Model();

  Action_Record* a = Action(1, 1, 1, "G");
  Action_Record* b = Action(2, 2, 1, "Q");
  Case(3, a, nullptr, "drei");
  Case(7, a, nullptr, "sieben");
  // The first argument is the action's position, counted from zero. A negative one such as -3
  // means the first action. The new key is 3, after two load cases, while the number is 8, one
  // above the highest number 7.
  const int key = Host_New_Load_Case(-3, "ein sehr langer Name eines Lastfalls", 4);
  EXPECT_EQ(key, 3);
  const Load_Case_Record* c = Load_Model.load_cases.tail;
  EXPECT_EQ(c->number, 8);
  EXPECT_EQ(c->action, a);
  // The name is cut to 24 characters, here in the middle of "eines".
  EXPECT_STREQ(c->name, "ein sehr langer Name ein");
  EXPECT_EQ(c->picture_count, 4);
  EXPECT_EQ(c->new_mark, 1);
  EXPECT_EQ(c->kind, 1);
  EXPECT_EQ(c->group, 1);
  EXPECT_EQ(Load_Model.load_cases.tail->folder, nullptr);
  Host_New_Load_Case(1, "b", 0);
  EXPECT_EQ(Load_Model.load_cases.tail->action, b);
  // Position 2 lies past the last of the two actions, so the load case gets none; position 1 above
  // gave the second action.
  Host_New_Load_Case(2, "c", 0);
  EXPECT_EQ(Load_Model.load_cases.tail->action, nullptr);

  // With 1 as second argument the record stays and only loses its mark as new. With 0, as further
  // down, it is deleted. The count of 4 there, from five load cases, shows that this call removed
  // nothing.
  Host_Remove_Load_Case(key, 1);
  EXPECT_EQ(c->new_mark, 0);
  Host_Mark_Load_Case(key);
  EXPECT_EQ(c->new_mark, 1);
  // Makes the load case that is about to go the current one, because the removal must also clear
  // that pointer or it would dangle.
  Load_Model.current_load_case = Load_Model.load_cases.tail;
  // The key is copied first, since the record cannot be read after its removal.
  const int last = Load_Model.load_cases.tail->key;
  Host_Remove_Load_Case(last, 0);
  EXPECT_EQ(Load_Model.load_cases.count, 4);
  EXPECT_EQ(Load_Model.current_load_case, nullptr);
  EXPECT_EQ(Index_Of_Key(1, last), -1);
  // An unknown key is ignored and leaves the list as it was.
  Host_Remove_Load_Case(99, 0);
  EXPECT_EQ(Load_Model.load_cases.count, 4);
}

TEST_F(Load_Host_Test, LookupsByKeyNumberAndPosition) {
  Action_Record* a = Action(4, 2, 8, "Wind");
  Case(3, a, nullptr, "drei");
  Case(5, nullptr, nullptr, "fuenf");
  Imperfection_Record* m = New_Imperfection();
  // The key is set by hand, and key 12, number 2 and position 0 all differ, so a lookup that mixes
  // them up fails.
  m->key = 12;
  m->number = 2;
  m->type = 1;
  std::snprintf(m->name, sizeof m->name, "Schief");
  const int n = Count_Of_Kind(1);
  EXPECT_EQ(n, 2);
  // Kind 1 stands for load cases and kind 2 for imperfections. A negative position is taken as the
  // first, but one past the end gives -1, as does an unknown kind.
  EXPECT_EQ(Key_At_Index(1, -5), 1);
  EXPECT_EQ(Key_At_Index(1, 1), 2);
  EXPECT_EQ(Key_At_Index(1, n), -1);
  EXPECT_EQ(Key_At_Index(2, 0), 12);
  EXPECT_EQ(Key_At_Index(3, 0), -1);
  EXPECT_EQ(Index_Of_Key(1, 2), 1);
  EXPECT_EQ(Key_Of_Number(1, 5), 2);
  // Not found is 0 here, while Key_At_Index and Index_Of_Key answer -1. Callers must not mix up
  // the two.
  EXPECT_EQ(Key_Of_Number(1, 4), 0);
  EXPECT_EQ(Number_Of_Key(2, 12), 2);
  EXPECT_EQ(Find_Object_By_Key(2, 12), m);
  EXPECT_EQ(Find_Object_By_Key(0, 12), nullptr);
  EXPECT_EQ(Get_Action_Key_Of_Load_Case(1), a->key);
  EXPECT_EQ(Get_Action_Key_Of_Load_Case(2), 0);
  int number = 0, type = 0, sub = 0;
  EXPECT_EQ(Get_Action_Attributes(a->key, &number, &type, &sub), 1);
  // Folds the three results into one check: 4 * 100 + 2 * 10 + 8 = 428.
  EXPECT_EQ(number * 100 + type * 10 + sub, 428);
  EXPECT_EQ(Get_Action_Attributes(77, &number, &type, &sub), 0);
  const char* label = nullptr;
  Get_Imperfection_Info(12, &label, &number, &type);
  EXPECT_STREQ(label, "2: Schief");
  // An unknown key still fills the outputs: a placeholder label and zeros over the 2 and 1 left
  // from the call before.
  Get_Imperfection_Info(13, &label, &number, &type);
  EXPECT_STREQ(label, " ??? ");
  EXPECT_EQ(number + type, 0);
}

TEST_F(Load_Host_Test, LoadCasesInFoldersReportTheFoldersKind) {
  Action_Record* a = Action(1, 2, 1, "Nutzlast");
  Load_Case_Folder_Record* alternative = Folder(1, 0, nullptr, a, "alt");
  Load_Case_Folder_Record* bridge = Folder(2, 15, nullptr, a, "Hauptspur");
  Case(6, a, alternative, "im Ordner", 2, 4);
  Case(7, a, bridge, "Spur");
  Case(8, nullptr, nullptr, "frei", 2, 4);

  const char* label = nullptr;
  int number = 0, kind = -1, group = -1;
  // The folder overrides the load case. Case 6 has kind 2 and group 4 of its own but reports 1 and
  // 0 from its folder, and case 7 reports 2 and 15. Case 8 lies in no folder and keeps its own 2
  // and 4.
  Get_Load_Case_Info(1, &label, &number, &kind, &group);
  EXPECT_STREQ(label, "6: im Ordner");
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(group, 0);
  Get_Load_Case_Info(2, &label, &number, &kind, &group);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(group, 15);
  Get_Load_Case_Info(3, &label, &number, &kind, &group);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(group, 4);
  // A marker value: for an unknown key this function leaves kind alone, unlike
  // Get_Imperfection_Info, which writes zeros.
  kind = -7;
  Get_Load_Case_Info(9, &label, &number, &kind, &group);
  EXPECT_EQ(kind, -7);  // untouched

  char name[kDescribe_Name_Size], action_name[kDescribe_Name_Size], text[kDescribe_Text_Size];
  int action_number = -1;
  // The same load case is described differently here: its alternative folder comes out as kind 2
  // with group 99, where Get_Load_Case_Info gave 1 and 0.
  Describe_Load_Case(1, &number, name, &kind, &group, &action_number, action_name, text);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(group, 99);
  EXPECT_EQ(action_number, 1);
  EXPECT_EQ(std::string(action_name), Pad_Name("Nutzlast", 24));
  // The class text comes from an installed plain function pointer, so the lambda must not capture
  // anything.
  Set_Action_Class_Text_Call([](int type, int sub) { return type == 2 && sub == 1 ? "Nutz" : ""; });
  Describe_Load_Case(1, &number, name, &kind, &group, &action_number, action_name, text);
  EXPECT_STREQ(text, "Nutz");
  Set_Action_Class_Text_Call(nullptr);
  Describe_Load_Case(3, &number, name, &kind, &group, &action_number, action_name, text);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(group, 4);
  EXPECT_EQ(action_number, 0);
  EXPECT_STREQ(action_name, "keine Zuordnung");
  EXPECT_STREQ(text, "wird bei den Nachweisen nicht berücksichtigt"_cp);
  // For an unknown key this function clears its outputs, so nothing of case 8 remains in them.
  Describe_Load_Case(9, &number, name, &kind, &group, &action_number, action_name, text);
  EXPECT_EQ(number + kind + group + action_number, 0);
  EXPECT_STREQ(name, "");

  // The bridge folder's code is 101 plus its sub-kind: 101 + 15 = 116. The alternative folder has
  // code 1.
  EXPECT_EQ(Count_Folders_Of_Code(116), 1);
  EXPECT_EQ(Count_Load_Cases_In_Folders_Of_Code(116), 1);
  EXPECT_EQ(Count_Load_Cases_In_Folders_Of_Code(1), 1);
  EXPECT_STREQ(Folder_Overlay_Text(nullptr), "additiv");
  EXPECT_STREQ(Folder_Overlay_Text(alternative), "allgemein alternativ");
  EXPECT_STREQ(Folder_Overlay_Text(bridge), "Brückenbau: Hauptspur"_cp);
  // No folder kind has the value 7, so the text falls back to question marks.
  bridge->kind = 7;
  EXPECT_STREQ(Folder_Overlay_Text(bridge), "?????");
}

TEST_F(Load_Host_Test, TheLimitWarningFollowsTheChecks) {
  for (int i = 0; i < 11; ++i) Case(i + 1, nullptr, nullptr, "LF");
  // Static, so that the lambda can count without capturing and still convert to a function
  // pointer.
  static int calls = 0;
  Set_Load_Picture_Callback([](int key) { return key * 2; });
  Set_Load_Model_Checks_Call([](int, int* y) {
    ++calls;
    *y += 10;
    return 2;
  });
  int y = 5;
  EXPECT_EQ(Check_Load_Model(0, &y), 2);
  EXPECT_EQ(y, 15);
  // The check also refreshes the picture counts through the callback: the last load case has key
  // 11, so it gets 22.
  EXPECT_EQ(Load_Model.load_cases.tail->picture_count, 22);
  EXPECT_EQ(Transcript(), "");

  // The call returns the program name as stored, cut to 43 characters.
  EXPECT_STREQ(Set_Load_Case_Limit(10, "Programm mit einem sehr langen Namen, der gekuerzt wird"),
               "Programm mit einem sehr langen Namen, der g");
  // The warning is only a message; the result is still the 2 of the installed checks.
  EXPECT_EQ(Check_Load_Model(0, &y), 2);
  const std::string t = Transcript();
  EXPECT_EQ(Count_Of(t, "message \"Warnung\" symbol 2"), 1) << t;
  EXPECT_NE(t.find("Lastfälle auf maximal 10. Es sind aktuell 11 Lastfälle definiert."),
            std::string::npos);
  // Eleven load cases with a limit of 11 are still allowed. The transcript keeps growing over the
  // test, so a count that stays at 1 means no second warning.
  Set_Load_Case_Limit(11, "P");
  Check_Load_Model(0, &y);
  EXPECT_EQ(Count_Of(Transcript(), "Warnung"), 1);
  EXPECT_EQ(calls, 3);
  Set_Load_Model_Checks_Call(nullptr);
}

TEST_F(Load_Host_Test, SettingsRoundTripThroughTheState) {
  Load_Model_State s;
  s.display_code = 5;
  s.imperfection_flags = 1;
  s.load_case_limit = 30;
  // The name has 44 characters, one more than the 43 that come back.
  std::snprintf(s.program_name, sizeof s.program_name, "%s",
                "Name mit mehr als dreiundvierzig Zeichen ins");
  EXPECT_EQ(Set_Load_Model_State(&s), 1);
  // A null state is refused with 0 and changes nothing: the 5 set before is read back below.
  EXPECT_EQ(Set_Load_Model_State(nullptr), 0);
  Load_Model_State r;
  EXPECT_EQ(Get_Load_Model_State(&r), 1);
  EXPECT_EQ(Load_Model.display_code, 5);
  EXPECT_EQ(r.display_code, 5);
  EXPECT_EQ(r.imperfection_flags, 1);
  EXPECT_EQ(Get_Load_Case_Limit(), 30);
  EXPECT_EQ(std::strlen(r.program_name), 43u);
  // The setter returns the key it replaces, so the second call both checks the 4 and puts back -1
  // for none.
  EXPECT_EQ(Set_Selected_Load_Case_Key(4), -1);
  EXPECT_EQ(Set_Selected_Load_Case_Key(-1), 4);
}

// The text is changed in place, so it needs a writable array and not a literal. Null is accepted.
TEST_F(Load_Host_Test, ApostrophesBecomeBackquotes) {
  char name[] = "Wind 'links' 1";
  Replace_Apostrophes(name);
  EXPECT_STREQ(name, "Wind `links` 1");
  Replace_Apostrophes(nullptr);
}

}  // namespace

namespace {

// The choice lists of the host's sheets, on a headless property sheet.
TEST_F(Load_Host_Test, ChoiceListsHoldNumbersOrLabels) {
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  // A list can only be added to a defined sheet, and that in turn needs graphics, fonts and the
  // sheet system started in this order.
  Define_Prop_Sheet(0, 0, 639, 479, 0, 0, nullptr, 10, -2);
  int selection = 0;
  const int list = Add_Stringlist_to_PS(10, 10, 1, 1, 20, 2, 5, &selection);
  Action_Record* a = Action(1, 1, 1, "G");
  Case(12, a, nullptr, "Platte");
  Case(3, a, nullptr, " Treppe ");
  // An old entry that the fill must replace; if it were kept, the list below would hold four
  // entries.
  Fill_Stringlist_of_PS(list, BLACK_CI, "alt");

  // Returns the number of load cases, 2, although the list holds three entries with the added
  // "neu". The numbers are right-aligned to three places and stay in list order, so 12 comes
  // before 3.
  EXPECT_EQ(Fill_Number_Choice_List(1, list, -1, 1), 2);
  const host::sheets::Element* e = host::sheets::Find(list);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->entries.size(), 3u);
  EXPECT_EQ(e->entries[0].second, " 12");
  EXPECT_EQ(e->entries[1].second, "  3");
  EXPECT_EQ(e->entries[2], (std::pair<int, std::string>{RED_CI, "neu"}));
  EXPECT_EQ(e->state, -1);

  // The refill replaces the numbers with labels and adds no "neu" entry. The blanks around "
  // Treppe " are trimmed in the label.
  EXPECT_EQ(Fill_Label_Choice_List(1, list, 1), 2);
  ASSERT_EQ(e->entries.size(), 2u);
  EXPECT_EQ(e->entries[1].second, "3: Treppe");
  EXPECT_EQ(e->state, 1);
  // An unknown kind gives 0.
  EXPECT_EQ(Fill_Label_Choice_List(5, list, 1), 0);

  int n = 0;
  // One action gives two entries, because the choice of no action follows at the end. The texts
  // are the bare names, without the number that the labels carry.
  const SV_Choice_Entry* actions = Build_Action_Choice_List(&n, 1);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(actions[0].text, a->name);
  EXPECT_STREQ(actions[1].text, "(keine Zuordnung)");
  Exit_Prop_Sheets();
}

}  // namespace
