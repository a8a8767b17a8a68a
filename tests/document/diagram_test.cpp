#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/arrows.hpp"
#include "document/diagram.hpp"
#include "document/labels.hpp"
#include "document/primitives.hpp"
#include "document/supports.hpp"
#include "figure_records.hpp"
#include "host/layout.h"

class DiagramTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    Reset_Diagram_State();
    Diagram_Settings_Defaults(&settings);
    records.reserve(16);
  }
  void TearDown() override {
    for (Diagram_Record& r : records) Free_Diagram_Record(&r);
    FigureTest::TearDown();
  }
  // A diagram of constant ordinates on 0 .. 1 in the parts asked for.
  Diagram_Record& Add(double part1, double part2) {
    Diagram_Record r;
    Diagram_Init(&r, part1 != 0 ? 1 : 0, part2 != 0 ? 1 : 0);
    std::strcpy(r.symbol1, "a");
    std::strcpy(r.symbol2, "a");
    std::strcpy(r.index1, "su");
    std::strcpy(r.index2, "so");
    auto fill = [](Diagram_Segment* s, double v) {
      if (!s) return;
      s->start = 0;
      s->end = 1;
      s->main_pair[0] = s->main_pair[1] = v;
    };
    fill(r.segments1, part1);
    fill(r.segments2, part2);
    records.push_back(r);
    return records.back();
  }
  // The internal forces of a simply supported beam of span 4 under q = 10
  // at stations 0.5 apart: shear in part one, moment in part two.
  Diagram_Record& Beam() {
    Diagram_Record r;
    Diagram_Init(&r, 8, 8);
    std::strcpy(r.symbol1, "V");
    std::strcpy(r.index1, "z");
    std::strcpy(r.symbol2, "M");
    std::strcpy(r.index2, "y");
    r.colour_mode = 1;
    auto V = [](double x) { return 10 * (2 - x); };
    auto M = [](double x) { return 10 * x * (4 - x) / 2; };
    for (int i = 0; i < 8; ++i) {
      double a = 0.5 * i, b = a + 0.5;
      for (Diagram_Segment* s : {&r.segments1[i], &r.segments2[i]}) {
        s->start = a;
        s->end = b;
      }
      r.segments1[i].main_pair[0] = V(a);
      r.segments1[i].main_pair[1] = V(b);
      r.segments2[i].main_pair[0] = M(a);
      r.segments2[i].main_pair[1] = M(b);
    }
    records.push_back(r);
    return records.back();
  }
  Diagram_Settings settings{};
  std::vector<Diagram_Record> records;
};

// ---- records --------------------------------------------------------------

TEST_F(DiagramTest, InitCopyAndFree) {
  int live = Get_Live_Alloc_Count();
  Diagram_Record a, b;
  Diagram_Init(&a, 2, 0);
  EXPECT_EQ(a.segments2, nullptr);
  EXPECT_EQ(a.segments1[1].id, -1);
  EXPECT_EQ(a.segments1[1].factors[3], 1.0);
  EXPECT_EQ(a.no_value, -1e100);
  a.segments1[0].texts[2] = Mem_Strdup_Counted("Feld");
  a.segments1[1].main_pair[1] = 7.5;
  Diagram_Init(&b, 0, 3);
  Copy_Diagram_Record(&b, &a);
  EXPECT_EQ(b.count1, 2);
  EXPECT_EQ(b.count2, 0);
  EXPECT_EQ(b.segments2, nullptr);
  ASSERT_NE(b.segments1[0].texts[2], nullptr);
  EXPECT_NE(b.segments1[0].texts[2], a.segments1[0].texts[2]);
  EXPECT_STREQ(b.segments1[0].texts[2], "Feld");
  EXPECT_EQ(b.segments1[0].texts[3], nullptr);
  EXPECT_EQ(b.segments1[1].main_pair[1], 7.5);
  Free_Diagram_Record(&a);
  Free_Diagram_Record(&a);  // harmless
  Free_Diagram_Record(&b);
  EXPECT_EQ(a.count1, 0);
  EXPECT_EQ(a.segments1, nullptr);
  EXPECT_EQ(Get_Live_Alloc_Count(), live);
}

