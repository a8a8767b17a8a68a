// Element types 1 to 3 (shear-deformable triangle and quadrilateral, the
// discrete-Kirchhoff triangle), checked beside type 4 where the behaviour is
// shared, and the integration rule tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "plate/element.hpp"
#include "support/eigenvalues.hpp"

namespace {

constexpr double kNu = 0.30000001192092896;  // the solver's single-precision 0.3
const double kMaterial[3] = {1000.0, kNu, 0.2};
const double kD = 1000.0 * 0.008 / (12.0 * (1 - kNu * kNu));
const double kShear = 5.0 * 1000.0 * 0.2 / (12.0 * (1 + kNu));  // (5/6) G t

const double kTriangle[6] = {0.3, 0.2, 3.1, 0.7, 1.2, 2.6};
const double kQuad[8] = {0.0, 0.0, 4.0, 0.5, 3.5, 3.0, 0.5, 2.5};

struct Element {
  std::int32_t type;
  const double* corners;
  int n;  // corners
};
const Element kElements[] = {{1, kTriangle, 3}, {2, kQuad, 4}, {3, kTriangle, 3}, {4, kQuad, 4}};

double Area(const double* c, int n) {
  double a = 0;
  for (int k = 0; k < n; ++k) {
    const int k1 = (k + 1) % n;
    a += c[2 * k] * c[2 * k1 + 1] - c[2 * k1] * c[2 * k + 1];
  }
  return a / 2;
}

double Packed(const std::vector<double>& k, int i, int j) {  // 0-based
  if (i > j) std::swap(i, j);
  return k[(j + 1) * j / 2 + i];
}

std::vector<double> Stiffness(const Element& e, const double* corners = nullptr) {
  std::vector<double> k(3 * e.n * (3 * e.n + 1) / 2, -7.0);
  std::int32_t status = -1;
  Element_Stiffness(e.type, corners ? corners : e.corners, kMaterial, status, k.data());
  EXPECT_EQ(status, 0) << "type " << e.type;
  return k;
}

double Energy(const std::vector<double>& k, const std::vector<double>& u) {
  const int n = static_cast<int>(u.size());
  double s = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) s += u[i] * Packed(k, i, j) * u[j];
  return s;
}

// Corner freedoms of w = w0 + p x + q y + a x²/2 + b y²/2 + c x y with the
// Kirchhoff rotations βx = w,x, βy = w,y.
struct Field {
  double w0, p, q, a, b, c;
};
std::vector<double> Displacements(const double* corners, int n, const Field& f) {
  std::vector<double> u(3 * n);
  for (int k = 0; k < n; ++k) {
    const double x = corners[2 * k], y = corners[2 * k + 1];
    u[3 * k] = f.w0 + f.p * x + f.q * y + f.a * x * x / 2 + f.b * y * y / 2 + f.c * x * y;
    u[3 * k + 1] = f.p + f.a * x + f.c * y;
    u[3 * k + 2] = f.q + f.b * y + f.c * x;
  }
  return u;
}

// Symmetric eigenvalues of a packed matrix.
std::vector<double> Eigenvalues(const std::vector<double>& packed, int n) {
  std::vector<double> a(n * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i * n + j] = Packed(packed, i, j);
  return test_support::Symmetric_Eigenvalues(std::move(a), n);
}

}  // namespace

