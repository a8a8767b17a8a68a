// The staircase editor: its form, the dispatch of the main buttons, the
// finish sheet and the saving of the input file.
#include "stairs/dialogs/editor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "baropts/bar_options.hpp"
#include "common/errfile.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "dialogs/view_area.hpp"
#include "host/layout.h"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "stairs/dialogs/dialogs.hpp"
#include "stairs/dialogs/loads_dialog.hpp"
#include "stairs/dialogs/session_files.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/step_rules.hpp"

int Main_Button_Handles[8];

namespace {

constexpr int kListCode = 1;  // the grade lists of buildings
constexpr int kAreaEvent = 20;

// The twelve exposure classes of the choice list.
constexpr int kExposureCount = 12;
const char* const kExposureTexts[kExposureCount] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                                   "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};

struct Editor_State {
  int process_number = 0;
  int area = -1;
  int brown = 0;
  int green = 0;
  int white = 0;
  int hot_zone = 0;  // loads-dialog page of a clicked hot zone, 0 none
  SV_Choice_Entry concrete[kConcrete_List_Capacity] = {};
  SV_Choice_Entry rebar[kRebar_List_Capacity] = {};
  SV_Choice_Entry exposure[kExposureCount] = {};
  int concrete_count = 0;
  int rebar_count = 0;
  // The form as the record took it last, and whether the record was in its
  // ranges then: each field left hands its value to the record on its own.
  Stairs_Form_Values taken = {};
  bool taken_in_range = true;
};
Editor_State E;

int kInactive = 0;  // active word of the shown (not editable) fields

// The finish sheet's centre, set when it first opens and kept for the run.
bool Finish_Centre_Set = false;
int Finish_Centre_X = 0;
int Finish_Centre_Y = 0;


// ---- dispatch targets: the dialogs of the main buttons --------------------
// Each returns 1 when its dialog ran (the record may have changed).

// "frei definiertes Material" (also " frei" in a grade list).
int Open_Material_Dialog() { return Material_Dialog(&Current_Stairs); }
// "Regeln für Treppenmaße".
int Open_Step_Rules_Dialog() { return Step_Rules_Dialog(&Current_Stairs); }
// "Ausdrucksteuerung".
int Open_Print_Control_Dialog() { return Print_Control_Dialog(&Current_Stairs); }
// "Belastung, Lagerung, Anschlüsse, Nachweisparameter" on a page (0 the
// dialog's own choice; the hot zones give 1, 2 or 4).
void Load_Form(Stairs_Form_Values& f, const Stairs_Record& r);

int Open_Loads_Dialog(int page) {
  if (Loads_Supports_Dialog(&Current_Stairs, page) != 1) return 0;
  // A data set loaded in the dialog brings its own grades and exposure
  // class: the form takes them over before it writes its values back.
  Load_Form(Stairs_Form, Current_Stairs);
  return 1;
}

// ---- working values ----------------------------------------------------------

// A position held to 0 .. count - 1 (0 outside, as the choice list does).
int Within(int position, int count) { return position >= 0 && position < count ? position : 0; }

void Load_Form(Stairs_Form_Values& f, const Stairs_Record& r) {
  f = Stairs_Form_Values{};
  f.flight_count = r.flight_count;
  f.steps_per_flight = r.steps_per_flight;
  f.shown_flight_count = r.flight_count;
  f.shown_steps_per_flight = r.steps_per_flight;
  f.flight_width = r.flight_width;
  f.stairwell_width = r.stairwell_width;
  f.lower_landing_thickness = r.lower_landing_thickness;
  f.upper_landing_thickness = r.upper_landing_thickness;
  f.intermediate_landing_thickness = r.intermediate_landing_thickness;
  f.lower_landing_length = r.lower_landing_length;
  f.upper_landing_length = r.upper_landing_length;
  f.foot_step_on_length = r.foot_step_on_length;
  f.head_step_on_length = r.head_step_on_length;
  f.flight_length = r.flight_length;
  f.total_rise = r.total_rise;
  f.storey_height = f.shown_flight_count > 0.1 ? r.total_rise / f.shown_flight_count : 0;
  f.slab_thickness = r.slab_thickness;
  f.riser = r.riser;
  f.tread = r.tread;
  f.foot_step_offset = r.foot_step_offset;
  f.variant2_foot_height = r.variant2_foot_height;
  f.variant2_foot_length = r.variant2_foot_length;
  f.variant2_head_height = r.variant2_head_height;
  f.variant2_head_length = r.variant2_head_length;
  f.unit_weight_slab = r.unit_weight_slab;
  f.unit_weight_steps = r.unit_weight_steps;
  f.input_variant = r.input_variant;
  if (const Bar_Options_Record* o = r.bar_options) {
    f.concrete_pos = o->Din_Concrete_Pos;
    f.rebar_pos = o->Din_Rebar_Pos;
    f.exposure_pos = o->Din_Exposure_XC;
  }
  // The positions come from the input file: held to their lists.
  f.exposure_pos = Within(f.exposure_pos, kExposureCount);
  Load_Step_Rules(r, &f);
  Update_Form_Dependent_Values(&f);
}

// The form computes at full precision; the record takes each value as the
// input file keeps it.
void Write_Form_Values(const Stairs_Form_Values& f, Stairs_Record& r) {
  const auto Kept = [](double value) { return Stored_Input_Value(value); };
  r.stairwell_width = Kept(f.stairwell_width);
  r.input_variant = f.input_variant;
  r.flight_width = Kept(f.flight_width);
  r.lower_landing_thickness = Kept(f.lower_landing_thickness);
  r.upper_landing_thickness = Kept(f.upper_landing_thickness);
  r.intermediate_landing_thickness = Kept(f.intermediate_landing_thickness);
  r.lower_landing_length = Kept(f.lower_landing_length);
  r.upper_landing_length = Kept(f.upper_landing_length);
  r.foot_step_on_length = Kept(f.foot_step_on_length);
  r.head_step_on_length = Kept(f.head_step_on_length);
  r.flight_length = Kept(f.flight_length);
  r.total_rise = Kept(f.total_rise);
  r.slab_thickness = Kept(f.slab_thickness);
  r.flight_count = Whole_Count_Of(f.shown_flight_count);
  r.steps_per_flight = Whole_Count_Of(f.shown_steps_per_flight);
  r.tread = Kept(f.tread);
  r.riser = Kept(f.riser);
  r.foot_step_offset = Kept(f.foot_step_offset);
  r.variant2_foot_height = Kept(f.variant2_foot_height);
  r.variant2_foot_length = Kept(f.variant2_foot_length);
  r.variant2_head_height = Kept(f.variant2_head_height);
  r.variant2_head_length = Kept(f.variant2_head_length);
  r.unit_weight_slab = Kept(f.unit_weight_slab);
  r.unit_weight_steps = Kept(f.unit_weight_steps);
  if (Bar_Options_Record* o = r.bar_options) {
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = f.concrete_pos;
    o->Din_Rebar_Pos = o->Ec2_Rebar_Pos = f.rebar_pos;
    o->Din_Exposure_XC = o->Ec2_Exposure_XC = f.exposure_pos;
  }
}

// The record takes the form, and both become what an open of the saved
// input makes of it (the form loaded from the record and its dependent
// values derived, as the editor starts): a value typed or derived with more
// decimals than the file keeps is designed as the file keeps it, so that a
// design of the record in memory is the design of the input it saves, and
// of that input when it is opened again.  The values of the dialogs, which
// write the record, are held to the file's precision as well.
void Write_Back(Stairs_Form_Values& f, Stairs_Record& r) {
  Write_Form_Values(f, r);
  Stairs_Take_File_Precision(&r);
  const Typed_Value_Flags typed = Stairs_Typed_Flags;
  Load_Form(f, r);
  Stairs_Typed_Flags = {1, 1, 1, 1, 1, 1};
  Check_Step_Rules(0);
  Stairs_Typed_Flags = typed;
  Write_Form_Values(f, r);
}

// Both grade lists for the staircase's list code, and the positions moved
// off separators and held to the lists.
void Build_Grade_Lists() {
  int n = 0;
  const Grade_Choice_Item* c = Build_Concrete_List(kListCode, &n);
  E.concrete_count = std::clamp(n, 0, kConcrete_List_Capacity);
  for (int i = 0; i < E.concrete_count; ++i) E.concrete[i] = {c[i].colour, c[i].text};
  n = 0;
  const Grade_Choice_Item* s = Build_Rebar_List(kListCode, &n, 0);
  E.rebar_count = std::clamp(n, 0, kRebar_List_Capacity);
  for (int i = 0; i < E.rebar_count; ++i) E.rebar[i] = {s[i].colour, s[i].text};

  Stairs_Form_Values& f = Stairs_Form;
  f.concrete_pos =
      Within(Concrete_List_Skip_Separator(Within(f.concrete_pos, E.concrete_count), kListCode),
             E.concrete_count);
  f.rebar_pos = Within(Rebar_List_Skip_Separator(Within(f.rebar_pos, E.rebar_count), kListCode),
                       E.rebar_count);
}

// ---- the form ------------------------------------------------------------------

void Text(int x, int y, const char* text, int font, int colour, int align = 0) {
  SV_Add_Text(E.area, x, y, text, font, colour, align);
}
// A number field of the form; a typed value outside the range is refused.
void Field(int x, int y, double* value, const Stairs_Value_Range& range, const char* format,
           int colour = BLACK_CI, SV_Change_Callback callback = nullptr) {
  SV_Add_Edit_Double(E.area, x, y, value, format, Dialog_Style.normal, colour, nullptr);
  SV_Set_Named_Value_Range(E.area, range.low, range.high, range.name, range.unit);
  if (callback) SV_Set_Change_Callback(E.area, callback);
}

// The ranges of the form's fields, each named as the form labels its field
// (the symbols of the picture as the listing names them).  One range per
// field: what the form takes, the calculation takes as well.
constexpr double kL = kStairsMaxLength, kT = kStairsMaxThickness, kMin = kStairsMinStep;
const Stairs_Value_Range kForm_Flight_Count = {"Anzahl Treppenläufe n"_cp, "", 1, kStairsMaxCount};
const Stairs_Value_Range kForm_Steps = {"Anzahl Stufen pro Treppenlauf", "", 1, kStairsMaxCount};
// The stairwell holds at least one flight of the smallest width.
const Stairs_Value_Range kForm_Stairwell = {"Breite des Treppenhauses", "cm",
                                            kStairsMinFlightWidth, kL};
const Stairs_Value_Range kForm_Intermediate_Thickness = {"Dicke Zwischenpodest", "cm", kMin, kT};
const Stairs_Value_Range kForm_Unit_Weight_Slab = {"Wichte Stahlbetonplatten", "kN/m\xFA", 0,
                                                   kStairsMaxLoad};
const Stairs_Value_Range kForm_Unit_Weight_Steps = {"Wichte Treppenstufen", "kN/m\xFA", 0,
                                                    kStairsMaxLoad};
const Stairs_Value_Range kForm_Upper_Thickness = {"Dicke Podest oben dPo", "cm", kMin, kT};
const Stairs_Value_Range kForm_Lower_Thickness = {"Dicke Podest unten dPu", "cm", kMin, kT};
const Stairs_Value_Range kForm_Storey_Height = {"Geschosshöhe"_cp, "cm", kMin, kStairsMaxRise};
// A landing of length 0 is none: the staircase begins or ends with its flight.
const Stairs_Value_Range kForm_Lower_Length = {"Länge Podest links lPl"_cp, "cm", 0, kL};
const Stairs_Value_Range kForm_Upper_Length = {"Länge Podest rechts lPr"_cp, "cm", 0, kL};
const Stairs_Value_Range kForm_Foot_Step_On = {"Auftrittlänge links ll"_cp, "cm", -kL, kL};
const Stairs_Value_Range kForm_Head_Step_On = {"Auftrittlänge rechts lr"_cp, "cm", -kL, kL};
const Stairs_Value_Range kForm_Flight_Length = {"Lauflänge lL"_cp, "cm", kMin, kL};
const Stairs_Value_Range kForm_Foot_Offset = {"Stufenversatz am Antritt a1", "cm", -kL, kL};
const Stairs_Value_Range kForm_V2_Foot_Length = {"Antrittsbreite dll (Variante 2)", "cm", 0, kL};
const Stairs_Value_Range kForm_V2_Head_Length = {"Abtrittsbreite dlr (Variante 2)", "cm", 0, kL};
const Stairs_Value_Range kForm_V2_Foot_Height = {"Antrittshöhe (Variante 2)"_cp, "cm", 0, kL};
const Stairs_Value_Range kForm_V2_Head_Height = {"Abtrittshöhe (Variante 2)"_cp, "cm", 0, kL};
const Stairs_Value_Range kForm_Riser = {"Stufenhöhe s"_cp, "cm", kMin, kStairsMaxStep};
const Stairs_Value_Range kForm_Tread = {"Stufenbreite a", "cm", kMin, kStairsMaxStep};
const Stairs_Value_Range kForm_Slab_Thickness = {"Dicke Treppenplatte dL", "cm", kMin, kT};

// A field's symbol as the listing names it: the letter, its index in the
// small font two points lower, and " =" when it stands left of the field.
// Returns the symbol's width.
int Symbol_Width(const char* symbol, const char* index) {
  return Get_Text_Width_In_Font(symbol, Dialog_Style.normal) + 1 +
         (index && *index ? Get_Text_Width_In_Font(index, Dialog_Style.small) : 0);
}
void Symbol(int x, int y, const char* symbol, const char* index, int colour, bool equals) {
  SV_Add_Text(E.area, x, y, symbol, Dialog_Style.normal, colour, 0);
  const int after = x + Get_Text_Width_In_Font(symbol, Dialog_Style.normal) + 1;
  if (index && *index)
    SV_Add_Text(E.area, after, y + 2, index, Dialog_Style.small, colour, 0);
  if (equals)
    SV_Add_Text(E.area, x + Symbol_Width(symbol, index) + 3, y, "=", Dialog_Style.normal,
                colour, 0);
}
// "<symbol> =" ending 10 points left of a field at x.
void Symbol_Left(int x, int y, const char* symbol, const char* index, int colour = BLACK_CI) {
  const int width = Symbol_Width(symbol, index) + 3 + Get_Text_Width_In_Font("=", Dialog_Style.normal);
  Symbol(x - 10 - width, y, symbol, index, colour, true);
}
// The unit right of a field at x whose value has the given width in points;
// at `column` when the value leaves room for it there (units of rows below
// each other stand in one column).
void Unit_Right(int x, int y, int value_width, const char* unit, int colour = BLACK_CI,
                int column = 0) {
  // Clear of the field's frame, which ends 7 points right of the value.
  const int frame = value_width + (value_width & 1) + 7;
  SV_Add_Text(E.area, std::max(column, x + frame + 5), y, unit, Dialog_Style.normal, colour, 0);
}
// The symbol and the unit under a field of the dimension row:
// "<symbol> in <unit>", left-aligned with the field.
void Symbol_At(int x, int y, const char* symbol, const char* index, const char* unit,
               int colour) {
  Symbol(x, y, symbol, index, colour, false);
  char text[16];
  std::snprintf(text, sizeof text, "in %s", unit);
  SV_Add_Text(E.area, x + Symbol_Width(symbol, index) + 4, y, text, Dialog_Style.small, colour,
              0);
}
void Symbol_Below(int x, int y, const char* symbol, const char* index, const char* unit,
                  int colour = BLACK_CI) {
  Symbol_At(x, y + 19, symbol, index, unit, colour);
}
// The same above a field whose right side has no room for the unit.
void Symbol_Above(int x, int y, const char* symbol, const char* index, const char* unit,
                  int colour = BLACK_CI) {
  Symbol_At(x, y - 18, symbol, index, unit, colour);
}
// The width of a value as a field shows it.
int Value_Width(double value, const char* format) {
  char text[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof text, format, value);
#pragma GCC diagnostic pop
  // A field draws its value in the font without the dialog's flag bit.
  return Get_Text_Width_In_Font(text, Dialog_Style.normal & ~0x1000);
}

void Shown(int x, int y, double* value, const char* format) {
  SV_Add_Edit_Double(E.area, x, y, value, format, Dialog_Style.normal, DGREY_CI, &kInactive);
}

void Build_Form() {
  Stairs_Form_Values& f = Stairs_Form;
  const int a = E.area;
  const int normal = Dialog_Style.normal, bold = Dialog_Style.bold, small = Dialog_Style.small;
  const int step_colour = f.step_rules_on && f.adjust_step_count ? E.green : BLACK_CI;
  const int riser_colour = f.step_rules_on && f.adjust_riser ? E.green : BLACK_CI;
  const int tread_colour = f.step_rules_on && f.adjust_tread ? E.green : BLACK_CI;
  const bool intermediate = f.shown_flight_count > 1;

  Text(20, 30, "Stahlbetontreppe", bold, BLACK_CI);
  Text(125, 30, "mit n =", normal, BLACK_CI);
  Field(175, 30, &f.shown_flight_count, kForm_Flight_Count, "%1.0f", BLACK_CI, On_Flight_Count_Typed);
  Text(194, 30, "x", normal, BLACK_CI);
  Field(210, 30, &f.shown_steps_per_flight, kForm_Steps, "%2.0f", step_colour, On_Step_Count_Typed);
  Text(241, 30, "Stufen", normal, BLACK_CI);
  Text(20, 51, "Breite eines Treppenlaufs", normal, BLACK_CI);
  Field(186, 51, &f.flight_width, kRange_Width, "%5.1f");
  Unit_Right(186, 51, Value_Width(f.flight_width, "%5.1f"), "cm", BLACK_CI, 241);
  Text(20, 72, "Breite des Treppenhauses", normal, BLACK_CI);
  Field(186, 72, &f.stairwell_width, kForm_Stairwell, "%5.1f");
  Unit_Right(186, 72, Value_Width(f.stairwell_width, "%5.1f"), "cm", BLACK_CI, 241);
  if (intermediate) {
    Text(20, 93, "Dicke Zwischenpodest", normal, BLACK_CI);
    Field(186, 93, &f.intermediate_landing_thickness, kForm_Intermediate_Thickness, "%5.1f");
    Unit_Right(186, 93, Value_Width(f.intermediate_landing_thickness, "%5.1f"), "cm", BLACK_CI,
               241);
    Text(20, 114, "Ausgleich Zwischenpodest", normal, DGREY_CI);
    Shown(186, 114, &f.intermediate_layer_thickness, "%5.2f");
    Unit_Right(186, 114, Value_Width(f.intermediate_layer_thickness, "%5.2f"), "cm", DGREY_CI,
               241);
  }

  // Self-weight.
  Text(400, 30, "Eigengewicht:", bold, E.brown);
  Text(580, 30, "(└ = 0: kein Eigengewicht)"_cp, small, E.green);
  Text(400, 51, "Wichte Stahlbetonplatten", normal, E.brown);
  Text(548, 51, "└  ="_cp, normal, E.brown);
  Text(556, 53, "p", small, E.brown);
  Field(585, 51, &f.unit_weight_slab, kForm_Unit_Weight_Slab, " %4.1f", E.brown);
  Unit_Right(585, 51, Value_Width(f.unit_weight_slab, " %4.1f"), "kN/m·"_cp, E.brown, 640);
  Text(400, 72, "Wichte Treppenstufen", normal, E.brown);
  Text(548, 72, "└  ="_cp, normal, E.brown);
  Text(556, 74, "s", small, E.brown);
  Field(585, 72, &f.unit_weight_steps, kForm_Unit_Weight_Steps, " %4.1f", E.brown);
  Unit_Right(585, 72, Value_Width(f.unit_weight_steps, " %4.1f"), "kN/m·"_cp, E.brown, 640);

  // Notes.
  const int shift = intermediate ? 42 : 0;
  if (Current_Stairs.flight_count == 1) {
    Text(20, 103 + shift,
         "Die Treppengeometrie muss stimmig sein. Dazu werden Differenzabmessungen definiert, "
         "die die Längen, Höhen und"_cp,
         normal, E.green);
    Text(20, 119 + shift, "Dicken des Treppenlaufs in Korrelation bringen.", normal, E.green);
    Text(20, 135 + shift,
         "Die Podestlängen und -dicken sind für die geometrische Berechnung der Treppe "
         "irrelevant."_cp,
         normal, E.green);
    Text(20, 151 + shift,
         "Eingabevariante 1 vermisst die Unterseite der Treppe, während Variante 2 die "
         "Oberseite betrachtet."_cp,
         normal, E.green);
  } else {
    Text(20, 98 + shift,
         "Es können nur Treppenläufe mit gleicher Geometrie und Belastung berechnet werden."_cp,
         normal, E.green);
    Text(20, 114 + shift,
         "Bei mehr als einem Treppenlauf (n>1) wird die Verbindung zweier Treppenläufe mit dem "
         "Zwischenpodest ausgeführt."_cp,
         normal, E.green);
  }

  // The picture with its hot zones.
  const bool variant1 = f.input_variant == 1;
  SV_Add_Bitmap(a, variant1 ? "bmp46\\ZOLV_046.bmp" : "bmp46\\ZOLV_046a.bmp", 0, 170, 710, 500,
                E.white);
  Text(30, 200, "Längenmaße in cm"_cp, normal, DGREY_CI);
  Text(610, 272, "Eingabemodus:", normal, BLACK_CI);
  // The fields of the picture in reading order, row by row from the top
  // and from the left in a row: Tab goes from one to the next.  Symbols as
  // the listing names them: left of a field with "=" (the lower landing's
  // above: its field starts at the form's edge), the unit right; under the
  // fields of the dimension row "<symbol> in cm".
  Text(5, 290, "Geschosshöhe"_cp, normal, BLACK_CI);
  Text(15, 462, "Podest", small, E.green);
  Text(630, 462, "Podest", small, E.green);
  Text(340, 462, "Treppenlauf", small, E.green);
  Text(145, 331, "s =", bold, riser_colour);
  Text(279, 245, "a =", bold, tread_colour);
  Text(330, 350, "║ = "_cp, bold, DGREY_CI);
  Text(360, 350, "atan(s/a) =", normal, DGREY_CI);
  Text(410, 370, "°"_cp, normal, DGREY_CI);
  Text(595, 240, "ABTRITT", bold, BLACK_CI, 1);
  Text(75, 400, "ANTRITT", bold, BLACK_CI);

  // The head of the flight: the compensating layer (variant 1) or the
  // height at the head (variant 2), the compensating step's height, the
  // upper landing's thickness.
  if (variant1) {
    Shown(327, 191, &f.upper_layer_thickness, "%5.2f");
  } else {
    // The compensating step's height stands right of it.
    Symbol_Above(327, 208, "h", "r", "cm");
    Field(327, 208, &f.variant2_head_height, kForm_V2_Head_Height, "%5.2f");
  }
  Symbol(400, 187, "h", "A", DGREY_CI, false);
  Shown(400, 203, &f.compensating_step_height, "%5.2f");
  Unit_Right(400, 203, Value_Width(f.compensating_step_height, "%5.2f"), "cm", DGREY_CI);
  Symbol_Left(650, 213, "d", "Po");
  Field(650, 213, &f.upper_landing_thickness, kForm_Upper_Thickness, "%5.1f");
  Unit_Right(650, 213, Value_Width(f.upper_landing_thickness, "%5.1f"), "cm");

  // The steps: tread, the compensating step's width, then the row of the
  // storey height, the riser and the slab thickness.
  Field(269, 265, &f.tread, kForm_Tread, "%5.2f", tread_colour, On_Tread_Typed);
  Unit_Right(269, 265, Value_Width(f.tread, "%5.2f"), "cm", tread_colour);
  Symbol_Left(485, 290, "b", "A", DGREY_CI);
  Shown(485, 290, &f.head_offset, "%5.2f");
  Unit_Right(485, 290, Value_Width(f.head_offset, "%5.2f"), "cm", DGREY_CI);
  Field(15, 310, &f.storey_height, kForm_Storey_Height, "%6.1f", BLACK_CI, On_Storey_Height_Typed);
  Unit_Right(15, 310, Value_Width(f.storey_height, "%6.1f"), "cm");
  Field(175, 331, &f.riser, kForm_Riser, "%5.2f", riser_colour, On_Riser_Typed);
  Unit_Right(175, 331, Value_Width(f.riser, "%5.2f"), "cm", riser_colour);
  Symbol_Left(400, 320, "d", "L");
  Field(400, 320, &f.slab_thickness, kForm_Slab_Thickness, "%5.1f");
  Unit_Right(400, 320, Value_Width(f.slab_thickness, "%5.1f"), "cm");
  Shown(360, 370, &f.slope_degrees, "%5.2f");

  // The foot: the step offset (variant 1), the lower landing's thickness
  // and the compensating layer (variant 1) or the height at the foot.
  if (variant1) {
    Symbol_Left(75, 362, "a", "1");
    Field(75, 362, &f.foot_step_offset, kForm_Foot_Offset, "%5.2f", BLACK_CI, On_Tread_Typed);
    Unit_Right(75, 362, Value_Width(f.foot_step_offset, "%5.2f"), "cm");
  }
  // The materials right of the foot, in the row of the step offset and
  // below it: Tab reaches them before the rows further down.
  Text(490, 370, "Betongüte"_cp, normal, BLACK_CI);
  SV_Add_Choice_List(a, 570, 370, E.concrete, normal, 10, E.concrete_count, &f.concrete_pos,
                     nullptr);
  SV_Set_Change_Callback(a, On_Grade_Chosen);
  Text(490, 391, "Bewehrung", normal, BLACK_CI);
  SV_Add_Choice_List(a, 570, 391, E.rebar, normal, 10, E.rebar_count, &f.rebar_pos, nullptr);
  SV_Set_Change_Callback(a, On_Grade_Chosen);
  Text(490, 412, "Expositionsklasse", normal, BLACK_CI);
  SV_Add_Choice_List(a, 626, 412, E.exposure, normal, 3, kExposureCount, &f.exposure_pos,
                     nullptr);
  Symbol(15, 420, "d", "Pu", BLACK_CI, false);
  Field(15, 437, &f.lower_landing_thickness, kForm_Lower_Thickness, "%5.1f");
  Unit_Right(15, 437, Value_Width(f.lower_landing_thickness, "%5.1f"), "cm");
  if (variant1) {
    Shown(248, 416, &f.lower_layer_thickness, "%5.2f");
  } else {
    Symbol_Left(218, 433, "h", "l");
    Field(218, 433, &f.variant2_foot_height, kForm_V2_Foot_Height, "%5.2f");
    Unit_Right(218, 433, Value_Width(f.variant2_foot_height, "%5.2f"), "cm");
  }

  // The dimension row under the picture, from the left.
  Field(15, 480, &f.lower_landing_length, kForm_Lower_Length, "%5.1f");
  Symbol_Below(15, 480, "l", "Pl", "cm");
  if (variant1) {
    Field(82, 480, &f.foot_step_on_length, kForm_Foot_Step_On, "%5.1f");
    Symbol_Below(82, 480, "l", "l", "cm");
    Field(340, 480, &f.flight_length, kForm_Flight_Length, "%6.1f", BLACK_CI,
          On_Flight_Length_Typed);
    Symbol_Below(340, 480, "l", "L", "cm");
    Field(541, 480, &f.head_step_on_length, kForm_Head_Step_On, "%5.1f");
    Symbol_Below(541, 480, "l", "r", "cm");
  } else {
    Field(92, 480, &f.variant2_foot_length, kForm_V2_Foot_Length, "%5.1f");
    Symbol_Below(92, 480, "dl", "l", "cm");
    Shown(340, 480, &f.tread_length, "%6.1f");
    Symbol_Below(340, 480, "n a", "", "cm", DGREY_CI);
    Field(550, 480, &f.variant2_head_length, kForm_V2_Head_Length, "%5.1f");
    Symbol_Below(550, 480, "dl", "r", "cm");
  }
  Field(630, 480, &f.upper_landing_length, kForm_Upper_Length, "%5.1f");
  Symbol_Below(630, 480, "l", "Pr", "cm");

  // After the fields the keyboard reaches the input mode and the picture's
  // zones, each zone once for the page it opens (none lies over a field).
  SV_Add_Radio_Button(a, 630, 290, "Variante 1", normal, BLACK_CI, 1, &f.input_variant, nullptr);
  SV_Add_Radio_Button(a, 630, 308, "Variante 2", normal, BLACK_CI, 2, &f.input_variant, nullptr);
  struct Zone {
    int x1, y1, x2, y2, page;
  };
  static const Zone kZones[] = {{62, 407, 75, 450, 1},   {598, 183, 643, 225, 1},
                                {75, 407, 129, 450, 4},  {543, 183, 598, 225, 4},
                                {317, 247, 393, 344, 2}};
  for (const Zone& z : kZones) {
    SV_Add_Hot_Zone(a, z.x1, z.y1, z.x2, z.y2, z.page, &E.hot_zone);
    SV_Set_Zone_Cursor(a, 18);
  }
}

// The number fields of the form with their ranges (names and units), for
// the message that takes a value back.
struct Form_Field {
  double Stairs_Form_Values::*value;
  const Stairs_Value_Range* range;
};
const Form_Field kForm_Fields[] = {
    {&Stairs_Form_Values::shown_flight_count, &kForm_Flight_Count},
    {&Stairs_Form_Values::shown_steps_per_flight, &kForm_Steps},
    {&Stairs_Form_Values::flight_width, &kRange_Width},
    {&Stairs_Form_Values::stairwell_width, &kForm_Stairwell},
    {&Stairs_Form_Values::intermediate_landing_thickness, &kForm_Intermediate_Thickness},
    {&Stairs_Form_Values::unit_weight_slab, &kForm_Unit_Weight_Slab},
    {&Stairs_Form_Values::unit_weight_steps, &kForm_Unit_Weight_Steps},
    {&Stairs_Form_Values::variant2_head_height, &kForm_V2_Head_Height},
    {&Stairs_Form_Values::upper_landing_thickness, &kForm_Upper_Thickness},
    {&Stairs_Form_Values::tread, &kForm_Tread},
    {&Stairs_Form_Values::storey_height, &kForm_Storey_Height},
    {&Stairs_Form_Values::riser, &kForm_Riser},
    {&Stairs_Form_Values::slab_thickness, &kForm_Slab_Thickness},
    {&Stairs_Form_Values::foot_step_offset, &kForm_Foot_Offset},
    {&Stairs_Form_Values::lower_landing_thickness, &kForm_Lower_Thickness},
    {&Stairs_Form_Values::variant2_foot_height, &kForm_V2_Foot_Height},
    {&Stairs_Form_Values::lower_landing_length, &kForm_Lower_Length},
    {&Stairs_Form_Values::foot_step_on_length, &kForm_Foot_Step_On},
    {&Stairs_Form_Values::flight_length, &kForm_Flight_Length},
    {&Stairs_Form_Values::head_step_on_length, &kForm_Head_Step_On},
    {&Stairs_Form_Values::variant2_foot_length, &kForm_V2_Foot_Length},
    {&Stairs_Form_Values::variant2_head_length, &kForm_V2_Head_Length},
    {&Stairs_Form_Values::upper_landing_length, &kForm_Upper_Length},
};

// The number field whose value an edit step changed; null when none did.
const Form_Field* Changed_Field(const Stairs_Form_Values& before, const Stairs_Form_Values& now) {
  for (const Form_Field& f : kForm_Fields)
    if (!(before.*f.value == now.*f.value)) return &f;
  return nullptr;
}

// An edit step changed the form: the rules follow it, the record takes it,
// unless it carries the staircase out of its ranges; then it is taken back
// with a message that names the field typed and why it was refused (true).
bool Take_Changed_Form(const Stairs_Form_Values& before, bool was_in_range) {
  const Form_Field* typed = Changed_Field(before, Stairs_Form);
  const Stairs_Form_Values as_typed = Stairs_Form;
  Check_Step_Rules(1);
  Write_Back(Stairs_Form, Current_Stairs);
  char why[400] = "";
  if (!was_in_range || Stairs_Record_In_Range(&Current_Stairs, why, sizeof why)) return false;
  // The total rise is no field of the form: named by the field that gives it.
  const Stairs_Value_Range* total = Stairs_Field_Range(&Stairs_Record::total_rise);
  if (total && !Stairs_Value_In_Range(*total, Current_Stairs.total_rise))
    Total_Rise_Text(why, sizeof why, Stairs_Form.storey_height, Current_Stairs.flight_count,
                    typed && typed->value == &Stairs_Form_Values::shown_flight_count);
  // A reason that does not name the field typed is told what was typed.
  char head[160] = "";
  if (typed) {
    char value[32];
    const Stairs_Value_Range& r = *typed->range;
    if (r.unit[0]) Format_Plain_Number(value, sizeof value, as_typed.*typed->value);
    else std::snprintf(value, sizeof value, "%.0f", as_typed.*typed->value);
    char named[96];
    std::snprintf(named, sizeof named, "%s = ", r.name);
    if (!std::strstr(why, named))
      std::snprintf(head, sizeof head, "%s = %s%s%s:\n", r.name, value, r.unit[0] ? " " : "",
                    r.unit);
  }
  Stairs_Form = before;
  Write_Back(Stairs_Form, Current_Stairs);
  PrintMessage("%s%s\n%s", head, why, "Die Eingabe wird nicht übernommen."_cp);
  return true;
}

// What the form shows now becomes what the record took last.
void Note_Taken() {
  E.taken = Stairs_Form;
  E.taken_in_range = Stairs_Record_In_Range(&Current_Stairs, nullptr, 0);
}

// The form's items from the form's values: the texts beside a field
// (units, symbols) follow the width of the value it shows now.
void Rebuild_Form() {
  Build_Grade_Lists();
  SV_Clear_Items(E.area);
  Stairs_Typed_Flags = {1, 1, 1, 1, 1, 1};
  Build_Form();
  SV_Finish(E.area);
}

// A field of the form left in a chain of fields (Tab): the record takes
// its value at once, or refuses it with its message now; the form is built
// anew for the next field.
int On_Form_Field_Left(int) {
  bool refused = false;
  // A field entered and left without a change (a choice taken again)
  // changes nothing: no rule derives anything from it.
  if (!(Stairs_Form == E.taken)) refused = Take_Changed_Form(E.taken, E.taken_in_range);
  Write_Back(Stairs_Form, Current_Stairs);
  Note_Taken();
  Rebuild_Form();
  return refused ? 1 : 0;
}

// ---- the main buttons --------------------------------------------------------

void Reskin_Main_Buttons() {
  pxDrawTransparentDIB("bmp46\\zolv_046_buts.bmp", 7, 3, 425, 43, 201, -1, 192, 192, 192);
  struct Face {
    int id;
    const char* comment;
  };
  static const Face kFaces[] = {
      {2, "Regeln für Treppenmaße"_cp},
      {1, "frei definiertes Material"},
      {4, "Belastung, Lagerung, Anschlüsse, Nachweisparameter"_cp},
      {3, "Ausdrucksteuerung"},
  };
  for (const Face& face : kFaces) {
    const int handle = Main_Button_Handles[face.id - 1];
    if (handle <= 0) continue;
    Snap_Colored_Layout_of_Single_Button(handle);
    Set_Comment_to_Button_PS(handle, face.comment);
  }
}

// Design request of the buttons 5 (view) and 6 (print), on the record in
// memory.  The document is the session's own: the position's document
// stays the one of the saved input.
void Design_Request(bool print) {
  const char* path = Session_Document_Path();
  if (!path) {
    Show_Write_Error();
    return;
  }
  const int result = Write_Session_Document(E.process_number);
  // The close button pressed while the design ran is answered now, over
  // the form, and not by the viewer that would open over it.
  QMTAnswerWaitingClose();
  if (result < 0) return;  // the reason has been shown
  if (result != 0) {
    Show_Write_Error();
    return;
  }
  if (print)
    Quick_UVD_Print(Component_Ident, path);
  else
    Quick_UVD_View(Component_Ident, path);
}

// ---- the finish sheet ----------------------------------------------------------

// -1: back to the form; else the editor's result.
int Finish_Sheet() {
  if (!Finish_Centre_Set) {
    Finish_Centre_X = NPIXEL_X / 2;
    Finish_Centre_Y = NPIXEL_Y / 2;
    Finish_Centre_Set = true;
  }
  int w = std::min(280, NPIXEL_X) - 40;
  int view_h = 135, sheet_h = 220, slider = 0;
  if (NPIXEL_Y < 240) {
    w = std::min(280, NPIXEL_X) - 57;
    view_h = NPIXEL_Y - 105;
    sheet_h = NPIXEL_Y - 20;
    slider = 17;
  }
  const int sheet_w = w + 20 + slider;
  int x1 = Finish_Centre_X - sheet_w / 2, y1 = Finish_Centre_Y - sheet_h / 2;
  int x2 = x1 + sheet_w - 1, y2 = y1 + sheet_h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Finish_Centre_X = (x1 + x2) / 2;
  Finish_Centre_Y = (y1 + y2) / 2;

  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "BEARBEITUNG BEENDEN", 10, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Add_Single_Button_to_PS(x1 + 30, y2 - 28, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  const int ok = Add_Single_Button_to_PS(x2 - 50, y2 - 28, 1, 2, nullptr, &PS_OK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - PS_HELP_RASTER.width / 2, y2 - 28, 1, 7, 0, "MY_FINISH_000");
  Move_Mouse_Cursor_to_Button_of_PS(ok, PS_OK_RASTER.width / 2, PS_OK_RASTER.height / 2);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();
  const int vx1 = x1 + 10, vy1 = y1 + 40, vx2 = vx1 + w + slider, vy2 = vy1 + view_h;
  Add_Escape_Area_to_PS(vx1, vy1, vx2, vy2, 1, kAreaEvent);
  const int area = Create_Scrollable_View(vx1, vy1, vx2, vy2, 0, slider ? 1 : 0);
  int choice = 1;
  // The document of another input goes with a save of the input alone.
  const char* const without_update = Saved_Input_Removes_Document()
                                         ? "(die vorhandene Druckliste wird entfernt)"
                                         : "(Druckliste wird nicht erstellt)";
  Activate_Prop_Sheet();

  const int normal = Dialog_Style.normal, small = Dialog_Style.small;
  for (;;) {
    SV_Clear_Items(area);
    SV_Add_Text(area, 20, 20, "Bearbeitungszustand", Dialog_Style.bold, BLACK_CI, 0);
    SV_Add_Radio_Button(area, 40, 38, "speichern und nochmal rechnen", normal, BLACK_CI, 1,
                        &choice, nullptr);
    SV_Add_Text(area, 40, 52, "(Aktualisierung der Druckliste)", small, BLACK_CI, 0);
    SV_Add_Radio_Button(area, 40, 70, "speichern ohne zu aktualisieren", normal, BLACK_CI, 2,
                        &choice, nullptr);
    SV_Add_Text(area, 40, 84, without_update, small, BLACK_CI, 0);
    SV_Add_Radio_Button(area, 40, 102, "nicht speichern", normal, BLACK_CI, 0, &choice, nullptr);
    SV_Add_Radio_Button(area, 40, 120, "speichern ohne zu beenden", normal, BLACK_CI, 3, &choice,
                        nullptr);
    SV_Finish(area);
    const int code = Edit_Prop_Sheet();
    if (code == kAreaEvent) {
      SV_Handle_Event(area);
      continue;
    }
    if (code != 1 && code != 2) continue;

    Finish_Centre_X += dx;
    Finish_Centre_Y += dy;
    SV_Release(area);
    Undefine_Prop_Sheet();
    if (code == 1) return -1;
    // A save that fails has shown why; the form stays open either way.
    if (choice == 3) {
      Input_Save saved;
      if (Save_Session_Input(E.process_number, &saved) == 0) Tell_Input_Saved(saved, true);
      return -1;
    }
    return choice;
  }
}

}  // namespace

// ---- change callbacks ------------------------------------------------------------

void On_Tread_Typed(int, double*) { Stairs_Typed_Flags.tread = 0; }
void On_Riser_Typed(int, double*) { Stairs_Typed_Flags.riser = 0; }
void On_Step_Count_Typed(int, double*) { Stairs_Typed_Flags.step_count = 0; }
void On_Storey_Height_Typed(int, double*) { Stairs_Typed_Flags.storey_height = 0; }
void On_Flight_Length_Typed(int, double*) { Stairs_Typed_Flags.flight_length = 0; }
void On_Flight_Count_Typed(int, double*) { Stairs_Typed_Flags.flight_count = 0; }

void On_Grade_Chosen(int position, double*) {
  // The callback serves both lists: the list is the one whose bound
  // position now holds its own " frei" entry.
  // Cancelling the dialog gives the list back the grade it showed before
  // (the record still holds it: the form is written back after every event).
  Bar_Options_Record* o = Current_Stairs.bar_options;
  int* shown = nullptr;
  int* stored = nullptr;
  if (position == Concrete_List_Free_Index(kListCode) && Stairs_Form.concrete_pos == position) {
    shown = &Stairs_Form.concrete_pos;
    if (o) stored = &o->Din_Concrete_Pos;
  } else if (position == Rebar_List_Free_Index(kListCode, 0) &&
             Stairs_Form.rebar_pos == position) {
    shown = &Stairs_Form.rebar_pos;
    if (o) stored = &o->Din_Rebar_Pos;
  } else {
    return;
  }
  const int before = stored ? *stored : position;
  if (stored) *stored = position;
  if (Open_Material_Dialog() == 1) return;
  *shown = before;
  if (stored) *stored = before;
}

// ---- the editor ----------------------------------------------------------------

int Stairs_Editor(int process_number) {
  E.process_number = process_number;
  E.hot_zone = 0;

  // Set-up.
  Init_Dialog_Style();
  E.brown = Nearest_RGB_Color(128, 64, 0);
  E.green = Nearest_RGB_Color(30, 150, 30);
  E.white = Nearest_Color_Index(255, 255, 255);
  for (int i = 0; i < kExposureCount; ++i) E.exposure[i] = {BLACK_CI, kExposureTexts[i]};
  const int buffering = pxBuff(-1);
  Reskin_Main_Buttons();
  const int escape = Add_Escape_Area_to_PS(5, 40, NPIXEL_X - 6, NPIXEL_Y - 6, 1, kAreaEvent);
  E.area = Create_Scrollable_View(5, 40, NPIXEL_X - 6, NPIXEL_Y - 6, 1, 1);
  SV_Set_Field_Left_Callback(E.area, On_Form_Field_Left);
  Set_Escape_Area_to_MouseMoveEvent(escape, 1);

  Load_Form(Stairs_Form, Current_Stairs);
  Stairs_Typed_Flags = {1, 1, 1, 1, 1, 1};
  Check_Step_Rules(0);
  // The record is the form's from the start: the first design request
  // designs what every later one (and the save) does.
  Write_Back(Stairs_Form, Current_Stairs);
  Init_Grade_List_Colours();
  Build_Grade_Lists();
  Activate_Prop_Sheet();
  pxBuff(buffering);

  for (;;) {
    Rebuild_Form();
    const int code = Edit_Prop_Sheet();

    switch (code) {
      case 1:
        Open_Material_Dialog();
        break;
      case 2:
        if (Open_Step_Rules_Dialog()) {
          Load_Step_Rules(Current_Stairs, &Stairs_Form);
          Check_Step_Rules(2);
        }
        break;
      case 3:
        Open_Print_Control_Dialog();
        break;
      case 4:
        Open_Loads_Dialog(0);
        break;
      case 5:
        Design_Request(false);
        break;
      case 6:
        Design_Request(true);
        break;
      case 7:
        Helpview("GLOBAL_ZQL_046");
        break;
      case 8: {
        const int result = Finish_Sheet();
        if (result >= 0) {
          SV_Release(E.area);
          E.area = -1;
          Change_Activity_PS(escape, 0);
          return result;
        }
        break;
      }
      case kAreaEvent: {
        // A value that puts the staircase outside its ranges through the
        // values that follow it (the flight length n × a, the total rise
        // n × storey height) is taken back: the record stays one the input
        // file can hold and read again.
        // The fields of a chain hand their values over as they are left
        // (On_Form_Field_Left); the other items when the event is done.
        Note_Taken();
        if (SV_Handle_Event(E.area)) {
          // A field entered and left without a change (a choice or a radio
          // button taken again) changes nothing: no rule derives anything
          // from it.
          if (!(Stairs_Form == E.taken)) Take_Changed_Form(E.taken, E.taken_in_range);
          if (E.hot_zone != 0) {
            const int page = E.hot_zone;
            E.hot_zone = 0;
            Open_Loads_Dialog(page);
          }
        }
        break;
      }
      default:
        break;
    }
    Write_Back(Stairs_Form, Current_Stairs);
  }
}