TEST_F(DiagramTest, Resultants) {
  Diagram_Segment s[2];
  Init_Diagram_Segments(2, s);
  s[0].end = 2;
  s[0].main_pair[0] = 1;
  s[0].main_pair[1] = 3;
  double r1 = -1, r2 = -1, z1 = -1, z2 = -1;
  Calc_Diagram_Resultants(&r1, &r2, &z2, &z1, 1, s);
  EXPECT_DOUBLE_EQ(r1, 4.0);
  EXPECT_DOUBLE_EQ(z1, 7.0 / 6.0);
  EXPECT_EQ(r2, 0.0);

  s[0].main_pair[1] = -1;  // no net area: z1 keeps its start value
  Calc_Diagram_Resultants(&r1, nullptr, nullptr, &z1, 1, s);
  EXPECT_EQ(r1, 0.0);
  EXPECT_EQ(z1, 0.0);

  // The inclined segment taken first lifts the reference of the one before.
  s[0].second_pair[0] = s[0].second_pair[1] = 1;
  s[1].start = 2;
  s[1].end = 4;
  s[1].angle = 45;
  Calc_Diagram_Resultants(nullptr, &r2, &z2, nullptr, 2, s);
  EXPECT_DOUBLE_EQ(r2, 2.0);
  EXPECT_NEAR(z2, 2.0, 1e-12);

  s[0].main_pair[1] = 3;
  s[0].third_pair[0] = s[0].third_pair[1] = 2;
  double r3 = 0, z3 = 0;
  Get_Diagram_Resultant(&r3, &z3, 1, s);
  EXPECT_DOUBLE_EQ(r3, 4.0);
  EXPECT_DOUBLE_EQ(z3, 1.0);  // placed by the water ordinates, not by the main pair's shape
  s[0].third_pair[0] = 0;  // triangle 0..10 over 0..2: R = 10 at 2/3 of the depth
  s[0].third_pair[1] = 10;
  Get_Diagram_Resultant(&r3, &z3, 1, s);
  EXPECT_DOUBLE_EQ(r3, 10.0);
  EXPECT_DOUBLE_EQ(z3, 4.0 / 3.0);

  EXPECT_EQ(Diagram_Resultant_Main(0, s), 0.0);
  EXPECT_EQ(Diagram_Resultant_Second(2, nullptr), 0.0);
  r1 = 5;
  Get_Diagram_Resultants(&r1, nullptr, nullptr, nullptr, 0, s);
  EXPECT_EQ(r1, 5.0);
}

TEST_F(DiagramTest, NotationListOfActiveDiagrams) {
  Diagram_Record& a = Add(1, 1);
  std::strcpy(a.description1, "Bewehrung unten");
  Diagram_Record& b = Add(1, 1);
  std::strcpy(b.index1, "x");
  b.active = 0;
  Write_Diagram_Notations(doc, 0, 2, records.data());
  std::string t = Text();
  EXPECT_NE(t.find("a\xCE\\su\xCEr"), std::string::npos) << t;
  EXPECT_NE(t.find("Bewehrung unten"), std::string::npos);
  EXPECT_EQ(t.find("a\xCE\\x"), std::string::npos);
}

// ---- one part ---------------------------------------------------------------

class DiagramPartTest : public DiagramTest {
 protected:
  void Draw(const Diagram_Record& r, int side, double extent, int decimals = 1,
            int inner_pattern = -1) {
    const Diagram_Segment* s = side == 0 ? r.segments1 : r.segments2;
    int n = side == 0 ? r.count1 : r.count2;
    Draw_Diagram_Part(&r, n, s, 1.0, decimals, -1, inner_pattern, r.colour_mode, r.no_value,
                      r.value_kind, r.band_flag, side, 0.0, extent, 1.0, 0.2, 1.0, 1.0,
                      &settings);
  }
  Diagram_Record& Segments(std::initializer_list<std::array<double, 4>> rows) {
    Diagram_Record r;
    Diagram_Init(&r, 0, static_cast<int>(rows.size()));
    int i = 0;
    for (const auto& row : rows) {
      Diagram_Segment& s = r.segments2[i++];
      s.start = row[0];
      s.end = row[1];
      s.main_pair[0] = row[2];
      s.main_pair[1] = row[3];
    }
    records.push_back(r);
    return records.back();
  }
};

TEST_F(DiagramPartTest, SegmentWithoutValueGetsLightningSymbols) {
  Open();
  Diagram_Record& r = Segments({{0, 2, 1, -1e100}});
  Draw(r, 1, 1);
  EXPECT_EQ(Count(" 18 7 "), 3 * 2 + 1);
  EXPECT_EQ(Texts(), "");
}

