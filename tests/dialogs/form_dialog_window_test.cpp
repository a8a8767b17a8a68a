// The form page in window mode, on a virtual X server of its own (skipped
// when Xvfb is not installed). The user's clicks and keys are injected from
// the call-always hook, one step at every wait of the sheet loop.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "dialogs/view_internal.hpp"
#include "form_page.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/window_user.hpp"
#include "support/sheet_window_test.hpp"

namespace {

using test_support::Button;
using test_support::g_user;
using test_support::Key;
using test_support::Text;
using test_support::User;

class FormDialogWindowTest : public test_support::Sheet_Window_Test {
 protected:
  void Configure(host::Config& c) override {
    c.width = 640;
    c.height = 480;
  }
  void Prepare_Sheets() override {
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, nullptr, 10, -2);
    Activate_Prop_Sheet();
  }
};

TEST_F(FormDialogWindowTest, ClickTypeAndOkChangeTheBoundValues) {
  Click(35, 146);  // radio "eingespannt"
  Click(140, 86);  // second number field
  g_user.push_back(Text("26,5"));
  g_user.push_back(Key(SDLK_RETURN));
  Click(form_page::kOkX + PS_OK_RASTER.width / 2 + 1, form_page::kOkY + PS_OK_RASTER.height / 2 + 1);
  form_page::Form f;
  ASSERT_NO_FATAL_FAILURE(form_page::Run(f));
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(f.support, 2);
  EXPECT_DOUBLE_EQ(f.width, 26.5);
  EXPECT_DOUBLE_EQ(f.height, 17.5);
  EXPECT_EQ(f.zone, 0);
  EXPECT_EQ(f.grade, 0);
  EXPECT_EQ(f.rebuilds, 3);  // the first page, after the radio, after the field
}

