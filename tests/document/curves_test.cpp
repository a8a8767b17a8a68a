#include <cmath>
#include <vector>

#include "common/memory.hpp"
#include "document/axis_diagram.hpp"
#include "document/ordinate_curve.hpp"
#include "document/value_distribution.hpp"
#include "figure_records.hpp"

namespace {

// A curve along (x1, y1)-(x2, y2) with the stations at 0, 1, 2 ...
struct Curve {
  Curve(double x1, double y1, double x2, double y2, std::vector<double> v) {
    Ordinate_Curve_Init(&c, static_cast<int>(v.size()));
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    for (size_t i = 0; i < v.size(); ++i) {
      c.positions[i] = static_cast<double>(i);
      c.values[i] = v[i];
    }
  }
  ~Curve() { Ordinate_Curve_Free(&c); }
  Ordinate_Curve c;
};

// The records that follow the first line equal to marker.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& marker) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == marker) return {lines.begin() + static_cast<long>(i) + 1, lines.end()};
  return {};
}

}  // namespace

// ---- ordinate curve ---------------------------------------------------------

TEST_F(FigureTest, OrdinateCurveTextsAndSignCircles) {
  struct Case { std::vector<double> values; const char* texts; int circles; };
  const Case cases[] = {
      {{2}, "2.00", 0},                              // one station: its text, no circle
      {{1, 3, 2, 4}, "1.00|3.00|+|2.00|+|4.00", 2},  // turning at 1 and 2
      {{5, 4, 6}, "5.00|+|4.00|+|6.00", 2},          // the start counts as rising
      {{1, 0, 1}, "1.00|+|0.00|+|1.00", 2},          // 0 at a turning point is "+"
      {{-1, -2, -1}, "-1.00|-|-2.00|-|-1.00", 2},
      {{1, 2, 3}, "1.00|3.00", 0},                   // texts only at the ends
  };
  for (const Case& k : cases) {
    Open();
    Curve curve(0, 0, 5, 0, k.values);
    Ordinate_Curve_Draw(&curve.c);
    EXPECT_EQ(Texts(), k.texts);
    EXPECT_EQ(Count(" 18 32 "), k.circles) << k.texts;
  }
  // Stations 1 and 2 of 1, 3, 2, 4: the circle in the middle of the
  // ordinate, the value text 0.3 beyond its tip, positive values on the
  // right of P1->P2 (here below the member).
  Open();
  Curve curve(0, 0, 5, 0, {1, 3, 2, 4});
  Ordinate_Curve_Draw(&curve.c);
  auto texts = Records(" 9 ");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_NEAR(texts[1][0], 1, 1e-9);
  EXPECT_NEAR(texts[1][1], -3.3, 1e-9);
  EXPECT_NEAR(texts[2][0], 1, 1e-9);   // "+" at the circle
  EXPECT_NEAR(texts[2][1], -1.5, 1e-9);
  EXPECT_NEAR(texts[4][1], -1.0, 1e-9);
  auto circles = Records(" 18 32 ");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0][0], 1 + 0.125, 1e-6);  // first point at the radius 0.25 / 2
  EXPECT_NEAR(circles[0][1], -1.5, 1e-6);
}

TEST_F(FigureTest, OrdinateCurveGeometry) {
  // A member upwards: a position beyond its length lands at P2, a positive
  // value on the right (+x); the filled area runs tips, P2, P1.
  Open();
  Curve up(0, 0, 0, 2, {1, 1});
  up.c.positions[0] = 0.5;
  up.c.positions[1] = 9;
  Ordinate_Curve_Draw(&up.c);
  auto poly = Records(" 18 4 ");
  ASSERT_EQ(poly.size(), 1u);
  const double expected[8] = {1, 0.5, 1, 2, 0, 2, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(poly[0][i], expected[i], 1e-9) << i;
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 4u + 2 + 2);  // outline, ordinates, member, fibre
  EXPECT_LINE(lines[5], 0, 2, 1, 2);
  EXPECT_LINE(lines[6], 0, 0, 0, 2);
  EXPECT_LINE(lines[7], 0.1, 0, 0.1, 2);  // the fibre 0.1 cm on the right

  // flip 0: positive values on the left, the fibre stays on the right.
  Open();
  Curve left(0, 0, 4, 0, {1, 1});
  left.c.flip = 0;
  Ordinate_Curve_Draw(&left.c);
  lines = Records(" 1  ");
  EXPECT_LINE(lines[4], 0, 0, 0, 1);
  auto fibre = After(Lines(), " 38 2 0.1 0.1 0");
  ASSERT_EQ(fibre.size(), 1u);
  EXPECT_EQ(fibre[0], " 1  0.000000 -0.100000 4.000000 -0.100000");
  EXPECT_EQ(Count(" 20  11"), 1);

  // A negative pattern writes no pattern record; no fibre when asked.
  Open();
  left.c.fill_pattern = -1;
  left.c.dashed_fibre = 0;
  Ordinate_Curve_Draw(&left.c);
  EXPECT_EQ(Count(" 20 "), 0);
  EXPECT_EQ(Count(" 38 2"), 0);
  EXPECT_EQ(Count(" 18 4 "), 1);

  // A member of 0.05 cm on paper writes nothing.
  Open(false, 0.5);
  Curve tiny(0, 0, 0.1, 0, {1});
  Ordinate_Curve_Draw(&tiny.c);
  EXPECT_EQ(Text(), "");
}

