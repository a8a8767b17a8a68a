#include "common/text/cp850.hpp"

#include <array>

#include "common/text/symbols.hpp"

namespace cp850 {

namespace {

// The code page with the viewer font's symbols laid over it, one entry a byte.
constexpr std::array<char32_t, 256> MakeViewerGlyphs() {
  std::array<char32_t, 256> glyphs{};
  for (std::size_t b = 0; b < glyphs.size(); ++b) glyphs[b] = kToUnicode[b];
  for (std::size_t i = std::size(kViewerSymbols); i-- > 0;)  // the first of a byte wins
    glyphs[kViewerSymbols[i].byte] = kViewerSymbols[i].glyph;
  return glyphs;
}

constexpr std::array<char32_t, 256> kViewerGlyphs = MakeViewerGlyphs();

}  // namespace

char32_t ViewerGlyph(unsigned char byte) { return kViewerGlyphs[byte]; }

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
