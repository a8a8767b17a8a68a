// Message boxes and questions in headless mode.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

// Runs message boxes against a headless script and judges them by the transcript they leave. A
// test may replace the script, then builds a box with Init_Message and Fill_Message, ends it with
// Draw_Message or Answer_is_Yes, and searches the transcript for the recorded text. PrintMessage
// does the building and showing in one call.
class MessageTest : public test_support::ModuleStateTest<test_support::Host_Events> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no box runs without a working
    // script.
    ASSERT_TRUE(script_.Ok());
    UseScript("");
  }

  void UseScript(const std::string& text) { script_.Use(text); }

  std::string Transcript() const { return script_.Transcript(); }

  // gtest builds a new fixture for each test, so no script or transcript carries over from the one
  // before.
  test_support::Headless_Script script_{"messages_test"};
};

TEST_F(MessageTest, QuestionTakesTheScriptedAnswerThenItsDefault) {
  UseScript("answer yes\nanswer no\n");
  Init_Message();
  Set_Message_Symbol(3, 1, 0, 0);
  // Filled once but asked four times: the text must outlive each answer, since Init_Message is not
  // called again.
  Fill_Message("Aktuelle Bearbeitung abbrechen?");
  EXPECT_EQ(Answer_is_Yes(0), 1);  // scripted yes against a default of no
  EXPECT_EQ(Answer_is_Yes(1), 0);  // scripted no against a default of yes
  EXPECT_EQ(Answer_is_Yes(0), 0);  // script has no answer left: defaults
  EXPECT_EQ(Answer_is_Yes(1), 1);

  std::string t = Transcript();
  EXPECT_NE(t.find("question \"Frage\" symbol 3 default no\n| Aktuelle Bearbeitung abbrechen?\n"
                   "answer yes (script)\n"),
            std::string::npos)
      << t;
  // Starting at "default yes" ties the scripted no to the second question, not just to some line
  // of the transcript.
  EXPECT_NE(t.find("default yes\n| Aktuelle Bearbeitung abbrechen?\nanswer no (script)\n"),
            std::string::npos);
  EXPECT_NE(t.find("answer no (default)\n"), std::string::npos);
  EXPECT_NE(t.find("answer yes (default)\n"), std::string::npos);
}

TEST_F(MessageTest, PrintMessageKeepsPercentAndSplitsLines) {
  // The text goes in as an argument, so its own %d and %s must come out unchanged; formatting it a
  // second time would read arguments that were not passed.
  PrintMessage("%s", "Datei C:\\100%d%s.INP\nnicht gefunden");
  PrintMessage("Stufen %d > %d\n", 120, 99);
  std::string t = Transcript();
  EXPECT_NE(t.find("message \"Meldung\" symbol 0\n| Datei C:\\100%d%s.INP\n| nicht gefunden\n"),
            std::string::npos)
      << t;
  // A final "\n" does not make an empty last line.
  EXPECT_NE(t.find("| Stufen 120 > 99\n"), std::string::npos);
  EXPECT_EQ(t.find("| \n"), std::string::npos);
}

TEST_F(MessageTest, BoxGoesToTheTranscriptInUtf8) {
  Init_Message();
  Set_Message_Title("Installationsproblem");
  Fill_Message("Das QMT-Werkzeug");
  Fill_Message(" - Größe ²° - "_cp);
  Fill_Message("");
  Draw_Message();
  Init_Message();  // starts afresh: default title, no lines
  Draw_Message();
  // One search spans both boxes, so it also proves that nothing of the first box's title or lines
  // slips into the second.
  EXPECT_NE(Transcript().find("message \"Installationsproblem\" symbol 0\n| Das QMT-Werkzeug\n"
                              "|  - Größe ²° - \n| \nmessage \"Meldung\" symbol 0\n"),
            std::string::npos)
      << Transcript();
}

