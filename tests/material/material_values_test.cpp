/*
 * Checks the functions that derive concrete and reinforcement values from a code number, a class
 * or grade index, a strength and a density. Most are plain calls on numbers; only the limit of x/d
 * needs an allocated set. Strain functions return the first strain and hand the ultimate one back
 * through a pointer, both negative for compression. Results with a closed formula are compared
 * exactly, those taken from a printed table within its rounding. Safety factors go through
 * pointers that are read as well as written, so the order of those calls matters.
 */
#include "material/material_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "material/material_set.hpp"

namespace {

// Calls below also pass bare numbers: 0 is the old code and 3 is ÖNORM.
constexpr int kEC = 4;
constexpr int kDIN = 1;

// EN 1992-1-1 Table 3.1 against the formulas; the table rounds fctm to
// 0.1 MPa, Ecm to 1 GPa and the strains to 0.05 per mille or so.
TEST(ConcreteValues, Eurocode2Table31) {
  // Strains are listed positive, as the standard prints them, and negated in the checks because
  // the functions return compression as negative.
  struct Row {
    int class_index;
    double fck, fcm, fctm, ecm_gpa, eps_c1, eps_cu1, eps_c2, eps_cu2, n;
  } rows[] = {
      {7, 20, 28, 2.2, 30, 2.0, 3.5, 2.0, 3.5, 2.0},
      {9, 30, 38, 2.9, 33, 2.2, 3.5, 2.0, 3.5, 2.0},
      {13, 50, 58, 4.1, 37, 2.45, 3.5, 2.0, 3.5, 2.0},
      {15, 60, 68, 4.4, 39, 2.6, 3.0, 2.3, 2.9, 1.6},
      {18, 90, 98, 5.0, 44, 2.8, 2.8, 2.6, 2.6, 1.4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fck);
    EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, r.fck, 2400), r.fcm);
    EXPECT_NEAR(Concrete_Fctm(kEC, r.class_index, r.fck, 2400, 0), r.fctm, 0.05);
    double ec0 = 0;
    const double ecm = Concrete_Ecm(kEC, r.class_index, r.fck, 2400, &ec0);
    EXPECT_NEAR(ecm / 1000, r.ecm_gpa, 0.5);
    EXPECT_DOUBLE_EQ(ec0, 1.05 * ecm);
    double cu = 0;
    EXPECT_NEAR(Nonlinear_Strains(kEC, r.class_index, r.fck, 2400, &cu), -r.eps_c1, 0.05);
    EXPECT_NEAR(cu, -r.eps_cu1, 0.05);
    EXPECT_NEAR(Parabola_Strains(kEC, r.class_index, r.fck, 2400, &cu), -r.eps_c2, 0.05);
    EXPECT_NEAR(cu, -r.eps_cu2, 0.05);
    EXPECT_NEAR(Concrete_Exponent(kEC, r.class_index, r.fck), r.n, 0.05);
  }
  // The system's modulus of C30/37: 22000 * 3.8^0.3.
  EXPECT_NEAR(Concrete_Ecm(kEC, 9, 30, 2400, nullptr), 32837, 1);
}

TEST(ConcreteValues, EdgeFormulasOfEurocode2) {
  // The formula changes above fck 50: 55 takes the logarithm with (55 + 8) / 10 = 6.3, while 50
  // still takes the power of 2/3.
  EXPECT_DOUBLE_EQ(Concrete_Fctm(kEC, 14, 55, 2400, 0), 2.12 * std::log(1 + 6.3));
  EXPECT_DOUBLE_EQ(Concrete_Fctm(kEC, 13, 50, 2400, 0), 0.3 * std::pow(50, 2.0 / 3.0));
  double cu = 0;
  // At fck 90 the term (90 - fck) / 100 vanishes and leaves 2.6 for both strains.
  EXPECT_DOUBLE_EQ(Parabola_Strains(kEC, 18, 90, 2400, &cu), -2.6);
  EXPECT_DOUBLE_EQ(cu, -2.6);
  // Worked out: 1.75 + 0.55 * (60 - 50) / 40 = 1.8875, and for the ultimate strain 2.6 + 35 *
  // 0.3^4 = 2.8835.
  EXPECT_DOUBLE_EQ(Bilinear_Strains(kEC, 15, 60, 2400, &cu), -1.8875);
  EXPECT_NEAR(cu, -2.8835, 1e-12);
  EXPECT_DOUBLE_EQ(Bilinear_Strains(kEC, 9, 30, 2400, &cu), -1.75);
  EXPECT_DOUBLE_EQ(cu, -3.5);
  // A negative code number is Eurocode 2.
  EXPECT_DOUBLE_EQ(Parabola_Strains(-1, 18, 90, 2400, nullptr), -2.6);
}

