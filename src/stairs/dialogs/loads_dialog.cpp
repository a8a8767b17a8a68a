// The loads, supports, connections and design-parameter dialog of the
// staircase.

#include "stairs/dialogs/loads_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annex/designation.hpp"
#include "annex/na_input.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/bar_options_text.hpp"
#include "baropts/option_page_din.hpp"
#include "baropts/option_pages.hpp"
#include "baropts/option_pages_code.hpp"
#include "baropts/options_working_copy.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/psc_store.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "material/grade_lists.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

// Runs the modal sheet in which loads, supports, connections, design code and design parameters of
// a staircase are edited on four tab pages. Loads_Supports_Dialog copies the record into this edit
// copy and the design parameters into Bar_Options_Sheet_Copy, then loops: Build_Page draws the
// current page, one event is handled, and the page is rebuilt when needed. The fields point
// straight into the copies, so the record stays untouched until Confirm has passed the checks and
// calls Write_Record. The open sheet's handles live in g_sheet, while g_state keeps the page and
// sheet position for the next opening.
Loads_Dialog_Copy Loads_Dialog_Edit;

namespace {

constexpr int kMemberKind = 3;  // the staircase is a rectangular section
constexpr int kHelpIdBase = 30;  // help buttons: no event of their own

// What lives until the program ends.
struct Loads_Dialog_State {
  // False until the first opening puts the centre in the middle of the screen. After that cx and
  // cy follow the sheet, so it reopens where it was left.
  bool centre_set = false;
  int cx = 0, cy = 0;
  int page = LOADS_PAGE_LANDINGS;
  // The annex button on the checks page points at this flag, and Build_Page reads and clears it.
  // It is a request because the selection has to open between two builds, not while the items are
  // being handled.
  int annex_request = 0;
};
Loads_Dialog_State g_state;

// The open sheet.
struct Loads_Sheet {
  int width = 0;  // W = min(screen width, 600)
  int area[3] = {-1, -1, -1};    // A, B, C
  int escape[3] = {0, 0, 0};
  int help[4] = {0, 0, 0, 0};    // by page
  int copy = 0;
  int dx = 0, dy = 0;
  // The code whose part of the working copy is current. It lags behind Loads_Dialog_Edit.code
  // after a click on the other code, and that difference is what triggers Carry_Working_Copy.
  int last_code = LOADS_CODE_DIN_1045_1;
  // The annex button keeps a pointer to this value as its activity, so it must outlive the
  // building of the page. Code_Band refreshes it from the chosen code.
  int ec2_active = 0;            // the annex button
  int permanent = 0, live = 0, note = 0, turquoise = 0;
  int built_page = 0;            // the page the areas show (0: none yet)
};
Loads_Sheet g_sheet;

// The design parameters as the dialog got them, and what OK would have
// stored from them without a change.  A value OK would store as it was
// about to be stored anyway is one the user did not change: the record
// keeps it as it had it (the working copy does not carry every value of
// the record, the side axis distances of a two-sided section among them).
struct Design_Parameters_Baseline {
  bool set = false;
  Bar_Options_Record original{};
  Bar_Options_Record unchanged{};
};
Design_Parameters_Baseline g_baseline;

int kMemberKindValue = kMemberKind;  // user data of the data-set store

// ---- copies ------------------------------------------------------------------

void Load_Copies(const Stairs_Record& r, Loads_Dialog_Copy* c) {
  *c = Loads_Dialog_Copy{};
  // Index 0 is the lower landing or foot, 1 the upper landing or head, 2 the intermediate one. The
  // pages and the checks loop over the same indices, so a new value has to keep this order here
  // and in Store_Copies.
  c->flight_count = r.flight_count;
  c->extra_dead_load[0] = r.lower_landing_extra_dead_load;
  c->extra_dead_load[1] = r.upper_landing_extra_dead_load;
  c->extra_dead_load[2] = r.intermediate_landing_extra_dead_load;
  c->live_load[0] = r.lower_landing_live_load;
  c->live_load[1] = r.upper_landing_live_load;
  c->live_load[2] = r.intermediate_landing_live_load;
  c->cover_top[0] = r.lower_landing_cover_top;
  c->cover_top[1] = r.upper_landing_cover_top;
  c->cover_top[2] = r.intermediate_landing_cover_top;
  c->cover_bottom[0] = r.lower_landing_cover_bottom;
  c->cover_bottom[1] = r.upper_landing_cover_bottom;
  c->cover_bottom[2] = r.intermediate_landing_cover_bottom;
  c->base_reinf_top[0] = r.lower_landing_base_reinf_top;
  c->base_reinf_top[1] = r.upper_landing_base_reinf_top;
  c->base_reinf_top[2] = r.intermediate_landing_base_reinf_top;
  c->base_reinf_bottom[0] = r.lower_landing_base_reinf_bottom;
  c->base_reinf_bottom[1] = r.upper_landing_base_reinf_bottom;
  c->base_reinf_bottom[2] = r.intermediate_landing_base_reinf_bottom;
  c->support[0] = r.lower_landing_support;
  c->support[1] = r.upper_landing_support;
  c->support[2] = r.intermediate_landing_support;
  c->console_strip_width[0] = r.lower_console_strip_width;
  c->console_strip_width[1] = r.upper_console_strip_width;
  c->console_strip_width[2] = r.intermediate_console_strip_width;
  c->flight_extra_dead_load = r.flight_extra_dead_load;
  c->flight_live_load = r.flight_live_load;
  // A stored 2 selects Eurocode 2 and any other number shows as DIN 1045-1. Store_Copies writes
  // back 2 or 0, so these are the two values the record holds after OK.
  c->code = r.design_code == 2 ? LOADS_CODE_EC2 : LOADS_CODE_DIN_1045_1;
  c->connection[0] = r.foot_connection;
  c->connection[1] = r.head_connection;
  c->connection[2] = r.intermediate_connection;
  c->console_thickness[0] = r.lower_console_thickness;
  c->console_thickness[1] = r.upper_console_thickness;
  c->console_thickness[2] = r.intermediate_console_thickness;
  c->load_console_thickness[0] = r.lower_load_console_thickness;
  c->load_console_thickness[1] = r.upper_load_console_thickness;
  c->load_console_thickness[2] = r.intermediate_load_console_thickness;
  c->console_axis_distance[0] = r.lower_console_axis_distance;
  c->console_axis_distance[1] = r.upper_console_axis_distance;
  c->console_axis_distance[2] = r.intermediate_console_axis_distance;
  c->console_length[0] = r.lower_console_length;
  c->console_length[1] = r.upper_console_length;
  c->console_length[2] = r.intermediate_console_length;
  c->console_bearing_distance[0] = r.lower_console_bearing_distance;
  c->console_bearing_distance[1] = r.upper_console_bearing_distance;
  c->console_bearing_distance[2] = r.intermediate_console_bearing_distance;
  c->console_load_indirect = r.console_load_indirect;
  // Landing thicknesses and lengths are read for the checks against the axis distances and are not
  // written back by Store_Copies. The intermediate landing gets no length here, which is why the
  // check treats index 2 separately.
  c->landing_thickness[0] = r.lower_landing_thickness;
  c->landing_thickness[1] = r.upper_landing_thickness;
  c->landing_thickness[2] = r.intermediate_landing_thickness;
  c->landing_length[0] = r.lower_landing_length;
  c->landing_length[1] = r.upper_landing_length;
}

// The intermediate landing and connection exist only with more than one
// flight; otherwise the record keeps their values.
void Store_Copies(const Loads_Dialog_Copy& c, Stairs_Record* r) {
  // With one flight the page shows two columns, so index 2 cannot have been edited. Returning
  // before the intermediate values leaves them in the record for a staircase that gets a second
  // flight again.
  const bool intermediate = c.flight_count > 1;
  r->lower_landing_extra_dead_load = c.extra_dead_load[0];
  r->upper_landing_extra_dead_load = c.extra_dead_load[1];
  r->lower_landing_live_load = c.live_load[0];
  r->upper_landing_live_load = c.live_load[1];
  r->lower_landing_cover_top = c.cover_top[0];
  r->upper_landing_cover_top = c.cover_top[1];
  r->lower_landing_cover_bottom = c.cover_bottom[0];
  r->upper_landing_cover_bottom = c.cover_bottom[1];
  r->lower_landing_base_reinf_top = c.base_reinf_top[0];
  r->upper_landing_base_reinf_top = c.base_reinf_top[1];
  r->lower_landing_base_reinf_bottom = c.base_reinf_bottom[0];
  r->upper_landing_base_reinf_bottom = c.base_reinf_bottom[1];
  r->lower_landing_support = c.support[0];
  r->upper_landing_support = c.support[1];
  r->lower_console_strip_width = c.console_strip_width[0];
  r->upper_console_strip_width = c.console_strip_width[1];
  r->flight_extra_dead_load = c.flight_extra_dead_load;
  r->flight_live_load = c.flight_live_load;
  r->design_code = c.code == LOADS_CODE_EC2 ? 2 : 0;
  r->foot_connection = c.connection[0];
  r->head_connection = c.connection[1];
  r->lower_console_thickness = c.console_thickness[0];
  r->upper_console_thickness = c.console_thickness[1];
  r->lower_load_console_thickness = c.load_console_thickness[0];
  r->upper_load_console_thickness = c.load_console_thickness[1];
  r->lower_console_axis_distance = c.console_axis_distance[0];
  r->upper_console_axis_distance = c.console_axis_distance[1];
  r->lower_console_length = c.console_length[0];
  r->upper_console_length = c.console_length[1];
  r->lower_console_bearing_distance = c.console_bearing_distance[0];
  r->upper_console_bearing_distance = c.console_bearing_distance[1];
  r->console_load_indirect = c.console_load_indirect;
  if (!intermediate) return;
  r->intermediate_landing_extra_dead_load = c.extra_dead_load[2];
  r->intermediate_landing_live_load = c.live_load[2];
  r->intermediate_landing_cover_top = c.cover_top[2];
  r->intermediate_landing_cover_bottom = c.cover_bottom[2];
  r->intermediate_landing_base_reinf_top = c.base_reinf_top[2];
  r->intermediate_landing_base_reinf_bottom = c.base_reinf_bottom[2];
  r->intermediate_landing_support = c.support[2];
  r->intermediate_console_strip_width = c.console_strip_width[2];
  r->intermediate_connection = c.connection[2];
  r->intermediate_console_thickness = c.console_thickness[2];
  r->intermediate_load_console_thickness = c.load_console_thickness[2];
  r->intermediate_console_axis_distance = c.console_axis_distance[2];
  r->intermediate_console_length = c.console_length[2];
  r->intermediate_console_bearing_distance = c.console_bearing_distance[2];
}

// What OK stores from the working copy into a copy of the record (the
// working copy itself stays as it is).
Bar_Options_Record Stored_From_Working_Copy(const Bar_Options_Record& record, int code) {
  // The code switch and the store work on the global working copy, so it is saved here and put
  // back below. Confirm relies on this: after a refused OK the user goes on editing the values as
  // they were on the screen.
  const Bar_Options_Sheet_Values held = Bar_Options_Sheet_Copy;
  Bar_Options_Record stored = record;
  if (code == LOADS_CODE_EC2) {
    // The record is filled from the DIN part of the working copy, so under Eurocode 2 the edited
    // values are carried there first. Write_Record does the same two calls in the same order. The
    // two must stay alike, or Confirm would check something other than what is stored.
    Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1);
    Bar_Options_Code_Switch(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1, kMemberKind);
  }
  Sheet_To_Bar_Options(&stored, kMemberKind);
  Bar_Options_Sheet_Copy = held;
  // The store remembers the "berechnen" boxes: those of the working copy.
  Bar_Options_Record scratch = record;
  // The scratch record is thrown away; the call is made for what it leaves remembered. It has to
  // follow the restore, since it must see the working copy and not the switched state used above.
  Sheet_To_Bar_Options(&scratch, kMemberKind);
  return stored;
}

