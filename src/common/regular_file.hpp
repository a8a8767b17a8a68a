#pragma once
// Files that are read only when they are regular files: the opening itself
// is the host layer's (host/regular_file.h), shared with its own files
// (help, pictures); here the data files' opening with its box.

#include <cstdio>
#include <string>

#include "host/regular_file.h"

// A data file the program reads beside the position or in a data folder
// (the position text, partial factors, annex sets and tables), opened as
// Open_Regular_File opens it.  A missing file is null without a word; a
// name that stands for something else, or cannot be read, is null after a
// box naming the file, what it is to the program (`what`, e.g.
// "Positionstext") and the cause.
std::FILE* Open_Data_File(const char* path, const char* what);
// The same; *cause receives the box's cause ("" for a missing file or one
// opened).
std::FILE* Open_Data_File(const char* path, const char* what, std::string* cause);
// The box of a data file that cannot be read, as Open_Data_File says it:
// also for a read that fails after the open.
void Say_Data_File_Unreadable(const char* path, const char* what, const char* cause);
