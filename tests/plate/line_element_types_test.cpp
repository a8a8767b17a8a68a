// Line-element integrals on both quadrilaterals: the shear-deformable type 2
// and the discrete-Kirchhoff type 4, checked against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plate/line_element.hpp"

namespace {

const double kRect[8] = {0, 0, 30, 0, 30, 20, 0, 20};
const double kQuad[8] = {0.0, 0.0, 40.0, 5.0, 35.0, 30.0, 5.0, 25.0};

double Packed(const double* k, int i, int j) {  // 0-based
  if (i > j) std::swap(i, j);
  return k[(j + 1) * j / 2 + i];
}

double Energy(const double* k, const double* u) {
  double s = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) s += u[i] * Packed(k, i, j) * u[j];
  return s;
}

// Global point of local (ξ, η) in 0..1 by the bilinear map of the corners.
void Map(const double* c, double xi, double eta, double& x, double& y) {
  const double n[4] = {(1 - xi) * (1 - eta), xi * (1 - eta), xi * eta, (1 - xi) * eta};
  x = y = 0;
  for (int k = 0; k < 4; ++k) x += n[k] * c[2 * k], y += n[k] * c[2 * k + 1];
}

// Corner freedoms of w = a + b x + c y + d x y.
void Field(const double* corners, const double* p, double* u) {
  for (int k = 0; k < 4; ++k) {
    const double x = corners[2 * k], y = corners[2 * k + 1];
    u[3 * k] = p[0] + p[1] * x + p[2] * y + p[3] * x * y;
    u[3 * k + 1] = p[1] + p[3] * y;
    u[3 * k + 2] = p[2] + p[3] * x;
  }
}

// Piece data of the straight piece between two local points of an element.
void Piece_Data(const double* corners, const double* piece, double a, double b, double k,
                double* data) {
  double x0, y0, x1, y1;
  Map(corners, piece[0], piece[1], x0, y0);
  Map(corners, piece[2], piece[3], x1, y1);
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double d[6] = {len, (x1 - x0) / len, (y1 - y0) / len, a, b, k};
  for (int i = 0; i < 6; ++i) data[i] = d[i];
}

TEST(LineElementTypes, BeamAlongTheFirstSideHasTheBeamEnergy) {
  // Piece on side 1 of a rectangle: type 4 has the Euler-Bernoulli beam of
  // the Hermite cubic on w1, βx1, w2, βx2; type 2 the linear rotations and the
  // restraint on the side's shear strain g = Δw / L − (βx1 + βx2) / 2.  The
  // freedoms of corners 3 and 4 must not enter.
  const double piece[4] = {0, 0, 1, 0};
  const double len = 30, a = 7.0, b = 3.0, k = 0.4;
  const double data[6] = {len, 1, 0, a, b, k};
  const double u[12] = {0.3, 0.02, -0.01, -0.2, -0.015, 0.03,
                        1.7, -0.4,  0.9,   -2.1, 0.6,    0.25};
  const double dw = u[3] - u[0], t1 = u[1], t2 = u[4], twist = u[5] - u[2];
  const double torsion = b / len * twist * twist;
  struct Case {
    std::int32_t type;
    double energy;
  } cases[] = {
      {4, a / (len * len * len) *
                  (12 * dw * dw - 12 * len * dw * (t1 + t2) + 4 * len * len * (t1 * t1 + t1 * t2 + t2 * t2)) +
              torsion},
      {2, a / len * (t2 - t1) * (t2 - t1) + torsion +
              len * k * std::pow(dw / len - 0.5 * (t1 + t2), 2)},
  };
  for (const Case& c : cases) {
    double kp[78];
    std::int32_t status = -1;
    Line_Beam_Stiffness(c.type, kRect, piece, data, status, kp);
    ASSERT_EQ(status, 0) << c.type;
    EXPECT_NEAR(Energy(kp, u), c.energy, 1e-12 * std::fabs(c.energy) + 1e-14) << c.type;
  }
}

TEST(LineElementTypes, RigidPlateMotionsStoreNoBeamEnergy) {
  // An oblique piece in a general quadrilateral, with restraint: w = a + b x +
  // c y with constant rotations neither bends, twists nor shears the beam.
  const double piece[4] = {0.1, 0.25, 0.85, 0.7};
  double data[6];
  Piece_Data(kQuad, piece, 5.0, 2.0, 0.8, data);
  const double p[4] = {0.5, 0.02, -0.03, 0};
  double u[12], f[12];
  Field(kQuad, p, u);
  for (std::int32_t type : {2, 4}) {
    double kp[78];
    std::int32_t status = -1;
    Line_Beam_Stiffness(type, kQuad, piece, data, status, kp);
    ASSERT_EQ(status, 0);
    double scale = 0;
    for (double x : kp) scale = std::fmax(scale, std::fabs(x));
    ASSERT_GT(scale, 0.0);
    for (int i = 0; i < 12; ++i) {
      f[i] = 0;
      for (int j = 0; j < 12; ++j) f[i] += Packed(kp, i, j) * u[j];
      EXPECT_NEAR(f[i], 0.0, 1e-12 * scale) << "type " << type << " row " << i;
    }
  }
}

