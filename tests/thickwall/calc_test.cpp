// Main calculation of the thick-walled model by both methods: the model
// checks, the small models against their hand values, the transfer into the
// profile record with its point tables and the given values.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "small_models.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

// Builds fn into a reset profile record and runs the main calculation with
// the profile flags given.
int Calculate(void (*fn)(), std::uint32_t flags) {
  Reset_Profile_Record();
  Current_Profile().flags = flags;
  fn();
  return Calc_DWQB_Results();
}

constexpr std::uint32_t kThick = kProfileThickWalled;

void Chain_Of(int lines) {
  for (int i = 0; i <= lines; ++i) New_DWQB_Node(i + 1, i, 0);
  for (int i = 0; i < lines; ++i) Add_DWQB_Line(i + 1, i + 1, i + 2, 0.5);
}

}  // namespace

TEST(DwqbCalc, ModelChecks) {
  struct Case {
    const char* name;
    std::function<void()> build;
    std::uint32_t flags;
    int code;
  };
  const std::vector<Case> cases = {
      {"empty model", [] {}, 0, DWQB_ERR_EMPTY},
      {"nodes without lines", [] { New_DWQB_Node(1, 0, 0); }, 0, DWQB_ERR_EMPTY},
      {"two nodes at one place", [] {
         New_DWQB_Node(1, 1, 1);
         New_DWQB_Node(2, 1, 1);
         Add_DWQB_Line(1, 1, 2, 1.0);
       }, kThick, DWQB_ERR_ZERO_LENGTH},
      {"thickness 0", [] {
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 10, 0);
         Add_DWQB_Line(1, 1, 2, 0.0);
       }, 0, DWQB_ERR_THICKNESS},
      {"thickness 0 after a line of length 0", [] {
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 10, 0);
         Add_DWQB_Line(1, 1, 1, 1.0);
         Add_DWQB_Line(2, 1, 2, 0.0);
       }, 0, DWQB_ERR_ZERO_LENGTH},
      {"two walls, line method", small_models::Two_Walls, 0, DWQB_ERR_NOT_CONNECTED},
      {"two walls, thick-walled method", small_models::Two_Walls, kThick, 0},
      {"101 lines, thick-walled method", [] { Chain_Of(101); }, kThick, DWQB_ERR_PROFILE_TABLES},
      {"100 lines, line method", [] {
         for (int i = 0; i < 100; ++i) New_DWQB_Node(i + 1, 10 * std::cos(i * M_PI / 50), 10 * std::sin(i * M_PI / 50));
         for (int i = 0; i < 100; ++i) Add_DWQB_Line(i + 1, i + 1, (i + 1) % 100 + 1, 0.5);
       }, kProfileOwnBending, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Profile_Record();
    Current_Profile().flags = c.flags;
    c.build();
    EXPECT_EQ(Calc_DWQB_Results(), c.code);
    EXPECT_EQ(Calc_DWQB_Results(), c.code);  // kept with the model
  }
  // two separate walls: two parts
  ASSERT_EQ(Calculate(small_models::Two_Walls, kThick), 0);
  EXPECT_EQ(Get_DWQB_Current_Section_Values().n_parts, 2);
  Reset_Profile_Record();
}

