#pragma once
// Files that are read only when they are regular files.
//
// A name may stand for something that is not a file of data: the open of a
// FIFO waits for a writer for ever, a device such as /dev/zero reads
// without end, a folder reads nothing.  Such a name is refused at once,
// also behind a symbolic link.

#include <cstddef>
#include <cstdio>

// The file opened for reading with `mode` ("r" or "rb"), or null with the
// cause in `cause` (an errno's text, or what the name stands for instead
// of a regular file).
std::FILE* Open_Regular_File(const char* path, const char* mode, char* cause, std::size_t size);
// What a name stands for instead of a regular file, as Open_Regular_File
// says it ("keine Datei, sondern ein Ordner"); a link is not followed.
const char* Not_Regular_File_Cause(const char* path);
// A data file the program reads beside the position or in a data folder
// (the position text, partial factors, annex sets and tables), opened as
// Open_Regular_File opens it.  A missing file is null without a word; a
// name that stands for something else, or cannot be read, is null after a
// box naming the file, what it is to the program (`what`, e.g.
// "Positionstext") and the cause.
std::FILE* Open_Data_File(const char* path, const char* what);
