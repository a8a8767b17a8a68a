// Tree-view images: the library's own pictures, registered multi-colour
// images of the program, and the painter that draws either.

#include "host/treeview.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "events.hpp"
#include "host/graphics.h"
#include "sheets_internal.hpp"

namespace {

// ---- the library's own pictures ------------------------------------------------

// A picture is drawn as character art, one character per pixel: '.' is
// transparent, every other character names the plane (colour) it belongs
// to through the picture's legend.
template <int W, int H, int N>
struct Picture {
  // Rounds up to whole bytes: the 17-pixel folders take (17 + 7) / 8 = 3 bytes per row, the
  // 11-pixel document 2.
  static constexpr int kBytesPerRow = (W + 7) / 8;
  std::array<std::array<unsigned char, static_cast<std::size_t>(H * kBytesPerRow)>, N> planes{};
};

// Compile-time guard for the art below. The inner loop runs to the terminator, so a row that is
// too long fails `i != W` just as a short one does. Build_Picture relies on this check: it reads W
// characters from each row unconditionally and would leave a character outside the legend
// transparent without complaint.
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

// Splits the art into one bit plane per legend character, leftmost pixel in the highest bit. In a
// 17-wide picture, pixel i = 10 of row j = 2 lands in byte 2 * 3 + 10 / 8 = 7 with mask 0x80 >> 2
// = 0x20. N must equal the legend's length, because k indexes the legend directly.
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
// Parallel to kFolderLegend: entry k is the colour of plane k, so reordering one without the other
// swaps colours in both folder pictures.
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

// Wraps a picture's bits without copying them. The result points into p, so p needs static
// storage, which is also what lets the constants below be constexpr. Plane slots past N stay null,
// and Paint skips null planes.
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

// Ties a picture to its colours. `colours` must match both the picture's plane count and the
// length of `rgb`, since Draw_TreeViewImage walks both up to it.
struct Builtin {
  const TreeView_Planes* planes;
  const Rgb* rgb;
  int colours;
};

// Image number n selects entry n - 1, so the order here fixes the numbers by which the pictures
// are drawn.
constexpr Builtin kBuiltins[] = {
    {&kFolderPlanes, kFolderRgb, 5},
    {&kOpenFolderPlanes, kFolderRgb, 5},
    {&kDocumentPlanes, kDocumentRgb, 3},
};
constexpr int kBuiltinCount = static_cast<int>(sizeof kBuiltins / sizeof kBuiltins[0]);

// ---- registered images -----------------------------------------------------------

std::mutex g_registry_lock;
// Holds the program's own pointers, not copies, so a registered record and its planes must stay
// valid for as long as they may be drawn. Entries are only appended, which keeps every id handed
// out stable.
std::vector<const TreeView_Image*> g_registered;  // id = TV_FIRST_REGISTERED_IMAGE + index

// Accepts a row stride larger than needed, but not a smaller one, which would make rows overlap.
// Single plane pointers are not checked here; Paint passes over the null ones.
bool Well_Formed(const TreeView_Image* image) {
  if (!image || image->colours < 1 || image->colours > TV_MAX_COLOURS) return false;
  const TreeView_Planes* p = image->planes;
  return p && p->width >= 1 && p->height >= 1 && p->bytes_per_row >= (p->width + 7) / 8;
}

// The lock covers the lookup alone. The caller uses the pointer after it is released, which works
// because entries are not removed and growing the vector moves pointers, not images.
const TreeView_Image* Registered(int image) {
  std::lock_guard<std::mutex> lock(g_registry_lock);
  if (image < TV_FIRST_REGISTERED_IMAGE) return nullptr;
  std::size_t index = static_cast<std::size_t>(image - TV_FIRST_REGISTERED_IMAGE);
  return index < g_registered.size() ? g_registered[index] : nullptr;
}

// ---- painting --------------------------------------------------------------------

void Paint(const TreeView_Image& image, int x, int y, int colour) {
  // Checked again although registration did so already: the record stays in the program's hands
  // and may have changed since.
  if (!Well_Formed(&image)) return;
  const TreeView_Planes& p = *image.planes;
  // (x, y) is the picture's centre. A 17 x 15 picture at (100, 50) starts at 100 - 8 = 92 and 50 -
  // 7 = 43 and ends at 108 and 57, the corners being inclusive.
  int left = x - p.width / 2;
  int top = y - p.height / 2;
  int kept = pxQFgc();
  for (int k = 0; k < image.colours; ++k) {
    // Without a palette every plane is drawn in the caller's colour. A value of -1 leaves the
    // plane out, so what is underneath shows through.
    int value = image.palette ? image.palette[k] : colour;
    if (value == -1 || !p.plane[k]) continue;
    pxFgc(value);
    pxMask(left, top, left + p.width - 1, top + p.height - 1, p.plane[k], p.bytes_per_row);
  }
  pxFgc(kept);
}

}  // namespace

