/*
 * Draws arrows, load rows, supports and labels and checks their geometry by parsing the written
 * records back into numbers. Open precedes a drawing that is checked on its own, because it resets
 * the plotting state and drops earlier output. Recorded coordinates are drawing units times the
 * scale, so a drawing at scale 0.5 is expected at half size. Tests that switch the fill patterns
 * off switch them on again before they end, since the setting is shared.
 */
#include <cmath>

#include "document/arrows.hpp"
#include "document/labels.hpp"
#include "document/load_rows.hpp"
#include "document/supports.hpp"
#include "figure_records.hpp"

namespace {
constexpr double kPi = 3.141592653589793;
}

// ---- arrows and load symbols ----------------------------------------------

TEST_F(FigureTest, ArrowHeadVariants) {
  Open();
  // The head is as long as the whole arrow, 0.5, so the shaft shrinks to a point but is still
  // written. The other three lines outline the head, whose base corners lie half the width, 0.1,
  // beside the axis.
  Plot_Arrow_Head(1, 1, 0, 0.5, 0.5, 0.2, 1);  // bare outlined head
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_LINE(lines[0], 0.5, 1, 0.5, 1);  // shaft of length zero
  EXPECT_LINE(lines[1], 1, 1, 0.5, 0.9);
  EXPECT_EQ(Count(" 30\n"), 1);

  Open();
  Plot_Arrow_Head(1, 1, 0, 1, 0.5, 0.2, 3);
  EXPECT_EQ(Text(), " 30\n 52\n 31\n 53\n");

  Open();
  Set_Plot_Fill_Patterns(0);
  Plot_Arrow_Head(1, 1, kPi, 1, 0.5, 0.2, 2);
  EXPECT_EQ(Count(" 20  0\n"), 1);
  EXPECT_EQ(Records(" 1  ").size(), 1u);
  EXPECT_EQ(Count(" 18 "), 0);
  Set_Plot_Fill_Patterns(1);

  Open();
  Plot_Arrow_Between(0, 0, 2, 0, 0.5, 0.2, 0);  // tip on the first point
  lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_LINE(lines[0], 0, 0, 2, 0);
  EXPECT_NEAR(lines[1][2], 0.5, 1e-9);
}

TEST_F(FigureTest, LabelledArrowAlignsByDirection) {
  // -5 pi/2 is -pi/2 less one full turn and must get the same code, so the alignment may not
  // depend on the angle being within one turn.
  struct Case { double a; int code; } cases[] = {
      {0.0, 212}, {kPi / 2, 226}, {kPi, 209}, {-kPi / 2, 202}, {-5 * kPi / 2, 202},
  };
  for (const Case& c : cases) {
    Open();
    Plot_Arrow_Labelled(0, 0, c.a, 1, 0.3, 0.2, 0, 0.25, "P");
    auto texts = Records(" 10 ");
    ASSERT_EQ(texts.size(), 1u) << c.a;
    EXPECT_EQ(static_cast<int>(texts[0][4]), c.code) << c.a;
    // One head width behind the tail.
    EXPECT_NEAR(texts[0][0], -1.2 * std::cos(c.a), 1e-9) << c.a;
  }
  Open();
  Plot_Arrow_Labelled(0, 0, 0, 1, 0.3, 0.2, 9, 0.25, "Q");  // no arrow, still the text
  EXPECT_EQ(Records(" 1  ").size(), 0u);
  EXPECT_EQ(Texts(), "Q");
}

