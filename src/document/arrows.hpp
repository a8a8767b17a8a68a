#pragma once
// Arrows and load symbols of the drawing open in Grafic_State: arrow heads
// (variant 0 open, 1 outlined, 2 filled with pattern 55), arrows between two
// points, labelled and curved arrows, span arrows, point loads and line
// loads.  Each figure is one group.

void Plot_Arrow_Head(double x, double y, double a, double L, double hl, double hw, int variant);
void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double hl, double hw,
                        int variant);
void Plot_Arrow_Labelled(double x, double y, double a, double L, double hl, double hw,
                         int variant, double h, const char* text);
void Plot_Arc_Arrow(double xc, double yc, double r, double a0, double a1, double hl, double hw,
                    int variant, double h, const char* text);
void Plot_Span_Arrow(double x1, double y1, double x2, double y2, const char* t_up,
                     const char* t_down);
void Plot_Point_Load_Vertical(double x, double y, double L, const char* text);
void Plot_Point_Load_Horizontal(double x, double y, double L, const char* text);
void Plot_Line_Load_Uniform(double x1, double y1, double x2, double y2, double L, double h,
                            const char* text);
void Plot_Line_Load_Varying(double x1, double y1, double x2, double y2, double L1, double L2,
                            double h, const char* text);
