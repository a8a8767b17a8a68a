// Support and detail symbols.

#include "document/supports.hpp"

#include <cmath>
#include <utility>

#include "common/geometry/geometry.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "document/vplot.hpp"
#include "document/vplot_internal.hpp"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kRadPerDeg = 0.017453292519943295;

UVD_Grafic_State& S() { return Grafic_State; }

void Width_(double w) { File_Printf(S().document, " 6 %lf\n", w); }
void Continuous_Line() { File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0); }

// Line type, pen and filling of the vector plot file for a filled part.
void VP_Fill(int k) {
  if (!S().vp_stream) return;
  FigScope_Set_Line_Type(0);
  FigScope_Set_Pen(1);
  FigScope_Set_Filling(k);
}

void Polygon_(int pattern, int vp_fill, int n, double* x, double* y) {
  Plot_Fill_Pattern(pattern);
  VP_Fill(vp_fill);
  if (S().fill_patterns) Write_Polygon_Record(n, x, y);
}

void Box_(int pattern, int vp_fill, double xa, double ya, double xb, double yb) {
  double x[4] = {xa, xb, xb, xa}, y[4] = {ya, ya, yb, yb};
  Polygon_(pattern, vp_fill, 4, x, y);
}

void Hexagon_(double x, double y, double rx, double ry, double r) {
  double hx[6] = {x + rx, x, x - rx, x - rx, x, x + rx};
  double hy[6] = {y - ry, y - r, y - ry, y + ry, y + r, y + ry};
  if (S().fill_patterns) Write_Polygon_Record(6, hx, hy);
}

// The layered strip of kinds 0 (left of x, dir -1) and 1 (right, dir +1).
void Layered_Strip(double d, double x, double y, int dir) {
  const bool down = S().y_downward != 0;
  const double yb = y - d / 2, yt = y + d / 2;
  const double xi = x + dir * 4.0, xo = x + dir * (4.0 + d / 2);
  Box_(1, 4, x, yb - 4, xi, yt + 4);
  Box_(down ? 1 : 19, down ? 4 : 1, xo, yb, xi, yb + d / 4);
  Box_(11, 3, xo, yb + d / 4, xi, yb + 3 * d / 4);
  Box_(down ? 19 : 1, down ? 1 : 4, xo, yb + 3 * d / 4, xi, yt);
  if (dir > 0) Box_(20, 3, xo, yb + 0.16 * d, xo + 5, yt - 0.16 * d);
  Width_(0.015);
  File_Printf(S().document, " 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0);
  FigScope_Set_Line_Type(2);
  if (dir < 0)
    Plot_Line(xo - d, y, xi + d, y);
  else
    Plot_Line(xi - d, y, xo + d, y);
}

}  // namespace

void Plot_Support_Symbol(double x, double y, double angle, int pattern, int hinge, int bar,
                         double size) {
  const double tau = S().y_downward ? -1.0 : 1.0;
  const double A = 0.08 * size / S().x_scale;
  const double B = tau * 0.15 * size / S().y_scale;
  const double g = tau * 0.04 * size / S().y_scale;
  double px[5] = {0, A, -A, A, -A};
  double py[5] = {0, -B, -B, -B - g, -B - g};
  Transform_To_Global(px, py, 5, x, y, -angle * kRadPerDeg, 1.0);
  Plot_Group_Begin();
  Plot_Fill_Pattern(pattern);
  if (S().fill_patterns) Plot_Filled_Triangle(px, py);
  Width_(0.015 * size);
  Plot_Polygon_Outline(3, px, py);
  if (bar) Plot_Line(px[3], py[3], px[4], py[4]);
  if (hinge) {
    Plot_Fill_Pattern(0);
    const double diameter = 0.065 * size / S().x_scale;
    Plot_Arc(x, y, diameter, 0.0, 360.0);
    Plot_Filled_Circle(x, y, diameter);
  }
  Plot_Group_End();
}

void Plot_Ground_Hatch(double x, double y, double angle, double size) {
  const double A = 0.15 * size / S().x_scale, B = 0.1 * size / S().y_scale;
  double px[5] = {0, A, A, -A, -A};
  double py[5] = {0, 0, B, B, 0};
  Transform_To_Global(px, py, 5, x, y, -angle * kRadPerDeg, 1.0);
  Plot_Group_Begin();
  Width_(0.015 * size);
  Plot_Line(px[1], py[1], px[4], py[4]);
  File_Printf(S().document, " 4 %d\n", 1);
  const double tx = (px[1] - px[4]) * 0.16666666666666666;
  const double ty = (py[1] - py[4]) * 0.16666666666666666;
  for (int k = 1; k <= 6; ++k)
    Plot_Line(px[4] + k * tx, py[4] + k * ty, px[3] + (k - 1) * tx, py[3] + (k - 1) * ty);
  Plot_Group_End();
}

