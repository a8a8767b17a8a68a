// User-defined stress-strain laws on bar option pages: the concrete and the
// reinforcement block, their entry points, the sheet of one law, and the
// creep and shrinkage rows of a user-defined concrete.

#include "baropts/stress_strain_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/creep_rows.hpp"
#include "baropts/option_pages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/sheets.h"
#include "material/material_values.hpp"

Free_Material_Values Free_Material_State;

int Curve_Block_Text_Colour = 0;
int Row_Text_Colour = 0;
int Ecm_Locked = 0;
int Fctm_Locked = 0;
int Compute_Request = kCompute_None;
int Phi_Compute = 0;
int Eps_Compute = 0;

namespace {

// Columns of a law row, from the block's left edge.
constexpr int kSignDx = 72;
constexpr int kFieldDx = 90;
constexpr int kUnitDx = 168;
constexpr int kRow = 21;

// The application whose pages show the density and recompute the moduli.
constexpr int kAppPosition = 80;
// The staircase writes its own heading above the blocks.
constexpr int kAppStairs = 58;

bool Is_Buckling_Application(int app) { return app == 33 || app == 35 || app == 94; }

// The bitmap's transparent colour of every picture of the option pages.
int Picture_Transparent() { return WHITE_CI; }

void Text(int area, int x, int y, const char* text, int font, int colour) {
  SV_Add_Text(area, x, y, text, font, colour, 0);
}

// A symbol with its subscript in the small font, 2 pixels lower.
void Symbol(int area, int x, int y, const char* symbol, int sub_dx, const char* sub,
            int colour) {
  Text(area, x, y, symbol, Bar_Options_Page_Style.normal_font, colour);
  if (sub) Text(area, x + sub_dx, y + 2, sub, Bar_Options_Page_Style.small_font, colour);
}

// One row of a law: label with subscript, the "-" of compressive values,
// the field (clamped to non-negative values) and the unit.
// A field with a range refuses a value outside it by name and keeps the
// value it showed.
struct Row_Range {
  const char* name;
  double low, high;
};

void Law_Row(int area, int x, int y, const char* symbol, int sub_dx, const char* sub,
             bool minus, double* value, const char* format, const char* unit, int* active,
             const Row_Range* range = nullptr) {
  const int colour = Curve_Block_Text_Colour;
  const int font = Bar_Options_Page_Style.normal_font;
  Symbol(area, x, y, symbol, sub_dx, sub, colour);
  if (minus) Text(area, x + kSignDx, y, "-", font, colour);
  SV_Add_Edit_Double(area, x + kFieldDx, y, value, format, font, colour, active);
  SV_Set_Change_Callback(area, Clamp_Non_Negative_Callback);
  if (range) SV_Set_Named_Value_Range(area, range->low, range->high, range->name, unit);
  if (unit) Text(area, x + kUnitDx, y, unit, font, colour);
}

// A "berechnen" button whose square spans (x, bottom - 18)..(x + 18, bottom)
// with its label symbol, subscript and "berechnen" on the base line text_y.
void Compute_Button(int area, int x, int bottom, int text_y, const char* symbol, int sub_dx,
                    const char* sub, int request) {
  SV_Add_Icon_Button(area, x, bottom, request, &Compute_Request);
  Symbol(area, x + 25, text_y, symbol, sub_dx, sub, Curve_Block_Text_Colour);
  // "berechnen" at x + 49, or a blank's width after a subscript that
  // reaches further ("ctm").
  const int sub_end =
      sub ? x + 25 + sub_dx + Get_Text_Width_In_Font(sub, Bar_Options_Page_Style.small_font) : 0;
  Text(area, std::max(x + 49, sub_end + 4), text_y, "berechnen",
       Bar_Options_Page_Style.normal_font, Curve_Block_Text_Colour);
}

// The secant modulus and the mean tensile strength of the free concrete.
double Free_Ecm() {
  const Free_Material_Values& m = Free_Material_State;
  return Concrete_Ecm(m.design_code, kFree_Concrete_Class, m.fck, m.density, nullptr);
}
double Free_Fctm() {
  const Free_Material_Values& m = Free_Material_State;
  return Concrete_Fctm(m.design_code, kFree_Concrete_Class, m.fck, m.density, m.fctm);
}

// Stores a computed value unless it could not be computed: the value stays
// what the user had when the computation is not finite.
void Store_Finite(double* target, double value) {
  if (std::isfinite(value)) *target = value;
}

// The creep coefficient divides by the mean strength, which a free concrete
// of strength 0 does not have (the material layer then answers 0).
constexpr double kLeast_Strength = 0.001;

}  // namespace

// ---- the two law blocks -----------------------------------------------------

