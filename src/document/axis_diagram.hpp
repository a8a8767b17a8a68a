#pragma once
// Axis diagrams: a frame with x and y axes through the origin, arrows,
// names, ticks with labels and an optional dotted grid, opened as a graphic
// block of its own into which the caller draws in the diagram's units; and a
// stand-alone graphic of one polyline with its two axes.

#include <cstdio>

struct Axis_Diagram {
  double width, height;  // paper cm of the whole diagram
  double top, right, bottom, left;  // paper cm around the plot area
  double x_min, x_max;
  double y_min, y_max;
  int x_mode;  // 1: x grows to the right, else to the left; 3 right-aligns the x name
  int y_mode;  // 0: y grows upwards, else downwards; 2 puts the y name below its anchor
  double x_step, y_step;  // tick distances; <= 0: no ticks
  int grid;               // non-zero: a dotted line at every tick
  char x_name[100];
  char y_name[100];
};

// An axis that would get more ticks than this gets none.
inline constexpr int kAxis_Diagram_Max_Ticks = 1000;

// Set by Open_Axis_Diagram: 1 for a usable diagram, 0 after an empty range.
extern int Axis_Diagram_Flag;

void Axis_Diagram_Defaults(Axis_Diagram* diagram);
// 0 after the frame is written; 1 (nothing written) when a range is empty.
int Open_Axis_Diagram(FILE* doc, const Axis_Diagram* diagram);
// Ends the block of a usable diagram.
void Close_Axis_Diagram();
// A block of its own: the polyline, with its extents widened to the origin
// and a margin of 1 cm, drawn width x height cm.  Nothing for no points, no
// extent in x or in y, or no paper size.
void Plot_Curve_Graphic(FILE* doc, int n, const double* x, const double* y, int x_direction,
                        int y_direction, double width, double height);
