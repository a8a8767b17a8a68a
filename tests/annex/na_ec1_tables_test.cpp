// Wind and snow tables: layout, value sections, variant, compare and copy.

#include <gtest/gtest.h>

#include <string>

#include "annex/na_ec1_tables.hpp"
#include "na_fixture.hpp"
#include "stream_helpers.hpp"

using na_fixture::Write_File;

namespace {

// After "#TABn" come title, subtitle, two corner lines, and a line with columns, rows and a word.
// Table n goes to tables[n - 1]. For "#TAB3" the corners 10 20 and 110 70 give width 100 and
// height 50. "#TAB11" has no slot among the ten and must be skipped.
const char* kLayout =
    "Layout of the tables\n"
    "#TAB3\nSchneelastzonen\nZone 1 bis 3\n10 20 1 2\n110 70 3 4\n2 3 Zonen\n"
    "#TAB11\nnot a slot\nx\n0 0 0 0\n0 0 0 0\n1 1 w\n"
    "#TAB8\nWind\nBoeen\n0 0 0 0\n5 5 0 0\n1 2 Wind\n"
    "#TAB9\nWind DE\nBoeen\n0 0 0 0\n5 5 0 0\n1 1 WindDE\n";

// Gives each test a scratch folder with the layout file and an empty block. The layout allocates
// the tables of the block, which TearDown frees; further blocks that a test fills are its own to
// free.
class EC1_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("ec1");
    layout_ = (dir_ / "WUSL-Tabs.def").string();
    Write_File(layout_, kLayout);
  }
  void TearDown() override {
    Free_Wind_Snow_Tables(&block_);
    std::filesystem::remove_all(dir_);
  }
  std::string Values(const std::string& text) {
    const std::string path = (dir_ / "values.val").string();
    Write_File(path, text);
    return path;
  }
  std::filesystem::path dir_;
  std::string layout_;
  NA_EC1_Block block_{};
};

}  // namespace

TEST_F(EC1_Test, LayoutFillsOnlyValidSlots) {
  EXPECT_EQ(Load_Wind_Snow_Layout_File(layout_.c_str(), &block_), 3);
  ASSERT_NE(block_.tables[2], nullptr);
  const Wind_Snow_Table* t = block_.tables[2];
  EXPECT_STREQ(t->title, "Schneelastzonen");
  EXPECT_STREQ(t->subtitle, "Zone 1 bis 3");
  EXPECT_STREQ(t->word, "Zonen");
  EXPECT_EQ(t->columns, 2);
  EXPECT_EQ(t->rows, 3);
  EXPECT_EQ(t->width, 100);
  EXPECT_EQ(t->height, 50);
  EXPECT_EQ(t->has_values, 0);
  // These seven and the three filled slots make up all ten, so no table has landed in a wrong
  // place.
  for (int n : {0, 1, 3, 4, 5, 6, 9}) EXPECT_EQ(block_.tables[n], nullptr) << n;
  EXPECT_EQ(Load_Wind_Snow_Layout_File((dir_ / "none").c_str(), &block_), 0);
  EXPECT_NE(block_.tables[2], nullptr);  // a missing file leaves the block
}

// A negative size and one of 100000 by 100000 leave their slots null and do not count. An overlong
// word is no reason to refuse a table: it is cut to 63 characters.
TEST_F(EC1_Test, BadSizesAndLongWordsAreRefused) {
  Write_File(layout_,
             "#TAB1\nT\nS\n0 0 0 0\n0 0 0 0\n-4 2 w\n"
             "#TAB2\nT\nS\n0 0 0 0\n0 0 0 0\n100000 100000 w\n"
             "#TAB3\nT\nS\n0 0 0 0\n0 0 0 0\n1 1 " + std::string(300, 'x') + "\n");
  EXPECT_EQ(Load_Wind_Snow_Layout_File(layout_.c_str(), &block_), 1);
  EXPECT_EQ(block_.tables[0], nullptr);
  EXPECT_EQ(block_.tables[1], nullptr);
  ASSERT_NE(block_.tables[2], nullptr);
  EXPECT_EQ(std::string(block_.tables[2]->word), std::string(63, 'x'));
}

