// Fire analysis of sections: the heat model of every shape and exposure, the
// zone and isotherm methods on a field known in closed form, the slab
// against the isotherm depths of EN 1992-1-2, the profile cache and the
// operations on a section model.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/memory.hpp"
#include "concrete/concrete.hpp"
#include "concrete/fire_section.hpp"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/concrete.hpp"
#include "support/state/host.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

Fire_Record Section(std::uint32_t type, std::uint32_t mask, std::vector<double> d) {
  Fire_Record r{};
  r.section_type = type;
  r.exposure_mask = mask;
  r.zone_count = 3;
  for (std::size_t i = 0; i < d.size() && i < 6; ++i) r.d[i] = d[i];
  return r;
}

TEST(FireHeatModel, ShapesAndExposures) {
  struct Case {
    std::uint32_t type, mask;
    std::vector<double> d;
    std::int32_t alpha;
    std::uint32_t model_mask;
    std::vector<double> dims;  // the first four
    double w, y_M, z_r;
    std::uint32_t n1, n2;  // 0: not checked
  };
  const Case cases[] = {
      {0, 15, {30, 50}, 0, 15, {30, 50, 0, 0}, 15, 15, 25, 12, 12},
      {0, 1, {30, 50}, 0, 1, {30, 50, 0, 0}, 30, 30, 25, 8, 4},
      {0, 5, {60, 40}, 0, 5, {60, 40, 0, 0}, 60, 60, 0, 0, 0},
      {0, 5, {30, 50}, 270, 9, {50, 30, 0, 0}, 50, 50, 30, 0, 0},
      {0, 11, {120, 40}, 90, 13, {40, 120, 0, 0}, 40, 40, 60, 0, 0},
      {0, 11, {80, 40}, 0, 11, {80, 40, 0, 0}, 40, 40, 40, 0, 0},
      {0, 8, {100, 20}, 90, 1, {20, 100, 0, 0}, 20, 20, 50, 0, 0},
      {2, 12, {30, 60, 80, 15}, 0, 15, {30, 45, 80, 15}, 15, 40, 48, 32, 32},
      {2, 8, {30, 60, 20, 15}, 180, 4, {20, 15, 30, 45}, 10, 15, 15, 0, 0},
      {2, 4, {30, 60, 30, 15}, 0, 7, {30, 60, 0, 0}, 15, 15, 0, 0, 0},
      {3, 15, {30, 80, 60, 15, 50, 12}, 0, 15, {30, 53, 60, 15}, 15, 30, 38.5, 0, 0},
      {1, 15, {10, 25}, 0, 15, {50, 20, 0, 0}, 15, 15, 25, 0, 0},
  };
  for (const Case& c : cases) {
    Fire_Record r = Section(c.type, c.mask, c.d);
    Heat_Model m{};
    ASSERT_EQ(Set_Up_Heat_Model(&r, &m), 1) << c.type << " " << c.mask;
    EXPECT_EQ(m.alpha, c.alpha) << c.type << " " << c.mask;
    EXPECT_EQ(m.mask, c.model_mask) << c.type << " " << c.mask;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(m.dims[i], c.dims[i]) << c.type << " " << i;
    EXPECT_DOUBLE_EQ(m.w, c.w) << c.type << " " << c.mask;
    EXPECT_DOUBLE_EQ(m.one_sided ? m.w : m.B, c.y_M) << c.type << " " << c.mask;
    EXPECT_DOUBLE_EQ(m.z_r, c.z_r) << c.type << " " << c.mask;
    if (c.n1) {
      EXPECT_EQ(m.n1, c.n1) << c.type << " " << c.mask;
      EXPECT_EQ(m.n2, c.n2) << c.type << " " << c.mask;
    }
  }
  // The equal-width T becomes a rectangle in the record too; no analysis
  // for a T without top or bottom or an I without any face.
  Fire_Record t = Section(2, 4, {30, 60, 30, 15});
  Heat_Model m{};
  Set_Up_Heat_Model(&t, &m);
  EXPECT_EQ(t.section_type, 0u);
  t = Section(2, 3, {30, 60, 80, 15});
  EXPECT_EQ(Set_Up_Heat_Model(&t, &m), 0);
  t = Section(3, 0, {30, 80, 60, 15, 50, 12});
  EXPECT_EQ(Set_Up_Heat_Model(&t, &m), 0);
}

