// The proof page of the proof-management sheet: number, name, activation,
// the listing of the type and the options, the option dialog and the choice
// of the objects the proof is made for.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/user_comment_dialog.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_sheet_args.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/sheets/proof_pages.hpp"
#include "proofs/sheets/proof_tree.hpp"

namespace {

// Mode and object events are a base plus the row 0 to 2, so they occupy 19 to 21 and 22 to 24
// without a gap. A fourth row would make its mode event collide with EV_OBJECTS_1.
enum : int { EV_NUMBER = 13, EV_NAME = 15, EV_ACTIVE = 16, EV_TYPE_HELP = 17, EV_OPTIONS = 18,
             EV_MODE_1 = 19, EV_OBJECTS_1 = 22 };

constexpr int kListing_Top = 112, kListing_Bottom = 346;
constexpr int kListing_Left = 8, kListing_Right = 330;

// Edit buffers and control handles of the page. The controls are given the addresses of number,
// name, active and modes, so the object must outlive the sheet and stay in place; what the user
// enters reaches the proof record only through the event functions.
struct Page {
  bool defined = false;
  int ox = 0, oy = 0;  // page origin, sheet coordinates
  double number = 0;
  char name[51] = {};
  int active = 0;
  // Indexed by screen row, not by object type; Proof_Selection_Row_Type converts between the two.
  int modes[3] = {};
  int e_number = 0, e_name = 0, e_active = 0, e_help = 0, e_options = 0;
  int e_lists[3] = {}, e_objects[3] = {};
  // -1 means that no listing exists; the drawing code tests for a negative handle.
  int area = -1;
  bool open = false;
};
Page g_page;

// Number of object rows this proof shows. It is 0 without a type or when the sheet forbids object
// selection, so a result above 0 also guarantees that p->type is set. The page has three rows and
// places them by 3 - n, so the capacity must not exceed 3.
int Rows_Used(const Proof_Record* p) {
  if (!p || !p->type) return 0;
  if (Proof_Sheet_Option_Bits() & kProof_Sheet_No_Object_Selection) return 0;
  return std::clamp<int>(p->type->object_type_count, 0, kProof_Object_Type_Capacity);
}

// Leaves y alone although it takes a reference; the caller adds the line step.
void Listing_Text(int x, int& y, const char* text, int font, int colour) {
  SV_Add_Text(g_page.area, x, y, text, font, colour, 0);
}

// A 16 x 11 check mark and a radio mark of the listing.
const unsigned char kCheck_On[22] = {0xFF, 0xE0, 0x80, 0x20, 0x80, 0xA0, 0x81, 0xA0,
                                     0xA3, 0xA0, 0xB7, 0x20, 0x9E, 0x20, 0x8C, 0x20,
                                     0x80, 0x20, 0x80, 0x20, 0xFF, 0xE0};
const unsigned char kCheck_Off[22] = {0xFF, 0xE0, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20,
                                      0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20,
                                      0x80, 0x20, 0x80, 0x20, 0xFF, 0xE0};
const unsigned char kRadio_On[22] = {0x1F, 0x00, 0x60, 0xC0, 0x40, 0x40, 0x8E, 0x20,
                                     0x9F, 0x20, 0x9F, 0x20, 0x9F, 0x20, 0x8E, 0x20,
                                     0x40, 0x40, 0x60, 0xC0, 0x1F, 0x00};
const unsigned char kRadio_Off[22] = {0x1F, 0x00, 0x60, 0xC0, 0x40, 0x40, 0x80, 0x20,
                                      0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20,
                                      0x40, 0x40, 0x60, 0xC0, 0x1F, 0x00};
// Two bytes per row and 11 rows make up the 22 bytes of a table.
const Raster kCheck_On_R{16, 11, 2, kCheck_On}, kCheck_Off_R{16, 11, 2, kCheck_Off},
    kRadio_On_R{16, 11, 2, kRadio_On}, kRadio_Off_R{16, 11, 2, kRadio_Off};

// Index of the first entry with this id, or -1. With duplicate ids the later entries are never
// found.
int First_With_Id(const Proof_Type_Record& t, int id) {
  for (int i = 0; i < t.option_count; ++i)
    if (t.options[i].id == id) return i;
  return -1;
}

// A radio group keeps its chosen value in one slot, that of its first entry. If entries 3, 4 and 5
// form a group with the values 0, 1 and 2, choosing the last one puts 2 into slot 3. Reading or
// writing the slot of another member would miss the choice.
int Group_First(const Proof_Type_Record& t, int entry) {
  for (int i = 0; i < t.option_count; ++i)
    if (t.options[i].kind == 2 && t.options[i].group == t.options[entry].group) return i;
  return entry;
}

// Kinds 1 (check box) and 2 (radio button) can be operated and carry values; kind 3 is plain text.
bool Button_(const Proof_Option_Entry& e) { return e.kind == 1 || e.kind == 2; }

}  // namespace

