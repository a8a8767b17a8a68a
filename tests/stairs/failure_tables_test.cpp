// Staircases whose design fails everywhere, at most points and at a few,
// printed in full and minimal. Read as the checking engineer reads them:
// the minimal tables are rows of the full ones and keep every column's
// largest and smallest figure; every failure line counts the rows of its
// own reason in the full table, starts at the first of them and quotes the
// figures of the row that governs it; the summary's figures are those of
// the checks at the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "default_stairs.hpp"
#include "document_tables.hpp"
#include "fixture_staircase.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/text_files.hpp"

namespace {

enum class Code { Din, Recommended, German };

// A part of the document (a flight type's results, the landings') printed
// in full and minimal.
struct Printed {
  std::string name, full, minimal;
};

// A staircase built on the fixture's and designed under a code.
struct Staircase {
  const char* name;
  void (*build)(Stairs_Record*);
  Code code;
};

class FailureTablesTest : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Start_Default_Stairs("failure_tables_test");
  }
  void TearDown() override {
    Use_Code(Code::Din);
    Default_Stairs_Test::TearDown();
    unsetenv("DATA");
  }
  // DIN 1045-1, or EN 1992-1-1 with the recommended values or the German
  // annex's.
  static void Use_Code(Code code) {
    Reset_NA_Module();
    if (code != Code::Din) {
      Set_Active_NA_Name(code == Code::Recommended ? "EC-Standardparameter" : "Deutschland");
      Activate_NA();
    }
  }
  // The staircase on the fixture's, of C25/30 unless it says otherwise,
  // designed and printed with its maximum reinforcement.
  void Calculate(const Staircase& s) {
    Fixture_Staircase(rec_.get());
    Bar_Options_Record* o = rec_->bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);
    s.build(rec_.get());
    Use_Code(s.code);
    Stairs_Record& r = *rec_;
    r.design_code = s.code == Code::Din ? 0 : 2;
    r.print_graphics_a = 0;
    r.print_contours_b = 0;
    r.print_max_reinforcement = 1;
    r.bar_options->Din_Shear_Design = r.bar_options->Ec2_Shear_Design = 1;
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(&r, errors_, 0, 11), 0);
  }
  std::vector<Printed> Print() {
    Stairs_Record& r = *rec_;
    std::vector<Printed> out;
    const auto both = [&](const std::string& name, auto write) {
      Printed p{name, {}, {}};
      r.print_extent_minimal = 0;
      p.full = test_support::Written(write);
      r.print_extent_minimal = 1;
      p.minimal = test_support::Written(write);
      out.push_back(std::move(p));
    };
    for (int i = 0; i < std::min(r.calc_state, kFlightTypesMax); ++i)
      both("Treppenlauf " + std::to_string(i + 1),
           [&](FILE* doc) { Write_Flight_Check_Results(doc, &r, i); });
    both("Podestplatten", [&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
    return out;
  }
};

// The staircases: five flights of 999 steps with rigid joints (DIN), whose
// flights and upper landings fail everywhere; the same hinged under the
// recommended values, whose shears pass the web bound at some points and
// the struts at others; four flights of 30 steps of 16 cm under 200 kN/m²
// (DIN), failing at most points; the 16 cm flight under 150 kN/m² in
// C12/15, failing at a few; the first again under the German annex.
void Everywhere(Stairs_Record* r) { Steep_Staircase(r, 5, 1); }
void Hinged(Stairs_Record* r) { Steep_Staircase(r, 5, 0); }
void Most(Stairs_Record* r) {
  r->flight_count = 4;
  r->steps_per_flight = 30;
  r->slab_thickness = 16.0;
  r->total_rise = 4 * 30 * r->riser;
  r->flight_live_load = r->lower_landing_live_load = r->upper_landing_live_load =
      r->intermediate_landing_live_load = 200.0;
  Derive_From_Variant_Two(r);
}
void Few(Stairs_Record* r) {
  r->slab_thickness = 16.0;
  r->flight_live_load = 150.0;
  r->bar_options->Din_Concrete_Pos = r->bar_options->Ec2_Concrete_Pos =
      Concrete_Class_To_List(5, 1, 0);
}

// The 16 cm flight with axis distances of 5 cm, where the stress check
// governs at places no column's extreme of its own names.
void Few_Deep_Axes(Stairs_Record* r) {
  Few(r);
  r->bar_options->Axis_Dist_Top = r->bar_options->Axis_Dist_Bottom = 5.0;
}

// Landings of 10 cm under 100 kN/m², whose bending fails in some elements
// where their shear could not be designed.
void Thin_Landings(Stairs_Record* r) {
  r->lower_landing_thickness = r->upper_landing_thickness = r->intermediate_landing_thickness = 10;
  r->flight_live_load = r->lower_landing_live_load = r->upper_landing_live_load =
      r->intermediate_landing_live_load = 100.0;
  Derive_From_Variant_Two(r);
}

constexpr Staircase kStaircases[] = {
    {"everywhere", Everywhere, Code::Din},
    {"hinged", Hinged, Code::Recommended},
    {"most", Most, Code::Din},
    {"few", Few, Code::Recommended},
    {"everywhere, German annex", Everywhere, Code::German},
    {"thin landings, German annex", Thin_Landings, Code::German},
    {"few, axis distances of 5 cm", Few_Deep_Axes, Code::Recommended},
};

std::string Utf8(const std::string& text) { return cp850::ViewerToUtf8(text); }

// Every minimal table is the full one's rows, and keeps of every column
// its largest and its smallest figure.
void Expect_Minimal_Keeps_The_Extremes(const Printed& p) {
  SCOPED_TRACE(p.name);
  const std::vector<Document_Table> full = Document_Tables(p.full);
  const std::vector<Document_Table> minimal = Document_Tables(p.minimal);
  ASSERT_EQ(full.size(), minimal.size());
  for (std::size_t t = 0; t < full.size(); ++t) {
    const Document_Table& f = full[t];
    const Document_Table& m = minimal[t];
    ASSERT_EQ(f.heads, m.heads);
    std::map<std::string, const std::vector<std::string>*> rows;
    for (const auto& row : f.rows) rows[row[0]] = &row;
    for (const auto& row : m.rows) {
      ASSERT_TRUE(rows.count(row[0])) << row[0];
      EXPECT_EQ(*rows[row[0]], row);
    }
    if (f.rows.empty()) continue;
    for (std::size_t c = f.Offset(); c < f.rows[0].size(); ++c) {
      double hi = -1e300, lo = 1e300, min_hi = -1e300, min_lo = 1e300;
      for (const auto& row : f.rows) {
        const double v = c < row.size() ? Cell_Figure(row[c]) : std::nan("");
        if (!std::isnan(v)) hi = std::max(hi, v), lo = std::min(lo, v);
      }
      for (const auto& row : m.rows) {
        const double v = c < row.size() ? Cell_Figure(row[c]) : std::nan("");
        if (!std::isnan(v)) min_hi = std::max(min_hi, v), min_lo = std::min(min_lo, v);
      }
      const std::string head =
          c >= f.Offset() && c - f.Offset() < f.heads.size() ? f.heads[c - f.Offset()] : "#";
      EXPECT_EQ(min_hi, hi) << "table " << t << " column " << Utf8(head);
      EXPECT_EQ(min_lo, lo) << "table " << t << " column " << Utf8(head);
    }
  }
}

TEST_F(FailureTablesTest, MinimalTablesKeepEveryColumnsExtremes) {
  for (const Staircase& s : kStaircases) {
    SCOPED_TRACE(s.name);
    Calculate(s);
    for (const Printed& p : Print()) Expect_Minimal_Keeps_The_Extremes(p);
  }
}

// ---- failure lines against the full design table ---------------------------

// The lines of the text (the viewer's, UTF-8) that start with lead.
std::vector<std::string> Lines_Starting(const std::string& text, const std::string& lead) {
  std::vector<std::string> out;
  for (std::size_t at = text.find("\n" + lead); at != std::string::npos;
       at = text.find("\n" + lead, at + 1))
    out.push_back(text.substr(at + 2, text.find('\n', at + 1) - at - 2));
  return out;
}

// The figure after the words key in line; NaN without them.
double Figure_After(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::size_t at = line.find(key, from);
  return at == std::string::npos ? std::nan("") : std::atof(line.c_str() + at + key.size());
}

// "(und an N weiteren Stellen)" after a place: N, 1 for one, 0 without.
int Further_Places(const std::string& line, std::size_t from) {
  const std::size_t at = line.find(" (und an ", from);
  if (at == std::string::npos || at > line.find(" nicht ", from)) return 0;
  if (line.compare(at, 31, " (und an einer weiteren Stelle)") == 0) return 1;
  return std::atoi(line.c_str() + at + 9);
}

// The rows of a flight's table (by their s, the first cell) a line's place
// names: " an allen Stellen des Laufs", the stretches " bei s = a bis b m,
// c m und d bis e m" or one place; further places counted apart.
struct Named {
  std::set<std::size_t> rows;
  int further = 0;
  std::size_t first = std::string::npos;
  int Count() const { return static_cast<int>(rows.size()) + further; }
};

// Every row of the table, when the line names them all.
bool Names_All(const std::string& after, const char* all, const Document_Table& t, Named* n) {
  if (after.rfind(all, 0) != 0) return false;
  for (std::size_t k = 0; k < t.rows.size(); ++k) n->rows.insert(k);
  n->first = 0;
  return true;
}

Named Flight_Named(const std::string& line, const std::string& lead, const Document_Table& t) {
  Named n;
  const std::string after = line.substr(lead.size());
  if (Names_All(after, " an allen Stellen des Laufs", t, &n)) return n;
  EXPECT_EQ(after.rfind(" bei s = ", 0), 0u) << line;
  // Up to the figures or " nicht": the stretches.
  const std::size_t end = std::min(after.find(" nicht "), after.find(" ("));
  std::string places = after.substr(9, end - 9);
  for (std::string& sep : std::vector<std::string>{",", " und"})
    for (std::size_t at = places.find(sep); at != std::string::npos; at = places.find(sep))
      places.replace(at, sep.size(), ";");
  std::size_t from = 0;
  while (from < places.size()) {
    const std::size_t to = std::min(places.find(';', from), places.size());
    const std::string part = places.substr(from, to - from);
    const double a = std::atof(part.c_str());
    const std::size_t bis = part.find(" bis ");
    const double b = bis == std::string::npos ? a : std::atof(part.c_str() + bis + 5);
    for (std::size_t k = 0; k < t.rows.size(); ++k) {
      const double s = Cell_Figure(t.rows[k][0]);
      if (s >= a - 5e-4 && s <= b + 5e-4) {
        n.rows.insert(k);
        if (n.first == std::string::npos) n.first = k;
      }
    }
    from = to + 1;
  }
  n.further = Further_Places(after, 0);
  return n;
}

// The same for a plate's table (by the element numbers, the first cell):
// " in allen Elementen der Platte" or its first element and the number of
// the others.
Named Landing_Named(const std::string& line, const std::string& lead, const Document_Table& t) {
  Named n;
  const std::string after = line.substr(lead.size());
  if (Names_All(after, " in allen Elementen der Platte", t, &n)) return n;
  const std::size_t element = after.find("(Element ");
  EXPECT_NE(element, std::string::npos) << line;
  const std::string number = std::to_string(std::atoi(after.c_str() + element + 9));
  for (std::size_t k = 0; k < t.rows.size(); ++k)
    if (t.rows[k][0] == number) n.rows.insert(k), n.first = k;
  n.further = Further_Places(after, element);
  return n;
}

// The row a line's figures are of: the one it names after them ("... kN/m
// bei s = 1.234 m", "... (Element 210)"), else its first place.
std::size_t Governing_Row(const std::string& line, const Document_Table& t, const Named& n,
                          bool plate) {
  const std::size_t figures = line.find(": VEd = ");
  const std::size_t at = line.find(plate ? "(Element " : " bei s = ", figures);
  if (figures == std::string::npos || at == std::string::npos) return n.first;
  const std::string key = plate ? std::to_string(std::atoi(line.c_str() + at + 9))
                                : line.substr(at + 9, line.find(" m", at + 9) - at - 9);
  for (std::size_t k = 0; k < t.rows.size(); ++k)
    if (t.rows[k][0] == key) return k;
  ADD_FAILURE() << "no row " << key << ": " << line;
  return n.first;
}

// Why a row's shear failed, by its cells and the bound its point passed:
// the words of its line.
const char* Shear_Reason(double v_ed, double v_rd_max, bool web_bound) {
  if (std::isnan(v_rd_max)) return "nicht ermittelbar";
  if (std::fabs(v_ed) > v_rd_max) return web_bound ? "> 0.5 bw d" : "> VRd,max";
  return "keine Querkraftbewehrung";
}

// The design's lines of a part against its full design table: the rows
// whose areas read "Fehler" are those the bending lines name; those whose
// shear failed, each reason's line names them all, from the first, and
// quotes the figures of the one furthest beyond its bound.
void Expect_Lines_Count_Their_Rows(const std::string& full, const std::string& text,
                                   const std::vector<char>& web_bound, bool plate) {
  std::vector<Document_Table> tables = Document_Tables(full);
  const auto design = std::find_if(tables.begin(), tables.end(), [](const Document_Table& t) {
    return t.Column("asb") >= 0 && t.Column("VEd") >= 0;
  });
  ASSERT_NE(design, tables.end());
  const Document_Table& t = *design;
  const int v_ed = t.Column("VEd"), v_max = t.Column("VRdmx"), asb = t.Column("asb");
  std::vector<int> area_columns;
  for (const char* head : plate ? std::vector<const char*>{"aso1", "aso2", "asu1", "asu2"}
                                : std::vector<const char*>{"aso", "asu"})
    area_columns.push_back(t.Column(head));
  ASSERT_EQ(web_bound.size(), t.rows.size());
  std::set<std::size_t> bent, sheared;
  for (std::size_t k = 0; k < t.rows.size(); ++k) {
    for (int c : area_columns)
      if (t.rows[k][c] == "Fehler") bent.insert(k);
    if (t.rows[k][asb] == "Fehler") sheared.insert(k);
  }
  // Every row prints its V_Ed, the load effect, whatever its design found;
  // a row whose shear failed beside its areas the resistance it fails
  // against too.
  for (std::size_t k = 0; k < t.rows.size(); ++k)
    EXPECT_FALSE(std::isnan(Cell_Figure(t.rows[k][v_ed]))) << Utf8(t.rows[k][0]);
  for (std::size_t k : sheared) {
    if (bent.count(k)) continue;
    EXPECT_FALSE(std::isnan(Cell_Figure(t.rows[k][v_max]))) << Utf8(t.rows[k][0]);
  }
  // The bending lines (and a rigid end's own) name every row whose areas
  // failed, each once.
  std::set<std::size_t> named_bent, rigid;  // a rigid end the whole flight's line names too
  int further_bent = 0;
  for (const std::string& line : Lines_Starting(text, " Biegebemessung")) {
    if (line.find(" an der biegesteifen Ecke") != std::string::npos) continue;
    const Named n = plate ? Landing_Named(line, "Biegebemessung", t)
                          : Flight_Named(line, "Biegebemessung", t);
    named_bent.insert(n.rows.begin(), n.rows.end());
    further_bent += n.further;
  }
  // A limit of x/d broken where the section still found its areas keeps
  // them: the line names a failure of the rule, not of the bending.
  for (const std::string& line : Lines_Starting(text, " x/d = "))
    if (const double s = Figure_After(line, "bei s = "); !std::isnan(s))
      for (std::size_t k = 0; k < t.rows.size(); ++k)
        if (std::fabs(Cell_Figure(t.rows[k][0]) - s) < 5e-4 && bent.count(k)) rigid.insert(k);
  for (const std::string& line : Lines_Starting(text, " Biegebemessung an der biegesteifen Ecke"))
    for (std::size_t k = 0; k < t.rows.size(); ++k)
      if (std::fabs(Cell_Figure(t.rows[k][0]) - Figure_After(line, "bei s = ")) < 5e-4)
        rigid.insert(k);
  named_bent.insert(rigid.begin(), rigid.end());
  const std::vector<std::string> both = Lines_Starting(text, " Biege- und Querkraftbemessung");
  const bool shear_whole = both.empty();
  // Where the shear lines count the rows whose bending failed too, the
  // bending line counts them all; else those whose shear held, beside the
  // rigid ends' own lines.
  std::set<std::size_t> bent_alone(rigid);
  for (std::size_t k : bent)
    if (shear_whole || !sheared.count(k)) bent_alone.insert(k);
  for (std::size_t k : named_bent) EXPECT_TRUE(bent.count(k)) << Utf8(t.rows[k][0]);
  EXPECT_EQ(static_cast<int>(named_bent.size()) + further_bent,
            static_cast<int>(bent_alone.size()));
  // Each shear reason's line: its rows in the table, from the first; the
  // rows whose bending failed too in the lines of both where the part has
  // them.
  std::map<std::string, std::vector<std::size_t>> by_reason, both_by_reason;
  for (std::size_t k : sheared)
    (!shear_whole && bent.count(k) ? both_by_reason : by_reason)
        [Shear_Reason(Cell_Figure(t.rows[k][v_ed]), Cell_Figure(t.rows[k][v_max]), web_bound[k])]
            .push_back(k);
  const auto expect_lines = [&](const std::string& lead,
                                std::map<std::string, std::vector<std::size_t>>& reasons) {
    int said = 0;
    for (const std::string& line : Lines_Starting(text, " " + lead)) {
      SCOPED_TRACE(Utf8(line));
      const Named n = plate ? Landing_Named(line, lead, t) : Flight_Named(line, lead, t);
      said += n.Count();
      std::string reason;
      for (const char* r :
           {"> 0.5 bw d", "> VRd,max", "keine Querkraftbewehrung", "nicht ermittelbar"})
        if (Utf8(line).find(r) != std::string::npos) reason = r;
      ASSERT_FALSE(reason.empty());
      const std::vector<std::size_t>& rows = reasons[reason];
      ASSERT_FALSE(rows.empty()) << reason;
      EXPECT_EQ(n.Count(), static_cast<int>(rows.size())) << reason;
      EXPECT_EQ(n.first, rows.front());
      // The figures: the governing row's, the largest V_Ed over its bound
      // (the largest V_Ed where the bound is unknown).
      const std::size_t g = Governing_Row(line, t, n, plate);
      EXPECT_NEAR(Figure_After(line, "VEd = "), std::fabs(Cell_Figure(t.rows[g][v_ed])), 0.005);
      const auto excess = [&](std::size_t k) {
        const double v = std::fabs(Cell_Figure(t.rows[k][v_ed]));
        return reason == "nicht ermittelbar" ? v : v / Cell_Figure(t.rows[k][v_max]);
      };
      if (reason[0] == '>') {
        const std::size_t bound = line.find(" = ", line.find("VEd = ") + 6);
        EXPECT_NEAR(std::atof(line.c_str() + bound + 3), Cell_Figure(t.rows[g][v_max]), 0.005);
      }
      if (reason != "keine Querkraftbewehrung") {
        double most = 0.0;
        for (std::size_t k : rows) most = std::max(most, excess(k));
        EXPECT_NEAR(excess(g), most, 1e-4 * most);
      }
    }
    int expected = 0;
    for (const auto& [reason, rows] : reasons) expected += static_cast<int>(rows.size());
    EXPECT_EQ(said, expected) << lead;
  };
  expect_lines("Querkraftbemessung", by_reason);
  expect_lines("Biege- und Querkraftbemessung", both_by_reason);
}

// The text of the design's frame of a part: from the frame to the next
// check heading.
std::string Design_Frame(const std::string& text, std::size_t from) {
  const std::size_t frame = text.find(">>>  Fehler bei der Bemessung  <<<", from);
  if (frame == std::string::npos) return {};
  return text.substr(frame, text.find(" Nachweis 2", frame) - frame);
}

TEST_F(FailureTablesTest, EachFailureLineCountsTheRowsOfItsReasonWithTheGoverningFigures) {
  for (const Staircase& s : kStaircases) {
    SCOPED_TRACE(s.name);
    Calculate(s);
    const Stairs_Record& r = *rec_;
    int framed = 0;
    for (const Printed& p : Print()) {
      SCOPED_TRACE(p.name);
      if (p.name != "Podestplatten") {
        const Flight_Result_Block& b = r.flight_results[framed++];
        std::vector<char> web(b.point_count, 0);
        for (int k = 0; k < b.point_count; ++k) web[k] = b.points[k].vrd_max_bound != 0;
        const std::string frame = Utf8(Design_Frame(p.minimal, 0));
        if (frame.empty()) continue;
        Expect_Lines_Count_Their_Rows(p.full.substr(0, p.full.find(" Nachweis 2")), "\n" + frame,
                                      web, false);
        continue;
      }
      // Each plate's section: its design table and its frame.
      for (int j = 0; j < r.landing_result_count; ++j) {
        const Landing_Result_Block& b = r.landing_results[j];
        if (!b.analysed || !b.elements) continue;
        SCOPED_TRACE(j + 1);
        const std::string head = " Podestplatte " + std::to_string(j + 1);
        const std::size_t full_at = p.full.find(head), minimal_at = p.minimal.find(head);
        ASSERT_NE(full_at, std::string::npos);
        const std::string frame = Utf8(Design_Frame(p.minimal, minimal_at));
        if (frame.empty() || !(b.flags & LANDING_ULS_FAILED)) continue;
        std::vector<char> web(b.element_count, 0);
        for (int k = 0; k < b.element_count; ++k) web[k] = b.elements[k].vrd_max_bound != 0;
        Expect_Lines_Count_Their_Rows(
            p.full.substr(full_at, p.full.find(" Nachweis 2", full_at) - full_at), "\n" + frame,
            web, true);
      }
    }
  }
}

// ---- the summary against the checks -----------------------------------------

// The governing reinforcement of the summary's table at each place against
// the check tables before it: the largest area of a layer over the checks
// where every check found it, "Fehler" where one did not; the largest of
// each column in its lines of maximum values, at the place the table gives
// it.
void Expect_Summary_Of_The_Checks(const std::string& part, bool plate) {
  const std::vector<Document_Table> tables = Document_Tables(part);
  const std::vector<std::string> layers =
      plate ? std::vector<std::string>{"aso1", "aso2", "asu1", "asu2"}
            : std::vector<std::string>{"aso", "asu"};
  // The summary: the table with the ratio's column; the checks: those with
  // the areas before it, back to the part's first.
  std::size_t summary = tables.size();
  for (std::size_t t = 0; t < tables.size(); ++t)
    if (tables[t].Column("\xCBs") >= 0 && tables[t].Column(layers[0]) >= 0) summary = t;
  ASSERT_LT(summary, tables.size());
  const Document_Table& sum = tables[summary];
  for (std::size_t l = 0; l < layers.size(); ++l) {
    SCOPED_TRACE(layers[l]);
    std::map<std::string, std::vector<std::string>> checks;
    for (std::size_t t = 0; t < summary; ++t) {
      const int c = tables[t].Column(layers[l]);
      if (c < 0 || tables[t].Column("\xCBs") >= 0) continue;
      for (const auto& row : tables[t].rows) checks[row[0]].push_back(row[c]);
    }
    const int c = sum.Column(layers[l]);
    for (const auto& row : sum.rows) {
      const auto& cells = checks[row[0]];
      ASSERT_FALSE(cells.empty()) << row[0];
      double most = 0.0;
      bool failed = false;
      for (const std::string& cell : cells) {
        const double v = Cell_Figure(cell);
        failed = failed || std::isnan(v);
        if (!std::isnan(v)) most = std::max(most, v);
      }
      if (failed)
        EXPECT_EQ(row[c], "Fehler") << row[0];
      else
        EXPECT_NEAR(Cell_Figure(row[c]), most, 1e-9) << row[0];
    }
  }
  // The lines of maximum values, where the summary has them.
  const std::size_t maxima = part.find(" Maximale Bewehrung\n", sum.at);
  if (maxima == std::string::npos) return;
  const std::string block = part.substr(maxima, part.find("#END_OF_TEXT", maxima) - maxima);
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const std::string index =
        std::string(plate ? "a" : "A") + "\xCE\\" + layers[l].substr(1) + "\xCEr = ";
    const std::size_t at = block.find(index);
    if (at == std::string::npos) continue;
    const double v = std::atof(block.c_str() + at + index.size());
    const int c = sum.Column(layers[l]);
    double most = 0.0;
    for (const auto& row : sum.rows)
      if (!std::isnan(Cell_Figure(row[c]))) most = std::max(most, Cell_Figure(row[c]));
    EXPECT_NEAR(v, most, 1e-9) << layers[l];
  }
}

