#pragma once
// Support and detail symbols of the drawing open in Grafic_State: support
// triangles, ground hatches, the eight detail symbols and hatched bands.
// Sizes of the first two are paper cm and their angles degrees (turned by
// -angle); the lengths of the other two are drawing units.

void Plot_Support_Symbol(double x, double y, double angle, int pattern, int hinge, int bar,
                         double size);
void Plot_Ground_Hatch(double x, double y, double angle, double size);
void Plot_Detail_Symbol(int unused, int kind, double d, double x, double y, double e);
void Plot_Hatched_Band(double x1, double y1, double x2, double y2, double w, int side);
