// The load-object list of the proof dialogs, drawn with the look of the
// object lists (object_list.hpp).

#include "proofs/sheets/load_object_list.hpp"

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/object_list.hpp"
#include "proofs/sheets/proof_tree.hpp"

// Lays out, paints and hit-tests a multi-column list of actions, or of load cases with optional
// imperfections, straight from Proof_Load_Tables. Painting and selecting share one pass:
// Draw_Load_Object_List flips whatever the given rectangle touches just before drawing it, and
// four times -1 means paint only. The settings below carry mode, kind, rows, column width and
// scroll between calls; Paint_Load_Object_List stores the scroll that later redraws use to find
// the entries again. The select-all functions change the tables first and then repaint the fixed
// list area. The last two functions are separate and turn down a choice that a bit mask does not
// permit.
Load_Object_List_Settings Load_Object_List;

namespace {

constexpr int kFirst_Dy = 21;

Object_List_Look g_look = {};

// Measures in the list font, because hit areas and symbol positions are computed from this width
// and must fit the drawn label.
int Width_(const char* label) {
  Pop_RFont(kObject_List_Font);
  const int w = pxQTxX(label, -1, nullptr);
  Push_RFont();
  return w;
}

// Needs a kind above 0, the same kinds for which the column width includes 10 extra pixels.
bool Symbol_Offered() {
  const Load_Object_List_Settings& s = Load_Object_List;
  return s.kind > 0 && s.symbol_code != 3 && s.symbol_code != 4;
}

// Returns at once when the look is ready, so each drawing path can call it before reading a colour
// from g_look.
void Init_Colours() {
  if (g_look.ready) return;
  Init_Object_List_Look(g_look);
  Init_Yellow_Mark_Colors(nullptr, nullptr);
  Init_Grey_Mark_Color();
  Init_Blue_Mark_Colors(nullptr, nullptr, nullptr);
  Init_Red_Mark_Colors(nullptr);
}

// The images sit 4 pixels above the y of their text lines (44 against 48, 58 against 62), the same
// offset as behind the list entries. The text there is indented by 18 to clear them.
void Legend_(int x, int y) {
  Draw_Object_List_Image(OL_UNFAVOURABLE, x + 6, y + 44);
  Draw_Object_List_Image(OL_FAVOURABLE, x + 6, y + 58);
  const int old = pxQFgc();
  pxFgc(g_look.legend);
  pxLine(x - 10, y - 8, x - 10, y + 110);
  pxLine(x - 11, y - 8, x - 11, y + 110);
  Pop_RFont(kObject_List_Font);
  const struct {
    int dx, dy;
    const char* text;
  } lines[] = {{0, 0, "Das Symbol hinter den"},
               {0, 14, "Eigengewichtslastfällen"_cp},
               {0, 28, "bedeutet:"},
               {18, 48, "ungünstig wirkend"_cp},
               {18, 62, "günstig wirkend"_cp},
               {0, 82, "Sie können den aktuellen"_cp},
               {0, 96, "Zustand des Symbols durch"},
               {0, 110, "Anklicken verändern."_cp}};
  for (const auto& l : lines) pxText(x + l.dx, y + l.dy, l.text, -1);
  Push_RFont();
  pxFgc(old);
}

// A plain entry (action or imperfection): toggled when touched, drawn.
void Plain_(int x, int y, const char* label, int32_t& selected, int left, int top, int right,
            int bottom) {
  const int w = Width_(label);
  // Flipped before drawing, so the entry appears at once in its new state.
  if (Object_List_Touches(x, y, w, 0, left, top, right, bottom)) selected = !selected;
  Draw_Object_List_Entry(g_look, x, y, label, w, selected, 0);
}

// Subtracts the stored scroll so that the entries land where the last paint put them, and restores
// the caller's viewport before flushing.
void Redraw_In(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom) {
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  Draw_Load_Object_List(x1 - Load_Object_List.scroll, y1, left, top, right, bottom);
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
}

void Redraw_Fixed() {
  const Load_Object_List_Settings& s = Load_Object_List;
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  const int x1 = s.origin_x + 193, y1 = s.origin_y + 68, x2 = s.origin_x + 572, y2 = s.origin_y + 309;
  // The background colour is read below, before Draw_Load_Object_List would set up the look
  // itself.
  Init_Colours();
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  const int old = pxQFgc();
  pxFgc(g_look.background);
  pxRect(x1, y1, x2, y2);
  pxFgc(old);
  pxView(vx1, vy1, vx2, vy2);
  Redraw_In(x1, y1, x2, y2, -1, -1, -1, -1);
}

void Set_All(int how) {  // 1 all, 0 none, -1 invert
  // A negative value flips each flag on its own; 0 or 1 is stored as it is.
  auto set = [how](int32_t& f) { f = how < 0 ? !f : how; };
  Proof_Load_Table_Set& t = Proof_Load_Tables;
  if (Load_Object_List.mode == 0) {
    for (int i = 0; i < t.actions.count; ++i) set(t.actions.entries[i].selected);
  } else {
    for (int i = 0; i < t.load_cases.count; ++i) set(t.load_cases.entries[i].selected);
    for (int i = 0; i < t.imperfections.count; ++i) set(t.imperfections.entries[i].selected);
  }
  Redraw_Fixed();
}

}  // namespace

