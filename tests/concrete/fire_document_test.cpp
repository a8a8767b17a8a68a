// Result-document pictures of sections and temperature fields (stress-strain
// diagrams, the section drawing, the coloured field, the row plot) and the
// store file of the temperature-profile cache.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "concrete/fire_drawings.hpp"
#include "concrete/section_plots.hpp"
#include "document/grafic.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/concrete.hpp"
#include "support/state/common.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

// Runs the writers of section drawings, law plots, temperature pictures and the profile store into
// a string and checks that text against numbers worked out by hand. Written hands a writer a
// stream and returns what it wrote; Lines, Index_Of and Pairs_After cut the text into records and
// values. Larger outputs are also compared as a whole with golden files, so a change of format
// shows up even where no single value is checked. The drawing tests build their own section models
// or Small_Field grids and release them. The store tests share the global Profile_Cache, which the
// fixture empties before each test, and go through the full path of adding, writing, clearing and
// reading back.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The numbers of the value lines of a law plot: the lines after "0 0 0", "0".
std::vector<std::pair<double, double>> Pairs_After(const std::vector<std::string> &lines,
                                                   std::size_t from) {
  std::vector<std::pair<double, double>> v;
  for (std::size_t i = from; i < lines.size(); ++i) {
    double a = 0, b = 0;
    // A line counts once its first two fields are numbers, whatever follows them; other lines are
    // skipped without an error. The tests therefore check the size of the result before they index
    // it.
    if (std::sscanf(lines[i].c_str(), "%lf %lf", &a, &b) == 2) v.emplace_back(a, b);
  }
  return v;
}

// Finds a whole line, not a part of one. When it is absent the result is lines.size(), so callers
// must compare it with the size before using it as an index.
std::size_t Index_Of(const std::vector<std::string> &lines, const std::string &l,
                     std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == l) return i;
  return lines.size();
}

std::string Golden(const std::string &name) { return test_support::Golden_Path("concrete", name); }

