// Plastic limit load factor by strain iteration and its limit stresses,
// against closed forms and the partial internal forces method.

#include "steel/plastic_limit.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "host/layout.h"
#include "section/section_engine.hpp"
#include "steel/member_data.hpp"
#include "steel/tsv.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "support/text_files.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_plastic.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/dwqb_triangulation.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr double kF = 23.5;  // kN/cm²
// f_y, E, eps_u, hardening 0, no evaluation value, target utilisation 1.
const double kMaterial[kPloMaterialCount] = {kF, kF, 21000, 150, 0, 0, 0};

// The thin I h 20, b 10, s 0.56, t 0.85: flange centrelines at z = ±9.575,
// the web between them.
constexpr double kZf = 9.575;
void Thin_I() {
  New_DWQB_Node(1, -5, kZf);
  New_DWQB_Node(2, 0, kZf);
  New_DWQB_Node(3, 5, kZf);
  New_DWQB_Node(4, -5, -kZf);
  New_DWQB_Node(5, 0, -kZf);
  New_DWQB_Node(6, 5, -kZf);
  Add_DWQB_Line(1, 1, 2, 0.85);
  Add_DWQB_Line(2, 2, 3, 0.85);
  Add_DWQB_Line(3, 4, 5, 0.85);
  Add_DWQB_Line(4, 5, 6, 0.85);
  Add_DWQB_Line(5, 5, 2, 0.56);
}
// W_pl,y = b t (h − t) + s (h − 2t)² / 4
const double kWpl = 10 * 0.85 * 19.15 + 0.56 * 18.3 * 18.3 / 4;

// |∫z dA| over the area that a line's outline encloses: the plastic
// modulus about the y axis of a flange line (wholly on one side).
double First_Moment(std::int32_t id) {
  double v[14] = {};
  std::int32_t started = 0;
  DWQB_Moment_Sums sums{v, &started};
  const DWQB_Line* l = Find_DWQB_Line(id);
  if (!l) return 0;
  for (const DWQB_Outline_Segment& s : l->outline)
    if ((s.flags & kSegComputed) && !(s.flags & kSegEmpty)) Walk_Outline_Segment(&s, 1, Edge_Moments_Callback, &sums);
  return std::fabs(v[2]);
}

class PlasticLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear_DWQB_Model();
    Reset_Profile_Record();
    Current_Profile().flags = kProfileThickWalled;
    Thin_I();
    ASSERT_EQ(Calc_DWQB_Results(), 0);
  }
  static PLO_Options Options(std::uint32_t flags, double tol) {
    PLO_Options o{};
    o.flags = flags, o.tol = tol, o.L = 100;
    return o;
  }
};

