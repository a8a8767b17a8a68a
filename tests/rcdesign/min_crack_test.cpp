// Minimum reinforcement for crack control under restraint: code rules,
// Schiessl and Noakowski, and the codes for what cannot be computed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annex/designation.hpp"
#include "annex/na_ec2_block.hpp"
#include "material/material_set.hpp"
#include "rcdesign/min_crack.hpp"

namespace {

enum class Code { Din1045_88, Din1045_1, Onorm, En1992 };

// A 100 x 30 cm rectangle in bending restraint without restraint force,
// C30/37 (fctm 2.9), B500 (Es 200000), bars 12 mm at 4 cm, wk 0.3 mm.
class Min_Crack : public ::testing::Test {
 protected:
  Material_Set ms{};
  Min_Crack_Reinf_Record rec{};
  double ds[2] = {12, 12};
  double act[2], as[2], coef[2], aceff[2], mcr[2], sig[2];

  void SetUp() override {
    Material_Set_Reset(&ms);
    Use(Code::En1992);
  }
  void TearDown() override {
    Material_Set_Free(&ms);
    Set_DIN_1045_1_Edition(1);
  }

  void Use(Code code) {
    Material_Set_Free(&ms);
    ASSERT_EQ(Material_Set_Alloc(&ms, 1, 2), 0);
    ms.newer_code = code != Code::Din1045_88;
    ms.onorm = code == Code::Onorm;
    ms.en1992_1_1 = code == Code::En1992;
    if (ms.ec2) Init_NA_EC2_Block(ms.ec2);
    Concrete_Entry& c = ms.concrete[0];
    c.class_index = code == Code::Din1045_88 ? 2 : 9;  // B 35 / C30/37
    c.fck = 30;
    c.fctm = 2.9;
    c.density = 2400;
    for (int i = 0; i < 2; ++i) {
      ms.rebar[i].grade_index = 4;
      ms.rebar[i].es = 200000;
      ms.rebar[i].fyd = 435;
    }
    Init_Min_Crack_Reinf_Record(&rec);
    rec.n_layers = 2;
    rec.method = 1;
    rec.k_mode = 0;
    rec.restraint_kind = 0;
    rec.bar_diameters = ds;
    rec.bottom_crack_width = rec.top_crack_width = 0.3;
    rec.age_factor = 1.0;
    rec.top_axis_distance = rec.bottom_axis_distance = 4;
    rec.width = 100;
    rec.height = 30;
    rec.area = 3000;
    rec.second_moment = 100.0 * 30 * 30 * 30 / 12;
    rec.centroid_depth = 15;
    rec.section_depth = 30;
    rec.mid_depth = 15;
    rec.materials = &ms;
    rec.act_out = act;
    rec.as_out = as;
    rec.coef_out = coef;
    rec.aceff_out = aceff;
    rec.mcr_out = mcr;
    rec.sigma_s_out = sig;
    Fill(0.0);
  }
  void Fill(double v) {
    for (double* a : {act, as, coef, aceff, mcr, sig}) a[0] = a[1] = v;
  }
  void German() { ms.ec2->variant = 1; }
};

// EN 1992-1-1 7.3.2 with the recommended values: As,min = kc k fct,eff Act /
// sigma_s with kc 0.4, k 1.0, fct,eff 2.9, Act = 100 x 15 cm. The 12 mm bar
// enters Table 7.2N as phi_s* = phi_s (2.9 / fct,eff) 2 (h - d) / (kc h_cr)
// (7.6N) = 12 * 2 * 4 / (0.4 * 15) = 16 mm: sigma_s 240 (0.3 mm).
TEST_F(Min_Crack, EnRecommendedBendingRestraint) {
  EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(as[i], 0.4 * 1.0 * 2.9 * 1500 / 240, 1e-9) << i;  // 7.25
    EXPECT_NEAR(act[i], 1500, 1e-9);
    EXPECT_NEAR(coef[i], 0.4, 1e-12);
    EXPECT_NEAR(sig[i], 240, 1e-9);
    EXPECT_NEAR(aceff[i], 100 * std::min(2.5 * 4, 15.0 / 3), 1e-9);
  }
  EXPECT_NEAR(mcr[0], 0.001 * 2.9 * 225000 / 15, 1e-9);  // 43.5 kNm
  EXPECT_NEAR(mcr[1], -mcr[0], 1e-9);
  EXPECT_DOUBLE_EQ(rec.fct_out, 2.9);
  EXPECT_DOUBLE_EQ(rec.k_out, 1.0);
}