int Rebar_Curve_Block(int area, int width, int x, int* y, int editable) {
  if (!y) return 1;
  Free_Material_Values& m = Free_Material_State;
  const auto& style = Bar_Options_Page_Style;
  const int colour = Curve_Block_Text_Colour;
  const int y0 = *y;
  const int app = CurOb_Application_Number();
  int* active = editable ? &Always_Active : &Never_Active;

  SV_Add_Bitmap(area, "tools\\bemop_fyk.bmp", x + Bar_Options_Page_Layout.column_x + 5, y0 - 15,
                x + width - 5, y0 + 125, Picture_Transparent());
  if (app == kAppPosition) {
    Text(area, x, y0 - 6, "Längs-"_cp, style.bold_font, colour);
    Text(area, x, y0 + 6, "bewehrung", style.bold_font, colour);
    Text(area, x + kFieldDx, y0, "    frei", style.normal_font, BLUE_CI);
  } else if (app != kAppStairs) {
    Text(area, x, y0, "Bewehrungs-Kennlinie frei definiert:", style.normal_font, colour);
  }
  Law_Row(area, x, y0 + kRow, "f", 6, "yk", false, &m.fyk, "   %5.1f", "MN/m²"_cp, active);
  Law_Row(area, x, y0 + 2 * kRow, "f", 6, "tk", false, &m.ftk, "   %5.1f", "MN/m²"_cp, active);
  Law_Row(area, x, y0 + 3 * kRow, "¥"_cp, 7, "su", false, &m.eps_su, "   %5.2f", "ë"_cp, active);
  Law_Row(area, x, y0 + 4 * kRow, "E", 8, "s", false, &m.es, "%8.1f", "MN/m²"_cp, active);
  *y = y0 + 5 * kRow;
  return 1;
}

int Concrete_Curve_Block(int area, int width, int x, int* y, int editable) {
  if (!y) return 1;
  Free_Material_Values& m = Free_Material_State;
  const auto& style = Bar_Options_Page_Style;
  const int colour = Curve_Block_Text_Colour;
  const int y0 = *y;
  const int app = CurOb_Application_Number();
  const bool position_app = app == kAppPosition;
  int* active = editable ? &Always_Active : &Never_Active;

  SV_Add_Bitmap(area, "tools\\bemop_fcd.bmp", x + Bar_Options_Page_Layout.column_x + 5, y0 - 20,
                x + width - 5, y0 + 150, Picture_Transparent());
  int r = y0;
  if (position_app) {
    Text(area, x, y0, "Betongüte"_cp, style.bold_font, colour);
    Text(area, x + kFieldDx, y0, "    frei", style.normal_font, BLUE_CI);
    Text(area, x, y0 + kRow, "Rohdichte", style.normal_font, colour);
    SV_Add_Edit_Double(area, x + kFieldDx, y0 + kRow, &m.density, "    %4.0f", style.normal_font,
                       colour, &Never_Active);
    SV_Set_Change_Callback(area, Clamp_Non_Negative_Callback);
    Text(area, x + kUnitDx, y0 + kRow, "kg/m·"_cp, style.normal_font, colour);
    r = y0 + kRow;
  } else if (app != kAppStairs) {
    Text(area, x, y0, "Beton-Kennlinie frei definiert:", style.normal_font, colour);
  }
  // Normal concrete up to C100/115.
  static const Row_Range kFck = {"Druckfestigkeit fck", kFree_Fck_Min, kFree_Fck_Max};
  Law_Row(area, x, r + kRow, "f", 6, "ck", true, &m.fck, "   %5.1f", "MN/m²"_cp, active, &kFck);
  Law_Row(area, x, r + 2 * kRow, "¥"_cp, 7, "c2", true, &m.eps_c2, "   %5.3f", "ë"_cp, active);
  Law_Row(area, x, r + 3 * kRow, "¥"_cp, 7, "c2u", true, &m.eps_c2u, "   %5.3f", "ë"_cp, active);
  Law_Row(area, x, r + 4 * kRow, "n", 8, "c", false, &m.n_c, "   %5.2f", nullptr, active);

  // Secant modulus: recomputed on every build for application 80, by its
  // button on an editable block, locked on a read-only one.
  const bool buttons = editable && !position_app;
  int ecm_row = r + 5 * kRow;
  if (position_app) {
    m.ecm = Free_Ecm();
    Ecm_Locked = 1;
  } else if (editable) {
    Compute_Button(area, x, r + 110, r + 105, "E", 8, "cm", kCompute_Ecm);
    if (Compute_Request == kCompute_Ecm) {
      m.ecm = Free_Ecm();
      Compute_Request = kCompute_None;
      Ecm_Locked = 0;
    }
    ecm_row = r + 6 * kRow;
  } else {
    Ecm_Locked = 1;
  }
  Law_Row(area, x, ecm_row, "E", 8, "cm", false, &m.ecm, "%8.1f", "MN/m²"_cp,
          Ecm_Locked ? &Never_Active : active);
  int last_row = ecm_row;

  // Mean tensile strength, in the newer code mode only.
  if (Get_Bar_Options_Mode() >= 2) {
    int fctm_row = ecm_row + 23;
    if (position_app) {
      m.fctm = Free_Fctm();
      Fctm_Locked = 1;
    } else if (buttons) {
      Compute_Button(area, x, r + 154, r + 149, "f", 6, "ctm", kCompute_Fctm);
      if (Compute_Request == kCompute_Fctm) {
        m.fctm = Free_Fctm();
        Compute_Request = kCompute_None;
        Fctm_Locked = 0;
      }
      fctm_row = r + 170;
    } else {
      Fctm_Locked = 1;
    }
    Law_Row(area, x, fctm_row, "f", 6, "ctm", false, &m.fctm, "%8.2f", "MN/m²"_cp,
            Fctm_Locked ? &Never_Active : active);
    last_row = fctm_row;
  }
  *y = last_row + kRow;
  return 1;
}

