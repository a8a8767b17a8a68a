// The form page in window mode, on a virtual X server of its own (skipped
// when Xvfb is not installed). The user's clicks and keys are injected from
// the call-always hook, one step at every wait of the sheet loop.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "form_page.hpp"
#include "host/winlib.h"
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

}  // namespace