// Returns 0 for a refused image. Registering the same address again gives the id it already has;
// two records with equal contents at different addresses get separate ids. Search and append share
// one lock, so two threads cannot add the same record twice.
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
    // The record borrows the local palette array, which is enough because Paint is done with it
    // before this function returns.
    TreeView_Image record{b.colours, palette, 0, b.planes};
    Paint(record, x, y, colour);
    return;
  }
  if (const TreeView_Image* record = Registered(image)) Paint(*record, x, y, colour);
}

// ---- tree views ------------------------------------------------------------------

struct TreeView_Element {
  // item.text is pointed at this element's own `text`, so the two must stay together. Elements sit
  // behind unique_ptr and do not move when the lists grow, which also keeps the handles given to
  // callers valid.
  TreeView_Item item{};
  std::string text;
  // Null for an item at the top level, whose owner is the tree's `top` list instead.
  TreeView_Element* parent = nullptr;
  std::vector<std::unique_ptr<TreeView_Element>> children;
};

struct TreeView {
  std::vector<std::unique_ptr<TreeView_Element>> top;
  // Every element in the tree at whatever depth, unowned. Holds looks handles up here before
  // anything reads through them, so additions and removals must keep it in step with the lists.
  std::unordered_set<TreeView_Element*> live;
  // Null or a member of `live`; Forget clears it when the marked element goes.
  TreeView_Element* marked = nullptr;
  TreeView_Params params{};
  bool bound = false;
  bool active = false;
  int escape = 0;  // sheet element handles
  int area = 0;
  int slider = 0;
};

namespace {

using host::sheets::kUnset;

std::vector<TreeView*> g_trees;   // live trees
TreeView* g_last_activated = nullptr;
TreeView_Colours g_colours{kUnset, kUnset, kUnset, kUnset, kUnset};

bool Live(TreeView* tree) {
  // Compares addresses only, so a handle can be tested without being dereferenced.
  return tree && std::find(g_trees.begin(), g_trees.end(), tree) != g_trees.end();
}

bool Holds(TreeView* tree, TreeView_Element* e) { return Live(tree) && e && tree->live.count(e); }

// Fills in defaults at each call instead of storing them, so the grey for the lines is matched
// against the palette in use at that moment.
TreeView_Colours Colours() {
  TreeView_Colours c = g_colours;
  if (c.background == kUnset) c.background = WHITE_CI;
  if (c.text == kUnset) c.text = BLACK_CI;
  if (c.marked_background == kUnset) c.marked_background = BLUE_CI;
  if (c.marked_text == kUnset) c.marked_text = WHITE_CI;
  if (c.lines == kUnset) c.lines = Nearest_Color_Index(128, 128, 128);
  return c;
}

struct Row {
  TreeView_Element* element;
  int level;
};

// Walks the tree depth first, parents before children, and enters open items only. With A open
// over B and C, followed by D, the rows are A, B, C, D at levels 0, 1, 1, 0; closing A leaves A
// and D as rows 0 and 1. Row numbers throughout are positions in this list and shift whenever an
// item opens, closes, comes or goes.
void Collect(const std::vector<std::unique_ptr<TreeView_Element>>& list, int level,
             std::vector<Row>* rows) {
  for (const auto& e : list) {
    rows->push_back({e.get(), level});
    if ((e->item.flags & TV_ITEM_OPEN) && !e->children.empty()) Collect(e->children, level + 1, rows);
  }
}

std::vector<Row> Rows(const TreeView* tree) {
  std::vector<Row> rows;
  Collect(tree->top, 0, &rows);
  return rows;
}

// Gives -1 for an element hidden under a closed ancestor, even though it is still in the tree.
int RowOf(const TreeView* tree, const TreeView_Element* e) {
  std::vector<Row> rows = Rows(tree);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].element == e) return static_cast<int>(i);
  return -1;
}