std::string Render_Check(const std::string& lines) {
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n";
  const auto pdf = std::filesystem::temp_directory_path() / ("plo_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  const int faults = UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages);
  std::filesystem::remove(pdf);
  return faults == 0 && pages == 1 ? "" : "render faults " + std::to_string(faults);
}

// The engine's global state and the plastic section's law setting.
struct Engine_Snapshot {
  std::uint32_t options;
  bool factors_on;
  double factors[4];
  Law_Eval_Setting setting;
  bool operator==(const Engine_Snapshot& o) const {
    return options == o.options && factors_on == o.factors_on && std::memcmp(factors, o.factors, sizeof factors) == 0 &&
           setting.flags == o.setting.flags && setting.value == o.setting.value;
  }
};
Engine_Snapshot Snapshot() {
  Engine_Snapshot s{};
  s.options = Get_Section_Options();
  s.factors_on = Get_Result_Factors(s.factors) != nullptr;
  Get_Law_Eval_Setting(Get_Cached_Plastic_Section(), &s.setting);
  return s;
}

TEST_F(PlasticLimit, ThinIUnderMyReachesThePlasticMomentLikeThePartialInternalForces) {
  const double My = 0.5 * kF * kWpl;
  const double forces[8] = {0, 0, 0, 0, My, 0, 0, 0};
  PLO_Result r{};
  PLO_Lines* lines = nullptr;
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, nullptr, &r, &lines), 1);
  EXPECT_NEAR(r.f_sigma, kF * kWpl / My, 0.001 * r.f_sigma);
  EXPECT_EQ(r.f_pl, r.f_sigma);
  EXPECT_EQ(r.f_tau, 1e5);  // no shear: 100 / tol
  EXPECT_EQ(r.flags, kPloSection | kPloValid | kPloEvaluated | kPloNoShearStresses);
  EXPECT_NEAR(r.M_y_lim, r.f_sigma * My, 0.002 * r.f_sigma * My);
  EXPECT_NEAR(r.N_lim, 0, 1e-6 * My);
  EXPECT_NEAR(r.z_0, 0, 0.01);  // the neutral axis through the web's middle
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->count, 5);

  // The partial internal forces method on the plate model of the same I.
  TSV_Section s{};
  s.type = TSV_TWO_FLANGES;
  s.z_o = -kZf, s.b_o = 10, s.t_o = 0.85;
  s.z_u = kZf, s.b_u = 10, s.t_u = 0.85;
  s.h_s = 18.3, s.t_s = 0.56;
  const TSV_Material m{kF, kF};
  const TSV_Forces f{0, 0, 0, 0, My, 0, 0, 0};
  TSV_Result t{};
  ASSERT_EQ(Calc_TSV(&f, &m, &s, &t), 1);
  EXPECT_NEAR(t.U, r.U, 0.005 * r.U);

  // At the limit the extreme fibres carry ±f; no shear anywhere.
  DWQB_Triangulation* tri = Triangulate_DWQB_Outlines(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
  ASSERT_NE(tri, nullptr);
  double e_lo = 0, e_hi = 0, lo[3], hi[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, &r, lines, &e_lo, &e_hi, lo, hi), 1);
  EXPECT_NEAR(lo[0], -kF, 1e-6);
  EXPECT_NEAR(hi[0], kF, 1e-6);
  EXPECT_EQ(hi[1], 0);
  EXPECT_NEAR(hi[2], kF, 1e-6);
  EXPECT_NEAR(e_lo, -e_hi, 1e-6 * e_hi);
  // The web reaches ±f too; per line position and per line number alike.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 5, &r, lines, nullptr, nullptr, lo, hi), 1);
  EXPECT_NEAR(hi[0], kF, 1e-6);
  std::int32_t web_position = -1;
  for (int i = 0; i < tri->n_nodes; ++i)
    if (tri->nodes[i].line_id == 5) web_position = tri->nodes[i].line_position;
  double lo2[3], hi2[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_POS_PLO_Result_MinMax(tri, web_position, &r, lines, nullptr, nullptr,
                                                                      lo2, hi2),
            1);
  EXPECT_EQ(hi2[0], hi[0]);
  EXPECT_EQ(lo2[0], lo[0]);
  // No node considered: zero and 1.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 99, &r, lines, &e_lo, &e_hi, lo, hi), 1);
  EXPECT_EQ(e_hi, 0);
  EXPECT_EQ(hi[0], 0);

  // A node whose line is not in the list: tau 0, sigma_v = |sigma|.
  const Triangulation_Node* node = &tri->nodes[0];
  PLO_Lines none{lines->records, 0, lines->capacity};
  double eps = 0, st[3];
  ASSERT_EQ(Get_DWQB_PLO_Node_Result(node, &r, &none, &eps, st), 1);
  EXPECT_EQ(st[1], 0);
  EXPECT_EQ(st[2], std::fabs(st[0]));
  EXPECT_EQ(Get_DWQB_PLO_Node_Result(node, &r, nullptr, &eps, st), 0);
  EXPECT_EQ(eps, 0);
  Free_DWQB_Triangulation(tri);

  const std::string text = test_support::Written([&](std::FILE* out) {
    EXPECT_EQ(Write_DWQB_PLO_Result(out, 0, "   ", forces, &r, lines), 1);
  });
  EXPECT_EQ(test_support::Count_Of(text, "Keine Schubspannungen vorhanden."), 1);
  EXPECT_EQ(test_support::Count_Of(text, "Grenzschubspannungen"), 0);
  EXPECT_NE(text.find("= -235.00 MN/m"), std::string::npos);
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "plo_bending_report.txt"));
  EXPECT_EQ(Render_Check(text), "");
  EXPECT_EQ(Write_DWQB_PLO_Result(nullptr, 0, "", forces, &r, lines), 0);
  EXPECT_EQ(Write_DWQB_PLO_Result(stdout, 0, "", forces, nullptr, lines), 0);
  Free_DWQB_PLO_Lines(lines);
}

