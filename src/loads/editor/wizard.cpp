// The frame of the load-structure wizard: the scheme table, its host
// interface, the sheet of the scheme choice and the sheet of the input page.

#include "loads/editor/wizard.hpp"

#include <cstdio>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"
#include "host/sheets.h"
#include "host/treeview.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads/model/wizard_bridges.hpp"

// Runs the two-sheet dialog that turns a chosen load scheme into model objects. The table below
// holds what is offered, and its page and generator pointers are filled once, on the first call.
// Load_Structure_Wizard alternates between Scheme_Choice, which stores the chosen slot in
// g.current, and Input_Page, which drives that slot's page, until the user cancels or finishes.
// Finishing runs the slot's generator and refreshes the tree if the editor is open. The host may
// set and read the offered flags and the list position through the two functions near the end.
Wizard_Scheme_Slot Wizard_Schemes[kWizard_Slot_Count] = {};

namespace {

constexpr const char* kTitle = "Assistent zur Laststrukturierung";
constexpr int kHalf_W = 166, kHalf_H = 210;

// Outlives each sheet, so a second call starts with the last selection and at the last place. The
// centre stays at -1 until the first call puts it in the middle of the screen.
struct Wizard_State {
  int list_selection = 0;
  int current = -1;        // the slot chosen on the first sheet
  int cx = -1, cy = -1;    // the sheets' centre
  bool filled = false;
};
Wizard_State g;

// Takes any slot number, including the initial -1 of g.current, because the range test comes
// before the table access.
bool Listed(int slot) {
  return slot >= 0 && slot < kWizard_Slot_Count && Wizard_Schemes[slot].offered &&
         Wizard_Schemes[slot].page;
}

// The slot at this position of the list; -1 outside it.
int Listed_Slot(int position) {
  int n = 0;
  // The count n rises only for listed slots, since && skips n++ for the others. With slots 0, 2
  // and 5 listed, position 1 passes slot 0 (n becomes 1) and returns 2.
  for (int i = 0; i < kWizard_Slot_Count; ++i)
    if (Listed(i) && n++ == position) return i;
  return -1;
}

// Places a sheet of the wizard around the centre and opens it; the upper
// left corner in *x, *y.
void Open_Sheet(int* x, int* y, int* dx, int* dy) {
  // A centre of 400, 300 gives the corners 234, 90 and 565, 510.
  int x1 = g.cx - kHalf_W, y1 = g.cy - kHalf_H, x2 = g.cx + kHalf_W - 1, y2 = g.cy + kHalf_H;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  *x = x1, *y = y1;
  // The frame check may have changed the corners, so the centre is derived from them again and the
  // next sheet opens around the corrected place.
  g.cx = x1 + kHalf_W, g.cy = y1 + kHalf_H;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, kTitle, 8, 1);
  *dx = *dy = 0;
  Prop_Sheet_Displacement(dx, dy);
}

// Adds the sheet's displacement to the centre, so the next sheet opens where the user left this
// one.
void Close_Sheet(int dx, int dy) {
  g.cx += dx, g.cy += dy;
  Undefine_Prop_Sheet();
}

// The result passed here is the number the sheet loops compare with what Edit_Prop_Sheet returns.
int Button(int x, int y, int result, const char* text, int text_colour, int face_colour) {
  int b = Add_Single_Button_to_PS(x, y, 1, result, text, nullptr, 0);
  Set_TextStyle_of_Button_PS(b, 1, 1, text_colour, face_colour);
  return b;
}

// The box below the list tells what the scheme at the selection is for.
void Draw_Explanation(int x, int y) {
  static const char* const kBuilding[] = {
      "Für Stahlbetonbauten oder gemischte Systeme"_cp,
      "mit Stahlbetonanteilen, die nach DIN 1055-100",
      "oder Eurocode überlagert werden müssen. Auch"_cp,
      "für Stahlbaukonstruktionen gemäß DIN 18800,"_cp,
      "die nach DIN 1055-100 überlagert werden sollen."_cp};
  static const char* const kSteel[] = {
      "Für Stahlkonstruktionen gemäß DIN 18800, die"_cp,
      "nach den Regeln der DIN 18800 überlagert wer-"_cp,
      "den sollen. Auch für Holzbauten und gemischte"_cp,
      "Systeme ohne Stahlbetontragglieder."};
  // The value pxBuff returns here is handed back at the end, so the caller's drawing state is
  // restored.
  int held = pxBuff(-1);
  pxFgc(MENUE_CI);
  // The box is cleared on each call, so the text of a previous selection does not remain under a
  // shorter or missing one.
  pxRect(x + 5, y + 262, x + 327, y + 362);
  int slot = Listed_Slot(g.list_selection);
  // The selection is a list position and must become a slot number first. Slots other than 0 and 2
  // have no text and leave the box empty.
  const char* const* lines = slot == 0 ? kBuilding : slot == 2 ? kSteel : nullptr;
  int n = slot == 0 ? 5 : slot == 2 ? 4 : 0;
  Pop_RFont(0x1000);
  pxFgc(BLACK_CI);
  for (int i = 0; i < n && lines; ++i)
    pxText(x + 30, y + 282 + 15 * i, lines[i], static_cast<int>(std::strlen(lines[i])));
  Push_RFont();
  pxBuff(held);
}

