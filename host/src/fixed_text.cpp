// Fixed-point number text exactly as printf writes it.
#include "host/fixed_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace host {

// Beyond 1e15 (and for NaN and the infinities) printf itself writes it.
bool Quick_Fixed_Text(double v, int decimals) {
  return decimals >= 0 && decimals <= 9 && std::fabs(v) < 1e15;
}

// printf's "%.*f" text of v, written backwards to end; returns its start.
char* Fixed_Text_Backwards(char* end, double v, int decimals) {
  __extension__ typedef unsigned __int128 Wide;
  // |v| = m * 2^e exactly; the scaled value m * 10^decimals * 2^e is
  // rounded to the nearest integer, ties to even, as printf rounds.
  // m and e straight from the bits: 2^52 + fraction and the exponent less
  // 1075 for normal values, the fraction and -1074 for subnormal ones.
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(v));
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  static constexpr std::uint64_t kPowers[10] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
  const std::uint64_t power = kPowers[decimals];
  Wide q = static_cast<Wide>(m) * power;
  if (e >= 0) {
    q <<= e;
  } else if (-e >= 100) {
    q = 0;  // below 2^-27: rounds to zero
  } else {
    const int s = -e;
    const Wide rest = q & ((static_cast<Wide>(1) << s) - 1);
    const Wide half = static_cast<Wide>(1) << (s - 1);
    q >>= s;
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  // The digits from the last one backwards, two at a time.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = end;
  // Most values fit 64 bits, whose division is much quicker.
  std::uint64_t whole, part;
  if ((q >> 64) == 0) {
    const auto q64 = static_cast<std::uint64_t>(q);
    whole = q64 / power;
    part = q64 % power;
  } else {
    whole = static_cast<std::uint64_t>(q / power);
    part = static_cast<std::uint64_t>(q % power);
  }
  int left = decimals;
  for (; left >= 2; left -= 2, part /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (part % 100), 2);
  }
  if (left == 1) *--p = static_cast<char>('0' + part);
  if (decimals > 0) *--p = '.';
  for (; whole >= 100; whole /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (whole % 100), 2);
  }
  if (whole >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * whole, 2);
  } else {
    *--p = static_cast<char>('0' + whole);
  }
  if (std::signbit(v)) *--p = '-';
  return p;
}

}  // namespace host
