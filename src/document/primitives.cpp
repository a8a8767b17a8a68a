// Drawing primitives.

#include "document/primitives.hpp"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/textblocks.hpp"
#include "document/vplot_internal.hpp"
#include "common/workfiles.hpp"
#include "host/layout.h"

namespace {

// Turns plot calls given in drawing units into text records of the open document and, for many
// figures, into entities of the vector plot file. A typical call widens the extents, converts its
// points to paper coordinates with P_ (turned and scaled) or Q_ (scaled), builds a record and
// writes it; the vector plot calls mostly get points from T_, turned but not scaled. Document,
// rotation, scales, directions and extents come from the shared Grafic_State, so a drawing has to
// be set up there first. The record text is built in one static string, so a record must be
// finished before the next one starts, and the functions must not run in two threads at once.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadPerDeg = 0.017453292519943295;
constexpr double kDegPerRad = 57.29577951308232;

UVD_Grafic_State& S() { return Grafic_State; }

// The extents are kept as lowest x, lowest y, highest x, highest y. They take coordinates before
// rotation and scaling, and only ever grow here.
void Widen_(double x, double y) {
  double* e = S().extents;
  if (x < e[0]) e[0] = x;
  if (y < e[1]) e[1] = y;
  if (x > e[2]) e[2] = x;
  if (y > e[3]) e[3] = y;
}

// P(x, y): turned by the rotation, then scaled.
void P_(double x, double y, double* px, double* py) { World_To_Paper(x, y, px, py); }

// The turned point in drawing units (the vector plot file's coordinates).
void T_(double x, double y, double* tx, double* ty) {
  // The point turns clockwise for a positive rotation: at 90 degrees c is 0 and s is 1, so (1, 0)
  // becomes (0, -1).
  double c, s;
  Rotation_Cos_Sin(&c, &s);
  *tx = x * c + y * s;
  *ty = y * c - x * s;
}

// Q(x, y): scaled without turning.
void Q_(double x, double y, double* qx, double* qy) {
  *qx = x * S().x_scale;
  *qy = y * S().y_scale;
}

// A circle is passed as a boundary of a single point, its centre, with the radius as the last
// member. The radius stays in drawing units because T_ does not scale.
void VP_Circle(double cx, double cy, double r) {
  if (!VP_Open() || S().vp_filling < 0) return;
  double tx, ty;
  T_(cx, cy, &tx, &ty);
  VP_Group_Open();
  VP_Boundary b{1, &tx, &ty, VP_Edge::Plain, r};
  VP_Area(&b, 1);
  VP_Group_Close();
}

double Text_Degrees() { return (S().rotation + S().text_angle) * kDegPerRad; }

// Translates the vertical and horizontal codes into a position laid out like a number pad.
// Vertical 4 with horizontal 1 gives row 1, column 2 and so 6; an unknown code in either direction
// gives 5, the middle.
int VP_Alignment(int vertical, int horizontal) {
  int row = vertical == 2 ? 0 : (vertical == 4 ? 1 : (vertical == 0 ? 2 : -1));
  int col = horizontal == 3 ? 0 : (horizontal == 4 ? 1 : (horizontal == 1 ? 2 : -1));
  if (row < 0 || col < 0) return 5;
  static const int kPad[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  return kPad[row][col];
}

// One drawing record, built whole and written in one piece: its code and
// the "%lf" texts of its numbers.
std::string& Record_(const char* code) {
  // The string is reused to save allocations. The returned reference is overwritten by the next
  // call, so a caller must write or copy the text before starting another record.
  static std::string line;
  line.assign(code);
  return line;
}

// Puts the separating space before the number, so callers add none between values.
void Add_(std::string& line, double v) {
  line += ' ';
  Append_Fixed(&line, v, 6);
}

// Without a document the record is dropped silently, while the callers still update the extents
// and the vector plot file.
void Emit_(const std::string& line) {
  if (FILE* doc = S().document) std::fwrite(line.data(), 1, line.size(), doc);
}

// " %lf %lf" of a point of a polygon record, in one piece.
void Pair_(double x, double y) {
  // The record's code and point count must already have been written. Pair_ takes over the shared
  // string, so it cannot be used while another record is still being built in it.
  std::string& line = Record_("");
  Add_(line, x);
  Add_(line, y);
  Emit_(line);
}

// The line record from (a, b) to (c, d) on the paper.
const std::string& Line_Record_Text_(double a, double b, double c, double d) {
  // A line from (0, 0) to (1, 2) on the paper gives " 1  0.000000 0.000000 1.000000 2.000000"; the
  // two spaces after the code come from the code text and from Add_.
  std::string& line = Record_(" 1 ");
  Add_(line, a);
  Add_(line, b);
  Add_(line, c);
  Add_(line, d);
  line += '\n';
  return line;
}

void Line_Record_(double a, double b, double c, double d) { Emit_(Line_Record_Text_(a, b, c, d)); }

// " %d" of n.
void Add_Int_(std::string& line, int n) {
  // A 32-bit number needs at most 11 characters with its sign. to_chars writes no terminating
  // zero, which is why the digits are appended as a range.
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  line += ' ';
  line.append(digits, r.ptr);
}

// " \xAE<text>\xAF\n", the end of a text record.
void Add_Text_(std::string& line, const char* text) {
  // The bytes AE and AF enclose the text, and a null text leaves them with nothing between. The
  // text goes in unchanged, so it should contain neither the closing byte nor a line break.
  line += " \xAE";
  if (text) line += text;
  line += "\xAF\n";
}

// " %d %lf %lf %lf %lf %d \xAE%s\xAF\n"
void Aligned_Record(int code, double px, double py, int align, const char* text) {
  // The place is written twice, because the record has room for two points and the text has just
  // one.
  std::string& line = Record_("");
  Add_Int_(line, code);
  Add_(line, px);
  Add_(line, py);
  Add_(line, px);
  Add_(line, py);
  Add_Int_(line, align);
  Add_Text_(line, text);
  Emit_(line);
}

// " 14 %lf 0\n"
void Angle_Record() {
  std::string& line = Record_(" 14");
  Add_(line, (S().text_angle - S().rotation) * kDegPerRad);
  line += " 0\n";
  Emit_(line);
}

// " 24  %lf %lf %lf %lf\n", a filled rectangle on the paper.
void Rectangle_Record_(double a, double b, double c, double d) {
  std::string& line = Record_(" 24 ");
  Add_(line, a);
  Add_(line, b);
  Add_(line, c);
  Add_(line, d);
  line += '\n';
  Emit_(line);
}

// " <code> %lf %lf \xAE%s\xAF\n", a text at a place of the paper.
void Text_Record_(const char* code, double x, double y, const char* text) {
  std::string& line = Record_(code);
  Add_(line, x);
  Add_(line, y);
  Add_Text_(line, text);
  Emit_(line);
}

// The code is a sum of 200, a horizontal part and a vertical part. Vertical 4 and horizontal 4
// give 200 + 2 + 8 = 210, the value Plot_Text_Middle_Centre uses; vertical 2 with horizontal 4
// gives 226.
int Align_Code(int vertical, int horizontal) {
  int v = vertical == 0 ? 0 : (vertical == 4 ? 8 : 24);
  int h = horizontal == 1 ? 4 : (horizontal == 4 ? 2 : 1);
  return 200 + h + v;
}

}  // namespace

void Plot_Line(double x1, double y1, double x2, double y2) {
  Widen_(x1, y1);
  Widen_(x2, y2);
  double a, b, c, d;
  P_(x1, y1, &a, &b);
  P_(x2, y2, &c, &d);
  Line_Record_(a, b, c, d);
  if (VP_Open()) {
    double t1, u1, t2, u2;
    T_(x1, y1, &t1, &u1);
    T_(x2, y2, &t2, &u2);
    VP_Line(t1, u1, t2, u2);
  }
}

// Draws count separate lines of four coordinates each. With kept given, the finished record text
// is stored together with the values it was made from and written again as long as these are
// unchanged; extents and vector plot lines are still produced on each call.
void Plot_Lines(int count, const double* xy, Plot_Line_Records* kept) {
  if (count < 1 || !xy) return;
  const std::size_t n = static_cast<std::size_t>(count);
  for (std::size_t k = 0; k < n; ++k) {
    Widen_(xy[4 * k], xy[4 * k + 1]);
    Widen_(xy[4 * k + 2], xy[4 * k + 3]);
  }
  // Rotation and scales belong to the key because the same coordinates give other paper positions
  // when one of them changes.
  static std::vector<double> key;
  key.assign({S().rotation, S().x_scale, S().y_scale});
  key.insert(key.end(), xy, xy + 4 * n);
  // The sizes are compared first so that memcmp stays within both arrays. The comparison is
  // bitwise: 0.0 and -0.0 count as different, which merely builds the text again.
  const bool same = kept && kept->key.size() == key.size() &&
                    std::memcmp(kept->key.data(), key.data(), key.size() * sizeof(double)) == 0;
  if (!same) {
    static std::string made;
    made.clear();
    for (std::size_t k = 0; k < n; ++k) {
      double a, b, c, d;
      P_(xy[4 * k], xy[4 * k + 1], &a, &b);
      P_(xy[4 * k + 2], xy[4 * k + 3], &c, &d);
      // Appending copies the text out of the shared record string before the next line overwrites
      // it.
      made += Line_Record_Text_(a, b, c, d);
    }
    if (!kept) {
      Emit_(made);
    } else {
      // Swapping hands over the new key and text without copying and leaves the old buffers in the
      // statics for later use.
      kept->key.swap(key);
      kept->text.swap(made);
    }
  }
  if (kept) Emit_(kept->text);
  if (VP_Open()) {
    for (std::size_t k = 0; k < n; ++k) {
      double t1, u1, t2, u2;
      T_(xy[4 * k], xy[4 * k + 1], &t1, &u1);
      T_(xy[4 * k + 2], xy[4 * k + 3], &t2, &u2);
      VP_Line(t1, u1, t2, u2);
    }
  }
}

void Plot_Rectangle(double x1, double y1, double x2, double y2) {
  Plot_Line(x1, y1, x1, y2);
  Plot_Line(x1, y2, x2, y2);
  Plot_Line(x2, y2, x2, y1);
  Plot_Line(x2, y1, x1, y1);
}

void Plot_Centred_Rectangle(double cx, double cy, double width, double height) {
  Plot_Rectangle(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

// The sign of n selects the shape: 4 draws three sides and the closing one, -4 draws the three
// sides alone. Values from -1 to 1 draw nothing.
void Plot_Polygon_Outline(int n, const double* x, const double* y) {
  if (!x || !y) return;
  if (n >= 2) {
    for (int i = 0; i + 1 < n; ++i) Plot_Line(x[i], y[i], x[i + 1], y[i + 1]);
    Plot_Line(x[0], y[0], x[n - 1], y[n - 1]);
  } else if (n <= -2) {
    for (int i = 0; i + 1 < -n; ++i) Plot_Line(x[i], y[i], x[i + 1], y[i + 1]);
  }
}

void Write_Polygon_Record(int n, double* x, double* y) {
  if (n < 1 || !x || !y) return;
  // The shared string stays in use until Emit_ below, so nothing in the loop may call another
  // record writer.
  std::string& line = Record_(" 18 ");
  line += std::to_string(n);
  // the turned points for the plot file, in arrays kept from call to call
  static std::vector<double> tx, ty;
  tx.resize(static_cast<size_t>(n));
  ty.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Widen_(x[i], y[i]);
    double px, py;
    P_(x[i], y[i], &px, &py);
    T_(x[i], y[i], &tx[i], &ty[i]);
    Add_(line, px);
    Add_(line, py);
  }
  line += " \n";
  Emit_(line);
  // The boundary points into the static arrays, whose contents last until the next polygon.
  VP_Boundary b{n, tx.data(), ty.data(), VP_Edge::Polygon, 0.0};
  VP_Area(&b, 1);
}

// The fill_patterns switch is tested here and not in Write_Polygon_Record, so direct callers of
// that function, such as Plot_Filled_Triangle, write their polygon regardless of it.
void Plot_Filled_Polygon(int n, double* x, double* y) {
  if (S().fill_patterns) Write_Polygon_Record(n, x, y);
}

void Plot_Filled_Triangle(double* x, double* y) { Write_Polygon_Record(3, x, y); }

void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2) {
  Widen_(x1, y1);
  Widen_(x2, y2);
  double ax, ay, bx, by;
  double c, s;
  Rotation_Cos_Sin(&c, &s);
  // The record holds two opposite corners, so the corners are turned and then sorted into low and
  // high values. At 90 degrees (0, 0) and (2, 1) become (0, 0) and (1, -2), which gives x from 0
  // to 1 and y from -2 to 0.
  ax = x1 * c + y1 * s;
  ay = y1 * c - x1 * s;
  bx = x2 * c + y2 * s;
  by = y2 * c - x2 * s;
  double xlo = std::fmin(ax, bx), xhi = std::fmax(ax, bx);
  double ylo = std::fmin(ay, by), yhi = std::fmax(ay, by);
  // An x_direction of 3 swaps the two x values and a y_direction of 2 the two y values, so the
  // corner order in the record follows the axis directions.
  double X1 = S().x_direction == 3 ? xhi : xlo, X2 = S().x_direction == 3 ? xlo : xhi;
  double Y1 = S().y_direction == 2 ? yhi : ylo, Y2 = S().y_direction == 2 ? ylo : yhi;
  // The record takes Y2 before Y1 and scaled values; the vector plot call takes Y1 first and
  // unscaled values.
  Rectangle_Record_(X1 * S().x_scale, Y2 * S().y_scale, X2 * S().x_scale, Y1 * S().y_scale);
  VP_Rectangle(X1, Y1, X2, Y2);
}

void Plot_Centred_Filled_Rectangle(double cx, double cy, double width, double height) {
  Plot_Filled_Rectangle(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

void Plot_Filled_Circle(double cx, double cy, double diameter) {
  double r = diameter / 2;
  Widen_(cx - r, cy - r);
  Widen_(cx + r, cy + r);
  double px, py;
  P_(cx, cy, &px, &py);
  // The circle becomes a polygon of 32 corners, 11.25 degrees apart. Its radius is scaled
  // separately in x and y, so unequal scales give an ellipse on the paper.
  File_Printf(S().document, " 18 %d", 32);
  for (int i = 0; i < 32; ++i) {
    double a = i * kPi / 16;
    Pair_(px + r * std::cos(a) * S().x_scale, py + r * std::sin(a) * S().y_scale);
  }
  File_Printf(S().document, "\n");
  VP_Circle(cx, cy, r);
}

namespace {

// The angles of the fixed grid that lie after s and not after e, with s and
// e normalised as the arcs do (e is returned through its pointer).
std::vector<double> Arc_Grid(double start, double sweep, double step, double* s_out,
                              double* e_out) {
  double s = start * kRadPerDeg;
  double e = s + sweep * kRadPerDeg;
  // Adds whole turns until the start is no longer negative, after which the end is raised past it.
  // A start of -90 and a sweep of 180 give s = 3 pi / 2, and e goes from pi / 2 to 5 pi / 2.
  if (s < 0) {
    double before;
    do {
      before = s;
      s += kTwoPi;
    } while (before < -kTwoPi);
  }
  while (s > e) e += kTwoPi;
  std::vector<double> grid;
  // The grid counts from angle 0 and not from the start, so arcs of the same circle and step share
  // their intermediate points wherever they begin. It runs over at most two turns, enough for an
  // end beyond the first one.
  for (double a = 0.0;; a += step) {
    // The rounding also stops at a grid angle that equals the end but for rounding noise. The
    // callers add the end themselves, and a tiny extra piece would result otherwise.
    if (Round_Decimals(a - e, 5) >= 0.0) break;
    if (s < a && a <= e) grid.push_back(a);
    if (!(a + step < 2 * kTwoPi)) break;
  }
  *s_out = s;
  *e_out = e;
  return grid;
}

}  // namespace

void Plot_Arc(double cx, double cy, double diameter, double start, double sweep) {
  double r = diameter / 2;
  // Up to 180 degrees the chords span 5.625 degrees, above that 11.25. A full circle from 0 has 31
  // grid angles and is drawn with 32 chords.
  double step = sweep <= 180.0 ? kPi / 32 : kPi / 16;
  double s, e;
  std::vector<double> grid = Arc_Grid(start, sweep, step, &s, &e);
  VP_Group_Open();
  double px = cx + r * std::cos(s), py = cy + r * std::sin(s);
  for (double a : grid) {
    double nx = cx + r * std::cos(a), ny = cy + r * std::sin(a);
    Plot_Line(px, py, nx, ny);
    px = nx;
    py = ny;
  }
  // The grid leaves out the end, so the last chord is drawn here; for a short arc without grid
  // angles it is the whole arc.
  Plot_Line(px, py, cx + r * std::cos(e), cy + r * std::sin(e));
  VP_Group_Close();
}

void Plot_Arc_Round(double cx, double cy, double diameter, double start, double sweep) {
  double r = diameter / 2;
  double step = sweep <= 180.0 ? kPi / 32 : kPi / 16;
  double s, e;
  std::vector<double> grid = Arc_Grid(start, sweep, step, &s, &e);
  // With the end in the list, the loop below draws the last chord too.
  grid.push_back(e);
  double ox, oy;
  P_(cx, cy, &ox, &oy);
  // The x scale serves both directions, so the arc stays round on the paper when the scales
  // differ, unlike the one from Plot_Arc.
  double rs = r * S().x_scale;
  VP_Group_Open();
  double px = std::cos(s), py = std::sin(s);
  Widen_(cx + r * px, cy + r * py);
  for (double a : grid) {
    double nx = std::cos(a), ny = std::sin(a);
    Widen_(cx + r * nx, cy + r * ny);
    Line_Record_(ox + rs * px, oy + rs * py, ox + rs * nx, oy + rs * ny);
    px = nx;
    py = ny;
  }
  VP_Group_Close();
}

void Plot_Filled_Sector(double cx, double cy, double diameter, double start, double sweep) {
  double r = diameter / 2;
  double s, e;
  std::vector<double> grid = Arc_Grid(start, sweep, kPi / 16, &s, &e);
  std::vector<double> angles;
  angles.push_back(s);
  angles.insert(angles.end(), grid.begin(), grid.end());
  angles.push_back(e);
  double qx, qy;
  Q_(cx, cy, &qx, &qy);
  // The count comes before the points, so the angles are collected first. From 0 over 90 degrees
  // there are 7 grid angles, plus start, end and centre: 10 points.
  File_Printf(S().document, " 18 %d %lf %lf", static_cast<int>(angles.size()) + 1, qx, qy);
  for (double a : angles) {
    Q_(cx + r * std::cos(a), cy + r * std::sin(a), &qx, &qy);
    Pair_(qx, qy);
  }
  File_Printf(S().document, "\n");
  Widen_(cx - r, cy - r);
  Widen_(cx + r, cy + r);
  VP_Group_Open();
  VP_Group_Close();
}

void Plot_Text(double x, double y, const char* text) {
  double qx, qy;
  Q_(x, y, &qx, &qy);
  Text_Record_(" 2", qx, qy, text);
  VP_Text(x, y, 7, "0.", text);
}

void Plot_Text_At_Angle(double x, double y, const char* text) {
  // The text record itself holds no angle, so the angle record has to come before it.
  Angle_Record();
  double px, py;
  P_(x, y, &px, &py);
  Text_Record_(" 3", px, py, text);
  if (VP_Open()) {
    double tx, ty;
    T_(x, y, &tx, &ty);
    VP_Text(tx, ty, 7, VP_Angle(Text_Degrees()), text);
  }
}

void Plot_Text_Rotated(double x, double y, const char* text) {
  Angle_Record();
  double px, py;
  P_(x, y, &px, &py);
  // Code 210 in the record and alignment 5 in the vector plot both centre the text on the point;
  // the two must be changed together.
  Aligned_Record(10, px, py, 210, text);
  if (VP_Open()) {
    double tx, ty;
    T_(x, y, &tx, &ty);
    VP_Text(tx, ty, 5, VP_Angle(Text_Degrees()), text);
  }
}

void Plot_Text_Aligned(double x, double y, int vertical, int horizontal, const char* format,
                       ...) {
  char text[256] = "";
  if (format) {
    va_list args;
    va_start(args, format);
    // Longer results are cut to 255 characters and still terminated. A null format leaves the text
    // empty, and the record is written all the same.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  double qx, qy;
  Q_(x, y, &qx, &qy);
  Aligned_Record(9, qx, qy, Align_Code(vertical, horizontal), text);
  VP_Text(x, y, VP_Alignment(vertical, horizontal), VP_Angle(Text_Degrees()), text);
}

void Plot_Text_Rotated_Aligned(double x, double y, int vertical, int horizontal,
                               const char* format, ...) {
  char text[256] = "";
  if (format) {
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  Angle_Record();
  double px, py;
  P_(x, y, &px, &py);
  // Record 10 goes with a turned place and a preceding angle record, whereas Plot_Text_Aligned
  // uses record 9 with a place that is scaled but not turned.
  Aligned_Record(10, px, py, Align_Code(vertical, horizontal), text);
  if (VP_Open()) {
    double tx, ty;
    T_(x, y, &tx, &ty);
    VP_Text(tx, ty, VP_Alignment(vertical, horizontal), VP_Angle(Text_Degrees()), text);
  }
}

namespace {
void Fixed_Text(double x, double y, int code, const char* text) {
  double qx, qy;
  Q_(x, y, &qx, &qy);
  Aligned_Record(9, qx, qy, code, text);
  // These pairs must agree with Align_Code and VP_Alignment: vertical 4 and horizontal 1 give 212
  // there and 6 here. Codes 210 and 466 take the default 5, and 466 also sets the text upright at
  // 90 degrees.
  int alignment = code == 212 ? 6 : code == 226 ? 8 : code == 202 ? 2 : 5;
  VP_Text(x, y, alignment, code == 466 ? "90." : "0.", text);
}
}  // namespace

void Plot_Text_Middle_Right(double x, double y, const char* t) { Fixed_Text(x, y, 212, t); }
void Plot_Text_Middle_Centre(double x, double y, const char* t) { Fixed_Text(x, y, 210, t); }
void Plot_Text_Middle_Centre_Vertical(double x, double y, const char* t) {
  Fixed_Text(x, y, 466, t);
}
void Plot_Text_Top_Centre(double x, double y, const char* t) { Fixed_Text(x, y, 226, t); }
void Plot_Text_Bottom_Centre(double x, double y, const char* t) { Fixed_Text(x, y, 202, t); }

namespace {

// The rest of a boxed text group: a blank box of half height 0.8 k, as wide
// as the text wants, its frame and the text in the middle, and the group's end.
void Boxed_Text_Group_Rest(double x, double y, double k, const char* text) {
  double t = 0.8 * k;
  double n = text ? static_cast<double>(std::strlen(text)) : 0.0;
  // w is half the width. With k = 1, t is 0.8: five characters give 0.8 * 4 = 3.2, while a single
  // one gives 0.8 and so a square box, as the factor would make it narrower than high. An empty
  // text gives width 0.
  double w = t * (n > 1.1 ? 0.8 * n : n);
  // The blank box has to precede frame and text, or it would cover them. The earlier pattern is
  // not set again here, so a caller that fills something afterwards must choose its own.
  Plot_Fill_Pattern(0);
  Plot_Filled_Rectangle(x - w, y - t, x + w, y + t);
  Plot_Line(x - w, y - t, x - w, y + t);
  Plot_Line(x - w, y + t, x + w, y + t);
  Plot_Line(x + w, y + t, x + w, y - t);
  Plot_Line(x + w, y - t, x - w, y - t);
  Plot_Text_Rotated(x, y, text);
  // Closes the group that the caller must have opened before calling.
  Plot_Group_End();
}

}  // namespace

void Plot_Boxed_Text(double x, double y, double h, const char* text) {
  std::string& line = Record_(" 13");
  Add_(line, h);
  line += '\n';
  Emit_(line);
  Plot_Group_Begin();
  // Converts the paper height to drawing units: h = 0.5 at a y scale of 2 gives k = 0.25 and a box
  // of half height 0.2.
  double k = h / S().y_scale;
  Boxed_Text_Group_Rest(x, y, k, text);
}

void Plot_Boxed_Number(double x, double y, double h, int number) {
  char text[16];
  snprintf(text, sizeof text, "%d", number);
  Plot_Boxed_Text(x, y, h, text);
}

void Plot_Circled_Text(double x, double y, double height, double divisor, const char* text) {
  Plot_Group_Begin();
  File_Printf(S().document, " 38 %d %s %d\n", 0, " ", 0);
  Plot_Fill_Pattern(0);
  File_Printf(S().document, " 4 %d\n", 2);
  double n = text ? static_cast<double>(std::strlen(text)) : 0.0;
  // The diameter grows with the length of the text: one character gives 1.52 * 1.5 = 2.28 times
  // height / divisor, two give 3.04 times, an empty text 0.
  double d = (height / divisor) * 1.52 * n;
  if (n < 1.1) d *= 1.5;
  Plot_Filled_Circle(x, y, d);
  Plot_Arc(x, y, d, 0.0, 360.0);
  Plot_Text_Rotated(x, y, text);
  Plot_Group_End();
}

void Plot_Circled_Number(double x, double y, double height, double divisor, int number) {
  char text[16];
  snprintf(text, sizeof text, "%d", number);
  Plot_Circled_Text(x, y, height, divisor, text);
}

// ---- further outlines and filled figures -----------------------------------

namespace {

// Writes just the points, so the caller must first write the code and a matching count. The step
// is fixed at pi / 16, so 32 points go round once and a 33rd repeats the first. Passing the same
// factor twice keeps the circle round on the paper.
void Circle_Points_(double cx, double cy, double r, int count, double x_factor, double y_factor) {
  double px, py;
  P_(cx, cy, &px, &py);
  for (int i = 0; i < count; ++i) {
    double a = i * kPi / 16;
    Pair_(px + r * std::cos(a) * x_factor, py + r * std::sin(a) * y_factor);
  }
}

// Centres, radius and angles of the two semicircles of a slot.
struct Slot {
  double r;
  double c1x, c1y, a1;  // first semicircle from a1 to a1 + pi
  double c2x, c2y, a2;
};

Slot Slot_(double cx, double cy, double width, double height) {
  Slot s{};
  // The shorter side sets the radius. Width 2 and height 6 give r = 1 and centres 2 above and 2
  // below the middle; with equal sides both centres coincide and the slot is a circle.
  if (width <= height) {
    s.r = width / 2;
    s.c1x = cx;
    s.c1y = cy + height / 2 - s.r;
    s.a1 = 0.0;
    s.c2x = cx;
    s.c2y = cy - height / 2 + s.r;
    s.a2 = kPi;
  } else {
    s.r = height / 2;
    s.c1x = cx - width / 2 + s.r;
    s.c1y = cy;
    s.a1 = kPi / 2;
    s.c2x = cx + width / 2 - s.r;
    s.c2y = cy;
    s.a2 = 3 * kPi / 2;
  }
  return s;
}

// The record of a polygon without its vector plot entity.
void Polygon_Doc(int n, const double* x, const double* y, std::vector<double>* tx,
                  std::vector<double>* ty) {
  File_Printf(S().document, " 18 %d", n);
  for (int i = 0; i < n; ++i) {
    Widen_(x[i], y[i]);
    double px, py;
    P_(x[i], y[i], &px, &py);
    Pair_(px, py);
    // The turned points are appended for the caller, who passes them to the vector plot file
    // later.
    if (tx && ty) {
      double a, b;
      T_(x[i], y[i], &a, &b);
      tx->push_back(a);
      ty->push_back(b);
    }
  }
  File_Printf(S().document, " \n");
}

}  // namespace

void Plot_Slot(double cx, double cy, double width, double height) {
  Slot s = Slot_(cx, cy, width, height);
  Widen_(cx - width / 2, cy - height / 2);
  Widen_(cx + width / 2, cy + height / 2);
  const double c[2][3] = {{s.c1x, s.c1y, s.a1}, {s.c2x, s.c2y, s.a2}};
  for (int k = 0; k < 2; ++k) {
    double px = c[k][0] + s.r * std::cos(c[k][2]), py = c[k][1] + s.r * std::sin(c[k][2]);
    for (int i = 1; i <= 16; ++i) {
      double a = c[k][2] + i * kPi / 16;
      double nx = c[k][0] + s.r * std::cos(a), ny = c[k][1] + s.r * std::sin(a);
      Plot_Line(px, py, nx, ny);
      px = nx;
      py = ny;
    }
    // The straight side from the end of this semicircle to the start of the other.
    const double* o = c[1 - k];
    // In an upright slot the first arc ends at angle pi and the second starts there, so this side
    // runs straight along x = cx - r; the second pass draws the other side along x = cx + r.
    Plot_Line(px, py, o[0] + s.r * std::cos(o[2]), o[1] + s.r * std::sin(o[2]));
  }
}

void Plot_Filled_Slot(double cx, double cy, double width, double height) {
  Slot s = Slot_(cx, cy, width, height);
  Widen_(cx - width / 2, cy - height / 2);
  Widen_(cx + width / 2, cy + height / 2);
  // Two semicircles of 17 points each, both ends included. The straight sides need no points of
  // their own, as they join the end of one arc to the start of the other.
  File_Printf(S().document, " 18 %d", 34);
  const double c[2][3] = {{s.c1x, s.c1y, s.a1}, {s.c2x, s.c2y, s.a2}};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i <= 16; ++i) {
      double a = i < 16 ? c[k][2] + i * kPi / 16 : c[k][2] + kPi;
      double qx, qy;
      Q_(c[k][0] + s.r * std::cos(a), c[k][1] + s.r * std::sin(a), &qx, &qy);
      Pair_(qx, qy);
    }
  }
  File_Printf(S().document, "\n");
}

void Plot_Filled_Frame(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                       double ix2, double iy2) {
  Plot_Filled_Rectangle(ox1, oy1, ox2, oy2);
  // The outer area uses the pattern set before the call, and the inner one is then blanked over
  // it. Pattern 0 stays set on return, even when no inner rectangle is written.
  Plot_Fill_Pattern(0);
  double olx = std::fmin(ox1, ox2), ohx = std::fmax(ox1, ox2);
  double oly = std::fmin(oy1, oy2), ohy = std::fmax(oy1, oy2);
  double ilx = std::fmin(ix1, ix2), ihx = std::fmax(ix1, ix2);
  double ily = std::fmin(iy1, iy2), ihy = std::fmax(iy1, iy2);
  // The inner rectangle must lie strictly inside on all four sides; if it touches or crosses the
  // outer one, the area stays completely filled.
  if (!(ilx > olx && ihx < ohx && ily > oly && ihy < ohy)) return;
  double ax, ay, bx, by;
  T_(ilx, ily, &ax, &ay);
  T_(ihx, ihy, &bx, &by);
  double lx = std::fmin(ax, bx), hx = std::fmax(ax, bx);
  double ly = std::fmin(ay, by), hy = std::fmax(ay, by);
  Rectangle_Record_(lx * S().x_scale, hy * S().y_scale, hx * S().x_scale, ly * S().y_scale);
}

void Plot_Wide_Line(double x1, double y1, double x2, double y2, double width, int outline) {
  double a = Calc_Direction_Angle_2Pi(x1, y1, x2, y2);
  // The offset is half the width at right angles to the line. At angle 0 and width 2 it is (0,
  // -1), and the corners run along one side and back along the other, so the polygon does not
  // cross itself.
  double dx = std::sin(a) * width / 2, dy = -std::cos(a) * width / 2;
  double x[4] = {x1 + dx, x2 + dx, x2 - dx, x1 - dx};
  double y[4] = {y1 + dy, y2 + dy, y2 - dy, y1 - dy};
  if (S().fill_patterns) Write_Polygon_Record(4, x, y);
  if (outline) Plot_Polygon_Outline(4, x, y);
}

void Plot_Section_Area(int n, const double* x, const double* y, int holes,
                       const int* hole_counts, const double* hx, const double* hy, int bars,
                       const double* bx, const double* by, const double* areas) {
  if (n < 1 || !x || !y) return;
  // Entry 0 is the outer outline, and the holes follow in their order.
  std::vector<std::vector<double>> tx(1), ty(1);
  Polygon_Doc(n, x, y, &tx[0], &ty[0]);
  // The outline was filled with the caller's pattern; holes and bars are drawn over it blank, so
  // they must come later.
  Plot_Fill_Pattern(0);
  int offset = 0;
  // The points of the holes lie one after another in hx and hy: with counts 4 and 3 the second
  // hole starts at index 4. A count below 1 is skipped without moving the offset.
  for (int h = 0; h < holes && hole_counts && hx && hy; ++h) {
    int count = hole_counts[h];
    if (count < 1) continue;
    tx.emplace_back();
    ty.emplace_back();
    Polygon_Doc(count, hx + offset, hy + offset, &tx.back(), &ty.back());
    offset += count;
  }
  std::vector<double> cx, cy, radii;
  for (int b = 0; b < bars && bx && by && areas; ++b) {
    // Radius of the circle of equal area, the factor being 1 / pi: an area of 3.1416 gives a
    // radius of about 1.
    double r = std::sqrt(areas[b] * 0.3183098861837907);
    File_Printf(S().document, " 18 %d", 32);
    Circle_Points_(bx[b], by[b], r, 32, S().x_scale, S().y_scale);
    File_Printf(S().document, "\n");
    double t, u;
    T_(bx[b], by[b], &t, &u);
    cx.push_back(t);
    cy.push_back(u);
    radii.push_back(r);
  }
  // The boundaries hold pointers into the vectors above, so they are built once those are
  // complete; a later push_back could move the storage and leave the pointers dangling.
  std::vector<VP_Boundary> boundaries;
  for (size_t k = 0; k < tx.size(); ++k)
    boundaries.push_back({static_cast<int>(tx[k].size()), tx[k].data(), ty[k].data(),
                          k == 0 ? VP_Edge::Polygon : VP_Edge::Plain, 0.0});
  for (size_t k = 0; k < radii.size(); ++k)
    boundaries.push_back({1, &cx[k], &cy[k], VP_Edge::Plain, radii[k]});
  VP_Area(boundaries.data(), static_cast<int>(boundaries.size()));
}

void Plot_Filled_Circle_Round(double cx, double cy, double diameter) {
  double r = diameter / 2;
  Widen_(cx - r, cy - r);
  Widen_(cx + r, cy + r);
  File_Printf(S().document, " 18 %d", 32);
  // Passing the x scale for both directions keeps the disc round on the paper, where
  // Plot_Filled_Circle would give an ellipse at unequal scales.
  Circle_Points_(cx, cy, r, 32, S().x_scale, S().x_scale);
  File_Printf(S().document, "\n");
  VP_Circle(cx, cy, r);
}

void Plot_Filled_Ring(double cx, double cy, double outer, double inner) {
  double ro = outer / 2, ri = inner / 2;
  Widen_(cx - ro, cy - ro);
  Widen_(cx + ro, cy + ro);
  // Both circles go into one polygon of 2 * 33 points. The 33rd point closes each circle, so the
  // step from the outer to the inner one happens at angle 0.
  File_Printf(S().document, " 18 %d", 66);
  Circle_Points_(cx, cy, ro, 33, S().x_scale, S().y_scale);
  Circle_Points_(cx, cy, ri, 33, S().x_scale, S().y_scale);
  File_Printf(S().document, "\n");
  if (VP_Open() && S().vp_filling >= 0) {
    double tx, ty;
    T_(cx, cy, &tx, &ty);
    VP_Group_Open();
    VP_Boundary b[2] = {{1, &tx, &ty, VP_Edge::Plain, ro}, {1, &tx, &ty, VP_Edge::Plain, ri}};
    VP_Area(b, 2);
    VP_Group_Close();
  }
}

void Plot_Boxed_Label(double x, double y, double height, double divisor, const char* text) {
  File_Printf(S().document, " 4 %d\n", 2);
  Plot_Group_Begin();
  // The size comes from the given divisor here, while Plot_Boxed_Text divides by the y scale.
  double k = height / divisor;
  Boxed_Text_Group_Rest(x, y, k, text);
}

// ---- fill-pattern sheet ------------------------------------------------------

void Write_Fill_Pattern_Sheet(FILE* stream) {
  if (!stream) return;
  Write_UVD_Text_Line(stream, "%s",
                      "\xCE" "bAuswahl an F\x81llmustern zur Schichtdarstelllung im Ausdruck:");
  // The plot calls below take no stream but write to the document in Grafic_State, so the drawing
  // has to be opened on this stream first.
  Open_UVD_Grafic_Plain(stream, 0, 26, 15, 0, 1, 1);
  double x = 0, y = 0;
  // The 65 patterns fill rows of six fields, each 2.5 wide and 2 high: ten full rows and a last
  // one of five.
  for (int i = 0; i <= 64; ++i) {
    Plot_Fill_Pattern(i);
    Plot_Filled_Rectangle(x, y, x + 2.5, y + 2.0);
    Plot_Line(x, y, x, y + 2);
    Plot_Line(x, y + 2, x + 2.5, y + 2);
    Plot_Line(x + 2.5, y + 2, x + 2.5, y);
    Plot_Line(x + 2.5, y, x, y);
    // Blanks a small field in the middle so that the number stays readable on dense patterns. The
    // next pass sets its own pattern again.
    Plot_Fill_Pattern(0);
    Plot_Filled_Rectangle(x + 1.0, y + 0.75, x + 1.5, y + 1.25);
    char number[16];
    snprintf(number, sizeof number, "%d", i);
    Plot_Text_Middle_Centre(x + 1.25, y + 1.0, number);
    // The sixth field of a row starts at x = 12.5. Multiples of 2.5 are exact in a double here, so
    // the comparison needs no tolerance.
    if (x >= 12.5) {
      x = 0;
      y += 2.0;
    } else {
      x += 2.5;
    }
  }
  File_Printf(stream, " -1\n");
}

void Show_Fill_Pattern_Sheet() {
  FILE* f = Open_Base_File(Grafic_State.sheet_name, "w");
  if (!f) return;
  Write_Fill_Pattern_Sheet(f);
  // The file must be closed before the viewer starts, or buffered text could still be missing from
  // it.
  std::fclose(f);
  char name[261];
  // When the name cannot be built, the sheet stays on disk but is not shown.
  if (!Build_Base_Name(name, Grafic_State.sheet_name, sizeof name)) return;
  Quick_UVD_View(Get_Base_Path(), name);
}
