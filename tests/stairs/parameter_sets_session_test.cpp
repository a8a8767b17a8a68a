// The parameter sets of a session (loads, checks page, F4) with a store
// that is no regular file: the program started as the desktop starts it (in
// a child process), and the saved input checked afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/exit_codes.hpp"
#include "headless.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/startup.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::ExitedWithCode;

class ParameterSetsSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    work_ = Set_Program_Environment(host_.Dir());
    dram_ = host_.Dir() + "/dram";
    fs::create_directories(dram_);
    setenv("DRAM", dram_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("DRAM");
    Clear_Program_Environment();
  }
  [[noreturn]] void Start() {
    alarm(60);  // a store whose open hangs fails the run instead of holding it
    std::vector<std::string> args = {"stairs", work_ + "/TRP1", "46", "1", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Stairs_Main(static_cast<int>(args.size()), argv.data());
  }
  double Saved_Riser() {
    Stairs_Record r{};
    Stairs_Defaults(&r);
    std::FILE* f = std::fopen((work_ + "/TRP1_01.INP").c_str(), "r");
    const int failed = f ? Read_Stairs_Input(f, &r) : 1;
    if (f) std::fclose(f);
    test_support::Owned_Bar_Options owned(r.bar_options);
    return failed ? -1 : r.riser;
  }

  Headless_Host host_;
  std::string work_, dram_;
};

TEST_F(ParameterSetsSessionTest, AStoreThatIsNoRegularFileIsNamedAndTheSessionGoesOn) {
  // The riser typed first, then the parameter sets opened from the checks
  // page of the loads (F4): the dialog opens with an empty list and a box
  // names the store and the cause; the dialog is left, the loads dialog
  // confirmed, and the session saves what was typed.
  const std::string store = dram_ + "/" + CurOb_Programstring() + ".PSC";
  const struct {
    const char* what;
    std::function<int(const char*)> make;
    std::string cause;
  } stores[] = {
      {"a FIFO", [](const char* p) { return mkfifo(p, 0644); },
       "keine Datei, sondern eine benannte Pipe (FIFO)"},
      {"the zero device", [](const char* p) { return symlink("/dev/zero", p); },
       "keine Datei, sondern ein Ger\xc3\xa4t"},
      {"a folder", [](const char* p) { return mkdir(p, 0755); },
       "keine Datei, sondern ein Ordner"},
      {"a link loop", [](const char* p) { return symlink(fs::path(p).filename().c_str(), p); },
       "symbolische Verweise im Kreis oder zu viele"},
  };
  const std::string riser = "click " + std::to_string(5 + 175 + 6) + " " +
                            std::to_string(40 + 331 - 4) + "\nwait 10\ntype \"18\"\nkey ENTER\n";
  // Loads (button 4), the checks page, F4; cancel the sets, OK the loads;
  // "Ende", "speichern ohne zu aktualisieren", OK.
  const std::string script = riser +
                             "button 4\nbutton 10003\nkey F4\nbutton 1\nbutton 2\n"
                             "button 8\nclick 445 " +
                             std::to_string(314 + 38 - 4) + "\nbutton 2\n";
  for (const auto& c : stores) {
    SCOPED_TRACE(c.what);
    fs::remove_all(store);
    fs::remove(work_ + "/TRP1_01.INP");
    ASSERT_EQ(c.make(store.c_str()), 0);
    const fs::file_type type = fs::symlink_status(store).type();
    host_.Use_Script(script, std::string(STAIRS_SOURCE_DIR) + "/data/private");
    EXPECT_EXIT(Start(), ExitedWithCode(kExitSaved), "");
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| WARNUNG: Datei der gespeicherten Datens\xc3\xa4tze nicht lesbar: " +
                     store + ": " + c.cause + "!\n"),
              std::string::npos)
        << t;
    EXPECT_DOUBLE_EQ(Saved_Riser(), 18);
    EXPECT_EQ(fs::symlink_status(store).type(), type);
  }
  fs::remove_all(store);
}

}  // namespace
