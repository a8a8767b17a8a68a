// The load-object list of the proof dialogs on a small set of load tables.

#include <gtest/gtest.h>

#include <string>

#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/sheets/load_object_list.hpp"
#include "proofs/sheets/object_list.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// Place and Click_At both use this origin and column width, so a computed position matches what is
// drawn.
constexpr int kList_X = 100, kList_Y = 100, kColumn = 150;

class Load_Object_List_Test
    : public test_support::ModuleStateTest<test_support::Proof_Load_Tables,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    script_.Use("");
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Load_Object_List = Load_Object_List_Settings{};
    // The settings are global, so they are reset first to drop a mode or filter set by another
    // test; the width is then fixed for Place.
    Load_Object_List.column_width = kColumn;
  }
  void TearDown() override {
    Load_Object_List = Load_Object_List_Settings{};
    With_Module_State::TearDown();
  }
  // Actions of these type codes; load cases of the given actions.
  static void Tables(std::initializer_list<int> codes, std::initializer_list<int> case_actions,
                     int imperfections = 0) {
    Init_Proof_Action_Table(static_cast<int>(codes.size()));
    int n = 1;
    for (int c : codes) Add_Proof_Action(n++, nullptr, c, 0, 0, 0, 0);
    Init_Proof_Load_Case_Table(static_cast<int>(case_actions.size()));
    n = 1;
    // Here a is the zero-based position in the action table, not an action number: {0, 1} gives
    // load case 1 to action 1 and load case 2 to action 2.
    for (int a : case_actions) Add_Proof_Load_Case(n++, nullptr, a, 0);
    Init_Proof_Imperfection_Table(imperfections);
    for (int i = 1; i <= imperfections; ++i) Add_Proof_Imperfection(i, nullptr);
  }
  static int Width(const char* label) {
    // The label has to be measured in the list's own font, or the right edge of the hit rectangle
    // would not agree with the drawn text.
    Pop_RFont(kObject_List_Font);
    const int w = pxQTxX(label, -1, nullptr);
    Push_RFont();
    return w;
  }
  // The label's left end and base line of column c, row r.
  static void Place(int c, int r, int* x, int* y) {
    *x = kList_X + 30 + c * kColumn;
    *y = kList_Y + 21 + 16 * r;
  }
  // The drawing call also does the hit test. It takes two corner points, and passing the same
  // point twice makes a click without extent.
  static void Click_At(int x, int y) { Draw_Load_Object_List(kList_X, kList_Y, x, y, x, y); }
  test_support::Headless_Script script_{"load_object_list_test"};
};

TEST_F(Load_Object_List_Test, AClickOnALabelTogglesItsActionAndTheHitRectangleEndsBesideIt) {
  Tables({1, 2, 99}, {});
  Proof_Action_Entry* a = Proof_Load_Tables.actions.entries;
  int x, y;
  Place(0, 1, &x, &y);
  const int w = Width(a[1].label);
  Click_At(x + 2, y - 4);
  EXPECT_EQ(a[1].selected, 1);
  EXPECT_EQ(a[0].selected + a[2].selected, 0);
  Click_At(x - 18, y - 10);  // the corner of the box still counts
  EXPECT_EQ(a[1].selected, 0);
  // The next three clicks lie one pixel outside the right, left and top edges. The rectangle runs
  // from x - 18 to x + w and starts at y - 10, edges included; a hit would toggle the flag back to
  // 1.
  Click_At(x + w + 1, y);  // right of the label: nothing
  Click_At(x - 19, y);
  Click_At(x, y - 11);
  EXPECT_EQ(a[1].selected, 0);
  Click_At(x + w, y);
  EXPECT_EQ(a[1].selected, 1);
}

TEST_F(Load_Object_List_Test, TheVariableOnlyFilterDrawsNoPermanentOrAccidentalActions) {
  // With the filter on, actions 1 and 4 (codes 1 and 99) take no row and leave no gap, so rows 0
  // to 2 hold actions 2, 3 and 5. Without it the same clicks would hit actions 1 and 3.
  Tables({1, 2, 3, 99, 4}, {});
  Proof_Action_Entry* a = Proof_Load_Tables.actions.entries;
  Load_Object_List.variable_only = 1;
  int x, y;
  Place(0, 0, &x, &y);
  Click_At(x + 2, y - 4);  // the first row holds action 2
  Place(0, 2, &x, &y);
  Click_At(x + 2, y - 4);  // the third row action 5
  EXPECT_EQ(a[0].selected, 0);
  EXPECT_EQ(a[1].selected, 1);
  EXPECT_EQ(a[4].selected, 1);
  EXPECT_EQ(a[3].selected, 0);
}

