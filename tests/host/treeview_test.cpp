// Tree-view images: the built-in pictures, transparent colours, registered
// multi-colour images and their ids.

#include <gtest/gtest.h>

#include <cstdint>

#include "host/graphics.h"
#include "host/layout.h"
#include "screen.hpp"

namespace {

constexpr std::uint32_t kBackground = 0x0A141Eu;

std::uint32_t Px(int x, int y) {
  const host::Framebuffer& fb = host::Screen();
  return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
}

class TreeViewImage : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AllocateScreen(64, 48);
    pxFgc(Nearest_Color_Index(0x0A, 0x14, 0x1E));
    pxRect(0, 0, 63, 47);
  }
};

TEST_F(TreeViewImage, BuiltInPicturesAreCentredInTheirOwnColours) {
  struct Case {
    int image, dx, dy;  // pixel offset from the picture's top-left corner
    std::uint32_t rgb;
  };
  // The folder and open folder are 17 x 15 (top-left at centre - (8, 7)),
  // the document 11 x 15 (centre - (5, 7)).
  const Case cases[] = {
      {TV_IMAGE_FOLDER, 0, 0, kBackground},    // transparent corner
      {TV_IMAGE_FOLDER, 0, 3, 0x000000u},      // outline
      {TV_IMAGE_FOLDER, 1, 4, 0xFFFFFFu},      // highlight
      {TV_IMAGE_FOLDER, 2, 5, 0xE0C040u},      // light face
      {TV_IMAGE_FOLDER, 15, 5, 0xC0A040u},     // shade
      {TV_IMAGE_FOLDER, 1, 12, 0x808040u},     // dark bottom
      {TV_IMAGE_FOLDER, 16, 13, 0x000000u},    // bottom-right pixel
      {TV_IMAGE_FOLDER, 17, 13, kBackground},  // right of the picture
      {TV_IMAGE_FOLDER, -1, 3, kBackground},   // left of the picture
      {TV_IMAGE_OPEN_FOLDER, 5, 6, 0xE0C040u},
      {TV_IMAGE_OPEN_FOLDER, 16, 8, kBackground},
      {TV_IMAGE_DOCUMENT, 0, 0, 0x000000u},
      {TV_IMAGE_DOCUMENT, 2, 5, 0x808080u},
      {TV_IMAGE_DOCUMENT, 1, 1, 0xFFFFFFu},
      {TV_IMAGE_DOCUMENT, 10, 0, kBackground},
  };
  int red = Nearest_Color_Index(255, 0, 0);
  pxFgc(red);
  Draw_TreeViewImage(TV_IMAGE_FOLDER, 20, 20, BLACK_CI);
  Draw_TreeViewImage(TV_IMAGE_OPEN_FOLDER, 45, 20, BLACK_CI);
  Draw_TreeViewImage(TV_IMAGE_DOCUMENT, 20, 38, BLACK_CI);
  EXPECT_EQ(pxQFgc(), red);  // the drawing colour is kept
  for (const Case& c : cases) {
    int left = c.image == TV_IMAGE_DOCUMENT ? 15 : c.image == TV_IMAGE_FOLDER ? 12 : 37;
    int top = c.image == TV_IMAGE_DOCUMENT ? 31 : 13;
    EXPECT_EQ(Px(left + c.dx, top + c.dy), c.rgb)
        << "image " << c.image << " at " << c.dx << "," << c.dy;
  }
}

// A 9 x 4 picture with 3 bytes per row: plane 0 (blue) covers rows 0 and 1
// and has bits set beyond the width, plane 1 (transparent) covers row 2,
// plane 2 (red) covers row 1 columns 0..3 and row 3 column 8 (second byte).
const unsigned char kBlue[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
const unsigned char kClear[12] = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0};
const unsigned char kRed[12] = {0, 0, 0, 0xF0, 0, 0, 0, 0, 0, 0, 0x80, 0};
const TreeView_Planes kPlanes = {{kBlue, kClear, kRed}, 9, 4, 3};

