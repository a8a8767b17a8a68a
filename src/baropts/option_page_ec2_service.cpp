// Eurocode 2 page of the bar design options, second half: fire design,
// crack check, fatigue, stress check, deflection, the carry-over of the
// materials to the DIN 1045-1 part and the end of the page.
#include <cstdio>

#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/option_pages_code.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"

namespace ec2_page {

using din_page::Gap_Offset;

namespace {

// The position in this table is the value kept in Ec2_Fire_Resistance, so 2 stands for R 90.
// Inserting or reordering entries changes the meaning of stored values, and a new length must also
// go into the range test and the count of 6 in Fire_Section.
const SV_Choice_Entry kFireResistance[6] = {{0, "R 30 "}, {0, "R 60 "},  {0, "R 90 "},
                                            {0, "R 120"}, {0, "R 180"}, {0, "R 240"}};
// Index 0 is good bond and index 1 poor bond. Crack_Section resets any other stored value to 0
// before it shows the list.
const SV_Choice_Entry kBond[2] = {{0, "   gut  "}, {0, "schlecht"}};
// Deflection_Section tests for index 2, the last entry, to decide whether a given limit or the
// factor K is asked for. The order of the entries is therefore part of the logic.
const SV_Choice_Entry kSlenderness[3] = {
    {0, " Gl. 7.16 "}, {0, "Trennwände"_cp}, {0, "   ┼d     "_cp}};

// Turns a condition into the address of one of two shared flags, because the controls take their
// active state as a pointer. The result points at the shared flag itself, so nothing may be
// written through it.
int* Active(bool on) { return on ? &Always_Active : &Never_Active; }

// Places the box without moving c.y. The caller advances the row, which lets a label and several
// boxes share one line.
void Check(const Context& c, int x, int y, const char* label, int* state) {
  SV_Add_Check_Box(c.area, x, y, label, Bar_Options_Page_Style.normal_font, BLACK_CI, state,
                   &Always_Active);
}
// Calls that pass the same bound variable with different values form one group. The value is what
// identifies a choice, not the order in which the buttons are placed.
void Radio(const Context& c, int x, int y, const char* label, int value, int* bound) {
  SV_Add_Radio_Button(c.area, x, y, label, Bar_Options_Page_Style.normal_font, BLACK_CI, value,
                      bound, &Always_Active);
}
// A label at x0 + dx, its number field 190 pixels further and the unit.
void Number_Row(Context& c, int dx, const char* label, double* value, const char* format,
                const char* unit) {
  Text(c, c.x0 + dx, c.y, label);
  Field(c, c.x0 + dx + 190, c.y, value, format);
  if (unit) Text(c, c.x0 + dx + 250, c.y, unit);
  // The row advances c.y itself, so callers must not add another step after it.
  c.y += 21;
}
// Unlike Number_Row, this takes absolute x positions for both label and field. With x + 170 and x
// + 200 the unit lands at x + 260. Callers often put a plain text at the start of the same row
// first, which works because Text is given c.y and the row step comes at the end of this helper.
void Sub_Number_Row(Context& c, int x, const char* main, const char* sub, int sub_dx,
                    double* value, const char* format, const char* unit, int field_x) {
  Sub(c, x, c.y, main, sub, sub_dx);
  Field(c, field_x, c.y, value, format);
  if (unit) Text(c, field_x + 60, c.y, unit);
  c.y += 21;
}

// ---- fire design ----------------------------------------------------------

void Fire_Faces(Context& c, int dx) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x = c.x0 + dx;
  // Kinds 4 and 5 get neither the boxes nor the picture, and the four stored side flags stay as
  // they are.
  if (c.kind == 4 || c.kind == 5) return;
  // Remembered because c.y moves on with each box, while the picture has to line up with the first
  // row.
  const int top = c.y;
  Text(c, x, c.y, "Brandseiten");
  Check(c, x + 110, c.y, "oben", &w.Ec2_Fire_Side_Top);
  c.y += 21;
  Check(c, x + 110, c.y, "unten", &w.Ec2_Fire_Side_Bottom);
  c.y += 21;
  if (A == 33) {
    Check(c, x + 110, c.y, "links", &w.Ec2_Fire_Side_Left);
    c.y += 21;
    Check(c, x + 110, c.y, "rechts", &w.Ec2_Fire_Side_Right);
    c.y += 21;
  } else {  // A == 32: the sides follow the kind
    switch (c.kind) {
      case 3:
        // Kind 3 offers the lateral faces once the top or bottom is exposed. With neither set, the
        // lateral flag is cleared, so that no hidden exposure stays in the sheet.
        if (w.Ec2_Fire_Side_Top || w.Ec2_Fire_Side_Bottom) {
          Check(c, x + 110, c.y, "links/rechts", &w.Ec2_Fire_Side_Left);
          c.y += 21;
        } else {
          w.Ec2_Fire_Side_Left = 0;
        }
        break;
      // Kind 1 takes the lateral faces from the bottom and kind 2 from the top. No box is shown
      // for them; the flag is derived anew each time the section is laid out.
      case 1: w.Ec2_Fire_Side_Left = w.Ec2_Fire_Side_Bottom; break;
      case 2: w.Ec2_Fire_Side_Left = w.Ec2_Fire_Side_Top; break;
      default: w.Ec2_Fire_Side_Left = 0; break;
    }
    // For A == 32 one flag serves both sides, which is why the box "links/rechts" is bound to the
    // left one alone. The copy has to come before the flames are drawn, as they read all four
    // flags.
    w.Ec2_Fire_Side_Right = w.Ec2_Fire_Side_Left;
  }
  // The section picture with a flame at every exposed face.
  const int px1 = c.x0 + c.N, px2 = c.x0 + c.W - 5, py1 = top - 10, py2 = top + 70;
  // The frame is 80 pixels high, from top - 10 to top + 70. The section takes its inside, leaving
  // strips of 30 pixels at the left and right and 15 pixels above and below for the flames.
  SV_Add_Bitmap(c.area, A == 33 ? "edt_brand.bmp" : "edt_brand_1.bmp", px1 + 30, py1 + 15,
                px2 - 30, py2 - 15, WHITE_CI);
  if (w.Ec2_Fire_Side_Top)
    SV_Add_Bitmap(c.area, "edt_flammo.bmp", px1 + 30, py1, px2 - 30, py1 + 15, WHITE_CI);
  if (w.Ec2_Fire_Side_Bottom)
    SV_Add_Bitmap(c.area, "edt_flamme.bmp", px1 + 30, py2 - 15, px2 - 30, py2, WHITE_CI);
  if (w.Ec2_Fire_Side_Left)
    SV_Add_Bitmap(c.area, "edt_flamme.bmp", px1, py1 + 15, px1 + 30, py2 - 15, WHITE_CI);
  if (w.Ec2_Fire_Side_Right)
    SV_Add_Bitmap(c.area, "edt_flamme.bmp", px2 - 30, py1 + 15, px2, py2 - 15, WHITE_CI);
  // Keeps the next row clear of the picture, at top + 86 or lower. Two boxes end at top + 42 and
  // even four end at top + 84, so both cases are moved down to top + 86.
  if (c.y < py2 + 16) c.y = py2 + 16;
}

// Lays out the heading with its switch and, if the switch is on, the inputs for either a computed
// temperature profile or given temperatures. All rows follow one another through c.y.
void Fire_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0;
  Heading(c, c.y, "Brandbemessung", &w.Ec2_Fire_Design);
  c.y += 25;
  if (!w.Ec2_Fire_Design) return;