// The first sheet; 1 cancelled, 2 on to the input page.
int Scheme_Choice() {
  int x, y, dx, dy;
  int held = pxBuff(-1);
  Open_Sheet(&x, &y, &dx, &dy);
  static const char* const kIntro[] = {
      "Es sind zur Zeit weder Einwirkungen noch", "Lastfälle definiert. Dieser Assistent will"_cp,
      "Ihnen dabei helfen, aus wenigen Angaben", "eine Grundstruktur für die Belastung zu"_cp,
      "generieren. Diese Struktur kann später"_cp, "nach Belieben verändert werden."_cp};
  for (int i = 0; i < 6; ++i) Draw_Funny_Text_to_PS(x + 10, y + 66 + 16 * i, kIntro[i], 4096, 2);
  Draw_Funny_Text_to_PS(x + 10, y + 180, "Wählen Sie ein Lastschema"_cp, 4096, 2);
  // The list shows four lines; the explanation box stands below it.
  int list = Add_Stringlist_to_PS(x + 45, y + 187, 1, 3, 26, 2, 4, &g.list_selection);
  for (int i = 0; i < kWizard_Slot_Count; ++i)
    if (Listed(i)) Fill_Stringlist_of_PS(list, BLACK_CI, Wizard_Schemes[i].name);
  Button(x + 44, y + 371, 1, "abbrechen", Nearest_Color_Index(255, 0, 0), GetQMTColor(-5));
  Button(x + 196, y + 371, 2, "weiter   ", GetQMTColor(-7), GetQMTColor(-5));
  Activate_Prop_Sheet();
  pxBuff(held);
  int result;
  for (;;) {
    Draw_Explanation(x + dx, y + dy);
    result = Edit_Prop_Sheet();
    // Other results, such as those of a list click, go round the loop again and redraw the
    // explanation for the new selection.
    if (result != 1 && result != 2) continue;
    int slot = Listed_Slot(g.list_selection);
    // A selection outside the list keeps the slot chosen earlier.
    if (slot >= 0) g.current = slot;
    // Without a scheme there is no page to open.
    if (result == 1 || Listed(g.current)) break;
  }
  Close_Sheet(dx, dy);
  return result;
}

// The second sheet; 1 cancelled, 2 finished, 3 back to the choice.
int Input_Page() {
  const Wizard_Scheme_Slot& slot = Wizard_Schemes[g.current];
  int x, y, dx, dy;
  int held = pxBuff(-1);
  Open_Sheet(&x, &y, &dx, &dy);
  Add_Escape_Area_to_PS(x + 24, y + 53, x + 300, y + 363, 1, 4);
  int view = Create_Scrollable_View(x + 24, y + 53, x + 320, y + 363, 0, 1);
  // The items go in before the sheet is activated, and SV_Finish follows the activation.
  if (view >= 0) slot.page(view, 1);
  Button(x + 23, y + 378, 1, "abbrechen", Nearest_Color_Index(255, 0, 0), GetQMTColor(-5));
  Button(x + 217, y + 378, 2, "fertig   ", GetQMTColor(-7), GetQMTColor(-5));
  Button(x + 120, y + 378, 3, "zurück   "_cp, Nearest_Color_Index(0, 131, 255), GetQMTColor(-5));
  Activate_Prop_Sheet();
  SV_Finish(view);
  pxBuff(held);
  int result;
  for (;;) {
    result = Edit_Prop_Sheet();
    if (result == 1 || result == 2 || result == 3) break;
    // 4 is the result given to the escape area above, so it stands for input inside the view. The
    // view handles the event first, then the page can react to the changed numbers.
    if (result == 4 && view >= 0) {
      SV_Handle_Event(view);
      slot.page(view, 0);
    }
  }
  // Same step as in Close_Sheet, written out because the view is released between it and the
  // removal of the sheet.
  g.cx += dx, g.cy += dy;
  SV_Release(view);
  Undefine_Prop_Sheet();
  return result;
}

}  // namespace

