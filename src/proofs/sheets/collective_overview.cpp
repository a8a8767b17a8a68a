// The read-only overview sheet of a proof's load collectives.

#include <cstdio>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/sheets/collective_sheets.hpp"

// Draws a grid with one row per collective of the current collective's proof and one column per
// load case, plus one per imperfection when the proof type's calculation is 2. Columns come from
// Proof_Load_Tables, rows from the proof's linked list, and each cell looks up its factor by
// number. The view is filled and finished before the sheet is activated; after that the code only
// waits for the close event. Without a current collective or its proof nothing opens.
void Show_Collective_Overview() {
  if (!Current_Collective || !Current_Collective->proof) return;
  const Proof_Record* proof = Current_Collective->proof;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  const bool with_imps = proof->type && proof->type->calculation == 2;
  int collectives = 0;
  for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) ++collectives;
  // 150 pixels for the names and 35 per load case, so 10 cases need 500. The sheet is cut to the
  // screen size further down and the view scrolls over the rest.
  int w = 35 * cases.count + 150;
  if (w < 450) w = 550;
  if (with_imps) w += 35 * imps.count;
  int h = 18 * collectives + 135 + Proof_Load_Tables.load_case_label_width;
  if (w > NPIXEL_X) w = NPIXEL_X;
  if (h > NPIXEL_Y) h = NPIXEL_Y;
  char title[160];
  if (proof->number < 1)
    std::snprintf(title, sizeof title, "%s",
                  "Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen"_cp);
  else
    std::snprintf(title, sizeof title, "Übersicht über alle Lastkollektive zum Nachweis: %s"_cp,
                  Trim_Blanks(proof->name));
  int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  constexpr int kClose = 1;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 4, 1);
  Set_Windows_Break_Button(kClose);
  const int area = Create_Scrollable_View(x1 + 8, y1 + PS_TITLE_BOTTOM + 8, x2 - 8, y2 - 8, 1, 1);
  constexpr int kFont = 4096, kBold = 4096 | kSV_Font_Bold;
  const int label_h = Proof_Load_Tables.load_case_label_width;
  const int top = 60 + label_h;
  const int grey = Nearest_RGB_Color(200, 200, 200), red = Nearest_RGB_Color(200, 0, 0);
  SV_Add_Text(area, 10, 20, "Faktoren", kBold, Nearest_RGB_Color(0, 0, 100), 0);
  if (cases.count > 2) SV_Add_Text(area, 150, 20, "Lastfälle ...."_cp, kFont, BLACK_CI, 0);
  int x = 150;
  char text[32];
  for (int i = 0; i < cases.count; ++i, x += 35) {
    std::snprintf(text, sizeof text, "%d", cases.entries[i].number);
    SV_Add_Text(area, x + 8, top - 4, text, kFont, BLACK_CI, 0);
    SV_Add_Rotated_Text(area, x + 20, top - 20, cases.entries[i].label, kFont, BLACK_CI, 270);
  }
  // The case columns end here: with 4 cases 150 + 4 * 35 = 290, where the imperfection heading
  // starts.
  const int imp_x = x;
  if (with_imps) {
    if (cases.count > 2 && imps.count > 0)
      SV_Add_Text(area, imp_x, 35, "Imperfektionen ....", kFont, red, 0);
    for (int i = 0; i < imps.count; ++i, x += 35) {
      std::snprintf(text, sizeof text, "-%d", imps.entries[i].number);
      SV_Add_Text(area, x + 8, top - 4, text, kFont, red, 0);
    }
  }
  int y = top + 18;
  for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next, y += 18) {
    SV_Add_Text(area, 10, y, Trim_Blanks(c->name), kBold, BLACK_CI, 0);
    int cx = 150;
    // Moves cx on whether or not an entry was found, so a missing one leaves a grey dash and later
    // factors stay under their own heading.
    auto cell = [&](int number) {
      if (const Collective_Entry* e = Find_Collective_Entry(c, number)) {
        std::snprintf(text, sizeof text, "%.2f", e->factor);
        SV_Add_Text(area, cx + 4, y, text, kFont, BLACK_CI, 0);
      } else {
        SV_Add_Line(area, cx + 8, y - 4, cx + 27, y - 4, grey);
      }
      cx += 35;
    };
    for (int i = 0; i < cases.count; ++i) cell(cases.entries[i].number);
    // Collectives hold imperfections under negated numbers, which keeps imperfection 3 apart from
    // load case 3. The order must match the heading loops.
    if (with_imps)
      for (int i = 0; i < imps.count; ++i) cell(-imps.entries[i].number);
  }
  SV_Finish(area);
  Activate_Prop_Sheet();
  while (Edit_Prop_Sheet() != kClose) {
  }
  SV_Release(area);
  Undefine_Prop_Sheet();
}
