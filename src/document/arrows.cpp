// Arrows and load symbols.

#include "document/arrows.hpp"

#include <cmath>
#include <cstring>

#include "common/geometry/geometry.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"

namespace {

// Writes arrows and load symbols as records to the document held in Grafic_State. Arrow heads and
// line-load arrows start as point arrays with the tip at the origin, which Place_ moves into
// position; span arrows and point loads compute their points directly. Sizes meant for paper are
// divided by a scale from the state to become drawing units. Text is drawn at the text_angle of
// that shared state, so a figure sets the angle before its text call. Larger figures nest the
// groups of the smaller ones they call.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegPerRad = 57.29577951308232;

UVD_Grafic_State& S() { return Grafic_State; }

const char* Text_(const char* t) { return t ? t : ""; }

void Continuous_Line() { File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0); }

// The turned text angle of a direction, below one full turn.
void Text_Angle_Of(double a) {
  // Only the upper side is reduced: with angle_sign 1, a = 6.5 becomes about 0.217, while a
  // negative angle stays as it is.
  double t = a * S().angle_sign;
  while (t > kTwoPi) t -= kTwoPi;
  S().text_angle = t;
}

// Points of an arrow in its own frame (tip at the origin, along +x) turned
// by a and moved to (x, y): tip, two barb ends, tail, root, [text point].
void Place_(double* px, double* py, int n, double x, double y, double a) {
  // The turn comes first, while the tip still lies at the origin, so the tip ends exactly at (x,
  // y) whatever the angle.
  Transform_To_Global(px, py, n, 0.0, 0.0, a, 1.0);
  Transform_To_Global(px, py, n, x, y, 0.0, 1.0);
}

// Relies on the point order tip, two barb ends, tail, root, because the polygon and triangle calls
// read the first three entries as the head. Variants 1 and 2 start the shaft at the root so that
// it does not cross the head; an unknown variant draws nothing.
void Arrow_Body(double* px, double* py, int variant) {
  switch (variant) {
    case 0:
      Plot_Line(px[0], py[0], px[3], py[3]);
      Plot_Line(px[0], py[0], px[1], py[1]);
      Plot_Line(px[0], py[0], px[2], py[2]);
      break;
    case 1:
      Plot_Line(px[4], py[4], px[3], py[3]);
      Plot_Polygon_Outline(3, px, py);
      break;
    case 2:
      Plot_Fill_Pattern(55);
      Plot_Line(px[4], py[4], px[3], py[3]);
      if (S().fill_patterns) Plot_Filled_Triangle(px, py);
      break;
    default: break;
  }
}

// One arrow of a line load: the template of length len turned by turn and
// moved to (x, y); with_text adds the text records and an empty text.
void Load_Arrow(double x, double y, double len, double turn, double h, bool with_text) {
  // For len = 2 the head is 0.3 long and 0.3 wide, the tail lies at -2 and the text point at -2.3.
  // A negative len mirrors the whole template through the tip, which Plot_Line_Load_Varying uses
  // when y runs downward.
  const double a = 0.15 * len;
  double px[6] = {0, -a, -a, -len, -a, -len - a};
  double py[6] = {0, -a / 2, a / 2, 0, 0, 0};
  Place_(px, py, 6, x, y, turn);
  Plot_Group_Begin();
  Plot_Fill_Pattern(55);
  Plot_Line(px[4], py[4], px[3], py[3]);
  if (S().fill_patterns) Plot_Filled_Triangle(px, py);
  if (with_text) {
    File_Printf(S().document, " 13 %lf\n", h);
    File_Printf(S().document, " 8 %d\n", 6);
    S().text_angle = 0.0;
    Plot_Text_Rotated_Aligned(px[5], py[5], 0, 4, "%s", "");
  }
  Plot_Group_End();
}

// Must run before the first arrow: Load_Arrow without text and the closing Load_Box write no 13 or
// 8 record of their own and rely on these.
void Load_Head(double h) {
  File_Printf(S().document, " 4 %d\n", 2);
  Continuous_Line();
  Plot_Fill_Pattern(55);
  File_Printf(S().document, " 13 %lf\n", h);
  File_Printf(S().document, " 8 %d\n", 6);
}

// The load value in a white box centred on (cx, cy).
void Load_Box(double cx, double cy, double h, const char* text) {
  Plot_Fill_Pattern(0);
  const double smax = S().larger_scale;
  // The width grows with the byte count: 8 characters at h = 0.25 and scale 1 give a box 1.5 wide
  // and 0.325 high. Callers draw it last so that it covers the arrows behind it.
  const double wt = static_cast<double>(std::strlen(text)) * h / smax * 0.75;
  const double ht = 1.3 * h / smax;
  Plot_Filled_Rectangle(cx - wt / 2, cy - ht / 2, cx + wt / 2, cy + ht / 2);
  S().text_angle = 0.0;
  Plot_Text_Rotated(cx, cy, text);
}

}  // namespace

