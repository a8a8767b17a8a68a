#pragma once
// Paths of the national-annex files below the folders that the desktop's
// environment names.  The program writes "/" between the parts.

#include <cstddef>

// The value of a desktop environment variable ("DATA", "DRAM", "EXEC"), or
// null when it is unset or empty.
const char* NA_Folder(const char* variable);

// printf-style path into buffer; false when it does not fit.
bool NA_Format_Path(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
