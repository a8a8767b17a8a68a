// The vector plot file.

#include "document/vplot.hpp"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/vplot_internal.hpp"

namespace {

UVD_Grafic_State& S() { return Grafic_State; }

// The entity writers pass their y values through here; with mirror_sum 10, a y of 3 is written as
// 7 when y runs downward.
double Y_(double y) { return S().y_downward ? S().mirror_sum - y : y; }

struct Font { const char* name; int a, b; double size; };
// The index is the number FigScope_Set_Font takes, so the order matters. Odd entries are the
// italic ones, and both table writers give them 15 where even ones get 0.
const Font kFonts[12] = {
    {" 0.18  normal  ", 0, 0, 1.8}, {" 0.18  kursiv  ", 0, 0, 1.8},
    {" 0.20  normal  ", 0, 0, 2.0}, {" 0.20  kursiv  ", 0, 0, 2.0},
    {" 0.35  normal  ", 0, 1, 3.5}, {" 0.35  kursiv  ", 0, 1, 3.5},
    {" 0.50  normal  ", 0, 0, 5.0}, {" 0.50  kursiv  ", 0, 0, 5.0},
    {" 0.70  normal  ", 0, 1, 7.0}, {" 0.70  kursiv  ", 0, 1, 7.0},
    {" 1.0   normal  ", 0, 1, 10.0}, {" 1.0   kursiv  ", 0, 1, 10.0},
};
const double kPenWidths[7] = {0.18, 0.20, 0.35, 0.50, 0.75, 1.00, 0.02};

void Head_(FILE* f, const char* title, double w, double h) {
  File_Printf(f, "vorq-FigScope (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", w, h);
  File_Printf(f, "*TABLES\n");
}

// A pen number is 7 * colour + width index, colour 0 included: pen 16 is width 0.35 in colour 2.
// FigScope_Set_Pen and the filling tables rest on this layout.
void Pens(FILE* f, int N) {
  for (int c = 0; c <= N; ++c)
    for (int k = 0; k < 7; ++k) File_Printf(f, " %d  %.6f %d\n", 7 * c + k, kPenWidths[k], c);
}

void Coordinates_And_Layers(FILE* f, double x_offset, double y_offset) {
  // A scale of 2 gives 100 / 2 and is written as 1:50. A zero scale writes 0 instead of dividing.
  double scale = S().vp_scale;
  double denominator = scale != 0.0 ? 100.0 / scale : 0.0;
  File_Printf(f, "-coordinates 1\n");
  // The literals are split after \xAE because a hex escape swallows the hex digits that follow,
  // such as the 1 here or the F of Folie.
  File_Printf(f, " 0 \xAE" "1:%.0lf\xAF %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", denominator,
              denominator, x_offset * scale, y_offset * scale);
  File_Printf(f, "-layers 5\n");
  File_Printf(f, " 0 \xAE" "Folie 1\xAF 1 1 \xAESchnitt\xAF\n");
  File_Printf(f, " 1 \xAE" "Folie 2\xAF 1 1 \xAE" "Bewehrung\xAF\n");
  File_Printf(f, " 2 \xAE" "Folie 3\xAF 1 1 \xAEVerma\xE1ung\xAF\n");
  File_Printf(f, " 3 \xAE" "Folie 4\xAF 1 1 \xAESchraffur\xAF\n");
  File_Printf(f, " 4 \xAE" "Folie 5\xAF 1 1 \xAETexte\xAF\n");
}

void End_Tables(FILE* f) {
  File_Printf(f, "*EOT\n\n");
  // Numbering starts again at 1 for the new file; the entity writers then count both upwards,
  // which keeps references unique.
  S().vp_point = 1;
  S().vp_entity = 1;
}

void Open_V(FILE* stream, double x1, double y1, double x2, double y2, double scale,
             double rotation, FigScope_Table_Writer tables, const char* format, va_list args) {
  char title[256];
  vsnprintf(title, sizeof title, format ? format : "", args);
  FigScope_Open(stream, x1, y1, x2, y2, scale, rotation, title, tables);
}

// " 0 ( @e ( @p x y ) #q pen 0 flag radius )" for every edge of a boundary.
void Edges_(FILE* f, int n, const double* x, const double* y, const char* tail) {
  // Each edge names the point that starts the next one, and the last names first, which closes the
  // boundary: three points from 10 on refer to 11, 12 and 10.
  int first = S().vp_point;
  for (int i = 0; i < n; ++i) {
    int e = S().vp_entity++;
    int p = S().vp_point++;
    int q = i + 1 < n ? p + 1 : first;
    File_Printf(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 %s )", e, p, x[i], Y_(y[i]), q, S().vp_pen,
                tail);
  }
}

