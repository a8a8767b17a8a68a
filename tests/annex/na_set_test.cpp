// The list of national-annex sets, the active set and the set files.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "common/messages.hpp"
#include "na_fixture.hpp"
#include "stream_helpers.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;
using na_fixture::Set_Text;
using na_fixture::Read_File;
using na_fixture::Write_File;

namespace {

// A set with the reset values throughout, apart from its name, its two codes and one safety
// factor. A name longer than the record's field is cut to fit, so a test that needs a long name
// has to edit the file text instead.
NA_Set_Record Named_Set(const char* name, int flag_code, int extra, double gamma_c) {
  NA_Set_Record s{};
  Reset_NA_Set(&s);
  std::snprintf(s.name, sizeof s.name, "%s", name);
  s.flag_code = flag_code;
  s.extra_flag = extra;
  // Only entry 0 is set. It is the value the tests read back to tell which file supplied the
  // active set: 1.55 for the scratch German file, for example, against 1.5 in a reset record.
  s.ec2.gamma_c[0] = gamma_c;
  return s;
}

// Takes a reference so that a test can pass a set built in the call itself; the temporary lives
// until the save has returned.
int Save(int n, const NA_Set_Record& set) { return Save_User_NA_Set(n, &set); }

// DATA with the two built-in sets, DRAM empty, EXEC without programs.
class NA_Sets : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
  // The variables point into the scratch folder before the module is reset, so nothing is read
  // from a real installation. The set files can follow the reset because the module reads them
  // only when a test first asks for a list or a block. The user folder has no NADS folder yet, and
  // the tests of saving and migration depend on that.
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("sets");
    data_ = dir_ / "data";
    dram_ = dir_ / "user";
    std::filesystem::create_directories(dram_);
    std::filesystem::create_directories(dir_ / "exec");
    env_data_ = std::make_unique<Env_Var>("DATA", data_.c_str());
    env_dram_ = std::make_unique<Env_Var>("DRAM", dram_.c_str());
    env_exec_ = std::make_unique<Env_Var>("EXEC", (dir_ / "exec").c_str());
    Reset_NA_Module();
    // The file is called Standard but the set inside it EC-Standardparameter: the list and the
    // choice of the active set use the inner name, a load by number 0 the file name.
    Write_File(data_ / "NAD" / "Standard.NAD", Set_Text(Named_Set("EC-Standardparameter", 19, 0, 1.5)));
    Write_File(data_ / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18, 1, 1.55)));
  }
  // The module's state is torn down while the variables and files still exist; the folder goes
  // last, after nothing points to it any more.
  void TearDown() override {
    With_Module_State::TearDown();
    env_data_.reset();
    env_dram_.reset();
    env_exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The path of user set n, for n = 2 the file NADS/2.NAD under DRAM. It only forms the path;
  // neither folder nor file is created.
  std::filesystem::path User_File(int n) { return dram_ / "NADS" / (std::to_string(n) + ".NAD"); }

  std::filesystem::path dir_, data_, dram_;
  // Held by pointer so that each variable is set at a chosen point in SetUp and given up at a
  // chosen point in TearDown, before the folder is removed.
  std::unique_ptr<Env_Var> env_data_, env_dram_, env_exec_;
};

}  // namespace

TEST_F(NA_Sets, WithoutUserFolderTheFirstGetterActivatesDeutschland) {
  Env_Var no_dram("DRAM", nullptr);
  // No activation comes before this call: the getter itself has to build the list and load the
  // set. The checks below rely on that having happened.
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.55);
  EXPECT_EQ(Get_NA_List_Count(), 2);
  EXPECT_STREQ(Get_NA_List_Name(0), "EC-Standardparameter");
  EXPECT_STREQ(Get_NA_List_Name(1), "Deutschland");
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
  EXPECT_STREQ(Get_Active_NA_Display_Name(), "Deutschland");
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 18);
  EXPECT_EQ(Get_NA_Set_Extra_Flag(), 1);
  // The set's extra flag reaches every block.
  EXPECT_EQ(Get_NA_EC2_Block()->variant, 1);
  EXPECT_EQ(Get_NA_EC3_Block()->variant, 1);
  EXPECT_EQ(Get_NA_EC5_Block()->variant, 1);
  EXPECT_EQ(Get_NA_EC6_Block()->variant, 1);
  EXPECT_EQ(Get_NA_EC9_Block()->extra_flag, 1);
  // The wind and snow block shows 2 where the other blocks show the flag's 1, so its variant must
  // not be taken for a plain copy of the flag.
  EXPECT_EQ(Get_NA_EC1_Block()->variant, 2);
}

