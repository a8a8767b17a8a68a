// Progress and wait displays on the headless screen.

#include "dialogs/progress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/busy_conversions.hpp"
#include "common/messages.hpp"
#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/module_state.hpp"
#include "support/state/dialogs.hpp"
#include "support/state/host.hpp"

namespace {

// Runs the progress windows, single bars, hourglass, key poll and wait box against a scripted
// headless screen and compares counters, return values and pixels. A typical test fills the
// screen, copies it with Screen, opens a display, drives it and checks that closing brings the
// copy back. Use must have prepared the screen before anything is drawn; SetUp does so with an
// empty script, and a test that needs events calls it again. Sink replaces the message box where a
// question would otherwise wait for an answer, counting the questions in g_questions.
int g_questions = 0;
int Sink(int op, const char*, int) {
  if (op == MSG_BOX_ASK) return ++g_questions, 1;
  return 0;
}

class ProgressTest : public test_support::ModuleStateTest<test_support::Sheet_Views,
                                                          test_support::Host_Events> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/progress_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Use("");
  }
  // Displays are closed before the base class checks or restores module state and before the
  // folder goes. This also runs after tests that opened nothing or left early on a failed
  // assertion, so the close calls have to accept displays and slots that are not open.
  void TearDown() override {
    Close_Multi_Progress();
    Close_Wait_Box();
    for (int i = 0; i < kProgress_Bar_Slots; ++i) Close_Progress_Bar(i);
    With_Module_State::TearDown();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Use(const std::string& script) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the event source is reset. The graphics start only after the configuration is
    // set, since it selects the headless mode. A failed ASSERT_EQ here leaves Use alone; the
    // calling test goes on.
    std::ofstream(dir_ + "/script.txt") << script;
    host::Config c;
    c.mode = host::Mode::Headless;
    c.script = dir_ + "/script.txt";
    c.out_dir = dir_;
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/private"};
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  // Returns a copy taken under the draw lock, so later drawing does not alter it and two copies
  // can be compared as a whole.
  static std::vector<std::uint32_t> Screen() {
    std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
    return std::vector<std::uint32_t>(host::Screen().pixels.begin(), host::Screen().pixels.end());
  }
  static std::uint32_t Pixel(int x, int y) {
    return host::Screen().pixels[static_cast<std::size_t>(y) * host::Screen().width + x];
  }
  std::string dir_;
};

TEST_F(ProgressTest, MultiBarWindowSizeAndCounters) {
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Screen();
  Multi_Progress_Record r;
  Init_Multi_Progress(&r, 3);
  std::snprintf(r.title, sizeof r.title, "Berechnung");
  std::snprintf(r.bars[0].label, sizeof r.bars[0].label, "Lastfälle");
  r.bars[1].total = 4;
  Open_Multi_Progress(&r);
  EXPECT_EQ(Multi_Progress_Is_Shown(), 1);
  int w, h, left, top, right, bottom;
  Multi_Progress_Geometry(&w, &h, &left, &top, &right, &bottom);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 175);
  // The window adds 14 to the area's width and 42 to its height, and is centred with integer
  // halves: 214 / 2 = 107 and 217 / 2 = 108.
  EXPECT_EQ(right - left + 1, 214);
  EXPECT_EQ(bottom - top + 1, 217);
  EXPECT_EQ(left, 512 - 107);
  EXPECT_EQ(top, 384 - 108);

  Step_Multi_Progress(0);  // total 0: nothing
  EXPECT_EQ(Get_Multi_Progress_Done(0), 0);
  Step_Multi_Progress(1);
  Step_Multi_Progress_Text(1, "Feld 2");
  // Both step calls count, with or without a text. An index outside the three bars, such as 5
  // below, yields -1 rather than a count.
  EXPECT_EQ(Get_Multi_Progress_Done(1), 2);
  Set_Multi_Progress_Done(1, 4);
  EXPECT_EQ(Get_Multi_Progress_Done(1), 4);
  Set_Multi_Progress_Total(2, 10);
  Step_Multi_Progress(2);
  EXPECT_EQ(Get_Multi_Progress_Done(5), -1);
  // Within 100 ms of the opening's paint the steps only count: bar 1 is
  // still empty on the screen.
  const int bar = 0x0058B0;
  const int ax = left + 14, ay = top + 42;  // the area's corner (not scrolled)
  EXPECT_NE(Pixel(ax + 200 - 64 + 22, ay + 30 + 47 + 9), static_cast<std::uint32_t>(bar));
  QMTSleep(99);
  Step_Multi_Progress(2);
  EXPECT_NE(Pixel(ax + 200 - 64 + 22, ay + 30 + 47 + 9), static_cast<std::uint32_t>(bar));
  // The first step 100 ms after it paints every step before.
  QMTSleep(1);
  // Resetting bar 2 is the call that reaches the 100 ms, 99 + 1, and it repaints the window as a
  // whole. Bar 1, full since it was set to 4 of 4, therefore appears although another bar was
  // touched.
  Reset_Multi_Progress_Bar(2);
  EXPECT_EQ(Get_Multi_Progress_Done(2), 0);
  // The full bar 1 is painted in the bar colour from its left end.
  EXPECT_EQ(Pixel(ax + 22, ay + 30 + 47 + 9), static_cast<std::uint32_t>(bar));
  EXPECT_EQ(Pixel(ax + 200 - 64 + 22, ay + 30 + 47 + 9), static_cast<std::uint32_t>(bar));
  Close_Multi_Progress();
  EXPECT_EQ(Multi_Progress_Is_Shown(), 0);
  EXPECT_EQ(Screen(), before);
}