// A field of 20 + 900 e^(-d/4), d the distance to the nearest face, on the
// 1 cm grid of the 30 x 50 rectangle, cached under the record's key.
class FireWorked : public test_support::ModuleStateTest<test_support::Temperature_Profiles> {
 protected:
  void SetUp() override {
    Clear_Temperature_Profile_Cache();
    Clear_Fire_Node_Filter();
    rec_ = Section(0, 15, {30, 50});
    rec_.moisture = 1.5, rec_.density = 2300, rec_.convection = 25, rec_.emissivity = 0.7;
    Heat_Record h{};
    Init_Heat_Record(&h);
    h.b1 = 30, h.h1 = 50, h.n_y = 30, h.n_z = 50, h.exposure_mask = 15;
    Temperature_Grid g{};
    ASSERT_EQ(Build_Temperature_Grid(&h, &g), 1);
    const int n = g.n_cols * g.n_rows;
    for (int i = 0; i < n; ++i) {
      Temperature_Node& p = g.nodes[i];
      const double d = std::fmin(std::fmin(p.y, 30 - p.y), std::fmin(p.z, 50 - p.z));
      p.temperature = 20 + 900 * std::exp(-d / 4);
    }
    rec_.field = Temperature_Field{2u, n, g.nodes, 1.0, 1.0, 1.0, 0};
    ASSERT_EQ(Store_Temperature_Field(&rec_), 1);
    Reset_Temperature_Field(&rec_.field);
    rec_.field.state = static_cast<std::uint32_t>(-1);
  }
  void TearDown() override {
    Reset_Fire_Record(&rec_);
    With_Module_State::TearDown();
  }
  int Marked() const {
    int k = 0;
    for (int i = 0; i < rec_.field.node_count; ++i) k += rec_.field.nodes[i].kind == 2;
    return k;
  }
  Fire_Record rec_{};
};

// EN 1992-1-2 Table 3.1, siliceous aggregate: k_c(θ) at 0, 100 ... 1200 °C.
double Siliceous_Kc(double t) {
  const double k[] = {1, 1, 0.95, 0.85, 0.75, 0.6, 0.45, 0.3, 0.15, 0.08, 0.04, 0.01, 0};
  if (t <= 100) return 1;
  if (t >= 1200) return 0;
  const int i = static_cast<int>(t / 100);
  return k[i] + (k[i + 1] - k[i]) * (t - 100 * i) / 100;
}

