#pragma once
// The look and the geometry shared by the object lists of proof dialogs
// (the proof objects, the actions and load cases): entries 16 pixels apart
// in columns, each on a green rectangle with a checked box when selected,
// on the background with an empty box and a grey label when not.
//
// An entry is placed by the base line y and the left end x of its label.

inline constexpr int kObject_List_Font = 4096;
inline constexpr int kObject_List_Row = 16;
inline constexpr int kObject_List_Indent = 30;  // label x from the list x

struct Object_List_Look {
  int background;  // (255, 251, 240)
  int grey;        // label of an unselected entry (144, 144, 144)
  int selected;    // fill of a selected entry (160, 224, 128)
  int legend;      // (90, 130, 170)
  int ready;
};
// Looks the colours up on the first call for this look.
void Init_Object_List_Look(Object_List_Look& look);

// The 11 x 11 images, drawn centred on (x, y).
enum Object_List_Image : int { OL_BOX_EMPTY, OL_BOX_CHECKED, OL_UNFAVOURABLE, OL_FAVOURABLE };
void Draw_Object_List_Image(int image, int x, int y);

// The label place of entry i: column i / rows, row i % rows; the first
// label at (list x + 30, list y + first_dy).
void Object_List_Place(int list_x, int list_y, int first_dy, int rows, int column_width, int i,
                       int* x, int* y);
// The columns that n entries take.
int Object_List_Columns(int n, int rows);

// True when the rectangle touches the entry (a rectangle of -1 values
// touches nothing); `extra` widens the label to the right (load cases 1).
bool Object_List_Touches(int x, int y, int label_width, int extra, int left, int top, int right,
                         int bottom);

// Draws one entry; `symbol_room` > 0 widens a selected entry's rectangle
// for a symbol behind the label.
void Draw_Object_List_Entry(const Object_List_Look& look, int x, int y, const char* label,
                            int label_width, int selected, int symbol_room);

// Follows a press of the left button in the list rectangle until release:
// a move of more than 8 pixels from the press point drags a rubber band
// (the pointer kept in the rectangle); the result is the normalised band,
// or the press point as a rectangle of zero size after a plain click.
void Object_List_Drag(int x1, int y1, int x2, int y2, int* left, int* top, int* right,
                      int* bottom);
