/*
 * Draws profiles as filled polygons followed by their edges. Write_Profile_Plot looks the name up
 * in the profile table and prefers an outline model; only when none can be made and the family is
 * 'O' does it fall back to the round bar. Write_Contours_Plot takes no name but reads the current
 * contour set, which must exist before the call. Both the round bar and the contours are fitted to
 * the paper rectangle first, then written as colour records, polygon and edges.
 */
#include "steel/profile_plot.hpp"

#include <cmath>
#include <vector>

#include "steel/profile_contours.hpp"
#include "steel/profile_table.hpp"
#include "steel/table_outlines.hpp"

namespace {

// The points of contour j of outer contour i, arcs expanded.
void Contour_Points(int i, int j, std::vector<double>& ys, std::vector<double>& zs) {
  ys.clear();
  zs.clear();
  const int n = Get_Contour_Point_Count(i, j);
  std::vector<double> py(static_cast<std::size_t>(n)), pz(static_cast<std::size_t>(n)), ps(static_cast<std::size_t>(n));
  int got = 0;
  // The break skips the increment, so got counts just the points before the first failed read.
  for (int k = 0; k < n; ++k, ++got)
    if (!Get_Contour_Point(i, j, k, &py[static_cast<std::size_t>(k)], &pz[static_cast<std::size_t>(k)],
                           &ps[static_cast<std::size_t>(k)]))
      break;
  for (int k = 0; k < got; ++k) {
    // The last point wraps round to the first, so a rise on the closing edge is expanded too. With
    // got = 0 the loop body, and with it the modulo, is not reached.
    const std::size_t a = static_cast<std::size_t>(k), b = static_cast<std::size_t>((k + 1) % got);
    ys.push_back(py[a]);
    zs.push_back(pz[a]);
    if (ps[a] == 0.0) continue;
    // Count and points are asked for with the same arguments, so the buffers have the size the
    // second call fills.
    const int m = Arc_Insert_Count(py[a], pz[a], py[b], pz[b], ps[a], 0);
    std::vector<double> iy(static_cast<std::size_t>(m)), iz(static_cast<std::size_t>(m));
    Arc_Insert_Points(py[a], pz[a], py[b], pz[b], ps[a], 0, iy.data(), iz.data());
    ys.insert(ys.end(), iy.begin(), iy.end());
    zs.insert(zs.end(), iz.begin(), iz.end());
  }
}

}  // namespace

void Write_Round_Bar_Plot(std::FILE* f, const Profile_Table_Record* record, double x0, double y0, double x1,
                          double y1) {
  if (!f || !record) return;
  const double r = record->values[0] / 2.0;
  // Written as a negation so that a NaN radius returns as well.
  if (!(r > 0)) return;
  const Plot_Paper p = Fit_Plot_Paper(x0, y0, x1, y1, r, r, 2 * r, 2 * r);
  std::vector<double> ys(60), zs(60);
  // Steps of 6 degrees: i = 15 gives 90 degrees, the point (0, r). The last point lies at 354
  // degrees; the first is not repeated.
  for (int i = 0; i < 60; ++i) {
    const double a = i * 6.0 * std::acos(-1.0) / 180.0;
    ys[static_cast<std::size_t>(i)] = r * std::cos(a);
    zs[static_cast<std::size_t>(i)] = r * std::sin(a);
  }
  std::fputs(" 4 2\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n", f);
  Write_Plot_Polygon(f, p, ys, zs);
  std::fputs(" 61\n 50 0 0 0\n 60\n", f);
  Write_Plot_Edges(f, p, ys, zs);
}

void Write_Contours_Plot(std::FILE* f, double x0, double y0, double x1, double y1) {
  double y_min, y_max, z_min, z_max;
  if (!f || !Get_Contour_Bounds(&y_min, &y_max, &z_min, &z_max)) return;
  const double ext_y = y_max - y_min, ext_z = z_max - z_min;
  if (!(ext_y > 0) || !(ext_z > 0)) return;
  const Plot_Paper p = Fit_Plot_Paper(x0, y0, x1, y1, y_max, z_max, ext_y, ext_z);
  std::fputs(" 4 2\n", f);
  std::vector<double> ys, zs;
  for (int i = 0; i < Get_Outer_Contour_Count(); ++i) {
    // Contour 0 is the outer one and must come first, because the holes are separate polygons
    // painted over its fill.
    for (int j = 0; j <= Get_Outer_Contour_Holes(i); ++j) {
      std::fputs(j == 0 ? " 61\n 50 104 156 104\n 59\n 20 33\n 60\n" : " 61\n 50 255 255 255\n 59\n 20  0\n 60\n", f);
      Contour_Points(i, j, ys, zs);
      Write_Plot_Polygon(f, p, ys, zs);
      std::fputs(" 61\n 50 0 0 0\n 60\n", f);
      Write_Plot_Edges(f, p, ys, zs);
    }
  }
}

void Write_Profile_Plot(std::FILE* f, const char* name, double x0, double y0, double x1, double y1) {
  if (!f || !name) return;
  const Profile_Table_Record* record = Find_Profile_Table_Entry(name);
  if (!record) return;
  if (Outline_Model* model = Make_Table_Profile_Outline(record)) {
    Write_Outline_Model_Plot(f, model, x0, y0, x1, y1);
    // The model belongs to this function, while the record stays with the table cache and is not
    // freed.
    Free_Outline_Model(model);
  } else if (record->family == 'O') {
    Write_Round_Bar_Plot(f, record, x0, y0, x1, y1);
  }
}
