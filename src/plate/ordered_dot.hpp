#pragma once
// Inner products in a fixed order of summation, so that the plain loop and
// one on vectors give the same bits. Inline, so that a caller built for
// wider vectors has them too.

#include <cstdint>
#include <cstring>

// c + x[0] y[0] + x[1] y[1] + ... (kSubtract: c - x[0] y[0] - ...), added
// strictly from the left: four products at a time, each added to (or taken
// from) the running value one after the other.
template <bool kSubtract>
inline double Ordered_Accumulate(double c, const double* __restrict x,
                                 const double* __restrict y, std::int64_t count) {
  std::int64_t t = 0;
#if defined(__GNUC__)
  typedef double Four __attribute__((vector_size(32)));
  for (; t + 4 <= count; t += 4) {
    Four a, b;
    std::memcpy(&a, x + t, sizeof a);
    std::memcpy(&b, y + t, sizeof b);
    const Four p = a * b;
    for (int k = 0; k < 4; ++k) {
      if constexpr (kSubtract) {
        c -= p[k];
      } else {
        c += p[k];
      }
    }
  }
#endif
  for (; t < count; ++t) {
    if constexpr (kSubtract) {
      c -= x[t] * y[t];
    } else {
      c += x[t] * y[t];
    }
  }
  return c;
}

// Inner products of x with each of y[0] .. y[N - 1] (x read once for all),
// r[j] = x[0] y[j][0] + ... + x[count - 1] y[j][count - 1], each in one
// fixed order that keeps several additions under way at a time and so the
// same bits on every machine, with vectors or without: eight running sums,
// sum i taking the products i, i + 8, i + 16, ... of the whole groups of
// eight; a group of four after them goes to the sums 0 to 3; then sum i and
// sum i + 4 are added, and the four results as (0 + 1) + (2 + 3); the last
// products (up to three) follow one by one. The bits of r[j] do not depend
// on N.
template <int N>
inline void Lane_Dots(const double* __restrict x, const double* const* y, std::int64_t count,
                      double* __restrict r) {
  std::int64_t t = 0;
#if defined(__GNUC__)
  typedef double Four __attribute__((vector_size(32)));
  Four low[N], high[N], a, b, c;
  for (int j = 0; j < N; ++j) low[j] = high[j] = Four{0.0, 0.0, 0.0, 0.0};
  for (; t + 8 <= count; t += 8) {
    std::memcpy(&a, x + t, sizeof a);
    std::memcpy(&b, x + t + 4, sizeof b);
    for (int j = 0; j < N; ++j) {
      std::memcpy(&c, y[j] + t, sizeof c);
      low[j] += a * c;
      std::memcpy(&c, y[j] + t + 4, sizeof c);
      high[j] += b * c;
    }
  }
  if (t + 4 <= count) {
    std::memcpy(&a, x + t, sizeof a);
    for (int j = 0; j < N; ++j) {
      std::memcpy(&c, y[j] + t, sizeof c);
      low[j] += a * c;
    }
    t += 4;
  }
  double sum[N];
  for (int j = 0; j < N; ++j) {
    const Four s = low[j] + high[j];
    sum[j] = (s[0] + s[1]) + (s[2] + s[3]);
  }
#else
  double s[N][8] = {};
  for (; t + 8 <= count; t += 8)
    for (int j = 0; j < N; ++j)
      for (int k = 0; k < 8; ++k) s[j][k] += x[t + k] * y[j][t + k];
  if (t + 4 <= count) {
    for (int j = 0; j < N; ++j)
      for (int k = 0; k < 4; ++k) s[j][k] += x[t + k] * y[j][t + k];
    t += 4;
  }
  double sum[N];
  for (int j = 0; j < N; ++j)
    sum[j] = ((s[j][0] + s[j][4]) + (s[j][1] + s[j][5])) + ((s[j][2] + s[j][6]) + (s[j][3] + s[j][7]));
#endif
  for (; t < count; ++t)
    for (int j = 0; j < N; ++j) sum[j] += x[t] * y[j][t];
  for (int j = 0; j < N; ++j) r[j] = sum[j];
}

// The one inner product of Lane_Dots.
inline double Lane_Dot(const double* __restrict x, const double* __restrict y,
                       std::int64_t count) {
  const double* const ys[1] = {y};
  double r;
  Lane_Dots<1>(x, ys, count, &r);
  return r;
}
