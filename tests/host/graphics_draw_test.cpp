// Pixel rules of the drawing primitives: clipping, line patterns, exclusive
// or, polygons, masks, colours, buffer mode and saved rectangles.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/graphics.h"
#include "screen.hpp"

namespace {

std::uint32_t Px(int x, int y) {
  const host::Framebuffer& fb = host::Screen();
  return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
}

class GraphicsDraw : public ::testing::Test {
 protected:
  void SetUp() override { host::AllocateScreen(64, 48); }
};

TEST_F(GraphicsDraw, RectangleCoversBothCornersInEitherOrderAndClipsInclusively) {
  pxFgc(WHITE_CI);
  pxView(10, 10, 20, 20);
  pxRect(25, 25, 5, 5);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      bool inside = x >= 10 && x <= 20 && y >= 10 && y <= 20;
      ASSERT_EQ(Px(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  pxView(0, 0, 63, 47);
  pxFgc(RED_CI);
  pxRect(30, 30, 30, 30);  // one pixel
  EXPECT_EQ(Px(30, 30), 0xFF0000u);
  EXPECT_EQ(Px(31, 30), 0u);
  EXPECT_EQ(Px(30, 31), 0u);
}

TEST_F(GraphicsDraw, LinesAreClippedAtTheViewPortEdges) {
  pxFgc(WHITE_CI);
  pxView(10, 10, 20, 20);
  pxLine(0, 15, 63, 15);
  pxLine(0, 0, 30, 30);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(Px(x, 15) != 0, x >= 10 && x <= 20) << x;
  EXPECT_NE(Px(10, 10), 0u);
  EXPECT_NE(Px(20, 20), 0u);
  EXPECT_EQ(Px(9, 9), 0u);
  EXPECT_EQ(Px(21, 21), 0u);
  int x1, y1, x2, y2;
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y2, 20);
}

TEST_F(GraphicsDraw, LineIncludesBothEndsAndFollowsTheUserPattern) {
  pxFgc(WHITE_CI);
  pxLine(40, 3, 44, 3);
  EXPECT_NE(Px(40, 3), 0u);
  EXPECT_NE(Px(44, 3), 0u);
  EXPECT_EQ(Px(45, 3), 0u);

  pxSULn(0xAAAAAAAAu);
  pxLine(0, 5, 7, 5);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(x, 5) != 0, x % 2 == 0) << x;
  // The pattern runs on into the next line until it is set again.
  pxSULn(0xAAAAAAAAu);
  pxLine(0, 6, 2, 6);  // on off on
  pxLine(0, 7, 1, 7);  // off on
  EXPECT_EQ(Px(0, 7), 0u);
  EXPECT_NE(Px(1, 7), 0u);
  pxSULn(0xAAAAAAAAu);
  pxLine(0, 8, 1, 8);
  EXPECT_NE(Px(0, 8), 0u);
  EXPECT_EQ(Px(1, 8), 0u);
  pxSLn(0);
  pxLine(0, 9, 7, 9);
  for (int x = 0; x < 8; ++x) EXPECT_NE(Px(x, 9), 0u);
}

TEST_F(GraphicsDraw, ExclusiveOrTwiceRestoresTheScreen) {
  pxFgc(Nearest_Color_Index(12, 200, 77));
  pxRect(3, 3, 40, 30);
  pxFgc(BLUE_CI);
  pxLine(0, 47, 63, 0);
  std::vector<std::uint32_t> before = host::Screen().pixels;
  const int xs[] = {5, 50, 20};
  const int ys[] = {5, 10, 40};
  pxSBop(3);
  for (int pass = 0; pass < 2; ++pass) {
    pxFgc(100);
    pxRect(10, 10, 60, 44);
    pxFgc(WHITE_CI);
    pxLine(0, 0, 63, 47);
    pxTkLn(2, 40, 60, 20, 5);
    pxFill(3, xs, ys);
    pxText(4, 20, "Xor", 3);
    if (pass == 0) {
      EXPECT_NE(host::Screen().pixels, before);
    }
  }
  pxSBop(0);
  EXPECT_EQ(host::Screen().pixels, before);
}

TEST_F(GraphicsDraw, PolygonCoversItsEdgesAndHonoursTheFillPattern) {
  pxFgc(WHITE_CI);
  const int xs[] = {2, 6, 6, 2};
  const int ys[] = {2, 2, 6, 6};
  pxFill(4, xs, ys);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(Px(x, y) != 0, x >= 2 && x <= 6 && y >= 2 && y <= 6) << x << "," << y;

  int stripes[16];
  for (int& r : stripes) r = 0x1111;
  pxSUFA(stripes);
  const int bx[] = {16, 47, 47, 16};
  const int by[] = {20, 20, 30, 30};
  pxFill(4, bx, by);
  for (int x = 16; x <= 47; ++x) EXPECT_EQ(Px(x, 25) != 0, (x & 3) == 3) << x;
  pxSFA(0);
}

TEST_F(GraphicsDraw, MaskPaintsOneBitsOnly) {
  // 13 x 13 check box frame, two bytes per row.
  const unsigned char off[] = {0xFF, 0xF8, 0xFF, 0xF8, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18,
                               0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18,
                               0xC0, 0x18, 0xFF, 0xF8, 0xFF, 0xF8};
  pxFgc(RED_CI);
  pxRect(0, 0, 63, 47);
  pxFgc(WHITE_CI);
  pxMask(10, 10, 22, 22, off, 2, 2);
  EXPECT_EQ(Px(10, 10), 0xFFFFFFu);
  EXPECT_EQ(Px(22, 10), 0xFFFFFFu);
  EXPECT_EQ(Px(23, 10), 0xFF0000u);  // 14th bit is 0
  EXPECT_EQ(Px(16, 16), 0xFF0000u);  // inside: transparent
  EXPECT_EQ(Px(11, 16), 0xFFFFFFu);
  EXPECT_EQ(Px(10, 23), 0xFF0000u);
}

TEST_F(GraphicsDraw, ColoursRoundTripExactlyAndDesktopCodesResolve) {
  int shade = Nearest_Color_Index(255, 251, 240);
  EXPECT_GE(shade, 16);
  EXPECT_EQ(Nearest_RGB_Color(255, 251, 240), shade);
  EXPECT_EQ(Nearest_Color_Index(0, 0, 0), BLACK_CI);
  int r, g, b;
  pxQCR(shade, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 251, 240}));

  pxSCR(13, 10, 20, 30);
  pxFgc(-1);
  EXPECT_EQ(pxQFgc(), -1);
  pxDot(1, 1);
  EXPECT_EQ(Px(1, 1), 0x0A141Eu);
  pxQCR(-1, &r, &g, &b);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(GetQMTColor(-4), 14);
  EXPECT_EQ(GetQMTColor(-15), 11);

  // Fill the palette; then the nearest entry answers.
  for (int i = 0; i < 300; ++i) Nearest_Color_Index(i % 256, (i * 7) % 256, 3);
  int near = Nearest_Color_Index(254, 250, 241);
  pxQCR(near, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 251, 240}));
  EXPECT_EQ(Nearest_Color_Index(255, 251, 240), shade);
}

