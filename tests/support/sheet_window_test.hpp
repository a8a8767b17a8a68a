#pragma once
// Window-mode tests of property sheets on a private X server (skipped when
// Xvfb is not installed).  The user's clicks and keys (window_user.hpp) are
// taken one at every wait of the sheet loop, from the call-always hook; an
// alarm ends a sheet that would wait for ever.  Needs the inner headers of
// the host layer (host/src) on the include path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "support/window_user.hpp"
#include "support/xvfb_server.hpp"

namespace test_support {

class Sheet_Window_Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Server().Running()) Server().Start();
  }
  static void TearDownTestSuite() { Server().Stop(); }

  void SetUp() override {
    if (!Server().Running()) GTEST_SKIP() << "Xvfb is not available";
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    setenv("DISPLAY", Server().Display().c_str(), 1);
    host::Config c;
    c.mode = host::Mode::Window;
    Configure(c);
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Prepare_Sheets();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    g_user.clear();
    Define_Call_Allways_Function(User);
    Activate_Call_Allways_Function(1);
    alarm(60);
  }
  void TearDown() override {
    if (!Server().Running()) return;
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

  // The screen of the suite (default: the host's default size).
  virtual void Configure(host::Config&) {}
  // What the suite sets up once the sheets are initialised.
  virtual void Prepare_Sheets() {}

  // A press and a release at (x, y) on the next two waits.
  static void Click(int x, int y) {
    g_user.push_back(Button(true, x, y));
    g_user.push_back(Button(false, x, y));
  }

 private:
  static XvfbServer& Server() {
    static XvfbServer server;
    return server;
  }
  bool had_display_ = false;
  std::string old_display_;
};

}  // namespace test_support
