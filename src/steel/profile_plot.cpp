#include "steel/profile_plot.hpp"

#include <cmath>
#include <vector>

#include "steel/outline_model.hpp"
#include "steel/profile_contours.hpp"
#include "steel/profile_record.hpp"
#include "steel/profile_table.hpp"

namespace {

struct Plot_Style {
  int fill[3] = {79, 133, 162};
  int line[3] = {0, 0, 0};
  int pen = 2;
  int pattern = 0;
};

Plot_Style& Style() {
  static Plot_Style s;
  return s;
}

struct Paper {
  double x0, y0, y_ref, z_ref, s;
  double X(double y) const { return x0 + (y_ref - y) * s; }
  double Y(double z) const { return y0 + (z_ref - z) * s; }
};

Paper Fit(double x0, double y0, double x1, double y1, double y_ref, double z_ref, double ext_y, double ext_z) {
  return {x0, y0, y_ref, z_ref, std::fmin((x1 - x0) / ext_y, (y1 - y0) / ext_z)};
}

void Colour(std::FILE* f, const int* rgb) { std::fprintf(f, " 50 %d %d %d\n", rgb[0], rgb[1], rgb[2]); }

void Polygon(std::FILE* f, const Paper& p, const std::vector<double>& ys, const std::vector<double>& zs) {
  std::fprintf(f, " 18 %d\n", static_cast<int>(ys.size()));
  for (std::size_t k = 0; k < ys.size(); ++k) std::fprintf(f, " %f %f\n", p.X(ys[k]), p.Y(zs[k]));
}

void Edge(std::FILE* f, const Paper& p, double ya, double za, double yb, double zb) {
  std::fprintf(f, "1 %f %f %f %f\n", p.X(ya), p.Y(za), p.X(yb), p.Y(zb));
}

void Edges(std::FILE* f, const Paper& p, const std::vector<double>& ys, const std::vector<double>& zs) {
  const std::size_t n = ys.size();
  for (std::size_t k = 0; k < n; ++k) Edge(f, p, ys[k], zs[k], ys[(k + 1) % n], zs[(k + 1) % n]);
}

// The points of contour j of outer contour i, arcs expanded.
void Contour_Points(int i, int j, std::vector<double>& ys, std::vector<double>& zs) {
  ys.clear();
  zs.clear();
  const int n = Get_Contour_Point_Count(i, j);
  std::vector<double> py(static_cast<std::size_t>(n)), pz(static_cast<std::size_t>(n)), ps(static_cast<std::size_t>(n));
  int got = 0;
  for (int k = 0; k < n; ++k, ++got)
    if (!Get_Contour_Point(i, j, k, &py[static_cast<std::size_t>(k)], &pz[static_cast<std::size_t>(k)],
                           &ps[static_cast<std::size_t>(k)]))
      break;
  for (int k = 0; k < got; ++k) {
    const std::size_t a = static_cast<std::size_t>(k), b = static_cast<std::size_t>((k + 1) % got);
    ys.push_back(py[a]);
    zs.push_back(pz[a]);
    if (ps[a] == 0.0) continue;
    const int m = Arc_Insert_Count(py[a], pz[a], py[b], pz[b], ps[a], 0);
    std::vector<double> iy(static_cast<std::size_t>(m)), iz(static_cast<std::size_t>(m));
    Arc_Insert_Points(py[a], pz[a], py[b], pz[b], ps[a], 0, iy.data(), iz.data());
    ys.insert(ys.end(), iy.begin(), iy.end());
    zs.insert(zs.end(), iz.begin(), iz.end());
  }
}

}  // namespace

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
  if (!(ext_y > 0) || !(ext_z > 0)) return;
  const Plot_Style& st = Style();
  const Paper p = Fit(x0, y0, x1, y1, model->y_max, model->z_max, ext_y, ext_z);
  std::fprintf(f, "  4 %d\n 20 %d\n", st.pen, st.pattern);
  std::vector<double> ys, zs;
  for (int i = 0; i < model->line_count; ++i) {
    const Outline_Line* l = model->lines[i];
    const int n = l->point_count;
    if (n < 2) continue;
    ys.assign(l->point_y, l->point_y + n);
    zs.assign(l->point_z, l->point_z + n);
    std::fputs(" 61\n", f);
    Colour(f, st.fill);
    std::fputs(" 59\n 20 33\n 60\n", f);
    Polygon(f, p, ys, zs);
    std::fputs(" 61\n", f);
    Colour(f, st.line);
    std::fputs(" 60\n", f);
    for (int k = 0; k < n; ++k) {
      const int k2 = (k + 1) % n;
      if (Outline_Edge_In_Junction(model, l, k)) continue;
      Edge(f, p, l->point_y[k], l->point_z[k], l->point_y[k2], l->point_z[k2]);
    }
  }
}

void Write_Round_Bar_Plot(std::FILE* f, const Profile_Table_Record* record, double x0, double y0, double x1,
                          double y1) {
  if (!f || !record) return;
  const double r = record->values[0] / 2.0;
  if (!(r > 0)) return;
  const Paper p = Fit(x0, y0, x1, y1, r, r, 2 * r, 2 * r);
  std::vector<double> ys(60), zs(60);
  for (int i = 0; i < 60; ++i) {
    const double a = i * 6.0 * std::acos(-1.0) / 180.0;
    ys[static_cast<std::size_t>(i)] = r * std::cos(a);
    zs[static_cast<std::size_t>(i)] = r * std::sin(a);
  }
  std::fputs(" 4 2\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n", f);
  Polygon(f, p, ys, zs);
  std::fputs(" 61\n 50 0 0 0\n 60\n", f);
  Edges(f, p, ys, zs);
}

void Write_Contours_Plot(std::FILE* f, double x0, double y0, double x1, double y1) {
  double y_min, y_max, z_min, z_max;
  if (!f || !Get_Contour_Bounds(&y_min, &y_max, &z_min, &z_max)) return;
  const double ext_y = y_max - y_min, ext_z = z_max - z_min;
  if (!(ext_y > 0) || !(ext_z > 0)) return;
  const Paper p = Fit(x0, y0, x1, y1, y_max, z_max, ext_y, ext_z);
  std::fputs(" 4 2\n", f);
  std::vector<double> ys, zs;
  for (int i = 0; i < Get_Outer_Contour_Count(); ++i) {
    for (int j = 0; j <= Get_Outer_Contour_Holes(i); ++j) {
      std::fputs(j == 0 ? " 61\n 50 104 156 104\n 59\n 20 33\n 60\n" : " 61\n 50 255 255 255\n 59\n 20  0\n 60\n", f);
      Contour_Points(i, j, ys, zs);
      Polygon(f, p, ys, zs);
      std::fputs(" 61\n 50 0 0 0\n 60\n", f);
      Edges(f, p, ys, zs);
    }
  }
}

void Write_Profile_Plot(std::FILE* f, const char* name, double x0, double y0, double x1, double y1) {
  if (!f || !name) return;
  const Profile_Table_Record* record = Find_Profile_Table_Entry(name);
  if (!record) return;
  if (Outline_Model* model = Make_Table_Profile_Outline(record)) {
    Write_Outline_Model_Plot(f, model, x0, y0, x1, y1);
    Free_Outline_Model(model);
  } else if (record->family == 'O') {
    Write_Round_Bar_Plot(f, record, x0, y0, x1, y1);
  }
}
