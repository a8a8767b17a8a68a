// Axis diagrams and curve graphics.

#include "document/axis_diagram.hpp"

#include <cmath>
#include <cstring>

#include "common/numeric.hpp"
#include "common/sorting.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"

// Draws axis diagrams and stand-alone curve graphics. Open_Axis_Diagram checks the ranges, derives
// the scales, opens a graphic block, draws axes and ticks, and leaves the block open for the
// caller's own drawing. This flag carries the outcome to Close_Axis_Diagram, so a diagram must be
// closed before the next one is opened. Plot_Curve_Graphic ignores the flag: it fills Grafic_State
// itself and ends its own block.
int Axis_Diagram_Flag = 1;

namespace {

UVD_Grafic_State& S() { return Grafic_State; }

void Continuous_() { File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0); }
void Dotted() { File_Printf(S().document, " 38 %d %s %d\n", 2, "0.03 0.05", 0); }
void Pen_(int n) { File_Printf(S().document, " 4 %d\n", n); }
void Text_Height(double h) { File_Printf(S().document, " 13 %lf\n", h); }

// Rounds the difference before testing it, so a step that misses 0.1 or 1 only by floating-point
// noise is treated as equal to it. A step of 0.05 gives 2 decimals, 0.1 and 0.5 give 1, and 5
// gives 0.
int Label_Decimals(double step) {
  if (Round_Decimals(step - 0.1, 2) < 0) return 2;
  if (Round_Decimals(step - 1.0, 1) < 0) return 1;
  return 0;
}

// Ticks strictly inside (lo, hi) at the multiples of step other than 0:
// the counts below and above 0, or false when there would be too many.
bool Tick_Counts(double lo, double hi, double step, int* below, int* above) {
  *below = *above = 0;
  // Written as a negated test so that NaN is refused too.
  if (!(step > 0)) return false;
  const double nb = lo < 0 ? -lo / step : 0.0, na = hi > 0 ? hi / step : 0.0;
  // Estimates the count in floating point first, so a tiny step cannot send the counting loops on
  // a very long run. The slack of 2 leaves the exact decision to the counts themselves.
  if (!(nb + na <= kAxis_Diagram_Max_Ticks + 2.0)) return false;
  int b = 0, a = 0;
  while (-(b + 1) * step > lo) ++b;
  while ((a + 1) * step < hi) ++a;
  if (a + b > kAxis_Diagram_Max_Ticks) return false;
  *below = b;
  *above = a;
  return true;
}

// The tick values: the negative ones first, then the positive ones.
template <class Fn>
void For_Ticks(double lo, double hi, double step, Fn fn) {
  int below, above;
  if (!Tick_Counts(lo, hi, step, &below, &above)) return;
  // For lo = -2, hi = 5 and step 1 the calls are -1, then 1, 2, 3, 4; ticks on the ends are left
  // out. Each value is a product, so rounding errors do not add up along the axis.
  for (int k = 1; k <= below; ++k) fn(-k * step, true);
  for (int k = 1; k <= above; ++k) fn(k * step, false);
}

}  // namespace

void Axis_Diagram_Defaults(Axis_Diagram* d) {
  if (!d) return;
  *d = Axis_Diagram{};
  d->width = d->height = 5.0;
  d->top = d->right = d->bottom = d->left = 0.5;
  d->x_min = d->y_min = 0.0;
  d->x_max = d->y_max = 100.0;
  d->x_mode = 1;
  d->y_mode = 0;
  // A negative step means no ticks until the caller sets one.
  d->x_step = d->y_step = -1.0;
  d->grid = 0;
}

