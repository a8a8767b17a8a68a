#pragma once
// Named data-set store: sets of dialog input kept under names chosen by the
// user in one text file of the user's data folder, "<DRAM>/<program
// string>.PSC". One file holds sets of several kinds (keys) side by side;
// a dialog shows and touches only the sets of its own key.
//
// Record layout, oldest first:
//   "##### <key>\n"
//   "~~~~~ <name>\n"
//   "~~~~~ <seconds since 1970>\n"
//   payload lines written by the caller's write call-back
//   "\n"
// Offsets count the bytes of the file as they are; files with "\r\n" line
// ends are read as well. Only a regular file of at most 16 MiB is read or
// replaced: a FIFO, a device, a folder or a link that leads nowhere under
// the store's name leaves the list empty, is named in a box, and stays. A payload line must not begin with "##### ": such
// a save is refused so that the store stays readable.

#include <cstdio>

using PSC_Callback = void (*)(FILE* stream, void* user);

struct PSC_Record {
  long offset = 0;   // byte offset of the "##### " line
  char key[49] = {};
  char name[49] = {};
  char saved[50] = {};  // "gespeichert am ..." in local time
  unsigned long time = 0;
  int state = 0;     // 0 other key, 1 this key, 2 renamed, -1 deleted
  PSC_Record* next = nullptr;
  PSC_Record* previous = nullptr;
};

// The dialog: 1 when a data set was loaded (the read call-back ran), else 0.
int PSC_Store_Dialog(const char* key, const char* kind_text, void* user, PSC_Callback read,
                     PSC_Callback write);

// Saves the current data (write call-back) under a name: 1 when the file
// was written, 0 when refused, declined or failed (with a message).
int Save_PSC_Record(const char* key, const char* name);
// Writes the file anew from the index (deleted records left out, renamed
// ones with new head lines) and appends a new record when name is given.
// 1 on success; 0 when the file could not be written (the old file stays);
// -1 when the new payload holds a line beginning with "##### " (refused).
int Rewrite_PSC_File(const char* key, const char* name);
// Reads the selected record through the read call-back: 1 when it was read;
// 0 without a selection or file, or when the record's head lines in the
// file are no longer those of the index (the call-back is not run then).
int Load_PSC_Record();
int Load_Selected_PSC_Record();
void Fill_PSC_List(int area);

// The module's index and state, for the dialog and for callers that work
// without it.
// Reads the index of the file for a key (the file name from "DRAM" and the
// program string); the number of records read.
int Read_PSC_Index(const char* key);
void Free_PSC_Index();
PSC_Record* PSC_First_Record();
const char* PSC_File_Name();  // "" when no file name could be formed
// Why the last index read or rewrite could not use the file: its name and
// the cause ("" when it could, or when there is no file).
const char* PSC_File_Problem();
void PSC_Set_Callbacks(PSC_Callback read, PSC_Callback write, void* user);
void PSC_Select(PSC_Record* record);
PSC_Record* PSC_Selected();
// Rename and delete of the selected record (pending until a rewrite).
void PSC_Rename_Selected(const char* name);
void PSC_Delete_Selected();
int PSC_Change_Pending();
