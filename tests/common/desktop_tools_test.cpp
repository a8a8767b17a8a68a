// Calls of the desktop's tools with fake tools, and extraction with the real
// archiver.

#include "common/desktop_tools.hpp"

#include <chrono>
#include <thread>

#include "tool_fixture.hpp"

namespace {

using test_support::Count_Of;
using test_support::File_Text;

class DesktopTools : public Tool_Test {
 protected:
  // A tool that runs until the file "release" appears in TEMP (5 s at most).
  void Blocking_Tool(const std::string& name) const {
    // The limit of 100 rounds ends the script by itself if the test stops before it calls Release.
    Tool(name, "i=0; while [ ! -f \"$TEMP/release\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done");
  }
  void Release() const {
    Write(temp_ + "/release", "");
  }
};

// An answer as the selection tool writes it: two numbers, six texts between \xAE and \xAF, then a
// flag with the archive name after it when the flag is 1. The delimiters allow spaces inside a
// text, as in "Decke 1". The literals are split where a letter such as D or b would be read as
// part of the hex escape.
const char kAnswer_Packed[] =
    "4 5\n\xAE" "Decke 1\xAF \xAE" "b\xAF \xAE" "c\xAF\n\xAE/daten/decke1\xAF \xAE" "e\xAF \xAE" "f\xAF\n"
    "1 \xAE/daten/decke1.7z\xAF\n";
// Empty texts still have their delimiters, so the path remains the fourth text. Flag 0 ends the
// answer without an archive.
const char kAnswer_Plain[] =
    "6 7\n\xAE" "Wand\xAF\xAE\xAF\xAE\xAF\xAE/daten/wand\xAF\xAE\xAF\xAE\xAF\n0\n";

TEST_F(DesktopTools, SelectComponentReadsAndDeletesTheAnswer) {
  // The fake tool notes its arguments and hands over whatever answer the test has prepared.
  Tool("Kembrast", "echo \"$@\" > \"$TEMP/args.txt\"; cp \"$TEMP/answer.txt\" \"$TEMP/Kembrast.tmp\"");
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Pixels();

  Write(temp_ + "/answer.txt", kAnswer_Packed);
  Component_Selection* c = Select_Component(3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Pixels(), before);  // the wait box has gone
  EXPECT_EQ(File_Text(temp_ + "/args.txt"), "3\n");
  EXPECT_FALSE(Exists(temp_ + "/Kembrast.tmp"));
  EXPECT_EQ(c->number_1, 4);
  EXPECT_EQ(c->number_2, 5);
  EXPECT_STREQ(c->name, "Decke 1");
  EXPECT_STREQ(c->path, "/daten/decke1");
  EXPECT_STREQ(c->text_6, "f");
  EXPECT_EQ(c->packed, 1);
  EXPECT_STREQ(c->archive, "/daten/decke1.7z");

  // Flag 0 after an answer with an archive: no archive, and no text of the
  // earlier component stays.
  Write(temp_ + "/answer.txt", kAnswer_Plain);
  c = Select_Component(3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->packed, 0);
  EXPECT_STREQ(c->archive, "");
  EXPECT_STREQ(c->text_6, "");
  EXPECT_STREQ(c->path, "/daten/wand");
  EXPECT_NE(Count_Of(dir_.Transcript(), "process start"), 0);

  // A tool that writes no answer gives null, also with an old answer file.
  Tool("Kembrast", "exit 0");
  // The old file is a complete answer that could be read. Null therefore shows that only an answer
  // of the present run counts.
  Write(temp_ + "/Kembrast.tmp", kAnswer_Plain);
  EXPECT_EQ(Select_Component(3), nullptr);
  // Without EXEC the tool cannot run.
  unsetenv("EXEC");
  EXPECT_EQ(Select_Component(3), nullptr);
}

TEST_F(DesktopTools, WaitBoxLooks) {
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const auto before = Pixels();
  // Read before the box is opened, for the comparison just outside the frame.
  const std::uint32_t background = Pixel(0, 0);
  Open_Tool_Wait_Box(kTool_Component_Selection);
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  EXPECT_EQ(Pixel(cx - 130, cy - 30), 0x000000u);   // black frame
  EXPECT_EQ(Pixel(cx + 120, cy - 25), 0xFFFFFFu);   // white inside
  EXPECT_EQ(Pixel(cx - 131, cy), background);       // nothing outside
  // Ten squares stand in a row, 23 pixels apart. Square i starts at cx - 110 + 23 * i and is 15
  // pixels wide, so its last pixel is at + 14 and its middle at + 7; cx - 103 is the middle of
  // square 0.
  EXPECT_EQ(Pixel(cx - 110, cy), 0x0080FFu);        // square outlines in blue
  EXPECT_EQ(Pixel(cx - 110 + 23 * 9 + 14, cy + 14), 0x0080FFu);
  EXPECT_EQ(Pixel(cx - 103, cy + 7), 0xFFFFFFu);
  EXPECT_EQ(Step_Tool_Wait_Box(0), 1);
  EXPECT_EQ(Pixel(cx - 110 + 23 + 7, cy + 7), 0x0080FFu);  // square 1 filled
  EXPECT_EQ(Pixel(cx - 110 + 23, cy), 0x000000u);          // with a black outline
  // After the last square the count starts again: square 0 is filled, the result is 0, and square
  // 9 goes back to white.
  EXPECT_EQ(Step_Tool_Wait_Box(9), 0);
  EXPECT_EQ(Pixel(cx - 103, cy + 7), 0x0080FFu);
  EXPECT_EQ(Pixel(cx - 110 + 23 * 9 + 7, cy + 7), 0xFFFFFFu);
  Close_Tool_Wait_Box();
  EXPECT_EQ(Pixels(), before);
}

TEST_F(DesktopTools, ToolAlreadyRunning) {
  Blocking_Tool("FigScope");
  char* argv[2] = {nullptr, nullptr};
  std::string path = exec_ + "/FigScope.exe";
  argv[0] = path.data();
  // Started directly and not through Edit_Plan, so that the tool is already running when Edit_Plan
  // is called.
  ASSERT_EQ(QMTSpawnv(1, path.c_str(), argv), 0);
  EXPECT_EQ(Edit_Plan("plan.txt", nullptr), 0);
  const std::string transcript = dir_.Transcript();
  EXPECT_NE(transcript.find("| Das QMT-Werkzeug zur Planbearbeitung"), std::string::npos);
  EXPECT_NE(transcript.find("| ist bereits aktiv. Bitte schließen Sie"), std::string::npos);
  EXPECT_NE(transcript.find("| das Fenster und versuchen es erneut."), std::string::npos);
  Release();
  // The wait of the protocol lasts while the tool runs.
  std::remove((temp_ + "/release").c_str());
  Tool("FigScope", "echo \"$@\" > \"$TEMP/args.txt\"");
  // Up to 1200 * 25 ms = 30 s, well above the 5 s after which the blocking script ends even if it
  // misses the release file.
  for (int i = 0; i < 1200 && FindQMTWindow("", 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(Edit_Plan("a b", "c"), 1);
  EXPECT_EQ(File_Text(temp_ + "/args.txt"), "a b c\n");
}

TEST_F(DesktopTools, PhotoViewer) {
  // Without the viewer in EXEC: the installation message.
  Show_Photo("bild.jpg");
  std::string transcript = dir_.Transcript();
  EXPECT_NE(transcript.find("\"Installationsproblem\""), std::string::npos);
  EXPECT_NE(transcript.find("| - FotoAnzeige.exe -"), std::string::npos);

  Blocking_Tool("FotoAnzeige");
  Show_Photo("bild.jpg");
  Show_Photo("bild2.jpg");  // still running: only raised
  transcript = dir_.Transcript();
  // The search text also matches "bild2.jpg", so a count of 1 shows that the second call started
  // no process.
  EXPECT_EQ(Count_Of(transcript, "FotoAnzeige.exe\" \"bild"), 1);
  EXPECT_EQ(Count_Of(transcript, "process show "), 1);
  EXPECT_NE(transcript.find(" 4\n", transcript.find("process show ")), std::string::npos);
  Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  unsetenv("EXEC");
  // While the first viewer is still running a call may just raise it, so the call is repeated for
  // up to 600 * 50 ms = 30 s until the message about EXEC appears.
  for (int i = 0; i < 600; ++i) {  // until the first viewer has ended
    Show_Photo("bild3.jpg");
    if (dir_.Transcript().find("\"Installationsfehler\"") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(dir_.Transcript().find("| Das EXEC-Verzeichnis"), std::string::npos);
}

TEST_F(DesktopTools, TarvemuxInstalled) {
  // Installed means that the program is found in EXEC: 0 before it is there, 1 after, and 0 again
  // once EXEC is not set.
  EXPECT_EQ(Check_Tarvemux_Installed(), 0);
  Tool("Tarvemux", "exit 0");
  EXPECT_EQ(Check_Tarvemux_Installed(), 1);
  unsetenv("EXEC");
  EXPECT_EQ(Check_Tarvemux_Installed(), 0);
}

TEST_F(DesktopTools, ExtractFromArchive) {
  Link_Archiver();
  const std::string src = dir_.Dir() + "/src";
  const std::string out = dir_.Dir() + "/out7";
  mkdir(src.c_str(), 0755);
  mkdir((src + "/sub").c_str(), 0755);
  mkdir(out.c_str(), 0755);
  Write(src + "/AAAA.EX2", "Austausch\n");
  Write(src + "/sub/b.txt", "b\n");
  Pack(src, dir_.Dir() + "/comp.7z", "AAAA.EX2 sub/b.txt");
  Pack(src, dir_.Dir() + "/-x.7z", "AAAA.EX2");

  // Several members are given in one string, separated by spaces.
  EXPECT_EQ(Extract_7z_Archive((dir_.Dir() + "/comp.7z").c_str(), "AAAA.EX2 sub/b.txt", out.c_str()), 0);
  EXPECT_EQ(File_Text(out + "/AAAA.EX2"), "Austausch\n");
  EXPECT_EQ(File_Text(out + "/b.txt"), "b\n");  // folder names dropped
  EXPECT_TRUE(Exists(temp_ + "/7zprot.txt"));
  // A member that is not in the archive gives the same code 5 as a file that is no archive at all.
  EXPECT_EQ(Extract_7z_Archive((dir_.Dir() + "/comp.7z").c_str(), "fehlt.txt", out.c_str()), 5);

  // An archive whose name looks like an option is still the archive.
  std::remove((out + "/AAAA.EX2").c_str());
  // The archive is named without a folder, so that its name really begins with a dash. This
  // changes the working directory of the whole test process.
  ASSERT_EQ(chdir(dir_.Dir().c_str()), 0);
  EXPECT_EQ(Extract_7z_Archive("-x.7z", "AAAA.EX2", out.c_str()), 0);
  EXPECT_TRUE(Exists(out + "/AAAA.EX2"));

  const std::string archive = dir_.Dir() + "/comp.7z";
  // Each cause has its own code: 1 for a missing archive, 2 for a missing target folder, 3 without
  // EXEC and 4 without TEMP.
  EXPECT_EQ(Extract_7z_Archive((dir_.Dir() + "/nichts.7z").c_str(), "AAAA.EX2", out.c_str()), 1);
  EXPECT_EQ(Extract_7z_Archive(archive.c_str(), "AAAA.EX2", (out + "/nicht").c_str()), 2);
  Write(dir_.Dir() + "/kaputt.7z", "kein Archiv");
  EXPECT_EQ(Extract_7z_Archive((dir_.Dir() + "/kaputt.7z").c_str(), "AAAA.EX2", out.c_str()), 5);
  unsetenv("TEMP");
  EXPECT_EQ(Extract_7z_Archive(archive.c_str(), "AAAA.EX2", out.c_str()), 4);
  // TEMP is still unset here, so the result 3 also shows that EXEC is checked before TEMP.
  unsetenv("EXEC");
  EXPECT_EQ(Extract_7z_Archive(archive.c_str(), "AAAA.EX2", out.c_str()), 3);
}

}  // namespace