// Exact comparison is enough because both sides come out of the same conversion. Two NaN values
// count as equal; with == alone an untouched NaN field would look like a change.
bool Same_Value(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Values stored as the unchanged working copy would have stored them go
// back to what the record had.
void Keep_Unchanged_Values(Bar_Options_Record* o) {
  // Example: the record has a side axis distance of 3.5 and the working copy would store 0 for it,
  // so original is 3.5 and unchanged is 0. An OK without edits yields 0 again, equal to unchanged,
  // and the field goes back to 3.5. Had the conversion yielded 4, it would differ from 0 and the 4
  // would stay.
  const Design_Parameters_Baseline& b = g_baseline;
  // Without a baseline the dialog was opened on a record that had no design parameters, so there
  // is nothing to go back to.
  if (!b.set) return;
  for (int i = 0; i < Bar_Option_Field_Count; ++i) {
    const Bar_Option_Field& f = Bar_Option_Fields[i];
    if (Same_Value(Bar_Option_Value(o, f), Bar_Option_Value(&b.unchanged, f)))
      Set_Bar_Option_Value(o, f, Bar_Option_Value(&b.original, f));
  }
}

// The copies and the design parameters into the record, and the three
// values the record derives from the design parameters.
void Write_Record(Stairs_Record* r) {
  // Called by Confirm after the checks, as the last use of the copies. Under Eurocode 2 it leaves
  // the working copy switched to the DIN part, which does no harm because the dialog closes right
  // after a successful Confirm.
  Loads_Dialog_Copy& c = Loads_Dialog_Edit;
  Store_Copies(c, r);
  if (c.code == LOADS_CODE_EC2) {
    Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1);
    Bar_Options_Code_Switch(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1, kMemberKind);
  }
  // A record without design parameters still gets the loads, supports and connections stored
  // above. The stress limits and the deflection check then keep their values.
  Bar_Options_Record* o = r->bar_options;
  if (!o) return;
  Sheet_To_Bar_Options(o, kMemberKind);
  Keep_Unchanged_Values(o);
  // The admissible stresses from the factors or the stresses given, with
  // the grades of each code's part.
  Follow_Stairs_Stress_Limits(r);
  // Taken from the stored parameters and not from the working copy, because Keep_Unchanged_Values
  // may just have put the old setting back.
  r->deflection_check = o->Din_Deflection_Check;
}

