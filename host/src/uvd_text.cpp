// Line reading and number parsing of result documents.

#include <cmath>
#include <cstdlib>
#include <string>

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

bool ParseNumbers(std::string_view line, std::vector<double>& out) {
  out.clear();
  std::string s(line);
  const char* p = s.c_str();
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    double v;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
      v = static_cast<double>(std::strtoul(p, &end, 16));
    } else if (p[0] == '-' && p[1] == '0' && (p[2] == 'x' || p[2] == 'X')) {
      v = -static_cast<double>(std::strtoul(p + 1, &end, 16));
    } else {
      v = std::strtod(p, &end);
    }
    if (end == p || !std::isfinite(v)) return false;
    if (*end && *end != ' ' && *end != '\t') return false;
    out.push_back(v);
    p = end;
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
