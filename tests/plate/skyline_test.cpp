#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "plate/fem_work.hpp"
#include "plate/skyline.hpp"

namespace {

// A work array with MAXA at integer position km and the matrix at real
// position 1 + offsets chosen by the test.
struct Work {
  std::vector<double> a = std::vector<double>(64, 0.0);
  Work() { Fem_Bind_Work_Area(a.data(), static_cast<std::int64_t>(a.size())); }
  ~Work() { Fem_Bind_Work_Area(nullptr, 0); }
};

constexpr std::int32_t kA = 1, kV = 11, kR = 21, kM = 61;  // km: integer position

}  // namespace

TEST(Skyline, SolvesSmallKnownSystems) {
  Work w;
  // 1 x 1: K = [4], V = [8]
  fem::IA(kM) = 1;
  fem::IA(kM + 1) = 2;
  fem::A(kA) = 4;
  fem::A(kV) = 8;
  std::int32_t singular = -1;
  const std::int32_t one = 1;
  Skyline_Solve(kA, kM, kV, one, one, singular);
  EXPECT_EQ(singular, 0);
  EXPECT_DOUBLE_EQ(fem::A(kV), 2.0);
  // K = [[4, 2], [2, 3]]: MAXA = (1, 2, 4), A = (4, 3, 2)
  fem::IA(kM + 2) = 4;
  fem::A(kA) = 4;
  fem::A(kA + 1) = 3;
  fem::A(kA + 2) = 2;
  fem::A(kV) = 8;
  fem::A(kV + 1) = 7;
  const std::int32_t two = 2;
  Skyline_Solve(kA, kM, kV, two, one, singular);
  EXPECT_EQ(singular, 0);
  EXPECT_DOUBLE_EQ(fem::A(kA), 4.0);
  EXPECT_DOUBLE_EQ(fem::A(kA + 1), 2.0);
  EXPECT_DOUBLE_EQ(fem::A(kA + 2), 0.5);
  EXPECT_DOUBLE_EQ(fem::A(kV), 1.25);
  EXPECT_DOUBLE_EQ(fem::A(kV + 1), 1.5);
}

TEST(Skyline, SingularPivotsAndFixedEquations) {
  Work w;
  const std::int32_t one = 1, two = 2;
  std::int32_t singular = 0;
  fem::IA(kM) = 1;
  fem::IA(kM + 1) = 2;
  fem::IA(kM + 2) = 4;
  // second pivot: [[1, 1], [1, 1]] reduces to 0; a pivot of exactly 1e-15
  // fails, a larger one passes; an exactly zero diagonal is a suppressed
  // equation and is not tested
  struct Row {
    double diag, off;
    std::int32_t singular;
  } rows[] = {{1.0, 1.0, 2}, {1e-15, 0.0, 2}, {2e-15, 0.0, 0}, {0.0, 0.0, 0}};
  for (const Row& r : rows) {
    fem::A(kA) = 1;
    fem::A(kA + 1) = r.diag;
    fem::A(kA + 2) = r.off;
    fem::A(kV) = fem::A(kV + 1) = 1;
    Skyline_Solve(kA, kM, kV, two, one, singular);
    EXPECT_EQ(singular, r.singular) << r.diag;
  }
  // a pivot that is not a number is singular as well
  fem::A(kA) = 1;
  fem::A(kA + 1) = std::numeric_limits<double>::quiet_NaN();
  fem::A(kA + 2) = 0.5;
  Skyline_Solve(kA, kM, kV, two, one, singular);
  EXPECT_EQ(singular, 2);
  // a fixed equation yields 0 and is not singular
  fem::A(kA) = 4;
  fem::A(kA + 1) = 3;
  fem::A(kA + 2) = 2;
  fem::A(kR) = -1.0;
  fem::A(kR + 1) = 0.0;
  Apply_Supports(kA, kR, kM, two);
  fem::A(kV) = 8;
  fem::A(kV + 1) = 6;
  Skyline_Solve(kA, kM, kV, two, one, singular);
  EXPECT_EQ(singular, 0);
  EXPECT_DOUBLE_EQ(fem::A(kV), 0.0);
  EXPECT_DOUBLE_EQ(fem::A(kV + 1), 2.0);
}

