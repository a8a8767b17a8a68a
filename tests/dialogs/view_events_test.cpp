// Clicks, keys, in-place editors, pickers and hover of a view area, driven
// by the headless script source.

#include <vector>

#include "dialog_fixture.hpp"
#include "dialogs/view_internal.hpp"

namespace {

using EventTest = DialogTest;

std::vector<double> g_numbers;
std::vector<int> g_values;
void Record_Change(int value, double* number) {
  if (number)
    g_numbers.push_back(*number);
  else
    g_values.push_back(value);
}

// Area (10, 40)-(400, 300) on the screen: content (x, y) is at (x + 10, y + 40).
int Page() { return Create_Scrollable_View(10, 40, 400, 300, 0, 0); }

TEST_F(EventTest, NumberFieldIsEditedInPlaceAndTabMovesToTheNextActiveField) {
  UseScript(
      "click 65 65\n"    // first field, text origin (60, 70)
      "wait 10\n"
      "type \"12,5\"\n"
      "key TAB\n"        // moves on: the inactive field is skipped
      "wait 10\n"
      "type \"7\"\n"
      "key ENTER\n");
  g_numbers.clear();
  int a = Page();
  double first = 1.0, skipped = 2.0, second = 3.0;
  int off = 0;
  SV_Add_Edit_Double(a, 50, 30, &first, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Set_Change_Callback(a, Record_Change);
  SV_Add_Text(a, 50, 60, "dazwischen", 0x1000, BLACK_CI, 0);
  SV_Add_Edit_Double(a, 50, 90, &skipped, "%6.2f", 0x1000, BLACK_CI, &off);
  SV_Add_Edit_Double(a, 50, 120, &second, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Set_Change_Callback(a, Record_Change);
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_DOUBLE_EQ(first, 12.5);
  EXPECT_DOUBLE_EQ(skipped, 2.0);
  EXPECT_DOUBLE_EQ(second, 7.0);
  EXPECT_EQ(g_numbers, (std::vector<double>{12.5, 7.0}));
}

TEST_F(EventTest, FieldRowCutOffAtTheTopCannotBeClicked) {
  UseScript("click 65 45\n");
  int a = Page();
  double v = 1.0;
  SV_Add_Edit_Double(a, 50, 11, &v, "%6.2f", 0x1000, BLACK_CI, nullptr);  // y1 - oy = 11
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 0);
}

TEST_F(EventTest, ChoiceListOpensThePickerAndEnterChoosesTheEntry) {
  UseScript(
      "click 70 115\n"   // choice field, text origin (60, 120)
      "wait 10\n"
      "key DOWN\n"
      "key DOWN\n"
      "key DOWN\n"
      "key UP\n"
      "key ENTER\n"
      "click 70 115\n"
      "wait 10\n"
      "key DOWN\n"
      "key ESC\n");
  g_values.clear();
  SV_Choice_Entry entries[] = {{BLACK_CI, "C20/25"}, {BLACK_CI, "C25/30"}, {BLACK_CI, "C30/37"},
                               {BLACK_CI, "C35/45"}};
  int index = 1;
  int a = Page();
  SV_Add_Choice_List(a, 50, 80, entries, 0x1000, 12, 4, &index, nullptr);
  SV_Set_Change_Callback(a, Record_Change);
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(index, 2);  // Down stops at the last entry, Up goes back one
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(index, 2);  // Esc closes without a change
  EXPECT_EQ(g_values, (std::vector<int>{2, 2}));
}

// A rule between groups of entries is no entry: the arrows pass over it
// (and stay where nothing lies beyond it), Enter and a click on it take
// nothing. The popup opens below the field: its rows start at y 127, 13
// pixels each.
TEST_F(EventTest, ChoiceListSeparatorsAreNeverChosen) {
  const struct {
    const char* what;
    const char* keys;  // after the click that opens the popup
    int chosen;
  } cases[] = {
      {"Down passes over the rule", "key DOWN\nkey ENTER\n", 2},
      {"Down over two rules to the last entry", "key DOWN\nkey DOWN\nkey DOWN\nkey ENTER\n", 5},
      {"Up passes back over the rule", "key DOWN\nkey UP\nkey ENTER\n", 0},
      {"Up before the first entry stays", "key UP\nkey ENTER\n", 0},
      {"Down after the last entry stays",
       "key DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey ENTER\n", 5},
      // The pointer on the rule's row (row 1): Enter takes nothing, Esc closes.
      {"Enter on the rule under the pointer", "move 80 146\nkey ENTER\nkey ESC\n", 0},
      {"a click on the rule", "click 80 146\n", 0},
  };
  const SV_Choice_Entry entries[] = {{BLACK_CI, " C20/25"}, {RED_CI, " ------------"},
                                     {BLACK_CI, " C25/30"}, {BLACK_CI, " C30/37"},
                                     {RED_CI, " ------------"}, {BLUE_CI, " frei"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An entry taken moves on: round to this list, marked; Esc ends that.
    UseScript(std::string("click 70 115\nwait 10\n") + c.keys + "key ESC\n");
    int index = 0;
    int a = Page();
    SV_Add_Choice_List(a, 50, 80, entries, 0x1000, 12, 6, &index, nullptr);
    SV_Finish(a);
    SV_Handle_Event(a);
    EXPECT_EQ(index, c.chosen);
    SV_Release(a);
  }
  // The exposure list's "---" (no class) is an entry, a rule of dashes after
  // a blank is none.
  EXPECT_FALSE(SV_Is_Separator_Entry({BLACK_CI, "---"}));
  EXPECT_FALSE(SV_Is_Separator_Entry({BLACK_CI, " -2"}));
  EXPECT_TRUE(SV_Is_Separator_Entry(entries[1]));
}

TEST_F(EventTest, CheckBoxWithoutLabelIsSensitiveOnlyOnItsBox) {
  UseScript(
      "click 105 185\n"  // right of the box: nothing
      "click 95 185\n");  // on the box
  g_values.clear();
  int a = Page();
  int state = 0;
  SV_Add_Check_Box(a, 100, 150, nullptr, 0x1000, BLACK_CI, &state, nullptr);
  SV_Set_Change_Callback(a, Record_Change);
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 0);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(g_values, (std::vector<int>{1}));
}

TEST_F(EventTest, ClicksClearListSelectionsAndTheFirstItemWins) {
  UseScript(
      "click 65 68\n"    // second entry (content 50, 30 -> screen 60, 70)
      "click 300 250\n"  // nothing: clears the selection
      "click 300 250\n"  // nothing selected any more
      "click 65 45\n");  // hot zone over the first entry comes first
  int a = Page();
  int selection = 1, target = 0;
  SV_Add_Hot_Zone(a, 40, 0, 60, 10, 77, &target);
  SV_Add_List_Entry(a, 50, 10, "erste", 0x1000, BLACK_CI, 0, GREEN_CI, 1, &selection);
  SV_Add_List_Entry(a, 50, 30, "zweite", 0x1000, BLACK_CI, 0, GREEN_CI, 2, &selection);
  SV_Finish(a);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(SV_Handle_Event(a), 0);
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(target, 77);
  EXPECT_EQ(selection, 0);
}

TEST_F(EventTest, ShortKeyWithoutTargetStaysPending) {
  UseScript("key ESC\n");
  UseSheetBreakShortKey = UseSheetOkShortKey = UseSheetHelpShortKey = 1;
  int a = Page();
  int f1 = 0, enter = 0;
  SV_Set_Help_Key(a, 5, &f1);
  SV_Set_Ok_Key(a, 6, &enter);
  SV_Finish(a);
  M_XPOS = 100, M_YPOS = 100;
  EXPECT_EQ(SV_Handle_Event(a), 0);
  EXPECT_EQ(hitkey(), KEY_ESC);
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(enter, 0);
}

TEST_F(EventTest, ShortKeyStoresItsValueAndTakesTheKey) {
  UseScript("key ENTER\n");
  UseSheetOkShortKey = 1;
  int a = Page();
  int enter = 0;
  SV_Set_Ok_Key(a, 6, &enter);
  SV_Finish(a);
  M_XPOS = 100, M_YPOS = 100;
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(enter, 6);
  EXPECT_EQ(hitkey(), -1);
}

TEST_F(EventTest, HoverTextBoxStaysOnTheScreen) {
  const char* text = "Werte aus QMT-Bauteil\nimportieren";
  Pop_RFont(0x1000);
  int m = pxQTxX("Werte aus QMT-Bauteil", -1, nullptr);
  int h = RFONT_HEIGHT;
  Push_RFont();
  M_XPOS = 100, M_YPOS = 100;
  Show_Hover_Text(text);
  int x1, y1, x2, y2;
  ASSERT_TRUE(SV_Hover_Box(&x1, &y1, &x2, &y2));
  EXPECT_EQ(x1, 100);
  EXPECT_EQ(x2, 100 + m + 10);
  EXPECT_EQ(y1, 120);
  EXPECT_EQ(y2, 120 + 2 * h + 5);
  Restore_Screen_Rectangle(x1, y1, x2, y2);

  M_XPOS = NPIXEL_X - 20, M_YPOS = NPIXEL_Y - 10;
  Show_Hover_Text(text);
  SV_Hover_Box(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, NPIXEL_X - 9);
  EXPECT_EQ(x1, x2 - (m + 10));
  EXPECT_EQ(y2, NPIXEL_Y - 9);
  EXPECT_EQ(y1, y2 - (2 * h + 5));
  Restore_Screen_Rectangle(x1, y1, x2, y2);
}

TEST_F(EventTest, HoveredBitmapButtonIsClickedAndStoresItsValue) {
  UseScript(
      "move 70 60\n"     // onto the button: hover
      "click 72 62\n");  // click while hovered
  int a = Page();
  int target = 0;
  SV_Add_Bitmap_Button(a, 50, 10, 30, 20, "buttons.bmp", 0, WHITE_CI, 18, nullptr, 9, &target,
                       nullptr);
  SV_Finish(a);
  M_XPOS = 300, M_YPOS = 250;
  EXPECT_EQ(SV_Handle_Event(a), 1);
  EXPECT_EQ(target, 9);
  EXPECT_EQ(currentMouseCursor(), 0);
}

TEST_F(EventTest, InactiveBitmapButtonGivesNoHoverFeedback) {
  UseScript(
      "move 70 60\n"
      "move 500 400\n");  // leaves the area: the tracker returns
  int a = Page();
  int target = 0, off = 0;
  SV_Add_Bitmap_Button(a, 50, 10, 30, 20, "buttons.bmp", 0, WHITE_CI, 18, "Hinweis", 9, &target,
                       &off);
  SV_Finish(a);
  M_XPOS = 300, M_YPOS = 250;
  int b[4], c[4];
  bool shown = SV_Hover_Box(&b[0], &b[1], &b[2], &b[3]);
  SV_Track_Hover(a);
  EXPECT_EQ(SV_Hover_Box(&c[0], &c[1], &c[2], &c[3]), shown);
  EXPECT_EQ(std::vector<int>(b, b + 4), std::vector<int>(c, c + 4));
  EXPECT_EQ(currentMouseCursor(), 0);
  EXPECT_EQ(M_XPOS, 500);
}

}  // namespace
