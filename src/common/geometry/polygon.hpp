#pragma once
// Polygons: section properties (area, centroid, moments, equivalent
// rectangle) and polygon operations (point in polygon, overlap, builders,
// clipping, scaling, offsets, filters, self-crossings).
//
// A polygon is n points in two parallel double arrays, closed implicitly.
// The moments are integrals in the polygon's own frame and carry the sign
// of its orientation (positive counter-clockwise); area and perimeter are
// unsigned.

struct Point2 {
  double x;
  double y;
};

// Section properties ---------------------------------------------------------

// NaN for n < 1 (and not defined beyond IEEE arithmetic for zero area).
int Calc_Polygon_Centroid(int n, const double* xs, const double* ys, double* cx, double* cy);
Point2 Polygon_Centroid(int n, const double* xs, const double* ys);
double Calc_Polygon_Area(int n, const double* xs, const double* ys);
double Calc_Polygon_Perimeter(int n, const double* xs, const double* ys);
double Calc_Static_Moment_X(int n, const double* xs, const double* ys);
double Calc_Static_Moment_Y(int n, const double* xs, const double* ys);
double Calc_Inertia_X(int n, const double* xs, const double* ys);
double Calc_Inertia_Y(int n, const double* xs, const double* ys);
double Calc_Inertia_XY(int n, const double* xs, const double* ys);
// Moves the polygon so that its centroid lies at the origin (it stays
// moved) and gives the rectangle of equal area and principal-moment ratio,
// with the principal angle (0 when both the product moment and the moment
// difference are 0, as for a square).
int Calc_Equivalent_Rectangle(int n, double* xs, double* ys, double* width, double* height,
                              double* angle);

// Polygon operations ---------------------------------------------------------

// 0 outside, 1 inside, 2 on the boundary.  A ray that meets a vertex is
// turned (its target's y doubled); after 64 turns without a clean ray the
// answer is 0 (outside).
int Test_Point_In_Polygon(int n, const double* xs, const double* ys, double px, double py);
// Length of the closed path (xs, ys) inside or on the polygon (pxs, pys).
double Calc_Length_Inside_Polygon(int n, const double* xs, const double* ys, int m,
                                  const double* pxs, const double* pys);
int Calc_Polygon_Overlap_Raster(int na, const double* xsa, const double* ysa, int nb,
                                const double* xsb, const double* ysb, double* area,
                                double* width, double* height);
double Calc_Polygon_Overlap_Area(int na, const double* xsa, const double* ysa, int nb,
                                 const double* xsb, const double* ysb);
double Mirror_Value(double a, double b);
int Make_Regular_Polygon(double r, double cx, double cy, int n, double* xs, double* ys);
void Make_Rectangle(double width, double height, double cx, double cy, double xs[4],
                    double ys[4]);
int Calc_Bounding_Box(int n, const double* xs, const double* ys, double* xmin, double* ymin,
                      double* xmax, double* ymax);
// Keeps the part left of the directed line; the out arrays are (re)allocated
// through the counted allocation and belong to the caller.
int Clip_Polygon_By_Line(int n, const double* xs, const double* ys, const double line_xs[2],
                         const double line_ys[2], int* out_count, double** out_xs,
                         double** out_ys);
int Scale_Polygon(int n, double* xs, double* ys, double factor);
int Grow_Polygon(int n, double* xs, double* ys, double dx, double dy);
int Offset_Polygon_Vertices(int n, double* xs, double* ys, double d);
// n > 0 closed polygon, n < 0 open polyline of |n| points (2 <= |n| <= 99).
void Offset_Polyline(double* xs, double* ys, int n, double d);
int Keep_Convex_Vertices(int n, double* xs, double* ys);
int Remove_Repeated_Points(int n, double* xs, double* ys);
int Count_Self_Crossings(int n, const double* xs, const double* ys, int closed);
