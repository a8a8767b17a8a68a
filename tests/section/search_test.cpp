// Strain-plane searches on a reinforced concrete rectangle: forces, ultimate
// capacity against a hand calculation, biaxial symmetry, restarts, the
// required design factor, and the shared services of the searches.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "section/hybrj.hpp"
#include "section/section_search.hpp"
#include "section_helpers.hpp"

using namespace section_test;

namespace {

// Rectangle 0.30 x 0.50 m of "B25" centred on the origin, one bar of
// "BSt 500 SA" near each edge in z (tension bar at +z).
class RcSection : public ::testing::Test {
 protected:
  void SetUp() override {
    m = New_Section_Model(1, 0);
    concrete = AddPredefined(m, "B25");
    steel = AddPredefined(m, "BSt 500 SA");
    AddRectangle(m, concrete, -0.15, -0.25, 0.15, 0.25);
    bottom = AddBar(m, steel, 0.0, 0.2, As);
    top = AddBar(m, steel, 0.0, -0.2, As_top);
  }
  void TearDown() override { Free_Section_Model(m); }

  double Forces(const Strain_Plane& p, int i, double factor = 1.0) {
    double f[4];
    Calc_Plane_Forces(m, &p, factor, f);
    return f[i];
  }

  static constexpr double As = 0.001, As_top = 0.0;
  Section_Model* m = nullptr;
  Stress_Strain_Law* concrete = nullptr;
  Stress_Strain_Law* steel = nullptr;
  Section_Group* bottom = nullptr;
  Section_Group* top = nullptr;
};

}  // namespace


namespace {

// The parabola-rectangle block of a rectangle b wide at eps_cu = -3.5 and
// eps_c2 = -2: fill factor 17/21 and centroid depth 99/238 of the depth x.
struct Bending_Capacity {
  double x, Mu, eps_s;
};
Bending_Capacity Hand_Capacity(double As, double fy, double b, double fc, double d) {
  const double alpha = 17.0 / 21.0, ka = 99.0 / 238.0;
  const double T = As * fy;
  const double x = T / (alpha * b * fc);
  return {x, T * (d - ka * x), 3.5 * (d - x) / x};
}

const Solver_Control kTight = {1e-6, 100};

}  // namespace

TEST_F(RcSection, ForcesSearchReproducesTheForces) {
  const double targets[][4] = {{0, 100, 0, 0}, {-500, 50, 0, 0}, {-1500, 0, 0, 0}, {0, 150, 20, 0}, {400, 80, 0, 0}};
  for (const auto& F : targets) {
    SCOPED_TRACE(::testing::Message() << F[0] << " " << F[1] << " " << F[2]);
    Plane_Search_Result R;
    std::memset(&R, 0, sizeof R);
    ASSERT_EQ(Solve_Plane_For_Forces(m, F, 1.0, &kTight, &R, 0), 1);
    EXPECT_EQ(R.status, 0);
    EXPECT_LE(R.residual, 1e-6);
    EXPECT_GT(R.evaluations, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Forces(R.plane, i), F[i], 1e-3);
    EXPECT_GE(R.plane.v[PLANE_ANGLE], 0.0);
    EXPECT_LT(R.plane.v[PLANE_ANGLE], 2 * kPi);
    EXPECT_GE(R.plane.v[PLANE_KAPPA], 0.0);
    EXPECT_EQ(R.plane.v[PLANE_T], 0.0);
  }
  // The search leaves the centroid of all groups as the reference point.
  EXPECT_NEAR(Solver_Context.ref_u, 0.0, 1e-12);
  EXPECT_NEAR(Solver_Context.ref_v, As * 0.2 / (0.15 + As), 1e-12);
  EXPECT_EQ(Solver_Context.model, nullptr);
  EXPECT_EQ(Solver_Context.target, nullptr);

  // The forces of a known plane give back that plane.
  const Strain_Plane P = Polar(kPi / 2, -0.5, 3.0);
  double F[4];
  Calc_Plane_Forces(m, &P, 1.0, F);
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  ASSERT_EQ(Solve_Plane_For_Forces(m, F, 1.0, &kTight, &R, 0), 1);
  EXPECT_NEAR(R.plane.v[PLANE_ANGLE], kPi / 2, 1e-5);
  EXPECT_NEAR(R.plane.v[PLANE_EPS0], -0.5, 1e-5);
  EXPECT_NEAR(R.plane.v[PLANE_KAPPA], 3.0, 1e-5);
}

