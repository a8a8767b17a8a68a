// Drawing helpers of the property sheets: they paint through the library's
// own primitives and put the program's drawing state back afterwards.

#include <algorithm>

#include "sheets_internal.hpp"

namespace host::sheets {

// Paints for the property sheets in two ways: lines, fills, text and masks go through the px
// primitives, while shading and saving or restoring a rectangle work on the framebuffer pixels
// directly. A DrawScope brackets the painting: it takes the draw lock, saves drawing state, view
// and buffer before changing them, and puts them back on destruction. The helpers open no scope
// themselves, so the caller has to hold one around them. Rectangle corners are inclusive
// throughout.
DrawScope::DrawScope() {
  host::DrawLock().lock();
  saved_ = host::draw::GetState();
  pxQVwp(&vx1_, &vy1_, &vx2_, &vy2_);
  buffer_ = pxBuff(-1);
  auto& s = host::draw::GetState();
  s.xor_mode = false;
  s.solid_fill = true;
  s.solid_line = true;
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
}

DrawScope::~DrawScope() {
  // The buffer state in force now has to survive the wholesale restore, because the real switch
  // back comes only with pxBuff below. The lock is released last, so no other holder sees a
  // half-restored state.
  int held = host::draw::GetState().buffer_state;
  host::draw::GetState() = saved_;
  host::draw::GetState().buffer_state = held;
  pxView(vx1_, vy1_, vx2_, vy2_);
  pxBuff(buffer_);
  host::DrawLock().unlock();
}

void Fill(int x1, int y1, int x2, int y2, int colour) {
  if (x2 < x1 || y2 < y1) return;
  pxFgc(colour);
  pxRect(x1, y1, x2, y2);
}

// The ends may come in either order; they are sorted here because Fill drops a reversed rectangle.
void HLine(int x1, int x2, int y, int colour) { Fill(std::min(x1, x2), y, std::max(x1, x2), y, colour); }
void VLine(int x, int y1, int y2, int colour) { Fill(x, std::min(y1, y2), x, std::max(y1, y2), colour); }

void Bevel(int x1, int y1, int x2, int y2, int top_left, int bottom_right) {
  HLine(x1, x2, y1, top_left);
  VLine(x1, y1, y2, top_left);
  // Starting one pixel in leaves the top-right and bottom-left corners in the top_left colour.
  HLine(x1 + 1, x2, y2, bottom_right);
  VLine(x2, y1 + 1, y2, bottom_right);
}

void Outline(int x1, int y1, int x2, int y2, int colour) {
  HLine(x1, x2, y1, colour);
  HLine(x1, x2, y2, colour);
  VLine(x1, y1, y2, colour);
  VLine(x2, y1, y2, colour);
}

namespace {
int FontCode(int font) {
  // Only the low 16 bits count, but 0 and 1 are tested on the full value: 0x10000 yields code 0,
  // while 0 yields 0x1000.
  int code = font & 0xFFFF;
  if (font == 0 || font == 1) code = 0x1000;
  return code;
}
}  // namespace

void Text(int x, int y, const char* text, int font, int colour, bool bold) {
  if (!text || !*text) return;
  Pop_RFont(FontCode(font));
  pxFgc(colour);
  pxText(x, y, text, -1);
  // Bold is a second pass one pixel to the right, which TextWidth does not count.
  if (bold) pxText(x + 1, y, text, -1);
  Push_RFont();
}

int TextWidth(const char* text, int font) {
  if (!text || !*text) return 0;
  Pop_RFont(FontCode(font));
  int w = pxQTxX(text, -1, nullptr);
  Push_RFont();
  return w;
}

int FontAscent(int font) {
  switch (FontCode(font)) {
    case 0x0000: return 12;
    case 0x1002: return 9;
    case 0x1003: return 10;
    case 0x1004: return 13;
    case 0x1006: return 8;
    default: return 11;
  }
}

void Shade(int x1, int y1, int x2, int y2, int colour, int percent) {
  if (percent <= 0) return;
  percent = std::min(percent, 100);
  Framebuffer& fb = Screen();
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, fb.width - 1);
  y2 = std::min(y2, fb.height - 1);
  std::uint32_t c = host::draw::ColourRgb(colour);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      std::uint32_t& p = fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
      std::uint32_t out = 0;
      for (int sh = 0; sh <= 16; sh += 8) {
        int a = (p >> sh) & 0xFF, b = (c >> sh) & 0xFF;
        // At 25 percent, a channel of 200 under a colour channel of 100 becomes (200 * 75 + 100 *
        // 25) / 100 = 175. Bits 24 to 31 of the pixel end up zero.
        int v = (a * (100 - percent) + b * percent) / 100;
        out |= static_cast<std::uint32_t>(v) << sh;
      }
      p = out;
    }
}

