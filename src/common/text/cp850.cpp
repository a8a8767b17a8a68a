#include "common/text/cp850.hpp"

namespace cp850 {

namespace {

struct ViewerSymbol {
  unsigned char byte;
  char32_t glyph;
};

// Positions of the viewer font that show symbols in place of the code page.
constexpr ViewerSymbol kViewerSymbols[] = {
    {0xBA, U'α'}, {0xE0, U'α'}, {0xBB, U'β'}, {0xC0, U'γ'}, {0xA3, U'Δ'},
    {0xBE, U'ε'}, {0xD3, U'ζ'}, {0xC1, U'η'}, {0xB0, U'θ'}, {0xC6, U'μ'},
    {0xC7, U'ν'}, {0xCB, U'ρ'}, {0xCC, U'σ'}, {0xB2, U'Σ'}, {0xD6, U'τ'},
    {0xDA, U'φ'}, {0xBC, U'χ'}, {0xB8, U'ψ'}, {0xEC, U'∞'}, {0x8C, U'⌀'},
    {0xA5, U'⌀'}, {0xF3, U'≤'}, {0xF2, U'≥'}, {0xF7, U'≈'}, {0x88, U'⇒'},
    {0x89, U'‰'}, {0xFA, U'³'}, {0xFD, U'²'}, {0xF8, U'°'}, {0xC5, U'λ'},
};

}  // namespace

char32_t ViewerGlyph(unsigned char byte) {
  for (const auto& s : kViewerSymbols)
    if (s.byte == byte) return s.glyph;
  return kToUnicode[byte];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, kToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

std::string ViewerToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, ViewerGlyph(static_cast<unsigned char>(c)));
  return out;
}

std::string FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Char u = DecodeUtf8(text, i);
    const int b = u.ok ? FromUnicode(u.cp) : -1;
    out += b < 0 ? '?' : static_cast<char>(b);
    i += u.len;
  }
  return out;
}

}  // namespace cp850
