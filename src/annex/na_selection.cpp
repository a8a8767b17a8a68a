// The national-annex selection sheet, the warning sheet and the flags.

#include "annex/na_selection.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "annex/na_set.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/messages.h"
#include "host/sheets.h"

namespace {

constexpr const char* kGermanName = "Deutschland";
constexpr const char* kLocalName = "lokale Definitionen";
constexpr const char* kButtonStrip = "NAD\\Buttons.bmp";

// Selection sheet.
bool g_centre_set = false;
// Centre of the selection sheet, kept between openings so that the sheet comes back where the user
// left it.
int g_cx = 0, g_cy = 0;
int g_clicked = -1;               // list row awaiting takeover
char g_row_name[128];
// The list items hold pointers into this array and Draw_NA_List_Flag reads through them after
// Paint_NA_List has returned, so the codes cannot be local variables.
int g_row_flags[kNA_List_Capacity];
int g_click = 0;                  // edit button of the header

// Warning sheet.
bool g_warn_centre_set = false;
int g_wx = 0, g_wy = 0;

// Works only on the first call for a sheet; later calls leave the remembered position alone.
void Screen_Centre(bool* set, int* x, int* y) {
  if (*set) return;
  *x = NPIXEL_X / 2;
  *y = NPIXEL_Y / 2;
  *set = true;
}

// The flags stand below one another in the bitmap, 19 rows apart: code 18 is cut from row 342 to
// row 360. Without the DATA folder, or with a path that does not fit, nothing is drawn.
void Draw_Flag_Cell(int code, int x, int y) {
  const char* data = QMTGetEnv("DATA");
  if (!data || !*data) return;
  char file[1024];
  if (std::snprintf(file, sizeof file, "%s\\NAD\\EuroFlags.bmp", data) >= static_cast<int>(sizeof file))
    return;
  pxDrawPartialTransparentDIB(file, 0, 19 * code, 25, 19 * code + 18, x, y, x + 24, y + 18, 201, -1,
                              255, 251, 240);
}

// Starts the editing tool; says so when this installation has none.
void Start_Edit_Tool() {
  const char* exec = QMTGetEnv("EXEC");
  // A std::string must not be built from a null pointer, so a missing EXEC becomes an empty text
  // here; the test below then reports the tool as not installed without searching for it.
  std::string path = std::string(exec ? exec : "") + "\\" + kNA_Edit_Tool;
  if (!exec || !QMTFindExecutable(path.c_str())) {
    Init_Message();
    Set_Message_Title("Anwendungsdokumente bearbeiten");
    Set_Message_Symbol(MESSAGE_SYMBOL_INFO, 1, 0, 0);
    Fill_Message("Das Bearbeitungsprogramm der Anwendungsdokumente");
    Fill_Message((std::string("(") + kNA_Edit_Tool + ") ist hier nicht installiert.").c_str());
    Fill_Message("Die vorhandenen Anwendungsdokumente stehen zur Auswahl.");
    Draw_Message();
    return;
  }
  // The argument list needs writable characters, which the const name from the getter does not
  // offer, so a copy is passed.
  std::string name = Get_Active_NA_Name();
  char* argv[] = {path.data(), name.data(), nullptr};
  QMTSpawnv(0, path.c_str(), argv);
}

void Warning_Sheet(const char* requested, const char* activated) {
  const int held = pxBuff(-1);
  Screen_Centre(&g_warn_centre_set, &g_wx, &g_wy);
  int x1 = g_wx - 130, y1 = g_wy - 112, x2 = g_wx + 130, y2 = g_wy + 112;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check receives the corners by address and may shift them. Taking the centre back
  // from the result makes the next opening start from the corrected place.
  g_wx = x1 + 130;
  g_wy = y1 + 112;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Warnung", 16, 1);

  const int escape = Add_Escape_Area_to_PS(x1 + 10, y1 + 40, x2 - 10, y2 - 10, 1, 1);
  Set_Escape_Area_to_MouseMoveEvent(escape, 1);
  const int area = Create_Scrollable_View(x1 + 10, y1 + 40, x2 - 10, y2 - 10, 0, 0);
  const int yellow = Nearest_RGB_Color(232, 232, 0);
  const int button_bg = SV_Get_Background(area);
  const int text = 0x41003, boxed = 0x11003;
  // The button writes its click here through the pointer, so the variable has to outlive the view;
  // the view is released before the function ends.
  int click = 0;
  SV_Add_Text(area, 10, 20, "Das mit dem Programm verknüpfte NAD"_cp, text, BLACK_CI, 0);
  SV_Add_Filled_Rect(area, 10, 27, 230, 42, yellow);
  SV_Add_Text(area, 14, 38, requested, boxed, BLACK_CI, 0);
  SV_Add_Text(area, 10, 56, "kann nicht gefunden werden.", text, BLACK_CI, 0);
  SV_Add_Text(area, 10, 79, "Um die Stabilität des Programms zu"_cp, text, BLACK_CI, 0);
  SV_Add_Text(area, 10, 95, "gewährleisten, wird auf das NAD"_cp, text, BLACK_CI, 0);
  SV_Add_Filled_Rect(area, 10, 102, 230, 117, yellow);
  SV_Add_Text(area, 14, 113, activated, boxed, BLACK_CI, 0);
  SV_Add_Text(area, 10, 131, "umgeschaltet. Wenn Sie dies", text, BLACK_CI, 0);
  SV_Add_Text(area, 10, 147, "nicht wünschen, wählen Sie"_cp, text, BLACK_CI, 0);
  SV_Add_Text(area, 10, 163, "bitte ein anderes NAD aus.", text, BLACK_CI, 0);
  SV_Add_Bitmap_Button(area, 173, 124, 40, 41, kButtonStrip, 598, button_bg, 0,
                       "Anwendungs-\ndokument\nauswählen"_cp, 1, &click, nullptr);
  SV_Finish(area);

  Set_Windows_OK_Button(2);
  Activate_Prop_Sheet();
  pxBuff(held);
  // Code 1 comes from the escape area and code 2 from the OK button. The bitmap button lies inside
  // the area, so its click shows only in `click` after the view has handled the event.
  for (;;) {
    const int code = Edit_Prop_Sheet();
    if (code == 1) {
      SV_Handle_Event(area);
      if (click) break;
    } else if (code == 2) {
      break;
    }
  }
  SV_Release(area);
  Undefine_Prop_Sheet();
  // The selection sheet is opened only after this one has been taken down, and it activates the
  // chosen set itself.
  if (click) NA_Selection_Sheet();
}

}  // namespace