TEST_F(FireWorked, ZoneMethod) {
  rec_.zone_count = 2;  // raised to 3, and the key is then the cached one
  ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
  EXPECT_EQ(rec_.zone_count, 3);
  ASSERT_EQ(rec_.field.node_count, 1581);
  // Annex B by hand: each zone's temperature the mean of its nodes on
  // z = 25 (0 ... 5, 5 ... 10, 10 ... 15 cm from the face), k_c of Table
  // 3.1, k_c,m = (1 - 0.2/n)/n Σ k_c, a_z = w (1 - k_c,m / k_c(θ_M)), and
  // (B.12) with the exponent 1.3.
  const double T[] = {546.8, 170.9, 63.2}, k[] = {0.5298, 0.9645, 1.0};
  double k_sum = 0;
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int d = 5 * i; d <= 5 * i + 5; ++d) sum += 20 + 900 * std::exp(-d / 4.0);
    EXPECT_NEAR(rec_.zone_temperatures[i], sum / 6, 1e-9) << i;
    EXPECT_NEAR(rec_.zone_temperatures[i], T[i], 0.05) << i;
    EXPECT_NEAR(rec_.zone_factors[i], Siliceous_Kc(sum / 6), 1e-9) << i;
    EXPECT_NEAR(rec_.zone_factors[i], k[i], 5e-5) << i;
    k_sum += Siliceous_Kc(sum / 6);
  }
  const double k_cm = (1 - 0.2 / 3) / 3 * k_sum;  // 0.77601
  const double theta_M = 20 + 900 * std::exp(-15 / 4.0);  // 41.17
  EXPECT_NEAR(rec_.k_m, k_cm, 1e-9);
  EXPECT_NEAR(rec_.k_m, 0.77601, 5e-6);
  EXPECT_NEAR(rec_.theta_m, 300 + (0.85 - k_cm) / 0.1 * 100, 1e-6);  // 373.99
  EXPECT_NEAR(rec_.theta_M, theta_M, 1e-9);
  EXPECT_EQ(rec_.k_M, 1.0);
  const double a_z = 15 * (1 - k_cm / Siliceous_Kc(theta_M));
  EXPECT_NEAR(rec_.a_z, a_z, 1e-9);
  EXPECT_NEAR(rec_.a_z, 3.360, 0.0005);
  // The layer of 3.36 cm takes the four outer rows and columns.
  EXPECT_EQ(Marked(), 1581 - 23 * 43);
  EXPECT_NEAR(rec_.theta_ref, 409.845, 0.0005);
  EXPECT_NEAR(rec_.k_ref, 0.73523, 5e-6);
  EXPECT_EQ(rec_.y_M, 15.0);
  EXPECT_EQ(rec_.z_M, 25.0);

  Reset_Temperature_Field(&rec_.field);
  rec_.field.state = static_cast<std::uint32_t>(-1);
  rec_.power_law = 1;
  ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
  EXPECT_NEAR(rec_.a_z, 15 * (1 - std::pow(k_cm, 1.3)), 1e-9);
  EXPECT_NEAR(rec_.a_z, 4.213, 0.0005);

  // The older code set: the plain mean and the exponent 4/3.
  Fire_Record keyed = rec_;
  keyed.zone_temperatures = keyed.zone_factors = nullptr;
  keyed.field = Temperature_Field{};
  keyed.field.state = static_cast<std::uint32_t>(-1);
  ASSERT_EQ(Find_Cached_Temperature_Field(&keyed), 1);
  keyed.code_set = 1;
  keyed.field.state = 2;
  Store_Temperature_Field(&keyed);
  for (const int power : {0, 1}) {
    Reset_Temperature_Field(&keyed.field);
    keyed.field.state = static_cast<std::uint32_t>(-1);
    keyed.power_law = power;
    ASSERT_EQ(Run_Fire_Analysis(&keyed), 1);
    const double plain = (keyed.zone_factors[0] + keyed.zone_factors[1] + keyed.zone_factors[2]) / 3;
    EXPECT_NEAR(keyed.k_m, plain, 2e-3) << power;  // read back through the older table
    EXPECT_NEAR(keyed.a_z, 15 * (1 - std::pow(keyed.k_m / keyed.k_M, power ? 4.0 / 3.0 : 1.0)), 1e-9) << power;
  }
  Reset_Fire_Record(&keyed);
  rec_.power_law = 0;

  // A field that stays below 100 deg C: theta_m 20 and a layer of depth 0,
  // which holds the nodes on the faces only.
  Temperature_Field& cached = Profile_Cache.entries[0].field;
  for (int i = 0; i < cached.node_count; ++i) cached.nodes[i].temperature = 60;
  Reset_Temperature_Field(&rec_.field);
  rec_.field.state = static_cast<std::uint32_t>(-1);
  ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
  EXPECT_EQ(rec_.theta_m, 20.0);
  EXPECT_EQ(rec_.k_m, Get_Concrete_Strength_Factor(0, 0, 0, 20));
  EXPECT_EQ(rec_.a_z, 0.0);
  EXPECT_EQ(Marked(), 2 * 51 + 2 * 29);
}

TEST_F(FireWorked, IsothermMethodAndReferenceFloors) {
  rec_.method = 1;
  rec_.isotherm_temperature = 500;
  ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
  // Between the nodes 2 cm (565.9) and 3 cm (445.1) from the face.
  const double t2 = 20 + 900 * std::exp(-0.5), t3 = 20 + 900 * std::exp(-0.75);
  EXPECT_NEAR(rec_.a_z, 2 + (t2 - 500) / (t2 - t3), 1e-9);
  EXPECT_NEAR(rec_.a_z, 2.5456, 5e-5);
  EXPECT_NEAR(rec_.theta_M, 41.17, 0.005);

  // Method 2: theta_M 41.17 is floored at 75 under the EN set, 100 else.
  for (const auto& c : {std::pair{0, 75.0}, std::pair{1, 100.0}}) {
    Reset_Temperature_Field(&rec_.field);
    rec_.field.state = static_cast<std::uint32_t>(-1);
    rec_.method = 2;
    rec_.code_set = c.first;
    if (c.first != 0) {  // the cached key holds code set 0
      Fire_Record keyed = rec_;
      keyed.field = Temperature_Field{};
      keyed.field.state = static_cast<std::uint32_t>(-1);
      keyed.code_set = 0;
      ASSERT_EQ(Find_Cached_Temperature_Field(&keyed), 1);
      keyed.code_set = 1;
      keyed.field.state = 2;
      Store_Temperature_Field(&keyed);
      Reset_Temperature_Field(&keyed.field);
    }
    ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
    EXPECT_EQ(rec_.theta_ref, c.second) << c.first;
    EXPECT_EQ(rec_.k_ref, Get_Concrete_Strength_Factor(0, 0, c.first, c.second));
  }
  rec_.method = 4;
  EXPECT_EQ(Run_Fire_Analysis(&rec_), 0);
}

