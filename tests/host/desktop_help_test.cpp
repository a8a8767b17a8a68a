// The help viewer: the file format, the shipped help files and the topics.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

// Each test runs against a temporary folder of its own, which holds both the help files it writes
// and the headless host's output, so transcripts of different tests never mix.
class HelpTest : public test_support::ModuleStateTest<test_support::Host_Events> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/help_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_ + "/out";
    host::SetConfig(c);
    host::ResetEventSource();
  }
  void TearDown() override {
    With_Module_State::TearDown();
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }
  // Reads the transcript afresh on each call. A file that can't be opened gives an empty string,
  // so a missing transcript shows up as a failed search in the caller.
  std::string Transcript() {
    std::ifstream in(dir_ + "/out/transcript.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_;
};

// The first file yields four topics: "not a comment", GLOBAL_HELP, OLD and Ohne_Titel. Its "#
// comment" line yields none.
TEST_F(HelpTest, ReadsTheFormat) {
  // Binary mode keeps the mix of CRLF and LF exactly as written. The last literal is split after
  // \xe1 because the hex escape would otherwise take the following "e" as another digit.
  std::ofstream(dir_ + "/base.hlp", std::ios::binary)
      << "# comment\r\n@topic not a comment\r\n@topic  GLOBAL_HELP  \r\n@title Allgemein\r\n"
      << "Erste Zeile\r\n@@topic bleibt Text\r\n\r\n  eingerückt\r\n\r\n\r\n"
      << "@topic OLD\nalt\n@topic Ohne_Titel\n@title\n"
      << "Gr\x94\xe1" "e\n";  // code page 850 "Größe"
  std::ofstream(dir_ + "/more.hlp") << "@topic old\n@title Neu\nneu\n";

  EXPECT_EQ(Init_Helpview(dir_.c_str(), "BASE.HLP"), 4);
  // The count covers the appended file alone: its one topic "old" replaces OLD, as names match
  // without regard to case.
  EXPECT_EQ(Append_Helpfile((dir_ + "\\more.hlp").c_str()), 1);

  std::string heading, text;
  ASSERT_TRUE(host::FindHelpTopic("global_help", &heading, &text));
  EXPECT_EQ(heading, "Allgemein");
  // "@@" at the start of a line stands for one literal "@". The blank line inside the text and the
  // indentation survive, while the blank lines before the next topic are dropped.
  EXPECT_EQ(text, "Erste Zeile\n@topic bleibt Text\n\n  eingerückt");
  ASSERT_TRUE(host::FindHelpTopic("OLD", &heading, &text));  // the later file wins
  EXPECT_EQ(heading, "Neu");
  EXPECT_EQ(text, "neu");
  ASSERT_TRUE(host::FindHelpTopic("Ohne_Titel", &heading, &text));
  EXPECT_EQ(heading, "Ohne_Titel");  // an empty title falls back to the name
  // The bytes 0x94 and 0xe1 come back unconverted, so the expected text has to be in code page 850
  // too.
  EXPECT_EQ(text, "Größe"_cp);
  EXPECT_TRUE(host::FindHelpTopic("not a comment", nullptr, nullptr));

  // A new Init_Helpview forgets the topics read so far.
  EXPECT_EQ(Init_Helpview(dir_.c_str(), "more.hlp"), 1);
  EXPECT_FALSE(host::FindHelpTopic("GLOBAL_HELP", nullptr, nullptr));
}

// Tries three ways out of the help folder: ".." within an absolute path, a plain absolute path and
// a relative path. Each must return 0.
TEST_F(HelpTest, AppendStaysInsideTheHelpFolders) {
  std::string help = dir_ + "/private";
  ASSERT_EQ(system(("mkdir -p '" + help + "' '" + dir_ + "/other'").c_str()), 0);
  std::ofstream(dir_ + "/other/x.hlp") << "@topic X\nx\n";
  std::ofstream(help + "/ZQL_046.HLP") << "@topic Y\ny\n";
  Init_Helpview(help.c_str(), "ODRALIS.HLP");  // missing: no topics, folder kept
  EXPECT_EQ(Append_Helpfile((help + "\\..\\other\\x.hlp").c_str()), 0);
  EXPECT_EQ(Append_Helpfile((dir_ + "/other/x.hlp").c_str()), 0);
  EXPECT_EQ(Append_Helpfile("../other/x.hlp"), 0);
  // The zero counts alone wouldn't prove that topic X stayed out of the table.
  EXPECT_FALSE(host::FindHelpTopic("X", nullptr, nullptr));
  EXPECT_EQ(Append_Helpfile((help + "\\zql_046.hlp").c_str()), 1);  // found without regard to case
  EXPECT_EQ(Append_Helpfile("ZQL_046.HLP"), 1);                     // relative to the help folder
}

TEST_F(HelpTest, ShippedFilesHoldEveryTopicTheProgramNames) {
  std::string priv = std::string(STAIRS_SOURCE_DIR) + "/data/private";
  // Starts from the current configuration so that the output folder set in SetUp stays in force;
  // the transcript check below depends on it.
  host::Config c = host::GetConfig();
  c.private_data_path = priv;
  host::SetConfig(c);
  EXPECT_GT(Init_Helpview(CurOb_Privat_Datapath(), "ODRALIS.HLP"), 0);
  EXPECT_GT(Append_Helpfile((std::string(CurOb_Privat_Datapath()) + "\\ZQL_046.hlp").c_str()), 0);

  // Only the names listed here are checked, so a topic newly used by the program must be added by
  // hand.
  const char* topics[] = {
      "GLOBAL_HELP",      "GLOBAL_ZQL_046",   "MY_FINISH_000",   "FINISH_ZQL_000",
      "zql046_regeln",    "zql046_podest",    "zql046_treppe",   "zql046_nachweis",
      "zql046_anschluss", "zql046_material",  "zql046_lasten",   "zql046_druck",
      "USER_COMMENT",     "CALC_MATERIAL",    "NAD_SELECTION_SHEET", "_POSITION_BEMEOPS",
      "_BEAM_1_BEMEOPS",  "_BEAM_2_BEMEOPS",  "XEINW_GLOBAL",    "XEINW_VIEW",
      "XEINW_RENUMBER",   "XEINW_ALTGROUPTEXT", "XNCHW_GLOBAL",  "XNCHW_NEWEXTR",
      "XNCHW_NEWLKOM",    "XNCHW_NEWNCHW",    "XNCHW_OBJSELECT", "XNCHW_UDEFEXTR",
      "XNCHW_UDEFLKOM",   "LKOM_GENERATION",  "kus_fb",
  };
  for (const char* t : topics) {
    std::string heading, text;
    EXPECT_TRUE(host::FindHelpTopic(t, &heading, &text)) << t;
    EXPECT_GT(text.size(), 40u) << t;
    // A topic without a title gets its own name as heading, so equality here reveals a missing
    // title.
    EXPECT_NE(heading, t) << t;  // every topic has a heading of its own
  }

  Helpview("MY_FINISH_000");
  Helpview("NO_SUCH_TOPIC");
  EXPECT_NE(Transcript().find("help MY_FINISH_000\nhelp NO_SUCH_TOPIC unknown\n"), std::string::npos)
      << Transcript();
}

TEST_F(HelpTest, LibraryPicturesAreThere) {
  for (int i : {0, 5, 6, 7}) {
    // 16 pixels in 2 bytes per row means one bit per pixel.
    EXPECT_EQ(HELP_MASK_PICTURE[i].width, 16) << i;
    EXPECT_EQ(HELP_MASK_PICTURE[i].bytes_per_row, 2) << i;
    EXPECT_NE(HELP_MASK_PICTURE[i].bits, nullptr) << i;
  }
  EXPECT_EQ(HELP_MASK_PICTURE[1].bytes_per_row, 0);  // the program's: blank until it fills them
}

}  // namespace
