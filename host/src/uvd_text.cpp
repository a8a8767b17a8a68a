// Line reading and number parsing of result documents.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "uvd_internal.hpp"

namespace host::uvd {

bool ReadLine(FILE* stream, std::string& line) {
  line.clear();
  if (!stream) return false;
  int c;
  bool any = false;
  while ((c = std::fgetc(stream)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < (1u << 20)) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

bool IsKeywordLine(std::string_view line) {
  return line.size() >= 2 && line[0] == '#' && line[1] >= 'A' && line[1] <= 'Z';
}

std::string TextOfLine(std::string_view line) {
  if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  return std::string(line);
}

namespace {

// One number as the C library reads it: a hexadecimal whole number with
// "0x" or "-0x", else a decimal one; false when the text is not all number.
bool Parse_C_Number(const std::string& token, double& v) {
  const char* p = token.c_str();
  char* end = nullptr;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    v = static_cast<double>(std::strtoul(p, &end, 16));
  } else if (p[0] == '-' && p[1] == '0' && (p[2] == 'x' || p[2] == 'X')) {
    v = -static_cast<double>(std::strtoul(p + 1, &end, 16));
  } else {
    v = std::strtod(p, &end);
  }
  return end != p && *end == 0;
}

// Powers of ten exact in a double.
constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

bool ParseNumbers(std::string_view line, std::vector<double>& out) {
  out.clear();
  // The line copied with a NUL behind it: the scan stops at the first NUL,
  // which ends the line as it ends a C string, with no bounds to check.
  thread_local std::string text;
  text.assign(line.data(), line.size());
  const char* p = text.c_str();
  for (;;) {
    char c = *p;
    while (c == ' ' || c == '\t') c = *++p;
    if (c == '\0') return true;
    // A short plain decimal ("-12.375": at most 15 digits, a point only
    // between digits), nearly all of a document, is read in one pass: its
    // digits as a whole number are exact in a double, and so is the power of
    // ten, so the one division rounds the value as the C library does.
    const char* const start = p;
    const bool negative = c == '-';
    p += negative;
    const char* const first = p;
    std::uint64_t whole = 0;
    unsigned d;
    while ((d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
      whole = whole * 10 + d;
      ++p;
    }
    std::ptrdiff_t digits = p - first, fraction = 0;
    bool plain = digits != 0;
    if (*p == '.') {
      const char* const after = ++p;
      while ((d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9) {
        whole = whole * 10 + d;
        ++p;
      }
      fraction = p - after;
      plain = plain && fraction != 0;
      digits += fraction;
    }
    c = *p;
    if (plain && digits <= 15 && (c == ' ' || c == '\t' || c == '\0')) {
      double v = static_cast<double>(whole);
      if (fraction > 0) v /= kPow10[fraction];
      out.push_back(negative ? -v : v);
      if (c == '\0') return true;
      ++p;  // the blank behind it
      continue;
    }
    // Any other form (an exponent, a long mantissa, "1.", a "0x" number, a
    // leading "+", a value out of range or no number at all): from_chars,
    // then the C library.
    const char* stop = p;
    while (*stop != ' ' && *stop != '\t' && *stop != '\0') ++stop;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(start, stop, v);
    if ((ec != std::errc() || end != stop) && !Parse_C_Number(std::string(start, stop), v))
      return false;
    if (!std::isfinite(v)) return false;
    out.push_back(v);
    p = stop;
  }
}

std::string StripMarkup(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xCE) {
      if (i + 1 < text.size() && text[i + 1] == '{') {
        std::size_t close = text.find('}', i + 2);
        i = close == std::string_view::npos ? text.size() : close;
      } else if (i + 1 < text.size() && text[i + 1] == 't') {
        out += ' ';
        ++i;
      } else {
        ++i;
      }
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace host::uvd
