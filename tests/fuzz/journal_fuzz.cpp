// libFuzzer target of the recovery of an interrupted save: any bytes as the
// journal of a position whose old input waits aside.  The recovery must
// take it or refuse it, never crash or hang, never touch a file outside
// the position's set and what a save sets aside, and never lose the old
// input: it stays aside or comes back in place, and a refused journal
// moves nothing.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/replacing_file.hpp"

namespace {

namespace fs = std::filesystem;

std::string g_dir;

std::string Text_Of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every name below the folder and what it holds ("<other>" for what is no
// regular file).
std::vector<std::pair<std::string, std::string>> State() {
  std::vector<std::pair<std::string, std::string>> state;
  for (const auto& e : fs::recursive_directory_iterator(g_dir))
    state.emplace_back(fs::relative(e.path(), g_dir).string(),
                       fs::is_regular_file(fs::symlink_status(e.path())) ? Text_Of(e.path())
                                                                         : "<other>");
  std::sort(state.begin(), state.end());
  return state;
}

// The position as a save killed after its new input went in place leaves
// it, with files beside it that are no one's of the set.
void Plant() {
  fs::remove_all(g_dir);
  fs::create_directories(g_dir + "/other");
  std::ofstream(g_dir + "/TRP1_01.INP") << "new input\n";
  std::ofstream(g_dir + "/TRP1_01.INP.~alt~Ab3dE9") << "old input\n";
  std::ofstream(g_dir + "/TRP1_01.UVD") << "old document\n";
  std::ofstream(g_dir + "/TRP1_01.TXT") << "POS. 1: Treppe\n";
  std::ofstream(g_dir + "/TRP2_01.INP") << "another position\n";
  std::ofstream(g_dir + "/other/TRP1_01.INP") << "another folder\n";
}

bool In_Set(const std::string& name) {
  for (const char* member : {"TRP1_01.INP", "TRP1_01.UVD", "TRP1_01.ERR", "TRP1_01.UVB"}) {
    const std::string m = member;
    if (name == m || Is_Aside_Name_Of(name.c_str(), m) ||
        (name.size() == m.size() + 7 && name.compare(0, m.size() + 1, m + ".") == 0))
      return true;
  }
  return name == "TRP1_01.SAV";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_dir.empty()) {
    char folder[] = "/tmp/stairs_journal_fuzz_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    g_dir = folder;
  }
  Plant();
  std::ofstream(g_dir + "/TRP1_01.SAV", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto before = State();
  std::vector<std::string> members;
  for (const char* name : {"TRP1_01.INP", "TRP1_01.UVD", "TRP1_01.ERR", "TRP1_01.UVB"})
    members.push_back(g_dir + "/" + name);
  Set_Failure failure;
  Set_Recovery done;
  const int recovered = Recover_Replaced_Set((g_dir + "/TRP1_01.SAV").c_str(), members, &failure,
                                             &done);
  const auto after = State();
  if (recovered < 0 && failure.refusal != Set_Refusal::None && after != before) std::abort();
  // What is no file of the set stays as it was.
  const auto outside = [](const std::vector<std::pair<std::string, std::string>>& state) {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& e : state)
      if (!In_Set(e.first)) kept.push_back(e);
    return kept;
  };
  if (outside(after) != outside(before)) std::abort();
  // The old input is aside or in place.
  if (Text_Of(g_dir + "/TRP1_01.INP.~alt~Ab3dE9") != "old input\n" &&
      Text_Of(g_dir + "/TRP1_01.INP") != "old input\n")
    std::abort();
  return 0;
}
