#pragma once
// The symbols of the viewer font: code page 850 positions at which dialogs
// and result documents show Greek letters and mathematical signs in place
// of the code page's own characters. This table is the one place that says
// which byte stands for which symbol: cp850::ViewerGlyph maps the bytes
// through it, the raster fonts are generated from it, and the writers take
// their symbol texts from the constants below (each a one-byte text for
// printf-style formats: "%s = %.2f" with cp850::symbols::kLambda).

#include <cstddef>

namespace cp850 {

struct ViewerSymbol {
  unsigned char byte;
  char32_t glyph;
};

// In order of the byte; a symbol at two positions is named by the first.
inline constexpr ViewerSymbol kViewerSymbols[] = {
    {0x88, U'⇒'}, {0x89, U'‰'}, {0x8C, U'⌀'}, {0xA3, U'Δ'}, {0xA5, U'⌀'}, {0xA9, U'ϑ'},
    {0xB0, U'θ'}, {0xB2, U'Σ'}, {0xB8, U'ψ'}, {0xBA, U'α'}, {0xBB, U'β'}, {0xBC, U'χ'},
    {0xBD, U'δ'}, {0xBE, U'ε'}, {0xC0, U'γ'}, {0xC1, U'η'}, {0xC5, U'λ'}, {0xC6, U'μ'},
    {0xC7, U'ν'}, {0xCB, U'ρ'}, {0xCC, U'σ'}, {0xD3, U'ζ'}, {0xD6, U'τ'}, {0xDA, U'φ'},
    {0xE0, U'α'}, {0xEC, U'∞'}, {0xF2, U'≥'}, {0xF3, U'≤'}, {0xF7, U'≈'}, {0xF8, U'°'},
    {0xFA, U'³'}, {0xFD, U'²'},
};

namespace detail {

void symbol_not_in_viewer_table();

// Evaluated only in constant expressions (below): a glyph the table lacks
// reaches the call that is not constexpr and does not compile.
constexpr unsigned char SymbolByte(char32_t glyph) {
  for (const auto& s : kViewerSymbols)
    if (s.glyph == glyph) return s.byte;
  symbol_not_in_viewer_table();
  return 0;
}

template <char32_t Glyph>
struct SymbolText {
  static constexpr unsigned char byte = SymbolByte(Glyph);
  static constexpr char text[2] = {static_cast<char>(byte), '\0'};
};

}  // namespace detail

// The one-byte text of a symbol of the table; a glyph the table lacks does
// not compile.
template <char32_t Glyph>
constexpr const char* Symbol() {
  return detail::SymbolText<Glyph>::text;
}

namespace symbols {

inline constexpr const char* kAlpha = Symbol<U'α'>();  // also the angle sign
inline constexpr const char* kBeta = Symbol<U'β'>();
inline constexpr const char* kGamma = Symbol<U'γ'>();
inline constexpr const char* kCapitalDelta = Symbol<U'Δ'>();
inline constexpr const char* kDelta = Symbol<U'δ'>();
inline constexpr const char* kEpsilon = Symbol<U'ε'>();
inline constexpr const char* kZeta = Symbol<U'ζ'>();
inline constexpr const char* kEta = Symbol<U'η'>();
inline constexpr const char* kTheta = Symbol<U'θ'>();
inline constexpr const char* kSlidingAngle = Symbol<U'ϑ'>();
inline constexpr const char* kLambda = Symbol<U'λ'>();
inline constexpr const char* kMu = Symbol<U'μ'>();
inline constexpr const char* kNu = Symbol<U'ν'>();
inline constexpr const char* kRho = Symbol<U'ρ'>();
inline constexpr const char* kSigma = Symbol<U'σ'>();
inline constexpr const char* kCapitalSigma = Symbol<U'Σ'>();
inline constexpr const char* kTau = Symbol<U'τ'>();
inline constexpr const char* kPhi = Symbol<U'φ'>();
inline constexpr const char* kChi = Symbol<U'χ'>();
inline constexpr const char* kPsi = Symbol<U'ψ'>();
inline constexpr const char* kInfinity = Symbol<U'∞'>();
inline constexpr const char* kDiameter = Symbol<U'⌀'>();
inline constexpr const char* kLessEqual = Symbol<U'≤'>();
inline constexpr const char* kGreaterEqual = Symbol<U'≥'>();
inline constexpr const char* kApprox = Symbol<U'≈'>();
inline constexpr const char* kArrow = Symbol<U'⇒'>();
inline constexpr const char* kPerMille = Symbol<U'‰'>();
inline constexpr const char* kDegree = Symbol<U'°'>();
inline constexpr const char* kSquared = Symbol<U'²'>();
inline constexpr const char* kCubed = Symbol<U'³'>();

}  // namespace symbols

}  // namespace cp850