// Headless host for the wait box of the heat conduction.
class FireSlab : public test_support::ModuleStateTest<test_support::Temperature_Profiles,
                                                      test_support::Host_Events> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Clear_Temperature_Profile_Cache();
  }
  void TearDown() override {
    Close_Wait_Box();
    Reset_Fire_Record(&rec_);
    With_Module_State::TearDown();
  }
  test_support::Headless_Script script_{"fire_slab"};
  Fire_Record rec_{};
};

TEST_F(FireSlab, IsothermDepthsOfTheSlab) {
  // A 200 mm slab heated from below: the 500 deg C isotherm lies 21 mm deep
  // after 60 min and 30 mm after 90 min (EN 1992-1-2 Table 5.8 with the
  // axis distances of REI 60 and REI 90; the one-dimensional reference of
  // the heat conduction agrees).
  for (const auto& c : {std::pair{60, 2.1}, std::pair{90, 3.0}}) {
    Reset_Fire_Record(&rec_);
    rec_ = Section(0, kExposeBottom, {100, 20});
    rec_.grid_level = 3;
    rec_.fire_duration = c.first;
    rec_.moisture = 1.5, rec_.density = 2300, rec_.convection = 25, rec_.emissivity = 0.7;
    rec_.conductivity_mode = 1;  // the lower limit
    rec_.method = 1;
    rec_.isotherm_temperature = 500;
    rec_.field.state = static_cast<std::uint32_t>(-1);
    ASSERT_EQ(Run_Fire_Analysis(&rec_), 1) << c.first;
    EXPECT_EQ(rec_.field.fire_side, 90);
    EXPECT_NEAR(rec_.a_z, c.second, 0.3) << c.first;
    // The layer is the strip of nodes at most a_z from the heated face.
    for (int i = 0; i < rec_.field.node_count; ++i) {
      const Temperature_Node& p = rec_.field.nodes[i];
      if (p.kind != 0) {
        EXPECT_EQ(p.kind == 2, p.y <= rec_.a_z) << i;
      }
    }
  }
  // The bar of a 1 m strip 30 mm above the heated face (z of the section
  // downwards from its middle) after 90 min: the one-dimensional reference
  // gives 495 deg C, EN 1992-1-2 Table 3.2a k_s = 1 - 0.22 (495 - 400)/100
  // for hot-rolled steel.  The 500 deg C isotherm lies below the bar and the
  // compression zone at the cold top, so the hot bending resistance is
  // A_s k_s f_yk (d - 0.4 x) with 0.8 x b f_ck = A_s k_s f_yk (gamma 1.0).
  Section_Model* model = New_Section_Model(1, 0);
  Stress_Strain_Law* steel = Copy_Stress_Strain_Law(Law_By_Name("BSt 500 SA"));
  Add_Section_Law(model, steel);
  Section_Group* bars = New_Point_Group(1, steel);
  Section_Node* bar = New_Section_Node(1, 0.0, 0.07);
  Add_Section_Node(model, bar);
  const double A_s = 5.24e-4;  // m2 per m
  Add_Group_Point(bars, bar, A_s);
  Add_Section_Group(model, bars);
  double theta_s = 0;
  Calc_Rebar_Temperatures(100, 20, model, rec_.field.node_count, rec_.field.nodes,
                          rec_.field.fire_side, 1, 1, &theta_s);
  Free_Section_Model(model);
  EXPECT_NEAR(theta_s, 495, 10);
  double k_s = 0;
  Get_Fire_Steel_Factors(theta_s, 0, 0, 0, 0, &k_s, nullptr, nullptr, nullptr);
  EXPECT_NEAR(k_s, 1 - 0.22 * (theta_s - 400) / 100, 1e-9);
  const double F = A_s * k_s * 500e3, x = F / (0.8 * 1.0 * 30e3);  // kN, m
  const double M = F * (0.17 - 0.4 * x);
  const double F_hand = A_s * (1 - 0.22 * 0.95) * 500e3;
  EXPECT_NEAR(M, F_hand * (0.17 - 0.4 * F_hand / 24e3), 0.02 * M);  // 34.5 kNm/m
  EXPECT_LT(rec_.a_z, 3.0 + 0.3);                                   // the isotherm about at the bar

  // The second request of the same key takes the cached field.
  const long long steps = Last_Heat_Statistics().steps;
  Reset_Temperature_Field(&rec_.field);
  rec_.field.state = static_cast<std::uint32_t>(-1);
  const double a_z = rec_.a_z;
  ASSERT_EQ(Run_Fire_Analysis(&rec_), 1);
  EXPECT_EQ(Profile_Cache.count, 2);
  EXPECT_EQ(Last_Heat_Statistics().steps, steps);
  EXPECT_EQ(rec_.a_z, a_z);
}

