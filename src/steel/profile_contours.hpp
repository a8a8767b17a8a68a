#pragma once
// The contour set: the closed boundary polygons of a profile, one outer
// contour per connected part with the contours of its holes, each with its
// signed area (outer positive, holes negative), relative to the centroid of
// the section when built from an outline model.
//
// One set exists (module state); every builder frees the previous one.
// Arc modes: 0 coarse points, 1 fine points, 2 arcs kept as the rise of the
// edge to the next point.  Single-threaded.

#include <cstdint>

struct Outline_Model;

struct Contour_Point {
  double y, z;
  double s;  // rise of the arc to the next point, 0 straight
  Contour_Point* prev;
  Contour_Point* next;
};

struct Contour {
  std::int32_t point_count;  // vertices; the list closes with a repeat of the first
  double area;
  Contour_Point* first;
  Contour* next_hole;  // outer contour: its first hole; hole: the next one
};

struct Outer_Contour {
  std::int32_t hole_count;
  double area;  // net: outer area plus the negative hole areas
  Contour* contour;
  Outer_Contour* next;
};

// Building from an outline model ------------------------------------------------

// Frees the set, builds the pieces and joins them: the number of outer
// contours, 0 for a null model, a failed section calculation or a walk that
// does not close.  The profile record is left empty.
int Build_Profile_Contours(Outline_Model* model, int mode);
// Computes the section of the model and collects the two side pieces of
// every line: the number of slots (twice the line count), 0 on failure.
int Build_Profile_DWQB(Outline_Model* model, int mode);
// Joins the pieces into contours, computes the areas and assigns every hole
// to the smallest outer contour that encloses it: the number of outer
// contours; 0 (and an empty set) when a walk does not close.
int Join_Contour_Pieces(Outline_Model* model, int mode);
// 1 when (y, z) lies inside the closed polygon starting at first (points on
// a vertex count as outside).
int Point_In_Contour(const Contour_Point* first, double y, double z);

// Queries (0 when the set has no outer contour) ---------------------------------

int Get_Contour_Bounds(double* y_min, double* y_max, double* z_min, double* z_max);
int Get_Outer_Contour_Count();
int Get_Outer_Contour_Holes(int i);
// Contour j of outer contour i: 0 the outer contour, 1.. its holes.
int Get_Contour_Point_Count(int i, int j);
// Point k (0 .. point_count - 1) of contour j of outer contour i.
int Get_Contour_Point(int i, int j, int k, double* y, double* z, double* s);
void Free_Contours();
// The sum of the net areas of all outer contours.
double Get_Contours_Total_Area();

// A round bar of diameter d about the origin as the only contour.
Outer_Contour* Build_Round_Bar_Contour(double d, int mode);

// Direct construction: Begin, then per contour Next, Add ..., Close; Finish.
int Begin_Contours(int n, int mode);
int Next_Contour();
void Add_Contour_Point(double y, double z, double s);
// orientation > 0 makes the area positive, < 0 negative, 0 keeps it.
void Close_Contour(int orientation);
int Finish_Contours();

// The points that replace the arc of rise s from a to b (b excluded), with
// one point per 15 degrees of arc (mode 0) or per 6 degrees (mode 1); the
// count of inserted points, written to y and z when they are not null (at
// most Arc_Insert_Count points).
int Arc_Insert_Count(double ay, double az, double by, double bz, double s, int mode);
int Arc_Insert_Points(double ay, double az, double by, double bz, double s, int mode, double* y, double* z);