TEST_F(EC1_Test, SectionsAreFoundByTheWholeName) {
  Load_Wind_Snow_Layout_File(layout_.c_str(), &block_);
  // "Norden" comes first and begins with "Nord", so a search by prefix would return "alpha"
  // instead of "beta". "~TAB5" has no table in the layout and must be passed over.
  const std::string path = Values(
      "#NAD\nNorden\n1\n\n~DATA\n1 1 1\n\n~TAB3\nalpha\n 1 2\n 3 4\n 5 6\n\n"
      "#NAD\nNord\n2\n\n~DATA\n1 2 1\n\n~TAB3\nbeta\n 7 8 9 10 11 12\n\n"
      "~TAB5\nno table\n 1 2 3\n\n~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n\n"
      "#NAD\nNord\n2\n\n~DATA\n1 1 2\n\n");
  // Both start at 2, so that switch_1 = 1 proves a value was read. The first "Nord" section alone
  // would give 2 and 1; the expected 1 and 2 come from the second.
  block_.switch_1 = block_.switch_2 = 2;
  Find_EC1_Values(path.c_str(), "Nord", &block_);
  const Wind_Snow_Table* t = block_.tables[2];
  EXPECT_STREQ(t->status, "beta");
  EXPECT_EQ(t->has_values, 1);
  EXPECT_DOUBLE_EQ(t->values[0], 7);
  EXPECT_DOUBLE_EQ(t->values[5], 12);
  EXPECT_EQ(block_.variant, 2);
  // The second "Nord" section follows directly and is read as well.
  EXPECT_EQ(block_.switch_1, 1);
  EXPECT_EQ(block_.switch_2, 2);
  // The count 12 reads ten selections.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(block_.selection[i], i + 1);
}

TEST_F(EC1_Test, VariantDropsTheOtherAnnexTable) {
  Load_Wind_Snow_Layout_File(layout_.c_str(), &block_);
  const std::string path =
      Values("#NAD\nX\n1\n~TAB8\ns8\n 1 2\n~TAB9\ns9\n 3\n");
  Find_EC1_Values(path.c_str(), "X", &block_);
  ASSERT_EQ(block_.tables[7]->has_values, 1);
  ASSERT_EQ(block_.tables[8]->has_values, 1);
  // The argument is one less than the stored variant: 1 gives variant 2 and empties tables[8], 0
  // gives variant 1 and empties tables[7]. Emptying clears the status text as well, while the
  // table itself stays.
  Set_EC1_Variant(&block_, 1);
  EXPECT_EQ(block_.variant, 2);
  EXPECT_EQ(block_.tables[8]->has_values, 0);
  EXPECT_STREQ(block_.tables[8]->status, "");
  EXPECT_EQ(block_.tables[7]->has_values, 1);
  Set_EC1_Variant(&block_, 0);
  EXPECT_EQ(block_.variant, 1);
  EXPECT_EQ(block_.tables[7]->has_values, 0);
}

TEST_F(EC1_Test, WrittenSectionReadsBackEqualAndCopiesByMatchingSize) {
  Load_Wind_Snow_Layout_File(layout_.c_str(), &block_);
  block_.switch_1 = 1;
  block_.switch_2 = 2;
  for (int i = 0; i < 10; ++i) block_.selection[i] = 10 - i;
  Wind_Snow_Table* t = block_.tables[2];
  // Multiples of 0.125 have at most three decimals, so the text form can hold them.
  for (int i = 0; i < 6; ++i) t->values[i] = 0.125 * i;
  t->has_values = 1;
  std::FILE* f = std::fopen((dir_ / "out.val").c_str(), "w");
  // The test writes the section header itself, because the values are found again by the set name
  // "Set".
  std::fprintf(f, "#NAD\nSet\n1\n\n");
  Write_EC1_Values(f, &block_);
  std::fclose(f);

  NA_EC1_Block back{};
  Load_Wind_Snow_Layout_File(layout_.c_str(), &back);
  Find_EC1_Values((dir_ / "out.val").c_str(), "Set", &back);
  EXPECT_EQ(Compare_NA_EC1_Blocks(&back, &block_), 0);
  // A change of 0.001 in one table value is already a difference.
  back.tables[2]->values[4] += 0.001;
  EXPECT_EQ(Compare_NA_EC1_Blocks(&back, &block_), 1);

  // Copy: status of a user table; a slot of another size gets no values.
  NA_EC1_Block other{};
  Write_File(dir_ / "small.def", "#TAB3\nT\nS\n0 0 0 0\n0 0 0 0\n1 2 w\n");
  Load_Wind_Snow_Layout_File((dir_ / "small.def").c_str(), &other);
  Copy_NA_EC1_Block(&back, &block_);
  EXPECT_STREQ(back.tables[2]->status, "benutzerdefiniert, editierbar");
  EXPECT_EQ(Compare_NA_EC1_Blocks(&back, &block_), 0);
  // Marks the smaller table as filled, so the 0 checked below must come from the copy. The
  // selections do not depend on the table size and are copied all the same.
  other.tables[2]->has_values = 1;
  Copy_NA_EC1_Block(&other, &block_);
  EXPECT_EQ(other.tables[2]->has_values, 0);
  EXPECT_EQ(other.selection[0], 10);
  // TearDown frees only block_, so the two local blocks are freed here.
  Free_Wind_Snow_Tables(&back);
  Free_Wind_Snow_Tables(&other);
}
