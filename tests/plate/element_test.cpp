/*
 * Checks the four-cornered plate element, type 4, with three freedoms per corner: the deflection
 * and two rotations. Stiffness is tested through status codes and eigenvalues, moments by
 * prescribing corner displacements whose exact result is known. Results come back through output
 * arrays and a status, where 0 means success. The last test covers the reordering of a packed
 * symmetric matrix by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "plate/element.hpp"
#include "support/eigenvalues.hpp"

namespace {

// Swapping the indices lets either triangle be asked for, though only the upper one is stored:
// (3,2) becomes (2,3) and reads k[3 * 2 / 2 + 2 - 1] = k[4].
double Packed(const double* k, int i, int j) {  // 1-based, column-packed
  if (i > j) std::swap(i, j);
  return k[j * (j - 1) / 2 + i - 1];
}

// Corners as x, y pairs, counter-clockwise; the opposite order is refused with status 2.
const double kSquare[8] = {0, 0, 1, 0, 1, 1, 0, 1};

}  // namespace

TEST(PlateElement, UnknownTypesAndClockwiseCorners) {
  // Upper triangle of a 12 x 12 matrix: 12 * 13 / 2 = 78 values.
  double k[78];
  const double mat[3] = {1.0, 0.2, 1.0};
  for (std::int32_t type : {0, 5}) {
    // Starts at a value no check accepts, so a call that leaves the status unset fails.
    std::int32_t status = -1;
    Element_Stiffness(type, kSquare, mat, status, k);
    EXPECT_EQ(status, 1);
  }
  const double clockwise[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  std::int32_t status = -1;
  const std::int32_t type = 4;
  Element_Stiffness(type, clockwise, mat, status, k);
  EXPECT_EQ(status, 2);
}

TEST(PlateElement, UnitSquareHasExactlyThreeRigidModes) {
  const double nu = 0.3;
  // Modulus, Poisson's ratio and thickness; D = E t³ / (12 (1 - nu²)), so this modulus cancels the
  // denominator.
  const double mat[3] = {12.0 * (1 - nu * nu), nu, 1.0};  // D = 1
  double k[78];
  std::int32_t status = -1;
  const std::int32_t type = 4;
  Element_Stiffness(type, kSquare, mat, status, k);
  ASSERT_EQ(status, 0);
  std::vector<double> full(144);
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) full[(i - 1) * 12 + j - 1] = Packed(k, i, j);
  const auto ev = test_support::Symmetric_Eigenvalues(full, 12);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ev[i], 0.0, 1e-9) << i;
  // A fourth eigenvalue near zero would mean a deformation that costs no energy.
  EXPECT_GT(ev[3], 1e-3);
}

TEST(PlateElement, PureBendingGivesConstantMoments) {
  const double nu = 0.3, d = 1.0;
  const double mat[3] = {12.0 * (1 - nu * nu), nu, 1.0};
  const double rect[8] = {1, 2, 4, 2, 4, 4, 1, 4};
  double u[12];
  for (int c = 0; c < 4; ++c) {
    const double x = rect[2 * c];
    // w = x²/2 with rotations (x, 0) is unit curvature in x alone; the corner at x = 4 gets 8, 4,
    // 0. The moments are then -D, -nu D and 0, with no shear.
    u[3 * c] = x * x / 2;
    u[3 * c + 1] = x;
    u[3 * c + 2] = 0;
  }
  double r[20];
  std::int32_t status = -1;
  const std::int32_t type = 4, stride = 5;
  Element_Moments(type, rect, mat, u, stride, status, r);
  ASSERT_EQ(status, 0);
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(r[5 * c + 0], -d, 1e-12);
    EXPECT_NEAR(r[5 * c + 1], -nu * d, 1e-12);
    EXPECT_NEAR(r[5 * c + 2], 0.0, 1e-12);
    EXPECT_NEAR(r[5 * c + 3], 0.0, 1e-12);
    EXPECT_NEAR(r[5 * c + 4], 0.0, 1e-12);
  }
  // linearity
  double u2[12], r2[20];
  for (int i = 0; i < 12; ++i) u2[i] = 2 * u[i];
  Element_Moments(type, rect, mat, u2, stride, status, r2);
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(r2[i], 2 * r[i], 1e-12);
}

// Elements met again take their geometry from the kept one: every shape
// gets its own moments, a repeat gives the same bits, a degenerate element
// keeps failing.
TEST(PlateElement, MomentsOfElementsMetAgain) {
  const double nu = 0.3, d = 1.0;
  const double mat[3] = {12.0 * (1 - nu * nu), nu, 1.0};
  // The third shape repeats the first with a different one between, so geometry wrongly carried
  // over would show in the moments.
  const double shapes[3][8] = {{1, 2, 4, 2, 4, 4, 1, 4},
                               {0, 0, 3, 0, 3.5, 1, 0.5, 1.2},
                               {1, 2, 4, 2, 4, 4, 1, 4}};
  double first[20] = {};
  const std::int32_t type = 4, stride = 5;
  for (int s = 0; s < 3; ++s) {
    double u[12], r[20];
    for (int c = 0; c < 4; ++c) {
      const double x = shapes[s][2 * c];
      u[3 * c] = x * x / 2;
      u[3 * c + 1] = x;
      u[3 * c + 2] = 0;
    }
    std::int32_t status = -1;
    Element_Moments(type, shapes[s], mat, u, stride, status, r);
    ASSERT_EQ(status, 0) << s;
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(r[5 * c + 0], -d, 1e-9) << s;
      EXPECT_NEAR(r[5 * c + 1], -nu * d, 1e-9) << s;
      EXPECT_NEAR(r[5 * c + 2], 0.0, 1e-9) << s;
    }
    if (s == 0) {
      std::memcpy(first, r, sizeof r);
    } else if (s == 2) {
      EXPECT_EQ(std::memcmp(first, r, sizeof r), 0);
    }
  }
  // The first two corners coincide, giving a side of zero length.
  const double degenerate[8] = {0, 0, 0, 0, 1, 1, 0, 1};
  const double u[12] = {};
  for (int k = 0; k < 2; ++k) {
    double r[20];
    // Starts at success, so the call itself must report the failure, the second time too.
    std::int32_t status = 0;
    Element_Moments(type, degenerate, mat, u, stride, status, r);
    EXPECT_NE(status, 0) << k;
  }
}

// The moments without the corner shear are those of Element_Moments bit for
// bit, signed zeros and non-finite freedoms included, and the shear slots
// keep what they held.
TEST(PlateElement, MomentsWithoutShearMatchTheFullMoments) {
  const double nu = 0.2;
  const double mat[3] = {30000.0, nu, 0.2};
  const double corners[8] = {0, 0, 0.5, 0, 0.5, 0.5, 0, 0.5};
  const double inf = INFINITY, nan = NAN;
  const double fields[][12] = {
      {1e-3, 2e-3, -1e-3, 4e-3, 0, 3e-3, -2e-3, 1e-4, 5e-4, 0, -7e-4, 2e-3},
      {-0.0, 0, -0.0, 1e-3, -0.0, 0, 0, -0.0, 2e-3, -0.0, 0, -0.0},
      {0, 0, 0, inf, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, nan, 0, 0, 0, 0, 0, 1e-3, 0, 0, 0, 0}};
  const std::int32_t type = 4, stride = 5;
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    double full[20], part[20];
    // A marker that compares exactly, to reveal any write to the shear slots.
    for (int k = 0; k < 20; ++k) part[k] = full[k] = 7.25;
    std::int32_t s_full = -1, s_part = -1;
    Element_Moments(type, corners, mat, fields[f], stride, s_full, full);
    Element_Moments_Without_Shear(type, corners, mat, fields[f], stride, s_part, part);
    EXPECT_EQ(s_part, 0) << f;
    for (int c = 0; c < 4; ++c) {
      // Compares bytes because == would reject equal NaNs and accept 0.0 for -0.0.
      EXPECT_EQ(std::memcmp(full + 5 * c, part + 5 * c, 3 * sizeof(double)), 0) << f << " " << c;
      EXPECT_EQ(part[5 * c + 3], 7.25) << f;
      EXPECT_EQ(part[5 * c + 4], 7.25) << f;
    }
  }
}

// Each entry's digits are its row and column. Size 3 is the smallest where the two orders differ:
// 13 moves ahead of 22.
TEST(PlateElement, CopyPackedTriangleToRowPacked) {
  // 3 x 3: column-packed (1,1),(1,2),(2,2),(1,3),(2,3),(3,3)
  const double col[6] = {11, 12, 22, 13, 23, 33};
  double row[6] = {};
  const std::int32_t n = 3;
  Copy_Packed_Triangle(col, row, n);
  const double expect[6] = {11, 12, 13, 22, 23, 33};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i], expect[i]);
}