// ---- drawing helpers ------------------------------------------------------------

void Text(int a, int x, int y, const char* text, int colour = BLACK_CI) {
  SV_Add_Text(a, x, y, text, Dialog_Style.normal, colour, 0);
}
void Bold(int a, int x, int y, const char* text, int colour = BLACK_CI) {
  SV_Add_Text(a, x, y, text, Dialog_Style.bold, colour, 0);
}
// A symbol with its index in the small font, two pixels lower.
void Symbol(int a, int x, int y, const char* symbol, const char* index, int colour = BLACK_CI) {
  Text(a, x, y, symbol, colour);
  if (index && *index)
    SV_Add_Text(a, x + Get_Text_Width_In_Font(symbol, Dialog_Style.normal) + 1, y + 2, index,
                Dialog_Style.small, colour, 0);
}
// A number field; with a load's name (group and field), a load's range,
// refused where it is typed: loads act downwards, up to what the input
// file takes.
void Field(int a, int x, int y, double* value, const char* format, bool clamp,
           int colour = BLACK_CI, const char* load_name = nullptr) {
  // The two calls below name the area but no field, so they apply to the field added last and have
  // to follow it directly. Loads come with a name and without clamp: a negative load is refused
  // with a message, whereas a negative length or cover is quietly set to 0.
  SV_Add_Edit_Double(a, x, y, value, format, Dialog_Style.normal, colour, nullptr);
  if (clamp) SV_Set_Change_Callback(a, Stairs_Clamp_Non_Negative);
  if (load_name) SV_Set_Named_Value_Range(a, 0, kStairsMaxLoad, load_name, "kN/m\xFD");
}
// The unit of a field at x: at `column`, or further right where the value
// shown reaches it (clear of the field's frame, 7 points right of the value).
void Unit_After(int a, int x, int column, int y, const char* unit) {
  // Must follow its field at once, because the width asked for is that of the last field. Example
  // with the field at 140 and the column at 195: a value 40 wide gives 140 + 40 + 0 + 12 = 192, so
  // the unit stays at 195. A value 47 wide is rounded up to 48 and gives 200, so the unit moves
  // right to 200.
  const int w = SV_Last_Field_Value_Width(a);
  Text(a, std::max(column, x + w + (w & 1) + 7 + 5), y, unit, DGREY_CI);
}
// Symbol, field and unit of one column.
void Value_Row(int a, int x, int y, const char* symbol, const char* index, double* value,
               const char* format, const char* unit, bool clamp, int colour = BLACK_CI,
               const char* load_name = nullptr) {
  Symbol(a, x, y, symbol, index, colour);
  Field(a, x + 35, y, value, format, clamp, colour, load_name);
  Unit_After(a, x + 35, x + 90, y, unit);
}

// ---- page 2: the flight --------------------------------------------------------

void Flight_Page(int a) {
  // Draws the two flight loads itself and leaves the general design parameters below them to the
  // shared option page. Those edit Bar_Options_Sheet_Copy, not Loads_Dialog_Edit, which is why a
  // range failure in them sends the user to this page.
  Loads_Dialog_Copy& c = Loads_Dialog_Edit;
  const Loads_Sheet& s = g_sheet;
  Bold(a, 10, 20, "Belastung");
  Text(a, 80, 20, "(zusätzlich zum Eigengewicht)"_cp, s.note);
  Text(a, 10, 42, "ständige Last"_cp, s.permanent);
  Symbol(a, 175, 42, "g", "", s.permanent);
  Field(a, 215, 42, &c.flight_extra_dead_load, "%5.2f", false, s.permanent,
        "Treppenlauf: ständige Last g"_cp);
  Unit_After(a, 215, 270, 42, "kN/m\xFD");  // 0xFD: ²
  Text(a, 10, 64, "Verkehrslast", s.live);
  Symbol(a, 175, 64, "q", "", s.live);
  Field(a, 215, 64, &c.flight_live_load, "%5.2f", false, s.live, "Treppenlauf: Verkehrslast q");
  Unit_After(a, 215, 270, 64, "kN/m\xFD");
  // The origin is a setting that outlasts the call: 96 puts the shared page below the two load
  // rows. It is set back to 20 afterwards because Checks_Page draws its option page without
  // setting an origin of its own.
  Set_Bar_Options_Page_Origin(12, 96);
  Bar_Options_Page_General(a, kMemberKind);
  Set_Bar_Options_Page_Origin(12, 20);
}

// ---- page 3: design code and design parameters ------------------------------------

// The option page of the design code.
void Ec2_Option_Page(int a, int kind) { Bar_Options_Page_EC2(a, kind); }
void Din_Option_Page(int a, int kind) { Bar_Options_Page_DIN(a, kind); }

void Draw_Annex_Flag(int x1, int y1, int /*x2*/, int /*y2*/, void* /*user*/) {
  Draw_NA_EC2_Flag(x1, y1);
}

// Draws the fixed band above the parameter list. A click on one of the two code buttons changes
// c.code at once; the event loop then notices the difference to last_code, carries the parameters
// over and has this band and the list built again.
void Code_Band(int b) {
  Loads_Dialog_Copy& c = Loads_Dialog_Edit;
  Loads_Sheet& s = g_sheet;
  SV_Add_Filled_Rect(b, 5, 8, s.width - 62, 24, s.turquoise);
  Bold(b, 10, 20, "Bemessungsvorschrift", WHITE_CI);
  SV_Add_Radio_Button(b, 60, 45, "DIN 1045-1", Dialog_Style.normal, BLACK_CI,
                      LOADS_CODE_DIN_1045_1, &c.code, nullptr);
  SV_Add_Radio_Button(b, 60, 65, "Eurocode 2", Dialog_Style.normal, BLACK_CI, LOADS_CODE_EC2,
                      &c.code, nullptr);
  // Set before the button below is added, so that the annex button is active under Eurocode 2 and
  // inactive under DIN 1045-1.
  s.ec2_active = c.code == LOADS_CODE_EC2 ? 1 : 0;
  SV_Add_Bitmap_Button(b, 165, 35, 40, 32, "EC_button.bmp", 0, WHITE_CI, 0,
                       "Parameter der nationalen\nAnwendungsdokumente", 1,
                       &g_state.annex_request, &s.ec2_active);
  if (c.code == LOADS_CODE_EC2) {
    // Comes before the flag and the name are asked for, so that both describe the annex now in
    // force. Build_Page opens the annex selection before it gets here, and a newly chosen annex
    // therefore shows at once.
    Prepare_NA_EC2();
    Text(b, 220, 40, "aktuelles Anwendungsdokument:", DGREY_CI);
    SV_Add_User_Drawn(b, 220, 46, 230, 56, nullptr, Draw_Annex_Flag);
    const char* name = Get_Active_NA_Name();
    Text(b, 250, 59, name ? name : "");
  }
}

