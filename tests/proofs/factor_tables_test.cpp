// The factor tables: their defaults against the EN 1990 tables, the factor
// file and the Eurocode view.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "proofs/model/factor_tables.hpp"
#include "support/text_files.hpp"

namespace {

// Checks the partial safety and combination factors, which live in global arrays that code and
// tests read and write directly. The fixture puts the defaults back before and after each test, so
// a value changed by a factor file, the view or a direct write does not reach the next one. Some
// tests compare the defaults with the figures of the standard or with a stored listing. Others
// write a factor file, let Read_Factor_File load it, and check both the arrays and the messages on
// standard output. The last writes through Combination_Factor_Tables and finds the numbers in the
// named arrays.
class Factor_Tables : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Factor_Tables(); }
  void TearDown() override {
    Reset_Factor_Tables();
    if (!path_.empty()) std::remove(path_.c_str());
  }
  // A factor file of the given text.
  const char* File(const std::string& text) {
    // The test's name is part of the path, so tests running side by side do not share a file. A
    // second call within one test overwrites the first file.
    path_ = testing::TempDir() + "factor_file_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".val";
    std::FILE* f = std::fopen(path_.c_str(), "w");
    if (f) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    // The pointer belongs to path_ and is good until the next call of File or the end of the
    // fixture.
    return path_.c_str();
  }
  std::string path_;
};

// Makes a copy, which keeps its numbers when the table is reset or overwritten later.
std::vector<double> Values(const double* t, int n) { return std::vector<double>(t, t + n); }

}  // namespace

// EN 1990 Table A1.1 (recommended psi0, psi1, psi2), category by column.
TEST_F(Factor_Tables, EurocodePsiMatchEn1990TableA11) {
  struct Row { int column; double psi0, psi1, psi2; const char* category; };
  const Row rows[] = {
      {0, 0.7, 0.5, 0.3, "A domestic (and B offices)"},
      {1, 0.7, 0.7, 0.6, "C congregation (and D shopping)"},
      {2, 1.0, 0.9, 0.8, "E storage"},
      {3, 0.7, 0.7, 0.6, "F traffic, vehicle <= 30 kN"},
      {4, 0.7, 0.5, 0.3, "G traffic, 30 kN < vehicle <= 160 kN"},
      {5, 0.0, 0.0, 0.0, "H roofs"},
      {6, 0.5, 0.2, 0.0, "snow, sites up to 1000 m"},
      {7, 0.6, 0.2, 0.0, "wind"},
      {8, 0.6, 0.5, 0.0, "temperature (non-fire)"},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(Eurocode_psi_0[r.column], r.psi0) << r.category;
    EXPECT_DOUBLE_EQ(Eurocode_psi_1[r.column], r.psi1) << r.category;
    EXPECT_DOUBLE_EQ(Eurocode_psi_2[r.column], r.psi2) << r.category;
  }
}

// EN 1990 Table A1.2(B): gamma_G,sup 1.35, gamma_Q 1.5 (set B, STR/GEO).
TEST_F(Factor_Tables, EurocodeGammaSupMatchesEn1990TableA12B) {
  EXPECT_EQ(Values(Eurocode_gamma_sup1_norm, kGamma_Columns),
            (std::vector<double>{1.35, 1.5, 1.35, 1, 1, 0}));
  EXPECT_DOUBLE_EQ(Eurocode_gamma_inf1_norm[0], 1.0);  // gamma_G,inf
  EXPECT_DOUBLE_EQ(Eurocode_gamma_inf1_norm[1], 0.0);  // variable: not favourable
}