void Plot_Detail_Symbol(int /*unused*/, int kind, double d, double x, double y, double e) {
  const double hook = S().y_downward ? -1.0 : 1.0;
  Plot_Group_Begin();
  Width_(0.02);
  switch (kind) {
    case 0:
    case 1:
      Layered_Strip(d, x, y, kind == 0 ? -1 : 1);
      break;
    case 2:
    case 3:
      Plot_Fill_Pattern(43);
      VP_Fill(3);
      Hexagon_(x, y, 0.433 * d, 0.25 * d, 0.5 * d);
      if (kind == 3) {
        Plot_Fill_Pattern(1);
        VP_Fill(4);
        Hexagon_(x, y, 0.216 * d, 0.125 * d, 0.25 * d);
      }
      Width_(0.015);
      Continuous_Line();
      Plot_Line(x - 0.8 * d, y, x + 0.8 * d, y);
      Plot_Line(x, y - 0.8 * d, x, y + 0.8 * d);
      break;
    case 4:
    case 5: {
      Width_(0.035);
      Continuous_Line();
      FigScope_Set_Pen(3);
      FigScope_Set_Line_Type(0);
      const double xe = x + e + d / 2;
      Plot_Line(x - d / 2, y, xe, y);
      Plot_Line(x - d / 4, y - d / 4, x - d / 4, y + d / 4);
      Plot_Line(xe - d / 4, y - d / 4, xe - d / 4, y + d / 4);
      if (kind == 4) {
        Plot_Line(xe - d / 4, y + hook * d / 4, xe, y + hook * d / 2);
        Plot_Line(xe, y + hook * d / 2, xe + 0.12 * d, y + hook * 0.38 * d);
      }
      break;
    }
    case 6:
    case 7:
      Width_(0.035);
      Continuous_Line();
      FigScope_Set_Pen(3);
      FigScope_Set_Line_Type(0);
      Plot_Line(x, y - 0.6 * d, x, y + 0.6 * d);
      Plot_Line(x - 0.6 * d, y, x + 0.6 * d, y);
      Plot_Fill_Pattern(64);
      FigScope_Set_Filling(0);
      Plot_Filled_Circle(x, y, 0.2 * d);
      if (kind == 6) {
        Plot_Line(x, y, x + 0.426 * d, y + hook * 0.426 * d);
        Plot_Line(x + 0.426 * d, y + hook * 0.426 * d, x + 0.546 * d, y + hook * 0.246 * d);
      }
      break;
    default: break;
  }
  Plot_Group_End();
}

void Plot_Hatched_Band(double x1, double y1, double x2, double y2, double w, int side) {
  const double a = Calc_Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  double ox = 0, oy = 0, vx = 0, vy = 0;
  switch (side) {
    case 0:
      ox = -w * s; oy = -w * c;
      vx = 1.41 * w * std::sin(a - kQuarterPi); vy = -1.41 * w * std::cos(a - kQuarterPi);
      break;
    case 1:
      ox = w * s; oy = w * c;
      vx = 1.41 * w * std::sin(a - kQuarterPi); vy = 1.41 * w * std::cos(a - kQuarterPi);
      break;
    case 2:
      ox = w * s; oy = -w * c;
      vx = 1.41 * w * std::sin(a + kQuarterPi); vy = 1.41 * w * std::cos(a + kQuarterPi);
      break;
    case 3:
      ox = -w * s; oy = w * c;
      vx = 1.41 * w * std::sin(a - kQuarterPi); vy = 1.41 * w * std::cos(a - kQuarterPi);
      break;
    default: break;
  }
  Plot_Group_Begin();
  Width_(0.0);
  File_Printf(S().document, " 38 %d %s %d\n", 2, "0.01 0.55", 0);
  Plot_Fill_Pattern(45);

  // The ends ordered by x, a vertical segment by y (descending when the y
  // axis runs down the page).
  double ax = x1, ay = y1, bx = x2, by = y2;
  if (ax > bx || (ax == bx && (S().y_downward ? ay < by : ay > by))) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  double px[4] = {ax, bx, bx + ox, ax + ox};
  double py[4] = {ay, by, by + oy, ay + oy};

  if (S().vp_stream) {
    FigScope_Set_Line_Type(0);
    FigScope_Set_Pen(0);
    // The corners in the frame of the vector plot file.
    const double rc = std::cos(S().rotation), rs = std::sin(S().rotation);
    auto mirror = [](double v) { return S().y_downward ? S().mirror_sum - v : v; };
    double lo_x = 1e300, lo_y = 1e300, hi_x = -1e300, hi_y = -1e300;
    for (int i = 0; i < 4; ++i) {
      double tx = px[i] * rc + py[i] * rs, ty = mirror(py[i] * rc - px[i] * rs);
      lo_x = std::fmin(lo_x, tx);
      hi_x = std::fmax(hi_x, tx);
      lo_y = std::fmin(lo_y, ty);
      hi_y = std::fmax(hi_y, ty);
    }
    const double step_x = std::fabs(w * c), step_y = std::fabs(w * s);
    if (step_x > 0.0 || step_y > 0.0) {
      for (double qx = lo_x, qy = lo_y; qx <= hi_x && qy <= hi_y; qx += step_x, qy += step_y)
        if (qx + vx < hi_x && qy + vy < hi_y)
          VP_Line(qx, mirror(qy), qx + vx, mirror(qy + vy));
    }
  }
  FILE* kept = S().vp_stream;
  S().vp_stream = nullptr;
  if (S().fill_patterns) Write_Polygon_Record(4, px, py);
  S().vp_stream = kept;
  Plot_Group_End();
}
