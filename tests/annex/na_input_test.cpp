// The active national annex in input files, the older "ACTIV_NAD_EC2"
// records, the activation by name and its warning sheet.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "annex/na_input.hpp"
#include "annex/na_selection.hpp"
#include "annex/na_set.hpp"
#include "host/graphics.h"
#include "host/sheets.h"
#include "host/winlib.h"
#include "common/text.hpp"
#include "na_fixture.hpp"
#include "stream_helpers.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;
using na_fixture::Set_Text;
using na_fixture::Write_File;

namespace {

// Checks how a set becomes the active national annex: by name, from the block in an input file,
// from an older embedded record, or by a click in the selection sheet. The fixture writes two
// built-in sets and one user set, each with its own concrete factor, so a test can tell from the
// value which file was loaded. Set files and older bodies are produced by the module's own
// writers, so the readers face the format actually written. Tests that open a sheet run in a child
// process with scripted keys and clicks and report through its exit code.
NA_Set_Record Named_Set(const char* name, int flag_code, double gamma_c) {
  NA_Set_Record s{};
  Reset_NA_Set(&s);
  std::snprintf(s.name, sizeof s.name, "%s", name);
  s.flag_code = flag_code;
  s.ec2.gamma_c[0] = gamma_c;
  return s;
}

// An older EC2 body with the given partial factor of concrete.
std::string EC2_Body(double gamma_c) {
  // Apart from one factor the block keeps its initial values. That is why a body with 1.5 matches
  // the standard record below and one with 1.4 does not.
  NA_EC2_Block b{};
  Init_NA_EC2_Block(&b);
  b.gamma_c[0] = gamma_c;
  std::FILE* f = std::tmpfile();
  Write_NA_EC2_Block(f, &b);
  std::string s = test_streams::All_Text(f);
  std::fclose(f);
  return s;
}

// Unrelated lines precede the keyword, so the reader has to search for the block. The tail follows
// the body directly, which lets a caller put a load factor block there.
std::string Input_With_Legacy_Block(double gamma_c, const std::string& tail = "\nEnde\n") {
  return "STAIRS 1\n 12 34\nACTIV_NAD_EC2\n" + EC2_Body(gamma_c) + tail;
}

class NA_Input : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
  // The variables must point at the scratch folders before the module is reset. The set files may
  // follow, since they need to exist only when a name is first activated.
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("input");
    data_ = dir_ / "data";
    dram_ = dir_ / "user";
    std::filesystem::create_directories(dram_ / "NADS");
    env_data_ = std::make_unique<Env_Var>("DATA", data_.c_str());
    env_dram_ = std::make_unique<Env_Var>("DRAM", dram_.c_str());
    Reset_NA_Module();
    // The list of older records is reset by its own call, separate from Reset_NA_Module.
    Reset_Legacy_NA_List();
    Write_File(data_ / "NAD" / "Standard.NAD", Set_Text(Named_Set("EC-Standardparameter", 19, 1.5)));
    Write_File(data_ / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18, 1.55)));
    Write_File(dram_ / "NADS" / "1.NAD", Set_Text(Named_Set("Mein Satz 2", 7, 1.45)));
  }
  // The list is emptied here as well, so records added by one test do not change the counts seen
  // by the next.
  void TearDown() override {
    With_Module_State::TearDown();
    Reset_Legacy_NA_List();
    env_data_.reset();
    env_dram_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, data_, dram_;
  std::unique_ptr<Env_Var> env_data_, env_dram_;
};

}  // namespace

TEST_F(NA_Input, ActiveNameIsWrittenAndReadBack) {
  Set_Active_NA_By_Name("Mein Satz 2");
  ASSERT_STREQ(Get_Active_NA_Name(), "Mein Satz 2");
  std::FILE* f = std::tmpfile();
  // The text ends without a newline on purpose: the writer has to finish the open line and leave a
  // blank one before its keyword.
  std::fputs("STAIRS 1\n 1 2 3", f);
  EXPECT_GT(Write_Active_NA_Name(f), 0);
  EXPECT_EQ(test_streams::All_Text(f), "STAIRS 1\n 1 2 3\n\nACTIV_NADNAME\n\xAEMein Satz 2\xAF\n");

  // Another set is made active first, so the check after reading cannot pass merely because
  // nothing changed.
  Set_Active_NA_By_Name("Deutschland");
  ASSERT_STREQ(Get_Active_NA_Name(), "Deutschland");
  Read_Active_NA_Name(f);
  EXPECT_STREQ(Get_Active_NA_Name(), "Mein Satz 2");
  // 1.45 is the factor in the user file, so the set's values were loaded and not just its name.
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.45);
  std::fclose(f);
}