TEST_F(DiagramPartTest, SignChangeMeetsTheAxisAtTheZeroCrossing) {
  Open();
  Diagram_Record& r = Segments({{0, 2, 2, -2}});
  Draw(r, 1, 2);
  auto tri = Records(" 18 3 ");
  ASSERT_EQ(tri.size(), 2u);  // negative, then positive
  const double negative[6] = {0, 1, -2, 2, 0, 2};
  const double positive[6] = {2, 0, 0, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(tri[0][i], negative[i], 1e-9);
    EXPECT_NEAR(tri[1][i], positive[i], 1e-9);
  }
}

// The outer area of a side lies under its inner one. Where the band is
// closed the two are the same polygon, and a solid inner tint hides the
// outer fill and its edge line: it is not drawn. Under a hatching, or where
// the band is open, the outer area shows and stays.
TEST_F(DiagramPartTest, OuterAreaIsDrawnOnlyWhereItShows) {
  struct Case {
    const char* what;
    int band_flag;
    double second;  // the band's other value
    int inner_pattern;
    std::size_t polygons, lines;
  };
  const Case cases[] = {
      {"no band, solid inner", 0, 0, -1, 1, 1},
      {"closed band, solid inner", 1, 2, -1, 1, 1},
      {"closed band, white inner", 1, 2, 0, 1, 1},
      {"no band, hatched inner", 0, 0, 40, 2, 2},
      {"open band, solid inner", 1, 1, -1, 2, 2},
  };
  for (const Case& c : cases) {
    Open();
    Diagram_Record& r = Segments({{0, 2, 2, 2}});
    r.band_flag = c.band_flag;
    r.segments2[0].second_pair[0] = r.segments2[0].second_pair[1] = c.second;
    Draw(r, 1, 2, 1, c.inner_pattern);
    auto polygons = Records(" 18 4 ");
    EXPECT_EQ(polygons.size(), c.polygons) << c.what;
    // the edge lines of the areas run along the ordinate, at x = 2 or 1
    std::size_t edges = 0;
    for (const auto& l : Records(" 1 "))
      if (l.size() == 4 && l[0] == l[2] && l[1] == 0 && l[3] == 2) ++edges;
    EXPECT_EQ(edges, c.lines) << c.what;
  }
}

// Where a segment goes on from the previous one the join is a dot at the
// common point. It is drawn once, with the segment's edge line inside the
// segment's group where that line has the dot's colour, and else after the
// group in its own colour.
TEST_F(DiagramPartTest, JoinDotIsDrawnOnceInTheColourOfItsLine) {
  struct Case {
    const char* what;
    double v1, v2;  // the second segment's values; the first ends at v1
    bool with_edge_line;
  };
  const Case cases[] = {
      {"same sign", 2, 3, true},
      {"sign change within the segment", -2, 2, false},
  };
  for (const Case& c : cases) {
    Open();
    Diagram_Record& r = Segments({{0, 1, 1, c.v1}, {1, 2, c.v1, c.v2}});
    r.colour_mode = 1;
    Draw(r, 1, 3);
    const auto lines = Lines();
    std::vector<std::size_t> dots;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::istringstream in(lines[i]);
      int code;
      double x1, y1, x2, y2;
      if (in >> code >> x1 >> y1 >> x2 >> y2 && code == 1 && x1 == x2 && y1 == y2) dots.push_back(i);
    }
    ASSERT_EQ(dots.size(), 1u) << c.what;
    ASSERT_LT(dots[0] + 1, lines.size());
    EXPECT_EQ(lines[dots[0] + 1] == " 31", c.with_edge_line) << c.what;
    std::istringstream in(lines[dots[0]].substr(3));
    double x, y;
    in >> x >> y;
    EXPECT_NEAR(x, c.v1, 1e-9) << c.what;
    EXPECT_NEAR(y, 1.0, 1e-9) << c.what;
  }
}

TEST_F(DiagramPartTest, ClippedStartIsLabelledWithTheInterpolatedValue) {
  Open();
  settings.axis_start = 1;
  Diagram_Record& r = Segments({{0, 2, 0, 4}});
  Draw(r, 1, 4);
  EXPECT_EQ(Texts(), "2.0|4.0");
}