TEST(Skyline, ProfileLayoutAssemblyAndProduct) {
  Work w;
  // heights all 0 for NN = 3
  const std::int32_t kh = 101, nn = 3;
  for (int i = 0; i < 3; ++i) fem::IA(kh + i) = 0;
  std::int32_t mk = 0, nwk = 0;
  Diagonal_Addresses(kM, kh, nn, mk, nwk);
  EXPECT_EQ(fem::IA(kM), 1);
  EXPECT_EQ(fem::IA(kM + 1), 2);
  EXPECT_EQ(fem::IA(kM + 2), 4);
  EXPECT_EQ(fem::IA(kM + 3), 6);
  EXPECT_EQ(mk, 2);
  EXPECT_EQ(nwk, 5);
  // an element on equations 1 and 3: its matrix lands in the profile
  const std::int32_t lm = 111;
  fem::IA(lm) = 1;
  fem::IA(lm + 1) = 3;
  for (int i = 0; i < 3; ++i) fem::IA(kh + i) = 0;
  const std::int32_t nd = 2;
  Column_Heights(kh, nd, lm);
  EXPECT_EQ(fem::IA(kh + 2), 2);
  Diagonal_Addresses(kM, kh, nn, mk, nwk);
  EXPECT_EQ(nwk, 6);  // columns of 1, 2 and 3 entries
  const std::int32_t ks = 41;  // row-packed [[5, 1], [1, 7]]
  fem::A(ks) = 5;
  fem::A(ks + 1) = 1;
  fem::A(ks + 2) = 7;
  const std::int32_t one = 1;
  Fill_Real_Strided(kA, one, nwk, 0.0);
  Assemble_Element(kA, kM, ks, lm, nd);
  EXPECT_EQ(fem::A(kA + fem::IA(kM) - 1), 5.0);
  EXPECT_EQ(fem::A(kA + fem::IA(kM + 2) - 1), 7.0);
  EXPECT_EQ(fem::A(kA + fem::IA(kM + 2) + 1), 1.0);  // row 1 of column 3
  // Y := Y + K X with X = (1, 1, 1) and K = [[5, 0, 1], [0, 0, 0], [1, 0, 7]]
  for (int i = 0; i < 3; ++i) {
    fem::A(kV + i) = 1.0;
    fem::A(kR + i) = 0.0;
  }
  Skyline_Multiply(kA, kV, kR, kM, nn, nwk);
  EXPECT_EQ(fem::A(kR), 6.0);
  EXPECT_EQ(fem::A(kR + 1), 0.0);
  EXPECT_EQ(fem::A(kR + 2), 8.0);
}

TEST(Skyline, RowsOfTheProductAreThoseOfTheWholeProduct) {
  // A profile of 40 equations with columns of every height up to 9, values
  // of both signs, zeros in x (products of -0) and a diagonal-only matrix:
  // each row alone equals the whole product bit for bit, for y starting at
  // 0 and at other values; rows not asked for are left alone.
  std::vector<double> store(2000, 0.0);
  Fem_Bind_Work_Area(store.data(), static_cast<std::int64_t>(store.size()));
  const std::int32_t nn = 40, km = 1, kh = 101, ka = 201, kx = 1001, ky = 1101, kz = 1201;
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 2001) / 1000.0 - 1.0;
  };
  // two profiles one after the other (the second with other column
  // heights but the same rows), then a diagonal alone
  for (const int shape : {7, 3, 0}) {
    const bool diagonal_only = shape == 0;
    for (std::int32_t i = 1; i <= nn; ++i) {
      fem::IA(kh + i - 1) = diagonal_only ? 0 : std::min<std::int32_t>(i - 1, (i * shape) % 10);
    }
    std::int32_t mk = 0, nwk = 0;
    Diagonal_Addresses(km, kh, nn, mk, nwk);
    ASSERT_LT(ka + nwk, kx);
    for (std::int32_t k = 0; k < nwk; ++k) fem::A(ka + k) = next() * 1e3;
    for (std::int32_t i = 0; i < nn; ++i) {
      fem::A(kx + i) = i % 5 == 0 ? 0.0 : next();
      fem::A(ky + i) = fem::A(kz + i) = i % 3 == 0 ? 0.0 : next();
    }
    // The diagonal-only form of the product needs a profile no longer than nn.
    const std::int32_t length = diagonal_only ? nn : nwk;
    Skyline_Multiply(ka, kx, ky, km, nn, length);
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= nn; r += 3) rows.push_back(r);
    const std::vector<double> before(store.begin() + kz - 1, store.begin() + kz - 1 + nn);
    Skyline_Multiply_Rows(ka, kx, kz, km, nn, length, rows.data(),
                          static_cast<std::int32_t>(rows.size()));
    for (std::int32_t r = 1; r <= nn; ++r) {
      const double whole = fem::A(ky + r - 1), alone = fem::A(kz + r - 1);
      if ((r - 1) % 3 == 0) {
        EXPECT_EQ(std::memcmp(&whole, &alone, sizeof whole), 0)
            << "row " << r << (diagonal_only ? " (diagonal only)" : "") << ": " << whole
            << " " << alone;
      } else {
        EXPECT_EQ(alone, before[std::size_t(r - 1)]) << "row " << r << " was touched";
      }
    }
  }
  Fem_Bind_Work_Area(nullptr, 0);
}

