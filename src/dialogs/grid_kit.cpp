// Grid cell kit: state, registrations, cells, level scale and grade lists.

#include "dialogs/grid_kit.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"

// Keeps the drawing state of the current grid area and turns cell calls into texts, edit fields,
// radio buttons and hot zones of a scrollable view area. Grid_Begin selects the area and resets
// font, colours and counters, so it comes before the cells of a page; later setters change the
// shared Grid_Kit that the cells read. Cell functions return the pixel width used, which lets a
// caller place the next cell to the right. A stack of registrations supplies the area's screen
// position and switches the button tracker on and off. The level scale and the grade lists stand
// apart from the cells.
Grid_Kit_State Grid_Kit;
// Used as a stack: the first Grid_Registration_Count entries are live, and a pop only lowers the
// count.
Grid_Hover_Registration Grid_Registrations[kGrid_Registrations];
int Grid_Registration_Count = 0;
int Grid_Tracker_Installed = 0;
Grid_Hover_Button Grid_Hover_Buttons[kGrid_Hover_Entries];
Grid_Hover_Text Grid_Hover_Texts[kGrid_Hover_Entries];

void Grid_Forget_Polygons_Of(int area);  // grid_world.cpp

namespace {

// Style flags carried inside a font number. They are masked out before the font is selected for
// measuring, and having one or more of them set widens a cell by 2 pixels.
constexpr int kStyle_Bits = 0x70000;
constexpr unsigned char kMarkup = 0xCE;

// Targets for the flag pointer of edit fields. They are module variables and not locals, so the
// pointer stays valid after the adding function has returned.
int g_always_set = 1;
int g_always_clear = 0;

// A null pointer counts as active, so callers without a switch can pass null.
bool Is_Active(const int* active) { return active == nullptr || *active != 0; }

int Cell_Colour(const int* active) {
  return Is_Active(active) ? Grid_Kit.text_colour : Grid_Inactive_Colour();
}

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

// ---- state -------------------------------------------------------------------

void Grid_Begin(int area) {
  Grid_Kit.area = area;
  Grid_Kit.font = 0x1000;
  Grid_Kit.text_colour = BLACK_CI;
  Grid_Kit.back_colour = WHITE_CI;
  Grid_Kit.hover_button_count = 0;
  Grid_Kit.hover_text_count = 0;
  // Coordinates far off the screen remain in place when the area has no registration.
  Grid_Kit.area_screen_x = Grid_Kit.area_screen_y = -1000;
  // The loop has no break: when an area is registered more than once, the entry pushed last wins.
  for (int i = 0; i < Grid_Registration_Count; ++i) {
    const Grid_Hover_Registration& r = Grid_Registrations[i];
    if (r.area != area) continue;
    Grid_Kit.registration_id = r.id;
    Grid_Kit.area_screen_x = r.x1;
    Grid_Kit.area_screen_y = r.y1;
    Grid_Kit.displacement_x = r.displacement_x;
    Grid_Kit.displacement_y = r.displacement_y;
  }
  Grid_Kit.centre_left = 0;
  Grid_Kit.centre_right = 0;
  // By default centred text uses the full width of the area; Grid_Set_Centre_Edges can narrow it
  // afterwards. If the area is not found, both edges stay 0.
  if (const Scrollable_View_Area* a = SV_Area(area)) Grid_Kit.centre_right = a->x2 - a->x1;
  Grid_Forget_Polygons_Of(area);
}

// The pointers dx and dy are stored, not the values behind them, so they must stay valid while the
// registration is live. With a full table the call stores nothing.
void Grid_Push_Registration(int id, int area, int x1, int y1, int x2, int y2, int* dx, int* dy) {
  if (Grid_Registration_Count >= kGrid_Registrations) return;
  Grid_Registrations[Grid_Registration_Count++] = Grid_Hover_Registration{id, area, x1, y1,
                                                                          x2, y2, dx, dy};
  // Only the step from 0 to 1 installs the tracker; further registrations share it.
  if (Grid_Registration_Count == 1) {
    Define_Call_Allways_Function(Grid_Track_Buttons);
    Activate_Call_Allways_Function(1);
    Grid_Tracker_Installed = 1;
  }
}

// Can pause and resume the tracker but not start it without a registration: a request for on
// counts only while Grid_Tracker_Installed is set.
void Grid_Enable_Tracker(int on) {
  Activate_Call_Allways_Function(on && Grid_Tracker_Installed ? 1 : 0);
}

// Removes the newest entry, so pops must run in the reverse order of the pushes. The tracker stops
// with the last entry; a pop on an empty stack leaves the count at 0.
void Grid_Pop_Registration() {
  if (Grid_Registration_Count > 0) --Grid_Registration_Count;
  if (Grid_Registration_Count == 0) {
    Activate_Call_Allways_Function(0);
    Grid_Tracker_Installed = 0;
  }
}

int Grid_Get_Area() { return Grid_Kit.area; }
void Grid_Set_Font(int font) { Grid_Kit.font = font; }
int Grid_Get_Font() { return Grid_Kit.font; }
void Grid_Set_Text_Colour(int colour) { Grid_Kit.text_colour = colour; }
int Grid_Get_Text_Colour() { return Grid_Kit.text_colour; }
void Grid_Set_Back_Colour(int colour) { Grid_Kit.back_colour = colour; }
int Grid_Get_Back_Colour() { return Grid_Kit.back_colour; }

void Grid_Set_Centre_Edges(int left, int right) {
  Grid_Kit.centre_left = left;
  Grid_Kit.centre_right = right;
}

int Grid_Inactive_Colour() { return Nearest_RGB_Color(198, 195, 198); }

// ---- widths ------------------------------------------------------------------

int Get_Markup_Text_Width(const char* text) {
  if (!text) return 0;
  const std::string work(text);
  int width = 0;
  std::size_t i = 0;
  const std::size_t n = work.size();
  auto measure = [&](std::size_t from, std::size_t to) {
    if (to > from) width += Get_Text_Width(work.substr(from, to - from).c_str());
  };
  for (;;) {
    // The cast gives the escape the same signedness as the string's characters; without it the
    // search value would not have the type that find expects.
    const std::size_t esc = work.find(static_cast<char>(kMarkup), i);
    if (esc == std::string::npos) {
      measure(i, n);
      return width;
    }
    measure(i, esc);
    // An escape as the very last character has no letter after it and adds no width.
    if (esc + 1 >= n) return width;
    const char letter = work[esc + 1];
    const std::size_t from = esc + 2;
    std::size_t close = work.find(static_cast<char>(kMarkup), from);
    const bool closed = close != std::string::npos;
    // A section that is never closed runs to the end of the text.
    if (!closed) close = n;
    if (letter == 'B' || letter == 'b') {
      measure(from, close);
    } else if (letter == 'C' || letter == 'c') {
      // A C section starts with a parameter that ends at the first blank; only what follows the
      // blank is shown and measured. Without a blank inside the section it adds nothing, and
      // neither does a section with an unknown letter.
      const std::size_t blank = work.find(' ', from);
      if (blank != std::string::npos && blank < close) measure(blank + 1, close);
    }
    if (!closed) return width;
    i = close + 2 <= n ? close + 2 : n;  // the character after the closing escape
  }
}

// Cell width of a text: the measured width plus 3, plus 2 more with a style bit. A text measuring
// 40 gives 43 plain and 45 shaded; an empty or null text gives 0 or 2.
int Grid_Text_Width(const char* text, int font) {
  const int extra = (font & kStyle_Bits) ? 2 : 0;
  if (Empty(text)) return extra;
  // Pop_RFont selects the font for the measurement and Push_RFont ends it; the two calls must stay
  // paired around the measuring.
  Pop_RFont(font & ~kStyle_Bits);
  const int w = Get_Markup_Text_Width(text);
  Push_RFont();
  return w + 3 + extra;
}

// ---- cells -------------------------------------------------------------------

namespace {

// Common end of the plain text cells. A null text adds nothing but still returns its width, and a
// negative area means that no area is current.
int Text_In_Font(int x, int y, const char* text, int font, int colour) {
  if (Grid_Kit.area < 0) return 0;
  if (text) SV_Add_Text(Grid_Kit.area, x, y, text, font, colour, 0);
  return Grid_Text_Width(text, font);
}

// Turns an anchor into the left edge: 1 puts the text's right end at x, 4 centres it on x, other
// values leave x as it is. Half pixels round up, so a width of 15 centred moves the text 8 to the
// left.
int Placed_X(int x, int width, int alignment) {
  if (alignment == 1) return x - width;
  if (alignment == 4) return x - static_cast<int>(width / 2.0 + 0.5);
  return x;
}

int Placed_Y(int y, int vmode) { return vmode == 0 ? y + 9 : vmode == 4 ? y + 5 : y; }

// Main text and index text; flags: the style bits both carry.
int Indexed_Width(const char* text, const char* index, int flags) {
  const int main_w = Grid_Text_Width(text, 0x1000 | flags);
  if (Empty(index)) return main_w;
  return main_w + Grid_Text_Width(index, 0x1002 | flags) + 1;
}

// Puts the index one pixel right of the main text and one pixel lower. It does not test the area;
// its callers do that first.
int Indexed_At(int x, int y, const char* text, const char* index, int flags, int colour) {
  const int main_font = 0x1000 | flags, index_font = 0x1002 | flags;
  if (text) SV_Add_Text(Grid_Kit.area, x, y, text, main_font, colour, 0);
  const int main_w = Grid_Text_Width(text, main_font);
  if (Empty(index)) return main_w;
  SV_Add_Text(Grid_Kit.area, x + main_w + 1, y + 1, index, index_font, colour, 0);
  return main_w + Grid_Text_Width(index, index_font) + 1;
}

// Text beyond 255 characters is cut. The caller starts and ends the argument list; the colour is
// the current text colour, as these cells have no active switch.
int Vformat_Cell(int x, int y, int font, const char* format, va_list args) {
  if (Grid_Kit.area < 0 || !format) return 0;
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  return Text_In_Font(x, y, text, font, Grid_Kit.text_colour);
}

}  // namespace

int Grid_Add_Text_Cell(int x, int y, const char* text, int* active) {
  return Text_In_Font(x, y, text, Grid_Kit.font, Cell_Colour(active));
}

int Grid_Add_Text_Printf(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int w = Vformat_Cell(x, y, Grid_Kit.font, format, args);
  va_end(args);
  return w;
}

int Grid_Add_Shaded_Text_Cell(int x, int y, const char* text, int* active) {
  // 0x20000 is one of the style bits, so a shaded cell is 2 pixels wider than the same text
  // unshaded.
  return Text_In_Font(x, y, text, Grid_Kit.font | 0x20000, Cell_Colour(active));
}

int Grid_Add_Shaded_Printf(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int w = Vformat_Cell(x, y, Grid_Kit.font | 0x20000, format, args);
  va_end(args);
  return w;
}

int Grid_Add_Small_Text(int x, int y, const char* text, int* active) {
  // With the font set by Grid_Begin, the 0x2 bit gives 0x1002, the font that index texts use.
  return Text_In_Font(x, y, text, Grid_Kit.font | 0x2, Cell_Colour(active));
}

int Grid_Add_Small_Bold_Text(int x, int y, const char* text, int* active) {
  return Text_In_Font(x, y, text, Grid_Kit.font | 0x10002, Cell_Colour(active));
}

int Grid_Add_Aligned_Text(int x, int y, const char* text, int vmode, int alignment, int* active) {
  if (Grid_Kit.area < 0) return 0;
  const int w = Grid_Text_Width(text, Grid_Kit.font);
  if (text)
    SV_Add_Text(Grid_Kit.area, Placed_X(x, w, alignment), Placed_Y(y, vmode), text, Grid_Kit.font,
                Cell_Colour(active), 0);
  return w;
}

int Grid_Add_Aligned_Indexed_Text(int x, int y, const char* text, const char* index, int vmode,
                                  int alignment, int* active) {
  if (Grid_Kit.area < 0) return 0;
  // The aligned variant passes on all style bits of the current font, while Grid_Add_Indexed_Text
  // passes on only bold. The rest of the current font is ignored, since Indexed_At sets its own
  // base fonts.
  const int flags = Grid_Kit.font & kStyle_Bits;
  const int w = Indexed_Width(text, index, flags);
  return Indexed_At(Placed_X(x, w, alignment), Placed_Y(y, vmode), text, index, flags,
                    Cell_Colour(active));
}

int Grid_Add_Indexed_Text(int x, int y, const char* text, const char* index, int* active) {
  if (Grid_Kit.area < 0) return 0;
  return Indexed_At(x, y, text, index, Grid_Kit.font & kSV_Font_Bold, Cell_Colour(active));
}

int Grid_Add_Indexed_Text_Bold(int x, int y, const char* text, const char* index, int* active) {
  if (Grid_Kit.area < 0) return 0;
  return Indexed_At(x, y, text, index, kSV_Font_Bold, Cell_Colour(active));
}

// The superscript follows the subscript and is not stacked above it. After a subscript it moves
// back one pixel: main 20 and subscript 10 give 31, a superscript of 12 then starts at x + 30 and
// the total is 42. Without a subscript it starts at x + 20 and the total is 32.
int Grid_Add_Symbol_Text(int x, int y, const char* text, const char* subscript,
                         const char* superscript, int* active) {
  if (Grid_Kit.area < 0) return 0;
  const int flags = Grid_Kit.font & kSV_Font_Bold;
  const int colour = Cell_Colour(active);
  int w = Indexed_At(x, y, text, subscript, flags, colour);
  if (!Empty(superscript)) {
    const int back = Empty(subscript) ? 0 : 1;
    SV_Add_Text(Grid_Kit.area, x + w - back, y - 5, superscript, 0x1002 | flags, colour, 0);
    w += Grid_Text_Width(superscript, 0x1002 | flags) - back;
  }
  return w;
}

// Centres between the edges held in Grid_Kit. With edges 0 and 301 the centre is 150, and a text
// of width 43 starts at 128.
int Grid_Add_Centred_Text(int y, const char* text, int* active) {
  if (Grid_Kit.area < 0) return 0;
  const int w = Grid_Text_Width(text, Grid_Kit.font);
  const int centre = (Grid_Kit.centre_left + Grid_Kit.centre_right) / 2;
  if (text)
    SV_Add_Text(Grid_Kit.area, centre - static_cast<int>(w / 2.0 + 0.5), y, text, Grid_Kit.font,
                Cell_Colour(active), 0);
  return w;
}

int Grid_Add_Hot_Text(int x, int y, const char* text, int value, int* target, int* active) {
  if (Grid_Kit.area < 0) return 0;
  const int w = Grid_Add_Text_Cell(x, y, text, active);
  // Inactive text is drawn grey and gets no zone, so it cannot be clicked.
  if (Is_Active(active)) {
    SV_Add_Hot_Zone(Grid_Kit.area, x, y - 10, x + w, y, value, target);
    // Names only the area and not a zone, so it has to follow directly after the zone it is meant
    // for.
    SV_Set_Zone_Cursor(Grid_Kit.area, 18);
  }
  return w;
}

namespace {
// Stores left, right, top, bottom and state in this order for Grid_Last_Cell_Rect. Each later
// field or radio cell overwrites them, so read them before adding the next one.
void Set_Last_Cell(int x, int width, int y, int state) {
  Grid_Kit.last_cell[0] = x;
  Grid_Kit.last_cell[1] = x + width;
  Grid_Kit.last_cell[2] = y - 13;
  Grid_Kit.last_cell[3] = y + 5;
  Grid_Kit.last_cell[4] = state;
}

// Pads or cuts the buffer to exactly n characters.
void Pad_To(char* buffer, int n) {
  if (n < 0) n = 0;
  const std::size_t len = std::strlen(buffer);
  for (std::size_t i = len; i < static_cast<std::size_t>(n); ++i) buffer[i] = ' ';
  buffer[n] = '\0';
}
}  // namespace

int Grid_Add_Text_Field(int x, int y, char* buffer, int /*unused*/, int state) {
  if (Grid_Kit.area < 0 || !buffer) return 0;
  // Only state 1 makes the field editable. State -1 keeps the normal text colour but gets the
  // cleared flag; other states are grey as well.
  int* flag = state == 1 ? &g_always_set : &g_always_clear;
  const int colour = (state == 1 || state == -1) ? Grid_Kit.text_colour : Grid_Inactive_Colour();
  SV_Add_Edit_Text(Grid_Kit.area, x + 7, y, buffer, 0, colour, flag);
  const int w = buffer[0] == '\0' ? 13 : Get_Text_Width_In_Font(buffer, 0) + 16;
  Set_Last_Cell(x, w, y, state);
  return w;
}

// The padding is written into the caller's buffer and stays there after the call.
int Grid_Add_Padded_Text_Field(int x, int y, char* buffer, int n, int state) {
  if (Grid_Kit.area < 0 || !buffer) return 0;
  Pad_To(buffer, n);
  return Grid_Add_Text_Field(x, y, buffer, 0, state);
}

int Grid_Add_Text_Field_Width(int x, int y, char* buffer, int n, int m, int state) {
  if (Grid_Kit.area < 0 || !buffer) return 0;
  // The buffer needs room for the larger of n and m, plus the terminator.
  Pad_To(buffer, n > m ? n : m);
  Grid_Add_Text_Field(x, y, buffer, 0, state);
  SV_Set_Edit_Width(Grid_Kit.area, m);
  // The width comes from m and not from the text: m = 10 gives 99. The cell rectangle is stored
  // again because Grid_Add_Text_Field has just stored one based on the text width.
  const int w = 8 * m + 19;
  Set_Last_Cell(x, w, y, state);
  return w;
}

int Grid_Add_Radio_Cell(int x, int y, const char* label, int own_value, int* bound, int* active) {
  if (Grid_Kit.area < 0) return 0;
  const bool on = Is_Active(active);
  // Bold marks the chosen button, but only while it is active. A null bound is never chosen.
  const bool chosen = bound && *bound == own_value && on;
  const int font = Grid_Kit.font | (chosen ? kSV_Font_Bold : 0);
  SV_Add_Radio_Button(Grid_Kit.area, x + 20, y, label, font, Cell_Colour(active), own_value, bound,
                      active);
  // Measured in the current font without the added bold, so the returned width does not change
  // when the choice moves to another button.
  const int w = Empty(label) ? 13 : Grid_Text_Width(label, Grid_Kit.font) + 20;
  Set_Last_Cell(x, w, y, active ? *active : 1);
  return w;
}

// Width for a column that fits the widest of n texts lying stride bytes apart. The widest is
// rounded down to a multiple of 8 before 33 is added: 45 becomes 40 and gives 73. Without texts
// the result is 33.
int Grid_Column_Width(const char* texts, int stride, int n, int font) {
  if (n < 1 || !texts) return 33;
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    const int w = Grid_Text_Width(texts + static_cast<std::ptrdiff_t>(i) * stride, font);
    if (w > widest) widest = w;
  }
  return 8 * (widest / 8) + 33;
}

