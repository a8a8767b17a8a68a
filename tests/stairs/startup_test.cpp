// Start-up and exit: arguments, environment, the main sheet and the close
// request, each run in a child process as the desktop starts the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless.hpp"
#include "common/exit_codes.hpp"
#include "common/errfile.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;

// Runs the start-up with the program name and the given arguments; the
// console goes to standard error so that the death test sees it.
[[noreturn]] void Start(std::vector<std::string> args) {
  args.insert(args.begin(), "stairs");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  dup2(2, 1);
  Stairs_Main(static_cast<int>(args.size()), argv.data());
}

class StartupDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    work_ = Set_Program_Environment(host_.Dir());
    Script("");
  }
  void TearDown() override {
    Clear_Program_Environment();
  }
  void Script(const std::string& text) {
    host_.Use_Script(text, std::string(STAIRS_SOURCE_DIR) + "/data/private");
  }
  std::string Ident() const { return work_ + "/TRP1"; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename());
    return names;
  }

  Headless_Host host_;
  std::string work_;
};

TEST_F(StartupDeathTest, ThreeArgumentsGiveTheUsageLine) {
  EXPECT_EXIT(Start({Ident(), "46", "1"}), ExitedWithCode(kExitUsage),
              "usage: stairs Bauteilkennung Nachweistyp ProzessNr Plotfilename");
  EXPECT_EQ(host_.Transcript(), "");
}

TEST_F(StartupDeathTest, UnreadableNumbersEndBeforeAnyWindow) {
  // Each abnormal end has a code of its own.
  EXPECT_EXIT(Start({Ident(), "x46", "1", "1"}), ExitedWithCode(kExitBadProofType),
              "Nachweistyp nicht lesbar");
  EXPECT_EXIT(Start({Ident(), "46", "abc", "1"}), ExitedWithCode(kExitBadProcessNumber),
              "ProzessNr nicht lesbar");
  EXPECT_EXIT(Start({Ident(), "46", "1", "plot"}), ExitedWithCode(kExitBadPlotNumber),
              "Plotfilename nicht lesbar");
  EXPECT_EQ(host_.Transcript(), "");  // the window library was never started
}

TEST_F(StartupDeathTest, IdentifierThatNamesNoFileGivesTheUsageLine) {
  // Empty, or a folder: the work files would be "_01.INP" and its kin in
  // the current folder or in that folder.
  for (const std::string& ident : {std::string(), work_ + "/", work_ + "\\"}) {
    SCOPED_TRACE(ident);
    EXPECT_EXIT(Start({ident, "46", "1", "1"}), ExitedWithCode(kExitUsage),
                "usage: stairs Bauteilkennung Nachweistyp ProzessNr Plotfilename");
    EXPECT_EQ(host_.Transcript(), "");
    EXPECT_EQ(Files(), std::vector<std::string>{"temp"});
  }
}

