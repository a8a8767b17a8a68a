// Property sheets with the headless script source: returned ids, bound
// values, screen restoring, scrollable areas, in-place editors and menus.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "screen.hpp"
#include "host/winlib.h"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

class SheetTest : public test_support::ModuleStateTest<test_support::Prop_Sheets,
                                                       test_support::Host_Events> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    host::ResetEventSource();
  }

  void UseScript(const std::string& text) {
    script_.Use(text, true, 640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }

  static std::vector<std::uint32_t> Pixels() { return host::Screen().pixels; }

  // Something to cover: a pattern that differs from pixel to pixel.
  static void PaintPattern() {
    for (int y = 0; y < NPIXEL_Y; y += 3)
      for (int x = 0; x < NPIXEL_X; x += 5) {
        pxFgc((x + y) % 16);
        pxRect(x, y, x + 4, y + 2);
      }
  }

  test_support::Headless_Script script_{"sheets_test"};
};

TEST_F(SheetTest, ButtonsFieldAndKeysReturnTheirIds) {
  // OK at (330, 260), break at (120, 260); the number field at (150, 120).
  UseScript(
      "button 5\n"
      "type \"12,5\"\n"
      "key ENTER\n"
      "click 340 270\n"       // OK button
      "key ESC\n"             // break id
      "key ENTER\n"           // OK id
      "button 5\n"
      "type \"99\"\n"
      "key ESC\n"             // editor cancelled: value kept, id still returned
      "click 500 400\n"       // outside the sheet: nothing
      "button 1\n");
  double value = 3.0;
  Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Test", 10, 1);
  int ok = Add_Single_Button_to_PS(330, 260, 1, 2, nullptr, &PS_OK_RASTER, 0);
  int brk = Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Add_Float_to_PS(150, 120, 6, "%6.2f", 1, 5, &value);
  Activate_Prop_Sheet();
  EXPECT_GT(ok, 0);
  EXPECT_NE(ok, brk);

  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  EXPECT_DOUBLE_EQ(value, 12.5);
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_ENTER);
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  EXPECT_DOUBLE_EQ(value, 12.5);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  EXPECT_EQ(hitkey(), -1);  // every key was taken
  Undefine_Prop_Sheet();
}

// A field with an id left with Tab returns its id and hands the keys on:
// the next field opens at the next wait, and Enter there confirms it.
TEST_F(SheetTest, TabFromAFieldWithAnIdOpensTheNextFieldAtTheNextWait) {
  UseScript(
      "button 5\n"
      "type \"1\"\n"
      "key TAB\n"
      "key ENTER\n"
      "button 1\n");
  double a = 0.0, b = 7.0;
  Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Test", 10, 1);
  Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Add_Float_to_PS(150, 120, 6, "%6.2f", 1, 5, &a);
  Add_Float_to_PS(150, 160, 6, "%6.2f", 1, 6, &b);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_TAB);
  EXPECT_EQ(Edit_Prop_Sheet(), 6);
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_ENTER);
  EXPECT_DOUBLE_EQ(b, 7.0);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  Undefine_Prop_Sheet();
}

