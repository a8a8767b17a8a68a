// Screen helpers: saved rectangle, zoom and rubber-band animations, pick
// test, button preparation, text panels and screen pictures.

#include "common/screen_helpers.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/winlib.h"

namespace {

// The corners of the last Save_Screen_Area, which let Restore_Screen_Area do without arguments.
struct Saved_Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
} g_saved;

int g_zoom_steps = 10;
int g_zoom_delay = 15;
int g_tolerance = 3;

void Rect_Outline(int x1, int y1, int x2, int y2) {
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

}  // namespace

// The picture must be saved before the fill, or the restore would bring back the filled area. A
// second save overwrites the corners, so saves cannot be nested.
void Save_Screen_Area(int x1, int y1, int x2, int y2) {
  g_saved = {x1, y1, x2, y2};
  Save_Screen_Rectangle(x1, y1, x2, y2);
  int old = pxQFgc();
  pxFgc(GetQMTColor(-1));
  pxRect(x1, y1, x2, y2);
  pxFgc(old);
}

void Restore_Screen_Area() { Restore_Screen_Rectangle(g_saved.x1, g_saved.y1, g_saved.x2, g_saved.y2); }

void Set_Zoom_Animation(int steps, int delay_ms) {
  // With a negative step count delay_ms is ignored too.
  if (steps < 0) {
    g_zoom_steps = 10;
    g_zoom_delay = 15;
    return;
  }
  g_zoom_steps = steps;
  g_zoom_delay = delay_ms;
}

void Get_Zoom_Animation(int* steps, int* delay_ms) {
  if (steps) *steps = g_zoom_steps;
  if (delay_ms) *delay_ms = g_zoom_delay;
}

// Shows g_zoom_steps + 1 outlines moving from rectangle a to rectangle b, corner by corner. With 0
// steps only the outline of a appears, for one delay.
void Animate_Zoom_Rectangle(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4) {
  int old = pxQFgc();
  pxFgc(100);
  pxSBop(3);
  for (int i = 0; i <= g_zoom_steps; ++i) {
    // Dividing by steps + 1 stops short of the target: with 10 steps t runs from 0 to 10/11, so b
    // itself is never outlined.
    double t = static_cast<double>(i) / (g_zoom_steps + 1);
    int x1 = static_cast<int>(a1 + (b1 - a1) * t), y1 = static_cast<int>(a2 + (b2 - a2) * t);
    int x2 = static_cast<int>(a3 + (b3 - a3) * t), y2 = static_cast<int>(a4 + (b4 - a4) * t);
    Rect_Outline(x1, y1, x2, y2);
    pxFlsh();
    QMTSleep(g_zoom_delay);
    // Under drawing operation 3 the same outline drawn again takes the first one off, so both
    // calls need identical coordinates.
    Rect_Outline(x1, y1, x2, y2);
  }
  pxFgc(old);
  pxSBop(0);
  pxFlsh();
}

// mx and my hold the corner of the outline now on the screen, since it can only be removed by
// redrawing it exactly. If the button is already up on entry, x and y are not written, so callers
// should preset them.
void Drag_Rubber_Rectangle(int x0, int y0, int* x, int* y) {
  Get_Mouse_Event();
  int mx = M_XPOS, my = M_YPOS;
  int old = pxQFgc();
  pxFgc(2);
  msVisi(-1);
  pxSBop(3);
  Rect_Outline(x0, y0, mx, my);
  pxFlsh();
  while (M_LEFT) {
    // Event handling runs under the normal drawing operation 0; operation 3 is set again before
    // the next outline.
    pxSBop(0);
    Get_Mouse_Event();
    pxSBop(3);
    if (!M_LEFT) break;
    if (x) *x = M_XPOS;
    if (y) *y = M_YPOS;
    // Redrawn only after a real move: the old outline is taken off, then the new one drawn.
    if (M_XPOS != mx || M_YPOS != my) {
      Rect_Outline(x0, y0, mx, my);
      mx = M_XPOS, my = M_YPOS;
      Rect_Outline(x0, y0, mx, my);
      pxFlsh();
    }
  }
  // Both ways out of the loop leave one outline standing, which this removes.
  Rect_Outline(x0, y0, mx, my);
  pxSBop(0);
  pxFgc(old);
  pxFlsh();
  msVisi(1);  // shows the pointer again
}

void Set_Hit_Tolerance(int pixels) { g_tolerance = pixels; }
int Get_Hit_Tolerance() { return g_tolerance; }

