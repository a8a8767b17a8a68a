// The input listing of the staircase result document: type notes,
// dimensions with the construction rules, connections and consoles,
// building materials with the concrete cover, loads, design parameters and
// the material data tables.
#include "stairs/document/doc_listing.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/flight_beam.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_options_listing.hpp"
#include "baropts/check_titles.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "material/material_tables.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/exposure_minimum.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Closes the table that is open. Positioning calls such as UVD_setYPositionCM stand between this
// line and the next kOpen, outside a table.
constexpr const char* kEnd = "#END_OF_TEXT\n";
// Opens a table without head lines. The third number of the first row counts the lines that stand
// before the "0 0 -1 -1" row: 0 here, while the type notes write their own opening with the real
// count.
constexpr const char* kOpen = "#SHOWTABLE\n 0 0 0\n0 0 -1 -1\n";

// The list code of the staircase's grade lists.
constexpr int kListCode = 1;
// Size of the annex block's class list. Index 0 means that no class is chosen, so the usable
// indices are 1 to 11.
constexpr int kExposureClasses = 12;

// Writes the text as it stands, without adding a line end and without reading format signs. Texts
// with a percent placeholder have to go through fprintf instead.
void Out(FILE* doc, const char* text) { std::fputs(text, doc); }

// Ends the open table, moves up and opens the next one.
void Block_Break(FILE* doc) {
  // Expects an open table and leaves an open one, so the caller can go on writing lines directly.
  // Calling it with the table already closed would write a second end mark.
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.6f);
  Out(doc, kOpen);
}

// A heading alone in a one-line table, the section's lines in a new one;
// the heading goes to the next page with its first lines.
void Heading_Table(FILE* doc, const char* text) {
  // The space is reserved after the old table is closed and before the new one opens, so that a
  // page change falls ahead of the heading. The heading's table stays open: Section_Heading ends
  // it with Block_Break, Write_Design_Parameters ends it by itself.
  Out(doc, kEnd);
  UVD_reserveSpaceCM(doc, 2.0f);
  UVD_setYPositionCM(doc, 1, -0.6f);
  UVD_storeYPosition(doc, 3);
  Out(doc, kOpen);
  Out(doc, text);
}

// The text must bring its own line end, since neither this function nor Heading_Table adds one. On
// return an empty table is open for the section's lines.
void Section_Heading(FILE* doc, const char* text) {
  Heading_Table(doc, text);
  Block_Break(doc);
}

const char* Support_Word(int code) {
  static const char* const kWords[] = {"drei", "zwei", "ein"};
  return code >= 0 && code < 3 ? kWords[code] : "???";
}

// Code 0 is hinged, 1 rigid, 2 a console. Write_Dimensions tests the same numbers: 1 asks for a
// compensation layer, 2 for the console lines. A new code needs an entry here and a look at those
// tests.
const char* Connection_Word(int code) {
  static const char* const kWords[] = {"gelenkig", "biegefest", "Konsole"};
  return code >= 0 && code < 3 ? kWords[code] : "???";
}

// True for three-sided and two-sided support, false for one-sided and for unknown codes. It
// decides whether a console strip width is printed and whether the key to the drawing's marks is
// added.
bool Carries_On_Sides(int support) { return support == 0 || support == 1; }