  // Indent of the second block, 20 for A == 33 and 0 otherwise. Fire_Faces and Number_Row add x0
  // themselves and so get dx, while Text, Check, Radio and Sub_Number_Row need the absolute x.
  int dx = 0;
  if (A == 33) {
    Bold(c, x0, c.y, "Tabelle:");
    c.y += 21;
    Text(c, x0 + 20, c.y, "Ersatzlänge im Brandfall l"_cp);
    // The subscript is a separate small text, set 2 pixels lower at the offset that Gap_Offset
    // returns for the label. The string passed here has to match the label drawn above.
    Small(c, x0 + 20 + Gap_Offset("Ersatzlänge im Brandfall l"_cp, 0), c.y + 2, "0,fi");
    Field(c, x0 + 230, c.y, &w.Ec2_Fire_Col_Length, "%6.2f");
    Text(c, x0 + 290, c.y, "m");
    c.y += 21;
    Text(c, x0 + 20, c.y, "geforderter Feuerwiderstand");
    // The stored index must fit the six entries of the list, so anything outside 0 to 5 falls back
    // to R 30 before the list is built.
    if (w.Ec2_Fire_Resistance < 0 || w.Ec2_Fire_Resistance > 5) w.Ec2_Fire_Resistance = 0;
    SV_Add_Choice_List(c.area, x0 + 230, c.y, kFireResistance, Bar_Options_Page_Style.normal_font,
                       4, 6, &w.Ec2_Fire_Resistance, &Always_Active);
    c.y += 25;
    Bold(c, x0, c.y, "Heißbemessung:"_cp);
    c.y += 21;
    dx = 20;
  }
  const int x = x0 + dx;
  Bold(c, x, c.y, "instationärer Wärmetransport"_cp);
  Check(c, x + 230, c.y, "Profil ermitteln", &w.Ec2_Fire_Profile);
  c.y += 21;

