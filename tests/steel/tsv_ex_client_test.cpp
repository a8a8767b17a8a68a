// The extended partial internal forces method through the installed client,
// against closed forms, the plain partial internal forces method (a lower
// bound), the strain iteration of the normal stresses (an upper bound), a
// hand calculation of a channel under a bimoment and the equilibrium of the
// reported partial forces.

#include "steel/tsv_ex_client.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "steel/plastic_limit.hpp"
#include "steel/tsv.hpp"
#include "steel/tsv_ex.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/small_models.hpp"

namespace {

constexpr double kF = 23.5;  // kN/cm²
constexpr double kTau = kF / 1.7320508075688772;
const double kMaterial[2] = {kF, kF};
const double kPloMaterial[kPloMaterialCount] = {kF, kF, 21000, 150, 0, 0, 0};

class TsvExClient : public test_support::ModuleStateTest<test_support::Profile_Record> {
 protected:
  void TearDown() override {
    Free_TSV_EX_Lines(lines_);
    With_Module_State::TearDown();
  }
  static void Build(const std::function<void()>& model) {
    Clear_DWQB_Model();
    Reset_Profile_Record();
    Current_Profile().flags = kProfileThickWalled;
    model();
    ASSERT_EQ(Calc_DWQB_Results(), 0);
  }
  // The method with the options of the profile record and the given flags.
  double Factor(const double* forces, std::uint32_t flags = 0) {
    TSV_EX_Options o{};
    const Profile_Record& p = Current_Profile();
    o.flags = flags, o.alpha = p.alpha, o.y_S = p.y_s, o.z_S = p.z_s, o.y_M = p.y_m, o.z_M = p.z_m, o.L = 100;
    r_ = TSV_EX_Result{};
    EXPECT_EQ(Calc_TSV_EX(forces, kMaterial, &o, &r_, &lines_), 1);
    EXPECT_TRUE(r_.flags & kTsvExValid);
    if (r_.f_pl > 0) {
      EXPECT_NEAR(r_.U_pl * r_.f_pl, 1.0, 1e-12);
    }
    return r_.f_pl;
  }
  // The partial forces of the lines reproduce the section forces (moments
  // about the model's origin; straight lines), and no line is used beyond
  // U_pl.
  void Expect_Equilibrium(const double* f, bool warping) const {
    ASSERT_NE(lines_, nullptr);
    const Profile_Record& p = Current_Profile();
    const double c = std::cos(p.alpha), s = std::sin(p.alpha);
    const double Vy = f[1] * c - f[2] * s, Vz = f[2] * c + f[1] * s;
    const double My = f[4] * c - f[5] * s + p.z_s * f[0], Mz = f[4] * s + f[5] * c - p.y_s * f[0];
    double N = 0, SMy = 0, SMz = 0, SVy = 0, SVz = 0, T = 0;
    for (int i = 0; i < lines_->count; ++i) {
      const TSV_EX_Line& l = lines_->records[i];
      N += l.N, SMy += l.z_s * l.N + l.M_y, SMz += -l.y_s * l.N + l.M_z;
      SVy += l.V_y, SVz += l.V_z;
      // A plate's shear force acts along its centreline.
      const DWQB_Node* a = Find_DWQB_Line(l.id)->node_a;
      T += l.T + (a->y - p.y_m) * l.V_z - (a->z - p.z_m) * l.V_y;
      EXPECT_LE(l.U, r_.U_pl * (1 + 1e-9)) << l.id;
      EXPECT_GE(l.U, std::max(l.U_sigma, l.U_tau) - 1e-12) << l.id;
    }
    const double scale = 1e-6 * (std::fabs(f[0]) + std::fabs(My) + std::fabs(Mz) + std::fabs(Vy) + std::fabs(Vz) +
                                 std::fabs(f[3]) + std::fabs(f[6]) + 1);
    EXPECT_NEAR(N, f[0], scale);
    EXPECT_NEAR(SMy, My, scale);
    EXPECT_NEAR(SMz, Mz, scale);
    EXPECT_NEAR(SVy, Vy, scale);
    EXPECT_NEAR(SVz, Vz, scale);
    EXPECT_NEAR(T, f[3] + f[6], scale);
    if (warping) {
      EXPECT_NEAR(r_.B_pl, r_.f_pl * f[7], 1e-6 * (std::fabs(r_.B_pl) + 1));
    }
  }