TEST_F(NA_Sets, UserSetSavedListedActivatedAndDeleted) {
  Build_NA_List();  // creates the NADS folder
  ASSERT_EQ(Save(1, Named_Set("Erster", 3, 0, 1.6)), 0);
  ASSERT_EQ(Save(2, Named_Set("Zweiter", 4, 0, 1.7)), 0);
  ASSERT_EQ(Save(3, Named_Set("Dritter", 5, 1, 1.8)), 0);
  // A finished save leaves no temporary file beside the set.
  EXPECT_FALSE(std::filesystem::exists(User_File(1).string() + ".tmp"));

  Build_NA_List();
  // Two built-in sets and three user sets. The built-in ones take indices 0 and 1, so user file n
  // stands at index n + 1: index 3 is file 2.
  ASSERT_EQ(Get_NA_List_Count(), 5);
  EXPECT_STREQ(Get_NA_List_Name(3), "Zweiter");
  EXPECT_EQ(Get_NA_List_Flag_Code(3), 4);
  EXPECT_EQ(Get_NA_List_File_Number(3), 2);

  Set_Active_NA_Name("Zweiter");
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.7);
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 4);
  // The display name marks a user set with a suffix; the name used for choosing the set stays
  // without it.
  EXPECT_STREQ(Get_Active_NA_Display_Name(), "Zweiter (benutzerdefiniert)");
  // The mark comes from loading the file as a user set, not from its text: reading the text of a
  // marked set gives 0, as the round trip test shows.
  EXPECT_EQ(Get_Active_NA_Set()->user_set, 1);

  // Deleting set 1 moves the later files down: nothing vanishes.
  EXPECT_EQ(Save_User_NA_Set(1, nullptr), 0);
  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 4);
  EXPECT_STREQ(Get_NA_List_Name(2), "Zweiter");
  // Files 2 and 3 have become 1 and 2, so index 3 now leads to file 2 and the old 3.NAD must be
  // gone. A stale copy would list the set twice.
  EXPECT_STREQ(Get_NA_List_Name(3), "Dritter");
  EXPECT_EQ(Get_NA_List_File_Number(3), 2);
  EXPECT_FALSE(std::filesystem::exists(User_File(3)));
  // Deleting a number that has no file is reported as a failure.
  EXPECT_EQ(Save_User_NA_Set(7, nullptr), -1);
}

TEST_F(NA_Sets, ListStopsAtTheFirstMissingNumberAndKeepsLongNames) {
  Build_NA_List();
  const std::string long_name = std::string(40, 'A') + "Z";
  std::string whole = Set_Text(Named_Set("X", 3, 0, 1.5));
  // The long name is put straight into the file text, since the record could not carry it. The
  // bytes AE and AF enclose the name in the head line, so the piece replaced is three bytes long.
  whole.replace(whole.find("\xAEX\xAF"), 3, "\xAE" + long_name + "\xAF");
  Write_File(User_File(1), whole);
  Write_File(User_File(2), Set_Text(Named_Set("Zwei", 4, 0, 1.5)));
  Write_File(User_File(4), Set_Text(Named_Set("Vier", 4, 0, 1.5)));
  Build_NA_List();
  // The two built-in sets and files 1 and 2. File 4 is there but not reached, because number 3 is
  // missing.
  ASSERT_EQ(Get_NA_List_Count(), 4);
  EXPECT_EQ(Get_NA_List_Name(2), long_name);

  Set_Active_NA_Name(long_name.c_str());
  EXPECT_EQ(Activate_NA(), 1) << Get_Active_NA_Load_Error();
  EXPECT_STREQ(Get_Active_NA_Name(), long_name.c_str());
  // The list and the active name keep all 41 characters, while the record holds only what fits its
  // field with the closing zero. Comparing a set's identity by the record's name would therefore
  // confuse long names with the same beginning.
  EXPECT_EQ(std::string(Get_Active_NA_Set()->name), long_name.substr(0, kNA_Name_Size - 1));

  // A file with its head only is refused; the blocks keep the Eurocode
  // values and the activation names the file.
  Write_File(User_File(1), "NAD/Version 1\n\n 3 \xAE" + long_name + "\xAF 0\n");
  // The choice survives the failed load: the active name is still the user's, though the values in
  // force are not those of that set.
  EXPECT_EQ(Activate_NA(), 0);
  EXPECT_STREQ(Get_Active_NA_Name(), long_name.c_str());
  EXPECT_EQ(std::string(Get_Active_NA_Load_Error()), User_File(1).string() + ": Block #EC0 fehlt");
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.5);
  EXPECT_EQ(Get_NA_EC5_Block()->version, kNA_EC5_Version);
}

