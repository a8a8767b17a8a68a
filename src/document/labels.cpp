// Labels and markers.

#include "document/labels.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/geometry/geometry.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "document/vplot.hpp"
#include "document/vplot_internal.hpp"

namespace {

// Draws composite labels into the open drawing by combining line, text and triangle primitives
// with records written straight to its document. Positions arrive in drawing units while sizes are
// paper centimetres, so offsets are divided by the scales in Grafic_State before they are added.
// Apart from the bold text, each label sits between Plot_Group_Begin and Plot_Group_End and sets
// its own line type. The two leader functions share the text trimming and the choice of the
// leader's end point.
constexpr double kTwoPi = 6.283185307179586;

// Bar diameters and steel grades of the reinforcement labels.
const int kBarDiameters[10] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28};
const char kGradeNames[3][14] = {"BSt 220/340", "BSt 420S", "BSt 500S"};

// Short access to the shared drawing state; it is a reference, so assignments such as the text
// angle change the global.
UVD_Grafic_State& S() { return Grafic_State; }

// Ends a dash pattern set earlier, so that the lines that follow are solid.
void Continuous_Line() { File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0); }

// The formatted text (at most 255 characters) without trailing blanks.
int Leader_Format(char* text, size_t size, const char* format, va_list args) {
  // The returned length is taken after trimming, because callers size the shoulder from it; a null
  // format counts as empty text.
  vsnprintf(text, size, format ? format : "", args);
  int n = static_cast<int>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  return n;
}

// The leader from (x0, y0) to the nearer end of the shoulder, and the
// shoulder; true when the leader goes to the far end xe.
bool Leader_And_Shoulder(double x0, double y0, double x1, double y1, double xe) {
  // Squared distances are enough for comparing. With x0 = 20, x1 = 12 and xe = 16 the far end
  // wins, as 16 is less than 64 and the height term is equal in both; a tie goes to x1.
  double de = (xe - x0) * (xe - x0) + (y1 - y0) * (y1 - y0);
  double d1 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
  bool far = de < d1;
  Plot_Line(x0, y0, far ? xe : x1, y1);
  Plot_Line(x1, y1, xe, y1);
  return far;
}

}  // namespace

void Plot_Bar_Label(double x1, double y1, double x2, double y2, double size, int grade,
                    int diameter_index, double spacing, double area, double c, double v,
                    int position) {
  // Compares squares, 25 being 5 units squared. Both checks come before the group is opened, so a
  // rejected label leaves no half-written group, and the second keeps the table indexes in range.
  if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < 25.0) return;
  if (grade < 0 || grade > 2 || diameter_index < 0 || diameter_index > 9) return;
  const double sx = S().x_scale, sy = S().y_scale;
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 1);
  Continuous_Line();
  const double a = Calc_Direction_Angle(x1, y1, x2, y2);
  const double ca = std::cos(a), sa = std::sin(a);
  const double nx = -sa, ny = ca;
  const double e = size;
  // The dimension line runs past both points by size in paper centimetres.
  Plot_Line(x1 - e * ca / sx, y1 - e * sa / sy, x2 + e * ca / sx, y2 + e * sa / sy);
  const double px[2] = {x1, x2}, py[2] = {y1, y2};
  // The cross lines reach 6 sizes to the side of the area and diameter texts and 4.4 sizes to the
  // other, spanning the text rows placed at 4.8 and 4.0 sizes below.
  for (int i = 0; i < 2; ++i)
    Plot_Line(px[i] + 6 * e * (-sa / sx), py[i] + 6 * e * (ca / sy),
              px[i] - 4.4 * e * (-sa / sx), py[i] - 4.4 * e * (ca / sy));
  // Half length of the slanted tick at 45 degrees to the line: 0.5657 * 1.5 = 0.8485 sizes, which
  // is 0.6 sizes along the line and 0.6 across it.
  const double k = e * 0.5656854249492381 * 1.5;
  const double tx = std::cos(a + kTwoPi / 8) * k / sx, ty = std::sin(a + kTwoPi / 8) * k / sy;
  for (int i = 0; i < 2; ++i) Plot_Line(px[i] - tx, py[i] - ty, px[i] + tx, py[i] + ty);

  double angle = a * S().angle_sign;
  while (angle > kTwoPi) angle -= kTwoPi;
  S().text_angle = angle;
  File_Printf(S().document, " 13 %lf\n", 2.1 * size);
  File_Printf(S().document, " 8 %d\n", 6);
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  char text[128];
  snprintf(text, sizeof text, "%5.2f %s", area, "cm²"_cp);
  Plot_Text_Rotated(mx + 1.6 * e / sy * nx, my + 1.6 * e / sy * ny, text);
  const double Tx = mx + 4.8 * e / sy * nx, Ty = my + 4.8 * e / sy * ny;
  // This record takes paper centimetres, so the drawing coordinates are multiplied by the scales
  // here, whereas Plot_Text_Rotated gets drawing units.
  File_Printf(S().document, " 27 %.1f %.1f %%FONT%%\\%s\n", sx * Tx - 8.48 * e, sy * Ty + 1.3 * e,
              "DURCHM.OCM");
  snprintf(text, sizeof text, "   %d/%4.1f", kBarDiameters[diameter_index], spacing);
  Plot_Text_Rotated(Tx, Ty, text);
  File_Printf(S().document, " 13 %lf\n", 1.8 * size);
  // c is converted from metres: 0.03 prints as C=3cm.
  snprintf(text, sizeof text, "C=%.0fcm V=%.0f", c * 100, v);
  Plot_Text_Rotated(mx - 1.6 * e / sy * nx, my - 1.6 * e / sy * ny, text);
  // Positions below 1 mean no number, and only the grade is printed.
  if (position >= 1)
    snprintf(text, sizeof text, "%s Nr. %i", kGradeNames[grade], position);
  else
    snprintf(text, sizeof text, "%s", kGradeNames[grade]);
  Plot_Text_Rotated(mx - 4.0 * e / sy * nx, my - 4.0 * e / sy * ny, text);
  Plot_Group_End();
}

