// Dimension lines and level marks.

#include "document/dimensions.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/sorting.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "document/vplot.hpp"
#include "document/vplot_internal.hpp"

namespace {

// Draws dimension lines, level marks, axis crosses and arrows as numbered text records in the
// document held by the shared Grafic_State. The value functions turn a length into a number with
// an optional raised digit, estimate the width of the figure and pass both to Plot_Dimension_Line,
// which places and draws them. Symbol sizes such as h and s are paper sizes, divided by the axis
// scales to become drawing units. A drawing must therefore be open, with its scales set, before
// any of this runs. Group begin and end enclose each symbol and bring back the text angle and
// rotation changed inside it.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

UVD_Grafic_State& S() { return Grafic_State; }

// Work buffers of Plot_Dimension_Chain, allocated and released within one call.
double* g_chain_x = nullptr;
double* g_chain_y = nullptr;
int* g_chain_index = nullptr;

int Chars_(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

void Continuous_Line() { File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0); }

// (need, mode) handed on by the value fronts for a text of width tw.
void Fit_Mode(int mode, bool fits, double tw, double* need, int* out_mode) {
  // Modes 2 and -2 centre a text that fits and otherwise move it past the second or first end.
  // Their need of 0 keeps Plot_Dimension_Line from staggering. Modes 1 and -1 force the place
  // beside an end, and the rest centre the text or stagger it when it is too wide.
  switch (mode) {
    case -2: *need = 0.0; *out_mode = fits ? 0 : -1; break;
    case 2: *need = 0.0; *out_mode = fits ? 0 : 1; break;
    case -1:
    case 1: *need = tw; *out_mode = mode; break;
    default: *need = tw; *out_mode = 0; break;
  }
}

// The level-mark symbol size, upright on paper.
void Upright_(double s, double* sx, double* sy) {
  *sx = S().x_direction == 3 ? -s : s;
  *sy = S().y_downward ? -s : s;
}

// The tip sits on the given point and the base lies 0.22 of the size above it. The signs from
// Upright_ keep it upright when an axis runs backwards.
void Triangle_(double x, double y, double sxp, double syp, double* tx, double* ty) {
  tx[0] = x;
  ty[0] = y;
  tx[1] = x - 0.16 * sxp / S().x_scale;
  ty[1] = y + 0.22 * syp / S().y_scale;
  tx[2] = x + 0.16 * sxp / S().x_scale;
  ty[2] = ty[1];
}

}  // namespace

// Bit 1 drops the marks at the first end, bit 2 those at the second, and bit 8 draws circles in
// place of slashes. The setting holds for later lines until it is set again.
void Set_Dimension_Ends(int flags) { S().dimension_end_flags = flags; }

