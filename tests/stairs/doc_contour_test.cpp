// Contour graphics of a landing plate: the rounded value range, the heading
// lines of the kinds, the paper size fitted to the plate, the node means of
// the drawing, meshes with bad numbers, and the graphics of a solved landing.
#include "stairs/document/doc_contour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "document/grafic.hpp"
#include "default_stairs.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// A regular mesh of nx x ny elements over width x height cm, nodes row by
// row from (0, 0), the nodes on x = 0 supported.
struct Mesh {
  std::vector<Landing_Node_Result> nodes;
  std::vector<Landing_Element_Result> elements;
  int node_count() const { return static_cast<int>(nodes.size()); }
  int element_count() const { return static_cast<int>(elements.size()); }
};

Mesh Make_Mesh(int nx, int ny, double width, double height) {
  Mesh m;
  m.nodes.assign((nx + 1) * (ny + 1), Landing_Node_Result{});
  m.elements.assign(nx * ny, Landing_Element_Result{});
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      Landing_Node_Result& n = m.nodes[j * (nx + 1) + i];
      n.x = width * i / nx;
      n.y = height * j / ny;
      n.support_flag = i == 0 ? 1 : 0;
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Landing_Element_Result& e = m.elements[j * nx + i];
      const int n0 = j * (nx + 1) + i;
      const int corners[4] = {n0, n0 + 1, n0 + nx + 2, n0 + nx + 1};
      for (int k = 0; k < 4; ++k) {
        e.nodes[k] = corners[k];
        ++m.nodes[corners[k]].element_count;
      }
    }
  return m;
}

Contour_Plot_Settings Group_Settings() {
  Contour_Plot_Settings s;
  Init_Contour_Settings(&s);
  s.range_min = 1e100;
  s.range_max = -1e100;
  s.draw_width = 7.5;
  s.draw_height = 5.0;
  return s;
}

std::string Stream_Text(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

// The graphic of one kind written into a fresh stream.
std::string Draw(Contour_Plot_Settings* s, const Mesh& m, int kind, int check, int minimum_flag,
                 bool prepare = true) {
  std::FILE* f = std::tmpfile();
  if (prepare)
    Prepare_Contour_Plot(s, m.node_count(), m.nodes.data(), m.element_count(),
                         m.elements.data(), kind, check);
  Write_Contour_Plot(f, s, m.node_count(), m.nodes.data(), m.element_count(), m.elements.data(),
                     kind, check, minimum_flag);
  std::string text = Stream_Text(f);
  std::fclose(f);
  return text;
}

// The corner values of the " 74" records, four per element record.
std::vector<double> Corner_Values(const std::string& text) {
  std::vector<double> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(" 74 ", 0) != 0) continue;
    double v[12];
    EXPECT_EQ(std::sscanf(line.c_str(), " 74 %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                          &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                          &v[10], &v[11]),
              12);
    for (int k = 0; k < 4; ++k) values.push_back(v[3 * k + 2]);
  }
  return values;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ContourRange, RoundedRangeOfTheValues) {
  struct Case {
    double minimum, maximum, lower, upper;
  } cases[] = {
      {0.0, 7.83, 0.0, 7.90},      // step 0.783 -> 0.78 would end below 7.83: 0.79
      {0.0, 7.13, 0.0, 7.20},      // step 0.713 -> 0.71 would end at 7.10: 0.72
      {1.6361, 3.38, 1.63, 3.43},  // 1.63 + 10 x 0.17 = 3.33 < 3.38: 0.18
      {0.0, 25.0, 0.0, 25.0},      // step > 1: tenths
      // The lower bound is rounded down, never above the smallest value:
      // the scale would run on below it by a band.
      {1.0445, 8.0, 1.04, 8.04},
      {1.0444, 8.0, 1.04, 8.04},
      {-2.045, 5.0, -2.05, 5.05},  // away from zero for negative values
      {0.0006, 0.12, 0.0, 0.12},   // a utilisation starts at 0, not at -0.011
      {0.1, 0.55, 0.1, 0.55},      // step 0.045: thousandths
      {1.0, 1.02, 1.0, 1.02},      // step 0.002: ten-thousandths
      {2.0, 2.009, 2.0045, 2.0045},  // step <= 0.001: the mean
      {3.0, 3.0, 3.0, 3.0},        // a uniform field
  };
  for (const Case& c : cases) {
    Mesh m = Make_Mesh(2, 1, 100.0, 50.0);
    m.elements[0].check[0][52] = c.minimum;
    m.elements[1].check[0][52] = c.maximum;
    Contour_Plot_Settings s = Group_Settings();
    Prepare_Contour_Plot(&s, m.node_count(), m.nodes.data(), m.element_count(),
                         m.elements.data(), CONTOUR_AS_1_BOTTOM, 0);
    EXPECT_NEAR(s.range_min, c.lower, 1e-9) << c.minimum << " .. " << c.maximum;
    EXPECT_NEAR(s.range_max, c.upper, 1e-9) << c.minimum << " .. " << c.maximum;
    // The scale reaches the extremes the heading states.
    if (c.lower < c.upper) {
      EXPECT_LE(s.range_min, c.minimum) << c.minimum << " .. " << c.maximum;
      EXPECT_GE(s.range_max, c.maximum) << c.minimum << " .. " << c.maximum;
    }
  }
}

