#pragma once
// The shipped national-annex sets in a scratch data folder and the
// definition files of test programs under EXEC; the running program is
// chosen by its application number.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "host/layout.h"
#include "na_fixture.hpp"
#include "stream_helpers.hpp"

namespace na_programs {

inline int g_app = 0;
inline int Fake_App() { return g_app; }

// A program without any entry: every rule shown.
inline constexpr int kApp_No_Entry = 999;

// The scratch folders and the variables pointing at them, for a test's
// lifetime (Start in SetUp, Stop in TearDown).
class Program_Env {
 public:
  void Start() {
    dir_ = na_fixture::Make_Scratch("programs");
    const std::filesystem::path shipped =
        std::filesystem::path(STAIRS_SOURCE_DIR) / "data" / "install" / "NAD";
    std::filesystem::create_directories(dir_ / "data" / "NAD");
    for (const char* name : {"Standard.NAD", "Deutschland.NAD"})
      std::filesystem::copy_file(shipped / name, dir_ / "data" / "NAD" / name);
    std::filesystem::create_directories(dir_ / "user");
    std::filesystem::create_directories(dir_ / "exec");
    env_data_ = std::make_unique<na_fixture::Env_Var>("DATA", (dir_ / "data").c_str());
    env_dram_ = std::make_unique<na_fixture::Env_Var>("DRAM", (dir_ / "user").c_str());
    env_exec_ = std::make_unique<na_fixture::Env_Var>("EXEC", (dir_ / "exec").c_str());
    Set_App_Number_Query(Fake_App);
    Use_Program(kApp_No_Entry);
    Reset_NA_Module();
  }
  void Stop() {
    Reset_NA_Module();
    Reset_App_NA_Masks();
    Set_App_Number_Query(nullptr);
    env_data_.reset();
    env_dram_.reset();
    env_exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  // A program whose entry gives its codes as a number (the built-in tables
  // by application number then apply).
  void Numeric_Program(int app) { Definition(app, "#NADS 1023\n"); }
  // A program with rule words, one per code index 0..9 ("0": the code does
  // not concern it).
  void Word_Program(int app, const std::string& words) {
    Definition(app, "#NADS -1\n" + words + "\n");
  }
  void Use_Program(int app) {
    g_app = app;
    Reset_App_NA_Masks();
  }
  void Activate(const char* name) {
    Set_Active_NA_Name(name);
    ASSERT_EQ(Activate_NA(), 1) << name;
  }
  std::filesystem::path dir_;

 private:
  void Definition(int app, const std::string& text) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "p%04d", app);
    char name[16];
    std::snprintf(name, sizeof name, "APP%04d.DEF", app);
    na_fixture::Write_File(dir_ / "exec" / folder / name, text);
    Reset_App_NA_Masks();
  }
  std::unique_ptr<na_fixture::Env_Var> env_data_, env_dram_, env_exec_;
};

class Program_Fixture : public ::testing::Test, public Program_Env {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
};

// Helpers on document texts.
  template <typename Fn>
inline std::string Print(Fn fn) {
  std::FILE* f = std::tmpfile();
  fn(f);
  std::string text = test_streams::All_Text(f);
  std::fclose(f);
  return text;
}
// The number of unreadable places the renderer marks; -1 when it fails.
inline int Unreadable_Blocks(const std::string& text) {
  const auto pdf = std::filesystem::temp_directory_path() /
                   ("na_programs_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  const int faults = UVD_Render_Text(text, pdf.c_str(), nullptr, &pages);
  std::filesystem::remove(pdf);
  return faults;
}

inline int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}
inline bool Has_Line(const std::string& text, const std::string& line) {
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, end - at, line) == 0) return true;
    at = end + 1;
  }
  return false;
}
inline bool Has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace na_programs