// ---- profile cache ---------------------------------------------------------

class FireCache : public test_support::ModuleStateTest<test_support::Temperature_Profiles> {
 protected:
  void SetUp() override { Clear_Temperature_Profile_Cache(); }
  void TearDown() override {
    Reset_Fire_Record(&rec_);
    With_Module_State::TearDown();
  }
  // A record of key d1 = width with a field of three nodes.
  static Fire_Record Keyed(double width) {
    Fire_Record r = Section(0, 15, {width, 50});
    r.moisture = 1.5;
    r.field.state = 2;
    r.field.node_count = 3;
    r.field.nodes = static_cast<Temperature_Node*>(MEM_CALLOC(3, sizeof(Temperature_Node)));
    for (int i = 0; i < 3; ++i) r.field.nodes[i].temperature = width + i;
    return r;
  }
  Fire_Record rec_{};
};

TEST_F(FireCache, KeysAndCopies) {
  rec_ = Keyed(30);
  ASSERT_EQ(Store_Temperature_Field(&rec_), 1);
  Reset_Temperature_Field(&rec_.field);
  struct Probe {
    double width, moisture;
    std::int32_t state;
    int hit;
  };
  const Probe probes[] = {{30.05, 1.5, 2, 1}, {30.1, 1.5, 2, 0}, {30, 1.5005, 2, 1},
                          {30, 1.502, 2, 0},  {30, 1.5, -1, 1},  {30, 1.5, 0, 0}};
  for (const Probe& p : probes) {
    rec_.d[0] = p.width;
    rec_.moisture = p.moisture;
    rec_.field.state = static_cast<std::uint32_t>(p.state);
    EXPECT_EQ(Find_Cached_Temperature_Field(&rec_), p.hit) << p.width << " " << p.moisture;
    if (p.hit) {
      EXPECT_EQ(rec_.field.node_count, 3);
      EXPECT_EQ(rec_.field.nodes[2].temperature, 32.0);
      EXPECT_EQ(rec_.field.state, 2u);
    }
  }
  // The record's copy is its own.
  Reset_Temperature_Field(&rec_.field);
  EXPECT_EQ(Profile_Cache.entries[0].field.nodes[2].temperature, 32.0);
  // Nothing to store; the combined call stores on a miss, copies on a hit.
  Fire_Record empty = Section(0, 15, {40, 50});
  EXPECT_EQ(Store_Temperature_Field(&empty), 0);
  EXPECT_EQ(Profile_Cache.count, 1);
  Fire_Record other = Keyed(40);
  EXPECT_EQ(Find_Or_Store_Temperature_Field(&other), 1);
  EXPECT_EQ(Profile_Cache.count, 2);
  EXPECT_EQ(Find_Or_Store_Temperature_Field(&other), 0);
  EXPECT_EQ(Get_Common_Cache_State(), 2);
  Reset_Fire_Record(&other);
}

