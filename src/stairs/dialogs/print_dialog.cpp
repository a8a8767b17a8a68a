// The print-control dialog: what the staircase's result document holds.

#include <cmath>

#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/dialogs.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

// Keeps the position between openings, separately from the other staircase dialogs.
Stairs_Dialog_Centre g_print_centre = {0, 0, 0};

// The dialog's copies of the print switches.
struct Print_Copy {
  // Plain ints, because the check boxes are bound to the address of an int.
  int system_drawing, elevation, plan, dimensions, material, loads, design_parameters, ndp_list;
  // Has no field of its own in the record: Load derives it from the scale, and Store turns a
  // cleared flag into a scale of 0.
  int scale_flag;
  // A double for the edit field; the record holds a whole number.
  double scale;
  int flight, consoles, landings;
  int load_summary, load_summary_graphic, load_summary_table;
  int design_values, design_flight_graphic, design_landing_contour, design_table;
  int support_forces, connection_forces, internal_forces;
  int check_results, checks_flight_graphic, checks_landing_contour, checks_table;
  int bending_design, shear_design, crack_check, min_reinforcement, crack_width_limit;
  int stress_check, stress_rebar, stress_concrete;
  int check_summary, max_reinforcement, additional_info;
  int graphics_a, tables_a, contours_b, tables_b;
  int flight_lower, flight_upper, flight_intermediate;
  int landing_lower, landing_upper, landing_intermediate;
  // Shared by two radio buttons: 1 stands for the minimal tables, 0 for the maximal ones.
  int extent_minimal;
  int reserved_752;
  int selection_index;  // held as the stored value plus 1
};
// View items keep pointers into this object, so it must outlive the view. Load, Print_View and
// Store all work on this one instance, which means that two print dialogs cannot be open at once.
Print_Copy g_copy;

// Copies sub-settings even when their main option is off, so switching a group on in the dialog
// brings back its earlier choices. A new switch needs a line here, one in Store and a box in
// Print_View::Build.
void Load(const Stairs_Record& r) {
  Print_Copy& c = g_copy;
  c.system_drawing = r.print_system_drawing;
  c.scale = r.print_drawing_scale;
  // A stored scale of 50 gives flag 1; a stored 0 means that no scale is prescribed and gives flag
  // 0.
  c.scale_flag = c.scale > 0 ? 1 : 0;
  c.elevation = r.print_elevation;
  c.plan = r.print_plan;
  c.dimensions = r.print_dimensions;
  c.material = r.print_material;
  c.loads = r.print_loads;
  c.design_parameters = r.print_design_parameters;
  c.ndp_list = r.print_ndp_list;
  c.flight = r.print_flight;
  c.consoles = r.print_consoles;
  c.landings = r.print_landings;
  c.load_summary = r.print_load_summary;
  c.load_summary_graphic = r.print_load_summary_graphic;
  c.load_summary_table = r.print_load_summary_table;
  c.design_values = r.print_design_values;
  c.design_flight_graphic = r.print_design_flight_graphic;
  c.design_landing_contour = r.print_design_landing_contour;
  c.design_table = r.print_design_table;
  c.support_forces = r.print_support_forces;
  c.connection_forces = r.print_connection_forces;
  c.internal_forces = r.print_internal_forces;
  c.check_results = r.print_check_results;
  c.checks_flight_graphic = r.print_checks_flight_graphic;
  c.checks_landing_contour = r.print_checks_landing_contour;
  c.checks_table = r.print_checks_table;
  c.bending_design = r.print_bending_design;
  c.shear_design = r.print_shear_design;
  c.crack_check = r.print_crack_check;
  c.min_reinforcement = r.print_min_reinforcement;
  c.crack_width_limit = r.print_crack_width_limit;
  c.stress_check = r.print_stress_check;
  c.stress_rebar = r.print_stress_rebar;
  c.stress_concrete = r.print_stress_concrete;
  c.check_summary = r.print_check_summary;
  c.max_reinforcement = r.print_max_reinforcement;
  c.additional_info = r.print_additional_info;
  c.graphics_a = r.print_graphics_a;
  c.tables_a = r.print_tables_a;
  c.contours_b = r.print_contours_b;
  c.tables_b = r.print_tables_b;
  c.flight_lower = r.print_flight_lower;
  c.flight_upper = r.print_flight_upper;
  c.flight_intermediate = r.print_flight_intermediate;
  c.landing_lower = r.print_landing_lower;
  c.landing_upper = r.print_landing_upper;
  c.landing_intermediate = r.print_landing_intermediate;
  c.extent_minimal = r.print_extent_minimal;
  c.reserved_752 = r.print_reserved_752;
  // Shifts the stored value by one, so -1 in the record becomes 0 here; Store takes the one off
  // again.
  c.selection_index = r.print_selection_index + 1;
}

