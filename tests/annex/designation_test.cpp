/*
 * Checks the short names of the design codes and the program version read from a VERSION file. The
 * designation tests set the process-wide edition of DIN 1045-1 and hold an EditionGuard that puts
 * it back. The version tests point the EXEC variable at a scratch folder, write prog/VERSION there
 * and compare the text returned. Both the edition and EXEC outlive a test, so each has to be
 * restored when the test ends.
 */
#include "annex/designation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/text/cp850.hpp"

namespace {

// Reads the edition when constructed and sets it again on destruction, also when an ASSERT leaves
// the test early. It must therefore be declared before the test changes the edition.
struct EditionGuard {
  int saved = Get_DIN_1045_1_Edition();
  ~EditionGuard() { Set_DIN_1045_1_Edition(saved); }
};

TEST(CodeDesignation, FormsByCodeAndEdition) {
  EditionGuard guard;
  Set_DIN_1045_1_Edition(1);
  struct Case {
    int code, with_date, short_form;
    const char* expected;
  } cases[] = {
      {1, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
      {1, 1, 1, "DIN 1045-1 (7.01)"},
      {4, 1, 1, "EC 2 (1.11)"},
      {4, 0, 0, "EN 1992-1-1 (EC 2, Hochbau)"},
      {3, 0, 0, "ÖNORM B 4700"_cp},
      {3, 1, 1, "ÖN B 4700 (6.01)"_cp},
      {21, 1, 0, "EN 1992-2 (EC 2, Betonbrücken, 12.10)"_cp},
      {16, 0, 1, "DIN 18800"},
      {25, 1, 0, "DIN 18800 (11.08)"},
      {32, 1, 1, "EC 1-1-2 (12.10)"},
      {14, 1, 1, ""},
      {30, 0, 0, ""},
      {33, 0, 0, ""},
      {-1, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(Code_Designation(c.code, c.with_date, c.short_form), c.expected)
        << "code " << c.code << " date " << c.with_date << " short " << c.short_form;
}

// With edition 0 the dated forms of codes 1, 2 and 7 carry the dates of that edition. The undated
// form of code 1 and the dated form of code 8 serve as controls that the switch must not affect.
TEST(CodeDesignation, EditionOf2008ChangesOnlyTheDatedDinForms) {
  EditionGuard guard;
  Set_DIN_1045_1_Edition(0);
  EXPECT_STREQ(Code_Designation(1, 1, 0), "DIN 1045-1 (8.08)");
  EXPECT_STREQ(Code_Designation(2, 1, 1), "DIN-Fb 102 (3.09)");
  EXPECT_STREQ(Code_Designation(7, 1, 0), "DIN-Fachbericht 104 (3.09)");
  EXPECT_STREQ(Code_Designation(1, 0, 0), "DIN 1045-1");
  EXPECT_STREQ(Code_Designation(8, 1, 0), "DIN 1055-100 (3.01)");
  EXPECT_EQ(Get_DIN_1045_1_Edition(), 0);
}

class ProgramVersion : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string saved_exec;
  bool had_exec = false;

  void SetUp() override {
    // The text is copied before setenv runs, since changing the variable can invalidate the
    // pointer from getenv. The flag keeps a variable that was unset apart from one that was empty.
    if (const char* e = std::getenv("EXEC")) {
      had_exec = true;
      saved_exec = e;
    }
    dir = std::filesystem::temp_directory_path() /
          ("annex_version_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the folder but no VERSION file, which a test adds through Write when it needs one.
    std::filesystem::create_directories(dir / "prog");
    setenv("EXEC", dir.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    if (had_exec)
      setenv("EXEC", saved_exec.c_str(), 1);
    else
      unsetenv("EXEC");
  }
  void Write(const std::string& text) {
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before it is read. Opening it also drops the text of the case before.
    std::ofstream(dir / "prog" / "VERSION", std::ios::binary) << text;
  }
};

// The first line loses its last character, normally the line break, and the two characters after a
// "<" then replace the last two left. So "3.20a" with the mark "<7b" loses "0a" and becomes
// "3.27b".
TEST_F(ProgramVersion, VersionLinesAndMarks) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"3.20a\nKorrektur <7b\n", "3.27b"},
      {"2.1", "2."},                        // the last character always goes
      {"3.20a\n<7b <9c\n", "3.29c"},         // a later mark wins
      {"", ""},                             // empty file
      {"\n<ab\n", ""},                      // nothing to replace
      {"1\n<ab\n", "1"},                    // shorter than two characters
      {"4.00\n<7\n", "4.00"},               // a mark without two characters
  };
  for (const Case& c : cases) {
    Write(c.file);
    const char* v = Read_Program_Version("prog");
    // An empty file gives an empty text, not null, so null stays reserved for a version that could
    // not be read.
    ASSERT_NE(v, nullptr) << c.file;
    EXPECT_STREQ(v, c.expected) << c.file;
  }
}

// Covers a missing file, a missing folder, and an existing file that cannot be located once EXEC
// is unset. TearDown restores EXEC afterwards.
TEST_F(ProgramVersion, MissingFileOrFolderVariableGivesNull) {
  EXPECT_EQ(Read_Program_Version("prog"), nullptr);
  EXPECT_EQ(Read_Program_Version("other"), nullptr);
  Write("1.0\n");
  unsetenv("EXEC");
  EXPECT_EQ(Read_Program_Version("prog"), nullptr);
}

}  // namespace
