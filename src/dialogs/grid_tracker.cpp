// The tracker of hover pictures and hint boxes, run by the window library
// at every wait while grid registrations exist.

#include <cstddef>
#include <vector>

#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// Draws hint boxes and hover pictures straight onto the screen and takes them off again when the
// pointer leaves their cells. Each pass of Grid_Track_Buttons turns the pointer into content
// coordinates, finds the first active entry under it in either table, and draws only when
// something has to appear or go. What is on the screen is remembered between passes in two saved
// rectangles and g_drawn, so pixels are saved before anything is painted over them.
// Grid_Reset_Tracker clears that memory without drawing.
struct Saved_Rect {
  bool shown = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<unsigned char> pixels;
};

Saved_Rect g_hint;
Saved_Rect g_hover;
// Points into Grid_Hover_Buttons while a hover picture is up; Hide_Hover still reads the entry, so
// it must stay unchanged until then.
const Grid_Hover_Button* g_drawn = nullptr;

// A size of 0 or less leaves the buffer empty, yet the rectangle counts as shown; Restore then
// only clears the flag.
void Save(Saved_Rect& s, int x1, int y1, int x2, int y2) {
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  const int size = pxQSvR(x1, y1, x2, y2);
  s.pixels.assign(size > 0 ? static_cast<std::size_t>(size) : 0u, 0);
  if (!s.pixels.empty()) pxSvRc(x1, y1, x2, y2, s.pixels.data());
  s.shown = true;
}

void Restore(Saved_Rect& s) {
  if (s.shown && !s.pixels.empty()) pxStRc(s.x1, s.y1, s.x2, s.y2, s.pixels.data());
  s.shown = false;
}

// The edges do not count: x1 = 10 and x2 = 20 match 11 to 19. The order is x1, x2, y1, y2.
bool Inside(int mx, int my, int x1, int x2, int y1, int y2) {
  return x1 < mx && mx < x2 && y1 < my && my < y2;
}

// The content point under the pointer and the offset from content to screen.
struct Frame {
  int mx, my;  // pointer in content coordinates
  int dx, dy;  // screen = content + (dx, dy)
};

Frame Current_Frame() {
  int ox = 0, oy = 0;
  SV_Inquire_Origin(Grid_Kit.area, &ox, &oy);
  const int sx = Grid_Kit.displacement_x ? *Grid_Kit.displacement_x : 0;
  const int sy = Grid_Kit.displacement_y ? *Grid_Kit.displacement_y : 0;
  Frame f;
  // With displacement 5, area corner 100 and origin 30, dx is 75, so a pointer at 95 lies on
  // content x 20.
  f.dx = sx + Grid_Kit.area_screen_x - ox;
  f.dy = sy + Grid_Kit.area_screen_y - oy;
  f.mx = M_XPOS - f.dx;
  f.my = M_YPOS - f.dy;
  return f;
}

bool Active(int id) { return ActivState_of_Button_PS(id) == 1; }

void Show_Hint(const Grid_Hover_Text& t, const Frame& f) {
  int left = (t.x1 + t.x2) / 2 + f.dx;
  if (t.horizontal_mode == 3) left -= t.box_width;
  // Five pixels stay free between box and cell: y1 = 50 and height 30 give 15 to 45 before dy is
  // added.
  const int top = (t.placement == 0 ? t.y1 - 5 - t.box_height : t.y2 + 5) + f.dy;
  const int right = left + t.box_width, bottom = top + t.box_height;
  Save(g_hint, left, top, right, bottom);
  const int old = pxQFgc();
  pxFgc(WHITE_CI);
  pxRect(left, top, right, bottom);
  pxFgc(Nearest_RGB_Color(64, 64, 64));
  pxLine(left, top, right, top);
  pxLine(right, top, right, bottom);
  pxLine(right, bottom, left, bottom);
  pxLine(left, bottom, left, top);
  Pop_RFont(0x1000);
  const int lines = t.line_count < kGrid_Hover_Lines ? t.line_count : kGrid_Hover_Lines;
  for (int k = 1; k <= lines; ++k)
    pxText(left + 3, top + 12 * k, t.lines[k - 1], kGrid_Hover_Line_Bytes - 1);
  Push_RFont();
  pxFgc(old);
}

void Draw_Picture(const char* file, const Grid_Hover_Button& b, const Frame& f) {
  int r, g, bl;
  pxQCR(b.transparent, &r, &g, &bl);
  pxDrawPartialTransparentDIB(file, 0, 0, b.x2 - b.x1, b.y2 - b.y1, b.x1 + f.dx, b.y1 + f.dy,
                              b.x2 + f.dx, b.y2 + f.dy, 201, -1, r, g, bl);
}

void Show_Hover(const Grid_Hover_Button& b, const Frame& f) {
  Save(g_hover, b.x1 + f.dx, b.y1 + f.dy, b.x2 + f.dx, b.y2 + f.dy);
  g_drawn = &b;
  if (b.hover_picture) Draw_Picture(b.hover_picture, b, f);
  if (b.label) {
    const int old = pxQFgc();
    Pop_RFont(b.label_font & ~0x10000);
    pxFgc(b.label_colour);
    pxText(b.label_x + f.dx, b.label_y + f.dy, b.label, -1);
    // The second pass, one pixel to the right, thickens the strokes for bold.
    if (b.label_font & 0x10000) pxText(b.label_x + f.dx + 1, b.label_y + f.dy, b.label, -1);
    Push_RFont();
    pxFgc(old);
  }
}

void Hide_Hover(const Frame& f) {
  // The normal picture covers the hover picture, so the saved pixels are not needed and only their
  // flag is cleared.
  if (g_drawn && g_drawn->normal_picture) {
    Draw_Picture(g_drawn->normal_picture, *g_drawn, f);
    g_hover.shown = false;
  } else {
    Restore(g_hover);
  }
  g_drawn = nullptr;
}

}  // namespace

void Grid_Track_Buttons() {
  if (Grid_Kit.area < 0) return;
  const Frame f = Current_Frame();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  // All drawing here uses screen coordinates, so the viewport is opened to the full screen and put
  // back at the end.
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);

  const Grid_Hover_Text* hint = nullptr;
  const int texts = Grid_Kit.hover_text_count < kGrid_Hover_Entries ? Grid_Kit.hover_text_count
                                                                    : kGrid_Hover_Entries;
  for (int i = 0; i < texts && !hint; ++i) {
    const Grid_Hover_Text& t = Grid_Hover_Texts[i];
    if (Active(t.id) && Inside(f.mx, f.my, t.x1, t.x2, t.y1, t.y2)) hint = &t;
  }
  // Saving again while the box is up would store the box itself as background.
  if (hint && !g_hint.shown) Show_Hint(*hint, f);
  if (!hint && g_hint.shown) Restore(g_hint);

  const Grid_Hover_Button* over = nullptr;
  const int buttons = Grid_Kit.hover_button_count < kGrid_Hover_Entries
                          ? Grid_Kit.hover_button_count
                          : kGrid_Hover_Entries;
  for (int i = 0; i < buttons && !over; ++i) {
    const Grid_Hover_Button& b = Grid_Hover_Buttons[i];
    if (Active(b.id) && Inside(f.mx, f.my, b.x1, b.x2, b.y1, b.y2)) over = &b;
  }
  if (over && !g_drawn) Show_Hover(*over, f);
  if (!over && g_drawn) Hide_Hover(f);

  pxView(v1, v2, v3, v4);
  pxFlsh();
}

void Grid_Reset_Tracker() {
  g_hint.shown = false;
  g_hover.shown = false;
  g_drawn = nullptr;
}