double Plot_Dimension_Line(double x1, double y1, double x2, double y2, double h, const char* text,
                           const char* superscript, double need, int mode) {
  Plot_Group_Begin();
  double px[2] = {x1, x2}, py[2] = {y1, y2};
  // The ends are turned here and the rotation is then cleared, so that it is not applied again to
  // the lines below. Plot_Group_End restores it.
  Transform_To_Local(px, py, 2, 0.0, 0.0, S().rotation, 1.0);
  S().rotation = 0.0;
  x1 = px[0];
  y1 = py[0];
  x2 = px[1];
  y2 = py[1];
  double L = Round_Decimals(std::hypot(x2 - x1, y2 - y1), 2);
  // Too short to draw. The group is still closed, since each begin needs its end.
  if (L < 0.01) {
    Plot_Group_End();
    return 0.0;
  }
  const double sx = S().x_scale, sy = S().y_scale;
  File_Printf(S().document, " 4 %d\n", 1);
  Continuous_Line();
  if (VP_Open()) {
    FigScope_Set_Pen(1);
    FigScope_Set_Line_Type(0);
  }
  double a = Calc_Direction_Angle(x1, y1, x2, y2);
  double c = std::cos(a), s = std::sin(a);
  // The line runs past both ends by h on paper. Each component is divided by its own axis scale,
  // so the overrun stays right when the scales differ.
  Plot_Line(x1 - c * h / sx, y1 - s * h / sy, x2 + c * h / sx, y2 + s * h / sy);
  const int flags = S().dimension_end_flags;
  const bool end[2] = {(flags & 1) == 0, (flags & 2) == 0};
  for (int k = 0; k < 2; ++k) {
    if (!end[k]) continue;
    // Unit normal to the line, in drawing units. The extension line reaches 4h to one side and 2h
    // to the other.
    double ex = -s / sx, ey = c / sy;
    Plot_Line(px[k] + 4 * h * ex, py[k] + 4 * h * ey, px[k] - 2 * h * ex, py[k] - 2 * h * ey);
  }
  if (flags & 8) {
    double d = 0.075 / sx;
    for (int k = 0; k < 2; ++k) {
      if (!end[k]) continue;
      Plot_Fill_Pattern(0);
      Plot_Filled_Circle(px[k], py[k], d);
      Plot_Arc(px[k], py[k], d, 0.0, 360.0);
    }
  } else {
    // Half the length of the 45 degree slash, about 0.85h. On a horizontal line with h = 0.2 it
    // reaches 0.12 to each side and 0.12 up and down on paper.
    double kk = 0.5656854249492381 * h * 1.5;
    double tx = std::cos(a + kPi / 4) * kk / sx, ty = std::sin(a + kPi / 4) * kk / sy;
    // With y running downward the slash is mirrored, so that it leans the same way on paper.
    if (S().y_downward) ty = -ty;
    for (int k = 0; k < 2; ++k)
      if (end[k]) Plot_Line(px[k] - tx, py[k] - ty, px[k] + tx, py[k] + ty);
  }
  double angle = (a + (S().y_downward ? kPi : 0.0)) * S().angle_sign;
  while (angle > kTwoPi) angle -= kTwoPi;
  S().text_angle = angle;
  if (VP_Open()) FigScope_Set_Font(2);
  File_Printf(S().document, " 13 %lf\n", 2.1 * h);
  File_Printf(S().document, " 8 %d\n", 6);

  int n = Chars_(text);
  double result = 0.0, cx, cy;
  double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // A centred text wider than the line moves further out, alternating between two heights so that
  // neighbouring short dimensions do not overprint each other. The toggle outlives the call, and
  // the result tells the caller which height was used.
  if (mode == 0 && need > L) {
    double f;
    if (S().stagger_toggle == 0) {
      f = 2.8;
      result = 2.0;
      S().stagger_toggle = 1;
    } else {
      f = 4.0;
      result = 3.2;
      S().stagger_toggle = 0;
    }
    double k = 2 * h * f / sy;
    cx = mx - s * k;
    cy = my + c * k;
  } else {
    // A text that needs no staggering ends the alternation, so the next crowded one starts at the
    // nearer height.
    S().stagger_toggle = 0;
    double k = 1.6 * h / sy;
    // A label beside the line keeps its raised digit clear of the end mark.
    const double w = n + (superscript && *superscript ? 0.75 * Chars_(superscript) : 0.0);
    if (mode == -1) {
      cx = x1 - s * k - w * h * c / sx;
      cy = y1 + c * k - w * h * s / sy;
    } else if (mode == 1) {
      cx = x2 - s * k + w * h * c / sx;
      cy = y2 + c * k + w * h * s / sy;
    } else if (mode == kDimensionUnder) {
      // The normal offset has the opposite sign here, which puts the text on the other side of the
      // line.
      cx = mx + s * k;
      cy = my - c * k;
    } else {
      cx = mx - s * k;
      cy = my + c * k;
    }
  }
  Plot_Text_Rotated(cx, cy, text ? text : "");
  if (superscript && *superscript) {
    File_Printf(S().document, " 13 %lf\n", 0.75 * 2.1 * h);
    // Offset from the text's centre to the raised digit, taken along and across the line and then
    // turned with it. For two characters at h = 0.2 it is 0.336 along and 0.105 across on paper.
    double dx = 0.4 * S().angle_sign * n * 2.1 * h / sx, dy = 0.25 * 2.1 * h / sy;
    Plot_Text_At_Angle(cx + dx * c - dy * s, cy + dx * s + dy * c, superscript);
  }
  Plot_Group_End();
  return result;
}

