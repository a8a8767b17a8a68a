// The sheet on which the user chooses the proof objects of a type, and its
// object list.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/messages.hpp"
#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_objects.hpp"
#include "proofs/sheets/object_list.hpp"

namespace {

// The codes come back from Edit_Prop_Sheet in the loop of Select_Proof_Objects_Sheet. EV_HELP has
// no case there and falls into the default branch, which keeps the sheet open.
enum Sheet_Event : int { EV_OK = 1, EV_BREAK = 2, EV_ALL = 3, EV_NONE = 4, EV_INVERT = 5,
                         EV_LIST = 6, EV_HELP = 7 };

constexpr int kSheet_W = 606, kSheet_H = 429;
constexpr int kRows = 20;
constexpr int kFirst_Dy = 16;

Object_List_Look g_look = {};
int g_scroll = 0;
Sheet_Centre g_centre;

// The drawing functions find their table through this global index, because the paint callback is
// not told the type. An index outside 0 to kProof_Object_Types - 1 gives null, and the drawing
// then stops.
Proof_Object_Table* Current_() {
  const int t = Current_Proof_Object_Type;
  return t >= 0 && t < kProof_Object_Types ? &Proof_Object_Tables[t] : nullptr;
}

// The two font calls bracket the measurement, so the width belongs to kObject_List_Font and not to
// whatever font was current.
int Label_Width_(const char* label) {
  Pop_RFont(kObject_List_Font);
  const int w = pxQTxX(label, -1, nullptr);
  Push_RFont();
  return w;
}

// Builds the selection as one malloc block: element 0 holds the count, the ids follow in table
// order. Of the ids 4, 7 and 9 with 4 and 9 marked, the result is {2, 4, 9}. No marked entry gives
// null, not a list with count 0. The block passes to the caller and is released with std::free.
int32_t* Selected_List(const Proof_Object_Table& t) {
  int n = 0;
  for (int i = 0; i < t.count; ++i) n += t.entries[i].selected != 0;
  if (n == 0) return nullptr;
  auto* list = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<std::size_t>(n + 1)));
  if (!list) return nullptr;
  list[0] = n;
  int k = 1;
  for (int i = 0; i < t.count; ++i)
    if (t.entries[i].selected) list[k++] = t.entries[i].id;
  return list;
}

// The list area on the screen.
struct Area {
  int id, x1, y1, x2, y2;
};

// Fetches the current scroll position first, since the user may have moved the slider since the
// last paint. Drawing is confined to the list area and the former viewport is put back afterwards.
// Four times -1 stands for a plain redraw without a dragged rectangle.
void Redraw_(const Area& a, int left, int top, int right, int bottom) {
  Inquire_Scrollable_Area_PS(a.id, &g_scroll, nullptr);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(a.x1, a.y1, a.x2, a.y2);
  Draw_Proof_Object_List(a.x1 - g_scroll, a.y1, left, top, right, bottom);
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
}

}  // namespace

// Drawing and selecting are one pass: an entry touched by the rectangle flips its selected flag
// just before it is drawn. A second call with the same rectangle would therefore flip it back, so
// plain repaints pass -1 for the four bounds.
void Draw_Proof_Object_List(int list_x, int list_y, int left, int top, int right, int bottom) {
  Proof_Object_Table* t = Current_();
  if (!t || !t->entries) return;
  Init_Object_List_Look(g_look);
  // The same width, label_width + 30, sets the scrollable width in Select_Proof_Objects_Sheet;
  // change both together or the last column no longer fits the slider range.
  const int column_width = t->label_width + 30;
  for (int i = 0; i < t->count; ++i) {
    Proof_Object_Entry& e = t->entries[i];
    int x = 0, y = 0;
    Object_List_Place(list_x, list_y, kFirst_Dy, kRows, column_width, i, &x, &y);
    const int w = Label_Width_(e.label);
    if (Object_List_Touches(x, y, w, 0, left, top, right, bottom)) e.selected = !e.selected;
    Draw_Object_List_Entry(g_look, x, y, e.label, w, e.selected, 0);
  }
}

// Callback of the scrollable area. It clears the background, shifts the list left by the scroll
// offset ox and stores that offset in g_scroll. The selection stays as it is.
void Paint_Proof_Object_List(int, int ox, int, int x1, int y1, int x2, int y2, void*) {
  Init_Object_List_Look(g_look);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  const int old = pxQFgc();
  pxFgc(g_look.background);
  pxRect(x1, y1, x2, y2);
  pxFgc(old);
  Draw_Proof_Object_List(x1 - ox, y1, -1, -1, -1, -1);
  g_scroll = ox;
  pxView(vx1, vy1, vx2, vy2);
}

