#pragma once
// Property sheets of the window library: a stack of modal sheets with their
// elements, scrollable areas with sliders, in-place editors and popup menus.
//
// Coordinates given when elements are added are sheet coordinates: screen
// pixels at the time the sheet was defined. When the user drags a sheet the
// layer keeps the displacement; screen = sheet coordinates + displacement.
//
// Every Add_* call returns an element handle (>= 1, never 9999, unique for
// the run) or -1 when there is no open sheet. Change_Activity_PS and the
// other element calls take these handles; an unknown handle is ignored.
// Activity states: 1 active, -1 shown greyed (any other negative value
// counts as -1), 0 off (not shown, not hit).
//
// The look comes from the colours handed to Set_Prop_Sheet_Colours (palette
// indices; the defaults are MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI,
// MENUE_SHAD_CI and BUTTON_CI as they are at the first sheet).
//
// Define_Prop_Sheet(x1, y1, x2, y2, movable, close_button, title, reserve,
// kind):
//   movable       1: the user drags the sheet by its title bar; 0: fixed.
//   close_button  1: a close box at the right of the title bar; it returns
//                 the id of Set_Windows_Break_Button, else the id of the
//                 button with the break picture.
//   title         null: no title bar. The title bar covers the rows
//                 y1 + 2 .. y1 + 20 (PS_TITLE_BOTTOM).
//   reserve       an estimate of the element count (kept, no limit).
//   kind          -2: background sheet (no frame, no face, no shadow; the
//                 program paints it, e.g. the main sheet of the screen);
//                 any other value: framed sheet with face and drop shadow.
// The screen under the sheet (with its shadow) is saved when the sheet is
// defined and put back, pixel for pixel, by Undefine_Prop_Sheet.
//
// Edit_Prop_Sheet waits (host event loop: hooks, signal response and close
// request run meanwhile) and returns the event id of the element used:
//   push button, text button: on release over it (its id);
//   register tab: on the press (the member's id; the tab becomes current);
//   escape area: on a press of either button in it, and with
//     Set_Escape_Area_to_MouseMoveEvent on every move in it; a key that the
//     sheet does not use while the pointer is in an escape area returns the
//     area's id too and stays queued for hitkey/getkey;
//   number / text field: after the edited value is stored in the bound
//     variable (a field with id 0 is edited without returning);
//   check box, radio button, string list: after the bound int is stored;
//   Esc: Set_KeyboardBreakEvent_to_PS id, else Set_Windows_Break_Button id,
//     else the id of the active button with the break picture;
//   Enter: Set_ShortKeyOK_Returnvalue id, else Set_Windows_OK_Button id,
//     else the id of the active button with the OK picture;
//   F1: shows the topic of the sheet's help button (no return); a sheet
//     without one returns its Set_KeyboardHelpEvent_to_PS id (when set);
//   sheet moved: Set_MoveButton_ReturnCode id (when set);
//   click outside the sheet: Set_ClickOutsideEvent_to_PS id (when set).
// The wheel scrolls the scrollable area under the pointer (or the string
// list under it) and resets M_SCROLL.

// ---------------------------------------------------------------------------
// Records.

// A 1-bit picture: rows from the top, first byte = the 8 left pixels, most
// significant bit leftmost. A blank raster has bytes_per_row 0.
struct Raster {
  int width;
  int height;
  int bytes_per_row;
  const unsigned char* bits;
};

// The library's own button pictures (32 x 21, drawn in colour by the layer;
// pass their addresses as the picture of Add_Single_Button_to_PS).
extern const Raster PS_OK_RASTER;          // OK (check mark)
extern const Raster PS_BREAK_RASTER;       // break / cancel (cross)
extern const Raster PS_COPY_RASTER;        // copy (two sheets)
extern const Raster PS_PARTIAL_OK_RASTER;  // partial OK (small check mark with bar)
extern const Raster PS_REMOVE_RASTER;      // remove (bin)
extern const Raster PS_MORE_RASTER;        // more: opens a further dialog (three dots)
extern const Raster PS_BLANK_RASTER;       // blank button face
extern const Raster PS_HELP_RASTER;        // help button ("?")
// The looks of a check box (13 x 13) and of a radio button (12 x 12), on
// and off; views that draw their own elements take them too.
extern const Raster PS_CHECK_ON_RASTER;
extern const Raster PS_CHECK_OFF_RASTER;
extern const Raster PS_RADIO_ON_RASTER;
extern const Raster PS_RADIO_OFF_RASTER;

