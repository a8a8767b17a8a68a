/*
 * Times deadlines and redraws by the host's clock and keeps the hourglass and the open wait box in
 * module state. The hourglass paces itself with the same g_deadline that Start_Deadline sets, so
 * whichever set it last decides what Deadline_Passed answers. Progress_Pace keeps its time in each
 * object instead.
 */
#include "common/wait_services.hpp"

#include "common/messages.hpp"
#include "host/winlib.h"

namespace {

double Now() { return static_cast<double>(QMTGetClockMs()) * 0.001; }

double g_deadline = 0.0;
struct Hourglass {
  int x = 0, y = 0, background = 0, frame = 0;
} g_hourglass;

bool g_box_open = false;
void (*g_box_part)() = nullptr;

}  // namespace

void Start_Deadline(double seconds) { g_deadline = Now() + seconds; }
int Deadline_Passed() { return Now() >= g_deadline ? 1 : 0; }

void Hourglass_Start(int x, int y, int background) {
  g_hourglass = Hourglass{x, y, background, 0};
  g_deadline = Now();
}

void Hourglass_Tick() {
  const double now = Now();
  if (now < g_deadline) return;
  QMTTakeWaitingExpose();  // a window uncovered meanwhile is shown whole by this frame
  const Hourglass& h = g_hourglass;
  // The fill erases the previous frame, which would otherwise show through the transparent parts
  // of the next; the caller's colour is put back after it.
  const int old = pxQFgc();
  pxFgc(h.background);
  pxRect(h.x, h.y, h.x + 31, h.y + 61);
  pxFgc(old);
  const int sx = 31 * h.frame;
  pxDrawPartialTransparentDIB("animsandclock.bmp", sx, 0, sx + 30, 60, h.x, h.y, h.x + 31, h.y + 61,
                              201, -1, 192, 192, 192);
  pxFlsh();
  g_hourglass.frame = (h.frame + 1) % 12;
  // Counts from now and not from the old deadline, so a late tick is not followed by a burst of
  // frames catching up.
  g_deadline = now + 0.05;
}

bool Progress_Pace::Due() {
  const long long now = QMTGetClockMs();
  if (drawn_ && now - last_ < kProgress_Redraw_Ms) return false;
  drawn_ = true;
  last_ = now;
  // The computation reads no events: a window uncovered since the last
  // redraw is shown whole by this one.
  QMTTakeWaitingExpose();
  return true;
}

int Hourglass_Frame() { return g_hourglass.frame; }

int Ask_On_Key(const char* question, int key) {
  // When the key was pressed more than once, each press asks and the last answer is returned.
  int result = -1;
  while (hitkey() != -1) {
    if (getkey() != key) continue;
    const char* lines[1] = {question ? question : ""};
    result = Ask_Message_Box_Lines(lines, 1, 0, 0) ? 1 : 0;
  }
  return result;
}

void Note_Wait_Box_Open(void (*own_part)()) {
  g_box_open = true;
  g_box_part = own_part;
}

void Close_Wait_Box() {
  if (!g_box_open) return;
  // The state is cleared before the call, so a Close_Wait_Box from inside the own part returns at
  // once.
  void (*own_part)() = g_box_part;
  g_box_open = false;
  g_box_part = nullptr;
  if (own_part) own_part();
  Quit_Message();
  pxFlsh();
}

int Wait_Box_Is_Open() { return g_box_open ? 1 : 0; }
