#pragma once
// Grid dialogs: modal property sheets whose pages are scrollable view areas
// filled by the caller's draw callback with the grid cell kit.
//
//  - Grid_Dialog_Def / Grid_Page describe a dialog and its pages (the
//    caller owns them; the dialog writes the remembered page and the pages'
//    scroll words back).
//  - Grid_Table_Dialog runs a dialog of one or more pages (a register of
//    tabs on top when there are several), Grid_Dialog one page,
//    Grid_Simple_Table_Dialog a fixed-layout variant.
//  - The dialog stack lets a callback open a further grid dialog on top of
//    the current one (five levels; a sixth is refused with result 0).
//  - Three value tables bind cells to the caller's values: an int edited as
//    a double shadow, a double shown times a display factor, a double kept
//    inside a range.  Whenever a dialog closes (OK or cancel) the values of
//    its level return to the caller's own units; a cancel restores nothing
//    else, because values are edited in place.
//
// Main thread only; all state is module-global.

#include "dialogs/grid_kit.hpp"

inline constexpr int kGrid_Max_Levels = 5;
inline constexpr int kGrid_Table_Room = 100;
inline constexpr int kGrid_Table_Max_Entries = 99;
// Grid_Get_Bound_Int of an int without entry.
inline constexpr int kGrid_No_Bound_Int = -99999999;

struct Grid_Dialog_Def {
  int mode;
  int element_reserve;
  char title[100];
  int max_content_height;
  int max_content_width;
  int top_margin, bottom_margin, left_margin, right_margin;
  int register_height;
  int register_member_width;
  char register_picture[100];
  char help_topic[52];
  void (*panel_text)(char buffer[200]);
  void (*after_build)(int x1, int y1, int x2, int y2);
  int (*event)(int event);
  int (*ok_check)();
  int (*cancel_check)();
  int (*page_change)(int old_page, int new_page);
  void (*before_edit)(int current_page);
  void (*end)();
  int remembered_page;
  int forced_event;
};

struct Grid_Page {
  int state;  // 1 active, 0 inactive, -2 hidden
  char upper_label[50];
  char label[50];
  int label_colour;
  int inactive_label_colour;
  int area_x_offset, area_y_offset;
  int area_width, area_height;
  int horizontal_slider;
  int vertical_slider;
  // A request when either is above 0 (content pixels of the origin); at the
  // close the area's origin is stored here.
  int scroll_x, scroll_y;
  int table_row_size;
  int table_width;
  int table_left;
  int table_top;
  void (*table_row_draw)(int mode, int owner, int x1, int row_y, void* record);
  void (*init)(int table_editor);
  void (*draw)(int area, int table_editor);
  int (*check)(int table_editor);
};

void Init_Grid_Table_Def(Grid_Dialog_Def* def);
void Init_Grid_Pages(int n, Grid_Page* pages);

// 1 closed with OK (commit and OK check accepted), 0 with cancel.
int Grid_Table_Dialog(Grid_Dialog_Def* def, int n, Grid_Page* pages);
int Grid_Dialog(Grid_Dialog_Def* def, Grid_Page* page);
int Grid_Simple_Table_Dialog(int max_height, int max_width, const char* title, int n,
                             Grid_Page* pages, void (*panel_text)(char buffer[200]),
                             const char* help_topic);

// For callbacks of the innermost open dialog.
void Grid_Set_Page_State(int page, int state);
int Grid_Get_Page_State(int page);
void Grid_Select_Page(int page);
int Grid_Current_Page();
void Grid_Set_Page_Table_Flag(int page, int flag);
void Grid_Get_Sheet_Origin(int* x, int* y);
void Grid_Request_Cancel();
void Grid_Request_Ok();
void Grid_Request_Redraw();
void Grid_Set_Cursor_To_Default(int flag);
void Grid_Cursor_To_Default_On();
void Grid_Cursor_To_Default_Off();
// Depth of the dialog stack (0 when no grid dialog is open).
int Grid_Dialog_Depth();

// Writes the factor and int values of the innermost level back and asks
// every page check of `level`; the first non-zero answer, else 0.
int Grid_Dialog_Commit(int level);
// The same for every open level from the innermost outwards, keeping the
// int entries.
int Grid_Commit_All_Levels();

// ---- value tables -------------------------------------------------------------

// Registers a display factor for *target in the innermost level and
// multiplies the value once; false when the value is already entered or
// cannot be (no open level, a full table, a factor of 0).
bool Grid_Register_Factor(double* target, double factor);
// The shadow that edits *target in the innermost level (registered now with
// the int's value when new; for a known entry the int takes the shadow
// rounded half away from zero).  Null when the table is full or no dialog
// is open: the cell then has nothing to edit.
double* Grid_Int_Shadow(int* target);
// Registers the range for *target in the innermost level (once).
void Grid_Register_Range(double* target, double minimum, double maximum);
// Limits *target to its range; the entry index, or -1 without entry.
int Grid_Clamp_To_Range(double* target);
void Grid_Set_Bound_Int(int* target, int value);
int Grid_Get_Bound_Int(int* target);
// Entry counts of the three tables over all levels (int, factor, range).
void Grid_Value_Table_Counts(int* ints, int* factors, int* ranges);

// ---- value cells ----------------------------------------------------------------
// The editable cells of the kit.  state: 1 editable, 0 inactive (grey), -1
// shown but not editable.  Without a current area nothing is added and the
// width is 0.

int Grid_Add_Double_Cell(int x, int y, double* value, double factor, int w, int d, int* state);
int Grid_Add_Plain_Double_Cell(int x, int y, double* value, int w, int d, int* state);
int Grid_Add_Labelled_Double_Cell(int x, int y, const char* label, double* value, int w, int d,
                                  const char* unit, int* state);
int Grid_Add_Symbol_Double_Cell(int x, int y, const char* symbol, const char* index, double* value,
                                double factor, int w, int d, const char* unit, int* state);
int Grid_Add_Coloured_Double_Cell(int x, int y, double* value, int w, int d, int colour,
                                  int* state);
// name: shown in the notice when a limit is passed by at least half a unit
// of the last decimal; null limits silently.
int Grid_Add_Bounded_Double_Cell(int x, int y, double* value, double factor, int w, int d,
                                 double minimum, double maximum, const char* name, int* state);
int Grid_Add_Int_Cell(int x, int y, int* value, int w, int* state);
int Grid_Add_Bounded_Int_Cell(int x, int y, int* value, int w, int minimum, int maximum,
                              int* state);
// A number field at x + 7 kept between 500 and 2200; always 79 wide.
int Grid_Add_Range_Double_Cell(int x, int y, double* target, int* active);
int Grid_Add_Check_Cell(int x, int y, const char* label, int* value, int* state);
// texts: n texts `stride` bytes apart; colours: n colour codes or null.
int Grid_Add_Choice_Cell(int x, int y, const char* texts, const int* colours, int stride, int n,
                         int* index, int* state);
int Grid_Add_List_Choice_Cell(int x, int y, const Grade_List* list, int* index, int* state);
int Grid_Add_Underlined_Text_Cell(int x, int y, const char* text, int* state);
int Grid_Add_Filled_Text_Cell(int x, int y, const char* text, int* state);
int Grid_Add_Filled_Shaded_Text_Cell(int x, int y, const char* text, int* state);
