// The landing sections of the result body: the whole section of a landing
// on consoles after a real calculation against its reviewed document, the
// line load of a support bench, the group texts of the support points, which
// landings get a section, and a landing that could not be designed.
#include "stairs/document/doc_landings.hpp"
#include "stairs/analysis/envelopes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "default_stairs.hpp"
#include "headless.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Expect_Golden;
using test_support::Golden_Path;
using test_support::Written;

constexpr int kProcess = 9;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

Landing_Support_Result Point(int bits, double x, double y, double vmax, double vmin,
                             int check = 2) {
  Landing_Support_Result p{};
  p.group_bits = bits;
  p.x = x;
  p.y = y;
  p.check[check][0] = vmax;
  p.check[check][1] = vmin;
  return p;
}

// ---------------------------------------------------------------------------
// Support benches and support points.

// One combination's support line: the trapezoid and the corner forces
// against loads made by hand (kN and cm; v in kN/cm).
TEST(LandingBench, LineSplitsIntoTrapezoidAndCornerForces) {
  struct Case {
    const char* what;
    std::vector<double> s, F;
    int start_corner, end_corner;
    double va, ve, corner_a, corner_e;
  };
  const std::vector<Case> cases = {
      // 10, 20 and 30 kN at 1 m spacing, no corners: 60 kN with the moment
      // 80 kNm about the first point, over 2 m: 0 .. 0.6 kN/cm.
      {"three points, no corner", {0, 100, 200}, {10, 20, 30}, 0, 0, 0.0, 0.6, 0, 0},
      // 1 kN/cm at 10 cm spacing (end points take half a stretch) with
      // -7 kN held down at the start corner and 4 kN at the end corner.
      {"uniform with two corner forces", {0, 10, 20, 30, 40, 50}, {5 - 7, 10, 10, 10, 10, 5 + 4},
       1, 1, 1.0, 1.0, -7.0, 4.0},
      // 0.5 .. 1.5 kN/cm over 80 cm as the consistent point forces of
      // linear elements 10 cm long (ends h (2 v0 + v1) / 6, inner points
      // h v): statically the same load, so the trapezoid is that load.
      {"linear load, no corner", {0, 10, 20, 30, 40, 50, 60, 70, 80},
       {65.0 / 24.0, 6.25, 7.5, 8.75, 10.0, 11.25, 12.5, 13.75, 175.0 / 24.0}, 0, 0, 0.5, 1.5, 0,
       0},
      // Two points between corners: too short for corner zones, all points
      // in the fit and no corner force.
      {"short line", {0, 10, 20}, {3, 4, 3}, 1, 1, 0.5, 0.5, 0, 0},
      // 1 kN/cm at 10 cm spacing over 2 m with a couple at either corner
      // (+60 kN at the corner, -35 kN at its neighbour), large enough to
      // double the line's mean point force: the couples are corner zones,
      // the trapezoid is the uniform load, and each corner force is the
      // couple's net 25 kN.
      {"couples at both corners",
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190,
        200},
       {5 + 60, 10 - 35, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
        10 - 35, 5 + 60},
       1, 1, 1.0, 1.0, 25.0, 25.0},
      // Every point bears, most of it near the end (centroid at 0.9 l): the
      // trapezoid of the same resultant and moment would lift at the start,
      // so it is the triangle 0 .. 2 R / l of the resultant R = 68.5 kN.
      {"bearing wall does not lift", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
       {0.5, 1, 1, 1, 1, 1, 1, 1, 1, 20, 40}, 0, 0, 0.0, 1.37, 0, 0},
      // The same wall with its start corner held down (-5 kN): the corner
      // is a force of its own, the trapezoid stands for the points that
      // bear and is the triangle of their 68.5 kN (the fitted point next to
      // the corner gives the zone its 0.5 kN share), the corner force the
      // rest, -5.5 kN.
      {"bearing wall beside a lifting corner", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
       {-5, 1, 1, 1, 1, 1, 1, 1, 1, 20, 40}, 1, 0, 0.0, 1.37, -5.5, 0},
      // A wall that lifts at its end point keeps the lifting end of its fit:
      // 67.5 kN with 590 kN·cm about the start, v = 2.346 - 0.03342 u.
      {"lifting end point", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
       {40, 20, 1, 1, 1, 1, 1, 1, 1, 1, -0.5}, 0, 0, 2.346, -0.996, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.s.size());
    Support_Line_Split split;
    ASSERT_EQ(Split_Support_Line(n, c.s.data(), c.F.data(), c.start_corner, c.end_corner, &split),
              1);
    EXPECT_NEAR(split.start, c.va, 1e-9);
    EXPECT_NEAR(split.end, c.ve, 1e-9);
    EXPECT_NEAR(split.corner_start, c.corner_a, 1e-9);
    EXPECT_NEAR(split.corner_end, c.corner_e, 1e-9);
    // Nothing lost: trapezoid plus corner forces carry the line's forces.
    double sum = 0.0;
    for (double f : c.F) sum += f;
    EXPECT_NEAR(split.resultant + split.corner_start + split.corner_end, sum, 1e-9);
  }
  const double s1[1] = {0}, F1[1] = {1};
  Support_Line_Split split;
  EXPECT_EQ(Split_Support_Line(1, s1, F1, 0, 0, &split), 0);
  const double s2[2] = {5, 5}, F2[2] = {1, 1};
  EXPECT_EQ(Split_Support_Line(2, s2, F2, 0, 0, &split), 0);
}