bool HasExpander(const TreeView_Element* e) {
  return !(e->item.flags & TV_ITEM_LEAF) && !e->children.empty();
}

// Positions inside a row, relative to the row's left edge at its level.
constexpr int kBoxLeft = 2;    // expander box: 9 x 9
// Leaves room for the built-in folders: 17 pixels centred on 20 cover 12 to 28, between the
// expander box (2 to 10) and the text at 31.
constexpr int kImageCentre = 20;
constexpr int kTextLeft = 31;

// Goes through two tables: the item's image index and its state pick an entry of state_table, and
// that entry picks the image number in image_table. The state is 0 to 3, 1 for marked plus 2 for
// open, so a marked open item reads offset 3 of its group. An index out of range in either step
// gives 0 in place of a read past the table.
int ImageId(const TreeView* tree, const TreeView_Element* e, bool marked) {
  const TreeView_Params& p = tree->params;
  int index = marked ? e->item.selected_image : e->item.image;
  if (p.image_count <= 0) return HasExpander(e) ? TV_IMAGE_FOLDER : TV_IMAGE_DOCUMENT;
  if (index < 0 || index >= p.image_count) return 0;
  int state = (marked ? 1 : 0) + ((e->item.flags & TV_ITEM_OPEN) ? 2 : 0);
  int entry = p.state_table[index * TV_IMAGE_STATES + state];
  if (entry < 0 || entry >= p.table_count) return 0;
  return p.image_table[entry];
}

void Paint_Tree(int, int ox, int oy, int x1, int y1, int x2, int y2, void* user) {
  TreeView* tree = static_cast<TreeView*>(user);
  if (!Live(tree)) return;
  using namespace host::sheets;
  TreeView_Colours c = Colours();
  int vx1, vy1, vx2, vy2;
  // The view is narrowed to the area so that rows cut by its top or bottom edge do not draw over
  // their surroundings, and is put back at the end.
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  Fill(x1, y1, x2, y2, c.background);
  std::vector<Row> rows = Rows(tree);
  // Starts at the row that contains the scroll origin. If rows were 16 high and oy were 40, that
  // would be row 2, with its top 8 pixels above y1.
  int first = std::max(0, oy / TV_ROW_HEIGHT);
  for (int i = first; i < static_cast<int>(rows.size()); ++i) {
    int top = y1 + i * TV_ROW_HEIGHT - oy;
    if (top > y2) break;
    const TreeView_Element* e = rows[static_cast<std::size_t>(i)].element;
    int left = x1 - ox + 2 + rows[static_cast<std::size_t>(i)].level * TV_INDENT;
    int cy = top + TV_ROW_HEIGHT / 2;
    // Dotted line from the parent's image down to this row.
    if (rows[static_cast<std::size_t>(i)].level > 0) {
      // One indent to the left lies the parent's row edge, so this is the centre of the parent's
      // image. Each row draws just its own piece of the line, from its top to its middle.
      int lx = left - TV_INDENT + kImageCentre;
      pxFgc(c.lines);
      for (int y = top; y <= cy; y += 2) pxDot(lx, y);
      for (int x = lx; x < left + kImageCentre - 9; x += 2) pxDot(x, cy);
    }
    if (HasExpander(e)) {
      int bx = left + kBoxLeft;
      // Filled after the dotted line is drawn, so that dots crossing the box are covered.
      Fill(bx, cy - 4, bx + 8, cy + 4, c.background);
      Outline(bx, cy - 4, bx + 8, cy + 4, c.lines);
      // The horizontal stroke alone reads as a minus for an open item; a closed one gets the
      // vertical stroke as well and shows a plus.
      HLine(bx + 2, bx + 6, cy, c.text);
      if (!(e->item.flags & TV_ITEM_OPEN)) VLine(bx + 4, cy - 2, cy + 2, c.text);
    }
    bool marked = tree->marked == e;
    Draw_TreeViewImage(ImageId(tree, e, marked), left + kImageCentre, cy, c.text);
    int w = TextWidth(e->text.c_str(), 0x1000);
    int tx = left + kTextLeft;
    if (marked) Fill(tx - 2, cy - 7, tx + w + 2, cy + 7, c.marked_background);
    Text(tx, cy + 4, e->text.c_str(), 0x1000, marked ? c.marked_text : c.text);
  }
  pxView(vx1, vy1, vx2, vy2);
}