TEST_F(RcSection, ForcesSearchReportsAnUnreachableTargetAsFailure) {
  // Tension through the origin cannot be carried by the one eccentric bar.
  const double F[4] = {200, 0, 0, 0};
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  EXPECT_EQ(Solve_Plane_For_Forces(m, F, 1.0, &kTight, &R, 0), 0);
  EXPECT_GE(R.status, 2);
  EXPECT_LE(R.status, 5);
  EXPECT_GT(R.residual, 1e-3);
  EXPECT_EQ(Solver_Context.model, nullptr);
}

TEST_F(RcSection, UltimateCapacityMatchesTheHandCalculation) {
  const Bending_Capacity hand = Hand_Capacity(As, 500000.0, 0.3, 17500.0, 0.45);
  const double F[4] = {0, 100, 0, 0};
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, &kTight, &U, 0), 1);
  EXPECT_EQ(U.status, 0);
  EXPECT_NEAR(U.capacity_ratio, hand.Mu / 100.0, 1e-4);
  EXPECT_NEAR(U.forces[0], 0.0, 1e-3);
  EXPECT_NEAR(U.forces[1], hand.Mu, 1e-2);
  EXPECT_DOUBLE_EQ(U.utilisation, 1.0);
  Strain_Extremes X;
  Calc_Strain_Extremes(m, &U.plane, &X);
  EXPECT_NEAR(X.v[1], -3.5, 1e-5);
  EXPECT_NEAR(X.v[4], hand.eps_s, 1e-3);

  // The domain search finds the same state.
  Domain_Point_Result D;
  std::memset(&D, 0, sizeof D);
  ASSERT_EQ(Calc_Ultimate_Domain_Point(m, F, 1.0, &kTight, &D, 0), 1);
  EXPECT_NEAR(D.capacity_ratio, hand.Mu / 100.0, 1e-4);
  EXPECT_NEAR(D.angle, kPi / 2, 1e-5);
  EXPECT_EQ(Domain_Search_Stage, 2);

  // Tiny and zero targets: the ratio refers to the caller's forces.
  const double tiny[4] = {0, 1e-4, 0, 0};
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, tiny, 1.0, &kTight, &U, 0), 1);
  EXPECT_NEAR(U.capacity_ratio, hand.Mu / 1e-4, 1.0);
  const double zero[4] = {0, 0, 0, 0};
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, zero, 1.0, &kTight, &U, 0), 1);
  EXPECT_DOUBLE_EQ(U.capacity_ratio, 1e16);
  // Null arguments leave the record untouched.
  U.capacity_ratio = 7.0;
  EXPECT_EQ(Calc_Ultimate_Strain_Plane_Unit(nullptr, F, 1.0, &kTight, &U, 0), 0);
  EXPECT_EQ(U.capacity_ratio, 7.0);
  U.status = 0;
  EXPECT_EQ(Solve_Ultimate_Plane(nullptr, F, &kTight, 1.0, 0, 0, &U, 0, 1.0), 0);
  EXPECT_EQ(U.status, 1);
}

