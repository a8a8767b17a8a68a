/*
 * Keeps three independent displays in file-wide state: M for the window of several bars, WB for
 * the wait box and g_slots for the single bars. The multi-bar setters change numbers and texts in
 * M and then call Redraw, which lets a paint through only when its pace allows;
 * Paint_Multi_Progress rebuilds the whole view from M and the caller's record. The wait box and
 * the single bars draw straight to the screen, the box renewing its status line and a bar just the
 * stretch that changed. Setters of the window may run before it is opened, but opening resets
 * their values. Wait-box and bar updates do nothing until the display is open.
 */
#include "dialogs/progress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/busy_conversions.hpp"
#include "common/messages.hpp"
#include "common/screen_helpers.hpp"
#include "dialogs/draw_prims.hpp"
#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Rnd(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }

// ---- multi-bar window --------------------------------------------------------

struct Multi_State {
  // Borrowed from the caller, who must keep it alive until Close_Multi_Progress; null means that
  // no window is open for painting.
  Multi_Progress_Record* record = nullptr;
  // A total below 1 marks a bar as inactive: it is painted grey and its steps are ignored.
  int total[kMulti_Progress_Bars] = {};
  int count[kMulti_Progress_Bars] = {};
  char text[kMulti_Progress_Bars][100] = {};
  int bar_colour = 0, background = 0;
  int area = -1;
  bool window = false;  // the sheet is defined
  // The first opening takes the middle of the screen, later ones the place where the window was
  // last.
  bool centre_known = false;
  int cx = 0, cy = 0;
  // While false, opening does nothing, steps do not paint and closing leaves the sheet alone.
  bool redraw = true;
  int w = 0, h = 0, left = 0, top = 0, right = 0, bottom = 0;
  int dx = 0, dy = 0;  // sheet displacement kept by the layer
  Progress_Pace pace;  // the repaints of the steps
};
Multi_State M;

bool Bar(int k) { return k >= 0 && k < kMulti_Progress_Bars; }

// A step's repaint: a paint builds the whole window anew, so the steps of
// a computation repaint it at most every kProgress_Redraw_Ms; the paint
// that is due shows every step before it.
void Redraw() {
  // The pace is asked last, because asking uses up the period: a step that cannot paint must not
  // consume it.
  if (M.record && M.redraw && M.pace.Due()) Paint_Multi_Progress();
}

}  // namespace

void Init_Multi_Progress(Multi_Progress_Record* record, int n) {
  if (!record) return;
  // The count is limited before the loop, which would otherwise write past the five bars. Bars
  // from n on are left untouched.
  n = std::clamp(n, 0, kMulti_Progress_Bars);
  record->title[0] = record->text2[0] = '\0';
  // Open_Multi_Progress raises this to its minimum of 200 unless the caller sets a larger width.
  record->width = -1;
  record->bar_count = n;
  for (int i = 0; i < n; ++i) record->bars[i] = Multi_Progress_Bar{{0}, 0, 0};
}

