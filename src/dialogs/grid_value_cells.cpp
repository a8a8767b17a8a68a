// The editable cells of the grid kit: number fields over doubles (with a
// display factor and optional bounds) and over ints, the range field, check
// boxes, choices and the decorated text cells.

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "common/messages.hpp"
#include "common/numeric.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/draw_prims.hpp"
#include "dialogs/grid_dialog.hpp"
#include "dialogs/grid_kit.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"

namespace {

// Places the editable and decorated cells in the kit's current area and returns the width each one
// takes, so that a page can add up its rows. A typical cell reads the caller's state once, picks a
// colour from it, paints any background, adds its item to the area and records its rectangle for
// Grid_Last_Cell_Rect. Doubles go through Field and ints through Int_Field, which edits a double
// shadow of the int. Area, font and colours come from Grid_Kit, so Grid_Begin and the style
// setters have to run before the cells.
constexpr int kStyle_Bits = 0x70000;

// The item constructors read the active flag through a pointer: these two
// always hold 1 and 0.
int g_on = 1;
int g_off = 0;

int Light_Grey() { return Nearest_RGB_Color(220, 220, 220); }

int State_Of(const int* state) { return state ? *state : 1; }

// States -1 and 0 both give the off flag; a field shown but locked differs from a greyed one only
// in how it is painted.
int* Active_Flag(int state) { return state == 1 ? &g_on : &g_off; }

// The cell reaches from 13 above y to 5 below it: y = 100 gives 87 to 105, the same band that the
// grey backgrounds fill.
void Set_Last_Cell(int x1, int x2, int y, int state) {
  Grid_Kit.last_cell[0] = x1;
  Grid_Kit.last_cell[1] = x2;
  Grid_Kit.last_cell[2] = y - 13;
  Grid_Kit.last_cell[3] = y + 5;
  Grid_Kit.last_cell[4] = state;
}

// Colour of a field by its state; state -1 greys the cell's background.
int Field_Colour(int state, int x, int y, int width) {
  if (state == -1) {
    int grey = Light_Grey();
    if (grey >= 0) {
      Grid_Set_Back_Colour(grey);
      // The rectangle passes through the world transform while the field itself uses plain x and
      // y, so the two line up only with scale 1, origin 0 and angle 0.
      Grid_Fill_Rect_World(x, y + 5, x + width, y - 13);
    }
    return Lighten_Colour(Grid_Kit.text_colour, 40);
  }
  return state == 1 ? Grid_Kit.text_colour : Grid_Inactive_Colour();
}

int Field(int x, int y, double* value, int w, int d, int colour, int state) {
  char format[32];
  // w = 8 and d = 2 build the format %8.2f. Each character counts 8 pixels and the frame 15, so
  // this field is 79 wide.
  std::snprintf(format, sizeof format, "%%%d.%df", w, d);
  SV_Add_Edit_Double(Grid_Kit.area, x + 7, y, value, format, Grid_Kit.font & kStyle_Bits, colour,
                     Active_Flag(state));
  int width = 8 * w + 15;
  Set_Last_Cell(x, x + width, y, state);
  return width;
}

// Markup-aware width of a text in the kit's font without style bits, as
// the decorated cells measure it.
int Plain_Width(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  return Grid_Text_Width(text, Grid_Kit.font & ~kStyle_Bits) - 3;
}

// Choice entries stay alive while an item of their area points at them.
std::map<int, std::vector<std::unique_ptr<std::vector<SV_Choice_Entry>>>> g_choice_entries;

// Drops the lists that no item of the area points at before adding a new one, so rebuilding a page
// does not pile them up; if SV_Area gives null, all of the area's lists go. Each list has its own
// allocation, so growing the pool does not move the entries that items still point at.
std::vector<SV_Choice_Entry>& New_Choice_Entries(int area) {
  auto& pool = g_choice_entries[area];
  Scrollable_View_Area* a = SV_Area(area);
  for (auto it = pool.begin(); it != pool.end();) {
    bool used = false;
    for (Scrollable_View_Item* item = a ? a->first : nullptr; item && !used; item = item->next)
      used = item->entries == (*it)->data();
    it = used ? it + 1 : pool.erase(it);
  }
  pool.push_back(std::make_unique<std::vector<SV_Choice_Entry>>());
  return *pool.back();
}

}  // namespace