TEST(ContourHeadings, LinesOfTheKinds) {
  Mesh m = Make_Mesh(2, 1, 100.0, 50.0);
  Landing_Element_Result& a = m.elements[0];
  Landing_Element_Result& b = m.elements[1];
  a.check[1][50] = 1.234, b.check[1][50] = 5.678;
  a.shear[5] = 0.42, b.shear[5] = 0.87;
  a.stress[0] = -12.5, b.stress[0] = 180.25;
  a.stress[4] = -3.5, b.stress[4] = -7.25;
  a.rho = 0.35, b.rho = 0.5;
  a.asb_governing = 2.5;
  for (int i = 0; i < m.node_count(); ++i) m.nodes[i].check[2][50] = 0.1 * i;
  struct Case {
    int kind, check;
    const char* line2;
    const char* line3;
  } cases[] = {
      {4, 1, "Bewehrung, Bewehrungsrichtung 1, oben [cm²/m] (NW 2)"_cp,
       "max a╬\\s1o╬r = 5.68 cm²/m"_cp},
      {55, 0, "Schubausnutzung V╬\\Ed╬r/V╬\\Rdmx╬r (NW 1)"_cp, "max V╬\\Ed╬r/V╬\\Rdmx╬r = 0.870"_cp},
      {8, 0, "Stahlzugspannungen, Bewehrungsrichtung 1, oben [MN/m²] (NW 1)"_cp,
       "min ╠╬\\s1o╬r = -12.50 MN/m², max ╠╬\\s1o╬r = 180.25 MN/m²"_cp},
      {83, 0, "Betondruckspannungen [MN/m²] (NW 1)"_cp, "min ╠╬\\c╬r = -7.25 MN/m²"_cp},
      {53, -1, "Bewehrungsgrad [%]", "max ╦ = 0.500 %"_cp},
      {54, -1, "Schubbewehrung [cm²/m²]"_cp, "a╬\\sb╬r = 2.50 cm²/m²"_cp},
      {6, 2, "Maximale Durchbiegungen u╬\\z╬r [mm] (faktorisiert, NW 3)"_cp,
       "min u╬\\z╬r = 0.000 mm, max u╬\\z╬r = 0.500 mm"_cp},
  };
  for (const Case& c : cases) {
    Contour_Plot_Settings s = Group_Settings();
    std::strcpy(s.titles[0], "stale");
    std::strcpy(s.titles[5], "stale");
    Prepare_Contour_Plot(&s, m.node_count(), m.nodes.data(), m.element_count(),
                         m.elements.data(), c.kind, c.check);
    EXPECT_STREQ(s.titles[1], c.line2) << c.kind;
    EXPECT_STREQ(s.titles[2], c.line3) << c.kind;
    EXPECT_STREQ(s.titles[3], "X kennzeichnet die gelagerten Ränder"_cp);
    EXPECT_EQ(s.titles[0][0], 0);
    EXPECT_EQ(std::string(s.titles[4]).rfind("Platte: x = 0.00 bis ", 0), 0u) << s.titles[4];
    EXPECT_EQ(s.titles[5][0], 0);
  }
}

