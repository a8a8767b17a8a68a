// The software screen and the pixel primitives of the window library.
//
// Integer rules: rectangles cover both corners; lines are Bresenham lines
// from the first to the second point, both ends included; everything is
// clipped to the view port (inclusive edges). Exclusive-or mode (pxSBop 3)
// combines the colour's RGB with the screen, so drawing twice restores it.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <libdeflate.h>

#include "config.hpp"
#include "draw_internal.hpp"
#include "host/graphics.h"
#include "zlib_packer.hpp"

int NPIXEL_X = 0;
int NPIXEL_Y = 0;

namespace host {

std::recursive_mutex& DrawLock() {
  static std::recursive_mutex mutex;
  return mutex;
}

Framebuffer& Screen() {
  static Framebuffer fb;
  return fb;
}

bool PresentationSuspended() {
  std::lock_guard<std::recursive_mutex> lock(DrawLock());
  return draw::GetState().buffer_state != 0;
}

namespace draw {
namespace {

struct SavedRect {
  int x1, y1, x2, y2;
  std::vector<std::uint32_t> pixels;
};

std::vector<SavedRect>& SavedStack() {
  static std::vector<SavedRect> stack;
  return stack;
}

// Saved rectangles deeper than this are dropped from the bottom: a caller
// that saves without ever restoring must not exhaust memory.
constexpr std::size_t kMaxSaved = 64;

void Order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

bool LineBit(State& s) {
  if (s.solid_line) return true;
  bool on = (s.line_pattern >> (31 - s.line_phase)) & 1u;
  s.line_phase = (s.line_phase + 1) & 31;
  return on;
}

}  // namespace

bool ClipFarEdge(long long& ax, long long& ay, long long& bx, long long& by, int x1, int y1,
                   int x2, int y2) {
  // Ends within this distance of the box are walked as they are; a cut edge
  // starts and ends this far outside (more than the widest brush).
  constexpr long long kFar = 1 << 15, kMargin = 2048;
  auto near = [&](long long x, long long y) {
    return x >= x1 - kFar && x <= x2 + kFar && y >= y1 - kFar && y <= y2 + kFar;
  };
  if (near(ax, ay) && near(bx, by)) return true;
  const double px = static_cast<double>(ax), py = static_cast<double>(ay);
  const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
  const double lo[2] = {static_cast<double>(x1 - kMargin), static_cast<double>(y1 - kMargin)};
  const double hi[2] = {static_cast<double>(x2 + kMargin), static_cast<double>(y2 + kMargin)};
  double t0 = 0.0, t1 = 1.0;
  const double p[2] = {px, py}, d[2] = {dx, dy};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0.0) {
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
      continue;
    }
    double ta = (lo[k] - p[k]) / d[k], tb = (hi[k] - p[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  const long long nax = std::llround(px + t0 * dx), nay = std::llround(py + t0 * dy);
  const long long nbx = std::llround(px + t1 * dx), nby = std::llround(py + t1 * dy);
  ax = nax;
  ay = nay;
  bx = nbx;
  by = nby;
  return true;
}

namespace {

// Calls at(x, y) for every pixel of the line from (x1, y1) to (x2, y2),
// both ends included, in order from the first; of a line reaching far out
// of the view port only the part near it.
template <typename At>
void Walk_Line(int x1, int y1, int x2, int y2, At at) {
  const State& s = GetState();
  long long x = x1, y = y1, xe = x2, ye = y2;
  if (!ClipFarEdge(x, y, xe, ye, s.vx1, s.vy1, s.vx2, s.vy2)) return;
  long long dx = std::llabs(xe - x), sx = x < xe ? 1 : -1;
  long long dy = -std::llabs(ye - y), sy = y < ye ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    at(static_cast<int>(x), static_cast<int>(y));
    if (x == xe && y == ye) break;
    long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Bresenham(int x1, int y1, int x2, int y2, std::uint32_t rgb, bool styled) {
  State& s = GetState();
  Walk_Line(x1, y1, x2, y2, [&](int x, int y) {
    if (!styled || LineBit(s)) Plot(x, y, rgb);
  });
}

void FillPlot(int x, int y, std::uint32_t rgb) {
  State& s = GetState();
  if (!s.solid_fill && !((s.fill_rows[y & 15] >> (15 - (x & 15))) & 1u)) return;
  Plot(x, y, rgb);
}

void CopyOut(int x1, int y1, int x2, int y2, std::uint32_t* out) {
  Framebuffer& fb = Screen();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      *out++ = (x >= 0 && y >= 0 && x < fb.width && y < fb.height)
                   ? fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width) +
                               static_cast<std::size_t>(x)]
                   : 0u;
}

void CopyIn(int x1, int y1, int w, int h, const std::uint32_t* in) {
  Framebuffer& fb = Screen();
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int x = x1 + i, y = y1 + j;
      std::uint32_t v = *in++;
      if (x >= 0 && y >= 0 && x < fb.width && y < fb.height)
        fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width) +
                  static_cast<std::size_t>(x)] = v;
    }
}