TEST_F(GraphicsDraw, BufferModeNestsAndReportsThePreviousState) {
  EXPECT_FALSE(host::PresentationSuspended());
  int outer = pxBuff(-1);
  EXPECT_EQ(outer, 0);
  EXPECT_TRUE(host::PresentationSuspended());
  pxBuff(pxBuff(-1));  // nested use keeps the outer state
  EXPECT_TRUE(host::PresentationSuspended());
  pxFlsh();
  EXPECT_EQ(pxBuff(outer), 1);
  EXPECT_FALSE(host::PresentationSuspended());
}

TEST_F(GraphicsDraw, SavedRectanglesComeBackNestedAndThroughCallerBuffers) {
  pxFgc(GREEN_CI);
  pxRect(0, 0, 63, 47);
  std::vector<std::uint32_t> original = host::Screen().pixels;
  Save_Screen_Rectangle(5, 5, 30, 30);
  pxFgc(WHITE_CI);
  pxRect(5, 5, 30, 30);
  Save_Screen_Rectangle(20, 20, 50, 40);
  pxFgc(RED_CI);
  pxRect(20, 20, 50, 40);
  Restore_Screen_Rectangle(20, 20, 50, 40);
  EXPECT_EQ(Px(25, 25), 0xFFFFFFu);
  EXPECT_EQ(Px(45, 35), Px(0, 0));
  Restore_Screen_Rectangle(5, 5, 30, 30);
  EXPECT_EQ(host::Screen().pixels, original);
  Restore_Screen_Rectangle(5, 5, 30, 30);  // nothing left: no effect
  EXPECT_EQ(host::Screen().pixels, original);

  std::vector<unsigned char> buffer(static_cast<std::size_t>(pxQSvR(60, 40, 70, 50)));
  pxSvRc(60, 40, 70, 50, buffer.data());  // partly off the screen
  pxFgc(WHITE_CI);
  pxRect(55, 35, 63, 47);
  pxStRc(60, 40, 70, 50, buffer.data());
  EXPECT_EQ(Px(61, 41), Px(0, 0));
  EXPECT_EQ(Px(59, 41), 0xFFFFFFu);
}

