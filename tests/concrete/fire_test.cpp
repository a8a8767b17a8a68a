// Fire design of concrete sections: properties at high temperature against
// EN 1992-1-2, the node grid, the heat conduction against hand values, a
// one-dimensional reference and the energy balance, the wait box and the
// fire record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "concrete/concrete.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

// ---- thermal properties (EN 1992-1-2, 3.3) ----------------------------------

TEST(FireThermal, SpecificHeatAndDensity) {
  struct Case {
    std::uint32_t aggregate;
    std::int32_t code_set;
    double theta, u, cp;
  };
  // EN 1992-1-2 3.3.2: 900 up to 100, 900 + (theta - 100) dry up to 200,
  // 1000 + (theta - 200)/2 up to 400, 1100 above; the moisture peak between
  // 100 and 115 falls linearly to 1000 at 200.
  const Case cases[] = {{0, 0, 20, 1.5, 900},
                        {0, 0, 100, 1.5, 900},
                        {0, 0, 100.1, 1.5, 1470},
                        {0, 0, 115, 1.5, 1470},
                        {0, 0, 157.5, 1.5, 1235},
                        {0, 0, 200, 1.5, 1000},
                        {0, 0, 200.001, 1.5, 1000.0005},
                        {0, 0, 300, 1.5, 1050},
                        {0, 0, 400, 0, 1100},
                        {1, 0, 900, 3.0, 1100},
                        {0, 0, 150, 0, 950},
                        {0, 0, 110, 3.0, 2020},
                        {0, 0, 110, 0.001, 900.38},
                        {0, 0, 1300, 0, 1100},
                        // Prestandard: 900 + 80 x - 4 x^2 (x = theta/120), the peak with u = 2.
                        {0, 1, 60, 1.5, 939},
                        {0, 1, 150, 0.001, 993.75},
                        {0, 1, 100.0001, 2.0, 1875},
                        {0, 1, 200, 2.0, 1022.2222222222222},
                        // Lightweight and an unknown kind.
                        {2, 0, 20, 1.5, 840},
                        {2, 0, 150, 1.5, 840},
                        {2, 1, 1500, 3.0, 840},
                        {3, 0, 300, 1.5, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(Calc_Concrete_Specific_Heat(c.aggregate, c.code_set, c.theta, c.u), c.cp, 1e-3)
        << c.aggregate << " " << c.code_set << " " << c.theta << " " << c.u;

  // EN 1992-1-2 3.3.2(3): 1.00 to 115, 0.98 at 200, 0.95 at 400, 0.88 at 1200.
  const double rho[][2] = {{20, 1.0},   {115, 1.0},   {157.5, 0.99}, {200, 0.98}, {300, 0.965},
                           {400, 0.95}, {800, 0.915}, {1200, 0.88},  {1300, 0.88}};
  for (const auto& r : rho) {
    EXPECT_NEAR(Calc_Concrete_Density(r[0], 2300.0, 0), 2300.0 * r[1], 1e-9) << r[0];
    EXPECT_EQ(Calc_Concrete_Density(r[0], 2300.0, 1), 2300.0);
  }
}

TEST(FireThermal, Conductivity) {
  // EN 1992-1-2 3.3.3: upper 2 - 0.2451 y + 0.0107 y^2, lower
  // 1.36 - 0.136 y + 0.0057 y^2 with y = theta/100.
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 0, 0, 20, 20, 1, 0), 1.333028, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 1, 0, 20, 20, 1, 0), 1.951408, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(1, 0, 0, 1200, 1200, 1, 0), 0.5488, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(1, 1, 0, 1200, 1200, 1, 0), 0.5996, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 1, 0, 1300, 1300, 1, 0), 0.5996, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 1, 0, 20, 20, 0, 0.5), 1.642218, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 1, 0, 20, 20, 0, 0.0), 1.333028, 1e-12);
  // Two temperatures: the mean of the two conductivities, not the one of the
  // mean temperature.
  const double l300 = 1.36 - 0.136 * 3 + 0.0057 * 9, l500 = 1.36 - 0.136 * 5 + 0.0057 * 25;
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 0, 0, 300, 500, 1, 0), (l300 + l500) / 2, 1e-12);
  EXPECT_GT(std::fabs((l300 + l500) / 2 - Calc_Concrete_Conductivity(0, 0, 0, 400, 400, 1, 0)),
            1e-4);
  // Lightweight: 1 - theta/1600 up to 800, 0.5 above, in both sets, limits ignored.
  for (std::int32_t set : {0, 1}) {
    EXPECT_NEAR(Calc_Concrete_Conductivity(2, 1, set, 400, 400, 1, 1), 0.75, 1e-12);
    EXPECT_NEAR(Calc_Concrete_Conductivity(2, 0, set, 800, 800, 0, 0.3), 0.5, 1e-12);
    EXPECT_NEAR(Calc_Concrete_Conductivity(2, 0, set, 1000, 1000, 0, 0), 0.5, 1e-12);
  }
  // Prestandard: siliceous 2 - 0.24 x + 0.012 x^2, calcareous
  // 1.6 - 0.16 x + 0.008 x^2 (x = theta/120); other kinds 0.
  EXPECT_NEAR(Calc_Concrete_Conductivity(0, 0, 1, 120, 120, 1, 0), 1.772, 1e-12);
  EXPECT_NEAR(Calc_Concrete_Conductivity(1, 0, 1, 240, 240, 1, 0), 1.312, 1e-12);
  EXPECT_EQ(Calc_Concrete_Conductivity(3, 0, 1, 240, 240, 1, 0), 0.0);
}