TEST_F(NA_Sets, AnUnreadableNameInTheListIsSaidWithItsCause) {
  // The name of set 1 is there but leads to no file that can be read: the
  // list ends there and says why; a number that is not there at all ends
  // it without a word.
  namespace fs = std::filesystem;
  const fs::path first = User_File(1);
  // Each case makes its own obstacle through a function, because the folder is emptied first. An
  // ASSERT inside such a function leaves only that function, not the test.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string cause;  // "" no word
  } cases[] = {
      {"nothing", [] {}, ""},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(first.c_str(), 0644), 0); },
       "keine Datei, sondern eine benannte Pipe (FIFO)"},
      {"a folder", [&] { fs::create_directory(first); }, "keine Datei, sondern ein Ordner"},
      {"a link onto itself", [&] { fs::create_symlink(first.filename(), first); },
       "symbolische Verweise im Kreis oder zu viele"},
      {"a link into a missing share", [&] { fs::create_symlink("/nonexistent/1.NAD", first); },
       "nicht vorhanden"},
      {"a link through a file", [&] { fs::create_symlink(User_File(2) / "1.NAD", first); },
       "ein Teil des Pfades ist kein Ordner"},
  };
  Build_NA_List();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same path, and neither a FIFO nor a link can be created over an existing
    // name.
    fs::remove_all(dram_ / "NADS");
    fs::create_directories(dram_ / "NADS");
    // Set 2 is readable in every case, so a count of 2 below shows that the list really ended at
    // number 1 and did not skip it. The last case also needs this file as the path part that is no
    // folder.
    Write_File(User_File(2), Set_Text(Named_Set("Zwei", 4, 0, 1.5)));
    c.make();
    const int list = Open_Message_List();
    ASSERT_GE(list, 0);
    Select_Message_List(list);
    // The mode is switched on only around the build and set back at once, so that the list holds
    // the messages of this one call.
    Set_Message_Mode(2);
    Build_NA_List();
    Set_Message_Mode(0);
    EXPECT_EQ(Get_NA_List_Count(), 2);
    if (c.cause.empty()) {
      EXPECT_EQ(Get_Message_List_Count(list), 0);
    } else {
      // Checked with ASSERT because the next lines read entry 0. The text is searched for, not
      // compared whole, so the message may carry more around it.
      ASSERT_EQ(Get_Message_List_Count(list), 1);
      EXPECT_NE(std::string(Get_Message_List_Line(list, 0))
                    .find("Nationaler Anhang " + first.string() + " nicht lesbar: " + c.cause),
                std::string::npos)
          << Get_Message_List_Line(list, 0);
    }
    Close_Message_List(list);
  }
}

TEST_F(NA_Sets, AChangeOfTheActiveSetsFileIsSeenAsANewActivationWouldSeeIt) {
  namespace fs = std::filesystem;
  // Without an activation there is no earlier reading to compare with, and the answer is no.
  EXPECT_FALSE(Active_NA_File_Changed());  // nothing read yet
  Build_NA_List();
  ASSERT_EQ(Save(1, Named_Set("Erster", 3, 0, 1.6)), 0);
  ASSERT_EQ(Save(2, Named_Set("Zweiter", 4, 0, 1.7)), 0);
  Build_NA_List();
  Set_Active_NA_Name("Zweiter");
  ASSERT_EQ(Activate_NA(), 1);
  EXPECT_FALSE(Active_NA_File_Changed());
  // Another set's file, and the same text written again, are no change.
  ASSERT_EQ(Save(1, Named_Set("Erster", 3, 0, 1.65)), 0);
  // The text is the same as before, so the answer has to follow the content and not the time of
  // writing.
  ASSERT_EQ(Save(2, Named_Set("Zweiter", 4, 0, 1.7)), 0);
  EXPECT_FALSE(Active_NA_File_Changed());

  // Its values edited: seen, and gone once it is activated again.
  ASSERT_EQ(Save(2, Named_Set("Zweiter", 4, 0, 1.75)), 0);
  EXPECT_TRUE(Active_NA_File_Changed());
  // The check only reports. The blocks keep 1.7 until the set is activated again, so a caller that
  // wants the new value has to do both.
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.7);  // the set as it was read
  ASSERT_EQ(Activate_NA(), 1);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.75);
  EXPECT_FALSE(Active_NA_File_Changed());

  // The set renumbered (set 1 deleted) is read from its new file; the set
  // deleted is no longer there to be read.
  ASSERT_EQ(Save_User_NA_Set(1, nullptr), 0);
  // Zweiter has moved from 2.NAD to 1.NAD. Its values are unchanged, but an activation would now
  // read another file, and that counts as a change.
  EXPECT_TRUE(Active_NA_File_Changed());
  ASSERT_EQ(Activate_NA(), 1);
  EXPECT_STREQ(Get_Active_NA_Name(), "Zweiter");
  EXPECT_FALSE(Active_NA_File_Changed());
  // Number 1 is now Zweiter itself. With its file gone the name is unknown, and the activation
  // below succeeds with Deutschland in its place.
  ASSERT_EQ(Save_User_NA_Set(1, nullptr), 0);
  EXPECT_TRUE(Active_NA_File_Changed());
  ASSERT_EQ(Activate_NA(), 1);
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");

  // A file that cannot be read now, and readable again.
  EXPECT_FALSE(Active_NA_File_Changed());
  const fs::path german = data_ / "NAD" / "Deutschland.NAD";
  const std::string text = Read_File(german);
  fs::remove(german);
  // An ordinary opening of a FIFO for reading waits until a writer comes. The calls below must
  // therefore notice what it is, or the test would hang.
  ASSERT_EQ(mkfifo(german.c_str(), 0644), 0);
  EXPECT_TRUE(Active_NA_File_Changed());
  EXPECT_EQ(Activate_NA(), 0);
  // The failed activation is remembered too: the file is as unreadable as it was then, so nothing
  // has changed. Only when it can be read again is a change reported.
  EXPECT_FALSE(Active_NA_File_Changed());
  fs::remove(german);
  Write_File(german, text);
  EXPECT_TRUE(Active_NA_File_Changed());
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_FALSE(Active_NA_File_Changed());
}