TEST_F(DiagramPartTest, JumpIsLabelledOnBothSides) {
  Open();
  Diagram_Record& r = Segments({{0, 1, 10, 10}, {1, 2, 5, 5}});
  Draw(r, 1, 10);
  EXPECT_EQ(Texts(), "10.0|10.0|5.0|5.0");
  auto labels = Records(" 10 ");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_NEAR(labels[1][1], 1 - 1.0 / 15, 1e-6);  // before the boundary
  EXPECT_NEAR(labels[2][1], 1 + 1.0 / 15, 1e-6);  // after it
}

TEST_F(DiagramPartTest, LabelDecimalsAreCapped) {
  Open();
  Diagram_Record& r = Segments({{0, 2, 1, 1}});
  r.value_kind = 1;
  Draw(r, 1, 1, 50);
  EXPECT_EQ(Texts(), "1.000000000|1.000000000");
}

TEST_F(DiagramPartTest, StrongestKinksAreLabelled) {
  Open();
  Diagram_Record& one = Segments({{0, 1, 0, 10}, {1, 2, 10, 10}});
  Draw(one, 1, 10);
  EXPECT_EQ(Texts(), "0.0|10.0");  // a single kink is never labelled
  Open();
  Diagram_Record& two = Segments({{0, 1, 0, 10}, {1, 2, 10, 10}, {2, 3, 10, 0}});
  Draw(two, 1, 10);
  EXPECT_EQ(Texts(), "0.0|0.0|10.0|10.0");  // ends, the extreme, one of two kinks
  auto labels = Records(" 10 ");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_NEAR(labels[3][1], 1 - 1.0 / 15, 1e-6);
}

// ---- layout ---------------------------------------------------------------

