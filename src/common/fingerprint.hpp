#pragma once
// A 128-bit fingerprint of a run of bytes, to tell whether a file is still
// the one a record was made of: equal bytes give equal fingerprints, and
// bytes that differ give the same one only by a chance of about 2^-128
// (no guard against a forgery: nothing here is a secret).  Fast enough to
// take of a result document of some megabytes at every save.
//
// Two lanes of 64 bits take the bytes eight at a time, each step a
// bijection of its lane, so that two runs of the same length that differ
// in one word always differ in both lanes; the length and a final mixing
// of both lanes close it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Fingerprint {
 public:
  void Add(std::string_view bytes);
  // 32 hexadecimal digits; the fingerprint can take more bytes after.
  std::string Hex() const;
  std::uint64_t Size() const { return size_; }

 private:
  void Take(std::uint64_t word);
  std::uint64_t a_ = 0x243F6A8885A308D3u;
  std::uint64_t b_ = 0x13198A2E03707344u;
  std::uint64_t size_ = 0;
  unsigned char pending_[8] = {};
  std::size_t pending_count_ = 0;
};

// The fingerprint of one run of bytes.
std::string Fingerprint_Of(std::string_view bytes);
