// The free material definition sheet: a freely chosen concrete or steel by
// its characteristic values, and a small extremum tracker of the module.
//
// Positions of the sheet (all doubles, edited in copies):
//   concrete, code 0:  1 beta_WN, 2 beta_R, 3 eps_b1, 4 eps_b1u, 5 n_b, 6 E_b
//   concrete, others:  1 fck, 2 alpha = calculation strength / fck (a text
//                      "s. NA" for Eurocode 2), 3 eps_c2, 4 eps_c2u, 5 n_c,
//                      6 E_cm
//   steel, code 0:     1 beta, 2 beta_S, 4 eps_su, 5 E_s
//   steel, others:     1 fyk, 2 ftk, 4 eps_su, 5 E_s
// Strains are given as magnitudes (shown with a minus sign for concrete).

#include <cmath>
#include <cstdio>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "material/material_values.hpp"
#include "stairs/dialogs/dialogs.hpp"

namespace {

// Code numbers of the material layer's formulas: Eurocode 2 (buildings and
// bridges) is one code there.
enum Material_Formula_Code : int { FORMULA_DIN_1045_88 = 0, FORMULA_EC2 = 4 };

int Formula_Code(int code) {
  if (code == FREE_CODE_DIN_1045_88) return FORMULA_DIN_1045_88;
  if (code == FREE_CODE_EC2 || code == FREE_CODE_EC2_BRIDGE) return FORMULA_EC2;
  return code;  // a newer code: the material layer's own number
}

bool Is_Ec2(int code) { return code == FREE_CODE_EC2 || code == FREE_CODE_EC2_BRIDGE; }
bool Is_Newer(int code) { return code != FREE_CODE_DIN_1045_88 && !Is_Ec2(code); }

constexpr double kMinStrength = 0.001;

Stairs_Dialog_Centre g_centre = {0, 0, 0};

// Symbol texts at the base line of a field row, the index in the small font.
void Row_Symbol(int x, int y, const char* symbol, const char* index) {
  Draw_Funny_Text_to_PS(x, y, symbol, 0x1000, 2);
  if (index) Draw_Funny_Text_to_PS(x + 8, y + 2, index, 0x1002, 2);
}

}  // namespace

const char* Free_Material_Title_Word(int kind, double density) {
  if (kind == 0) return "BEWEHRUNG";
  return density < 2200 ? "LEICHTBETON" : "NORMALBETON";
}

int Check_Free_Concrete(int code, double strength, double value2, double strain1, double strain2,
                        double exponent) {
  if (code == FREE_CODE_DIN_1045_88 && value2 > strength) return 1;
  if (strength < kMinStrength) return 2;
  if (strain2 < strain1) return 3;
  if (exponent < 0) return 4;
  return 0;
}

