// A start in window mode that gets no window ends with 8 (the graphics
// mode could not be started) instead of waiting for input no one can give;
// and a start on a live X server gets its window also when the server's
// last client just left (the server then starts afresh and refuses
// connections for a moment).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/exit_codes.hpp"
#include "config.hpp"
#include "events.hpp"
#include "headless.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/startup.hpp"
#include "support/xvfb_server.hpp"

namespace {

using ::testing::ExitedWithCode;

// The environment a case sets, put back when it ends.
class Environment_Value {
 public:
  Environment_Value(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) had_ = true, old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Environment_Value() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  Environment_Value(const Environment_Value&) = delete;
  Environment_Value& operator=(const Environment_Value&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class WindowStartDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    work_ = Set_Program_Environment(host_.Dir());
    host::Config c;
    c.mode = host::Mode::Window;
    c.out_dir = host_.Dir() + "/out";
    c.private_data_path = std::string(STAIRS_SOURCE_DIR) + "/data/private";
    c.resource_dirs = {c.private_data_path};
    host::SetConfig(c);
    host::ResetEventSource();
  }
  void TearDown() override {
    host::ResetEventSource();
    host::SetConfig(host::Config{});
    Clear_Program_Environment();
  }
  [[noreturn]] void Start() {
    alarm(60);  // a start that waits for input no one gives fails instead of holding the test
    std::vector<std::string> args = {"stairs", work_ + "/TRP1", "46", "1", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Stairs_Main(static_cast<int>(args.size()), argv.data());
  }

  Headless_Host host_;
  std::string work_;
};

TEST_F(WindowStartDeathTest, AStartWithoutADisplayEndsWithEight) {
  // Without a display SDL falls back to a driver that shows nothing; a
  // display without a server, or the X11 driver held on it, fails SDL.
  const struct {
    const char* what;
    const char* display;
    const char* driver;
    const char* says;
  } cases[] = {
      {"no display", nullptr, nullptr, "no display to show the window on"},
      {"a display without a server", ":77", nullptr, "no display to show the window on"},
      {"the X11 driver on a display without a server", ":77", "x11", "cannot start SDL"},
      {"the offscreen driver asked for", nullptr, "offscreen", "no display to show the window on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Environment_Value display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", c.driver);
    EXPECT_EXIT(Start(), ExitedWithCode(kExitNoGraphics), c.says);
  }
}

// One client's visit: the X11 connection set-up on the server's socket,
// its answer read, the connection closed.
bool Visit_Once(const std::string& display) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%s", display.c_str() + 1);
  // A server that is resetting may take the connection and never answer,
  // or close it under the write: the visit fails instead of hanging or
  // ending the test with SIGPIPE.
  const timeval wait{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  // Little-endian, protocol 11.0, no authorisation.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ok = ok && send(fd, setup, sizeof setup, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof setup);
  unsigned char answer[8];
  ok = ok && read(fd, answer, sizeof answer) == static_cast<ssize_t>(sizeof answer) &&
       answer[0] == 1;
  close(fd);
  return ok;
}
// A visit, made when the server takes clients again (it may be starting
// afresh after the window before).
bool Visit_Display(const std::string& display) {
  for (int i = 0; i < 200; ++i) {
    if (Visit_Once(display)) return true;
    usleep(10000);
  }
  return false;
}

TEST(WindowStart, AStartJustAfterTheLastClientLeftGetsItsWindow) {
  test_support::XvfbServer server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  Environment_Value display("DISPLAY", server.Display().c_str()),
      wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr),
      // The presentation is not probed: the starts are the window's alone.
      presentation("SDL_FRAMEBUFFER_ACCELERATION", "1");
  host::Config c;
  c.mode = host::Mode::Window;
  host::SetConfig(c);
  int visits = 0, windows = 0;
  for (int i = 0; i < 20; ++i) {
    // A client comes and goes; the server, left without clients, starts
    // afresh while the window is opened.
    if (Visit_Display(server.Display())) ++visits;
    host::ResetEventSource();
    if (Init_Grafik_Mode() == 0 && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
      ++windows;
    Exit_Grafik_Mode();
  }
  host::ResetEventSource();
  host::SetConfig(host::Config{});
  server.Stop();
  EXPECT_EQ(visits, 20);
  EXPECT_EQ(windows, 20);
}

}  // namespace