const int* Grid_Last_Cell_Rect() { return Grid_Kit.last_cell; }

// ---- level scale -------------------------------------------------------------

void Grid_Level_Defaults() {
  Grid_Kit.level_offset = 10.0;
  Grid_Kit.level_step = 20.0;
}
void Grid_Set_Level_Offset(double offset) { Grid_Kit.level_offset = offset; }
void Grid_Set_Level_Step(double step) { Grid_Kit.level_step = step; }

// With the defaults, offset 10 and step 20, level 2 lies at x = 50. Fractions of a pixel are cut
// off.
int Grid_Level_X(double level) {
  return static_cast<int>(level * Grid_Kit.level_step + Grid_Kit.level_offset);
}

void Grid_Level_Colour_Defaults() {
  Grid_Kit.level_colour_a[0] = BLACK_CI;
  Grid_Kit.level_colour_a[1] = Nearest_RGB_Color(100, 72, 49);
  Grid_Kit.level_colour_a[2] = Nearest_RGB_Color(0, 0, 150);
  Grid_Kit.level_colour_b[0] = BLACK_CI;
  Grid_Kit.level_colour_b[1] = Nearest_RGB_Color(132, 97, 66);
  Grid_Kit.level_colour_b[2] = Nearest_RGB_Color(64, 128, 192);
  Grid_Kit.level_colours_made = true;
}

