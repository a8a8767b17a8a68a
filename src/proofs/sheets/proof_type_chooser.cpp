// The proof-type chooser and the type descriptions.

#include "proofs/sheets/proof_type_chooser.hpp"

#include <cstring>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_update.hpp"

namespace {

// Lets the user pick a proof type from a tree of groups and leaves, and draws descriptions of a
// type. Choose_Proof_Type runs the sheet: Build_ fills the scrollable view and, row by row,
// g_rows; a click puts a row number into g_clicked, which the loop turns into
// Proof_Type_Chosen_Node before it builds the view again. That node outlives the sheet, so the
// next call starts with it. Both description functions take their texts from Rows_ and differ in
// layout.
enum : int { EV_OK = 1, EV_BREAK = 2, EV_TREE = 3, EV_HELP = 4 };

constexpr int kSheet_W = 590, kSheet_H = 386;

const unsigned char kDisc[18] = {0x3E, 0x00, 0x7F, 0x00, 0xFF, 0x80, 0xFF, 0x80, 0xFF,
                                 0x80, 0xFF, 0x80, 0xFF, 0x80, 0x7F, 0x00, 0x3E, 0x00};
const unsigned char kMinus[20] = {0xFF, 0xC0, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xBF, 0x40,
                                  0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xFF, 0xC0};
const unsigned char kPlus[20] = {0xFF, 0xC0, 0x80, 0x40, 0x8C, 0x40, 0x8C, 0x40, 0xBF, 0x40,
                                 0x8C, 0x40, 0x8C, 0x40, 0x80, 0x40, 0x80, 0x40, 0xFF, 0xC0};
// Width, height and bytes per row: 9 or 10 pixels need 2 bytes, giving 9 * 2 = 18 and 10 * 2 = 20
// bytes of data.
const Raster kDisc_R{9, 9, 2, kDisc}, kMinus_R{10, 10, 2, kMinus}, kPlus_R{10, 10, 2, kPlus};

Sheet_Centre g_centre;
// Valid for the view as last built; opening or closing a group shifts the numbers, so Build_
// clears it together with the view's items.
std::vector<Proof_Type_Node*> g_rows;  // the node of each hot zone
int g_clicked = -1;

// Groups have no positive type_id. Null counts as no leaf, so the chosen node can be passed
// unchecked.
bool Leaf_(const Proof_Type_Node* n) { return n && n->type_id > 0; }

void Build_(int area) {
  SV_Clear_Items(area);
  g_rows.clear();
  SV_Add_Text(area, 6, 20, "Auswahl der Nachweistypen", 0x1000, BLACK_CI, 0);
  SV_Add_Line(area, 6, 24, 170, 24, BLACK_CI);
  // Starting at x = 34 leaves room for the plus or minus box, which is drawn from x - 28 = 6.
  if (Proof_Type_Root) Draw_Proof_Type_Tree(area, 34, 43, Proof_Type_Root->first_child);
  SV_Finish(area);
}

struct Row {
  const char* heading;
  const char* short_heading;
  const char* value;
  const char* value2;
};

// The rows hold pointers into t and id_text, so both must outlive the result. Normalising may
// change the record itself. The longest id text takes 17 + 11 characters and the terminator, 29 in
// all, within the callers' 40.
std::vector<Row> Rows_(Proof_Type_Record& t, char* id_text, int size) {
  Normalise_Proof_Type_Values(t);
  std::snprintf(id_text, static_cast<std::size_t>(size), "interne Nummer = %d", t.id);
  std::vector<Row> rows;
  rows.push_back({"BEZEICHNUNG:", "BEZEICHNUNG:", Trim_Blanks(t.name), nullptr});
  rows.push_back({nullptr, nullptr, t.description, id_text});
  rows.push_back({"MATERIAL:", "MATERIAL:", Proof_Material_Text(t.material), nullptr});
  rows.push_back({"KOMBINATIONSTYPEN:", "KOMBI-TYPEN:", Proof_Extremal_Mode_Text(t),
                  Proof_Collective_Mode_Text(t)});
  rows.push_back({"NACHWEISTYP:", "NACHWEISTYP:", Proof_Limit_State_Short_Text(t.limit_states), nullptr});
  // This row exists only for the value 2, so a type yields eight or nine rows.
  if (t.limit_states == 2)
    rows.push_back({"KOMBINATION:", "KOMBINATION:",
                    Proof_Combination_Type_Short_Text(t.combination_types), nullptr});
  rows.push_back({"KOMBINATIONSREGEL:", "KOMBI-REGEL:",
                  Proof_Combination_Rule_Short_Text(t.combination_rules), nullptr});
  rows.push_back({"OPTIONEN:", "OPTIONEN:", t.option_count > 0 ? "einstellbar" : "keine", nullptr});
  rows.push_back({"RECHENMODUS:", "RECHENMODUS:", Proof_Calculation_Text(t.calculation), nullptr});
  return rows;
}

void Text_(int x, int y, const char* text, int font) {
  // Rows may hold null or empty texts; nothing is drawn then, but the callers still move down.
  if (!text || !*text) return;
  Pop_RFont(font);
  pxText(x, y, text, -1);
  Push_RFont();
}

}  // namespace

