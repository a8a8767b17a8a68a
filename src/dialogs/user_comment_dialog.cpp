/*
 * Runs the remark dialog and lays out wrapped text in a view area. The text box edits a roomier
 * working buffer in place, so the caller's string stays untouched until the user confirms; only
 * then is a compact copy made and the old string freed. The buttons report through one choice
 * variable, which the event loop reads after SV_Handle_Event and then clears. The dialog's centre
 * and two colour indices are kept between calls.
 */
#include "dialogs/user_comment_dialog.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/cp850.hpp"
#include "common/text_blocks.hpp"
#include "common/word_wrap.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

namespace {

constexpr int kEscape_Event = 1;
constexpr int kBreak_Event = 2;
enum Choice { kNone = 0, kCancel = 1, kHelp = 2, kConfirm = 3 };

struct Dialog_State {
  bool known = false;
  int cx = 0, cy = 0;
  int background = 0, white = 0;
} g_dialog;

void Build_Items(int area, char* buffer, int size, int* choice) {
  // The buttons keep this address as their activity flag, so it must outlive the call; an
  // automatic variable would dangle once the function returns.
  static int always = 1;
  int w = 0, h = 0;
  SV_Get_Size(area, &w, &h);
  const int black = Nearest_RGB_Color(0, 0, 0);
  SV_Clear_Items(area);
  SV_Add_Bitmap(area, "UComment.bmp", 14, 5, 75, 70, g_dialog.background);
  SV_Add_Text(area, 85, 20, "Geben Sie hier ihre Anmerkungen ein.", 0x41003, black, 0);
  SV_Add_Text(area, 85, 35, "Diese werden an geeigneter Stelle", 0x41003, black, 0);
  SV_Add_Text(area, 85, 50, "in der Druckliste ausgegeben.", 0x41003, black, 0);
  SV_Add_Bitmap_Button(area, w - 120, 15, 36, 36, "Glory3.bmp", 0, g_dialog.background, 0,
                       "abbrechen", kCancel, choice, &always);
  SV_Add_Bitmap_Button(area, w - 80, 15, 36, 36, "Glory3.bmp", 36, g_dialog.background, 0,
                       "Hilfe", kHelp, choice, &always);
  SV_Add_Bitmap_Button(area, w - 40, 15, 36, 36, "Glory3.bmp", 72, g_dialog.background, 0,
                       "bestätigen"_cp, kConfirm, choice, &always);
  SV_Add_Text_Box(area, 5, 60, w - 5, h - 5, buffer, size, black, g_dialog.white, 1, nullptr);
  SV_Finish(area);
}

}  // namespace

char* Edit_User_Comment(char* text, const char* title) {
  pxBuff(-1);
  if (!g_dialog.known) {
    g_dialog.known = true;
    g_dialog.cx = NPIXEL_X / 2;
    g_dialog.cy = NPIXEL_Y / 2;
    g_dialog.background = Nearest_RGB_Color(255, 251, 240);
    g_dialog.white = Nearest_RGB_Color(255, 255, 255);
  }
  const int width = NPIXEL_X < 650 ? NPIXEL_X - 50 : 600;
  const int height = NPIXEL_Y < 450 ? NPIXEL_Y - 50 : 400;
  int left = g_dialog.cx - width / 2, right = left + width - 1;
  int top = g_dialog.cy - height / 2, bottom = top + height - 1;
  Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
  // The frame check can change the edges, so the centre is taken from them again and the next call
  // opens there: left 20 with width 600 gives 320.
  g_dialog.cx = left + width / 2;
  g_dialog.cy = top + height / 2;

  // The edit buffer ends with a line end, as the text box wants it.
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  // Leaves room for typing: a text of 100 characters gets 5000, one of 2000 gets 8000.
  const int size = std::max(5000, 4 * length);
  char* buffer = Copy_Text_N(text, size);
  if (buffer == nullptr) return text;
  const int used = static_cast<int>(std::strlen(buffer));
  // The newline replaces the terminating zero, so the byte behind it must already be zero. A text
  // that fills the buffer gets no newline.
  if (used > 0 && buffer[used - 1] != '\n' && used < size) buffer[used] = '\n';
  if (used == 0) buffer[0] = '\n';

  Define_Prop_Sheet(left, top, right, bottom, 1, 0, title, 10, 1);
  const int escape = Add_Escape_Area_to_PS(left + 5, top + 34, right - 5, bottom - 5, 1, kEscape_Event);
  const int area = Create_Scrollable_View(left + 5, top + 34, right - 5, bottom - 5, 0, 0);
  Set_Escape_Area_to_MouseMoveEvent(escape, 1);
  Set_Windows_Break_Button(kBreak_Event);

  bool confirmed = false;
  if (area >= 0) {
    Activate_Prop_Sheet();
    int choice = kNone;
    Build_Items(area, buffer, size, &choice);
    for (bool done = false; !done;) {
      int event = Edit_Prop_Sheet();
      // Leaves with confirmed still false, so the edits are dropped as with kCancel.
      if (event == kBreak_Event) break;
      if (SV_Handle_Event(area)) {
        switch (choice) {
          case kHelp: Helpview("USER_COMMENT"); break;
          case kConfirm: confirmed = done = true; break;
          case kCancel: done = true; break;
          default: break;
        }
      }
      // Without this reset, a later handled event that presses no button would repeat the last
      // choice.
      choice = kNone;
    }
    SV_Release(area);
  }
  Undefine_Prop_Sheet();
  if (!confirmed) {
    std::free(buffer);
    return text;
  }
  // The old text is freed only once this copy exists, so a failed strdup still hands the caller a
  // valid string.
  char* result = strdup(buffer);
  std::free(buffer);
  if (result == nullptr) return text;
  std::free(text);
  return result;
}

// The font is set before wrapping because the width is measured in it. With *y 20, line_height 15
// and three pieces of which the second is empty, items go to 20 and 50 and *y ends at 65.
void Add_Wrapped_Text(int area, int x, int width, int* y, const char* text, int font, int colour,
                      int line_height) {
  if (y == nullptr) return;
  Pop_RFont(font);
  for (const std::string& piece : Wrap_Text(text, width)) {
    if (!piece.empty()) SV_Add_Text(area, x, *y, piece.c_str(), font, colour, 0);
    *y += line_height;
  }
  Push_RFont();
}