TEST(DwqbCalc, SmallModelsByBothMethods) {
  // thin-walled closed forms: the line method takes every wall along its
  // centreline, the thick-walled method integrates the true walls (1 %)
  struct Case {
    const char* name;
    void (*build)();
    double A_thin, I_T, y_m, I_w;  // NaN: not checked
  };
  const double d = small_models::kIh - small_models::kItf;
  const double I_area = 2 * 10 * small_models::kItf + small_models::kItw * 2 * small_models::kIzf;
  const double I_T_I = (2 * 10 * std::pow(small_models::kItf, 3) + 2 * small_models::kIzf * std::pow(small_models::kItw, 3)) / 3;
  const std::vector<Case> cases = {
      {"L", small_models::L_Angle, 20, 20.0 / 3, NAN, NAN},
      {"channel", small_models::Channel, 40, 40.0 / 3, -3 * 100.0 / (6 * 10 + 20), 1000.0 * 400 * 70 / 960},
      {"thin I", small_models::I_Section, I_area, I_T_I, 0, small_models::kItf * 1000 * d * d / 24},
      {"box", small_models::Box, 40, 40.0 / 3 + 4 * 100.0 * 100 / 40, 0, NAN},
      // two cells sharing the web: [[40, −10], [−10, 40]] q = [200, 200], q = 20/3
      {"two-cell box", small_models::Two_Cell_Box, 70, 70.0 / 3 + 2 * (200.0 / 30) * 200, 0, NAN},
  };
  const Profile_Record& p = Current_Profile();
  for (const Case& c : cases) {
    for (std::uint32_t method : {0u, kThick}) {
      SCOPED_TRACE(std::string(c.name) + (method ? " thick-walled" : " line method"));
      ASSERT_EQ(Calculate(c.build, method), 0);
      EXPECT_EQ(DWQB_Last_Method_Thick(), method ? 1 : 0);
      const double tol = method ? 0.01 : 1e-9;
      if (!method) {
        EXPECT_NEAR(p.A, c.A_thin, 1e-9);
      }
      EXPECT_NEAR(p.I_T, c.I_T, tol * c.I_T);
      if (!std::isnan(c.y_m)) {
        EXPECT_NEAR(p.y_m, c.y_m, std::fmax(tol * std::fabs(c.y_m), method ? 0.05 : 1e-9));
      }
      if (!std::isnan(c.I_w)) {
        EXPECT_NEAR(p.I_w, c.I_w, tol * c.I_w);
      }
    }
  }
  // the box's one cell in both methods
  ASSERT_EQ(Calculate(small_models::Box, 0), 0);
  EXPECT_EQ(p.n_cells, 1);
  ASSERT_EQ(Calculate(small_models::Box, kThick), 0);
  EXPECT_EQ(p.n_cells, 1);
  Reset_Profile_Record();
}

TEST(DwqbCalc, StripPointTablesByBothMethods) {
  // strip 10 × 1 along y: σ_N = 1/A, bending across it σ = ±(t/2)/I_1 on
  // the faces (I_1 = L t³/12), St. Venant τ = ∓t/I_T with I_T = L t³/3
  const Profile_Record& p = Current_Profile();
  for (std::uint32_t method : {kProfileOwnBending, kThick}) {
    SCOPED_TRACE(method == kThick ? "thick-walled" : "line method");
    ASSERT_EQ(Calculate(small_models::Strip, method), 0);
    ASSERT_EQ(Store_DWQB_Profile_Values(), 0);
    EXPECT_EQ(p.n_lines, 1);
    EXPECT_EQ(p.n_result_points, 33);
    const double I1 = 10.0 / 12, IT = 10.0 / 3;
    EXPECT_NEAR(p.I_1, I1, 1e-9);
    EXPECT_NEAR(p.I_T, IT, 1e-9);
    for (int k : {0, 5, 10}) {
      const int c = Profile_Point(0, k, 0), f1 = Profile_Point(0, k, 1), f2 = Profile_Point(0, k, 2);
      EXPECT_NEAR(p.sig_N[c], 0.1, 1e-12);
      EXPECT_NEAR(p.sig_N[f1], 0.1, 1e-12);
      EXPECT_NEAR(p.sig_M1[c], 0.0, 1e-12);
      EXPECT_NEAR(p.pt_z[f1], 0.5, 1e-12);
      EXPECT_NEAR(p.pt_z[f2], -0.5, 1e-12);
      EXPECT_NEAR(p.sig_M1[f1], 0.5 / I1, 1e-9);
      EXPECT_NEAR(p.sig_M1[f2], -0.5 / I1, 1e-9);
      EXPECT_NEAR(p.tau_T[c], 0.0, 1e-12);
      EXPECT_NEAR(p.tau_T[f1], -1.0 / IT, 1e-9);
      EXPECT_NEAR(p.tau_T[f2], 1.0 / IT, 1e-9);
      EXPECT_NEAR(p.pt_y[c], k, 1e-12);
      EXPECT_NEAR(p.pt_t[c], 1.0, 1e-12);
    }
    // bending about the strong axis: ±L/2 / (t L³/12) at the ends
    EXPECT_NEAR(std::fabs(p.sig_M2[Profile_Point(0, 0, 0)]), 5 / (1000.0 / 12), 1e-9);
    // the shear flow of a unit force along the strip peaks at 1.5 / L in the middle
    EXPECT_NEAR(std::fabs(p.tau_V2[Profile_Point(0, 5, 0)]) + std::fabs(p.tau_V1[Profile_Point(0, 5, 0)]), 0.15, 1e-9);
    EXPECT_NEAR(p.W_pl_2, 1.0 * 10 * 10 / 4, 1e-9);  // the rectangle's t L² / 4
    ASSERT_EQ(Store_Plate_Part_Data(), 0);
    EXPECT_EQ(p.line_support[0], -2);  // both edges free: no plate check
  }
  Reset_Profile_Record();
}