// A stress check that runs but is not selected for printing, under a
// summary of the other checks: the 16 cm flight's raises its areas up to
// eight times the design's and fails where the crack check passes, and so
// do the landings'; likewise the flights of 30 steps.
void Few_Stresses_Unprinted(Stairs_Record* r) {
  Few(r);
  r->print_stress_check = 0;
}
void Most_Stresses_Unprinted(Stairs_Record* r) {
  Most(r);
  r->print_stress_check = 0;
}
constexpr Staircase kUnprinted[] = {
    {"few, stress check not printed", Few_Stresses_Unprinted, Code::Recommended},
    {"most, stress check not printed", Most_Stresses_Unprinted, Code::Din},
};

TEST_F(FailureTablesTest, SummaryFiguresAreTheChecksFiguresAtTheirPlace) {
  std::vector<Staircase> staircases(std::begin(kStaircases), std::end(kStaircases));
  staircases.insert(staircases.end(), std::begin(kUnprinted), std::end(kUnprinted));
  for (const Staircase& s : staircases) {
    SCOPED_TRACE(s.name);
    Calculate(s);
    const Stairs_Record& r = *rec_;
    for (const Printed& p : Print()) {
      SCOPED_TRACE(p.name);
      if (p.name != "Podestplatten") {
        Expect_Summary_Of_The_Checks(p.full, false);
        continue;
      }
      for (int j = 0; j < r.landing_result_count; ++j) {
        if (!r.landing_results[j].analysed) continue;
        SCOPED_TRACE(j + 1);
        const std::size_t at = p.full.find(" Podestplatte " + std::to_string(j + 1));
        const std::size_t next = p.full.find(" Podestplatte " + std::to_string(j + 2), at);
        ASSERT_NE(at, std::string::npos);
        Expect_Summary_Of_The_Checks(p.full.substr(at, next - at), true);
      }
    }
  }
}

}  // namespace

