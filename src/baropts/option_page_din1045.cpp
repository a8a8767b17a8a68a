// DIN 1045 (7.88) option page.
#include "baropts/option_page_din1045.hpp"

#include "baropts/bar_options.hpp"
#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"

using namespace din_page;

namespace {

// File-level buffers that Bar_Options_Page_DIN1045 refills from the grade-list builders on each
// build. g_rebar feeds two lists, the longitudinal and the stirrup grade, so one copy per build
// serves both.
SV_Choice_Entry g_concrete[kConcrete_List_Capacity];
SV_Choice_Entry g_rebar[kRebar_List_Capacity];
// The position in this table is the value of D88_Environment_Row, counted from 0: " 1 " is 0 and
// "(5)" is 5. kRowNotes is indexed by the same value, so both tables must keep the same order and
// length.
const SV_Choice_Entry kRows[6] = {{0, " 1 "}, {0, " 2 "}, {0, " 3 "},
                                  {0, " 4 "}, {0, "(4)"}, {0, "(5)"}};
const SV_Choice_Entry kBond[2] = {{0, "   gut  "}, {0, "schlecht"}};

struct Row_Note {
  // Up to three note lines; a null entry is skipped when the notes are drawn, and its place stays
  // blank.
  const char* lines[3];
};
const Row_Note kRowNotes[6] = {
    {{"Bauteile in geschlossenen Räumen z.B. Wohnungen"_cp, "(einschl. Küche und Bad), Büroräume ...   "_cp,
      "ständig trockene Bauteile, wcal = 0.40 mm"_cp}},
    {{"Bauteile, zu denen die Außenluft häufig oder"_cp, "ständig Zugang hat; Bauteile unter Wasser oder"_cp,
      "im Boden, wcal = 0.25 mm"}},
    {{"Bauteile im Freien; Bauteile mit wechselnder", "Durchfeuchtung, wcal = 0.25 mm", nullptr}},
    {{"Bauteile mit besonders korrosionsfördernder"_cp, "Umgebung, wcal = 0.25 mm", nullptr}},
    {{"Heft 400, DAfStb, wcal=0.20 mm", nullptr, nullptr}},
    {{"Heft 400, DAfStb, wcal=0.15 mm", nullptr, nullptr}},
};

// Converts builder entries to the entry type of the choice lists and returns how many were
// written. A null source or negative count gives 0 and leaves the target untouched; a longer list
// is cut at the capacity, so the fixed arrays cannot overrun.
int Copy_List(const Grade_Choice_Item* from, int n, SV_Choice_Entry* to, int capacity) {
  if (!from || n < 0) return 0;
  if (n > capacity) n = capacity;
  for (int i = 0; i < n; ++i) to[i] = {from[i].colour, from[i].text};
  return n;
}

// Tinted ground for notes, from x1 to the right page edge. The page adds it before the note texts
// that stand on it.
void Panel(const Din_Page_Context& c, int x1, int y1, int y2) {
  SV_Add_Filled_Rect(c.area, x1, y1, c.x0 + c.W, y2, Bar_Options_Page_Style.panel_tint);
}
// Unlike Band, which runs to the right page edge, this one ends 300 pixels from the left edge and
// marks a subsection.
void Sub_Band(const Din_Page_Context& c, int y1, int y2) {
  SV_Add_Filled_Rect(c.area, c.x0 - 5, y1, c.x0 + 300, y2, Bar_Options_Page_Style.subheading_tint);
}
void Band(const Din_Page_Context& c, int y1, int y2) {
  SV_Add_Filled_Rect(c.area, c.x0 - 5, y1, c.x0 + c.W, y2, Bar_Options_Page_Style.heading_tint);
}

// The label "τ0 > k1·τ011" of the shear factor radios (value 1 or 2).
void K_Factor_Radio(const Din_Page_Context& c, int y, int value, int* bound, bool active) {
  // The subscripts are separate small texts laid over the blanks of the label, 2 pixels lower. The
  // first text carries both the 0 and the index of k, so its inner blanks, the label's blanks and
  // the offsets 48 and 91 have to be changed together.
  const int x = c.x0 + 40;
  Radio(c, x, y, "Í  > k  Í    "_cp, value, bound, active);
  Small(c, c.x0 + 48, y + 2, value == 1 ? "0       1" : "0       2");
  Small(c, c.x0 + 91, y + 2, "011");
}

// The diameters of the crack-distributing bars; returns the row below.
int Bar_Diameters(const Din_Page_Context& c, int A, int kind, int r) {
  // Three layouts share this function: one field for kinds 4 and 5, a 2 by 2 grid for the
  // four-sided applications and for 56 with helix reinforcement, otherwise one field for each of
  // two rows. The returned row lies 21 pixels below the last field, for example r + 78 after
  // fields at r + 57, and the caller goes on from there.
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  const int x = c.x0;
  const bool round = kind == 4 || kind == 5;
  const bool four_sides = A == 33 || A == 84 || A == 105 || A == 242;
  auto field = [&](int fx, int fy, double* v, bool active = true) {
    Field(c, fx, fy, v, "%3.0f", active);
  };
  if (round) {
    Text(c, x + 40, r + 20, "außen"_cp);
    field(x + 90, r + 20, &w.D88_Bar_Dia_Top);
    Text(c, x + 131, r + 20, "mm");
    return r + 41;
  }
  // Application 56 uses the grid only with helix reinforcement. Its columns then mean vertical and
  // horizontal and its rows outside and inside, and all four diameters are free because no
  // arrangement is applied.
  const bool helix = A == 56 && w.Helix_Reinforcement;
  if ((four_sides && A != 56) || helix) {
    if (A == 56)
      Text(c, x + 80, r + 18, "vertikal horizontal");
    else
      Text(c, x + 90, r + 18, "links   rechts");
    Text(c, x + 40, r + 36, A == 56 ? "außen"_cp : "oben");
    Text(c, x + 40, r + 57, A == 56 ? "innen" : "unten");
    bool tr = true, bl = true, br = true;
    if (A != 56) {
      // The arrangement applies as to the base reinforcement.
      switch (w.Rebar_Arrangement) {
        // Arrangement 0: the top left diameter is copied to the other three positions, so one
        // input rules all.
        case 0:
          w.D88_Bar_Dia_Top_2 = w.D88_Bar_Dia_Bottom = w.D88_Bar_Dia_Bottom_2 = w.D88_Bar_Dia_Top;
          break;
        // Arrangement 1: top and bottom differ, left equals right. With 12 at the top and 16 at
        // the bottom, the right column becomes 12 and 16.
        case 1:
          w.D88_Bar_Dia_Top_2 = w.D88_Bar_Dia_Top;
          w.D88_Bar_Dia_Bottom_2 = w.D88_Bar_Dia_Bottom;
          break;
        // Arrangement 2: left and right differ, and the bottom row takes over the top row.
        case 2:
          w.D88_Bar_Dia_Bottom = w.D88_Bar_Dia_Top;
          w.D88_Bar_Dia_Bottom_2 = w.D88_Bar_Dia_Top_2;
          break;
        default:
          break;
      }
      const int a = w.Rebar_Arrangement;
      // Exactly the fields that the switch above does not overwrite are open for input: 0 opens
      // only the top left, 1 adds the bottom left, 2 adds the top right, 3 opens all four. A
      // change to one of the two places needs the matching change in the other.
      tr = a == 2 || a == 3;
      bl = a == 1 || a == 3;
      br = a == 3;
    }
    field(x + 90, r + 36, &w.D88_Bar_Dia_Top);
    field(x + 133, r + 36, &w.D88_Bar_Dia_Top_2, tr);
    field(x + 90, r + 57, &w.D88_Bar_Dia_Bottom, bl);
    field(x + 133, r + 57, &w.D88_Bar_Dia_Bottom_2, br);
    Text(c, x + 172, r + 36, "mm");
    Text(c, x + 172, r + 57, "mm");
    return r + 78;
  }
  Text(c, x + 40, r + 20, A == 56 ? "außen"_cp : "oben");
  Text(c, x + 40, r + 41, A == 56 ? "innen" : "unten");
  field(x + 90, r + 20, &w.D88_Bar_Dia_Top);
  field(x + 90, r + 41, &w.D88_Bar_Dia_Bottom);
  Text(c, x + 131, r + 20, "mm");
  Text(c, x + 131, r + 41, "mm");
  return r + 62;
}

}  // namespace

