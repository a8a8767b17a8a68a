// Plastic interaction, classification and flexural buckling against closed
// forms of EN 1993-1-1 and hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "steel/buckling.hpp"
#include "steel/classification.hpp"
#include "steel/member_data.hpp"
#include "steel/plastic_interaction.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

// Outputs of one interaction check. value_limit receives the value and its limit when shear or
// normal force alone already exceeds what the condition allows.
struct Interaction {
  int result;
  double M_gr, U;
  int exceeded;
  double value_limit[2];
};

Interaction Interact(double N, double M, double V, const double* values, int condition) {
  Interaction r{};
  // None of the expected ratios equals -7, so an entry that the check leaves unwritten fails a
  // comparison instead of passing as zero.
  r.value_limit[0] = r.value_limit[1] = -7;
  r.result = Check_Plastic_Interaction(nullptr, N, M, V, values, condition, &r.M_gr, &r.exceeded, &r.U,
                                       r.value_limit);
  return r;
}

TEST(PlasticInteraction, DoublySymmetricI) {
  // In kN and m the reference values are M_pl 47.21 kNm, N_pl 608.9 kN and V_pl 131.2 kN.
  // Condition 1 takes W_pl ready-made from the fourth value.
  const double f = 235000 / 1.1, A = 28.5e-4, hS = 0.19, s = 0.0056, Wpl = 221e-6;
  const double values[6] = {A, hS, s, Wpl, f, 0};
  const double Mpl = f * Wpl, Npl = f * A, Vpl = f / std::sqrt(3.0) * hS * s;
  Interaction r = Interact(0, 30, 0, values, 1);
  EXPECT_EQ(r.result, 0);
  EXPECT_NEAR(r.M_gr, Mpl, 1e-9);
  EXPECT_NEAR(r.U, 30 / Mpl, 1e-12);
  EXPECT_EQ(r.exceeded, 0);

  // The axial force of 5 % of N_pl does not enter the expected limit; only the shear ratio of 0.5
  // reduces it: (1 - 0.185) / 0.88 = 0.926136.
  r = Interact(-0.05 * Npl, -10, 0.5 * Vpl, values, 1);
  EXPECT_NEAR(r.M_gr, -0.926136 * Mpl, 1e-6 * Mpl);  // (1 - 0.37 v) / 0.88, sign of M
  // Half of N_pl leaves (1 - 0.5) / 0.9 = 0.5556 M_pl, which is below the applied 0.6 M_pl, so the
  // moment counts as exceeded.
  r = Interact(0.5 * Npl, 0.6 * Mpl, 0, values, 1);
  EXPECT_NEAR(r.M_gr, Mpl * 0.5 / 0.9, 1e-9);
  EXPECT_EQ(r.exceeded, 1);

  // Shear beyond 0.9 V_pl leaves no moment limit to compute: U becomes the shear ratio over its
  // limit, and M_gr hands back the applied moment of 1.
  r = Interact(0, 1, 0.95 * Vpl, values, 1);
  EXPECT_EQ(r.result, kInteractionShear);
  EXPECT_NEAR(r.U, 0.95 / 0.9, 1e-12);  // 1.0556
  EXPECT_NEAR(r.value_limit[0], 0.95, 1e-12);
  EXPECT_DOUBLE_EQ(r.value_limit[1], 0.9);
  EXPECT_DOUBLE_EQ(r.M_gr, 1);
  r = Interact(-1.2 * Npl, 1, 0, values, 1);
  EXPECT_EQ(r.result, kInteractionNormal);
  EXPECT_NEAR(r.U, 1.2, 1e-12);
}