TEST_F(NA_Input, WithoutTheBlockDeutschlandIsActivatedSilently) {
  Set_Active_NA_By_Name("Mein Satz 2");
  // The first text has no block, the second has one with an empty name; both must lead to
  // Deutschland.
  for (const char* text : {"STAIRS 1\n 1 2 3\n", "ACTIV_NADNAME\n\xAE\xAF\n"}) {
    std::FILE* f = test_streams::From_Text(text);
    Read_Active_NA_Name(f);
    EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
    // Only the first text starts with 'S'. Without a keyword to stop at, the reader must have gone
    // through to the end of the file.
    if (text[0] == 'S') {
      EXPECT_EQ(std::fgetc(f), EOF);
    }
    std::fclose(f);
  }
}

TEST_F(NA_Input, ActivationByNameOfTheActiveNameItself) {
  Set_Active_NA_By_Name("Mein Satz 2");
  // The given text is the active name that the activation replaces.
  Set_Active_NA_By_Name(Get_Active_NA_Name());
  EXPECT_STREQ(Get_Active_NA_Name(), "Mein Satz 2");
  // A null name selects Deutschland as well, without a warning sheet.
  Set_Active_NA_By_Name(nullptr);
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
}

TEST_F(NA_Input, OlderRecordsAreMatchedAgainstTheList) {
  EXPECT_STREQ(Get_Legacy_NA_EC2_Name(), "EC-Standardparameter");
  // The list starts with the standard record alone, so the counts below are 1 plus the records
  // added.
  EXPECT_EQ(Get_Legacy_NA_Count(), 1);

  // A record equal to the standard record selects it.
  std::FILE* f = test_streams::From_Text(Input_With_Legacy_Block(1.5));
  EXPECT_EQ(Read_Legacy_NA_EC2(f), 1);
  std::fclose(f);
  EXPECT_STREQ(Get_Legacy_NA_EC2_Name(), "EC-Standardparameter");
  EXPECT_EQ(Get_Legacy_NA_Count(), 1);

  // Values of its own: "lokale Definitionen", which activates Deutschland
  // without the warning sheet.
  for (int pass = 0; pass < 2; ++pass) {
    f = test_streams::From_Text(Input_With_Legacy_Block(1.4));
    EXPECT_EQ(Read_Legacy_NA_EC2(f), 1);
    std::fclose(f);
    EXPECT_STREQ(Get_Legacy_NA_EC2_Name(), "lokale Definitionen");
    EXPECT_EQ(Get_Legacy_NA_Selected()->flag_code, 17);
    EXPECT_DOUBLE_EQ(Get_Legacy_NA_Selected()->ec2.gamma_c[0], 1.4);
    EXPECT_EQ(Get_Legacy_NA_Count(), 2);  // the second reading adds nothing
  }
  Set_Active_NA_By_Name(Get_Legacy_NA_EC2_Name());
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");

  // Other load factors make another record.
  std::string factors = "\nLastfaktoren 0\n";
  // Seven pairs come first, so pair 1 fills indices 2 and 3 and the triples start at 2 * 7 = 14.
  // The file has 0.7 at index 14, yet the check below expects 1.0.
  for (int i = 0; i < 7; ++i) factors += i == 1 ? " 1.6 0.0" : " 1.35 1.0";
  for (int i = 0; i < 12; ++i) factors += " 0.7 0.5 0.3";
  f = test_streams::From_Text(Input_With_Legacy_Block(1.4, factors + "\n"));
  Read_Legacy_NA_EC2(f);
  std::fclose(f);
  // The body again has 1.4, so the new entry shows that load factors take part in the comparison.
  EXPECT_EQ(Get_Legacy_NA_Count(), 3);
  EXPECT_DOUBLE_EQ(Get_Legacy_NA_Selected()->load_factors[2], 1.6);
  EXPECT_DOUBLE_EQ(Get_Legacy_NA_Selected()->load_factors[14], 1.0);  // group 1 keeps its default

  // No block: nothing read.
  f = test_streams::From_Text("STAIRS 1\n");
  EXPECT_EQ(Read_Legacy_NA_EC2(f), 0);
  std::fclose(f);
}

