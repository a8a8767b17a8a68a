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
    case SV_CHECK_BOX:
    case SV_RADIO_BUTTON:
    case SV_LIST_ENTRY: W = it->text ? Label_Width(it) : 0; break;
    case SV_HOT_ZONE:
    case SV_BITMAP_BUTTON: W = it->x2 - it->x1; break;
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
// the click still acts on what it lands on, and so does a key of the sheet
// (a function key, PgUp, PgDn). A list opened from the mark and closed
// with Esc is marked again.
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
        const int k = msg[5];
        if (Is_Sheet_Key(k)) {
          Put_Back_Key();
          return Left{};
        }
        getkey();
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

// What identifies a stop across a rebuild of the items: its kind, the
// value it is bound to and, where several items share that value (radio
// buttons, zones, picture buttons), its own value.
struct Field_Identity {
  int kind;
  const void* bound;
  int value = 0;
};
Field_Identity Identity_Of(const Scrollable_View_Item* it) {
  switch (it->kind) {
    case SV_EDIT_DOUBLE: return {it->kind, it->number};
    case SV_EDIT_TEXT: return {it->kind, it->text};
    case SV_RADIO_BUTTON: return {it->kind, it->bound, it->ival3};
    case SV_BITMAP_BUTTON: return {it->kind, it->target, it->font};
    case SV_HOT_ZONE:
    case SV_LIST_ENTRY: return {it->kind, it->target, it->ival17};
    default: return {it->kind, it->bound};
  }
}
bool Same_Identity(const Field_Identity& a, const Field_Identity& b) {
  return a.kind == b.kind && a.bound && a.bound == b.bound && a.value == b.value;
}

bool Is_Entry(const Scrollable_View_Item* it) {
  return it->kind == SV_HOT_ZONE || it->kind == SV_LIST_ENTRY;
}

// The stops of the keyboard, in the order of the items: every active
// field, check box, picture button, list entry and zone (a zone once for
// the entry it takes), and of a group of radio buttons the one chosen (the
// first while none is).
bool Is_Editable_In(const Scrollable_View_Area* a, const Scrollable_View_Item* it) {
  if (!SV_Is_Active(it)) return false;
  switch (it->kind) {
    case SV_EDIT_DOUBLE:
    case SV_EDIT_TEXT:
    case SV_CHOICE_LIST:
    case SV_BITMAP_CHOICE:
    case SV_CHECK_BOX:
    case SV_BITMAP_BUTTON:
    case SV_LIST_ENTRY: return true;
    case SV_HOT_ZONE: {
      // A zone over a picture (one with a cursor of its own) is a short
      // way the mouse takes; the keyboard reaches its page otherwise.
      if (!it->target || it->ival3 != 0) return false;
      for (const Scrollable_View_Item* o = a->first; o && o != it; o = o->next)
        if (o->kind == SV_HOT_ZONE && o->target == it->target && o->ival17 == it->ival17)
          return false;
      return true;
    }
    case SV_RADIO_BUTTON: {
      if (!it->bound || *it->bound == it->ival3) return true;
      const Scrollable_View_Item* first = nullptr;
      for (const Scrollable_View_Item* o = a->first; o; o = o->next) {
        if (o->kind != SV_RADIO_BUTTON || o->bound != it->bound || !SV_Is_Active(o)) continue;
        if (*o->bound == o->ival3) return false;
        if (!first) first = o;
      }
      return first == it;
    }
    default: return false;
  }
}
// The place of a stop among the stops of the area.
int Ordinal_Of(const Scrollable_View_Area* a, const Scrollable_View_Item* field) {
  int n = 0;
  for (const Scrollable_View_Item* it = a->first; it && it != field; it = it->next)
    if (Is_Editable_In(a, it)) ++n;
  return n;
}
// The stop after a rebuild: the one bound to the same value, else the one
// at the same place; null when the area has no stop left.
Scrollable_View_Item* Find_Field(Scrollable_View_Area* a, const Field_Identity& id, int ordinal) {
  for (Scrollable_View_Item* it = a->first; it; it = it->next)
    if (Is_Editable_In(a, it) && Same_Identity(Identity_Of(it), id)) return it;
  Scrollable_View_Item* last = nullptr;
  int n = 0;
  for (Scrollable_View_Item* it = a->first; it; it = it->next) {
    if (!Is_Editable_In(a, it)) continue;
    if (n++ == ordinal) return it;
    last = it;
  }
  return last;
}

