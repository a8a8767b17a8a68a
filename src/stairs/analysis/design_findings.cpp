// Findings of a finished design: the texts the document and the error list
// share, and the warnings of the error list.
#include "stairs/analysis/design_findings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annex/na_ec2_block.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "material/bar_areas.hpp"
#include "material/material_values.hpp"
#include "rcdesign/crack_limits.hpp"
#include "stairs/model/exposure_minimum.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/consoles.hpp"
#include "stairs/analysis/design_data_prep.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

bool Failed_Code(double v) { return v < -0.1; }

bool Recommended_Values(const Stairs_Record* r) {
  if (!r) return false;
  const Material_Set& m = r->materials;
  return (m.en1992_1_1 || m.en1992_2) && m.ec2 && m.ec2->variant == 0;
}

// The face a ratio of the recommended values was taken of, as the place
// names it (" oben"), empty for both faces.
const char* Face_Word(int face) {
  return face == kRatioTopFace ? " oben" : face == kRatioBottomFace ? " unten" : "";
}

// The largest code ratio of the results (%) with its place, empty when there
// are none.
struct Ratio_Place {
  double rho = 0.0;
  char place[96] = "";
};

Ratio_Place Largest_Flight_Ratio(const Stairs_Record* r, const Flight_Result_Block& b) {
  Ratio_Place out;
  if (b.point_count <= 0 || !b.points || !b.positions) return out;
  for (int k = 0; k < b.point_count; ++k) {
    const Flight_Point_Record& p = b.points[k];
    int face = kRatioBothFaces;
    const double rho = Code_Reinforcement_Ratio(r, p.as_top_max, p.as_bottom_max,
                                                r->slab_thickness, &face);
    if (!(rho > out.rho)) continue;
    out.rho = rho;
    std::snprintf(out.place, sizeof out.place, "%s bei s = %.3f m", Face_Word(face),
                  b.positions[k]);
  }
  return out;
}

Ratio_Place Largest_Landing_Ratio(const Stairs_Record* r, const Landing_Result_Block& b) {
  Ratio_Place out;
  if (b.element_count <= 0 || !b.elements) return out;
  for (int k = 0; k < b.element_count; ++k) {
    const Landing_Element_Result& e = b.elements[k];
    int direction = 1, face = kRatioBothFaces;
    const double rho = Landing_Code_Ratio(e, &direction, r, &face);
    if (!(rho > out.rho)) continue;
    out.rho = rho;
    std::snprintf(out.place, sizeof out.place, " in Richtung %d%s bei x = %.3f m und y = %.3f m",
                  direction, Face_Word(face), 0.01 * e.x, 0.01 * e.y);
  }
  return out;
}

void Write_Findings_Of(std::FILE* errors, const Stairs_Record* r, const char* part,
                       const Ratio_Place& rho, const std::string& minimum,
                       const std::string& load) {
  const std::string ratio = Max_Ratio_Failure(r, rho.rho, rho.place);
  if (!ratio.empty()) std::fprintf(errors, " Fehler: %s: %s\n", part, ratio.c_str());
  // A crack check that cannot be met fails the part's design: the same
  // words as its section and summary, with where it fails.
  if (!minimum.empty()) std::fprintf(errors, " Fehler: %s: %s\n", part, minimum.c_str());
  if (!load.empty()) std::fprintf(errors, " Fehler: %s: %s\n", part, load.c_str());
}

// The consoles of the flight's ends that fail, one error line each.
void Write_Console_Failures_Of(std::FILE* errors, const Stairs_Record* r,
                               const Flight_Result_Block& b, const char* part) {
  for (const std::string& text : Console_Failures(r, b))
    std::fprintf(errors, " Fehler: %s: %s\n", part, text.c_str());
}

}  // namespace

bool Load_Consoles_Present(const Stairs_Record* r) {
  return r && (r->lower_landing_length > 0.001 || r->upper_landing_length > 0.001);
}

std::vector<std::string> Console_Failure_Lines(const Flight_Result_Block* b, int end, int console) {
  std::vector<std::string> out;
  if (!b || (end != kFoot && end != kHead) || (console != 0 && console != 1)) return out;
  const Console_End_Results& results = b->consoles[end];
  // An end without support force rests on no console.
  if (!(results.support.c > 0.001)) return out;
  const Console_End_Notes& n = results.notes;
  const char* name = console == 0 ? "Auflagerkonsole" : "Lastkonsole";
  const char* where = end == kFoot ? "am Fuß"_cp : "am Kopf";
  double v_ed, v_rd_max, a_to_h, cantilever;
  bool stopped;
  if (console == 0) {
    v_ed = results.support.v_ed;
    v_rd_max = results.support.v_rd_max;
    a_to_h = results.support.a_to_h;
    cantilever = n.support_cantilever_tie;
    stopped = n.support_failed != 0;
  } else {
    v_ed = results.load.v_ed;
    v_rd_max = results.load.v_rd_max;
    a_to_h = results.load.a_to_h;
    cantilever = n.load_cantilever_tie;
    stopped = n.load_failed != 0 || results.load.as_h < -0.1;
  }
  // Every check that fails, in the order the console's section prints
  // them: the model, the cantilever beyond it, the strut.
  char line[200];
  if (stopped) {
    std::snprintf(line, sizeof line, "%s %s: Konsolmodell nicht anwendbar, Bemessung nicht "
                  "möglich"_cp, name, where);
    out.emplace_back(line);
  } else if (a_to_h > 1.0 && cantilever < 0.0) {
    std::snprintf(line, sizeof line, "%s %s: außerhalb des Konsolmodells, Bemessung als Kragarm "
                  "nicht möglich"_cp, name, where);
    out.emplace_back(line);
  }
  if (v_rd_max > 0.0 && v_ed > v_rd_max) {
    std::snprintf(line, sizeof line, "%s %s: Querkraftnachweis nicht erfüllt, VEd = %.1f kN/m > "
                  "VRd,max = %.1f kN/m"_cp, name, where, v_ed, v_rd_max);
    out.emplace_back(line);
  }
  return out;
}

std::vector<std::string> Console_Failures(const Stairs_Record* r, const Flight_Result_Block& b) {
  std::vector<std::string> out;
  const int consoles = Load_Consoles_Present(r) ? 2 : 1;
  for (int end = 0; end < 2; ++end)
    for (int console = 0; console < consoles; ++console)
      for (std::string& line : Console_Failure_Lines(&b, end, console)) out.push_back(std::move(line));
  return out;
}

double Code_Reinforcement_Ratio(const Stairs_Record* r, double top, double bottom, double h,
                                int* face) {
  if (face) *face = kRatioBothFaces;
  if (!(h > 0.0) || Failed_Code(top) || Failed_Code(bottom)) return 0.0;
  // cm²/m over a strip of 100 cm by h cm, in %: A / h.
  if (Recommended_Values(r)) {
    if (face) *face = bottom > top ? kRatioBottomFace : kRatioTopFace;
    return std::max(top, bottom) / h;
  }
  return (top + bottom) / h;
}

double Landing_Layers_Ratio(const Stairs_Record* r, const double* g, double h, int* direction,
                            int* face) {
  int first_face = kRatioBothFaces, second_face = kRatioBothFaces;
  const double first = Code_Reinforcement_Ratio(r, g[kLayer1Top], g[kLayer1Bottom], h, &first_face);
  const double second =
      Code_Reinforcement_Ratio(r, g[kLayer2Top], g[kLayer2Bottom], h, &second_face);
  const bool two = second > first;
  if (direction) *direction = two ? 2 : 1;
  if (face) *face = two ? second_face : first_face;
  for (int l = 0; l < kLayers; ++l)
    if (Failed_Code(g[l])) return 0.0;
  return two ? second : first;
}

double Landing_Code_Ratio(const Landing_Element_Result& e, int* direction, const Stairs_Record* r,
                          int* face) {
  // The place of the element's largest: a thickness of 1 keeps the order.
  Landing_Layers_Ratio(r, e.governing, 1.0, direction, face);
  return e.rho > 0.0 ? e.rho : 0.0;
}

bool Ratio_Of_Each_Layer(const Stairs_Record* r) { return Recommended_Values(r); }

const char* Ratio_Layers_Word(const Stairs_Record* r) {
  return Ratio_Of_Each_Layer(r) ? "einer Lage" : "beider Lagen";
}

std::string Max_Reinforcement_Bound(const Stairs_Record* r, const char* ac) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f %s%s", Max_Reinforcement_Ratio(r) / 100.0,
                ac ? ac : "Ac", Recommended_Values(r) ? " je Zug- und Druckbewehrung" : "");
  return text;
}

