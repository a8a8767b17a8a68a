#pragma once
// Picture picker sheets: a small modal sheet that grows out of the clicked
// point with a rubber-band animation and lets the user pick one of n
// pictures of a strip (a row, or a column with a text beside each picture),
// with the pointer put where it was when the same kind of sheet last
// closed; the animation itself, blank button faces and the eye button.

struct Raster;  // host/sheets.h

// Seven outlines from the first rectangle towards the second, each shown
// for 10 ms and erased again (exclusive-or), screen pixels.
void Animate_Rubber_Band(int from_x1, int from_y1, int from_x2, int from_y2, int to_x1, int to_y1,
                         int to_x2, int to_y2);
// Coordinate of outline i (0..6): single-precision steps of a sixth,
// truncated, so the last outline can lie one pixel short of `to`.
int Rubber_Band_Coordinate(int from, int to, int i);

// A raster of width x height whose rows all read one zeroed row (bytes per
// row 0); the bits come from the counted allocation (free them with
// Free_Blank_Raster). Result 0.
int Init_Blank_Raster(Raster* raster, int width, int height);
void Free_Blank_Raster(Raster* raster);

// The picked picture 1..n, 99 for a click outside the sheet, -1 for n < 1
// (no sheet). (anchor_x, anchor_y): the screen point the sheet grows from;
// (x, y): the wanted top-left corner; texts: n hover texts (row sheet) or
// the n texts beside the pictures (column sheet); picture: the strip, its
// pictures 5 pixels apart.
int Pick_Picture_Cell(int anchor_x, int anchor_y, int x, int y, const char* title, int cell_width,
                      int cell_height, int n, const char* const* hover_texts,
                      const char* picture);
int Pick_Picture_Row(int anchor_x, int anchor_y, int x, int y, const char* title, int cell_width,
                     int cell_height, int n, const char* const* texts, const char* picture);

// The 35 x 20 picture of an eye.
extern const Raster Eye_Raster;
// An eye button ("optische Kontrolle") of the open sheet; its handle.
int Add_Eye_Button(int x, int y, int event_id);