TEST(PlateElementTypes, StatusOfTypesModesAndGeometry) {
  double k[78], t[16 * 12];
  std::int32_t status = -1;
  for (std::int32_t type : {1, 2, 3}) {
    const double* c = type == 2 ? kQuad : kTriangle;
    Element_Stiffness(type, c, kMaterial, status, k);
    EXPECT_EQ(status, 0) << type;
  }
  // clockwise corners
  const double clockwise_tri[6] = {0, 0, 0, 1, 1, 0};
  const double clockwise_quad[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  for (std::int32_t type : {1, 2, 3}) {
    Element_Stiffness(type, type == 2 ? clockwise_quad : clockwise_tri, kMaterial, status, k);
    EXPECT_EQ(status, 2) << type;
  }
  // mode 3 belongs to the shear-deformable types; mode 4 to none
  const std::int32_t mode3 = 3, mode4 = 4;
  Element_Transformation(3, kTriangle, mode3, status, t);
  EXPECT_EQ(status, 3);
  Element_Transformation(1, kTriangle, mode4, status, t);
  EXPECT_EQ(status, 3);
  Element_Transformation(1, kTriangle, mode3, status, t);
  EXPECT_EQ(status, 0);
  // two adjacent sides on one line: the corner strain is undetermined
  const double straight[8] = {0, 0, 1, 0, 2, 0, 1, 1};
  Element_Transformation(2, straight, mode3, status, t);
  EXPECT_EQ(status, 2);
  Element_Stiffness(2, straight, kMaterial, status, k);
  EXPECT_EQ(status, 2);
  // a side of zero length
  const double collapsed[6] = {0, 0, 0, 0, 1, 1};
  const std::int32_t mode1 = 1;
  for (std::int32_t type : {1, 3}) {
    Element_Transformation(type, collapsed, mode1, status, t);
    EXPECT_EQ(status, 2) << type;
  }
}

// Rigid plate motions carry no energy, and nothing else does: exactly three
// zero eigenvalues, the rest clearly positive.
TEST(PlateElementTypes, RigidModesAndRank) {
  for (const Element& e : kElements) {
    const auto k = Stiffness(e);
    const auto ev = Eigenvalues(k, 3 * e.n);
    const double top = ev.back();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ev[i] / top, 0.0, 1e-11) << e.type << " " << i;
    EXPECT_GT(ev[3] / top, 1e-5) << "type " << e.type;
    for (const Field f : {Field{1, 0, 0, 0, 0, 0}, Field{0, 1, 0, 0, 0, 0}, Field{0, 0, 1, 0, 0, 0},
                          Field{0.4, -1.3, 2.2, 0, 0, 0}}) {
      const auto u = Displacements(e.corners, e.n, f);
      std::vector<double> r(3 * e.n);
      for (int i = 0; i < 3 * e.n; ++i) {
        double s = 0;
        for (int j = 0; j < 3 * e.n; ++j) s += Packed(k, i, j) * u[j];
        r[i] = s;
      }
      for (int i = 0; i < 3 * e.n; ++i) EXPECT_NEAR(r[i] / top, 0.0, 1e-12) << e.type;
    }
  }
}

// The stiffness does not depend on the frame nor on which corner comes first:
// turn the element by 0.7 rad, start it at its second corner, and every
// displacement state keeps its energy.
TEST(PlateElementTypes, StiffnessIsIndependentOfFrameAndNumbering) {
  const double ca = std::cos(0.7), sa = std::sin(0.7);
  for (const Element& e : kElements) {
    std::vector<double> turned(2 * e.n);
    for (int k = 0; k < e.n; ++k) {
      const int from = (k + 1) % e.n;
      const double x = e.corners[2 * from], y = e.corners[2 * from + 1];
      turned[2 * k] = ca * x - sa * y + 5.0;
      turned[2 * k + 1] = sa * x + ca * y - 2.0;
    }
    const auto k0 = Stiffness(e);
    const auto k1 = Stiffness(e, turned.data());
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<double> u(3 * e.n), v(3 * e.n);
      for (int i = 0; i < 3 * e.n; ++i) u[i] = std::sin(1.7 * i + 3.1 * trial + 0.3);
      for (int k = 0; k < e.n; ++k) {
        const int from = (k + 1) % e.n;
        v[3 * k] = u[3 * from];
        v[3 * k + 1] = ca * u[3 * from + 1] - sa * u[3 * from + 2];
        v[3 * k + 2] = sa * u[3 * from + 1] + ca * u[3 * from + 2];
      }
      const double e0 = Energy(k0, u), e1 = Energy(k1, v);
      EXPECT_NEAR(e1, e0, 1e-10 * std::fabs(e0)) << "type " << e.type << " trial " << trial;
    }
  }
}