// Returns the y of the next free row, so siblings continue below an expanded subtree. An open
// group at 43 with two leaves puts them at 57 and 71 and returns 85 for its next sibling.
int Draw_Proof_Type_Tree(int area, int x, int y, Proof_Type_Node* node) {
  for (Proof_Type_Node* n = node; n; n = n->next_sibling) {
    const bool chosen = Leaf_(n) && n == Proof_Type_Chosen_Node;
    // The band covers y - 10 to y + 3, 14 pixels like the row step, so rows neither overlap nor
    // leave gaps. It is added first to lie behind text and icons.
    SV_Add_Filled_Rect(area, 0, y - 10, 295, y + 3, chosen ? n->selected_background : n->background);
    SV_Add_Text(area, x, y, n->label, n->font ? n->font : 0x1000, chosen ? WHITE_CI : n->text_colour, 0);
    SV_Add_Raster(area, x - 13, y - 8, &kDisc_R, chosen ? WHITE_CI : n->icon_colour);
    if (!Leaf_(n)) {
      SV_Add_Filled_Rect(area, x - 28, y - 8, x - 19, y, WHITE_CI);
      SV_Add_Raster(area, x - 28, y - 9, n->expanded ? &kMinus_R : &kPlus_R, BLACK_CI);
    }
    // The zone gets the index that the push_back below fills; the two lines must stay in this
    // order.
    SV_Add_Hot_Zone(area, 0, y - 10, 295, y + 3, static_cast<int>(g_rows.size()), &g_clicked);
    g_rows.push_back(n);
    y += 14;
    if (!Leaf_(n) && n->expanded && n->first_child) y = Draw_Proof_Type_Tree(area, x + 14, y, n->first_child);
  }
  return y;
}

void Draw_Proof_Type_Description(int x1, int y1, int x2, int y2, Proof_Type_Record& type) {
  char id_text[40];
  const std::vector<Row> rows = Rows_(type, id_text, sizeof id_text);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  // Limits drawing to the given area; the caller's viewport and colour are restored at the end.
  pxView(x1, y1, x2, y2);
  const int old = pxQFgc();
  const int grey = Nearest_RGB_Color(160, 160, 160);
  int y = y1 + 14;
  for (const Row& r : rows) {
    if (r.heading) {
      pxFgc(BLACK_CI);
      Text_(x1 + 4, y, r.heading, 0x1002);
      pxFgc(grey);
      pxLine(x1 + 4, y + 3, x2 - 4, y + 3);
      // A headed row with one value takes 15 + 14 + 4 = 33 pixels, with a second value 47.
      y += 15;
    }
    pxFgc(BLACK_CI);
    Text_(x1 + 10, y, r.value, r.heading ? 0x1000 : 0x1002);
    y += 14;
    if (r.value2) {
      Text_(x1 + 10, y, r.value2, r.heading ? 0x1000 : 0x1002);
      y += 14;
    }
    y += 4;
  }
  pxFgc(old);
  pxView(vx1, vy1, vx2, vy2);
}

