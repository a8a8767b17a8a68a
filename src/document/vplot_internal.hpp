#pragma once
// What the drawing primitives write into the vector plot file.  Points are
// drawing units turned by the drawing's rotation (not scaled); the writers
// mirror y themselves when the drawing's y axis runs down the page.

#include <string>

bool VP_Open();
void VP_Line(double x1, double y1, double x2, double y2);
// Edge kinds of an area boundary.
enum class VP_Edge { Polygon, Plain };
struct VP_Boundary {
  int n;
  const double* x;
  const double* y;
  VP_Edge kind;
  double radius;  // > 0: a circle of two arcs around (x[0], y[0])
};
void VP_Area(const VP_Boundary* boundaries, int count);
void VP_Rectangle(double x1, double y1, double x2, double y2);
// angle: the text of the angle field ("0.", "90." or a number).
void VP_Text(double x, double y, int alignment, const std::string& angle, const char* text);
std::string VP_Angle(double degrees);
void VP_Group_Open();
void VP_Group_Close();
