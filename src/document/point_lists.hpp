#pragma once
// Point lists and chain dimensions: the caller collects points into a
// PtrArr of Plot_Point records and hands the list to a chain dimension,
// which orders the points along its line, writes one dimension per
// consecutive pair into the drawing open in Grafic_State, releases the
// points and leaves the list empty.
//
// Units of the dimensions: null or any other text the length writer,
// "cm" the writer in the unit u (nothing for |u| < 1e-5), "mm" the decimal
// writer.  The chain dimensions return the largest stagger level of their
// dimensions, 0 when nothing is drawn.

#include "common/ptrarr.hpp"

struct Plot_Point {
  double x, y;
};

// Appends a new point (tracked allocation); 0 when none could be allocated.
int Point_List_Append(PtrArr* list, double x, double y);

// Comparators of two Plot_Point items for PtrArr_Sort.
int Compare_Point_X_Descending(const void* a, const void* b);
int Compare_Point_X_Ascending(const void* a, const void* b);
int Compare_Point_Y_Descending(const void* a, const void* b);
int Compare_Point_Y_Ascending(const void* a, const void* b);

// Along the line through (x0, y0) in the direction of the angle (rad): the
// points are projected onto it and ordered by x, points of equal x (a
// vertical line) by y.  A list of fewer than 2 points is left as it is.
double Plot_Dimension_Chain_Line(PtrArr* list, const char* unit, double x0, double y0,
                                 double angle, double h, double u, int mode);
// Along a horizontal line y = c (direction 0: x descending, 2: ascending) or
// a vertical line x = c (1: y descending, 3: ascending); pairs closer than
// 1e-5 along the line get no dimension.  Another direction, or fewer than 2
// points, leaves the list as it is.
double Plot_Dimension_Chain_Axis(PtrArr* list, const char* unit, int direction, double c,
                                 double h, double u, int mode);
