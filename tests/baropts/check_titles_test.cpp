#include "baropts/check_titles.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/text/cp850.hpp"
#include "host/desktop.h"

namespace {

struct Title_Case {
  int variant;
  int row;
  const char* title;  // code page 850
};

// Each case rebuilds the table, so a row of a case must not keep anything
// of the case before it.
TEST(CheckTitles, RowsByVariant) {
  const Title_Case cases[] = {
      {2, 42, "Rissnachweis n. EC 2 (1.11)"},
      {2, 1, "Biege- und Schubbemessung n. DIN 1045 (7.88)"},
      {1, 42, "Rissnachweis n. EC 2"},
      {1, 1, "Biege- und Schubbemessung n. DIN 1045"},
      {1, 72, "Brandschutzbemessung (Knicksicherheit) n. DIN 1045-1"},
      {1, 81, "Brandschutzbemessung n. EC 2"},
      // The staircase's titles.
      {0, 31, "Biege- und Schubbemessung"},
      {0, 32, "Rissnachweis"},
      {0, 33, "Ermüdungsnachweis"_cp},
      {0, 34, "Spannungsnachweis"},
      {0, 41, "Biege- und Schubbemessung"},
      {0, 42, "Rissnachweis"},
      {0, 43, "Ermüdungsnachweis"_cp},
      {0, 44, "Spannungsnachweis"},
      // Positions a family does not offer.
      {0, 36, "???"},
      {2, 45, "???"},
      {2, 0, "???"},
      {2, 89, "???"},
  };
  for (const auto& c : cases) {
    Check_Title_Table(c.variant);
    EXPECT_EQ(std::string(Check_Titles[c.row]), c.title)
        << "variant " << c.variant << ", row " << c.row;
  }
}

TEST(CheckTitles, FamiliesAreInUseForTheStaircase) {
  ASSERT_EQ(CurOb_Application_Number(), 58);
  EXPECT_EQ(Count_DIN_1045_1_Proofs(), 1);
  EXPECT_EQ(Count_EN_1992_1_1_Proofs(), 1);
  EXPECT_EQ(Count_DIN_Fb_102_Proofs(), 1);
  EXPECT_EQ(Count_EN_1992_2_Proofs(), 1);
}

}  // namespace