// Table 7.2N of EN 1992-1-1 read backwards: the stress at each tabulated
// diameter, between rows, and beyond the table.
TEST_F(Min_Crack, EnLimitDiameterTable) {
  struct Case {
    double wk, ds, sigma;
  };
  const Case cases[] = {
      {0.4, 6, 450},  {0.4, 8, 400},  {0.4, 10, 360}, {0.4, 12, 320}, {0.4, 16, 280},
      {0.4, 20, 240}, {0.4, 32, 200}, {0.3, 5, 450},  {0.3, 6, 400},  {0.3, 8, 360},
      {0.3, 10, 320}, {0.3, 12, 280}, {0.3, 16, 240}, {0.3, 25, 200}, {0.3, 32, 160},
      {0.2, 4, 400},  {0.2, 5, 360},  {0.2, 6, 320},  {0.2, 8, 280},  {0.2, 12, 240},
      {0.2, 16, 200}, {0.2, 25, 160},
      {0.35, 12, 300},  // halfway between the 0.4 and 0.3 mm rows
      {0.5, 12, 320},   // above 0.4 mm the 0.4 mm row alone
      {0.3, 14, 260},   // along the row
      // Beyond the row's diameter at 160 N/mm² the table holds no stress:
      // refused, never read from an extension below 160.
      {0.3, 34, -6.0},
      {0.3, 40, -6.0},
      {0.4, 40, 160},   // the 0.4 mm row's last entry, at the lowest column
      {0.35, 40, -6.0},
      {0.35, 36, 160},  // halfway between the rows' 40 and 32 mm at 160
      {0.3, 4, -6.0},   // below the row's first diameter
      {0.3, 40.5, -6.0},  // above the last entry
  };
  // Axis distance 3 cm: 2 (h - d) / (kc h_cr) = 6 / (0.4 * 15) = 1, the
  // table is read with the bar's own diameter.
  rec.top_axis_distance = rec.bottom_axis_distance = 3;
  for (const Case& c : cases) {
    Fill(0.0);
    ds[0] = ds[1] = c.ds;
    rec.bottom_crack_width = rec.top_crack_width = c.wk;
    Calc_Min_Crack_Reinforcement(&rec);
    if (c.sigma < 0) {
      EXPECT_DOUBLE_EQ(as[0], c.sigma) << c.wk << " " << c.ds;
    } else {
      EXPECT_NEAR(sig[0], c.sigma, 1e-9) << c.wk << " " << c.ds;
      EXPECT_NEAR(as[0], 0.4 * 2.9 * 1500 / c.sigma, 1e-9) << c.wk << " " << c.ds;
    }
  }
}

// German annex: phi* = 3.48e6 wk / sigma² with phi* = phi 2.9 / fct,eff, and
// k = 0.8 for a 30 cm member.
TEST_F(Min_Crack, EnGermanLimitDiameter) {
  German();
  struct Case {
    double fctm, ds, wk;
  };
  for (const Case& c : {Case{2.9, 12, 0.3}, Case{2.2, 16, 0.2}, Case{3.5, 10, 0.4}}) {
    Fill(0.0);
    ms.concrete[0].fctm = c.fctm;
    ds[0] = ds[1] = c.ds;
    rec.bottom_crack_width = rec.top_crack_width = c.wk;
    Calc_Min_Crack_Reinforcement(&rec);
    const double phi_star = c.ds * 2.9 / c.fctm;
    const double sigma = std::sqrt(3.48e6 * c.wk / phi_star);
    EXPECT_NEAR(sig[0], sigma, 1e-9) << c.fctm;
    EXPECT_NEAR(as[0], 0.4 * 0.8 * c.fctm * 1500 / sigma, 1e-9) << c.fctm;
  }
  EXPECT_DOUBLE_EQ(rec.k_out, 0.8);
}

