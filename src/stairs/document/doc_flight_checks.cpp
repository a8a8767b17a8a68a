// Result body: reinforcement and check results of a check of a flight type,
// its maximum values, the summary of the checks and the slenderness check.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "document/headlines.hpp"
#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/table.hpp"
#include "baropts/bar_options.hpp"
#include "host/layout.h"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// The values of one quantity at the points.
using Point_Value = double (*)(const Flight_Point_Record& p, int slot);

std::vector<double> Gather(const Flight_Result_Block* b, int m, int slot, Point_Value f) {
  std::vector<double> v(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) v[k] = f(b->points[k], slot);
  return v;
}

double Largest_Abs(const std::vector<double>& v) {
  double r = 0.0;
  for (double x : v) r = std::fmax(r, std::fabs(x));
  return r;
}

bool Any_Above(const std::vector<double>& v) {
  for (double x : v)
    if (x > kPresent) return true;
  return false;
}

bool Any_Abs_Above(const std::vector<double>& v) {
  for (double x : v)
    if (std::fabs(x) > kPresent) return true;
  return false;
}

// Height factor R / largest value, when both are present.
double Height_To_R(double r, double largest) {
  return r > kPresent && largest > kPresent ? r / largest : -1.0;
}

double Top(const Flight_Point_Record& p, int j) { return p.checks[j].top; }
double Bottom(const Flight_Point_Record& p, int j) { return p.checks[j].bottom; }
double Delta_Top(const Flight_Point_Record& p, int j) { return p.checks[j].delta_top; }
double Delta_Bottom(const Flight_Point_Record& p, int j) { return p.checks[j].delta_bottom; }
double Asb(const Flight_Point_Record& p, int) { return p.asb; }
double Ved(const Flight_Point_Record& p, int) { return p.ved; }
double Vrd(const Flight_Point_Record& p, int) { return p.vrd_max; }
double Ved_Ratio(const Flight_Point_Record& p, int) { return p.ved_ratio; }
double Ved_Vrdc_Ratio(const Flight_Point_Record& p, int) { return p.ved_vrdc_ratio; }
double Crack_Top(const Flight_Point_Record& p, int) { return p.as_top_crack; }
double Crack_Bottom(const Flight_Point_Record& p, int) { return p.as_bottom_crack; }
// Each layer its own minimum or its own refusal.
double Min_Top(const Flight_Point_Record& p, int) { return p.as_top_min; }
double Min_Bottom(const Flight_Point_Record& p, int) { return p.as_bottom_min; }
double Steel_Top(const Flight_Point_Record& p, int) { return p.sigma_s_top; }
double Steel_Bottom(const Flight_Point_Record& p, int) { return p.sigma_s_bottom; }
double Concrete(const Flight_Point_Record& p, int) { return p.sigma_c; }
double Gov_Top(const Flight_Point_Record& p, int) { return p.as_top_max; }
double Gov_Bottom(const Flight_Point_Record& p, int) { return p.as_bottom_max; }
double Gov_Delta_Top(const Flight_Point_Record& p, int) { return p.delta_as_top_max; }
double Gov_Delta_Bottom(const Flight_Point_Record& p, int) { return p.delta_as_bottom_max; }
double Rho(const Flight_Point_Record& p, int) { return p.rho_s; }
double Gov_Asb(const Flight_Point_Record& p, int) { return p.asb_max; }

// One column of a point table.
struct Column_Def {
  const char* head;
  const char* unit;
  int width, decimals;
  Point_Value value;  // null: the abscissa
  int marker;
  // A column whose values may hold a failure code (below -0.1): such a
  // cell reads "Fehler", never a negative area.
  bool failure_text = false;
  // A column of values found only where the bending design found areas:
  // its cell reads "Fehler" at a point whose bending design failed.
  bool needs_design = false;
  // A refusal at every point checked, said once under the table: its
  // cells read "Fehler", but keep no row of the minimal table and choose
  // no extreme of it.
  bool said_once = false;
  // A column of values found only where the check found its areas (the
  // stresses): its cell reads "Fehler" at a point whose check failed.
  bool needs_check = false;
  // A column of the crack check's own areas: its failures have an extent of
  // their own (said_once), which a row's reason said once does not cover.
  bool crack = false;
};

bool Bending_Failed(const Flight_Point_Record& p) { return p.as_top < -0.1 || p.as_bottom < -0.1; }

bool Failed_Value(double v) { return v < -0.1; }

bool Check_Failed(const Flight_Point_Record& p, int slot) {
  return Failed_Value(p.checks[slot].top) || Failed_Value(p.checks[slot].bottom);
}

// Why a point's governing reinforcement fails: its design's reason, else
// that of the crack or the stress check, else a crack check that failed.
std::vector<int> Flight_Summary_Reasons(const Flight_Result_Block& b) {
  std::vector<int> out = Flight_Design_Reasons(b);
  const std::vector<int> crack = Flight_Check_Reasons(b, 1), stress = Flight_Check_Reasons(b, 2);
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (out[k] != kReasonNone) continue;
    const Flight_Point_Record& p = b.points[k];
    out[k] = crack[k] != kReasonNone ? crack[k] : stress[k];
    if (out[k] == kReasonNone &&
        (Failed_Value(p.as_top_crack) || Failed_Value(p.as_bottom_crack) ||
         Failed_Value(p.as_top_min) || Failed_Value(p.as_bottom_min)))
      out[k] = kReasonCrack;
  }
  return out;
}

// The cells of a table over the result points: per column its values and
// the rows whose cell reads "Fehler", and what its minimal table chooses its
// rows by. said: per point, whether the reason it fails for (reasons) is
// said once for the flight: its cells read "Fehler" but keep no row of the
// minimal table (a crack column's own failure aside, unless the point's
// bending failed).
struct Point_Cells {
  std::vector<std::vector<double>> values;      // per column (empty: the abscissa)
  std::vector<std::vector<char>> cell_failed;   // per column
  std::vector<char> column_failed;              // per column: some cell reads "Fehler"
  std::vector<char> failed_rows;                // rows a minimal table keeps for a failure
  std::vector<const double*> numbers;           // the columns of figures it chooses by
  std::vector<const std::vector<char>*> words;  // their cells that read "Fehler"
};