// A sub-setting is stored only while its main option is on; a switched-off
// group keeps what it had.
void Store(Stairs_Record* r) {
  const Print_Copy& c = g_copy;
  r->print_system_drawing = c.system_drawing;
  if (c.system_drawing) {
    // The 0.1 lifts values that lie just below a whole number before the cut: 49.95 becomes 50.05
    // and is stored as 50, while 49.8 becomes 49.9 and is stored as 49. With the flag cleared, or
    // a scale of 0.99 or less, 0 is stored, which Load reads back as no scale.
    r->print_drawing_scale =
        c.scale_flag && c.scale > 0.99 ? static_cast<int32_t>(std::trunc(c.scale + 0.1)) : 0;
    r->print_elevation = c.elevation;
    r->print_plan = c.plan;
  }
  r->print_dimensions = c.dimensions;
  r->print_material = c.material;
  r->print_loads = c.loads;
  r->print_design_parameters = c.design_parameters;
  r->print_ndp_list = c.ndp_list;
  r->print_flight = c.flight;
  r->print_consoles = c.consoles;
  r->print_landings = c.landings;
  // These five settings belong to the flight. With the flight switched off, changes made to them
  // earlier in the same session are dropped.
  if (c.flight) {
    r->print_graphics_a = c.graphics_a;
    r->print_tables_a = c.tables_a;
    r->print_flight_lower = c.flight_lower;
    r->print_flight_upper = c.flight_upper;
    r->print_flight_intermediate = c.flight_intermediate;
  }
  if (c.landings) {
    r->print_contours_b = c.contours_b;
    r->print_tables_b = c.tables_b;
    r->print_landing_lower = c.landing_lower;
    r->print_landing_upper = c.landing_upper;
    r->print_landing_intermediate = c.landing_intermediate;
  }
  // Stored without a condition, although its radio buttons appear just when the flight or the
  // landings are on, since it applies to the tables of both.
  r->print_extent_minimal = c.extent_minimal;
  r->print_load_summary = c.load_summary;
  if (c.load_summary) {
    r->print_load_summary_graphic = c.load_summary_graphic;
    r->print_load_summary_table = c.load_summary_table;
  }
  r->print_design_values = c.design_values;
  if (c.design_values) {
    r->print_design_flight_graphic = c.design_flight_graphic;
    r->print_design_landing_contour = c.design_landing_contour;
    r->print_design_table = c.design_table;
  }
  r->print_support_forces = c.support_forces;
  r->print_connection_forces = c.connection_forces;
  r->print_internal_forces = c.internal_forces;
  r->print_check_results = c.check_results;
  if (c.check_results) {
    r->print_checks_flight_graphic = c.checks_flight_graphic;
    r->print_checks_landing_contour = c.checks_landing_contour;
    r->print_checks_table = c.checks_table;
  }
  r->print_bending_design = c.bending_design;
  // Shear design hangs on bending design, as in the view, where its box appears below the ticked
  // bending box.
  if (c.bending_design) r->print_shear_design = c.shear_design;
  r->print_crack_check = c.crack_check;
  if (c.crack_check) {
    r->print_min_reinforcement = c.min_reinforcement;
    r->print_crack_width_limit = c.crack_width_limit;
  }
  r->print_stress_check = c.stress_check;
  if (c.stress_check) {
    r->print_stress_rebar = c.stress_rebar;
    r->print_stress_concrete = c.stress_concrete;
  }
  r->print_check_summary = c.check_summary;
  r->print_max_reinforcement = c.max_reinforcement;
  r->print_additional_info = c.additional_info;
  // Has no control in the view; the value passes through the copy unchanged.
  r->print_reserved_752 = c.reserved_752;
  r->print_selection_index = c.selection_index - 1;
}