// Two flanges A_G at +-h_S/2 and a web A_S over h_S: M_pl = f h_S (A_G + A_S/4);
// the neutral axis in the web takes N^2 h_S / (4 f A_S) off it, in a flange
// EN 1993-1-1 (6.36) M_pl (1 - n) / (1 - a/2) holds.
TEST(PlasticInteraction, ThreePlateSectionAgainstTheClosedForms) {
  // M_pl is 235000 * 0.3 * (0.002 + 0.00025) = 158.6 kNm and N_pl is 1175 kN. The meaning of the
  // value array changes with the condition: here the second entry is the web area and the third
  // h_S, and the W_pl slot stays 0 because the resistance follows from the areas.
  const double f = 235000, AG = 20e-4, AS = 10e-4, hS = 0.3, A = 2 * AG + AS;
  const double values[6] = {A, AS, hS, 0, f, 0};
  const double Mpl = f * hS * (AG + AS / 4), a = AS / A;
  EXPECT_NEAR(Interact(0, 1, 0, values, 3).M_gr, Mpl, 1e-9);
  // 117.5 kN is less than the 235 kN the web can carry, so the neutral axis stays in the web and
  // the limit drops by 4.41 to 154.2 kNm. At half of N_pl it has moved into a flange, and the
  // limit is 88.1 kNm.
  const double N_web = 0.1 * f * A;  // n = 0.1 < a = 0.2
  EXPECT_NEAR(Interact(N_web, 1, 0, values, 3).M_gr, Mpl - N_web * N_web * hS / (4 * f * AS), 1e-9);
  EXPECT_NEAR(Interact(-0.5 * f * A, 1, 0, values, 3).M_gr, Mpl * 0.5 / (1 - a / 2), 1e-9);

  // The same section as singly symmetric with equal flanges.
  const double single[6] = {AG, AG, AS, hS, f, 0};
  EXPECT_NEAR(Interact(0, 1, 0, single, 2).M_gr, Mpl, 1e-9);
  // Condition 2 reports the ratio with the sign opposite to N, so tension of 1.2 N_pl gives -1.2.
  // The overload therefore shows in the return code and not as a U above 1.
  const Interaction r = Interact(1.2 * f * A, 1, 0, single, 2);  // tension beyond N_pl
  EXPECT_EQ(r.result, kInteractionNormal2);
  EXPECT_NEAR(r.U, -1.2, 1e-12);
  EXPECT_NEAR(r.value_limit[0], -1.2, 1e-12);
}

TEST(PlasticInteraction, CapsRingsAndUnknownConditions) {
  // The last value is in cm³ while the others are in m and kN, hence the factor 1e-6. The cap of
  // 1.25 W_el f gives 2.94 kNm here.
  const double weak[6] = {20e-4, 10e-4, 0.2, 0, 235000, 10};  // W_el 10 cm³
  EXPECT_NEAR(Interact(0, 1, 0, weak, 4).M_gr, 1.25 * 235000 * 10e-6, 1e-12);
  // Thin ring: M_pl = d_M N_pl / pi = f t d_M², cos(pi n / 2) with N.
  const double ring[6] = {0.2, 0.01, 0, 0, 235000, 1e6};
  // M_pl is 94 kNm. The elastic modulus of 1e6 cm³ in the last value is so large that a cap of
  // 1.25 W_el f could not govern. Half of N_pl, 738 kN, leaves cos(45°) of it, 66.5 kNm.
  const double Mpl = 235000 * 0.01 * 0.04;
  EXPECT_NEAR(Interact(0, 1, 0, ring, 5).M_gr, Mpl, 1e-9);
  EXPECT_NEAR(Interact(-0.5 * M_PI * 235000 * 0.01 * 0.2, 1, 0, ring, 5).M_gr, Mpl * std::cos(M_PI / 4), 1e-9);
  EXPECT_EQ(Interact(0, 1.5 * Mpl, 0, ring, 5).result, kInteractionMoment);
  // An unknown condition number yields -1 with U at 0 and M_gr equal to the applied moment, so a
  // caller has to test the return code before it reads U as a pass.
  const Interaction r = Interact(1, 1, 1, ring, 6);
  EXPECT_EQ(r.result, -1);
  EXPECT_EQ(r.U, 0);
  EXPECT_DOUBLE_EQ(r.M_gr, 1);
  // The magnitude comes from the first argument and the sign from the second, with zero counting
  // as positive.
  EXPECT_EQ(Copy_Sign(-3, 0), 3);
  EXPECT_EQ(Copy_Sign(3, -1), -3);
}

// Classification --------------------------------------------------------------

struct Limits {
  // Largest permitted c/t for classes 1, 2 and 3, in that order.
  double l[3];
};

// Classifies one part from its two edge stresses in N/mm², compression negative, and keeps only
// the limits in r[5] to r[7]. Support 2 is a part held at both edges, 0 an outstand and -1 a
// circular hollow section. Code 2 is aluminium and needs its own modulus of elasticity.
Limits Part(int code, int flags, int support, double f_y, double sa, double sb, double eps_factor = 1) {
  Plate_Part_Input in{code, flags, support, f_y, 210000, 0, sa, sb, 0, eps_factor};
  if (code == 2) in.E = 70000;
  double r[kPlatePartClassCount];
  EXPECT_EQ(Classify_Plate_Part(&in, r), 1);
  return {{r[5], r[6], r[7]}};
}

void Expect_Limits(const Limits& got, double a, double b, double c, const char* what) {
  EXPECT_NEAR(got.l[0], a, 1e-3) << what;
  EXPECT_NEAR(got.l[1], b, 1e-3) << what;
  EXPECT_NEAR(got.l[2], c, 1e-3) << what;
}