TEST_F(StartupDeathTest, TooLongIdentifierIsRefused) {
  // The limit is said on stderr and in a box.
  const std::string ident(261, 'A');
  EXPECT_EXIT(Start({ident, "46", "1", "1"}), ExitedWithCode(kExitIdentTooLong),
              "Bauteilkennung zu lang \\(mehr als 253 Zeichen\\)");
  EXPECT_NE(host_.Transcript().find("| ABBRUCH\n| Bauteilkennung zu lang (mehr als 253 Zeichen)\n"),
            std::string::npos)
      << host_.Transcript();
  EXPECT_EQ(host_.Transcript().find("frame title"), std::string::npos);
  // Every work file is the identifier and a suffix of 7 characters
  // ("_01.INP"), or of 8 from process number 100 on: 260 characters hold
  // an identifier of 253, or 252.
  struct Case {
    std::size_t length;
    const char* process;
    bool refused;
    const char* limit;
  } cases[] = {{254, "1", true, "253"}, {258, "1", true, "253"}, {260, "1", true, "253"},
               {253, "1", false, ""},  {253, "100", true, "252"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // A path of that length in the work folder, whose folder is there.
    std::string ident = work_ + "/";
    ident += std::string(c.length - ident.size(), 'B');
    ASSERT_EQ(ident.size(), c.length);
    if (c.refused) {
      EXPECT_EXIT(Start({ident, "46", c.process, "1"}), ExitedWithCode(kExitIdentTooLong),
                  std::string("Bauteilkennung zu lang \\(mehr als ") + c.limit + " Zeichen");
      EXPECT_NE(host_.Transcript().find(std::string("| Bauteilkennung zu lang (mehr als ") +
                                        c.limit + " Zeichen)"),
                std::string::npos);
    } else {
      // Past the start check: the session starts on a new staircase.
      Script("button 8\nclick 445 408\nbutton 2\n");
      EXPECT_EXIT(Start({ident, "46", c.process, "1"}), ExitedWithCode(0), "");
    }
    for (const std::string& name : Files()) EXPECT_NE(name[0], 'B') << name;
  }
}

TEST_F(StartupDeathTest, AnOutputFolderThatTakesNothingEndsTheStart) {
  // The output folder below a plain file cannot be made; a folder without
  // write permission (for a user other than root) takes no file.  Either
  // ends the start on standard error with its own code, before any file.
  std::ofstream(work_ + "/plain") << "not a folder\n";
  std::vector<std::pair<std::string, std::string>> cases = {
      {work_ + "/plain/out", "Not a directory"}, {work_ + "/plain", "Not a directory"}};
  if (geteuid() != 0) {
    fs::create_directories(work_ + "/locked");
    fs::permissions(work_ + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({work_ + "/locked", "Permission denied"});
  }
  for (const auto& [folder, cause] : cases) {
    SCOPED_TRACE(folder);
    host::Config c = host::GetConfig();
    c.out_dir = folder;
    host::SetConfig(c);
    EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(host::kOutputFolderExit),
                "HOST_OUT " + folder + ": " + cause);
    EXPECT_FALSE(fs::exists(host_.Dir() + "/out/transcript.txt"));
  }
}

TEST_F(StartupDeathTest, MissingTempAloneGivesTheInstallationBox) {
  unsetenv("TEMP");
  EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(kExitEnvironment), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| ABBRUCH\n| QMT ist nicht korrekt installiert\n"
                   "| (DATA, EXEC oder/und TEMP unbekannt)\n| nicht gesetzt: TEMP\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("frame title"), std::string::npos);
}

TEST_F(StartupDeathTest, TempThatTakesNoFileEndsTheStart) {
  // TEMP set, but to no folder that takes files: the box names the
  // variable, the folder and the cause.
  std::ofstream(work_ + "/plain") << "not a folder\n";
  std::vector<std::pair<std::string, std::string>> cases = {
      {work_ + "/gone", "nicht vorhanden"},
      {work_ + "/plain", "ein Teil des Pfades ist kein Ordner"},
      {"", "nicht vorhanden"}};
  if (geteuid() != 0) {
    fs::create_directories(work_ + "/locked");
    fs::permissions(work_ + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({work_ + "/locked", "keine Zugriffsberechtigung"});
  }
  for (const auto& [folder, cause] : cases) {
    SCOPED_TRACE(folder);
    setenv("TEMP", folder.c_str(), 1);
    EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(kExitEnvironment), "");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| ABBRUCH\n| Der Ordner für temporäre Dateien ist nicht "
                     "beschreibbar:\n| TEMP = " + folder + "\n| " + cause + "\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("frame title"), std::string::npos);
  }
}

TEST_F(StartupDeathTest, MissingPrivateDataPathIsNamed) {
  host_.Use_Script("", "");
  unsetenv("EXEC");
  EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(kExitEnvironment), "");
  EXPECT_NE(host_.Transcript().find("| nicht gesetzt: HOST_PRIVATE_DATA, EXEC\n"),
            std::string::npos)
      << host_.Transcript();
  // The private data path alone missing does not blame DATA, EXEC or TEMP.
  setenv("EXEC", (std::string(STAIRS_SOURCE_DIR) + "/data/exec").c_str(), 1);
  host_.Use_Script("", "");
  EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(kExitEnvironment), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| QMT ist nicht korrekt installiert\n| nicht gesetzt: HOST_PRIVATE_DATA\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("TEMP unbekannt"), std::string::npos) << t;
}

TEST_F(StartupDeathTest, MissingPositionFolderEndsWithItsCode) {
  EXPECT_EXIT(Start({work_ + "/gone/TRP1", "46", "1", "1"}),
              ExitedWithCode(kExitNoPositionFolder), "");
  EXPECT_NE(host_.Transcript().find("| Positionsordner " + work_ + "/gone nicht vorhanden\n"),
            std::string::npos)
      << host_.Transcript();
}

