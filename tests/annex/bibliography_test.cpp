// The references of the design codes.

#include "annex/bibliography.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "annex/designation.hpp"
#include "common/text/cp850.hpp"
#include "na_program_fixture.hpp"

using namespace na_programs;

namespace {
class Bibliography : public Program_Fixture {};
}  // namespace

// Runs a table of cases through one fixture, then checks single lines and the whole code range.
// Codes 33 and -1 lie outside the known range and give one empty line, while codes 6 and 7 give no
// line at all, so a count of 0 and an empty text are different answers.
TEST_F(Bibliography, LinesByCodeAnnexAndSwitches) {
  const struct {
    int code;
    const char* annex;
    int edition, fire;
    int lines;
    const char* first;  // the first line, or null
  } cases[] = {
      {4, "EC-Standardparameter", 1, 0, 3, "EN 1992-1-1, Eurocode 2: Bemessung und Konstruktion von "
                                           "Stahlbeton- und Spannbetonbauteilen -"},
      {4, "Deutschland", 1, 0, 4, nullptr},
      {19, "Deutschland", 1, 0, 6, nullptr},
      {19, "EC-Standardparameter", 1, 0, 3, nullptr},
      {6, "Deutschland", 1, 0, 0, nullptr},
      {7, "Deutschland", 1, 0, 0, nullptr},
      {33, "Deutschland", 1, 0, 1, ""},
      {-1, "Deutschland", 1, 0, 1, ""},
      {1, "Deutschland", 1, 0, 4, nullptr},
      {1, "Deutschland", 0, 0, 3, nullptr},
      {10, "Deutschland", 1, 0, 4, "EN 1992-1-2, Eurocode 2: Bemessung und Konstruktion von "
                                   "Stahlbeton- und Spannbetontragwerken -"},
      {10, "Deutschland", 1, 1, 4, "ENV 1992-1-2, Eurocode 2 (Vornorm): Planung von Stahlbeton- "
                                   "und Spannbetontragwerken -"},
      {10, "EC-Standardparameter", 1, 1, 3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.annex);
    Activate(c.annex);
    Set_DIN_1045_1_Edition(c.edition);
    Set_EC2_Fire_Prestandard(c.fire);
    // Starts each case with null pointers, so a first line left by the case before cannot satisfy
    // the comparison below.
    const char* lines[kBibliography_Lines] = {};
    EXPECT_EQ(Standards_Bibliography(c.code, lines), c.lines);
    if (c.first) {
      EXPECT_STREQ(lines[0], c.first);
    }
  }
  // The last case leaves the fire switch at 1, so both switches go back to edition 1 and fire 0
  // before the checks that follow.
  Set_DIN_1045_1_Edition(1);
  Set_EC2_Fire_Prestandard(0);

  // The German lines of code 1 follow the edition; the last line of code
  // 19 is the German supplement.
  Activate("Deutschland");
  const char* lines[kBibliography_Lines] = {};
  // The count is asserted, not just expected, because lines[5] is read next and is only filled
  // when six lines came back.
  ASSERT_EQ(Standards_Bibliography(19, lines), 6);
  EXPECT_STREQ(lines[5], "  Teil 10: Ergänzende Bestimmungen, Ausgabe Mai 2012"_cp);
  Set_DIN_1045_1_Edition(0);
  ASSERT_EQ(Standards_Bibliography(1, lines), 3);
  EXPECT_STREQ(lines[1], "  Ausgabe August 2008");
  Set_DIN_1045_1_Edition(1);

  // Every code answers, no line reaches the 110-byte limit.
  for (int code = 0; code <= 32; ++code) {
    // Runs with the German annex, edition 1 and fire 0, as set above.
    const int n = Standards_Bibliography(code, lines);
    EXPECT_EQ(n == 0, code == 6 || code == 7) << code;
    // strlen leaves out the closing null, so a line of 108 bytes still passes and takes 109 bytes
    // with it.
    for (int i = 0; i < n; ++i) EXPECT_LT(std::strlen(lines[i]), 109u) << code << ": " << lines[i];
  }
}
