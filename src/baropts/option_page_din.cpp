// DIN 1045-1 option page: context, material, creep and shrinkage, exposure
// classes, bending and shear design. The check sections follow in
// option_page_din_service.cpp.
#include "baropts/option_page_din.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annex/designation.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/creep_rows.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/design_codes.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "material/material_values.hpp"

// ---- drawing helpers ---------------------------------------------------------

namespace din_page {

namespace {

// Lays out the DIN page of the bar options and applies the rules that tie its options together.
// Bar_Options_Page_DIN derives a context from the running application and then calls one row
// builder per section. A builder takes the current y, adds its controls to the view area and hands
// back the y below them. The controls are bound to Bar_Options_Sheet_Copy, so the builders read
// earlier input from it to decide which rows appear, and write computed or limited values back
// into it. Sections that use material values must therefore follow the concrete rows.
int Prefix_Width(const char* text, int n, int font) {
  if (n <= 0) return 0;
  Pop_RFont(font < 0 ? Bar_Options_Page_Style.normal_font : font);
  const int width = pxQTxX(text, n, nullptr);
  Push_RFont();
  return width;
}

}  // namespace

// Finds the place for a subscript in a text that leaves room for it with two or more blanks. k
// counts these gaps from 0; single blanks do not count, and a long gap counts once, because the
// character before it must not be a blank. In "M       /M     =" gap 0 starts at index 1 and gap 1
// at index 10, right behind the two letters M. If there are too few gaps, the result is the end of
// the text, so "f" gets its subscript behind it.
int Gap_Offset(const char* text, int k, int font) {
  const int n = static_cast<int>(std::strlen(text));
  int found = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (text[i] == ' ' && text[i + 1] == ' ' && (i == 0 || text[i - 1] != ' ')) {
      if (found == k) return Prefix_Width(text, i, font) + 1;
      ++found;
    }
  }
  return Prefix_Width(text, n, font) + 1;
}

void Text(const Din_Page_Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.normal_font,
              colour < 0 ? BLACK_CI : colour, 0);
}
void Small(const Din_Page_Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.small_font, colour < 0 ? BLACK_CI : colour,
              0);
}
void Bold(const Din_Page_Context& c, int x, int y, const char* text, int colour) {
  SV_Add_Text(c.area, x, y, text, Bar_Options_Page_Style.bold_font, colour < 0 ? BLACK_CI : colour,
              0);
}
// sub1 goes into the first gap of main and sub2 into the second, both 2 lower than the text. A
// null subscript is left out. The gaps in main have to be wide enough for the small text, since
// nothing moves the rest of the line.
void Label(const Din_Page_Context& c, int x, int y, const char* main, const char* sub1,
           const char* sub2) {
  Text(c, x, y, main);
  if (sub1) Small(c, x + Gap_Offset(main, 0), y + 2, sub1);
  if (sub2) Small(c, x + Gap_Offset(main, 1), y + 2, sub2);
}
// The view area takes the active state as a pointer to a flag. The bool is therefore mapped to one
// of two lasting flags; the address of the parameter itself would be gone on return.
void Field(const Din_Page_Context& c, int x, int y, double* value, const char* format,
           bool active) {
  SV_Add_Edit_Double(c.area, x, y, value, format, Bar_Options_Page_Style.normal_font, BLACK_CI,
                     active ? &Always_Active : &Never_Active);
}
void Check(const Din_Page_Context& c, int x, int y, const char* label, int* state, bool bold,
           bool active) {
  SV_Add_Check_Box(c.area, x, y, label,
                   bold ? Bar_Options_Page_Style.bold_font : Bar_Options_Page_Style.normal_font,
                   BLACK_CI, state, active ? &Always_Active : &Never_Active);
}
void Radio(const Din_Page_Context& c, int x, int y, const char* label, int value, int* bound,
           bool active) {
  SV_Add_Radio_Button(c.area, x, y, label, Bar_Options_Page_Style.normal_font, BLACK_CI, value,
                      bound, active ? &Always_Active : &Never_Active);
}
void Heading_Band(const Din_Page_Context& c, int y) {
  SV_Add_Filled_Rect(c.area, c.x0 - 5, y - 12, c.x0 + c.W, y + 4,
                     Bar_Options_Page_Style.heading_tint);
}
// Draws just the background on the right half; the caller adds the text. The band for two lines is
// 24 high instead of 18.
void Note_Band(const Din_Page_Context& c, int y, int lines) {
  if (lines > 1)
    SV_Add_Filled_Rect(c.area, c.x0 + c.N - 5, y - 17, c.x0 + c.W, y + 7,
                       Bar_Options_Page_Style.panel_tint);
  else
    SV_Add_Filled_Rect(c.area, c.x0 + c.N - 5, y - 13, c.x0 + c.W, y + 5,
                       Bar_Options_Page_Style.panel_tint);
}
void Note(const Din_Page_Context& c, int y, const char* line1, const char* line2, int colour,
          int shift) {
  // A line longer than the panel leaves room for starts further left, so
  // that the page's right edge (and the view's slider) cuts none of it.
  const int font = Bar_Options_Page_Style.small_font;
  int widest = Get_Text_Width_In_Font(line1, font);
  if (line2) widest = std::max(widest, Get_Text_Width_In_Font(line2, font));
  const int x = std::min(c.x0 + c.N - shift, c.x0 + c.W - 3 - widest);
  if (line2) {
    SV_Add_Filled_Rect(c.area, x - 5, y - 17, c.x0 + c.W, y + 7, Bar_Options_Page_Style.panel_tint);
    Small(c, x, y - 9, line1, colour);
    Small(c, x, y + 3, line2, colour);
  } else {
    SV_Add_Filled_Rect(c.area, x - 5, y - 13, c.x0 + c.W, y + 5, Bar_Options_Page_Style.panel_tint);
    Small(c, x, y, line1, colour);
  }
}
void Group_Label(const Din_Page_Context& c, int y, const char* line1, const char* line2,
                 const char* line3, bool bold) {
  // Default arguments do not apply through a function pointer, so the colour -1 (black) is passed
  // explicitly below.
  auto put = bold ? Bold : Text;
  if (line3) {
    put(c, c.x0, y - 12, line1, -1);
    put(c, c.x0, y, line2, -1);
    put(c, c.x0, y + 12, line3, -1);
  } else {
    put(c, c.x0, y - 6, line1, -1);
    put(c, c.x0, y + 6, line2, -1);
  }
}

}  // namespace din_page