int Load_Object_List_Column_Width() {
  const Load_Object_List_Settings& s = Load_Object_List;
  const Proof_Load_Table_Set& t = Proof_Load_Tables;
  if (s.kind == 0) return (s.mode == 0 ? t.action_label_width : t.load_case_label_width) + 30;
  return t.load_case_label_width + 40;
}

// Not repeatable with a real rectangle: a second call with the same one would flip the touched
// entries back.
void Draw_Load_Object_List(int list_x, int list_y, int left, int top, int right, int bottom) {
  Init_Colours();
  Load_Object_List_Settings& s = Load_Object_List;
  Proof_Load_Table_Set& t = Proof_Load_Tables;
  // Keeps the modulo below from dividing by zero when no row count is set.
  const int rows = s.rows > 0 ? s.rows : 1;
  const int cw = s.column_width > 0 ? s.column_width : Load_Object_List_Column_Width();
  auto place = [&](int column, int row, int* x, int* y) {
    *x = list_x + kObject_List_Indent + column * cw;
    *y = list_y + kFirst_Dy + row * kObject_List_Row;
  };
  int column = 0, row = 0;
  int x = 0, y = 0;
  if (s.mode == 0) {
    for (int i = 0; i < t.actions.count; ++i) {
      // The break goes by table index, so entries skipped by variable_only still count towards a
      // column.
      if (i > 0 && i % rows == 0) ++column, row = 0;
      Proof_Action_Entry& a = t.actions.entries[i];
      if (s.variable_only && (a.type_code < 2 || a.type_code > 4)) continue;
      place(column, row++, &x, &y);
      Plain_(x, y, a.label, a.selected, left, top, right, bottom);
    }
    return;
  }
  const bool symbol = Symbol_Offered();
  bool symbol_drawn = false;
  for (int i = 0; i < t.load_cases.count; ++i) {
    if (i > 0 && i % rows == 0) ++column, row = 0;
    Proof_Load_Case_Entry& c = t.load_cases.entries[i];
    place(column, row++, &x, &y);
    const int w = Width_(c.label);
    // Only load cases whose action has type code 1 carry the symbol; a load case without an action
    // entry gets none.
    const bool own = symbol && c.action_entry && c.action_entry->type_code == 1;
    if (Object_List_Touches(x, y, w, 1, left, top, right, bottom)) {
      // The label takes precedence: the symbol is tested only when the label was not touched, so
      // one drag never changes both for the same load case. The symbol reacts to the left edge of
      // the rectangle alone: with x = 50 and w = 100 it must lie in 155..166, around the image
      // drawn at 161.
      c.selected = !c.selected;
    } else if (own && !(left == -1 && top == -1 && right == -1 && bottom == -1) &&
               left > x + w + 4 && left <= x + w + 16 && bottom >= y - 10 && top <= y) {
      c.unfavourable = !c.unfavourable;
    }
    Draw_Object_List_Entry(g_look, x, y, c.label, w, c.selected, own ? 1 : 0);
    if (own) {
      Draw_Object_List_Image(c.unfavourable == 1 ? OL_UNFAVOURABLE : OL_FAVOURABLE, x + w + 11, y - 4);
      symbol_drawn = true;
    }
  }
  if (s.kind == 2 && t.imperfections.count > 0) {
    // After the load cases: in their column when they ended at row 0..9,
    // after an empty row unless the column had just begun.
    if (row == 0 || row == rows) {
      if (row == rows) ++column;
      row = 0;
    } else if (row - 1 <= 9) {
      // With 15 rows, ten load cases leave row at 10, so the heading goes to row 11 and the first
      // imperfection to 12. Eleven load cases move the heading to the top of the next column.
      ++row;  // the empty row
    } else {
      ++column, row = 0;
    }
    place(column, row++, &x, &y);
    const int old = pxQFgc();
    pxFgc(BLACK_CI);
    Pop_RFont(kObject_List_Font);
    pxText(x, y, "Imperfektionen:", -1);
    pxText(x + 1, y, "Imperfektionen:", -1);
    Push_RFont();
    pxFgc(old);
    for (int i = 0; i < t.imperfections.count; ++i) {
      // Counts drawn rows instead of the index, since load cases and the heading may already fill
      // part of the column.
      if (row >= rows) ++column, row = 0;
      Proof_Imperfection_Entry& m = t.imperfections.entries[i];
      place(column, row++, &x, &y);
      Plain_(x, y, m.label, m.selected, left, top, right, bottom);
    }
  }
  if (symbol_drawn) {
    // The legend needs ten free rows. With 15 rows, row 5 leaves exactly ten and it starts at row
    // 6 after an empty one; row 6 leaves nine and it moves to a new column.
    if (rows - row < 10) ++column, row = 0;
    else ++row;
    place(column, row, &x, &y);
    Legend_(x, y);
  }
}

