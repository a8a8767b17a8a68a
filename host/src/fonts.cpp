// Raster fonts: selection with its stack, measuring and drawing of texts,
// aligned and rotated texts, and the vector-text calls drawn as scaled
// raster text. Glyph tables: fontdata.cpp (generated).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "draw_internal.hpp"
#include "fontdata.hpp"
#include "host/graphics.h"

// Draws and measures code page 850 text from the generated glyph tables, as pixel-exact raster
// text or as scaled and turned vector text. The selected font, its stack and the vector settings
// sit in one shared state that the public calls use under the recursive draw lock; the three RFONT
// globals mirror the selected font. Boxed text turns its box into a frame where text runs along u,
// aligns the origin there and maps it back to the screen before drawing. Vector text works the
// other way round: it lays out scaled pen positions, then looks up the glyph bit under each screen
// pixel.
int RFONT_HEIGHT = 14;
int RFONT_WIDTH = 7;
int RFONT_SPACE = 1;

namespace {

using host::fontdata::Font;
using host::fontdata::Glyph;
using Lock = std::lock_guard<std::recursive_mutex>;

// Masked off before the table lookup, so 0x11000 finds the same font as 0x1000.
constexpr int kStyleBits = 0x70000;
constexpr std::size_t kMaxFontStack = 256;

// An unknown code falls back to font 0x1000, noted in passing. The table must keep that entry:
// without it the result could be null, and Select reads through the pointer unchecked.
const Font* FindFont(int code) {
  code &= ~kStyleBits;
  const Font* normal = nullptr;
  for (int i = 0; i < host::fontdata::kFontCount; ++i) {
    if (host::fontdata::kFonts[i].code == code) return &host::fontdata::kFonts[i];
    if (host::fontdata::kFonts[i].code == 0x1000) normal = &host::fontdata::kFonts[i];
  }
  return normal;
}

struct FontState {
  const Font* current = FindFont(0x1000);
  std::vector<const Font*> stack;
  // Vector text settings.
  double angle = 0.0;
  double height = 12.0;
  // Extra gap between two characters as a fraction of the character height, not in pixels.
  double spacing = 0.0;
  double expansion = 1.0;
};

FontState& Fonts() {
  static FontState state;
  return state;
}

// The one place that changes the current font, so that the RFONT globals stay in step with it.
// Callers hold the draw lock.
void Select(const Font* f) {
  Fonts().current = f;
  RFONT_HEIGHT = f->height;
  RFONT_WIDTH = f->width;
  RFONT_SPACE = f->space;
}

// A negative length means up to the terminating zero; otherwise the shorter of the two counts, so
// "abc" with length 5 gives 3. The length is tested first, so a text without a terminator is not
// read past it.
int TextLength(const char* text, int length) {
  if (!text) return 0;
  int n = 0;
  while ((length < 0 || n < length) && text[n] != '\0') ++n;
  return n;
}

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
const Glyph& GlyphOf(const Font& f, char c) { return f.glyphs[static_cast<unsigned char>(c)]; }

int Advance(const Font& f, const char* text, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += GlyphOf(f, text[i]).advance;
  return w;
}

// Each advance includes the font's spacing, and the one after the last character does not count:
// three advances of 8 with spacing 1 measure 23.
int Extent(const Font& f, const char* text, int n) {
  return n > 0 ? Advance(f, text, n) - f.space : 0;
}

// The caller keeps col and row inside the bitmap. With width 10 a row takes 2 bytes, so column 9
// of row 1 is byte 3 of the glyph, bit 6.
bool GlyphBit(const Font& f, const Glyph& g, int col, int row) {
  int bpr = (g.width + 7) / 8;
  unsigned char byte = f.bits[g.offset + static_cast<std::uint32_t>(row * bpr + (col >> 3))];
  return (byte >> (7 - (col & 7))) & 1;
}

// Text-frame coordinates (u along the text, v downwards from the base line)
// to screen offsets for the four rotations.
void Forward(int rotation, int u, int v, int& sx, int& sy) {
  switch (rotation) {
    case 0x100: sx = v; sy = -u; break;
    case 0x200: sx = -u; sy = -v; break;
    case 0x400: sx = -v; sy = u; break;
    default: sx = u; sy = v; break;
  }
}

// Undoes Forward exactly: with 0x100, u = 10 and v = 0 go to the offset (0, -10), which comes back
// here as u = 10, v = 0. A change to one switch needs its counterpart in the other.
void Inverse(int rotation, int sx, int sy, int& u, int& v) {
  switch (rotation) {
    case 0x100: u = -sy; v = sx; break;
    case 0x200: u = -sx; v = -sy; break;
    case 0x400: u = sy; v = -sx; break;
    default: u = sx; v = sy; break;
  }
}

// Rounds towards minus infinity, where plain division would round towards zero: -3 gives -2.
// Turned frames have negative coordinates, and centring must round the same way there.
int FloorDiv2(int a) { return a >= 0 ? a / 2 : -((-a + 1) / 2); }

// Draws n characters with the base-line origin at screen (x, y).
void DrawRun(const Font& f, int x, int y, const char* text, int n, int rotation) {
  std::uint32_t rgb = host::draw::ColourRgb(host::draw::GetState().fg_value);
  int pen = 0;
  for (int i = 0; i < n; ++i) {
    const Glyph& g = GlyphOf(f, text[i]);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col) {
        if (!GlyphBit(f, g, col, row)) continue;
        int sx, sy;
        // Row 0 lies g.top rows above the base line, hence the negative v for the upper part of a
        // glyph.
        Forward(rotation, pen + g.left + col, row - g.top, sx, sy);
        host::draw::Plot(x + sx, y + sy, rgb);
      }
    pen += g.advance;
  }
}

