// The headless script source and the event loop shared by every wait.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "host/input.h"
#include "host/layout.h"
#include "screen.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

class ScriptTest : public test_support::ModuleStateTest<test_support::Host_Events> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    host::ResetEventSource();
  }

  // Points the layer at a script with these lines (with_file false: no script).
  void UseScript(const std::string& text, bool with_file = true) { script_.Use(text, with_file); }

  std::string Transcript() const { return script_.Transcript(); }

  test_support::Headless_Script script_{"events_test"};
  const std::string& dir_ = script_.Dir();
};

struct Seen {
  int bits, x, y, left, right;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{0x" << std::hex << s.bits << std::dec << ", " << s.x << ", " << s.y << ", "
            << s.left << ", " << s.right << "}";
}

TEST_F(ScriptTest, SmallLoopRunsTheScriptToItsEnd) {
  UseScript(
      "# a small session\n"
      "move 10 20\n"
      "press 30 40\n"
      "release 31 41\n"
      "\n"
      "click 31 41\n"
      "click 5 5 right\n"
      "wheel -2\n"
      "key F1\n"
      "type \"äß\"\n"
      "key 0x1B\n");
  const int all = QMT_LEFT_RELEASED | QMT_LEFT_PRESSED | QMT_DOUBLE_CLICK | QMT_RIGHT_PRESSED |
                  QMT_RIGHT_RELEASED | QMT_MOVED | QMT_WHEEL | QMT_KEY;
  std::vector<Seen> seen;
  QMTMessage msg;
  InitQMTMessage(&msg);
  std::vector<int> key_words;
  for (;;) {
    int bits = GetQMTMessage(all, &msg);
    seen.push_back({bits, M_XPOS, M_YPOS, M_LEFT, M_RIGHT});
    if (bits == QMT_KEY) key_words.push_back(msg[QMT_MSG_KEY]);
    if (bits == QMT_KEY && msg[QMT_MSG_KEY] == KEY_ESC) break;
  }
  std::vector<Seen> expected = {
      {QMT_MOVED, 10, 20, 0, 0},
      {QMT_LEFT_PRESSED, 30, 40, 1, 0},
      {QMT_LEFT_RELEASED, 31, 41, 0, 0},
      {QMT_LEFT_PRESSED | QMT_DOUBLE_CLICK, 31, 41, 1, 0},  // second press, no time passed
      {QMT_LEFT_RELEASED, 31, 41, 0, 0},
      {QMT_RIGHT_PRESSED, 5, 5, 0, 1},
      {QMT_RIGHT_RELEASED, 5, 5, 0, 0},
      {QMT_WHEEL, 5, 5, 0, 0},
      {QMT_KEY, 5, 5, 0, 0},
      {QMT_KEY, 5, 5, 0, 0},
      {QMT_KEY, 5, 5, 0, 0},
      {QMT_KEY, 5, 5, 0, 0},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(M_SCROLL, -2);
  // Text arrives as code page 850 bytes; the keys stay queued for getkey.
  EXPECT_EQ(key_words, (std::vector<int>{KEY_F1, 0x84, 0xE1, KEY_ESC}));
  EXPECT_EQ(hitkey(), KEY_F1);
  EXPECT_EQ(getkey(), KEY_F1);
  EXPECT_EQ(getkey(), 0x84);  // ä
  EXPECT_EQ(getkey(), 0xE1);  // ß
  EXPECT_EQ(getkey(), KEY_ESC);
  // A poll on the exhausted script is no wait: it answers "no key".
  EXPECT_EQ(hitkey(), -1);
}

TEST_F(ScriptTest, ExhaustedScriptEndsTheWaitingCall) {
  UseScript("key ENTER\n");
  EXPECT_EXIT(
      {
        getkey();
        getkey();
      },
      ::testing::ExitedWithCode(host::kScriptExhaustedExit), "script exhausted in getkey");
  std::string t = Transcript();
  EXPECT_NE(t.find("script exhausted in getkey\nexit 97\n"), std::string::npos) << t;

  // Without a script the first waiting call counts as exhausted; a timed
  // wait is a wait too.
  UseScript("", false);
  EXPECT_EXIT(Get_Mouse_Event(), ::testing::ExitedWithCode(host::kScriptExhaustedExit),
              "script exhausted in Get_Mouse_Event");
  EXPECT_EXIT(
      {
        QMTMessage m;
        InitQMTMessage(&m);
        GetQMTMessage(QMT_MOVED | QMT_TIMEOUT, &m);
      },
      ::testing::ExitedWithCode(host::kScriptExhaustedExit), "script exhausted in GetQMTMessage");
  // A loop that only polls cannot hang either.
  EXPECT_EXIT(
      {
        while (hitkey() == -1) {
        }
      },
      ::testing::ExitedWithCode(host::kScriptExhaustedExit), "script exhausted in hitkey");
}

TEST_F(ScriptTest, AFullOutputFolderKeepsTheOldFileAndEndsTheRun) {
  namespace fs = std::filesystem;
  const std::string out = dir_ + "/out";
  const std::string document = std::string(STAIRS_SOURCE_DIR) + "/tests/host/data/uvd/table.uvd";
  struct Case {
    const char* file;    // in the output folder
    const char* script;  // the script the run follows
    void (*run)(const std::string& document);
  };
  const Case cases[] = {
      {"table.pdf", "", [](const std::string& d) { Quick_UVD_View("TREPPE", d.c_str()); }},
      {"shot.png", "snapshot shot.png\nkey ENTER\n", [](const std::string&) { getkey(); }},
      {"transcript.txt", "",
       [](const std::string&) { host::TranscriptLine(std::string(300, 'x')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    UseScript(c.script);
    fs::create_directories(out);
    const std::string old_file = out + "/" + c.file;
    std::ofstream(old_file) << "old\n";
    // Files stop growing at 200 bytes, the size signal ignored: every
    // write beyond fails with "File too large".
    const auto run = [&] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit l{200, 200};
      setrlimit(RLIMIT_FSIZE, &l);
      host::AllocateScreen(640, 480);
      c.run(document);
      std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(host::kOutputFolderExit),
        "HOST_OUT " + old_file + ": File too large");
    // The old file stays, and no temporary file is left beside it; only the
    // transcript, a log written as the run goes, is not kept.
    std::ifstream in(old_file);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(c.file) != "transcript.txt") {
      EXPECT_EQ(kept, "old\n");
    }
    for (const auto& e : fs::directory_iterator(out))
      EXPECT_TRUE(e.path() == old_file || e.path().filename() == "transcript.txt") << e.path();
    fs::remove_all(out);
  }
}

TEST_F(ScriptTest, WhatAKilledRunLeftInTheOutputFolderGoes) {
  namespace fs = std::filesystem;
  UseScript("");
  const std::string out = dir_ + "/out";
  fs::create_directories(out);
  // A document of a run that was killed while it was rendered, one that a
  // living run is writing, and files that are no such leftovers.
  std::ofstream(out + "/TRP1_01.pdf.k3J9aB") << "%PDF-1.5 half";
  host::OutputFile living;
  ASSERT_TRUE(living.Open(out + "/TRP1_01.png"));
  ASSERT_TRUE(living.Write("png", 3));
  for (const char* other : {"notes.txt.abcdef", "TRP1_01.pdf", "x.pdf.abc"})
    std::ofstream(out + "/" + other) << "x";
  EXPECT_EQ(host::RemoveAbandonedOutputs(), 1);
  EXPECT_FALSE(fs::exists(out + "/TRP1_01.pdf.k3J9aB"));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);
  ASSERT_TRUE(living.Commit());
  EXPECT_TRUE(fs::exists(out + "/TRP1_01.png"));
}

TEST_F(ScriptTest, BadLineEndsTheRunNamingTheLine) {
  const char* cases[][2] = {
      {"key FOO", "line 2: unknown key"},
      {"click 10", "line 2: expected X Y"},
      {"type \"\xE2\x82\xAC\"", "line 2: character U\\+20AC not in code page 850"},
      {"snapshot ../x.png", "line 2: expected a plain NAME.png"},
      {"answer maybe", "line 2: expected yes or no"},
      {"signal HUP", "line 2: expected INT, ABRT or FPE"},
      {"type \"open", "line 2: unterminated quote"},
      {"jump 3", "line 2: unknown command"},
      {"tree open \"A\"", "line 2: expected click or toggle and a quoted text"},
      {"tree click A", "line 2: expected click or toggle and a quoted text"},
      {"cell 5 -1 0 \"1\"", "line 2: expected ID ROW COLUMN and a quoted text"},
      {"cell 5 0 0 1", "line 2: expected ID ROW COLUMN and a quoted text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    UseScript(std::string("move 1 1\n") + c[0] + "\n");
    EXPECT_EXIT(hitkey(), ::testing::ExitedWithCode(host::kScriptErrorExit), c[1]);
  }
}

// A script named by something that is no file of lines: the open of a
// FIFO would wait for a writer, the zero device would be read without end
// (a line that never ends). Each ends the run at once, naming the cause.
TEST_F(ScriptTest, AScriptThatIsNoRegularFileEndsTheRunAtOnce) {
  namespace fs = std::filesystem;
  const std::string fifo = dir_ + "/fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const struct {
    std::string path, says;
  } cases[] = {
      {fifo, "cannot be read: keine Datei, sondern eine benannte Pipe \\(FIFO\\)"},
      {"/dev/zero", "cannot be read: keine Datei, sondern ein Ger\xc3\xa4t"},
      {dir_, "cannot be read: keine Datei, sondern ein Ordner"},
      {dir_ + "/missing.txt", "cannot be read: nicht vorhanden"},
  };
  UseScript("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host::Config config = host::GetConfig();
    config.script = c.path;
    host::SetConfig(config);
    host::ResetEventSource();
    EXPECT_EXIT(
        {
          alarm(30);  // a hanging open or an endless read fails instead of holding the test
          hitkey();
        },
        ::testing::ExitedWithCode(host::kScriptErrorExit), c.says);
  }
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
}

int g_always = 0;
int g_nested_key = 0;
void CallAlways() {
  // A wait inside the hook must not run the hook again.
  if (++g_always == 1) g_nested_key = getkey();
}
std::vector<long long> g_sometimes_at;
void Sometimes() { g_sometimes_at.push_back(host::NowMs()); }

TEST_F(ScriptTest, HooksRunOncePerWaitAndNeverReentrantly) {
  UseScript("key ENTER\nkey ESC\nkey TAB\nwait 250\nkey 0x41\n");
  g_always = 0;
  Define_Call_Allways_Function(CallAlways);
  EXPECT_EQ(getkey(), KEY_ENTER);
  // Not active yet: the first getkey ran no hook at all.
  EXPECT_EQ(g_always, 0);
  Activate_Call_Allways_Function(1);
  EXPECT_EQ(getkey(), KEY_TAB);  // the hook's own wait took ESC
  EXPECT_EQ(g_always, 1);
  EXPECT_EQ(g_nested_key, KEY_ESC);
  Activate_Call_Allways_Function(0);

  g_sometimes_at.clear();
  Define_Sometimes_Function(Sometimes, 100);
  EXPECT_EQ(getkey(), 0x41);
  EXPECT_EQ(host::NowMs(), 250);
  EXPECT_EQ(g_sometimes_at, (std::vector<long long>{100, 200}));
}

volatile int g_signal_pending = 0;
int g_signal_number = 0;
int g_responses = 0;
int g_response_key = 0;
void Handler(int sig) {
  g_signal_number = sig;
  g_signal_pending = 1;
}
void Response() {
  ++g_responses;
  g_response_key = getkey();  // a wait with the flag still set
  g_signal_pending = 0;
}

TEST_F(ScriptTest, ScriptSignalRunsTheResponseFromTheNextWait) {
  struct sigaction sa {}, old {};
  sa.sa_handler = Handler;
  sigemptyset(&sa.sa_mask);
  ASSERT_EQ(sigaction(SIGINT, &sa, &old), 0);
  UseScript("signal INT\nkey ENTER\nkey ESC\n");
  g_responses = 0;
  Put_Signal_Response_to_Event_Loop(Response, &g_signal_pending);
  EXPECT_EQ(getkey(), KEY_ESC);
  EXPECT_EQ(g_signal_number, SIGINT);
  EXPECT_EQ(g_responses, 1);
  EXPECT_EQ(g_response_key, KEY_ENTER);
  EXPECT_EQ(g_signal_pending, 0);
  sigaction(SIGINT, &old, nullptr);
}

int g_close_calls = 0;
int DeclineClose() { return ++g_close_calls, 0; }
int AcceptClose() { return 1; }

TEST_F(ScriptTest, CloseRequestAsksTheCloseFunction) {
  UseScript("close\nkey ESC\n");
  g_close_calls = 0;
  QMTSetCloseFct(DeclineClose);
  EXPECT_EQ(getkey(), KEY_ESC);
  EXPECT_EQ(g_close_calls, 1);
  EXPECT_NE(Transcript().find("close request\nclose declined\n"), std::string::npos);

  UseScript("close\nkey ESC\n");
  QMTSetCloseFct(AcceptClose);
  EXPECT_EXIT(getkey(), ::testing::ExitedWithCode(0), "");
  EXPECT_NE(Transcript().find("close accepted\nexit 0\n"), std::string::npos);
}

TEST_F(ScriptTest, AnswersAndExpectationsAreReadAheadOfTheNextEvent) {
  UseScript("key ENTER\nanswer yes\nexpect \"Speicher\"\nanswer no\nkey ESC\nanswer yes\n");
  EXPECT_EQ(getkey(), KEY_ENTER);
  EXPECT_EQ(host::TakeScriptedAnswer(), 1);
  host::CheckExpectedMessage("Speicher nicht aussreichend!");
  EXPECT_EQ(host::TakeScriptedAnswer(), 0);
  // The answer after the next event is not for this question.
  EXPECT_EQ(host::TakeScriptedAnswer(), -1);
  host::CheckExpectedMessage("no expectation pending: anything goes");
  EXPECT_EQ(getkey(), KEY_ESC);
  EXPECT_EQ(host::TakeScriptedAnswer(), 1);

  UseScript("expect \"Lesefehler\"\n");
  EXPECT_EXIT(host::CheckExpectedMessage("Schreibfehler !!!"),
              ::testing::ExitedWithCode(host::kExpectFailedExit), "expect failed");
}

TEST_F(ScriptTest, TimeoutBitComesBackAtLeastEvery50Ms) {
  UseScript("wait 120\nkey ESC\nwait 30\nmove 3 4\n");
  QMTMessage m;
  InitQMTMessage(&m);
  m[QMT_MSG_TIMEOUT] = 100;  // longer than the layer's 50 ms
  const int mask = QMT_KEY | QMT_TIMEOUT;
  EXPECT_EQ(GetQMTMessage(mask, &m), QMT_TIMEOUT);
  EXPECT_EQ(host::NowMs(), 50);
  EXPECT_EQ(GetQMTMessage(mask, &m), QMT_TIMEOUT);
  EXPECT_EQ(host::NowMs(), 100);
  EXPECT_EQ(GetQMTMessage(mask, &m), QMT_KEY);
  EXPECT_EQ(host::NowMs(), 120);
  EXPECT_EQ(m[QMT_MSG_KEY], KEY_ESC);
  m[QMT_MSG_TIMEOUT] = 20;
  EXPECT_EQ(GetQMTMessage(QMT_MOVED | QMT_TIMEOUT, &m), QMT_TIMEOUT);
  EXPECT_EQ(host::NowMs(), 140);
  // Without the time-out bit the wait lasts until a wanted event.
  EXPECT_EQ(GetQMTMessage(QMT_MOVED, nullptr), QMT_MOVED);
  EXPECT_EQ(host::NowMs(), 150);
  EXPECT_EQ(M_XPOS, 3);
}

bool Locate(int id, int* x, int* y) {
  if (id != 7) return false;
  *x = 100;
  *y = 50;
  return true;
}

TEST_F(ScriptTest, ButtonLineUsesTheElementLocator) {
  UseScript("button 7\nbutton 8\n");
  host::SetElementLocator(Locate);
  host::Event press = host::NextEvent("test", -1);
  EXPECT_EQ(press.kind, host::EventKind::Press);
  EXPECT_EQ(press.element, 7);
  EXPECT_EQ(M_XPOS, 100);
  EXPECT_EQ(M_LEFT, 1);
  host::Event release = host::NextEvent("test", -1);
  EXPECT_EQ(release.kind, host::EventKind::Release);
  EXPECT_EQ(release.element, 0);
  EXPECT_EQ(M_LEFT, 0);
  host::Event unplaced = host::NextEvent("test", -1);
  EXPECT_EQ(unplaced.kind, host::EventKind::Element);
  EXPECT_EQ(unplaced.element, 8);
}

TEST_F(ScriptTest, PointerStaysInsideTheMoveRestriction) {
  UseScript("move 100 5\nmove 100 5\nmove 1 2\n");
  Init_Mouse_Move_Restriction(0, 0, 1023, 767);
  Save_Mouse_Position();
  Pop_Mouse_Move_Restriction(10, 10, 20, 20);
  EXPECT_EQ(M_XPOS, 10);  // the pointer is moved into the new rectangle
  Get_Mouse_Event();
  EXPECT_EQ(M_XPOS, 20);
  EXPECT_EQ(M_YPOS, 10);
  Push_Mouse_Move_Restriction();
  Get_Mouse_Event();
  EXPECT_EQ(M_XPOS, 100);
  EXPECT_EQ(M_YPOS, 5);
  Restore_Mouse_Position();
  EXPECT_EQ(M_XPOS, 0);
  EXPECT_EQ(M_YPOS, 0);
  // The program may write the state itself; only events overwrite it.
  M_LEFT = 1;
  EXPECT_EQ(hitkey(), -1);
  EXPECT_EQ(M_LEFT, 1);
}

TEST_F(ScriptTest, SnapshotWritesThePngIntoTheOutputFolder) {
  UseScript("snapshot first.png\nkey ESC\n");
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  EXPECT_EQ(getkey(), KEY_ESC);
  std::ifstream png(dir_ + "/out/first.png", std::ios::binary);
  char sig[4] = {};
  png.read(sig, 4);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_NE(Transcript().find("snapshot first.png\n"), std::string::npos);
  Exit_Grafik_Mode();
}

}  // namespace