// Looks the area up by handle each time and keeps no pointer. Null means the tree is not on a
// sheet or its area can no longer be found, so callers must test the result.
host::sheets::Element* AreaOf(const TreeView* tree, host::sheets::Sheet** sheet = nullptr) {
  if (!tree->bound) return nullptr;
  host::sheets::Element* a = host::sheets::Find(tree->area, sheet);
  return a && a->kind == host::sheets::Kind::Area ? a : nullptr;
}

void Redraw(TreeView* tree) {
  host::sheets::Sheet* sh = nullptr;
  host::sheets::Element* a = AreaOf(tree, &sh);
  if (!a) return;
  int rows = static_cast<int>(Rows(tree).size());
  // The content size follows the present row count and has to be set before ClampOrigin, since
  // opening or closing items may leave the old origin past the end. The slider is drawn last, from
  // the corrected origin.
  a->content_w = a->x2 - a->x1;
  a->content_h = rows * TV_ROW_HEIGHT;
  host::sheets::ClampOrigin(*a);
  int held = pxBuff(-1);
  host::sheets::RepaintArea(*sh, *a);
  if (host::sheets::Element* v = host::sheets::Find(a->vslider)) host::sheets::DrawSlider(*sh, *v);
  pxBuff(held);
}

// Moves the origin by the least that shows the whole row, and leaves it alone if the row is in
// view already. With rows 16 high, 100 visible pixels and oy = 0, row 9 ends at 160, so oy becomes
// 60. It paints nothing, so callers follow it with Redraw, and it opens no closed parents: a
// hidden element is ignored.
void Scroll_Into_View(TreeView* tree, const TreeView_Element* e) {
  host::sheets::Element* a = AreaOf(tree);
  if (!a) return;
  int row = RowOf(tree, e);
  if (row < 0) return;
  int visible = a->y2 - a->y1;
  int oy = a->oy;
  if (row * TV_ROW_HEIGHT < oy) oy = row * TV_ROW_HEIGHT;
  if ((row + 1) * TV_ROW_HEIGHT > oy + visible) oy = (row + 1) * TV_ROW_HEIGHT - visible;
  a->content_h = static_cast<int>(Rows(tree).size()) * TV_ROW_HEIGHT;
  a->oy = oy;
  host::sheets::ClampOrigin(*a);
}

// Drops a whole branch from `live` and from the selection. It must run while the elements still
// exist, before the owning list erases them; otherwise Holds would go on accepting handles to
// freed memory.
void Forget(TreeView* tree, TreeView_Element* e) {
  for (auto& c : e->children) Forget(tree, c.get());
  if (tree->marked == e) tree->marked = nullptr;
  tree->live.erase(e);
}