std::string Max_Ratio_Failure(const Stairs_Record* r, double rho, const char* place) {
  const double limit = Max_Reinforcement_Ratio(r);
  if (!(rho > limit + 0.0005)) return {};
  char text[320];
  std::snprintf(text, sizeof text,
                "Bewehrungsgrad %ss = As/(b h) = %.2f %% mit As %s%s überschreitet den "
                "Höchstwert %.2f %% (As,max = %s, %s)"_cp,
                cp850::symbols::kRho, rho, Ratio_Layers_Word(r), place ? place : "", limit,
                Max_Reinforcement_Bound(r).c_str(), Max_Reinforcement_Rule(r));
  return text;
}

double Max_Reinforcement_Ratio(const Stairs_Record* r) {
  if (!r) return 8.0;
  return Recommended_Values(r) ? 4.0 : 8.0;
}

const char* Max_Reinforcement_Rule(const Stairs_Record* r) {
  if (r && (r->materials.en1992_1_1 || r->materials.en1992_2))
    return Recommended_Values(r) ? "EN 1992-1-1, 9.2.1.1 (3)" : "EN 1992-1-1 mit NA, 9.2.1.1 (3)";
  return "DIN 1045-1, 13.1.1";
}

const char* Crack_Minimum_Failure(double code) {
  return code < -5.1 && code > -6.1
             ? "Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar "
               "(Grenzdurchmesser außerhalb der Tabelle)"_cp
             : "Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar"_cp;
}

const char* Crack_Load_Failure(double code) {
  if (code < -1.9 && code > -2.1)
    return "Rissbreitenbegrenzung unter Last nicht erreichbar "
           "(erforderliche Bewehrung erreicht den Betonquerschnitt)"_cp;
  if (code < -5.1 && code > -6.1)
    return "Rissbreitenbegrenzung unter Last nicht erreichbar "
           "(Grenzdurchmesser außerhalb der Tabelle)"_cp;
  return "Rissbreitenbegrenzung unter Last nicht erreichbar"_cp;
}

namespace {

// The crack widths of the design parameters (EN 1992-1-1): the outer face's
// own where it is given, else the one width for both faces.
double Outer_Crack_Width(const Bar_Options_Record& o) {
  return o.Ec2_Crack_Width_Outer > 0.001 ? o.Ec2_Crack_Width_Outer : o.Ec2_Crack_Width;
}

// The table method of EN 1992-1-1 with the recommended values: its cause
// where a table code ended the check (a crack width below the rows of
// Table 7.2N, else a limit diameter beyond them: the equation that scales
// the table's value, the bar diameter and the largest limit diameter the
// layer gets), empty otherwise. load: the check under the loads, else the
// minimum reinforcement.
std::string Table_Cause(const Stairs_Record* r, double code, const Crack_Refusal& refusal,
                        bool load) {
  if (!(code < -5.1 && code > -6.1) || !r || !r->bar_options || !Recommended_Values(r))
    return {};
  const Bar_Options_Record& o = *r->bar_options;
  char text[320];
  if (refusal.diameter > 0.0) {
    const char* rule = refusal.equation == crack_equation_bending   ? "Gl. (7.6N)"
                       : refusal.equation == crack_equation_tension ? "Gl. (7.7N)"
                                                                    : "Tabelle 7.2N";
    const Crack_Limit_Outcome table = Crack_Table_Diameter_EN(refusal.sigma, refusal.width);
    const double table_diameter = table.action == crack_limit_set ? table.limit : 0.0;
    // Literal formats of plain characters; the symbols and words of code
    // page 850 go in as arguments.
    using cp850::symbols::kDiameter;
    using cp850::symbols::kSigma;
    using cp850::symbols::kSquared;
    // The limit rounded down: the bar refused exceeds it as printed, and a
    // standard bar within the printed limit meets the limit itself.
    const double limit = std::floor(10.0 * refusal.limit) / 10.0;
    if (load)
      std::snprintf(text, sizeof text,
                    "nach %s %s = %g mm > %ss = %.1f mm bei %ss = %.1f N/mm%s, mehr Bewehrung "
                    "%s %ss nicht (Tabelle 7.2N: %s*s = %.1f mm, wk = %.2f mm)",
                    rule, kDiameter, refusal.diameter, kDiameter, limit, kSigma,
                    refusal.sigma, kSquared, "vergrößert"_cp, kDiameter, kDiameter,
                    table_diameter, refusal.width);
    else
      std::snprintf(text, sizeof text,
                    "nach %s %s = %g mm > %ss = %.1f mm bei der kleinsten Stahlspannung der "
                    "Tabelle 7.2N, %ss = %.0f N/mm%s (%s*s = %.1f mm, wk = %.2f mm; EN 1992-1-1, "
                    "7.3.2)",
                    rule, kDiameter, refusal.diameter, kDiameter, limit, kSigma,
                    refusal.sigma, kSquared, kDiameter, table_diameter, refusal.width);
    return text;
  }
  const double wk = std::min(o.Ec2_Crack_Width, Outer_Crack_Width(o));
  if (!(wk < Crack_Table_Smallest_Width_EN() - 1e-4))
    return "Grenzdurchmesser bei keiner Stahlspannung der Tabelle 7.2N erreichbar"_cp;
  std::snprintf(text, sizeof text, "%s%.2f%s", "Rissbreite wk = "_cp, wk,
                " mm unter den Zeilen der Tabelle 7.2N (0.2 bis 0.4 mm)"_cp);
  return text;
}

}  // namespace

namespace {

// The words of a failure with its place after them, before the
// parenthesis of its cause where there is one.
std::string With_Place(const char* text, const std::string& place) {
  std::string out = text;
  const std::size_t cause = out.find(" (");
  out.insert(cause == std::string::npos ? out.size() : cause, place);
  return out;
}

}  // namespace

std::string Crack_Minimum_Failure(const Stairs_Record* r, double code,
                                  const Crack_Refusal& refusal, const char* place) {
  const std::string at = place ? place : "";
  std::string cause = Table_Cause(r, code, refusal, false);
  if (cause.empty()) return With_Place(Crack_Minimum_Failure(code), at);
  // A refused diameter names the clause in its own parenthesis.
  if (!(refusal.diameter > 0.0)) cause += " (EN 1992-1-1, 7.3.2)";
  return "Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar"_cp + at + ": " + cause;
}

std::string Crack_Load_Failure(const Stairs_Record* r, double code, const Crack_Refusal& refusal,
                               const char* place) {
  const std::string at = place ? place : "";
  const std::string cause = Table_Cause(r, code, refusal, true);
  if (cause.empty()) return With_Place(Crack_Load_Failure(code), at);
  std::string text = "Rissbreitenbegrenzung unter Last nicht erreichbar"_cp + at + ": " + cause;
  // The way out: the crack width by calculation, where the design
  // parameters offer the method.
  const int application = Design_Application_Number();
  if (r->bar_options->Ec2_Crack_Method != 4 && (application == 56 || application == 58))
    text += "; Rissbreite direkt berechnen (EN 1992-1-1, 7.3.4: Nachweisverfahren "
            "\"EC 2, 7.3.2 + 4\")"_cp;
  return text;
}

namespace {

// Whether the crack minimum (load false) or the crack check under the
// loads failed at a point of the flight or in an element of the landing.
bool Flight_Point_Crack_Failed(const Flight_Point_Record& p, bool load) {
  return load ? Failed_Code(p.as_bottom_crack) || Failed_Code(p.as_top_crack)
              : Failed_Code(p.as_bottom_min) || Failed_Code(p.as_top_min);
}

bool Landing_Element_Crack_Failed(const Landing_Element_Result& e, bool load) {
  const int kind = load ? kCrackWidth : kCrackMinimum;
  for (int l = 0; l < kLayers; ++l)
    if (Failed_Code(e.crack[Element_Crack(kind, l)])) return true;
  return false;
}

// The code of a failed check at a point or element: the first failed
// face's or layer's.
double Flight_Point_Crack_Code(const Flight_Point_Record& p, bool load) {
  const double bottom = load ? p.as_bottom_crack : p.as_bottom_min;
  return Failed_Code(bottom) ? bottom : load ? p.as_top_crack : p.as_top_min;
}

double Landing_Element_Crack_Code(const Landing_Element_Result& e, bool load) {
  const int kind = load ? kCrackWidth : kCrackMinimum;
  for (int l = 0; l < kLayers; ++l)
    if (Failed_Code(e.crack[Element_Crack(kind, l)])) return e.crack[Element_Crack(kind, l)];
  return 0.0;
}

// The first point of the flight, the first element of the landing, whose
// check failed; -1 none.
int Flight_Crack_Point(const Flight_Result_Block* b, bool load) {
  if (!b || b->point_count <= 0 || !b->positions || !b->points) return -1;
  for (int k = 0; k < b->point_count; ++k)
    if (Flight_Point_Crack_Failed(b->points[k], load)) return k;
  return -1;
}

int Landing_Crack_Element(const Landing_Result_Block* b, bool load) {
  if (!b || b->element_count <= 0 || !b->elements) return -1;
  for (int k = 0; k < b->element_count; ++k)
    if (Landing_Element_Crack_Failed(b->elements[k], load)) return k;
  return -1;
}

double Landing_Crack_Code(const Landing_Result_Block* b, bool load) {
  const int k = Landing_Crack_Element(b, load);
  return k < 0 ? 0.0 : Landing_Element_Crack_Code(b->elements[k], load);
}

double Flight_Crack_Code(const Flight_Result_Block* b, bool load) {
  const int k = Flight_Crack_Point(b, load);
  return k < 0 ? 0.0 : Flight_Point_Crack_Code(b->points[k], load);
}

}  // namespace