// First drops points outside the segment's bounding box widened by the tolerance, then measures
// the distance to the infinite line; the box keeps points far beyond the ends from matching. For
// (0,0)-(10,0) and tolerance 3, (5,3) is at distance 30 / 10 = 3 and hits, while (14,0) fails the
// box.
int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py) {
  const int t = g_tolerance;
  if ((x1 - t > px && x2 - t > px) || (x1 + t < px && x2 + t < px)) return 0;
  if ((y1 - t > py && y2 - t > py) || (y1 + t < py && y2 + t < py)) return 0;
  double dx = x2 - x1, dy = y2 - y1;
  double length = std::sqrt(dx * dx + dy * dy);
  // A segment of zero length never matches, even with the point right on it; this also avoids a
  // division by zero.
  if (length == 0.0) return 0;
  double distance = std::fabs(dx * (py - y1) - dy * (px - x1)) / length;
  return distance <= t ? 1 : 0;
}

void Prepare_Button(int button, int snap, const char* comment) {
  Reset_Button_Frame(button);
  Change_Action_State_PS(button, 0);
  if (snap) Snap_Colored_Layout_of_Single_Button(button);
  if (comment) Set_Comment_to_Button_PS(button, comment);
}

// Drawing is limited to the panel's view, and the caller's view and colour are put back at the
// end.
void Draw_Text_Panel(int x1, int y1, int x2, int y2, const char* text, int alignment,
                     int frame_style, int font, int text_colour, int fill_colour) {
  int old = pxQFgc();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(x1, y1, x2, y2);
  int b = 0;
  if (frame_style > 0) {
    Draw_Funny_Area_to_PS(frame_style, x1, y1, x2, y2, 0);
    b = frame_style <= 2 ? 1 : 2;
    // Moves the edges inside the frame, so that the fill and the text do not paint over it.
    x1 += b, y1 += b, x2 -= b, y2 -= b;
  }
  if (fill_colour != -10000) {
    pxFgc(fill_colour);
    pxRect(x1, y1, x2, y2);
  }
  if (text && text_colour != -10000) {
    if (font >= 0) Pop_RFont(font);
    pxFgc(text_colour);
    if (frame_style > 0)
      pxBTxt(x1 + 3, y1, x2 - 1, y2, text, -1, alignment);
    else
      pxBTxt(x1, y1, x2, y2, text, -1, alignment);
    // Pairs with the Pop_RFont above under the same condition, so a negative font touches neither.
    if (font >= 0) Push_RFont();
  }
  pxFgc(old);
  pxView(v1, v2, v3, v4);
  pxFlsh();
}

void Draw_Screen_Picture(const char* name, int p, int q) {
  if (!name) return;
  int old = pxQFgc();
  pxFgc(Nearest_RGB_Color(235, 245, 225));
  pxRect(7, 42, NPIXEL_X - 8, NPIXEL_Y - 8);
  char file[kBaseNameMax + 64];
  std::snprintf(file, sizeof file, "%s/%s.BMP", Private_Data_Path, name);
  struct stat st{};
  // A regular BMP file in the private data directory takes precedence; otherwise the RPC file of
  // the same name is drawn, and only there do p and q matter.
  if (Private_Data_Path[0] && stat(file, &st) == 0 && S_ISREG(st.st_mode)) {
    pxDrawTransparentDIB(file, 5, 40, NPIXEL_X - 6, NPIXEL_Y - 6, 210, -1, -1, -1, -1);
  } else {
    char rpc[kBaseNameMax + 8];
    std::snprintf(rpc, sizeof rpc, "%s.RPC", name);
    Draw_RPC_File(rpc, p, q);
  }
  pxFgc(Nearest_RGB_Color(170, 170, 170));
  pxText(NPIXEL_X - 71, NPIXEL_Y - 10, name, -1);
  pxFgc(old);
  pxFlsh();
}

void Exit_Low_Memory() {
  Init_Message();
  Fill_Message("Die Aktion erfordert eine Speicherkapazität, die"_cp);
  Fill_Message("vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp);
  Fill_Message("wird. Die Sitzung muß leider abgebrochen werden."_cp);
  Draw_Message();
  // The process ends with status 0, so a caller cannot recognise this case by the exit status.
  std::exit(0);
}

void Sheet_Centre::Corner(int w, int h, int* x1, int* y1) {
  // A negative x stands for "not placed yet". A sheet whose centre was moved off the left edge
  // therefore opens in the middle again.
  if (x < 0) x = NPIXEL_X / 2, y = NPIXEL_Y / 2;
  *x1 = x - w / 2;
  *y1 = y - h / 2;
}

// Expects Corner to have run before, as the shift is added to the stored centre.
void Sheet_Centre::Close_Sheet(int dx, int dy) {
  x += dx;
  y += dy;
  Undefine_Prop_Sheet();
}