void Set_Focus(Scrollable_View_Area* a, const Scrollable_View_Item* it) {
  if (!it) {
    a->focus_kind = 0;
    a->focus_bound = nullptr;
    a->focus_value = 0;
    a->focus_ordinal = -1;
    return;
  }
  const Field_Identity id = Identity_Of(it);
  a->focus_kind = id.kind;
  a->focus_bound = id.bound;
  a->focus_value = id.value;
  a->focus_ordinal = Ordinal_Of(a, it);
}

Scrollable_View_Item* Focused_Stop(Scrollable_View_Area* a) {
  if (a->focus_ordinal < 0) return nullptr;
  // A radio button keeps the focus of its group when another of the group
  // is chosen.
  for (Scrollable_View_Item* it = a->first; it; it = it->next)
    if (Is_Editable_In(a, it)) {
      const Field_Identity id = Identity_Of(it);
      if (id.kind == a->focus_kind && id.bound && id.bound == a->focus_bound &&
          (id.value == a->focus_value || id.kind == SV_RADIO_BUTTON))
        return it;
    }
  return Find_Field(a, Field_Identity{a->focus_kind, nullptr, 0}, a->focus_ordinal);
}

Scrollable_View_Item* Next_Stop(Scrollable_View_Area* a, Scrollable_View_Item* it) {
  Scrollable_View_Item* next = it ? it->next : a->first;
  while (next && !Is_Editable_In(a, next)) next = next->next;
  return next;
}
// The stop before `it` (from null the last one); null before the first.
Scrollable_View_Item* Previous_Stop(Scrollable_View_Area* a, Scrollable_View_Item* it) {
  Scrollable_View_Item* before = nullptr;
  for (Scrollable_View_Item* o = a->first; o && o != it; o = o->next)
    if (Is_Editable_In(a, o)) before = o;
  return before;
}
// Shift+Tab goes the other way: the stop before, after the first the
// sheet's area before, else round to the last stop.
bool Backwards() { return (getkeymask() & 1) != 0; }
Scrollable_View_Item* Step_Stop(Scrollable_View_Area* a, Scrollable_View_Item* it, bool back) {
  return back ? Previous_Stop(a, it) : Next_Stop(a, it);
}