TEST(DwqbCalc, IPointTablesAreMyOverI) {
  // σ = M z / I_1 at the outer face of the top flange (z = h/2 = 10) and on
  // the centreline of the web; I_1 by hand: the thin I of the line method
  // 2 b t_f z_f² + t_w (2 z_f)³ / 12, the true I of the thick-walled method
  // from its rectangles
  const Profile_Record& p = Current_Profile();
  small_models::Sums true_I;
  for (const small_models::Rect& r : small_models::All()[3].rects) true_I.Add(r);
  const double zf = small_models::kIzf;
  const double thin_I = 2 * 10 * small_models::kItf * zf * zf + small_models::kItw * std::pow(2 * zf, 3) / 12;
  for (std::uint32_t method : {0u, kThick}) {
    SCOPED_TRACE(method ? "thick-walled" : "line method");
    ASSERT_EQ(Calculate(small_models::I_Section, method), 0);
    ASSERT_EQ(Store_DWQB_Profile_Values(), 0);
    const double I1 = method ? true_I.I_m() : thin_I;
    EXPECT_NEAR(p.I_1, I1, 1e-9 * I1);
    const int outer = Profile_Point(0, 5, 1);  // line 1 runs along +y: v = +1 is above
    // (the line method works on the outline table's single-precision nodes)
    EXPECT_NEAR(p.pt_z[outer], 10, 1e-6);
    EXPECT_NEAR(p.sig_M1[outer], 10 / I1, 1e-6 / I1);
    const int web = Profile_Point(4, 8, 0);  // web from z = −z_f up to z_f
    EXPECT_NEAR(p.pt_z[web], -zf + 0.8 * 2 * zf, 1e-6);
    EXPECT_NEAR(p.sig_M1[web], p.pt_z[web] / I1, 1e-6 / I1);
    EXPECT_NEAR(p.sig_N[web], 1 / p.A, 1e-15);
    // plastic moduli of the walls on their centrelines: flanges at z_f, the
    // web halves at z_f / 2; about z the flange halves at b / 4
    EXPECT_NEAR(p.W_pl_1, 2 * 10 * small_models::kItf * zf + small_models::kItw * zf * zf, 1e-9);
    EXPECT_NEAR(p.W_pl_2, 2 * small_models::kItf * 10 * 10 / 4, 1e-9);
  }
  Reset_Profile_Record();
}

TEST(DwqbCalc, TubePointTablesFollowTheArcs) {
  // the upper half circle at its crown: centre line at z = R, outer face at
  // R + t/2; σ = M z / I with the annulus' I (the outline is drawn in chords)
  const Profile_Record& p = Current_Profile();
  ASSERT_EQ(Calculate(small_models::Tube, kThick), 0);
  ASSERT_EQ(Store_DWQB_Profile_Values(), 0);
  const double I = small_models::Tube_I();
  EXPECT_NEAR(p.I_1, I, 0.01 * I);
  const int centre = Profile_Point(1, 5, 0), outer = Profile_Point(1, 5, 1), inner = Profile_Point(1, 5, 2);
  EXPECT_NEAR(p.pt_z[centre], small_models::kTubeR, 1e-9);
  EXPECT_NEAR(p.pt_z[outer], small_models::kTubeR + 0.5, 1e-3);
  EXPECT_NEAR(p.pt_z[inner], small_models::kTubeR - 0.5, 1e-3);
  EXPECT_NEAR(p.sig_M1[outer], p.pt_z[outer] / p.I_1, 1e-12);
  EXPECT_NEAR(p.sig_N[inner], 1 / p.A, 1e-15);
  // the closed tube's St. Venant flow: 1 / (2 A_m) over t on the centre line
  EXPECT_NEAR(std::fabs(p.tau_T[centre]), 1 / (2 * M_PI * 25), 0.01 / (2 * M_PI * 25));
  Reset_Profile_Record();
}

