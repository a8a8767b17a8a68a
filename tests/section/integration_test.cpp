// Section forces and stiffness against closed forms.

#include <gtest/gtest.h>

#include <cmath>

#include "section_helpers.hpp"

using namespace section_test;

namespace {

struct Forces {
  double N, My, Mz, Ft;
};

// The factor is passed on as the design factor. A failed call is recorded through EXPECT, because
// the ASSERT macros cannot be used in a function that returns a value.
Forces PlaneForces(Section_Model* m, const Strain_Plane& p, double factor = 1.0) {
  double f[4];
  EXPECT_EQ(Calc_Plane_Forces(m, &p, factor, f), 1);
  return {f[0], f[1], f[2], f[3]};
}

// Each test gets a fresh model. Laws and groups are handed to it, and the tests free only the
// model.
class ForcesTest : public ::testing::Test {
 protected:
  void SetUp() override { m = New_Section_Model(1, 0); }
  void TearDown() override { Free_Section_Model(m); }
  Section_Model* m = nullptr;
};

}  // namespace

TEST_F(ForcesTest, ElasticRectangleGivesEAandEI) {
  const double E = 30000, b = 0.3, h = 0.5, A = b * h;
  Stress_Strain_Law* law = AddElastic(m, E);
  AddRectangle(m, law, 0, 0, b, h);
  // Integrals of the rectangle with its corner at the origin.
  const double Sy = A * b / 2, Sz = A * h / 2, Iyy = A * b * b / 3, Izz = A * h * h / 3, Iyz = A * b * h / 4;
  // A plane is a direction a, the strain e0 at the origin and the slope k along that direction.
  // The angle 4.0 tests a direction with negative cosine and sine.
  const struct {
    double a, e0, k;
  } planes[] = {{0, 0.5, 0}, {0, 0.2, 2.0}, {kPi / 2, -0.5, 3.0}, {0.7, 0.1, 4.0}, {4.0, -0.3, 1.5}};
  for (const auto& p : planes) {
    const double c = std::cos(p.a), s = std::sin(p.a);
    // The strain is e0 + k(y cos a + z sin a). My integrates stress times z and Mz stress times
    // -y, a sign convention the later tests share. The first plane gives N = 2250, My = 562.5 and
    // Mz = -337.5.
    const double N = E * (p.e0 * A + p.k * (c * Sy + s * Sz));
    const double My = E * (p.e0 * Sz + p.k * (c * Iyz + s * Izz));
    const double Mz = -E * (p.e0 * Sy + p.k * (c * Iyy + s * Iyz));
    Forces f = PlaneForces(m, Polar(p.a, p.e0, p.k));
    ExpectRel(f.N, N);
    ExpectRel(f.My, My);
    ExpectRel(f.Mz, Mz);
    EXPECT_EQ(f.Ft, 0.0);
  }
  // Centred: N = E A eps0 and My = E I kappa.
  Set_Section_Transform(m, b / 2, h / 2, 0, 0);
  Forces f = PlaneForces(m, Polar(kPi / 2, 0.4, 2.0));
  ExpectRel(f.N, E * A * 0.4);
  ExpectRel(f.My, E * b * h * h * h / 12 * 2.0);
  EXPECT_NEAR(f.Mz, 0.0, 1e-9);
}

TEST_F(ForcesTest, ParabolaRectangleBlockOfACompressionZone) {
  const double b = 0.3, h = 0.5, x = 0.2, fc = 17500;
  AddRectangle(m, AddPredefined(m, "B25"), 0, 0, b, h);
  // -3.5 per mille at the top z = h, zero at depth x: the strain grows along -z.
  const double k = 3.5 / x;
  Forces f = PlaneForces(m, Polar(1.5 * kPi, k * h - 3.5, k));
  // With the parabola ending at -2, the constant part takes 3/7 of the depth and the parabola 4/7
  // at a mean of 2/3, which sums to 17/21. N is then -850. The same two parts give the centroid at
  // 99/238 of the depth.
  const double alpha = 17.0 / 21.0, ka = 99.0 / 238.0;
  ExpectRel(f.N, -alpha * fc * b * x);
  ExpectRel(f.My / f.N, h - ka * x);  // resultant below the top by ka * x
  ExpectRel(-f.Mz / f.N, b / 2);
}