void Open_Multi_Progress(Multi_Progress_Record* record) {
  if (!record || !M.redraw) return;
  M.record = record;
  M.bar_colour = Nearest_RGB_Color(0, 88, 176);
  M.background = Nearest_RGB_Color(233, 240, 245);
  // Limited again, since the caller may have changed the record after Init_Multi_Progress.
  const int n = std::clamp(record->bar_count, 0, kMulti_Progress_Bars);
  for (int i = 0; i < kMulti_Progress_Bars; ++i) {
    M.count[i] = 0;
    M.text[i][0] = '\0';
    // Bars the record does not use get a total of 0, so steps addressed to them are ignored.
    M.total[i] = i < n ? record->bars[i].total : 0;
  }
  // Three bars need 48 * 3 + 31 = 175 pixels; a low screen cuts this to its height less 87.
  M.h = std::min(48 * n + 31, NPIXEL_Y - 87);
  M.w = std::min(std::max(record->width, 200), NPIXEL_X - 44);
  if (!M.centre_known) {
    M.cx = NPIXEL_X / 2;
    M.cy = NPIXEL_Y / 2;
    M.centre_known = true;
  }
  // The corners are inclusive: with w = 200 and cx = 512 the sheet runs from 405 to 618, which is
  // 214 pixels or w + 14.
  M.left = M.cx - (M.w + 14) / 2;
  M.right = M.left + M.w + 13;
  M.top = M.cy - (M.h + 42) / 2;
  M.bottom = M.top + M.h + 41;
  Check_Prop_Sheet_Frames(&M.left, &M.top, &M.right, &M.bottom);
  // The frame check may have moved the corners, so the centre is taken from the result.
  M.cx = (M.left + M.right) / 2;
  M.cy = (M.top + M.bottom) / 2;
  const int held = pxBuff(-1);
  Define_Prop_Sheet(M.left, M.top, M.right, M.bottom, 1, 0, record->title, 40, 1);
  M.area = Create_Scrollable_View(M.left + 14, M.top + 42, M.right - 14, M.bottom - 14, 0, 0);
  Activate_Prop_Sheet();
  pxBuff(held);
  // The layer receives the addresses of dx and dy; both live in M and so stay valid as long as the
  // sheet does.
  Prop_Sheet_Displacement(&M.dx, &M.dy);
  M.window = true;
  Paint_Multi_Progress();
  M.pace.Restart();
  M.pace.Due();  // the opening was the paint of this period
}

// Called directly, this paints at once, whatever the redraw switch and the pace say; Redraw is the
// entry that respects them.
void Paint_Multi_Progress() {
  if (!M.record || M.area < 0 || !SV_Area(M.area)) return;
  // The kit's world transform is shared: paint with the default and put it back.
  const Grid_Kit_State saved = Grid_Kit;
  SV_Clear_Items(M.area);
  Grid_Begin(M.area);
  Grid_Set_World_Transform(0, 0, 0, 1);
  Grid_Set_World_Lines(1);
  SV_Set_Background(M.area, M.background);
  const int W = M.w;
  const int black = BLACK_CI;
  const int n = std::clamp(M.record->bar_count, 0, kMulti_Progress_Bars);
  for (int i = 0; i < n; ++i) {
    // Each bar takes 47 pixels: the first label is at y 30, the second at 77, with the bar itself
    // 7 to 22 below the label.
    const int y = 30 + 47 * i;
    const bool active = M.total[i] >= 1;
    Grid_Set_Font(0x1000);
    Grid_Set_Text_Colour(active ? black : Nearest_RGB_Color(120, 120, 120));
    Grid_Add_Text_Cell(20, y, M.record->bars[i].label, nullptr);
    // An inactive bar shows its label and an empty grey track, but neither text nor counter.
    // Leaving here also keeps totals below 1 away from the division further down.
    if (!active) {
      Grid_Set_Text_Colour(Nearest_RGB_Color(80, 80, 80));
      Grid_Rect_World(20, y + 7, W - 40, y + 22);
      Grid_Set_Back_Colour(Nearest_RGB_Color(225, 225, 225));
      Grid_Fill_Rect_World(22, y + 9, W - 42, y + 20);
      continue;
    }
    Grid_Set_Text_Colour(black);
    if (M.text[i][0]) {
      Grid_Set_Font(0x1002);
      // (W - 60) / 2 + 20 is the middle of the track, which runs from 20 to W - 40.
      Grid_Add_Aligned_Text((W - 60) / 2 + 20, y, M.text[i], 2, 4, nullptr);
    }
    char counter[64];
    std::snprintf(counter, sizeof counter,
                  M.record->bars[i].maximal == 1 ? "%d von maximal %d" : "%d von %d", M.count[i],
                  M.total[i]);
    Grid_Set_Font(0);
    Grid_Add_Aligned_Text(W - 40, y, counter, 2, 1, nullptr);
    Grid_Set_Back_Colour(Nearest_RGB_Color(255, 255, 225));
    Grid_Fill_Rect_World(20, y + 7, W - 40, y + 22);
    Grid_Rect_World(20, y + 7, W - 40, y + 22);
    // The inside of the track is W - 64 pixels wide. With W = 264 that is 200, so 30 of 120 steps
    // fill 50.
    const int L = Rnd(static_cast<double>(M.count[i]) / M.total[i] * (W - 64));
    // Rectangles drawn over one another, each one row further in at top and bottom and lighter
    // than the last, give the bar its rounded look.
    for (int k = 0; k <= 6; ++k) {
      Grid_Set_Back_Colour(k == 0 ? M.bar_colour : Lighten_Colour(M.bar_colour, 10.0 * (k + 1)));
      Grid_Fill_Rect_World(22, y + 9 + k, L + 22, y + 20 - k);
    }
  }
  SV_Set_Activity(M.area, 1);
  SV_Finish(M.area);
  Grid_Kit = saved;
}