TEST_F(DiagramTest, SimplySupportedBeam) {
  Diagram_Record& beam = Beam();
  settings.axis_start = 0;
  settings.axis_end = 4;
  settings.axis_paper_length = 8;
  settings.paper_width = 12;
  EXPECT_LE(Diagram_Draw(doc, settings, nullptr, 1, records.data()), 0);
  std::string texts = "|";
  texts.append(Texts()).append("|");
  for (const char* t : {"|V|", "|z|", "|M|", "|y|", "|20.0|", "|-20.0|", "|0.0|", "|+|", "|-|"})
    EXPECT_NE(texts.find(t), std::string::npos) << t << " in " << texts;
  EXPECT_EQ(Text().rfind("#SHOWGRAFIC", 0), 0u);
  EXPECT_NE(Text().find(" -1\n#SETYPOS"), std::string::npos);
  EXPECT_GT(Get_Diagram_Width(), 0.0);

  double r = 0, z = 0;
  Get_Diagram_Resultants(&r, nullptr, nullptr, &z, beam.count2, beam.segments2);
  EXPECT_NEAR(r, 52.5, 1e-9);  // trapezoids under the parabola
  EXPECT_NEAR(z, 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(Diagram_Resultant_Main(beam.count1, beam.segments1), 0.0);
}

TEST_F(DiagramTest, ShrinkingToFit) {
  for (int i = 0; i < 3; ++i) Add(5, 5);
  struct Case { double paper; int status; const char* text_height; } cases[] = {
      {18.0, 0, " 13 0.200000\n"},
      {17.5, -1, " 13 0.180000\n"},
      {15.8, -1, " 13 0.150000\n"},  // held at 0.15 cm
      {12.0, 1, nullptr},            // even the factor 0.5 is not enough
  };
  for (const Case& c : cases) {
    Clear();
    settings.paper_width = c.paper;
    EXPECT_EQ(Diagram_Draw(doc, settings, nullptr, 3, records.data()), c.status) << c.paper;
    if (c.text_height)
      EXPECT_NE(Text().find(c.text_height), std::string::npos) << c.paper;
    else
      EXPECT_EQ(Text(), "");
  }
  EXPECT_EQ(Get_Diagram_Rows(), 2);
  int rows = 0;
  double scale = 0;
  settings.paper_width = 17.5;
  EXPECT_EQ(Diagram_Measure(settings, 3, records.data(), &rows, &scale), -1);
  EXPECT_EQ(rows, 1);
  EXPECT_NEAR(scale, 9.4 / 30, 1e-12);
}

TEST_F(DiagramTest, ImpossiblePaperEndsWithFailure) {
  Add(5, 5);
  for (double paper : {0.0, -3.0, 1e-6}) {
    for (int no_shrinking : {0, 1}) {
      settings.paper_width = paper;
      settings.no_shrinking = no_shrinking;
      EXPECT_EQ(Diagram_Draw(doc, settings, nullptr, 1, records.data()), 1) << paper;
      EXPECT_EQ(Diagram_Draw_Paged(doc, settings, nullptr, 1, records.data()), 1) << paper;
    }
  }
  EXPECT_EQ(Text(), "");
}

TEST_F(DiagramTest, EmptyAndInactiveSets) {
  EXPECT_EQ(Diagram_Draw(doc, settings, nullptr, 0, records.data()), 0);
  EXPECT_EQ(Text(), "");
  Add(5, 5).active = 0;
  EXPECT_EQ(Diagram_Draw(doc, settings, nullptr, 1, records.data()), 0);
  std::string t = Text();
  EXPECT_EQ(t.rfind("#SHOWGRAFIC", 0), 0u);
  EXPECT_NE(t.find(" 13 0.200000\n 8 6\n 38 0   0\n -1\n"), std::string::npos) << t;
}

TEST_F(DiagramTest, EqualWidths) {
  Add(1, 0);
  Add(10, 0);
  settings.equal_widths = 1;
  settings.paper_width = 17;
  ASSERT_LE(Diagram_Draw(doc, settings, nullptr, 2, records.data()), 0);
  auto polygons = Records(" 18 4 ");
  ASSERT_EQ(polygons.size(), 2u);
  auto width = [](const std::vector<double>& p) {
    return std::fabs(p[0] - p[4]);  // from the ordinate to the axis
  };
  EXPECT_GT(width(polygons[0]), 1.0);
  EXPECT_NEAR(width(polygons[0]), width(polygons[1]), 1e-6);
  EXPECT_EQ(Texts().find("10.0") != std::string::npos, true);  // labels keep the values
}

TEST_F(DiagramTest, PagedDrawing) {
  for (int i = 0; i < 4; ++i) Add(0, 10);
  settings.paper_width = 10;
  settings.no_shrinking = 1;
  EXPECT_EQ(Diagram_Draw_Paged(doc, settings, nullptr, 4, records.data()), 0);
  EXPECT_EQ(Count("#SHOWGRAFIC"), 2);
  EXPECT_EQ(Count("\xAE" "a\xAF"), 4);
  EXPECT_EQ(Count("#SETYPOS\n4 0"), 2);
  EXPECT_NEAR(Get_Diagram_Scale(), 0.35, 1e-12);
}

// ---- label clearance ---------------------------------------------------------

// The normal force of a flight: extremes a text height from either end of
// the axis, so that the end values, the extremes and the symbols compete
// for the same spot; a part two of shear beside it.
TEST_F(DiagramTest, LabelsKeepClearOfEachOtherOfTheLinesAndOfTheAxis) {
  auto Value = [](const std::string& t) { return t.size() > 2 && t.find('.') != std::string::npos; };
  for (int direction : {2, 0}) {
    SCOPED_TRACE(direction);
    for (Diagram_Record& r : records) Free_Diagram_Record(&r);
    records.clear();
    Clear();
    Reset_Diagram_State();
    Diagram_Record r;
    Diagram_Init(&r, 4, 4);
    std::strcpy(r.symbol1, "min/max ");
    std::strcpy(r.index1, "N");
    std::strcpy(r.symbol2, "V");
    std::strcpy(r.index2, "0");
    r.colour_mode = 1;
    const double at[5] = {0.0, 0.131, 1.436, 2.841, 2.95};
    const double n[5] = {0.0, -15.79, -3.13, 10.6, 0.0};
    const double v[5] = {16.3, 12.75, 2.52, -17.56, -22.89};
    for (int i = 0; i < 4; ++i) {
      for (Diagram_Segment* s : {&r.segments1[i], &r.segments2[i]}) {
        s->start = at[i];
        s->end = at[i + 1];
      }
      r.segments1[i].main_pair[0] = n[i];
      r.segments1[i].main_pair[1] = n[i + 1];
      r.segments2[i].main_pair[0] = v[i];
      r.segments2[i].main_pair[1] = v[i + 1];
    }
    records.push_back(r);
    settings.packed_layout = 0;
    settings.paper_width = 16.0;
    settings.axis_scale = 4.0 / 2.95;
    settings.margin_symbol_side = 0.8;
    settings.axis_start = 0.0;
    settings.axis_end = 2.95;
    settings.axis_direction = direction;
    ASSERT_LE(Diagram_Draw(doc, settings, nullptr, 1, records.data()), 0);

    // Text boxes in the drawing's paper centimetres: cap height = the text
    // height, digit advance 0.64 of the font size (text height / 0.73).
    const bool y_down = direction == 2;
    const double H = 0.2, advance = 0.64 * 0.2 / 0.73, axis_length = 4.0;
    struct Box { double x0, x1, y0, y1; std::string text; };
    std::vector<Box> boxes;
    for (const std::string& l : Lines()) {
      if (l.rfind(" 9 ", 0) != 0 && l.rfind(" 10 ", 0) != 0) continue;
      std::istringstream in(l);
      double x, y, x2, y2;
      int record, code;
      in >> record >> x >> y >> x2 >> y2 >> code;
      std::string t = l.substr(l.find('\xAE') + 1);
      t = t.substr(0, t.find('\xAF'));
      const int a = code - 200, hz = a & 7, vt = a & 24;
      const double w = advance * static_cast<double>(t.size());
      Box b;
      b.x0 = hz == 4 ? x - w : hz == 2 ? x - w / 2 : x;
      b.x1 = b.x0 + w;
      const bool grows_up_the_page = vt == 0;
      const bool grows_with_y = grows_up_the_page != y_down;
      b.y0 = grows_with_y ? y : y - H;
      b.y1 = b.y0 + H;
      b.text = t;
      boxes.push_back(b);
    }
    // Symbols and index texts are written as pairs side by side; they form
    // one text. The sign symbols stand inside their areas.
    ASSERT_GE(boxes.size(), 8u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        bool symbol_pair = (a.text == "min/max " && b.text == "N") ||
                           (a.text == "V" && b.text == "0");
        if (symbol_pair || a.text == "+" || a.text == "-" || b.text == "+" || b.text == "-")
          continue;
        bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
        EXPECT_TRUE(apart) << a.text << " and " << b.text;
        // Two values beside each other at one height read as one ("0.0
        // -7.7" at the start of the steep first segment): values that
        // share a height stand at least two digits apart.
        if (Value(a.text) && Value(b.text) && a.y0 < b.y1 && b.y0 < a.y1) {
          EXPECT_TRUE(a.x1 + 2 * advance <= b.x0 || b.x1 + 2 * advance <= a.x0)
              << a.text << " beside " << b.text;
        }
      }
    // No value label lies on a line across its column, nor on an axis.
    for (const auto& ln : Records(" 1 ")) {
      const double length = std::hypot(ln[2] - ln[0], ln[3] - ln[1]);
      const bool across = ln[1] == ln[3] && length > 0, along = ln[0] == ln[2] && length > H;
      for (const Box& b : boxes) {
        if (!Value(b.text)) continue;
        if (across && std::min(ln[0], ln[2]) < b.x1 && b.x0 < std::max(ln[0], ln[2])) {
          EXPECT_FALSE(b.y0 < ln[1] && ln[1] < b.y1) << b.text << " on the line at " << ln[1];
        }
        if (along && std::min(ln[1], ln[3]) < b.y1 && b.y0 < std::max(ln[1], ln[3])) {
          EXPECT_FALSE(b.x0 < ln[0] && ln[0] < b.x1) << b.text << " on the line at x " << ln[0];
        }
      }
    }
    // Every value is still there, and the labels stay along the axis.
    std::string texts = "|";
    texts.append(Texts()).append("|");
    for (const char* t : {"|0.0|", "|-15.8|", "|10.6|", "|16.3|", "|-22.9|"})
      EXPECT_NE(texts.find(t), std::string::npos) << t << " in " << texts;
    for (const Box& b : boxes)
      if (Value(b.text)) {
        EXPECT_GE(b.y0, -1e-9) << b.text;
        EXPECT_LE(b.y1, axis_length + 1e-9) << b.text;
      }
  }
}

// ---- one document of everything, rendered -----------------------------------

TEST_F(DiagramTest, ResultDocumentRenders) {
  Write_UVD_Text_Line(doc, "%s", "Schnittgrößen des Einfeldträgers"_cp);
  Beam();
  settings.axis_start = 0;
  settings.axis_end = 4;
  settings.axis_paper_length = 8;
  settings.paper_width = 12;
  Diagram_Draw(doc, settings, nullptr, 1, records.data());
  for (int i = 0; i < 5; ++i) Add(4 + i, 6 - i);
  settings.paper_width = 14;
  settings.axis_start = 0;
  settings.axis_end = 1;
  settings.axis_paper_length = 3;
  EXPECT_GE(Diagram_Draw_Paged(doc, settings, nullptr, 5, records.data() + 1), -1);

  Write_UVD_Text_Line(doc, "%s", "Lasten und Lager"_cp);
  Open_UVD_Grafic_Uniform(doc, -1, -1, 11, 5, 1.0, 0.0, nullptr);
  Plot_Line_Load_Uniform(0, 2, 8, 2, 1.2, 0.25, "q = 10.0 kN/m");
  Plot_Arrow_Head(0, 0, 0, 1.5, 0.3, 0.2, 1);
  Plot_Arrow_Head(8, 0, 3.141592653589793, 1.5, 0.3, 0.2, 2);
  Plot_Point_Load_Vertical(4, 2, 1.0, "F");
  Plot_Support_Symbol(0, 2, 0, 5, 1, 0, 1.0);
  Plot_Support_Symbol(8, 2, 0, 5, 1, 1, 1.0);
  Plot_Ground_Hatch(0, 1.81, 180, 1.0);
  Plot_Bar_Label(0, 4, 8, 4, 0.1, 2, 3, 15, 10.26, 0.03, 2, 1);
  File_Printf(doc, " -1\n");

  auto pdf = std::filesystem::temp_directory_path() / "diagram_document_test.pdf";
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(Text(), pdf.c_str(), nullptr, &pages), 0);
  EXPECT_GE(pages, 1);
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    std::string cmd = "pdftotext " + pdf.string() + " " + pdf.string() + ".txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(pdf.string() + ".txt");
    std::string extracted((std::istreambuf_iterator<char>(in)), {});
    for (const char* t : {"Einfeldträgers", "20.0", "-20.0", "BSt 500S Nr. 1", "q = 10.0 kN/m"})
      EXPECT_NE(extracted.find(t), std::string::npos) << t << " in " << extracted;
    std::filesystem::remove(pdf.string() + ".txt");
  }
  std::filesystem::remove(pdf);
}