TEST(Skyline, VectorKernels) {
  Work w;
  for (int i = 0; i < 10; ++i) fem::A(1 + i) = i + 1;
  const std::int32_t start = 5, down = -1, count = 3;
  Fill_Real_Strided(start, down, count, 0.0);  // positions 5, 4, 3
  EXPECT_EQ(fem::A(2), 2.0);
  EXPECT_EQ(fem::A(3), 0.0);
  EXPECT_EQ(fem::A(5), 0.0);
  EXPECT_EQ(fem::A(6), 6.0);
  const std::int32_t zero_step = 0;
  Fill_Real_Strided(start, zero_step, count, 9.0);  // refused
  EXPECT_EQ(fem::A(5), 0.0);
  // overlapping copy forward by one keeps the values
  for (int i = 0; i < 10; ++i) fem::A(1 + i) = i + 1;
  const std::int32_t p1 = 1, p2 = 2, n = 5;
  Vector_Copy(p1, p2, n);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fem::A(1 + i), i == 0 ? 1.0 : double(i)) << i;
  const std::int32_t s1 = 1, mode_add = 2, mode_swap = 1, mode_recip = 16, one = 1;
  fem::A(20) = 2;
  fem::A(21) = 3;
  Vector_Op(20, s1, 21, s1, one, 2.0, mode_add);
  EXPECT_EQ(fem::A(21), 7.0);
  Vector_Op(20, s1, 21, s1, one, 1.0, mode_swap);
  EXPECT_EQ(fem::A(20), 7.0);
  EXPECT_EQ(fem::A(21), 2.0);
  Vector_Op(20, s1, 21, s1, one, 14.0, mode_recip);
  EXPECT_EQ(fem::A(21), 2.0);
  EXPECT_EQ(Sign_Of(-4), -1);
  EXPECT_EQ(Sign_Of(0), 0);
}

