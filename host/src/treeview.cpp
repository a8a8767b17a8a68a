// Tree-view images: the library's own pictures, registered multi-colour
// images of the program, and the painter that draws either.

#include "host/treeview.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include "host/graphics.h"

namespace {

// ---- the library's own pictures ------------------------------------------------

// A picture is drawn as character art, one character per pixel: '.' is
// transparent, every other character names the plane (colour) it belongs
// to through the picture's legend.
template <int W, int H, int N>
struct Picture {
  static constexpr int kBytesPerRow = (W + 7) / 8;
  std::array<std::array<unsigned char, static_cast<std::size_t>(H * kBytesPerRow)>, N> planes{};
};

template <int W, int H>
constexpr bool Art_Fits(const char* const (&rows)[H], const char* legend) {
  for (int j = 0; j < H; ++j) {
    int i = 0;
    for (; rows[j][i]; ++i) {
      char c = rows[j][i];
      if (c == '.') continue;
      bool known = false;
      for (const char* l = legend; *l; ++l) known = known || *l == c;
      if (!known) return false;
    }
    if (i != W) return false;
  }
  return true;
}

template <int W, int H, int N>
constexpr Picture<W, H, N> Build_Picture(const char* const (&rows)[H], const char* legend) {
  Picture<W, H, N> p;
  for (int k = 0; k < N; ++k)
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i)
        if (rows[j][i] == legend[k])
          p.planes[k][static_cast<std::size_t>(j * p.kBytesPerRow + i / 8)] |=
              static_cast<unsigned char>(0x80 >> (i % 8));
  return p;
}

struct Rgb {
  int r, g, b;
};

// K black, W white, D (128, 128, 64), M (192, 160, 64), L (224, 192, 64).
constexpr const char kFolderLegend[] = "KWDML";
constexpr Rgb kFolderRgb[] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 64}, {192, 160, 64},
                              {224, 192, 64}};

constexpr const char* kFolderArt[15] = {
    ".................",
    "..KKKKKK.........",
    ".KWLLLLLK........",
    "KWLLLLLLLKKKKKKK.",
    "KWWWWWWWWWWWWWWLK",
    "KWLLLLLLLLLLLLLMK",
    "KWLLLLLLLLLLLLLMK",
    "KWLLLLLLLLLLLLLMK",
    "KWLLLLLLLLLLLLLMK",
    "KWLLLLLLLLLLLLLMK",
    "KWLLLLLLLLLLLLLMK",
    "KWMMMMMMMMMMMMMMK",
    "KDDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKKK",
    ".................",
};

constexpr const char* kOpenFolderArt[15] = {
    ".................",
    "..KKKKKK.........",
    ".KWMMMMMK........",
    "KWMMMMMMMKKKKKK..",
    "KWMMMMMMMMMMMMMK.",
    "KWMMKKKKKKKKKKKKK",
    "KWMKWLLLLLLLLLLLK",
    "KWKWLLLLLLLLLLLK.",
    "KMKLLLLLLLLLLLLK.",
    "KKWLLLLLLLLLLLK..",
    "KKLLLLLLLLLLLLK..",
    "KWLLLLLLLLLLLK...",
    "KLDDDDDDDDDDDK...",
    "KKKKKKKKKKKKKK...",
    ".................",
};

// K black, W white, G (128, 128, 128).
constexpr const char kDocumentLegend[] = "KWG";
constexpr Rgb kDocumentRgb[] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}};

constexpr const char* kDocumentArt[15] = {
    "KKKKKKK....",
    "KWWWWWKK...",
    "KWWWWWKWK..",
    "KWWWWWKKKK.",
    "KWWWWWWWWK.",
    "KWGGGGGGWK.",
    "KWWWWWWWWK.",
    "KWGGGGGGWK.",
    "KWWWWWWWWK.",
    "KWGGGGGGWK.",
    "KWWWWWWWWK.",
    "KWGGGGWWWK.",
    "KWWWWWWWWK.",
    "KKKKKKKKKK.",
    "...........",
};

static_assert(Art_Fits<17, 15>(kFolderArt, kFolderLegend));
static_assert(Art_Fits<17, 15>(kOpenFolderArt, kFolderLegend));
static_assert(Art_Fits<11, 15>(kDocumentArt, kDocumentLegend));