double Flight_Crack_Minimum_Code(const Flight_Result_Block* b) { return Flight_Crack_Code(b, false); }

double Flight_Crack_Load_Code(const Flight_Result_Block* b) { return Flight_Crack_Code(b, true); }

double Landing_Crack_Load_Code(const Landing_Result_Block* b) { return Landing_Crack_Code(b, true); }

double Landing_Crack_Minimum_Code(const Landing_Result_Block* b) {
  return Landing_Crack_Code(b, false);
}

Crack_Refusal Flight_Crack_Minimum_Refusal(const Flight_Result_Block* b) {
  const int k = Flight_Crack_Point(b, false);
  return k < 0 ? Crack_Refusal{} : b->points[k].crack_min_refusal;
}

Crack_Refusal Flight_Crack_Load_Refusal(const Flight_Result_Block* b) {
  const int k = Flight_Crack_Point(b, true);
  return k < 0 ? Crack_Refusal{} : b->points[k].crack_load_refusal;
}

Crack_Refusal Landing_Crack_Minimum_Refusal(const Landing_Result_Block* b) {
  const int k = Landing_Crack_Element(b, false);
  return k < 0 ? Crack_Refusal{} : b->elements[k].crack_min_refusal;
}

Crack_Refusal Landing_Crack_Load_Refusal(const Landing_Result_Block* b) {
  const int k = Landing_Crack_Element(b, true);
  return k < 0 ? Crack_Refusal{} : b->elements[k].crack_load_refusal;
}

namespace {

// A flight type as the notes name it: the number of its section and, where
// they differ, the flights it stands for, as its section's title carries
// them ("Treppenlauf 2 = Lauf 4").
void Flight_Part_Name(char* part, std::size_t size, const Stairs_Record* r, int type) {
  std::snprintf(part, size, "Treppenlauf %d%s", type + 1,
                Flight_Type_Places(type, r->flight_count).c_str());
}

}  // namespace

void Write_Design_Findings(std::FILE* errors, const Stairs_Record* r) {
  if (!errors || !r) return;
  char part[48];
  const int flights = std::min(r->calc_state, kFlightTypesMax);
  for (int i = 0; i < flights; ++i) {
    const Flight_Result_Block& b = r->flight_results[i];
    Flight_Part_Name(part, sizeof part, r, i);
    Write_Findings_Of(errors, r, part, Largest_Flight_Ratio(r, b),
                      Flight_Crack_Failure(r, &b, false), Flight_Crack_Failure(r, &b, true));
    Write_Console_Failures_Of(errors, r, b, part);
    std::vector<std::string> failures = Flight_Design_Failures(b);
    for (int check = 1; check <= 2; ++check)
      for (std::string& text : Flight_Checks_Not_Made(b, check)) failures.push_back(std::move(text));
    if (std::string text = Flight_Slenderness_Failure(r, b); !text.empty())
      failures.push_back(std::move(text));
    for (const std::string& text : failures)
      std::fprintf(errors, " Fehler: %s: %s\n", part, text.c_str());
  }
  const int landings = std::min(r->landing_result_count, kLandingBlocksMax);
  for (int j = 0; j < landings; ++j) {
    const Landing_Result_Block& b = r->landing_results[j];
    if (!b.analysed) continue;
    std::snprintf(part, sizeof part, "Podestplatte %d", j + 1);
    Write_Findings_Of(errors, r, part, Largest_Landing_Ratio(r, b),
                      Landing_Crack_Failure(r, &b, false), Landing_Crack_Failure(r, &b, true));
    std::vector<std::string> failures = Landing_Design_Failures(b);
    for (int check = 1; check <= 2; ++check)
      for (std::string& text : Landing_Checks_Not_Made(b, check)) failures.push_back(std::move(text));
    for (const std::string& text : failures)
      std::fprintf(errors, " Fehler: %s: %s\n", part, text.c_str());
  }
}

// ---- cover as built ---------------------------------------------------------

namespace {

// A length in mm as the warnings print it: whole millimetres where it is
// one, else to a tenth.
void Format_Mm(char* out, std::size_t size, double mm) {
  const double whole = std::round(mm);
  std::snprintf(out, size, std::fabs(mm - whole) < 1e-6 ? "%.0f" : "%.1f", mm);
}

struct Cover_Text {
  char* text;
  std::size_t size;
  std::size_t used = 0;
  int lines = 0;
};

void Check_Layer(Cover_Text& out, const char* part, const char* face, double axis_cm,
                 double ds_mm, const Exposure_Cover_Values& rule) {
  const double c = 10.0 * axis_cm - ds_mm / 2.0;
  const double c_nom = std::max(ds_mm, rule.c_min_dur) + rule.dc;
  if (!(c < c_nom - 1e-6)) return;
  ++out.lines;
  if (!out.text || out.used + 1 >= out.size) return;
  char c_text[24], nom_text[24];
  Format_Mm(c_text, sizeof c_text, c);
  Format_Mm(nom_text, sizeof nom_text, c_nom);
  const int n = std::snprintf(out.text + out.used, out.size - out.used,
                              " Warnung: %s: Betondeckung %s c = a - ds/2 = %s mm < cnom = %s mm\n",
                              part, face, c_text, nom_text);
  if (n > 0) out.used = std::min(out.size - 1, out.used + static_cast<std::size_t>(n));
}

}  // namespace

namespace {

// The cover rule of the record's exposure class; false where the document
// checks no cover (no class chosen, no allowance).
bool Cover_Rule(const Stairs_Record* r, Exposure_Cover_Values* rule) {
  if (!r || !r->bar_options) return false;
  const Bar_Options_Record& o = *r->bar_options;
  const bool en = r->design_code == 2;
  const int exposure = en ? o.Ec2_Exposure_XC : o.Din_Exposure_XC;
  if (exposure <= 0 || exposure >= kExposureClassCount) return false;
  *rule = Exposure_Cover(exposure, en ? Get_NA_EC2_Block() : nullptr, en);
  return rule->dc > 0.0;
}

}  // namespace

double Least_Cover_Axis_Distance(const Stairs_Record* r, double ds_mm, double* c_nom_mm) {
  if (c_nom_mm) *c_nom_mm = 0.0;
  Exposure_Cover_Values rule{};
  if (!Cover_Rule(r, &rule)) return 0.0;
  const double c_nom = std::max(ds_mm, rule.c_min_dur) + rule.dc;
  if (c_nom_mm) *c_nom_mm = c_nom;
  return (c_nom + ds_mm / 2.0) / 10.0;
}

int Cover_Warning_Lines(const Stairs_Record* r, int member, char* text, std::size_t size) {
  Cover_Text out{text, size};
  if (text && size) text[0] = '\0';
  Exposure_Cover_Values rule{};
  if (!Cover_Rule(r, &rule)) return 0;
  const Bar_Options_Record& o = *r->bar_options;
  const bool en = r->design_code == 2;
  const double ds_top = en ? o.Ec2_Bar_Dia_Top : o.Din_Bar_Dia_Top;
  const double ds_bottom = en ? o.Ec2_Bar_Dia_Bottom : o.Din_Bar_Dia_Bottom;
  char part[48];
  const auto wanted = [member](int kind) { return member < 0 || member == kind; };
  if (wanted(kCoverFlights) && r->print_flight) {
    const int flights = std::min(r->calc_state, kFlightTypesMax);
    for (int i = 0; i < flights; ++i) {
      Flight_Part_Name(part, sizeof part, r, i);
      Check_Layer(out, part, "oben", o.Axis_Dist_Top, ds_top, rule);
      Check_Layer(out, part, "unten", o.Axis_Dist_Bottom, ds_bottom, rule);
    }
  }
  const int landings = std::min(r->landing_result_count, kLandingBlocksMax);
  for (int j = 0; j < landings; ++j) {
    if (!r->landing_results[j].analysed) continue;
    const int kind = j == 0              ? kCoverLowerLanding
                     : j == landings - 1 ? kCoverUpperLanding
                                         : kCoverIntermediateLandings;
    if (!wanted(kind)) continue;
    const double top = kind == kCoverLowerLanding   ? r->lower_landing_cover_top
                       : kind == kCoverUpperLanding ? r->upper_landing_cover_top
                                                    : r->intermediate_landing_cover_top;
    const double bottom = kind == kCoverLowerLanding   ? r->lower_landing_cover_bottom
                          : kind == kCoverUpperLanding ? r->upper_landing_cover_bottom
                                                       : r->intermediate_landing_cover_bottom;
    std::snprintf(part, sizeof part, "Podestplatte %d", j + 1);
    Check_Layer(out, part, "oben", top, ds_top, rule);
    Check_Layer(out, part, "unten", bottom, ds_bottom, rule);
  }
  return out.lines;
}