using namespace din_page;

// ---- page state ----------------------------------------------------------------

namespace {

// Click target of the "berechnen" buttons and their values.
int g_click_target = 0;
// The button values start at 1 because 0 in g_click_target means that no click is waiting.
constexpr int kEcm_Button = 1;
constexpr int kFctm_Button = 2;
// Active flags of the two base-reinforcement inputs of application 33.
int g_base_by_area_active = 0;
// Shear_Rows sets both flags anew from Din_Base_Reinf_By_Bars, one to 1 and the other to 0. They
// live at file level because the input controls are given their addresses.
int g_base_by_bars_active = 0;

// Class lists; each text has a buffer of its own.
char g_xc_text[11][5];
char g_xf_text[11][5];
// Room for four characters and the terminator; Fill_Class_List cuts a longer text to fit.
char g_w_text[5][5];
SV_Choice_Entry g_xc[11];
SV_Choice_Entry g_xf[11];
SV_Choice_Entry g_w[5];
SV_Choice_Entry g_stirrup_dia[13];
// Runs parallel to the texts in Fill_Lists: position 5 is 1.2 cm and is shown as 12. The list on
// the page is given 12 entries, so the closing 0 is not offered there.
constexpr double kStirrup_Dia_Cm[13] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4,
                                        1.6, 2.0, 2.5, 2.8, 3.2, 0.0};
SV_Choice_Entry g_concrete[kConcrete_List_Capacity];
SV_Choice_Entry g_rebar[kRebar_List_Capacity];
SV_Choice_Entry g_stirrup[kStirrup_List_Capacity];

// The index is the value stored in Din_Min_Reinf, from 0 for none to 3. The clause texts in
// Bending_Rows use the same index, so entries must not change places here alone.
const SV_Choice_Entry kMin_Reinf_Kinds[4] = {{0, "    keine    "},
                                             {0, "Träger/Stütze"_cp},
                                             {0, "    Träger   "_cp},
                                             {0, "    Stütze   "_cp}};
const SV_Choice_Entry kMin_Reinf_Kinds_80[4] = {
    {0, "    keine    "}, {0, "Platte/Wand  "}, {0, "    Platte   "}, {0, "    Wand     "}};
// The position in this list is what Din_Joint_Surface stores, so reordering would change the
// meaning of saved values.
const SV_Choice_Entry kJoint_Surfaces[4] = {
    {0, "verzahnt  "}, {0, "rau       "}, {0, "glatt     "}, {0, "sehr glatt"}};

// buffers must have at least n elements, as must list; the five characters per text are enforced
// by snprintf.
void Fill_Class_List(const char* const* texts, int n, char (*buffers)[5], SV_Choice_Entry* list) {
  for (int i = 0; i < n; ++i) {
    std::snprintf(buffers[i], 5, "%s", texts[i]);
    list[i] = {0, buffers[i]};
  }
}

void Fill_Lists() {
  static const char* const xc[11] = {"X0 ", "XC1", "XC2", "XC3", "XC4", "XD1",
                                     "XD2", "XD3", "XS1", "XS2", "XS3"};
  static const char* const xf[11] = {"XF1", "XF2", "XF3", "XF4", "XA1", "XA2",
                                     "XA3", "XM1", "XM2", "XM3", "---"};
  static const char* const w[5] = {"WO ", "WF ", "WA ", "WS ", "---"};
  Fill_Class_List(xc, 11, g_xc_text, g_xc);
  Fill_Class_List(xf, 11, g_xf_text, g_xf);
  Fill_Class_List(w, 5, g_w_text, g_w);
  static const char* const dia[13] = {" 6", " 7", " 8", " 9", "10", "12", "14",
                                      "16", "20", "25", "28", "32", " 0"};
  for (int i = 0; i < 12; ++i) g_stirrup_dia[i] = {BLUE_CI, dia[i]};
  g_stirrup_dia[12] = {RED_CI, dia[12]};
}

// Returns the number of entries copied, cut to the capacity of the target. A null source or a
// negative count gives 0 and leaves the target as it was.
int Copy_Grade_List(const Grade_Choice_Item* from, int n, SV_Choice_Entry* to, int capacity) {
  if (!from || n < 0) return 0;
  if (n > capacity) n = capacity;
  for (int i = 0; i < n; ++i) to[i] = {from[i].colour, from[i].text};
  return n;
}

// Choice list at x0 + 90 under a group label.
void Choice(const Din_Page_Context& c, int x, int y, const SV_Choice_Entry* entries, int width,
            int count, int* index, bool active = true) {
  SV_Add_Choice_List(c.area, x, y, entries, Bar_Options_Page_Style.normal_font, width, count, index,
                     active ? &Always_Active : &Never_Active);
}

const char* Din_Or_Fb(const Din_Page_Context& c, const char* din, const char* fb) {
  return c.bridge ? fb : din;
}

// ---- concrete ----------------------------------------------------------