TEST(ConcreteValues, DinTable9Moduli) {
  struct Row {
    int class_index;
    double fck, ec0m, ecm;
  } rows[] = {{7, 20, 28800, 24900}, {9, 30, 31900, 28300}, {13, 50, 36800, 34300},
              {19, 100, 45200, 45200}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fck);
    double ec0 = 0;
    // The printed moduli are rounded to hundreds, hence the tolerance of 50. The second follows
    // from the first by the factor of Alpha_I: for fck 20 it is 28800 * (0.8 + 28 / 440) = 24873.
    // For fck 100 the factor is capped at 1, so both moduli are equal.
    EXPECT_NEAR(Concrete_Ecm(kDIN, r.class_index, r.fck, 2400, &ec0), r.ecm, 50);
    EXPECT_NEAR(ec0, r.ec0m, 50);
    EXPECT_NEAR(Concrete_Ec0(kDIN, r.class_index, r.fck, 2400), r.ec0m, 50);
  }
  // Old code and ÖNORM moduli come from their tables.
  EXPECT_EQ(Concrete_Ecm(0, 1, 25, 2400, nullptr), 30000);
  // Index 7 is not an old class, and the lookup answers 0 instead of a modulus.
  EXPECT_EQ(Concrete_Ecm(0, 7, 25, 2400, nullptr), 0);
  EXPECT_EQ(Concrete_Ecm(3, 24, 27.8, 2400, nullptr), 32000);
}

TEST(ConcreteValues, DinStrainsFromTheClassTable) {
  double cu = 0;
  EXPECT_DOUBLE_EQ(Parabola_Strains(kDIN, 15, 60, 2400, &cu), -2.06);
  EXPECT_DOUBLE_EQ(cu, -2.7);
  EXPECT_DOUBLE_EQ(Nonlinear_Strains(kDIN, 9, 30, 2400, &cu), -2.3);
  EXPECT_DOUBLE_EQ(cu, -3.5);
  EXPECT_DOUBLE_EQ(Concrete_Exponent(kDIN, 16, 70), 1.8);
  // A free class takes the row of its strength: fck 62 lies above C60/75.
  EXPECT_DOUBLE_EQ(Parabola_Strains(kDIN, 30, 62, 2400, &cu), -2.1);
  // No row fits: the defaults.
  EXPECT_DOUBLE_EQ(Bilinear_Strains(kDIN, 30, 150, 2400, &cu), -2.0);
  EXPECT_DOUBLE_EQ(cu, -3.5);
  // Lightweight concrete limits the ultimate strain to 3.5 * eta1.
  Parabola_Strains(kDIN, 9, 30, 1800, &cu);
  // The factor is 0.4 + 0.6 * 1800 / 2200 = 0.891, which lowers 3.5 to about 3.118.
  EXPECT_NEAR(cu, -3.5 * (0.4 + 0.6 * 1800 / 2200.0), 1e-12);
}

TEST(ConcreteValues, LightweightMeanStrengthOfTheLowClasses) {
  // At density 1800 the surcharge grows with the class: 5 on 12, 6 on 16 and 8 on 20. Normal
  // concrete of 16 gets the full 8.
  EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, 12, 1800), 17);
  EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, 16, 1800), 22);
  EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, 20, 1800), 28);
  EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, 16, 2400), 24);
  EXPECT_DOUBLE_EQ(Concrete_Fcm(kEC, 10, 1800), 10);
  EXPECT_DOUBLE_EQ(Concrete_Fcm(0, 25, 2400), 30);
}

