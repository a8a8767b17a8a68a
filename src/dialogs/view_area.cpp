// The table of view areas: creation, reservation, finishing, rebuilding,
// release, activity and geometry, and the programmatic scrolling.

#include "dialogs/view_area.hpp"

#include <cstdio>
#include <cstdlib>

#include "dialogs/text_box.hpp"
#include "host/treeview.h"
#include "host/winlib.h"

// A negative area_id marks a free slot. The records stay at fixed addresses, which matters because
// Place_Area hands a record's address to the window library for its repaint callback.
Scrollable_View_Area SV_Areas[kSV_Area_Count];
int UseSheetBreakShortKey = 0;
int UseSheetOkShortKey = 0;
int UseSheetHelpShortKey = 0;
int UseSheetJumpShortKey = 0;

namespace {

bool g_background_known = false;
int g_default_background = 0;
bool g_short_keys_read = false;

// The remembered index is looked up afresh when the palette no longer holds
// the colour there (a new screen resets the palette and hands its entries out
// again).
int Default_Background() {
  constexpr int kR = 255, kG = 251, kB = 240;
  if (g_background_known) {
    int r = -1, g = -1, b = -1;
    pxQCR(g_default_background, &r, &g, &b);
    // If the palette holds only an approximation of the colour, this test fails on each call and
    // the index is simply looked up again.
    if (r != kR || g != kG || b != kB) g_background_known = false;
  }
  if (!g_background_known) {
    g_default_background = Nearest_Color_Index(kR, kG, kB);
    g_background_known = true;
  }
  return g_default_background;
}

// Takes the setting only if the whole string is one integer. The %c catches anything behind the
// number: "1" converts one field and is stored, "1x" converts two and is ignored. An absent or
// refused string leaves *setting as it was.
void Read_Short_Key(const char* name, int* setting) {
  char buffer[21] = {0};
  int value = 0;
  char rest = 0;
  if (QMTGetUserString(name, buffer, 21) != 0 && std::sscanf(buffer, "%d%c", &value, &rest) == 1)
    *setting = value;
}

// Takes the lowest free slot. Reserved slots count as used, since their id 9999 is not negative.
int Free_Slot() {
  for (int i = 0; i < kSV_Area_Count; ++i)
    if (SV_Areas[i].area_id < 0) return i;
  std::printf("maximale Anzahl Scrollable_View_Areas erreicht\n");
  std::fflush(stdout);
  return -1;
}

// Turns a slot already marked as used into a real area of the window library. A vertical slider
// takes its strip from the width and a horizontal one from the height before the corners are
// stored, so x2 - x1 and y2 - y1 are the visible size wherever they are used later.
void Place_Area(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider) {
  Scrollable_View_Area& a = SV_Areas[slot];
  if (vslider) x2 -= PS_SLIDER_WIDTH;
  if (hslider) y2 -= PS_SLIDER_WIDTH;
  // Stored before the library call below, because the area may be painted during it and the
  // repaint callback receives this record.
  a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
  a.area_id = Add_Scrollable_Area_to_PS(x1, y1, x2, y2, 1, 0, 10, 10, SV_Repaint_Callback, &a, 1);
  // Zero means "no slider"; the scrolling and activity functions test these fields before using
  // them.
  a.vslider = 0;
  a.hslider = 0;
  if (vslider) {
    a.vslider = Add_VSlider_to_Scrollable_Area(a.area_id, 5, 10, -1, 0);
    Set_VSlider_Speed(a.vslider, 0.1, 0.0);
  }
  if (hslider) {
    a.hslider = Add_HSlider_to_Scrollable_Area(a.area_id, 5, 10, -1, 0);
    Set_HSlider_Speed(a.hslider, 0.1, 0.0);
  }
}

// Ownership depends on the kind: a text box gives up its state but not the caller's buffer, an
// edit text keeps the caller's buffer, and other kinds own their text. text2 is the item's own for
// each kind. Bound ints, doubles and choice entries belong to the caller and are not touched.
void Free_Item(Scrollable_View_Item* item) {
  switch (item->kind) {
    case SV_TEXT_BOX:
      TB_Free_State(item->box);
      break;
    case SV_EDIT_TEXT:
      break;  // the text is the caller's buffer
    default:
      std::free(item->text);
      break;
  }
  std::free(item->text2);
  delete item;
}

}  // namespace