  // With the profile switched on, the page asks for the data of the temperature calculation.
  // Otherwise the user enters the resulting temperatures and edge zones directly.
  if (w.Ec2_Fire_Profile) {
    if (A == 33) {
      Text(c, x, c.y, "Rechengenauigkeit");
      Radio(c, x + 150, c.y, "gering", 0, &w.Ec2_Fire_Accuracy);
      Radio(c, x + 220, c.y, "mittel", 1, &w.Ec2_Fire_Accuracy);
      Radio(c, x + 290, c.y, "hoch", 2, &w.Ec2_Fire_Accuracy);
      c.y += 21;
    }
    Fire_Faces(c, dx);
    Number_Row(c, dx, "Beflammungsdauer", &w.Ec2_Fire_Duration, "%6.0f", "min");
    Number_Row(c, dx, "Anfangsfeuchte (Beton)", &w.Ec2_Fire_Moisture, "%6.1f", "%");
    if (A == 33)
      Number_Row(c, dx, "Rohdichte (Stahlbeton)", &w.Ec2_Fire_Density, "%6.0f", "kg/m·"_cp);
    // Set 8 pixels lower so that the label sits about midway between the two radio buttons, which
    // are 15 pixels apart.
    Text(c, x, c.y + 8, "therm. Leitfähigkeit (Beton)"_cp);
    Radio(c, x + 200, c.y, "untere Grenze", 1, &w.Ec2_Fire_Conductivity);
    Small(c, x + 310, c.y + 6, "EC 2-1-2 / NA-DE:", BLUE_CI);
    c.y += 15;
    Radio(c, x + 200, c.y, "obere Grenze", 2, &w.Ec2_Fire_Conductivity);
    c.y += 21;
  } else {
    if (A == 33) {
      Small(c, x, c.y,
            "Die spezielle Betonvordehnung des modifizierten Zonenverfahren n. "
            "Zilch/Müller/Reitmayer kann nicht berücksichtigt werden"_cp,
            BLUE_CI);
      c.y += 21;
      Text(c, x, c.y, "Beflammung von allen Seiten");
      c.y += 21;
    }
    Text(c, x, c.y, "mittlere Betontemperatur");
    Sub_Number_Row(c, x + 170, "░"_cp, "c", 7, &w.Ec2_Fire_Concrete_Temp, "%6.0f", "°C"_cp,
                   x + 200);
    // For A == 32 steel temperature and edge zone are given separately for top and bottom. The
    // bottom rows use Ec2_Fire_Steel_Temp and Ec2_Fire_Edge_Zone, the same members that hold the
    // single mean values for A == 33, so their meaning depends on A.
    if (A == 32) {
      Text(c, x, c.y, "Stahltemperaturen");
      Sub_Number_Row(c, x + 170, "░"_cp, "so", 7, &w.Ec2_Fire_Steel_Temp_Top, "%6.0f", "°C"_cp,
                     x + 200);
      Sub_Number_Row(c, x + 170, "░"_cp, "su", 7, &w.Ec2_Fire_Steel_Temp, "%6.0f", "°C"_cp,
                     x + 200);
      Text(c, x, c.y, "stat. unwirksame Randzonen");
      Sub_Number_Row(c, x + 170, "a", "zo", 7, &w.Ec2_Fire_Edge_Zone_Top, "%6.2f", "cm", x + 200);
      Sub_Number_Row(c, x + 170, "a", "zu", 7, &w.Ec2_Fire_Edge_Zone, "%6.2f", "cm", x + 200);
    } else {
      Text(c, x, c.y, "mittlere Stahltemperatur");
      Sub_Number_Row(c, x + 170, "░"_cp, "s", 7, &w.Ec2_Fire_Steel_Temp, "%6.0f", "°C"_cp,
                     x + 200);
      Text(c, x, c.y, "stat. unwirksame Randzone");
      Sub_Number_Row(c, x + 170, "a", "z", 7, &w.Ec2_Fire_Edge_Zone, "%6.2f", "cm", x + 200);
    }
  }

  // Aggregate and steel type are asked for in both modes, so they stand outside the two branches
  // on the profile.
  Text(c, x, c.y, "Zuschlagstoff (Beton)");
  Radio(c, x + 200, c.y, "Quarz", 1, &w.Ec2_Fire_Aggregate);
  Radio(c, x + 310, c.y, "Kalkstein", 2, &w.Ec2_Fire_Aggregate);
  c.y += 21;
  Text(c, x, c.y, "Herstellart (Stahl)");
  Radio(c, x + 200, c.y, "warmgewalzt", 1, &w.Ec2_Fire_Steel_Type);
  Radio(c, x + 310, c.y, "kaltverformt", 2, &w.Ec2_Fire_Steel_Type);
  c.y += 21;

  // Zone and isotherm method appear with the profile switched on. They come after the material
  // rows, hence the second test of the same flag.
  if (w.Ec2_Fire_Profile) {
    Bold(c, x, c.y, "Zonenmethode:");
    c.y += 21;
    Number_Row(c, dx + 20, "Anzahl Zonen", &w.Ec2_Fire_Zones, "%6.0f", nullptr);
    Bold(c, x, c.y, "Isothermenmethode:");
    c.y += 21;
    Number_Row(c, dx + 20, "kritische Temperatur", &w.Ec2_Fire_Crit_Temp, "%6.0f", "°C"_cp);
    Check(c, x + 20, c.y, "stat. unwirksame Randzone", &w.Ec2_Fire_Isotherm_Edge_Zone);
    c.y += 21;
    // The given edge zone has its own member, apart from Ec2_Fire_Edge_Zone of the branch without
    // profile. Switching between the modes therefore does not overwrite either entry.
    if (w.Ec2_Fire_Isotherm_Edge_Zone)
      Sub_Number_Row(c, x + 40, "a", "z", 7, &w.Ec2_Fire_Edge_Zone_Given, "%6.2f", "cm  (Vorgabe)",
                     x + 210);
  }
  if (A == 32) {
    Text(c, x, c.y, "Festigkeitsabminderung");
    // The simplified method comes first on the page but stores 2, the exact one stores 1.
    Radio(c, x + 185, c.y, "vereinfacht (EC 2-1-2, Kap. 4.2.4)", 2,
          &w.Ec2_Fire_Strength_Reduction);
    c.y += 15;
    Radio(c, x + 185, c.y, "genau (EC 2-1-2, Kap. 3.2.2)", 1, &w.Ec2_Fire_Strength_Reduction);
    c.y += 21;
  }
  c.y += 4;
}

