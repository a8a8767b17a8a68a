#pragma once
// Parameter sets and object headers of the desktop's exchange files.
//
// A parameter set is three growable arrays (ints, doubles, strings) written
// and read as a unit:
//   "%d %d %d\n"            the counts
//   " %d"... "\n"           the ints (only when there are any)
//   " %.6e"... "\n"         the doubles (only when there are any)
//   «text»"\n"              each string (a null string as «» alone)
// An object header is the line "0x%x %d «name» %d %d\n" (type, id, name,
// sub-id, text flag), followed, when the flag is 1, by the header text as a
// text block and the line "#EOC".
//
// Every block goes through the tracked allocation wrappers; a set or header
// owns everything it points to. Results are 1 for success and 0 for failure
// unless said otherwise; a null set or header gives 0. Strings and names of
// any length read back as written.

#include <cstdio>

struct QXP_Param_Set {
  int n_int;
  int n_double;
  int n_string;
  int* ints;
  double* doubles;
  char** strings;  // entries may be null
};

struct QXP_Object_Header {
  int type;
  int id;
  int sub_id;
  char* name;  // owned, or null
  char* text;  // owned multi-line text, or null
};

int Init_QXP_Param_Set(QXP_Param_Set* set);
// Negative counts count as 0; new slots are 0, 0.0 or null.
int Resize_QXP_Param_Set(QXP_Param_Set* set, int n_int, int n_double, int n_string);
int Free_QXP_Param_Set(QXP_Param_Set* set);
// Keeps the counts; every value 0 and every text released.
int Clear_QXP_Param_Set(QXP_Param_Set* set);
// Reads a set at the stream's position. A kind whose expected count is
// negative has no count in the stream. With counts_from_stream the set
// takes the stream's counts, else the expected ones (extra values are read
// and dropped). A negative count, or one larger than the rest of the stream
// can hold, fails the read; the caller frees what was stored.
int Read_QXP_Param_Set(FILE* stream, int n_int, int n_double, int n_string, QXP_Param_Set* set,
                       int counts_from_stream);
int Write_QXP_Param_Set(FILE* stream, const QXP_Param_Set* set);
int QXP_Param_Set_Has_Values(const QXP_Param_Set* set);
// A null source empties the destination.
int Copy_QXP_Param_Set(QXP_Param_Set* destination, const QXP_Param_Set* source);
// Each output array of length n (skipped when null or n < 1) takes the
// first min(n, count) entries of the set and the rest from the defaults
// (0, 0.0 or "" without defaults). Strings handed out are the set's own.
int Get_QXP_Param_Values(const QXP_Param_Set* set, int* ints, const int* int_defaults, int n_int,
                         double* doubles, const double* double_defaults, int n_double,
                         const char** strings, const char* const* string_defaults, int n_string);
// Stores values into the set, growing it (never shrinking) to n entries of
// a kind, or to the largest target index + 1 when target indexes are given.
// Source index s[i] < 0 or target index t[i] < 0 skip the value; a string
// entry addressed with a negative source index or a null text becomes null.
int Set_QXP_Param_Values(QXP_Param_Set* set, const int* ints, const int* int_source, int n_int,
                         const int* int_target, const double* doubles, const int* double_source,
                         int n_double, const int* double_target, const char* const* strings,
                         const int* string_source, int n_string, const int* string_target);
int QXP_Param_Int(const QXP_Param_Set* set, int i);
double QXP_Param_Double(const QXP_Param_Set* set, int i);
// The text at i (null when never set); "" outside the set.
const char* QXP_Param_String(const QXP_Param_Set* set, int i);

int Init_QXP_Object_Header(QXP_Object_Header* header);
int Set_QXP_Object_Header(int type, int id, int sub_id, const char* name, QXP_Object_Header* header);
// Takes text (allocated with the tracked wrappers or malloc) into ownership.
int Set_QXP_Header_Text(char* text, QXP_Object_Header* header);
int Free_QXP_Object_Header(QXP_Object_Header* header);
int Write_QXP_Object_Header(FILE* stream, const QXP_Object_Header* header);
// Type with or without "0x"; a line that ends after the name gives sub-id 0
// and no text.
int Read_QXP_Object_Header(FILE* stream, QXP_Object_Header* header);

// Helpers of the exchange readers.
// A «…» string of any length: leading blanks, tabs and line ends are
// skipped; no opening byte gives "" (that byte is consumed). The text in new
// memory (tracked wrappers), or null when memory is short.
char* Read_QXP_Quoted_Text(FILE* stream);
// Bytes from the position to the end of a seekable stream; -1 when unknown.
long QXP_Bytes_Left(FILE* stream);
