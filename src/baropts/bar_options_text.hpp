#pragma once
// Text form of the bar design options: a block of 48 lines of
// blank-separated numbers, written in format version 58 and read back from
// every version 0 to 58.
//
// The block is described by one ordered table of lines (Bar_Options_Text_Lines)
// whose values name the record fields by offset, so the writer, the reader
// and the record (bar_options_fields.def) share one description. The reader
// takes the values as a stream of white-space separated tokens: line breaks
// carry no meaning, only the order counts. A file of an older version is the
// version-58 sequence without the values that later versions introduced;
// version 52 holds words in a few places, which are skipped.

#include <cstddef>
#include <cstdio>

struct Bar_Options_Record;

// How a value is converted: "%d", "%ld" (the group mask) or "%lf".
enum Bar_Options_Text_Kind { BAR_TEXT_INT = 0, BAR_TEXT_LONG = 1, BAR_TEXT_DOUBLE = 2 };

struct Bar_Options_Text_Value {
  const char* name;       // field name; null for a placeholder (written as 0, read and dropped)
  std::size_t offset;     // within Bar_Options_Record (unused for a placeholder)
  int since;              // first format version that carries the value
  int word_in_52;         // version 52 holds a word here, which the reader skips
  int is_double;          // 1 double field, 0 int32_t field
};

struct Bar_Options_Text_Line {
  int kind;                               // Bar_Options_Text_Kind of every value of the line
  const Bar_Options_Text_Value* values;
  int count;
};

// Lines 2 to 48 of the block in order (line 1, the caller's number and the
// version, is not part of the table).
extern const Bar_Options_Text_Line* const Bar_Options_Text_Lines;
extern const int Bar_Options_Text_Line_Count;

inline constexpr int BAR_OPTIONS_TEXT_VERSION = 58;

// Normalises the record for all design codes (Bar_Options_Normalise with
// kind -1; the record is changed in place) and writes the block with the
// caller's number. The record must not be null. Write errors are left in
// the stream's error state for the caller to check.
void Write_Bar_Options(Bar_Options_Record* record, int number, std::FILE* stream);
// Nothing for a null record, otherwise Write_Bar_Options.
void Write_Bar_Options_Safe(Bar_Options_Record* record, int number, std::FILE* stream);

// Reads one block into a new record (Bar_Options_New), applies the fix-ups
// of older versions and normalises it. The first value goes to *number
// (when number is not null). Null when the record cannot be allocated, the
// block is short, a token does not convert into its field, or the version is
// above 58; *number is then left alone and the stream stays where reading
// stopped. A negative version returns the defaults without reading further.
// Shows no message, except the one-time flange-width question of old files
// of applications 105 and 115.
Bar_Options_Record* Read_Bar_Options(int* number, std::FILE* stream);
// Why the last Read_Bar_Options returned null: the line, the field and the
// text found in place of its number ("" after a read that succeeded).
const char* Bar_Options_Read_Failure();

// Restores the reader's module state (the flange-width question is asked
// again, the kept answer is dropped).
void Reset_Bar_Options_Reader();
