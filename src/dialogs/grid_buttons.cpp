// Button cells of the grid cell kit and the hover records of the tracker.

#include "dialogs/grid_buttons.hpp"

#include <cstdio>

#include "common/desktop_tools.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/grid_kit.hpp"
#include "host/winlib.h"

namespace {

// Cursor code that Add_Hot_Zone and the bitmap buttons below hand on, so picture cells and
// ready-made buttons show the same cursor.
constexpr int kHand_Cursor = 18;
constexpr const char* kImport_Strip = "ZivGrImportButton.bmp";

// Enabled states of every component and file import cell: all cells of a
// kind show the state the most recent one computed.
int g_component_import_enabled = 0;
int g_file_import_enabled = 0;

struct Cell_Rect {
  int x1, y1, x2, y2;
};

// Turns a coordinate and a size into the near edge in pixels. far_mode is the code meaning "far
// edge" on this axis: Picture_Rect passes 1 for x and 2 for y, so hmode 2 or vmode 1 falls through
// to the near edge. Centring truncates the half size first: at 100, size 51 and mode 4 give 100 -
// 25 = 75.
int Placed(double at, double size, int mode, int far_mode) {
  if (mode == far_mode) return static_cast<int>(at - size);
  if (mode == 4) return static_cast<int>(at - static_cast<int>(size / 2));
  return static_cast<int>(at);
}

// The far corner is taken from the already truncated near corner: x 10.7 and width 20.5 with hmode
// 0 give x1 10 and x2 30, not 31. Height comes before width in the parameters.
Cell_Rect Picture_Rect(double x, double y, double height, double width, int vmode, int hmode) {
  Cell_Rect r;
  r.x1 = Placed(x, width, hmode, 1);
  r.y1 = Placed(y, height, vmode, 2);
  r.x2 = static_cast<int>(r.x1 + width);
  r.y2 = static_cast<int>(r.y1 + height);
  return r;
}

// The slots hold x1, x2, y1, y2, which is not the order of the parameters. Grid_Set_Hover_Text
// reads them back by the same indices, and slot 4 decides there whether the cell may carry a hint.
void Set_Last_Cell(int active, int x1, int y1, int x2, int y2) {
  Grid_Kit.last_cell[0] = x1;
  Grid_Kit.last_cell[1] = x2;
  Grid_Kit.last_cell[2] = y1;
  Grid_Kit.last_cell[3] = y2;
  Grid_Kit.last_cell[4] = active;
}

// SV_Set_Zone_Cursor is told the area but not the zone, so it has to follow the add it belongs to
// directly.
void Add_Hot_Zone(int area, int x1, int y1, int x2, int y2, int value, int* target) {
  SV_Add_Hot_Zone(area, x1, y1, x2, y2, value, target);
  SV_Set_Zone_Cursor(area, kHand_Cursor);
}

// The next free hover-button entry (the slot past the last registered one
// while the table is full, so that a full table is simply not extended).
Grid_Hover_Button& Next_Button_Entry() {
  // Lets callers fill in a record without testing for a full table. What lands here never reaches
  // Grid_Hover_Buttons, and the next button overwrites it.
  static Grid_Hover_Button overflow;
  const int n = Grid_Kit.hover_button_count;
  return n < kGrid_Hover_Entries ? Grid_Hover_Buttons[n] : overflow;
}

// Next_Button_Entry only lends the slot; the record joins the table when it is counted here. A
// builder that skips this call drops its record, because the next button is lent the same slot.
void Keep_Button_Entry() {
  if (Grid_Kit.hover_button_count < kGrid_Hover_Entries) ++Grid_Kit.hover_button_count;
}

// The width depends on the font, so the measuring has to stay between the Pop_RFont and Push_RFont
// calls, as it does in Grid_Set_Hover_Text.
int Markup_Width_In_Font(const char* text, int font) {
  Pop_RFont(font);
  const int w = Get_Markup_Text_Width(text);
  Push_RFont();
  return w;
}

}  // namespace

// The cell is recorded before anything is drawn, so a following Grid_Set_Hover_Text refers to it
// even when no picture was given. Only an active cell gets a hot zone: an inactive one can't write
// value to target, while an active one without a picture still can.
void Grid_Add_Picture_Button(int area, double x, double y, double height, double width, int vmode,
                             int hmode, const char* picture, const char* inactive_picture,
                             int transparent, int value, int* target, int active) {
  const Cell_Rect r = Picture_Rect(x, y, height, width, vmode, hmode);
  Set_Last_Cell(active, r.x1, r.y1, r.x2, r.y2);
  if (active) {
    if (picture) SV_Add_Bitmap(area, picture, r.x1, r.y1, r.x2, r.y2, transparent);
    Add_Hot_Zone(area, r.x1, r.y1, r.x2, r.y2, value, target);
  } else if (inactive_picture) {
    SV_Add_Bitmap(area, inactive_picture, r.x1, r.y1, r.x2, r.y2, transparent);
  }
}