TEST_F(RcSection, AUniformFreeStrainLeavesTheUltimateCapacity) {
  // Both laws carry -0.8 per mille: a free expansion of 0.8 per mille of the
  // whole section, which stresses nothing.  With the laws' pre-strains in
  // the limits the ultimate state is the hand calculation's with every
  // total strain 0.8 per mille larger: the concrete edge at -3.5 + 0.8.
  const Bending_Capacity hand = Hand_Capacity(As, 500000.0, 0.3, 17500.0, 0.45);
  const double free_strain = 0.8;
  for (Stress_Strain_Law* law : {concrete, steel}) {
    double p[10];
    Get_Law_Parameters(law, p);
    p[5] = -free_strain;
    Set_Law_Parameters(m, law, p);
  }
  const double F[4] = {0, 100, 0, 0};
  const double top_edge[2] = {0.0, -0.25}, bar[2] = {0.0, 0.2};
  auto total_strain = [](const Strain_Plane& P, const double at[2]) {
    return P.v[PLANE_EPS0] + P.v[PLANE_KAPPA] * (std::cos(P.v[PLANE_ANGLE]) * at[0] +
                                                 std::sin(P.v[PLANE_ANGLE]) * at[1]);
  };
  m->state |= MODEL_PRESTRAIN_LIMITS;
  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, &kTight, &U, 0), 1);
  EXPECT_NEAR(U.capacity_ratio, hand.Mu / 100.0, 1e-4);
  EXPECT_NEAR(total_strain(U.plane, top_edge), -3.5 + free_strain, 1e-5);
  EXPECT_NEAR(total_strain(U.plane, bar), hand.eps_s + free_strain, 1e-3);
  // Extremes and utilisation count the strain net of the free strain.
  Strain_Extremes X;
  Calc_Strain_Extremes(m, &U.plane, &X);
  EXPECT_NEAR(X.v[1], -3.5, 1e-5);
  EXPECT_NEAR(X.v[4], hand.eps_s, 1e-3);
  double u[3];
  Calc_Plane_Utilisation(m, &U.plane, u);
  EXPECT_NEAR(u[1], 1.0, 1e-6);
  // The ultimate strain hull is shifted alike: the domain search agrees.
  Domain_Point_Result D;
  std::memset(&D, 0, sizeof D);
  ASSERT_EQ(Calc_Ultimate_Domain_Point(m, F, 1.0, &kTight, &D, 0), 1);
  EXPECT_NEAR(D.capacity_ratio, hand.Mu / 100.0, 1e-4);

  // Without them the limits hold for the total strain: the concrete edge
  // stops at a total -3.5, a mechanical -4.3 beyond its limit, and the
  // capacity comes out too large.
  m->state &= ~(MODEL_PRESTRAIN_LIMITS | MODEL_HULL);
  std::memset(&U, 0, sizeof U);
  ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, &kTight, &U, 0), 1);
  EXPECT_NEAR(total_strain(U.plane, top_edge), -3.5, 1e-5);
  EXPECT_GT(U.capacity_ratio, hand.Mu / 100.0 + 1e-3);
}

TEST(UltimateSearch, BiaxialBendingOfASquareIsSymmetric) {
  // Square 0.4 x 0.4 m with four equal corner bars.
  Section_Model* m = New_Section_Model(1, 0);
  Stress_Strain_Law* c = AddPredefined(m, "B25");
  Stress_Strain_Law* s = AddPredefined(m, "BSt 500 SA");
  AddRectangle(m, c, -0.2, -0.2, 0.2, 0.2);
  for (double y : {-0.15, 0.15})
    for (double z : {-0.15, 0.15}) AddBar(m, s, y, z, 0.0005);
  const double diagonals[][4] = {{0, 100, 100, 0}, {0, 100, -100, 0}, {0, -100, 100, 0}, {-300, 60, -60, 0}};
  double ratio[4];
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double* F = diagonals[k];
    Ultimate_Plane_Result U;
    std::memset(&U, 0, sizeof U);
    ASSERT_EQ(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, &kTight, &U, 0), 1);
    ratio[k] = U.capacity_ratio;
    // The forces point along the target: equal moment magnitudes.
    EXPECT_NEAR(std::fabs(U.forces[1]), std::fabs(U.forces[2]), 1e-3 * std::fabs(U.forces[1]));
    EXPECT_NEAR(U.forces[1] * F[2] / F[1], U.forces[2], 1e-3 * std::fabs(U.forces[1]));
    EXPECT_NEAR(U.forces[0], ratio[k] * F[0], 1e-2);
    // The plane runs along a diagonal.
    const double a = std::fmod(U.plane.v[PLANE_ANGLE], kPi / 2);
    EXPECT_NEAR(a, kPi / 4, 1e-4);
  }
  EXPECT_NEAR(ratio[1], ratio[0], 1e-5 * ratio[0]);
  EXPECT_NEAR(ratio[2], ratio[0], 1e-5 * ratio[0]);
  Free_Section_Model(m);
}

