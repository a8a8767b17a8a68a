// Rulers: bands along the top and left edges of their view port, ticks at
// round model values placed through the transform callbacks, and one
// transcript line per call.

#include <gtest/gtest.h>

#include <string>

#include "host/graphics.h"
#include "screen.hpp"
#include "support/headless_script.hpp"

namespace {

// One model unit is 10 pixels, the model's 0 at the pixel 30.
int To_Screen(float v) { return static_cast<int>(30 + v * 10); }
double To_Model(int p) { return (p - 30) / 10.0; }

std::uint32_t Px(int x, int y) {
  const host::Framebuffer& fb = host::Screen();
  return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
}

TEST(GraphicsLineal, BandsTicksAndTranscript) {
  test_support::Headless_Script run("lineal");
  ASSERT_TRUE(run.Ok());
  run.Use("", false, 200, 150);
  host::AllocateScreen(200, 150);
  pxView(0, 0, 199, 149);
  const int band = Nearest_RGB_Color(237, 228, 203), marks = Nearest_RGB_Color(168, 137, 57);
  pxFgc(WHITE_CI);
  Set_Lineal_Type(15);
  Set_Lineal_Color(band, marks, 4);
  Set_Lineal_Viewport(17, 10, 10, 190, 140);
  Set_Lineal_Transform(To_Screen, To_Screen, To_Model, To_Model);
  Draw_Lineal();
  EXPECT_EQ(pxQFgc(), WHITE_CI);  // the drawing colour is left as it was
  EXPECT_EQ(Px(100, 11), 0xEDE4CBu);
  EXPECT_EQ(Px(11, 100), 0xEDE4CBu);
  EXPECT_EQ(Px(100, 23), 0xA88939u);  // the band's edge
  EXPECT_EQ(Px(100, 30), 0u);         // inside the picture nothing
  // Ticks every 5 units (50 pixels >= 40): at the model values 5 and 10.
  EXPECT_EQ(Px(80, 22), 0xA88939u);
  EXPECT_EQ(Px(130, 22), 0xA88939u);
  EXPECT_EQ(Px(22, 80), 0xA88939u);
  const std::string t = run.Transcript();
  EXPECT_NE(t.find("lineal type 15\nlineal colour " + std::to_string(band) + " " + std::to_string(marks) +
                   " 4\nlineal viewport 17 10 10 190 140\nlineal transform\nlineal draw 10 10 190 140\n"),
            std::string::npos)
      << t;
}

}  // namespace