// Layout of a pxSvRc buffer: this header, then width * height pixels.
struct RectHeader {
  std::uint32_t magic;
  std::int32_t width;
  std::int32_t height;
  std::int32_t reserved;
};
constexpr std::uint32_t kRectMagic = 0x52435356;  // "VSCR"
constexpr long long kMaxRectPixels = 1LL << 26;

}  // namespace

State& GetState() {
  static State state;
  return state;
}

void Span(int x1, int x2, int y, std::uint32_t rgb) {
  State& s = GetState();
  Order(x1, x2);
  if (y < s.vy1 || y > s.vy2) return;
  x1 = std::max(x1, s.vx1);
  x2 = std::min(x2, s.vx2);
  if (x1 > x2) return;
  // The pixels Plot would paint one by one, row found once.
  Framebuffer& fb = Screen();
  std::uint32_t* row =
      fb.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width);
  if (s.xor_mode) {
    for (int x = x1; x <= x2; ++x) row[x] = (row[x] ^ rgb) & 0xFFFFFFu;
  } else {
    std::fill(row + x1, row + x2 + 1, rgb);
  }
}

}  // namespace draw

void AllocateScreen(int w, int h) {
  std::lock_guard<std::recursive_mutex> lock(DrawLock());
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  Framebuffer& fb = Screen();
  fb.width = w;
  fb.height = h;
  fb.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
  NPIXEL_X = w;
  NPIXEL_Y = h;
  draw::State& s = draw::GetState();
  s = draw::State{};
  s.vx2 = w - 1;
  s.vy2 = h - 1;
  draw::ResetPalette();
  draw::SavedStack().clear();
}

namespace {

// Rows of the screen equal to the row above: in a form a third of them
// (blank bands, the insides of frames), whose scanlines are copies.
std::vector<char> Repeated_Rows(const Framebuffer& fb) {
  const auto width = static_cast<std::size_t>(fb.width);
  const auto height = static_cast<std::size_t>(fb.height);
  std::vector<char> repeats(height, 0);
  const std::uint32_t* pixels = fb.pixels.data();
  for (std::size_t y = 1; y < height; ++y)
    repeats[y] = std::memcmp(pixels + (y - 1) * width, pixels + y * width,
                             width * sizeof *pixels) == 0;
  return repeats;
}

// The image data of a PNG: rows of a filter byte and the row's bytes. Not
// cleared when sized (every byte is written before it is read), with room
// for one 16-byte store beyond its end.
struct Scanlines {
  void Size(std::size_t rows, std::size_t row_bytes) {
    stride = row_bytes;
    size = rows * row_bytes;
    if (room < size + 16) {
      room = size + 16;
      bytes = std::make_unique_for_overwrite<unsigned char[]>(room);
    }
  }
  unsigned char* Row(std::size_t y) { return bytes.get() + y * stride; }

