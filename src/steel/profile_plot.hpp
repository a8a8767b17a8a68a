#pragma once
// Profiles as drawing records of a result-document graphics block, scaled
// uniformly into a paper rectangle (x0, y0)-(x1, y1): a table profile by
// name, an outline model, a round bar or the current contour set.  The
// opening and closing of the block are the caller's.
//
// A model point (y, z) lands at X = x0 + (y_ref - y) s, Y = y0 + (z_ref - z) s
// with y_ref, z_ref the largest y and z of the picture.

#include <cstdio>

#include "thickwall/outline_plot.hpp"

struct Profile_Table_Record;

void Write_Profile_Plot(std::FILE* stream, const char* name, double x0, double y0, double x1, double y1);
void Write_Round_Bar_Plot(std::FILE* stream, const Profile_Table_Record* record, double x0, double y0, double x1,
                          double y1);
// The current contour set; arcs given as rises are written as points.
void Write_Contours_Plot(std::FILE* stream, double x0, double y0, double x1, double y1);