TEST(SafetyFactors, ByCodeAndSituation) {
  double gc = 0, gs = 0;
  Material_Safety_Factors(1, 60, 0, &gc, &gs, nullptr);
  // Above fck 50 the concrete factor is divided by 1.1 - fck / 500, which is 0.98 for 60. At 50
  // the divisor is exactly 1, so 1.5 remains.
  EXPECT_DOUBLE_EQ(gc, 1.5 / 0.98);
  EXPECT_DOUBLE_EQ(gs, 1.15);
  Material_Safety_Factors(1, 50, 0, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.5);
  Material_Safety_Factors(1, 30, 1, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.3);
  EXPECT_DOUBLE_EQ(gs, 1.0);
  Material_Safety_Factors(0, 30, 0, &gc, &gs, nullptr);
  EXPECT_EQ(gc, 1.0);
  EXPECT_EQ(gs, 1.0);
  Material_Safety_Factors(4, 30, 1, &gc, &gs, nullptr);
  EXPECT_DOUBLE_EQ(gc, 1.2);
  EXPECT_DOUBLE_EQ(gs, 1.0);

  // Situation 2 keeps given factors: Eurocode always, DIN below fck 50.
  for (int code : {4, 21, 1, 2, 3}) {
    // Set anew in each round because the call may write through the pointers; neither number is a
    // default, so a replaced factor would show.
    gc = 1.7;
    gs = 1.3;
    Material_Safety_Factors(code, 40, 2, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.7) << code;
    EXPECT_DOUBLE_EQ(gs, 1.3) << code;
  }

  // The block: persistent from its first situation, accidental from its
  // fourth, serviceability from the serviceability factors.
  NA_EC2_Block block;
  std::memset(&block, 0, sizeof block);
  Init_NA_EC2_Block(&block);
  // Values unlike the defaults of 1.5 and 1.2, so the results show which element of the block was
  // read. gamma_s[0] is left alone, and the 1.15 below comes from the initial fill.
  block.gamma_c[0] = 1.45;
  block.gamma_c[3] = 1.25;
  block.gamma_s[3] = 1.05;
  block.gamma_c_sls = 1.1;
  Material_Safety_Factors(21, 30, 0, &gc, &gs, &block);
  EXPECT_DOUBLE_EQ(gc, 1.45);
  EXPECT_DOUBLE_EQ(gs, 1.15);
  Material_Safety_Factors(4, 30, 1, &gc, &gs, &block);
  EXPECT_DOUBLE_EQ(gc, 1.25);
  EXPECT_DOUBLE_EQ(gs, 1.05);
  Material_Safety_Factors(4, 30, 3, &gc, &gs, &block);
  EXPECT_DOUBLE_EQ(gc, 1.1);
  EXPECT_DOUBLE_EQ(gs, 1.0);

  EXPECT_DOUBLE_EQ(Plain_Concrete_Safety_Factor(0, 30, 1.5), 1.8);
  // Plain concrete has its own base factor of 1.55 here, but the same divisor 0.98 for fck 60.
  EXPECT_DOUBLE_EQ(Plain_Concrete_Safety_Factor(1, 60, 1.5), 1.55 / 0.98);
  EXPECT_DOUBLE_EQ(Plain_Concrete_Safety_Factor(2, 30, 1.5), 1.8);
  EXPECT_DOUBLE_EQ(Plain_Concrete_Safety_Factor(0, 600, 1.4), 1.4);
}

TEST(SafetyFactors, LimitOfXD) {
  Material_Set set{};
  Material_Set_Reset(&set);
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 1), 0);
  set.concrete[0].fck = 30;
  EXPECT_EQ(Limit_XD_Ratio(&set, 0.3), 0.0);  // old code
  set.newer_code = 1;
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0), 0.45);
  // A given limit counts only when it is stricter than that of the code: 0.3 is taken, 0.5 is cut
  // to 0.45, and 0 means none given.
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0.5), 0.45);
  set.concrete[0].lightweight = 1;
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0), 0.35);
  set.concrete[0].lightweight = 0;
  set.en1992_2 = 1;
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0.40), 0.23);
  set.concrete[0].fck = 60;
  EXPECT_DOUBLE_EQ(Limit_XD_Ratio(&set, 0), 0.30);
  Material_Set_Free(&set);
}

