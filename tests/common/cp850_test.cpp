/*
 * Checks the conversion between UTF-8 text and code page 850 in both directions. Literals with _cp
 * and _cpv are compared with bytes written as hex escapes, and run-time conversion is checked by
 * round trips and by damaged input. The viewer functions differ from the plain ones in that some
 * bytes show a symbol instead of the code page's own character.
 */
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string_view encoded;
  std::string expected;
};

TEST(Cp850Literal, GivesTheCodePageBytes) {
  const Case cases[] = {
      {"Ä Ö Ü ä ö ü ß"_cpv, "\x8E \x99 \x9A \x84 \x94 \x81 \xE1"},
      {"m² 30° ±"_cpv, "m\xFD 30\xF8 \xF1"},
      {"╬b fett ╬r"_cpv, "\xCE" "b fett \xCE" "r"},
      {"║ └ ·"_cpv, "\xBA \xC0 \xFA"},
      {"Lesefehler !!!"_cpv, "Lesefehler !!!"},
      {""_cpv, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(c.encoded), c.expected);
}

TEST(Cp850Literal, IsUsableAsCString) {
  const char* s = "Größe"_cp;
  EXPECT_STREQ(s, "Gr\x94\xE1" "e");
  // These hold at compile time. The ä takes two bytes in UTF-8 but one here, so "äb" has size 2.
  static_assert("äb"_cpv.size() == 2);
  static_assert("╬"_cpv[0] == '\xCE');
}

// Joined with run-time text, in the forms that clang 14 once failed on.
TEST(Cp850Literal, JoinsWithRunTimeText) {
  const char* name = "Lauf";
  const std::string joined = std::string("Größe "_cp) + name;
  const std::vector<std::string> lines = {"1", "Höhe"_cp, std::string("²"_cpv) + name};
  EXPECT_EQ(joined, "Gr\x94\xE1" "e Lauf");
  EXPECT_EQ(lines, (std::vector<std::string>{"1", "H\x94he", "\xFDLauf"}));
}

TEST(Cp850Mapping, PlainRoundTripOfEveryByte) {
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(cp850::FromUtf8(cp850::ToUtf8(all)), all);
}

TEST(Cp850Mapping, ViewerFontShowsSymbols) {
  EXPECT_EQ(cp850::ViewerToUtf8("\xBA \xC0 \xFA \xFD \xF3 \xF2 \x89 \xBE"), "α γ ³ ² ≤ ≥ ‰ ε");
  // the Greek letters of the result texts
  EXPECT_EQ(cp850::ViewerToUtf8("\xE0\xBB\xC0\xA3\xBE\xC1\xB0\xC5\xC6\xC7\xCB\xCC\xB2\xD6\xDA\xBC\xB8"),
            "αβγΔεηθλμνρσΣτφχψ");
  // The same bytes as at the start of the viewer text above: \xBA is ║ in the code page but α in
  // the viewer font.
  EXPECT_EQ(cp850::ToUtf8("\xBA\xC0\xFA"), "║└·");
  EXPECT_EQ(cp850::ViewerToUtf8("Straße"_cpv), "Straße");
}

TEST(Cp850Mapping, ViewerGlyphOfEveryByte) {
  // The symbol where the viewer table has one, the code page's own
  // character elsewhere.
  for (int b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    std::string expected = cp850::ToUtf8(std::string(1, static_cast<char>(byte)));
    for (const auto& s : cp850::kViewerSymbols)
      if (s.byte == byte) {
        expected.clear();
        cp850::AppendUtf8(expected, s.glyph);
      }
    std::string shown;
    cp850::AppendUtf8(shown, cp850::ViewerGlyph(byte));
    EXPECT_EQ(shown, expected) << "byte " << b;
  }
}

TEST(Cp850Mapping, UnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(cp850::FromUtf8("a€b"), "a?b");
  EXPECT_EQ(cp850::FromUtf8("a\xFF" "b"), "a?b");
  // \xC3 opens a two-byte sequence. Cut off by the end of the text it gives one question mark;
  // followed by a byte that cannot continue it, it gives one as well, and that byte is kept.
  EXPECT_EQ(cp850::FromUtf8("ab\xC3"), "ab?");
  EXPECT_EQ(cp850::FromUtf8("a\xC3(b"), "a?(b");
}

}  // namespace