// The heading states the largest value to the places of the scale's
// rounding (two at least): as printed it is the largest value, and the
// scale's top reaches it. Two places alone would state 0.05 above a scale
// ending at 0.048.
TEST(ContourHeadings, StatedMaximumLiesWithinTheScale) {
  struct Case {
    double maximum;
    const char* stated;
    double top;  // 0 .. maximum in ten rounded steps
  } cases[] = {
      {0.0473, "0.0473", 0.048},  // step 0.00473 -> 0.0047 would end at 0.047: 0.0048
      {0.155, "0.155", 0.16},     // step 0.0155 -> 0.016
      {2.04, "2.04", 2.1},        // step 0.204 -> 0.20 would end at 2.00: 0.21
      {7.13, "7.13", 7.2},        // step 0.713 -> 0.71 would end at 7.10: 0.72
      {11.16, "11.16", 12.0},     // step 1.116 -> 1.1 would end at 11.0: 1.2
      {472.03, "472.03", 473.0},  // step 47.203 -> 47.2 would end at 472.0: 47.3
  };
  for (const Case& c : cases) {
    Mesh m = Make_Mesh(2, 1, 100.0, 50.0);
    m.elements[1].check[0][52] = c.maximum;
    m.elements[1].shear[5] = c.maximum;
    for (int kind : {static_cast<int>(CONTOUR_AS_1_BOTTOM), 55}) {
      Contour_Plot_Settings s = Group_Settings();
      Prepare_Contour_Plot(&s, m.node_count(), m.nodes.data(), m.element_count(),
                           m.elements.data(), kind, 0);
      const std::string line = s.titles[2];
      const std::string expected = std::string(kind == 55 ? "max V╬\\Ed╬r/V╬\\Rdmx╬r = "_cp
                                                          : "max a╬\\s1u╬r = "_cp) +
                                   c.stated + (kind == 55 ? "" : " cm²/m"_cp);
      EXPECT_EQ(line, expected) << c.maximum;
      EXPECT_NEAR(s.range_max, c.top, 1e-9) << c.maximum;
      EXPECT_GE(s.range_max + 1e-9, std::atof(c.stated)) << c.maximum;
    }
  }
}

TEST(ContourHeadings, HugeValuesStayInsideTheirLineAndEmptyMeshesAreSkipped) {
  Mesh m = Make_Mesh(2, 1, 100.0, 50.0);
  m.elements[0].stress[2] = -1e20;
  m.elements[1].stress[2] = 1e20;
  Contour_Plot_Settings s = Group_Settings();
  Prepare_Contour_Plot(&s, m.node_count(), m.nodes.data(), m.element_count(),
                       m.elements.data(), CONTOUR_STEEL_1_BOTTOM, 0);
  EXPECT_LT(std::strlen(s.titles[2]), size_t{kContourTitleSize});
  EXPECT_EQ(std::string(s.titles[2]).rfind("min ╠╬\\s1u╬r = -100000000000000000000.00"_cp, 0),
            0u);
  EXPECT_STREQ(s.titles[3], "X kennzeichnet die gelagerten Ränder"_cp);

  // No elements (or no nodes): the settings stay as they were and nothing
  // is written.
  Contour_Plot_Settings empty = Group_Settings();
  std::strcpy(empty.titles[1], "kept");
  Prepare_Contour_Plot(&empty, m.node_count(), m.nodes.data(), 0, m.elements.data(),
                       CONTOUR_STEEL_1_BOTTOM, 0);
  Prepare_Contour_Plot(&empty, 0, m.nodes.data(), m.element_count(), m.elements.data(),
                       CONTOUR_DEFLECTION, 0);
  EXPECT_STREQ(empty.titles[1], "kept");
  EXPECT_EQ(empty.range_min, 1e100);
  EXPECT_EQ(empty.range_max, -1e100);
  std::FILE* f = std::tmpfile();
  Write_Contour_Plot(f, &empty, m.node_count(), m.nodes.data(), 0, m.elements.data(),
                     CONTOUR_STEEL_1_BOTTOM, 0, 0);
  Write_Contour_Plot(f, &empty, m.node_count(), nullptr, m.element_count(), m.elements.data(),
                     CONTOUR_STEEL_1_BOTTOM, 0, 0);
  // A kind of one check called without a check.
  Write_Contour_Plot(f, &empty, m.node_count(), m.nodes.data(), m.element_count(),
                     m.elements.data(), CONTOUR_AS_1_TOP, -1, 0);
  EXPECT_EQ(Stream_Text(f), "");
  std::fclose(f);
  EXPECT_EQ(empty.draw_width, 7.5);
}

