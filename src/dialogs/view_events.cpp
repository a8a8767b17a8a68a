// Event handling of a view area: short keys, clicks on items, in-place
// editors and the chain of fields left with the key that moves on (from
// the last field round to the first).

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/text_box.hpp"
#include "dialogs/view_internal.hpp"
#include "host/winlib.h"

namespace {

// A faked click (M_LEFT set by the program) has no release to wait for.
void Wait_Release() {
  while (M_LEFT && (msRealButtons() & 1)) Get_Mouse_Event();
  M_LEFT = 0;
}

int Label_Width(const Scrollable_View_Item* it) { return SV_Text_Width_In(it->text, it->font); }

int X_Width(int font) { return SV_Text_Width_In("X", font) + 1; }

int Value_Width(const Scrollable_View_Item* it) {
  char work[512];
  SV_Shown_Value(it, work, sizeof work);
  return SV_Text_Width_In(work, it->font);
}

bool Is_Field(const Scrollable_View_Item* it) {
  return it->kind == SV_EDIT_DOUBLE || it->kind == SV_EDIT_TEXT || it->kind == SV_CHOICE_LIST ||
         it->kind == SV_BITMAP_CHOICE;
}

struct Frame {
  int ax1, ay1, ax2, ay2;  // area on the screen
  int ox, oy;              // scroll origin
  int IX(int x) const { return x + ax1 - ox; }
  int IY(int y) const { return y + ay1 - oy; }
};

// Hit test of a field; W as the hit test measures it.
bool Field_Hit(const Scrollable_View_Item* it, const Frame& f) {
  int ix = f.IX(it->x1), iy = f.IY(it->y1);
  if (it->kind == SV_BITMAP_CHOICE)
    return ix <= M_XPOS && M_XPOS <= ix + it->x2 + 20 && iy <= M_YPOS &&
           M_YPOS <= iy + it->y2 + 5;
  int W = it->kind == SV_EDIT_DOUBLE ? Value_Width(it)
          : it->kind == SV_EDIT_TEXT ? it->y2 * X_Width(it->font)
                                     : it->ival3 + 18;
  return ix - 6 <= M_XPOS && M_XPOS <= ix + W + 6 && iy - 13 <= M_YPOS && M_YPOS <= iy + 5 &&
         it->y1 - f.oy >= 12 && iy + 2 < f.ay2;
}

// How an editor left its field.
struct Left {
  int r = 0;             // non-zero: move on to the next field
  bool refused = false;  // the value typed was refused (the field keeps its old one)
};

// Opens the editor of one field.
Left Edit_Field(Scrollable_View_Area* a, Scrollable_View_Item* it, const Frame& f) {
  int ix = f.IX(it->x1), iy = f.IY(it->y1);
  Left left;
  int& r = left.r;
  switch (it->kind) {
    case SV_EDIT_DOUBLE: {
      // The editor itself takes only finite numbers.
      const double before = it->number ? *it->number : 0;
      // The editor covers the field's dotted frame (ix - 7 to ix + W + 7),
      // however narrow the value it starts with.
      Set_Short_Edit_Float_Width(SV_Round_Even(Value_Width(it)) + 16);
      if (it->range_name) Set_Short_Edit_Float_Name(it->range_name, it->range_unit);
      r = Short_Edit_Float(ix - 8, iy - 14, it->text, it->number);
      left.refused = Short_Edit_Float_Refused() != 0;
      // A field left as it was (nothing typed, or the value it had) changes
      // nothing: no refusal, no call of its change function.
      if (!it->number || *it->number == before || (std::isnan(*it->number) && std::isnan(before)))
        break;
      if (it->ranged && !(*it->number >= it->low && *it->number <= it->high)) {
        char line[256];
        const char* unit = it->range_unit && *it->range_unit ? it->range_unit : nullptr;
        char value[32], low[32], high[32];
        Format_Plain_Number(value, sizeof value, *it->number);
        Format_Plain_Number(low, sizeof low, it->low);
        Format_Plain_Number(high, sizeof high, it->high);
        std::snprintf(line, sizeof line,
                      "%s %s%s%s%s außerhalb des zulässigen Bereichs %s bis %s%s%s"_cp,
                      it->range_name ? it->range_name : "Wert", it->range_name ? "= " : "",
                      value, unit ? " " : "", unit ? unit : "", low, high, unit ? " " : "",
                      unit ? unit : "");
        *it->number = before;
        left.refused = true;
        Init_Message();
        Fill_Message(line);
        Draw_Message();
        break;
      }
      if (it->change) it->change(0, it->number);
      break;
    }
    case SV_EDIT_TEXT: {
      char copy[512];
      std::strncpy(copy, it->text, sizeof copy - 1);
      copy[sizeof copy - 1] = 0;
      int max = it->ival3 < 511 ? it->ival3 : 511;
      copy[max] = 0;
      if (it->y2 < max) Set_Short_Edit_Text_Scrollmode(max);
      r = Short_Edit_Text(ix - 8, iy - 14, copy, it->y2, 0);
      copy[max] = 0;
      // The caller's buffer holds the maximum length it had at creation.
      std::memcpy(it->text, copy, std::strlen(copy) + 1);
      break;
    }
    case SV_CHOICE_LIST:
      r = Choice_Picker(ix, iy, it);
      if (it->change) it->change(it->bound ? *it->bound : 0, nullptr);
      break;
    case SV_BITMAP_CHOICE:
      r = Picture_Picker(f.ay1, f.ay2, ix, iy, it);
      if (it->change) it->change(it->bound ? *it->bound : 0, nullptr);
      break;
    default:
      break;
  }
  (void)a;
  M_XPOS = ix;
  M_YPOS = iy - 8;
  return left;
}

// Scrolls the next field into view before it opens.
void Bring_Into_View(Scrollable_View_Area* a, const Scrollable_View_Item* it, Frame* f) {
  int W = 0;
  switch (it->kind) {
    case SV_EDIT_DOUBLE: W = SV_Round_Even(Value_Width(it) + 2); break;
    case SV_EDIT_TEXT: W = it->y2 * X_Width(it->font); break;
    case SV_CHOICE_LIST: W = it->ival3 + 18; break;
    default: W = it->x2 + 20; break;
  }
  int OX = f->ox, OY = f->oy;
  if (it->x1 - OX < 9) OX = it->x1 - 9;
  if (it->y1 - OY < 13) OY = it->y1 - 13;
  if (f->ax2 <= it->x1 + f->ax1 - OX + W + 5) OX = it->x1 + f->ax1 + 6 + W - f->ax2;
  if (f->ay2 <= it->y1 + f->ay1 - OY + 4) OY = it->y1 + f->ay1 + 5 - f->ay2;
  if (OX < 0) OX = 0;
  if (OY < 0) OY = 0;
  if (OX != f->ox || OY != f->oy) {
    a->origin_x = OX, a->origin_y = OY;
    Set_Scrollable_Area_PS(a->area_id, OX, OY);
    if (a->vslider) Change_Activity_PS(a->vslider, a->y2 - a->y1 < a->max_y ? 1 : -1);
    if (a->hslider) Change_Activity_PS(a->hslider, a->x2 - a->x1 < a->max_x ? 1 : -1);
    f->ox = OX, f->oy = OY;
  }
}

// A choice list reached by the key that moves on is only marked: Space or
// Alt+Down opens it, Tab or Enter moves on, Esc or a click ends the chain;
// the click still acts on what it lands on. A list opened from the mark
// and closed with Esc is marked again.
Left Focus_Choice_List(Scrollable_View_Area* a, Scrollable_View_Item* it, const Frame& f) {
  const int ix = f.IX(it->x1), iy = f.IY(it->y1);
  const int right = ix + SV_Round_Even(it->ival3) + 27;
  QMTMessage msg;
  InitQMTMessage(&msg);
  for (;;) {
    pxFgc(BLACK_CI);
    pxLine(ix - 9, iy - 15, right, iy - 15);
    pxLine(ix - 9, iy + 7, right, iy + 7);
    pxLine(ix - 9, iy - 15, ix - 9, iy + 7);
    pxLine(right, iy - 15, right, iy + 7);
    pxFlsh();
    for (;;) {
      const int bits = GetQMTMessage(0x14022, &msg);
      if (bits & QMT_KEY) {
        getkey();
        const int k = msg[5];
        const bool alt = (getkeymask() & 4) != 0;
        if (k == ' ' || (k == KEY_DOWN && alt)) {
          const Left left = Edit_Field(a, it, f);
          if (left.r == 0 && SV_Picker_End_Key() == KEY_ESC) break;  // marked again
          return left;
        }
        if (k == KEY_TAB || k == KEY_ENTER) return Left{1, false};
        if (k == KEY_ESC) return Left{};
        continue;
      }
      if (M_LEFT) {
        Put_Back_Mouse_Press();
        return Left{};
      }
    }
  }
}

// What identifies a field across a rebuild of the items: its kind and the
// value it is bound to.
struct Field_Identity {
  int kind;
  const void* bound;
};
Field_Identity Identity_Of(const Scrollable_View_Item* it) {
  switch (it->kind) {
    case SV_EDIT_DOUBLE: return {it->kind, it->number};
    case SV_EDIT_TEXT: return {it->kind, it->text};
    default: return {it->kind, it->bound};
  }
}
bool Is_Editable(const Scrollable_View_Item* it) { return Is_Field(it) && SV_Is_Active(it); }
// The place of a field among the editable fields of the area.
int Ordinal_Of(const Scrollable_View_Area* a, const Scrollable_View_Item* field) {
  int n = 0;
  for (const Scrollable_View_Item* it = a->first; it && it != field; it = it->next)
    if (Is_Editable(it)) ++n;
  return n;
}
// The field after a rebuild: the one bound to the same value, else the one
// at the same place; null when the area has no editable field left.
Scrollable_View_Item* Find_Field(Scrollable_View_Area* a, const Field_Identity& id, int ordinal) {
  for (Scrollable_View_Item* it = a->first; it; it = it->next)
    if (Is_Editable(it) && it->kind == id.kind && id.bound && Identity_Of(it).bound == id.bound)
      return it;
  Scrollable_View_Item* last = nullptr;
  int n = 0;
  for (Scrollable_View_Item* it = a->first; it; it = it->next) {
    if (!Is_Editable(it)) continue;
    if (n++ == ordinal) return it;
    last = it;
  }
  return last;
}

// The chain of in-place editors from the field `it` (opened, or only marked
// when it is a choice list reached by the key that moves on).
int In_Place_Editing(Scrollable_View_Area* a, Scrollable_View_Item* it, Frame f,
                     bool marked = false) {
  Wait_Release();
  while (hitkey() != -1) getkey();
  for (;;) {
    // A list opened from its mark and closed with Esc is marked again
    // (Focus_Choice_List); one opened by a click ends the chain with Esc.
    Left left = marked && it->kind == SV_CHOICE_LIST ? Focus_Choice_List(a, it, f)
                                                     : Edit_Field(a, it, f);
    // The dialog takes the value left; it may build its items anew.
    if (a->field_left) {
      const Field_Identity id = Identity_Of(it);
      const int ordinal = Ordinal_Of(a, it);
      if (a->field_left(static_cast<int>(a - SV_Areas)) != 0) left.refused = true;
      it = Find_Field(a, id, ordinal);
      Inquire_Scrollable_Area_PS(a->area_id, &f.ox, &f.oy);
      if (!it) {
        SV_Repaint_Now(a);
        return 1;
      }
    }
    SV_Repaint_Now(a);
    // A value refused when its field was left with the key that moves on
    // is typed again in its own field (Enter, Esc and a press elsewhere end
    // the chain as they do after any field).
    if (left.refused && left.r != 0) {
      marked = false;
      Bring_Into_View(a, it, &f);
      SV_Repaint_Now(a);
      continue;
    }
    if (left.r == 0) return 1;
    marked = true;
    Scrollable_View_Item* next = it->next;
    while (next && !Is_Editable(next)) next = next->next;
    // After the last field the key goes round to the first.
    if (!next)
      for (next = a->first; next && !Is_Editable(next);) next = next->next;
    if (!next) return 1;
    it = next;
    Bring_Into_View(a, it, &f);
    SV_Repaint_Now(a);
  }
}

void Bitmap_Button_Press(const Scrollable_View_Item* it, const Frame& f) {
  int w = it->x2 - it->x1, h = it->y2 - it->y1;
  int ix = f.IX(it->x1), iy = f.IY(it->y1), ix2 = f.IX(it->x2), iy2 = f.IY(it->y2);
  int r, g, b;
  pxQCR(it->ival8, &r, &g, &b);
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(f.ax1, f.ay1, f.ax2, f.ay2);
  pxDrawPartialTransparentDIB(it->text, 3 * w, it->ival3, 4 * w - 1, it->ival3 + h - 1, ix, iy,
                              ix2 - 1, iy2 - 1, 0xC9, -1, r, g, b);
  pxFlsh();
  Wait_Release();
  pxDrawPartialTransparentDIB(it->text, w, it->ival3, 2 * w - 1, it->ival3 + h - 1, ix, iy,
                              ix2 - 1, iy2 - 1, 0xC9, -1, r, g, b);
  pxView(v1, v2, v3, v4);
}

int Short_Key(Scrollable_View_Area* a) {
  if (!(UseSheetBreakShortKey || UseSheetOkShortKey || UseSheetHelpShortKey ||
        UseSheetJumpShortKey))
    return 0;
  int k = hitkey();
  if (k == -1) return 0;
  int* target = nullptr;
  int value = 0;
  if (UseSheetBreakShortKey && k == KEY_ESC)
    target = a->esc_target, value = a->esc_value;
  else if (UseSheetOkShortKey && k == KEY_ENTER)
    target = a->enter_target, value = a->enter_value;
  else if (UseSheetHelpShortKey && k == KEY_F1)
    target = a->f1_target, value = a->f1_value;
  else
    return 0;
  if (!target) return 0;
  *target = value;
  getkey();
  return 1;
}

}  // namespace