// A circle becomes two edges, starting at cy + r and cy - r, that refer to each other's points and
// carry the radius.
void Circle_Edges(FILE* f, double cx, double cy, double r) {
  int first = S().vp_point;
  double px[2] = {cx, cx}, py[2] = {cy + r, cy - r};
  for (int i = 0; i < 2; ++i) {
    int e = S().vp_entity++;
    int p = S().vp_point++;
    int q = i == 0 ? p + 1 : first;
    File_Printf(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )", e, p, px[i], Y_(py[i]), q,
                S().vp_pen, r);
  }
}

}  // namespace

void FigScope_Open(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                   double rotation, const char* title, FigScope_Table_Writer tables) {
  // Stored even when null, which makes the entity writers do nothing.
  S().vp_stream = stream;
  S().vp_scale = scale;
  if (!stream) return;
  // The page must hold the rotated box, so its four corners are turned and measured: a box from
  // (0, 0) to (4, 2) turned by a quarter circle gives a page 2 by 4 before scaling, with offsets 0
  // and 4.
  double cx[4] = {x1, x2, x1, x2}, cy[4] = {y1, y1, y2, y2};
  double c = std::cos(rotation), s = std::sin(rotation);
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (int i = 0; i < 4; ++i) {
    double tx = cx[i] * c + cy[i] * s, ty = cy[i] * c - cx[i] * s;
    minx = std::fmin(minx, tx);
    maxx = std::fmax(maxx, tx);
    miny = std::fmin(miny, ty);
    maxy = std::fmax(maxy, ty);
  }
  if (tables) tables(stream, title, -minx, -miny, (maxx - minx) * scale, (maxy - miny) * scale);
  File_Printf(stream, "*ENTITIES\n-setcoorsys 0\n-setlayer %d\n", 0);
  FigScope_Set_Line_Type(0);
  FigScope_Set_Font(0);
  FigScope_Set_Pen(0);
  FigScope_Set_Filling(0);
}

void FigScope_Open_Colour(FILE* stream, double x1, double y1, double x2, double y2,
                          double scale, double rotation, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Open_V(stream, x1, y1, x2, y2, scale, rotation, FigScope_Write_Colour_Tables, format, args);
  va_end(args);
}

void FigScope_Open_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                        double rotation, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Open_V(stream, x1, y1, x2, y2, scale, rotation, FigScope_Write_Grey_Tables, format, args);
  va_end(args);
}