// Constant curvature (w quadratic, β = ∇w): every type reproduces it exactly,
// with the moments of the plate equations, no shear, and the strain energy
// A D (a² + b² + 2ν a b + 2 (1 − ν) c²).
TEST(PlateElementTypes, ConstantCurvatureIsExact) {
  const Field fields[] = {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1},
                          {0.3, -0.2, 0.5, 0.7, -1.1, 0.4}};
  for (const Element& e : kElements) {
    const auto k = Stiffness(e);
    for (const Field& f : fields) {
      const auto u = Displacements(e.corners, e.n, f);
      const double energy = Area(e.corners, e.n) * kD *
                            (f.a * f.a + f.b * f.b + 2 * kNu * f.a * f.b +
                             2 * (1 - kNu) * f.c * f.c);
      EXPECT_NEAR(Energy(k, u), energy, 1e-10 * kD) << "type " << e.type;
      double r[4 * 6];
      std::int32_t status = -1;
      const std::int32_t stride = 6;
      Element_Moments(e.type, e.corners, kMaterial, u.data(), stride, status, r);
      ASSERT_EQ(status, 0);
      for (int c = 0; c < e.n; ++c) {
        const double* rc = r + 6 * c;
        EXPECT_NEAR(rc[0], -kD * (f.a + kNu * f.b), 1e-12) << e.type << " corner " << c;
        EXPECT_NEAR(rc[1], -kD * (f.b + kNu * f.a), 1e-12) << e.type << " corner " << c;
        EXPECT_NEAR(rc[2], -(1 - kNu) * kD * f.c, 1e-12) << e.type << " corner " << c;
        EXPECT_NEAR(rc[3], 0.0, 1e-11) << e.type << " corner " << c;
        EXPECT_NEAR(rc[4], 0.0, 1e-11) << e.type << " corner " << c;
      }
    }
  }
}

// Transverse shear alone (w = p x + q y, β = 0) in the shear-deformable types:
// no moments, the shear forces (5/6) G t (p, q) at every corner and the energy
// (5/6) G t A (p² + q²) — the closed form of the triangle and of the
// quadrilateral alike.
TEST(PlateElementTypes, ConstantShearStrainOfShearDeformableTypes) {
  const double p = 0.013, q = -0.021;
  for (const Element& e : {kElements[0], kElements[1]}) {
    std::vector<double> u(3 * e.n, 0.0);
    for (int c = 0; c < e.n; ++c) u[3 * c] = p * e.corners[2 * c] + q * e.corners[2 * c + 1];
    const auto k = Stiffness(e);
    EXPECT_NEAR(Energy(k, u), kShear * Area(e.corners, e.n) * (p * p + q * q), 1e-12 * kShear)
        << "type " << e.type;
    double r[4 * 5];
    std::int32_t status = -1;
    const std::int32_t stride = 5;
    Element_Moments(e.type, e.corners, kMaterial, u.data(), stride, status, r);
    ASSERT_EQ(status, 0);
    for (int c = 0; c < e.n; ++c) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[5 * c + i], 0.0, 1e-12);
      EXPECT_NEAR(r[5 * c + 3], kShear * p, 1e-12) << e.type << " corner " << c;
      EXPECT_NEAR(r[5 * c + 4], kShear * q, 1e-12) << e.type << " corner " << c;
    }
    // the linearity of the results: twice the displacements, twice the forces
    std::vector<double> u2(u);
    for (double& x : u2) x *= 2;
    double r2[4 * 5];
    Element_Moments(e.type, e.corners, kMaterial, u2.data(), stride, status, r2);
    for (int i = 0; i < 5 * e.n; ++i) EXPECT_NEAR(r2[i], 2 * r[i], 1e-12);
  }
}