// The gate for slot handles: a null result makes the public functions do nothing. A reserved slot
// passes, so items can be added to it before it is placed.
Scrollable_View_Area* SV_Area(int slot) {
  if (slot < 0 || slot >= kSV_Area_Count) return nullptr;
  Scrollable_View_Area* a = &SV_Areas[slot];
  return a->area_id >= 0 ? a : nullptr;
}

void SV_Free_Items_Of(Scrollable_View_Item* item) {
  while (item) {
    // Read before the item is deleted, as the link lies inside it.
    Scrollable_View_Item* next = item->next;
    Free_Item(item);
    item = next;
  }
}

// Returns the slot, or -1 when the table is full. The short-key settings are read once per run, so
// later changes to the user strings have no effect.
int Create_Scrollable_View(int x1, int y1, int x2, int y2, int hslider, int vslider) {
  if (!g_short_keys_read) {
    Default_Background();
    Read_Short_Key("UseSheetBreakShortKey", &UseSheetBreakShortKey);
    Read_Short_Key("UseSheetOkShortKey", &UseSheetOkShortKey);
    Read_Short_Key("UseSheetHelpShortKey", &UseSheetHelpShortKey);
    Read_Short_Key("UseSheetJumpShortKey", &UseSheetJumpShortKey);
    g_short_keys_read = true;
  }
  int slot = Free_Slot();
  if (slot < 0) return -1;
  Scrollable_View_Area& a = SV_Areas[slot];
  // Clears what the slot's previous user left behind: key targets, hover settings, callback and
  // keyboard focus.
  a = Scrollable_View_Area{};
  a.background = Default_Background();
  a.frame = 1;
  a.state = 1;
  // Mark the slot used before the library paints it for the first time.
  a.area_id = kSV_Reserved_Area;
  Place_Area(slot, x1, y1, x2, y2, hslider, vslider);
  return slot;
}

int SV_Reserve_Area() {
  int background = Default_Background();
  int slot = Free_Slot();
  if (slot < 0) return -1;
  Scrollable_View_Area& a = SV_Areas[slot];
  a.max_x = a.max_y = 0;
  a.origin_x = a.origin_y = 0;
  a.first = a.last = nullptr;
  // State 0 tells SV_Clear_Items that there is no library area yet whose scroll position could be
  // asked for.
  a.state = 0;
  a.area_id = kSV_Reserved_Area;
  a.background = background;
  return slot;
}

void SV_Place_Reserved_Area(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider) {
  Scrollable_View_Area* a = SV_Area(slot);
  // Works once per reservation: Place_Area replaces the reserved id, after which a second call
  // ends here. Items added in the meantime are kept.
  if (!a || a->area_id != kSV_Reserved_Area) return;
  a->state = 1;
  Place_Area(slot, x1, y1, x2, y2, hslider, vslider);
}

// Passes the finished page to the library. The extent goes first, so that the origin is set
// against the new page size; reading it back then leaves the record with the position the library
// really holds. A slider gets activity 1 only if the content exceeds the view: with y1 10 and y2
// 310, a max_y of 500 does and one of 300 does not.
void SV_Finish(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  Resize_Origin_of_Scrollable_Area_PS(a->area_id, a->max_x, a->max_y);
  Set_Scrollable_Area_PS(a->area_id, a->origin_x, a->origin_y);
  Inquire_Scrollable_Area_PS(a->area_id, &a->origin_x, &a->origin_y);
  if (a->vslider) Change_Activity_PS(a->vslider, a->max_y > a->y2 - a->y1 ? 1 : -1);
  if (a->hslider) Change_Activity_PS(a->hslider, a->max_x > a->x2 - a->x1 ? 1 : -1);
  Change_Activity_PS(a->area_id, 1);
}

void SV_Free_Item_List(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  SV_Free_Items_Of(a->first);
  a->first = a->last = nullptr;
  a->max_x = a->max_y = 0;
}

void SV_Clear_Items(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  // The user's scrolling is known to the library, so the position is fetched now for SV_Finish to
  // restore after the rebuild.
  if (a->state != 0) Inquire_Scrollable_Area_PS(a->area_id, &a->origin_x, &a->origin_y);
  SV_Free_Item_List(slot);
}

void SV_Release(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  SV_Free_Item_List(slot);
  // Must follow the freeing, because SV_Area no longer finds a slot whose id is negative and the
  // items would leak. The library's own area is not removed here.
  a->area_id = -1;
}

void SV_Release_All() {
  for (int i = 0; i < kSV_Area_Count; ++i) SV_Release(i);
  for (auto& a : SV_Areas) a.area_id = -1;
}

void SV_Set_Field_Left_Callback(int slot, SV_Field_Left_Callback callback) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->field_left = callback;
}

