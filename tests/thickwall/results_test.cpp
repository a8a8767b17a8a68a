// Result tree of the thick-walled method, its visits, the values from the
// sums and the section integrals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "small_models.hpp"
#include "thickwall_helpers.hpp"

using thickwall_test::Compute;
using thickwall_test::Traced;

namespace {

std::vector<std::uint32_t> Shear_Flags(const DWQB_Result_Group* part) {
  std::vector<std::uint32_t> f;
  for (std::int32_t i = 0; i < part->n_shear; ++i) f.push_back(part->shear[i].flags);
  return f;
}

std::vector<std::int32_t> Shear_Lines(const DWQB_Result_Group* part) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < part->n_shear; ++i) ids.push_back(part->shear[i].line->id);
  return ids;
}

DWQB_Result_Group* Part(int i) { return Group_Items(Get_DWQB_Section_Group())[i]; }

}  // namespace

TEST(DwqbResultTree, PartsLinesAndShearGroups) {
  struct Case {
    const char* name;
    void (*build)();
    std::vector<std::int32_t> lines;   // of the first part, in chain order
    std::vector<std::uint32_t> flags;  // of its shear entries
  };
  const Case cases[] = {
      // one open part: every chain starts at a free end
      {"strip", small_models::Strip, {1}, {0x60001}},
      {"T", small_models::T_Section, {1, 2, 3}, {0x60001, 0x20002, 0x40002}},
      {"channel", small_models::Channel, {1, 2, 3}, {0x20001, 0x1, 0x40001}},
      // a closed box: no free end; the chain starts where two lines are left
      // and runs round until the start node has none
      {"box", small_models::Box, {1, 2, 3, 4}, {0x30001, 0x1, 0x1, 0x40001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Traced([&] { Compute(c.build); }), "");
    const DWQB_Result_Group* s = Get_DWQB_Section_Group();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kResultGroup);
    ASSERT_EQ(s->count, 1);
    const DWQB_Result_Group* p = Part(0);
    EXPECT_EQ(p->kind, kResultGroup);
    EXPECT_EQ(p->count, static_cast<std::int32_t>(c.lines.size()));
    EXPECT_EQ(Shear_Lines(p), c.lines);
    EXPECT_EQ(Shear_Flags(p), c.flags);
    for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) {
      ASSERT_NE(l->result, nullptr);
      EXPECT_EQ(Result_Line(l->result), l);
      EXPECT_EQ(l->result->shear->line, l);
    }
  }

  // two walls: two parts with their own entries; the all-lines group in part
  // order
  Compute(small_models::Two_Walls);
  ASSERT_EQ(Get_DWQB_Section_Group()->count, 2);
  EXPECT_EQ(Shear_Lines(Part(0)), std::vector<std::int32_t>{1});
  EXPECT_EQ(Shear_Lines(Part(1)), std::vector<std::int32_t>{2});
  const DWQB_Result_Group* all = Get_DWQB_Lines_Group();
  ASSERT_EQ(all->count, 2);
  EXPECT_EQ(Result_Line(Group_Items(all)[0])->id, 1);
  EXPECT_EQ(Result_Line(Group_Items(all)[1])->id, 2);
  EXPECT_EQ(all->n_shear, 2);

  // a line of kind 1 gets a result of kind 2 and a shear entry like any other
  Compute([] {
    small_models::Strip();
    New_DWQB_Node(3, 10, 5);
    const double v[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    New_DWQB_Line(2, 1, 2, 3, v);
  });
  EXPECT_EQ(Find_DWQB_Line(2)->result->kind, kResultLineAside);
  EXPECT_EQ(Find_DWQB_Line(1)->result->kind, kResultLine);
  EXPECT_EQ(Part(0)->n_shear, 2);

  Clear_DWQB_Model();
  EXPECT_EQ(Get_DWQB_Section_Group(), nullptr);
}

namespace {

struct Calls {
  std::string log;
  int stop_at_line = 0;
  int lines = 0;
};

int Tree_Begin(DWQB_Result_Group*, void* u) {
  static_cast<Calls*>(u)->log += "T";
  return 1;
}
int Tree_End(DWQB_Result_Group*, void* u) {
  static_cast<Calls*>(u)->log += "t";
  return 1;
}
int Part_Begin(DWQB_Result_Group*, void* u) {
  static_cast<Calls*>(u)->log += "P";
  return 1;
}
int Part_End(DWQB_Result_Group*, void* u) {
  static_cast<Calls*>(u)->log += "p";
  return 1;
}
int Line(DWQB_Line* l, std::int32_t, void* u) {
  auto* c = static_cast<Calls*>(u);
  c->log += std::to_string(l->id);
  return ++c->lines != c->stop_at_line;
}
int Shear(DWQB_Shear_Entry*, void* u) {
  static_cast<Calls*>(u)->log += "s";
  return 1;
}

}  // namespace