void Write_Cover_Findings(std::FILE* errors, const Stairs_Record* r) {
  if (!errors || !r) return;
  char text[2048];
  if (Cover_Warning_Lines(r, kCoverAllMembers, text, sizeof text) > 0) std::fputs(text, errors);
}


// ---- Ductility at the rigid ends, shear reinforcement of the slabs --------


namespace {

bool Eurocode_Set(const Stairs_Record* r) {
  return r && (r->materials.en1992_1_1 || r->materials.en1992_2);
}

bool Recommended_Eurocode_Values(const Stairs_Record* r) {
  return Eurocode_Set(r) && r->materials.ec2 && r->materials.ec2->variant == 0;
}

}  // namespace

double Rigid_End_Limit_XD(const Stairs_Record* r) {
  if (!r || Recommended_Eurocode_Values(r)) return 0.0;
  return Limit_XD_Ratio(&r->materials, 0.0);
}

bool Rigid_End_Without_Limit(const Stairs_Record* r) { return Recommended_Eurocode_Values(r); }

const char* Rigid_End_Limit_XD_Rule(const Stairs_Record* r) {
  if (!Eurocode_Set(r)) return "DIN 1045-1, 8.2 (3)";
  return Recommended_Eurocode_Values(r) ? "EN 1992-1-1, 5.4" : "EN 1992-1-1 mit NA, 5.4";
}

bool Rigid_End_Depth_Failure(const Flight_Result_Block* b, int k, char* text, std::size_t size) {
  if (text && size) text[0] = '\0';
  if (!b || !b->points || !b->positions || k < 0 || k >= b->point_count) return false;
  const Flight_Point_Record& p = b->points[k];
  if (p.xd_state == kDepthNotDesigned) {
    if (text && size)
      std::snprintf(text, size,
                    "Biegebemessung an der biegesteifen Ecke bei s = %.3f m nicht möglich, "
                    "Querschnitt vergrößern"_cp,
                    b->positions[k]);
    return true;
  }
  if (p.xd_state != kDepthSteelIneffective && p.xd_state != kDepthNotHeld) return false;
  // The compression layer at d2 >= x lies in tension; otherwise the
  // compression steel could not make up what the concrete lacks.
  char why[64];
  if (p.xd_state == kDepthSteelIneffective)
    std::snprintf(why, sizeof why, "Druckbewehrung nicht wirksam (d2 %s x)",
                  cp850::symbols::kGreaterEqual);
  else
    std::snprintf(why, sizeof why, "Grenze mit Druckbewehrung nicht erreichbar");
  if (text && size)
    std::snprintf(text, size,
                  "x/d = %.2f > %.2f an der biegesteifen Ecke bei s = %.3f m: %s, Querschnitt "
                  "vergrößern"_cp,
                  p.xd_reached, p.xd_limit, b->positions[k], why);
  return true;
}

std::vector<std::string> Rigid_End_Depth_Failures(const Flight_Result_Block& b) {
  std::vector<std::string> out;
  char text[200];
  for (int k = 0; k < b.point_count; ++k)
    if (Rigid_End_Depth_Failure(&b, k, text, sizeof text)) out.emplace_back(text);
  return out;
}

namespace {

// " (und an 2 weiteren Stellen)" for the further places of a failure.
void More_Places(char* text, std::size_t size, int further) {
  if (further == 1)
    std::snprintf(text, size, " (und an einer weiteren Stelle)");
  else if (further > 1)
    std::snprintf(text, size, " (und an %d weiteren Stellen)", further);
  else if (size)
    text[0] = '\0';
}

std::string Flight_Runs(const Flight_Result_Block& b, const std::vector<char>& failed);

// The place of a failure said once for a flight: at every point, else the
// stretches where it holds (" bei s = 0.083 bis 174.069 m").
std::string Flight_Whole_Place(const Flight_Result_Block& b, const std::vector<char>& failed) {
  const int n = static_cast<int>(std::count(failed.begin(), failed.end(), 1));
  return n == b.point_count ? " an allen Stellen des Laufs" : Flight_Runs(b, failed);
}

bool Flight_Point_Bending_Failed(const Flight_Point_Record& p) {
  return Failed_Code(p.checks[kCheckUltimate].top) || Failed_Code(p.checks[kCheckUltimate].bottom);
}

}  // namespace

std::string Flight_Stretches(const Flight_Result_Block& b, const std::vector<char>& at) {
  if (!b.positions || static_cast<int>(at.size()) < b.point_count) return {};
  return Flight_Runs(b, at);
}

bool Failure_Said_Once(int failed, int considered) {
  return failed > 0 && 2 * failed > considered;
}

std::vector<char> Said_Once_Rows(const std::vector<int>& reasons, int considered,
                                 int shear_failed) {
  int count[kCheckReasons] = {};
  for (int r : reasons)
    if (r > 0 && r < kCheckReasons) ++count[r];
  if (shear_failed >= 0) count[kReasonShear] = shear_failed;
  if (considered < 0) considered = static_cast<int>(reasons.size());
  std::vector<char> out(reasons.size(), 0);
  for (std::size_t k = 0; k < reasons.size(); ++k)
    out[k] = reasons[k] > 0 && reasons[k] < kCheckReasons &&
             Failure_Said_Once(count[reasons[k]], considered);
  return out;
}

namespace {

// The design's reason of each of n places (points, elements): its bending
// failed, else its shear.
template <class Place, class Bent, class Sheared>
std::vector<int> Design_Reasons(const Place* places, int n, Bent bent, Sheared sheared) {
  std::vector<int> out(places && n > 0 ? n : 0, kReasonNone);
  for (std::size_t k = 0; k < out.size(); ++k)
    out[k] = bent(places[k]) ? kReasonBending : sheared(places[k]) ? kReasonShear : kReasonNone;
  return out;
}

}  // namespace

std::vector<int> Flight_Design_Reasons(const Flight_Result_Block& b) {
  return Design_Reasons(b.points, b.point_count, Flight_Point_Bending_Failed,
                        [](const Flight_Point_Record& p) {
                          return Failed_Code(p.asb) || Failed_Code(p.ved_ratio);
                        });
}