// Writes hundredths below 1 and two decimals from 1 on, with a raised 5 for a half. 0.365 becomes
// "36" with a 5, 0.368 becomes "37", 1.237 becomes "1.23" with a 5 and 1.238 becomes "1.24".
double Plot_Dimension_Length(double x1, double y1, double x2, double y2, double h) {
  double L = Round_Decimals(std::hypot(x2 - x1, y2 - y1), 3);
  if (L < 0.01) return 0.0;
  double c = 100.0 * L;
  // The small addition keeps a product such as 0.29 * 100, which falls just short of 29 in binary,
  // from being cut to 28.
  int n = static_cast<int>(c + 0.0001);
  double f = c - n;
  double r = Round_Decimals(f, 2);
  bool half = r >= 0.25 && r < 0.74999;
  char text[32];
  if (L < 1.0) {
    if (half)
      snprintf(text, sizeof text, "%d", n);
    else
      snprintf(text, sizeof text, "%.0f", c);
  } else {
    if (Round_Decimals(f - 0.75, 2) >= 0.0) n += 1;
    snprintf(text, sizeof text, "%.2f", n * 0.01);
  }
  double need = Chars_(text) * 1.68 * h / S().x_scale;
  return Plot_Dimension_Line(x1, y1, x2, y2, h, text, half ? "5" : "", need, 0);
}

namespace {

// The figure of a length in the unit u (negative: with the tenth raised),
// its raised digit, the value it shows and whether it fits between the
// marks at `scale` paper cm per drawing unit.
struct Unit_Figure {
  char text[48];
  char sup[32];
  double w;
  bool fits;
};

// The unit must not be zero, since the length is divided by it.
Unit_Figure Figure_In_Unit(double length, double h, double u, double scale) {
  Unit_Figure fig{};
  double au = std::fabs(u);
  double v = Round_Decimals(length / au, 1);
  int n = static_cast<int>(v + 0.0001);
  double f = v - n;
  fig.w = n;
  // A positive unit rounds to halves and a negative one shows the tenth: 0.367 in units of 0.01
  // gives 36.7, written "36" with a raised 5, while -0.01 gives "36" with a raised 7.
  if (u > 0) {
    if (f >= 0.74999)
      fig.w = Round_Decimals(v, 0);
    else if (f >= 0.25)
      std::strcpy(fig.sup, "5");
  } else {
    snprintf(fig.sup, sizeof fig.sup, "%.0lf", f * 10);
  }
  // From 100 units on the figure is written in hundreds, so 125 becomes "1.25".
  if (fig.w < 100)
    snprintf(fig.text, sizeof fig.text, "%.0f", fig.w);
  else
    snprintf(fig.text, sizeof fig.text, "%.2f", fig.w * 0.01);
  // The raised half-centimetre takes its place beside the number.
  const double chars = Chars_(fig.text) + (fig.sup[0] ? 0.7 * Chars_(fig.sup) : 0.0);
  // Both sides are in units of u. "36" with a raised 5 takes 2.7 characters, at h = 0.2 that is
  // 1.08 on paper, and at scale 2 with u = 0.01 it needs 54 units, so it does not fit.
  fig.fits = chars * 2 * h / (au * scale) <= fig.w;
  return fig;
}

}  // namespace