void Draw_Proof_Type_Info(int x1, int y1, int x2, int y2, int index) {
  Proof_Type_Record* type = nullptr;
  int k = 0;
  for (Proof_Type_Record* t = Proof_Types.first; t; t = t->next) {
    if (!Proof_Type_Filter_Accepts(t->id)) continue;
    if (!type) type = t;  // an index past them describes the first
    // k counts accepted types only. If the filter rejects the second of three, index 1 means the
    // third. With none accepted the area is just filled.
    if (k++ == index) {
      type = t;
      break;
    }
  }
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  const int old = pxQFgc();
  pxFgc(MENUE_CI);
  pxRect(x1, y1, x2, y2);
  if (type) {
    char id_text[40];
    const std::vector<Row> rows = Rows_(*type, id_text, sizeof id_text);
    pxFgc(BLACK_CI);
    int y = y1 + 12;
    for (const Row& r : rows) {
      if (r.short_heading) Text_(x1 + 2, y, r.short_heading, 0x1002);
      // Unlike the larger description, heading and value share a line here, the value 75 pixels to
      // the right.
      Text_(x1 + 77, y, r.value, r.heading ? 0x1000 : 0x1002);
      y += r.heading ? 15 : 12;
      if (r.value2) {
        Text_(x1 + 77, y, r.value2, r.heading ? 0x1000 : 0x1002);
        y += 12;
      }
    }
  }
  pxFgc(old);
  pxView(vx1, vy1, vx2, vy2);
}

Proof_Type_Record* Choose_Proof_Type() {
  int x1 = 0, y1 = 0;
  g_centre.Corner(kSheet_W, kSheet_H, &x1, &y1);
  int x2 = x1 + kSheet_W - 1, y2 = y1 + kSheet_H - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check may have moved the corners, so the centre is taken from the final ones.
  g_centre.x = (x1 + x2) / 2, g_centre.y = (y1 + y2) / 2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "einen neuen Nachweis hinzufügen"_cp, 13, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int cancel = Add_Single_Button_to_PS(x1 + 10, y2 - 32, 1, EV_BREAK, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 12, y2 - 32, 1, EV_HELP, 0, "XNCHW_GLOBAL");
  const int ok = Add_Single_Button_to_PS(x2 - 48, y2 - 32, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  const int ax1 = x1 + 8, ay1 = y1 + 28, ax2 = ax1 + 313, ay2 = ay1 + 304;
  Add_Escape_Area_to_PS(ax1, ay1, ax2, ay2, 1, EV_TREE);
  const int area = Create_Scrollable_View(ax1, ay1, ax2, ay2, 0, 1);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(cancel, 10, 10);
  Build_(area);
  Proof_Type_Record* chosen = nullptr;
  for (;;) {
    const bool leaf = Leaf_(Proof_Type_Chosen_Node);
    // Called only when the state differs, so OK is active exactly while a leaf is chosen.
    if ((ActivState_of_Button_PS(ok) == 1) != leaf) Change_Activity_PS(ok, leaf ? 1 : -1);
    const int ev = Edit_Prop_Sheet();
    if (ev == EV_BREAK) break;
    if (ev == EV_OK) {
      if (leaf) chosen = Find_Proof_Type(Proof_Type_Chosen_Node->type_id);
      break;
    }
    if (ev != EV_TREE) continue;
    // Reset first, so that a number found afterwards stems from this event.
    g_clicked = -1;
    if (!SV_Handle_Event(area)) continue;
    if (g_clicked >= 0 && g_clicked < static_cast<int>(g_rows.size()))
      Proof_Type_Chosen_Node = g_rows[static_cast<std::size_t>(g_clicked)];
    // This area is painted directly on the screen and therefore needs the sheet's displacement,
    // unlike the elements defined with the sheet.
    const int hx1 = x1 + 330 + dx, hy1 = y1 + 40 + dy, hx2 = x1 + 584 + dx, hy2 = y1 + 350 + dy;
    const int old = pxQFgc();
    pxFgc(MENUE_CI);
    pxRect(hx1, hy1, hx2, hy2);
    pxFgc(old);
    Proof_Type_Node* n = Proof_Type_Chosen_Node;
    if (Leaf_(n)) {
      if (Proof_Type_Record* t = Find_Proof_Type(n->type_id)) Draw_Proof_Type_Description(hx1, hy1, hx2, hy2, *t);
    } else if (n) {
      // A click on a group opens or closes it; being the chosen node now, it also turns OK off.
      n->expanded = !n->expanded;
    }
    Build_(area);
  }
  SV_Release(area);
  g_centre.Close_Sheet(dx, dy);
  // Null after breaking off, or when no record is found for the chosen id.
  return chosen;
}