// The document reads the line envelopes of the analysis; a line without
// length or without a combination writes nothing.
TEST(LandingBench, TrapezoidOfTheDocumentIsTheLineEnvelope) {
  Landing_Result_Block block{};
  block.benches[1].points = 21;
  block.benches[1].length = 160.0;
  const double e[4] = {12.5, 20.0, 3.0, -1.5};
  std::copy(e, e + 4, block.benches[1].check[2]);
  Landing_Bench_Load load{};
  ASSERT_EQ(Landing_Bench_Trapezoid(&block, 2, 2, &load), 1);
  EXPECT_DOUBLE_EQ(load.length, 1.6);
  EXPECT_EQ(load.max_start, 12.5);
  EXPECT_EQ(load.max_end, 20.0);
  EXPECT_EQ(load.min_start, 3.0);
  EXPECT_EQ(load.min_end, -1.5);
  EXPECT_EQ(Landing_Bench_Trapezoid(&block, 2, 1, &load), 0);  // no line
  EXPECT_EQ(Landing_Bench_Trapezoid(&block, 2, 3, &load), 0);  // no group bit
  block.benches[1].check[0][0] = -3.4e38;
  block.benches[1].check[0][2] = 3.4e38;
  EXPECT_EQ(Landing_Bench_Trapezoid(&block, 0, 2, &load), 0);  // check not run
  block.benches[1].length = 0.05;
  EXPECT_EQ(Landing_Bench_Trapezoid(&block, 2, 2, &load), 0);
}