// Finds the first visible row with exactly this text and gives the screen point where a click
// would reach it. The points must agree with updateTreeView's hit test: kBoxLeft + 4 = 6 lies
// inside its toggle range of 0 to 12 from the row's edge, and kTextLeft + 3 = 34 lies outside.
bool Locate_Item(const std::string& text, bool toggle, int* x, int* y) {
  TreeView* tree = g_last_activated;
  if (!Live(tree) || !tree->active) return false;
  for (const Row& r : Rows(tree)) {
    if (r.element->text != text) continue;
    if (toggle && !HasExpander(r.element)) return false;
    Scroll_Into_View(tree, r.element);
    Redraw(tree);
    host::sheets::Sheet* sh = nullptr;
    host::sheets::Element* a = AreaOf(tree, &sh);
    if (!a) return false;
    // Computed after the scroll and redraw, because both may have changed the origin used below.
    int row = RowOf(tree, r.element);
    int left = a->x1 + sh->dx + 2 + r.level * TV_INDENT;
    *y = a->y1 + sh->dy + row * TV_ROW_HEIGHT - a->oy + TV_ROW_HEIGHT / 2;
    *x = toggle ? left + kBoxLeft + 4 : left + kTextLeft + 3;
    return true;
  }
  return false;
}

}  // namespace

TreeView* newTreeView() {
  auto* tree = new TreeView;
  g_trees.push_back(tree);
  return tree;
}

void deleteTreeView(TreeView* tree) {
  if (!Live(tree)) return;
  if (tree->bound) {
    // The area can outlive the tree on its sheet, so its paint callback and user pointer are cut
    // before the tree is freed.
    if (host::sheets::Element* a = host::sheets::Find(tree->area)) a->repaint = nullptr, a->user = nullptr;
    Change_Activity_PS(tree->escape, 0);
  }
  if (g_last_activated == tree) g_last_activated = nullptr;
  g_trees.erase(std::find(g_trees.begin(), g_trees.end(), tree));
  delete tree;
}

TreeView_Element* addTreeViewItem(TreeView* tree, TreeView_Element* parent,
                                  const TreeView_Item* item) {
  if (!Live(tree) || !item || (parent && !Holds(tree, parent))) return nullptr;
  auto e = std::make_unique<TreeView_Element>();
  e->item = *item;
  e->text = item->text ? item->text : "";
  // Points the stored record at the element's own copy of the text, so the caller's buffer is not
  // needed after this call.
  e->item.text = e->text.data();
  e->parent = parent;
  // Taken before the move below, which leaves `e` empty.
  TreeView_Element* handle = e.get();
  (parent ? parent->children : tree->top).push_back(std::move(e));
  tree->live.insert(handle);
  return handle;
}

// Removes the item with everything under it; their handles are invalid afterwards. The screen is
// not repainted until the next redraw.
void removeTreeViewElement(TreeView* tree, TreeView_Element* item) {
  if (!Holds(tree, item)) return;
  Forget(tree, item);
  auto& list = item->parent ? item->parent->children : tree->top;
  list.erase(std::find_if(list.begin(), list.end(),
                          [item](const auto& p) { return p.get() == item; }));
}

// Does not repaint, unlike setTreeViewSelection with a null element.
void clearTreeViewSelection(TreeView* tree) {
  if (Live(tree)) tree->marked = nullptr;
}

void redrawTreeView(TreeView* tree) {
  if (Live(tree)) Redraw(tree);
}

// Takes only the four edges from params; images, event number and handler stay as they were
// activated.
void redrawTreeViewEx(TreeView* tree, const TreeView_Params* params) {
  if (!Live(tree) || !params) return;
  tree->params.left = params->left, tree->params.top = params->top;
  tree->params.right = params->right, tree->params.bottom = params->bottom;
  if (host::sheets::Element* a = AreaOf(tree)) {
    a->x1 = params->left, a->y1 = params->top;
    // Reserves the right-hand strip for the slider. With a right edge of 300 and a slider 20 wide,
    // the area would end at 280 and the slider cover 281 to 300. The escape area is moved along so
    // that clicks still match what is drawn.
    a->x2 = std::max(params->left, params->right - PS_SLIDER_WIDTH), a->y2 = params->bottom;
    if (host::sheets::Element* v = host::sheets::Find(a->vslider))
      v->x1 = a->x2 + 1, v->x2 = a->x2 + PS_SLIDER_WIDTH, v->y1 = a->y1, v->y2 = a->y2;
    if (host::sheets::Element* esc = host::sheets::Find(tree->escape))
      esc->x1 = a->x1, esc->y1 = a->y1, esc->x2 = a->x2, esc->y2 = a->y2;
  }
  Redraw(tree);
}