// ---- crack check --------------------------------------------------------------

void Diameter(Context& c, int x, int y, double* value, int* active = &Always_Active) {
  Field(c, x, y, value, "%3.0f", active);
}

// Chooses how many of the four diameter fields are shown and how they are labelled. Each branch
// leaves c.y below its last row, so the caller can go on without knowing which layout was used.
void Crack_Diameters(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0, x1 = x0 + 90, x2 = x0 + 133;
  // Tested before A, so kinds 4 and 5 get the single outer diameter whatever the other layout
  // rules say.
  if (c.kind == 4 || c.kind == 5) {
    Text(c, x0 + 20, c.y, "außen"_cp);
    Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
    Text(c, x1 + 35, c.y, "mm");
    c.y += 21;
    return;
  }
  if (A == 56) {
    // With helix reinforcement outer and inner face each have a vertical and a horizontal
    // diameter. Without it the two horizontal values are not shown and keep what they held.
    if (w.Helix_Reinforcement) {
      Text(c, x1, c.y, "vertikal horizontal");
      c.y += 18;
      Text(c, x0 + 20, c.y, "außen"_cp);
      Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
      Diameter(c, x2, c.y, &w.Ec2_Bar_Dia_Top_2);
      Text(c, x2 + 35, c.y, "mm");
      c.y += 21;
      Text(c, x0 + 20, c.y, "innen");
      Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Bottom);
      Diameter(c, x2, c.y, &w.Ec2_Bar_Dia_Bottom_2);
      Text(c, x2 + 35, c.y, "mm");
      c.y += 21;
    } else {
      Text(c, x0 + 20, c.y, "außen"_cp);
      Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
      Text(c, x1 + 35, c.y, "mm");
      c.y += 21;
      Text(c, x0 + 20, c.y, "innen");
      Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Bottom);
      Text(c, x1 + 35, c.y, "mm");
      c.y += 21;
    }
    return;
  }
  if (A == 33 || A == 84 || A == 105 || A == 242) {
    // The arrangement of the general page equalises first, then decides
    // which of the four fields stay editable.
    switch (w.Rebar_Arrangement) {
      // Arrangement 0 spreads the upper left diameter over all four corners.
      case 0:
        w.Ec2_Bar_Dia_Bottom = w.Ec2_Bar_Dia_Top_2 = w.Ec2_Bar_Dia_Bottom_2 = w.Ec2_Bar_Dia_Top;
        break;
      // Arrangement 1 makes left and right equal: 12 on top and 16 at the bottom give 12/12 and
      // 16/16.
      case 1:
        w.Ec2_Bar_Dia_Top_2 = w.Ec2_Bar_Dia_Top;
        w.Ec2_Bar_Dia_Bottom_2 = w.Ec2_Bar_Dia_Bottom;
        break;
      // Arrangement 2 makes top and bottom equal: 12 on the left and 20 on the right give 12/20 in
      // both rows.
      case 2:
        w.Ec2_Bar_Dia_Bottom = w.Ec2_Bar_Dia_Top;
        w.Ec2_Bar_Dia_Bottom_2 = w.Ec2_Bar_Dia_Top_2;
        break;
      default: break;
    }
    const int arr = w.Rebar_Arrangement;
    Text(c, x1, c.y, "links   rechts");
    c.y += 18;
    Text(c, x0 + 20, c.y, "oben");
    Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
    // A field is locked exactly where the switch above would overwrite it, which holds for
    // arrangements 0 to 3. The upper left field feeds the others and stays editable throughout. A
    // change to one of the two places needs the matching change in the other.
    Diameter(c, x2, c.y, &w.Ec2_Bar_Dia_Top_2, Active(arr == 2 || arr == 3));
    Text(c, x2 + 35, c.y, "mm");
    c.y += 21;
    Text(c, x0 + 20, c.y, "unten");
    Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Bottom, Active(arr == 1 || arr == 3));
    Diameter(c, x2, c.y, &w.Ec2_Bar_Dia_Bottom_2, Active(arr == 3));
    Text(c, x2 + 35, c.y, "mm");
    c.y += 21;
    return;
  }
  if (A == 94) {
    Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
    Text(c, x1 + 35, c.y, "mm");
    c.y += 21;
    return;
  }
  // Layout for the remaining values of A: one diameter for the top and one for the bottom.
  Text(c, x0 + 20, c.y, "oben");
  Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Top);
  Text(c, x1 + 35, c.y, "mm");
  c.y += 21;
  Text(c, x0 + 20, c.y, "unten");
  Diameter(c, x1, c.y, &w.Ec2_Bar_Dia_Bottom);
  Text(c, x1 + 35, c.y, "mm");
  c.y += 21;
}