TEST(LandingSupportPoints, GroupTextsHoldEveryGroup) {
  const struct {
    int bits;
    const char* text;
  } cases[] = {{0, ""}, {1, " 1"}, {4, " 3"}, {1 | 2, " 1 2"}, {2 | 4 | 8, " 2 3 4"},
               {15, " 1 2 3 4"}};
  for (const auto& c : cases) {
    char text[kLandingGroupTextSize];
    Landing_Group_Text(c.bits, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.bits;
  }
  char small[4];
  Landing_Group_Text(15, small, sizeof small);
  EXPECT_STREQ(small, " 1 ");

  // In the point table a point of four groups keeps its whole list and the
  // points after it stay in their rows.
  test_support::Owned_Stairs_Record rec;
  Stairs_Defaults(&rec);
  std::vector<Landing_Support_Result> points = {Point(15, 0, 0, 1, 1), Point(1, 100, 0, 2, 2),
                                                Point(2 | 8, 200, 0, 3, 3)};
  Landing_Result_Block block{};
  block.supports = points.data();
  block.support_count = 3;
  block.flags = LANDING_ANALYSED | LANDING_ON_CONSOLES;
  Landing_Doc_Context ctx{};
  ctx.record = &rec;
  ctx.block = &block;
  const std::string d =
      Written([&](FILE* doc) { Write_Landing_Support_Forces(doc, &ctx, 2, 0); });
  EXPECT_TRUE(Has(d, " 1 2 3 4")) << d;
  EXPECT_TRUE(Has(d, "|mid V|")) << d;
  EXPECT_TRUE(Has(d, " 2 4")) << d;
}

// A corner's force names the benches that meet there as a sentence does.
TEST(LandingSupportPoints, CornerForcesNameTheirBenches) {
  const struct {
    int bits;
    const char* text;
  } cases[] = {{0, ""}, {1, " 1"}, {1 | 2, " 1 und 2"}, {4 | 8, " 3 und 4"},
               {2 | 4 | 8, " 2, 3 und 4"}, {15, " 1, 2, 3 und 4"}};
  for (const auto& c : cases) EXPECT_EQ(Landing_Corner_Groups(c.bits), c.text) << c.bits;

  // In the bench block: the corner of benches 1 and 2 at the origin.
  test_support::Owned_Stairs_Record rec;
  Stairs_Defaults(&rec);
  std::vector<Landing_Support_Result> points = {Point(1 | 2, 0, 0, 1, 1), Point(1, 100, 0, 2, 2)};
  points[0].corner = 1;
  points[0].corner_force[2][kCornerMax] = -4.85;
  points[0].corner_force[2][kCornerMin] = -14.04;
  Landing_Result_Block block{};
  block.supports = points.data();
  block.support_count = 2;
  block.flags = LANDING_ANALYSED;
  Landing_Doc_Context ctx{};
  ctx.record = &rec;
  ctx.block = &block;
  const std::string d =
      Written([&](FILE* doc) { Write_Landing_Support_Forces(doc, &ctx, 2, 0); });
  EXPECT_TRUE(Has(d, " Eckkraft bei x = 0.000 m, y = 0.000 m (Lagerbank 1 und 2):  max F = -4.85 kN,"))
      << d;
  EXPECT_FALSE(Has(d, "(Lagerbank 1 2)")) << d;
}

// ---------------------------------------------------------------------------
// Which landings get a section.

TEST(LandingSelection, PrintSwitchesAndLoadTransfer) {
  test_support::Owned_Stairs_Record rec;
  Stairs_Defaults(&rec);
  struct Case {
    const char* what;
    int flights, n, i;
    int lower, upper, inter;           // print switches of the landings
    int foot_s, head_s, inter_s;       // load-transfer kinds
    int answer, a, b;
  };
  const Case cases[] = {
      {"foot landing", 1, 2, 0, 1, 1, 1, 0, 0, 0, 1, 2, 0},
      {"head landing, rigid", 1, 2, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1},
      {"head landing switched off ends the body", 1, 2, 1, 1, 0, 1, 0, 0, 0, -1, 0, 0},
      {"foot landing switched off", 2, 3, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0},
      {"one-sided foot landing holds the intermediate one", 2, 3, 0, 1, 1, 1, 2, 0, 1, 1, 2, 2},
      {"intermediate landing switched off", 3, 4, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0},
      {"intermediate landing", 3, 4, 2, 1, 1, 1, 0, 0, 1, 1, 2, 2},
      {"one-sided intermediate landing", 3, 4, 2, 1, 1, 1, 0, 0, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.flight_count = c.flights;
    rec.foot_connection = 2;
    rec.head_connection = 1;
    rec.intermediate_connection = 2;
    rec.print_landing_lower = c.lower;
    rec.print_landing_upper = c.upper;
    rec.print_landing_intermediate = c.inter;
    rec.lower_landing_support = c.foot_s;
    rec.upper_landing_support = c.head_s;
    rec.intermediate_landing_support = c.inter_s;
    int a = -7, b = -7;
    EXPECT_EQ(Select_Landing_Section(&rec, c.i, c.n, &a, &b), c.answer);
    if (c.answer == 1) {
      EXPECT_EQ(a, c.a);
      EXPECT_EQ(b, c.b);
    }
  }
}

// ---------------------------------------------------------------------------
// Landing sections of a calculated staircase.

class LandingDocTest : public Default_Stairs_Test {
 protected:
  void SetUp() override { Start_Default_Stairs("doc_landings_test"); }

  // One flight on a console at its foot: the foot landing rests on consoles
  // at its back and front corners; the head landing is switched off and so
  // is no plate.
  void Make_Landing_On_Consoles() {
    Stairs_Record& r = *rec_;
    r.flight_count = 1;
    r.foot_connection = 2;
    r.head_connection = 0;
    r.lower_landing_support = 1;
    r.print_landing_upper = 0;
    r.lower_console_strip_width = 20.0;
    r.plate_analysis_param = 5;  // the coarsest mesh, 10 x 10
    r.deflection_check = 1;
    Bar_Options_Record* o = r.bar_options;
    o->Din_Shear_Design = 1;
    o->Din_Crack_Check = 1;
    o->Din_Stress_Check = 0;
  }

  Headless_Host host_;
};

// The whole section of the landing: heading, characteristic support
// forces, bending and shear, crack check, summary, deflections. The tables
// are the minimal ones and the contour graphics are left out (their records
// belong to the contour writer); the document was rendered and read.
TEST_F(LandingDocTest, LandingOnConsolesMatchesItsDocument) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  FILE* errors = std::tmpfile();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors, 0, kProcess), 0);
  std::fclose(errors);
  ASSERT_EQ(r.landing_result_count, 2);
  const Landing_Result_Block& b = r.landing_results[0];
  ASSERT_TRUE(b.analysed);
  ASSERT_TRUE(b.flags & LANDING_ON_CONSOLES);
  ASSERT_TRUE(b.flags & LANDING_DESIGNED);
  ASSERT_FALSE(r.landing_results[1].analysed);

  r.print_contours_b = 0;
  r.print_additional_info = 0;
  r.print_extent_minimal = 1;
  r.print_max_reinforcement = 1;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  Expect_Golden(d, Golden_Path("stairs", "doc_landings_on_consoles.uvd"));

  EXPECT_EQ(Count(d, "#SHOWTABLE\n1 0 0\n Podestplatte "), 1u);
  EXPECT_TRUE(Has(d, " Podestplatte 1 (Antritt)\n"));
  EXPECT_TRUE(Has(d, " Nachweis 1: Biege- und Schubbemessung\n"));
  EXPECT_TRUE(Has(d, " Nachweis 2: Rissnachweis\n"));
  EXPECT_FALSE(Has(d, "Nachweis 3"));
  EXPECT_TRUE(Has(d, " Zusammenfassung\n"));
  EXPECT_TRUE(Has(d, " Durchbiegungen (charakteristisch = seltene EWK)\n"));
  // The foot connection is a console: only the shear forces at the sides.
  EXPECT_FALSE(Has(d, "max M╬\\A╬r"_cp));
  EXPECT_TRUE(Has(d, " Lagergruppe 1:"));

  // Every support table says that its columns are separate envelopes and
  // ends with the control sum of its governing combination: the applied
  // loads against all support forces, which equilibrium makes equal.
  const size_t tables = Count(d, " in jedem Lagerpunkt (Auflagerdruck positiv, abhebend negativ)\n");
  EXPECT_GE(tables, 2u);
  EXPECT_EQ(Count(d, " Jede Spalte ist eine eigene Umhüllende"_cp), tables);
  EXPECT_EQ(Count(d, " Getrennte Umhüllende: "_cp), tables);
  const std::string control = " Kontrollsumme der maßgebenden Lastkombination LK "_cp;
  EXPECT_EQ(Count(d, control), tables);
  const size_t first = d.find(control);  // the characteristic table's
  ASSERT_NE(first, std::string::npos);
  const std::string sum = d.substr(first, d.find("#END_OF_TEXT", first) - first);
  const size_t loads = sum.find("Lasten = "), forces = sum.find("Ecken) = ");
  ASSERT_NE(forces, std::string::npos) << sum;
  const double applied = std::atof(sum.c_str() + loads + 9), supports = std::atof(sum.c_str() + forces + 9);
  EXPECT_EQ(std::atoi(sum.c_str() + control.size()), b.control_combination[2]);
  EXPECT_NEAR(applied, b.control_applied[2], 0.005);
  EXPECT_NEAR(supports, applied, 0.005 * applied);
  EXPECT_GT(applied, 0.0);
  EXPECT_TRUE(Has(sum, "   Lauf 1:  "));
  // Every control sum defines its combination by its factors (1.35·G +
  // 1.50·Q, 1.00·G ...), and its printed parts add up to its applied load.
  const std::string dot = "╬/.╬r"_cp;
  size_t sums = 0;
  for (size_t at = d.find(control); at != std::string::npos; at = d.find(control, at + 1), ++sums) {
    const std::string text = d.substr(at, d.find("#END_OF_TEXT", at) - at);
    const std::string head = text.substr(0, text.find('\n'));
    const size_t g = head.find(dot + "G");
    ASSERT_NE(g, std::string::npos) << head;
    EXPECT_GT(std::atof(head.c_str() + head.find(": ") + 2), 0.99) << head;
    EXPECT_TRUE(head.compare(g + dot.size() + 1, std::string::npos, ", Auflagerkräfte der Läufe"_cp) == 0 ||
                head.find(dot + "Q, Auflagerkräfte der Läufe"_cp) != std::string::npos)
        << head;
    double parts = 0.0;
    int part_lines = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind("   ", 0) != 0 || l.find("Lasten = ") != std::string::npos) continue;
      ASSERT_GE(l.size(), 3u);
      ASSERT_EQ(l.compare(l.size() - 3, 3, " kN"), 0) << l;
      parts += std::atof(l.c_str() + l.rfind("= ") + 2);
      ++part_lines;
    }
    EXPECT_EQ(part_lines, 3) << text;  // own weight, area loads, the flight
    EXPECT_NEAR(parts, std::atof(text.c_str() + text.find("Lasten = ") + 9), 0.015) << text;
  }
  EXPECT_EQ(sums, tables);
  // By hand, per check: the plate's own weight and area loads over B x L
  // with the combination's factors, and the flight's line force over its
  // strip, against the applied load of the combination.
  for (int c = 0; c < 4; ++c) {
    if (b.control_combination[c] < 1) continue;
    const Landing_Control_Parts& p = b.control_parts[c];
    EXPECT_TRUE(p.weight_factor == 1.0 || p.weight_factor == 1.35) << c;
    const double B = 0.01 * r.stairwell_width, L = 0.01 * r.lower_landing_length;
    const double plate = (p.weight_factor * (r.unit_weight_slab * 0.01 * r.lower_landing_thickness +
                                             r.lower_landing_extra_dead_load) +
                          p.live_factor * r.lower_landing_live_load) * B * L;
    double flight = 0.0;
    for (int s = 0; s < 2; ++s) {
      EXPECT_NEAR(p.segment[s], 0.01 * r.flight_width, 1e-9) << c;  // the flight's strip
      flight += p.line_force[s] * 0.01 * r.flight_width;
    }
    EXPECT_NEAR(plate + flight, b.control_applied[c], 0.005) << c;
    EXPECT_NEAR(b.control_supports[c], b.control_applied[c], 0.005 * b.control_applied[c]) << c;
  }

  // The support-point table marks the governing value of each column: the
  // largest of "max V", the smallest (most lifting) of "min V".
  const size_t title = d.find(" Auflagerkräfte der Podestplatte (charakteristisch)\n"_cp);
  ASSERT_NE(title, std::string::npos);
  const size_t head = d.find("|mid V|", title);
  const size_t end = d.find("#END_OF_TEXT", head);
  ASSERT_LT(head, end);
  std::istringstream rows(d.substr(head, end - head));
  std::string line;
  std::getline(rows, line);  // heads
  std::getline(rows, line);  // units
  double smallest = 1e300, largest = -1e300, marked_min = 0.0, marked_max = 0.0;
  int marks_min = 0, marks_max = 0;
  while (std::getline(rows, line)) {
    std::vector<std::string> t;
    std::istringstream words(line);
    for (std::string w; words >> w;) t.push_back(w);
    std::vector<double> v;  // the numbers of the row, each with its mark
    std::vector<bool> mark;
    bool pending = false;
    for (const std::string& w : t) {
      if (w == "\xCEu") { pending = true; continue; }
      v.push_back(std::atof(w.c_str()));
      mark.push_back(pending);
      pending = false;
    }
    ASSERT_GE(v.size(), 3u) << line;
    const size_t n = v.size();
    smallest = std::min(smallest, v[n - 2]);
    largest = std::max(largest, v[n - 3]);
    if (mark[n - 2]) ++marks_min, marked_min = v[n - 2];
    if (mark[n - 3]) ++marks_max, marked_max = v[n - 3];
  }
  EXPECT_EQ(marks_min, 1);
  EXPECT_EQ(marks_max, 1);
  EXPECT_DOUBLE_EQ(marked_min, smallest);
  EXPECT_DOUBLE_EQ(marked_max, largest);

  // The deflection heading names the combination in the code's term: EN 1990
  // calls DIN 1055-100's rare combination the characteristic one.
  Landing_Doc_Context ctx{};
  ctx.record = &r;
  ctx.block = &b;
  ctx.checks = Flight_Doc_Select(&r);
  ctx.checks.slenderness = 1;
  ctx.checks.stress = 0;
  const struct {
    int en;
    const char* heading;
  } terms[] = {{0, " Durchbiegungen (charakteristisch = seltene EWK)\n"},
               {1, " Durchbiegungen (charakteristische Kombination)\n"}};
  for (const auto& t : terms) {
    r.materials.en1992_1_1 = t.en;
    const std::string w = Written([&](FILE* doc) { Write_Landing_Deflections(doc, &ctx); });
    EXPECT_TRUE(Has(w, t.heading)) << t.en;
  }
  r.materials.en1992_1_1 = 0;
}

