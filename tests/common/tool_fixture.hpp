#pragma once
// A headless screen with an EXEC and a TEMP folder of the test's own, small
// fake tools (shell scripts) in EXEC and the real archiver linked in.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/fake_tools.hpp"
#include "support/headless_script.hpp"
#include "support/text_files.hpp"

class Tool_Test : public test_support::Fake_Tool_Test {
 protected:
  Tool_Test() : Fake_Tool_Test("tool_test") {}
  void SetUp() override {
    Fake_Tool_Test::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
  }

  void Link_Archiver() const {
    std::string link = exec_ + "/7za";
    ASSERT_EQ(symlink((std::string(STAIRS_SOURCE_DIR) + "/data/exec/7za").c_str(), link.c_str()), 0);
  }
  // Packs the files (names relative to `from`) into the archive with the
  // real archiver.
  static void Pack(const std::string& from, const std::string& archive,
                   const std::string& names) {
    std::string cmd = "cd '" + from + "' && 7za a -bd -- '" + archive + "' " + names + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  static std::vector<std::uint32_t> Pixels() {
    std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
    return std::vector<std::uint32_t>(host::Screen().pixels.begin(), host::Screen().pixels.end());
  }
  static std::uint32_t Pixel(int x, int y) {
    return host::Screen().pixels[static_cast<std::size_t>(y) * host::Screen().width + x];
  }

  const test_support::Headless_Script& dir_ = folder_;
  const std::string& exec_ = Exec();
  const std::string& temp_ = Temp();
};
