#pragma once
// The host as the benchmarks of a whole design start it: its output in a
// folder of the run's own under the temporary folder, the screen, the fonts
// and the sheets, the shipped resources, and the example's work files in
// that folder (Use_Example_Folder). Stopped, with the folder removed, when
// it goes.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "config.hpp"
#include "events.hpp"
#include "example_record.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "host/sheets.h"

struct Example_Host {
  std::filesystem::path dir;

  // name: the folder's name before the process number.
  bool Start(const std::string& name, host::Mode mode) {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / (name + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "out");
    host::Config c;
    c.mode = mode;
    c.out_dir = (dir / "out").string();
    host::SetConfig(c);
    host::ResetEventSource();
    if (Init_Grafik_Mode() != 0) return false;
    Init_RFont();
    Init_Prop_Sheets();
    const fs::path root = STAIRS_SOURCE_DIR;
    setenv("HOST_RESOURCES",
           ((root / "data/private").string() + ":" + (root / "data/install").string()).c_str(), 1);
    Use_Example_Folder(dir);
    return true;
  }
  std::string Document() const { return (dir / "TRP1_01.UVD").string(); }
  ~Example_Host() {
    if (dir.empty()) return;
    Set_Base_Path("");
    Exit_Grafik_Mode();
    host::ResetEventSource();
    host::SetConfig(host::Config{});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