// Strips blanks at both ends, but no tabs or line ends. Null and text made of blanks both give an
// empty string. For "  ab " the first character found is at 2 and the last at 3, so 3 - 2 + 1 = 2
// characters are kept.
std::string Trimmed(const char* text) {
  std::string t = text ? text : "";
  const size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// ---- type notes ----------------------------------------------------------------

void Write_Type_Notes(FILE* doc, const Stairs_Record& r, bool has_landings) {
  // Takes over the open table and closes it, because the notes stand in tables of their own with a
  // counted head. The last statement opens a plain table again, whichever notes were written.
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -1.0f);
  // Three flights can still be shown one by one; from four on, the middle flights are grouped into
  // types, and the notes have to explain that.
  const bool many = r.flight_count >= 4;
  // The marks and their key belong to the drawings; without a drawing the
  // notes do not speak of them.
  const bool drawn = Drawings_Head_Draws(&r);
  // The lines are collected before anything is written, because the table's opening row has to
  // state how many there are.
  std::vector<std::string> lines;
  // Four cases by number of flights and landings. Few flights with landings add nothing in this
  // chain; their sentence about the marks comes from the block after it, which also serves many
  // flights with landings.
  if (!many && !has_landings) {
    if (drawn) lines.push_back(" Die berechneten Treppenlaufplatten sind gekennzeichnet.\n");
  } else if (!many) {
  } else if (!has_landings) {
    lines.push_back(" Die Bemessung umfasst ein Treppenhaus mit mehr als 3 Treppenläufen.\n"_cp);
    lines.push_back(
        " Die Treppenläufe können auf Podestplatten unterschiedlich auflagern, wobei die "
        "Auflagerung auf Zwischenpodesten stets gleich angenommen wird.\n"_cp);
    lines.push_back(drawn ? " Dadurch ergeben sich 4 verschiedene Treppenlauftypen (die "
                            "Zwischenläufe je Laufrichtung). Die berechneten "
                            "Treppenlaufplatten sind gekennzeichnet.\n"_cp
                          : " Dadurch ergeben sich 4 verschiedene Treppenlauftypen (die "
                            "Zwischenläufe je Laufrichtung).\n"_cp);
  } else {
    lines.push_back(
        " Die Bemessung umfasst ein Treppenhaus mit mehr als 3 Treppenläufen bzw. 4 "
        "Podestplatten.\n"_cp);
    lines.push_back(
        " Die Treppenläufe können auf den Podestplatten unterschiedlich auflagern, wobei die "
        "Auflagerung auf Zwischenpodesten stets gleich angenommen wird.\n"_cp);
    // The middle flights by their direction, the landings as they differ.
    lines.push_back(std::string(" Dadurch ergeben sich 4 verschiedene Treppenlauftypen (die "
                                "Zwischenläufe je Laufrichtung) sowie "_cp) +
                    std::to_string(Landing_Block_Count_Of(r.flight_count)) +
                    " verschiedene Podesttypen.\n");
  }
  if (has_landings && drawn) {
    std::string mark = " Die berechneten Treppenlauf- und Podestplatten sind gekennzeichnet";
    // The key to circled and boxed numbers is added when the lower and the upper landing carry on
    // their sides. The intermediate support counts from two flights on, as a single flight has no
    // intermediate landing and its code would mean nothing.
    if (Carries_On_Sides(r.lower_landing_support) && Carries_On_Sides(r.upper_landing_support) &&
        (r.flight_count == 1 || Carries_On_Sides(r.intermediate_landing_support)))
      mark += " (umkreiste Nummer = Treppenlauf, eckig umrandete Nummer = Podestplatte)";
    lines.push_back(mark + ".\n");
  }
  if (!lines.empty()) {
    // The count has to match the lines written below it, so it is taken from the vector. With no
    // lines the whole table is left out rather than opened empty.
    std::fprintf(doc, "#SHOWTABLE\n 0 0 %d\n", static_cast<int>(lines.size()));
    for (const std::string& line : lines) Out(doc, line.c_str());
    Out(doc, "0 0 -1 -1\n");
    Out(doc, kEnd);
    UVD_setYPositionCM(doc, 1, -0.6f);
  }
  // The note on hinged joints is written when the foot or the head of the stairs is hinged (code
  // 0) and there are landings to join to. Its text is split over two table lines, which is the 2
  // in the opening row; splitting it differently means changing that number.
  if (has_landings && (r.foot_connection == 0 || r.head_connection == 0)) {
    Out(doc, "#SHOWTABLE\n 0 0 2\n");
    Out(doc,
        " Ein gelenkiger Anschluss zwischen Treppenlauf und Podestplatte kann als Tronsole "
        "ausgeführt werden. Die Horizontalkraft parallel zur Fuge\n"_cp);
    Out(doc,
        " wird dabei zu Null angenommen. Die Einleitung der Belastung aus dem Treppenlauf in "
        "die Podestplatte erfolgt kontinuierlich.\n"_cp);
    Out(doc, "0 0 -1 -1\n");
    Out(doc, kEnd);
    UVD_setYPositionCM(doc, 1, -0.6f);
  }
  // Restores the state the next section relies on: it begins by closing a table, so one must be
  // open here even if no note was written.
  Out(doc, kOpen);
}

// ---- dimensions ------------------------------------------------------------------

struct Rule_Line {
  // The record's switch for this rule; zero leaves its line out.
  int on;
  // The computed measure and the value it is compared with, both in cm.
  double value, target;
  const char* format;  // value, sign, target
};

void Write_Rules(FILE* doc, const Stairs_Record& r) {
  const double s = r.riser, a = r.tread;
  // One literal: clang 14 crashes on the sum of the three.
  const std::string step_format = "     Schrittmaßregel 2╬/.╬rs + a = %.2f cm %s %.2f cm"_cp;
  // With s = 17.5 cm and a = 28 cm the values are 2 * 17.5 + 28 = 63.0, 28 - 17.5 = 10.5 and 28 +
  // 17.5 = 45.5. The first entry points into step_format, so that string has to live as long as
  // the array.
  const Rule_Line rules[] = {
      {r.rule_2s_plus_a, 2 * s + a, r.rule_2s_plus_a_value, step_format.c_str()},
      {r.rule_a_minus_s, a - s, r.rule_a_minus_s_value,
       "     Bequeme Begehbarkeit a - s = %.2f cm %s %.2f cm"},
      {r.rule_a_plus_s, a + s, r.rule_a_plus_s_value,
       "     Sichere Begehbarkeit a + s = %.2f cm %s %.2f cm"},
  };
  // Tested before the heading is written, so that the heading never stands without a rule below
  // it. The general switch overrides the three single ones.
  if (!r.compatibility_rules || !(rules[0].on || rules[1].on || rules[2].on)) return;
  Out(doc, " Treppenmaßregeln:\n"_cp);
  for (const Rule_Line& rule : rules) {
    if (!rule.on) continue;
    // The deviation counts in both directions and must stay strictly below the tolerance. With a
    // target of 63 and a tolerance of 1, a value of 63.5 keeps the rule and 64 does not.
    const bool kept = std::fabs(rule.value - rule.target) < r.rule_tolerance;
    // One character and its terminator. The sign for a kept rule is set as a raw byte of the
    // document's character set; for a broken rule the comparison sign replaces it, cut to one
    // character by the buffer size.
    char sign[2] = {static_cast<char>(0xF7), 0};
    if (!kept)
      std::snprintf(sign, sizeof sign, "%s",
                    Get_Compare_Sign(static_cast<float>(rule.value), static_cast<float>(rule.target)));
    std::fprintf(doc, rule.format, rule.value, sign, rule.target);
    Out(doc, kept ? "  ok." : "  ê  ╬HRegel nicht eingehalten !!"_cp);
    Out(doc, "\n");
  }
}

// The texts of one landing as printf formats: first takes the support word, the other three take
// one double each. Thickness and compensation continue the line that first begins, hence their
// leading comma and missing line end, while consoles is a complete line.
struct Landing_Lines {
  const char* first;        // "... Lastabtrag %sseitig"
  const char* thickness;    // ",  Dicke ... = %.1lf cm"
  const char* compensation; // ",  Ausgleichsdicke ... = %.1lf cm"
  const char* consoles;     // "... Breite ... = %.1lf cm\n"
};

