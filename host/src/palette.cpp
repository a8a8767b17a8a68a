// The 256-entry palette and the desktop colours.
//
// Entries 0..15 are the program's (pxSCR); their defaults are the start-up
// palette. Entries 16..255 are handed out by Nearest_Color_Index and
// Nearest_RGB_Color, one per exact colour asked for, so that pxQCR gives
// back what was asked; once they are used up the nearest entry is returned.

#include <array>
#include <mutex>

#include "draw_internal.hpp"
#include "host/graphics.h"

int BLACK_CI = 0;
int WHITE_CI = 1;
int DGREY_CI = 2;
int MGREY_CI = 2;
int GREEN_CI = 4;
int MENUE_LIN_CI = 6;
int BLUE_CI = 7;
int LGREY_CI = 9;
int EDIT_BG_CI = 9;
int RED_CI = 10;
int MENUE_SHAD_CI = 11;
int YELLOW_CI = 12;
int MENUE_CI = 13;
int BUTTON_CI = 14;
int MENUE_SUN_CI = 15;

namespace host::draw {
namespace {

constexpr int kFixedEntries = 16;

constexpr std::array<std::uint32_t, kFixedEntries> kDefaults = {
    0x000000, 0xFFFFFF, 0x818181, 0x810000, 0x008B00, 0x818100, 0x2E2418, 0x000081,
    0xF0AF00, 0xC2C2C2, 0xFF0000, 0x614C34, 0xFFFF00, 0x94744F, 0xB18B5F, 0xE5AF71,
};

struct Palette {
  std::array<std::uint32_t, 256> rgb{};
  std::array<bool, 256> defined{};
};

void Defaults(Palette& p) {
  p.rgb.fill(0);
  p.defined.fill(false);
  for (std::size_t i = 0; i < kFixedEntries; ++i) {
    p.rgb[i] = kDefaults[i];
    p.defined[i] = true;
  }
}

Palette& GetPalette() {
  static Palette palette = [] {
    Palette p;
    Defaults(p);
    return p;
  }();
  return palette;
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

std::uint32_t Pack(int r, int g, int b) {
  return (static_cast<std::uint32_t>(Clamp255(r)) << 16) |
         (static_cast<std::uint32_t>(Clamp255(g)) << 8) | static_cast<std::uint32_t>(Clamp255(b));
}

int Allocate(int r, int g, int b) {
  std::lock_guard<std::recursive_mutex> lock(DrawLock());
  Palette& p = GetPalette();
  std::uint32_t want = Pack(r, g, b);
  for (std::size_t i = 0; i < 256; ++i)
    if (p.defined[i] && p.rgb[i] == want) return static_cast<int>(i);
  for (std::size_t i = kFixedEntries; i < 256; ++i)
    if (!p.defined[i]) {
      p.rgb[i] = want;
      p.defined[i] = true;
      return static_cast<int>(i);
    }
  int best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < 256; ++i) {
    std::uint32_t c = p.rgb[i];
    long dr = static_cast<long>((c >> 16) & 0xFF) - Clamp255(r);
    long dg = static_cast<long>((c >> 8) & 0xFF) - Clamp255(g);
    long db = static_cast<long>(c & 0xFF) - Clamp255(b);
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

void ResetPalette() { Defaults(GetPalette()); }

std::uint32_t ColourRgb(int colour) {
  if (colour < 0) colour = GetQMTColor(colour);
  return GetPalette().rgb[static_cast<std::size_t>(colour & 0xFF)];
}

}  // namespace host::draw

void pxSCR(int index, int r, int g, int b) {
  if (index < 0 || index > 255) return;
  std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
  auto& p = host::draw::GetPalette();
  p.rgb[static_cast<std::size_t>(index)] = host::draw::Pack(r, g, b);
  p.defined[static_cast<std::size_t>(index)] = true;
}

int Nearest_Color_Index(int r, int g, int b) { return host::draw::Allocate(r, g, b); }

int Nearest_RGB_Color(int r, int g, int b) { return host::draw::Allocate(r, g, b); }

int GetQMTColor(int code) {
  switch (code) {
    case -1: return 13;   // face
    case -2: return 15;   // light edge
    case -3: return 6;    // dark line
    case -4: return 14;   // button
    case -5: return 1;    // window (light; also the face of buttons with coloured text)
    case -6: return 2;    // greyed text
    case -7: return 0;    // menu text (dark)
    case -8: return 0;    // window text
    case -9: return 7;    // state text
    case -10: return 1;   // highlight text
    case -15: return 11;  // shadow
    default: return code >= 0 ? (code & 0xFF) : 13;
  }
}

void pxQCR(int colour, int* r, int* g, int* b) {
  std::uint32_t c;
  {
    std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
    c = host::draw::ColourRgb(colour);
  }
  if (r) *r = static_cast<int>((c >> 16) & 0xFF);
  if (g) *g = static_cast<int>((c >> 8) & 0xFF);
  if (b) *b = static_cast<int>(c & 0xFF);
}