void Material_Curve_Block_Edit(int is_concrete, int area, int width, int x, int* y) {
  Set_Bar_Options_Page_Style();
  if (is_concrete)
    Concrete_Curve_Block(area, width, x, y, 1);
  else
    Rebar_Curve_Block(area, width, x, y, 1);
}

void Material_Curve_Block_Show(int is_concrete, int area, int width, int x, int* y) {
  Set_Bar_Options_Page_Style();
  if (is_concrete)
    Concrete_Curve_Block(area, width, x, y, 0);
  else
    Rebar_Curve_Block(area, width, x, y, 0);
}

// ---- creep and shrinkage of a user-defined concrete ---------------------------

int Creep_Shrinkage_Block(int area, int width, int x, int* y) {
  int yy = y ? *y : 0;
  Free_Material_Values& m = Free_Material_State;
  const auto& style = Bar_Options_Page_Style;
  const int colour = Row_Text_Colour;
  const int font = style.normal_font;
  const int app = CurOb_Application_Number();

  // φ(∞,t0k): the value, and the box that computes it from the input rows.
  Text(area, x, yy, "┌(ý,t   )"_cp, font, colour);
  Text(area, x + 32, yy + 2, "0k", style.small_font, colour);
  SV_Add_Edit_Double(area, x + 70, yy, &m.phi_final, "   %5.3f", font, colour,
                     Phi_Compute ? &Never_Active : &Always_Active);
  // The check box row; the input rows, when shown, hang below it.
  yy += kRow;
  SV_Add_Check_Box(area, x + 20, yy, "┌(ý,t   ) berechnen"_cp, font, colour, &Phi_Compute,
                   &Always_Active);
  Text(area, x + 52, yy + 2, "0k", style.small_font, colour);
  const double fcm = Concrete_Fcm(m.cs_code, m.cs_fck, m.cs_density);
  if (Phi_Compute) {
    const double phi = Creep_Input_Rows(area, width - 20, x + 20, &yy, fcm, m.cs_code);
    if (fcm > kLeast_Strength) Store_Finite(&m.phi_final, phi);
  }
  yy += kRow;

  if (Is_Buckling_Application(app)) {
    Text(area, x + 20, yy, "für Knicknachweise:"_cp, font, colour);
    yy += kRow;
    Text(area, x + 10, yy, "M       /M", font, colour);
    Text(area, x + 20, yy + 2, "1perm", style.small_font, colour);
    Text(area, x + 64, yy + 2, "1Ed", style.small_font, colour);
    SV_Add_Edit_Double(area, x + 90, yy, &m.moment_ratio, "  %6.3f", font, colour,
                       &Always_Active);
    yy += 23;
    Text(area, x + 20, yy, "┌    ="_cp, font, colour);
    Text(area, x + 29, yy + 2, "eff", style.small_font, colour);
    Text(area, x + 63, yy, "┌(ý,t   )"_cp, font, colour);
    Text(area, x + 95, yy + 2, "0k", style.small_font, colour);
    Text(area, x + 118, yy, "M       /M     =", font, colour);
    Text(area, x + 128, yy + 2, "1perm", style.small_font, colour);
    Text(area, x + 172, yy + 2, "1Ed", style.small_font, colour);
    char product[64];
    std::snprintf(product, sizeof product, "%.3lf", m.moment_ratio * m.phi_final);
    Text(area, x + 208, yy, product, style.bold_font, colour);
    yy += 25;
  }

  // ε_cs,∞: the value and its box; the input rows appear once, under the
  // creep box when both are on.
  Text(area, x, yy, "¥"_cp, font, colour);
  Text(area, x + 7, yy + 2, "cs,ý"_cp, style.small_font, colour);
  SV_Add_Edit_Double(area, x + 70, yy, &m.eps_cs_final, "  %6.3f", font, colour,
                     Eps_Compute ? &Never_Active : &Always_Active);
  Text(area, x + 148, yy, "ë"_cp, font, colour);
  yy += kRow;
  SV_Add_Check_Box(area, x + 20, yy, "¥      berechnen"_cp, font, colour, &Eps_Compute,
                   &Always_Active);
  Text(area, x + 29, yy + 2, "cs,ý"_cp, style.small_font, colour);
  if (Eps_Compute)
    Store_Finite(&m.eps_cs_final, Shrinkage_Input_Rows(area, width - 20, x + 20, &yy, fcm,
                                                       m.cs_fck, m.cs_code, Phi_Compute));
  yy += kRow;
  if (y) *y = yy;
  return yy;
}