// One landing's line; true when its compensation thickness was printed.
bool Write_Landing_Line(FILE* doc, const Landing_Lines& lines, int support, double thickness,
                        double compensation, double console_width, bool additional) {
  std::fprintf(doc, lines.first, Support_Word(support));
  std::fprintf(doc, lines.thickness, thickness);
  // The layer is printed with the additional information and when it differs from zero by more
  // than 0.01 cm. The sign does not matter, so a negative layer is shown as well.
  const bool printed = additional && std::fabs(compensation) > 0.01;
  if (printed) std::fprintf(doc, lines.compensation, compensation);
  Out(doc, "\n");
  // The strip width belongs to landings that carry on their sides; for a one-sided landing a width
  // left in the record is ignored.
  if (console_width > 0.01 && Carries_On_Sides(support))
    std::fprintf(doc, lines.consoles, console_width);
  // Tells the caller whether the explanation of the compensation layer is needed after the last
  // landing.
  return printed;
}

// The texts of one console as formats: first and load_console take one thickness each and share a
// line, second takes axis distance, length and bearing distance in that order.
struct Console_Lines {
  const char* first;
  const char* load_console;
  const char* second;
};

void Write_Dimensions(FILE* doc, const Stairs_Record& r, bool has_landings) {
  const bool additional = r.print_additional_info != 0;
  const int n = r.flight_count, k = r.steps_per_flight;
  const double s = r.riser, a = r.tread;
  const Analysed_Stairs_Geometry geo = Analysed_Geometry_Of(&r);
  // Slope and cosine are taken from the first flight and stand for the whole staircase in the line
  // of the step sizes.
  const double alpha = geo.flights[0].slope;
  const double cos_alpha = geo.flights[0].cos_slope;
  // The layer of each landing's joint: the first flight's foot, the last
  // flight's head and, on the intermediate landings, the head of the flight
  // that arrives there (as the geometry check takes it).
  const int last = n > 1 ? 1 : 0;
  // A layer arises at rigid joints (code 1). Hinged joints and consoles get 0, which
  // Write_Landing_Line then leaves out. With a single flight, index 0 serves as both first and
  // last flight.
  const double d_pu = r.foot_connection == 1 ? geo.end_layer[0][kFoot] : 0.0;
  const double d_po = r.head_connection == 1 ? geo.end_layer[last][kHead] : 0.0;
  const double d_pz = r.intermediate_connection == 1 ? geo.end_layer[0][kHead] : 0.0;

  std::string heading = " ╬HAbmessungen"_cp;
  if (r.suppress_data_check) heading += " ╬r(Daten nicht überprüft)╬H"_cp;
  heading += ":\n";
  Section_Heading(doc, heading.c_str());

  // The record holds lengths in cm and the overall sizes are printed in m: a rise of 840 becomes
  // 8.400 m. The lines below for flights and landings stay in cm.
  std::fprintf(doc, " Treppenhaushöhe   H = %.3lf m\n"_cp, r.total_rise / 100);
  std::fprintf(doc, " Treppenhausbreite B = %.3lf m\n", r.stairwell_width / 100);
  if (additional)
    std::fprintf(doc, " Treppenhauslänge  L = %.3lf m\n"_cp,
                 (r.lower_landing_length + r.foot_step_on_length + r.flight_length +
                  r.head_step_on_length + r.upper_landing_length) /
                     100);
  std::fprintf(doc, " Treppenlauf:  %d x %d Stufen", n, k);
  // A staircase of n flights has a lower, an upper and n - 1 intermediate landings, so three
  // flights give 4.
  if (has_landings) std::fprintf(doc, " (%d Podeste)", n + 1);
  std::fprintf(doc, ",  Breite b╬\\L╬r = %.1lf cm"_cp, r.flight_width);
  // The storey height is the total rise shared equally among the flights, for example 840 cm over
  // 3 flights = 280.0 cm. For a single flight it would repeat the total height, so it is left out.
  if (n > 1)
    std::fprintf(doc, ",  Höhe eines Stockwerks H╬\\1╬r = %.1lf cm"_cp, r.total_rise / n);
  Out(doc, "\n");
  std::fprintf(doc,
               "     Lauflänge (auf den Grundriss projiziert) l╬\\L╬r = %.1lf cm,  Dicke "
               "Treppenplatte d╬\\L╬r = %.1lf cm\n"_cp,
               r.flight_length, r.slab_thickness);
  std::fprintf(doc, "     Stufenhöhe s = %.2f cm,  Stufenbreite a = %.2f cm"_cp, s, a);
  // The flight length is measured in plan, so the sloping length is that length over the cosine:
  // 300 cm at a cosine of 0.8 gives 375.0 cm. The long factor turns radians into degrees.
  if (additional)
    std::fprintf(doc, "  (║ = %.2f°  ê  l = l╬\\L╬r/cos ║ = %.1f cm)"_cp,
                 alpha * 57.29577951308232, r.flight_length / cos_alpha);
  Out(doc, "\n");
  if (std::fabs(r.foot_step_offset) > 0.01)
    std::fprintf(doc, "     Stufenversatz am Antritt a╬\\1╬r = %.2lf cm\n"_cp, r.foot_step_offset);
  // The top step takes what the full steps leave of the flight's length
  // and rise; with the offset at the foot its size enters the step load.
  if (geo.compensating_step_width > 0.01)
    std::fprintf(doc, "     Ausgleichsstufe (oben): Breite %.2f cm,  Höhe %.2f cm\n"_cp,
                 geo.compensating_step_width, geo.remaining_rise + geo.compensating_rise);
  // The line names both ends, so it is written when both lengths exceed 0.01 cm; a length at one
  // end alone is not listed here.
  if (r.foot_step_on_length > 0.01 && r.head_step_on_length > 0.01)
    std::fprintf(doc,
                 "     Auftrittlänge links l╬\\l╬r = %.1lf cm,  rechts l╬\\r╬r = %.1lf cm\n"_cp,
                 r.foot_step_on_length, r.head_step_on_length);

  if (additional) Write_Rules(doc, r);

  if (has_landings) {
    std::fprintf(doc,
                 " Podeste:  Längen links l╬\\Pl╬r = %.1lf cm,  rechts l╬\\Pr╬r = %.1lf cm\n"_cp,
                 r.lower_landing_length, r.upper_landing_length);
    static const Landing_Lines kLower = {
        "     Antritt (unten): Lastabtrag %sseitig", ",  Dicke d╬\\Pu╬r = %.1lf cm"_cp,
        ",  Ausgleichsdicke úd╬\\Pu╬r = %.1lf cm"_cp,
        "                      Lastabtrag über Konsolen (Tronsolen),  Breite b╬\\Pku╬r = "
        "%.1lf cm\n"_cp};
    static const Landing_Lines kUpper = {
        "     Abtritt (oben):  Lastabtrag %sseitig", ",  Dicke d╬\\Po╬r = %.1lf cm"_cp,
        ",  Ausgleichsdicke úd╬\\Po╬r = %.1lf cm"_cp,
        "                      Lastabtrag über Konsolen (Tronsolen),  Breite b╬\\Pko╬r = "
        "%.1lf cm\n"_cp};
    static const Landing_Lines kIntermediate = {
        "     Zwischenpodeste: Lastabtrag %sseitig", ",  Dicke d╬\\Pz╬r = %.1lf cm"_cp,
        ",  Ausgleichsdicke úd╬\\Pz╬r = %.1lf cm"_cp,
        "                      Lastabtrag über Konsolen (Tronsolen),  Breite b╬\\Pkz╬r = "
        "%.1lf cm\n"_cp};
    // Collected with |=, which evaluates its right side even when the flag is already set. A
    // short-circuiting || with the flag in front would skip the lines of the later landings,
    // because the call that returns the flag also writes the line.
    bool compensation = false;
    if (r.lower_landing_length > 0.01)
      compensation |= Write_Landing_Line(doc, kLower, r.lower_landing_support,
                                         r.lower_landing_thickness, d_pu,
                                         r.lower_console_strip_width, additional);
    // The length of the upper landing is asked for by its index n, as landings are counted from 0
    // at the foot to n at the head. The loads and the design parameters ask in the same way.
    if (Stairs_Landing_Length(&r, n) > 0.01)
      compensation |= Write_Landing_Line(doc, kUpper, r.upper_landing_support,
                                         r.upper_landing_thickness, d_po,
                                         r.upper_console_strip_width, additional);
    if (n > 1)
      compensation |= Write_Landing_Line(doc, kIntermediate, r.intermediate_landing_support,
                                         r.intermediate_landing_thickness, d_pz,
                                         r.intermediate_console_strip_width, additional);
    // Written once after the landings, however many of them have a layer.
    if (compensation)
      // Two lines: one would be wider than the page, and the viewer sets
      // what overflows a table line below the table.
      Out(doc,
          "     ╬SBei biegesteifem Anschluss ist eine Ausgleichsschicht erforderlich,\n"
          "     ╬Sum Treppenlauf- und Podestplattendicke geometrisch anzupassen.\n"_cp);
  }

  Out(doc, " Anschluss Treppenlauf an Podest:\n");
  std::fprintf(doc, "     Antritt (unten) %s,  Abtritt (oben) %s",
               Connection_Word(r.foot_connection), Connection_Word(r.head_connection));
  if (n > 1) std::fprintf(doc, ",  Zwischenpodest %s", Connection_Word(r.intermediate_connection));
  Out(doc, "\n");

  // One place where consoles can stand. The two thicknesses go into the first line's formats, and
  // axis, length and bearing into the second line.
  struct Console_Place {
    bool on;
    Console_Lines lines;
    double thickness, load_thickness, axis, length, bearing;
  };
  // The entries are filled by position and the five sizes are all doubles, so two swapped values
  // would compile and print under the wrong symbol. The intermediate consoles also need a second
  // flight.
  const Console_Place places[] = {
      {r.foot_connection == 2,
       {"     Konsolen (unten): Dicke Auflagerkonsole d╬\\ku╬r = %.1lf cm,"_cp,
        "  Dicke Lastkonsole d'╬\\ku╬r = %.1lf cm,"_cp,
        "                       Achsabstand d╬\\1ku╬r = %.1lf cm,  Länge l╬\\ku╬r = %.1lf cm,  "
        "Lagerabstand a╬\\ku╬r = %.1lf cm\n"_cp},
       r.lower_console_thickness, r.lower_load_console_thickness, r.lower_console_axis_distance,
       r.lower_console_length, r.lower_console_bearing_distance},
      {r.head_connection == 2,
       {"     Konsolen (oben):  Dicke Auflagerkonsole d╬\\ko╬r = %.1lf cm,"_cp,
        "  Dicke Lastkonsole d'╬\\ko╬r = %.1lf cm,"_cp,
        "                       Achsabstand d╬\\1ko╬r = %.1lf cm,  Länge l╬\\ko╬r = %.1lf cm,  "
        "Lagerabstand a╬\\ko╬r = %.1lf cm\n"_cp},
       r.upper_console_thickness, r.upper_load_console_thickness, r.upper_console_axis_distance,
       r.upper_console_length, r.upper_console_bearing_distance},
      {n > 1 && r.intermediate_connection == 2,
       {"     Zwischenkonsolen: Dicke Auflagerkonsole d╬\\kz╬r = %.1lf cm,"_cp,
        "  Dicke Lastkonsole d'╬\\kz╬r = %.1lf cm,"_cp,
        "                       Achsabstand d╬\\1kz╬r = %.1lf cm,  Länge l╬\\kz╬r = %.1lf cm,  "
        "Lagerabstand a╬\\kz╬r = %.1lf cm\n"_cp},
       r.intermediate_console_thickness, r.intermediate_load_console_thickness,
       r.intermediate_console_axis_distance, r.intermediate_console_length,
       r.intermediate_console_bearing_distance},
  };
  bool consoles = false;
  for (const Console_Place& p : places) {
    if (!p.on) continue;
    consoles = true;
    std::fprintf(doc, p.lines.first, p.thickness);
    // The load console's thickness is listed when there are landings. The line end is written
    // separately, so the line is closed properly with or without this part.
    if (has_landings) std::fprintf(doc, p.lines.load_console, p.load_thickness);
    Out(doc, "\n");
    std::fprintf(doc, p.lines.second, p.axis, p.length, p.bearing);
  }
  // The kind of load introduction is one setting for the consoles at every place, so it follows
  // once after the loop.
  if (consoles)
    std::fprintf(doc, "     Die Auflagerkonsolen werden für eine %s Lasteinleitung bemessen.\n"_cp,
                 r.console_load_indirect ? "indirekte" : "direkte");

  // Building materials.
  Section_Heading(doc, " ╬HBaustoffe:\n"_cp);
  // Design code 2 reads the Ec2_ fields of the bar options, any other code the Din_ fields.
  // Without bar options the grade positions are -1 and the exposure is 0, which leaves out the
  // exposure line.
  const bool en = r.design_code == 2;
  const Bar_Options_Record* o = r.bar_options;
  const int concrete_pos = o ? (en ? o->Ec2_Concrete_Pos : o->Din_Concrete_Pos) : -1;
  const int rebar_pos = o ? (en ? o->Ec2_Rebar_Pos : o->Din_Rebar_Pos) : -1;
  const int exposure = o ? (en ? o->Ec2_Exposure_XC : o->Din_Exposure_XC) : 0;
  std::fprintf(doc, " Betonfestigkeitsklasse %s\n", Concrete_List_Text(concrete_pos, kListCode));
  // A list grade without ductility class is designed with the values of a
  // class of its own (the material tables name it): say which.
  const char* listed = Rebar_List_Text(rebar_pos, kListCode, 0);
  // The name of the first reinforcement entry the calculation holds, or empty when no material is
  // loaded. Both names are compared without outer blanks, so padding in a list text does not count
  // as a different grade.
  const std::string used =
      r.materials.rebar && r.materials.n_rebar > 0 ? Trimmed(r.materials.rebar[0].name) : "";
  if (!used.empty() && !Trimmed(listed).empty() && used != Trimmed(listed))
    std::fprintf(doc, " Betonstahl %s (Rechenwerte %s)\n", Trimmed(listed).c_str(), used.c_str());
  else
    std::fprintf(doc, " Betonstahl %s\n", listed);
  if (exposure > 0) {
    // A DIN design takes the cover of DIN 1045-1 Table 4, whichever annex
    // set is active; the bars are those of the design parameters.
    NA_EC2_Block din_block{};
    // Filled whichever code is in use, but read by DIN designs alone; a Eurocode design takes the
    // active annex block.
    Init_NA_EC2_Block_For_Code(1, &din_block);
    const NA_EC2_Block* block = en ? Get_NA_EC2_Block() : &din_block;
    // The thicker of the top and bottom bars governs the bond condition. Without bar options the 0
    // makes Write_Exposure_Class_Line state the bond rule in general form instead of with a
    // diameter.
    const double ds = o ? (en ? std::max(o->Ec2_Bar_Dia_Top, o->Ec2_Bar_Dia_Bottom)
                              : std::max(o->Din_Bar_Dia_Top, o->Din_Bar_Dia_Bottom))
                        : 0.0;
    // The class is named in any case; the cover values behind it are added with the additional
    // information.
    Write_Exposure_Class_Line(doc, exposure, block, en ? 1 : 0, additional ? 1 : 0, ds);
  }
  // A concrete below the exposure's minimum class, said where the class is.
  char below[256];
  // The sentence is longer than a line: a table line wider than the page
  // would have the viewer cut the whole block into parts.
  if (const int finding = Stairs_Exposure_Check(&r, below, sizeof below); finding != 0) {
    // Finding 2 is an error, any other finding except 0 a warning. The word is put in front before
    // wrapping, so that it counts towards the line width.
    const std::string line = std::string(finding == 2 ? " Fehler: " : " Warnung: ") + below;
    for (const std::string& part : Wrap_Document_Line(line, kDocumentLineWidth, 10))
      std::fprintf(doc, "%s\n", part.c_str());
  }
}

