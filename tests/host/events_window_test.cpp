// The SDL2 window source, on a virtual X server of its own (skipped when
// Xvfb is not installed).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "host/input.h"
#include "screen.hpp"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    for (int n = 91; n < 120 && xvfb_pid_ <= 0; ++n) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (access(lock.c_str(), F_OK) == 0) continue;
      display_ = ":" + std::to_string(n);
      pid_t pid = fork();
      if (pid == 0) {
        freopen("/dev/null", "w", stderr);
        execl("/usr/bin/Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "1024x768x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int i = 0; i < 100; ++i) {  // up to 5 s for the server to come up
        struct stat st {};
        if (stat(sock.c_str(), &st) == 0) {
          xvfb_pid_ = pid;
          break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        usleep(50000);
      }
      if (xvfb_pid_ <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
    }
  }
  static void TearDownTestSuite() {
    if (xvfb_pid_ > 0) {
      kill(xvfb_pid_, SIGTERM);
      waitpid(xvfb_pid_, nullptr, 0);
      xvfb_pid_ = -1;
    }
  }

  void SetUp() override {
    if (xvfb_pid_ <= 0) GTEST_SKIP() << "Xvfb is not available";
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    setenv("DISPLAY", display_.c_str(), 1);
    host::Config c;
    c.mode = host::Mode::Window;
    c.width = 640;
    c.height = 480;
    host::SetConfig(c);
    host::ResetEventSource();
  }
  void TearDown() override {
    if (xvfb_pid_ <= 0) return;
    host::ResetEventSource();
    if (had_display_) setenv("DISPLAY", old_display_.c_str(), 1);
    else unsetenv("DISPLAY");
    host::Config c;
    host::SetConfig(c);
  }

  static pid_t xvfb_pid_;
  static std::string display_;
  bool had_display_ = false;
  std::string old_display_;
};

pid_t WindowTest::xvfb_pid_ = -1;
std::string WindowTest::display_;

void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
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

}  // namespace