struct Alignment {
  int horizontal;  // 1 left, 2 centre, 4 right
  int vertical;    // 0 base line, 8 middle, 24 top
  int rotation;    // 0, 0x100, 0x200, 0x400
};

// The low byte may carry a base of 64 or 200, which is taken off first. Code 0x152 has the low
// byte 82, so 18 remains: bit 2 means centred, 16 means top, and 0x100 is the rotation. Centre
// wins over right when both bits are set, and combined rotation bits such as 0x300 count as none.
Alignment Decode(int code) {
  Alignment a{1, 0, 0};
  int rot = code & 0x700;
  a.rotation = (rot == 0x100 || rot == 0x200 || rot == 0x400) ? rot : 0;
  int low = code & 0xFF;
  int rest = low >= 200 ? low - 200 : (low >= 64 ? low - 64 : low);
  int h = rest & 7;
  a.horizontal = (h & 2) ? 2 : ((h & 4) ? 4 : 1);
  int v = rest & 24;
  a.vertical = v == 8 ? 8 : (v == 0 ? 0 : 24);
  return a;
}

// Origin of a text (width w, ascent, descent) aligned in the box whose text
// frame ranges are [u1, u2] x [v1, v2].
void AlignOrigin(const Alignment& a, int u1, int u2, int v1, int v2, int w, int ascent,
                 int descent, int& u0, int& v0) {
  if (a.horizontal == 2)
    u0 = FloorDiv2(u1 + u2) - FloorDiv2(w);
  else if (a.horizontal == 4)
    u0 = u2 - w;
  else
    u0 = u1;
  // The origin is the base line, so top alignment adds the ascent. For the middle, a box from 0 to
  // 20 with ascent 11 and descent 3 gives 10 + 4 = 14, and the text spans 3 to 17.
  if (a.vertical == 8)
    v0 = FloorDiv2(v1 + v2) + FloorDiv2(ascent - descent);
  else if (a.vertical == 24)
    v0 = v1 + ascent;
  else
    v0 = v2;
}

}  // namespace

void Init_RFont(void) {
  Lock lock(host::DrawLock());
  Fonts().stack.clear();
  Select(FindFont(0x1000));
}

// Despite the name this saves the current font and then selects the new one; Push_RFont brings the
// saved one back. At 256 saved fonts the oldest is dropped, so the latest ones can still be
// restored.
void Pop_RFont(int font_code) {
  Lock lock(host::DrawLock());
  auto& st = Fonts();
  if (st.stack.size() >= kMaxFontStack) st.stack.erase(st.stack.begin());
  st.stack.push_back(st.current);
  Select(FindFont(font_code));
}

