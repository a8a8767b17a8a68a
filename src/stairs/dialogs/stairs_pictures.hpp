#pragma once
// 1-bit pictures of the program (tools/pictures/make_pictures.py draws them).

#include "host/sheets.h"

// The main sheet's buttons in bar order: material, geometry, loads,
// options, design, print, help, end (40 x 30 each).
extern const Raster Stairs_Button_Pictures[8];
// The program's help picture of an index (1-4, 8-37), null for the others.
const Raster* Stairs_Help_Picture(int index);