TEST_F(ForcesTest, CircleAndRingOfConstantStress) {
  Stress_Strain_Law* b25 = AddPredefined(m, "B25");
  const double R = 0.3, r = 0.2, yc = 0.1, zc = -0.25;
  AddCircle(m, b25, yc, zc, R);
  // With zero curvature the angle has no influence, and -3 lies on the constant branch, so the
  // stress is -17500 throughout.
  Forces f = PlaneForces(m, Polar(0.3, -3.0, 0.0));
  const double N = -17500 * kPi * R * R;
  ExpectRel(f.N, N);
  ExpectRel(f.My, N * zc);
  ExpectRel(f.Mz, -N * yc);
  // A negative radius subtracts the circle, leaving R^2 - r^2 = 0.05 and so about -2749 for N.
  AddCircle(m, b25, yc, zc, -r);  // the hole of the ring
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  f = PlaneForces(m, Polar(0.3, -3.0, 0.0));
  const double Nr = -17500 * kPi * (R * R - r * r);
  ExpectRel(f.N, Nr);
  ExpectRel(f.My, Nr * zc);
  ExpectRel(f.Mz, -Nr * yc);
}

TEST_F(ForcesTest, ElasticCircleInBending) {
  const double E = 30000, r = 0.25, yc = 0.2, zc = 0.1;
  AddCircle(m, AddElastic(m, E), yc, zc, r);
  const double a = 0.6, e0 = 0.3, k = 4.0;
  Forces f = PlaneForces(m, Polar(a, e0, k));
  const double A = kPi * r * r, I = kPi * r * r * r * r / 4;
  const double ec = e0 + k * (yc * std::cos(a) + zc * std::sin(a));  // strain at the centre
  ExpectRel(f.N, E * ec * A);
  ExpectRel(f.My, E * (ec * A * zc + k * std::sin(a) * I));
  ExpectRel(f.Mz, -E * (ec * A * yc + k * std::cos(a) * I));
}

TEST_F(ForcesTest, CircleCutByTheNeutralAxis) {
  // Rigid-plastic law: -20000 in compression, +5000 in tension, exact segments.
  const double p[10] = {20000, 5000, -2, 0, -3.5, 0, 10000, 0, 0, 0};
  Stress_Strain_Law* law = New_Stress_Strain_Law(1, 1, "rigid", p);
  Add_Section_Law(m, law);
  const double r = 0.4, d = 0.1;
  AddCircle(m, law, 0.0, 0.0, r);
  Forces f = PlaneForces(m, Polar(0, -d, 1.0));  // strain u - d
  // Tension acts where y > d. This circular segment has an area of about 0.172, leaving about
  // 0.330 in compression.
  const double A_t = r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
  const double A_c = kPi * r * r - A_t;
  // First moment of the tension segment. That of the whole circle is zero, so the compression part
  // has -M and the two stresses add up to 25000 M.
  const double M = 2.0 / 3.0 * std::pow(r * r - d * d, 1.5);
  ExpectRel(f.N, -20000 * A_c + 5000 * A_t);
  ExpectRel(f.Mz, -(20000 + 5000) * M);
  EXPECT_NEAR(f.My, 0.0, 1e-9);
}

TEST_F(ForcesTest, StiffnessMatchesCentralDifferences) {
  Section_Group* conc = AddRectangle(m, AddPredefined(m, "B25"), -0.15, -0.25, 0.15, 0.25);
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  AddBar(m, steel, -0.1, -0.2, 3e-4);
  AddBar(m, steel, 0.1, -0.2, 3e-4);
  AddBar(m, steel, 0.1, 0.2, 2e-4);
  AddCircle(m, steel, -0.08, 0.15, 0.01);
  Section_Edge* wall = New_Section_Edge(9, Get_Section_Node(m, 0), Get_Section_Node(m, 2), 0.0);
  Add_Section_Edge(m, wall);
  Section_Group* lines = New_Line_Group(9, steel);
  Add_Group_Line(lines, wall, 0.002);
  Add_Section_Group(m, lines);

  // With an active initial strain on the concrete the fourth column and row
  // take part as well.
  const uint32_t saved = Set_Section_Options(SECTION_OPTION_INITIAL_STRAINS);
  const Group_Initial_Strain field{0.2, 1.0, -0.5, INITIAL_STRAIN_ACTIVE_FLAG};
  Set_Group_Initial_Strain(conc, &field);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  EXPECT_EQ(Section_Has_Initial_Strains(m), 1);

  // The differences are taken in cartesian components because these can be varied one at a time;
  // the force and stiffness functions are given the polar form.
  const Strain_Plane cart{{-0.8, 2.5, 6.0, 0.3}};
  Strain_Plane polar;
  Convert_Plane_To_Polar(&cart, &polar);
  Plane_Forces K;
  ASSERT_EQ(Calc_Plane_Stiffness(m, &polar, 1.0, &K), 1);
  Forces f = PlaneForces(m, polar);
  EXPECT_NE(f.Ft, 0.0);
  // Row 0 of K holds the forces themselves. Row r holds their derivatives with respect to
  // component r - 1 of the cartesian plane.
  ExpectRel(K.r[0][0], f.N);
  ExpectRel(K.r[0][3], f.Ft);
  const double h = 1e-5;
  for (int r = 1; r <= 4; ++r) {
    Strain_Plane cp = cart, cm = cart, pp, pm;
    cp.v[r - 1] += h;
    cm.v[r - 1] -= h;
    Convert_Plane_To_Polar(&cp, &pp);
    Convert_Plane_To_Polar(&cm, &pm);
    Forces a = PlaneForces(m, pp), b = PlaneForces(m, pm);
    const double fd[4] = {(a.N - b.N) / (2 * h), (a.My - b.My) / (2 * h), (a.Mz - b.Mz) / (2 * h),
                          (a.Ft - b.Ft) / (2 * h)};
    // The added 1 makes the bound absolute for entries near zero: a derivative of 1000 may differ
    // by about 0.01, a zero one by 1e-5.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(K.r[r][c], fd[c], 1e-5 * (std::fabs(fd[c]) + 1.0)) << r << "," << c;
  }
  Set_Section_Options(saved);
  // The field is still stored on the group, but it no longer counts once the option is off.
  EXPECT_EQ(Section_Has_Initial_Strains(m), 0);
  EXPECT_EQ(PlaneForces(m, polar).Ft, 0.0);
}