// Fills two views: b is the band with the code choice and cpage the long parameter list. Being
// separate, the list can scroll while the code choice stays in sight.
void Checks_Page(int b, int cpage) {
  Code_Band(b);
  Set_DIN_1045_1_Edition(0);
  Set_Bar_Options_Page_Width(g_sheet.width - 72);
  if (Loads_Dialog_Edit.code == LOADS_CODE_EC2) Ec2_Option_Page(cpage, kMemberKind);
  else Din_Option_Page(cpage, kMemberKind);
}

// ---- page 4: connections ------------------------------------------------------------

void Connections_Page(int a) {
  // The layout depends on the choices it shows. The first loop draws the choice buttons and notes
  // whether any column has consoles or a hinge; the blocks below are added accordingly. Changing a
  // connection therefore calls for a rebuild of the page, not just a redraw of one button.
  Loads_Dialog_Copy& c = Loads_Dialog_Edit;
  const int n = c.flight_count > 1 ? 3 : 2;
  const int y = 20;
  static const char* const kTitles[3] = {"Anschluss unten", "Anschluss oben",
                                         "Zwischenanschlüsse"_cp};
  static const char* const kIndex[3] = {"k1", "k2", "kz"};
  const int title_x[3] = {130, 280, 410};
  const int radio_x[3] = {150, 300, 450};
  bool consoles = false, hinged = false;
  for (int i = 0; i < n; ++i) {
    Bold(a, title_x[i], y, kTitles[i]);
    SV_Add_Radio_Button(a, radio_x[i], y + 18, "biegefest", Dialog_Style.normal, BLACK_CI,
                        STAIRS_CONNECTION_RIGID, &c.connection[i], nullptr);
    SV_Add_Radio_Button(a, radio_x[i], y + 36, "gelenkig", Dialog_Style.normal, BLACK_CI,
                        STAIRS_CONNECTION_HINGED, &c.connection[i], nullptr);
    SV_Add_Radio_Button(a, radio_x[i], y + 54, "Konsolen", Dialog_Style.normal, BLACK_CI,
                        STAIRS_CONNECTION_CONSOLES, &c.connection[i], nullptr);
    consoles = consoles || c.connection[i] == STAIRS_CONNECTION_CONSOLES;
    hinged = hinged || c.connection[i] == STAIRS_CONNECTION_HINGED;
  }
  // The y position where the note on hinged connections starts. Without consoles it is 20 + 80 =
  // 100. With consoles the pictures start at 210 and the load choice follows, so next becomes 400
  // and the note moves below them.
  int next = y + 80;
  if (consoles) {
    Text(a, 10, y + 86, "Dicke Lagerkonsole");
    Text(a, 10, y + 108, "Dicke Lastkonsole");
    Text(a, 10, y + 130, "Achsabstand");
    Text(a, 10, y + 152, "Länge"_cp);
    Text(a, 10, y + 174, "Lagerabstand");
    for (int i = 0; i < n; ++i) {
      // Columns without consoles stay empty, but their old values remain in the copy and are
      // stored with it. Loads_Dialog_Input_Check skips the same columns, so a refusal cannot
      // concern a console field that is not on the screen.
      if (c.connection[i] != STAIRS_CONNECTION_CONSOLES) continue;
      const int x = title_x[i];
      Value_Row(a, x, y + 86, "d", kIndex[i], &c.console_thickness[i], "%5.1f", "cm", true);
      Value_Row(a, x, y + 108, "d'", kIndex[i], &c.load_console_thickness[i], "%5.1f", "cm", true);
      Value_Row(a, x, y + 130, "r", kIndex[i], &c.console_axis_distance[i], "%5.1f", "cm", true);
      Value_Row(a, x, y + 152, "l", kIndex[i], &c.console_length[i], "%5.1f", "cm", true);
      Value_Row(a, x, y + 174, "a", kIndex[i], &c.console_bearing_distance[i], "%5.1f", "cm",
                true);
    }
    const int top = y + 190;
    SV_Add_Bitmap(a, "bmp46\\ZOLV_046_lkons.bmp", 35, top, 260, top + 140, WHITE_CI);
    // The picture follows the choice between direct and indirect load introduction below it, so
    // that choice also needs a rebuild to show the matching drawing.
    SV_Add_Bitmap(a,
                  c.console_load_indirect == 0 ? "bmp46\\ZOLV_046_akons0.bmp"
                                               : "bmp46\\ZOLV_046_akons.bmp",
                  285, top, 525, top + 140, WHITE_CI);
    SV_Add_Radio_Button(a, 300, top + 160, "direkte ....", Dialog_Style.normal, BLACK_CI, 0,
                        &c.console_load_indirect, nullptr);
    SV_Add_Radio_Button(a, 300, top + 178, "indirekte Lasteinleitung", Dialog_Style.normal,
                        BLACK_CI, 1, &c.console_load_indirect, nullptr);
    next = top + 190;
  }
  if (hinged) {
    SV_Add_Line(a, 0, next, g_sheet.width - 57, next, DGREY_CI);
    Text(a, 10, next + 20,
         "Ein gelenkiger Anschluss zwischen Treppenlauf und Podestplatte kann als Tronsole");
    Text(a, 10, next + 36,
         "ausgeführt werden. Die Horizontalkraft parallel zur Fuge wird dabei zu Null angenommen."_cp);
    Text(a, 10, next + 52,
         "Die Einleitung der Belastung aus dem Treppenlauf in die Podestplatte erfolgt kontinuierlich.");
  }
}

// ---- the sheet ------------------------------------------------------------------------

int Member_Of_Page(int page) {
  // Tabs are counted from the left, and that order differs from the page numbers: the connections
  // are page 4 but the second tab, the checks page 3 but the fourth. The result must match the
  // order of the Add_Member_to_Register calls in Open_Sheet.
  switch (page) {
    case LOADS_PAGE_CONNECTIONS: return 2;
    case LOADS_PAGE_FLIGHT: return 3;
    case LOADS_PAGE_CHECKS: return 4;
    default: return 1;
  }
}

