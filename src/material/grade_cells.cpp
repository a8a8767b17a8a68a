// Grade cells, parameter blocks and the free grade definition dialogs.

#include "material/grade_cells.hpp"

#include <cstdio>
#include <cstring>

#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "dialogs/grid_dialog.hpp"
#include "host/winlib.h"

namespace {

// Viewer-font symbols and units.
using cp850::symbols::kAlpha;
using cp850::symbols::kEpsilon;
using cp850::symbols::kPerMille;
constexpr const char* kMN_m2 = "MN/m\xFD";
constexpr const char* kKg_m3 = "kg/m\xFA";

// Differs from 0, the resting state of both link flags, so a flag holding this value means a click
// that no grade line has handled yet.
constexpr int kLink_Value = 1;
int g_concrete_link = 0;  // the links store kLink_Value here on a click
int g_rebar_link = 0;

// The page callbacks receive just the area and the table editor number, so the record being edited
// reaches them through these pointers. They are null while no free dialog is open.
Concrete_Grade_Record* g_concrete_record = nullptr;  // under free definition
Rebar_Grade_Record* g_rebar_record = nullptr;

// Cells take their state by address. g_on goes to cells the user can edit, g_shown to the modulus
// cell while its value is computed from fck.
int g_on = 1;
int g_shown = -1;

void Label(int x, int y, const char* text) {
  Grid_Set_Text_Colour(BLACK_CI);
  SV_Add_Text(Grid_Get_Area(), x, y, text, Grid_Get_Font() | kSV_Font_Shaded, BLACK_CI, 0);
}

// The code of the chosen entry, stepping back over separators; -1 when the
// index lies outside the list.
int Chosen_Code(const Grade_List* list, int index, int* flags) {
  int code = -1;
  *flags = 0;
  // flags is cleared before this test, so callers can check its bits even when the result is -1.
  if (!list || index < 0 || index >= list->count) return -1;
  Grade_List_Entry(list, index, &code, flags);
  return code;
}

void Link(int x, int y, const char* text, int* target) {
  Grid_Set_Text_Colour(Nearest_Color_Index(0, 0, 255));
  Grid_Add_Hot_Text(x, y, text, kLink_Value, target, &g_on);
  // The text colour is state of the kit and would carry over to whatever is added after the link.
  Grid_Set_Text_Colour(BLACK_CI);
}

// A value cell with its unit 3 pixels behind it.
void Value_Line(int x, int y, const char* symbol, const char* index, double* value, double factor,
                int decimals, const char* unit, int* state) {
  Grid_Add_Indexed_Text(x, y, symbol, index, nullptr);
  const int v = x + 75;
  // The factor turns the record's unit into the displayed one: an fck of 25000 kN/m² with factor
  // 0.001 reads 25.00. The returned width places the unit, so with x = 20 and a width of 60 the
  // cell starts at 95 and the unit at 158.
  const int w = Grid_Add_Double_Cell(v, y, value, factor, 8, decimals, state);
  if (unit) Grid_Add_Text_Cell(v + w + 3, y, unit, nullptr);
}

// The free dialogs open while the caller's page is being built: the kit's
// state of that page (its area, font and colours) comes back afterwards.
template <typename Record>
void Run_Free_Dialog(void (*dialog)(Record*), Record* record) {
  const Grid_Kit_State page = Grid_Kit;
  dialog(record);
  Grid_Kit = page;
}

bool Has_Definition(const char* name, double strength) { return name[0] != '\0' && strength > 0; }

}  // namespace

int Grid_Add_Concrete_Grade_Cell(int /*area*/, int x, int y, Concrete_Grade_Record* /*record*/,
                                 const Grade_List* list, int* index) {
  Label(x, y, "Betongüte"_cp);
  Grid_Add_List_Choice_Cell(x + 75, y, list, index, &g_on);
  return 0;
}

int Grid_Add_Rebar_Grade_Cell(int /*area*/, int x, int y, Rebar_Grade_Record* /*record*/,
                              const Grade_List* list, int* index) {
  Label(x, y, "Stahlgüte"_cp);
  Grid_Add_List_Choice_Cell(x + 75, y, list, index, &g_on);
  return 0;
}

int Grid_Add_Rebar_Grade_Line(int area, int x, int y, Rebar_Grade_Record* record,
                              const Grade_List* list, int* index) {
  // A click is handled on the next drawing of the line, before any cell is added, so the cells
  // below already show the values the dialog left in the record.
  if (g_rebar_link == kLink_Value) Run_Free_Dialog(Free_Rebar_Grade_Dialog, record);
  // Cleared whether or not a dialog ran, so one click opens it once.
  g_rebar_link = 0;
  Grid_Add_Rebar_Grade_Cell(area, x, y, record, list, index);
  int flags = 0;
  if (!index || Chosen_Code(list, *index, &flags) != kGrade_Code_Free_Rebar) return 0;
  // Without links the block stands directly in the page. Its first row is at y + 23, just under
  // the choice, so y needs no shift here.
  if (!Grid_Kit.free_grade_link) return Grid_Rebar_Parameter_Page(area, x, y, record);
  Link(x, y + 23, "-> Stahlparameter definieren", &g_rebar_link);
  return 23;
}