// ---- factors and strains (EN 1992-1-2, 3.2 and 3.4) -------------------------------

// Tables 3.1 and 3.2a at 20, 100, ..., 1200 deg C.
constexpr double kGrid[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
constexpr double kSiliceous[13] = {1, 1, .95, .85, .75, .60, .45, .30, .15, .08, .04, .01, 0};
constexpr double kCalcareous[13] = {1, 1, .97, .91, .85, .74, .60, .43, .27, .15, .06, .02, 0};
constexpr double kEpsC1[12] = {2.5, 4.0, 5.5, 7.0, 10, 15, 25, 25, 25, 25, 25, 25};
constexpr double kEpsCu1[12] = {20, 22.5, 25, 27.5, 30, 32.5, 35, 37.5, 40, 42.5, 45, 47.5};
constexpr double kFsyHot[13] = {1, 1, 1, 1, 1, .78, .47, .23, .11, .06, .04, .02, 0};
constexpr double kFsyCold[13] = {1, 1, 1, 1, .94, .67, .40, .12, .11, .08, .05, .03, 0};
constexpr double kFspHot[13] = {1, 1, .81, .61, .42, .36, .18, .07, .05, .04, .02, .01, 0};
constexpr double kFspCold[13] = {1, .96, .92, .81, .63, .44, .26, .08, .06, .05, .03, .02, 0};
constexpr double kEsHot[13] = {1, 1, .90, .80, .70, .60, .31, .13, .09, .07, .04, .02, 0};
constexpr double kEsCold[13] = {1, 1, .87, .72, .56, .40, .24, .08, .06, .05, .03, .02, 0};

TEST(FireFactors, TablesOfTheStandardAtTheGridTemperatures) {
  for (int i = 0; i < 13; ++i) {
    const double t = kGrid[i];
    double kc, kct, e1, eu;
    Get_Fire_Concrete_Factors(t, 0, 0, 0, &kc, &kct, &e1, &eu, nullptr);
    EXPECT_DOUBLE_EQ(kc, kSiliceous[i]) << t;
    if (i < 12) {
      EXPECT_NEAR(e1, kEpsC1[i], 1e-12) << t;
      EXPECT_NEAR(eu, kEpsCu1[i], 1e-12) << t;
    }
    EXPECT_DOUBLE_EQ(Get_Concrete_Strength_Factor(1, 0, 0, t), kCalcareous[i]) << t;
    double ks, ksp, kE;
    Get_Fire_Steel_Factors(t, 0, 0, 0, 0, &ks, &ksp, &kE, nullptr);
    EXPECT_DOUBLE_EQ(ks, kFsyHot[i]) << t;
    EXPECT_DOUBLE_EQ(ksp, kFspHot[i]) << t;
    EXPECT_DOUBLE_EQ(kE, kEsHot[i]) << t;
    Get_Fire_Steel_Factors(t, 1, 0, 0, 0, &ks, &ksp, &kE, nullptr);
    EXPECT_DOUBLE_EQ(ks, kFsyCold[i]) << t;
    EXPECT_DOUBLE_EQ(ksp, kFspCold[i]) << t;
    EXPECT_DOUBLE_EQ(kE, kEsCold[i]) << t;
  }
}

TEST(FireFactors, InterpolationInverseAndVariants) {
  const double* c1 = Fire_Factor_Rows[kFireRowC1];
  EXPECT_NEAR(Get_Concrete_Strength_Factor(0, 0, 0, 550), 0.525, 1e-12);
  EXPECT_DOUBLE_EQ(Interpolate_Fire_Table(c1, 10), 1.0);
  EXPECT_NEAR(Interpolate_Fire_Table(c1, 1199.9), 0.01 * 0.1 / 100, 1e-12);
  EXPECT_EQ(Interpolate_Fire_Table(c1, 1500), 0.0);
  EXPECT_EQ(Get_Temperature_For_Factor(c1, 1.5), 20.0);
  EXPECT_EQ(Get_Temperature_For_Factor(c1, 0.0), 1200.0);
  EXPECT_NEAR(Get_Temperature_For_Factor(c1, 0.6), 500.0, 1e-9);
  EXPECT_NEAR(Get_Temperature_For_Factor(c1, 0.525), 550.0, 1e-9);
  EXPECT_NEAR(Get_Temperature_For_Factor(Fire_Factor_Rows[kFireRowC2], 1.0), 100.0, 1e-9);
  // The closed-form curve: 0.8 at 400 from both sides, 0 beyond 900.
  EXPECT_NEAR(Get_Concrete_Strength_Factor(0, 0, 2, 400), 0.8, 1e-12);
  EXPECT_NEAR(Get_Concrete_Strength_Factor(0, 0, 2, 400.0001), 0.8, 1e-6);
  EXPECT_EQ(Get_Concrete_Strength_Factor(0, 0, 2, 950), 0.0);
  // The older set and the high-strength classes.
  EXPECT_NEAR(Get_Concrete_Strength_Factor(1, 2, 1, 100), 0.97, 1e-12);
  EXPECT_NEAR(Get_Concrete_Strength_Factor(0, 3, 0, 400), 0.45, 1e-12);
  EXPECT_EQ(Get_Concrete_Strength_Factor(0, 4, 0, 400), 0.0);
  // Tensile strength 1 - (theta - 100)/500 (3.2.2.2), 0 from 600.
  double kct = -1;
  for (const auto& c : {std::pair{100.0, 1.0}, {350.0, 0.5}, {600.0, 0.0}, {800.0, 0.0}}) {
    Get_Fire_Concrete_Factors(c.first, 0, 0, 0, nullptr, &kct, nullptr, nullptr, nullptr);
    EXPECT_NEAR(kct, c.second, 1e-12) << c.first;
  }
  // Curves of steel: written only when both strengths are asked for.
  double ks = -1, ksp = -1;
  Get_Fire_Steel_Factors(450, 0, 0, 1, 0, &ks, nullptr, nullptr, nullptr);
  EXPECT_EQ(ks, -1.0);
  Get_Fire_Steel_Factors(450, 0, 0, 1, 0, &ks, &ksp, nullptr, nullptr);
  EXPECT_NEAR(ks, 0.635, 1e-12);
  EXPECT_EQ(ks, ksp);
  Get_Fire_Steel_Factors(400, 0, 1, 1, 0, &ks, &ksp, nullptr, nullptr);
  EXPECT_NEAR(ks, 0.7, 1e-12);
  // Class X.
  Get_Fire_Steel_Factors(400, 0, 0, 0, 1, &ks, &ksp, nullptr, nullptr);
  EXPECT_NEAR(ks, 0.90, 1e-12);
  EXPECT_NEAR(ksp, 0.70, 1e-12);
}

TEST(FireFactors, ThermalStrains) {
  // 3.3.1: siliceous -1.8e-4 + 9e-6 t + 2.3e-11 t^3 up to 700, then 14e-3;
  // calcareous -1.2e-4 + 6e-6 t + 1.4e-11 t^3 up to 805, then 12e-3.
  // 3.4: steel -2.416e-4 + 1.2e-5 t + 0.4e-8 t^2 up to 750, 11e-3 to 860,
  // then 2e-5 t - 6.2e-3.
  double e = 0;
  const struct {
    double theta;
    std::int32_t aggregate;
    double permille;
  } concrete[] = {{400, 0, 4.892}, {700, 0, 14.0}, {1000, 0, 14.0}, {400, 1, 3.176}, {805, 1, 12.0},
                  {1100, 1, 12.0}, {520, 2, 4.0},  {10, 0, 0.0},    {400, 5, 0.0}};
  for (const auto& c : concrete) {
    Get_Fire_Concrete_Factors(c.theta, c.aggregate, 0, 0, nullptr, nullptr, nullptr, nullptr, &e);
    EXPECT_NEAR(e, c.permille, 1e-9) << c.theta << " " << c.aggregate;
    EXPECT_NEAR(Calc_Concrete_Thermal_Strain(c.theta, c.aggregate), c.permille / 1000, 1e-12);
  }
  const double steel[][2] = {{20, 0.0},     {500, 6.7584}, {750, 11.0084},
                             {750.5, 11.0}, {860, 11.0},   {1000, 13.8}};
  for (const auto& s : steel) {
    Get_Fire_Steel_Factors(s[0], 0, 0, 0, 0, nullptr, nullptr, nullptr, &e);
    EXPECT_NEAR(e, s[1], 1e-9) << s[0];
  }
}

std::vector<Temperature_Node> Nodes_At(double theta, std::uint32_t kind = 1, int n = 4) {
  std::vector<Temperature_Node> nodes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    nodes[i] = Temperature_Node{};
    nodes[i].kind = kind;
    nodes[i].y = i % 2;
    nodes[i].z = i / 2;
    nodes[i].temperature = theta;
  }
  return nodes;
}

