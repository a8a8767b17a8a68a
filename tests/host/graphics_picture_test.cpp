// BMP pictures through the resource folders, and PNG snapshots.

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bmp.hpp"
#include "config.hpp"
#include "host/graphics.h"
#include "screen.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

namespace fs = std::filesystem;

// Builds small BMP files byte by byte, draws them through the picture calls and compares single
// screen pixels with hand-computed colours. MakeBmp assembles the bytes with the little-endian
// Put16 and Put32, Write stores them below the fixture's own folder, and the draw calls find them
// there because SetUp makes that folder the resource folder. Px then reads the shared framebuffer,
// so a test has to draw before it looks. The last test goes the other way: it writes the screen as
// PNG and reads it back with cairo.
void Put16(std::vector<unsigned char>& v, unsigned x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& v, unsigned x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// A BMP with a BITMAPINFOHEADER; rows given top to bottom as packed bytes
// (already padded), written bottom-up unless top_down.
std::vector<unsigned char> MakeBmp(int w, int h, int bpp, const std::vector<unsigned>& palette,
                                   const std::vector<std::vector<unsigned char>>& rows,
                                   bool top_down) {
  std::vector<unsigned char> v = {'B', 'M'};
  // Pixel data starts after the 14-byte file header, the 40-byte info header and four bytes per
  // palette entry: 54 without a palette, 62 with two colours.
  unsigned offset = 14 + 40 + 4 * static_cast<unsigned>(palette.size());
  // Taken from the first row, so rows must not be empty and all rows need the same length, padded
  // to a multiple of four bytes.
  unsigned stride = static_cast<unsigned>(rows[0].size());
  Put32(v, offset + stride * static_cast<unsigned>(h));
  Put32(v, 0);
  Put32(v, offset);
  Put32(v, 40);
  Put32(v, static_cast<unsigned>(w));
  // A negative height marks a top-down file; the cast keeps its two's complement bits, so -2 is
  // stored as 0xFFFFFFFE.
  Put32(v, static_cast<unsigned>(top_down ? -h : h));
  Put16(v, 1);
  Put16(v, static_cast<unsigned>(bpp));
  Put32(v, 0);
  Put32(v, stride * static_cast<unsigned>(h));
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, static_cast<unsigned>(palette.size()));
  Put32(v, 0);
  for (unsigned c : palette) Put32(v, c);  // stored as B, G, R, 0
  for (int i = 0; i < h; ++i) {
    const auto& row = rows[static_cast<std::size_t>(top_down ? i : h - 1 - i)];
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a draw call opens it.
void Write(const fs::path& p, const std::vector<unsigned char>& data) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                           static_cast<std::streamsize>(data.size()));
}

// Rows lie one after another, fb.width pixels each. There is no range check, so x and y must be on
// the screen.
std::uint32_t Px(int x, int y) {
  const host::Framebuffer& fb = host::Screen();
  return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
}

