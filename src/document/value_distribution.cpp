// Value distribution figures.

#include "document/value_distribution.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxValues = 100;

UVD_Grafic_State& S() { return Grafic_State; }

void Line_Width(double w) { File_Printf(S().document, " 6 %lf\n", w); }

// Decides where the zero line stands, which ticks are drawn and on which side the label goes. Zero
// is left over when the range holds neither sign.
enum class Signs { Positive, Negative, Mixed, Zero };

// The figure of both forms.  Y holds the station heights; with box set, the
// zero line, the scale and the texts take the box instead of the extents of
// the polygon.
int Draw_(double X1, double Y1, double X2, double Y2, const std::vector<double>& Y,
          std::vector<double> v, const char* label, const char* title, double h, bool box) {
  const int n = static_cast<int>(v.size());
  const double xa = X1 + h - 0.04;
  Plot_Group_Begin();
  double vmax = v[0], vmin = v[0];
  for (double x : v) {
    vmax = std::fmax(vmax, x);
    vmin = std::fmin(vmin, x);
  }
  double vr = vmax - vmin;
  if (std::fabs(vr) < 1e-5) {
    v[0] = 0.0;
    v[n - 1] = 0.0;
    // A constant has no range of its own, so the range is stretched to zero: all values 5 give
    // vmin 0, vmax 5 and vr 5. All zeros leave vr at 0, and the polygon and ticks are skipped.
    if (vmax > 0) {
      vmin = 0;
      vr = vmax;
    } else if (vmin < 0) {
      vmax = 0;
      vr = -vmin;
    }
  }
  Signs signs = Signs::Zero;
  if (vmin >= 0 && vmax > 0) signs = Signs::Positive;
  else if (vmax <= 0 && vmin < 0) signs = Signs::Negative;
  else if (vmin < 0 && vmax > 0) signs = Signs::Mixed;

  // kx is paper length per unit of value: a range of 200 across 4 cm gives 0.02. For a vanishing
  // range it stays 1, which avoids dividing by zero.
  double kx = 1.0, w = vr;
  if (std::fabs(vr) >= 1e-5) {
    kx = (X2 - xa) / vr;
    w = vr * kx;
  }
  auto x_of = [&](double value) { return (value - vmin) * kx + xa; };

  Plot_Fill_Pattern(11);
  Line_Width(0.015);
  std::vector<double> px(n + 2), py(n + 2);
  // With mixed signs this is x_of(0). Positive values use the left edge, which stands for vmin, so
  // values from 40 to 50 are filled from 40 and not from 0.
  const double zero_x = signs == Signs::Mixed ? xa - kx * vmin
                        : signs == Signs::Positive ? xa
                                                   : X2;
  px[0] = zero_x;
  py[0] = Y[0];
  for (int i = 0; i < n; ++i) {
    px[i + 1] = x_of(v[i]);
    py[i + 1] = Y[i];
  }
  px[n + 1] = zero_x;
  py[n + 1] = Y[n - 1];
  double minX = px[0], maxX = px[0], minY = py[0], maxY = py[0];
  for (int i = 1; i < n + 2; ++i) {
    minX = std::fmin(minX, px[i]);
    maxX = std::fmax(maxX, px[i]);
    minY = std::fmin(minY, py[i]);
    maxY = std::fmax(maxY, py[i]);
  }
  if (box) {
    minX = xa;
    maxX = X2;
    minY = Y1;
    maxY = Y2;
  }
  if (vr > 1e-5) {
    if (S().fill_patterns) Write_Polygon_Record(n + 2, px.data(), py.data());
    Plot_Polygon_Outline(n + 2, px.data(), py.data());
  }

  Line_Width(0.04);
  if (signs == Signs::Negative)
    Plot_Line(maxX, minY, maxX, maxY);
  else if (signs == Signs::Mixed)
    Plot_Line(minX - kx * vmin, minY, minX - kx * vmin, maxY);
  else
    Plot_Line(minX, minY, minX, maxY);
  Plot_Line(minX, maxY, minX + w, maxY);

  // The scale unit: the leading digit of half the range and its power of ten.
  Line_Width(0.01);
  // A range of 700 gives half 350, reduced to 3.5 with u 100, hence a step of 300. A range of 0.05
  // gives 0.025, raised to 2.5 with two decimals and u 0.01, hence a step of 0.02.
  double half = vr / 2, u = 1.0;
  int decimals = 0;
  if (half > 10) {
    for (int k = 0; half > 10 && k < 10000; ++k) {
      half /= 10;
      u *= 10;
    }
  } else if (half > 1e-7 && half < 1) {
    for (int k = 0; half < 1 && k < 1000; ++k) {
      half *= 10;
      ++decimals;
    }
    u = std::pow(10.0, -decimals);
  }
  S().text_angle = 0.0;
  File_Printf(S().document, " 8 %d\n", 6);
  File_Printf(S().document, " 13 %lf\n", 0.8 * h);

  if (vr > 1e-5) {
    // The cast cuts off the fraction; the small addend keeps a digit that rounding left just under
    // a whole number, such as 2.99999, from dropping to 2.
    const double step = static_cast<int>(half + 0.0001) * u;
    const double eps = step * 1e-9;
    const double ty = maxY + 0.08 + 0.4 * h;
    auto tick = [&](double value) {
      const double x = x_of(value);
      char text[64];
      snprintf(text, sizeof text, "%.*f", decimals, value);
      Plot_Line(x, maxY - 0.06, x, maxY + 0.06);
      Plot_Text_Rotated(x, ty, text);
    };
    // With a zero step the loops below would not end. eps lets a tick that falls on the end of the
    // range survive rounding.
    if (step > 0) {
      if (signs == Signs::Mixed) Plot_Text_Rotated(x_of(0), ty, "0");
      if (signs == Signs::Negative || signs == Signs::Mixed)
        for (int k = 1; -k * step >= vmin - eps; ++k) tick(-k * step);
      // For positive values, multiples up to vmin are passed over: 40 to 50 has step 5 and gets
      // ticks at 45 and 50.
      if (signs == Signs::Positive || signs == Signs::Mixed)
        for (int k = 1; k * step <= vmax + eps; ++k)
          if (signs == Signs::Mixed || k * step > vmin + eps) tick(k * step);
    }
  }

  File_Printf(S().document, " 7 %d\n", 7);
  Plot_Fill_Pattern(0);
  File_Printf(S().document, " 23 %d %d\n", 1, 0);
  const double label_x = signs == Signs::Negative ? maxX + 0.8 * h + 0.04
                         : signs == Signs::Mixed  ? x_of(0) - 0.8 * h - 0.04
                                                  : minX - 0.8 * h - 0.04;
  const double mid = (minY + maxY) / 2;
  if (box) {
    Plot_Text_Middle_Centre_Vertical(label_x, mid, label ? label : "");
  } else {
    File_Printf(S().document, " 13 %lf\n", h);
    double angle = S().angle_sign * kPi / 2;
    while (angle > kTwoPi) angle -= kTwoPi;
    S().text_angle = angle;
    Plot_Text_Rotated(label_x, mid, label ? label : "");
    // The angle is shared drawing state, so it goes back to 0 before the horizontal title is
    // written.
    S().text_angle = 0.0;
  }
  if (title && *title) {
    if (box)
      Plot_Text_Middle_Centre((minX + maxX) / 2, minY - 0.95 * h, title);
    else
      Plot_Text_Rotated((minX + maxX) / 2, minY - 0.95 * h, title);
  }
  Plot_Group_End();
  return 1;
}

