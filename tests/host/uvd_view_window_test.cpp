// The page viewer and the table sheet in window mode, on a virtual X server
// of their own (skipped when Xvfb is not installed). The user's keys are
// injected from the call-always hook, which runs at every wait.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "host/layout.h"
#include "host/winlib.h"
#include "support/window_user.hpp"
#include "support/xvfb_server.hpp"
#include "screen.hpp"

namespace {

// What the user does: called at every wait until it returns false.
std::function<bool()> g_user;

void User() {
  if (g_user && !g_user()) g_user = nullptr;
}

void PushKey(SDL_Keycode sym) { test_support::Key(sym)(); }

void PushText(const char* utf8) { test_support::Text(utf8)(); }

// Keeps the wait going without doing anything.
void PushMove() { test_support::Move(3, NPIXEL_Y / 2)(); }

class UvdWindowTest : public ::testing::Test {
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
    char tmpl[] = "/tmp/uvd_window_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    host::Config c;
    c.mode = host::Mode::Window;
    c.width = 640;
    c.height = 480;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    for (int y = 0; y < NPIXEL_Y; y += 4) {  // something to cover
      pxFgc(y % 16);
      pxRect(0, y, NPIXEL_X - 1, y + 3);
    }
    before_ = host::Screen().pixels;
    g_user = nullptr;
    Define_Call_Allways_Function(User);
    Activate_Call_Allways_Function(1);
    alarm(60);  // a viewer that waits for ever fails the run instead of hanging it
  }
  void TearDown() override {
    if (!server_.Running()) return;
    alarm(0);
    Activate_Call_Allways_Function(0);
    g_user = nullptr;
    Exit_Grafik_Mode();
    host::ResetEventSource();
    if (had_display_) setenv("DISPLAY", old_display_.c_str(), 1);
    else unsetenv("DISPLAY");
    host::SetConfig(host::Config{});
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }

  bool ScreenRestored() const { return host::Screen().pixels == before_; }

  static test_support::XvfbServer server_;
  static std::string display_;
  bool had_display_ = false;
  std::string old_display_;
  std::string dir_;
  std::vector<std::uint32_t> before_;
};

test_support::XvfbServer UvdWindowTest::server_;
std::string UvdWindowTest::display_;

std::string TwoPageDocument() {
  std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  for (int i = 1; i <= 12; ++i) doc += " Erste Seite, Zeile " + std::to_string(i) + "\n";
  doc += "#END_OF_TEXT\n#NEWPAGE\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  for (int i = 1; i <= 40; ++i) doc += " ZWEITE SEITE ######## " + std::to_string(i) + "\n";
  doc += "#END_OF_TEXT\n";
  return doc;
}

TEST_F(UvdWindowTest, ViewerPagesZoomsAndClosesWithEsc) {
  std::string path = dir_ + "/B001_01.UVD";
  std::ofstream(path) << TwoPageDocument();
  std::vector<std::uint32_t> first, second, zoomed;
  int state = 0, waits = 0;
  // First wait: the first page is shown; Page Down, then "+" and Esc, each
  // once the screen shows the effect of the key before.
  g_user = [&]() -> bool {
    const auto& px = host::Screen().pixels;
    if (++waits > 200) {  // give up: close the viewer
      PushKey(SDLK_ESCAPE);
      return false;
    }
    switch (state) {
      case 0:
        first = px;
        PushKey(SDLK_PAGEDOWN);
        state = 1;
        return true;
      case 1:
        if (px == first) break;
        second = px;
        PushText("+");
        state = 2;
        return true;
      case 2:
        if (px == second) break;
        zoomed = px;
        PushKey(SDLK_ESCAPE);
        return false;
    }
    PushMove();
    return true;
  };
  EXPECT_EQ(Quick_UVD_View("B001", path.c_str()), 0);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first != before_);   // the viewer was shown
  EXPECT_FALSE(second.empty());    // Page Down showed another page
  ASSERT_FALSE(zoomed.empty());    // "+" changed the view
  // The page grew wider than the area; its left margin stays in sight: the
  // grey beside the page, then the page itself.
  std::uint32_t grey = 0;
  {
    int r, g, b;
    pxQCR(DGREY_CI, &r, &g, &b);
    grey = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
  }
  const std::size_t row = static_cast<std::size_t>(NPIXEL_Y / 2) * NPIXEL_X;
  EXPECT_EQ(zoomed[row + 4] & 0xFFFFFFu, grey);
  EXPECT_EQ(zoomed[row + 40] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_TRUE(ScreenRestored());
  EXPECT_EQ(Quick_UVD_View("B001", (dir_ + "/missing.UVD").c_str()), -1);
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(UvdWindowTest, KeysTypedWhileTheDocumentWasMadeDoNotReachTheViewer) {
  std::string path = dir_ + "/B001_01.UVD";
  std::ofstream(path) << TwoPageDocument();
  // Esc and Page Down pressed while the program was busy, before the
  // viewer opened.
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_PAGEDOWN);
  std::vector<std::uint32_t> shown, later;
  int waits = 0;
  g_user = [&]() -> bool {
    if (++waits == 1) shown = host::Screen().pixels;
    if (waits < 5) {
      PushMove();
      return true;
    }
    later = host::Screen().pixels;
    PushKey(SDLK_ESCAPE);
    return false;
  };
  EXPECT_EQ(Quick_UVD_View("B001", path.c_str()), 0);
  EXPECT_EQ(waits, 5);              // the viewer stayed until the user's own Esc
  EXPECT_TRUE(shown != before_);    // it showed the first page ...
  EXPECT_TRUE(later == shown);      // ... and no Page Down moved it
  EXPECT_TRUE(ScreenRestored());
}

