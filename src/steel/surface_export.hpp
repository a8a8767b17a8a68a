#pragma once
// The surface of a steel member for three-dimensional views: the profile's
// contours extruded from the start point to the end point of the member
// axis, written as faces to an open text stream.  One quadrilateral per
// contour edge (the lateral surface) and per outer contour one face at each
// end, its holes joined to the outer boundary by bridge edges.
//
// A contour point (y, z) lands at P + 0.01 (y e_y + z e_z), P the start or
// the end point; all numbers with five decimals.

#include <cstdio>

struct Outline_Model;

// axes: e_x (the member axis), e_y, e_z, three values each.  With a model
// the contour set is built from it in the given arc mode (nothing is written
// when that fails); with null the current contour set is written.
void Write_Member_Surface(Outline_Model* model, std::FILE* stream, int face_value, int mode, const double start[3],
                          const double end[3], const double axes[9]);
