#pragma once
// Key search inside the records of the older combined annex file, where
// each record begins with a line "#NAD" and its older block bodies are
// introduced by title lines of their own (" Lastfaktoren" ...), and the
// readers of the free-format numbers of the annex files.

#include <cstdint>
#include <cstdio>

// Forward search from the current position for a line that begins with key.
// 1: found, the stream stands behind the key line, and with a number
//    reference an integer following the key on that line is stored (the
//    referenced value stays when there is none);
// 2: a line beginning with end_key came first; 0: end of file.  In both
//    cases the stream is put back where it stood.
// Null stream or key gives 0.
int Seek_Section_Key(std::FILE* stream, const char* key, const char* end_key, int* number);

// One whole number, one number of the free format; false at the end of the
// file or where no number stands (the value is then left as it was).
bool Read_Annex_Int(std::FILE* stream, int32_t* value);
bool Read_Annex_Double(std::FILE* stream, double* value);