TEST(FireFactors, EquivalentTemperature) {
  double eps = -1;
  auto n350 = Nodes_At(350);
  EXPECT_NEAR(Find_Equivalent_Temperature(4, n350.data(), 0, 0, 0, 1, 1, &eps), 349.995, 1e-6);
  auto n800 = Nodes_At(800);
  EXPECT_NEAR(Find_Equivalent_Temperature(4, n800.data(), 0, 0, 0, 1, 1, &eps), 699.785, 1e-6);
  EXPECT_NEAR(eps, 13.9998, 1e-4);
  EXPECT_NEAR(Calc_Mean_Thermal_Strain(4, n800.data(), 0, 0, 0), 14.0, 1e-3);
  // No strain to match: 20 deg C with strain 0.
  auto n20 = Nodes_At(20);
  EXPECT_EQ(Find_Equivalent_Temperature(4, n20.data(), 2, 0, 0, 1, 1, &eps), 20.0);
  EXPECT_EQ(eps, 0.0);
  // Outside the box or filtered out: nothing counted.
  EXPECT_EQ(Find_Equivalent_Temperature(4, n350.data(), 0, 5, 5, 6, 6, &eps), 0.0);
  auto damaged = Nodes_At(350, 2);
  Set_Fire_Node_Filter(1);
  EXPECT_EQ(Find_Equivalent_Temperature(4, damaged.data(), 0, 0, 0, 1, 1, &eps), 0.0);
  Clear_Fire_Node_Filter();
  EXPECT_NEAR(Find_Equivalent_Temperature(4, damaged.data(), 0, 0, 0, 1, 1, &eps), 349.995, 1e-6);
}