namespace {

// ---- every figure of the summary in the body, minimal and in full ------------

// How many figures of each kind the reading below found and checked: the
// staircases hold every kind.
struct Figures_Read {
  int cells = 0, maxima = 0, shear_notes = 0, raise_notes = 0, causes = 0;
};
Figures_Read g_read;

// The figures the summary's text names with their place, as the reader
// finds them: the lines of maximum values and the notes.
struct Named_Figure {
  std::string line;   // the line, for the message
  std::string name;   // the quantity's name before " = " ("aso", "VEd/VRdmx")
  std::string value;  // its figure as printed
  std::string s, x, y;  // its place: s along a flight, x and y on a plate
};

// The figure after "name = " in line from `from`, as printed.
std::string Figure_Text(const std::string& line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) ||
                               line[end] == '.' || line[end] == '-'))
    ++end;
  return line.substr(at, end - at);
}

// The place of a line from `from`: " bei s = 1.234 m" or " bei x = 0.100 m
// und y = 0.200 m".
void Place_Of(const std::string& line, std::size_t from, Named_Figure* f) {
  if (const std::size_t s = line.find("bei s = ", from); s != std::string::npos)
    f->s = Figure_Text(line, s + 8);
  if (const std::size_t x = line.find("bei x = ", from); x != std::string::npos) {
    f->x = Figure_Text(line, x + 8);
    const std::size_t y = line.find("und y = ", x);
    if (y != std::string::npos) f->y = Figure_Text(line, y + 8);
  }
}

