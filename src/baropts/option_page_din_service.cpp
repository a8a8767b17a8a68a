// DIN 1045-1 option page, second half: fire protection of walls, fire
// design, crack, fatigue, stress and deflection checks, the carry-over of the
// materials into the Eurocode 2 part and the end of the page.
#include <cstdio>

#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"

using namespace din_page;

namespace {

// Din_Fire_Resistance is the position in this table. Fire_Rows offers the list with a count of 5,
// so positions 0 to 4, F 30 to F 180, can be chosen and the last entry stays out of the list.
const SV_Choice_Entry kFire_Classes[6] = {{0, "F 30 "}, {0, "F 60 "}, {0, "F 90 "},
                                          {0, "F 120"}, {0, "F 180"}, {0, "F 240"}};
const SV_Choice_Entry kBond[2] = {{0, "   gut  "}, {0, "schlecht"}};
// Position 2 makes Deflection_Rows add a field for the value itself.
const SV_Choice_Entry kSlenderness[3] = {{0, "  35  "}, {0, "150/li"}, {0, "  ┼d  "_cp}};

// Adds a drop-down list that is bound to the working copy by address: index points at the stored
// position, so this page has no code that fetches the selection. Mind the argument order, display
// width before entry count; both are plain ints and a swap would compile.
void Choice(const Din_Page_Context& c, int x, int y, const SV_Choice_Entry* entries, int width,
            int count, int* index) {
  SV_Add_Choice_List(c.area, x, y, entries, Bar_Options_Page_Style.normal_font, width, count, index,
                     &Always_Active);
}

// ---- fire protection of walls -------------------------------------------------

void Wall_Fire_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x0 = c.x0;
  // y is the row cursor of the page. The section reads it from yp, moves it down row by row and
  // writes it back at the end, so that the next section starts below the last row drawn. The other
  // row functions here follow the same scheme. A path that draws something and skips the
  // write-back would make the next section print over it.
  int y = *yp;
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Brandschutz für Stahlbetonwände (DIN 4102, Teil 4)"_cp,
        &w.Din_Utilisation_Check, true);
  y += 25;
  // The switch is read while the page is being built. The three values below it stay stored while
  // their rows are hidden.
  if (w.Din_Utilisation_Check) {
    Label(c, x0 + 20, y, "zulässige Ausnutzung ║"_cp, "1");
    Field(c, x0 + 194, y, &w.Din_Wall_Utilisation, "%5.2f");
    y += 21;
    Text(c, x0 + 20, y, "Anpassungsfaktor ║*"_cp);
    Field(c, x0 + 194, y, &w.Din_Wall_Alpha_Star, "%5.2f");
    Small(c, x0 + 250, y, "zur Anwendung von Tabelle 35");
    y += 21;
    Label(c, x0 + 20, y, "Abminderungsfaktor f", "Ed");
    Field(c, x0 + 194, y, &w.Din_Wall_Reduction, "%5.3f");
    Small(c, x0 + 250, y, "der Bemessungsgrößen"_cp);
    y += 25;
  }
  *yp = y;
}

// ---- fire design ------------------------------------------------------------------