// ---- grid ---------------------------------------------------------------------

Heat_Record Record(std::uint32_t type, double b1, double h1, std::uint32_t ny, std::uint32_t nz,
                   std::uint32_t mask) {
  Heat_Record r{};
  Init_Heat_Record(&r);
  r.section_type = type;
  r.b1 = b1;
  r.h1 = h1;
  r.n_y = ny;
  r.n_z = nz;
  r.exposure_mask = mask;
  r.aggregate = 0;
  r.code_set = 0;
  r.conductivity_limit = 0;
  r.b3 = r.h3 = 0;
  return r;
}

struct Grid {
  Temperature_Grid g{};
  ~Grid() {
    if (g.nodes) MEM_FREE(g.nodes);
  }
  const Temperature_Node& At(int col, int row) const { return g.nodes[row * g.n_cols + col]; }
};

TEST(FireGrid, RectangleCellsAndFlags) {
  Heat_Record r = Record(0, 30, 60, 6, 12, 15);
  Grid a;
  ASSERT_EQ(Build_Temperature_Grid(&r, &a.g), 1);
  EXPECT_EQ(a.g.n_cols, 7);
  EXPECT_EQ(a.g.n_rows, 13);
  EXPECT_EQ(a.g.dy, 5.0);
  EXPECT_EQ(a.g.strip, 0);
  EXPECT_EQ(a.At(0, 0).flags, kNodeOuterCorner | kNodeFaceLowY | kNodeFaceBottom);
  EXPECT_EQ(a.At(6, 12).flags, kNodeOuterCorner | kNodeFaceHighY | kNodeFaceTop);
  EXPECT_EQ(a.At(3, 0).flags, kNodeFaceBottom);
  EXPECT_EQ(a.At(0, 5).flags, kNodeFaceLowY);
  EXPECT_EQ(a.At(3, 5).flags, 0u);
  EXPECT_EQ(a.At(4, 7).number, 7 * 7 + 4 + 1);
  EXPECT_EQ(a.At(4, 7).z, 35.0);
  EXPECT_EQ(a.At(6, 0).next_y, -1);

  r = Record(0, 30, 60, 6, 3, 8);  // dz 20 > 2 dy: halved once
  Grid b;
  ASSERT_EQ(Build_Temperature_Grid(&r, &b.g), 1);
  EXPECT_EQ(b.g.dz, 10.0);
  EXPECT_EQ(b.g.n_cols * b.g.n_rows, 49);

  r = Record(0, 30, 60, 6, 12, 3);  // sides only: three rows are integrated
  Grid c;
  ASSERT_EQ(Build_Temperature_Grid(&r, &c.g), 1);
  EXPECT_EQ(c.g.strip, 1);
  EXPECT_EQ(c.At(3, 3).kind, 0u);
  EXPECT_EQ(c.At(3, 2).flags, kNodeFaceTop);
  EXPECT_EQ(c.At(0, 2).flags, kNodeFaceLowY | kNodeFaceTop | kNodeOuterCorner);
  for (int i = 0; i < c.g.n_cols * c.g.n_rows; ++i) c.g.nodes[i].temperature = c.g.nodes[i].y;
  Spread_Temperature_Strip(c.g.nodes, c.g.n_cols, c.g.n_rows);
  EXPECT_EQ(c.At(2, 9).kind, 1u);
  EXPECT_EQ(c.At(2, 9).temperature, 10.0);
  EXPECT_EQ(c.At(3, 2).flags, 0u);
  EXPECT_EQ(c.At(0, 2).flags, kNodeFaceLowY);
  EXPECT_EQ(c.At(3, 12).flags, kNodeFaceTop);
  EXPECT_EQ(c.At(0, 12).flags, kNodeFaceLowY | kNodeFaceTop | kNodeOuterCorner);

  r = Record(7, 30, 60, 6, 12, 15);
  Grid d;
  EXPECT_EQ(Build_Temperature_Grid(&r, &d.g), 0);
  r = Record(0, 0.05, 60, 6, 12, 15);  // cells below 0.01 cm
  EXPECT_EQ(Build_Temperature_Grid(&r, &d.g), 0);
}

