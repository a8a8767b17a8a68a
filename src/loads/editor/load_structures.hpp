#pragma once
// Load structures kept on the user's desk: "Einwirk.def" in the folder that
// the desktop variable "DRAM" names, a text file of entries, each an empty
// line, the header line "#<number> <version> «<name>»" and the body, a
// structure block of that version without its keyword line. Every change
// writes the whole new file as "Einwirk.de#" beside it and renames that
// over "Einwirk.def" in one step; a failed change leaves the old file as it
// was. Without "DRAM" nothing can be saved, loaded, renamed or deleted.
//
// The dialog "Import / Export" of the editor sheet (its button "speichern
// und laden") saves the current structure under a name, loads one over the
// load model, renames or deletes one.

#include <cstdint>

inline constexpr int kSaved_Structures_Max = 33;
inline constexpr int kSaved_Structure_Name_Length = 31;
inline constexpr int kSaved_Structure_Version = 7;

// One entry of the index.
struct Saved_Structure_Entry {
  int32_t number;    // as written when saved: the entries in the index then
  int32_t version;   // of the body; 1 when the header line has none
  int32_t position;  // file offset just behind the header line's "#"
  char name[kSaved_Structure_Name_Length + 1];
};

// Rebuilds the index from the file; the number of entries (at most 33).
int Read_Saved_Structures_Index();
int Saved_Structures_Count();
// Entry 0..count-1 of the index; null otherwise.
const Saved_Structure_Entry* Saved_Structure_At(int index);

// The steps of the dialog; each reports a failure in a message box and
// gives 1 when it changed something, else 0. Saving asks for a readable
// name; loading asks before it replaces existing actions or load cases and
// drops the imperfections of types the host does not allow; deleting asks
// first. Renaming and deleting scan the index again.
int Save_Load_Structure(const char* name);
int Load_Saved_Structure(int index);
int Rename_Saved_Structure(int index, const char* name);
int Delete_Saved_Structure(int index);

// The dialog. After a load the load model is replaced and, while the
// editor sheet is open, its tree rebuilt and its start page shown.
void Saved_Structures_Dialog();