int Grid_Add_Concrete_Grade_Line(int area, int x, int y, Concrete_Grade_Record* record,
                                 const Grade_List* list, int* index) {
  Label(x, y, "Betongüte"_cp);
  return Grid_Add_Concrete_Grade_Body(area, x + 75, y, record, list, index);
}

int Grid_Add_Concrete_Grade_Body(int area, int cx, int y, Concrete_Grade_Record* record,
                                 const Grade_List* list, int* index) {
  // The same click handling as in the steel line; it sits here and not in
  // Grid_Add_Concrete_Grade_Line so that callers of the body alone get it too.
  if (g_concrete_link == kLink_Value) Run_Free_Dialog(Free_Concrete_Grade_Dialog, record);
  g_concrete_link = 0;
  Grid_Add_List_Choice_Cell(cx, y, list, index, &g_on);
  int flags = 0;
  const int code = index ? Chosen_Code(list, *index, &flags) : -1;
  int height = 0, line = y;
  if (code == kGrade_Code_Free_Concrete) {
    // The block keeps its first row 57 pixels below its origin. Passing y - 34 puts that row at y
    // + 23, one row under the choice, and cx - 75 leads back to the label column.
    if (!Grid_Kit.free_grade_link) return Grid_Concrete_Parameter_Page(area, cx - 75, y - 34, record);
    Link(cx - 75, y + 23, "-> Betonparameter definieren", &g_concrete_link);
    return 23;
  }
  // Bit 2 of the entry's flags asks for a density row. The free entry has returned above, since
  // its block contains the density already.
  if (code >= 0 && (flags & 2) && record) {
    line = y + 23;
    Grid_Add_Text_Cell(cx - 75, line, "Rohdichte", nullptr);
    const int w = Grid_Add_Range_Double_Cell(cx, line, &record->density, &g_on);
    Grid_Add_Text_Cell(cx + w + 3, line, kKg_m3, nullptr);
    height = 23;
  }
  if (list && list->option && record) {
    // Counts on from the last row used: y + 23 without a density row, y + 46 with one. In the
    // second case the height returned is 46.
    line += 23;
    Grid_Add_Indexed_Text(cx - 75, line, kAlpha, "c", nullptr);
    Grid_Add_Double_Cell(cx, line, &record->alpha, 1, 8, 3, &g_on);
    height += 23;
  }
  return height;
}

int Grid_Concrete_Parameter_Page(int area, int x, int y, Concrete_Grade_Record* record) {
  // The height is returned even without a record, so the caller's layout stays the same.
  if (!record) return 183;
  SV_Add_Bitmap(area, "tools\\bemop_fcd.bmp", x + 200, y, x + 420, y + 192,
                Nearest_RGB_Color(239, 253, 238));
  const int v = x + 75;
  Grid_Add_Text_Cell(x, y + 57, "Rohdichte", nullptr);
  const int w = Grid_Add_Range_Double_Cell(v, y + 57, &record->density, &g_on);
  Grid_Add_Text_Cell(v + w + 3, y + 57, kKg_m3, nullptr);
  Value_Line(x, y + 80, kAlpha, "c", &record->alpha, 1, 3, nullptr, &g_on);
  Value_Line(x, y + 103, "f", "ck", &record->fck, 0.001, 2, kMN_m2, &g_on);
  // Both strains are negative in the record. The factor -1000 shows -0.002 as 2.000, and the two
  // hyphens, set 3 pixels apart, form one long minus sign in front of the cell.
  for (int k = 0; k < 2; ++k) {
    const int line = y + 126 + 23 * k;
    Grid_Add_Text_Cell(x + 65, line, "-", nullptr);
    Grid_Add_Text_Cell(x + 68, line, "-", nullptr);
    Value_Line(x, line, kEpsilon, k == 0 ? "c2" : "c2u", k == 0 ? &record->eps_c2 : &record->eps_c2u,
               -1000, 3, kPerMille, &g_on);
  }
  Value_Line(x, y + 172, "n", "c", &record->n, 1, 2, nullptr, &g_on);

  const int line = y + 207;
  // law_flag is also the value behind the check box below. While it is set, the modulus is
  // recomputed from fck on each drawing and its cell uses the g_shown state.
  const bool automatic = record->law_flag != 0;
  Grid_Add_Indexed_Text(x, line, "E", "cm", nullptr);
  const int ew = Grid_Add_Double_Cell(v, line, &record->e, 0.001, 8, 1, automatic ? &g_shown : &g_on);
  // Inside a grid dialog both values are shown in MN/m²; outside one they
  // stay in kN/m².
  if (automatic)
    record->e = Grid_Dialog_Depth() > 0 ? Concrete_Ecm_DIN(1000 * record->fck) * 0.001
                                        : Concrete_Ecm_DIN(record->fck);
  const int uw = Grid_Add_Text_Cell(v + ew + 3, line, kMN_m2, nullptr);
  Grid_Add_Check_Cell(v + ew + 3 + uw + 15, line, "E-Modul automatisch ermitteln",
                      &record->law_flag, &g_on);
  return 183;
}

