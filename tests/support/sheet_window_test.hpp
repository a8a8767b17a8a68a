#pragma once
// Window-mode tests of property sheets on a private X server (skipped when
// Xvfb is not installed).  The user's clicks and keys (window_user.hpp) are
// taken one at every wait of the sheet loop, from the call-always hook; an
// alarm ends a sheet that would wait for ever.  Needs the inner headers of
// the host layer (host/src) on the include path.

#include <gtest/gtest.h>
#include <unistd.h>

#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "support/window_user.hpp"
#include "support/window_test.hpp"

namespace test_support {

class Sheet_Window_Test : public Window_Test {
 protected:
  void SetUp() override {
    Window_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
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
    if (!Server_Running()) return;
    alarm(0);
    Activate_Call_Allways_Function(0);
    g_user.clear();
    SV_Release_All();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    Window_Test::TearDown();
  }

  // What the suite sets up once the sheets are initialised.
  virtual void Prepare_Sheets() {}

  // A press and a release at (x, y) on the next two waits.
  static void Click(int x, int y) {
    g_user.push_back(Button(true, x, y));
    g_user.push_back(Button(false, x, y));
  }
};

}  // namespace test_support