// The sign of d picks the side of the line on which the end marks stand, and their length is twice
// d on paper. A null name drops the mark at that end; an empty name keeps the mark but prints no
// text.
void Plot_Section_Line(double x1, double y1, double x2, double y2, double d, const char* name1,
                       const char* name2) {
  const double sx = S().x_scale, sy = S().y_scale;
  Plot_Group_Begin();
  File_Printf(S().document, " 6 %lf\n", 0.025);
  File_Printf(S().document, " 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
  const double a = Calc_Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double qx[2] = {x1 + 2 * d * (-s / sx), x2 + 2 * d * (-s / sx)};
  const double qy[2] = {y1 + 2 * d * (c / sy), y2 + 2 * d * (c / sy)};
  const char* names[2] = {name1, name2};
  if (name1) Plot_Line(qx[0], qy[0], x1, y1);
  Plot_Line(x1, y1, x2, y2);
  if (name2) Plot_Line(x2, y2, qx[1], qy[1]);
  // The triangle has its tip at the outer end of the mark and its other corners 60 and 120 degrees
  // from the line direction, giving equal sides of 0.26 cm. Negating the length for positive d
  // turns it back towards the line on either side.
  double t = 0.26 / S().larger_scale;
  if (d > 0) t = -t;
  Plot_Fill_Pattern(64);
  // The dash pattern must end before the triangles and names are drawn.
  Continuous_Line();
  if (S().fill_patterns)
    for (int i = 0; i < 2; ++i) {
      if (!names[i]) continue;
      double tx[3] = {qx[i], qx[i] + t * std::cos(a + 2.0943951023931953),
                      qx[i] + t * std::cos(a + 1.0471975511965979)};
      double ty[3] = {qy[i], qy[i] + t * std::sin(a + 2.0943951023931953),
                      qy[i] + t * std::sin(a + 1.0471975511965979)};
      Plot_Filled_Triangle(tx, ty);
    }
  File_Printf(S().document, " 13 %lf\n", 0.25);
  File_Printf(S().document, " 8 %d\n", 6);
  for (int i = 0; i < 2; ++i) {
    if (!names[i] || names[i][0] == '\0') continue;
    // Pushes the name outwards beyond the mark, further for longer names: two characters give 2.5
    // * 0.25 / 2.7, about 0.23 cm on paper.
    double L = (static_cast<double>(std::strlen(names[i])) + 0.5) * 0.25 / (2.7 * sx);
    if (d < 0) L = -L;
    Plot_Text_Rotated(qx[i] + L * (-s), qy[i] + L * c, names[i]);
  }
  Plot_Group_End();
}

void Plot_Text_Bold(double x, double y, const char* text) {
  VP_Group_Open();
  const double dx = 0.01 / S().x_scale, dy = 0.01 / S().y_scale;
  Plot_Text(x, y, text);
  Plot_Text(x + dx, y, text);
  Plot_Text(x, y + dy, text);
  Plot_Text(x + dx, y + dy, text);
  VP_Group_Close();
}

void Plot_Leader_Text(double x0, double y0, double x1, double y1, double h, const char* format,
                      ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  const int n = Leader_Format(text, sizeof text, format, args);
  va_end(args);
  const double sy = S().y_scale;
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 1);
  Continuous_Line();
  // One h per character plus one spare: 9 characters with h 0.25 and scale 0.5 give a shoulder of
  // 5 units. Empty text still leaves a shoulder one h long.
  const double xe = x1 + (n + 1) * h / sy;
  if (S().vp_stream) {
    FigScope_Set_Line_Type(0);
    FigScope_Set_Pen(0);
    FigScope_Set_Filling(5);
    FigScope_Set_Font(4);
  }
  const bool far = Leader_And_Shoulder(x0, y0, x1, y1, xe);
  // Where y grows downwards the offset changes sign, so the text stays above the shoulder.
  const double hs = S().y_downward ? -h : h;
  const double ty = y1 + 0.2 * hs / sy;
  // The text is anchored 0.6 h inside whichever end the leader reaches, with the alignment
  // switched to match.
  if (far)
    Plot_Text_Rotated_Aligned(xe - 0.6 * h / sy, ty, 2, 1, "%s", text);
  else
    Plot_Text_Rotated_Aligned(x1 + 0.6 * h / sy, ty, 2, 3, "%s", text);
  Plot_Group_End();
}

