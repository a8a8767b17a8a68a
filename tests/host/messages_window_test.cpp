// Message boxes, questions and the help viewer in window mode, on a virtual
// X server of their own (skipped when Xvfb is not installed). The user's
// keys and clicks are injected from the call-always hook, which runs at
// every wait of the boxes.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "support/window_user.hpp"
#include "support/window_test.hpp"
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "screen.hpp"

namespace {

using test_support::Button;
using test_support::g_user;
using test_support::Key;
using test_support::Text;
using test_support::User;

class MessageWindowTest : public test_support::Window_Test {
 protected:
  void Configure(host::Config& c) override {
    c.width = 640;
    c.height = 480;
  }
  void SetUp() override {
    Window_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    pxSCR(14, 250, 20, 120);  // a button colour no other part of a box has
    pxFgc(WHITE_CI);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    before_ = host::Screen().pixels;
    g_user.clear();
    Define_Call_Allways_Function(User);
    Activate_Call_Allways_Function(1);
    alarm(60);  // a box that waits for ever fails the run instead of hanging it
  }
  void TearDown() override {
    if (!Server_Running()) return;
    alarm(0);
    Activate_Call_Allways_Function(0);
    Exit_Grafik_Mode();
    Window_Test::TearDown();
  }

  bool ScreenRestored() const { return host::Screen().pixels == before_; }