TEST(LineElementTypes, LoadVectorIsWorkEquivalent) {
  // A linearly varying load on an oblique piece: the work on a field the
  // element reproduces (w = a + b x + c y on any quadrilateral, + d x y on a
  // rectangle, rotations to match) equals the integral of the load times w
  // along the piece (Simpson, exact for the cubic integrand); with w = 1 the
  // w-part sums to the total load.
  const double piece[4] = {0.15, 0.9, 0.8, 0.2};
  const double q1 = 0.6, q2 = -0.15, loads[4] = {q1, 99.0, 99.0, q2};
  struct Case {
    const double* corners;
    double field[4];
  } cases[] = {{kQuad, {1, 0, 0, 0}},
               {kQuad, {0, 1, 0, 0}},
               {kQuad, {0, 0, 1, 0}},
               {kRect, {0.3, -0.2, 0.5, 0.01}}};
  for (std::int32_t type : {2, 4}) {
    for (const Case& c : cases) {
      double data[6], f[12];
      Piece_Data(c.corners, piece, 0, 0, 0, data);
      std::int32_t status = -1;
      Line_Load_Vector(type, c.corners, piece, data, loads, status, f);
      ASSERT_EQ(status, 0);
      double u[12], work = 0, exact = 0;
      Field(c.corners, c.field, u);
      for (int i = 0; i < 12; ++i) work += f[i] * u[i];
      const double ts[3] = {0, 0.5, 1}, ws[3] = {1.0 / 6, 4.0 / 6, 1.0 / 6};
      const double* p = c.field;
      for (int i = 0; i < 3; ++i) {
        double x, y;
        Map(c.corners, piece[0] + ts[i] * (piece[2] - piece[0]),
            piece[1] + ts[i] * (piece[3] - piece[1]), x, y);
        exact += ws[i] * (q1 + (q2 - q1) * ts[i]) * (p[0] + p[1] * x + p[2] * y + p[3] * x * y);
      }
      exact *= data[0];
      EXPECT_NEAR(work, exact, 1e-12 * data[0]) << "type " << type;
      EXPECT_NEAR(f[0] + f[3] + f[6] + f[9], 0.5 * (q1 + q2) * data[0], 1e-12 * data[0]);
    }
  }
}

TEST(LineElementTypes, UniformLoadOnASideAndOnTheMidline) {
  // Type 2 on side 1: q L / 2 on w of corners 1 and 2 and the end moments
  // ± q L² / 12 on βx, as for type 4.  On the vertical midline of a square the
  // vector is mirror-symmetric: equal w loads at the corners of each side,
  // opposite βx, equal βy.
  const double q = 0.5, loads[4] = {q, 0, 0, q};
  const double side[4] = {0, 0, 1, 0}, side_data[6] = {30, 1, 0, 0, 0, 0};
  const double l = 30;
  const double expect[12] = {q * l / 2, q * l * l / 12, 0, q * l / 2, -q * l * l / 12, 0,
                             0,         0,              0, 0,         0,              0};
  const double square[8] = {0, 0, 10, 0, 10, 10, 0, 10};
  const double mid[4] = {0.5, 0, 0.5, 1}, mid_data[6] = {10, 0, 1, 0, 0, 0};
  for (std::int32_t type : {2, 4}) {
    double f[12];
    std::int32_t status = -1;
    Line_Load_Vector(type, kRect, side, side_data, loads, status, f);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], expect[i], 1e-10) << type << " " << i;
    Line_Load_Vector(type, square, mid, mid_data, loads, status, f);
    ASSERT_EQ(status, 0);
    const int mirror[4] = {1, 0, 3, 2};  // corner across the midline
    for (int c = 0; c < 4; ++c) {
      const int m = mirror[c];
      EXPECT_NEAR(f[3 * c], f[3 * m], 1e-12);
      EXPECT_NEAR(f[3 * c + 1], -f[3 * m + 1], 1e-12);
      EXPECT_NEAR(f[3 * c + 2], f[3 * m + 2], 1e-12);
    }
    EXPECT_NEAR(f[0] + f[3] + f[6] + f[9], q * 10, 1e-12);
  }
}

