// The staircase session end to end: the program started as the desktop
// starts it (in a child process), the form edited by a script of user
// steps, and the work files and the exit code checked afterwards.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/exit_codes.hpp"
#include "common/replacing_file.hpp"
#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "dialogs/view_internal.hpp"
#include "events.hpp"
#include "screen.hpp"
#include "headless.hpp"
#include "support/owned_records.hpp"
#include "support/window_user.hpp"
#include "host/winlib.h"
#include "support/xvfb_server.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/safety_factors.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/model/step_rules.hpp"
#include "stairs/dialogs/loads_dialog.hpp"
#include "stairs/dialogs/session_files.hpp"
#include "stairs/dialogs/startup.hpp"
#include "support/text_files.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using test_support::Count_Of;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The unprivileged user (and group) "nobody", as whom a child of the tests
// runs the program where another user's run is meant.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// Makes this process (a test's child) the other user.  With keep_reading it
// may still read and search every folder (CAP_DAC_READ_SEARCH), so that it
// finds the source tree's data wherever that lies; what it may write stays
// bound to its permissions.  false when it cannot change its user.
bool Become_Other_User(bool keep_reading) {
  if (keep_reading && prctl(PR_SET_KEEPCAPS, 1) != 0) return false;
  if (setgroups(0, nullptr) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0)
    return false;
  if (!keep_reading) return true;
  __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[2]{};
  caps[0].effective = caps[0].permitted = 1u << CAP_DAC_READ_SEARCH;
  return syscall(SYS_capset, &head, caps) == 0;
}

// The names in a folder and their contents (a "<kind>" for what is not a
// regular file).
std::vector<std::pair<std::string, std::string>> Folder_State(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> state;
  for (const auto& e : fs::directory_iterator(folder))
    state.emplace_back(e.path().filename(),
                       fs::is_regular_file(fs::symlink_status(e.path())) ? Slurp(e.path())
                                                                           : "<other>");
  std::sort(state.begin(), state.end());
  return state;
}

// Screen points of the form on the 1024 x 768 screen: the editor's view
// area starts at (5, 40); a number field at content (x, y) is hit a little
// right of x and above its base line y.
std::string Type_Into(int x, int y, const std::string& value) {
  return "click " + std::to_string(5 + x + 6) + " " + std::to_string(40 + y - 4) +
         "\nwait 10\ntype \"" + value + "\"\nkey ENTER\n";
}
// "Ende", a choice on the finish sheet and OK. The sheet is centred on the
// screen; its view area starts at (392, 314).
std::string Finish(int choice) {
  const int y[] = {102, 38, 70, 120};  // choice 0, 1, 2, 3
  return "button 8\nclick 445 " + std::to_string(314 + y[choice] - 4) + "\nbutton 2\n";
}
const std::string kRiser = Type_Into(175, 331, "18");  // the field "s ="
const std::string kSteps = Type_Into(210, 30, "7");    // steps per flight
// File sizes for a full disk: room for the input alone, and for the input
// and a document without results but not for the result files of a
// landing's load cases.
constexpr long kInputRoom = 6000;
constexpr long kDocumentRoom = 50000;

class SessionDeathTest : public ::testing::Test {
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
  // An older pair of input and document of a Eurocode position on the
  // user's annex set "Probe" (alpha_cc 0.85) in <dir>/dram/NADS/1.NAD,
  // DRAM set: the set's file and the input's text.
  void Eurocode_Position_On_A_User_Set(std::string* set_file, std::string* input);
  std::string Ident() const { return work_ + "/TRP1"; }
  std::string Input() const { return work_ + "/TRP1_01.INP"; }
  std::string Document() const { return work_ + "/TRP1_01.UVD"; }

  // Starts the program as the desktop does; file_limit > 0 caps the size
  // of every file the program writes (a full disk), with the size signal
  // ignored from the start or left to the program.
  [[noreturn]] void Start(long file_limit = 0, bool ignore_size_signal = true) {
    if (file_limit > 0) {
      signal(SIGXFSZ, ignore_size_signal ? SIG_IGN : SIG_DFL);
      rlimit l{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
      setrlimit(RLIMIT_FSIZE, &l);
    }
    std::vector<std::string> args = {"stairs", Ident(), "46", "1", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Stairs_Main(static_cast<int>(args.size()), argv.data());
  }

  // Starts the program as another user (Become_Other_User).
  [[noreturn]] void Start_As_Other_User(bool keep_reading) {
    if (!Become_Other_User(keep_reading)) {
      std::fprintf(stderr, "cannot become user %d\n", static_cast<int>(kOtherUser));
      _exit(99);
    }
    Start();
  }
  // Lets the other user into the test's folders: the output folder (a
  // fresh transcript) and TEMP writable, the position folder with `mode`
  // and the group the two users share.
  void Open_To_Other_User(mode_t position_mode) {
    ASSERT_EQ(chmod(host_.Dir().c_str(), 0755), 0);
    const std::string out = host_.Dir() + "/out";
    fs::create_directories(out);
    fs::remove(out + "/transcript.txt");
    ASSERT_EQ(chmod(out.c_str(), 0777), 0);
    ASSERT_EQ(chmod((work_ + "/temp").c_str(), 0777), 0);
    ASSERT_EQ(chown(work_.c_str(), 0, kOtherGroup), 0);
    ASSERT_EQ(chmod(work_.c_str(), position_mode), 0);
  }

  // A new staircase; its design parameters stay the fixture's to the end.
  Stairs_Record Defaults() {
    Stairs_Record r{};
    Stairs_Defaults(&r);
    owned_.emplace_back(r.bar_options);
    return r;
  }
  // The staircase as the input file holds it now.
  Stairs_Record Saved() {
    Stairs_Record r{};
    Stairs_Defaults(&r);
    std::FILE* f = std::fopen(Input().c_str(), "r");
    EXPECT_NE(f, nullptr);
    if (f) {
      EXPECT_EQ(Read_Stairs_Input(f, &r), 0);
      std::fclose(f);
    }
    owned_.emplace_back(r.bar_options);
    return r;
  }
  // An input file of a new staircase, changed by `edit`, and an old document.
  template <class Edit>
  void Old_Files(Edit edit) {
    Stairs_Record r = Defaults();
    edit(r);
    ASSERT_EQ(Save_Stairs_Input(Input().c_str(), &r), 0);
    std::ofstream(Document()) << "#CONTENTS\nold document\n";
  }

  // The old files of the save tests: an input, a document, an error list
  // and a basis of another input (riser 16) ...
  void Files_Of_Another_Input() {
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    std::ofstream(work_ + "/TRP1_01.ERR") << "old list\n";
    std::ofstream(work_ + "/TRP1_01.UVB") << "old basis\n";
  }
  // ... or the four files as a save designs them (without the basis on
  // request: a save that keeps the viewed design writes it).
  void Designed_Files(bool with_basis) {
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    if (!with_basis) fs::remove(work_ + "/TRP1_01.UVB");
  }
  // The position's files and their contents, without TEMP and without an
  // empty temporary file of the last seconds (its writer might be just
  // about to take it: a later start removes it).
  std::vector<std::pair<std::string, std::string>> Position_Files() {
    std::vector<std::pair<std::string, std::string>> state = Folder_State(work_);
    state.erase(std::remove_if(state.begin(), state.end(),
                               [](const auto& e) {
                                 return e.first == "temp" ||
                                        (e.second.empty() && e.first.size() > 11 &&
                                         e.first.rfind("TRP1_01.", 0) == 0 &&
                                         Is_Temp_Name_Of(e.first.c_str(),
                                                         e.first.substr(0, 11)));
                               }),
                state.end());
    return state;
  }

  Headless_Host host_;
  std::string work_;
  std::vector<test_support::Owned_Bar_Options> owned_;
};

TEST_F(SessionDeathTest, NewStaircaseIsSavedWithoutUpdateAndReadAgain) {
  std::ofstream(Document()) << "old document\n";
  Script(kRiser + kSteps + Type_Into(175, 30, "2.95") + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_FALSE(fs::exists(Document())) << "the old result document is stale";
  Stairs_Record r = Saved();
  EXPECT_DOUBLE_EQ(r.riser, 18);
  EXPECT_EQ(r.steps_per_flight, 7);
  EXPECT_EQ(r.flight_count, 3);  // 2.95 flights: trunc(2.95 + 0.1)
  EXPECT_DOUBLE_EQ(r.total_rise, 3 * 137.5);  // H follows m; the storey height stays
  EXPECT_EQ(r.step_rules_on, 0);

  // The second run opens the saved staircase in the form; written back
  // after an event and saved again, it is the same.
  const std::string first = Slurp(Input());
  Script("button 7\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_EQ(Slurp(Input()), first);
  EXPECT_EQ(host_.Transcript().find("Lesefehler"), std::string::npos);
}

TEST_F(SessionDeathTest, StepRulesAdjustTheOtherValues) {
  Old_Files([](Stairs_Record& r) { r.step_rules_on = 1; });
  const Stairs_Record before = Saved();
  // A riser of 15 cm on a storey height of 137.5 cm needs 10 steps; the
  // tread follows the step count.
  Script(Type_Into(175, 331, "15") + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  Stairs_Record r = Saved();
  EXPECT_DOUBLE_EQ(r.riser, 15) << host_.Transcript();
  EXPECT_EQ(r.steps_per_flight, 10);
  EXPECT_NEAR(r.tread, before.flight_length / 10, 1e-9);
  EXPECT_DOUBLE_EQ(r.total_rise, before.total_rise);
}

TEST_F(SessionDeathTest, EachEndingLeavesItsInputAndDocument) {
  // The old input has a riser of 16 cm; the form changes it to 18 cm.
  enum Kept { Old, New, None };
  struct Ending {
    const char* name;
    std::string steps;
    int exit_code;
    Kept input, document;
    std::string says;  // in the transcript
    // The old input and its document as the program saves and designs
    // them (a document is kept only where it is what a design gives now).
    bool as_saved = false;
  };
  // What was viewed or printed is the design of the form, named as the
  // position's document.
  const std::string viewed = "document viewed: TRP1_01.pdf";
  const Ending endings[] = {
      {"save and recalculate", kRiser + Finish(1), 1, New, New, ""},
      {"view, then save and recalculate", kRiser + "button 5\n" + Finish(1), 1, New, New, viewed},
      {"save without update", kRiser + Finish(2), 1, New, None, ""},
      {"not saved after a view", kRiser + "button 5\nbutton 6\n" + Finish(0), 0, Old, Old,
       viewed},
      // The input was written: the code says so, whatever the end.
      {"save without ending, then not saved", kRiser + Finish(3) + Finish(0), 1, New, None,
       "| Die Eingabedaten sind gespeichert:\n| " + Input()},
      {"save without ending, then closed", kRiser + Finish(3) + "close\nanswer yes\n", 1, New,
       None, "answer yes (script)"},
      // An input saved as it stands keeps the document designed from it.
      {"unchanged, saved without ending", Finish(3) + Finish(0), 1, Old, Old,
       "| Die Eingabedaten sind gespeichert:\n| " + Input() +
           "\n| Sie sind unverändert, ihre Druckliste bleibt.\n",
       true},
      {"changed back, saved without ending",
       kRiser + Type_Into(175, 331, "16") + Finish(3) + Finish(0), 1, Old, Old,
       "ihre Druckliste bleibt", true},
      {"unchanged, saved without update", "button 7\n" + Finish(2), 1, Old, Old, "", true},
      {"changed, saved without ending after one unchanged",
       Finish(3) + kRiser + Finish(3) + Finish(0), 1, New, None,
       "| Die Druckliste der vorigen Eingabe ist entfernt;\n", true},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    const std::string errors = work_ + "/TRP1_01.ERR";
    if (e.as_saved) {
      Script(Finish(1));
      EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    } else {
      std::ofstream(errors) << "old list\n";
    }
    const std::string input = Slurp(Input()), document = Slurp(Document()),
                      old_errors = Slurp(errors);
    Script(e.steps);
    EXPECT_EXIT(Start(), ExitedWithCode(e.exit_code), "");
    // The error list goes with its document.
    if (e.document == None) {
      EXPECT_FALSE(fs::exists(errors));
    } else {
      EXPECT_EQ(Slurp(errors) == old_errors, e.document == Old);
    }
    if (e.input == Old) {
      EXPECT_EQ(Slurp(Input()), input);
    } else if (e.input == New) {
      EXPECT_DOUBLE_EQ(Saved().riser, 18);
    }
    if (e.document == Old) {
      EXPECT_EQ(Slurp(Document()), document);
    } else if (e.document == None) {
      EXPECT_FALSE(fs::exists(Document()));
    } else if (e.document == New) {
      EXPECT_NE(Slurp(Document()).find("Stufenh\x94he s = 18.00 cm"), std::string::npos);
    }
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find(e.says), std::string::npos) << t;
    // The basis of a document goes with it; the old document of the
    // fixture has none.
    const std::string basis = work_ + "/TRP1_01.UVB";
    EXPECT_EQ(fs::exists(basis), e.document == New || (e.document == Old && e.as_saved));
    // Nothing else is left: neither temporary files beside the position's
    // nor the session's own document in TEMP.
    for (const auto& f : fs::directory_iterator(work_))
      EXPECT_TRUE(f.path() == Input() || f.path() == Document() || f.path() == errors ||
                  f.path() == basis || f.path() == work_ + "/temp")
          << f.path();
    EXPECT_TRUE(fs::is_empty(work_ + "/temp"));
  }
}

TEST_F(SessionDeathTest, TheSameInputGivesTheSameDocumentInEveryDesign) {
  // A riser the step rules take: the flight's other lengths follow it at
  // full precision, the input file keeps six decimals.
  Old_Files([](Stairs_Record& r) { r.step_rules_on = 1; });
  Script(Type_Into(175, 331, "17,5") + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string input = Slurp(Input());
  // The design of the input as opened, and after other events and designs
  // of the same session.
  std::vector<std::string> documents;
  for (const std::string& steps : {std::string(), std::string("button 7\nbutton 5\nbutton 5\n")}) {
    Script(steps + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), input);
    documents.push_back(Slurp(Document()));
  }
  EXPECT_GT(documents[0].size(), 100000u);
  EXPECT_TRUE(documents[0] == documents[1]);
}

namespace {

// A reading of the partial factors file that fails at one call (1 the
// first), as a read error of the disk would.
int g_factor_reads = 0;
int g_failing_factor_read = 0;
std::string (*const Read_Factor_File_For_Tests)() = Safety_Factor_File_Reader;
std::string Failing_Factor_Reader() {
  if (++g_factor_reads == g_failing_factor_read) return "EEingabe-/Ausgabefehler";
  return Read_Factor_File_For_Tests();
}

}  // namespace

// The view's design reads the partial factors file and fails; the reads
// before and after it, and the save's, find the file.  The view was
// designed with the built-in factors: the save designs again, and its
// document is what a fresh run of the saved input gives.
TEST_F(SessionDeathTest, ADesignWhoseFactorReadFailedIsNotTheSavedDocument) {
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  std::ofstream(work_ + "/TRP1_BOP.EIN") << "V2\n 1.35 1.10\n";
  // The view reads the file for the key it keeps, for the design, for the
  // key again; the save, which has no design of the view to take, for its
  // design and for the basis after it.
  g_factor_reads = 0;
  g_failing_factor_read = 2;
  Safety_Factor_File_Reader = Failing_Factor_Reader;
  Script(kRiser + "button 5\n" + Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  Safety_Factor_File_Reader = Read_Factor_File_For_Tests;
  EXPECT_NE(host_.Transcript().find("| WARNUNG: Teilsicherheitsbeiwerte der Position " + work_ +
                                    "/TRP1_BOP.EIN nicht lesbar: Eingabe-/Ausgabefehler!\n"),
            std::string::npos)
      << host_.Transcript();
  const std::string input = Slurp(Input()), saved = Slurp(Document());
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_TRUE(Slurp(Document()) == saved);
  EXPECT_NE(saved.find("Materialsicherheitsbeiwerte: \xC0" "c = 1.35  \xC0" "s = 1.10 (aus der "
                       "Datei TRP1_BOP.EIN)."),
            std::string::npos);
}

namespace {

// Readings of the partial factors file that fail: the listed calls (1 the
// first), or every one.
std::vector<int> g_failing_reads;
bool g_every_read_fails = false;
std::string Factor_Reader_With_Failures() {
  ++g_factor_reads;
  if (g_every_read_fails ||
      std::find(g_failing_reads.begin(), g_failing_reads.end(), g_factor_reads) !=
          g_failing_reads.end())
    return "EEingabe-/Ausgabefehler";
  return Read_Factor_File_For_Tests();
}

}  // namespace

// The position's factor file gives gamma_c = 1.6; readings of it fail at
// chosen calls of the view and the save.  The saved document is the one a
// fresh run of the saved input designs, or none is saved and the save says
// why; a file that cannot be read at all is named in the document and the
// error list, and a fresh run names it the same way.
TEST_F(SessionDeathTest, AFactorFileThatCannotBeReadAtTheSaveGivesAFreshRunsDocument) {
  // The view reads the file for the key it keeps (1), for its design (2)
  // and for the key again (3); the save for the key it compares (4), then
  // for its design and for the basis after it.  Without a view there is no
  // key to compare: the save reads for its design (1) and the basis (2).
  const std::string view = kRiser + "button 5\n" + Finish(1), save = kRiser + Finish(1);
  const struct {
    const char* what;
    std::string steps;
    std::vector<int> failing;
    bool every = false;
    int exit_code = 1;
    std::string cause;  // the box of a save that keeps the old pair names it
  } cases[] = {
      {"the key of the save: the save designs", view, {4}, false, 1, ""},
      {"the key and the design of the save: the viewed design is taken", view, {4, 5}, false, 1,
       ""},
      {"the basis after the save's design: it designs again", save, {2}, false, 1, ""},
      {"the save's design: it designs again", save, {1}, false, 1, ""},
      {"both designs of the save: nothing is saved", save, {1, 3}, false, 13,
       "von der Bemessung nicht lesbar: Eingabe-/Ausgabefehler"},
      {"the bases after both designs: nothing is saved", save, {2, 4}, false, 13,
       "nach der Bemessung nicht lesbar: Eingabe-/Ausgabefehler"},
      {"every reading", view, {}, true, 1, ""},
  };
  const std::string gamma_file = "\xC0" "c = 1.60  \xC0" "s = 1.15 (aus der Datei TRP1_BOP.EIN).";
  const std::string unreadable =
      " Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar (Eingabe-/Ausgabefehler) und "
      "nicht verwendet";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    std::ofstream(work_ + "/TRP1_BOP.EIN") << "V2\n 1.6 1.15\n";
    const std::string old_input = Slurp(Input()), old_document = Slurp(Document());
    g_factor_reads = 0;
    g_failing_reads = c.failing;
    g_every_read_fails = c.every;
    Safety_Factor_File_Reader = Factor_Reader_With_Failures;
    Script(c.steps);
    EXPECT_EXIT(Start(), ExitedWithCode(c.exit_code), "");
    const std::string t = host_.Transcript();
    if (c.exit_code != 1) {
      Safety_Factor_File_Reader = Read_Factor_File_For_Tests;
      EXPECT_NE(t.find("| anders gelesen, als sie jetzt zu lesen sind.\n| Datei: " + work_ +
                       "/TRP1_BOP.EIN\n| Ursache: " + c.cause + "\n"),
                std::string::npos)
          << t;
      EXPECT_EQ(Slurp(Input()), old_input);
      EXPECT_EQ(Slurp(Document()), old_document);
      continue;
    }
    const std::string input = Slurp(Input()), saved = Slurp(Document()),
                      errors = Slurp(work_ + "/TRP1_01.ERR");
    EXPECT_NE(saved.find("Stufenh\x94he s = 18.00 cm"), std::string::npos);
    EXPECT_EQ(saved.find(gamma_file) == std::string::npos, c.every);
    // The document's notes wrap the line.
    EXPECT_EQ(saved.find(" Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar") !=
                  std::string::npos,
              c.every);
    EXPECT_EQ(errors.find(unreadable + "\n") != std::string::npos, c.every);

    // A fresh run of the saved input, whose readings fail where the file
    // cannot be read at all.
    if (!c.every) Safety_Factor_File_Reader = Read_Factor_File_For_Tests;
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    Safety_Factor_File_Reader = Read_Factor_File_For_Tests;
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_TRUE(Slurp(Document()) == saved);
    EXPECT_TRUE(Slurp(work_ + "/TRP1_01.ERR") == errors);
  }
  g_failing_reads.clear();
  g_every_read_fails = false;
  fs::remove(work_ + "/TRP1_BOP.EIN");
}

// Values typed with more decimals than the input file keeps: designed as
// the file keeps them, so that the session's document is a fresh run's of
// the saved input, and the saved input stays as it is when saved again.
TEST_F(SessionDeathTest, ValuesTypedWithTenDecimalsAreDesignedAsTheFileKeepsThem) {
  // The loads dialog's view starts at (232, 80); the lower landing's extra
  // dead load g at (140, 64) of its first page.
  const std::string landing_load = "button 4\nbutton 10001\nclick 382 140\nwait 10\n"
                                   "type \"1,1234567891\"\nkey ENTER\nbutton 2\n";
  const struct {
    const char* what;
    bool rules;
    std::string typed;
  } cases[] = {
      {"riser", false, Type_Into(175, 331, "17,1234567891")},
      {"riser, the rules derive the others", true, Type_Into(175, 331, "17,1234567891")},
      {"extra dead load of a landing", false, landing_load},
      {"crack width of the design parameters", false,
       "button 4\nbutton 10003\nclick 350 602\nwait 10\ntype \"0,3123456789\"\nkey ENTER\n"
       "button 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Files([&c](Stairs_Record& r) { r.step_rules_on = c.rules; });
    Script(c.typed + "button 5\n" + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    const std::string input = Slurp(Input()), saved = Slurp(Document());
    const Stairs_Record r = Saved();
    if (c.typed == landing_load)
      EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, 1.123457);
    else if (std::string(c.what).find("crack") != std::string::npos)
      EXPECT_DOUBLE_EQ(r.bar_options->Din_Crack_Width, 0.312346);
    else
      EXPECT_DOUBLE_EQ(r.riser, 17.123457);
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_TRUE(Slurp(Document()) == saved);
  }
}

TEST_F(SessionDeathTest, FailedWriteKeepsTheOldInputAndDocument) {
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const std::string input = Slurp(Input()), document = Slurp(Document());
  ASSERT_GT(input.size(), 2000u);
  // Files stop growing at 1000 bytes: the new input cannot be written.
  // The form stays open after the failed save (the edits are not lost);
  // the script then leaves without saving.
  for (int choice : {2, 3}) {
    SCOPED_TRACE(choice);
    Script(kRiser + Finish(choice) + "button 7\n" + Finish(0));
    EXPECT_EXIT(Start(1000), ExitedWithCode(0), "");
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_EQ(Slurp(Document()), document);
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + Input() + "\n| Ursache: Datei zu groß"),
              std::string::npos)
        << t;
    // The form took the help button after the failed save.
    ASSERT_NE(t.find("help GLOBAL_ZQL_046"), std::string::npos) << t;
    EXPECT_LT(t.find("Schreibfehler !!!"), t.find("help GLOBAL_ZQL_046"));
    for (const auto& e : fs::directory_iterator(work_))
      EXPECT_TRUE(e.is_directory() || e.path() == Input() || e.path() == Document())
          << e.path();
  }
}

TEST_F(SessionDeathTest, WorkFilesTheMachineCannotWriteFailTheSave) {
  // Files stop growing at a size that the input, a document of the input
  // listing and its error list take, but not the solver's result files of
  // a landing plate: the calculation cannot run, and "speichern und
  // nochmal rechnen" fails as a whole.  The program itself turns the size
  // signal into a failing write.
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const std::string old_input = Slurp(Input()), old_document = Slurp(Document());
  Script(kRiser + Finish(1));
  EXPECT_EXIT(Start(kDocumentRoom, false), ExitedWithCode(13), "");
  EXPECT_EQ(Slurp(Input()), old_input);
  EXPECT_EQ(Slurp(Document()), old_document);
  std::string t = host_.Transcript();
  // The box names the solver's file and the cause.
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + work_ + "/TRP1_01."), std::string::npos)
      << t;
  EXPECT_NE(t.find("| Ursache: Datei zu groß\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| Eingabedaten und Druckliste bleiben, wie sie waren:"), std::string::npos)
      << t;
  EXPECT_EQ(Count_Of(t, "Fehler bei der FE-Berechnung"), 1) << t;
  EXPECT_EQ(Count_Of(t, "Netzinformation"), 0) << t;
  // Neither an error list, nor the solver's files, nor temporary ones.
  for (const auto& e : fs::directory_iterator(work_))
    EXPECT_TRUE(e.is_directory() || e.path() == Input() || e.path() == Document()) << e.path();

  // A design request under the same limit shows the box and no document.
  Script(kRiser + "button 5\n" + Finish(0));
  EXPECT_EXIT(Start(kDocumentRoom, false), ExitedWithCode(0), "");
  t = host_.Transcript();
  EXPECT_NE(t.find("| Ursache: Datei zu groß\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("document viewed"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Input()), old_input);
  EXPECT_EQ(Slurp(Document()), old_document);

  // With room for the input but not for that document, the input that
  // was written is not put in place either.
  Script(kRiser + Finish(1));
  EXPECT_EXIT(Start(kInputRoom), ExitedWithCode(13), "");
  EXPECT_EQ(Slurp(Input()), old_input);
  EXPECT_EQ(Slurp(Document()), old_document);
  t = host_.Transcript();
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + work_ + "/TRP1_01."), std::string::npos)
      << t;
  EXPECT_NE(t.find("| Eingabedaten und Druckliste bleiben, wie sie waren:"), std::string::npos)
      << t;
  for (const auto& e : fs::directory_iterator(work_))
    EXPECT_TRUE(e.is_directory() || e.path() == Input() || e.path() == Document()) << e.path();
}

TEST_F(SessionDeathTest, AFullFolderIsNamedWithTheCauseOfTheFailedWrite) {
  // Files stop growing at a size that the landings' solver files take,
  // but not the document.  Both the viewed document in TEMP and the
  // position's name the cause of the write that failed, not what later
  // calls left in errno.
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const std::string input = Slurp(Input()), document = Slurp(Document());
  Script("button 5\n" + Finish(1));
  EXPECT_EXIT(Start(2000000), ExitedWithCode(kExitDocumentNotSaved), "");
  const std::string t = host_.Transcript();
  const std::string viewed =
      "| Schreibfehler !!!\n| Datei: " + work_ + "/temp/TRP1_01.UVD" + kTempMark;
  const std::string cause = "/TRP1_01.UVD\n| Ursache: Datei zu groß\n";
  const std::size_t at = t.find(viewed);
  ASSERT_NE(at, std::string::npos) << t;
  EXPECT_EQ(t.find(cause, at), at + viewed.size() + 6) << t;
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + Document() +
                   "\n| Ursache: Datei zu groß\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("Ein-/Ausgabefehler"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_EQ(Slurp(Document()), document);
}

// The file-step hook of a saving run: it counts the steps of the save
// (from the creation of the new input on) and kills the run before the
// chosen one; with g_input_rename_fails it takes the new input away just
// before its rename, which then fails.
std::string g_position;  // the position's input file
int g_kill_at_step = 0;
bool g_saving = false;
bool g_input_rename_fails = false;
void Kill_At_Step(const char* step, const char* path) {
  const std::string what = step, file = path;
  if (what == "create" && file.rfind(g_position + ".", 0) == 0) g_saving = true;
  if (g_saving && --g_kill_at_step == 0) raise(SIGKILL);
  if (g_input_rename_fails && what == "rename" && file == g_position) {
    const fs::path folder = fs::path(g_position).parent_path();
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().string().rfind(g_position + ".", 0) == 0) fs::remove(e.path());
  }
}

