// Section laws, section forces, root finders, ultimate and strain states
// and the reinforcement design of concrete sections.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>

#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// C25/30 (alpha_cc 0.85, gamma_c 1.5) and B500 (gamma_s 1.15), kN and m.
constexpr double kFcd = 0.85 * 25000.0 / 1.5;
constexpr double kFyd = 500000.0 / 1.15;

void Textbook_Steel(Section_Steel_Law* s) {
  s->fy_t = s->fy_c = kFyd;
  s->Es_t = s->Es_c = 2.0e8;
  s->k_t = s->k_c = 1.0;
  s->eps_su_t = 0.025;
  s->eps_su_c = 0.025;
}

// b = 1.0, h = 0.20, d = 0.17 (layers at 0.03 and 0.17).
Concrete_Section_Record Textbook_Rectangle() {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  r.concrete.fc = kFcd;
  r.top_layer_depth = 0.03;
  r.bottom_layer_depth = 0.17;
  Textbook_Steel(&r.steel_upper);
  Textbook_Steel(&r.steel_lower);
  Textbook_Steel(&r.steel_bars);
  Textbook_Steel(&r.steel_single);
  return r;
}

// Required steel of the parabola-rectangle block for mu (concrete at its
// ultimate strain): alpha_R = 17/21, k_a = 99/238.
double Block_Area(double M, double b, double d) {
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0;
  double mu = M / (b * d * d * kFcd);
  double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  return aR * xi * b * d * kFcd / kFyd;
}

}  // namespace

TEST(ConcreteLaws, ConcreteStressCases) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  Section_Concrete_Law law = r.concrete;
  EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, -0.001), -13125.0);
  EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, -0.002), -17500.0);
  EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, -0.005), -17500.0);
  EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, 0.0001), 0.0);
  law.fct = 2000.0;
  law.eps_ct_peak = 0.0001;
  law.eps_ct_limit = 0.0003;
  for (std::uint32_t type : {0u, 1u}) {
    law.law_type = type;
    EXPECT_NEAR(Calc_Concrete_Stress(&law, 0.00005), 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, 0.0002), 2000.0);
    EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, 0.0004), 0.0);
  }
  // the nonlinear curve with k = 2 is the parabola of exponent 2
  EXPECT_DOUBLE_EQ(Concrete_Law_EC2(1.0, 2.0, 0.3), 0.3 * 1.7);
  EXPECT_DOUBLE_EQ(Concrete_Law_Parabola(1.0, 2.0, 0.3), 1.0 - 0.7 * 0.7);
  law = r.concrete;
  law.strain_offset = 0.0005;
  EXPECT_DOUBLE_EQ(Calc_Concrete_Stress(&law, -0.0005), 0.0);
}

TEST(ConcreteLaws, SteelStressCases) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  Section_Steel_Law s = r.steel_lower;
  EXPECT_NEAR(Calc_Steel_Stress(&s, nullptr, 0.001), 210000.0, 1e-6);
  EXPECT_DOUBLE_EQ(Calc_Steel_Stress(&s, nullptr, 0.003), 500000.0);
  EXPECT_DOUBLE_EQ(Calc_Steel_Stress(&s, nullptr, -0.01), -500000.0);
  // just above the yield stress by less than 0.005 stays elastic
  double e = (500000.0 + 0.004) / 2.1e8;
  EXPECT_NEAR(Calc_Steel_Stress(&s, nullptr, e), 500000.004, 1e-6);
  s.k_t = 1.08;
  s.eps_su_t = 0.025;
  const double ey = 500000.0 / 2.1e8;
  EXPECT_NEAR(Calc_Steel_Stress(&s, nullptr, 0.025), 540000.0, 1e-6);
  EXPECT_NEAR(Calc_Steel_Stress(&s, nullptr, 0.05), 540000.0 + 0.025 * 40000.0 / (0.025 - ey),
              1e-6);
  Section_Steel_Law sub = r.steel_lower;
  sub.subtract_concrete = 1;
  EXPECT_DOUBLE_EQ(Calc_Steel_Stress(&sub, &r.concrete, -0.003), -482500.0);
  EXPECT_DOUBLE_EQ(Calc_Steel_Stress(&sub, nullptr, -0.003), -500000.0);
}

TEST(ConcreteShapes, DefaultsCircleRingAndT) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  EXPECT_DOUBLE_EQ(Calc_Section_Centroid(&r), 0.1);
  Build_T_Section(&r, 0.6, 0.2, 1.0, 0.3);
  EXPECT_NEAR(r.reference_axis, 0.2125, 1e-12);
  r.trapezoid_count = 0;
  EXPECT_DOUBLE_EQ(Calc_Section_Centroid(&r), 0.0);

  Init_Section_Record(&r);
  Make_Circle_Section(&r, 0.5, 0.0);
  const double a = 2.0 * kPi / 128.0;
  const double Rp = 0.5 * std::sqrt(a / std::sin(a));
  EXPECT_DOUBLE_EQ(r.total_depth, 2.0 * Rp);
  EXPECT_DOUBLE_EQ(Get_Circle_Top_Offset(), Rp - 0.5);
  double area = 0.0;
  for (int i = 0; i < r.trapezoid_count; ++i)
    area += (r.width_top[i] + r.width_bottom[i]) * (r.z_bottom[i] - r.z_top[i]) / 2.0;
  EXPECT_NEAR(area, kPi * 0.25, 1e-12);

  Make_Circle_Section(&r, 0.5, 0.3);
  double ring = 0.0;
  for (int i = 0; i < r.trapezoid_count; ++i)
    ring += (r.width_top[i] + r.width_bottom[i]) * (r.z_bottom[i] - r.z_top[i]) / 2.0;
  EXPECT_NEAR(ring, kPi * (0.25 - 0.09), 0.003);  // chords of a 128-gon hole

  // a section that is not a circle no longer carries the offset
  Init_Section_Record(&r);
  EXPECT_DOUBLE_EQ(Get_Circle_Top_Offset(), 0.0);
}

TEST(ConcreteForces, UniformAndTrianglePlanes) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  double N, M;
  Calc_Section_Forces(&r, nullptr, nullptr, 0, -0.002, -0.002, 0, &N, &M);
  EXPECT_NEAR(N, -3500.0, 1e-9);
  EXPECT_NEAR(M, 0.0, 1e-9);
  // parabola-rectangle block: -0.0035 at the top, +0.01 at the bottom
  Calc_Section_Forces(&r, nullptr, nullptr, 0, -0.0035, 0.01, 0, &N, &M);
  const double x = 0.2 * 0.35 / 1.35;
  const double Fc = 17.0 / 21.0 * x * 17500.0;
  EXPECT_NEAR(N, -Fc, 1e-6);
  EXPECT_NEAR(M, Fc * (0.1 - 99.0 / 238.0 * x), 1e-6);
  // with tension in the law, hogging is the mirror image of sagging
  r.concrete.fct = 2000.0;
  r.concrete.eps_ct_peak = 0.0001;
  r.concrete.eps_ct_limit = 0.0003;
  double N2, M2;
  Calc_Section_Forces(&r, nullptr, nullptr, 0, -0.001, 0.0005, 0, &N, &M);
  Calc_Section_Forces(&r, nullptr, nullptr, 0, 0.0005, -0.001, 0, &N2, &M2);
  EXPECT_NEAR(N, N2, 1e-9);
  EXPECT_NEAR(M, -M2, 1e-9);
  Calc_Concrete_Strip_Forces(&r.concrete, 1, r.z_top, r.z_bottom, r.width_slope,
                             r.width_intercept, -0.002, -0.002, 0.0, 0.0, &N, &M);
  EXPECT_EQ(N, 0.0);
  EXPECT_EQ(M, 0.0);
}

TEST(ConcreteForces, LayerLawsAndUnitArea) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  r.steel_lower.fy_t = 400000.0;  // only the lower layer yields earlier
  const double areas[2] = {1e-4, 1e-4};
  const double depths[2] = {0.16, 0.03};
  double N, M;
  // the bar at 0.16 takes steel_lower in layer mode 0, steel_bars otherwise
  Calc_Section_Forces(&r, areas, depths, 2, 0.01, 0.01, 0, &N, &M);
  EXPECT_NEAR(N, 1e-4 * (400000.0 + 500000.0), 1e-9);
  Calc_Section_Forces(&r, areas, depths, 2, 0.01, 0.01, 1, &N, &M);
  EXPECT_NEAR(N, 2e-4 * 500000.0, 1e-9);
  // bars that would have to push against a tensile target: A = 0
  Section_Steel_Law laws[2] = {r.steel_bars, r.steel_bars};
  double ss, ssl, sasl, Nc, Mc, Mt, A;
  double res = Calc_Unit_Area_Forces(&r, laws, depths, 2, -100.0, 0.01, 0.01, &ss, &ssl, &sasl,
                                     &Nc, &Mc, &Mt, &A);
  EXPECT_EQ(A, 0.0);
  EXPECT_NEAR(res, -100.0, 1e-9);
}

namespace {
double Cubic(double x, std::intptr_t) { return x * x * x - 2.0 * x - 5.0; }
double Zero_At_One(double x, std::intptr_t) { return x - 1.0; }
double Positive(double x, std::intptr_t) { return x * x + 1.0; }
double Bowl(double x, void*) { return (x - 0.7) * (x - 0.7) + 3.0; }
double Falling(double x, void*) { return x; }
}  // namespace