namespace {
// Draws the 12 by 12 mark of a radio or check cell and records it as the last cell. y lies 10
// pixels below the top edge, so y 100 gives the rows 90 to 102. A null active counts as active.
// The picture is chosen once, from the value at build time, so a changed value shows only after
// the page is built again.
int Picture_Mark(int area, double x, double y, bool on, const char* on_active,
                 const char* off_active, const char* on_inactive, const char* off_inactive,
                 int* active) {
  const int act = active ? *active : 1;
  const char* picture = act ? (on ? on_active : off_active) : (on ? on_inactive : off_inactive);
  const int x1 = static_cast<int>(x), y1 = static_cast<int>(y - 10);
  if (picture) SV_Add_Bitmap(area, picture, x1, y1, x1 + 12, y1 + 12, WHITE_CI);
  Set_Last_Cell(act, x1, y1, x1 + 12, y1 + 12);
  return act;
}
}  // namespace

int Grid_Add_Picture_Radio(int area, double x, double y, int own_value, int* bound,
                           const char* selected, const char* not_selected,
                           const char* selected_inactive, const char* not_selected_inactive,
                           int* active) {
  // The control itself has an empty label and starts 20 pixels right of x; the visible mark is the
  // picture that Picture_Mark puts at x. A null bound shows the unselected picture.
  SV_Add_Radio_Button(area, static_cast<int>(x + 20), static_cast<int>(y), "", 0, WHITE_CI,
                      own_value, bound, active);
  const bool on = bound && *bound == own_value;
  return Picture_Mark(area, x, y, on, selected, not_selected, selected_inactive,
                      not_selected_inactive, active);
}

int Grid_Add_Picture_Check(int area, double x, double y, int* state, const char* on,
                           const char* off, const char* on_inactive, const char* off_inactive,
                           int* active) {
  SV_Add_Check_Box(area, static_cast<int>(x + 20), static_cast<int>(y), "", 0, WHITE_CI, state,
                   active);
  // Any nonzero state counts as on, and a null state as off.
  return Picture_Mark(area, x, y, state && *state != 0, on, off, on_inactive, off_inactive,
                      active);
}

int Grid_Add_Delete_Loads_Button(int x, int y, const char* hover_text, int value, int* target,
                                 int* active) {
  const int area = Grid_Get_Area();
  SV_Add_Bitmap_Button(area, x, y, 51, 36, kImport_Strip, 36, Nearest_RGB_Color(198, 222, 228),
                       kHand_Cursor, hover_text, value, target, active);
  if (area < 0) return area;
  // The text starts at the right edge of the 51 pixel button. The result covers the text alone, so
  // a caller placing something beside it has to add those 51 pixels.
  return Grid_Add_Text_Cell(x + 51, y + 12, ".... alle Lastkollektive löschen"_cp, active);
}

int Grid_Add_Component_Import_Button(int x, int y, const char* caption, int value, int* target,
                                     int* active) {
  char text[100];
  std::snprintf(text, sizeof text, "%s", caption ? caption : "Lagergrößen importieren aus "_cp);
  const int wanted = active ? *active : 1;
  // The caller's wish and the enabled state are kept apart. The wish alone chooses between logo
  // and "KX-"; the cells are enabled only if the tool is installed too. With *active 1 and no tool
  // the logo still appears, but the state handed to the cells is 0.
  g_component_import_enabled = Check_Tarvemux_Installed() ? wanted : 0;
  const int area = Grid_Get_Area();
  if (area < 0) return 75;
  const int x1 = x + Grid_Add_Text_Cell(x, y, text, &g_component_import_enabled);
  if (wanted)
    SV_Add_Bitmap(area, "ZivKX.bmp", x1, y - 12, x1 + 55, y + 2, WHITE_CI);
  else
    Grid_Add_Text_Cell(x1, y, "KX-", &g_component_import_enabled);
  const int x2 = x1 + 21 + Grid_Add_Text_Cell(x1 + 21, y, "Programmen ...",
                                              &g_component_import_enabled);
  SV_Add_Bitmap_Button(area, x2 + 3, y - 23, 51, 33, kImport_Strip, 0, WHITE_CI, kHand_Cursor,
                       "Werte aus QMT-Bauteil\nimportieren", value, target,
                       &g_component_import_enabled);
  // 54 is the gap of 3 plus the button width of 51. With both text cells at width 0 the sum is 21
  // + 54 = 75, the answer given without an area.
  return x2 + 54 - x;
}

