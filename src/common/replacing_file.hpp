#pragma once
// A file that replaces its target only once it is completely written.
//
// The text goes to a temporary file in the target's folder (so that the
// final rename is one step of the file system); the commit flushes, syncs
// and closes it and renames it over the target.  Any failure removes the
// temporary file and leaves the target as it was.

#include <cstdio>
#include <string>

struct Replacing_File {
  std::FILE* stream = nullptr;
  std::string target;
  std::string temp;
  int error = 0;  // errno of the step that failed
};

// Opens the temporary file for writing; the new file gets the old target's
// permissions, or the usual ones.  false (with error set) when it cannot be
// created.
bool Replacing_File_Open(Replacing_File* file, const char* target);
// Checks every write done so far (the stream's error flag), flushes, syncs,
// closes and renames.  true when the target now holds the new text.
bool Replacing_File_Commit(Replacing_File* file);
// Closes and removes the temporary file; the target stays.
void Replacing_File_Abandon(Replacing_File* file);

// Copies bytes [from, to) of one stream into another (to < 0: to the end of
// the source); false on a seek, read or write error.
bool Copy_Stream_Range(std::FILE* in, std::FILE* out, long from, long to);
