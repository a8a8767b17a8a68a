// The lists of the load model: creation, deletion, hand-down of the action,
// duration classes and group names.

#include "loads/model/load_proof_hooks.hpp"
#include "loads_fixture.hpp"
#include "proofs/model/proof_records.hpp"

namespace {

using Load_Model_Test = Loads_Test;

TEST_F(Load_Model_Test, DurationClassFollowsTypeSubClassificationAndAltitude) {
  struct Row {
    int type, sub, altitude, expected;
  };
  // The altitude matters for type 2 with sub-classification 7 only: the class is 3 low down and 2
  // above 1000 m. Types 0 and 8 lie outside the known ones and get 2.
  const Row rows[] = {
      {1, 5, 0, 0}, {2, 3, 0, 1}, {2, 6, 0, 3}, {2, 8, 0, 3}, {2, 7, 0, 3},
      {2, 7, 1, 2}, {2, 10, 0, 0}, {2, 1, 0, 2}, {3, 1, 0, 0}, {4, 10, 0, 0},
      {4, 9, 0, 2}, {5, 0, 0, 0}, {6, 1, 0, 4}, {7, 1, 0, 4}, {0, 1, 0, 2}, {8, 1, 0, 2},
  };
  for (const Row& r : rows) {
    Snow_Above_1000m = r.altitude;
    Action_Record* a = Action(1, r.type, r.sub, "A");
    Action_Record* fixed = Action(2, r.type, r.sub, "B");
    // With the automatic switched off, a class set by hand must survive the derivation. No row
    // expects 9, so an overwritten value would show.
    fixed->duration_automatic = 0;
    fixed->duration_class = 9;
    Derive_Action_KLED();
    EXPECT_EQ(a->duration_class, r.expected) << r.type << "/" << r.sub << "/" << r.altitude;
    EXPECT_EQ(fixed->duration_class, 9);
    // Empties the model after each row, so the next derivation sees only its own two actions.
    Free_Load_Model();
  }
}

// The load model sees proof management only through the calls it installs:
// with them the altitude switch and the proof count are proof management's,
// without them both are 0 and snow keeps its low-altitude class.
TEST_F(Load_Model_Test, ProofManagementAnswersThroughItsInstalledCalls) {
  const Load_Proof_Hooks installed = Get_Load_Proof_Hooks();
  // Puts the calls back in its destructor, so they return even when an ASSERT leaves the test
  // early. Otherwise later tests would run without proof management.
  struct Reinstall {
    Load_Proof_Hooks hooks;
    ~Reinstall() { Set_Load_Proof_Hooks(hooks); }
  } reinstall{installed};
  ASSERT_NE(installed.count_proofs, nullptr);
  ASSERT_NE(installed.snow_above_1000m, nullptr);
  Snow_Above_1000m = 1;
  EXPECT_EQ(Load_Snow_Above_1000m(), 1);
  EXPECT_EQ(Load_Proof_Count(), Count_Proofs());

  // An empty set removes both calls. The global switch is still 1, but the load model can no
  // longer see it, so the snow action below gets class 3. Once the calls are back, a new
  // derivation gives 2.
  Set_Load_Proof_Hooks({});
  EXPECT_EQ(Load_Snow_Above_1000m(), 0);
  EXPECT_EQ(Load_Proof_Count(), 0);
  Action_Record* snow = Action(1, 2, 7, "S");
  Derive_Action_KLED();
  EXPECT_EQ(snow->duration_class, 3);
  Set_Load_Proof_Hooks(installed);
  Derive_Action_KLED();
  EXPECT_EQ(snow->duration_class, 2);
}

TEST_F(Load_Model_Test, NewActionsAndFreeingResetTheLists) {
  Action_Record* first = Action(1, 1, 1, "G");
  Action_Record* second = Action(2, 2, 1, "Q");
  EXPECT_EQ(first->duration_class, 0);
  EXPECT_EQ(second->duration_class, 2);
  EXPECT_EQ(first->fatigue, 1);
  EXPECT_EQ(first->duration_automatic, 1);
  EXPECT_EQ(Load_Model.actions.head, first);
  EXPECT_EQ(Load_Model.actions.tail, second);
  EXPECT_EQ(second->prev, first);
  Case(1, first, nullptr, "LF")->comment = strdup("Notiz");
  // New_Imperfection puts the record into its list but assigns no key. The caller draws it from
  // the counter, which Free_Load_Model must reset as well.
  Imperfection_Record* m = New_Imperfection();
  m->key = ++Load_Model.last_imperfection_key;
  Load_Model.display_code = 2;
  Set_Group_Name(1, "Wind");
  Load_Model.current_action = first;

  Free_Load_Model();
  EXPECT_EQ(Load_Model.actions.head, nullptr);
  EXPECT_EQ(Load_Model.actions.tail, nullptr);
  // Counts cannot be negative, so a sum of zero means that all four lists are empty.
  EXPECT_EQ(Load_Model.load_cases.count + Load_Model.actions.count +
                Load_Model.imperfections.count + Load_Model.folders.count,
            0);
  EXPECT_EQ(Load_Model.last_action_key + Load_Model.last_load_case_key +
                Load_Model.last_imperfection_key,
            0);
  EXPECT_EQ(Load_Model.current_action, nullptr);
  EXPECT_EQ(Load_Model.display_code, 2);  // stays, as do the group names
  EXPECT_STREQ(Group_Name(1), "Wind");
  // The key counter starts again too: the first new action gets key 1, not 3.
  EXPECT_EQ(Action(1, 1, 1, "G")->key, 1);
}

TEST_F(Load_Model_Test, FolderNumbersAndLookups) {
  Load_Case_Folder_Record* f = Folder(0, 0, nullptr, nullptr, "F");
  EXPECT_EQ(f->running_number, 0);
  // A new folder has running number 0, meaning not numbered yet. So a search for 0 must find
  // nothing, even though a folder holds that value.
  EXPECT_EQ(Find_Folder_By_Number(0), nullptr);
  Folder(1, 0, nullptr, nullptr, "G");
  // Numbers the folders from 1 in list order, so the second one is found under 2 and there is no
  // third.
  Number_Folders();
  EXPECT_EQ(Find_Folder_By_Number(2), Load_Model.folders.tail);
  EXPECT_EQ(Find_Folder_By_Number(3), nullptr);
  EXPECT_EQ(Get_Folder_Number(nullptr), 0);
  EXPECT_EQ(Get_Folder_Number(f), 1);
}

// "Top" holds "Mid" with "Deep" in it, and "Sibling". "Other" stands apart, but between them in
// the list, so the deletion must keep the links across it intact.
TEST_F(Load_Model_Test, DeletingAFoldersContentsGoesDepthFirstAndKeepsTheFolder) {
  Action_Record* a = Action(1, 2, 1, "Q");
  Load_Case_Folder_Record* top = Folder(1, 0, nullptr, a, "Top");
  Load_Case_Folder_Record* other = Folder(0, 0, nullptr, a, "Other");
  Load_Case_Folder_Record* mid = Folder(0, 0, top, a, "Mid");
  Load_Case_Folder_Record* deep = Folder(0, 0, mid, a, "Deep");
  Load_Case_Folder_Record* sibling = Folder(0, 0, top, a, "Sibling");
  Case(1, a, deep, "in deep");
  Case(2, a, mid, "in mid");
  Case(3, a, top, "in top");
  Case(4, a, other, "elsewhere");
  Case(5, a, sibling, "in sibling");
  // Points at a folder two levels down, which shows that the current folder is cleared for nested
  // folders too.
  Load_Model.current_folder = deep;

  Delete_Folder_Contents(top);
  ASSERT_EQ(Load_Model.folders.count, 2);
  EXPECT_EQ(Load_Model.folders.head, top);
  EXPECT_EQ(Load_Model.folders.tail, other);
  // Both directions are checked, since a removal that mends only one link would leave the list
  // broken backwards.
  EXPECT_EQ(top->next, other);
  EXPECT_EQ(other->prev, top);
  ASSERT_EQ(Load_Model.load_cases.count, 1);
  EXPECT_EQ(Load_Model.load_cases.head->folder, other);
  EXPECT_EQ(Load_Model.current_folder, nullptr);
}

TEST_F(Load_Model_Test, TheFoldersActionIsHandedDownToEveryLevel) {
  Action_Record* a = Action(1, 2, 1, "Q");
  Action_Record* b = Action(2, 2, 1, "W");
  Load_Case_Folder_Record* top = Folder(0, 0, nullptr, a, "Top");
  Load_Case_Folder_Record* mid = Folder(0, 0, top, nullptr, "Mid");
  Load_Case_Folder_Record* deep = Folder(0, 0, mid, b, "Deep");
  Load_Case_Folder_Record* apart = Folder(0, 0, nullptr, b, "Apart");
  Load_Case_Record* c1 = Case(1, nullptr, deep, "1");
  Load_Case_Record* c2 = Case(2, b, top, "2");
  Load_Case_Record* c3 = Case(3, b, apart, "3");
  // Hands the action down regardless of what was there: "Mid" and case 1 had none, "Deep" and case
  // 2 had the other action, and all of them end with a. "Apart" lies outside the folder and keeps
  // b.
  Propagate_Folder_Action(top);
  EXPECT_EQ(mid->action, a);
  EXPECT_EQ(deep->action, a);
  EXPECT_EQ(c1->action, a);
  EXPECT_EQ(c2->action, a);
  EXPECT_EQ(apart->action, b);
  EXPECT_EQ(c3->action, b);
}

TEST_F(Load_Model_Test, GroupEntriesWithOnlyTheirLabelAreUnnamed) {
  // An entry always begins with its letter, so an unnamed group is not an empty string: index 2
  // holds "C: " and counts as unnamed until text follows.
  EXPECT_STREQ(Load_Group_Names.entries[2], "C: ");
  EXPECT_EQ(Group_Has_Name(2), 0);
  Set_Group_Name(2, "Schnee");
  EXPECT_EQ(Group_Has_Name(2), 1);
  EXPECT_STREQ(Load_Group_Names.entries[2], "C: Schnee");
  Set_Group_Name(2, "");
  EXPECT_EQ(Group_Has_Name(2), 0);
  // Indexes outside the ten groups, 0 to 9, count as unnamed instead of being read.
  EXPECT_EQ(Group_Has_Name(10), 0);
  EXPECT_EQ(Group_Has_Name(-1), 0);
}

// Kinds 0 and 1 are their own code and ignore the sub-kind. The other kinds shown give 101 plus
// the sub-kind: 2 with 21 becomes 122, and 999 with 0 becomes 101.
TEST_F(Load_Model_Test, FolderCodes) {
  EXPECT_EQ(Folder_Code(Folder(0, 5, nullptr, nullptr, "a")), 0);
  EXPECT_EQ(Folder_Code(Folder(1, 5, nullptr, nullptr, "b")), 1);
  EXPECT_EQ(Folder_Code(Folder(2, 21, nullptr, nullptr, "c")), 122);
  EXPECT_EQ(Folder_Code(Folder(999, 0, nullptr, nullptr, "d")), 101);
}

}  // namespace
