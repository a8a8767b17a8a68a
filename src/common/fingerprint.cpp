// The 128-bit fingerprint of a run of bytes.
#include "common/fingerprint.hpp"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint64_t kA1 = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kA2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kB1 = 0x165667B19E3779F9u;
constexpr std::uint64_t kB2 = 0xD6E8FEB86659FD93u;

std::uint64_t Rotate(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// The finaliser of splitmix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBu;
  x ^= x >> 31;
  return x;
}

// Eight bytes as the machine keeps a word (a fingerprint is compared on
// the machine family that made it; another byte order only makes a file
// look changed).
std::uint64_t Word_At(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

void Fingerprint::Take(std::uint64_t word) {
  // Each step is a bijection of its lane for a given word (xor, rotation,
  // multiplication by an odd number, addition).
  a_ = Rotate(a_ ^ (word * kA1), 29) * kA2 + 0x452821E638D01377u;
  b_ = Rotate(b_ ^ (word * kB1), 37) * kB2 + 0xBE5466CF34E90C6Cu;
}

void Fingerprint::Add(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  size_ += n;
  while (pending_count_ > 0 && pending_count_ < 8 && n > 0) {
    pending_[pending_count_++] = *p++;
    --n;
  }
  if (pending_count_ == 8) {
    Take(Word_At(pending_));
    pending_count_ = 0;
  }
  for (; n >= 8; p += 8, n -= 8) Take(Word_At(p));
  for (; n > 0; --n) pending_[pending_count_++] = *p++;
}

std::string Fingerprint::Hex() const {
  std::uint64_t a = a_, b = b_;
  // The last, partial word with its length, so that trailing zero bytes
  // count.
  unsigned char last[8] = {};
  std::memcpy(last, pending_, pending_count_);
  const std::uint64_t tail = Word_At(last);
  a = Rotate(a ^ (tail * kA1), 29) * kA2 ^ size_;
  b = Rotate(b ^ (tail * kB1), 37) * kB2 ^ Rotate(size_, 32);
  const std::uint64_t high = Mix(a ^ Rotate(b, 17));
  const std::uint64_t low = Mix(b + Mix(a));
  char hex[33];
  std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return hex;
}

std::string Fingerprint_Of(std::string_view bytes) {
  Fingerprint f;
  f.Add(bytes);
  return f.Hex();
}