TEST_F(ForcesTest, InitialStrainAndPrestrainShiftTheStrain) {
  const double E = 20000, b = 0.4, h = 0.2, A = b * h;
  Stress_Strain_Law* law = AddElastic(m, E);
  Section_Group* g = AddRectangle(m, law, -b / 2, -h / 2, b / 2, h / 2);
  const uint32_t saved = Set_Section_Options(SECTION_OPTION_INITIAL_STRAINS);
  const Group_Initial_Strain field{0.5, 2.0, -3.0, INITIAL_STRAIN_ACTIVE_FLAG};
  Set_Group_Initial_Strain(g, &field);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  // The plane {0, 0, 0, t = 1}: strain -eps_i everywhere.
  Forces f = PlaneForces(m, Polar(0, 0, 0, 1.0));
  // The initial strain is 0.5 + 2y - 3z. Its constant part gives N = -800, the z slope gives My =
  // 16 and the y slope gives Mz of about 42.7.
  ExpectRel(f.N, -E * 0.5 * A);
  ExpectRel(f.My, -E * -3.0 * b * h * h * h / 12);
  ExpectRel(f.Mz, E * 2.0 * h * b * b * b / 12);
  // Ft = integral of sigma * eps_i = -E * integral of eps_i^2.
  const double Iy = h * b * b * b / 12, Iz = b * h * h * h / 12;
  // The coefficients are the squares of 0.5, 2 and -3. The mixed products integrate to zero
  // because the rectangle is centred, and Ft is about -533.3.
  ExpectRel(f.Ft, -E * (0.25 * A + 4.0 * Iy + 9.0 * Iz));
  Set_Section_Options(saved);

  // Law pre-strain {pi/2, 0, 2} on a plane {0, 0, 2}: strain 2u + 2v, the frame turns by pi/4.
  Set_Group_Initial_Strain(g, nullptr);
  // A stress of 50 E at strain 50 keeps the slope E, and the strains here stay far below that
  // limit. The last three values are the pre-strain: strain, curvature and angle.
  const double p[10] = {E * 50, E * 50, -50, 50, 50, 0.0, 1, 0, 2.0, kPi / 2};
  Set_Law_Parameters(m, law, p);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  EXPECT_TRUE(m->state & MODEL_HAS_PRESTRAIN);
  f = PlaneForces(m, Polar(0, 0, 2.0));
  EXPECT_NEAR(f.N, 0.0, 1e-9);
  ExpectRel(f.My, E * 2.0 * Iz);
  ExpectRel(f.Mz, -E * 2.0 * Iy);
  EXPECT_EQ(m->angle, 0.0);  // the frame is restored
}

