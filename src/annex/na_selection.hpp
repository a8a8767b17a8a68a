#pragma once
// Selection of the active national-annex set: the sheet "Nationale
// Anwendungsdokumente" with the list of sets and their flags, the warning
// sheet shown when a component names a set that does not exist, the flag
// drawing and the activation by name that a component's input file asks
// for.

// Shows the selection sheet; the chosen set (with cancel: the set active
// when the sheet opened) is activated when the sheet is left.
void NA_Selection_Sheet();

// (Re)fills the list area of the selection sheet; a clicked row becomes the
// active name here (the set is activated when the sheet closes).
void Paint_NA_List(int area);

// Drawing function of a flag item: flag_code points to the row's flag code.
void Draw_NA_List_Flag(int x1, int y1, int x2, int y2, void* flag_code);

// Flag of the active set with its top left corner at x, y; 0 when the data
// folder is unknown, else 1.
int Draw_NA_Flag(int x, int y);

// Makes the named set active (null: "Deutschland"); the name of a set that
// an older input file carried inside itself ("lokale Definitionen") becomes
// "Deutschland" silently, any other unknown name with the warning sheet.
void Set_Active_NA_By_Name(const char* name);

// The active set read again, when its file is no longer what its
// activation read (Active_NA_File_Changed): a box says so, and the set is
// activated by its name as an input file naming it would activate it (the
// warning sheet when it is gone).  true when it was read again.
bool Reread_Changed_Active_NA();

// The row text of a set name: cut, with "...", to 180 pixels in the font
// 0x1000.  One module buffer that the next call overwrites.
const char* Fit_NA_Row_Name(const char* name);

// File name of the desktop's national-annex editing tool in the program
// folder.
inline constexpr const char* kNA_Edit_Tool = "NADEDIT.EXE";