TEST_F(FireCache, AFullCacheGivesUpItsOldestEntry) {
  for (int i = 0; i < 101; ++i) {
    Fire_Record r = Keyed(10.0 + i);
    ASSERT_EQ(Store_Temperature_Field(&r), 1);
    Reset_Fire_Record(&r);
  }
  EXPECT_EQ(Profile_Cache.count, kProfileCacheSize);
  for (int i = 0; i < 101; ++i) {
    rec_ = Section(0, 15, {10.0 + i, 50});
    rec_.moisture = 1.5;
    rec_.field.state = 2;
    EXPECT_EQ(Find_Cached_Temperature_Field(&rec_), i == 0 ? 0 : 1) << i;
    if (i > 0) {
      EXPECT_EQ(rec_.field.nodes[0].temperature, 10.0 + i);
    }
    Reset_Fire_Record(&rec_);
  }
}

// ---- operations on a section model -----------------------------------------

TEST(FireSectionOps, TransformFireSide) {
  struct Case {
    std::int32_t alpha;
    int centred;
    double y, z;
  };
  const Case cases[] = {{0, 0, 12, 46}, {90, 0, 46, 18}, {180, 0, 18, 4},  {270, 0, 4, 12},
                        {0, 1, 12, 21}, {90, 1, 21, 18}, {180, 1, 18, 29}, {270, 1, 29, 12},
                        {45, 0, 3, 4},  {45, 1, 3, 4}};
  for (const Case& c : cases) {
    double y = 3, z = 4;
    Transform_Fire_Side(&y, &z, c.alpha, c.centred, 30, 50);
    EXPECT_EQ(y, c.y) << c.alpha << " " << c.centred;
    EXPECT_EQ(z, c.z) << c.alpha << " " << c.centred;
  }
  EXPECT_EQ(Calc_Fire_Strain_Offset(200000), -400);
  EXPECT_EQ(Calc_Fire_Strain_Offset(-5), 0);
}

// A 20 x 30 field on a 2 cm grid, linear in y or z.
struct Linear_Field {
  Temperature_Grid g{};
  int n = 0;
  Linear_Field(bool along_z) {
    Heat_Record h{};
    Init_Heat_Record(&h);
    h.b1 = 20, h.h1 = 30, h.n_y = 10, h.n_z = 15, h.exposure_mask = 15;
    Build_Temperature_Grid(&h, &g);
    n = g.n_cols * g.n_rows;
    for (int i = 0; i < n; ++i) {
      Temperature_Node& p = g.nodes[i];
      p.temperature = along_z ? 320 - 10 * p.z : 220 - 10 * p.y;
    }
  }
  ~Linear_Field() { MEM_FREE(g.nodes); }
};

TEST(FireSectionOps, ThermalStrainPlane) {
  Clear_Fire_Node_Filter();
  struct Case {
    bool along_z;
    double mean, curvature, dir[4];
  };
  const Case cases[] = {{true, 1.5518, 0.011335, {kPi / 2, kPi, -kPi / 2, 0}},
                        {false, 0.9679, 0.010187, {0, kPi / 2, kPi, -kPi / 2}}};
  for (const Case& c : cases) {
    Linear_Field f(c.along_z);
    // By hand: the cells of the grid, halved at the faces; the strain of
    // EN 1992-1-2 3.3.1 (siliceous) weighted by them.
    double A = 0, S = 0, Sx = 0, I = 0, xb = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < f.n; ++i) {
        const Temperature_Node& p = f.g.nodes[i];
        const double x = c.along_z ? p.z : p.y, L = c.along_z ? 30 : 20;
        const double o = c.along_z ? p.y : p.z, Lo = c.along_z ? 20 : 30;
        const double ws = (x == 0 || x == L) ? 1 : 2, wo = (o == 0 || o == Lo) ? 1 : 2;
        const double xc = x == 0 ? 0.5 : x == L ? L - 0.5 : x;
        const double a = ws * wo;
        if (pass == 0) {
          A += a, xb += a * xc;
          continue;
        }
        const double e = Calc_Concrete_Thermal_Strain(p.temperature, 0);
        S += a * e, Sx += a * e * (xc - xb / A);
        I += a * (ws * ws / 12 + (xc - xb / A) * (xc - xb / A));
      }
    for (int k = 0; k < 4; ++k) {
      double mean = -1, curvature = -1, direction = -1;
      Calc_Thermal_Strain_Plane(f.n, f.g.nodes, 90 * k, 0, &mean, &curvature, &direction);
      EXPECT_NEAR(mean, S / A * 1000, 1e-9);
      EXPECT_NEAR(mean, c.mean, 5e-5);
      EXPECT_NEAR(curvature, std::fabs(Sx / I * 100), 1e-9);
      EXPECT_NEAR(curvature, c.curvature, 5e-7);
      // The same direction, pi and -pi alike.
      EXPECT_NEAR(std::remainder(direction - c.dir[k], 2 * kPi), 0.0, 1e-9) << k;
    }
    double mean = 0, curvature = -1, direction = -1;
    Calc_Thermal_Strain_Plane(f.n, f.g.nodes, 45, 0, &mean, &curvature, &direction);
    EXPECT_NEAR(mean, c.mean, 5e-5);
    EXPECT_EQ(curvature, 0.0);
  }
  Linear_Field u(true);
  for (int i = 0; i < u.n; ++i) u.g.nodes[i].temperature = 300;
  double mean = 0, curvature = -1, direction = -1;
  Calc_Thermal_Strain_Plane(u.n, u.g.nodes, 0, 0, &mean, &curvature, &direction);
  EXPECT_NEAR(mean, Calc_Concrete_Thermal_Strain(300, 0) * 1000, 1e-12);
  EXPECT_EQ(curvature, 0.0);
  EXPECT_EQ(direction, 0.0);
}