TEST(DwqbResultTree, Visits) {
  Compute([] {
    small_models::T_Section();
    New_DWQB_Node(5, 50, 0);
    New_DWQB_Node(6, 60, 0);
    Add_DWQB_Line(4, 5, 6, 1.0);
  });
  Calls c;
  DWQB_Visitor v{Tree_Begin, Part_Begin, Line, Shear, Part_End, Tree_End, &c, &c, &c, &c};
  EXPECT_TRUE(Visit_DWQB_Results(&v));
  EXPECT_EQ(c.log, "TP123ssspP4spt");

  // only the tree callbacks: the parts are not entered
  Calls t;
  DWQB_Visitor tree_only{Tree_Begin, nullptr, nullptr, nullptr, nullptr, Tree_End, &t, &t, &t, &t};
  EXPECT_TRUE(Visit_DWQB_Results(&tree_only));
  EXPECT_EQ(t.log, "Tt");

  // a line callback that stops at the third line ends everything
  Calls s;
  s.stop_at_line = 3;
  DWQB_Visitor stop{Tree_Begin, Part_Begin, Line, Shear, Part_End, Tree_End, &s, &s, &s, &s};
  EXPECT_FALSE(Visit_DWQB_Results(&stop));
  EXPECT_EQ(s.log, "TP123");

  // a null line result is passed over
  DWQB_Result_Group* part = Part(0);
  DWQB_Result_Group* kept = Group_Items(part)[1];
  Group_Items(part)[1] = nullptr;
  Calls n;
  DWQB_Visitor lines_only{nullptr, nullptr, Line, nullptr, nullptr, nullptr, &n, &n, &n, &n};
  EXPECT_TRUE(Visit_DWQB_Part(part, &lines_only));
  EXPECT_EQ(n.log, "13");
  Group_Items(part)[1] = kept;
  EXPECT_FALSE(Visit_DWQB_Part(nullptr, &lines_only));

  // shear-line codes: position, chain marks, direction
  struct Code_Case {
    int line;
    std::int32_t code;
  };
  for (const Code_Case& k : {Code_Case{1, 3001}, Code_Case{2, -1002}, Code_Case{3, -2003}}) {
    DWQB_Shear_Search search{Find_DWQB_Line(k.line), 0, 0};
    DWQB_Visitor code{nullptr, nullptr, nullptr, Get_Shear_Line_Code, nullptr, nullptr, nullptr,
                      nullptr, nullptr, &search};
    EXPECT_FALSE(Visit_DWQB_Part(part, &code));
    EXPECT_EQ(search.code, k.code) << k.line;
    EXPECT_EQ(search.sign, k.code < 0 ? -1 : 1);
  }
  std::int32_t count = 0;
  DWQB_Visitor counter{nullptr, nullptr, nullptr, Count_Shear_Lines, nullptr,
                       nullptr, nullptr, nullptr, nullptr,           &count};
  EXPECT_TRUE(Visit_DWQB_Results(&counter));
  EXPECT_EQ(count, 4);
  Clear_DWQB_Model();
  EXPECT_FALSE(Visit_DWQB_Results(&counter));
}

TEST(DwqbSums, RegularisedInverse) {
  // [[4, 1], [1, 2]]: eigenvalues 3 ± √2, determinant 7
  double a = 4, b = 2, c = 1, d = 0;
  EXPECT_EQ(Regularised_Inverse_Det(&a, &b, &c, &d), 1);
  EXPECT_DOUBLE_EQ(d, 1.0 / 7);
  EXPECT_EQ(a, 4.0);
  // indefinite: the determinant itself
  a = 1, b = -1, c = 0;
  EXPECT_EQ(Regularised_Inverse_Det(&a, &b, &c, &d), 1);
  EXPECT_DOUBLE_EQ(d, -1.0);
  // singular [[1, 1], [1, 1]]: eigenvalues 2 and 0; 0 becomes 2e-6 and the
  // matrix is rebuilt from them along the same axes
  a = 1, b = 1, c = 1;
  EXPECT_EQ(Regularised_Inverse_Det(&a, &b, &c, &d), 0);
  EXPECT_NEAR(d, 1.0 / (2 * 2e-6), 1e-3);
  EXPECT_NEAR(a, 1 + 1e-6, 1e-12);
  EXPECT_NEAR(b, 1 + 1e-6, 1e-12);
  EXPECT_NEAR(std::fabs(c), 1 - 1e-6, 1e-12);
}

