// Drawing state and graphic block heads.

#include "document/grafic.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/messages.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"

namespace {

// Holds the state of the drawing being written and emits the text records that open a graphic
// block, group its parts and set colours, fill patterns and line types. One of the open functions
// must run first: it stores the document and scales, derives the axis directions and writes the
// block head, and later calls append to that document. Because the state is a single global, the
// settings carry over from one plotting call to the next. The remaining functions convert world to
// paper coordinates, track drawn extents and pick standard scales.
constexpr double kTwoPi = 6.283185307179586;

UVD_Grafic_State Initial_State() {
  UVD_Grafic_State s{};
  s.angle_sign = 1.0;
  s.extended_codes = 1;
  s.fill_patterns = 1;
  // The extents start inverted, so the first point drawn replaces both the minimum and the
  // maximum.
  s.extents[0] = 1e100;
  s.extents[1] = 1e100;
  s.extents[2] = -1e100;
  s.extents[3] = -1e100;
  s.format_version = 338;
  std::strcpy(s.sheet_name, ".TMP");
  s.vp_point = 1;
  s.vp_entity = 1;
  s.vp_colours = 5;
  return s;
}

// A record of fixed text.
void Put_(const char* text) {
  // Without a document the record is dropped silently.
  if (Grafic_State.document) std::fputs(text, Grafic_State.document);
}

int Clamp255_(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Writes a colour record (50 or 51) of the components lightened by percent.
void Write_Colour(int code, const int rgb[3], double percent) {
  // Lightening works on copies. The stored colour stays as set, so a later change of percentage
  // does not build on an earlier one.
  int r = rgb[0], g = rgb[1], b = rgb[2];
  Lighten_RGB(&r, &g, &b, percent);
  if (!Grafic_State.extended_codes || Grafic_State.document == nullptr) return;
  // "%d %d %d %d\n", written in one piece
  char line[64];
  // Four numbers and their separators need far less than 64 characters, so the conversions cannot
  // run out of room.
  char* p = line;
  char* const end = line + sizeof line;
  for (int v : {code, Clamp255_(r), Clamp255_(g), Clamp255_(b)}) {
    p = std::to_chars(p, end, v).ptr;
    *p++ = ' ';
  }
  // Turns the last separator into the line end.
  p[-1] = '\n';
  std::fwrite(line, 1, static_cast<std::size_t>(p - line), Grafic_State.document);
}

void Open_(FILE* doc, double x1, double y1, double x2, double y2, double xs, double ys,
           double rotation, const Grafic_Title_Block* titles) {
  UVD_Grafic_State& s = Grafic_State;
  // A new drawing starts its crowded dimension texts at the nearer height again.
  s.stagger_toggle = 0;
  s.document = doc;
  s.x_scale = xs;
  s.y_scale = ys;
  s.smaller_scale = xs < ys ? xs : ys;
  s.larger_scale = xs > ys ? xs : ys;
  // 0.3 on paper expressed in drawing units, with a zero scale kept out of the division.
  s.standard_size = s.larger_scale != 0.0 ? 0.3 / s.larger_scale : 0.0;
  s.rotation = rotation;
  s.text_angle = 0.0;
  // A turned drawing needs the box around its turned corners. A window of 10 by 4 turned by 90
  // degrees becomes 4 by 10.
  if (Round_Decimals(std::fabs(rotation), 3) != 0.0) {
    double cx[4] = {x1, x2, x2, x1}, cy[4] = {y1, y1, y2, y2};
    double c = std::cos(rotation), sn = std::sin(rotation);
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int i = 0; i < 4; ++i) {
      double tx = cx[i] * c + cy[i] * sn;
      double ty = cy[i] * c - cx[i] * sn;
      minx = std::fmin(minx, tx);
      maxx = std::fmax(maxx, tx);
      miny = std::fmin(miny, ty);
      maxy = std::fmax(maxy, ty);
    }
    // An axis that ran backwards still does after the new limits are set. The direction flags
    // below depend on this order.
    if (x2 > x1) { x1 = minx; x2 = maxx; } else { x1 = maxx; x2 = minx; }
    if (y2 > y1) { y1 = miny; y2 = maxy; } else { y1 = maxy; y2 = miny; }
  }
  // Subtracting a y from this sum reflects it about the middle of the window.
  s.mirror_sum = y1 + y2;
  bool x_forward = x2 > x1;
  bool y_forward = y2 > y1;
  s.x_direction = x_forward ? 1 : 3;
  s.y_direction = y_forward ? 0 : 2;
  s.y_downward = y_forward ? 0 : 1;
  // One reversed axis mirrors the drawing and so flips the sense of angles. Two reversed axes
  // amount to a half turn, which keeps it.
  s.angle_sign = (x_forward == y_forward) ? 1.0 : -1.0;

  if (!titles) {
    File_Printf(doc, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
  } else {
    int f[6];
    // Empty title lines are left out of the output, and these flags record which of the six are
    // present.
    for (int i = 0; i < 6; ++i) f[i] = titles->line[i][0] != '\0' ? 1 : 0;
    // Two groups of three, each with its flags first and then its non-empty lines, cut to 79
    // characters.
    for (int group = 0; group < 2; ++group) {
      const int k = group * 3;
      File_Printf(doc, group == 0 ? "#SHOWGRAFIC\n %d %d %d\n" : " %d %d %d\n", f[k],
                  f[k + 1], f[k + 2]);
      for (int i = k; i < k + 3; ++i)
        if (f[i]) File_Printf(doc, " %.79s\n", titles->line[i]);
    }
  }
  File_Printf(doc, "%d\n", -1);
  // The window limits go out in paper units, with reversed axes still reversed.
  File_Printf(doc, "%lf %lf %lf %lf\n", x1 * xs, x2 * xs, y1 * ys, y2 * ys);
}

}  // namespace

UVD_Grafic_State Grafic_State = Initial_State();

// Forgets the document without closing it, so the stream remains the caller's to close.
void Reset_Grafic_State() { Grafic_State = Initial_State(); }

void Open_UVD_Grafic(FILE* doc, double x1, double y1, double x2, double y2, double x_scale,
                     double y_scale, double rotation, const Grafic_Title_Block* titles) {
  Open_(doc, x1, y1, x2, y2, x_scale, y_scale, rotation, titles);
}

void Open_UVD_Grafic_Uniform(FILE* doc, double x1, double y1, double x2, double y2,
                             double scale, double rotation, const Grafic_Title_Block* titles) {
  Open_(doc, x1, y1, x2, y2, scale, scale, rotation, titles);
}

void Open_UVD_Grafic_Plain(FILE* doc, double x1, double y1, double x2, double y2,
                           double x_scale, double y_scale) {
  Open_(doc, x1, y1, x2, y2, x_scale, y_scale, 0.0, nullptr);
}

void Set_Plot_Text_Angle(double angle) {
  double a = angle * Grafic_State.angle_sign;
  // Only angles above a full turn are reduced, and a whole multiple such as two turns ends at one
  // full turn, not at 0.
  if (a > kTwoPi) {
    a = std::fmod(a, kTwoPi);
    if (a <= 0.0) a += kTwoPi;
  }
  Grafic_State.text_angle = a;
}

double Get_Plot_Text_Angle() { return Grafic_State.text_angle; }

void Plot_Group_Begin() {
  Put_(Grafic_State.extended_codes ? " 30\n 52\n" : " 30\n");
  if (Grafic_State.vp_stream) {
    Grafic_State.vp_saved_pen = Grafic_State.vp_pen;
    Grafic_State.vp_saved_filling = Grafic_State.vp_filling;
    Grafic_State.vp_saved_line_type = Grafic_State.vp_line_type;
    Grafic_State.vp_saved_font = Grafic_State.vp_font;
  }
  // There is one slot, not a stack: a nested begin overwrites these values, and both ends then
  // restore the inner ones.
  Grafic_State.saved_text_angle = Grafic_State.text_angle;
  Grafic_State.saved_rotation = Grafic_State.rotation;
}

// Must follow a matching Plot_Group_Begin, since it restores whatever was saved last.
void Plot_Group_End() {
  Put_(Grafic_State.extended_codes ? " 31\n 53\n" : " 31\n");
  if (Grafic_State.vp_stream) {
    Grafic_State.vp_pen = Grafic_State.vp_saved_pen;
    Grafic_State.vp_filling = Grafic_State.vp_saved_filling;
    Grafic_State.vp_line_type = Grafic_State.vp_saved_line_type;
    Grafic_State.vp_font = Grafic_State.vp_saved_font;
  }
  Grafic_State.text_angle = Grafic_State.saved_text_angle;
  Grafic_State.rotation = Grafic_State.saved_rotation;
}

void Set_Plot_Extended_Codes(int on) { Grafic_State.extended_codes = on; }
int Get_Plot_Extended_Codes() { return Grafic_State.extended_codes; }
void Set_Plot_Fill_Patterns(int on) { Grafic_State.fill_patterns = on; }

void Plot_Fill_Pattern(int n) {
  // " 20  %d\n", written in one piece
  char line[32] = " 20  ";
  // With patterns switched off 0 is written whatever was asked for. One byte is held back for the
  // line end.
  char* p = std::to_chars(line + 5, line + sizeof line - 1, Grafic_State.fill_patterns ? n : 0).ptr;
  *p++ = '\n';
  if (Grafic_State.document) std::fwrite(line, 1, static_cast<std::size_t>(p - line), Grafic_State.document);
}

void Plot_Code_61() {
  if (Grafic_State.extended_codes) File_Printf(Grafic_State.document, "61\n");
}
void Plot_Code_59() {
  if (Grafic_State.extended_codes) File_Printf(Grafic_State.document, "59\n");
}
void Plot_Code_60() {
  if (Grafic_State.extended_codes) File_Printf(Grafic_State.document, "60\n");
}

// Writes the colour number and the pattern as one sequence. With patterns off only pattern 0 goes
// out, though the colour number is still remembered.
void Plot_Code_62_Fill(int colour, int pattern) {
  if (!Grafic_State.extended_codes) return;
  Grafic_State.colour_number = colour;
  if (!Grafic_State.fill_patterns) {
    File_Printf(Grafic_State.document, "20 0\n");
    return;
  }
  File_Printf(Grafic_State.document, "61\n62 %d\n59\n 20  %d\n60\n", colour, pattern);
}

void Plot_Colour_Packed(int packed) {
  Unpack_RGB(packed, &Grafic_State.colour[0], &Grafic_State.colour[1], &Grafic_State.colour[2]);
  Write_Colour(50, Grafic_State.colour, Grafic_State.colour_percent);
}

void Plot_Colour_RGB(int r, int g, int b) {
  Grafic_State.colour[0] = r;
  Grafic_State.colour[1] = g;
  Grafic_State.colour[2] = b;
  Write_Colour(50, Grafic_State.colour, Grafic_State.colour_percent);
}

// Writes the current colour again at once, so the new percentage applies without setting the
// colour anew.
void Set_Plot_Colour_Lightening(double percent) {
  Grafic_State.colour_percent = percent;
  Write_Colour(50, Grafic_State.colour, percent);
}

void Plot_Colour2_Packed(int packed) {
  Unpack_RGB(packed, &Grafic_State.colour2[0], &Grafic_State.colour2[1],
             &Grafic_State.colour2[2]);
  Write_Colour(51, Grafic_State.colour2, Grafic_State.colour2_percent);
}

void Plot_Colour2_RGB(int r, int g, int b) {
  Grafic_State.colour2[0] = r;
  Grafic_State.colour2[1] = g;
  Grafic_State.colour2[2] = b;
  Write_Colour(51, Grafic_State.colour2, Grafic_State.colour2_percent);
}

// The second colour keeps to its own record, like every other operation on it.
void Set_Plot_Colour2_Lightening(double percent) {
  Grafic_State.colour2_percent = percent;
  Write_Colour(51, Grafic_State.colour2, percent);
}

// Components are clamped before the lookup, so a strong change still leads to a valid colour.
int Lighter_Colour_Index(int packed, double percent) {
  int r, g, b;
  Unpack_RGB(packed, &r, &g, &b);
  Lighten_RGB(&r, &g, &b, percent);
  return Nearest_RGB_Color(Clamp255_(r), Clamp255_(g), Clamp255_(b));
}

int Darker_Colour_Index(int packed, double percent) {
  // Darkening is lightening by a negative percentage.
  return Lighter_Colour_Index(packed, -percent);
}

// Red takes the lowest byte: 255, 128, 0 gives 255 + 256 * 128 = 33023. Clamping keeps one
// component from spilling into the next.
int Pack_RGB(int r, int g, int b) {
  return Clamp255_(r) + 256 * Clamp255_(g) + 65536 * Clamp255_(b);
}

void Unpack_RGB(int packed, int* r, int* g, int* b) {
  if (r) *r = packed & 0xFF;
  if (g) *g = (packed >> 8) & 0xFF;
  if (b) *b = (packed >> 16) & 0xFF;
}

// The count must match the number of lengths in the text. Types other than 1 to 4 write a count of
// 0, the record for a continuous line.
void Plot_Line_Type(int n) {
  int count = 0;
  const char* lengths = " ";
  switch (n) {
    case 1: count = 2; lengths = "0.1 0.1"; break;
    case 2: count = 2; lengths = "0.03 0.05"; break;
    case 3: count = 4; lengths = "0.28 0.05 0.04 0.05"; break;
    case 4: count = 2; lengths = "0.01 0.28"; break;
    default: break;
  }
  File_Printf(Grafic_State.document, " 38 %d %s %d\n", count, lengths, 0);
}

void Rotation_Cos_Sin(double* c, double* s) {
  // The drawings turn rarely: the values of the last rotation serve again
  // while its bits are the same (cos 0 = 1 and sin 0 = 0 to begin with).
  static double rotation = 0.0, kept_c = 1.0, kept_s = 0.0;
  // Compares bits, not values, so the kept pair always belongs to exactly the stored rotation.
  if (std::memcmp(&rotation, &Grafic_State.rotation, sizeof rotation) != 0) {
    rotation = Grafic_State.rotation;
    kept_c = std::cos(rotation);
    kept_s = std::sin(rotation);
  }
  *c = kept_c;
  *s = kept_s;
}

void World_To_Paper(double x, double y, double* px, double* py) {
  double c, s;
  Rotation_Cos_Sin(&c, &s);
  // Turned first and scaled second, because the scales belong to the paper axes. At 90 degrees and
  // scale 2 the point (1, 0) lands at (0, -2).
  double tx = x * c + y * s;
  double ty = y * c - x * s;
  if (px) *px = tx * Grafic_State.x_scale;
  if (py) *py = ty * Grafic_State.y_scale;
}

// Divides by the scales, so a drawing with non-zero scales must be open.
void Paper_To_World_Length(double length, double* wx, double* wy) {
  if (wx) *wx = length / Grafic_State.x_scale;
  if (wy) *wy = length / Grafic_State.y_scale;
}

void Reset_Drawn_Extents() {
  Grafic_State.extents[0] = 1e100;
  Grafic_State.extents[1] = 1e100;
  Grafic_State.extents[2] = -1e100;
  Grafic_State.extents[3] = -1e100;
}

// If nothing was drawn since the reset, the minima are larger than the maxima, which a caller can
// test for.
void Get_Drawn_Extents(double* min_x, double* min_y, double* max_x, double* max_y) {
  if (min_x) *min_x = Grafic_State.extents[0];
  if (min_y) *min_y = Grafic_State.extents[1];
  if (max_x) *max_x = Grafic_State.extents[2];
  if (max_y) *max_y = Grafic_State.extents[3];
}

void Set_UVD_Format_Version(int version) { Grafic_State.format_version = version; }
int Get_UVD_Format_Version() { return Grafic_State.format_version; }

// Only one earlier document is kept. A second switch before Restore_Plot_Document would lose the
// first.
void Switch_Plot_Document(FILE* stream) {
  Grafic_State.kept_document = Grafic_State.document;
  Grafic_State.document = stream;
}

void Restore_Plot_Document() { Grafic_State.document = Grafic_State.kept_document; }

namespace {

// Must stay in ascending order, since both searches below take the first match.
constexpr int kStandardDenominators[18] = {5,   10,  25,  50,  75,  100, 125, 150,  175,
                                           200, 250, 300, 350, 400, 500, 750, 1000, 1500};

}  // namespace

// Strictly the next one: 60 gives 75, 100 gives 125, and 1500 or more gives 0.
int Next_Standard_Scale(int denominator) {
  for (int d : kStandardDenominators)
    if (d > denominator) return d;
  return 0;
}

// Returns an index into the table, not the denominator. Paper 18 by 25 for a drawing 10 by 5 gives
// q = min(0.018, 0.05), which is too small for 1/50 but enough for 1/75, so the result is 4.
int Select_Standard_Scale(double paper_width, double paper_height, double width,
                          double height) {
  double q = std::fmin(paper_width / (100.0 * width), paper_height / (100.0 * height));
  for (int i = 0; i < 18; ++i)
    if (q > 1.0 / kStandardDenominators[i]) return i;
  // Even the last denominator is too small to fit the drawing, so the user is told and -1
  // returned, which must not be used as an index.
  Set_Message_Mode(0);
  Message_Out("%s",
              "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
              "  -> Geometriedaten überprüfen und korrigieren."_cp);
  return -1;
}
