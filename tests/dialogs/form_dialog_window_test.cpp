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
#include "host/window_user.hpp"
#include "host/xvfb_server.hpp"

namespace {

using test_support::Button;
using test_support::g_user;
using test_support::Key;
using test_support::Text;
using test_support::User;

class FormDialogWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (server_.Start()) display_ = server_.Display();
  }
  static void TearDownTestSuite() { server_.Stop(); }

  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "Xvfb is not available";
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    setenv("DISPLAY", display_.c_str(), 1);
    host::Config c;
    c.mode = host::Mode::Window;
    c.width = 640;
    c.height = 480;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, nullptr, 10, -2);
    Activate_Prop_Sheet();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    g_user.clear();
    Define_Call_Allways_Function(User);
    Activate_Call_Allways_Function(1);
    alarm(60);  // a sheet that waits for ever fails the run instead of hanging it
  }
  void TearDown() override {
    if (!server_.Running()) return;
    alarm(0);
    Activate_Call_Allways_Function(0);
    g_user.clear();
    SV_Release_All();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    host::ResetEventSource();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    if (had_display_) setenv("DISPLAY", old_display_.c_str(), 1);
    else unsetenv("DISPLAY");
    host::SetConfig(host::Config{});
  }

  // A press and a release at (x, y) on the next two waits.
  static void Click(int x, int y) {
    g_user.push_back(Button(true, x, y));
    g_user.push_back(Button(false, x, y));
  }

  static test_support::XvfbServer server_;
  static std::string display_;
  bool had_display_ = false;
  std::string old_display_;
};

test_support::XvfbServer FormDialogWindowTest::server_;
std::string FormDialogWindowTest::display_;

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
