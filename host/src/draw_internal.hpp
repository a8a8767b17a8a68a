#pragma once
// What the drawing files of the host layer share: the drawing state, pixel
// access with clipping and raster operation, and the palette.
// Every function here expects the caller to hold host::DrawLock().

#include <cstdint>

#include "screen.hpp"

namespace host::draw {

struct State {
  int fg_value = 0;           // colour as given to pxFgc (may be a desktop code)
  int bg_value = 0;
  int vx1 = 0, vy1 = 0, vx2 = -1, vy2 = -1;  // view port, inclusive, on screen
  bool solid_line = true;
  std::uint32_t line_pattern = 0xFFFFFFFFu;
  int line_phase = 0;         // next bit of the pattern (0 = most significant)
  bool solid_fill = true;
  std::uint16_t fill_rows[16] = {};
  bool xor_mode = false;
  int buffer_state = 0;       // 0 direct, 1 presentation held back
};

State& GetState();

// RGB (0x00RRGGBB) of a colour value: palette index or desktop code.
std::uint32_t ColourRgb(int colour);
// Resets the palette to its default entries 0..15 and frees 16..255.
void ResetPalette();

// Paints one pixel in the current raster operation when it lies inside the
// view port.
inline void Plot(int x, int y, std::uint32_t rgb) {
  State& s = GetState();
  if (x < s.vx1 || x > s.vx2 || y < s.vy1 || y > s.vy2) return;
  Framebuffer& fb = Screen();
  std::uint32_t& p = fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width) +
                               static_cast<std::size_t>(x)];
  if (s.xor_mode)
    p = (p ^ rgb) & 0xFFFFFFu;
  else
    p = rgb;
}

// An edge from a to b with an end far outside the box x1..x2, y1..y2 is cut
// to its part near the box (ends rounded to whole pixels); false when none
// of it comes near.  Edges near the box stay as they are.
bool ClipFarEdge(long long& ax, long long& ay, long long& bx, long long& by, int x1, int y1,
                   int x2, int y2);

// Horizontal run x1..x2 (any order) on row y in the current colour.
void Span(int x1, int x2, int y, std::uint32_t rgb);

}  // namespace host::draw