TEST(DwqbCalc, GivenValuesOverrideOnlyTheTransfer) {
  const Profile_Record& p = Current_Profile();
  ASSERT_EQ(Calculate(small_models::I_Section, kThick), 0);
  DWQB_Section_Values computed;
  ASSERT_EQ(Get_DWQB_Section_Values(&computed), 1);
  const double IT = computed.v[69], Iw = computed.v[60], Wpl = p.W_pl_1;
  EXPECT_NEAR(p.I_T, IT, 1e-12);
  EXPECT_NEAR(computed.v[21], p.A, 1e-12);

  struct Case {
    std::uint32_t flag;
    std::function<void(Profile_Record&)> give;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {kProfileGivenValues, [](Profile_Record& q) {
         q.A = 50, q.y_s = q.z_s = q.alpha = 0, q.I_1 = 3000, q.I_2 = 200;
         q.W_1_pos = 300, q.W_1_neg = -300, q.W_2_pos = 40, q.W_2_neg = -40;
       }, [&] {
         EXPECT_EQ(p.A, 50);
         EXPECT_EQ(p.I_m, 3000);  // at the origin with angle 0: I_1, I_2 directly
         EXPECT_EQ(p.I_yy, 3000);
         EXPECT_EQ(p.I_n, 200);
         EXPECT_EQ(p.W_1_pos, 300);
         EXPECT_EQ(p.W_2_neg, -40);
       }},
      {kProfileGivenIT, [](Profile_Record& q) { q.I_T = 50; }, [&] { EXPECT_EQ(p.I_T, 50); }},
      {kProfileGivenIw, [](Profile_Record& q) { q.I_w = 20000; }, [&] {
         EXPECT_EQ(p.I_w, 20000);
         EXPECT_GE(p.I_w_s, 20000);
       }},
      {kProfileGivenWpl, [](Profile_Record& q) { q.W_pl_1 = 123, q.W_pl_2 = 45; }, [&] {
         EXPECT_EQ(p.W_pl_1, 123);
         EXPECT_EQ(p.W_pl_2, 45);
       }},
      {kProfileGivenShearCentre, [](Profile_Record& q) { q.y_m = 1, q.z_m = 2, q.I_w_s = 7, q.r_omega = 3; }, [&] {
         EXPECT_EQ(p.y_m, 1);
         EXPECT_EQ(p.z_m, 2);
         EXPECT_EQ(p.I_w_s, 7);
         EXPECT_EQ(p.r_omega, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    Reset_Profile_Record();
    Profile_Record& q = Current_Profile();
    q.flags = kThick | c.flag;
    c.give(q);
    small_models::I_Section();
    ASSERT_EQ(Calc_DWQB_Results(), 0);
    c.check();
    DWQB_Section_Values raw;
    ASSERT_EQ(Get_DWQB_Section_Values(&raw), 1);
    EXPECT_NEAR(raw.v[69], IT, 1e-9);  // the record without the given values
    EXPECT_NEAR(raw.v[60], Iw, 1e-9);
    EXPECT_NEAR(raw.v[53], 0.0, 1e-9);
  }
  EXPECT_GT(Wpl, 0.0);
  // after a line-method run there is no result tree: an all-zero record
  ASSERT_EQ(Calculate(small_models::I_Section, 0), 0);
  DWQB_Section_Values none;
  none.v[0] = 1;
  EXPECT_EQ(Get_DWQB_Section_Values(&none), 0);
  EXPECT_EQ(none.v[0], 0.0);
  EXPECT_EQ(Get_DWQB_Section_Values(nullptr), 0);
  Reset_Profile_Record();
}

TEST(DwqbCalc, StandaloneInvalidatesTheProfileCache) {
  Profile_Cache_Key().type = 1;
  Reset_Profile_Record();
  small_models::Strip();
  EXPECT_EQ(Calc_DWQB_Standalone(), 0);
  EXPECT_EQ(Profile_Cache_Key().type, kProfileTypeNone);
  Reset_Profile_Record();
}

#if defined(__SANITIZE_ADDRESS__)
#define STAIRS_CALC_TEST_ASAN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAIRS_CALC_TEST_ASAN 1
#endif
#endif

#ifndef STAIRS_CALC_TEST_ASAN
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {
// In a child process whose address space is capped just above its use: the
// line method's work arrays of a long chain cannot be had, and the run says
// so with code 7 instead of succeeding with fewer results.
[[noreturn]] void Line_Method_Without_Memory() {
  Reset_Profile_Record();
  Chain_Of(4000);
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  const rlim_t cap = static_cast<rlim_t>(pages) * 4096 + (32u << 10);
  const rlimit lim{cap, cap};
  if (pages <= 0 || setrlimit(RLIMIT_AS, &lim) != 0) std::_Exit(2);
  const int r = Calc_DWQB_Results();
  std::_Exit(r == DWQB_ERR_NO_MEMORY && Get_DWQB_Error() == DWQB_ERR_NO_MEMORY ? 7 : 10 + r);
}
}  // namespace

TEST(DwqbCalcDeathTest, WorkArraysBeyondMemoryGiveCodeSeven) {
  EXPECT_EXIT(Line_Method_Without_Memory(), testing::ExitedWithCode(7), "");
}
#endif