TEST(FireGrid, PartsAndRing) {
  // Two widths closer than the tolerance are made two cells apart.
  Heat_Record r = Record(2, 30, 20, 10, 10, 15);
  r.b2 = 30.5;
  r.h2 = 20;
  Grid a;
  ASSERT_EQ(Build_Temperature_Grid(&r, &a.g), 1);
  EXPECT_NEAR(r.b2, 36.1, 1e-12);
  EXPECT_NEAR(a.g.dy, 3.61, 1e-12);
  EXPECT_EQ(r.b1, 30.0);

  // A narrow upper part on a wide lower one: the corners of the step are
  // inner corners, the outer faces of the lower part not exposed.
  r = Record(2, 40, 20, 8, 8, 15);
  r.b2 = 20;
  r.h2 = 20;
  Grid b;
  ASSERT_EQ(Build_Temperature_Grid(&r, &b.g), 1);
  ASSERT_EQ(b.g.dy, 5.0);
  const Temperature_Node& step = b.At(2, 4);  // y 10, z 20
  EXPECT_EQ(step.kind, 1u);
  EXPECT_EQ(step.flags & ~kNodeUnexposed, kNodeFaceLowY | kNodeFaceTop | kNodeInnerCorner);
  EXPECT_EQ(b.At(6, 4).flags & ~kNodeUnexposed, kNodeFaceHighY | kNodeFaceTop | kNodeInnerCorner);
  EXPECT_EQ(b.At(1, 5).kind, 0u);
  EXPECT_NE(b.At(0, 2).flags & kNodeUnexposed, 0u);

  // Ring 40 / 20: inside between 10 - dy/2 and 20 + dy/2 from the centre,
  // surface nodes nearer than 15 carry the ring flag.
  r = Record(1, 40, 20, 16, 16, 15);
  Grid c;
  ASSERT_EQ(Build_Temperature_Grid(&r, &c.g), 1);
  EXPECT_EQ(c.g.dy, 2.5);
  int ring = 0;
  for (int i = 0; i < c.g.n_cols * c.g.n_rows; ++i) {
    const Temperature_Node& n = c.g.nodes[i];
    const double d = std::hypot(n.y - 20, n.z - 20);
    if (d < 10 - 1.25 || d > 20 + 1.25) {
      EXPECT_EQ(n.kind, 0u) << i;
    }
    if (n.flags & kNodeRingInside) {
      ++ring;
      EXPECT_LT(d, 15.0);
    } else if (n.kind && n.flags) {
      EXPECT_GT(d, 15.0);
    }
  }
  EXPECT_GT(ring, 8);
  EXPECT_EQ(c.At(8, 4).kind, 1u);  // (20, 10) on the inner surface
  EXPECT_NE(c.At(8, 4).flags & kNodeRingInside, 0u);
}

// ---- heat conduction --------------------------------------------------------

class FireHeat : public test_support::ModuleStateTest<test_support::Host_Events> {
 protected:
  void SetUp() override { Use(""); }
  void TearDown() override {
    Close_Wait_Box();
    Reset_Temperature_Field(&rec_.field);
    With_Module_State::TearDown();
  }
  void Use(const std::string& script) {
    ASSERT_TRUE(script_.Ok());
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
  }
  const Temperature_Node& At(double y, double z) const {
    const Temperature_Field& f = rec_.field;
    for (int i = 0; i < f.node_count; ++i)
      if (std::fabs(f.nodes[i].y - y) < 1e-9 && std::fabs(f.nodes[i].z - z) < 1e-9)
        return f.nodes[i];
    ADD_FAILURE() << "no node at " << y << ", " << z;
    return f.nodes[0];
  }
  // The slab of EN 1992-1-2 Annex A heated on face y = 0 (strip mode).
  void Slab(std::uint32_t ny, double minutes) {
    Reset_Temperature_Field(&rec_.field);
    rec_ = Record(0, 20, 10, ny, ny / 2, kExposeLowY);
    rec_.moisture = 1.5;
    rec_.density = 2300;
    rec_.convection = 25;
    rec_.emissivity = 0.7;
    rec_.conductivity_mode = 1;  // the lower limit
    rec_.duration = minutes;
  }
  // The 500 deg C isotherm along the bottom row, in mm from the face.
  double Isotherm_500() const {
    const double dy = rec_.field.dy;
    for (double y = 0; y + dy <= 20.0 + 1e-9; y += dy) {
      const double a = At(y, 0).temperature, b = At(y + dy, 0).temperature;
      if (a >= 500 && b < 500) return 10.0 * (y + dy * (a - 500) / (a - b));
    }
    return -1;
  }
  test_support::Headless_Script script_{"fire_heat"};
  Heat_Record rec_{};
};