TEST(Classification, LimitsOfTheTables) {
  const double e355 = std::sqrt(235.0 / 355);
  // EN 1993-1-1 Table 5.2: internal parts in bending 72, 83, 124 (the formula
  // 42/(0.67 + 0.33 psi) at psi = -1), in compression 33, 38, 42; outstands 9, 10.
  Expect_Limits(Part(1, 0, 2, 235, -300, 300), 72, 83, 42 / 0.34, "EN web in bending");
  // With epsilon = sqrt(235 / 355) = 0.8136 the limits shrink to 58.6, 67.5 and 100.5.
  Expect_Limits(Part(1, 0, 2, 355, -300, 300), 72 * e355, 83 * e355, 42 / 0.34 * e355, "EN web S355");
  Expect_Limits(Part(1, 0, 2, 235, -200, -200), 33, 38, 42, "EN web in compression");
  Expect_Limits(Part(1, 0, 0, 235, -200, -200), 9, 10, 21 * std::sqrt(0.43), "EN outstand");
  // A tube scales with epsilon squared, 0.662, and not with epsilon as the flat parts do, which
  // gives 33.1, 46.3 and 59.6.
  Expect_Limits(Part(1, 0, -1, 355, -200, -200), 50 * e355 * e355, 70 * e355 * e355, 90 * e355 * e355, "EN CHS");
  // DIN 18800 grenz b/t of a flange in uniform compression, k_sigma 0.43.
  Expect_Limits(Part(0, 0, 0, 240, -200, -200), 9, 11, 19.6876 * std::sqrt(0.43), "DIN flange");
  // EN 1999-1-1 Table 6.2, class B welded, internal part, eta 1 at psi 1.
  Expect_Limits(Part(2, kClassAluB | kClassAluWelded, 2, 250, -100, -100), 10, 13.5, 15, "alu B welded");
  // Fire: eps times 0.85, the CHS limits (eps²) times 0.85².
  Expect_Limits(Part(1, kClassEpsFactor, 2, 235, -300, 300, 0.85), 72 * 0.85, 83 * 0.85, 42 / 0.34 * 0.85,
                "fire web");
  Expect_Limits(Part(1, kClassEpsFactor, -1, 235, -200, -200, 0.85), 50 * 0.7225, 70 * 0.7225, 90 * 0.7225,
                "fire CHS");
  // A part in tension sets no limit.
  Plate_Part_Input in{1, 0, 2, 235, 210000, 0, 100, 50, 0, 1};
  // With both edges in tension the class 3 limit comes back as 0, so it must be tested before a
  // c/t is divided by it.
  double r[kPlatePartClassCount];
  Classify_Plate_Part(&in, r);
  EXPECT_EQ(r[2], 0);
  EXPECT_EQ(r[3], -1000);
  EXPECT_EQ(r[7], 0);
  EXPECT_EQ(Classify_Plate_Part(nullptr, r), 0);
}

// A profile of a web in bending (c/t 36) and a flange in compression (c/t 12).
TEST(Classification, LargestRatiosOfTheProfileParts) {
  auto p = std::make_unique<Profile_Record>();
  p->n_result_lines = 3;
  // Each line names two indices into res_sigma, and the stresses at these points are the edge
  // stresses of the part. They are in kN/cm², whereas the yield strength in the input is in N/mm².
  p->line_support[0] = 2;
  p->line_end_points[0][0] = 0, p->line_end_points[0][1] = 30;
  p->res_sigma[0] = -30, p->res_sigma[30] = 30;  // kN/cm²
  p->line_c_t[0] = 36;
  p->line_support[1] = 0;
  p->line_end_points[1][0] = 33, p->line_end_points[1][1] = 63;
  p->res_sigma[33] = p->res_sigma[63] = -20;
  p->line_c_t[1] = 12;
  // A line with support -2 takes no part in the classification; its c/t of 1000 would otherwise
  // govern every maximum below.
  p->line_support[2] = -2;
  p->line_c_t[2] = 1000;
  Classification_Input in{1, 0, 235, 210000, 0, 1, p.get()};
  double r[kClassResultCount];
  ASSERT_EQ(Classify_Profile_Parts(&in, r), 1);
  // The first three results are the largest c/t over limit for classes 1 to 3. The next three
  // cover the internal parts and the following ones the outstands. For class 1 the web gives 36 /
  // 72 = 0.5 and the flange 12 / 9 = 1.33, so the flange governs.
  EXPECT_NEAR(r[0], 12.0 / 9, 1e-9);
  EXPECT_NEAR(r[2], 12 / (21 * std::sqrt(0.43)), 1e-9);
  EXPECT_NEAR(r[3], 0.5, 1e-9);
  EXPECT_NEAR(r[5], 36 / (42 / 0.34), 1e-9);
  EXPECT_NEAR(r[6], 12.0 / 9, 1e-9);
  EXPECT_NEAR(r[12], 1, 1e-12);
  EXPECT_EQ(r[11], 0);
  // Every part in tension: all ratios 0.
  p->res_sigma[0] = p->res_sigma[30] = p->res_sigma[33] = p->res_sigma[63] = 5;
  // The input holds a pointer to the profile, so the changed stresses take effect without building
  // it again.
  ASSERT_EQ(Classify_Profile_Parts(&in, r), 1);
  for (double v : r) EXPECT_EQ(v, 0);
  EXPECT_EQ(Classify_Profile_Parts(nullptr, r), 0);
}