int Grid_Add_Double_Cell(int x, int y, double* value, double factor, int w, int d, int* state) {
  if (Grid_Kit.area < 0 || w < 1 || value == nullptr) return 0;
  int s = State_Of(state);
  // This may paint the grey background, so it has to come before Field adds the number on top.
  int colour = Field_Colour(s, x, y, 8 * w + 14);
  if (factor != 1.0) Grid_Register_Factor(value, factor);
  return Field(x, y, value, w, d, colour, s);
}

int Grid_Add_Plain_Double_Cell(int x, int y, double* value, int w, int d, int* state) {
  return Grid_Add_Double_Cell(x, y, value, 1.0, w, d, state);
}

// The 3 pixel gaps belong to the label and the unit and vanish with them. A label cell of 40, w =
// 6 and a unit cell of 20 give 43 + 63 + 23 = 129.
int Grid_Add_Labelled_Double_Cell(int x, int y, const char* label, double* value, int w, int d,
                                  const char* unit, int* state) {
  if (Grid_Kit.area < 0) return 0;
  int cx = x;
  if (label && label[0]) cx += Grid_Add_Text_Cell(cx, y, label, state) + 3;
  cx += Grid_Add_Double_Cell(cx, y, value, 1.0, w, d, state);
  if (unit && unit[0]) cx += 3 + Grid_Add_Text_Cell(cx + 3, y, unit, state);
  return cx - x;
}

int Grid_Add_Symbol_Double_Cell(int x, int y, const char* symbol, const char* index, double* value,
                                double factor, int w, int d, const char* unit, int* state) {
  if (Grid_Kit.area < 0) return 0;
  int cx = x;
  if (symbol && symbol[0]) cx += Grid_Add_Indexed_Text(cx, y, symbol, index, state) + 3;
  cx += Grid_Add_Double_Cell(cx, y, value, factor, w, d, state);
  if (unit && unit[0]) cx += 3 + Grid_Add_Text_Cell(cx + 3, y, unit, state);
  return cx - x;
}

int Grid_Add_Coloured_Double_Cell(int x, int y, double* value, int w, int d, int colour,
                                  int* state) {
  int keep = Grid_Kit.text_colour;
  // Field_Colour reads the kit's text colour, so it is swapped for this one cell and put back.
  // State 0 still gets the inactive grey, and state -1 a lightened form of the given colour.
  Grid_Kit.text_colour = colour;
  int width = Grid_Add_Double_Cell(x, y, value, 1.0, w, d, state);
  Grid_Kit.text_colour = keep;
  return width;
}

// The value is clamped whether or not a name is given; the name only enables the notice. The
// notice compares at the d shown decimals: with d = 1 and maximum 10, a value of 10.04 becomes 10
// silently, while 10.2 is reported first. The limits are compared with *value itself, without the
// factor.
int Grid_Add_Bounded_Double_Cell(int x, int y, double* value, double factor, int w, int d,
                                 double minimum, double maximum, const char* name, int* state) {
  int width = Grid_Add_Double_Cell(x, y, value, factor, w, d, state);
  if (value == nullptr) return width;
  double& v = *value;
  if (name != nullptr) {
    char number_format[16];
    std::snprintf(number_format, sizeof number_format, "%%.%df", d);
    char number[64];
    if (Round_Decimals(v - maximum, d) > 0) {
      std::snprintf(number, sizeof number, number_format, maximum);
      Message_Notice(0, "%s darf den Wert %s nicht überschreiten"_cp, name, number);
    } else if (Round_Decimals(v - minimum, d) < 0) {
      std::snprintf(number, sizeof number, number_format, minimum);
      Message_Notice(0, "%s darf den Wert %s nicht unterschreiten"_cp, name, number);
    }
  }
  if (v < minimum) v = minimum;
  if (v > maximum) v = maximum;
  return width;
}

