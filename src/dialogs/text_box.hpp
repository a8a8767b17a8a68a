#pragma once
// The multi-line text box (view item kind 19): word-wrapped text with caret,
// mouse selection, clipboard, wheel and drag scrolling and a menu of special
// characters. The box edits the caller's buffer in place; the text ends with
// a newline that stays its last character.

#include "dialogs/view_area.hpp"

struct Text_Box_State {
  int capacity = 50;        // entries of the line-start table
  int entries = 0;          // lines + 1
  int caret_x = 0;          // 0: caret not shown
  int caret_y = 0;
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;  // box on the screen
  int font = 0x1003;        // 0: fixed metrics of 8 pixels per character
  int erase_colour = 0;
  int text_colour = 0;
  int max_length = 0;
  int length = 0;
  int visible = 0;          // visible lines below the first visible one
  int first_line = 0;
  char** lines = nullptr;   // line starts; the last entry is the end of the text
  char* caret = nullptr;
  char* text = nullptr;
  char* sel_start = nullptr;
  char* sel_end = nullptr;  // exclusive; equal to sel_start = no selection
  Scrollable_View_Item* item = nullptr;
};

Text_Box_State* TB_New_State(int max_length, int length);
void TB_Free_State(Text_Box_State* state);

// The text box being edited (null outside an editing loop).
extern Text_Box_State* TB_Editing;

void TB_Draw(Scrollable_View_Item* item, int x1, int y1, int x2, int y2);
void TB_Erase_Caret(Text_Box_State* tb);
void TB_Draw_Caret(Text_Box_State* tb);
void TB_Show_Caret_Line(Text_Box_State* tb);
void TB_Insert_Char(Text_Box_State* tb, int c);
void TB_Delete_Selection(Text_Box_State* tb);
void TB_Clear_Selection(Text_Box_State* tb);
void TB_Move_Caret(Text_Box_State* tb, int characters, int lines);
void TB_Caret_From_Mouse(Text_Box_State* tb);
void TB_Draw_Gauges(Text_Box_State* tb);
void TB_Copy_To_Clipboard(const char* from, const char* to);
void TB_Insert_Special_Char();
// Handles one key as the editing loop does.
void TB_Handle_Key(Text_Box_State* tb, int key);
int TB_Text_Width(const char* text, int n);
void TB_Text_Extent(const char* text, int n, int extent[2]);
int Text_Width_N(const char* text, int n);
// The editing loop of a click inside the box (area screen rectangle given).
struct Menue;
// The right-button menu of the box: one entry "Sonderzeichen".
extern Menue* Special_Char_Menu;
void TB_Edit(Scrollable_View_Item* item, int ax1, int ay1, int ax2, int ay2, int ox, int oy);
