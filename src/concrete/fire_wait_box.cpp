// The wait box of the heat conduction: three lines, the hourglass beside
// them and one progress line that the calculation rewrites.

#include <cstring>

#include "common/text/cp850.hpp"
#include "concrete/fire.hpp"
#include "host/winlib.h"

namespace {
Wait_Box_Geometry g_box{};
}  // namespace

void Show_Wait_Box() {
  Close_Wait_Box();
  Init_Message();
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  g_box = Wait_Box_Geometry{cx - 149, cy + 20, cx - 19, cy + 32, cy + 28, cy - 50, cx - 165};
  Set_Message_Position(g_box.box_x, g_box.box_y);
  Set_Message_Font(4096);
  Set_Message_Symbol(4, 1, 0, 0);
  Fill_Message("  Bitte      "_cp);
  Fill_Message("  etwas      "_cp);
  Fill_Message("  Geduld ...."_cp);
  Show_Message();
  Note_Wait_Box_Open(nullptr);
  Hourglass_Start(g_box.box_x + 15, g_box.box_y + 5, -1);
  pxFlsh();
  Hourglass_Tick();
}

void Show_Wait_Progress(const char* text) {
  if (text) {  // colour and font are given back as they were
    const int colour = pxQFgc();
    pxFgc(GetQMTColor(-1));
    pxRect(g_box.progress_x1, g_box.progress_y1, g_box.progress_x2, g_box.progress_y2);
    pxFgc(BLACK_CI);
    Pop_RFont(4098);
    const int x = g_box.progress_x2 - 3;
    pxBTxt(x, g_box.text_base_y, x, g_box.text_base_y, text, static_cast<int>(std::strlen(text)),
           68);
    Push_RFont();
    pxFgc(colour);
  }
  pxFlsh();
  Hourglass_Tick();
}

const Wait_Box_Geometry& Current_Wait_Box_Geometry() { return g_box; }