void Fill_Wizard_Schemes() {
  if (g.filled) return;
  // The offered flags are left alone below, so flags the host set before the first call survive.
  g.filled = true;
  struct Entry {
    const char* name;
    Wizard_Page_Function page;
    Wizard_Generator_Function generator;
  };
  // The index in this table is the slot number. The host's flags and the texts in Draw_Explanation
  // depend on it, so the order must not change.
  static const Entry kSlots[8] = {
      {"DIN 1055-100 / Eurocode", &Building_Scheme_Page, &Generate_Building_Structure},
      {"Straßenbrücken (EC1/FB101)"_cp, &Road_Bridge_EC1_Page, &Generate_Road_Bridge_EC1},
      {"Stahlbau nach DIN 18800", &Steel_Scheme_Page, &Generate_Steel_Structure},
      {"Eisenbahnbrücken (EC1/FB101)"_cp, &Rail_Bridge_EC1_Page, &Generate_Rail_Bridge_EC1},
      {"Straßenbrücken (DIN 1072)"_cp, &Road_Bridge_DIN_Page, &Generate_Road_Bridge_DIN},
      {"Gehwegbrücken (DIN 1072)"_cp, &Footbridge_DIN_Page, &Generate_Footbridge_DIN},
      {"Gehwegbrücken (EC1/FB101)"_cp, &Footbridge_EC1_Page, &Generate_Footbridge_EC1},
      {"Eisenbahnbrücken (DIN 1072)"_cp, &Rail_Bridge_DIN_Page, &Generate_Rail_Bridge_DIN},
  };
  for (int i = 0; i < kWizard_Slot_Count; ++i) {
    Wizard_Scheme_Slot& s = Wizard_Schemes[i];
    const Entry* e = i < 8 ? &kSlots[i] : nullptr;
    // Slots without an entry get a blank name and null pointers, which keeps them out of the list
    // even if the host offers them.
    std::snprintf(s.name, sizeof s.name, "%s", e ? e->name : " ");
    s.page = e ? e->page : nullptr;
    s.generator = e ? e->generator : nullptr;
  }
}

void Set_Wizard_Schemes(const int32_t* flags, int selected, int n) {
  if (!flags || n <= 0) return;
  int offered = 0;
  for (int i = 0; i < n && i < kWizard_Slot_Count; ++i) {
    Wizard_Schemes[i].offered = flags[i];
    if (flags[i]) ++offered;
    // With flags 1, 0, 1 and selected 2, two slots are offered up to there and the selection
    // becomes 1. The page is not consulted, so the result does not depend on whether the table has
    // been filled.
    if (i == selected) g.list_selection = offered - 1;
  }
}

void Get_Wizard_Schemes(int32_t* flags, int32_t* selected, int32_t* count, int n) {
  if (selected) *selected = 0;
  int position = 0;
  for (int i = 0; i < n && i < kWizard_Slot_Count; ++i) {
    if (flags) flags[i] = Wizard_Schemes[i].offered;
    if (!Wizard_Schemes[i].offered) continue;
    // Reverses the count in Set_Wizard_Schemes: with slots 0 and 2 offered, selection 1 gives slot
    // 2.
    if (position++ == g.list_selection && selected) *selected = i;
  }
  if (count) *count = kWizard_Slot_Count;
}

int Wizard_List_Selection() { return g.list_selection; }

void Load_Structure_Wizard() {
  if (g.cx < 0) g.cx = NPIXEL_X / 2, g.cy = NPIXEL_Y / 2;
  Fill_Wizard_Schemes();
  // Checked after the table is filled, since no slot has a page before that.
  if (Listed_Slot(0) < 0) return;
  for (;;) {
    if (Scheme_Choice() == 1) return;
    int result = Input_Page();
    if (result == 1) return;
    // Result 3, the back button, falls through and shows the scheme choice again.
    if (result == 2) break;
  }
  // Reached only by finishing the input page; g.current is a listed slot then, because
  // Scheme_Choice does not return 2 otherwise.
  Wizard_Schemes[g.current].generator();
  if (Load_Editor_Is_Open()) {
    Build_Load_Model_Tree(0);
    redrawTreeView(Load_Model_Tree());
  }
}
