// The shared look and geometry of the object lists of proof dialogs.

#include "proofs/sheets/object_list.hpp"

#include <algorithm>
#include <cstdlib>

#include "common/screen_helpers.hpp"
#include "host/treeview.h"
#include "host/winlib.h"

namespace {

// 11 x 11 pictures, two bytes a row, leftmost pixel in the top bit.
constexpr unsigned char kBox_Empty[22] = {
    0xFF, 0xE0, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20,
    0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0xFF, 0xE0};
constexpr unsigned char kBox_Checked[22] = {
    0xFF, 0xE0, 0x80, 0x20, 0x80, 0xA0, 0x81, 0xA0, 0xA3, 0xA0, 0xB7, 0x20,
    0x9E, 0x20, 0x8C, 0x20, 0x80, 0x20, 0x80, 0x20, 0xFF, 0xE0};
// Unfavourable: an arrow down onto a bar; favourable: an arrow up.
constexpr unsigned char kUnfavourable[22] = {
    0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x3F, 0x80,
    0x1F, 0x00, 0x0E, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xE0};
constexpr unsigned char kFavourable[22] = {
    0xFF, 0xE0, 0x00, 0x00, 0x04, 0x00, 0x0E, 0x00, 0x1F, 0x00, 0x3F, 0x80,
    0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00};

// The order must follow Object_List_Image, whose values index these tables directly.
const TreeView_Planes kPlanes[4] = {{{kBox_Empty}, 11, 11, 2},
                                    {{kBox_Checked}, 11, 11, 2},
                                    {{kUnfavourable}, 11, 11, 2},
                                    {{kFavourable}, 11, 11, 2}};
const TreeView_Image kImages[4] = {{1, nullptr, 0, &kPlanes[0]},
                                   {1, nullptr, 0, &kPlanes[1]},
                                   {1, nullptr, 0, &kPlanes[2]},
                                   {1, nullptr, 0, &kPlanes[3]}};
// Identifiers from the registration, 0 while an image has not been registered.
int g_image_ids[4] = {};

}  // namespace

// `ready` must be 0 before the first call, so a look has to start out zeroed; after that the
// colours are not looked up again.
void Init_Object_List_Look(Object_List_Look& look) {
  if (look.ready) return;
  look.background = Nearest_RGB_Color(255, 251, 240);
  look.grey = Nearest_RGB_Color(144, 144, 144);
  look.selected = Nearest_RGB_Color(160, 224, 128);
  look.legend = Nearest_RGB_Color(90, 130, 170);
  look.ready = 1;
}

// An image is registered when it is first drawn and its identifier reused from then on. Numbers
// outside 0 to 3 draw nothing.
void Draw_Object_List_Image(int image, int x, int y) {
  if (image < 0 || image > 3) return;
  if (!g_image_ids[image]) g_image_ids[image] = Register_TreeViewImage(&kImages[image]);
  Draw_TreeViewImage(g_image_ids[image], x, y, BLACK_CI);
}

// Fills column by column: with 14 rows, entry 17 lands in column 1, row 3, that is one column
// width to the right and 48 pixels below the first label.
void Object_List_Place(int list_x, int list_y, int first_dy, int rows, int column_width, int i,
                       int* x, int* y) {
  // A row count of 0 or less is taken as 1, which keeps the divisions defined.
  const int r = rows > 0 ? rows : 1;
  *x = list_x + kObject_List_Indent + (i / r) * column_width;
  *y = list_y + first_dy + (i % r) * kObject_List_Row;
}

// Rounds up: 29 entries in 14 rows give (29 + 13) / 14 = 3 columns.
int Object_List_Columns(int n, int rows) {
  const int r = rows > 0 ? rows : 1;
  return n > 0 ? (n + r - 1) / r : 0;
}

bool Object_List_Touches(int x, int y, int label_width, int extra, int left, int top, int right,
                         int bottom) {
  // Only all four values at -1 mean a plain redraw; a single -1 is an ordinary coordinate.
  if (left == -1 && top == -1 && right == -1 && bottom == -1) return false;
  // Edges count as touching, so the zero-size rectangle of a click hits an entry too. The test
  // expects left <= right and top <= bottom, as Object_List_Drag delivers them.
  return bottom >= y - 10 && top <= y && right >= x - 18 && left <= x + label_width + extra;
}

// Both branches fill the same rectangle, so a toggled entry paints over its former state. The
// caller's drawing colour is put back at the end.
void Draw_Object_List_Entry(const Object_List_Look& look, int x, int y, const char* label,
                            int label_width, int selected, int symbol_room) {
  const int old = pxQFgc();
  if (selected) {
    pxFgc(look.selected);
    pxRect(x - 19, y - 11, x + (symbol_room > 0 ? 20 : 7) + label_width, y + 3);
    Draw_Object_List_Image(OL_BOX_CHECKED, x - 12, y - 4);
    pxFgc(BLACK_CI);
  } else {
    pxFgc(look.background);
    pxRect(x - 19, y - 11, x + (symbol_room > 0 ? 20 : 7) + label_width, y + 3);
    Draw_Object_List_Image(OL_BOX_EMPTY, x - 12, y - 4);
    pxFgc(look.grey);
  }
  Pop_RFont(kObject_List_Font);
  pxText(x, y, label, -1);
  Push_RFont();
  pxFgc(old);
}

void Object_List_Drag(int x1, int y1, int x2, int y2, int* left, int* top, int* right,
                      int* bottom) {
  // The press point is the mouse position on entry, so the call has to come while the button is
  // still down.
  const int px = M_XPOS, py = M_YPOS;
  int ex = px, ey = py;
  bool dragged = false;
  while (M_LEFT) {
    Get_Mouse_Event();
    if (!M_LEFT) break;
    // More than 8 pixels along either axis starts the band: a move of 9 across is enough, 8 across
    // and 8 down is still a click.
    if (std::abs(M_XPOS - px) > 8 || std::abs(M_YPOS - py) > 8) {
      Pop_Mouse_Move_Restriction(x1, y1, x2, y2);
      ex = M_XPOS, ey = M_YPOS;
      Drag_Rubber_Rectangle(px, py, &ex, &ey);
      Push_Mouse_Move_Restriction();
      dragged = true;
      break;
    }
  }
  // Small movements during a click are dropped, so the result is the press point itself.
  if (!dragged) ex = px, ey = py;
  *left = std::min(px, ex);
  *right = std::max(px, ex);
  *top = std::min(py, ey);
  *bottom = std::max(py, ey);
}