TEST_F(FigureTest, SpanArrowGapAndTexts) {
  Open(false, 0.5);
  Plot_Span_Arrow(0, 0, 10, 0, "", "4.00");
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 6u);
  // Four characters give g = 1 / 2 = 0.5 drawing units on each side of the middle, so at scale 0.5
  // the line stops at 2.25 and resumes at 2.75.
  const double g = 4 * 0.25 / (4.0 * 0.5);  // from the lower text
  EXPECT_LINE(lines[0], 0, 0, (5 - g) * 0.5, 0);
  EXPECT_LINE(lines[1], (5 + g) * 0.5, 0, 5, 0);
  auto texts = Records(" 10 ");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[1][0], 2.5, 1e-9);  // the lower text in the gap
  EXPECT_NEAR(texts[1][1], 0.0, 1e-9);

  Open(false, 0.5);
  // With an upper text there is no gap: the first half runs right up to the middle at 2.5, and the
  // lower text moves 0.2 below the line.
  Plot_Span_Arrow(0, 0, 10, 0, "l", "4.00");
  lines = Records(" 1  ");
  EXPECT_LINE(lines[0], 0, 0, 2.5, 0);
  EXPECT_NEAR(Records(" 10 ")[1][1], -0.2, 1e-9);
}

TEST_F(FigureTest, PointLoadComesFromAboveOnPaper) {
  Open(true);
  // With y running down, above on paper means smaller y: the tip is at 5, the head takes 0.15, and
  // the shaft runs from 4.85 to the tail at 4.
  Plot_Point_Load_Vertical(2, 5, 1.0, "F");
  auto shaft = Records(" 1  ");
  ASSERT_EQ(shaft.size(), 1u);
  EXPECT_LINE(shaft[0], 2, 5 - 0.15, 2, 4);  // on the negative-y side
  auto head = Records(" 18 3");
  ASSERT_EQ(head.size(), 1u);
  auto text = Records(" 10 ");
  EXPECT_NEAR(text[0][1], 5 - 1 - 1.5 * 0.15, 1e-9);
}

TEST_F(FigureTest, LineLoads) {
  Open();
  Plot_Line_Load_Uniform(1, 1, 1, 2, 1, 0.2, "q");
  EXPECT_EQ(Text(), "");

  Open();
  Plot_Line_Load_Uniform(0, 0, 0.2, 0, 1, 0.2, "q");  // short span: n = 2
  EXPECT_EQ(Count(" 18 3"), 3);
  auto box = Records(" 24  ");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NEAR((box[0][1] + box[0][3]) / 2, 0.5, 1e-9);  // box between base and top line

  Open();
  Plot_Line_Load_Varying(0, 0, 4, 0, 1, 1, 0.2, "q");
  EXPECT_EQ(Count(" 18 3"), 3);
  EXPECT_EQ(Count(" 10 "), 1);  // only the value, no text per arrow
  box = Records(" 24  ");
  EXPECT_NEAR((box[0][1] + box[0][3]) / 2, 0.5, 1e-9);
}

// ---- load rows ------------------------------------------------------------

TEST_F(FigureTest, HorizontalLoadRow) {
  Open();
  // Arrows stand every 200 units, so a length of 400 gets three, each a shaft and two head
  // strokes. The other two lines are the segment and its copy shifted by -50.
  Plot_Load_Row_Horizontal(0, 0, 400, 0, 50, 50);
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 2u + 3 * 3);
  EXPECT_LINE(lines[0], 0, 0, 400, 0);
  EXPECT_LINE(lines[1], -50, 0, 350, 0);
  for (int i = 0; i < 3; ++i) {
    double x = 200.0 * i;
    EXPECT_LINE(lines[2 + 3 * i], x, 0, x - 50, 0);
    EXPECT_LINE(lines[3 + 3 * i], x, 0, x - 17.5, -20);
    EXPECT_LINE(lines[4 + 3 * i], x, 0, x - 17.5, 20);
  }
}

TEST_F(FigureTest, OffsetRowsSides) {
  Open();
  Plot_Load_Row_Vertical(0, 0, 400, 0, -50, -50);
  auto lines = Records(" 1  ");
  EXPECT_LINE(lines[1], 0, -50, 400, -50);  // below the segment
  EXPECT_LINE(lines[2], 0, 0, 0, -50);

  Open();
  Plot_Load_Row_Normal(0, 0, 400, 0, 50, 50);
  // Positive values lie to the left of the direction from the first point to the second, so
  // swapping the points moves the row from y = 50 to y = -50.
  double left = Records(" 1  ")[1][1];
  Open();
  Plot_Load_Row_Normal(400, 0, 0, 0, 50, 50);
  double right = Records(" 1  ")[1][1];
  EXPECT_NEAR(left, 50, 1e-9);
  EXPECT_NEAR(right, -50, 1e-9);
}