TEST_F(RcSection, RestartsFromTheScaledUltimatePlane) {
  // With ten evaluations the search from the default start falls short near
  // the capacity; the restarts from the scaled ultimate plane succeed.
  const double F[4] = {0, 199, 0, 0};
  const Solver_Control few = {1e-6, 10};
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  EXPECT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &few, &R, FORCES_NO_RESTART), 0);
  EXPECT_EQ(R.status, 3);  // evaluation limit
  const int first = R.evaluations;
  EXPECT_EQ(first, 10);

  std::memset(&R, 0, sizeof R);
  ASSERT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &few, &R, 0), 1);
  EXPECT_EQ(R.status, 0);
  EXPECT_GT(R.evaluations, first);
  EXPECT_NEAR(Forces(R.plane, 1), 199.0, 1e-3);
  EXPECT_EQ(Get_Prestrain_Factor(), 1.0);

  // Null arguments.
  EXPECT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &few, nullptr, 0), 0);
  R.status = 0;
  EXPECT_EQ(Calc_Strain_Plane_For_Forces(nullptr, F, 1.0, &few, &R, 0), 0);
  EXPECT_EQ(R.status, 1);
}

TEST(ForcesSearch, ElasticRectangleWithAThermalPrestrainPlane) {
  // The law carries the negative thermal plane -Theta fixed to the section's
  // axes, so the stresses follow from the total plane minus Theta: N = 0,
  // M = 0 leaves the free thermal bow, and a moment adds M / EI to it
  // whatever its sign.
  const double E = 30000, b = 0.3, h = 0.5, A = b * h;
  const double Iyy = h * b * b * b / 12, Izz = b * h * h * h / 12;
  const double e_th = 1.2, k_th = 11.335;  // per mille, per mille per metre
  const struct {
    double angle;  // of the thermal gradient: pi/2 along z, 0 along y
    double N, My, Mz;
  } cases[] = {{kPi / 2, 0, 0, 0},     {0, 0, 0, 0},         {kPi / 2, 0, 300, 0},
               {kPi / 2, 0, -300, 0},  {kPi / 2, 0, -1500, 0}, {kPi / 2, -900, -1500, 0},
               {0, 0, 0, -300},        {0, 0, 0, 1500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.N << " " << c.My << " " << c.Mz);
    Section_Model* m = New_Section_Model(1, 0);
    Stress_Strain_Law* law = AddElastic(m, E);
    AddRectangle(m, law, -b / 2, -h / 2, b / 2, h / 2);
    const double p[10] = {E * 50, E * 50, -50, 50, 50, -e_th, 1, 0, k_th, c.angle + kPi};
    Set_Law_Parameters(m, law, p);
    law->prestrain_absolute = 1;
    const double F[4] = {c.N, c.My, c.Mz, 0};
    Plane_Search_Result R;
    std::memset(&R, 0, sizeof R);
    EXPECT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &kTight, &R, 0), 1);
    // My = E Izz kz and Mz = -E Iyy ky for the mechanical curvature.
    const double eps0 = e_th + c.N / (E * A);
    const double ky = k_th * std::cos(c.angle) - c.Mz / (E * Iyy);
    const double kz = k_th * std::sin(c.angle) + c.My / (E * Izz);
    const double a = R.plane.v[PLANE_ANGLE], k = R.plane.v[PLANE_KAPPA];
    EXPECT_NEAR(R.plane.v[PLANE_EPS0], eps0, 1e-6);
    EXPECT_NEAR(k * std::cos(a), ky, 1e-6);
    EXPECT_NEAR(k * std::sin(a), kz, 1e-6);
    Free_Section_Model(m);
  }
}