void Fire_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, K = c.kind;
  int y = *yp;
  Heading_Band(c, y);
  Check(c, c.x0 + 20, y, "Brandbemessung", &w.Din_Fire_Design, true);
  y += 25;
  // With the box clear the section ends under its heading; the fire values stay stored as they
  // are.
  if (!w.Din_Fire_Design) {
    *yp = y;
    return;
  }
  // x is the left edge of the labels and may be indented below. The input columns are measured
  // from c.x0 instead, so indented labels do not push the fields to the right.
  int x = c.x0;
  // Application 33 gets two groups. The first asks for the column length and the resistance class;
  // the second, headed in bold, holds the rows that follow, and x moves in by 20 to show that they
  // belong to it.
  if (A == 33) {
    Bold(c, x, y, "Tabelle:");
    y += 21;
    Label(c, x + 20, y, "Stützenlänge im Brandfall l"_cp, "col,fi");
    Field(c, x + 240, y, &w.Din_Fire_Col_Length, "%6.2f");
    Text(c, x + 303, y, "m");
    y += 21;
    Text(c, x + 20, y, "geforderter Feuerwiderstand");
    Choice(c, x + 240, y, kFire_Classes, 4, 5, &w.Din_Fire_Resistance);
    y += 25;
    Bold(c, x, y, "Heißbemessung:"_cp);
    y += 21;
    x += 20;
  }
  // Columns for the fields (xf), the second choice (xl) and the units (xu). For application 32
  // they lie at 220, 370 and 283 from c.x0, for 33 at 240, 390 and 303; the later start leaves
  // room for the labels indented by 20.
  const int xf = c.x0 + (A == 32 ? 220 : 240), xl = c.x0 + (A == 32 ? 370 : 390);
  // Halfway between 240 and 390, for the middle one of the three accuracy buttons, a row that
  // application 33 alone has.
  const int xm = c.x0 + 315;
  const int xu = xf + 63;

  Bold(c, x, y, "instationärer Wärmetransport"_cp);
  Check(c, xf, y, "Profil ermitteln", &w.Din_Fire_Profile);
  y += 21;
  // There are two ways to the temperatures. With the profile ticked, the rows ask for the input of
  // the heat transport calculation; otherwise the temperatures and the ineffective edge zones are
  // typed in directly.
  if (w.Din_Fire_Profile) {
    if (A == 33) {
      Text(c, x, y, "Rechengenauigkeit");
      Radio(c, xf, y, "gering", 0, &w.Din_Fire_Accuracy);
      Radio(c, xm, y, "mittel", 1, &w.Din_Fire_Accuracy);
      Radio(c, xl, y, "hoch", 2, &w.Din_Fire_Accuracy);
      y += 21;
    }
    // Kinds 4 and 5 get no choice of sides and no picture; their four side flags are left
    // untouched.
    if (K != 4 && K != 5) {
      // Remembers the row of the first side boxes, because y moves on while the picture and the
      // flames are still to be placed beside that row.
      const int y_sides = y;
      Text(c, x, y, "Brandseiten");
      Check(c, xf, y, "oben", &w.Din_Fire_Side_Top);
      Check(c, xl, y, "unten", &w.Din_Fire_Side_Bottom);
      y += 21;
      // Taken from the flags as they stand at this build; it decides for kind 3 whether the
      // lateral faces can be exposed.
      const bool exposed = w.Din_Fire_Side_Top || w.Din_Fire_Side_Bottom;
      // Application 33 lets the user set the four sides independently. In the other branch,
      // reached with application 32, the lateral sides are offered or derived according to the
      // kind.
      if (A == 33) {
        Check(c, xf, y, "links", &w.Din_Fire_Side_Left);
        Check(c, xl, y, "rechts", &w.Din_Fire_Side_Right);
        y += 21;
        SV_Add_Bitmap(c.area, "edt_brand.bmp", c.x0 + c.W - 80, y_sides - 14, c.x0 + c.W - 20,
                      y_sides + 30, WHITE_CI);
      } else {
        SV_Add_Bitmap(c.area, "edt_brand_1.bmp", c.x0 + c.W - 80, y_sides - 14, c.x0 + c.W - 20,
                      y_sides + 30, WHITE_CI);
        // Kind 3 has one box for both lateral sides, shown while top or bottom is exposed. Without
        // either the flag is cleared, so that a tick that is no longer visible cannot stay in
        // effect.
        if (K == 3) {
          if (exposed) {
            Check(c, xf, y, "links/rechts", &w.Din_Fire_Side_Left);
            y += 21;
          } else {
            w.Din_Fire_Side_Left = 0;
          }
        } else if (K == 1) {
          // Kind 1 has no lateral box: the exposure follows the bottom side. With bottom ticked
          // and top clear, left and right both become 1 and the picture gets three flames. Kind 2
          // does the same with the top side, and the kinds left over get 0.
          w.Din_Fire_Side_Left = w.Din_Fire_Side_Bottom ? 1 : 0;
        } else if (K == 2) {
          w.Din_Fire_Side_Left = w.Din_Fire_Side_Top ? 1 : 0;
        } else {
          w.Din_Fire_Side_Left = 0;
        }
        // For application 32 left and right are one property stored twice. The copy must come
        // after the branches that set the left flag.
        if (A == 32) w.Din_Fire_Side_Right = w.Din_Fire_Side_Left;
      }
      // Flames on the exposed faces of the picture.
      const int px1 = c.x0 + c.W - 80, px2 = c.x0 + c.W - 20;
      // The flames read the flags after the derivation above; placed earlier they would show the
      // lateral sides of the previous build. The picture reaches from y_sides - 14 to y_sides +
      // 30, and the flames sit outside it, 10 high above and below and 10 wide at the sides.
      if (w.Din_Fire_Side_Top)
        SV_Add_Bitmap(c.area, "edt_flammo.bmp", px1 + 20, y_sides - 24, px2 - 20, y_sides - 14,
                      WHITE_CI);
      if (w.Din_Fire_Side_Bottom)
        SV_Add_Bitmap(c.area, "edt_flamme.bmp", px1 + 20, y_sides + 30, px2 - 20, y_sides + 40,
                      WHITE_CI);
      if (w.Din_Fire_Side_Left)
        SV_Add_Bitmap(c.area, "edt_flamme.bmp", px1 - 12, y_sides, px1 - 2, y_sides + 16, WHITE_CI);
      if (w.Din_Fire_Side_Right)
        SV_Add_Bitmap(c.area, "edt_flamme.bmp", px2 + 2, y_sides, px2 + 12, y_sides + 16, WHITE_CI);
    }
    Text(c, x, y, "Beflammungsdauer");
    Field(c, xf, y, &w.Din_Fire_Duration, "%6.0f");
    Text(c, xu, y, "min");
    y += 21;
    Text(c, x, y, "Anfangsfeuchte (Beton)");
    Field(c, xf, y, &w.Din_Fire_Moisture, "%6.1f");
    Text(c, xu, y, "%");
    y += 21;
    if (A == 33) {
      Text(c, x, y, "Rohdichte (Stahlbeton)");
      Field(c, xf, y, &w.Din_Fire_Density, "%6.0f");
      Text(c, xu, y, "kg/m·"_cp);
      y += 21;
    }
    Text(c, x, y, "therm. Leitfähigkeit (Beton)"_cp);
    Radio(c, xf, y, "untere Grenze", 1, &w.Din_Fire_Conductivity);
    // Caption of the upper-limit choice, raised by 13 so that it stands over the button without
    // taking a row of its own.
    Small(c, xl, y - 13, "EC 2-1-2 / NA-DE:", BLUE_CI);
    Radio(c, xl, y, "obere Grenze", 2, &w.Din_Fire_Conductivity);
    y += 21;
  } else {
    if (A == 33) {
      Small(c, x, y,
            "Die spezielle Betonvordehnung des modifizierten Zonenverfahren n. "
            "Zilch/Müller/Reitmayer kann nicht berücksichtigt werden"_cp,
            BLUE_CI);
      y += 15;
      Text(c, x, y, "Beflammung von allen Seiten");
      y += 21;
    }
    Label(c, x, y, "mittlere Betontemperatur ░"_cp, "c");
    Field(c, xf, y, &w.Din_Fire_Concrete_Temp, "%6.0f");
    Text(c, xu, y, "°C"_cp);
    y += 21;
    // Application 32 separates upper and lower steel, with a temperature and an edge zone for
    // both. The lower pair uses the variables that hold the single values of application 33, so
    // Din_Fire_Steel_Temp and Din_Fire_Edge_Zone mean the lower side here and the whole section
    // there.
    if (A == 32) {
      Text(c, x, y, "Stahltemperaturen");
      Label(c, xf - 40, y, "░"_cp, "so");
      Field(c, xf, y, &w.Din_Fire_Steel_Temp_Top, "%6.0f");
      Text(c, xu, y, "°C"_cp);
      y += 21;
      Label(c, xf - 40, y, "░"_cp, "su");
      Field(c, xf, y, &w.Din_Fire_Steel_Temp, "%6.0f");
      Text(c, xu, y, "°C"_cp);
      y += 21;
      Text(c, x, y, "stat. unwirksame Randzonen");
      Label(c, xf - 40, y, "a", "zo");
      Field(c, xf, y, &w.Din_Fire_Edge_Zone_Top, "%6.2f");
      Text(c, xu, y, "cm");
      y += 21;
      Label(c, xf - 40, y, "a", "zu");
      Field(c, xf, y, &w.Din_Fire_Edge_Zone, "%6.2f");
      Text(c, xu, y, "cm");
      y += 21;
    } else {
      Label(c, x, y, "mittlere Stahltemperatur ░"_cp, "s");
      Field(c, xf, y, &w.Din_Fire_Steel_Temp, "%6.0f");
      Text(c, xu, y, "°C"_cp);
      y += 21;
      Label(c, x, y, "stat. unwirksame Randzone a", "z");
      Field(c, xf, y, &w.Din_Fire_Edge_Zone, "%6.2f");
      Text(c, xu, y, "cm");
      y += 21;
    }
  }
  // Aggregate and steel type are asked in both cases, with a computed profile as well as with
  // given temperatures.
  Text(c, x, y, "Zuschlagstoff (Beton)");
  Radio(c, xf, y, "Quarz", 1, &w.Din_Fire_Aggregate);
  Radio(c, xl, y, "Kalkstein", 2, &w.Din_Fire_Aggregate);
  y += 21;
  Text(c, x, y, "Herstellart (Stahl)");
  Radio(c, xf, y, "warmgewalzt", 1, &w.Din_Fire_Steel_Type);
  Radio(c, xl, y, "kaltverformt", 2, &w.Din_Fire_Steel_Type);
  y += 21;
  // The settings of the zone and isotherm methods go with a computed profile and are hidden when
  // the temperatures are given.
  if (w.Din_Fire_Profile) {
    Bold(c, x, y, "Zonenmethode:");
    y += 21;
    Text(c, x + 20, y, "Anzahl Zonen");
    Field(c, xf, y, &w.Din_Fire_Zones, "%6.0f");
    y += 21;
    Bold(c, x, y, "Isothermenmethode:");
    y += 21;
    Text(c, x + 20, y, "kritische Temperatur");
    Field(c, xf, y, &w.Din_Fire_Crit_Temp, "%6.0f");
    Text(c, xu, y, "°C"_cp);
    y += 21;
    Check(c, x + 20, y, "stat. unwirksame Randzone", &w.Din_Fire_Isotherm_Edge_Zone);
    // The field shares the row of its box, so y advances once whether it is shown or not. Its
    // value is kept apart from Din_Fire_Edge_Zone, which belongs to the case without a profile, so
    // switching between the two loses neither.
    if (w.Din_Fire_Isotherm_Edge_Zone) {
      Label(c, xf - 40, y, "a", "z");
      Field(c, xf, y, &w.Din_Fire_Edge_Zone_Given, "%6.2f");
      Text(c, xu, y, "cm  (Vorgabe)");
    }
    y += 21;
  }
  if (A == 32) {
    Text(c, x, y, "Festigkeitsabminderung");
    // The stored values run against the order on the page: the simplified choice at the top stores
    // 2, the exact one below it stores 1.
    Radio(c, xf, y, "vereinfacht (EC 2-1-2, Kap. 4.2.4)", 2, &w.Din_Fire_Strength_Reduction);
    y += 15;
    Radio(c, xf, y, "genau (EC 2-1-2, Kap. 3.2.2)", 1, &w.Din_Fire_Strength_Reduction);
    y += 21;
  }
  *yp = y + 4;
}