TEST_F(SessionDeathTest, AKilledSaveLeavesTheOldFilesOrTheNewOnesWhole) {
  // Each save killed before each step that creates, syncs, renames, closes
  // or removes a file, then a next start: the position's input, document,
  // error list and basis are all as they were before the save, or all as
  // the same save without a kill leaves them.  A set moved aside comes
  // back at the next start.
  const auto changed_pair = [this] { Files_Of_Another_Input(); };
  const auto designed_pair = [this] { Designed_Files(false); };
  const std::string leave = "button 7\n" + Finish(0);
  const struct {
    const char* name;
    std::function<void()> old_files;
    std::string steps;
    bool input_rename_fails;
    int exit_code;  // of the run that is not killed
  } passes[] = {
      {"changed input, designed by the save", changed_pair, kRiser + Finish(1), false, 1},
      {"unchanged input, designed by the save", designed_pair, Finish(1), false, 1},
      {"changed input saved without update", changed_pair, kRiser + Finish(2), false, 1},
      {"unchanged input, its view kept", designed_pair, "button 5\n" + Finish(2), false, 1},
      // The old files go aside and come back.
      {"the new input not put in place", changed_pair, kRiser + Finish(1) + leave, true, 0},
  };
  const auto position_files = [this] { return Position_Files(); };
  int kills = 0;
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.name);
    pass.old_files();
    const auto old_files = position_files();
    auto new_files = old_files;
    // The position's files after kills that left other files than the old.
    std::vector<std::vector<std::pair<std::string, std::string>>> killed_new;
    int old_endings = 0, new_endings = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(step);
      ASSERT_LT(step, 80) << "the save never got through";
      pass.old_files();
      Script(pass.steps);
      const pid_t run = fork();
      ASSERT_GE(run, 0);
      if (run == 0) {
        g_position = Input();
        g_kill_at_step = step;
        g_input_rename_fails = pass.input_rename_fails;
        Set_File_Step_Hook(Kill_At_Step);
        Start();
      }
      int status = 0;
      waitpid(run, &status, 0);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      if (!killed) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == pass.exit_code) << status;
        new_files = position_files();
        break;
      }
      ++kills;
      // A journal left names the set within its folder (a copy recovers alike).
      if (fs::exists(work_ + "/TRP1_01.SAV")) {
        EXPECT_EQ(Slurp(work_ + "/TRP1_01.SAV").find('/'), std::string::npos);
      }
      Script(Finish(0));
      EXPECT_EXIT(Start(), ExitedWithCode(0), "");
      const auto now = position_files();
      if (now == old_files) {
        ++old_endings;
      } else {
        // Compared with the run that is not killed once it has been made.
        const double riser = Saved().riser;
        EXPECT_EQ(riser, pass.steps.rfind(kRiser, 0) == 0 ? 18 : 16);
        ++new_endings;
        killed_new.push_back(now);
      }
      EXPECT_TRUE(fs::is_empty(work_ + "/temp"));
    }
    for (const auto& state : killed_new) EXPECT_EQ(state, new_files);
    std::printf("%s: %d kills, %d left the old files, %d the new ones\n", pass.name,
                old_endings + new_endings, old_endings, new_endings);
    std::fflush(stdout);  // (not once more by a child's exit)
    EXPECT_GT(old_endings, 0);
  }
  std::printf("kill points tried: %d\n", kills);
}

// The fault hook of a saving run: from the save's first step on (the
// creation of its input's temporary file) it counts the points at which a
// step may fail, notes each in g_fault_log (step and file, one a line)
// where a log is asked for, and fails the chosen one with g_fault_errno;
// with g_later_removals_fail every removal and restoring step after it
// fails as well.
int g_fault_at = 0;
int g_fault_errno = EIO;
bool g_later_removals_fail = false;
bool g_fault_saving = false;
std::string g_fault_log;
int Fault_At_Point(const char* step, const char* path) {
  const std::string what = step, file = path;
  if (what == "create" && file.rfind(g_position + ".", 0) == 0) g_fault_saving = true;
  if (!g_fault_saving) return 0;
  if (!g_fault_log.empty()) std::ofstream(g_fault_log, std::ios::app) << what << '\t' << file << '\n';
  if (--g_fault_at == 0) return g_fault_errno;
  return g_later_removals_fail && g_fault_at < 0 && (what == "remove" || what == "restore")
             ? g_fault_errno
             : 0;
}

// Whether a fault hook's step is a look at a file (no step that moves one).
bool Is_Look(const std::string& step) {
  return step == "lstat" || step == "stat" || step == "open" || step == "read";
}

// The causes of the faults as the boxes say them.
std::string Said_Cause(int error) {
  switch (error) {
    case EIO: return "Ein-/Ausgabefehler";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EACCES: return "keine Zugriffsberechtigung";
    default: return "Systemfehler Nr. " + std::to_string(error);
  }
}

// The file a box names for a fault at `path`: a temporary file's target,
// or an old file's that goes aside.
std::string Named_File(const std::string& path) {
  std::size_t mark = path.rfind(kTempMark);
  if (mark == std::string::npos) mark = path.rfind(kAsideMark);
  if (mark == std::string::npos || path.size() - mark != std::strlen(kTempMark) + 6) return path;
  const std::string stem = path.substr(0, mark);
  for (const char* suffix : {".INP", ".UVD", ".ERR", ".UVB", ".SAV"})
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, suffix) == 0) return stem;
  return path;
}

TEST_F(SessionDeathTest, AFaultAtAnyStepOfASaveLeavesTheOldFilesOrTheNewOnesWhole) {
  // Each save, with a changed and with an unchanged input: a run without
  // faults gives its new set of files and the points at which a step can
  // fail; then one run for each point, failed there with an I/O error, and
  // once more with every removal and restoring step after it failing too;
  // each removal (an unlink) also with a full disk and with a refused
  // access.  Each run is followed by a fresh start.  Every run leaves the
  // position's files as they were before the save or as the run without
  // faults left them, each file whole; one that keeps the old files ends
  // with its code and a box that names the file and the cause.  Every
  // point of the save is tried but for the writes and the reads of the
  // solver's files, of which the first of each file is tried (and the last
  // of each solver file).
  const auto changed_pair = [this] { Files_Of_Another_Input(); };
  const auto designed_pair = [this] { Designed_Files(true); };
  const auto designed_without_basis = [this] { Designed_Files(false); };
  const std::string leave = "button 7\n" + Finish(0);
  const struct {
    const char* name;
    std::function<void()> old_files;
    std::string steps;
    int failed_code;  // of a run that kept the old files but for the input's own failure
    int basis_failed_code;  // of one whose basis could not be written
  } scenarios[] = {
      {"changed input, designed by the save", changed_pair, kRiser + Finish(1) + leave, 13, 13},
      {"unchanged input, designed by the save", designed_pair, Finish(1) + leave, 13, 13},
      {"changed input saved without update", changed_pair, kRiser + Finish(2) + leave, 0, 0},
      {"changed input saved without ending", changed_pair, kRiser + Finish(3) + Finish(0), 0, 0},
      // The input is saved, and the kept document stays without a basis.
      {"unchanged input, its view kept", designed_without_basis,
       "button 5\n" + Finish(2) + leave, 0, 1},
  };
  const auto position_files = [this] { return Position_Files(); };
  const auto run = [this](const std::string& log, int fault_at, int cause, bool later) {
    const pid_t child = fork();
    if (child == 0) {
      g_position = Input();
      g_fault_log = log;
      g_fault_at = fault_at;
      g_fault_errno = cause;
      g_later_removals_fail = later;
      Set_File_Fault_Hook(Fault_At_Point);
      Start();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
  };
  int tried = 0;
  std::map<std::string, int> endings, per_step;
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    s.old_files();
    const auto old_files = position_files();
    const std::string log = host_.Dir() + "/points.txt";
    fs::remove(log);
    Script(s.steps);
    ASSERT_EQ(run(log, 0, EIO, false), 1);
    const auto new_files = position_files();
    const auto input_of = [](const std::vector<std::pair<std::string, std::string>>& files) {
      for (const auto& [name, text] : files)
        if (name == "TRP1_01.INP") return text;
      return std::string();
    };
    const bool same_input = input_of(old_files) == input_of(new_files);
    std::vector<std::pair<std::string, std::string>> points;
    {
      std::ifstream in(log);
      for (std::string line; std::getline(in, line);)
        points.emplace_back(line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1));
    }
    ASSERT_GT(points.size(), 5u);
    // The points tried: each but the writes and solver reads, of which the
    // first of each file (and the last solver read of each).
    std::vector<std::size_t> chosen;
    std::map<std::string, std::size_t> first, last;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& [step, path] = points[i];
      if (step != "write" && step != "read") {
        chosen.push_back(i);
        continue;
      }
      const std::string key = step + " " + Named_File(path);
      if (!first.count(key)) first[key] = i;
      if (step == "read") last[key] = i;
    }
    for (const auto& [key, i] : first) chosen.push_back(i);
    for (const auto& [key, i] : last)
      if (first[key] != i) chosen.push_back(i);
    std::sort(chosen.begin(), chosen.end());
    struct Trial {
      std::size_t point;
      int cause;
      bool later;
    };
    std::vector<Trial> trials;
    for (std::size_t i : chosen) {
      trials.push_back({i, EIO, false});
      trials.push_back({i, EIO, true});
      if (points[i].first == "remove")
        for (int cause : {ENOSPC, EACCES}) trials.push_back({i, cause, false});
      if (Is_Look(points[i].first)) trials.push_back({i, EACCES, false});
    }
    for (const Trial& trial : trials) {
      const auto& [step, path] = points[trial.point];
      SCOPED_TRACE(std::to_string(trial.point + 1) + ": " + step + " " + path + " " +
                   std::strerror(trial.cause) + (trial.later ? ", later removals failing" : ""));
      s.old_files();
      Script(s.steps);
      const int code = run("", static_cast<int>(trial.point) + 1, trial.cause, trial.later);
      ++tried;
      ++per_step[step];
      const std::string t = host_.Transcript();
      // The next start: it puts back what a failed put-back left aside and
      // removes what the run could not remove.
      Script(Finish(0));
      EXPECT_EXIT(Start(), ExitedWithCode(0), "");
      const auto now = position_files();
      const bool input = Named_File(path) == Input();
      // (The basis's own writing, before the set goes into place.)
      const bool basis = Named_File(path) == work_ + "/TRP1_01.UVB" &&
                         (step == "create" || step == "write" || step == "sync");
      // A look that fails where the save can do without it (a document
      // whose check cannot read it stays unchecked, as it was) saves the
      // unchanged input beside the old files.
      const bool look = Is_Look(step);
      if (code == 1 && look && now == old_files && same_input) {
        ++endings[std::string(s.name) + ": old files kept, " + step + " " +
                  fs::path(Named_File(path)).filename().string() + " tolerated"];
        continue;
      }
      if (code == 1 && !(basis && s.basis_failed_code == 1)) {
        EXPECT_TRUE(now == new_files) << "a save that failed in silence";
        ++endings[std::string(s.name) + ": new files, " + step +
                  (look ? " " + fs::path(Named_File(path)).filename().string() : "") +
                  " tolerated"];
        continue;
      }
      ASSERT_TRUE(now == old_files) << "neither the old files nor the new ones\n" << t;
      // (A later removal that fails too may fail the set after the input.)
      const int expected = input ? 0 : basis ? s.basis_failed_code : s.failed_code;
      EXPECT_TRUE(code == expected || (trial.later && code == s.failed_code)) << code << "\n" << t;
      // (A failed look names the file and the cause in the box of what it
      // was for: a read, the save, the journal.)
      const std::string box = (look             ? "| Datei: "
                               : step == "read" ? "| Lesefehler !!!\n| Datei: "
                                                : "| Schreibfehler !!!\n| Datei: ") +
                              Named_File(path) + "\n| Ursache: " + Said_Cause(trial.cause) +
                              "\n";
      // (A look that the save does without, followed by removals that
      // fail: the set fails at a removal, and its box names that file.)
      const bool later_failure =
          look && trial.later &&
          t.find("\n| Ursache: " + Said_Cause(trial.cause) + "\n") != std::string::npos &&
          t.find("| Schreibfehler !!!\n| Datei: ") != std::string::npos;
      EXPECT_TRUE(t.find(box) != std::string::npos || later_failure) << t;
      if (s.failed_code == 13 && !input) {
        EXPECT_NE(t.find("| Eingabedaten und Druckliste bleiben, wie sie waren:\n| " + Input() +
                         "\n| " + Document() + "\n"),
                  std::string::npos)
            << t;
      }
      ++endings[std::string(s.name) + ": old files, exit " + std::to_string(code) + ", " + step +
                (look ? " " + fs::path(Named_File(path)).filename().string() : "")];
    }
  }
  std::printf("fault points tried: %d\n", tried);
  for (const auto& [step, count] : per_step) std::printf("  %3d  at %s\n", count, step.c_str());
  for (const auto& [ending, count] : endings) std::printf("  %3d  %s\n", count, ending.c_str());
  std::fflush(stdout);
}

