#pragma once
// The grid cell kit: grid pages written as short calls that place text and
// value cells into one scrollable view area (the kit's current area), each
// returning the width in pixels it occupies; markup-aware text widths, the
// level scale, the concrete and reinforcing-steel grade lists, the
// registration stack and the tracker of hover pictures and hint boxes; and
// world drawing into the current area.
//
// A page callback calls Grid_Begin with its area first, then style setters
// and cells. Every cell operation adds nothing and returns 0 while the
// current area is negative. "active" is a pointer to the caller's int:
// 0 greys the cell (a null pointer counts as active).
//
// Widths: W(text, font) is 0 for an empty text, else the markup width of
// the text in the font without its style bits, plus 3; plus 2 in both cases
// when the font has a style bit (0x70000).
//
// Main thread only: the kit state, the registration stack and the two hover
// tables are module globals.

#include "common/messages.hpp"  // STAIRS_PRINTF
#include "dialogs/view_area.hpp"

inline constexpr int kGrid_Registrations = 20;
inline constexpr int kGrid_Hover_Entries = 100;
inline constexpr int kGrid_Hover_Lines = 5;
inline constexpr int kGrid_Hover_Line_Bytes = 100;

struct Grid_Kit_State {
  int area = -1;
  int font = 0x1000;
  int text_colour = 0;
  int back_colour = 1;
  int registration_id = -1;
  int area_screen_x = -1000, area_screen_y = -1000;
  int* displacement_x = nullptr;
  int* displacement_y = nullptr;
  int hover_button_count = 0;
  int hover_text_count = 0;
  int last_cell[5] = {0, 0, 0, 0, 0};  // x1, x2, top, bottom, state value
  double world_scale = 1.0;
  double world_origin_x = 0.0, world_origin_y = 0.0;
  double world_angle = 0.0;
  int world_lines = 1;
  int free_grade_link = 0;
  double level_offset = 10.0, level_step = 20.0;
  bool level_colours_made = false;
  int level_colour_a[3] = {0, 0, 0};
  int level_colour_b[3] = {0, 0, 0};
  int centre_left = 0, centre_right = 0;  // edges whose middle Grid_Add_Centred_Text uses
};

struct Grid_Hover_Registration {
  int id;            // escape-area id whose activity gates the tracker
  int area;          // view area handle
  int x1, y1;        // the area's top-left screen corner when its sheet opened
  int x2, y2;        // bottom-right corner
  int* displacement_x;
  int* displacement_y;
};

struct Grid_Hover_Button {
  int id;
  const char* normal_picture;  // BMP file or null
  const char* hover_picture;   // BMP file or null
  int x1, x2, y1, y2;          // content coordinates
  int transparent;             // colour of both pictures
  const char* label;           // or null
  int label_font;              // 0x10000: bold
  int label_x, label_y;
  int label_colour;
};

struct Grid_Hover_Text {
  int id;
  int x1, x2, y1, y2;  // content coordinates of the cell
  int line_count;
  char lines[kGrid_Hover_Lines][kGrid_Hover_Line_Bytes];
  int box_width, box_height;
  int placement;        // 0: the box above the cell, else below
  int horizontal_mode;  // 3: the box ends at the cell's centre, else it starts there
};

extern Grid_Kit_State Grid_Kit;
extern Grid_Hover_Registration Grid_Registrations[kGrid_Registrations];
extern int Grid_Registration_Count;
extern int Grid_Tracker_Installed;
extern Grid_Hover_Button Grid_Hover_Buttons[kGrid_Hover_Entries];
extern Grid_Hover_Text Grid_Hover_Texts[kGrid_Hover_Entries];

// ---- state -------------------------------------------------------------------

void Grid_Begin(int area);
void Grid_Push_Registration(int id, int area, int x1, int y1, int x2, int y2, int* dx, int* dy);
void Grid_Enable_Tracker(int on);
void Grid_Pop_Registration();
int Grid_Get_Area();
void Grid_Set_Font(int font);
int Grid_Get_Font();
void Grid_Set_Text_Colour(int colour);
int Grid_Get_Text_Colour();
void Grid_Set_Back_Colour(int colour);
int Grid_Get_Back_Colour();
// The left and right edges (content coordinates) whose middle centres
// Grid_Add_Centred_Text; Grid_Begin sets them to the area's width.
void Grid_Set_Centre_Edges(int left, int right);
// The grey of inactive cells.
int Grid_Inactive_Colour();

// ---- widths and cells --------------------------------------------------------

int Grid_Text_Width(const char* text, int font);
// Inline markup: 0xCE, a code letter, the content, a closing 0xCE and one
// more character. Letter B counts its content, C the content after its
// first blank, any other letter nothing. In the current raster font.
int Get_Markup_Text_Width(const char* text);
int Grid_Add_Text_Cell(int x, int y, const char* text, int* active);
int Grid_Add_Text_Printf(int x, int y, const char* format, ...)
    STAIRS_PRINTF(3, 4);
int Grid_Add_Shaded_Text_Cell(int x, int y, const char* text, int* active);
int Grid_Add_Shaded_Printf(int x, int y, const char* format, ...)
    STAIRS_PRINTF(3, 4);
