// The sheet "Kriechzahl und Schwindmaß" of the final creep coefficient and
// shrinkage strain.

#include <algorithm>
#include <cmath>

#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"
#include "material/creep_shrinkage.hpp"

namespace {

// Lets the user calculate a final creep coefficient and a final shrinkage strain in one sheet.
// Creep_Sheet_Start turns the caller's values into a Creep_Sheet_Values record, Creep_Sheet_Update
// derives the notional size and the results from it, and Creep_Shrinkage_Sheet binds the fields to
// that record and updates it after each edit. The caller's variables are written only on OK. The
// sheet centre is kept here between calls.
bool g_centre_set = false;
int g_cx = 0, g_cy = 0;

// Edit_Prop_Sheet returns these as codes. Only OK and break are told apart in the loop; the others
// all lead to an update. The two result fields carry 0 instead.
enum {
  kIdCreep = 1, kIdShrink, kIdCement, kIdRh, kIdPerimeter, kIdArea, kIdFromSection, kIdGiven,
  kIdH0, kIdT0, kIdFactor, kIdOk = 20, kIdBreak = 21
};

// The position is the cement index stored in the record and passed to the creep and shrinkage
// functions, so the order must not change.
const char* const kCementNames[6] = {"32.5 N", "32.5 R", "42.5 N", "42.5 R", "52.5 N", "52.5 R"};

}  // namespace

// Mode 1 allows creep only, mode 2 shrinkage only, and another mode leaves both switches as passed
// in. The results are filled in at once by the closing update.
void Creep_Sheet_Start(Creep_Sheet_Values* v, int mode, double phi, double eps, int creep_on,
                       int shrink_on, int cement, double rh, double area, double perimeter,
                       double h0, double t0, double factor, double fcm, double fck) {
  if (!v) return;
  *v = Creep_Sheet_Values{};
  v->mode = mode;
  v->creep_on = mode == 2 ? 0 : creep_on;
  v->shrink_on = mode == 1 ? 0 : shrink_on;
  // Keeps the index within the six names of the list.
  v->cement = std::clamp(cement, 0, 5);
  v->rh = rh;
  v->area = area < -0.1 ? 0 : area;
  v->perimeter = perimeter < -0.1 ? 0 : perimeter;
  // A clearly negative h0 means that it is to be derived from area and perimeter: -1.0 gives
  // h0_given = 0. The sheet hands back the same -1.0, so the choice survives to the next call.
  v->h0_given = h0 >= -0.1 ? 1 : 0;
  v->h0 = h0 < -0.1 ? 0 : h0;
  v->t0 = t0;
  v->factor = factor;
  v->fcm = fcm;
  v->fck = fck;
  // Stored before the update, so a quantity whose switch is off keeps the value passed in.
  v->phi = phi;
  v->eps = eps;
  Creep_Sheet_Update(v);
}

// Safe to repeat after each edit, since it works from the inputs alone; quantities that are
// switched off are left as they are.
void Creep_Sheet_Update(Creep_Sheet_Values* v) {
  if (!v) return;
  v->rh = std::clamp(v->rh, 40.0, 100.0);
  // An area of 1500 cm² with a perimeter of 160 cm gives 18.75 cm; the functions below receive ten
  // times that, 187.5 mm. A perimeter near zero gives 0 instead of a division.
  if (!v->h0_given) v->h0 = v->perimeter > 0.001 ? 2 * v->area / v->perimeter : 0;
  // The loading age is capped at the final age, so loading cannot start after the end of the
  // period. The factor scales creep only, not shrinkage.
  if (v->creep_on)
    v->phi = v->factor * Creep_Coefficient_EC2(v->rh, v->cement, 10 * v->h0,
                                               std::min(v->t0, kCreepFinalAge), kCreepFinalAge,
                                               v->fcm, nullptr);
  // Stored without a sign, because the label in front of the field already shows the minus.
  if (v->shrink_on)
    v->eps = std::fabs(Shrinkage_Strain_EC2(v->rh, v->cement, 10 * v->h0, 0, kCreepFinalAge, v->fcm,
                                            v->fck, nullptr));
}

