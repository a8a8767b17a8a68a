/*
 * Checks the drawing calls by comparing the exact text of the records they write. Opening a
 * drawing writes its head and fills Grafic_State with axis directions, scales and rotation, and
 * later calls read that state to turn world points into paper points. The state also holds the
 * document to write to, so after Clear() a test points it at doc again before it draws.
 */
#include <cmath>
#include <cstring>

#include "doc_fixture.hpp"
#include "document/primitives.hpp"

using GraficTest = DocTest;

// The y range runs from 26 to 0, so y points downward: direction 2, angle sign -1 and mirror sum
// 26 + 0. The head lists both x limits before both y limits.
TEST_F(GraficTest, OpenerWithDownwardYAxis) {
  Open_UVD_Grafic_Plain(doc, 0, 26, 15, 0, 1, 1);
  EXPECT_EQ(Text(), "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n");
  EXPECT_EQ(Grafic_State.x_direction, 1);
  EXPECT_EQ(Grafic_State.y_direction, 2);
  EXPECT_EQ(Grafic_State.y_downward, 1);
  EXPECT_EQ(Grafic_State.angle_sign, -1.0);
  EXPECT_EQ(Grafic_State.mirror_sum, 26.0);
}

TEST_F(GraficTest, TitleBlockLinesAndSmallRotation) {
  Grafic_Title_Block titles{};
  std::snprintf(titles.line[1], 80, "%s", "Zwei");
  std::snprintf(titles.line[4], 80, "%s", "Fünf");
  // Empty title lines are left out; line[1] lands in the first title group and line[4] in the
  // second. The limits 10 and 5 are scaled to 5 and 2.5 but not turned.
  Open_UVD_Grafic(doc, 0, 0, 10, 5, 0.5, 0.5, 0.0004, &titles);
  EXPECT_EQ(Text(), "#SHOWGRAFIC\n 0 1 0\n Zwei\n 0 1 0\n Fünf\n-1\n"
                    "0.000000 5.000000 0.000000 2.500000\n");
  Clear();
  Grafic_State.document = doc;
  Plot_Line(1, 0, 1, 0);  // the records still turn by 0.0004
  // The end point gets y = -0.5 * sin(0.0004), about -0.0002, which six decimals still show.
  EXPECT_NE(Text(), " 1  0.500000 0.000000 0.500000 0.000000\n");
}

TEST_F(GraficTest, SwitchesAndGroups) {
  Open_UVD_Grafic_Plain(doc, 0, 0, 1, 1, 1, 1);
  Clear();
  Grafic_State.document = doc;
  Set_Plot_Extended_Codes(0);
  Plot_Group_Begin();
  Plot_Colour_RGB(10, 20, 30);
  Plot_Code_62_Fill(3, 4);
  Set_Plot_Extended_Codes(1);
  Set_Plot_Fill_Patterns(0);
  Plot_Fill_Pattern(12);
  Plot_Code_62_Fill(3, 4);
  Set_Plot_Fill_Patterns(1);
  Plot_Code_62_Fill(3, 4);
  EXPECT_EQ(Text(), " 30\n 20  0\n20 0\n61\n62 3\n59\n 20  4\n60\n");
  EXPECT_EQ(Grafic_State.colour[2], 30);

  Grafic_State.rotation = 1.0;
  Plot_Group_Begin();
  Grafic_State.rotation = 2.0;
  Plot_Group_Begin();
  Grafic_State.rotation = 3.0;
  Plot_Group_End();
  // The inner end brings back 2.0, but the outer end does not return to 1.0, so nested groups do
  // not unwind the rotation level by level.
  EXPECT_EQ(Grafic_State.rotation, 2.0);
  Plot_Group_End();
  EXPECT_EQ(Grafic_State.rotation, 2.0);
}

TEST_F(GraficTest, TextAngleFollowsAngleSign) {
  Open_UVD_Grafic_Plain(nullptr, 0, 0, 1, 1, 1, 1);
  Set_Plot_Text_Angle(7.0);
  // An angle above a full turn is reduced, 7 to about 0.717, while -1 stays negative. In the
  // second drawing y runs downward, so 1 is kept as -1.
  EXPECT_NEAR(Get_Plot_Text_Angle(), 7.0 - 2 * M_PI, 1e-12);
  Set_Plot_Text_Angle(-1.0);
  EXPECT_EQ(Get_Plot_Text_Angle(), -1.0);
  Open_UVD_Grafic_Plain(nullptr, 0, 1, 1, 0, 1, 1);
  Set_Plot_Text_Angle(1.0);
  EXPECT_EQ(Get_Plot_Text_Angle(), -1.0);
}

