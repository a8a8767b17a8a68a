#pragma once
// Value distributions over a vertical extent, written as one group into the
// drawing open in Grafic_State (meant for a drawing of scale 1: every
// coordinate, length and the text height h are paper cm).  Inside the box
// (X1, Y1)-(X2, Y2) the positions run upwards and the values across; the
// area between the zero line and the values is filled and outlined, a value
// scale runs along the top, the label stands vertically beside the zero
// line and the title, when not empty, under the figure.
//
// Both return 1 when drawn, 0 (nothing written) for fewer than 2 or more
// than 100 values, a position range below 0.1 or a box too small.  The
// caller's values are not changed.

// The positions are given (measured from Y1).
int Plot_Value_Distribution(double X1, double Y1, double X2, double Y2, const double* pos,
                            const double* val, int n, const char* label, const char* title,
                            double h);
// The n values are spread evenly from Y1 to Y2; p0 and p1 bound the positions.
int Plot_Value_Distribution_Even(double X1, double Y1, double X2, double Y2, double p0,
                                 double p1, const double* val, int n, const char* label,
                                 const char* title, double h);