// ---- crack check --------------------------------------------------------------------

void Diameter_Rows(const Din_Page_Context& c, int* yp) {
  // Picks the diameter fields by section kind and application. The kind is tested first, so kinds
  // 4 and 5 get the single outer diameter whatever the application is.
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, K = c.kind, x0 = c.x0;
  int y = *yp;
  // Start of the two field columns. unit() puts mm 35 to the right of the column it is given, so a
  // row with two fields passes xb and gets the unit once, behind the second field.
  const int xa = x0 + 90, xb = x0 + 133;
  auto unit = [&](int x, int row) { Text(c, x + 35, row, "mm"); };
  if (K == 4 || K == 5) {
    Text(c, x0 + 20, y, "außen"_cp);
    Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
    unit(xa, y);
    y += 21;
  } else if (A == 56) {
    // With helix reinforcement the second column takes the horizontal bars, and the _2 variables
    // hold them. In the layout with left and right further down, the same variables hold the
    // right-hand side.
    if (w.Helix_Reinforcement) {
      Text(c, xa - 5, y, "vertikal horizontal");
      y += 18;
      Text(c, x0 + 20, y, "außen"_cp);
      Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
      Field(c, xb, y, &w.Din_Bar_Dia_Top_2, "%3.0f");
      unit(xb, y);
      y += 21;
      Text(c, x0 + 20, y, "innen");
      Field(c, xa, y, &w.Din_Bar_Dia_Bottom, "%3.0f");
      Field(c, xb, y, &w.Din_Bar_Dia_Bottom_2, "%3.0f");
      unit(xb, y);
      y += 21;
    } else {
      Text(c, x0 + 20, y, "außen"_cp);
      Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
      unit(xa, y);
      y += 21;
      Text(c, x0 + 20, y, "innen");
      Field(c, xa, y, &w.Din_Bar_Dia_Bottom, "%3.0f");
      unit(xa, y);
      y += 21;
    }
  } else if (A == 33 || A == 84 || A == 105 || A == 242) {
    const int arr = w.Rebar_Arrangement;
    // Couples the four diameters before the fields are added, so that a locked field shows the
    // value it follows. Arrangement 0 takes the top left value for all four, 1 makes right equal
    // to left, 2 makes bottom equal to top, 3 leaves four separate values. For example,
    // arrangement 1 with 16 at the top left and 20 at the bottom left gives 16 and 20 on the
    // right.
    switch (arr) {
      case 0:
        w.Din_Bar_Dia_Bottom = w.Din_Bar_Dia_Top_2 = w.Din_Bar_Dia_Bottom_2 = w.Din_Bar_Dia_Top;
        break;
      case 1:
        w.Din_Bar_Dia_Top_2 = w.Din_Bar_Dia_Top;
        w.Din_Bar_Dia_Bottom_2 = w.Din_Bar_Dia_Bottom;
        break;
      case 2:
        w.Din_Bar_Dia_Bottom = w.Din_Bar_Dia_Top;
        w.Din_Bar_Dia_Bottom_2 = w.Din_Bar_Dia_Top_2;
        break;
      default:
        break;
    }
    Text(c, xa, y, "links   rechts");
    y += 18;
    Text(c, x0 + 20, y, "oben");
    Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
    // The activity flags mirror the switch above: a field is open where the arrangement does not
    // derive its value. Top left is the source in arrangements 0 to 2 and gets no flag. A new
    // arrangement has to be added in both places.
    Field(c, xb, y, &w.Din_Bar_Dia_Top_2, "%3.0f", arr == 2 || arr == 3);
    unit(xb, y);
    y += 21;
    Text(c, x0 + 20, y, "unten");
    Field(c, xa, y, &w.Din_Bar_Dia_Bottom, "%3.0f", arr == 1 || arr == 3);
    Field(c, xb, y, &w.Din_Bar_Dia_Bottom_2, "%3.0f", arr == 3);
    unit(xb, y);
    y += 21;
  } else if (A == 94) {
    // This application has one diameter; the bottom value follows it, so that code reading either
    // variable finds the same number.
    w.Din_Bar_Dia_Bottom = w.Din_Bar_Dia_Top;
    Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
    unit(xa, y);
    y += 21;
  } else {
    Text(c, x0 + 20, y, "oben");
    Field(c, xa, y, &w.Din_Bar_Dia_Top, "%3.0f");
    unit(xa, y);
    y += 21;
    Text(c, x0 + 20, y, "unten");
    Field(c, xa, y, &w.Din_Bar_Dia_Bottom, "%3.0f");
    unit(xa, y);
    y += 21;
  }
  *yp = y;
}