void Plot_Arrow_Head(double x, double y, double a, double L, double hl, double hw,
                     int variant) {
  // L is measured from the tip, so it includes the head length hl.
  double px[5] = {0, -hl, -hl, -L, -hl};
  double py[5] = {0, -hw / 2, hw / 2, 0, 0};
  Place_(px, py, 5, x, y, a);
  Plot_Group_Begin();
  Arrow_Body(px, py, variant);
  Plot_Group_End();
}

void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double hl, double hw,
                        int variant) {
  double L = std::hypot(x2 - x1, y2 - y1);
  // The head sits at the first point and the shaft trails back to the second, hence the half turn.
  // From (0, 0) to (3, 4), L is 5 and a about 4.069, which puts the tail at (3, 4).
  double a = std::atan2(y2 - y1, x2 - x1) + kPi;
  Plot_Arrow_Head(x1, y1, a, L, hl, hw, variant);
}

void Plot_Arrow_Labelled(double x, double y, double a, double L, double hl, double hw,
                         int variant, double h, const char* text) {
  if (a < 0.0) {
    double before;
    // Repeats until the angle is no longer negative: -7 becomes -0.717, then 5.566. The sector
    // tests below need this.
    do {
      before = a;
      a += kTwoPi;
    } while (before < -kTwoPi);
  }
  double px[6] = {0, -hl, -hl, -L, -hl, -L - hw};
  double py[6] = {0, -hw / 2, hw / 2, 0, 0, 0};
  Place_(px, py, 6, x, y, a);
  Plot_Group_Begin();
  Arrow_Body(px, py, variant);
  File_Printf(S().document, " 13 %lf\n", h);
  File_Printf(S().document, " 8 %d\n", 6);
  S().text_angle = 0.0;
  int vertical, horizontal;
  // Four sectors, each a quarter turn wide and centred on an axis direction, choose the text
  // alignment. The first and last branches agree because both lie around +x.
  if (a < kPi / 4) {
    vertical = 4; horizontal = 1;
  } else if (a < 3 * kPi / 4) {
    vertical = 2; horizontal = 4;
  } else if (a < 5 * kPi / 4) {
    vertical = 4; horizontal = 3;
  } else if (a < 7 * kPi / 4) {
    vertical = 0; horizontal = 4;
  } else {
    vertical = 4; horizontal = 1;
  }
  Plot_Text_Rotated_Aligned(px[5], py[5], vertical, horizontal, "%s", Text_(text));
  Plot_Group_End();
}

void Plot_Arc_Arrow(double xc, double yc, double r, double a0, double a1, double hl, double hw,
                    int variant, double h, const char* text) {
  Plot_Group_Begin();
  // Radians go in, start and sweep in degrees go out: a0 = 0 and a1 = pi/2 give 0 and 90.
  Plot_Arc(xc, yc, 2 * std::fabs(r), a0 * kDegPerRad, (a1 - a0) * kDegPerRad);
  double ex = xc + r * std::cos(a1), ey = yc + r * std::sin(a1);
  // The tangent at the arc's end for growing angles. The tip is pushed hl along it and the arrow
  // is only hl long, so its tail falls on the end of the arc.
  double d = a1 + kPi / 2;
  Plot_Arrow_Labelled(ex + hl * std::cos(d), ey + hl * std::sin(d), d, hl, hl, hw, variant, h,
                      text);
  Plot_Group_End();
}

void Plot_Span_Arrow(double x1, double y1, double x2, double y2, const char* t_up,
                     const char* t_down) {
  const char* up = Text_(t_up);
  const char* down = Text_(t_down);
  Plot_Group_Begin();
  File_Printf(S().document, " 6 %lf\n", 0.017);
  const double a = Calc_Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const double smax = S().larger_scale;
  const double k = 0.35 / smax;
  // Half the gap left in the line when only the lower text exists, as that text then sits in the
  // line itself. Four characters at scale 1 give 0.25, a gap of 0.5; with an upper text the two
  // halves meet.
  const double g = up[0] == '\0' ? std::strlen(down) * 0.25 / (4.0 * smax) : 0.0;
  Plot_Line(x1, y1, mx - g * c, my - g * s);
  Plot_Line(mx + g * c, my + g * s, x2, y2);
  // The barbs open pi/10, or 18 degrees, to each side of the line.
  const double b = 0.3141592653589793;
  Plot_Line(x1 + k * std::cos(a + b), y1 + k * std::sin(a + b), x1, y1);
  Plot_Line(x1 + k * std::cos(a - b), y1 + k * std::sin(a - b), x1, y1);
  Plot_Line(x2 - k * std::cos(a + b), y2 - k * std::sin(a + b), x2, y2);
  Plot_Line(x2 - k * std::cos(a - b), y2 - k * std::sin(a - b), x2, y2);
  Text_Angle_Of(a);
  File_Printf(S().document, " 13 %lf\n", 0.25);
  // Shifts the upper text at right angles to the line by (-s, c) and the lower one by the opposite
  // amount.
  const double o = 0.2 / S().y_scale;
  Plot_Text_Rotated(mx - o * s, my + o * c, up);
  if (up[0] != '\0')
    Plot_Text_Rotated(mx + o * s, my - o * c, down);
  else
    Plot_Text_Rotated(mx, my, down);
  Plot_Group_End();
}