// Shear forces from linear moment fields given at the corners are the exact
// divergence: qx = mx,x + mxy,y, qy = mxy,x + my,y.
TEST(PlateElementTypes, ShearFromLinearMomentFields) {
  for (const Element& e : kElements) {
    double m[4 * 5] = {}, q[4 * 2] = {};
    for (int c = 0; c < e.n; ++c) {
      const double x = e.corners[2 * c], y = e.corners[2 * c + 1];
      m[5 * c + 0] = 2 * x + y;
      m[5 * c + 1] = 3 * y - x;
      m[5 * c + 2] = x + 4 * y;
    }
    std::int32_t status = -1;
    const std::int32_t in = 5, out = 2;
    Element_Shear_From_Moments(e.type, e.corners, m, in, out, status, q);
    ASSERT_EQ(status, 0);
    for (int c = 0; c < e.n; ++c) {
      EXPECT_NEAR(q[2 * c], 6.0, 1e-12) << e.type;
      EXPECT_NEAR(q[2 * c + 1], 4.0, 1e-12) << e.type;
    }
  }
}

// Mode 1 of the discrete-Kirchhoff triangle gives the exact rotations at the
// side midpoints of a quadratic deflection; mode 2 the exact deflections at
// the third points (Kirchhoff types) or midpoints (shear-deformable types);
// mode 1 of the shear-deformable types picks the corner rotations.
TEST(PlateElementTypes, TransformationsReproduceQuadraticDeflection) {
  const Field f{0.2, 0.5, -0.3, 0.8, -0.6, 0.35};
  auto w = [&](double x, double y) {
    return f.w0 + f.p * x + f.q * y + f.a * x * x / 2 + f.b * y * y / 2 + f.c * x * y;
  };
  for (const Element& e : kElements) {
    const auto u = Displacements(e.corners, e.n, f);
    const int kind = Plate_Element_Types[e.type - 1][2];
    const std::int32_t mode1 = 1, mode2 = 2, cols = 3 * e.n;
    double t[16 * 12], out[16];
    std::int32_t status = -1;
    Element_Transformation(e.type, e.corners, mode2, status, t);
    ASSERT_EQ(status, 0);
    const std::int32_t rows2 = (kind == 1 ? 3 : 2) * e.n;
    Mat_Vec(t, u.data(), out, rows2, cols);
    const int per = kind == 1 ? 3 : 2;
    for (int k = 0; k < e.n; ++k) {
      const int k1 = (k + 1) % e.n;
      const double x0 = e.corners[2 * k], y0 = e.corners[2 * k + 1];
      const double dx = e.corners[2 * k1] - x0, dy = e.corners[2 * k1 + 1] - y0;
      EXPECT_NEAR(out[per * k], w(x0, y0), 1e-12);
      for (int s = 1; s < per; ++s) {
        const double r = double(s) / per;
        EXPECT_NEAR(out[per * k + s], w(x0 + r * dx, y0 + r * dy), 1e-12) << e.type;
      }
    }
    Element_Transformation(e.type, e.corners, mode1, status, t);
    ASSERT_EQ(status, 0);
    const std::int32_t rows1 = (kind == 1 ? 4 : 2) * e.n;
    Mat_Vec(t, u.data(), out, rows1, cols);
    for (int k = 0; k < e.n; ++k) {
      const int k1 = (k + 1) % e.n;
      const double xs[2] = {e.corners[2 * k], 0.5 * (e.corners[2 * k] + e.corners[2 * k1])};
      const double ys[2] = {e.corners[2 * k + 1],
                            0.5 * (e.corners[2 * k + 1] + e.corners[2 * k1 + 1])};
      const int points = kind == 1 ? 2 : 1;
      for (int s = 0; s < points; ++s) {
        const int r = (kind == 1 ? 4 * k : 2 * k) + 2 * s;
        EXPECT_NEAR(out[r], f.p + f.a * xs[s] + f.c * ys[s], 1e-12) << e.type;
        EXPECT_NEAR(out[r + 1], f.q + f.b * ys[s] + f.c * xs[s], 1e-12) << e.type;
      }
    }
  }
}

