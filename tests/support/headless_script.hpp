#pragma once
// Headless runs of the host layer on a script of events, in a temporary
// folder of the test's own that goes when the test ends; the layer's
// transcript is read back. Needs the inner headers of the host layer
// (host/src) on the include path.

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "config.hpp"
#include "events.hpp"

namespace test_support {

class Headless_Script {
 public:
  // A fresh folder /tmp/<prefix>_XXXXXX; Ok() false when none was made.
  explicit Headless_Script(const std::string& prefix) {
    std::string path = "/tmp/" + prefix + "_XXXXXX";
    if (mkdtemp(path.data())) dir_ = path;
  }
  ~Headless_Script() {
    if (dir_.empty()) return;
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }
  Headless_Script(const Headless_Script&) = delete;
  Headless_Script& operator=(const Headless_Script&) = delete;

  bool Ok() const { return !dir_.empty(); }
  const std::string& Dir() const { return dir_; }

  // Points the layer at a script with these lines (with_file false: no
  // script at all), on a screen of width x height (0: the default size),
  // with a private data folder that is also the one resource folder.
  void Use(const std::string& text, bool with_file = true, int width = 0, int height = 0,
           const std::string& private_data = "") const {
    std::string path;
    if (with_file) {
      path = dir_ + "/script.txt";
      std::ofstream(path) << text;
    }
    host::Config c;
    c.mode = host::Mode::Headless;
    c.script = path;
    c.out_dir = dir_ + "/out";
    if (width > 0) c.width = width;
    if (height > 0) c.height = height;
    c.private_data_path = private_data;
    if (!private_data.empty()) c.resource_dirs = {private_data};
    host::SetConfig(c);
    host::ResetEventSource();
  }

  std::string Transcript() const {
    std::ifstream in(dir_ + "/out/transcript.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  std::string dir_;
};

}  // namespace test_support
