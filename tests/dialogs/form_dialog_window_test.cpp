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

INSTANTIATE_TEST_SUITE_P(
    Fields, InPlaceEditorWindowTest,
    ::testing::Values(Editor_Case{"one digit, as the number of flights", 0x1000, "%1.0f", 2},
                      Editor_Case{"a value in a wider font than the editor's", 0x1004, "%8.1f",
                                  12345.6}));

}  // namespace
