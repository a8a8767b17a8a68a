// Raster fonts: fixed metrics, the font stack, base line and alignment, and
// a glyph for every code page 850 byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "screen.hpp"

namespace {

// Checks raster and vector text by measuring it and by finding the box of pixels it leaves on the
// screen. The fixture allocates a black screen, sets up the raster fonts and selects white; a test
// then draws, and InkOf scans the framebuffer into an Ink box. Any non-zero pixel counts as ink,
// so tests that draw again first allocate a new screen and set the colour anew. The selected font
// is state shared by the calls, which is why the order of selecting, measuring and drawing
// matters.
struct Ink {
  // The box starts inside out, so the first pixel found sets all four edges; x2 stays -1 when
  // there is none.
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  bool any() const { return x2 >= 0; }
};

Ink InkOf() {
  const host::Framebuffer& fb = host::Screen();
  Ink ink;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (fb.pixels[static_cast<std::size_t>(y * fb.width + x)]) {
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x);
        ink.y2 = std::max(ink.y2, y);
      }
  return ink;
}

class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AllocateScreen(200, 120);
    Init_RFont();
    pxFgc(WHITE_CI);
  }
};

TEST_F(GraphicsText, MetricsOfKnownStringsAreFixed) {
  struct Case {
    int code;
    int height, width, space;
    const char* text;
    int extent;
  };
  const Case cases[] = {
      {0x0000, 15, 7, 1, "Hallo", 39},
      {0x1000, 14, 6, 1, "Bemessung", 64},
      {0x1002, 11, 5, 1, "Bemessung", 56},
      {0x1003, 13, 6, 1, "Bemessung", 67},
      {0x1004, 16, 8, 1, "Bemessung", 83},
      {0x1006, 10, 5, 1, "Bemessung", 55},
      {0x11000, 14, 6, 1, "Bemessung", 64},  // style bits are ignored
  };
  for (const Case& c : cases) {
    // Pop_RFont saves the current font and selects the new one, and Push_RFont brings the saved
    // one back, so each case leaves the stack as it found it.
    Pop_RFont(c.code);
    EXPECT_EQ(RFONT_HEIGHT, c.height) << std::hex << c.code;
    EXPECT_EQ(RFONT_WIDTH, c.width) << std::hex << c.code;
    EXPECT_EQ(RFONT_SPACE, c.space) << std::hex << c.code;
    // Filled with -1 so that the checks show both elements being written.
    int extent[2] = {-1, -1};
    int w = pxQTxX(c.text, static_cast<int>(std::string(c.text).size()), extent);
    EXPECT_EQ(extent[0], 0);
    EXPECT_EQ(extent[1], w);
    EXPECT_EQ(w, c.extent) << std::hex << c.code;
    Push_RFont();
  }
  // Measuring stops at n characters and at the terminating zero.
  Pop_RFont(0);
  // Two cells of 7 pixels with one pixel between them: 2 * (7 + 1) - 1 = 15. No space is counted
  // after the last character.
  EXPECT_EQ(pxQTxX("Hallo", 2, nullptr), 15);
  EXPECT_EQ(pxQTxX("Hi", 50, nullptr), 15);
  EXPECT_EQ(pxQTxX("Hi", 0, nullptr), 0);
  Push_RFont();
}

TEST_F(GraphicsText, PopSelectsAndPushReturns) {
  EXPECT_EQ(RFONT_HEIGHT, 14);
  Pop_RFont(0x1002);
  Pop_RFont(0);
  EXPECT_EQ(RFONT_WIDTH + RFONT_SPACE, 8);
  Push_RFont();
  EXPECT_EQ(RFONT_HEIGHT, 11);
  Set_RFont(0x1004);  // no stack
  EXPECT_EQ(RFONT_HEIGHT, 16);
  // The font saved by the first Pop_RFont returns, since Set_RFont replaced the current font
  // without touching the stack.
  Push_RFont();
  EXPECT_EQ(RFONT_HEIGHT, 14);
  Push_RFont();  // empty stack: stays
  EXPECT_EQ(RFONT_HEIGHT, 14);
}