TEST_F(FigureTest, OrdinateCurveCopyOwnsItsArrays) {
  Reset_Live_Alloc_Count();
  Ordinate_Curve a, b;
  Ordinate_Curve_Init(&a, 3);
  Ordinate_Curve_Init(&b, 0);
  EXPECT_EQ(b.positions, nullptr);
  EXPECT_EQ(Get_Live_Alloc_Count(), 2);
  std::snprintf(a.name, sizeof a.name, "%s", "Moment My-1");
  a.values[2] = 7;
  a.decimals = 1;
  Ordinate_Curve_Copy(&b, &a);
  EXPECT_EQ(Get_Live_Alloc_Count(), 4);
  EXPECT_NE(b.values, a.values);
  EXPECT_EQ(b.values[2], 7);
  EXPECT_EQ(b.n, 3);
  EXPECT_EQ(b.decimals, 1);
  EXPECT_STREQ(b.name, "Moment My-1");
  a.values[2] = 8;
  EXPECT_EQ(b.values[2], 7);

  Ordinate_Curve empty;
  Ordinate_Curve_Init(&empty, 0);
  Ordinate_Curve_Copy(&b, &empty);  // no stations: the arrays go
  EXPECT_EQ(b.values, nullptr);
  EXPECT_EQ(Get_Live_Alloc_Count(), 2);
  Ordinate_Curve_Free(&a);
  Ordinate_Curve_Free(&b);
  EXPECT_EQ(Get_Live_Alloc_Count(), 0);
}

// ---- axis diagrams ------------------------------------------------------------

namespace {
Axis_Diagram Diagram(double lo, double hi, double step) {
  Axis_Diagram d;
  Axis_Diagram_Defaults(&d);
  d.x_min = lo;
  d.x_max = hi;
  d.x_step = step;
  std::snprintf(d.x_name, sizeof d.x_name, "x");
  std::snprintf(d.y_name, sizeof d.y_name, "y");
  return d;
}
}  // namespace

TEST_F(FigureTest, AxisDiagramFrame) {
  Axis_Diagram d;
  Axis_Diagram_Defaults(&d);
  Clear();
  EXPECT_EQ(Open_Axis_Diagram(doc, &d), 0);
  EXPECT_DOUBLE_EQ(Grafic_State.x_scale, 0.04);
  EXPECT_DOUBLE_EQ(Grafic_State.y_scale, 0.04);
  auto lines = Lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4], "-0.500000 4.500000 -0.500000 4.500000");  // -12.5 ... 112.5
  EXPECT_EQ(Count(" 10 "), 2);  // the two names, no ticks
  EXPECT_EQ(Count(" 38 2"), 0);
  auto axes = Records(" 1  ");
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_LINE(axes[0], 0, 0, 4, 0);
  EXPECT_LINE(axes[1], 0, 0, 0, 4);
  Close_Axis_Diagram();
  EXPECT_EQ(Lines().back(), " -1");

  // x grows to the left, y downwards: the window turns round.
  d.x_mode = 3;
  d.y_mode = 1;
  Clear();
  Open_Axis_Diagram(doc, &d);
  EXPECT_EQ(Lines()[4], "4.500000 -0.500000 4.500000 -0.500000");
}