// Looks at the direct parent only: 1 if depends_on is 0 or the parent's value is not 0. Whether
// the parent itself is active is not asked here; Spread_Option_Activity follows the whole chain.
int Proof_Option_Dependency_Met(const Proof_Type_Record& type, const int32_t* values, int entry) {
  const int dep = type.options[entry].depends_on;
  if (dep == 0) return 1;
  const int k = First_With_Id(type, dep);
  // A dependency on an id that no entry has is not met.
  return k >= 0 && values[k] != 0 ? 1 : 0;
}

// Recomputes which options can be operated after a click. The direct dependents of the clicked
// entry are set first, then the state is carried down the chain. A negative clicked skips the
// first step. Entries without a dependency keep the activity they came with.
void Spread_Option_Activity(const Proof_Type_Record& type, const int32_t* work, int clicked,
                            int* active) {
  const int n = std::min(type.option_count, kProof_Option_Capacity);
  if (clicked >= 0 && clicked < n) {
    const int id = type.options[clicked].id;
    for (int i = 0; i < n; ++i)
      if (Button_(type.options[i]) && type.options[i].depends_on == id && id > 0)
        active[i] = work[clicked] != 0;
  }
  // Repeats until a pass changes nothing, because a dependent may stand before its parent in the
  // table and then sees the new state one pass later. The dependencies must not form a circle, or
  // the loop might not end.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      const Proof_Option_Entry& e = type.options[i];
      if (!Button_(e) || e.depends_on <= 0) continue;
      const int k = First_With_Id(type, e.depends_on);
      // The parent must be both set and active. If A is unchecked, its child B becomes inactive,
      // and so does B's child C, even though B's own check mark is still set.
      const int now = k >= 0 && work[k] != 0 && active[k] ? 1 : 0;
      if (active[i] != now) active[i] = now, changed = true;
    }
  }
}

// Rows count from 1 and are filled from the bottom up. With n = 2, row 1 is unused (-1), row 2 is
// type 0 and row 3 is type 1; with n = 1 only row 3 is in use. The result is 0-based.
int Proof_Selection_Row_Type(int row, int n) {
  if (n < 1 || n > 3 || row < 1 || row > 3 || row < 4 - n) return -1;
  return row - (4 - n);
}