TEST(FireSectionOps, RebarTemperaturesAndShift) {
  // A 20 x 30 section (z from the middle) with three bars and a line,
  // heated linearly in z on the model (alpha 0 turns z into 15 - z).
  Linear_Field f(true);
  Section_Model* model = New_Section_Model(1, 0);
  const Stress_Strain_Law* steel = nullptr;
  for (int i = 0; i < PREDEFINED_LAW_COUNT && !steel; ++i)
    if (Law_Typ(&Predefined_Laws[i]) == 2) steel = &Predefined_Laws[i];
  ASSERT_NE(steel, nullptr);
  Stress_Strain_Law* law = Copy_Stress_Strain_Law(steel);
  Add_Section_Law(model, law);
  Section_Group* bars = New_Point_Group(1, law);
  const double at[][2] = {{-0.05, -0.10}, {0.05, -0.10}, {0.0, 0.10}};
  for (const auto& p : at) {
    Section_Node* n = New_Section_Node(Count_Section_Nodes(model) + 1, p[0], p[1]);
    Add_Section_Node(model, n);
    Add_Group_Point(bars, n, 1e-4);
  }
  Add_Section_Group(model, bars);
  Section_Group* line = New_Line_Group(2, law);
  Section_Node* a = New_Section_Node(10, -0.04, 0.12);
  Section_Node* b = New_Section_Node(11, 0.04, 0.08);
  Add_Section_Node(model, a);
  Add_Section_Node(model, b);
  Section_Edge* e = New_Section_Edge(1, a, b, 0);
  Add_Section_Edge(model, e);
  Add_Group_Line(line, e, 0.001);
  Add_Section_Group(model, line);

  double out[5] = {-1, -1, -1, -1, -1};
  Calc_Rebar_Temperatures(20, 30, model, f.n, f.g.nodes, 0, 1, 5, out);
  // Model z = 15 - z: bars at z -10 (model 25) and 10 (model 5), the line's
  // middle at z 10.
  EXPECT_NEAR(out[0], 320 - 10 * 25, 1e-9);
  EXPECT_NEAR(out[1], 320 - 10 * 25, 1e-9);
  EXPECT_NEAR(out[2], 320 - 10 * 5, 1e-9);
  EXPECT_NEAR(out[3], 320 - 10 * 5, 1e-9);
  EXPECT_EQ(out[4], -1);
  double two[3] = {-1, -1, -1};
  Calc_Rebar_Temperatures(20, 30, model, f.n, f.g.nodes, 0, 1, 2, two);
  EXPECT_EQ(two[2], -1);
  // A bar before the first node of the grid reads 0.
  Calc_Rebar_Temperatures(20, 30, model, f.n, f.g.nodes, 180, 0, 1, two);
  EXPECT_EQ(two[0], 0.0);

  Shift_Section_Model(model, 0, -5);
  EXPECT_NEAR(Get_Section_Node(model, 0)->z, -0.15, 1e-12);
  EXPECT_NEAR(a->z, 0.07, 1e-12);
  EXPECT_NEAR(a->y, -0.04, 1e-12);
  Free_Section_Model(model);
}

}  // namespace