  std::vector<std::uint32_t> before_;
};

// Bottom-most row of a button at column x: a pixel in the button colour.
int ButtonRowAt(int x) {
  int r, g, b;
  pxQCR(GetQMTColor(-4), &r, &g, &b);
  std::uint32_t button = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
  for (int y = NPIXEL_Y - 1; y >= 0; --y)
    if ((host::Screen().pixels[static_cast<std::size_t>(y) * NPIXEL_X + x] & 0xFFFFFF) == button)
      return y;
  return -1;
}

TEST_F(MessageWindowTest, QuestionsAnswerByKeyAndRestoreTheScreen) {
  struct Case {
    int default_yes;
    std::function<void()> user;
    int answer;
  } cases[] = {
      {1, Key(SDLK_ESCAPE), 0}, {1, Key(SDLK_RETURN), 1}, {0, Key(SDLK_RETURN), 0},
      {0, Text("j"), 1},        {1, Text("n"), 0},
  };
  for (const auto& c : cases) {
    Init_Message();
    Set_Message_Symbol(3, 1, 0, 0);
    Fill_Message("Aktuelle Bearbeitung abbrechen?");
    g_user = {c.user};
    EXPECT_EQ(Answer_is_Yes(c.default_yes), c.answer);
    EXPECT_TRUE(ScreenRestored());
  }
}

TEST_F(MessageWindowTest, ClickOnTheButtons) {
  Init_Message();
  Fill_Message("Soll die temporäre Sicherung geladen werden?"_cp);
  // "Nein" lies right of the centre, "Ja" left of it.
  int nx = NPIXEL_X / 2 + 40, jx = NPIXEL_X / 2 - 40;
  int y = 0;
  g_user = {[&] { y = ButtonRowAt(nx) - 3; Button(true, nx, y)(); }, [&] { Button(false, nx, y)(); }};
  EXPECT_EQ(Answer_is_Yes(1), 0);
  EXPECT_TRUE(ScreenRestored());
  g_user = {[&] { y = ButtonRowAt(jx) - 3; Button(true, jx, y)(); }, [&] { Button(false, jx, y)(); }};
  EXPECT_EQ(Answer_is_Yes(0), 1);
  // A press on a button released elsewhere chooses nothing.
  g_user = {[&] { y = ButtonRowAt(jx) - 3; Button(true, jx, y)(); }, [&] { Button(false, 5, 5)(); },
            Key(SDLK_RETURN)};
  EXPECT_EQ(Answer_is_Yes(0), 0);
  EXPECT_TRUE(ScreenRestored());

  g_user = {Text("a"), Key(SDLK_RETURN)};  // other keys do not confirm
  PrintMessage("%s", "Schreibfehler !!!");
  EXPECT_TRUE(g_user.empty());
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(MessageWindowTest, HelpViewerScrollsAndCloses) {
  std::string priv = std::string(STAIRS_SOURCE_DIR) + "/data/private";
  ASSERT_GT(Init_Helpview(priv.c_str(), "ODRALIS.HLP"), 0);
  g_user = {Key(SDLK_DOWN), Key(SDLK_END), Key(SDLK_PAGEUP), Key(SDLK_ESCAPE)};
  Helpview("GLOBAL_HELP");
  EXPECT_TRUE(g_user.empty());
  EXPECT_TRUE(ScreenRestored());
  g_user = {Key(SDLK_RETURN)};
  Helpview("NO_SUCH_TOPIC");  // the page saying there is no help
  EXPECT_TRUE(ScreenRestored());
}

std::uint32_t Rgb(int index) {
  int r, g, b;
  pxQCR(GetQMTColor(index), &r, &g, &b);
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}
std::uint32_t At(int x, int y) {
  return host::Screen().pixels[static_cast<std::size_t>(y) * NPIXEL_X + x] & 0xFFFFFFu;
}
void Keep_Snapshot(const char* name) {
  if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS"))
    host::WriteScreenPng(std::string(folder) + "/" + name);
}

// Lines with the same pieces between runs of blanks stand in columns: with
// labels of different widths and the same values, the two lines end in the
// same pixel column. The box's text is what differs from the screen before
// in the text colour, one band of rows per line.
TEST_F(MessageWindowTest, LinesThatFollowEachOtherStandInColumns) {
  Init_Message();
  Fill_Message("Schrittma\xE1regel:  2 s + a = 64.40 cm   <   65.00 cm");
  Fill_Message("bequeme Begehbarkeit:  2 s + a = 64.40 cm   <   65.00 cm");
  std::vector<int> right;  // per band of text rows, the last inked column
  g_user = {[&] {
              Keep_Snapshot("message_columns.png");
              const std::uint32_t text = Rgb(-8);
              bool in_band = false;
              for (int y = 0; y < NPIXEL_Y; ++y) {
                int last = -1, count = 0;
                // Inside the box's frame, whose edges are of the text colour.
                for (int x = 150; x < NPIXEL_X - 150; ++x)
                  if (At(x, y) == text) last = x, ++count;
                if (count > 100) last = -1;  // a frame's line
                if (last >= 0 && !in_band) right.push_back(last);
                if (last >= 0) right.back() = std::max(right.back(), last);
                in_band = last >= 0;
              }
              Key(SDLK_RETURN)();
            }};
  Draw_Message();
  // The two lines first; the OK button's frame below them.
  ASSERT_GE(right.size(), 2u);
  EXPECT_EQ(right[0], right[1]);
  EXPECT_TRUE(ScreenRestored());
}

// A help text longer than its box has a scroll bar at the right of the text
// frame; a press on its track below the thumb pages down and the thumb
// follows. The layer's 640 x 480 screen: the bar spans x 594 .. 610, its
// track (between the arrow squares) y 54 .. 409.
TEST_F(MessageWindowTest, HelpTextLongerThanItsBoxScrollsByItsBar) {
  char folder[] = "/tmp/help_bar_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/LONG.HLP";
  std::string text = "@topic LONG_TOPIC\n@title Lang\n";
  for (int i = 1; i <= 60; ++i) text += "Zeile " + std::to_string(i) + "\n";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  std::fclose(f);
  ASSERT_TRUE(written);
  const int topics = Init_Helpview(folder, "LONG.HLP");
  unlink(path.c_str());
  rmdir(folder);
  ASSERT_EQ(topics, 1);
  auto thumb_top = [] {  // the first row of the thumb's face
    for (int y = 54; y <= 409; ++y)
      if (At(602, y) == Rgb(-4)) return y;
    return -1;
  };
  int first = -1, paged = -1;
  g_user = {[&] {
              Keep_Snapshot("help_scroll_bar.png");
              first = thumb_top();
              Button(true, 602, 400)();
            },
            [&] { Button(false, 602, 400)(); },
            [&] {
              paged = thumb_top();
              Key(SDLK_ESCAPE)();
            }};
  Helpview("LONG_TOPIC");
  EXPECT_TRUE(g_user.empty());
  EXPECT_EQ(first, 55);  // the thumb at the top, its face inside its outline
  EXPECT_GT(paged, first);
  EXPECT_TRUE(ScreenRestored());
}

}  // namespace