class GraphicsPicture : public test_support::ModuleStateTest<test_support::Host_Default_Config> {
 protected:
  void SetUp() override {
    // The test name in the path keeps the fixture's tests out of each other's files, and
    // remove_all clears what an aborted run may have left.
    dir_ = fs::temp_directory_path() /
           ("graphics_picture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    host::Config c;
    c.resource_dirs = {dir_.string()};
    host::SetConfig(c);
    host::AllocateScreen(32, 24);
  }
  void TearDown() override {
    With_Module_State::TearDown();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(GraphicsPicture, TransparentBlitOfEveryDepthFromMixedCaseNames) {
  // 3 x 2, 24 bit, bottom-up: red, grey (transparent), blue / green, white, black.
  std::vector<std::vector<unsigned char>> rows24 = {
      {0, 0, 255, 192, 192, 192, 255, 0, 0, 0, 0, 0},
      {0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0}};
  Write(dir_ / "bmp46" / "Pic24.bmp", MakeBmp(3, 2, 24, {}, rows24, false));
  // The same picture as 8, 4 and 1 bit, top-down and bottom-up.
  std::vector<unsigned> pal = {0xFF0000, 0xC0C0C0, 0x0000FF, 0x00FF00, 0xFFFFFF, 0x000000};
  // Three one-byte indices plus one padding byte make the four-byte row. In the 4-bit file below,
  // the high nibble is the left pixel: 0x01 0x20 reads as 0, 1, 2.
  Write(dir_ / "bmp46" / "pic8.bmp",
        MakeBmp(3, 2, 8, pal, {{0, 1, 2, 0}, {3, 4, 5, 0}}, true));
  Write(dir_ / "bmp46" / "pic4.bmp",
        MakeBmp(3, 2, 4, pal, {{0x01, 0x20, 0, 0}, {0x34, 0x50, 0, 0}}, false));

  pxFgc(YELLOW_CI);
  pxRect(0, 0, 31, 23);
  const std::uint32_t yellow = 0xFFFF00;
  int y = 0;
  // The spellings differ from the stored names in case and separator, so the lookup must ignore
  // both.
  for (const char* name : {"BMP46\\PIC24.BMP", "bmp46\\Pic8.bmp", "bmp46/pic4.BMP"}) {
    // The target is larger than the 3 x 2 picture, which is drawn unscaled. It therefore fills
    // only rows y and y + 1, and steps of 4 keep the three pictures apart.
    pxDrawTransparentDIB(name, 2, y, 10, y + 5, 201, -1, 192, 192, 192);
    EXPECT_EQ(Px(2, y), 0xFF0000u) << name;
    EXPECT_EQ(Px(3, y), yellow) << name;  // transparent grey
    EXPECT_EQ(Px(4, y), 0x0000FFu) << name;
    EXPECT_EQ(Px(2, y + 1), 0x00FF00u) << name;
    EXPECT_EQ(Px(3, y + 1), 0xFFFFFFu) << name;
    EXPECT_EQ(Px(4, y + 1), 0u) << name;
    EXPECT_EQ(Px(5, y), yellow) << name;  // beyond the picture
    y += 4;
  }

  // 1 bit, 2 x 2: a diagonal in palette colour 1 over colour 0 = white.
  Write(dir_ / "mono.bmp", MakeBmp(2, 2, 1, {0xFFFFFF, 0x000000}, {{0x80, 0, 0, 0}, {0x40, 0, 0, 0}}, false));
  // The highest bit is the left pixel: 0x80 puts black at the left of the upper row, 0x40 at the
  // right of the lower one. White is the transparent colour here.
  pxDrawTransparentDIB("MONO.bmp", 20, 20, 25, 23, 201, -1, 255, 255, 255);
  EXPECT_EQ(Px(20, 20), 0u);
  EXPECT_EQ(Px(21, 20), yellow);
  EXPECT_EQ(Px(21, 21), 0u);

  // (−1, −1, −1): the desktop's transparent magenta is skipped, black is drawn.
  Write(dir_ / "spot.bmp", MakeBmp(2, 1, 8, {0xFF00FF, 0x000000}, {{0, 1, 0, 0}}, false));
  pxDrawTransparentDIB("spot.bmp", 20, 10, 21, 10, 0, 0, -1, -1, -1);
  EXPECT_EQ(Px(20, 10), yellow);
  EXPECT_EQ(Px(21, 10), 0u);
  pxDrawPartialTransparentDIB("spot.bmp", 0, 0, 2, 1, 20, 12, 21, 12, 0, 0, -1, -1, -1);
  EXPECT_EQ(Px(20, 12), yellow);
  EXPECT_EQ(Px(21, 12), 0u);
}

TEST_F(GraphicsPicture, PartialCellsAndMissingOrBrokenFiles) {
  // A strip of four 2 x 2 cells: cell k is filled with grey level 10 k + 10.
  std::vector<std::vector<unsigned char>> rows(2);
  for (auto& row : rows) {
    for (int x = 0; x < 8; ++x) {
      // Two neighbouring pixels share a cell through x / 2, so x = 4 and 5 give 30 (0x1E), x = 6
      // and 7 give 40 (0x28). Eight pixels of three bytes make 24, which needs no padding.
      unsigned char g = static_cast<unsigned char>(10 * (x / 2) + 10);
      row.insert(row.end(), {g, g, g});
    }
  }
  Write(dir_ / "strip.bmp", MakeBmp(8, 2, 24, {}, rows, false));
  // Mode 201: inclusive source corners; the third cell.
  pxDrawPartialTransparentDIB("strip.bmp", 4, 0, 5, 1, 10, 10, 11, 11, 201, -1, 255, 0, 255);
  EXPECT_EQ(Px(10, 10), 0x1E1E1Eu);
  EXPECT_EQ(Px(11, 11), 0x1E1E1Eu);
  EXPECT_EQ(Px(12, 10), 0u);
  // Mode 0: source as x, y, width, height; the target clips the cell.
  pxDrawPartialTransparentDIB("strip.bmp", 6, 0, 2, 2, 0, 0, 0, 1, 0, 0, 255, 0, 255);
  EXPECT_EQ(Px(0, 0), 0x282828u);
  EXPECT_EQ(Px(1, 0), 0u);

  std::vector<std::uint32_t> before = host::Screen().pixels;
  pxDrawTransparentDIB("missing.bmp", 0, 0, 31, 23, 201, -1, 0, 0, 0);
  // strip.bmp does exist in the resource folder, so a lookup that merely dropped the leading dots
  // would draw it and change the screen.
  pxDrawTransparentDIB("..\\strip.bmp", 0, 0, 31, 23, 201, -1, 0, 0, 0);
  pxDrawDIB(nullptr, 0, 0, 31, 23, 0, 0);
  std::vector<unsigned char> broken = MakeBmp(8, 2, 24, {}, rows, false);
  // Byte 18 is the low byte of the width. A row of 255 pixels would need 768 bytes, while the file
  // holds 24 per row.
  broken[18] = 0xFF;  // width 255: pixel data too short
  Write(dir_ / "broken.bmp", broken);
  pxDrawDIB("broken.bmp", 0, 0, 31, 23, 0, 0);
  EXPECT_EQ(host::Screen().pixels, before);

  host::Bitmap bm;
  std::vector<unsigned char> huge = MakeBmp(8, 2, 24, {}, rows, false);
  huge[21] = 0x7F;  // width 0x7F0000xx
  EXPECT_FALSE(host::DecodeBmp(huge, bm));
  // Thirty bytes end inside the 40-byte info header, so the decoder must check the length before
  // it reads the remaining fields.
  EXPECT_FALSE(host::DecodeBmp(std::vector<unsigned char>(broken.begin(), broken.begin() + 30), bm));
  EXPECT_TRUE(host::DecodeBmp(MakeBmp(8, 2, 24, {}, rows, true), bm));
  // With a width of 8, index 7 is the last pixel of the top row.
  EXPECT_EQ(bm.pixels[7], 0x282828u);  // fourth cell
}

TEST_F(GraphicsPicture, SnapshotIsWrittenReadBackAndIdenticalTwice) {
  host::AllocateScreen(120, 80);
  Init_RFont();
  pxBgc(MENUE_CI);
  pxCls();
  pxFgc(Nearest_Color_Index(1, 2, 3));
  pxRect(5, 5, 60, 40);
  pxFgc(WHITE_CI);
  pxLine(0, 79, 119, 0);
  pxText(10, 60, "Treppe \x84\xE1", 8);

  std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string();
  ASSERT_TRUE(host::WriteScreenPng(a));
  ASSERT_TRUE(host::WriteScreenPng(b));
  EXPECT_FALSE(host::WriteScreenPng((dir_ / "no" / "such" / "c.png").string()));

  cairo_surface_t* s = cairo_image_surface_create_from_png(a.c_str());
  // A fatal check, as are the size checks below: the loop reads 120 x 80 pixels and would run
  // outside a smaller image.
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(s), 120);
  ASSERT_EQ(cairo_image_surface_get_height(s), 80);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int mismatches = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      // Rows are addressed by the stride in bytes, not by the width. The mask drops the top byte,
      // which holds no colour.
      std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
      if (v != Px(x, y)) ++mismatches;
    }
  cairo_surface_destroy(s);
  EXPECT_EQ(mismatches, 0);

  auto slurp = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(slurp(a), slurp(b));
  // Two unreadable files would also compare equal, so the content must not be empty.
  EXPECT_FALSE(slurp(a).empty());
}

}  // namespace