// ---- loads -------------------------------------------------------------------------

void Write_Load_Lines(FILE* doc, double gamma, double slab, double extra, double live,
                      double sum) {
  // The load lines of a landing, in kN/m² except for the unit weight. The sum is passed in rather
  // than formed here, so slab and extra have to be the parts the caller added up.
  std::fprintf(doc, "     Wichte Stahlbetonplatte └╬\\P╬r = %4.1f kN/m·    %5.2f kN/m²\n"_cp,
               gamma, slab);
  std::fprintf(doc, "     zusätzliche Lasten (z.B. Putz, Belag)      %5.2f kN/m²\n"_cp, extra);
  std::fprintf(doc, " ▓ ständige Lasten                         g╬\\k╬r = %5.2f kN/m²\n"_cp, sum);
  std::fprintf(doc, " veränderliche Lasten                      q╬\\k╬r = %5.2f kN/m²\n"_cp,
               live);
}

void Write_Loads(FILE* doc, const Stairs_Record& r) {
  const Flight_Type_Geometry geo = Analysed_Flight_Geometry(&r, 0);
  // The thickness in cm times the unit weight over 100 is the load on the sloping surface;
  // dividing by the cosine refers it to the plan. For 16 cm, 25 kN/m³ and a cosine of 0.8 this is
  // 4.00 / 0.8 = 5.00 kN/m².
  const double g_p = r.slab_thickness * r.unit_weight_slab / 100 / geo.cos_slope;
  // The steps as the analysis loads the flight (the top step takes what
  // the full steps leave of the rise), so that the sum below is the load
  // that the flights carry.
  const double g_s = Flight_Step_Weight(&r, geo.flight_length, geo.total_rise);
  Section_Heading(doc, " ╬HBelastung auf den Treppenlauf:\n"_cp);
  Out(doc, " ständige Lasten (auf den Grundriss projiziert)\n"_cp);
  std::fprintf(doc, "     Wichte Stahlbetonplatte └╬\\P╬r = %4.1f kN/m·    %5.2f kN/m²\n"_cp,
               r.unit_weight_slab, g_p);
  std::fprintf(doc, "     Wichte Treppenstufen    └╬\\S╬r = %4.1f kN/m·    %5.2f kN/m²\n"_cp,
               r.unit_weight_steps, g_s);
  if (g_s > 0.0) {
    // How the step load is formed: the steps' section over the flight's
    // plan length, the top step as high as the rise leaves it.
    std::string rule = "     g╬\\S╬r = └╬\\S╬r ╬/.╬r Stufenquerschnitt / l╬\\L╬r: "_cp;
    // The top step is not counted as a full one: 10 steps give 9 full steps. The lower bound of 0
    // keeps a record without steps from printing a negative number.
    rule += std::to_string(std::max(r.steps_per_flight - 1, 0)) + " volle Stufen";
    if (std::fabs(r.foot_step_offset) > 0.01) rule += ", Versatz a╬\\1╬r"_cp;
    const Analysed_Stairs_Geometry steps = Analysed_Geometry_Of(&r);
    // The height is the same sum as in the line of the dimensions, and the same limit of 0.01 cm
    // decides whether it appears, so both sections agree on the top step.
    if (steps.compensating_step_width > 0.01) {
      char top[48];
      std::snprintf(top, sizeof top, ", Ausgleichsstufe h = %.2f cm",
                    steps.remaining_rise + steps.compensating_rise);
      rule += top;
    }
    std::fprintf(doc, "%s\n", rule.c_str());
  }
  std::fprintf(doc, "     zusätzliche Lasten (z.B. Putz, Belag)      %5.2f kN/m²\n"_cp,
               r.flight_extra_dead_load);
  // The sum is formed from the unrounded parts, so it can differ in the last digit from the
  // printed ones: three loads of 1.004 print as 1.00 each and sum to 3.01.
  std::fprintf(doc, " ▓ ständige Lasten                         g╬\\k╬r = %5.2f kN/m²\n"_cp,
               g_p + g_s + r.flight_extra_dead_load);
  std::fprintf(doc, " veränderliche Lasten                      q╬\\k╬r = %5.2f kN/m²\n"_cp,
               r.flight_live_load);

  // One landing kind with its load data: the thickness in cm, the loads in kN/m².
  struct Landing_Load {
    bool on;
    const char* heading;
    double thickness, extra, live;
  };
  const Landing_Load landings[] = {
      {r.lower_landing_length > 0.1, " ╬HBelastung auf das untere Podest:\n"_cp,
       r.lower_landing_thickness, r.lower_landing_extra_dead_load, r.lower_landing_live_load},
      {Stairs_Landing_Length(&r, r.flight_count) > 0.1,
       " ╬HBelastung auf das obere Podest:\n"_cp,
       r.upper_landing_thickness, r.upper_landing_extra_dead_load, r.upper_landing_live_load},
      {r.flight_count > 1, " ╬HBelastung auf das Zwischenpodest:\n"_cp,
       r.intermediate_landing_thickness, r.intermediate_landing_extra_dead_load,
       r.intermediate_landing_live_load},
  };
  for (const Landing_Load& l : landings) {
    if (!l.on) continue;
    // The first break separates the heading from the loads above it, the second gives the heading
    // a table of its own. The table left open takes the landing's lines.
    Block_Break(doc);
    Out(doc, l.heading);
    Block_Break(doc);
    Out(doc, " ständige Lasten\n"_cp);
    // A landing is horizontal, so its weight needs no division by a cosine: 20 cm at 25 kN/m³
    // gives 5.00 kN/m².
    const double slab = l.thickness * r.unit_weight_slab / 100;
    Write_Load_Lines(doc, r.unit_weight_slab, slab, l.extra, l.live, slab + l.extra);
  }
}