TEST(DwqbSums, PlainAndExtendedValues) {
  // rectangle 2 × 1 centred at the origin, edges along the axes
  double s[kResultValues] = {};
  s[0] = s[18] = 2;
  s[3] = s[21] = 1 * 8.0 / 12;  // ∫y² = h b³ / 12
  s[5] = s[23] = 2 * 1.0 / 12;  // ∫z² = b h³ / 12
  s[10] = -1, s[11] = 1, s[12] = -0.5, s[13] = 0.5;
  double plain[14], ext[kSectionBlock];
  Calc_Values_From_Sums(s, plain);
  Calc_Values_From_Sums_Ext(s, ext);
  for (const double* v : {static_cast<const double*>(plain), static_cast<const double*>(ext)}) {
    EXPECT_EQ(v[11], 0.0);
    EXPECT_DOUBLE_EQ(v[12], 2.0 / 12);  // I_1 = I_y
    EXPECT_DOUBLE_EQ(v[13], 8.0 / 12);  // I_2 = I_z
  }
  EXPECT_EQ(ext[14], 0.0);
  EXPECT_EQ(ext[15], 0.0);
  EXPECT_DOUBLE_EQ(ext[22], -(2.0 / 12) / 0.5);  // I_y / (z_min − z_s)
  EXPECT_DOUBLE_EQ(ext[25], (8.0 / 12) / 1.0);

  // a group of kind-2 lines only: values 0 to 15 stay 0
  DWQB_Line_Result r{};
  r.kind = kResultLineAside;
  r.count = 1;
  r.values[0] = 5;
  r.values[10] = -3;
  r.values[18] = 5;
  r.values[47] = 2;
  DWQB_Result_Group* items[2] = {&r, nullptr};
  DWQB_Result_Group g{};
  g.kind = kResultGroup;
  g.count = 2;
  g.items = items;
  g.values[46] = 9;
  Sum_Group_Record(&g);
  EXPECT_EQ(g.values[0], 0.0);
  EXPECT_EQ(g.values[10], 0.0);
  EXPECT_EQ(g.values[18], 5.0);
  EXPECT_EQ(g.values[47], 2.0);
  EXPECT_EQ(g.values[46], 0.0);

  // shear centre: A = 0 gives zeros; a slender strip falls back to the
  // centroid
  double sc[9];
  double zero[kResultValues] = {};
  Calc_Part_Shear_Centre(zero, sc);
  for (double x : sc) EXPECT_EQ(x, 0.0);
  double strip[kResultValues] = {};
  strip[18] = 10, strip[19] = 50, strip[20] = 20;  // 10 × 0.001 at (5, 2)
  strip[21] = 10 * 25 + 10 * 100.0 / 12;           // ∫y² (the thickness term 1e-5 left out)
  strip[22] = 10 * 5 * 2.0;                        // ∫yz
  strip[23] = 10 * 4;                              // ∫z²
  strip[28] = 3, strip[30] = 7;
  Calc_Part_Shear_Centre(strip, sc);
  EXPECT_DOUBLE_EQ(sc[0], 5.0);
  EXPECT_DOUBLE_EQ(sc[1], 2.0);
}