// strace where it is installed: its path, else "".
std::string Strace_Program() {
  for (const char* p : {"/usr/bin/strace", "/bin/strace"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

// Whether this process is traced now.
bool Traced() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  return false;
}

// One run of `start` in a child, traced by strace from its start: the
// `call`s ("openat", "read") on `path` are written to `log` (null: none),
// and where `inject` is given ("EIO:when=3") the one it names fails with
// that errno.  The child's exit code (1000 + status for another end, 99
// when it was not traced within 20 s).
int Run_Traced(const std::function<void()>& start, const std::string& path, const char* call,
               const std::string& inject, const char* log) {
  const pid_t child = fork();
  if (child == 0) {
    // Its sibling may trace it (where only ancestors may by default).
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    for (int i = 0; i < 2000 && !Traced(); ++i) usleep(10000);
    if (!Traced()) _exit(99);
    start();
    _exit(98);
  }
  const pid_t tracer = fork();
  if (tracer == 0) {
    const std::string pid = std::to_string(child), trace = std::string("trace=") + call;
    const std::string fault = std::string("inject=") + call + ":error=" + inject;
    std::vector<const char*> argv = {"strace", "-qq", "-f", "-o", log ? log : "/dev/null",
                                     "-P", path.c_str(), "-e", trace.c_str()};
    if (!inject.empty()) {
      argv.push_back("-e");
      argv.push_back(fault.c_str());
    }
    argv.push_back("-p");
    argv.push_back(pid.c_str());
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    execv(Strace_Program().c_str(), const_cast<char* const*>(argv.data()));
    _exit(97);
  }
  int status = 0, tracer_status = 0;
  waitpid(child, &status, 0);
  waitpid(tracer, &tracer_status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
}

// The calls a traced run made (Run_Traced's log): per call whether it was
// an open for writing.
std::vector<bool> Traced_Calls(const std::string& log, const char* call) {
  std::vector<bool> calls;
  std::ifstream in(log);
  const std::string head = std::string(call) + "(";
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find(head);
    if (at == std::string::npos || line.find("resumed>") != std::string::npos) continue;
    calls.push_back(line.find("O_WRONLY", at) != std::string::npos ||
                    line.find("O_RDWR", at) != std::string::npos);
  }
  return calls;
}

TEST_F(SessionDeathTest, AFailedOpenOrReadOfThePlateSolversInputKeepsTheOldFiles) {
  // "speichern und nochmal rechnen" of an unchanged input whose landings the
  // solver analyses: each open of its input file in turn refused (EACCES),
  // each read of it in turn failed (EIO), by strace.  Every run ends with
  // 13, leaves the old four files whole (no document of an aborted
  // calculation, no basis of one) and names the file and the cause; the
  // fresh start after it finds them as they were.
  const std::string strace = Strace_Program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  Designed_Files(true);
  const auto old_files = Position_Files();
  const std::string fin = work_ + "/TRP1_01.fin", log = host_.Dir() + "/calls.txt";
  const auto start = [this] { Start(); };
  Script(Finish(1));
  fs::remove(log);
  const int plain = Run_Traced(start, fin, "openat,read", "", log.c_str());
  if (plain == 99) GTEST_SKIP() << "this process's children cannot be traced";
  ASSERT_EQ(plain, 1);
  const std::vector<bool> opens = Traced_Calls(log, "openat");
  const std::size_t reads = Traced_Calls(log, "read").size();
  // Each load case of a landing writes the file and the solver reads it.
  ASSERT_GE(opens.size(), 10u);
  ASSERT_GE(reads, opens.size() / 2);
  const struct {
    const char* call;
    const char* error;
    const char* cause;
    std::size_t count;
  } faults[] = {{"openat", "EACCES", "keine Zugriffsberechtigung", opens.size()},
                {"read", "EIO", "Ein-/Ausgabefehler", reads}};
  const auto put_back_old_files = [&] {
    for (const auto& e : fs::directory_iterator(work_))
      if (e.path().filename() != "temp") fs::remove_all(e.path());
    for (const auto& [name, bytes] : old_files)
      std::ofstream(work_ + "/" + name, std::ios::binary) << bytes;
  };
  std::map<std::string, int> endings;
  for (const auto& f : faults) {
    for (std::size_t i = 1; i <= f.count; ++i) {
      SCOPED_TRACE(std::string(f.call) + " " + std::to_string(i));
      put_back_old_files();
      Script(Finish(1));
      const int code =
          Run_Traced(start, fin, f.call, std::string(f.error) + ":when=" + std::to_string(i), nullptr);
      const std::string t = host_.Transcript();
      EXPECT_EQ(code, kExitDocumentNotSaved) << t;
      EXPECT_EQ(Position_Files(), old_files);
      const bool writing = f.call == std::string("openat") && opens[i - 1];
      EXPECT_NE(t.find(std::string(writing ? "| Schreibfehler !!!" : "| Lesefehler !!!") +
                       "\n| Datei: " + fin + "\n| Ursache: " + f.cause + "\n"),
                std::string::npos)
          << t;
      EXPECT_NE(t.find("| Eingabedaten und Druckliste bleiben, wie sie waren:\n"),
                std::string::npos)
          << t;
      // A fresh start finds the old set and nothing to put back.
      Script(Finish(0));
      EXPECT_EXIT(Start(), ExitedWithCode(0), "");
      EXPECT_EQ(Position_Files(), old_files);
      EXPECT_TRUE(fs::is_empty(work_ + "/temp"));
      ++endings[std::string(f.call) + " " + f.error + (writing ? " (to write)" : "") + ": exit " +
                std::to_string(code)];
    }
  }
  std::printf("input file of the solver: %zu opens, %zu reads tried\n", opens.size(), reads);
  for (const auto& [ending, count] : endings) std::printf("  %3d  %s\n", count, ending.c_str());
  std::fflush(stdout);
}

TEST_F(SessionDeathTest, AFailedReadOfThePositionTextIsSaidAndTellsNoOtherPosition) {
  // Each read of the position text in turn failed (EIO), and each open
  // refused (EACCES), by strace, in a save without update of the unchanged input of a designed
  // document and in "speichern und nochmal rechnen" of it: each failure is said as a failed open
  // is, and no save takes the position for another one.  The document designed while the text could
  // not be read stays at the next save (which reads it), and its box says why it is not checked.
  const std::string strace = Strace_Program();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const std::string text = work_ + "/TRP1_01.TXT", log = host_.Dir() + "/calls.txt";
  const auto start = [this] { Start(); };
  const auto warning = [&](const std::string& cause) {
    return "| WARNUNG: Positionstext " + text + " nicht lesbar: " + cause + "!\n";
  };
  const auto unread_now = [&](const std::string& cause) {
    return "| Der Positionstext ist nicht lesbar:\n| " + text + "\n| Ursache: " + cause + "\n";
  };
  const auto unread_then = [&](const std::string& cause) {
    return "| Sie wurde bemessen, als der Positionstext nicht lesbar war:\n| " + text +
           "\n| Ursache: " + cause + "\n";
  };
  const struct {
    const char* call;
    const char* error;
    const char* cause;
  } faults[] = {{"read", "EIO", "Ein-/Ausgabefehler"}, {"openat", "EACCES", "keine Zugriffsberechtigung"}};
  const std::string position = " POS. 12A: Treppe Haus Nord \n";
  std::map<std::string, int> endings;
  // Three lines are read to their third line's end, one to the end of
  // the file: a read that fails after all its bytes came is a failure too.
  for (const char* form : {"Treppe\n12A\nTreppe Haus Nord\n", "12A:Treppe Haus Nord\n"}) {
    SCOPED_TRACE(form);
    fs::remove_all(work_);
    Set_Program_Environment(host_.Dir());
    std::ofstream(text) << form;
    Designed_Files(true);
    ASSERT_NE(Slurp(Document()).find(position), std::string::npos);
    const auto old_files = Position_Files();
    const auto put_back_old_files = [&] {
      for (const auto& e : fs::directory_iterator(work_))
        if (e.path().filename() != "temp") fs::remove_all(e.path());
      for (const auto& [name, bytes] : old_files)
        std::ofstream(work_ + "/" + name, std::ios::binary) << bytes;
    };
    for (const int choice : {2, 1}) {
      SCOPED_TRACE(choice);
      put_back_old_files();
      Script(Finish(choice));
      fs::remove(log);
      const int plain = Run_Traced(start, text, "openat,read", "", log.c_str());
      if (plain == 99) GTEST_SKIP() << "this process's children cannot be traced";
      ASSERT_EQ(plain, 1);
      for (const auto& f : faults) {
        const std::size_t calls = Traced_Calls(log, f.call).size();
        ASSERT_GE(calls, 2u);  // at the start, and at the save
        for (std::size_t i = 1; i <= calls; ++i) {
          SCOPED_TRACE(std::string(f.call) + " " + std::to_string(i));
          put_back_old_files();
          Script(Finish(choice));
          const int code = Run_Traced(start, text, f.call,
                                      std::string(f.error) + ":when=" + std::to_string(i), nullptr);
          const std::string t = host_.Transcript();
          EXPECT_EQ(code, 1) << t;
          EXPECT_NE(t.find(warning(f.cause)), std::string::npos) << t;
          EXPECT_EQ(t.find("Nummer oder Bezeichnung der Position"), std::string::npos) << t;
          const std::string document = Slurp(Document());
          ASSERT_FALSE(document.empty());
          std::string ending;
          if (choice == 2) {
            // Kept; where the save's own reading failed, unchecked and said.
            EXPECT_EQ(Position_Files(), old_files);
            ending = t.find(unread_now(f.cause)) != std::string::npos ? "kept, unchecked" : "kept";
          } else {
            // Designed anew, with the position or, from a failed reading,
            // without it; the next save keeps it.
            const bool printed = document.find(position) != std::string::npos;
            Script(Finish(2));
            EXPECT_EXIT(Start(), ExitedWithCode(1), "");
            const std::string next = host_.Transcript();
            EXPECT_EQ(Slurp(Document()), document);
            EXPECT_EQ(next.find(unread_then(f.cause)) == std::string::npos, printed) << next;
            ending = printed ? "designed with the position, kept"
                             : "designed without the position, kept unchecked";
          }
          ++endings[std::string(std::strchr(form, ':') ? "one line" : "three lines") + ", " +
                    (choice == 2 ? "saved without update" : "designed") + ", " + f.call + " " +
                    f.error + " " + std::to_string(i) + " of " + std::to_string(calls) + ": " +
                    ending];
        }
      }
    }
  }
  // The reading of each save itself failed (and was said) at least once.
  for (const char* form : {"one line, ", "three lines, "})
    for (const char* save : {"saved without update, read", "designed, read",
                             "saved without update, openat", "designed, openat"}) {
      int unchecked = 0;
      for (const auto& [ending, count] : endings)
        if (ending.rfind(std::string(form) + save, 0) == 0 &&
            ending.find("unchecked") != std::string::npos)
          unchecked += count;
      EXPECT_GE(unchecked, 1) << form << save;
    }
  for (const auto& [ending, count] : endings) std::printf("  %3d  %s\n", count, ending.c_str());
  std::fflush(stdout);
}

// A run that ends through exit() at the first sync of the document's
// temporary file (as the host ends for an output it cannot write).
void Exit_At_The_Documents_Sync(const char* step, const char* path) {
  if (std::string(step) == "sync" && std::string(path).find(".UVD.") != std::string::npos)
    std::exit(12);
}

TEST_F(SessionDeathTest, ARunThatEndsDuringASaveLeavesNoTemporaryFiles) {
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const auto before = Folder_State(work_);
  Script(kRiser + Finish(1));
  const pid_t run = fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    Set_File_Step_Hook(Exit_At_The_Documents_Sync);
    Start();
  }
  int status = 0;
  waitpid(run, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 12) << status;
  EXPECT_EQ(Folder_State(work_), before);
  EXPECT_TRUE(fs::is_empty(work_ + "/temp"));
}

TEST_F(SessionDeathTest, ANewInputThatCannotBePutInPlaceKeepsTheOldPair) {
  // Each save whose new input is written but cannot be renamed into place:
  // the old input, its document and its error list stay byte for byte; the
  // form stays open, and the script then leaves without saving.
  for (int choice : {1, 2, 3}) {
    SCOPED_TRACE(choice);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    const std::string errors = work_ + "/TRP1_01.ERR";
    std::ofstream(errors) << "old list\n";
    const std::string input = Slurp(Input()), document = Slurp(Document());
    Script(kRiser + Finish(choice) + "button 7\n" + Finish(0));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      g_position = Input();
      g_kill_at_step = 0;  // never killed
      g_input_rename_fails = true;
      Set_File_Step_Hook(Kill_At_Step);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_EQ(Slurp(Document()), document);
    EXPECT_EQ(Slurp(errors), "old list\n");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + Input() +
                     "\n| Ursache: nicht vorhanden\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(Count_Of(t, "Schreibfehler"), 1) << t;
    for (const auto& e : fs::directory_iterator(work_))
      EXPECT_TRUE(e.path() == Input() || e.path() == Document() || e.path() == errors ||
                  e.path() == work_ + "/temp")
          << e.path();
  }
}

TEST_F(SessionDeathTest, TheViewedDesignIsSavedAsTheSaveWouldDesignIt) {
  // The position's document and error list after "speichern und nochmal
  // rechnen" are the same bytes whether the save designs the input or
  // takes the session's design of it; a design of another input is not
  // taken.
  struct Save {
    const char* name;
    std::string steps;
    int designs;  // landing analyses the run shows
  };
  const Save saves[] = {
      {"designed by the save", kRiser + Finish(1), 1},
      {"the viewed design taken", kRiser + "button 5\n" + Finish(1), 1},
      {"viewed before the change", "button 5\n" + kRiser + Finish(1), 2},
      {"viewed, changed and viewed again",
       Type_Into(175, 331, "17") + "button 5\n" + kRiser + "button 5\n" + Finish(1), 2},
  };
  std::string first_document, first_errors;
  int analyses = 0;  // shown by one design
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    Script(save.steps);
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_DOUBLE_EQ(Saved().riser, 18);
    const std::string document = Slurp(Document()), errors = Slurp(work_ + "/TRP1_01.ERR");
    const int shown = Count_Of(host_.Transcript(), "| Lastkombination:");
    if (first_document.empty()) {
      ASSERT_NE(document.find("Stufenh\x94he s = 18.00 cm"), std::string::npos);
      ASSERT_GT(shown, 0);
      first_document = document;
      first_errors = errors;
      analyses = shown;
      continue;
    }
    EXPECT_TRUE(document == first_document);
    EXPECT_TRUE(errors == first_errors);
    EXPECT_EQ(shown, save.designs * analyses);
  }
}

// The landing's shear at d depends on its thickness: its mesh and the
// finer meshes at its rigid joint's ends follow d. A session that views the
// staircase, thins the lower landing to 11 cm and views it again saves the
// document a fresh run of the saved input gives.
TEST_F(SessionDeathTest, AThinnedLandingViewedAgainIsSavedAsAFreshRunDesignsIt) {
  Old_Files([](Stairs_Record& r) { r.foot_connection = 1; });
  Script("button 5\n" + Type_Into(15, 437, "11") + "button 5\n" + Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const Stairs_Record r = Saved();
  ASSERT_DOUBLE_EQ(r.lower_landing_thickness, 11.0);
  const std::string input = Slurp(Input()), document = Slurp(Document()),
                    errors = Slurp(work_ + "/TRP1_01.ERR");
  char depth[64];
  std::snprintf(depth, sizeof depth, "nicht n\x84her als d = %.1f cm",
                11.0 - std::max(r.lower_landing_cover_top, r.lower_landing_cover_bottom));
  EXPECT_NE(document.find(depth), std::string::npos) << depth;
  EXPECT_NE(document.find("aus Feinnetzen bis"), std::string::npos);

  // A fresh run of the saved input.
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_TRUE(Slurp(Document()) == document);
  EXPECT_TRUE(Slurp(work_ + "/TRP1_01.ERR") == errors);
}

TEST_F(SessionDeathTest, ADesignAfterAViewOfAnotherInputIsSavedAsAFreshRunDesignsIt) {
  // The staircase viewed, one value typed anew, then "speichern und nochmal
  // rechnen": the save designs the changed input after the view's design of
  // the old one in the same run.  Input, document, error list and basis are
  // those a fresh run of the saved input gives, byte for byte.
  struct Pair {
    const char* name;
    void (*old_input)(Stairs_Record&);
    std::string typed;
  };
  const Pair pairs[] = {
      {"width 115 cm, then 125 cm", [](Stairs_Record& r) { r.flight_width = 115; },
       Type_Into(186, 51, "125")},
      {"lower landing 16 cm, then 20 cm", [](Stairs_Record& r) { r.lower_landing_thickness = 16; },
       Type_Into(15, 437, "20")},
      {"one flight, then two", [](Stairs_Record& r) { r.flight_count = 1; },
       Type_Into(175, 30, "2")},
  };
  const std::vector<std::string> files = {Input(), Document(), work_ + "/TRP1_01.ERR",
                                          work_ + "/TRP1_01.UVB"};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    for (const std::string& f : files) fs::remove(f);
    Old_Files(p.old_input);
    Script("button 5\n" + p.typed + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    const int shown = Count_Of(host_.Transcript(), "| Lastkombination:");
    std::vector<std::string> saved;
    for (const std::string& f : files) saved.push_back(Slurp(f));
    ASSERT_NE(saved[1].find("#CONTENTS"), std::string::npos);
    ASSERT_EQ(saved[1].find("old document"), std::string::npos);
    ASSERT_FALSE(saved[3].empty());

    // A fresh run of the saved input.
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    // The view's design of the old input reached the landings' analyses
    // as well.
    const int fresh = Count_Of(host_.Transcript(), "| Lastkombination:");
    EXPECT_GT(fresh, 0);
    EXPECT_GT(shown, fresh);
    for (std::size_t i = 0; i < files.size(); ++i)
      EXPECT_TRUE(Slurp(files[i]) == saved[i]) << files[i];
  }
}

namespace {

// Reads of the partial factors file while the position's document is
// written, one line per document into a log: a design reads the file, a
// copy of the session's document does not.
std::string g_position_document, g_read_log;
bool g_document_pending = false;
int g_reads_while = 0;
std::string Counting_Factor_Reader() {
  if (g_document_pending) ++g_reads_while;
  return Read_Factor_File_For_Tests();
}
void Count_Reads_While_Written(const char* step, const char* path) {
  const std::string s = step;
  if (std::string(path).rfind(g_position_document + ".", 0) != 0) return;
  if (s == "create") {
    g_document_pending = true;
    g_reads_while = 0;
  } else if (s == "sync" && g_document_pending) {
    std::ofstream(g_read_log, std::ios::app) << g_reads_while << "\n";
    g_document_pending = false;
  }
}

}  // namespace

TEST_F(SessionDeathTest, ASaveAfterAViewWithoutAnEditTakesTheViewedDocument) {
  // A new staircase as the example starts it: its concrete's modulus and
  // tensile strength are derived with more decimals than the input file
  // keeps, and writing the input brings them back to full precision.  The
  // save takes the viewed design unless the form changed after the view;
  // either way its document is what a fresh run of the saved input gives.
  struct Save {
    const char* name;
    std::string steps;
    bool designed;  // by the save
  };
  const Save saves[] = {
      {"viewed, saved", Type_Into(175, 331, "17,5") + "button 5\n" + Finish(1), false},
      {"viewed, help opened, saved",
       Type_Into(175, 331, "17,5") + "button 5\nbutton 7\n" + Finish(1), false},
      {"viewed, edited, saved",
       Type_Into(175, 331, "17") + "button 5\n" + Type_Into(175, 331, "17,5") + Finish(1),
       true},
      {"saved without a view", Type_Into(175, 331, "17,5") + Finish(1), true},
  };
  g_position_document = Document();
  g_read_log = host_.Dir() + "/reads.txt";
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    fs::remove(Input());
    fs::remove(Document());
    fs::remove(g_read_log);
    Script(save.steps);
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      Safety_Factor_File_Reader = Counting_Factor_Reader;
      Set_File_Step_Hook(Count_Reads_While_Written);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    // The save wrote the position's document once: a design reads the
    // file while it writes, a copy reads it before.
    EXPECT_EQ(Slurp(g_read_log), save.designed ? "1\n" : "0\n");
    const std::string input = Slurp(Input()), document = Slurp(Document()),
                      errors = Slurp(work_ + "/TRP1_01.ERR");
    ASSERT_NE(document.find("Stufenh\x94he s = 17.50 cm"), std::string::npos);

    // A fresh run of the saved input.
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_TRUE(Slurp(Document()) == document);
    EXPECT_TRUE(Slurp(work_ + "/TRP1_01.ERR") == errors);
  }
}

// The text of a user's annex set "Probe": the German annex with another
// alpha_cc.
std::string User_Set_Text(double alpha_cc) {
  NA_Set_Record set{};
  Reset_NA_Set(&set);
  EXPECT_EQ(Load_NA_Set(0, "Deutschland", &set), 1);
  Free_Wind_Snow_Tables(&set.ec1);
  std::snprintf(set.name, sizeof set.name, "%s", "Probe");
  set.ec2.alpha_cc = alpha_cc;
  std::FILE* f = std::tmpfile();
  Write_NA_File(f, &set);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}
void SessionDeathTest::Eurocode_Position_On_A_User_Set(std::string* set_file,
                                                       std::string* input) {
  const std::string dram = host_.Dir() + "/dram";
  fs::create_directories(dram + "/NADS");
  *set_file = dram + "/NADS/1.NAD";
  std::ofstream(*set_file, std::ios::binary | std::ios::trunc) << User_Set_Text(0.85);
  setenv("DRAM", dram.c_str(), 1);
  Old_Files([](Stairs_Record& r) {
    r.riser = 16;
    r.design_code = 2;
  });
  *input = Slurp(Input());
  const std::string named = "\xAE" "Deutschland" "\xAF";
  ASSERT_NE(input->find(named), std::string::npos);
  input->replace(input->find(named), named.size(), "\xAE" "Probe" "\xAF");
  std::ofstream(Input(), std::ios::binary | std::ios::trunc) << *input;
}

// The same text with other line ends.
std::string With_Crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  return crlf;
}

// The file-step hook of a run whose annex set is edited beside it: at the
// first file the design request puts in place in TEMP, the set file gets
// its new text.
std::string g_temp_folder, g_set_file, g_set_text;
void Edit_Set_After_The_View(const char* step, const char* path) {
  if (g_set_file.empty() || std::string(step) != "rename" ||
      std::string(path).rfind(g_temp_folder, 0) != 0)
    return;
  std::ofstream(g_set_file, std::ios::binary | std::ios::trunc) << g_set_text;
  g_set_file.clear();
}

// The same at the first file the save creates beside the position (its
// input's temporary file).
void Edit_Set_At_The_Save(const char* step, const char* path) {
  if (g_set_file.empty() || std::string(step) != "create" ||
      std::string(path).rfind(g_temp_folder, 0) != 0)
    return;
  std::ofstream(g_set_file, std::ios::binary | std::ios::trunc) << g_set_text;
  g_set_file.clear();
}

TEST_F(SessionDeathTest, AnAnnexSetEditedDuringTheSessionIsReadAgainForTheSave) {
  // A Eurocode position on a set of the user's; the set's file is edited
  // after the design was viewed, then the position is saved with its
  // document.  The saved document is the one a new run of the saved input
  // designs, whichever way the values changed; a file whose values stay
  // (only its line ends changed) keeps the viewed design.
  const std::string dram = host_.Dir() + "/dram";
  fs::create_directories(dram + "/NADS");
  const std::string set_file = dram + "/NADS/1.NAD";
  const auto set_text = User_Set_Text;
  const std::string crlf = With_Crlf(set_text(0.85));
  const struct {
    const char* what;
    std::string before, after;
    bool values_change;
  } cases[] = {
      {"alpha_cc 0.85 to 0.95", set_text(0.85), set_text(0.95), true},
      {"alpha_cc 0.95 to 0.85", set_text(0.95), set_text(0.85), true},
      {"the same values with other line ends", set_text(0.85), crlf, false},
  };
  setenv("DRAM", dram.c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(set_file, std::ios::binary | std::ios::trunc) << c.before;
    Old_Files([](Stairs_Record& r) {
      r.riser = 16;
      r.design_code = 2;
    });
    std::string input = Slurp(Input());
    const std::string named = "\xAE" "Deutschland" "\xAF";
    ASSERT_NE(input.find(named), std::string::npos);
    input.replace(input.find(named), named.size(), "\xAE" "Probe" "\xAF");
    std::ofstream(Input(), std::ios::binary | std::ios::trunc) << input;

    // The design of the set as it was.
    Script(kRiser + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    const std::string unedited = Slurp(Document());
    const int analyses = Count_Of(host_.Transcript(), "| Lastkombination:");
    ASSERT_GT(analyses, 0);
    std::ofstream(Input(), std::ios::binary | std::ios::trunc) << input;

    Script(kRiser + "button 5\n" + Finish(1));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      g_temp_folder = work_ + "/temp/";
      g_set_file = set_file;
      g_set_text = c.after;
      Set_File_Step_Hook(Edit_Set_After_The_View);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    ASSERT_EQ(Slurp(set_file), c.after);
    const std::string saved = Slurp(Document()), errors = Slurp(work_ + "/TRP1_01.ERR");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| WARNUNG: Nationaler Anhang \"Probe\" seit dem Lesen geändert: er "
                     "wird neu gelesen!\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(Count_Of(t, "| Lastkombination:"), (c.values_change ? 2 : 1) * analyses);
    EXPECT_NE(Slurp(Input()).find("\xAE" "Probe" "\xAF"), std::string::npos);

    // A new run of the saved input.
    const std::string saved_input = Slurp(Input());
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), saved_input);
    EXPECT_EQ(host_.Transcript().find("seit dem Lesen"), std::string::npos);
    EXPECT_TRUE(saved == Slurp(Document()));
    EXPECT_TRUE(errors == Slurp(work_ + "/TRP1_01.ERR"));
    EXPECT_EQ(saved == unedited, !c.values_change);
  }
  unsetenv("DRAM");
}

// The file-step hook of a run whose annex set is edited while every design
// of the save writes its document: at each sync of the position's pending
// document the set file gets the other of two texts.
std::string g_set_texts[2];
int g_set_edits = 0;
void Edit_Set_At_Each_Design(const char* step, const char* path) {
  if (std::string(step) != "sync" || std::string(path).rfind(g_temp_folder, 0) != 0) return;
  std::ofstream(g_set_file, std::ios::binary | std::ios::trunc) << g_set_texts[g_set_edits++ % 2];
}

// The annex set changes while each of the save's two designs runs: nothing
// is saved, and the box names the set's file and the cause.
TEST_F(SessionDeathTest, AnAnnexSetChangedDuringEveryDesignOfTheSaveIsNamed) {
  std::string set_file, input;
  ASSERT_NO_FATAL_FAILURE(Eurocode_Position_On_A_User_Set(&set_file, &input));
  const std::string old_document = Slurp(Document());
  Script(kRiser + Finish(1));
  const pid_t run = fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    g_temp_folder = Document() + ".";
    g_set_file = set_file;
    g_set_texts[0] = User_Set_Text(0.95);
    g_set_texts[1] = User_Set_Text(0.85);
    Set_File_Step_Hook(Edit_Set_At_Each_Design);
    Start();
  }
  int status = 0;
  waitpid(run, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitDocumentNotSaved) << status;
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| anders gelesen, als sie jetzt zu lesen sind.\n| Datei: " + set_file +
                   "\n| Ursache: während der Bemessung geändert\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_EQ(Slurp(Document()), old_document);
  unsetenv("DRAM");
}

