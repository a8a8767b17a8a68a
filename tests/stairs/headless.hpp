#pragma once
// A headless host for the staircase tests: a temporary folder with the
// event script and the output (transcript, snapshots).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"

// Script lines that click into a sheet's view at (x, y) on the screen, at
// an element whose label text starts at (cx, cy) of the view: a check box
// or a radio button left of its label, a field inside its text (typed
// into and confirmed), a few pixels above the base line.
struct View_Origin {
  int x, y;
  std::string Box(int cx, int cy) const { return Click(cx - 10, cy); }
  std::string Radio(int cx, int cy) const { return Click(cx - 8, cy); }
  std::string Field(int cx, int cy, const std::string& typed) const {
    return Click(cx + 10, cy) + "wait 10\ntype \"" + typed + "\"\nkey ENTER\n";
  }

 private:
  std::string Click(int cx, int cy) const {
    return "click " + std::to_string(x + cx) + " " + std::to_string(y + cy - 4) + "\n";
  }
};

class Headless_Host {
 public:
  Headless_Host() : script_("stairs_test") { Use_Script(""); }
  ~Headless_Host() { host::ResetEventSource(); }
  void Use_Script(const std::string& text, const std::string& private_data = "") {
    script_.Use(text, true, 0, 0, private_data);
  }
  std::string Transcript() const { return script_.Transcript(); }
  const std::string& Dir() const { return script_.Dir(); }

 private:
  test_support::Headless_Script script_;
};

// The desktop's environment of a program run in the tests: DATA and EXEC of
// the source tree, TEMP in the work folder <dir>/work, which is returned.
inline std::string Set_Program_Environment(const std::string& dir) {
  const std::string work = dir + "/work";
  std::filesystem::create_directories(work + "/temp");
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  setenv("EXEC", (std::string(STAIRS_SOURCE_DIR) + "/data/exec").c_str(), 1);
  setenv("TEMP", (work + "/temp").c_str(), 1);
  return work;
}
inline void Clear_Program_Environment() {
  unsetenv("DATA");
  unsetenv("EXEC");
  unsetenv("TEMP");
}