// A banded system whose columns reach from one to seven entries above the
// diagonal: the solution of K x = K x0 is x0.
TEST(Skyline, SolvesBandedSystemWithLongColumns) {
  constexpr int n = 14;
  std::vector<double> area(600, 0.0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  const std::int32_t ka = 1, kv = 301, km = 2 * 400 + 1;
  // column j reaches up to row top[j]; K diagonally dominant within it
  int top[n];
  for (int j = 0; j < n; ++j) top[j] = std::max(0, j - 1 - (j * 5) % 7);
  auto k = [&](int i, int j) {
    if (i > j) std::swap(i, j);
    if (i < top[j]) return 0.0;
    return i == j ? 20.0 + j : 1.0 + ((i + 2 * j) % 3);
  };
  std::int32_t pos = 1;
  for (int j = 0; j < n; ++j) {
    fem::IA(km + j) = pos;
    for (int i = j; i >= top[j]; --i) fem::A(ka + pos - 1 + (j - i)) = k(i, j);
    pos += j - top[j] + 1;
  }
  fem::IA(km + n) = pos;
  double x0[n];
  for (int i = 0; i < n; ++i) x0[i] = (i % 5) - 2.0 + 0.25 * i;
  for (int i = 0; i < n; ++i) {
    double b = 0.0;
    for (int j = 0; j < n; ++j) b += k(i, j) * x0[j];
    fem::A(kv + i) = b;
  }
  std::int32_t singular = -1;
  const std::int32_t nn = n, factorise = 1;
  Skyline_Solve(ka, km, kv, nn, factorise, singular);
  EXPECT_EQ(singular, 0);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(fem::A(kv + i), x0[i], 1e-12) << i;
  Fem_Bind_Work_Area(nullptr, 0);
}

// The factorisation takes each column's inner products four at a time: its
// factors are those of the plain loop, product after product added from the
// left, bit for bit, for columns of every height (the products' tails of one
// to three included), values of both magnitudes and signs, a suppressed
// equation and one that is not positive.
TEST(Skyline, FactorsAreThoseOfThePlainLoopBitForBit) {
  constexpr int n = 60;
  std::vector<std::int32_t> maxa(n + 2);
  maxa[1] = 1;
  for (int j = 1; j <= n; ++j) maxa[j + 1] = maxa[j] + 1 + std::min(j - 1, (j * 7) % 23);
  const int nwk = maxa[n + 1] - 1;
  std::vector<double> profile(static_cast<std::size_t>(nwk) + 1);
  unsigned state = 99u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0 - 0.5;
  };
  for (int j = 1; j <= n; ++j) {
    profile[maxa[j]] = 30.0 + 10.0 * next();  // the diagonal
    for (int k = maxa[j] + 1; k < maxa[j + 1]; ++k) profile[k] = next() * (k % 5 == 0 ? 1e-3 : 1.0);
  }
  profile[maxa[17]] = 0.0;   // a suppressed equation
  profile[maxa[41]] = -2.0;  // a pivot that fails
  // The plain loop the factorisation stands for.
  std::vector<double> a = profile;
  std::int32_t plain_singular = 0;
  for (int m = 1; m <= n; ++m) {
    const int kn = maxa[m], kl = kn + 1, ku = maxa[m + 1] - 1, kh = ku - kl;
    if (a[kn] == 0.0) continue;
    if (kh > 0) {
      int k = m - kh, ic = 0, klt = ku;
      for (int j = 1; j <= kh; ++j, ++k) {
        ++ic;
        --klt;
        const int ki = maxa[k], nd = maxa[k + 1] - ki - 1;
        if (nd > 0) {
          const int kk = std::min(ic, nd);
          double c = 0.0;
          for (int l = 1; l <= kk; ++l) c += a[ki + l] * a[klt + l];
          a[klt] -= c;
        }
      }
    }
    if (kh >= 0) {
      double b = 0.0;
      int k = m;
      for (int kk = kl; kk <= ku; ++kk) {
        const int ki = maxa[--k];
        if (a[ki] == 0.0) {
          a[kk] = 0.0;
        } else {
          const double c = a[kk] / a[ki];
          b += c * a[kk];
          a[kk] = c;
        }
      }
      a[kn] -= b;
    }
    if (!(std::isfinite(a[kn]) && a[kn] > 1e-15)) plain_singular = m;
  }

  std::vector<double> area(static_cast<std::size_t>(nwk) + 2 * n + 8, 0.0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  const std::int32_t ka = 1, km = 2 * (nwk + 1) + 1;
  for (int k = 1; k <= nwk; ++k) fem::A(ka + k - 1) = profile[k];
  for (int j = 1; j <= n + 1; ++j) fem::IA(km + j - 1) = maxa[j];
  std::int32_t singular = -1;
  const std::int32_t nn = n, keep_going = 0;
  Skyline_Factorise(ka, km, nn, keep_going, singular);
  EXPECT_EQ(singular, plain_singular);
  EXPECT_EQ(singular, 41);
  for (int k = 1; k <= nwk; ++k) {
    const double got = fem::A(ka + k - 1);
    ASSERT_EQ(std::memcmp(&got, &a[k], sizeof got), 0) << k << ": " << got << " " << a[k];
  }
  Fem_Bind_Work_Area(nullptr, 0);
}

// The vector kernel walks each mode in its own loop: for every mode, runs
// that overlap either way, unit and wider strides, the values are those of
// the element-by-element walk with the mode chosen per element.
TEST(Skyline, VectorModesAreThoseOfTheElementWalk) {
  struct Run {
    std::int32_t p1, s1, p2, s2, n;
  };
  const Run runs[] = {{1, 1, 4, 1, 9},  {4, 1, 1, 1, 9},   {1, 1, 1, 1, 6}, {2, 2, 3, 1, 5},
                      {20, -1, 10, -1, 7}, {3, 1, 15, -2, 6}, {5, 3, 6, 3, 4}};
  const std::int32_t modes[] = {0, 1, 2, 4, 8, 16};
  for (const Run& r : runs) {
    for (const std::int32_t mode : modes) {
      std::vector<double> fast(32), plain(32);
      for (int i = 0; i < 32; ++i) fast[i] = plain[i] = 0.5 + 1.25 * i - (i % 3) * 7.0;
      Fem_Bind_Work_Area(fast.data(), 32);
      Vector_Op(r.p1, r.s1, r.p2, r.s2, r.n, 1.5, mode);
      // the element walk: the direction as the kernel chooses it
      std::int64_t i1 = r.p1, i2 = r.p2, d1 = r.s1, d2 = r.s2;
      if ((std::int64_t(r.p1) - r.p2 + r.s1 - r.s2) * r.s1 < 0) {
        i1 = r.p1 + std::int64_t(r.n - 1) * r.s1;
        i2 = r.p2 + std::int64_t(r.n - 1) * r.s2;
        d1 = -d1;
        d2 = -d2;
      }
      for (int k = 0; k < r.n; ++k, i1 += d1, i2 += d2) {
        double& x = plain[i1 - 1];
        double& y = plain[i2 - 1];
        const double t = x * 1.5;
        switch (mode) {
          case 0: y = t; break;
          case 1: { const double old = y; y = t; x = old; break; }
          case 2: y += t; break;
          case 4: y -= t; break;
          case 8: y = t - y; break;
          case 16: y = 1.5 / x; break;
        }
      }
      Fem_Bind_Work_Area(nullptr, 0);
      EXPECT_EQ(std::memcmp(fast.data(), plain.data(), 32 * sizeof(double)), 0)
          << r.p1 << " " << r.s1 << " " << r.p2 << " " << r.s2 << " mode " << mode;
    }
  }
}
