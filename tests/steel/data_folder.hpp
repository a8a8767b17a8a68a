#pragma once

// Test support of the profile tests: a temporary DATA folder and the
// little-endian float writer of the binary profile files.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace steel_test {

inline void Put_Float(std::string& out, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

// DATA pointed at the shipped installation data, the old DATA restored at
// the end.
class Shipped_Data {
 public:
  Shipped_Data() {
    if (const char* old = std::getenv("DATA")) saved_ = old, had_ = true;
    setenv("DATA", STAIRS_SOURCE_DIR "/data/install", 1);
  }
  ~Shipped_Data() {
    if (had_)
      setenv("DATA", saved_.c_str(), 1);
    else
      unsetenv("DATA");
  }
  Shipped_Data(const Shipped_Data&) = delete;
  Shipped_Data& operator=(const Shipped_Data&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// A temporary DATA folder, the old DATA restored at the end.
class Data_Folder {
 public:
  Data_Folder() {
    dir_ = std::filesystem::temp_directory_path() /
           ("steel_data_" + std::to_string(::getpid()) + "_" + std::to_string(++count_));
    std::filesystem::create_directories(dir_);
    if (const char* old = std::getenv("DATA")) saved_ = old, had_ = true;
    setenv("DATA", dir_.c_str(), 1);
  }
  ~Data_Folder() {
    if (had_)
      setenv("DATA", saved_.c_str(), 1);
    else
      unsetenv("DATA");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Data_Folder(const Data_Folder&) = delete;
  Data_Folder& operator=(const Data_Folder&) = delete;

  void Write(const char* file, const std::string& bytes) const {
    std::ofstream(dir_ / file, std::ios::binary) << bytes;
  }
  void Remove(const char* file) const { std::filesystem::remove(dir_ / file); }

 private:
  std::filesystem::path dir_;
  std::string saved_;
  bool had_ = false;
  static inline int count_ = 0;
};

}  // namespace steel_test