TEST(ConcreteRootFinders, BrentAndMinimiser) {
  int st = 0;
  double x = Find_Root_Brent(2.0, 3.0, Cubic, 100, 1e-14, 1e-13, 0, &st);
  EXPECT_NEAR(x, 2.0945514815423265, 1e-12);
  EXPECT_GE(st, 1);
  EXPECT_DOUBLE_EQ(Find_Root_Brent(1.0, 5.0, Zero_At_One, 100, 1e-12, 0.0, 0, &st), 1.0);
  EXPECT_EQ(st, 1);
  EXPECT_DOUBLE_EQ(Find_Root_Brent(-3.0, 1.0, Zero_At_One, 100, 1e-12, 0.0, 0, &st), 1.0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(Find_Root_Brent(-1.0, 1.0, Positive, 100, 1e-12, 0.0, 0, &st), 0.0);
  EXPECT_EQ(st, -3);
  EXPECT_EQ(Find_Root_Brent(2.0, 3.0, Cubic, 0, 1e-12, 0.0, 0, &st), 0.0);
  EXPECT_EQ(st, -2);
  // a bracket narrower than the x tolerance converges at once
  x = Find_Root_Brent_Known_Ends(0.999, -0.001, 1.0005, 0.0005, Zero_At_One, 10, 0.01, 0.0, 0,
                                 &st);
  EXPECT_EQ(st, -1);
  EXPECT_DOUBLE_EQ(x, 1.0005);

  double xm = 0.0, fm = 0.0;
  int it = 0;
  EXPECT_EQ(Minimise_Brent(Bowl, nullptr, 0.0, 2.0, 1e-9, 100, &xm, &fm, nullptr, &it, &st), 1);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(xm, 0.7, 1e-6);
  EXPECT_NEAR(fm, 3.0, 1e-12);
  double xr = 0.0;
  Minimise_Brent(Bowl, nullptr, 2.0, 0.0, 0.0, 100, &xr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NEAR(xr, 0.7, 1e-5);
  EXPECT_EQ(Minimise_Brent(Falling, nullptr, -1.0, 3.0, 1e-8, 200, &xm, nullptr, nullptr, nullptr,
                           &st),
            1);
  EXPECT_NEAR(xm, -1.0, 1e-6);
  EXPECT_EQ(Minimise_Brent(nullptr, nullptr, 0.0, 2.0, 0.0, 10, &xm, &fm, nullptr, nullptr, &st), 0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(xm, 1.0);
  EXPECT_EQ(fm, 0.0);
}

TEST(ConcreteUltimate, PolygonPhases) {
  double ea = 0.025, eb = 0.025;
  // from pure tension to uniform compression with a negative step
  int rc = 0, steps = 0;
  bool saw_cu = false, saw_c = false;
  while (rc == 0 && steps < 100000) {
    rc = Step_Ultimate_Polygon(&ea, &eb, 0.0, 0.17, 0.2, 0.2 * (1.0 - 2.0 / 3.5), 0.025, -0.002,
                               -0.0035, -0.0005);
    if (ea == -0.0035 && eb > 0.0) saw_cu = true;
    if (eb < 0.0 && rc == 0) saw_c = true;
    ++steps;
  }
  EXPECT_EQ(rc, -2);
  EXPECT_TRUE(saw_cu);
  EXPECT_TRUE(saw_c);
  EXPECT_DOUBLE_EQ(ea, -0.002);
  EXPECT_DOUBLE_EQ(eb, -0.002);
}

TEST(ConcreteUltimate, DoublyReinforcedAgainstHandPoint) {
  Concrete_Section_Record r = Textbook_Rectangle();
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  // hand point: -3.5 permille at the top, +10 permille at the lower layer
  const double k = 0.0135 / 0.17;
  const double x = 0.0035 / k;
  const double Fc = -17.0 / 21.0 * x * kFcd;
  const double e1 = -0.0035 + k * 0.03;
  const double F1 = e1 * 2.0e8 * 5e-4;
  const double F2 = kFyd * 5e-4;
  const double NR = Fc + F1 + F2;
  const double MR = Fc * (99.0 / 238.0 * x - 0.1) + F1 * (0.03 - 0.1) + F2 * (0.17 - 0.1);
  double lam, et, eb;
  ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 2, NR / 1.25, MR / 1.25, 0, &lam, &et,
                                       &eb),
            0);
  EXPECT_NEAR(lam, 1.25, 1.25e-3);
  EXPECT_NEAR(et, -0.0035, 2e-5);
  EXPECT_NEAR(et + (eb - et) * 0.17 / 0.2, 0.01, 2e-4);

  // pure bending: the plane where N vanishes
  ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 2, 0.0, 50.0, 0, &lam, &et, &eb), 0);
  double N, M;
  Calc_Section_Forces(&r, areas, depths, 2, et, eb, 0, &N, &M);
  EXPECT_NEAR(N, 0.0, 0.05);
  EXPECT_NEAR(lam, M / 50.0, 1e-3);
  // nothing in the load direction: tension on plain concrete
  Concrete_Section_Record plain = Textbook_Rectangle();
  EXPECT_EQ(Find_Ultimate_Strain_State(&plain, nullptr, nullptr, 0, 100.0, 1.0, 0, &lam, &et,
                                       &eb),
            2);
  EXPECT_EQ(lam, 0.0);
  EXPECT_EQ(Find_Ultimate_Strain_State(&plain, nullptr, nullptr, 0, 0.0, 0.0, 0, &lam, &et, &eb),
            0);
  EXPECT_EQ(lam, 1e100);
}

TEST(ConcreteStrainState, ReproducesForces) {
  Concrete_Section_Record r = Textbook_Rectangle();
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  struct Case {
    double N, M;
  } cases[] = {{0.0, 0.0}, {-100.0, 30.0}, {50.0, -20.0}, {-500.0, 0.0}, {0.0, 35.0}};
  for (const Case& c : cases) {
    double et, eb;
    int rc = Solve_Strain_State(&r, areas, depths, 2, c.N, c.M, 0, &et, &eb);
    ASSERT_EQ(rc, 0) << c.N << " " << c.M;
    double N, M;
    Calc_Section_Forces(&r, areas, depths, 2, et, eb, 0, &N, &M);
    EXPECT_NEAR(N, c.N, 0.0025) << c.N << " " << c.M;
    EXPECT_NEAR(M, c.M, 0.0025) << c.N << " " << c.M;
  }
  // a tensile force on a section without bars cannot be carried
  double et, eb;
  EXPECT_EQ(Solve_Strain_State(&r, nullptr, nullptr, 0, 100.0, 0.0, 0, &et, &eb), 1);
  // above the capacity (about 36 kNm) there is no plane on the yield
  // plateau; with hardening steel the plane lies beyond the ultimate strains
  EXPECT_EQ(Solve_Strain_State(&r, areas, depths, 2, 0.0, 45.0, 0, &et, &eb), 1);
  r.steel_lower.k_t = r.steel_upper.k_t = 1.08;
  EXPECT_EQ(Solve_Strain_State(&r, areas, depths, 2, 0.0, 38.0, 0, &et, &eb), 2);
  EXPECT_TRUE(et + (eb - et) * 0.17 / 0.2 > 1.001 * 0.025 || et < 1.001 * -0.0035);
}

TEST(ConcreteSection, InitSetsEveryByte) {
  // Callers build sections on the stack and the kept strain states compare
  // records byte for byte: what was in the memory before must not show.
  Concrete_Section_Record dirty, clean;
  std::memset(&dirty, 0xAB, sizeof dirty);
  std::memset(&clean, 0, sizeof clean);
  Init_Section_Record(&dirty);
  Init_Section_Record(&clean);
  EXPECT_EQ(std::memcmp(&dirty, &clean, sizeof dirty), 0);
}

TEST(ConcreteSection, InitForSolvesSetsWhatSolvesRead) {
  // Over dirty memory, every byte but the entries beyond the counts comes
  // out as from Init_Section_Record, padding included, and so does a solve.
  Concrete_Section_Record dirty, clean;
  std::memset(&dirty, 0xAB, sizeof dirty);
  Init_Section_Record_For_Solves(&dirty);
  Init_Section_Record(&clean);
  for (Concrete_Section_Record* r : {&dirty, &clean}) {
    Build_T_Section(r, 0.5, 0.15, 1.2, 0.3);
    r->single_bar_count = 1;
    r->single_bar_area[0] = 4e-4;
    r->single_bar_depth[0] = 0.45;
  }
  ASSERT_EQ(dirty.trapezoid_count, 2);
  const double areas[2] = {5e-4, 10e-4};
  const double depths[2] = {0.05, 0.45};
  double et[2], eb[2];
  Keep_Strain_States(false);
  ASSERT_EQ(Solve_Strain_State(&dirty, areas, depths, 2, -200.0, 150.0, 0, &et[0], &eb[0]), 0);
  ASSERT_EQ(Solve_Strain_State(&clean, areas, depths, 2, -200.0, 150.0, 0, &et[1], &eb[1]), 0);
  Keep_Strain_States(true);
  EXPECT_EQ(et[0], et[1]);
  EXPECT_EQ(eb[0], eb[1]);
  for (int k = dirty.trapezoid_count; k < kMaxTrapezoids; ++k) {
    dirty.z_top[k] = clean.z_top[k];
    dirty.z_bottom[k] = clean.z_bottom[k];
    dirty.width_top[k] = clean.width_top[k];
    dirty.width_bottom[k] = clean.width_bottom[k];
    dirty.width_slope[k] = clean.width_slope[k];
    dirty.width_intercept[k] = clean.width_intercept[k];
  }
  for (int j = dirty.single_bar_count; j < kMaxSingleBars; ++j) {
    dirty.single_bar_area[j] = clean.single_bar_area[j];
    dirty.single_bar_depth[j] = clean.single_bar_depth[j];
  }
  EXPECT_EQ(std::memcmp(&dirty, &clean, sizeof dirty), 0);
}