// ---- design parameters ---------------------------------------------------------------

void Title_Block(FILE* doc, const char* title) {
  // Unlike Block_Break, this expects no open table and leaves none open, which is how the check
  // options are written after it.
  UVD_setYPositionCM(doc, 1, -0.6f);
  Out(doc, kOpen);
  std::fprintf(doc, " ╬H%s\n"_cp, title);
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.6f);
}

void Write_Design_Parameters(FILE* doc, const Stairs_Record& r, bool has_landings) {
  // The heading's table is closed at once, because the parts of this section open and close tables
  // themselves. Between the parts no table is open; the one the next section expects is opened at
  // the very end.
  Heading_Table(doc, " ╬HStahlbetonnachweise:\n"_cp);
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.6f);
  // Paired with UVD_popMargins after the checks. A return added in between would leave the changed
  // margins in force for the rest of the document.
  UVD_pushMargins(doc);
  UVD_resetMaxMargin(doc);
  Out(doc, kOpen);
  Out(doc, " Treppenlauf:\n");
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.6f);

  Bar_Options_Record* o = r.bar_options;
  // The margin holds for the general options alone and is set back to 0 right after them, before
  // the cover warnings and the landings.
  UVD_setMarginsChar(doc, 1, 4.0f, 0, 0.0f, 0);
  Check_Title_Table(0);
  Write_Bar_Options_General(doc, 3, o);
  UVD_setMarginsChar(doc, 1, 0.0f, 0, 0.0f, 0);
  // The cover as built below the nominal cover, under the parameters it
  // comes from.
  char cover[2048];
  // The table is opened after the warnings are known, so no empty table appears when there are
  // none. The buffer is used again for each landing below.
  if (Cover_Warning_Lines(&r, kCoverFlights, cover, sizeof cover) > 0) {
    Out(doc, kOpen);
    Out(doc, cover);
    Out(doc, kEnd);
  }

  if (has_landings) {
    UVD_setYPositionCM(doc, 1, -0.6f);
    Out(doc, kOpen);
    Out(doc, " Podeste:\n");
    Out(doc, "     ╬SAbkürzungen: o = oben,  u = unten\n"_cp);
    // One landing kind: the bar axis distances at top and bottom, the base reinforcement at both
    // faces, and the code by which Cover_Warning_Lines finds the member.
    struct Landing_Data {
      bool on;
      const char* line;
      double top, bottom, base_top, base_bottom;
      int member;
    };
    const Landing_Data data[] = {
        {r.lower_landing_length > 0.01,
         "     Antritt (unten): Achsabstände r╬\\o╬r = %.1lf cm,  r╬\\u╬r = %.1lf cm\n"_cp,
         r.lower_landing_cover_top, r.lower_landing_cover_bottom, r.lower_landing_base_reinf_top,
         r.lower_landing_base_reinf_bottom, kCoverLowerLanding},
        {Stairs_Landing_Length(&r, r.flight_count) > 0.01,
         "     Abtritt (oben):  Achsabstände r╬\\o╬r = %.1lf cm,  r╬\\u╬r = %.1lf cm\n"_cp,
         r.upper_landing_cover_top, r.upper_landing_cover_bottom, r.upper_landing_base_reinf_top,
         r.upper_landing_base_reinf_bottom, kCoverUpperLanding},
        {r.flight_count > 1,
         "     Zwischenpodeste: Achsabstände r╬\\o╬r = %.1lf cm,  r╬\\u╬r = %.1lf cm\n"_cp,
         r.intermediate_landing_cover_top, r.intermediate_landing_cover_bottom,
         r.intermediate_landing_base_reinf_top, r.intermediate_landing_base_reinf_bottom,
         kCoverIntermediateLandings},
    };
    for (const Landing_Data& d : data) {
      if (!d.on) continue;
      std::fprintf(doc, d.line, d.top, d.bottom);
      // One face with base reinforcement is enough to print the line, and it then names both, so
      // the other can read 0.00.
      if (d.base_top > 0.001 || d.base_bottom > 0.001)
        std::fprintf(doc,
                     "                      Grundbewehrung a╬\\s0o╬r = %.2lf cm╬/2╬r/m,  "
                     "a╬\\s0u╬r = %.2lf cm╬/2╬r/m\n"_cp,
                     d.base_top, d.base_bottom);
      // Written into the table that is already open, so the warning stands directly below the
      // landing it concerns.
      if (Cover_Warning_Lines(&r, d.member, cover, sizeof cover) > 0) Out(doc, cover);
    }
    Out(doc, kEnd);
  }

  // Here the material set tells which code applies; this picks the options fields that hold the
  // switches for the stress and deflection checks.
  const bool en = r.materials.en1992_1_1 != 0;
  const int stress = o ? (en ? o->Ec2_Stress_Check : o->Din_Stress_Check) : 0;
  const int deflection = o ? (en ? o->Ec2_Deflection_Check : o->Din_Deflection_Check) : 0;
  // The checks of the calculation behind the document.
  const Stairs_Check_Selection& checks = Last_Stairs_Check_Selection();
  for (int j = 0; j < kCheckSlots; ++j) {
    if (!checks.Runs(j)) continue;
    const int type = checks.Of(j).type;
    const char* title = type >= 0 && type < kCheck_Title_Rows ? Check_Titles[type] : "???";
    // Slot 2 covers two checks with a switch each: its title and options need the stress check,
    // the deflection title below needs the deflection check. With both off a running slot 2 writes
    // nothing, with both on it gets two titles.
    if (j != 2 || stress) {
      Title_Block(doc, title);
      Write_Bar_Check_Options(doc, j, o, type);
    }
    if (j == 2 && deflection)
      Title_Block(doc,
                  "Nachweis der Biegeschlankheit (Treppenlauf) / charakt. Durchbiegungen "
                  "(Podestplatte)");
  }
  UVD_popMargins(doc, 0);
  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setYPositionCM(doc, 1, -0.6f);
  Out(doc, kOpen);
}

