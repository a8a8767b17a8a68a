// World drawing of the grid cell kit into its current area.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// Full double precision, since the step constants and the quarter turn in Grid_Fill_Circle_World
// are derived from it.
constexpr double kPi = 3.14159265358979323846;
// Five degrees in radians; 72 such steps make a full turn, which is where the loop limits 72 and
// 73 below come from.
constexpr double kStep5 = 5.0 * kPi / 180.0;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A bare cast would cut towards
// zero and pull points left of or above the origin by a pixel.
int Rnd(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }

// Scales first, then subtracts the origin, then turns by the negative world angle, so the origin
// is held in scaled units. With scale 2, origin (10, 0) and angle 0, x = 20 becomes 30. The inputs
// come by value, so sx and sy may point at the caller's own x and y.
void To_Screen(double x, double y, double* sx, double* sy) {
  const double c = std::cos(Grid_Kit.world_angle), s = std::sin(Grid_Kit.world_angle);
  const double u = x * Grid_Kit.world_scale - Grid_Kit.world_origin_x;
  const double v = y * Grid_Kit.world_scale - Grid_Kit.world_origin_y;
  *sx = c * u + s * v;
  *sy = c * v - s * u;
}

void To_Pixel(double x, double y, int* X, int* Y) {
  double sx, sy;
  To_Screen(x, y, &sx, &sy);
  *X = Rnd(sx);
  *Y = Rnd(sy);
}

// Tests neither the area nor the line switch; callers do that first. Each end is rounded on its
// own, so two lines sharing a world point meet on the same pixel.
void Line_Item(double x1, double y1, double x2, double y2) {
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  SV_Add_Line(Grid_Kit.area, X1, Y1, X2, Y2, Grid_Kit.text_colour);
}

// The switch must be exactly 1. The filled shapes and Grid_Dimension_World test only the area, so
// they are added with lines off too.
bool Lines_On() { return Grid_Kit.area >= 0 && Grid_Kit.world_lines == 1; }

// The screen points of one filled polygon item; each item has its own.
struct Polygon_Points {
  int area;
  // The kit's back colour at the time the item was added; later colour changes do not touch it.
  int back_colour;
  std::vector<int> xs, ys;
};
// Owns the point sets while the area's items hold bare pointers to them. The unique_ptr keeps each
// address fixed when the vector grows.
std::vector<std::unique_ptr<Polygon_Points>> g_polygons;

}  // namespace

// Releases the point sets of an area's polygon items that the area no
// longer holds (called when a page build starts the area again).
void Grid_Forget_Polygons_Of(int area) {
  const Scrollable_View_Area* a = SV_Area(area);
  std::vector<const void*> held;
  // With no such area the held list stays empty, so every point set recorded for that number is
  // released.
  if (a)
    for (const Scrollable_View_Item* it = a->first; it; it = it->next)
      if (it->kind == SV_USER_DRAWN && it->draw == Grid_Polygon_Draw_Callback) held.push_back(it->user);
  g_polygons.erase(std::remove_if(g_polygons.begin(), g_polygons.end(),
                                  [&](const std::unique_ptr<Polygon_Points>& p) {
                                    // Both tests are needed: sets of other areas are not in held
                                    // either and would otherwise be erased while in use.
                                    return p->area == area &&
                                           std::find(held.begin(), held.end(), p.get()) ==
                                               held.end();
                                  }),
                   g_polygons.end());
}

void Grid_Polygon_Draw_Callback(int x1, int y1, int x2, int y2, void* user) {
  const auto* p = static_cast<const Polygon_Points*>(user);
  if (!p || p->xs.empty()) return;
  const int n = static_cast<int>(p->xs.size());
  // Works on copies, because the stored points are offsets from the item's position and must stay
  // unshifted for the next drawing.
  std::vector<int> X(p->xs), Y(p->ys);
  for (int i = 0; i < n; ++i) X[i] += x1, Y[i] += y1;
  pxFgc(p->back_colour);
  pxFill(n, X.data(), Y.data());
  pxLine(x1, y1, x2, y2);
}