// Makes the sheet show g_state.page. The checks page uses the areas B and C, the other three pages
// share area A, and both sets cover the same part of the sheet. What the page does not use is
// therefore switched off first, then the views are cleared, filled, finished and made active in
// that order.
void Build_Page() {
  Loads_Sheet& s = g_sheet;
  const int page = g_state.page;
  // Another page starts the keyboard's round at its first stop: area A
  // serves three pages, and a stop of one must not stand for another's.
  if (page != s.built_page) {
    for (int a : s.area) SV_Clear_Focus(a);
    s.built_page = page;
  }
  // Help buttons and the copy button are switched off for every page and the right ones switched
  // on again at the end. The four help buttons share one place, so two active at once would
  // overlap.
  for (int h : s.help) Change_Activity_PS(h, 0);
  Change_Activity_PS(s.copy, 0);
  const bool checks = page == LOADS_PAGE_CHECKS;
  // Hide what the page does not use before the page's own areas appear.
  if (checks) {
    Change_Activity_PS(s.escape[0], 0);
  } else {
    for (int i : {1, 2}) {
      Change_Activity_PS(s.escape[i], 0);
      SV_Set_Activity(s.area[i], 0);
    }
  }
  if (checks) {
    // The annex button asked for the selection: it opens before the page
    // is built, which then shows the chosen annex.
    if (g_state.annex_request) {
      // Cleared before the selection opens. If it stayed set, the next rebuild of this page would
      // open the selection again.
      g_state.annex_request = 0;
      Open_NA_EC2_Selection();
    }
    SV_Clear_Items(s.area[1]);
    SV_Clear_Items(s.area[2]);
    Checks_Page(s.area[1], s.area[2]);
    SV_Finish(s.area[1]);
    SV_Finish(s.area[2]);
    for (int i : {1, 2}) {
      SV_Set_Activity(s.area[i], 1);
      Change_Activity_PS(s.escape[i], 1);
    }
    Change_Activity_PS(s.copy, 1);
  } else {
    const int a = s.area[0];
    SV_Clear_Items(a);
    if (page == LOADS_PAGE_LANDINGS) {
      int y = 20;
      Landing_Plates_Page(a, &y);
    } else if (page == LOADS_PAGE_FLIGHT) {
      Flight_Page(a);
    } else {
      Connections_Page(a);
    }
    SV_Finish(a);
    SV_Set_Activity(a, 1);
    Change_Activity_PS(s.escape[0], 1);
  }
  // help[] is indexed by page number minus 1, so kTopics in Open_Sheet must follow the page
  // numbers (landings, flight, checks, connections) and not the order of the tabs.
  Change_Activity_PS(s.help[page - 1], 1);
}

void Open_Sheet() {
  Loads_Sheet& s = g_sheet;
  // Starts from a fresh state: the view handles are -1 and built_page is 0, which matches no page.
  // The first Build_Page therefore clears the focus of the new views.
  s = Loads_Sheet{};
  if (!g_state.centre_set) {
    g_state.cx = NPIXEL_X / 2;
    g_state.cy = NPIXEL_Y / 2;
    g_state.centre_set = true;
  }
  const int W = std::min(NPIXEL_X, 600), H = NPIXEL_Y;
  s.width = W;
  // Example for a screen of 1280 x 1024: W is 600 and the sheet 592 x 1004. Around the centre 640,
  // 512 this gives x from 344 to 935 and y from 10 to 1013.
  const int sw = W - 8, sh = H - 20;
  int x1 = g_state.cx - sw / 2, y1 = g_state.cy - sh / 2;
  int x2 = x1 + sw - 1, y2 = y1 + sh - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check takes the corners by address and may change them. The centre is worked out
  // again from the result, so that Close_Sheet adds the displacement to the place where the sheet
  // really stood.
  g_state.cx = x1 + sw / 2;
  g_state.cy = y1 + sh / 2;

  s.permanent = Nearest_RGB_Color(128, 64, 0);
  s.live = Nearest_RGB_Color(4, 2, 252);
  s.note = Nearest_RGB_Color(30, 150, 30);
  s.turquoise = Nearest_Color_Index(26, 187, 196);

  const int held = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0,
                    "BELASTUNG, LAGERUNG, ANSCHLÜSSE, NACHWEISPARAMETER"_cp, 60, 1);
  const int normal = Dialog_Style.normal;
  Draw_Funny_Text_to_PS(x1 + 18, y1 + 56, "Podestplatten", normal, 2);
  Draw_Funny_Text_to_PS(x1 + 118, y1 + 56, "Anschlüsse"_cp, normal, 2);
  Draw_Funny_Text_to_PS(x1 + 218, y1 + 56, "Treppenlauf", normal, 2);
  Draw_Funny_Text_to_PS(x1 + 318, y1 + 56, "Nachweise", normal, 2);
  const int reg = Add_Register_to_PS(x1 + 10, y1 + 40, x1 + W - 18, y1 + H - 65, y1 + 64);
  // The event of a tab is the base plus its page number, and the event loop gets the page back by
  // subtracting the base. The tabs can thus be arranged on the screen without changing the page
  // numbers.
  Add_Member_to_Register(reg, x1 + 10, x1 + 109, 1, LOADS_EVENT_TAB_BASE + LOADS_PAGE_LANDINGS);
  Add_Member_to_Register(reg, x1 + 110, x1 + 209, 1,
                         LOADS_EVENT_TAB_BASE + LOADS_PAGE_CONNECTIONS);
  Add_Member_to_Register(reg, x1 + 210, x1 + 309, 1, LOADS_EVENT_TAB_BASE + LOADS_PAGE_FLIGHT);
  Add_Member_to_Register(reg, x1 + 310, x1 + 409, 1, LOADS_EVENT_TAB_BASE + LOADS_PAGE_CHECKS);
  Set_Selected_Register_Member(Member_Of_Page(g_state.page));

  const int by = y2 - 28;
  // Event 1 is the break button and event 2 the OK button. The loop in Loads_Supports_Dialog
  // compares with these bare numbers, so both places have to change together.
  const int brk = Add_Single_Button_to_PS(x1 + 30, by, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 50, by, 1, 2, nullptr, &PS_OK_RASTER, 0);
  const int middle = (x1 + x2) / 2;
  static const char* const kTopics[4] = {"zql046_podest", "zql046_treppe", "zql046_nachweis",
                                         "zql046_anschluss"};
  for (int i = 0; i < 4; ++i)
    s.help[i] = Add_Help_to_PS(middle - 30, by, 0, kHelpIdBase + i, 0, kTopics[i]);
  // Beside the help button, which reaches 6 pixels past the middle.
  s.copy = Add_Single_Button_to_PS(middle + 10, by, 0, LOADS_EVENT_COPY, nullptr,
                                   &PS_COPY_RASTER, 0);
  Set_Comment_to_Button_PS(s.copy, "Stb-Nachweisparameter speichern/laden");
  Move_Mouse_Cursor_to_Button_of_PS(brk, PS_BREAK_RASTER.width / 2, PS_BREAK_RASTER.height / 2);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();

  const int ax1 = x1 + 16, ax2 = ax1 + W - 57 - 1;
  const int top = y1 + 70, bottom = y1 + H - 71, band = y1 + 150;
  // Area A takes the whole height below the tabs. B ends at y1 + 149 and C starts at y1 + 150, so
  // the two together fill the rectangle of A without a gap or an overlap.
  const int rows[3][2] = {{top, bottom}, {top, band - 1}, {band, bottom}};
  const int ids[3] = {LOADS_EVENT_AREA_A, LOADS_EVENT_AREA_B, LOADS_EVENT_AREA_C};
  for (int i = 0; i < 3; ++i) {
    // Each view is paired with an escape area over the same rectangle, which reports the events
    // meant for that view by its id. Build_Page switches both together; an active escape area
    // without its view would send events to a hidden page.
    s.escape[i] = Add_Escape_Area_to_PS(ax1, rows[i][0], ax2, rows[i][1], 0, ids[i]);
    Set_Escape_Area_to_MouseMoveEvent(s.escape[i], 1);
    s.area[i] = Create_Scrollable_View(ax1, rows[i][0], ax2 + PS_SLIDER_WIDTH, rows[i][1], 0, 1);
  }
  Prop_Sheet_Displacement(&s.dx, &s.dy);
  Activate_Prop_Sheet();
  pxBuff(held);
}