void Set_Multi_Progress_Text(int k, const char* text) {
  if (!Bar(k) || !text) return;
  // Longer texts are cut to 99 characters.
  std::snprintf(M.text[k], sizeof M.text[k], "%s", text);
  Redraw();
}

void Set_Multi_Progress_Total(int k, int total) {
  if (!Bar(k)) return;
  M.total[k] = total;
  // A new total begins a new run, so the count starts from zero.
  M.count[k] = 0;
  Redraw();
}

void Step_Multi_Progress(int k) {
  if (!Bar(k) || M.total[k] < 1) return;
  ++M.count[k];
  Redraw();
}

void Step_Multi_Progress_Text(int k, const char* text) {
  if (!Bar(k)) return;
  // The text is stored even for an inactive bar, but only a counted step asks for a paint, so text
  // and step share one repaint.
  if (text) std::snprintf(M.text[k], sizeof M.text[k], "%s", text);
  if (M.total[k] >= 1) {
    ++M.count[k];
    Redraw();
  }
}

void Set_Multi_Progress_Done(int k, int count) {
  if (!Bar(k) || M.total[k] < 1) return;
  // Sets the count itself rather than adding to it, for computations that know their position.
  M.count[k] = count;
  Redraw();
}

int Get_Multi_Progress_Done(int k) { return Bar(k) ? M.count[k] : -1; }

void Reset_Multi_Progress_Bar(int k) {
  if (!Bar(k)) return;
  // The text is kept: it is hidden while the bar is inactive and shows again once a new total is
  // set.
  M.total[k] = -1;
  M.count[k] = 0;
  Redraw();
}

void Close_Multi_Progress() {
  if (M.window && M.redraw) {
    SV_Release(M.area);
    Undefine_Prop_Sheet();
    // The displacement is added to the centre, so the next window opens where the user had moved
    // this one.
    M.cx += M.dx;
    M.cy += M.dy;
    M.window = false;
    M.area = -1;
  }
  M.record = nullptr;
}

void Enable_Multi_Progress_Redraw() { M.redraw = true; }
void Disable_Multi_Progress_Redraw() { M.redraw = false; }
int Multi_Progress_Is_Shown() { return M.record && M.redraw ? 1 : 0; }

void Multi_Progress_Geometry(int* w, int* h, int* left, int* top, int* right, int* bottom) {
  // Pointers may be null for values the caller does not need.
  if (w) *w = M.w;
  if (h) *h = M.h;
  if (left) *left = M.left;
  if (top) *top = M.top;
  if (right) *right = M.right;
  if (bottom) *bottom = M.bottom;
}

// ---- wait box ------------------------------------------------------------------