TEST_F(FigureTest, TangentialRow) {
  // The span of 600 has arrow places at 0, 300 and 600. Going from 10 to 0 the values there are
  // 10, 5 and 0, and the place with zero gets no arrow, which leaves 2.
  struct Case { double q1, q2; int arrows; } cases[] = {
      {0, 0, 0}, {10, 0, 2}, {10, 10, 3}, {-10, -10, 3},
  };
  for (const Case& c : cases) {
    Open();
    Plot_Load_Row_Tangential(0, 0, 600, 0, c.q1, c.q2);
    EXPECT_EQ(Count(" 30\n"), c.arrows) << c.q1 << " " << c.q2;
  }
  Open();
  Plot_Load_Row_Tangential(0, 0, 600, 0, 10, 10);
  auto lines = Records(" 1  ");
  EXPECT_LINE(lines.back(), 900, 0, 900 - 105, 33);  // the last one beyond P2
  Open();
  Plot_Load_Row_Tangential(0, 0, 600, 0, -10, -10);
  EXPECT_LINE(Records(" 1  ")[1], 0, 0, 300, 0);  // tips toward P1
}

TEST_F(FigureTest, SegmentShorterThanOneIntervalDrawsOnlyItsLines) {
  Open();
  // 150 is less than the spacing of 200, as 250 below is less than 300, so there is no full
  // interval. A division by that zero count could show up as nan, which the last loop looks for.
  Plot_Load_Row_Horizontal(0, 0, 150, 0, 50, 20);
  EXPECT_EQ(Records(" 1  ").size(), 2u);
  EXPECT_EQ(Count(" 30\n"), 0);
  Open();
  Plot_Load_Row_Tangential(0, 0, 250, 0, 10, 10);
  EXPECT_EQ(Records(" 1  ").size(), 1u);
  for (const std::string& l : Lines()) EXPECT_EQ(l.find("nan"), std::string::npos) << l;
}

// ---- supports and details -------------------------------------------------

TEST_F(FigureTest, SupportSymbol) {
  Open();
  // The tip is at (2, 3), the base 0.15 lower and 0.08 to each side, the bar another 0.04 down.
  // With y running down the offsets are added, giving 3.15 and 3.19, so the symbol still hangs
  // downwards on paper.
  Plot_Support_Symbol(2, 3, 0, 5, 0, 1, 1.0);
  auto tri = Records(" 18 3");
  ASSERT_EQ(tri.size(), 1u);
  const double expect[6] = {2, 3, 2.08, 2.85, 1.92, 2.85};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(tri[0][i], expect[i], 1e-9);
  EXPECT_LINE(Records(" 1  ").back(), 2.08, 2.81, 1.92, 2.81);

  Open(true);
  Plot_Support_Symbol(2, 3, 0, 5, 0, 1, 1.0);
  EXPECT_NEAR(Records(" 18 3")[0][3], 3.15, 1e-9);
  EXPECT_LINE(Records(" 1  ").back(), 2.08, 3.19, 1.92, 3.19);

  Open();
  Set_Plot_Fill_Patterns(0);
  Plot_Support_Symbol(2, 3, 0, 5, 1, 1, 1.0);
  EXPECT_EQ(Count(" 20  0\n"), 2);
  EXPECT_EQ(Count(" 18 3 "), 0);
  EXPECT_GT(Records(" 1  ").size(), 4u);  // outline, bar, hinge circle
  Set_Plot_Fill_Patterns(1);
}

TEST_F(FigureTest, GroundHatch) {
  Open();
  Plot_Ground_Hatch(2, 3, 0, 1.0);
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_LINE(lines[0], 2.15, 3, 1.85, 3);
  EXPECT_LINE(lines[1], 1.9, 3, 1.85, 3.1);
}