// A nonzero no_flag leaves the triangle out, while the shoulder keeps its length. The text starts
// at x1 whichever end the leader reaches, because the triangle is placed after it.
void Plot_Leader_Text_Flag(double x0, double y0, double x1, double y1, int no_flag, double h,
                           const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  const int n = Leader_Format(text, sizeof text, format, args);
  va_end(args);
  const double sy = S().y_scale;
  Plot_Group_Begin();
  File_Printf(S().document, " 4 %d\n", 1);
  Continuous_Line();
  File_Printf(S().document, " 13 %lf\n", h);
  const double xe = x1 + 0.82 * h * (n + 2) / sy;
  Leader_And_Shoulder(x0, y0, x1, y1, xe);
  const double hs = S().y_downward ? -h : h;
  const double ty = y1 + 0.2 * hs / sy;
  Plot_Text_Rotated_Aligned(x1 + 0.1 * h / sy, ty, 2, 3, "%s", text);
  Plot_Fill_Pattern(1);
  // Right-angled triangle with both legs h long, standing on the text's base height; its start
  // moves 0.96 h to the right per character.
  double tx[3] = {x1 + 0.96 * h * n / sy, 0, 0};
  tx[1] = tx[0] + h / sy;
  tx[2] = tx[0];
  double tyy[3] = {ty, ty, ty + hs / sy};
  if (!no_flag) {
    if (S().vp_stream) FigScope_Set_Filling(0);
    // Filling depends on the pattern setting; the outline drawn afterwards does not, so the flag
    // shows either way.
    if (S().fill_patterns) Plot_Filled_Triangle(tx, tyy);
  }
  File_Printf(S().document, " 4 %d\n", 2);
  if (!no_flag) {
    Plot_Line(tx[0], tyy[0], tx[1], tyy[1]);
    Plot_Line(tx[1], tyy[1], tx[2], tyy[2]);
    Plot_Line(tx[0], tyy[0], tx[2], tyy[2]);
  }
  Plot_Group_End();
}