// ---- material data -------------------------------------------------------------------

void Write_Material_Data(FILE* doc, const Stairs_Record& r) {
  const Material_Set& m = r.materials;
  // This and the next return come before the open table is closed, so leaving early does not
  // disturb the table state. Without a calculation the material set is not read.
  if (r.calc_state < 1 || !m.concrete || !m.rebar) return;
  // Without the additional information the tables are written just for these two grades: one of
  // them, in the first concrete or the first reinforcement entry, is enough.
  if (m.concrete[0].class_index != 30 && m.rebar[0].grade_index != 13 &&
      !r.print_additional_info)
    return;
  // The tables of Write_Material_Tables stand outside the running table, so it is closed here and
  // a new one is opened after them.
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_reserveSpaceCM(doc, 3.5f);
  Out(doc, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
  Out(doc, " ╬HMaterialdaten╬r\n"_cp);
  Out(doc, kEnd);
  UVD_setYPositionCM(doc, 1, -0.5f);
  Write_Material_Tables(doc, &m, -1, 0, 0, 1, 0.0, 0);
  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setYPositionCM(doc, 1, -0.6f);
  Out(doc, kOpen);
}

// The allowance for deviation this line takes where it is not the one of
// the annex list: the German annex sets it to 10 mm up to XC1.
void Write_Reduced_Deviation(FILE* doc, const NA_EC2_Block* block, int exposure, double dc_dev) {
  // The block holds the allowance in cm, the cover values are in mm. A listed 1.5 becomes 15 mm;
  // if 10 mm were used, the difference of 5 is above the limit of 0.05 and the note is written.
  const double listed = 10 * block->dc_dev;
  if (std::fabs(dc_dev - listed) < 0.05) return;
  // Starts with a line end and has none at its close, since it continues the exposure line that
  // Write_Exposure_Class_Line ends.
  std::fprintf(doc,
               "\n   úc╬\\dev╬r = %.0f mm angesetzt (für %.5s abgemindert; "
               "Parameterliste: úc╬\\dev╬r = %.0f mm)"_cp,
               dc_dev, block->exposure_name[exposure], listed);
}

}  // namespace

