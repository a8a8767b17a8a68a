/*
 * Checks the list of imported sections, their conversion file on disk, the exchange with an
 * external converter, and the lines, polygons and pictures taken from a section's text. The
 * sections live in one list outside the fixture, so the fixture empties it before a test and
 * points the base path at a temporary folder, from which the file names are derived. A test makes
 * records with Section or Export_QImport_Model, sends them through a file or the fake converter,
 * and compares text, name, kind and length. Geometry has to be built from a record before its
 * sides, vertices and normals can be asked for by index. Message boxes are checked through the
 * host's transcript.
 */
#include "thickwall/qimport.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/workfiles.hpp"
#include "host/graphics.h"
#include "screen.hpp"
#include "support/fake_tools.hpp"
#include "support/headless_script.hpp"
#include "support/state/steel.hpp"
#include "thickwall/dwqb_model.hpp"

namespace {

// Reads in binary so that the name marks and line ends arrive byte for byte. A file that cannot be
// opened gives an empty string and no failure of its own.
std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// True for a folder as well as for a file, since stat succeeds on both.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A temporary work folder with the prefix B012, an EXEC folder for the fake
// converter and the headless host for the message boxes.
struct QImportTest : test_support::With_Module_State<test_support::Fake_Tool_Test,
                                                     test_support::QImport_Sections,
                                                     test_support::Thick_Walled_Switch> {
  QImportTest() : With_Module_State("qimport", false) {}
  const test_support::Headless_Script& host = folder_;
  // These references are bound after the base class has been constructed, so the folder they refer
  // to is already there.
  const std::string& dir = Dir();
  std::string old_prefix;
  void SetUp() override {
    Fake_Tool_Test::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so the failure must be asked
    // for here before the folder is used.
    if (HasFatalFailure()) return;
    old_prefix = Get_Base_Path();
    // B012 is the start of a file name and not a folder: suffixes are joined straight to it, as in
    // B012.TVS, B0123.TVS and B012XPRT.TMP.
    Set_Base_Path((dir + "/B012").c_str());
    Clear();
    Reset_SELMIT_State();
  }
  void TearDown() override {
    Set_Base_Path(old_prefix.c_str());
    Reset_SELMIT_State();
    With_Module_State::TearDown();  // the sections, the switch (the import sets it), the folder
  }
  // Deletes at position 1 until the list is empty, because the sections behind move up by one
  // after a deletion. This also invalidates any record pointer a test still holds.
  static void Clear() {
    while (Count_QImport_Sections() > 0) Delete_QImport_Section(Get_QImport_Section(1));
  }
  // A converter that records its arguments and copies `result` (if any) to
  // the exchange file it is given; a modelling program beside it.
  void Install_Converter(const std::string& result) {
    // The script writes one argument per line. Its second argument is the exchange file, so
    // copying the result there plays the converter's answer; with an empty result the exchange
    // file stays as it was handed over.
    Tool("SELMIT/SELMCONV", "for a in \"$@\"; do echo \"$a\"; done > '" + dir +
                                      "/args.txt'" +
                                      (result.empty() ? "" : "\ncp '" + result + "' \"$2\""));
    Tool("SELMIT/selmit", "");  // found without regard to case
  }
  // Makes a record directly, without a file. The text is not checked against the kind or the name,
  // so a test can also build records whose text has no OBJECT block.
  static QImport_Section* Section(int kind, const char* name, const std::string& text) {
    QImport_Section* r = New_QImport_Section();
    r->kind = kind;
    // The format both pads and cuts to 24 characters: "A" gets 23 blanks, and a name of 30
    // characters keeps its first 24.
    std::snprintf(r->name, sizeof r->name, "%-24.24s", name);
    r->text = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(r->text, text.c_str(), text.size() + 1);
    // The length counts the terminating zero: "\nX\n" has 3 characters and gives 4. The conversion
    // file stores the same count.
    r->text_length = static_cast<int>(text.size()) + 1;
    return r;
  }
};

// Serves both as the converter's answer and as section content. The tests rely on its name, its
// value 20.5 for .A__ and its two lines, so a change to the file must be carried over to them.
const std::string kFixture = std::string(THICKWALL_FIXTURES) + "/converter_result.txt";

// ---------------------------------------------------------------------------
// Store.

TEST_F(QImportTest, ListPositionsUsesAndMerging) {
  // In the text the name stands in a field of 24 characters between the bytes AE and AF. The
  // literal is split after the escape because a following A would be read as another hex digit.
  QImport_Section* a = Section(1, "A", "\nOBJECT\n1 0 1\n\xAE" "A                       \xAF\n");
  QImport_Section* b = Copy_QImport_Section(a);
  QImport_Section* c = Section(2, "C", "\nPOLYS 0\n");
  EXPECT_EQ(Count_QImport_Sections(), 3);
  // 0 means equal and 1 different, so the result must not be read as a truth value for equality.
  EXPECT_EQ(Compare_QImport_Sections(a, b), 0);
  EXPECT_EQ(Compare_QImport_Sections(a, c), 1);
  // Positions count from 1, so with three sections both 0 and 4 lie outside the list.
  EXPECT_EQ(Get_QImport_Position(c), 3);
  EXPECT_EQ(Get_QImport_Section(0), nullptr);
  EXPECT_EQ(Get_QImport_Section(4), nullptr);
  Add_QImport_Use(a, 2);
  Add_QImport_Use(b, 3);
  EXPECT_EQ(Add_QImport_Use(nullptr, 1), nullptr);
  // The merged record hands its uses to the equal one that stays: 2 + 3 = 5. The returned pointer
  // must replace b from here on.
  EXPECT_EQ(Merge_QImport_Section(b), a);  // b is gone
  EXPECT_EQ(a->use_count, 5);
  EXPECT_EQ(Count_QImport_Sections(), 2);
  // No other section equals c, so it stays in the list and comes back itself.
  EXPECT_EQ(Merge_QImport_Section(c), c);
  Mark_QImport_For_Print(c);
  EXPECT_EQ(c->print_mark, 1);
  Clear_QImport_Print_Marks();
  EXPECT_EQ(c->print_mark, 0);
  // c has had no use added and goes; a, with its 5 uses, stays and is then found at position 1.
  Remove_Unused_QImport_Sections();
  EXPECT_EQ(Count_QImport_Sections(), 1);
  EXPECT_EQ(Get_QImport_Section(1), a);
  EXPECT_EQ(Get_QImport_Kind(nullptr), 0);
  EXPECT_EQ(Get_QImport_Name(nullptr), nullptr);
}

// The name is held twice, in the record and inside the text, and renaming has to keep the two in
// step.
TEST_F(QImportTest, RenameCutsOrPadsInRecordAndText) {
  const std::string text = "\nOBJECT\n1 0 1\n\xAE" "Old name                \xAF\nREST\n";
  struct Case {
    const char* name;
    const char* stored;
  };
  // The first name has 30 characters and loses the last 6; the second has 5 and gains 19 blanks.
  const Case cases[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWX"},
                        {"Short", "Short                   "}};
  for (const Case& c : cases) {
    QImport_Section* r = Section(1, "Old name", text);
    EXPECT_EQ(Rename_QImport_Section(r, c.name), 1);
    EXPECT_STREQ(r->name, c.stored);
    EXPECT_EQ(std::string(r->text),
              "\nOBJECT\n1 0 1\n\xAE" + std::string(c.stored) + "\xAF\nREST\n");
    // The new name fills the same 24 characters as the old one, so the text keeps its length and
    // what follows the name does not move.
    EXPECT_EQ(r->text_length, static_cast<int>(text.size()) + 1);
  }
  // Without an OBJECT block there is no name in the text to replace. The result is 0, yet the
  // record's own name has changed.
  QImport_Section* bare = Section(1, "x", "\nNOTHING\n");
  EXPECT_EQ(Rename_QImport_Section(bare, "New"), 0);
  EXPECT_STREQ(bare->name, "New                     ");
  EXPECT_EQ(Rename_QImport_Section(nullptr, "New"), 0);
}

TEST_F(QImportTest, ConversionFileRoundTripNamesAndEmptyList) {
  // -1 leaves the number out of the file name, while 3 is put directly behind the prefix, giving
  // B0123.
  EXPECT_EQ(std::string(Conversion_File_Name(-1)), dir + "/B012.TVS");
  EXPECT_EQ(std::string(Conversion_File_Name(3)), dir + "/B0123.TVS");
  Section(1, "First", "\nOBJECT\n1 0 1\n\xAE" "First                   \xAF\nA\n");
  Section(2, "Second", "\nOBJECT\n2 5 6\n\xAE" "Second                  \xAF\n");
  Add_QImport_Use(Get_QImport_Section(1), 4);
  Write_Conversion_File(3);
  const std::string file = Read_All(dir + "/B0123.TVS");
  // The heading is 29 characters and a line feed, hence the 30.
  EXPECT_EQ(file.substr(0, 30), "TRUVA-SELM-ConversionFile V.1\n");
  // The number in the SYNC mark is the section's place in the file, and the line below it begins
  // with the kind.
  EXPECT_NE(file.find("\n@SYNC2@\n2 "), std::string::npos);
  // Keep copies to compare with what comes back.
  std::string texts[2], names[2];
  int kinds[2], lengths[2];
  for (int i = 0; i < 2; ++i) {
    const QImport_Section* r = Get_QImport_Section(i + 1);
    texts[i] = r->text;
    names[i] = r->name;
    kinds[i] = r->kind;
    lengths[i] = r->text_length;
  }
  // Reading replaces the list: two sections come back and not four. Pointers taken before this
  // call are no longer good, which is why the values were copied.
  Read_Conversion_File(3);
  ASSERT_EQ(Count_QImport_Sections(), 2);
  for (int i = 0; i < 2; ++i) {
    const QImport_Section* r = Get_QImport_Section(i + 1);
    EXPECT_EQ(r->kind, kinds[i]);
    EXPECT_EQ(r->text_length, lengths[i]);
    EXPECT_EQ(r->name, names[i]);
    EXPECT_EQ(std::string(r->text), texts[i]);
    // Uses are not kept in the file: the first section had 4 when it was written and returns with
    // 0.
    EXPECT_EQ(r->use_count, 0);
  }
  Clear();
  // Writing an empty list removes the file left by the earlier save, so old sections cannot come
  // back from it.
  Write_Conversion_File(3);
  EXPECT_FALSE(Exists(dir + "/B0123.TVS"));
}

TEST_F(QImportTest, ANameWithAZeroByteKeepsTheRecordsBehindIt) {
  // A file whose first name field holds a zero byte is read; written back,
  // that name is padded to its 24 characters and both records return.
  std::ofstream(dir + "/B012.TVS", std::ios::binary)
      << "TRUVA-SELM-ConversionFile V.1\n\n@SYNC1@\n1 3 \xAE" << std::string("Ab\0cd", 5)
      << std::string(19, ' ') << "\xAFxy\n\n@SYNC2@\n2 3 \xAE" << std::string(24, 'N')
      << "\xAFzw\n";
  Read_Conversion_File(-1);
  ASSERT_EQ(Count_QImport_Sections(), 2);
  // The name ends at the zero byte, so the "cd" behind it is lost, and the remaining 2 characters
  // are filled with 22 blanks. The stored field still had its full width, 5 bytes and 19 blanks,
  // which keeps the reader in step for the second record.
  const std::string first = "Ab" + std::string(22, ' ');
  EXPECT_EQ(std::string(Get_QImport_Section(1)->name), first);
  // The second round starts from a file written from an already padded name and shows that nothing
  // shifts any further.
  for (int round = 0; round < 2; ++round) {
    Write_Conversion_File(-1);
    Read_Conversion_File(-1);
    ASSERT_EQ(Count_QImport_Sections(), 2) << round;
    EXPECT_EQ(std::string(Get_QImport_Section(1)->name), first);
    EXPECT_EQ(std::string(Get_QImport_Section(2)->name), std::string(24, 'N'));
    EXPECT_STREQ(Get_QImport_Section(2)->text, "zw");
  }
}

TEST_F(QImportTest, FailedSaveKeepsTheOldFileAndShowsTheBox) {
  // A name whose temporary companion is too long for the file system.
  const std::string prefix = dir + "/" + std::string(245, 'P');
  // 245 characters and .TVS make 249, still within the 255 bytes that common file systems allow
  // for a name, so the target can be created while the longer temporary name cannot.
  Set_Base_Path(prefix.c_str());
  const std::string target = prefix + ".TVS";
  // The stream is a temporary and closes at the end of the statement, so the old content is on
  // disk before the save is tried.
  std::ofstream(target) << "old";
  Section(1, "A", "\nX\n");
  Write_Conversion_File(-1);
  EXPECT_EQ(Read_All(target), "old");
  EXPECT_NE(host.Transcript().find("| Querschnitte können nicht"), std::string::npos);
}

TEST_F(QImportTest, DamagedBlocksEndTheReading) {
  // The length 4 stands for a line feed, "ab" and the terminating zero; the line feeds after that
  // belong to the file and not to the text.
  const std::string good = "\n@SYNC1@\n1 4 \xAE" "Good                    \xAF\nab\n\n";
  struct Case {
    const char* label;
    std::string second;
  };
  // Each second block breaks one rule: a length within the file, a name of exactly 24 characters,
  // a length above 0. The good block before it must survive in every case.
  const Case cases[] = {
      {"text longer than the file", "@SYNC2@\n1 999999 \xAE" "Long                    \xAF\nxy\n"},
      {"name of 23 characters", "@SYNC2@\n1 4 \xAE" "Short                  \xAF\nxy\n"},
      {"length 0", "@SYNC2@\n1 0 \xAE" "Zero                    \xAF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ofstream(dir + "/B012.TVS", std::ios::binary)
        << "TRUVA-SELM-ConversionFile V.1\n" << good << c.second;
    Read_Conversion_File(-1);
    ASSERT_EQ(Count_QImport_Sections(), 1);
    EXPECT_STREQ(Get_QImport_Section(1)->text, "\nab");
  }
  // Asked once after the loop, so it shows the box for at least one of the cases, not for each.
  EXPECT_NE(host.Transcript().find("| ist beschädigt: es werden nur"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Exchange file and converter.

TEST_F(QImportTest, ExportWritesObjectNamesAndValues) {
  const QImport_Model_Node nodes[] = {{1, 0, 0}, {2, 10, 0}};
  const QImport_Model_Line lines[] = {{1, 1, 2, 0, 0.8, 0.6, 0, 0, 0, 0, 0, 0, 0}};
  // The count says 12 but there are 10 numbers; the export below must stop at 10 and state 10 in
  // the text.
  QImport_Values values{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  QImport_Model m{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 0, 2, 1, nodes, lines, &values};
  QImport_Section* r = Export_QImport_Model(&m);
  ASSERT_NE(r, nullptr);
  std::string text = r->text;
  EXPECT_EQ(r->kind, 1);
  EXPECT_STREQ(r->name, "ABCDEFGHIJKLMNOPQRSTUVWX");
  // An object number of 0 is replaced by 1001. The number before it is one less, here 1000, just
  // as 7 gives "6 7" further down.
  EXPECT_EQ(text.substr(0, 21), "\nOBJECT\n1 1000 1001\n\xAE");
  // LINES takes a single thickness, the mean of the two ends: (0.8 + 0.6) / 2 = 0.7. NEWLINES
  // keeps both, and its list ends with -1.
  EXPECT_NE(text.find("\nLINES 1\n1 1 2 0.7\n"), std::string::npos);
  EXPECT_NE(text.find("\nNEWLINES\n1 1 2 0 0 0.8 0.6 0 0 0 0 0 0 1 0 0 0\n -1\n10 1 2 3 4 5 6 7 8 9 10\n"),
            std::string::npos);
  EXPECT_FALSE(Exists(Exchange_File_Name()));  // removed once read back
  EXPECT_EQ(std::string(Exchange_File_Name()), dir + "/B012XPRT.TMP");

  m.name = "Short";
  m.object_number = 7;
  // The model holds a pointer to these values, so changing the count here is enough for the next
  // export.
  values.count = 0;
  r = Export_QImport_Model(&m);
  text = r->text;
  EXPECT_EQ(text.substr(0, 41), "\nOBJECT\n1 6 7\n\xAEShort                   \xAF\n");
  EXPECT_EQ(text.substr(text.size() - 4), " -1\n");  // no values line
  EXPECT_EQ(Export_QImport_Model(nullptr), nullptr);
  // A model without lines gives no section, just like a null model.
  m.line_count = 0;
  EXPECT_EQ(Export_QImport_Model(&m), nullptr);
}

TEST_F(QImportTest, ConverterRoundTripThroughTheConversionFile) {
  Install_Converter(kFixture);
  const QImport_Model_Node nodes[] = {{1, 0, 0}, {2, 10, 0}};
  const QImport_Model_Line lines[] = {{1, 1, 2, 0, 0.8, 0.8, 0, 0, 0, 0, 0, 0, 0}};
  QImport_Model m{"Channel", 7, 2, 1, nodes, lines, nullptr};
  QImport_Section* r = Export_QImport_Model(&m);
  ASSERT_NE(r, nullptr);
  // The same record is returned with its content replaced: text and name now come from the
  // converter's file, no longer from the exported model.
  EXPECT_EQ(Run_SELMIT_Converter(3, r), r);
  // Arguments 1 to 4 (the script cannot see argv[0]).
  EXPECT_EQ(Read_All(dir + "/args.txt"), "3\n" + dir + "/B012XPRT.TMP\nDORNAS\n0\n");
  EXPECT_EQ(std::string(r->text), Read_All(kFixture));
  EXPECT_STREQ(r->name, "Channel from SELMIT     ");
  EXPECT_NE(host.Transcript().find("Warte auf"), std::string::npos);
  Write_Conversion_File(-1);
  // Copied before the file is read back, because reading replaces the list and r with it.
  const std::string text = r->text;
  Read_Conversion_File(-1);
  ASSERT_EQ(Count_QImport_Sections(), 1);
  EXPECT_EQ(std::string(Get_QImport_Section(1)->text), text);
  EXPECT_STREQ(Get_QImport_Section(1)->name, "Channel from SELMIT     ");
  // The installation is reported only once the import is switched on.
  EXPECT_EQ(Is_SELMIT_Installed(), 0);
  Enable_SELMIT_Import();
  EXPECT_EQ(Is_SELMIT_Installed(), 1);
}

TEST_F(QImportTest, ConverterModesMissingResultAndMissingProgram) {
  Install_Converter("");
  QImport_Section* r = Section(2, "Poly", "\nOBJECT\n2 0 1\n\xAE" "Poly                    \xAF\n");
  // The fake converter copies nothing: what it was handed shows in args and
  // the exchange file; it is gone again afterwards.
  EXPECT_EQ(Run_SELMIT_Converter(1, r), r);
  EXPECT_EQ(r->kind, 2);
  EXPECT_EQ(Run_SELMIT_Converter(1, nullptr), nullptr);
  EXPECT_FALSE(Exists(dir + "/B012XPRT.TMP"));
  // Mode 3 hands the kind-2 text over: the converter sees the file.
  Tool("SELMIT/SELMCONV", "cp \"$2\" '" + dir + "/seen.txt'");
  EXPECT_EQ(Run_SELMIT_Converter(3, r), r);
  EXPECT_EQ(Read_All(dir + "/seen.txt"), std::string(r->text));
  // Removed so that a file found after the next run could only come from that run.
  std::remove((dir + "/seen.txt").c_str());
  // In mode 1 this kind-2 section is not written to the exchange file, so the script's copy finds
  // no source and seen.txt does not appear.
  EXPECT_EQ(Run_SELMIT_Converter(1, r), r);
  EXPECT_FALSE(Exists(dir + "/seen.txt"));
  // A damaged answer (a name of 23 characters) leaves the record as it was.
  const std::string held = r->text;
  const std::string bad = dir + "/bad.txt";
  std::ofstream(bad) << "\nOBJECT\n2 0 1\n\xAE" "Twenty-three characters\xAF\n";
  Tool("SELMIT/SELMCONV", "cp '" + bad + "' \"$2\"");
  // A damaged answer still returns the record, with a message box, whereas a program that is not
  // found gives null further down.
  EXPECT_EQ(Run_SELMIT_Converter(3, r), r);
  EXPECT_EQ(std::string(r->text), held);
  EXPECT_EQ(r->kind, 2);
  EXPECT_NE(host.Transcript().find("| nicht übernommen!"), std::string::npos);
  EXPECT_FALSE(Exists(dir + "/B012XPRT.TMP"));
  // The converter is looked for through EXEC. This comes last because the runs above need the
  // variable.
  unsetenv("EXEC");
  EXPECT_EQ(Run_SELMIT_Converter(3, r), nullptr);
  EXPECT_NE(host.Transcript().find("| ist nicht verfügbar."), std::string::npos);
  EXPECT_EQ(Check_SELMIT_Installation(), 0);
}

TEST_F(QImportTest, ReadingAnExchangeFileWithAShortNameGivesAnEmptyRecord) {
  std::ofstream(dir + "/B012XPRT.TMP") << "\nOBJECT\n1 0 1\n\xAE" "Twenty-three characters\xAF\n";
  QImport_Section* r = Section(1, "Old", "\nOLD\n");
  // Here the failed reading empties the record itself, and its former text is gone. A converter
  // run with the same damage keeps the old content instead.
  Read_QImport_File(r);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->text_length, 0);
  EXPECT_EQ(r->text, nullptr);
  EXPECT_STREQ(r->name, "");
}

// ---------------------------------------------------------------------------
// Content.

TEST_F(QImportTest, ValuesLinesAndSides) {
  QImport_Section* r = Section(1, "Channel", Read_All(kFixture));
  double v = -1;
  EXPECT_EQ(Get_QImport_Value(r, ".A__", &v), 1);
  EXPECT_EQ(v, 20.5);
  // Reset so that the check after the failed search shows that a missing value leaves the output
  // untouched.
  v = -1;
  EXPECT_EQ(Get_QImport_Value(r, ".IT_", &v), 0);
  EXPECT_EQ(v, -1);
  // Builds the line model that the side queries below read. Its result is the number of lines, and
  // those queries count lines from 0, so index 2 is already outside.
  ASSERT_EQ(Build_QImport_Line_Model(r), 2);
  EXPECT_EQ(Get_QImport_Line_Sides(r, 1), 4);
  EXPECT_EQ(Get_QImport_Line_Sides(r, 2), 0);
  // Side 4 repeats side 0, so a caller can walk around the outline and close it without wrapping
  // the index. The components are in n[1] and n[2].
  const double normals[5][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int side = 0; side <= 4; ++side) {
    double n[3];
    ASSERT_EQ(Get_QImport_Line_Side_Normal(r, 0, side, 0, n), 1);
    EXPECT_EQ(n[1], normals[side][0]) << side;
    EXPECT_EQ(n[2], normals[side][1]) << side;
  }
  // Side 2 begins at the left corner at node e: (10, 0) - centroid (5, 1)
  // plus half the thickness 0.8 to the left; its bisector points out.
  std::int32_t count = 0;
  double p[3], d[3];
  ASSERT_EQ(Get_QImport_Line_Side_Point(r, 0, 2, 0, &count, p, d), 1);
  EXPECT_EQ(count, 1);
  // In numbers: (10 - 5, 0 - 1) = (5, -1), and half of 0.8 upwards gives (5, -0.6).
  EXPECT_DOUBLE_EQ(p[1], 5.0);
  EXPECT_DOUBLE_EQ(p[2], -0.6);
  // The corner lies between side 1 with normal (1, 0) and side 2 with normal (0, 1), so the unit
  // bisector is (1, 1) / sqrt(2).
  EXPECT_DOUBLE_EQ(d[1], 0.7071067811865475);
  EXPECT_DOUBLE_EQ(d[2], 0.7071067811865475);
  EXPECT_EQ(Get_QImport_Line_Side_Normal(r, 0, 5, 0, p), 0);

  // A record made later, even at the same address, has its own model.
  const std::uint32_t old_serial = r->serial;
  Delete_QImport_Section(r);
  QImport_Section* other =
      Section(1, "Other", "\nNODES 2\n1 0 0\n2 0 3\n\nLINES 1\n1 1 9 0.5\n");
  // The serial number, unlike the address, tells a new record from a deleted one, so a model built
  // for the old record is not taken for the new one's.
  EXPECT_NE(other->serial, old_serial);
  EXPECT_EQ(Build_QImport_Line_Model(other), 0);  // node 9 is unknown
  EXPECT_EQ(Get_QImport_Line_Sides(other, 0), 0);
}

TEST_F(QImportTest, LineCursorHandsOutBoundedLines) {
  QImport_Section* r = Section(1, "x", "\nHEAD 3\nfirst line\n" + std::string(400, 'y') + "\n");
  std::int32_t n = 0;
  ASSERT_EQ(Find_QImport_Line(r, "HEAD", &n), 1);
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(Next_QImport_Line(), "first line");
  // A line of 400 characters is cut to 255, and the other 145 are dropped: the next call finds the
  // end of the text, not the rest of this line.
  EXPECT_EQ(std::strlen(Next_QImport_Line()), 255u);
  EXPECT_EQ(Next_QImport_Line(), nullptr);
  // A failed find, or the record gone, leaves no cursor to run on.
  ASSERT_EQ(Find_QImport_Line(r, "HEAD", &n), 1);
  EXPECT_EQ(Find_QImport_Line(r, "NONE", nullptr), 0);
  EXPECT_EQ(Next_QImport_Line(), nullptr);
  ASSERT_EQ(Find_QImport_Line(r, "HEAD", &n), 1);
  Delete_QImport_Section(r);
  EXPECT_EQ(Next_QImport_Line(), nullptr);
}

// Writes the outlines anticlockwise from (0, 0). The rise is set on the first edge alone; the
// other three stay straight.
std::string Square(double rise, int polygons, double side = 1.0) {
  std::ostringstream s;
  s << "\nPOLYS " << polygons << "\n";
  // The number after POLYS is the last index, so 0 stands for one outline. For 150 the heading
  // keeps 150, but the text holds 100 outlines, indices 0 to 99.
  const int count = polygons < 0 ? 0 : (polygons > 99 ? 99 : polygons);
  for (int p = 0; p <= count; ++p) {
    s << "4\n1 0 0 " << rise << "\n2 " << side << " 0 0\n3 " << side << " " << side
      << " 0\n4 0 " << side << " 0\n";
  }
  return s.str();
}

TEST_F(QImportTest, PolygonsAndTheirArcs) {
  struct Case {
    double rise;
    int polygons;
    int count;  // polygons read
    int vertices;
  };
  // The vertex count is the 4 corners plus the points inserted on the first edge: 4 + 15 = 19 for
  // the half circle and 4 + 3 = 7 for the flat arc.
  const Case cases[] = {
      {0.0, 0, 1, 4},
      {0.5, 0, 1, 19},    // half circle: phi = pi, trunc(5 pi) = 15 points
      {0.1, 0, 1, 7},     // 5 * 4 atan(0.2) just below 4: the minimum of 3
      {0.0, 150, 100, 4},  // at most 100 polygons
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    QImport_Section* r = Section(2, "p", Square(c.rise, c.polygons));
    ASSERT_EQ(Build_QImport_Polygons(r), c.count);
    EXPECT_EQ(Get_QImport_Polygon_Vertex_Count(r, 0), c.vertices);
    // The count is also the first index past the last polygon, where there are no vertices.
    EXPECT_EQ(Get_QImport_Polygon_Vertex_Count(r, c.count), 0);
    Delete_QImport_Section(r);
  }
  // A positive rise bulges to the left of the edge (0,0) -> (1,0): every
  // inserted point lies on the circle of radius 0.5 about (0.5, 0) at z > 0.
  QImport_Section* r = Section(2, "p", Square(0.5, 0));
  ASSERT_EQ(Build_QImport_Polygons(r), 1);
  // Vertex 0 is the corner at the start of the edge and vertex 16 the one at its end, so 1 to 15
  // are the inserted points.
  for (int j = 1; j <= 15; ++j) {
    std::int32_t kind = 9;
    double p[3], d[3] = {0, 0, 0};
    ASSERT_EQ(Get_QImport_Polygon_Vertex(r, 0, j, 0, &kind, p, d), 1);
    EXPECT_NEAR(std::hypot(p[1] - 0.5, p[2]), 0.5, 1e-12);
    EXPECT_GT(p[2], 0.0);
  }
  QImport_Section* square = Section(2, "s", Square(0.0, 0, 2.0));
  // Building for this record displaces the polygons kept for r, as the last check of the test
  // shows.
  ASSERT_EQ(Build_QImport_Polygons(square), 1);
  double n[3];
  ASSERT_EQ(Get_QImport_Polygon_Edge_Normal(square, 0, 0, 0, n), 1);
  EXPECT_EQ(n[1], 0.0);
  EXPECT_EQ(n[2], -1.0);  // outward for the anticlockwise outline
  std::int32_t kind = 0;
  double p[3], d[3];
  // The index one past the last corner wraps to the first, which closes the outline; index 5 is
  // refused.
  ASSERT_EQ(Get_QImport_Polygon_Vertex(square, 0, 4, 0, &kind, p, d), 1);  // = vertex 0
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_NE(kind, 0);
  // The normals (0, -1) and (-1, 0) meet at this corner, so each part of the unit bisector has
  // size sqrt(1/2). The sign is left open here.
  EXPECT_NEAR(std::fabs(d[1]), std::sqrt(0.5), 1e-15);
  EXPECT_EQ(Get_QImport_Polygon_Vertex(square, 0, 5, 0, &kind, p, d), 0);
  EXPECT_EQ(Get_QImport_Polygon_Edge_Normal(r, 0, 0, 0, n), 0);  // not the kept record
}

TEST_F(QImportTest, PictureOfAThinWalledSection) {
  host::AllocateScreen(200, 200);
  QImport_Section* r = Section(1, "Channel", Read_All(kFixture));
  const auto pixel = [](int x, int y) {
    // The factor 200 is the screen width allocated above, and the two must be changed together.
    return host::Screen().pixels[static_cast<std::size_t>(y * 200 + x)];
  };
  const auto rgb = [](int index) {
    int cr, cg, cb;
    pxQCR(index, &cr, &cg, &cb);
    return static_cast<std::uint32_t>(cr << 16 | cg << 8 | cb);
  };
  // The background goes through the palette, so the expected colour must be the nearest entry and
  // not 255, 251, 240 itself.
  const std::uint32_t background = rgb(Nearest_Color_Index(255, 251, 240));
  // Filter 2 for a kind-1 section: the background alone.
  Draw_QImport_Picture(r, 10, 10, 110, 110, 0, 2);
  EXPECT_EQ(pixel(60, 60), background);
  EXPECT_EQ(pixel(10, 10), background);
  // The picture's corner is at (110, 110), so one pixel further must be free of background.
  EXPECT_NE(pixel(111, 111), background);
  // Filter 3: the first strip runs through the centre (60, 60).
  Draw_QImport_Picture(r, 10, 10, 110, 110, 0, 3);
  EXPECT_NE(pixel(60, 60), background);
  EXPECT_EQ(pixel(30, 30), background);
}

TEST_F(QImportTest, PicturesFarOutsideOrWithoutNumbersAreDrawnAtOnce) {
  host::AllocateScreen(200, 200);
  const auto pixel = [](int x, int y) {
    return host::Screen().pixels[static_cast<std::size_t>(y * 200 + x)];
  };
  int cr, cg, cb;
  pxQCR(Nearest_Color_Index(255, 251, 240), &cr, &cg, &cb);
  const std::uint32_t background = static_cast<std::uint32_t>(cr << 16 | cg << 8 | cb);
  struct Case {
    int kind;
    const char* text;
    bool drawn;  // the centre of the picture is covered
  } cases[] = {
      // A strip from (0, 0) to (1, 0), 1e6 wide: its outline runs some 1e8
      // pixels outside the picture, its inside covers all of it.
      {1, "\nPICTURE 1\n0 0 1 0 1e6\n", true},
      {1, "\nPICTURE 1\n0 0 1 0 1e10\n", true},
      {1, "\nPICTURE 1\n0 0 1 0 nan\n", false},
      {1, "\nPICTURE 1\n0 0 inf 0 0.1\n", false},
      {2, "\nPICTURE 0\n3\n-1e12 -1e12\n1e12 -1e12\n0 1e12\n", true},
      {2, "\nPICTURE 0\n3\n0 0\nnan 1\n1 1\n", false},
  };
  // The cases share one screen. An undrawn case after a drawn one passes because the picture's
  // background is laid down again first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QImport_Section* r = Section(c.kind, "far", c.text);
    Draw_QImport_Picture(r, 10, 10, 110, 110, 0, 3);
    EXPECT_EQ(pixel(60, 60) != background, c.drawn);
    EXPECT_EQ(pixel(150, 150), 0u);  // nothing outside the picture
    Delete_QImport_Section(r);
  }
  // An outline vertex that is no number: no polygons.
  QImport_Section* r = Section(2, "nan", "\nPOLYS 0\n2\n1 0 0 nan\n2 1 1 0\n");
  // One bad vertex discards the whole outline rather than leaving a polygon with fewer points.
  EXPECT_EQ(Build_QImport_Polygons(r), 0);
}

}  // namespace