void SV_Set_Activity(int slot, int state) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a || a->state == state) return;
  a->state = state;
  if (a->vslider) Change_Activity_PS(a->vslider, state);
  if (a->hslider) Change_Activity_PS(a->hslider, state);
  Change_Activity_PS(a->area_id, state);
}

// Takes screen coordinates but stores sheet coordinates: with a displacement of 100, an x1 of 150
// is kept as 50, and SV_Get_Screen_Origin adds the 100 again.
void SV_Reshape(int slot, int x1, int y1, int x2, int y2) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  Reshape_Scrollable_Area_PS(a->area_id, x1, y1, x2, y2, 5, 10, 5, 10);
  a->x1 = x1 - dx, a->y1 = y1 - dy, a->x2 = x2 - dx, a->y2 = y2 - dy;
}

void SV_Set_Frame(int slot, int flag) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  a->frame = flag;
  Set_Scrollable_Area_PS_Frameflag(a->area_id, flag);
}

void SV_Set_Background(int slot, int colour) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->background = colour;
}

int SV_Get_Background(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  return a ? a->background : -1;
}

// Only records the pair; nothing is written through target here. The int must therefore live as
// long as the area can still handle keys. The same holds for the two setters below.
void SV_Set_Break_Key(int slot, int value, int* target) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->esc_value = value, a->esc_target = target;
}
void SV_Set_Ok_Key(int slot, int value, int* target) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->enter_value = value, a->enter_target = target;
}
void SV_Set_Help_Key(int slot, int value, int* target) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->f1_value = value, a->f1_target = target;
}
void SV_Set_Hover_Key_Stop(int slot, int flag) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->hover_key_stop = flag;
}
void SV_Set_Hover_Right_Stop(int slot, int flag) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->hover_right_stop = flag;
}
void SV_Set_Hover_Stop_Flag(int slot, int* flag) {
  if (Scrollable_View_Area* a = SV_Area(slot)) a->hover_stop_flag = flag;
}

// ---- scrolling -------------------------------------------------------------

namespace {
// Negative when the content is smaller than the view, so callers have to treat that as no scroll
// range.
int Overflow(int extent, int size) { return extent - size; }
}  // namespace

// Sets only the remembered origin; the view follows at the next SV_Finish. Call it after the items
// are added, since it needs their extent and SV_Clear_Items would overwrite the origin. A negative
// fraction leaves its axis alone and one above 1 counts as 1. With max_y 900 and a height of 300,
// fy 0.5 gives origin 300.
void SV_Scroll_To_Fraction(int slot, double fx, double fy) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  if (fx >= 0 && a->hslider) {
    int over = Overflow(a->max_x, a->x2 - a->x1);
    if (over < 0) over = 0;
    a->origin_x = static_cast<int>(over * (fx > 1 ? 1.0 : fx));
  }
  if (fy >= 0 && a->vslider) {
    int over = Overflow(a->max_y, a->y2 - a->y1);
    if (over < 0) over = 0;
    a->origin_y = static_cast<int>(over * (fy > 1 ? 1.0 : fy));
  }
}

// Works from the remembered origin, so call SV_Remember_Origin first if the user may have
// scrolled. Content that fits gives 0.0, which also avoids dividing by zero.
void SV_Get_Scroll_Fraction(int slot, double* fx, double* fy) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  int ox = Overflow(a->max_x, a->x2 - a->x1);
  int oy = Overflow(a->max_y, a->y2 - a->y1);
  if (fx) *fx = a->hslider && ox >= 1 ? static_cast<double>(a->origin_x) / ox : 0.0;
  if (fy) *fy = a->vslider && oy >= 1 ? static_cast<double>(a->origin_y) / oy : 0.0;
}

namespace {
// Keeps the origin within 0 and the overflow and cuts *delta to the distance really covered.
// Origin 280, delta 50 and overflow 300 give origin 300 and delta 20; origin 10 with delta -30
// gives origin 0 and delta -10.
void Scroll_One(int* origin, int* delta, int overflow) {
  int target = *origin + *delta;
  int limit = overflow < 0 ? 0 : overflow;
  if (target < 0) {
    *delta -= target;
    target = 0;
  } else if (target > limit) {
    *delta -= target - limit;
    target = limit;
  }
  *origin = target;
}
}  // namespace