TEST_F(NA_Sets, SaveReportsFailures) {
  const NA_Set_Record set = Named_Set("X", 3, 0, 1.5);
  // Saving does not create the folder; Build_NA_List does. The same call succeeds at the end of
  // the test, once the folder is there.
  EXPECT_EQ(Save_User_NA_Set(1, &set), -1);  // no NADS folder yet
  {
    Env_Var no_dram("DRAM", nullptr);
    EXPECT_EQ(Save_User_NA_Set(1, &set), -1);
  }
  Build_NA_List();
  // User sets are numbered from 1; 0 stands for the built-in sets when loading.
  EXPECT_EQ(Save_User_NA_Set(0, &set), -1);
  EXPECT_EQ(Save_User_NA_Set(1, &set), 0);
}

TEST_F(NA_Sets, UnknownNamesAndUserSetsNamedDeutschlandFallBack) {
  Build_NA_List();
  ASSERT_EQ(Save(1, Named_Set("Deutschland", 7, 0, 1.9)), 0);
  Build_NA_List();
  Set_Active_NA_Name("Deutschland");
  Activate_NA();
  // The built-in set wins over a user set of the same name: 1.55 and code 18, not 1.9 and code 7.
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.55);
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 18);

  Set_Active_NA_Name("Gibt es nicht");
  // An unknown name is no failure: the activation returns 1 and replaces the name by Deutschland.
  // A caller that must know whether its choice was honoured has to compare the name afterwards.
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.55);

  // Entry 0 loads the file "Standard".
  Set_Active_NA_Name("EC-Standardparameter");
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 19);
  EXPECT_EQ(Get_NA_Set_Extra_Flag(), 0);
}

TEST_F(NA_Sets, DamagedSetFileLeavesTheEurocodeValues) {
  // The literal is split after the escape because D and e are hexadecimal digits and would be read
  // as part of it. The same holds for the other split names in these tests.
  Write_File(data_ / "NAD" / "Deutschland.NAD", "kaputt\n 18 \xAE" "Deutschland\xAF 1\n#EC2\n");
  EXPECT_EQ(Activate_NA(), 0);
  // The active name tells what was chosen, the record what is in force. After a failed load they
  // differ, and the flag 1 from the damaged head is not taken over.
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
  EXPECT_STREQ(Get_Active_NA_Set()->name, "EC-Standard");
  EXPECT_EQ(Get_NA_Set_Extra_Flag(), 0);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.5);
  EXPECT_DOUBLE_EQ(Get_NA_EC6_Block()->gamma_M, 1.5);
}

TEST_F(NA_Sets, SetFileRoundTripAndFreeSectionOrder) {
  // The values set here make a reader that skips a block and leaves the reset values fail the
  // comparisons.
  NA_Set_Record set = Named_Set("Probe", 5, 2, 1.45);
  set.ec0.value[0] = 1.4;
  set.ec3.ec3_1.gamma_M1 = 1.1;
  set.ec5.gamma_M_fi = 1.05;
  set.ec6.gamma_M = 1.7;
  set.ec9.value[9] = 1.0;
  set.user_set = 1;
  NA_Set_Record back{};
  Reset_NA_Set(&back);
  std::FILE* f = test_streams::From_Text(Set_Text(set));
  EXPECT_EQ(Read_NA_File(f, &back), 1);
  std::fclose(f);
  EXPECT_EQ(back.flag_code, 5);
  EXPECT_EQ(back.extra_flag, 2);
  EXPECT_STREQ(back.name, "Probe");
  // The user mark is not part of the file, so it is lost on the way through the text.
  EXPECT_EQ(back.user_set, 0);
  EXPECT_EQ(Compare_NA_EC0_Blocks(&back.ec0, &set.ec0), 0);
  EXPECT_EQ(Compare_NA_EC2_Block(&back.ec2, &set.ec2), 0);
  // The variants are made equal first so that a difference there has no say in the comparison of
  // the values.
  back.ec3.variant = set.ec3.variant;
  EXPECT_EQ(Compare_NA_EC3_Block(&back.ec3, &set.ec3), 0);
  EXPECT_EQ(Compare_NA_EC5_Block(&back.ec5, &set.ec5), 0);
  // The two kinds of comparison answer in opposite ways: the Compare functions give 0 for equal
  // blocks, the Equal functions 1.
  EXPECT_EQ(Equal_NA_EC6_Block(&back.ec6, &set.ec6), 1);
  EXPECT_EQ(Equal_NA_EC9_Blocks(&back.ec9, &set.ec9), 1);

  // The blocks may stand in any order, but each must be there.
  const std::string text = Set_Text(set);
  const size_t ec9 = text.find("#EC9");
  ASSERT_NE(ec9, std::string::npos);
  const size_t first = text.find("#EC0");
  // The head stays in front, then comes EC9 to the end of the text, then EC0 up to EC9. The added
  // newline keeps #EC0 at the start of a line even if the text ended without one.
  const std::string reordered =
      text.substr(0, first) + text.substr(ec9) + "\n" + text.substr(first, ec9 - first);
  NA_Set_Record r{};
  Reset_NA_Set(&r);
  f = test_streams::From_Text(reordered);
  EXPECT_EQ(Read_NA_File(f, &r), 1) << NA_Set_Read_Failure();
  std::fclose(f);
  EXPECT_DOUBLE_EQ(r.ec9.value[9], 1.0);
  EXPECT_DOUBLE_EQ(r.ec6.gamma_M, 1.7);
  // Several blocks are missing here, and the reason names EC0, the first of them.
  f = test_streams::From_Text(
      "NAD/Version 2\n\n 6 \xAEU\xAF 0\n\n#EC9\n 4\n 0\n 1 1 1 1 1 1 1 1 1\n 1.5\n\n#EC6\n 1\n 0 "
      "2 2 2 2\n");
  EXPECT_EQ(Read_NA_File(f, &r), 0);
  EXPECT_STREQ(NA_Set_Read_Failure(), "Block #EC0 fehlt");
  std::fclose(f);

  f = test_streams::From_Text("NAD/Versio 1\n");
  // A value that is in no file: it must still be there after the refusal, so a wrong first line
  // leaves the record untouched.
  r.flag_code = 77;
  EXPECT_EQ(Read_NA_File(f, &r), 0);
  EXPECT_EQ(r.flag_code, 77);
  std::fclose(f);
}