// The symbol of the right label stands before its index however long the
// index is ("a" and "so,ste" of the crack reinforcement): both are set
// from the label's start as the pair of the left label, and the label
// stays right of the strip's axis, clear of the plot's line.
TEST_F(DiagramTest, RightLabelWithALongIndex) {
  Diagram_Record& r = Add(2.0, 2.0);
  std::strcpy(r.index1, "su,ste");
  std::strcpy(r.index2, "so,ste");
  settings.packed_layout = 0;
  ASSERT_LE(Diagram_Draw(doc, settings, nullptr, 1, records.data()), 0);
  struct Text { double x; int code; };
  std::map<std::string, std::vector<Text>> texts;
  for (const std::string& l : Lines()) {
    if (l.rfind(" 9 ", 0) != 0) continue;
    std::istringstream in(l);
    int record, code;
    double x, y, x2, y2;
    in >> record >> x >> y >> x2 >> y2 >> code;
    std::string t = l.substr(l.find('\xAE') + 1);
    texts[t.substr(0, t.find('\xAF'))].push_back({x, code});
  }
  ASSERT_EQ(texts["a"].size(), 2u);
  ASSERT_EQ(texts["su,ste"].size(), 1u);
  ASSERT_EQ(texts["so,ste"].size(), 1u);
  const Text left_symbol = std::min(texts["a"][0], texts["a"][1],
                                    [](const Text& p, const Text& q) { return p.x < q.x; });
  const Text right_symbol = std::max(texts["a"][0], texts["a"][1],
                                     [](const Text& p, const Text& q) { return p.x < q.x; });
  const Text left_index = texts["su,ste"][0], right_index = texts["so,ste"][0];
  // Left-aligned (code 201), the index one symbol width after the symbol on both sides.
  for (const Text& t : {left_symbol, right_symbol, left_index, right_index}) EXPECT_EQ(t.code, 201);
  EXPECT_NEAR(right_index.x - right_symbol.x, left_index.x - left_symbol.x, 1e-9);
  EXPECT_GT(right_index.x, right_symbol.x);
  // The axis of the strip: the vertical line between the two parts.
  double axis = -1e9;
  for (const auto& ln : Records(" 1 "))
    if (ln[0] == ln[2] && ln[1] != ln[3]) axis = ln[0];
  EXPECT_GT(right_symbol.x, axis);
}