void Concrete_Rows(const Din_Page_Context& c, int concrete_count, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app;
  int y = *yp;
  // The flag counts only where the host names a concrete; it is kept
  // either way, so that a sheet confirmed unchanged stores what it got.
  const bool from_material = w.Din_Concrete_From_Material != 0 && w.Material_Concrete_Known;
  // Written into the sheet so that the list shows the host's concrete and the property lookup
  // below uses it. The list itself is then inactive.
  if (from_material) w.Din_Concrete_Pos = w.Material_Concrete_Pos;
  Bold(c, x0, y, "Betongüte"_cp);
  Choice(c, x0 + 90, y, g_concrete, 10, concrete_count, &w.Din_Concrete_Pos,
         A != 80 && !from_material);
  y += 21;

  int cls = -1;
  double modulus = 0, poisson = 0, factor = 0;
  // Sorts the chosen entry by cls: 0 has a fixed density of 2200, 1 a density between 800 and
  // 2000, and 2 is the entry whose properties are entered freely. modulus, poisson and factor are
  // required by the call but not used here.
  Concrete_List_Properties(c.bridge ? 2 : 1, w.Din_Concrete_Pos, w.Din_Density, &cls, &modulus,
                           &poisson, &factor);
  if (cls == 0) {
    w.Din_Density = 2200.0;
  } else if (cls == 1) {
    // Taken over before the limits are applied, so a material density of 2100 ends up as 2000.
    if (from_material) w.Din_Density = w.Material_Concrete_Density;
    if (w.Din_Density < 800.0) w.Din_Density = 800.0;
    if (w.Din_Density > 2000.0) w.Din_Density = 2000.0;
  }
  if (cls == 1 || cls == 2) {
    Text(c, x0, y, "Rohdichte");
    // For cls 1 the density is open unless it comes from the material; for cls 2 it is open except
    // in application 80.
    Field(c, x0 + 90, y, &w.Din_Density, "    %4.0f", cls == 1 ? !from_material : A != 80);
    Text(c, x0 + 168, y, "kg/m·"_cp);
    y += 21;
  }
  Label(c, x0, y, "Ó"_cp, "");
  Field(c, x0 + 90, y, &w.Din_Alpha, "   %5.3f");
  if (cls != 2) Note(c, y, "Abminderungsbeiwert");
  y += 21;

  if (cls == 2 && A != 80) {
    y += 21;
    SV_Add_Bitmap(c.area, "tools\\bemop_fcd.bmp", x0 + c.N, y - 17, x0 + c.W - 5, y + 4 * 21,
                  WHITE_CI);
    // A click on "berechnen" is served before the fields are added, so the new value is in place
    // for them in this build. Resetting the target makes the click act once; otherwise a later
    // build would overwrite a value the user has typed in since.
    if (g_click_target == kEcm_Button) {
      w.Din_Ecm = Concrete_Ecm(1, 30, w.Din_Fck, w.Din_Density, nullptr);
      g_click_target = 0;
    } else if (g_click_target == kFctm_Button) {
      w.Din_Fctm = Concrete_Fctm(1, 30, w.Din_Fck, w.Din_Density, 0.0);
      g_click_target = 0;
    }
    const struct {
      const char* main;
      const char* sub;
      double* value;
      const char* format;
      const char* unit;
    } rows[] = {{"f", "ck", &w.Din_Fck, "   %5.1f", "MN/m²"_cp},
                {"¥"_cp, "c2", &w.Din_Eps_C2, "   %5.3f", "ë"_cp},
                {"¥"_cp, "c2u", &w.Din_Eps_C2u, "   %5.3f", "ë"_cp},
                {"n", "c", &w.Din_Exponent_N, "   %5.2f", ""}};
    for (const auto& r : rows) {
      Label(c, x0, y, r.main, r.sub);
      // The minus is drawn beside the field and is not part of the number. The exponent n, the one
      // row without a unit, gets neither sign nor unit.
      if (r.unit[0]) Text(c, x0 + 72, y, "-");
      Field(c, x0 + 90, y, r.value, r.format);
      if (r.unit[0]) Text(c, x0 + 168, y, r.unit);
      y += 21;
    }
    // Ecm, with its button.
    Note_Band(c, y);
    SV_Add_Icon_Button(c.area, x0 + c.N, y + 3, kEcm_Button, &g_click_target);
    Label(c, x0 + c.N + 25, y, "E", "cm");
    Text(c, x0 + c.N + 50, y, "berechnen");
    Label(c, x0, y, "E", "cm");
    Field(c, x0 + 90, y, &w.Din_Ecm, "%8.1f");
    Text(c, x0 + 168, y, "MN/m²"_cp);
    y += 21;
    // The tensile strength row depends on the newer options mode; without it Din_Fctm keeps its
    // stored value, since the button that recalculates it is not there either.
    if (c.newer) {
      Note_Band(c, y);
      SV_Add_Icon_Button(c.area, x0 + c.N, y + 3, kFctm_Button, &g_click_target);
      Label(c, x0 + c.N + 25, y, "f", "ctm");
      Text(c, x0 + c.N + 50, y, "berechnen");
      Label(c, x0, y, "f", "ctm");
      Field(c, x0 + 90, y, &w.Din_Fctm, "%8.2f");
      Text(c, x0 + 168, y, "MN/m²"_cp);
      y += 21;
    }
  }
  *yp = y;
}

// ---- creep and shrinkage ---------------------------------------------------

void Creep_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app;
  int y = *yp + 4;
  if (A == 94) {
    Heading_Band(c, y);
    Bold(c, x0, y, "Allgemeines");
    y += 25;
  }
  // Application 80 gets a plain heading instead of the check box, so here the stored
  // Din_Creep_Shrinkage alone decides whether the rows follow.
  if (A == 80)
    Text(c, x0, y, "Kriechen und Schwinden");
  else
    Check(c, x0 + 20, y, "Kriechen und Schwinden", &w.Din_Creep_Shrinkage);
  if (w.Din_Creep_Shrinkage) {
    if (A != 80)
      Text(c, x0 + 165, y,
           (A == 33 || A == 94 || A == 220) ? "(nur für Knicknachweise und Nachweise im GZG)"_cp
                                            : "(nur für Nachweise im GZG)"_cp);
    y += 21;
    Label(c, x0, y, "┌(ý,t   )"_cp, "0k");
    // The field is closed while the coefficient is computed, because the result of
    // Creep_Input_Rows further down replaces its value at each build.
    Field(c, x0 + 90, y, &w.Din_Creep_Coeff, "   %5.3f", !w.Din_Compute_Creep && A != 80);
    // The call names no control, so its place directly after the Field call matters. The same goes
    // for the shrinkage strain below.
    SV_Set_Change_Callback(c.area, Clamp_Non_Negative_Callback);
    Note_Band(c, y);
    SV_Add_Check_Box(c.area, x0 + c.N + 25, y, "┌(ý,t   ) berechnen"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Din_Compute_Creep,
                     &Always_Active);
    Small(c, x0 + c.N + 25 + Gap_Offset("┌(ý,t   ) berechnen"_cp, 0), y + 2, "0k");
    y += 21;
    // The minus turns the strength from the list into the positive fck that the material functions
    // are given. fck and fcm are worked out before the two compute options are tested, because
    // shrinkage needs them even when creep is entered by hand.
    const double fck = -Concrete_List_Strength(w.Din_Concrete_Pos, w.Din_Fck, c.list_code);
    const double fcm = Concrete_Fcm(1, fck, w.Din_Density);
    // The row builder moves y itself: from 100 it returns 192, and the next row starts there.
    if (w.Din_Compute_Creep)
      w.Din_Creep_Coeff = Creep_Input_Rows(c.area, c.W - 20, x0 + 20, &y, fcm, 1);
    if (A == 33 || A == 94) {
      Text(c, x0 + 20, y, "für Knicknachweise:"_cp);
      y += 21;
      Label(c, x0, y, "M       /M", "1perm", "1Ed");
      Field(c, x0 + 90, y, &w.Din_M1perm_Ratio, "  %6.3f");
      y += 21;
      Label(c, x0, y, "┌    ="_cp, "eff");
      Label(c, x0 + 45, y, "┌(ý,t   )"_cp, "0k");
      Label(c, x0 + 110, y, "M       /M     =", "1perm", "1Ed");
      char value[32];
      // Effective creep coefficient, for example 2.5 * 0.6 = 1.500. It must stay below the
      // computation of Din_Creep_Coeff to use the value of this build, and it is shown as text
      // because it is derived and not stored.
      std::snprintf(value, sizeof value, "%.3lf", w.Din_Creep_Coeff * w.Din_M1perm_Ratio);
      Bold(c, x0 + 208, y, value);
      y += 21;
    }
    Label(c, x0, y, "¥"_cp, "cs,ý"_cp);
    Field(c, x0 + 90, y, &w.Din_Shrink_Strain, "  %6.3f", A != 80 && !w.Din_Compute_Shrinkage);
    SV_Set_Change_Callback(c.area, Clamp_Non_Positive_Callback);
    Text(c, x0 + 168, y, "ë"_cp);
    Note_Band(c, y);
    SV_Add_Check_Box(c.area, x0 + c.N + 25, y, "¥      berechnen"_cp,
                     Bar_Options_Page_Style.normal_font, BLACK_CI, &w.Din_Compute_Shrinkage,
                     &Always_Active);
    Small(c, x0 + c.N + 25 + Gap_Offset("¥      berechnen"_cp, 0), y + 2, "cs,ý"_cp);
    y += 21;
    // Din_Compute_Creep is passed as skip_rows: if the creep rows are already on the page, the
    // strain is computed from the same inputs without adding them again. Otherwise the rows are
    // added here and y grows by 71.
    if (w.Din_Compute_Shrinkage)
      w.Din_Shrink_Strain =
          Shrinkage_Input_Rows(c.area, c.W - 20, x0 + 20, &y, fcm, fck, 1, w.Din_Compute_Creep);
  } else {
    y += 21;
  }
  *yp = y + 8;
}

