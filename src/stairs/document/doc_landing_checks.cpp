// Result body: the check results of a landing plate (contour graphics, the
// table at every element, the failure frame or the maximum reinforcement and
// the mean support forces), the summary of its checks and its deflections
// under the rare combination.

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include <cstdio>

#include "document/headlines.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr const char* kEndOfText = "#END_OF_TEXT\n";
constexpr const char* kPlainHead = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";

// Layers in the order of the element records: direction 1 top, direction 2
// top, direction 1 bottom, direction 2 bottom.
constexpr int kReinfKind[4] = {CONTOUR_AS_1_TOP, CONTOUR_AS_2_TOP, CONTOUR_AS_1_BOTTOM,
                               CONTOUR_AS_2_BOTTOM};
constexpr int kSteelKind[4] = {CONTOUR_STEEL_1_TOP, CONTOUR_STEEL_2_TOP, CONTOUR_STEEL_1_BOTTOM,
                               CONTOUR_STEEL_2_BOTTOM};
constexpr int kGoverningKind[4] = {CONTOUR_MAX_AS_1_TOP, CONTOUR_MAX_AS_2_TOP,
                                   CONTOUR_MAX_AS_1_BOTTOM, CONTOUR_MAX_AS_2_BOTTOM};
const char* const kNotRequired[4] = {
    " Bewehrung, Bewehrungsrichtung 1, oben nicht erforderlich !\n",
    " Bewehrung, Bewehrungsrichtung 2, oben nicht erforderlich !\n",
    " Bewehrung, Bewehrungsrichtung 1, unten nicht erforderlich !\n",
    " Bewehrung, Bewehrungsrichtung 2, unten nicht erforderlich !\n",
};
const char* const kLayerHead[4] = {"aso1", "aso2", "asu1", "asu2"};
const char* const kLayerMarkedHead[4] = {"a╬\\so1╬r"_cp, "a╬\\so2╬r"_cp, "a╬\\su1╬r"_cp, "a╬\\su2╬r"_cp};
const char* const kMaximumLine[4] = {
    " Bewehrung, Bewehrungsrichtung 1, oben:   a╬\\so1╬r = %.2lf cm²/m bei x = %.3lf m und y = %.3lf m\n"_cp,
    " Bewehrung, Bewehrungsrichtung 2, oben:   a╬\\so2╬r = %.2lf cm²/m bei x = %.3lf m und y = %.3lf m\n"_cp,
    " Bewehrung, Bewehrungsrichtung 1, unten:  a╬\\su1╬r = %.2lf cm²/m bei x = %.3lf m und y = %.3lf m\n"_cp,
    " Bewehrung, Bewehrungsrichtung 2, unten:  a╬\\su2╬r = %.2lf cm²/m bei x = %.3lf m und y = %.3lf m\n"_cp,
};
constexpr const char* kShearLine =
    " Schubbewehrung:                          a╬\\sb╬r = %.2lf cm²/m² bei x = %.3lf m und y = %.3lf m\n"_cp;
constexpr const char* kUtilisationLine =
    " Schubausnutzung:                         V╬\\Ed╬r/V╬\\Rdmx╬r = %.3lf bei x = %.3lf m und y = %.3lf m\n"_cp;
constexpr const char* kResistanceLine =
    " ohne Schubbewehrung:                     V╬\\Ed╬r/V╬\\Rd,c╬r = %.3lf bei x = %.3lf m und y = %.3lf m\n"_cp;
constexpr const char* kResistanceLineDin =
    " ohne Schubbewehrung:                     V╬\\Ed╬r/V╬\\Rd,ct╬r = %.3lf bei x = %.3lf m und y = %.3lf m\n"_cp;
constexpr const char* kRatioLine =
    " Bewehrungsgrad:                          ╦╬\\s╬r = %.2lf %% bei x = %.3lf m und y = %.3lf m\n"_cp;

int Element_Count(const Landing_Result_Block* b) {
  return b && b->elements && b->element_count > 0 ? b->element_count : 0;
}

int Failure_Bit(int check) {
  return check == 0 ? LANDING_ULS_FAILED : check == 1 ? LANDING_CRACK_FAILED : LANDING_STRESS_FAILED;
}

void Note(FILE* doc, const char* line) {
  std::fputs("#SHOWTABLE\n0 1 0\n", doc);
  std::fputs(line, doc);
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
}

// The largest value over the elements, replaced only by one greater beyond
// rounding (the first of values equal but for rounding keeps the place),
// with the place of its element (m).
struct Maximum {
  double value = 0.0, x = 0.0, y = 0.0;
  const Landing_Element_Result* element = nullptr;
  void Take(double v, const Landing_Element_Result& e) {
    if (v - value > Document_Tie_Tolerance(v, value)) {
      value = v;
      x = 0.01 * e.x;
      y = 0.01 * e.y;
      element = &e;
    }
  }
  bool Present() const { return value > kPresent; }
};

// The utilisation without shear reinforcement in the term of the code.
const char* Resistance_Line(const Stairs_Record* r) {
  const bool ec2 = r && (r->materials.en1992_1_1 || r->materials.en1992_2);
  return ec2 ? kResistanceLine : kResistanceLineDin;
}

void Maximum_Line(FILE* doc, const char* format, const Maximum& m) {
  if (m.Present()) File_Printf(doc, format, m.value, m.x, m.y);
}