int Grid_Add_File_Import_Button(int x, int y, const char* text, int value, int* target,
                                int* active) {
  g_file_import_enabled = active ? *active : 1;
  char label[100];
  // The precision keeps the fixed ending whole: 89 characters of text, 10 of " Datei ..." and the
  // terminator fill the 100 bytes exactly.
  std::snprintf(label, sizeof label, "%.89s Datei ...",
                text ? text : "Lastkollektive importieren aus");
  const int area = Grid_Get_Area();
  int xt = x;
  // Without an area no text is built, xt stays at x and the result is 54.
  if (area >= 0) xt += Grid_Add_Text_Cell(x, y, label, &g_file_import_enabled);
  SV_Add_Bitmap_Button(area, xt + 3, y - 16, 51, 36, kImport_Strip, 76, WHITE_CI, kHand_Cursor,
                       "Werte aus ASCII-Datei\nimportieren", value, target,
                       &g_file_import_enabled);
  return xt + 54 - x;
}

void Grid_Add_Explorer_Button(int x, int y, int value, int* target, int* active) {
  SV_Add_Bitmap_Button(Grid_Get_Area(), x, y, 38, 38, "deskbuts.bmp", 250,
                       Nearest_RGB_Color(255, 251, 240), kHand_Cursor,
                       "Aufruf Eplorer um Datei zu finden", value, target, active);
}

void Grid_Add_Hover_Picture_Button(int area, double x, double y, double height, double width,
                                   int vmode, int hmode, const char* picture,
                                   const char* inactive_picture, const char* hover_picture,
                                   const char* hover_inactive_picture, int transparent, int value,
                                   int* target, int active) {
  // This return comes before Set_Last_Cell, so the last cell is still the one built before. No
  // hint lands on that cell by mistake, since Grid_Set_Hover_Text gives up under the same
  // condition.
  if (!Grid_Tracker_Installed) return;
  const Cell_Rect r = Picture_Rect(x, y, height, width, vmode, hmode);
  Grid_Hover_Button& e = Next_Button_Entry();
  // The record takes both x values first and then both y values, unlike Cell_Rect. The whole slot
  // is assigned because it may hold leftovers of a record that was never counted.
  e = Grid_Hover_Button{Grid_Kit.registration_id, nullptr, nullptr, r.x1, r.x2, r.y1, r.y2,
                        transparent, nullptr, 0, 0, 0, BLACK_CI};
  Set_Last_Cell(active, r.x1, r.y1, r.x2, r.y2);
  if (active) {
    if (picture) SV_Add_Bitmap(area, picture, r.x1, r.y1, r.x2, r.y2, transparent);
    Add_Hot_Zone(area, r.x1, r.y1, r.x2, r.y2, value, target);
    e.normal_picture = picture;
    e.hover_picture = hover_picture;
  } else {
    if (inactive_picture) SV_Add_Bitmap(area, inactive_picture, r.x1, r.y1, r.x2, r.y2, transparent);
    e.normal_picture = inactive_picture;
    e.hover_picture = hover_inactive_picture;
  }
  // Without a hover picture there is nothing to swap, so the slot is left uncounted. The button
  // still works, as its picture and hot zone are already in the area.
  if (e.hover_picture) Keep_Button_Entry();
}