// Repaint call-back of a scrollable area: (unused, ox, oy, x1, y1, x2, y2,
// user data). (ox, oy) is the content point shown at the area's top-left
// corner, (x1..y2) the area's screen rectangle (inclusive).
typedef void (*PS_RepaintFct)(int unused, int ox, int oy, int x1, int y1, int x2, int y2,
                              void* user);

// Popup menus (Menue_Manager). The entries array holds `count` entries.
struct Menue;
struct Menue_Entry {
  const char* text;     // code page 850
  int enabled;          // 0: shown greyed, cannot be chosen
  Menue* submenu;       // null: none; else the entry opens this menu
  const char* tag;      // kept for the caller (no effect in the layer)
  int reserved;         // 0
  void (*action)(void); // run after the menu closed; null: nothing
};
struct Menue {
  int count;            // number of entries
  int width;            // width in characters (at least the widest text)
  int flags[3];         // kept (no effect in the layer)
  Menue_Entry* entries;
};

// Layout code of Add_Alternativ_Button_to_PS: a round radio button.
inline constexpr int RADIO_BUTTON_LAYOUT = 1;
// Bottom row of the title bar of a titled sheet, relative to y1.
inline constexpr int PS_TITLE_BOTTOM = 20;
// Width of a slider in pixels.
inline constexpr int PS_SLIDER_WIDTH = 17;

// Key that ended the last in-place edit (Enter 0x0D, Esc 0x1B, Tab 0x09,
// Up 0x148, Down 0x150; 0 for a click outside). Read and reset by callers.
extern int LAST_SHEET_EDIT_KEY;

// ---------------------------------------------------------------------------
// Machinery and look.

void Init_Prop_Sheets(void);
// Closes every open sheet (screens restored, top first).
void Exit_Prop_Sheets(void);

// (face, light edge, dark line, button face, text, shadow edge, title text,
//  field background, field text, tab light edge, tab shadow edge,
//  title bar style: 1 filled with the dark line colour, 0 face,
//  greyed style: 0 greyed in the shadow colour, 1 dithered,
//  button style: 1 bevelled buttons, 0 flat)
void Set_Prop_Sheet_Colours(int face, int light, int line, int button, int text, int shadow,
                            int title_text, int field_bg, int field_text, int tab_light,
                            int tab_shadow, int title_style, int grey_style, int button_style);
// Drop shadow: offset dx, dy, colour, strength in percent (0: none).
void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int percent);
// Sheets are kept inside this rectangle by Check_Prop_Sheet_Frames.
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
void Set_Calc_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
// Stored for the calculator and the busy buttons (no own drawing yet).
void Set_Calculator_Colours(int a, int b, int c, int d, int e, int f, int g, int h);
void Set_Calculator_Position(int x, int y);
void Set_Calculator_Shadow(int dx, int dy, int colour, int percent);
void Set_Busy_Button_Colours(int a, int b, int c, int d, int e, int f, int g);
// Menus: face, shadow edge, light edge, dark line, text, highlight.
void Set_Menue_Colours(int face, int shadow, int light, int line, int text, int highlight);
void Set_Menue_Shadow(int dx, int dy, int colour, int percent);
// Font code of menu texts (0: the normal font 0x1000).
void Set_Menue_Font(int font);
// Left margin, top margin, text indent of submenu marks, right margin, row
// spacing (pixels added to the font height).
void Set_Menue_Spaces(int left, int top, int mark, int right, int row_space);
// A release sooner than this after a menu opened does not choose.
void Set_Menue_Click_Time(double seconds);

// ---------------------------------------------------------------------------
// Sheets.

void Set_NoFrameFlag_to_Next_PropSheet(void);
void Define_Prop_Sheet(int x1, int y1, int x2, int y2, int movable, int close_button,
                       const char* title, int reserve, int kind);