const char* Fit_NA_Row_Name(const char* name) {
  std::snprintf(g_row_name, sizeof g_row_name, "%s", name ? name : "");
  const std::string full = g_row_name;
  Pop_RFont(0x1000);
  // Each round cuts the untouched copy one byte shorter and adds the dots anew: "Abcdef" becomes
  // "Abcde...", then "Abcd...". The keep test ends the loop at "..." even if that is still too
  // wide.
  for (size_t keep = full.size(); Get_Text_Width(g_row_name) > 180 && keep > 0;) {
    --keep;
    std::snprintf(g_row_name, sizeof g_row_name, "%.*s...", static_cast<int>(keep), full.c_str());
  }
  Push_RFont();
  return g_row_name;
}

void Draw_NA_List_Flag(int x1, int y1, int x2, int y2, void* flag_code) {
  (void)x2;
  (void)y2;
  if (!flag_code) return;
  Draw_Flag_Cell(*static_cast<int*>(flag_code), x1, y1);
}

int Draw_NA_Flag(int x, int y) {
  // The folder is tested here as well because Draw_Flag_Cell gives no result from which the 0
  // could be told.
  const char* data = QMTGetEnv("DATA");
  if (!data || !*data) return 0;
  Draw_Flag_Cell(Get_Active_NA_Flag_Code(), x, y);
  return 1;
}

void Set_Active_NA_By_Name(const char* name) {
  // The list is read again first, so that set files added or removed since the last build count in
  // the search that Activate_NA makes.
  Build_NA_List();
  if (!name) {
    Set_Active_NA_Name(kGermanName);
    Activate_NA();
    return;
  }
  // The name may be the active name itself, which the replacement frees:
  // keep a copy for the comparison below.
  const std::string requested = name;
  const bool local = requested == kLocalName;
  Set_Active_NA_Name(local ? kGermanName : requested.c_str());
  Activate_NA();
  // Activate_NA replaces a name it cannot find by "Deutschland", and the comparison notices that:
  // a requested "Testland" without a set differs from the active name and brings up the sheet.
  if (!local && requested != Get_Active_NA_Name())
    Warning_Sheet(requested.c_str(), Get_Active_NA_Name());
}

// The activation also renews the stored text that the change test compares with, so the next call
// gives false until the file changes again.
bool Reread_Changed_Active_NA() {
  if (!Active_NA_File_Changed()) return false;
  const std::string name = Get_Active_NA_Name();
  Message_Warning(-1, "Nationaler Anhang \"%s\" seit dem Lesen geändert: er wird neu gelesen"_cp,
                  name.c_str());
  Set_Active_NA_By_Name(name.c_str());
  return true;
}