namespace {

int Int_Field(int x, int y, int* value, int w, bool bounded, int minimum, int maximum,
              int* state) {
  if (Grid_Kit.area < 0 || w < 1 || value == nullptr) return 0;
  int s = State_Of(state);
  int colour = Field_Colour(s, x, y, 8 * w + 14);
  // The edit item works on a double, so the field is tied to the int's shadow. The bounds are
  // applied to the shadow as well; *value is not written here.
  double* shadow = Grid_Int_Shadow(value);
  if (shadow == nullptr) return 0;  // nothing to edit it through
  if (bounded) {
    if (*shadow < minimum) *shadow = minimum;
    if (*shadow > maximum) *shadow = maximum;
  }
  char format[32];
  std::snprintf(format, sizeof format, "%%%d.0f", w);
  SV_Add_Edit_Double(Grid_Kit.area, x + 7, y, shadow, format, Grid_Kit.font & kStyle_Bits, colour,
                     Active_Flag(s));
  int width = 8 * w + 15;
  Set_Last_Cell(x, x + width, y, s);
  return width;
}

void Clamp_Range_Callback(int, double* number) { Grid_Clamp_To_Range(number); }

}  // namespace

int Grid_Add_Int_Cell(int x, int y, int* value, int w, int* state) {
  return Int_Field(x, y, value, w, false, 0, 0, state);
}

int Grid_Add_Bounded_Int_Cell(int x, int y, int* value, int w, int minimum, int maximum,
                              int* state) {
  return Int_Field(x, y, value, w, true, minimum, maximum, state);
}

int Grid_Add_Range_Double_Cell(int x, int y, double* target, int* active) {
  if (Grid_Kit.area < 0 || target == nullptr) return 79;
  char format[32];
  std::snprintf(format, sizeof format, "%%%d.%df", 8, 1);
  bool on = active == nullptr || *active != 0;
  int colour = on ? Grid_Kit.text_colour : Grid_Inactive_Colour();
  SV_Add_Edit_Double(Grid_Kit.area, x + 7, y, target, format, Grid_Kit.font & kStyle_Bits, colour,
                     active);
  // The callback is handed only the number's address, so the limits have to be registered under
  // the same pointer that the edit item gets.
  Grid_Register_Range(target, 500, 2200);
  SV_Set_Change_Callback(Grid_Kit.area, Clamp_Range_Callback);
  return 79;
}

int Grid_Add_Check_Cell(int x, int y, const char* label, int* value, int* state) {
  if (Grid_Kit.area < 0 || value == nullptr) return 0;
  int s = State_Of(state);
  int colour = s == -1 || s == 1 ? Grid_Kit.text_colour : Grid_Inactive_Colour();
  int* active = s == 1 ? &g_on : &g_off;
  int keep_back = Grid_Kit.back_colour;
  // The box gets a white ground only when the page's back colour is this one shade and the cell is
  // not greyed. The fill changes the kit's back colour, which is why it is restored below.
  bool white_box = (s == 1 || s == -1) &&
                   Grid_Kit.back_colour == Nearest_RGB_Color(255, 251, 240);
  if (white_box) {
    Grid_Set_Back_Colour(Nearest_RGB_Color(255, 255, 255));
    Grid_Fill_Rect_World(x, y, x + 10, y - 10);
  }
  int font = Grid_Kit.font;
  // A ticked box has a bold label unless the cell is greyed. The returned width is measured with
  // the kit's own font, so ticking does not shift the cells after it.
  if (*value != 0 && s != 0) font |= 0x10000;
  SV_Add_Check_Box(Grid_Kit.area, x + 20, y, label ? label : "", font, colour, value, active);
  // In state -1 the box is added with the off flag, so the label is added once more in the normal
  // text colour to keep it readable.
  if (s == -1 && label) SV_Add_Text(Grid_Kit.area, x + 20, y, label, font, colour, 0);
  Grid_Set_Back_Colour(keep_back);
  int width = label && label[0] ? Grid_Text_Width(label, Grid_Kit.font) + 20 : 13;
  Set_Last_Cell(x, x + width, y, s);
  return width;
}