int Open_Axis_Diagram(FILE* doc, const Axis_Diagram* d) {
  Axis_Diagram_Flag = 1;
  if (!d) {
    Axis_Diagram_Flag = 0;
    return 1;
  }
  // A reversed range, or one that rounds to zero at three decimals such as 0.0004, counts as
  // empty. This keeps the divisions below away from zero.
  if (Round_Decimals(d->x_max - d->x_min, 3) <= 0) Axis_Diagram_Flag = 0;
  if (Round_Decimals(d->y_max - d->y_min, 3) <= 0) {
    Axis_Diagram_Flag = 0;
    return 1;
  }
  if (Axis_Diagram_Flag == 0) return 1;

  // Paper cm per unit, from the size left after the margins. The defaults give 4 cm for 100 units,
  // so 0.04.
  const double sx = (d->width - d->left - d->right) / (d->x_max - d->x_min);
  const double sy = (d->height - d->top - d->bottom) / (d->y_max - d->y_min);
  double X1, X2, Y1, Y2;
  if (d->x_mode == 1) {
    // Margins are turned from cm into units: 0.5 / 0.04 = 12.5, so the default window runs from
    // -12.5 to 112.5. The other mode takes the same ends in reverse order, which turns the axis
    // round.
    X1 = d->x_min - d->left / sx;
    X2 = d->x_max + d->right / sx;
  } else {
    X1 = d->x_max + d->left / sx;
    X2 = d->x_min - d->right / sx;
  }
  if (d->y_mode == 0) {
    Y1 = d->y_min - d->bottom / sy;
    Y2 = d->y_max + d->top / sy;
  } else {
    Y1 = d->y_max + d->bottom / sy;
    Y2 = d->y_min - d->top / sy;
  }
  Open_UVD_Grafic_Plain(doc, X1, Y1, X2, Y2, sx, sy);
  // One millimetre of paper in the units of each axis, so arrows and tick marks keep their size
  // when the two scales differ.
  const double ux = 0.1 / sx, uy = 0.1 / sy;

  Text_Height(0.25);
  File_Printf(S().document, " 16 %lf\n", 2.0);
  Continuous_();

  // x axis, its arrow and name
  Plot_Line(d->x_min, 0, d->x_max, 0);
  if (S().fill_patterns) {
    double tx[3] = {d->x_max + 2 * ux, d->x_max, d->x_max};
    double ty[3] = {0, -uy, uy};
    Plot_Filled_Triangle(tx, ty);
  }
  Plot_Text_Rotated_Aligned(d->x_max + 3 * ux, 0, 4, d->x_mode == 3 ? 1 : 3, "%s", d->x_name);

  if (d->x_step > 0) {
    const int decimals = Label_Decimals(d->x_step);
    Text_Height(0.2);
    For_Ticks(d->x_min, d->x_max, d->x_step, [&](double v, bool negative) {
      // Each label on the far side of its anchor from the axis: hanging
      // from an anchor below the axis on paper, standing on one above it.
      if (d->y_mode == 0)
        Plot_Text_Rotated_Aligned(v, -2 * uy, 2, 4, "%.*f", decimals, v);
      else
        Plot_Text_Rotated_Aligned(v, negative ? 1.5 * uy : -1.5 * uy, negative ? 2 : 0, 4, "%.*f",
                                  decimals, v);
      // Pen and line type are set again for each tick because the grid line of the previous one
      // leaves pen 1 and dots behind.
      Pen_(2);
      Continuous_();
      Plot_Line(v, -uy, v, uy);
      if (d->grid) {
        Pen_(1);
        Dotted();
        Plot_Line(v, d->y_min, v, d->y_max);
      }
    });
  }

  // y axis, its arrow and name
  Pen_(2);
  Text_Height(0.25);
  Continuous_();
  Plot_Line(0, d->y_min, 0, d->y_max);
  if (S().fill_patterns) {
    double tx[3] = {0, -ux, ux};
    double ty[3] = {d->y_max + 2 * uy, d->y_max, d->y_max};
    Plot_Filled_Triangle(tx, ty);
  }
  // Above its anchor, clear of the arrow; y mode 2 hangs it below.
  Plot_Text_Rotated_Aligned(0, d->y_max + 2.5 * uy, d->y_mode == 2 ? 2 : 0, 4, "%s", d->y_name);

  if (d->y_step > 0) {
    const int decimals = Label_Decimals(d->y_step);
    Text_Height(0.2);
    For_Ticks(d->y_min, d->y_max, d->y_step, [&](double v, bool) {
      // Both signs put the label on the left of the axis on paper, since x grows leftwards in the
      // modes other than 1.
      if (d->x_mode != 1)
        Plot_Text_Rotated_Aligned(1.5 * ux, v, 4, 3, "%.*f", decimals, v);
      else
        Plot_Text_Rotated_Aligned(-1.5 * ux, v, 4, 1, "%.*f", decimals, v);
      Pen_(2);
      Continuous_();
      Plot_Line(-ux, v, ux, v);
      if (d->grid) {
        Pen_(1);
        Dotted();
        Plot_Line(d->x_min, v, d->x_max, v);
      }
    });
  }
  return 0;
}

void Close_Axis_Diagram() {
  // After a refused opening there is no block to end, so nothing is written.
  if (Axis_Diagram_Flag) File_Printf(S().document, " -1\n");
}

void Plot_Curve_Graphic(FILE* doc, int n, const double* x, const double* y, int x_direction,
                        int y_direction, double width, double height) {
  if (n < 1 || !x || !y || !(width > 0) || !(height > 0)) return;
  const double xlo = std::fmin(0.0, x[Find_Extreme_Index(n, x, 0)]);
  const double xhi = std::fmax(0.0, x[Find_Extreme_Index(n, x, 1)]);
  const double ylo = std::fmin(0.0, y[Find_Extreme_Index(n, y, 0)]);
  const double yhi = std::fmax(0.0, y[Find_Extreme_Index(n, y, 1)]);
  // The checks up to here come before the state is changed or anything is written. The negated
  // form also stops NaN, and the next test stops an extent so small that the scale overflows.
  if (!(xhi - xlo > 0) || !(yhi - ylo > 0)) return;
  const double sx = width / (xhi - xlo), sy = height / (yhi - ylo);
  if (!std::isfinite(sx) || !std::isfinite(sy)) return;

  UVD_Grafic_State& s = S();
  s.document = doc;
  s.stagger_toggle = 0;
  s.x_scale = sx;
  s.y_scale = sy;
  s.smaller_scale = std::fmin(sx, sy);
  s.larger_scale = std::fmax(sx, sy);
  s.standard_size = 0.3 / s.larger_scale;
  s.text_angle = 0.0;
  s.rotation = 0.0;
  s.angle_sign = 1.0;

  File_Printf(doc, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
  File_Printf(doc, "%d\n", -1);
  // These corners are in paper cm: x from 0 to 100 at width 10 gives -1 and 11, and 11 and -1 when
  // the direction is reversed.
  const double px1 = x_direction == 1 ? xlo * sx - 1 : xhi * sx + 1;
  const double px2 = x_direction == 1 ? xhi * sx + 1 : xlo * sx - 1;
  const double py1 = y_direction == 0 ? ylo * sy - 1 : yhi * sy + 1;
  const double py2 = y_direction == 0 ? yhi * sy + 1 : ylo * sy - 1;
  File_Printf(doc, "%lf %lf %lf %lf\n", px1, px2, py1, py2);
  Plot_Line(xlo, 0, xhi, 0);
  Plot_Line(0, ylo, 0, yhi);
  // A single point passes the checks but gives no segment, so only the axes appear.
  for (int i = 0; i + 1 < n; ++i) Plot_Line(x[i], y[i], x[i + 1], y[i + 1]);
  File_Printf(doc, " -1\n");
}