// Lays out the crack section from the method and the bar diameters over the crack width down to
// the limitation under load and the minimum reinforcement. Diameter_Rows gets the local cursor by
// address and returns it below its own rows.
void Crack_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, x0 = c.x0;
  int y = *yp;
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Rissnachweis", &w.Din_Crack_Check, true);
  y += 25;
  if (!w.Din_Crack_Check) {
    *yp = y;
    return;
  }
  if (A == 56 || A == 58) {
    Group_Label(c, y + 15, "Nachweis-", "verfahren");
    static const char* const methods[4] = {"DIN, 11.2.2 + 3", "DIN, 11.2.2 + 4", "P. Schießl"_cp,
                                           "P. Noakowski"};
    // The loop index is the stored value, so reordering the method names would change the meaning
    // of stored settings.
    for (int i = 0; i < 4; ++i) Radio(c, x0 + 103, y + 15 * i, methods[i], i, &w.Din_Crack_Method);
    // Four buttons 15 apart end at y + 45, and 25 more lead to the next row, 70 in total.
    y += 3 * 15 + 25;
  }
  if (A != 32) {
    Text(c, x0, y, "î der rissverteilenden Längsbewehrung:"_cp);
    y += 21;
    Diameter_Rows(c, &y);
  }
  // Application 56 has separate crack widths for the outer and the inner face. The inner one uses
  // Din_Crack_Width, the variable that holds the single width of the other applications.
  if (A == 56) {
    Label(c, x0, y, "Rissbreite w", "k");
    Text(c, x0 + 100, y, "außen"_cp);
    Field(c, x0 + 150, y, &w.Din_Crack_Width_Outer, "%5.2f");
    // The call names the area but no field, so it has to stay directly behind the field whose
    // input it limits. The same holds for the other callbacks on the page.
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 200, y, "mm");
    y += 21;
    Text(c, x0 + 100, y, "innen");
    Field(c, x0 + 150, y, &w.Din_Crack_Width, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 200, y, "mm");
  } else {
    Label(c, x0, y, "Rissbreite w", "k");
    Field(c, x0 + 90, y, &w.Din_Crack_Width, "%5.2f");
    SV_Set_Change_Callback(c.area, Clamp_Tenth_To_One_Callback);
    Text(c, x0 + 145, y, "mm");
    if (A != 94)
      Note(c, y, "wk < 0.30 mm: häufige oder seltene Ewk"_cp,
           "wk ‗ 0.30 mm: quasi-ständige Ewk"_cp);
  }
  y += 25;
  if (c.newer && A != 56 && A != 94) {
    Check(c, x0 + 20, y, "kurzfristige Lasteinwirkung", &w.Din_Short_Term_Load);
    Note(c, y, "Dauerstandeffekt");
    y += 25;
  }
  if (A != 84 && A != 94) {
    Text(c, x0, y, "Verbund");
    Choice(c, x0 + 90, y, kBond, 6, 2, &w.Din_Bond);
    Note(c, y, "zur Berücksichtigung der Verbund-"_cp, "eigenschaften der Bewehrung");
    y += 25;
  }

  if (c.crack_limit) {
    if (c.newer) {
      Check(c, x0 + 20, y, "Begrenzung der Rissbreite (aus Lastbeanspruchung)",
            &w.Din_Crack_Load_Limit);
      y += 21;
      if (w.Din_Crack_Load_Limit) {
        // Applications 84 and 94 have no entry for kzt0; it is set to 1.0, which the note below
        // equates with an age of 28 days.
        if (A == 84 || A == 94) {
          w.Din_Kzt0 = 1.0;
        } else {
          // Keeps kzt0 from falling below kzt while the minimum reinforcement check is on. With
          // kzt = 0.80 and kzt0 = 0.65, kzt0 becomes 0.80. The kzt field comes further down, so a
          // new kzt reaches kzt0 at the following build.
          if (w.Din_Crack_Min_Reinf_Check && w.Din_Kzt0 < w.Din_Kzt) w.Din_Kzt0 = w.Din_Kzt;
          Text(c, x0 + 20, y, "Beiwert");
          Label(c, x0 + 75, y, "k", "zt0");
          Field(c, x0 + 110, y, &w.Din_Kzt0, "%6.2f");
          SV_Set_Change_Callback(c.area, Clamp_Non_Negative_Callback);
          Note(c, y, "zur Berücksichtigung des Betonalters (kzt0 ‗ kzt)"_cp,
               "bei Verkehrslastaufbringung (=1.0: 28 Tage)", -1, 20);
          y += 25;
        }
      }
    }
    Check(c, x0 + 20, y, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang) ",
          &w.Din_Crack_Min_Reinf_Check);
    y += 21;
    if (w.Din_Crack_Min_Reinf_Check) {
      if (A != 84 && A != 94) {
        Text(c, x0 + 20, y, "Beiwert");
        Label(c, x0 + 75, y, "k", "zt");
        Field(c, x0 + 110, y, &w.Din_Kzt, "%6.2f");
        Note(c, y, "zur Berücksichtigung des Betonalters"_cp,
             "(¸0.65: frühes Betonalter, Abfluss der Hydratationswärme)"_cp, -1, 20);
        y += 25;
      }
      Group_Label(c, y + 7, "Erstriss-", "bildung");
      Radio(c, x0 + 103, y, "unter zentr. Zwang", 1, &w.Din_Restraint_Kind);
      Radio(c, x0 + 103, y + 15, "unter Biegezwang", 2, &w.Din_Restraint_Kind);
      y += 15 + 25;
      Group_Label(c, y + 7, "Indu-", "zierung");
      Radio(c, x0 + 103, y, "innerhalb", 0, &w.Din_Restraint_Inside);
      Note(c, y, "Erm. des Beiwerts k zur Berücksichtigung von"_cp,
           "nichtlinear verteilten Betonzugspannungen");
      y += 25;
      Radio(c, x0 + 103, y, "außerhalb"_cp, 1, &w.Din_Restraint_Inside);
      Note(c, y, "(außerhalb induz., z.B. Stützensenkung: k=1.0)"_cp);
      y += 25;
      if (A == 32 || A == 33) {
        Check(c, x0 + 40, y, "Mindestzugfestigkeit einhalten, wenn k   ‗ 1"_cp, &w.Din_Min_Tensile);
        // The label leaves a gap of blanks after k for this index. Gap_Offset measures the same
        // string, so a change of wording has to be made in both calls.
        Small(c, x0 + 40 + Gap_Offset("Mindestzugfestigkeit einhalten, wenn k   ‗ 1"_cp, 0), y + 2,
              "zt");
        y += 21;
      }
      if (A != 94) {
        Check(c, x0 + 40, y, "langsam erhärtender Beton"_cp, &w.Din_Slow_Hardening);
        Note(c, y, "Reduktion der Mindestbewehrung");
        y += 21;
      }
    }
  }
  *yp = y + 4;
}