// Returns 1 on OK and 0 on break or when a pointer is null, in which case no sheet opens.
int Creep_Shrinkage_Sheet(int mode, double* phi, double* eps, int* creep_on, int* shrink_on,
                          int* cement, double* rh, double* area, double* perimeter, double* h0,
                          double* t0, double* factor, double fcm, double fck) {
  if (!phi || !eps || !creep_on || !shrink_on || !cement || !rh || !area || !perimeter || !h0 ||
      !t0 || !factor)
    return 0;
  // The fields work on this copy, so leaving by break keeps the caller's values unchanged.
  Creep_Sheet_Values v;
  Creep_Sheet_Start(&v, mode, *phi, *eps, *creep_on, *shrink_on, *cement, *rh, *area, *perimeter,
                    *h0, *t0, *factor, fcm, fck);

  if (!g_centre_set) {
    g_cx = NPIXEL_X / 2;
    g_cy = NPIXEL_Y / 2;
    g_centre_set = true;
  }
  int x1 = g_cx - 155, y1 = g_cy - 179, x2 = x1 + 309, y2 = y1 + 358;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  g_cx = x1 + 155;
  g_cy = y1 + 179;
  const char* title = mode == 1 ? "Endkriechzahl" : mode == 2 ? "Endschwindmaß"_cp
                                                             : "Kriechzahl und Schwindmaß"_cp;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 40, 1);

  const int x = x1 + 15;
  int y = y1 + 35;
  // Only mode 0 lets the user switch; in modes 1 and 2 the boxes are shown but inactive.
  const int switches = mode == 0 ? 1 : -1;
  const int creep_box = Add_Logical_Button_to_PS(x, y, switches, kIdCreep, &v.creep_on);
  Add_Aligned_Connected_Text_to_Button_of_PS(creep_box, x + 20, y + 11, "Kriechzahl berechnen", 0x1000,
                                             0, BLACK_CI, MGREY_CI, 0);
  const int phi_field = Add_Float_to_PS(x + 190, y - 4, 6, "%5.3f", -1, 0, &v.phi);
  y += 24;
  const int shrink_box = Add_Logical_Button_to_PS(x, y, switches, kIdShrink, &v.shrink_on);
  Add_Aligned_Connected_Text_to_Button_of_PS(shrink_box, x + 20, y + 11, "Schwindmaß berechnen"_cp,
                                             0x1000, 0, BLACK_CI, MGREY_CI, 0);
  y += 24;
  Draw_Funny_Text_to_PS(x, y + 14, "¥    = -               ë"_cp, 0x1000, 2);
  const int eps_field = Add_Float_to_PS(x + 70, y, 6, "%5.3f", -1, 0, &v.eps);
  y += 30;
  Draw_Funny_Text_to_PS(x, y + 11, "Zement", 0x1000, 2);
  const int cement_list = Add_Stringlist_to_PS(x + 80, y, 1, kIdCement, 8, 2, 3, &v.cement);
  // Filled in index order, so that the selected line and v.cement agree.
  for (const char* name : kCementNames) Fill_Stringlist_of_PS(cement_list, BLACK_CI, name);
  y += 52;
  Draw_Funny_Text_to_PS(x, y + 14, "relative Luftfeuchte 40% ¾"_cp, 0x1000, 2);
  const int rh_field = Add_Float_to_PS(x + 190, y, 4, "%3.0f", 1, kIdRh, &v.rh);
  Draw_Funny_Text_to_PS(x + 240, y + 14, "¾ 100%"_cp, 0x1000, 2);
  y += 26;
  Draw_Funny_Text_to_PS(x, y + 8, "der Trocknung ausgesetzer", 0x1000, 2);
  Draw_Funny_Text_to_PS(x, y + 22, "Querschnittsumfang", 0x1000, 2);
  const int u_field = Add_Float_to_PS(x + 190, y + 4, 8, "%8.1f", 1, kIdPerimeter, &v.perimeter);
  y += 30;
  Draw_Funny_Text_to_PS(x, y + 14, "Querschnittsfläche"_cp, 0x1000, 2);
  const int a_field = Add_Float_to_PS(x + 190, y, 8, "%8.1f", 1, kIdArea, &v.area);
  y += 26;
  // Both radio buttons write h0_given: 0 derives h0 from the section, 1 takes the typed value.
  Add_Alternativ_Button_to_PS(x, y + 3, 1, kIdFromSection, 1, 0, 0, RADIO_BUTTON_LAYOUT, &v.h0_given);
  Add_Alternativ_Button_to_PS(x + 150, y + 3, 1, kIdGiven, 1, 1, 0, RADIO_BUTTON_LAYOUT, &v.h0_given);
  Draw_Funny_Text_to_PS(x + 20, y + 14, "h   = 2  A  / u =                       cm", 0x1000, 2);
  const int h0_field = Add_Float_to_PS(x + 190, y + 22, 8, "%8.1f", 1, kIdH0, &v.h0);
  y += 50;
  Draw_Funny_Text_to_PS(x, y + 14, "Belastungsbeginn", 0x1000, 2);
  Draw_Funny_Text_to_PS(x + 120, y + 14, "t    =              d", 0x1000, 2);
  const int t0_field = Add_Float_to_PS(x + 160, y, 4, "%3.0f", 1, kIdT0, &v.t0);
  y += 26;
  Draw_Funny_Text_to_PS(x, y + 14, "effektive Kriechzahl", 0x1000, 2);
  const int factor_field = Add_Float_to_PS(x + 190, y, 5, "%4.2f", 1, kIdFactor, &v.factor);

  Add_Single_Button_to_PS(x1 + 16, y2 - 36, 1, kIdBreak, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 138, y2 - 36, 1, 0, 0, "CALC_MATERIAL");
  Add_Single_Button_to_PS(x2 - 50, y2 - 36, 1, kIdOk, nullptr, &PS_OK_RASTER, 0);

  // Fields that do not apply are grey.
  auto activities = [&] {
    // With both switches off no input has an effect, so every input field turns grey.
    const int any = v.creep_on || v.shrink_on ? 1 : -1;
    Change_Activity_PS(cement_list, any);
    Change_Activity_PS(rh_field, any);
    // Area and perimeter are open only while h0 is derived and h0 only while it is given, so a
    // derived value cannot be typed over.
    Change_Activity_PS(u_field, any == 1 && !v.h0_given ? 1 : -1);
    Change_Activity_PS(a_field, any == 1 && !v.h0_given ? 1 : -1);
    Change_Activity_PS(h0_field, any == 1 && v.h0_given ? 1 : -1);
    // Loading age and factor enter the creep coefficient alone.
    Change_Activity_PS(t0_field, v.creep_on ? 1 : -1);
    Change_Activity_PS(factor_field, v.creep_on ? 1 : -1);
    Change_Activity_PS(phi_field, -1);
    Change_Activity_PS(eps_field, -1);
  };
  // Called once before the sheet appears, so that its first display already matches the switches.
  activities();
  Set_Windows_OK_Button(kIdOk);
  Set_Windows_Break_Button(kIdBreak);
  Activate_Prop_Sheet();

  int result = 0;
  for (;;) {
    const int code = Edit_Prop_Sheet();
    if (code == kIdBreak) break;
    if (code == kIdOk) {
      // Section values matter only if something is calculated and h0 is derived from them. Then
      // zero area or perimeter is refused and the sheet stays open.
      if ((v.creep_on || v.shrink_on) && !v.h0_given && (v.perimeter < 0.001 || v.area < 0.001)) {
        PrintMessage("%s", "Querschnittsangaben überprüfen !"_cp);
        continue;
      }
      *creep_on = v.creep_on;
      *shrink_on = v.shrink_on;
      *phi = v.phi;
      *eps = v.eps;
      // Inputs go back only if a calculation used them; with both switches off the caller keeps
      // its old ones.
      if (v.creep_on || v.shrink_on) {
        *cement = v.cement;
        *rh = v.rh;
        *perimeter = v.perimeter;
        *area = v.area;
        *h0 = v.h0_given ? v.h0 : -1.0;
      }
      if (v.creep_on) {
        *t0 = v.t0;
        *factor = v.factor;
      }
      result = 1;
      break;
    }
    // The record is updated first and the activity of the fields follows, before the next wait for
    // input.
    Creep_Sheet_Update(&v);
    activities();
  }
  // Reached after OK and break alike, so a moved sheet opens at its new place in either case. The
  // displacement is read while the sheet still exists.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_cx += dx;
  g_cy += dy;
  Undefine_Prop_Sheet();
  return result;
}