void showTreeViewElement(TreeView* tree, TreeView_Element* item, int mark) {
  if (!Holds(tree, item)) return;
  if (mark) tree->marked = item;
  Scroll_Into_View(tree, item);
  Redraw(tree);
}

int getTreeViewSelection(TreeView* tree, TreeView_Selection* selection) {
  if (!Live(tree) || !tree->marked) {
    if (selection) *selection = TreeView_Selection{nullptr, nullptr, -1};
    return 0;
  }
  // The pointers lead into the tree and last until the element is removed. The row is -1 while the
  // marked element is hidden under a closed parent, although the call still returns 1.
  if (selection) *selection = {&tree->marked->item, tree->marked, RowOf(tree, tree->marked)};
  return 1;
}

void setTreeViewSelection(TreeView* tree, const TreeView_Selection* selection) {
  if (!Live(tree) || !selection) return;
  if (selection->element && !Holds(tree, selection->element)) return;
  tree->marked = selection->element;
  Redraw(tree);
}

TreeView_Element* getTreeViewElementAtPosition(TreeView* tree, int row) {
  if (!Live(tree) || row < 0) return nullptr;
  std::vector<Row> rows = Rows(tree);
  return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].element : nullptr;
}

TreeView_Item* getTreeViewItem(TreeView* tree, TreeView_Element* item) {
  return Holds(tree, item) ? &item->item : nullptr;
}

int countTreeViewRows(TreeView* tree) { return Live(tree) ? static_cast<int>(Rows(tree).size()) : 0; }

int getTreeViewTopRow(TreeView* tree) {
  if (!Live(tree)) return 0;
  host::sheets::Element* a = AreaOf(tree);
  return a ? a->oy / TV_ROW_HEIGHT : 0;
}

void activateTreeView(TreeView* tree, const TreeView_Params* params) {
  if (!Live(tree) || !params) return;
  int images = tree->params.image_count;
  TreeView_Params keep = tree->params;
  tree->params = *params;
  // A new record without images takes over those of the earlier activation, so a caller may change
  // position or events without setting up the tables again.
  if (params->image_count <= 0 && images > 0) {  // images set on an earlier record
    tree->params.image_count = images;
    tree->params.table_count = keep.table_count;
    std::copy(std::begin(keep.state_table), std::end(keep.state_table), tree->params.state_table);
    std::copy(std::begin(keep.image_table), std::end(keep.image_table), tree->params.image_table);
  }
  // With no sheet open the parameters are still stored, but nothing is placed on screen.
  if (!host::sheets::Top()) return;
  // Detaches the elements of an earlier activation first, so that the old area no longer paints
  // this tree and its old escape area no longer reports clicks.
  if (tree->bound) {
    if (host::sheets::Element* a = host::sheets::Find(tree->area)) a->repaint = nullptr, a->user = nullptr;
    Change_Activity_PS(tree->escape, 0);
    Change_Activity_PS(tree->slider, 0);
  }
  int x2 = std::max(params->left, params->right - PS_SLIDER_WIDTH);
  tree->area = Add_Scrollable_Area_to_PS(params->left, params->top, x2, params->bottom, 1, 0, 0,
                                         TV_ROW_HEIGHT, &Paint_Tree, tree, 1);
  tree->slider = Add_VSlider_to_Scrollable_Area(tree->area, 8, TV_ROW_HEIGHT, 1, 0);
  // Covers the same rectangle as the scrollable area without the slider, and reports first_event,
  // the number updateTreeView waits for.
  tree->escape = Add_Escape_Area_to_PS(params->left, params->top, x2, params->bottom, 1,
                                       params->first_event);
  tree->bound = tree->area > 0 && tree->escape > 0;
  tree->active = true;
  g_last_activated = tree;
  host::SetTreeItemLocator(&Locate_Item);
  Redraw(tree);
}