namespace {

struct Wait_State {
  bool shown = false;
  char status[256] = "";
  char previous[256] = "";
  std::vector<unsigned char> under_status;  // the screen under the status line
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
};
Wait_State WB;

// What Close_Wait_Box ends besides the message: the busy symbol and the
// status line (headless no box holds it, so it goes back first).
void End_Wait_Box() {
  Stop_Busy_Animation();
  // An empty buffer means that nothing was saved, so nothing is put back.
  if (!WB.under_status.empty()) pxStRc(WB.sx1, WB.sy1, WB.sx2, WB.sy2, WB.under_status.data());
  WB.shown = false;
}

void Draw_Wait_Box() {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // The box, the saved strip and the busy symbol are made by the first call; while the box is
  // shown, later calls renew just the status line.
  if (!WB.shown) {
    Init_Message();
    for (int i = 0; i < 6; ++i) Fill_Message(" ");
    Fill_Message("................... Bitte etwas Geduld ...................");
    Fill_Message(" ");
    Show_Message();
    WB.sx1 = cx - 131, WB.sy1 = cy + 47, WB.sx2 = cx + 123, WB.sy2 = cy + 59;
    const int size = pxQSvR(WB.sx1, WB.sy1, WB.sx2, WB.sy2);
    // A size of zero or less leaves the buffer empty, which skips both the saving here and the
    // restoring in End_Wait_Box.
    WB.under_status.assign(size > 0 ? static_cast<std::size_t>(size) : 0u, 0);
    // Saved after the box is up and before any status is drawn, so restoring it gives the box
    // without its status line.
    if (!WB.under_status.empty()) pxSvRc(WB.sx1, WB.sy1, WB.sx2, WB.sy2, WB.under_status.data());
    Start_Busy_Animation(cx - 48, cy - 62);
    // Close_Wait_Box lives outside this file and reaches the state here through this registered
    // function.
    Note_Wait_Box_Open(End_Wait_Box);
  }
  const int old = pxQFgc();
  pxFgc(GetQMTColor(-1));
  // Filled with the background first, or a shorter status would leave the end of a longer one
  // standing.
  pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
  pxFgc(BLACK_CI);
  Pop_RFont(0x1002);
  pxBTxt(cx, cy + 53, cx, cy + 53, WB.status, -1, 210);
  Push_RFont();
  pxFgc(old);
  pxFlsh();
  WB.shown = true;
}

}  // namespace

namespace {
void Format_Status(const char* format, va_list args) {
  WB.status[0] = '\0';
  // The status is cut to 255 characters; a null format gives an empty line.
  if (format) std::vsnprintf(WB.status, sizeof WB.status, format, args);
}
}  // namespace

int Open_Wait_Box(const char* format, ...) {
  if (!Messages_Enabled()) return 0;
  va_list args;
  va_start(args, format);
  Format_Status(format, args);
  va_end(args);
  // Called while a box is already shown, this replaces the status without building a second box.
  Draw_Wait_Box();
  return 1;
}

void Update_Wait_Box(const char* format, ...) {
  if (!Messages_Enabled() || !WB.shown) return;
  va_list args;
  va_start(args, format);
  Format_Status(format, args);
  va_end(args);
  Draw_Wait_Box();
}


// ---- single progress bars --------------------------------------------------------

namespace {

struct Progress_Bar_Slot {
  int in_use = 0;
  int x = 0, y = 0, width = 0;
  int framed = 0;
  // Length in pixels now on the screen; Update_Progress_Bar draws just the difference to it.
  int drawn = 0;
  double delay = 0.0;
  Progress_Pace pace;  // when the drawn stretch is shown
};
Progress_Bar_Slot g_slots[kProgress_Bar_Slots];

struct Bar_Colours {
  int track, light, dark, rows[4], bottom;
};
// Shared by all slots and looked up again at each opening, so the updates need no colour search.
Bar_Colours g_colours;

void Take_Colours() {
  g_colours.track = Nearest_Color_Index(235, 245, 225);
  g_colours.light = Nearest_Color_Index(255, 251, 240);
  g_colours.dark = Nearest_Color_Index(0, 0, 0);
  g_colours.rows[0] = Nearest_Color_Index(32, 96, 192);
  g_colours.rows[1] = Nearest_Color_Index(0, 127, 207);
  g_colours.rows[2] = Nearest_Color_Index(113, 175, 229);
  g_colours.rows[3] = Nearest_Color_Index(166, 202, 240);
  g_colours.bottom = Nearest_Color_Index(32, 64, 128);
}

Progress_Bar_Slot* Slot(int slot) {
  // The single gate to a slot: numbers out of range and closed slots give null, which makes
  // updates after closing harmless.
  if (slot < 0 || slot >= kProgress_Bar_Slots || !g_slots[slot].in_use) return nullptr;
  return &g_slots[slot];
}

void HLine(int x1, int x2, int y, int colour) {
  // The colour stays set afterwards; Open_Progress_Bar uses this for the vertical lines that
  // follow its HLine calls.
  pxFgc(colour);
  pxLine(x1, y, x2, y);
}

}  // namespace