// Affects only what is added afterwards, since items are stored in pixels. The scale must not be
// zero: Grid_Screen_To_World and Grid_Dimension_World divide by it.
void Grid_Set_World_Transform(double origin_x, double origin_y, double angle, double scale) {
  Grid_Kit.world_origin_x = origin_x;
  Grid_Kit.world_origin_y = origin_y;
  Grid_Kit.world_angle = angle;
  Grid_Kit.world_scale = scale;
}

double Grid_Get_World_Scale() { return Grid_Kit.world_scale; }
void Grid_Set_World_Lines(int on) { Grid_Kit.world_lines = on; }

void Grid_World_To_Screen(double* x, double* y) {
  if (!x || !y) return;
  To_Screen(*x, *y, x, y);
}

// Undoes To_Screen in reverse order: turn back, add the origin, divide by the scale. The results
// are not rounded.
void Grid_Screen_To_World(double* x, double* y) {
  if (!x || !y) return;
  const double c = std::cos(Grid_Kit.world_angle), s = std::sin(Grid_Kit.world_angle);
  const double sx = *x, sy = *y;
  *x = (c * sx - s * sy + Grid_Kit.world_origin_x) / Grid_Kit.world_scale;
  *y = (s * sx + c * sy + Grid_Kit.world_origin_y) / Grid_Kit.world_scale;
}

// Origin and angle do not change lengths, so the scale alone is enough: a 3 by 4 offset at scale 2
// gives 10.
double Grid_World_Screen_Distance(double x1, double y1, double x2, double y2) {
  return Grid_Kit.world_scale * std::hypot(x2 - x1, y2 - y1);
}

void Grid_Line_World(double x1, double y1, double x2, double y2) {
  if (Lines_On()) Line_Item(x1, y1, x2, y2);
}

// Draws four separate sides from converted corners, so the outline turns with the world angle.
void Grid_Rect_World(double x1, double y1, double x2, double y2) {
  Grid_Line_World(x1, y1, x2, y1);
  Grid_Line_World(x2, y1, x2, y2);
  Grid_Line_World(x2, y2, x1, y2);
  Grid_Line_World(x1, y2, x1, y1);
}

void Grid_Fill_Rect_World(double x1, double y1, double x2, double y2) {
  if (Grid_Kit.area < 0) return;
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  // Only two opposite corners are converted, so the fill stays parallel to the screen axes at any
  // angle. Min and max put them in order, as a rotation or the caller may have swapped them.
  SV_Add_Filled_Rect(Grid_Kit.area, std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2),
                     std::max(Y1, Y2), Grid_Kit.back_colour);
}

void Grid_Circle_World(double cx, double cy, double r) {
  if (!Lines_On()) return;
  for (int i = 0; i < 72; ++i) {
    // Wraps the last chord back to point 0, so the ring closes on exactly the same pixel.
    const int j = (i + 1) % 72;
    Line_Item(cx + r * std::cos(kStep5 * i), cy + r * std::sin(kStep5 * i),
              cx + r * std::cos(kStep5 * j), cy + r * std::sin(kStep5 * j));
  }
}

void Grid_Arc_World(double cx, double cy, double r, double start, double end) {
  // Written as a negated comparison so that a NaN angle also returns here.
  if (!Lines_On() || !(end > start)) return;
  double px = 0.0, py = 0.0;
  for (int k = 0; k < 73; ++k) {
    const double a = start + k * kStep5;
    // Points lie at whole steps from start and strictly below end: 0 to 12 degrees gives points at
    // 0, 5 and 10 and thus two chords.
    if (!(a < end)) break;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (k > 0) Line_Item(px, py, x, y);
    px = x, py = y;
  }
}