void Crack_Limitation(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0, nf = Bar_Options_Page_Style.normal_font;
  // For these two the age factors have no input fields. Ec2_Kzt0 is set to 1.0 below when the load
  // limit is on.
  const bool fixed_kzt = A == 84 || A == 94;
  if (c.newer) {
    Check(c, x0 + 20, c.y, "Begrenzung der Rissbreite (aus Lastbeanspruchung)",
          &w.Ec2_Crack_Load_Limit);
    c.y += 21;
  }
  if (w.Ec2_Crack_Load_Limit) {
    if (fixed_kzt) {
      w.Ec2_Kzt0 = 1.0;
    } else {
      // Keeps kzt0 from falling below kzt while the minimum reinforcement check is on: with kzt0 =
      // 0.65 and kzt = 0.80 it is raised to 0.80. This has to happen before the field is built, so
      // that the page shows the corrected value.
      if (w.Ec2_Crack_Min_Reinf_Check && w.Ec2_Kzt0 < w.Ec2_Kzt) w.Ec2_Kzt0 = w.Ec2_Kzt;
      c.y += 4;
      Text(c, x0 + 20, c.y, "Beiwert");
      Sub(c, x0 + 75, c.y, "k", "zt0", 7);
      Field(c, x0 + 110, c.y, &w.Ec2_Kzt0, "%6.2f");
      // The call names the area and no field, so it has to stay directly behind the Field call it
      // belongs to.
      SV_Set_Change_Callback(c.area, Clamp_Non_Negative_Callback);
      Note(c, c.y, "zur Berücksichtigung des Betonalters (kzt0 ‗ kzt)"_cp,
           "bei Verkehrslastaufbringung (=1.0: 28 Tage)", -1, 20);
      c.y += 25;
    }
  }
  Check(c, x0 + 20, c.y, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)",
        &w.Ec2_Crack_Min_Reinf_Check);
  c.y += 21;
  // What follows concerns the minimum reinforcement and is left out when that check is off; the
  // stored values are kept.
  if (!w.Ec2_Crack_Min_Reinf_Check) return;
  if (!fixed_kzt) {
    c.y += 4;
    Text(c, x0 + 20, c.y, "Beiwert");
    Sub(c, x0 + 75, c.y, "k", "zt", 7);
    Field(c, x0 + 110, c.y, &w.Ec2_Kzt, "%6.2f");
    Note(c, c.y, "zur Berücksichtigung des Betonalters"_cp,
         "(¸0.65: frühes Betonalter, Abfluss der Hydratationswärme)"_cp, -1, 20);
    c.y += 25;
  }
  Text(c, x0 + 20, c.y, "Erstriss-");
  Text(c, x0 + 20, c.y + 12, "bildung");
  SV_Add_Radio_Button(c.area, x0 + 103, c.y, "unter zentr. Zwang", nf, BLACK_CI, 1,
                      &w.Ec2_Restraint_Kind, &Always_Active);
  c.y += 15;
  SV_Add_Radio_Button(c.area, x0 + 103, c.y, "unter Biegezwang", nf, BLACK_CI, 2,
                      &w.Ec2_Restraint_Kind, &Always_Active);
  c.y += 25;
  Text(c, x0 + 20, c.y, "Indu-");
  Text(c, x0 + 20, c.y + 12, "zierung");
  // Despite its name, Ec2_Restraint_Inside holds 0 for restraint induced inside the member and 1
  // for outside. Code that reads it as a yes/no flag would get it backwards.
  SV_Add_Radio_Button(c.area, x0 + 103, c.y, "innerhalb", nf, BLACK_CI, 0,
                      &w.Ec2_Restraint_Inside, &Always_Active);
  Note(c, c.y + 4, "Erm. des Beiwerts k zur Berücksichtigung von"_cp,
       "nichtlinear verteilten Betonzugspannungen", -1, 20);
  c.y += 25;
  SV_Add_Radio_Button(c.area, x0 + 103, c.y, "außerhalb"_cp, nf, BLACK_CI, 1,
                      &w.Ec2_Restraint_Inside, &Always_Active);
  Note(c, c.y, "(außerhalb induz., z.B. Stützensenkung: k=1.0)"_cp, nullptr, -1, 20);
  c.y += 21;
  if (A == 32 || A == 33) {
    // The gap after the k in the label is reserved for the small "zt", which is placed by
    // measuring the same string again.
    Check(c, x0 + 20, c.y, "Mindestzugfestigkeit einhalten, wenn k   ‗ 1"_cp, &w.Ec2_Min_Tensile);
    Small(c, x0 + 20 + Gap_Offset("Mindestzugfestigkeit einhalten, wenn k   ‗ 1"_cp, 0), c.y + 2,
          "zt");
    c.y += 21;
  }
  if (A != 94) {
    Check(c, x0 + 20, c.y, "langsam erhärtender Beton"_cp, &w.Ec2_Slow_Hardening);
    Note(c, c.y, "Reduktion der Mindestbewehrung", nullptr, -1, 20);
    c.y += 21;
  }
}