void Close_Sheet() {
  Loads_Sheet& s = g_sheet;
  // The displacement has to be read before Undefine_Prop_Sheet, while the sheet still exists. A
  // sheet dragged 50 pixels to the right adds 50 to cx, and the next opening is centred there.
  Inquire_Prop_Sheet_Displacement(&s.dx, &s.dy);
  g_state.cx += s.dx;
  g_state.cy += s.dy;
  for (int& a : s.area) {
    SV_Release(a);
    a = -1;
  }
  Undefine_Prop_Sheet();
}

// The working copy carried from one code part to the other.
void Carry_Working_Copy(int from, int to) {
  // Both arguments are page codes of this dialog and are translated to the code numbers of the
  // options module. The pair of calls and their order are the same as in the other places where
  // the working copy changes its code.
  const int f = from == LOADS_CODE_EC2 ? BAR_SWITCH_EN_1992_1_1 : BAR_SWITCH_DIN_1045_1;
  const int t = to == LOADS_CODE_EC2 ? BAR_SWITCH_EN_1992_1_1 : BAR_SWITCH_DIN_1045_1;
  Bar_Options_Code_Switch_DIN_EC2(f, t);
  Bar_Options_Code_Switch(f, t, kMemberKind);
}

// The checks of OK; a refusal shows the page of the value that fails.
bool Confirm(Stairs_Record* record, bool* page_changed) {
  char why[256];
  int page = 0;
  bool valid = Loads_Dialog_Input_Check(Loads_Dialog_Edit, why, sizeof why, &page) != 0;
  if (valid && record->bar_options) {
    // The staged record, with unchanged values put back, is what gets checked. Checking the raw
    // working copy could refuse values that it does not carry and that the record would keep
    // anyway.
    Bar_Options_Record staged =
        Stored_From_Working_Copy(*record->bar_options, Loads_Dialog_Edit.code);
    Keep_Unchanged_Values(&staged);
    valid = Loads_Dialog_Design_Parameters_Check(staged, record->slab_thickness, why, sizeof why,
                                                 &page) != 0;
  }
  if (!valid) {
    PrintMessage("%s\n%s", why, "Bitte überprüfen Sie die Eingabewerte"_cp);
    // The page switches when the checks name one other than the page on show. The caller's flag
    // then makes the loop rebuild; on the same page the fields stay as they are and no rebuild is
    // asked for.
    if (page >= LOADS_PAGE_LANDINGS && page <= LOADS_PAGE_CONNECTIONS && page != g_state.page) {
      g_state.page = page;
      Set_Selected_Register_Member(Member_Of_Page(page));
      *page_changed = true;
    }
    return false;
  }
  Write_Record(record);
  return true;
}

}  // namespace

// ---- interfaces --------------------------------------------------------------------------

void Stairs_Clamp_Non_Negative(int /*value*/, double* number) {
  // Change callback for lengths, covers and reinforcement: -3 becomes 0, while 0 and positive
  // values stay. Upper limits are left to the checks of OK.
  if (number && *number < 0) *number = 0;
}

// Checks in the order flight, landings, connections and stops at the first failure. failed_page is
// set before each group, so a plain return 0 already leaves the right page in it; 0 after success
// means no page. Both why and page may be null when the caller needs just the result.
int Loads_Dialog_Input_Check(const Loads_Dialog_Copy& c, char* why, std::size_t size,
                             int* page) {
  if (why && size) why[0] = '\0';
  int page_held = 0;
  int& failed_page = page ? *page : page_held;
  failed_page = 0;
  // Loads act downwards; no value goes beyond the ranges of the input file,
  // which would refuse the staircase when it is read again.  The refusal
  // names the page's group, the value and its range.
  const double W = kStairsMaxLoad, T = kStairsMaxThickness, L = kStairsMaxLength;
  const char* const load = "kN/m\xFD";  // 0xFD: ²
  const char* const reinf = "cm\xFD/m";
  const auto within = [&](const char* group, const char* name, const char* unit, double v,
                          double low, double high) {
    // Both limits belong to the range. A NaN fails both comparisons and is refused like a value
    // out of range, so the test must not be turned round into v < low || v > high.
    if (v >= low && v <= high) return true;
    char shown[32], from[32], to[32];
    if (why && size)
      std::snprintf(why, size, "%s: %s = %s %s außerhalb des zulässigen Bereichs %s bis %s %s"_cp,
                    group, name, Format_Plain_Number(shown, sizeof shown, v), unit,
                    Format_Plain_Number(from, sizeof from, low),
                    Format_Plain_Number(to, sizeof to, high), unit);
    return false;
  };
  const char* const flight = "Treppenlauf";
  failed_page = LOADS_PAGE_FLIGHT;
  if (!within(flight, "ständige Last"_cp, load, c.flight_extra_dead_load, 0, W) ||
      !within(flight, "Verkehrslast", load, c.flight_live_load, 0, W))
    return 0;
  failed_page = LOADS_PAGE_LANDINGS;
  static const char* const kLandings[3] = {"Podestplatte unten", "Podestplatte oben",
                                           "Zwischenpodeste"};
  // With one flight the intermediate values are neither shown nor stored, so an odd number left in
  // them must not block OK. The same count limits the connections below.
  const int landings = c.flight_count > 1 ? 3 : 2;
  for (int i = 0; i < landings; ++i) {
    const char* g = kLandings[i];
    if (!within(g, "ständige Last"_cp, load, c.extra_dead_load[i], 0, W) ||
        !within(g, "Verkehrslast", load, c.live_load[i], 0, W) ||
        !within(g, "Achsabstand oben", "cm", c.cover_top[i], kStairsMinAxisDistance, T) ||
        !within(g, "Achsabstand unten", "cm", c.cover_bottom[i], kStairsMinAxisDistance, T) ||
        !within(g, "Grundbewehrung oben", reinf, c.base_reinf_top[i], 0, W) ||
        !within(g, "Grundbewehrung unten", reinf, c.base_reinf_bottom[i], 0, W) ||
        !within(g, "Streifenbreite über Konsolen"_cp, "cm", c.console_strip_width[i], 0, L))
      return 0;
    const double d = c.landing_thickness[i];
    // A landing without thickness, or a lower or upper one of at most 0.01 length, counts as
    // absent and its covers are not compared. The intermediate landing has no length in the copy,
    // so its thickness decides alone.
    const bool slab = d > 0 && (i == 2 || c.landing_length[i] > 0.01);
    // Both reinforcement layers need some distance between them. With a thickness of 16 cm, 8 + 8
    // = 16 exceeds 15.999 and is refused, while 8 + 7.9 = 15.9 passes. The 0.001 also catches sums
    // that miss the thickness by rounding.
    if (slab && c.cover_top[i] + c.cover_bottom[i] > d - 0.001) {
      if (why && size)
        std::snprintf(why, size,
                      "%s: Achsabstände oben und unten (%g + %g cm) nicht kleiner als die "
                      "Dicke (%g cm)"_cp,
                      g, c.cover_top[i], c.cover_bottom[i], d);
      return 0;
    }
  }
  failed_page = LOADS_PAGE_CONNECTIONS;
  static const char* const kConnections[3] = {"Anschluss unten", "Anschluss oben",
                                              "Zwischenanschlüsse"_cp};
  for (int i = 0; i < landings; ++i) {
    if (c.connection[i] != STAIRS_CONNECTION_CONSOLES) continue;
    const char* g = kConnections[i];
    // The console dimensions start at 0.1, not 0. The clamp in the field turns a negative entry
    // into 0, and this check then refuses that 0 for a connection on consoles.
    if (!within(g, "Dicke Lagerkonsole", "cm", c.console_thickness[i], 0.1, T) ||
        !within(g, "Dicke Lastkonsole", "cm", c.load_console_thickness[i], 0.1, T) ||
        !within(g, "Achsabstand", "cm", c.console_axis_distance[i], 0.1, T) ||
        !within(g, "Länge"_cp, "cm", c.console_length[i], 0.1, L) ||
        !within(g, "Lagerabstand", "cm", c.console_bearing_distance[i], 0.1, L))
      return 0;
  }
  failed_page = 0;
  return 1;
}