TEST(ContourPlot, PaperSizeFitsThePlateAndStaysForTheGroup) {
  // 300 x 150 cm: sx = 40 > sy = 30, so the height shrinks to 3.75 cm.
  Mesh wide = Make_Mesh(4, 2, 300.0, 150.0);
  Contour_Plot_Settings s = Group_Settings();
  std::string text = Draw(&s, wide, CONTOUR_AS_1_BOTTOM, 0, 0);
  EXPECT_DOUBLE_EQ(s.draw_width, 7.5);
  EXPECT_DOUBLE_EQ(s.draw_height, 3.75);
  EXPECT_EQ(text.rfind("#RESERVESPACE\n5.75\n", 0), 0u) << text.substr(0, 40);
  EXPECT_DOUBLE_EQ(Grafic_State.x_scale, 0.1 / 40.0);
  EXPECT_DOUBLE_EQ(Grafic_State.y_scale, 0.1 / 40.0);

  // A square plate in 7.5 x 5.0: the width shrinks to 5.0 and the next
  // graphic of the group keeps 5.0 x 5.0.
  Mesh square = Make_Mesh(2, 2, 200.0, 200.0);
  Contour_Plot_Settings g = Group_Settings();
  Draw(&g, square, CONTOUR_AS_1_BOTTOM, 0, 0);
  EXPECT_DOUBLE_EQ(g.draw_width, 5.0);
  EXPECT_DOUBLE_EQ(g.draw_height, 5.0);
  text = Draw(&g, square, CONTOUR_AS_2_BOTTOM, 0, 0);
  EXPECT_DOUBLE_EQ(g.draw_width, 5.0);
  EXPECT_DOUBLE_EQ(g.draw_height, 5.0);
  EXPECT_EQ(text.rfind("#RESERVESPACE\n7\n", 0), 0u);
}

TEST(ContourPlot, HeadingTableAndNodeMeansOfTheMesh) {
  // 2 x 2 elements: the middle node is shared by all four.
  Mesh m = Make_Mesh(2, 2, 200.0, 100.0);
  const double v[4] = {1.0, 2.0, 3.0, 6.0};
  for (int e = 0; e < 4; ++e) m.elements[e].check[0][52] = v[e], m.elements[e].stress[4] = -v[e];
  Contour_Plot_Settings s = Group_Settings();
  const std::string text = Draw(&s, m, CONTOUR_AS_1_BOTTOM, 0, 0);
  const std::string head =
      "#SHOWTABLE\n0 1 3\n"
      " Bewehrung, Bewehrungsrichtung 1, unten [cm²/m] (NW 1)\n"
      " max a╬\\s1u╬r = 6.00 cm²/m\n"
      " X kennzeichnet die gelagerten Ränder\n"
      " Platte: x = 0.00 bis 2.00 m, y = 0.00 bis 1.00 m (Pfeile: Ursprung, x, y)\n"
      "0 0 -1 -1\n#END_OF_TEXT\n"_cp;
  EXPECT_NE(text.find(head), std::string::npos) << text;
  // Range of 1 .. 6 (step 0.5 -> 0.5): 1.00 to 6.00.
  EXPECT_NE(text.find(" 72 1.0000 6.0000\n"), std::string::npos);
  EXPECT_NE(text.find("#SETFLAGS\n0x5000800\n"), std::string::npos);
  EXPECT_NE(text.find(" -1\n#SETFLAGS\n0x2000000\n"), std::string::npos);
  EXPECT_EQ(Count(text, "#END_OF_TEXT"), 1);  // none after the drawing

  // Element 0 has the corners 0, 1, 4, 3: its own corner, two edge nodes
  // shared by two elements, and the middle node.
  const std::vector<double> corners = Corner_Values(text);
  ASSERT_EQ(corners.size(), 16u);
  EXPECT_NEAR(corners[0], 1.0, 1e-4);
  EXPECT_NEAR(corners[1], (1.0 + 2.0) / 2, 1e-4);
  EXPECT_NEAR(corners[2], (1.0 + 2.0 + 3.0 + 6.0) / 4, 1e-4);
  EXPECT_NEAR(corners[3], (1.0 + 3.0) / 2, 1e-4);

  // Pen records, outline and an X at each of the three supported nodes:
  // 4 + 3 * 2 lines.
  EXPECT_EQ(Count(text, "\n 4 1\n"), 3);
  EXPECT_EQ(Count(text, "\n 4 2\n"), 1);
  // The axes from the origin in the heavy pen, named x and y, the origin 0.
  EXPECT_EQ(Count(text, "\n 4 4\n"), 1);
  for (const char* name : {"\xAEx\xAF", "\xAEy\xAF", "\xAE" "0\xAF"}) EXPECT_EQ(Count(text, name), 1) << name;

  // Kind 83 takes the stresses only with the minimum flag; any other kind
  // only without it.
  Contour_Plot_Settings c = Group_Settings();
  std::vector<double> stress = Corner_Values(Draw(&c, m, CONTOUR_CONCRETE, 0, 1));
  ASSERT_EQ(stress.size(), 16u);
  EXPECT_NEAR(stress[2], -3.0, 1e-4);
  EXPECT_STREQ(c.titles[2], "min ╠╬\\c╬r = -6.00 MN/m²"_cp);
  for (double x : Corner_Values(Draw(&c, m, CONTOUR_CONCRETE, 0, 0))) EXPECT_EQ(x, 0.0);
  for (double x : Corner_Values(Draw(&c, m, CONTOUR_AS_1_BOTTOM, 0, 1))) EXPECT_EQ(x, 0.0);
}