  std::unique_ptr<unsigned char[]> bytes;
  std::size_t stride = 0, size = 0, room = 0;
};

// The screen as palette scanlines (filter 0, none; one palette index to a
// pixel) and its palette (RGB triples, as PLTE holds them); false when the
// screen holds more colours than an 8-bit palette has entries. Screens are
// drawn from a few dozen palette colours, so one small open-addressed table
// finds each pixel's entry in a probe or two, once per run of equal pixels;
// a repeated row is a copy of the one above.
bool Index_Colours(const Framebuffer& fb, const std::vector<char>& repeats,
                   std::vector<unsigned char>& palette, Scanlines& lines) {
  constexpr std::size_t kSlots = 1024;  // a power of two, well above 256
  constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  std::uint32_t keys[kSlots];
  unsigned char values[kSlots];
  std::fill(std::begin(keys), std::end(keys), kEmpty);
  palette.clear();
  const auto width = static_cast<std::size_t>(fb.width);
  lines.Size(repeats.size(), width + 1);
  for (std::size_t y = 0; y < repeats.size(); ++y) {
    unsigned char* line = lines.Row(y);
    if (repeats[y]) {
      std::memcpy(line, line - lines.stride, lines.stride);
      continue;
    }
    line[0] = 0;
    unsigned char* index = line + 1;
    const std::uint32_t* pixels = fb.pixels.data() + y * width;
    for (std::size_t i = 0; i < width;) {
      const std::uint32_t colour = pixels[i] & 0xFFFFFFu;
      std::size_t slot = (colour * 2654435761u) >> 22;  // top 10 bits
      while (keys[slot] != kEmpty && keys[slot] != colour) slot = (slot + 1) & (kSlots - 1);
      if (keys[slot] == kEmpty) {
        if (palette.size() == 3 * 256) return false;
        keys[slot] = colour;
        values[slot] = static_cast<unsigned char>(palette.size() / 3);
        palette.push_back(static_cast<unsigned char>(colour >> 16));
        palette.push_back(static_cast<unsigned char>(colour >> 8));
        palette.push_back(static_cast<unsigned char>(colour));
      }
      // The run: pixels equal to its first in all 32 bits (one that differs
      // only in the unused top byte starts a run of its own, of the same entry).
      const std::uint32_t raw = pixels[i];
      std::size_t end = i + 1;
      while (end + 4 <= width && pixels[end] == raw && pixels[end + 1] == raw &&
             pixels[end + 2] == raw && pixels[end + 3] == raw)
        end += 4;
      while (end < width && pixels[end] == raw) ++end;
      // Most runs are short (the pixels of text): sixteen copies of the
      // index stored at once, the ones past the run written over by what
      // follows (the next run, the next row's filter byte, the spare room).
      const std::uint64_t sixteenth = values[slot] * std::uint64_t{0x0101010101010101};
      if (end - i <= 16) {
        std::memcpy(index + i, &sixteenth, 8);
        std::memcpy(index + i + 8, &sixteenth, 8);
      } else {
        std::memset(index + i, values[slot], end - i);
      }
      i = end;
    }
  }
  return true;
}

// The palette scanlines of Index_Colours (indices below 16) packed in place
// to two pixels a byte, the first in the high half. Each packed row lies
// before the part of its row still to be read, which is read before it is
// written over.
void Pack_Nibbles(Scanlines& lines, std::size_t width, const std::vector<char>& repeats) {
  const std::size_t wide = lines.stride, narrow = (width + 1) / 2 + 1;
  unsigned char* data = lines.bytes.get();
  for (std::size_t y = 0; y < repeats.size(); ++y) {
    unsigned char* out = data + y * narrow;
    if (repeats[y]) {
      std::memmove(out, out - narrow, narrow);
      continue;
    }
    const unsigned char* src = data + y * wide + 1;
    out[0] = 0;
    ++out;
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight indices at a time: each even one beside the odd one after it,
      // then the four pairs side by side.
      for (; x + 8 <= width; x += 8) {
        std::uint64_t w;
        std::memcpy(&w, src + x, 8);
        w = ((w << 4) | (w >> 8)) & 0x00FF00FF00FF00FFull;
        w = (w | (w >> 8)) & 0x0000FFFF0000FFFFull;
        w = w | (w >> 16);
        const auto four = static_cast<std::uint32_t>(w);
        std::memcpy(out + x / 2, &four, 4);
      }
    }
    for (; x + 1 < width; x += 2) out[x / 2] = static_cast<unsigned char>(src[x] << 4 | src[x + 1]);
    if (width % 2 != 0) out[width / 2] = static_cast<unsigned char>(src[width - 1] << 4);
  }
  lines.stride = narrow;
  lines.size = narrow * repeats.size();
}

