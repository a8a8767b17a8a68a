/*
 * Converts world coordinates to pixels and draws lines, fills, texts and dimensions at once
 * through the px calls. The world functions share the state T, so the transform, width and style
 * must be set before drawing and last until changed. To_Screen applies the transform and To_Pixel
 * rounds its result; outlines such as rectangles, circles and polygons then pass through Draw_Line
 * to Line_Px, while polygon fills go through Fill_World. Arrows, axis crosses and dimensions are
 * composed from these steps. The functions at the end take pixel positions or colours directly and
 * do not use T.
 */
#include "dialogs/draw_prims.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/colour.hpp"
#include "common/geometry/geometry.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "host/graphics.h"

namespace {

// The defaults map world units one to one onto pixels. The angle is in radians. Both scales must
// be nonzero for Draw_Screen_To_World and Draw_Dimension, which divide by them. Width and style
// are not touched by Set_Draw_Transform.
struct Draw_Transform {
  double origin_x = 0.0, origin_y = 0.0;
  double angle = 0.0;
  double x_scale = 1.0, y_scale = 1.0;
  int width = 1;
  int style = 0;
};
Draw_Transform T;

constexpr double kPi = 3.14159265358979323846;
// Five degrees in radians; 72 such steps close a full circle.
constexpr double kStep5 = 5.0 * kPi / 180.0;

// The cast alone would cut toward zero; the signed half makes 2.5 become 3 and -2.5 become -3.
int Rnd(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }

// The turn comes before the scaling, so each scale acts along a screen axis. With origin 0, an
// angle of 90 degrees and both scales 10, the point (2, 1) lands at about (10, -20).
void To_Screen(double x, double y, double* X, double* Y) {
  const double c = std::cos(T.angle), s = std::sin(T.angle);
  const double u = x - T.origin_x, v = y - T.origin_y;
  *X = (c * u + s * v) * T.x_scale;
  *Y = (c * v - s * u) * T.y_scale;
}

void To_Pixel(double x, double y, int* X, int* Y) {
  double sx, sy;
  To_Screen(x, y, &sx, &sy);
  *X = Rnd(sx);
  *Y = Rnd(sy);
}

// The line rule between two pixels.
void Line_Px(int x1, int y1, int x2, int y2) {
  if (T.width <= 0) return;
  if (T.width == 1) {
    pxLine(x1, y1, x2, y2);
    return;
  }
  // Above width 3 the line style is not applied by copies; the thick line call is used whatever
  // the style.
  if (T.style == 0 || T.width > 3) {
    pxTkLn(x1, y1, x2, y2, T.width);
    return;
  }
  // Copies of a mostly horizontal line are shifted vertically, others sideways, so that they lie
  // beside each other instead of overlapping along the line. An exact diagonal counts as steep.
  const bool flat = std::abs(x2 - x1) > std::abs(y2 - y1);
  // Width 2 draws offsets 1 and 0, width 3 draws 1, 0 and -1.
  for (int k = 1; k >= (T.width == 2 ? 0 : -1); --k) {
    Set_Draw_Line_Style(T.style);
    if (flat)
      pxLine(x1, y1 + k, x2, y2 + k);
    else
      pxLine(x1 + k, y1, x2 + k, y2);
  }
}

// pxFill of world points, converted and rounded.
void Fill_World(int n, const double* xs, const double* ys) {
  // A negative n must stop here, since the cast to size_t would turn it into a huge vector size.
  if (n <= 0) return;
  std::vector<int> X(static_cast<std::size_t>(n)), Y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) To_Pixel(xs[i], ys[i], &X[i], &Y[i]);
  pxFill(n, X.data(), Y.data());
}

}  // namespace

// ---- transform, width and style ---------------------------------------------

void Set_Draw_Transform(double origin_x, double origin_y, double angle, double x_scale,
                        double y_scale) {
  T.origin_x = origin_x;
  T.origin_y = origin_y;
  T.angle = angle;
  T.x_scale = x_scale;
  T.y_scale = y_scale;
}

