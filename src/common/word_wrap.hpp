#pragma once
// Word wrap in the current raster font, shared by the result document and
// the view areas.
//
// A text is cut into pieces no wider than the wrap width (pixels, pxQTxX):
// a line end gives an empty piece; a piece that would grow too wide ends
// after the last blank that still lies within the next character (keeping
// that blank), or, in a word wider than the width, after the characters
// that fit (at least one). A line end right behind a piece is skipped.

#include <string>
#include <vector>

// The module-wide wrap width, set by each printer before it wraps.
void Set_Wrap_Width(int pixels);
int Get_Wrap_Width();

// The pieces of the text (none for null or an empty text).
std::vector<std::string> Wrap_Text(const char* text, int width);