int Grid_Add_Choice_Cell(int x, int y, const char* texts, const int* colours, int stride, int n,
                         int* index, int* state) {
  if (Grid_Kit.area < 0 || n <= 0 || stride <= 1 || texts == nullptr) return 0;
  int s = State_Of(state);
  int colour = s == 1 ? Grid_Kit.text_colour
                      : (s == -1 ? Lighten_Colour(Grid_Kit.text_colour, 40) : Grid_Inactive_Colour());
  std::vector<SV_Choice_Entry>& entries = New_Choice_Entries(Grid_Kit.area);
  // The list gets its full size before its data pointer goes to the item; resizing it afterwards
  // could leave that pointer dangling.
  entries.resize(static_cast<std::size_t>(n));
  bool styled = (Grid_Kit.font & kStyle_Bits) != 0;
  int widest = 0;
  for (int k = 0; k < n; ++k) {
    const char* text = texts + static_cast<std::ptrdiff_t>(k) * stride;
    entries[k] = {colours ? colours[k] : colour, text};
    int w = text[0] ? Plain_Width(text) + 3 + (styled ? 2 : 0) : (styled ? 2 : 0);
    if (w > widest) widest = w;
  }
  // The text part is cut to whole 8 pixel characters and 33 is added for the rest: a widest text
  // of 50 gives 48 + 33 = 81.
  int W = 8 * (widest / 8) + 33;
  if (s == -1) {
    Grid_Set_Back_Colour(Light_Grey());
    Grid_Fill_Rect_World(x, y + 5, x + W - 1, y - 13);
  }
  SV_Add_Choice_List(Grid_Kit.area, x + 7, y, entries.data(), Grid_Kit.font, widest / 8, n, index,
                     Active_Flag(s));
  Set_Last_Cell(x, x + W, y, s);
  return W;
}

// A separator cannot stay selected: the caller's index is moved back to the nearest entry before
// it that is not one, stopping at 0. With separators at 3 and 4, index 4 becomes 2. An index
// outside the list is passed on unchanged.
int Grid_Add_List_Choice_Cell(int x, int y, const Grade_List* list, int* index, int* state) {
  if (list == nullptr || index == nullptr) return 0;
  while (*index > 0 && *index < list->count && (list->flags[*index] & kGrade_Separator)) --*index;
  return Grid_Add_Choice_Cell(x, y, list->texts, list->colours, list->entry_length, list->count,
                              index, state);
}

namespace {

// Gives the width Grid_Text_Width would report for the kit's font, and in *s the 2 pixels that a
// style bit adds, even for an empty text.
int Decorated_Width(const char* text, int* s) {
  *s = (Grid_Kit.font & kStyle_Bits) ? 2 : 0;
  if (text == nullptr || text[0] == '\0') return *s;
  return Plain_Width(text) + *s + 3;
}

}  // namespace

int Grid_Add_Underlined_Text_Cell(int x, int y, const char* text, int* state) {
  if (Grid_Kit.area < 0) return 0;
  int s;
  int T = Decorated_Width(text, &s);
  // The line sticks out 2 pixels on either side of the text, hence the 4 added to the returned
  // width.
  Grid_Line_World(x - 2, y + 3, x + T + 2, y + 3);
  return Grid_Add_Text_Cell(x, y, text, state) + 4;
}

int Grid_Add_Filled_Text_Cell(int x, int y, const char* text, int* state) {
  if (Grid_Kit.area < 0) return 0;
  int s;
  int T = Decorated_Width(text, &s);
  // The fill goes in before the text so that the text lies on it; its 3 pixel margins make up the
  // 6 added below.
  Grid_Fill_Rect_World(x - 3, y + 5, x + T + 3, y - 12);
  return Grid_Add_Text_Cell(x, y, text, state) + 6;
}

// The text always carries style bit 0x20000, so the width is fixed accordingly: 3 for the text, 2
// for the style and 6 for the margins make 11, and an empty text leaves 2 + 6 = 8. Only state 0 is
// greyed here; -1 keeps the full text colour.
int Grid_Add_Filled_Shaded_Text_Cell(int x, int y, const char* text, int* state) {
  if (Grid_Kit.area < 0) return 0;
  int s;
  int T = Decorated_Width(text, &s);
  Grid_Fill_Rect_World(x - 3, y + 5, x + T + 3, y - 12);
  if (text == nullptr || text[0] == '\0') return 8;
  int colour = State_Of(state) == 0 ? Grid_Inactive_Colour() : Grid_Kit.text_colour;
  SV_Add_Text(Grid_Kit.area, x, y, text, Grid_Kit.font | 0x20000, colour, 0);
  return Plain_Width(text) + 11;
}