// Flexural buckling -----------------------------------------------------------

TEST(FlexuralBuckling, ReductionFactorsOfTheFiveCurves) {
  // EN 1993-1-1 6.3.1.2, Eq. (6.49).
  const double chi[5][4] = {{0.9513, 0.7253, 0.3953, 0.2323},
                            {0.9243, 0.6656, 0.3724, 0.2229},
                            {0.8842, 0.5970, 0.3422, 0.2095},
                            {0.8430, 0.5399, 0.3145, 0.1962},
                            {0.7793, 0.4671, 0.2766, 0.1766}};
  const double lambda[4] = {0.5, 1.0, 1.5, 2.0};
  // The table is rounded to four decimals, which can be off by 5e-5; the tolerance lies just above
  // that.
  for (int c = 0; c < 5; ++c)
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(Buckling_Chi(lambda[i], Buckling_Curve_Alpha(c), nullptr), chi[c][i], 6e-5)
          << Buckling_Curve_Name(c) << " " << lambda[i];
  double phi = 0;
  for (int c = 0; c < 5; ++c) {
    // At a slenderness of 0.2 the imperfection term vanishes for every curve: phi = 0.5 * (1 +
    // 0.04) = 0.52 and chi = 1 / (0.52 + 0.48) = 1.
    EXPECT_DOUBLE_EQ(Buckling_Chi(0.2, Buckling_Curve_Alpha(c), &phi), 1.0);
    EXPECT_NEAR(phi, 0.52, 1e-12);
  }
  // An index without a curve falls back to 0.76, the value of curve d, so a missing assignment
  // gives the lowest chi of the five.
  EXPECT_EQ(Buckling_Curve_Alpha(-1), 0.76);
  EXPECT_STREQ(Buckling_Curve_Name(-1), "?");
}