// Creates the controls once, with activity 0; Show_Proof_Page switches on those that the shown
// proof needs. Handles and bound addresses remain in g_page for later calls.
void Define_Proof_Page(int x, int y) {
  Page& p = g_page;
  p.ox = x, p.oy = y;
  p.e_number = Add_Float_to_PS(x + 10, y + 30, 4, "%4.0f", 0, EV_NUMBER, &p.number);
  p.e_name = Add_Text_to_PS(x + 68, y + 30, 30, 0, EV_NAME, p.name);
  p.e_active = Add_Logical_Button_to_PS(x + 314, y + 34, 0, EV_ACTIVE, &p.active);
  p.e_help = Add_Single_Button_to_PS(x + 290, y + 52, 0, EV_TYPE_HELP, nullptr, &PS_HELP_RASTER, 0);
  p.e_options = Add_Single_Button_to_PS(x + 10, y + 78, 0, EV_OPTIONS, nullptr, &PS_MORE_RASTER, 0);
  for (int r = 0; r < 3; ++r) {
    p.e_lists[r] = Add_Stringlist_to_PS(x + 10, y + 268 + 26 * r, 0, EV_MODE_1 + r, 38, 0, 1,
                                        &p.modes[r]);
    p.e_objects[r] = Add_Single_Button_to_PS(x + 290, y + 266 + 26 * r, 0, EV_OBJECTS_1 + r,
                                             nullptr, &PS_MORE_RASTER, 0);
  }
  p.defined = true;
}

// Takes the page off the sheet but keeps its controls for the next proof. Clearing Current_Proof
// makes the event functions return at once until another proof is shown.
void Close_Proof_Page() {
  Page& p = g_page;
  for (int e : {p.e_number, p.e_name, p.e_active, p.e_help, p.e_options}) Change_Activity_PS(e, 0);
  for (int r = 0; r < 3; ++r) Change_Activity_PS(p.e_lists[r], 0), Change_Activity_PS(p.e_objects[r], 0);
  if (p.area >= 0) SV_Release(p.area);
  p.area = -1;
  if (p.open) Clear_Proof_Page();
  p.open = false;
  Current_Proof = nullptr;
}

// Makes a proof the current one and fills the page from it. Without an open sheet nothing is
// drawn, but the buffers, Current_Proof and the remembered selection are still set. Closing the
// old page resets Current_Proof, which is why it is assigned again near the end.
void Show_Proof_Page(Proof_Record* proof) {
  if (!proof) return;
  Close_Extremal_Rule_Page();
  Close_Collective_Page();
  Close_Generation_Rule_Page();
  if (g_page.open) Close_Proof_Page();
  Page& p = g_page;
  // The buffers are filled before the controls are activated, so that the fields appear with the
  // values of this proof.
  p.number = proof->number;
  std::snprintf(p.name, sizeof p.name, "%s", proof->name);
  // Only bit 0 means activated; the other bits of the record stay out of the button.
  p.active = proof->active & 1;
  // The previous proof may have used more rows than this one, so the three rows start switched
  // off.
  for (int r = 0; r < 3; ++r) Change_Activity_PS(p.e_lists[r], 0), Change_Activity_PS(p.e_objects[r], 0);
  const int n = Rows_Used(proof);
  if (Proof_Sheet_Is_Open()) {
    p.open = true;
    Clear_Proof_Page();
    Page_Text(10, 20, "Nachweis   (Nummer und Bezeichnung)", 0x1000, BLACK_CI);
    Page_Text(11, 20, "Nachweis", 0x1000, BLACK_CI);
    Page_Text(300, 28, "aktiviert", 0x1002, BLACK_CI);
    char type_line[80];
    std::snprintf(type_line, sizeof type_line, "Typ: %s",
                  proof->type ? Trim_Blanks(proof->type->name) : "");
    Page_Text(10, 68, type_line, 0x1000, BLACK_CI);
    Page_Text(50, 94, "optionale Einstellungen", 0x1000, BLACK_CI);
    Page_Line(8, 106, 332, 106, BLACK_CI);
    for (int e : {p.e_number, p.e_name, p.e_active}) Change_Activity_PS(e, 1);
    // By its use here, -1 is for a control that belongs to the page but has nothing to act on,
    // while 0 is for one that is not part of the page at the moment.
    Change_Activity_PS(p.e_help, proof->type ? 1 : -1);
    Change_Activity_PS(p.e_options, proof->type && proof->type->option_count > 0 ? 1 : -1);
    int x1, y1, x2, y2;
    Proof_Page_Area(&x1, &y1, &x2, &y2);
    int bottom = kListing_Bottom;
    // The listing gives way to the object rows: its lower edge is 346 without rows, 298 with one,
    // 272 with two and 246 with three. The heading below then stands 16 further down, for instance
    // at 314 with one row.
    if (n >= 1) bottom -= 100 - 26 * (3 - n);
    p.area = Create_Scrollable_View(x1 + kListing_Left, y1 + kListing_Top, x1 + kListing_Right,
                                    y1 + bottom, 0, 1);
    // The view stays inactive while it is filled; Draw_Proof_Type_Listing activates it at its end.
    // For a proof without a type that function returns early and the view remains inactive.
    SV_Set_Activity(p.area, 0);
    if (n >= 1)
      Page_Text(10, 262 + 26 * (3 - n), "Der Nachweis wird geführt ......."_cp, 0x1000, BLACK_CI);
  }
  for (int k = 0; k < n; ++k) {
    const int row = 3 - n + k;  // object type k in row 4 - n + k (0-based row 3 - n + k)
    p.modes[row] = proof->selection_modes[k];
    if (!Proof_Sheet_Is_Open()) continue;
    char texts[3][64];
    const char* label = Trim_Blanks(proof->type->object_type_labels[k]);
    // The precisions make each text at most 54 characters long: 9 + 45, 10 + 44 and 16 + 38. This
    // matches the cut at t[54] below. The order of the three texts defines the modes 0, 1 and 2.
    std::snprintf(texts[0], sizeof texts[0], "für alle %.45s"_cp, label);
    std::snprintf(texts[1], sizeof texts[1], "nicht für %.44s"_cp, label);
    std::snprintf(texts[2], sizeof texts[2], "für ausgewählte %.38s"_cp, label);
    Truncate_Stringlist_of_PS(p.e_lists[row], 0, 3);
    for (auto& t : texts) {
      t[54] = '\0';
      Fill_Stringlist_of_PS(p.e_lists[row], BLACK_CI, t);
    }
    Change_Activity_PS(p.e_lists[row], 1);
    // Choosing single objects makes sense only in mode 2, "für ausgewählte".
    Change_Activity_PS(p.e_objects[row], p.modes[row] == 2 ? 1 : -1);
  }
  // Must precede the drawing, which takes the proof from Current_Proof and not from a parameter.
  Current_Proof = proof;
  Draw_Proof_Type_Listing();
  Remember_Proof_Selection(proof->number, -1, -1, -1);
  Set_Proof_Delete_Allowed((Proof_Sheet_Option_Bits() & kProof_Sheet_New_Proof) != 0);
}

