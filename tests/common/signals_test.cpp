#include "common/signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fenv.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/exit_codes.hpp"
#include "common/memory.hpp"
#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "screen.hpp"
#include "host/winlib.h"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

TEST(Signals, TypeTexts) {
  struct {
    int sig, sub;
    const char* text;
  } cases[] = {{SIGFPE, 0x83, "TYP: ZERODIVIDE"},   {SIGFPE, 0x89, nullptr},
               {SIGFPE, 0x8C, "TYP: EXPLICITGEN FLOAT-OP"}, {SIGINT, 0, "TYP: CONTROL C"},
               {SIGABRT, 5, "TYP: ABNORMAL TERM."}, {SIGTERM, 0, nullptr}};
  for (auto& c : cases) {
    const char* t = Signal_Type_Text(c.sig, c.sub);
    if (c.text == nullptr)
      EXPECT_EQ(t, nullptr) << c.sig << " " << c.sub;
    else
      EXPECT_STREQ(t, c.text) << c.sig << " " << c.sub;
  }
  EXPECT_EQ(Fpe_Subcode_From_Si_Code(FPE_INTDIV), kFpeZeroDivide);
  EXPECT_EQ(Fpe_Subcode_From_Si_Code(FPE_FLTOVF), kFpeOverflow);
  EXPECT_EQ(Fpe_Subcode_From_Si_Code(FPE_FLTSUB), 0);
}