// A number column that shows a failure code (below -0.1) as "Fehler",
// never as a negative area, and so every cell of an element that undone
// marks (a check not made there). codes false: a column of values of
// either sign (stresses), whose cells fail only by undone. cells holds the
// texts while the table is written; failed is set when a cell failed.
Landing_Column Failure_Text_Column(const char* head, const char* unit, int width, int decimals,
                                   int marker, std::vector<double> values,
                                   std::deque<std::vector<char>>& cells, bool* failed,
                                   const std::vector<char>* undone = nullptr, bool codes = true) {
  std::vector<char> fails(values.size(), 0);
  bool any = false;
  for (size_t k = 0; k < values.size(); ++k) {
    fails[k] = (codes && values[k] < -0.1) || (undone && k < undone->size() && (*undone)[k]);
    any = any || fails[k];
  }
  if (!any) return Landing_Number_Column(head, unit, width, decimals, marker, std::move(values));
  if (failed) *failed = true;
  // The word takes six places and one before it.
  width = std::max(width, 7);
  constexpr int kCell = 12;
  const int w = std::clamp(width - 1, 1, kCell - 1);
  std::vector<char>& text = cells.emplace_back(values.size() * kCell, '\0');
  for (size_t k = 0; k < values.size(); ++k) {
    char* cell = text.data() + k * kCell;
    if (fails[k])
      std::snprintf(cell, kCell, "%*s", w, "Fehler");
    else
      std::snprintf(cell, kCell, "%*.*f", w, decimals, values[k]);
  }
  Landing_Column c = Landing_Number_Column(head, (std::string("TXT ") + unit).c_str(), width,
                                           kCell, 0, {});
  c.text = text.data();
  c.text_size = kCell;
  c.values = std::move(values);
  c.words = fails;
  c.failed = std::move(fails);
  return c;
}

// A crack refusal in every element checked, said once under the table:
// its cells keep their word, but keep no row of the minimal table but the
// elements left unchecked, and choose no extreme of it. A column without
// a refusal (the layer that passes where another is refused) keeps its
// figures: it is no column of words.
void Said_Once(Landing_Column& c, const std::vector<char>& undone) {
  if (c.text == nullptr) return;
  for (size_t k = 0; k < c.failed.size(); ++k)
    if (!(k < undone.size() && undone[k])) c.failed[k] = 0;
  c.values.clear();
}

// The rows whose reason (Check_Reason per element) is said once for the
// plate keep no row of the minimal table: their cells read "Fehler", and
// the table keeps its extremes and the rows that fail for a reason of their
// own. The crack columns [crack_from, crack_to) keep the failures of their
// own extent but where the element's bending failed. shear_failed: the
// elements whose shear design failed, bending or not, where the reasons
// are those of the design (Said_Once_Rows).
void Keep_No_Said_Rows(std::vector<Landing_Column>& cols, const std::vector<int>& reasons,
                       size_t crack_from = 0, size_t crack_to = 0, int shear_failed = -1) {
  const std::vector<char> said = Said_Once_Rows(reasons, -1, shear_failed);
  for (size_t i = 0; i < cols.size(); ++i) {
    const bool crack = i >= crack_from && i < crack_to;
    for (size_t k = 0; k < cols[i].failed.size() && k < said.size(); ++k)
      if (said[k] && (!crack || reasons[k] == kReasonBending)) cols[i].failed[k] = 0;
  }
}

// Why an element's governing reinforcement fails: its design's reason,
// else that of the crack or the stress check, else a crack check that
// failed.
std::vector<int> Landing_Summary_Reasons(const Landing_Result_Block& b) {
  std::vector<int> out = Landing_Design_Reasons(b);
  const std::vector<int> crack = Landing_Check_Reasons(b, 1), stress = Landing_Check_Reasons(b, 2);
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k] != kReasonNone) continue;
    out[k] = crack[k] != kReasonNone ? crack[k] : stress[k];
    if (out[k] != kReasonNone) continue;
    for (int i = 0; i < kCrackValues; ++i)
      if (b.elements[k].crack[i] < -0.1) out[k] = kReasonCrack;
  }
  return out;
}

std::vector<double> Element_Values(const Landing_Result_Block* b, double (*f)(const Landing_Element_Result&, int, int), int check, int index) {
  const int m = Element_Count(b);
  std::vector<double> v(m);
  for (int k = 0; k < m; ++k) v[k] = f(b->elements[k], check, index);
  return v;
}

double Required(const Landing_Element_Result& e, int c, int l) {
  return e.check[c][Element_Required(l)];
}
// The additional area of a layer that found no area is no 0: its failure.
double Additional(const Landing_Element_Result& e, int c, int l) {
  const double required = e.check[c][Element_Required(l)];
  return required < -0.1 ? required : e.check[c][Element_Additional(l)];
}
double Shear(const Landing_Element_Result& e, int, int i) { return e.shear[i]; }
double Crack(const Landing_Element_Result& e, int, int i) { return e.crack[i]; }
double Stress(const Landing_Element_Result& e, int, int i) { return e.stress[i]; }
double Governing(const Landing_Element_Result& e, int, int l) { return e.governing[l]; }
double Rho(const Landing_Element_Result& e, int, int) { return e.rho; }
double Governing_Shear(const Landing_Element_Result& e, int, int) { return e.asb_governing; }
double Resistance_Ratio(const Landing_Element_Result& e, int, int) { return e.ved_vrdc_ratio; }
double X(const Landing_Element_Result& e, int, int) { return 0.01 * e.x; }
double Y(const Landing_Element_Result& e, int, int) { return 0.01 * e.y; }

// Row number, x and y of the element table.
std::vector<Landing_Column> Element_Base_Columns(const Landing_Result_Block* b) {
  std::vector<Landing_Column> cols;
  cols.push_back(Landing_Row_Number_Column());
  cols.push_back(Landing_Number_Column("x", "m", 6, 3, 0, Element_Values(b, X, 0, 0)));
  cols.push_back(Landing_Number_Column("y", "m", 6, 3, 0, Element_Values(b, Y, 0, 0)));
  return cols;
}

