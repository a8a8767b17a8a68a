#pragma once
// Plane geometry with absolute tolerances (1e-6, or the caller's tol), a
// set of its own beside the rounding tests of common/geometry.hpp and
// common/intersections.hpp: point in polygon with a tolerance band,
// collinearity, polygon properties, a vertex offset of small polygons,
// crossings of lines, segments and circles, the distance from a segment and
// the common area of two polygons.
//
// Polygons are two parallel arrays with a count, closed implicitly; the
// signed area is positive counter-clockwise.

// 1 inside or on the boundary (within tol), 0 outside.
int Point_In_Polygon_Tol(int n, const double* xs, const double* ys, double px, double py,
                         double tol);
// 1 when P3 lies on the line P1P2; a line given by one point twice gives 0.
int Points_Collinear_Tol(double x1, double y1, double x2, double y2, double x3, double y3,
                         double tol);
// 1 when P3 lies on the segment P1P2, farther than tol from both ends.
int Point_Inside_Segment_Tol(double x1, double y1, double x2, double y2, double x3, double y3,
                             double tol);
// Centroid, unsigned area and perimeter; any output may be null.
void Calc_Polygon_Properties(int n, const double* xs, const double* ys, double* cx, double* cy,
                             double* area, double* perimeter);
// Moves each vertex by d along the bisector of its angle (outward for
// d > 0), in place.  0 done; 1 for a degenerate polygon or more than 50
// points, the arrays then unchanged.
int Offset_Polygon_Bisector(int n, double* xs, double* ys, double d);
// 0 crossing, 1 parallel (point (0, 0)).
int Intersect_Lines_Det(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double* x, double* y);
// 0 crossing on both segments, 1 parallel or degenerate, -1 crossing
// outside (point (0, 0)).
int Intersect_Segments_Param(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y);
double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py);
// One crossing of two circles: side 0 to the right of the line from the
// first centre to the second, otherwise to its left.  0 found, 1 none.
int Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2, int side,
                      double* x, double* y);
// The common area of two simple polygons as one point list of at most
// capacity points.  Polygons that overlap only through crossing edges (no
// vertex of one inside the other) give an empty list.
void Intersect_Polygons(const double* xsa, const double* ysa, int na, const double* xsb,
                        const double* ysb, int nb, double* out_xs, double* out_ys,
                        int* out_count, int capacity);
// 1 when the segments cross; touching at the first points does not count,
// touching at the second points does.
int Segments_Cross_Strict(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);