int SV_Handle_Event(int slot) {
  Scrollable_View_Area* a = SV_Area(slot);
  if (!a) return 0;
  // A key that waits is what brought the dialog here: no hover tracking.
  // A key that ends the tracking came as the tracking's event: one the
  // area does not take goes back to the sheet as its event (Esc closes).
  bool key_in_tracking = false;
  if (!M_LEFT && hitkey() == -1) {
    SV_Track_Hover(slot);
    key_in_tracking = !M_LEFT && hitkey() != -1;
  }
  if (getkeymask() == 1) {
    if (key_in_tracking) Put_Back_Key();
    return 0;
  }

  SV_Screen_Rect s = SV_Area_Screen_Rect(a);
  Frame f{s.x1, s.y1, s.x2, s.y2, 0, 0};
  Inquire_Scrollable_Area_PS(a->area_id, &f.ox, &f.oy);

  if (!M_LEFT) {
    // Tab with no field open enters the fields at the first one.
    if (hitkey() == KEY_TAB) {
      Scrollable_View_Item* first = a->first;
      while (first && !Is_Editable(first)) first = first->next;
      if (first) {
        getkey();
        Bring_Into_View(a, first, &f);
        SV_Repaint_Now(a);
        return In_Place_Editing(a, first, f, true);
      }
    }
    const int stored = Short_Key(a);
    if (!stored && key_in_tracking) Put_Back_Key();
    return stored;
  }

  bool cleared = false;
  for (Scrollable_View_Item* it = a->first; it; it = it->next)
    if (it->kind == SV_LIST_ENTRY && it->target && *it->target != 0) {
      *it->target = 0;
      cleared = true;
    }

  const int MX = M_XPOS, MY = M_YPOS;
  for (Scrollable_View_Item* it = a->first; it; it = it->next) {
    int ix = f.IX(it->x1), iy = f.IY(it->y1);
    switch (it->kind) {
      case SV_CHECK_BOX:
      case SV_RADIO_BUTTON: {
        if (!SV_Is_Active(it)) break;
        int w = Label_Width(it);
        if (w == 0) w = -9;
        if (!(ix - 20 <= MX && MX <= ix + w && iy - 10 <= MY && MY <= iy + 2)) break;
        if (it->bound) {
          if (it->kind == SV_CHECK_BOX)
            *it->bound = *it->bound == 0 ? 1 : 0;
          else
            *it->bound = it->ival3;
        }
        if (it->change) it->change(it->bound ? *it->bound : 0, nullptr);
        Wait_Release();
        SV_Repaint_Now(a);
        return 1;
      }
      case SV_BITMAP_BUTTON: {
        if (!SV_Is_Active(it)) break;
        if (!(ix <= MX && MX <= f.IX(it->x2) && iy <= MY && MY <= f.IY(it->y2))) break;
        Bitmap_Button_Press(it, f);
        if (it->target) *it->target = it->font;
        SV_Repaint_Now(a);
        return 1;
      }
      case SV_LIST_ENTRY: {
        int w = Label_Width(it);
        if (!(ix - 2 <= MX && MX <= ix + w + 2 && iy - 9 <= MY && MY <= iy + 2)) break;
        if (it->target) *it->target = it->ival17;
        Wait_Release();
        SV_Repaint_Now(a);
        return 1;
      }
      case SV_HOT_ZONE: {
        if (!(ix <= MX && MX <= f.IX(it->x2) && iy <= MY && MY <= f.IY(it->y2))) break;
        if (it->target) *it->target = it->ival17;
        Wait_Release();
        SV_Repaint_Now(a);
        return 1;
      }
      case SV_TEXT_BOX: {
        if (!(ix <= MX && MX <= f.IX(it->x2) && iy <= MY && MY <= f.IY(it->y2))) break;
        TB_Edit(it, f.ax1, f.ay1, f.ax2, f.ay2, f.ox, f.oy);
        return 0;
      }
      case SV_EDIT_DOUBLE:
      case SV_EDIT_TEXT:
      case SV_CHOICE_LIST:
      case SV_BITMAP_CHOICE: {
        if (!SV_Is_Active(it) || !Field_Hit(it, f)) break;
        return In_Place_Editing(a, it, f);
      }
      default:
        break;
    }
  }
  Wait_Release();
  if (cleared) {
    SV_Repaint_Now(a);
    return 1;
  }
  return 0;
}
