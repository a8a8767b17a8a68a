#pragma once
// Files that are read only when they are regular files.
//
// A name may stand for something that is not a file of data: the open of a
// FIFO waits for a writer for ever, a device such as /dev/zero reads
// without end, a folder reads nothing.  Such a name is refused at once,
// also behind a symbolic link.

#include <cstddef>
#include <cstdio>
#include <string>

// The file opened for reading with `mode` ("r" or "rb"), or null with the
// cause in `cause` (an errno's text, or what the name stands for instead
// of a regular file).
std::FILE* Open_Regular_File(const char* path, const char* mode, char* cause, std::size_t size);
// What a name stands for instead of a regular file, as Open_Regular_File
// says it ("keine Datei, sondern ein Ordner"); a link is not followed.
const char* Not_Regular_File_Cause(const char* path);
// The whole of a regular file of at most `limit` bytes into `bytes`, read
// as Open_Regular_File opens it; false with the cause (as there, or that
// the file is larger than the limit) otherwise.
bool Read_Regular_File(const char* path, std::size_t limit, std::string* bytes, char* cause,
                       std::size_t size);
