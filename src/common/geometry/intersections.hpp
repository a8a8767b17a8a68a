#pragma once
// Intersections of lines, segments, circles and polylines.
//
// Lines are crossed in slope form (Make_Slope_Line / Cross_Slope_Lines of
// common/geometry.hpp) and a point lies on a segment when it lies within the
// segment's box with the differences rounded to k decimals (Within_Rounded).
// A line or segment passed as arrays is two 2-element arrays (x values, y
// values); polylines are parallel arrays with a count and, where asked, a
// closed flag (closed != 0 adds the edge from the last point to the first).
//
// Point lists returned through array pointers: the caller passes the
// addresses of two array pointers (null or earlier blocks); they are
// reallocated through the counted allocation to exactly the points found,
// and released to null when nothing is found (result 0).
//
// Degenerate input (a line or segment given by one point twice, a radius of
// 0 or below) gives no crossing and no point; nothing divides by a zero
// length.

// Overlap of two circles of radii r1, r2 at centre distance d: the lens
// area, its depth along the centre line and its chord.  0 when the circles
// do not meet (all outputs 0), 1 otherwise; a circle wholly inside the other
// gives its own area and its diameter as depth and chord.
int Calc_Circle_Lens(double r1, double r2, double d, double* area, double* depth, double* chord);
double Calc_Circle_Lens_Area(double r1, double r2, double d);

// 1 when the two segments (taken as their boxes) are parallel and their
// ranges overlap; the overlap runs from (xa, ya) to (xb, yb).
int Calc_Collinear_Overlap(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double* xa, double* ya, double* xb, double* yb);
// 0 crossing found, 1 parallel (the point is then (0, 0)).
int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double* x, double* y);
// The crossing of the two lines is written; 1 when it lies on both segments.
int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double* x, double* y);
// 1 when the ray from P1 through P2 meets the segment P3P4.
int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y);
// 0 none, 1 crossing on the segment, 2 collinear (point (0, 0)).
int Intersect_Line_Segment(double* x, double* y, const double line_xs[2], const double line_ys[2],
                           const double seg_xs[2], const double seg_ys[2]);
// Number of points: 0, 1 (tangent within 5 decimals) or 2, the first nearer
// the line's first point.  With 0 the outputs are not written.
int Intersect_Line_Circle(double cx, double cy, double r, const double line_xs[2],
                          const double line_ys[2], double out_xs[2], double out_ys[2]);
// Points of a secant on the segment (0 to 2); a tangent gives 0.  With
// ends == 0 a point at either end of the segment drops them all.
int Intersect_Segment_Circle(double cx, double cy, double r, const double seg_xs[2],
                             const double seg_ys[2], int ends, double out_xs[2],
                             double out_ys[2]);
int Intersect_Segment_Circle_All(double cx, double cy, double r, const double seg_xs[2],
                                 const double seg_ys[2], double out_xs[2], double out_ys[2]);
int Intersect_Ray_Circle(double cx, double cy, double r, const double ray_xs[2],
                         const double ray_ys[2], double out_xs[2], double out_ys[2]);

// Crossings of an open polyline with a circle.  The fixed form writes into
// the caller's arrays, which hold 2 * (n - 1) points.
int Intersect_Polyline_Circle(int n, const double* xs, const double* ys, double cx, double cy,
                              double r, double** out_xs, double** out_ys);
int Intersect_Polyline_Circle_Fixed(int n, const double* xs, const double* ys, double cx,
                                    double cy, double r, double* out_xs, double* out_ys);
// Crossings with an unbounded line; a repeat of the previous point is
// skipped.  The fixed form stops at 10 points.
int Intersect_Polyline_Line(int n, const double* xs, const double* ys, int closed,
                            const double line_xs[2], const double line_ys[2], double** out_xs,
                            double** out_ys);
int Intersect_Polyline_Line_Fixed(int n, const double* xs, const double* ys, int closed,
                                  const double line_xs[2], const double line_ys[2],
                                  double* out_xs, double* out_ys);
// Crossings with the segment (x1, y1)-(x2, y2).  The fixed form stops at 10
// points.
int Intersect_Polyline_Segment(int n, const double* xs, const double* ys, int closed, double x1,
                               double y1, double x2, double y2, double** out_xs,
                               double** out_ys);
int Intersect_Polyline_Segment_Fixed(int n, const double* xs, const double* ys, int closed,
                                     double x1, double y1, double x2, double y2, double* out_xs,
                                     double* out_ys);
int Intersect_Polylines(int na, const double* xsa, const double* ysa, int closed_a, int nb,
                        const double* xsb, const double* ysb, int closed_b, double** out_xs,
                        double** out_ys);

// 0 outside, 1 inside, 2 on the circle (within 5 decimals).
int Test_Point_In_Circle(double cx, double cy, double r, double px, double py);