// A crack minimum that cannot be found reaches the elements as its code:
// the landing's crack table prints it as text, never as a negative area,
// and the check's frame is followed by its reason.
TEST_F(LandingDocTest, FailedCrackMinimumIsTextInTheLandingTable) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  r.bar_options->Din_Restraint_Kind = 1;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  Landing_Result_Block& b = r.landing_results[0];
  ASSERT_GT(b.element_count, 0);
  for (int k = 0; k < b.element_count; ++k) b.elements[k].crack[0] = -6.0;
  b.flags |= LANDING_DESIGN_FAILED | LANDING_CRACK_FAILED;  // as the design marks it
  r.print_contours_b = 0;
  r.print_additional_info = 0;
  r.print_min_reinforcement = 1;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  EXPECT_FALSE(Has(d, "-6.00")) << cp850::ViewerToUtf8(d);
  EXPECT_GE(Count(d, " Fehler"), 2u);
  // The reason as the flight and the error list name it, once for the
  // plate: it fails in every element.
  EXPECT_TRUE(Has(d, " Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar in allen "
                     "Elementen der Platte (Grenzdurchmesser au\xE1" "erhalb der Tabelle)\n"))
      << cp850::ViewerToUtf8(d);
  // And under the summary's frame, as the flight's summary names it.
  EXPECT_EQ(Count(d, " Rissnachweis: Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar "
                     "in allen Elementen der Platte (Grenzdurchmesser au\xE1" "erhalb der "
                     "Tabelle)\n"),
            1u)
      << cp850::ViewerToUtf8(d);
}

