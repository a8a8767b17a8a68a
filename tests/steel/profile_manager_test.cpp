/*
 * Starts fake manager scripts in a temporary folder and checks the pick that comes back, the
 * arguments passed and the files left behind. A test installs a script with Fake, runs it through
 * Start_Profile_Manager and compares the result; the script logs its arguments in args.txt and
 * hands a pick back through the file PROFIL. The default, the filter, the time-out and the switch
 * to the manager 2.0 outlive a call, so tests either put them back or change them in a child
 * process.
 */
#include "steel/profile_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/desktop.h"
#include "support/fake_tools.hpp"

namespace {

namespace fs = std::filesystem;

// Temporary EXEC and TEMP folders with fake managers written as scripts.
class Manager_Folders : public test_support::Fake_Tool_Test {
 protected:
  Manager_Folders() : Fake_Tool_Test("steel_manager"), root_(Dir()) {}
  void TearDown() override {
    // Let every fake end before the folders go.
    for (int i = 0; i < 100 && FindQMTWindow("QMT - Profilmanager", 19); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Fake_Tool_Test::TearDown();
  }
  // A fake that appends its arguments, one per line, to args.txt and then
  // runs body.
  void Fake(const char* name, const std::string& body) const {
    const std::string args = (root_ / "args.txt").string();
    // The line --- closes each run, so the log also counts the starts: a run without arguments
    // leaves just ---.
    Tool(name, "for a in \"$@\"; do echo \"$a\" >> '" + args + "'; done\necho --- >> '" +
                          args + "'\n" + body);
  }
  std::string Answer_Path() const { return (root_ / "temp" / "PROFIL").string(); }
  // The shell's printf turns \n into the line end, so callers pass \\n; text is its format and
  // stands in single quotes, so it must hold neither % nor '.
  std::string Write_Answer(const std::string& text) const {
    return "printf '" + text + "' > '" + Answer_Path() + "'";
  }
  std::string Args() const {
    std::ifstream in(root_ / "args.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const fs::path root_;
};

TEST_F(Manager_Folders, OlderManagerPicksAndAnswerIsRemoved) {
  // The two leading blanks and the line end must be gone from the pick.
  Fake("PROFILE", Write_Answer("  IPE 300\\n"));
  Set_Profile_Manager_Default("HE 200 A");  // only for the manager 2.0
  const char* pick = Start_Profile_Manager(1);
  ASSERT_NE(pick, nullptr);
  EXPECT_STREQ(pick, "IPE 300");
  EXPECT_FALSE(fs::exists(Answer_Path()));
  EXPECT_EQ(Args(), "TRANSFER\n---\n");
  Set_Profile_Manager_Default(nullptr);
}

// Both answers lie there before the start: first the script runs but writes nothing, then there is
// no program to start. Either way HEB 100 must not come back as a new pick.
TEST_F(Manager_Folders, OldAnswerIsNotTakenAndFailedStartGivesNull) {
  std::ofstream(Answer_Path()) << "HEB 100\n";
  Fake("PROFILE", "exit 0");
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
  fs::remove(root_ / "exec" / "PROFILE");
  std::ofstream(Answer_Path()) << "HEB 100\n";
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
}

TEST_F(Manager_Folders, RunningManagerRefusesSecondStart) {
  Fake("PROFILE", "sleep 1");
  EXPECT_EQ(Start_Profile_Manager(0), nullptr);  // started, not waited for
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);  // message, no second start
  for (int i = 0; i < 100 && FindQMTWindow("QMT - Profilmanager", 19); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A single --- shows that the script ran once, and no TRANSFER that mode 0 passes no argument.
  EXPECT_EQ(Args(), "---\n");
}

TEST_F(Manager_Folders, ManagerThatNeverEndsIsLeftAtTheTimeOut) {
  // The answer is written before the sleep, so null shows that an answer is not taken from a
  // manager still running after 200 ms. Waiting for its end would take the full 3 s.
  Fake("PROFILE", Write_Answer("IPE 100\\n") + "\nsleep 3");
  const long long old = Set_Profile_Manager_Timeout(200);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(Start_Profile_Manager(1), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
  Set_Profile_Manager_Timeout(old);
}

// The switch stays on for the process: checked in a child process.
TEST_F(Manager_Folders, Manager2GetsDefaultAndFilter) {
  Fake("Tarvik", Write_Answer("HEA 200\\n"));
  // The child's checks are joined into its exit code, the one result the parent sees. Blanks in
  // the default travel as ~, so HE 200 A arrives as HE~200~A.
  EXPECT_EXIT(
      {
        EXPECT_EQ(Is_Profile_Manager_2_Available(), 0);
        Enable_Profile_Manager_2();
        Set_Profile_Manager_Default("HE 200 A");
        Set_Profile_Manager_Filter("HE*");
        const char* pick = Start_Profile_Manager(1);
        const bool ok = Is_Profile_Manager_2_Available() == 1 && pick && std::string(pick) == "HEA 200" &&
                        Args() == "TRANSFER\nDEFAULT=HE~200~A\nFILTER=HE*\n---\n";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
