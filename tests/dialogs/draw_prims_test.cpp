// World drawing straight onto the screen, screen operations and the
// lightening of colours.

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "common/colour.hpp"
#include "common/text.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/draw_prims.hpp"

namespace {

class DrawTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Set_Draw_Transform(0, 0, 0, 1, 1);
    Set_Draw_Width(1);
    Set_Draw_Line_Style(0);
    Clear();
  }
  static void Clear() {
    pxFgc(WHITE_CI);
    pxRect(0, 0, 639, 479);
    pxFgc(BLACK_CI);
  }
  // The non-white pixels inside a rectangle.
  static std::set<std::pair<int, int>> Ink(int x1, int y1, int x2, int y2) {
    std::set<std::pair<int, int>> ink;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Pixel(x, y) != 0xFFFFFF) ink.insert({x, y});
    return ink;
  }
};

TEST_F(DrawTest, WorldPointsRoundHalfAwayFromZeroWhileDotsTruncate) {
  double x = -2.5, y = 2.5;
  Draw_World_To_Screen(&x, &y);
  EXPECT_EQ(x, -2.5);
  EXPECT_EQ(y, 2.5);

  // A line end at (-2.5, 2.5) is pixel (-3, 3): the visible part is that of
  // the host line from (-3, 3), not of one from (-2, 3).
  Draw_Line(-2.5, 2.5, 2.5, 7.5);
  const auto drawn = Ink(0, 0, 20, 20);
  Clear();
  pxLine(-3, 3, 3, 8);
  EXPECT_EQ(drawn, Ink(0, 0, 20, 20));
  Clear();
  pxLine(-2, 3, 3, 8);
  EXPECT_NE(drawn, Ink(0, 0, 20, 20));

  Clear();
  Draw_Dot(2.5, 2.5);  // width 1: one pixel, truncated
  EXPECT_EQ(Ink(0, 0, 20, 20), (std::set<std::pair<int, int>>{{2, 2}}));
  Clear();
  Set_Draw_Width(2);
  Draw_Dot(10.4, 10.4);
  EXPECT_EQ(Ink(0, 0, 20, 20), (std::set<std::pair<int, int>>{{10, 10}}));
  Clear();
  Set_Draw_Width(3);  // a filled circle of radius 2 around the unrounded point
  Draw_Dot(50, 50);
  EXPECT_NE(Pixel(52, 50), 0xFFFFFFu);
  EXPECT_NE(Pixel(50, 48), 0xFFFFFFu);
  EXPECT_EQ(Pixel(53, 50), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 53), 0xFFFFFFu);
}

TEST_F(DrawTest, TransformMapsBothWaysAndMirrorsWithANegativeScale) {
  Set_Draw_Transform(10, 20, 0.3, 2.0, -3.0);
  double x = 14.0, y = 27.0;
  Draw_World_To_Screen(&x, &y);
  const double c = std::cos(0.3), s = std::sin(0.3);
  EXPECT_NEAR(x, (c * 4 + s * 7) * 2.0, 1e-12);
  EXPECT_NEAR(y, (c * 7 - s * 4) * -3.0, 1e-12);
  Draw_Screen_To_World(&x, &y);
  EXPECT_NEAR(x, 14.0, 1e-12);
  EXPECT_NEAR(y, 27.0, 1e-12);
  double length = 5.0;
  Draw_World_To_Screen(nullptr, &length);
  EXPECT_EQ(length, -15.0);
  Set_Draw_Transform(0, 0, 0, 3.0, 4.0);
  EXPECT_DOUBLE_EQ(Draw_Screen_Distance(0, 0, 1, 1), 5.0);
}

TEST_F(DrawTest, StyledThinLinesAreOffsetCopiesWhicheverWayTheyRun) {
  Set_Draw_Line_Style(2);
  Set_Draw_Width(2);
  // 12 pixels long: the dash pattern (4 on, 4 off) reads the same from both ends.
  Draw_Line(10, 50, 21, 50);
  const auto forward = Ink(0, 40, 40, 60);
  Clear();
  Draw_Line(21, 50, 10, 50);
  const auto backward = Ink(0, 40, 40, 60);
  EXPECT_EQ(forward, backward);
  std::set<int> rows;
  for (const auto& p : forward) rows.insert(p.second);
  EXPECT_EQ(rows, (std::set<int>{50, 51}));
  EXPECT_EQ(forward.size(), 16u);  // two copies of 8 dash pixels

  Clear();
  Set_Draw_Width(3);  // a steep line: copies side by side in x
  Draw_Line(30, 10, 30, 21);
  std::set<int> columns;
  for (const auto& p : Ink(0, 0, 60, 40)) columns.insert(p.first);
  EXPECT_EQ(columns, (std::set<int>{29, 30, 31}));

  Clear();
  Set_Draw_Width(0);
  Draw_Rect(5, 5, 30, 30);
  EXPECT_TRUE(Ink(0, 0, 40, 40).empty());
}

