/*
 * Plots dimension lines into a temporary stream and checks the records and return values that come
 * back. Cases are judged by counting record prefixes, by joining the quoted texts or by comparing
 * the raw output. The stream accumulates, so Reset starts a fresh one between cases; other
 * plotting state, such as the end flags and the text staggering, survives it.
 */
#include "doc_fixture.hpp"
#include "document/dimensions.hpp"
#include "document/primitives.hpp"

class DimensionTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    Set_Dimension_Ends(0);
    Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, 1, 1);
    Clear();
    // Clear closes the old stream and opens another, so the plotting state has to be pointed at
    // the new one before anything is drawn.
    Grafic_State.document = doc;
  }
  int Count(const std::string& what) {
    std::string t = Text();
    int n = 0;
    for (size_t p = 0; (p = t.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  }
  // The quoted texts of the records, joined by "|".
  std::string Texts() {
    std::string t = Text(), out;
    for (size_t p = 0; (p = t.find('\xAE', p)) != std::string::npos; ++p) {
      size_t q = t.find('\xAF', p);
      if (!out.empty()) out += "|";
      out += t.substr(p + 1, q - p - 1);
    }
    return out;
  }
  void Reset() {
    Clear();
    Grafic_State.document = doc;
  }
};

TEST_F(DimensionTest, EndFlags) {
  struct Case { int flags; int lines; int dots; } cases[] = {
      {0, 5, 0},        // line, two extension lines, two ticks
      {3, 1, 0},        // neither extension lines nor marks
      {8, 3 + 64, 2},   // dots: filled circle and 32-line outline each
      {9, 2 + 32, 1},   // second point only
  };
  for (const Case& c : cases) {
    Reset();
    Set_Dimension_Ends(c.flags);
    Plot_Dimension_Line(0, 0, 5, 0, 0.1, "5", "", 0, 3);
    EXPECT_EQ(Count(" 1  "), c.lines) << c.flags;
    EXPECT_EQ(Count(" 18 32"), c.dots) << c.flags;
  }
  Reset();
  EXPECT_EQ(Plot_Dimension_Line(1, 1, 1.004, 1, 0.1, "x", "", 0, 0), 0.0);
  EXPECT_EQ(Text(), " 30\n 52\n 31\n 53\n");
}

TEST_F(DimensionTest, StaggeredTexts) {
  EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1, "a", "", 2, 0), 2.0);
  EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1, "a", "", 2, 0), 3.2);
  EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1, "a", "", 2, 0), 2.0);
  // After 2.0, 3.2, 2.0 the alternation would be due for 3.2. This call returns 0 and the next one
  // starts at 2.0 again, although Reset leaves that state alone.
  EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1, "a", "", 0.5, 0), 0.0);
  Reset();
  EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1, "a", "", 2, 0), 2.0);
  // The text sits 5.6 h above the line's middle.
  EXPECT_NE(Text().find(" 10 0.500000 0.560000 0.500000 0.560000 210 \xAE" "a\xAF"),
            std::string::npos)
      << Text();
}

TEST_F(DimensionTest, ValueTexts) {
  // Lengths below 1 print in hundredths, others with two decimals, both rounded to half a
  // hundredth: 0.122 is 12.2 and prints 12, 2.346 is 234.6 and becomes 234.5, whose final 5 is a
  // text of its own.
  struct Case { double length; const char* texts; } lengths[] = {
      {0.125, "12|5"}, {0.122, "12"}, {0.998, "100"}, {1.0, "1.00"}, {2.346, "2.34|5"},
      {2.349, "2.35"},
  };
  for (const Case& c : lengths) {
    Reset();
    Plot_Dimension_Length(0, 0, c.length, 0, 0.1);
    EXPECT_EQ(Texts(), c.texts) << c.length;
  }
  Reset();
  EXPECT_EQ(Plot_Dimension_Length(0, 0, 0.005, 0, 0.1), 0.0);
  EXPECT_EQ(Text(), "");

  // With the negative unit 1.23 / 0.1 = 12.3 keeps its 3; rounding to halves would print 12|5.
  struct Unit { double u, length; const char* texts; } units[] = {
      {0.1, 2.55, "25|5"}, {-0.1, 1.23, "12|3"}, {0.01, 1.5, "1.50"},
  };
  for (const Unit& c : units) {
    Reset();
    Plot_Dimension_In_Unit(0, 0, 0, c.length, 0, 0.1, c.u);
    EXPECT_EQ(Texts(), c.texts) << c.u << " " << c.length;
  }
  Reset();
  EXPECT_EQ(Plot_Dimension_Value(0, 0, 1, 0, 0.1, 0.0, 0), 0.0);
  EXPECT_EQ(Text(), "");
  Plot_Dimension_Decimal(0, 0, 4.0, 0, 0.1, 0);
  EXPECT_EQ(Texts(), "4| ");
}

TEST_F(DimensionTest, ChainAndLevelMarks) {
  // The points come unsorted. Ordered along the chain direction they are 0, 1, 2, which gives two
  // fields of 1.00 and none of 2.00.
  double x[3] = {2.0, 0.0, 1.0}, y[3] = {0.3, 0.1, 0.2};
  Plot_Dimension_Chain(3, x, y, 0, 0, 5, 0, 0.1);
  EXPECT_EQ(Texts(), "1.00|1.00");

  Open_UVD_Grafic_Plain(nullptr, 10, 10, 0, 0, 1, 1);  // both axes backwards
  Reset();
  Plot_Level_Mark(5, 5, "+1.20", 1, 1.0);
  // The upper corners lie at higher y on paper: lower in drawing units.
  EXPECT_NE(Text().find(" 18 3 5.000000 5.000000 5.160000 4.780000 4.840000 4.780000"),
            std::string::npos)
      << Text();
  EXPECT_EQ(Texts(), "+1.20");
}