TEST_F(PlasticLimit, ShearReducesEveryLinesStrengthAtTheFixedPoint) {
  const double My = 0.8 * kF * kWpl, Vz = 80;
  const double forces[8] = {0, 0, Vz, 0, My, 0, 0, 0};
  PLO_Result r{};
  PLO_Lines* lines = nullptr;
  const PLO_Options o = Options(0, 0.001);
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, &o, &r, &lines), 1);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(r.flags & (kPloNoShearStresses | kPloNoNormalStresses | kPloNotIterated), 0u);
  EXPECT_NEAR(r.f_tau, r.f_sigma, 0.001 * r.f_tau);  // lambda = f(lambda)
  // Equilibrium of the limit moment with the reduced strengths:
  // f_sigma M_y = f Σ sqrt(1 − (λ u_i)²) W_i.
  // The flanges by their outlines, the web the rest of W_pl,y.
  double W_flanges = 0;
  for (int id = 1; id <= 4; ++id) W_flanges += First_Moment(id);
  double M = 0;
  for (int i = 0; i < lines->count; ++i) {
    const PLO_Line& l = lines->records[i];
    const double u = r.f_tau * l.stress.utilisation;
    M += kF * std::sqrt(1 - u * u) * (l.line_id == 5 ? kWpl - W_flanges : First_Moment(l.line_id));
  }
  EXPECT_NEAR(r.f_sigma * My, M, 0.002 * M);
  EXPECT_LT(r.f_sigma, kF * kWpl / My);
  EXPECT_NEAR(r.V_z_lim, Vz * r.f_tau, 1e-9);

  // The stresses of the report: tau of the web = f_tau × its line stress.
  DWQB_Triangulation* tri = Triangulate_DWQB_Outlines(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
  ASSERT_NE(tri, nullptr);
  double lo[3], hi[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 5, &r, lines, nullptr, nullptr, lo, hi), 1);
  const PLO_Line* web = Find_DWQB_PLO_Line(lines, 5);
  ASSERT_NE(web, nullptr);
  EXPECT_DOUBLE_EQ(hi[1], r.f_tau * web->stress.tau);
  EXPECT_NEAR(hi[2], std::sqrt(hi[0] * hi[0] + 3 * hi[1] * hi[1]), 1e-9);
  // A flange yields with its reduced strength: sigma_v = f exactly.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 1, &r, lines, nullptr, nullptr, lo, hi), 1);
  EXPECT_GT(hi[1], 0);
  EXPECT_NEAR(lo[2], kF, 1e-6);
  EXPECT_NEAR(hi[2], kF, 1e-6);
  Free_DWQB_Triangulation(tri);
  EXPECT_EQ(Find_DWQB_PLO_Line(lines, 6), nullptr);

  // A weld seam is reported by its shear alone.
  lines->records[4].kind = 1;
  const std::string text = test_support::Written([&](std::FILE* out) {
    EXPECT_EQ(Write_DWQB_PLO_Result(out, 0, "   ", forces, &r, lines), 1);
    EXPECT_EQ(Write_DWQB_PLO_Result(out, 0, nullptr, forces, &r, nullptr), 1);
  });
  char seam[64];
  std::snprintf(seam, sizeof seam, "  5:  Schweissnaht:  \xD6 = %.2f\n",
                static_cast<float>(r.f_tau) * 10.0 * static_cast<float>(web->stress.tau));
  EXPECT_EQ(test_support::Count_Of(text, seam), 1);
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "plo_shear_report.txt"));
  EXPECT_EQ(Render_Check(text), "");

  // The list is handed back reused.
  PLO_Line* records = lines->records;
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, &o, &r, &lines), 1);
  EXPECT_EQ(lines->records, records);
  Free_DWQB_PLO_Lines(lines);
}