// Uses the same left edge as Draw_. The lower limit of 2 also keeps the division by n - 1 in the
// even form valid.
bool Box_Fits(double X1, double Y1, double X2, double Y2, int n, double h) {
  const double xa = X1 + h - 0.04;
  return X2 - xa >= 0.1 && Y2 - Y1 >= 0.1 && n >= 2 && n <= kMaxValues;
}

}  // namespace

int Plot_Value_Distribution(double X1, double Y1, double X2, double Y2, const double* pos,
                            const double* val, int n, const char* label, const char* title,
                            double h) {
  if (n < 1 || !pos || !val) return 0;
  double lo = pos[0], hi = pos[0];
  for (int i = 1; i < n; ++i) {
    lo = std::fmin(lo, pos[i]);
    hi = std::fmax(hi, pos[i]);
  }
  // The title takes its strip from the bottom before the box is checked, so the height test
  // applies to what is left for the figure.
  if (title && *title) Y1 += 1.3 * h;
  const double range = hi - lo;
  if (!(range >= 0.1) || !Box_Fits(X1, Y1, X2, Y2, n, h)) return 0;
  // Positions 0 to 5 in a box 10 cm high give ky 2, so position 3 lies 6 cm above Y1.
  const double ky = (Y2 - Y1) / range;
  std::vector<double> Y(n);
  for (int i = 0; i < n; ++i) Y[i] = pos[i] * ky + Y1;
  return Draw_(X1, Y1, X2, Y2, Y, std::vector<double>(val, val + n), label, title, h, false);
}

int Plot_Value_Distribution_Even(double X1, double Y1, double X2, double Y2, double p0,
                                 double p1, const double* val, int n, const char* label,
                                 const char* title, double h) {
  if (!val) return 0;
  if (title && *title) Y1 += 1.3 * h;
  // p0 and p1 serve this check alone; the stations depend on Y1, Y2 and n.
  if (!(p1 - p0 >= 0.1) || !Box_Fits(X1, Y1, X2, Y2, n, h)) return 0;
  std::vector<double> Y(n);
  for (int i = 0; i < n; ++i) Y[i] = Y1 + i * (Y2 - Y1) / (n - 1);
  return Draw_(X1, Y1, X2, Y2, Y, std::vector<double>(val, val + n), label, title, h, true);
}