double Get_Draw_Scale_X() { return T.x_scale; }
double Get_Draw_Scale_Y() { return T.y_scale; }

void Draw_World_To_Screen(double* x, double* y) {
  if (x && y) {
    // To_Screen takes its input by value, so writing the results back into the same variables is
    // fine.
    To_Screen(*x, *y, x, y);
  } else if (x) {
    *x *= T.x_scale;
  } else if (y) {
    *y *= T.y_scale;
  }
}

// Undoes To_Screen in reverse order: scale, turn, origin. Both inputs are read into p and q before
// either is overwritten. With the 90 degree example, (10, -20) gives p = 1, q = -2 and returns to
// (2, 1). A single null pointer makes this do nothing, unlike Draw_World_To_Screen.
void Draw_Screen_To_World(double* x, double* y) {
  if (!x || !y) return;
  const double c = std::cos(T.angle), s = std::sin(T.angle);
  const double p = *x / T.x_scale, q = *y / T.y_scale;
  *x = c * p - s * q + T.origin_x;
  *y = s * p + c * q + T.origin_y;
}

// Both ends are converted because the scales may differ. From (0, 0) to (3, 4) with scales 10 and
// 20 and no turn, the result is the length of (30, 80), about 85.4.
double Draw_Screen_Distance(double x1, double y1, double x2, double y2) {
  double X1, Y1, X2, Y2;
  To_Screen(x1, y1, &X1, &Y1);
  To_Screen(x2, y2, &X2, &Y2);
  return std::hypot(X2 - X1, Y2 - Y1);
}

void Set_Draw_Width(int width) { T.width = width; }

// T.style and the library's own style have to agree: Line_Px chooses its method from the first,
// while pxLine draws with the second. Calling pxSLn elsewhere would leave them apart.
void Set_Draw_Line_Style(int style) {
  T.style = style;
  pxSLn(style);
}

int Get_Draw_Line_Style() { return T.style; }

void Set_Fill_Dots() {
  int rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = (i % 2 == 0) ? 0x5555 : 0x0000;
  pxSUFA(rows);
}

void Set_Fill_Waves() {
  static const int kWave[4] = {0x0810, 0x0660, 0x9189, 0x6006};
  int rows[16];
  // The four rows repeat four times to fill the 16 that pxSUFA is given.
  for (int i = 0; i < 16; ++i) rows[i] = kWave[i % 4];
  pxSUFA(rows);
}

void Set_Fill_Stripes() {
  int rows[16];
  for (int& r : rows) r = 0x1111;
  pxSUFA(rows);
}

// ---- world primitives --------------------------------------------------------

void Draw_Dot(double x, double y) {
  double X, Y;
  To_Screen(x, y, &X, &Y);
  // Widths up to 2 give a radius of at most 1 and a single dot; width 3 rounds 1.5 up to 2 and
  // gets the polygon. Width 0 still draws a dot, although it suppresses lines.
  const int r = Rnd(T.width / 2.0);
  if (r <= 1) {
    pxDot(static_cast<int>(X), static_cast<int>(Y));
    return;
  }
  int xs[72], ys[72];
  for (int i = 0; i < 72; ++i) {
    // The outline is built in pixels after the transform, so the dot stays round even when the two
    // scales differ.
    xs[i] = Rnd(X + r * std::cos(kStep5 * i));
    ys[i] = Rnd(Y + r * std::sin(kStep5 * i));
  }
  pxFill(72, xs, ys);
}

void Draw_Line(double x1, double y1, double x2, double y2) {
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  Line_Px(X1, Y1, X2, Y2);
}