TEST(DwqbSection, SmallModelsAreaCentroidAndSecondMoments) {
  for (const small_models::Model& m : small_models::All()) {
    SCOPED_TRACE(m.name);
    Compute(m.build);
    const double* b = DWQB_Section_Block();
    double A, ys = 0, zs = 0, Iy, Iz, Iyz = 0;
    const double rel = 1e-9;
    if (m.rects.empty()) {  // the tube, drawn in its own pieces (20 per half)
      A = small_models::Tube_Polygon_Area();
      Iy = Iz = small_models::Tube_Polygon_I();
      EXPECT_NEAR(A, small_models::Tube_Area(), 5e-3 * A);  // the drawn tube is 0.4 % short
    } else {
      small_models::Sums s;
      for (const small_models::Rect& r : m.rects) s.Add(r);
      A = s.A, ys = s.y_s(), zs = s.z_s(), Iy = s.I_m(), Iz = s.I_n(), Iyz = s.I_mn();
    }
    EXPECT_NEAR(b[0], A, rel * A);
    EXPECT_NEAR(b[1], ys, 1e-9);
    EXPECT_NEAR(b[2], zs, 1e-9);
    EXPECT_NEAR(b[8], Iy, rel * Iy);
    EXPECT_NEAR(b[9], Iz, rel * Iz);
    EXPECT_NEAR(b[10], Iyz, rel * (Iy + Iz));
    // extents relative to the centroid
    EXPECT_NEAR(b[16], m.extents.y_min - ys, 1e-9);
    EXPECT_NEAR(b[19], m.extents.z_max - zs, 1e-9);
    if (std::fabs(Iyz) < 1e-9) {
      EXPECT_EQ(b[11], 0.0);
      EXPECT_NEAR(b[12], Iy, rel * Iy);
      EXPECT_NEAR(b[13], Iz, rel * Iz);
    }
  }
  // the equal-leg L: principal axes at 45°, I = I_m ± |I_mn|
  small_models::Sums s;
  for (const small_models::Rect& r : small_models::All()[1].rects) s.Add(r);
  Compute(small_models::L_Angle);
  const double* b = DWQB_Section_Block();
  EXPECT_NEAR(b[11], M_PI / 4, 1e-12);
  EXPECT_NEAR(b[12], s.I_m() - s.I_mn(), 1e-9);
  EXPECT_NEAR(b[13], s.I_m() + s.I_mn(), 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbSection, PrincipalAngleIsKeptWithinAQuarter) {
  // a plate 10 × 1 turned by −30°: atan2(−2 I_yz, I_y − I_z) / 2 is 60°, stored
  // as −30° with I_1 the smaller moment (about the plate's long axis)
  Compute([] {
    small_models::Strip();
    const double m[3] = {-5, 0, -M_PI / 6};
    Move_Rotate_DWQB(m);
  });
  const double* b = DWQB_Section_Block();
  EXPECT_NEAR(b[11], -M_PI / 6, 1e-12);
  EXPECT_NEAR(b[12], 10.0 / 12, 1e-9);
  EXPECT_NEAR(b[13], 1000.0 / 12, 1e-9);
  // principal extremes: half the length along axis 1, half the thickness across
  EXPECT_NEAR(b[30], -5, 1e-9);
  EXPECT_NEAR(b[31], 5, 1e-9);
  EXPECT_NEAR(b[32], -0.5, 1e-9);
  EXPECT_NEAR(b[33], 0.5, 1e-9);
  EXPECT_NEAR(b[34], (10.0 / 12) / -0.5, 1e-9);
  Clear_DWQB_Model();
}

TEST(DwqbSection, TorsionAndPerimeters) {
  // a plate L × t: value 45 = L t³ / 3, 48 = 2 (L + t), 49 = 0
  Compute(small_models::Strip);
  const double* v = Find_DWQB_Line(1)->result->values;
  EXPECT_NEAR(v[45], 10.0 / 3, 1e-12);
  EXPECT_NEAR(v[47], 10.0 / 3, 1e-12);
  EXPECT_NEAR(v[48], 22.0, 1e-12);
  EXPECT_EQ(v[49], 0.0);
  EXPECT_NEAR(v[14], 1.0, 0);
  // strip integrals: A = t L, ∫y³ t ds = t L⁴ / 4 (exact for the 5-point rule)
  EXPECT_NEAR(v[18], 10.0, 1e-12);
  EXPECT_NEAR(v[24], 10000.0 / 4, 1e-9);
  EXPECT_NEAR(v[27], 0.0, 1e-12);

  // box: the inner outline bounds the cell, the outer does not
  Compute(small_models::Box);
  const double* s = Get_DWQB_Section_Group()->values;
  EXPECT_NEAR(s[49], 4 * 9.0, 1e-9);
  EXPECT_NEAR(s[48], 4 * 11.0, 1e-9);

  // a line of kind 1: its area but no perimeter
  Compute([] {
    New_DWQB_Node(1, 0, 0);
    New_DWQB_Node(2, 10, 0);
    const double v1[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    New_DWQB_Line(1, 1, 1, 2, v1);
  });
  const double* k = Find_DWQB_Line(1)->result->values;
  EXPECT_NEAR(k[0], 10.0, 1e-12);
  EXPECT_EQ(k[48], 0.0);
  EXPECT_EQ(Get_DWQB_Section_Group()->values[0], 0.0);  // left out of the sums
  Clear_DWQB_Model();
}