TEST_F(RcSection, RestartsCountOnlyWithTheRealPrestrains) {
  // A concrete pre-strain of -0.5 per mille.  The restarts solve with the
  // pre-strains scaled like their start plane; such a plane carries other
  // forces (N = 425 kN in place of 0 for the first case) and is no result
  // until the search with the real pre-strains meets the target from it.
  double p[10];
  Get_Law_Parameters(concrete, p);
  p[5] = -0.5;
  Set_Law_Parameters(m, concrete, p);
  const struct {
    int limit;
    double M;
    int found;
  } cases[] = {{6, 150, 0}, {6, 190, 0}, {10, 150, 1}, {10, 199, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limit << " " << c.M);
    const double F[4] = {0, c.M, 0, 0};
    const Solver_Control few = {1e-6, c.limit};
    Plane_Search_Result R;
    std::memset(&R, 0, sizeof R);
    EXPECT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &few, &R, FORCES_NO_RESTART), 0);
    std::memset(&R, 0, sizeof R);
    EXPECT_EQ(Calc_Strain_Plane_For_Forces(m, F, 1.0, &few, &R, 0), c.found);
    EXPECT_EQ(R.status == 0, c.found == 1);
    EXPECT_EQ(Get_Prestrain_Factor(), 1.0);
    if (c.found) {
      EXPECT_NEAR(Forces(R.plane, 0), 0.0, 1e-3);
      EXPECT_NEAR(Forces(R.plane, 1), c.M, 1e-3);
    }
  }
}

TEST_F(RcSection, RequiredDesignFactor) {
  Group_Design_Value design{1, 1.0}, previous;
  Swap_Group_Design_Value(&previous, bottom, &design);
  const double F[4] = {0, 150, 0, 0};

  // Found: the bar area that carries 150 kNm, against the hand calculation.
  // Bar area factor for a moment M from T (d - ka x) = M.
  auto hand_factor = [](double M) {
    const double a = (99.0 / 238.0) / (17.0 / 21.0 * 0.3 * 17500.0);
    const double T = (0.45 - std::sqrt(0.45 * 0.45 - 4 * a * M)) / (2 * a);
    return T / 500000.0 / As;
  };
  const struct {
    double limits[4];
    int outcome;
    double factor;
  } cases[] = {
      {{0.0, 5.0, 0.0, 1.0}, REQUIRED_FACTOR_FOUND, hand_factor(150.0)},
      {{0.0, 1.5, 0.0, 1.0}, REQUIRED_FACTOR_FOUND, hand_factor(150.0)},
      // Strain-dependent factor: the steel strain exceeds 3 per mille, 1.75.
      {{0.0, 5.0, 0.0, 0.0}, REQUIRED_FACTOR_FOUND, hand_factor(150.0 * 1.75)},
      {{0.0, 0.5, 0.0, 1.0}, REQUIRED_FACTOR_EXCEEDED, 0.5},
      {{1.2, 5.0, 0.0, 1.0}, REQUIRED_FACTOR_MINIMUM, 1.2},
      {{0.0, 0.7, 0.0, 1.0}, REQUIRED_FACTOR_EXCEEDED, 0.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limits[0] << ".." << c.limits[1]);
    Required_Factor_Result R;
    std::memset(&R, 0, sizeof R);
    const int ok = Calc_Required_Design_Factor(m, F, c.limits, nullptr, &R);
    EXPECT_EQ(R.outcome, c.outcome);
    EXPECT_NEAR(R.factor, c.factor, 2e-3 * c.factor);
    EXPECT_EQ(ok, R.status == 0 ? 1 : 0);
    if (c.outcome == REQUIRED_FACTOR_FOUND) {
      EXPECT_EQ(ok, 1);
      EXPECT_NEAR(R.capacity_ratio, c.limits[3] > 0 ? c.limits[3] : 1.75, 2e-3);
    }
  }
  Swap_Group_Design_Value(&design, bottom, &previous);
}