// The content of a record that designs and solves read decides whether two
// records are the same: every byte of them, padding included, and nothing
// of the entries beyond the counts; a copy of the content carries exactly it.
TEST(ConcreteSection, ContentIsTheBytesWithinTheCounts) {
  Concrete_Section_Record base;
  Init_Section_Record(&base);
  Build_T_Section(&base, 0.5, 0.15, 1.2, 0.3);
  base.single_bar_count = 2;
  base.single_bar_area[0] = base.single_bar_area[1] = 4e-4;
  base.single_bar_depth[0] = base.single_bar_depth[1] = 0.45;
  ASSERT_EQ(base.trapezoid_count, 2);
  struct Edit {
    const char* what;
    void (*apply)(Concrete_Section_Record&);
    bool same;
  } edits[] = {
      {"depth within", [](Concrete_Section_Record& r) { r.z_bottom[1] = 0.51; }, false},
      {"width within", [](Concrete_Section_Record& r) { r.width_intercept[1] = 0.31; }, false},
      {"reference axis", [](Concrete_Section_Record& r) { r.reference_axis += 1e-9; }, false},
      {"bar within", [](Concrete_Section_Record& r) { r.single_bar_depth[1] = 0.44; }, false},
      {"bar count", [](Concrete_Section_Record& r) { r.single_bar_count = 1; }, false},
      {"trapezoid count", [](Concrete_Section_Record& r) { r.trapezoid_count = 1; }, false},
      {"law", [](Concrete_Section_Record& r) { r.steel_single.k_c = 1.05; }, false},
      {"flags", [](Concrete_Section_Record& r) { r.design_flags |= 8u; }, false},
      {"padding", [](Concrete_Section_Record& r) { reinterpret_cast<unsigned char*>(&r)[4] = 1; },
       false},
      {"negative zero", [](Concrete_Section_Record& r) { r.z_top[0] = -0.0; }, false},
      {"depth beyond", [](Concrete_Section_Record& r) { r.z_top[2] = 0.7; }, true},
      {"widths beyond",
       [](Concrete_Section_Record& r) { r.width_top[63] = r.width_slope[2] = 3.0; }, true},
      {"bar beyond", [](Concrete_Section_Record& r) { r.single_bar_area[2] = 1.0; }, true},
  };
  for (const Edit& e : edits) {
    Concrete_Section_Record r = base;
    e.apply(r);
    EXPECT_EQ(Same_Section_Content(base, r), e.same) << e.what;
    EXPECT_EQ(Same_Section_Content(r, base), e.same) << e.what;
  }
  Concrete_Section_Record copy;
  std::memset(&copy, 0xAB, sizeof copy);
  Copy_Section_Content(&copy, base);
  EXPECT_TRUE(Same_Section_Content(copy, base));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
  EXPECT_EQ(bytes[offsetof(Concrete_Section_Record, z_top) + 2 * sizeof(double)], 0xAB);
  EXPECT_EQ(bytes[offsetof(Concrete_Section_Record, single_bar_depth) + 2 * sizeof(double)],
            0xAB);
  // what the copy does not touch is what the content leaves out
  Concrete_Section_Record full = base;
  Copy_Section_Content(&full, copy);
  EXPECT_EQ(std::memcmp(&full, &base, sizeof full), 0);
}

TEST(ConcreteStrainState, TellsWhetherTheLastAnswerIsKept) {
  // A caller uses an answer again only where a repeat would be answered
  // from the kept planes.
  Concrete_Section_Record r = Textbook_Rectangle();
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  double et = 0.0, eb = 0.0;
  Keep_Strain_States(true);
  EXPECT_FALSE(Last_Strain_State_Kept());  // switching forgets
  ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, -100.0, 30.0, 0, &et, &eb), 0);
  EXPECT_TRUE(Last_Strain_State_Kept());  // found from the first start
  double et2 = 0.0, eb2 = 0.0;
  ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, -100.0, 30.0, 0, &et2, &eb2), 0);
  EXPECT_TRUE(Last_Strain_State_Kept());  // answered from the kept plane
  EXPECT_EQ(et2, et);
  EXPECT_EQ(eb2, eb);
  Keep_Strain_States(false);
  ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, -100.0, 30.0, 0, &et2, &eb2), 0);
  EXPECT_FALSE(Last_Strain_State_Kept());  // nothing kept: a repeat solves again
  Keep_Strain_States(true);
}

TEST(ConcreteStrainState, RepeatedSolvesGiveTheFirstAnswer) {
  // Kept planes answer a repeated solve; they must be those a fresh solve
  // gives, for every section and load, and a changed section is solved anew.
  Concrete_Section_Record r = Textbook_Rectangle();
  Concrete_Section_Record stiff = r;
  stiff.steel_lower.k_t = stiff.steel_upper.k_t = 1.08;
  // entries beyond the counts are never read; those within them are
  Concrete_Section_Record tail = r;
  ASSERT_EQ(tail.trapezoid_count, 1);
  tail.z_top[3] = tail.width_intercept[5] = tail.single_bar_area[2] = 0.7;
  Concrete_Section_Record bar = r;
  bar.single_bar_count = 1;
  bar.single_bar_area[0] = 4e-4;
  bar.single_bar_depth[0] = 0.1;
  Concrete_Section_Record wide = r;
  wide.width_intercept[0] *= 1.2;
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  const double other_areas[2] = {5e-4, 8e-4};
  struct Case {
    const Concrete_Section_Record* rec;
    const double* areas;
    double N, M;
  } cases[] = {{&r, areas, -100.0, 30.0},  {&r, areas, 50.0, -20.0},   {&r, other_areas, -100.0, 30.0},
               {&stiff, areas, -100.0, 30.0}, {&r, areas, 0.0, 45.0},   {&stiff, areas, 0.0, 38.0},
               {&r, areas, -100.0, 30.0},  {&stiff, areas, 0.0, 38.0}, {&r, areas, 0.0, 38.0},
               {&tail, areas, -100.0, 30.0}, {&bar, areas, -100.0, 30.0},
               {&wide, areas, -100.0, 30.0}};
  struct Answer {
    int rc;
    double et, eb;
  };
  std::vector<Answer> fresh, kept;
  for (int keep = 0; keep < 2; ++keep) {
    Keep_Strain_States(keep != 0);
    for (int pass = 0; pass < 2; ++pass) {
      for (const Case& c : cases) {
        Answer a{};
        a.rc = Solve_Strain_State(c.rec, c.areas, depths, 2, c.N, c.M, 0, &a.et, &a.eb);
        (keep ? kept : fresh).push_back(a);
      }
    }
  }
  Keep_Strain_States(true);
  ASSERT_EQ(fresh.size(), kept.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(kept[i].rc, fresh[i].rc) << i;
    EXPECT_EQ(kept[i].et, fresh[i].et) << i;
    EXPECT_EQ(kept[i].eb, fresh[i].eb) << i;
  }
  EXPECT_NE(fresh[0].et, fresh[2].et);  // other bars, other plane
  EXPECT_NE(fresh[5].rc, fresh[8].rc);  // hardening steel: beyond the ultimate strains
  EXPECT_EQ(fresh[9].et, fresh[0].et);   // unread entries change nothing
  EXPECT_EQ(fresh[9].eb, fresh[0].eb);
  EXPECT_NE(fresh[10].eb, fresh[0].eb);  // a single bar carries its share
  EXPECT_NE(fresh[11].et, fresh[0].et);  // a wider section, a flatter plane
}

TEST(ConcreteDesign, TextbookSinglyReinforcedRectangle) {
  for (double M : {30.0, 40.0, 40.94}) {
    Concrete_Section_Record r = Textbook_Rectangle();
    Section_Design_Result res{};
    int rc = Design_Section(&r, 0.0, M, 1.0, 0, &res);
    ASSERT_LE(rc, 0) << M;
    const double As = Block_Area(M, 1.0, 0.17);
    EXPECT_NEAR(res.area_bottom, As, 0.01 * As) << M;
    EXPECT_NEAR(res.area_top, 0.0, 1e-7) << M;
    EXPECT_NEAR(res.area_total, res.area_top + res.area_bottom, 1e-12);
    EXPECT_NEAR(res.tension_resultant_depth, 0.17, 1e-9);
  }
  // design table of EN 1992-1-1: mu_Eds = 0.10 -> omega = 0.1055
  Concrete_Section_Record r = Textbook_Rectangle();
  Section_Design_Result res{};
  const double M = 0.10 * 0.17 * 0.17 * kFcd;
  ASSERT_LE(Design_Section(&r, 0.0, M, 1.0, 0, &res), 0);
  const double omega = res.area_bottom * kFyd / (0.17 * kFcd);
  EXPECT_NEAR(omega, 0.1055, 0.01 * 0.1055);
}

TEST(ConcreteDesign, ZeroLoadAndEqualLayers) {
  Concrete_Section_Record r = Textbook_Rectangle();
  Section_Design_Result res{};
  ASSERT_EQ(Design_Section(&r, 0.0, 0.0, 1.0, 0, &res), 0);
  EXPECT_EQ(res.area_total, 0.0);
  EXPECT_EQ(res.tension_resultant_depth, -1.0);
  EXPECT_EQ(res.concrete_resultant_depth, 0.0);

  // equal layers: the section with that area in both layers carries the load
  r = Textbook_Rectangle();
  ASSERT_LE(Design_Section(&r, -300.0, 30.0, 1.0, 1, &res), 0);
  EXPECT_DOUBLE_EQ(res.area_top, res.area_bottom);
  EXPECT_NEAR(res.area_total, 2.0 * res.area_top, 1e-12);
  const double areas[2] = {res.area_top, res.area_bottom};
  const double depths[2] = {0.03, 0.17};
  double lam, et, eb;
  ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 2, -300.0, 30.0, 1, &lam, &et, &eb), 0);
  EXPECT_NEAR(lam, 1.0, 0.01);
}

TEST(ConcreteDesign, RingSection) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  Textbook_Steel(&r.steel_bars);
  Textbook_Steel(&r.steel_lower);
  Textbook_Steel(&r.steel_upper);
  r.concrete.fc = kFcd;
  Make_Circle_Section(&r, 0.3, 0.0);
  r.outer_ring_radius = 0.25;
  Section_Design_Result res{};
  ASSERT_LE(Design_Section(&r, -500.0, 120.0, 1.0, 2, &res), 0);
  EXPECT_EQ(res.area_top, 0.0);
  EXPECT_EQ(res.inner_ring_fraction, 0.0);
  EXPECT_GT(res.area_total, 0.0);
  EXPECT_DOUBLE_EQ(r.top_layer_depth, r.reference_axis - 0.25);
  EXPECT_DOUBLE_EQ(r.bottom_layer_depth, r.reference_axis + 0.25);
  double areas[32], depths[32];
  for (int k = 0; k < 32; ++k) {
    areas[k] = res.area_total / 32.0;
    depths[k] = r.reference_axis + 0.25 * std::sin(k * 2.0 * kPi / 32.0);
  }
  double lam, et, eb;
  ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 32, -500.0, 120.0, 1, &lam, &et, &eb), 0);
  EXPECT_NEAR(lam, 1.0, 0.01);

  // another design in between must not leave a stale ring layout behind
  Concrete_Section_Record rect = Textbook_Rectangle();
  Section_Design_Result other{};
  Design_Section(&rect, 0.0, 30.0, 1.0, 0, &other);
  Section_Design_Result again{};
  ASSERT_LE(Design_Section(&r, -500.0, 120.0, 1.0, 2, &again), 0);
  EXPECT_NEAR(again.area_total, res.area_total, 1e-9);

  // inner ring of half the share: 16 bars, one third of the area inside
  r.inner_ring_radius = 0.15;
  r.inner_ring_share = 0.5;
  ASSERT_LE(Design_Section(&r, -500.0, 120.0, 1.0, 3, &res), 0);
  EXPECT_DOUBLE_EQ(res.inner_ring_fraction, 0.5);
}

