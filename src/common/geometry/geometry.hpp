#pragma once
// Plane geometry: polygon sense, coordinate transforms, direction angles,
// points along lines, offsets, projection and extents.
//
// Points are two parallel double arrays with a count; a polygon is closed
// implicitly and its signed area is positive counter-clockwise (y up).
// Angles are radians unless the name says degrees.  Tolerances are absolute
// (1e-5).

// Signed area of the polygon (shoelace sum); 0 for n < 1.
double Calc_Signed_Area(int n, const double* xs, const double* ys);

void Orient_Polygon(int n, double* xs, double* ys, int ccw);
void Orient_Polygon_CCW(int n, double* xs, double* ys);
void Orient_Polygon_CW(int n, double* xs, double* ys);
void Transform_To_Local(double* xs, double* ys, int n, double x0, double y0, double angle,
                        double factor);
void Transform_To_Global(double* xs, double* ys, int n, double x0, double y0, double angle,
                         double factor);
void Transform_To_Pixels(double* xs, double* ys, int n, double x0, double y0, double angle,
                         double factor, int* ixs, int* iys);
void Mirror_Polygon_Y(int n, const double* xs, const double* ys, double c, double* out_xs,
                      double* out_ys);
// In (-pi/2, 3pi/2); coinciding points give 3pi/2.
double Calc_Direction_Angle(double x1, double y1, double x2, double y2);
// In [0, 2pi).
double Calc_Direction_Angle_2Pi(double x1, double y1, double x2, double y2);
// In [0, pi]; 0 for a zero-length vector.
double Calc_Angle_Between(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);
double Mid_Direction_Deg(double a1, double a2);
// Radians in and out (converted to degrees for the rule of Mid_Direction_Deg).
double Mid_Direction_Rad(double a1, double a2);
double Normalize_Angle_Rad(double a);
void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                      double* x, double* y);
int Point_Along_Line_Signed(double x1, double y1, double x2, double y2, double d, double* x,
                            double* y);
int Point_On_Line_Rounded(double x1, double y1, double x2, double y2, double x, double y, int n);
void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d);
double Extent_In_Direction(int n, const double* xs, const double* ys, double angle);
void Project_Points_To_Line(int n, double* xs, double* ys, double x1, double y1, double x2,
                            double y2);
double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2);

// Slope form of the line through two points: vertical when |xa - xb| < 1e-5.
struct Slope_Line {
  int vertical;
  double m;  // 1e100 when vertical
  double b;
  double x;  // the abscissa of a vertical line
};
Slope_Line Make_Slope_Line(double xa, double ya, double xb, double yb);
// Crossing of two slope-form lines; 0 when parallel.
int Cross_Slope_Lines(const Slope_Line& l1, const Slope_Line& l2, double* x, double* y);
// Box test at k decimals: X within [a, b] in either order.
int Within_Rounded(double x, double a, double b, int k);