TEST_F(NA_Sets, MigrationOfTheOlderSingleFile) {
  std::string old;
  for (int i = 1; i <= 3; ++i) {
    NA_EC2_Block ec2;
    Init_NA_EC2_Block(&ec2);
    // Gives 1.6, 1.7 and 1.8, so that sets swapped during the migration would be noticed.
    ec2.gamma_c[0] = 1.5 + 0.1 * i;
    // The block writer needs a stream, so its text goes through a temporary file before it is
    // joined into the old format.
    std::FILE* f = std::tmpfile();
    Write_NA_EC2_Block(f, &ec2);
    old += "#NAD\n " + std::to_string(i) + " \xAE" "Alt " + std::to_string(i) + "\xAF\n" +
           test_streams::All_Text(f) + "\n EC3 Parameter\n 1\n EC3-1 Parameter\n 0 1.0 1.2 1.25\n";
    std::fclose(f);
  }
  // Written before the first build of the list, because the migration runs only while there is no
  // NADS folder.
  Write_File(dram_ / "NADs-EC2.DEF", old);
  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 5);
  for (int i = 1; i <= 3; ++i) {
    NA_Set_Record s{};
    Reset_NA_Set(&s);
    // A number from 1 with no name loads that user file; 0 with a file name loads a built-in set.
    ASSERT_EQ(Load_NA_Set(i, nullptr, &s), 1) << i;
    EXPECT_EQ(s.extra_flag, 0);
    EXPECT_EQ(s.flag_code, i);
    // The factor was computed in binary and has passed through decimal text, so a tiny difference
    // is allowed.
    EXPECT_NEAR(s.ec2.gamma_c[0], 1.5 + 0.1 * i, 1e-9);
    EXPECT_DOUBLE_EQ(s.ec3.ec3_1.gamma_M1, 1.2);
    // The old format has no part for EC6 or EC9; these two values are what the set holds without
    // one.
    EXPECT_DOUBLE_EQ(s.ec6.gamma_M, 1.5);
    EXPECT_DOUBLE_EQ(s.ec9.value[7], 3.0);
  }
  EXPECT_STREQ(Get_NA_List_Name(4), "Alt 3");
  // With the folder present the migration does nothing again.
  std::filesystem::remove(User_File(3));
  Build_NA_List();
  EXPECT_EQ(Get_NA_List_Count(), 4);
}

TEST_F(NA_Sets, GermanCacheFallsBackToEurocodeValuesAndReportsOnce) {
  // Removed before the first copy is asked for, since a German set already read would be kept.
  std::filesystem::remove(data_ / "NAD" / "Deutschland.NAD");
  const int list = Open_Message_List();
  ASSERT_GE(list, 0);
  Select_Message_List(list);
  Set_Message_Mode(2);
  NA_EC2_Block b{};
  Copy_German_NA_EC2(&b);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.5);
  EXPECT_DOUBLE_EQ(b.gamma_s[0], 1.15);
  NA_EC2_Block c{};
  Copy_German_NA_EC2(&c);
  EXPECT_DOUBLE_EQ(c.gamma_c[0], 1.5);
  // The second copy got its values without another message: the failure is remembered like a
  // success, and the file is not complained about again.
  EXPECT_EQ(Get_Message_List_Count(list), 1);
  Set_Message_Mode(0);
  Close_Message_List(list);
}

TEST_F(NA_Sets, GermanCacheIsReadOnce) {
  NA_EC2_Block b{};
  Copy_German_NA_EC2(&b);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.55);
  // A new value in the file does not reach later copies. Unlike the active set, this one is not
  // followed when its file changes.
  Write_File(data_ / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18, 1, 1.9)));
  Copy_German_NA_EC2(&b);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.55);
}

TEST_F(NA_Sets, ExportWritesTheActiveSet) {
  // The argument is the beginning of a path, to which _EC2.NAD is added. No set was activated
  // before, so the one exported is the default, Deutschland.
  Export_Active_NA_Set((dir_ / "pos").c_str());
  const std::string text = Read_File(dir_ / "pos_EC2.NAD");
  // Searching backwards from position 0 can only match at the very start, so this tests the head:
  // version line, empty line, then code, name and extra flag.
  EXPECT_EQ(text.rfind("NAD/Version 1\n\n 18 \xAE" "Deutschland\xAF 1\n", 0), 0u);
}