double Plot_Dimension_In_Unit(int mode, double x1, double y1, double x2, double y2, double h,
                              double u) {
  const Unit_Figure fig = Figure_In_Unit(std::hypot(x2 - x1, y2 - y1), h, u, S().larger_scale);
  const double chars = Chars_(fig.text) + (fig.sup[0] ? 0.7 * Chars_(fig.sup) : 0.0);
  double tw = chars * 2 * h / (std::fabs(u) * S().larger_scale);
  double need;
  int m;
  // Multiplying by the unit brings the width back to drawing units, in which Plot_Dimension_Line
  // compares it with the line.
  Fit_Mode(mode, fig.fits, tw * std::fabs(u), &need, &m);
  return Plot_Dimension_Line(x1, y1, x2, y2, h, fig.text, fig.sup, need, m);
}

double Dimension_Value_Overhang(double length, double h, double u, double scale) {
  // The same limits under which Plot_Dimension_Value draws nothing.
  if ((u > -1e-5 && u < 1e-5) || Round_Decimals(length, 2) < 0.01) return 0.0;
  const Unit_Figure fig = Figure_In_Unit(length, h, u, scale);
  if (fig.fits) return 0.0;
  // Beside the end its centre lies the figure's width in text units away;
  // the figure reaches on by half its number, 0.84 text units a digit.
  const double w = Chars_(fig.text) + (fig.sup[0] ? 0.75 * Chars_(fig.sup) : 0.0);
  // For "36" with a raised 5 at h = 0.2 this is (2.75 + 1.68) * 0.2 = 0.886.
  return (w + 0.84 * Chars_(fig.text)) * h;
}

// Formats without drawing, and the unit must not be zero. A null or zero-sized buffer is skipped,
// and a long figure is cut to the buffer.
bool Dimension_Value_Figure(double length, double h, double u, double scale, char* text,
                            std::size_t text_size, char* sup, std::size_t sup_size) {
  const Unit_Figure fig = Figure_In_Unit(length, h, u, scale);
  if (text && text_size) snprintf(text, text_size, "%s", fig.text);
  if (sup && sup_size) snprintf(sup, sup_size, "%s", fig.sup);
  return fig.fits;
}

double Plot_Dimension_Value(double x1, double y1, double x2, double y2, double h, double u,
                            int mode) {
  if (u > -1e-5 && u < 1e-5) return 0.0;
  return Plot_Dimension_In_Unit(mode, x1, y1, x2, y2, h, u);
}

// Works in whole drawing units with the tenth raised, so 12.3 becomes "12" with a raised 3.
double Plot_Dimension_Decimal(double x1, double y1, double x2, double y2, double h, int mode) {
  double v = Round_Decimals(std::hypot(x2 - x1, y2 - y1), 1);
  int n = static_cast<int>(v + 0.0001);
  double f = v - n;
  char sup[32];
  if (f < 0.05)
    std::strcpy(sup, " ");
  else
    snprintf(sup, sizeof sup, "%.0lf", f * 10);
  char text[32];
  snprintf(text, sizeof text, "%.0f", static_cast<double>(n));
  double tw = Chars_(text) * 2 * h / S().larger_scale;
  double need;
  int m;
  Fit_Mode(mode, tw <= n, tw, &need, &m);
  return Plot_Dimension_Line(x1, y1, x2, y2, h, text, sup, need, m);
}

double Plot_Dimension_Decimal_Offset(double x1, double y1, double x2, double y2, double d,
                                     double h, int mode) {
  double a = std::atan2(y2 - y1, x2 - x1);
  // A positive d shifts to the side a quarter turn from the direction of the line: along +x the
  // line moves by +d in y.
  double dx = -d * std::sin(a), dy = d * std::cos(a);
  return Plot_Dimension_Decimal(x1 + dx, y1 + dy, x2 + dx, y2 + dy, h, mode);
}

