// The library's own button pictures: 32 x 21 one-bit pictures, built once
// from a few strokes and drawn in their colour.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sheets_internal.hpp"

namespace {

// Builds seven stroke-drawn pictures in memory and publishes them, with a blank one and the check
// and radio marks, as Raster constants. The Pictures constructor draws into Bits objects, BitsOf
// gives out their addresses, and the constants keep those pointers, so the one Pictures object
// must stay in place for the whole run. The colour is not part of the bits: DrawLibraryPicture
// picks it by comparing raster addresses and passes it to DrawRaster.
constexpr int kW = 32;
constexpr int kH = 21;
// Must stay kW / 8, since Set and Clear find a byte with x >> 3.
constexpr int kBpr = 4;

struct Bits {
  unsigned char b[kBpr * kH] = {};
  // The leftmost pixel of a byte is its highest bit: (13, 16) is byte 16 * 4 + 1 = 65, mask 0x80
  // >> 5 = 0x04. Points outside are dropped, so strokes may overlap the edge.
  void Set(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    b[y * kBpr + (x >> 3)] |= static_cast<unsigned char>(0x80 >> (x & 7));
  }
  void Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    b[y * kBpr + (x >> 3)] &= static_cast<unsigned char>(~(0x80 >> (x & 7)));
  }
  // A stroke of thickness t (square pen).
  void Line(int x1, int y1, int x2, int y2, int t) {
    // One step for each pixel of the longer axis leaves no gaps; n is 0 for a single point, which
    // is why f is guarded against division by zero.
    int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= n; ++i) {
      double f = n ? static_cast<double>(i) / n : 0.0;
      int x = static_cast<int>(std::lround(x1 + f * (x2 - x1)));
      int y = static_cast<int>(std::lround(y1 + f * (y2 - y1)));
      // The pen is centred for odd t only: t = 3 covers -1 to +1, t = 2 covers -1 and 0, so a line
      // at y = 4 fills rows 3 and 4.
      for (int dy = 0; dy < t; ++dy)
        for (int dx = 0; dx < t; ++dx) Set(x + dx - t / 2, y + dy - t / 2);
    }
  }
  void Box(int x1, int y1, int x2, int y2, bool fill) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (fill || y == y1 || y == y2 || x == x1 || x == x2) Set(x, y);
  }
  void ClearBox(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Clear(x, y);
  }
};

struct Pictures {
  Bits ok, brk, copy, partial, remove, more, help;
  unsigned char blank[1] = {0};
  Pictures() {
    ok.Line(8, 11, 13, 16, 3);
    ok.Line(13, 16, 24, 4, 3);
    brk.Line(10, 4, 21, 16, 3);
    brk.Line(21, 4, 10, 16, 3);
    copy.Box(7, 2, 19, 14, false);
    // Wipes the part of the first sheet that lies behind the second before the second outline is
    // drawn; in another order the outlines would cross or vanish.
    copy.ClearBox(12, 6, 24, 18);
    copy.Box(12, 6, 24, 18, false);
    copy.Line(15, 10, 21, 10, 1);
    copy.Line(15, 13, 21, 13, 1);
    copy.Line(15, 15, 19, 15, 1);
    partial.Line(10, 10, 13, 13, 2);
    partial.Line(13, 13, 20, 5, 2);
    partial.Box(8, 16, 23, 17, true);
    remove.Line(9, 4, 22, 4, 2);
    remove.Box(14, 2, 17, 3, true);
    remove.Box(11, 6, 20, 18, false);
    remove.Line(13, 8, 13, 16, 1);
    remove.Line(15, 8, 15, 16, 1);
    remove.Line(18, 8, 18, 16, 1);
    more.Box(8, 9, 10, 11, true);
    more.Box(15, 9, 17, 11, true);
    more.Box(22, 9, 24, 11, true);
    help.Line(12, 6, 14, 3, 2);
    help.Line(14, 3, 18, 3, 2);
    help.Line(18, 3, 20, 5, 2);
    help.Line(20, 5, 20, 8, 2);
    help.Line(20, 8, 16, 11, 2);
    help.Line(16, 11, 16, 13, 2);
    help.Box(15, 16, 17, 18, true);
  }
};

// Built on the first call, so the Raster constants below can use it during their own
// initialisation.
Pictures& P() {
  static Pictures p;
  return p;
}