// ---- fatigue ------------------------------------------------------------------------

void Fatigue_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, x0 = c.x0;
  int y = *yp;
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Ermüdungsnachweis"_cp, &w.Din_Fatigue_Check, true);
  y += 25;
  if (!w.Din_Fatigue_Check) {
    *yp = y;
    return;
  }
  // For bridges the stress range is divided by a second symbol, so the label carries two indices:
  // number 0 goes into the blanks before the slash, number 1 behind the last symbol.
  if (c.bridge) {
    Text(c, x0, y, "ú╠    /┼"_cp);
    Small(c, x0 + Gap_Offset("ú╠    /┼"_cp, 0), y + 2, "Rsk");
    Small(c, x0 + Gap_Offset("ú╠    /┼"_cp, 1), y + 2, "s");
  } else {
    Label(c, x0, y, "ú╠"_cp, "Rsk");
  }
  Field(c, x0 + 70, y, &w.Din_Fatigue_dSigma_Rsk, "%5.1f");
  Text(c, x0 + 120, y, "N/mm²"_cp);
  if (c.bridge)
    Note(c, y, "bezogene Spannungsschwingbreite der", "Längsbewehrung (s. Anhang 106)"_cp);
  else
    Note(c, y, "Spannungsschwingbreite der", "Längsbewehrung"_cp);
  y += 25;
  if (c.newer && A != 220) {
    Label(c, x0, y, "ú╠"_cp, "RskV");
    Field(c, x0 + 70, y, &w.Din_Fatigue_dSigma_RskV, "%5.1f");
    Text(c, x0 + 120, y, "N/mm²"_cp);
    const int x = c.x0 + c.N;
    // A note of three lines, built by hand on a taller band. The lines stand at y - 9, y + 3 and y
    // + 15, and the row takes 37 instead of 25, that is 12 more for the extra line.
    SV_Add_Filled_Rect(c.area, x - 5, y - 17, c.x0 + c.W, y + 19,
                       Bar_Options_Page_Style.panel_tint);
    Small(c, x, y - 9, "Spannungsschwingbreite der Querkraftbewehrung");
    Small(c, x, y + 3, "Bei 90°-Bügeln mit Bügelhöhen ‗ 60 cm"_cp);
    Small(c, x, y + 15, "und Ñbü ¾ 16 mm gilt i.d.R. ú╠RskV = ú╠Rsk"_cp);
    y += 37;
  }
  Label(c, x0, y, "t", "0");
  Field(c, x0 + 70, y, &w.Din_Load_Age_Days, "%5.0f");
  Text(c, x0 + 120, y, "d");
  Note(c, y, "Zeitpunkt der Erstbelastung des", "Betons");
  y += 25;
  *yp = y;
}

