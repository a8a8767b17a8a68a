// Backups of edited data with a fake reader and writer.

#include "common/backups.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/common.hpp"
#include "support/state/host.hpp"

namespace {

std::string g_data;       // what the writer writes
std::string g_loaded;     // what the reader read
bool g_reader_fails = false;
bool g_writer_fails = false;
std::vector<std::string> g_lines;
int g_questions = 0;
int g_answer = 1;

// The text goes out before the result is returned, so with g_writer_fails set a partly written
// file is left behind together with the error code 1.
int Writer(FILE* f) {
  std::fputs(g_data.c_str(), f);
  return g_writer_fails ? 1 : 0;
}
// A failing read returns before it touches the stream and leaves g_loaded as it was.
int Reader(FILE* f) {
  if (g_reader_fails) return 1;
  g_loaded = test_support::All_Text(f);
  return 0;
}
// Stands in for the message boxes. Filled and printed lines are collected in the order they
// arrive, a null text as an empty line, and a question is counted and answered with g_answer
// without being recorded as a line.
int Sink(int op, const char* text, int) {
  if (op == MSG_BOX_FILL || op == MSG_BOX_PRINT) g_lines.push_back(text ? text : "");
  if (op == MSG_BOX_ASK) {
    ++g_questions;
    return g_answer;
  }
  return 0;
}

class BackupTest : public test_support::ModuleStateTest<test_support::Message_Boxes,
                                                        test_support::Prop_Sheets,
                                                        test_support::Host_Events> {
 protected:
  // The g_ variables outlive a single test, so they are all set again here. The host configuration
  // has to be in place before Init_Grafik_Mode opens the headless screen.
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/backups_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_Prop_Sheets();
    Set_Message_Box_Sink(Sink);
    g_data = "Datensatz 1\n";
    g_loaded.clear();
    g_lines.clear();
    g_questions = 0;
    g_answer = 1;
    g_reader_fails = g_writer_fails = false;
    Set_Backup_Files(Reader, Writer, dir_.c_str(), "POS", (dir_ + "POS.dat").c_str(), "");
  }
  void TearDown() override {
    // The base class finishes while the directory still exists; the files are deleted after that.
    With_Module_State::TearDown();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  bool Has(const std::string& name) { return File_Exists((dir_ + name).c_str()) == 1; }
  // Ends in a slash, so file names are appended to it directly.
  std::string dir_;
};

TEST_F(BackupTest, BackupEqualToTheDataAsksNothingAndIsRemoved) {
  EXPECT_EQ(Write_Backup(), 0);
  EXPECT_EQ(test_support::File_Text(dir_ + "POS.bak"), g_data);
  EXPECT_EQ(Write_Calc_Backup(), 0);
  EXPECT_EQ(Data_Differs_From_Backup(), 0);
  // The comparison writes the present data to POS.cmp and leaves that file behind. Recovery has to
  // clear it away along with both backups.
  EXPECT_TRUE(Has("POS.cmp"));
  EXPECT_EQ(Recover_Temporary_Backup(), 0);
  EXPECT_EQ(g_questions, 0);
  EXPECT_FALSE(Has("POS.bak"));
  EXPECT_FALSE(Has("POS.clcbak"));
  EXPECT_FALSE(Has("POS.cmp"));
}

TEST_F(BackupTest, DifferentBackupAsksAndYesLoadsIt) {
  Put("POS.bak", "neuer Stand\n");
  EXPECT_EQ(Data_Differs_From_Backup(), 1);
  g_answer = 1;
  EXPECT_EQ(Recover_Temporary_Backup(), 0);
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(g_loaded, "neuer Stand\n");
  ASSERT_EQ(g_lines.size(), 6u);
  // Index 5 is the last of the six recorded lines. The byte \x84 is the letter ä in code page 850.
  EXPECT_EQ(g_lines[5], "\x84lteren regul\x84ren Sicherung geladen werden?");
  EXPECT_FALSE(Has("POS.bak"));

  Put("POS.bak", "neuer Stand\n");
  g_answer = 0;
  g_loaded.clear();
  EXPECT_EQ(Recover_Temporary_Backup(), 0);
  // With the answer no, the reader is not called, yet the backup is deleted all the same. The
  // question therefore comes up once per backup.
  EXPECT_EQ(g_loaded, "");
  EXPECT_FALSE(Has("POS.bak"));

  Put("POS.bak", "kaputt\n");
  g_answer = 1;
  g_reader_fails = true;
  g_lines.clear();
  // A reader error is passed on as 1 and reported in a box. The unreadable backup is removed too,
  // so it is not offered again.
  EXPECT_EQ(Recover_Temporary_Backup(), 1);
  bool named = false;
  for (const auto& l : g_lines) named |= l.find("tempor\x84ren Sicherung nicht lesbar") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_FALSE(Has("POS.bak"));
}

TEST_F(BackupTest, ComparisonsOfFiles) {
  Put("a", "");
  Put("b", "");
  Put("c", "abc");
  Put("d", "abcd");
  EXPECT_EQ(Compare_Files((dir_ + "a").c_str(), (dir_ + "b").c_str()), 0);
  // One file is the beginning of the other. Both orders are tried because a comparison that stops
  // at the end of its first file would take "abc" and "abcd" as equal.
  EXPECT_EQ(Compare_Files((dir_ + "c").c_str(), (dir_ + "d").c_str()), 1);
  EXPECT_EQ(Compare_Files((dir_ + "d").c_str(), (dir_ + "c").c_str()), 1);
  EXPECT_EQ(Compare_Files((dir_ + "c").c_str(), (dir_ + "none").c_str()), 1);
  Put("POS.dat", g_data);
  EXPECT_EQ(Data_Differs_From_Saved(), 0);
  // The target comes first and the source second, as in strcpy.
  EXPECT_EQ(Copy_File((dir_ + "e").c_str(), (dir_ + "d").c_str()), 0);
  EXPECT_EQ(test_support::File_Text(dir_ + "e"), "abcd");
  EXPECT_EQ(Copy_File((dir_ + "no/such/dir").c_str(), (dir_ + "d").c_str()), 1);
  EXPECT_EQ(Copy_File((dir_ + "f").c_str(), (dir_ + "none").c_str()), 1);
}

TEST_F(BackupTest, CalcBackupNeedsItsSecondCompanion) {
  // The fifth argument names the first companion, the data file, and the sixth the second one,
  // which the calculation backup depends on.
  Set_Backup_Files(Reader, Writer, dir_.c_str(), "POS", nullptr, (dir_ + "POS.erg").c_str());
  EXPECT_EQ(Write_Calc_Backup(), 0);
  EXPECT_EQ(Data_Differs_From_Calc_Backup(), 1);  // no companion: different, nothing written
  EXPECT_FALSE(Has("POS.cmp"));
  Put("POS.erg", "x");
  EXPECT_EQ(Data_Differs_From_Calc_Backup(), 0);
  // The first companion of the earlier set-up is kept.
  Put("POS.dat", g_data);
  EXPECT_EQ(Data_Differs_From_Saved(), 0);
}

TEST_F(BackupTest, FailedWriterKeepsTheOldBackup) {
  EXPECT_EQ(Write_Backup(), 0);
  g_data = "halb geschrieben";
  g_writer_fails = true;
  EXPECT_EQ(Write_Backup(), 1);
  // The failing writer had already put out "halb geschrieben", but none of it may reach POS.bak.
  EXPECT_EQ(test_support::File_Text(dir_ + "POS.bak"), "Datensatz 1\n");
}

TEST_F(BackupTest, NamesThatDoNotFitAreRefused) {
  // The folder part alone is longer than 280 characters. The name is then refused as a whole and
  // stays empty instead of being cut, and the calls below answer as for a missing backup: write
  // fails, data differs, nothing exists.
  const std::string folder = dir_ + std::string(280, 'f') + "/";
  Set_Backup_Files(Reader, Writer, folder.c_str(), "POS", nullptr, nullptr);
  EXPECT_STREQ(Backup_File_Name(), "");
  EXPECT_EQ(Write_Backup(), 1);
  EXPECT_EQ(Data_Differs_From_Backup(), 1);
  EXPECT_EQ(Backup_Exists(), 0);
}

// Last: nothing in the layer switches backups on again.
TEST_F(BackupTest, ZDisabledBackupsTouchNothingAndAskNothing) {
  Put("POS.bak", "neuer Stand\n");
  Disable_Backup_Files();
  EXPECT_EQ(Recover_Temporary_Backup(), 0);
  EXPECT_EQ(g_questions, 0);
  EXPECT_TRUE(Has("POS.bak"));
  EXPECT_EQ(Write_Backup(), 1);
  // Even a file compared with itself counts as different once backups are off, while Backup_Exists
  // below still reports the file on disk.
  EXPECT_EQ(Compare_Files((dir_ + "POS.bak").c_str(), (dir_ + "POS.bak").c_str()), 1);
  Remove_Backup_Files();
  EXPECT_TRUE(Has("POS.bak"));
  EXPECT_EQ(Backup_Exists(), 1);
}

}  // namespace