// The elements whose check c was not made: its layers hold the failure of
// the bending design.
std::vector<char> Checks_Not_Made(const Landing_Result_Block* b, int c) {
  const int m = Element_Count(b);
  std::vector<char> out(m, 0);
  for (int k = 0; k < m; ++k)
    for (int l = 0; l < 4; ++l)
      if (b->elements[k].check[c][Element_Required(l)] < -0.1) out[k] = 1;
  return out;
}

// Where the stress check raised a layer's reinforcement above the bending
// design's and governs it: per layer the element of the largest raise, its
// place, both areas, and the stress that made it. Empty where the stress
// check adds nothing.
// The element of layer l where the stress check raised the bending
// design's area most and governs it; -1 where it raised none.
int Stress_Raise_Element(const Landing_Result_Block* b, int l) {
  int at = -1;
  double raise = 0.005;  // below the printed figures' last place: no raise
  for (int k = 0; k < Element_Count(b); ++k) {
    const Landing_Element_Result& e = b->elements[k];
    const double bending = e.check[kCheckUltimate][Element_Required(l)];
    const double stress = e.check[kCheckCharacteristic][Element_Required(l)];
    if (bending < -0.1 || stress < -0.1 || !(stress - bending > raise) ||
        stress < e.governing[l] - 0.005)
      continue;
    raise = stress - bending;
    at = k;
  }
  return at;
}

std::string Landing_Stress_Raise_Note(const Stairs_Record* r, const Landing_Result_Block* b,
                                      const Flight_Doc_Selection& shown) {
  const int m = Element_Count(b);
  if (m < 1 || !r->bar_options) return {};
  static const char* const kIndex[4] = {"so1", "so2", "su1", "su2"};
  std::string note;
  for (int l = 0; l < 4; ++l) {
    const int at = Stress_Raise_Element(b, l);
    if (at < 0) continue;
    const Landing_Element_Result& e = b->elements[at];
    char line[400];
    std::snprintf(line, sizeof line,
                  "%sSpannungsnachweis maßgebend, Bewehrungsrichtung %d, %s: a╬\\%s╬r = %.2f cm²/m "
                  "statt %.2f cm²/m\n  aus der Biegebemessung bei x = %.3f m und y = %.3f m "
                  "(Element %d)\n"_cp,
                  note.empty() ? "" : "\n ", l % 2 + 1, l < 2 ? "oben" : "unten", kIndex[l],
                  e.check[kCheckCharacteristic][Element_Required(l)],
                  e.check[kCheckUltimate][Element_Required(l)], 0.01 * e.x, 0.01 * e.y, at + 1);
    note += line;
    note += Stress_Cause_Line(r, e.stress[kStressConcrete], e.stress[l], kIndex[l], &shown);
  }
  return note;
}

// Where V_Ed passed the bound 0.5 b_w d nu f_cd, the column V_Rdmx holds
// that bound: the note names the first such element and how many there are,
// apart from the struts' resistance. Empty where none passed it.
std::string Landing_Web_Bound_Note(const Landing_Result_Block* b) {
  const int m = Element_Count(b);
  int first = -1, count = 0;
  for (int k = 0; k < m; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    if (!e.vrd_max_bound || !(e.shear[kShearVRdMax] > 0.0)) continue;
    if (count++ == 0) first = k;
  }
  if (first < 0) return {};
  const Landing_Element_Result& e = b->elements[first];
  char more[64] = "";
  if (count == 2)
    std::snprintf(more, sizeof more, " (und an einer weiteren Stelle)");
  else if (count > 2)
    std::snprintf(more, sizeof more, " (und an %d weiteren Stellen)", count - 1);
  char line[400];
  std::snprintf(line, sizeof line,
                "Grenze der Querkraft bei x = %.3f m und y = %.3f m (Element %d)%s:\n  "
                "V╬\\Ed╬r = %.2f kN/m > 0.5╬/.╬rb╬\\w╬r╬/.╬rd╬/.╬rÃ╬/.╬rf╬\\cd╬r = %.2f kN/m"
                "\n  (EN 1992-1-1, 6.2.2 (6)): in der Spalte V╬\\Rdmx╬r steht dort diese Grenze, "
                "nicht der Widerstand der Druckstreben"_cp,
                0.01 * e.x, 0.01 * e.y, first + 1, more, std::fabs(e.shear[kShearVEd]),
                e.shear[kShearVRdMax]);
  return line;
}

// What check c found in the plate's elements: the layers and values its
// contours show.
struct Check_Contents {
  bool layer[4] = {}, steel_layer[4] = {};
  bool shear = false, utilisation = false, steel = false, concrete = false;
};

Check_Contents Check_Contents_Of(const Landing_Doc_Context* ctx, int c) {
  const Landing_Result_Block* b = ctx->block;
  const Flight_Doc_Selection& s = ctx->checks;
  Check_Contents in;
  const int ne = Element_Count(b);
  for (int k = 0; k < ne; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    for (int l = 0; l < 4; ++l) {
      if (e.check[c][Element_Required(l)] > kPresent) in.layer[l] = true;
      if (e.stress[l] > kPresent) in.steel_layer[l] = true;
    }
    if (c == 0 && s.shear) {
      if (e.shear[kShearRequired] > kPresent) in.shear = true;
      if (e.shear[kShearRatio] > kPresent) in.utilisation = true;
    }
    if (c == 2 && s.stress && s.concrete_stress && e.stress[kStressConcrete] < -kPresent)
      in.concrete = true;
  }
  if (c == 2 && s.stress && s.steel_stress)
    for (bool l : in.steel_layer) in.steel = in.steel || l;
  return in;
}