TEST_F(GraficTest, Colours) {
  struct Case { int r, g, b; double p; int er, eg, eb; } cases[] = {
      {128, 128, 128, 20, 154, 154, 154}, {128, 128, 128, -20, 102, 102, 102},
      {0, 255, 0, 20, 51, 255, 51},       {255, 0, 0, 35, 255, 89, 89},
      {0, 0, 0, 50, 0, 0, 0},
  };
  // The expected values fit a hue, saturation and lightness model with the lightness multiplied by
  // 1 + p/100. Pure green has lightness 0.5; 20 percent makes it 0.6, which gives 51, 255, 51.
  // Black has lightness 0 and stays black.
  for (const Case& c : cases) {
    int r = c.r, g = c.g, b = c.b;
    Lighten_RGB(&r, &g, &b, c.p);
    EXPECT_EQ(r, c.er) << c.r << " " << c.p;
    EXPECT_EQ(g, c.eg);
    EXPECT_EQ(b, c.eb);
  }
  // Parts are limited to 0..255 before packing, so 300 and -5 become 255 and 0. Red sits in the
  // low byte, and unpacking skips a part whose pointer is null.
  EXPECT_EQ(Pack_RGB(300, -5, 7), 255 + 7 * 65536);
  int r = 0, b = 0;
  Unpack_RGB(0x030201, &r, nullptr, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b, 3);

  // The second colour keeps to record 51; lightened white stays in range.
  Grafic_State.document = doc;
  Plot_Colour2_RGB(255, 255, 255);
  Set_Plot_Colour2_Lightening(20);
  Plot_Colour_Packed(Pack_RGB(1, 2, 3));
  EXPECT_EQ(Text(), "51 255 255 255\n51 255 255 255\n50 1 2 3\n");
}

TEST_F(GraficTest, LineTypesAndStandardScale) {
  Grafic_State.document = doc;
  Plot_Line_Type(3);
  Plot_Line_Type(9);
  EXPECT_EQ(Text(), " 38 4 0.28 0.05 0.04 0.05 0\n 38 0   0\n");
  EXPECT_EQ(Select_Standard_Scale(16, 24, 3, 2), 2);
  Set_Message_Mode(3);
  EXPECT_EQ(Select_Standard_Scale(1, 1, 1000, 1000), -1);
  // The scale after a chosen one, whether standard or not.
  const int next[][2] = {{0, 5}, {25, 50}, {43, 50}, {75, 100}, {175, 200}, {200, 250},
                         {1000, 1500}, {1500, 0}};
  // The result is strictly larger than the input, so 25 gives 50, and 0 means that no larger scale
  // is left.
  for (const auto& n : next) EXPECT_EQ(Next_Standard_Scale(n[0]), n[1]) << n[0];
}

TEST_F(GraficTest, PrimitiveRecords) {
  Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, 0.5, 0.25);
  Clear();
  Grafic_State.document = doc;
  Plot_Line(2, 4, 6, 8);
  EXPECT_EQ(Text(), " 1  1.000000 1.000000 3.000000 2.000000\n");
  double x0, y0, x1, y1;
  Get_Drawn_Extents(&x0, &y0, &x1, &y1);
  // The record holds paper units (2 * 0.5 = 1), but the extents stay in world units.
  EXPECT_EQ(x0, 2);
  EXPECT_EQ(y1, 8);

  Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, 1, 1);
  Clear();
  Grafic_State.document = doc;
  Plot_Filled_Rectangle(4, 1, 2, 3);
  // A null document sets up the state without writing a head. The rectangle starts at its left
  // upper corner in both drawings, which is y 3 with y upward and y 1 here.
  Open_UVD_Grafic_Plain(nullptr, 0, 10, 10, 0, 1, 1);
  Grafic_State.document = doc;
  Plot_Filled_Rectangle(4, 1, 2, 3);
  EXPECT_EQ(Text(), " 24  2.000000 3.000000 4.000000 1.000000\n"
                    " 24  2.000000 1.000000 4.000000 3.000000\n");

  Clear();
  Grafic_State.document = doc;
  double px[3] = {0, 1, 2}, py[3] = {0, 1, 0};
  auto lines = [&] {
    std::string t = Text();
    int n = 0;
    for (size_t p = 0; (p = t.find(" 1  ", p)) != std::string::npos; ++p) ++n;
    return n;
  };
  Plot_Polygon_Outline(3, px, py);
  EXPECT_EQ(lines(), 3);
  // A negative count leaves the outline open: three points give 3 lines closed and 2 open, 5 in
  // all. A single point draws nothing.
  Plot_Polygon_Outline(-3, px, py);
  EXPECT_EQ(lines(), 5);
  Plot_Polygon_Outline(1, px, py);
  Plot_Polygon_Outline(-1, px, py);
  EXPECT_EQ(lines(), 5);
  Clear();
  Grafic_State.document = doc;
  Plot_Arc(0, 0, 2, 0, 90);
  EXPECT_EQ(lines(), 16);  // 15 grid points and the end point
  Clear();
  Grafic_State.document = doc;
  Plot_Arc(0, 0, 2, 0, 360);
  EXPECT_EQ(lines(), 32);
}

