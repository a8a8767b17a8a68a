#pragma once
// The editor sheet of the load model, "Verwaltung der Einwirkungen": the bar
// of icon buttons, the tree on the left and the page of the chosen object on
// the right; the information pages and the sheet of the display options.
//
// Event numbers of the sheet: buttons 1..18 (10 also the close button, 12
// also the confirming key, 15 a moved sheet, 16 any other key); the pages'
// fields 19..47; the tree from 48 on.

#include "loads/model/load_blocks.hpp"
#include "loads/model/load_model.hpp"

// Bits of Load_Model_Sheet_Args::flags.
enum : int {
  kEditor_No_Saved_Structures = 0x1,
  kEditor_Fixed_Actions = 0x2,
  kEditor_Fixed_Load_Cases = 0x4,
  kEditor_Fixed_Imperfections = 0x8,
  kEditor_Own_Display_Codes = 0x20,
  kEditor_Own_Load_Case_Kinds = 0x40,
  kEditor_Load_Case_Needs_Place = 0x80,
  kEditor_Protected_Keys = 0x200,
  kEditor_Fixed_Folders = 0x400,
  kEditor_Own_Folder_Kinds = 0x800,
  kEditor_Full_Screen = 0x1000,
};

inline constexpr int kEditor_First_Tree_Event = 48;

// 1 when the user finished (event 12), 0 when cancelled. Null: the built-in
// record. On finish the record's selected keys take the selection keys.
int Load_Model_Sheet(Load_Model_Sheet_Args* args);
int Edit_Load_Model();

void Show_No_Action_Folder_Info();
void Show_Start_Info_Page();
void Display_Options_Sheet();

// What the pages and the other dialogs of the editor read and set while the
// sheet is open.
int Load_Editor_Flags();
int Load_Editor_Is_Open();
// The protection switch: the current object cannot be deleted.
void Set_Load_Editor_Protection(int on);
int Load_Editor_Protection();
// The protected keys (-1 when none); kind 0 actions, 1 load cases, 2
// imperfections.
int Load_Editor_Protected_Key(int kind);
// The offered lists: 0 display codes, 1 load-case kinds, 2 folder kinds.
int Load_Editor_Offered(int list, const int** values);
// The page area of the sheet in sheet coordinates.
void Load_Editor_Page_Area(int* x1, int* y1, int* x2, int* y2);
// Remembered choices that preset new objects.
struct Load_Editor_Choices {
  int sub_classification = 11;
  int load_case_kind = 1;
  int load_case_group = 1;
  int folder_kind = 0;
  int imperfection_hint_shown = 0;
};
Load_Editor_Choices& Load_Editor_Last_Choices();
// Rebuilds and redraws the tree (buffered) and shows and marks the item of
// the object (an action, folder, load case or imperfection; null: the item
// of the selection keys).
void Rebuild_Load_Model_Tree(const void* object);

// Dialogs and steps of the editor that other parts of the load model
// provide; they install themselves. Missing ones do nothing.
struct Load_Editor_Calls {
  void (*saved_structures)();            // button 1
  void (*delete_current)();              // button 5 and the Delete key
  void (*renumber)();                    // button 6
  void (*overview)();                    // button 8
  void (*check_state)();                 // button 9
  void (*group_names)();                 // button 14
  void (*page_event)(int event);         // the pages' fields, 19..47
  void (*create_pages)();                // the pages' fields, at opening
  void (*hide_pages)();                  // before an information page
  void (*focus_name)();                  // after an object was added
  void (*wizard)();                      // an empty model at opening
  void (*attach_action_labels)(int);     // after the display code changed
};
void Set_Load_Editor_Calls(const Load_Editor_Calls& calls);
const Load_Editor_Calls& Get_Load_Editor_Calls();