int Open_Progress_Bar(int x, int y, int width, int framed) {
  int slot = -1;
  for (int i = 0; i < kProgress_Bar_Slots && slot < 0; ++i)
    if (!g_slots[i].in_use) slot = i;
  if (slot < 0) return -1;
  g_slots[slot] = Progress_Bar_Slot{1, x, y, width, framed, 0, 0.0, {}};
  if (framed) {
    // The saved area reaches 10 pixels beyond the box at the right and the bottom.
    Save_Screen_Area(x - 10, y - 10, x + width + 20, y + 28);
    pxFgc(GetQMTColor(-1));
    pxRect(x - 10, y - 10, x + width + 20, y + 28);
    Draw_Prop_Sheet_Box(x - 10, y - 10, x + width + 10, y + 18);
  }
  Take_Colours();
  pxFgc(g_colours.track);
  pxRect(x, y, x + width, y + 7);
  // Dark lines at the top and left and light ones at the bottom and right make the track look
  // sunken.
  HLine(x - 1, x + width, y - 1, g_colours.dark);
  pxLine(x - 1, y - 1, x - 1, y + 7);
  HLine(x, x + width + 1, y + 8, g_colours.light);
  pxLine(x + width + 1, y, x + width + 1, y + 7);
  pxFlsh();
  return slot;
}

void Update_Progress_Bar(int slot, double fraction) {
  Progress_Bar_Slot* s = Slot(slot);
  if (!s) return;
  double want = s->width * fraction;
  // Written as a negated comparison because each comparison with NaN is false; a plain want < 0.0
  // would let NaN through to the conversion.
  if (!(want >= 0.0)) want = 0.0;  // NaN and negatives: empty
  const int L = std::clamp(Rnd(std::min(want, static_cast<double>(s->width))), 0, s->width);
  // An unchanged length returns before the flush and the delay, so the delay counts per visible
  // change and not per call.
  if (L == s->drawn) return;
  const int x = s->x, y = s->y;
  if (L > s->drawn) {
    // Growing from 30 to 50 draws columns 30 to 50. Column 30 is included so that the old dark end
    // mark is painted over.
    const int from = x + s->drawn, to = x + L;
    // The first three shades are mirrored around the fourth: shade 0 fills rows 0 and 6, shade 2
    // rows 2 and 4, shade 3 row 3.
    for (int r = 0; r < 4; ++r) {
      HLine(from, to, y + r, g_colours.rows[r]);
      if (r < 3) HLine(from, to, y + 6 - r, g_colours.rows[r]);
    }
    HLine(from, to, y + 7, g_colours.bottom);
  } else {
    pxFgc(g_colours.track);
    // Shrinking gives the freed stretch back to the track, the old end mark included.
    pxRect(x + L, y, x + s->drawn, y + 7);
  }
  pxFgc(g_colours.dark);
  // The end mark is left out at length 0, so an empty bar is plain track.
  if (L > 0) pxLine(x + L, y, x + L, y + 7);
  s->drawn = L;
  // The stretch is drawn at once; the screen shows it at most every
  // kProgress_Redraw_Ms (and at the next wait).
  if (s->pace.Due()) pxFlsh();
  // The delay is kept in seconds and slept in milliseconds: 0.05 waits 50.
  if (s->delay > 0.0) QMTSleep(Rnd(s->delay * 1000.0));
}

void Set_Progress_Bar_Delay(int slot, double seconds) {
  if (Progress_Bar_Slot* s = Slot(slot)) s->delay = std::clamp(seconds, 0.0, 5.0);
}

void Close_Progress_Bar(int slot) {
  Progress_Bar_Slot* s = Slot(slot);
  if (!s) return;
  if (s->framed) {
    Restore_Screen_Area();
  } else {
    pxFgc(GetQMTColor(-1));
    // Without a frame nothing was saved, so the bar and its edge lines are filled with the
    // background colour.
    pxRect(s->x - 1, s->y - 1, s->x + s->width + 1, s->y + 8);
  }
  pxFlsh();
  s->in_use = 0;
}

int Progress_Bar_Length(int slot) {
  const Progress_Bar_Slot* s = Slot(slot);
  return s ? s->drawn : -1;
}