namespace {
int Level_Slot(int index) { return index < 0 ? 0 : index > 2 ? 2 : index; }
// Reverse of Grid_Level_X for levels 0 to 2: with the defaults, x below 30 is level 0, from 30 to
// below 50 level 1, and from 50 on level 2.
int Level_Entry(double x) {
  if (x >= Grid_Kit.level_offset + 2.0 * Grid_Kit.level_step) return 2;
  if (x >= Grid_Kit.level_offset + Grid_Kit.level_step) return 1;
  return 0;
}
// Fills the colours on first use. The setters call it too, because otherwise the first later read
// would fill in the defaults over a colour already set.
void Make_Level_Colours() {
  if (!Grid_Kit.level_colours_made) Grid_Level_Colour_Defaults();
}
}  // namespace

void Grid_Set_Level_Colour_A(int index, int colour) {
  Make_Level_Colours();
  Grid_Kit.level_colour_a[Level_Slot(index)] = colour;
}
void Grid_Set_Level_Colour_B(int index, int colour) {
  Make_Level_Colours();
  Grid_Kit.level_colour_b[Level_Slot(index)] = colour;
}
int Grid_Level_Colour_A(double x) {
  Make_Level_Colours();
  return Grid_Kit.level_colour_a[Level_Entry(x)];
}
int Grid_Level_Colour_B(double x) {
  Make_Level_Colours();
  return Grid_Kit.level_colour_b[Level_Entry(x)];
}