// Looks at the record as it would be stored, in three steps: single fields against their ranges,
// the record as a whole, then the axis distances against the slab. The last step needs the slab
// thickness, which belongs to the staircase and not to the parameters.
int Loads_Dialog_Design_Parameters_Check(const Bar_Options_Record& o, double slab_thickness,
                                         char* why, std::size_t size, int* page) {
  if (why && size) why[0] = '\0';
  int page_held = 0;
  int& failed_page = page ? *page : page_held;
  failed_page = 0;
  // The general values (axis distances, base reinforcement) live on the
  // flight's page, the others on the checks page.
  constexpr int32_t kFlightPageGroups = BAR_GROUP_GENERAL | BAR_GROUP_AXIS | BAR_GROUP_BASE;
  // Picks the page from the groups of the failing field: one general, axis or base group is enough
  // for the flight's page. Groups of 0 lead to the checks page. It returns 0 so that callers can
  // return its result directly.
  const auto Fail = [&](int32_t groups, const char* reason) {
    const bool flight = (groups & kFlightPageGroups) != 0;
    failed_page = flight ? LOADS_PAGE_FLIGHT : LOADS_PAGE_CHECKS;
    if (why && size)
      std::snprintf(why, size, "%s: %s", flight ? "Treppenlauf" : "Nachweise", reason);
    return 0;
  };
  char reason[200];
  if (const Bar_Option_Field* f = Bar_Options_Field_Out_Of_Range(&o, reason, sizeof reason))
    return Fail(f->groups, reason);
  if (!Bar_Options_In_Range(&o, reason, sizeof reason)) return Fail(0, reason);
  const double covers = o.Axis_Dist_Top + o.Axis_Dist_Bottom;
  // The same rule as for the landings, with the margin on the other side: 10 + 10 cm in a slab of
  // 20 cm is refused, 3 + 3 cm passes. A thickness of 0 is refused as well unless the distances
  // add up to less than -0.001.
  if (slab_thickness <= covers + 0.001) {
    std::snprintf(reason, sizeof reason,
                  "Achsabstände oben und unten (%g + %g cm) nicht kleiner als die Dicke der "
                  "Treppenlaufplatte (%g cm)"_cp,
                  o.Axis_Dist_Top, o.Axis_Dist_Bottom, slab_thickness);
    return Fail(BAR_GROUP_AXIS, reason);
  }
  return 1;
}

int Loads_Dialog_Input_Valid(const Loads_Dialog_Copy& c) {
  return Loads_Dialog_Input_Check(c, nullptr, 0);
}

// Draws from *y_io downwards and returns the lower end there, 476 further down: a start at 20 ends
// at 496. The row labels come first, then one column per landing at the same heights, so a row
// moved in one part has to move in the other too.
void Landing_Plates_Page(int a, int* y_io) {
  if (!y_io) return;
  Loads_Dialog_Copy& c = Loads_Dialog_Edit;
  const Loads_Sheet& s = g_sheet;
  const int y = *y_io;
  const int n = c.flight_count > 1 ? 3 : 2;
  const int sym_x[3] = {105, 255, 405};
  static const char* const kTitles[3] = {"Podestplatte unten", "Podestplatte oben",
                                         "Zwischenpodeste"};
  static const char* const kLoadIndex[3] = {"p1", "p2", "pz"};
  static const char* const kTopIndex[3] = {"1o", "2o", "zo"};
  static const char* const kBottomIndex[3] = {"1u", "2u", "zu"};
  static const char* const kReinfTopIndex[3] = {"s1o", "s2o", "szo"};
  static const char* const kReinfBottomIndex[3] = {"s1u", "s2u", "szu"};
  static const char* const kStripIndex[3] = {"ku", "ko", "kz"};
  static const char* const kDeadNames[3] = {"Podestplatte unten: ständige Last gp1"_cp,
                                            "Podestplatte oben: ständige Last gp2"_cp,
                                            "Zwischenpodeste: ständige Last gpz"_cp};
  static const char* const kLiveNames[3] = {"Podestplatte unten: Verkehrslast qp1",
                                            "Podestplatte oben: Verkehrslast qp2",
                                            "Zwischenpodeste: Verkehrslast qpz"};
  const char* const load_unit = "kN/m\xFD";   // 0xFD: ²
  const char* const reinf_unit = "cm\xFD/m";

  Bold(a, 10, y + 22, "Belastung");
  Text(a, 80, y + 22, "(zusätzlich zum Eigengewicht)"_cp, s.note);
  Text(a, 10, y + 44, "ständige Last"_cp, s.permanent);
  Text(a, 10, y + 66, "Verkehrslast", s.live);
  Bold(a, 10, y + 98, "Achsabstände der Bewehrung"_cp);
  Text(a, 10, y + 120, "oben");
  Text(a, 10, y + 142, "unten");
  Bold(a, 10, y + 174, "Grundbewehrung");
  Text(a, 10, y + 196, "oben");
  Text(a, 10, y + 218, "unten");
  Bold(a, 10, y + 250, "Lagerung");
  Text(a, 10, y + 268, "alle drei Ränder"_cp);
  Text(a, 10, y + 286, "zwei Seitenränder"_cp);
  Text(a, 10, y + 304, "nur Stirnseite");
  SV_Add_Bitmap(a, "bmp46\\ZOLV_046_pod.bmp", 105, y + 314, 520, y + 374, WHITE_CI);
  Text(a, 10, y + 406, "über Konsolen"_cp);
  SV_Add_Text(a, 10, y + 418, "(Tronsolen)", Dialog_Style.small, BLACK_CI, 0);

  for (int i = 0; i < n; ++i) {
    const int x = sym_x[i];
    Bold(a, x, y, kTitles[i]);
    Value_Row(a, x, y + 44, "g", kLoadIndex[i], &c.extra_dead_load[i], "%5.2f", load_unit, false,
              s.permanent, kDeadNames[i]);
    Value_Row(a, x, y + 66, "q", kLoadIndex[i], &c.live_load[i], "%5.2f", load_unit, false,
              s.live, kLiveNames[i]);
    Value_Row(a, x, y + 120, "r", kTopIndex[i], &c.cover_top[i], "%5.1f", "cm", true);
    Value_Row(a, x, y + 142, "r", kBottomIndex[i], &c.cover_bottom[i], "%5.1f", "cm", true);
    Value_Row(a, x, y + 196, "a", kReinfTopIndex[i], &c.base_reinf_top[i], "%5.1f", reinf_unit,
              true);
    Value_Row(a, x, y + 218, "a", kReinfBottomIndex[i], &c.base_reinf_bottom[i], "%5.1f",
              reinf_unit, true);
    // The three buttons write 0, 1 or 2 into the same support value, and that number goes
    // unchanged into the record. Their order must match the row labels on the left: three edges,
    // two side edges, front edge.
    SV_Add_Radio_Button(a, x + 35, y + 268, "dreiseitig", Dialog_Style.normal, BLACK_CI, 0,
                        &c.support[i], nullptr);
    SV_Add_Radio_Button(a, x + 35, y + 286, "zweiseitig", Dialog_Style.normal, BLACK_CI, 1,
                        &c.support[i], nullptr);
    SV_Add_Radio_Button(a, x + 35, y + 304, "einseitig", Dialog_Style.normal, BLACK_CI, 2,
                        &c.support[i], nullptr);
    Value_Row(a, x, y + 406, "b", kStripIndex[i], &c.console_strip_width[i], "%5.1f", "cm", true);
  }
  SV_Add_Bitmap(a, "bmp46\\ZOLV_046_podk.bmp", 105, y + 416, 520, y + 476, WHITE_CI);
  *y_io = y + 476;
}