void Push_RFont(void) {
  Lock lock(host::DrawLock());
  auto& st = Fonts();
  // A call without a saved font leaves the selection as it is.
  if (st.stack.empty()) return;
  const Font* f = st.stack.back();
  st.stack.pop_back();
  Select(f);
}

void Set_RFont(int font_code) {
  Lock lock(host::DrawLock());
  Select(FindFont(font_code));
}

void pxSFnt(int font_code) { Set_RFont(font_code); }

void pxText(int x, int y, const char* text, int length) {
  int n = TextLength(text, length);
  if (n == 0) return;
  Lock lock(host::DrawLock());
  DrawRun(*Fonts().current, x, y, text, n, 0);
}

int pxQTxX(const char* text, int n, int* extent) {
  int count = TextLength(text, n);
  int w;
  {
    Lock lock(host::DrawLock());
    w = Extent(*Fonts().current, text, count);
  }
  if (extent) {
    extent[0] = 0;
    extent[1] = w;
  }
  return w;
}

void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int code) {
  int n = TextLength(text, length);
  if (n == 0) return;
  Lock lock(host::DrawLock());
  const Font& f = *Fonts().current;
  Alignment a = Decode(code);
  int us[4], vs[4];
  const int cx[4] = {x1, x2, x1, x2}, cy[4] = {y1, y1, y2, y2};
  // Turning can swap and negate the edges, so all four corners are mapped and the extremes taken.
  // With 0x100 the box (10, 20)-(50, 100) becomes u from -100 to -20 and v from 10 to 50. This
  // also accepts corners given in any order.
  for (int i = 0; i < 4; ++i) Inverse(a.rotation, cx[i], cy[i], us[i], vs[i]);
  int u1 = *std::min_element(us, us + 4), u2 = *std::max_element(us, us + 4);
  int v1 = *std::min_element(vs, vs + 4), v2 = *std::max_element(vs, vs + 4);
  int u0, v0;
  AlignOrigin(a, u1, u2, v1, v2, Extent(f, text, n), f.ascent, f.descent, u0, v0);
  int ox, oy;
  Forward(a.rotation, u0, v0, ox, oy);
  DrawRun(f, ox, oy, text, n, a.rotation);
}

// Vector text.

void pxOrnt(double angle, int) {
  Lock lock(host::DrawLock());
  // The angle is in radians, and a positive one turns the text anticlockwise on the screen.
  Fonts().angle = std::isfinite(angle) ? angle : 0.0;
}

void pxChH(double height, double) {
  Lock lock(host::DrawLock());
  Fonts().height = (std::isfinite(height) && height > 0) ? std::min(height, 1000.0) : 12.0;
}

void pxSpac(double spacing) {
  Lock lock(host::DrawLock());
  Fonts().spacing = std::isfinite(spacing) ? std::clamp(spacing, -1.0, 10.0) : 0.0;
}

void pxExpF(double factor) {
  Lock lock(host::DrawLock());
  Fonts().expansion = (std::isfinite(factor) && factor > 0) ? std::min(factor, 10.0) : 1.0;
}

namespace {

// The vector font is font 0x1000 scaled so that its ascent equals the
// character height, widened by the expansion factor.
struct VectorLayout {
  const Font* font;
  double sx, sy;
  std::vector<double> pens;  // scaled pen position of each character
  double width;
};

// With height 24 and a font ascent of 12, sy is 2; expansion 1.5 makes sx 3, so an advance of 8
// moves the pen by 24. The extra gap goes between characters only, but the width keeps the last
// glyph's own spacing, unlike Extent.
VectorLayout Layout(const char* text, int n) {
  const FontState& st = Fonts();
  VectorLayout l;
  l.font = FindFont(0x1000);
  l.sy = st.height / l.font->ascent;
  l.sx = l.sy * st.expansion;
  double pen = 0;
  for (int i = 0; i < n; ++i) {
    l.pens.push_back(pen);
    pen += GlyphOf(*l.font, text[i]).advance * l.sx;
    if (i + 1 < n) pen += st.spacing * st.height;
  }
  l.width = pen;
  return l;
}

}  // namespace

double pxQGTX(const char* text, int length) {
  int n = TextLength(text, length);
  Lock lock(host::DrawLock());
  return Layout(text, n).width;
}