// Builds the crack check from top to bottom: method, bar diameters, crack width, load duration,
// bond and, for pages with crack_group set, the limitation part. With the switch off just the
// heading remains.
void Crack_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0, nf = Bar_Options_Page_Style.normal_font;
  Heading(c, c.y, "Rissnachweis", &w.Ec2_Crack_Check);
  c.y += 25;
  if (!w.Ec2_Crack_Check) return;

  if (A == 56 || A == 58) {
    Group_Label(c, c.y, "Nachweis-", "verfahren");
    const char* methods[4] = {"EC 2, 7.3.2 + 3", "EC 2, 7.3.2 + 4", "P. Schießl"_cp,
                              "P. Noakowski"};
    // The loop index is the stored method, 0 to 3, so the order of the texts must not change.
    for (int i = 0; i < 4; ++i) {
      SV_Add_Radio_Button(c.area, x0 + 103, c.y, methods[i], nf, BLACK_CI, i, &w.Ec2_Crack_Method,
                          &Always_Active);
      c.y += 15;
    }
    c.y += 6;
  }
  if (A != 32) {
    Text(c, x0, c.y, "î der rissverteilenden Längsbewehrung:"_cp);
    c.y += 21;
  }
  Crack_Diameters(c);

  // For A == 56 the two faces have separate crack widths. The inner one shares Ec2_Crack_Width
  // with the single width of the other pages; the outer one has its own member.
  if (A == 56) {
    Sub(c, x0, c.y, "Rissbreite w", "k", 75);
    Text(c, x0 + 95, c.y, "außen"_cp);
    Field(c, x0 + 140, c.y, &w.Ec2_Crack_Width_Outer, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 190, c.y, "mm");
    c.y += 21;
    Text(c, x0 + 95, c.y, "innen");
    Field(c, x0 + 140, c.y, &w.Ec2_Crack_Width, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 190, c.y, "mm");
    c.y += 21;
  } else {
    Sub(c, x0, c.y, "Rissbreite w", "k", 75);
    Field(c, x0 + 90, c.y, &w.Ec2_Crack_Width, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 145, c.y, "mm");  // beside the short field, as on the DIN page
    if (A != 94)
      Note(c, c.y, "wk < 0.30 mm: häufige oder seltene BemSit"_cp,
           "wk ‗ 0.30 mm: quasi-ständige BemSit"_cp);
    c.y += 25;
  }
  if (c.newer && A != 56 && A != 94) {
    Check(c, x0 + 20, c.y, "kurzfristige Lasteinwirkung", &w.Ec2_Short_Term_Load);
    Note(c, c.y, "Dauerstandeffekt");
    c.y += 25;
  }
  if (A != 84 && A != 94) {
    Text(c, x0, c.y, "Verbund");
    // Brings the index back into the two entries of kBond before the list is built on it.
    if (w.Ec2_Bond < 0 || w.Ec2_Bond > 1) w.Ec2_Bond = 0;
    SV_Add_Choice_List(c.area, x0 + 90, c.y, kBond, nf, 6, 2, &w.Ec2_Bond, &Always_Active);
    Note(c, c.y, "Verbundeigenschaften der Bewehrung", "=gut: Betonrippenstahl");
    c.y += 25;
  }
  if (c.crack_group) Crack_Limitation(c);
  c.y += 4;
}

// ---- fatigue ------------------------------------------------------------------------

void Fatigue_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0;
  // These pages offer no fatigue check. The flag is cleared, not just hidden, so that a value set
  // earlier cannot remain switched on without any control to turn it off.
  if (A == 56 || A == 58 || A == 84 || A == 94) {
    w.Ec2_Fatigue_Check = 0;
    return;
  }
  Heading(c, c.y, "Ermüdungsnachweis"_cp, &w.Ec2_Fatigue_Check);
  c.y += 25;
  if (!w.Ec2_Fatigue_Check) return;
  const int fx = x0 + 70;
  if (c.bridge) {
    // For bridges the value is a related stress range, written as a quotient. The label leaves two
    // gaps, and the subscripts are placed by hand at 14 and 56 pixels, which depends on the width
    // of this string.
    Text(c, x0, c.y, "ú╠    /┼"_cp);
    Small(c, x0 + 14, c.y + 2, "Rsk");
    Small(c, x0 + 56, c.y + 2, "s");
  } else {
    Sub(c, x0, c.y, "ú╠"_cp, "Rsk", 14);
  }
  Field(c, fx, c.y, &w.Ec2_Fatigue_dSigma_Rsk, "%5.1f");
  Text(c, fx + 55, c.y, "N/mm²"_cp);
  Note(c, c.y, c.bridge ? "bezogene Spannungsschwingbreite der" : "Spannungsschwingbreite der",
       "Längsbewehrung"_cp);
  c.y += 25;
  if (c.newer && A != 220) {
    Sub(c, x0, c.y, "ú╠"_cp, "RskV", 14);
    Field(c, fx, c.y, &w.Ec2_Fatigue_dSigma_RskV, "%5.1f");
    Text(c, fx + 55, c.y, "N/mm²"_cp);
    Note(c, c.y, "Spannungsschwingbreite der Querkraftbewehrung",
         "Bei 90°-Bügeln mit Bügelhöhen ‗ 60 cm"_cp);
    // Third line of the note, 15 pixels below the row. It is the reason for the larger step of 33
    // instead of 25.
    Small(c, x0 + c.N, c.y + 15, "und Ñbü ¾ 16 mm gilt i.d.R. ú╠RskV = ú╠Rsk"_cp);
    c.y += 33;
  }
  Sub(c, x0, c.y, "t", "0", 7);
  Field(c, fx, c.y, &w.Ec2_Load_Age_Days, "%5.0f");
  Text(c, fx + 55, c.y, "d");
  Note(c, c.y, "Zeitpunkt der Erstbelastung des", "Betons");
  c.y += 29;
}