// The screen as RGB scanlines, each pixel less its left neighbour (filter
// 1), which turns flat areas into zeros; a repeated row is a copy.
void Rgb_Scanlines(const Framebuffer& fb, const std::vector<char>& repeats, Scanlines& lines) {
  const auto width = static_cast<std::size_t>(fb.width);
  lines.Size(repeats.size(), 3 * width + 1);
  for (std::size_t y = 0; y < repeats.size(); ++y) {
    unsigned char* line = lines.Row(y);
    if (repeats[y]) {
      std::memcpy(line, line - lines.stride, lines.stride);
      continue;
    }
    line[0] = 1;
    unsigned char* out = line + 1;
    const std::uint32_t* src = fb.pixels.data() + y * width;
    std::uint32_t left = 0;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      out[3 * x] = static_cast<unsigned char>((p >> 16) - (left >> 16));
      out[3 * x + 1] = static_cast<unsigned char>((p >> 8) - (left >> 8));
      out[3 * x + 2] = static_cast<unsigned char>(p - left);
      left = p;
    }
  }
}

void Put_Be32(std::string& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(bytes, 4);
}

// One chunk: the length of its data, its type and data, the CRC of both.
void Put_Chunk(std::string& png, const char* type, const void* data, std::size_t n) {
  Put_Be32(png, static_cast<std::uint32_t>(n));
  const std::size_t at = png.size();
  png.append(type, 4);
  png.append(static_cast<const char*>(data), n);
  Put_Be32(png, libdeflate_crc32(0, png.data() + at, n + 4));
}

// The whole file of the screen's snapshot; false when it cannot be packed.
bool Encode_Png(const Framebuffer& fb, std::string& png) {
  const std::vector<char> repeats = Repeated_Rows(fb);
  std::vector<unsigned char> palette;
  Scanlines lines;
  const bool indexed = Index_Colours(fb, repeats, palette, lines);
  const bool packed = indexed && palette.size() <= 3 * 16;
  if (packed) Pack_Nibbles(lines, static_cast<std::size_t>(fb.width), repeats);
  if (!indexed) Rgb_Scanlines(fb, repeats, lines);
  std::string data;
  if (!Zlib_Packer(1).Pack(lines.bytes.get(), lines.size, data)) return false;

  png.assign("\x89PNG\r\n\x1A\n", 8);
  std::string head;
  Put_Be32(head, static_cast<std::uint32_t>(fb.width));
  Put_Be32(head, static_cast<std::uint32_t>(fb.height));
  head += static_cast<char>(packed ? 4 : 8);   // bits per sample
  head += static_cast<char>(indexed ? 3 : 2);  // palette or RGB
  head.append(3, '\0');  // deflate, the five row filters, no interlacing
  Put_Chunk(png, "IHDR", head.data(), head.size());
  if (indexed) Put_Chunk(png, "PLTE", palette.data(), palette.size());
  // A chunk holds less than 2^31 bytes: a giant screen's data goes in several.
  constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
  for (std::size_t at = 0; at == 0 || at < data.size(); at += kMaxChunk)
    Put_Chunk(png, "IDAT", data.data() + at, std::min(kMaxChunk, data.size() - at));
  Put_Chunk(png, "IEND", "", 0);
  return true;
}

}  // namespace

// The screen as a PNG. Screens are mostly flat areas of a few colours: a
// palette image (one byte per pixel, half a byte for at most 16 colours)
// where they have at most 256, RGB with one row filter (the left neighbour)
// where they have more; the rows packed in one call at libdeflate's fastest
// level give small files at a fraction of the cost of libpng's row-by-row
// stream through zlib.
bool WriteScreenPng(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(DrawLock());
  const Framebuffer& fb = Screen();
  if (fb.width <= 0 || fb.height <= 0 || path.empty()) return false;
  std::string png;
  if (!Encode_Png(fb, png)) return false;
  OutputFile file;
  return file.Open(path) && file.Write(png.data(), png.size()) && file.Commit();
}

}  // namespace host

using host::DrawLock;
using host::draw::GetState;
using Lock = std::lock_guard<std::recursive_mutex>;

void pxBgc(int colour) {
  Lock lock(DrawLock());
  GetState().bg_value = colour;
}

void pxFgc(int colour) {
  Lock lock(DrawLock());
  GetState().fg_value = colour;
}

