#pragma once
// Window-mode tests on a private X server (skipped when Xvfb is not
// installed): the server runs for the suite, DISPLAY points at it while a
// test runs, and the host layer is in window mode. Needs the inner headers
// of the host layer (host/src) on the include path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "support/xvfb_server.hpp"

namespace test_support {

class Window_Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Server().Running()) Server().Start();
  }
  static void TearDownTestSuite() { Server().Stop(); }

  void SetUp() override {
    if (!Server().Running()) GTEST_SKIP() << "Xvfb is not available";
    const char* old = std::getenv("DISPLAY");
    had_display_ = old != nullptr;
    if (old) old_display_ = old;
    setenv("DISPLAY", Server().Display().c_str(), 1);
    host::Config c;
    c.mode = host::Mode::Window;
    Configure(c);
    host::SetConfig(c);
    host::ResetEventSource();
  }
  void TearDown() override {
    if (!Server().Running()) return;
    host::ResetEventSource();
    if (had_display_) setenv("DISPLAY", old_display_.c_str(), 1);
    else unsetenv("DISPLAY");
    host::SetConfig(host::Config{});
  }

  // The screen of the suite (default: the host's default size).
  virtual void Configure(host::Config&) {}
  // False when the test was skipped for want of a server.
  static bool Server_Running() { return Server().Running(); }

 private:
  static XvfbServer& Server() {
    static XvfbServer server;
    return server;
  }
  bool had_display_ = false;
  std::string old_display_;
};

}  // namespace test_support