// The chain of in-place editors from the field `it` (opened, or only marked
// when it is a choice list reached by the key that moves on).
int In_Place_Editing(Scrollable_View_Area* a, Scrollable_View_Item* it, Frame f,
                     bool marked = false) {
  Set_Focus(a, it);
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
      Set_Focus(a, it && !Is_Field(it) ? it : nullptr);
      if (!it || !Is_Field(it)) {
        SV_Repaint_Now(a);
        return 1;
      }
      Set_Focus(a, it);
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
    if (left.r == 0) {
      Set_Focus(a, nullptr);
      return 1;
    }
    marked = true;
    const bool back = Backwards();
    Scrollable_View_Item* next = Step_Stop(a, it, back);
    // After the last stop the key goes on to the sheet's next area, else
    // round to the first stop.
    if (!next) {
      if (Pass_Key_Focus_PS(KEY_TAB)) {
        Set_Focus(a, nullptr);
        SV_Repaint_Now(a);
        return 1;
      }
      next = Step_Stop(a, nullptr, back);
    }
    if (!next) return 1;
    it = next;
    Set_Focus(a, it);
    Bring_Into_View(a, it, &f);
    SV_Repaint_Now(a);
    // A stop that is no field keeps the focus until the next key.
    if (!Is_Field(it)) return 1;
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

// What Space (or Enter on an entry) does to a stop that is no field, as a
// click does: 1 when a bound value changed.
int Take_Stop(Scrollable_View_Area* a, Scrollable_View_Item* it, const Frame& f) {
  switch (it->kind) {
    case SV_CHECK_BOX:
    case SV_RADIO_BUTTON:
      if (it->bound) {
        if (it->kind == SV_CHECK_BOX)
          *it->bound = *it->bound == 0 ? 1 : 0;
        else
          *it->bound = it->ival3;
      }
      if (it->change) it->change(it->bound ? *it->bound : 0, nullptr);
      break;
    case SV_BITMAP_BUTTON:
      Bitmap_Button_Press(it, f);
      if (it->target) *it->target = it->font;
      break;
    case SV_HOT_ZONE:
    case SV_LIST_ENTRY:
      if (it->target) *it->target = it->ival17;
      break;
    default: return 0;
  }
  SV_Repaint_Now(a);
  return 1;
}

// The radio button of the group, or the entry with the same target, before
// (step -1) or after (step 1) the item; null at the group's end.
Scrollable_View_Item* Neighbour_In_Group(Scrollable_View_Area* a, Scrollable_View_Item* it,
                                         int step) {
  Scrollable_View_Item* before = nullptr;
  bool passed = false;
  for (Scrollable_View_Item* o = a->first; o; o = o->next) {
    if (o == it) {
      if (step < 0) return before;
      passed = true;
      continue;
    }
    const bool same = it->kind == SV_RADIO_BUTTON
                          ? o->kind == SV_RADIO_BUTTON && o->bound == it->bound && SV_Is_Active(o)
                          : Is_Entry(o) && o->target == it->target;
    if (!same) continue;
    if (passed) return o;
    before = o;
  }
  return nullptr;
}

// An entry of a list keeps the keys while it has the focus: Space and
// Enter take it, the arrows go to the entry before or after it, Tab moves
// on; Esc and the keys of the sheet end the focus and go back to the
// sheet; a press ends the focus. 1 when an entry was taken.
int Focus_Entry(Scrollable_View_Area* a, Scrollable_View_Item* it, Frame f, int* tab) {
  QMTMessage msg;
  InitQMTMessage(&msg);
  *tab = 0;
  for (;;) {
    int k = hitkey();
    if (k == -1) {
      const int bits = GetQMTMessage(0x14022, &msg);
      if (!(bits & QMT_KEY)) {
        if (M_LEFT) {
          Set_Focus(a, nullptr);
          SV_Repaint_Now(a);
          Put_Back_Mouse_Press();
          return 0;
        }
        continue;
      }
      k = msg[5];
    }
    if (k == KEY_ESC || Is_Sheet_Key(k)) {
      // The sheet's key; should the sheet not take it, it must not come
      // back to the entry.
      Set_Focus(a, nullptr);
      SV_Repaint_Now(a);
      Put_Back_Key();
      return 0;
    }
    getkey();
    if (k == ' ' || k == KEY_ENTER) return Take_Stop(a, it, f);
    if (k == KEY_TAB) {
      *tab = 1;
      return 0;
    }
    if (k == KEY_UP || k == KEY_DOWN || k == KEY_LEFT || k == KEY_RIGHT) {
      Scrollable_View_Item* o =
          Neighbour_In_Group(a, it, k == KEY_UP || k == KEY_LEFT ? -1 : 1);
      if (o) {
        it = o;
        Set_Focus(a, it);
        Bring_Into_View(a, it, &f);
        SV_Repaint_Now(a);
      }
    }
  }
}

// Enters a stop with the keyboard: a field opens the chain of editors (a
// choice list only marked), any other stop keeps the focus.
int Enter_Stop(Scrollable_View_Area* a, Scrollable_View_Item* it, Frame f) {
  for (;;) {
    Set_Focus(a, it);
    Bring_Into_View(a, it, &f);
    SV_Repaint_Now(a);
    if (Is_Field(it)) return In_Place_Editing(a, it, f, true);
    if (!Is_Entry(it)) return 0;
    int tab = 0;
    const int taken = Focus_Entry(a, it, f, &tab);
    if (!tab) return taken;
    const bool back = Backwards();
    Scrollable_View_Item* next = Step_Stop(a, Focused_Stop(a), back);
    if (!next) {
      if (Pass_Key_Focus_PS(KEY_TAB)) {
        Set_Focus(a, nullptr);
        SV_Repaint_Now(a);
        return taken;
      }
      next = Step_Stop(a, nullptr, back);
    }
    if (!next) return taken;
    it = next;
  }
}

// Consecutive Tabs handed from an area without stops to the next area: the
// hand-over ends when it has gone round every area.
int g_stopless_passes = 0;

// A key waiting for the area: Tab moves the focus to the next stop (from
// no focus to the first; Shift+Tab to the one before, from no focus to the
// last), Space takes the stop that has the focus, the
// arrows move inside its group of radio buttons. True when the key was the
// area's (*result: 1 when a bound value changed).
bool Key_At_Focus(Scrollable_View_Area* a, Frame f, int* result) {
  const int k = hitkey();
  *result = 0;
  Scrollable_View_Item* cur = Focused_Stop(a);
  if (k == KEY_TAB) {
    getkey();
    const bool back = Backwards();
    Scrollable_View_Item* next = Step_Stop(a, cur, back);
    if (!next) {
      const bool none = Next_Stop(a, nullptr) == nullptr;
      if ((cur || none) && g_stopless_passes <= kSV_Area_Count && Pass_Key_Focus_PS(KEY_TAB)) {
        g_stopless_passes = none ? g_stopless_passes + 1 : 0;
        Set_Focus(a, nullptr);
        SV_Repaint_Now(a);
        return true;
      }
      next = Step_Stop(a, nullptr, back);
    }
    g_stopless_passes = 0;
    if (next) *result = Enter_Stop(a, next, f);
    return true;
  }
  if (!cur || Is_Field(cur)) return false;
  if (Is_Entry(cur)) {
    *result = Enter_Stop(a, cur, f);
    return true;
  }
  if (k == ' ') {
    getkey();
    *result = Take_Stop(a, cur, f);
    return true;
  }
  if (cur->kind == SV_RADIO_BUTTON &&
      (k == KEY_UP || k == KEY_DOWN || k == KEY_LEFT || k == KEY_RIGHT)) {
    getkey();
    if (Scrollable_View_Item* o = Neighbour_In_Group(a, cur, k == KEY_UP || k == KEY_LEFT ? -1 : 1)) {
      *result = Take_Stop(a, o, f);
      Set_Focus(a, o);
      Bring_Into_View(a, o, &f);
      SV_Repaint_Now(a);
    }
    return true;
  }
  return false;
}

}  // namespace