// Projects the points onto the given line, sorts them along it and dimensions each neighbouring
// pair, so n points in any order give up to n - 1 dimensions.
void Plot_Dimension_Chain(int n, const double* x, const double* y, double lx1, double ly1,
                          double lx2, double ly2, double h) {
  if (n < 2 || !x || !y) return;
  size_t count = static_cast<size_t>(n);
  g_chain_x = static_cast<double*>(Mem_Realloc_Counted(nullptr, sizeof(double) * count, 0));
  g_chain_y = static_cast<double*>(Mem_Realloc_Counted(nullptr, sizeof(double) * count, 0));
  g_chain_index = static_cast<int*>(Mem_Realloc_Counted(nullptr, sizeof(int) * count, 0));
  // The projection works in place, so the caller's points are copied first.
  std::memcpy(g_chain_x, x, sizeof(double) * count);
  std::memcpy(g_chain_y, y, sizeof(double) * count);
  Project_Points_To_Line(n, g_chain_x, g_chain_y, lx1, ly1, lx2, ly2);
  // On a vertical line all projected x are equal and cannot give an order, so y is sorted instead.
  // The flag follows the direction of the line.
  if (Round_Decimals(std::fabs(lx2 - lx1), 5) == 0.0)
    Sort_Index(n, g_chain_y, g_chain_index, ly2 > ly1 ? 1 : 0);
  else
    Sort_Index(n, g_chain_x, g_chain_index, lx2 > lx1 ? 1 : 0);
  // Points that fall together after projection give a length below 0.01, which
  // Plot_Dimension_Length passes over.
  for (int i = 0; i + 1 < n; ++i) {
    int a = g_chain_index[i], b = g_chain_index[i + 1];
    Plot_Dimension_Length(g_chain_x[a], g_chain_y[a], g_chain_x[b], g_chain_y[b], h);
  }
  Mem_Free_Null(&g_chain_x);
  Mem_Free_Null(&g_chain_y);
  Mem_Free_Null(&g_chain_index);
}

void Plot_Level_Mark(double x, double y, const char* text, int filled, double s) {
  double sxp, syp;
  Upright_(s, &sxp, &syp);
  Plot_Group_Begin();
  double tx[3], ty[3];
  Triangle_(x, y, sxp, syp, tx, ty);
  Plot_Fill_Pattern(filled ? 64 : 0);
  // The filling depends on the pattern switch. The outline is drawn either way, so the mark stays
  // visible.
  if (S().fill_patterns) Plot_Filled_Triangle(tx, ty);
  Plot_Polygon_Outline(3, tx, ty);
  File_Printf(S().document, " 13 %lf\n", 0.24 * s);
  S().text_angle = 0.0;
  Plot_Text_At_Angle(x - 0.14 * sxp / S().x_scale, y + 0.33 * syp / S().y_scale, text);
  Plot_Group_End();
}

void Plot_Level_Mark_Bars(double x, double y, const char* text, double s) {
  double sxp, syp;
  Upright_(s, &sxp, &syp);
  Plot_Group_Begin();
  // This opens a group inside the group. The saved state has a single slot, so nothing may change
  // the angle or rotation between the two begins.
  Plot_Level_Mark(x, y, text, 1, s);
  const double kx = sxp / S().x_scale, ky = syp / S().y_scale;
  Plot_Line(x - 0.16 * kx, y - 0.08 * ky, x + 0.16 * kx, y - 0.08 * ky);
  Plot_Line(x - 0.1 * kx, y - 0.16 * ky, x + 0.1 * kx, y - 0.16 * ky);
  Plot_Group_End();
}

void Plot_Level_Mark_Line(double x, double y, double line_factor, const char* text1,
                          const char* text2, int pattern, double s) {
  double sxp, syp;
  Upright_(s, &sxp, &syp);
  const double kx = sxp / S().x_scale, ky = syp / S().y_scale;
  Plot_Group_Begin();
  double tx[3], ty[3];
  Triangle_(x, y, sxp, syp, tx, ty);
  File_Printf(S().document, " 6 %lf\n", 0.035 * s);
  Plot_Fill_Pattern(pattern);
  Plot_Polygon_Outline(3, tx, ty);
  if (S().fill_patterns) Plot_Filled_Triangle(tx, ty);
  Plot_Line(x - 0.17 * kx, y, x + line_factor * kx, y);
  File_Printf(S().document, " 13 %lf\n", 0.24 * s);
  S().text_angle = 0.0;
  Plot_Text_At_Angle(x - 0.14 * kx, y + 0.33 * ky, text1);
  File_Printf(S().document, " 13 %lf\n", 0.2 * s);
  File_Printf(S().document, " 8 %d\n", 0);
  File_Printf(S().document, " 6 %lf\n", 0.02 * s);
  File_Printf(S().document, " 16 %lf\n", 0.05 * s / S().x_scale);
  Plot_Text_At_Angle(x + 0.25 * kx, y + 0.1 * ky, text2);
  Plot_Group_End();
}