TEST(ConcreteDesign, MinimumReinforcement) {
  Concrete_Section_Record r = Textbook_Rectangle();
  r.min_reinforcement_percent = 0.3;
  double areas[2] = {1e-5, 3e-5};
  const double depths[2] = {0.03, 0.17};
  Section_Design_Result res{};
  ASSERT_EQ(Apply_Minimum_Reinforcement(&r, areas, depths, 0, 1, 2, 0.0, 20.0, 0, 1.0, &res), 0);
  EXPECT_NEAR(areas[1] / areas[0], 3.0, 1e-9);
  EXPECT_GT(areas[0] + areas[1], 4e-5);
  EXPECT_TRUE(res.result_flags & kResultFlagMinimum);
  // the section with the raised areas reaches the required factor
  double lam, et, eb;
  Find_Ultimate_Strain_State(&r, areas, depths, 2, 0.0, 20.0, 0, &lam, &et, &eb);
  EXPECT_NEAR(res.safety_factor, lam, 1e-9);
  // zero areas under a positive moment all go to the lower layer
  double zero[2] = {0.0, 0.0};
  Section_Design_Result res2{};
  Apply_Minimum_Reinforcement(&r, zero, depths, 0, 1, 2, 0.0, 20.0, 0, 1.0, &res2);
  EXPECT_EQ(zero[0], 0.0);
  EXPECT_GT(zero[1], 0.0);
  // enough steel already: nothing changes
  double big[2] = {1e-3, 1e-3};
  Section_Design_Result res3{};
  EXPECT_EQ(Apply_Minimum_Reinforcement(&r, big, depths, 0, 1, 2, 0.0, 20.0, 0, 1.0, &res3), 0);
  EXPECT_EQ(big[0], 1e-3);
  EXPECT_EQ(res3.result_flags, 0u);
}

// The depth of the concrete resultant a design gives is that of the plane
// it ends on: the designed plane, or the plane of the minimum where the
// minimum reinforcement raised the areas.
TEST(ConcreteDesign, ConcreteResultantOfTheFinalPlane) {
  auto resultant = [](const Concrete_Section_Record& r, double et, double eb) {
    Section_Concrete_Law law = r.concrete;
    law.fct = law.eps_ct_limit = law.eps_ct_peak = 0.0;
    double N = 0.0, M = 0.0;
    Integrate_Concrete_Forces(&law, r.trapezoid_count, r.z_top, r.z_bottom, r.width_slope,
                              r.width_intercept, et, eb, 0.0, r.total_depth, &N, &M);
    return std::fabs(N) >= 1e-5 ? M / N : 0.0;
  };
  const struct {
    double percent, N, M;
    bool minimum;
  } cases[] = {{0.0, 0.0, 40.0, false}, {0.0, -300.0, -60.0, false}, {0.3, 0.0, 20.0, true},
               {0.3, 0.0, 80.0, false}, {0.5, -100.0, -15.0, true}};
  for (const auto& c : cases) {
    Concrete_Section_Record r = Textbook_Rectangle();
    r.min_reinforcement_percent = c.percent;
    Section_Design_Result res{};
    ASSERT_LE(Design_Section(&r, c.N, c.M, 1.0, 0, &res), 0) << c.M;
    EXPECT_EQ((res.result_flags & kResultFlagMinimum) != 0, c.minimum) << c.M;
    EXPECT_EQ(res.concrete_resultant_depth, resultant(r, res.eps_top, res.eps_bottom)) << c.M;
  }
}

TEST(ConcreteDesign, TwoFreeLayersCarryTheFactoredLoad) {
  struct Case {
    double N, M, sf;
  } cases[] = {{0.0, 80.0, 1.0},   {-800.0, 20.0, 1.0}, {200.0, 10.0, 1.0}, {100.0, 40.0, 1.0},
               {-200.0, -50.0, 1.0}, {0.0, 30.0, 0.0},  {-2500.0, 0.0, 1.0}};
  for (const Case& c : cases) {
    Concrete_Section_Record r = Textbook_Rectangle();
    Section_Design_Result res{};
    int rc = Design_Section(&r, c.N, c.M, c.sf, 0, &res);
    ASSERT_LE(rc, 0) << c.N << " " << c.M;
    EXPECT_GE(res.area_top, -1e-9);
    EXPECT_GE(res.area_bottom, -1e-9);
    const double areas[2] = {res.area_top, res.area_bottom};
    const double depths[2] = {0.03, 0.17};
    double lam, et, eb;
    ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 2, c.N, c.M, 0, &lam, &et, &eb), 0)
        << c.N << " " << c.M;
    EXPECT_GE(lam, 0.99 * res.safety_factor) << c.N << " " << c.M;
    EXPECT_LE(lam, 1.03 * res.safety_factor) << c.N << " " << c.M;
  }
}

TEST(ConcreteDesign, VariableSafetyFactor) {
  EXPECT_DOUBLE_EQ(Variable_Safety_Factor(0.003), 1.75);
  EXPECT_DOUBLE_EQ(Variable_Safety_Factor(0.0), 2.1);
  EXPECT_NEAR(Variable_Safety_Factor(0.0015), 1.925, 1e-12);
  EXPECT_DOUBLE_EQ(Required_Safety_Factor(1.5, 0.0), 1.5);
}

TEST(ConcreteStrainState, VariantsAndLayerForces) {
  Concrete_Section_Record r = Textbook_Rectangle();
  double N1, M1, N2, M2;
  Calc_Layer_Forces(&r, 0.0, 0.0, -0.002, 0.004, 0, &N1, &M1);
  Calc_Section_Forces(&r, nullptr, nullptr, 0, -0.002, 0.004, 0, &N2, &M2);
  EXPECT_DOUBLE_EQ(N1, N2);
  EXPECT_DOUBLE_EQ(M1, M2);
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  testing::internal::CaptureStdout();
  for (int i = 0; i < 5; ++i) {
    double et, eb;
    int rc = GetEps1A(&r, areas, depths, 2, -100.0, 20.0, 0, &et, &eb);
    // the decoupled secant iteration (the second call) may give up
    if (i == 1 && rc == 1) continue;
    EXPECT_LE(rc, 0) << i;
    double N, M;
    Calc_Section_Forces(&r, areas, depths, 2, et, eb, 0, &N, &M);
    EXPECT_NEAR(N, -100.0, 0.0026) << i;
    EXPECT_NEAR(M, 20.0, 0.0026) << i;
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "GetEps1A, v = 2\nGetEps1A, v = 3\nGetEps1A, v = 4\nGetEps1A, v = 5\n"
            "GetEps1A, v = 2\n");
}

TEST(ConcreteDesign, TensionBetweenLayersInClosedForm) {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  r.total_depth = 0.5;
  r.z_bottom[0] = 0.5;
  r.reference_axis = 0.25;
  r.top_layer_depth = 0.05;
  r.bottom_layer_depth = 0.45;
  Section_Design_Result res{};
  ASSERT_EQ(Design_Section(&r, 100.0, 0.0, 0.0, 0, &res), 0);
  EXPECT_DOUBLE_EQ(res.safety_factor, 1.75);
  EXPECT_NEAR(res.area_top, 87.5 / 500000.0, 1e-12);
  EXPECT_NEAR(res.area_bottom, 87.5 / 500000.0, 1e-12);
  EXPECT_DOUBLE_EQ(res.eps_layer_bottom, 0.005);
  // an outer ring limit that no inner-ring share can meet fails with 2
  Concrete_Section_Record c;
  Init_Section_Record(&c);
  Make_Circle_Section(&c, 0.3, 0.0);
  c.outer_ring_radius = 0.25;
  c.inner_ring_radius = 0.15;
  c.inner_ring_share = 0.5;
  c.ring_marker = 1e-6;
  Section_Design_Result bad{};
  ASSERT_EQ(Design_Section(&c, -500.0, 120.0, 1.0, 3, &bad), 2);
  EXPECT_EQ(bad.area_total, -1.0);
  EXPECT_EQ(bad.concrete_resultant_depth, -1.0);
  EXPECT_EQ(bad.eps_top, 0.0);
  EXPECT_EQ(bad.safety_factor, 0.0);
  EXPECT_EQ(c.design_flags & kDesignFlagRingLayout, 0u);
}

TEST(ConcreteDesign, SingleBarsTakePartInTwoLayers) {
  Concrete_Section_Record r = Textbook_Rectangle();
  r.single_bar_count = 1;
  r.single_bar_area[0] = 2e-4;
  r.single_bar_depth[0] = 0.17;
  Section_Design_Result res{};
  ASSERT_LE(Design_Section(&r, 0.0, 40.0, 1.0, 0, &res), 0);
  const double As = Block_Area(40.0, 1.0, 0.17);
  EXPECT_EQ(res.single_bar_count, 1);
  EXPECT_NEAR(res.area_bottom + res.single_bar_area[0], As, 0.01 * As);
  EXPECT_DOUBLE_EQ(res.single_bar_depth[0], 0.17);
}