// ---- grade lists -------------------------------------------------------------

namespace {

// Neither count nor option is set here; Add and the builders rely on the zeroed memory.
Grade_List* New_Grade_List(int capacity, int entry_length) {
  auto* list = static_cast<Grade_List*>(Mem_Calloc_Counted(sizeof(Grade_List)));
  list->entry_length = entry_length;
  list->texts = static_cast<char*>(
      Mem_Calloc_Counted(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(entry_length)));
  list->colours = static_cast<int*>(Mem_Calloc_Counted(sizeof(int) * static_cast<std::size_t>(capacity)));
  list->flags = static_cast<int*>(Mem_Calloc_Counted(sizeof(int) * static_cast<std::size_t>(capacity)));
  list->codes = static_cast<int*>(Mem_Calloc_Counted(sizeof(int) * static_cast<std::size_t>(capacity)));
  return list;
}

// Does not check the capacity, so the builders must reserve enough entries. A text longer than
// entry_length - 1 characters is cut.
void Add(Grade_List* list, const char* text, int colour, int flags, int code) {
  const int i = list->count++;
  char* slot = list->texts + static_cast<std::ptrdiff_t>(i) * list->entry_length;
  std::snprintf(slot, static_cast<std::size_t>(list->entry_length), "%s", text);
  list->colours[i] = colour;
  list->flags[i] = flags;
  list->codes[i] = code;
}

void Separator(Grade_List* list) {
  Add(list, "-------", Nearest_RGB_Color(234, 164, 0), kGrade_Separator, -1);
}

}  // namespace