TEST(SectionPlots, StressStrainPlots) {
  // Parabola-rectangle of 17.5 MN/m2 to -2 permille, ultimate -3.5.
  const Stress_Strain_Law *concrete = Law_By_Name("C30/37");
  ASSERT_NE(concrete, nullptr);
  const std::string text = Written(
      [&](std::FILE *f) { Write_Stress_Strain_Plot(f, 16, 3, 0.5, concrete, "Beton", -50, 50); });
  const std::vector<std::string> lines = Lines(text);
  // An ASSERT, because the fixed indices below would run past the end of a shorter text.
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[2], " Spannungsdehnungslinie Beton");
  // The step here is 0.07, a fiftieth of the ultimate strain 3.5. The range of 100 holds 100 /
  // 0.07 = 1428.6 steps, hence 1428.
  EXPECT_EQ(lines[4], "1428 -50.000000 50.000000");
  const std::size_t head = Index_Of(lines, "0 0 0");
  ASSERT_LT(head, lines.size());
  EXPECT_EQ(lines[head - 1], "61 1 -17.500000 0.000000");
  // Skips the two lines "0 0 0" and "0" that close the head of the plot, so that the first pair is
  // the value at -50.
  const auto values = Pairs_After(lines, head + 2);
  ASSERT_EQ(values.size(), 1428u);
  double e = -50;
  // No point falls on a limit of the branches below: -3.57, -3.5, -2 and 0 would need i = 663.3,
  // 664.3, 685.7 and 714.3. Rounding in the repeated addition therefore cannot move a point into
  // the wrong branch.
  for (int i = 0; i < 1428; ++i, e += 0.07) {
    const double x = e;
    // By hand: 0 beyond the range widened by a step, the parabola above -2.
    if (x < -3.57 || x > 3.57) {
      EXPECT_EQ(values[i].first, 0.0) << x;
    } else if (x > -2 && x < 0) {
      const double r = 1 + x / 2;
      // At i = 700 the strain is -1, r is 0.5 and the stress -17.5 * 0.75 = -13.125. The tolerance
      // is half a unit of the sixth decimal, the last one printed. Positive strains within the
      // range are left to the golden file.
      EXPECT_NEAR(values[i].first, -17.5 * (1 - r * r), 5e-7) << x;
    } else if (x < -2 && x > -3.5) {
      EXPECT_NEAR(values[i].first, -17.5, 5e-7) << x;
    }
  }
  test_support::Expect_Golden(text, Golden("law_plot_concrete.txt"));

  // A steel law to 25 permille: the step is the cap 0.5, 200 points.
  const std::string steel = Written([&](std::FILE *f) {
    Write_Stress_Strain_Plot(f, 16, 3, 0.5, Law_By_Name("BSt 500 SA"), "Stahl", -50, 50);
  });
  const std::vector<std::string> s = Lines(steel);
  // The count in the head is one less than the number of points: 100 / 0.5 = 200 gives 199, and as
  // many value lines follow.
  EXPECT_EQ(s[4], "199 -50.000000 50.000000");
  EXPECT_EQ(s[5], "-1 -50.000000 -1 -49.500000");
  const auto sv = Pairs_After(s, Index_Of(s, "0 0 0") + 2);
  ASSERT_EQ(sv.size(), 199u);
  // Index i stands for the strain -50 + 0.5 i. The law ends at -25, so -25.5 is the last strain
  // that the widening by one step still lets in, and -26 is outside.
  EXPECT_EQ(sv[48].first, 0.0);           // -26.0
  EXPECT_NE(sv[49].first, 0.0);           // -25.5 lies within a step
  EXPECT_NEAR(sv[100].first, 0.0, 1e-9);  // 0
  EXPECT_NE(Count_Of(steel, "61 1 -500"), 0);

  // No range: the degenerate block.
  const std::string none = Written(
      [&](std::FILE *f) { Write_Stress_Strain_Plot(f, 16, 3, 0.5, concrete, "Beton", 5, 5); });
  EXPECT_EQ(Lines(none)[4], "-1 5.000000 5.000000");
  EXPECT_NE(Count_Of(none, "61 1 0.000000 0.000000\n0 0 0\n0\n"), 0);
  // There is no result to compare; with a null stream the call just has to return.
  Write_Stress_Strain_Plot(nullptr, 16, 3, 0.5, concrete, "Beton", -50, 50);
}

// Builds a b by h rectangle in metres with its corner at the origin, optionally with two bars near
// the lower edge. The caller gets the model and must release it with Free_Section_Model.
Section_Model *Rectangle_Model(double b, double h, bool bars) {
  Section_Model *m = New_Section_Model(1, 0);
  // Law_By_Name returns a pointer to const, so the model is given a copy of its own rather than
  // the shared entry.
  Stress_Strain_Law *law = Copy_Stress_Strain_Law(Law_By_Name("C30/37"));
  Add_Section_Law(m, law);
  Section_Group *g = New_Area_Group(1, law);
  const double c[4][2] = {{0, 0}, {b, 0}, {b, h}, {0, h}};
  Section_Node *n[4];
  for (int i = 0; i < 4; ++i) Add_Section_Node(m, n[i] = New_Section_Node(i + 1, c[i][0], c[i][1]));
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: the fourth edge runs from node 4 back to node 1.
    Section_Edge *e = New_Section_Edge(i + 1, n[i], n[(i + 1) % 4], 0);
    Add_Section_Edge(m, e);
    Add_Area_Edge(g, e);
  }
  Add_Section_Group(m, g);
  if (bars) {
    Stress_Strain_Law *steel = Copy_Stress_Strain_Law(Law_By_Name("BSt 500 SA"));
    Add_Section_Law(m, steel);
    Section_Group *p = New_Point_Group(2, steel);
    for (int i = 0; i < 2; ++i) {
      // The bars sit 5 cm in from either side: for b = 0.3 at 0.05 and 0.25. Their numbers 10 and
      // 11 keep clear of the corner nodes 1 to 4.
      Section_Node *s = New_Section_Node(10 + i, 0.05 + i * (b - 0.1), 0.05);
      Add_Section_Node(m, s);
      Add_Group_Point(p, s, 2e-4);
    }
    Add_Section_Group(m, p);
  }
  return m;
}