// The lines of the block of maximum values under title in [from, to): the
// block after the title's own.
std::vector<Named_Figure> Maximum_Lines(const std::string& text, const std::string& title,
                                        std::size_t from, std::size_t to) {
  std::vector<Named_Figure> out;
  const std::size_t at = text.find(title + "\n", from);
  if (at >= to) return out;
  const std::size_t open = text.find("#END_OF_TEXT", at);
  const std::size_t end = text.find("#END_OF_TEXT", open + 1);
  std::size_t line = text.find('\n', text.find("0 0 -1 -1\n", open) + 1);
  for (std::size_t next; line < end; line = next) {
    next = text.find('\n', line + 1);
    const std::string l = text.substr(line + 1, next - line - 1);
    const std::size_t eq = l.find(" = ");
    if (eq == std::string::npos || l.find("bei ") == std::string::npos) continue;
    Named_Figure f;
    f.line = l;
    const std::size_t name = l.find_last_of(' ', l.find_last_not_of(' ', eq - 1)) + 1;
    f.name = l.substr(name, l.find_last_not_of(' ', eq - 1) + 1 - name);
    f.value = Figure_Text(l, l.find_first_not_of(' ', eq + 3));
    Place_Of(l, eq, &f);
    out.push_back(f);
  }
  return out;
}

