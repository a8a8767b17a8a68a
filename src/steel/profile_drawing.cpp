/*
 * Draws profiles as filled, bordered polygons scaled to fit a screen rectangle. Draw_Profile looks
 * the name up in the profile table and passes on either an outline model or the record of a round
 * bar. Both drawing routines store scale, origin and reference point in the shared Draw_State, and
 * Screen_X, Screen_Y and the ruler callbacks read them from there. The mapping must therefore be
 * set before Rulers is called or a point is converted. The next drawing replaces it, and ruler
 * callbacks that run later follow the new one.
 */
#include "steel/profile_drawing.hpp"

#include <cmath>
#include <vector>

#include "host/graphics.h"
#include "steel/profile_table.hpp"
#include "steel/table_outlines.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Bit 0x20000000 marks the value as RGB with red in the low byte: (129, 157, 186) packs to
// 0x20BA9D81. The mark must stay distinct from kProfileDefaultColour, the next bit up.
constexpr int Packed(int r, int g, int b) { return 0x20000000 + r + g * 256 + b * 65536; }

struct Draw_State {
  int fill_colour = Packed(129, 157, 186);
  int line_colour = 0;
  int rulers_on = 1;
  int ruler_colour_1 = Packed(237, 228, 203);
  int ruler_colour_2 = Packed(168, 137, 57);
  float scale = 1.0f;
  int origin_x = 0, origin_y = 0;
  float ref_y = 0.0f, ref_z = 0.0f;
};

Draw_State& D() {
  static Draw_State s;
  return s;
}

// A packed initial colour becomes the window library's nearest colour.
int Paint(int colour) {
  // Both flag bits are compared, so a plain colour index such as 0 fails the match and passes
  // through unchanged.
  if ((colour & 0x60000000) == 0x20000000)
    return Nearest_RGB_Color(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return colour;
}

// With ref_y 100, scale 2 and origin_x 10, y = 100 lands on pixel 10 and y = 0 on pixel 210.
int Screen_X(double y) { return static_cast<int>(D().origin_x + (D().ref_y - y) * D().scale); }
int Screen_Y(double z) { return static_cast<int>(D().origin_y + (z - D().ref_z) * D().scale); }

void Rulers(int x0, int y0, int x_end, int y_end) {
  const Draw_State& s = D();
  if (!s.rulers_on) return;
  Set_Lineal_Type(15);
  Set_Lineal_Color(Paint(s.ruler_colour_1), Paint(s.ruler_colour_2), 4);
  Set_Lineal_Viewport(17, x0 - 20, y0 - 20, x_end + 20, y_end + 20);
  Set_Lineal_Transform(Ruler_Model_To_Screen_X, Ruler_Model_To_Screen_Y, Ruler_Screen_To_Model_X,
                       Ruler_Screen_To_Model_Y);
  Draw_Lineal();
}

}  // namespace

int Ruler_Model_To_Screen_X(float y) { return static_cast<int>(D().origin_x + (D().ref_y - y) * D().scale); }
int Ruler_Model_To_Screen_Y(float z) { return static_cast<int>(D().origin_y + (z - D().ref_z) * D().scale); }
double Ruler_Screen_To_Model_X(int x) { return D().ref_y - (x - D().origin_x) / D().scale; }
double Ruler_Screen_To_Model_Y(int y) { return (y - D().origin_y) / D().scale + D().ref_z; }

void Set_Profile_Draw_Colours(int fill, int line, int rulers, int ruler_1, int ruler_2) {
  Draw_State& s = D();
  // The default is resolved here, so Get_Profile_Draw_Colours then returns the colour found, not
  // the marker. A packed value read before the first call can be handed back: it is stored as it
  // is and Paint resolves it at drawing time.
  s.fill_colour = fill == kProfileDefaultColour ? Nearest_RGB_Color(129, 157, 186) : fill;
  s.line_colour = line == kProfileDefaultColour ? Nearest_RGB_Color(0, 0, 0) : line;
  s.rulers_on = rulers;
  s.ruler_colour_1 = ruler_1 == kProfileDefaultColour ? Nearest_RGB_Color(237, 228, 203) : ruler_1;
  s.ruler_colour_2 = ruler_2 == kProfileDefaultColour ? Nearest_RGB_Color(168, 137, 57) : ruler_2;
}

void Get_Profile_Draw_Colours(int* fill, int* line, int* rulers, int* ruler_1, int* ruler_2) {
  const Draw_State& s = D();
  if (fill) *fill = s.fill_colour;
  if (line) *line = s.line_colour;
  if (rulers) *rulers = s.rulers_on;
  if (ruler_1) *ruler_1 = s.ruler_colour_1;
  if (ruler_2) *ruler_2 = s.ruler_colour_2;
}

