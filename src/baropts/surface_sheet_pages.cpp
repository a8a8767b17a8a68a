// Register pages of the surface design options: general data and the
// checks after DIN 1045 (7.88), DIN 1045-1 (DIN-Fb 102) and Eurocode 2.
#include <cstdio>

#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/surface_sheet.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/desktop.h"
#include "host/winlib.h"
#include "material/grade_lists.hpp"

namespace {

// The controls get pointers into this sheet copy, so page edits land here, and the pages also read
// it while building to decide which rows to show.
Surface_Options_Sheet_Values& w = Surface_Options_Sheet_Copy;
const Bar_Options_Page_Style_State& st = Bar_Options_Page_Style;
// Shared default for the active pointer of the helpers below. Passing the address of a switch in
// the sheet copy instead ties a control to that switch. Changing this value would affect each
// control that uses the default.
int g_active = 1;

// Negative values for font and colour are the "not given" marks and fall back to the normal font
// and black, so a caller can set a colour without naming a font only by passing -1 first.
void Text(int v, int x, int y, const char* t, int font = -1, int colour = -1) {
  SV_Add_Text(v, x, y, t, font < 0 ? st.normal_font : font, colour < 0 ? BLACK_CI : colour, 0);
}
void Bold(int v, int x, int y, const char* t) { Text(v, x, y, t, st.bold_font); }
void Field(int v, int x, int y, double* value, const char* format, bool not_negative = false,
           int* active = &g_active) {
  // The callback call names the view but not the edit field, so it has to stay directly behind the
  // add it belongs to.
  SV_Add_Edit_Double(v, x, y, value, format, st.normal_font, BLACK_CI, active);
  if (not_negative) SV_Set_Change_Callback(v, Clamp_Non_Negative_Callback);
}
void Band(int v, int y, int colour) {
  // Spans 12 above to 4 below the text line y, so Band(v, 20, ...) covers 8 to 24. Callers add the
  // band first and then the label that sits on it.
  SV_Add_Filled_Rect(v, 7, y - 12, Surface_Sheet.page_width + 12, y + 4, colour);
}
void Choice(int v, int x, int y, const SV_Choice_Entry* e, int n, int width, int* index,
            int* active = &g_active) {
  // The index is zero-based: in the general page, Net_Type 1 picks the second entry and the switch
  // there draws the matching picture. Reordering a list therefore changes the meaning of stored
  // values.
  SV_Add_Choice_List(v, x, y, e, st.normal_font, width, n, index, active);
}
void Check(int v, int x, int y, const char* label, int* state, bool bold = false,
           int* active = &g_active) {
  SV_Add_Check_Box(v, x, y, label, bold ? st.bold_font : st.normal_font, BLACK_CI, state, active);
}

// Starts a page: style, empty view; false when the position is not designed.
bool Begin(int v) {
  Set_Bar_Options_Page_Style();
  SV_Clear_Items(v);
  return w.r.Design_Switch != 0;
}

// Grade lists copied into choice entries that outlive the build.
struct Grade_Choices {
  SV_Choice_Entry e[64];
  int n = 0;
  void From(const Grade_Choice_Item* items, int count) {
    // Clamps to the size of e: a count of -1 gives 0 entries and 70 gives 64, with the rest of the
    // list dropped.
    n = count < 0 ? 0 : count > 64 ? 64 : count;
    for (int i = 0; i < n; ++i) e[i] = {items[i].colour, items[i].text};
  }
};
// g_rebar serves two lists on the DIN 1045 page, the longitudinal and the shear reinforcement, so
// refilling it changes both.
Grade_Choices g_concrete, g_rebar;

}  // namespace

// ---- Allgemein --------------------------------------------------------------

