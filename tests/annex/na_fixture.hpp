#pragma once
// A scratch folder per test and the environment variables that point the
// national-annex files at it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "annex/na_set.hpp"
#include "stream_helpers.hpp"

namespace na_fixture {

inline std::filesystem::path Make_Scratch(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("stairs_annex_" + tag + "_" + std::to_string(::getpid()) + "_" +
                               info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void Write_File(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The text of a set as its file holds it.
inline std::string Set_Text(const NA_Set_Record& set) {
  std::FILE* f = std::tmpfile();
  Write_NA_File(f, &set);
  std::string s = test_streams::All_Text(f);
  std::fclose(f);
  return s;
}

inline std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets or (value null) removes a variable for the lifetime of the object.
class Env_Var {
 public:
  Env_Var(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Env_Var() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  Env_Var(const Env_Var&) = delete;
  Env_Var& operator=(const Env_Var&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace na_fixture