// The layers are designed with their own laws, hardening branch included.
// Hand values of the parabola-rectangle block for a chosen plane (top edge
// strain ec, tension layer strain es, permille): x = ec / (ec + es) d,
// F = alpha_R x fcd, z = d - k_a x, M = F z and As = F / sigma_s(es).
TEST(ConcreteDesign, LayersFollowTheirHardeningLaws) {
  struct Block {
    double alpha, ka;
  };
  auto block = [](double ec) {
    return ec <= 2.0 ? Block{ec * (6.0 - ec) / 12.0, (8.0 - ec) / (4.0 * (6.0 - ec))}
                     : Block{(3.0 * ec - 2.0) / (3.0 * ec),
                             (ec * (3.0 * ec - 4.0) + 2.0) / (2.0 * ec * (3.0 * ec - 2.0))};
  };
  // sigma_s on the hardening line through (fyd / Es, fyd) and (25 permille, k fyd)
  auto hardened = [](double es, double k) {
    const double ey = kFyd / 2.0e8;
    return kFyd + (es * 0.001 - ey) * (k - 1.0) * kFyd / (0.025 - ey);
  };
  struct Case {
    double ec, es, k_lower, k_upper, sign;
  } cases[] = {
      {2.0, 25.0, 1.05, 1.0, 1.0},   // steel at its ultimate strain: k fyd
      {3.5, 10.0, 1.05, 1.0, 1.0},   // concrete at its limit, steel on the branch
      {2.0, 25.0, 1.0, 1.08, -1.0},  // hogging: the upper layer's own law
  };
  for (const Case& c : cases) {
    Concrete_Section_Record r = Textbook_Rectangle();
    r.steel_lower.k_t = r.steel_lower.k_c = c.k_lower;
    r.steel_upper.k_t = r.steel_upper.k_c = c.k_upper;
    const double d = 0.17;
    const Block b = block(c.ec);
    const double x = c.ec / (c.ec + c.es) * d;
    const double F = b.alpha * x * kFcd;
    const double M = F * (d - b.ka * x);
    const double As = F / hardened(c.es, c.sign > 0.0 ? c.k_lower : c.k_upper);
    Section_Design_Result res{};
    ASSERT_LE(Design_Section(&r, 0.0, c.sign * M, 1.0, 0, &res), 0) << c.ec << " " << c.es;
    const double tension = c.sign > 0.0 ? res.area_bottom : res.area_top;
    const double other = c.sign > 0.0 ? res.area_top : res.area_bottom;
    EXPECT_NEAR(tension, As, 0.002 * As) << c.ec << " " << c.es;
    EXPECT_NEAR(other, 0.0, 1e-7) << c.ec << " " << c.es;
    // the designed section carries the moment at the same plane
    const double areas[2] = {res.area_top, res.area_bottom};
    const double depths[2] = {0.03, 0.17};
    double lam, et, eb;
    ASSERT_EQ(Find_Ultimate_Strain_State(&r, areas, depths, 2, 0.0, c.sign * M, 0, &lam, &et, &eb),
              0);
    EXPECT_NEAR(lam, 1.0, 0.01) << c.ec << " " << c.es;
  }
}

namespace {

// Linear-elastic concrete: the parabola of exponent 1 up to eps_c2, in
// tension with the same modulus up to its peak; no hardening of the steel.
constexpr double kEc = 1.0e7;  // fc / |eps_c2|
Concrete_Section_Record Elastic_Section(Concrete_Section_Record r, bool tension) {
  r.concrete.fc = 20000.0;
  r.concrete.eps_c2 = -0.002;
  r.concrete.n = 1.0;
  if (tension) {
    r.concrete.fct = 3000.0;
    r.concrete.eps_ct_peak = 3000.0 / kEc;
    r.concrete.eps_ct_limit = 1.0;
  }
  return r;
}

double Residual_Squared(const Concrete_Section_Record& r, const double* areas,
                        const double* depths, int n, int layer_mode, double N, double M,
                        double et, double eb) {
  double NR, MR;
  Calc_Section_Forces(&r, areas, depths, n, et, eb, layer_mode, &NR, &MR);
  return (NR - N) * (NR - N) + (MR - M) * (MR - M);
}

}  // namespace

TEST(ConcreteStrainState, TangentIsTheDerivativeOfTheForces) {
  // The analytic tangent against central differences of the section forces,
  // on planes in every branch of the laws (parabola, plateau, tension,
  // yielding and hardening steel, a T section, single bars).
  Concrete_Section_Record rect = Textbook_Rectangle();
  rect.steel_lower.k_t = rect.steel_upper.k_t = 1.08;
  rect.concrete.fct = 2500.0;
  rect.concrete.eps_ct_peak = 1e-4;
  rect.concrete.eps_ct_limit = 1e-3;
  Concrete_Section_Record tee = rect;
  Build_T_Section(&tee, 0.5, 0.15, 1.0, 0.3);
  tee.single_bar_count = 1;
  tee.single_bar_area[0] = 3e-4;
  tee.single_bar_depth[0] = 0.45;
  const double areas[2] = {5e-4, 8e-4};
  const double depths[2] = {0.03, 0.17};
  struct Case {
    const Concrete_Section_Record* rec;
    double et, eb;
  } cases[] = {{&rect, -0.0005, -0.0002}, {&rect, -0.0012, 0.00005}, {&rect, -0.0035, 0.01},
               {&rect, 0.00003, 0.00008},  {&rect, -0.003, -0.0025},  {&tee, -0.0009, 0.0004},
               {&tee, -0.0035, 0.004},     {&tee, 0.002, -0.0015}};
  for (const Case& c : cases) {
    double d[2][2];
    Calc_Section_Tangent(c.rec, areas, depths, 2, c.et, c.eb, 0, d);
    const double h = 1e-8;
    for (int j = 0; j < 2; ++j) {
      double Np, Mp, Nm, Mm;
      Calc_Section_Forces(c.rec, areas, depths, 2, c.et + (j == 0 ? h : 0.0),
                          c.eb + (j == 1 ? h : 0.0), 0, &Np, &Mp);
      Calc_Section_Forces(c.rec, areas, depths, 2, c.et - (j == 0 ? h : 0.0),
                          c.eb - (j == 1 ? h : 0.0), 0, &Nm, &Mm);
      const double dN = (Np - Nm) / (2.0 * h), dM = (Mp - Mm) / (2.0 * h);
      EXPECT_NEAR(d[0][j], dN, 1e-5 * std::fabs(dN) + 1.0) << c.et << " " << c.eb << " " << j;
      EXPECT_NEAR(d[1][j], dM, 1e-5 * std::fabs(dM) + 1.0) << c.et << " " << c.eb << " " << j;
    }
  }
}

TEST(ConcreteStrainState, NewtonMeetsElasticClosedForms) {
  // Uncracked linear-elastic sections: the mean strain at the stiffness
  // centroid is N / EA and the curvature M / EI.
  const double Es = 2.0e8, As = 5e-4;
  Concrete_Section_Record rect = Elastic_Section(Textbook_Rectangle(), true);
  Concrete_Section_Record tee = rect;
  Build_T_Section(&tee, 0.5, 0.15, 1.0, 0.3);  // reference axis at the centroid
  const double zc = tee.reference_axis;
  const double I_tee = 1.0 * 0.15 * 0.15 * 0.15 / 12.0 + 0.15 * (0.075 - zc) * (0.075 - zc) +
                       0.3 * 0.35 * 0.35 * 0.35 / 12.0 + 0.3 * 0.35 * (0.325 - zc) * (0.325 - zc);
  EXPECT_NEAR(zc, (0.15 * 0.075 + 0.105 * 0.325) / 0.255, 1e-12);
  const double rect_areas[2] = {As, As}, rect_depths[2] = {0.03, 0.17};
  struct Case {
    const Concrete_Section_Record* rec;
    int n;
    double EA, EI, N, M;
  } cases[] = {
      {&rect, 2, kEc * 0.2 + 2.0 * Es * As, kEc * 0.2 * 0.2 * 0.2 / 12.0 + 2.0 * Es * As * 0.07 * 0.07,
       -200.0, 10.0},
      {&rect, 2, kEc * 0.2 + 2.0 * Es * As, kEc * 0.2 * 0.2 * 0.2 / 12.0 + 2.0 * Es * As * 0.07 * 0.07,
       100.0, -8.0},
      {&tee, 0, kEc * 0.255, kEc * I_tee, -900.0, 60.0},
      {&tee, 0, kEc * 0.255, kEc * I_tee, -300.0, -40.0},
  };
  for (const Case& c : cases) {
    const double h = c.rec->total_depth, zr = c.rec->reference_axis;
    const double e_ref = c.N / c.EA, kappa = c.M / c.EI;
    const double et_hand = e_ref - kappa * zr, eb_hand = e_ref + kappa * (h - zr);
    const double start[2] = {0.0, 0.0};
    double x[2] = {start[0], start[1]};
    ASSERT_GE(Newton_Strain_State(c.rec, rect_areas, rect_depths, c.n, c.N, c.M, 0, x), 0);
    EXPECT_NEAR(x[0] - x[1], et_hand, 1e-10) << c.N << " " << c.M;
    EXPECT_NEAR(x[0] + x[1], eb_hand, 1e-10) << c.N << " " << c.M;
    double et, eb;
    ASSERT_EQ(Solve_Strain_State(c.rec, rect_areas, rect_depths, c.n, c.N, c.M, 0, &et, &eb), 0);
    EXPECT_NEAR(et, et_hand, 1e-10);
    EXPECT_NEAR(eb, eb_hand, 1e-10);
  }
}

TEST(ConcreteStrainState, NewtonFindsTheCrackedNeutralAxis) {
  // Cracked rectangle under pure bending, elastic concrete without tension
  // and one bar layer: x = alpha rho d (sqrt(1 + 2 / (alpha rho)) - 1), the
  // steel stress M / (As (d - x / 3)).
  Concrete_Section_Record r = Elastic_Section(Textbook_Rectangle(), false);
  const double Es = 2.0e8, b = 1.0, d = 0.17;
  const double alpha = Es / kEc;
  for (double As : {3e-4, 8e-4, 1.5e-3}) {
    const double areas[2] = {0.0, As}, depths[2] = {0.03, d};
    const double rho = As / (b * d);
    const double x = alpha * rho * d * (std::sqrt(1.0 + 2.0 / (alpha * rho)) - 1.0);
    const double M = 15.0;
    const double eps_s = M / (As * (d - x / 3.0)) / Es;
    double et, eb;
    ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, 0.0, M, 0, &et, &eb), 0) << As;
    const double depth = -et * 0.2 / (eb - et);
    EXPECT_NEAR(depth, x, 1e-6) << As;
    EXPECT_NEAR(et + (eb - et) * d / 0.2, eps_s, 1e-8) << As;
    EXPECT_NEAR(et, -eps_s * x / (d - x), 1e-8) << As;
  }
}

