#pragma once
// Progress and wait displays of long computations: a window of up to five
// labelled progress bars, a wait box with a status line and the busy
// symbol, and six single progress bars.  The deadline, the hourglass, the
// key poll and Close_Wait_Box are in common/wait_services (every library
// may call them).
//
// Time is the host layer's (QMTGetClockMs): script time headless, a
// monotonic clock in window mode.

#include "common/messages.hpp"  // STAIRS_PRINTF
#include "common/wait_services.hpp"

inline constexpr int kMulti_Progress_Bars = 5;
inline constexpr int kProgress_Bar_Slots = 6;

struct Multi_Progress_Bar {
  char label[200];
  int total;
  int maximal;  // 1: the counter reads "%d von maximal %d"
};

// Owned by the caller and kept alive while the window is open.
struct Multi_Progress_Record {
  char title[100];
  char text2[100];  // not shown
  int width;        // content width; -1 after Init_Multi_Progress
  int bar_count;
  Multi_Progress_Bar bars[kMulti_Progress_Bars];
};

// n is kept within 0..5.
void Init_Multi_Progress(Multi_Progress_Record* record, int n);
void Open_Multi_Progress(Multi_Progress_Record* record);
void Set_Multi_Progress_Text(int k, const char* text);
void Set_Multi_Progress_Total(int k, int total);
void Step_Multi_Progress(int k);
void Step_Multi_Progress_Text(int k, const char* text);
void Set_Multi_Progress_Done(int k, int count);
int Get_Multi_Progress_Done(int k);
void Reset_Multi_Progress_Bar(int k);
void Close_Multi_Progress();
void Enable_Multi_Progress_Redraw();
void Disable_Multi_Progress_Redraw();
int Multi_Progress_Is_Shown();
void Paint_Multi_Progress();
// The open window: content size and the sheet's corners (inclusive).
void Multi_Progress_Geometry(int* w, int* h, int* left, int* top, int* right, int* bottom);

// 0 when messages are off, else 1.  Close_Wait_Box ends the box.
int Open_Wait_Box(const char* format, ...) STAIRS_PRINTF(1, 2);
void Update_Wait_Box(const char* format, ...) STAIRS_PRINTF(1, 2);

// The slot, or -1 when all six are in use.
int Open_Progress_Bar(int x, int y, int width, int framed);
void Update_Progress_Bar(int slot, double fraction);
void Set_Progress_Bar_Delay(int slot, double seconds);
void Close_Progress_Bar(int slot);
// The drawn length of a slot in use, else -1.
int Progress_Bar_Length(int slot);