// Bounding box of the pixels that differ from the screen before.
struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};
Box Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Box r;
  for (int y = 0; y < NPIXEL_Y; ++y)
    for (int x = 0; x < NPIXEL_X; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * NPIXEL_X + x;
      if (a[i] == b[i]) continue;
      r.x1 = std::min(r.x1, x), r.y1 = std::min(r.y1, y);
      r.x2 = std::max(r.x2, x), r.y2 = std::max(r.y2, y);
    }
  return r;
}

TEST_F(UvdWindowTest, TableSheetInItsRectangleClosesByKey) {
  struct Case {
    SDL_Keycode key;
    int rows;
    int width;  // characters per row
  } cases[] = {{SDLK_ESCAPE, 3, 20}, {SDLK_RETURN, 200, 300}};
  // The rectangle 100..420 x 60..330 with its centre.
  const int rx1 = 100, ry1 = 60, rx2 = 420, ry2 = 330;
  for (const auto& c : cases) {
    UVD_Table t;
    t.head_lines = {"Nr.  Meldung"};
    for (int i = 0; i < c.rows; ++i) t.lines.push_back(std::string(c.width, 'x'));
    UVD_Table_Param p{0x3ff, rx1, ry1, rx2, ry2, (rx1 + rx2) / 2, (ry1 + ry2) / 2, 0};
    std::vector<std::uint32_t> shown;
    g_user = [&]() -> bool {
      shown = host::Screen().pixels;
      PushKey(c.key);
      return false;
    };
    EXPECT_EQ(UVDTablePropSheet("Fehlermeldungen", 0, &t, &p), 0);
    EXPECT_EQ(p.flags, 0x300);
    EXPECT_TRUE(ScreenRestored());
    ASSERT_FALSE(shown.empty());
    Box b = Changed(before_, shown);
    // Inside the rectangle (the drop shadow may fall up to 8 pixels beyond).
    EXPECT_GE(b.x1, rx1);
    EXPECT_GE(b.y1, ry1);
    EXPECT_LE(b.x2, rx2 + 8);
    EXPECT_LE(b.y2, ry2 + 8);
    if (c.rows > 100) {  // a big table fills the rectangle
      EXPECT_LE(b.x1, rx1 + 1);
      EXPECT_GE(b.x2, rx2 - 1);
    } else {  // a small one is centred on the given point
      EXPECT_NEAR((b.x1 + b.x2) / 2, (rx1 + rx2) / 2, 6);
      EXPECT_NEAR((b.y1 + b.y2) / 2, (ry1 + ry2) / 2, 6);
      EXPECT_LT(b.x2 - b.x1, rx2 - rx1 - 20);
    }
  }
}

}  // namespace