TEST_F(RcSection, StrainDependentSafetyFactor) {
  const struct {
    double steel_strain, gamma;
  } cases[] = {{3.0, 1.75}, {-1.0, 2.1}, {1.5, 1.925}, {10.0, 1.75}};
  for (const auto& c : cases) {
    const Strain_Plane P = Polar(0, c.steel_strain, 0);
    double gamma = 0.0;
    Strain_Extremes X;
    EXPECT_EQ(Required_Safety_Factor(m, &P, 0.0, &gamma, &X), 1);
    EXPECT_NEAR(gamma, c.gamma, 1e-12);
    EXPECT_DOUBLE_EQ(X.v[4], c.steel_strain);
    EXPECT_EQ(Required_Safety_Factor(m, &P, 1.3, &gamma, nullptr), 1);
    EXPECT_EQ(gamma, 1.3);
  }
  double gamma = 0.0;
  EXPECT_EQ(Required_Safety_Factor(nullptr, nullptr, 1.5, &gamma, nullptr), 0);
  EXPECT_EQ(gamma, 1.5);
}

// Callback Jacobians against finite differences of their own residuals.
TEST_F(RcSection, CallbackJacobiansMatchDifferences) {
  const double T[4] = {-400, 60, -15, 0};
  const struct {
    const char* name;
    Hybrj_Function fcn;
    bool direction;
  } callbacks[] = {{"forces", Force_Residuals_3, false}, {"ultimate", Ultimate_Residuals_3, true}};
  for (const auto& cb : callbacks) {
    SCOPED_TRACE(cb.name);
    Solver_Context.model = m;
    Solver_Context.design_factor = 1.0;
    Solver_Context.squared_tolerance = 0.0;
    Solver_Context.ref_u = 0.02;
    Solver_Context.ref_v = -0.03;
    Solver_Context.basis_built = 0;
    for (int i = 0; i < 4; ++i) {
      Solver_Context.scales[i] = cb.direction ? 1.0 : 0.01;
      Solver_Context.target_store[i] = T[i];
    }
    Solver_Context.target = Solver_Context.target_store;
    double x[3] = {0.8, 0.5, 4.0};  // eps0 -0.8, curvature mostly along z
    int n = 3, ld = 3, flag = 2;
    double J[9], f0[3], f1[3];
    cb.fcn(&n, x, f0, J, &ld, &flag);
    const double h = 1e-6;
    for (int j = 0; j < 3; ++j) {
      double xp[3] = {x[0], x[1], x[2]}, xm[3] = {x[0], x[1], x[2]};
      xp[j] += h;
      xm[j] -= h;
      flag = 1;
      cb.fcn(&n, xp, f1, J + 9, &ld, &flag);
      flag = 1;
      cb.fcn(&n, xm, f0, J + 9, &ld, &flag);
      const int rows = cb.direction ? 2 : 3;  // the utilisation row is a difference itself
      for (int i = 0; i < rows; ++i)
        EXPECT_NEAR(J[i + j * 3], (f1[i] - f0[i]) / (2 * h), 1e-4 * (1.0 + std::fabs(J[i + j * 3]))) << i << "," << j;
    }
    Solver_Context.model = nullptr;
    Solver_Context.target = nullptr;
  }
  for (double& s : Solver_Context.scales) s = 1.0;
}