TEST_F(FigureTest, AxisDiagramTicks) {
  struct Case { double lo, hi, step; const char* texts; };
  const Case cases[] = {
      {0, 0.2, 0.05, "x|0.05|0.10|0.15|y"},
      {0, 2, 0.5, "x|0.5|1.0|1.5|y"},
      {0, 20, 5, "x|5|10|15|y"},
      {-10, 10, 5, "x|-5|5|y"},        // none at the ends or at 0
      {0, 100, 1e-9, "x|y"},           // too many: none
  };
  for (const Case& k : cases) {
    Axis_Diagram d = Diagram(k.lo, k.hi, k.step);
    Clear();
    EXPECT_EQ(Open_Axis_Diagram(doc, &d), 0);
    EXPECT_EQ(Texts(), k.texts) << k.step;
  }
  // Ticks of 0.1 cm across the axis; the grid dotted over the y range.
  Axis_Diagram d = Diagram(-10, 10, 5);
  d.grid = 1;
  Clear();
  Open_Axis_Diagram(doc, &d);
  const double sx = 4.0 / 20;
  auto lines = Records(" 1  ");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_LINE(lines[1], -5 * sx, -0.1, -5 * sx, 0.1);
  EXPECT_LINE(lines[2], -5 * sx, 0, -5 * sx, 4);
  EXPECT_EQ(Count(" 38 2 0.03 0.05 0"), 2);
  // Labels clear of the axis and its ticks: hanging below it (226) or, in a
  // diagram whose y grows downwards, standing on an anchor above it (202);
  // the y name stands above the arrow (202), with y mode 2 it hangs (226).
  struct Align { int y_mode; std::vector<int> codes; };
  const Align aligns[] = {{0, {226, 226, 202}}, {1, {226, 202, 202}}, {2, {226, 202, 226}}};
  for (const Align& a : aligns) {
    d = Diagram(-10, 10, 5);
    d.y_mode = a.y_mode;
    Clear();
    Open_Axis_Diagram(doc, &d);
    auto texts = Records(" 10 ");
    ASSERT_EQ(texts.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int>(texts[i + 1][4]), a.codes[i]) << i;
  }
  // y ticks left of the axis, labels right-aligned (code 204 + 8).
  d = Diagram(0, 10, -1);
  d.y_step = 50;
  Clear();
  Open_Axis_Diagram(doc, &d);
  auto texts = Records(" 10 ");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NEAR(texts[2][0], -0.15, 1e-9);
  EXPECT_NEAR(texts[2][1], 2.0, 1e-9);
  EXPECT_EQ(static_cast<int>(texts[2][4]), 212);
}

TEST_F(FigureTest, AxisDiagramEmptyRangeAndCurveGraphic) {
  Axis_Diagram d = Diagram(3, 3, 1);
  Clear();
  EXPECT_EQ(Open_Axis_Diagram(doc, &d), 1);
  Close_Axis_Diagram();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Axis_Diagram_Flag, 0);

  // The curve graphic does not depend on that: all points in the first
  // quadrant, the origin still inside, a margin of 1 cm.
  const double x[2] = {1, 2}, y[2] = {1, 3};
  Plot_Curve_Graphic(doc, 2, x, y, 1, 0, 4, 6);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4], "-1.000000 5.000000 -1.000000 7.000000");
  auto segments = Records(" 1  ");
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_LINE(segments[0], 0, 0, 4, 0);
  EXPECT_LINE(segments[1], 0, 0, 0, 6);
  EXPECT_LINE(segments[2], 2, 2, 4, 6);
  EXPECT_EQ(lines.back(), " -1");
  Clear();
  Plot_Curve_Graphic(doc, 2, x, y, 3, 2, 4, 6);
  EXPECT_EQ(Lines()[4], "5.000000 -1.000000 7.000000 -1.000000");

  // No extent in y, no points: nothing.
  const double flat[2] = {0, 0};
  Clear();
  Plot_Curve_Graphic(doc, 2, x, flat, 1, 0, 4, 6);
  Plot_Curve_Graphic(doc, 0, nullptr, nullptr, 1, 0, 4, 6);
  EXPECT_EQ(Text(), "");
}

// ---- value distributions ---------------------------------------------------------

namespace {
// Box from x = -0.26 with h = 0.3: the value area starts at x = 0 and is
// 5 cm wide; the positions 0, 1, 2 ... stand at y = 0, 2, 4 ...
int Distribution(std::vector<double>& v, const char* title = "") {
  std::vector<double> pos;
  for (size_t i = 0; i < v.size(); ++i) pos.push_back(static_cast<double>(i));
  const double top = 2.0 * static_cast<double>(v.size() - 1);
  return Plot_Value_Distribution(-0.26, 0, 5, top, pos.data(), v.data(), static_cast<int>(v.size()),
                                 "L", title, 0.3);
}
}  // namespace