int Decimals(const std::string& figure) {
  const std::size_t dot = figure.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(figure.size() - dot - 1);
}

// Two printed figures of one value: equal to the fewer places of the two.
bool Same_Figure(const std::string& a, const std::string& b) {
  const double tolerance = 0.5 * std::pow(10.0, -std::min(Decimals(a), Decimals(b))) + 1e-9;
  return std::fabs(Cell_Figure(a) - Cell_Figure(b)) <= tolerance;
}

// The row of a table at a figure's place; null where it has none.
const std::vector<std::string>* Row_At(const Document_Table& t, const Named_Figure& f) {
  const int s = t.Column("s"), x = t.Column("x"), y = t.Column("y");
  for (const auto& row : t.rows) {
    if (!f.s.empty() && s >= 0 && row[s] == f.s) return &row;
    if (!f.x.empty() && x >= 0 && y >= 0 && row[x] == f.x && row[y] == f.y) return &row;
  }
  return nullptr;
}

// The summary of a part (a flight type's results or one plate's section)
// against its checks as printed: every cell of the summary's table at a
// place stands in a check's table at that place (the largest of the
// checks' figures there, "Fehler" where one failed); every line of maximum
// values and every note of the summary names a figure that the table of
// its check prints at the place it names. shear: the shear design is
// printed; without it no figure of it stands anywhere.
void Expect_Summary_In_The_Body(const std::string& cp850_part, bool plate) {
  const std::string part = Without_Markup(cp850_part);
  const std::vector<Document_Table> tables = Document_Tables(cp850_part);
  const std::vector<std::string> layers =
      plate ? std::vector<std::string>{"aso1", "aso2", "asu1", "asu2"}
            : std::vector<std::string>{"aso", "asu"};
  // The checks' headings and the summary's.
  std::size_t heading[4];
  for (int j = 0; j < 3; ++j) heading[j] = part.find("\n Nachweis " + std::to_string(j + 1) + ":");
  heading[3] = part.find("\n Zusammenfassung\n");
  // The tables of each check (by the last heading before it) and the
  // summary's, as they stand in the part without markup.
  std::map<int, const Document_Table*> check;
  const Document_Table* summary = nullptr;
  for (const Document_Table& t : tables) {
    if (t.Column(layers[0]) < 0) continue;
    // Positions in the part without markup: the markup bytes before taken
    // out.
    const std::size_t at =
        t.at - 2 * static_cast<std::size_t>(std::count(cp850_part.begin(),
                                                       cp850_part.begin() + t.at, '\xCE'));
    if (t.Column("\xCBs") >= 0) {
      if (at > heading[3]) summary = &t;
      continue;
    }
    int j = -1;
    for (int i = 0; i < 3; ++i)
      if (heading[i] != std::string::npos && heading[i] < at) j = i;
    if (j >= 0 && at < heading[3]) check[j] = &t;
  }
  const bool shear = check.count(0) && check[0]->Column("asb") >= 0;
  if (!shear) {
    // Without the shear design printed none of its figures stands.
    if (summary) {
      EXPECT_LT(summary->Column("asb"), 0);
    }
    for (const char* word : {"Schubbewehrung:", "Schubausnutzung:", "ohne Schubbewehrung:",
                             "Querkraftbewehrung erforderlich"})
      EXPECT_EQ(part.find(word), std::string::npos) << word;
  }
  if (!summary) return;
  // The summary's table.
  std::vector<std::string> columns = layers;
  if (shear) columns.push_back("asb");
  std::map<int, std::map<std::string, const std::vector<std::string>*>> rows_of;
  for (const auto& [j, t] : check)
    for (const auto& r : t->rows) rows_of[j][r[0]] = &r;
  for (const std::string& head : columns) {
    const int c = summary->Column(head);
    ASSERT_GE(c, 0) << head;
    for (const auto& row : summary->rows) {
      std::vector<std::string> cells;
      for (const auto& [j, t] : check) {
        const int tc = t->Column(head);
        if (tc < 0) continue;
        if (const auto r = rows_of[j].find(row[0]); r != rows_of[j].end())
          cells.push_back((*r->second)[tc]);
      }
      SCOPED_TRACE(head + " at " + Utf8(row[0]));
      ASSERT_FALSE(cells.empty()) << "no check prints the place";
      const bool failed = std::find(cells.begin(), cells.end(), "Fehler") != cells.end();
      if (row[c] == "Fehler") {
        EXPECT_TRUE(failed);
        continue;
      }
      EXPECT_FALSE(failed);
      ++g_read.cells;
      double most = -1.0;
      for (const std::string& cell : cells) most = std::max(most, Cell_Figure(cell));
      EXPECT_NEAR(Cell_Figure(row[c]), most, 1e-9);
    }
  }
  // The lines of maximum values, of each check and of the summary: each
  // figure in its check's table (the utilisations in the design's) at its
  // place.
  const auto expect_at = [&](const Named_Figure& f, const Document_Table* t,
                             const std::string& head) {
    SCOPED_TRACE(Utf8(f.line));
    ASSERT_NE(t, nullptr);
    const int c = t->Column(head);
    ASSERT_GE(c, 0) << Utf8(head);
    const std::vector<std::string>* row = Row_At(*t, f);
    ASSERT_NE(row, nullptr) << "no row at the place";
    EXPECT_TRUE(Same_Figure((*row)[c], f.value)) << (*row)[c] << " vs " << f.value;
    ++g_read.maxima;
  };
  const auto head_of = [&](std::string name) {
    if (name == "VEd/VRdmx") return std::string("VEd/VRd");
    if (!plate && (name == "Aso" || name == "Asu")) name[0] = 'a';
    return name;
  };
  const auto is_shear = [](const std::string& name) { return name.rfind("VEd/", 0) == 0; };
  for (const auto& [j, t] : check)
    for (const Named_Figure& f :
         Maximum_Lines(part, " Maximale Bewehrung (NW " + std::to_string(j + 1) + ")",
                       heading[j], heading[3]))
      expect_at(f, t, head_of(f.name));
  for (const Named_Figure& f : Maximum_Lines(part, " Maximale Bewehrung", heading[3], part.size()))
    expect_at(f, is_shear(f.name) ? check[0] : summary, head_of(f.name));
  // The notes of the summary: the shear reinforcement it needs, and where
  // the stress check governs, its area and the bending design's beside it.
  const std::string rest = part.substr(heading[3]);
  if (const std::size_t at = rest.find("Querkraftbewehrung erforderlich: asb = ");
      at != std::string::npos) {
    Named_Figure f;
    f.line = rest.substr(at, rest.find('\n', at) - at);
    f.value = Figure_Text(rest, at + 39);
    Place_Of(f.line, 0, &f);
    expect_at(f, summary, "asb");
    ++g_read.shear_notes;
  }
  for (std::size_t at = rest.find("Spannungsnachweis ma"); at != std::string::npos;
       at = rest.find("Spannungsnachweis ma", at + 1)) {
    const std::size_t eq = rest.find(" = ", at);
    const std::size_t name = rest.rfind(' ', eq - 1) + 1;
    Named_Figure stress, bending;
    stress.line = rest.substr(at, rest.find("\n ", rest.find('\n', at) + 1) - at);
    stress.name = rest.substr(name, eq - name);
    stress.value = Figure_Text(rest, eq + 3);
    bending.line = stress.line;
    bending.value = Figure_Text(rest, rest.find("statt ", eq) + 6);
    Place_Of(stress.line, 0, &stress);
    Place_Of(stress.line, 0, &bending);
    expect_at(stress, check.count(2) ? check[2] : nullptr, stress.name);
    if (check.count(0)) expect_at(bending, check[0], stress.name);
    ++g_read.raise_notes;
    // The stress that made it, where the note gives its figure: in the
    // stress check's column of it.
    const std::size_t cause = rest.find("wegen der ", at);
    if (cause == std::string::npos || cause > rest.find("Spannungsnachweis ma", at + 1)) continue;
    const std::size_t grenze = rest.find(" (Grenze", cause);
    const std::size_t figure = rest.find(" = ", cause);
    if (figure > grenze) continue;
    Named_Figure sigma = stress;
    sigma.line = rest.substr(cause, grenze - cause);
    const std::size_t name_at = rest.rfind(' ', rest.find_last_not_of(' ', figure - 1)) + 1;
    sigma.name = rest.substr(name_at, rest.find_last_not_of(' ', figure - 1) + 1 - name_at);
    sigma.value = Figure_Text(rest, rest.find_first_not_of(' ', figure + 3));
    expect_at(sigma, check.count(2) ? check[2] : nullptr, sigma.name);
    ++g_read.causes;
  }
}