TEST(SectionPlots, SectionDrawing) {
  Section_Model *m = Rectangle_Model(0.3, 0.5, false);
  const std::string text =
      Written([&](std::FILE *f) { Write_Section_Model_Table(f, m, 0, 0, 0, 0, "Querschnitt"); });
  // u = max(30/16, 50/5) = 10: 4 x 6 units, origin (35, 55).
  EXPECT_NE(Count_Of(text, " 41850\n 0.0 40.0 0.0 60.0\n"), 0);
  // The first axis is drawn to the left and the second upwards, in centimetres from the origin: x
  // = 35 - 100 y and y = 55 - 100 z. The corner (0.3, 0.5) thus lands on (5, 5).
  EXPECT_NE(Count_Of(text, " 18 4\n 35.0 55.0\n 5.0 55.0\n 5.0 5.0\n 35.0 5.0\n-1\n"), 0);
  Free_Section_Model(m);
  // Two bars 5 cm from the bottom corners, each as a pair of arcs.
  m = Rectangle_Model(0.3, 0.5, true);
  const std::string with_bars =
      Written([&](std::FILE *f) { Write_Section_Model_Table(f, m, 0, 1, 0, 0, "Querschnitt"); });
  EXPECT_EQ(Count_Of(with_bars, " 19 "), 4);
  // The bar at (0.05, 0.05) has its centre at (30, 50). The two arcs share their end points at 0.3
  // to either side and differ in the sign of the last number, which closes the circle.
  EXPECT_NE(Count_Of(with_bars, " 19 29.7 50.0 30.3 50.0 0.3\n 19 29.7 50.0 30.3 50.0 -0.3\n"), 0);
  EXPECT_NE(Count_Of(with_bars, " 19 9.7 50.0 10.3 50.0 0.3\n"), 0);
  test_support::Expect_Golden(text + with_bars, Golden("section_drawing.txt"));
  Free_Section_Model(m);

  // A circle of 0.2 m: the 32-gon of equal area, R sqrt(a / sin a).
  Section_Model *c = New_Section_Model(2, 0);
  Stress_Strain_Law *law = Copy_Stress_Strain_Law(Law_By_Name("C30/37"));
  Add_Section_Law(c, law);
  Section_Node *centre = New_Section_Node(1, 0, 0);
  Add_Section_Node(c, centre);
  Add_Section_Group(c, New_Circle_Group(1, law, centre, 0.2));
  const std::string circle =
      Written([&](std::FILE *f) { Write_Section_Model_Table(f, c, 0, 0, 0, 0, "Kreis"); });
  const double a = 2 * 3.14159265358979323846 / 32, R = 20 * std::sqrt(a / std::sin(a));
  EXPECT_NEAR(R, 20.064, 0.0005);
  const std::vector<std::string> lines = Lines(circle);
  const std::size_t first = Index_Of(lines, " 21 1") + 1;
  // Also catches a missing " 21 1" record, since Index_Of then returns the number of lines.
  ASSERT_LT(first + 32, lines.size());
  double x0 = 0, y0 = 0;  // the origin: 100 R + u/2 with u = 2 R' / 5
  const double u = 2 * R / 5;
  x0 = y0 = R + u / 2;
  for (int i = 0; i < 32; ++i) {
    double x = 0, y = 0;
    const char *l = lines[first + i].c_str();
    if (i == 0) l += 6;  // " 18 32" ahead of the first point
    ASSERT_EQ(std::sscanf(l, "%lf %lf", &x, &y), 2) << i;
    // Coordinates have one decimal, so each is off by up to 0.05 and the distance by up to 0.071;
    // 0.08 allows for that.
    EXPECT_NEAR(std::hypot(x - x0, y - y0), R, 0.08) << i;
  }
  Free_Section_Model(c);

  // A model of bars only is sized by its bars; with nothing to size only
  // the title block is written.
  Section_Model *empty = New_Section_Model(3, 0);
  EXPECT_EQ(Written([&](std::FILE *f) { Write_Section_Model_Table(f, empty, 0, 0, 0, 0, "Leer"); }),
            "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Leer\n#END_OF_TEXT\n#SETYPOS\n1 -0.8\n");
  Free_Section_Model(empty);

  Group_Result r[2] = {{3, 1, 2, 3}, {4, 5, 6, 7}}, copy[2] = {};
  // The result is 1 for a copy made and 0 for a null source.
  EXPECT_EQ(Copy_Group_Results(copy, r, 2), 1);
  EXPECT_EQ(copy[1].value, 7);
  EXPECT_EQ(Copy_Group_Results(copy, nullptr, 2), 0);
  Clear_Group_Results(2, copy);
  EXPECT_EQ(copy[1].number, 0);
  EXPECT_EQ(copy[1].value, 0);
}