TEST_F(FigureTest, DetailSymbols) {
  // The outer quarters of the layered strip swap 19 and 1 with the y axis.
  for (bool down : {false, true}) {
    Open(down);
    Plot_Detail_Symbol(0, 0, 2, 5, 5, 0);
    std::string t = Text();
    size_t p19 = t.find(" 20  19\n"), p11 = t.find(" 20  11\n");
    ASSERT_NE(p19, std::string::npos);
    EXPECT_EQ(p19 < p11, !down);
  }
  Open();
  Plot_Detail_Symbol(0, 5, 1, 0, 0, 4);
  EXPECT_EQ(Records(" 1  ").size(), 3u);
  Open();
  Plot_Detail_Symbol(0, 4, 1, 0, 0, 4);
  EXPECT_EQ(Records(" 1  ").size(), 5u);
  Open();
  Plot_Detail_Symbol(0, 7, 1, 0, 0, 0);
  EXPECT_EQ(Records(" 1  ").size(), 2u);
  EXPECT_EQ(Count(" 18 32"), 1);
  Open();
  Plot_Detail_Symbol(0, 8, 1, 0, 0, 0);
  EXPECT_EQ(Text(), " 30\n 52\n 6 0.020000\n 31\n 53\n");
}

TEST_F(FigureTest, HatchedBand) {
  Open();
  Plot_Hatched_Band(0, 0, 10, 0, 1, 3);
  // The band lies to the left of the direction from the first point to the second, so swapping
  // them moves the far edge from y = 1 to y = -1.
  auto poly = Records(" 18 4");
  ASSERT_EQ(poly.size(), 1u);
  const double expect[8] = {0, 0, 10, 0, 10, 1, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(poly[0][i], expect[i], 1e-9);
  EXPECT_EQ(Count(" 20  45\n"), 1);
  Open();
  Plot_Hatched_Band(10, 0, 0, 0, 1, 3);
  EXPECT_NEAR(Records(" 18 4")[0][5], -1, 1e-9);
}

TEST_F(FigureTest, HatchedBandStrokesGoToTheVectorFileOnly) {
  Open();
  FILE* vp = std::tmpfile();
  Grafic_State.vp_stream = vp;
  Plot_Hatched_Band(0, 0, 10, 0, 1, 3);
  // Detached before vp is closed, so that the shared state keeps no pointer to a closed stream.
  Grafic_State.vp_stream = nullptr;
  std::fflush(vp);
  std::rewind(vp);
  std::string v;
  for (int ch; (ch = std::fgetc(vp)) != EOF;) v += static_cast<char>(ch);
  std::fclose(vp);
  int strokes = 0;
  for (size_t p = 0; (p = v.find("-line", p)) != std::string::npos; ++p) ++strokes;
  EXPECT_EQ(strokes, 11);  // from x = 0 ... 10, each ending inside the box
  EXPECT_EQ(v.find("-area"), std::string::npos);
  EXPECT_EQ(Count(" 18 4"), 1);
}

// ---- labels and markers ---------------------------------------------------

TEST_F(FigureTest, BarLabel) {
  Open();
  // The line must be at least 5 long: (3, 3.99) measures about 4.99 and draws nothing, (3, 4)
  // measures exactly 5 and is labelled. A last argument of 0 leaves out the "Nr." part.
  Plot_Bar_Label(0, 0, 3, 3.99, 0.1, 2, 3, 15, 5.13, 0.03, 2, 0);
  EXPECT_EQ(Text(), "");
  Plot_Bar_Label(0, 0, 3, 4, 0.1, 2, 3, 15, 5.13, 0.03, 2, 0);
  EXPECT_EQ(Texts(), " 5.13 cm\xFD|   14/15.0|C=3cm V=2|BSt 500S");
  EXPECT_EQ(Count(" 27 "), 1);
  EXPECT_NE(Text().find("%FONT%\\DURCHM.OCM\n"), std::string::npos);

  Open();
  Plot_Bar_Label(0, 0, 10, 0, 0.1, 0, 9, 12.5, 1, 0.03, 1, 12);
  EXPECT_EQ(Texts(), " 1.00 cm\xFD|   28/12.5|C=3cm V=1|BSt 220/340 Nr. 12");
}

TEST_F(FigureTest, BarLabelOutsideTheTablesIsSkipped) {
  // Each case is one step outside a table: grades run from 0 to 2 and diameter indices from 0 to
  // 9.
  struct Case { int grade, diameter; } cases[] = {{3, 0}, {-1, 0}, {0, 10}, {0, -1}};
  for (const Case& c : cases) {
    Open();
    Plot_Bar_Label(0, 0, 10, 0, 0.1, c.grade, c.diameter, 10, 1, 0.03, 1, 0);
    EXPECT_EQ(Text(), "") << c.grade << " " << c.diameter;
  }
}

TEST_F(FigureTest, SectionLine) {
  Open();
  // A null text drops the leg and arrow at its end, while an empty one, as below, keeps both and
  // drops only the text.
  Plot_Section_Line(0, 0, 10, 0, 0.5, nullptr, "A");
  EXPECT_EQ(Records(" 1  ").size(), 2u);
  EXPECT_EQ(Count(" 18 3"), 1);
  EXPECT_EQ(Texts(), "A");
  auto text = Records(" 10 ");
  // The expected 1.138889 is rounded to six decimals in the record, hence a tolerance of 1e-6
  // where exact values use 1e-9.
  EXPECT_NEAR(text[0][1], 1 + 1.5 * 0.25 / 2.7, 1e-6);  // beyond the leg end

  Open();
  Plot_Section_Line(0, 0, 10, 0, 0.5, "", "A");
  EXPECT_EQ(Records(" 1  ").size(), 3u);
  EXPECT_EQ(Count(" 18 3"), 2);
  EXPECT_EQ(Texts(), "A");

  Open();
  Set_Plot_Fill_Patterns(0);
  Plot_Section_Line(0, 0, 10, 0, 0.5, "B", "B");
  EXPECT_EQ(Count(" 20  0\n"), 1);
  EXPECT_EQ(Count(" 18 "), 0);
  Set_Plot_Fill_Patterns(1);
}

TEST_F(FigureTest, BoldTextAndLeaders) {
  Open();
  // Bold is the same text written four times, with copies displaced by 0.01 to thicken the
  // strokes.
  Plot_Text_Bold(1, 1, "X");
  auto texts = Records(" 2 ");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NEAR(texts[1][0] - texts[0][0], 0.01, 1e-9);
  EXPECT_NEAR(texts[2][1] - texts[0][1], 0.01, 1e-9);
  EXPECT_NEAR(texts[3][0] - texts[0][0], 0.01, 1e-9);

  Open();
  // The percent sign arrives through an argument and must come out unchanged. Trailing blanks are
  // dropped before measuring, so the underline is (6 + 1) * 0.2 = 1.4 long and ends at x = 2.4.
  Plot_Leader_Text(0, 0, 1, 1, 0.2, "%s", "50% ab   ");
  EXPECT_EQ(Texts(), "50% ab");
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LINE(lines[1], 1, 1, 1 + 7 * 0.2, 1);  // six characters without the blanks

  Open();
  Plot_Leader_Text_Flag(0, 0, 1, 1, 1, 0.2, "%s", "Pos 1");
  EXPECT_EQ(Records(" 1  ").size(), 2u);
  EXPECT_EQ(Count(" 20  1\n"), 1);
  EXPECT_EQ(Count(" 4 2\n"), 1);
  EXPECT_EQ(Count(" 18 "), 0);
  Open();
  Plot_Leader_Text_Flag(0, 0, 1, 1, 0, 0.2, "%s", "Pos 1");
  EXPECT_EQ(Records(" 1  ").size(), 5u);
  EXPECT_EQ(Count(" 18 3"), 1);
}