// The code's largest ratio (0.08 Ac under DIN 1045-1) holds for the
// tension and compression reinforcement of one direction: 100 + 50 cm²/m
// in direction 1 of an 18 cm slab is 8.33 % and gets its line; 75 cm²/m on
// top in direction 1 and 75 at the bottom in direction 2 sum to the same
// 150 cm²/m, but each direction holds only 4.17 %.
TEST_F(LandingDocTest, LargestRatioIsThatOfOneDirection) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  Landing_Result_Block& b = r.landing_results[0];
  ASSERT_GT(b.element_count, 0);
  r.print_contours_b = 0;
  r.print_additional_info = 0;
  const double t = r.lower_landing_thickness;
  ASSERT_DOUBLE_EQ(t, 18.0);
  struct Case {
    double o1, o2, u1, u2;  // cm²/m
    bool said;
    int direction;
    double rho;  // the direction's ratio, %
  } cases[] = {
      {100.0, 0.0, 50.0, 0.0, true, 1, 150.0 / (100.0 * 18.0) * 100.0},
      {0.0, 100.0, 0.0, 50.0, true, 2, 150.0 / (100.0 * 18.0) * 100.0},
      {75.0, 0.0, 0.0, 75.0, false, 1, 75.0 / (100.0 * 18.0) * 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o1);
    // Every element's ratio is that of its direction (0.5 + 0.5 cm²/m).
    for (int k = 0; k < b.element_count; ++k) {
      Landing_Element_Result& e = b.elements[k];
      std::fill(std::begin(e.governing), std::end(e.governing), 0.5);
      e.rho = 1.0 / (100.0 * t) * 100.0;
    }
    Landing_Element_Result& e = b.elements[b.element_count / 2];
    e.governing[0] = c.o1, e.governing[1] = c.o2, e.governing[2] = c.u1, e.governing[3] = c.u2;
    int direction = 0;
    e.rho = Landing_Layers_Ratio(&r, e.governing, t, &direction);
    EXPECT_NEAR(e.rho, c.rho, 1e-9);
    EXPECT_EQ(direction, c.direction);
    EXPECT_NEAR(Landing_Code_Ratio(e, &direction, &r), c.rho, 1e-9);
    EXPECT_EQ(direction, c.direction);
    const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
    char line[160];
    std::snprintf(line, sizeof line,
                  "Bewehrungsgrad \xCB\xCE\\s\xCEr = A\xCE\\s\xCEr/(b\xCE/.\xCErh) = %.2f %% mit "
                  "A\xCE\\s\xCEr beider Lagen in Richtung %d",
                  c.rho, c.direction);
    EXPECT_EQ(Has(d, line), c.said) << cp850::ViewerToUtf8(d);
    EXPECT_EQ(Has(d, "chstwert"), c.said);
  }
}