TEST_F(SheetTest, InactiveButtonsAreNotHitAndPollingLeavesKeysQueued) {
  UseScript(
      "click 340 270\n"  // greyed OK button: nothing
      "key ESC\n"        // no break button: stays queued for the poller
      "button 7\n");
  Define_Prop_Sheet(100, 100, 400, 300, 0, 0, "Signal", 2, 0);
  int ok = Add_Single_Button_to_PS(330, 260, -1, 2, nullptr, &PS_OK_RASTER, 0);
  Add_Single_Button_to_PS(150, 150, 1, 7, "Abbruch", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(ActivState_of_Button_PS(ok), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Quick_Check_Prop_Sheet(), 0);  // press, release, Esc
  EXPECT_EQ(hitkey(), KEY_ESC);
  EXPECT_EQ(getkey(), KEY_ESC);
  EXPECT_EQ(Quick_Check_Prop_Sheet(), 7);
  Undefine_Prop_Sheet();
}

// F2 … F10 press the active buttons in the order they stand: by rows from
// the top, left to right; a key beyond the buttons presses nothing, and an
// inactive button is skipped.
TEST_F(SheetTest, FunctionKeysPressTheButtonsInTheirOrderOnTheSheet) {
  UseScript(
      "key F2\n"
      "key F3\n"
      "key F4\n"
      "key F5\n"  // no fourth active button: nothing
      "key F4\n");
  Define_Prop_Sheet(100, 100, 400, 300, 0, 0, "Tasten", 2, 0);
  Add_Single_Button_to_PS(300, 200, 1, 9, "rechts", nullptr, 0);
  Add_Single_Button_to_PS(150, 200, 1, 7, "links", nullptr, 0);
  Add_Single_Button_to_PS(150, 150, 1, 8, "oben", nullptr, 0);
  Add_Single_Button_to_PS(200, 150, -1, 6, "grau", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 8);
  EXPECT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_EQ(Edit_Prop_Sheet(), 9);
  EXPECT_EQ(Edit_Prop_Sheet(), 9);  // F5 pressed nothing, the second F4 the third button
  EXPECT_EQ(hitkey(), -1);
  Undefine_Prop_Sheet();
}

// F1 on a sheet without a help button returns the id its owner set for it
// (its own button that opens the help), also with a field in edit (the
// value typed is taken first); without that id F1 does nothing.
TEST_F(SheetTest, F1PressesTheSheetsOwnHelpButton) {
  UseScript(
      "key F1\n"
      "click 160 125\n"
      "type \"7\"\n"
      "key F1\n"
      "key F1\n"  // on the second sheet: nothing
      "button 2\n");
  double value = 1.0;
  Define_Prop_Sheet(100, 100, 400, 300, 0, 0, "Hilfe", 2, 0);
  Add_Single_Button_to_PS(150, 200, 1, 7, "Hilfe", nullptr, 0);
  Add_Float_to_PS(150, 120, 6, "%6.2f", 1, 0, &value);
  Set_KeyboardHelpEvent_to_PS(7);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_DOUBLE_EQ(value, 7.0);
  Undefine_Prop_Sheet();
  Define_Prop_Sheet(100, 100, 400, 300, 0, 0, "Ohne", 2, 0);
  Add_Single_Button_to_PS(150, 200, 1, 2, "Ende", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 2);  // F1 dropped, then the button
  Undefine_Prop_Sheet();
}

// F1 on a dialog without a help of its own opened from one with a help
// button shows the help of the nearest sheet under it that has one (the
// button shown, not the greyed or hidden ones); its own help comes first,
// and a dialog with no help under it shows none.
TEST_F(SheetTest, F1OnADialogWithoutHelpShowsTheHelpOfTheDialogUnderIt) {
  UseScript(
      "key F1\n"  // on the second sheet: the first one's help
      "button 2\n"
      "key F1\n"  // on the third: the second one's (none) is passed over
      "button 2\n"
      "key F1\n"  // on the fourth: its own
      "button 2\n"
      "key F1\n"  // on a sheet alone without help: nothing
      "button 2\n");
  Define_Prop_Sheet(20, 20, 600, 460, 0, 0, "Unten", 2, 0);
  Add_Help_to_PS(100, 400, 0, 0, 0, "VERDECKT");
  Add_Help_to_PS(140, 400, -1, 0, 0, "GRAU");
  Add_Help_to_PS(180, 400, 1, 0, 0, "UNTEN");
  Activate_Prop_Sheet();
  Define_Prop_Sheet(60, 60, 560, 420, 0, 0, "Mitte", 2, 0);
  Add_Single_Button_to_PS(100, 380, 1, 2, "Ende", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  Define_Prop_Sheet(100, 100, 500, 380, 0, 0, "Oben", 2, 0);
  Add_Single_Button_to_PS(150, 340, 1, 2, "Ende", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  Define_Prop_Sheet(140, 140, 460, 340, 0, 0, "Eigene", 2, 0);
  Add_Help_to_PS(200, 300, 1, 0, 0, "EIGENE");
  Add_Single_Button_to_PS(250, 300, 1, 2, "Ende", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  Undefine_Prop_Sheet();
  Undefine_Prop_Sheet();
  Undefine_Prop_Sheet();
  Undefine_Prop_Sheet();
  Define_Prop_Sheet(100, 100, 400, 300, 0, 0, "Allein", 2, 0);
  Add_Single_Button_to_PS(150, 200, 1, 2, "Ende", nullptr, 0);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 2);
  Undefine_Prop_Sheet();
  const std::string t = script_.Transcript();
  EXPECT_NE(t.find("help UNTEN unknown\nhelp UNTEN unknown\nhelp EIGENE unknown\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("help VERDECKT"), std::string::npos) << t;
  EXPECT_EQ(t.find("help GRAU"), std::string::npos) << t;
  EXPECT_EQ(t.rfind("help "), t.find("help EIGENE")) << t;  // the lone sheet's F1: none
}

// Text buttons styled with the desktop's face colour (−5) and a text colour
// (black, the desktop's text −7, red): a light face the text stands out on.
TEST_F(SheetTest, ButtonsOnTheDesktopFaceAreLightWithReadableText) {
  UseScript("key ESC\n");
  Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Test", 10, 1);
  const int texts[] = {BLACK_CI, GetQMTColor(-7), Nearest_Color_Index(255, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    int b = Add_Single_Button_to_PS(120 + 110 * i, 200, 1, 10 + i, "speichern", nullptr, 0);
    Set_TextStyle_of_Button_PS(b, 0, 1, texts[i], GetQMTColor(-5));
  }
  Activate_Prop_Sheet();
  auto luma = [](std::uint32_t c) -> int {
    return static_cast<int>(299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF)) / 1000;
  };
  const auto& fb = host::Screen();
  for (int i = 0; i < 3; ++i) {
    const int x1 = 120 + 110 * i;
    EXPECT_GE(luma(fb.pixels[205 * fb.width + x1 + 3]), 200) << "face of button " << i;
    int darkest = 255;
    for (int y = 202; y < 219; ++y)
      for (int x = x1 + 4; x < x1 + 60; ++x) darkest = std::min(darkest, luma(fb.pixels[y * fb.width + x]));
    EXPECT_LE(darkest, 110) << "text of button " << i;
  }
  Undefine_Prop_Sheet();
}

TEST_F(SheetTest, NestedSheetsRestoreTheScreenAndDraggingMovesTheSheet) {
  // Drag the inner sheet by its title bar 30 right, 20 down.
  UseScript(
      "press 200 165\n"
      "move 215 175\n"
      "move 230 185\n"
      "release 230 185\n"
      "button 3\n");
  PaintPattern();
  std::vector<std::uint32_t> before = Pixels();

  Define_Prop_Sheet(50, 50, 450, 350, 1, 0, "Outer", 5, 1);
  Draw_Funny_Text_to_PS(70, 90, "Text", 0x1000, 2);
  Draw_Funny_Area_to_PS(2, 70, 100, 200, 130, 1);
  Add_Single_Button_to_PS(60, 300, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Activate_Prop_Sheet();
  std::vector<std::uint32_t> outer = Pixels();
  EXPECT_NE(outer, before);

  Define_Prop_Sheet(150, 150, 350, 280, 1, 1, "Inner", 5, 1);
  Add_Single_Button_to_PS(300, 240, 1, 3, nullptr, &PS_OK_RASTER, 0);
  Set_MoveButton_ReturnCode(12);
  Activate_Prop_Sheet();
  int dx = -1, dy = -1;
  Prop_Sheet_Displacement(&dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(Edit_Prop_Sheet(), 12);
  EXPECT_EQ(dx, 30);
  EXPECT_EQ(dy, 20);
  int qx, qy;
  Inquire_Prop_Sheet_Displacement(&qx, &qy);
  EXPECT_EQ(qx, 30);
  EXPECT_EQ(qy, 20);
  EXPECT_EQ(Edit_Prop_Sheet(), 3);  // the button moved with the sheet
  Undefine_Prop_Sheet();
  EXPECT_TRUE(Pixels() == outer);
  Undefine_Prop_Sheet();
  EXPECT_TRUE(Pixels() == before);
}

TEST_F(SheetTest, EscapeAreaReportsMovesPressesAndUnusedKeysAndCloseBoxGivesBreakId) {
  UseScript(
      "move 200 200\n"
      "press 210 210\n"
      "release 210 210\n"
      "key F5\n"
      "move 300 280\n"   // outside the area: nothing
      "click 388 110\n"  // close box of the title bar
      "key ESC\n");
  Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Area", 5, 1);
  int area = Add_Escape_Area_to_PS(150, 150, 250, 250, 1, 20);
  Set_Escape_Area_to_MouseMoveEvent(area, 1);
  Set_Windows_Break_Button(9);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 20);
  EXPECT_EQ(M_LEFT, 0);
  EXPECT_EQ(Edit_Prop_Sheet(), 20);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(M_XPOS, 210);
  EXPECT_EQ(Edit_Prop_Sheet(), 20);  // the key, left for the area's user
  EXPECT_EQ(getkey(), KEY_F5);
  EXPECT_EQ(Edit_Prop_Sheet(), 9);
  EXPECT_EQ(Edit_Prop_Sheet(), 9);
  Undefine_Prop_Sheet();
}

struct Paint {
  int ox, oy, x1, y1, x2, y2;
};
std::vector<Paint> g_paints;
void Record(int, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  EXPECT_EQ(user, &g_paints);
  g_paints.push_back({ox, oy, x1, y1, x2, y2});
}

TEST_F(SheetTest, ScrollableAreaIsRepaintedWithTheScrolledOrigin) {
  UseScript(
      "move 100 100\n"
      "wheel -2\n"
      "wheel 5\n"  // back up beyond the top: clamped to 0
      "button 9\n");
  g_paints.clear();
  Define_Prop_Sheet(20, 20, 400, 300, 1, 0, "Area", 5, 1);
  int area = Add_Scrollable_Area_to_PS(50, 50, 249, 149, 1, 0, 10, 10, &Record, &g_paints, 1);
  int vs = Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
  Set_VSlider_Speed(vs, 0.5, 0.0);
  Add_Single_Button_to_PS(300, 250, 1, 9, nullptr, &PS_OK_RASTER, 0);
  Resize_Origin_of_Scrollable_Area_PS(area, 200, 1000);
  Change_Activity_PS(vs, 1);
  Activate_Prop_Sheet();
  ASSERT_EQ(g_paints.size(), 1u);
  EXPECT_EQ(g_paints[0].oy, 0);
  EXPECT_EQ(g_paints[0].x1, 50);
  EXPECT_EQ(g_paints[0].y2, 149);

  EXPECT_EQ(Edit_Prop_Sheet(), 9);
  ASSERT_EQ(g_paints.size(), 3u);
  EXPECT_EQ(g_paints[1].oy, 100);  // two notches of half the visible height (99 / 2)
  EXPECT_EQ(g_paints[2].oy, 0);
  EXPECT_EQ(M_SCROLL, 0);

  int ox, oy;
  Set_Scrollable_Area_PS(area, -5, 5000);  // clamped to the content
  Inquire_Scrollable_Area_PS(area, &ox, &oy);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 1000 - 99);
  EXPECT_EQ(g_paints.back().oy, 1000 - 99);
  std::size_t n = g_paints.size();
  Set_Scrollable_Area_PS(area, 0, 1000 - 99);  // unchanged: no repaint
  EXPECT_EQ(g_paints.size(), n);
  Change_Activity_PS(area, 1);  // activation repaints
  EXPECT_EQ(g_paints.size(), n + 1);
  Undefine_Prop_Sheet();
}

TEST_F(SheetTest, InPlaceEditorsEditAndReportTheEndingKey) {
  UseScript(
      // Text: replace, Home, insert, End, Backspace, Delete at the end (no-op).
      "type \"abcd\"\n"
      "key HOME\n"
      "type \"X\"\n"
      "key END\n"
      "key BACKSPACE\n"
      "key DEL\n"
      "key ENTER\n"
      // Text limited to its width of 3 characters.
      "type \"12345\"\n"
      "key TAB\n"
      // Number left with Up: stored, result 0.
      "type \"-2.5e1\"\n"
      "key UP\n"
      // Not a number: the value stays.
      "type \"ee\"\n"
      "key ENTER\n");
  char text[512] = "old";
  EXPECT_EQ(Short_Edit_Text(10, 10, text, 10, 0), 0);
  EXPECT_STREQ(text, "Xabc");
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_ENTER);

  char small[512] = "";
  EXPECT_NE(Short_Edit_Text(10, 10, small, 3, 0), 0);
  EXPECT_STREQ(small, "123");
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_TAB);

  double v = 1.0;
  std::vector<std::uint32_t> before = Pixels();
  EXPECT_EQ(Short_Edit_Float(20, 30, "%5.2f", &v), 0);
  EXPECT_DOUBLE_EQ(v, -25.0);
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, KEY_UP);
  EXPECT_TRUE(Pixels() == before);  // the editor box is gone
  EXPECT_EQ(Short_Edit_Float(20, 30, "%5.2f", &v), 0);
  EXPECT_DOUBLE_EQ(v, -25.0);
}

TEST_F(SheetTest, ANumberLeftWithoutTypingKeepsEveryDigit) {
  // The box shows 115.25 as "115.2" (and 3.141593 as "3.14"): left by
  // Enter, Tab, Up or a press outside without typing, the value keeps its
  // digits; typed over with what it showed, it takes what was typed; a
  // text that is no number names the field and the value it keeps.
  UseScript(
      "key ENTER\n"
      "key TAB\n"
      "key UP\n"
      "type \"115.2\"\nkey ENTER\n"
      "key BACKSPACE\nkey BACKSPACE\ntype \"14\"\nkey ENTER\n"
      "type \"abc\"\nkey ENTER\n"
      "click 600 400\n");
  struct Case {
    const char* format;
    double value, after;
  };
  const Case cases[] = {{"%5.1f", 115.25, 115.25}, {"%5.2f", 3.141593, 3.141593},
                        {"%5.1f", 3.05, 3.05},     {"%5.1f", 115.25, 115.2},
                        {"%5.2f", 3.141593, 14},   {"%5.1f", 115.25, 115.25},
                        {"%5.2f", 5.123456, 5.123456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    double v = c.value;
    if (&c == &cases[5]) Set_Short_Edit_Float_Name("Breite", "cm");
    Short_Edit_Float(20, 30, c.format, &v);
    EXPECT_EQ(v, c.after);
  }
  const std::string t = script_.Transcript();
  EXPECT_NE(t.find("| Breite: \"abc\" ist keine Zahl, der Wert bleibt 115.25 cm\n"),
            std::string::npos)
      << t;
}

int g_action = 0;
void ActionA() { g_action = 1; }
void ActionB() { g_action = 2; }

TEST_F(SheetTest, MenuRunsTheChosenActionAndSkipsDisabledEntries) {
  // Rows of 18 pixels from y = 105 (pointer at 100, 100, top margin 5).
  UseScript(
      "click 110 113\n"  // disabled first entry: nothing
      "click 110 131\n"  // second entry
      "click 5 5\n");    // second menu: outside, nothing chosen
  Menue_Entry entries[2] = {{"Erster", 0, nullptr, "", 0, &ActionA},
                            {"Zweiter", 1, nullptr, "", 0, &ActionB}};
  Menue menu = {2, 12, {0, 0, 0}, entries};
  M_XPOS = 100;
  M_YPOS = 100;
  std::vector<std::uint32_t> before = Pixels();
  g_action = 0;
  EXPECT_EQ(Menue_Manager(&menu), 2);
  EXPECT_EQ(g_action, 2);
  EXPECT_TRUE(Pixels() == before);
  g_action = 0;
  EXPECT_EQ(Menue_Manager(&menu), 0);
  EXPECT_EQ(g_action, 0);
}

// Tab labels are drawn as fixed texts before the register is added; the
// tabs must not paint over them, neither when the sheet is shown nor when a
// tab is drawn again.
TEST_F(SheetTest, TabLabelsAddedBeforeTheRegisterStayVisible) {
  UseScript("");
  Define_Prop_Sheet(10, 10, 400, 300, 1, 0, "Reg", 10, 1);
  Draw_Funny_Text_to_PS(30, 70, "Allgemein", 0x1000, 2);
  int reg = Add_Register_to_PS(21, 52, 390, 290, 76);
  int first = Add_Member_to_Register(reg, 21, 120, 1, 10001);
  Add_Member_to_Register(reg, 121, 220, 1, 10002);
  Set_Selected_Register_Member(2);
  Activate_Prop_Sheet();
  auto Label_Pixels = [] {
    const auto& screen = host::Screen();
    std::uint32_t face = screen.pixels[static_cast<std::size_t>(66) * screen.width + 110];
    int n = 0;
    for (int y = 60; y <= 71; ++y)
      for (int x = 30; x < 95; ++x)
        n += screen.pixels[static_cast<std::size_t>(y) * screen.width + x] != face;
    return n;
  };
  EXPECT_GT(Label_Pixels(), 20);
  Change_Activity_PS(first, -1);
  Change_Activity_PS(first, 1);
  EXPECT_GT(Label_Pixels(), 20);
  Undefine_Prop_Sheet();
}

TEST_F(SheetTest, RegisterTabsAndCheckFramesAndRadioButtons) {
  UseScript(
      "button 10002\n"
      "button 40\n"
      "button 41\n");
  int mode = 1;
  Define_Prop_Sheet(10, 10, 400, 300, 1, 0, "Reg", 10, 1);
  int reg = Add_Register_to_PS(21, 52, 390, 290, 76);
  Add_Member_to_Register(reg, 21, 95, 1, 10001);
  Add_Member_to_Register(reg, 96, 165, 1, 10002);
  Add_Alternativ_Button_to_PS(40, 100, 1, 40, 1, 1, 0, RADIO_BUTTON_LAYOUT, &mode);
  Add_Alternativ_Button_to_PS(40, 120, 1, 41, 1, 2, 0, RADIO_BUTTON_LAYOUT, &mode);
  Set_Selected_Register_Member(1);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 10002);
  EXPECT_EQ(Edit_Prop_Sheet(), 40);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Edit_Prop_Sheet(), 41);
  EXPECT_EQ(mode, 2);
  Undefine_Prop_Sheet();

  Set_Prop_Sheet_Screen_Base(3, 3, NPIXEL_X - 10, NPIXEL_Y - 10);
  struct Case {
    int x1, y1, x2, y2, ex1, ey1;
  } cases[] = {
      {100, 100, 200, 150, 100, 100},   // inside: unchanged
      {-50, -20, 50, 30, 3, 3},         // off the top-left
      {600, 450, 700, 500, 530, 420},   // off the bottom-right (base 630 x 470)
      {0, 0, 900, 600, 3, 3},           // larger than the base
  };
  for (const Case& c : cases) {
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, c.ex1) << c.x1;
    EXPECT_EQ(y1, c.ey1) << c.y1;
    EXPECT_EQ(x2 - x1, c.x2 - c.x1);
    EXPECT_EQ(y2 - y1, c.y2 - c.y1);
  }
}

}  // namespace