// On OK the passed list is freed and a new one, or null for an empty choice, is returned. On
// cancel the same pointer comes back with its contents unchanged. The caller must store the result
// in place of its old pointer.
int32_t* Select_Proof_Objects_Sheet(int type, const char* type_name, int32_t* list) {
  if (type < 0 || type >= kProof_Object_Types) return nullptr;
  Proof_Object_Table& t = Proof_Object_Tables[type];
  const char* name = type_name ? type_name : "";
  if (!t.entries || t.count == 0) {
    Show_Message_Box_Lines("Es existieren aktuell keine", "Nachweisobjekte vom Typ", name);
    return nullptr;
  }
  // Must be set before the sheet is activated, because painting looks up the table through this
  // index.
  Current_Proof_Object_Type = type;
  const int columns = Object_List_Columns(t.count, kRows);
  g_scroll = 0;
  // The flags in the shared table are rebuilt for this call, so marks left by another proof
  // disappear. Ids in the list that match no entry set no flag and are thus missing from the list
  // built on OK.
  for (int i = 0; i < t.count; ++i) {
    Proof_Object_Entry& e = t.entries[i];
    e.selected = 0;
    for (int k = 1; list && k <= list[0]; ++k)
      if (list[k] == e.id) e.selected = 1;
  }

  int x1 = 0, y1 = 0;
  g_centre.Corner(kSheet_W, kSheet_H, &x1, &y1);
  int x2 = x1 + kSheet_W - 1, y2 = y1 + kSheet_H - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  char title[120];
  std::snprintf(title, sizeof title, "Auswahl der %s", Trim_Blanks(name));
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 12, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Add_Single_Button_to_PS(x1 + 9, y1 + 39, 1, EV_ALL, "alle auswählen"_cp, nullptr, 0);
  Add_Single_Button_to_PS(x1 + 143, y1 + 39, 1, EV_NONE, "alle abwählen"_cp, nullptr, 0);
  Add_Single_Button_to_PS(x1 + 269, y1 + 39, 1, EV_INVERT, "invertieren", nullptr, 0);
  Add_Single_Button_to_PS(x1 + 399, y1 + 39, 1, EV_BREAK, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 431, y1 + 39, 1, EV_HELP, 0, "XNCHW_OBJSELECT");
  Add_Single_Button_to_PS(x1 + 461, y1 + 39, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  Draw_Funny_Area_to_PS(4, x1 + 9, y1 + 69, x1 + 597, y1 + 401, 0);
  // The list fills the frame; its horizontal slider lies below it.
  Area a{0, x1 + 11, y1 + 71, x1 + 595, y1 + 399};
  Add_Escape_Area_to_PS(a.x1, a.y1, a.x2, a.y2, 1, EV_LIST);
  a.id = Add_Scrollable_Area_to_PS(a.x1, a.y1, a.x2, a.y2, 1, 0, 16, 16, Paint_Proof_Object_List,
                                   nullptr, 1);
  // Three columns with a label width of 120 give 3 * 150 + 15 = 465 as the width to scroll over.
  Resize_Origin_of_Scrollable_Area_PS(a.id, columns * (t.label_width + 30) + 15, a.y2 - a.y1);
  Add_HSlider_to_Scrollable_Area(a.id, 20, 16, 1, 0);
  Activate_Prop_Sheet();
  msStCu(x1 + 283, y1 + 47);

  int32_t* result = list;
  for (bool open = true; open;) {
    const int code = Edit_Prop_Sheet();
    // The list's place on the screen follows the sheet.
    const Area at{a.id, a.x1 + dx, a.y1 + dy, a.x2 + dx, a.y2 + dy};
    switch (code) {
      case EV_ALL:
      case EV_NONE:
      case EV_INVERT:
        for (int i = 0; i < t.count; ++i) {
          int& s = t.entries[i].selected;
          s = code == EV_ALL ? 1 : code == EV_NONE ? 0 : !s;
        }
        Redraw_(at, -1, -1, -1, -1);
        break;
      case EV_LIST: {
        // List events without the left mouse button change nothing.
        if (!M_LEFT) break;
        int l, tp, r, b;
        Object_List_Drag(at.x1, at.y1, at.x2, at.y2, &l, &tp, &r, &b);
        Redraw_(at, l, tp, r, b);
        break;
      }
      case EV_OK:
        // The old list can go first, because Selected_List reads the flags of the table and not
        // this list.
        std::free(list);
        result = Selected_List(t);
        open = false;
        break;
      case EV_BREAK:
        open = false;
        break;
      default:
        break;
    }
  }
  g_centre.Close_Sheet(dx, dy);
  return result;
}