// The contour graphics of check c: each layer's area (or that it needs
// none), the shear reinforcement and utilisation, the stresses.
void Write_Check_Contours(FILE* doc, const Landing_Doc_Context* ctx, int c) {
  const Landing_Result_Block* b = ctx->block;
  const Flight_Doc_Selection& s = ctx->checks;
  const Check_Contents in = Check_Contents_Of(ctx, c);
  Contour_Plot_Settings settings;
  Landing_Contour_Group(&settings);
  for (int l = 0; l < 4; ++l) {
    if (in.layer[l])
      Landing_Contour(doc, &settings, b, kReinfKind[l], c, 0);
    else
      Note(doc, kNotRequired[l]);
  }
  if (in.shear)
    Landing_Contour(doc, &settings, b, CONTOUR_SHEAR_REINFORCEMENT, c, 0);
  else if (c == 0 && s.shear)
    Note(doc, " Schubbewehrung nicht erforderlich !\n");
  if (in.utilisation) Landing_Contour(doc, &settings, b, CONTOUR_SHEAR_UTILISATION, c, 0);
  if (in.steel)
    for (int l = 0; l < 4; ++l)
      if (in.steel_layer[l]) Landing_Contour(doc, &settings, b, kSteelKind[l], c, 0);
  if (in.concrete) Landing_Contour(doc, &settings, b, CONTOUR_CONCRETE, c, 1);
}

// The crack reasons that failed in elements whose check was made.
struct Crack_Reasons {
  bool minimum = false, load = false;
};

}  // namespace

// The columns of the element table and the texts of their "Fehler" cells
// while the table is written.
struct Landing_Check_Table {
  std::vector<Landing_Column> cols;
  std::deque<std::vector<char>> cells;
  std::vector<char> undone;  // per element: check c not made (c > 0)
  bool any_failed = false;
  Crack_Reasons reasons;

  const std::vector<char>* Not_Made(int c) const { return c == 0 ? nullptr : &undone; }
  void Add(const char* head, const char* unit, int width, int decimals, int marker,
           std::vector<double> values, const std::vector<char>* not_made = nullptr,
           bool codes = true) {
    cols.push_back(Failure_Text_Column(head, unit, width, decimals, marker, std::move(values),
                                       cells, &any_failed, not_made, codes));
  }
};