void Activate_Prop_Sheet(void);
int Edit_Prop_Sheet(void);
// One event at most, without waiting: the id as Edit_Prop_Sheet, 0 when
// nothing happened. Keys the sheet does not use stay queued.
int Quick_Check_Prop_Sheet(void);
void Undefine_Prop_Sheet(void);
// Moves the rectangle inside the screen base keeping its size (a rectangle
// larger than the base is put at the base's top-left corner).
void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2);
// The layer keeps the displacement of the top sheet in *dx, *dy (set now,
// updated while the user drags) until the sheet is removed.
void Prop_Sheet_Displacement(int* dx, int* dy);
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy);
// Frame and face of a sheet without a sheet (wait boxes).
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);
// Number fields are edited at once when the editor of the previous one was
// left with Tab (the next Edit_Prop_Sheet opens the next field).
void Set_Prop_Sheet_Edit_Float_Auto_Mode(void);
// The next Edit_Prop_Sheet of the top sheet opens this active number or
// text field of it for editing, its whole text selected, before it waits
// for anything else; 0 or a handle of another sheet clears the request.
void Set_Edit_Focus_PS(int field);

void Set_Windows_Break_Button(int id);
void Set_Windows_OK_Button(int id);
void Set_MoveButton_ReturnCode(int id);
void Set_KeyboardBreakEvent_to_PS(int id);
// F1 on a sheet without a help button returns this id (the sheet's own
// button that opens the help, as a press of it does).
void Set_KeyboardHelpEvent_to_PS(int id);
void Set_ShortKeyOK_Returnvalue(int id);
void Set_ClickOutsideEvent_to_PS(int id);
// Any other key (not Esc, Enter or F1) returns this id and stays queued for
// getkey, before the escape areas see it.
void Set_KeyPressEvent_to_PS(int id);
// The keys that neither the sheet (Esc, Enter, F1 … F10, PgUp, PgDn) nor a
// key-press id takes go to one stop of the top sheet, wherever the pointer
// stands: an active escape area or field, the one pressed in or edited
// last, else the first active escape area, else the first active field. A
// field that has the keys opens at a character, Backspace or Del (which it
// takes) and passes Tab on; a field left with Tab after the last field of
// its chain passes the keys on too. This hands them to the next stop, in
// the order the stops were added (round to the first; for Tab with Shift
// held the one before, round to the last): an escape area gets the key
// back (for a key above 0) as its next event, a field opens at the next
// wait. 0 when the sheet has no other stop.
int Pass_Key_Focus_PS(int key);
// Called from time to time (every 500 ms) while the program waits; null
// removes it.
void Set_CallSometimesFunc_to_PS(void (*fct)(void));

// ---------------------------------------------------------------------------
// Elements.

// Push button at (x, y). picture: a program Raster (drawn in the text
// colour) or one of the PS_*_RASTER; text without picture: a text button;
// neither: a blank button. The button covers x .. x + w + 3, y .. y + h + 3
// (w, h: picture size; text buttons: text width + 16 by 21).
int Add_Single_Button_to_PS(int x, int y, int active, int id, const char* text,
                            const Raster* picture, int reserved);
int Add_Copy_Button_to_PS(int x, int y, int active, int id);
// Help button (help picture) showing `topic` through the help viewer.
int Add_Help_to_PS(int x, int y, int active, int id, int reserved, const char* topic);
// Hover comment (may hold "\n").
void Set_Comment_to_Button_PS(int button, const char* text);
// (button, bold 0/1, centred 1/0, text colour, face colour)
void Set_TextStyle_of_Button_PS(int button, int bold, int centred, int text_colour,
                                int face_colour);
// Takes the pixels now under the button as its picture (drawn instead of
// the button face from now on).
void Snap_Colored_Layout_of_Single_Button(int button);
// The button is drawn without its own frame (the picture is the button).
void Reset_Button_Frame(int button);
// 0: no pressed look while held; 1 (default) pressed look.
void Change_Action_State_PS(int button, int state);
void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy);
int ActivState_of_Button_PS(int element);
void Change_Activity_PS(int element, int state);
void Change_Position_PS(int element, int x, int y);