// The shipped German set, damaged as a cut copy, an edited disk or a hand
// edit leaves it: each is refused with the block and the line, the set
// keeps what it held, and the activation remembers the file and the reason
// (so that a Eurocode design does not run on the Eurocode values).
TEST_F(NA_Sets, DamagedSetFilesAreRefusedWithTheBlockAndTheLine) {
  const std::string shipped = Read_File(STAIRS_SOURCE_DIR "/data/install/NAD/Deutschland.NAD");
  std::vector<std::string> lines;
  {
    std::istringstream in(shipped);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  // Gives the line number counted from 1, while the vector counts from 0. So lines[ec0] is the
  // line after #EC0, and lines[ec2 + 12] is line ec2 + 13 of the file. The cases and the expected
  // messages use the second way of counting.
  const auto number_of = [&](const std::string& key) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == key) return static_cast<int>(i + 1);
    ADD_FAILURE() << key;
    return 0;
  };
  const int ec0 = number_of("#EC0"), ec2 = number_of("#EC2"), ec3 = number_of("#EC3");
  const int ec6 = number_of("#EC6"), ec9 = number_of("#EC9");
  const int last = static_cast<int>(lines.size());
  // These checks tie the offsets to the shipped file. If a line is added to it, the test stops
  // here instead of damaging some other value further down.
  ASSERT_EQ(lines[ec0], " 1.35 1.00");                 // the first pair of the load factors
  ASSERT_EQ(lines[ec2 + 12], " 0.850000 0.700000 0.700000");  // alpha_cc, alpha_cc,pl, alpha_ct,pl
  ASSERT_EQ(lines[ec2 + 15].substr(0, 18), " 1.500000 1.150000");  // gamma_c, gamma_s
  ASSERT_EQ(lines[ec3 + 1].substr(0, 20), " 4 1.000000 1.100000");
  // The file with lines first..last (1 the first) replaced.
  const auto text = [&](int first, int count, std::vector<std::string> instead = {}) {
    std::vector<std::string> l = lines;
    // A count of 0 removes nothing and only inserts before the given line; last + 1 with a count
    // of 0 appends at the end.
    l.erase(l.begin() + first - 1, l.begin() + first - 1 + count);
    l.insert(l.begin() + first - 1, instead.begin(), instead.end());
    std::string t;
    for (const std::string& x : l) t += x + "\n";
    return t;
  };
  const auto with_line = [&](int n, const std::string& line) { return text(n, 1, {line}); };
  const auto at = [](int n) { return std::to_string(n); };
  // The file with value k (1 the first) of line n replaced.
  const auto with_value = [&](int n, int k, const std::string& value) {
    // The line is split at blanks and joined again with single ones, so the columns shift but the
    // number of values stays the same.
    std::istringstream in(lines[static_cast<size_t>(n - 1)]);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    // An ASSERT cannot be used in a function that returns a value, so the replacement below checks
    // the position once more.
    EXPECT_LE(k, static_cast<int>(tokens.size())) << n;
    if (k <= static_cast<int>(tokens.size())) tokens[static_cast<size_t>(k - 1)] = value;
    std::string line;
    for (const std::string& t : tokens) line += " " + t;
    return with_line(n, line);
  };
  // The body lines of the concrete block that these cases change.
  ASSERT_EQ(lines[ec2 + 5].substr(0, 18), " 0.000000 0.000000");   // c_min,dur by exposure class
  ASSERT_EQ(lines[ec2 + 29], " 200.000000");                        // 1/theta0
  // The reasons count lines from the top of the file, not of the block. With line ec2 + 13
  // removed, the next line moves up and is reported under that same number. The option 4294967297
  // is 2^32 + 1: cut to 32 bits it would become 1, a valid option, so it has to be refused before
  // any narrowing. Literals are split after an escape where the next letter is a hexadecimal
  // digit.
  const struct {
    const char* what;
    std::string file;
    std::string reason;
  } cases[] = {
      {"cut before the concrete block", text(ec2, last - ec2 + 1), "Block #EC2 fehlt"},
      {"a block missing", text(ec6, ec9 - ec6), "Block #EC6 fehlt"},
      {"a value missing", with_line(ec0 + 1, " 1.35"), "Block #EC0, Zeile " + at(ec0 + 1) + ": 1 Werte statt 2"},
      {"a value too many", with_line(ec2 + 13, " 0.850000 0.700000 0.700000 0.7"),
       "Block #EC2, Zeile " + at(ec2 + 13) + ": 4 Werte statt 3"},
      {"a line missing in the middle", text(ec2 + 13, 1), "Block #EC2, Zeile " + at(ec2 + 13) + ": 1 Werte statt 3"},
      {"cut in the last block", text(last, 1), "Block #EC9 endet nach Zeile " + at(last - 1) + ", 1 Zeile(n) fehlen"},
      {"a line too many", text(ec9, 0, {" 7"}), "Block #EC6, Zeile " + at(ec9) + ": eine Zeile zu viel"},
      {"alpha_cc above 1", with_line(ec2 + 13, " 1.850000 0.700000 0.700000"),
       "Block #EC2, Zeile " + at(ec2 + 13) + ": alpha_cc = 1.85 au\xE1" "erhalb \x81" "ber 0 bis 1"},
      {"gamma_c below 1", with_line(ec2 + 16, " 0.500000" + lines[ec2 + 15].substr(9)),
       "Block #EC2, Zeile " + at(ec2 + 16) + ": gamma_c[1] = 0.5 au\xE1" "erhalb 1 bis 2"},
      // Every number of the concrete block within the range of its meaning.
      {"a cover beyond the whole numbers", with_value(ec2 + 6, 8, "-2147483649"),
       "Block #EC2, Zeile " + at(ec2 + 6) + ": c_min,dur XD2 = -2.14748e+09 au\xE1" "erhalb 0 bis 10"},
      {"a negative cover", with_value(ec2 + 6, 10, "-0.5"),
       "Block #EC2, Zeile " + at(ec2 + 6) + ": c_min,dur XS1 = -0.5 au\xE1" "erhalb 0 bis 10"},
      {"a negative allowance for deviation", with_value(ec2 + 1, 10, "-1.500000"),
       "Block #EC2, Zeile " + at(ec2 + 1) + ": dc_dev = -1.5 au\xE1" "erhalb 0 bis 5"},
      {"a safety element of a metre", with_value(ec2 + 7, 7, "100"),
       "Block #EC2, Zeile " + at(ec2 + 7) + ": dc_dur,gamma XD1 = 100 au\xE1" "erhalb 0 bis 5"},
      {"cot theta_max of 10", with_value(ec2 + 4, 3, "10.0"),
       "Block #EC2, Zeile " + at(ec2 + 4) + ": cot theta_max = 10 au\xE1" "erhalb 0.5 bis 4"},
      {"no imperfection", with_value(ec2 + 30, 1, "0.000000"),
       "Block #EC2, Zeile " + at(ec2 + 30) + ": 1/theta0 = 0 au\xE1" "erhalb 10 bis 1000"},
      {"an option unknown", with_value(ec2 + 1, 1, "3"),
       "Block #EC2, Zeile " + at(ec2 + 1) + ": Option k2 = 3 au\xE1" "erhalb 1 bis 2"},
      {"an option beyond 32 bits", with_value(ec2 + 1, 1, "4294967297"),
       "Block #EC2, Zeile " + at(ec2 + 1) + ": \"4294967297\" an Stelle 1 au\xE1" "erhalb der ganzen Zahlen"},
      {"a word for a number", with_line(ec3 + 2, " 4 1.000000 x" + lines[ec3 + 1].substr(20)),
       "Block #EC3, Zeile " + at(ec3 + 2) + ": \"x\" an Stelle 3, erwartet eine Dezimalzahl"},
      {"a fraction for a whole number", with_line(ec3 + 2, " 4.5" + lines[ec3 + 1].substr(2)),
       "Block #EC3, Zeile " + at(ec3 + 2) + ": \"4.5\" an Stelle 1, erwartet eine ganze Zahl"},
      {"nan for a number", with_line(ec0 + 1, " nan 1.00"),
       "Block #EC0, Zeile " + at(ec0 + 1) + ": \"nan\" an Stelle 1, erwartet eine Dezimalzahl"},
      {"the variant missing in the head", with_line(3, " 18 \xAE" "Deutschland\xAF"),
       "Zeile 3: Kennung, \xAEName\xAF und Variante erwartet"},
      {"an unknown block", text(ec9, 0, {"#EC7"}), "Zeile " + at(ec9) + ": unbekannter Block \"#EC7\""},
      {"a block twice", text(last + 1, 0, {"#EC0"}), "Zeile " + at(last + 1) + ": Block #EC0 ein zweites Mal"},
  };
  const std::filesystem::path german = data_ / "NAD" / "Deutschland.NAD";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with values of its own, so that a set half read before the refusal would show.
    NA_Set_Record set = Named_Set("vorher", 7, 0, 1.7);
    Write_File(german, c.file);
    EXPECT_EQ(Load_NA_Set(0, "Deutschland", &set), 0);
    EXPECT_EQ(NA_Set_Read_Failure(), c.reason);
    EXPECT_STREQ(set.name, "vorher");
    EXPECT_EQ(set.flag_code, 7);
    EXPECT_DOUBLE_EQ(set.ec2.gamma_c[0], 1.7);

    // Forgets the earlier activation, so the next call has to read the damaged file afresh. The
    // reason must then be the same, with the path in front.
    Reset_NA_Module();
    const char* error = Get_Active_NA_Load_Error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), german.string() + ": " + c.reason);
    // The blocks hold the Eurocode values, none of the German ones.
    EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->alpha_cc, 1.0);
  }
  // The shipped file itself reads, and so does the writer's form of it.
  Write_File(german, shipped);
  NA_Set_Record set{};
  Reset_NA_Set(&set);
  ASSERT_EQ(Load_NA_Set(0, "Deutschland", &set), 1) << NA_Set_Read_Failure();
  // A successful load clears the reason of the last refusal, which the loop above left behind.
  EXPECT_STREQ(NA_Set_Read_Failure(), "");
  EXPECT_DOUBLE_EQ(set.ec2.alpha_cc, 0.85);
  Write_File(german, Set_Text(set));
  ASSERT_EQ(Load_NA_Set(0, "Deutschland", &set), 1) << NA_Set_Read_Failure();
  Reset_NA_Module();
  // Without an error the pointer is null, not an empty text, so it has to be tested before it is
  // used as a string.
  EXPECT_EQ(Get_Active_NA_Load_Error(), nullptr);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->alpha_cc, 0.85);
}