// ---- stress check ---------------------------------------------------------------------

void Stress_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, x0 = c.x0;
  int y = *yp;
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Spannungsnachweis", &w.Din_Stress_Check, true);
  y += 25;
  if (!w.Din_Stress_Check) {
    *yp = y;
    return;
  }
  // Minus fck (a negative stress) and fyk.
  const double fc = Concrete_List_Strength(w.Din_Concrete_Pos, w.Din_Fck, c.list_code);
  const double fy = Rebar_List_Fyk(w.Din_Rebar_Pos, w.Din_Rebar_Fyk, c.list_code);
  // Factor and limit are two forms of one setting, and the mode tells which of them is the input.
  // In mode 1 the limits are recomputed from the factors, otherwise the factors from the limits. A
  // new grade therefore changes the value that is not typed in.
  const bool by_factor = w.Din_Stress_Limit_Mode == 1;
  if (by_factor) {
    // fc is negative, so the concrete limit comes out negative as well: a factor of 0.6 with fck =
    // 30 gives -18 N/mm², while 0.8 with fyk = 500 gives +400 N/mm² for the steel.
    w.Din_Stress_Limit_Concrete = w.Din_Stress_Factor_Concrete * fc;
    w.Din_Stress_Limit_Steel = w.Din_Stress_Factor_Steel * fy;
  } else {
    w.Din_Stress_Factor_Concrete =
        Bar_Options_Stress_Factor(w.Din_Stress_Limit_Concrete, fc, w.Din_Stress_Factor_Concrete);
    w.Din_Stress_Factor_Steel =
        Bar_Options_Stress_Factor(w.Din_Stress_Limit_Steel, fy, w.Din_Stress_Factor_Steel);
  }
  // Application 84 does not offer the choice; the stored mode still decides which column is open.
  if (A != 84) {
    Text(c, x0, y, "Vorgabe:");
    Radio(c, x0 + 85, y, "Faktor", 1, &w.Din_Stress_Limit_Mode);
    Radio(c, x0 + 190, y, "zul ╠"_cp, 2, &w.Din_Stress_Limit_Mode);
    y += 21;
  }
  // One row per material with pointers to its factor and limit, so that both run through the same
  // code. Factor and limit are both shown, the derived one locked.
  const struct {
    const char* sub;
    const char* strength;
    double* factor;
    double* limit;
  } rows[] = {{"c", "ck", &w.Din_Stress_Factor_Concrete, &w.Din_Stress_Limit_Concrete},
              {"s", "yk", &w.Din_Stress_Factor_Steel, &w.Din_Stress_Limit_Steel}};
  for (const auto& r : rows) {
    Label(c, x0, y, "zul ╠   ="_cp, r.sub);
    Field(c, x0 + 70, y, r.factor, "%5.2f", by_factor);
    Label(c, x0 + 120, y, "* f   =", r.strength);
    Field(c, x0 + 175, y, r.limit, "%5.1f", !by_factor);
    Text(c, x0 + 230, y, "N/mm²"_cp);
    y += 21;
  }
  *yp = y + 4;
}