Grade_List* Build_Concrete_Grade_List(int extended, int group_flags) {
  // 35 is the exact sum of all groups: 5 old grades, 15 normal, 11 light, 1 free entry and 3
  // separators. Another entry needs a larger reserve, and 9 bytes just hold "C100/115".
  Grade_List* list = New_Grade_List(extended ? 35 : 5, 9);
  list->extended = extended;
  if (group_flags & 1) {
    const int green = Nearest_RGB_Color(0, 164, 0);
    static const char* const kOld[] = {"B15", "B25", "B35", "B45", "B55"};
    for (int i = 0; i < 5; ++i) Add(list, kOld[i], green, 1, i);
  }
  // The short list ends here, so only group bit 1 matters to it; without that bit it is empty.
  if (!extended) return list;
  if (group_flags & 1) Separator(list);
  static const char* const kClasses[] = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                         "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                         "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
  for (int i = 0; i < 15; ++i) Add(list, kClasses[i], BLACK_CI, 0, 5 + i);
  if (group_flags & 2) {
    Separator(list);
    const int brown = Nearest_RGB_Color(155, 126, 66);
    static const char* const kLight[] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28",
                                         "LC30/33", "LC35/38", "LC40/44", "LC45/50",
                                         "LC50/55", "LC55/60", "LC60/66"};
    // Light grades reuse the codes from 5 upwards that the normal grades have, and only flag 2
    // tells them apart. Code 7 is C20/25 with flags 0 and also LC20/22 with flag 2.
    for (int i = 0; i < 11; ++i) Add(list, kLight[i], brown, 2, 5 + i);
  }
  if (group_flags & 4) {
    Separator(list);
    Add(list, "frei", Nearest_RGB_Color(0, 0, 255), 4, 20);
  }
  if (group_flags & 8) list->option = 1;
  return list;
}

