// The proof tree: the selection a rebuild brings back, the type filter, the
// branch state and deleting the current item.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/text.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// Checks that the proof tree, the current-record pointers and the remembered numbers stay in step
// while proofs and their children are built, filtered, toggled and deleted. The fixture makes
// three proofs, the middle one with two rules and a collective. A test remembers a selection by
// number or shows a page, builds the tree, acts on it and compares the user pointer of the marked
// item with the expected record. Where a delete asks a question, the answers are scripted before
// the tree is built. The filter returns nonzero for a type that stays and zero for one that is
// hidden.
int Not_Type_46(int id) { return id != 46; }

class Proof_Tree_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                             test_support::Prop_Sheets> {
 protected:
  // The proofs point at the two type records held by the fixture object, so those must stay in
  // place while the proofs are used.
  void SetUp() override {
    Free_All_Proofs();
    type_a_ = Proof_Type_Record{};
    type_a_.id = 41;
    type_b_ = Proof_Type_Record{};
    type_b_.id = 46;
    a_ = Add(1, "Biegung", &type_a_);
    b_ = Add(2, "Schub", &type_b_);
    c_ = Add(3, "Riss", &type_a_);
    for (int n : {1, 4}) {
      Extremal_Rule_Record* r = New_Extremal_Rule(b_);
      r->number = n;
      std::snprintf(r->name, sizeof r->name, "Regel %d", n);
      // The count is raised by hand, because creating a rule does not raise it: the delete test
      // expects 1 left of these 2.
      ++b_->extremal_rule_count;
    }
    Load_Collective_Record* k = New_Load_Collective(b_);
    k->number = 7;
    std::snprintf(k->name, sizeof k->name, "LK");
    ++b_->collective_count;
    Set_Proof_Tree_Switch(1);
  }
  // The tree switch, the type filter and the remembered numbers live outside the fixture object.
  // They are put back here, before the base class tears down, so that a filter set by one test
  // cannot hide proofs in another.
  void TearDown() override {
    Set_Proof_Tree_Switch(0);
    Set_New_Proof_Type_Filter(nullptr);
    Remember_Proof_Selection(-1, -1, -1, -1);
    With_Module_State::TearDown();
  }
  static Proof_Record* Add(int number, const char* name, Proof_Type_Record* type) {
    Proof_Record* p = New_Proof();
    p->number = number;
    p->type = type;
    p->tree_state = 2;
    // The name is padded with blanks to 50 characters, which gives the label trimming something to
    // cut: the tree must show "1: Biegung".
    std::snprintf(p->name, sizeof p->name, "%-50s", name);
    return p;
  }
  // The record of the marked item, null when none is marked.
  static void* Marked() {
    TreeView_Selection sel{};
    if (!getTreeViewSelection(Proof_Tree(), &sel) || !sel.item) return nullptr;
    // The item's user pointer is the record itself, whether proof, rule or collective, so tests
    // can compare it with a record of any of these kinds.
    return sel.item->user;
  }
  void Run_Script(const std::string& script) {
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  Proof_Type_Record type_a_{}, type_b_{};
  Proof_Record* a_ = nullptr;
  Proof_Record* b_ = nullptr;
  Proof_Record* c_ = nullptr;
  test_support::Headless_Script script_{"proof_tree_test"};
};

TEST_F(Proof_Tree_Test, ARebuildSelectsTheItemOfTheRememberedNumbers) {
  // The numbers are proof, then extremal rule; -1 means nothing is selected at that place. 4 is
  // the rule's number and not its position: it is the second rule of proof 2.
  Remember_Proof_Selection(2, 4, -1, -1);
  Build_Proof_Tree(1);
  EXPECT_EQ(Marked(), b_->last_extremal_rule);
  EXPECT_EQ(Remembered_Proof_Selection.proof, 2);
  EXPECT_EQ(Remembered_Proof_Selection.extremal_rule, 4);
  // The rule renumbered and sorted: the remembered numbers follow it.
  Extremal_Rule_Record* rule = b_->last_extremal_rule;
  rule->number = 0;
  Sort_Extremal_Rules_By_Number(&b_->first_extremal_rule, &b_->last_extremal_rule);
  // The rebuild looks its item up by number, so the new number 0 has to be remembered first. The
  // sort moved the same record from the end of the list to its front.
  Remember_Proof_Selection(2, 0, -1, -1);
  Rebuild_Proof_Tree();
  EXPECT_EQ(Marked(), rule);
  EXPECT_EQ(b_->first_extremal_rule, rule);
  // Labels are trimmed; a proof number nobody has selects nothing.
  TreeView_Item* it = getTreeViewItem(Proof_Tree(), static_cast<TreeView_Element*>(a_->tree_item));
  ASSERT_NE(it, nullptr);
  EXPECT_STREQ(it->text, "1: Biegung");
  Remember_Proof_Selection(9, -1, -1, -1);
  Rebuild_Proof_Tree();
  EXPECT_EQ(Marked(), nullptr);
  // The failed lookup also resets the remembered proof from 9 to -1.
  EXPECT_EQ(Remembered_Proof_Selection.proof, -1);
}

TEST_F(Proof_Tree_Test, OfTwoProofsWithOneNumberTheLaterIsShown) {
  // Proofs a_ and c_ now both have number 1, and c_ stands later in the list.
  c_->number = 1;
  Remember_Proof_Selection(1, -1, -1, -1);
  Build_Proof_Tree(1);
  EXPECT_EQ(Marked(), c_);
}

TEST_F(Proof_Tree_Test, AFilterHidesTheProofsOfRejectedTypesWithTheirItems) {
  // The filter is set before the build, which consults it. Proof 2 has type 46, so it gets no
  // item, and neither do its rules and its collective.
  Set_New_Proof_Type_Filter(Not_Type_46);
  Build_Proof_Tree(1);
  EXPECT_NE(a_->tree_item, nullptr);
  EXPECT_EQ(b_->tree_item, nullptr);
  EXPECT_EQ(b_->first_extremal_rule->tree_item, nullptr);
  EXPECT_EQ(b_->first_collective->tree_item, nullptr);
  EXPECT_EQ(countTreeViewRows(Proof_Tree()), 3);  // the root and two proofs
}

TEST_F(Proof_Tree_Test, OpeningAndClosingABranchStoresTheProofsTreeState) {
  Build_Proof_Tree(1);
  TreeView_Element* e = static_cast<TreeView_Element*>(b_->tree_item);
  TreeView_Item* it = getTreeViewItem(Proof_Tree(), e);
  ASSERT_NE(it, nullptr);
  TreeView_Selection sel{it, e, 0};
  Proof_Tree_Event(Proof_Tree(), &sel, TV_EVENT_TOGGLE, 0);  // open: closes it
  EXPECT_EQ(b_->tree_state, 0);
  EXPECT_EQ(Current_Proof, b_);
  Rebuild_Proof_Tree();
  // The rebuild makes new tree elements, so item and element are fetched again through
  // b_->tree_item. The stored state 0 brings the branch back closed, and the second toggle sets
  // the state to 2 again.
  it = getTreeViewItem(Proof_Tree(), static_cast<TreeView_Element*>(b_->tree_item));
  EXPECT_EQ(it->flags & TV_ITEM_OPEN, 0);
  TreeView_Selection again{it, static_cast<TreeView_Element*>(b_->tree_item), 0};
  Proof_Tree_Event(Proof_Tree(), &again, TV_EVENT_TOGGLE, 0);
  EXPECT_EQ(b_->tree_state, 2);
  Close_All_Proof_Pages();
}

TEST_F(Proof_Tree_Test, DeletingAProofAsksAndMakesTheNextOneCurrent) {
  // The answers are used up in order: the first delete is refused and changes nothing, the second
  // goes through.
  ASSERT_NO_FATAL_FAILURE(Run_Script("answer no\nanswer yes\n"));
  Build_Proof_Tree(1);
  Show_Proof_Page(b_);
  Delete_Current_Item();  // denied
  EXPECT_EQ(Count_Proofs(), 3);
  EXPECT_EQ(Current_Proof, b_);
  Delete_Current_Item();
  EXPECT_EQ(Count_Proofs(), 2);
  EXPECT_EQ(Current_Proof, c_);
  EXPECT_EQ(Marked(), c_);
  // The neighbours are linked past the removed proof. From here on b_ is no longer a proof of the
  // list and must not be read.
  EXPECT_EQ(a_->next, c_);
  EXPECT_EQ(c_->previous, a_);
  const std::string t = script_.Transcript();
  EXPECT_NE(t.find("aktuellen Nachweis löschen?"), std::string::npos);
}

TEST_F(Proof_Tree_Test, DeletingAChildShowsItsSuccessorElseItsProof) {
  ASSERT_NO_FATAL_FAILURE(Run_Script("answer yes\nanswer yes\n"));
  Build_Proof_Tree(1);
  Extremal_Rule_Record* first = b_->first_extremal_rule;
  // The successor is taken before the delete, since it can't be reached through the removed rule
  // afterwards.
  Extremal_Rule_Record* second = first->next;
  Show_Extremal_Rule_Page(first);
  Delete_Current_Item();
  EXPECT_EQ(b_->extremal_rule_count, 1);
  EXPECT_EQ(Current_Extremal_Rule, second);
  EXPECT_EQ(Marked(), second);
  // The last collective: the proof's page follows.
  Show_Collective_Page(b_->first_collective);
  // A collective without a successor hands the selection up to its proof, which becomes current
  // and marked.
  Delete_Current_Item();
  EXPECT_EQ(b_->collective_count, 0);
  EXPECT_EQ(b_->first_collective, nullptr);
  EXPECT_EQ(Current_Collective, nullptr);
  EXPECT_EQ(Current_Proof, b_);
  EXPECT_EQ(Marked(), b_);
  Close_All_Proof_Pages();
}

TEST_F(Proof_Tree_Test, DeletingTheOnlyProofShowsTheHintPage) {
  Free_Proof(a_);
  Free_Proof(c_);
  ASSERT_NO_FATAL_FAILURE(Run_Script("answer yes\n"));
  Build_Proof_Tree(1);
  Show_Proof_Page(b_);
  Delete_Current_Item();
  EXPECT_EQ(Current_Proofs.first, nullptr);
  EXPECT_EQ(Current_Proof, nullptr);
  EXPECT_EQ(Remembered_Proof_Selection.proof, -1);
  // The root row remains when the last proof is gone.
  EXPECT_EQ(countTreeViewRows(Proof_Tree()), 1);
}

// The proof model names no tree: a proof it adds reaches the tree through
// the calls that the tree installs.
TEST_F(Proof_Tree_Test, AProofTheModelAddsIsInTheRebuiltTree) {
  Build_Proof_Tree(1);
  Proof_Type_Record type = type_a_;
  std::snprintf(type.name, sizeof type.name, "%-50s", "Knicken");
  // With extremal_modes at 0 the new proof gets no extremal rule, so the test is about the proof's
  // own item.
  type.extremal_modes = 0;
  Proof_Record* p = Add_New_Proof(&type, 5, "Knicken");
  ASSERT_NE(p, nullptr);
  TreeView_Item* it = getTreeViewItem(Proof_Tree(), static_cast<TreeView_Element*>(p->tree_item));
  ASSERT_NE(it, nullptr);
  EXPECT_STREQ(it->text, "5: Knicken");
  EXPECT_NE(a_->tree_item, nullptr);  // the others built anew with it
}

}  // namespace