// ---- deflection ----------------------------------------------------------------------

void Deflection_Rows(const Din_Page_Context& c, int* yp) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app, x0 = c.x0;
  int y = *yp;
  // Application 58 has just the switch, so the section ends under its heading.
  if (A == 58) {
    Heading_Band(c, y);
    Check(c, x0 + 20, y,
          "Nachweis der Biegeschlankheit (Treppenlauf) / charakt. Durchbiegungen (Podestplatte)",
          &w.Din_Deflection_Check, true);
    *yp = y + 25;
    return;
  }
  // Outside applications 58 and 32 the check is not offered, and its switch is cleared so that it
  // cannot remain on unseen. Nothing has been drawn, so the cursor needs no write-back.
  if (A != 32) {
    w.Din_Deflection_Check = 0;
    return;
  }
  Heading_Band(c, y);
  Check(c, x0 + 20, y, "Verformungsnachweis", &w.Din_Deflection_Check, true);
  y += 25;
  if (w.Din_Deflection_Check) {
    Bold(c, x0, y, "nach Heft 240, DAfStb");
    y += 21;
    Text(c, x0, y, "Verkehrslastanteile:");
    y += 21;
    const struct {
      const char* label;
      double* value;
    } shares[] = {{"unterer Grenzwert (Zust. 1)", &w.Din_Live_Load_Lower},
                  {"oberer Grenzwert (Zust. 2)", &w.Din_Live_Load_Upper},
                  {"kriecherzeugende Dauerlast", &w.Din_Creep_Load_Share}};
    // The shares are fractions, held in the unit interval by the callback: 40 % is entered as
    // 0.40.
    for (const auto& s : shares) {
      Text(c, x0 + 20, y, s.label);
      Field(c, x0 + 200, y, s.value, "%5.2f");
      SV_Set_Change_Callback(c.area, Clamp_Unit_Interval_Callback);
      y += 21;
    }
    y += 4;
    Bold(c, x0, y, "nach DIN 1045-1, 11.3.2");
    y += 21;
    Text(c, x0, y, "Biegeschlankheit:");
    y += 21;
    Label(c, x0, y, "l  /d ¾"_cp, "i");
    Choice(c, x0 + 120, y, kSlenderness, 4, 3, &w.Din_Slenderness_Limit);
    y += 21;
    // The last choice stands for a limit of the user's own, which needs its field.
    if (w.Din_Slenderness_Limit == 2) {
      Label(c, x0, y, "┼   ="_cp, "d");
      Field(c, x0 + 120, y, &w.Din_Slenderness_Value, "%5.2f");
      y += 21;
    }
    Label(c, x0, y, "║ = l  /l     ="_cp, "i", "eff");
    Field(c, x0 + 120, y, &w.Din_Span_Ratio, "%5.2f");
    Note(c, y, "║ = 0: Ersatzstützweite li wird"_cp, "vom Programm ermittelt");
    y += 25;
  }
  *yp = y;
}