Grade_List* Build_Rebar_Grade_List(int mode) {
  // The longer list holds 3 old grades, 2 newer ones, 1 free entry and 2 separators, which makes
  // exactly 8.
  Grade_List* list = New_Grade_List(mode == 0 ? 3 : 8, 13);
  const int green = Nearest_RGB_Color(0, 164, 0);
  Add(list, "BSt 220/340", green, 16, 0);
  Add(list, "BSt 420 S", green, 16, 1);
  Add(list, "BSt 500 S", green, 16, 2);
  if (mode == 0) return list;
  Separator(list);
  Add(list, mode == 2 ? "B500A" : "BSt 500 (A)", BLACK_CI, 0, 3);
  Add(list, mode == 2 ? "B500B" : "BSt 500 (B)", BLACK_CI, 0, 4);
  Separator(list);
  Add(list, "frei", Nearest_RGB_Color(0, 0, 255), 32, 5);
  return list;
}

// Returns the first match; a mask other than 0 also requires one of its flags. In the concrete
// list, code 7 finds C20/25 with mask 0 and LC20/22 with mask 2. The result 0 also stands for no
// match or a null list, so it does not prove that entry 0 has the code.
int Grade_List_Find(const Grade_List* list, int code, int mask) {
  if (!list) return 0;
  for (int i = 0; i < list->count; ++i)
    if (list->codes[i] == code && (mask == 0 || (list->flags[i] & mask) != 0)) return i;
  return 0;
}