void Write_Exposure_Class_Line(FILE* doc, int i, const NA_EC2_Block* block, int eurocode,
                               int with_cover, double bar_diameter) {
  // The annex block holds 12 exposure classes; any other index (or no
  // block) has no class to name.
  if (!doc || !block || i <= 0 || i >= kExposureClasses) return;
  // The minimum strength classes of the German rules, and those that
  // EN 1992-1-1 Annex E (Table E.1N) recommends.
  const bool recommended = eurocode && block->variant == 0;
  const int min_class = Exposure_Minimum_Class(i, recommended);
  // At most five characters of the class name are printed. The line stays open, so the cover
  // values can follow on it.
  std::fprintf(doc, " Expositionsklasse  %.5s", block->exposure_name[i]);
  if (with_cover) {
    // The cover of DIN 1045-1 Table 4, or of EN 1992-1-1 4.4.1 with the
    // block's values; DIN calls the allowance for deviation dc.
    const Exposure_Cover_Values cover = Exposure_Cover(i, block, eurocode != 0);
    const double c_min_dur = cover.c_min_dur, dc_dev = cover.dc;
    const char* dc = eurocode ? "úc╬\\dev╬r"_cp : "úc"_cp;
    // A positive diameter gives the cover for those bars; otherwise the durability value stands
    // alone and, for the Eurocode, the bond rule is stated in general.
    if (bar_diameter > 0.0) {
      // c_min is the larger of the bond condition c_min,b = d_s and the
      // durability value (EN 1992-1-1 4.4.1.2, DIN 1045-1 6.3 (4)).
      const double c_min = std::max(bar_diameter, c_min_dur);
      // With 14 mm bars, a durability value of 10 mm and an allowance of 15 mm this prints c_min =
      // 14 and c_nom = 14 + 15 = 29 mm.
      std::fprintf(doc,
                   "  (Min: %s,  c╬\\min╬r = %.0f mm, %s = %.0f mm, c╬\\nom╬r = "
                   "c╬\\min╬r+%s = %.0f mm)"_cp,
                   Minimum_Class_Text(min_class), c_min, dc, dc_dev, dc, c_min + dc_dev);
      // Shows which of the two conditions gave c_min. When both are equal, durability is named as
      // governing.
      std::fprintf(doc,
                   "\n   c╬\\min╬r = max(c╬\\min,b╬r = d╬\\s╬r = %.0f mm; c╬\\min,dur╬r = "
                   "%.0f mm): c╬\\%s╬r maßgebend"_cp,
                   bar_diameter, c_min_dur, bar_diameter > c_min_dur ? "min,b" : "min,dur");
      if (eurocode) Write_Reduced_Deviation(doc, block, i, dc_dev);
    } else {
      std::fprintf(doc,
                   "  (Min: %s,  c╬\\min╬r = %.0f mm, %s = %.0f mm, c╬\\nom╬r = "
                   "c╬\\min╬r+%s = %.0f mm)"_cp,
                   Minimum_Class_Text(min_class), c_min_dur, dc, dc_dev, dc, c_min_dur + dc_dev);
      // The bond rule c_min,b = d_s (EN 1992-1-1 4.4.1.2(3)) governs bars
      // thicker than c_min.
      if (eurocode)
        std::fprintf(doc, "\n   c╬\\min,b╬r = d╬\\s╬r maßgebend für d╬\\s╬r > %.0f mm"_cp,
                     c_min_dur);
      if (eurocode) Write_Reduced_Deviation(doc, block, i, dc_dev);
    }
  }
  // Ends the line for every path above, with or without cover values; the parts before it leave it
  // open.
  Out(doc, "\n");
}

