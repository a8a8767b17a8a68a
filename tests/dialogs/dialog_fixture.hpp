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
#include "host/winlib.h"
#include "screen.hpp"

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dialogs_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    UseScript("");
  }
  void TearDown() override {
    SV_Release_All();
    Exit_Prop_Sheets();
    host::ResetEventSource();
    UseSheetBreakShortKey = UseSheetOkShortKey = UseSheetHelpShortKey = UseSheetJumpShortKey = 0;
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }

  // Starts a fresh screen and sheet (0, 0)-(639, 479) with these events.
  void UseScript(const std::string& text) {
    SV_Release_All();
    Exit_Prop_Sheets();
    std::string path = dir_ + "/script.txt";
    std::ofstream(path) << text;
    host::Config c;
    c.mode = host::Mode::Headless;
    c.script = path;
    c.out_dir = dir_ + "/out";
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
  }

  std::string Transcript() {
    std::ifstream in(dir_ + "/out/transcript.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static std::uint32_t Pixel(int x, int y) {
    return host::Screen().pixels[static_cast<std::size_t>(y) * host::Screen().width + x];
  }
  static std::uint32_t Rgb(int colour) {
    int r, g, b;
    pxQCR(colour, &r, &g, &b);
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
  }

  std::string dir_;
};