void Paint_Load_Object_List(int, int scroll, int, int x1, int y1, int x2, int y2, void*) {
  Init_Colours();
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  const int old = pxQFgc();
  pxFgc(g_look.background);
  pxRect(x1, y1, x2, y2);
  pxFgc(old);
  Draw_Load_Object_List(x1 - scroll, y1, -1, -1, -1, -1);
  // Kept for redraws that get no scroll of their own, such as those after a drag or a select-all.
  Load_Object_List.scroll = scroll;
  pxView(vx1, vy1, vx2, vy2);
}

void Paint_Load_Object_List_Sized(int x1, int y1, int x2, int y2) {
  Load_Object_List.column_width = Load_Object_List_Column_Width();
  Redraw_In(x1, y1, x2, y2, -1, -1, -1, -1);
}

void Drag_Load_Object_List(int x1, int y1, int x2, int y2) {
  int l, t, r, b;
  Object_List_Drag(x1, y1, x2, y2, &l, &t, &r, &b);
  // The toggling happens inside this redraw, so the drag rectangle must be passed to it exactly
  // once.
  Redraw_In(x1, y1, x2, y2, l, t, r, b);
}

void Select_All_Load_Objects() { Set_All(1); }
void Select_No_Load_Objects() { Set_All(0); }
void Invert_Load_Objects() { Set_All(-1); }

void Show_Not_Allowed_Message(const char* name) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  Fill_Message("Rot dargestellte Listenelemente");
  Fill_Message("sind im aktuellen Nachweis");
  Fill_Message(Trim_Blanks(name ? name : ""));
  Fill_Message("nicht erlaubt!");
  Draw_Message();
}

// Bit number choice of bits permits that choice: with bits = 5, choices 0 and 2 pass and 1 is
// refused. A permitted choice returns false and leaves value alone; a refused one shows the
// message, restores value from before and returns true. The choice must be a valid shift count for
// an int.
bool Refuse_Not_Allowed(int bits, int choice, int list, int* value, int before,
                        const Proof_Type_Record* type) {
  if ((bits >> choice) & 1) return false;
  Show_Not_Allowed_Message(type ? type->name : "");
  *value = before;
  Change_Activity_PS(list, -1);
  Change_Activity_PS(list, 1);
  return true;
}
