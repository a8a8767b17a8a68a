// The material dialog of the staircase.

#include <cstdio>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/stress_strain_blocks.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "stairs/dialogs/dialogs.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

// Code number of the material layer's formulas that the free concrete block
// computes Ecm and fctm with.
enum Material_Formula_Code : int { FORMULA_DIN_1045_1 = 1 };
// List code of the staircase's grade lists (buildings: DIN 1045-1 and
// EN 1992-1-1).
enum Stairs_Grade_List : int { STAIRS_GRADE_LIST = 1 };

}  // namespace

// ---- material dialog ----------------------------------------------------------------

namespace {

// Lives as long as the program, so the sheet reopens where the user last left it. A zero set field
// makes Open_Stairs_Dialog start from the middle of the screen.
Stairs_Dialog_Centre g_material_centre = {0, 0, 0};
Stairs_Dialog_Centre g_free_sheet_centre = {0, 0, 0};

// Fills the shared Free_Material_State from the bar options. The two concrete strains change sign
// on the way, so a record value of -2 is edited as 2, and Store_Materials negates it back. A new
// field needs a line in both functions.
void Load_Materials(const Bar_Options_Record& o) {
  Free_Material_Values& m = Free_Material_State;
  m.fck = o.Din_Fck;
  m.eps_c2 = -o.Din_Eps_C2;
  m.eps_c2u = -o.Din_Eps_C2u;
  m.n_c = o.Din_Exponent_N;
  m.ecm = o.Din_Ecm;
  m.fctm = o.Din_Fctm;
  m.density = o.Din_Density;
  m.fyk = o.Din_Rebar_Fyk;
  m.ftk = o.Din_Rebar_Ftk;
  m.eps_su = o.Din_Rebar_Eps_Su;
  m.es = o.Din_Rebar_Es;
  m.design_code = FORMULA_DIN_1045_1;
}

// Reverses Load_Materials, including the sign of the two strains. design_code has no counterpart
// here, because it is set afresh on each load.
void Store_Materials(Bar_Options_Record* o) {
  const Free_Material_Values& m = Free_Material_State;
  o->Din_Fck = m.fck;
  o->Din_Eps_C2 = -m.eps_c2;
  o->Din_Eps_C2u = -m.eps_c2u;
  o->Din_Exponent_N = m.n_c;
  o->Din_Ecm = m.ecm;
  o->Din_Fctm = m.fctm;
  o->Din_Density = m.density;
  o->Din_Rebar_Fyk = m.fyk;
  o->Din_Rebar_Ftk = m.ftk;
  o->Din_Rebar_Eps_Su = m.eps_su;
  o->Din_Rebar_Es = m.es;
}

// Rebuilds the view from nothing, so it can be called again after each change. The curve blocks
// receive the address of y, so the place of the reinforcement part follows from what the concrete
// block leaves there.
void Build_Material_View(int a, int width, const Bar_Options_Record& o) {
  SV_Clear_Items(a);
  char line[96];
  int y = 20;
  // The curve blocks take no colour argument; this global must be set before each of them, black
  // for concrete and blue for reinforcement.
  Curve_Block_Text_Colour = BLACK_CI;
  // The list position past the fixed grades decides between showing a curve and letting the user
  // edit it.
  if (o.Din_Concrete_Pos != Concrete_List_Free_Index(STAIRS_GRADE_LIST)) {
    std::snprintf(line, sizeof line, "|| Betongüte  %s  ||"_cp,
                  Trim_Blanks(Concrete_List_Text(o.Din_Concrete_Pos, STAIRS_GRADE_LIST)));
    SV_Add_Text(a, 10, y, line, Dialog_Style.normal, BLACK_CI, 0);
    Material_Curve_Block_Show(1, a, width, 10, &y);
  } else {
    SV_Add_Text(a, 10, y, "Beton-Kennlinie frei definiert:", Dialog_Style.normal, BLACK_CI, 0);
    Material_Curve_Block_Edit(1, a, width, 10, &y);
  }
  y += 22;
  Curve_Block_Text_Colour = BLUE_CI;
  if (o.Din_Rebar_Pos != Rebar_List_Free_Index(STAIRS_GRADE_LIST, 0)) {
    std::snprintf(line, sizeof line, "|| Bewehrung  %s  ||",
                  Trim_Blanks(Rebar_List_Text(o.Din_Rebar_Pos, STAIRS_GRADE_LIST, 0)));
    SV_Add_Text(a, 10, y, line, Dialog_Style.normal, BLUE_CI, 0);
    Material_Curve_Block_Show(0, a, width, 10, &y);
  } else {
    SV_Add_Text(a, 10, y, "Bewehrungs-Kennlinie frei definiert:", Dialog_Style.normal, BLUE_CI,
                0);
    Material_Curve_Block_Edit(0, a, width, 10, &y);
  }
  SV_Finish(a);
}

}  // namespace