// Writes the sections whose switches are set. Each of them takes over an open table and leaves one
// open, even when it returns early, so any of them can be switched off without breaking the next.
// The caller must have a table open as well.
void Write_Input_Listing(FILE* doc, Stairs_Record* record) {
  if (!doc || !record) return;
  const Stairs_Record& r = *record;
  // Decided once for the sections that depend on it, from the lower and the upper landing. One of
  // them longer than 0.1 cm is enough.
  const bool has_landings = r.lower_landing_length > 0.1 || r.upper_landing_length > 0.1;

  // Without the system drawing the running table is ended here and the listing starts in a new one
  // set further down.
  if (!r.print_system_drawing) {
    Out(doc, kEnd);
    UVD_setYPositionCM(doc, 1, -1.0f);
    Out(doc, kOpen);
  }
  // The notes describe how flights and landings are grouped into types, so they are left out when
  // the geometry is in error.
  if (r.print_additional_info && !r.geometry_error) Write_Type_Notes(doc, r, has_landings);
  if (r.print_dimensions) Write_Dimensions(doc, r, has_landings);
  if (r.print_loads) Write_Loads(doc, r);
  if (r.print_design_parameters) Write_Design_Parameters(doc, r, has_landings);
  if (r.print_material) Write_Material_Data(doc, r);
}