namespace {

// The part of the rectangle's columns x1..x2 that lies on the screen, as the
// first column and the count; count 0 where none does.
struct Span {
  int first;
  int count;
};

// For columns -5..10 on a 640 wide screen this gives first 0 and count 11.
Span On_Screen(int x1, int x2, int width) {
  const int first = std::max(x1, 0);
  const int last = std::min(x2, width - 1);
  return {first, last >= first ? last - first + 1 : 0};
}

}  // namespace

std::vector<std::uint32_t> Grab(int x1, int y1, int x2, int y2) {
  std::vector<std::uint32_t> px;
  if (x2 < x1 || y2 < y1) return px;
  const auto row_length = static_cast<std::size_t>(x2 - x1 + 1);
  // The buffer covers the full rectangle, off-screen parts staying 0, so that its size matches
  // what Put checks.
  px.assign(row_length * static_cast<std::size_t>(y2 - y1 + 1), 0);
  Framebuffer& fb = Screen();
  const Span span = On_Screen(x1, x2, fb.width);
  if (span.count == 0) return px;
  for (int y = std::max(y1, 0); y <= std::min(y2, fb.height - 1); ++y) {
    const std::uint32_t* from = &fb.pixels[static_cast<std::size_t>(y) * fb.width + span.first];
    std::copy(from, from + span.count,
              px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - y1) * row_length +
                                                       static_cast<std::size_t>(span.first - x1)));
  }
  return px;
}

void Put(int x1, int y1, int x2, int y2, const std::vector<std::uint32_t>& px) {
  if (x2 < x1 || y2 < y1) return;
  const auto row_length = static_cast<std::size_t>(x2 - x1 + 1);
  // Pixels taken from a rectangle of another size are ignored, which also keeps the row offsets
  // below inside the vector.
  if (px.size() != row_length * static_cast<std::size_t>(y2 - y1 + 1)) return;
  Framebuffer& fb = Screen();
  const Span span = On_Screen(x1, x2, fb.width);
  if (span.count == 0) return;
  for (int y = std::max(y1, 0); y <= std::min(y2, fb.height - 1); ++y) {
    const std::uint32_t* from =
        &px[static_cast<std::size_t>(y - y1) * row_length + static_cast<std::size_t>(span.first - x1)];
    std::copy(from, from + span.count,
              fb.pixels.begin() +
                  static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * fb.width + span.first));
  }
}

void Dither(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  // Dots fall where x and y have equal parity, so neighbouring areas share one pattern: with x1 =
  // 3, row 4 starts at 4 and row 5 at 3.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1 + ((y ^ x1) & 1); x <= x2; x += 2) pxDot(x, y);
}

void DrawRaster(const Raster* r, int x, int y, int colour) {
  if (!r || r->bytes_per_row <= 0 || !r->bits || r->width <= 0 || r->height <= 0) return;
  pxFgc(colour);
  pxMask(x, y, x + r->width - 1, y + r->height - 1, r->bits, r->bytes_per_row, 0);
}

}  // namespace host::sheets