TEST_F(PlasticLimit, PureShearAndWithoutShear) {
  // Pure shear: the shear factor alone, no normal stresses.
  const double shear[8] = {0, 0, 60, 0, 0, 0, 0, 0};
  PLO_Result r{};
  PLO_Lines* lines = nullptr;
  ASSERT_EQ(Calc_DWQB_PLO(shear, kMaterial, nullptr, &r, &lines), 1);
  ASSERT_NE(lines, nullptr);
  double U_tau = 0;
  for (int i = 0; i < lines->count; ++i) U_tau = std::max(U_tau, lines->records[i].stress.utilisation);
  // The web carries V_z nearly alone: tau ≈ V / (h s).
  EXPECT_NEAR(U_tau, 60 / (18.3 * 0.56) * std::sqrt(3.0) / kF, 0.1 * U_tau);
  EXPECT_TRUE(r.flags & kPloNoNormalStresses);
  EXPECT_DOUBLE_EQ(r.f_tau, 1 / U_tau);
  EXPECT_DOUBLE_EQ(r.U, U_tau);
  const std::string text = test_support::Written([&](std::FILE* out) {
    EXPECT_EQ(Write_DWQB_PLO_Result(out, 0, "", shear, &r, nullptr), 1);
  });
  EXPECT_EQ(test_support::Count_Of(text, "Keine Normalspannungen vorhanden."), 1);
  EXPECT_EQ(test_support::Count_Of(text, "Nulllinie"), 0);
  Free_DWQB_PLO_Lines(lines);

  // Without shear the shear factor is 100 / tol; tol 0 counts as 1e-6.
  const double bend[8] = {0, 0, 0, 0, 0.5 * kF * kWpl, 0, 0, 0};
  for (const double tol : {0.001, 0.0}) {
    const PLO_Options o = Options(0, tol);
    ASSERT_EQ(Calc_DWQB_PLO(bend, kMaterial, &o, &r, nullptr), 1);
    EXPECT_EQ(r.f_tau, tol > 0 ? 1e5 : 1e8);
    EXPECT_TRUE(r.flags & kPloNoShearStresses);
    EXPECT_EQ(r.f_pl, r.f_sigma);
  }
}