int Grid_Rebar_Parameter_Page(int area, int x, int y, Rebar_Grade_Record* record) {
  if (!record) return 107;
  SV_Add_Bitmap(area, "tools\\bemop_fyk.bmp", x + 220, y, x + 436, y + 141,
                Nearest_RGB_Color(239, 253, 238));
  // Rows start at y + 23 and leave y itself to the grade line when the block is part of a page.
  Value_Line(x, y + 23, "f", "yk", &record->fyk, 0.001, 2, kMN_m2, &g_on);
  Value_Line(x, y + 46, "f", "tk", &record->ftk, 0.001, 2, kMN_m2, &g_on);
  Value_Line(x, y + 69, kEpsilon, "su", &record->eps_u, 1000, 3, kPerMille, &g_on);
  Value_Line(x, y + 92, "E", "s", &record->e_s, 0.001, 1, kMN_m2, &g_on);
  return 107;
}

void Grid_Concrete_Page_Callback(int area, int /*table_editor*/) {
  if (g_concrete_record) Grid_Concrete_Parameter_Page(area, 20, 0, g_concrete_record);
}

void Grid_Rebar_Page_Callback(int area, int /*table_editor*/) {
  if (g_rebar_record) Grid_Rebar_Parameter_Page(area, 20, 15, g_rebar_record);
}

namespace {

struct Free_Dialog {
  bool made = false;
  Grid_Dialog_Def def;
  Grid_Page page;
};

void Prepare(Free_Dialog& d, const char* label, void (*draw)(int, int), const char* title,
             int height, int width) {
  // The table and page structures are initialised once and then kept between openings; the
  // assignments below are repeated each time.
  if (!d.made) {
    Init_Grid_Table_Def(&d.def);
    Init_Grid_Pages(1, &d.page);
    d.made = true;
  }
  std::snprintf(d.page.label, sizeof d.page.label, "%s", label);
  d.page.horizontal_slider = 0;
  d.page.vertical_slider = 0;
  d.page.init = nullptr;
  d.page.check = nullptr;
  d.page.draw = draw;
  std::snprintf(d.def.title, sizeof d.def.title, "%s", title);
  d.def.max_content_height = height;
  d.def.max_content_width = width;
}

Free_Dialog g_concrete_dialog;
Free_Dialog g_rebar_dialog;

}  // namespace

void Free_Concrete_Grade_Dialog(Concrete_Grade_Record* record) {
  if (!record) return;
  Prepare(g_concrete_dialog, "Betonparameter", Grid_Concrete_Page_Callback,
          "Freie Definition des Betons", 220, 440);
  // Defaults are filled in before the backup is taken. Cancelling on an undefined record therefore
  // leaves these defaults in it, not the empty record.
  if (!Has_Definition(record->name, record->fck)) Concrete_Grade_Defaults(record, 3, 0, 2200.0);
  const Concrete_Grade_Record backup = *record;
  // The previous pointer is put back after the dialog, so a nested call does not take the record
  // away from the page that opened it.
  Concrete_Grade_Record* outer = g_concrete_record;
  g_concrete_record = record;
  const int ok = Grid_Dialog(&g_concrete_dialog.def, &g_concrete_dialog.page);
  g_concrete_record = outer;
  // The cells write straight into the record, so a cancel, result 0, has to copy the old values
  // back.
  if (ok == 0) *record = backup;
}

void Free_Rebar_Grade_Dialog(Rebar_Grade_Record* record) {
  if (!record) return;
  Prepare(g_rebar_dialog, "Stahlparameter", Grid_Rebar_Page_Callback,
          "Freie Definition des Stahls", 170, 470);
  if (!Has_Definition(record->name, record->fyk)) Rebar_Grade_Defaults(record, 0);
  // Taken after the defaults, as in the concrete dialog, so a cancel returns to a usable steel
  // definition.
  const Rebar_Grade_Record backup = *record;
  Rebar_Grade_Record* outer = g_rebar_record;
  g_rebar_record = record;
  const int ok = Grid_Dialog(&g_rebar_dialog.def, &g_rebar_dialog.page);
  g_rebar_record = outer;
  if (ok == 0) *record = backup;
}