namespace {

// The figures of a failed shear design at a point or element and why it
// failed: V_Ed beyond the bound 0.5 b_w d nu f_cd of EN 1992-1-1 6.2.2 (6),
// beyond the struts' V_Rd,max, within V_Rd,max (no shear reinforcement
// found for it), or not designed at all (V_Rd,max not found: the bending
// design of a load gave no areas to design the shear with).
enum Shear_Failure {
  kShearBeyondWebBound = 0,
  kShearBeyondStruts,
  kShearWithinStruts,
  kShearNotDesigned,
  kShearFailures
};

struct Shear_Figures {
  double v_ed = 0.0, v_rd_max = 0.0;
  bool web_bound = false;
  bool bent = false;  // the bending design found no areas there
  int Reason() const {
    if (!(v_rd_max > 0.0)) return kShearNotDesigned;
    if (std::fabs(v_ed) > v_rd_max) return web_bound ? kShearBeyondWebBound : kShearBeyondStruts;
    return kShearWithinStruts;
  }
  // How far V_Ed passes what the section resists: the governing place of
  // a reason has the largest.
  double Excess() const { return v_rd_max > 0.0 ? std::fabs(v_ed) / v_rd_max : std::fabs(v_ed); }
};

Shear_Figures Point_Shear_Figures(const Flight_Point_Record& p) {
  return {p.ved, p.vrd_max, p.vrd_max_bound != 0, Flight_Point_Bending_Failed(p)};
}

bool Landing_Bending_Failed(const Landing_Element_Result& e);

Shear_Figures Element_Shear_Figures(const Landing_Element_Result& e) {
  return {e.shear[kShearVEd], e.shear[kShearVRdMax], e.vrd_max_bound != 0,
          Landing_Bending_Failed(e)};
}

// Why a shear design failed, with its figures (": VEd = 80.00 kN/m >
// VRd,max = 70.00 kN/m"); the bound of EN 1992-1-1 6.2.2 (6) as the code
// writes it.
std::string Shear_Why(const Shear_Figures& f) {
  char why[200];
  const double v = std::fabs(f.v_ed);
  switch (f.Reason()) {
    case kShearBeyondWebBound:
      std::snprintf(why, sizeof why, ": VEd = %.2f kN/m > 0.5 bw d Ã fcd = %.2f kN/m"_cp, v,
                    f.v_rd_max);
      break;
    case kShearBeyondStruts:
      std::snprintf(why, sizeof why, ": VEd = %.2f kN/m > VRd,max = %.2f kN/m", v, f.v_rd_max);
      break;
    case kShearWithinStruts:
      std::snprintf(why, sizeof why,
                    ": keine Querkraftbewehrung ermittelbar bei VEd = %.2f kN/m %s VRd,max = "
                    "%.2f kN/m"_cp,
                    v, cp850::symbols::kLessEqual, f.v_rd_max);
      break;
    default: {
      // The resistance is unknown, the load effect is not: where the
      // bending found no areas the shear design was not made, else the
      // shear design of a load gave no resistance.
      const char* cause = f.bent ? "ohne Biegebemessung keine Querkraftbemessung"
                                 : "Querkraftbemessung einer Lastkombination ohne Ergebnis";
      if (!Failed_Code(f.v_ed))
        std::snprintf(why, sizeof why, ": VEd = %.2f kN/m, VRd,max nicht ermittelbar (%s)", v,
                      cause);
      else
        std::snprintf(why, sizeof why, ": VEd und VRd,max nicht ermittelbar (%s)", cause);
      break;
    }
  }
  return why;
}

// The first element (or point) of a kind and how many there are.
struct First_Of {
  int first = -1, count = 0;
  void Take(int k) {
    if (count++ == 0) first = k;
  }
};

// The places of one reason among a part's points or elements: the first,
// the governing one (the largest excess) and how many there are.
struct Shear_Places {
  int first = -1, governing = -1, count = 0;
  double excess = -1.0;
  std::vector<char> at;
  void Take(int k, const Shear_Figures& f, std::size_t n) {
    if (at.empty()) at.assign(n, 0);
    at[static_cast<std::size_t>(k)] = 1;
    if (count++ == 0) first = k;
    if (f.Excess() > excess) excess = f.Excess(), governing = k;
  }
};

}  // namespace

std::vector<std::string> Flight_Design_Failures(const Flight_Result_Block& b) {
  std::vector<std::string> out = Rigid_End_Depth_Failures(b);
  if (!b.points || !b.positions) return out;
  // The bending design of the points a rigid end's line does not name
  // (its limit of x/d held, yet the section found no areas), then the
  // shear design by the reason it failed for, where the bending held
  // (alone) and where it failed too (both), as a plate's elements: the
  // first point of each and how many more there are. Where the bending or
  // the shear fails at most points, each is said once where it holds, the
  // shear at every point whose shear failed, its bending too or not.
  const std::vector<int> reasons = Flight_Design_Reasons(b);
  const std::size_t n = static_cast<std::size_t>(b.point_count);
  std::vector<char> bent(n, 0);
  First_Of bending, bent_alone;
  Shear_Places shear[kShearFailures], both[kShearFailures], sheared_all[kShearFailures];
  int sheared = 0;
  for (int k = 0; k < b.point_count; ++k) {
    const Flight_Point_Record& p = b.points[k];
    bent[static_cast<std::size_t>(k)] = reasons[static_cast<std::size_t>(k)] == kReasonBending;
    const bool failed_shear = Failed_Code(p.asb) || Failed_Code(p.ved_ratio);
    const Shear_Figures f = Point_Shear_Figures(p);
    const bool rigid = bent[static_cast<std::size_t>(k)] && Rigid_End_Depth_Failure(&b, k, nullptr, 0);
    if (bent[static_cast<std::size_t>(k)] && !rigid) {  // a rigid end's own line names it
      bending.Take(k);
      if (!failed_shear) bent_alone.Take(k);
    }
    if (bent[static_cast<std::size_t>(k)] && failed_shear)
      both[f.Reason()].Take(k, f, n);
    else if (failed_shear)
      shear[f.Reason()].Take(k, f, n);
    if (failed_shear) sheared_all[f.Reason()].Take(k, f, n), ++sheared;
  }
  const int bent_count = static_cast<int>(std::count(bent.begin(), bent.end(), 1));
  const bool whole = Failure_Said_Once(bent_count, b.point_count);
  const bool shear_whole = Failure_Said_Once(sheared, b.point_count);
  char more[64] = "";
  char text[400];
  const auto bending_line = [&](const First_Of& f, bool once) {
    if (f.first < 0) return;
    if (once) {
      std::snprintf(text, sizeof text, "Biegebemessung%s nicht möglich, Querschnitt vergrößern"_cp,
                    Flight_Whole_Place(b, bent).c_str());
    } else {
      More_Places(more, sizeof more, f.count - 1);
      std::snprintf(text, sizeof text,
                    "Biegebemessung bei s = %.3f m%s nicht möglich, Querschnitt vergrößern"_cp,
                    b.positions[f.first], more);
    }
    out.emplace_back(text);
  };
  const auto shear_line = [&](const Shear_Places& q, const char* what) {
    if (q.first < 0) return;
    std::string at;
    const bool once = Failure_Said_Once(q.count, b.point_count);
    if (once) {
      at = Flight_Whole_Place(b, q.at);
    } else {
      More_Places(more, sizeof more, q.count - 1);
      std::snprintf(text, sizeof text, " bei s = %.3f m%s", b.positions[q.first], more);
      at = text;
    }
    // The figures are the governing point's, named where it is not the
    // one the place gives.
    std::string why = Shear_Why(Point_Shear_Figures(b.points[q.governing]));
    if (once || q.governing != q.first) {
      std::snprintf(text, sizeof text, " bei s = %.3f m", b.positions[q.governing]);
      why += text;
    }
    std::snprintf(text, sizeof text, "%s%s nicht möglich%s, Querschnitt vergrößern"_cp, what,
                  at.c_str(), why.c_str());
    out.emplace_back(text);
  };
  if (whole || shear_whole) {
    bending_line(bending, whole);
    for (const Shear_Places& q : sheared_all) shear_line(q, "Querkraftbemessung");
    return out;
  }
  bending_line(bent_alone, false);
  for (const Shear_Places& q : shear) shear_line(q, "Querkraftbemessung");
  for (const Shear_Places& q : both) shear_line(q, "Biege- und Querkraftbemessung");
  return out;
}

namespace {

// The place of a landing element as the failures name it, with its row of
// the element tables.
void Element_Place(char* text, std::size_t size, const Landing_Element_Result& e, int k) {
  std::snprintf(text, size, "bei x = %.3f m und y = %.3f m (Element %d)", 0.01 * e.x, 0.01 * e.y,
                k + 1);
}

bool Landing_Bending_Failed(const Landing_Element_Result& e) {
  for (int l = 0; l < 4; ++l)
    if (Failed_Code(e.check[kCheckUltimate][Element_Required(l)])) return true;
  return false;
}

// The place of a failure said once for a plate: in every element, else its
// first element with the number of the others.
std::string Landing_Whole_Place(const Landing_Result_Block& b, int first, int count) {
  if (count == b.element_count) return " in allen Elementen der Platte";
  char place[96], more[64];
  Element_Place(place, sizeof place, b.elements[first], first);
  More_Places(more, sizeof more, count - 1);
  return std::string(" ") + place + more;
}

const char* Check_Name(int check) { return check == 1 ? "Rissnachweis" : "Spannungsnachweis"; }

// The reason check 1 or 2 failed at a place whose bending held, by the
// check's layer values: the layers passed the concrete or one layer its
// strip, the stress check found no stresses for its reinforcement, or no
// reinforcement that keeps the stresses' limits.
int Check_Layers_Reason(int check, const double* layers, int n) {
  bool over = false, over_strip = false, found = true, failed = false;
  for (int l = 0; l < n; ++l) {
    over = over || std::fabs(layers[l] - kBeyondConcrete) < 0.01;
    over_strip = over_strip || std::fabs(layers[l] - kBeyondLayerStrip) < 0.01;
    found = found && std::fabs(layers[l] - kStressesNotFound) > 0.01;
    failed = failed || Failed_Code(layers[l]);
  }
  if (over) return kReasonBeyond;
  if (over_strip) return kReasonBeyondStrip;
  if (check == kCheckCharacteristic && !found) return kReasonUnfound;
  if (check == kCheckCharacteristic && failed) return kReasonExceeded;
  return kReasonNone;
}

// The places of a part where check 1 or 2 was not made (the bending found
// no areas) or failed, by reason, one line per reason found: place(k,
// more) words place k with the further places appended; whole(reason)
// the place of a reason said once for the part, where it holds at most of
// its places.
template <class Place, class Whole>
std::vector<std::string> Check_Reason_Lines(int check, const std::vector<int>& reasons,
                                            Place place, Whole whole) {
  First_Of of[kCheckReasons];
  for (std::size_t k = 0; k < reasons.size(); ++k)
    if (reasons[k] > 0 && reasons[k] < kCheckReasons) of[reasons[k]].Take(static_cast<int>(k));
  std::vector<std::string> out;
  char more[64], text[320];
  const auto line = [&](int reason, const char* how, const char* why) {
    const First_Of& f = of[reason];
    if (f.first < 0) return;
    std::string at;
    if (Failure_Said_Once(f.count, static_cast<int>(reasons.size()))) {
      at = whole(reason);
    } else {
      More_Places(more, sizeof more, f.count - 1);
      at = " " + place(f.first, more);
    }
    std::snprintf(text, sizeof text, "%s%s %s: %s", Check_Name(check), at.c_str(), how, why);
    out.emplace_back(text);
  };
  line(kReasonBending, "nicht geführt"_cp, "Biegebemessung nicht möglich"_cp);
  line(kReasonBeyond, "nicht möglich"_cp, "Bewehrung größer als der Betonquerschnitt"_cp);
  line(kReasonBeyondStrip, "nicht möglich"_cp,
       "Bewehrung einer Lage größer als 2 a b bei ihrem Achsabstand a"_cp);
  line(kReasonUnfound, "nicht geführt"_cp,
       "keine Spannungen mit der Bewehrung der Biegebemessung ermittelbar");
  line(kReasonExceeded, "nicht erfüllt"_cp,
       "Spannungsgrenze auch mit mehr Bewehrung überschritten"_cp);
  return out;
}

}  // namespace