// A separator cannot be chosen: the index steps back to the entry before it. In a concrete list
// that starts with the old grades, index 5 is a separator and yields 4. An index outside the list
// gives -1 with code -1 and flags 0; code and flags may be null.
int Grade_List_Entry(const Grade_List* list, int index, int* code, int* flags) {
  if (!list || index < 0 || index >= list->count) {
    if (code) *code = -1;
    if (flags) *flags = 0;
    return -1;
  }
  while (index > 0 && (list->flags[index] & kGrade_Separator)) --index;
  if (code) *code = list->codes[index];
  if (flags) *flags = list->flags[index];
  return index;
}

// The pointer leads into the list's own memory and is valid only until Free_Grade_List. An index
// out of range gives an empty text.
const char* Grade_List_Text(const Grade_List* list, int index) {
  if (!list || index < 0 || index >= list->count) return "";
  return list->texts + static_cast<std::ptrdiff_t>(index) * list->entry_length;
}

// The arrays go first, since they are reached through the list. The last call can clear only the
// local parameter, so the caller's own pointer must not be used afterwards.
void Free_Grade_List(Grade_List* list) {
  if (!list) return;
  Mem_Free_Null(&list->texts);
  Mem_Free_Null(&list->colours);
  Mem_Free_Null(&list->flags);
  Mem_Free_Null(&list->codes);
  Mem_Free_Null(&list);
}

void Grid_Set_Free_Grade_Link(int on) { Grid_Kit.free_grade_link = on; }
