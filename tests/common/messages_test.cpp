/*
 * Checks how messages are formatted, routed and collected. A message goes to a box sink or to
 * standard output depending on the mode, while collected lines wait in numbered lists until they
 * are shown or asked about. Most tests replace the sink with a recorder and look at the calls it
 * received; the later ones use the built-in sink and compare the transcript of a headless window
 * library. Mode, sink and lists are shared state, so the fixtures set the first two up afresh and
 * close the lists afterwards.
 */
#include "common/messages.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errfile.hpp"
#include "common/memory.hpp"
#include "common/regular_file.hpp"
#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/common.hpp"
#include "support/state/host.hpp"

namespace {

struct Box_Call {
  int op;
  std::string text;
  // The meaning depends on op: the symbol number for MSG_BOX_SYMBOL, the default answer for
  // MSG_BOX_ASK.
  int arg;
};
std::vector<Box_Call> g_calls;
// SetUp does not reset this, so a test that asks a question sets it first.
int g_answer = 0;

// The text is copied, so a record stays valid after the sender releases its buffer; null becomes
// an empty string, since std::string cannot be built from null.
int Capture(int op, const char* text, int arg) {
  g_calls.push_back({op, text ? text : "", arg});
  return op == MSG_BOX_ASK ? g_answer : 0;
}

struct MessagesTest : test_support::ModuleStateTest<test_support::Message_Boxes> {
  void SetUp() override {
    g_calls.clear();
    Set_Message_Box_Sink(Capture);
    Set_Message_Mode(0);
    Enable_Messages();
    Set_Message_Console(0);
  }
  void TearDown() override {
    // Closes the whole range without asking which lists are open; closing an unused index is
    // harmless. The base tear-down comes last.
    for (int i = 0; i < kMessageListCount; ++i) Close_Message_List(i);
    Set_Message_Mode(0);
    With_Module_State::TearDown();
  }
};

TEST_F(MessagesTest, BoxModeSkipsControlPairsAndTakesPercentLiterally) {
  int live = Get_Live_Alloc_Count();
  Message_Out("^b^p%s", "Lesefehler 100%");
  Message_Error(0, "Wert %d", 5);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
  Message_Out("");  // an empty format does nothing
#pragma GCC diagnostic pop
  // Three messages make two records, because the empty one never reaches the sink. The percent
  // sign in an argument is not read as a format again.
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].op, MSG_BOX_PRINT);
  EXPECT_EQ(g_calls[0].text, "Lesefehler 100%");
  EXPECT_EQ(g_calls[1].text, "FEHLER: Wert 5!");
  EXPECT_EQ(Get_Live_Alloc_Count(), live);  // the formatting buffers are released
  Disable_Messages();
  Message_Out("x");
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(MessagesTest, ConsoleModeAndWrappers) {
  Set_Message_Mode(1);
  testing::internal::CaptureStdout();
  // A mode of -1 means the current mode, here the console. The wrappers add their own prefix and
  // closing mark, and the "%d" passed as an argument is printed as it stands.
  Message_Error(-1, "x");
  Message_Notice(-1, "y");
  Message_Warning_Current("z %s", "%d");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "FEHLER: x!\nHINWEIS: y.\nWARNUNG: z %d!\n");
  // A mode of 0 or more is used for the output only.
  Message_Error(0, "b");
  EXPECT_EQ(Get_Message_Mode(), 1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].text, "FEHLER: b!");
  // The console switch turns box output into console output for good.
  Set_Message_Mode(0);
  Set_Message_Console(1);
  testing::internal::CaptureStdout();
  Message_Out("c");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "c\n");
  EXPECT_EQ(Get_Message_Mode(), 1);
}

TEST_F(MessagesTest, ListsKeepNoRepeats) {
  int index = Open_Message_List();
  ASSERT_GE(index, 0);
  // The repeat check has limits: a second "ab" is stored, a second "abc" is not. "Fehler 1" is
  // dropped as well, because it is the beginning of the stored "Fehler 12".
  struct {
    const char* text;
    int count_after;
  } cases[] = {{"ab", 1},       {"ab", 2},       {"abc", 3}, {"abc", 3},
               {"Fehler 12", 4}, {"Fehler 1", 4}, {"50%", 5}};
  for (auto& c : cases) {
    Message_Collect("%s", c.text);
    EXPECT_EQ(Get_Current_List_Count(), c.count_after) << c.text;
  }
  // Lines are stored with a newline and counted from 0, so the fifth entry has index 4.
  EXPECT_STREQ(Get_Message_List_Line(index, 4), "50%\n");
  // A long text is cut to 498 characters and its newline.
  Message_Collect("%s", std::string(700, 'q').c_str());
  EXPECT_EQ(std::string(Get_Message_List_Line(index, 5)).size(), 499u);
  EXPECT_EQ(g_calls.size(), 0u);
  // Growth past ten lines.
  for (int i = 0; i < 20; ++i) Message_Collect("Zeile %d", i + 100);
  // Five lines from the table, the long one and twenty more.
  EXPECT_EQ(Get_Message_List_Count(index), 26);
}