// Schiessl (DIN 1045-1, C30/37 -> f_cn 37, k 1.0): F = 0.3 · 37^(2/3),
// rho = (sqrt(Q - X) + 25 T1 F) 0.85 / (w Es) on the whole gross area.
TEST_F(Min_Crack, SchiesslByHand) {
  Use(Code::Din1045_1);
  rec.method = 2;
  rec.k_mode = 1;
  EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
  EXPECT_NEAR(rec.fct_out, 3.331110740576035, 1e-12);
  EXPECT_NEAR(as[0], 6.579691819701594, 1e-9);
  EXPECT_NEAR(as[1], as[0], 1e-12);
  EXPECT_DOUBLE_EQ(coef[0], 0.5);
  EXPECT_DOUBLE_EQ(act[0], 0.0);  // the method leaves A_ct to the caller
}

// Noakowski (DIN 1045-1, k 1.0): P = 42^(2/3), T2 = 9.8/13, G = 0.46 T2 P,
// rho = 0.22 G ((2.046/(w Es))^1.12 ds/P)^(1/2).
TEST_F(Min_Crack, NoakowskiByHand) {
  Use(Code::Din1045_1);
  rec.method = 3;
  rec.k_mode = 1;
  EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
  EXPECT_NEAR(rec.fct_out, 4.189929819362318, 1e-12);
  EXPECT_NEAR(as[0], 8.681617802951894, 1e-9);
  EXPECT_NEAR(as[1], as[0], 1e-12);
  EXPECT_DOUBLE_EQ(coef[0], 0.22);
  // k from the thickness: 100 cm lands on the constant branch
  rec.k_mode = 0;
  rec.height = 100;
  Calc_Min_Crack_Reinforcement(&rec);
  EXPECT_DOUBLE_EQ(rec.k_out, 0.65);
}

// DIN 1045 (7.88), B 35: beta = 0.25 · 35^(2/3); the diameter table by
// environment row, d = ds here (beta >= 2.1, h = 10 d1).
TEST_F(Min_Crack, Din1045_88DiameterTable) {
  Use(Code::Din1045_88);
  rec.top_axis_distance = rec.bottom_axis_distance = 3;
  const double beta = 2.6749687014126984;
  struct Case {
    int row;
    double ds, sigma;
  };
  for (const Case& c : {Case{0, 36, 200}, Case{0, 36.01, -6.0}, Case{1, 1.5, 475}, Case{4, 8, 280},
                        Case{0, 5, 500}, Case{6, 2, 400 - 100.0 / 3},
                        Case{-1, 12, -6.0}}) {
    Fill(0.0);
    ds[0] = ds[1] = c.ds;
    rec.environment_row = c.row;
    EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
    if (c.sigma < 0) {
      EXPECT_DOUBLE_EQ(as[0], c.sigma) << c.row << " " << c.ds;
    } else {
      EXPECT_NEAR(as[0], 1500 * 0.4 * beta / c.sigma, 1e-9) << c.row << " " << c.ds;
      EXPECT_DOUBLE_EQ(coef[0], 0.4);
      EXPECT_DOUBLE_EQ(rec.fct_out, beta);
    }
  }
}

// ÖNORM B 4700: 0.2 mm lies on the line through the 0.3 and 0.15 mm tables.
TEST_F(Min_Crack, OnormBetweenTables) {
  Use(Code::Onorm);
  rec.k_mode = 1;
  rec.top_axis_distance = rec.bottom_axis_distance = 3;  // m = max(1, 15/15)
  ds[0] = ds[1] = 10;  // f_cn 37: d = 10 · 37/30 = 12.33 mm
  rec.bottom_crack_width = rec.top_crack_width = 0.2;
  Calc_Min_Crack_Reinforcement(&rec);
  const double d = 10 * 37.0 / 30;
  const double mu30 = 0.32 + (d - 12) / 2 * 0.02;
  const double mu15 = 0.48 + (d - 12) / 2 * 0.03;
  const double mu = mu30 + (20.0 - 30) / (15 - 30) * (mu15 - mu30);
  EXPECT_NEAR(as[0], 1500 * 0.01 * mu, 1e-9);
}

