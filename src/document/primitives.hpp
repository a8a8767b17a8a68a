#pragma once
// Drawing primitives: records of the drawing open in Grafic_State.

#include <cstdio>
#include <string>
#include <vector>

#include "common/messages.hpp"  // STAIRS_PRINTF

void Plot_Line(double x1, double y1, double x2, double y2);
// The records of a run of lines and what they were made from: the
// drawing's rotation and scales and the lines' ends.
struct Plot_Line_Records {
  std::vector<double> key;
  std::string text;
};
// The lines from (xy[4k], xy[4k + 1]) to (xy[4k + 2], xy[4k + 3]), k below
// count, as so many calls of Plot_Line draw them. Records that `kept` holds
// for the same lines under the same rotation and scales are written as they
// stand, so a run drawn again in the next drawing of the same size is not
// formatted again; other records are made and kept there (kept may be null).
void Plot_Lines(int count, const double* xy, Plot_Line_Records* kept);
void Plot_Rectangle(double x1, double y1, double x2, double y2);
void Plot_Centred_Rectangle(double cx, double cy, double width, double height);
void Plot_Polygon_Outline(int n, const double* x, const double* y);
void Write_Polygon_Record(int n, double* x, double* y);
void Plot_Filled_Polygon(int n, double* x, double* y);
void Plot_Filled_Triangle(double* x, double* y);
void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Plot_Centred_Filled_Rectangle(double cx, double cy, double width, double height);
void Plot_Filled_Circle(double cx, double cy, double diameter);
void Plot_Arc(double cx, double cy, double diameter, double start, double sweep);
void Plot_Arc_Round(double cx, double cy, double diameter, double start, double sweep);
void Plot_Filled_Sector(double cx, double cy, double diameter, double start, double sweep);
void Plot_Slot(double cx, double cy, double width, double height);
void Plot_Filled_Slot(double cx, double cy, double width, double height);
void Plot_Filled_Frame(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                       double ix2, double iy2);
void Plot_Wide_Line(double x1, double y1, double x2, double y2, double width, int outline);
// Outline, holes (point counts and their points one after the other) and
// bars (centres and areas) of a cross-section.
void Plot_Section_Area(int n, const double* x, const double* y, int holes,
                       const int* hole_counts, const double* hx, const double* hy, int bars,
                       const double* bx, const double* by, const double* areas);
void Plot_Filled_Circle_Round(double cx, double cy, double diameter);
void Plot_Filled_Ring(double cx, double cy, double outer, double inner);

void Plot_Text(double x, double y, const char* text);
void Plot_Text_At_Angle(double x, double y, const char* text);
void Plot_Text_Rotated(double x, double y, const char* text);
void Plot_Text_Aligned(double x, double y, int vertical, int horizontal, const char* format, ...)
    STAIRS_PRINTF(5, 6);
void Plot_Text_Rotated_Aligned(double x, double y, int vertical, int horizontal,
                               const char* format, ...) STAIRS_PRINTF(5, 6);
void Plot_Text_Middle_Right(double x, double y, const char* text);
void Plot_Text_Middle_Centre(double x, double y, const char* text);
void Plot_Text_Middle_Centre_Vertical(double x, double y, const char* text);
void Plot_Text_Top_Centre(double x, double y, const char* text);
void Plot_Text_Bottom_Centre(double x, double y, const char* text);

void Plot_Boxed_Text(double x, double y, double h, const char* text);
void Plot_Boxed_Number(double x, double y, double h, int number);
void Plot_Boxed_Label(double x, double y, double height, double divisor, const char* text);
void Plot_Circled_Text(double x, double y, double height, double divisor, const char* text);
void Plot_Circled_Number(double x, double y, double height, double divisor, int number);

// The sample sheet of the 65 fill patterns, and its display from the
// temporary work file ".TMP".
void Write_Fill_Pattern_Sheet(FILE* stream);
void Show_Fill_Pattern_Sheet();