TEST_F(NA_Input, OlderSingleFileNamesTheSelectedRecord) {
  const std::string long_name(40, 'x');
  // The file is written after the reset, so the first query below has to load it. The second name
  // is a separate literal because D and e are hex digits and would otherwise extend the escape
  // \xAE.
  Write_File(dram_ / "NADs-EC2.DEF", "#NAD\n 5 \xAE" + long_name + "\xAF\n" + EC2_Body(1.3) +
                                         "\nEnde\n#NAD\n 18 \xAE" "Deutschland alt\xAF\n" +
                                         EC2_Body(1.35) + "\nEnde\n");
  EXPECT_STREQ(Get_Legacy_NA_EC2_Name(), "Deutschland alt");
  // The standard record plus two from the file. The last one read is selected, and previous leads
  // back to the one before it.
  ASSERT_EQ(Get_Legacy_NA_Count(), 3);
  const NA_Legacy_Entry* first = Get_Legacy_NA_Selected()->previous;
  ASSERT_NE(first, nullptr);
  // The 40 characters are cut to 31.
  EXPECT_EQ(std::string(first->name), std::string(31, 'x'));
  EXPECT_EQ(first->origin, 1);
  EXPECT_DOUBLE_EQ(first->ec2.gamma_c[0], 1.3);
  EXPECT_DOUBLE_EQ(first->load_factors[0], 1.35);
}

TEST_F(NA_Input, UnknownNameActivatesDeutschlandAfterTheWarningSheet) {
  // In this style the child starts the test program again and repeats the test up to the
  // EXPECT_EXIT, so the script and variables are set up outside the child's block.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string script = (dir_ / "script.txt").string();
  Write_File(script, "key ENTER\n");
  Env_Var mode("HOST_MODE", "headless");
  Env_Var source("HOST_SCRIPT", script.c_str());
  Env_Var out("HOST_OUT", (dir_ / "out").c_str());
  EXPECT_EXIT(
      {
        Init_Grafik_Mode();
        Init_RFont();
        Init_Prop_Sheets();
        Set_Active_NA_By_Name("Atlantis");
        const bool ok = std::strcmp(Get_Active_NA_Name(), "Deutschland") == 0;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The sheet waited for the key: without it the run ends stuck.
  Write_File(script, "");
  // With an empty script the sheet finds no key, and the host ends with code 97. This proves that
  // the sheet appeared, which the first run alone would not show.
  EXPECT_EXIT(
      {
        Init_Grafik_Mode();
        Init_RFont();
        Init_Prop_Sheets();
        Set_Active_NA_By_Name("Atlantis");
        std::exit(0);
      },
      ::testing::ExitedWithCode(97), "script exhausted");
}

TEST_F(NA_Input, LongRowNamesAreCutToTheRow) {
  // The name is fitted by its text width, so the fonts must be ready first.
  Init_RFont();
  const std::string name(60, 'M');
  const std::string row = Fit_NA_Row_Name(name.c_str());
  ASSERT_GT(row.size(), 3u);
  EXPECT_EQ(row.substr(row.size() - 3), "...");
  EXPECT_LT(row.size(), name.size());
  Pop_RFont(0x1000);
  EXPECT_LE(Get_Text_Width(row.c_str()), 180);
  Push_RFont();
  // A name that already fits comes back unchanged, without dots.
  EXPECT_STREQ(Fit_NA_Row_Name("Deutschland"), "Deutschland");
}

namespace {

// The selection sheet on a 1024 x 768 screen: the list area starts at
// (379, 299); row i is clicked at content (50, 15 + 25 i).
void Selection_Child(const char* expected) {
  // Must run in a child process, because it ends in std::exit. Deutschland is made active first,
  // so a run without a click, or one that is cancelled, has a known result.
  Init_Grafik_Mode();
  Init_RFont();
  Init_Prop_Sheets();
  Set_Active_NA_By_Name("Deutschland");
  NA_Selection_Sheet();
  std::exit(std::strcmp(Get_Active_NA_Name(), expected) == 0 ? 0 : 1);
}

}  // namespace

TEST_F(NA_Input, SelectionSheetTakesTheClickedRowWithOkOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string script = (dir_ / "script.txt").string();
  Env_Var mode("HOST_MODE", "headless");
  Env_Var screen("HOST_SCREEN", "1024x768");
  Env_Var source("HOST_SCRIPT", script.c_str());
  Env_Var out("HOST_OUT", (dir_ / "out").c_str());
  // The click at (429, 364) is content (50, 65) of the list area: 379 + 50 and 299 + 65. From 15 +
  // 25 * 2 = 65 follows row 2, the third entry.
  Write_File(script, "click 429 364\nwait 10\nkey ENTER\n");
  EXPECT_EXIT(Selection_Child("Mein Satz 2"), ::testing::ExitedWithCode(0), "");
  // The same click followed by ESC must leave the active set as it was.
  Write_File(script, "click 429 364\nwait 10\nkey ESC\n");
  EXPECT_EXIT(Selection_Child("Deutschland"), ::testing::ExitedWithCode(0), "");
  Write_File(script, "key ENTER\n");
  EXPECT_EXIT(Selection_Child("Deutschland"), ::testing::ExitedWithCode(0), "");
}
