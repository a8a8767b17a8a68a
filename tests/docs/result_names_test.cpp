// The staircase's result arrays are reached by the names of their layout
// (src/stairs/model/result_layout.hpp), never by a bare number: neither an
// index into a result array nor a value number of a design point.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Text_Of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Arrays of the same names that are not result places: a local load-set
// array of the design-data preparation, the section record's governing
// loads.
bool Not_A_Result_Place(const std::string& file, const std::string& hit) {
  if (file == "stairs_record.hpp" || file == "result_layout.hpp") return true;
  if (file == "design_data_prep.cpp" && hit.rfind("slot[", 0) == 0) return true;
  if (file == "section_at_point.cpp" && hit.rfind("governing[", 0) == 0) return true;
  return false;
}

TEST(ResultNames, NoBareNumberReachesAResultArray) {
  static const std::regex index(
      R"(\b(slot|check|check_results|crack|stress|shear|governing|provided|corner_force|)"
      R"(combination|group_results|foot_support_console|head_support_console|)"
      R"(foot_load_console|head_load_console)(\[[^\]]*\])*\[[0-9]+\])");
  static const std::regex value(R"(Design_Point_Value\([^,()]+, *[0-9]+\))");
  int files = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(STAIRS_SOURCE_DIR) / "src" / "stairs")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    std::istringstream lines(Text_Of(entry.path()));
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), index);
           it != std::sregex_iterator(); ++it)
        if (!Not_A_Result_Place(name, it->str()))
          ADD_FAILURE() << entry.path().string() << ":" << n << ": " << it->str();
      for (auto it = std::sregex_iterator(line.begin(), line.end(), value);
           it != std::sregex_iterator(); ++it)
        ADD_FAILURE() << entry.path().string() << ":" << n << ": " << it->str();
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace
