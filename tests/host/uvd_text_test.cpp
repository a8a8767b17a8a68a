// Number lines of result documents read as the C library reads each number.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "uvd_internal.hpp"

namespace {

using host::uvd::ParseNumbers;

TEST(UvdText, NumbersAreReadAsTheCLibraryReadsThem) {
  const char* const tokens[] = {"0",       "-0",     "12.5",     "-3",      ".5",
                                "-.25",    "1.",     "+7.25",    "1e-5",    "2.5E+3",
                                "4.9e-324", "1e-320", "0.1",     "123456789.123456789",
                                "1.7976931348623157e308", "0.30000000000000004",
                                "3.141592653589793238462643383279", "-0.0", "007.50",
                                "-999999999999999", "9999999999999999", "12345678901234567890",
                                "-1.e5", "1e-400", "-2.5e-310", "0.000000000000001"};
  for (const char* t : tokens) {
    std::vector<double> v;
    ASSERT_TRUE(ParseNumbers(std::string(" \t") + t + "  ", v)) << t;
    ASSERT_EQ(v.size(), 1u) << t;
    EXPECT_EQ(v[0], std::strtod(t, nullptr)) << t;
    EXPECT_EQ(std::signbit(v[0]), std::signbit(std::strtod(t, nullptr))) << t;
  }
  std::vector<double> v;
  ASSERT_TRUE(ParseNumbers("0x1F -0x10 3\t-2.5", v));
  EXPECT_EQ(v, (std::vector<double>{31.0, -16.0, 3.0, -2.5}));
  ASSERT_TRUE(ParseNumbers("", v));
  EXPECT_TRUE(v.empty());
  const std::string with_nul("1 2\0 x", 6);  // a NUL ends the line
  ASSERT_TRUE(ParseNumbers(with_nul, v));
  EXPECT_EQ(v, (std::vector<double>{1.0, 2.0}));
}

TEST(UvdText, DecimalsOfEveryLengthReadAsTheCLibraryReadsThem) {
  // Digits 1..18 with the point at every place, both signs: across the
  // length up to which a short decimal is read in place and beyond.
  std::uint64_t seed = 88172645463325252ull;
  for (int digits = 1; digits <= 18; ++digits)
    for (int point = 0; point < digits; ++point)
      for (int k = 0; k < 40; ++k) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        std::string t = k % 2 ? "-" : "";
        std::uint64_t r = seed;
        for (int d = 0; d < digits; ++d, r /= 10) {
          if (d == point && point > 0) t += '.';
          t += static_cast<char>('0' + (k % 5 == 0 && d == 0 ? 0 : r % 10));
        }
        std::vector<double> v;
        ASSERT_TRUE(ParseNumbers(t, v)) << t;
        ASSERT_EQ(v.size(), 1u) << t;
        EXPECT_EQ(v[0], std::strtod(t.c_str(), nullptr)) << t;
        EXPECT_EQ(std::signbit(v[0]), std::signbit(std::strtod(t.c_str(), nullptr))) << t;
      }
}

TEST(UvdText, ALineWithAnythingButNumbersIsRefused) {
  std::vector<double> v;
  for (const char* line : {"1 x", "1e", "2,5", "-", "1e400", "inf", "nan", "1 2a", "0x", "--1",
                           "-1e400", "-nan", "1.2.3", "1..2", ".", "-.", "1-2", "12.5x", "7\xb0"})
    EXPECT_FALSE(ParseNumbers(line, v)) << line;
}

// The C library's reading of a line, word by word: each blank-separated word
// (up to a NUL) read whole by strtod, or by strtoul for "0x" and "-0x"
// whole numbers, and finite; false at the first word that is not.
bool Read_Word_By_Word(std::string line, std::vector<double>& out) {
  out.clear();
  line = line.substr(0, line.find('\0'));
  for (std::size_t at = line.find_first_not_of(" \t"); at != std::string::npos;
       at = line.find_first_not_of(" \t", at)) {
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const std::string word = line.substr(at, end - at);
    const char* w = word.c_str();
    char* stop = nullptr;
    double v = 0.0;
    if (word.starts_with("0x") || word.starts_with("0X"))
      v = static_cast<double>(std::strtoul(w, &stop, 16));
    else if (word.starts_with("-0x") || word.starts_with("-0X"))
      v = -static_cast<double>(std::strtoul(w + 1, &stop, 16));
    else
      v = std::strtod(w, &stop);
    if (stop == w || *stop != '\0' || !std::isfinite(v)) return false;
    out.push_back(v);
    at = end;
  }
  return true;
}

// Every line of the test documents (result documents of every part, the
// renderer's fixtures) and of a table of lines in the unusual forms, and
// every beginning of each (which cuts numbers at every place: "12.", "-",
// "1e"), reads as the C library reads it word by word, to the bit and the
// sign of every value.
TEST(UvdText, EveryLineOfTheDocumentsReadsAsTheCLibraryReadsItWordByWord) {
  std::size_t lines = 0, number_lines = 0;
  auto check = [&](const std::string& line, const std::string& where) {
    ++lines;
    for (std::size_t cut = line.size() + 1; cut-- > 0;) {
      const std::string part = line.substr(0, cut);
      std::vector<double> got, want;
      const bool read = ParseNumbers(part, got);
      ASSERT_EQ(read, Read_Word_By_Word(part, want)) << where << ": " << part;
      if (!read) continue;
      number_lines += cut == line.size();
      ASSERT_EQ(got.size(), want.size()) << part;
      EXPECT_TRUE(got.empty() || std::memcmp(got.data(), want.data(), got.size() * sizeof(double)) == 0)
          << part;
    }
  };
  for (const char* line : {"1e2\t-0x1A\t+7.5 2.5e-3\t\t-0 .5", " -12.375\t0.1 1.\t-.25 007.50 ",
                           "123456789012345.5 1234567890123456 -9999999999999999",
                           "0x10\t3", "4.9e-324\t-2.5e-310 1e-400", "1 2a", "1e400\t2"})
    check(line, "table");
  check(std::string("1 2\t3\0 4 x", 11), "table");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(STAIRS_SOURCE_DIR "/tests")) {
    if (entry.path().extension() != ".uvd") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) check(line, entry.path().string());
  }
  EXPECT_GT(lines, 1000u);
  EXPECT_GT(number_lines, 300u);
}

}  // namespace
