#pragma once
// What the property-sheet files share: the sheet stack, the elements, the
// look, and small drawing helpers that leave the program's drawing state as
// they found it.

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draw_internal.hpp"
#include "events.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "host/sheets.h"

namespace host::sheets {

inline constexpr int kUnset = INT_MIN;

enum class Kind {
  Button,
  Help,
  FunnyText,
  FunnyArea,
  FunnyLine,
  Register,
  Member,
  Escape,
  Float,
  Text,
  Check,
  Radio,
  Label,
  List,
  Area,
  VSlider,
  HSlider,
  Table,
};

// An editable table (sheets_tables.cpp).
struct TableData {
  std::vector<PS_Table_Column> columns;
  std::vector<std::string> heads;
  std::vector<std::string> formats;
  int* rows = nullptr;
  int capacity = 0;
  int visible = 8;
  double default_value = 1.0;
  int edited_row = -1;
  int edited_column = -1;
};

struct Element {
  int handle = 0;
  Kind kind = Kind::Button;
  int id = 0;
  int state = 1;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // sheet coordinates, inclusive

  // Buttons.
  const Raster* picture = nullptr;
  std::string text;
  std::string comment;
  std::string topic;
  int bold = 0;
  int centred = 1;
  int text_colour = kUnset;
  int face_colour = kUnset;
  bool frameless = false;
  int action_state = 1;
  std::vector<std::uint32_t> snap;  // snapped picture, (x2-x1+1) x (y2-y1+1)

  // Fixed texts, areas, lines.
  int font = 0;
  int mode = 0;
  int style = 0;
  int fill = 0;

  // Registers and members.
  int reg = 0;
  int tab_bottom = 0;
  int selected = 0;  // register: handle of the current member

  // Escape areas.
  bool report_moves = false;

  // Fields and buttons bound to caller data.
  std::string format;
  double* dval = nullptr;
  char* tval = nullptr;
  int width = 0;
  int* ival = nullptr;
  int own_value = 0;
  int group = 0;
  int target = 0;  // label: the button it belongs to
  int grey_colour = kUnset;

  // String lists.
  std::vector<std::pair<int, std::string>> entries;
  int rows = 0;
  int row_gap = 0;
  int first = 0;

  // Scrollable areas.
  PS_RepaintFct repaint = nullptr;
  void* user = nullptr;
  int ox = 0, oy = 0;
  int content_w = 0, content_h = 0;
  int step_x = 10, step_y = 10;
  bool frame = false;
  bool clip = false;
  int vslider = 0, hslider = 0;

  // Sliders.
  int area = 0;
  int min_thumb = 8;
  int step = 10;
  double speed = 0.0;
  double accel = 0.0;

  // Tables (the scroll position is `first`).
  std::shared_ptr<TableData> table;
};

struct Sheet {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // sheet coordinates
  bool movable = false;
  bool close_button = false;
  bool has_title = false;
  std::string title;
  int kind = 1;
  bool framed = true;      // frame and shadow
  bool background = false; // kind -2: the program paints the sheet
  int dx = 0, dy = 0;
  int* pdx = nullptr;
  int* pdy = nullptr;
  bool shown = false;
  std::vector<Element> elements;

  // Screen under the sheet (and its shadow).
  int ux1 = 0, uy1 = 0, ux2 = -1, uy2 = -1;
  std::vector<std::uint32_t> under;

