// The files of the program folder and the help that the start and a design
// read, at names that stand for something other than a file of data: the
// run says what it did not read and goes on to its normal end. The program
// opens them without waiting and refuses what is no regular file, so none
// of these runs can hang; a guard signal ends a run that would all the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;

// What stands at a file's name instead of the file.
enum class Kind { Fifo, Device, Folder, Link_Loop };
constexpr Kind kKinds[] = {Kind::Fifo, Kind::Device, Kind::Folder, Kind::Link_Loop};

// The cause the program gives for it.
std::string Cause(Kind kind) {
  switch (kind) {
    case Kind::Fifo: return "keine Datei, sondern eine benannte Pipe (FIFO)";
    case Kind::Device: return "keine Datei, sondern ein Gerät";
    case Kind::Folder: return "keine Datei, sondern ein Ordner";
    case Kind::Link_Loop: return "symbolische Verweise im Kreis oder zu viele";
  }
  return "";
}

void Make(const std::string& path, Kind kind) {
  fs::remove_all(path);
  switch (kind) {
    case Kind::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; break;
    case Kind::Device: fs::create_symlink("/dev/zero", path); break;
    case Kind::Folder: fs::create_directories(path); break;
    case Kind::Link_Loop: fs::create_symlink(fs::path(path).filename(), path); break;
  }
}

// A folder of links to the entries of `source`.
void Link_Entries(const std::string& source, const std::string& folder) {
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(source))
    fs::create_symlink(e.path(), fs::path(folder) / e.path().filename());
}

class ProgramFilesDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    work_ = Set_Program_Environment(host_.Dir());
    // A program folder and a private data folder of the test's own, the
    // shipped files linked into them.
    exec_ = host_.Dir() + "/exec";
    fs::create_directories(exec_ + "/OLBRET");
    Link_Entries(std::string(STAIRS_SOURCE_DIR) + "/data/exec/TREPPE", exec_ + "/TREPPE");
    setenv("EXEC", exec_.c_str(), 1);
    private_ = host_.Dir() + "/private";
    Link_Entries(std::string(STAIRS_SOURCE_DIR) + "/data/private", private_);
  }
  void TearDown() override { Clear_Program_Environment(); }

  // Starts the program as the desktop does, with a design and the end
  // without saving.
  [[noreturn]] void Start() {
    alarm(300);
    std::vector<std::string> args = {"stairs", work_ + "/TRP1", "46", "1", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Stairs_Main(static_cast<int>(args.size()), argv.data());
  }
  void Script_Design_And_End() {
    // "Bemessung", "Ende", "nicht speichern", OK.
    host_.Use_Script("button 5\nbutton 8\nclick 445 408\nbutton 2\n", private_);
  }

  Headless_Host host_;
  std::string work_, exec_, private_;
};

// Every file at every kind of name: the version file, the two help files
// and the staircase's program definition, each run with each file at
// another kind, so that four runs cover all sixteen pairs.
TEST_F(ProgramFilesDeathTest, NamesThatAreNoFilesAreSaidAndTheRunEnds) {
  struct File {
    std::string path;
    std::string said;  // the transcript's text before the cause
  };
  const File files[] = {
      {exec_ + "/OLBRET/VERSION", "Versionsdatei " + exec_ + "/OLBRET/VERSION nicht lesbar: "},
      {private_ + "/ODRALIS.HLP", "Hilfedatei " + private_ + "/ODRALIS.HLP nicht lesbar: "},
      {private_ + "/ZQL_046.hlp", "Hilfedatei " + private_ + "/ZQL_046.hlp nicht lesbar: "},
      {exec_ + "/TREPPE/APP0058.DEF",
       "Programmdefinition " + exec_ + "/TREPPE/APP0058.DEF nicht lesbar: "},
  };
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 4; ++i) Make(files[i].path, kKinds[(round + i) % 4]);
    Script_Design_And_End();
    EXPECT_EXIT(Start(), ExitedWithCode(0), "") << "round " << round;
    const std::string t = host_.Transcript();
    for (int i = 0; i < 4; ++i)
      EXPECT_NE(t.find(files[i].said + Cause(kKinds[(round + i) % 4])), std::string::npos)
          << files[i].path << " in round " << round << "\n"
          << t;
    // The design went on to its document.
    EXPECT_NE(t.find("document viewed: TRP1_01.pdf"), std::string::npos) << round;
  }
}

// Without the staircase's definition file the annex parameters are shown
// without the program's choice: said, naming the file.
TEST_F(ProgramFilesDeathTest, AMissingProgramDefinitionIsSaid) {
  fs::remove(exec_ + "/TREPPE/APP0058.DEF");
  Script_Design_And_End();
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("Programmdefinition APP0058.DEF fehlt im Programmordner " + exec_),
            std::string::npos)
      << t;
}

// With every file in its place, none of these is said.
TEST_F(ProgramFilesDeathTest, TheShippedFilesGiveNoWord) {
  std::ofstream(exec_ + "/OLBRET/VERSION") << "3.20a\n";
  Script_Design_And_End();
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  const std::string t = host_.Transcript();
  for (const char* word : {"Versionsdatei", "Hilfedatei", "Programmdefinition"})
    EXPECT_EQ(t.find(word), std::string::npos) << word << "\n" << t;
}

}  // namespace