TEST_F(Load_Object_List_Test, TheSymbolSwitchesOnlyLoadCasesOfPermanentActions) {
  Tables({1, 2}, {0, 1});
  Proof_Load_Case_Entry* c = Proof_Load_Tables.load_cases.entries;
  Load_Object_List.mode = 1;
  Load_Object_List.kind = 1;
  for (int row = 0; row < 2; ++row) {
    int x, y;
    Place(0, row, &x, &y);
    // Ten pixels right of the label lies the symbol, outside the label's own rectangle, so a hit
    // there changes unfavourable and leaves selected alone.
    Click_At(x + Width(c[row].label) + 10, y - 4);
  }
  EXPECT_EQ(c[0].unfavourable, 0);
  EXPECT_EQ(c[0].selected, 0);
  // Load case 2 belongs to the action of type code 2, so its flag keeps the initial 1.
  EXPECT_EQ(c[1].unfavourable, 1);
  EXPECT_EQ(c[1].selected, 0);
  // The symbol codes 3 and 4 offer no symbol.
  Load_Object_List.symbol_code = 3;
  int x, y;
  Place(0, 0, &x, &y);
  Click_At(x + Width(c[0].label) + 10, y - 4);
  // The flag is already 0 from the first click; had a symbol been offered, this click would have
  // switched it back.
  EXPECT_EQ(c[0].unfavourable, 0);
}

TEST_F(Load_Object_List_Test, ImperfectionsStartANewColumnAfterTwelveLoadCasesOfFourteenRows) {
  Tables({2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3);
  Load_Object_List.mode = 1;
  Load_Object_List.kind = 2;
  int x, y;
  // Twelve load cases fill rows 0 to 11, and the empty row and the heading would use up rows 12
  // and 13. No imperfection would fit below, so the heading moves to row 0 of the next column and
  // imperfection 1 to row 1.
  Place(1, 1, &x, &y);  // below the heading
  Click_At(x + 2, y - 4);
  EXPECT_EQ(Proof_Load_Tables.imperfections.entries[0].selected, 1);
  // With four load cases the imperfections follow in column 1 after an
  // empty row and the heading.
  Free_Proof_Load_Tables();
  Tables({2}, {0, 0, 0, 0}, 3);
  // Rows 0 to 3 hold the load cases, row 4 is empty and row 5 is the heading, which puts
  // imperfection 1 in row 6.
  Place(0, 6, &x, &y);
  Click_At(x + 2, y - 4);
  EXPECT_EQ(Proof_Load_Tables.imperfections.entries[0].selected, 1);
}

TEST_F(Load_Object_List_Test, AllNoneAndInvertSetTheFlagsOfTheListsObjects) {
  Tables({1, 2}, {0, 1, 1}, 2);
  Load_Object_List.mode = 1;
  Proof_Load_Table_Set& t = Proof_Load_Tables;
  t.load_cases.entries[1].selected = 1;
  // In mode 1 the list consists of load cases and imperfections. The load-case flags go from 0, 1,
  // 0 to 1, 0, 1 and both imperfections become selected.
  Invert_Load_Objects();
  EXPECT_EQ(t.load_cases.entries[0].selected, 1);
  EXPECT_EQ(t.load_cases.entries[1].selected, 0);
  EXPECT_EQ(t.imperfections.entries[1].selected, 1);
  EXPECT_EQ(t.actions.entries[0].selected, 0);  // not the list's objects
  Select_All_Load_Objects();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.load_cases.entries[i].selected, 1);
  Select_No_Load_Objects();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.load_cases.entries[i].selected, 0);
  EXPECT_EQ(t.imperfections.entries[0].selected, 0);
}

TEST_F(Load_Object_List_Test, ARubberBandStartsBeyondEightPixels) {
  Tables({2, 2, 2, 2}, {});
  Proof_Action_Entry* a = Proof_Load_Tables.actions.entries;
  Load_Object_List.column_width = kColumn;
  int x, y;
  Place(0, 0, &x, &y);
  // Both presses are at y - 4. The second release at y + 28 gives a band that reaches the
  // rectangles of rows 1 and 2, which start at y + 6 and y + 22, but not that of row 3 at y + 38.
  const std::string px = std::to_string(x + 2), py = std::to_string(y - 4);
  // 8 pixels down: a click on the first entry; 9 and more: a band over three.
  script_.Use("press " + px + " " + py + "\nmove " + px + " " + std::to_string(y + 4) +
              "\nrelease " + px + " " + std::to_string(y + 4) + "\npress " + px + " " + py +
              "\nmove " + px + " " + std::to_string(y + 28) + "\nrelease " + px + " " +
              std::to_string(y + 28) + "\n");
  for (int round = 0; round < 2; ++round) {
    // The press must be the current event before the drag starts; Drag_Load_Object_List then takes
    // the move and the release from the script itself.
    Get_Mouse_Event();  // the press
    Drag_Load_Object_List(kList_X, kList_Y, kList_X + 400, kList_Y + 300);
  }
  EXPECT_EQ(a[0].selected, 0);  // toggled twice
  EXPECT_EQ(a[1].selected, 1);
  EXPECT_EQ(a[2].selected, 1);
  EXPECT_EQ(a[3].selected, 0);
}

}  // namespace