TEST_F(TreeViewImage, RegisteredImagePaintsPlanesInOrderAndSkipsTransparentColours) {
  int palette[3] = {Nearest_Color_Index(0, 0, 255), -1, Nearest_Color_Index(255, 0, 0)};
  TreeView_Image image{3, palette, 0, &kPlanes};
  int id = Register_TreeViewImage(&image);
  ASSERT_GE(id, TV_FIRST_REGISTERED_IMAGE);

  Draw_TreeViewImage(id, 14, 12, BLACK_CI);  // top-left at (10, 10)
  for (int j = -1; j <= 4; ++j)
    for (int i = -1; i <= 10; ++i) {
      std::uint32_t want = kBackground;
      if (i >= 0 && i < 9 && (j == 0 || j == 1)) want = j == 1 && i < 4 ? 0xFF0000u : 0x0000FFu;
      if (j == 3 && i == 8) want = 0xFF0000u;
      ASSERT_EQ(Px(10 + i, 10 + j), want) << i << "," << j;
    }

  // The palette is read at every draw, so it may be filled after registering.
  palette[0] = -1;
  palette[2] = Nearest_Color_Index(0, 255, 0);
  Draw_TreeViewImage(id, 44, 32, BLACK_CI);  // top-left at (40, 30)
  EXPECT_EQ(Px(40, 30), kBackground);
  EXPECT_EQ(Px(40, 31), 0x00FF00u);
  EXPECT_EQ(Px(48, 33), 0x00FF00u);
}

TEST_F(TreeViewImage, RegistrationGivesStableIdsAndRefusesMalformedRecords) {
  TreeView_Image a{1, nullptr, 0, &kPlanes};
  TreeView_Image b{1, nullptr, 0, &kPlanes};
  int ia = Register_TreeViewImage(&a);
  int ib = Register_TreeViewImage(&b);
  EXPECT_GE(ia, TV_FIRST_REGISTERED_IMAGE);
  EXPECT_NE(ia, ib);
  EXPECT_EQ(Register_TreeViewImage(&a), ia);

  const TreeView_Planes narrow = {{kBlue}, 9, 4, 1};  // 9 pixels need 2 bytes a row
  const TreeView_Planes empty = {{kBlue}, 0, 4, 3};
  const TreeView_Image bad[] = {
      {0, nullptr, 0, &kPlanes},
      {TV_MAX_COLOURS + 1, nullptr, 0, &kPlanes},
      {1, nullptr, 0, nullptr},
      {1, nullptr, 0, &narrow},
      {1, nullptr, 0, &empty},
  };
  EXPECT_EQ(Register_TreeViewImage(nullptr), 0);
  for (const TreeView_Image& r : bad) EXPECT_EQ(Register_TreeViewImage(&r), 0);

  // Without palette the planes take the caller's colour; -1 paints nothing.
  Draw_TreeViewImage(ia, 14, 12, WHITE_CI);
  EXPECT_EQ(Px(10, 10), 0xFFFFFFu);
  EXPECT_EQ(Px(10, 12), kBackground);
  Draw_TreeViewImage(ia, 44, 12, -1);
  EXPECT_EQ(Px(40, 10), kBackground);

  // Unknown ids and ids between the built-ins and the registered ones draw
  // nothing; neither does a registered record that went bad.
  for (int id : {0, -5, 4, TV_FIRST_REGISTERED_IMAGE - 1, ib + 1000})
    Draw_TreeViewImage(id, 32, 24, WHITE_CI);
  a.colours = 0;
  Draw_TreeViewImage(ia, 32, 24, WHITE_CI);
  for (int y = 0; y < 48; ++y)
    for (int x = 20; x < 64; ++x) ASSERT_EQ(Px(x, y), kBackground) << x << "," << y;
}

}  // namespace
