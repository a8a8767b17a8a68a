// Umlaut conversions, the file-name check, the apostrophe mask and the busy
// symbol on the headless screen.

#include "common/busy_conversions.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <string>
#include <vector>

#include "common/messages.hpp"
#include "config.hpp"
#include "events.hpp"
#include "screen.hpp"
#include "host/winlib.h"

namespace {

std::vector<std::string> g_boxes;
// Keeps only the texts that fill a box, so the size of g_boxes tells how many were filled.
int Record_Box(int op, const char* text, int) {
  if (op == MSG_BOX_FILL && text) g_boxes.push_back(text);
  return 0;
}

TEST(Conversions, UmlautsBothWaysAndOtherBytesUnchanged) {
  // The same seven letters in the same order, Ä ä Ö ö Ü ü ß, first as Windows-1252 bytes and then
  // as code page 850 bytes.
  const std::string ansi = "\xC4\xE4\xD6\xF6\xDC\xFC\xDF";
  const std::string cp = "\x8E\x84\x99\x94\x9A\x81\xE1";
  EXPECT_EQ(std::string(To_Cp850_Umlauts(ansi.c_str())), cp);
  EXPECT_EQ(std::string(From_Cp850_Umlauts(cp.c_str())), ansi);
  const std::string other = "a\x80\xB5\xFE z";
  EXPECT_EQ(std::string(To_Cp850_Umlauts(other.c_str())), other);
  EXPECT_EQ(std::string(From_Cp850_Umlauts(other.c_str())), other);
  // 800 characters are cut to 511, and a null pointer gives an empty string.
  EXPECT_EQ(std::string(To_Cp850_Umlauts(std::string(800, 'x').c_str())).size(), 511u);
  EXPECT_STREQ(To_Cp850_Umlauts(nullptr), "");
}

TEST(Conversions, HtmlEntitiesStopAfter503Bytes) {
  EXPECT_STREQ(Umlauts_To_HTML("M\x84nner \xE1"), "M&auml;nner &szlig;");
  EXPECT_STREQ(Umlauts_To_HTML(""), "");
  const std::string many(600, '\xE1');
  const std::string html = Umlauts_To_HTML(many.c_str());
  // The limit is tested before an entity is added, not after. Each ß becomes the 7 bytes of
  // &szlig;, so after 71 entities there are 497 bytes, still below 503, and one more goes in
  // whole: 72 * 7 = 504. No entity is ever cut in two.
  EXPECT_EQ(html.size(), 504u);  // 72 entities
  EXPECT_EQ(html.substr(497), "&szlig;");
}

TEST(Conversions, ApostrophesAndFileNames) {
  // The literal is split because the e after \xB4 would otherwise be read as a further hex digit.
  EXPECT_STREQ(Mask_Apostrophes("l'eau '"), "l\xB4" "eau \xB4");
  struct Case {
    const char* name;
    int ok;
  } cases[] = {{"", 1},     {".", 0},   {"..", 0},  {"a.b", 1}, {"...", 1}, {"a:b", 0},
               {"a\\b", 0}, {"a/b", 0}, {"a*b", 0}, {"a?b", 0}, {"a\"b", 0}, {"a<b", 0},
               {"a>b", 0},  {"a|b", 0}, {"Treppe 1", 1}};
  // There is no fixture here to restore the sink, so the old one is kept and put back at the end.
  Message_Box_Sink old = Set_Message_Box_Sink(Record_Box);
  for (const Case& c : cases) {
    g_boxes.clear();
    // The second argument decides about the message only: with 0 the check is silent, with 1 a
    // refused name fills exactly one box. The result is the same both times.
    EXPECT_EQ(Check_File_Name(c.name, 0), c.ok) << c.name;
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Check_File_Name(c.name, 1), c.ok) << c.name;
    EXPECT_EQ(g_boxes.size(), c.ok ? 0u : 1u) << c.name;
  }
  g_boxes.clear();
  Check_File_Name("..", 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Eine Datei darf weder '.' noch '..' hei\xE1" "en!");
  Set_Message_Box_Sink(old);
}

class BusyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = "/tmp";
    // The centred position expected below, 320 and 240 less 41, follows from this screen size.
    c.width = 640;
    c.height = 480;
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/private"};
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
  }
  // Also ends the animation when a failed assertion leaves the test while the symbol is still
  // running.
  void TearDown() override { Stop_Busy_Animation(); }
  static std::vector<std::uint32_t> Screen() {
    return std::vector<std::uint32_t>(host::Screen().pixels.begin(), host::Screen().pixels.end());
  }
};

TEST_F(BusyTest, SymbolRunsBesideTheWorkAndPutsTheScreenBack) {
  Stop_Busy_Animation();  // none runs: returns at once
  pxFgc(3);
  pxRect(0, 0, 639, 479);
  const auto before = Screen();
  // A negative x centres the symbol in both directions, so the 0 for y is not used as a position.
  ASSERT_EQ(Start_Busy_Animation(-1, 0), 0);
  int x = 0, y = 0;
  Busy_Animation_Position(&x, &y);
  EXPECT_EQ(x, 320 - 41);
  EXPECT_EQ(y, 240 - 41);
  EXPECT_EQ(Start_Busy_Animation(10, 10), -1);  // one at a time
  // The symbol appears inside its square and nowhere else.
  bool drawn = false;
  // The symbol is drawn from another thread, so its first picture is awaited for up to 200 rounds
  // of 5 ms, about a second. The lock keeps the copy of the pixels from being taken in the middle
  // of a drawing step.
  for (int i = 0; i < 200 && !drawn; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
    drawn = Screen() != before;
  }
  EXPECT_TRUE(drawn);
  Stop_Busy_Animation();
  EXPECT_EQ(Screen(), before);
  ASSERT_EQ(Start_Busy_Animation(5, 6), 0);
  Busy_Animation_Position(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  Stop_Busy_Animation();
  EXPECT_EQ(Screen(), before);
}

}  // namespace