// A 20 x 30 field on a 5 cm grid, hotter towards y = 0, z = 0; the nodes
// nearer than 5 cm to a face are marked.
struct Small_Field {
  Temperature_Grid g{};
  int n = 0;
  explicit Small_Field(double hot = 900) {
    Heat_Record h{};
    Init_Heat_Record(&h);
    h.b1 = 20, h.h1 = 30, h.n_y = 4, h.n_z = 6, h.exposure_mask = 15;
    Build_Temperature_Grid(&h, &g);
    n = g.n_cols * g.n_rows;
    for (int i = 0; i < n; ++i) {
      Temperature_Node &p = g.nodes[i];
      p.temperature = 20 + (hot - 20) * std::exp(-(p.y + p.z) / 10);
      // The comparison is strict, and the nodes lie 5 cm apart, so just the nodes on the faces
      // themselves get kind 2: 20 of the 35. The first inner nodes, exactly 5 cm away, keep the
      // kind the grid gave them.
      if (std::fmin(std::fmin(p.y, 20 - p.y), std::fmin(p.z, 30 - p.z)) < 5) p.kind = 2;
    }
  }
  ~Small_Field() { MEM_FREE(g.nodes); }
};

TEST(FireDrawings, TemperatureField) {
  Small_Field f;
  const Group_Result bars[3] = {{1, 5, 5, 0}, {100, 15, 5, 0}, {0, 10, 25, 0}};
  std::string all;
  for (int layout : {0, 1, 2}) {
    const std::string text = Written([&](std::FILE *d) {
      Write_Temperature_Field_Drawing(d, 16, 12, 1, f.n, f.g.nodes, 10, 15, 3, 0, 20, 3, bars, 0,
                                      layout, 20);
    });
    // Four triangles of each of the 4 x 6 cells.
    EXPECT_EQ(Count_Of(text, " 45 "), 96) << layout;
    // The bands are painted first: no line, bar dot or zone line lies beneath a triangle.
    const auto cells = text.rfind("\n 24 "), last_fill = text.rfind("\n 45 ");
    // The search starts at the last " 24 " record, so lines of the frame or legend written before
    // it do not count.
    EXPECT_GT(text.find("\n 1 ", cells), last_fill) << layout;
    EXPECT_GT(text.find("\n 18 ", cells), last_fill) << layout;
    EXPECT_EQ(Count_Of(text, "Maßstab 1:20"_cp), layout == 1) << layout;
    EXPECT_EQ(Count_Of(text, "10 cm / 10 cm"), layout == 1) << layout;
    all += text;
  }
  // The hottest cell (y, z 0 ... 5) averages 588 deg C: band 5.
  const double T0 = 900, T1 = 20 + 880 * std::exp(-0.5), T2 = 20 + 880 * std::exp(-1.0);
  const int band = static_cast<int>((T0 + 2 * T1 + T2) / 4) / 100;
  EXPECT_EQ(band, 5);
  EXPECT_NE(Count_Of(all, "50 140 0 110\n"), 0);
  test_support::Expect_Golden(all, Golden("temperature_drawings.txt"));

  // A fixed scale beyond 1:100 is smaller than 1 cm per metre: nothing.
  EXPECT_EQ(Written([&](std::FILE *d) {
              Write_Temperature_Field_Drawing(d, 16, 12, 1, f.n, f.g.nodes, 10, 15, 3, 0, 20, 0,
                                              nullptr, 0, 1, 200);
            }),
            "");
  // One node: no cell, no triangle, a drawing of at least 5 cm.
  EXPECT_EQ(Count_Of(Written([&](std::FILE *d) {
                       Write_Temperature_Field_Drawing_No_Bars(d, 16, 12, 1, 1, f.g.nodes, 0, 0, 3,
                                                               0, 0);
                     }),
                     " 45 "),
            0);
  // A field of 1000 deg C and more takes the last colour of the ramp (one
  // colour record per pair of triangles).
  Small_Field hot(1400);
  // The shift lifts even the coolest node, at (20, 30), to about 1029 deg C, so all 96 triangles
  // use the last colour, in 48 records.
  for (int i = 0; i < hot.n; ++i) hot.g.nodes[i].temperature += 1000;
  const std::string h = Written([&](std::FILE *d) {
    Write_Temperature_Field_Drawing_Upright(d, 16, 12, 1, hot.n, hot.g.nodes, 10, 15, 3, 0, 20, 0,
                                            nullptr);
  });
  EXPECT_EQ(Count_Of(h, "50 252 0 0\n"), 48);
}