constexpr auto kFolder = Build_Picture<17, 15, 5>(kFolderArt, kFolderLegend);
constexpr auto kOpenFolder = Build_Picture<17, 15, 5>(kOpenFolderArt, kFolderLegend);
constexpr auto kDocument = Build_Picture<11, 15, 3>(kDocumentArt, kDocumentLegend);

template <int W, int H, int N>
constexpr TreeView_Planes Planes_Of(const Picture<W, H, N>& p) {
  TreeView_Planes t{};
  for (int k = 0; k < N; ++k) t.plane[k] = p.planes[static_cast<std::size_t>(k)].data();
  t.width = W;
  t.height = H;
  t.bytes_per_row = Picture<W, H, N>::kBytesPerRow;
  return t;
}

constexpr TreeView_Planes kFolderPlanes = Planes_Of(kFolder);
constexpr TreeView_Planes kOpenFolderPlanes = Planes_Of(kOpenFolder);
constexpr TreeView_Planes kDocumentPlanes = Planes_Of(kDocument);

struct Builtin {
  const TreeView_Planes* planes;
  const Rgb* rgb;
  int colours;
};

constexpr Builtin kBuiltins[] = {
    {&kFolderPlanes, kFolderRgb, 5},
    {&kOpenFolderPlanes, kFolderRgb, 5},
    {&kDocumentPlanes, kDocumentRgb, 3},
};
constexpr int kBuiltinCount = static_cast<int>(sizeof kBuiltins / sizeof kBuiltins[0]);

// ---- registered images -----------------------------------------------------------

std::mutex g_registry_lock;
std::vector<const TreeView_Image*> g_registered;  // id = TV_FIRST_REGISTERED_IMAGE + index

bool Well_Formed(const TreeView_Image* image) {
  if (!image || image->colours < 1 || image->colours > TV_MAX_COLOURS) return false;
  const TreeView_Planes* p = image->planes;
  return p && p->width >= 1 && p->height >= 1 && p->bytes_per_row >= (p->width + 7) / 8;
}

const TreeView_Image* Registered(int image) {
  std::lock_guard<std::mutex> lock(g_registry_lock);
  if (image < TV_FIRST_REGISTERED_IMAGE) return nullptr;
  std::size_t index = static_cast<std::size_t>(image - TV_FIRST_REGISTERED_IMAGE);
  return index < g_registered.size() ? g_registered[index] : nullptr;
}

// ---- painting --------------------------------------------------------------------

void Paint(const TreeView_Image& image, int x, int y, int colour) {
  if (!Well_Formed(&image)) return;
  const TreeView_Planes& p = *image.planes;
  int left = x - p.width / 2;
  int top = y - p.height / 2;
  int kept = pxQFgc();
  for (int k = 0; k < image.colours; ++k) {
    int value = image.palette ? image.palette[k] : colour;
    if (value == -1 || !p.plane[k]) continue;
    pxFgc(value);
    pxMask(left, top, left + p.width - 1, top + p.height - 1, p.plane[k], p.bytes_per_row);
  }
  pxFgc(kept);
}

}  // namespace

int Register_TreeViewImage(const TreeView_Image* image) {
  if (!Well_Formed(image)) return 0;
  std::lock_guard<std::mutex> lock(g_registry_lock);
  for (std::size_t i = 0; i < g_registered.size(); ++i)
    if (g_registered[i] == image) return TV_FIRST_REGISTERED_IMAGE + static_cast<int>(i);
  g_registered.push_back(image);
  return TV_FIRST_REGISTERED_IMAGE + static_cast<int>(g_registered.size() - 1);
}

void Draw_TreeViewImage(int image, int x, int y, int colour) {
  if (image >= 1 && image <= kBuiltinCount) {
    const Builtin& b = kBuiltins[image - 1];
    // Looked up at every draw: a new screen starts a new palette.
    int palette[TV_MAX_COLOURS];
    for (int k = 0; k < b.colours; ++k)
      palette[k] = Nearest_Color_Index(b.rgb[k].r, b.rgb[k].g, b.rgb[k].b);
    TreeView_Image record{b.colours, palette, 0, b.planes};
    Paint(record, x, y, colour);
    return;
  }
  if (const TreeView_Image* record = Registered(image)) Paint(*record, x, y, colour);
}