// Band colours behind the options about graphics, tables and the further
// result switches.
enum Print_Band : int { BAND_NONE, BAND_GRAPHIC, BAND_TABLE, BAND_RESULT };

// Lays out the dialog's two columns as view items bound to g_copy. It holds no switch values
// itself, just the view handle, the width and the band colours, so Build can run again after each
// change and show the boxes that the switches now call for.
class Print_View {
 public:
  // Looks up the palette entries nearest to a light blue, a light green and a light yellow once
  // per dialog instead of on each rebuild.
  Print_View(int area, int width) : a_(area), width_(width) {
    graphic_ = Nearest_Color_Index(230, 230, 255);
    table_ = Nearest_Color_Index(210, 255, 210);
    result_ = Nearest_Color_Index(255, 255, 200);
  }

  // Walks down each column with a running y. The visibility conditions mostly mirror the groups in
  // Store, so a change to one should be checked against the other.
  void Build() {
    Print_Copy& c = g_copy;
    const int heading_font = Dialog_Style.normal;  // headings in blue
    SV_Clear_Items(a_);
    SV_Add_Text(a_, 10, 20, "Eingabedaten", heading_font, BLUE_CI, 0);
    SV_Add_Text(a_, 310, 20, "Ergebnisse", heading_font, BLUE_CI, 0);

    // Left column: the input listing.
    int y = 38;
    // Three rows are used when the drawing is on, one when it is off: "Abmessungen" then lands at
    // y 92 (38 + 3 * 18) or at y 56.
    Box(30, y, "Systemgrafik", &c.system_drawing);
    if (c.system_drawing) {
      // The label itself depends on the flag, so a click takes full effect with the rebuild that
      // follows the event. The box sits on the same row as the drawing switch.
      Box(140, y, c.scale_flag ? "im Maßstab"_cp : "ohne Maßstabsvorgabe"_cp, &c.scale_flag);
      if (c.scale_flag) {
        SV_Add_Text(a_, 215, y, "1 :", Dialog_Style.normal, BLACK_CI, 0);
        // Bound straight to the copy; the rounding to a whole number waits until Store.
        SV_Add_Edit_Double(a_, 240, y, &c.scale, "%3.0f", Dialog_Style.normal, BLACK_CI, nullptr);
      }
      y += kRow;
      Box(50, y, "Ansicht", &c.elevation, BAND_GRAPHIC);
      y += kRow;
      Box(50, y, "Draufsicht", &c.plan, BAND_GRAPHIC);
    }
    y += kRow;
    Box(30, y, "Abmessungen", &c.dimensions);
    y += kRow;
    Box(30, y, "Material", &c.material);
    y += kRow;
    Box(30, y, "Belastung", &c.loads);
    y += kRow;
    Box(30, y, "Nachweisparameter", &c.design_parameters);
    y += kRow;
    Box(30, y, "NDP-Liste (nur Eurocode 2)", &c.ndp_list);
    // One and a half rows, 27 points, set the general settings apart from the input list.
    y += kRow + kRow / 2;
    SV_Add_Text(a_, 10, y, "Allgemeine Einstellungen", heading_font, BLUE_CI, 0);
    if (c.flight) {
      // The assignment inside the argument moves y down first and then passes the new value, so y
      // afterwards names the row just drawn. The rows below follow the same pattern; adding y +=
      // kRow after such a call would leave a gap.
      Heading(y += kRow, "Alle Treppenlaufergebnisse");
      Box(30, y += kRow, "als Grafiken", &c.graphics_a, BAND_GRAPHIC);
      Box(30, y += kRow, "als Tabellen", &c.tables_a, BAND_TABLE);
    }
    if (c.landings) {
      Heading(y += kRow, "Alle Podestergebnisse");
      Box(30, y += kRow, "als Konturen", &c.contours_b, BAND_GRAPHIC);
      Box(30, y += kRow, "als Tabellen", &c.tables_b, BAND_TABLE);
    }
    if (c.flight || c.landings) {
      Heading(y += kRow, "Alle Tabellen");
      y += kRow;
      // Radio buttons do not go through Box, so their band is added by hand, before them. One call
      // covers both, as the band spans the column.
      Band(30, y, BAND_TABLE);
      SV_Add_Radio_Button(a_, 30, y, "minimal", Dialog_Style.normal, BLACK_CI, 1,
                          &c.extent_minimal, nullptr);
      SV_Add_Radio_Button(a_, 130, y, "maximal", Dialog_Style.normal, BLACK_CI, 0,
                          &c.extent_minimal, nullptr);
    }
    if (c.flight) {
      Heading(y += kRow, "Nur Ausgabe von Ergebnissen des Treppenlaufs");
      Box(30, y += kRow, "unten", &c.flight_lower);
      Box(30, y += kRow, "oben", &c.flight_upper);
      Box(30, y += kRow, "zwischen", &c.flight_intermediate);
    }
    if (c.landings) {
      Heading(y += kRow, "Nur Ausgabe von Ergebnissen der Podestplatte");
      Box(30, y += kRow, "Antritt", &c.landing_lower);
      Box(30, y += kRow, "Abtritt", &c.landing_upper);
      Box(30, y += kRow, "Zwischenpodest", &c.landing_intermediate);
    }

    // Right column: the results.
    y = 38;
    // These three switches choose the parts of the stairs. Flight and landings also govern which
    // settings appear in the left column, so clicking here can change both sides.
    Box(330, y, "Treppenlauf", &c.flight);
    Box(330, y += kRow, "Konsolen", &c.consoles);
    Box(330, y += kRow, "Podeste", &c.landings);
    // The load summary is offered with the flight; the design values and check results further
    // down need the flight or the landings.
    if (c.flight) {
      Heading(y += kRow, "Treppenlauf / Podeste:", 330);
      Box(330, y += kRow, "Lastzusammenstellung", &c.load_summary, BAND_RESULT);
      if (c.load_summary) {
        Box(350, y += kRow, "als Grafik", &c.load_summary_graphic, BAND_GRAPHIC);
        Box(350, y += kRow, "als Tabelle", &c.load_summary_table, BAND_TABLE);
      }
    }
    if (c.flight || c.landings) {
      Box(330, y += kRow, "Bemessungsgrößen"_cp, &c.design_values, BAND_RESULT);
      // Sub-options appear while their main option is on. The x position shows the depth: 330 for
      // a main option, 350 below it and 370 for a third level.
      if (c.design_values) {
        Box(350, y += kRow, "als Grafik (Treppenlauf)", &c.design_flight_graphic, BAND_GRAPHIC);
        Box(350, y += kRow, "als Kontur (Podeste)", &c.design_landing_contour, BAND_GRAPHIC);
        Box(350, y += kRow, "als Tabelle", &c.design_table, BAND_TABLE);
      }
    }
    if (c.load_summary || c.design_values) {
      Box(330, y += kRow, "Auflagerkräfte"_cp, &c.support_forces, BAND_RESULT);
      Box(330, y += kRow, "Anschlussgrößen"_cp, &c.connection_forces, BAND_RESULT);
      Box(330, y += kRow, "Schnittgrößen"_cp, &c.internal_forces, BAND_RESULT);
    }
    if (c.flight || c.landings) {
      Box(330, y += kRow, "Nachweisergebnisse", &c.check_results, BAND_RESULT);
      // Hiding these boxes does not clear their values in g_copy, so they return as they were when
      // the results are switched on again.
      if (c.check_results) {
        Box(350, y += kRow, "als Grafik (Treppenlauf)", &c.checks_flight_graphic, BAND_GRAPHIC);
        Box(350, y += kRow, "als Kontur (Podeste)", &c.checks_landing_contour, BAND_GRAPHIC);
        Box(350, y += kRow, "als Tabelle", &c.checks_table, BAND_TABLE);
        Box(350, y += kRow, "Biegebemessung", &c.bending_design, BAND_RESULT);
        if (c.bending_design) Box(370, y += kRow, "Schubbemessung", &c.shear_design, BAND_RESULT);
        Box(350, y += kRow, "Rissnachweis", &c.crack_check, BAND_RESULT);
        if (c.crack_check) {
          Box(370, y += kRow, "Mindestbewehrung (Zwang)", &c.min_reinforcement, BAND_RESULT);
          Box(370, y += kRow, "Begrenzung der Rissbreite (Last)", &c.crack_width_limit,
              BAND_RESULT);
        }
        Box(350, y += kRow, "Spannungsnachweis", &c.stress_check, BAND_RESULT);
        if (c.stress_check) {
          Box(370, y += kRow, "für die Bewehrung"_cp, &c.stress_rebar, BAND_RESULT);
          Box(370, y += kRow, "für den Beton"_cp, &c.stress_concrete, BAND_RESULT);
        }
        Box(350, y += kRow, "Zusammenfassung der Nachweise", &c.check_summary, BAND_RESULT);
        Box(350, y += kRow, "maximale Bewehrung", &c.max_reinforcement, BAND_RESULT);
        Box(350, y += kRow, "zusätzliche Informationen"_cp, &c.additional_info, BAND_RESULT);
      }
    }
    // Ends the item list that SV_Clear_Items began; items belong between the two calls.
    SV_Finish(a_);
  }