// A snapshot read back by another PNG reader shows every pixel of the
// screen as it was; a path that cannot be written gives false.
TEST_F(GraphicsDraw, SnapshotHoldsTheScreenPixelForPixel) {
  host::Framebuffer& fb = host::Screen();
  for (std::size_t i = 0; i < fb.pixels.size(); ++i)
    fb.pixels[i] = static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFFu);
  pxFgc(RED_CI);
  pxRect(5, 5, 40, 30);
  char dir[] = "/tmp/snapshot_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/screen.png";
  ASSERT_TRUE(host::WriteScreenPng(path));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(png), 64);
  ASSERT_EQ(cairo_image_surface_get_height(png), 48);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t got =
          reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
      if (got != Px(x, y)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(png);
  unlink(path.c_str());
  EXPECT_FALSE(host::WriteScreenPng(std::string(dir) + "/no/such/folder.png"));
  rmdir(dir);
}

// Screens of few colours go out as palette images, two pixels to a byte for
// up to 16 colours: every depth reads back pixel for pixel, also where a row
// has an odd number of pixels (its last byte half used), where rows repeat
// the one above (copied scanlines), where runs are long or one pixel, and
// where pixels differ only in the unused top byte.
TEST_F(GraphicsDraw, SnapshotOfEveryColourCountReadsBackPixelForPixel) {
  struct Case {
    int width, colours;
    int run = 3;     // pixels of one colour in a row
    int repeat = 1;  // rows alike
    bool top_byte = false;  // odd pixels with a top byte set
  };
  for (const Case c : {Case{64, 3}, Case{63, 16}, Case{63, 17}, Case{64, 256}, Case{63, 257},
                       Case{1, 3, 1, 2}, Case{9, 16, 1, 3}, Case{63, 16, 40, 4}, Case{64, 200, 20, 3},
                       Case{63, 257, 1, 5}, Case{64, 5, 2, 2, true}, Case{63, 300, 7, 1, true}}) {
    host::AllocateScreen(c.width, 20);
    host::Framebuffer& fb = host::Screen();
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) {
      // Every colour used, neighbours in the hash table.
      const std::size_t x = i % static_cast<std::size_t>(c.width), y = i / static_cast<std::size_t>(c.width);
      const std::size_t at = y / static_cast<std::size_t>(c.repeat) * static_cast<std::size_t>(c.width) + x;
      const auto n = static_cast<std::uint32_t>((at / static_cast<std::size_t>(c.run)) %
                                                static_cast<std::size_t>(c.colours));
      fb.pixels[i] = (n * 0x010203u) & 0xFFFFFFu;
      if (c.top_byte && i % 2 != 0) fb.pixels[i] |= 0x5A000000u;
    }
    char dir[] = "/tmp/snapshot_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/screen.png";
    ASSERT_TRUE(host::WriteScreenPng(path)) << c.colours;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << c.colours;
    ASSERT_EQ(cairo_image_surface_get_width(png), c.width);
    ASSERT_EQ(cairo_image_surface_get_height(png), 20);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int differing = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < c.width; ++x)
        if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu) !=
            (Px(x, y) & 0xFFFFFFu))
          ++differing;
    EXPECT_EQ(differing, 0) << c.width << " pixels wide, " << c.colours << " colours, runs of "
                            << c.run << ", rows alike " << c.repeat;
    cairo_surface_destroy(png);
    unlink(path.c_str());
    rmdir(dir);
  }
}

}  // namespace
