#pragma once
// Fixed-point number text exactly as printf's "%.*f" writes it, without
// going through printf: the double's exact value scaled by the power of ten
// and rounded half to even. For the values most texts hold; the caller
// writes the others (Quick_Fixed_Text false) with printf itself.

#include <cstddef>

namespace host {

// Room for the quick text: a sign, 15 digits, the point and 9 decimals.
inline constexpr std::size_t kQuickFixedText = 48;

// Whether Fixed_Text_Backwards writes v with these decimals: 0..9 decimals
// and |v| below 1e15 (not NaN, not an infinity).
bool Quick_Fixed_Text(double v, int decimals);

// printf's "%.*f" text of v, written backwards so that it ends just before
// `end` (at most kQuickFixedText characters, no terminator); returns its
// start. Only where Quick_Fixed_Text(v, decimals) holds.
char* Fixed_Text_Backwards(char* end, double v, int decimals);

}  // namespace host
