#pragma once
// Text form of the surface design options: a block of 29 lines of
// blank-separated numbers, written in format version 40 and read back from
// every version 0 to 40, and the fixed-width export form of counted integer
// and double groups.
//
// The block is one ordered table of lines (Surface_Options_Text_Lines) whose
// values name the record fields by offset, each with the version that
// introduced it; writer and reader walk the same table. The reader takes
// the values as a stream of white-space separated tokens: line breaks carry
// no meaning, only the order counts.

#include <cstddef>
#include <cstdio>

struct Surface_Options_Record;

inline constexpr int SURFACE_OPTIONS_TEXT_VERSION = 40;

// How a value is converted: "%d", "%ld" (the group mask) or "%lf".
enum Surface_Text_Kind { SURF_TEXT_INT = 0, SURF_TEXT_LONG = 1, SURF_TEXT_DOUBLE = 2 };

// Versions at which a value's token is read and dropped.
inline constexpr int SURF_DROP_AT_33 = 1;
inline constexpr int SURF_DROP_AT_38 = 2;

struct Surface_Options_Text_Value {
  const char* name;    // field name; null for a placeholder (written as 0, read and dropped)
  std::size_t offset;  // within Surface_Options_Record (unused for a placeholder)
  int kind;            // Surface_Text_Kind
  int since;           // first format version that carries the value
  int drop;            // SURF_DROP_AT_* bits
};

struct Surface_Options_Text_Line {
  const char* indent;  // "" or four blanks
  const Surface_Options_Text_Value* values;
  int count;
};

// Lines 1 to 29; line 1 starts with the caller's number and the version,
// which are not part of the table.
extern const Surface_Options_Text_Line* const Surface_Options_Text_Lines;
extern const int Surface_Options_Text_Line_Count;

// Normalises the record (Surface_Options_Normalise, in place) and writes
// the block with the caller's number. The record must not be null; a null
// stream writes nothing.
void Write_Surface_Options(Surface_Options_Record* record, int number, std::FILE* stream);
// Nothing for a null record, otherwise Write_Surface_Options.
void Write_Surface_Options_Safe(Surface_Options_Record* record, int number, std::FILE* stream);

// Reads one block into a new record (Surface_Options_New; free it with
// Surface_Options_Free), applies the fix-ups of older versions and
// normalises it. The first value goes to *number (when given). Null when
// the record cannot be allocated, the block is short, a token does not
// convert into its field (a group mask outside the 32-bit range among
// them) or the version is above 40. A negative version gives the
// normalised defaults without reading further. Whatever the file holds,
// the DIN crack-width class comes back as -1, both avoid-shear-
// reinforcement flags as 0 and the group mask as 0.
Surface_Options_Record* Read_Surface_Options(int* number, std::FILE* stream);

// The export form: normalises the record, then "   36 48" (mode switch
// below 2) or "   77 110" and that many integers and doubles in lines of
// up to five values. Nothing for a null stream or record.
void Export_Surface_Options(std::FILE* stream, Surface_Options_Record* record);
