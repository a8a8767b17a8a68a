#pragma once
// Colour operations shared by the dialogs and the result documents.

// Changes the lightness of an RGB colour (components 0..255) by `percent`
// in the HLS model: +40 makes it 40 % lighter, -100 black. The components
// are not clamped: a lightness above 1 gives values above 255, which the
// caller limits where it needs to.
void Lighten_RGB(int* red, int* green, int* blue, double percent);
