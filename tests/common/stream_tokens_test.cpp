// The option texts' numbers: decimal numbers as the writers print them.
#include <gtest/gtest.h>

#include <string>

#include "common/stream_tokens.hpp"

TEST(StreamTokens, OnlyDecimalNumbersAreNumbers) {
  const struct {
    const char* token;
    bool number;
    double value;
  } cases[] = {
      {"16.000000", true, 16},  {"-0.5", true, -0.5},   {"+3", true, 3},
      {".25", true, 0.25},      {"7.", true, 7},        {"1e5", true, 1e5},
      {"2.5E-3", true, 0.0025}, {"nan", false, 0},      {"-nan", false, 0},
      {"inf", false, 0},        {"-INF", false, 0},     {"infinity", false, 0},
      {"0x1p7", false, 0},      {"0x10", false, 0},     {"1e999", false, 0},
      {"1e", false, 0},         {"e5", false, 0},       {".", false, 0},
      {"-", false, 0},          {"1.2.3", false, 0},    {"5x", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(Stream_Decimal_Number(c.token, &v), c.number) << c.token;
    EXPECT_DOUBLE_EQ(v, c.number ? c.value : -1) << c.token;
  }
  // Read from a stream: the value stays where the token is none.
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs(" 2.5\n0x1p7 ", f);
  std::rewind(f);
  double v = 0;
  EXPECT_TRUE(Stream_Read_Double(f, &v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(Stream_Read_Double(f, &v));
  EXPECT_EQ(v, 2.5);
  std::fclose(f);
}