namespace {

void Point_Load(double x, double y, double L, const char* text, bool vertical) {
  // The sign of lam carries through the head size a, so head, shaft and text point flip together.
  // With L = 2 and y upward, the shaft ends at 2 and the text sits at 2.45 from the tip.
  const double lam = S().y_downward ? -L : L;
  const double a = 0.15 * lam;
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 2);
  Continuous_Line();
  Plot_Fill_Pattern(55);
  double hx[3], hy[3];
  if (vertical) {
    hx[0] = x; hy[0] = y;
    hx[1] = x + a / 2; hy[1] = y + a;
    hx[2] = x - a / 2; hy[2] = y + a;
    Plot_Line(x, y + a, x, y + lam);
  } else {
    hx[0] = x; hy[0] = y;
    hx[1] = x + a; hy[1] = y + a / 2;
    hx[2] = x + a; hy[2] = y - a / 2;
    Plot_Line(x + a, y, x + lam, y);
  }
  if (S().fill_patterns) Plot_Filled_Triangle(hx, hy);
  File_Printf(S().document, " 13 %lf\n", 0.22);
  File_Printf(S().document, " 8 %d\n", 6);
  if (vertical)
    Plot_Text_Rotated_Aligned(x, y + lam + 1.5 * a, 4, 4, "%s", Text_(text));
  else
    Plot_Text_Rotated_Aligned(x + lam + 1.5 * a, y, 2, 4, "%s", Text_(text));
  Plot_Group_End();
}

}  // namespace

void Plot_Point_Load_Vertical(double x, double y, double L, const char* text) {
  Point_Load(x, y, L, text, true);
}

void Plot_Point_Load_Horizontal(double x, double y, double L, const char* text) {
  Point_Load(x, y, L, text, false);
}

void Plot_Line_Load_Uniform(double x1, double y1, double x2, double y2, double L, double h,
                            const char* text) {
  const double dx = x2 - x1;
  // Leaves before the group is opened, so a load without horizontal extent writes nothing.
  if (dx > -1e-5 && dx < 1e-5) return;
  // The small addend keeps a product just below a whole number from being cut down by one. At
  // scale 1, dx = 2 gives n = 10 and so 11 arrows; the minimum of 2 also catches a negative dx.
  int n = static_cast<int>(5.0 * S().larger_scale * dx + 0.0001);
  if (n < 2) n = 2;
  const double sx = dx / n, sy = (y2 - y1) / n;
  Plot_Group_Begin();
  Load_Head(h);
  for (int i = 0; i <= n; ++i)
    Load_Arrow(x1 + i * sx, y1 + i * sy, L, 4.71238898038469, h, true);
  Plot_Line(x1, y1, x2, y2);
  Plot_Line(x1, y1 + L, x2, y2 + L);
  Load_Box((x1 + x2) / 2, (y1 + y2 + L) / 2, h, Text_(text));
  Plot_Group_End();
}

void Plot_Line_Load_Varying(double x1, double y1, double x2, double y2, double L1, double L2,
                            double h, const char* text) {
  const double dx = x2 - x1;
  if (dx > -1e-5 && dx < 1e-5) return;
  int n = static_cast<int>(0.5 * S().larger_scale * dx + 0.0001);
  if (n < 2) n = 2;
  const double sx = dx / n, sy = (y2 - y1) / n;
  const double tau = S().y_downward ? -1.0 : 1.0;
  // Signed arrow length, linear from L1 at i = 0 to L2 at i = n. The line through the tails uses
  // the same function, so it meets the outer arrows.
  auto length = [&](int i) { return tau * (L1 + i * (L2 - L1) / n); };
  Plot_Group_Begin();
  Load_Head(h);
  for (int i = 0; i <= n; ++i)
    Load_Arrow(x1 + i * sx, y1 + i * sy, length(i), -1.5707963267948966, h, false);
  Plot_Line(x1, y1, x2, y2);
  Plot_Line(x1, y1 + length(0), x2, y2 + length(n));
  Load_Box((x1 + x2) / 2, (y1 + y2 + length(n + 1)) / 2, h, Text_(text));
  Plot_Group_End();
}