void SV_Clear_Focus(int slot) {
  if (Scrollable_View_Area* a = SV_Area(slot)) Set_Focus(a, nullptr);
}

const Scrollable_View_Item* SV_Focused_Item(const Scrollable_View_Area* area) {
  if (!area || area->focus_ordinal < 0) return nullptr;
  const Scrollable_View_Item* it = Focused_Stop(const_cast<Scrollable_View_Area*>(area));
  return it && !Is_Field(it) ? it : nullptr;
}

void SV_Focus_Box(const Scrollable_View_Item* it, int* x1, int* y1, int* x2, int* y2) {
  switch (it->kind) {
    case SV_CHECK_BOX:
    case SV_RADIO_BUTTON: {
      const int w = it->text ? Label_Width(it) : 0;
      *x1 = it->x1 - 22, *y1 = it->y1 - 12, *x2 = it->x1 + (w > 0 ? w + 2 : -6), *y2 = it->y1 + 4;
      return;
    }
    case SV_LIST_ENTRY: {
      const int w = Label_Width(it);
      *x1 = it->x1 - 3, *y1 = it->y1 - 10, *x2 = it->x1 + w + 3, *y2 = it->y1 + 3;
      return;
    }
    default:
      *x1 = it->x1 - 1, *y1 = it->y1 - 1, *x2 = it->x2 + 1, *y2 = it->y2 + 1;
      return;
  }
}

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
  // Shift alone leaves the event alone, but for Shift+Tab, the keyboard's
  // way back.
  if (getkeymask() == 1 && hitkey() != KEY_TAB) {
    if (key_in_tracking) Put_Back_Key();
    return 0;
  }

  SV_Screen_Rect s = SV_Area_Screen_Rect(a);
  Frame f{s.x1, s.y1, s.x2, s.y2, 0, 0};
  Inquire_Scrollable_Area_PS(a->area_id, &f.ox, &f.oy);

  if (!M_LEFT) {
    int taken = 0;
    if (hitkey() != -1 && Key_At_Focus(a, f, &taken)) return taken;
    const int stored = Short_Key(a);
    if (!stored && key_in_tracking) Put_Back_Key();
    return stored;
  }

  // A press takes the focus away from the keyboard's stop.
  if (a->focus_ordinal >= 0) {
    Set_Focus(a, nullptr);
    SV_Repaint_Now(a);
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
        // Keys pressed while the button was down are not typed into the
        // field; keys typed ahead of a field reached by Tab are.
        Wait_Release();
        while (hitkey() != -1) getkey();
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
