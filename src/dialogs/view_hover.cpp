// Hover tracking over a view area: hover pictures of bitmap buttons, the
// cursors of hot zones and the hover text box.

#include <cstring>

#include "dialogs/view_internal.hpp"
#include "host/winlib.h"

namespace {

// One box exists at a time; its rectangle is kept from showing to hiding, because hiding must
// restore exactly the pixels that were saved.
struct Hover_Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool shown = false;
  bool colours_known = false;
  int white = 0, black = 0;
} g_box;

// Screen rectangle with both edges included: x1 = 10, x2 = 20 contains 10 as well as 20.
struct Watch {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

bool Any_Short_Key() {
  return UseSheetBreakShortKey || UseSheetOkShortKey || UseSheetHelpShortKey ||
         UseSheetJumpShortKey;
}

// One wait of the stop test; true when the loop must end.
bool Stop_Test(const Scrollable_View_Area* a, int mask, QMTMessage* msg, const Watch& w1,
               const Watch* w2) {
  // Tested before the wait, so a flag that is already set ends the tracking without another
  // message.
  if (a->hover_stop_flag && *a->hover_stop_flag) return true;
  GetQMTMessage(mask, msg);
  if (M_LEFT) return true;
  if (!w1.Contains(M_XPOS, M_YPOS)) return true;
  if (w2 && !w2->Contains(M_XPOS, M_YPOS)) return true;
  if (M_SCROLL != 0 || getkeymask() == 1) return true;
  // A key ends the tracking: it is the dialog's (or its sheet's) to take.
  if (hitkey() != -1) return true;
  if (a->hover_right_stop && M_RIGHT) return true;
  if (Any_Short_Key()) {
    int k = hitkey();
    if (k != -1 && ((k == KEY_ESC && UseSheetBreakShortKey) ||
                    (k == KEY_ENTER && UseSheetOkShortKey) || (k == KEY_F1 && UseSheetHelpShortKey)))
      return true;
  }
  return false;
}

// The cells lie side by side in the picture, each as wide as the item: with w = 40, cell 2 takes
// columns 80 to 119. Tracking draws 2 under the pointer and 1 when it leaves.
void Paint_Button_Cell(const Scrollable_View_Item* it, const Watch& item_rect, int cell) {
  int w = it->x2 - it->x1, h = it->y2 - it->y1;
  int r, g, b;
  pxQCR(it->ival8, &r, &g, &b);
  pxDrawPartialTransparentDIB(it->text, cell * w, it->ival3, (cell + 1) * w - 1, it->ival3 + h - 1,
                              item_rect.x1, item_rect.y1, item_rect.x2 - 1, item_rect.y2 - 1, 201,
                              -1, r, g, b);
}

void Clipped_Button_Cell(const Scrollable_View_Area* a, const Scrollable_View_Item* it,
                         const Watch& item_rect, int cell) {
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  // Clipping to the area keeps a button that is partly scrolled out from painting beyond the
  // area's edge; the caller's viewport is put back afterwards.
  SV_Screen_Rect s = SV_Area_Screen_Rect(a);
  pxView(s.x1, s.y1, s.x2, s.y2);
  Paint_Button_Cell(it, item_rect, cell);
  pxView(v1, v2, v3, v4);
}

void Hide_Box() {
  if (!g_box.shown) return;
  Restore_Screen_Rectangle(g_box.x1, g_box.y1, g_box.x2, g_box.y2);
  g_box.shown = false;
}

}  // namespace

void Show_Hover_Text(const char* text) {
  if (!text) return;
  if (!g_box.colours_known) {
    g_box.white = Nearest_RGB_Color(255, 255, 255);
    g_box.black = Nearest_RGB_Color(0, 0, 0);
    g_box.colours_known = true;
  }
  Pop_RFont(0x1000);
  int m = 0, n = 0;
  // Finds the widest line (m) and the number of lines (n). The break skips the loop's own ++n, so
  // the last line is counted by hand: "ab\ncd" gives 2, an empty text 1.
  for (const char* p = text;; ++n) {
    const char* e = std::strchr(p, '\n');
    int len = e ? static_cast<int>(e - p) : static_cast<int>(std::strlen(p));
    int w = pxQTxX(p, len, nullptr);
    if (w > m) m = w;
    if (!e) {
      ++n;
      break;
    }
    p = e + 1;
  }
  int x1 = M_XPOS, x2 = x1 + m + 10;
  int y1 = M_YPOS + 20, y2 = y1 + n * RFONT_HEIGHT + 5;
  // Near the right edge the box moves left at full width: with NPIXEL_X = 1000, m = 100 and the
  // pointer at 950, x2 = 1060 becomes 991 and x1 becomes 881.
  if (x2 >= NPIXEL_X - 8) {
    x2 = NPIXEL_X - 9;
    x1 = x2 - (m + 10);
  }
  if (y2 >= NPIXEL_Y - 8) {
    y2 = NPIXEL_Y - 9;
    y1 = y2 - (n * RFONT_HEIGHT + 5);
  }
  // Must come before the fill, since Hide_Box brings back what was saved here.
  Save_Screen_Rectangle(x1, y1, x2, y2);
  pxFgc(g_box.white);
  pxRect(x1, y1, x2, y2);
  pxFgc(g_box.black);
  pxLine(x1, y1, x1, y2);
  pxLine(x2, y1, x2, y2);
  pxLine(x1, y1, x2, y1);
  pxLine(x1, y2, x2, y2);
  int k = 1;
  for (const char* p = text;; ++k) {
    const char* e = std::strchr(p, '\n');
    int len = e ? static_cast<int>(e - p) : static_cast<int>(std::strlen(p));
    pxText(x1 + 5, y1 + k * RFONT_HEIGHT, p, len);
    if (!e) break;
    p = e + 1;
  }
  Push_RFont();
  pxFlsh();
  g_box.x1 = x1, g_box.y1 = y1, g_box.x2 = x2, g_box.y2 = y2;
  g_box.shown = true;
}

