#pragma once
// Small helpers for tests that read and write text streams.

#include <cstdio>
#include <string>

namespace test_streams {

// A temporary stream holding text, positioned at its start.
inline std::FILE* From_Text(const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (!f) return nullptr;
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// Everything written to a stream.
inline std::string All_Text(std::FILE* f) {
  std::string out;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

}  // namespace test_streams