int pxQFgc(void) {
  Lock lock(DrawLock());
  return GetState().fg_value;
}

void pxView(int x1, int y1, int x2, int y2) {
  Lock lock(DrawLock());
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  const host::Framebuffer& fb = host::Screen();
  auto& s = GetState();
  s.vx1 = std::max(x1, 0);
  s.vy1 = std::max(y1, 0);
  s.vx2 = std::min(x2, fb.width - 1);
  s.vy2 = std::min(y2, fb.height - 1);
}

void pxQVwp(int* x1, int* y1, int* x2, int* y2) {
  Lock lock(DrawLock());
  const auto& s = GetState();
  if (x1) *x1 = s.vx1;
  if (y1) *y1 = s.vy1;
  if (x2) *x2 = s.vx2;
  if (y2) *y2 = s.vy2;
}

void pxSLn(int style) {
  static constexpr std::uint32_t kStyles[] = {0xFFFFFFFFu, 0xAAAAAAAAu, 0xF0F0F0F0u, 0xFF18FF18u,
                                              0xFFF0FFF0u};
  Lock lock(DrawLock());
  auto& s = GetState();
  if (style <= 0 || style > 4) {
    s.solid_line = true;
    s.line_pattern = kStyles[0];
  } else {
    s.solid_line = false;
    s.line_pattern = kStyles[style];
  }
  s.line_phase = 0;
}

void pxSULn(unsigned int pattern) {
  Lock lock(DrawLock());
  auto& s = GetState();
  s.line_pattern = static_cast<std::uint32_t>(pattern);
  s.solid_line = s.line_pattern == 0xFFFFFFFFu;
  s.line_phase = 0;
}

void pxSFA(int) {
  Lock lock(DrawLock());
  GetState().solid_fill = true;
}

void pxSUFA(const int rows[16]) {
  Lock lock(DrawLock());
  auto& s = GetState();
  if (!rows) {
    s.solid_fill = true;
    return;
  }
  for (int i = 0; i < 16; ++i) s.fill_rows[i] = static_cast<std::uint16_t>(rows[i] & 0xFFFF);
  s.solid_fill = false;
}

void pxSBop(int op) {
  Lock lock(DrawLock());
  GetState().xor_mode = op == 3;
}

void pxCls(void) {
  Lock lock(DrawLock());
  host::Framebuffer& fb = host::Screen();
  std::fill(fb.pixels.begin(), fb.pixels.end(), host::draw::ColourRgb(GetState().bg_value));
}

void pxRect(int x1, int y1, int x2, int y2) {
  Lock lock(DrawLock());
  host::draw::Order(y1, y2);
  auto& s = GetState();
  std::uint32_t rgb = host::draw::ColourRgb(s.fg_value);
  y1 = std::max(y1, s.vy1);
  y2 = std::min(y2, s.vy2);
  for (int y = y1; y <= y2; ++y) host::draw::Span(x1, x2, y, rgb);
}

void pxLine(int x1, int y1, int x2, int y2) {
  Lock lock(DrawLock());
  host::draw::Bresenham(x1, y1, x2, y2, host::draw::ColourRgb(GetState().fg_value), true);
}

void pxDot(int x, int y) {
  Lock lock(DrawLock());
  host::draw::Plot(x, y, host::draw::ColourRgb(GetState().fg_value));
}

void pxTkLn(int x1, int y1, int x2, int y2, int width) {
  Lock lock(DrawLock());
  if (width <= 1) {
    host::draw::Bresenham(x1, y1, x2, y2, host::draw::ColourRgb(GetState().fg_value), false);
    return;
  }
  width = std::min(width, 1000);
  // A square brush of width x width pixels along the line; in exclusive-or
  // mode overlapping brush positions would cancel, so the covered pixels are
  // gathered first and painted once.
  std::uint32_t rgb = host::draw::ColourRgb(GetState().fg_value);
  int lo = -(width / 2), hi = lo + width - 1;
  int minx = std::min(x1, x2) + lo, maxx = std::max(x1, x2) + hi;
  int miny = std::min(y1, y2) + lo, maxy = std::max(y1, y2) + hi;
  auto& s = GetState();
  minx = std::max(minx, s.vx1);
  maxx = std::min(maxx, s.vx2);
  miny = std::max(miny, s.vy1);
  maxy = std::min(maxy, s.vy2);
  if (minx > maxx || miny > maxy) return;
  int w = maxx - minx + 1, h = maxy - miny + 1;
  std::vector<unsigned char> hit(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  host::draw::Walk_Line(x1, y1, x2, y2, [&](int x, int y) {
    for (int j = std::max(y + lo, miny); j <= std::min(y + hi, maxy); ++j)
      for (int i = std::max(x + lo, minx); i <= std::min(x + hi, maxx); ++i)
        hit[static_cast<std::size_t>(j - miny) * static_cast<std::size_t>(w) +
            static_cast<std::size_t>(i - minx)] = 1;
  });
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (hit[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)])
        host::draw::Plot(minx + i, miny + j, rgb);
}

