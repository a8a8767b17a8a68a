#pragma once
// Glyph tables of the raster fonts. The tables in fontdata.cpp are generated
// once from the DejaVu fonts by tools/fontgen and committed, so that every
// machine draws and measures text alike.

#include <cstdint>

namespace host::fontdata {

struct Glyph {
  std::int8_t left;     // first bitmap column relative to the pen position
  std::int8_t top;      // rows of the bitmap above the base line
  std::uint8_t width;   // bitmap width in pixels
  std::uint8_t height;  // bitmap height in pixels
  std::uint8_t advance; // pen advance in pixels
  std::uint32_t offset; // first byte in the font's bit array
};

// One raster font: 256 glyphs indexed by the code page 850 byte. Rows are
// (width + 7) / 8 bytes, most significant bit leftmost, top row first.
struct Font {
  int code;     // font code as the program selects it
  int height;   // line height (ascent + descent)
  int ascent;   // pixels above the base line
  int descent;  // pixels below the base line
  int width;    // glyph cell width (fixed pitch) or digit width less spacing
  int space;    // spacing that every advance includes
  bool fixed;   // fixed pitch
  const Glyph* glyphs;
  const std::uint8_t* bits;
};

// All fonts, terminated by nothing: kFontCount entries.
extern const Font kFonts[];
extern const int kFontCount;

}  // namespace host::fontdata