TEST(StartupTitleTest, TheColonStandsOnlyBetweenNumberAndDesignation) {
  struct Case {
    const char* number;
    const char* designation;
    const char* title;
  };
  const Case cases[] = {{"12a", "Treppenhaus Nord", " Position 12a:Treppenhaus Nord"},
                        {"12a", "", " Position 12a"},
                        {"", "Treppenhaus Nord", " Position Treppenhaus Nord"},
                        {"", "", " Position"}};
  for (const Case& c : cases) {
    Position_Ident_Rec ident{};
    std::snprintf(ident.number, sizeof ident.number, "%s", c.number);
    std::snprintf(ident.designation, sizeof ident.designation, "%s", c.designation);
    EXPECT_EQ(Position_Title(ident), c.title);
  }
}

TEST_F(StartupDeathTest, OtherProofTypeShowsTheMainSheetAndEnds) {
  std::ofstream(work_ + "/TRP1_01.TXT") << "12a:Treppenhaus Nord\n";
  const auto before = Files();
  EXPECT_EXIT(Start({Ident(), "45", "1", "1"}), ExitedWithCode(0), "");
  EXPECT_EQ(Files(), before);  // no work file written
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("frame title \" Position 12a:Treppenhaus Nord\""), std::string::npos) << t;
  EXPECT_EQ(t.find("message"), std::string::npos) << t;
}

TEST_F(StartupDeathTest, StaircaseSessionEndsThroughButtonEight) {
  // "Ende" opens the finish sheet; "nicht speichern" ends with 0.
  Script("snapshot main.png\nbutton 8\nclick 445 408\nbutton 2\n");
  EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(host_.Dir() + "/out/main.png"));
}

TEST_F(StartupDeathTest, CloseRequestEndsTheSessionOnlyWhenConfirmed) {
  // Declined, the program goes on waiting until the script runs out (97);
  // confirmed, it ends with 0.
  struct Case {
    const char* answer;
    int exit_code;
    const char* transcript;
  };
  for (const Case& c : {Case{"no", 97, "| Aktuelle Bearbeitung abbrechen?"},
                        Case{"yes", 0, "answer yes (script)"}}) {
    Script(std::string("close\nanswer ") + c.answer + "\n");
    EXPECT_EXIT(Start({Ident(), "46", "1", "1"}), ExitedWithCode(c.exit_code), "") << c.answer;
    EXPECT_NE(host_.Transcript().find(c.transcript), std::string::npos) << host_.Transcript();
  }
}

TEST(LookSettings, DefaultsAndEnvironment) {
  const char* names[] = {"BUTTON.CI", "MENUE.CI", "SHADOW.CI", "SUNNY.CI", "DARK.CI",
                         "MENUE.SPACE", "MENUE.FONT", "SCREENSAVE.FUNC", "SCREENSAVE.DELAY",
                         "MOUSE.DCDT", "MOUSE.CKEY", "MENUE.CLKT"};
  for (const char* n : names) unsetenv(n);
  Look_Settings_Rec s;
  Read_Look_Settings(&s);
  EXPECT_EQ(s.menue_ci[0], 148);
  EXPECT_EQ(s.dark_ci[2], 24);
  EXPECT_EQ(s.menue_space, 9);
  EXPECT_EQ(s.screensave_func, 1);
  EXPECT_EQ(s.screensave_delay, 120);
  EXPECT_EQ(s.mouse_dcdt, 3);
  EXPECT_EQ(s.menue_clkt, 2);

  setenv("MENUE.CI", "10 20", 1);          // two integers: default kept
  setenv("BUTTON.CI", "1 2 3 rest", 1);    // three integers and more: taken
  setenv("SCREENSAVE.FUNC", "0", 1);
  setenv("MENUE.SPACE", "x", 1);
  Read_Look_Settings(&s);
  EXPECT_EQ(s.menue_ci[0], 148);
  EXPECT_EQ(s.menue_ci[1], 116);
  EXPECT_EQ(s.menue_ci[2], 79);
  EXPECT_EQ(s.button_ci[0], 1);
  EXPECT_EQ(s.button_ci[2], 3);
  EXPECT_EQ(s.screensave_func, 0);
  EXPECT_EQ(s.menue_space, 9);
  for (const char* n : names) unsetenv(n);
}

}  // namespace
