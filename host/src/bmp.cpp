// BMP pictures: reading (1, 4, 8, 24 and 32 bit, uncompressed, bottom-up
// and top-down) and the picture calls of the window library.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "bmp.hpp"
#include "config.hpp"
#include "draw_internal.hpp"
#include "host/graphics.h"
#include "host/regular_file.h"

namespace host {
namespace {

// The two limits work together: 1 << 26 is 67108864 pixels, so 8192 x 8192 just passes, while a
// picture 32768 wide may have at most 2048 rows.
constexpr long long kMaxPicturePixels = 1LL << 26;
constexpr int kMaxPictureSide = 32768;
constexpr std::size_t kCacheSize = 32;

std::uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The time (whole seconds) and size are those the file had when it was decoded; LoadBitmap uses
// the entry only while both still match. The bitmap is shared, so a caller can go on drawing from
// it after the entry is replaced or dropped.
struct CacheEntry {
  long long mtime = 0;
  long long size = 0;
  std::shared_ptr<const Bitmap> bitmap;
};

std::map<std::string, CacheEntry>& Cache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Trailing slashes of `dir` are dropped first. The character behind the prefix must be a slash, so
// "/data/pics2/a.bmp" is not taken to lie in "/data/pics". `rest` is set on success only and is
// never empty then.
bool StartsWithDir(const std::string& name, const std::string& dir, std::string& rest) {
  if (dir.empty()) return false;
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  if (name.size() <= d.size() + 1 || name.compare(0, d.size(), d) != 0 || name[d.size()] != '/')
    return false;
  rest = name.substr(d.size() + 1);
  return true;
}

}  // namespace

// `out` is not touched until the last check has passed, so a refused file leaves it as it was.
bool DecodeBmp(const std::vector<unsigned char>& data, Bitmap& out) {
  const std::size_t size = data.size();
  const unsigned char* d = data.data();
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  std::uint32_t pixel_offset = U32(d + 10);
  std::uint32_t header = U32(d + 14);
  long long width, height;
  int bpp;
  std::uint32_t compression = 0, colours_used = 0;
  int entry_size;
  if (header == 12) {
    width = U16(d + 18);
    height = static_cast<std::int16_t>(U16(d + 20));
    bpp = static_cast<int>(U16(d + 24));
    entry_size = 3;
  } else if (header >= 40 && 14ull + header <= size) {
    // The test of this branch adds 14 in 64 bits, so a huge header size cannot wrap round. At
    // least 54 bytes are present here, which covers the reads up to offset 49.
    width = static_cast<std::int32_t>(U32(d + 18));
    height = static_cast<std::int32_t>(U32(d + 22));
    bpp = static_cast<int>(U16(d + 28));
    compression = U32(d + 30);
    colours_used = U32(d + 46);
    entry_size = 4;
  } else {
    return false;
  }
  bool top_down = height < 0;
  // Negated in 64 bits: the lowest 32-bit value has no positive 32-bit counterpart. It then fails
  // the side limit below.
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels)
    return false;
  if (compression != 0) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    // A count of 0 means the full palette, 16 entries at 4 bits. A larger count than the depth can
    // address is cut down, and a palette cut off by the end of the file just ends early.
    std::size_t count = colours_used ? colours_used : (1u << bpp);
    count = std::min<std::size_t>(count, 1u << bpp);
    std::size_t at = 14 + header;
    for (std::size_t i = 0; i < count && at + 3 <= size; ++i, at += static_cast<std::size_t>(entry_size))
      palette.push_back((static_cast<std::uint32_t>(d[at + 2]) << 16) |
                        (static_cast<std::uint32_t>(d[at + 1]) << 8) | d[at]);
  }
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
  // * 4 = 16 bytes, of which 15 are used.
  const std::size_t stride = static_cast<std::size_t>((width * bpp + 31) / 32 * 4);
  // The offset is tested first, so the subtraction cannot go below zero. Once this holds, every
  // row read by the loop lies inside the data.
  if (pixel_offset > size || stride * static_cast<std::size_t>(height) > size - pixel_offset)
    return false;

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (long long y = 0; y < height; ++y) {
    long long file_row = top_down ? y : height - 1 - y;
    const unsigned char* row = d + pixel_offset + static_cast<std::size_t>(file_row) * stride;
    std::uint32_t* dst = &out.pixels[static_cast<std::size_t>(y * width)];
    for (long long x = 0; x < width; ++x) {
      std::uint32_t v;
      if (bpp == 24 || bpp == 32) {
        const unsigned char* p = row + x * (bpp / 8);
        v = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
      } else {
        std::size_t bit = static_cast<std::size_t>(x * bpp);
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and gives the
        // high half of the byte, x = 1 shifts by 0 and gives the low half.
        unsigned idx = (row[bit / 8] >> (8 - bpp - static_cast<int>(bit % 8))) & ((1u << bpp) - 1);
        // An index behind the end of a short palette becomes black.
        v = idx < palette.size() ? palette[idx] : 0u;
      }
      dst[x] = v;
    }
  }
  return true;
}