void Surface_Options_Page_General(int v) {
  // Does not go through Begin, because this page holds the design switch itself. It must still be
  // drawn when design is off, or the user could not turn it on again.
  Set_Bar_Options_Page_Style();
  SV_Clear_Items(v);
  Band(v, 20, st.heading_tint);
  Check(v, 32, 20, "Die Position soll bemessen werden", &w.r.Design_Switch, true);
  if (!w.r.Design_Switch) {
    SV_Finish(v);
    return;
  }
  static char rho[2] = {static_cast<char>(0xCB), 0};
  char ratio[48];
  std::snprintf(ratio, sizeof ratio, "maximaler Bewehrungsgrad: max %s", rho);
  Text(v, 12, 45, ratio);
  Field(v, 222, 45, &w.r.Max_Reinf_Ratio, "%5.1f");
  Text(v, 277, 45, "%");
  static const SV_Choice_Entry kMethod[] = {
      {0, "Baumann"}, {0, "EC 2 (6.92)"}, {0, "Thürlimann"_cp}};
  static const SV_Choice_Entry kArrangement[] = {{0, "Zugbewehrung"}, {0, "symm. Bewehrung"}};
  static const SV_Choice_Entry kNet[] = {
      {0, "orthogonal"}, {0, "radialsymmetrisch"}, {0, "schiefwinklig"}, {0, "aufgefächert "_cp}};
  const int a = w.effective;
  // y is the running text line; optional rows push the later ones down. With a = 104 it goes 66,
  // 108 after the method, 150 after the arrangement and 192 after the directions, so the first
  // block title lands on 218.
  int y = 66;
  if (a == 103 || a == 104 || a == 94) {
    Text(v, 12, y, "Schnittgrößentransformation nach"_cp);
    Choice(v, 20, y + 21, kMethod, 3, 12, &w.transform_method);
    y += 42;
  }
  Text(v, 12, y, "Bewehrungsanordnung");
  Choice(v, 20, y + 21, kArrangement, 2, 12, &w.r.Rebar_Arrangement);
  y += 42;
  const int W = Surface_Sheet.page_width;
  const char* minus = "z-";
  const char* plus = "z+";
  // This case has a fixed picture and no choice of directions, so Net_Type is neither shown nor
  // read, and the face labels change from z to n.
  if (a == 121) {
    SV_Add_Bitmap(v, "tools\\fwbemop_Richt.bmp", 252, 60, W + 12, 440, WHITE_CI);
    minus = "n-";
    plus = "n+";
  } else {
    Text(v, 12, y, "Bewehrungsrichtungen");
    Choice(v, 20, y + 21, kNet, 4, 12, &w.r.Net_Type);
    y += 42;
    // The fields are placed on top of the picture, so their coordinates belong to the bitmap
    // rectangle and must move with it. Net_Type is read while building; a new choice shows its
    // picture and fields once the page is built again.
    switch (w.r.Net_Type) {
      case 1:
        SV_Add_Bitmap(v, "tools\\fwbemop_Richt2.bmp", 252, 85, W + 12, 325, WHITE_CI);
        Field(v, 356, 225, &w.r.Centre_X0, "%5.2f");
        Field(v, 356, 246, &w.r.Centre_Y0, "%5.2f");
        break;
      case 2:
        SV_Add_Bitmap(v, "tools\\fwbemop_Richt3.bmp", 252, 85, W + 12, 325, WHITE_CI);
        Field(v, 362, 224, &w.r.Angle_Alpha, "%6.2f");
        Field(v, 362, 245, &w.r.Angle_Beta, "%6.2f");
        break;
      case 3:
        SV_Add_Bitmap(v, "tools\\fwbemop_Richt4.bmp", 242, 90, W + 12, 325, WHITE_CI);
        Field(v, 390, 208, &w.r.Centre_X0, "%5.2f");
        Field(v, 390, 229, &w.r.Centre_Y0, "%5.2f");
        Field(v, 278, 229, &w.r.Angle_Alpha, "%6.2f");
        break;
      // Takes the orthogonal net (0) and also a stored value outside the list, so there is always
      // a picture and one angle to edit.
      default:
        SV_Add_Bitmap(v, "tools\\fwbemop_Richt1.bmp", 272, 80, W + 12, 320, WHITE_CI);
        Field(v, 354, 233, &w.r.Angle_Alpha, "%6.2f");
        break;
    }
  }
  // Captures y by reference and leaves it on the last row, 89 further down: 26 to the title and 63
  // to the bottom-face row. Starting from 192, the title is at 218 and the rows at 260 and 281.
  // The pointers go in as top 1, top 2, bottom 1, bottom 2.
  const auto block = [&](const char* title, double* m1, double* m2, double* p1, double* p2,
                         const char* format, const char* unit) {
    y += 26;
    Text(v, 12, y, title, st.bold_font);
    Text(v, 49, y + 21, "-1-             -2-");
    Text(v, 12, y + 42, minus);
    Field(v, 37, y + 42, m1, format, true);
    Field(v, 94, y + 42, m2, format, true);
    Text(v, 147, y + 42, unit);
    Text(v, 12, y + 63, plus);
    Field(v, 37, y + 63, p1, format, true);
    Field(v, 94, y + 63, p2, format, true);
    Text(v, 147, y + 63, unit);
    y += 63;
  };
  // z points down: z- (n-) is the top face, z+ (n+) the bottom face.
  block("Achsabstände"_cp, &w.r.Axis_Dist_Top_1, &w.r.Axis_Dist_Top_2, &w.r.Axis_Dist_Bottom_1,
        &w.r.Axis_Dist_Bottom_2, "%5.1f", "cm");
  block("Grundbewehrung", &w.r.Base_Reinf_Top_1, &w.r.Base_Reinf_Top_2, &w.r.Base_Reinf_Bottom_1,
        &w.r.Base_Reinf_Bottom_2, "%5.2f", "cm²/m"_cp);
  // Needs both the extended options and one of these two values; otherwise Base_Stirrups keeps its
  // value without being shown.
  if (Get_Extended_Options_Switch() && (a == 104 || a == 105)) {
    y += 26;
    Bold(v, 12, y, "Bügelbewehrung"_cp);
    Text(v, 112, y, "nicht DIN 1045 (7.88)", st.small_font, BLUE_CI);
    y += 21;
    Text(v, 12, y, "a");
    // Subscripts are separate texts in the small font, set 2 lower and at a hand-fitted x. A
    // change to the label or font means moving them too.
    Text(v, 20, y + 2, "sq0", st.small_font);
    Field(v, 52, y, &w.r.Base_Stirrups, "%5.2f", true);
    Text(v, 107, y, "cm²/m²"_cp);
  }
  SV_Finish(v);
}