// Fixed texts and decorations, drawn at once when the sheet is shown and
// again with it. Font: 0 normal, 1 bold normal, else a font code (0x10000
// in it: bold). Mode: 0 light edge colour, 1 shadow colour, 2 text colour,
// 3 greyed. The text's base line is on y.
void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int mode);
// Style 1 sunken frame, 2 recessed area (sunken, field background), 3
// raised frame, 4 frame of view areas (dark line inside a sunken edge);
// fill 1 fills the inside (face colour; style 2: field background).
void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int fill);
// Style 1 engraved line (dark with light beside it), 0 plain dark line.
void Draw_Funny_Line_to_PS(int style, int x1, int y1, int x2, int y2);

// Register with tabs between y1 and tab_bottom, its page below down to y2.
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom);
// Tab from x1 to x2; shown 0: neither drawn nor hit.
int Add_Member_to_Register(int reg, int x1, int x2, int shown, int id);
// Marks member number n (1 = first) of the last register current. Another
// member chosen (by this call, a press on its tab, PgUp or PgDn) hands the
// keys back to the sheet's first active escape area.
void Set_Selected_Register_Member(int n);

// Escape area (active 1 or 0).
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int active, int id);
void Set_Escape_Area_to_MouseMoveEvent(int area, int on);

// Number field bound to *value, shown with the printf format (one double
// conversion), `width` characters wide; the box covers (x, y) ..
// (x + width * (X width + 1) + 16, y + 19), the text's base line y + 14.
int Add_Float_to_PS(int x, int y, int width, const char* format, int active, int id,
                    double* value);
// Text field bound to buffer, which must hold width + 1 bytes.
int Add_Text_to_PS(int x, int y, int width, int active, int id, char* buffer);
// Check box (13 x 13 at x, y) bound to *value (0 / 1).
int Add_Logical_Button_to_PS(int x, int y, int active, int id, int* value);
// Radio button (12 x 12 at x, y): choosing it stores own_value in *bound.
int Add_Alternativ_Button_to_PS(int x, int y, int active, int id, int group, int own_value,
                                int reserved, int layout, int* bound);
// Label of a check box or radio button at base line (x, y); a click on it
// counts for the button. Colours: active, greyed.
int Add_Aligned_Connected_Text_to_Button_of_PS(int button, int x, int y, const char* text,
                                               int font, int reserved, int colour,
                                               int grey_colour, int reserved2);
// String list: `rows` visible rows of `width` characters, row spacing
// `row_gap` pixels; a click on an entry stores its index in *selection.
int Add_Stringlist_to_PS(int x, int y, int active, int id, int width, int row_gap, int rows,
                         int* selection);
void Fill_Stringlist_of_PS(int list, int colour, const char* text);
void Resize_Stringlist_of_PS(int list, int n);
void Truncate_Stringlist_of_PS(int list, int first, int capacity);

// ---------------------------------------------------------------------------
// Editable tables.
//
// A table shows a head row and `visible` rows (8, 9 or 16 in the callers;
// 1..50 are taken) of cells 20 pixels high, each column `width` characters
// wide (FieldWidth as number fields), with a 17-pixel slider on the right
// when the rows do not fit. Below the caller's *rows rows stands one empty
// row while *rows < capacity: a value stored there appends a row, whose
// other double cells take the default value and text cells "".
// A press on an editable cell edits it in place; every stored cell returns
// the table's id once (Get_Tabel_Edited_Cell tells which). Columns:
//   state  1 editable; -1 shown inactive, black text on the field colour;
//          -3 shown inactive, black text on the menu (face) colour.
// A table added inactive (active -1) edits nothing. Headless scripts:
// `cell ID ROW COLUMN "text"` stores the text into the cell (0-based row
// and column) of the table with event id ID; a double column reads it with
// "," as decimal point and keeps the old value for a text that is no
// number; refused cells (beyond the append row, inactive) go to the
// transcript and return nothing.
enum { PS_TABLE_DOUBLE = 0, PS_TABLE_TEXT = 1 };
struct PS_Table_Column {
  const char* head;    // column head, may be null (copied)
  int width;           // characters
  int type;            // PS_TABLE_DOUBLE or PS_TABLE_TEXT
  const char* format;  // printf format of one double (copied; null "%g")
  double* values;      // double column: `capacity` values of the caller
  char* texts;         // text column: `capacity` texts of text_size bytes each
  int text_size;       // at least 2
  int state;           // 1, -1 or -3 as above
};
// The column records are copied; the value arrays and *rows stay the
// caller's and are read at every draw.
int Add_Tabel_to_PS(int x, int y, int active, int id, int columns, const PS_Table_Column* cols,
                    int* rows, int capacity, int visible, double default_value);
