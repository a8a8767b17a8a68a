// Rows of load arrows along a segment.

#include "document/load_rows.hpp"

#include <cmath>

#include "common/geometry/geometry.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"

namespace {

// Draws a loaded segment as its line plus a row of evenly spaced open arrows. Row_ splits the
// segment into whole intervals and supplies its direction; Offset_Row puts an arrow tip on each
// station, while the tangential variant lays its arrows along the line itself. The caller's y axis
// is reversed, so y is negated only when a point is handed to plotting. Loads are interpolated
// linearly from q1 to q2.
constexpr double kPi = 3.141592653589793;

// One open arrow from the tail (x0, y0) to the tip (x, y).
void Open_Arrow(double x, double y, double x0, double y0, double len, double hl, double hw) {
  // The tail gives only the direction; the shaft length is len. The half turn is needed because
  // the arrow is built with its tip at the origin and its shaft towards negative x.
  double phi = std::atan2(y0 - y, x0 - x) + kPi;
  double px[5] = {0, -hl, -hl, -len, -hl};
  double py[5] = {0, -hw, hw, 0, 0};
  Transform_To_Global(px, py, 5, 0.0, 0.0, phi, 1.0);
  Transform_To_Global(px, py, 5, x, y, 0.0, 1.0);
  Plot_Group_Begin();
  Plot_Line(px[0], py[0], px[3], py[3]);
  Plot_Line(px[0], py[0], px[1], py[1]);
  Plot_Line(px[0], py[0], px[2], py[2]);
  Plot_Group_End();
}

struct Row {
  int n;      // intervals; 0: the segment is shorter than one
  double d;   // interval length
  double c, s;
};

Row Row_(double x1, double y1, double x2, double y2, double per_unit) {
  Row r{};
  double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  double th = std::atan2(-(y2 - y1), x2 - x1);
  r.c = std::cos(th);
  r.s = std::sin(th);
  // Truncation keeps whole intervals, which are then stretched to fit: length 900 at 0.005 gives
  // 4.5, so n is 4 and d is 225.
  r.n = static_cast<int>(per_unit * len);
  r.d = r.n > 0 ? len / r.n : 0.0;
  return r;
}

enum class Offset { Horizontal, Vertical, Normal };

void Offset_Row(double x1, double y1, double x2, double y2, double q1, double q2, Offset kind) {
  Plot_Line(x1, 0.0 - y1, x2, 0.0 - y2);
  Row r = Row_(x1, y1, x2, y2, 0.005);
  // Tail of the load q at the point (x, y) of the caller's frame, drawn.
  auto tail = [&](double x, double y, double q, double* tx, double* ty) {
    // Each kind moves the tail by exactly |q|, which is why the arrows below can take fabs(qi) as
    // their length.
    if (kind == Offset::Horizontal) {
      *tx = x - q;
      *ty = 0.0 - y;
    } else if (kind == Offset::Vertical) {
      *tx = x;
      *ty = 0.0 - (y - q);
    } else {  // Offset::Normal
      *tx = x - r.s * q;
      *ty = 0.0 - (y - r.c * q);
    }
  };
  double ax, ay, bx, by;
  tail(x1, y1, q1, &ax, &ay);
  tail(x2, y2, q2, &bx, &by);
  Plot_Line(ax, ay, bx, by);
  // The line through the two end tails is already drawn, so a short segment lacks only the arrows.
  if (r.n < 1) return;
  const double hw = kind == Offset::Normal ? 0.11 * r.d : 0.1 * r.d;
  for (int i = 0; i <= r.n; ++i) {
    double xi = x1 + i * r.d * r.c, yi = y1 - i * r.d * r.s;
    double qi = q1 - i * (q1 - q2) / r.n;
    double tx, ty;
    tail(xi, yi, qi, &tx, &ty);
    Open_Arrow(xi, 0.0 - yi, tx, ty, std::fabs(qi), 0.35 * std::fabs(qi), hw);
  }
}

}  // namespace

void Plot_Load_Row_Tangential(double x1, double y1, double x2, double y2, double q1,
                              double q2) {
  Plot_Line(x1, 0.0 - y1, x2, 0.0 - y2);
  Row r = Row_(x1, y1, x2, y2, 0.0033333333333333335);
  if (r.n < 1) return;
  const double hl = 0.35 * r.d, hw = 0.11 * r.d;
  auto station = [&](int i, double* x, double* y) {
    *x = x1 + i * r.d * r.c;
    *y = 0.0 - (y1 - i * r.d * r.s);
  };
  for (int i = 0; i <= r.n; ++i) {
    double qi = q1 - i * (q1 - q2) / r.n;
    // With q2 zero the row stops where the load fades out; the tolerance absorbs rounding in qi.
    if (std::fabs(qi) <= 1e-6 && q2 == 0.0) break;
    double ax, ay, bx, by;
    station(i, &ax, &ay);
    station(i + 1, &bx, &by);
    // Only the sign of the load matters here: it turns the arrow, whose size follows the interval.
    if (qi > 0)
      Open_Arrow(bx, by, ax, ay, r.d, hl, hw);
    else
      Open_Arrow(ax, ay, bx, by, r.d, hl, hw);
  }
}

void Plot_Load_Row_Horizontal(double x1, double y1, double x2, double y2, double q1,
                              double q2) {
  Offset_Row(x1, y1, x2, y2, q1, q2, Offset::Horizontal);
}

void Plot_Load_Row_Vertical(double x1, double y1, double x2, double y2, double q1, double q2) {
  Offset_Row(x1, y1, x2, y2, q1, q2, Offset::Vertical);
}

void Plot_Load_Row_Normal(double x1, double y1, double x2, double y2, double q1, double q2) {
  Offset_Row(x1, y1, x2, y2, q1, q2, Offset::Normal);
}