// Builds the whole listing anew from the proof record and its type, so it is called after a change
// to either the activation or the options. Callers switch the view off first. Without a proof, a
// type or a view it does nothing.
void Draw_Proof_Type_Listing() {
  Proof_Record* proof = Current_Proof;
  const int a = g_page.area;
  if (!proof || !proof->type || a < 0) return;
  Proof_Type_Record& t = *proof->type;
  SV_Clear_Items(a);
  const int green = Nearest_RGB_Color(50, 170, 50);
  const int menu = GetQMTColor(-1);
  int y = 14;
  if (!(proof->active & 1)) {
    Listing_Text(10, y, "Der Nachweis ist deaktiviert!", 0x11000, Nearest_RGB_Color(255, 0, 0));
    y += 20;
  }
  Listing_Text(10, y, "NACHWEISTYP:", 0x1002, green);
  y += 15;
  Listing_Text(25, y, Proof_Material_Text(t.material), 0x1000, BLACK_CI);
  y += 15;
  Listing_Text(25, y, Trim_Blanks(t.description), 0x1002, BLACK_CI);
  y += 15;
  Listing_Text(25, y, Proof_Limit_State_Text(t), 0x1000, BLACK_CI);
  y += 15;
  // The combination type gets a line only for limit_states 2; for other values the following lines
  // move up.
  if (t.limit_states == 2) {
    Listing_Text(25, y, Proof_Combination_Type_Text(t), 0x1000, BLACK_CI);
    y += 15;
  }
  Listing_Text(10, y, "LASTKOMBINATIONEN:", 0x1002, green);
  y += 15;
  Listing_Text(25, y, Proof_Extremal_Mode_Text(t), 0x1000, BLACK_CI);
  y += 15;
  Listing_Text(25, y, Proof_Collective_Mode_Text(t), 0x1000, BLACK_CI);
  y += 15;
  Listing_Text(25, y, Proof_Combination_Rule_Text(t.combination_rules), 0x1000, BLACK_CI);
  y += 15;
  Listing_Text(10, y, "RECHENMODUS:", 0x1002, green);
  y += 15;
  Listing_Text(25, y, Proof_Calculation_Text(t.calculation), 0x1000, BLACK_CI);
  y += 15;
  Listing_Text(10, y, "OPTIONALE EINSTELLUNGEN:", 0x1002, green);
  y += 15;
  if (t.option_count <= 0) {
    Listing_Text(25, y, "nicht vorhanden", 0x1000, BLACK_CI);
  } else {
    for (int i = 0; i < std::min(t.option_count, kProof_Option_Capacity); ++i) {
      const Proof_Option_Entry& e = t.options[i];
      // The factor is 15 / 19, the line step of this listing over that of the option dialog, so
      // gaps shrink in proportion. A gap of 10 at y = 100 gives 107.89, cut to 107.
      y = static_cast<int>(y + e.gap * 0.7894736842105263);
      // Options whose direct parent is not set appear in the menu colour instead of black.
      const int colour = Proof_Option_Dependency_Met(t, proof->options, i) ? BLACK_CI : menu;
      if (e.kind == 1) {
        SV_Add_Raster(a, e.indent + 15, y - 9, proof->options[i] ? &kCheck_On_R : &kCheck_Off_R, colour);
        Listing_Text(e.indent + 31, y, e.text, 0x1000, colour);
      } else if (e.kind == 2) {
        // The group's value lies in the slot of its first member; the mark is on for the member
        // whose own value equals it.
        const bool on = proof->options[Group_First(t, i)] == e.value_or_style;
        SV_Add_Raster(a, e.indent + 15, y - 9, on ? &kRadio_On_R : &kRadio_Off_R, colour);
        Listing_Text(e.indent + 31, y, e.text, 0x1000, colour);
      } else if (e.kind == 3) {
        // For text entries value_or_style is the font style, whereas for radio buttons it is the
        // value to store.
        Listing_Text(e.indent + 15, y, e.text, e.value_or_style, BLACK_CI);
      }
      y += 15;
    }
  }
  SV_Scroll_To_Fraction(a, 0, 0);
  SV_Finish(a);
  SV_Set_Activity(a, 1);
}