// The print control with each check and each of its parts switched off
// in turn.
struct Switch_Off {
  const char* name;
  int32_t Stairs_Record::*field;
  bool part = false;  // a part of a check: tried on the staircases of few flight points
};
constexpr Switch_Off kSwitchesOff[] = {
    {"every check printed", nullptr},
    {"bending design off", &Stairs_Record::print_bending_design},
    {"shear design off", &Stairs_Record::print_shear_design},
    {"crack check off", &Stairs_Record::print_crack_check},
    {"stress check off", &Stairs_Record::print_stress_check},
    {"restraint minimum off", &Stairs_Record::print_min_reinforcement, true},
    {"crack width off", &Stairs_Record::print_crack_width_limit, true},
    {"steel stresses off", &Stairs_Record::print_stress_rebar, true},
    {"concrete stresses off", &Stairs_Record::print_stress_concrete, true},
};

// Every staircase with each check switched off in turn, and those of few
// flight points with each part of a check switched off in turn, minimal
// and in full.
class SummaryInBodyTest : public FailureTablesTest {
 public:
  void Expect_All(bool parts) {
    g_read = Figures_Read{};
    for (const Staircase& s : kStaircases) {
      if (parts && (s.build == Everywhere || s.build == Hinged)) continue;
      SCOPED_TRACE(s.name);
      Calculate(s);
      Stairs_Record& r = *rec_;
      for (const Switch_Off& off : kSwitchesOff) {
        if (off.part != parts && off.field) continue;
        if (parts && !off.field) continue;
        SCOPED_TRACE(off.name);
        int32_t kept = 0;
        if (off.field) kept = std::exchange(r.*off.field, 0);
        for (const Printed& p : Print()) {
          SCOPED_TRACE(p.name);
          for (bool minimal : {false, true}) {
            SCOPED_TRACE(minimal ? "minimal" : "in full");
            const std::string& text = minimal ? p.minimal : p.full;
            if (p.name != "Podestplatten") {
              Expect_Summary_In_The_Body(text, false);
              continue;
            }
            for (int j = 0; j < r.landing_result_count; ++j) {
              const std::size_t at = text.find(" Podestplatte " + std::to_string(j + 1));
              if (at == std::string::npos) continue;
              SCOPED_TRACE(j + 1);
              const std::size_t next = text.find(" Podestplatte " + std::to_string(j + 2), at);
              Expect_Summary_In_The_Body(text.substr(at, next - at), true);
            }
          }
        }
        if (off.field) r.*off.field = kept;
      }
    }
    EXPECT_GT(g_read.cells, 1000);
    EXPECT_GT(g_read.maxima, 100);
    EXPECT_GT(g_read.shear_notes, 0);
    EXPECT_GT(g_read.raise_notes, 0);
    EXPECT_GT(g_read.causes, 0);
  }
};

