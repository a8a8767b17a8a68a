#pragma once
// Outline models as drawing records of a result-document graphics block,
// scaled uniformly into a paper rectangle (x0, y0)-(x1, y1), and the paper
// mapping the other profile plots share.  The opening and closing of the
// block are the caller's.
//
// A model point (y, z) lands at X = x0 + (y_ref - y) s, Y = y0 + (z_ref - z) s
// with y_ref, z_ref the largest y and z of the picture.

#include <cstdio>
#include <vector>

struct Outline_Model;

// Fill colour, line colour, pen and pattern of outline-model plots.
void Set_Profile_Plot_Style(int fill_red, int fill_green, int fill_blue, int line_red, int line_green,
                            int line_blue, int pen, int pattern);
// Converts the model (the profile record is left empty) and writes it.
void Write_Outline_Model_Plot(std::FILE* stream, Outline_Model* model, double x0, double y0, double x1,
                              double y1);

// The mapping of model points onto the paper.
struct Plot_Paper {
  double x0, y0, y_ref, z_ref, s;
  double X(double y) const { return x0 + (y_ref - y) * s; }
  double Y(double z) const { return y0 + (z_ref - z) * s; }
};
// The largest scale at which a picture of extent ext_y by ext_z fits.
Plot_Paper Fit_Plot_Paper(double x0, double y0, double x1, double y1, double y_ref, double z_ref, double ext_y,
                          double ext_z);
// A filled polygon record.
void Write_Plot_Polygon(std::FILE* stream, const Plot_Paper& paper, const std::vector<double>& ys,
                        const std::vector<double>& zs);
void Write_Plot_Edge(std::FILE* stream, const Plot_Paper& paper, double ya, double za, double yb, double zb);
// The closed polygon's edges as line records.
void Write_Plot_Edges(std::FILE* stream, const Plot_Paper& paper, const std::vector<double>& ys,
                      const std::vector<double>& zs);