TEST(ConcreteStrainState, PowellRunsWhereNewtonFails) {
  // One bar on the reference axis and no concrete in tension: the moment
  // does not depend on the plane, the tangent is singular.  The Powell runs
  // still find the plane of the force.
  Concrete_Section_Record r = Textbook_Rectangle();
  const double area[1] = {1e-3}, depth[1] = {0.1};
  double x[2] = {0.01 * 0.025, 0.0};
  EXPECT_EQ(Newton_Strain_State(&r, area, depth, 1, 100.0, 0.0, 1, x), -1);
  double et, eb;
  ASSERT_EQ(Solve_Strain_State(&r, area, depth, 1, 100.0, 0.0, 1, &et, &eb), 0);
  EXPECT_LE(Residual_Squared(r, area, depth, 1, 1, 100.0, 0.0, et, eb), 6.25e-6);
  EXPECT_NEAR(0.5 * (et + eb), 100.0 / (2.0e8 * 1e-3), 1e-8);
}

TEST(ConcreteStrainState, NewtonMeetsEquilibriumAtLeastAsCloselyAsPowell) {
  // A table of sections and loads: the same outcome as the Powell runs
  // alone, a residual no larger than theirs and a plane within the strain
  // their tolerance allows.
  Concrete_Section_Record rect = Textbook_Rectangle();
  Concrete_Section_Record hard = rect;
  hard.steel_lower.k_t = hard.steel_upper.k_t = 1.08;
  Concrete_Section_Record tens = rect;
  tens.concrete.fct = 1800.0;
  tens.concrete.eps_ct_peak = 6e-5;
  tens.concrete.eps_ct_limit = 1.0;
  Concrete_Section_Record tee = rect;
  Build_T_Section(&tee, 0.5, 0.15, 1.0, 0.3);
  const double areas[2] = {5e-4, 8e-4};
  const double depths[2] = {0.03, 0.17};
  const double tee_depths[2] = {0.04, 0.45};
  struct Case {
    const Concrete_Section_Record* rec;
    const double* depths;
    double N, M;
  } cases[] = {{&rect, depths, 0.0, 20.0},      {&rect, depths, -300.0, 25.0},
               {&rect, depths, 150.0, -10.0},   {&rect, depths, -1500.0, 5.0},
               {&rect, depths, 0.0, -30.0},     {&hard, depths, 0.0, 38.0},
               {&hard, depths, -50.0, 52.0},    {&tens, depths, 0.0, 8.0},
               {&tens, depths, -100.0, 12.0},   {&tee, tee_depths, -200.0, 150.0},
               {&tee, tee_depths, 100.0, 80.0}, {&tee, tee_depths, -2000.0, -60.0}};
  int solved = 0;
  for (const Case& c : cases) {
    double et_p, eb_p, et_n, eb_n;
    Use_Newton_Strain_States(false);
    const int rc_p = Solve_Strain_State(c.rec, areas, c.depths, 2, c.N, c.M, 0, &et_p, &eb_p);
    Use_Newton_Strain_States(true);
    const int rc_n = Solve_Strain_State(c.rec, areas, c.depths, 2, c.N, c.M, 0, &et_n, &eb_n);
    EXPECT_EQ(rc_n, rc_p) << c.N << " " << c.M;
    if (rc_p != 0) continue;
    ++solved;
    const double r_p = Residual_Squared(*c.rec, areas, c.depths, 2, 0, c.N, c.M, et_p, eb_p);
    const double r_n = Residual_Squared(*c.rec, areas, c.depths, 2, 0, c.N, c.M, et_n, eb_n);
    EXPECT_LE(r_n, r_p) << c.N << " " << c.M;
    EXPECT_LE(r_n, 1e-12) << c.N << " " << c.M;
    EXPECT_NEAR(et_n, et_p, 2e-6) << c.N << " " << c.M;
    EXPECT_NEAR(eb_n, eb_p, 2e-6) << c.N << " " << c.M;
  }
  EXPECT_GE(solved, 10);
}

TEST(ConcreteStrainState, NewtonPlaneOfAChangedStressOfTheExample) {
  // The stress check at a point of the example's lower landing (16 cm, the
  // nonlinear concrete law at mean values, one top layer in tension): the
  // Powell runs stop within their tolerance at a top steel stress of
  // 331.7154 MN/m^2 (printed 331.72); the plane in equilibrium gives
  // 331.7149 (printed 331.71).
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  r.total_depth = r.z_bottom[0] = 0.16;
  r.reference_axis = 0.08;
  r.concrete = {33000.0, -0.0035, -0.0022, 2.0314384089973574, 2564.963920015045, 0.0, 0.0, 0.0, 1};
  for (Section_Steel_Law* s : {&r.steel_upper, &r.steel_lower, &r.steel_bars}) {
    s->fy_t = s->fy_c = 500000.0;
    s->k_t = s->k_c = 1.05;
    s->eps_su_t = s->eps_su_c = 0.025;
    s->Es_t = s->Es_c = 2.0e8;
  }
  const double areas[2] = {0.0, 2.856174491808981e-4}, depths[2] = {0.11, 0.05};
  const double M = -9.8131198636247525;
  auto top_stress = [&](double et, double eb) { return 2.0e5 * (et + (eb - et) * 0.05 / 0.16); };
  double et_p, eb_p, et_n, eb_n;
  Use_Newton_Strain_States(false);
  ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, 0.0, M, 0, &et_p, &eb_p), 0);
  Use_Newton_Strain_States(true);
  ASSERT_EQ(Solve_Strain_State(&r, areas, depths, 2, 0.0, M, 0, &et_n, &eb_n), 0);
  const double r_p = Residual_Squared(r, areas, depths, 2, 0, 0.0, M, et_p, eb_p);
  const double r_n = Residual_Squared(r, areas, depths, 2, 0, 0.0, M, et_n, eb_n);
  EXPECT_LT(r_n, 1e-16);
  EXPECT_GT(r_p, 1e-8);
  EXPECT_NEAR(top_stress(et_p, eb_p), 331.7154, 5e-5);
  EXPECT_NEAR(top_stress(et_n, eb_n), 331.7149, 5e-5);
}

TEST(ConcreteStrainState, NeighbourStartsGiveTheSamePlanes) {
  // A walk over loads as across a plate: growing and turning moments, one
  // load beyond the capacity in the middle and a changed section.  From the
  // neighbour's plane the answers are those of the fixed start, to far
  // below the tolerance.
  Concrete_Section_Record r = Textbook_Rectangle();
  Concrete_Section_Record hard = r;
  hard.steel_lower.k_t = hard.steel_upper.k_t = 1.08;
  const double areas[2] = {5e-4, 8e-4}, depths[2] = {0.03, 0.17};
  struct Case {
    const Concrete_Section_Record* rec;
    double N, M;
  } cases[] = {{&r, 0.0, 5.0},     {&r, 0.0, 12.0},    {&r, -20.0, 18.0}, {&r, -40.0, 24.0},
               {&r, 0.0, 60.0},    {&r, -40.0, 25.0},  {&r, 10.0, -8.0},  {&hard, 0.0, 30.0},
               {&hard, 0.0, 31.0}, {&r, -300.0, 2.0}, {&r, 0.0, 0.0},    {&r, 0.0, 24.5}};
  struct Answer {
    int rc;
    double et, eb;
  };
  std::vector<Answer> fixed, neighbour;
  for (int on = 0; on < 2; ++on) {
    Keep_Strain_States(true);
    Start_Strain_States_From_Neighbours(on != 0);
    for (const Case& c : cases) {
      Answer a{};
      a.rc = Solve_Strain_State(c.rec, areas, depths, 2, c.N, c.M, 0, &a.et, &a.eb);
      (on ? neighbour : fixed).push_back(a);
    }
  }
  Start_Strain_States_From_Neighbours(false);
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    EXPECT_EQ(neighbour[i].rc, fixed[i].rc) << i;
    EXPECT_NEAR(neighbour[i].et, fixed[i].et, 1e-12) << i;
    EXPECT_NEAR(neighbour[i].eb, fixed[i].eb, 1e-12) << i;
    if (fixed[i].rc == 0) {
      const Case& c = cases[i];
      EXPECT_LE(Residual_Squared(*c.rec, areas, depths, 2, 0, c.N, c.M, neighbour[i].et,
                                 neighbour[i].eb),
                1e-10)
          << i;
    }
  }
  EXPECT_NE(fixed[4].rc, 0);  // beyond the capacity
}

TEST(ConcreteStrainState, ARunFromNeighboursAnswersAsThatRunAloneWhateverRanBefore) {
  // Two runs with neighbour starts, as the designs of two staircases in one
  // session: the second walks over loads of the first (the same section and
  // forces) from other neighbours.  Its planes are, to the bit, those of the
  // second run alone in a process that never ran the first; so are those of
  // solves without neighbour starts after both.
  const Concrete_Section_Record r = Textbook_Rectangle();
  const double areas[2] = {5e-4, 8e-4}, depths[2] = {0.03, 0.17};
  struct Load {
    double N, M;
  };
  const std::vector<Load> first = {{0.0, 5.0}, {0.0, 12.0}, {-20.0, 18.0}, {-40.0, 24.0},
                                   {0.0, 21.0}, {10.0, -8.0}, {0.0, -14.0}};
  const std::vector<Load> second = {{0.0, 30.0}, {0.0, 21.0}, {-40.0, 24.0}, {0.0, 12.0},
                                    {0.0, -3.0}, {0.0, -14.0}};
  using Planes = std::vector<double>;  // e_top, e_bottom and the result of each solve
  auto solve = [&](const std::vector<Load>& loads, Planes& planes) {
    for (const Load& l : loads) {
      double et = 0.0, eb = 0.0;
      const int rc = Solve_Strain_State(&r, areas, depths, 2, l.N, l.M, 0, &et, &eb);
      planes.insert(planes.end(), {et, eb, static_cast<double>(rc)});
    }
  };
  auto run = [&](const std::vector<Load>& loads, Planes& planes) {
    Start_Strain_States_From_Neighbours(true);
    solve(loads, planes);
    Start_Strain_States_From_Neighbours(false);
  };
  auto second_and_after = [&](Planes& planes) {
    run(second, planes);
    solve(second, planes);
  };

  // The reference in a child that runs the second alone.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    Planes planes;
    second_and_after(planes);
    const ssize_t bytes = static_cast<ssize_t>(planes.size() * sizeof(double));
    _exit(write(pipe_ends[1], planes.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1);
  }
  close(pipe_ends[1]);
  Planes alone(3 * second.size() * 2, 0.0);
  const ssize_t want = static_cast<ssize_t>(alone.size() * sizeof(double));
  ssize_t got = 0;
  for (ssize_t n; got < want && (n = read(pipe_ends[0], reinterpret_cast<char*>(alone.data()) + got,
                                          static_cast<size_t>(want - got))) > 0;)
    got += n;
  close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(got, want);

  Planes ignored, after_first;
  run(first, ignored);
  second_and_after(after_first);
  ASSERT_EQ(after_first.size(), alone.size());
  for (std::size_t i = 0; i < alone.size(); ++i)
    EXPECT_EQ(std::memcmp(&after_first[i], &alone[i], sizeof(double)), 0)
        << "solve " << i / 3 % second.size() << (i / 3 < second.size() ? " of the run" : " after it")
        << ": " << after_first[i] << " against " << alone[i];
}