void pxGBTt(int x1, int y1, int x2, int y2, const char* text, int length, int code) {
  int n = TextLength(text, length);
  if (n == 0) return;
  Lock lock(host::DrawLock());
  const FontState& st = Fonts();
  VectorLayout l = Layout(text, n);
  const Font& f = *l.font;
  double c = std::cos(st.angle), s = std::sin(st.angle);
  // Text frame: u along (cos, -sin) on the screen, v downwards (sin, cos).
  auto to_u = [&](double px, double py) { return px * c - py * s; };
  auto to_v = [&](double px, double py) { return px * s + py * c; };
  const double cx[4] = {double(x1), double(x2), double(x1), double(x2)};
  const double cy[4] = {double(y1), double(y1), double(y2), double(y2)};
  double u1 = 1e300, u2 = -1e300, v1 = 1e300, v2 = -1e300;
  for (int i = 0; i < 4; ++i) {
    u1 = std::min(u1, to_u(cx[i], cy[i]));
    u2 = std::max(u2, to_u(cx[i], cy[i]));
    v1 = std::min(v1, to_v(cx[i], cy[i]));
    v2 = std::max(v2, to_v(cx[i], cy[i]));
  }
  // The rotation bits are dropped because the free angle takes their place.
  Alignment a = Decode(code & 0xFF);
  double ascent = f.ascent * l.sy, descent = f.descent * l.sy;
  double u0 = a.horizontal == 2 ? (u1 + u2) / 2 - l.width / 2 : (a.horizontal == 4 ? u2 - l.width : u1);
  double v0 = a.vertical == 8 ? (v1 + v2) / 2 + (ascent - descent) / 2
                              : (a.vertical == 24 ? v1 + ascent : v2);
  // Bounding box of the text on the screen, then every pixel centre mapped
  // back into the glyphs.
  double top = 0, bottom = 0;
  for (int i = 0; i < n; ++i) {
    const Glyph& g = GlyphOf(f, text[i]);
    top = std::max(top, double(g.top));
    bottom = std::max(bottom, double(g.height - g.top));
  }
  top *= l.sy;
  bottom *= l.sy;
  double bx1 = 1e300, by1 = 1e300, bx2 = -1e300, by2 = -1e300;
  // Two font pixels of margin at either end leave room for bitmaps that reach beyond the pen
  // range.
  const double fu[2] = {u0 - l.sx * 2, u0 + l.width + l.sx * 2};
  const double fv[2] = {v0 - top - 1, v0 + bottom + 1};
  for (double u : fu)
    for (double v : fv) {
      double px = u * c + v * s, py = -u * s + v * c;
      bx1 = std::min(bx1, px);
      bx2 = std::max(bx2, px);
      by1 = std::min(by1, py);
      by2 = std::max(by2, py);
    }
  const auto& ds = host::draw::GetState();
  int ix1 = std::max(ds.vx1, int(std::floor(bx1))), ix2 = std::min(ds.vx2, int(std::ceil(bx2)));
  int iy1 = std::max(ds.vy1, int(std::floor(by1))), iy2 = std::min(ds.vy2, int(std::ceil(by2)));
  std::uint32_t rgb = host::draw::ColourRgb(ds.fg_value);
  for (int py = iy1; py <= iy2; ++py)
    for (int px = ix1; px <= ix2; ++px) {
      // Going from pixel centres back to the glyph leaves no holes when text is enlarged or
      // turned, as plotting each glyph bit once would.
      double u = to_u(px + 0.5, py + 0.5) - u0, v = to_v(px + 0.5, py + 0.5) - v0;
      // Last character whose pen lies at or before u.
      auto it = std::upper_bound(l.pens.begin(), l.pens.end(), u);
      if (it == l.pens.begin()) continue;
      int i = int(it - l.pens.begin()) - 1;
      const Glyph& g = GlyphOf(f, text[i]);
      // Floor, not a cast, so that values just below zero do not fall into column or row 0. With
      // sx 3, a distance of 7 from the pen gives 2, and a left bearing of 1 makes that column 1.
      int col = int(std::floor((u - l.pens[std::size_t(i)]) / l.sx)) - g.left;
      int row = int(std::floor(v / l.sy)) + g.top;
      if (col < 0 || row < 0 || col >= g.width || row >= g.height) continue;
      if (GlyphBit(f, g, col, row)) host::draw::Plot(px, py, rgb);
    }
}