void FigScope_Write_Colour_Tables(FILE* f, const char* title, double x_offset, double y_offset,
                                  double page_width, double page_height) {
  if (!f) return;
  // vp_colours must be set before opening, at 5 or more, because five colours are written in any
  // case.
  int N = S().vp_colours;
  Head_(f, title, page_width, page_height);
  File_Printf(f, "-colors %d\n", N);
  File_Printf(f, " 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n");
  for (int i = 6; i <= N; ++i) {
    int grey = 20 * (i - 5);
    File_Printf(f, "%d  %d %d %d\n", i, grey, grey, grey);
  }
  File_Printf(f, "-pens %d\n", 7 * (N + 1));
  Pens(f, N);
  File_Printf(f, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
  File_Printf(f, "-fonts 12\n");
  for (int i = 0; i < 12; ++i)
    File_Printf(f, " %d \xAE%s\xAF %d %d %f 0.700000 3.000000 %f 1\n", i, kFonts[i].name,
                kFonts[i].a, kFonts[i].b, kFonts[i].size, (i % 2) ? 15.0 : 0.0);
  File_Printf(f, "-fillings %d\n", 3 * N + 3);
  // A filling number is 3 * colour + kind, so 7 is kind 1 of colour 2. Kinds 0 and 1 use the
  // colour's thinnest pen, kind 2 its first.
  for (int c = 0; c <= N; ++c) {
    File_Printf(f, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * c, 7 * c + 6);
    File_Printf(f, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * c + 1,
                7 * c + 6, 7 * c + 6);
    File_Printf(f, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * c + 2, 7 * c);
  }
  Coordinates_And_Layers(f, x_offset, y_offset);
  End_Tables(f);
}

void FigScope_Write_Grey_Tables(FILE* f, const char* title, double x_offset, double y_offset,
                                double page_width, double page_height) {
  if (!f) return;
  // Overwrites the shared colour count, which stays at 5 for later drawings until it is set again.
  S().vp_colours = 5;
  int N = 5;
  Head_(f, title, page_width, page_height);
  File_Printf(f, "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n"
                 " 5  230 230 230\n");
  File_Printf(f, "-pens %d\n", 7 * (N + 1) + 1);
  Pens(f, N);
  File_Printf(f, " %d  0.0001 %d\n\n", 7 * (N + 1), 5);
  File_Printf(f, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n"
                 "4 1 0 0.1 20.0\n");
  File_Printf(f, "-fonts 12\n");
  for (int i = 0; i < 12; ++i)
    File_Printf(f, "%3d \xAE%s\xAF %d %d %9f 0.700000 3.000000 %f 1\n", i,
                i == 11 ? " 1.00  kursiv  " : kFonts[i].name, kFonts[i].a, kFonts[i].b,
                kFonts[i].size, (i % 2) ? 15.0 : 0.0);
  File_Printf(f, "-fillings %d\n", N + 3);
  // One filling per colour here, drawn with the colour's 0.35 pen, so the number is the colour
  // itself and not 3 * colour + kind.
  for (int c = 0; c <= N; ++c) File_Printf(f, " %d 00.0 1 0 0.20000 %d 0\n", c, 7 * c + 2);
  File_Printf(f, " %d 0.000000 1   0 1.000000 1 0\n", N + 1);
  File_Printf(f, " %d 0.000000 1   0 10000.000000 1 4\n", N + 2);
  Coordinates_And_Layers(f, x_offset, y_offset);
  End_Tables(f);
}

// Closes the stream given to FigScope_Open, so the caller must not close it as well. Clearing the
// pointer makes a second call and later entity calls do nothing.
void FigScope_Close() {
  if (!S().vp_stream) return;
  File_Printf(S().vp_stream, "*EOI\n\n");
  std::fclose(S().vp_stream);
  S().vp_stream = nullptr;
}

// With 5 colours the highest pen is 41: 50 becomes 41 and -3 becomes 0.
void FigScope_Set_Pen(int i) {
  int top = 7 * (S().vp_colours + 1) - 1;
  S().vp_pen = i < 0 ? 0 : (i > top ? top : i);
}

// A negative number becomes -1, on which VP_Area and VP_Rectangle write nothing.
void FigScope_Set_Filling(int i) {
  int top = 3 * S().vp_colours + 2;
  S().vp_filling = i < 0 ? -1 : (i > top ? top : i);
}

void FigScope_Set_Line_Type(int i) { S().vp_line_type = i < 0 ? 0 : (i > 3 ? 3 : i); }
void FigScope_Set_Font(int i) { S().vp_font = i < 0 ? 0 : (i > 11 ? 11 : i); }

// Unlike pen or font, the layer is not kept but written at once, so it needs an open stream. The
// range 0 to 4 matches the five layers of the tables.
void FigScope_Set_Layer(int i) {
  if (!S().vp_stream) return;
  File_Printf(S().vp_stream, "-setlayer %d\n", i < 0 ? 0 : (i > 4 ? 4 : i));
}

// ---- entities of the primitives --------------------------------------------

bool VP_Open() { return S().vp_stream != nullptr; }

void VP_Line(double x1, double y1, double x2, double y2) {
  FILE* f = S().vp_stream;
  if (!f) return;
  int e = S().vp_entity++;
  int p = S().vp_point;
  // A line takes two point numbers: the first is defined inside the record, the second is referred
  // to here and defined by the record that follows.
  S().vp_point += 2;
  File_Printf(f, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", e, p, x1, Y_(y1), p + 1,
              S().vp_pen, S().vp_line_type);
  File_Printf(f, "-point @%d %lf %lf\n", p + 1, x2, Y_(y2));
}

void VP_Area(const VP_Boundary* b, int count) {
  FILE* f = S().vp_stream;
  if (!f || S().vp_filling < 0 || count < 1) return;
  // The count written leaves out the first boundary. Below, a positive radius decides for a
  // circle, whatever kind says.
  File_Printf(f, "-area / %d %d\n", count - 1, S().vp_filling);
  for (int k = 0; k < count; ++k) {
    if (b[k].radius > 0.0) {
      File_Printf(f, " %d", 2);
      Circle_Edges(f, b[k].x[0], b[k].y[0], b[k].radius);
    } else {
      File_Printf(f, " %d", b[k].n);
      Edges_(f, b[k].n, b[k].x, b[k].y, b[k].kind == VP_Edge::Polygon ? "1 0.0" : "0 0.0");
    }
  }
  File_Printf(f, "\n");
}

void VP_Rectangle(double x1, double y1, double x2, double y2) {
  FILE* f = S().vp_stream;
  if (!f || S().vp_filling < 0) return;
  double x[4] = {x1, x1, x2, x2}, y[4] = {y1, y2, y2, y1};
  File_Printf(f, "-area / %d %d\n %d", 0, S().vp_filling, 4);
  int first = S().vp_point;
  for (int i = 0; i < 4; ++i) {
    int e = S().vp_entity++;
    int p = S().vp_point++;
    int q = i < 3 ? p + 1 : first;
    // The last corner is written with four decimals and the others with six; merging the branches
    // would change the file's content.
    if (i == 3)
      File_Printf(f, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )", e, p, x[i], Y_(y[i]), q,
                  S().vp_pen);
    else
      File_Printf(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )", e, p, x[i], Y_(y[i]), q,
                  S().vp_pen);
  }
  File_Printf(f, "\n");
}

std::string VP_Angle(double degrees) {
  char buffer[64];
  snprintf(buffer, sizeof buffer, "%lf", degrees);
  return buffer;
}

void VP_Text(double x, double y, int alignment, const std::string& angle, const char* text) {
  FILE* f = S().vp_stream;
  if (!f) return;
  const char* t = text ? text : "";
  // The length is in bytes plus one, so "abc" gives 4 and a null text, taken as empty, gives 1.
  File_Printf(f, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n",
              static_cast<int>(std::strlen(t)) + 1, S().vp_font, alignment, x, Y_(y),
              angle.c_str());
  File_Printf(f, "    \xAE%s\xAF\n", t);
}

void VP_Group_Open() {
  if (S().vp_stream) File_Printf(S().vp_stream, "-opengroup\n");
}

// No nesting is counted, so callers must pair the two group calls themselves.
void VP_Group_Close() {
  if (S().vp_stream) File_Printf(S().vp_stream, "-closegroup\n");
}