 private:
  // Row pitch of both columns. The band height in Band is matched to it.
  static constexpr int kRow = 18;

  // Adds the coloured strip for one row. It must come before the text or box of that row, because
  // it lies behind them.
  void Band(int x, int y, Print_Band band) {
    if (band == BAND_NONE) return;
    // A band other than graphic or table falls through to the result colour, so a new Print_Band
    // value needs its own case here.
    const int colour = band == BAND_GRAPHIC ? graphic_ : band == BAND_TABLE ? table_ : result_;
    // The column follows from x: boxes on the left start at 140 or less, those on the right at 330
    // or more.
    const bool right = x >= 300;
    // The strip runs from 13 points above the text position to 4 below. Rows at 56 and 74 thus
    // give 43 to 60 and 61 to 78, which meet without overlapping.
    SV_Add_Filled_Rect(a_, right ? 308 : 8, y - 13, right ? width_ - 1 : 300, y + 4, colour);
  }
  // The view item keeps the value pointer, so it must point to storage that outlives the view, as
  // the fields of g_copy do. The band is added first to stay behind the label.
  void Box(int x, int y, const char* label, int* value, Print_Band band = BAND_NONE) {
    Band(x, y, band);
    SV_Add_Check_Box(a_, x, y, label, Dialog_Style.normal, BLACK_CI, value, nullptr);
  }
  // The default x suits the left column; headings on the right pass 330.
  void Heading(int y, const char* text, int x = 10) {
    SV_Add_Text(a_, x, y, text, Dialog_Style.normal, GREEN_CI, 0);
  }