// The dialog works on copies, so that cancelling leaves the record as it was. The controls write
// into work, active follows the dependencies, and the results go back to the proof only after OK.
void Proof_Options_Dialog() {
  Proof_Record* proof = Current_Proof;
  if (!proof || !proof->type || proof->type->option_count <= 0) return;
  Proof_Type_Record& t = *proof->type;
  const int n = std::min(t.option_count, kProof_Option_Capacity);
  int32_t work[kProof_Option_Capacity] = {};
  int active[kProof_Option_Capacity] = {};
  for (int i = 0; i < n; ++i) {
    if (t.options[i].kind == 1) work[i] = proof->options[i];
    // Only the first member of a radio group is loaded. The slots of the other members stay 0 and
    // are written back as 0 on OK.
    if (t.options[i].kind == 2 && Group_First(t, i) == i) work[i] = proof->options[i];
    active[i] = Proof_Option_Dependency_Met(t, proof->options, i);
  }
  // The minimum size leaves room for the three buttons at the bottom even if the type gives
  // smaller numbers or 0.
  const int w = std::max(t.option_dialog_width, 170), h = std::max(t.option_dialog_height, 90);
  int x1 = NPIXEL_X / 2 - w / 2, y1 = NPIXEL_Y / 2 - h / 2;
  int x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Nachweisoptionen", 2 * n + 3, 1);
  // Text entries keep the handle 0 and are thereby passed over when the activities are updated.
  int handles[kProof_Option_Capacity] = {};
  int y = y1 + 46;
  for (int i = 0; i < n; ++i) {
    const Proof_Option_Entry& e = t.options[i];
    y += e.gap;
    const int x = x1 + 15 + e.indent;
    if (e.kind == 1) {
      // Entry i reports the event i + 1, since the loop below reads 1 to n as options. The codes
      // 998 to 1000 belong to the bottom buttons, so n must stay below 998.
      handles[i] = Add_Logical_Button_to_PS(x, y - 10, active[i] ? 1 : -1, i + 1, &work[i]);
      Add_Aligned_Connected_Text_to_Button_of_PS(handles[i], x + 20, y, e.text, 0x1000, 0,
                                                 BLACK_CI, GetQMTColor(-3), 0);
    } else if (e.kind == 2) {
      // The buttons of a group share one target, the slot of the first member, and each brings its
      // own value.
      handles[i] = Add_Alternativ_Button_to_PS(x, y - 10, active[i] ? 1 : -1, i + 1, e.group,
                                               e.value_or_style, 0, RADIO_BUTTON_LAYOUT,
                                               &work[Group_First(t, i)]);
      Add_Aligned_Connected_Text_to_Button_of_PS(handles[i], x + 20, y, e.text, 0x1000, 0,
                                                 BLACK_CI, GetQMTColor(-3), 0);
    } else if (e.kind == 3) {
      Draw_Funny_Text_to_PS(x, y, e.text, 0x1000 | e.value_or_style, 2);
    }
    y += 19;
  }
  Add_Single_Button_to_PS(x1 + 10, y2 - 32, 1, 1000, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 12, y2 - 32, 1, 998, 0, t.help_key);
  Add_Single_Button_to_PS(x2 - 48, y2 - 32, 1, 999, nullptr, &PS_OK_RASTER, 0);
  Activate_Prop_Sheet();
  int ev = 0;
  for (;;) {
    ev = Edit_Prop_Sheet();
    if (ev == 999 || ev == 1000) break;
    if (ev < 1 || ev > n) continue;
    Spread_Option_Activity(t, work, ev - 1, active);
    // Compares the state of the control with the wanted one and switches only those that differ,
    // so unaffected buttons are left alone.
    for (int i = 0; i < n; ++i)
      if (handles[i] > 0 && (ActivState_of_Button_PS(handles[i]) != 0) != (active[i] != 0))
        Change_Activity_PS(handles[i], active[i] ? 1 : -1);
  }
  Undefine_Prop_Sheet();
  // Any end other than OK drops the copies.
  if (ev != 999) return;
  // Slots of text entries in the record are not touched.
  for (int i = 0; i < n; ++i)
    if (Button_(t.options[i])) proof->options[i] = work[i];
  if (g_page.area >= 0) SV_Set_Activity(g_page.area, 0);
  Draw_Proof_Type_Listing();
}

