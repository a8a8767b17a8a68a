// The list of national-annex sets, the active set and the set files.

#include <gtest/gtest.h>

#include <string>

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

NA_Set_Record Named_Set(const char* name, int flag_code, int extra, double gamma_c) {
  NA_Set_Record s{};
  Reset_NA_Set(&s);
  std::snprintf(s.name, sizeof s.name, "%s", name);
  s.flag_code = flag_code;
  s.extra_flag = extra;
  s.ec2.gamma_c[0] = gamma_c;
  return s;
}

int Save(int n, const NA_Set_Record& set) { return Save_User_NA_Set(n, &set); }

// DATA with the two built-in sets, DRAM empty, EXEC without programs.
class NA_Sets : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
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
    Write_File(data_ / "NAD" / "Standard.NAD", Set_Text(Named_Set("EC-Standardparameter", 19, 0, 1.5)));
    Write_File(data_ / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18, 1, 1.55)));
  }
  void TearDown() override {
    With_Module_State::TearDown();
    env_data_.reset();
    env_dram_.reset();
    env_exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path User_File(int n) { return dram_ / "NADS" / (std::to_string(n) + ".NAD"); }

  std::filesystem::path dir_, data_, dram_;
  std::unique_ptr<Env_Var> env_data_, env_dram_, env_exec_;
};

}  // namespace

TEST_F(NA_Sets, WithoutUserFolderTheFirstGetterActivatesDeutschland) {
  Env_Var no_dram("DRAM", nullptr);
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
  EXPECT_EQ(Get_NA_EC1_Block()->variant, 2);
}

TEST_F(NA_Sets, UserSetSavedListedActivatedAndDeleted) {
  Build_NA_List();  // creates the NADS folder
  ASSERT_EQ(Save(1, Named_Set("Erster", 3, 0, 1.6)), 0);
  ASSERT_EQ(Save(2, Named_Set("Zweiter", 4, 0, 1.7)), 0);
  ASSERT_EQ(Save(3, Named_Set("Dritter", 5, 1, 1.8)), 0);
  EXPECT_FALSE(std::filesystem::exists(User_File(1).string() + ".tmp"));

  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 5);
  EXPECT_STREQ(Get_NA_List_Name(3), "Zweiter");
  EXPECT_EQ(Get_NA_List_Flag_Code(3), 4);
  EXPECT_EQ(Get_NA_List_File_Number(3), 2);

  Set_Active_NA_Name("Zweiter");
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.7);
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 4);
  EXPECT_STREQ(Get_Active_NA_Display_Name(), "Zweiter (benutzerdefiniert)");
  EXPECT_EQ(Get_Active_NA_Set()->user_set, 1);

  // Deleting set 1 moves the later files down: nothing vanishes.
  EXPECT_EQ(Save_User_NA_Set(1, nullptr), 0);
  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 4);
  EXPECT_STREQ(Get_NA_List_Name(2), "Zweiter");
  EXPECT_STREQ(Get_NA_List_Name(3), "Dritter");
  EXPECT_EQ(Get_NA_List_File_Number(3), 2);
  EXPECT_FALSE(std::filesystem::exists(User_File(3)));
  EXPECT_EQ(Save_User_NA_Set(7, nullptr), -1);
}

TEST_F(NA_Sets, ListStopsAtTheFirstMissingNumberAndKeepsLongNames) {
  Build_NA_List();
  const std::string long_name = std::string(40, 'A') + "Z";
  Write_File(User_File(1), "NAD/Version 1\n\n 3 \xAE" + long_name + "\xAF 0\n");
  Write_File(User_File(2), Set_Text(Named_Set("Zwei", 4, 0, 1.5)));
  Write_File(User_File(4), Set_Text(Named_Set("Vier", 4, 0, 1.5)));
  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 4);
  EXPECT_EQ(Get_NA_List_Name(2), long_name);

  Set_Active_NA_Name(long_name.c_str());
  EXPECT_EQ(Activate_NA(), 1);
  EXPECT_STREQ(Get_Active_NA_Name(), long_name.c_str());
  EXPECT_EQ(std::string(Get_Active_NA_Set()->name), long_name.substr(0, kNA_Name_Size - 1));
  // A header-only file gives the Eurocode values under its own header.
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.5);
  EXPECT_EQ(Get_NA_EC5_Block()->version, kNA_EC5_Version);
}

TEST_F(NA_Sets, SaveReportsFailures) {
  const NA_Set_Record set = Named_Set("X", 3, 0, 1.5);
  EXPECT_EQ(Save_User_NA_Set(1, &set), -1);  // no NADS folder yet
  {
    Env_Var no_dram("DRAM", nullptr);
    EXPECT_EQ(Save_User_NA_Set(1, &set), -1);
  }
  Build_NA_List();
  EXPECT_EQ(Save_User_NA_Set(0, &set), -1);
  EXPECT_EQ(Save_User_NA_Set(1, &set), 0);
}