// The same landing with the contour graphics, written to a file to render.
TEST_F(LandingDocTest, ContourGraphicsOfTheChecks) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  r.print_additional_info = 0;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  if (const char* out = std::getenv("DOC_LANDINGS_OUT")) std::ofstream(out, std::ios::binary) << d;
  // Deflections of check 1 and of the rare combination; the reinforcement
  // of the bottom layers, the governing ones and the ratio.
  EXPECT_EQ(Count(d, "Maximale Durchbiegungen u╬\\z╬r [mm] (faktorisiert, NW 1)"_cp), 1u);
  EXPECT_EQ(Count(d, "Maximale Durchbiegungen u╬\\z╬r [mm] (faktorisiert, NW 3)"_cp), 1u);
  EXPECT_TRUE(Has(d, "Bewehrung, Bewehrungsrichtung 1, unten [cm²/m] (NW 1)"_cp));
  EXPECT_TRUE(Has(d, "Bewehrungsgrad"));
  EXPECT_GT(Count(d, "\n 74 "), 100u);
}

// The landing's shear tables say what the design takes: every node table
// that its q_x, q_y at the ends of support lines and joints are the plate
// model's and no design values, the element table of the bending and shear
// design how V_Ed was taken, with d = t - the larger axis distance and the
// width 2 d (here 18 - 4 = 14 cm); without the shear design no such key.
TEST_F(LandingDocTest, ShearTablesSayWhatTheDesignTakes) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  r.lower_landing_cover_bottom = 4.0;
  ASSERT_EQ(r.lower_landing_thickness, 18.0);
  ASSERT_EQ(r.lower_landing_cover_top, 3.0);
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  r.print_contours_b = 0;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  const size_t node_tables = Count(d, " Extremale Bemessungsgrößen (NW "_cp);
  EXPECT_GE(node_tables, 2u);
  EXPECT_EQ(Count(d, "; qx, qy an Enden von Lagerlinien und Fugen sind keine Bemessungswerte\n"_cp),
            node_tables);
  const std::string key =
      " Bewehrung (NW 1)\n V╬\\Ed╬r nicht näher als d = 14.0 cm am Lagerrand, an Enden von "
      "Lagerlinien und Fugen gemittelt über ±28.0 cm; kursiv: maßgebender Wert der Spalte\n"_cp;
  EXPECT_EQ(Count(d, key), 1u) << cp850::ViewerToUtf8(d);
  EXPECT_EQ(Count(d, "gemittelt über"_cp), 1u);  // the crack check's table has none

  r.bar_options->Din_Shear_Design = 0;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  const std::string w = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  EXPECT_TRUE(Has(w, " Bewehrung (NW 1)\n kursiv: maßgebender Wert der Spalte\n"_cp));
  EXPECT_FALSE(Has(w, "gemittelt über"_cp));
}