void Draw_Band(double x1, double y1, double x2, double y2, double width, const int* pattern) {
  const double dx = x2 - x1;
  // Values for a vertical segment, kept when dx is too small to divide by.
  double s = 1.0, c = std::cos(kPi / 2.0);
  if (std::fabs(dx) >= 1e-5) {
    const double phi = std::atan((y2 - y1) / dx);
    s = std::sin(phi);
    c = std::cos(phi);
  }
  // (-a, b) is half the width at right angles to the segment. From (0, 0) to (4, 0) with width 2,
  // a is 0 and b is 1, giving corners at y = 1 and y = -1. The sign of the direction does not
  // matter because both sides are offset equally.
  const double a = s * width / 2.0, b = c * width / 2.0;
  const double xs[4] = {x1 - a, x2 - a, x2 + a, x1 + a};
  const double ys[4] = {y1 + b, y2 + b, y2 - b, y1 - b};
  if (pattern) pxSUFA(pattern);
  Fill_World(4, xs, ys);
  // Runs only after a pattern was set here; with a null pattern the current fill setting is left
  // alone.
  if (pattern) pxSFA(0);
}

void Draw_Rect(double x1, double y1, double x2, double y2) {
  Draw_Line(x1, y1, x2, y1);
  Draw_Line(x2, y1, x2, y2);
  Draw_Line(x2, y2, x1, y2);
  Draw_Line(x1, y2, x1, y1);
}

