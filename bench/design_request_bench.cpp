// The design request of the shipped example, as a user starts it: the
// program run headless on a copy of the example, once with its document
// rendered (design, view, leave without saving), once without rendering
// (leave with "speichern und nochmal rechnen": design and document only)
// and once as the example's script runs it (design, view, then the save,
// which takes the viewed document: its cost is the difference to the
// first).
// Then the rendering alone: the example's result document, as one run of
// the program leaves it, rendered to PDF.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "uvd_internal.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int Run_Program(std::vector<std::string> args, std::vector<std::string> env);

// One run of the program on the example; its exit code, or -1.
int Run_Example(const fs::path& work, const std::string& script) {
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "temp");
  fs::create_directories(work / "user");
  fs::create_directories(work / "out");
  fs::permissions(work / "temp", fs::perms::owner_all, ec);
  const fs::path root = STAIRS_SOURCE_DIR;
  fs::copy(root / "data/example", work / "position", fs::copy_options::recursive);
  std::ofstream(work / "script.txt") << script;
  std::vector<std::string> env = {
      "DATA=" + (root / "data/install").string(),
      "EXEC=" + (root / "data/exec").string(),
      "TEMP=" + (work / "temp").string(),
      "DRAM=" + (work / "user").string(),
      "HOST_OUT=" + (work / "out").string(),
      "HOST_PRIVATE_DATA=" + (root / "data/private").string(),
      "HOST_RESOURCES=" + (root / "data/private").string() + ":" +
          (root / "data/install").string(),
      "HOST_MODE=headless",
      "HOST_SCRIPT=" + (work / "script.txt").string(),
      "PATH=/usr/bin:/bin",
  };
  const std::string input = (work / "position/TRP1").string();
  return Run_Program({input, "46", "1", "1"}, env);
}

// One run of the program with these arguments and this environment, its
// output thrown away; its exit code, or -1.
int Run_Program(std::vector<std::string> args, std::vector<std::string> env) {
  std::string program = STAIRS_PROGRAM;
  std::vector<char*> argv{program.data()}, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (r != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The finish sheet: 0 leave without saving, 1 save and design again.
std::string Finish(int choice) {
  return std::string("button 8\nclick 445 ") + (choice == 0 ? "412" : "348") + "\nbutton 2\n";
}

void Request(benchmark::State& state, const std::string& script, int expected) {
  const fs::path work = fs::temp_directory_path() / ("stairs_bench_" + std::to_string(getpid()));
  for (auto _ : state) {
    if (Run_Example(work, script) != expected) {
      state.SkipWithError("the example did not end as expected");
      break;
    }
  }
  std::error_code ec;
  fs::remove_all(work, ec);
}

// The program started and ended at once (no arguments: the usage line,
// code 3): what every run pays before its first step, the libraries the
// program maps and relocates above all.
void BM_Program_StartOnly(benchmark::State& state) {
  for (auto _ : state) {
    if (Run_Program({}, {"PATH=/usr/bin:/bin"}) != 3) {
      state.SkipWithError("the program did not end with its usage code");
      break;
    }
  }
}

void BM_ExampleDesign_WithDocumentRendered(benchmark::State& state) {
  Request(state, "button 5\n" + Finish(0), 0);
}
void BM_ExampleDesign_WithoutRendering(benchmark::State& state) {
  Request(state, Finish(1), 1);
}
void BM_ExampleDesign_ViewedThenSaved(benchmark::State& state) {
  Request(state, "button 5\n" + Finish(1), 1);
}

// The example's result document, from one run of the program (design and
// document only); empty when the run failed.
const std::string& Example_Document() {
  static const std::string doc = [] {
    const fs::path work =
        fs::temp_directory_path() / ("stairs_bench_document_" + std::to_string(getpid()));
    std::string text;
    if (Run_Example(work, Finish(1)) == 1) {
      std::ifstream in(work / "position/TRP1_01.UVD", std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return text;
  }();
  return doc;
}

void BM_ExampleDocument_PdfRendering(benchmark::State& state) {
  const std::string& doc = Example_Document();
  if (doc.empty()) {
    state.SkipWithError("the example left no result document");
    return;
  }
  const std::string pdf =
      (fs::temp_directory_path() / ("stairs_bench_" + std::to_string(getpid()) + ".pdf")).string();
  int pages = 0;
  for (auto _ : state) {
    if (host::uvd::RenderDocument(doc, pdf.c_str(), nullptr, nullptr, &pages) < 0) {
      state.SkipWithError("the document was not rendered");
      break;
    }
  }
  state.counters["pages"] = pages;
  std::remove(pdf.c_str());
}

}  // namespace

BENCHMARK(BM_Program_StartOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExampleDesign_WithDocumentRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExampleDesign_WithoutRendering)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExampleDesign_ViewedThenSaved)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExampleDocument_PdfRendering)->Unit(benchmark::kMillisecond);