// ---- longitudinal reinforcement ------------------------------------------------

void Rebar_Rows(const Din_Page_Context& c, int rebar_count, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app;
  int y = *yp;
  // The index is negative when the list has no entry for free steel values. The check for >= 0
  // keeps a negative stored position from matching it.
  const int free_pos = Rebar_List_Free_Index(c.list_code, c.plate_strip);
  const bool free = free_pos >= 0 && w.Din_Rebar_Pos == free_pos;
  if (free) y += 7;
  Group_Label(c, y, "Längs-"_cp, "bewehrung", nullptr, true);
  Choice(c, x0 + 90, y, g_rebar, 10, rebar_count, &w.Din_Rebar_Pos, A != 80);
  const bool grade_note = A == 94 || c.bridge;
  if (grade_note && w.Din_Rebar_Pos == 2) Note(c, y, c.list_code == 4 ? "= B500B" : "= B500A");
  y += 21;
  // The four steel values can be edited just for the free entry. For a listed grade the rows are
  // left out and the stored numbers stay unchanged.
  if (free && A != 80) {
    SV_Add_Bitmap(c.area, "tools\\bemop_fyk.bmp", x0 + c.N, y - 17, x0 + c.W - 5, y + 3 * 21,
                  WHITE_CI);
    const struct {
      const char* main;
      const char* sub;
      double* value;
      const char* format;
      const char* unit;
    } rows[] = {{"f", "yk", &w.Din_Rebar_Fyk, "   %5.1f", "MN/m²"_cp},
                {"f", "tk", &w.Din_Rebar_Ftk, "   %5.1f", "MN/m²"_cp},
                {"¥"_cp, "su", &w.Din_Rebar_Eps_Su, "   %5.2f", "ë"_cp},
                {"E", "s", &w.Din_Rebar_Es, "%8.1f", "MN/m²"_cp}};
    for (const auto& r : rows) {
      Label(c, x0, y, r.main, r.sub);
      Field(c, x0 + 90, y, r.value, r.format);
      Text(c, x0 + 168, y, r.unit);
      y += 21;
    }
  }
  *yp = y + 4;
}

// ---- exposure classes ----------------------------------------------------------

void Exposure_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  int y = *yp;
  SV_Add_Filled_Rect(c.area, x0 - 5, y - 13, x0 + c.W, y + 5, Bar_Options_Page_Style.panel_tint);
  Check(c, x0 + 20, y, "Expositionsklasse", &w.Din_Exposure_Given);
  Small(c, x0 + c.N, y, "ohne Einfluss auf die Bemessung");
  y += 21;
  // The lists store their index. In the XF and W lists the last entry "---" stands for no class,
  // whereas the XC list starts with X0 and has no such entry.
  if (w.Din_Exposure_Given) {
    const struct {
      const char* label;
      const SV_Choice_Entry* list;
      int count;
      int* value;
    } rows[] = {{"für Bewehrungskorrosion"_cp, g_xc, 11, &w.Din_Exposure_XC},
                {"für Betonangriff"_cp, g_xf, 11, &w.Din_Exposure_XF},
                {"für Betonkorrosion"_cp, g_w, 5, &w.Din_Exposure_W}};
    for (const auto& r : rows) {
      Text(c, x0 + 20, y, r.label);
      Choice(c, x0 + 180, y, r.list, 3, r.count, r.value);
      y += 21;
    }
  }
  *yp = y + 4;
}

// ---- bending ------------------------------------------------------------------