namespace {

// Common builder of the two text buttons: it draws background, frame and label into the area and
// leaves the same label data in a hover record. An inactive button is drawn and recorded too, but
// gets no hot zone.
void Text_Button(int area, double x, double y, double width, int vmode, int hmode,
                 int label_colour, int frame_colour, const char* label, int value, int* target,
                 int active, bool with_picture) {
  if (!Grid_Tracker_Installed) return;
  double w = width - 1;
  int x1 = Placed(x, w, hmode, 1);
  const int y1 = vmode == 2 ? static_cast<int>(y - 18) : vmode == 4 ? static_cast<int>(y - 9)
                                                                     : static_cast<int>(y);
  const int xr = static_cast<int>(x1 + w);
  const int y2 = y1 + 18;
  // Width 101 at x 10 with hmode 0 gives w 100: frame and hot zone run from 10 to 110, the
  // registered rectangle from 10 to 109.
  const int registered_x2 = static_cast<int>(x1 + w - 1);
  Grid_Hover_Button& e = Next_Button_Entry();
  e = Grid_Hover_Button{Grid_Kit.registration_id, nullptr, nullptr, x1, registered_x2, y1, y2,
                        WHITE_CI, nullptr, 0, 0, 0, BLACK_CI};
  Set_Last_Cell(active, x1, y1, registered_x2, y2);
  if (with_picture)
    SV_Add_Bitmap(area, active ? "textbuttonbg.bmp" : "TextButtonBgInaktive.bmp", x1, y1, xr, y2,
                  WHITE_CI);
  if (active) {
    Add_Hot_Zone(area, x1, y1, xr, y2, value, target);
    e.label_font = 0x10000;
  }
  if (with_picture) {
    label_colour = BLACK_CI;
    frame_colour = Nearest_RGB_Color(144, 144, 144);
    e.normal_picture = active ? "TextButtonBg.bmp" : "TextButtonBgInaktive.bmp";
    e.hover_picture = active ? "TextButtonBg_ro.bmp" : "TextButtonBgInaktive_ro.bmp";
  }
  // Has to come after the picture branch, so that the grey colours win for an inactive button of
  // either kind.
  if (!active) {
    label_colour = Nearest_RGB_Color(198, 195, 198);
    frame_colour = Nearest_RGB_Color(196, 196, 196);
  }
  SV_Add_Line(area, x1, y1, xr, y1, frame_colour);
  SV_Add_Line(area, xr, y1, xr, y2, frame_colour);
  SV_Add_Line(area, xr, y2, x1, y2, frame_colour);
  SV_Add_Line(area, x1, y2, x1, y1, frame_colour);
  const int tw = Markup_Width_In_Font(label, 0);
  // Halving what the label leaves free centres it. With w 100 and a label of 37 pixels, w becomes
  // 60 and the text starts at x1 + 30.
  if (tw > 0) w -= tw + 3;
  e.label = label;
  e.label_x = x1 + static_cast<int>(w / 2);
  e.label_y = y1 + 14;
  e.label_colour = label_colour;
  if (label) SV_Add_Text(area, e.label_x, e.label_y, label, 0, label_colour, 0);
  if (with_picture || label) Keep_Button_Entry();
}

}  // namespace

void Grid_Add_Text_Button(int area, double x, double y, double width, int vmode, int hmode,
                          int label_colour, int frame_colour, int /*unused*/, const char* label,
                          int value, int* target, int active) {
  Text_Button(area, x, y, width, vmode, hmode, label_colour, frame_colour, label, value, target,
              active, false);
}

void Grid_Add_Picture_Text_Button(int area, double x, double y, double width, int vmode, int hmode,
                                  const char* label, int value, int* target, int active) {
  Text_Button(area, x, y, width, vmode, hmode, BLACK_CI, BLACK_CI, label, value, target, active,
              true);
}

// Attaches a hint to whatever Set_Last_Cell recorded last, so it must be called directly after the
// cell is built. An inactive cell gets no hint.
void Grid_Set_Hover_Text(const char* text, int placement, int horizontal_mode) {
  if (!Grid_Tracker_Installed || Grid_Kit.last_cell[4] == 0) return;
  static Grid_Hover_Text overflow;
  const int slot = Grid_Kit.hover_text_count;
  Grid_Hover_Text& e = slot < kGrid_Hover_Entries ? Grid_Hover_Texts[slot] : overflow;
  // Clearing the record also terminates the lines, because the loop below copies characters
  // without writing an end mark.
  e = Grid_Hover_Text{};
  int line = 0, length = 0;
  e.line_count = 1;
  for (const char* p = text ? text : ""; *p; ++p) {
    // A full line wraps without losing the current character, which falls through to the new line.
    // A newline is consumed, also when it meets a line that is just full, so that case makes one
    // break and not two.
    if (*p == '\n' || length == kGrid_Hover_Line_Bytes - 1) {
      if (line + 1 == kGrid_Hover_Lines) break;
      ++line;
      ++e.line_count;
      length = 0;
      if (*p == '\n') continue;
    }
    e.lines[line][length++] = *p;
  }
  int widest = 0;
  Pop_RFont(0x1000);
  for (int i = 0; i < e.line_count; ++i) {
    // An empty line counts as 0 wide, without the 3 extra pixels. Null or empty text therefore
    // still registers a box, 6 wide and 18 high; two lines make it 12 * 2 + 6 = 30 high.
    const int w = e.lines[i][0] ? Get_Markup_Text_Width(e.lines[i]) + 3 : 0;
    if (w > widest) widest = w;
  }
  Push_RFont();
  e.box_width = widest + 6;
  e.box_height = 12 * e.line_count + 6;
  e.id = Grid_Kit.registration_id;
  e.x1 = Grid_Kit.last_cell[0];
  e.x2 = Grid_Kit.last_cell[1];
  e.y1 = Grid_Kit.last_cell[2];
  e.y2 = Grid_Kit.last_cell[3];
  e.placement = placement;
  e.horizontal_mode = horizontal_mode;
  if (slot < kGrid_Hover_Entries) ++Grid_Kit.hover_text_count;
}
