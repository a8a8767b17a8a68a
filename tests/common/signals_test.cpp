#include "common/signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_calls.hpp"
#include "common/memory.hpp"
#include "host/input.h"

namespace fs = std::filesystem;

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

std::vector<void (*)()> g_registered;
void Record_Sometimes(void (*f)()) { g_registered.push_back(f); }
void Callback_A() {}
void Callback_B() {}

TEST(Signals, SometimesStack) {
  Host_Call_Table table = {};
  table.set_sometimes_func = Record_Sometimes;
  Host_Call_Table old = Set_Host_Call_Table(table);
  Clear_Sometimes_Funcs();
  Push_Sometimes_Func(Callback_A);
  Push_Sometimes_Func(Callback_B);
  Pop_Sometimes_Func();
  EXPECT_EQ(g_registered.back(), &Callback_A);
  Suspend_Sometimes_Func();
  EXPECT_EQ(g_registered.back(), nullptr);
  Resume_Sometimes_Func();
  EXPECT_EQ(g_registered.back(), &Callback_A);
  Pop_Sometimes_Func();
  Pop_Sometimes_Func();  // on an empty stack
  EXPECT_EQ(g_registered.back(), nullptr);
  EXPECT_EQ(Get_Sometimes_Count(), 0);
  for (int i = 0; i < 11; ++i) Push_Sometimes_Func(Callback_A);
  EXPECT_GE(Get_Sometimes_Capacity(), 20);
  EXPECT_EQ(Get_Sometimes_Count(), 11);
  Clear_Sometimes_Funcs();
  EXPECT_EQ(g_registered.back(), nullptr);
  Set_Host_Call_Table(old);
}

int g_aborts = 0;
void Fake_Abort() { ++g_aborts; }

// The headless script raises the signals; the event loop runs the response,
// which takes the next key: Enter ignores, Esc ends the program.
TEST(Signals, RecordedAndAnsweredFromTheScript) {
  fs::path dir = fs::path(STAIRS_BINARY_DIR) / ("common_signals_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << "signal INT\nwait 100\nkey ENTER\nwait 100\n"
                                       "signal ABRT\nwait 100\nkey ESC\nwait 100\nkey F1\n";
  setenv("HOST_MODE", "headless", 1);
  setenv("HOST_SCRIPT", (dir / "script.txt").c_str(), 1);
  setenv("HOST_OUT", (dir / "out").c_str(), 1);

  Install_Signal_Handlers(Fake_Abort);
  EXPECT_EQ(Get_Abort_Function(), &Fake_Abort);
  // Both signals are answered inside the wait for the last key.
  EXPECT_EQ(getkey(), 0x13B);
  EXPECT_EQ(Signal_Number, SIGABRT);
  EXPECT_EQ(Signal_Pending, 0);
  EXPECT_EQ(g_aborts, 1);
  fs::remove_all(dir);
}

}  // namespace