TEST_F(GraphicsText, TextSitsOnItsBaseLineAndIsClipped) {
  pxText(10, 30, "H", 1);
  Ink ink = InkOf();
  ASSERT_TRUE(ink.any());
  EXPECT_EQ(ink.y2, 29);
  EXPECT_GE(ink.x1, 10);
  host::AllocateScreen(200, 120);
  pxFgc(WHITE_CI);
  pxView(0, 0, 199, 25);
  pxText(10, 30, "Hg", 2);
  EXPECT_LE(InkOf().y2, 25);
}

TEST_F(GraphicsText, AlignedAndRotatedTexts) {
  const char* t = "Mitte";
  int w = pxQTxX(t, 5, nullptr);
  pxBTxt(50, 50, 150, 70, t, 5, 210);  // centred both ways
  Ink ink = InkOf();
  EXPECT_NEAR((ink.x1 + ink.x2) / 2.0, 100, 2);
  EXPECT_NEAR((ink.y1 + ink.y2) / 2.0, 60, 3);

  host::AllocateScreen(200, 120);
  pxFgc(WHITE_CI);
  pxBTxt(120, 40, 120, 40, t, 5, 68);  // right end at x2, on the base line
  ink = InkOf();
  EXPECT_LE(ink.x2, 120);
  EXPECT_GE(ink.x1, 120 - w - 1);
  EXPECT_EQ(ink.y2, 39);

  host::AllocateScreen(200, 120);
  pxFgc(WHITE_CI);
  // Turned upwards, the text's length runs along y and its height extends to the left of x = 100.
  pxBTxt(100, 100, 100, 100, t, 5, 0x100);  // reading upwards from (100, 100)
  ink = InkOf();
  EXPECT_LE(ink.y2, 100);
  EXPECT_GE(ink.y1, 100 - w - 1);
  EXPECT_LT(ink.x2, 100);
  EXPECT_GE(ink.x1, 100 - RFONT_HEIGHT);
}

TEST_F(GraphicsText, EveryCodePageByteHasAGlyph) {
  for (int code : {0x0000, 0x1000, 0x1002, 0x1003, 0x1004, 0x1006}) {
    Set_RFont(code);
    for (int b = 1; b < 256; ++b) {
      // A single byte without a terminating zero, so the length passed must be 1.
      char c = static_cast<char>(b);
      EXPECT_GT(pxQTxX(&c, 1, nullptr), 0) << std::hex << code << " " << b;
      // Both still need a width, which is why the skip comes after the measurement.
      if (b == 0x20 || b == 0xFF) continue;  // blank and no-break space
      host::AllocateScreen(40, 40);
      pxFgc(WHITE_CI);
      pxText(10, 25, &c, 1);
      EXPECT_TRUE(InkOf().any()) << std::hex << code << " byte " << b;
    }
  }
  // The viewer-font symbols differ from the plain code page glyph they
  // replace: 0xBA is drawn as alpha, not as a double bar.
  Set_RFont(0x1000);
  host::AllocateScreen(40, 40);
  pxFgc(WHITE_CI);
  pxText(10, 25, "\xBA", 1);
  Ink alpha = InkOf();
  EXPECT_LT(alpha.y2 - alpha.y1, 9);  // a bar would run the full cell height
}

TEST_F(GraphicsText, VectorTextDrawsScaledAndMeasures) {
  pxChH(12.0);
  pxExpF(1.0);
  pxSpac(0.0);
  pxOrnt(0.0, 0);
  double w12 = pxQGTX("Lange", 5);
  pxChH(24.0);
  EXPECT_NEAR(pxQGTX("Lange", 5), 2 * w12, 0.01);
  pxGBTt(100, 60, 100, 60, "Lange", 5, 210);
  Ink ink = InkOf();
  ASSERT_TRUE(ink.any());
  EXPECT_NEAR((ink.x1 + ink.x2) / 2.0, 100, 3);
  // At the doubled height the text should be near 2 * w12 wide; 1.5 leaves room for blank margins
  // yet rules out the old size.
  EXPECT_GT(ink.x2 - ink.x1, w12 * 1.5);
}

}  // namespace
