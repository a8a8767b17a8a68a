// The library table of docs/ARCHITECTURE.md against the libraries the build
// defines: every library is in the table with its folder, and the libraries
// a row says it builds on are the ones CMake links it with (the build writes
// them to library_map.txt when it configures).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Library {
  std::string folder;
  std::set<std::string> deps;
};

std::string Text_Of(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "stairs_x folder dep dep ..." per line.
std::map<std::string, Library> Built_Libraries(const std::string& text) {
  std::map<std::string, Library> libs;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, folder, dep;
    if (!(words >> name >> folder)) continue;
    Library& lib = libs[name];
    lib.folder = folder;
    while (words >> dep) lib.deps.insert(dep);
  }
  return libs;
}

// Text outside parentheses: remarks in a row may name other libraries.
std::string Outside_Parentheses(const std::string& cell) {
  std::string out;
  int depth = 0;
  for (char c : cell) {
    if (c == '(') ++depth;
    else if (c == ')') depth = depth > 0 ? depth - 1 : 0;
    else if (depth == 0) out += c;
  }
  return out;
}

// The rows "| `stairs_x` | `folder` | builds on |" of the table.
std::map<std::string, Library> Documented_Libraries(const std::string& text) {
  std::map<std::string, Library> libs;
  static const std::regex row(R"(^\| `(stairs_\w+)` \| `([^`]+)` \| (.*)\|\s*$)");
  static const std::regex name("`(stairs_\\w+)`");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    Library& lib = libs[m[1]];
    lib.folder = m[2];
    std::string folder = lib.folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    lib.folder = folder;
    const std::string deps = Outside_Parentheses(m[3]);
    for (auto it = std::sregex_iterator(deps.begin(), deps.end(), name);
         it != std::sregex_iterator(); ++it)
      lib.deps.insert((*it)[1]);
  }
  return libs;
}

std::string Joined(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "nothing" : out;
}

TEST(ArchitectureMap, LibraryTableMatchesTheBuild) {
  const std::string map_text = Text_Of(std::string(STAIRS_BINARY_DIR) + "/library_map.txt");
  const std::string doc_text = Text_Of(std::string(STAIRS_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
  ASSERT_FALSE(map_text.empty()) << "the build wrote no library_map.txt";
  const auto built = Built_Libraries(map_text);
  const auto documented = Documented_Libraries(doc_text);
  ASSERT_GT(built.size(), 10u);
  for (const auto& [name, lib] : built) {
    const auto row = documented.find(name);
    if (row == documented.end()) {
      ADD_FAILURE() << name << " (" << lib.folder << ") is not in the library table";
      continue;
    }
    EXPECT_EQ(row->second.folder, lib.folder) << name << ": folder";
    EXPECT_EQ(row->second.deps, lib.deps)
        << name << ": the table says it builds on " << Joined(row->second.deps)
        << "; CMake links " << Joined(lib.deps);
  }
  for (const auto& [name, lib] : documented)
    EXPECT_TRUE(built.count(name)) << name << " is in the table but the build has no such library";
}

// The table reader itself: remarks in parentheses name no dependency, a
// folder's trailing slash is not part of it.
TEST(ArchitectureMap, TableRowsAreReadAsWritten) {
  const auto libs = Documented_Libraries(
      "| library | folder | builds on |\n"
      "|---|---|---|\n"
      "| `stairs_a` | `src/a/` | `stairs_b` (read through `stairs_c`), `stairs_d` |\n"
      "text with `stairs_e`\n");
  ASSERT_EQ(libs.size(), 1u);
  EXPECT_EQ(libs.at("stairs_a").folder, "src/a");
  EXPECT_EQ(libs.at("stairs_a").deps, (std::set<std::string>{"stairs_b", "stairs_d"}));
}

}  // namespace