TEST_F(PlasticLimit, WarpingCriterionAndShearWithoutIteration) {
  const double forces[8] = {0, 0, 20, 0, 0.4 * kF * kWpl, 0, 0, 0};
  PLO_Result r{};
  // The thin I warps: the equilibrium is kept; with I_w = 0 it is left out
  // unless option bit 2 asks for it.
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, nullptr, &r, nullptr), 1);
  EXPECT_FALSE(r.flags & kPloWithoutWarping);
  const PLO_Result kept = r;
  Current_Profile().I_w = 0;
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, nullptr, &r, nullptr), 1);
  EXPECT_TRUE(r.flags & kPloWithoutWarping);
  EXPECT_NEAR(r.f_pl, kept.f_pl, 0.002 * kept.f_pl);
  PLO_Options o = Options(kPloWithWarping, 0.001);
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, &o, &r, nullptr), 1);
  EXPECT_FALSE(r.flags & kPloWithoutWarping);

  // Without iteration: the combined utilisation when f(λ) ≥ 1.
  o = Options(kPloNoShearIteration, 0.001);
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, &o, &r, nullptr), 1);
  EXPECT_TRUE(r.flags & kPloNotIterated);
  const double ut = 1 / r.f_tau, us = 1 / r.f_sigma;
  EXPECT_NEAR(r.U, std::sqrt(ut * ut + us * us * (1 - ut * ut)), 1e-12);
  EXPECT_GE(r.f_sigma, 1);
  // With f(λ) < 1 the method goes on as with iteration.
  const double heavy[8] = {0, 0, 150, 0, 1.5 * kF * kWpl, 0, 0, 0};
  PLO_Result iterated{};
  ASSERT_EQ(Calc_DWQB_PLO(heavy, kMaterial, &o, &r, nullptr), 1);
  const PLO_Options plain = Options(0, 0.001);
  ASSERT_EQ(Calc_DWQB_PLO(heavy, kMaterial, &plain, &iterated, nullptr), 1);
  EXPECT_FALSE(r.flags & kPloNotIterated);
  EXPECT_EQ(r.flags, iterated.flags);
  EXPECT_EQ(r.f_tau, iterated.f_tau);
  EXPECT_EQ(r.U, iterated.U);
  EXPECT_GT(r.U, 1);
}

TEST_F(PlasticLimit, BimomentAloneIsCarriedByOpposedFlangeMoments) {
  // B = M_f (h − t) with the flange's plastic moment M_f = f b² t / 4.
  const double Bpl = kF * 10 * 10 * 0.85 / 4 * 19.15;
  const double forces[8] = {0, 0, 0, 0, 0, 0, 0, 0.5 * Bpl};
  PLO_Result r{};
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, nullptr, &r, nullptr), 1);
  EXPECT_FALSE(r.flags & kPloWithoutWarping);
  EXPECT_NEAR(r.f_sigma, 2, 0.002 * 2);
  EXPECT_NEAR(r.B_lim, Bpl, 0.002 * Bpl);
  EXPECT_NE(r.plane.v[PLANE_T], 0);
  EXPECT_NEAR(r.N_lim, 0, 1e-3 * kF);
  EXPECT_NEAR(r.M_y_lim, 0, 1e-3 * Bpl / 10);
  EXPECT_NEAR(r.M_z_lim, 0, 1e-3 * Bpl / 10);
  // Without the warping equilibrium the bimoment finds no resistance.
  const PLO_Options o = Options(kPloNoWarping, 0.001);
  ASSERT_EQ(Calc_DWQB_PLO(forces, kMaterial, &o, &r, nullptr), 1);
  EXPECT_TRUE(r.flags & kPloWithoutWarping);
}

TEST_F(PlasticLimit, EngineStateIsPutBackAlsoAfterAFailure) {
  ASSERT_NE(Get_DWQB_Plastic_Section(kMaterial + 1), nullptr);
  const std::uint32_t word = Set_Section_Options(0x5);
  const double factors[4] = {1, 0.5, 2, 0.25};
  Set_Result_Factors(factors);
  const Engine_Snapshot before = Snapshot();
  PLO_Result r{};
  const double bend[8] = {0, 0, 10, 0, 0.5 * kF * kWpl, 0, 0, 0};
  Current_Profile().I_w = 0;  // the run that changes the factors too
  ASSERT_EQ(Calc_DWQB_PLO(bend, kMaterial, nullptr, &r, nullptr), 1);
  EXPECT_TRUE(Snapshot() == before);

  // A load that is no number: the searches fail.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double broken[8] = {nan, 0, 10, 0, 0, 0, 0, 0};
  PLO_Lines* lines = nullptr;
  ASSERT_EQ(Calc_DWQB_PLO(broken, kMaterial, nullptr, &r, &lines), 0);
  EXPECT_EQ(lines, nullptr);
  EXPECT_EQ(r.flags, kPloSection);
  EXPECT_EQ(r.U, -1.0);
  EXPECT_TRUE(Snapshot() == before);
  Set_Result_Factors(nullptr);
  Set_Section_Options(word);

  EXPECT_EQ(Calc_DWQB_PLO(nullptr, kMaterial, nullptr, &r, nullptr), 0);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(Calc_DWQB_PLO(bend, kMaterial, nullptr, nullptr, nullptr), 0);
}