// The sets shipped with the installation load completely.
TEST(NA_Shipped_Sets, LoadCompletely) {
  Env_Var data("DATA", STAIRS_SOURCE_DIR "/data/install");
  Env_Var dram("DRAM", nullptr);
  // Drops whatever an earlier test left in the module, so the reads below follow the two variables
  // just set.
  Reset_NA_Module();
  for (const char* name : {"Standard", "Deutschland"}) {
    NA_Set_Record s{};
    Reset_NA_Set(&s);
    ASSERT_EQ(Load_NA_Set(0, name, &s), 1) << name;
    EXPECT_EQ(s.ec2.version, 18) << name;
    EXPECT_EQ(s.ec3.ec3_1.version, 4) << name;
    EXPECT_EQ(s.ec3.ec3_8.version, 4) << name;
    EXPECT_EQ(s.ec5.version, kNA_EC5_Version) << name;
    EXPECT_EQ(s.ec9.version, kNA_EC9_Version) << name;
    EXPECT_GT(s.ec6.gamma_M, 1.0) << name;
    EXPECT_GT(s.ec2.gamma_c[0], 1.0) << name;
  }
  NA_Set_Record standard{}, reset{};
  Reset_NA_Set(&reset);
  std::snprintf(reset.name, sizeof reset.name, "%s", "EC-Standardparameter");
  Reset_NA_Set(&standard);
  Load_NA_Set(0, "Standard", &standard);
  // The shipped standard file must say the same as a reset record under its name. Whoever changes
  // a reset value has to change the file as well, or this fails.
  EXPECT_EQ(Set_Text(standard), Set_Text(reset));
  NA_Set_Record german{};
  Reset_NA_Set(&german);
  Load_NA_Set(0, "Deutschland", &german);
  EXPECT_NE(german.extra_flag, 0);
  EXPECT_STREQ(german.name, "Deutschland");
  EXPECT_DOUBLE_EQ(german.ec2.gamma_c[0], 1.5);
  EXPECT_DOUBLE_EQ(german.ec2.gamma_s[0], 1.15);
  EXPECT_DOUBLE_EQ(german.ec3.ec3_1.gamma_M1, 1.1);
  EXPECT_DOUBLE_EQ(german.ec6.gamma_M_acc, 1.3);

  // The wind and snow tables exist and the German section fills them.
  NA_EC1_Block ec1{};
  // The layout creates the tables and has to come before the values, which are filled into them.
  EXPECT_EQ(Load_Wind_Snow_Layout(&ec1), 2);
  Load_EC1_Values(0, "Deutschland", &ec1);
  ASSERT_NE(ec1.tables[0], nullptr);
  EXPECT_EQ(ec1.tables[0]->has_values, 1);
  EXPECT_DOUBLE_EQ(ec1.tables[0]->values[7], 30.0);
  // The tables belong to this local block and are not released with it.
  Free_Wind_Snow_Tables(&ec1);
  Reset_NA_Module();
}