std::vector<std::string> Landing_Design_Failures(const Landing_Result_Block& b) {
  std::vector<std::string> out;
  if (!b.elements || b.element_count <= 0) return out;
  // The shear failures by their reasons, with the bending failed beside
  // them (both) or not (alone), and of all elements whose shear failed.
  First_Of bending, bent_all;
  Shear_Places shear[kShearFailures], both[kShearFailures], sheared_all[kShearFailures];
  int sheared = 0;
  const std::size_t n = static_cast<std::size_t>(b.element_count);
  for (int k = 0; k < b.element_count; ++k) {
    const Landing_Element_Result& e = b.elements[k];
    const bool bent = Landing_Bending_Failed(e);
    const bool failed_shear = Failed_Code(e.shear[kShearRequired]);
    const Shear_Figures f = Element_Shear_Figures(e);
    if (bent && failed_shear)
      both[f.Reason()].Take(k, f, n);
    else if (bent)
      bending.Take(k);
    else if (failed_shear)
      shear[f.Reason()].Take(k, f, n);
    if (bent) bent_all.Take(k);
    if (failed_shear) sheared_all[f.Reason()].Take(k, f, n), ++sheared;
  }
  char place[96], more[64], text[400];
  // A bending failure in most elements is said once for the plate, in
  // every element or from its first with the number of the others, and the
  // shear failures beside it by their reasons; so is a shear failure in
  // most elements, whether their bending failed too or not, with the
  // bending failures beside it. The figures of a shear line are its
  // governing element's, named where it is not the one its place gives.
  const bool whole = Failure_Said_Once(bent_all.count, b.element_count);
  const bool shear_whole = Failure_Said_Once(sheared, b.element_count);
  const auto at_of = [&](int first, int count, bool once) {
    if (once) return Landing_Whole_Place(b, first, count);
    Element_Place(place, sizeof place, b.elements[first], first);
    More_Places(more, sizeof more, count - 1);
    return std::string(" ") + place + more;
  };
  const auto bending_line = [&](const First_Of& f, bool once) {
    if (f.first < 0) return;
    std::snprintf(text, sizeof text, "Biegebemessung%s nicht möglich, Querschnitt vergrößern"_cp,
                  at_of(f.first, f.count, once).c_str());
    out.emplace_back(text);
  };
  const auto shear_line = [&](const Shear_Places& q, const char* what, bool once) {
    if (q.first < 0) return;
    const std::string at = at_of(q.first, q.count, once);
    std::string why = Shear_Why(Element_Shear_Figures(b.elements[q.governing]));
    if (q.governing != q.first || at.find("(Element ") == std::string::npos) {
      Element_Place(place, sizeof place, b.elements[q.governing], q.governing);
      why += std::string(" ") + place;
    }
    std::snprintf(text, sizeof text, "%s%s nicht möglich%s, Querschnitt vergrößern"_cp, what,
                  at.c_str(), why.c_str());
    out.emplace_back(text);
  };
  if (whole || shear_whole) {
    bending_line(bent_all, whole);
    for (const Shear_Places& q : sheared_all)
      shear_line(q, "Querkraftbemessung", Failure_Said_Once(q.count, b.element_count));
    return out;
  }
  bending_line(bending, false);
  for (const Shear_Places& q : shear) shear_line(q, "Querkraftbemessung", false);
  for (const Shear_Places& q : both) shear_line(q, "Biege- und Querkraftbemessung", false);
  return out;
}

int Landing_Shear_Failed_Count(const Landing_Result_Block& b) {
  int n = 0;
  for (int k = 0; b.elements && k < b.element_count; ++k)
    n += Failed_Code(b.elements[k].shear[kShearRequired]);
  return n;
}

std::vector<int> Landing_Design_Reasons(const Landing_Result_Block& b) {
  return Design_Reasons(b.elements, b.element_count, Landing_Bending_Failed,
                        [](const Landing_Element_Result& e) {
                          return Failed_Code(e.shear[kShearRequired]);
                        });
}

std::vector<int> Flight_Check_Reasons(const Flight_Result_Block& b, int check) {
  std::vector<int> out(b.points && b.point_count > 0 ? b.point_count : 0, kReasonNone);
  if (check != 1 && check != 2) return out;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const Flight_Point_Record& p = b.points[k];
    if (Failed_Code(p.as_top) || Failed_Code(p.as_bottom)) {
      out[k] = kReasonBending;
      continue;
    }
    const double layers[] = {p.checks[check].top, p.checks[check].bottom};
    out[k] = Check_Layers_Reason(check, layers, 2);
  }
  return out;
}

std::vector<int> Landing_Check_Reasons(const Landing_Result_Block& b, int check) {
  std::vector<int> out(b.elements && b.element_count > 0 ? b.element_count : 0, kReasonNone);
  if (check != 1 && check != 2) return out;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const Landing_Element_Result& e = b.elements[k];
    if (Landing_Bending_Failed(e)) {
      out[k] = kReasonBending;
      continue;
    }
    double layers[kLayers];
    for (int l = 0; l < kLayers; ++l) layers[l] = e.check[check][Element_Required(l)];
    out[k] = Check_Layers_Reason(check, layers, kLayers);
  }
  return out;
}

std::vector<std::string> Flight_Checks_Not_Made(const Flight_Result_Block& b, int check) {
  if ((check != 1 && check != 2) || !b.points || !b.positions || b.point_count <= 0) return {};
  const int32_t bit = check == 1 ? FLIGHT_CRACK_FAILED : FLIGHT_STRESS_FAILED;
  if (!(b.status & bit)) return {};
  const std::vector<int> reasons = Flight_Check_Reasons(b, check);
  return Check_Reason_Lines(
      check, reasons,
      [&](int k, const char* more) {
        char place[96];
        std::snprintf(place, sizeof place, "bei s = %.3f m%s", b.positions[k], more);
        return std::string(place);
      },
      [&](int reason) {
        std::vector<char> at(reasons.size(), 0);
        for (std::size_t k = 0; k < reasons.size(); ++k) at[k] = reasons[k] == reason;
        return Flight_Whole_Place(b, at);
      });
}

std::vector<std::string> Landing_Checks_Not_Made(const Landing_Result_Block& b, int check) {
  if ((check != 1 && check != 2) || !b.elements || b.element_count <= 0) return {};
  const int32_t bit = check == 1 ? LANDING_CRACK_FAILED : LANDING_STRESS_FAILED;
  if (!(b.flags & bit)) return {};
  const std::vector<int> reasons = Landing_Check_Reasons(b, check);
  const auto place = [&](int k, const char* more) {
    char text[96];
    Element_Place(text, sizeof text, b.elements[k], k);
    return std::string(text) + more;
  };
  return Check_Reason_Lines(check, reasons, place, [&](int reason) {
    int first = -1, count = 0;
    for (std::size_t k = 0; k < reasons.size(); ++k)
      if (reasons[k] == reason && count++ == 0) first = static_cast<int>(k);
    return Landing_Whole_Place(b, first, count);
  });
}