void Fill_Point_Cells(const Flight_Doc_Context* c, int slot, const std::vector<Column_Def>& defs,
                      const std::vector<int>& reasons, Point_Cells* t) {
  const std::vector<char> said = Said_Once_Rows(reasons);
  const int m = Flight_Point_Count(c->block);
  const std::size_t n = defs.size();
  t->values.assign(n, {});
  t->cell_failed.assign(n, std::vector<char>(static_cast<size_t>(m), 0));
  t->column_failed.assign(n, 0);
  t->failed_rows.assign(static_cast<size_t>(m), 0);
  for (std::size_t i = 0; i < n; ++i) {
    const Column_Def& s = defs[i];
    if (!s.value) continue;
    std::vector<double>& v = t->values[i];
    v.resize(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) {
      const Flight_Point_Record& p = c->block->points[k];
      v[k] = s.value(p, slot);
      const bool undone =
          (s.needs_design && Bending_Failed(p)) || (s.needs_check && Check_Failed(p, slot));
      const bool cell = (s.failure_text && Failed_Value(v[k])) || undone;
      t->cell_failed[i][k] = cell;
      if (!cell) continue;
      t->column_failed[i] = 1;
      const bool row_said = k < static_cast<int>(said.size()) && said[k] &&
                            (!s.crack || reasons[k] == kReasonBending);
      if (row_said) continue;
      if (!s.said_once || undone) t->failed_rows[k] = 1;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (defs[i].said_once) continue;
    t->numbers.push_back(defs[i].value ? t->values[i].data() : c->block->positions);
    t->words.push_back(t->column_failed[i] ? &t->cell_failed[i] : nullptr);
  }
}

// The rows a minimal table of the columns writes (Minimal_Table_Rows): the
// extremes of its figures, its failed rows and the rows keep marks, where
// its check gives a figure that the flight's summary or a note names at
// that place. Empty for a full table.
std::vector<int> Point_Table_Mask(const Flight_Doc_Context* c, const Point_Cells& t,
                                  const std::vector<char>* keep) {
  if (!(Table_Flag_Word(c->record) & 0x100)) return {};
  std::vector<char> rows = t.failed_rows;
  if (keep)
    for (std::size_t k = 0; k < rows.size() && k < keep->size(); ++k) rows[k] |= (*keep)[k];
  return Minimal_Table_Rows(static_cast<int>(rows.size()), t.numbers, rows, t.words);
}

// Table over the result points of the columns; a line instead when memory
// runs out. A minimal table keeps the rows keep marks too.
void Write_Point_Table(FILE* doc, const Flight_Doc_Context* c, int slot,
                       const std::vector<Column_Def>& defs,
                       const std::vector<int>& reasons = {},
                       const std::vector<char>* keep = nullptr) {
  const int m = Flight_Point_Count(c->block);
  const int n = static_cast<int>(defs.size());
  UVD_Table_Column* columns = nullptr;
  if (n > 16 || Alloc_Table_Columns(16, &columns) == nullptr) {
    Write_Flight_Note(doc, "Tabelle nicht ausgegeben: zu wenig Speicher");
    return;
  }
  Point_Cells t;
  Fill_Point_Cells(c, slot, defs, reasons, &t);
  // Cells of the columns that show a failure as text.
  constexpr int kCell = 12;
  std::vector<std::vector<char>> texts(defs.size());
  for (int i = 0; i < n; ++i) {
    const Column_Def& s = defs[i];
    const double* values = s.value ? t.values[i].data() : c->block->positions;
    Set_Flight_Column(&columns[i], s.head, s.unit, s.width, s.decimals, values, s.marker);
    if (!t.column_failed[i]) continue;
    // The column as text: the areas right-aligned, a failed cell as word.
    const int w = std::clamp(s.width - 1, 1, kCell - 1);
    texts[i].assign(static_cast<size_t>(m) * kCell, '\0');
    for (int k = 0; k < m; ++k) {
      char* cell = texts[i].data() + static_cast<size_t>(k) * kCell;
      if (t.cell_failed[i][k])
        std::snprintf(cell, kCell, "%*s", w, "Fehler");
      else
        std::snprintf(cell, kCell, "%*.*f", w, s.decimals, t.values[i][k]);
    }
    std::snprintf(columns[i].unit, sizeof columns[i].unit, "TXT %s", s.unit);
    columns[i].values = texts[i].data();
    columns[i].width = s.width;
    columns[i].decimals = kCell;  // the cell's slot
    columns[i].underline_mode = 0;
  }
  // A failed cell is a text, which the table's own choice of rows passes
  // over, and so is the whole column it stands in: a minimal table's rows
  // are given as a mask, the same the flight's plan of its minimal tables
  // reads.
  int flags = Table_Flag_Word(c->record);
  const std::vector<int> mask = Point_Table_Mask(c, t, keep);
  if (!mask.empty()) flags &= ~0x100;
  UvdTabelle(doc, n, m, columns, mask.empty() ? nullptr : mask.data(), nullptr, 0, flags,
             nullptr, nullptr, 0, nullptr);
  Mem_Free_Null(&columns);
}

void Title_Block(FILE* doc, const char* title, const char* note = nullptr) {
  UVD_reserveSpaceCM(doc, 3.0f);
  if (note)
    File_Printf(doc, "#SHOWTABLE\n0 1 1\n %s\n%s\n0 0 -1 -1\n", title, note);
  else
    File_Printf(doc, "#SHOWTABLE\n0 1 0\n %s\n0 0 -1 -1\n", title);
  std::fputs("#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.8f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
}

// An extreme and the abscissa of the first point where it was found.
struct Extreme {
  double value = 0.0;
  double s = 0.0;
  // Values equal but for rounding keep the first place, as the minimal
  // tables keep the first row of a column's extreme.
  void Larger(double v, double at) {
    if (v - value > Document_Tie_Tolerance(v, value)) {
      value = v;
      s = at;
    }
  }
  void Smaller(double v, double at) {
    if (value - v > Document_Tie_Tolerance(v, value)) {
      value = v;
      s = at;
    }
  }
};

// The governing utilisation of the sections without shear reinforcement,
// V_Ed / V_Rd,c (V_Rd,ct under DIN 1045-1), beside V_Ed / V_Rd,max.
void Write_Resistance_Utilisation(FILE* doc, const Stairs_Record* r, const Extreme& ratio) {
  if (!(ratio.value > kPresent)) return;
  const bool ec2 = r && (r->materials.en1992_1_1 || r->materials.en1992_2);
  File_Printf(doc, " ohne Schubbewehrung:  V╬\\Ed╬r/V╬\\%s╬r = %.3lf bei s = %.3lf m\n"_cp,
              ec2 ? "Rd,c" : "Rd,ct", ratio.value, ratio.s);
}

// The largest values along the flight, each with its place s; a value not
// gathered stays 0 and is not printed.
struct Flight_Maxima {
  Extreme top, bottom, rho, asb, ratio, ratio_c, steel_top, steel_bottom, concrete;
};

// The titled block of the largest values, when there is one to print;
// area is the letter of the reinforcement areas.
void Write_Flight_Maxima(FILE* doc, const Stairs_Record* r, const char* title, const char* area,
                         const Flight_Maxima& x) {
  const bool any = x.top.value > kPresent || x.bottom.value > kPresent ||
                   x.asb.value > kPresent || x.ratio.value > kPresent ||
                   x.steel_top.value > kPresent || x.steel_bottom.value > kPresent ||
                   x.concrete.value < -kPresent;
  if (!any) return;
  File_Printf(doc, "#SHOWTABLE\n0 1 0\n %s\n0 0 -1 -1\n#END_OF_TEXT\n", title);
  UVD_setYPositionCM(doc, 1, -0.8f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  if (x.top.value > kPresent)
    File_Printf(doc, " Bewehrung oben:   %s╬\\so╬r = %.2lf cm²/m bei s = %.3lf m\n"_cp, area,
                x.top.value, x.top.s);
  if (x.bottom.value > kPresent)
    File_Printf(doc, " Bewehrung unten:  %s╬\\su╬r = %.2lf cm²/m bei s = %.3lf m\n"_cp, area,
                x.bottom.value, x.bottom.s);
  if (x.rho.value > kPresent)
    File_Printf(doc, " Bewehrungsgrad:   ╦╬\\s╬r = %.2lf%% bei s = %.3lf m\n"_cp, x.rho.value,
                x.rho.s);
  if (x.asb.value > kPresent)
    File_Printf(doc, " Schubbewehrung:   a╬\\sb╬r = %.2lf cm²/m² bei s = %.3lf m\n"_cp,
                x.asb.value, x.asb.s);
  if (x.ratio.value > kPresent)
    File_Printf(doc, " Schubausnutzung:  V╬\\Ed╬r/V╬\\Rdmx╬r = %.3lf bei s = %.3lf m\n"_cp,
                x.ratio.value, x.ratio.s);
  Write_Resistance_Utilisation(doc, r, x.ratio_c);
  if (x.steel_top.value > kPresent)
    File_Printf(doc, " Stahlzugspannungen oben:   ╠╬\\so╬r = %.2lf MN/m² bei s = %.3lf m\n"_cp,
                x.steel_top.value, x.steel_top.s);
  if (x.steel_bottom.value > kPresent)
    File_Printf(doc, " Stahlzugspannungen unten:  ╠╬\\su╬r = %.2lf MN/m² bei s = %.3lf m\n"_cp,
                x.steel_bottom.value, x.steel_bottom.s);
  if (x.concrete.value < -kPresent)
    File_Printf(doc, " Betondruckspannungen:      ╠╬\\c╬r  = %-6.2lf MN/m² bei s = %.3lf m\n"_cp,
                x.concrete.value, x.concrete.s);
  std::fputs("#END_OF_TEXT\n", doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// How the bending design took the compression zone at the flight's rigid
// ends: the limit of x/d and the points it held at, or, under the
// recommended values, that there is none. Nothing for a flight without a
// rigid end.
void Write_Rigid_End_Note(FILE* doc, const Flight_Doc_Context* c) {
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  const int m = Flight_Point_Count(b);
  if (m < 1 || !r->analysed.filled) return;
  const Flight_Type_Geometry& g = r->analysed.flights[c->flight_type];
  if (g.foot_connection != 1 && g.head_connection != 1) return;
  std::string places;
  double limit = 0.0;
  for (int k = 0; k < m; ++k) {
    if (!(b->points[k].xd_limit > 0.0)) continue;
    limit = b->points[k].xd_limit;
    char at[32];
    std::snprintf(at, sizeof at, "%s s = %.3f m", places.empty() ? " bei" : " und",
                  b->positions[k]);
    places += at;
  }
  char line[200];
  if (limit > 0.0)
    std::snprintf(line, sizeof line,
                  "Druckzonenhöhe an den biegesteifen Enden%s: x/d ¾ %.2f (%s)"_cp,
                  places.c_str(), limit, Rigid_End_Limit_XD_Rule(r));
  else if (Rigid_End_Without_Limit(r))
    std::snprintf(line, sizeof line,
                  "Druckzonenhöhe an den biegesteifen Enden ohne Grenze: linear-elastisch ohne "
                  "Umlagerung (%s)"_cp,
                  Rigid_End_Limit_XD_Rule(r));
  else
    return;
  // What the design reached at each place of the limit, a line each in the
  // note's block.
  std::string note = line;
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    const char* how = nullptr;
    switch (p.xd_state) {
      case kDepthHeld: how = "ohne Druckbewehrung"; break;
      case kDepthHeldWithSteel: how = "mit Druckbewehrung"; break;
      case kDepthSteelIneffective: how = "nicht eingehalten, Druckbewehrung nicht wirksam"; break;
      case kDepthNotHeld: how = "nicht eingehalten"; break;
      case kDepthNotDesigned: how = "Bemessung nicht möglich"_cp; break;
      case kDepthNoCompression: how = "ohne Druckbewehrung"; break;
      default: break;
    }
    if (!how) continue;
    if (p.xd_state == kDepthNotDesigned)
      std::snprintf(line, sizeof line, "\n bei s = %.3f m: %s", b->positions[k], how);
    else
      std::snprintf(line, sizeof line, "\n erreicht bei s = %.3f m: x/d = %.2f %s",
                    b->positions[k], p.xd_reached, how);
    note += line;
    // A limit held by a section that still found no areas (the areas beyond
    // the concrete or the strip of a layer) is no design.
    const bool held = p.xd_state == kDepthHeld || p.xd_state == kDepthHeldWithSteel ||
                      p.xd_state == kDepthNoCompression;
    if (held && Bending_Failed(p))
      note += ", Biegebemessung dennoch nicht möglich"_cp;
    // Under a tension that stretches the whole section the steel of both
    // faces is tension steel: the line says so, and no compression steel.
    if (p.xd_state == kDepthNoCompression)
      note += "\n   unter Längszug ohne Druckzone (Zug im ganzen Querschnitt): a╬\\so╬r und "
              "a╬\\su╬r sind Zugbewehrung"_cp;
  }
  Write_Flight_Note(doc, note.c_str());
}

// The failure of the largest code ratio of the points' areas top and
// bottom beyond the code's largest, with its place; empty where it holds.
std::string Largest_Ratio_Failure(const Stairs_Record* r, const Flight_Result_Block* b, int m,
                                  Point_Value top, Point_Value bottom) {
  Extreme rho;
  int face = kRatioBothFaces;
  for (int k = 0; k < m; ++k) {
    int f = kRatioBothFaces;
    const double v = Code_Reinforcement_Ratio(r, top(b->points[k], kCheckUltimate),
                                              bottom(b->points[k], kCheckUltimate),
                                              r->slab_thickness, &f);
    if (v > rho.value) face = f;
    rho.Larger(v, b->positions[k]);
  }
  char place[48];
  std::snprintf(place, sizeof place, "%s bei s = %.3f m",
                face == kRatioTopFace ? " oben" : face == kRatioBottomFace ? " unten" : "", rho.s);
  return Max_Ratio_Failure_Note(r, rho.value, place);
}

// Where the stress check raised a face's reinforcement above the bending
// design's and governs it: the place of the largest raise, both areas, and the stress
// that made it (Stress_Cause_Line). Empty where the stress check adds nothing.
// The point of a face (0 top, 1 bottom) where the stress check raised the
// bending design's area most and governs it; -1 where it raised none.
int Stress_Raise_Point(const Flight_Result_Block* b, int face) {
  const int m = Flight_Point_Count(b);
  int at = -1;
  double raise = 0.005;  // below the printed figures' last place: no raise
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    const double bending = face == 0 ? p.checks[kCheckUltimate].top : p.checks[kCheckUltimate].bottom;
    const double stress = face == 0 ? p.checks[kCheckCharacteristic].top
                                    : p.checks[kCheckCharacteristic].bottom;
    const double governing = face == 0 ? p.as_top_max : p.as_bottom_max;
    if (Failed_Value(bending) || Failed_Value(stress) || !(stress - bending > raise) ||
        stress < governing - 0.005)
      continue;
    raise = stress - bending;
    at = k;
  }
  return at;
}

std::string Stress_Raise_Note(const Stairs_Record* r, const Flight_Result_Block* b,
                              const Flight_Doc_Selection& shown) {
  const int m = Flight_Point_Count(b);
  if (m < 1 || !r->bar_options) return {};
  std::string note;
  for (int face = 0; face < 2; ++face) {
    const int at = Stress_Raise_Point(b, face);
    if (at < 0) continue;
    const Flight_Point_Record& p = b->points[at];
    const char* index = face == 0 ? "so" : "su";
    const double bending = face == 0 ? p.checks[kCheckUltimate].top : p.checks[kCheckUltimate].bottom;
    const double stress = face == 0 ? p.checks[kCheckCharacteristic].top
                                    : p.checks[kCheckCharacteristic].bottom;
    const double sigma_s = face == 0 ? p.sigma_s_top : p.sigma_s_bottom;
    char line[320];
    std::snprintf(line, sizeof line,
                  "%sSpannungsnachweis maßgebend: a╬\\%s╬r = %.2f cm²/m statt %.2f cm²/m aus der "
                  "Biegebemessung bei s = %.3f m\n"_cp,
                  note.empty() ? "" : "\n ", index, stress, bending, b->positions[at]);
    note += line;
    note += Stress_Cause_Line(r, p.sigma_c, sigma_s, index, &shown);
  }
  return note;
}

}  // namespace

// The stress that made the stress check raise a face's steel: the more
// utilised of the concrete's and that face's steel's (index "so", "su1" …)
// against its limit (a factor of f_ck or f_yk, as the design parameters
// give it).
std::string Stress_Cause_Line(const Stairs_Record* r, double sigma_c, double sigma_s,
                              const char* index, const Flight_Doc_Selection* shown) {
  const Bar_Options_Record* o = r ? r->bar_options : nullptr;
  if (!o) return {};
  const bool ec = r->materials.en1992_1_1 != 0;
  const double limit_c = std::fabs(ec ? o->Ec2_Stress_Limit_Concrete : o->Din_Stress_Limit_Concrete);
  const double limit_s = std::fabs(ec ? o->Ec2_Stress_Limit_Steel : o->Din_Stress_Limit_Steel);
  const double factor_c = std::fabs(ec ? o->Ec2_Stress_Factor_Concrete : o->Din_Stress_Factor_Concrete);
  const double factor_s = std::fabs(ec ? o->Ec2_Stress_Factor_Steel : o->Din_Stress_Factor_Steel);
  const double use_c = limit_c > kPresent ? std::fabs(sigma_c) / limit_c : 0.0;
  const double use_s = limit_s > kPresent ? sigma_s / limit_s : 0.0;
  const bool concrete = limit_c > kPresent && (use_c >= use_s || !(limit_s > kPresent));
  // The limit as the design parameters give it: a factor of the strength
  // ("0.60 fck = 15.00 MN/m²") or a stress alone.
  const double factor = concrete ? factor_c : factor_s, limit = concrete ? limit_c : limit_s;
  char bound[80], line[240];
  if (factor > 0.01)
    std::snprintf(bound, sizeof bound, "%.2f╬/.╬rf╬\\%s╬r = %.2f MN/m²"_cp, factor,
                  concrete ? "ck" : "yk", limit);
  else
    std::snprintf(bound, sizeof bound, "%.2f MN/m²"_cp, limit);
  const bool figure = !shown || (concrete ? shown->concrete_stress : shown->steel_stress);
  if (concrete && figure)
    std::snprintf(line, sizeof line,
                  "  wegen der Betondruckspannung ╠╬\\c╬r = %.2f MN/m² (Grenze |╠╬\\c╬r| ¾ %s)"_cp,
                  sigma_c, bound);
  else if (concrete)
    std::snprintf(line, sizeof line, "  wegen der Betondruckspannung (Grenze |╠╬\\c╬r| ¾ %s)"_cp,
                  bound);
  else if (figure)
    std::snprintf(line, sizeof line,
                  "  wegen der Stahlspannung ╠╬\\%s╬r = %.2f MN/m² (Grenze ╠╬\\%s╬r ¾ %s)"_cp,
                  index, sigma_s, index, bound);
  else
    std::snprintf(line, sizeof line, "  wegen der Stahlspannung (Grenze ╠╬\\%s╬r ¾ %s)"_cp,
                  index, bound);
  return line;
}

namespace {

// Where V_Ed passed the bound 0.5 b_w d nu f_cd, the column V_Rdmx holds
// that bound: the note names the stretches of those points once, with the
// figures of the point furthest beyond it, apart from the struts'
// resistance. Empty where no point passed it.
std::string Web_Bound_Note(const Flight_Result_Block* b) {
  const int m = Flight_Point_Count(b);
  std::vector<char> at(static_cast<size_t>(m), 0);
  int governing = -1, count = 0;
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    if (!p.vrd_max_bound || !(p.vrd_max > 0.0)) continue;
    at[k] = 1;
    ++count;
    const Flight_Point_Record* g = governing < 0 ? nullptr : &b->points[governing];
    if (!g || std::fabs(p.ved) / p.vrd_max > std::fabs(g->ved) / g->vrd_max) governing = k;
  }
  if (governing < 0) return {};
  const Flight_Point_Record& g = b->points[governing];
  char figures[200], place[40] = "";
  if (count > 1) std::snprintf(place, sizeof place, " bei s = %.3f m", b->positions[governing]);
  std::snprintf(figures, sizeof figures,
                ": V╬\\Ed╬r = %.2f kN/m > 0.5╬/.╬rb╬\\w╬r╬/.╬rd╬/.╬rÃ╬/.╬rf╬\\cd╬r = %.2f kN/m%s"_cp,
                std::fabs(g.ved), g.vrd_max, place);
  return "Grenze der Querkraft" + Flight_Stretches(*b, at) + figures +
         "\n  (EN 1992-1-1, 6.2.2 (6)): in der Spalte V╬\\Rdmx╬r steht dort diese Grenze, "
         "nicht der Widerstand der Druckstreben"_cp;
}

// ---- reinforcement and check results of a check -----------------------------------

// The graphic of check slot's areas along the flight, with its shear
// reinforcement and utilisation, the crack check's and the stresses where
// the check has them.
void Write_Check_Graphic(FILE* doc, Flight_Doc_Context* c, int slot) {
  const Flight_Result_Block* b = c->block;
  const Flight_Doc_Selection& sel = c->selection;
  const int m = Flight_Point_Count(b);
  const bool base = (b->status & FLIGHT_BASE_REINFORCEMENT) != 0;
  const std::vector<double> top = Gather(b, m, slot, Top), bottom = Gather(b, m, slot, Bottom);
  const std::vector<double> dtop = Gather(b, m, slot, Delta_Top);
  const std::vector<double> dbottom = Gather(b, m, slot, Delta_Bottom);
  const std::vector<double> asb = Gather(b, m, slot, Asb);
  const std::vector<double> ratio = Gather(b, m, slot, Ved_Ratio);
  const std::vector<double> ctop = Gather(b, m, slot, Crack_Top);
  const std::vector<double> cbottom = Gather(b, m, slot, Crack_Bottom);
  const std::vector<double> mtop = Gather(b, m, slot, Min_Top);
  const std::vector<double> mbottom = Gather(b, m, slot, Min_Bottom);
  const std::vector<double> stop = Gather(b, m, slot, Steel_Top);
  const std::vector<double> sbottom = Gather(b, m, slot, Steel_Bottom);
  const std::vector<double> conc = Gather(b, m, slot, Concrete);

  const bool delta_present = base && (Any_Above(dtop) || Any_Above(dbottom));
  const bool shear_present = slot == 0 && sel.shear && Any_Above(asb);
  const bool crack_present = slot == 1 && sel.crack_width && (Any_Above(ctop) || Any_Above(cbottom));
  const bool restraint_present =
      slot == 1 && sel.restraint && (Any_Above(mtop) || Any_Above(mbottom));
  const bool steel_present =
      slot == 2 && sel.steel_stress && (Any_Abs_Above(stop) || Any_Abs_Above(sbottom));
  const bool concrete_present = slot == 2 && sel.concrete_stress && Any_Abs_Above(conc);

  const double R = c->values.largest_reinf;
  Flight_Record_Def defs[kFlightGraphicRecords];
  int count = 0;
  auto add = [&](int kind, int sixth, Flight_Series_Def first, Flight_Series_Def second) {
    if (count >= kFlightGraphicRecords) return;
    defs[count++] = Flight_Record_Def{kind, sixth, first, second};
  };
  const Flight_Series_Def none{"", "", nullptr, nullptr, -1.0};
  add(0, 0, {"a", "su", bottom.data(), nullptr, -1.0}, {"a", "so", top.data(), nullptr, -1.0});
  if (delta_present)
    add(0, 0, {"úa"_cp, "su", dbottom.data(), nullptr, -1.0},
        {"úa"_cp, "so", dtop.data(), nullptr, -1.0});
  if (shear_present)
    add(0, 0, none, {"a", "sb", asb.data(), nullptr, Height_To_R(R, Largest_Abs(asb))});
  if (slot == 0 && sel.shear)
    add(3, 1, none, {"VEd/VRd", "", ratio.data(), nullptr, c->values.ved_factor});
  if (crack_present)
    add(0, 0, {"a", "su,ste", cbottom.data(), nullptr, -1.0},
        {"a", "so,ste", ctop.data(), nullptr, -1.0});
  if (restraint_present)
    add(0, 0, {"a", "su,min", mbottom.data(), nullptr, -1.0},
        {"a", "so,min", mtop.data(), nullptr, -1.0});
  if (steel_present) {
    const double f = c->values.steel_stress_factor;
    add(3, 1, {"╠"_cp, "su", sbottom.data(), nullptr, f}, {"╠"_cp, "so", stop.data(), nullptr, f});
  }
  if (concrete_present)
    add(3, 1, none, {"╠"_cp, "c", conc.data(), nullptr, c->values.concrete_stress_factor});

  std::string first = " Bewehrung [cm╬/2╬r/m"_cp;
  if (shear_present) first += ", cm╬/2╬r/m╬/2╬r"_cp;
  // Only a graphic that draws stresses has their unit.
  if (steel_present || concrete_present) first += ", MN/m╬/2╬r"_cp;
  first += "]\n";
  std::string note;
  if (steel_present || concrete_present)
    note = " Die Spannungen beziehen sich auf die ermittelte Bewehrung dieses Nachweises a╬\\s╬r. "_cp;
  Draw_Flight_Graphic(doc, c, count, defs, 2.0, 4.0, c->values.reinf_scale,
                      Flight_Caption(c, first, note).c_str());
}

// The columns of check slot's table at the points: its areas, the shear
// design's figures, the crack check's areas, the stresses. Every value a
// point could not find reads "Fehler".
std::vector<Column_Def> Check_Columns(const Flight_Doc_Context* c, int slot) {
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  const Flight_Doc_Selection& sel = c->selection;
  const bool base = (b->status & FLIGHT_BASE_REINFORCEMENT) != 0;
  std::vector<Column_Def> cols;
  cols.push_back({"s", "m", 6, 3, nullptr, 0});
  cols.push_back({"a╬\\so╬r"_cp, "cm²/m"_cp, 8, 2, Top, 2, true});
  cols.push_back({"a╬\\su╬r"_cp, "cm²/m"_cp, 8, 2, Bottom, 2, true});
  if (base) {
    cols.push_back({"úa╬\\so╬r"_cp, "cm²/m"_cp, 8, 2, Delta_Top, 0, false, true});
    cols.push_back({"úa╬\\su╬r"_cp, "cm²/m"_cp, 8, 2, Delta_Bottom, 0, false, true});
  }
  if (slot == 0 && sel.shear) {
    cols.push_back({"a╬\\sb╬r"_cp, "cm²/m²"_cp, 8, 2, Asb, 2, true});
    cols.push_back({"V╬\\Ed╬r"_cp, "kN/m", 8, 2, Ved, 0, true});
    cols.push_back({"V╬\\Rdmx╬r"_cp, "kN/m", 8, 2, Vrd, 0, true});
    cols.push_back({"V╬\\Ed╬r/V╬\\Rd╬r"_cp, "", 8, 3, Ved_Ratio, 2, true});
    // The governing utilisation of a section without shear
    // reinforcement, in the term of the code.
    const bool ec2 = r->materials.en1992_1_1 || r->materials.en1992_2;
    cols.push_back({ec2 ? "V╬\\Ed╬r/V╬\\Rd,c╬r"_cp : "V╬\\Ed╬r/V╬\\Rd,ct╬r"_cp, "", 8, 3,
                    Ved_Vrdc_Ratio, 2, true});
  }
  if (slot == 1 && sel.crack_width) {
    cols.push_back({"a╬\\so,ste╬r"_cp, "cm²/m"_cp, 8, 2, Crack_Top, 0, true, true});
    cols.push_back({"a╬\\su,ste╬r"_cp, "cm²/m"_cp, 8, 2, Crack_Bottom, 0, true, true});
  }
  if (slot == 1 && sel.restraint) {
    cols.push_back({"a╬\\so,min╬r"_cp, "cm²/m"_cp, 8, 2, Min_Top, 0, true, true});
    cols.push_back({"a╬\\su,min╬r"_cp, "cm²/m"_cp, 8, 2, Min_Bottom, 0, true, true});
  }
  if (slot == 2 && sel.steel_stress) {
    cols.push_back({"╠╬\\so╬r"_cp, "MN/m²"_cp, 8, 2, Steel_Top, 2, false, true});
    cols.push_back({"╠╬\\su╬r"_cp, "MN/m²"_cp, 8, 2, Steel_Bottom, 2, false, true});
  }
  if (slot == 2 && sel.concrete_stress)
    cols.push_back({"╠╬\\c╬r"_cp, "MN/m²"_cp, 8, 2, Concrete, 2, false, true});
  // No stress stands where the check found no design.
  for (Column_Def& d : cols)
    d.needs_check = d.value == Steel_Top || d.value == Steel_Bottom || d.value == Concrete;
  // A crack refusal at most points checked is said once below.
  if (slot == 1) {
    const bool load = Flight_Crack_Failure_Extent(b, true).whole;
    const bool minimum = Flight_Crack_Failure_Extent(b, false).whole;
    for (Column_Def& d : cols) {
      const bool ste = d.value == Crack_Top || d.value == Crack_Bottom;
      const bool min = d.value == Min_Top || d.value == Min_Bottom;
      d.crack = ste || min;
      d.said_once = (ste && load) || (min && minimum);
    }
  }
  return cols;
}

// A failure at most points, whatever its reason, is said once below the
// table of check slot.
std::vector<int> Check_Reasons(const Flight_Doc_Context* c, int slot) {
  return slot == 0 ? Flight_Design_Reasons(*c->block) : Flight_Check_Reasons(*c->block, slot);
}

// The columns of the summary's table: the governing areas, the ratio and,
// where the shear design is printed, the shear reinforcement.
std::vector<Column_Def> Summary_Columns(const Flight_Doc_Context* c) {
  std::vector<Column_Def> cols;
  cols.push_back({"s", "m", 6, 3, nullptr, 0});
  cols.push_back({"a╬\\so╬r"_cp, "cm²/m"_cp, 8, 2, Gov_Top, 2, true});
  cols.push_back({"a╬\\su╬r"_cp, "cm²/m"_cp, 8, 2, Gov_Bottom, 2, true});
  if (c->block->status & FLIGHT_BASE_REINFORCEMENT) {
    cols.push_back({"úa╬\\so╬r"_cp, "cm²/m"_cp, 8, 2, Gov_Delta_Top, 0, true});
    cols.push_back({"úa╬\\su╬r"_cp, "cm²/m"_cp, 8, 2, Gov_Delta_Bottom, 0, true});
  }
  cols.push_back({"╦╬\\s╬r"_cp, "%", 8, 3, Rho, 2, true});
  if (c->shear_printed) cols.push_back({"a╬\\sb╬r"_cp, "cm²/m²"_cp, 8, 2, Gov_Asb, 2, true});
  return cols;
}

// A cell of an area as a table prints it.
std::string Area_Cell(double v) {
  if (Failed_Value(v)) return "Fehler";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

void Write_Check_Table(FILE* doc, const Flight_Doc_Context* c, int slot) {
  Title_Block(doc, "Bewehrung");
  if (Flight_Point_Count(c->block) > 0)
    Write_Point_Table(doc, c, slot, Check_Columns(c, slot), Check_Reasons(c, slot),
                      &c->keep_rows[slot]);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

}  // namespace

int Write_Flight_Check_Reinforcement(FILE* doc, Flight_Doc_Context* c, int slot) {
  if (!doc || !c || !c->record || !c->block || slot < 0 || slot > 2) return 0;
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  const Flight_Doc_Selection& sel = c->selection;
  const int m = Flight_Point_Count(b);
  static const int kFailBit[3] = {FLIGHT_BENDING_FAILED, FLIGHT_CRACK_FAILED, FLIGHT_STRESS_FAILED};
  const bool failed = (b->status & kFailBit[slot]) != 0;

  if (r->print_graphics_a && r->print_checks_flight_graphic && !failed)
    Write_Check_Graphic(doc, c, slot);
  if (r->print_tables_a && r->print_checks_table) Write_Check_Table(doc, c, slot);

  // Rules the code states as limits that the design breaks: failures of
  // the check, named under its frame.
  std::vector<std::string> rules;
  if (slot == 0) {
    // The ratio of the bending design beyond the code's largest: the
    // figure stays, the frame names it.
    const std::string ratio = Largest_Ratio_Failure(r, b, m, Top, Bottom);
    if (!ratio.empty()) rules.push_back(ratio);
    Write_Rigid_End_Note(doc, c);
    // Where V_Ed passed the bound 0.5 b_w d nu f_cd, the column V_Rdmx holds
    // that bound: the note names it apart from the struts' resistance.
    if (sel.shear)
      if (const std::string note = Web_Bound_Note(b); !note.empty())
        Write_Flight_Note(doc, note.c_str());
  }
  auto reasons = [&] {
    if (slot == 1 && sel.crack_width)
      if (const std::string text = Flight_Crack_Failure(r, b, true); !text.empty())
        Write_Flight_Note(doc, text.c_str());
    if (slot == 1 && sel.restraint)
      if (const std::string text = Flight_Crack_Failure(r, b, false); !text.empty())
        Write_Flight_Note(doc, text.c_str());
  };
  // The stress check that raised the steel names its cause.
  if (slot == 2 && !failed)
    if (const std::string note = Stress_Raise_Note(r, b, c->selection); !note.empty())
      Write_Flight_Note(doc, note.c_str());
  // A limit diameter taken beyond the table's stresses says so.
  if (slot == 1 && sel.crack_width) {
    char line[240];
    if (Flight_Crack_Table_Note(r, b, line, sizeof line)) Write_Flight_Note(doc, line);
  }
  static const char* const kMessage[3] = {
      " ╬H>>>  Fehler bei der Bemessung  <<<\n"_cp,
      " ╬H>>>  Fehler beim Rissnachweis  <<<\n"_cp,
      " ╬H>>>  Fehler beim Spannungsnachweis  <<<\n"_cp,
  };
  // The reasons stand once: below the failure's frame, else below the table.
  if (!failed) {
    if (r->print_tables_a && r->print_checks_table) reasons();
    // A broken rule frames the check although its figures stand: its
    // maxima follow.
    if (!rules.empty()) {
      Write_Flight_Error_Frame(doc, kMessage[slot], slot == 2);
      for (const std::string& text : rules) Write_Flight_Note(doc, text.c_str());
    }
    return 0;
  }
  Write_Flight_Error_Frame(doc, kMessage[slot], slot == 2);
  reasons();
  if (slot == 0)
    for (const std::string& text : Flight_Design_Failures(*b)) Write_Flight_Note(doc, text.c_str());
  else
    for (const std::string& text : Flight_Checks_Not_Made(*b, slot))
      Write_Flight_Note(doc, text.c_str());
  for (const std::string& text : rules) Write_Flight_Note(doc, text.c_str());
  return 1;
}

// ---- maximum values of a check ---------------------------------------------------

void Write_Flight_Check_Maxima(FILE* doc, const Flight_Doc_Context* c, int slot) {
  if (!doc || !c || !c->block || slot < 0 || slot > 3) return;
  const Flight_Result_Block* b = c->block;
  const int m = Flight_Point_Count(b);
  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  Flight_Maxima x;
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    const double s = b->positions[k];
    x.top.Larger(p.checks[slot].top, s);
    x.bottom.Larger(p.checks[slot].bottom, s);
    // Only the figures the check's table prints: the shear design's and
    // the stresses by their own switches.
    if (slot == 0 && c->selection.shear) {
      x.asb.Larger(p.asb, s);
      x.ratio.Larger(p.ved_ratio, s);
      if (!(p.asb > kPresent)) x.ratio_c.Larger(p.ved_vrdc_ratio, s);
    }
    if (slot == 2 && c->selection.steel_stress) {
      x.steel_top.Larger(p.sigma_s_top, s);
      x.steel_bottom.Larger(p.sigma_s_bottom, s);
    }
    if (slot == 2 && c->selection.concrete_stress) x.concrete.Smaller(p.sigma_c, s);
  }
  char title[48];
  std::snprintf(title, sizeof title, "Maximale Bewehrung (NW %d)", slot + 1);
  Write_Flight_Maxima(doc, c->record, title, "a", x);
  UVD_setFlags(doc, 0x380);
}

// ---- summary of the checks -------------------------------------------------------

void Write_Flight_Check_Summary(FILE* doc, Flight_Doc_Context* c) {
  if (!doc || !c || !c->record || !c->block) return;
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  const int m = Flight_Point_Count(b);
  const bool error = (b->status & FLIGHT_CHECK_ERROR) != 0;

  UVD_reserveSpaceCM(doc, 3.0f);
  Write_Outline_Entry(doc, 3, "Zusammenfassung");
  std::fputs("#SHOWTABLE\n1 0 0\n Zusammenfassung\n0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.5f);

  if (r->print_graphics_a && r->print_checks_flight_graphic && !error) {
    const std::vector<double> top = Gather(b, m, 0, Gov_Top), bottom = Gather(b, m, 0, Gov_Bottom);
    const std::vector<double> rho = Gather(b, m, 0, Rho), asb = Gather(b, m, 0, Gov_Asb);
    const double R = c->values.largest_reinf;
    const bool shear = c->shear_printed && Any_Above(asb);
    const Flight_Series_Def none{"", "", nullptr, nullptr, -1.0};
    Flight_Record_Def defs[3];
    int count = 0;
    defs[count++] = {0, 0, {"a", "su", bottom.data(), nullptr, -1.0},
                      {"a", "so", top.data(), nullptr, -1.0}};
    defs[count++] = {0, 0, none, {"╦"_cp, "s", rho.data(), nullptr, Height_To_R(R, Largest_Abs(rho))}};
    if (shear)
      defs[count++] = {0, 0, none,
                        {"a", "sb", asb.data(), nullptr, Height_To_R(R, Largest_Abs(asb))}};
    std::string first = " Bewehrung [cm╬/2╬r/m, %"_cp;
    if (shear) first += ", cm╬/2╬r/m╬/2╬r"_cp;
    first += "]\n";
    Draw_Flight_Graphic(doc, c, count, defs, 2.0, 4.0, c->values.reinf_scale,
                        Flight_Caption(c, first, "").c_str());
  }

  if (r->print_tables_a && r->print_checks_table) {
    // The key says what the ratio's column holds, as its failure says it.
    Title_Block(doc, "Bewehrung", Ratio_Column_Key(r, false).c_str());
    if (m > 0) {
      UVD_setFlags(doc, 0x280);
      Write_Point_Table(doc, c, 0, Summary_Columns(c), Flight_Summary_Reasons(*b));
      UVD_setFlags(doc, 0x380);
    }
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  }

  // Rules the code states as limits, broken by the governing
  // reinforcement, and the slenderness check that follows the summary:
  // failures named under the summary's frame.
  std::vector<std::string> rules;
  {
    const std::string ratio = Largest_Ratio_Failure(r, b, m, Gov_Top, Gov_Bottom);
    if (!ratio.empty()) rules.push_back(ratio);
    const Shear_Requirement shear = Flight_Shear_Requirement(b);
    char place[40];
    std::snprintf(place, sizeof place, " bei s = %.3f m", shear.s);
    Write_Shear_Requirement_Note(doc, r, shear.asb, place, r->slab_thickness, &rules,
                                 c->shear_printed);
    if (c->selection.slenderness)
      if (std::string text = Flight_Slenderness_Failure(r, *b); !text.empty())
        rules.push_back("Nachweis der " + text);
    if (c->selection.stress && !error)
      if (const std::string note = Stress_Raise_Note(r, b, c->selection); !note.empty())
        Write_Flight_Note(doc, note.c_str());
  }
  // A console that fails at an end of the flight fails the flight's design:
  // it is listed under the frame, with the other failures.
  const std::vector<std::string> consoles =
      r->print_consoles ? Console_Failures(r, *b) : std::vector<std::string>{};
  if (error || !consoles.empty() || !rules.empty()) {
    Write_Flight_Error_Frame(doc, " ╬H>>>          Fehler            <<<\n"_cp, 0);
    for (const std::string& text : consoles) Write_Flight_Note(doc, text.c_str());
  }
  if (error) {
    char line[240];
    for (bool load : {true, false})
      if (const std::string text = Flight_Crack_Failure(r, b, load); !text.empty())
        Write_Flight_Note(doc, ("Rissnachweis: " + text).c_str());
    for (const std::string& text : Flight_Design_Failures(*b)) {
      std::snprintf(line, sizeof line, "Bemessung: %s", text.c_str());
      Write_Flight_Note(doc, line);
    }
    for (int check = 1; check <= 2; ++check)
      for (const std::string& text : Flight_Checks_Not_Made(*b, check))
        Write_Flight_Note(doc, text.c_str());
  }
  for (const std::string& text : rules) Write_Flight_Note(doc, text.c_str());
  if (error) return;
  if (!r->print_max_reinforcement) return;

  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  Flight_Maxima x;
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    const double s = b->positions[k];
    x.top.Larger(p.as_top_max, s);
    x.bottom.Larger(p.as_bottom_max, s);
    x.rho.Larger(p.rho_s, s);
    if (c->shear_printed) {
      x.asb.Larger(p.asb_max, s);
      x.ratio.Larger(p.ved_ratio, s);
      if (!(p.asb_max > kPresent)) x.ratio_c.Larger(p.ved_vrdc_ratio, s);
    }
  }
  Write_Flight_Maxima(doc, r, "Maximale Bewehrung", "A", x);
  UVD_setFlags(doc, 0x380);
}

// ---- the minimal tables' rows ------------------------------------------------------

void Plan_Flight_Minimal_Tables(Flight_Doc_Context* c) {
  if (!c || !c->record || !c->block) return;
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  const int m = Flight_Point_Count(b);
  for (std::vector<char>& keep : c->keep_rows) keep.assign(static_cast<size_t>(m), 0);
  if (m < 1 || !(Table_Flag_Word(r) & 0x100) || !r->print_tables_a || !r->print_checks_table)
    return;
  // The places of the notes and the lines of maximum values that no
  // column's extreme gives: the utilisation without shear reinforcement,
  // taken where none is needed, and the largest raise of the stress check
  // with the bending design's area beside it.
  if (c->printed[0] && c->shear_printed) {
    Extreme ratio_c;
    for (int k = 0; k < m; ++k)
      if (!(b->points[k].asb > kPresent)) ratio_c.Larger(b->points[k].ved_vrdc_ratio, k);
    if (ratio_c.value > kPresent) c->keep_rows[0][static_cast<size_t>(ratio_c.s)] = 1;
  }
  for (int face = 0; face < 2; ++face)
    if (const int at = Stress_Raise_Point(b, face); at >= 0)
      for (int slot : {0, 2}) c->keep_rows[slot][static_cast<size_t>(at)] = 1;
  int printed = 0;
  for (bool p : c->printed) printed += p ? 1 : 0;
  if (!r->print_check_summary || printed < 2) return;

  // Every figure of the summary's table stands in a printed check at its
  // place: where no check table keeps that row with the figure, the first
  // check that gives it keeps it.
  std::vector<int> shown[3];
  for (int j = 0; j < 3; ++j) {
    if (!c->printed[j]) continue;
    Point_Cells t;
    Fill_Point_Cells(c, j, Check_Columns(c, j), Check_Reasons(c, j), &t);
    shown[j] = Point_Table_Mask(c, t, &c->keep_rows[j]);
  }
  Point_Cells summary;
  Fill_Point_Cells(c, 0, Summary_Columns(c), Flight_Summary_Reasons(*b), &summary);
  const std::vector<int> rows = Point_Table_Mask(c, summary, nullptr);
  for (int k = 0; k < m && k < static_cast<int>(rows.size()); ++k) {
    if (!rows[k]) continue;
    const Flight_Point_Record& p = b->points[k];
    // The summary's figure and each check's at the point: the top and
    // bottom areas, and the shear reinforcement of the design.
    for (int figure = 0; figure < 3; ++figure) {
      if (figure == 2 && !c->shear_printed) continue;
      const double governing = figure == 0 ? p.as_top_max : figure == 1 ? p.as_bottom_max : p.asb_max;
      const std::string cell = Area_Cell(governing);
      int first = -1;
      bool stands = false;
      for (int j = 0; j < 3 && !stands; ++j) {
        if (!c->printed[j] || (figure == 2 && j != 0)) continue;
        const double v = figure == 0 ? p.checks[j].top : figure == 1 ? p.checks[j].bottom : p.asb;
        if (Area_Cell(v) != cell) continue;
        if (shown[j][static_cast<size_t>(k)]) stands = true;
        if (first < 0) first = j;
      }
      if (stands || first < 0) continue;
      c->keep_rows[first][static_cast<size_t>(k)] = 1;
      shown[first][static_cast<size_t>(k)] = 1;
    }
  }
}

// ---- slenderness -----------------------------------------------------------------

void Write_Flight_Slenderness(FILE* doc, const Stairs_Record* r, const Flight_Result_Block* b) {
  if (!doc || !r || !b) return;
  std::fputs("#SHOWTABLE\n1 0 0\n Nachweis der Biegeschlankheit\n0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.8f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  const double value = b->slenderness, allowed = b->allowed_slenderness;
  const char* sign = Get_Compare_Sign(static_cast<float>(value), static_cast<float>(allowed));
  if (r->design_code == 2) {
    File_Printf(doc, " für ╦ = %.2lf%%, ╦' = %.2lf%%, ╦╬\\0╬r = %.2lf%%, "_cp, 100.0 * b->rho,
                100.0 * b->rho_prime, 100.0 * b->rho_0);
    // A steel stress that could not be found is no stress: the check went
    // without the factor 310 / sigma_s, which raises the limit wherever the
    // stress stays below 310 N/mm².
    if (b->sigma_s < -0.1)
      std::fputs("╠╬\\s╬r nicht ermittelbar (ohne Faktor 310/╠╬\\s╬r):"_cp, doc);
    else
      File_Printf(doc, "╠╬\\s╬r = %.1lf N/mm²:"_cp, b->sigma_s);
    File_Printf(doc, " l/d = %.2lf  ╬H%s╬r  %.2lf = zul l/d"_cp, value, sign, allowed);
  } else {
    // The slenderness of DIN 1045-1 is the effective span over the effective depth.
    File_Printf(doc, " l╬\\i╬r/d = %.1lf  %s  %.1lf = zul l╬\\i╬r/d"_cp, value, sign, allowed);
  }
  if (value > kPresent && value < allowed + kPresent) {
    std::fputs("  ok.\n", doc);
  } else {
    std::fputs("\n\n", doc);
    Write_Error_Frame_Lines(doc, " ╬H>>>          Fehler            <<<\n"_cp, false);
  }
  std::fputs("#END_OF_TEXT\n", doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  UVD_setFlags(doc, 0x380);
}
