// Earth-pressure listing.

#include "loads/output/earth_pressure_table.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "document/columns.hpp"
#include "document/textblocks.hpp"

namespace {

// Marks a cell that has no value. Cohesion returns it unchanged, so callers may compare against it
// exactly.
constexpr double kEmpty = -2e100;
constexpr int kSlots = 20;
// Columns the slots can give at most (slot 2 two, slots 8, 10 and 11 three
// each, slot 8 the minimum coefficient besides).
constexpr int kMax_Slot_Columns = 27;

// Viewer-font bytes and markup.
#define MK "\xCE"
using cp850::symbols::kCapitalSigma;
using cp850::symbols::kDegree;
using cp850::symbols::kDelta;
using cp850::symbols::kGamma;
using cp850::symbols::kSlidingAngle;

// Builds a heading from up to three strings; snprintf ignores arguments the format does not use.
// The result is cut to 127 characters.
std::string Format(const char* format, const char* a = "", const char* b = "",
                   const char* c = "") {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// Rounds the difference, not the two operands, so values on either side of a rounding boundary do
// not count as different: with 3 decimals 1.0004 and 1.0006 are equal, 1.000 and 1.002 are not.
bool Differs(double a, double b, int decimals) { return Round_Decimals(a - b, decimals) != 0.0; }

// Slot defaults of each mode (modes above 8 as mode 0).
bool Default_On(int mode, int slot) {
  // Indexed by mode. Slots 0, 5, 7 and 14 are in no list, so they appear only when their show bit
  // is set.
  static const std::vector<int> lists[9] = {
      {1, 2, 4, 8, 9, 15, 16, 17, 19},
      {1, 2, 6, 8, 15, 16, 17, 19},
      {1, 2, 3, 10, 11, 15, 16, 17, 19},
      {1, 18, 19},
      {1, 15, 16, 17, 19},
      {1, 2, 4, 8, 9, 12, 13, 15, 16, 17, 19},
      {1, 2, 3, 10, 11, 12, 15, 16, 17, 19},
      {1, 15, 16, 17, 19},
      {1, 15, 16, 17, 19},
  };
  if (mode < 0 || mode > 8) mode = 0;
  for (int s : lists[mode])
    if (s == slot) return true;
  return false;
}

// Show and hide bits of each slot: 'A' or 'B' and the show bit (the hide
// bit follows it); 0 for a slot without bits.
struct Slot_Bits {
  char word;
  int show;
};
// Indexed by slot: slot 8 is shown by bit 8 of word A and hidden by bit 9. Slots 3 and 11 have no
// bits and keep the mode's default. Bits 30 and 31 of A and bit 0 of B stay outside this table
// because they control the notation list.
constexpr Slot_Bits kBits[kSlots] = {
    {'A', 0},  {'A', 2},  {'A', 4},  {0, 0},    {'A', 6},  {'B', 1},  {'B', 3},
    {'B', 5},  {'A', 8},  {'A', 10}, {'A', 12}, {0, 0},    {'A', 14}, {'A', 16},
    {'A', 18}, {'A', 20}, {'A', 22}, {'A', 24}, {'A', 26}, {'A', 28},
};

struct Row {
  int segment;
  int side;  // 0 top, 1 bottom
};

// Working state of one listing. The rows must be complete before the first column is added, since
// each column allocates one value per row; columns[c] and values[c] belong together and grow in
// step.
struct Listing {
  FILE* doc;
  const Diagram_Segment* seg;
  std::string k;            // kind letter or empty
  bool passive = false;
  std::string unit;         // ordinates
  std::string force_unit;
  std::string prefix;       // mode 7: 0xA3 before every ordinate symbol
  int mode = 0;
  bool on[kSlots] = {};
  bool collect = false;     // A30: the descriptive notations
  std::vector<Row> rows;
  std::vector<int> marks;   // footnote id per row
  // What the rows show anywhere.
  bool slope = false, horizontal = false, cohesion = false, minimum = false, governs = false;
  // Indexed 0 soil weight, 1 surcharge, 2 horizontal load. They record whether, in some kept
  // segment, coefficient [1] lies below [0], and whether [2] differs from [0]; Coefficient_Columns
  // picks its columns from them.
  bool active_below[3] = {}, rest_differs[3] = {};
  std::vector<UVD_Table_Column> columns;
  std::vector<std::vector<double>> values;
  std::vector<int> marked_columns;  // the ordinates, marked where the minimum governs

  const Diagram_Segment& S(const Row& r) const { return seg[r.segment]; }

  // Appends a column and its row values, initially 0. The returned reference holds until the
  // vector reallocates, which the reserve in Write_Earth_Pressure_Table is there to prevent.
  UVD_Table_Column& Add(const std::string& head, const char* unit, int width, int decimals) {
    UVD_Table_Column c;
    std::memset(&c, 0, sizeof c);
    std::snprintf(c.head, sizeof c.head, "%s", head.c_str());
    std::snprintf(c.unit, sizeof c.unit, "%s", unit);
    c.width = width;
    c.decimals = decimals;
    // The values lie in a plain array of doubles; Extra_Value reads a stride that is not positive
    // in the same way.
    c.stride = -1;
    c.factor = 1.0;
    columns.push_back(c);
    values.emplace_back(rows.size(), 0.0);
    return columns.back();
  }
  // Writes to the column added last, so it has to follow its Add before another column is
  // appended.
  template <class Value>
  void Fill(Value value) {
    std::vector<double>& v = values.back();
    for (size_t i = 0; i < rows.size(); ++i) v[i] = value(rows[i]);
  }
  void Note(const std::string& symbol, const char* text) { Add_Notation(symbol.c_str(), "%s", text); }
  // Pair p takes its source from texts[2p] and its literature entry from texts[2p + 1]; pair 4
  // reads texts[8] and texts[9]. Rows lacking either text are passed over. The format must take
  // the reference number as %d first and then the source as %s.
  void Cited(const std::string& symbol, const char* format, int pair) {
    for (const Row& r : rows) {
      const char* source = S(r).texts[2 * pair];
      const char* entry = S(r).texts[2 * pair + 1];
      if (!source || !entry || !*source || !*entry) continue;
      char text[200];
      std::snprintf(text, sizeof text, format, Add_Literature_Ref(entry), source);
      Note(symbol, text);
    }
  }
};

// Tests the value rounded to 3 decimals but returns it unrounded: 0.0004 counts as no cohesion and
// gives kEmpty.
double Cohesion(const Diagram_Segment& s) {
  return Round_Decimals(s.cohesion, 3) > 0.0 ? s.cohesion : kEmpty;
}

// The coefficient columns of soil weight (0, 'g'), surcharge (1, 'p') or
// horizontal load (2, 'H').
void Coefficient_Columns(Listing& L, int which) {
  const char x[2] = {"gpH"[which], 0};
  auto k_of = [which](const Diagram_Segment& s) {
    return which == 0 ? s.k_soil : which == 1 ? s.k_surcharge : s.k_horizontal;
  };
  // Soil weight and surcharge share text pairs 0 (active) and 1 (at rest); horizontal load uses
  // pairs 2 and 3.
  const int active_texts = which == 2 ? 1 : 0;  // pairs 0/1 or 2/3
  const std::string active_head = Format("K" MK "\\%s%sh" MK "r", L.k.c_str(), x);
  // Without an active value below the calculated one, a single column with coefficient [0] is
  // enough. Otherwise the parts are listed: for {0.40, 0.30, 0.50} the columns show 0.300 active,
  // 0.500 at rest and 0.400 calculated.
  if (!L.active_below[which]) {
    L.Add(active_head, "-", 6, 3);
    L.Fill([&](const Row& r) { return k_of(L.S(r))[0]; });
    L.Cited(active_head, "Erddruckbeiwert entspr. [%d] %s", 2 * active_texts);
    return;
  }
  // If the calculated coefficient equals the one at rest in every kept segment, the active and
  // calculated columns would add nothing, and the column at rest stands alone.
  const bool differs = L.rest_differs[which];
  if (differs) {
    L.Add(active_head, "-", 6, 3);
    L.Fill([&](const Row& r) { return k_of(L.S(r))[1]; });
    L.Cited(active_head, "Erddruckbeiwert entspr. [%d] %s", 2 * active_texts);
  }
  const std::string rest_head = Format("K" MK "\\0%sh" MK "r", x);
  L.Add(rest_head, "-", 6, 3);
  L.Fill([&](const Row& r) { return k_of(L.S(r))[2]; });
  L.Cited(rest_head, "Erdruhedruckbeiwert entspr. [%d] %s", 2 * active_texts + 1);
  if (differs) {
    const std::string cal_head = Format("K" MK "\\%sh,cal" MK "r", x);
    L.Add(cal_head, "-", 6, 3);
    L.Fill([&](const Row& r) { return k_of(L.S(r))[0]; });
    L.Note(cal_head, "rechn. Erddruckbeiwert entspr. Aktiv- und Ruhedruckanteil");
  }
}

// Value of an extra column at segment i, top (side 0) or bottom (1).
double Extra_Value(const UVD_Table_Column& c, int i, int side) {
  if (!c.values) return 0.0;
  // The stride is in bytes. Values are ordered top, bottom for each segment, so segment 3 bottom
  // is element 7; the caller's array must therefore cover 2 * n values, including those of
  // segments that get no row.
  size_t step = c.stride > 0 ? static_cast<size_t>(c.stride) : sizeof(double);
  double v;
  // Copied bytewise because a caller's stride need not leave the address aligned for a double.
  std::memcpy(&v, static_cast<const char*>(c.values) + (2 * static_cast<size_t>(i) + side) * step,
              sizeof v);
  return v;
}

// Bit b of flags A or B.
bool Flag(int flags_a, int flags_b, char word, int b) {
  return (((word == 'A' ? flags_a : flags_b) >> b) & 1) != 0;
}

// The slots shown: the mode's defaults, changed by the show and hide bits.
void Set_Slots(Listing& L, int flags_a, int flags_b) {
  auto bit = [&](char word, int b) { return Flag(flags_a, flags_b, word, b); };
  for (int s = 0; s < kSlots; ++s) {
    L.on[s] = Default_On(L.mode, s);
    if ((flags_a == 0 && flags_b == 0) || kBits[s].word == 0) continue;
    // The show bit is tested first, so it wins when both bits of a slot are set. With neither set
    // the default stays.
    if (bit(kBits[s].word, kBits[s].show)) L.on[s] = true;
    else if (bit(kBits[s].word, kBits[s].show + 1)) L.on[s] = false;
  }
  // Bit A30 adds the descriptive notations to those the columns record in any case; A31 alone
  // prints the list without them.
  L.collect = bit('A', 30);
}

// The rows (the top of a segment only where something jumps at the joint)
// and what they show anywhere.
void Collect_Rows(Listing& L, int n, const Diagram_Segment* segments, int extra_count,
                  const UVD_Table_Column* extra_columns) {
  // Index of the last segment that got a row. It can lie further back than i - 1, because segments
  // without thickness are skipped and the joint is then compared across them.
  int previous = -1;
  for (int i = 0; i < n; ++i) {
    const Diagram_Segment& s = segments[i];
    // A thickness that rounds to 0.000 gives no row, and nothing from such a segment enters the
    // findings below.
    if (Round_Decimals(std::fabs(s.end - s.start), 3) == 0.0) continue;
    bool top = previous < 0;
    if (!top) {
      const Diagram_Segment& p = segments[previous];
      // A joint normally needs one row, the bottom of the upper segment. If the ordinate there is
      // 12.5 and the next segment starts with 18.3, the top is listed too, giving two rows at the
      // same depth.
      top = Differs(s.main_pair[0], p.main_pair[1], 3) ||
            (L.on[2] && Differs(s.sigma_slope[0], p.sigma_slope[1], 3));
      for (int c = 0; c < extra_count && !top; ++c)
        if (Is_Numeric_Column(&extra_columns[c]) &&
            Differs(Extra_Value(extra_columns[c], i, 0), Extra_Value(extra_columns[c], previous, 1), 3))
          top = true;
    }
    if (top) L.rows.push_back({i, 0});
    L.rows.push_back({i, 1});
    previous = i;
    // Both sides are examined even if the top has no row of its own, so a column can be switched
    // on by a value at an unlisted top.
    for (int side = 0; side < 2; ++side) {
      if (Differs(s.sigma_soil[side], s.sigma_slope[side], 2)) L.slope = true;
      if (Round_Decimals(s.horizontal_share[side], 2) != 0.0) L.horizontal = true;
    }
    if (Cohesion(s) != kEmpty) L.cohesion = true;
    if (Round_Decimals(s.k_minimum, 2) > 0.0) L.minimum = true;
    if (s.minimum_governs) L.governs = true;
    const double* k[3] = {s.k_soil, s.k_surcharge, s.k_horizontal};
    for (int w = 0; w < 3; ++w) {
      if (Round_Decimals(k[w][1] - k[w][0], 3) < 0.0) L.active_below[w] = true;
      if (Differs(k[w][2], k[w][0], 3)) L.rest_differs[w] = true;
    }
  }
}

// Rows of segments where the minimum earth pressure governs get the
// footnote "*".
void Mark_Minimum_Rows(Listing& L) {
  const int nrow = static_cast<int>(L.rows.size());
  // Sized even when no minimum governs, one entry per row; 0 means no footnote and 1 refers to the
  // footnote id registered below.
  L.marks.assign(L.rows.size(), 0);
  if (L.governs) {
    Add_Table_Footnote(1, "*", "Mindesterddruck maßgebend"_cp);
    for (int r = 0; r < nrow; ++r)
      if (L.S(L.rows[r]).minimum_governs) L.marks[r] = 1;
  }
}

// Columns of slots 0 to 14: depth, soil weight, angles, coefficients,
// cohesion and lengths.
void Soil_Columns(Listing& L, double z0) {
  const char* k = L.k.c_str();
  const char* unit = L.unit.c_str();
  if (L.on[0]) L.Add("Nr.", "ZZ", 3, 0);
  if (L.on[1]) {
    L.Add("z", "m", 7, 2);
    // Depths are shown relative to z0: with z0 = 2.0, a segment end at 5.5 is listed as 3.50.
    L.Fill([&](const Row& r) { return (r.side ? L.S(r).end : L.S(r).start) - z0; });
  }
  if (L.on[2]) {
    std::string head = L.mode == 3 ? std::string(kCapitalSigma) + "(" + kGamma + MK "\\w" MK "r" MK "/." MK "rh)"
                       : (L.mode == 2 || L.mode == 6) ? std::string("p(z)")
                                                      : std::string(kCapitalSigma) + "(" + kGamma + MK "/." MK "rh)";
    L.Add(head, unit, 6, 2);
    L.Fill([&](const Row& r) { return L.S(r).sigma_soil[r.side]; });
    if (L.collect) {
      if (L.mode == 2 || L.mode == 6) L.Note(head, "Wirksamer Anteil Auflast in der betrachteten Tiefe");
      else if (L.mode != 3) L.Note(head, "Summe Bodengewicht in der betrachteten Tiefe");
    }
    // The second column appears for the whole table as soon as one kept segment differs in the
    // second decimal between sigma_soil and sigma_slope.
    if (L.slope) {
      std::string second = Format("%s" MK "\\cal" MK "r", head.c_str());
      L.Add(second, unit, 6, 2);
      L.Fill([&](const Row& r) { return L.S(r).sigma_slope[r.side]; });
      if (L.collect)
        L.Note(second, "Summe Bodengewicht in der betrachteten Tiefe zuzüglich Böschungseinfluß"_cp);
    }
  }
  if (L.on[3] && L.horizontal) {
    L.Add("h(z)", unit, 6, 2);
    L.Fill([&](const Row& r) { return L.S(r).horizontal_share[r.side]; });
    if (L.collect) L.Note("h(z)", "Wirksamer Anteil Horizontallast in der betrachteten Tiefe");
  }
  // Columns appear in the order of these blocks, not by slot number; slot 7 comes before slots 8
  // and 4. Moving a block moves its column.
  if (L.on[7]) {
    L.Add(Format("%s" MK "\\%s" MK "r", kSlidingAngle, k), kDegree, 6, 2);
    L.Fill([&](const Row& r) { return L.S(r).sliding_angle; });
    L.Note(kSlidingAngle, "Gleitflächenwinkel"_cp);
  }
  if (L.on[8]) Coefficient_Columns(L, 0);
  if (L.on[4] && L.cohesion) {
    L.Add("c" MK "\\cal" MK "r", unit, 6, 2);
    L.Fill([&](const Row& r) { return Cohesion(L.S(r)); });
    L.Note("c" MK "\\cal" MK "r", "rechn. wirksame Kohäsion"_cp);
  }
  if (L.on[9] && L.cohesion) {
    std::string head = Format("K" MK "\\%sch" MK "r", k);
    L.Add(head, "-", 6, 3);
    L.Fill([&](const Row& r) {
      const Diagram_Segment& s = L.S(r);
      // The coefficient is left empty where the cohesion itself is empty, so that the two columns
      // agree row by row.
      return s.k_cohesion > 0.0 && Cohesion(s) != kEmpty ? s.k_cohesion : kEmpty;
    });
    L.Cited(head, "Erddruckbeiwert infolge Kohäsion entspr. [%d] %s"_cp, 4);
  }
  // This column has no slot of its own: it follows slot 8 and needs a kept segment whose minimum
  // coefficient rounds above 0.
  if (L.on[8] && L.minimum) {
    std::string head = Format("K" MK "\\%sgh,min" MK "r", k);
    L.Add(head, "-", 6, 3);
    // A negative coefficient stands for no value and is left empty, while 0 is printed as a
    // number.
    L.Fill([&](const Row& r) { return L.S(r).k_minimum < 0.0 ? kEmpty : L.S(r).k_minimum; });
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s [%d] Abschn. 6.2.5",
                  "Erddruckbeiwert zur Berücksichtigung des Mindesterddruckes nach"_cp,
                  Add_Literature_Ref("DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017"));
    L.Note(head, text);
  }
  if (L.on[10]) Coefficient_Columns(L, 1);
  if (L.on[11] && L.horizontal) Coefficient_Columns(L, 2);
  const char* lengths[3] = {"l" MK "\\g" MK "r", "l" MK "\\c" MK "r", "l" MK "\\p" MK "r"};
  for (int j = 0; j < 3; ++j) {
    if (!L.on[12 + j]) continue;
    L.Add(lengths[j], "m", 6, 2);
    // The segment holds no length of its own for l_p: it shows l_g.
    L.Fill([&](const Row& r) { return j == 1 ? L.S(r).length_c[r.side] : L.S(r).length_g[r.side]; });
  }
}

// Columns of slots 15 to 18: the ordinates and the inclinations of the
// earth pressure and the water pressure.
void Ordinate_Columns(Listing& L, const Earth_Pressure_Data* record) {
  const char* k = L.k.c_str();
  const char* pre = L.prefix.c_str();
  const char* unit = L.unit.c_str();
  // Adds an ordinate column and, where the minimum governs somewhere, remembers its index so that
  // Write_Table can attach the footnote marks.
  auto ordinate = [&](const std::string& head, auto value) {
    L.Add(head, unit, 8, 2);
    L.Fill(value);
    if (L.governs) L.marked_columns.push_back(static_cast<int>(L.columns.size()) - 1);
  };
  if (L.on[15]) {
    std::string head = Format("%se" MK "\\%sh" MK "r", pre, k);
    ordinate(head, [&](const Row& r) { return L.S(r).main_pair[r.side]; });
    if (L.collect) {
      // With the vertical ordinate shown as well, one joint notation covers both symbols; this is
      // why slot 16 adds none of its own.
      if (L.on[16])
        Add_Notation(Format("%se" MK "\\%sh" MK "r/e" MK "\\%s", pre, k, k).append("v" MK "r").c_str(),
                     "%s", "horiz. und vertikale Erddruckordinate");
      else
        L.Note(head, "horiz. Erddruckordinate");
    }
  }
  // Decides which inclinations are listed: 1.0, also used without a record, gives the first column
  // alone, 0 the one at rest alone, and 0.5 both. Either column also needs slot 16, the vertical
  // ordinate.
  const double share = record ? record->value8 : 1.0;
  if (L.on[5] && L.on[16] && Round_Decimals(share, 2) > 0.0) {
    std::string head = Format("%s" MK "\\%s" MK "r", kDelta, k);
    L.Add(head, kDegree, 6, 2);
    // For passive pressure the sign is forced negative whatever the segment holds: 20 and -20 both
    // show -20.
    L.Fill([&](const Row& r) { return L.passive ? -std::fabs(L.S(r).angle) : L.S(r).angle; });
    if (L.collect) L.Note(head, "Neigungswinkel des Erddrucks bezüglich der Wandnormalen"_cp);
  }
  if (L.on[6] && L.on[16] && Round_Decimals(share - 1.0, 2) < 0.0) {
    std::string head = Format("%s" MK "\\0" MK "r", kDelta);
    L.Add(head, kDegree, 6, 2);
    L.Fill([&](const Row& r) { return L.S(r).delta_rest; });
    L.Note(head, "Neigungswinkel des Erdruhedrucks bezüglich der Wandnormalen"_cp);
  }
  if (L.on[16])
    ordinate(Format("%se" MK "\\%sv" MK "r", pre, k), [&](const Row& r) { return L.S(r).second_pair[r.side]; });
  if (L.on[17]) {
    std::string head = Format("%se" MK "\\%sres" MK "r", pre, k);
    // The resultant is formed for each row from its horizontal and vertical ordinates: 30 and 40
    // give 50.
    ordinate(head, [&](const Row& r) { return std::hypot(L.S(r).main_pair[r.side], L.S(r).second_pair[r.side]); });
    if (L.collect) L.Note(head, "res. Erddruckordinate aus horizontal und vertikal Anteil");
  }
  if (L.on[18]) {
    // Added without the ordinate helper, so the water pressure carries neither the footnote marks
    // nor the prefix of mode 7.
    L.Add(Format("e" MK "\\%sw" MK "r", k), unit, 8, 2);
    L.Fill([&](const Row& r) { return L.S(r).third_pair[r.side]; });
    L.Note("e" MK "\\w" MK "r", "Wasserdruckordinate");
  }
}

// The extra columns of the caller that hold numbers, for the same rows.
void Extra_Columns(Listing& L, int extra_count, const UVD_Table_Column* extra_columns) {
  for (int c = 0; c < extra_count; ++c) {
    const UVD_Table_Column& e = extra_columns[c];
    if (!Is_Numeric_Column(&e)) continue;
    L.columns.push_back(e);
    L.values.emplace_back(L.rows.size(), 0.0);
    // Picks the caller's values for exactly the rows listed here, so that they line up with the
    // other columns although segments or tops may have been left out.
    L.Fill([&](const Row& r) { return Extra_Value(e, r.segment, r.side); });
    UVD_Table_Column& copy = L.columns.back();
    // The copied description still refers to the caller's layout. The picked values are
    // contiguous, and the row-related pointers are dropped because they would not match these
    // rows. The values pointer is replaced later in Write_Table.
    copy.stride = -1;
    copy.bold_rows = nullptr;
    copy.footnote_ids = nullptr;
  }
}

// The table with its notation list before or after it.
void Write_Table(Listing& L, bool notations, bool after, int extra_count) {
  FILE* doc = L.doc;
  const int nrow = static_cast<int>(L.rows.size());
  // The table writer takes its columns from the counted column array.
  const int ncol = static_cast<int>(L.columns.size());
  UVD_Table_Column* table = nullptr;
  // Room for the slot maximum plus the caller's columns, so ncol always fits. A new column in a
  // slot must also raise kMax_Slot_Columns.
  Alloc_Table_Columns(kMax_Slot_Columns + extra_count, &table);
  for (int c = 0; c < ncol; ++c) {
    table[c] = L.columns[c];
    // The table borrows the row values from L, which has to stay unchanged until UvdTabelle has
    // returned.
    table[c].values = L.values[c].data();
  }
  for (int c : L.marked_columns) table[c].footnote_ids = L.marks.data();

  // The list can stand before the table because building the columns has already recorded the
  // notations; it must not be written earlier than that.
  if (notations && !after) {
    Reserve_UVD_Lines(doc, Count_Notations() + 5);
    Write_Notation_List(doc);
    Skip_UVD_Lines(doc, 0.3);
  }
  UvdTabelle(doc, ncol, nrow, table, nullptr, nullptr, 0, 0x20, nullptr, nullptr, 0, nullptr);
  // The footnotes are needed while the table is written and are cleared right after it, so that
  // the next table does not inherit them. The column array is freed next, while the values remain
  // owned by L.
  Clear_Table_Footnotes();
  Mem_Free_Null(&table);
  if (notations && after) {
    Skip_UVD_Lines(doc, -0.5);
    Write_Notation_List(doc);
  }
}

// The resultant forces below the table: of the water pressure in mode 3,
// else of the earth pressure, with their point of application.
void Write_Force_Block(const Listing& L, int n, const Diagram_Segment* segments) {
  FILE* doc = L.doc;
  // The text style outlives this function, so it is kept here and restored after the block.
  const int kept_style = Get_Column_Text_Style();
  // The captions grow longer when slot 17 turns them into parts of a resultant, so the second and
  // third columns move to the right.
  if (L.mode == 3 || !L.on[17]) Begin_UVD_Columns(4.0, 28.0, 30.0);
  else Begin_UVD_Columns(4.0, 32.0, 34.0);
  Set_Column_Text_Style(3);
  Skip_UVD_Lines(doc, -0.3);
  const char* force = L.force_unit.c_str();
  if (L.mode == 3) {
    double r = 0, z = 0;
    Calc_Diagram_Resultant(&r, &z, n, segments);
    Print_UVD_Column(doc, "Horizontale Wasserdruckkraft");
    Print_UVD_Column(doc, "E" MK "\\h" MK "r");
    Print_UVD_Column(doc, "= %.2lf %s", r, force);
    Print_UVD_Column(doc, "Angriffspunkt der Wasserdruckkraft");
    Print_UVD_Column(doc, "z" MK "\\E" MK "r");
    Print_UVD_Column(doc, "= %.2lf m", z);
  } else {
    double eh = 0, ev = 0, z2 = 0, z = 0;
    // The forces are computed from all n segments, not from the listed rows, so hiding a row or
    // column does not change them.
    Calc_Diagram_Resultants(&eh, &ev, &z2, &z, n, segments);
    const bool res = L.on[17];
    if (L.on[15]) {
      Print_UVD_Column(doc, "%s", res ? "Horizontaler Anteil der Erddruckkraft" : "Horizontale Erddruckkraft");
      Print_UVD_Column(doc, "E" MK "\\h" MK "r");
      Print_UVD_Column(doc, "= %.2lf %s", eh, force);
    }
    if (L.on[16]) {
      Print_UVD_Column(doc, "%s", res ? "Vertikaler Anteil der Erddruckkraft" : "Vertikale Erddruckkraft");
      Print_UVD_Column(doc, "E" MK "\\v" MK "r");
      Print_UVD_Column(doc, "= %.2lf %s", ev, force);
    }
    if (res) {
      Print_UVD_Column(doc, "Erddruckkraft");
      Print_UVD_Column(doc, "E");
      Print_UVD_Column(doc, "= %.2lf %s", std::hypot(eh, ev), force);
    }
    // The point of application is printed once for whichever forces are shown, and left out when
    // there are none.
    if (L.on[15] || L.on[16] || res) {
      Print_UVD_Column(doc, "Angriffspunkt der Erddruckkraft");
      Print_UVD_Column(doc, "z" MK "\\E" MK "r");
      Print_UVD_Column(doc, "= %.2lf m", z);
    }
  }
  End_UVD_Columns(doc);
  Set_Column_Text_Style(kept_style);
  Skip_UVD_Lines(doc, 0.75);
}

}  // namespace