// The arrays live in a function-local static; their addresses are taken
// through these references at dynamic initialisation.
const unsigned char* BitsOf(int which) {
  Pictures& p = P();
  switch (which) {
    case 0: return p.ok.b;
    case 1: return p.brk.b;
    case 2: return p.copy.b;
    case 3: return p.partial.b;
    case 4: return p.remove.b;
    case 5: return p.more.b;
    case 6: return p.help.b;
    default: return p.blank;
  }
}

}  // namespace

const Raster PS_OK_RASTER = {kW, kH, kBpr, BitsOf(0)};
const Raster PS_BREAK_RASTER = {kW, kH, kBpr, BitsOf(1)};
const Raster PS_COPY_RASTER = {kW, kH, kBpr, BitsOf(2)};
const Raster PS_PARTIAL_OK_RASTER = {kW, kH, kBpr, BitsOf(3)};
const Raster PS_REMOVE_RASTER = {kW, kH, kBpr, BitsOf(4)};
const Raster PS_MORE_RASTER = {kW, kH, kBpr, BitsOf(5)};
const Raster PS_HELP_RASTER = {kW, kH, kBpr, BitsOf(6)};
// Reached through the default case of BitsOf. Its row length is 0 and its data a single byte, not
// the 84 a full picture has, so a reader must go by the row length.
const Raster PS_BLANK_RASTER = {kW, kH, 0, BitsOf(7)};

namespace {

const unsigned char kCheckOn[26] = {0xFF, 0xF8, 0xFF, 0xF8, 0xC0, 0x18, 0xC0, 0x58, 0xC0,
                                    0xD8, 0xD1, 0xD8, 0xDB, 0x98, 0xDF, 0x18, 0xCE, 0x18,
                                    0xC4, 0x18, 0xC0, 0x18, 0xFF, 0xF8, 0xFF, 0xF8};
const unsigned char kCheckOff[26] = {0xFF, 0xF8, 0xFF, 0xF8, 0xC0, 0x18, 0xC0, 0x18, 0xC0,
                                     0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18, 0xC0, 0x18,
                                     0xC0, 0x18, 0xC0, 0x18, 0xFF, 0xF8, 0xFF, 0xF8};
const unsigned char kRadioOn[24] = {0x0F, 0x00, 0x3F, 0xC0, 0x70, 0xE0, 0x60, 0x60,
                                    0xC6, 0x30, 0xCF, 0x30, 0xCF, 0x30, 0xC6, 0x30,
                                    0x60, 0x60, 0x70, 0xE0, 0x3F, 0xC0, 0x0F, 0x00};
const unsigned char kRadioOff[24] = {0x0F, 0x00, 0x3F, 0xC0, 0x70, 0xE0, 0x60, 0x60,
                                     0xC0, 0x30, 0xC0, 0x30, 0xC0, 0x30, 0xC0, 0x30,
                                     0x60, 0x60, 0x70, 0xE0, 0x3F, 0xC0, 0x0F, 0x00};

}  // namespace

// Two bytes per row: 13 rows need the 26 bytes of the array, and the 12 rows of the radio marks
// need 24.
const Raster PS_CHECK_ON_RASTER = {13, 13, 2, kCheckOn};
const Raster PS_CHECK_OFF_RASTER = {13, 13, 2, kCheckOff};
const Raster PS_RADIO_ON_RASTER = {12, 12, 2, kRadioOn};
const Raster PS_RADIO_OFF_RASTER = {12, 12, 2, kRadioOff};

namespace host::sheets {

// Compares addresses, not contents: a copy of one of these rasters is not recognised, and the
// check and radio marks are not in the list.
bool IsLibraryPicture(const Raster* r) {
  return r == &PS_OK_RASTER || r == &PS_BREAK_RASTER || r == &PS_COPY_RASTER ||
         r == &PS_PARTIAL_OK_RASTER || r == &PS_REMOVE_RASTER || r == &PS_MORE_RASTER ||
         r == &PS_HELP_RASTER || r == &PS_BLANK_RASTER;
}

void DrawLibraryPicture(const Raster* r, int x, int y, bool grey) {
  int colour = BLACK_CI;
  if (r == &PS_OK_RASTER || r == &PS_PARTIAL_OK_RASTER) colour = GREEN_CI;
  else if (r == &PS_BREAK_RASTER || r == &PS_REMOVE_RASTER) colour = RED_CI;
  else if (r == &PS_HELP_RASTER) colour = BLUE_CI;
  // Comes last, so that grey overrides the picture's own colour.
  if (grey) colour = L().shadow;
  DrawRaster(r, x, y, colour);
}

}  // namespace host::sheets