TEST_F(ProgressTest, PictureSheetWaitsForTheUser) {
  Use("button 1\n");
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Screen();
  Show_Picture("Bild", "animsandclock.bmp", 372, 61);
  EXPECT_EQ(Screen(), before);
}

TEST_F(ProgressTest, SingleBarsInSixSlots) {
  pxFgc(WHITE_CI);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Screen();
  std::vector<int> slots;
  for (int i = 0; i < 6; ++i) slots.push_back(Open_Progress_Bar(100, 50 + 40 * i, 200, i == 0));
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Six slots are taken, so the seventh open is refused with -1 and leaves the others alone.
  EXPECT_EQ(Open_Progress_Bar(100, 400, 200, 0), -1);
  // Fractions are limited to 0 through 1: 1.5 gives the full 200 pixels, -0.2 gives 0 and 0.5
  // gives 100. The pixel at 199 is the last column of the full bar.
  Update_Progress_Bar(1, 1.5);
  EXPECT_EQ(Progress_Bar_Length(1), 200);
  EXPECT_EQ(Pixel(100 + 199, 90 + 3), 0xA6CAF0u);  // the middle row of the bar
  Update_Progress_Bar(1, -0.2);
  EXPECT_EQ(Progress_Bar_Length(1), 0);
  EXPECT_EQ(Pixel(100 + 100, 90 + 3), 0xEBF5E1u);  // the track again
  Update_Progress_Bar(1, 0.5);
  EXPECT_EQ(Progress_Bar_Length(1), 100);
  Close_Progress_Bar(0);  // framed: the screen under it comes back
  const auto after = Screen();
  for (int y = 40; y < 80; ++y)
    for (int x = 90; x < 320; ++x)
      ASSERT_EQ(after[static_cast<std::size_t>(y) * NPIXEL_X + x],
                before[static_cast<std::size_t>(y) * NPIXEL_X + x]);
  EXPECT_EQ(Progress_Bar_Length(0), -1);
  EXPECT_EQ(Open_Progress_Bar(10, 10, 50, 0), 0);  // the lowest free slot again
}

TEST_F(ProgressTest, HourglassDrawsOneFrameEvery50Milliseconds) {
  Hourglass_Start(20, 20, WHITE_CI);
  // Ten ticks in a row draw one frame, because a tick counts only once 50 ms have gone by since
  // the last frame: 49 is too early, one more is enough.
  for (int i = 0; i < 10; ++i) Hourglass_Tick();
  EXPECT_EQ(Hourglass_Frame(), 1);
  QMTSleep(49);
  Hourglass_Tick();
  EXPECT_EQ(Hourglass_Frame(), 1);
  QMTSleep(1);
  Hourglass_Tick();
  EXPECT_EQ(Hourglass_Frame(), 2);
  Start_Deadline(0.2);
  EXPECT_EQ(Deadline_Passed(), 0);
  QMTSleep(200);
  EXPECT_EQ(Deadline_Passed(), 1);
}

TEST_F(ProgressTest, KeyPollAsksOnlyForItsKey) {
  Use("key ESC\nkey ENTER\n");
  Message_Box_Sink old = Set_Message_Box_Sink(Sink);
  g_questions = 0;
  EXPECT_EQ(Ask_On_Key("Soll die Temperaturermittlung abgebrochen werden?", 27), 1);
  EXPECT_EQ(g_questions, 1);
  // The first poll used up the ESC, code 27, so this one meets ENTER. It returns -1 and the
  // question count stays at 1.
  EXPECT_EQ(Ask_On_Key("Soll die Temperaturermittlung abgebrochen werden?", 27), -1);
  EXPECT_EQ(g_questions, 1);
  Set_Message_Box_Sink(old);
}

TEST_F(ProgressTest, WaitBoxLeavesTheScreenAsItWas) {
  Enable_Messages();
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Screen();
  EXPECT_EQ(Open_Wait_Box("Lastfall %d", 1), 1);
  Update_Wait_Box("Lastfall %d von %d", 2, 5);
  EXPECT_NE(Screen(), before);
  // The update replaced the text of the open box, yet closing must bring back the screen from
  // before the opening, not the state between the two texts.
  Close_Wait_Box();
  EXPECT_EQ(Screen(), before);
}

}  // namespace