TEST_F(PlasticLimit, NodeResultsIgnoreTheTwistWithoutWarping) {
  const double bend[8] = {0, 0, 0, 0, 0.5 * kF * kWpl, 0, 0, 0};
  PLO_Result r{};
  PLO_Lines* lines = nullptr;
  ASSERT_EQ(Calc_DWQB_PLO(bend, kMaterial, nullptr, &r, &lines), 1);
  Section_Model* section = Get_Cached_Plastic_Section();
  Section_Group* web = Find_Section_Element(section, 5);
  ASSERT_NE(web, nullptr);
  const Group_Initial_Strain field{0.5, 0, 10, 0x10000};
  const std::uint32_t word = Set_Section_Options(Get_Section_Options() | SECTION_OPTION_INITIAL_STRAINS);
  Set_Group_Initial_Strain(web, &field);
  Set_Section_Options(word);
  Triangulation_Node node{};
  node.line_id = 5;
  node.y = 0.1, node.z = 2;
  r.plane.v[PLANE_T] = 0.2;
  PLO_Result flat = r;
  flat.plane.v[PLANE_T] = 0;
  double e_twist = 0, e_flat = 0, e_out = 0, s[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&node, section, web, &r, lines, &e_twist, s), 1);
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&node, section, web, &flat, lines, &e_flat, s), 1);
  r.flags |= kPloWithoutWarping;
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&node, section, web, &r, lines, &e_out, s), 1);
  EXPECT_NE(e_twist, e_flat);
  EXPECT_EQ(e_out, e_flat);
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&node, section, nullptr, &r, lines, &e_out, s), 0);
  EXPECT_EQ(e_out, 0);
  EXPECT_EQ(PLO_Match_Node_Line_Id(&node, &node.line_id), 1);
  EXPECT_EQ(PLO_Match_Node_Line_Position(nullptr, &node.line_id), 0);
  Free_DWQB_PLO_Lines(lines);
}

TEST(PlasticLimitModel, MarkingAndApplicability) {
  const int forced = Get_DWQB_Force_Thick_Walled();
  Set_DWQB_Force_Thick_Walled(1);
  Profile_Description d{};
  d.v[5] = 1;  // I
  Profile_Element e{};
  const PLO_Init_Options o{0x123456, 0.002, 120, 0.01, 0.9};
  EXPECT_EQ(Is_DWQB_PLO_Applicable(&d, &e, "    "), 1);
  EXPECT_EQ(Init_DWQB_PLO_Model(&o, &d, &e, "    "), 4);
  EXPECT_EQ(e.method_code(), 0x23456 | 0x1000000);
  const float* m = e.method_data();
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[1], 1.0f);
  EXPECT_EQ(m[2], 0.002f);
  EXPECT_EQ(m[3], 120.0f);
  EXPECT_EQ(m[4], 0.01f);
  EXPECT_EQ(m[5], 0.9f);
  d.v[5] = 11;  // a flat bar is never marked
  EXPECT_EQ(Init_DWQB_PLO_Model(&o, &d, &e, "    "), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i], 0.0f);
  Set_DWQB_Force_Thick_Walled(0);
  d.v[5] = 99;
  EXPECT_EQ(Init_DWQB_PLO_Model(nullptr, &d, &e, "    "), 2);
  Set_DWQB_Force_Thick_Walled(forced);
}

}  // namespace