std::string Flight_Slenderness_Failure(const Stairs_Record* r, const Flight_Result_Block& b) {
  if (!r || !(b.status & FLIGHT_DESIGNED) || b.point_count <= 0 || !b.points) return {};
  if (!r->bar_options) return {};
  const Bar_Options_Record& o = *r->bar_options;
  // The switch the flight design ran the check by.
  if ((r->materials.en1992_1_1 ? o.Ec2_Deflection_Check : o.Din_Deflection_Check) == 0) return {};
  const double value = b.slenderness, allowed = b.allowed_slenderness;
  // The verdict of the slenderness block, with its tolerance.
  if (value > 0.001 && value < allowed + 0.001) return {};
  const bool en = r->design_code == 2;
  const char* rule = !en                    ? "DIN 1045-1, 11.3.2"
                     : Recommended_Values(r) ? "EN 1992-1-1, 7.4.2"
                                             : "EN 1992-1-1 mit NA, 7.4.2";
  char text[160];
  if (!(value > 0.001))
    std::snprintf(text, sizeof text, "Biegeschlankheit nicht ermittelbar (%s)", rule);
  else if (en)
    std::snprintf(text, sizeof text, "Biegeschlankheit l/d = %.2f > zul l/d = %.2f (%s)", value,
                  allowed, rule);
  else
    std::snprintf(text, sizeof text, "Biegeschlankheit li/d = %.1f > zul li/d = %.1f (%s)", value,
                  allowed, rule);
  return text;
}

bool Flight_Crack_Table_Note(const Stairs_Record* r, const Flight_Result_Block* b, char* text,
                             std::size_t size) {
  if (text && size) text[0] = '\0';
  if (!r || !r->bar_options || !Recommended_Values(r) || r->bar_options->Ec2_Crack_Method != 1)
    return false;
  if (!b || !b->points || !b->positions) return false;
  const double lowest = Crack_Table_Lowest_Stress_EN();
  double sigma = lowest, ds = 0.0, s = 0.0;
  const char* face = nullptr;
  for (int k = 0; k < b->point_count; ++k) {
    const Flight_Point_Record& p = b->points[k];
    const double sigmas[2] = {p.crack_sigma_s_top, p.crack_sigma_s_bottom};
    const double limits[2] = {p.crack_ds_limit_top, p.crack_ds_limit_bottom};
    for (int j = 0; j < 2; ++j) {
      if (!(sigmas[j] > 0.001) || !(sigmas[j] < sigma) || !(limits[j] > 0.0)) continue;
      sigma = sigmas[j];
      ds = limits[j];
      s = b->positions[k];
      face = j == 0 ? "oben" : "unten";
    }
  }
  if (!face) return false;
  // The table value phi*s is read at the layer's steel stress; the layer's
  // limit diameter phi_s is phi*s scaled by eq. (7.6N).
  const Bar_Options_Record& o = *r->bar_options;
  const double wk = face[0] == 'o' ? Outer_Crack_Width(o) : o.Ec2_Crack_Width;
  const double table = Crack_Table_Diameter_EN(sigma, wk).limit;
  if (text && size)
    std::snprintf(text, size,
                  "Grenzdurchmesser %s*s = %.1f mm für %ss = %.0f N/mm² bei s = %.3f m %s "
                  "extrapoliert (EN 1992-1-1, Tabelle 7.2N bis %.0f N/mm², wk = %.2f mm): "
                  "%ss = %.1f mm"_cp,
                  cp850::symbols::kDiameter, table, cp850::symbols::kSigma, sigma, s,
                  face, lowest, wk, cp850::symbols::kDiameter, ds);
  return true;
}

Shear_Requirement Flight_Shear_Requirement(const Flight_Result_Block* b) {
  Shear_Requirement q;
  if (!b || b->point_count <= 0 || !b->positions || !b->points) return q;
  // Of values equal but for rounding the first place, as the tables keep it.
  for (int k = 0; k < b->point_count; ++k)
    if (b->points[k].asb_max - q.asb > Document_Tie_Tolerance(b->points[k].asb_max, q.asb)) {
      q.asb = b->points[k].asb_max;
      q.s = b->positions[k];
    }
  if (q.asb <= 0.001) q = Shear_Requirement{};
  return q;
}

Shear_Requirement Landing_Shear_Requirement(const Landing_Result_Block* b) {
  Shear_Requirement q;
  if (!b || b->element_count <= 0 || !b->elements) return q;
  for (int k = 0; k < b->element_count; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    if (e.asb_governing - q.asb > Document_Tie_Tolerance(e.asb_governing, q.asb)) {
      q.asb = e.asb_governing;
      q.x = 0.01 * e.x;
      q.y = 0.01 * e.y;
    }
  }
  if (q.asb <= 0.001) q = Shear_Requirement{};
  return q;
}

double Landing_Block_Thickness(const Stairs_Record* r, int k,
                               const Analysed_Stairs_Geometry& geometry) {
  if (!r) return 0.0;
  const int parts = std::min(r->calc_state, kFlightTypesMax);
  for (int part = 0; part < parts; ++part) {
    Landing_Choice c{};
    if (Select_Landing_Block(r, part, k, &c, geometry)) return c.thickness;
  }
  return 0.0;
}

bool Shear_Slab_Depth_Note(const Stairs_Record* r, double h, char* text, std::size_t size,
                           bool* failure) {
  if (failure) *failure = false;
  if (!text || size == 0) return false;
  text[0] = '\0';
  if (!r || !(h > 0.0)) return false;
  constexpr double kTol = 0.0005;
  if (Recommended_Eurocode_Values(r)) {
    if (h >= 20.0 - kTol) return false;
    if (failure) *failure = true;
    std::snprintf(text, size,
                  "Plattendicke h = %.0f mm unter der Mindestdicke von Platten mit "
                  "Querkraftbewehrung: 200 mm (EN 1992-1-1, 9.3.2 (1))",
                  10.0 * h);
    return true;
  }
  const char* rule = Eurocode_Set(r) ? "EN 1992-1-1 mit NA, 9.3.2 (1)" : "DIN 1045-1, 13.3.1";
  if (h < 16.0 - kTol) {
    // Not even bent-up bars: no shear reinforcement of any kind.
    if (failure) *failure = true;
    std::snprintf(text, size,
                  "Plattendicke h = %.1f cm unter der Mindestdicke von Platten mit "
                  "Querkraftbewehrung: 16 cm mit aufgebogenen Stäben, 20 cm mit Bügeln (%s)"_cp,
                  h, rule);
  } else if (h < 20.0 - kTol)
    std::snprintf(text, size,
                  "Plattendicke h = %.1f cm unter der Mindestdicke von Platten mit Bügeln als "
                  "Querkraftbewehrung: 20 cm (%s)"_cp,
                  h, rule);
  else
    return false;
  return true;
}

bool Shear_Design_Printed(const Stairs_Record* r) {
  if (!r || !r->bar_options || !r->print_bending_design || !r->print_shear_design) return false;
  const Bar_Options_Record& o = *r->bar_options;
  return (r->materials.en1992_1_1 ? o.Ec2_Shear_Design : o.Din_Shear_Design) != 0;
}

bool Flight_Type_Results_Printed(const Stairs_Record* r, int type) {
  if (!r || !r->print_check_results || !r->print_flight) return false;
  const int filter = type == 0   ? r->print_flight_lower
                     : type == 1 ? r->print_flight_upper
                                 : r->print_flight_intermediate;
  return filter != 0;
}

void Write_Shear_Findings(std::FILE* errors, const Stairs_Record* r,
                          const Stairs_Calc_Context& context) {
  if (!errors || !r) return;
  char note[240];
  // printed: the document prints the part's shear design, and with it its
  // warnings; a slab that may have no shear reinforcement fails whatever it
  // prints.
  const auto depth_note = [&](const char* part, double h, bool printed) {
    bool failure = false;
    if (Shear_Slab_Depth_Note(r, h, note, sizeof note, &failure) && (failure || printed))
      std::fprintf(errors, " %s: %s: %s\n", failure ? "Fehler" : "Warnung", part, note);
  };
  const bool shear = Shear_Design_Printed(r);
  const int flights = std::min(r->calc_state, kFlightTypesMax);
  for (int i = 0; i < flights; ++i) {
    const Shear_Requirement q = Flight_Shear_Requirement(&r->flight_results[i]);
    if (!(q.asb > 0.0)) continue;
    char part[48];
    Flight_Part_Name(part, sizeof part, r, i);
    const bool printed = shear && Flight_Type_Results_Printed(r, i);
    if (printed)
      std::fprintf(
          errors,
          " Warnung: %s: Querkraftbewehrung erforderlich (asb = %.2f cm²/m² bei s = %.3f m)\n"_cp,
          part, q.asb, q.s);
    depth_note(part, r->slab_thickness, printed);
  }
  const int landings = std::min(r->landing_result_count, kLandingBlocksMax);
  for (int j = 0; j < landings; ++j) {
    const Landing_Result_Block& b = r->landing_results[j];
    if (!b.analysed) continue;
    const Shear_Requirement q = Landing_Shear_Requirement(&b);
    if (!(q.asb > 0.0)) continue;
    char part[32];
    std::snprintf(part, sizeof part, "Podestplatte %d", j + 1);
    const bool printed = shear && r->print_check_results && r->print_landings;
    if (printed)
      std::fprintf(errors,
                   " Warnung: %s: Querkraftbewehrung erforderlich (asb = %.2f cm²/m² bei x = "
                   "%.3f m und y = %.3f m)\n"_cp,
                   part, q.asb, q.x, q.y);
    depth_note(part, Landing_Block_Thickness(r, j, context.geometry), printed);
  }
}

