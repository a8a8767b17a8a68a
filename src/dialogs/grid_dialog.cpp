/*
 * Runs nestable dialogs whose pages are drawn by callbacks, and keeps the value bindings those
 * callbacks register. Opening a dialog pushes a level, creates an area, an escape area and a table
 * for each drawable page, and enters a loop that rebuilds the current page, waits for an event and
 * routes it. Event numbers carry the routing: 1000 + i is a tab, 2000 + i a page area. The value
 * tables are shared stacks in which each level owns the topmost entries it added, so levels must
 * be released innermost first. Values go back to the caller's units before checks run and before a
 * level is popped.
 */
#include "dialogs/grid_dialog.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/screen_helpers.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/draw_prims.hpp"
#include "dialogs/table_editor.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

namespace {

// ---- value tables ----------------------------------------------------------

struct Int_Entry {
  // The page edits the shadow; the int follows when it is rounded back.
  int* target;
  double shadow;
};
struct Factor_Entry {
  double* target;
  double factor;
};
struct Range_Entry {
  double* target;
  double minimum, maximum;
};

// One array serves all open levels. A level's entries are the last ones up to total, as many as
// its own counter says, so total and that counter have to change together.
template <class Entry>
struct Value_Table {
  Entry entries[kGrid_Table_Room];
  int total = 0;
};

Value_Table<Int_Entry> g_ints;
Value_Table<Factor_Entry> g_factors;
Value_Table<Range_Entry> g_ranges;
// While this is 0, Grid_Dialog_Commit writes ints back but keeps their entries.
// Grid_Commit_All_Levels clears it for the time of its page checks.
int g_release_ints = 1;

// ---- dialog stack ------------------------------------------------------------

struct Page_Work {
  int member = 0;      // register member number (page index + 1), 0 none
  int escape = -1;     // escape-area element
  int area = -1;       // view area slot
  int table = -1;      // table editor
  int table_draw = 1;  // the table editor is drawn after the draw callback
  // Remembers whether Create_Page really pushed a registration, so that Release_Pages pops exactly
  // as many as were pushed.
  bool registered = false;
};

struct Level {
  Grid_Dialog_Def* def = nullptr;
  Grid_Page* pages = nullptr;
  int page_count = 0;
  int current = 0;
  bool has_register = false;
  std::vector<Page_Work> work;
  int ints = 0, factors = 0, ranges = 0;  // entries of this level
  bool simple = false;
};

// A fixed array, so a Level reference held by a running dialog stays good while a callback opens
// another dialog above it.
Level g_levels[kGrid_Max_Levels];
int g_depth = 0;

// Shared by all levels. Pop_Level clears cancel and OK, otherwise the close of an inner dialog
// would also close the one below.
bool g_cancel_request = false, g_ok_request = false, g_redraw_request = false;
// A page change that Grid_Select_Page has already put to the page-change
// callback (the loop then only deactivates the old page).
int g_confirmed_page = -1;
int g_cursor_to_default = 1;
int g_sheet_x = 0, g_sheet_y = 0;
bool g_centre_set = false, g_simple_centre_set = false;
int g_centre_x = 0, g_centre_y = 0;
int g_simple_centre_x = 0, g_simple_centre_y = 0;

Level* Innermost() { return g_depth > 0 ? &g_levels[g_depth - 1] : nullptr; }

long Round_Half_Away(double v) {
  return v >= 0 ? static_cast<long>(v + 0.5) : static_cast<long>(v - 0.5);
}

int Clamp_Int(long v) {
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L - 1) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Factor entries of a level back to the caller's units, then dropped.
void Write_Back_Factors(Level& level) {
  // Right only for the level whose entries lie on top of the table. Dividing undoes the
  // multiplication of Grid_Register_Factor, and dropping the entries at once keeps a second
  // write-back from dividing again.
  int first = g_factors.total - level.factors;
  for (int i = first; i < g_factors.total; ++i) {
    Factor_Entry& e = g_factors.entries[i];
    *e.target = *e.target / e.factor;
  }
  g_factors.total = first;
  level.factors = 0;
}

// Without release the entries stay and the shadows remain usable. With release, pointers that
// Grid_Int_Shadow returned for this level no longer belong to it.
void Write_Back_Ints(Level& level, bool release) {
  int first = g_ints.total - level.ints;
  for (int i = first; i < g_ints.total; ++i) {
    Int_Entry& e = g_ints.entries[i];
    *e.target = Clamp_Int(Round_Half_Away(e.shadow));
  }
  if (release) {
    g_ints.total = first;
    level.ints = 0;
  }
}

void Drop_Ranges(Level& level) {
  g_ranges.total -= level.ranges;
  level.ranges = 0;
}

void Write_Back_Level(Level& level) {
  Write_Back_Factors(level);
  Write_Back_Ints(level, g_release_ints != 0);
}

// Asks all pages, not just the current one, and stops at the first nonzero answer. A page that was
// never created is asked as well, with table -1.
int Ask_Page_Checks(Level& level) {
  for (int i = 0; i < level.page_count; ++i) {
    Grid_Page& p = level.pages[i];
    if (p.check == nullptr) continue;
    int answer = p.check(level.work[i].table);
    if (answer != 0) return answer;
  }
  return 0;
}

// ---- building pages ------------------------------------------------------------

struct Rect {
  int x1, y1, x2, y2;
};

// The page's area inside the page space: offsets and sizes where they are
// set, the far edge never beyond the space.
Rect Page_Area(const Grid_Page& p, Rect space) {
  // Offset and size of an axis count only together: offset 20 without a width leaves the full
  // space. In a space from 100 to 400, offset 20 and width 500 give 120 to 620, cut back to 400.
  Rect r = space;
  if (p.area_x_offset >= 0 && p.area_width > 0) {
    r.x1 = space.x1 + p.area_x_offset;
    r.x2 = r.x1 + p.area_width;
    if (r.x2 > space.x2) r.x2 = space.x2;
  }
  if (p.area_y_offset >= 0 && p.area_height > 0) {
    r.y1 = space.y1 + p.area_y_offset;
    r.y2 = r.y1 + p.area_height;
    if (r.y2 > space.y2) r.y2 = space.y2;
  }
  return r;
}

// Gives page i its screen elements but draws nothing yet. Hidden pages (state -2) and pages
// without a draw callback keep area -1, which the other page functions test before touching them.
void Create_Page(Level& level, int i, Rect space, bool hover, int* dx, int* dy) {
  Grid_Page& p = level.pages[i];
  Page_Work& w = level.work[i];
  if (p.state == -2 || p.draw == nullptr) return;
  Rect r = Page_Area(p, space);
  int hs = p.horizontal_slider != 0, vs = p.vertical_slider != 0;
  // The escape area leaves out the 17 pixel strip of each slider present. Its event number 2000 +
  // i is what Dispatch_Area_Event turns back into the page index.
  w.escape = Add_Escape_Area_to_PS(r.x1, r.y1, r.x2 - 17 * vs, r.y2 - 17 * hs, 0, 2000 + i);
  if (w.escape >= 0) Set_Escape_Area_to_MouseMoveEvent(w.escape, 1);
  w.area = Create_Scrollable_View(r.x1, r.y1, r.x2, r.y2, hs, vs);
  if (w.area < 0) return;
  if (hover && Grid_Registration_Count < kGrid_Registrations) {
    Grid_Push_Registration(w.escape, w.area, r.x1, r.y1, r.x2, r.y2, dx, dy);
    w.registered = true;
  }
  // Measured inside the area: without a table width, an area 300 wide with a vertical slider puts
  // the right edge at 300 - 10 - 17 = 273.
  int right = p.table_width > 0 ? p.table_left + p.table_width : (r.x2 - r.x1) - 10 - 17 * vs;
  w.table = Table_Create(w.area, p.table_top, p.table_left, right, 20, p.table_row_size,
                         p.table_row_draw);
}

// The scroll origin is read before the area goes and kept in the caller's page record, from where
// Build_Page restores it when the dialog opens again. hover must be the value given to
// Create_Page.
void Release_Pages(Level& level, bool hover) {
  for (int i = 0; i < level.page_count; ++i) {
    Grid_Page& p = level.pages[i];
    Page_Work& w = level.work[i];
    if (w.area < 0) continue;
    int ox = 0, oy = 0;
    SV_Inquire_Origin(w.area, &ox, &oy);
    p.scroll_x = ox;
    p.scroll_y = oy;
    Table_Free_Owner(w.area);
    SV_Release(w.area);
    if (hover && w.registered) Grid_Pop_Registration();
    w.area = w.escape = w.table = -1;
  }
}

// Builds the current page from its draw callback.
void Build_Page(Level& level, int i) {
  Grid_Page& p = level.pages[i];
  Page_Work& w = level.work[i];
  if (w.area < 0 || w.escape < 0) return;
  SV_Clear_Items(w.area);
  Grid_Begin(w.area);
  p.draw(w.area, w.table);
  if (w.table_draw && w.table >= 0) Table_Build(w.table);
  // Done once per opening: the words are set to -1 afterwards, so later rebuilds leave the user's
  // scrolling alone.
  if (p.scroll_x > 0 || p.scroll_y > 0) {
    // The scroll words hold the pixel origin that the close stored.
    if (Scrollable_View_Area* a = SV_Area(w.area)) {
      a->origin_x = p.scroll_x > 0 ? p.scroll_x : 0;
      a->origin_y = p.scroll_y > 0 ? p.scroll_y : 0;
    }
    p.scroll_x = p.scroll_y = -1;
  }
  SV_Set_Activity(w.area, 1);
  SV_Finish(w.area);
  Change_Activity_PS(w.escape, 1);
}

void Deactivate_Page(Level& level, int i) {
  if (i < 0 || i >= level.page_count) return;
  Page_Work& w = level.work[i];
  if (w.area >= 0 && w.escape >= 0 && w.table >= 0) {
    SV_Set_Activity(w.area, 0);
    Change_Activity_PS(w.escape, 0);
  }
}

// Starts a level with empty counters, which places its entries above those of the level below.
// Returns false without changing anything when the stack is full.
bool Push_Level(Grid_Dialog_Def* def, Grid_Page* pages, int n, bool simple) {
  if (g_depth >= kGrid_Max_Levels) return false;
  Level& level = g_levels[g_depth++];
  level.def = def;
  level.pages = pages;
  level.page_count = n;
  level.current = 0;
  level.has_register = n > 1;
  level.work.assign(static_cast<std::size_t>(n), Page_Work{});
  level.ints = level.factors = level.ranges = 0;
  level.simple = simple;
  return true;
}

void Pop_Level() {
  Level& level = g_levels[g_depth - 1];
  // Whatever is left of the level is converted before its entries go.
  Write_Back_Factors(level);
  // Releases regardless of g_release_ints. Entries left behind would sit on top of the table and
  // be taken for entries of the level below.
  Write_Back_Ints(level, true);
  Drop_Ranges(level);
  level.work.clear();
  level.def = nullptr;
  level.pages = nullptr;
  --g_depth;
  g_cancel_request = g_ok_request = false;
}

const char* Weiter() { return "Weiter      "_cp; }

// -1 marks a button the mode doesn't have. The loop tests default_button before activating it.
struct Buttons {
  int cancel = -1, ok = -1, help = -1, text = -1;
  int default_button = -1;
  int help_x = 0, centre = 0;
};

// Chooses the buttons by mode. Cancel sends 100 and OK sends 200, the two numbers Run_Dialog
// handles itself; the text button sends 100 in mode 1 and 200 in modes 3 and 8. The default is OK
// in modes 5 and 6, and Cancel in mode 7 and in modes without a case of their own.
Buttons Add_Buttons(const Grid_Dialog_Def& def, int x1, int x2, int y2) {
  Buttons b;
  int y = y2 - 29;
  b.centre = static_cast<int>((x1 + x2) * 0.5);
  // With a panel text the help button moves to the left, because the panel is drawn between it and
  // the centre.
  b.help_x = def.panel_text ? x1 + def.left_margin + 32 : b.centre - 23;
  auto Cancel = [&] {
    b.cancel = Add_Single_Button_to_PS(x1 + def.left_margin - 3, y, 1, 100, nullptr,
                                       &PS_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(b.cancel, "abbrechen"_cp);
  };
  auto Help = [&] {
    if (def.help_topic[0] == '\0') return;
    b.help = Add_Help_to_PS(b.help_x, y, 1, 0, 0, def.help_topic);
    Set_Comment_to_Button_PS(b.help, "Hilfe"_cp);
  };
  auto Ok = [&](bool comment) {
    b.ok = Add_Single_Button_to_PS(x2 - def.right_margin - 23, y, 1, 200, nullptr, &PS_OK_RASTER,
                                   0);
    if (comment) Set_Comment_to_Button_PS(b.ok, "bestätigen"_cp);
  };
  switch (def.mode) {
    case 1:
    case 3:
      b.text = Add_Single_Button_to_PS(b.centre - 50, y, 1, def.mode == 1 ? 100 : 200, Weiter(),
                                       nullptr, 0);
      b.default_button = b.text;
      break;
    case 2:
    case 4:
      break;
    case 8:
      b.text = Add_Single_Button_to_PS(b.centre - 50, y2 - 37, 1, 200, Weiter(), nullptr, 0);
      b.default_button = b.text;
      break;
    case 5:
      Cancel();
      Help();
      Ok(true);
      b.default_button = b.ok;
      break;
    case 6:
      Ok(false);
      b.default_button = b.ok;
      break;
    case 7:
      Cancel();
      Help();
      b.default_button = b.cancel;
      break;
    default:
      Cancel();
      Help();
      Ok(true);
      b.default_button = b.cancel;
      break;
  }
  return b;
}

void Draw_Tab_Label(int x, int band_bottom, const Grid_Page& p, bool colour, int colour_code) {
  if (p.upper_label[0] == '\0') {
    if (colour)
      Draw_Colour_Text(x, band_bottom - 10, p.label, 0x1000, colour_code);
    else
      Draw_Funny_Text_to_PS(x, band_bottom - 10, p.label, 0x1000, 2);
  } else {
    if (colour) {
      Draw_Colour_Text(x, band_bottom - 18, p.upper_label, 0x1002, colour_code);
      Draw_Colour_Text(x, band_bottom - 6, p.label, 0x1000, colour_code);
    } else {
      Draw_Funny_Text_to_PS(x, band_bottom - 18, p.upper_label, 0x1002, 2);
      Draw_Funny_Text_to_PS(x, band_bottom - 6, p.label, 0x1000, 2);
    }
  }
}

int Limit_Start_Page(int remembered, int n) {
  if (remembered < 0) return 0;
  if (remembered > n - 1) return n - 1;
  return remembered;
}

// Hands an event that no callback took to the page's table and area.
void Dispatch_Area_Event(Level& level, int event) {
  int i = event - 2000;
  if (i < 0 || i >= level.page_count) return;
  Page_Work& w = level.work[i];
  if (w.table >= 0 && Table_Handle_Event(w.table) != 0) return;
  if (w.area >= 0) SV_Handle_Event(w.area);
}

// The tracker is off while the callback runs. It is tested again afterwards because the callback
// may have changed whether one is installed. 0 means not handled, also when there is no callback,
// and lets Run_Dialog go on with the tab or area.
int Run_Event_Callback(const Grid_Dialog_Def& def, int event) {
  if (def.event == nullptr) return 0;
  bool tracker = Grid_Tracker_Installed != 0;
  if (tracker) Grid_Enable_Tracker(0);
  int answer = def.event(event);
  if (tracker && Grid_Tracker_Installed) Grid_Enable_Tracker(1);
  return answer;
}

struct Sheet_Layout {
  int x1, y1, x2, y2;
  int title, buttons;  // title band and button row
  int reg, band, margin;
  int tab_width;
};

}  // namespace

// ---- records ---------------------------------------------------------------------

void Init_Grid_Table_Def(Grid_Dialog_Def* def) {
  if (def == nullptr) return;
  *def = Grid_Dialog_Def{};
  def->mode = 0;
  def->element_reserve = 40;
  def->max_content_height = 150;
  def->max_content_width = 200;
  def->top_margin = def->bottom_margin = def->left_margin = def->right_margin = 8;
  def->remembered_page = -1;
  // Has to be negative: Run_Dialog takes any value from 0 up as an event to run instead of waiting
  // for the user.
  def->forced_event = -1;
}

void Init_Grid_Pages(int n, Grid_Page* pages) {
  for (int i = 0; i < n; ++i) {
    Grid_Page& p = pages[i];
    p = Grid_Page{};
    p.state = 1;
    p.label_colour = -9;
    p.inactive_label_colour = -6;
    // -1 means "not set" here and in the scroll words: Page_Area then uses the full space and
    // Build_Page leaves the origin alone.
    p.area_x_offset = p.area_y_offset = -1;
    p.area_width = p.area_height = -1;
    p.scroll_x = p.scroll_y = -1;
    p.table_width = -1;
    p.table_left = 30;
    p.table_top = 10;
  }
}

// ---- value tables -----------------------------------------------------------------

bool Grid_Register_Factor(double* target, double factor) {
  Level* level = Innermost();
  if (level == nullptr || target == nullptr) return false;
  for (int i = g_factors.total - level->factors; i < g_factors.total; ++i)
    if (g_factors.entries[i].target == target) return false;
  // A factor of 0 could not be divided back; a full table keeps no entry.
  // Either way the value stays unmultiplied, in its stored unit.
  if (factor == 0.0 || g_factors.total >= kGrid_Table_Max_Entries) return false;
  g_factors.entries[g_factors.total++] = {target, factor};
  ++level->factors;
  *target *= factor;
  return true;
}

// Gives an int a double to be edited through. A repeated call, as at each rebuild, first brings
// the int up to date from the shadow and then returns the same address. Null comes back without an
// open dialog, for a null target or with a full table.
double* Grid_Int_Shadow(int* target) {
  Level* level = Innermost();
  if (level == nullptr || target == nullptr) return nullptr;
  for (int i = g_ints.total - level->ints; i < g_ints.total; ++i) {
    Int_Entry& e = g_ints.entries[i];
    if (e.target == target) {
      *target = Clamp_Int(Round_Half_Away(e.shadow));
      return &e.shadow;
    }
  }
  if (g_ints.total >= kGrid_Table_Max_Entries) return nullptr;
  Int_Entry& e = g_ints.entries[g_ints.total++];
  e = {target, static_cast<double>(*target)};
  ++level->ints;
  return &e.shadow;
}

// The first registration of a target in a level holds until the level closes; later calls with
// other limits are ignored. A commit doesn't drop ranges, unlike factors.
void Grid_Register_Range(double* target, double minimum, double maximum) {
  Level* level = Innermost();
  if (level == nullptr || target == nullptr) return;
  for (int i = g_ranges.total - level->ranges; i < g_ranges.total; ++i)
    if (g_ranges.entries[i].target == target) return;
  if (g_ranges.total >= kGrid_Table_Max_Entries) return;
  g_ranges.entries[g_ranges.total++] = {target, minimum, maximum};
  ++level->ranges;
}

// Searches the innermost level only. With limits 0 and 10 a value of 12 becomes 10. The result is
// the entry's index in the shared table, also when nothing had to change, and -1 without a range.
int Grid_Clamp_To_Range(double* target) {
  Level* level = Innermost();
  if (level == nullptr || target == nullptr) return -1;
  for (int i = g_ranges.total - level->ranges; i < g_ranges.total; ++i) {
    Range_Entry& e = g_ranges.entries[i];
    if (e.target != target) continue;
    if (*target < e.minimum) *target = e.minimum;
    if (*target > e.maximum) *target = e.maximum;
    return i;
  }
  return -1;
}

void Grid_Set_Bound_Int(int* target, int value) {
  for (int i = 0; i < g_ints.total; ++i) {
    if (g_ints.entries[i].target != target) continue;
    *target = value;
    // The shadow has to change too, or the next write-back would put the old value over the new
    // one.
    g_ints.entries[i].shadow = value;
    return;
  }
}

// Returns the int itself, which lags behind an edited shadow until the next write-back or
// Grid_Int_Shadow call.
int Grid_Get_Bound_Int(int* target) {
  for (int i = 0; i < g_ints.total; ++i)
    if (g_ints.entries[i].target == target) return *target;
  return kGrid_No_Bound_Int;
}

void Grid_Value_Table_Counts(int* ints, int* factors, int* ranges) {
  if (ints) *ints = g_ints.total;
  if (factors) *factors = g_factors.total;
  if (ranges) *ranges = g_ranges.total;
}

// Always writes back the innermost level, whereas level only selects whose pages are checked.
// Checks therefore see the caller's units. Nonzero is the refusing page's answer; the next rebuild
// then registers and multiplies the factors again.
int Grid_Dialog_Commit(int level) {
  Level* inner = Innermost();
  if (inner == nullptr) return 0;
  Write_Back_Level(*inner);
  if (level < 0 || level >= g_depth) return 0;
  return Ask_Page_Checks(g_levels[level]);
}

int Grid_Commit_All_Levels() {
  int keep = g_release_ints;
  g_release_ints = 0;
  int answer = 0;
  for (int l = g_depth - 1; l >= 0 && answer == 0; --l) {
    Write_Back_Factors(g_levels[l]);
    Write_Back_Ints(g_levels[l], false);
    answer = Ask_Page_Checks(g_levels[l]);
  }
  g_release_ints = keep;
  return answer;
}

// ---- operations for callbacks ------------------------------------------------------

int Grid_Dialog_Depth() { return g_depth; }

void Grid_Set_Page_State(int page, int state) {
  Level* level = Innermost();
  if (level && page >= 0 && page < level->page_count) level->pages[page].state = state;
}

int Grid_Get_Page_State(int page) {
  Level* level = Innermost();
  if (level && page >= 0 && page < level->page_count) return level->pages[page].state;
  return 0;
}

// Switches before asking the page-change callback, so that the callback already finds the new page
// as current; a nonzero answer takes the switch back. The agreed page is noted in
// g_confirmed_page, which keeps Run_Dialog from asking the same question again.
void Grid_Select_Page(int page) {
  Level* level = Innermost();
  if (level == nullptr || page < 0 || page >= level->page_count || page == level->current) return;
  int old = level->current;
  level->current = page;
  if (level->has_register) Set_Selected_Register_Member(page + 1);
  if (level->def && level->def->page_change && level->def->page_change(old, page) != 0)
    level->current = old;
  else
    g_confirmed_page = page;
}

int Grid_Current_Page() {
  Level* level = Innermost();
  return level ? level->current : 0;
}

void Grid_Set_Page_Table_Flag(int page, int flag) {
  Level* level = Innermost();
  if (level && page >= 0 && page < level->page_count) level->work[page].table_draw = flag;
}

void Grid_Get_Sheet_Origin(int* x, int* y) {
  if (x) *x = g_sheet_x;
  if (y) *y = g_sheet_y;
}

// The request flags are read by Run_Dialog after an event has been handled. If both are set, OK
// wins.
void Grid_Request_Cancel() { g_cancel_request = true; }
void Grid_Request_Ok() { g_ok_request = true; }
// Works from a draw callback only: the flag is cleared just before the page is built and read
// right after. Elsewhere it isn't needed, since each pass of the loop rebuilds the page.
void Grid_Request_Redraw() { g_redraw_request = true; }
void Grid_Set_Cursor_To_Default(int flag) { g_cursor_to_default = flag; }
void Grid_Cursor_To_Default_On() { g_cursor_to_default = 1; }
void Grid_Cursor_To_Default_Off() { g_cursor_to_default = 0; }

// ---- the dialogs ----------------------------------------------------------------------

namespace {

// The event loop and the close of Grid_Table_Dialog and Grid_Dialog.
int Run_Dialog(Grid_Dialog_Def& def, Level& level, const Sheet_Layout& s, const Buttons& b,
               int start_page, int* dx, int* dy) {
  int n = level.page_count;
  Grid_Page* pages = level.pages;
  int previous = start_page;
  int result = 0;
  for (;;) {
    g_cancel_request = g_ok_request = false;
    bool closing = false;
    while (!closing) {
      if (def.panel_text) {
        char buffer[200] = {};
        def.panel_text(buffer);
        buffer[sizeof buffer - 1] = '\0';
        Draw_Text_Panel(*dx + b.help_x + 30, *dy + s.y2 - 26, *dx + b.centre - 20, *dy + s.y2 - 9,
                        buffer, 209, 1, 0x1000, BLACK_CI, BUTTON_CI);
      }
      if (b.default_button >= 0) Change_Activity_PS(b.default_button, 1);
      if (def.before_edit) def.before_edit(level.current);

      // Tabs and callbacks only change level.current. The switch itself happens here, one pass
      // later: the old page is deactivated and, unless Grid_Select_Page already asked, the
      // callback may refuse and bring the old page back.
      if (level.current != previous) {
        Deactivate_Page(level, previous);
        if (level.current != g_confirmed_page && def.page_change &&
            def.page_change(previous, level.current) != 0)
          level.current = previous;
      }
      g_confirmed_page = -1;
      // A page in state 0 can't stay current. The previous page is tried first, then the first
      // page whose state isn't 0: with states 0, 0, 1 that is page 2. If all are 0, the search
      // ends at the last page.
      if (level.has_register && pages[level.current].state == 0) {
        int back = previous;
        if (back == level.current || pages[back].state == 0) {
          back = 0;
          while (back < n - 1 && pages[back].state == 0) ++back;
        }
        level.current = back;
        Set_Selected_Register_Member(back + 1);
      }
      if (level.has_register && def.register_picture[0] == '\0') {
        int band_x1 = s.x1 + def.left_margin;
        int band_bottom = s.y1 + s.title + def.top_margin + s.reg;
        int k = 0;
        for (int i = 0; i < n; ++i) {
          // Hidden pages don't advance k, so the labels stay above the tabs, which are laid out by
          // the same count.
          if (pages[i].state == -2) continue;
          if (pages[i].state == 0 && i != level.current)
            Draw_Tab_Label(band_x1 + 8 + k * (s.tab_width + 1), band_bottom, pages[i], true,
                           pages[i].inactive_label_colour);
          ++k;
        }
      }
      previous = level.current;

      g_redraw_request = false;
      Build_Page(level, level.current);
      // One repeat at most, so a draw callback that requests a redraw every time can't hold up the
      // loop.
      if (g_redraw_request) {
        g_redraw_request = false;
        Build_Page(level, level.current);
      }

      int event;
      // Consumed once, and only after the page has been built.
      if (def.forced_event >= 0) {
        event = def.forced_event;
        def.forced_event = -1;
      } else {
        event = Edit_Prop_Sheet();
      }
      g_sheet_x = s.x1 + *dx;
      g_sheet_y = s.y1 + *dy;

      if (event == 100) {
        g_cancel_request = true;
      } else if (event == 200) {
        g_ok_request = true;
      } else if (Run_Event_Callback(def, event) == 0) {
        if (event >= 1000 && event < 2000 && level.has_register) {
          int page = event - 1000;
          if (page < n) level.current = page;
        } else if (event >= 2000 && event < 3000) {
          Dispatch_Area_Event(level, event);
        }
      }
      closing = g_cancel_request || g_ok_request;
    }
    if (g_cancel_request && !g_ok_request) {
      if (def.cancel_check && def.cancel_check() != 0) continue;
      result = 0;
      break;
    }
    // Values are written back before ok_check runs, so both kinds of check work in the caller's
    // units. After a cancel the close converts them as well, but nothing here restores what was
    // edited.
    if (Grid_Dialog_Commit(g_depth - 1) != 0) continue;
    if (def.ok_check && def.ok_check() != 0) continue;
    result = 1;
    break;
  }
  return result;
}

// Adds only the distance the sheet moved while open, so the next dialog is centred where the user
// left this one.
void Move_Centre(int dx, int dy, int dx0, int dy0) {
  g_centre_x += dx - dx0;
  g_centre_y += dy - dy0;
}

// Lays out the sheet, creates all pages, runs the loop and takes everything down again. 0 means
// cancelled as well as not opened. single suppresses the register and the remembered page.
int Open_Table_Dialog(Grid_Dialog_Def* def, int n, Grid_Page* pages, bool single) {
  Grid_Track_Buttons();
  if (!g_centre_set) {
    g_centre_x = NPIXEL_X / 2;
    g_centre_y = NPIXEL_Y / 2;
    g_centre_set = true;
  }
  if (n < 1 || def == nullptr || pages == nullptr) return 0;
  if (g_depth >= kGrid_Max_Levels) return 0;
  int held = pxBuff(-1);

  Sheet_Layout s{};
  bool frameless = def->mode == 4 || def->mode == 8;
  s.title = frameless ? 0 : 33;
  s.buttons = (def->mode == 2 || frameless) ? 0 : 27;
  bool several = n > 1 && !single;
  s.reg = several ? (def->register_height > 0 ? def->register_height : 30) : 0;
  s.band = several ? s.reg + 10 : 0;
  s.margin = several ? 10 : 0;
  int W = def->max_content_width;
  int allowed_w = NPIXEL_X - 2 * s.margin - def->left_margin - def->right_margin - 15;
  if (allowed_w < W) W = allowed_w;
  W += 2 * s.margin;
  int visible = 0;
  for (int i = 0; i < n; ++i) visible += pages[i].state != -2;
  if (visible < 1) visible = 1;
  // The tabs share the width with 1 pixel between them: 420 for 4 visible pages gives (420 - 3) /
  // 4 = 104 each. The pixel lost in the division goes to the last visible tab below, unless a
  // fixed tab width is set.
  s.tab_width = def->register_member_width > 0 ? def->register_member_width
                                                : (W - (visible - 1)) / visible;
  int reserve = single ? def->element_reserve + 105 : def->element_reserve + 5 * n + 100;

  if (frameless) {
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
    if (def->mode == 8) QMTSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
    s.x1 = 0;
    s.y1 = 0;
    s.x2 = NPIXEL_X - 1;
    s.y2 = NPIXEL_Y - 1;
    Set_NoFrameFlag_to_Next_PropSheet();
    if (def->mode == 8) {
      pxBgc(MENUE_CI);
      pxCls();
    }
    Define_Prop_Sheet(0, 0, s.x2, s.y2, 0, 0, "", reserve, 1);
  } else {
    int H = def->max_content_height;
    int allowed_h = NPIXEL_Y - 2 * s.margin - s.reg - s.title - def->top_margin -
                    def->bottom_margin - s.buttons - 30;
    if (allowed_h < H) H = allowed_h;
    int height = H + s.band + s.margin + s.title + def->top_margin + def->bottom_margin + s.buttons;
    if (!several) height = H + s.title + def->top_margin + def->bottom_margin + s.buttons;
    int width = def->left_margin + W + def->right_margin;
    s.x1 = g_centre_x - width / 2;
    s.x2 = s.x1 + width - 1;
    s.y1 = g_centre_y - height / 2;
    s.y2 = s.y1 + height - 1;
    // May move the edges, so everything that follows is placed from s and not from the centre.
    Check_Prop_Sheet_Frames(&s.x1, &s.y1, &s.x2, &s.y2);
    Define_Prop_Sheet(s.x1, s.y1, s.x2, s.y2, 1, 0, def->title, reserve, 1);
  }

  if (!Push_Level(def, pages, n, false)) {
    Undefine_Prop_Sheet();
    pxBuff(held);
    return 0;
  }
  Level& level = g_levels[g_depth - 1];
  level.has_register = several;

  int start = single ? 0 : Limit_Start_Page(def->remembered_page, n);
  if (several) {
    int band_x1 = s.x1 + def->left_margin, band_y1 = s.y1 + s.title + def->top_margin;
    int band_x2 = s.x2 - def->right_margin, band_bottom = band_y1 + s.reg;
    pxFgc(GetQMTColor(-1));
    pxRect(band_x1, band_y1, band_x2, band_bottom);
    int last_visible = -1;
    for (int i = 0; i < n; ++i)
      if (pages[i].state != -2) last_visible = i;
    if (def->register_picture[0] != '\0') {
      pxDrawTransparentDIB(def->register_picture, band_x1, band_y1, band_x2, band_bottom, 201, -1,
                           192, 192, 192);
    } else {
      int k = 0;
      for (int i = 0; i < n; ++i) {
        if (pages[i].state == -2) continue;
        Draw_Tab_Label(band_x1 + 8 + k * (s.tab_width + 1), band_bottom, pages[i], false, 0);
        ++k;
      }
    }
    int reg = Add_Register_to_PS(band_x1, band_y1, s.x2 - def->right_margin,
                                 s.y2 - def->bottom_margin - s.buttons, band_bottom);
    int k = 0;
    for (int i = 0; i < n; ++i) {
      level.work[i].member = i + 1;
      if (pages[i].state == -2) {
        // A hidden page still gets a member, of no width and inactive. Otherwise the numbers of
        // the later members would shift, and page + 1 would select the wrong tab.
        Add_Member_to_Register(reg, s.x2 - def->right_margin, s.x2 - def->right_margin, 0,
                               1000 + i);
        continue;
      }
      int tx1 = band_x1 + k * (s.tab_width + 1);
      int tx2 = tx1 + s.tab_width;
      if (i == last_visible && def->register_member_width <= 0) tx2 = s.x2 - def->right_margin;
      Add_Member_to_Register(reg, tx1, tx2, 1, 1000 + i);
      ++k;
    }
    if (pages[start].state == -2 && last_visible >= 0) start = last_visible;
  }
  int previous_for_first_pass = start;
  if (frameless) {
    // The frameless modes start on the first page; a remembered other page
    // is told to the page-change callback at the first pass.
    level.current = 0;
  } else {
    if (several) Set_Selected_Register_Member(start + 1);
    level.current = start;
    previous_for_first_pass = start;
  }

  Rect space;
  if (several) {
    space = {s.x1 + s.margin + def->left_margin,
             s.y1 + s.title + def->top_margin + s.reg + s.margin,
             s.x2 - s.margin - def->right_margin, s.y2 - s.margin - def->bottom_margin - s.buttons};
  } else {
    space = {s.x1 + def->left_margin, s.y1 + s.title + def->top_margin,
             s.x2 - def->right_margin, s.y2 - def->bottom_margin - s.buttons};
  }
  // Static because registrations and the property sheet are handed the addresses, and one pair per
  // depth because an outer dialog keeps using its own while an inner one runs.
  static int disp_x[kGrid_Max_Levels], disp_y[kGrid_Max_Levels];
  int* dx = &disp_x[g_depth - 1];
  int* dy = &disp_y[g_depth - 1];
  *dx = *dy = 0;
  // Create_Page and Release_Pages must get the same answer, or registrations would be pushed and
  // not popped.
  bool hover = def->mode != 1 && def->mode != 3;
  for (int i = 0; i < n; ++i) Create_Page(level, i, space, hover, dx, dy);

  // Mode 8 reserves no button row but has a button all the same; modes 2 and 4 get none.
  Buttons b = s.buttons > 0 || def->mode == 8 ? Add_Buttons(*def, s.x1, s.x2, s.y2) : Buttons{};
  if (def->after_build) def->after_build(s.x1, s.y1, s.x2, s.y2);
  for (int i = 0; i < n; ++i)
    if (pages[i].init) pages[i].init(level.work[i].table);
  if (g_cursor_to_default == 1 && b.default_button >= 0)
    Move_Mouse_Cursor_to_Button_of_PS(b.default_button, 0, 0);
  Activate_Prop_Sheet();
  pxBuff(held);
  Prop_Sheet_Displacement(dx, dy);
  // The displacement at opening is the base for Move_Centre, so that only later movement counts.
  int dx0 = *dx, dy0 = *dy;
  g_sheet_x = s.x1 + *dx;
  g_sheet_y = s.y1 + *dy;

  int result = Run_Dialog(*def, level, s, b, frameless ? previous_for_first_pass : start, dx, dy);

  Move_Centre(*dx, *dy, dx0, dy0);
  // The order matters: values return to the caller's units first, then the pages go, and end runs
  // with the areas gone but the level still on the stack. Whatever end registers is converted by
  // Pop_Level.
  Write_Back_Factors(level);
  Write_Back_Ints(level, true);
  Drop_Ranges(level);
  Release_Pages(level, hover);
  if (def->end) def->end();
  def->remembered_page = level.current;
  Undefine_Prop_Sheet();
  Pop_Level();
  return result;
}

}  // namespace

int Grid_Table_Dialog(Grid_Dialog_Def* def, int n, Grid_Page* pages) {
  return Open_Table_Dialog(def, n, pages, false);
}

int Grid_Dialog(Grid_Dialog_Def* def, Grid_Page* page) {
  return Open_Table_Dialog(def, 1, page, true);
}

// A variant without a dialog record: it has its own centre, its own event numbers (1 cancels, 2
// confirms) and its own loop, with no event, page-change or OK callbacks. Page checks still run
// through Grid_Dialog_Commit.
int Grid_Simple_Table_Dialog(int max_height, int max_width, const char* title, int n,
                             Grid_Page* pages, void (*panel_text)(char buffer[200]),
                             const char* help_topic) {
  Grid_Track_Buttons();
  if (n < 1 || pages == nullptr) return 0;
  if (g_depth >= kGrid_Max_Levels) return 0;
  if (!g_simple_centre_set) {
    g_simple_centre_x = NPIXEL_X / 2;
    g_simple_centre_y = NPIXEL_Y / 2;
    g_simple_centre_set = true;
  }
  bool several = n > 1;
  int a = several ? 40 : 7, side = several ? 20 : 14, r = several ? 30 : 0;
  int B = several ? 35 : 30, m = several ? 10 : 7, T = several ? 40 : 35;
  int W = max_width;
  if (NPIXEL_X - side - 30 < W) W = NPIXEL_X - side - 30;
  W += 2 * m;
  int H = max_height;
  if (NPIXEL_Y - T - B - r - 45 < H) H = NPIXEL_Y - T - B - r - 45;
  int width = W + 2 * m, height = a + H + m + T + B;
  int x1 = g_simple_centre_x - width / 2, y1 = g_simple_centre_y - height / 2;
  int x2 = x1 + width - 1, y2 = y1 + height - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // Taken again after the frame check, so that the kept centre is that of the sheet as it is
  // really placed.
  g_simple_centre_x = (x1 + x2) / 2;
  g_simple_centre_y = (y1 + y2) / 2;
  int held = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title ? title : "", 140, 1);