TEST_F(MessagesTest, ListIndexesAndLimits) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Open_Message_List(), i);
  EXPECT_EQ(Open_Message_List(), -1);
  // An index outside 0 to 9 gives 2, while a closed list inside the range gives 1.
  // Set_Message_List_Symbol returns the bad index itself, and closing or showing such a list does
  // nothing.
  for (int bad : {-1, 10}) {
    EXPECT_EQ(Select_Message_List(bad), 2) << bad;
    EXPECT_EQ(Set_Message_List_Title(bad, "t"), 2) << bad;
    EXPECT_EQ(Get_Message_List_Count(bad), 0) << bad;
    EXPECT_EQ(Set_Message_List_Symbol(bad, 3), bad);
    Close_Message_List(bad);
    Show_Message_List(bad, 0);
  }
  EXPECT_TRUE(g_calls.empty());
  Close_Message_List(3);
  EXPECT_EQ(Select_Message_List(3), 1);
  EXPECT_EQ(Set_Message_List_Title(3, "t"), 1);
  // The slot freed by closing list 3 is the one handed out again.
  EXPECT_EQ(Open_Message_List(), 3);
  EXPECT_EQ(Set_Message_List_Title(3, std::string(300, 'T').c_str()), 0);
  // Titles are cut to 199 characters.
  EXPECT_EQ(std::string(Get_Message_List_Title(3)).size(), 199u);
}

TEST_F(MessagesTest, ShowAndAsk) {
  int index = Open_Message_List();
  Message_Collect("^bErste %s", "Zeile");
  Message_Collect("Zweite 10%%");
  Set_Message_List_Symbol(index, 4);
  Show_Message_List(index, 0);
  // One init, two lines, the symbol and the draw, in that order. The "^b" pair was dropped and
  // "%%" became a single percent sign when the lines were collected.
  ASSERT_EQ(g_calls.size(), 5u);
  EXPECT_EQ(g_calls[0].op, MSG_BOX_INIT);
  EXPECT_EQ(g_calls[1].text, "Erste Zeile");
  EXPECT_EQ(g_calls[2].text, "Zweite 10%");
  EXPECT_EQ(g_calls[3].op, MSG_BOX_SYMBOL);
  EXPECT_EQ(g_calls[3].arg, 4);
  EXPECT_EQ(g_calls[4].op, MSG_BOX_DRAW);

  testing::internal::CaptureStdout();
  Show_Message_List(index, 1);  // the stored lines are text, not formats
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erste Zeile\nZweite 10%\n");
  EXPECT_EQ(Get_Message_Mode(), 0);  // the mode before the showing comes back

  Set_Message_Mode(1);
  g_calls.clear();
  g_answer = 1;
  // The prepared answer is 1, so a 0 here shows that the sink was not asked.
  EXPECT_EQ(Ask_Current_List_Yes(), 0);  // console mode: no question
  EXPECT_TRUE(g_calls.empty());
  Set_Message_Mode(0);
  EXPECT_EQ(Ask_Current_List_Yes(), 1);
  EXPECT_EQ(g_calls.back().op, MSG_BOX_ASK);
  // The Yes and No forms differ in the default they pass on, 1 or 0; the return value comes from
  // the answer.
  EXPECT_EQ(g_calls.back().arg, 1);
  Ask_Current_List_No();
  EXPECT_EQ(g_calls.back().arg, 0);
  Disable_Messages();
  EXPECT_EQ(Ask_Current_List_Yes(), 0);
  g_calls.clear();
  Display_Current_List(0);
  EXPECT_TRUE(g_calls.empty());
}

// The built-in sink against the headless window library: boxes and
// questions land in the transcript, answers come from the script.
struct HostMessagesTest : test_support::ModuleStateTest<test_support::Host_Config> {
  test_support::Headless_Script script{"common_messages"};
  void SetUp() override {
    ASSERT_TRUE(script.Ok());
    // A null sink selects the built-in one, which the script drives.
    Set_Message_Box_Sink(nullptr);
    Set_Message_Mode(0);
    Enable_Messages();
    Set_Message_Console(0);
  }
  void TearDown() override {
    for (int i = 0; i < kMessageListCount; ++i) Close_Message_List(i);
    With_Module_State::TearDown();
  }
  void Use_Script(const std::string& text) {
    script.Use(text);
  }
  std::string Transcript() const { return script.Transcript(); }
};