void Paint_NA_List(int area) {
  const int count = Get_NA_List_Count();
  // A click leaves its row index in g_clicked and is taken over at the next painting; the range
  // test guards against a list rebuilt shorter. Only the name changes here, while the loaded
  // blocks and the active flag code still belong to the earlier set. The reset to -1 keeps a later
  // painting from repeating the takeover.
  if (g_clicked >= 0 && g_clicked < count) Set_Active_NA_Name(Get_NA_List_Name(g_clicked));
  g_clicked = -1;
  SV_Clear_Items(area);

  const std::string active = Get_Active_NA_Name();
  const int white = Nearest_RGB_Color(255, 255, 255);
  const int builtin = Nearest_RGB_Color(0, 100, 150);
  int active_pos = 0;
  for (int i = 0; i < count && i < kNA_List_Capacity; ++i) {
    const int t = 5 + 25 * i;
    const char* name = Get_NA_List_Name(i);
    if (name && active == name) {
      SV_Add_Filled_Rect(area, 2, t - 1, 240, t + 23, white);
      SV_Add_Line(area, 2, t - 1, 240, t - 1, BLACK_CI);
      SV_Add_Line(area, 240, t - 1, 240, t + 23, BLACK_CI);
      SV_Add_Line(area, 240, t + 23, 2, t + 23, BLACK_CI);
      SV_Add_Line(area, 2, t + 23, 2, t - 1, BLACK_CI);
      active_pos = t + 25;
    }
    g_row_flags[i] = Get_NA_List_Flag_Code(i);
    SV_Add_User_Drawn(area, 5, t + 2, 220, t + 27, &g_row_flags[i], Draw_NA_List_Flag);
    // Entries 0 and 1 are the built-in sets that Build_NA_List puts in front, and they get a
    // colour of their own.
    SV_Add_Text(area, 37, t + 14, Fit_NA_Row_Name(name), 0x11000, i < 2 ? builtin : BLACK_CI, 0);
    SV_Add_Hot_Zone(area, 2, t - 1, 220, t + 23, i, &g_clicked);
  }
  // active_pos is the lower end of the active row: row 3 starts at 80, so the range 70 to 140 is
  // brought into view. When no row matches it stays 0 and the top of the list is asked for.
  SV_Scroll_Into_View(area, 0, active_pos - 35, 100, active_pos + 35);
  SV_Finish(area);
}

void NA_Selection_Sheet() {
  Build_NA_List();
  // A copy, because a click in the list frees the string of the active name, and cancel needs the
  // old name back.
  const std::string kept = Get_Active_NA_Name();

  const int button_bg = Nearest_RGB_Color(212, 208, 200);
  const int held = pxBuff(-1);
  Screen_Centre(&g_centre_set, &g_cx, &g_cy);
  int x1 = g_cx - 145, y1 = g_cy - 145, x2 = g_cx + 145, y2 = g_cy + 144;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  g_cx = x1 + 145;
  g_cy = y1 + 145;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Nationale Anwendungsdokumente", 16, 1);

  const int cancel = Add_Single_Button_to_PS(x1 + 16, y1 + 261, 1, 3, nullptr, &PS_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 133, y1 + 261, 1, 0, 0, "NAD_SELECTION_SHEET");
  Add_Single_Button_to_PS(x1 + 250, y1 + 261, 1, 2, nullptr, &PS_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 237, y1 + 113, 0, 4, nullptr, &PS_MORE_RASTER, 0);

  Add_Escape_Area_to_PS(x1 + 12, y1 + 60, x1 + 260, y2 - 37, 1, 1);
  const int list = Create_Scrollable_View(x1 + 12, y1 + 60, x1 + 275, y2 - 37, 0, 1);
  const int head_area = Add_Escape_Area_to_PS(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 1, 4);
  Set_Escape_Area_to_MouseMoveEvent(head_area, 1);
  const int head = Create_Scrollable_View(x1 + 12, y1 + 35, x1 + 275, y1 + 50, 0, 0);
  SV_Set_Background(head, GetQMTColor(-1));
  SV_Set_Frame(head, 0);
  SV_Add_Text(head, 3, 13, "Auswahl:", 0x1000, BLACK_CI, 0);
  int inactive = 0;
  // Cleared so that nothing left over from an earlier opening counts as a click on the edit
  // button.
  g_click = 0;
  SV_Add_Bitmap_Button(head, 206, 6, 42, 8, kButtonStrip, 577, button_bg, 0, nullptr, 0, &g_click,
                       &inactive);
  SV_Add_Bitmap_Button(head, 251, 7, 9, 7, kButtonStrip, 587, button_bg, 0,
                       "Anwendungs-\ndokumente\nbearbeiten", 1, &g_click, nullptr);
  SV_Finish(head);

  Paint_NA_List(list);
  Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
  Activate_Prop_Sheet();
  pxBuff(held);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);

  for (;;) {
    const int code = Edit_Prop_Sheet();
    if (code == 1) {
      if (SV_Handle_Event(list)) Paint_NA_List(list);
    } else if (code == 4) {
      if (SV_Handle_Event(head) && g_click) {
        Start_Edit_Tool();
        // The tool may have added, renamed or removed sets, so the files are read again before the
        // list is painted. The active name is not touched by this.
        Build_NA_List();
        Paint_NA_List(list);
        g_click = 0;
      }
    } else if (code == 2 || code == 3) {
      // The distance the user moved the sheet is asked for while the sheet still exists, and is
      // added to the centre for the next opening.
      Inquire_Prop_Sheet_Displacement(&dx, &dy);
      g_cx += dx;
      g_cy += dy;
      SV_Release(list);
      SV_Release(head);
      Undefine_Prop_Sheet();
      // Clicks have already changed the active name, so cancel has to write the old one back.
      // Activate_NA then runs for both buttons and reads the set again; if the kept set has
      // vanished meanwhile, it falls back to "Deutschland".
      if (code == 3) Set_Active_NA_Name(kept.c_str());
      Activate_NA();
      return;
    }
  }
}