// Order matters: the slots decide which jumps need a row, the rows fix the length of the columns,
// and the columns record the notations that Write_Table prints.
void Write_Earth_Pressure_Table(FILE* doc, char kind, const Earth_Pressure_Data* record,
                                const Earth_Pressure_Extra* width, int n,
                                const Diagram_Segment* segments, double z0, int extra_count,
                                const UVD_Table_Column* extra_columns, int mode, int flags_a,
                                int flags_b) {
  if (n < 1 || !segments) return;
  // Drops notations left by an earlier table, as the column functions below append to the shared
  // list.
  Clear_Notation_List();
  Listing L;
  L.doc = doc;
  L.seg = segments;
  L.mode = mode < 0 || mode > 8 ? 0 : mode;
  // The kind becomes the index letter of the symbols, and 'p' also sets the passive sign rule. Any
  // other character leaves the index empty.
  switch (kind) {
    case 'a': case 'A': L.k = "a"; break;
    case 'p': case 'P': L.k = "p"; L.passive = true; break;
    case '0': L.k = "0"; break;
    default: break;
  }
  // A width that rounds above 0.00 in e or g turns pressures into line loads, so ordinates and
  // forces each lose one length in the denominator.
  const bool per_length =
      width && (Round_Decimals(width->e, 2) > 0.0 || Round_Decimals(width->g, 2) > 0.0);
  L.unit = per_length ? "kN/m" : "kN/m\xFD";
  L.force_unit = per_length ? "kN" : "kN/m";
  if (L.mode == 7) L.prefix = "\xA3";
  Set_Slots(L, flags_a, flags_b);
  const bool notations = Flag(flags_a, flags_b, 'A', 30) || Flag(flags_a, flags_b, 'A', 31);
  const bool after = Flag(flags_a, flags_b, 'B', 0);
  // Brings the count to 0 if it is negative or has no array, since it also sizes the reservations
  // and the table below.
  if (extra_count < 0 || !extra_columns) extra_count = 0;

  Collect_Rows(L, n, segments, extra_count, extra_columns);
  // Reached when every segment has no thickness; nothing has been written to the document by then.
  if (L.rows.empty()) return;
  Mark_Minimum_Rows(L);
  L.columns.reserve(kMax_Slot_Columns + extra_count);
  L.values.reserve(kMax_Slot_Columns + extra_count);
  Soil_Columns(L, z0);
  Ordinate_Columns(L, record);
  Extra_Columns(L, extra_count, extra_columns);
  Write_Table(L, notations, after, extra_count);
  // Slot 19 adds no column; it switches the block of forces, and without it just the spacing below
  // the table is written.
  if (!L.on[19]) {
    Skip_UVD_Lines(doc, 0.8);
    return;
  }
  Skip_UVD_Lines(doc, 0.5);
  Write_Force_Block(L, n, segments);
}

void Write_Earth_Pressure_Table_Ex(FILE* doc, int kind, const Earth_Pressure_Data* record,
                                   const Earth_Pressure_Extra* width, int n,
                                   const Diagram_Segment* segments, double z0, int extra_count,
                                   const UVD_Table_Column* extra_columns, int mode, int flags_a,
                                   int flags_b, int with_delta, int with_sliding_angle) {
  // Bit 1 of B is the show bit of slot 5 and bit 5 that of slot 7. A show bit beats the hide bit,
  // so a nonzero argument overrides a hide request in flags_b; with 0 the flags stay as passed.
  if (with_delta) flags_b |= 1 << 1;
  if (with_sliding_angle) flags_b |= 1 << 5;
  Write_Earth_Pressure_Table(doc, static_cast<char>(kind & 0xFF), record, width, n, segments, z0,
                             extra_count, extra_columns, mode, flags_a, flags_b);
}
