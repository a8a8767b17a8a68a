// The SDL2 window source, on a virtual X server of its own (skipped when
// Xvfb is not installed).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "support/window_test.hpp"
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdlib>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "screen.hpp"
#include "sdl_calls.hpp"

namespace {

class WindowTest : public test_support::Window_Test {
 protected:
  void Configure(host::Config& c) override {
    c.width = 640;
    c.height = 480;
  }
};

void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// The threads of this process.
int Threads() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++n;
    closedir(d);
  }
  return n;
}

int g_closes = 0;
int Decline() { return ++g_closes, 0; }

TEST_F(WindowTest, MapsSdlInputToTheLayersEvents) {
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  host::PresentScreen();

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "äx");
  SDL_PushEvent(&text);
  PushKey(SDLK_F1);
  PushKey(SDLK_DOWN);
  PushKey(SDLK_a, KMOD_LCTRL);
  PushKey(SDLK_a);  // a plain letter comes as text input, not as a key press
  PushKey(SDLK_ESCAPE);
  const int expected[] = {0x84, 'x', KEY_F1, KEY_DOWN, 0x01, KEY_ESC};
  for (int code : expected) EXPECT_EQ(getkey(), code);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  SDL_PushEvent(&press);
  int bits = 0;
  for (int i = 0; i < 100 && !(bits & QMT_LEFT_PRESSED); ++i) bits = Get_Mouse_Event();
  EXPECT_TRUE(bits & QMT_LEFT_PRESSED);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(M_XPOS, 10);
  EXPECT_EQ(M_YPOS, 20);

  // The window's close button goes to the close function.
  g_closes = 0;
  QMTSetCloseFct(Decline);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  PushKey(SDLK_RETURN);
  EXPECT_EQ(getkey(), KEY_ENTER);
  EXPECT_EQ(g_closes, 1);

  // A poll without input answers at once.
  EXPECT_EQ(hitkey(), -1);
  Exit_Grafik_Mode();
}

// The renderers that draw OpenGL in software, as Mesa and others name them
// (renderer / vendor), and some that do not.
TEST(WindowPresentation, SoftwareRenderersAreKnownByName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits) / Mesa", true},
      {"softpipe / Mesa/X.org", true},
      {"Software Rasterizer / Mesa Project", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2) / Intel", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2 / NVIDIA Corporation", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6) / AMD", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::internal::SoftwareOpenGlRenderer(c.name), c.software) << c.name;
}

// The check of the display's OpenGL that picks the presentation leaves
// nothing behind in the process: no driver threads once the window is open.
// The private server's OpenGL is Mesa's software one, so the check decides
// for the window's own framebuffer.
TEST_F(WindowTest, TheDisplayCheckLeavesNoThreadsBehind) {
  const char* set = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
  const std::string old = set ? set : "";
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  host::internal::ForgetPresentation();
  const int before = Threads();
  ASSERT_GT(before, 0);
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  host::PresentScreen();
  EXPECT_TRUE(host::internal::FramebufferPresentation());
  EXPECT_EQ(Threads(), before);
  Exit_Grafik_Mode();
  if (set) setenv("SDL_FRAMEBUFFER_ACCELERATION", old.c_str(), 1);
}

// A present updates the window only where the screen changed since the
// last one: an unchanged screen makes no update, a changed pixel one.
TEST_F(WindowTest, APresentOfAnUnchangedScreenMakesNoUpdate) {
  ASSERT_EQ(Init_Grafik_Mode(), 0);  // shows the screen once
  const long first = host::ScreenUpdates();
  EXPECT_GE(first, 1);
  host::PresentScreen();
  pxFlsh();
  EXPECT_EQ(host::ScreenUpdates(), first);
  pxFgc(RED_CI);
  pxLine(10, 100, 10, 100);
  pxFlsh();
  pxFlsh();
  EXPECT_EQ(host::ScreenUpdates(), first + 1);
  EXPECT_EQ(host::ScreenPresentsAsked() - host::ScreenUpdates(), 3);
  Exit_Grafik_Mode();
}

TEST_F(WindowTest, OneCloseOfTheWindowIsOneRequest) {
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  host::PresentScreen();
  g_closes = 0;
  QMTSetCloseFct(Decline);
  // The close button of the last window: SDL reports a window close and a
  // quit behind it.  A quit alone (from the desktop) is a request of its own.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (int round = 1; round <= 2; ++round) {
    SDL_PushEvent(&close);
    SDL_PushEvent(&quit);
    PushKey(SDLK_RETURN);
    EXPECT_EQ(getkey(), KEY_ENTER);
    EXPECT_EQ(g_closes, round);
  }
  SDL_PushEvent(&quit);
  PushKey(SDLK_RETURN);
  EXPECT_EQ(getkey(), KEY_ENTER);
  EXPECT_EQ(g_closes, 3);
  QMTSetCloseFct(nullptr);
  Exit_Grafik_Mode();
}

}  // namespace