TEST_F(SummaryInBodyTest, EverySummaryFigureStandsInTheBodyWithEachCheckOff) { Expect_All(false); }

TEST_F(SummaryInBodyTest, EverySummaryFigureStandsInTheBodyWithEachPartOfACheckOff) {
  Expect_All(true);
}

}  // namespace

namespace {

// ---- the results and their notes with each check off --------------------------

// Whose shear design a switch leaves out of the document: none, every
// part's, or one flight type's.
constexpr int kNoPart = -2, kEveryPart = -1;

// The heads of the columns that hold a check's own figures, beyond the
// areas a check gives the summary: the shear design's, the crack check's
// minimum for restraint and its limitation under load, the stress check's
// steel and concrete stresses (flight and landing tables).
const std::vector<std::string> kShearHeads = {"asb",       "VEd",        "VRdmx",
                                              "VEd/VRd",   "VEd/VRd,c",  "VEd/VRd,ct"};
const std::vector<std::string> kRestraintHeads = {"aso,min",  "asu,min",  "min aso1",
                                                  "min aso2", "min asu1", "min asu2"};
const std::vector<std::string> kCrackWidthHeads = {"aso,ste",  "asu,ste",  "ste aso1",
                                                   "ste aso2", "ste asu1", "ste asu2"};
const std::vector<std::string> kSteelHeads = {"σso", "σsu", "σso1", "σso2", "σsu1", "σsu2"};
const std::vector<std::string> kConcreteHeads = {"σc"};

std::vector<std::string> Joined(std::initializer_list<const std::vector<std::string>*> sets) {
  std::vector<std::string> out;
  for (const std::vector<std::string>* set : sets) out.insert(out.end(), set->begin(), set->end());
  return out;
}

struct Notes_Switch {
  const char* name;
  int32_t Stairs_Record::*field;
  int shear_left_out;
  std::vector<std::string> heads;  // of the columns it leaves out (UTF-8)
};
const Notes_Switch kNotesSwitches[] = {
    {"bending design off", &Stairs_Record::print_bending_design, kEveryPart, kShearHeads},
    {"shear design off", &Stairs_Record::print_shear_design, kEveryPart, kShearHeads},
    {"crack check off", &Stairs_Record::print_crack_check, kNoPart,
     Joined({&kRestraintHeads, &kCrackWidthHeads})},
    {"restraint minimum off", &Stairs_Record::print_min_reinforcement, kNoPart, kRestraintHeads},
    {"crack width off", &Stairs_Record::print_crack_width_limit, kNoPart, kCrackWidthHeads},
    {"stress check off", &Stairs_Record::print_stress_check, kNoPart,
     Joined({&kSteelHeads, &kConcreteHeads})},
    {"steel stresses off", &Stairs_Record::print_stress_rebar, kNoPart, kSteelHeads},
    {"concrete stresses off", &Stairs_Record::print_stress_concrete, kNoPart, kConcreteHeads},
    {"summary off", &Stairs_Record::print_check_summary, kNoPart, {}},
    {"foot flight type off", &Stairs_Record::print_flight_lower, 0, {}},
    {"head flight type off", &Stairs_Record::print_flight_upper, 1, {}},
    {"flight types between off", &Stairs_Record::print_flight_intermediate, 2, {}},
};

// The heads of every column of the results' tables (UTF-8).
std::set<std::string> Column_Heads(const std::string& document) {
  std::set<std::string> heads;
  for (const Document_Table& t : Document_Tables(document))
    for (const std::string& head : t.heads) heads.insert(Utf8(head));
  return heads;
}

// A warning of the shear design of a part (a flight type, or every part):
// the shear reinforcement it needs, and the slab's depth that admits only
// some kinds of it. An error (a slab that may have none) is no warning.
bool Shear_Warning_Of(const std::string& note, int part) {
  const std::string warning = "Warnung: ";
  if (note.rfind(warning, 0) != 0) return false;
  const std::string rest = note.substr(warning.size());
  if (part >= 0) {
    const std::string name = "Treppenlauf " + std::to_string(part + 1);
    if (rest.rfind(name, 0) != 0 || (rest[name.size()] != ':' && rest[name.size()] != ' '))
      return false;
  }
  const std::size_t colon = rest.find(": ");
  if (colon == std::string::npos) return false;
  const std::string what = rest.substr(colon + 2);
  return what.rfind("Querkraftbewehrung erforderlich", 0) == 0 ||
         what.rfind("Plattendicke", 0) == 0;
}

// The 16 cm flight in C12/15 in three flights: three flight types.
void Few_Three_Flights(Stairs_Record* r) {
  Few(r);
  r->flight_count = 3;
  r->total_rise = 3 * r->steps_per_flight * r->riser;
  Derive_From_Variant_Two(r);
}

// Staircases that need shear reinforcement in their flights and landings
// and fail elsewhere: the 16 cm flights of 30 steps under DIN 1045-1, of
// three flight types, whose landings' depth admits bent-up bars only; the
// 16 cm flight in C12/15 under the recommended values, too thin for any,
// in two and in three flight types; the 10 cm landings under the German
// annex.
constexpr Staircase kNotesStaircases[] = {
    {"most", Most, Code::Din},
    {"few", Few, Code::Recommended},
    {"few, three flights", Few_Three_Flights, Code::Recommended},
    {"thin landings, German annex", Thin_Landings, Code::German},
};

class CalculationNotesTest : public FailureTablesTest {
 protected:
  // The notes of the calculation of the staircase as it stands (its
  // results kept, the list written anew).
  std::vector<std::string> Notes() {
    std::FILE* list = std::tmpfile();
    EXPECT_NE(list, nullptr);
    if (!list) return {};
    EXPECT_EQ(Run_Stairs_Calculation(rec_.get(), list, 0, 11), 0);
    std::vector<std::string> notes = Read_Calculation_Notes(list);
    std::fclose(list);
    return notes;
  }
};

// With each check, each part of a check and each flight type switched off
// in turn, the notes and warnings after the results keep every line but
// the warnings of a shear design the document leaves out: the shear
// reinforcement a part needs and the depth that admits only some of it.
// Failures stay, whatever the document prints (the design does not hold).
// No table of the results holds a column of what is switched off, and
// without the shear design printed no figure of it stands anywhere in the
// results, the notes included.
TEST_F(CalculationNotesTest, NothingOfWhatIsNotPrintedButItsFailures) {
  const std::vector<std::string> shear_words = {"asb", "a\xCE\\sb\xCEr",
                                                "Querkraftbewehrung erforderlich"};
  const auto has_shear_figure = [&](const std::string& text) {
    for (const std::string& w : shear_words)
      if (text.find(w) != std::string::npos) return true;
    return false;
  };
  int flight_warnings = 0, landing_warnings = 0, depth_warnings = 0, failures = 0;
  std::set<std::string> heads_printed;
  std::map<std::string, std::size_t> left_out;  // notes, per switch
  for (const Staircase& s : kNotesStaircases) {
    SCOPED_TRACE(s.name);
    Calculate(s);
    Stairs_Record& r = *rec_;
    r.print_extent_minimal = 1;
    const std::vector<std::string> all = Notes();
    for (const std::string& note : all) {
      const bool shear = Shear_Warning_Of(note, kEveryPart);
      flight_warnings += shear && note.rfind("Warnung: Treppenlauf", 0) == 0;
      landing_warnings += shear && note.rfind("Warnung: Podestplatte", 0) == 0;
      depth_warnings += shear && note.find("Plattendicke") != std::string::npos;
      failures += note.rfind("Fehler: ", 0) == 0;
    }
    const std::string every =
        test_support::Written([&](FILE* doc) { Write_Results(doc, &r, &all); });
    ASSERT_TRUE(has_shear_figure(every));
    for (const std::string& head : Column_Heads(every)) heads_printed.insert(head);
    for (const Notes_Switch& off : kNotesSwitches) {
      SCOPED_TRACE(off.name);
      if (off.shear_left_out >= std::min(r.calc_state, kFlightTypesMax)) continue;
      const int32_t kept = std::exchange(r.*off.field, 0);
      const std::vector<std::string> notes = Notes();
      std::vector<std::string> expected;
      for (const std::string& note : all)
        if (off.shear_left_out == kNoPart || !Shear_Warning_Of(note, off.shear_left_out))
          expected.push_back(note);
      EXPECT_EQ(notes, expected);
      left_out[off.name] += all.size() - notes.size();
      const std::string d =
          test_support::Written([&](FILE* doc) { Write_Results(doc, &r, &notes); });
      const std::set<std::string> heads = Column_Heads(d);
      for (const std::string& head : off.heads) EXPECT_EQ(heads.count(head), 0u) << head;
      if (off.shear_left_out == kEveryPart) {
        for (const std::string& w : shear_words) EXPECT_EQ(d.find(w), std::string::npos) << w;
      }
      r.*off.field = kept;
    }
  }
  // The staircases hold every kind of line and column the switches act on.
  EXPECT_GT(flight_warnings, 0);
  EXPECT_GT(landing_warnings, 0);
  EXPECT_GT(depth_warnings, 0);
  EXPECT_GT(failures, 0);
  for (const Notes_Switch& off : kNotesSwitches) {
    for (const std::string& head : off.heads) EXPECT_EQ(heads_printed.count(head), 1u) << head;
    if (off.shear_left_out != kNoPart) {
      EXPECT_GT(left_out[off.name], 0u) << off.name;
    }
  }
}

}  // namespace