// Builds the page from top to bottom in one pass. The switches in Bar_Options_Sheet_Copy decide
// which items are added, and the running baselines s and r carry the height used so far from the
// shear section through the crack check to the stress-range check. The build also writes to the
// copy: grade choices are adjusted and dependent bar diameters filled in.
void Bar_Options_Page_DIN1045(int area, int kind) {
  Set_Bar_Options_Page_Style();
  SV_Clear_Items(area);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  // The area has already been cleared here, so with the design switched off it stays empty and
  // SV_Finish is not called.
  if (!w.Design_Member) return;
  // Application 35 arrives as 33 and 115 as 105, so the comparisons with A cover those numbers
  // too.
  const int A = Bar_Options_Effective_Application(CurOb_Application_Number());
  const Bar_Options_Page_Layout_State& L = Bar_Options_Page_Layout;
  // Zero-initialised; only the members set below are filled, the rest stay 0 on this page.
  Din_Page_Context c{};
  c.area = area;
  c.kind = kind;
  c.app = A;
  c.x0 = L.left;
  c.W = L.page_width;
  c.N = L.half_width;
  c.red = Nearest_RGB_Color(255, 0, 0);
  const int x = L.left, y = L.top, W = L.page_width;
  const int cx = x + L.column_x, hx = x + L.half_width;
  // Application 80 still shows the grade lists, but they are bound to Never_Active.
  const bool lists_active = A != 80;

  // Title.
  SV_Add_Filled_Rect(area, x - 5, y - 12, x + W, y + 4, Bar_Options_Page_Style.title_tint);
  Bold(c, x, y, "Nachweise nach DIN 1045 (7.88)", WHITE_CI);

  // Grades of the old code.
  int concrete_count = 0, rebar_count = 0;
  // The builders give the counts: call them before the counts are read.
  const Grade_Choice_Item* concrete = Build_Concrete_List(0, &concrete_count);
  Copy_List(concrete, concrete_count, g_concrete, kConcrete_List_Capacity);
  const Grade_Choice_Item* rebar = Build_Rebar_List(0, &rebar_count, 0);
  // The count is replaced by the number really copied, because both rebar lists below take it as
  // their length.
  rebar_count = Copy_List(rebar, rebar_count, g_rebar, kRebar_List_Capacity);
  w.D88_Concrete_Class = Concrete_List_Skip_Separator(w.D88_Concrete_Class, 0);
  w.D88_Rebar_Grade = Rebar_List_Skip_Separator(w.D88_Rebar_Grade, 0);
  Bold(c, x, y + 25, "Betongüte"_cp);
  SV_Add_Choice_List(area, x + 90, y + 25, g_concrete, Bar_Options_Page_Style.normal_font, 10, 5,
                     &w.D88_Concrete_Class, lists_active ? &Always_Active : &Never_Active);
  Bold(c, x, y + 44, "Längs-"_cp);
  Bold(c, x, y + 56, "bewehrung");
  SV_Add_Choice_List(area, x + 90, y + 50, g_rebar, Bar_Options_Page_Style.normal_font, 10,
                     rebar_count, &w.D88_Rebar_Grade, lists_active ? &Always_Active : &Never_Active);

  // Bending design.
  Band(c, y + 71, y + 87);
  Bold(c, x, y + 83, "Biegebemessung");
  Text(c, x, y + 108, "Mindest-");
  Text(c, x, y + 120, "bewehrung");
  Radio(c, x + 105, y + 108, "Biegeglied", 1, &w.D88_Min_Reinf_Bending);
  Radio(c, x + 105, y + 125, "Druckglied", 2, &w.D88_Min_Reinf_Bending);
  Panel(c, cx, y + 95, y + 113);
  Panel(c, cx, y + 112, y + 130);
  Small(c, hx, y + 108, "(min ã=0)"_cp);
  Small(c, hx, y + 125, "(min ã         =0.8%)"_cp);
  Small(c, hx + 40, y + 127, "st.erf.");

  // Shear design.
  Band(c, y + 146, y + 162);
  Check(c, x + 20, y + 158, "Schubbemessung", &w.D88_Shear_Design, true);
  // s is the baseline of the crack heading. Without shear design it stays 25 pixels below the
  // shear heading.
  int s = y + 183;
  if (w.D88_Shear_Design) {
    w.D88_Stirrup_Grade = Rebar_List_Skip_Separator(w.D88_Stirrup_Grade, 0);
    Bold(c, x, y + 177, "Schub-");
    Bold(c, x, y + 189, "bewehrung");
    SV_Add_Choice_List(area, x + 90, y + 183, g_rebar, Bar_Options_Page_Style.normal_font, 10,
                       rebar_count, &w.D88_Stirrup_Grade,
                       lists_active ? &Always_Active : &Never_Active);
    Check(c, x + 20, y + 208, "volle Schubdeckung", &w.D88_Full_Shear_Switch);
    // t is the baseline of the last row in use, so the rows below move down when the two range
    // radios appear. With full shear cover on, t is y + 242 and s becomes y + 295; with it off, y
    // + 208 and y + 261.
    int t = y + 208;
    if (w.D88_Full_Shear_Switch) {
      Radio(c, x + 40, y + 225, "Schubbereich 2", 1, &w.D88_Full_Shear_Range);
      Radio(c, x + 40, y + 242, "alle Schubbereiche", 2, &w.D88_Full_Shear_Range);
      t = y + 242;
    }
    Check(c, x + 20, t + 19, "Fertigteil mit Ortbetonergänzung"_cp, &w.D88_Precast_Topping);
    s = t + 53;
    // Only application 220 with member kind 3 gets the plate strip rows. They replace the s set
    // above: t + 121 with the strip option on, t + 70 with it off.
    if (A == 220 && kind == 3) {
      Check(c, x + 20, t + 38, "als Plattenstreifen", &w.D88_Slab_Strip);
      const bool strip = w.D88_Slab_Strip != 0;
      if (strip) {
        Check(c, x + 40, t + 55, "gestaffelte Bewehrung", &w.D88_Staggered_Reinf, false, strip);
        K_Factor_Radio(c, t + 72, 1, &w.D88_Shear_K_Factor, strip);
        K_Factor_Radio(c, t + 89, 2, &w.D88_Shear_K_Factor, strip);
      }
      s = strip ? t + 121 : t + 70;
    }
  }

  // Crack check.
  Band(c, s - 12, s + 4);
  Check(c, x + 20, s, "Rissnachweis", &w.D88_Crack_Check, true);
  // From here r is the baseline of the next free row. With the crack check off it goes straight to
  // the stress-range heading.
  int r = s + 25;
  if (w.D88_Crack_Check) {
    // Only applications 56 and 58 offer the choice of method; in the others the diameters start
    // directly below the heading.
    if (A == 56 || A == 58) {
      Text(c, x, s + 41, "Nachweis-");
      Text(c, x, s + 54, "verfahren");
      // The choice stores the method less one: 1 DIN, 2 Schießl, 3 Noakowski.
      Radio(c, x + 103, s + 25, "DIN", 0, &w.D88_Crack_Method_Choice);
      Radio(c, x + 103, s + 40, "P. Schießl"_cp, 1, &w.D88_Crack_Method_Choice);
      Radio(c, x + 103, s + 55, "P. Noakowski", 2, &w.D88_Crack_Method_Choice);
      r = s + 80;
    }
    Text(c, x, r, "î der rissverteilenden Längsbewehrung:"_cp);
    r = Bar_Diameters(c, A, kind, r);

    // The environment row of the code's own check.
    Sub_Band(c, r - 8, r + 8);
    Bold(c, x, r + 4, "nur für Nachweise nach 'DIN':"_cp);
    // An index outside 0 to 5 shows the notes of the first row, which keeps the table access in
    // range. Only this local value is limited; the choice list stays bound to the stored one.
    const int row = w.D88_Environment_Row >= 0 && w.D88_Environment_Row < 6 ? w.D88_Environment_Row : 0;
    Text(c, x, r + 24,
         row < 4 ? "Umweltbedingung nach Tabelle 10" : "Umweltbedingung nach Heft 400, Tabelle 17.6-1");
    Text(c, x + 40, r + 44, "Zeile");
    SV_Add_Choice_List(area, x + 90, r + 44, kRows, Bar_Options_Page_Style.normal_font, 4, 6,
                       &w.D88_Environment_Row, &Always_Active);
    Panel(c, cx, r + 28, r + 68);
    const int note_y[3] = {r + 39, r + 51, r + 63};
    for (int i = 0; i < 3; ++i)
      if (kRowNotes[row].lines[i]) Small(c, hx, note_y[i], kRowNotes[row].lines[i]);

    // The methods after Schießl and Noakowski.
    Sub_Band(c, r + 74, r + 90);
    Bold(c, x, r + 86, "nur für Nachweise nach 'Schießl' und 'Noakowski':"_cp);
    Text(c, x, r + 109, "Rissbreite w");
    Small(c, x + 72, r + 111, "k");
    Field(c, x + 90, r + 109, &w.D88_Crack_Width, "%5.2f");
    // The call names only the area and no item, so it must stay directly behind the crack width
    // field.
    SV_Set_Change_Callback(area, Clamp_Tenth_To_One_Callback);
    Text(c, x + 145, r + 109, "mm");
    Text(c, x, r + 130, "Verbund");
    SV_Add_Choice_List(area, x + 90, r + 130, kBond, Bar_Options_Page_Style.normal_font, 6, 2,
                       &w.D88_Bond, &Always_Active);
    Panel(c, cx, r + 113, r + 137);
    Small(c, hx, r + 121, "zur Berücksichtigung der Verbund-"_cp);
    Small(c, hx, r + 133, "eigenschaften der Bewehrung");
    Text(c, x, r + 155, "Beiwert");
    Text(c, x + 50, r + 155, "k");
    Small(c, x + 56, r + 157, "zt");
    Field(c, x + 90, r + 155, &w.D88_Age_Coeff, "%6.2f");
    Panel(c, cx, r + 138, r + 174);
    Small(c, hx, r + 146, "zur Berücksichtigung des Betonalters"_cp);
    Small(c, hx, r + 158, "(=0.5: frühes Betonalter)"_cp);
    // The note follows the restraint switch, whose checkbox comes further down: with the switch
    // off, the red line says the coefficient now serves the limitation of the crack width.
    if (w.D88_Restraint_Switch)
      Small(c, hx, r + 170, "nur bei Berechnung der Mindestbewehrung");
    else
      Small(c, hx, r + 170, "bei Begrenzung der Rissbreite", c.red);

    // Minimum reinforcement against restraint.
    const int mode = Get_Bar_Options_Mode();
    // Application 242 gets this block only from mode 2 on. The first checkbox also needs mode 2,
    // so in lower modes the restraint switch moves up into its row.
    if (!(A == 242 && mode < 2)) {
      int u = r + 190;
      if (mode >= 2) {
        Check(c, x + 20, r + 190, "Regeln für die statisch erforderliche Bewehrung"_cp,
              &w.D88_Crack_Load_Limit);
        u = r + 211;
      }
      Check(c, x + 20, u, "Mindestbewehrung (Erstrissbildung aus unbeabsichtigtem Zwang)",
            &w.D88_Restraint_Switch);
      if (w.D88_Restraint_Switch) {
        Text(c, x, u + 21, "Erstriss-");
        Text(c, x, u + 34, "bildung");
        Radio(c, x + 105, u + 21, "unter zentr. Zwang", 1, &w.D88_Restraint_Radio);
        Radio(c, x + 105, u + 36, "unter Biegezwang", 2, &w.D88_Restraint_Radio);
        r = u + 57;
      } else {
        r = u + 21;
      }
    } else {
      r = r + 176;
    }
    // Common gap before the last heading. In mode 2 with restraint on, u is r + 211, r becomes r +
    // 268 and the heading stands at r + 282, counted from the old r.
    r += 14;
  }

  // Stress-range check.
  Band(c, r - 12, r + 4);
  Check(c, x + 20, r, "Schwingbreitennachweis", &w.D88_Fatigue_Check, true);
  if (w.D88_Fatigue_Check) {
    Text(c, x, r + 25, "Schwingbreite" "                " "N/mm²"_cp);
    Field(c, x + 90, r + 25, &w.D88_Stress_Range, "%5.1f");
  }
  SV_Finish(area);
}