void Draw_Centred_Rect(double cx, double cy, double w, double h) {
  Draw_Rect(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
}

// Only two opposite corners are converted, so the filled area follows the screen axes. Draw_Rect
// converts all four corners and therefore turns with the transform.
void Draw_Filled_Rect(double x1, double y1, double x2, double y2) {
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  pxRect(X1, Y1, X2, Y2);
}

void Draw_Filled_Centred_Rect(double cx, double cy, double w, double h) {
  Draw_Filled_Rect(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
}

void Draw_Cleared_Rect(double x1, double y1, double x2, double y2) {
  // The current colour is saved because pxFgc changes it for all later drawing.
  const int old = pxQFgc();
  pxFgc(-1);
  Draw_Filled_Rect(x1, y1, x2, y2);
  pxFgc(old);
}

namespace {
// The points are in world units, so unequal scales turn the circle into an ellipse. The start
// point is not repeated at the end; Draw_Circle joins point 71 to point 0 through the modulo.
void Circle_Points(double cx, double cy, double r, double* xs, double* ys) {
  for (int i = 0; i < 72; ++i) {
    xs[i] = cx + r * std::cos(kStep5 * i);
    ys[i] = cy + r * std::sin(kStep5 * i);
  }
}
}  // namespace

void Draw_Circle(double cx, double cy, double r) {
  double xs[72], ys[72];
  Circle_Points(cx, cy, r, xs, ys);
  for (int i = 0; i < 72; ++i) Draw_Line(xs[i], ys[i], xs[(i + 1) % 72], ys[(i + 1) % 72]);
}

void Draw_Disc(double cx, double cy, double r) {
  double xs[72], ys[72];
  Circle_Points(cx, cy, r, xs, ys);
  Fill_World(72, xs, ys);
}

void Draw_Polygon(int n, const double* xs, const double* ys) {
  if (n <= 0 || !xs || !ys) return;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    Draw_Line(xs[i], ys[i], xs[j], ys[j]);
  }
}

void Draw_Filled_Polygon(int n, const double* xs, const double* ys) {
  if (n <= 0 || !xs || !ys) return;
  Fill_World(n, xs, ys);
}

void Draw_Arrow(double x1, double y1, double x2, double y2, double head_length,
                double head_width, int filled) {
  const double d = std::hypot(x2 - x1, y2 - y1);
  // An arrow of length 5 with a 10 by 8 head gets L = 5 and W = 5, so the head never reaches
  // behind the start.
  const double L = std::min(d, head_length);
  const double W = std::min(L, head_width);
  const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
  // Both head corners begin at the tip, are turned into a frame along the arrow, moved back by L
  // and sideways by half of W, and turned back. The two transforms must use the same angle and
  // origin to cancel out.
  double hx[2] = {x2, x2}, hy[2] = {y2, y2};
  Transform_To_Local(hx, hy, 2, 0.0, 0.0, phi, 1.0);
  hx[0] -= L, hy[0] -= W / 2.0;
  hx[1] -= L, hy[1] += W / 2.0;
  Transform_To_Global(hx, hy, 2, 0.0, 0.0, phi, 1.0);
  Draw_Line(x1, y1, x2, y2);
  if (filled == 1) {
    const double xs[3] = {x2, hx[0], hx[1]}, ys[3] = {y2, hy[0], hy[1]};
    Fill_World(3, xs, ys);
  } else {
    Draw_Line(hx[0], hy[0], x2, y2);
    Draw_Line(hx[1], hy[1], x2, y2);
  }
}

void Draw_Axis_Cross(double origin_x, double origin_y, const char* x_label, const char* y_label,
                     double x_length, double y_length, double angle, double scale) {
  if (scale == 0.0) return;
  // s is the world length of one pixel. At scale 50 it is 0.02, so an x_length of 100 becomes 2
  // world units and the 10 pixel head becomes 0.2.
  const double s = 1.0 / scale, h = 10.0 * s;
  double px[2] = {0.0, x_length * s}, py[2] = {0.0, y_length * s};
  Transform_To_Global(px, py, 2, origin_x, origin_y, angle, 1.0);
  Draw_Arrow(px[0], py[0], px[1], py[0], h, 0.8 * h, 1);
  Draw_Arrow(px[0], py[0], px[0], py[1], h, 0.8 * h, 1);
  Pop_RFont(0x1000);
  int X, Y;
  if (y_label) {
    To_Pixel(px[0] + 0.6 * h, py[1], &X, &Y);
    pxText(X, Y, y_label, -1);
  }
  if (x_label) {
    To_Pixel(px[1], py[0] - 0.6 * h, &X, &Y);
    pxText(X, Y, x_label, -1);
  }
  Push_RFont();
}

namespace {
// Returning 0 for a missing text lets Draw_Dimension add both widths without further checks.
double Vector_Text_Width(const char* text) {
  if (!text || !*text) return 0.0;
  return pxQGTX(text, static_cast<int>(std::strlen(text)));
}
}  // namespace

void Draw_Dimension(int mode, double x1, double y1, double x2, double y2, const char* text,
                    const char* small_text, double extension) {
  // The widths depend on the character settings, so each text is measured at its own height, 12.0
  // and 8.4, and the same heights are set again before drawing.
  pxExpF(0.7);
  pxSpac(0.1);
  pxOrnt(0.0, 0);
  pxChH(12.0);
  double width = Vector_Text_Width(text);
  pxChH(8.4);
  width += Vector_Text_Width(small_text);

  if (mode == 0) {
    // Turns a pixel offset into a world y. With origin 3 and scale -50, an offset of 20 becomes
    // 2.6.
    y1 = T.origin_y + y1 / T.y_scale;
    y2 = T.origin_y + y2 / T.y_scale;
  } else if (mode == 1) {
    x1 = T.origin_x + x1 / T.x_scale;
    x2 = T.origin_x + x2 / T.x_scale;
  }
  const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
  double rx[2] = {x1, x2}, ry[2] = {y1, y2};
  Transform_To_Local(rx, ry, 2, 0.0, 0.0, phi, 1.0);
  const double X1 = rx[0], X2 = rx[1], Y = ry[0];
  // A mirrored axis has a negative scale; the absolute values keep the pixel sizes below positive.
  const double ay = std::fabs(T.y_scale), ax = std::fabs(T.x_scale);
  const double e = extension / ay, t = 5.0 / ax;
  // The sign makes the dimension line overshoot outward at both ends, whichever end has the larger
  // local x.
  const double sg = X2 - X1 >= 0.0 ? 1.0 : -1.0;
  const double mx = (X1 + X2) / 2.0, my = Y + 10.0 / ay;
  // Dimension line, two extension lines, text anchor, small-text anchor.
  double xs[8] = {X1 - sg * t, X2 + sg * t, X1, X1, X2, X2, mx, mx - sg * (width / 2.0) / ax};
  double ys[8] = {Y, Y, Y - t, Y + e, Y - t, Y + e, my, my + sg * e / 2.0};
  Transform_To_Global(xs, ys, 8, 0.0, 0.0, phi, 1.0);
  int X[8], Yp[8];
  for (int i = 0; i < 8; ++i) To_Pixel(xs[i], ys[i], &X[i], &Yp[i]);
  // Three pairs form the lines; entries 6 and 7 are text anchors and are left out. pxLine is
  // called directly, so T.width has no effect here.
  for (int i = 0; i < 6; i += 2) pxLine(X[i], Yp[i], X[i + 1], Yp[i + 1]);
  pxOrnt(kPi - phi, 0);
  pxChH(12.0);
  if (text && *text)
    pxGBTt(X[6], Yp[6], X[6], Yp[6], text, static_cast<int>(std::strlen(text)), 210);
  pxChH(8.4);
  if (small_text && *small_text)
    pxGBTt(X[7], Yp[7], X[7], Yp[7], small_text, static_cast<int>(std::strlen(small_text)), 210);
}

// Splits a length into whole centimetres and a separate small 5 for a half. 0.125 gives "12" and
// "5", 0.128 gives "13" alone. From 1.0 on the main text stays in metres: 2.375 gives "2.37" and
// "5", 2.378 gives "2.38".
bool Length_Label_Texts(double length, char* text, char* small_text, int n) {
  if (!text || !small_text || n < 1) return false;
  // Both texts are emptied before the length test, so a too short length leaves valid empty
  // strings.
  text[0] = small_text[0] = '\0';
  const double d = Round_Decimals(length, 3);
  if (d < 0.01) return false;
  const double c = 100.0 * d;
  // The small addition catches products just below a whole number: 100 times 0.29 comes out
  // slightly under 29 and would otherwise be cut to 28.
  int whole = static_cast<int>(c + 0.0001);
  const double f = c - whole;
  const double f2 = Round_Decimals(f, 2);
  // After rounding to three decimals the fraction comes in tenths: 0.3 to 0.7 count as a half,
  // less is dropped, and more rounds up.
  const bool half = f2 >= 0.25 && f2 < 0.74999;
  const std::size_t size = static_cast<std::size_t>(n);
  if (d < 1.0) {
    if (half)
      std::snprintf(text, size, "%d", whole);
    else
      std::snprintf(text, size, "%.0f", c);
  } else {
    if (Round_Decimals(f - 0.75, 2) >= 0.0) ++whole;
    std::snprintf(text, size, "%.2f", whole * 0.01);
  }
  if (half) std::snprintf(small_text, size, "5");
  return true;
}

void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2,
                           double extension) {
  char text[64], small_text[64];
  // The length is taken from the raw arguments, before any mode conversion. In mode 0 the two y
  // values, and in mode 1 the two x values, must therefore be equal so that the pixel offsets
  // cancel.
  if (!Length_Label_Texts(std::hypot(x2 - x1, y2 - y1), text, small_text, 64)) return;
  Draw_Dimension(mode, x1, y1, x2, y2, text, small_text, extension);
}