TEST_F(FireHeat, StandardFireOnThePrescribedSurface) {
  // EN 1991-1-2 3.2.1: theta_g = 20 + 345 log10(8 t + 1).
  const double expected[][2] = {{30, 841.8}, {60, 945.3}, {90, 1006.0}, {120, 1049.0}};
  for (const auto& e : expected) {
    Reset_Temperature_Field(&rec_.field);
    rec_ = Record(0, 10, 10, 4, 4, 15);
    rec_.convection = rec_.emissivity = 0;
    rec_.duration = e[0];
    ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
    EXPECT_NEAR(At(0, 5).temperature, e[1], 0.05) << e[0];
    EXPECT_NEAR(At(10, 10).temperature, e[1], 0.05) << e[0];
    EXPECT_LT(At(5, 5).temperature, e[1] - 10) << e[0];
    EXPECT_EQ(Last_Heat_Statistics().steps, static_cast<long long>(e[0]));
  }
  EXPECT_EQ(rec_.field.state, 2u);
  EXPECT_EQ(rec_.field.node_count, 25);
  EXPECT_EQ(rec_.field.time_step, 1.0);
  // A duration off the step grid ends on the duration too.
  Reset_Temperature_Field(&rec_.field);
  rec_ = Record(0, 10, 10, 4, 4, 15);
  rec_.convection = rec_.emissivity = 0;
  rec_.duration = 2.5;
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  EXPECT_NEAR(At(0, 0).temperature, 20 + 345 * std::log10(21.0), 1e-9);
}

TEST_F(FireHeat, SlabAgainstTheOneDimensionalReference) {
  // Reference: a one-dimensional finite-volume model of the same properties,
  // converged to 0.1 deg C with cells of 0.5 mm.  The grid of 0.5 cm cells
  // comes within a few tenths of a degree; 3 deg C leaves room for rounding.
  const double r60[] = {681, 517, 393, 299, 227}, r90[] = {777, 620, 495, 396, 317};
  const struct {
    double minutes;
    const double* reference;
    double isotherm;  // mm, EN 1992-1-2 Table 5.8 (REI 60, REI 90)
  } cases[] = {{60, r60, 21}, {90, r90, 30}};
  for (const auto& c : cases) {
    Slab(40, c.minutes);
    ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
    EXPECT_EQ(rec_.field.dy, 0.5);
    for (int k = 0; k < 5; ++k) {
      const double y = k + 1.0;
      EXPECT_NEAR(At(y, 0).temperature, c.reference[k], 3) << c.minutes << " min, " << y << " cm";
      // The strip is one-dimensional and spread over the whole height.
      EXPECT_NEAR(At(y, 10).temperature, At(y, 0).temperature, 1e-9);
    }
    EXPECT_NEAR(Isotherm_500(), c.isotherm, 2) << c.minutes;
  }
  // Halving the cells changes the temperatures by less than 5 deg C.
  std::vector<double> coarse;
  for (int k = 1; k <= 5; ++k) coarse.push_back(At(k, 0).temperature);
  Slab(80, 90);
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(At(k, 0).temperature, coarse[k - 1], 5) << k;
}

TEST_F(FireHeat, EnergyBalanceOfAWeaklyHeatedSlab) {
  // alpha 0.1, no radiation: the concrete stays below 100 deg C (rho c
  // constant at 2300 x 900) and its surface near 20, so the heat taken in is
  // the convection integral alpha * int (theta_g - 20) dt.
  Slab(40, 60);
  rec_.convection = 0.1;
  rec_.emissivity = 0;
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  const double dy = rec_.field.dy, W = 20.0;
  double stored = 0;  // J per m^2 of face
  for (double y = 0; y <= W + 1e-9; y += dy) {
    const double width = (y < 1e-9 || y > W - 1e-9) ? dy / 2 : dy;
    stored += 2300.0 * 900.0 * (At(y, 0).temperature - 20.0) * width / 100.0;
  }
  // int_0^T 345 log10(8 t + 1) dt, t in minutes, = 345/ln10 * ((u ln u - u + 1)/8).
  const double T = 60.0, u = 8 * T + 1;
  const double integral = 345.0 / std::log(10.0) * (u * std::log(u) - u + 1) / 8.0;  // K min
  const double absorbed = 0.1 * integral * 60.0;
  const double surface_rise = At(0, 0).temperature - 20.0;
  EXPECT_GT(surface_rise, 0.0);
  EXPECT_LT(surface_rise / 800.0, 0.005);
  EXPECT_NEAR(stored / absorbed, 1.0, 0.006);
}