// Starts from the library's current position and updates the record and the caller's deltas, but
// does not move the view itself. An axis without a slider keeps its delta unchanged.
void SV_Scroll_By(int slot, int* dx, int* dy) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  Inquire_Scrollable_Area_PS(a->area_id, &a->origin_x, &a->origin_y);
  if (dx && a->hslider) Scroll_One(&a->origin_x, dx, Overflow(a->max_x, a->x2 - a->x1));
  if (dy && a->vslider) Scroll_One(&a->origin_y, dy, Overflow(a->max_y, a->y2 - a->y1));
}

// Reports the live position without changing the remembered one, unlike SV_Remember_Origin.
void SV_Inquire_Origin(int slot, int* ox, int* oy) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  int x = 0, y = 0;
  Inquire_Scrollable_Area_PS(a->area_id, &x, &y);
  if (ox) *ox = x;
  if (oy) *oy = y;
}

void SV_Remember_Origin(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  Inquire_Scrollable_Area_PS(a->area_id, &a->origin_x, &a->origin_y);
}

void SV_Get_Screen_Origin(int slot, int* x, int* y) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  if (x) *x = dx + a->x1;
  if (y) *y = dy + a->y1;
}

void SV_Get_Size(int slot, int* w, int* h) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  if (w) *w = a->x2 - a->x1;
  if (h) *h = a->y2 - a->y1;
}

void SV_Get_Extent(int slot, int* mx, int* my) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  if (mx) *mx = a->max_x;
  if (my) *my = a->max_y;
}

void SV_Set_Hover_Rect(int slot, int x1, int y1, int x2, int y2) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  a->hover_rect_flag = 1;
  a->hover_x1 = x1, a->hover_y1 = y1, a->hover_x2 = x2, a->hover_y2 = y2;
}

void SV_Wait_Hover(int slot) {
  if (SV_Area(slot)) SV_Track_Hover(slot);
}

// Scrolls in small steps until the content rectangle shows, starting from the remembered origin. A
// hidden left or top edge is aligned with that side of the view, a hidden right or bottom edge
// with the opposite side. With height 300, max_y 900, origin 0 and a rectangle from 400 to 420, ty
// becomes 120. A rectangle larger than the view keeps its left or top edge as the target.
void SV_Scroll_Into_View(int slot, int x1, int y1, int x2, int y2) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  const int W = a->x2 - a->x1, H = a->y2 - a->y1;
  const int MX = a->max_x, MY = a->max_y;
  const int RX = a->origin_x, RY = a->origin_y;
  int tx = x1 > 0 ? x1 : 0;
  int ty = y1 > 0 ? y1 : 0;
  int bx = x2 < MX ? x2 : MX;
  int by = y2 < MY ? y2 : MY;
  bool vertical = true;
  if (RX > tx) {
    // left edge hidden: keep tx
  } else if (RX + W < bx) {
    if (bx - tx < W) tx = bx - W;
  } else if (RY > ty) {
    if (bx - tx < W) tx = bx - W;
    vertical = false;  // top edge aligned
  } else if (RY + H >= by) {
    return;  // fully visible
  } else {
    if (bx - tx < W) tx = bx - W;
  }
  if (vertical && by - ty < H && RY <= ty) ty = by - H;
  // The last origin at which the view is still filled; content smaller than the view allows only
  // 0.
  int lx = MX - W > 0 ? MX - W : 0;
  int ly = MY - H > 0 ? MY - H : 0;
  tx = tx < 0 ? 0 : (tx > lx ? lx : tx);
  ty = ty < 0 ? 0 : (ty > ly ? ly : ty);
  // Blocks for at least ten pauses of 30. Each step is computed from the starting origin,
  // multiplying before dividing, so rounding does not add up and the tenth step lands exactly on
  // the target.
  for (int k = 1; k <= 10; ++k) {
    int sx = RX + k * (tx - RX) / 10;
    int sy = RY + k * (ty - RY) / 10;
    Resize_Origin_of_Scrollable_Area_PS(a->area_id, MX, MY);
    Set_Scrollable_Area_PS(a->area_id, sx, sy);
    // Keeps the record in step with the library, so later calls start from the position reached.
    Inquire_Scrollable_Area_PS(a->area_id, &a->origin_x, &a->origin_y);
    if (a->vslider) Change_Activity_PS(a->vslider, H < MY ? 1 : -1);
    if (a->hslider) Change_Activity_PS(a->hslider, W < MX ? 1 : -1);
    Change_Activity_PS(a->area_id, 1);
    QMTSleep(30);
  }
}

// ---- tree-view images --------------------------------------------------------

void SV_Draw_Tree_Image(int image, int x, int y, int colour) {
  Draw_TreeViewImage(image, x, y, colour);
}