// Takes over the mode that the string list has written into g_page.modes and adapts the object
// button of that row. The selection list of the proof is kept when the mode leaves 2, so it is
// there again on return.
void Proof_Selection_Mode_Changed(int event) {
  Proof_Record* proof = Current_Proof;
  if (!proof || !proof->type || (Proof_Sheet_Option_Bits() & kProof_Sheet_No_Object_Selection))
    return;
  // Event 20 is row 1, passed on as row 2 counted from 1. For a proof with two object types this
  // gives k = 0, the first type.
  const int row = event - EV_MODE_1;
  const int k = Proof_Selection_Row_Type(row + 1, Rows_Used(proof));
  if (k < 0) return;
  proof->selection_modes[k] = std::clamp(g_page.modes[row], 0, 2);
  Change_Activity_PS(g_page.e_objects[row], proof->selection_modes[k] == 2 ? 1 : -1);
}

// Does not test the mode itself; the button is switched on only in mode 2.
void Select_Proof_Objects(int event) {
  Proof_Record* proof = Current_Proof;
  if (!proof || !proof->type || (Proof_Sheet_Option_Bits() & kProof_Sheet_No_Object_Selection))
    return;
  const int k = Proof_Selection_Row_Type(event - EV_OBJECTS_1 + 1, Rows_Used(proof));
  if (k < 0) return;
  // The result must replace the old pointer, because after OK the sheet has freed the list passed
  // in.
  proof->selections[k] = Select_Proof_Objects_Sheet(proof->type->object_types[k],
                                                    proof->type->object_type_labels[k],
                                                    proof->selections[k]);
}

