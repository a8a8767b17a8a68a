// What the libraries' sources include against what CMake links them with:
// every header a library includes belongs to itself or to a library it
// reaches through its dependencies, every dependency it names is included
// by one of its sources, and no library reaches itself. Within the
// staircase analysis the calculation driver stays above its stages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Library {
  std::string folder;
  std::set<std::string> deps;
};
using Library_Map = std::map<std::string, Library>;

Library_Map Read_Map() {
  Library_Map libs;
  std::ifstream in(std::string(STAIRS_BINARY_DIR) + "/library_map.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, folder, dep;
    if (!(words >> name >> folder)) continue;
    libs[name].folder = folder;
    while (words >> dep) libs[name].deps.insert(dep);
  }
  return libs;
}

std::set<std::string> Reached(const Library_Map& libs, const std::string& name) {
  std::set<std::string> seen;
  std::vector<std::string> open{name};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    const auto it = libs.find(next);
    if (it == libs.end()) continue;
    for (const auto& dep : it->second.deps)
      if (seen.insert(dep).second) open.push_back(dep);
  }
  return seen;
}

// The library whose folder holds an included header: "host/..." is the
// host layer's, "a/b/c.hpp" the library of src/a/b if there is one, else of
// src/a; empty for system and third-party headers.
std::string Owner(const Library_Map& libs, const std::string& include) {
  if (include.rfind("host/", 0) == 0) return "stairs_host";
  std::string folder = "src/" + include;
  for (;;) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos || slash <= 3) return {};
    folder.resize(slash);
    for (const auto& [name, lib] : libs)
      if (lib.folder == folder) return name;
  }
}

struct Include {
  std::string file;
  int line;
  std::string header;
};

// The quoted includes of the sources directly in a folder.
std::vector<Include> Includes_Of(const std::string& folder) {
  static const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<Include> found;
  const fs::path dir = fs::path(STAIRS_SOURCE_DIR) / folder;
  if (!fs::is_directory(dir)) return found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, quoted))
        found.push_back({folder + "/" + entry.path().filename().string(), n, m[1]});
    }
  }
  return found;
}

TEST(LibraryIncludes, EachLibraryIncludesWhatItLinksAndLinksWhatItIncludes) {
  const Library_Map libs = Read_Map();
  ASSERT_GT(libs.size(), 10u) << "the build wrote no library_map.txt";
  for (const auto& [name, lib] : libs) {
    if (lib.folder.rfind("src/", 0) != 0 || name == "stairs_text") continue;
    const auto includes = Includes_Of(lib.folder);
    if (includes.empty()) continue;  // a library made of its layers
    const auto reached = Reached(libs, name);
    std::set<std::string> used;
    for (const auto& inc : includes) {
      const std::string owner = Owner(libs, inc.header);
      if (owner.empty() || owner == name) continue;
      used.insert(owner);
      EXPECT_TRUE(reached.count(owner))
          << inc.file << ":" << inc.line << " includes " << inc.header << " of " << owner
          << ", which " << name << " does not link";
    }
    for (const auto& dep : lib.deps)
      EXPECT_TRUE(used.count(dep)) << name << " links " << dep << " but includes nothing of it";
  }
}

TEST(LibraryIncludes, NoLibraryReachesItself) {
  const Library_Map libs = Read_Map();
  ASSERT_GT(libs.size(), 10u);
  for (const auto& [name, lib] : libs)
    EXPECT_FALSE(Reached(libs, name).count(name)) << name << " depends on itself through others";
}

// The staircase analysis as a graph of units (a header and its source
// share a stem): each unit with the units of the same folder it includes.
constexpr const char* kAnalysisFolder = "src/stairs/analysis";
constexpr const char* kDriver = "calc_driver";

std::string Stem(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.substr(0, name.rfind('.'));
}

// The unit of the analysis folder that an include names, empty for one of
// another folder.
std::string Analysis_Unit(const std::string& header) {
  const std::string prefix = std::string(kAnalysisFolder).substr(4) + "/";
  if (header.rfind(prefix, 0) == 0) return Stem(header.substr(prefix.size()));
  return header.find('/') == std::string::npos ? Stem(header) : std::string();
}

std::map<std::string, std::set<std::string>> Analysis_Unit_Graph() {
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& inc : Includes_Of(kAnalysisFolder)) {
    const std::string from = Stem(inc.file), to = Analysis_Unit(inc.header);
    graph[from];
    if (!to.empty() && to != from) graph[from].insert(to);
  }
  return graph;
}

TEST(LibraryIncludes, NoStageOfTheAnalysisIncludesTheDriver) {
  const auto includes = Includes_Of(kAnalysisFolder);
  ASSERT_FALSE(includes.empty()) << kAnalysisFolder << " has no sources";
  for (const auto& inc : includes)
    EXPECT_FALSE(Analysis_Unit(inc.header) == kDriver && Stem(inc.file) != kDriver)
        << inc.file << ":" << inc.line << " includes the calculation driver "
        << inc.header << "; a stage reads what it shares from the calculation context";
}

TEST(LibraryIncludes, NoIncludeCircleRunsThroughTheDriver) {
  const auto graph = Analysis_Unit_Graph();
  ASSERT_TRUE(graph.count(kDriver) && graph.at(kDriver).count("flight_beam"))
      << "the driver's includes of its stages were not found";
  // Breadth first from the driver, each unit with the one it was reached
  // from: reaching the driver again closes a circle.
  std::map<std::string, std::string> from;
  std::vector<std::string> open{kDriver};
  for (size_t i = 0; i < open.size(); ++i) {
    const auto it = graph.find(open[i]);
    if (it == graph.end()) continue;
    for (const auto& next : it->second) {
      if (from.count(next)) continue;
      from[next] = open[i];
      open.push_back(next);
    }
  }
  if (!from.count(kDriver)) return;
  std::string circle = kDriver;
  for (std::string at = from.at(kDriver); at != kDriver; at = from.at(at))
    circle = at + " -> " + circle;
  ADD_FAILURE() << "include circle: " << kDriver << " -> " << circle;
}

}  // namespace
