// Line reading and number parsing of result documents.

#include <charconv>
#include <cmath>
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

}  // namespace

bool ParseNumbers(std::string_view line, std::vector<double>& out) {
  out.clear();
  // A NUL ends the line as it ends a C string.
  line = line.substr(0, line.find('\0'));
  const char* p = line.data();
  const char* const last = p + line.size();
  std::string token;
  for (;;) {
    while (p != last && (*p == ' ' || *p == '\t')) ++p;
    if (p == last) break;
    const char* stop = p;
    while (stop != last && *stop != ' ' && *stop != '\t') ++stop;
    // Plain decimal numbers, nearly all of a document, are read in place
    // (rounded correctly, as the C library rounds them); the rest (a "0x"
    // number, a leading "+", a value out of range or no number at all)
    // goes to the C library.
    double v = 0.0;
    const auto [end, ec] = std::from_chars(p, stop, v);
    if (ec != std::errc() || end != stop) {
      token.assign(p, stop);
      if (!Parse_C_Number(token, v)) return false;
    }
    if (!std::isfinite(v)) return false;
    out.push_back(v);
    p = stop;
  }
  return true;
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