// A landing whose axis distances do not fit into it says so after its
// support forces and gets no checks.
TEST_F(LandingDocTest, LandingThatCouldNotBeDesigned) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  r.lower_landing_thickness = 5.0;
  FILE* errors = std::tmpfile();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors, 0, kProcess), 0);
  std::fclose(errors);
  ASSERT_TRUE(r.landing_results[0].flags & LANDING_NOT_DESIGNED);
  r.print_contours_b = 0;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  EXPECT_TRUE(Has(d, " Podestplatte 1 (Antritt)\n")) << cp850::ViewerToUtf8(d);
  EXPECT_TRUE(Has(d, " Auflagerkräfte der Podestplatte (charakteristisch)\n"_cp));
  EXPECT_TRUE(Has(d, " Podestplatte 1 nicht bemessen: Achsabstände oben und unten (3.0 + 3.0 cm) "
                     "nicht kleiner als die Dicke (5.0 cm)\n"_cp))
      << cp850::ViewerToUtf8(d);
  EXPECT_FALSE(Has(d, "Nachweis"));
  EXPECT_FALSE(Has(d, "Zusammenfassung"));
}

// A plate whose support forces do not carry its loads (here every plate,
// under a limit no sum can keep) is named in the error list and after its
// support forces, with its control sum and the limit in force, and gets no
// checks.
TEST_F(LandingDocTest, LandingWhoseControlSumFailsIsNamedAndNotDesigned) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  struct Limit {
    ~Limit() { Set_Landing_Control_Limit(kLandingControlLimit); }
  } limit;
  Set_Landing_Control_Limit(-1.0);
  FILE* errors = std::tmpfile();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors, 0, kProcess), 0);
  const std::vector<std::string> notes = Read_Calculation_Notes(errors);
  std::fclose(errors);
  const Landing_Result_Block& b = r.landing_results[0];
  ASSERT_TRUE(b.flags & LANDING_CONTROL_FAILED);
  ASSERT_TRUE(b.flags & LANDING_NOT_DESIGNED);
  EXPECT_FALSE(b.flags & LANDING_DESIGNED);
  EXPECT_EQ(b.refusal, LANDING_REFUSED_CONTROL);
  char line[160];
  std::snprintf(line, sizeof line, "Podestplatte 1 nicht bemessen: Kontrollsumme NW 1, LK %d: ",
                b.control_combination[0]);
  bool listed = false;
  for (const std::string& n : notes) listed = listed || n.find(line) == 0;
  EXPECT_TRUE(listed) << (notes.empty() ? "" : notes[0]);
  r.print_contours_b = 0;
  const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
  EXPECT_TRUE(Has(d, std::string(" ") + line)) << cp850::ViewerToUtf8(d);
  EXPECT_TRUE(Has(d, "Abweichung mehr als -100 %\n")) << cp850::ViewerToUtf8(d);
  EXPECT_FALSE(Has(d, "Nachweis"));
  EXPECT_FALSE(Has(d, "Zusammenfassung"));
  // With the limit back, the same staircase is designed.
  Set_Landing_Control_Limit(kLandingControlLimit);
  r.lower_landing_live_load += 0.5;  // a change of the input: calculated anew
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  EXPECT_TRUE(r.landing_results[0].flags & LANDING_DESIGNED);
  EXPECT_EQ(r.landing_results[0].refusal, LANDING_REFUSED_NONE);
}