// Draws the table again from the caller's data (after the caller changed
// values or *rows); the scroll position is kept inside the rows.
void Re_Check_Tabel(int table);
void Get_Tabel_Edited_Cell(int table, int* row, int* column);
// First shown row; setting it is clamped and redraws.
int Get_Tabel_Scroll(int table);
void Set_Tabel_Scroll(int table, int first);
int Get_Tabel_Rows(int table);

// ---------------------------------------------------------------------------
// Scrollable areas.

// (x1, y1, x2, y2 sheet coordinates, active, frame, step x, step y,
//  repaint, user data, clip): step x/y = pixels per wheel notch and slider
// arrow; frame 1: the layer draws a view-area frame 2 pixels outside;
// clip 1: the view port is set to the area around the call-back.
int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int active, int frame,
                              int step_x, int step_y, PS_RepaintFct repaint, void* user,
                              int clip);
// Slider right of (below) the area, 17 pixels: (area, minimum thumb
// length, arrow step in pixels, initial state, reserved).
int Add_VSlider_to_Scrollable_Area(int area, int min_thumb, int step, int state, int reserved);
int Add_HSlider_to_Scrollable_Area(int area, int min_thumb, int step, int state, int reserved);
// Wheel notch and page step as a fraction of the visible extent (0: the
// arrow step); the second value is kept.
void Set_VSlider_Speed(int slider, double fraction, double acceleration);
void Set_HSlider_Speed(int slider, double fraction, double acceleration);
// Origin, clamped to 0 .. content size - visible size (as x2 - x1).
void Set_Scrollable_Area_PS(int area, int ox, int oy);
void Inquire_Scrollable_Area_PS(int area, int* ox, int* oy);
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height);
// New rectangle in screen pixels; then the minimum thumb and step of the
// vertical and the horizontal slider.
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int vmin, int vstep,
                                int hmin, int hstep);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);

// ---------------------------------------------------------------------------
// In-place editors and popups.

// Edits *value in a box with its top-left corner at (x, y); the text's base
// line is y + 14. Enter ends with 0 (value stored), Esc with 0 (value kept),
// Up/Down with 0 (value stored; the key in LAST_SHEET_EDIT_KEY), Tab with
// non-zero (value stored: move on to the next field), a press outside the
// box with 0 (value stored; the press stays for the caller). Only a typed
// text is stored: left without typing, *value keeps every digit (the box
// shows it in `format`'s rounding). A text that is not a number keeps the
// old value, with a message that names the field when
// Set_Short_Edit_Float_Name gave it a name. "," counts as decimal point. The box
// is as wide as the formatted value with its margins, and at least the
// width that Set_Short_Edit_Float_Width gave for this editor.
int Short_Edit_Float(int x, int y, const char* format, double* value);
// 1 when the last Short_Edit_Float refused the text typed (no number) and
// kept the old value, else 0.
int Short_Edit_Float_Refused(void);
// The smallest width of the next Short_Edit_Float (the field it covers);
// taken by that editor.
void Set_Short_Edit_Float_Width(int width);
// The name and unit of the field the next Short_Edit_Float edits, for its
// message on a text that is no number; taken by that editor.
void Set_Short_Edit_Float_Name(const char* name, const char* unit);
// Edits text (a buffer of at least 512 bytes) in place; `width` characters
// are visible; the text holds at most `width` characters, or the maximum of
// Set_Short_Edit_Text_Scrollmode (at most 511). Results as Short_Edit_Float
// (Esc restores the text).
int Short_Edit_Text(int x, int y, char* text, int width, int reserved);
void Set_Short_Edit_Text_Scrollmode(int max_length);

// Pops up the menu at the pointer; runs the chosen entry's action. Returns
// the chosen entry's number (1 = first) of the menu whose entry ran, 0 when
// nothing was chosen.
int Menue_Manager(Menue* menu);
// Offers special characters in a popup; the code page 850 code of the
// chosen one, -1 for none.
int Get_UserSelected_SpecialCharacter(void);