TEST(ContourPlot, NodeNumbersOutsideTheMeshAndNodesWithoutElements) {
  Mesh m = Make_Mesh(2, 2, 200.0, 100.0);
  const double v[4] = {1.0, 2.0, 3.0, 6.0};
  for (int e = 0; e < 4; ++e) m.elements[e].check[0][52] = v[e];
  m.elements[1].nodes[2] = m.node_count();  // beyond the last node
  m.elements[3].nodes[0] = -1;              // instead of the middle node 4
  m.nodes[0].element_count = 0;             // a count the mesh file got wrong
  Contour_Plot_Settings s = Group_Settings();
  const std::string text = Draw(&s, m, CONTOUR_AS_1_BOTTOM, 0, 0);
  // The two elements with a bad number cannot be drawn; their other corners
  // keep their share of the node means.
  const std::vector<double> corners = Corner_Values(text);
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_EQ(corners[0], 0.0);                            // node 0 takes no share
  EXPECT_NEAR(corners[1], (1.0 + 2.0) / 2, 1e-4);        // node 1
  EXPECT_NEAR(corners[2], (1.0 + 2.0 + 3.0) / 4, 1e-4);  // node 4 without element 3
  for (double x : corners) EXPECT_TRUE(std::isfinite(x));
}

// Every element record is printf's own text of its corners (x, y with 2
// decimals, the value with 4), also for values printf alone writes and for
// values that round to a negative zero.
TEST(ContourPlot, ElementRecordsArePrintfsText) {
  Mesh m = Make_Mesh(2, 2, 200.0, 100.0);
  const double v[4] = {4e16, -2.5e-5, 1.23456785, -987.65432};
  for (int e = 0; e < 4; ++e) m.elements[e].check[0][52] = v[e];
  Contour_Plot_Settings s = Group_Settings();
  const std::string text = Draw(&s, m, CONTOUR_AS_1_BOTTOM, 0, 0);
  std::istringstream in(text);
  std::string line;
  int records = 0;
  while (std::getline(in, line)) {
    if (line.rfind(" 74 ", 0) != 0) continue;
    ++records;
    double c[12];
    ASSERT_EQ(std::sscanf(line.c_str(), " 74 %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                          &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                          &c[10], &c[11]),
              12);
    char want[400];
    std::snprintf(want, sizeof want,
                  " 74 %.2f %.2f %.4f %.2f %.2f %.4f %.2f %.2f %.4f %.2f %.2f %.4f", c[0], c[1],
                  c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
    EXPECT_EQ(line, want);
  }
  EXPECT_EQ(records, 4);
  // Element 1's own corner: the mean of itself alone.
  EXPECT_NE(text.find(" -0.0000"), std::string::npos);
  EXPECT_NE(text.find(" 40000000000000000.0000"), std::string::npos);
}

// The graphics of one plate share the text of their paper places and their
// support marks; a plate of another size or with a node elsewhere in
// between has its own, and every corner stands where the drawing open puts
// its node. Equal values next to each other share their text too.
TEST(ContourPlot, PaperPlacesAndMarksFollowThePlateAndTheDrawing) {
  Mesh a = Make_Mesh(2, 2, 200.0, 100.0), b = Make_Mesh(2, 2, 300.0, 100.0), c = a;
  c.nodes[4].x += 10.0;  // the middle node moved
  const double v[4] = {0.0, 0.0, -2.5e-5, 3.0};
  for (Mesh* m : {&a, &b, &c})
    for (int e = 0; e < 4; ++e) m->elements[e].check[0][52] = v[e];
  // plate and paper (square paper of that side, 0: the group's 7.5 x 5 cm)
  struct Graphic {
    const Mesh* mesh;
    double paper;
  };
  const Graphic graphics[] = {{&a, 0}, {&b, 0}, {&a, 0}, {&c, 0}, {&a, 0},
                              {&a, 4.0}, {&a, 0}, {&b, 0}};
  std::string first_a;
  for (const Graphic& g : graphics) {
    const Mesh& m = *g.mesh;
    Contour_Plot_Settings s = Group_Settings();
    if (g.paper > 0.0) s.draw_width = s.draw_height = g.paper;
    const std::string text = Draw(&s, m, CONTOUR_AS_1_BOTTOM, 0, 0);
    if (&m == &a && g.paper == 0.0) {
      if (first_a.empty()) first_a = text;
      EXPECT_EQ(text, first_a);
    }
    // the corners of every element record, element by element
    std::istringstream in(text);
    std::string line;
    int e = 0;
    while (std::getline(in, line)) {
      if (line.rfind(" 74 ", 0) != 0) continue;
      ASSERT_LT(e, m.element_count());
      std::string want = " 74";
      for (int k = 0; k < 4; ++k) {
        const Landing_Node_Result& n = m.nodes[m.elements[e].nodes[k]];
        double px, py;
        World_To_Paper(n.x * 10.0, n.y * 10.0, &px, &py);
        char place[64];
        std::snprintf(place, sizeof place, " %.2f %.2f ", px, py);
        want += place;
        const std::size_t at = line.find(' ', want.size());
        want += line.substr(want.size(), at == std::string::npos ? std::string::npos
                                                                : at - want.size());
      }
      EXPECT_EQ(line, want) << e;
      ++e;
    }
    EXPECT_EQ(e, m.element_count());
    // after the outline an X at each of the three supported nodes
    const std::size_t outline = text.find("\n 4 2\n"), marks = text.find("\n 4 1\n", outline);
    ASSERT_NE(marks, std::string::npos);
    const std::size_t end = text.find("\n 4 ", marks + 1);
    EXPECT_EQ(Count(text.substr(outline, marks - outline), "\n 1 "), 4);
    EXPECT_EQ(Count(text.substr(marks, end - marks), "\n 1 "), 3 * 2);
  }
}

// ---------------------------------------------------------------------------
// The graphics of a solved landing.

class SolvedLandingContours : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    Start_Default_Stairs("doc_contour_test");
    if (HasFatalFailure()) return;
    rec_->print_landings = 1;
    rec_->print_landing_lower = 1;
    rec_->print_landing_upper = rec_->print_landing_intermediate = 0;
  }
  Headless_Host host_;
};