std::string ResolvePicture(const char* name) {
  if (!name || !*name) return "";
  std::string n(name);
  for (char& c : n)
    if (c == '\\') c = '/';
  if (n[0] == '/') {
    // An absolute name is accepted inside the configured folders only.
    const Config& cfg = GetConfig();
    std::string rest;
    // The first folder that contains the name decides: if the file is not found there, the
    // remaining folders are not tried.
    if (StartsWithDir(n, cfg.private_data_path, rest)) return ResolveResource(rest, cfg.private_data_path);
    for (const auto& dir : cfg.resource_dirs)
      if (StartsWithDir(n, dir, rest)) return ResolveResource(rest, dir);
    return "";
  }
  std::string path = ResolveResource(n);
  // Without the test for an empty folder, ResolveResource would take the empty base as "no base"
  // and search the resource folders a second time.
  if (path.empty() && !GetConfig().private_data_path.empty())
    path = ResolveResource(n, GetConfig().private_data_path);
  return path;
}

// Reading and decoding run without the cache lock, so two threads may decode the same picture; the
// later one replaces the entry. Failures are not remembered, and the next call tries the file
// again.
std::shared_ptr<const Bitmap> LoadBitmap(const char* name) {
  std::string path = ResolvePicture(name);
  if (path.empty()) return nullptr;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(path);
    if (it != Cache().end() && it->second.mtime == static_cast<long long>(st.st_mtime) &&
        it->second.size == static_cast<long long>(st.st_size))
      return it->second.bitmap;
  }
  if (st.st_size <= 0 || st.st_size > (kMaxPicturePixels * 4 + 65536)) return nullptr;
  std::FILE* f = Open_Regular_File(path.c_str(), "rb", nullptr, 0);
  if (!f) return nullptr;
  std::vector<unsigned char> data(static_cast<std::size_t>(st.st_size));
  std::size_t got = std::fread(data.data(), 1, data.size(), f);
  std::fclose(f);
  // The file may have become shorter since stat. The buffer is cut to what was read, so DecodeBmp
  // refuses the picture if rows are missing.
  data.resize(got);
  auto bitmap = std::make_shared<Bitmap>();
  if (!DecodeBmp(data, *bitmap)) return nullptr;
  std::lock_guard<std::mutex> lock(CacheMutex());
  auto& cache = Cache();
  // At 32 entries the first in path order goes, not the oldest or the least used.
  if (cache.size() >= kCacheSize) cache.erase(cache.begin());
  cache[path] = CacheEntry{static_cast<long long>(st.st_mtime), static_cast<long long>(st.st_size), bitmap};
  return bitmap;
}