TEST(LineElementTypes, LineMomentAlongASideLoadsTheNormalRotations) {
  // A moment varying from m1 to m2 along side 1 (direction +x) works on the
  // rotation across it, βy, which both types interpolate linearly along a
  // side: L (2 m1 + m2) / 6 and L (m1 + 2 m2) / 6 on βy of corners 1 and 2,
  // nothing on the deflections or on βx.
  const double m1 = 3.0, m2 = -1.0, l = 30.0, moments[2] = {m1, m2};
  const double side[4] = {0, 0, 1, 0}, data[6] = {l, 1, 0, 0, 0, 0};
  double expect[12] = {};
  expect[2] = l * (2 * m1 + m2) / 6;
  expect[5] = l * (m1 + 2 * m2) / 6;
  for (std::int32_t type : {2, 4}) {
    double f[12];
    std::int32_t status = -1;
    Line_Moment_Vector(type, kRect, side, data, moments, status, f);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], expect[i], 1e-10) << type << " " << i;
  }
  std::int32_t status = 0;
  const double none[6] = {0, 1, 0, 0, 0, 0};
  double f[12];
  Line_Moment_Vector(4, kRect, side, none, moments, status, f);
  EXPECT_EQ(status, 1);
}

TEST(LineElementTypes, ReversedPieceGivesTheSameMatrixAndVector) {
  // Walking the piece the other way (ends swapped, direction negated, loads
  // swapped) describes the same beam and the same load.
  const double piece[4] = {0.2, 0.1, 0.7, 0.95}, back[4] = {0.7, 0.95, 0.2, 0.1};
  double data[6], rdata[6];
  Piece_Data(kQuad, piece, 4.0, 1.5, 0.6, data);
  Piece_Data(kQuad, back, 4.0, 1.5, 0.6, rdata);
  const double loads[4] = {0.2, 0, 0, 0.9}, rloads[4] = {0.9, 0, 0, 0.2};
  for (std::int32_t type : {2, 4}) {
    double k1[78], k2[78], f1[12], f2[12];
    std::int32_t status = -1;
    Line_Beam_Stiffness(type, kQuad, piece, data, status, k1);
    ASSERT_EQ(status, 0);
    Line_Beam_Stiffness(type, kQuad, back, rdata, status, k2);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 78; ++i) EXPECT_NEAR(k1[i], k2[i], 1e-12 * (1 + std::fabs(k1[i])));
    Line_Load_Vector(type, kQuad, piece, data, loads, status, f1);
    ASSERT_EQ(status, 0);
    Line_Load_Vector(type, kQuad, back, rdata, rloads, status, f2);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f1[i], f2[i], 1e-12 * (1 + std::fabs(f1[i])));
  }
}

TEST(LineElementTypes, EndDeflectionsReproduceABilinearField) {
  const double piece[4] = {0.1, 0.3, 0.9, 0.75};
  double data[6];
  Piece_Data(kRect, piece, 0, 0, 0, data);
  const double p[4] = {1.0, 0.02, -0.05, 0.003};
  double u[12];
  Field(kRect, p, u);
  for (std::int32_t type : {2, 4}) {
    double w[2];
    std::int32_t status = -1;
    Line_End_Deflections(type, kRect, piece, data, u, status, w);
    ASSERT_EQ(status, 0);
    for (int e = 0; e < 2; ++e) {
      double x, y;
      Map(kRect, piece[2 * e], piece[2 * e + 1], x, y);
      EXPECT_NEAR(w[e], p[0] + p[1] * x + p[2] * y + p[3] * x * y, 1e-12) << type << " " << e;
    }
  }
}

TEST(LineElementTypes, TrianglesUnknownTypesAndEmptyPiecesAreRefused) {
  const double piece[4] = {0, 0, 1, 0}, data[6] = {30, 1, 0, 1, 1, 1};
  const double empty[6] = {0, 1, 0, 1, 1, 1};
  const double loads[4] = {1, 0, 0, 1}, u[12] = {};
  struct Case {
    std::int32_t type;
    const double* data;
  } cases[] = {{0, data}, {1, data}, {3, data}, {5, data}, {2, empty}, {4, empty}};
  for (const Case& c : cases) {
    std::vector<double> k(78, -7.0), f(12, -7.0), w(2, -7.0);
    std::int32_t status = 0;
    Line_Beam_Stiffness(c.type, kRect, piece, c.data, status, k.data());
    EXPECT_EQ(status, 1) << c.type;
    status = 0;
    Line_Load_Vector(c.type, kRect, piece, c.data, loads, status, f.data());
    EXPECT_EQ(status, 1) << c.type;
    status = 0;
    Line_End_Deflections(c.type, kRect, piece, c.data, u, status, w.data());
    EXPECT_EQ(status, 1) << c.type;
    for (double x : k) EXPECT_EQ(x, -7.0);
    for (double x : f) EXPECT_EQ(x, -7.0);
    for (double x : w) EXPECT_EQ(x, -7.0);
  }
}

TEST(LineElementTypes, DegenerateElementPassesTheTransformationStatus) {
  // Type 2 needs the corner strains: two parallel adjacent sides fail there.
  const double flat[8] = {0, 0, 10, 0, 20, 0, 0, 10};
  const double piece[4] = {0, 0, 1, 0}, data[6] = {10, 1, 0, 1, 1, 1};
  double k[78];
  std::int32_t status = 0;
  Line_Beam_Stiffness(2, flat, piece, data, status, k);
  EXPECT_EQ(status, 2);
}

}  // namespace
