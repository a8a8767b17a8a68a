#include "stairs/analysis/safety_factors.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "headless.hpp"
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
  void Write_File(const char* text) { Write_Bytes(text); }
  void Write_Bytes(const std::string& bytes) {
    FILE* f = std::fopen((dir_ + "/TRP1_BOP.EIN").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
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
  // The boxes of a refused file.
  Headless_Host host_;
};

const std::vector<double> kDefaults = {1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
// How the headless host writes a box about the file.
const std::string kBox = "message \"Meldung\" symbol 0\n| WARNUNG: Teilsicherheitsbeiwerte der Position ";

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
      // More pairs than the version holds (a fourth for version 1, a fifth
      // for version 2) are no file of it: refused whole; an unreadable head
      // changes nothing.
      {"V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n 1.6 1.2\n", kDefaults},
      {"V2\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n 1.6 1.2\n 1.7 1.3\n", kDefaults},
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

// Every number of the file read whole, with a decimal point or comma, or
// the file refused as a whole with a box that names its line and the word
// there; the built-in factors hold then, and the error list says so.
TEST_F(SafetyFactorsTest, NumbersAreReadWholeOrTheFileIsRefusedWithItsLine) {
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  Set_Safety_Factor_Error_List(errors);
  const std::string path = dir_ + "/TRP1_BOP.EIN";
  const std::string refused = "; die Datei wird nicht verwendet, es gelten die Standardwerte!\n";
  const std::string rejection =
      " Datei _BOP.EIN enthält ungültige Teilsicherheitsbeiwerte und wurde nicht verwendet\n"_cp;
  struct Case {
    std::string bytes;
    std::vector<double> expected;  // the defaults for a refused file
    std::string box;               // "" for none; else after "Position <path>"
  } cases[] = {
      {"V1\n 1.5 1,15\n 1.3 1.0\n 1.5 1.15\n",
       {1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, ""},
      {"V1\n 1,6 1.15\n 1,3 1\n 1.4 1,1\n", {1, 1, 1.6, 1.15, 1.3, 1.0, 1.4, 1.1, 1.5, 1.15}, ""},
      {"V2\r\n 1.35 1.10\r\n 1.20 1.00\r\n 1.40 1.10\r\n 1.60 1.20\r\n",
       {1, 1, 1.35, 1.1, 1.2, 1.0, 1.4, 1.1, 1.6, 1.2}, ""},
      // The form that proof management writes, here with the built-in values.
      {"V2\n 1.50  1.15  1.30  1.00  1.50  1.15  1.50   1.15\n", kDefaults, ""},
      {"V1\n 1.35 1.10\n", {1, 1, 1.35, 1.1, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}, ""},
      {std::string("V1\n 1.5 1.1\0" "5\n 1.3 1.0\n 1.5 1.15\n", 26), kDefaults,
       ", Zeile 2: \"1.1<NUL>5\" ist keine Zahl"},
      {"V1\n 1.6x 1.15\n", kDefaults, ", Zeile 2: \"1.6x\" ist keine Zahl"},
      {"V1\n 1.35 1.1 Beton\n 1.2 1.0\n", kDefaults, ", Zeile 2: \"Beton\" ist keine Zahl"},
      {"V2\n 1.35 1.1\n 1.2 1.0\n 1,4.1 1.1\n", kDefaults, ", Zeile 4: \"1,4.1\" ist keine Zahl"},
      {"V1\n\n 1.6\n", kDefaults,
       ", Zeile 3: nach \"1.6\" fehlt der zweite Beiwert des Paares (Beton, Betonstahl)"},
      {"1.35 1.1\n 1.2 1.0\n 1.4 1.1\n", kDefaults,
       ", Zeile 1: \"1.35 1.1\" ist keine Versionszeile (V1 oder V2)"},
      {"", kDefaults, ", Zeile 1: die Versionszeile (V1 oder V2) fehlt"},
      {"V2\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n 1.6 1.2\n 1.7 1.3\n", kDefaults,
       ", Zeile 6: \"1.7\" ist mehr, als die Version V2 hält (4 Paare)"},
      {"V1\n 1.35 1.1\n 1.2 1.0 1.4 1.1\n 1.6\n", kDefaults,
       ", Zeile 4: \"1.6\" ist mehr, als die Version V1 hält (3 Paare)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    Reset_Safety_Factors();
    Write_Bytes(c.bytes);
    const std::size_t boxes = host_.Transcript().size();
    const long before = std::ftell(errors);
    EXPECT_EQ(Factors(31), c.expected);
    EXPECT_EQ(Safety_Factor_File_Applied(), c.box.empty());
    const std::string shown = host_.Transcript().substr(boxes);
    const std::string listed = Read_All(errors).substr(before);
    std::fseek(errors, 0, SEEK_END);
    if (c.box.empty()) {
      EXPECT_EQ(shown, "");
      EXPECT_EQ(listed, "");
    } else {
      EXPECT_EQ(shown, kBox + path + c.box + refused);
      EXPECT_EQ(listed, rejection);
    }
  }
  std::fclose(errors);
  Set_Safety_Factor_Error_List(nullptr);
}

// The reading a calculation hands over is the one designed with: the file
// is not read again.
TEST_F(SafetyFactorsTest, AGivenReadingIsTakenInPlaceOfTheFile) {
  Write_File("V1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n");
  const std::string reading = Safety_Factor_File_Bytes();
  EXPECT_EQ(reading, "FV1\n 1.35 1.1\n 1.2 1.0\n 1.4 1.1\n");
  Write_File("V1\n 1.6 1.2\n 1.2 1.0\n 1.4 1.1\n");
  Reset_Safety_Factors_To(reading);
  EXPECT_EQ(Factors(31)[2], 1.35);
  // A reading that failed: named in a box and in the error list as a
  // refused file is, the defaults hold.
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  const std::size_t boxes = host_.Transcript().size();
  Reset_Safety_Factors_To("EEingabe-/Ausgabefehler");
  EXPECT_EQ(Factors(31), kDefaults);
  EXPECT_EQ(host_.Transcript().substr(boxes),
            kBox + dir_ +
                "/TRP1_BOP.EIN nicht lesbar: Eingabe-/Ausgabefehler!\n");
  // The list set after the first use takes the line then.
  Set_Safety_Factor_Error_List(errors);
  EXPECT_EQ(Read_All(errors), " Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar "
                              "(Eingabe-/Ausgabefehler) und nicht verwendet\n");
  // A file that is there and is no file to read, read by the first use
  // while the list is set.
  std::remove((dir_ + "/TRP1_BOP.EIN").c_str());
  ASSERT_EQ(mkdir((dir_ + "/TRP1_BOP.EIN").c_str(), 0755), 0);
  Reset_Safety_Factors();
  std::fseek(errors, 0, SEEK_END);
  const long before = std::ftell(errors);
  EXPECT_EQ(Factors(31), kDefaults);
  EXPECT_FALSE(Safety_Factor_File_Applied());
  EXPECT_EQ(Read_All(errors).substr(before),
            " Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar (keine Datei, sondern "
            "ein Ordner) und nicht verwendet\n");
  rmdir((dir_ + "/TRP1_BOP.EIN").c_str());
  Set_Safety_Factor_Error_List(nullptr);
  std::fclose(errors);
  Reset_Safety_Factors_To("");
  EXPECT_EQ(Factors(31), kDefaults);
  EXPECT_FALSE(Safety_Factor_File_Applied());
}

// A file of up to 64 KiB is read whole; a larger one is refused as a
// whole and named as a file that cannot be read is, never read in part.
// Each file is "V2", blanks and then the factors, so that a file read only
// up to 64 KiB would hold the version alone and design with the defaults
// without a word.
TEST_F(SafetyFactorsTest, AFileAbove64KiBIsRefusedAndNamed) {
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  Set_Safety_Factor_Error_List(errors);
  const std::string factors = " 1.60 1.15\n 1.30 1.00\n 1.50 1.15\n 1.50 1.15\n";
  const std::vector<double> from_file = {1, 1, 1.6, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
  const struct {
    std::size_t size;
    bool read;
  } cases[] = {{65535, true}, {65536, true}, {65537, false}, {70000, false},
               // The file of 70 000 blanks between the version and the factors.
               {3 + 70000 + factors.size(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::string bytes = "V2\n";
    bytes += std::string(c.size - bytes.size() - factors.size(), ' ');
    bytes += factors;
    ASSERT_EQ(bytes.size(), c.size);
    Write_Bytes(bytes);
    Reset_Safety_Factors();
    const std::size_t boxes = host_.Transcript().size();
    std::fseek(errors, 0, SEEK_END);
    const long before = std::ftell(errors);
    EXPECT_EQ(Safety_Factor_File_Bytes().size(), c.read ? c.size + 1 : 42u);
    EXPECT_EQ(Factors(31), c.read ? from_file : kDefaults);
    EXPECT_EQ(Safety_Factor_File_Applied(), c.read);
    const std::string shown = host_.Transcript().substr(boxes);
    const std::string listed = Read_All(errors).substr(before);
    if (c.read) {
      EXPECT_EQ(shown, "");
      EXPECT_EQ(listed, "");
    } else {
      EXPECT_EQ(shown, kBox + dir_ +
                           "/TRP1_BOP.EIN nicht lesbar: mehr als 64 KiB, keine Datei der "
                           "Beiwerte!\n");
      EXPECT_EQ(listed, " Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar (mehr als "
                        "64 KiB, keine Datei der Beiwerte) und nicht verwendet\n");
    }
  }
  std::fclose(errors);
  Set_Safety_Factor_Error_List(nullptr);
}

// A reading's effect is what a design of it puts in force: the same for
// files that give the same factors, another for files that give others.
TEST_F(SafetyFactorsTest, AReadingsEffectIsTheFactorsItPutsInForce) {
  const struct {
    std::string reading;
    std::string same_as;  // a reading of the same effect ("" for none)
  } cases[] = {
      {"FV2\n 1.6 1.15\n", "FV2\r\n 1,60 1.150\r\n"},
      {"FV1\n 1.6 1.2\n", "FV2\n1.6\n1.2\n"},
      {"FV2\n 1.35 1.1\n", ""},
      {"FV2\n 1.5 1.15\n", ""},  // the defaults, but from the file
      {"FV2\n 3.0 1.15\n", "FV2\n 1.6x 1.15\n"},  // both refused
      {"EEingabe-/Ausgabefehler", ""},
      {"", ""},
  };
  std::set<std::string> effects;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reading);
    const std::string effect = Safety_Factor_Reading_Effect(c.reading);
    EXPECT_TRUE(effects.insert(effect).second);
    if (!c.same_as.empty()) {
      EXPECT_EQ(Safety_Factor_Reading_Effect(c.same_as), effect);
    }
    // What a design of the reading puts in force.
    Reset_Safety_Factors_To(c.reading);
    const std::vector<double> f = Factors(31);
    if (Safety_Factor_File_Applied()) {
      std::string listed = "A";
      for (int i = 2; i < kSafetyFactorCount; ++i) {
        char number[40];
        std::snprintf(number, sizeof number, " %.17g", f[i]);
        listed += number;
      }
      EXPECT_EQ(effect, listed);
    } else {
      EXPECT_EQ(f, kDefaults);
      EXPECT_TRUE(effect.empty() || effect[0] != 'A');
    }
  }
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