// ---- texts at world points ------------------------------------------------

namespace {
// Bold is made by drawing the text twice, dx pixels apart. Null returns before Pop_RFont, which
// keeps the font calls paired.
void Text_Px(double x, double y, const char* text, int font, int copies, int dx) {
  if (!text) return;
  int X, Y;
  To_Pixel(x, y, &X, &Y);
  Pop_RFont(font);
  for (int i = 0; i < copies; ++i) pxText(X + dx * i, Y, text, -1);
  Push_RFont();
}
}  // namespace

void Draw_Text_At(double x, double y, const char* text, int font, int bold) {
  Text_Px(x, y, text, font, bold ? 2 : 1, 1);
}

void Draw_Plain_Text_At(double x, double y, const char* text, int font) {
  Text_Px(x, y, text, font, 1, 0);
}

void Draw_Bold_Text_At(double x, double y, const char* text, int font) {
  Text_Px(x, y, text, font, 2, 1);
}

void Draw_Right_Text_At(double x, double y, const char* text, int font) {
  if (!text) return;
  const bool bold = (font & 0x10000) != 0;
  // The width is measured without the bold bit, and the start is corrected instead: with X = 100
  // and a width of 30, bold text starts at 70 and other text at 72.
  const int w = Get_Text_Width_In_Font(text, font & ~0x10000);
  int X, Y;
  To_Pixel(x, y, &X, &Y);
  Pop_RFont(font);
  pxText(X - w + (bold ? 0 : 2), Y, text, -1);
  Push_RFont();
}