namespace {

// Draws the source cell (sx, sy, sw, sh) of a picture with its top-left
// corner at (tx, ty), at most tw x th pixels, skipping `transparent`.
void Blit(const Bitmap& bm, int sx, int sy, int sw, int sh, int tx, int ty, int tw, int th,
          bool use_transparent, std::uint32_t transparent) {
  // The smaller of the cell and the target area is drawn; nothing is scaled. Cell pixels outside
  // the picture are skipped one by one, so a cell may reach over its edges.
  int w = std::min(sw, tw), h = std::min(sh, th);
  for (int j = 0; j < h; ++j) {
    int y = sy + j;
    if (y < 0 || y >= bm.height) continue;
    for (int i = 0; i < w; ++i) {
      int x = sx + i;
      if (x < 0 || x >= bm.width) continue;
      std::uint32_t v = bm.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bm.width) +
                                  static_cast<std::size_t>(x)];
      // The comparison is exact. It works on 0x00RRGGBB because DecodeBmp leaves the fourth byte
      // of 32-bit pixels out.
      if (use_transparent && v == transparent) continue;
      draw::Plot(tx + i, ty + j, v);
    }
  }
}

std::uint32_t Rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// The transparent colour of a picture call: (−1, −1, −1) stands for the
// desktop's own, magenta, which its button and hint pictures are drawn on.
std::uint32_t TransparentRgb(int r, int g, int b) {
  // All three must be negative. With (-1, 0, 0) the call goes to Rgb, which clamps to black.
  if (r < 0 && g < 0 && b < 0) return 0xFF00FFu;
  return Rgb(r, g, b);
}

void DrawWhole(const char* file, int x1, int y1, int x2, int y2, int mode, bool use_transparent,
               std::uint32_t transparent) {
  // Loaded before the draw lock is taken, so drawing elsewhere does not wait for the disk.
  auto bm = LoadBitmap(file);
  if (!bm) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int tw = x2 - x1 + 1, th = y2 - y1 + 1;
  int tx = x1, ty = y1, sx = 0, sy = 0;
  if (mode == 210) {
    // Centred: a smaller picture moves in, a larger one shows its middle.
    int ox = (tw - bm->width) / 2, oy = (th - bm->height) / 2;
    // With a target 100 wide, a picture of 40 gives ox = 30 and starts 30 pixels further right;
    // one of 140 gives ox = -20 and is drawn from its column 20 to 119.
    if (ox >= 0) tx += ox; else sx = -ox;
    if (oy >= 0) ty += oy; else sy = -oy;
  }
  std::lock_guard<std::recursive_mutex> lock(DrawLock());
  Blit(*bm, sx, sy, bm->width - sx, bm->height - sy, tx, ty, x2 - tx + 1, y2 - ty + 1, use_transparent,
       transparent);
}

}  // namespace
}  // namespace host

void pxDrawDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int) {
  host::DrawWhole(file, x1, y1, x2, y2, mode, false, 0);
}

void pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int, int r,
                          int g, int b) {
  host::DrawWhole(file, x1, y1, x2, y2, mode, true, host::TransparentRgb(r, g, b));
}

void pxDrawPartialTransparentDIB(const char* file, int sx1, int sy1, int sx2, int sy2, int tx1,
                                 int ty1, int tx2, int ty2, int mode, int, int r, int g, int b) {
  auto bm = host::LoadBitmap(file);
  if (!bm) return;
  int sw, sh;
  // In mode 0 the second source pair is a width and height; otherwise it is the opposite corner,
  // included, so 10 to 19 is 10 pixels wide.
  if (mode == 0) {
    sw = sx2;
    sh = sy2;
  } else {
    if (sx1 > sx2) std::swap(sx1, sx2);
    if (sy1 > sy2) std::swap(sy1, sy2);
    sw = sx2 - sx1 + 1;
    sh = sy2 - sy1 + 1;
  }
  if (tx1 > tx2) std::swap(tx1, tx2);
  if (ty1 > ty2) std::swap(ty1, ty2);
  if (sw <= 0 || sh <= 0) return;
  std::lock_guard<std::recursive_mutex> lock(host::DrawLock());
  host::Blit(*bm, sx1, sy1, sw, sh, tx1, ty1, tx2 - tx1 + 1, ty2 - ty1 + 1, true, host::TransparentRgb(r, g, b));
}

int Draw_RPC_File(const char*, int, int) { return 0; }