// The reader takes each block apart in memory: with no file that can grow
// (a full disk everywhere, TEMP and /tmp alike), the shipped set still
// reads whole, with the values its file holds.
TEST(NA_Set_Reading, ReadsWholeWhereNoFileCanBeWritten) {
  // In this style the child is a plain fork that goes straight into the statement, with the text
  // read above already in memory.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string shipped = Read_File(STAIRS_SOURCE_DIR "/data/install/NAD/Deutschland.NAD");
  ASSERT_FALSE(shipped.empty());
  // Runs only in the child process, so the limit and the exit do not touch the other tests.
  const auto read_without_room = [&shipped] {
    // A write beyond the limit raises this signal, which ends the process by default. Ignored, the
    // write merely fails, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    // A copy, because fmemopen takes a buffer that is not const; it has to outlive the stream.
    std::string text = shipped;
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    NA_Set_Record set{};
    const int read = in ? Read_NA_File(in, &set) : 0;
    if (in) std::fclose(in);
    // (Nothing can be said on stderr either: it is a file.)
    if (read != 1) std::_Exit(2);
    // Leaves at once, without exit handlers or flushing of streams. Code 2 means the set was not
    // read, 3 that it was read with wrong values. The exact comparison holds because the same
    // decimal number in the file and in the code gives the same double.
    std::_Exit(set.ec2.alpha_cc == 0.85 && set.ec2.gamma_c[0] == 1.5 ? 0 : 3);
  };
  EXPECT_EXIT(read_without_room(), ::testing::ExitedWithCode(0), "");
}