TEST(SolverServices, DirectionBasis) {
  const double s = 1.0 / std::sqrt(2.0);
  const struct {
    double v[4];
    double e[4][4];
  } cases[] = {
      // Tie between N and My: axis 1 (the higher index) is dropped.
      {{1, 1, 0, 0}, {{s, s, 0, 0}, {s, -s, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
      {{0, 0, 0, 0}, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
      {{0, 0, -3, 0}, {{0, 0, -1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}},
  };
  for (const auto& c : cases) {
    Solver_Context.basis_built = 0;
    Build_Direction_Basis(c.v);
    EXPECT_EQ(Solver_Context.basis_built, 1);
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(Solver_Context.basis[r][k], c.e[r][k], 1e-15) << r << "," << k;
  }
  // A general direction gives an orthonormal basis.
  const double v[4] = {-3, 1, 2, 0.5};
  Build_Direction_Basis(v);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double d = 0;
      for (int k = 0; k < 4; ++k) d += Solver_Context.basis[a][k] * Solver_Context.basis[b][k];
      EXPECT_NEAR(d, a == b ? 1.0 : 0.0, 1e-14);
    }
}

TEST_F(RcSection, DomainStepHookAndStartPoint) {
  const struct {
    double p, dp, da, out_dp, out_da;
  } steps[] = {
      {10.0, 4.0, 0.0, 2.0, 0.0},   // allowance 2
      {32.5, 4.0, 0.0, 0.5, 0.0},   // near the end: at least 0.5
      {1.0, 0.4, 0.0, 0.4, 0.0},    // within the allowance: unchanged
      {10.0, 0.0, 0.7, 0.0, 0.35},  // the angle by 0.35 rad at most
  };
  for (const auto& st : steps) {
    double x[2] = {st.p, 0.0}, d[2] = {st.dp, st.da};
    int n = 2, ld = 2, flag = 3;
    Domain_Projection_Residuals(&n, x, d, nullptr, &ld, &flag);
    EXPECT_NEAR(d[0], st.out_dp, 1e-12);
    EXPECT_NEAR(d[1], st.out_da, 1e-12);
    EXPECT_EQ(flag, 3);
  }
  double pt[2];
  const double zero[4] = {0, 0, 0, 0};
  ASSERT_EQ(Start_Domain_Point(m, zero, pt, 1.0, 0, 0), 1);
  EXPECT_EQ(pt[0], 0.0);
  EXPECT_EQ(pt[1], 16.0);
  const double compression[4] = {-1000, 0, 0, 0};
  ASSERT_EQ(Start_Domain_Point(m, compression, pt, 1.0, 0, 0), 1);
  EXPECT_EQ(pt[0], 0.0);
  EXPECT_NEAR(pt[1], 1.0, 1e-12);
  EXPECT_EQ(Start_Domain_Point(nullptr, zero, pt, 1.0, 0, 0), 0);

  // Magnification of small targets: a thousandth of the probe capacities.
  double u, v, g1, g2, T[4];
  const double small1[4] = {0, 1e-5, 0, 0}, small2[4] = {0, 2e-5, 0, 0};
  Prepare_Capacity_Target(m, small1, 1.0, &u, &v, &g1, T);
  Prepare_Capacity_Target(m, small2, 1.0, &u, &v, &g2, T);
  EXPECT_NEAR(g1 * 1e-5, g2 * 2e-5, 1e-12);
  EXPECT_NEAR(T[1], g2 * 2e-5, 1e-12);
  Prepare_Capacity_Target(m, zero, 1.0, &u, &v, &g1, T);
  EXPECT_EQ(g1, 1e6);
  EXPECT_EQ(T[1], 0.0);
  // Pure tension: the reference point is the point of action of the
  // uniform-tension resistance, here the bar.
  const double tension[4] = {100, 0, 0, 0};
  Prepare_Capacity_Target(m, tension, 1.0, &u, &v, &g1, T);
  EXPECT_NEAR(u, 0.0, 1e-12);
  EXPECT_NEAR(v, 0.2, 1e-12);
  EXPECT_EQ(g1, 1.0);
}

TEST_F(RcSection, CountersFollowTheCallbacks) {
  const int previous = Set_Solver_Counting(1);
  Reset_Solver_Counters();
  const double F[4] = {-500, 50, 0, 0};
  Plane_Search_Result R;
  std::memset(&R, 0, sizeof R);
  ASSERT_EQ(Solve_Plane_For_Forces(m, F, 1.0, nullptr, &R, 0), 1);
  int functions = -1, jacobians = -1;
  Get_Solver_Counters(&functions, &jacobians);
  EXPECT_EQ(functions, R.evaluations);
  EXPECT_GE(jacobians, 1);
  Reset_Solver_Counters();
  Get_Solver_Counters(&functions, nullptr);
  EXPECT_EQ(functions, 0);
  EXPECT_EQ(Set_Solver_Counting(previous), 1);
}