// ---- DIN 1045 (7.88) ----------------------------------------------------------

void Surface_Options_Page_DIN1045(int v) {
  if (!Begin(v)) return;
  const int W = Surface_Sheet.page_width, a = w.effective;
  const int note = Surface_Sheet.column_start + 12;
  Band(v, 20, st.title_tint);
  Text(v, 12, 20, "Nachweise nach DIN 1045 (7.88)", st.bold_font, WHITE_CI);
  int n = 0;
  {
    // n is reused for both lists, so each list is copied before the next build call overwrites the
    // count.
    const Grade_Choice_Item* items = Build_Concrete_List(0, &n);
    g_concrete.From(items, n);
  }
  {
    const Grade_Choice_Item* items = Build_Rebar_List(0, &n, 0);
    g_rebar.From(items, n);
  }
  // The result is written back before the lists take the addresses of these indices, so merely
  // building the page can change a stored selection.
  w.r.D88_Concrete_Class = Concrete_List_Skip_Separator(w.r.D88_Concrete_Class, 0);
  w.r.D88_Rebar_Grade = Rebar_List_Skip_Separator(w.r.D88_Rebar_Grade, 0);
  int y = 48;
  Bold(v, 12, y, "Betongüte"_cp);
  Choice(v, 102, y, g_concrete.e, g_concrete.n, 10, &w.r.D88_Concrete_Class);
  y += 26;
  Bold(v, 12, y, "Längs-"_cp);
  Bold(v, 12, y + 12, "bewehrung");
  Choice(v, 102, y, g_rebar.e, g_rebar.n, 10, &w.r.D88_Rebar_Grade);
  y += 36;
  Band(v, y, st.heading_tint);
  Bold(v, 12, y, "Biegebemessung");
  y += 24;
  Text(v, 12, y, "Mindest-");
  Text(v, 12, y + 12, "bewehrung");
  // Both buttons share one variable and store their own number in it: 1 for Biegeglied, 2 for
  // Druckglied.
  SV_Add_Radio_Button(v, 102, y, "Biegeglied", st.normal_font, BLACK_CI, 1,
                      &w.r.D88_Min_Reinf_Bending, &g_active);
  SV_Add_Radio_Button(v, 102, y + 20, "Druckglied", st.normal_font, BLACK_CI, 2,
                      &w.r.D88_Min_Reinf_Bending, &g_active);
  // The hex escape ends at the first character that is not a hex digit, here '=' or a blank. A
  // digit or a letter from A to F placed directly behind it would be swallowed into the escape.
  Text(v, note, y, "(min \xC6=0)", st.small_font);
  Text(v, note, y + 20, "(min \xC6         =0.8%)", st.small_font);
  y += 44;
  Check(v, 32, y, "Querbewehrung", &w.d88_transverse_on);
  // The factor row exists only while the box is ticked, yet the 30 below is added either way, so
  // the following band does not move.
  if (w.d88_transverse_on) {
    Field(v, 180, y, &w.r.D88_Transverse_Factor, "%4.2f", false, &w.d88_transverse_on);
    Text(v, 230, y, "* A");
    Text(v, 252, y + 2, "s,Hauptbewehrung", st.small_font);
  }
  y += 30;
  Band(v, y, st.heading_tint);
  // Both branches tick the same D88_Shear_Design. These two values get just the check box, while
  // the others open the detail rows when it is set.
  if (a == 103 || a == 94) {
    Check(v, 32, y, "Hauptdruckspannungsnachweis", &w.r.D88_Shear_Design, true);
  } else {
    Check(v, 32, y, "Schubbemessung", &w.r.D88_Shear_Design, true);
    if (w.r.D88_Shear_Design) {
      w.r.D88_Shear_Grade = Rebar_List_Skip_Separator(w.r.D88_Shear_Grade, 0);
      y += 26;
      Bold(v, 12, y, "Schub-");
      Bold(v, 12, y + 12, "bewehrung");
      Choice(v, 102, y, g_rebar.e, g_rebar.n, 10, &w.r.D88_Shear_Grade);
      y += 34;
      // The controls follow this switch through the pointer, but plain texts have no active
      // pointer. Their grey must therefore be chosen here, while building.
      int* enabled = &w.r.D88_Shear_Rows_Enabled;
      const int sub = *enabled ? BLACK_CI : Nearest_RGB_Color(190, 190, 190);
      Check(v, 32, y, "gestaffelte Bewehrung", &w.r.D88_Staggered_Reinf, false, enabled);
      for (int k = 1; k <= 2; ++k) {
        y += 22;
        // The blanks in the label leave room for the subscripts placed over it at x = 40 and 83,
        // so label, font and offsets must be changed together. k is both the stored value and the
        // upper limit shown.
        SV_Add_Radio_Button(v, 32, y, "\xD6  > k  \xD6    ", st.normal_font, BLACK_CI, k,
                            &w.r.D88_Shear_K_Factor, enabled);
        Text(v, 40, y + 2, k == 1 ? "0       1" : "0       2", st.small_font, sub);
        Text(v, 83, y + 2, "011", st.small_font, sub);
      }
      y += 24;
      Check(v, 32, y, "volle Schubdeckung", &w.d88_full_cover_on);
      // Unlike the transverse factor, these buttons stay on the page when their box is clear and
      // are merely tied to it through the active pointer.
      SV_Add_Radio_Button(v, 52, y + 20, "Schubbereich 2", st.normal_font, BLACK_CI, 1,
                          &w.d88_full_cover_range, &w.d88_full_cover_on);
      SV_Add_Radio_Button(v, 52, y + 40, "alle Schubbereiche", st.normal_font, BLACK_CI, 2,
                          &w.d88_full_cover_range, &w.d88_full_cover_on);
      y += 40;
      if (a != 121) {
        y += 22;
        Check(v, 32, y, "Fertigteil mit Ortbetonergänzung"_cp, &w.r.D88_Precast_Topping);
      }
    }
  }
  // Each section leaves y on its last row, and this step adds the gap to the next band. With shear
  // design off the band goes from 208 to 238; with it on and a other than 121, 103 or 94, the rows
  // end at 398 and the band is at 428.
  y += 30;
  Band(v, y, st.heading_tint);
  Check(v, 32, y, "Rissnachweis", &w.r.D88_Crack_Check, true);
  if (w.r.D88_Crack_Check) {
    y += 24;
    Text(v, 12, y, "î der rissverteilenden Längsbewehrung:"_cp);
    Text(v, 37, y + 18, " -1-       -2-");
    Text(v, 12, y + 38, "z-");
    Field(v, 37, y + 38, &w.r.D88_Bar_Dia_Top_1, "%3.0f", true);
    Field(v, 87, y + 38, &w.r.D88_Bar_Dia_Top_2, "%3.0f", true);
    Text(v, 137, y + 38, "mm");
    Text(v, 12, y + 58, "z+");
    Field(v, 37, y + 58, &w.r.D88_Bar_Dia_Bottom_1, "%3.0f", true);
    Field(v, 87, y + 58, &w.r.D88_Bar_Dia_Bottom_2, "%3.0f", true);
    Text(v, 137, y + 58, "mm");
    y += 84;
    SV_Add_Filled_Rect(v, 7, y - 12, 312, y + 4, st.subheading_tint);
    Bold(v, 12, y, "nur für Nachweise nach 'DIN':"_cp);
    y += 22;
    // Zero-based row: 0 to 3 are shown as 1 to 4 and refer to Tabelle 10, while 4 and 5 are shown
    // as (4) and (5) and refer to Heft 400.
    const int row = w.r.D88_Crack_Width_Class;
    Text(v, 12, y, row < 4 ? "Umweltbedingung nach Tabelle 10"
                           : "Umweltbedingung nach Heft 400, Tabelle 17.6-1");
    static const SV_Choice_Entry kRows[] = {{0, " 1 "}, {0, " 2 "}, {0, " 3 "},
                                            {0, " 4 "}, {0, "(4)"}, {0, "(5)"}};
    // Runs parallel to kRows, so a new row needs an entry in both and a wider bound in the check
    // below. A nullptr ends the notes of a row early: row 4 prints one line, row 0 three.
    static const char* const kRowNotes[6][3] = {
        {"Bauteile in geschlossenen Räumen z.B. Wohnungen"_cp, "(einschl. Küche und Bad), Büroräume ...   "_cp,
         "ständig trockene Bauteile, wcal = 0.40 mm"_cp},
        {"Bauteile, zu denen die Außenluft häufig oder"_cp, "ständig Zugang hat; Bauteile unter Wasser oder"_cp,
         "im Boden, wcal = 0.25 mm"_cp},
        {"Bauteile im Freien; Bauteile mit wechselnder"_cp, "Durchfeuchtung, wcal = 0.25 mm"_cp, nullptr},
        {"Bauteile mit besonders korrosionsfördernder"_cp, "Umgebung, wcal = 0.25 mm"_cp, nullptr},
        {"Heft 400, DAfStb, wcal=0.20 mm"_cp, nullptr, nullptr},
        {"Heft 400, DAfStb, wcal=0.15 mm"_cp, nullptr, nullptr}};
    y += 22;
    Text(v, 12, y, "Zeile");
    Choice(v, 102, y, kRows, 6, 4, &w.r.D88_Crack_Width_Class);
    // Guards the table access. A stored value such as 6 gets neither panel nor notes.
    if (row >= 0 && row < 6) {
      SV_Add_Filled_Rect(v, Surface_Sheet.column_box + 12, y - 12, W + 7, y + 28, st.panel_tint);
      for (int i = 0; i < 3 && kRowNotes[row][i]; ++i) {
        Text(v, note, y + 12 * i, kRowNotes[row][i], st.small_font);
      }
    }
    y += 44;
    SV_Add_Filled_Rect(v, 7, y - 12, 312, y + 4, st.subheading_tint);
    Bold(v, 12, y, "nur für Nachweise nach 'Schießl' und 'Noakowski':"_cp);
    y += 24;
    // The field stands a little right of the value column: the label with
    // its subscript is wider than the column before it.
    Text(v, 12, y, "Rissbreite w");
    // The subscript position is worked out from the label text, so the string here must match the
    // one drawn above.
    Text(v, 12 + din_page::Gap_Offset("Rissbreite w", 0), y + 2, "cal", st.small_font);
    Field(v, 110, y, &w.r.D88_Crack_Width, "%5.2f");
    // This field has its own limits, so Field is called without the non-negative clamp and this
    // callback is attached right after it.
    SV_Set_Change_Callback(v, Clamp_Tenth_To_One_Callback);
    Text(v, 165, y, "mm");
    y += 22;
    static const SV_Choice_Entry kBond[] = {{0, "   gut  "}, {0, "schlecht"}};
    Text(v, 12, y, "Verbund");
    Choice(v, 102, y, kBond, 2, 6, &w.r.D88_Bond);
    y += 22;
    Text(v, 12, y, "Beiwert k");
    Text(v, 12 + din_page::Gap_Offset("Beiwert k", 0), y + 2, "zt", st.small_font);
    Field(v, 102, y, &w.r.D88_Kzt, "%6.2f");
    SV_Add_Filled_Rect(v, Surface_Sheet.column_box + 12, y - 12, W + 7, y + 28, st.panel_tint);
    Text(v, note, y, "zur Berücksichtigung des Betonalters"_cp, st.small_font);
    Text(v, note, y + 12, "(=0.5: frühes Betonalter)"_cp, st.small_font);
    // Depends on the box further down the page, read while building: the red wording appears when
    // minimum reinforcement is not ticked.
    if (w.d88_restraint_on)
      Text(v, note, y + 24, "nur bei Berechnung der Mindestbewehrung", st.small_font);
    else
      Text(v, note, y + 24, "bei Begrenzung der Rissbreite", st.small_font, RED_CI);
    y += 40;
    // Shown from mode 2 upwards and not for bridges. The row adds its own 22, so the next check
    // box closes up when it is missing.
    if (Get_Surface_Options_Mode() >= 2 && !w.bridge) {
      Check(v, 32, y, "Regeln für die statisch erforderliche Bewehrung"_cp,
            &w.r.D88_Required_Reinf_Rule);
      y += 22;
    }
    Check(v, 32, y, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)",
          &w.d88_restraint_on);
    if (w.d88_restraint_on) {
      y += 22;
      Text(v, 32, y, "Erstriss-");
      Text(v, 32, y + 12, "bildung");
      SV_Add_Radio_Button(v, 102, y, "unter zentr. Zwang", st.normal_font, BLACK_CI, 1,
                          &w.d88_restraint_kind, &g_active);
      SV_Add_Radio_Button(v, 102, y + 20, "unter Biegezwang", st.normal_font, BLACK_CI, 2,
                          &w.d88_restraint_kind, &g_active);
      y += 20;
    }
  }
  y += 30;
  Band(v, y, st.heading_tint);
  Check(v, 32, y, "Schwingbreitennachweis", &w.r.D88_Fatigue_Check, true);
  if (w.r.D88_Fatigue_Check) {
    y += 24;
    Text(v, 12, y, "Schwingbreite                N/mm²"_cp);
    Field(v, 102, y, &w.r.D88_Stress_Range, "%5.1f");
  }
  SV_Finish(v);
}