  TSV_EX_Result r_{};
  TSV_EX_Lines* lines_ = nullptr;
};

// A plate of 10 × 1 along y.
void Plate() { small_models::Strip(); }

TEST_F(TsvExClient, InstalledWhenTheSteelLibraryStarts) {
  EXPECT_EQ(Get_DWQB_Client(), &TSV_EX_DWQB_Client);
}

TEST_F(TsvExClient, ClosedForms) {
  // The I of 20 × 10, web 0.56, flanges 0.85, without fillets: A and W_pl,y
  // from its rectangles.
  Build(small_models::I_Section);
  const double A = 2 * 10 * 0.85 + 18.3 * 0.56, Wpl = 10 * 0.85 * 19.15 + 0.56 * 18.3 * 18.3 / 4;
  const double N[8] = {-150, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(Factor(N), A * kF / 150, 1e-5 * A * kF / 150);
  Expect_Equilibrium(N, false);
  const double M[8] = {0, 0, 0, 0, 1000, 0, 0, 0};
  EXPECT_NEAR(Factor(M), Wpl * kF / 1000, 1e-4 * Wpl * kF / 1000);
  Expect_Equilibrium(M, false);
  EXPECT_NEAR(r_.M_lim, r_.f_pl * 1000, 1e-9);

  // One plate b 10, t 1: N_pl = b t f, M_pl = t b² f/4 in its plane and
  // b t² f/4 across, V_pl = b t f/√3.
  Build(Plate);
  const double Npl = 10 * kF, Mpl = 25 * kF, Mpl_t = 2.5 * kF, Vpl = 10 * kTau;
  // λ on M/M_pl + (N/N_pl)² = 1: a λ² + b λ − 1 = 0.
  auto root = [](double a, double b) { return (-b + std::sqrt(b * b + 4 * a)) / (2 * a); };
  struct Case {
    const char* what;
    double forces[8];
    double expected;
  };
  const Case cases[] = {
      {"N and M in the plane", {100, 0, 0, 0, 0, 300, 0, 0}, root(std::pow(100 / Npl, 2), 300 / Mpl)},
      {"N and M across", {-60, 0, 0, 0, 20, 0, 0, 0}, root(std::pow(60 / Npl, 2), 20 / Mpl_t)},
      {"pure shear, tau = f/sqrt3", {0, 40, 0, 0, 0, 0, 0, 0}, Vpl / 40},
      {"N and V: sigma² + 3 tau² = f²", {120, 50, 0, 0, 0, 0, 0, 0},
       1 / std::sqrt(std::pow(120 / Npl, 2) + std::pow(50 / Vpl, 2))},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(Factor(k.forces), k.expected, 1e-5 * k.expected) << k.what;
    Expect_Equilibrium(k.forces, false);
  }
  // The plate at its limit in pure shear: U_tau = U = U_pl.
  const double V[8] = {0, 40, 0, 0, 0, 0, 0, 0};
  Factor(V);
  EXPECT_NEAR(lines_->records[0].U_tau, r_.U_pl, 1e-9);
  EXPECT_NEAR(lines_->records[0].U_sigma, 0, 1e-9);
  EXPECT_NEAR(lines_->records[0].V_y, 40, 1e-9);

  // A closed cell in pure torsion carries the circulating flow t f/√3 round
  // its centreline: T_pl = 2 A_m t f/√3 (A_m = 10 × 10).
  Build(small_models::Box);
  const double T[8] = {0, 0, 0, 100, 0, 0, 0, 0};
  EXPECT_NEAR(Factor(T), 2 * 100 * 1 * kTau / 100, 1e-5 * 2 * 100 * kTau / 100);
  Expect_Equilibrium(T, false);
  // The tube's arcs in pieces: the area of its 40-sided outline, and about
  // W_pl = 4/3 (r_a³ − r_i³) of the annulus (the pieces are straight plates).
  Build(small_models::Tube);
  const double Nt[8] = {100, 0, 0, 0, 0, 0, 0, 0}, Mt[8] = {0, 0, 0, 0, 1000, 0, 0, 0};
  EXPECT_NEAR(Factor(Nt), small_models::Tube_Polygon_Area() * kF / 100, 1e-5 * kF);
  EXPECT_EQ(lines_->count, 16);
  EXPECT_EQ(lines_->records[3].piece, 3);
  const double Wt = 4.0 / 3 * (std::pow(5.5, 3) - std::pow(4.5, 3));
  EXPECT_NEAR(Factor(Mt), Wt * kF / 1000, 0.01 * Wt * kF / 1000);

  // Shear across a single plate cannot be carried; no load at all gives
  // the largest factor.
  Build(Plate);
  const double across[8] = {0, 0, 10, 0, 0, 0, 0, 0}, none[8] = {};
  EXPECT_EQ(Factor(across), 0.0);
  EXPECT_EQ(r_.U_pl, 1e6);
  EXPECT_EQ(Factor(none), 1e6);
}

// Plate models of the plain method for the small sections (the true
// walls: flanges through, webs between them).
TSV_Section I_Plates() {
  TSV_Section s{};
  s.type = TSV_TWO_FLANGES;
  s.z_o = -small_models::kIzf, s.b_o = 10, s.t_o = 0.85;
  s.z_u = small_models::kIzf, s.b_u = 10, s.t_u = 0.85;
  s.h_s = 18.3, s.t_s = 0.56;
  return s;
}
TSV_Section Channel_Plates() {
  TSV_Section s{};
  s.type = TSV_TWO_FLANGES;
  s.y_o = 4.75, s.z_o = -10, s.b_o = 10.5, s.t_o = 1;
  s.y_u = 4.75, s.z_u = 10, s.b_u = 10.5, s.t_u = 1;
  s.h_s = 19, s.t_s = 1;
  return s;
}
TSV_Section Angle_Plates() {
  TSV_Section s{};
  s.type = TSV_ONE_FLANGE;
  s.y_o = 4.75, s.z_o = 0, s.b_o = 10.5, s.t_o = 1;
  s.y_s = 0, s.z_s = 5.25, s.h_s = 9.5, s.t_s = 1;
  s.y_R = 0, s.z_R = 5.25;
  return s;
}

TEST_F(TsvExClient, BetweenThePlainMethodAndTheStrainIteration) {
  struct Case {
    const char* what;
    void (*model)();
    TSV_Section (*plates)();  // null: the plain method has no model
    double forces[8];
  };
  const Case cases[] = {
      {"I: N, M_y, V_z", small_models::I_Section, I_Plates, {-200, 0, 40, 0, 1500, 0, 0, 0}},
      {"I: M_y, M_z, V_y, T_p", small_models::I_Section, I_Plates, {0, 20, 0, 30, 1200, 250, 0, 0}},
      {"I: N, M_z, B", small_models::I_Section, I_Plates, {100, 0, 0, 0, 0, 200, 0, 2000}},
      {"I: M_y, V_y, T_s, B", small_models::I_Section, I_Plates, {0, 15, 0, 0, 800, 0, 40, 1500}},
      {"channel: N, M_y, V_z", small_models::Channel, Channel_Plates, {150, 0, 30, 0, 1500, 0, 0, 0}},
      {"channel: M_y, M_z, B", small_models::Channel, Channel_Plates, {0, 0, 0, 0, 1200, -300, 0, 4000}},
      {"angle: N, M_1, M_2", small_models::L_Angle, Angle_Plates, {80, 0, 0, 0, 300, -100, 0, 0}},
      {"angle: M_1, V_2, T_p", small_models::L_Angle, Angle_Plates, {0, 0, 20, 15, 400, 0, 0, 0}},
      {"box: N, M_y, M_z, V, T_p", small_models::Box, nullptr, {100, 10, 20, 100, 300, 100, 0, 0}},
      {"box: M_y, M_z", small_models::Box, nullptr, {0, 0, 0, 0, -500, 300, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Build(k.model);
    const Profile_Record& p = Current_Profile();
    const double f_pl = Factor(k.forces);
    const bool warping = !(r_.flags & kTsvExWithoutWarping);
    Expect_Equilibrium(k.forces, warping);
    if (k.plates) {
      TSV_Section s = k.plates();
      s.alpha = p.alpha, s.y_S = p.y_s, s.z_S = p.z_s, s.y_M = p.y_m, s.z_M = p.z_m;
      const TSV_Material m{kF, kF};
      const TSV_Forces f{k.forces[0], k.forces[1], k.forces[2], k.forces[3],
                         k.forces[4], k.forces[5], k.forces[6], k.forces[7]};
      TSV_Result t{};
      ASSERT_EQ(Calc_TSV(&f, &m, &s, &t), 1);
      ASSERT_TRUE(t.flags & TSV_U_VALID);
      EXPECT_GE(f_pl, 1 / t.U);
    }
    // Shear and torsion only lower the factor of the normal forces, whose
    // exact limit the strain iteration finds (its tolerance, and the
    // warping ordinates fitted to the thick walls in their own way).
    double normal[8] = {k.forces[0], 0, 0, 0, k.forces[4], k.forces[5], 0, k.forces[7]};
    PLO_Options o{};
    o.flags = warping ? kPloWithWarping : kPloNoWarping;
    o.alpha = p.alpha, o.y_S = p.y_s, o.z_S = p.z_s, o.y_M = p.y_m, o.z_M = p.z_m, o.tol = 1e-4, o.L = 100;
    PLO_Result u{};
    ASSERT_EQ(Calc_DWQB_PLO(normal, kPloMaterial, &o, &u, nullptr), 1);
    EXPECT_LE(f_pl, u.f_pl * 1.002);
    EXPECT_LE(Factor(normal), u.f_pl * 1.002);
    EXPECT_GE(Factor(normal), f_pl);
  }
}

// Channel of centreline web 20 and flanges 10, walls 0.3: the shear centre
// lies e = 3 b² / (6 b + h) = 3.75 behind the web, the normalised warping
// is ω = e z on the web and ±(e h/2 − (h/2) y) on the flanges.  The plastic
// bimoment is f · min_c ∫|ω − c z| dA: per flange t ∫|(e − c) h/2 − (h/2) y|
// dy and on the web t |e − c| h²/4, i.e. with d = e − c in [0, b]
//   t (h/2)(d² + (b − d)²) + t d h²/4,
// smallest at d = b/2 − h/8 = 2.5: 875 t.  The stresses: web ±f about its
// middle (pure bending), each flange in tension over d and compressed over
// the rest.
TEST_F(TsvExClient, ChannelUnderABimomentAgainstTheHandCalculation) {
  Build([] { small_models::Channel_T(0.3); });
  const double B = 3000, Bpl = 875 * 0.3 * kF;
  const double forces[8] = {0, 0, 0, 0, 0, 0, 0, B};
  EXPECT_NEAR(Factor(forces), Bpl / B, 0.005 * Bpl / B);
  EXPECT_EQ(r_.flags & kTsvExWithoutWarping, 0u);
  Expect_Equilibrium(forces, true);
  // The web in pure bending at its limit, the flanges with N = ±(b − 2d) t f.
  const TSV_EX_Line* web = Find_TSV_EX_Line(lines_, 2);
  ASSERT_NE(web, nullptr);
  EXPECT_NEAR(web->N, 0, 1e-6);
  EXPECT_NEAR(web->U, r_.U_pl, 1e-6);
  EXPECT_NEAR(std::fabs(Find_TSV_EX_Line(lines_, 1)->N) * r_.f_pl, 5 * 0.3 * kF, 0.02 * 5 * 0.3 * kF);
  // Without the warping equilibrium the bimoment is not carried: the
  // unloaded section, and the report's imbalance is the whole of it.
  EXPECT_EQ(Factor(forces, kTsvExNoWarping), 1e6);
  EXPECT_TRUE(r_.flags & kTsvExWithoutWarping);
  EXPECT_EQ(r_.B_pl, 0.0);
}

}  // namespace
