// Masonry and aluminium blocks.

#include <gtest/gtest.h>

#include <string>

#include "annex/na_ec6_block.hpp"
#include "annex/na_ec9_block.hpp"
#include "stream_helpers.hpp"

using test_streams::All_Text;
using test_streams::From_Text;

namespace {

// No Init function runs here, so the code values that the tests find after damaged text come from
// the reader itself.
NA_EC6_Block Read_EC6(const std::string& text) {
  NA_EC6_Block b{};
  std::FILE* f = From_Text(text);
  Read_NA_EC6_Block(f, &b);
  std::fclose(f);
  return b;
}

NA_EC9_Block Read_EC9(const std::string& text) {
  NA_EC9_Block b{};
  std::FILE* f = From_Text(text);
  Read_NA_EC9_Block(f, &b);
  std::fclose(f);
  return b;
}

}  // namespace

TEST(NA_EC6, RoundTripToSixDecimals) {
  NA_EC6_Block g;
  Init_NA_EC6_Block_German(&g);
  // Seven decimals, one more than the section stores: the text holds 1.234568.
  g.gamma_M_acc = 1.2345678;
  std::FILE* f = std::tmpfile();
  Write_NA_EC6_Block(f, &g);
  const std::string text = All_Text(f);
  std::fclose(f);
  EXPECT_EQ(text, " 1\n 1 1.500000 1.234568 1.200000 1.000000\n");
  NA_EC6_Block r = Read_EC6(text);
  EXPECT_EQ(r.variant, 1);
  EXPECT_NEAR(r.gamma_M_acc, 1.234568, 1e-9);
  // The two blocks still differ by about 2e-7 in gamma_M_acc, so the comparison has to tolerate
  // the rounding of the file.
  EXPECT_EQ(Equal_NA_EC6_Block(&r, &g), 1);
  r.variant = 0;
  EXPECT_EQ(Equal_NA_EC6_Block(&r, &g), 0);
}

// A damaged or version-0 section must never leave a factor of zero: the
// masonry strengths are divided by them.
TEST(NA_EC6, DamagedSectionsKeepTheCodeValues) {
  // In order: version 0 with a full set of values, a section that ends after its version, an empty
  // file, and a value line that breaks off at its third entry.
  for (const char* text : {" 0\n 1 2.0 2.0 2.0 2.0\n", " 1\n", "", " 1\n 0 1.7 x\n"}) {
    NA_EC6_Block r = Read_EC6(text);
    EXPECT_GT(r.gamma_M, 1.0) << text;
    EXPECT_DOUBLE_EQ(r.gamma_M_acc, 1.5) << text;
    EXPECT_DOUBLE_EQ(r.gamma_M_sls, 1.0) << text;
  }
  // What was read before the break stays: 1.7 is kept, while gamma_M_acc, where the x stands,
  // falls back to 1.5.
  EXPECT_DOUBLE_EQ(Read_EC6(" 1\n 0 1.7 x\n").gamma_M, 1.7);
}

TEST(NA_EC9, VersionsOfTheSection) {
  // A version 1 section has only three factors: 1.2 fills value[0] and value[1], 1.3 and 1.4 go to
  // the next two, and the rest keep their defaults.
  NA_EC9_Block r = Read_EC9(" 1\n 0\n 1.2 1.3 1.4\n");
  EXPECT_EQ(r.version, 1);
  EXPECT_DOUBLE_EQ(r.value[0], 1.2);
  EXPECT_DOUBLE_EQ(r.value[1], 1.2);
  EXPECT_DOUBLE_EQ(r.value[2], 1.3);
  EXPECT_DOUBLE_EQ(r.value[3], 1.4);
  EXPECT_DOUBLE_EQ(r.value[4], 1.25);
  EXPECT_DOUBLE_EQ(r.value[9], 1.2);

  // With version 0 the 2s are ignored in favour of the defaults, yet the version read is still
  // reported.
  r = Read_EC9(" 0\n 1\n 2 2 2\n");
  EXPECT_EQ(r.version, 0);
  EXPECT_DOUBLE_EQ(r.value[0], 1.1);
  EXPECT_DOUBLE_EQ(r.value[7], 3.0);

  NA_EC9_Block m;
  Init_NA_EC9_Block_Marked(&m);
  // Differs from the default 1.2, so the round trip shows that the tenth value, alone on the last
  // line, is read back.
  m.value[9] = 1.0;
  std::FILE* f = std::tmpfile();
  Write_NA_EC9_Block(f, &m);
  const std::string text = All_Text(f);
  std::fclose(f);
  EXPECT_EQ(text,
            " 4\n 1\n 1.100000 1.100000 1.250000 1.250000 1.250000 1.100000 1.250000 "
            "3.000000 1.000000\n 1.000000\n");
  r = Read_EC9(text);
  EXPECT_EQ(Equal_NA_EC9_Blocks(&r, &m), 1);
}

TEST(NA_EC9, EqualityAndCopy) {
  NA_EC9_Block a, b;
  Init_NA_EC9_Block(&a);
  Init_NA_EC9_Block(&b);
  // The version takes no part in the comparison, whereas extra_flag does.
  b.version = 1;
  EXPECT_EQ(Equal_NA_EC9_Blocks(&a, &b), 1);
  b.extra_flag = 1;
  EXPECT_EQ(Equal_NA_EC9_Blocks(&a, &b), 0);
  EXPECT_EQ(Equal_NA_EC9_Blocks(&a, nullptr), 0);
  b.value[5] = 1.3;
  Copy_NA_EC9_Block(&a, &b);
  // b holds version 1, so the copy does not carry over the version of its source.
  EXPECT_EQ(a.version, 4);
  EXPECT_EQ(a.extra_flag, 1);
  EXPECT_DOUBLE_EQ(a.value[5], 1.3);
}
