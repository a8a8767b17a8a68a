#pragma once
// Inner products whose sums run strictly from the left, so that the plain
// loop and one on vectors give the same bits: four products at a time,
// each added to (or taken from) the running value one after the other.
// Inline, so that a caller built for wider vectors has them too.

#include <cstdint>
#include <cstring>

// c + x[0] y[0] + x[1] y[1] + ... (kSubtract: c - x[0] y[0] - ...).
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
