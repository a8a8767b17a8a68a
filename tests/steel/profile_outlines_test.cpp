// Outlines of welded and cold-formed profiles from their dimensions: the
// thick-walled area of each against the closed form of its plates.

#include "steel/profile_outlines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "steel/table_outlines.hpp"
#include "thickwall/profile_record.hpp"

namespace {

double Thick_Walled_Area(Outline_Model* m) {
  EXPECT_EQ(Build_DWQB_From_Outline_Model(m), m->line_count);
  return Current_Profile().A;
}

std::vector<int> Use_Counts(const Outline_Model* m) {
  std::vector<int> u;
  for (int i = 0; i < m->node_count; ++i) u.push_back(m->nodes[i]->use_count);
  return u;
}

// A curved strip of wall t on the arc of rise s over the chord c, its faces
// drawn as the model draws arcs: p chords with their corners on the circles,
// p = 2 floor(half angle / (2 sqrt 0.006)).  Between the faces of radius
// R + t/2 and R - t/2 the p triangles leave p sin(phi) R t.
double Arc_Strip_Area(double c, double s, double t) {
  const double R = (s * s + c * c / 4) / (2 * std::fabs(s));
  const double half = 2 * std::atan(2 * std::fabs(s) / c);
  const int p = 2 * static_cast<int>(half * 0.5 / std::sqrt(0.006));
  return p * std::sin(2 * half / p) * R * t;
}

TEST(ProfileOutlines, ThickWalledAreaEqualsTheClosedForm) {
  struct Case {
    const char* name;
    std::function<Outline_Model*()> make;
    int nodes, lines;
    double area;
  };
  // The tube 10 x 0.5: two half circles of centreline radius 4.75; the
  // four-arc ellipse of the hollow section 12 x 8, wall 0.5.
  const double tube = 2 * Arc_Strip_Area(9.5, 4.75, 0.5);
  double x, ze, s_side, s_top;
  Fit_Ellipse_Arcs((8 - 0.5) / 2, (12 - 0.5) / 2, &x, &ze, &s_side, &s_top);
  const double ellipse = 2 * (Arc_Strip_Area(2 * ze, s_side, 0.5) + Arc_Strip_Area(2 * x, s_top, 0.5));
  const std::vector<Case> cases = {
      // Webs on the flange edges: outer (b + t_w) x h less the inner box.
      {"box flush", [] { return Make_Box_Outline(20, 10, 1, 0.8, 0.4); }, 4, 4, 10.8 * 20 - 9.2 * 18},
      {"box overhang", [] { return Make_Box_Outline(20, 10, 1, 0.8, 2); }, 8, 8, 2 * 10 * 1 + 2 * 0.8 * 18},
      // Top flange, two webs down to the strips, strips of width w.
      {"split box", [] { return Make_Split_Box_Outline(20, 20, 1, 1.2, 0.8, 3, 2, 5); }, 10, 9,
       20 * 1 + 2 * 5 * 1.2 + 2 * 0.8 * 17.8},
      {"split box open", [] { return Make_Split_Box_Outline(20, 20, 1, 1.2, 0.8, 0.4, 0.4, 0.8); }, 4, 3,
       20 * 1 + 2 * 0.8 * 19},
      {"split box flush strips", [] { return Make_Split_Box_Outline(20, 20, 1, 1.2, 0.8, 0.4, 0.4, 5); }, 6, 5,
       20 * 1 + 2 * 0.8 * 17.8 + 2 * 1.2 * 5},
      {"raised bottom", [] { return Make_Raised_Bottom_Box_Outline(20, 20, 1, 1, 0.8, 3, 4); }, 8, 8,
       20 * 1 + (14 - 0.8) * 1 + 2 * 0.8 * 19},
      {"flush bottom", [] { return Make_Raised_Bottom_Box_Outline(20, 20, 1, 1, 0.8, 0.4, 0.5); }, 4, 4,
       20 * 20 - 18.4 * 18},
      {"welded I", [] { return Make_Welded_I_Outline(30, 10, 16, 1, 1.5, 0.8); }, 6, 5, 10 + 24 + 0.8 * 27.5},
      {"RHS", [] { return Make_RHS_Outline(20, 10, 1, 0.6); }, 4, 4, 200 - 8.8 * 18},
      {"channel", [] { return Make_Channel_Outline(20, 8, 1, 0.6); }, 4, 3, 2 * 8 + 0.6 * 18},
      {"T", [] { return Make_T_Outline(20, 10, 1, 0.6); }, 4, 3, 10 + 0.6 * 19},
      {"angle", [] { return Make_Angle_Outline(10, 8, 1, 0.8); }, 3, 2, 0.8 * 10 + 1 * 7.2},
      {"Z", [] { return Make_Z_Outline(20, 12, 1, 0.6); }, 4, 3, 2 * 1 * 6.3 + 0.6 * 18},
      {"tube", [] { return Make_Hollow_Round_Outline(10, 10, 0.5); }, 2, 2, tube},
      {"elliptical", [] { return Make_Hollow_Round_Outline(8, 12, 0.5); }, 4, 4, ellipse},
      {"flat bar", [] { return Make_Flat_Bar_Outline(10, 2); }, 2, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outline_Model* m = c.make();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->node_count, c.nodes);
    EXPECT_EQ(m->line_count, c.lines);
    int ends = 0;
    for (int u : Use_Counts(m)) ends += u;
    EXPECT_EQ(ends, 2 * m->line_count);
    EXPECT_NEAR(Thick_Walled_Area(m), c.area, 1e-5 * c.area);
    Free_Outline_Model(m);
  }
}

TEST(ProfileOutlines, UseCountsAndPlacement) {
  Outline_Model* t = Make_T_Outline(20, 10, 1, 0.6);
  EXPECT_EQ(Use_Counts(t), (std::vector<int>{1, 3, 1, 1}));
  Outline_Model* z = Make_Z_Outline(20, 12, 1, 0.6);
  EXPECT_EQ(Use_Counts(z), (std::vector<int>{1, 2, 2, 1}));
  Outline_Model* flat = Make_Flat_Bar_Outline(10, 2);
  EXPECT_EQ(Use_Counts(flat), (std::vector<int>{1, 1}));
  EXPECT_EQ(flat->lines[0]->t_a, 2);  // one vertical strip as thick as the bar is wide
  // The narrow top flange stands centred over the web at y = b2/2.
  Outline_Model* i = Make_Welded_I_Outline(30, 10, 16, 1, 1.5, 0.8);
  EXPECT_EQ(Use_Counts(i), (std::vector<int>{1, 3, 1, 1, 3, 1}));
  EXPECT_DOUBLE_EQ(i->nodes[1]->y, 8);
  EXPECT_DOUBLE_EQ(i->nodes[0]->y, 13);
  EXPECT_DOUBLE_EQ(i->nodes[2]->y, 3);
  // A circular tube: two half circles between the same two nodes.
  Outline_Model* tube = Make_Hollow_Round_Outline(10, 10, 0.5);
  EXPECT_EQ(tube->lines[0]->node_a, tube->lines[1]->node_e);
  EXPECT_DOUBLE_EQ(tube->lines[0]->rise, -4.75);
  for (Outline_Model* m : {t, z, flat, i, tube}) Free_Outline_Model(m);
}

}  // namespace
