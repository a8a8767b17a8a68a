#pragma once
// Work files named from the component identifier, and temporary files.
//
// The component identifier is a path prefix: every work file of a run is the
// prefix followed by a suffix such as "_01.INP".  Both "/" and "\" separate
// folders in it; names are built with "/".  A built name must stay at or
// below 260 characters; a longer one is refused, never truncated into a
// different file name.

#include <cstdio>

inline constexpr int kBaseNameMax = 260;  // characters of a built name

// Work-file suffixes, formed once by the start-up from the process number.
struct Work_File_Suffix_Set {
  char inp[16];  // "_%02d.INP" staircase input
  char uvd[16];  // "_%02d.UVD" result document
  char err[16];  // "_%02d.ERR" error list
  char uvb[16];  // "_%02d.UVB" what the result document was designed from
  char txt[16];  // "_%02d.TXT" position file
  char lck[16];  // "_%02d.LCK" held by the one run that works on the position
  char sav[16];  // "_%02d.SAV" the journal of a save between its first rename and its end
};
extern Work_File_Suffix_Set Work_File_Suffixes;
void Set_Work_File_Suffixes(int process_number);
// Characters of the longest suffix a work file of this run gets (the
// suffixes above and the plate solver's "_NN.fin" and its kin).
int Longest_Work_File_Suffix();

// The current object's private data folder, kept as text by the start-up.
extern char Private_Data_Path[kBaseNameMax + 1];
void Set_Private_Data_Path(const char* path);

const char* Set_Base_Path(const char* identifier);
const char* Get_Base_Path();
const char* Get_Base_Folder();
// prefix + suffix into the caller's buffer of n bytes; null when it needs n
// or more characters (the buffer then holds the first n - 1).
char* Build_Base_Name(char* buffer, const char* suffix, int n);
// prefix + suffix in a static buffer (valid until the next call); null when
// the name would exceed 260 characters.
char* Make_Base_Name(const char* suffix);
FILE* Open_Base_File(const char* suffix, const char* mode);
bool Base_File_Exists(const char* suffix);
int Remove_Base_File(const char* suffix);
bool Copy_Base_File(const char* source_suffix, const char* target_suffix, int flag);
bool Rename_Base_File(const char* old_suffix, const char* new_suffix);
// Deletes the files matching prefix + pattern (wildcards * ? [..]) whose
// names begin with the prefix; the count, -1 for a name too long or an
// empty prefix.
int Delete_Base_Files(const char* pattern);
// Removes the temporary files that runs which ended early left while they
// replaced the work file prefix + suffix (replacing_file.hpp); the files a
// living run is writing stay.  The count removed.
int Remove_Abandoned_Base_Temps(const char* suffix);

// Creates a new empty temporary file "QMT......" in the desktop's TEMP
// folder and puts its name into the buffer (261 bytes).  The file stays in
// place: the caller removes it when done.
char* Make_Temp_File_Name(char* buffer);
FILE* Open_Temp_File(const char* mode);
bool Close_Temp_File(FILE* stream);

// The last path component of a name ("/" or "\" separators).
const char* Path_Name_Part(const char* path);
