#pragma once
// The list of actions, or of load cases and imperfections, of the proof
// load tables in the dialogs that pick load objects (the user-defined
// extremal rule, the generation sheet, the program-assisted collective
// tables).  A click toggles an entry's selected flag, a rubber band every
// entry it touches; for load cases of permanent actions a symbol behind the
// label switches between unfavourable and favourable.  The list works on the
// flags of the load-table entries.

struct Proof_Type_Record;

struct Load_Object_List_Settings {
  int mode = 0;           // 0 actions, else load cases (then imperfections)
  int kind = 0;           // 0 plain, 1 with the symbol, 2 also imperfections
  int symbol_code = 0;    // the caller's; 3 and 4 offer no symbol
  int variable_only = 0;  // actions of type codes 2, 3 and 4 only
  int rows = 14;          // rows per column
  int column_width = 0;   // pixels
  int origin_x = 0, origin_y = 0;  // the dialog's origin on the screen
  int scroll = 0;         // horizontal offset last painted
};
extern Load_Object_List_Settings Load_Object_List;

// The column width of the settings' mode and kind.
int Load_Object_List_Column_Width();
// Draws the list with its first label at (list x + 30, list y + 21); every
// entry the rectangle touches is toggled first (-1 values: a redraw).
void Draw_Load_Object_List(int list_x, int list_y, int left, int top, int right, int bottom);
// Paint call-back of the dialogs' scrollable area.
void Paint_Load_Object_List(int user, int scroll, int oy, int x1, int y1, int x2, int y2,
                            void* data);
void Paint_Load_Object_List_Sized(int x1, int y1, int x2, int y2);
// A press of the left button inside the list rectangle.
void Drag_Load_Object_List(int x1, int y1, int x2, int y2);
void Select_All_Load_Objects();
void Select_No_Load_Objects();
void Invert_Load_Objects();
void Show_Not_Allowed_Message(const char* name);
// A choice of a list whose entry is not among the proof type's allowed
// `bits` (a red entry) is refused: the message, and the list back at the
// choice before. False when the choice is allowed.
bool Refuse_Not_Allowed(int bits, int choice, int list, int* value, int before,
                        const Proof_Type_Record* type);