// ---- stress check ------------------------------------------------------------------

void Stress_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0, nf = Bar_Options_Page_Style.normal_font;
  // Here too the flags are cleared because no heading is shown that could switch them off.
  if (A == 94) {
    w.Ec2_Stress_Check = 0;
    w.Ec2_Fatigue_Check = 0;
    return;
  }
  Heading(c, c.y, "Spannungsnachweis", &w.Ec2_Stress_Check);
  c.y += 25;
  if (!w.Ec2_Stress_Check) return;

  // Limits and factors agree with the way they are given; a strength of 0
  // (a free material without values yet) keeps the old factor.
  const double fc = Concrete_List_Strength(w.Ec2_Concrete_Pos, w.Ec2_Fck, c.G);
  const double fy = Rebar_List_Fyk(w.Ec2_Rebar_Pos, w.Ec2_Rebar_Fyk, c.G);
  // Mode 1 means the factors are given. Any other stored value is treated as given limits.
  const bool by_factor = w.Ec2_Stress_Limit_Mode == 1;
  // Factor and limit describe the same bound, so the one not entered is derived from the other
  // before the rows are built. A factor of 0.60 with fck = 30 gives a limit of 18 N/mm². In this
  // direction a strength of 0 yields a limit of 0, while the factor itself is untouched.
  if (by_factor) {
    w.Ec2_Stress_Limit_Concrete = w.Ec2_Stress_Factor_Concrete * fc;
    w.Ec2_Stress_Limit_Steel = w.Ec2_Stress_Factor_Steel * fy;
  } else {
    // The old factor goes in as third argument, as the value to keep when the strength gives no
    // usable divisor.
    w.Ec2_Stress_Factor_Concrete =
        Bar_Options_Stress_Factor(w.Ec2_Stress_Limit_Concrete, fc, w.Ec2_Stress_Factor_Concrete);
    w.Ec2_Stress_Factor_Steel =
        Bar_Options_Stress_Factor(w.Ec2_Stress_Limit_Steel, fy, w.Ec2_Stress_Factor_Steel);
  }
  // For A == 84 the choice of mode is not offered, so the stored mode decides which column can be
  // edited.
  if (A != 84) {
    Text(c, x0, c.y, "Vorgabe:");
    SV_Add_Radio_Button(c.area, x0 + 85, c.y, "Faktor", nf, BLACK_CI, 1, &w.Ec2_Stress_Limit_Mode,
                        &Always_Active);
    SV_Add_Radio_Button(c.area, x0 + 190, c.y, "zul ╠"_cp, nf, BLACK_CI, 2,
                        &w.Ec2_Stress_Limit_Mode, &Always_Active);
    c.y += 21;
  }
  // The rows hold pointers into the working copy, so the fields are bound to the sheet itself and
  // not to this local table.
  const struct {
    const char* sub;
    double* factor;
    const char* strength;
    double* limit;
  } rows[] = {{"c", &w.Ec2_Stress_Factor_Concrete, "ck", &w.Ec2_Stress_Limit_Concrete},
              {"s", &w.Ec2_Stress_Factor_Steel, "yk", &w.Ec2_Stress_Limit_Steel}};
  for (const auto& r : rows) {
    Sub(c, x0, c.y, "zul ╠   ="_cp, r.sub, 30);
    // The two fields of a row get opposite states, so exactly one is open for input and the other
    // shows the derived value.
    Field(c, x0 + 70, c.y, r.factor, "%5.2f", Active(by_factor));
    Sub(c, x0 + 120, c.y, "* f   =", r.strength, 13);
    Field(c, x0 + 175, c.y, r.limit, "%5.1f", Active(!by_factor));
    Text(c, x0 + 230, c.y, "N/mm²"_cp);
    c.y += 21;
  }
  c.y += 4;
}

// ---- deflection -----------------------------------------------------------------------