TEST_F(SessionDeathTest, AnUnchangedInputKeepsItsDocumentOnlyWhereItsBasisStays) {
  // A pair of input and document as a save designs it; then the partial
  // factors file or the user's annex set beside it changes, and the input
  // is saved unchanged without a new document.  The document stays only
  // where it is byte for byte what a fresh run of the saved input gives;
  // where it goes, a box says so and why.
  const std::string dram = host_.Dir() + "/dram";
  fs::create_directories(dram + "/NADS");
  const std::string set_file = dram + "/NADS/1.NAD", factors = work_ + "/TRP1_BOP.EIN";
  setenv("DRAM", dram.c_str(), 1);
  const std::string none = "-";  // no factor file
  const std::string without_update = Finish(2),
                    without_ending = Finish(3) + Finish(0),
                    after_a_view = "button 5\n" + Finish(3) + Finish(0);
  const std::string saved = "| Die Eingabedaten sind gespeichert:\n| " + Input() + "\n";
  const std::string kept = saved + "| Sie sind unverändert, ihre Druckliste bleibt.\n";
  const std::string gone = saved + "| Sie sind unverändert, ihre Druckliste aber ist entfernt:\n";
  const std::string renewed = "| \"speichern und nochmal rechnen\" erstellt sie neu.\n";
  const std::string other_factors =
      gone + "| Die Teilsicherheitsbeiwerte der Position sind seit ihrer Bemessung andere:\n| " +
      factors + "\n" + renewed;
  const std::string other_set = gone +
                                "| Der nationale Anhang \"Probe\" hat seit ihrer Bemessung andere "
                                "Werte:\n| " +
                                set_file + "\n" + renewed;
  const struct {
    const char* what;
    int code;
    std::string factors_before, factors_after, set_before, set_after, steps;
    bool kept;
    std::string says;  // "" for no box of the save
  } cases[] = {
      {"nothing changed", 1, none, none, "", "", without_update, true, ""},
      {"nothing changed, saved without ending", 1, none, none, "", "", without_ending, true, kept},
      {"a factor file placed beside the pair", 1, none, "V2\n 1.35 1.10\n", "", "",
       without_update, false, other_factors},
      {"a factor file placed, saved after viewing its design", 1, none, "V2\n 1.35 1.10\n",
       "", "", after_a_view, false, other_factors},
      {"the factor file edited", 1, "V2\n 1.6 1.15\n", "V2\n 1.35 1.10\n", "", "",
       without_ending, false, other_factors},
      {"the factor file edited, saved without update", 1, "V2\n 1.6 1.15\n", "V2\n 1.35 1.10\n",
       "", "", without_update, false, other_factors},
      {"the factor file removed", 1, "V2\n 1.6 1.15\n", none, "", "", without_update, false,
       other_factors},
      {"the factor file's line ends changed", 1, "V2\n 1.6 1.15\n", "V2\r\n 1.6 1.15\r\n",
       "", "", without_update, true, ""},
      // A design of the built-in factors is a design without the file.
      {"a factor file of the built-in factors placed beside the pair", 1, none,
       "V2\n 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n", "", "", without_ending, true, kept},
      {"the factor file refused before and after", 1, "V2\n 3.0 1.15\n", "V2\n 1.6x 1.15\n",
       "", "", without_ending, true, kept},
      {"the set edited from 0.95 to 0.85", 2, none, none, User_Set_Text(0.95),
       User_Set_Text(0.85), without_update, false, other_set},
      {"the set edited, saved after viewing its design", 2, none, none, User_Set_Text(0.95),
       User_Set_Text(0.85), after_a_view, false, other_set},
      {"the set's line ends changed", 2, none, none, User_Set_Text(0.85),
       With_Crlf(User_Set_Text(0.85)), without_ending, true, kept},
  };
  const auto put = [](const std::string& path, const std::string& text) {
    if (text == "-") {
      fs::remove(path);
    } else if (!text.empty()) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(factors, c.factors_before);
    put(set_file, c.set_before.empty() ? User_Set_Text(0.85) : c.set_before);
    Old_Files([&c](Stairs_Record& r) {
      r.riser = 16;
      r.design_code = c.code;
    });
    if (c.code == 2) {
      std::string input = Slurp(Input());
      const std::string named = "\xAE" "Deutschland" "\xAF";
      ASSERT_NE(input.find(named), std::string::npos);
      input.replace(input.find(named), named.size(), "\xAE" "Probe" "\xAF");
      std::ofstream(Input(), std::ios::binary | std::ios::trunc) << input;
    }
    // The pair.
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    const std::string input = Slurp(Input()), document = Slurp(Document()),
                      errors = Slurp(work_ + "/TRP1_01.ERR");
    ASSERT_NE(document.find("Stufenh\x94he s = 16.00 cm"), std::string::npos);

    put(factors, c.factors_after);
    put(set_file, c.set_after);
    Script(c.steps);
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), input);
    EXPECT_EQ(fs::exists(Document()), c.kept);
    EXPECT_EQ(fs::exists(work_ + "/TRP1_01.ERR"), c.kept);
    EXPECT_EQ(fs::exists(work_ + "/TRP1_01.UVB"), c.kept);
    const std::string t = host_.Transcript();
    if (c.says.empty()) {
      EXPECT_EQ(t.find(saved), std::string::npos) << t;
    } else {
      EXPECT_NE(t.find(c.says), std::string::npos) << t;
    }
    const std::string kept_document = Slurp(Document()),
                      kept_errors = Slurp(work_ + "/TRP1_01.ERR");

    // A fresh run of the saved input.
    Script(Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Slurp(Input()), input);
    const std::string fresh = Slurp(Document());
    EXPECT_EQ(fresh == document, c.kept);
    if (c.kept) {
      EXPECT_TRUE(kept_document == fresh);
      EXPECT_TRUE(kept_errors == Slurp(work_ + "/TRP1_01.ERR"));
    }
  }
  fs::remove(factors);
  unsetenv("DRAM");
}

namespace {

// The check of a kept document with one file that cannot be read, as a
// read error of the disk would make it.
std::string g_unreadable;
bool (*const Check_Reader_For_Tests)(const char*, std::string*, std::string*) =
    Document_Check_Reader;
bool Check_Reader_With_A_Failure(const char* path, std::string* bytes, std::string* cause) {
  if (g_unreadable == path) {
    *cause = "Eingabe-/Ausgabefehler";
    return false;
  }
  return Check_Reader_For_Tests(path, bytes, cause);
}

}  // namespace

// An input saved unchanged, without a new document, whose document's check
// cannot be made: a file it reads fails, the basis is missing or another
// document's, or the save cannot write beyond the input (which the check
// no longer needs).  The document stays as it was, and where it is not
// checked, a box names what failed and says that it stays; nothing is
// designed.
TEST_F(SessionDeathTest, AnUnchangedInputWhoseDocumentCannotBeCheckedKeepsIt) {
  const std::string factors = work_ + "/TRP1_BOP.EIN", basis = work_ + "/TRP1_01.UVB",
                    errors = work_ + "/TRP1_01.ERR";
  std::ofstream(factors) << "V2\n 1.6 1.15\n";
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::vector<std::pair<std::string, std::string>> pair = {
      {Input(), Slurp(Input())}, {Document(), Slurp(Document())}, {errors, Slurp(errors)},
      {basis, Slurp(basis)}};
  ASSERT_NE(pair[1].second.find("Stufenh\x94he s = 16.00 cm"), std::string::npos);
  const std::string unchecked =
      "| Die Eingabedaten sind gespeichert:\n| " + Input() +
      "\n| Sie sind unverändert, ihre Druckliste bleibt, ist aber nicht geprüft:\n";
  const std::string renewed = "| \"speichern und nochmal rechnen\" erstellt sie neu.\n";
  const std::string cause = "| Ursache: Eingabe-/Ausgabefehler\n";
  enum Damage { Intact, No_Basis, Odd_Basis, Edited_Document };
  const struct {
    const char* what;
    std::string unreadable;  // the file the check cannot read
    bool factors_fail = false;
    Damage damage = Intact;
    long file_limit = 0;
    std::string says;  // the lines after `unchecked`; "" for a document checked and kept
  } cases[] = {
      {"the basis cannot be read", basis, false, Intact, 0,
       "| Die Bemessungsgrundlage der Druckliste ist nicht lesbar:\n| " + basis + "\n" + cause},
      {"the document cannot be read", Document(), false, Intact, 0,
       "| Die Druckliste ist nicht lesbar:\n| " + Document() + "\n" + cause},
      {"the error list cannot be read", errors, false, Intact, 0,
       "| Die Fehlerliste der Druckliste ist nicht lesbar:\n| " + errors + "\n" + cause},
      {"the partial factors file cannot be read", "", true, Intact, 0,
       "| Die Teilsicherheitsbeiwerte der Position sind nicht lesbar:\n| " + factors + "\n" +
           cause},
      {"no basis", "", false, No_Basis, 0,
       "| Zur Druckliste ist keine Bemessungsgrundlage gespeichert:\n| " + basis + "\n"},
      {"a basis of another form", "", false, Odd_Basis, 0,
       "| Die Bemessungsgrundlage der Druckliste ist unvollständig oder unbekannt:\n| " + basis +
           "\n"},
      {"a document edited beside its basis", "", false, Edited_Document, 0,
       "| Die Bemessungsgrundlage gehört zu einer anderen Druckliste:\n| " + basis + "\n"},
      // What failed the design the check made before: no room beyond the
      // input, nor in TEMP.
      {"room for the input alone", "", false, Intact, kInputRoom, ""},
  };
  for (const auto& c : cases) {
    for (const int choice : {2, 3}) {
      SCOPED_TRACE(std::string(c.what) + (choice == 2 ? ", without update" : ", without ending"));
      for (const auto& [path, bytes] : pair)
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
      if (c.damage == No_Basis) fs::remove(basis);
      if (c.damage == Odd_Basis) {
        std::string odd = Slurp(basis);
        odd.replace(0, odd.find('\n'), "Bemessungsgrundlage der Druckliste 9");
        std::ofstream(basis, std::ios::binary | std::ios::trunc) << odd;
      }
      if (c.damage == Edited_Document) std::ofstream(Document(), std::ios::app) << "#NOTE\n";
      const auto before = Folder_State(work_);
      Script(choice == 2 ? Finish(2) : Finish(3) + Finish(0));
      const pid_t run = fork();
      ASSERT_GE(run, 0);
      if (run == 0) {
        g_unreadable = c.unreadable;
        Document_Check_Reader = Check_Reader_With_A_Failure;
        g_every_read_fails = c.factors_fail;
        g_factor_reads = 0;
        Safety_Factor_File_Reader = Factor_Reader_With_Failures;
        Start(c.file_limit);
      }
      int status = 0;
      waitpid(run, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      // Nothing changed, nothing was designed.
      EXPECT_EQ(Folder_State(work_), before);
      const std::string t = host_.Transcript();
      EXPECT_EQ(Count_Of(t, "| Lastkombination:"), 0);
      if (c.says.empty()) {
        EXPECT_EQ(t.find("Schreibfehler"), std::string::npos) << t;
        const std::size_t box = t.find("| Die Eingabedaten sind gespeichert:\n| " + Input() +
                                       "\n| Sie sind unverändert, ihre Druckliste bleibt.\n");
        EXPECT_EQ(box != std::string::npos, choice == 3) << t;
        continue;
      }
      EXPECT_NE(t.find(unchecked + c.says + renewed), std::string::npos) << t;
    }
  }
  // The document kept where it was checked is what a fresh run designs.
  for (const auto& [path, bytes] : pair)
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_TRUE(Slurp(Document()) == pair[1].second);
  EXPECT_TRUE(Slurp(basis) == pair[3].second);
  fs::remove(factors);

  // A Eurocode position whose annex set can no longer be read whole: no
  // design would run, and the document stays, unchecked.
  std::string set_file, input;
  ASSERT_NO_FATAL_FAILURE(Eurocode_Position_On_A_User_Set(&set_file, &input));
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string readable = Slurp(set_file);
  for (const int choice : {2, 3}) {
    SCOPED_TRACE(choice);
    std::ofstream(set_file, std::ios::binary | std::ios::trunc) << readable;
    const auto before = Folder_State(work_);
    Script(choice == 2 ? Finish(2) : Finish(3) + Finish(0));
    // The set file spoilt while the run goes on, before the save's check.
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      g_temp_folder = Input() + ".";
      g_set_file = set_file;
      g_set_text = readable.substr(0, readable.size() / 2);  // its head, half its blocks
      Set_File_Step_Hook(Edit_Set_At_The_Save);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << host_.Transcript();
    EXPECT_EQ(Folder_State(work_), before);
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find(unchecked + "| Der nationale Anhang ist nicht lesbar:\n| " + set_file + ": "),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(renewed), std::string::npos);
  }
  unsetenv("DRAM");
}