TEST_F(DrawTest, DimensionLineAndExtensionLinesByHand) {
  // World points with the default transform: lines 5 pixels beyond both
  // ends and extension lines from 5 above to the extension below.
  Draw_Dimension(2, 10, 100, 110, 100, "", "", 20);
  EXPECT_NE(Pixel(5, 100), 0xFFFFFFu);
  EXPECT_NE(Pixel(115, 100), 0xFFFFFFu);
  EXPECT_EQ(Pixel(4, 100), 0xFFFFFFu);
  EXPECT_EQ(Pixel(116, 100), 0xFFFFFFu);
  for (int x : {10, 110}) {
    EXPECT_NE(Pixel(x, 95), 0xFFFFFFu);
    EXPECT_NE(Pixel(x, 120), 0xFFFFFFu);
    EXPECT_EQ(Pixel(x, 94), 0xFFFFFFu);
    EXPECT_EQ(Pixel(x, 121), 0xFFFFFFu);
  }
  // Mode 0: y values are screen offsets from the origin.
  Clear();
  Set_Draw_Transform(0, 50, 0, 1, 2);
  Draw_Dimension(0, 10, 20, 110, 20, nullptr, nullptr, 0);  // world y 50 + 20 / 2, screen 20
  EXPECT_NE(Pixel(60, 20), 0xFFFFFFu);
}

TEST_F(DrawTest, LengthLabelsInCentimetres) {
  struct Case {
    double length;
    bool drawn;
    const char* text;
    const char* small;
  } cases[] = {
      {0.236, true, "23", "5"}, {0.508, true, "51", ""},  {1.2375, true, "1.24", ""},
      {1.235, true, "1.23", "5"}, {1.232, true, "1.23", ""}, {0.009, false, "", ""},
      {2.0, true, "2.00", ""},
  };
  for (const Case& c : cases) {
    char text[32], small[32];
    EXPECT_EQ(Length_Label_Texts(c.length, text, small, 32), c.drawn) << c.length;
    EXPECT_STREQ(text, c.text) << c.length;
    EXPECT_STREQ(small, c.small) << c.length;
  }
  Draw_Length_Dimension(2, 10, 10, 10.005, 10, 10);  // too short: nothing at all
  EXPECT_TRUE(Ink(0, 0, 100, 100).empty());
}

TEST_F(DrawTest, AlignedTextCodes) {
  EXPECT_EQ(Draw_Aligned_Text_Code(4, 4), 210);
  EXPECT_EQ(Draw_Aligned_Text_Code(2, 1), 228);
  EXPECT_EQ(Draw_Aligned_Text_Code(0, 0), 201);
}

TEST_F(DrawTest, ScreenOperationsKeepOrLeaveTheDrawingColour) {
  const int red = Nearest_RGB_Color(255, 0, 0);
  Draw_Colour_Bar(100, 100, 0.0, red);  // x - 1 .. x
  std::set<std::pair<int, int>> bar;
  for (int y = 90; y <= 103; ++y) bar.insert({99, y}), bar.insert({100, y});
  EXPECT_EQ(Ink(90, 80, 130, 110), bar);
  EXPECT_EQ(pxQFgc(), red);
  Clear();
  pxFgc(red);
  Draw_Value_Bar(100, 100, 2.5);  // to x + 20, in the face colour
  EXPECT_EQ(Pixel(120, 100), Rgb(GetQMTColor(-1)));
  EXPECT_EQ(Pixel(121, 100), 0xFFFFFFu);
  EXPECT_EQ(pxQFgc(), red);

  struct Case {
    int state, colour_code;
  } states[] = {{5, -9}, {0, -1}, {-1, -6}};
  for (const Case& c : states) {
    Clear();
    pxFgc(red);
    Draw_State_Text(50, 50, "HHH", 0x1000, c.state);
    const auto ink = Ink(40, 30, 90, 60);
    ASSERT_FALSE(ink.empty());
    for (const auto& p : ink) EXPECT_EQ(Pixel(p.first, p.second), Rgb(GetQMTColor(c.colour_code)));
    EXPECT_EQ(pxQFgc(), red);
  }
  EXPECT_EQ(Font_Text_Width("Hallo", 0x1000), Get_Text_Width_In_Font("Hallo", 0x1000) + 3);
  EXPECT_EQ(Font_Text_Width("Hallo", 0x11000), Get_Text_Width_In_Font("Hallo", 0x1000) + 5);
}

TEST_F(DrawTest, LighteningInTheHlsModel) {
  // The textbook RGB/HLS conversion gives the same values.
  struct Case {
    int r, g, b;
    double percent;
    int er, eg, eb;
  } cases[] = {
      {255, 0, 0, 40, 255, 102, 102},   {200, 50, 50, 20, 213, 87, 87},
      {128, 128, 128, 20, 154, 154, 154}, {128, 128, 128, -20, 102, 102, 102},
      {0, 255, 0, 20, 51, 255, 51},     {10, 20, 200, -100, 0, 0, 0},
      {10, 20, 200, 0, 10, 20, 200},    {0, 0, 0, 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int r = c.r, g = c.g, b = c.b;
    Lighten_RGB(&r, &g, &b, c.percent);
    EXPECT_EQ(r, c.er) << c.r << " " << c.g << " " << c.b << " " << c.percent;
    EXPECT_EQ(g, c.eg) << c.r << " " << c.g << " " << c.b << " " << c.percent;
    EXPECT_EQ(b, c.eb) << c.r << " " << c.g << " " << c.b << " " << c.percent;
    int lr, lg, lb;
    pxQCR(Lighten_Colour(Nearest_RGB_Color(c.r, c.g, c.b), c.percent), &lr, &lg, &lb);
    EXPECT_EQ(lr, c.er);
    EXPECT_EQ(lg, c.eg);
    EXPECT_EQ(lb, c.eb);
  }
  // White lightened further is kept inside the palette's range.
  int r, g, b;
  pxQCR(Lighten_Colour(Nearest_RGB_Color(200, 200, 200), 50), &r, &g, &b);
  EXPECT_EQ(r, 255);
}

}  // namespace