// Central restraint with a tensile restraint force: f_e capped by sigma_N,
// the whole section in tension, A_ct = b h / 2 per face, kc = 1.
TEST_F(Min_Crack, CentralRestraint) {
  rec.restraint_kind = 1;
  rec.restraint_force = 600;  // sigma_N = 2.0 MN/m²
  Calc_Min_Crack_Reinforcement(&rec);
  EXPECT_DOUBLE_EQ(rec.fct_out, 2.0);
  EXPECT_NEAR(act[0], 1500, 1e-9);
  EXPECT_NEAR(act[1], 1500, 1e-9);
  EXPECT_DOUBLE_EQ(coef[0], 1.0);
  // 7.7N: phi_s* = 12 (2.9 / 2.0) 8 * 4 / 30 = 18.56 mm, Table 7.2N (0.3 mm)
  // between 16 mm (240) and 25 mm (200); As = kc k fct,eff Act / sigma_s.
  const double phi_star = 12.0 * 2.9 / 2.0 * 8.0 * 4.0 / 30.0;
  const double sigma = 240.0 - (phi_star - 16.0) / 9.0 * 40.0;
  EXPECT_NEAR(sig[0], sigma, 1e-9);
  EXPECT_NEAR(as[0], 1.0 * 1.0 * 2.0 * 1500 / sigma, 1e-9);
}

// A 16 cm slab of C25/30 under central restraint at an early age, axis
// distance 3 cm: fct,eff = 0.65 * 2.565 = 1.667 MN/m², kc = 1, k = 1, h_cr =
// h = 16 cm, Act = 100 * 16 / 2 = 800 cm² a face. 7.7N: phi_s* = phi_s (2.9 /
// fct,eff) 8 (h - d) / h_cr = 2.609 phi_s. 12 mm: 31.3 mm, between 25 (200)
// and 32 mm (160): sigma_s 164.0, As 8.13 cm²; 14 mm: 36.5 mm and 16 mm:
// 41.7 mm, beyond the 32 mm the row holds at its lowest stress: refused.
TEST_F(Min_Crack, CentralRestraintBeyondTheStandardTable) {
  ms.concrete[0].fck = 25;
  ms.concrete[0].fctm = 2.565;
  rec.height = rec.section_depth = 16;
  rec.area = 1600;
  rec.second_moment = 100.0 * 16 * 16 * 16 / 12;
  rec.centroid_depth = rec.mid_depth = 8;
  rec.top_axis_distance = rec.bottom_axis_distance = 3;
  rec.age_factor = 0.65;
  rec.restraint_kind = 1;
  const double fct = 0.65 * 2.565;
  rec.restraint_force = fct * 1600 / 10;  // sigma_N = fct,eff
  struct Case {
    double ds, sigma, as;
  };
  const Case cases[] = {{12, 163.95, 8.135}, {14, -6.0, -6.0}, {16, -6.0, -6.0}};
  for (const Case& c : cases) {
    Fill(0.0);
    ds[0] = ds[1] = c.ds;
    Calc_Min_Crack_Reinforcement(&rec);
    const double phi_star = c.ds * 2.9 / fct * 8.0 * 3.0 / 16.0;
    if (c.sigma < 0) {
      EXPECT_GT(phi_star, 32.0);
      EXPECT_DOUBLE_EQ(as[0], -6.0);
      continue;
    }
    const double sigma = 200.0 - (phi_star - 25.0) / 7.0 * 40.0;
    EXPECT_NEAR(sigma, c.sigma, 0.01) << c.ds;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(act[i], 800, 1e-9) << c.ds;
      EXPECT_NEAR(sig[i], sigma, 1e-9) << c.ds;
      EXPECT_NEAR(as[i], fct * 800 / sigma, 1e-9) << c.ds;
      EXPECT_NEAR(as[i], c.as, 0.001) << c.ds;
    }
  }
}