TEST_F(HostMessagesTest, BoxesReachTheTranscript) {
  Use_Script("");
  Message_Error(0, "Wert %s", "100%");
  int index = Open_Message_List();
  Message_Collect("^bErste");
  Message_Collect("Zweite %d%%", 5);
  Set_Message_List_Symbol(index, 2);
  Show_Message_List(index, 0);
  EXPECT_EQ(Transcript(),
            "message \"Meldung\" symbol 0\n| FEHLER: Wert 100%!\n"
            "message \"Meldung\" symbol 2\n| Erste\n| Zweite 5%\n");
}

TEST_F(HostMessagesTest, QuestionsAreAnsweredFromTheScript) {
  // Answers are used in order and override the defaults: "no" gives 0 although yes is the default,
  // then "yes" gives 1 although no is.
  Use_Script("answer no\nanswer yes\n");
  Open_Message_List();
  Message_Collect("Weiter?");
  EXPECT_EQ(Ask_Current_List_Yes(), 0);
  EXPECT_EQ(Ask_Current_List_No(), 1);
  EXPECT_EQ(Transcript(),
            "question \"Frage\" symbol 0 default yes\n| Weiter?\nanswer no (script)\n"
            "question \"Frage\" symbol 0 default no\n| Weiter?\nanswer yes (script)\n");
}

// The file boxes say their causes in the program's words, in German, for
// what the program meets at its files: as the calls fail on a real folder
// (a name that is not there, a dangling link, a path through a file, too
// long a name, a folder, a file no one may read), and for the causes of a
// disk (given, as a fault hook gives them); any other by its number.
TEST_F(HostMessagesTest, FileBoxesSayTheCauseInGerman) {
  namespace fs = std::filesystem;
  // The process number keeps parallel runs apart, and the removal clears what an earlier run with
  // the same number may have left.
  const fs::path dir = fs::path(STAIRS_BINARY_DIR) / ("common_causes_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "file") << "text\n";
  std::ofstream(dir / "secret") << "text\n";
  fs::permissions(dir / "secret", fs::perms::none);
  fs::create_symlink(dir / "gone", dir / "dangling");
  struct Case {
    std::string path;
    const char* cause;
  };
  std::vector<Case> reads = {
      {(dir / "missing").string(), "nicht vorhanden"},
      {(dir / "dangling").string(), "nicht vorhanden"},
      {(dir / "file" / "below").string(), "ein Teil des Pfades ist kein Ordner"},
      {std::string(256, 'x'), "Name zu lang"},  // (a name of more than 255 bytes)
      {(dir / "folder").string(), "keine Datei, sondern ein Ordner"},
  };
  // Root may read the file whatever its permission bits say, so this case is only added for other
  // users.
  if (geteuid() != 0) reads.push_back({(dir / "secret").string(), "keine Zugriffsberechtigung"});
  std::string expected;
  Use_Script("");
  for (const Case& c : reads) {
    char cause[160] = "";
    // Opening fails in each case, so there is no handle to close; the reason is written to cause
    // and passed on to the box.
    EXPECT_EQ(Open_Regular_File(c.path.c_str(), "rb", cause, sizeof cause), nullptr) << c.path;
    Show_Read_Error_Of(c.path.c_str(), cause);
    expected += "message \"Meldung\" symbol 0\n| Lesefehler !!!\n| Datei: " + c.path +
                "\n| Ursache: " + c.cause + "\n";
  }
  // These errors are handed over as numbers, since a full or failing disk cannot be produced here.
  // EHWPOISON stands for errors without a wording of their own, and 0 for a missing cause.
  const struct {
    int error;
    const char* cause;
  } writes[] = {
      {EIO, "Ein-/Ausgabefehler"},
      {ENOSPC, "kein Platz mehr auf dem Datenträger"},
      {EDQUOT, "Speicherkontingent des Benutzers erschöpft"},
      {EACCES, "keine Zugriffsberechtigung"},
      {EROFS, "Datenträger nur lesbar"},
      {ENAMETOOLONG, "Name zu lang"},
      {ENOENT, "nicht vorhanden"},
      {EHWPOISON, "Systemfehler Nr. 133"},  // (errno 133 on Linux)
      {0, "unbekannt"},
  };
  for (const auto& w : writes) {
    Show_Write_Error_Of("TRP1_01.SAV", w.error);
    expected += std::string("message \"Meldung\" symbol 0\n| Schreibfehler !!!\n") +
                "| Datei: TRP1_01.SAV\n| Ursache: " + w.cause + "\n";
  }
  // Comparing the whole transcript at once also checks the order of the boxes and that no extra
  // one appeared.
  EXPECT_EQ(Transcript(), expected);
  fs::permissions(dir / "secret", fs::perms::owner_all);
  fs::remove_all(dir);
}

}  // namespace