  // The page current at this depth last time opens again.
  static int remembered[kGrid_Max_Levels] = {};
  // Read before the push, so it is the index of this dialog's own level. Dialogs opened from
  // callbacks have popped theirs by the time they return.
  int depth = g_depth;
  if (!Push_Level(nullptr, pages, n, true)) {
    Undefine_Prop_Sheet();
    pxBuff(held);
    return 0;
  }
  Level& level = g_levels[depth];
  level.has_register = several;
  int tab = (W - (n - 1)) / n;
  // The value may come from another dialog at this depth with more pages, so it is limited: page 6
  // remembered and 4 pages now gives 3.
  int start = remembered[depth] > n - 1 ? n - 1 : remembered[depth];
  if (start < 0) start = 0;
  std::vector<int> members(static_cast<std::size_t>(n), -1);
  if (several) {
    int band_bottom = y1 + T + r;
    int k = 0;
    for (int i = 0; i < n; ++i, ++k)
      Draw_Tab_Label(x1 + m + 8 + k * (tab + 1), band_bottom, pages[i], true,
                     pages[i].label_colour);
    int reg = Add_Register_to_PS(x1 + m, y1 + T, x2 - m, y2 - B, band_bottom);
    for (int i = 0; i < n; ++i) {
      int tx1 = x1 + m + i * (tab + 1), tx2 = i == n - 1 ? x2 - m : tx1 + tab;
      members[i] = Add_Member_to_Register(reg, tx1, tx2, pages[i].state != 0 ? 1 : -1, 1000 + i);
      level.work[i].member = i + 1;
    }
    Set_Selected_Register_Member(start + 1);
  }
  level.current = start;
  Rect space{x1 + side, y1 + T + r + m, x2 - side, y2 - B - m};
  static int disp_x[kGrid_Max_Levels], disp_y[kGrid_Max_Levels];
  int* dx = &disp_x[depth];
  int* dy = &disp_y[depth];
  *dx = *dy = 0;
  for (int i = 0; i < n; ++i) {
    // Every page gets an area here.
    Grid_Page& p = pages[i];
    if (p.draw == nullptr) continue;
    int keep_state = p.state;
    // Create_Page passes over state -2, so the state is set to 1 for the call and put back
    // afterwards.
    p.state = 1;
    Create_Page(level, i, space, true, dx, dy);
    p.state = keep_state;
  }
  int c = static_cast<int>((x1 + x2) * 0.5);
  int help_x = panel_text ? x1 + m + 30 : c;
  int cancel = Add_Single_Button_to_PS(x1 + m - 3, y2 - 29, 1, 1, nullptr, &PS_BREAK_RASTER, 0);
  Set_Comment_to_Button_PS(cancel, "abbrechen"_cp);
  int help = Add_Help_to_PS(help_x, y2 - 29, 1, 0, 0, help_topic ? help_topic : "");
  Set_Comment_to_Button_PS(help, "Hilfe"_cp);
  int ok = Add_Single_Button_to_PS(x2 - m - 20, y2 - 29, 1, 2, nullptr, &PS_OK_RASTER, 0);
  Set_Comment_to_Button_PS(ok, "bestätigen"_cp);
  Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
  Activate_Prop_Sheet();
  pxBuff(held);
  Prop_Sheet_Displacement(dx, dy);
  int dx0 = *dx, dy0 = *dy;