// Returns no reason: the caller reads M_LEFT and hitkey() itself. Keys are only looked at here,
// not taken, so the one that ends the tracking is still waiting.
void SV_Track_Hover(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return;
  QMTMessage msg;
  InitQMTMessage(&msg);
  if (a->hover_stop_flag) msg[6] = 100;
  SV_Screen_Rect s = SV_Area_Screen_Rect(a);
  int ox = 0, oy = 0;
  Inquire_Scrollable_Area_PS(a->area_id, &ox, &oy);
  // Item to screen coordinates: with the area at x = 100 and scrolled by 30, x = 50 lands at 120.
  auto to_screen = [&](int x1, int y1, int x2, int y2) {
    return Watch{s.x1 + x1 - ox, s.y1 + y1 - oy, s.x1 + x2 - ox, s.y1 + y2 - oy};
  };
  const Watch S{s.x1, s.y1, s.x2, s.y2};
  // Limits the tracking only while the pointer is on no item; over an item, its own rectangle and
  // the area count instead.
  const Watch W =
      a->hover_rect_flag ? to_screen(a->hover_x1, a->hover_y1, a->hover_x2, a->hover_y2) : S;
  int mask = 0x84022 | 0x10000;
  if (a->hover_right_stop) mask |= 0x8;
  if (a->hover_stop_flag) mask |= 0x40000000;

  for (;;) {
    if (Stop_Test(a, mask, &msg, W, nullptr)) return;
    for (Scrollable_View_Item* it = a->first; it; it = it->next) {
      bool button = it->kind == SV_BITMAP_BUTTON && SV_Is_Active(it);
      // A zone with neither cursor nor text has nothing to show and is passed over.
      bool zone = it->kind == SV_HOT_ZONE && (it->ival3 != 0 || it->text != nullptr);
      if (!button && !zone) continue;
      Watch r = to_screen(it->x1, it->y1, it->x2, it->y2);
      if (!r.Contains(M_XPOS, M_YPOS)) continue;
      const char* hover = nullptr;
      int cursor = 0;
      if (button) {
        Clipped_Button_Cell(a, it, r, 2);
        cursor = it->colour;
        hover = it->text2;
      } else {
        cursor = it->ival3;
        hover = it->text;
      }
      if (cursor) setMouseCursor(cursor);
      if (hover) Show_Hover_Text(hover);
      // The area is watched too, because the rectangle of a partly scrolled-out item reaches
      // beyond it.
      while (!Stop_Test(a, mask, &msg, r, &S)) {
      }
      if (button) {
        // The box goes first: the pixels saved under it may include the hover picture, which would
        // come back over cell 1 if the order were reversed.
        if (hover) Hide_Box();
        Clipped_Button_Cell(a, it, r, 1);
        if (cursor) setMouseCursor(0);
      } else {
        if (cursor) setMouseCursor(0);
        if (hover) Hide_Box();
      }
      // The wait ended with the pointer still on the item: a click, a key,
      // the wheel or the stop flag. The caller must see it now; waiting for
      // a further message would swallow the click on a hovered button.
      if (r.Contains(M_XPOS, M_YPOS) && S.Contains(M_XPOS, M_YPOS)) return;
      if (M_SCROLL != 0 || getkeymask() == 1) return;
    }
  }
}

// The rectangle is filled in even when false is returned; it is then that of the last box, or
// zeros before the first.
bool SV_Hover_Box(int* x1, int* y1, int* x2, int* y2) {
  *x1 = g_box.x1, *y1 = g_box.y1, *x2 = g_box.x2, *y2 = g_box.y2;
  return g_box.shown;
}
