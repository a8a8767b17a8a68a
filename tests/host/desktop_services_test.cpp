// Desktop services: processes, files, directory search, user strings, the
// stream-function table and the current object.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

// Exercises the desktop service calls against real files, processes and environment variables
// instead of mocks. Each test gets a fresh temporary folder: tools go into its exec subfolder,
// which the EXEC variable names, and the headless configuration sends output to its out subfolder.
// Tests write their inputs with Write, call the service, then check the return value together with
// what is left on disk, often the transcript in out. Environment variables outlive a test within
// the process, so tests that set their own also remove them.
class DesktopTest : public test_support::ModuleStateTest<test_support::Host_Events> {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/desktop_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    exec_ = dir_ + "/exec";
    mkdir(exec_.c_str(), 0755);
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_ + "/out";
    host::SetConfig(c);
    host::ResetEventSource();
    setenv("EXEC", exec_.c_str(), 1);
  }
  void TearDown() override {
    // The base class tears down first, while the folder and EXEC still exist.
    With_Module_State::TearDown();
    unsetenv("EXEC");
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }

  // The temporary stream is closed at the end of its statement, so the text is on disk before
  // chmod and before a test runs the file as a script. The chmod sets the mode exactly, whatever
  // the umask.
  void Write(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
  }
  // A missing file reads as an empty string, so comparing with "" cannot tell the two apart.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::string dir_, exec_;
};

