/*
 * Every test starts on a fresh sheet with an empty script, and one that needs input calls
 * UseScript again with its own events before it runs the sheet loop. Drawing is checked by
 * comparing Pixel with Rgb.
 */
#pragma once
// A headless screen with one open property sheet and a script of events.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/dialogs.hpp"
#include "support/state/host.hpp"
#include "host/winlib.h"
#include "screen.hpp"

class DialogTest : public test_support::ModuleStateTest<test_support::Sheet_Views,
                                                        test_support::Host_Config,
                                                        test_support::Sheet_Short_Keys,
                                                        test_support::Mouse_Buttons> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    UseScript("");
  }

  // Starts a fresh screen and sheet (0, 0)-(639, 479) with these events.
  void UseScript(const std::string& text) {
    // Runs again when a test brings its own script, so the views and sheets of the previous call
    // go first.
    SV_Release_All();
    Exit_Prop_Sheets();
    script_.Use(text, true, 640, 480);
    // A failure here returns from UseScript only, not from the calling test.
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, nullptr, 10, -2);
    Activate_Prop_Sheet();
    M_LEFT = M_RIGHT = M_SCROLL = 0;
  }

  std::string Transcript() const { return script_.Transcript(); }

  static std::uint32_t Pixel(int x, int y) {
    // Rows lie one after another: (2, 1) on a 640 wide screen is index 642. The point must be on
    // the screen.
    return host::Screen().pixels[static_cast<std::size_t>(y) * host::Screen().width + x];
  }
  static std::uint32_t Rgb(int colour) {
    int r, g, b;
    pxQCR(colour, &r, &g, &b);
    // Packed as 0xRRGGBB, so (255, 102, 0) gives 0xFF6600.
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
  }

  test_support::Headless_Script script_{"dialogs_test"};
  // Initialised from script_, which must therefore stay declared above it.
  const std::string& dir_ = script_.Dir();
};