void Bending_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app;
  int y = *yp;
  Heading_Band(c, y);
  Bold(c, x0, y, "Biegebemessung");
  y += 25;
  // Plain concrete leaves the heading without options. The stored values are not cleared, so they
  // are back once the option is switched off.
  if (w.Din_Plain_Concrete) {
    *yp = y;
    return;
  }

  // Applications with one kind of member get a check box with its name; the others get a list of
  // four kinds. Both write Din_Min_Reinf, so 1 means "ticked" in the first case and "both kinds"
  // in the second.
  const char* box = A == 58                ? "für Platten"_cp
                    : A == 32              ? "für Träger/Platten"_cp
                    : A == 104             ? "für Träger"_cp
                    : A == 56              ? "für Wände"_cp
                    : (A == 33 || A == 94) ? "für Stützen"_cp
                                           : nullptr;
  Group_Label(c, y, "Mindest-", "bewehrung");
  if (A != 94) Note_Band(c, y);
  const char* note = nullptr;
  if (box) {
    Check(c, x0 + 103, y, box, &w.Din_Min_Reinf);
    // The clause is named while the box is ticked. Application 94 has a box but no case here, so
    // its note stays empty.
    if (w.Din_Min_Reinf == 1) {
      switch (A) {
        case 58:
        case 32:
          note = "gemäß DIN 1045-1, 13.1.1"_cp;
          break;
        case 104:
          note = Din_Or_Fb(c, "gemäß DIN 1045-1, 13.1.1"_cp, "gemäß DIN-Fb 102, 5.4.2.1.1"_cp);
          break;
        case 56:
          note = "gemäß DIN 1045-1, 13.7.1"_cp;
          break;
        case 33:
          note = "gemäß DIN 1045-1, 13.5.2"_cp;
          break;
        default:
          break;
      }
    }
  } else {
    Choice(c, x0 + 90, y, A == 80 ? kMin_Reinf_Kinds_80 : kMin_Reinf_Kinds, 10, 4,
           &w.Din_Min_Reinf);
    static const char* const din[4] = {nullptr, "gemäß DIN 1045-1, 13.1.1/13.5.2"_cp,
                                       "gemäß DIN 1045-1, 13.1.1"_cp,
                                       "gemäß DIN 1045-1, 13.5.2"_cp};
    static const char* const fb[4] = {nullptr, "gemäß DIN-Fb 102, 5.4.2.1.1/5.4.1.2.1"_cp,
                                      "gemäß DIN-Fb 102, 5.4.2.1.1"_cp,
                                      "gemäß DIN-Fb 102, 5.4.1.2.1"_cp};
    static const char* const plate[4] = {nullptr, "gemäß DIN 1045-1, 13.1.1/13.7.1"_cp,
                                         "gemäß DIN 1045-1, 13.1.1"_cp,
                                         "gemäß DIN 1045-1, 13.7.1"_cp};
    const int v = w.Din_Min_Reinf;
    // The range test protects the tables of four from a stored value outside the list, and 0 needs
    // no clause. The bridge texts serve application 115, which arrives here as 105; 114 arrives as
    // 104 and was handled by the check box above.
    if (v >= 1 && v <= 3) note = A == 80 ? plate[v] : (c.bridge && A == 105) ? fb[v] : din[v];
  }
  if (note) Small(c, x0 + c.N, y, note);
  y += 21;

  if (A == 32) {
    Text(c, x0, y, "Mindestmoment");
    y += 21;
    Note_Band(c, y);
    Check(c, x0 + 40, y, "am Auflageranschnitt", &w.Din_Min_Moment_Face);
    if (w.Din_Min_Moment_Face) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, 8.2(5)"_cp);
    y += 21;
    Note_Band(c, y);
    Check(c, x0 + 40, y, "am frei drehbaren Endauflager", &w.Din_Min_Moment_Free_End);
    if (w.Din_Min_Moment_Free_End) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, 13.2.1(1)"_cp);
    y += 21;
    Note_Band(c, y);
    Check(c, x0 + 20, y, "max. Druckzonenverhältnis"_cp, &w.Din_Max_Compression_Zone);
    if (w.Din_Max_Compression_Zone) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, 8.2(3)"_cp);
    y += 21;
  }
  // Application 35 sees this row too, since the page function turns it into 33.
  if (A == 32 || A == 33) {
    Check(c, x0 + 20, y, "Querschnittsausnutzung (Sicherheitsnachweis)", &w.Din_Utilisation_Check);
    y += 21;
  }
  if (A == 94) {
    Check(c, x0 + 20, y, "Knicknachweis", &w.Din_Buckling_Check);
    Note(c, y, "mit dem Modellstützenverfahren"_cp);
    y += 21;
  }
  *yp = y + 4;
}

// ---- shear ---------------------------------------------------------------------

void Lever_Arm_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app;
  int y = *yp;
  // These applications choose the lever arm here in one of three modes. The newer forms in the
  // second branch just state the rule, refer to the "Nachweisoptionen" and ask for the cover; the
  // remaining applications get no lever arm rows.
  if (A == 56 || A == 58 || A == 32) {
    Group_Label(c, y + 15, "innerer", "Hebelarm");
    Radio(c, x0 + 103, y, "z aus Biegebemessung", 0, &w.Din_Lever_Arm_Mode);
    Radio(c, x0 + 103, y + 15, "z = 0.9 d ¾ d - 2 c"_cp, 1, &w.Din_Lever_Arm_Mode);
    // The subscript is a text of its own laid over the label, so the string measured here must
    // stay equal to the one of the radio button. This label has no double blank, hence the
    // subscript goes to its end, behind the c.
    Small(c, x0 + 103 + Gap_Offset("z = 0.9 d ¾ d - 2 c"_cp, 0), y + 17, "v,D");
    Radio(c, x0 + 103, y + 30, "z aus Biegebemessung ¾ d - 2 c"_cp, 2, &w.Din_Lever_Arm_Mode);
    Small(c, x0 + 103 + Gap_Offset("z aus Biegebemessung ¾ d - 2 c"_cp, 0), y + 32, "v,D");
    y += 51;
    Label(c, x0 + 103, y, "mit c", "v,D");
    if (A == 32) {
      Text(c, x0 + 160, y, "Betondeckung auf der Druckseite");
      y += 21;
      Note_Band(c, y);
      Check(c, x0 + 20, y, "auflagernahe Einzellasten", &w.Din_Loads_Near_Support);
      if (w.Din_Loads_Near_Support) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, 10.3.2(2)"_cp);
    } else {
      // Mode 0 takes the lever arm from the bending design without the cover, so the field is open
      // for modes 1 and 2.
      Field(c, x0 + 160, y, &w.Din_Cover_Compression, " %3.1f", w.Din_Lever_Arm_Mode > 0);
      Text(c, x0 + 200, y, "cm");
      y += 21;
      Note_Band(c, y);
      // The two blanks after the V make the gap only if they stay at the end or inside the label;
      // without them the subscript simply follows the text.
      Check(c, x0 + 20, y, "OHNE min V", &w.Din_Without_Min_VRdct);
      Small(c, x0 + 20 + Gap_Offset("OHNE min V", 0), y + 2, "Rdct");
      if (!w.Din_Without_Min_VRdct)
        Small(c, x0 + c.N, y,
              Get_DIN_1045_1_Edition() ? "gemäß DIN-Fb 102, 4.3.2.3 (1)*P"_cp
                                       : "gemäß DIN 1045-1, 10.3.3(1)"_cp);
    }
    y += 25;
  } else if (c.newer && (A == 103 || A == 104 || A == 220 || A == 105 || A == 242 || A == 33)) {
    // Selects the wording: these three applications show a choice between two rules, the others a
    // lever arm of 0.9 d per direction.
    const bool form2 = A == 103 || A == 104 || A == 220;
    Group_Label(c, y + 8, "innerer", "Hebelarm");
    if (form2) {
      Text(c, x0 + 103, y, "z aus Biegebemessung");
      Note(c, y, "s. Nachweisoptionen");
      y += 15;
      Label(c, x0 + 103, y, "z = 0.9 d ¾ d - 2 c"_cp, "v,D");
      y += 15;
      Label(c, x0 + 103, y, "z aus Biegebemessung ¾ d - 2 c"_cp, "v,D");
    } else {
      Text(c, x0 + 103, y, "z = 0.9 d (je Richtung)");
      Note(c, y, "s. Nachweisoptionen");
      y += 15;
      Label(c, x0 + 103, y, "z = 0.9 d - 2 c", "v,D");
    }
    y += 21;
    // A cover of practically zero is replaced at each build, so an entry of 0 comes back as 3.0
    // cm. This keeps the condition c > 0 that the note beside the field states.
    if (w.Din_Cover_Compression < 0.01) w.Din_Cover_Compression = 3.0;
    Label(c, x0 + 103, y, "mit c", "v,D");
    Field(c, x0 + 160, y, &w.Din_Cover_Compression, " %3.1f");
    Text(c, x0 + 200, y, "cm");
    Note(c, y, "Betondeckung zur Druckbew. (c    > 0)");
    // Measured in the small font because Note draws in it; with the normal font the subscript
    // would miss its gap.
    Small(c,
          x0 + c.N +
              Gap_Offset("Betondeckung zur Druckbew. (c    > 0)", 0,
                         Bar_Options_Page_Style.small_font),
          y + 2, "v,D");
    y += 25;
  }
  *yp = y;
}