void Deflection_Section(Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.A, x0 = c.x0, nf = Bar_Options_Page_Style.normal_font;
  if (A == 58) {
    Heading(c, c.y,
            "Nachweis der Biegeschlankheit (Treppenlauf) / charakt. Durchbiegungen "
            "(Podestplatte)",
            &w.Ec2_Deflection_Check);
    c.y += 25;
    return;
  }
  if (A != 32) {
    w.Ec2_Deflection_Check = 0;
    return;
  }
  Heading(c, c.y, "Verformungsnachweis", &w.Ec2_Deflection_Check);
  c.y += 25;
  if (!w.Ec2_Deflection_Check) return;
  Bold(c, x0, c.y, "nach Heft 240, DAfStb");
  c.y += 21;
  Text(c, x0, c.y, "Verkehrslastanteile:");
  c.y += 21;
  const struct {
    const char* label;
    double* value;
  } shares[] = {{"unterer Grenzwert (Zust. 1)", &w.Ec2_Live_Load_Lower},
                {"oberer Grenzwert (Zust. 2)", &w.Ec2_Live_Load_Upper},
                {"kriecherzeugende Dauerlast", &w.Ec2_Creep_Load_Share}};
  // The three shares are alike apart from label and target, and each gets the same callback right
  // behind its field.
  for (const auto& s : shares) {
    Text(c, x0 + 20, c.y, s.label);
    Field(c, x0 + 200, c.y, s.value, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Unit_Interval_Callback);
    c.y += 21;
  }
  Bold(c, x0, c.y, "nach EC 2, 7.4.2");
  c.y += 21;
  Text(c, x0, c.y, "Biegeschlankheit:");
  c.y += 21;
  Sub(c, x0 + 20, c.y, "l    /d ¾"_cp, "eff", 6);
  // An index outside the three entries falls back to the first one, before both the list and the
  // branch below use it.
  if (w.Ec2_Slenderness_Limit < 0 || w.Ec2_Slenderness_Limit > 2) w.Ec2_Slenderness_Limit = 0;
  SV_Add_Choice_List(c.area, x0 + 90, c.y, kSlenderness, nf, 8, 3, &w.Ec2_Slenderness_Limit,
                     &Always_Active);
  c.y += 21;
  // The last entry takes the limit as a number from the user. The two others need the factor K
  // instead, and entering 0 leaves it to the program.
  if (w.Ec2_Slenderness_Limit == 2) {
    Sub(c, x0 + 20, c.y, "┼   ="_cp, "d", 8);
    Field(c, x0 + 90, c.y, &w.Ec2_Slenderness_Value, "%5.2f");
    c.y += 21;
  } else {
    Text(c, x0 + 20, c.y, "K =");
    Field(c, x0 + 90, c.y, &w.Ec2_Span_Ratio, "%5.2f");
    Note(c, c.y, "K = 0: Beiwert zur Ber. des stat. Systems", "wird vom Programm ermittelt");
    c.y += 25;
  }
}

// ---- carry-over to the DIN 1045-1 part --------------------------------------------

void Carry_Over(const Context& c) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  if (c.A != 33 && c.A != 84 && c.A != 94) return;
  w.Din_Concrete_Pos = w.Ec2_Concrete_Pos;
  w.Din_Rebar_Pos = w.Ec2_Rebar_Pos;
  w.Din_Stirrup_Pos = w.Ec2_Stirrup_Pos;
  w.Din_Concrete_From_Material = w.Ec2_Concrete_From_Material;
  w.Din_Density = w.Ec2_Density;
  w.Din_Fck = w.Ec2_Fck;
  w.Din_Eps_C2 = w.Ec2_Eps_C2;
  w.Din_Eps_C2u = w.Ec2_Eps_C2u;
  w.Din_Exponent_N = w.Ec2_Exponent_N;
  w.Din_Ecm = w.Ec2_Ecm;
  w.Din_Fctm = w.Ec2_Fctm;
  w.Din_Rebar_Fyk = w.Ec2_Rebar_Fyk;
  w.Din_Rebar_Ftk = w.Ec2_Rebar_Ftk;
  w.Din_Rebar_Eps_Su = w.Ec2_Rebar_Eps_Su;
  w.Din_Rebar_Es = w.Ec2_Rebar_Es;
  // Comes after the copies, so the Din_ members already hold the Eurocode materials when the
  // switch between the codes is called.
  Bar_Options_Code_Switch(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1, c.kind);
}

}  // namespace

// Runs the sections in page order. They share c.y, each starting where the one before stopped, so
// moving a call moves its block on the page. The sections also tidy up flags of checks that do not
// apply, which is why they are called for every A and test it themselves, except for the fire
// part. SV_Finish closes the area and has to stay last.
void Checks_Sections(Context& c) {
  if (c.A == 32 || c.A == 33) Fire_Section(c);
  Crack_Section(c);
  Fatigue_Section(c);
  Stress_Section(c);
  Deflection_Section(c);
  Carry_Over(c);
  SV_Finish(c.area);
}

}  // namespace ec2_page