  int a_;
  int width_;
  int graphic_ = 0, table_ = 0, result_ = 0;
};

}  // namespace

// Returns 1 after OK and 0 on break or for a null record. The record is written in one place, on
// OK, so a break leaves it as it was.
int Print_Control_Dialog(Stairs_Record* record) {
  if (!record) return 0;
  Stairs_Dialog_Frame frame{};
  Stairs_Print_Frame_Size(NPIXEL_X, NPIXEL_Y, &frame);
  Open_Stairs_Dialog(&g_print_centre, &frame, "AUSDRUCKSTEUERUNG", "zql046_druck");
  // Must precede the first Build, which decides from the copy what to show.
  Load(*record);
  Print_View view(frame.area, frame.view_w);
  int result = 0;
  bool rebuild = true;
  for (;;) {
    if (rebuild) view.Build();
    rebuild = true;
    const int code = Edit_Prop_Sheet();
    if (code == STAIRS_DIALOG_VIEW) {
      // Zero from the handler means the items still fit the switches, so the view is left alone
      // until a later event.
      rebuild = SV_Handle_Event(frame.area) != 0;
      // Gives the scale field a usable start value of 50 for when the user ticks the scale box. It
      // does not set scale_flag, so without that tick Store still writes 0.
      if (rebuild && g_copy.scale <= 0) g_copy.scale = 50;
    } else if (code == STAIRS_DIALOG_BREAK) {
      break;
    } else if (code == STAIRS_DIALOG_OK) {
      Store(record);
      result = 1;
      break;
    }
  }
  // Reached by OK and break alike; it releases the view and notes where the user moved the sheet.
  Close_Stairs_Dialog(&g_print_centre, &frame);
  return result;
}