TEST_F(FireHeat, SymmetryAndOneSidedExposure) {
  rec_ = Record(0, 20, 30, 8, 12, 15);
  rec_.duration = 20;
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  const double dy = rec_.field.dy, dz = rec_.field.dz;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 12; ++j) {
      const double t = At(i * dy, j * dz).temperature;
      EXPECT_NEAR(At((8 - i) * dy, j * dz).temperature, t, 1e-5) << i << " " << j;
      EXPECT_NEAR(At(i * dy, (12 - j) * dz).temperature, t, 1e-5) << i << " " << j;
    }
  EXPECT_GT(At(0, 0).temperature, At(10, 15).temperature + 300);

  // Heat only through the bottom face: every column the same, falling upwards.
  Reset_Temperature_Field(&rec_.field);
  rec_ = Record(0, 20, 30, 8, 12, kExposeBottom);
  rec_.duration = 20;
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  for (int j = 0; j <= 12; ++j) {
    for (int i = 1; i <= 8; ++i)
      EXPECT_NEAR(At(i * dy, j * dz).temperature, At(0, j * dz).temperature, 1e-5) << i << " " << j;
    if (j > 0) {
      EXPECT_LT(At(0, j * dz).temperature, At(0, (j - 1) * dz).temperature);
    }
  }
  EXPECT_NEAR(At(0, 30).temperature, 20.0, 0.1);
}

TEST_F(FireHeat, InnerSurfaceOfARingTakesNoFire) {
  rec_ = Record(1, 40, 30, 32, 32, 15);
  rec_.duration = 30;
  ASSERT_EQ(Calc_Temperature_Field(&rec_), 1);
  double inner_max = 0, outer_min = 2000;
  for (int i = 0; i < rec_.field.node_count; ++i) {
    const Temperature_Node& n = rec_.field.nodes[i];
    if (!n.kind || !n.flags) continue;
    if (n.flags & kNodeRingInside)
      inner_max = std::fmax(inner_max, n.temperature);
    else
      outer_min = std::fmin(outer_min, n.temperature);
  }
  EXPECT_GT(outer_min, 500.0);
  EXPECT_LT(inner_max, 400.0);
  EXPECT_GT(inner_max, 20.0);
}

TEST_F(FireHeat, FailuresLeaveTheFieldEmpty) {
  // No divisions: nothing is shown.
  rec_ = Record(0, 20, 30, 0, 12, 15);
  EXPECT_EQ(Calc_Temperature_Field(&rec_), 0);
  EXPECT_EQ(script_.Transcript().find("show"), std::string::npos);

  // A part one node wide has no neighbour for its faces: the grid is too
  // coarse, the calculation fails instead of going on with -1 there.
  rec_ = Record(2, 30, 10, 10, 4, 15);
  rec_.b2 = 1;
  rec_.h2 = 10;
  EXPECT_EQ(Calc_Temperature_Field(&rec_), 0);
  EXPECT_EQ(rec_.field.nodes, nullptr);
  EXPECT_EQ(Wait_Box_Is_Open(), 0);

  // A kind without specific heat: the step vanishes.
  rec_ = Record(0, 20, 30, 4, 6, 15);
  rec_.aggregate = 3;
  EXPECT_EQ(Calc_Temperature_Field(&rec_), 0);

  // Heat drawn out of the surface (a negative convection coefficient) would
  // take it below 0 deg C in the first minute: every such step diverges, and
  // the calculation fails instead of returning a field below 0 deg C.
  rec_ = Record(0, 20, 30, 4, 6, 15);
  rec_.convection = -1000;
  rec_.duration = 1;
  EXPECT_EQ(Calc_Temperature_Field(&rec_), 0);
  EXPECT_GT(Last_Heat_Statistics().restarts, 0);
  EXPECT_EQ(rec_.field.state, 0u);
}

TEST_F(FireHeat, EscapeAsksWhetherToStop) {
  Use("key ESC\nanswer no\n");
  rec_ = Record(0, 10, 10, 4, 4, 15);
  rec_.duration = 5;
  EXPECT_EQ(Calc_Temperature_Field(&rec_), 1);
  std::string t = script_.Transcript();
  EXPECT_NE(t.find("Soll die Temperaturermittlung abgebrochen werden?"), std::string::npos);
  EXPECT_NE(t.find("answer no"), std::string::npos);

  Use("key ESC\nanswer yes\n");
  Reset_Temperature_Field(&rec_.field);
  rec_ = Record(0, 10, 10, 4, 4, 15);
  rec_.duration = 5;
  EXPECT_EQ(Calc_Temperature_Field(&rec_), -1);
  EXPECT_EQ(rec_.field.nodes, nullptr);
  EXPECT_EQ(rec_.field.node_count, 0);
  EXPECT_EQ(Wait_Box_Is_Open(), 0);
  t = script_.Transcript();
  EXPECT_NE(t.find("| "
                   "  Geduld ...."),
            std::string::npos);
  EXPECT_NE(t.find("quit"), std::string::npos);
}