TEST_F(MessageTest, OverlongTextsAreCut) {
  std::string longline(3000, 'x');
  Init_Message();
  Fill_Message(longline.c_str());
  // The long line takes one row, so only MESSAGE_LINES_MAX - 1 of these fit. The count below would
  // be smaller if the long line were wrapped instead of cut.
  for (int i = 0; i < MESSAGE_LINES_MAX + 20; ++i) Fill_Message("y");
  Draw_Message();
  std::string huge(MESSAGE_TEXT_MAX * 3, 'z');
  PrintMessage("%s", huge.c_str());

  std::string t = Transcript();
  EXPECT_NE(t.find("| " + std::string(MESSAGE_LINE_MAX, 'x') + "\n"), std::string::npos);
  EXPECT_EQ(t.find(std::string(MESSAGE_LINE_MAX + 1, 'x')), std::string::npos);
  std::size_t ys = 0;
  for (std::size_t p = t.find("| y\n"); p != std::string::npos; p = t.find("| y\n", p + 1)) ++ys;
  EXPECT_EQ(ys, static_cast<std::size_t>(MESSAGE_LINES_MAX - 1));
  EXPECT_EQ(t.find(std::string(MESSAGE_LINE_MAX + 1, 'z')), std::string::npos);
}

TEST_F(MessageTest, ModalBoxesAreCheckedAgainstExpectLines) {
  // Expectations are used up in order, one per modal box, and match part of a line: the first is
  // met by the box's second line.
  UseScript("expect \"nicht korrekt installiert\"\nexpect \"Änderungen\"\n");
  Init_Message();
  Fill_Message("ABBRUCH");
  Fill_Message("QMT ist nicht korrekt installiert");
  Draw_Message();  // meets the first expectation
  Init_Message();
  Fill_Message("Möchten Sie diese Änderungen vom Programm durchführen lassen?"_cp);
  EXPECT_EQ(Answer_is_Yes(0), 0);  // meets the second (umlauts compared in UTF-8)

  UseScript("expect \"Speicher\"\n");
  // EXPECT_EXIT runs the call in a child process, so the exit caused by the unmet expectation does
  // not end the test run.
  EXPECT_EXIT(PrintMessage("%s", "Schreibfehler !!!"),
              ::testing::ExitedWithCode(host::kExpectFailedExit), "");
}

TEST_F(MessageTest, ShownBoxCoversTheProgressAreaAndQuitRestoresTheScreen) {
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  pxFgc(WHITE_CI);
  // One colour everywhere lets before[0] stand for any untouched pixel in the checks below.
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  auto before = host::Screen().pixels;

  // The progress window of the load combinations.
  int X = NPIXEL_X / 2, Y = NPIXEL_Y / 2;
  Init_Message();
  Set_Message_Position(X - 165, Y - 50);
  Set_Message_Font(0, 0);
  Set_Message_Symbol(4, 1, 0, 0);
  Fill_Message("Lastkombination:     von max 136");
  Fill_Message("Podestplatte  1                ");
  Fill_Message("Schnittgrößenermittlung        "_cp);
  Show_Message();
  // Pixels lie row by row, so the index is row * NPIXEL_X + column. The samples must be taken
  // before Quit_Message puts the old picture back.
  auto face = host::Screen().pixels[static_cast<std::size_t>(Y + 25) * NPIXEL_X + (X + 155)];
  auto corner = host::Screen().pixels[static_cast<std::size_t>(Y - 50) * NPIXEL_X + (X - 165)];
  auto outside = host::Screen().pixels[static_cast<std::size_t>(Y - 51) * NPIXEL_X + (X - 166)];
  EXPECT_NE(host::Screen().pixels, before);
  EXPECT_NE(corner, before[0]);              // the frame starts at the position
  EXPECT_EQ(outside, before[0]);             // and not before it
  EXPECT_NE(face, before[0]);                // the progress bar lies inside the box
  Quit_Message();
  EXPECT_EQ(host::Screen().pixels, before);
  Quit_Message();  // nothing shown: nothing happens

  std::string t = Transcript();
  EXPECT_NE(t.find("show \"\" symbol 4\n| Lastkombination:     von max 136\n"), std::string::npos)
      << t;
  std::size_t quits = 0;
  for (std::size_t p = t.find("quit\n"); p != std::string::npos; p = t.find("quit\n", p + 1)) ++quits;
  // Two calls but one record: the second Quit_Message leaves no trace in the transcript either.
  EXPECT_EQ(quits, 1u);
}

}  // namespace
