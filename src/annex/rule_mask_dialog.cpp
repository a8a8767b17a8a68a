// The sheet "Darstellungsoptionen": show every national-annex rule, or only
// the rules of one program of the suite.
//
// The radio buttons work on a copy of the choice; only OK hands it to
// Select_App_NA_Masks, so a cancelled sheet leaves the masks untouched.

#include <cstdio>

#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/graphics.h"
#include "host/sheets.h"

namespace {

constexpr int kList_Event = 1;
constexpr int kButton_Event = 2;
constexpr int kBreak_Event = 9;
constexpr int kChoice_Cancel = 1;
constexpr int kChoice_Ok = 2;

// Centre of the sheet; the screen centre at first, then it follows the
// user's moves.
bool g_centre_known = false;
int g_cx = 0;
int g_cy = 0;
// The entry last chosen while "alle Regeln darstellen" was left selected.
int g_last_index = 0;

// The choice as the masks stand now: found 1 and the entry of the current
// application number, or found 0 and the entry chosen last.
void Current_Choice(int count, int* found, int* index) {
  *found = 0;
  *index = g_last_index >= 0 && g_last_index < count ? g_last_index : 0;
  if (NA_Show_All_Rules()) return;
  const int app = Get_Current_App_Number();
  for (int i = 0; i < count; ++i)
    if (Get_App_NA_Mask_Entry(i)->app_number == app) {
      *found = 1;
      *index = i;
      return;
    }
}

void Build_List(int area, int count, int* found, int* index) {
  const int black = BLACK_CI;
  const int grey = Nearest_RGB_Color(150, 150, 150);
  SV_Clear_Items(area);
  SV_Add_Radio_Button(area, 30, 20, "alle Regeln darstellen", 0x41003, black, 0, found, nullptr);
  SV_Add_Radio_Button(area, 30, 38, "Darstellung optimieren für"_cp, 0x41003, black, 1, found,
                      nullptr);
  for (int i = 0; i < count; ++i) {
    const App_NA_Mask_Entry* e = Get_App_NA_Mask_Entry(i);
    const int y = 58 + 18 * i;
    SV_Add_Radio_Button(area, 50, y, e->name, 0x11000, black, i, index, found);
    char group[128];
    std::snprintf(group, sizeof group, "(%s)", e->group ? e->group : "");
    SV_Add_Text(area, 120, y, group, 0x41003, grey, 0);
  }
  SV_Finish(area);
}

void Build_Buttons(int area, int* choice) {
  static int always = 1;
  const int background = Nearest_RGB_Color(255, 251, 240);
  SV_Clear_Items(area);
  SV_Add_Bitmap_Button(area, 240, 1, 20, 20, "NAD\\Buttons.bmp", 435, background, 0, "abbrechen",
                       kChoice_Cancel, choice, &always);
  SV_Add_Bitmap_Button(area, 262, 1, 20, 21, "NAD\\Buttons.bmp", 458, background, 0, "ok",
                       kChoice_Ok, choice, &always);
  SV_Finish(area);
}

}  // namespace

int NA_Display_Options_Dialog() {
  Scan_App_NA_Masks();
  const int count = Get_App_NA_Mask_Count();
  int found = 0, index = 0;
  Current_Choice(count, &found, &index);
  if (count == 0) found = 0;

  if (!g_centre_known) {
    g_cx = NPIXEL_X / 2;
    g_cy = NPIXEL_Y / 2;
    g_centre_known = true;
  }
  int h = 18 * count + 130;
  if (h >= NPIXEL_Y - 59) h = NPIXEL_Y;
  int x1 = g_cx - 160, x2 = g_cx + 159;
  int y1 = g_cy - h / 2, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Darstellungsoptionen", 12, 1);

  const int list_escape = Add_Escape_Area_to_PS(x1 + 10, y1 + 39, x2 - 30, y2 - 35, 1, kList_Event);
  Set_Escape_Area_to_MouseMoveEvent(list_escape, 1);
  const int button_escape =
      Add_Escape_Area_to_PS(x1 + 10, y2 - 29, x2 - 30, y2 - 5, 1, kButton_Event);
  Set_Escape_Area_to_MouseMoveEvent(button_escape, 1);
  const int list = Create_Scrollable_View(x1 + 10, y1 + 39, x2 - 10, y2 - 35, 0, 1);
  const int buttons = Create_Scrollable_View(x1 + 10, y2 - 28, x2 - 25, y2 - 7, 0, 0);
  Set_Windows_Break_Button(kBreak_Event);

  int choice = 0;
  // Without two free view areas the sheet closes at once and nothing changes.
  if (list >= 0 && buttons >= 0) {
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Build_List(list, count, &found, &index);
    Build_Buttons(buttons, &choice);
    for (bool done = false; !done;) {
      switch (Edit_Prop_Sheet()) {
        case kList_Event:
          SV_Handle_Event(list);
          break;
        case kButton_Event:
          SV_Handle_Event(buttons);
          done = choice != 0;
          break;
        case kBreak_Event:
          done = true;
          break;
        default:
          break;
      }
    }
    g_cx += dx;
    g_cy += dy;
  }
  SV_Release(list);
  SV_Release(buttons);
  Undefine_Prop_Sheet();

  if (choice != kChoice_Ok) return 0;
  if (!found) g_last_index = index;
  Select_App_NA_Masks(found, index);
  return 1;
}
