// The page-layout calls, the text length and the number formatter.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/text/cp850.hpp"
#include "host/layout.h"

namespace {

std::string ReadBack(FILE* f) {
  std::string out;
  std::rewind(f);
  int c;
  while ((c = std::fgetc(f)) != EOF) out += static_cast<char>(c);
  return out;
}

TEST(LayoutCalls, EachCallRecordsItsKeywordLines) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  UVD_setFlags(f, 0x380);
  UVD_setLayout(f, 0x1011);
  UVD_setYPositionCM(f, 1, -0.38f);
  UVD_setYPositionCM(f, 4, 0.0f);
  UVD_reserveSpaceCM(f, 3.0f);
  UVD_setMarginsCM(f, 1, 0.4f, 0.0f);
  UVD_setMarginsChar(f, 0x80001, 1.5f, 7, 0.0f, 7);
  UVD_pushMargins(f);
  UVD_popMargins(f, 0x100000);
  UVD_resetMaxMargin(f);
  UVD_storeYPosition(f, 3);
  UVD_restoreYPosition(f, 3);
  UVD_setBookmark(f, 16, "Kr\xe1" "fte\nneu");
  UVD_setBookmark(f, 17, nullptr);
  UVD_setConvertionFlags(f, 1);
  EXPECT_EQ(ReadBack(f),
            "#SETFLAGS\n0x380\n#SETLAYOUT\n0x1011\n#SETYPOS\n1 -0.38\n#SETYPOS\n4 0\n"
            "#RESERVESPACE\n3\n#SETMARGINS\n1 0.400000 0.000000\n"
            "#SETMARGINSCHAR\n524289 1.5 7 0 7\n#PUSHMARGINS\n#POPMARGINS\n1048576\n"
            "#RESETMAXMARGIN\n#STOREYPOS\n3\n#RESTOREYPOS\n3\n"
            "#BOOKMARK\n16\n Kr\xe1" "fte neu\n#BOOKMARK\n17\n#SETCONVERSION\n1\n");
  std::fclose(f);
  // A null document takes every call without effect.
  UVD_setYPositionCM(nullptr, 1, 1.0f);
  UVD_setBookmark(nullptr, 0, "x");
  UVD_pushMargins(nullptr);
}

TEST(LayoutCalls, StringLengthCountsCellsNotMarkup) {
  struct Case {
    const char* text;
    int cells;
  } cases[] = {
      {"", 0},
      {"Bewehrung", 9},
      {"cm╬/2╬r"_cpv.data(), 3},
      {"╬H╬_Punktkoordinaten╬r"_cpv.data(), 16},
      {"╬{╬L 0 -1 -1 0.5 0.5 }ab"_cpv.data(), 2},
      {"\xcc\xba\xfd", 3},  // high bytes: one cell each
      {"ab\xce", 2},        // a markup byte at the end
      {"a\xce{\xceR 1 2", 1},  // an inline command without its end
  };
  for (const auto& c : cases) EXPECT_EQ(MT_String_Length(c.text), c.cells) << c.text;
  EXPECT_EQ(MT_String_Length(nullptr), 0);
}

TEST(LayoutCalls, FormatNumberFieldsAndCompactFactors) {
  struct Case {
    double v;
    int flags, width, p4, decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, 6, 0, 2, "  2.50"},
      {2.5, 0, 6, 2, 2, "  2.50"},
      {3.49, 16, 4, 0, 0, "   3"},
      {12345.678, 0, 4, 0, 2, "12345.68"},
      {-0.001, 0, 6, 0, 2, "  0.00"},
      {-1.256, 0, 7, 0, 1, "   -1.3"},
      {31000.0, 0, 10, 0, 1, "   31000.0"},
      {1.35, 0x372, 20, 5, 2, "1.35"},
      {1.50, 0x372, 20, 5, 2, "1.5"},
      {2.0, 0x372, 20, 5, 2, "2"},
      {0.9, 0x372, 20, 5, 2, "0.9"},
      {-0.004, 0x372, 20, 5, 2, "0"},
      {1.005e-3, 0x372, 20, 5, 2, "0"},
  };
  char buf[64];
  for (const auto& c : cases)
    EXPECT_STREQ(formatNumber(c.v, c.flags, c.width, c.p4, c.decimals, buf), c.text) << c.v;
  // The compact form stays within nine characters.
  EXPECT_LE(std::string(formatNumber(123456789.123, 0x372, 20, 5, 2, buf)).size(), 9u);
  EXPECT_LE(std::string(formatNumber(-98765432.1, 0x372, 20, 5, 2, buf)).size(), 9u);
  // Without a buffer the library's own holds the text.
  EXPECT_STREQ(formatNumber(4.0, 0, 5, 2, 2, nullptr), " 4.00");
}

TEST(LayoutCalls, FormatNumberFieldsAreThoseOfTheCLibrary) {
  // Values of every kind against "%*.*f": exact halves at the last decimal
  // (rounded to even), decimals near a half, whole numbers, subnormals,
  // values up to and past 64-bit scaled digits, any bit pattern.
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return seed;
  };
  char buf[64], want[64];
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(next() % 11);
    const int width = static_cast<int>(next() % 24);
    double v;
    switch (i % 5) {
      case 0:  // a tie: k + 1/2 at the last decimal, or a neighbour of it
        v = (static_cast<double>(next() % 2000000) + 0.5) / std::pow(10.0, decimals % 4);
        if (i % 3 == 0) v = std::nextafter(v, i % 2 ? 1e300 : -1e300);
        break;
      case 1:
        v = static_cast<double>(next() % 100000000) / std::pow(10.0, next() % 9);
        break;
      case 2:  // log-uniform from 1e-14 to 1e20
        v = std::pow(10.0, -14.0 + 34.0 * static_cast<double>(next() % 1000000) / 1e6);
        break;
      case 3:
        v = std::bit_cast<double>(next());
        break;
      default:
        v = std::ldexp(static_cast<double>(next() % 1000), -1074 + static_cast<int>(next() % 1100));
    }
    if (!std::isfinite(v)) continue;
    if (next() % 2) v = -v;
    const bool integer = i % 7 == 0;
    const int d = integer ? 0 : decimals;
    double shown = std::fabs(v) * std::pow(10.0, d) < 0.5 ? 0.0 : v;
    if (std::fabs(shown) >= 1e30) shown = shown > 0 ? 1e30 : -1e30;
    std::snprintf(want, sizeof want, "%*.*f", width, d, shown);
    ASSERT_STREQ(formatNumber(v, integer ? 16 : 0, width, 0, decimals, buf), want)
        << std::hexfloat << v << " width " << width << " decimals " << decimals;
  }
}

}  // namespace