// The rule tables: weights add up to the reference size, the stiffness and
// results rules of type 4 hold the serendipity and bilinear functions at the
// 2 x 2 Gauss points and the corners, and the 7-point triangle rule and the
// 3 x 3 Gauss rule integrate to their degree.
TEST(PlateElementTypes, RuleTables) {
  ASSERT_GT(Element_Rule_Value_Count, 1000);
  ASSERT_LE(Element_Rule_Value_Count, 4096);
  const int triangles[] = {3, 4, 5, 9, 10, 11, 17, 21, 23, 25};
  for (int r = 1; r <= 26; ++r) {
    const std::int32_t* row = Element_Rules[r - 1];
    for (int c = 1; c < 5; ++c) {
      EXPECT_LT(row[c], Element_Rule_Value_Count) << "rule " << r;
    }
    if (row[1] == 0) continue;  // evaluation at the corners or nodes
    double sum = 0;
    for (int p = 0; p < row[0]; ++p) sum += Element_Rule_Values[row[1] + p];
    const bool tri = std::find(std::begin(triangles), std::end(triangles), r) != std::end(triangles);
    const double size = r <= 2 ? 2.0 : tri ? 0.5 : 4.0;
    EXPECT_NEAR(sum, size, 1e-14) << "rule " << r;
  }
  const double g = 1 / std::sqrt(3.0);
  struct Case {
    int rule;
    double xi[4], eta[4];
  };
  for (const Case& c : {Case{18, {-g, g, g, -g}, {-g, -g, g, g}},
                        Case{20, {-1, 1, 1, -1}, {-1, -1, 1, 1}}}) {
    const std::int32_t* row = Element_Rules[c.rule - 1];
    ASSERT_EQ(row[0], 4);
    for (int p = 0; p < 4; ++p) {
      double v[8], d[16];
      Serendipity8(c.xi[p], c.eta[p], v, d);
      for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(Element_Rule_Values[row[3] + 16 * p + k], d[k], 1e-15) << c.rule;
      for (int k = 0; k < 4; ++k) {
        const double a = k == 1 || k == 2 ? 1 : -1, b = k >= 2 ? 1 : -1;
        EXPECT_NEAR(Element_Rule_Values[row[4] + 8 * p + 2 * k], 0.25 * a * (1 + b * c.eta[p]),
                    1e-15);
        EXPECT_NEAR(Element_Rule_Values[row[4] + 8 * p + 2 * k + 1],
                    0.25 * b * (1 + a * c.xi[p]), 1e-15);
      }
    }
  }
  // Rule 3 carries the linear triangle functions: its points are (N2, N3).
  {
    const std::int32_t* row = Element_Rules[2];
    ASSERT_EQ(row[0], 7);
    double i5 = 0, i22 = 0;
    for (int p = 0; p < 7; ++p) {
      const double w = Element_Rule_Values[row[1] + p];
      const double x = Element_Rule_Values[row[2] + 3 * p + 1];
      const double y = Element_Rule_Values[row[2] + 3 * p + 2];
      i5 += w * std::pow(x, 5);
      i22 += w * x * x * y * y * y;
    }
    EXPECT_NEAR(i5, 1.0 / 42, 1e-15);         // 5! / 7!
    EXPECT_NEAR(i22, 2.0 * 6 / 5040, 1e-15);  // 2! 3! / 7!
  }
  // Rule 24: the 3 x 3 Gauss points, read back from the bilinear derivatives
  // of corner 3 (dN3/dξ = (1 + η)/4, dN3/dη = (1 + ξ)/4).
  {
    const std::int32_t* row = Element_Rules[23];
    ASSERT_EQ(row[0], 9);
    double i44 = 0;
    for (int p = 0; p < 9; ++p) {
      const double w = Element_Rule_Values[row[1] + p];
      const double xi = 4 * Element_Rule_Values[row[4] + 8 * p + 5] - 1;
      const double eta = 4 * Element_Rule_Values[row[4] + 8 * p + 4] - 1;
      i44 += w * std::pow(xi, 4) * std::pow(eta, 4) + w * std::pow(xi, 5);
    }
    EXPECT_NEAR(i44, 0.16, 1e-14);  // (2/5)², the odd power vanishes
  }
}