// A flight (16 cm, axis distance 5.0 cm) and a landing (20 cm, 3.5 cm) of
// C25/30 under central restraint at an early age, wk = 0.3 mm, by hand after
// EN 1992-1-1 7.3.2 and 7.3.3: fct,eff = 0.65 * 2.565, kc = 1, k = 1,
// h_cr = h, Act = b h / 2 a face, phi_s* = phi_s (2.9 / fct,eff) 8 (h - d) /
// h_cr (7.7N), sigma_s from Table 7.2N (0.3 mm: 12 mm 280, 16 mm 240, 25 mm
// 200, 32 mm 160), As = kc k fct,eff Act / sigma_s. One rule for both: a
// phi_s* beyond the table's 32 mm is refused, whatever the member.
TEST_F(Min_Crack, FlightAndLandingSlabsByHand) {
  ms.concrete[0].fck = 25;
  ms.concrete[0].fctm = 2.565;
  rec.age_factor = 0.65;
  rec.restraint_kind = 1;
  const double fct = 0.65 * 2.565;
  struct Case {
    const char* what;
    double h, d1, ds;
    double sigma;  // by hand; below 0 refused
  };
  const Case cases[] = {
      // 16 mm, the example's bars: 69.6 and 39.0 mm, both beyond 32 mm
      {"flight, 16 mm", 16, 5.0, 16, -6.0},
      {"landing, 16 mm", 20, 3.5, 16, -6.0},
      // 10 mm: 43.5 mm refused; 24.35 mm between 16 (240) and 25 mm (200)
      {"flight, 10 mm", 16, 5.0, 10, -6.0},
      {"landing, 10 mm", 20, 3.5, 10, 240.0 - (10 * 2.9 / fct * 1.4 - 16) / 9 * 40},
      // 6 mm: 26.1 mm between 25 and 32 mm; 14.6 mm between 12 and 16 mm
      {"flight, 6 mm", 16, 5.0, 6, 200.0 - (6 * 2.9 / fct * 2.5 - 25) / 7 * 40},
      {"landing, 6 mm", 20, 3.5, 6, 280.0 - (6 * 2.9 / fct * 1.4 - 12) / 4 * 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(0.0);
    rec.height = rec.section_depth = c.h;
    rec.area = 100 * c.h;
    rec.second_moment = 100.0 * c.h * c.h * c.h / 12;
    rec.centroid_depth = rec.mid_depth = c.h / 2;
    rec.top_axis_distance = rec.bottom_axis_distance = c.d1;
    rec.restraint_force = fct * rec.area / 10;  // sigma_N = fct,eff
    ds[0] = ds[1] = c.ds;
    Calc_Min_Crack_Reinforcement(&rec);
    const double phi_star = c.ds * 2.9 / fct * 8 * c.d1 / c.h;
    if (c.sigma < 0) {
      EXPECT_GT(phi_star, 32.0);
      EXPECT_DOUBLE_EQ(as[0], -6.0);
      continue;
    }
    EXPECT_LE(phi_star, 32.0);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(sig[i], c.sigma, 1e-9) << i;
      EXPECT_NEAR(as[i], fct * 50 * c.h / c.sigma, 1e-9) << i;
    }
  }
}

// What is not computed: method 0, restraint kind 2, glass-fibre bars under
// the code rules, layers without bar diameter.
TEST_F(Min_Crack, NothingComputed) {
  for (int pass = 0; pass < 2; ++pass) {
    Fill(7.0);
    rec.method = pass == 0 ? 0 : 1;
    rec.restraint_kind = pass == 0 ? 0 : 2;
    EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
    EXPECT_EQ(act[0] + coef[1] + aceff[0] + mcr[1] + sig[0], 0.0);
    EXPECT_EQ(as[0], 7.0);
    EXPECT_EQ(rec.fct_out + rec.k_out, 0.0);
  }
  rec.restraint_kind = 0;
  ms.rebar[0].grade_index = 5;  // ComBAR GFK
  EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 0);
  EXPECT_DOUBLE_EQ(as[0], -1.0);
  rec.method = 2;
  EXPECT_EQ(Calc_Min_Crack_Reinforcement(&rec), 1);
  EXPECT_GT(as[0], 0.0);
  rec.bar_diameters = nullptr;
  for (int method : {1, 2, 3}) {
    ms.rebar[0].grade_index = 4;
    rec.method = method;
    Fill(7.0);
    Calc_Min_Crack_Reinforcement(&rec);
    EXPECT_EQ(as[0] + as[1], 0.0) << method;
  }
}