TEST_F(ForcesTest, PrestrainAngleFromThePlaneOrFromTheModelAxes) {
  // Pre-strain {pi/2, 0, k} on the plane {pi/2, 0, k} (strain k v): counted
  // from the plane's direction it adds -k u; fixed to the model's axes it
  // doubles the plane.
  const double E = 20000, b = 0.4, h = 0.2, k = 3.0;
  const double Iy = h * b * b * b / 12, Iz = b * h * h * h / 12;
  Stress_Strain_Law* law = AddElastic(m, E);
  AddRectangle(m, law, -b / 2, -h / 2, b / 2, h / 2);
  const double p[10] = {E * 50, E * 50, -50, 50, 50, 0.0, 1, 0, k, kPi / 2};
  Set_Law_Parameters(m, law, p);
  Prepare_Section_Model(m, MODEL_PREPARE_MASK);
  const Strain_Plane P = Polar(kPi / 2, 0, k);
  Forces f = PlaneForces(m, P);
  EXPECT_NEAR(f.N, 0.0, 1e-9);
  ExpectRel(f.My, E * k * Iz);
  // The relative angle pi/2 is added to the plane's pi/2, giving pi, so the extra strain is -3y.
  // Mz integrates stress times -y and is therefore positive, 64.
  ExpectRel(f.Mz, E * k * Iy);
  law->prestrain_absolute = 1;
  f = PlaneForces(m, P);
  EXPECT_NEAR(f.N, 0.0, 1e-9);
  ExpectRel(f.My, 2 * E * k * Iz);
  EXPECT_NEAR(f.Mz, 0.0, 1e-6);
  // The stiffness keeps the pre-strain where the forces have it.
  Plane_Forces K;
  ASSERT_EQ(Calc_Plane_Stiffness(m, &P, 1.0, &K), 1);
  // The moment contains both the plane and the pre-strain, 32 in total. The derivative holds E Iz
  // only once because the pre-strain does not vary with the plane.
  ExpectRel(K.r[0][1], 2 * E * k * Iz);
  ExpectRel(K.r[3][1], E * Iz);  // dMy/dkz
  EXPECT_EQ(m->angle, 0.0);
}

TEST_F(ForcesTest, DesignFactorReferenceLawAndResultFactors) {
  Stress_Strain_Law* conc = AddPredefined(m, "B25");
  AddRectangle(m, conc, 0, 0, 0.3, 0.5);
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  Section_Group* bar = AddBar(m, steel, 0.15, 0.45, 1e-3);
  // The flag makes the design factor act on the bar alone: a factor of 0 leaves the concrete's
  // -2625, while 1 gives -3107.5 and 2 gives -3590.
  bar->design.flag = 1;
  // A reference factor of -1 takes off the concrete stress at the bar, so that the area the steel
  // occupies is not counted twice.
  Set_Law_Reference(steel, conc, -1.0);
  const Strain_Plane plane = Polar(0, -3.0, 0);
  const double conc_N = -17500 * 0.15;
  // The bar at -3 per mille: steel -500000, minus the displaced concrete.
  ExpectRel(PlaneForces(m, plane, 1.0).N, conc_N + 1e-3 * (-500000 + 17500));
  ExpectRel(PlaneForces(m, plane, 0.0).N, conc_N);
  ExpectRel(PlaneForces(m, plane, 2.0).N, conc_N + 2e-3 * (-500000 + 17500));

  // A zero factor suppresses Mz. Its column and the matching row become zero, and the small
  // diagonal value keeps that row from vanishing entirely.
  const double rf[4] = {1, 1, 0, 1};
  Set_Result_Factors(rf);
  Plane_Forces K;
  Calc_Plane_Stiffness(m, &plane, 1.0, &K);
  EXPECT_EQ(K.r[0][2], 0.0);
  EXPECT_EQ(K.r[2][2], 1e-6);
  EXPECT_EQ(K.r[2][0], 0.0);
  EXPECT_EQ(K.r[2][1], 0.0);
  // The factors are not tied to a model, so they would carry over into later tests.
  Set_Result_Factors(nullptr);
}

TEST(SectionIntegration, NullArgumentsAndUnknownKinds) {
  // Starting from ones shows that the output is cleared even when the model is null.
  double out[4] = {1, 1, 1, 1};
  Strain_Plane p = Polar(0, 0, 0);
  EXPECT_EQ(Calc_Plane_Forces(nullptr, &p, 1.0, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(Calc_Plane_Forces(nullptr, &p, 1.0, nullptr), 0);
  Section_Model* m = New_Section_Model(1, 0);
  Stress_Strain_Law* law = AddElastic(m, 1000);
  AddRectangle(m, law, 0, 0, 1, 1);
  Section_Group* bad = AddBar(m, law, 0.5, 0.5, 1.0);
  // An unknown kind makes the call return 0, but the unit square still contributes 1000. The bar
  // adds nothing; counted, it would have doubled the sum.
  bad->kind = 7;
  Strain_Plane q = Polar(0, 1.0, 0);
  EXPECT_EQ(Calc_Plane_Forces(m, &q, 1.0, out), 0);
  ExpectRel(out[0], 1000.0);  // the other groups are still summed
  // The original kind is put back before the model is freed.
  bad->kind = GROUP_POINTS;
  Free_Section_Model(m);
}
