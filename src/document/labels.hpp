#pragma once
// Labels and markers of the drawing open in Grafic_State: reinforcement
// labels along a line, section lines with their viewing marks, bold texts
// and leader labels.

#include "common/messages.hpp"  // STAIRS_PRINTF

// grade 0 ... 2, diameter index 0 ... 9 (other values write nothing); c in
// metres.  Nothing for a line shorter than 5 drawing units.
void Plot_Bar_Label(double x1, double y1, double x2, double y2, double size, int grade,
                    int diameter_index, double spacing, double area, double c, double v,
                    int position);
void Plot_Section_Line(double x1, double y1, double x2, double y2, double d, const char* name1,
                       const char* name2);
void Plot_Text_Bold(double x, double y, const char* text);
void Plot_Leader_Text(double x0, double y0, double x1, double y1, double h, const char* format,
                      ...) STAIRS_PRINTF(6, 7);
void Plot_Leader_Text_Flag(double x0, double y0, double x1, double y1, int no_flag, double h,
                           const char* format, ...) STAIRS_PRINTF(7, 8);