int Grid_Add_Small_Text(int x, int y, const char* text, int* active);
int Grid_Add_Small_Bold_Text(int x, int y, const char* text, int* active);
// Vertical mode 0: drawn at y + 9, 4: y + 5, else y. Alignment 1: right
// (ends at x), 4: centred on x, else left at x.
int Grid_Add_Aligned_Text(int x, int y, const char* text, int vmode, int alignment, int* active);
int Grid_Add_Aligned_Indexed_Text(int x, int y, const char* text, const char* index, int vmode,
                                  int alignment, int* active);
int Grid_Add_Indexed_Text(int x, int y, const char* text, const char* index, int* active);
int Grid_Add_Indexed_Text_Bold(int x, int y, const char* text, const char* index, int* active);
int Grid_Add_Symbol_Text(int x, int y, const char* text, const char* subscript,
                         const char* superscript, int* active);
int Grid_Add_Centred_Text(int y, const char* text, int* active);
// When active, a hot zone (x, y - 10)-(x + width, y) stores value in *target.
int Grid_Add_Hot_Text(int x, int y, const char* text, int value, int* target, int* active);
// State 1 editable, -1 shown but not editable, other states greyed.
int Grid_Add_Text_Field(int x, int y, char* buffer, int unused, int state);
// Rewrites the buffer (n + 1 bytes at least) as exactly n characters.
int Grid_Add_Padded_Text_Field(int x, int y, char* buffer, int n, int state);
// Pads to the larger of n and m (the buffer holds that + 1 bytes), shows m.
int Grid_Add_Text_Field_Width(int x, int y, char* buffer, int n, int m, int state);
int Grid_Add_Radio_Cell(int x, int y, const char* label, int own_value, int* bound, int* active);
// texts: n texts `stride` bytes apart.
int Grid_Column_Width(const char* texts, int stride, int n, int font);
// x1, x2, top, bottom and the state value of the last field or radio cell.
const int* Grid_Last_Cell_Rect();

// ---- level scale -------------------------------------------------------------

void Grid_Level_Defaults();
void Grid_Set_Level_Offset(double offset);
void Grid_Set_Level_Step(double step);
int Grid_Level_X(double level);
void Grid_Level_Colour_Defaults();
void Grid_Set_Level_Colour_A(int index, int colour);
void Grid_Set_Level_Colour_B(int index, int colour);
int Grid_Level_Colour_A(double x);
int Grid_Level_Colour_B(double x);

// ---- grade lists -------------------------------------------------------------

inline constexpr int kGrade_Separator = 0x1000;

// A choice list of grades, owned by the caller (Free_Grade_List).
struct Grade_List {
  int extended;
  int option;
  int count;
  int entry_length;  // bytes of one text, zero-padded
  char* texts;
  int* colours;
  int* flags;   // 0x1000 separator; 1, 2, 4, 16, 32 the groups
  int* codes;   // -1 for separators
};

// Group flags: bit 1 the old B classes, 2 light-weight concrete, 4 "frei",
// 8 sets the option flag.
Grade_List* Build_Concrete_Grade_List(int extended, int group_flags);
Grade_List* Build_Rebar_Grade_List(int mode);
// Index of the first entry with this code (and a flag in mask when mask is
// not 0); 0 when none.
int Grade_List_Find(const Grade_List* list, int code, int mask);
// Code and flags of an entry (a separator steps back to the entry before
// it); -1 and 0 outside the list. Returns the index used, or -1.
int Grade_List_Entry(const Grade_List* list, int index, int* code, int* flags);
const char* Grade_List_Text(const Grade_List* list, int index);
void Free_Grade_List(Grade_List* list);
void Grid_Set_Free_Grade_Link(int on);

// ---- tracker and polygon items ----------------------------------------------

// The window library's call-always function while registrations exist.
void Grid_Track_Buttons();
// Forgets what the tracker has on the screen without drawing (tests, a
// sheet that went away).
void Grid_Reset_Tracker();
void Grid_Polygon_Draw_Callback(int x1, int y1, int x2, int y2, void* user);

// ---- world drawing into the current area ------------------------------------
//
// u = x * scale - origin x, v = y * scale - origin y; screen x = cos a * u +
// sin a * v, screen y = cos a * v - sin a * u, rounded half away from zero.
// Lines in the text colour, fills in the back colour.

void Grid_Set_World_Transform(double origin_x, double origin_y, double angle, double scale);
double Grid_Get_World_Scale();
// 0 suppresses the lines of Grid_Line_World and the outline figures.
void Grid_Set_World_Lines(int on);
void Grid_World_To_Screen(double* x, double* y);
void Grid_Screen_To_World(double* x, double* y);
double Grid_World_Screen_Distance(double x1, double y1, double x2, double y2);
void Grid_Line_World(double x1, double y1, double x2, double y2);
void Grid_Rect_World(double x1, double y1, double x2, double y2);
void Grid_Fill_Rect_World(double x1, double y1, double x2, double y2);
void Grid_Circle_World(double cx, double cy, double r);
void Grid_Arc_World(double cx, double cy, double r, double start, double end);
void Grid_Polygon_World(int n, const double* xs, const double* ys);
void Grid_Fill_Circle_World(double cx, double cy, double r);
void Grid_Fill_Polygon_World(int n, const double* xs, const double* ys);
// Modes 0, 1 and 3 take screen values (y, x, both) and convert them first.
void Grid_Dimension_World(int mode, double x1, double y1, double x2, double y2, double extension);