// Callback of the data-set store. It saves the working copy as it stands on the screen, including
// edits not yet confirmed by OK. The stream belongs to the caller; the temporary record is freed
// here. A null kind means the staircase's own member kind.
void Write_Design_Parameters_PSC(std::FILE* stream, void* kind) {
  if (!stream) return;
  const int member = kind ? *static_cast<const int*>(kind) : kMemberKind;
  Bar_Options_Record* record = Bar_Options_New();
  if (!record) return;
  Sheet_To_Bar_Options(record, member);
  Write_Bar_Options_Safe(record, 0, stream);
  Bar_Options_Free(record);
}

// Counterpart of the writer: a loaded set replaces the working copy and not the staircase's
// record, so it still has to pass OK. If nothing can be read, the working copy stays as it was.
void Read_Design_Parameters_PSC(std::FILE* stream, void* kind) {
  if (!stream) return;
  const int member = kind ? *static_cast<const int*>(kind) : kMemberKind;
  int number = 0;
  Bar_Options_Record* record = Read_Bar_Options(&number, stream);
  if (!record) return;
  Bar_Options_To_Sheet(record, member);
  Bar_Options_Free(record);
}

// Returns 1 when Confirm has written the record and 0 otherwise. A page number outside the four
// pages is ignored and the page shown last opens again.
int Loads_Supports_Dialog(Stairs_Record* record, int page) {
  if (!record) return 0;
  if (page >= LOADS_PAGE_LANDINGS && page <= LOADS_PAGE_CONNECTIONS) g_state.page = page;
  Open_Sheet();
  Load_Copies(*record, &Loads_Dialog_Edit);
  Bar_Options_To_Sheet(record->bar_options, kMemberKind);
  // The record fills the DIN part, and these calls carry it to the Eurocode 2 part whichever code
  // is chosen. They must follow Bar_Options_To_Sheet, or the old contents of the working copy
  // would be carried over.
  Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_DIN_1045_1, BAR_SWITCH_EN_1992_1_1);
  Bar_Options_Code_Switch(BAR_SWITCH_DIN_1045_1, BAR_SWITCH_EN_1992_1_1, kMemberKind);
  g_sheet.last_code = Loads_Dialog_Edit.code;
  g_baseline.set = record->bar_options != nullptr;
  if (g_baseline.set) {
    g_baseline.original = *record->bar_options;
    // Taken after the working copy is complete and before the first event, since it must describe
    // an OK without edits. A later step that changes the working copy on opening belongs above
    // this line, or its effect would count as a change by the user.
    g_baseline.unchanged = Stored_From_Working_Copy(*record->bar_options, Loads_Dialog_Edit.code);
  }

  int result = 0;
  bool rejected = false;  // an OK of this dialog failed its checks
  bool rebuild = true;
  for (;;) {
    if (rebuild) Build_Page();
    rebuild = false;
    const int code = Edit_Prop_Sheet();
    if (code > LOADS_EVENT_TAB_BASE && code <= LOADS_EVENT_TAB_BASE + LOADS_PAGE_CONNECTIONS) {
      g_state.page = code - LOADS_EVENT_TAB_BASE;
      rebuild = true;
    } else if (code == LOADS_EVENT_AREA_A || code == LOADS_EVENT_AREA_C) {
      // A view reports with a nonzero result that the page has to be built again. Plain movement
      // over the area, for which the escape areas also send events, can so pass without a rebuild.
      rebuild = SV_Handle_Event(g_sheet.area[code == LOADS_EVENT_AREA_A ? 0 : 2]) != 0;
    } else if (code == LOADS_EVENT_AREA_B) {
      if (SV_Handle_Event(g_sheet.area[1])) {
        const int now = Loads_Dialog_Edit.code;
        if (now != g_sheet.last_code) {
          // Has to happen before the rebuild: Build_Page chooses the option page by the new code,
          // and its fields would otherwise show values not yet carried over. Updating last_code
          // right after keeps the next event from carrying them a second time.
          Carry_Working_Copy(g_sheet.last_code, now);
          g_sheet.last_code = now;
        }
        rebuild = true;
      }
    } else if (code == LOADS_EVENT_COPY) {
      // Loading a data set changes the working copy behind the fields, so a nonzero result leads
      // to a rebuild that shows the new values.
      rebuild = PSC_Store_Dialog("STBEM_DATA", "Stb-Nachweisparameter", &kMemberKindValue,
                                 Read_Design_Parameters_PSC, Write_Design_Parameters_PSC) != 0;
    } else if (code == 2) {
      // Confirm gets the rebuild flag so that a refusal can bring up the page with the failing
      // value. The loop then goes on with the entries kept.
      if (Confirm(record, &rebuild)) {
        result = 1;
        break;
      }
      rejected = true;
    } else if (code == 1) {
      if (!rejected) break;
      if (Confirm(record, &rebuild)) {
        result = 1;
        break;
      }
    }
  }
  Close_Sheet();
  return result;
}
