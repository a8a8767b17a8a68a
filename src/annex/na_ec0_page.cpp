// The EC0 factor page: the factor tables of buildings and bridges as
// pictures with a number field over every editable cell.

#include "annex/na_ec0_view.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"

namespace {

// Lays out the partial and combination factors of one block as pictures with number fields on top,
// buildings above bridges. Build_NA_EC0_Page clears the area, adds a header for a part that is
// shown and, if that part is unfolded, has Buildings or Bridges_ place its pictures and fields at
// fixed pixel positions. The fields get pointers straight into the block. The fold flags live at
// file scope, so a rebuild shows a part as it was last folded.
constexpr int kEC0_Code_Index = 0;
constexpr const char* kBlanks = "                         ";  // 25 blanks

// One switch for the number fields: Field_ passes on its address, so it has to outlive the build
// that sets it.
int g_fields = 1;
// Handed to the check box in Header_ and read again by the next build, for whichever area is
// built.
int g_buildings_open = 1;
int g_bridges_open = 1;
int g_toggles = 1;

// Numbers count from 1 and the array from 0, so number 1 is value[0].
double* Value_(NA_EC0_Block* b, int number) { return &b->value[number - 1]; }

void Field_(int area, int x, int y, double* value, const char* format) {
  SV_Add_Edit_Double(area, x, y, value, format, 0, BLACK_CI, &g_fields);
}

// sup at x 262, inf at x 321.
void Factor_Pair(int area, int y, double* sup) {
  Field_(area, 262, y, sup, "%5.2f");
  Field_(area, 321, y, sup + 1, "%5.2f");
}

void Header_(int area, int top, const char* title, int* toggle, int colour) {
  SV_Add_Filled_Rect(area, 10, top, 350, top + 19, colour);
  SV_Add_Check_Box(area, 35, top + 14, kBlanks, 0x1000, BLACK_CI, toggle, &g_toggles);
  SV_Add_Text(area, 35, top + 15, title, 0x11004, BLACK_CI, 0);
}

void Buildings(int area, NA_EC0_Block* b, int transparent) {
  SV_Add_Bitmap(area, "NAD\\NAD-Kbws.bmp", 0, 30, 519, 1530, transparent);
  const struct {
    int first_y;
    int kinds;
  } groups[4] = {{124, 5}, {369, 6}, {613, 5}, {861, 5}};
  for (int g = 0; g < 4; ++g)
    for (int k = 0; k < groups[g].kinds; ++k)
      Factor_Pair(area, groups[g].first_y + 22 * k, Value_(b, NA_EC0_Building_Factor(g, k)));
  // Kind 6 keeps its regular row, 613 + 22 * 6 = 745; the row of kind 5 at 723 gets no field.
  Factor_Pair(area, 745, Value_(b, NA_EC0_Building_Factor(2, 6)));
  const int xs[4] = {231, 281, 331, 381};
  for (int c = 0; c < 12; ++c) {
    // One row stays free before category 3 and another before category 6: category 3 lands at 1113
    // + 22 * 4 = 1201, category 6 at 1113 + 22 * 8 = 1289.
    const int gap = c <= 2 ? 0 : c <= 5 ? 1 : 2;
    const int y = 1113 + 22 * (c + gap);
    for (int i = 0; i < 4; ++i) Field_(area, xs[i], y, Value_(b, NA_EC0_Building_Psi0(c) + i), "%4.2f");
  }
}

void Psi_Row_(int area, int y, double* psi0, bool with_psi1) {
  Field_(area, 231, y, psi0, "%4.2f");
  if (with_psi1) Field_(area, 281, y, psi0 + 1, "%4.2f");
  Field_(area, 331, y, psi0 + 2, "%4.2f");
}

void Bridges_(int area, NA_EC0_Block* b, int p, int transparent) {
  const struct {
    const char* file;
    int top, bottom;
  } pictures[7] = {{"NAD\\NAD_bridge_str_b.bmp", 0, 375},
                   {"NAD\\NAD_bridge_ausser.bmp", 386, 786},
                   {"NAD\\NAD_bridge_erdbeben.bmp", 794, 1194},
                   {"NAD\\NAD_bridge_gebrauch.bmp", 1202, 1577},
                   {"NAD\\NAD_bridge_str_psi.bmp", 1588, 1988},
                   {"NAD\\NAD_bridge_fuss_psi.bmp", 1976, 2217},
                   {"NAD\\NAD_bridge_bahn_psi.bmp", 2210, 3074}};
  for (const auto& pic : pictures)
    SV_Add_Bitmap(area, pic.file, 0, p + pic.top, 381, p + pic.bottom, transparent);
  // The four partial-factor groups: kinds 0..10 and 12, and the group's own
  // kind (13 accidental, 14 earthquake) below them.
  const int extra_kind[4] = {-1, 13, 14, -1};
  for (int g = 0; g < 4; ++g) {
    const int top = p + pictures[g].top;
    for (int k = 0; k <= 10; ++k) Factor_Pair(area, top + 94 + 22 * k, Value_(b, NA_EC0_Bridge_Factor(g, k)));
    // 358 is 94 + 22 * 12, so the row of kind 11 at 336 stays without fields.
    Factor_Pair(area, top + 358, Value_(b, NA_EC0_Bridge_Factor(g, 12)));
    if (extra_kind[g] > 0) Factor_Pair(area, top + 380, Value_(b, NA_EC0_Bridge_Factor(g, extra_kind[g])));
  }
  for (int r = 0; r < 14; ++r)
    Psi_Row_(area, p + pictures[4].top + 75 + 22 * r, Value_(b, NA_EC0_Road_Psi0(r)), true);
  for (int r = 0; r < 7; ++r)
    Psi_Row_(area, p + pictures[5].top + 75 + 22 * r, Value_(b, NA_EC0_Foot_Psi0(r)), true);
  const int rail = p + pictures[6].top;
  for (int r = 0; r < 31; ++r) {
    // Row 8 is 40 pixels high instead of 22: it lies at 251 and row 9 at 291, both counted from
    // the picture's top.
    const int y = r <= 8 ? rail + 75 + 22 * r : rail + 291 + 22 * (r - 9);
    // Rows 0, 1 and 8 get no psi1 field; the three values a below stand in for it.
    Psi_Row_(area, y, Value_(b, NA_EC0_Rail_Psi0(r)), r != 0 && r != 1 && r != 8);
  }
  const int a_rows[3] = {805, 827, 849};
  for (int t = 0; t < 3; ++t) Field_(area, 281, rail + a_rows[t], Value_(b, NA_EC0_Rail_Factor_A(t + 1)), "%4.2f");
}

}  // namespace

void Build_NA_EC0_Page(int area, NA_EC0_Block* block, int editable) {
  if (!block) return;
  g_fields = editable != 0 ? 1 : 0;
  g_toggles = 1;
  SV_Clear_Items(area);
  const int header = Nearest_RGB_Color(83, 217, 190);
  const int transparent = Nearest_RGB_Color(255, 255, 255);
  Scan_App_NA_Masks();
  const bool buildings = Rule_Shown(kEC0_Code_Index, 0) != 0;
  const bool bridges = Rule_Shown(kEC0_Code_Index, 1) != 0;
  if (buildings) {
    Header_(area, 14, "Faktoren für den Hochbau"_cp, &g_buildings_open, header);
    if (g_buildings_open) Buildings(area, block, transparent);
  }
  if (bridges) {
    // Without buildings the bridges start at the top; a folded building part ends with its header
    // at 33, an unfolded one with its picture at 1530.
    const int top = !buildings ? 14 : g_buildings_open ? 1555 : 44;
    Header_(area, top, "Faktoren für den Brückenbau"_cp, &g_bridges_open, header);
    if (g_bridges_open) Bridges_(area, block, top + 15, transparent);
  }
  SV_Finish(area);
}