TEST_F(Factor_Tables, DefaultsAsOneTable) {
  // A new table changes this count, perhaps the number of keyed ones below, and the stored
  // listing; all three have to agree.
  ASSERT_EQ(kFactor_Table_Count, 50u);
  std::string text;
  int keyed = 0;
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i) {
    const Factor_Table_Entry& t = kFactor_Tables[i];
    // An entry may have a null key, which the listing shows as "-". With 45 keyed out of 50, five
    // tables have none.
    if (t.key) ++keyed;
    char line[200];
    std::snprintf(line, sizeof line, "%-32s %-3s", t.name, t.key ? "key" : "-");
    text += line;
    for (int c = 0; c < t.count; ++c) {
      std::snprintf(line, sizeof line, " %g", t.values[c]);
      text += line;
    }
    text += '\n';
  }
  EXPECT_EQ(keyed, 45);
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "factor_defaults.txt"));
}

TEST_F(Factor_Tables, FactorFileOverridesAndRefusals) {
  // Copied before the file is read, because the line with ten values must leave all eleven old
  // ones in place.
  const std::vector<double> psi2(DIN1045_psi_2, DIN1045_psi_2 + kPsi_Columns);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Read_Factor_File(File(
      "comment line\n"
      "DIN1045_psi_2: 1 2 3 4 5 6 7 8 9 10\n"                     // ten of eleven
      "DIN18800_psi_H: 1 2 3 4 5 6 7 8 9 10 11 12 13\n"           // extra ignored
      " DIN18800_psi_N: 2 2 2 2 2 2 2 2 2 2 2\n"                 // after a blank
      "din1045_psi_x: 3 3 3 3 3 3 3 3 3 3 3\n"                   // letter case
      "DIN1045_gamma_sup1_linear_norm: 1 1 1 1 1 1\n"
      "DIN1045_gamma_sup1_linear_norm: 2 2 2 2 2 2\n"
      "DIN1045_gamma_sup1_linear_norm: 3 3 3\n"                  // last complete wins
      "Eurocode_gamma_sup1_norm: 1.5 1.6 1.5 1 1 0\n")));
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Values(DIN1045_psi_2, kPsi_Columns), psi2);
  // Only incomplete lines are reported. The key after a blank and the key in other letter case are
  // passed over without a message.
  EXPECT_EQ(trace,
            "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN1045_psi_2:\n"
            "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN1045_gamma_sup1_linear_norm:\n");
  EXPECT_EQ(Values(DIN18800_psi_H, kPsi_Columns),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_DOUBLE_EQ(DIN18800_psi_N[0], 1.0);
  EXPECT_DOUBLE_EQ(DIN1045_psi_X[0], 1.0);
  // Of the three lines for this key the second is the last with six values, so 2 stays; the short
  // third line changes nothing, not even its first three columns.
  EXPECT_EQ(Values(DIN1045_gamma_sup1_linear_norm, kGamma_Columns), std::vector<double>(6, 2.0));
  EXPECT_DOUBLE_EQ(Eurocode_gamma_sup1_norm[0], 1.5);

  // The override lasts until the view is written again, as the national
  // annex does; the other codes keep their file values.
  Combination_Factor_Tables.gamma_sup(0).set(0, 1.35);
  // The view writes into the same storage the file filled, so 1.35 replaces the 1.5 read above.
  EXPECT_DOUBLE_EQ(Eurocode_gamma_sup1_norm[0], 1.35);
  EXPECT_DOUBLE_EQ(DIN1045_gamma_sup1_linear_norm[0], 2.0);
}

TEST_F(Factor_Tables, MissingFileKeepsDefaults) {
  EXPECT_FALSE(Read_Factor_File("/nonexistent/folder/nachweis.val"));
  EXPECT_DOUBLE_EQ(Eurocode_psi_0[6], 0.5);
}