TEST(FireDrawings, RowPlot) {
  Small_Field f;
  const std::string text =
      Written([&](std::FILE *d) { Write_Temperature_Row_Plot(d, 8, 0, 0, f.n, f.g.nodes, 5); });
  // The row z = 5: five nodes, the hottest at y = 0.
  EXPECT_NE(Count_Of(text, "0 2.50 8.00 0\n4 0 20.000000\n"), 0);
  char max[64];
  std::snprintf(max, sizeof max, " Max: %.2f", 20 + 880 * std::exp(-0.5));
  EXPECT_NE(Count_Of(text, max), 0);
  std::string all = text;
  // Kind 0 marks nodes outside the concrete. With none left to plot, the extremes keep their
  // starting values of -2000 and 2000.
  for (int i = 0; i < f.n; ++i) f.g.nodes[i].kind = 0;
  const std::string outside =
      Written([&](std::FILE *d) { Write_Temperature_Row_Plot(d, 8, 0, 0, f.n, f.g.nodes, 5); });
  EXPECT_NE(Count_Of(outside, " Max: -2000.00"), 0);
  EXPECT_NE(Count_Of(outside, " Min: 2000.00"), 0);
  EXPECT_EQ(Count_Of(outside, "0.000000 0.000000\n"), 8);
  all += outside;
  test_support::Expect_Golden(all, Golden("temperature_row_plots.txt"));
  // The grid has rows at z = 5 and 10 but none at 7, and without a matching row nothing is
  // written.
  EXPECT_EQ(
      Written([&](std::FILE *d) { Write_Temperature_Row_Plot(d, 8, 0, 0, f.n, f.g.nodes, 7); }),
      "");
}

// ---- store file ------------------------------------------------------------

