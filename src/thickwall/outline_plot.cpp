/*
 * Writes outline models as text drawing records, each strip as a filled polygon with its visible
 * edges drawn on top. The model is built first, its bounding box then fixes a single scale and
 * origin, and each point passes through that one mapping, so strips keep their relative position.
 * Colours, pen and pattern come from a style shared by all plots.
 */
#include "thickwall/outline_plot.hpp"

#include <cmath>

#include "thickwall/outline_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

struct Plot_Style {
  int fill[3] = {79, 133, 162};
  int line[3] = {0, 0, 0};
  int pen = 2;
  int pattern = 0;
};

// One style for the whole process, holding the defaults until Set_Profile_Plot_Style changes it
// for the plots that follow.
Plot_Style& Style() {
  static Plot_Style s;
  return s;
}

void Colour(std::FILE* f, const int* rgb) { std::fprintf(f, " 50 %d %d %d\n", rgb[0], rgb[1], rgb[2]); }

}  // namespace

Plot_Paper Fit_Plot_Paper(double x0, double y0, double x1, double y1, double y_ref, double z_ref, double ext_y,
                          double ext_z) {
  // The smaller ratio wins so that both directions fit: paper 100 by 50 and a picture 200 by 50
  // give min(0.5, 1) = 0.5. Both extents must be positive.
  return {x0, y0, y_ref, z_ref, std::fmin((x1 - x0) / ext_y, (y1 - y0) / ext_z)};
}

void Write_Plot_Polygon(std::FILE* f, const Plot_Paper& p, const std::vector<double>& ys,
                        const std::vector<double>& zs) {
  std::fprintf(f, " 18 %d\n", static_cast<int>(ys.size()));
  // zs must be at least as long as ys, whose size sets the count.
  for (std::size_t k = 0; k < ys.size(); ++k) std::fprintf(f, " %f %f\n", p.X(ys[k]), p.Y(zs[k]));
}

void Write_Plot_Edge(std::FILE* f, const Plot_Paper& p, double ya, double za, double yb, double zb) {
  std::fprintf(f, "1 %f %f %f %f\n", p.X(ya), p.Y(za), p.X(yb), p.Y(zb));
}

void Write_Plot_Edges(std::FILE* f, const Plot_Paper& p, const std::vector<double>& ys,
                      const std::vector<double>& zs) {
  const std::size_t n = ys.size();
  // The modulo joins the last point to the first; empty input writes nothing.
  for (std::size_t k = 0; k < n; ++k) Write_Plot_Edge(f, p, ys[k], zs[k], ys[(k + 1) % n], zs[(k + 1) % n]);
}

void Set_Profile_Plot_Style(int fill_red, int fill_green, int fill_blue, int line_red, int line_green,
                            int line_blue, int pen, int pattern) {
  Plot_Style& s = Style();
  s.fill[0] = fill_red, s.fill[1] = fill_green, s.fill[2] = fill_blue;
  s.line[0] = line_red, s.line[1] = line_green, s.line[2] = line_blue;
  s.pen = pen;
  s.pattern = pattern;
}

void Write_Outline_Model_Plot(std::FILE* f, Outline_Model* model, double x0, double y0, double x1, double y1) {
  if (!f || !model) return;
  Build_DWQB_From_Outline_Model(model);
  Reset_Profile_Record();  // only the polygons are needed
  const double ext_y = model->y_max - model->y_min, ext_z = model->z_max - model->z_min;
  // Negated comparisons also catch NaN. Leaving here writes no records and avoids dividing by a
  // zero extent.
  if (!(ext_y > 0) || !(ext_z > 0)) return;
  const Plot_Style& st = Style();
  const Plot_Paper p = Fit_Plot_Paper(x0, y0, x1, y1, model->y_max, model->z_max, ext_y, ext_z);
  std::fprintf(f, "  4 %d\n 20 %d\n", st.pen, st.pattern);
  std::vector<double> ys, zs;
  for (int i = 0; i < model->line_count; ++i) {
    const Outline_Line* l = model->lines[i];
    const int n = l->point_count;
    // Lines for which no polygon could be built are passed over.
    if (n < 2) continue;
    ys.assign(l->point_y, l->point_y + n);
    zs.assign(l->point_z, l->point_z + n);
    std::fputs(" 61\n", f);
    Colour(f, st.fill);
    std::fputs(" 59\n 20 33\n 60\n", f);
    Write_Plot_Polygon(f, p, ys, zs);
    std::fputs(" 61\n", f);
    Colour(f, st.line);
    std::fputs(" 60\n", f);
    for (int k = 0; k < n; ++k) {
      const int k2 = (k + 1) % n;
      // Only the stroke is left out; the fill above covers the whole polygon, so joined strips
      // look like one piece.
      if (Outline_Edge_In_Junction(model, l, k)) continue;
      Write_Plot_Edge(f, p, l->point_y[k], l->point_z[k], l->point_y[k2], l->point_z[k2]);
    }
  }
}