TEST_F(FigureTest, ValueDistributionScale) {
  struct Case { std::vector<double> v; const char* texts; double x0; std::vector<double> ticks; };
  const Case cases[] = {
      {{0, 2, 5}, "2|4|L", 0.0, {2, 4}},
      {{-30, 10}, "0|-20|L", 3.75, {1.25}},  // x(v) = (v + 30) / 8
      {{0.1, 0.45}, "0.2|0.3|0.4|L", 0.0, {0.1 / 0.35 * 5, 0.2 / 0.35 * 5, 0.3 / 0.35 * 5}},
  };
  for (const Case& k : cases) {
    Open();
    std::vector<double> v = k.v;
    EXPECT_EQ(Distribution(v), 1);
    EXPECT_EQ(Texts(), k.texts);
    const double top = 2.0 * static_cast<double>(v.size() - 1);
    auto zero = Records(" 1  ");
    // The outline (n + 2 sides), the zero line, the value axis, the ticks.
    ASSERT_EQ(zero.size(), v.size() + 2 + 2 + k.ticks.size());
    EXPECT_LINE(zero[v.size() + 2], k.x0, 0, k.x0, top);
    EXPECT_LINE(zero[v.size() + 3], 0, top, 5, top);
    for (size_t i = 0; i < k.ticks.size(); ++i)
      EXPECT_LINE(zero[v.size() + 4 + i], k.ticks[i], top - 0.06, k.ticks[i], top + 0.06);
    // The label vertical, 0.8 h + 0.04 left of the zero line.
    auto texts = Records(" 10 ");
    EXPECT_NEAR(texts.back()[0], k.x0 - 0.28, 1e-9);
    EXPECT_NEAR(texts.back()[1], top / 2, 1e-9);
    EXPECT_EQ(Count(" 14 90.000000 0"), 1);
  }
}

TEST_F(FigureTest, ValueDistributionEdgeCases) {
  // Equal values: the ends drawn at zero, the caller's values kept.
  Open();
  std::vector<double> v = {3, 3, 3};
  EXPECT_EQ(Distribution(v), 1);
  EXPECT_EQ(v, (std::vector<double>{3, 3, 3}));
  auto poly = Records(" 18 5 ");
  ASSERT_EQ(poly.size(), 1u);
  const double expected[10] = {0, 0, 0, 0, 5, 2, 0, 4, 0, 4};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(poly[0][i], expected[i], 1e-9) << i;

  // A title raises the box by 1.3 h and stands 0.95 h under it.
  Open();
  v = {0, 2, 5};
  EXPECT_EQ(Distribution(v, "T"), 1);
  auto texts = Records(" 10 ");
  EXPECT_NEAR(texts.back()[1], 0.39 - 0.285, 1e-9);
  EXPECT_NEAR(Records(" 18 5 ")[0][1], 0.39, 1e-9);

  // Too few or too many values, a box without room: nothing.
  for (int n : {1, 101}) {
    Open();
    std::vector<double> many(static_cast<size_t>(n), 1.0);
    EXPECT_EQ(Distribution(many), 0) << n;
    EXPECT_EQ(Text(), "") << n;
  }
  const double pos[2] = {0, 1}, val[2] = {1, 2};
  EXPECT_EQ(Plot_Value_Distribution(0, 0, 0.2, 5, pos, val, 2, "L", "", 0.3), 0);
  EXPECT_EQ(Plot_Value_Distribution(0, 0, 5, 5, pos, val, 2, "L", "T", 4), 0);  // title fills it
  EXPECT_EQ(Text(), "");
}

TEST_F(FigureTest, EvenValueDistributionUsesTheBox) {
  Open();
  const double v[3] = {-1, 1, 3};  // mixed: the zero line at a quarter of the width
  EXPECT_EQ(Plot_Value_Distribution_Even(-0.26, 0, 5, 6, 10, 20, v, 3, "L", "T", 0.3), 1);
  auto poly = Records(" 18 5 ");
  ASSERT_EQ(poly.size(), 1u);
  const double y1 = 0.39;
  EXPECT_NEAR(poly[0][3], y1, 1e-9);
  EXPECT_NEAR(poly[0][5], (y1 + 6) / 2, 1e-9);
  EXPECT_NEAR(poly[0][7], 6, 1e-9);
  auto texts = Records(" 9 ");
  ASSERT_EQ(texts.size(), 2u);  // label and title, fixed alignments
  EXPECT_EQ(static_cast<int>(texts[0][4]), 466);
  EXPECT_NEAR(texts[0][0], 1.25 - 0.28, 1e-9);
  EXPECT_NEAR(texts[1][1], y1 - 0.285, 1e-9);
  EXPECT_EQ(Count(" 13 0.300000"), 0);
  EXPECT_EQ(Plot_Value_Distribution_Even(0, 0, 5, 5, 0, 0.05, v, 3, "L", "", 0.3), 0);
}