class FireStore : public test_support::ModuleStateTest<test_support::Temperature_Profiles,
                                                       test_support::Message_Boxes> {
 protected:
  void SetUp() override { Clear_Temperature_Profile_Cache(); }
  // Puts one profile of two nodes into the cache. Width tells the entries apart; state 2 is a
  // computed field, 0 an empty one.
  static void Add(double width, std::uint32_t state) {
    Fire_Record r{};
    r.section_type = 0;
    r.exposure_mask = 15;
    r.fire_duration = 90;
    r.zone_count = 3;
    r.d[0] = width, r.d[1] = 50, r.d[4] = 1.25, r.d[5] = 2.5;
    r.moisture = 1.5, r.density = 2300, r.convection = 25, r.emissivity = 0.7;
    r.flag_word = 1;
    r.field.state = state;
    r.field.node_count = 2;
    r.field.nodes = static_cast<Temperature_Node *>(MEM_CALLOC(2, sizeof(Temperature_Node)));
    // The members are kind, flags, number, y, z, temperature, then the indices of the neighbours
    // before and after in y and in z. -1 means no neighbour, so these two nodes point at each
    // other along y.
    r.field.nodes[0] = Temperature_Node{1, 9, 1, 0, 0, 812.5, -1, 1, -1, -1};
    r.field.nodes[1] = Temperature_Node{2, 10, 2, 2.5, 0, 640.25, 0, -1, -1, -1};
    r.field.dy = 2.5, r.field.dz = 4.0, r.field.time_step = 0.5, r.field.fire_side = 90;
    Store_Temperature_Field(&r);
    // The local record is emptied right after storing, so what the tests later find in the cache
    // must not depend on its nodes.
    Reset_Fire_Record(&r);
  }
  static std::string Store() {
    return Written([](std::FILE *f) { Write_Temperature_Profile_Store(f); });
  }
  static int Read(const std::string &text) {
    std::FILE *f = test_support::From_Text(text);
    const int r = Read_Temperature_Profile_Store(f);
    // Reading leaves the stream open; closing it is up to the caller.
    std::fclose(f);
    return r;
  }
};

TEST_F(FireStore, RoundTrip) {
  EXPECT_EQ(Store(), " 0\n");
  std::FILE *f = std::tmpfile();
  EXPECT_EQ(Write_Temperature_Profile_Store(f), 0);
  std::fclose(f);
  EXPECT_EQ(Read(" 0\n"), 1);
  EXPECT_EQ(Profile_Cache.count, 0);

  Add(30, 2);
  Add(40, 0);
  const std::string text = Store();
  // The computed field ends with its trailer, the empty one without.
  EXPECT_NE(Count_Of(text, "#TEMP_0\n 0 30.000000 50.000000 3 15 1.500000 90 2300.000000"), 0);
  EXPECT_NE(Count_Of(text, " 2 2 90 2.500000 4.000000 0.500000\n"), 0);
  EXPECT_EQ(Count_Of(text, " 1.250000 2.500000\n"), 1);
  Clear_Temperature_Profile_Cache();
  EXPECT_EQ(Read(text), 1);
  ASSERT_EQ(Profile_Cache.count, 2);
  for (int i = 0; i < 2; ++i) {
    const Fire_Record &e = Profile_Cache.entries[i];
    EXPECT_EQ(e.d[0], 30.0 + 10 * i);
    EXPECT_EQ(e.field.state, i == 0 ? 2u : 0u);
    // d[4] and d[5] travel in the trailer, which the entry of state 0 lacks, so its value comes
    // back as 0 although Add had set 2.5.
    EXPECT_EQ(e.d[5], i == 0 ? 2.5 : 0.0);
    EXPECT_EQ(e.fire_duration, 90);
    EXPECT_EQ(e.field.fire_side, 90);
    ASSERT_EQ(e.field.node_count, 2);
    EXPECT_EQ(e.field.nodes[1].temperature, 640.25);
    EXPECT_EQ(e.field.nodes[1].kind, 2u);
    EXPECT_EQ(e.field.nodes[1].flags, 10u);
    EXPECT_EQ(e.field.nodes[1].prev_y, 0);
  }
  // Writing what was read must give the same text again, which covers the fields not compared one
  // by one.
  EXPECT_EQ(Store(), text);
  // Entries already cached are not added twice.
  EXPECT_EQ(Read(text), 1);
  EXPECT_EQ(Profile_Cache.count, 2);

  Temperature_Field copy{};
  Temperature_Node nodes[2] = {};
  // The copy goes into the array the caller provides, which must have room for node_count nodes.
  copy.nodes = nodes;
  EXPECT_EQ(Copy_Temperature_Field(&copy, &Profile_Cache.entries[0].field), 1);
  EXPECT_EQ(nodes[0].temperature, 812.5);
  EXPECT_EQ(copy.fire_side, 90);
  EXPECT_EQ(Copy_Temperature_Field(nullptr, &copy), 0);
}