int _Draw_Outline_Model(Outline_Model* model, int x0, int y0, int x1, int y1) {
  if (!model) return 0;
  const int built = Build_DWQB_From_Outline_Model(model);
  // The polygons are all the drawing needs; the next check reads its
  // profile again.
  Reset_Profile_Record();
  const double wy = model->y_max - model->y_min, wz = model->z_max - model->z_min;
  // The negated comparisons also reject NaN extents, and they keep zero out of the divisions
  // below.
  if (!(wy > 0) || !(wz > 0)) return built;
  Draw_State& s = D();
  // The smaller ratio keeps both directions inside the rectangle: a 200 x 100 model in 400 x 300
  // pixels gives min(2, 3) = 2. The picture starts at (x0, y0) and is not centred.
  s.scale = static_cast<float>(std::fmin((x1 - x0) / wy, (y1 - y0) / wz));
  s.origin_x = x0;
  s.origin_y = y0;
  s.ref_y = static_cast<float>(model->y_max);
  s.ref_z = static_cast<float>(model->z_min);
  Rulers(x0, y0, Screen_X(model->y_min), Screen_Y(model->z_max));
  std::vector<int> xs, ys;
  for (int i = 0; i < model->line_count; ++i) {
    const Outline_Line* l = model->lines[i];
    const int n = l->point_count;
    if (n < 2) continue;
    xs.resize(static_cast<std::size_t>(n));
    ys.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      xs[static_cast<std::size_t>(k)] = Screen_X(l->point_y[k]);
      ys[static_cast<std::size_t>(k)] = Screen_Y(l->point_z[k]);
    }
    pxFgc(Paint(s.fill_colour));
    pxFill(n, xs.data(), ys.data());
    pxFgc(Paint(s.line_colour));
    for (int k = 0; k < n; ++k) {
      const int k2 = (k + 1) % n;
      // Edges reported as part of a junction get no border line, though the fill still covers
      // them.
      if (Outline_Edge_In_Junction(model, l, k)) continue;
      pxLine(xs[static_cast<std::size_t>(k)], ys[static_cast<std::size_t>(k)], xs[static_cast<std::size_t>(k2)],
             ys[static_cast<std::size_t>(k2)]);
    }
  }
  return model->line_count;
}

int Draw_Outline_Model(Outline_Model* model, int x0, int y0, int x1, int y1) {
  return model ? _Draw_Outline_Model(model, x0, y0, x1, y1) : 0;
}

void Draw_Round_Bar(const Profile_Table_Record* record, int x0, int y0, int x1, int y1) {
  if (!record) return;
  const double r = record->values[0] / 2.0;
  if (!(r > 0)) return;
  Draw_State& s = D();
  s.scale = static_cast<float>(std::fmin((x1 - x0) / (2 * r), (y1 - y0) / (2 * r)));
  s.origin_x = x0;
  s.origin_y = y0;
  // The circle is centred on the model origin, so the corner (r, -r) of its bounding square is the
  // point that must map to (x0, y0).
  s.ref_y = static_cast<float>(r);
  s.ref_z = static_cast<float>(-r);
  Rulers(x0, y0, static_cast<int>(s.origin_x + 2 * r * s.scale), static_cast<int>(s.origin_y + 2 * r * s.scale));
  int xs[60], ys[60];
  for (int i = 0; i < 60; ++i) {
    const double a = i * 6.0 * std::acos(-1.0) / 180.0;
    xs[i] = Screen_X(r * std::cos(a));
    ys[i] = Screen_Y(r * std::sin(a));
  }
  pxFgc(Paint(s.fill_colour));
  pxFill(60, xs, ys);
  pxFgc(Paint(s.line_colour));
  for (int i = 0; i < 60; ++i) pxLine(xs[i], ys[i], xs[(i + 1) % 60], ys[(i + 1) % 60]);
}

void Draw_Profile(const char* name, int x0, int y0, int x1, int y1) {
  const Profile_Table_Record* record = name ? Find_Profile_Table_Entry(name) : nullptr;
  if (!record) return;
  // An outline takes precedence; the round bar is drawn when no model comes back and the family is
  // 'O'. The model belongs to this function, which frees it after drawing.
  if (Outline_Model* model = Make_Table_Profile_Outline(record)) {
    _Draw_Outline_Model(model, x0, y0, x1, y1);
    Free_Outline_Model(model);
  } else if (record->family == 'O') {
    Draw_Round_Bar(record, x0, y0, x1, y1);
  }
}
