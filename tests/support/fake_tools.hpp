#pragma once
// Fake external tools for tests: an EXEC folder (and a TEMP folder) of the
// test's own below a folder it owns, EXEC (and TEMP) pointing at them while
// they are in use, and tools written as small shell scripts. Fake_Tool_Test
// is the fixture of a test with such a folder of its own and the headless
// host (it needs the inner headers of the host layer, host/src, on the
// include path).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace test_support {

class Fake_Tools {
 public:
  Fake_Tools() = default;
  ~Fake_Tools() { Release(); }
  Fake_Tools(const Fake_Tools&) = delete;
  Fake_Tools& operator=(const Fake_Tools&) = delete;

  // Makes <dir>/exec (and <dir>/temp with temp) and points EXEC (and TEMP)
  // at them; false when a folder could not be made.
  bool Use(const std::string& dir, bool temp = true) {
    namespace fs = std::filesystem;
    exec_ = dir + "/exec";
    temp_ = temp ? dir + "/temp" : "";
    std::error_code ec;
    fs::create_directories(exec_, ec);
    if (temp) fs::create_directories(temp_, ec);
    if (!fs::is_directory(exec_) || (temp && !fs::is_directory(temp_))) return false;
    setenv("EXEC", exec_.c_str(), 1);
    if (temp) setenv("TEMP", temp_.c_str(), 1);
    in_use_ = true;
    return true;
  }
  // EXEC and TEMP unset again (the folders stay for their owner to remove).
  void Release() {
    if (!in_use_) return;
    unsetenv("EXEC");
    if (!temp_.empty()) unsetenv("TEMP");
    in_use_ = false;
  }

  const std::string& Exec() const { return exec_; }
  const std::string& Temp() const { return temp_; }

  // A tool at EXEC/<name> (folders on the way are made): a shell script
  // running the body; its path.
  std::string Tool(const std::string& name, const std::string& body) const {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(exec_) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec, ec);
    return path.string();
  }

 private:
  std::string exec_, temp_;
  bool in_use_ = false;
};

// The working folder of the process as it was when the fixture was made (a
// test may change into its own folder, which goes when it ends).
struct Working_Folder {
  Working_Folder() {
    std::error_code ec;
    path = std::filesystem::current_path(ec);
  }
  void Restore() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::current_path(path, ec);
  }
  std::filesystem::path path;
};

// A temporary folder /tmp/<prefix>_XXXXXX of the test's own (gone when the
// test ends) with EXEC (and TEMP) in it, and the headless host on an empty
// script with its output in the folder. At the end EXEC and TEMP are unset,
// the host takes the environment's configuration again and the process is
// back in the working folder it had.
class Fake_Tool_Test : public ModuleStateTest<Host_Config, Working_Folder> {
 protected:
  explicit Fake_Tool_Test(const std::string& prefix, bool temp = true) : folder_(prefix), temp_(temp) {}
  void SetUp() override {
    ASSERT_TRUE(folder_.Ok());
    ASSERT_TRUE(tools_.Use(folder_.Dir(), temp_));
    folder_.Use("");
  }
  void TearDown() override {
    tools_.Release();
    With_Module_State::TearDown();
  }

  // A fake tool at EXEC/<name>: a shell script running the body; its path.
  std::string Tool(const std::string& name, const std::string& body) const { return tools_.Tool(name, body); }

  const std::string& Dir() const { return folder_.Dir(); }
  const std::string& Exec() const { return tools_.Exec(); }
  const std::string& Temp() const { return tools_.Temp(); }
  std::string Transcript() const { return folder_.Transcript(); }

  Headless_Script folder_;
  Fake_Tools tools_;

 private:
  bool temp_;
};

}  // namespace test_support