// k mode 2 asks for a given k; without one no rule can run (-3.0), with one
// the rule takes it.
TEST_F(Min_Crack, GivenKMissing) {
  struct Case {
    Code code;
    int method;
  };
  for (const Case& c : {Case{Code::En1992, 1}, Case{Code::Din1045_1, 1}, Case{Code::Onorm, 1},
                        Case{Code::Din1045_1, 2}, Case{Code::Din1045_1, 3}}) {
    Use(c.code);
    rec.method = c.method;
    rec.k_mode = 2;
    Calc_Min_Crack_Reinforcement(&rec);
    EXPECT_DOUBLE_EQ(as[0], -3.0) << c.method;
    rec.k_given = 0.7;
    Fill(0.0);
    Calc_Min_Crack_Reinforcement(&rec);
    EXPECT_GT(as[0], 0.0) << c.method;
    EXPECT_DOUBLE_EQ(rec.k_out, 0.7);
  }
}

// Central restraint without tension (sigma_N <= 0) leaves no effective
// tensile strength under EN 1992 and DIN 1045-1: -3.0.
TEST_F(Min_Crack, CentralRestraintWithoutTension) {
  for (Code code : {Code::En1992, Code::Din1045_1}) {
    for (double force : {0.0, -300.0}) {
      Use(code);
      rec.restraint_kind = 1;
      rec.restraint_force = force;
      Calc_Min_Crack_Reinforcement(&rec);
      EXPECT_DOUBLE_EQ(as[0], -3.0) << force;
    }
  }
}

TEST_F(Min_Crack, NominalStrength) {
  struct Case {
    int class_index, lightweight;
    double expected;
  };
  for (const Case& c : {Case{2, 0, 28}, Case{9, 0, 37}, Case{9, 1, 33}, Case{17, 1, 88},
                        Case{18, 1, 90}, Case{29, 1, 45}, Case{29, 0, 60}, Case{30, 0, 41}}) {
    Concrete_Entry e{};
    e.class_index = c.class_index;
    e.lightweight = c.lightweight;
    e.fck = 41;
    EXPECT_DOUBLE_EQ(Nominal_Strength(1, &e), c.expected) << c.class_index;
  }
}

// DIN 1045-1: the 0.85 for slowly hardening concrete belongs to the 2008
// edition only.
TEST_F(Min_Crack, Din1045_1Edition) {
  Use(Code::Din1045_1);
  rec.slow_hardening = 1;
  Set_DIN_1045_1_Edition(1);
  Calc_Min_Crack_Reinforcement(&rec);
  const double older = as[0];
  Set_DIN_1045_1_Edition(0);
  Calc_Min_Crack_Reinforcement(&rec);
  EXPECT_NEAR(as[0], 0.85 * older, 1e-9);
  // sigma_s = sqrt(18 Es w / (ds 3.0/fct)), k 0.8 at 30 cm
  EXPECT_NEAR(older, 0.4 * 0.8 * 2.9 * 1500 / std::sqrt(18 * 200000 * 0.3 / (12 * 3.0 / 2.9)),
              1e-9);
}

TEST(Min_Crack_Rules, EffectiveHeightFactor) {
  EXPECT_DOUBLE_EQ(Effective_Height_Factor(30, 3, 1, 0), 2.5);
  EXPECT_DOUBLE_EQ(Effective_Height_Factor(30, 3, 1, 1), 3.0);
  EXPECT_DOUBLE_EQ(Effective_Height_Factor(100, 1, 1, 1), 5.0);
  EXPECT_DOUBLE_EQ(Effective_Height_Factor(30, 3, 2, 0), 2.5);
  EXPECT_DOUBLE_EQ(Effective_Height_Factor(30, 6, 4, 0), 1.25);
}

}  // namespace