int Free_Material_Definition_Dialog(int code, int kind, double density, double* strength,
                                    double* value2, double* strain1, double* strain2,
                                    double* exponent, double* modulus, double* fctm_out) {
  if (!strength || !value2 || !strain1 || !strain2 || !exponent) return 0;
  const bool concrete = kind != 0;
  if (concrete && (!modulus || !fctm_out)) return 0;

  // The copies. A calculation strength is shown as its ratio to fck; with a
  // strength of 0 the ratio is unknown and the caller's value is kept.
  double v1 = *strength, v2 = *value2, v3 = *strain1, v4 = *strain2, v5 = *exponent;
  double v6 = concrete ? *modulus : 0;
  const bool ratio_field = concrete && Is_Newer(code);
  bool ratio_known = false;
  if (ratio_field) {
    if (std::fabs(v1) >= kMinStrength && std::isfinite(v2 / v1)) {
      v2 /= v1;
      ratio_known = true;
    } else {
      v2 = 0;
    }
  }

  // The sheet around the remembered centre.
  if (!g_centre.set) {
    g_centre = {1, NPIXEL_X / 2, NPIXEL_Y / 2};
  }
  const int half_left = concrete ? 246 : 237, half_right = concrete ? 245 : 237;
  int x1 = g_centre.x - half_left, x2 = g_centre.x + half_right;
  int y1 = g_centre.y - 117, y2 = g_centre.y + 116;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  g_centre.x = x1 + half_left;
  g_centre.y = y1 + 117;
  char title[64];
  std::snprintf(title, sizeof title, "FREI DEFINIERT (%s)", Free_Material_Title_Word(kind, density));
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 30, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);

  // Heading band and the picture of the law.
  Draw_Funny_Area_to_PS(2, x1 + 18, y1 + 44, x1 + 283, y1 + 72, 1);
  Draw_Funny_Text_to_PS(x1 + 28, y1 + 63,
                        concrete ? "Nicht zugfestes Material (Beton)" : "Zugfestes Material (Bewehrung)",
                        1, 2);
  Draw_Funny_Area_to_PS(2, x1 + 18, y1 + 75, x1 + 283, y1 + 187, 1);
  const bool old_code = code == FREE_CODE_DIN_1045_88;
  const char* picture = concrete ? (old_code ? "zql_mat1.bmp" : "zql_mat3.bmp")
                                 : (old_code ? "zql_mat2.bmp" : "zql_mat4.bmp");
  pxDrawTransparentDIB(picture, x1 + 19, y1 + 76, x1 + 282, y1 + 186, 210, 0, 255, 255, 255);

  // The six positions: fields 44 pixels down, 23 and 27 pixels apart.
  const int sx = x1 + 297, fx = x1 + 332;
  const int row[6] = {y1 + 44, y1 + 67, y1 + 94, y1 + 117, y1 + 144, y1 + 167};
  const char* mpa = "MN/m²"_cp;
  const char* permille = "\x89";  // ‰ in the screen font
  const char* beta = "\xBB";      // β
  const char* eps = "\xBE";       // ε
  int modulus_field = -1;
  if (concrete) {
    Row_Symbol(sx, row[0] + 14, old_code ? beta : "f", old_code ? "WN" : "ck");
    if (!old_code) Draw_Funny_Text_to_PS(fx - 6, row[0] + 14, "-", 0x1000, 2);
    Add_Float_to_PS(fx, row[0], 5, "%5.1f", 1, 0, &v1);
    Draw_Funny_Text_to_PS(x1 + 393, row[0] + 14, mpa, 0x1000, 2);
    if (old_code) {
      Row_Symbol(sx, row[1] + 14, beta, "R");
      Add_Float_to_PS(fx, row[1], 5, "%5.1f", 1, 0, &v2);
      Draw_Funny_Text_to_PS(x1 + 393, row[1] + 14, mpa, 0x1000, 2);
    } else if (Is_Ec2(code)) {
      Row_Symbol(sx, row[1] + 14, "\xBA", nullptr);  // α
      Draw_Funny_Text_to_PS(fx + 4, row[1] + 14, "s. NA", 0x1000, 2);
    } else {
      Row_Symbol(sx, row[1] + 14, "\xBA", nullptr);
      Add_Float_to_PS(fx, row[1], 5, "%5.3f", -2, 0, &v2);
    }
    Row_Symbol(sx, row[2] + 14, eps, old_code ? "b1" : "c2");
    Draw_Funny_Text_to_PS(fx - 6, row[2] + 14, "-", 0x1000, 2);
    Add_Float_to_PS(fx, row[2], 5, "%5.2f", 1, 0, &v3);
    Draw_Funny_Text_to_PS(x1 + 393, row[2] + 14, permille, 0x1000, 2);
    Row_Symbol(sx, row[3] + 14, eps, old_code ? "b1u" : "c2u");
    Draw_Funny_Text_to_PS(fx - 6, row[3] + 14, "-", 0x1000, 2);
    Add_Float_to_PS(fx, row[3], 5, "%5.2f", 1, 0, &v4);
    Draw_Funny_Text_to_PS(x1 + 393, row[3] + 14, permille, 0x1000, 2);
    Row_Symbol(sx, row[4] + 14, "n", old_code ? "b" : "c");
    Add_Float_to_PS(fx, row[4], 8, "%8.2f", 1, 0, &v5);
    Row_Symbol(sx, row[5] + 14, "E", old_code ? "b" : "cm");
    modulus_field = Add_Float_to_PS(fx, row[5], 8, "%8.1f", 1, 0, &v6);
    Draw_Funny_Text_to_PS(x1 + 417, row[5] + 14, mpa, 0x1000, 2);
    const int compute = Add_Single_Button_to_PS(x1 + 464, row[5], 1, FREE_MATERIAL_COMPUTE_ECM,
                                                "E", nullptr, 0);
    Set_Comment_to_Button_PS(compute, "E-Modul berechnen");
  } else {
    Row_Symbol(sx, row[0] + 14, old_code ? beta : "f", old_code ? nullptr : "yk");
    Add_Float_to_PS(fx, row[0], 5, "%5.1f", 1, 0, &v1);
    Draw_Funny_Text_to_PS(x1 + 393, row[0] + 14, mpa, 0x1000, 2);
    Row_Symbol(sx, row[1] + 14, old_code ? beta : "f", old_code ? "S" : "tk");
    Add_Float_to_PS(fx, row[1], 5, "%5.1f", 1, 0, &v2);
    Draw_Funny_Text_to_PS(x1 + 393, row[1] + 14, mpa, 0x1000, 2);
    Add_Float_to_PS(fx, row[2], 5, "%5.2f", -1, 0, &v3);  // not used for steel
    Row_Symbol(sx, row[3] + 14, eps, "su");
    Draw_Funny_Text_to_PS(fx - 10, row[3] + 14, "\xF1", 0x1000, 2);  // ±
    Add_Float_to_PS(fx, row[3], 5, "%5.2f", 1, 0, &v4);
    Draw_Funny_Text_to_PS(x1 + 393, row[3] + 14, permille, 0x1000, 2);
    Row_Symbol(sx, row[4] + 14, "E", "s");
    Add_Float_to_PS(fx, row[4], 8, "%8.2f", 1, 0, &v5);
    Draw_Funny_Text_to_PS(x1 + 417, row[4] + 14, mpa, 0x1000, 2);
  }

  const int break_x = x1 + (concrete ? 35 : 17);
  const int brk = Add_Single_Button_to_PS(break_x, y1 + 205, 1, FREE_MATERIAL_BREAK, nullptr,
                                          &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 432, y1 + 205, 1, FREE_MATERIAL_OK, nullptr, &PS_OK_RASTER, 0);
  Add_Copy_Button_to_PS((break_x + x1 + 432) / 2, y1 + 205, 1, FREE_MATERIAL_COPY);
  Move_Mouse_Cursor_to_Button_of_PS(brk, PS_BREAK_RASTER.width / 2, PS_BREAK_RASTER.height / 2);
  Activate_Prop_Sheet();

  int result = 0;
  for (;;) {
    const int event = Edit_Prop_Sheet();
    if (event == FREE_MATERIAL_COMPUTE_ECM && concrete) {
      v6 = Concrete_Ecm(Formula_Code(code), kFreeConcreteClass, v1, density, nullptr);
      Change_Activity_PS(modulus_field, 1);
    } else if (event == FREE_MATERIAL_BREAK) {
      break;
    } else if (event == FREE_MATERIAL_OK) {
      if (!concrete) {
        *strength = v1;
        *value2 = v2;
        *strain2 = v4;
        *strain1 = v4;
        *exponent = v5;
        result = 1;
        break;
      }
      static const char* const kFindings[] = {
          "Betondruckfestigkeit < seinem Rechenwert !", "Betondruckfestigkeit = 0 !",
          "Bruchdehnung < Dehnung beim Erreichen der Festigkeitsgrenze !",
          "Daten überprüfen !"_cp};
      const int finding = Check_Free_Concrete(code, v1, v2, v3, v4, v5);
      if (finding != 0) {
        PrintMessage("%s", kFindings[finding - 1]);
        continue;
      }
      if (v6 < 0.001) {
        PrintMessage("%s", "E-Modul wird berechnet !");
        v6 = Concrete_Ecm(Formula_Code(code), kFreeConcreteClass, v1, density, nullptr);
      }
      *strength = v1;
      if (!ratio_field)
        *value2 = v2;
      else if (ratio_known)
        *value2 = v2 * v1;
      // else: the ratio was unknown; the caller's calculation strength stays.
      *strain1 = v3;
      *strain2 = v4;
      *exponent = v5;
      *modulus = v6;
      *fctm_out = Concrete_Fctm(Formula_Code(code), kFreeConcreteClass, v1, density, *fctm_out);
      result = 1;
      break;
    }
  }
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_centre.x += dx;
  g_centre.y += dy;
  Undefine_Prop_Sheet();
  return result;
}

int Track_Max_Value(double v, double* best, double w, double* w_best) {
  if (!best || !w_best) return 0;
  if (std::fabs(v) < 0.001) v = 0;
  if (v == *best) {
    if (std::fabs(w) > std::fabs(*w_best)) *w_best = w;
  } else if (v < 0) {
    *best = -1;
    *w_best = w;
  } else if (v > *best && *best > -0.1) {
    *best = v;
    *w_best = w;
  }
  return 0;
}