TEST_F(SessionDeathTest, ABasisDamagedOnItsDiskIsNamedSoAndItsDocumentStays) {
  // A pair as a save designs it; then one bit of its basis flips, in each
  // of its parts and lines in turn, and the input is saved unchanged: the
  // document stays, and the box says that the basis is damaged (a flipped
  // head is no basis of a known form).  A basis of the form before the
  // check (no check line) is still read, and its document kept.
  const std::string basis = work_ + "/TRP1_01.UVB";
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string sound = Slurp(basis);
  ASSERT_EQ(sound.rfind("Bemessungsgrundlage der Druckliste 2\n", 0), 0u) << sound;
  const std::string check = "\nPruefsumme ";
  ASSERT_NE(sound.find(check), std::string::npos);
  const std::string unchecked =
      "| Die Eingabedaten sind gespeichert:\n| " + Input() +
      "\n| Sie sind unverändert, ihre Druckliste bleibt, ist aber nicht geprüft:\n";
  const std::string damaged = unchecked +
                              "| Die Bemessungsgrundlage der Druckliste ist beschädigt:\n| " +
                              basis + "\n| Ursache: ihre Prüfsumme stimmt nicht\n";
  const std::string unknown =
      unchecked + "| Die Bemessungsgrundlage der Druckliste ist unvollständig oder unbekannt:\n| " +
      basis + "\n";
  // Each part's line and bytes, the file lines and the check line.
  std::vector<std::pair<std::string, std::size_t>> places = {{"head", 5}};
  for (const char* part : {"\nProgramm ", "\nPosition ", "\nEingabe ", "\nTeilsicherheitsbeiwerte ",
                           "\nAnhang ", "\nDruckliste ", "\nFehlerliste ", "\nPruefsumme "}) {
    const std::size_t at = sound.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    const std::size_t line_end = sound.find('\n', at + 1);
    places.emplace_back(std::string(part + 1) + "line", line_end - 1);
    const std::size_t bytes_end = sound.find('\n', line_end + 1);
    if (bytes_end > line_end + 1 && std::string(part) != "\nPruefsumme ")
      places.emplace_back(std::string(part + 1) + "bytes", (line_end + 1 + bytes_end) / 2);
  }
  const auto pair = Folder_State(work_);
  for (const auto& [where, at] : places) {
    for (const int bit : {0, 5}) {
      SCOPED_TRACE(where + ", bit " + std::to_string(bit));
      for (const auto& [name, bytes] : pair)
        if (bytes != "<other>")
          std::ofstream(work_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
      std::string flipped = sound;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      std::ofstream(basis, std::ios::binary | std::ios::trunc) << flipped;
      const auto before = Folder_State(work_);
      Script(Finish(2));
      EXPECT_EXIT(Start(), ExitedWithCode(1), "");
      EXPECT_EQ(Folder_State(work_), before);
      const std::string t = host_.Transcript();
      EXPECT_NE(t.find(where == "head" ? unknown : damaged), std::string::npos) << t;
    }
  }
  // The older form: no check line, head 1.
  for (const auto& [name, bytes] : pair)
    if (bytes != "<other>")
      std::ofstream(work_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
  std::string older = sound.substr(0, sound.find(check) + 1);
  older.replace(0, older.find('\n'), "Bemessungsgrundlage der Druckliste 1");
  std::ofstream(basis, std::ios::binary | std::ios::trunc) << older;
  Script(Finish(3) + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_NE(host_.Transcript().find("| Sie sind unverändert, ihre Druckliste bleibt.\n"),
            std::string::npos)
      << host_.Transcript();
  EXPECT_TRUE(fs::exists(Document()));
}

TEST_F(SessionDeathTest, ADocumentKeptAsTheViewedDesignGetsItsBasis) {
  // A pair without its basis: a save of the unchanged input after a view
  // of the same design keeps the document and writes its basis, so that
  // the next unchanged save keeps it checked, without a box.
  const std::string basis = work_ + "/TRP1_01.UVB";
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  Script(Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string written = Slurp(basis), document = Slurp(Document());
  fs::remove(basis);
  Script("button 5\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_EQ(Slurp(Document()), document);
  EXPECT_EQ(Slurp(basis), written);
  Script(Finish(3) + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Sie sind unverändert, ihre Druckliste bleibt.\n"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Document()), document);
}

TEST_F(SessionDeathTest, APositionRenamedDuringTheSessionIsPrintedAsANewRunPrintsIt) {
  // The desktop changes the position's number and designation while the
  // session runs (after a view of the design): the saved document prints
  // the new ones, as a fresh run does, and an unchanged save after another
  // change names the change and removes the document.
  const std::string text = work_ + "/TRP1_01.TXT";
  std::ofstream(text) << "Treppe\n12A\nTreppe Haus Nord\n";
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  for (const int choice : {1, 2}) {
    SCOPED_TRACE(choice);
    std::ofstream(text, std::ios::trunc) << "Treppe\n12A\nTreppe Haus Nord\n";
    Script("button 5\n" + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    ASSERT_NE(Slurp(Document()).find(" POS. 12A: Treppe Haus Nord \n"), std::string::npos);
    Script("button 5\n" + Finish(choice));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      // The hook that edits a file beside the session after the view, here
      // the position file.
      g_temp_folder = work_ + "/temp/";
      g_set_file = text;
      g_set_text = "Treppe\n12B\nTreppe Haus Sued\n";
      Set_File_Step_Hook(Edit_Set_After_The_View);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    if (choice == 1) {
      const std::string doc = Slurp(Document());
      EXPECT_NE(doc.find(" POS. 12B: Treppe Haus Sued \n"), std::string::npos);
      EXPECT_EQ(doc.find("12A"), std::string::npos);
    } else {
      EXPECT_FALSE(fs::exists(Document()));
      const std::string t = host_.Transcript();
      EXPECT_NE(t.find("| Nummer oder Bezeichnung der Position sind seit ihrer Bemessung "
                       "andere:\n| " + text + "\n"),
                std::string::npos)
          << t;
    }
  }
}

TEST_F(SessionDeathTest, OldFilesTheUserCannotReadNeverBlockTheSaveOfTheInput) {
  // The old document, error list and basis are no one's to read (mode 000,
  // another user's where the tests run as root): every save of a changed
  // input saves it, the one that designs puts its new files in place
  // (readable by their owner), and a save of the unchanged input keeps the
  // old document, naming the basis it could not read and why.
  const bool root = geteuid() == 0;
  const std::string errors = work_ + "/TRP1_01.ERR", basis = work_ + "/TRP1_01.UVB";
  const auto unreadable_pair = [&](bool designed) {
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    if (designed) {
      Script(Finish(1));
      EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    } else {
      std::ofstream(errors) << "old list\n";
      std::ofstream(basis) << "old basis\n";
    }
    for (const std::string& f : {Document(), errors, basis}) ASSERT_EQ(chmod(f.c_str(), 0), 0);
    if (root) Open_To_Other_User(02777);
  };
  const auto start = [&] {
    if (root) Start_As_Other_User(false);
    Start();
  };
  const struct {
    const char* what;
    bool designed;
    std::string steps;
    bool document;  // a document stands afterwards
    std::string says;
  } cases[] = {
      {"changed, designed by the save", false, kRiser + Finish(1), true, ""},
      {"changed, saved without update", false, kRiser + Finish(2), false, ""},
      {"changed, saved without ending", false, kRiser + Finish(3) + Finish(0), false,
       "| Die Druckliste der vorigen Eingabe ist entfernt;\n"},
      {"unchanged, saved without update", true, Finish(2), true,
       "| Die Bemessungsgrundlage der Druckliste ist nicht lesbar:\n| " + basis +
           "\n| Ursache: keine Zugriffsberechtigung\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unreadable_pair(c.designed);
    const std::string old_input = Slurp(Input());
    Script(c.steps);
    fs::remove(host_.Dir() + "/out/transcript.txt");
    EXPECT_EXIT(start(), ExitedWithCode(1), "");
    const std::string t = host_.Transcript();
    EXPECT_EQ(t.find("Schreibfehler"), std::string::npos) << t;
    EXPECT_EQ(t.find("Lesefehler"), std::string::npos) << t;
    if (!c.says.empty()) {
      EXPECT_NE(t.find(c.says), std::string::npos) << t;
    }
    EXPECT_EQ(Saved().riser, c.designed ? 16 : 18);
    EXPECT_EQ(fs::exists(Document()), c.document);
    if (c.document && !c.designed) {
      EXPECT_NE(Slurp(Document()).find("Stufenh\x94he s = 18.00 cm"), std::string::npos);
      struct stat st {};
      ASSERT_EQ(stat(Document().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0600, 0600u);
    }
    for (const std::string& f : {Document(), errors, basis})
      if (fs::exists(f)) chmod(f.c_str(), 0644);
  }
}

TEST_F(SessionDeathTest, ASecondRunOnThePositionChangesNothing) {
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const std::string input = Slurp(Input()), document = Slurp(Document());
  const std::string lock = work_ + "/TRP1_01.LCK";
  // A living run that works on the position.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const int held = Hold_Lock_File(lock.c_str());
    char c = held >= 0 ? 'r' : 'x';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'r');
  Script(kRiser + Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(kExitPositionInUse),
              "Position " + work_ + "/TRP1_01 wird bereits von einem anderen Programmlauf "
                                    "bearbeitet");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| ABBRUCH\n| Die Position wird bereits von einem anderen Programmlauf "
                   "bearbeitet:\n| " + work_ + "/TRP1_01\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("Eingabedaten sind"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_EQ(Slurp(Document()), document);
  EXPECT_TRUE(fs::exists(lock));  // the living run's

  // The first run killed: its lock is no one's, and the next run works.
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  Script(kRiser + Finish(1));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_DOUBLE_EQ(Saved().riser, 18);
  EXPECT_FALSE(fs::exists(lock));
}

TEST_F(SessionDeathTest, ASecondRunOfAnotherUserChangesNothing) {
  // A folder the users' group shares (setgid, writable by all), runs
  // under the usual umask: the lock of the first run holds for the second
  // user's run as well, whether the first run made its lock file, found
  // one that only its maker may write, or one the second user may not even
  // read (then the lock cannot be taken, and that run does not go on
  // without it).
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the second run as another user";
  const std::string lock = work_ + "/TRP1_01.LCK";
  const struct {
    const char* what;
    int lock_mode;  // of a lock file there before the first run; -1 none
    bool held;      // by the first run
    int exit_code;
    std::string says;
  } cases[] = {
      {"its own lock file", -1, true, kExitPositionInUse,
       "Position " + work_ + "/TRP1_01 wird bereits von einem anderen Programmlauf bearbeitet"},
      {"a lock file of its maker's mode", 0644, true, kExitPositionInUse,
       "Position " + work_ + "/TRP1_01 wird bereits von einem anderen Programmlauf bearbeitet"},
      {"a lock file no one else may read", 0600, false, kExitPositionLockRefused,
       "Sperrdatei " + lock + " der Position nicht belegbar: keine Zugriffsberechtigung"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    fs::remove(lock);
    if (c.lock_mode >= 0) {
      std::ofstream(lock).close();
      ASSERT_EQ(chmod(lock.c_str(), static_cast<mode_t>(c.lock_mode)), 0);
    }
    // A plate solver's file of the first run's landing.
    std::ofstream(work_ + "/TRP1_01.fin") << "first run\n";
    Open_To_Other_User(02777);
    const mode_t mask = umask(022);
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      char r = 'n';
      if (c.held) r = Hold_Lock_File(lock.c_str()) >= 0 ? 'r' : 'x';
      (void)!write(ready[1], &r, 1);
      (void)!read(done[0], &r, 1);
      _exit(0);
    }
    umask(mask);
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    ASSERT_NE(r, 'x');
    const auto before = Folder_State(work_);
    Script(kRiser + Finish(1));
    fs::remove(host_.Dir() + "/out/transcript.txt");
    EXPECT_EXIT(Start_As_Other_User(false), ExitedWithCode(c.exit_code), HasSubstr(c.says));
    EXPECT_EQ(Folder_State(work_), before);
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| ABBRUCH\n"), std::string::npos) << t;
    EXPECT_NE(t.find("| Eingabedaten und Druckliste bleiben unverändert.\n"), std::string::npos)
        << t;
    (void)!write(done[1], "d", 1);
    int status = 0;
    waitpid(first, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  }
}

TEST_F(SessionDeathTest, ALockNameThatIsNoFileEndsTheRunUnchanged) {
  // A folder, a link or a FIFO bears the lock file's name: no run can hold
  // it, and none goes on without.
  const std::string lock = work_ + "/TRP1_01.LCK";
  const std::string elsewhere = host_.Dir() + "/elsewhere";
  std::ofstream(elsewhere).close();
  const struct {
    const char* what;
    std::function<int()> make;
    std::string cause;
  } cases[] = {
      {"a folder", [&] { return mkdir(lock.c_str(), 0755); }, "keine Datei, sondern ein Ordner"},
      {"a link to a file", [&] { return symlink(elsewhere.c_str(), lock.c_str()); },
       "keine Datei, sondern ein symbolischer Verweis"},
      {"a link to nothing", [&] { return symlink("/nonexistent", lock.c_str()); },
       "keine Datei, sondern ein symbolischer Verweis"},
      {"a FIFO", [&] { return mkfifo(lock.c_str(), 0666); },
       "keine Datei, sondern eine benannte Pipe (FIFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Files([](Stairs_Record& r) { r.riser = 16; });
    fs::remove_all(lock);
    ASSERT_EQ(c.make(), 0);
    const auto before = Folder_State(work_);
    Script(kRiser + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(kExitPositionLockRefused),
                HasSubstr("Sperrdatei " + lock + " der Position nicht belegbar: " + c.cause));
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| ABBRUCH\n| Die Sperrdatei der Position kann nicht belegt werden:\n| " +
                     lock + "\n| Ursache: " + c.cause + "\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(Folder_State(work_), before);
  }
  fs::remove_all(lock);
}

TEST_F(SessionDeathTest, APositionTheUserMayOnlyReadIsDesignedAndViewed) {
  // Another user's position, in a folder the user may read but not write:
  // the design request runs (the plate solver's files go into TEMP) and is
  // viewed, a save names the file it cannot write, and nothing changes.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  Open_To_Other_User(0755);
  const auto before = Folder_State(work_);
  Script(kRiser + "button 5\n" + Finish(2) + Finish(0));
  EXPECT_EXIT(Start_As_Other_User(true), ExitedWithCode(0), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Positionsordner " + work_ + " nicht beschreibbar:\n| keine Zugriffsberechtigung\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("| Bemessen und Ansehen sind möglich, gespeichert wird nichts.\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("document viewed: TRP1_01.pdf"), std::string::npos) << t;
  EXPECT_EQ(Count_Of(t, "Fehler bei der FE-Berechnung"), 0) << t;
  EXPECT_EQ(Count_Of(t, "nicht schreibbar"), 0) << t;
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + Input() + "\n| Ursache: keine Zugriffsberechtigung"),
            std::string::npos)
      << t;
  EXPECT_GT(fs::file_size(host_.Dir() + "/out/TRP1_01.pdf"), 10000u);
  EXPECT_EQ(Folder_State(work_), before);
  EXPECT_TRUE(fs::is_empty(work_ + "/temp"));
}

// The names in a folder that begin with `stem`.
std::vector<std::string> Names_Of(const std::string& folder, const std::string& stem) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(stem, 0) == 0) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SessionDeathTest, LeftoversOfAKilledRunAreRemovedByTheNextRun) {
  Old_Files([](Stairs_Record& r) { r.riser = 16; });
  const std::string temp = work_ + "/temp";
  // A run killed while it wrote the input and the document beside the old
  // ones, with a design of its own viewed.
  const pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    Replacing_File input, document;
    Replacing_File_Open(&input, Input().c_str());
    Replacing_File_Open(&document, Document().c_str());
    std::fputs(" 10\n 1 1 1", input.stream);
    std::fputs("#CONTENTS\nhalf a docu", document.stream);
    std::fflush(nullptr);
    int held = -1;
    const std::string folder = Make_Held_Folder((temp + "/TRP1_01.UVD").c_str(), &held);
    std::ofstream(folder + "/TRP1_01.UVD") << "#CONTENTS\nviewed\n";
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Names_Of(work_, "TRP1_01.INP.").size(), 1u);
  ASSERT_EQ(Names_Of(work_, "TRP1_01.UVD.").size(), 1u);
  ASSERT_EQ(Names_Of(temp, "TRP1_01.UVD.").size(), 1u);

  // A living run that is writing its input at the same time, and names
  // that are not the temporary files of this position's work files.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const std::vector<std::string> dead_input = Names_Of(work_, "TRP1_01.INP.");
  const pid_t living = fork();
  ASSERT_GE(living, 0);
  if (living == 0) {
    Replacing_File input;
    Replacing_File_Open(&input, Input().c_str());
    std::fputs(" 10\n", input.stream);
    std::fflush(input.stream);
    char c = 0;
    (void)!write(ready[1], "r", 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  std::vector<std::string> writing;
  for (const std::string& name : Names_Of(work_, "TRP1_01.INP."))
    if (name != dead_input[0]) writing.push_back(name);
  ASSERT_EQ(writing.size(), 1u);
  for (const char* other : {"TRP1_02.UVD.abc123", "TRP1_01.UVD.notes", "TRP1_01.UVD.abc12"})
    std::ofstream(work_ + "/" + other) << "x";
  // The plate solver's files of a landing the killed run was analysing,
  // and an error list it was writing; those of another process number stay.
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"})
    std::ofstream(work_ + "/TRP1_01" + ext) << "x";
  std::ofstream(work_ + "/TRP1_02.fin") << "x";
  {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      Replacing_File list;
      Replacing_File_Open(&list, (work_ + "/TRP1_01.ERR").c_str());
      std::fputs("#SHOWTABLE\n", list.stream);
      std::fflush(list.stream);
      raise(SIGKILL);
    }
    waitpid(writer, &status, 0);
  }
  ASSERT_EQ(Names_Of(work_, "TRP1_01.ERR.").size(), 1u);

  Script(Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  EXPECT_EQ(Names_Of(work_, "TRP1_01.INP."), writing);
  EXPECT_EQ(Names_Of(work_, "TRP1_01.UVD."),
            (std::vector<std::string>{"TRP1_01.UVD.abc12", "TRP1_01.UVD.notes"}));
  EXPECT_EQ(Names_Of(work_, "TRP1_02.UVD.").size(), 1u);
  EXPECT_TRUE(Names_Of(work_, "TRP1_01.ERR").empty());
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"})
    EXPECT_FALSE(fs::exists(work_ + "/TRP1_01" + ext)) << ext;
  EXPECT_TRUE(fs::exists(work_ + "/TRP1_02.fin"));
  EXPECT_TRUE(fs::is_empty(temp));
  (void)!write(done[1], "d", 1);
  waitpid(living, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(SessionDeathTest, TheUsersCopiesBesideThePositionOutliveEveryStartAndSave) {
  // Copies the user made beside the position's files, an hour old and with
  // content, of every shape: six letters or digits appended, other endings,
  // other cases, near misses of the program's own names; and folders (with
  // files, and a folder with a file, in them) and links at the program's
  // own name shapes of each of the position's files.  A plain start, a
  // view, each save, and a start after a killed save leave every one as it
  // was.
  const char* copies[] = {
      "TRP1_01.INP.backup", "TRP1_01.UVD.kopie1", "TRP1_01.ERR.Backup", "TRP1_01.UVB.alt001",
      "TRP1_01.SAV.abc123", "TRP1_01.INP.bak", "TRP1_01.INP.backup1", "TRP1_01.TXT.eeeeee",
      "TRP1_01.LCK.abc123", "TRP1_01.inp.ABCDEF", "trp1_01.UVD.abc123", "TRP1_01.UVD.~neu~",
      "TRP1_01.UVD.~alt~abc12", "TRP1_01.UVD.~ALT~abc123", "TRP1_01.INP~neu~abc123",
  };
  std::vector<std::string> folders, links;
  for (const char* file : {"INP", "UVD", "ERR", "UVB", "SAV"}) {
    const std::string name = std::string("TRP1_01.") + file;
    folders.push_back(name + kTempMark + "dir123");
    folders.push_back(name + kAsideMark + "dir456");
    links.push_back(name + kTempMark + "lnk123");
    links.push_back(name + kAsideMark + "lnk456");
  }
  const std::string linked = host_.Dir() + "/linked.txt";
  const auto plant = [&] {
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : copies) {
      std::ofstream(work_ + "/" + name) << "the user's copy " << name << "\n";
      fs::last_write_time(work_ + "/" + name, an_hour_ago);
    }
    std::ofstream(linked) << "linked to\n";
    for (const std::string& name : folders) {
      const std::string folder = work_ + "/" + name;
      fs::remove_all(folder);
      fs::create_directories(folder + "/inner");
      std::ofstream(folder + "/notes.txt") << "notes\n";
      std::ofstream(folder + "/inner/deep.txt") << "deep\n";
      fs::last_write_time(folder, an_hour_ago);
    }
    for (const std::string& name : links) {
      fs::remove(work_ + "/" + name);
      fs::create_symlink(linked, work_ + "/" + name);
    }
  };
  const auto kept = [&] {
    for (const char* name : copies)
      EXPECT_EQ(Slurp(work_ + "/" + name), std::string("the user's copy ") + name + "\n") << name;
    for (const std::string& name : folders) {
      EXPECT_EQ(Slurp(work_ + "/" + name + "/notes.txt"), "notes\n") << name;
      EXPECT_EQ(Slurp(work_ + "/" + name + "/inner/deep.txt"), "deep\n") << name;
    }
    for (const std::string& name : links)
      EXPECT_EQ(fs::read_symlink(work_ + "/" + name), linked) << name;
    EXPECT_EQ(Slurp(linked), "linked to\n");
  };
  const struct {
    const char* name;
    std::string steps;
    int exit_code;
  } runs[] = {
      {"a view", "button 5\n" + Finish(0), 0},
      {"speichern und nochmal rechnen", kRiser + Finish(1), 1},
      {"speichern ohne zu aktualisieren", kRiser + Finish(2), 1},
      {"speichern ohne zu beenden", kRiser + Finish(3) + Finish(0), 1},
      {"an unchanged input saved", Finish(2), 1},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    Files_Of_Another_Input();
    plant();
    Script(r.steps);
    EXPECT_EXIT(Start(), ExitedWithCode(r.exit_code), "");
    kept();
  }
  // A save killed after its old files went aside, and the next start.
  for (const int step : {8, 12}) {
    SCOPED_TRACE(step);
    Files_Of_Another_Input();
    plant();
    Script(kRiser + Finish(1));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      g_position = Input();
      g_kill_at_step = step;
      g_input_rename_fails = false;
      Set_File_Step_Hook(Kill_At_Step);
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Script(Finish(0));
    EXPECT_EXIT(Start(), ExitedWithCode(0), "");
    kept();
  }
}

TEST_F(SessionDeathTest, AJournalActsOnlyOnItsOwnSetAndItsBoxSaysWhatItDid) {
  // Journals of a save that ended before its end, as a killed save leaves
  // them and as they may come with a copied folder or be made by hand: the
  // start takes one only for the four files of its set and for regular
  // files aside, never waits at a FIFO, and says what it did, or which name
  // it refused and why and what the user can do.
  const std::string old_input = [this] {
    Files_Of_Another_Input();
    return Slurp(Input());
  }();
  const auto journal_of = [](const std::vector<std::pair<std::string, std::string>>& entries,
                             const char* head = "Ersetzung der Dateien 2") {
    std::string text = std::string(head) + "\n" + std::to_string(entries.size()) + "\n";
    for (const auto& [tag, name] : entries)
      text += tag + " " + std::to_string(name.size()) + "\n" + name + "\n";
    return text;
  };
  const std::string journal = work_ + "/TRP1_01.SAV";
  const std::string refused = "| Sein Protokoll wird nicht ausgeführt:\n| " + journal + "\n";
  const std::string advice =
      "| Keine Datei wird zurückgestellt oder entfernt; gespeichert wird\n"
      "| nichts, solange das Protokoll steht. Prüfen Sie die Dateien der\n"
      "| Position und entfernen Sie dann das Protokoll von Hand.\n";
  const struct {
    const char* name;
    std::function<void()> make;  // the journal and what stands beside it
    std::string box;             // what the start's box says
    bool taken;                  // the journal is gone afterwards
    std::string input;           // the input afterwards ("": as before)
  } cases[] = {
      {"its old files all missing",
       [&] { std::ofstream(journal) << journal_of({{"abc123", "TRP1_01.INP"}, {"xyz789", "TRP1_01.UVD"}}); },
       "| Es hatte noch keine Datei der Position geändert; zurückzustellen\n"
       "| war nichts. Sein Protokoll ist entfernt.\n",
       true, ""},
      {"a killed save's, in whatever folder it stands",
       [&] {
         fs::rename(Input(), Input() + ".~alt~Ab3dE9");
         std::ofstream(Input()) << "a new input half written";
         std::ofstream(journal) << journal_of({{"Ab3dE9", "TRP1_01.INP"}});
       },
       "| Eingabedaten, Druckliste, Fehlerliste und Bemessungsgrundlage\n"
       "| sind wieder die vor diesem Speichern:\n| zurückgestellt: " + Input() + "\n",
       true, old_input},
      {"the version before's, of the folder it was copied from",
       [&] {
         fs::rename(Input(), Input() + ".aB3dE9");
         std::ofstream(Input()) << "a new input half written";
         std::ofstream(journal) << journal_of({{"aB3dE9", "/elsewhere/copied/TRP1_01.INP"}},
                                              "Ersetzung der Dateien 1");
       },
       "| sind wieder die vor diesem Speichern:\n| zurückgestellt: " + Input() + "\n", true,
       old_input},
      {"the position text",
       [&] {
         std::ofstream(work_ + "/TRP1_01.TXT") << "POS. 12A: Treppe Haus Nord\n";
         std::ofstream(journal) << journal_of({{"-", "TRP1_01.TXT"}});
       },
       refused + "| Es nennt die Datei\n| \"TRP1_01.TXT\"\n| die nicht zu Eingabedaten", false,
       ""},
      {"the lock", [&] { std::ofstream(journal) << journal_of({{"-", "TRP1_01.LCK"}}); },
       refused + "| Es nennt die Datei\n| \"TRP1_01.LCK\"\n", false, ""},
      {"a link aside",
       [&] {
         std::ofstream(work_ + "/elsewhere.INP") << "another input\n";
         fs::create_symlink(work_ + "/elsewhere.INP", Input() + ".~alt~Lnk123");
         std::ofstream(journal) << journal_of({{"Lnk123", "TRP1_01.INP"}});
       },
       refused + "| Es nennt als beiseitegelegte vorige Datei\n| \"" + Input() +
           ".~alt~Lnk123\"\n",
       false, ""},
      {"a FIFO in the journal's place", [&] { mkfifo(journal.c_str(), 0600); },
       refused + "| Das Protokoll ist keine gewöhnliche Datei (ein Verweis, eine\n", false, ""},
      {"a damaged journal", [&] { std::ofstream(journal) << "Ersetzung der Dat"; },
       refused + "| Das Protokoll hat nicht die Form, die dieses Programm schreibt\n", false,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Files_Of_Another_Input();
    c.make();
    const auto before = Folder_State(work_);
    Script(Finish(0));
    EXPECT_EXIT(
        {
          alarm(60);  // a start that waits at the FIFO ends here
          Start();
        },
        ExitedWithCode(0), "");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find(c.box), std::string::npos) << t;
    if (!c.taken) {
      EXPECT_NE(t.find(advice), std::string::npos) << t;
    }
    EXPECT_NE(t.find("| Ein Speichern der Position wurde vor seinem Ende abgebrochen:\n| " +
                     Input() + "\n"),
              std::string::npos)
        << t;
    auto expected = before;
    if (c.taken) {
      // The journal and what it set aside are gone; the input is the old one.
      expected.erase(std::remove_if(expected.begin(), expected.end(),
                                    [](const auto& e) {
                                      return e.first == "TRP1_01.SAV" ||
                                             e.first.rfind("TRP1_01.INP.", 0) == 0;
                                    }),
                     expected.end());
      for (auto& e : expected)
        if (e.first == "TRP1_01.INP" && !c.input.empty()) e.second = c.input;
    }
    EXPECT_EQ(Folder_State(work_), expected);
    if (!c.taken) {
      // No save while it stands: the files stay as they are.
      Script(kRiser + Finish(1) + "button 7\n" + Finish(0));
      EXPECT_EXIT(Start(), ExitedWithCode(13), "");
      EXPECT_EQ(Folder_State(work_), before);
    }
    fs::remove(journal);
  }
  // A killed save's journal whose old input cannot be put back: the box
  // names the file, the cause and what the user can do; nothing is saved,
  // and the next start puts the old input back.
  Files_Of_Another_Input();
  fs::rename(Input(), Input() + ".~alt~Ab3dE9");
  {
    Stairs_Record r = Defaults();
    r.riser = 17;
    ASSERT_EQ(Save_Stairs_Input(Input().c_str(), &r), 0);  // the new input in place
  }
  std::ofstream(journal) << journal_of({{"Ab3dE9", "TRP1_01.INP"}});
  const auto before = Folder_State(work_);
  Script(kRiser + Finish(1) + "button 7\n" + Finish(0));
  EXPECT_EXIT(
      {
        Set_File_Fault_Hook([](const char* step, const char*) {
          return std::string(step) == "restore" ? EACCES : 0;
        });
        Start();
      },
      ExitedWithCode(13), "");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Die vorigen Dateien lassen sich nicht zurückstellen; gespeichert wird\n"
                   "| nichts, solange das Protokoll des Speicherns steht:\n| " +
                   journal + "\n| Datei: " + Input() + "\n| Ursache: keine Zugriffsberechtigung\n"
                   "| Ist die Ursache behoben (Zugriffsrechte, Platz, Datenträger), stellt\n"
                   "| der nächste Start die vorigen Dateien zurück.\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(Folder_State(work_), before);
  Script(Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  EXPECT_EQ(Slurp(Input()), old_input);
  EXPECT_FALSE(fs::exists(journal));
}

// The fault hook of a start after a killed save: it counts the looks
// (lstat, stat, open, read) at the position's files, its journal and what
// it names, and the steps that put an old file back, from the start until
// the save's first step, notes each in
// g_fault_log where a log is asked for, and fails the chosen one with
// g_fault_errno.
int Fault_At_Start_Look(const char* step, const char* path) {
  const std::string what = step, file = path;
  if (what == "create" && file.rfind(g_position + ".", 0) == 0) g_fault_saving = true;
  if (g_fault_saving || !(Is_Look(what) || what == "restore") ||
      file.rfind(fs::path(g_position).parent_path().string() + "/TRP1_01.", 0) != 0)
    return 0;
  if (!g_fault_log.empty()) std::ofstream(g_fault_log, std::ios::app) << what << '\t' << file << '\n';
  return --g_fault_at == 0 ? g_fault_errno : 0;
}

TEST_F(SessionDeathTest, AFailedLookOrPutBackAtTheStartAfterAKilledSaveLosesNothing) {
  // A save without update of a changed input, killed once its new input
  // was in place (its journal standing, the old input, document, error
  // list and basis aside), then a start on which one look at the
  // position's files, the journal or what it names fails, or one step
  // that puts an old file back, with each cause, and a save: a look that
  // fails is no answer that nothing stands there.  The start keeps every file the journal names,
  // says which file and why, and this run saves nothing (the form holds
  // what was read before the old files were back), and after a fresh
  // start the old set is whole; or the fault did not matter, and the run
  // leaves what the same run without it leaves.
  const std::string journal = work_ + "/TRP1_01.SAV";
  const std::string leave = "button 7\n" + Finish(0);
  Files_Of_Another_Input();
  const auto old_files = Position_Files();
  const std::string old_input = Slurp(Input());
  const auto kill_the_save = [this, &journal, &old_input] {
    Files_Of_Another_Input();
    Script(kRiser + Finish(2));
    const pid_t run = fork();
    if (run == 0) {
      g_position = Input();
      Set_File_Step_Hook([](const char* step, const char* path) {
        if (std::string(step) == "close" && path == g_position) raise(SIGKILL);
      });
      Start();
    }
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_TRUE(fs::exists(journal));
    ASSERT_NE(Slurp(Input()), old_input);
  };
  const auto run = [this](const std::string& log, int fault_at, int cause) {
    const pid_t child = fork();
    if (child == 0) {
      g_position = Input();
      g_fault_log = log;
      g_fault_at = fault_at;
      g_fault_errno = cause;
      g_fault_saving = false;
      Set_File_Fault_Hook(Fault_At_Start_Look);
      Start();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
  };
  // Each save after such a start, with the causes tried, and the exit code
  // of a run whose save is refused.
  const struct {
    const char* name;
    std::string steps;
    std::vector<int> causes;
    int refused_code;
  } saves[] = {
      {"speichern ohne zu aktualisieren", kRiser + Finish(2) + leave, {EIO, EACCES}, 0},
      {"speichern und nochmal rechnen", kRiser + Finish(1) + leave, {EIO}, kExitDocumentNotSaved},
  };
  std::map<std::string, int> endings;
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    // The run without a fault: the start puts the old set back, the save
    // saves the edited input.
    const std::string log = host_.Dir() + "/looks.txt";
    fs::remove(log);
    kill_the_save();
    Script(save.steps);
    ASSERT_EQ(run(log, 0, EIO), 1);
    Script(Finish(0));
    EXPECT_EXIT(Start(), ExitedWithCode(0), "");
    const auto new_files = Position_Files();
    ASSERT_NE(new_files, old_files);
    std::vector<std::pair<std::string, std::string>> looks;
    {
      std::ifstream in(log);
      for (std::string line; std::getline(in, line);)
        looks.emplace_back(line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1));
    }
    ASSERT_GT(looks.size(), 5u);
    // (Among them the journal's own, those of the old files aside, and
    // the input's put-back.)
    for (const std::string& mark : {std::string("TRP1_01.SAV"), std::string(kAsideMark)})
      EXPECT_TRUE(std::any_of(looks.begin(), looks.end(),
                              [&](const auto& l) { return l.second.find(mark) != std::string::npos; }))
          << mark;
    EXPECT_NE(std::find(looks.begin(), looks.end(), std::make_pair(std::string("restore"), Input())),
              looks.end());
    for (std::size_t i = 0; i < looks.size(); ++i)
      for (const int cause : save.causes) {
        const auto& [step, path] = looks[i];
        SCOPED_TRACE(std::to_string(i + 1) + ": " + step + " " + path + " " + Said_Cause(cause));
        kill_the_save();
        Script(save.steps);
        const int code = run("", static_cast<int>(i) + 1, cause);
        const std::string t = host_.Transcript();
        Script(Finish(0));
        EXPECT_EXIT(Start(), ExitedWithCode(0), "");
        const auto now = Position_Files();
        const std::string what = std::string(save.name) + ", " + step + " " +
                                 fs::path(path).filename().string().substr(0, 17) + ": ";
        if (now == new_files) {
          // (A look of the start that the recovery did without.)
          EXPECT_EQ(code, 1) << t;
          ++endings[what + "new set whole, saved"];
          continue;
        }
        ASSERT_TRUE(now == old_files) << "neither the old files nor the new ones\n" << t;
        EXPECT_TRUE(code == 0 || code == save.refused_code) << code << "\n" << t;
        EXPECT_NE(t.find("| Datei: " + Named_File(path) + "\n| Ursache: " + Said_Cause(cause) +
                         "\n"),
                  std::string::npos)
            << t;
        // Not carried out at the start: the save puts the old set back and
        // saves nothing of the form.
        const bool unrecovered =
            t.find("| Die vorigen Dateien lassen sich nicht zurückstellen") != std::string::npos ||
            t.find("| Ob ein Speichern der Position vor seinem Ende abgebrochen wurde") !=
                std::string::npos;
        if (unrecovered) {
          EXPECT_EQ(code, save.refused_code) << t;
          EXPECT_NE(t.find("| Die Eingabedaten im Formular wurden gelesen, bevor die vorigen\n"),
                    std::string::npos)
              << t;
        }
        EXPECT_EQ(t.find("Es hatte noch keine Datei der Position"), std::string::npos) << t;
        ++endings[what + (unrecovered ? "start not recovered, save refused, " : "start ended, ") +
                  "old set whole after the next start"];
      }
  }
  for (const auto& [ending, count] : endings) std::printf("  %3d  %s\n", count, ending.c_str());
  std::fflush(stdout);
}

TEST_F(SessionDeathTest, FieldsRefuseValuesNoStaircaseHas) {
  // The construction rules are off: only the ranges hold the form.
  Script(Type_Into(175, 30, "0") + Type_Into(175, 30, "1e308") + Type_Into(175, 30, "-5") +
         Type_Into(210, 30, "0") + Type_Into(269, 265, "0") + Type_Into(400, 320, "1e20") +
         Type_Into(186, 51, "0.1") + Type_Into(175, 331, "nan") + Type_Into(175, 331, "inf") +
         Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string t = host_.Transcript();
  // Each refusal names the field, the value typed and the range.
  for (const char* line :
       {"| Anzahl Treppenläufe n = 0 außerhalb des zulässigen Bereichs 1 bis 999\n",
        "| Anzahl Treppenläufe n = 1e+308 außerhalb", "| Anzahl Treppenläufe n = -5 außerhalb",
        "| Anzahl Stufen pro Treppenlauf = 0 außerhalb des zulässigen Bereichs 1 bis 999\n",
        "| Stufenbreite a = 0 cm außerhalb des zulässigen Bereichs 0.1 bis 500 cm\n",
        "| Dicke Treppenplatte dL = 1e+20 cm außerhalb",
        "| Breite eines Treppenlaufs = 0.1 cm außerhalb des zulässigen Bereichs 50 bis 5000 cm\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  // Every field kept its value; "nan" and "inf" are no numbers to the editor.
  const Stairs_Record defaults = Defaults();
  const Stairs_Record r = Saved();
  EXPECT_EQ(r.flight_count, defaults.flight_count);
  EXPECT_DOUBLE_EQ(r.tread, defaults.tread);
  EXPECT_DOUBLE_EQ(r.slab_thickness, defaults.slab_thickness);
  EXPECT_DOUBLE_EQ(r.riser, defaults.riser);
  EXPECT_DOUBLE_EQ(r.flight_width, defaults.flight_width);
  EXPECT_EQ(r.steps_per_flight, defaults.steps_per_flight);
}

TEST_F(SessionDeathTest, ValuesThatCarryTheStaircaseOutOfItsRangesAreTakenBack) {
  // Each value lies in its own field's range, but 500 steps of 29.5 cm make a
  // flight 147.5 m long, 999 flights of 137.5 cm a rise of 1374 m, and a
  // riser of 99 cm leaves the step at the head a negative height: the form takes them back, so the saved
  // staircase is read again.
  Script(Type_Into(210, 30, "500") + Type_Into(175, 30, "999") + Type_Into(175, 331, "99") + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string t = host_.Transcript();
  for (const char* line : {"| Anzahl Stufen pro Treppenlauf = 500:\n| Länge des Treppenlaufs = "
                           "14750 cm außerhalb",
                           // 999 × 137.5 cm = 137362.5 cm; 100000 / 137.5 = 727.3.
                           "| Anzahl Treppenläufe n = 999 zu groß:\n| Gesamthöhe n × Geschosshöhe "
                           "= 999 × 137.5 cm = 137362.5 cm außerhalb des zulässigen Bereichs 0.1 "
                           "bis 100000 cm;\n| bei der Geschosshöhe 137.5 cm höchstens n = 727 "
                           "Treppenläufe\n",
                           // 137.5 - 7 × 99 = -555.5 cm; (137.5 - 0.1) / 7 = 19.63 cm.
                           "| Höhe der Ausgleichsstufe = -555.5 cm außerhalb des zulässigen "
                           "Bereichs 0.1 bis 500 cm:\n| Stufenhöhe s = 99 cm zu groß, höchstens "
                           "19.63 cm bei n = 8 Stufen und der Geschosshöhe H / m = 137.5 cm\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  EXPECT_EQ(Count_Of(t, "Die Eingabe wird nicht übernommen."), 3) << t;
  const Stairs_Record defaults = Defaults();
  const Stairs_Record r = Saved();
  EXPECT_EQ(r.steps_per_flight, defaults.steps_per_flight);
  EXPECT_EQ(r.flight_count, defaults.flight_count);
  EXPECT_DOUBLE_EQ(r.flight_length, defaults.flight_length);
  EXPECT_DOUBLE_EQ(r.total_rise, defaults.total_rise);
  EXPECT_DOUBLE_EQ(r.riser, defaults.riser);
}

TEST_F(SessionDeathTest, UnreadableInputEndsWithoutTheEditor) {
  std::ofstream(Input()) << "kein Treppenfile\n";
  const std::string input = Slurp(Input());
  Script("");  // the editor would wait for events and end with 97
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  EXPECT_NE(host_.Transcript().find("Lesefehler !!!"), std::string::npos);
  EXPECT_EQ(Slurp(Input()), input);
}

TEST_F(SessionDeathTest, AnInputOrAnnexThatIsNoRegularFileIsRefusedAtOnce) {
  // The open of a FIFO waits for a writer, /dev/zero reads without end:
  // without the refusal these runs would never end.  A link that cannot be
  // followed is an input that cannot be read, not a new staircase whose
  // save would replace it.
  const std::string a_file = host_.Dir() + "/a_file";
  std::ofstream(a_file) << "not a folder\n";
  const struct {
    const char* what;
    std::function<int(const char*)> make;
    std::string cause;
  } inputs[] = {
      {"a FIFO", [](const char* p) { return mkfifo(p, 0644); },
       "keine Datei, sondern eine benannte Pipe (FIFO)"},
      {"a link to /dev/zero", [](const char* p) { return symlink("/dev/zero", p); },
       "keine Datei, sondern ein Gerät"},
      {"a folder", [](const char* p) { return mkdir(p, 0755); }, "keine Datei, sondern ein Ordner"},
      {"a link onto itself", [](const char* p) { return symlink("TRP1_01.INP", p); },
       "symbolische Verweise im Kreis oder zu viele"},
      {"a link into a missing share",
       [](const char* p) { return symlink("/nonexistent/share/TRP1_01.INP", p); },
       "nicht vorhanden"},
      {"a link into a folder that is a file",
       [&](const char* p) { return symlink((a_file + "/TRP1_01.INP").c_str(), p); },
       "ein Teil des Pfades ist kein Ordner"},
  };
  for (const auto& c : inputs) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Input());
    ASSERT_EQ(c.make(Input().c_str()), 0);
    const fs::file_type type = fs::symlink_status(Input()).type();
    const std::string link = fs::is_symlink(Input()) ? fs::read_symlink(Input()).string() : "";
    Script("");  // the editor would wait for events and end with 97
    EXPECT_EXIT(Start(), ExitedWithCode(0), "");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| Lesefehler !!!\n| Datei: " + Input() + "\n| Ursache: " + c.cause + "\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(fs::symlink_status(Input()).type(), type);
    if (!link.empty()) {
      EXPECT_EQ(fs::read_symlink(Input()).string(), link);
    }
    for (const auto& e : fs::directory_iterator(work_))
      EXPECT_TRUE(e.path() == Input() || e.path() == work_ + "/temp") << e.path();
  }
  fs::remove_all(Input());

  // The annex set a Eurocode design reads is a FIFO, and so is the first of
  // the user's sets: the list of sets names that one, the design request
  // the set it needs, and the run goes on.
  const std::string install = std::string(STAIRS_SOURCE_DIR) + "/data/install";
  const std::string data = host_.Dir() + "/data";
  fs::create_directories(data + "/NAD");
  for (const auto& e : fs::directory_iterator(install))
    if (e.path().filename() != "NAD") fs::create_symlink(e.path(), fs::path(data) / e.path().filename());
  for (const auto& e : fs::directory_iterator(install + "/NAD"))
    if (e.path().filename() != "Deutschland.NAD")
      fs::create_symlink(e.path(), fs::path(data) / "NAD" / e.path().filename());
  const std::string annex = data + "/NAD/Deutschland.NAD";
  ASSERT_EQ(mkfifo(annex.c_str(), 0644), 0);
  const std::string user_set = host_.Dir() + "/dram/NADS/1.NAD";
  fs::create_directories(host_.Dir() + "/dram/NADS");
  ASSERT_EQ(mkfifo(user_set.c_str(), 0644), 0);
  setenv("DATA", data.c_str(), 1);
  setenv("DRAM", (host_.Dir() + "/dram").c_str(), 1);
  Old_Files([](Stairs_Record& r) { r.design_code = 2; });
  const std::string input = Slurp(Input()), document = Slurp(Document());
  Script(kRiser + "button 5\n" + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  unsetenv("DRAM");
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| WARNUNG: Nationaler Anhang " + user_set +
                   " nicht lesbar: keine Datei, sondern eine benannte Pipe (FIFO)!\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("| Nationaler Anhang nicht lesbar:\n| " + annex +
                   ": keine Datei, sondern eine benannte Pipe (FIFO)\n| Bemessung abgebrochen"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("document viewed"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Input()), input);
  EXPECT_EQ(Slurp(Document()), document);
}

TEST_F(SessionDeathTest, AnInputInAFolderTheUserMayNotSearchIsAReadError) {
  // The input is a link into another user's share that this user may not
  // enter: the run says it cannot read it, and leaves the link and the
  // input behind it alone.  (Root may enter every folder: as root the
  // program runs as another user.)
  const std::string share = host_.Dir() + "/share";
  fs::create_directories(share);
  Old_Files([](Stairs_Record& r) {
    r.riser = 16;
    r.design_code = 2;
  });
  const std::string input = Slurp(Input());
  fs::rename(Input(), share + "/TRP1_01.INP");
  fs::remove(Document());
  ASSERT_EQ(symlink((share + "/TRP1_01.INP").c_str(), Input().c_str()), 0);
  const bool root = geteuid() == 0;
  if (root) Open_To_Other_User(02777);
  ASSERT_EQ(chmod(share.c_str(), root ? 0700 : 0), 0);
  Script("");  // the editor would wait for events and end with 97
  if (root) {
    EXPECT_EXIT(Start_As_Other_User(false), ExitedWithCode(0), "");
  } else {
    EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  }
  ASSERT_EQ(chmod(share.c_str(), 0755), 0);
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Lesefehler !!!\n| Datei: " + Input() + "\n| Ursache: keine Zugriffsberechtigung\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(fs::read_symlink(Input()).string(), share + "/TRP1_01.INP");
  EXPECT_EQ(Slurp(share + "/TRP1_01.INP"), input);
  for (const auto& e : fs::directory_iterator(work_))
    EXPECT_TRUE(e.path() == Input() || e.path() == work_ + "/temp") << e.path();
}

TEST_F(SessionDeathTest, DataFilesThatAreNoRegularFilesAreNamedAndTheRunGoesOn) {
  // A FIFO as a file the run reads beside the position or in the user's
  // data folder would hold the design (or the start) in its open: each is
  // named in a box with what it is, the design and the save go on.
  const std::string dram = host_.Dir() + "/dram";
  const std::string fifo = " nicht lesbar: keine Datei, sondern eine benannte Pipe (FIFO)!\n";
  const struct {
    std::string path, box;
    int code = 2;  // the design code: a DIN design removes a left-over annex work file
  } files[] = {
      {work_ + "/TRP1_BOP.EIN", "| WARNUNG: Teilsicherheitsbeiwerte der Position " + work_ +
                                    "/TRP1_BOP.EIN" + fifo},
      {work_ + "/TRP1_EC2.NAD", "| WARNUNG: Arbeitsdatei des nationalen Anhangs " + work_ +
                                    "/TRP1_EC2.NAD nicht entfernt: keine Datei, sondern eine "
                                    "benannte Pipe (FIFO)!\n",
       0},
      {dram + "/NADs-EC2.DEF", "| WARNUNG: Nationale Anhänge (alte Datei) " + dram +
                                   "/NADs-EC2.DEF" + fifo},
      {work_ + "/TRP1_01.TXT", "| WARNUNG: Positionstext " + work_ + "/TRP1_01.TXT" + fifo},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    fs::remove_all(dram);
    fs::create_directories(dram);  // without the sets' folder: the old file is looked for
    setenv("DRAM", dram.c_str(), 1);
    Old_Files([&f](Stairs_Record& r) {
      r.riser = 16;
      r.design_code = f.code;
    });
    ASSERT_EQ(mkfifo(f.path.c_str(), 0644), 0);
    Script(kRiser + "button 5\n" + Finish(1));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    unsetenv("DRAM");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find(f.box), std::string::npos) << t;
    EXPECT_DOUBLE_EQ(Saved().riser, 18);
    EXPECT_NE(Slurp(Document()).find("Stufenh\x94he s = 18.00 cm"), std::string::npos);
    EXPECT_EQ(fs::symlink_status(f.path).type(), fs::file_type::fifo);
    fs::remove(f.path);
  }
}

TEST_F(SessionDeathTest, ListPositionsOutsideTheirListsAreHeldToThem) {
  Old_Files([](Stairs_Record& r) {
    r.bar_options->Din_Concrete_Pos = 500;
    r.bar_options->Din_Rebar_Pos = -3;
    r.bar_options->Din_Exposure_XC = 57;
  });
  Script("button 7\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const Bar_Options_Record* o = Saved().bar_options;
  ASSERT_NE(o, nullptr);
  for (int position : {o->Din_Concrete_Pos, o->Ec2_Concrete_Pos})
    EXPECT_TRUE(position >= 0 && position <= Concrete_List_Free_Index(1)) << position;
  for (int position : {o->Din_Rebar_Pos, o->Ec2_Rebar_Pos})
    EXPECT_TRUE(position >= 0 && position <= Rebar_List_Free_Index(1, 0)) << position;
  for (int position : {o->Din_Exposure_XC, o->Ec2_Exposure_XC})
    EXPECT_TRUE(position >= 0 && position < 12) << position;
}

TEST_F(SessionDeathTest, FreeConcreteOpensTheMaterialDialog) {
  // The concrete list at content (570, 370), opened on the new staircase's
  // class (position 9), stepped down to " frei".
  std::string steps = "click 600 406\nwait 10\n";
  for (int i = 9; i < Concrete_List_Free_Index(1); ++i) steps += "key DOWN\n";
  // The pick opens the material dialog, which takes the break (1).
  // Cancelled, the list is back on the class chosen before, and the
  // toolkit moves on to the next list (steel), left with Esc. Had the
  // dialog not opened, the press on the break's place would have opened
  // it from the main button 1 and the list would keep " frei".
  Script(steps + "key ENTER\nbutton 1\nkey ESC\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const Bar_Options_Record* o = Saved().bar_options;
  EXPECT_EQ(o->Din_Concrete_Pos, 9);
  EXPECT_EQ(o->Ec2_Concrete_Pos, 9);
}

TEST_F(SessionDeathTest, CancelledDialogsChangeNothing) {
  Script("button 7\n" + Finish(2));  // the input as the editor saves it after an event
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string input = Slurp(Input());
  // Material, rules, print control and loads, and the loads dialog from a
  // hot zone, each left with break (1).
  Script("button 1\nbutton 1\nbutton 2\nbutton 1\nbutton 3\nbutton 1\nbutton 4\nbutton 1\n"
         "click 360 335\nbutton 1\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string t = host_.Transcript();
  EXPECT_EQ(t.find("noch nicht verfügbar"), std::string::npos) << t;
  EXPECT_EQ(Slurp(Input()), input);
}

TEST_F(SessionDeathTest, DialogsConfirmedUnchangedLeaveTheInputAsItWas) {
  // Every dialog confirmed with OK, the loads dialog after showing each of
  // its pages: the saved input is the one read, to the byte.  The
  // staircases carry what the pages do not show (side axis distances of a
  // two-sided section) and take the concrete from the material.
  struct Case {
    const char* what;
    int flights, code;
  };
  for (const Case& c : {Case{"one flight, DIN 1045-1", 1, 0}, Case{"two flights, EC2", 2, 2}}) {
    SCOPED_TRACE(c.what);
    Old_Files([&c](Stairs_Record& r) {
      r.flight_count = c.flights;
      r.design_code = c.code;
      Bar_Options_Record* o = r.bar_options;
      o->Axis_Dist_Left = o->Axis_Dist_Right = 5;
      o->Din_Concrete_From_Material = o->Ec2_Concrete_From_Material = 1;
    });
    // The input as the editor saves it after an event (it takes the EC2
    // grades from the DIN grades of the form).
    Script("button 7\n" + Finish(2));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    const std::string input = Slurp(Input());
    Script("button 4\nbutton 10002\nbutton 10003\nbutton 10004\nbutton 10001\nbutton 2\n"
           "button 1\nbutton 2\nbutton 2\nbutton 2\nbutton 3\nbutton 2\n" + Finish(2));
    EXPECT_EXIT(Start(), ExitedWithCode(1), "");
    EXPECT_EQ(Count_Of(host_.Transcript(), "Bitte "), 0) << host_.Transcript();
    EXPECT_EQ(Slurp(Input()), input);
  }
}

TEST_F(SessionDeathTest, RangeMessagesNameTheFieldAsTheFormLabelsIt) {
  // Each refusal names the field with its symbol, the value typed, and the
  // field's one range; a text that is no number is named as well.
  struct Case {
    int x, y;
    const char* typed;
    const char* line;
  };
  const Case cases[] = {
      {186, 72, "0", "| Breite des Treppenhauses = 0 cm außerhalb des zulässigen Bereichs 50 bis "
                     "5000 cm\n"},
      {15, 437, "0", "| Dicke Podest unten dPu = 0 cm außerhalb des zulässigen Bereichs 0.1 bis "
                     "500 cm\n"},
      {15, 437, "-5", "| Dicke Podest unten dPu = -5 cm außerhalb des zulässigen Bereichs 0.1 bis "
                      "500 cm\n"},
      {650, 213, "600", "| Dicke Podest oben dPo = 600 cm außerhalb"},
      {15, 480, "-5", "| Länge Podest links lPl = -5 cm außerhalb des zulässigen Bereichs 0 bis "
                      "5000 cm\n"},
      {630, 480, "-5", "| Länge Podest rechts lPr = -5 cm außerhalb"},
      // Shorter than a landing's plate can be: named with its range.
      {15, 480, "0.05", "| Länge Podest links lPl = 0.05 cm:\n| Länge Podest unten = 0.05 cm "
                        "außerhalb des zulässigen Bereichs 10 bis 5000 cm (0 cm: kein Podest)\n"},
      {15, 310, "0", "| Geschosshöhe = 0 cm außerhalb des zulässigen Bereichs 0.1 bis 100000 cm\n"},
      {400, 320, "0", "| Dicke Treppenplatte dL = 0 cm außerhalb"},
      {585, 51, "-1", "| Wichte Stahlbetonplatten = -1 kN/m· außerhalb"},
      // The maximum as it is, without an exponent.
      {585, 72, "10001", "| Wichte Treppenstufen = 10001 kN/m· außerhalb des zulässigen "
                         "Bereichs 0 bis 10000 kN/m·\n"},
      // A text that is no number: the field, and the value it keeps to the
      // last digit (the form shows 115.0 and 17.19).
      {186, 51, "abc", "| Breite eines Treppenlaufs: \"abc\" ist keine Zahl, der Wert bleibt "
                       "115 cm\n"},
      {175, 331, "1.2.3",
       "| Stufenhöhe s: \"1.2.3\" ist keine Zahl, der Wert bleibt 17.1875 cm\n"},
      // A storey height in its own range whose two flights rise beyond
      // the total rise's: named as typed, with the largest the flights take.
      {15, 310, "99999", "| Geschosshöhe = 99999 cm zu groß:\n| Gesamthöhe n × Geschosshöhe = "
                         "2 × 99999 cm = 199998 cm außerhalb des zulässigen Bereichs 0.1 bis "
                         "100000 cm;\n| bei n = 2 Treppenläufen höchstens 50000 cm\n"},
  };
  std::string script;
  for (const Case& c : cases) script += Type_Into(c.x, c.y, c.typed);
  // A landing of length 0 is none, and is taken.
  script += Type_Into(15, 480, "0");
  // A new staircase is in variant 2: its lengths and heights at the foot and
  // the head; then variant 1 with the flight's length.
  script += Type_Into(92, 480, "-5") + Type_Into(550, 480, "-5") + Type_Into(218, 433, "-5") +
            Type_Into(327, 208, "-5") + "click 627 326\n" + Type_Into(340, 480, "-1");
  Script(script + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  const std::string t = host_.Transcript();
  for (const Case& c : cases)
    EXPECT_NE(t.find(c.line), std::string::npos) << c.line << "\n" << t;
  for (const char* line : {"| Antrittsbreite dll (Variante 2) = -5 cm außerhalb des zulässigen "
                           "Bereichs 0 bis 5000 cm\n",
                           "| Abtrittsbreite dlr (Variante 2) = -5 cm außerhalb",
                           "| Antrittshöhe (Variante 2) = -5 cm außerhalb",
                           "| Abtrittshöhe (Variante 2) = -5 cm außerhalb",
                           "| Lauflänge lL = -1 cm außerhalb des zulässigen Bereichs 0.1 bis "
                           "5000 cm\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  EXPECT_EQ(t.find("lPl = 0 cm"), std::string::npos) << t;
}

TEST_F(SessionDeathTest, TabFollowsTheReadingOrderOfThePicture) {
  // A new staircase (variant 2): from the height at the head, Tab goes row
  // by row through the picture (tread, storey height and riser passed
  // unchanged) to the slab thickness, then to the three material lists
  // right of the foot, which Tab only marks (Space opens the concrete
  // list, and the class one down is picked; the pick moves on), then to
  // the rows below them and along the dimension row; after its last field
  // Tab reaches the input mode, then goes round to the first field of the form, and on to the flight width.
  const auto Typed = [](const char* value) {
    return std::string("type \"") + value + "\"\nkey TAB\n";
  };
  const std::string pass = "key TAB\n";
  Script("click " + std::to_string(5 + 327 + 6) + " " + std::to_string(40 + 208 - 4) +
         "\nwait 10\n" + Typed("19") + Typed("21") + pass + pass + pass + Typed("17") +
         "type \" \"\nkey DOWN\nkey ENTER\n" + pass + pass + Typed("22") + Typed("18,5") +
         Typed("150") + Typed("13") + Typed("14") + Typed("170") + pass + pass + pass +
         "type \"120\"\nkey ENTER\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const Stairs_Record d = Defaults();
  const Stairs_Record r = Saved();
  ASSERT_EQ(d.input_variant, 2);
  EXPECT_DOUBLE_EQ(r.variant2_head_height, 19);
  EXPECT_DOUBLE_EQ(r.upper_landing_thickness, 21);
  EXPECT_DOUBLE_EQ(r.tread, d.tread);
  EXPECT_DOUBLE_EQ(r.total_rise, d.total_rise);
  EXPECT_DOUBLE_EQ(r.riser, d.riser);
  EXPECT_DOUBLE_EQ(r.slab_thickness, 17);
  EXPECT_EQ(r.bar_options->Din_Concrete_Pos, d.bar_options->Din_Concrete_Pos + 1);
  EXPECT_EQ(r.bar_options->Din_Rebar_Pos, d.bar_options->Din_Rebar_Pos);
  EXPECT_EQ(r.bar_options->Din_Exposure_XC, d.bar_options->Din_Exposure_XC);
  EXPECT_DOUBLE_EQ(r.lower_landing_thickness, 22);
  EXPECT_DOUBLE_EQ(r.variant2_foot_height, 18.5);
  EXPECT_DOUBLE_EQ(r.lower_landing_length, 150);
  EXPECT_DOUBLE_EQ(r.variant2_foot_length, 13);
  EXPECT_DOUBLE_EQ(r.variant2_head_length, 14);
  EXPECT_DOUBLE_EQ(r.upper_landing_length, 170);
  // Round to the flight count and the steps, passed, and the flight width.
  EXPECT_EQ(r.flight_count, d.flight_count);
  EXPECT_EQ(r.steps_per_flight, d.steps_per_flight);
  EXPECT_DOUBLE_EQ(r.flight_width, 120);
}

// Points of the main form's fields in the picture of a new staircase
// (variant 2, two flights), in the order Tab goes through them; the three
// material lists stand between the slab thickness and the lower landing.
struct Form_Point {
  int x, y;
};
constexpr Form_Point kFormFields[] = {
    {175, 30},  {210, 30},  {186, 51},  {186, 72},  {186, 93},  {585, 51},  {585, 72},
    {327, 208}, {650, 213}, {269, 265}, {15, 310},  {175, 331}, {400, 320}, {15, 437},
    {218, 433}, {15, 480},  {92, 480},  {550, 480}, {630, 480}};
constexpr int kFormLists = 3;

std::string Click_At(int x, int y) {
  return "click " + std::to_string(5 + x + 6) + " " + std::to_string(40 + y - 4) + "\nwait 10\n";
}

TEST_F(SessionDeathTest, FieldsEnteredWithoutTypingKeepEveryDigit) {
  // Values finer than their fields show them (115.25 shown as 115.2,
  // 3.141593 as 3.14, an axis distance 3.25 as 3.2): every field of the
  // form and of the loads dialog entered and left without typing, by a
  // click and Enter, by clicks from field to field, by Tab round the whole
  // form and each page, and the dialog left with OK: the input saved is
  // the one read, to the byte.
  Old_Files([](Stairs_Record& r) {
    r.flight_width = 115.25;
    r.stairwell_width = 290.35;
    r.unit_weight_slab = 25.05;
    r.unit_weight_steps = 24.125;
    r.slab_thickness = 16.05;
    r.lower_landing_thickness = r.variant2_foot_height = 18.25;
    r.upper_landing_thickness = r.variant2_head_height = 18.05;
    r.intermediate_landing_thickness = 18.25;
    r.lower_landing_length = 160.05;
    r.upper_landing_length = 160.25;
    r.variant2_foot_length = 12.05;
    r.variant2_head_length = 12.25;
    r.lower_landing_live_load = 3.141593;
    r.upper_landing_extra_dead_load = 5.123456;
    r.flight_live_load = 3.05;
    r.lower_landing_cover_top = 3.25;
    r.upper_landing_cover_bottom = 3.05;
    r.lower_landing_base_reinf_top = 1.885;
    r.lower_console_strip_width = 30.25;
    r.intermediate_console_thickness = 9.25;
    r.bar_options->Axis_Dist_Top = 3.25;
    r.bar_options->Axis_Dist_Bottom = 3.05;
  });
  // The input as the editor saves it after an event.
  Script("button 7\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string input = Slurp(Input());
  ASSERT_NE(input.find("115.250000"), std::string::npos) << input;

  std::string walk;
  for (const Form_Point& p : kFormFields) walk += Click_At(p.x, p.y) + "key ENTER\n";
  for (const Form_Point& p : kFormFields) walk += Click_At(p.x, p.y);  // each click ends the last
  walk += "key ESC\n" + Click_At(kFormFields[0].x, kFormFields[0].y);
  for (std::size_t i = 0; i < std::size(kFormFields) + kFormLists + 3; ++i) walk += "key TAB\n";
  walk += "key ESC\n";
  // The loads dialog: on each page a field clicked, then Tab round the
  // page (and the fields beyond its view; the focus may rest on a check
  // box, where Esc would leave the dialog, so the next page's tab ends the
  // last field), then OK.  The view of the
  // landings, flight and connections pages starts at (232, 80): the lower
  // landing's g at (140, 64), the flight's at (215, 42), the intermediate
  // console's thickness at (455, 106); the design parameters' area holds
  // the crack width at (350, 606) of the screen.
  const std::string tabs = [] {
    std::string t;
    for (int i = 0; i < 70; ++i) t += "key TAB\n";
    return t;
  }();
  const auto Loads_Field = [](int x, int y) {
    return "click " + std::to_string(232 + x + 10) + " " + std::to_string(80 + y - 4) +
           "\nwait 10\n";
  };
  walk += "button 4\nbutton 10001\n" + Loads_Field(140, 64) + "key ENTER\n" +
          Loads_Field(140, 86) + tabs + "button 10002\n" + Loads_Field(215, 42) + tabs +
          "button 10003\nclick 350 602\nwait 10\n" + tabs + "button 10004\n" +
          Loads_Field(455, 106) + tabs + "button 2\n";
  Script(walk + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  const std::string t = host_.Transcript();
  EXPECT_EQ(Count_Of(t, "message"), 0) << t;
  EXPECT_EQ(Slurp(Input()), input);
}

// Ends the run with 3 when a text right of a number field on its base line
// (its unit) begins inside the field's frame (7 points right of the value
// shown) or less than a blank after it; called at every wait.
void End_When_A_Unit_Touches_Its_Value() {
  for (int slot = 0; slot < kSV_Area_Count; ++slot) {
    const Scrollable_View_Area* a = SV_Area(slot);
    if (!a) continue;
    for (const Scrollable_View_Item* f = a->first; f; f = f->next) {
      if (f->kind != SV_EDIT_DOUBLE) continue;
      char shown[512];
      SV_Shown_Value(f, shown, sizeof shown);
      const int right = f->x1 + SV_Text_Width_In(shown, f->font) + 7;
      for (const Scrollable_View_Item* t = a->first; t; t = t->next)
        if (t->kind == SV_TEXT && t->y1 == f->y1 && t->x1 > f->x1 && t->x1 < right + 3) {
          std::fprintf(stderr, "\"%s\" at %d touches \"%s\" ending at %d\n", t->text, t->x1,
                       shown, right);
          std::_Exit(3);
        }
    }
  }
}

TEST_F(SessionDeathTest, FourDigitValuesStandClearOfTheirUnits) {
  // A flight width of 1234.6 cm, unit weights and loads of 9876.5 on the
  // form and the loads dialog's pages: each unit begins a blank right of
  // its field's frame.
  Old_Files([](Stairs_Record& r) {
    r.flight_width = 1234.6;
    r.stairwell_width = 2500;
    r.intermediate_landing_thickness = 499.5;
    r.unit_weight_slab = r.unit_weight_steps = 9876.5;
    r.lower_landing_live_load = r.upper_landing_extra_dead_load = 9876.5;
    r.flight_live_load = r.flight_extra_dead_load = 9876.5;
    r.lower_landing_cover_top = 499.5;
    r.intermediate_console_thickness = 499.5;
  });
  Script("wait 10\nbutton 4\nbutton 10001\nwait 10\nbutton 10002\nwait 10\nbutton 10004\n"
         "wait 10\nbutton 1\n" + Finish(0));
  EXPECT_EXIT(
      {
        Define_Sometimes_Function(End_When_A_Unit_Touches_Its_Value, 0);
        Start();
      },
      ExitedWithCode(0), "");
}

TEST_F(SessionDeathTest, CloseDuringADesignIsAnsweredBeforeTheViewerOpens) {
  // The close button pressed while the design runs (the script's close
  // right after the view button): the question comes when the design is
  // done, before the viewer shows its document; declined, the viewer
  // opens, accepted, the program ends there without saving.
  Script(kRiser + "button 5\nclose\nanswer no\n" + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  std::string t = host_.Transcript();
  const std::size_t asked = t.find("| Aktuelle Bearbeitung abbrechen?");
  const std::size_t viewed = t.find("document viewed:");
  ASSERT_NE(asked, std::string::npos) << t;
  ASSERT_NE(viewed, std::string::npos) << t;
  EXPECT_LT(asked, viewed) << t;
  EXPECT_LT(t.find("close declined"), viewed) << t;

  Script(kRiser + "button 5\nclose\nanswer yes\n");
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  t = host_.Transcript();
  EXPECT_NE(t.find("answer yes (script)"), std::string::npos) << t;
  EXPECT_EQ(t.find("document viewed:"), std::string::npos) << t;
  EXPECT_FALSE(fs::exists(Input()));
}

TEST_F(SessionDeathTest, DesignRequestsLeaveThePositionsFilesAlone) {
  // Button 5 on unsaved changes of a new staircase, then "nicht speichern":
  // the design is viewed (rendered into the output folder under the
  // position's name), and neither an input file nor a document is written.
  Script(kRiser + "button 5\n" + Finish(0));
  EXPECT_EXIT(Start(), ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(Input()));
  EXPECT_FALSE(fs::exists(Document()));
  EXPECT_FALSE(fs::exists(work_ + "/TRP1_01.ERR"));  // nor the error list
  EXPECT_GT(fs::file_size(host_.Dir() + "/out/TRP1_01.pdf"), 10000u);
}

// The same program in window mode on a virtual X server of its own
// (skipped when Xvfb is not installed). The user's steps are injected from
// the window library's periodic hook, one at a time while the program waits.
class SessionWindowDeathTest : public SessionDeathTest {
 protected:
  static void SetUpTestSuite() {
    if (server_.Start()) display_ = server_.Display();
  }
  static void TearDownTestSuite() { server_.Stop(); }
  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "Xvfb is not available";
    SessionDeathTest::SetUp();
    host::Config c;
    c.mode = host::Mode::Window;
    c.out_dir = host_.Dir() + "/out";
    c.private_data_path = std::string(STAIRS_SOURCE_DIR) + "/data/private";
    c.resource_dirs = {c.private_data_path};
    host::SetConfig(c);
    host::ResetEventSource();
    test_support::g_user.clear();
  }
  void TearDown() override {
    test_support::g_user.clear();
    SessionDeathTest::TearDown();
  }
  [[noreturn]] void Start_In_Window() {
    setenv("DISPLAY", display_.c_str(), 1);
    alarm(60);  // a sheet that waits for ever fails the run instead of hanging it
    Define_Sometimes_Function(test_support::User, 20);
    Start();
  }
  static void Click(int x, int y) {
    test_support::g_user.push_back(test_support::Button(true, x, y));
    test_support::g_user.push_back(test_support::Button(false, x, y));
  }
  static void Idle(int steps) {
    for (int i = 0; i < steps; ++i) test_support::g_user.push_back([] {});
  }

  static test_support::XvfbServer server_;
  static std::string display_;
};

test_support::XvfbServer SessionWindowDeathTest::server_;

void Window_Click(int x, int y) {
  test_support::g_user.push_back(test_support::Button(true, x, y));
  test_support::g_user.push_back(test_support::Button(false, x, y));
}
std::string SessionWindowDeathTest::display_;

TEST_F(SessionWindowDeathTest, FormTakesATypedValueAndSaves) {
  // A user looks before acting: idle waits let a loaded machine finish
  // drawing the form (and each field open its editor) before the next step.
  Idle(25);
  Click(5 + 175 + 6, 40 + 331 - 4);  // the riser field
  Idle(5);
  test_support::g_user.push_back(test_support::Text("18,5"));
  test_support::g_user.push_back(test_support::Key(SDLK_RETURN));
  Idle(5);
  Click(1024 - 48 + 20, 4 + 15);      // "Ende"
  Idle(5);
  Click(445, 314 + 70 - 4);           // "speichern ohne zu aktualisieren"
  Click(641 - 50 + 16, 493 - 28 + 10);  // OK
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  EXPECT_DOUBLE_EQ(Saved().riser, 18.5);
}

// What the user does to leave the program with the input saved: "Ende",
// "speichern ohne zu aktualisieren", OK (each acting at its first click).
void Save_And_End() {
  Window_Click(1024 - 48 + 20, 4 + 15);  // "Ende"
  for (int i = 0; i < 5; ++i) test_support::g_user.push_back([] {});
  Window_Click(445, 314 + 70 - 4);
  Window_Click(641 - 50 + 16, 493 - 28 + 10);
}

// A value the staircase refuses when its field is left with Tab (the total
// rise n × storey height beyond its range) is told at once; the field
// keeps the focus, so that what is typed next is its own value, and the
// click after the message acts.
struct Refused_At_Tab {
  const char* what;
  int x, y;             // the field on the form
  const char* refused;  // typed, then Tab
  const char* typed;    // typed into the same field after the message
  int flight_count;
  double total_rise;
};

TEST_F(SessionWindowDeathTest, AValueRefusedAtTabIsToldThenAndTypedAgainInItsField) {
  using test_support::g_user;
  using test_support::Key;
  using test_support::Text;
  const Refused_At_Tab cases[] = {
      {"storey height", 15, 310, "99999", "150", 2, 300},
      {"number of flights", 175, 30, "999", "3", 3, 3 * 137.5},
  };
  for (const Refused_At_Tab& c : cases) {
    SCOPED_TRACE(c.what);
    Old_Files([](Stairs_Record&) {});
    g_user.clear();
    Idle(25);
    Click(5 + c.x + 6, 40 + c.y - 4);
    Idle(5);
    g_user.push_back(Text(c.refused));
    g_user.push_back(Key(SDLK_TAB));
    Idle(5);
    g_user.push_back([] {
      if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS"))
        host::WriteScreenPng(std::string(folder) + "/form_refused_at_tab.png");
    });
    g_user.push_back(Key(SDLK_RETURN));  // answers the message
    Idle(5);
    g_user.push_back(Text(c.typed));
    g_user.push_back(Key(SDLK_RETURN));
    Idle(5);
    Save_And_End();
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    EXPECT_EQ(Saved().flight_count, c.flight_count);
    EXPECT_DOUBLE_EQ(Saved().total_rise, c.total_rise);
  }
}

// After Tab from the slab thickness onto the concrete list (marked only),
// the first click acts: "Ende" opens the finish sheet at once.
TEST_F(SessionWindowDeathTest, AfterTabOntoTheConcreteListTheFirstClickActs) {
  Idle(25);
  Click(5 + 400 + 6, 40 + 320 - 4);
  Idle(5);
  test_support::g_user.push_back(test_support::Key(SDLK_TAB));
  Idle(3);
  Save_And_End();
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  EXPECT_TRUE(fs::exists(Input()));
}

// A wider value typed into a field and left with Tab moves the unit beside
// it at once: the value's frame (7 points right of it) ends left of "cm".
TEST_F(SessionWindowDeathTest, TheUnitMakesRoomForAWiderValueAtTab) {
  using test_support::g_user;
  Idle(25);
  Click(5 + 269 + 6, 40 + 265 - 4);  // a =
  Idle(5);
  g_user.push_back(test_support::Text("123.45"));
  g_user.push_back(test_support::Key(SDLK_TAB));
  Idle(5);
  g_user.push_back([] {
    // The form's area: the one holding the tread's field.
    for (const Scrollable_View_Area& area : SV_Areas) {
      if (area.area_id < 0) continue;
      const Scrollable_View_Item* field = nullptr;
      for (const Scrollable_View_Item* it = area.first; it; it = it->next) {
        if (it->kind == SV_EDIT_DOUBLE && it->number == &Stairs_Form.tread) field = it;
        if (!field || it->kind != SV_TEXT || !it->text || std::string(it->text) != "cm") continue;
        if (it->y1 != field->y1) continue;
        char shown[64];
        SV_Shown_Value(field, shown, sizeof shown);
        if (std::string(shown) != "123.45") _exit(4);  // not the value typed
        const int frame_right = field->x1 + SV_Text_Width_In(shown, field->font) + 7;
        if (it->x1 <= frame_right) _exit(3);
        if (const char* folder = std::getenv("STAIRS_PAGE_SNAPSHOTS"))
          host::WriteScreenPng(std::string(folder) + "/form_wider_value.png");
        return;
      }
    }
    _exit(5);  // no such field
  });
  g_user.push_back(test_support::Key(SDLK_ESCAPE));
  Idle(5);
  Save_And_End();
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  EXPECT_DOUBLE_EQ(Saved().tread, 123.45);
}

TEST_F(SessionWindowDeathTest, TabMarksTheConcreteListAndAltDownOpensIt) {
  // From the slab thickness Tab reaches the concrete list: marked only, so
  // Down does nothing and Enter moves on to the steel list, left with Esc.
  // Then Alt+Down opens it, and Down and Enter pick the class one down.
  using test_support::g_user;
  using test_support::Key;
  const auto Alt = [](bool on) {
    return [on] { SDL_SetModState(on ? KMOD_LALT : KMOD_NONE); };
  };
  const auto Step = [](std::function<void()> f) {
    g_user.push_back(std::move(f));
    Idle(3);
  };
  Idle(25);
  for (int round = 0; round < 2; ++round) {
    Click(5 + 400 + 6, 40 + 320 - 4);
    Idle(5);
    Step(Key(SDLK_TAB));
    if (round == 0) {
      Step(Key(SDLK_DOWN));
      Step(Key(SDLK_RETURN));
    } else {
      g_user.push_back(Alt(true));
      Step(Key(SDLK_DOWN));
      g_user.push_back(Alt(false));
      Step(Key(SDLK_DOWN));
      Step(Key(SDLK_RETURN));
    }
    Step(Key(SDLK_ESCAPE));
  }
  Click(1024 - 48 + 20, 4 + 15);      // "Ende"
  Idle(5);
  Click(445, 314 + 70 - 4);           // "speichern ohne zu aktualisieren"
  Click(641 - 50 + 16, 493 - 28 + 10);  // OK
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  EXPECT_EQ(Saved().bar_options->Din_Concrete_Pos, Defaults().bar_options->Din_Concrete_Pos + 1);
}


// ---- the keyboard alone -------------------------------------------------------------

// What a user without a mouse presses, written as words: the names of keys
// (TAB, ENTER, ESC, SPACE, UP, DOWN, PGUP, PGDN, F1 … F5, F9), SHIFT and
// NOSHIFT holding and letting go of Shift, and text without blanks in
// single quotes; each key is followed by a few idle waits, as a user looks
// before the next key. The pointer stays where the program put it.
void Press(const std::string& words) {
  using test_support::g_user;
  static const std::pair<const char*, SDL_Keycode> kKeys[] = {
      {"TAB", SDLK_TAB},   {"ENTER", SDLK_RETURN}, {"ESC", SDLK_ESCAPE}, {"UP", SDLK_UP},
      {"DOWN", SDLK_DOWN}, {"PGUP", SDLK_PAGEUP},  {"PGDN", SDLK_PAGEDOWN}, {"F1", SDLK_F1},
      {"F2", SDLK_F2},     {"F3", SDLK_F3},        {"F4", SDLK_F4},       {"F5", SDLK_F5},
      {"F9", SDLK_F9}};
  std::istringstream in(words);
  std::string word;
  while (in >> word) {
    if (word == "SHIFT" || word == "NOSHIFT") {
      const bool on = word == "SHIFT";
      g_user.push_back([on] { SDL_SetModState(on ? KMOD_LSHIFT : KMOD_NONE); });
      continue;
    }
    if (word.front() == '\'') {
      g_user.push_back(
          [text = word.substr(1, word.size() - 2)] { test_support::Text(text.c_str())(); });
    } else if (word == "SPACE") {
      g_user.push_back(test_support::Text(" "));
    } else {
      SDL_Keycode sym = SDLK_UNKNOWN;
      for (const auto& [name, code] : kKeys)
        if (word == name) sym = code;
      ASSERT_NE(sym, SDLK_UNKNOWN) << word;
      g_user.push_back(test_support::Key(sym));
    }
    for (int i = 0; i < 4; ++i) g_user.push_back([] {});
  }
}
// The end by keys: F9 (the ninth button counting the help), the chosen
// radio button, one down to "speichern ohne zu aktualisieren", OK.
const char* const kSaveByKeys = " F9 TAB DOWN ENTER";
// The views of the rules and the print control sheets on the screen, and
// of the loads dialog's pages of the landings and the connections.
constexpr View_Origin kRulesView{262, 132};
constexpr View_Origin kPrintView{222, 159};
constexpr View_Origin kLoadsView{232, 80};

// Each dialog opened by its function key, the pointer left where the
// program puts it (on the dialog's cancel button): Tab moves the focus,
// a value typed and ended with Enter, Space on a check box and the arrows
// in a group of radio buttons reach the saved input once the dialog is
// confirmed (Enter or F4, the third button counting the help); Esc and F2
// (cancel) keep nothing; keys that nothing took in one dialog do nothing
// in the next.
struct Keyboard_Case {
  const char* what;
  const char* keys;
  std::function<void(const Stairs_Record& saved, const Stairs_Record& defaults)> check;
};

TEST_F(SessionWindowDeathTest, EveryDialogTakesTheKeyboardWhereverThePointerStands) {
  const Keyboard_Case cases[] = {
      // F3 opens the help over the dialog, Esc closes it; OK with the rules
      // on tells the steps against them: Enter answers.
      {"rules: the help, a box ticked, a limit typed, OK by F4",
       "F2 F3 ESC TAB SPACE TAB TAB '24' ENTER F4 ENTER",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         ASSERT_EQ(d.step_rules_on, 0);
         EXPECT_EQ(r.step_rules_on, 1);
         EXPECT_DOUBLE_EQ(r.tread_min, 24);
       }},
      {"rules: cancelled by F2", "F2 TAB SPACE F2",
       [](const Stairs_Record& r, const Stairs_Record&) { EXPECT_EQ(r.step_rules_on, 0); }},
      {"rules: left with Esc", "F2 TAB SPACE ESC",
       [](const Stairs_Record& r, const Stairs_Record&) { EXPECT_EQ(r.step_rules_on, 0); }},
      {"material: keys nothing takes, then the loads", "F3 TAB TAB ESC ESC F4 TAB '2,5' ENTER ENTER",
       [](const Stairs_Record& r, const Stairs_Record&) {
         EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, 2.5);
       }},
      {"loads: a field, a joint, a check of the last page",
       "F4 TAB '2,5' ENTER PGDN TAB DOWN PGDN PGDN TAB TAB SPACE ENTER",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, 2.5);
         ASSERT_EQ(d.foot_connection, STAIRS_CONNECTION_RIGID);
         EXPECT_EQ(r.foot_connection, STAIRS_CONNECTION_HINGED);
         EXPECT_EQ(r.head_connection, d.head_connection);
         ASSERT_NE(d.bar_options->Din_Min_Reinf, 0);
         EXPECT_EQ(r.bar_options->Din_Min_Reinf, 0);
       }},
      {"loads: cancelled by F2", "F4 TAB '2,5' ENTER F2",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, d.lower_landing_extra_dead_load);
       }},
      {"print control: a scale asked for and typed, a box ticked",
       "F5 TAB TAB SPACE TAB '100' TAB SPACE ENTER",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         ASSERT_EQ(d.print_drawing_scale, 0);
         EXPECT_EQ(r.print_drawing_scale, 100);
         EXPECT_EQ(r.print_elevation, d.print_elevation == 0 ? 1 : 0);
         EXPECT_EQ(r.print_plan, d.print_plan);
       }},
      {"form: Shift+Tab goes back to the field before", "TAB TAB TAB '120' SHIFT TAB NOSHIFT '7' ENTER",
       [](const Stairs_Record& r, const Stairs_Record&) {
         EXPECT_DOUBLE_EQ(r.flight_width, 120);
         EXPECT_EQ(r.steps_per_flight, 7);
       }},
      // The page of the checks has two areas: the design code's band and
      // the checks; Shift+Tab goes back from the first check to the code.
      {"loads: Shift+Tab back across the areas of a page",
       "F4 PGDN PGDN PGDN TAB TAB TAB SHIFT TAB TAB NOSHIFT TAB SPACE ENTER",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         ASSERT_NE(d.bar_options->Din_Min_Reinf, 0);
         EXPECT_EQ(r.bar_options->Din_Min_Reinf, 0);
       }},
      {"print control: left with Esc", "F5 TAB SPACE ESC",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         EXPECT_EQ(r.print_system_drawing, d.print_system_drawing);
       }},
  };
  for (const Keyboard_Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(std::string(c.keys) + kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    c.check(Saved(), Defaults());
  }
}

// The end dialog by keys (its pointer on OK, where the program puts it):
// Enter takes the choice the dialog starts with, the arrows choose another,
// F2 cancels it.
TEST_F(SessionWindowDeathTest, TheEndDialogIsChosenByKeys) {
  struct Case {
    const char* what;
    const char* keys;
    int exit_code;
    bool saved;
  };
  const Case cases[] = {
      {"not saved", "F9 TAB DOWN DOWN ENTER", 0, false},
      {"cancelled, then saved without update", "F9 F2 F9 TAB DOWN ENTER", 1, true},
      // The save without ending is told; Enter answers.
      {"saved without ending, then not saved",
       "F9 TAB DOWN DOWN DOWN ENTER ENTER F9 TAB DOWN DOWN ENTER", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(std::string("TAB TAB '7' ENTER ") + c.keys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(c.exit_code), "");
    EXPECT_EQ(fs::exists(Input()), c.saved);
    if (c.saved) {
      EXPECT_EQ(Saved().steps_per_flight, 7);
    }
  }
}

// A new staircase typed from nothing by the keyboard alone, in the form
// and in every dialog, and saved, is the staircase the mouse gives with the
// same values (a headless run that clicks into each field): the same input
// to the byte.
TEST_F(SessionWindowDeathTest, ANewStaircaseTypedByKeyboardIsTheOneTheMouseGives) {
  Idle(25);
  Press("TAB TAB '7' TAB '120' ENTER "
        "F2 TAB SPACE TAB TAB '24' ENTER F4 ENTER "
        "F4 TAB '2,5' ENTER PGDN TAB DOWN ENTER "
        "F5 TAB TAB SPACE TAB '100' ENTER ENTER" +
        std::string(kSaveByKeys));
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  const std::string by_keys = Slurp(Input());
  ASSERT_FALSE(by_keys.empty());
  fs::remove(Input());
  // The same by the mouse: the form's fields, the rules' box and limit, the
  // lower landing's g and the lower joint "gelenkig", the drawing's scale.
  Script(Type_Into(210, 30, "7") + Type_Into(186, 51, "120") + "button 2\n" +
         kRulesView.Box(30, 20) + kRulesView.Field(260, 112, "24") + "button 2\n" +
         "button 4\n" + kLoadsView.Field(140, 64, "2,5") + "button 10004\n" +
         kLoadsView.Radio(150, 56) + "button 2\n" + "button 3\n" + kPrintView.Box(140, 38) +
         kPrintView.Field(240, 38, "100") +
         "button 2\n" + Finish(2));
  EXPECT_EXIT(Start(), ExitedWithCode(1), "");
  EXPECT_EQ(Slurp(Input()), by_keys);
  EXPECT_EQ(Saved().foot_connection, STAIRS_CONNECTION_HINGED);
  EXPECT_DOUBLE_EQ(Saved().tread_min, 24);
  EXPECT_EQ(Saved().print_drawing_scale, 100);
}

// ---- the keys of the sheet in every state ---------------------------------------------

// Points of the buttons on the 1024 x 768 screen: the loads dialog's cancel,
// help and OK, its tab "Anschlüsse", and the main window's "Ende".
constexpr int kLoadsButtonsY = 740;
constexpr int kLoadsCancelX = 263, kLoadsHelpX = 498, kLoadsOkX = 775;
constexpr int kConnectionsTabX = 365, kTabsY = 62;
constexpr int kEndX = 1024 - 48 + 20, kEndY = 4 + 15;

// A function key pressed while a field is in edit ends the field as a
// press on its button does, and then acts as that press: the value typed is
// taken (or refused with its box, which Enter answers), then the dialog
// takes OK, cancel, the help, the next page, the end. Each case is run with
// the key and with a click on the button; both give the same input.
struct Field_Key_Case {
  const char* what;
  const char* before;  // opens a field and types into it
  const char* key;
  int x, y;            // the key's button
  std::string after;   // up to the end of the run
  std::function<void(const Stairs_Record& saved, const Stairs_Record& defaults)> check;
};

TEST_F(SessionWindowDeathTest, AFunctionKeyEndsTheFieldInEditAsAClickOnItsButton) {
  const auto Landing_G = [](double expected) {
    return [expected](const Stairs_Record& r, const Stairs_Record& d) {
      ASSERT_NE(d.lower_landing_extra_dead_load, 2.5);
      EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load,
                       expected < 0 ? d.lower_landing_extra_dead_load : expected);
    };
  };
  const Field_Key_Case cases[] = {
      {"loads: OK", "F4 TAB '2,5'", "F4", kLoadsOkX, kLoadsButtonsY, kSaveByKeys, Landing_G(2.5)},
      // The box tells the value refused; Enter answers it, then OK acts.
      {"loads: OK after a value refused", "F4 TAB '-1'", "F4", kLoadsOkX, kLoadsButtonsY,
       " ENTER" + std::string(kSaveByKeys), Landing_G(-1)},
      {"loads: cancel", "F4 TAB '2,5'", "F2", kLoadsCancelX, kLoadsButtonsY, kSaveByKeys,
       Landing_G(-1)},
      // The help opens over the dialog with the value taken; Esc closes it.
      {"loads: the help", "F4 TAB '2,5'", "F1", kLoadsHelpX, kLoadsButtonsY,
       " ESC F4" + std::string(kSaveByKeys), Landing_G(2.5)},
      // The next page: its first stop is the lower joint.
      {"loads: the next page", "F4 TAB '2,5'", "PGDN", kConnectionsTabX, kTabsY,
       " TAB DOWN F4" + std::string(kSaveByKeys),
       [](const Stairs_Record& r, const Stairs_Record& d) {
         EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, 2.5);
         ASSERT_EQ(d.foot_connection, STAIRS_CONNECTION_RIGID);
         EXPECT_EQ(r.foot_connection, STAIRS_CONNECTION_HINGED);
       }},
      {"form: the end", "TAB TAB '7'", "F9", kEndX, kEndY, " TAB DOWN ENTER",
       [](const Stairs_Record& r, const Stairs_Record& d) {
         ASSERT_NE(d.steps_per_flight, 7);
         EXPECT_EQ(r.steps_per_flight, 7);
       }},
  };
  for (const Field_Key_Case& c : cases) {
    for (const bool by_key : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (by_key ? ", by its key" : ", by a click"));
      test_support::g_user.clear();
      fs::remove(Input());
      Idle(25);
      Press(c.before);
      if (by_key) {
        Press(c.key);
      } else {
        Click(c.x, c.y);
        Idle(4);
      }
      Press(c.after);
      EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
      c.check(Saved(), Defaults());
    }
  }
}

// A step of the user that ends the run (exit code 3) unless the keyboard's
// focus of a view area is on a stop of this kind bound to `bound` (any
// value when null).
std::function<void()> Expect_Focus(int kind, const void* bound = nullptr) {
  return [kind, bound] {
    for (const Scrollable_View_Area& a : SV_Areas)
      if (a.area_id >= 0 && a.focus_ordinal >= 0 && a.focus_kind == kind &&
          (!bound || a.focus_bound == bound))
        return;
    _exit(3);
  };
}

// The main form's grade lists: 14 Tabs mark the concrete list, 15 the
// steel list.
std::string Tabs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += " TAB";
  return keys;
}

// A choice list marked by Tab, the next list marked after an entry taken
// with Enter, and an open list: the end (F9) acts at once.
TEST_F(SessionWindowDeathTest, TheEndKeyActsOnAMarkedOrOpenList) {
  const struct {
    const char* what;
    const char* keys;  // after the Tabs that mark the concrete list
    const void* focus;  // the list marked then
    int concrete_step;  // the concrete class saved, from the default
  } cases[] = {
      {"the concrete list marked", "", &Stairs_Form.concrete_pos, 0},
      {"the steel list marked after a class taken", " SPACE DOWN ENTER", &Stairs_Form.rebar_pos, 1},
      {"the concrete list open", " SPACE", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(Tabs(14));
    test_support::g_user.push_back(Expect_Focus(SV_CHOICE_LIST, &Stairs_Form.concrete_pos));
    Press(c.keys);
    if (c.focus) test_support::g_user.push_back(Expect_Focus(SV_CHOICE_LIST, c.focus));
    Press(kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    EXPECT_EQ(Saved().bar_options->Din_Concrete_Pos,
              Defaults().bar_options->Din_Concrete_Pos + c.concrete_step);
  }
}

// The help box over the middle of the screen (600 x 460 pixels on the 1024
// x 768 screen): a step that keeps the screen's pixels there, and one that
// ends the run (exit code 4) unless most of them changed since.
std::vector<std::uint32_t> g_kept_screen;
std::vector<std::uint32_t> Help_Box_Pixels() {
  const auto& fb = host::Screen();
  std::vector<std::uint32_t> out;
  for (int y = 154; y < 614; y += 2)
    for (int x = 212; x < 812; x += 2) out.push_back(fb.pixels[static_cast<std::size_t>(y) * fb.width + x]);
  return out;
}
std::function<void()> Keep_Screen() {
  return [] { g_kept_screen = Help_Box_Pixels(); };
}
std::function<void()> Expect_Help_Shown() {
  return [] {
    const std::vector<std::uint32_t> now = Help_Box_Pixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size() && i < g_kept_screen.size(); ++i)
      changed += now[i] != g_kept_screen[i];
    if (g_kept_screen.empty() || 2 * changed < now.size()) _exit(4);
  };
}

// F1 in the main window opens the help as its help button (F8) does, also
// with a field in edit (the value typed is taken first); Esc closes the
// help. A run whose help did not open ends with exit code 4.
TEST_F(SessionWindowDeathTest, F1OpensTheHelpInTheMainWindow) {
  const struct {
    const char* what;
    const char* before;
    int steps;  // steps per flight saved; 0: the default
  } cases[] = {
      {"nothing in edit", "", 0},
      {"a field in edit", "TAB TAB '7'", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(c.before);
    test_support::g_user.push_back(Keep_Screen());
    Press("F1");
    test_support::g_user.push_back(Expect_Help_Shown());
    Press(std::string("ESC") + kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    EXPECT_EQ(Saved().steps_per_flight, c.steps ? c.steps : Defaults().steps_per_flight);
  }
}

// The Tab round of a dialog goes over its controls, never onto its
// picture buttons (those have their function keys): in the end dialog,
// whose one control is its group of radio buttons, every further Tab
// comes round to that group again; the arrows then choose in it.
TEST_F(SessionWindowDeathTest, TheTabRoundOfADialogLeavesOutItsPictureButtons) {
  for (const int tabs : {1, 2, 3, 4}) {
    SCOPED_TRACE(tabs);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press("TAB TAB '7' ENTER F9" + Tabs(tabs));
    test_support::g_user.push_back(Expect_Focus(SV_RADIO_BUTTON));
    Press(" DOWN ENTER");  // "speichern ohne zu aktualisieren"
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    EXPECT_EQ(Saved().steps_per_flight, 7);
  }
}

// The arrows of an open list pass over its separators: the steel list of
// the form holds BSt 220, BSt 420, B500, a separator, B550, B600, a
// separator, "frei"; a new staircase has B500.
TEST_F(SessionWindowDeathTest, TheArrowsOfAListPassOverItsSeparators) {
  const struct {
    const char* keys;
    int position;
  } cases[] = {{" DOWN ENTER", 4}, {" DOWN DOWN UP ENTER", 4}, {" DOWN UP ENTER", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(Tabs(15));
    test_support::g_user.push_back(Expect_Focus(SV_CHOICE_LIST, &Stairs_Form.rebar_pos));
    Press(std::string(" SPACE") + c.keys + kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    ASSERT_EQ(Defaults().bar_options->Din_Rebar_Pos, 2);
    EXPECT_EQ(Saved().bar_options->Din_Rebar_Pos, c.position);
  }
}

// Tab until the keyboard's focus is on a stop of this kind (a field in edit
// included): the step puts the Tab, a user's look and itself again in front
// of the user's next steps. At most 60 Tabs, else the run ends (code 6).
std::function<void()> Tab_Until(int kind, int left = 60) {
  return [kind, left] {
    for (const Scrollable_View_Area& a : SV_Areas)
      if (a.area_id >= 0 && a.focus_ordinal >= 0 && a.focus_kind == kind) return;
    if (left == 0) _exit(6);
    auto& user = test_support::g_user;
    user.push_front(Tab_Until(kind, left - 1));
    for (int i = 0; i < 4; ++i) user.push_front([] {});
    user.push_front(test_support::Key(SDLK_TAB));
  };
}

// Each page of the loads dialog starts its round at its first stop, whatever
// kind of stop had the focus on the page before: the first Tab after PgDn
// or PgUp reaches the lower landing's g, the lower joint, the flight's g or
// the design code.
TEST_F(SessionWindowDeathTest, EachLoadsPageStartsItsRoundAtItsFirstStop) {
  using Check = std::function<void(const Stairs_Record&, const Stairs_Record&)>;
  const Check landing_g = [](const Stairs_Record& r, const Stairs_Record&) {
    EXPECT_DOUBLE_EQ(r.lower_landing_extra_dead_load, 7);
  };
  const Check foot_joint = [](const Stairs_Record& r, const Stairs_Record& d) {
    ASSERT_EQ(d.foot_connection, STAIRS_CONNECTION_RIGID);
    EXPECT_EQ(r.foot_connection, STAIRS_CONNECTION_HINGED);
  };
  const Check flight_g = [](const Stairs_Record& r, const Stairs_Record& d) {
    EXPECT_DOUBLE_EQ(r.flight_extra_dead_load, 7);
    EXPECT_DOUBLE_EQ(r.flight_live_load, d.flight_live_load);
  };
  const Check code = [](const Stairs_Record& r, const Stairs_Record& d) {
    ASSERT_EQ(d.design_code, 0);
    EXPECT_EQ(r.design_code, 2);
  };
  const char* const kTypeSeven = " TAB '7' ENTER ENTER";
  const char* const kDown = " TAB DOWN ENTER";
  const struct {
    const char* what;
    const char* to_page;  // keys to the page before
    int kind;             // the stop Tab goes to there
    const char* turn;     // PGDN or PGUP
    const char* first;    // what the first stop of the next page takes
    Check check;
  } cases[] = {
      {"landings: a field, then the connections", "", SV_EDIT_DOUBLE, " PGDN", kDown, foot_joint},
      {"landings: a group, then the connections", "", SV_RADIO_BUTTON, " PGDN", kDown, foot_joint},
      {"connections: a group, then the flight", " PGDN", SV_RADIO_BUTTON, " PGDN", kTypeSeven,
       flight_g},
      {"connections: a console field, then the flight", " PGDN", SV_EDIT_DOUBLE, " PGDN",
       kTypeSeven, flight_g},
      {"connections: a group, then the landings", " PGDN", SV_RADIO_BUTTON, " PGUP", kTypeSeven,
       landing_g},
      {"flight: a field, then the checks", " PGDN PGDN", SV_EDIT_DOUBLE, " PGDN", kDown, code},
      {"checks: the code, then the flight", " PGDN PGDN PGDN", SV_RADIO_BUTTON, " PGUP",
       kTypeSeven, flight_g},
      {"checks: a check box, then the flight", " PGDN PGDN PGDN", SV_CHECK_BOX, " PGUP",
       kTypeSeven, flight_g},
      {"checks: a field, then the flight", " PGDN PGDN PGDN", SV_EDIT_DOUBLE, " PGUP", kTypeSeven,
       flight_g},
      {"checks: a list, then the flight", " PGDN PGDN PGDN", SV_CHOICE_LIST, " PGUP", kTypeSeven,
       flight_g},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press(std::string("F4") + c.to_page);
    test_support::g_user.push_back(Tab_Until(c.kind));
    Press(std::string(c.turn) + c.first + kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    c.check(Saved(), Defaults());
  }
}

// The parameter sets (F4 on the page of the checks): the name of a set is
// typed into its field, reached by Tab or by a click, and the set saved by
// "speichern" (F3, the button after cancel).
TEST_F(SessionWindowDeathTest, AParameterSetIsNamedAndSavedByKeys) {
  const std::string user = work_ + "/user";
  fs::create_directories(user);
  setenv("DRAM", user.c_str(), 1);
  const struct {
    const char* what;
    bool click;  // into the name field, else Tab
  } cases[] = {{"the field reached by Tab", false}, {"the field clicked", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(user)) fs::remove_all(e.path());
    test_support::g_user.clear();
    fs::remove(Input());
    Idle(25);
    Press("F4 PGDN PGDN PGDN F4");
    if (c.click) {
      Click(400, 598);  // the name field of the centred sheet
      Idle(4);
    } else {
      Press("TAB");
    }
    test_support::g_user.push_back(test_support::Text("Satz A"));
    Idle(4);
    // After the save the loads dialog is left with Esc.
    Press(std::string("F3 ESC") + kSaveByKeys);
    EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
    std::string sets;
    for (const auto& e : fs::directory_iterator(user))
      if (e.path().extension() == ".PSC") sets += Slurp(e.path());
    EXPECT_THAT(sets, HasSubstr("##### STBEM_DATA\n~~~~~ Satz A\n"));
  }
  unsetenv("DRAM");
}

// A new staircase with every joint rigid is designed and saved ("speichern
// und nochmal rechnen") without a box about its dimensions: the flight meets
// each landing flush, no compensating layer below 0. A box would take the
// Enter meant for the end dialog, and the run would not end.
TEST_F(SessionWindowDeathTest, ANewStaircaseWithRigidJointsIsDesignedWithoutABox) {
  Idle(25);
  // The lower joint is rigid; the upper one from "gelenkig", the
  // intermediate ones from "Konsolen" go up to "biegefest".
  Press("F4 PGDN TAB TAB UP TAB UP UP ENTER F9 ENTER");
  EXPECT_EXIT(Start_In_Window(), ExitedWithCode(1), "");
  const Stairs_Record r = Saved();
  EXPECT_EQ(r.foot_connection, STAIRS_CONNECTION_RIGID);
  EXPECT_EQ(r.head_connection, STAIRS_CONNECTION_RIGID);
  EXPECT_EQ(r.intermediate_connection, STAIRS_CONNECTION_RIGID);
  const std::string document = Slurp(Document());
  EXPECT_FALSE(document.empty());
  EXPECT_EQ(document.find("berpr"), std::string::npos);  // "überprüfen"
}

}  // namespace
