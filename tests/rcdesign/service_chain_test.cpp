// The serviceability chain of the section calculation: the checks run in
// their order on the designed reinforcement and keep their increments, and
// the compression-zone criterion of the water-tightness check.

#include "rc_fixture.hpp"

using namespace rc_test;

namespace {

class Chain : public Record_Fixture {
 protected:
  void Beam() {
    Materials(Code::En1992_1_1);
    Rectangle(100.0, 20.0, 3.0, 3.0);
  }
  void Crack_Options() {
    rec.crack_check = 1;
    rec.crack_method = 1;
    rec.crack_width_bottom = rec.crack_width_top = 0.3;
    rec.restraint_kind = 0;
    rec.age_factor = 1.0;
    rec.crack_ds_bottom = rec.crack_ds_top = 12.0;
  }
  // A stress check over a set of its own with one moment (kNm) and a steel
  // stress limit (MN/m², 0 for none); the design raises the layers.
  void Stress_Set(double m, double steel_limit) {
    rec.stress_check = 2;
    rec.stress_design_mode = 1;
    rec.stress_steel_check = steel_limit > 0.0;
    rec.stress_steel_limit_given = steel_limit > 0.0;
    rec.stress_steel_limit_1 = rec.stress_steel_limit_2 = steel_limit;
    ASSERT_EQ(Alloc_Bar_Design_Loads(&rec.stress_loads.bar, 1), -1);
    rec.stress_loads.n_bar = 1;
    rec.stress_loads.bar[0].load_factor = 1.0;
    rec.stress_loads.bar[0].m = m;
  }
  void TearDown() override {
    Free_Design_Loads(&rec.stress_loads);
    Record_Fixture::TearDown();
  }
};

}  // namespace

TEST_F(Chain, CrackAndStressChecksAddTheirIncrementsToTheTotals) {
  Beam();
  Crack_Options();
  Stress_Set(35.0, 240.0);
  Loads({{0.0, 35.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  for (int j = 0; j < 2; ++j) {
    EXPECT_GE(rec.as_add_crack[j], 0.0) << j;
    EXPECT_GE(rec.as_add_stress[j], 0.0) << j;
    EXPECT_NEAR(rec.as_total[j],
                rec.as_design[j] + rec.as_add_crack[j] + rec.as_add_stress[j] +
                    rec.as_add_fatigue[j] + rec.as_add_water[j],
                1e-9)
        << j;
  }
  // the bending steel is enough below; the top face gets its minimum
  // reinforcement for restraint, and the steel stress limit raises the
  // bottom layer on top of what the crack check left there
  EXPECT_NEAR(rec.as_add_crack[0], 0.0, 1e-9);
  EXPECT_GT(rec.as_add_crack[1], 1.0);
  EXPECT_GT(rec.as_add_stress[0], 0.1);
  // the materials hold the design values again
  EXPECT_NEAR(rec.materials.concrete[0].fcd, 0.85 * 25.0 / 1.5, 1e-9);
}

TEST_F(Chain, ACheckThatIsOffGetsNoIncrement) {
  Beam();
  Stress_Set(20.0, 0.0);
  Loads({{0.0, 35.0}});
  ASSERT_EQ(Run(), 0) << Protocol();
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(rec.as_add_crack[j], 0.0);
    EXPECT_EQ(rec.as_add_stress[j], 0.0);  // no limit exceeded
    EXPECT_NEAR(rec.as_total[j], rec.as_design[j], 1e-9);
  }
}

TEST_F(Chain, CompressionZoneDepthOverTheMainLoads) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<double, double>> loads;
    double min, max;  // mm; a negative max: only its sign is checked
  };
  const Case cases[] = {
      {"a load in tension: no compression zone", {{200.0, 0.0}}, 0.0, 0.0},
      {"bending: a zone inside the section", {{0.0, 30.0}}, -1.0, -1.0},
      {"a load in compression: the whole depth", {{-500.0, 0.0}}, 200.0, 200.0},
      {"no load with forces: nothing checked", {{0.0, 0.0}}, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Beam();
    rec.water_check = 1;
    rec.water_mode = 0;
    Loads(c.loads);
    ASSERT_EQ(Run(), 0) << c.name << Protocol();
    if (c.name[0] == 'b') {
      EXPECT_GT(rec.water_depth_min, 10.0) << c.name;
      EXPECT_LT(rec.water_depth_min, 100.0) << c.name;
      EXPECT_NEAR(rec.water_depth_max, rec.water_depth_min, 1e-9) << c.name;
      continue;
    }
    EXPECT_NEAR(rec.water_depth_min, c.min, 1e-6) << c.name;
    EXPECT_NEAR(rec.water_depth_max, c.max, 1e-6) << c.name;
  }
}