void Plot_Axis_Cross(double x0, double y0, const char* text1, const char* text2, double s,
                     double angle) {
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 4);
  Continuous_Line();
  Plot_Fill_Pattern(55);
  // The text height has a floor of 0.1875, which takes effect for s below 0.75.
  File_Printf(S().document, " 13 %lf\n", std::fmax(0.25 * s, 0.1875));
  File_Printf(S().document, " 8 %d\n", 6);
  double u = s / S().larger_scale, b = 0.2 * u;
  for (int k = 0; k < 2; ++k) {
    // Points 0 and 1 are the shaft, 2 to 4 the arrow head and 5 the place of the label, which is
    // why the filling starts at index 2.
    double lx[6], ly[6];
    if (k == 0) {
      double px[6] = {0, u - b / 2, u, u - b, u - b, u};
      double py[6] = {0, 0, 0, b / 2, -b / 2, -1.5 * b};
      std::memcpy(lx, px, sizeof lx);
      std::memcpy(ly, py, sizeof ly);
    } else {
      double px[6] = {0, 0, 0, -b / 2, b / 2, -1.5 * b};
      double py[6] = {0, u - b / 2, u, u - b, u - b, u};
      std::memcpy(lx, px, sizeof lx);
      std::memcpy(ly, py, sizeof ly);
    }
    Transform_To_Global(lx, ly, 6, x0, y0, angle, 1.0);
    Plot_Line(lx[0], ly[0], lx[1], ly[1]);
    if (S().fill_patterns) Plot_Filled_Triangle(lx + 2, ly + 2);
    Plot_Text_Middle_Centre(lx[5], ly[5], k == 0 ? text1 : text2);
  }
  Plot_Group_End();
}

void Plot_Direction_Arrow(double x0, double y0, double s, double angle, const char* text) {
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 4);
  Continuous_Line();
  Plot_Fill_Pattern(55);
  File_Printf(S().document, " 13 %lf\n", 0.25 * s);
  File_Printf(S().document, " 8 %d\n", 6);
  double bx = 0.2 * s / S().x_scale, by = 0.2 * s / S().y_scale;
  double u;
  // Along an axis the length uses that axis's scale, so it measures s on paper. Slanted directions
  // use the larger scale.
  if (angle == 0.0 || angle == kPi)
    u = s / S().x_scale;
  else if (Round_Decimals(std::fabs(angle - kPi / 2), 4) == 0.0 ||
           Round_Decimals(std::fabs(angle - 3 * kPi / 2), 4) == 0.0)
    u = s / S().y_scale;
  else
    u = s / S().larger_scale;
  double lx[6] = {0, u - bx / 2, u, u - bx, u - bx, u + bx};
  double ly[6] = {0, 0, 0, by / 2, -by / 2, 0};
  Transform_To_Global(lx, ly, 6, x0, y0, angle, 1.0);
  Plot_Line(lx[0], ly[0], lx[1], ly[1]);
  if (S().fill_patterns) Plot_Filled_Triangle(lx + 2, ly + 2);
  Plot_Text_Rotated(lx[5], ly[5], text);
  // Short bar across the foot of the arrow, turned a quarter turn further than the shaft.
  double bar_x[2] = {-bx / 2, bx / 2}, bar_y[2] = {0, 0};
  Transform_To_Global(bar_x, bar_y, 2, x0, y0, angle + kPi / 2, 1.0);
  Plot_Line(bar_x[0], bar_y[0], bar_x[1], bar_y[1]);
  Plot_Group_End();
}