  int break_window_id = kUnset;
  int ok_window_id = kUnset;
  int move_id = kUnset;
  int key_break_id = kUnset;
  int key_help_id = kUnset;  // F1 without a help button
  int key_press_id = kUnset;
  int key_ok_id = kUnset;
  int outside_id = kUnset;
  bool float_auto = false;
  int pending_field = 0;  // handle of the field to open at the next wait
  int last_register = 0;
  int key_area = 0;       // escape area the keys go to (0: the first active one)
};

struct Look {
  int face = 13, light = 15, line = 6, button = 14, text = 0, shadow = 11;
  int title_text = 1, field_bg = 9, field_text = 0, tab_light = 15, tab_shadow = 11;
  int title_style = 1, grey_style = 0, button_style = 1;
  int shadow_dx = 7, shadow_dy = 7, shadow_colour = 6, shadow_percent = 28;
  int base_x1 = 3, base_y1 = 3, base_x2 = -1, base_y2 = -1;  // -1: screen edge - 10
  // Menus.
  int m_face = 13, m_shadow = 11, m_light = 15, m_line = 6, m_text = 1, m_high = 14;
  int m_shadow_dx = 7, m_shadow_dy = 7, m_shadow_colour = 6, m_shadow_percent = 28;
  int m_font = 0;
  int m_left = 7, m_top = 5, m_mark = 9, m_right = 7, m_row_space = 9;
  double m_click_time = 0.2;
  bool set = false;  // Set_Prop_Sheet_Colours was called
  bool m_set = false;
};

struct State {
  std::vector<std::unique_ptr<Sheet>> stack;
  int next_handle = 1;
  bool no_frame_next = false;
  Look look;
  int scroll_max = 0;  // Set_Short_Edit_Text_Scrollmode for the next editor
  int float_width = 0; // Set_Short_Edit_Float_Width for the next editor
  std::string float_name, float_unit;  // Set_Short_Edit_Float_Name for the next editor
  bool initialised = false;
};

State& S();
Look& L();  // the look, defaults taken from the colour variables on first use
Sheet* Top();
// Element with this handle on any open sheet (top first); null if none.
Element* Find(int handle, Sheet** owner = nullptr);
int NewHandle();

// ---------------------------------------------------------------------------
// Drawing helpers (sheets_draw.cpp). A DrawScope holds the drawing lock,
// keeps the program's drawing state (colour, view port, raster operation,
// patterns, font) and holds back presenting; everything is put back, and
// the screen presented when it was direct, on leaving.
class DrawScope {
 public:
  DrawScope();
  ~DrawScope();
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  host::draw::State saved_;
  int buffer_ = 0;
  int vx1_, vy1_, vx2_, vy2_;
};

void Fill(int x1, int y1, int x2, int y2, int colour);
void HLine(int x1, int x2, int y, int colour);
void VLine(int x, int y1, int y2, int colour);
// 3-D edge: light top/left, dark bottom/right (raised) or the reverse.
void Bevel(int x1, int y1, int x2, int y2, int top_left, int bottom_right);
void Outline(int x1, int y1, int x2, int y2, int colour);
// Text at base line (x, y) in font (code), colour; bold draws twice.
void Text(int x, int y, const char* text, int font, int colour, bool bold = false);
int TextWidth(const char* text, int font);
int FontAscent(int font);
// Darkens the rectangle toward colour by percent (drop shadows).
void Shade(int x1, int y1, int x2, int y2, int colour, int percent);
// Copies a screen rectangle (clipped) into / out of a buffer of exactly
// (x2-x1+1)*(y2-y1+1) pixels; pixels outside the screen are skipped.
std::vector<std::uint32_t> Grab(int x1, int y1, int x2, int y2);
void Put(int x1, int y1, int x2, int y2, const std::vector<std::uint32_t>& px);
// Greys a rectangle by dithering every second pixel with the colour.
void Dither(int x1, int y1, int x2, int y2, int colour);

// The predefined button pictures (sheets_pictures.cpp).
bool IsLibraryPicture(const Raster* r);
void DrawLibraryPicture(const Raster* r, int x, int y, bool grey);
// A 1-bit raster in the colour.
void DrawRaster(const Raster* r, int x, int y, int colour);

// Sheet drawing (sheets_core.cpp).
void DrawElement(Sheet& sh, Element& e);
void ShowElement(Sheet& sh, Element& e);  // draws it when the sheet is shown
void EraseElement(Sheet& sh, Element& e);

// Scrollable areas (sheets_areas.cpp).
void RepaintArea(Sheet& sh, Element& area);
void DrawSlider(Sheet& sh, Element& slider);
// Scrolls area by (ddx, ddy) pixels, clamped; repaints when it moved.
bool ScrollArea(Sheet& sh, Element& area, int ddx, int ddy);
// Handles a left press on a slider (until the release).
void TrackSlider(Sheet& sh, Element& slider, int mx, int my);
// Wheel over the area or its sliders: true when something scrolled.
bool WheelArea(Sheet& sh, Element& area, int notches);
void ClampOrigin(Element& area);

// Adds an element to the top sheet (there must be one).
Element& AddTopElement(Kind kind, int x1, int y1, int x2, int y2, int state, int id);

// Tables (sheets_tables.cpp).
void DrawTable(const Sheet& sh, const Element& t);
// A press at (x, y): edits the cell; the table's id when a cell was stored.
int ClickTable(Sheet& sh, Element& t, int x, int y);
// A scripted cell: stores the text; the table's id, or kUnset when refused.
int ScriptCell(Sheet& sh, Element& t, int row, int column, const std::string& text);
bool WheelTable(Sheet& sh, Element& t, int notches);

// Help viewer route (sheets_core.cpp).
void ShowHelpTopic(const char* topic);

}  // namespace host::sheets

namespace host::sheets {
// In-place editing boxes (sheets_editors.cpp): top-left (x, y), w pixels
// wide, 20 high; results as Short_Edit_Float / Short_Edit_Text. A number
// box stores only what the user typed: left untouched, the value keeps
// every digit, not the rounding it was shown with. A text that is no
// number is refused with a message naming the field (`name`, `unit`: may
// be empty).
int EditFloatBox(int x, int y, int w, const char* format, double* value,
                 const std::string& name = {}, const std::string& unit = {});
int EditTextBox(int x, int y, int w, char* text, int max_len);
// Formats value with a printf format holding one double conversion; a
// format that is not such gives "%g".
std::string FormatNumber(const char* format, double value);
// Width in pixels of `chars` characters of the normal font, as fields use.
int FieldWidth(int chars);
// Hover comment box (sheets_core.cpp).
void HideComment();
// While on, Draw_Funny_* only draw (inside repaint call-backs).
void SetRepaintGuard(bool on);
}  // namespace host::sheets