void Grid_Polygon_World(int n, const double* xs, const double* ys) {
  if (!Lines_On() || n < 1 || !xs || !ys) return;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    Line_Item(xs[i], ys[i], xs[j], ys[j]);
  }
}

void Grid_Fill_Circle_World(double cx, double cy, double r) {
  if (Grid_Kit.area < 0) return;
  // Larger radii get finer steps: 16, 32 or 64 rectangles over the quarter turn. The limits 10 and
  // 100 are in world units.
  const double step = r < 10.0 ? kPi / 32.0 : r < 100.0 ? kPi / 64.0 : kPi / 128.0;
  for (int k = 0;; ++k) {
    const double a = k * step;
    if (!(a < kPi / 2.0)) break;
    // Each rectangle has opposite corners on the circle, and their overlap builds up the disc.
    Grid_Fill_Rect_World(cx + r * std::sin(a), cy + r * std::cos(a), cx - r * std::sin(a),
                         cy - r * std::cos(a));
  }
}

void Grid_Fill_Polygon_World(int n, const double* xs, const double* ys) {
  if (Grid_Kit.area < 0 || n < 1 || !xs || !ys) return;
  auto p = std::make_unique<Polygon_Points>();
  p->area = Grid_Kit.area;
  p->back_colour = Grid_Kit.back_colour;
  p->xs.resize(static_cast<std::size_t>(n));
  p->ys.resize(static_cast<std::size_t>(n));
  int min_x = 0, min_y = 0;
  for (int i = 0; i < n; ++i) {
    To_Pixel(xs[i], ys[i], &p->xs[i], &p->ys[i]);
    min_x = std::min(min_x, p->xs[i]);
    min_y = std::min(min_y, p->ys[i]);
  }
  // The item gets the bare pointer, so it must be passed before the move below empties p. The set
  // then lives until Grid_Forget_Polygons_Of finds it no longer held.
  SV_Add_User_Drawn(Grid_Kit.area, 0, 0, min_x, min_y, p.get(), Grid_Polygon_Draw_Callback);
  g_polygons.push_back(std::move(p));
}

void Grid_Dimension_World(int mode, double x1, double y1, double x2, double y2, double extension) {
  if (Grid_Kit.area < 0) return;
  auto convert = [](double* value, bool is_y) {
    double scratch = 0.0;
    if (is_y)
      Grid_Screen_To_World(&scratch, value);
    else
      Grid_Screen_To_World(value, &scratch);
  };
  // Mode 0 takes the y values as screen coordinates, mode 1 the x values, mode 3 both; other modes
  // take all four as world values. Each is converted alone, with its partner taken as 0.
  if (mode == 0 || mode == 3) convert(&y1, true), convert(&y2, true);
  if (mode == 1 || mode == 3) convert(&x1, false), convert(&x2, false);
  // Tick length and extension are given in pixels and divided by the scale, so they keep their
  // screen size at any zoom.
  const double d = 5.0 / Grid_Kit.world_scale, e = extension / Grid_Kit.world_scale;
  const double a = Calc_Direction_Angle(x1, y1, x2, y2);
  double px[2] = {x1, x2}, py[2] = {y1, y2};
  Transform_To_Local(px, py, 2, 0.0, 0.0, a, 1.0);
  // The sign makes the main line overshoot both ends whichever comes first: ends 10 and 30 with d
  // = 5 run from 5 to 35.
  const double s = px[1] >= px[0] ? d : -d;
  double xs[6] = {px[0] - s, px[1] + s, px[0], px[0], px[1], px[1]};
  double ys[6] = {py[0], py[1], py[0] - d, py[0] + e, py[1] - d, py[1] + e};
  Transform_To_Global(xs, ys, 6, 0.0, 0.0, a, 1.0);
  // Takes the points in pairs: the main line, then one cross line at each end.
  for (int i = 0; i < 6; i += 2) Line_Item(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}
