#pragma once
// Dimension lines, level marks, axis crosses and direction arrows of the
// drawing open in Grafic_State.

#include <cstddef>

void Set_Dimension_Ends(int flags);
// Returns the stagger level: 0, or 2.0 / 3.2 for the two staggered places.
double Plot_Dimension_Line(double x1, double y1, double x2, double y2, double h, const char* text,
                           const char* superscript, double need, int mode);
double Plot_Dimension_Length(double x1, double y1, double x2, double y2, double h);
double Plot_Dimension_In_Unit(int mode, double x1, double y1, double x2, double y2, double h,
                              double u);
double Plot_Dimension_Value(double x1, double y1, double x2, double y2, double h, double u,
                            int mode);
// How far (paper cm) Plot_Dimension_Value's figure for a length reaches
// beyond the end it stands beside when it does not fit between the marks,
// at `scale` paper cm per drawing unit; 0 when it fits.
double Dimension_Value_Overhang(double length, double h, double u, double scale);
// The figure Plot_Dimension_Value writes for a length, its raised digit and
// whether it fits between the marks at `scale`.
bool Dimension_Value_Figure(double length, double h, double u, double scale, char* text,
                            std::size_t text_size, char* sup, std::size_t sup_size);
// Plot_Dimension_Line's mode for a figure centred under the line, on the
// side away from the one a figure normally takes.
inline constexpr int kDimensionUnder = 3;
double Plot_Dimension_Decimal(double x1, double y1, double x2, double y2, double h, int mode);
double Plot_Dimension_Decimal_Offset(double x1, double y1, double x2, double y2, double d,
                                     double h, int mode);
void Plot_Dimension_Chain(int n, const double* x, const double* y, double lx1, double ly1,
                          double lx2, double ly2, double h);
void Plot_Level_Mark(double x, double y, const char* text, int filled, double s);
void Plot_Level_Mark_Bars(double x, double y, const char* text, double s);
void Plot_Level_Mark_Line(double x, double y, double line_factor, const char* text1,
                          const char* text2, int pattern, double s);
void Plot_Axis_Cross(double x0, double y0, const char* text1, const char* text2, double s,
                     double angle);
void Plot_Direction_Arrow(double x0, double y0, double s, double angle, const char* text);