// The colour of a palette index as the screen holds it.
std::uint32_t Rgb(int index) {
  int r, g, b;
  pxQCR(index, &r, &g, &b);
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Pixels of a colour in a screen rectangle.
int Count(int x1, int y1, int x2, int y2, std::uint32_t rgb) {
  const auto& fb = host::Screen();
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if ((fb.pixels[static_cast<std::size_t>(y) * fb.width + x] & 0xFFFFFFu) == rgb) ++n;
  return n;
}

// While a number field is edited in place (its value selected, on blue),
// nothing of its red value shows beside the editor, and the green text 20
// pixels right of a narrow field stays in sight.
struct Editor_Case {
  const char* what;
  int font;
  const char* format;
  double value;
};

class InPlaceEditorWindowTest : public FormDialogWindowTest,
                                public ::testing::WithParamInterface<Editor_Case> {};

TEST_P(InPlaceEditorWindowTest, CoversItsFieldAndNothingBeside) {
  const Editor_Case& c = GetParam();
  double value = c.value;
  Add_Single_Button_to_PS(form_page::kOkX, form_page::kOkY, 1, form_page::kOkId, nullptr,
                          &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 400, 300, 1, 20);
  const int a = Create_Scrollable_View(10, 40, 400, 300, 0, 1);
  SV_Clear_Items(a);
  SV_Add_Edit_Double(a, 120, 60, &value, c.format, c.font, RED_CI, nullptr);
  char shown[64];
  std::snprintf(shown, sizeof shown, c.format, c.value);
  const int right = 10 + 120 + SV_Text_Width_In(shown, c.font);  // end of the value
  SV_Add_Text(a, 120 + 20, 100, "x", 0x1000, GREEN_CI, 0);  // below: the neighbour's look
  SV_Add_Text(a, 120 + 20, 60, "x", 0x1000, GREEN_CI, 0);
  SV_Finish(a);
  int red_left = -1, green_beside = -1, green_below = -1, waits = 0;
  const int x1 = 10 + 120 - 7, y1 = 40 + 60 - 13, x2 = right + 7, y2 = 40 + 60 + 5;
  Click(10 + 120 + 3, 40 + 60 - 4);
  std::function<void()> look = [&] {
    if (Count(x1, y1, x2, y2, Rgb(BLUE_CI)) == 0 && ++waits < 50) {
      g_user.push_front(look);  // the editor is not open yet: look again
    } else {
      red_left = Count(x1, y1, x2, y2, Rgb(RED_CI));
      green_below = Count(10 + 140, 40 + 100 - 12, 10 + 150, 40 + 100 + 3, Rgb(GREEN_CI));
      green_beside = Count(10 + 140, 40 + 60 - 12, 10 + 150, 40 + 60 + 3, Rgb(GREEN_CI));
    }
    SDL_Event e{};  // a move on the spot ends this wait
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10 + 120 + 3;
    e.motion.y = 40 + 60 - 4;
    SDL_PushEvent(&e);
  };
  g_user.push_back(look);
  g_user.push_back(Key(SDLK_ESCAPE));
  Click(form_page::kOkX + PS_OK_RASTER.width / 2 + 1, form_page::kOkY + PS_OK_RASTER.height / 2 + 1);
  for (int code = 0; (code = Edit_Prop_Sheet()) != form_page::kOkId;) {
    ASSERT_EQ(code, 20);
    SV_Handle_Event(a);
  }
  EXPECT_TRUE(g_user.empty());
  EXPECT_LT(waits, 50);
  EXPECT_EQ(red_left, 0);
  ASSERT_GT(green_below, 0);
  if (c.font == 0x1000) {
    EXPECT_EQ(green_beside, green_below);
  }
  SV_Release(a);
}

// ---- the keyboard in the chain of fields ----------------------------------------

// A step after a few moves on the spot: the waits of the program between
// one step and the next (the release of a click, a message opening) take
// the moves, and the step reaches the wait it is meant for.
void Then(std::function<void()> step) {
  for (int i = 0; i < 4; ++i) g_user.push_back([] { test_support::Move(M_XPOS, M_YPOS)(); });
  g_user.push_back(std::move(step));
}

// Screen points of the form page's items (content + (10, 40)).
constexpr int kWidthX = 10 + 120 + 3, kWidthY = 40 + 50 - 4;  // the second number field
// A click on a point; *taken (when given) notes that the press was made.
void Click_Then(int x, int y, bool* taken = nullptr) {
  Then([=] {
    if (taken) *taken = true;
    Button(true, x, y)();
  });
  g_user.push_back(Button(false, x, y));
}
void Click_Ok(bool* taken = nullptr) {
  Click_Then(form_page::kOkX + PS_OK_RASTER.width / 2 + 1,
             form_page::kOkY + PS_OK_RASTER.height / 2 + 1, taken);
}

// Tab from the second number field marks the choice list; what the user
// does then. A click anywhere acts at once (here OK ends the page: the
// second OK is never needed), and a list opened with Space and closed with
// Esc keeps its mark, so that Space opens it again.
TEST_F(FormDialogWindowTest, AfterTabOntoAListTheFirstClickActs) {
  Click(kWidthX, kWidthY);
  Then(Key(SDLK_TAB));
  Click_Ok();
  bool second = false;
  Click_Ok(&second);  // only taken when the first click did nothing
  form_page::Form f;
  ASSERT_NO_FATAL_FAILURE(form_page::Run(f));
  EXPECT_FALSE(second);
  EXPECT_EQ(f.grade, 0);
}

TEST_F(FormDialogWindowTest, EscClosesAListOpenedFromItsMarkAndKeepsTheMark) {
  Click(kWidthX, kWidthY);
  Then(Key(SDLK_TAB));     // the radio group
  Then(Key(SDLK_TAB));     // the list marked
  Then(Text(" "));         // opened (Space comes as text)
  Then(Key(SDLK_ESCAPE));  // closed, still marked
  Then(Text(" "));         // opened again
  // Keys only while the list is open: a move would choose the entry under
  // the pointer.
  g_user.push_back(Key(SDLK_DOWN));
  g_user.push_back(Key(SDLK_RETURN));  // the second grade; on to the first field
  Then(Text("18"));
  Then(Key(SDLK_RETURN));
  Click_Ok();
  form_page::Form f;
  ASSERT_NO_FATAL_FAILURE(form_page::Run(f));
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(f.grade, 1);
  EXPECT_DOUBLE_EQ(f.height, 18);  // the chain went round to the first field
}

// Two number fields, the first taking 0 to 100; the page's field-left
// call refuses a first value above 55 (as a dialog whose values depend on
// each other does), with a message.
struct Refusal_Case {
  const char* what;
  const char* typed;  // into the first field, refused
};
double g_first = 10, g_second = 20, g_first_taken = 10;
int g_left_calls = 0;
int Refuse_Above_55(int) {
  ++g_left_calls;
  if (g_first > 55) {
    g_first = g_first_taken;
    Init_Message();
    Fill_Message("zu groß");
    Draw_Message();
    return 1;
  }
  g_first_taken = g_first;
  return 0;
}

class RefusedValueWindowTest : public FormDialogWindowTest,
                               public ::testing::WithParamInterface<Refusal_Case> {};

// A value refused when its field is left with Tab is told then (the
// message is answered with Enter), and the field opens again: what the
// user types next goes into it, and Tab goes on from there.
TEST_P(RefusedValueWindowTest, IsToldAtTabAndTypedAgainInItsField) {
  g_first = g_first_taken = 10, g_second = 20, g_left_calls = 0;
  Add_Single_Button_to_PS(form_page::kOkX, form_page::kOkY, 1, form_page::kOkId, nullptr,
                          &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 400, 300, 1, 20);
  const int a = Create_Scrollable_View(10, 40, 400, 300, 0, 1);
  SV_Set_Field_Left_Callback(a, Refuse_Above_55);
  SV_Clear_Items(a);
  SV_Add_Edit_Double(a, 120, 20, &g_first, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Set_Named_Value_Range(a, 0, 100, "Erster Wert", "cm");
  SV_Add_Edit_Double(a, 120, 50, &g_second, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Finish(a);
  Click(10 + 120 + 3, 40 + 20 - 4);
  Then(Text(GetParam().typed));
  Then(Key(SDLK_TAB));
  Then(Key(SDLK_RETURN));  // answers the message
  Then(Text("50"));
  Then(Key(SDLK_TAB));
  Then(Text("7"));
  Then(Key(SDLK_RETURN));
  Click_Ok();
  for (int code = 0; (code = Edit_Prop_Sheet()) != form_page::kOkId;) {
    ASSERT_EQ(code, 20);
    SV_Handle_Event(a);
  }
  EXPECT_TRUE(g_user.empty());
  EXPECT_DOUBLE_EQ(g_first, 50);
  EXPECT_DOUBLE_EQ(g_second, 7);
  EXPECT_EQ(g_left_calls, 3);  // each field left once, the refused one twice
  SV_Release(a);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedValueWindowTest,
    ::testing::Values(Refusal_Case{"outside the field's range", "500"},
                      Refusal_Case{"no number", "5x"},
                      Refusal_Case{"refused by the page", "60"}));

// A key the page does not use, typed with the pointer over the page after a
// click on nothing in it, leaves Esc to close the sheet (the page does not
// sit on the key until the pointer moves).
TEST_F(FormDialogWindowTest, AKeyTheAreaDoesNotUseLeavesEscToTheSheet) {
  constexpr int kBreakId = 8;
  Add_Single_Button_to_PS(30, 420, 1, kBreakId, nullptr, &PS_BREAK_RASTER, 0);
  form_page::Form f;
  Add_Escape_Area_to_PS(10, 40, 400, 300, 1, 20);
  const int a = Create_Scrollable_View(10, 40, 400, 300, 0, 1);
  form_page::Build(a, f);
  for (const char* typed : {"5", "\t"}) {
    Click_Then(10 + 200, 40 + 250);  // nothing there
    Then(typed[0] == '\t' ? Key(SDLK_TAB) : Text(typed));
    // Tab with no field open opens the first field: Esc leaves it first.
    if (typed[0] == '\t') Then(Key(SDLK_ESCAPE));
    Then(Key(SDLK_ESCAPE));
    bool clicked = false;  // only taken when Esc did not close the sheet
    Click_Then(30 + PS_BREAK_RASTER.width / 2, 420 + PS_BREAK_RASTER.height / 2, &clicked);
    int code = 0;
    while ((code = Edit_Prop_Sheet()) == 20) SV_Handle_Event(a);
    EXPECT_EQ(code, kBreakId);
    EXPECT_FALSE(clicked) << typed;
    g_user.clear();
  }
  SV_Release(a);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InPlaceEditorWindowTest,
    ::testing::Values(Editor_Case{"one digit, as the number of flights", 0x1000, "%1.0f", 2},
                      Editor_Case{"a value in a wider font than the editor's", 0x1004, "%8.1f",
                                  12345.6}));

}  // namespace