TEST_F(GraficTest, TextRecordsCarryQuotedStrings) {
  Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, 1, 1);
  Clear();
  Grafic_State.document = doc;
  Plot_Text_Aligned(1, 2, 4, 4, "%d kN", 5);
  Plot_Text_Middle_Centre_Vertical(0, 0, "v");
  // The literal is split after \xAE because a hex escape takes in all hex digits that follow, and
  // 5 is one.
  EXPECT_EQ(Text(), " 9 1.000000 2.000000 1.000000 2.000000 210 \xAE" "5 kN\xAF\n"
                    " 9 0.000000 0.000000 0.000000 0.000000 466 \xAEv\xAF\n");
}

// The records of texts, filled rectangles and text heights are printf's own
// text of their numbers ("%lf"), also for numbers printf alone writes and for
// those that round to a negative zero; a drawing turned anew turns its
// points by its own angle.
TEST_F(GraficTest, TextAndAreaRecordsArePrintfsText) {
  for (const double scale : {1.0, 3e15}) {
    for (const double rotation : {0.0, 0.7, -0.0, 0.7}) {
      Open_UVD_Grafic(doc, 0, 0, 10, 10, scale, scale, rotation, nullptr);
      Clear();
      Grafic_State.document = doc;
      // At scale 1 this x prints as -0.000000, while at 3e15 the y value has 16 digits before the
      // point.
      const double x = -4e-7, y = 2.5;
      double px, py;
      World_To_Paper(x, y, &px, &py);
      EXPECT_EQ(px, (x * std::cos(rotation) + y * std::sin(rotation)) * scale);
      EXPECT_EQ(py, (y * std::cos(rotation) - x * std::sin(rotation)) * scale);
      Plot_Text_Rotated(x, y, "R");
      Plot_Text_Aligned(x, y, 4, 4, "A%d", 7);
      Plot_Text(x, y, "P");
      Plot_Text_At_Angle(x, y, "W");
      Plot_Filled_Rectangle(x, y, 3.0, -1.0);
      Plot_Boxed_Text(x, y, 0.35, "B");
      const std::string text = Text();
      char want[600];
      const double degrees = (Grafic_State.text_angle - rotation) * 57.29577951308232;
      std::snprintf(want, sizeof want, " 14 %lf 0\n 10 %lf %lf %lf %lf 210 \xAER\xAF\n", degrees,
                    px, py, px, py);
      EXPECT_EQ(text.substr(0, std::strlen(want)), want) << scale << " " << rotation;
      // These two records ignore the rotation: they hold x and y times the scale, not px and py.
      std::snprintf(want, sizeof want, " 9 %lf %lf %lf %lf 210 \xAE" "A7\xAF\n 2 %lf %lf \xAEP\xAF\n",
                    x * scale, y * scale, x * scale, y * scale, x * scale, y * scale);
      EXPECT_NE(text.find(want), std::string::npos) << text;
      std::snprintf(want, sizeof want, " 14 %lf 0\n 3 %lf %lf \xAEW\xAF\n", degrees, px, py);
      EXPECT_NE(text.find(want), std::string::npos) << text;
      std::snprintf(want, sizeof want, " 13 %lf\n", 0.35);
      EXPECT_NE(text.find(want), std::string::npos) << text;
      EXPECT_NE(text.find(" 24  "), std::string::npos);
    }
  }
}
