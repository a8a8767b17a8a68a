#pragma once
// The objects of the component that proofs run on (members, nodes, areas
// ...), announced by the host per object type 0..8.  A selection list is a
// malloc'ed int32 array: element 0 the count k, elements 1..k the ids; an
// empty selection has no list.

#include <cstdint>

inline constexpr int kProof_Object_Types = 9;

struct Proof_Object_Entry {
  int32_t id;
  int32_t selected;
  char label[31];  // "%d: %s", cut to 30 characters
};

struct Proof_Object_Table {
  Proof_Object_Entry* entries;  // owned
  int32_t count;
  int32_t capacity;
  int32_t label_width;          // widest label, list font
};
extern Proof_Object_Table Proof_Object_Tables[kProof_Object_Types];
// The type the selection list shows.
extern int32_t Current_Proof_Object_Type;

void Init_Proof_Object_Table(int type, int n);
void Add_Proof_Object(int type, int id, const char* name);
int Is_Proof_Object(int id, int type);
// Frees the list and returns the ids of the table that it held, in table
// order (no list when none is left); makes the type current.
int32_t* Update_Proof_Object_Selection(int32_t* list, int type);

// The object list of the selection sheet, 20 rows a column, on the current
// type's table: draws it with its first label at (list x + 30, list y + 16)
// and toggles the selection of every entry the rectangle touches first (a
// rectangle of -1 values is a pure redraw).
void Draw_Proof_Object_List(int list_x, int list_y, int left, int top, int right, int bottom);
// Paint call-back of the sheet's scrollable list area.
void Paint_Proof_Object_List(int unused, int ox, int oy, int x1, int y1, int x2, int y2,
                             void* user);
// The sheet on which the user chooses objects of a type (0..8).  OK frees
// the list and returns the chosen ids in table order (no list when none is
// chosen); cancel returns the list passed in.  No list for a type outside
// 0..8 or without objects (a message box tells the latter).
int32_t* Select_Proof_Objects_Sheet(int type, const char* type_name, int32_t* list);