// ---- where a crack check is refused -----------------------------------------

namespace {

// The refusal that asks the most of the ones given: the smallest limit.
void Take_Tightest(Crack_Refusal& kept, const Crack_Refusal& t) {
  if (t.diameter > 0.0 && (!(kept.diameter > 0.0) || t.limit < kept.limit)) kept = t;
}

// The runs of failed points along the flight: " bei s = 1.234 bis 1.844 m"
// for one run, a single point alone, at most three runs and the number of
// points beyond them.
std::string Flight_Runs(const Flight_Result_Block& b, const std::vector<char>& failed) {
  std::vector<std::pair<int, int>> runs;
  for (int k = 0; k < b.point_count; ++k) {
    if (!failed[k]) continue;
    if (!runs.empty() && runs.back().second == k - 1)
      runs.back().second = k;
    else
      runs.emplace_back(k, k);
  }
  std::string text = " bei s =";
  int beyond = 0;
  char part[64];
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto [from, to] = runs[i];
    if (i >= 3) {
      beyond += to - from + 1;
      continue;
    }
    if (i > 0) text += i + 1 == std::min<std::size_t>(runs.size(), 3) ? " und" : ",";
    if (from == to)
      std::snprintf(part, sizeof part, " %.3f m", b.positions[from]);
    else
      std::snprintf(part, sizeof part, " %.3f bis %.3f m", b.positions[from], b.positions[to]);
    text += part;
  }
  More_Places(part, sizeof part, beyond);
  return text + part;
}

// Whether the failure's cause is a bar that Table 7.2N refused.
bool Table_Refusal_Stated(const Stairs_Record* r, double code, const Crack_Refusal& refusal) {
  return refusal.diameter > 0.0 && !Table_Cause(r, code, refusal, false).empty();
}

// The failure's line: what failed, where, its cause, what would meet it.
std::string Crack_Failure_Line(const Stairs_Record* r, const Crack_Failure_Extent& x, bool load) {
  if (x.failed <= 0) return {};
  std::string text = load ? Crack_Load_Failure(r, x.code, x.refusal, x.place.c_str())
                          : Crack_Minimum_Failure(r, x.code, x.refusal, x.place.c_str());
  if (Table_Refusal_Stated(r, x.code, x.refusal)) text += Crack_Refusal_Remedy(r, x.refusal, load);
  return text;
}

}  // namespace

std::string Crack_Refusal_Remedy(const Stairs_Record* r, const Crack_Refusal& t, bool load) {
  if (!(t.diameter > 0.0) || !(t.limit > 0.0)) return {};
  using cp850::symbols::kDiameter;
  using cp850::symbols::kLessEqual;
  // A bar or an axis distance is named only where the layer keeps the cover
  // the document checks for its bar: an axis distance a >= cnom + ds/2.
  const auto keeps_cover = [r](double axis_cm, double ds_mm) {
    return !(axis_cm > 0.0) || axis_cm >= Least_Cover_Axis_Distance(r, ds_mm) - 1e-9;
  };
  // The largest standard bar within the limit diameter (as computed, never
  // the limit rounded) that keeps it at the layer's axis distance.
  double bar = 0.0;
  for (double d : kStandard_Diameter) {
    const double mm = std::round(10000.0 * d) / 10.0;  // the table's metres as mm
    if (mm <= t.limit && keeps_cover(t.axis, mm)) bar = mm;
  }
  char text[240];
  if (bar > 0.0)
    std::snprintf(text, sizeof text, "; erfüllt mit %s %s %ss, z. B. %s %g mm"_cp, kDiameter,
                  kLessEqual, kDiameter, kDiameter, bar);
  else
    std::snprintf(text, sizeof text, "; erfüllt mit %s %s %ss"_cp, kDiameter, kLessEqual,
                  kDiameter);
  std::string out = text;
  // The limit of the minimum grows as the face's axis distance shrinks
  // (eqs. 7.6N and 7.7N: phi_s in proportion to 1 / (h - d)): the axis
  // distance at which the bar itself is the limit, rounded down, where the
  // bar keeps its cover there; the least that keeps it is named with it.
  if (!load && t.equation != crack_equation_none && t.axis > 0.0) {
    const double axis = std::floor(100.0 * t.axis * t.limit / t.diameter + 1e-9) / 100.0;
    double c_nom = 0.0;
    const double least = Least_Cover_Axis_Distance(r, t.diameter, &c_nom);
    if (!(least > 0.0))
      std::snprintf(text, sizeof text, " oder einem Achsabstand h - d %s %.2f cm (statt %.2f cm)",
                    kLessEqual, axis, t.axis);
    else if (axis >= std::ceil(100.0 * least - 1e-9) / 100.0)
      std::snprintf(text, sizeof text,
                    " oder einem Achsabstand h - d %s %.2f cm (statt %.2f cm, mindestens %.2f cm "
                    "für cnom = %g mm)"_cp,
                    kLessEqual, axis, t.axis, std::ceil(100.0 * least - 1e-9) / 100.0, c_nom);
    else
      text[0] = '\0';
    out += text;
  }
  return out;
}

Crack_Failure_Extent Flight_Crack_Failure_Extent(const Flight_Result_Block* b, bool load) {
  Crack_Failure_Extent x;
  if (!b || b->point_count <= 0 || !b->points || !b->positions) return x;
  std::vector<char> failed(static_cast<std::size_t>(b->point_count), 0);
  for (int k = 0; k < b->point_count; ++k) {
    const Flight_Point_Record& p = b->points[k];
    // A point whose bending design failed was not checked: its own reason.
    if (Failed_Code(p.as_top) || Failed_Code(p.as_bottom)) continue;
    ++x.checked;
    if (!Flight_Point_Crack_Failed(p, load)) continue;
    failed[k] = 1;
    if (x.failed++ == 0) x.code = Flight_Point_Crack_Code(p, load);
    Take_Tightest(x.refusal, load ? p.crack_load_refusal : p.crack_min_refusal);
  }
  if (x.failed == 0) return x;
  x.whole = x.failed == x.checked;
  if (x.whole)
    x.place = x.checked == b->point_count ? " an allen Stellen des Laufs"
                                          : " an allen nachgewiesenen Stellen des Laufs";
  else
    x.place = Flight_Runs(*b, failed);
  return x;
}

Crack_Failure_Extent Landing_Crack_Failure_Extent(const Landing_Result_Block* b, bool load) {
  Crack_Failure_Extent x;
  if (!b || b->element_count <= 0 || !b->elements) return x;
  int first = -1;
  for (int k = 0; k < b->element_count; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    if (Landing_Bending_Failed(e)) continue;
    ++x.checked;
    if (!Landing_Element_Crack_Failed(e, load)) continue;
    if (x.failed++ == 0) first = k, x.code = Landing_Element_Crack_Code(e, load);
    Take_Tightest(x.refusal, load ? e.crack_load_refusal : e.crack_min_refusal);
  }
  if (x.failed == 0) return x;
  x.whole = x.failed == x.checked;
  if (x.whole) {
    x.place = x.checked == b->element_count ? " in allen Elementen der Platte"
                                            : " in allen nachgewiesenen Elementen der Platte";
  } else {
    char place[96], more[64];
    Element_Place(place, sizeof place, b->elements[first], first);
    More_Places(more, sizeof more, x.failed - 1);
    x.place = std::string(" ") + place + more;
  }
  return x;
}

std::string Flight_Crack_Failure(const Stairs_Record* r, const Flight_Result_Block* b, bool load) {
  return Crack_Failure_Line(r, Flight_Crack_Failure_Extent(b, load), load);
}

std::string Landing_Crack_Failure(const Stairs_Record* r, const Landing_Result_Block* b,
                                  bool load) {
  return Crack_Failure_Line(r, Landing_Crack_Failure_Extent(b, load), load);
}