void pxFill(int n, const int* xs, const int* ys) {
  if (n <= 0 || !xs || !ys) return;
  Lock lock(DrawLock());
  auto& s = GetState();
  std::uint32_t rgb = host::draw::ColourRgb(s.fg_value);
  int miny = ys[0], maxy = ys[0], minx = xs[0], maxx = xs[0];
  for (int i = 1; i < n; ++i) {
    miny = std::min(miny, ys[i]);
    maxy = std::max(maxy, ys[i]);
    minx = std::min(minx, xs[i]);
    maxx = std::max(maxx, xs[i]);
  }
  miny = std::max(miny, s.vy1);
  maxy = std::min(maxy, s.vy2);
  int cx1 = std::max(minx, s.vx1), cx2 = std::min(maxx, s.vx2);
  if (miny > maxy || cx1 > cx2) return;
  int w = cx2 - cx1 + 1;
  // Interior by the even-odd rule at pixel centres, then the outline, so
  // that the polygon covers its edges like pxRect covers its corners. Each
  // pixel is painted once (exclusive-or mode stays reversible).
  std::vector<unsigned char> hit(static_cast<std::size_t>(w) * static_cast<std::size_t>(maxy - miny + 1), 0);
  auto mark = [&](int x, int y) {
    if (x < cx1 || x > cx2 || y < miny || y > maxy) return;
    hit[static_cast<std::size_t>(y - miny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - cx1)] = 1;
  };
  std::vector<double> cross;
  for (int y = miny; y <= maxy; ++y) {
    cross.clear();
    double yc = y + 0.5;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      double ya = ys[i] + 0.5, yb = ys[j] + 0.5;
      double xa = xs[i] + 0.5, xb = xs[j] + 0.5;
      if ((ya <= yc && yb > yc) || (yb <= yc && ya > yc))
        cross.push_back(xa + (yc - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(cross.begin(), cross.end());
    for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
      // Pixels whose centre x + 0.5 lies within [a, b).
      double a = cross[k], b = cross[k + 1];
      int from = static_cast<int>(std::max(static_cast<double>(cx1), std::ceil(a - 0.5)));
      int to = static_cast<int>(std::min(static_cast<double>(cx2), std::ceil(b - 0.5) - 1));
      for (int x = from; x <= to; ++x) mark(x, y);
    }
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    long long x = xs[i], y = ys[i], x2 = xs[j], y2 = ys[j];
    // An edge that reaches far beyond the clip box is walked only over its
    // part near the box (the outline's pixels inside it stay within half a
    // pixel of the edge); the walk of an edge near the box is as drawn.
    if (!host::draw::ClipFarEdge(x, y, x2, y2, cx1, miny, cx2, maxy)) continue;
    long long dx = std::llabs(x2 - x), sx = x < x2 ? 1 : -1;
    long long dy = -std::llabs(y2 - y), sy = y < y2 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
      mark(static_cast<int>(x), static_cast<int>(y));
      if (x == x2 && y == y2) break;
      long long e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
  for (int y = miny; y <= maxy; ++y)
    for (int x = cx1; x <= cx2; ++x)
      if (hit[static_cast<std::size_t>(y - miny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - cx1)])
        host::draw::FillPlot(x, y, rgb);
}

void pxMask(int x1, int y1, int x2, int y2, const void* bits, int bytes_per_row, int) {
  if (!bits || bytes_per_row <= 0) return;
  Lock lock(DrawLock());
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  int w = std::min(x2 - x1 + 1, bytes_per_row * 8);
  std::uint32_t rgb = host::draw::ColourRgb(GetState().fg_value);
  const auto* p = static_cast<const unsigned char*>(bits);
  for (int j = 0; j <= y2 - y1; ++j) {
    const unsigned char* row = p + static_cast<std::ptrdiff_t>(j) * bytes_per_row;
    for (int i = 0; i < w; ++i)
      if (row[i >> 3] & (0x80 >> (i & 7))) host::draw::Plot(x1 + i, y1 + j, rgb);
  }
}

int pxBuff(int state) {
  bool present = false;
  int previous;
  {
    Lock lock(DrawLock());
    auto& s = GetState();
    previous = s.buffer_state;
    s.buffer_state = state < 0 ? 1 : (state != 0 ? 1 : 0);
    present = previous != 0 && s.buffer_state == 0;
  }
  if (present) host::PresentScreen();
  return previous;
}

void pxFlsh(void) {
  if (!host::PresentationSuspended()) host::PresentScreen();
}

int pxQSvR(int x1, int y1, int x2, int y2) {
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  long long pixels = (static_cast<long long>(x2) - x1 + 1) * (static_cast<long long>(y2) - y1 + 1);
  if (pixels > host::draw::kMaxRectPixels) return 0;
  return static_cast<int>(sizeof(host::draw::RectHeader) + static_cast<std::size_t>(pixels) * 4u);
}

void pxSvRc(int x1, int y1, int x2, int y2, void* buffer) {
  if (!buffer) return;
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  long long pixels = (static_cast<long long>(x2) - x1 + 1) * (static_cast<long long>(y2) - y1 + 1);
  if (pixels > host::draw::kMaxRectPixels) return;
  Lock lock(DrawLock());
  host::draw::RectHeader head{host::draw::kRectMagic, x2 - x1 + 1, y2 - y1 + 1, 0};
  std::memcpy(buffer, &head, sizeof head);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(pixels));
  host::draw::CopyOut(x1, y1, x2, y2, px.data());
  std::memcpy(static_cast<unsigned char*>(buffer) + sizeof head, px.data(), px.size() * 4u);
}

void pxStRc(int x1, int y1, int x2, int y2, const void* buffer) {
  if (!buffer) return;
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  host::draw::RectHeader head;
  std::memcpy(&head, buffer, sizeof head);
  if (head.magic != host::draw::kRectMagic || head.width <= 0 || head.height <= 0 ||
      static_cast<long long>(head.width) * head.height > host::draw::kMaxRectPixels)
    return;
  Lock lock(DrawLock());
  std::vector<std::uint32_t> px(static_cast<std::size_t>(head.width) * static_cast<std::size_t>(head.height));
  std::memcpy(px.data(), static_cast<const unsigned char*>(buffer) + sizeof head, px.size() * 4u);
  host::draw::CopyIn(x1, y1, head.width, head.height, px.data());
}

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2) {
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  long long pixels = (static_cast<long long>(x2) - x1 + 1) * (static_cast<long long>(y2) - y1 + 1);
  if (pixels > host::draw::kMaxRectPixels) return;
  Lock lock(DrawLock());
  auto& stack = host::draw::SavedStack();
  if (stack.size() >= host::draw::kMaxSaved) stack.erase(stack.begin());
  host::draw::SavedRect r{x1, y1, x2, y2, std::vector<std::uint32_t>(static_cast<std::size_t>(pixels))};
  host::draw::CopyOut(x1, y1, x2, y2, r.pixels.data());
  stack.push_back(std::move(r));
}

void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2) {
  host::draw::Order(x1, x2);
  host::draw::Order(y1, y2);
  Lock lock(DrawLock());
  auto& stack = host::draw::SavedStack();
  if (stack.empty()) return;
  auto it = stack.end() - 1;
  for (auto k = stack.end(); k != stack.begin();) {
    --k;
    if (k->x1 == x1 && k->y1 == y1 && k->x2 == x2 && k->y2 == y2) {
      it = k;
      break;
    }
  }
  host::draw::CopyIn(it->x1, it->y1, it->x2 - it->x1 + 1, it->y2 - it->y1 + 1, it->pixels.data());
  stack.erase(it);
}