TEST(ConcreteValues, SmallHelpers) {
  EXPECT_DOUBLE_EQ(Concrete_Unit_Weight(0, 0, 1800), 25.0);
  EXPECT_DOUBLE_EQ(Concrete_Unit_Weight(1, 1, 1800), 18.0);
  EXPECT_DOUBLE_EQ(Tau_Rd_Oenorm(24, 27.8), 0.27);
  // Index 9 goes by the formula with the cube root of the strength, which is 3 for 27.
  EXPECT_DOUBLE_EQ(Tau_Rd_Oenorm(9, 27), 0.09 * 3);
  EXPECT_DOUBLE_EQ(Min_Effective_Tensile_Strength(1, 1), 2.5);
  EXPECT_NEAR(Min_Effective_Tensile_Strength(0, 0), 0.25 * std::pow(35, 2.0 / 3.0), 1e-12);
  EXPECT_DOUBLE_EQ(Bond_Strength_Base(kEC, 9, 30, 2400, 0),
                   2.25 * 0.7 * Concrete_Fctm(kEC, 9, 30, 2400, 0));
  EXPECT_DOUBLE_EQ(Concrete_Fctm(0, 1, 25, 2400, 0), 0.25 * std::pow(25, 2.0 / 3.0));
  // A tensile strength given as last argument replaces the formula; the 0 in the line above asks
  // for it.
  EXPECT_DOUBLE_EQ(Concrete_Fctm(0, 9, 25, 2400, 1.7), 1.7);
  EXPECT_DOUBLE_EQ(Concrete_Fck_By_Class(1, 2), 28);
  EXPECT_DOUBLE_EQ(Concrete_Fck_By_Class(0, 2), 35);
  EXPECT_DOUBLE_EQ(Concrete_Fck_By_Class(1, 24), 27.8);
  EXPECT_DOUBLE_EQ(Concrete_Fck_By_Class(1, 30), 0);
  EXPECT_DOUBLE_EQ(Alpha_I(1, 28), 0.8 + 28 / 440.0);
  // 0.8 + 100 / 440 would be 1.027, so the cap applies.
  EXPECT_DOUBLE_EQ(Alpha_I(1, 100), 1.0);
  EXPECT_DOUBLE_EQ(Alpha_I(4, 38), 1 / 1.05);
}

TEST(ConcreteValues, NonlinearFactorK) {
  const double ecm = 22000 * std::pow(3.8, 0.3);
  const double eps_c1 = -0.7 * std::pow(38, 0.31);
  // eps_c1 is negative, so the leading minus makes the result positive, about 1.96; the 1000 turns
  // per mille into a plain ratio.
  EXPECT_DOUBLE_EQ(Nonlinear_K(kEC, 38, ecm, eps_c1), -1.05 * ecm * eps_c1 / (1000 * 38));
  // The formula alone would give about 0.09 for so small a strain.
  EXPECT_DOUBLE_EQ(Nonlinear_K(kEC, 38, ecm, -0.1), 1.05);  // at least kmin
  const double ai = 0.8 + 38 / 440.0;
  EXPECT_DOUBLE_EQ(Nonlinear_K(kDIN, 38, 28300, -2.3), -28300 / ai * -2.3 / (1000 * 38));
  // A strength of 0 would be a divisor, so the result falls back to 1 / 0.8, the lower end of
  // Alpha_I.
  EXPECT_DOUBLE_EQ(Nonlinear_K(kDIN, 0, 28300, -2.3), 1 / 0.8);  // no strength
}

TEST(GradeLookups, ClassesAndReinforcement) {
  EXPECT_EQ(Fck_Class_Offset(30), 4);
  EXPECT_EQ(Fck_Class_Offset(27.8), 19);
  EXPECT_EQ(Fck_Class_Offset(13), 1);
  EXPECT_EQ(Fck_Class_Offset(150), 24);
  EXPECT_EQ(Old_Class_By_Fck(35), 2);
  // A strength between two old classes takes the higher one, so 40 goes past the 35 of class 2; 70
  // ends at class 4.
  EXPECT_EQ(Old_Class_By_Fck(40), 3);
  EXPECT_EQ(Old_Class_By_Fck(70), 4);

  double eps = -1;
  EXPECT_DOUBLE_EQ(Rebar_Ftk_By_Grade(4, 500, &eps), 540);
  EXPECT_EQ(eps, 50);
  EXPECT_DOUBLE_EQ(Rebar_Ftk_By_Grade(1, 420, &eps), 420);
  EXPECT_EQ(eps, 5.0);
  // Set back because the calls above have written to it. Grade 13 has no table row: the given 480
  // is returned as ftk and the strain must stay as it was, so a caller keeps the one entered by
  // hand.
  eps = -1;
  EXPECT_DOUBLE_EQ(Rebar_Ftk_By_Grade(13, 480, &eps), 480);
  EXPECT_EQ(eps, -1);
  EXPECT_EQ(Rebar_Es_By_Grade(0), 210000);
  EXPECT_EQ(Rebar_Es_By_Grade(5), 60000);
  EXPECT_EQ(Rebar_Es_By_Grade(13), 0);
  EXPECT_EQ(Is_Ductile_Rebar_Grade(8), 1.0);
  EXPECT_EQ(Is_Ductile_Rebar_Grade(7), 0.0);
}

}  // namespace