// Adds the shear section from top to bottom. Later rows depend on the strip option set further up,
// so the order of the blocks matters. With shear design off or plain concrete the heading check
// box is all that remains, which lets the user switch the design back on.
void Shear_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0, A = c.app, K = c.kind;
  int y = *yp;
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Schubbemessung", &w.Din_Shear_Design, true);
  y += 25;
  if (!w.Din_Shear_Design || w.Din_Plain_Concrete) {
    *yp = y;
    return;
  }

  if (A != 32) {
    int n = 0;
    const Grade_Choice_Item* list = Build_Stirrup_List(c.list_code, &n, c.plate_strip);
    const int count = Copy_Grade_List(list, n, g_stirrup, kStirrup_List_Capacity);
    // Moves a stored position off a separator line of the list before the choice is shown, so that
    // the selection is a real grade.
    w.Din_Stirrup_Pos = Rebar_List_Skip_Separator(w.Din_Stirrup_Pos, c.list_code);
    Group_Label(c, y, "Schub-", "bewehrung", nullptr, true);
    Choice(c, x0 + 90, y, g_stirrup, 10, count, &w.Din_Stirrup_Pos, A != 80);
    y += 25;
  }

  if (A == 33) {
    const bool bars = w.Din_Base_Reinf_By_Bars == 1;
    g_base_by_area_active = bars ? 0 : 1;
    g_base_by_bars_active = bars ? 1 : 0;
    // With bars chosen, the area is derived from diameter and spacing at each build and its own
    // field is closed. A position outside 0 to 11 counts as diameter 0 and gives no reinforcement.
    if (bars) {
      const int p = w.Din_Base_Stirrup_Dia_Pos;
      const double d = (p >= 0 && p < 12) ? kStirrup_Dia_Cm[p] : 0.0;
      const double s = w.Din_Base_Stirrup_Spacing;
      // Two legs of d² * pi / 4 per stirrup, divided by the spacing in metres. For d = 0.8 cm and
      // s = 20 cm this is 1.005 / 0.2 = 5.03 cm²/m. The limit on s avoids a division by zero.
      w.Din_Shear_Base_Reinf = s <= 0.001 ? 0.0 : d * d * M_PI / 2.0 / (s * 0.01);
    }
    // Despite their names, on is the colour of the area input and off that of the bar input. With
    // bars chosen, on is grey and off black, so the input that does not count is the grey one.
    const int on = bars ? DGREY_CI : BLACK_CI, off = bars ? BLACK_CI : DGREY_CI;
    Group_Label(c, y, "Grund-", "bewehrung", nullptr, true);
    SV_Add_Radio_Button(c.area, x0 + 103, y, "", Bar_Options_Page_Style.normal_font, BLACK_CI, 0,
                        &w.Din_Base_Reinf_By_Bars, &Always_Active);
    SV_Add_Edit_Double(c.area, x0 + 108 + 15, y, &w.Din_Shear_Base_Reinf, "%6.2f",
                       Bar_Options_Page_Style.normal_font, on, &g_base_by_area_active);
    SV_Add_Text(c.area, x0 + 190, y, "cm²/m"_cp, Bar_Options_Page_Style.normal_font, on, 0);
    SV_Add_Text(c.area, x0 + 270, y - 15, "î"_cp, Bar_Options_Page_Style.normal_font, off, 0);
    SV_Add_Radio_Button(c.area, x0 + 250, y, "     ", Bar_Options_Page_Style.normal_font, BLACK_CI,
                        1, &w.Din_Base_Reinf_By_Bars, &Always_Active);
    SV_Add_Choice_List(c.area, x0 + 270, y, g_stirrup_dia, Bar_Options_Page_Style.normal_font, 2,
                       12, &w.Din_Base_Stirrup_Dia_Pos, &g_base_by_bars_active);
    SV_Add_Text(c.area, x0 + 320, y, "/", Bar_Options_Page_Style.normal_font, off, 0);
    SV_Add_Edit_Double(c.area, x0 + 340, y, &w.Din_Base_Stirrup_Spacing, "%4.0f", 0, off,
                       &g_base_by_bars_active);
    SV_Add_Text(c.area, x0 + 385, y, "cm", Bar_Options_Page_Style.normal_font, off, 0);
    y += 25;
  }

  // Din_Slab_Strip alone would not do for the test further down, because the second branch uses
  // the same field for another option. This flag is set just when the strip box is on the page and
  // ticked.
  bool strip_shown_and_set = false;
  if (c.plate_strip && A != 32) {
    Note_Band(c, y);
    Check(c, x0 + 20, y, "Bemessung als Plattenstreifen", &w.Din_Slab_Strip);
    if (w.Din_Slab_Strip) {
      Small(c, x0 + c.N, y,
            Din_Or_Fb(c, "gemäß DIN 1045-1, 13.3.3(2)"_cp, "gemäß DIN-Fb 102, 5.4.3.3(2)*P"_cp));
      strip_shown_and_set = true;
    }
    y += 21;
  } else if (!c.plate_strip && A != 32 && A != 56 && A != 58) {
    Note_Band(c, y);
    // Here the field shared with the strip option means that the minimum shear reinforcement is
    // dropped. That is why the clause is named while the box is not ticked.
    Check(c, x0 + 20, y, "OHNE Mindestbewehrung", &w.Din_Slab_Strip);
    if (!w.Din_Slab_Strip)
      Small(c, x0 + c.N, y,
            A == 80 ? "gemäß DIN 1045-1, 13.3.3(2)"_cp
                    : Din_Or_Fb(c, "gemäß DIN 1045-1, 13.2.3(5)"_cp,
                                "gemäß DIN-Fb 102, 5.4.2.2(3)*P"_cp));
    y += 21;
  }
  // Avoiding shear reinforcement is offered in application 80, in application 32 for kind 7 or a
  // ticked strip, and elsewhere when the strip box above is shown and ticked.
  const bool avoid =
      A == 80 || (A == 32 ? (K == 7 || (c.plate_strip && w.Din_Slab_Strip)) : strip_shown_and_set);
  if (avoid) {
    Check(c, x0 + 20, y, "Schubbewehrung vermeiden", &w.Din_Avoid_Shear_Reinf);
    if (w.Din_Avoid_Shear_Reinf) Small(c, x0 + c.N, y, "Erhöhung der Längsbewehrung !!"_cp, c.red);
    y += 21;
  }
  if (y != *yp) y += 4;

  Lever_Arm_Rows(c, &y);

  // Strut angle.
  Group_Label(c, y + 10, "Druck-", "streben-", "winkel");
  Check(c, x0 + 103, y, "minimiert", &w.Din_Strut_Angle_Minimised);
  // The simplified form is a variant of the minimised angle, so it is offered just with it. The
  // angle field below is closed at the same time but keeps its value.
  if (A != 32 && w.Din_Strut_Angle_Minimised)
    Check(c, x0 + 203, y, "vereinfacht", &w.Din_Strut_Simplified);
  y += 21;
  Field(c, x0 + 90, y, &w.Din_Strut_Angle, "  %6.2f", !w.Din_Strut_Angle_Minimised);
  Text(c, x0 + 168, y, "°"_cp);
  y += 25;
  // Unlike strip_shown_and_set this also holds for application 32, which gets no strip box in this
  // section. The test of plate_strip excludes the other meaning of the field, which occurs when
  // plate_strip is false.
  const bool strip_set = c.plate_strip && w.Din_Slab_Strip;
  if (A == 80 || strip_set) {
    Group_Label(c, y, "Bewehrungs-", "winkel");
    Field(c, x0 + 90, y, &w.Din_Stirrup_Angle, "  %6.2f");
    Text(c, x0 + 168, y, "°"_cp);
    y += 25;
  }
  // Kinds 1 and 2 get the joint rows in applications 104 and 220, kind 3 in 220 alone, and
  // application 32 for any kind. All of this requires the newer options mode.
  const bool joint_group = c.newer && (A == 32 || (A == 220 && K == 3) ||
                                       ((A == 104 || A == 220) && (K == 1 || K == 2)));
  if (joint_group || strip_set) {
    Check(c, x0 + 20, y, "Verbundfuge", &w.Din_Shear_Joint);
    y += 21;
    // The details follow when the joint is ticked. A width of 0 stands for the web width, and
    // application 32 also asks for the position, where 0 means a joint in the tension zone.
    if (w.Din_Shear_Joint) {
      Group_Label(c, y, "Ober-", "fläche"_cp);
      Choice(c, x0 + 90, y, kJoint_Surfaces, 10, 4, &w.Din_Joint_Surface);
      if (A != 32) Check(c, x0 + 243, y, "Zug senkrecht zur Fuge", &w.Din_Tension_Across_Joint);
      y += 25;
      if (joint_group) {
        Group_Label(c, y, "Fugen-", "breite");
        Field(c, x0 + 90, y, &w.Din_Joint_Width, "  %6.1f");
        Text(c, x0 + 168, y, "cm");
        Note(c, y, "(= 0: Stegbreite)");
        y += 25;
        if (A == 32) {
          Group_Label(c, y, "Lage der", "Fuge");
          Field(c, x0 + 90, y, &w.Din_Joint_Position, "  %6.1f");
          Text(c, x0 + 168, y, "cm");
          Note(c, y, "von oben, Überzug: von unten (= 0: im Zugbereich)"_cp);
          y += 25;
        }
      }
    }
  }
  if (A == 32) {
    SV_Add_Line(c.area, x0, y - 14, x0 + c.W - 60, y - 14, BLACK_CI);
    Note_Band(c, y);
    Check(c, x0 + 20, y, "gestaffelte Bügelbewehrung"_cp, &w.Din_Staggered_Stirrups);
    if (w.Din_Staggered_Stirrups) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, Tabelle 31"_cp);
    y += 21;
    Note_Band(c, y);
    Check(c, x0 + 20, y, "Deckungslinie einschneiden", &w.Din_Cut_Cover_Line);
    if (w.Din_Cut_Cover_Line) Small(c, x0 + c.N, y, "gemäß DIN 1045-1, 13.2.3(9)"_cp);
    y += 25;
    // The share of reinforcement moved into the flanges applies per flange side and is asked for
    // with kinds 1 and 2 of application 32.
    if (K == 1 || K == 2) {
      Bold(c, x0, y, "Plattenbalken / Überzug"_cp);
      y += 21;
      Text(c, x0, y - 6, "Anteil der in die Flansche");
      Text(c, x0, y + 6, "ausgelagerten Bewehrung");
      Text(c, x0 + 180, y, "je Flanschseite");
      Field(c, x0 + 274, y, &w.Din_Flange_Reinf_Share, "%4.1f");
      Text(c, x0 + 320, y, "%");
      y += 21;
      Text(c, x0, y, "(wird           bemessen)");
      // Fills the gap left in the line before with a bold word at a fixed offset of 42. If the
      // wording changes, gap and offset have to be adjusted together.
      Bold(c, x0 + 42, y, "nicht");
      y += 25;
    }
  }
  if (c.newer && (K == 4 || K == 5)) {
    Group_Label(c, y, "Wirksamkeits-", "faktor");
    Field(c, x0 + 90, y, &w.Din_Hoop_Factor, "    %4.2f");
    if (A == 33) Note(c, y, "gilt nur für Kreisquerschnitte"_cp);
    y += 25;
  }
  // A wall thickness of 0 is a valid entry and means the value according to the clause named in
  // the note.
  if (c.newer && (A == 33 || A == 104 || A == 105 || A == 242)) {
    Text(c, x0, y, "Torsion:");
    y += 21;
    Group_Label(c, y, "effektive", "Wanddicke");
    Field(c, x0 + 90, y, &w.Din_Torsion_Wall, "  %6.2f");
    Text(c, x0 + 168, y, "cm");
    Note(c, y,
         Din_Or_Fb(c, "(= 0: gemäß DIN 1045-1, 10.4.2(2))"_cp,
                   "(= 0: gemäß DIN-Fb 102, 4.3.3.1(6)*P)"_cp));
    y += 25;
  }
  *yp = y;
}

}  // namespace

