#include "common/fingerprint.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A run of bytes taken in pieces of any sizes has the fingerprint of the
// whole run.
TEST(FingerprintTest, PiecesGiveTheFingerprintOfTheWhole) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 37 + i / 7));
  const std::string whole = Fingerprint_Of(bytes);
  EXPECT_EQ(whole.size(), 32u);
  for (std::size_t piece : {1u, 3u, 7u, 8u, 9u, 64u, 999u}) {
    Fingerprint f;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      f.Add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(f.Hex(), whole) << piece;
    EXPECT_EQ(f.Size(), bytes.size());
  }
}

// Every bit flipped, every length of zero bytes and a word moved give
// fingerprints of their own.
TEST(FingerprintTest, EveryChangeGivesAnotherFingerprint) {
  std::string bytes(100, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
  std::set<std::string> seen = {Fingerprint_Of(bytes)};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
      EXPECT_TRUE(seen.insert(Fingerprint_Of(changed)).second) << i << " " << bit;
    }
  }
  for (std::size_t n = 0; n <= 64; ++n)
    EXPECT_TRUE(seen.insert(Fingerprint_Of(std::string(n, '\0'))).second) << n;
  EXPECT_TRUE(seen.insert(Fingerprint_Of("abcdefgh12345678")).second);
  EXPECT_TRUE(seen.insert(Fingerprint_Of("12345678abcdefgh")).second);
}

}  // namespace