TEST_F(FireHeat, WaitBoxPlaceAndProgressLine) {
  pxFgc(3);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Show_Wait_Box();
  const Wait_Box_Geometry& g = Current_Wait_Box_Geometry();
  EXPECT_EQ(g.box_x, 347);
  EXPECT_EQ(g.box_y, 334);
  EXPECT_EQ(g.progress_x1, 363);
  EXPECT_EQ(g.progress_y1, 404);
  EXPECT_EQ(g.progress_x2, 493);
  EXPECT_EQ(g.progress_y2, 416);
  EXPECT_EQ(g.text_base_y, 412);
  EXPECT_EQ(Wait_Box_Is_Open(), 1);
  Show_Wait_Progress("Temperaturprofil .. 12 min");
  // The text ends at x 490: ink up to there, none in the last three columns.
  const auto& screen = host::Screen();
  const std::uint32_t background =
      screen.pixels[static_cast<std::size_t>(405) * screen.width + 492];
  bool ink_near_end = false, ink_beyond = false;
  for (int y = g.progress_y1; y <= g.progress_y2; ++y)
    for (int x = 480; x <= g.progress_x2; ++x) {
      const bool ink = screen.pixels[static_cast<std::size_t>(y) * screen.width + x] != background;
      if (ink && x <= 490) ink_near_end = true;
      if (ink && x > 490) ink_beyond = true;
    }
  EXPECT_TRUE(ink_near_end);
  EXPECT_FALSE(ink_beyond);
  // Without a text only the hourglass moves on (one frame per 50 ms).
  const std::vector<std::uint32_t> before(screen.pixels.begin(), screen.pixels.end());
  const int frame = Hourglass_Frame();
  QMTSleep(50);
  Show_Wait_Progress(nullptr);
  EXPECT_EQ(Hourglass_Frame(), (frame + 1) % 12);
  for (int y = g.progress_y1; y <= g.progress_y2; ++y)
    for (int x = g.progress_x1; x <= g.progress_x2; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * screen.width + x;
      ASSERT_EQ(screen.pixels[at], before[at]) << x << " " << y;
    }
  Close_Wait_Box();
  EXPECT_EQ(Wait_Box_Is_Open(), 0);
}

// ---- fire record -----------------------------------------------------------------

TEST(FireRecord, GridTemperatureAndResets) {
  Heat_Record r = Record(0, 20, 10, 4, 2, 15);
  Grid g;
  ASSERT_EQ(Build_Temperature_Grid(&r, &g.g), 1);
  const int n = g.g.n_cols * g.g.n_rows;  // 5 x 3, cells 5 x 5
  for (int i = 0; i < n; ++i)
    g.g.nodes[i].temperature = 100 + 2 * g.g.nodes[i].y + 3 * g.g.nodes[i].z;
  EXPECT_DOUBLE_EQ(Get_Grid_Temperature(10, 5, n, g.g.nodes), 135);
  EXPECT_DOUBLE_EQ(Get_Grid_Temperature(0, 0, n, g.g.nodes), 100);
  EXPECT_NEAR(Get_Grid_Temperature(7, 2, n, g.g.nodes), 120, 1e-9);
  EXPECT_NEAR(Get_Grid_Temperature(22, 11, n, g.g.nodes), 100 + 36 + 27, 1e-9);  // mirrored
  EXPECT_EQ(Get_Grid_Temperature(-1, 2, n, g.g.nodes), 0.0);
  EXPECT_EQ(Get_Grid_Temperature(5, 5, 0, g.g.nodes), 0.0);
  // Beside an outside node the inside one's temperature holds.
  g.g.nodes[g.g.nodes[7].prev_y].kind = 0;  // (5, 5) outside
  EXPECT_NEAR(Get_Grid_Temperature(7, 5, n, g.g.nodes), 100 + 20 + 15, 1e-9);

  Fire_Record& f = Global_Fire_Record;
  Reset_Fire_Record(&f);
  f.fire_duration = 90;
  f.d[0] = 30;
  f.zone_count = 3;
  f.zone_temperatures = static_cast<double*>(MEM_CALLOC(3, sizeof(double)));
  f.zone_factors = static_cast<double*>(MEM_CALLOC(3, sizeof(double)));
  f.field.nodes = g.g.nodes;
  f.field.node_count = n;
  f.field.state = 2;
  g.g.nodes = nullptr;
  f.a_z = 2.5;
  Clear_Fire_Record_Results(&f);
  EXPECT_EQ(f.zone_temperatures, nullptr);
  EXPECT_EQ(f.zone_factors, nullptr);
  EXPECT_EQ(f.field.nodes, nullptr);
  EXPECT_EQ(f.field.node_count, 0);
  EXPECT_EQ(f.a_z, 0.0);
  EXPECT_EQ(f.fire_duration, 90);
  Reset_Fire_Record(&f);
  EXPECT_EQ(f.fire_duration, 0);
  EXPECT_EQ(f.d[0], 0.0);
}

}  // namespace