// ---- the page ----------------------------------------------------------------------------

void Bar_Options_Page_DIN(int area, int kind) {
  // The raw number is needed just to derive the context; the builders test c.app and c.bridge. 114
  // becomes 104 and 115 becomes 105 with bridge set, and 35 becomes 33.
  const int raw = CurOb_Application_Number();
  Din_Page_Context c{};
  c.area = area;
  c.kind = kind;
  c.bridge = raw == 114 || raw == 115;
  c.app = c.bridge ? raw - 10 : raw == 35 ? 33 : raw;
  c.newer = Get_Bar_Options_Mode() >= 2;
  const int A = c.app;
  // Stored grade positions are indexes into the list of this code. The list builders and the
  // position functions must therefore be given the same code, or a position would point to another
  // grade.
  c.list_code = (A == 32 || A == 56) ? 2 : A == 94 ? 7 : c.bridge ? 4 : 1;
  c.plate_strip = c.newer && (A == 32 || (A == 220 && kind == 3));
  // This flag and fatigue_group are not read by the row builders here; they travel in the context
  // to Bar_Options_Page_DIN_Checks.
  c.crack_limit = !(A == 242 && !c.newer);
  c.fatigue_group = A != 56 && A != 58 && A != 84 && A != 94;
  const bool materials = A != 32 && A != 58 && A != 94;

  Fill_Lists();
  // Must come before the first drawing call, since the helpers take their fonts and tints from the
  // style.
  Set_Bar_Options_Page_Style();
  c.red = Nearest_RGB_Color(255, 0, 0);
  const Bar_Options_Page_Layout_State& L = Bar_Options_Page_Layout;
  c.x0 = L.left;
  c.W = L.page_width;
  c.N = L.half_width;

  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  // Application 58 keeps the items already in the area, and this page adds to them. The clearing
  // comes before the test below, so that without a design member the other applications show an
  // empty page.
  if (A != 58) SV_Clear_Items(area);
  if (!w.Design_Member) return;

  int y = L.top;
  const int x0 = c.x0;
  if (A != 94) {
    SV_Add_Filled_Rect(area, x0 - 5, y - 12, x0 + c.W, y + 4, Bar_Options_Page_Style.title_tint);
    char title[96];
    std::snprintf(title, sizeof title, "Nachweise nach %s",
                  Code_Designation(c.bridge ? kCode_DIN_Fb_102 : kCode_DIN_1045_1, 0, 1));
    Bold(c, x0, y, title, WHITE_CI);
    y += 25;
  }

  int concrete_count = 0, rebar_count = 0;
  // The builders give the counts: call them before the counts are read.
  const Grade_Choice_Item* concrete = Build_Concrete_List(c.list_code, &concrete_count);
  Copy_Grade_List(concrete, concrete_count, g_concrete, kConcrete_List_Capacity);
  // Copy_Grade_List has cut the copy at the capacity, and its result is not used here. The count
  // must be cut the same way, or the choice list would run past the copied entries.
  if (concrete_count > kConcrete_List_Capacity) concrete_count = kConcrete_List_Capacity;
  const Grade_Choice_Item* rebar = Build_Rebar_List(c.list_code, &rebar_count, c.plate_strip);
  Copy_Grade_List(rebar, rebar_count, g_rebar, kRebar_List_Capacity);
  if (rebar_count > kRebar_List_Capacity) rebar_count = kRebar_List_Capacity;
  // Done before the rows are built, because they compare the positions with list entries and look
  // up material properties by them.
  w.Din_Concrete_Pos = Concrete_List_Skip_Separator(w.Din_Concrete_Pos, c.list_code);
  w.Din_Rebar_Pos = Rebar_List_Skip_Separator(w.Din_Rebar_Pos, c.list_code);

  if (w.Material_Concrete_Known) {
    Check(c, x0 + 20, y, "Betongüte entspr. Materialdaten"_cp, &w.Din_Concrete_From_Material);
    y += 21;
  }

  // Applications without material rows get the same density of 2200 that Concrete_Rows sets for
  // cls 0, so that an older value in the sheet has no effect.
  if (materials)
    Concrete_Rows(c, concrete_count, &y);
  else
    w.Din_Density = 2200.0;

  // Has to follow the concrete rows: it takes the strength from the chosen position and uses the
  // density after its limits have been applied.
  if (Get_Bar_Options_Creep_Group() && c.newer) Creep_Rows(c, &y);
  if (materials) Rebar_Rows(c, rebar_count, &y);
  if (Get_Bar_Options_Exposure_Group()) Exposure_Rows(c, &y);

  // Application 84 has no bending section, so its minimum reinforcement is forced to 0. With plain
  // concrete the stored value is left alone, just as Bending_Rows does.
  if (A != 84)
    Bending_Rows(c, &y);
  else if (!w.Din_Plain_Concrete)
    w.Din_Min_Reinf = 0;
  if (A != 94) Shear_Rows(c, &y);

  // Continues the page below the last row added here, with the same context.
  Bar_Options_Page_DIN_Checks(c, y);
}