  std::vector<int> states(static_cast<std::size_t>(n));
  // Copies of the page states, compared at each pass so that only a changed page touches its tab.
  for (int i = 0; i < n; ++i) states[i] = pages[i].state;
  int result = 0;
  for (;;) {
    if (panel_text) {
      char buffer[200] = {};
      panel_text(buffer);
      buffer[sizeof buffer - 1] = '\0';
      Draw_Text_Panel(*dx + help_x + 30, *dy + y2 - 26, *dx + x2 - m - 40, *dy + y2 - 9, buffer,
                      209, 1, 0x1000, BLACK_CI, BUTTON_CI);
    }
    for (int i = 0; i < n; ++i) {
      if (pages[i].state == states[i]) continue;
      states[i] = pages[i].state;
      if (members[i] >= 0) Change_Activity_PS(members[i], states[i] != 0 ? 1 : -1);
      if (i == level.current && states[i] == 0) {
        // Moves to the left neighbour, or to page 1 when page 0 is the one switched off; a single
        // page stays current.
        int back = i > 0 ? i - 1 : (n > 1 ? 1 : 0);
        level.current = back;
        if (several) Set_Selected_Register_Member(back + 1);
      }
    }
    Grid_Page& p = pages[level.current];
    Page_Work& w = level.work[level.current];
    if (w.area >= 0 && p.draw) {
      SV_Clear_Items(w.area);
      Grid_Begin(w.area);
      p.draw(w.area, w.table);
      if (w.table_draw && w.table >= 0) Table_Build(w.table);
      SV_Set_Activity(w.area, 1);
      SV_Finish(w.area);
      if (w.escape >= 0) Change_Activity_PS(w.escape, 1);
    }
    int event = Edit_Prop_Sheet();
    g_sheet_x = x1 + *dx;
    g_sheet_y = y1 + *dy;
    if (event == 1) {
      result = 0;
      break;
    }
    if (event == 2) {
      // A refused commit leaves the dialog open; the next pass draws the page again and so
      // registers its values anew.
      if (Grid_Dialog_Commit(depth) != 0) continue;
      result = 1;
      break;
    }
    if (event >= 1000 && event < 2000 && several) {
      int page = event - 1000;
      if (page < n && page != level.current) {
        // The old page has to be deactivated here, since this loop keeps no previous page to
        // compare with.
        Deactivate_Page(level, level.current);
        level.current = page;
      }
    } else if (event >= 2000 && event < 3000) {
      Dispatch_Area_Event(level, event);
    }
  }
  g_simple_centre_x += *dx - dx0;
  g_simple_centre_y += *dy - dy0;
  // Kept per depth rather than per dialog, and stored before Pop_Level gives the level up.
  remembered[depth] = level.current;
  Write_Back_Factors(level);
  Write_Back_Ints(level, true);
  Drop_Ranges(level);
  Release_Pages(level, true);
  Undefine_Prop_Sheet();
  Pop_Level();
  return result;
}