// Single bars without area (as the standard sections of the checks carry
// them) add nothing: the forces and the tangent of a plane are those of the
// section without them, to the bit, on both sides of every kink of the laws.
TEST(ConcreteForces, SingleBarsWithoutAreaAddNothing) {
  Concrete_Section_Record bare = Textbook_Rectangle();
  bare.concrete.fct = 2500.0;
  bare.concrete.eps_ct_peak = 0.0001;
  bare.concrete.eps_ct_limit = 0.0003;
  Concrete_Section_Record empty = bare;
  empty.single_bar_count = 2;
  empty.single_bar_area[0] = 0.0;
  empty.single_bar_area[1] = -0.0;
  empty.single_bar_depth[0] = 0.17;
  empty.single_bar_depth[1] = 0.03;
  Concrete_Section_Record one = empty;
  one.single_bar_area[1] = 1e-4;
  const double areas[2] = {5e-4, 3e-4}, depths[2] = {0.03, 0.17};
  const double planes[][2] = {{-0.0035, 0.02},  {-0.001, 0.0002}, {0.0, 0.0},
                              {-0.0, -0.0},     {0.001, 0.001},   {-0.002, -0.002},
                              {0.00005, -0.004}, {0.03, -0.0035}};
  for (const auto& p : planes) {
    double N[3], M[3], d[3][2][2];
    const Concrete_Section_Record* recs[3] = {&bare, &empty, &one};
    for (int k = 0; k < 3; ++k) {
      Calc_Section_Forces(recs[k], areas, depths, 2, p[0], p[1], 0, &N[k], &M[k]);
      Calc_Section_Tangent(recs[k], areas, depths, 2, p[0], p[1], 0, d[k]);
    }
    EXPECT_EQ(std::memcmp(&N[0], &N[1], sizeof N[0]), 0) << p[0] << " " << p[1];
    EXPECT_EQ(std::memcmp(&M[0], &M[1], sizeof M[0]), 0) << p[0] << " " << p[1];
    EXPECT_EQ(std::memcmp(d[0], d[1], sizeof d[0]), 0) << p[0] << " " << p[1];
    // a bar with area does count where it is strained
    if (p[0] != 0.0 || p[1] != 0.0) {
      EXPECT_NE(N[2], N[0]) << p[0] << " " << p[1];
    }
  }
}

// A design of two free layers with single bars that all lack area is made
// once, without them: the same result, code, record, work section and bar
// list to the bit as with the design with them and the one without them
// both made and compared, for loads of every kind.
TEST(ConcreteDesign, SingleBarsWithoutAreaAreDesignedOnce) {
  Concrete_Section_Record rect = Textbook_Rectangle();
  rect.single_bar_count = 2;
  rect.single_bar_area[0] = rect.single_bar_area[1] = 0.0;
  rect.single_bar_depth[0] = 0.17;
  rect.single_bar_depth[1] = 0.03;
  Concrete_Section_Record tee;
  Init_Section_Record(&tee);
  Build_T_Section(&tee, 0.5, 0.15, 1.2, 0.3);
  tee.concrete = rect.concrete;
  tee.steel_upper = tee.steel_lower = tee.steel_bars = tee.steel_single = rect.steel_lower;
  tee.top_layer_depth = 0.04;
  tee.bottom_layer_depth = 0.45;
  tee.single_bar_count = 1;
  tee.single_bar_area[0] = -0.0;
  tee.single_bar_depth[0] = 0.45;
  Concrete_Section_Record given = rect;  // a bar with area: designed twice either way
  given.single_bar_area[0] = 2e-4;
  const struct {
    const Concrete_Section_Record* rec;
    double N, M, sf;
  } cases[] = {{&rect, 0.0, 40.0, 1.0},    {&rect, 0.0, -25.0, 1.0},  {&rect, -800.0, 20.0, 1.0},
               {&rect, 200.0, 10.0, 1.0},  {&rect, 100.0, 40.0, 0.0}, {&rect, 0.0, 300.0, 1.0},
               {&rect, -2500.0, 0.0, 1.0}, {&rect, 0.0, 0.0, 1.0},    {&tee, 0.0, 600.0, 1.0},
               {&tee, -300.0, -150.0, 1.0}, {&given, 0.0, 40.0, 1.0}};
  struct Outcome {
    int rc;
    Section_Design_Result res;
    Concrete_Section_Record rec, work;
    Design_Bar_List bars;
  };
  auto design = [](const Concrete_Section_Record& r, double N, double M, double sf, bool twice) {
    Design_Empty_Single_Bars_Twice(twice);
    Outcome o{};
    o.rec = r;
    o.rc = Design_Section(&o.rec, N, M, sf, 0, &o.res);
    o.work = Design_Work_Section;
    o.bars = Design_Bar_List_State;
    Design_Empty_Single_Bars_Twice(false);
    return o;
  };
  for (const auto& c : cases) {
    const Outcome once = design(*c.rec, c.N, c.M, c.sf, false);
    const Outcome twice = design(*c.rec, c.N, c.M, c.sf, true);
    EXPECT_EQ(once.rc, twice.rc) << c.N << " " << c.M;
    EXPECT_EQ(std::memcmp(&once.res, &twice.res, offsetof(Section_Design_Result, single_bar_area)),
              0)
        << c.N << " " << c.M;
    ASSERT_EQ(once.res.single_bar_count, c.rec->single_bar_count);
    for (int j = 0; j < once.res.single_bar_count; ++j) {
      EXPECT_EQ(std::memcmp(&once.res.single_bar_area[j], &twice.res.single_bar_area[j],
                            sizeof(double)),
                0);
      EXPECT_EQ(once.res.single_bar_depth[j], twice.res.single_bar_depth[j]);
    }
    EXPECT_EQ(once.res.result_flags, twice.res.result_flags);
    EXPECT_TRUE(Same_Section_Content(once.rec, twice.rec)) << c.N << " " << c.M;
    Concrete_Section_Record work_once = once.work, work_twice = twice.work;
    work_once.design_flags &= ~3u;  // the models it built, not a result
    work_twice.design_flags &= ~3u;
    EXPECT_TRUE(Same_Section_Content(work_once, work_twice)) << c.N << " " << c.M;
    EXPECT_EQ(once.bars.count, twice.bars.count);
    for (int j = 0; j < once.bars.count; ++j) {
      EXPECT_EQ(once.bars.area[j], twice.bars.area[j]);
      EXPECT_EQ(once.bars.depth[j], twice.bars.depth[j]);
    }
  }
}