void setTreeViewActivity(TreeView* tree, int active) {
  if (!Live(tree)) return;
  tree->active = active != 0;
  if (tree->bound) Change_Activity_PS(tree->escape, active ? 1 : 0);
  if (active) host::SetTreeItemLocator(&Locate_Item);
}

// Turns a click on the escape area into a call of the tree's handler and returns the handler's
// result. It gives -1 when the event is not this tree's, the tree is inactive or the mouse is not
// on a row, so a caller can offer the event elsewhere.
int updateTreeView(TreeView* tree, int, int, int event) {
  if (!Live(tree) || !tree->active || event != tree->params.first_event) return -1;
  host::SetTreeItemLocator(&Locate_Item);
  host::sheets::Sheet* sh = nullptr;
  host::sheets::Element* a = AreaOf(tree, &sh);
  if (!a) return -1;
  int x1 = a->x1 + sh->dx, y1 = a->y1 + sh->dy;
  if (M_XPOS < x1 || M_XPOS > a->x2 + sh->dx || M_YPOS < y1 || M_YPOS > a->y2 + sh->dy) return -1;
  // Adds the scroll origin back before dividing: with rows 16 high, 30 pixels below the top edge
  // at oy = 40 is 70 / 16 = row 4.
  int row = (M_YPOS - y1 + a->oy) / TV_ROW_HEIGHT;
  std::vector<Row> rows = Rows(tree);
  if (row < 0 || row >= static_cast<int>(rows.size())) return -1;
  const Row& r = rows[static_cast<std::size_t>(row)];
  int left = x1 + 2 + r.level * TV_INDENT;
  // Two pixels wider than the box on either side, and only x is tested, so the full row height in
  // this column toggles.
  bool on_box = HasExpander(r.element) && M_XPOS >= left + kBoxLeft - 2 &&
                M_XPOS <= left + kBoxLeft + 10;
  int bits = on_box ? TV_EVENT_TOGGLE : TV_EVENT_CLICK;
  if (M_RIGHT) bits |= TV_EVENT_RIGHT;
  TreeView_Selection sel{&r.element->item, r.element, row};
  TreeView_Event_Fct fct =
      tree->params.event_fct ? tree->params.event_fct : &Default_TreeView_Check_Event_Fct;
  return fct(tree, &sel, bits, 0);
}

int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeView_Selection* selection, int event,
                                     int) {
  if (!selection || !Holds(tree, selection->element)) return 0;
  if (!(event & (TV_EVENT_CLICK | TV_EVENT_TOGGLE))) return 0;
  TreeView_Element* e = selection->element;
  // A toggle marks the item too, so closing a branch takes the selection out of it and onto its
  // parent.
  tree->marked = e;
  if ((event & TV_EVENT_TOGGLE) && HasExpander(e)) e->item.flags ^= TV_ITEM_OPEN;
  Redraw(tree);
  return 1;
}

void setTreeViewImages(TreeView_Params* params, int count, const int* state_table, int images,
                       const int* image_table) {
  if (!params) return;
  // Clamped before the loops so that they stay inside the record's fixed arrays. The caller's
  // tables must hold count * TV_IMAGE_STATES and `images` entries; a null table is read as all
  // zeros.
  count = std::clamp(count, 0, TV_MAX_IMAGES);
  images = std::clamp(images, 0, TV_MAX_IMAGES);
  for (int i = 0; i < count * TV_IMAGE_STATES; ++i)
    params->state_table[i] = state_table ? state_table[i] : 0;
  for (int i = 0; i < images; ++i) params->image_table[i] = image_table ? image_table[i] : 0;
  params->image_count = count;
  params->table_count = images;
}

// Returns resolved colours, never kUnset. Passing them back to setTreeViewColours therefore fixes
// the present defaults as explicit indexes.
void getTreeViewColours(TreeView_Colours* colours) {
  if (colours) *colours = Colours();
}

void setTreeViewColours(const TreeView_Colours* colours) {
  if (colours) g_colours = *colours;
}