// Counts the questions put to Say_Yes. It is global because the sink is a plain function with no
// argument for a caller's own data.
int g_questions = 0;
int Say_Yes(int op, const char *, int) {
  if (op == MSG_BOX_ASK) {
    ++g_questions;
    return 1;
  }
  return 0;
}

TEST_F(FireStore, SixProfilesAskFirst) {
  for (int i = 0; i < 5; ++i) Add(20 + i, 2);
  Set_Message_Box_Sink(Say_Yes);
  g_questions = 0;
  EXPECT_EQ(Count_Of(Store(), "#TEMP_"), 5);
  EXPECT_EQ(g_questions, 0);
  Add(30, 2);
  // Five profiles are written without a question. The sixth brings one, and the answer yes empties
  // the cache, so the store holds just the count 0.
  EXPECT_EQ(Store(), " 0\n");
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(Profile_Cache.count, 0);
}

TEST_F(FireStore, DamagedFilesAreRefused) {
  Add(30, 2);
  const std::string good = Store();
  Clear_Temperature_Profile_Cache();
  // The field header reads state, node count, fire side, dy, dz and time step. Cutting the good
  // text here lets each case replace the header or the nodes and keep the rest valid.
  const std::size_t head = good.find(" 2 2 90");
  ASSERT_NE(head, std::string::npos);
  const std::string after_header = good.substr(good.find('\n', head) + 1);
  const std::string before = good.substr(0, head);
  const struct {
    const char *what;
    std::string text;
  } bad[] = {
      {"too many nodes", before + " 2 1000001 90 2.5 4 0.5\n" + after_header},
      {"neighbour beyond the field", before + " 2 2 90 2.5 4 0.5\n" +
                                         " 1 9 1 0 0 812.5 -1 2 -1 -1\n" +
                                         " 2 10 2 2.5 0 640.25 0 -1 -1 -1\n 1.25 2.5\n"},
      {"neighbour below -1", before + " 2 2 90 2.5 4 0.5\n" + " 1 9 1 0 0 812.5 -2 1 -1 -1\n" +
                                 " 2 10 2 2.5 0 640.25 0 -1 -1 -1\n 1.25 2.5\n"},
      {"short node line", before + " 2 2 90 2.5 4 0.5\n 1 9 1 0 0 812.5 -1 1\n"},
      {"no trailer", good.substr(0, good.rfind(" 1.250000"))},
      {"long key", " 1\n#TEMP_0123456789" + good.substr(good.find('\n', 4))},
  };
  for (const auto &b : bad) {
    EXPECT_EQ(Read(b.text), 0) << b.what;
    // A refused file must leave nothing behind, not even the entry whose header was read
    // correctly.
    EXPECT_EQ(Profile_Cache.count, 0) << b.what;
  }
  EXPECT_EQ(Read("x"), 0);
  EXPECT_EQ(Read(" -1\n"), 0);
  // A null stream counts as success, unlike a file without a count or with a negative one.
  EXPECT_EQ(Read_Temperature_Profile_Store(nullptr), 1);
}

}  // namespace