// ---- carry-over to the Eurocode 2 part --------------------------------------------

void Carry_Over_To_EC2(int kind) {
  // Overwrites the Eurocode 2 materials with those of this page: list positions, the source flag,
  // the density and the values of the free grades. The copy goes one way, so Eurocode 2 entries
  // made before are replaced when this page is built.
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Ec2_Concrete_Pos = w.Din_Concrete_Pos;
  w.Ec2_Rebar_Pos = w.Din_Rebar_Pos;
  w.Ec2_Stirrup_Pos = w.Din_Stirrup_Pos;
  w.Ec2_Concrete_From_Material = w.Din_Concrete_From_Material;
  w.Ec2_Density = w.Din_Density;
  w.Ec2_Fck = w.Din_Fck;
  w.Ec2_Eps_C2 = w.Din_Eps_C2;
  w.Ec2_Eps_C2u = w.Din_Eps_C2u;
  w.Ec2_Exponent_N = w.Din_Exponent_N;
  w.Ec2_Ecm = w.Din_Ecm;
  w.Ec2_Fctm = w.Din_Fctm;
  w.Ec2_Rebar_Fyk = w.Din_Rebar_Fyk;
  w.Ec2_Rebar_Ftk = w.Din_Rebar_Ftk;
  w.Ec2_Rebar_Eps_Su = w.Din_Rebar_Eps_Su;
  w.Ec2_Rebar_Es = w.Din_Rebar_Es;
  // Comes last, when the material values are in place; the DIN code is named first as the source,
  // Eurocode 2 second as the target.
  Bar_Options_Code_Switch(BAR_SWITCH_DIN_1045_1, BAR_SWITCH_EN_1992_1_1, kind);
}

}  // namespace

// Runs the second half of the page from cursor y downwards. The order of the calls is the order on
// the page, since the sections hand the cursor on. Where the fatigue or the stress check is not
// offered its switch is cleared instead, so that a hidden check cannot stay on; Deflection_Rows
// does the same inside. The material carry-over follows the sections and is made for three
// applications.
void Bar_Options_Page_DIN_Checks(const Din_Page_Context& c, int y) {
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int A = c.app;
  if (A == 56) Wall_Fire_Rows(c, &y);
  if (A == 32 || A == 33) Fire_Rows(c, &y);
  Crack_Rows(c, &y);
  if (c.fatigue_group)
    Fatigue_Rows(c, &y);
  else
    w.Din_Fatigue_Check = 0;
  if (A != 94)
    Stress_Rows(c, &y);
  else
    w.Din_Stress_Check = 0;
  Deflection_Rows(c, &y);
  if (A == 33 || A == 84 || A == 94) Carry_Over_To_EC2(c.kind);
  // Must stay the last call: it ends the item list that the sections above have built.
  SV_Finish(c.area);
}
