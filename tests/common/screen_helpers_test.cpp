// Screen helpers: pick test, zoom settings, text panels, the saved area and
// the centre a sheet opens at.

#include "common/screen_helpers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/winlib.h"

namespace {

TEST(ScreenHelpers, PointNearSegmentUsesTheTolerance) {
  Set_Hit_Tolerance(3);
  struct Case {
    int x1, y1, x2, y2, px, py, near;
  } cases[] = {
      {0, 0, 100, 0, 50, 3, 1},   {0, 0, 100, 0, 50, 4, 0},  {0, 0, 100, 0, 104, 0, 0},
      {0, 0, 100, 0, 102, 0, 1},  {0, 0, 100, 0, 50, -3, 1}, {0, 0, 0, 100, 2, 50, 1},
      {10, 10, 10, 10, 10, 10, 0},  // zero length: never near
      {0, 0, 100, 100, 52, 48, 1},  {0, 0, 100, 100, 55, 45, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Point_Near_Segment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.near)
        << c.px << "," << c.py;
  Set_Hit_Tolerance(5);
  EXPECT_EQ(Get_Hit_Tolerance(), 5);
  EXPECT_EQ(Point_Near_Segment(0, 0, 100, 0, 50, 4), 1);
  Set_Hit_Tolerance(3);
}

TEST(ScreenHelpers, ZoomAnimationSettings) {
  Set_Zoom_Animation(-1, 500);
  int steps = 0, delay = 0;
  Get_Zoom_Animation(&steps, &delay);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(delay, 15);
  Set_Zoom_Animation(4, 20);
  Get_Zoom_Animation(&steps, &delay);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(delay, 20);
  Set_Zoom_Animation(-1, 0);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOST_MODE", "headless", 1);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
  }
};

TEST_F(ScreenTest, ZoomAnimationLeavesTheScreenAsItWas) {
  pxFgc(3);
  pxRect(0, 0, 300, 300);
  std::vector<unsigned char> before(static_cast<std::size_t>(pxQSvR(0, 0, 300, 300)));
  pxSvRc(0, 0, 300, 300, before.data());
  Set_Zoom_Animation(0, 0);  // the start rectangle once, drawn and erased
  Animate_Zoom_Rectangle(10, 10, 50, 50, 200, 200, 280, 280);
  Set_Zoom_Animation(-1, 0);
  Animate_Zoom_Rectangle(10, 10, 50, 50, 200, 200, 280, 280);
  std::vector<unsigned char> after(before.size());
  pxSvRc(0, 0, 300, 300, after.data());
  EXPECT_EQ(before, after);
  EXPECT_EQ(pxQFgc(), 3);
}

TEST_F(ScreenTest, TextPanelFillsInsideItsFrame) {
  pxFgc(0);
  pxRect(0, 0, 300, 300);
  int fill = Nearest_Color_Index(255, 255, 0);
  Draw_Text_Panel(10, 10, 110, 40, "Text", 209, 3, 0x1000, 0, fill);
  // Style 3 shrinks by 2 pixels: the fill starts at 12.
  std::vector<unsigned char> probe(static_cast<std::size_t>(pxQSvR(12, 20, 12, 20)));
  std::vector<unsigned char> inside(probe.size());
  pxFgc(fill);
  pxRect(200, 200, 200, 200);
  pxSvRc(200, 200, 200, 200, inside.data());
  pxSvRc(12, 20, 12, 20, probe.data());
  EXPECT_EQ(probe, inside);
}

TEST_F(ScreenTest, SheetOpensWhereTheUserLeftItLast) {
  Sheet_Centre centre;
  int x1 = 0, y1 = 0;
  centre.Corner(200, 100, &x1, &y1);
  EXPECT_EQ(x1, NPIXEL_X / 2 - 100);
  EXPECT_EQ(y1, NPIXEL_Y / 2 - 50);
  Define_Prop_Sheet(x1, y1, x1 + 200, y1 + 100, 1, 0, "", 1, 1);
  centre.Close_Sheet(30, -20);  // the user dragged the sheet by (30, -20)
  int again_x = 0, again_y = 0;
  centre.Corner(200, 100, &again_x, &again_y);
  EXPECT_EQ(again_x, x1 + 30);
  EXPECT_EQ(again_y, y1 - 20);
}

}  // namespace