// Centre and middle, both 4, give 200 + 2 + 8 = 210, the code Draw_Dimension passes for its
// labels.
int Draw_Aligned_Text_Code(int vmode, int hmode) {
  const int horizontal = hmode == 1 ? 4 : hmode == 4 ? 2 : 1;
  const int vertical = vmode == 0 ? 0 : vmode == 4 ? 8 : 24;
  return 200 + horizontal + vertical;
}

void Draw_Aligned_Text_At(double x, double y, const char* text, int font, int vmode, int hmode) {
  if (!text) return;
  int X, Y;
  To_Pixel(x, y, &X, &Y);
  Pop_RFont(font);
  // The alignment works inside a box reaching 5 pixels to each side of the point, so left, right,
  // top and bottom texts are placed from the box edges, not from the point itself.
  pxBTxt(X - 5, Y - 5, X + 5, Y + 5, text, -1, Draw_Aligned_Text_Code(vmode, hmode));
  Push_RFont();
}

// ---- screen operations -------------------------------------------------------

void Draw_Colour_Bar(int x, int y, double value, int colour) {
  pxFgc(colour);
  // The right edge is cut to a whole pixel: x = 10 and value 2.55 give 30.
  pxRect(x - 1, y + 3, static_cast<int>(x + 8.0 * value), y - 10);
}

void Draw_Value_Bar(int x, int y, double value) {
  // Needed because Draw_Colour_Bar leaves its own colour set.
  const int old = pxQFgc();
  Draw_Colour_Bar(x, y, value, GetQMTColor(-1));
  pxFgc(old);
}

void Draw_Colour_Text(int x, int y, const char* text, int font, int colour) {
  if (!text) return;
  const int old = pxQFgc();
  Pop_RFont(font);
  pxFgc(colour);
  pxText(x, y, text, -1);
  Push_RFont();
  pxFgc(old);
}

void Draw_State_Text(int x, int y, const char* text, int font, int state) {
  Draw_Colour_Text(x, y, text, font, state == -1 ? -6 : state == 0 ? -1 : -9);
}

int Font_Text_Width(const char* text, int font) {
  int extra = 0;
  if (font & 0x10000) {
    font &= ~0x10000;
    extra = 2;
  }
  // A measured width of 40 gives 43, or 45 with the bold bit.
  return Get_Text_Width_In_Font(text, font) + 3 + extra;
}

int Lighten_Colour(int colour, double percent) {
  int r, g, b;
  pxQCR(colour, &r, &g, &b);
  Lighten_RGB(&r, &g, &b, percent);
  // Keeps each channel within 0 to 255 for any percentage before the palette lookup; 280 becomes
  // 255.
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return Nearest_RGB_Color(clamp(r), clamp(g), clamp(b));
}
