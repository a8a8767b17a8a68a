#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "plate/fem_pl.hpp"
#include "plate/fem_work.hpp"
#include "plate/ordered_dot.hpp"
#include "plate/skyline.hpp"
#include "plate_profile.hpp"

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

TEST(Skyline, ProfileLayoutAndAssembly) {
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

namespace {

// The inner product from the left, one running sum: the order the solver
// summed in before.
double Single_Sum(const double* x, const double* y, int count) {
  double c = 0.0;
  for (int t = 0; t < count; ++t) c += x[t] * y[t];
  return c;
}

// The fixed order of the solver's inner products written out: sum j of
// eight takes the products j, j + 8, ... of the whole groups of eight, a
// group of four after them goes to the sums 0 to 3, the sums j and j + 4 are
// added, then (0 + 1) + (2 + 3), then the last products one by one.
double Eight_Sums(const double* x, const double* y, int count) {
  double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int t = 0;
  for (; t + 8 <= count; t += 8)
    for (int k = 0; k < 8; ++k) s[k] = s[k] + x[t + k] * y[t + k];
  if (t + 4 <= count) {
    for (int k = 0; k < 4; ++k) s[k] = s[k] + x[t + k] * y[t + k];
    t += 4;
  }
  const double f[4] = {s[0] + s[4], s[1] + s[5], s[2] + s[6], s[3] + s[7]};
  double c = (f[0] + f[1]) + (f[2] + f[3]);
  for (; t < count; ++t) c += x[t] * y[t];
  return c;
}

using Dot = double (*)(const double*, const double*, int);

// The active-column factorisation the solver's stands for, with the inner
// product given; a[1 ..], maxa[1 .. n + 1]. The last failed pivot.
std::int32_t Plain_Factorise(std::vector<double>& a, const std::vector<std::int32_t>& maxa, int n,
                             Dot dot) {
  std::int32_t singular = 0;
  for (int m = 1; m <= n; ++m) {
    const int kn = maxa[m], kl = kn + 1, ku = maxa[m + 1] - 1, kh = ku - kl;
    if (a[kn] == 0.0) continue;
    if (kh > 0) {
      int k = m - kh, ic = 0, klt = ku;
      for (int j = 1; j <= kh; ++j, ++k) {
        ++ic;
        --klt;
        const int ki = maxa[k], nd = maxa[k + 1] - ki - 1;
        if (nd > 0) a[klt] -= dot(&a[ki + 1], &a[klt + 1], std::min(ic, nd));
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
    if (!(std::isfinite(a[kn]) && a[kn] > 1e-15)) singular = m;
  }
  return singular;
}

// Reduction and back-substitution of v[1 .. n] with the factors, the inner
// products of the reduction from the left.
void Plain_Substitute(const std::vector<double>& a, const std::vector<std::int32_t>& maxa, int n,
                      std::vector<double>& v) {
  for (int m = 1; m <= n; ++m) {
    double c = 0.0;
    for (int k = maxa[m] + 1; k < maxa[m + 1]; ++k) c += a[k] * v[m - (k - maxa[m])];
    v[m] -= c;
  }
  for (int m = 1; m <= n; ++m) {
    const double d = a[maxa[m]];
    v[m] = d > 0.0 ? v[m] / d : v[m] * d;
  }
  for (int m = n; m >= 2; --m)
    for (int k = maxa[m] + 1; k < maxa[m + 1]; ++k) v[m - (k - maxa[m])] -= a[k] * v[m];
}

}  // namespace

// The factorisation sums each inner product in its fixed order: its factors
// are those of the plain loop with the order written out, bit for bit, for
// columns of every height (groups of eight and four and the last products
// included), values of both magnitudes and signs, a suppressed equation and
// one that is not positive; the inner product alone likewise for every
// length up to 41.
TEST(Skyline, FactorsAreThoseOfThePlainLoopInTheFixedOrderBitForBit) {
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
  std::vector<double> a = profile;
  const std::int32_t plain_singular = Plain_Factorise(a, maxa, n, Eight_Sums);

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
  std::vector<double> x(41), y(41);
  for (int t = 0; t < 41; ++t) {
    x[t] = next() * (t % 3 == 0 ? 1e8 : 1.0);
    y[t] = next();
  }
  std::vector<double> z(41), w(41);
  for (int t = 0; t < 41; ++t) {
    z[t] = next() * 1e-4;
    w[t] = next() * (t % 4 == 0 ? -1e6 : 1.0);
  }
  for (int count = 0; count <= 41; ++count) {
    const double got = Lane_Dot(x.data(), y.data(), count), want = Eight_Sums(x.data(), y.data(), count);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << count << ": " << got << " " << want;
    // three at once, each as alone
    const double* const ys[3] = {y.data(), z.data(), w.data()};
    double three[3];
    Lane_Dots<3>(x.data(), ys, count, three);
    const double alone[3] = {want, Eight_Sums(x.data(), z.data(), count),
                             Eight_Sums(x.data(), w.data(), count)};
    EXPECT_EQ(std::memcmp(three, alone, sizeof three), 0) << count;
  }
}

// Plates as the solver assembles them, square and with the nodes numbered
// along the longer side: the factors are those of the plain loop in the
// fixed order bit for bit (the three freedoms of a node reduced together),
// the solution equals that of the single running sums within 1e-8 of its
// largest value, and a second solution has the same bits.
TEST(Skyline, PlateSolutionIsThatOfTheSingleSumsAndRepeatsBitForBit) {
  const struct {
    std::int32_t nx, ny;
  } plates[] = {{30, 30}, {12, 33}, {41, 9}};
  for (const auto& shape : plates) {
    const Plate_Profile p = Make_Plate_Profile(shape.nx, shape.ny);
    const std::int32_t nn = p.equations, kv = p.length + 1;
    // a load on every deflection that is not held, and a moment here and there
    std::vector<double> load(std::size_t(nn) + 1, 0.0);
    for (std::int32_t d = 1; d <= nn; ++d)
      load[std::size_t(d)] = p.held[std::size_t(d)] ? 0.0 : d % 3 == 1 ? 1.0 : d % 7 == 0 ? 5.0 : 0.0;
    std::vector<double> solution[2];
    for (std::vector<double>& u : solution) {
      std::vector<double> area = p.Work_Area(nn);
      std::copy(load.begin() + 1, load.end(), area.begin() + kv - 1);
      Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
      std::int32_t singular = -1;
      const std::int32_t factorise = 1;
      Skyline_Solve(1, p.Maxa_Position(nn), kv, nn, factorise, singular);
      Fem_Bind_Work_Area(nullptr, 0);
      EXPECT_EQ(singular, 0);
      u.assign(area.begin() + kv - 1, area.begin() + kv - 1 + nn);
      if (&u == &solution[0]) {
        std::vector<double> fixed = p.matrix;
        ASSERT_EQ(Plain_Factorise(fixed, p.maxa, nn, Eight_Sums), 0);
        EXPECT_EQ(std::memcmp(area.data(), fixed.data() + 1, sizeof(double) * std::size_t(p.length)), 0)
            << shape.nx << " x " << shape.ny;
      }
    }
    EXPECT_EQ(std::memcmp(solution[0].data(), solution[1].data(), sizeof(double) * std::size_t(nn)), 0)
        << shape.nx << " x " << shape.ny;
    std::vector<double> a = p.matrix, v = load;
    ASSERT_EQ(Plain_Factorise(a, p.maxa, nn, Single_Sum), 0);
    Plain_Substitute(a, p.maxa, nn, v);
    double largest = 0.0, off = 0.0;
    for (std::int32_t d = 1; d <= nn; ++d) {
      largest = std::max(largest, std::fabs(v[std::size_t(d)]));
      off = std::max(off, std::fabs(solution[0][std::size_t(d) - 1] - v[std::size_t(d)]));
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_LE(off, 1e-8 * largest) << shape.nx << " x " << shape.ny;
  }
}

// The factorisation tells its hook the share of its work done: 0 first, 1
// last, rising in between in steps of about 1/128 of the whole, each the
// columns' squared heights so far; the hook it replaced comes back.
TEST(Skyline, FactorisationTellsItsHookHowFarItHasCome) {
  static std::vector<double> heard;
  heard.clear();
  const Fem_Factorisation_Hook before = Fem_Set_Factorisation_Hook([](double done) { heard.push_back(done); });
  EXPECT_EQ(before, nullptr);
  const Plate_Profile p = Make_Plate_Profile(20, 20);
  std::vector<double> area = p.Work_Area(0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  std::int32_t singular = -1;
  const std::int32_t nn = p.equations, keep_going = 0;
  Skyline_Factorise(1, p.Maxa_Position(0), nn, keep_going, singular);
  Fem_Bind_Work_Area(nullptr, 0);
  EXPECT_NE(Fem_Set_Factorisation_Hook(nullptr), nullptr);
  EXPECT_EQ(singular, 0);
  ASSERT_GE(heard.size(), 100u);
  EXPECT_LE(heard.size(), 131u);
  EXPECT_EQ(heard.front(), 0.0);
  EXPECT_EQ(heard.back(), 1.0);
  double total = 0.0;
  for (std::int32_t n = 1; n <= nn; ++n) total += std::pow(p.maxa[n + 1] - p.maxa[n], 2.0);
  for (std::size_t k = 1; k + 1 < heard.size(); ++k) {
    EXPECT_GT(heard[k], heard[k - 1]) << k;
    EXPECT_LT(heard[k] - heard[k - 1], 1.0 / 128 + 2.0 * std::pow(3 * 22 + 4, 2.0) / total) << k;
  }
  // Without a hook nothing is called.
  heard.clear();
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  p.Fill(area, 0);
  Skyline_Factorise(1, p.Maxa_Position(0), nn, keep_going, singular);
  Fem_Bind_Work_Area(nullptr, 0);
  EXPECT_TRUE(heard.empty());
}

// The product of the elements' matrices with a vector: the assembled
// profile (no supports) times that vector within the rounding, each row
// formed alone with the bits it has in the whole product, the rows not
// asked for left alone, and a factor of 2 on every element doubling it
// exactly.
TEST(Skyline, ElementProductIsTheAssembledStiffnessTimesTheVector) {
  const Plate_Profile p = Make_Plate_Profile(7, 5, false);
  const std::int32_t nn = p.equations, ne = p.nx * p.ny;
  std::vector<double> x(std::size_t(nn) + 1, 0.0), want(std::size_t(nn) + 1, 0.0);
  for (std::int32_t d = 1; d <= nn; ++d) x[std::size_t(d)] = std::sin(0.7 * d) * (d % 3 == 1 ? 1.0 : 0.01);
  double scale = 0.0;
  for (std::int32_t j = 1; j <= nn; ++j) {
    for (std::int32_t k = p.maxa[j]; k < p.maxa[j + 1]; ++k) {
      const std::int32_t i = j - (k - p.maxa[j]);
      want[std::size_t(i)] += p.matrix[std::size_t(k)] * x[std::size_t(j)];
      if (i != j) want[std::size_t(j)] += p.matrix[std::size_t(k)] * x[std::size_t(i)];
      scale = std::max(scale, std::fabs(p.matrix[std::size_t(k)]));
    }
  }
  // Work area: the element matrix, x, two products, the nodes of the elements.
  const std::int32_t ks = 1, kx = 79, ky = kx + nn, kz = ky + nn, conn = 2 * (kz + nn) + 1;
  std::vector<double> area(std::size_t(kz + nn) + 2 * std::size_t(ne) + 2, 0.0);
  Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
  std::copy(p.element.begin(), p.element.end(), fem::AP(ks));
  std::copy(x.begin() + 1, x.end(), fem::AP(kx));
  std::copy(p.conn.begin(), p.conn.end(), fem::IAP(conn));
  Element_Product(ks, conn, ne, nullptr, kx, ky, nullptr);
  std::vector<double> product(fem::AP(ky), fem::AP(ky) + nn);
  for (std::int32_t d = 1; d <= nn; ++d)
    EXPECT_NEAR(product[std::size_t(d) - 1], want[std::size_t(d)], 1e-12 * scale) << d;
  // Both from the same values: the whole product, and every third row.
  std::vector<char> wanted(std::size_t(nn) + 1, 0);
  for (std::int32_t d = 1; d <= nn; d += 3) wanted[std::size_t(d)] = 1;
  for (std::int32_t d = 0; d < nn; ++d) fem::A(ky + d) = fem::A(kz + d) = 100.0 + d;
  Element_Product(ks, conn, ne, nullptr, kx, ky, nullptr);
  Element_Product(ks, conn, ne, nullptr, kx, kz, wanted.data());
  for (std::int32_t d = 1; d <= nn; ++d) {
    const double whole = fem::A(ky + d - 1), alone = fem::A(kz + d - 1);
    if (wanted[std::size_t(d)]) {
      EXPECT_EQ(std::memcmp(&whole, &alone, sizeof whole), 0) << d;
    } else {
      EXPECT_EQ(alone, 100.0 + (d - 1)) << d << " was touched";
    }
  }
  const std::vector<double> twos(std::size_t(ne), 2.0);
  for (std::int32_t d = 0; d < nn; ++d) fem::A(kz + d) = 0.0;
  Element_Product(ks, conn, ne, twos.data(), kx, kz, nullptr);
  for (std::int32_t d = 0; d < nn; ++d) EXPECT_EQ(fem::A(kz + d), 2.0 * product[std::size_t(d)]) << d;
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