TEST(FlexuralBuckling, CurveSelection) {
  const std::int32_t s355 = 7 | kSteelEnTable, s460 = 12 | kSteelEnTable;
  // z picks the axis, 0 for y and 1 for z, and t is in mm. The expected curve counts from 0 for a0
  // to 4 for d; -1 means that none applies.
  struct Case {
    int z;
    std::int32_t grade;
    int shape;
    double h_b, t;
    int rolled, curve;
  };
  const Case cases[] = {
      {0, s355, 1, 1.0, 120, 1, 4}, {1, s460, 1, 1.0, 120, 1, 3},  // HEB-like, t 12 cm: d, S460 c
      {0, s355, 1, 2.0, 10, 1, 1},  {1, s355, 1, 2.0, 10, 1, 2},  {1, s460, 1, 2.0, 10, 1, 0},
      {1, s355, 1, 2.0, 50, 1, 3},  {0, s355, 1, 2.0, 120, 1, -1}, {1, s355, 1, 1.0, 20, 1, 3},
      {0, s460, 1, 1.0, 20, 1, 1},  {0, s355, 4, 1.0, 10, 1, 3},  {0, s355, 5, 1.0, 10, 1, 2},
      {0, s355, 1, 2.0, 30, 0, 2},  {1, s355, 1, 2.0, 30, 0, 3},  {1, s355, 2, 2.0, 50, 0, 4},
      {0, s355, 5, 1.0, 10, 0, 2},  {0, s355, 99, 1.0, 10, 1, -1}, {0, s355, 6, 1.0, 10, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Get_Buckling_Curve(c.z, c.grade, c.shape, c.h_b, c.t, c.rolled), c.curve)
        << c.shape << " " << c.h_b << " " << c.t << " " << c.rolled;
}

// Fills the shared current profile by hand, in cm, so that the buckling check runs without a
// catalogue, and catches its report in a temporary file.
class BucklingCheck : public test_support::ModuleStateTest<test_support::Profile_Record> {
 protected:
  // The reset has to precede the assignments, because it would wipe them.
  void SetUp() override {
    Invalidate_Profile_Cache();
    Reset_Profile_Record();
    Profile_Record& p = Current_Profile();
    p.A = 10;
    p.I_m = p.I_1 = 100;
    p.I_n = p.I_2 = 25;
    p.y_min = -2, p.y_max = 2, p.z_min = -5, p.z_max = 5;
    p.t_max = 1;
    // Radii of gyration of 3.162 and 1.581 cm with buckling lengths of 200 and 100 cm give both
    // axes the same slenderness of 63.2.
    element_.v[61] = 1, element_.v[62] = 2;    // beta 1, L 2 m
    element_.v[63] = 0.5, element_.v[64] = 2;  // beta 0.5, L 2 m
    description_.v[5] = 99;
    report_ = std::tmpfile();
    Set_Member_Check_Report(report_);
  }
  void TearDown() override {
    // Detached before the file is closed, so that the module never keeps a pointer to a closed
    // stream.
    Set_Member_Check_Report(nullptr);
    std::fclose(report_);
    With_Module_State::TearDown();
  }
  std::string Report() {
    std::fflush(report_);
    std::rewind(report_);
    std::string s;
    // c is an int because a char could not tell the byte 0xFF from EOF.
    for (int c; (c = std::fgetc(report_)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  // The input only points at members of the fixture, so it must not outlive the test.
  Buckling_Input Input(std::int32_t mask) {
    return {code_, 5 | kSteelEnTable, &description_, "    POLY", &element_, 1.1, mask, 0};
  }
  std::int32_t code_[2] = {1, 0};
  Profile_Description description_{};
  Profile_Element element_{};
  std::FILE* report_ = nullptr;
};

TEST_F(BucklingCheck, PolygonProfileOnCurveQuestionMark) {
  Buckling_Result r{};
  const std::int32_t bits = Check_Member_Buckling(-100, Input(kCheckBuckling1 | kCheckBuckling2), &r);
  EXPECT_EQ(bits, kCheckBuckling1 | kCheckBuckling2);
  // S235: lambda_1 = pi sqrt(E/f); first axis i = sqrt(10), L_cr 200 cm.
  const double lambda_1 = M_PI * std::sqrt(21000.0 / 23.5), N_pl_d = 23.5 * 10 / 1.1;
  EXPECT_NEAR(r.N_pl_d, N_pl_d, 1e-9);
  // Both axes arrive at lambda 0.673, phi 0.907 and chi 0.661, so 100 kN against 0.661 * 213.6 kN
  // gives U = 0.709.
  for (int k = 0; k < 2; ++k) {
    const double lambda = (k == 0 ? 200 : 100) / (std::sqrt((k == 0 ? 100 : 25) / 10.0) * lambda_1);
    const double phi = 0.5 * (1 + 0.76 * (lambda - 0.2) + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    EXPECT_EQ(r.curve[k], -1);
    EXPECT_NEAR(r.lambda[k], lambda, 1e-12);
    EXPECT_NEAR(r.chi[k], chi, 1e-12);
    EXPECT_NEAR(r.U_axis[k], 100 / (chi * N_pl_d), 1e-12);
  }
  EXPECT_DOUBLE_EQ(r.U, std::max(r.U_axis[0], r.U_axis[1]));
  const std::string text = Report();
  EXPECT_NE(text.find("?] = 0.76"), std::string::npos) << text;
  EXPECT_NE(text.find("Knicken in der Ebene"), std::string::npos);
  EXPECT_NE(text.find("Knicken aus der Ebene heraus"), std::string::npos);
}

TEST_F(BucklingCheck, OnlyTheSelectedAxisAndNoCheckWithoutCompression) {
  Buckling_Result r{};
  EXPECT_EQ(Check_Member_Buckling(-100, Input(kCheckBuckling1), &r), kCheckBuckling1);
  EXPECT_EQ(r.ran[1], 0);
  EXPECT_DOUBLE_EQ(r.U, r.U_axis[0]);
  // The same result object is passed again, which shows that a call without compression clears the
  // earlier U and returns no check bits.
  EXPECT_EQ(Check_Member_Buckling(0, Input(kCheckBuckling1 | kCheckBuckling2), &r), 0);
  EXPECT_EQ(r.U, 0);
  EXPECT_NE(Report().find("Knicken:  N = 0.00 kN > 0,  Nachweis nicht erforderlich !!!\n"), std::string::npos);
}

}  // namespace