// A plate that the analysis holds otherwise than its walls name (here one
// support point of the model left out, a corner or one inside a wall) is
// named in the error list and in place of its checks with the walls and
// corners it misses, and is not designed. The landing of 2.90 x 1.60 m on
// consoles, meshed 40 x 23 (rows of 6.96 cm), is held in its four zones of
// 20 cm + 6.96 cm along the side walls: each back corner and the three
// nodes above it, each front corner and the three below it, 4 nodes each.
// Without consoles, meshed 18 x 20, its side walls hold 21 nodes each.
TEST_F(LandingDocTest, LandingWithASupportLeftOutIsNamedAndNotDesigned) {
  struct Left_Out {
    ~Left_Out() { Leave_Out_Landing_Support(-1); }
  } reset;
  struct Case {
    double console;
    int support, point, nx, ny;
    const char* line;
  } cases[] = {
      {20.0, 1, 0, 40, 23,
       "Podestplatte 1 nicht bemessen: FE-Lagerung weicht von den Lagerbänken ab: Lagerbank 1 "
       "hält 3 von 4 Knoten, Ecke bei x = 0.000 m, y = 0.000 m frei"},
      {0.0, 0, 15, 18, 20,
       "Podestplatte 1 nicht bemessen: FE-Lagerung weicht von den Lagerbänken ab: Lagerbank 2 "
       "hält 20 von 21 Knoten"},
  };
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  r.print_contours_b = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    r.lower_console_strip_width = c.console;
    r.lower_landing_support = c.support;
    Leave_Out_Landing_Support(c.point);
    FILE* errors = std::tmpfile();
    ASSERT_EQ(Run_Stairs_Calculation(&r, errors, 0, kProcess), 0);
    const std::vector<std::string> notes = Read_Calculation_Notes(errors);
    std::fclose(errors);
    const Landing_Result_Block& b = r.landing_results[0];
    ASSERT_EQ(b.nx, c.nx);
    ASSERT_EQ(b.ny, c.ny);
    ASSERT_TRUE(b.flags & LANDING_SUPPORT_FAILED);
    EXPECT_TRUE(b.flags & LANDING_NOT_DESIGNED);
    EXPECT_FALSE(b.flags & LANDING_DESIGNED);
    EXPECT_EQ(b.refusal, LANDING_REFUSED_SUPPORTS);
    const std::string line = cp850::FromUtf8(c.line);
    EXPECT_NE(std::find(notes.begin(), notes.end(), line), notes.end())
        << (notes.empty() ? "" : cp850::ViewerToUtf8(notes[0]));
    const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
    EXPECT_TRUE(Has(d, " " + line + "\n")) << cp850::ViewerToUtf8(d);
    EXPECT_FALSE(Has(d, "Nachweis"));
  }
  // With every point in its model the same landing is designed.
  Leave_Out_Landing_Support(-1);
  r.lower_landing_live_load += 0.5;  // a change of the input: calculated anew
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  EXPECT_TRUE(r.landing_results[0].flags & LANDING_DESIGNED);
  EXPECT_EQ(r.landing_results[0].hold.stray_nodes, 0);
  EXPECT_EQ(r.landing_results[0].refusal, LANDING_REFUSED_NONE);
}

// Every check's table at every element is filled once, whether minimal
// (where the summary's figures choose rows of it beforehand) or in full:
// as many fills as the section has such tables.
TEST_F(LandingDocTest, EachCheckTableIsFilledOnce) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  r.bar_options->Din_Stress_Check = 1;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  r.print_contours_b = 0;
  for (int minimal : {1, 0}) {
    SCOPED_TRACE(minimal ? "minimal" : "in full");
    r.print_extent_minimal = minimal;
    const long before = Landing_Check_Tables_Filled();
    const std::string d = Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); });
    const long fills = Landing_Check_Tables_Filled() - before;
    EXPECT_EQ(Count(d, "\n Bewehrung (NW "), 3u);
    EXPECT_EQ(fills, 3);
  }
}

// Switches that end the body before any landing.
TEST_F(LandingDocTest, NoLandingSectionWithoutCheckResults) {
  Make_Landing_On_Consoles();
  Stairs_Record& r = *rec_;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, kProcess), 0);
  r.print_check_results = 0;
  EXPECT_EQ(Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); }), "");
  r.print_check_results = 1;
  r.print_bending_design = r.print_crack_check = r.print_stress_check = 0;
  r.print_check_summary = 0;
  EXPECT_EQ(Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); }), "");
  r.print_check_summary = 1;
  r.print_landings = 0;
  EXPECT_EQ(Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &r); }), "");
}

}  // namespace