// The editor gets the present notes and its result takes their place; nothing happens when the
// module has notes disabled.
void Edit_Proof_Notes() {
  Proof_Record* proof = Current_Proof;
  if (!proof || !Proof_Module.notes_enabled) return;
  char title[120];
  std::snprintf(title, sizeof title, "Anmerkungen zum Nachweis %d: %s", proof->number,
                Trim_Blanks(proof->name));
  proof->notes = Edit_User_Comment(proof->notes, title);
}

// Carries a changed control over into the current proof. The controls have already written their
// values into g_page, and each case copies its part to the record and refreshes what depends on
// it.
void Proof_Page_Event(int event) {
  Proof_Record* proof = Current_Proof;
  if (!proof) return;
  Page& p = g_page;
  switch (event) {
    case EV_NUMBER: {
      if (p.number < 1) {
        p.number = 1;
        Change_Activity_PS(p.e_number, -1);  // drawn again with the value
        Change_Activity_PS(p.e_number, 1);
      }
      // The field delivers a double, and decimals are cut: 7.9 becomes 7. An unchanged number ends
      // the case before the costly rebuilding of the tree.
      const int n = static_cast<int>(std::trunc(p.number));
      if (n == proof->number) break;
      proof->number = n;
      // The tree is emptied before the sorting and built again after it. The pointer proof is used
      // beyond the sort, so sorting must leave the records at their addresses. The tree item is
      // read after the rebuild.
      Clear_Proof_Tree(0);
      Sort_Proofs_By_Number();
      Remember_Proof_Selection(n, -1, -1, -1);
      Rebuild_Proof_Tree();
      Show_Proof_Tree_Item(proof->tree_item);
      break;
    }
    case EV_NAME:
      if (std::strcmp(p.name, proof->name) == 0) break;
      // Runs on the edit buffer before the copy, so the field and the record hold the same text.
      Replace_Apostrophes(p.name);
      static_assert(sizeof proof->name == sizeof p.name, "the field holds every name");
      Copy_Cut_String(proof->name, p.name, sizeof proof->name);
      Remember_Proof_Selection(proof->number, -1, -1, -1);
      Rebuild_Proof_Tree();
      Show_Proof_Tree_Item(proof->tree_item);
      break;
    case EV_ACTIVE:
      // Changes bit 0 and keeps the rest: 6 becomes 7 when switched on and 7 becomes 6 when
      // switched off.
      proof->active = p.active ? (proof->active | 1) : (proof->active & ~1);
      // The listing has to be redrawn because the red line about a deactivated proof appears or
      // goes, which shifts the rest by 20.
      if (p.area >= 0) SV_Set_Activity(p.area, 0);
      Draw_Proof_Type_Listing();
      break;
    case EV_TYPE_HELP:
      if (proof->type) Helpview(proof->type->help_key);
      break;
    case EV_OPTIONS: Proof_Options_Dialog(); break;
    case EV_MODE_1:
    case EV_MODE_1 + 1:
    case EV_MODE_1 + 2: Proof_Selection_Mode_Changed(event); break;
    case EV_OBJECTS_1:
    case EV_OBJECTS_1 + 1:
    case EV_OBJECTS_1 + 2: Select_Proof_Objects(event); break;
    default: break;
  }
}
