#pragma once
// Drawings of a temperature field in the result document: the section in
// coloured bands of 100 deg C with its outline, damaged nodes, bars, zones,
// dimensions, an isotherm label and the reference point, and the x-y plot
// of the temperatures along one grid row.

#include <cstdint>
#include <cstdio>

#include "concrete/fire.hpp"
#include "concrete/section_plots.hpp"  // Group_Result

// The colours of the bands 0-99, 100-199, ... 900-999 deg C (red, green,
// blue); hotter cells take the last, colder ones the first.
extern const int Fire_Colour_Ramp[10][3];

// Paper sizes and the edge in cm; the centre (the reference point M) and
// the bars in grid coordinates (cm).  layout 1: the fixed scale 1:scale_n
// with frame and raster; 2: without the dots of the damaged nodes; other:
// the automatic scale.
void Write_Temperature_Field_Drawing(std::FILE *doc, double paper_width, double paper_height,
                                     double edge, int count, const Temperature_Node *nodes,
                                     double centre_y, double centre_z, int zone_count, int method,
                                     double zone_width, int bar_count, const Group_Result *bars,
                                     int fire_side, int layout, int scale_n);
void Write_Temperature_Field_Drawing_Upright(std::FILE *doc, double paper_width,
                                             double paper_height, double edge, int count,
                                             const Temperature_Node *nodes, double centre_y,
                                             double centre_z, int zone_count, int method,
                                             double zone_width, int bar_count,
                                             const Group_Result *bars);
void Write_Temperature_Field_Drawing_No_Bars(std::FILE *doc, double paper_width,
                                             double paper_height, double edge, int count,
                                             const Temperature_Node *nodes, double centre_y,
                                             double centre_z, int zone_count, int method,
                                             double zone_width);

// The temperatures of the nodes within 0.001 of row_z; the two unread
// numbers are kept for the callers.
void Write_Temperature_Row_Plot(std::FILE *doc, double plot_size, double unused_1, double unused_2,
                                int count, const Temperature_Node *nodes, double row_z);