// ---- the sheet of one law ---------------------------------------------------------

namespace {

bool g_sheet_centre_set = false;
int g_sheet_cx = 0, g_sheet_cy = 0;

enum { kIdCancel = 11, kIdOk = 13, kIdArea = 100 };

void Build_Sheet_Block(int area, int is_concrete) {
  SV_Clear_Items(area);
  int y = 20;
  Material_Curve_Block_Edit(is_concrete, area, 490, 12, &y);
  SV_Finish(area);
}

}  // namespace

int Material_Curve_Sheet(int is_concrete, int code, double* values) {
  if (!values) return 0;
  Free_Material_Values& m = Free_Material_State;
  if (!g_sheet_centre_set) {
    g_sheet_cx = NPIXEL_X / 2;
    g_sheet_cy = NPIXEL_Y / 2;
    g_sheet_centre_set = true;
  }
  int x1 = g_sheet_cx - 245, x2 = g_sheet_cx + 244;
  int y1 = g_sheet_cy - (is_concrete ? 135 : 120);
  int y2 = y1 + (is_concrete ? 270 : 240);
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);

  if (is_concrete) {
    m.fck = values[0];
    m.eps_c2 = -values[1];
    m.eps_c2u = -values[2];
    m.n_c = values[3];
    m.ecm = values[4];
    m.fctm = values[5];
    m.density = values[6];
    m.design_code = code;
  } else {
    m.fyk = values[0];
    m.ftk = values[1];
    m.eps_su = values[2];
    m.es = values[3];
  }

  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0,
                    is_concrete ? "frei definiert: nicht zugfestes Material (Beton)"
                                : "frei definiert: zugfestes Material (Betonstahl)",
                    20, 1);
  const int cancel = Add_Single_Button_to_PS(x1 + 30, y2 - 28, 1, kIdCancel, nullptr,
                                             &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 50, y2 - 28, 1, kIdOk, nullptr, &PS_OK_RASTER, 0);
  Move_Mouse_Cursor_to_Button_of_PS(cancel, 16, 10);
  Add_Escape_Area_to_PS(x1 + 16, y1 + 46, x2 - 16, y2 - 48, 1, kIdArea);
  const int area = Create_Scrollable_View(x1 + 16, y1 + 46, x2 - 16, y2 - 48, 0, 1);
  Set_Windows_OK_Button(kIdOk);
  Set_Windows_Break_Button(kIdCancel);
  Activate_Prop_Sheet();
  Build_Sheet_Block(area, is_concrete);

  int result = 0;
  for (;;) {
    const int event = Edit_Prop_Sheet();
    if (event == kIdArea) {
      if (SV_Handle_Event(area)) Build_Sheet_Block(area, is_concrete);
      continue;
    }
    if (event == kIdOk) {
      result = 1;
      break;
    }
    if (event == kIdCancel) break;
  }

  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_sheet_cx = x1 + 245 + dx;
  g_sheet_cy = y1 + (is_concrete ? 135 : 120) + dy;
  SV_Release(area);
  Undefine_Prop_Sheet();
  if (result) {
    if (is_concrete) {
      values[0] = m.fck;
      values[1] = -m.eps_c2;
      values[2] = -m.eps_c2u;
      values[3] = m.n_c;
      values[4] = m.ecm;
      values[5] = m.fctm;
    } else {
      values[0] = m.fyk;
      values[1] = m.ftk;
      values[2] = m.eps_su;
      values[3] = m.es;
    }
  }
  return result;
}