TEST_F(Factor_Tables, ShippedTemplateOverridesNothing) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Read_Factor_File(STAIRS_SOURCE_DIR "/data/private/nachweis.val"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Every key of the set stands in the template with its default.
  const std::string text = test_support::File_Text(STAIRS_SOURCE_DIR "/data/private/nachweis.val");
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i) {
    const Factor_Table_Entry& t = kFactor_Tables[i];
    if (t.key) {
      EXPECT_EQ(test_support::Count_Of(text, std::string("# ") + t.key), 1) << t.key;
    }
  }
  // Uncommented, the template restores the defaults.
  std::string uncommented;
  // If the text lacks a final newline, end becomes its size, and at then lies one past it, which
  // ends the loop.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // A comment with a colon is taken for a key line and loses its two leading characters, so that
    // the key stands at the start of the line. Prose with a colon would be uncommented too, and is
    // harmless only while it matches no key.
    if (line.rfind("# ", 0) == 0 && line.find(':') != std::string::npos) line.erase(0, 2);
    uncommented += line + "\n";
    at = end + 1;
  }
  // The value -1 marks every column, so one that the file fails to set shows up in the comparison.
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i)
    for (int c = 0; c < kFactor_Tables[i].count; ++c) kFactor_Tables[i].values[c] = -1;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Read_Factor_File(File(uncommented)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The values read are kept aside, since the reset below overwrites the same arrays with the
  // defaults to compare with.
  std::vector<std::vector<double>> read;
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i)
    read.push_back(Values(kFactor_Tables[i].values, kFactor_Tables[i].count));
  Reset_Factor_Tables();
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i)
    if (kFactor_Tables[i].key) {
      EXPECT_EQ(read[i], Values(kFactor_Tables[i].values, kFactor_Tables[i].count))
          << kFactor_Tables[i].name;
    }
}

TEST_F(Factor_Tables, ViewReachesTheNamedTables) {
  const Factor_Row sup[] = {Combination_Factor_Tables.gamma_sup(0), Combination_Factor_Tables.gamma_sup(1),
                            Combination_Factor_Tables.gamma_sup(2), Combination_Factor_Tables.gamma_sup(3)};
  double* const sup_tables[] = {Eurocode_gamma_sup1_norm, Eurocode_gamma_sup1_spec,
                                Eurocode_gamma_sup1_erdbeben, Eurocode_gamma_sup_gebrauch};
  double* const inf_tables[] = {Eurocode_gamma_inf1_norm, Eurocode_gamma_inf1_spec,
                                Eurocode_gamma_inf1_erdbeben, Eurocode_gamma_inf_gebrauch};
  for (int s = 0; s < 4; ++s) {
    // The row offers eight slots over six stored columns. Slots 6 and 7 read as zero, and a write
    // to them is dropped.
    EXPECT_EQ(sup[s].slots(), 8);
    // Each row gets its own number, 7 to 10, so two rows bound to each other's tables would be
    // noticed.
    sup[s].set(5, 7.0 + s);
    EXPECT_DOUBLE_EQ(sup_tables[s][5], 7.0 + s) << s;
    Combination_Factor_Tables.gamma_inf(s).set(2, 3.0 + s);
    EXPECT_DOUBLE_EQ(inf_tables[s][2], 3.0 + s) << s;
    sup[s].set(6, 9.0);  // no storage
    EXPECT_DOUBLE_EQ(sup[s].get(6), 0.0);
    EXPECT_DOUBLE_EQ(sup[s].get(7), 0.0);
  }
  double* const psi_tables[] = {Eurocode_psi_0, Eurocode_psi_1, Eurocode_psi_2, Eurocode_psi_erdbeben};
  for (int r = 0; r < 4; ++r) {
    const Factor_Row row = Combination_Factor_Tables.psi(r);
    EXPECT_EQ(row.slots(), 12);
    row.set(10, 0.25 * r);
    EXPECT_DOUBLE_EQ(psi_tables[r][10], 0.25 * r);
    row.set(11, 5.0);
    EXPECT_DOUBLE_EQ(row.get(11), 0.0);
  }
  EXPECT_DOUBLE_EQ(Eurocode_psi_X[10], 1.0);  // not in the view
  // An index outside 0 to 3 gives a row without storage.
  EXPECT_EQ(Combination_Factor_Tables.psi(4).stored(), 0);
  EXPECT_EQ(Combination_Factor_Tables.gamma_sup(-1).stored(), 0);
}