// The strip design of two layers: its outputs are those of the plane it
// ends on (the concrete resultant and the tension area as that plane gives
// them), a second design with the stacks it used answers the same to the
// bit, and it changes nothing in its stacks but their laws.  Planes of the
// three kinds: the steel at its limit strain, the concrete at its limit
// strain, and both with a compression couple for the rest of the moment.
TEST(ConcreteDesign, StripDesignEndsOnThePlaneOfItsOutputs) {
  const Concrete_Section_Record w = Textbook_Rectangle();
  Strip_Model model{};
  model.count = 1;
  model.total_depth = 0.2;
  model.z_bottom[0] = 0.2;
  model.width_intercept[0] = 1.0;
  model.reference_axis = 0.1;
  model.fc = w.concrete.fc;
  auto stack = [](double depth, const Section_Steel_Law& l) {
    Layer_Stack st{};
    st.count = 1;
    st.depth[0] = depth;
    st.max_area[0] = 7853980.0;
    st.fy_t = st.fy_c = l.fy_t;
    st.Es_t = st.Es_c = l.Es_t / 1000.0;
    st.k_t = st.k_c = l.k_t;
    return st;
  };
  Strip_Limit_Strains lim{};
  lim.eps_cu = 1000.0 * w.concrete.eps_cu;
  lim.eps_c2 = 1000.0 * w.concrete.eps_c2;
  lim.eps_su_t = 1000.0 * w.steel_lower.eps_su_t;
  lim.eps_aux = 1000.0 * w.steel_lower.eps_aux;
  lim.eps_su_c = 1000.0 * w.steel_upper.eps_su_c;
  const struct {
    double N, M;
    int rc;
    double eps_edge;  // 0: between 0 and the limit
  } cases[] = {{0.0, 20.0, 1, 0.0},
               {-100.0, 60.0, 1, -3.5},
               {0.0, 140.0, -1, -3.5},
               {0.0, -30.0, 1, 0.0}};
  for (const auto& c : cases) {
    const bool top = c.M > 0.0;
    Layer_Stack up = stack(w.top_layer_depth, w.steel_upper);
    Layer_Stack lo = stack(w.bottom_layer_depth, w.steel_lower);
    Strip_Design_Result first{}, again{};
    ASSERT_EQ(Design_Strip_Model(&model, &up, &lo, &lim, &w.concrete, &w.steel_upper,
                                 &w.steel_lower, top ? 1 : 0, c.N, c.M, 1.0, 0, nullptr, nullptr,
                                 &first),
              c.rc)
        << c.M;
    Layer_Stack up_built = stack(w.top_layer_depth, w.steel_upper);
    Layer_Stack lo_built = stack(w.bottom_layer_depth, w.steel_lower);
    up_built.law = &w.steel_upper;
    lo_built.law = &w.steel_lower;
    EXPECT_EQ(std::memcmp(&up, &up_built, sizeof up), 0) << c.M;
    EXPECT_EQ(std::memcmp(&lo, &lo_built, sizeof lo), 0) << c.M;
    Design_Strip_Model(&model, &up, &lo, &lim, &w.concrete, &w.steel_upper, &w.steel_lower,
                       top ? 1 : 0, c.N, c.M, 1.0, 0, nullptr, nullptr, &again);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0) << c.M;
    if (c.eps_edge != 0.0) {
      EXPECT_EQ(first.eps_edge, c.eps_edge) << c.M;
    } else {
      EXPECT_LT(first.eps_edge, 0.0) << c.M;
      EXPECT_GT(first.eps_edge, lim.eps_cu) << c.M;
      EXPECT_EQ(first.eps_layer, lim.eps_su_t) << c.M;
    }
    // the concrete and the tension steel of the final plane
    const Layer_Stack& ten = top ? lo : up;
    const double z_t = ten.depth[0], z_edge = top ? 0.0 : model.total_depth;
    const double e_c = first.eps_edge, e_t = first.eps_layer;
    double Nc = 0.0, Mc = 0.0, area = 0.0;
    if (top) {
      Calc_Concrete_Strip_Forces(&w.concrete, 1, model.z_top, model.z_bottom, model.width_slope,
                                 model.width_intercept, e_c * 0.001, e_t * 0.001, 0.0, z_t, &Nc,
                                 &Mc);
      Fill_Layers_For_Force_Edges(&ten, &w.concrete, &w.steel_single, Nc - c.N, e_c, e_t, z_t,
                                  &area, 0, nullptr, nullptr);
    } else {
      Calc_Concrete_Strip_Forces(&w.concrete, 1, model.z_top, model.z_bottom, model.width_slope,
                                 model.width_intercept, e_t * 0.001, e_c * 0.001, z_t, z_edge,
                                 &Nc, &Mc);
      Fill_Layers_For_Force(&ten, &w.concrete, &w.steel_single, Nc - c.N, e_c, e_t, z_edge, z_t,
                            &area, 0, nullptr, nullptr);
    }
    EXPECT_EQ(first.concrete_resultant_depth, std::fabs(Mc / Nc)) << c.M;
    const double* ten_area = top ? first.area_lower : first.area_upper;
    const double* comp_area = top ? first.area_upper : first.area_lower;
    if (c.rc == 1) {
      EXPECT_EQ(ten_area[0], area) << c.M;
      EXPECT_EQ(comp_area[0], 0.0) << c.M;
    } else {
      EXPECT_GT(ten_area[0], area) << c.M;  // the couple's share on top
      EXPECT_GT(comp_area[0], 0.0) << c.M;
    }
  }
}

// A kept design answers a repeat as the design itself does: the result, the
// code and the record it leaves (a ring design moves the layers), also for a
// record that differs only beyond its counts; a record that differs within
// them is designed anew.
TEST(ConcreteDesign, KeptDesignsAnswerAsTheDesignDoes) {
  Concrete_Section_Record bars = Textbook_Rectangle();
  bars.single_bar_count = 2;
  bars.single_bar_area[0] = bars.single_bar_area[1] = 1e-4;
  bars.single_bar_depth[0] = 0.17;
  bars.single_bar_depth[1] = 0.03;
  Concrete_Section_Record ring;
  Init_Section_Record(&ring);
  Textbook_Steel(&ring.steel_bars);
  Textbook_Steel(&ring.steel_lower);
  Textbook_Steel(&ring.steel_upper);
  ring.concrete.fc = kFcd;
  Make_Circle_Section(&ring, 0.3, 0.0);
  ring.outer_ring_radius = 0.25;
  const struct {
    const Concrete_Section_Record* rec;
    double N, M;
    int mode;
  } cases[] = {{&bars, 0.0, 40.0, 0}, {&bars, -150.0, -25.0, 0}, {&bars, -300.0, 30.0, 1},
               {&ring, -500.0, 120.0, 2}};
  auto same_result = [](const Section_Design_Result& a, const Section_Design_Result& b) {
    bool same = std::memcmp(&a, &b, offsetof(Section_Design_Result, single_bar_area)) == 0 &&
                a.result_flags == b.result_flags;
    for (int j = 0; j < a.single_bar_count && j < kMaxSingleBars; ++j)
      same = same && a.single_bar_area[j] == b.single_bar_area[j] &&
             a.single_bar_depth[j] == b.single_bar_depth[j];
    return same;
  };
  for (const auto& c : cases) {
    Concrete_Section_Record fresh_rec = *c.rec;
    Section_Design_Result fresh{};
    const int fresh_rc = Design_Section(&fresh_rec, c.N, c.M, 1.0, c.mode, &fresh);
    Keep_Section_Designs(true);
    Check_Kept_Section_Designs(true);
    const Kept_Design_Counts before = Kept_Section_Design_Counts();
    Concrete_Section_Record first = *c.rec;
    Section_Design_Result first_res{};
    EXPECT_EQ(Design_Section(&first, c.N, c.M, 1.0, c.mode, &first_res), fresh_rc);
    // the same content, other entries beyond the counts
    Concrete_Section_Record repeat = *c.rec;
    if (repeat.trapezoid_count < kMaxTrapezoids) repeat.z_top[repeat.trapezoid_count] = 0.9;
    repeat.single_bar_depth[repeat.single_bar_count] = 0.9;
    Section_Design_Result repeat_res{};
    const int repeat_rc = Design_Section(&repeat, c.N, c.M, 1.0, c.mode, &repeat_res);
    // within the counts
    Concrete_Section_Record other = *c.rec;
    for (int i = 0; i < other.trapezoid_count; ++i) {
      other.width_intercept[i] *= 1.01;
      other.width_slope[i] *= 1.01;
    }
    Section_Design_Result other_res{};
    Design_Section(&other, c.N, c.M, 1.0, c.mode, &other_res);
    const Kept_Design_Counts after = Kept_Section_Design_Counts();
    Check_Kept_Section_Designs(false);
    Keep_Section_Designs(false);
    EXPECT_EQ(after.fresh - before.fresh, 2) << c.mode;
    EXPECT_EQ(after.hits - before.hits, 1) << c.mode;
    EXPECT_EQ(after.checked - before.checked, 1) << c.mode;
    EXPECT_EQ(after.mismatches, before.mismatches) << c.mode;
    EXPECT_EQ(repeat_rc, fresh_rc) << c.mode;
    EXPECT_TRUE(same_result(repeat_res, fresh)) << c.mode;
    EXPECT_TRUE(same_result(first_res, fresh)) << c.mode;
    EXPECT_TRUE(Same_Section_Content(repeat, fresh_rec)) << c.mode;
    EXPECT_EQ(repeat.single_bar_depth[repeat.single_bar_count], 0.9);
    EXPECT_FALSE(same_result(other_res, fresh)) << c.mode;
    // the ring design places the layers in the record, and the answer too
    if (c.mode == 2) {
      EXPECT_FALSE(Same_Section_Content(fresh_rec, *c.rec));
    }
  }
}

// Bars outside the concrete (a negative axis distance) give no design: two
// layers are refused before the design starts, and the walk of the
// symmetric design, which found no end there before, stops at its bound.
TEST(ConcreteDesign, BarsOutsideTheSectionAreNotDesignedWithoutEnd) {
  const struct {
    double top, bottom;
    int refused;
  } layers[] = {{0.03, 0.17, 0}, {0.0, 0.2, 0}, {-0.05, 0.25, 1}, {0.03, 0.205, 1},
                {0.03, -0.01, 1}};
  for (const auto& l : layers) {
    Concrete_Section_Record r = Textbook_Rectangle();
    r.top_layer_depth = l.top;
    r.bottom_layer_depth = l.bottom;
    EXPECT_EQ(Section_Layers_Inside(&r), l.refused == 0) << l.top << " " << l.bottom;
    if (!l.refused) continue;
    for (int mode : {0, 1}) {
      Section_Design_Result res{};
      EXPECT_EQ(Design_Section(&r, 0.0, 30.0, 1.0, mode, &res), 1) << mode;
      EXPECT_EQ(res.area_total, -1.0);
    }
  }
  // The symmetric design itself on such bars (as -5 cm axis distances on
  // the 20 cm slab give them) ends at its bound with no result; on bars at
  // the faces (axis distances 0) it finds one in a few steps.
  const struct {
    double top, bottom, N, M;
    int rc;
  } designs[] = {{-0.05, 0.25, -100.0, 30.0, 1}, {-0.05, 0.25, 0.0, 300.0, 1},
                 {-0.005, 0.205, 0.0, -30.0, 1}, {0.0, 0.2, 0.0, 30.0, 0},
                 {0.0, 0.2, 0.0, 300.0, 0}};
  for (const auto& d : designs) {
    Concrete_Section_Record r = Textbook_Rectangle();
    r.top_layer_depth = d.top;
    r.bottom_layer_depth = d.bottom;
    std::memcpy(&Design_Work_Section, &r, sizeof r);
    Design_Bar_List_State.count = 2;
    Design_Bar_List_State.depth[0] = d.top;
    Design_Bar_List_State.depth[1] = d.bottom;
    Design_Bar_List_State.law[0] = Design_Bar_List_State.law[1] = r.steel_bars;
    Section_Design_Result res{};
    EXPECT_EQ(Design_Symmetric_Variable_Safety(2, &res, d.N, d.M, 0.0), d.rc) << d.top << " " << d.M;
    if (d.rc == 1)
      EXPECT_EQ(Last_Symmetric_Design_Evaluations(), kMaxSymmetricEvaluations + 1);
    else
      EXPECT_LT(Last_Symmetric_Design_Evaluations(), 1000);
  }
}