// Passes no buffer and size 0, since the caller wants the result code without a message text.
int Check_Free_Material_Values(const Free_Material_Values* s) {
  return Free_Material_Check(s, nullptr, 0);
}

// Returns 1 after an OK whose values passed the check, and 0 on break or when the record or its
// bar options are null. Edits go to Free_Material_State, so a break leaves the options untouched.
int Material_Dialog(Stairs_Record* record) {
  if (!record || !record->bar_options) return 0;
  Bar_Options_Record* options = record->bar_options;
  Stairs_Dialog_Frame frame{};
  Stairs_Rules_Frame_Size(NPIXEL_X, NPIXEL_Y, &frame);
  Open_Stairs_Dialog(&g_material_centre, &frame, "RECHENPARAMETER DER BAUSTOFFE", "zql046_material");
  Load_Materials(*options);
  int result = 0;
  bool rebuild = true;
  for (;;) {
    if (rebuild) Build_Material_View(frame.area, frame.view_w, *options);
    rebuild = true;
    const int code = Edit_Prop_Sheet();
    if (code == STAIRS_DIALOG_VIEW) {
      // A zero result means the event changed nothing that needs new items, so the next pass keeps
      // the present view.
      rebuild = SV_Handle_Event(frame.area) != 0;
    } else if (code == STAIRS_DIALOG_BREAK) {
      break;
    } else if (code == STAIRS_DIALOG_OK) {
      char why[256];
      if (Free_Material_Check(&Free_Material_State, why, sizeof why) != 0) {
        PrintMessage("%s\n%s", why, "Bitte überprüfen Sie die Eingabedaten"_cp);
        // The sheet stays open with the rejected values still in the edit state, so the user can
        // correct them.
        continue;
      }
      Store_Materials(options);
      result = 1;
      break;
    }
  }
  Close_Stairs_Dialog(&g_material_centre, &frame);
  return result;
}

int Free_Material_Sheet() {
  Stairs_Dialog_Frame frame{};
  Stairs_Rules_Frame_Size(NPIXEL_X, NPIXEL_Y, &frame);
  Open_Stairs_Dialog(&g_free_sheet_centre, &frame, "FREI DEFINIERTES MATERIAL", "zql046_lasten");
  SV_Clear_Items(frame.area);
  SV_Finish(frame.area);
  // Becomes 1 on OK and stays 0 on break; both ways reach the one closing call below, which
  // releases the view.
  int result = 0;
  for (;;) {
    const int code = Edit_Prop_Sheet();
    if (code == STAIRS_DIALOG_VIEW) {
      SV_Handle_Event(frame.area);
    } else if (code == STAIRS_DIALOG_BREAK) {
      break;
    } else if (code == STAIRS_DIALOG_OK) {
      result = 1;
      break;
    }
  }
  Close_Stairs_Dialog(&g_free_sheet_centre, &frame);
  return result;
}