TEST_F(DesktopTest, SpawnWaitsAndReturnsTheExitStatus) {
  // The link lies inside EXEC and its target outside. The call is expected to accept it, so the
  // place of the link's own name decides.
  ASSERT_EQ(symlink("/bin/true", (exec_ + "/true").c_str()), 0);
  // A tool that writes its arguments, one a line, and ends with 7.
  Write(exec_ + "/Kembrast", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit 7\n", 0755);

  std::string t = exec_ + "\\true";
  char* args_true[] = {t.data(), nullptr};
  EXPECT_EQ(QMTSpawnv(0, t.c_str(), args_true), 0);

  // The name as the program writes it: other case, ".exe" not on disk.
  std::string k = exec_ + "\\KEMBRAST.EXE";
  // A shell would expand the first argument and split the third at its blanks. The tool must get
  // three arguments, byte for byte.
  std::string a1 = "$(touch pwned); echo x", a2 = "-y", a3 = "name with blanks";
  char* args[] = {k.data(), a1.data(), a2.data(), a3.data(), nullptr};
  EXPECT_EQ(QMTSpawnv(0, k.c_str(), args), 7);
  // The script names this file after its own $0, so the result also shows that it was started
  // under its spelling on disk, not as KEMBRAST.EXE.
  EXPECT_EQ(Read(exec_ + "/Kembrast.args"), a1 + "\n" + a2 + "\n" + a3 + "\n");
  EXPECT_NE(access("pwned", F_OK), 0);

  std::ifstream in(dir_ + "/out/transcript.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("process exit 7\n"), std::string::npos) << ss.str();
}

TEST_F(DesktopTest, SpawnRefusesWhatIsNotAnExecutableInsideExec) {
  Write(exec_ + "/data.txt", "not a program\n", 0644);
  mkdir((exec_ + "/sub").c_str(), 0755);
  // The sibling folder "execx" holds a runnable link, so a plain prefix comparison with ".../exec"
  // would wrongly let it through.
  mkdir((exec_ + "x").c_str(), 0755);
  ASSERT_EQ(symlink("/bin/true", (exec_ + "x/true").c_str()), 0);
  std::string cases[] = {
      "/bin/true",                     // outside EXEC
      exec_ + "\\..\\..\\bin\\true",   // climbing out
      exec_ + "/data.txt",             // not executable
      exec_ + "/sub",                  // a folder
      exec_ + "/missing",              // not there
      exec_ + "x/true",                // a folder whose name only starts like EXEC
      "true",                          // a bare name: no PATH search
  };
  for (const auto& path : cases) {
    char* args[] = {const_cast<char*>(path.c_str()), nullptr};
    EXPECT_EQ(QMTSpawnv(0, path.c_str(), args), -1) << path;
  }
  // From here the path is a valid tool, so each -1 below has one cause: first the mode, then the
  // missing EXEC.
  ASSERT_EQ(symlink("/bin/true", (exec_ + "/true").c_str()), 0);
  std::string ok = exec_ + "/true";
  char* args[] = {ok.data(), nullptr};
  EXPECT_EQ(QMTSpawnv(3, ok.c_str(), args), -1);  // no such mode
  unsetenv("EXEC");
  EXPECT_EQ(QMTSpawnv(0, ok.c_str(), args), -1);  // no EXEC at all
}

TEST_F(DesktopTest, DetachedToolsCountAsOpenWindowsUntilTheyEnd) {
  std::string gate = dir_ + "/gate";
  // The tool runs until the gate file appears, so the test decides when it ends and needs no
  // guessed run time.
  Write(exec_ + "/waiter", "#!/bin/sh\nwhile [ ! -e \"$1\" ]; do sleep 0.01; done\n", 0755);
  std::string w = exec_ + "/waiter";
  char* args[] = {w.data(), gate.data(), nullptr};

  EXPECT_EQ(FindQMTWindow("QMT - Bauteilauswahl", 20), 0);
  EXPECT_EQ(QMTSpawnv(1, w.c_str(), args), 0);
  EXPECT_EQ(FindQMTWindow("QMT - Bauteilauswahl", 20), 1);
  // Mode 2 gives back a positive handle to ask about later, where mode 1 above answered 0.
  int handle = QMTSpawnv(2, w.c_str(), args);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(CheckQMTProcess(handle, nullptr), 0);

  // Creating the gate file releases both waiters.
  Write(gate, "");
  bool window_gone = false, process_ended = false;
  // Gives up after 2000 rounds of 5 ms, at least 10 seconds. Each flag stays set once true, and
  // the || then skips further calls for it.
  for (int i = 0; i < 2000 && !(window_gone && process_ended); ++i) {
    window_gone = window_gone || FindQMTWindow("QMT - Bauteilauswahl", 20) == 0;
    process_ended = process_ended || CheckQMTProcess(handle, nullptr) == 1;
    usleep(5000);
  }
  EXPECT_TRUE(window_gone);
  EXPECT_TRUE(process_ended);
  EXPECT_EQ(CheckQMTProcess(12345678, nullptr), 1);  // a handle never given out
}

TEST_F(DesktopTest, DirectorySearchMatchesLikeTheDesktop) {
  const std::string d = dir_ + "/search";
  mkdir(d.c_str(), 0755);
  Write(d + "/APP12.DEF", "");
  Write(d + "/app3.def", "");
  Write(d + "/APPX.TXT", "");
  mkdir((d + "/NA_EC2").c_str(), 0755);
  mkdir((d + "/Texte.d").c_str(), 0755);

  auto all = [](int (*first)(const char*, DOSFindRecord*), const std::string& pattern) {
    std::set<std::string> names;
    DOSFindRecord r;
    // The first call and DOSFindNext fill the same record, and 0 ends the search. The set makes
    // the order of the folder entries irrelevant.
    for (int found = first(pattern.c_str(), &r); found; found = DOSFindNext(&r))
      names.insert(r.name);
    DOSFindClose(&r);
    DOSFindClose(&r);  // twice does no harm
    return names;
  };
  std::string win = d;
  for (char& c : win)
    if (c == '/') c = '\\';
  EXPECT_EQ(all(DOSFindFirstFile, win + "\\APP*.DEF"), (std::set<std::string>{"APP12.DEF", "app3.def"}));
  // The ? stands for one character: app3.def fits, APP12.DEF has two there.
  EXPECT_EQ(all(DOSFindFirstFile, d + "/app?.def"), (std::set<std::string>{"app3.def"}));
  EXPECT_EQ(all(DOSFindFirstFile, d + "/*.*").size(), 3u);  // files only
  EXPECT_EQ(all(DOSFindFirstDirectory, d + "/*.*"),
            (std::set<std::string>{"NA_EC2", "Texte.d"}));  // "*.*" matches names without a dot
  EXPECT_TRUE(all(DOSFindFirstFile, d + "/*.INP").empty());
  EXPECT_TRUE(all(DOSFindFirstFile, d + "/nowhere/*.*").empty());
}

TEST_F(DesktopTest, CopyFileKeepsTargetsWhole) {
  std::string src = dir_ + "/B001_01.INP", dst = dir_ + "/B001_01.BAK";
  std::string data(200000, 'q');
  Write(src, data);
  EXPECT_EQ(QMTCopyFile(src.c_str(), dst.c_str(), 0), 1);
  EXPECT_EQ(Read(dst), data);

  // Three bytes over 200000: if the old content were not cut off, the later Read would give "neu"
  // followed by q's.
  Write(src, "neu");
  EXPECT_EQ(QMTCopyFile(src.c_str(), dst.c_str(), 1), 0);  // flag: target exists
  EXPECT_EQ(Read(dst), data);
  EXPECT_EQ(QMTCopyFile(src.c_str(), dst.c_str(), 0), 1);  // overwrites
  EXPECT_EQ(Read(dst), "neu");

  std::string none = dir_ + "/none.INP", dst2 = dir_ + "/X.BAK";
  EXPECT_EQ(QMTCopyFile(none.c_str(), dst2.c_str(), 0), 0);
  EXPECT_NE(access(dst2.c_str(), F_OK), 0);
  std::set<std::string> names;
  DOSFindRecord r;
  // The file search passes over folders such as exec, so just the copies' source and target may
  // appear.
  for (int f = DOSFindFirstFile((dir_ + "/*").c_str(), &r); f; f = DOSFindNext(&r)) names.insert(r.name);
  DOSFindClose(&r);
  EXPECT_EQ(names, (std::set<std::string>{"B001_01.INP", "B001_01.BAK"}));  // no leftovers

  EXPECT_EQ(QMTRemoveFile(dst.c_str(), 0), 1);
  EXPECT_EQ(QMTRemoveFile(dst.c_str(), 0), 0);
}

TEST_F(DesktopTest, UserStringsComeFromTheLayersVariables) {
  setenv("QMT_USER_UseSheetOkShortKey", "13", 1);
  char buf[21] = "garbage";
  EXPECT_NE(QMTGetUserString("UseSheetOkShortKey", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "13");
  char small[2];
  // Two bytes hold one character and the terminator, so "13" is cut to "1" and the call still
  // reports success.
  EXPECT_NE(QMTGetUserString("UseSheetOkShortKey", small, sizeof small), 0);
  EXPECT_STREQ(small, "1");
  // The buffer still holds "13" here, so the empty string shows that an unset variable clears it.
  EXPECT_EQ(QMTGetUserString("UseSheetJumpShortKey", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  unsetenv("QMT_USER_UseSheetOkShortKey");

  EXPECT_STREQ(QMTGetEnv("EXEC"), exec_.c_str());
  EXPECT_EQ(QMTGetEnv("NO_SUCH_VARIABLE_HERE"), nullptr);
}

TEST_F(DesktopTest, StreamTableIsValidBeforeAndAfterTheHandOver) {
  ASSERT_NE(QMT_STDIO_FCT, nullptr);
  EXPECT_EQ(QMT_STDIO_FCT->count, 18);
  std::string path = dir_ + "/para.txt";
  FILE* f = QMT_STDIO_FCT->fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(QMT_STDIO_FCT->fprintf(f, "%s %d\n", "Zeile", 1), 0);
  QMT_STDIO_FCT->fclose(f);
  EXPECT_EQ(Read(path), "Zeile 1\n");

  // A copy has the same entries at another address, so comparing pointers tells which table is in
  // use.
  QMT_STDIO_TABLE mine = *QMTDefaultStdioTable();
  QMT_STDIO_TABLE shorter = mine;
  // One less than the expected 18 is refused although all entries are filled; the next table has
  // the right count but a null entry.
  shorter.count = 17;
  QMTSetStdioFctPtr(&shorter);
  EXPECT_EQ(QMT_STDIO_FCT, QMTDefaultStdioTable());
  QMT_STDIO_TABLE holed = mine;
  holed.fprintf = nullptr;
  QMTSetStdioFctPtr(&holed);
  EXPECT_EQ(QMT_STDIO_FCT, QMTDefaultStdioTable());
  QMTSetStdioFctPtr(&mine);
  EXPECT_EQ(QMT_STDIO_FCT, &mine);
  // The accepted table is used in place, not copied. It is a local variable here, so the default
  // must be back before the test returns.
  QMTSetStdioFctPtr(QMTDefaultStdioTable());
}

TEST_F(DesktopTest, CurrentObjectAndFrameTitle) {
  EXPECT_EQ(CurOb_Application_Number(), 58);
  EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);
  // Changing a copy of the current configuration keeps the mode and output folder from SetUp,
  // which the transcript check below needs.
  host::Config c = host::GetConfig();
  c.application_number = 94;
  c.private_data_path = dir_ + "/private";
  host::SetConfig(c);
  EXPECT_EQ(CurOb_Application_Number(), 94);
  EXPECT_EQ(std::string(CurOb_Privat_Datapath()), dir_ + "/private");

  unsetenv("HOST_PROGRAMSTRING");
  EXPECT_STREQ(CurOb_Programstring(), "OLBRET");
  setenv("HOST_PROGRAMSTRING", "TREPPE", 1);
  EXPECT_STREQ(CurOb_Programstring(), "TREPPE");
  // A variable set to nothing differs from an unset one: it gives null, not the default "OLBRET".
  setenv("HOST_PROGRAMSTRING", "", 1);
  EXPECT_EQ(CurOb_Programstring(), nullptr);
  unsetenv("HOST_PROGRAMSTRING");

  QMTSetFrameTitle(" Position 12:Kellertreppe Süd"_cp);
  std::ifstream in(dir_ + "/out/transcript.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("frame title \" Position 12:Kellertreppe Süd\"\n"), std::string::npos)
      << ss.str();
}

TEST_F(DesktopTest, ClipboardRoundTrip) {
  QMTSetClipboardText("Größe"_cp);
  char buf[5000];
  // Five bytes, one per character in code page 850; the same word in UTF-8 would take seven.
  EXPECT_EQ(QMTGetClipboardText(buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "Größe"_cp);
  char small[3];
  // Three bytes leave room for two characters and the terminator, and the result counts what was
  // copied, not the full length of 5.
  EXPECT_EQ(QMTGetClipboardText(small, sizeof small), 2);
}

}  // namespace
