// Crack-width check of one direction and the crack-check driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "material/material_set.hpp"
#include "rc_fixture.hpp"
#include "material/material_values.hpp"
#include "rcdesign/crack_check.hpp"
#include "rcdesign/min_crack.hpp"
#include "rcdesign/crack_limits.hpp"
#include "rcdesign/section_design_record.hpp"

namespace {

// C30/37 and B500 in characteristic values (as the serviceability chain
// hands them over), EN 1992-1-1 with the recommended annex values.  The
// cracked concrete carries no tension.
void Fill_Materials(Material_Set& ms) {
  ASSERT_EQ(Material_Set_Alloc(&ms, 1, 2), 0);
  ms.newer_code = 1;
  ms.en1992_1_1 = 1;
  Init_NA_EC2_Block(ms.ec2);
  Concrete_Entry& c = ms.concrete[0];
  c.class_index = 8;
  c.fck = 30.0;
  c.fcd = 30.0;
  rc_test::Set_Parabola_Rectangle(c);
  c.fctm = 2.9;
  c.ecm = 33000.0;
  rc_test::Set_B500_Without_Hardening(ms);
}

struct Materials {
  Material_Set ms;
  Materials() {
    Material_Set_Reset(&ms);
    Fill_Materials(ms);
  }
  ~Materials() { Material_Set_Free(&ms); }
};

// A 100 x 30 cm rectangle, axis distances 3.8 cm (cover 3.0 cm with 16 mm
// bars), method 4, wk 0.3 mm.
Crack_Check_Record Rectangle_Record(Material_Set* ms) {
  Crack_Check_Record r;
  Init_Crack_Check_Record(&r);
  r.design_type = 0;
  r.width = 100.0;
  r.height = 30.0;
  r.bottom_axis_distance = r.top_axis_distance = 3.8;
  r.bottom_cover = r.top_cover = 3.0;
  r.materials = ms;
  r.method = 4;
  r.min_method = 1;
  r.restraint_kind = 2;
  r.tensile_strength_factor = 1.0;
  r.age_factor = 1.0;
  r.bottom_crack_width = r.top_crack_width = 0.3;
  r.bottom_bar_diameter = 16.0;
  r.top_bar_diameter = 16.0;
  return r;
}

// The record after a check-only call under M.
Crack_Check_Record Check_Under(Crack_Check_Record base, double N, double M) {
  base.normal_force = N;
  base.moment = M;
  Check_Crack_Width(1, &base);
  return base;
}

// The moment that gives the bottom layer the steel stress sigma.
double Moment_For_Stress(const Crack_Check_Record& base, double sigma) {
  double lo = 1.0, hi = 400.0;
  for (int i = 0; i < 200 && hi - lo > 1e-10; ++i) {
    const double mid = 0.5 * (lo + hi);
    (Check_Under(base, 0.0, mid).bottom_sigma_s < sigma ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// EN 1992-1-1 7.3.4 with the recommended values and with the German annex's
// crack spacing: sigma 250, rho_p,eff 0.02 (19 cm2 on 2.5 x 3.8 x 100 cm2),
// phi 16 mm, c 30 mm, kt 0.4, fct,eff 2.9, Es/Ecm 200000/33000.
TEST(CheckCrackWidth, CrackWidthByCalculationOnARectangle) {
  struct Case {
    int annex_variant;
    double k3, k4;
    double spacing, width;
  };
  const Case cases[] = {
      {0, 3.4, 0.425, 238.0, 0.2201},
      {1, 0.0, 1.0 / 3.6, 16.0 / (3.6 * 0.02), 0.2055},
  };
  for (const Case& c : cases) {
    Materials m;
    m.ms.ec2->variant = c.annex_variant;
    m.ms.ec2->k3_crack = c.k3;
    m.ms.ec2->k4_crack = c.k4;
    Crack_Check_Record base = Rectangle_Record(&m.ms);
    base.design_mode = 0;
    base.bottom_as = 19.0;
    base.top_bar_diameter = 0.0;
    const Crack_Check_Record r = Check_Under(base, 0.0, Moment_For_Stress(base, 250.0));
    ASSERT_NEAR(r.bottom_sigma_s, 250.0, 1e-6);
    EXPECT_EQ(r.bottom_as, 19.0);
    EXPECT_NEAR(r.bottom_act, 950.0, 1e-9);
    EXPECT_NEAR(r.fct_eff, 2.9, 1e-12);
    const double ds = 250.0 - 0.4 * 2.9 * (50.0 + 200000.0 / 33000.0);
    EXPECT_NEAR(r.bottom_strain_diff, 1000.0 * ds / 200000.0, 1e-9);
    EXPECT_NEAR(r.bottom_crack_spacing, c.spacing, 1e-6) << c.annex_variant;
    EXPECT_NEAR(r.bottom_crack_width_calc, c.width, 5e-5) << c.annex_variant;
    // The limit diameter lies above the bars used: nothing to raise.
    EXPECT_GT(r.bottom_bar_diameter, 16.0);
    EXPECT_EQ(r.top_sigma_s, 0.0);
  }
}

// The first reinforcement step follows the uncracked stresses; a section in
// compression is left without reinforcement (the German annex's rules,
// which check every load). Under the recommended values of EN 1992-1-1 a
// load under which the tensile stress stays within fct,eff gets no step
// (cracking moment of the 30 cm rectangle 2.9 x 1500 / 100 = 43.5 kNm, of
// the circle of radius 25 cm 2.9 x pi 25³ / 4 / 1000 = 35.6 kNm).
TEST(CheckCrackWidth, FirstStepFollowsTheUncrackedStresses) {
  struct Case {
    int annex_variant;
    int design_type;
    double N, M;
    double bottom_as, top_as;
  };
  const Case cases[] = {
      {1, 0, -500.0, 10.0, 0.0, 0.0},
      {1, 0, 0.0, 0.5, 0.1, 0.0},
      {1, 0, 0.0, -0.5, 0.0, 0.1},
      {1, 3, 0.0, 2.0, 1.0, 0.0},
      {0, 0, 0.0, 0.5, 0.0, 0.0},
      {0, 0, 0.0, -43.0, 0.0, 0.0},
      {0, 3, 0.0, 35.0, 0.0, 0.0},
      {0, 0, 0.0, 44.0, -1.0, 0.0},  // cracks: 0.1 cm² carry no state
  };
  Materials m;
  for (const Case& c : cases) {
    m.ms.ec2->variant = c.annex_variant;
    Crack_Check_Record r = Rectangle_Record(&m.ms);
    r.design_mode = 0;
    r.design_type = c.design_type;
    if (c.design_type == 3) {
      r.height = 25.0;  // outer radius
      r.top_thickness = 0.0;
    }
    r = Check_Under(r, c.N, c.M);
    EXPECT_NEAR(r.bottom_as, c.bottom_as, 1e-12) << c.N << " " << c.M;
    EXPECT_NEAR(r.top_as, c.top_as, 1e-12) << c.N << " " << c.M;
  }
}

// Raised until the given bars are within the limit: the result holds, a
// smaller area does not.
TEST(CheckCrackWidth, RaisesTheTensionLayerUntilItHolds) {
  Materials m;
  Crack_Check_Record base = Rectangle_Record(&m.ms);
  base.bottom_bar_diameter = 25.0;
  base.bottom_crack_width = 0.2;
  base.bottom_as = 8.0;
  Crack_Check_Record r = base;
  r.normal_force = 0.0;
  r.moment = 80.0;
  ASSERT_EQ(Check_Crack_Width(1, &r), 0);
  EXPECT_GT(r.bottom_as, 8.0);
  EXPECT_EQ(r.top_as, 0.0);
  EXPECT_GE(r.bottom_bar_diameter, 25.0 / 1.0000001);

  Crack_Check_Record check = base;
  check.design_mode = 0;
  check.bottom_as = r.bottom_as;
  EXPECT_GE(Check_Under(check, 0.0, 80.0).bottom_bar_diameter, 25.0 / 1.0000001);
  // no step beyond the largest growth factor
  check.bottom_as = r.bottom_as / 1.5;
  EXPECT_LT(Check_Under(check, 0.0, 80.0).bottom_bar_diameter, 25.0);

  base.symmetric = 1;
  base.normal_force = 0.0;
  base.moment = 80.0;
  ASSERT_EQ(Check_Crack_Width(1, &base), 0);
  EXPECT_EQ(base.top_as, base.bottom_as);
}

// Code rules of EN 1992-1-1 with the recommended values in bending: the
// table's limit diameter (wk 0.3: 16 mm at 240, 12 mm at 280 MN/m2) times
// fct,eff / 2.9 and kc hcr / (2 (h - d)) of eq. (7.6N): pure bending of the
// 30 cm rectangle, kc = 0.4, hcr = h / 2 = 15 cm, h - d = 3.8 cm: 0.7895.
TEST(CheckCrackWidth, CodeRuleDiameterInBending) {
  Materials m;
  Crack_Check_Record base = Rectangle_Record(&m.ms);
  base.method = 1;
  base.design_mode = 0;
  base.bottom_as = 8.0;
  const Crack_Check_Record r = Check_Under(base, 0.0, 50.0);
  const double sigma = r.bottom_sigma_s;
  ASSERT_GT(sigma, 240.0);
  ASSERT_LT(sigma, 280.0);
  const double phi_star = 16.0 - (sigma - 240.0) * 4.0 / 40.0;
  // (1 - kt) sigma As / Act = 0.6 sigma 8 / (2.5 * 3.8 * 100) stays below
  // fct,eff = 2.9: the scale is 1.
  ASSERT_LT(0.6 * sigma * 8.0 / 950.0, 2.9);
  EXPECT_NEAR(r.bottom_bar_diameter, phi_star * 0.4 * 15.0 / (2.0 * 3.8), 1e-6);
}

// Where Table 7.2N ends, with the recommended values: the 30 cm rectangle
// in bending scales phi*s by 0.4 x 15 / (2 x 3.8) = 0.7895 (eq. 7.6N), so
// the table's largest 40 mm give at most 31.6 mm. 32 mm bars cannot be
// held at any stress: refused with the table's code, never the area the
// raising would end with; 25 mm bars are designed within the table. A
// crack width below the table's rows (0.1 mm) is refused under the loads
// and for the minimum reinforcement; 0.2 mm, its lowest row, is designed.
// A refused diameter keeps its equation and the largest limit it reached.
// The minimum for bending restraint reads the table with phi*s = 32 (2.9 /
// 2.9) 2 x 3.8 / (0.4 x 15) = 40.5 mm, beyond the 32 mm of the 0.3 mm row at
// its lowest stress of 160 N/mm², where phi_s = 32 x 0.7895 = 25.3 mm.
TEST(CheckCrackWidth, TableMethodRefusesWhatTable72NCannotHold) {
  Materials m;
  Crack_Check_Record base = Rectangle_Record(&m.ms);
  base.method = 1;
  base.bottom_as = 8.0;
  base.normal_force = 0.0;
  base.moment = 50.0;
  struct Case {
    double phi, wk;
    bool designed;
  } cases[] = {{32.0, 0.3, false}, {25.0, 0.3, true}, {12.0, 0.1, false}, {12.0, 0.2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phi << " mm, wk " << c.wk);
    Crack_Check_Record r = base;
    r.bottom_bar_diameter = c.phi;
    r.bottom_crack_width = c.wk;
    EXPECT_EQ(Check_Crack_Width(1, &r), c.designed ? 0 : 1);
    if (!c.designed) {
      EXPECT_EQ(r.bottom_as, -6.0);
      if (c.wk < 0.2) {
        EXPECT_EQ(r.load_refusal.diameter, 0.0);  // no row to refuse it
        continue;
      }
      // The largest limit: phi*s at its 40 mm, which the 0.3 mm row
      // reaches at 120 N/mm², fct,eff / 2.9 = 1 (the steel term 0.6 sigma
      // As / Act stays below 2.9 there).
      EXPECT_EQ(r.load_refusal.equation, crack_equation_bending);
      EXPECT_EQ(r.load_refusal.diameter, c.phi);
      EXPECT_NEAR(r.load_refusal.limit, 40.0 * 0.4 * 15.0 / (2.0 * 3.8), 1e-6);
      EXPECT_GT(r.load_refusal.sigma, 0.0);
      EXPECT_LE(r.load_refusal.sigma, 120.0 + 1e-9);
      EXPECT_TRUE(Crack_Table_Exhausted_EN(r.load_refusal.sigma, c.wk));
      EXPECT_EQ(r.load_refusal.width, c.wk);
      EXPECT_EQ(r.bottom_bar_diameter, 0.0);  // the limits themselves are cleared
      continue;
    }
    EXPECT_EQ(r.load_refusal.diameter, 0.0);
    EXPECT_GE(r.bottom_as, 8.0);
    EXPECT_LT(r.bottom_as, 0.04 * 3000.0);  // far below As,max = 0.04 Ac
    EXPECT_GE(r.bottom_bar_diameter, c.phi / 1.0000001);
  }
  EXPECT_TRUE(Crack_Table_Exhausted_EN(120.0, 0.3));
  EXPECT_TRUE(Crack_Table_Exhausted_EN(20.0, 0.2));
  EXPECT_FALSE(Crack_Table_Exhausted_EN(143.0, 0.3));
  EXPECT_DOUBLE_EQ(Crack_Table_Smallest_Width_EN(), 0.2);

  // The minimum reinforcement for restraint (no forces) by the same table.
  for (const double wk : {0.1, 0.3}) {
    Crack_Check_Record r = Rectangle_Record(&m.ms);
    r.method = r.min_method = 1;
    r.restraint_kind = 0;
    r.bottom_bar_diameter = r.top_bar_diameter = 8.0;
    r.bottom_crack_width = r.top_crack_width = wk;
    Check_Crack_Width(1, &r);
    if (wk < 0.2) {
      EXPECT_EQ(r.min_as[0], -6.0);
      EXPECT_EQ(r.min_refusal.diameter, 0.0);
    } else {
      EXPECT_GT(r.min_as[0], 0.0);
      EXPECT_EQ(r.min_refusal.diameter, 0.0);
    }
  }
  Crack_Check_Record r = Rectangle_Record(&m.ms);
  r.method = r.min_method = 1;
  r.restraint_kind = 0;
  r.bottom_bar_diameter = r.top_bar_diameter = 32.0;
  Check_Crack_Width(1, &r);
  EXPECT_EQ(r.min_as[0], -6.0);
  EXPECT_EQ(r.min_refusal.equation, crack_equation_bending);
  EXPECT_EQ(r.min_refusal.diameter, 32.0);
  EXPECT_NEAR(r.min_refusal.limit, 32.0 * 0.4 * 15.0 / (2.0 * 3.8), 1e-9);
  EXPECT_EQ(r.min_refusal.sigma, 160.0);
  EXPECT_EQ(r.min_refusal.width, 0.3);
}

// The recommended values of EN 1992-1-1 in a thin slab under a small
// compression, C35/45 (100 x 16 cm, axis distances 3 cm, N = -10 kN, wk
// 0.25 mm, fct,eff = fctm = 3.2): the tension zone of eq. (7.6N) is the one
// just before cracking, h_cr = 8 x 3.2 / (3.2 + 0.0625) = 7.85 cm whatever
// the moment, and kc = 0.4 (1 - 0.0625 / (1.5 x 3.2)) = 0.395, so the
// table's largest 40 mm give 40 (3.2 / 2.9) 0.395 x 7.85 / (2 x 3) = 22.8
// mm. Near the moment's zero, where the load's own stresses gave a tension
// zone of nearly nothing, 10 mm bars were refused; but a section that stays
// uncracked (sigma_ct <= fct,eff: |M| <= (3.2 + 0.0625) 34133 / 8000 =
// 13.9 kNm) needs no crack check at all. A cracked one holds 20 mm bars
// and refuses 25 mm ones at any area.
TEST(CheckCrackWidth, TableMethodAtTheMomentsZeroAndWhereTheSectionCracks) {
  Materials m;
  m.ms.concrete[0].fctm = 3.2;
  Crack_Check_Record base = Rectangle_Record(&m.ms);
  base.height = 16.0;
  base.bottom_axis_distance = base.top_axis_distance = 3.0;
  base.bottom_cover = base.top_cover = 2.5;
  base.method = 1;
  base.bottom_crack_width = base.top_crack_width = 0.25;
  base.bottom_as = base.top_as = 3.93;
  const double sigma_m = -10.0 * 10.0 / 1600.0;  // MN/m², N / (b h)
  const double hcr = 8.0 * 3.2 / (3.2 - sigma_m);
  const double kc = 0.4 * (1.0 + sigma_m / (1.5 * 3.2));
  const double largest = 40.0 * 3.2 / 2.9 * kc * hcr / (2.0 * 3.0);
  ASSERT_NEAR(largest, 22.8, 0.05);
  struct Case {
    double N, M, phi;
    bool designed, uncracked;
  } cases[] = {
      {-10.0, 0.0, 10.0, true, true},    {-10.0, 0.45, 10.0, true, true},
      {-5.0, 0.2, 10.0, true, true},     {-10.0, -0.45, 10.0, true, true},
      {-10.0, 1.0, 10.0, true, true},    {-10.0, 13.8, 25.0, true, true},
      {-10.0, -13.8, 25.0, true, true},  {-10.0, 14.1, 25.0, false, false},
      {-10.0, 25.0, 25.0, false, false}, {-10.0, -25.0, 25.0, false, false},
      {-10.0, 14.1, 20.0, true, false},  {-10.0, 25.0, 20.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << ", M " << c.M << ", " << c.phi << " mm");
    Crack_Check_Record r = base;
    r.bottom_bar_diameter = r.top_bar_diameter = c.phi;
    r.normal_force = c.N;
    r.moment = c.M;
    EXPECT_EQ(Check_Crack_Width(1, &r), c.designed ? 0 : 1);
    if (!c.designed) {
      EXPECT_EQ(r.bottom_as, -6.0);
      continue;
    }
    if (c.uncracked) {
      // nothing checked, nothing raised
      EXPECT_EQ(r.bottom_as, 3.93);
      EXPECT_EQ(r.top_as, 3.93);
      EXPECT_EQ(r.bottom_sigma_s, 0.0);
      EXPECT_EQ(r.top_sigma_s, 0.0);
      continue;
    }
    // The tension face's limit: phi*s times the scale of eq. (7.6N), its
    // tension zone that of the cracking state, not of the load.
    const double sigma = r.bottom_sigma_s;
    ASSERT_GT(sigma, 0.001);
    const double phi_star = Crack_Table_Diameter_EN(sigma, 0.25).limit;
    const double scale = std::max(3.2, 0.6 * sigma * r.bottom_as / (2.5 * 3.0 * 100.0)) / 2.9;
    EXPECT_NEAR(r.bottom_bar_diameter,
                std::min(60.0, phi_star * scale * kc * hcr / (2.0 * 3.0)), 1e-6);
    EXPECT_GE(r.bottom_bar_diameter, c.phi / 1.0000001);
  }
}

// The scale of the limit diameter by eq. (7.6N) in bending and (7.7N) in
// tension, with the tension zone just before cracking (a 15 cm section,
// its face 7.5 cm from the centroid, h - d = 3 cm, fct,eff 3.2).
TEST(CrackZoneScaleEN, TensionZoneJustBeforeCracking) {
  struct Row {
    bool bending;
    double sigma_m;
    int equation;
    double hcr, factor;
  } rows[] = {
      {true, 0.0, crack_equation_bending, 7.5, 0.4 * 7.5 / 6.0},
      // under compression the zone is smaller and kc with it
      {true, -1.0, crack_equation_bending, 7.5 * 3.2 / 4.2,
       0.4 * (1.0 - 1.0 / (1.5 * 3.2)) * (7.5 * 3.2 / 4.2) / 6.0},
      // a tension that leaves part of the section compressed
      {true, 1.0, crack_equation_bending, 7.5 * 3.2 / 2.2,
       0.4 * (1.0 + 1.0 / (2.0 / 3.0 * 3.2)) * (7.5 * 3.2 / 2.2) / 6.0},
      // the zone would reach over the whole height: tension
      {true, 2.0, crack_equation_tension, 15.0, 15.0 / 24.0},
      {true, 3.5, crack_equation_tension, 15.0, 15.0 / 24.0},
      {false, 0.5, crack_equation_tension, 15.0, 15.0 / 24.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sigma_m);
    const Crack_Zone_Scale z = Crack_Zone_Scale_EN(row.bending, row.sigma_m, 3.2, 15.0, 7.5, 3.0);
    EXPECT_EQ(z.equation, row.equation);
    EXPECT_NEAR(z.hcr, row.hcr, 1e-12);
    EXPECT_NEAR(z.factor, row.factor, 1e-12);
  }
}

TEST(CheckCrackWidth, FailuresEndWithACode) {
  Materials m;
  Crack_Check_Record r = Rectangle_Record(&m.ms);
  r.design_type = 4;  // general sections have no crack check
  r.moment = 20.0;
  EXPECT_EQ(Check_Crack_Width(1, &r), 1);
  EXPECT_EQ(r.bottom_as, -1.0);

  r = Rectangle_Record(&m.ms);
  r.bottom_as = 3000.0;  // the gross area
  r.moment = 20.0;
  r.bottom_sigma_s = 5.0;
  EXPECT_EQ(Check_Crack_Width(1, &r), 1);
  EXPECT_EQ(r.bottom_as, -2.0);
  EXPECT_EQ(r.bottom_sigma_s, 0.0);
  EXPECT_EQ(r.bottom_bar_diameter, 0.0);
}

// A wide flange takes part only up to three axis distances beyond the web;
// the first load sees the narrowed section as every later one does.
TEST(CheckCrackWidth, NarrowedFlangeIsTheSameForEveryLoad) {
  Materials m;
  Crack_Check_Record r = Rectangle_Record(&m.ms);
  r.design_type = 1;
  r.width = 30.0;
  r.height = 60.0;
  r.top_width = 200.0;
  r.top_thickness = 15.0;
  r.bottom_axis_distance = r.top_axis_distance = 4.0;
  r.design_mode = 0;
  r.top_bar_diameter = 0.0;
  double sigma[2];
  for (double& s : sigma) {
    r.bottom_as = 10.0;
    r.top_as = 0.0;
    r.bottom_bar_diameter = 16.0;
    r = Check_Under(r, 100.0, 100.0);
    s = r.bottom_sigma_s;
  }
  EXPECT_EQ(r.top_width, 42.0);
  EXPECT_GT(sigma[0], 0.0);
  EXPECT_DOUBLE_EQ(sigma[0], sigma[1]);
}

// The nominal strength of the methods after Schiessl: the cube strength of
// the class, a lightweight class without a cube strength the strength of the
// class list.
TEST(CheckCrackWidth, NominalStrengthOfLightweightClasses) {
  struct Case {
    int class_index;
    double f;
  };
  const Case cases[] = {
      {8, 28.0},
      {20, kConcreteClassTable[20 - kFirstTableClass].fck},
  };
  for (const Case& c : cases) {
    Materials m;
    m.ms.concrete[0].class_index = c.class_index;
    m.ms.concrete[0].lightweight = 1;
    Crack_Check_Record r = Rectangle_Record(&m.ms);
    r.method = 2;
    r.design_mode = 0;
    r.bottom_as = 10.0;
    r = Check_Under(r, 0.0, 40.0);
    EXPECT_NEAR(r.fct_eff, 0.24 * std::pow(c.f, 2.0 / 3.0), 1e-9) << c.class_index;
  }
}

// Driver fixture: the rectangle above as a section design record.
class CrackDriver : public ::testing::Test {
 protected:
  std::unique_ptr<Section_Design_Record> holder{new Section_Design_Record()};
  Section_Design_Record& rec = *holder;
  double as[4] = {0, 0, 0, 0}, ds[4] = {0, 0, 0, 0}, as_min[4] = {0, 0, 0, 0};
  double as_load[4] = {0, 0, 0, 0}, forces[4] = {0, 0, 0, 0};

  void SetUp() override {
    std::memset(&rec, 0, sizeof(rec));
    Material_Set_Reset(&rec.materials);
    Init_Section_Design_Record(&rec);
    Fill_Materials(rec.materials);
    rec.design_type = 0;
    rec.web_width = 100.0;
    rec.height = 30.0;
    rec.upper_axis_distance = rec.lower_axis_distance = 3.8;
    rec.upper_axis_distance_2 = rec.lower_axis_distance_2 = 5.4;
    rec.concrete_area = 0.3;
    rec.crack_check = 2;
    rec.crack_method = 4;
    rec.crack_load_check = 1;
    rec.crack_design_mode = 1;
    rec.restraint_kind = 2;
    rec.tensile_strength_factor = 1.0;
    rec.age_factor = 1.0;
    rec.crack_width_bottom = rec.crack_width_top = 0.3;
    rec.crack_ds_bottom = rec.crack_ds_top = 16.0;
    for (int j = 0; j < 4; ++j) rec.crack_governing_load[j] = -1;
  }
  void TearDown() override {
    Free_Design_Loads(&rec.crack_loads);
    Free_Design_Loads(&rec.loads);
    Material_Set_Free(&rec.materials);
  }
  void Loads(Load_Set& set, std::initializer_list<std::pair<double, double>> nm) {
    ASSERT_EQ(Alloc_Bar_Design_Loads(&set.bar, static_cast<int>(nm.size())), -1);
    set.n_bar = static_cast<int>(nm.size());
    int i = 0;
    for (const auto& p : nm) {
      set.bar[i].load_factor = 1.0;
      set.bar[i].n = p.first;
      set.bar[i++].m = p.second;
    }
  }
  int Run(int n_parts, int n_layers) {
    return Run_Crack_Checks(&rec, &rec.crack_loads, 0.0, 0.0, nullptr, nullptr, n_parts,
                            n_layers, as, ds, as_min, as_load, forces);
  }
};

// The bottom layer holds with its bending reinforcement and stays; the top
// layer is raised by the hogging load until its bars are within the limit.
TEST_F(CrackDriver, KeepsAHoldingLayerAndRaisesAFailingOne) {
  Loads(rec.crack_loads, {{0.0, 60.0}, {0.0, -60.0}, {0.0, 30.0}});
  as[0] = 15.0;
  as[1] = 2.0;
  ASSERT_EQ(Run(1, 2), 0);
  EXPECT_EQ(as[0], 15.0);
  EXPECT_EQ(rec.crack_governing_load[0], -1);
  EXPECT_GT(as[1], 2.0);
  EXPECT_EQ(rec.crack_governing_load[1], 1);
  EXPECT_EQ(as_load[1], as[1]);
  EXPECT_GE(ds[1], 16.0 / 1.0000001);
  EXPECT_EQ(rec.crack_ds_limit[1], ds[1]);
  EXPECT_GT(rec.crack_sigma_s[0], 0.0);
  EXPECT_GT(rec.crack_width_calc[1], 0.0);
  EXPECT_LE(rec.crack_width_calc[1], 0.3 + 1e-6);
  // the last load's forces remain
  EXPECT_EQ(forces[0], 0.0);
  EXPECT_EQ(forces[1], 30.0);

  // With the main loads the forces are reduced to 70 per cent.
  Loads(rec.loads, {{100.0, 50.0}});
  rec.crack_check = 1;
  as[0] = 15.0;
  as[1] = 2.0;
  ASSERT_EQ(Run(1, 2), 0);
  EXPECT_NEAR(forces[0], 70.0, 1e-12);
  EXPECT_NEAR(forces[1], 35.0, 1e-12);
}

// A failed load check ends the driver with its code.
TEST_F(CrackDriver, FailedLoadCheckEndsWithItsCode) {
  Loads(rec.crack_loads, {{0.0, 20.0}, {0.0, 40.0}});
  rec.crack_design_mode = 0;
  as[0] = 4000.0;  // beyond the gross area: -2
  ASSERT_EQ(Run(1, 2), 1);
  EXPECT_EQ(as[0], -2.0);
  EXPECT_EQ(as_load[0], -2.0);
  EXPECT_EQ(forces[1], 20.0);
}

// The restraint case hands each reinforcement direction over to the
// minimum reinforcement once, with that direction's bars and axis
// distances, and merges the result into the required areas.
TEST_F(CrackDriver, RestraintHandsEachDirectionToTheMinimumReinforcement) {
  struct Case {
    int restraint_kind;
    double restraint_force;
  };
  const Case cases[] = {{0, 0.0}, {1, 0.0}, {1, 300.0}};
  for (const Case& c : cases) {
    rec.design_type = 5;  // surface layout: two directions of two layers
    rec.crack_method = 1;
    rec.crack_load_check = 0;
    rec.restraint_kind = c.restraint_kind;
    rec.restraint_force = c.restraint_force;
    rec.min_fct_flag = 0;
    rec.crack_ds_bottom = 12.0;
    rec.crack_ds_top = 10.0;
    rec.crack_ds_bottom_2 = 20.0;
    rec.crack_ds_top_2 = 14.0;
    for (double& a : as) a = 0.0;
    // the result read after the run (the 20 mm bars of the second
    // direction in bending end with the table's code: phi_s* = 20 * 2 * 5.4 /
    // (0.4 * 15) = 36 mm, beyond the 32 mm of Table 7.2N at 0.3 mm)
    const int rc = Run(4, 4);
    EXPECT_EQ(rc, as[0] < -0.1 ? 1 : 0);
    bool stopped = false;
    const double force = c.restraint_kind == 0 ? c.restraint_force
                         : c.restraint_force > 0.001 ? c.restraint_force
                                                     : 1000.0 * 0.3 * 2.9;
    for (int d = 0; d < 2; ++d) {
      // the same hand-over made directly
      double phi[2] = {d == 0 ? 12.0 : 20.0, d == 0 ? 10.0 : 14.0};
      const double axis = d == 0 ? 3.8 : 5.4;
      double cover[2] = {std::min(axis - 0.05 * phi[0], 3.0), std::min(axis - 0.05 * phi[1], 3.0)};
      double act[2] = {0, 0}, out[2] = {0, 0}, coef[2] = {0, 0}, aceff[2] = {0, 0};
      double mcr[2] = {0, 0}, sig[2] = {0, 0};
      Min_Crack_Reinf_Record mr;
      Init_Min_Crack_Reinf_Record(&mr);
      mr.n_layers = 2;
      mr.method = 1;
      mr.restraint_kind = static_cast<uint32_t>(c.restraint_kind);
      mr.environment_row = rec.environment_row;
      mr.k_mode = rec.crack_k_mode;
      mr.bond_class = rec.bond_class;
      mr.slow_hardening = rec.slow_hardening;
      mr.plate_member = 1;
      mr.restraint_force = force;
      mr.bar_diameters = phi;
      mr.covers = cover;
      mr.bottom_crack_width = mr.top_crack_width = 0.3;
      mr.age_factor = 1.0;
      mr.top_axis_distance = mr.top_axis_distance_2 = axis;
      mr.bottom_axis_distance = mr.bottom_axis_distance_2 = axis;
      mr.width = 100.0;
      mr.height = 30.0;
      mr.area = 3000.0;
      mr.second_moment = 100.0 * 30.0 * 30.0 * 30.0 / 12.0;
      mr.centroid_depth = 15.0;
      mr.section_depth = 30.0;
      mr.mid_depth = 15.0;
      mr.materials = &rec.materials;
      mr.act_out = act;
      mr.as_out = out;
      mr.coef_out = coef;
      mr.aceff_out = aceff;
      mr.mcr_out = mcr;
      mr.sigma_s_out = sig;
      Calc_Min_Crack_Reinforcement(&mr);
      for (int k = 0; k < 2; ++k) {
        const int j = 2 * d + k;
        EXPECT_NEAR(as_min[j], out[k], 1e-9) << c.restraint_kind << " layer " << j;
        EXPECT_NEAR(rec.crack_min_as[j], out[k], 1e-9);
        // merged as the larger area; a code stops the merge (codes below
        // -5.1 pass through, others become -3)
        double expected = stopped ? 0.0 : std::max(out[k], 0.0);
        if (!stopped && out[k] < -0.1) {
          expected = out[k] < -5.1 ? out[k] : -3.0;
          stopped = true;
        }
        EXPECT_NEAR(as[j], expected, 1e-9) << c.restraint_force << " layer " << j;
        EXPECT_EQ(rec.crack_governing_load[j], expected > 0.001 ? 0 : -1);
        EXPECT_EQ(as_load[j], 0.0);  // no load check
      }
      if (mr.fct_out > 0.001) {
        EXPECT_NEAR(rec.crack_min_force, force, 1e-9);
      }
    }
  }
}

// Glass-fibre bars refuse the code rules of the minimum reinforcement: the
// refusal reaches the required area as a failure, not as no reinforcement.
TEST_F(CrackDriver, RefusedMinimumReinforcementFails) {
  rec.materials.rebar[0].grade_index = 5;
  rec.crack_method = 1;
  rec.crack_load_check = 0;
  rec.restraint_kind = 0;
  rec.restraint_force = 100.0;
  as[0] = as[1] = 5.0;
  EXPECT_EQ(Run(1, 2), 1);
  EXPECT_EQ(as_min[0], -1.0);
  EXPECT_EQ(as[0], -3.0);
  EXPECT_EQ(rec.crack_min_as[0], -1.0);
}

// Where Table 7.2N refuses 32 mm bars (the rectangle of the table test),
// the driver keeps the refused layer of the minimum and of the load that
// ended the check; a design that holds keeps none.
TEST_F(CrackDriver, KeepsTheRefusalsOfTheTable) {
  Loads(rec.crack_loads, {{0.0, 50.0}});
  rec.crack_method = 1;
  rec.restraint_kind = 0;
  rec.crack_ds_bottom = rec.crack_ds_top = 32.0;
  as[0] = 8.0;
  EXPECT_EQ(Run(1, 2), 1);
  EXPECT_EQ(as_min[0], -6.0);
  EXPECT_EQ(as_load[0], -6.0);
  EXPECT_EQ(rec.crack_min_refusal.equation, crack_equation_bending);
  EXPECT_EQ(rec.crack_min_refusal.diameter, 32.0);
  EXPECT_NEAR(rec.crack_min_refusal.limit, 32.0 * 0.4 * 15.0 / (2.0 * 3.8), 1e-9);
  EXPECT_EQ(rec.crack_min_refusal.sigma, 160.0);
  EXPECT_EQ(rec.crack_load_refusal.equation, crack_equation_bending);
  EXPECT_EQ(rec.crack_load_refusal.diameter, 32.0);
  EXPECT_NEAR(rec.crack_load_refusal.limit, 40.0 * 0.4 * 15.0 / (2.0 * 3.8), 1e-6);
  EXPECT_EQ(rec.crack_load_refusal.width, 0.3);

  rec.crack_ds_bottom = rec.crack_ds_top = 12.0;
  as[0] = 8.0;
  as[1] = 0.0;
  EXPECT_EQ(Run(1, 2), 0);
  EXPECT_EQ(rec.crack_min_refusal.diameter, 0.0);
  EXPECT_EQ(rec.crack_load_refusal.diameter, 0.0);
}

// A refusal of Table 7.2N under a load belongs to the layer it refuses:
// the 32 mm bars of the tension face, the bottom one under a sagging
// moment, the top one under a hogging moment (the rectangle of the table
// test: their largest limit 40 x 0.4 x 15 / (2 a) = 31.6 mm at the axis
// distance a = 3.8 cm), and of either face of the second direction of a
// surface (a = 5.4 cm: 22.2 mm). The layer refused holds
// the code; the other layers keep what the loads before it required (the
// first load here holds: its areas, at least the given ones).
TEST_F(CrackDriver, RefusalUnderALoadGoesToTheLayerRefused) {
  struct Case {
    const char* what;
    int design_type;
    double ds[4];  // bottom 1, top 1, bottom 2, top 2
    std::vector<std::pair<double, double>> loads;
    int refused;
  };
  const Case cases[] = {
      {"bottom in tension", 0, {32, 12, 0, 0}, {{0, 5}, {0, 50}}, 0},
      {"top in tension", 0, {12, 32, 0, 0}, {{0, -5}, {0, -50}}, 1},
      // two states per direction: 0 and 1 direction 1, 2 and 3 direction 2
      {"second direction, bottom", 5, {12, 12, 32, 12}, {{0, 5}, {0, 5}, {0, 5}, {0, 50}}, 2},
      {"second direction, top", 5, {12, 12, 12, 32}, {{0, 5}, {0, 5}, {0, -5}, {0, -50}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.design_type = c.design_type;
    rec.crack_method = 1;
    rec.crack_ds_bottom = c.ds[0];
    rec.crack_ds_top = c.ds[1];
    rec.crack_ds_bottom_2 = c.ds[2];
    rec.crack_ds_top_2 = c.ds[3];
    Free_Design_Loads(&rec.crack_loads);
    rec.crack_loads.n_bar = static_cast<int>(c.loads.size());
    ASSERT_EQ(Alloc_Bar_Design_Loads(&rec.crack_loads.bar, rec.crack_loads.n_bar), -1);
    for (int i = 0; i < rec.crack_loads.n_bar; ++i) {
      rec.crack_loads.bar[i].load_factor = 1.0;
      rec.crack_loads.bar[i].n = c.loads[i].first;
      rec.crack_loads.bar[i].m = c.loads[i].second;
    }
    const int layers = c.design_type == 5 ? 4 : 2;
    const double given = 2.0;
    for (int j = 0; j < 4; ++j) as[j] = j < layers ? given : 0.0, as_load[j] = 0.0;
    EXPECT_EQ(Run(c.design_type == 5 ? 2 : 1, layers), 1);
    EXPECT_EQ(rec.crack_load_refusal.diameter, 32.0);
    const double axis = c.refused < 2 ? 3.8 : 5.4;
    EXPECT_NEAR(rec.crack_load_refusal.limit, 40.0 * 0.4 * 15.0 / (2.0 * axis), 1e-6);
    EXPECT_EQ(rec.crack_load_refusal.axis, axis);
    for (int j = 0; j < layers; ++j) {
      if (j == c.refused)
        EXPECT_EQ(as_load[j], -6.0) << j;
      else
        EXPECT_GE(as_load[j], given) << j;
      EXPECT_EQ(rec.crack_load_as[j], as_load[j]) << j;
    }
  }
}

// Each load scales the table's limit by its own tension zone (eq. 7.6N):
// a load with an axial thrust has the smaller kc = 0.4 (1 - sigma_c / (k1
// fct,eff)) (k1 = 1.5 under compression, h <= 1 m) and the smaller zone
// h_cr = (h / 2) fct,eff / (fct,eff + sigma_c). Of the 32 mm bars refused
// under the pure moment first (M = 60 kNm: the section cracks) and then
// under the same moment with N = -200 kN, the refusal names the second load's limit, the smallest: what meets
// it meets both (the areas stay as the first refusal left them).
TEST_F(CrackDriver, RefusalUnderTheLoadsNamesTheSmallestLimitOfTheLoads) {
  rec.crack_method = 1;
  rec.crack_ds_bottom = 32.0;
  rec.crack_ds_top = 12.0;
  Loads(rec.crack_loads, {{0, 60}, {-200, 60}, {0, 70}});
  for (int j = 0; j < 2; ++j) as[j] = 2.0, as_load[j] = 0.0;
  EXPECT_EQ(Run(1, 2), 1);
  const double fct = rec.materials.concrete[0].fctm, a = 3.8;
  const double sigma_c = 200.0 / (10.0 * 3000.0) * 100.0;  // MN/m², N / A_c
  const double kc = 0.4 * (1.0 - sigma_c / (1.5 * fct));
  const double hcr = 15.0 * fct / (fct + sigma_c);
  const double first = 40.0 * fct / 2.9 * 0.4 * 15.0 / (2.0 * a);
  const double second = 40.0 * fct / 2.9 * kc * hcr / (2.0 * a);
  ASSERT_LT(second, first);
  ASSERT_LT(second, 32.0);
  EXPECT_EQ(rec.crack_load_refusal.diameter, 32.0);
  EXPECT_NEAR(rec.crack_load_refusal.limit, second, 1e-6 * second);
  EXPECT_EQ(as_load[0], -6.0);
  EXPECT_GE(as_load[1], 2.0);
}

// After a refusal the loads go on for the layers that pass: each carries
// what every load requires of it, at least what the same section requires
// with the refused face's bars (32 or 40 mm) replaced by 12 mm ones that
// pass (its twin). In every case the first load of the refused face's
// direction refuses it (the rectangle of the table test), and the loads
// after it ask more of the other layers: of the
// other face in bending, of both layers of the second direction of a
// surface. In bending a face's area does not depend on the other face's
// bars (every check starts from the given areas, the compressed face's
// steel the same): the twin's figure. A section pulled over its whole
// depth shares the force between its faces: with the refused face left at
// its given area the other face needs no less than in the twin.
TEST_F(CrackDriver, LayersThatPassCarryEveryLoadAfterARefusal) {
  struct Case {
    const char* what;
    int design_type, n_parts;
    double ds[4];  // bottom 1, top 1, bottom 2, top 2
    std::vector<std::pair<double, double>> loads;
    bool bending;
  };
  const Case cases[] = {
      {"top refused, the bottom's moment grows", 0, 1, {12, 32, 0, 0},
       {{0, -50}, {0, 20}, {0, 60}}, true},
      // states 0, 1, 4, 5 of direction 1, 2, 3, 6, 7 of direction 2
      {"surface, direction 1's bottom refused by the first state", 5, 4, {32, 12, 12, 12},
       {{0, 50}, {0, 10}, {0, 10}, {0, -20}, {0, -20}, {0, -60}, {0, 30}, {0, 70}}, true},
      {"surface, direction 2's top refused", 5, 4, {12, 12, 12, 32},
       {{0, 10}, {0, -10}, {0, -50}, {0, 10}, {0, 60}, {0, -40}, {0, -20}, {0, 70}}, true},
      // direction 2's bottom refused by a state after direction 1's refusal
      {"surface, both bottoms refused", 5, 4, {32, 12, 32, 12},
       {{0, 50}, {0, 10}, {0, -20}, {0, 10}, {0, -60}, {0, 10}, {0, 60}, {0, -40}}, true},
      {"whole depth in tension", 0, 1, {12, 40, 0, 0}, {{800, -15}, {1000, 10}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.design_type = c.design_type;
    rec.crack_method = 1;
    Free_Design_Loads(&rec.crack_loads);
    rec.crack_loads.n_bar = static_cast<int>(c.loads.size());
    ASSERT_EQ(Alloc_Bar_Design_Loads(&rec.crack_loads.bar, rec.crack_loads.n_bar), -1);
    for (int i = 0; i < rec.crack_loads.n_bar; ++i) {
      rec.crack_loads.bar[i].load_factor = 1.0;
      rec.crack_loads.bar[i].n = c.loads[i].first;
      rec.crack_loads.bar[i].m = c.loads[i].second;
    }
    const int layers = c.design_type == 5 ? 4 : 2;
    // the given areas carry every load, as the bending design's do
    const double given = 8.0;
    // The section as given (with_refused) or its twin: the areas each layer
    // requires and the load that governs it.
    const auto run = [&](bool with_refused, double* area, int* governing) {
      double* ds_of[4] = {&rec.crack_ds_bottom, &rec.crack_ds_top, &rec.crack_ds_bottom_2,
                          &rec.crack_ds_top_2};
      for (int j = 0; j < 4; ++j) *ds_of[j] = with_refused || c.ds[j] < 32.0 ? c.ds[j] : 12.0;
      for (int j = 0; j < 4; ++j) {
        as[j] = j < layers ? given : 0.0;
        as_load[j] = 0.0;
        rec.crack_governing_load[j] = -1;
      }
      const int rc = Run(c.n_parts, layers);
      for (int j = 0; j < 4; ++j) area[j] = as_load[j], governing[j] = rec.crack_governing_load[j];
      return rc;
    };
    double twin[4], area[4];
    int twin_governing[4], governing[4];
    ASSERT_EQ(run(false, twin, twin_governing), 0);
    EXPECT_EQ(rec.crack_load_refusal.diameter, 0.0);
    ASSERT_EQ(run(true, area, governing), 1);
    // The refused layers (the thick bars) keep the table's code, and the
    // refusal the bars.
    const auto refused = [&](int j) { return c.ds[j] >= 32.0; };
    int grown = 0;
    for (int j = 0; j < layers; ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(rec.crack_load_as[j], area[j]);
      if (refused(j)) {
        EXPECT_EQ(area[j], -6.0);
        EXPECT_EQ(rec.crack_load_refusal.diameter, c.ds[j]);
        if (c.design_type != 5 || !refused(j < 2 ? j + 2 : j - 2)) {
          EXPECT_EQ(rec.crack_load_refusal.axis, j < 2 ? 3.8 : 5.4);
        }
        continue;
      }
      if (c.bending) {
        EXPECT_NEAR(area[j], twin[j], 1e-9);
        EXPECT_EQ(governing[j], twin_governing[j]);
      } else {
        EXPECT_GE(area[j], twin[j] - 1e-9);
      }
      // what a load after the refusing one (of combination 0) requires
      if (twin[j] > given + 0.01 && twin_governing[j] > 0) ++grown;
    }
    EXPECT_GT(grown, 0);
  }
}

// Surface layout with four force states per combination: states 0, 1, 4, 5
// belong to the first direction, 2, 3, 6, 7 to the second; the governing
// state is reported as its combination.
TEST_F(CrackDriver, SurfaceStatesGoToTheirDirection) {
  rec.design_type = 5;
  rec.crack_ds_bottom_2 = rec.crack_ds_top_2 = 16.0;
  Loads(rec.crack_loads,
        {{0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 70}, {0, 10}});
  for (double& a : as) a = 5.0;
  ASSERT_EQ(Run(4, 4), 0);
  EXPECT_EQ(as[0], 5.0);
  EXPECT_GT(as[2], 5.0);
  EXPECT_EQ(rec.crack_governing_load[2], 1);  // state 6 of combination 1
  EXPECT_EQ(rec.crack_governing_load[0], -1);
}

}  // namespace