namespace {

using Check_Table = Landing_Check_Table;

long g_tables_filled = 0;

// The areas of the four layers, and where the plate has a base
// reinforcement, what each layer needs beyond it.
void Add_Area_Columns(Check_Table& t, const Landing_Result_Block* b, int c) {
  const char* reinf = "cm²/m"_cp;
  for (int l = 0; l < 4; ++l) t.Add(kLayerHead[l], reinf, 6, 2, 2, Element_Values(b, Required, c, l));
  if (b->flags & LANDING_BASE_REINFORCEMENT)
    for (int l = 0; l < 4; ++l)
      t.Add((std::string("d") + kLayerHead[l]).c_str(), reinf, 6, 2, 0,
            Element_Values(b, Additional, c, l));
}

// The shear design's columns of the ultimate limit state.
void Add_Shear_Columns(Check_Table& t, const Stairs_Record* r, const Landing_Result_Block* b,
                       int c) {
  t.Add("asb", "cm²/m²"_cp, 6, 2, 2, Element_Values(b, Shear, c, kShearRequired));
  t.Add("V╬\\Ed╬r"_cp, "kN/m", 8, 2, 0, Element_Values(b, Shear, c, kShearVEd));
  t.Add("V╬\\Rdmx╬r"_cp, "kN/m", 8, 2, 0, Element_Values(b, Shear, c, kShearVRdMax));
  t.Add("V╬\\Ed╬r/V╬\\Rd╬r"_cp, "", 8, 3, 2, Element_Values(b, Shear, c, kShearRatio));
  // The governing utilisation of a section without shear reinforcement.
  const bool ec2 = r->materials.en1992_1_1 || r->materials.en1992_2;
  t.Add(ec2 ? "V╬\\Ed╬r/V╬\\Rd,c╬r"_cp : "V╬\\Ed╬r/V╬\\Rd,ct╬r"_cp, "", 8, 3, 2,
        Element_Values(b, Resistance_Ratio, c, 0));
}

// The crack check's columns: the minimum for restraint and the area that
// limits the crack width under load. A crack value of an element left
// unchecked is no failure code of the check: the reasons name only the
// check's own.
void Add_Crack_Columns(Check_Table& t, const Flight_Doc_Selection& s,
                       const Landing_Result_Block* b, int c) {
  const char* reinf = "cm²/m"_cp;
  auto add = [&](const char* prefix, int kind, bool& reason, bool whole) {
    for (int l = 0; l < 4; ++l) {
      std::vector<double> values = Element_Values(b, Crack, c, Element_Crack(kind, l));
      for (size_t k = 0; k < values.size(); ++k)
        reason = reason || (!t.undone[k] && values[k] < -0.1);
      t.Add((std::string(prefix) + kLayerHead[l]).c_str(), reinf, 6, 2, 0, std::move(values),
            t.Not_Made(c));
      if (whole) Said_Once(t.cols.back(), t.undone);
    }
  };
  if (s.restraint)
    add("min ", kCrackMinimum, t.reasons.minimum, Landing_Crack_Failure_Extent(b, false).whole);
  if (!(b->flags & LANDING_BASE_REINFORCEMENT) && s.crack_width)
    add("ste ", kCrackWidth, t.reasons.load, Landing_Crack_Failure_Extent(b, true).whole);
}

// The stress check's columns: the steel of each layer and the concrete.
void Add_Stress_Columns(Check_Table& t, const Flight_Doc_Selection& s,
                        const Landing_Result_Block* b, int c) {
  static const char* const kSteelHead[4] = {"╠so1"_cp, "╠so2"_cp, "╠su1"_cp, "╠su2"_cp};
  if (s.steel_stress)
    for (int l = 0; l < 4; ++l)
      t.Add(kSteelHead[l], "MN/m²"_cp, 8, 2, 1, Element_Values(b, Stress, c, l), t.Not_Made(c),
            false);
  if (s.concrete_stress)
    t.Add("╠c"_cp, "MN/m²"_cp, 8, 2, -1, Element_Values(b, Stress, c, kStressConcrete),
          t.Not_Made(c), false);
}

// The title of check c's element table with the key to its columns and
// marked values.
void Write_Check_Table_Title(FILE* doc, const Landing_Doc_Context* ctx, int c) {
  const Landing_Result_Block* b = ctx->block;
  const Flight_Doc_Selection& s = ctx->checks;
  char title[64];
  std::snprintf(title, sizeof title, " Bewehrung (NW %d)", c + 1);
  const bool ste = c == 1 && s.crack && !(b->flags & LANDING_BASE_REINFORCEMENT) && s.crack_width;
  const bool min = c == 1 && s.crack && s.restraint;
  std::string note = " kursiv: maßgebender Wert der Spalte"_cp;
  if (ste) note.insert(0, " ste: Bewehrung zur Begrenzung der Rissbreite unter Last;"_cp);
  if (min) note.insert(0, " min: Mindestbewehrung für Zwang;"_cp);
  if (c == 0 && s.shear) note.insert(0, Landing_Design_Shear_Note(b));
  Landing_Title(doc, title, -0.8f, note.c_str());
}

// The table of check c at every element. Every value an element could not
// find reads "Fehler": its areas and shear values where the design failed,
// the values of a check not made. Gives which crack reasons failed.
// The columns of the summary's element table: the governing layers, the
// ratio and, where the shear design is printed, the shear reinforcement;
// cells holds the texts of their "Fehler" cells while they are written.
std::vector<Landing_Column> Summary_Columns(const Landing_Doc_Context* ctx,
                                            std::deque<std::vector<char>>& cells) {
  const Landing_Result_Block* b = ctx->block;
  const char* reinf = "cm²/m"_cp;
  std::vector<Landing_Column> cols = Element_Base_Columns(b);
  for (int l = 0; l < 4; ++l)
    cols.push_back(Failure_Text_Column(kLayerMarkedHead[l], reinf, 6, 2, 2,
                                       Element_Values(b, Governing, 0, l), cells, nullptr));
  cols.push_back(Failure_Text_Column("╦╬\\s╬r"_cp, "%", 6, 2, 2, Element_Values(b, Rho, 0, 0),
                                     cells, nullptr));
  if (ctx->checks.shear)
    cols.push_back(Failure_Text_Column("a╬\\sb╬r"_cp, "cm²/m²"_cp, 6, 2, 2,
                                       Element_Values(b, Governing_Shear, 0, 0), cells, nullptr));
  Keep_No_Said_Rows(cols, Landing_Summary_Reasons(*b), 0, 0, Landing_Shear_Failed_Count(*b));
  return cols;
}

// An area as the element tables print it.
std::string Area_Text(double v) {
  if (v < -0.1) return "Fehler";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

void Fill_Check_Table(const Landing_Doc_Context* ctx, int c, Check_Table& t) {
  ++g_tables_filled;
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  const Flight_Doc_Selection& s = ctx->checks;
  if (c != 0) t.undone = Checks_Not_Made(b, c);
  t.cols = Element_Base_Columns(b);
  Add_Area_Columns(t, b, c);
  if (c == 0 && s.shear) Add_Shear_Columns(t, r, b, c);
  const size_t crack_from = t.cols.size();
  if (c == 1 && s.crack) Add_Crack_Columns(t, s, b, c);
  const size_t crack_to = t.cols.size();
  if (c == 2 && s.stress) Add_Stress_Columns(t, s, b, c);
  // A failure in most elements, whatever its reason, is said once below.
  Keep_No_Said_Rows(t.cols, c == 0 ? Landing_Design_Reasons(*b) : Landing_Check_Reasons(*b, c),
                    crack_from, crack_to, c == 0 ? Landing_Shear_Failed_Count(*b) : -1);
}

Crack_Reasons Write_Check_Table(FILE* doc, const Landing_Doc_Context* ctx, int c) {
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  const Flight_Doc_Selection& s = ctx->checks;
  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  Write_Check_Table_Title(doc, ctx, c);
  // The table the planning filled, or filled here.
  Check_Table filled;
  const Check_Table* t = ctx->tables[c].get();
  if (!t) {
    Fill_Check_Table(ctx, c, filled);
    t = &filled;
  }
  Write_Landing_Table(doc, Element_Count(b), t->cols, Table_Flag_Word(r), &ctx->keep_rows[c]);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  UVD_setFlags(doc, 0x380);
  if (c == 0 && s.shear)
    if (const std::string bound = Landing_Web_Bound_Note(b); !bound.empty())
      Write_Flight_Note(doc, bound.c_str());
  return t->reasons;
}

// The frame of a failed check c and the failures named under it.
void Write_Check_Failures(FILE* doc, const Landing_Doc_Context* ctx, int c,
                          const Crack_Reasons& reasons) {
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  UVD_reserveSpaceCM(doc, 3.0f);
  if (c == 0) {
    Write_Error_Frame(doc, " ╬H>>>  Fehler bei der Bemessung  <<<\n"_cp, false);
    for (const std::string& text : Landing_Design_Failures(*b)) Write_Flight_Note(doc, text.c_str());
  } else if (c == 1) {
    Write_Error_Frame(doc, " ╬H>>>  Fehler beim Rissnachweis  <<<\n"_cp, false);
    // The reasons as the flight and the error list name them.
    if (reasons.load) Write_Flight_Note(doc, Landing_Crack_Failure(r, b, true).c_str());
    if (reasons.minimum) Write_Flight_Note(doc, Landing_Crack_Failure(r, b, false).c_str());
  } else {
    Write_Error_Frame(doc, " ╬H>>>  Fehler beim Spannungsnachweis  <<<\n"_cp, true);
  }
  if (c != 0)
    for (const std::string& text : Landing_Checks_Not_Made(*b, c))
      Write_Flight_Note(doc, text.c_str());
}

// The largest area of each layer, shear area and utilisations of check c
// with their places.
void Write_Check_Maximum(FILE* doc, const Landing_Doc_Context* ctx, int c) {
  const Landing_Result_Block* b = ctx->block;
  const int ne = Element_Count(b);
  Maximum layers[4], asb, ratio, ratio_c;
  for (int k = 0; k < ne; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    for (int l = 0; l < 4; ++l) layers[l].Take(e.check[c][Element_Required(l)], e);
    // The shear design's figures where its table prints them.
    if (c == 0 && ctx->checks.shear) {
      asb.Take(e.shear[kShearRequired], e);
      ratio.Take(e.shear[kShearRatio], e);
      if (!(e.shear[kShearRequired] > kPresent)) ratio_c.Take(e.ved_vrdc_ratio, e);
    }
  }
  bool any = asb.Present() || ratio.Present();
  for (const Maximum& m : layers) any = any || m.Present();
  if (!any) return;
  char title[64];
  std::snprintf(title, sizeof title, " Maximale Bewehrung (NW %d)", c + 1);
  Landing_Title(doc, title, -0.8f);
  std::fputs(kPlainHead, doc);
  for (int l = 0; l < 4; ++l) Maximum_Line(doc, kMaximumLine[l], layers[l]);
  Maximum_Line(doc, kShearLine, asb);
  Maximum_Line(doc, kUtilisationLine, ratio);
  Maximum_Line(doc, Resistance_Line(ctx->record), ratio_c);
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// A plate on consoles: per support group the largest mean support force of
// check c and its sum over the group's supports.
void Write_Mean_Support_Forces(FILE* doc, const Landing_Result_Block* b, int c) {
  const int ns = b->supports && b->support_count > 0 ? b->support_count : 0;
  if (!(b->flags & LANDING_ON_CONSOLES) || ns < 1) return;
  int count[4] = {};
  double mean[4] = {};
  bool present = false;
  for (int g = 0; g < 4; ++g) {
    for (int k = 0; k < ns; ++k) {
      const Landing_Support_Result& p = b->supports[k];
      if (!(p.group_bits & (1 << g))) continue;
      ++count[g];
      mean[g] = std::max(mean[g], p.check[c][kLandingSupportMean]);
    }
    if (mean[g] > kPresent) present = true;
  }
  if (!present) return;
  char title[80];
  std::snprintf(title, sizeof title, " Gemittelte Auflagerkraft (Bemessung, NW %d)", c + 1);
  Landing_Title(doc, title, -0.8f);
  std::fputs(kPlainHead, doc);
  for (int g = 0; g < 4; ++g)
    if (mean[g] > kPresent)
      File_Printf(doc, " Lagergruppe %d:   %s|mid V| = %d%s%.2lf = %.2lf kN\n", g + 1, "▓"_cp,
                  count[g], "╬/.╬r"_cp, mean[g], count[g] * mean[g]);
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

}  // namespace

void Plan_Landing_Minimal_Tables(Landing_Doc_Context* ctx) {
  if (!ctx || !ctx->record || !ctx->block) return;
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  const int ne = Element_Count(b);
  for (std::vector<char>& keep : ctx->keep_rows) keep.assign(static_cast<size_t>(ne), 0);
  for (auto& table : ctx->tables) table.reset();
  if (ne < 1 || !(Table_Flag_Word(r) & 0x100) || !r->print_tables_b || !r->print_checks_table)
    return;
  bool printed[3];
  int count = 0;
  for (int c = 0; c < 3; ++c) {
    printed[c] = Check_Selected(ctx->checks, c) || ctx->summary_checks[c];
    count += printed[c] ? 1 : 0;
  }
  // The elements of the notes and the lines of maximum values that no
  // column's extreme gives: the utilisation without shear reinforcement,
  // taken where none is needed, and the largest raise of the stress check
  // with the bending design's area beside it.
  if (printed[0] && ctx->checks.shear) {
    Maximum ratio_c;
    for (int k = 0; k < ne; ++k) {
      const Landing_Element_Result& e = b->elements[k];
      if (!(e.shear[kShearRequired] > kPresent)) ratio_c.Take(e.ved_vrdc_ratio, e);
    }
    if (ratio_c.Present()) ctx->keep_rows[0][static_cast<size_t>(ratio_c.element - b->elements)] = 1;
  }
  for (int l = 0; l < 4; ++l)
    if (const int at = Stress_Raise_Element(b, l); at >= 0)
      for (int c : {0, 2}) ctx->keep_rows[c][static_cast<size_t>(at)] = 1;
  if (!r->print_check_summary || count < 2) return;

  // Every figure of the summary's table stands in a printed check at its
  // place: where no check table keeps that row with the figure, the first
  // check that gives it keeps it.
  const int flags = Table_Flag_Word(r);
  std::vector<int> shown[3];
  for (int c = 0; c < 3; ++c) {
    if (!printed[c]) continue;
    auto t = std::make_shared<Check_Table>();
    Fill_Check_Table(ctx, c, *t);
    shown[c] = Landing_Table_Rows(ne, t->cols, flags, &ctx->keep_rows[c]);
    ctx->tables[c] = std::move(t);
  }
  std::deque<std::vector<char>> cells;
  const std::vector<int> rows = Landing_Table_Rows(ne, Summary_Columns(ctx, cells), flags);
  for (int k = 0; k < ne && k < static_cast<int>(rows.size()); ++k) {
    if (!rows[k]) continue;
    const Landing_Element_Result& e = b->elements[k];
    // The four layers and the shear reinforcement of the design.
    for (int figure = 0; figure < 5; ++figure) {
      if (figure == 4 && !ctx->checks.shear) continue;
      const std::string cell = Area_Text(figure < 4 ? e.governing[figure] : e.asb_governing);
      int first = -1;
      bool stands = false;
      for (int c = 0; c < 3 && !stands; ++c) {
        if (!printed[c] || (figure == 4 && c != 0)) continue;
        const double v =
            figure < 4 ? e.check[c][Element_Required(figure)] : e.shear[kShearRequired];
        if (Area_Text(v) != cell) continue;
        if (shown[c][static_cast<size_t>(k)]) stands = true;
        if (first < 0) first = c;
      }
      if (stands || first < 0) continue;
      ctx->keep_rows[first][static_cast<size_t>(k)] = 1;
      shown[first][static_cast<size_t>(k)] = 1;
    }
  }
}

long Landing_Check_Tables_Filled() { return g_tables_filled; }

void Write_Landing_Check_Results(FILE* doc, const Landing_Doc_Context* ctx, int c) {
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  const bool failed = (b->flags & Failure_Bit(c)) != 0;

  if (r->print_contours_b && r->print_checks_landing_contour && !failed)
    Write_Check_Contours(doc, ctx, c);
  Crack_Reasons reasons;
  if (r->print_tables_b && r->print_checks_table) reasons = Write_Check_Table(doc, ctx, c);
  // The stress check that raised the steel names its cause.
  if (c == 2 && ctx->checks.stress && !failed)
    if (const std::string raise = Landing_Stress_Raise_Note(r, b, ctx->checks); !raise.empty())
      Write_Flight_Note(doc, raise.c_str());
  if (failed) {
    Write_Check_Failures(doc, ctx, c, reasons);
    return;
  }
  if (!r->print_max_reinforcement) return;

  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  Write_Check_Maximum(doc, ctx, c);
  Write_Mean_Support_Forces(doc, b, c);
  UVD_setFlags(doc, 0x380);
}

void Write_Landing_Summary(FILE* doc, const Landing_Doc_Context* ctx) {
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  if (!r->print_check_summary || ctx->check_headings < 2) return;
  const int ne = Element_Count(b);
  const bool failed = (b->flags & LANDING_DESIGN_FAILED) != 0;

  Write_Outline_Entry(doc, 3, "Zusammenfassung");
  std::fputs("#SHOWTABLE\n1 0 0\n Zusammenfassung\n0 0 -1 -1\n", doc);
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 1, -0.5f);

  if (r->print_contours_b && r->print_checks_landing_contour && !failed && ne > 0) {
    Contour_Plot_Settings settings;
    Landing_Contour_Group(&settings);
    bool layer[4] = {}, shear = false;
    for (int k = 0; k < ne; ++k) {
      const Landing_Element_Result& e = b->elements[k];
      for (int l = 0; l < 4; ++l)
        if (e.governing[l] > kPresent) layer[l] = true;
      if (ctx->checks.shear && e.asb_governing > kPresent) shear = true;
    }
    bool any = false;
    for (int l = 0; l < 4; ++l)
      if (layer[l]) {
        Landing_Contour(doc, &settings, b, kGoverningKind[l], -1, 0);
        any = true;
      }
    if (any) Landing_Contour(doc, &settings, b, CONTOUR_RHO, -1, 0);
    if (shear) Landing_Contour(doc, &settings, b, CONTOUR_MAX_SHEAR_REINFORCEMENT, -1, 0);
  }

  if (r->print_tables_b && r->print_checks_table) {
    UVD_reserveSpaceCM(doc, 3.0f);
    UVD_setFlags(doc, 0x280);
    // The key says what the ratio's column holds, as its failure says it.
    Landing_Title(doc, " Bewehrung", -0.8f, Ratio_Column_Key(r, true).c_str());
    std::deque<std::vector<char>> cells;
    Write_Landing_Table(doc, ne, Summary_Columns(ctx, cells), Table_Flag_Word(r));
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
    UVD_setFlags(doc, 0x380);
  }
  // Rules the code states as limits that the governing reinforcement
  // breaks: failures named under the frame, the figures kept.
  std::vector<std::string> rules;
  {
    // The code's largest ratio holds for the two layers of one direction
    // (each layer alone under the recommended values).
    Maximum rho;
    int direction = 1, face = kRatioBothFaces;
    for (int k = 0; k < ne; ++k) {
      int d = 1, f = kRatioBothFaces;
      const double v = Landing_Code_Ratio(b->elements[k], &d, r, &f);
      if (v > rho.value) direction = d, face = f;
      rho.Take(v, b->elements[k]);
    }
    char place[96];
    std::snprintf(place, sizeof place, " in Richtung %d%s bei x = %.3f m und y = %.3f m",
                  direction,
                  face == kRatioTopFace ? " oben" : face == kRatioBottomFace ? " unten" : "",
                  rho.x, rho.y);
    const std::string ratio = Max_Ratio_Failure_Note(r, rho.value, place);
    if (!ratio.empty()) rules.push_back(ratio);
    const Shear_Requirement shear = Landing_Shear_Requirement(b);
    std::snprintf(place, sizeof place, " bei x = %.3f m und y = %.3f m", shear.x, shear.y);
    Write_Shear_Requirement_Note(doc, r, shear.asb, place,
                                 Landing_Block_Thickness(r, ctx->index, Analysed_Geometry_Of(r)),
                                 &rules, ctx->checks.shear != 0);
  }

  if (failed || !rules.empty()) {
    UVD_reserveSpaceCM(doc, 3.0f);
    UVD_setMarginsCM(doc, 1, 1.0f, 0.0f);
    Write_Error_Frame(doc, " ╬H>>>          Fehler            <<<\n"_cp, false);
    if (failed) {
      // The failures named under the frame as the flight's summary names
      // them.
      for (bool load : {true, false})
        if (const std::string text = Landing_Crack_Failure(r, b, load); !text.empty())
          Write_Flight_Note(doc, ("Rissnachweis: " + text).c_str());
      for (const std::string& text : Landing_Design_Failures(*b))
        Write_Flight_Note(doc, ("Bemessung: " + text).c_str());
      for (int check = 1; check <= 2; ++check)
        for (const std::string& text : Landing_Checks_Not_Made(*b, check))
          Write_Flight_Note(doc, text.c_str());
    }
    for (const std::string& text : rules) Write_Flight_Note(doc, text.c_str());
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
    if (failed) return;
  }
  if (ctx->checks.stress)
    if (const std::string raise = Landing_Stress_Raise_Note(r, b, ctx->checks); !raise.empty())
      Write_Flight_Note(doc, raise.c_str());
  if (!r->print_max_reinforcement) return;

  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  Maximum layers[4], rho, asb, ratio, ratio_c;
  for (int k = 0; k < ne; ++k) {
    const Landing_Element_Result& e = b->elements[k];
    for (int l = 0; l < 4; ++l) layers[l].Take(e.governing[l], e);
    rho.Take(e.rho, e);
    if (ctx->checks.shear) {
      asb.Take(e.asb_governing, e);
      ratio.Take(e.shear[kShearRatio], e);
      if (!(e.asb_governing > kPresent)) ratio_c.Take(e.ved_vrdc_ratio, e);
    }
  }
  bool any = asb.Present() || ratio.Present();
  for (const Maximum& m : layers) any = any || m.Present();
  if (any) {
    Landing_Title(doc, " Maximale Bewehrung", -0.8f);
    std::fputs(kPlainHead, doc);
    for (int l = 0; l < 4; ++l) Maximum_Line(doc, kMaximumLine[l], layers[l]);
    Maximum_Line(doc, kRatioLine, rho);
    Maximum_Line(doc, kShearLine, asb);
    Maximum_Line(doc, kUtilisationLine, ratio);
    Maximum_Line(doc, Resistance_Line(ctx->record), ratio_c);
    std::fputs(kEndOfText, doc);
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  }
  UVD_setFlags(doc, 0x380);
}

void Write_Landing_Deflections(FILE* doc, const Landing_Doc_Context* ctx) {
  const Stairs_Record* r = ctx->record;
  const Landing_Result_Block* b = ctx->block;
  if (!ctx->checks.slenderness || ctx->checks.stress || !r->print_internal_forces) return;

  // EN 1990 has no rare combination: the same one is the characteristic one.
  std::fputs(Eurocode_Document(r)
                 ? "#SHOWTABLE\n1 0 0\n Durchbiegungen (charakteristische Kombination)\n0 0 -1 -1\n"
                 : "#SHOWTABLE\n1 0 0\n Durchbiegungen (charakteristisch = seltene EWK)\n0 0 -1 -1\n",
             doc);
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 1, -0.5f);

  if (r->print_contours_b && r->print_design_landing_contour) {
    Contour_Plot_Settings settings;
    Landing_Contour_Group(&settings);
    Landing_Contour(doc, &settings, b, CONTOUR_DEFLECTION, 2, 0);
  }
  if (r->print_tables_b && r->print_design_table) {
    UVD_reserveSpaceCM(doc, 3.0f);
    UVD_setFlags(doc, 0x280);
    Landing_Title(doc, " Maximale Durchbiegungen", -0.5f);
    const int m = b->nodes && b->node_count > 0 ? b->node_count : 0;
    std::vector<double> x(m), y(m), uz(m);
    for (int k = 0; k < m; ++k) {
      x[k] = 0.01 * b->nodes[k].x;
      y[k] = 0.01 * b->nodes[k].y;
      uz[k] = b->nodes[k].check[kCheckCharacteristic][kNodeMaxDeflection];
    }
    std::vector<Landing_Column> cols;
    cols.push_back(Landing_Row_Number_Column());
    cols.push_back(Landing_Number_Column("x", "m", 6, 3, 0, x));
    cols.push_back(Landing_Number_Column("y", "m", 6, 3, 0, y));
    cols.push_back(Landing_Number_Column("max uz", "mm", 8, 2, 1, uz));
    Write_Landing_Table(doc, m, cols, Table_Flag_Word(r));
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
    UVD_setFlags(doc, 0x380);
  }
}