TEST_F(NA_Sets, UnknownNamesAndUserSetsNamedDeutschlandFallBack) {
  Build_NA_List();
  ASSERT_EQ(Save(1, Named_Set("Deutschland", 7, 0, 1.9)), 0);
  Build_NA_List();
  Set_Active_NA_Name("Deutschland");
  Activate_NA();
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.55);
  EXPECT_EQ(Get_Active_NA_Flag_Code(), 18);

  Set_Active_NA_Name("Gibt es nicht");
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
  Write_File(data_ / "NAD" / "Deutschland.NAD", "kaputt\n 18 \xAE" "Deutschland\xAF 1\n#EC2\n");
  EXPECT_EQ(Activate_NA(), 0);
  EXPECT_STREQ(Get_Active_NA_Name(), "Deutschland");
  EXPECT_STREQ(Get_Active_NA_Set()->name, "EC-Standard");
  EXPECT_EQ(Get_NA_Set_Extra_Flag(), 0);
  EXPECT_DOUBLE_EQ(Get_NA_EC2_Block()->gamma_c[0], 1.5);
  EXPECT_DOUBLE_EQ(Get_NA_EC6_Block()->gamma_M, 1.5);
}

TEST_F(NA_Sets, SetFileRoundTripAndFreeSectionOrder) {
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
  EXPECT_EQ(back.user_set, 0);
  EXPECT_EQ(Compare_NA_EC0_Blocks(&back.ec0, &set.ec0), 0);
  EXPECT_EQ(Compare_NA_EC2_Block(&back.ec2, &set.ec2), 0);
  back.ec3.variant = set.ec3.variant;
  EXPECT_EQ(Compare_NA_EC3_Block(&back.ec3, &set.ec3), 0);
  EXPECT_EQ(Compare_NA_EC5_Block(&back.ec5, &set.ec5), 0);
  EXPECT_EQ(Equal_NA_EC6_Block(&back.ec6, &set.ec6), 1);
  EXPECT_EQ(Equal_NA_EC9_Blocks(&back.ec9, &set.ec9), 1);

  NA_Set_Record r{};
  Reset_NA_Set(&r);
  f = test_streams::From_Text(
      "NAD/Version 2\n\n 6 \xAEU\xAF 0\n\n#EC9\n 4\n 0\n 1 1 1 1 1 1 1 1 1\n 1.5\n\n#EC6\n 1\n 0 "
      "2 2 2 2\n");
  EXPECT_EQ(Read_NA_File(f, &r), 1);
  std::fclose(f);
  EXPECT_DOUBLE_EQ(r.ec9.value[9], 1.5);
  EXPECT_DOUBLE_EQ(r.ec6.gamma_M, 2.0);

  f = test_streams::From_Text("NAD/Versio 1\n");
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
    ec2.gamma_c[0] = 1.5 + 0.1 * i;
    std::FILE* f = std::tmpfile();
    Write_NA_EC2_Block(f, &ec2);
    old += "#NAD\n " + std::to_string(i) + " \xAE" "Alt " + std::to_string(i) + "\xAF\n" +
           test_streams::All_Text(f) + "\n EC3 Parameter\n 1\n EC3-1 Parameter\n 0 1.0 1.2 1.25\n";
    std::fclose(f);
  }
  Write_File(dram_ / "NADs-EC2.DEF", old);
  Build_NA_List();
  ASSERT_EQ(Get_NA_List_Count(), 5);
  for (int i = 1; i <= 3; ++i) {
    NA_Set_Record s{};
    Reset_NA_Set(&s);
    ASSERT_EQ(Load_NA_Set(i, nullptr, &s), 1) << i;
    EXPECT_EQ(s.extra_flag, 0);
    EXPECT_EQ(s.flag_code, i);
    EXPECT_NEAR(s.ec2.gamma_c[0], 1.5 + 0.1 * i, 1e-9);
    EXPECT_DOUBLE_EQ(s.ec3.ec3_1.gamma_M1, 1.2);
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
  EXPECT_EQ(Get_Message_List_Count(list), 1);
  Set_Message_Mode(0);
  Close_Message_List(list);
}

TEST_F(NA_Sets, GermanCacheIsReadOnce) {
  NA_EC2_Block b{};
  Copy_German_NA_EC2(&b);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.55);
  Write_File(data_ / "NAD" / "Deutschland.NAD", Set_Text(Named_Set("Deutschland", 18, 1, 1.9)));
  Copy_German_NA_EC2(&b);
  EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.55);
}

TEST_F(NA_Sets, ExportWritesTheActiveSet) {
  Export_Active_NA_Set((dir_ / "pos").c_str());
  const std::string text = Read_File(dir_ / "pos_EC2.NAD");
  EXPECT_EQ(text.rfind("NAD/Version 1\n\n 18 \xAE" "Deutschland\xAF 1\n", 0), 0u);
}

// The sets shipped with the installation load completely.
TEST(NA_Shipped_Sets, LoadCompletely) {
  Env_Var data("DATA", STAIRS_SOURCE_DIR "/data/install");
  Env_Var dram("DRAM", nullptr);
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
  EXPECT_EQ(Load_Wind_Snow_Layout(&ec1), 2);
  Load_EC1_Values(0, "Deutschland", &ec1);
  ASSERT_NE(ec1.tables[0], nullptr);
  EXPECT_EQ(ec1.tables[0]->has_values, 1);
  EXPECT_DOUBLE_EQ(ec1.tables[0]->values[7], 30.0);
  Free_Wind_Snow_Tables(&ec1);
  Reset_NA_Module();
}