TEST_F(SolvedLandingContours, EveryElementAndSupportedNodeIsDrawn) {
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, 7), 0);
  const Landing_Result_Block& b = rec_->landing_results[0];
  ASSERT_EQ(b.analysed, 1);
  ASSERT_TRUE(b.flags & LANDING_DESIGNED);
  int supported = 0;
  for (int i = 0; i < b.node_count; ++i) supported += b.nodes[i].support_flag != 0;
  ASSERT_GT(supported, 0);

  // One group as the landing sections write it: the four reinforcement
  // graphics of check 0, then the deflections.
  const std::string path = folder_ + "/contours.UVD";
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  Contour_Plot_Settings s = Group_Settings();
  for (int kind : {4, 41, 40, 42, 6}) {
    Prepare_Contour_Plot(&s, b.node_count, b.nodes, b.element_count, b.elements, kind, 0);
    EXPECT_LE(s.range_min, s.range_max);
    Write_Contour_Plot(f, &s, b.node_count, b.nodes, b.element_count, b.elements, kind, 0, 0);
  }
  const std::string text = Stream_Text(f);
  std::fclose(f);
  if (const char* keep = std::getenv("DOC_CONTOUR_KEEP")) {
    std::ofstream(keep, std::ios::binary) << text;
  }
  EXPECT_EQ(Count(text, "#SHOWGRAFIC"), 5);
  EXPECT_EQ(Count(text, "\n 74 "), 5 * b.element_count);
  EXPECT_EQ(Count(text, "NW 1)"), 5);
  // Outline (4 lines), two lines per X and the two arrows of the axes
  // (a shaft and an outlined head of three lines each), in every graphic.
  EXPECT_EQ(Count(text, "\n 1  "), 5 * (4 + 2 * supported + 8));
  for (double x : Corner_Values(text)) ASSERT_TRUE(std::isfinite(x));
}

}  // namespace
