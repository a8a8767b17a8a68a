// The editor's reactions to changes on the object pages, called with the
// page values as a page would leave them.

#include <string>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_pages.hpp"
#include "loads_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/loads.hpp"

namespace {

// A test makes one record current, writes into Load_Pages() what a user would have typed, and
// sends the matching event number to Load_Page_Event. The checks then read the record and, where
// the editor corrects the input, the page value as well.
class Load_Pages_Test : public test_support::With_Module_State<Loads_Test,
                                                               test_support::Load_Page_Values_Reset> {
 protected:
  void TearDown() override {
    // These pointers refer to records of the finished test's model, so they are cleared before the
    // base teardown puts the module state back.
    Load_Model.current_action = nullptr;
    Load_Model.current_folder = nullptr;
    Load_Model.current_load_case = nullptr;
    Load_Model.current_imperfection = nullptr;
    With_Module_State::TearDown();
  }
  static void Current(Action_Record* a, Load_Case_Folder_Record* f = nullptr,
                      Load_Case_Record* c = nullptr, Imperfection_Record* m = nullptr) {
    // All four are set on each call, the omitted ones to null, so a record left current by an
    // earlier step cannot receive the next event.
    Load_Model.current_action = a;
    Load_Model.current_folder = f;
    Load_Model.current_load_case = c;
    Load_Model.current_imperfection = m;
  }
  static std::string Action_Numbers() {
    std::string s;
    // Follows the links from the head, so the text shows list order and not creation order. A
    // blank follows the last number too, as in "2 3 4 5 ".
    for (Action_Record* a = Load_Model.actions.head; a; a = a->next)
      s += std::to_string(a->number) + " ";
    return s;
  }
  std::size_t Count(const std::string& text) const {
    std::string t = Transcript();
    std::size_t n = 0;
    for (std::size_t p = t.find(text); p != std::string::npos; p = t.find(text, p + 1)) ++n;
    return n;
  }
};

TEST_F(Load_Pages_Test, TypedNumbersAreCutAndNonPositiveOnesRestored) {
  struct Row {
    // 2.6 is cut to 2. 0.9 is cut to 0 and so counts as not positive, and 1e12 does not fit an
    // int; both leave the 4 in place, as 0 and -3 do.
    double typed;
    int number;  // afterwards, from 4
  } const rows[] = {{2.6, 2}, {7.0, 7}, {0.0, 4}, {-3.0, 4}, {0.9, 4}, {1e12, 4}};
  Action_Record* a = Action(4, 1, 11, "G");
  Load_Case_Record* c = Case(4, a, nullptr, "a");
  Imperfection_Record* m = New_Imperfection();
  Load_Page_Values& v = Load_Pages();
  for (const Row& r : rows) {
    // Back to 4 for each row, so that a kept number can be told from one taken over. The label is
    // rebuilt as well because it repeats the load case's number.
    a->number = c->number = m->number = 4;
    std::snprintf(c->label, sizeof c->label, "4: a");
    Current(a);
    v.action_number = r.typed;
    // Event 19 takes action_number into the current action; 29 and 39 below do the same for the
    // load case and the imperfection.
    Load_Page_Event(19);
    Current(nullptr, nullptr, c);
    v.case_number = r.typed;
    Load_Page_Event(29);
    Current(nullptr, nullptr, nullptr, m);
    v.imperfection_number = r.typed;
    Load_Page_Event(39);
    EXPECT_EQ(a->number, r.number) << r.typed;
    EXPECT_EQ(c->number, r.number) << r.typed;
    EXPECT_EQ(m->number, r.number) << r.typed;
    EXPECT_EQ(v.action_number, r.number) << "the field shows the number kept";
    EXPECT_EQ(c->label, std::to_string(r.number) + ": a");
  }
}

TEST_F(Load_Pages_Test, NamesTakeBackquotesAndActionNumberFiveMovesToTheEnd) {
  Action_Record* first = Action(1, 1, 11, "G");
  for (int n = 2; n <= 4; ++n) Action(n, 2, 1, "Q");
  Current(first);
  Load_Page_Values& v = Load_Pages();
  std::snprintf(v.action_name, sizeof v.action_name, "Kran's Last'");
  Load_Page_Event(20);
  EXPECT_STREQ(Trim_Blanks(first->name), "Kran`s Last`");
  // The name is stored padded: 12 typed characters and 12 blanks.
  EXPECT_EQ(std::strlen(first->name), 24u);
  // 5 is larger than 2, 3 and 4, so the first record has to move behind them. It is relinked, not
  // copied, which the check of the tail pointer shows.
  v.action_number = 5;
  Load_Page_Event(19);
  EXPECT_EQ(Action_Numbers(), "2 3 4 5 ");
  EXPECT_EQ(Load_Model.actions.tail, first);
}

TEST_F(Load_Pages_Test, AccidentalAndEarthquakeTypesWarnUnderTheNewCodesOnly) {
  Action_Record* a = Action(1, 1, 11, "G");
  Current(a);
  Load_Page_Values& v = Load_Pages();
  for (int code : {0, 2, 3}) {
    Load_Model.display_code = code;
    // Type 1 comes last so that the duration class checked after the loops belongs to it.
    for (int type : {6, 7, 1}) {
      v.action_type = type;
      Load_Page_Event(21);
      EXPECT_EQ(a->type, type);
    }
  }
  // The transcript collects the messages of all nine events. Each type is set under three codes,
  // yet only two messages per text are expected.
  EXPECT_EQ(Count("Sonderlasten sind der Untersuchung"), 2u);
  EXPECT_EQ(Count("Erdbebenlasten sind der Untersuchung"), 2u);
  // Type 1 with the automatic duration class: "ständig".
  EXPECT_EQ(a->duration_class, 0);
  v.action_type = 2;
  Load_Page_Event(21);
  v.action_sub = 8;
  Load_Page_Event(22);
  EXPECT_EQ(a->duration_class, 3);
  EXPECT_EQ(Load_Editor_Last_Choices().sub_classification, 8);
}

TEST_F(Load_Pages_Test, FolderMovedToAnotherActionTakesItsSubtreeAlong) {
  Action_Record* g = Action(1, 1, 11, "G");
  Action_Record* q = Action(2, 2, 1, "Q");
  Load_Case_Folder_Record* top = Folder(0, 0, nullptr, g, "oben");
  Load_Case_Folder_Record* f = Folder(0, 0, top, g, "F");
  Load_Case_Folder_Record* sub = Folder(0, 0, f, g, "unter");
  Load_Case_Record* in_sub = Case(1, g, sub, "a");
  Load_Case_Record* in_f = Case(2, g, f, "b");
  Load_Case_Record* other = Case(3, g, top, "c");
  Current(nullptr, f);
  // Actions are chosen by position from 0, so 1 is q. The old parent belongs to g, so f ends
  // without a parent, while its subfolder and the load cases on both levels follow it to q.
  Load_Pages().folder_action = 1;
  Load_Page_Event(25);
  EXPECT_EQ(f->action, q);
  EXPECT_EQ(f->parent, nullptr);
  EXPECT_EQ(sub->action, q);
  EXPECT_EQ(in_sub->action, q);
  EXPECT_EQ(in_f->action, q);
  EXPECT_EQ(other->action, g);
  // A parent below the folder itself is refused.
  Number_Folders();
  // sub hangs below f, so as f's parent it would close the chain into a ring. Its running number
  // comes from the Number_Folders() call just before.
  Load_Pages().folder_parent = sub->running_number;
  Load_Page_Event(27);
  EXPECT_EQ(f->parent, nullptr);
}

TEST_F(Load_Pages_Test, NoActionTakesTheLoadCaseOutOfFolderAndAction) {
  Action_Record* g = Action(1, 1, 11, "G");
  Action_Record* q = Action(2, 2, 1, "Q");
  Load_Case_Folder_Record* f = Folder(0, 0, nullptr, g, "F");
  Load_Case_Record* c = Case(1, g, f, "a");
  Current(nullptr, nullptr, c);
  Load_Page_Values& v = Load_Pages();
  v.case_no_action = 1;
  Load_Page_Event(32);
  EXPECT_EQ(c->action, nullptr);
  EXPECT_EQ(c->folder, nullptr);
  EXPECT_EQ(Count("kann bei den Nachweisen"), 1u);
  // With an action chosen again the folder stays null: the former folder belongs to g, not to q.
  v.case_no_action = 0;
  v.case_action = 1;
  Load_Page_Event(32);
  EXPECT_EQ(c->action, q);
  EXPECT_EQ(c->folder, nullptr);
}

TEST_F(Load_Pages_Test, EigenvalueHintOnceAndAnEmptyPairTableLeavesNoList) {
  Imperfection_Record* m = New_Imperfection();
  m->type = 1;
  m->pair_count = 1;
  m->pairs = static_cast<Imperfection_Pair*>(MEM_CALLOC(1, sizeof(Imperfection_Pair)));
  Current(nullptr, nullptr, nullptr, m);
  Load_Page_Values& v = Load_Pages();
  // Starting from type 1, the run switches to type 2 twice, but the hint may appear in the
  // transcript only once.
  for (int type : {2, 1, 2}) {
    v.imperfection_type = type;
    Load_Page_Event(41);
  }
  EXPECT_EQ(Count("Hinweis zum Imperfektionstyp"), 1u);
  v.pair_rows = 2;
  // Typed load case numbers are cut like the other numbers, 3.7 to 3, while the factor keeps its
  // fraction.
  v.pair_case[0] = 3.7;
  v.pair_factor[0] = 1.35;
  v.pair_case[1] = 5;
  v.pair_factor[1] = 0.5;
  Load_Page_Event(47);
  ASSERT_EQ(m->pair_count, 2);
  EXPECT_EQ(m->pairs[0].load_case_number, 3);
  EXPECT_DOUBLE_EQ(m->pairs[0].factor, 1.35);
  // pair_rows alone decides how much of the table is read: the old entries still stand in the
  // arrays, yet no list may remain.
  v.pair_rows = 0;
  Load_Page_Event(47);
  EXPECT_EQ(m->pair_count, 0);
  EXPECT_EQ(m->pairs, nullptr);
}

}  // namespace
