// Profiles drawn on the screen: scale and place of the picture, the filled
// strips and their edges on the framebuffer, the rulers in the transcript.

#include "steel/profile_drawing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "data_folder.hpp"
#include "host/graphics.h"
#include "screen.hpp"
#include "steel/profile_outlines.hpp"
#include "support/headless_script.hpp"
#include "thickwall/profile_record.hpp"

namespace {

class ProfileDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.Ok());
    run_.Use("", false, 320, 240);
    host::AllocateScreen(320, 240);
    pxView(0, 0, 319, 239);
    fill_ = Nearest_RGB_Color(129, 157, 186);
    line_ = Nearest_RGB_Color(200, 0, 0);
    Set_Profile_Draw_Colours(fill_, line_, 0, kProfileDefaultColour, kProfileDefaultColour);
  }
  void TearDown() override {
    Set_Profile_Draw_Colours(kProfileDefaultColour, kProfileDefaultColour, 1, kProfileDefaultColour,
                             kProfileDefaultColour);
  }
  static std::uint32_t Px(int x, int y) {
    const host::Framebuffer& fb = host::Screen();
    return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
  }
  static std::uint32_t Rgb(int colour) {
    int r, g, b;
    pxQCR(colour, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
  }
  test_support::Headless_Script run_{"steel_drawing"};
  int fill_ = 0, line_ = 0;
};

// A rectangle of 200 x 100 pixels and a profile 10 wide and 20 high: the
// height limits the scale to 5, the picture is 50 x 100 at the corner.
TEST_F(ProfileDrawing, ScaleFitsTheRectangleAndTheRulersFrameIt) {
  Set_Profile_Draw_Colours(fill_, line_, 1, kProfileDefaultColour, kProfileDefaultColour);
  Outline_Model* bar = Make_Flat_Bar_Outline(20, 10);
  EXPECT_EQ(Draw_Outline_Model(bar, 30, 40, 230, 140), 1);
  EXPECT_EQ(Ruler_Model_To_Screen_X(10), 30);
  EXPECT_EQ(Ruler_Model_To_Screen_X(0), 80);
  EXPECT_EQ(Ruler_Model_To_Screen_Y(0), 40);
  EXPECT_EQ(Ruler_Model_To_Screen_Y(20), 140);
  EXPECT_DOUBLE_EQ(Ruler_Screen_To_Model_X(55), 5);
  EXPECT_DOUBLE_EQ(Ruler_Screen_To_Model_Y(90), 10);
  EXPECT_EQ(Px(55, 90), Rgb(fill_));
  EXPECT_EQ(Px(85, 90), 0u);
  EXPECT_EQ(Px(55, 40), Rgb(line_));  // the top edge
  const std::string t = run_.Transcript();
  EXPECT_NE(t.find("lineal type 15\n"), std::string::npos) << t;
  EXPECT_NE(t.find("lineal colour " + std::to_string(Nearest_RGB_Color(237, 228, 203)) + " " +
                   std::to_string(Nearest_RGB_Color(168, 137, 57)) + " 4\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("lineal viewport 17 10 20 100 160\n"), std::string::npos) << t;
  EXPECT_NE(t.find("lineal transform\n"), std::string::npos) << t;
  EXPECT_NE(t.find("lineal draw"), std::string::npos) << t;
  // The drawing leaves no profile behind: the next check reads its own.
  EXPECT_EQ(Current_Profile().A, 0);
  EXPECT_EQ(Draw_Outline_Model(nullptr, 0, 0, 10, 10), 0);
  Free_Outline_Model(bar);
}

TEST_F(ProfileDrawing, RulersOffMakeNoRulerCall) {
  Outline_Model* bar = Make_Flat_Bar_Outline(20, 10);
  Draw_Outline_Model(bar, 30, 40, 230, 140);
  EXPECT_EQ(Px(55, 90), Rgb(fill_));
  EXPECT_EQ(run_.Transcript().find("lineal"), std::string::npos);
  Free_Outline_Model(bar);
}

// An I of 10 x 20 at the scale 10: five filled strips; the edges inside the
// junctions of web and flanges are left out, the flange tips are drawn.
TEST_F(ProfileDrawing, IsFiveStripsWithoutInnerJunctionEdges) {
  Outline_Model* i = Make_Welded_I_Outline(20, 10, 10, 1, 1, 1);
  EXPECT_EQ(Draw_Outline_Model(i, 0, 0, 100, 200), 5);
  for (auto [x, y] : {std::pair{25, 5}, {75, 5}, {50, 100}, {25, 195}, {75, 195}}) EXPECT_EQ(Px(x, y), Rgb(fill_)) << x;
  for (int y = 1; y <= 11; ++y) EXPECT_EQ(Px(50, y), Rgb(fill_)) << y;  // through the upper junction
  for (int y = 189; y <= 198; ++y) EXPECT_EQ(Px(50, y), Rgb(fill_)) << y;
  EXPECT_EQ(Px(25, 0), Rgb(line_));   // outer flange face
  EXPECT_EQ(Px(0, 5), Rgb(line_));    // flange tip
  EXPECT_EQ(Px(100, 195), Rgb(line_));
  EXPECT_EQ(Px(45, 100), Rgb(line_));  // web faces
  EXPECT_EQ(Px(55, 100), Rgb(line_));
  EXPECT_EQ(Px(25, 10), Rgb(line_));   // inner flange face
  EXPECT_EQ(Px(30, 100), 0u);
  Free_Outline_Model(i);
}

TEST_F(ProfileDrawing, DefaultColoursAndTableProfiles) {
  Set_Profile_Draw_Colours(kProfileDefaultColour, kProfileDefaultColour, 0, kProfileDefaultColour,
                           kProfileDefaultColour);
  int fill, line, rulers, r1, r2;
  Get_Profile_Draw_Colours(&fill, &line, &rulers, &r1, &r2);
  EXPECT_EQ(Rgb(fill), 0x819DBAu);
  EXPECT_EQ(Rgb(line), 0u);
  EXPECT_EQ(Rgb(r1), 0xEDE4CBu);
  EXPECT_EQ(Rgb(r2), 0xA88939u);
  EXPECT_EQ(rulers, 0);
  steel_test::Shipped_Data data;
  Set_Profile_Draw_Colours(fill_, line_, 1, kProfileDefaultColour, kProfileDefaultColour);
  Draw_Profile("NO SUCH PROFILE", 0, 0, 200, 200);
  EXPECT_EQ(Px(100, 100), 0u);
  EXPECT_EQ(run_.Transcript().find("lineal"), std::string::npos);
  // A round bar has no outline model: its circle of 60 points.
  Draw_Profile("RD10", 20, 20, 120, 120);
  EXPECT_EQ(Px(70, 70), Rgb(fill_));
  EXPECT_EQ(Px(22, 22), 0u);
  EXPECT_EQ(Ruler_Model_To_Screen_X(0.5f), 20);
  Draw_Profile("IPE200", 150, 20, 300, 220);
  EXPECT_EQ(Px(150 + 50, 120), Rgb(fill_));  // the web at the middle
}

}  // namespace
