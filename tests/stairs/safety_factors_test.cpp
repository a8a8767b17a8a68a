#include "stairs/analysis/safety_factors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "proofs/model/proof_settings.hpp"

namespace {

class SafetyFactorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bopXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    saved_base_ = Get_Base_Path();
    Set_Base_Path((dir_ + "/TRP1").c_str());
    Reset_Safety_Factors();
    Set_Safety_Factor_Error_List(nullptr);
  }
  void TearDown() override {
    std::remove((dir_ + "/TRP1_BOP.EIN").c_str());
    std::remove(dir_.c_str());
    Set_Base_Path(saved_base_.c_str());
    Set_Safety_Factor_Error_List(nullptr);
    Reset_Safety_Factors();
  }
  void Write_File(const char* text) {
    FILE* f = std::fopen((dir_ + "/TRP1_BOP.EIN").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  }
  static std::vector<double> Factors(int check_type) {
    std::vector<double> f(kSafetyFactorCount, -9.0);
    Safety_Factors_By_Code(check_type, f.data());
    return f;
  }
  static std::string Read_All(FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
  }
  std::string dir_;
  std::string saved_base_;
};

const std::vector<double> kDefaults = {1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};

TEST_F(SafetyFactorsTest, ByCheckTypeWithoutFile) {
  EXPECT_EQ(Factors(31), kDefaults);
  EXPECT_EQ(Factors(44), kDefaults);
  EXPECT_EQ(Factors(9), (std::vector<double>{0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Factors(1), Factors(9));
  EXPECT_EQ(Factors(2), std::vector<double>(10, 1.0));
}

TEST_F(SafetyFactorsTest, OverrideFileVersions) {
  struct Case {
    const char* text;
    std::vector<double> expected;
  } cases[] = {
      {"V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n", {1, 1, 1.35, 1.1, 1.2, 1.0, 1.4, 1.1, 1.5, 1.15}},
      // Version 2 without the fourth line keeps the earthquake pair.
      {"V2\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n", {1, 1, 1.35, 1.1, 1.2, 1.0, 1.4, 1.1, 1.5, 1.15}},
      {"V2\n 1.35 1.1 1.2 1.0\n 1.4 1.1\n1.6 1.2\n",
       {1, 1, 1.35, 1.1, 1.2, 1.0, 1.4, 1.1, 1.6, 1.2}},
      // A fourth pair is not read for version 1; an unreadable head changes
      // nothing.
      {"V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n 1.6 1.2\n",
       {1, 1, 1.35, 1.1, 1.2, 1.0, 1.4, 1.1, 1.5, 1.15}},
      {"1.35 1.1\n 1.2 1.0\n 1.4 1.1\n", kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Reset_Safety_Factors();
    Write_File(c.text);
    EXPECT_EQ(Factors(41), c.expected);
    EXPECT_EQ(Factors(9)[2], 1.0);  // older codes are not affected
  }
}

// The file that proof management writes for the component, by its name
// and through the work-file prefix, is the one the design reads.
TEST_F(SafetyFactorsTest, ReadsTheFileProofManagementWrites) {
  const Proof_Settings saved = Current_Proof_Settings;
  const double written[8] = {1.6, 1.2, 1.4, 1.1, 1.7, 1.25, 1.8, 1.3};
  std::copy(written, written + 8, Current_Proof_Settings.concrete_factors);
  for (const bool by_name : {true, false}) {
    ASSERT_TRUE(Write_BOP_File(by_name ? (dir_ + "/TRP1").c_str() : nullptr));
    Reset_Safety_Factors();
    EXPECT_EQ(Factors(31), (std::vector<double>{1, 1, 1.6, 1.2, 1.4, 1.1, 1.7, 1.25, 1.8, 1.3}))
        << by_name;
    std::remove((dir_ + "/TRP1_BOP.EIN").c_str());
  }
  Current_Proof_Settings = saved;
}

TEST_F(SafetyFactorsTest, FileIsLookedForOncePerRun) {
  Safety_Factors_By_Code(31, nullptr);  // first use without a file
  Write_File("V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n");
  EXPECT_EQ(Factors(31), kDefaults);
}

TEST_F(SafetyFactorsTest, OutOfRangeFileIsRejectedWithOneLine) {
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  Set_Safety_Factor_Error_List(errors);
  for (const char* text : {"V1\n 1.35 1.1\n 0.5 1.0\n 1.4 1.1\n",
                           "V2\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n 1.5 2.5\n",
                           "V1\n 1.35 1.1\n 1.2 nan\n 1.4 1.1\n"}) {
    SCOPED_TRACE(text);
    Reset_Safety_Factors();
    Write_File(text);
    const long before = std::ftell(errors);
    EXPECT_EQ(Factors(31), kDefaults);
    EXPECT_EQ(Factors(31), kDefaults);  // reported once, not per call
    const std::string all = Read_All(errors);
    EXPECT_EQ(all.substr(before),
              std::string(" Datei _BOP.EIN enthält ungültige Teilsicherheitsbeiwerte und wurde "
                          "nicht verwendet\n"_cp));
    std::fseek(errors, 0, SEEK_END);
  }
  // The bounds themselves are valid.
  Reset_Safety_Factors();
  Write_File("V1\n 1.0 2.0\n 1.0 1.0\n 2.0 2.0\n");
  EXPECT_EQ(Factors(31), (std::vector<double>{1, 1, 1.0, 2.0, 1.0, 1.0, 2.0, 2.0, 1.5, 1.15}));
  std::fclose(errors);
  Set_Safety_Factor_Error_List(nullptr);
}

TEST_F(SafetyFactorsTest, RejectionBeforeAnErrorListIsWrittenLater) {
  Write_File("V1\n 3.0 1.1\n 1.2 1.0\n 1.4 1.1\n");
  EXPECT_EQ(Factors(31), kDefaults);
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  Set_Safety_Factor_Error_List(errors);
  Set_Safety_Factor_Error_List(errors);
  EXPECT_EQ(Read_All(errors),
            std::string(" Datei _BOP.EIN enthält ungültige Teilsicherheitsbeiwerte und wurde "
                        "nicht verwendet\n"_cp));
  std::fclose(errors);
  Set_Safety_Factor_Error_List(nullptr);
}

TEST_F(SafetyFactorsTest, FromRecordAndMasonry) {
  std::vector<double> f(10, -9.0);
  const double block[10] = {0, 0, 1.4, 1.2, 1.1, 1.05, 1.3, 1.1, 1.25, 1.1};
  const Safety_Factor_Source source{block};
  Safety_Factors_From_Record(&source, 41, f.data());
  EXPECT_EQ(f, (std::vector<double>{1, 1, 1.4, 1.2, 1.1, 1.05, 1.3, 1.1, 1.25, 1.1}));
  // Not the override file, the built-in defaults.
  Write_File("V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n");
  Safety_Factors_From_Record(nullptr, 41, f.data());
  EXPECT_EQ(f, kDefaults);
  Safety_Factors_From_Record(&source, 9, f.data());
  EXPECT_EQ(f, (std::vector<double>{0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}));
  double g1 = 0, g2 = 0, g3 = 0;
  Masonry_Safety_Factors(&g1, &g2, &g3, 5);
  EXPECT_EQ(g1, 1.5);
  EXPECT_EQ(g2, 1.3);
  EXPECT_EQ(g3, 1.2);
}

}  // namespace