// The layer's headless source with a script; the sheets are ready.
struct HostTest : test_support::ModuleStateTest<test_support::Prop_Sheets,
                                                test_support::Host_Config> {
  test_support::Headless_Script script{"common_signals"};
  void SetUp() override { ASSERT_TRUE(script.Ok()); }
  void TearDown() override {
    Clear_Sometimes_Funcs();
    With_Module_State::TearDown();
  }
  void Use_Script(const std::string& text) {
    script.Use(text);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  std::string Transcript() const { return script.Transcript(); }
};

int g_calls_a = 0;
int g_calls_b = 0;
void Callback_A() { ++g_calls_a; }
void Callback_B() { ++g_calls_b; }

// The layer calls the registered callback every 500 ms (script time) of a
// wait; each key below comes 600 ms after the one before.
TEST_F(HostTest, SometimesStackRegistersItsTop) {
  Use_Script("wait 600\nkey F1\nwait 600\nkey F2\nwait 600\nkey F3\nwait 600\nkey F4\n");
  Push_Sometimes_Func(Callback_A);
  Push_Sometimes_Func(Callback_B);
  Pop_Sometimes_Func();
  EXPECT_EQ(getkey(), KEY_F1);
  EXPECT_EQ(g_calls_a, 1);
  EXPECT_EQ(g_calls_b, 0);
  Suspend_Sometimes_Func();
  EXPECT_EQ(getkey(), KEY_F2);
  EXPECT_EQ(g_calls_a, 1);
  Resume_Sometimes_Func();
  EXPECT_EQ(getkey(), KEY_F3);
  EXPECT_EQ(g_calls_a, 2);
  Pop_Sometimes_Func();
  Pop_Sometimes_Func();  // on an empty stack
  EXPECT_EQ(Get_Sometimes_Count(), 0);
  EXPECT_EQ(getkey(), KEY_F4);
  EXPECT_EQ(g_calls_a + g_calls_b, 2);
  for (int i = 0; i < 11; ++i) Push_Sometimes_Func(Callback_A);
  EXPECT_GE(Get_Sometimes_Capacity(), 20);
  EXPECT_EQ(Get_Sometimes_Count(), 11);
}

TEST(Signals, StreamTableGoesToTheLibrary) {
  Init_Host_Interface();
  EXPECT_EQ(QMT_STDIO_FCT, &Stdio_Function_Table);
  EXPECT_EQ(Stdio_Function_Table.count, QMT_STDIO_COUNT);
}

int g_aborts = 0;
void Fake_Abort() { ++g_aborts; }

// The script raises the signals; the event loop runs the response, whose
// sheet is answered by its buttons and by keys.  After each answer the
// script sends F1, which the test waits for.
TEST_F(HostTest, SignalsAreAnsweredThroughTheSheet) {
  struct {
    const char* signal;
    const char* answer;
    int aborts;
  } cases[] = {{"INT", "key ENTER", 0}, {"ABRT", "key ESC", 1}, {"INT", "button 1", 0},
               {"ABRT", "button 2", 1},  {"INT", "key F5", 0}};
  std::string script;
  for (auto& c : cases)
    script += std::string("signal ") + c.signal + "\nwait 100\n" + c.answer + "\nwait 100\nkey F1\n";
  Use_Script(script);
  g_aborts = 0;
  Install_Signal_Handlers(Fake_Abort);
  EXPECT_EQ(Get_Abort_Function(), &Fake_Abort);
  for (auto& c : cases) {
    int before = g_aborts;
    EXPECT_EQ(getkey(), KEY_F1) << c.answer;
    EXPECT_EQ(g_aborts - before, c.aborts) << c.answer;
    EXPECT_EQ(Signal_Number, std::string(c.signal) == "INT" ? SIGINT : SIGABRT);
    EXPECT_EQ(Signal_Pending, 0);
  }
  // The buttons were placed and pressed on the sheet, not dropped.
  std::string transcript = Transcript();
  EXPECT_EQ(transcript.find("ignored"), std::string::npos) << transcript;
}

// The screen as the sheet's wait saw it.
std::vector<std::uint32_t> g_seen;
void Keep_Screen() { g_seen = host::Screen().pixels; }

// Distinct colours in the band right of "TYP:" where the type text goes.
int Colours_Of_Type_Band() {
  int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  std::vector<std::uint32_t> seen;
  for (int y = cy - 64; y <= cy - 46; ++y)
    for (int x = cx - 30; x <= cx + 60; ++x) {
      std::uint32_t p = g_seen[static_cast<std::size_t>(y) * NPIXEL_X + x];
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  return static_cast<int>(seen.size());
}

TEST_F(HostTest, SheetShowsTheTypeOfTheSignalWhenItHasOne) {
  Use_Script("wait 100\nkey ENTER\nwait 100\nkey ENTER\n");
  g_aborts = 0;
  Install_Signal_Handlers(Fake_Abort);
  Define_Call_Allways_Function(Keep_Screen);
  Activate_Call_Allways_Function(1);
  std::vector<std::uint32_t> before = host::Screen().pixels;
  Signal_Number = SIGFPE;
  Signal_Subcode = kFpeZeroDivide;  // "TYP: ZERODIVIDE"
  Signal_Response();
  ASSERT_FALSE(g_seen.empty());
  EXPECT_GT(Colours_Of_Type_Band(), 1);
  EXPECT_NE(g_seen, before);
  EXPECT_EQ(host::Screen().pixels, before);  // the sheet is gone
  Signal_Subcode = 0x89;  // only "TYP:"
  Signal_Response();
  EXPECT_EQ(Colours_Of_Type_Band(), 1);
  EXPECT_EQ(g_aborts, 0);
}

}  // namespace

namespace {

// A real arithmetic fault (a trapped division by zero, not a raised
// signal) ends the process with its own code, after what the streams still
// buffer has been written out.
[[noreturn]] void Divide_By_Zero(const std::string& path) {
  Install_Signal_Handlers(nullptr);
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("buffered line\n", f);  // still in the stream's buffer
  feenableexcept(FE_DIVBYZERO);
  volatile double zero = 0.0;
  volatile double q = 1.0 / zero;
  (void)q;
  std::_Exit(0);
}

TEST(SignalsDeathTest, RealArithmeticFaultEndsWithItsCodeAndFlushedFiles) {
  GTEST_FLAG_SET(death_test_style, "fast");
  char dir[] = "/tmp/stairs_fpe_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/list.txt";
  EXPECT_EXIT(Divide_By_Zero(path), ::testing::ExitedWithCode(kExitArithmeticFault),
              "Fehler bei einer Rechenoperation, Programmende");
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "buffered line\n");
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
