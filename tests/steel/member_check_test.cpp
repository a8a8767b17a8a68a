// The member check driver against hand calculations with the shipped
// catalogue.

#include "steel/member_check.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/text/cp850.hpp"
#include "data_folder.hpp"
#include "host/layout.h"
#include "steel/alu_grades.hpp"
#include "steel/buckling.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/read_profile.hpp"
#include "steel/tsv_element.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "support/text_files.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

constexpr std::int32_t kEN[2] = {1, 0}, kDIN[2] = {0, 0}, kAlu[2] = {2, 0};

struct Check_Run {
  double so = -1, su = -1, tau = -1, sv = -1, sd = -1, M_gr = -1, c2 = -1, c1 = -1, U = -1, U_b = -1;
  std::int32_t ret = 0;
  Member_Check_Result r{};
  std::string report;
  Member_Check_Outputs Out() { return {&so, &su, &tau, &sv, &sd, &M_gr, &c2, &c1, &U}; }
};

std::string Render_Check(const std::string& lines) {
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n";
  const auto pdf = std::filesystem::temp_directory_path() / ("member_check_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  const int faults = UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages);
  std::filesystem::remove(pdf);
  return faults == 0 && pages >= 1 ? "" : "render faults " + std::to_string(faults);
}

class MemberCheck : public test_support::ModuleStateTest<test_support::Profile_Cache> {
 protected:
  void SetUp() override { Invalidate_Profile_Cache(); }
  void TearDown() override {
    Set_Member_Check_Report(nullptr);
    With_Module_State::TearDown();
  }
  static Profile_Description Catalogue(const char* name, std::int32_t grade) {
    Profile_Description d{};
    float c[kCatalogueValues];
    char code[8];
    d.v[3] = Find_Catalogue_Profile(name, c, code);
    d.v[1] = grade;
    return d;
  }
  // Selection words: the EN half for kinds 1 and 2, else the DIN half.
  static void Select(Profile_Element& e, const std::int32_t* code, int w0, int w1, int w2, int w3) {
    const int shift = Code_Kind(code) == 1 || Code_Kind(code) == 2 ? 16 : 0;
    const int w[4] = {w0, w1, w2, w3};
    for (int i = 0; i < 4; ++i) e.v[16 + i] = static_cast<float>(static_cast<std::int64_t>(w[i]) << shift);
  }
  static Check_Run Check(const std::int32_t* code, const double* forces, const Profile_Description& d, const char* name,
                   const Profile_Element& e, double gamma_M, int spatial = 0) {
    Check_Run run;
    run.report = test_support::Written([&](std::FILE* f) {
      Set_Member_Check_Report(f);
      run.ret = Check_Steel_Member(code, forces, &d, name, &e, gamma_M, run.Out(), gamma_M, &run.U_b, 0, spatial,
                                   nullptr, nullptr, &run.r);
      Set_Member_Check_Report(nullptr);
    });
    return run;
  }
  // The buckling values of the run just made, from its profile and mask.
  static Buckling_Result Buckling(const Check_Run& run, const std::int32_t* code, const Profile_Description& d,
                                  const Profile_Element& e, double gamma_M1, double N) {
    const Buckling_Input in{code, Grade_Id_For_Kind(Code_Kind(code), d.code_word() & 0xFFFF), &d, "    IPE200",
                            &e, gamma_M1, run.r.mask, 1};
    Buckling_Result b{};
    Check_Member_Buckling(N, in, &b);
    return b;
  }

 private:
  steel_test::Shipped_Data shipped_;
};

TEST_F(MemberCheck, GivenSectionAndCatalogueIElastic) {
  // A section given by its moduli: sigma = ±M/W, U = max|sigma| / (f / 1.1).
  Profile_Description given{};
  given.v[5] = -1, given.v[1] = 5;
  Profile_Element e{};
  e.v[20] = 0, e.v[22] = 100e-6f, e.v[23] = 50e-6f;  // A 0, W_1 100 cm³, W_2 50 cm³
  Select(e, kEN, 2, 0, 1, 0);
  const double M10[8] = {0, 0, 0, 0, 10, 0, 0, 0};
  Check_Run g = Check(kEN, M10, given, "    ", e, 1.1);
  const double f = Get_Steel_Yield_Strength(5 | kSteelEnTable, 0);
  EXPECT_EQ(f, 235);
  EXPECT_NEAR(g.so, -100, 1e-4);
  EXPECT_NEAR(g.su, 200, 1e-3);
  EXPECT_NEAR(g.U, 200 / (235 / 1.1), 1e-5);
  EXPECT_EQ(g.ret, 0x2900);

  // IPE200 in S235, EN, gamma_M 1.0: U = M_y / (W_y f_y) with W_y 194 cm³
  // of EN 10365.
  const Profile_Description ipe = Catalogue("IPE200", 5);
  ASSERT_GT(ipe.v[3], 0);
  Profile_Element el{};
  Select(el, kEN, 2, 0, 1, 0);
  const double M30[8] = {0, 0, 0, 0, 30, 0, 0, 0};
  Check_Run r = Check(kEN, M30, ipe, "    IPE200", el, 1.0);
  EXPECT_EQ(r.ret & 0xFFFF, kCheckedStresses | kCheckedElastic | kCheckedDesignStress);
  EXPECT_NEAR(r.U, 3000 / (194 * 23.5), 0.01 * r.U);
  EXPECT_NEAR(r.U, 0.657, 0.005);
  EXPECT_NEAR(r.sd, r.U * 235, 1e-9);
  EXPECT_NEAR(r.so, -r.su, 1e-9);  // doubly symmetric: sigma_o = sigma_min for M > 0
  EXPECT_LT(r.so, 0);
  EXPECT_EQ(r.r.mask, kCheckSigma);
  EXPECT_EQ(r.r.return_mask, r.ret);
  EXPECT_EQ(r.r.class_index, 2);
  EXPECT_NEAR(r.r.U_max, r.U, 1e-12);
  EXPECT_EQ(test_support::Count_Of(r.report, "Schnittgr"), 1);
  EXPECT_NE(r.report.find("Querschnitt (Spannungen)\n   nicht gef"), std::string::npos) << r.report;

  // The three entry points agree.
  double U1 = 0, U2 = 0;
  const Member_Check_Outputs o1{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &U1};
  const Member_Check_Outputs o2{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &U2};
  const double f7[7] = {-50, 3, 20, 0.5, 30, 4, 0};
  const double f8[8] = {-50, 3, 20, 0.5, 30, 4, 0, 0};
  const std::int32_t a = Check_Member(kEN, f7, &ipe, "    IPE200", &el, 1.0, o1, 0, 1, nullptr, nullptr);
  const std::int32_t b = Check_Member_Warping(kEN, f8, &ipe, "    IPE200", &el, 1.0, o2, 0, 1, nullptr, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(U1, U2);
  EXPECT_GT(U1, r.U);

  // End to end in space: elastic checks, classification and buckling
  // about both axes; the report renders.  By hand with A 28.48 cm², W_y
  // 194.3, W_z 28.47 cm³, I_w 12.99e3 cm⁶ and omega 47.9 cm² at the flange
  // tips: sigma = N/A ± M_y/W_y ± M_z/W_z ± B omega/I_w at the corners; tau
  // from V, T_p and T_s; chi_z of curve b at L_cr 3.5 m.
  Profile_Element full{};
  Select(full, kEN, 2, 1, 7, 0x300);
  full.v[61] = 1, full.v[62] = 3.5f, full.v[63] = 1, full.v[64] = 3.5f;
  const double load[8] = {-200, 3, 20, 0.5, 30, 4, 0.1, 0.2};
  Check_Run all = Check(kEN, load, ipe, "    IPE200", full, 1.0, 1);
  EXPECT_EQ(all.ret & 0x31000, 0x31000);
  const Buckling_Result bz = Buckling(all, kEN, ipe, full, 1.0, -200);
  const struct {
    double got, hand;
  } hand[] = {{all.so, 298.4}, {all.su, -291.4}, {all.tau, 69.5},   {all.sv, 316.5},
              {all.U, 1.347},  {all.U_b, 1.039}, {bz.chi[1], 0.2874}};
  for (const auto& h : hand) EXPECT_NEAR(h.got, h.hand, 0.005 * std::fabs(h.hand));
  EXPECT_NEAR(all.r.U_max, std::max({all.U, all.r.class_max, all.U_b}), 1e-12);
  EXPECT_EQ(test_support::Count_Of(all.report, "lbkrafttorsion"), 1);
  // The report names the checks made and those of the member it does not make.
  EXPECT_NE(all.report.find("   geführte Nachweise:  Querschnitt (Spannungen, c/t),  Biegeknicken\n"
                            "   nicht geführt:  Biegedrillknicken, Interaktion von Biegung und Druck am Stab\n"_cp),
            std::string::npos)
      << all.report;
  EXPECT_EQ(Render_Check(all.report), "");

  // An unknown profile.
  Profile_Description unknown = ipe;
  unknown.v[3] = 999999;
  Check_Run u = Check(kEN, M30, unknown, "    XYZ", el, 1.0);
  EXPECT_EQ(u.ret, kCheckNoProfile);
  EXPECT_EQ(u.U, 0);
}

TEST_F(MemberCheck, CompressionAndBendingAgainstTheHandCalculation) {
  // IPE200, S235, N = -50 kN, M_y = 20 kNm, L_cr = 5 m about both axes.  By
  // hand (EN 1993-1-1, A 28.48 cm², W_pl,y 220.6 cm³, i_y 8.26, i_z 2.24 cm,
  // curves a and b): N_pl,Rd 669.4 kN, M_pl,Rd 51.85 kNm, lambda_y 0.6446,
  // chi_y 0.8723, lambda_z 2.3815, chi_z 0.1527, N_b,z,Rd 92.95 kN with
  // gamma_M1 1.1.
  const Profile_Description ipe = Catalogue("IPE200", 5);
  Profile_Element e{};
  Select(e, kEN, 2, 1, 7, 0x300);
  e.v[61] = 1, e.v[62] = 5, e.v[63] = 1, e.v[64] = 5;
  const double load[8] = {-50, 0, 0, 0, 20, 0, 0, 0};
  Check_Run r = Check(kEN, load, ipe, "    IPE200", e, 1.0, 1);
  ASSERT_EQ(r.ret & 0x31000, 0x31000);
  const Buckling_Result b = Buckling(r, kEN, ipe, e, 1.0, -50);
  const Buckling_Result b11 = Buckling(r, kEN, ipe, e, 1.1, -50);
  const struct {
    double got, hand;
  } hand[] = {{b.N_pl_d, 669.4},   {Current_Profile().W_pl_1 * 23.5 / 100, 51.85},
              {b.lambda[0], 0.6446}, {b.chi[0], 0.8723}, {b.lambda[1], 2.3815}, {b.chi[1], 0.1527},
              {b11.N_b_Rd[1], 92.95}, {r.U_b, 50 / (0.1527 * 669.4)}};
  for (const auto& h : hand) EXPECT_NEAR(h.got, h.hand, 0.005 * h.hand);

  // The web in Table 5.2: psi over the flat width c = h - 2 t_f - 2 r =
  // 159 mm (z = ±79.5 mm), not over the centre line (±95.75 mm, psi -0.70);
  // epsilon of the class 3 limit from the largest compressive stress.
  const double sN = -50 / 28.48, sM = 2000 / 1943.0;  // kN/cm², per cm of z
  const double psi = (sN + sM * 7.95) / (sN - sM * 7.95);
  EXPECT_NEAR(psi, -0.6467, 5e-4);
  const double eps3 = std::sqrt(23.5 / -(sN - sM * 9.575));
  const double limit = 42 * eps3 / (0.67 + 0.33 * psi);
  EXPECT_NEAR(r.c2, 159 / 5.6 / limit, 0.005 * r.c2);  // 0.217
}

TEST_F(MemberCheck, DinRulesAndAluminiumCriterion) {
  const Profile_Description ipe = Catalogue("IPE200", 5);
  Profile_Element e{};
  Select(e, kDIN, 2, 0, 7, 1);  // sigma, tau, sigma_v with El. 747
  const double small[8] = {0, 0, 50, 0, 1, 0, 0, 0};
  Check_Run r = Check(kDIN, small, ipe, "    IPE200", e, 1.1);
  EXPECT_NE(r.report.find("(El. 747)"), std::string::npos);
  EXPECT_EQ(r.r.U_v, 0);
  EXPECT_GT(r.r.U_tau, 0);

  // Aluminium: the sigma_v limit grows by sqrt(C).
  Profile_Description alu = ipe;
  alu.v[1] = 0;
  Select(e, kAlu, 2, 0, 4, 0);
  const double load[8] = {0, 0, 30, 0, 10, 0, 0, 0};
  const double C = Get_Alu_Yield_Criterion_C();
  Set_Alu_Yield_Criterion_C(1.0);
  Check_Run one = Check(kAlu, load, alu, "    IPE200", e, 1.1);
  Set_Alu_Yield_Criterion_C(1.2);
  Check_Run more = Check(kAlu, load, alu, "    IPE200", e, 1.1);
  Set_Alu_Yield_Criterion_C(C);
  ASSERT_GT(more.r.U_v, 0);
  EXPECT_NEAR(one.r.U_v / more.r.U_v, std::sqrt(1.2), 1e-9);
  EXPECT_NEAR(more.r.f_v_R_d, 0.1 * Get_Alu_Proof_Strength(0) / 1.1 * std::sqrt(1.2), 1e-9);
}

TEST_F(MemberCheck, InteractionAndPlasticMethods) {
  const Profile_Description base = Catalogue("IPE200", 5);
  // Interaction condition 1 with the values of IPE200 (m, m², m³, kN/m²).
  Profile_Description d = base;
  d.v[6] = 1;
  Profile_Element e{};
  const float values[6] = {28.5e-4f, 0.1915f, 0.0056f, 221e-6f, 235000, 0};
  for (int i = 0; i < 6; ++i) e.v[i] = values[i];
  Select(e, kDIN, 1, 1, 0, 0);
  const double M[8] = {0, 0, 0, 0, 30, 0, 0, 0};
  Check_Run r = Check(kDIN, M, d, "    IPE200", e, 1.1);
  const double Mpl = 235000 / 1.1 * 221e-6;
  EXPECT_EQ(r.ret & 0x4F00, 0x4F00);
  EXPECT_NEAR(r.M_gr, Mpl, 1e-3);
  EXPECT_NEAR(r.U, 30 / Mpl, 1e-6);
  EXPECT_EQ(test_support::Count_Of(r.report, "Ausnutzung aus Interaktion"), 1);
  EXPECT_EQ(r.r.class_index, 2);  // elastic stresses within f_d: class 3
  EXPECT_GE(r.c2, 0);
  // Near the limit the elastic stresses exceed f_d: class 2.
  const double M45[8] = {0, 0, 0, 0, 45, 0, 0, 0};
  r = Check(kDIN, M45, d, "    IPE200", e, 1.1);
  EXPECT_NEAR(r.U, 45 / Mpl, 1e-6);
  EXPECT_GT(r.sv, 1.001 * 235 / 1.1);
  EXPECT_EQ(r.r.class_index, 1);

  // The partial internal forces method on its plate model.
  e = Profile_Element{};
  ASSERT_EQ(Init_TSV_Model_Std(5, &base, &e, "    IPE200"), 3);
  Select(e, kEN, 3, 1, 0, 0);
  Check_Run t = Check(kEN, M, base, "    IPE200", e, 1.0);
  EXPECT_EQ(t.ret & 0x4800, 0x4800);
  EXPECT_TRUE(t.r.tsv.flags & TSV_U_VALID);
  EXPECT_NEAR(t.U, t.r.tsv.U, 1e-12);
  // Between the plastic moduli of the I with its root radii (221 cm³) and
  // without them (209.66 cm³).
  EXPECT_GT(t.U, 3000 / (221 * 23.5));
  EXPECT_LT(t.U, 3000 / (209.66 * 23.5));

  // The strain iteration and the extended method need the thick-walled
  // method forced.
  const int forced = Get_DWQB_Force_Thick_Walled();
  Set_DWQB_Force_Thick_Walled(1);
  Invalidate_Profile_Cache();
  e = Profile_Element{};
  const PLO_Init_Options o{0, 0.001, 150, 0, 0};
  ASSERT_EQ(Init_DWQB_PLO_Model(&o, &base, &e, "    IPE200"), 4);
  Select(e, kEN, 4, 1, 0, 0);
  Check_Run p = Check(kEN, M, base, "    IPE200", e, 1.0);
  EXPECT_EQ(p.ret & 0x4800, 0x4800);
  EXPECT_TRUE(p.r.plo.flags & kPloEvaluated);
  // The outline of the profile table has no root radii: W_pl,y 209.66 cm³.
  EXPECT_NEAR(p.U, 3000 / (209.66 * 23.5), 0.002 * p.U);
  EXPECT_NEAR(p.M_gr, 0.01 * p.r.plo.M_y_lim, 1e-9);
  EXPECT_EQ(test_support::Count_Of(p.report, "Lastfaktor der Normalspannungen"), 1);

  e = Profile_Element{};
  const std::int32_t none = 0;
  ASSERT_EQ(Init_TSV_EX_Model(&none, &base, &e, "    IPE200"), 5);
  Select(e, kEN, 5, 0, 0, 0);
  Check_Run x = Check(kEN, M, base, "    IPE200", e, 1.0);
  EXPECT_EQ(x.ret & 0x4800, 0x4800);
  EXPECT_EQ(x.ret & kCheckFailed, 0);
  EXPECT_TRUE(x.r.tsv_ex.flags & kTsvExValid);
  // The same plastic modulus as the strain iteration, without shear.
  EXPECT_NEAR(x.U, 3000 / (209.66 * 23.5), 0.001 * x.U);
  EXPECT_NEAR(x.U, x.r.tsv_ex.U_pl, 1e-12);
  EXPECT_NEAR(x.M_gr, 0.01 * x.r.tsv_ex.f_pl * 3000, 1e-6);
  EXPECT_EQ(test_support::Count_Of(x.report, "max. Lastfaktor (plast.)"), 1);
  EXPECT_EQ(test_support::Count_Of(x.report, "der Linien des Querschnitts in kN"), 1);
  const std::string lines =
      test_support::Written([](std::FILE* f) { EXPECT_EQ(Write_TSV_EX_Section_Lines(f, 0, "  "), 1); });
  EXPECT_EQ(test_support::Count_Of(lines, "Linien des Querschnitts:"), 1);
  EXPECT_EQ(Render_Check(x.report + lines), "");
  Set_DWQB_Force_Thick_Walled(forced);
}

}  // namespace
