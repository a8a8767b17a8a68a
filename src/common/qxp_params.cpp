/*
 * Reads and writes parameter sets and object headers as text and manages the memory behind them.
 * Reading, copying and storing values size the set through Resize_QXP_Param_Set before they fill
 * it, which keeps counts and arrays in step. A set must be initialised before its first use,
 * because resizing and freeing act on the pointers it holds. The readers move one shared stream
 * position forward, so parts have to be read in the order they were written.
 */
#include "common/qxp_params.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text_blocks.hpp"

namespace {

// Held as ints from 0 to 255, the range fgetc returns. As plain char these values would be
// negative where char is signed, and no comparison would match.
constexpr int kOpen = 0xAE;
constexpr int kClose = 0xAF;

char* Copy_Of(const char* text) { return text ? MEM_STRDUP(text) : nullptr; }

// Resizes a plain array of count old entries to n, new entries zeroed.
template <class T>
bool Resize_Array(T** array, int old_count, int n) {
  // A null array goes on even when the counts agree, so that a count without an array still gets
  // its memory.
  if (*array != nullptr && old_count == n) return true;
  if (n == 0) {
    MEM_FREE(*array);
    *array = nullptr;
    return true;
  }
  void* block = MEM_REALLOC(*array, sizeof(T) * static_cast<std::size_t>(n));
  // The caller's pointer is untouched here, so its old count still describes the array.
  if (block == nullptr) return false;
  T* values = static_cast<T*>(block);
  int keep = *array ? std::min(old_count, n) : 0;
  for (int i = keep; i < n; ++i) values[i] = T{};
  *array = values;
  return true;
}

// A count without an array behind it counts as 0, so loops bounded by this never follow a null
// pointer.
int Count_Of(int count, const void* array) { return array ? count : 0; }

}  // namespace

// With 100 bytes in the file and the position at 40 this gives 60; a position past the end gives
// 0. Pipes and other streams that are not regular files give -1.
long QXP_Bytes_Left(FILE* stream) {
  if (stream == nullptr) return -1;
  long pos = std::ftell(stream);
  struct stat st {};
  if (pos < 0 || fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size > pos ? static_cast<long>(st.st_size - pos) : 0;
}

namespace {
// -1 at the end of the stream, 0 without the opening byte, 1 for a string.
int Read_Quoted(FILE* stream, std::string& text) {
  text.clear();
  if (stream == nullptr) return -1;
  int c = Read_Nonblank_Char(stream);
  if (c < 0) return -1;
  if (c != kOpen) return 0;
  while ((c = std::fgetc(stream)) != EOF && c != kClose) text += static_cast<char>(c);
  // Also reached when the stream ends before the closing byte: the text read up to there is the
  // string.
  return 1;
}
}  // namespace

char* Read_QXP_Quoted_Text(FILE* stream) {
  std::string text;
  // The result is dropped on purpose of the interface: the end of the stream and a missing opening
  // byte both leave the text empty, so the caller gets "" for either.
  Read_Quoted(stream, text);
  return MEM_STRDUP(text.c_str());
}

// Parameter sets --------------------------------------------------------------

int Init_QXP_Param_Set(QXP_Param_Set* set) {
  if (set == nullptr) return 0;
  *set = QXP_Param_Set{};
  return 1;
}

// The three kinds are resized independently. When one fails, the others may already have their new
// size, but each count still fits its own array.
int Resize_QXP_Param_Set(QXP_Param_Set* set, int n_int, int n_double, int n_string) {
  if (set == nullptr) return 0;
  n_int = std::max(n_int, 0);
  n_double = std::max(n_double, 0);
  n_string = std::max(n_string, 0);
  int ok = 1;
  if (Resize_Array(&set->ints, set->n_int, n_int))
    set->n_int = n_int;
  else
    ok = 0;
  if (Resize_Array(&set->doubles, set->n_double, n_double))
    set->n_double = n_double;
  else
    ok = 0;
  // Texts past the new end are released while the pointer array still reaches them; once the count
  // drops, nothing else would find them.
  int old = Count_Of(set->n_string, set->strings);
  for (int i = n_string; i < old; ++i) {
    MEM_FREE(set->strings[i]);
    set->strings[i] = nullptr;
  }
  // Shrinking from 5 to 3 passes 3 and 3, so the block stays and only the count drops. Growing
  // from 3 to 5 passes 3 and 5, and entries 3 and 4 start as null.
  if (Resize_Array(&set->strings, std::min(old, n_string), n_string))
    set->n_string = n_string;
  else {
    set->n_string = std::min(old, n_string);
    ok = 0;
  }
  return ok;
}

int Free_QXP_Param_Set(QXP_Param_Set* set) {
  if (set == nullptr) return 0;
  if (set->strings)
    for (int i = 0; i < set->n_string; ++i) MEM_FREE(set->strings[i]);
  MEM_FREE(set->strings);
  MEM_FREE(set->ints);
  MEM_FREE(set->doubles);
  *set = QXP_Param_Set{};
  return 1;
}

int Clear_QXP_Param_Set(QXP_Param_Set* set) {
  if (set == nullptr) return 0;
  if (set->ints) std::fill(set->ints, set->ints + set->n_int, 0);
  if (set->doubles) std::fill(set->doubles, set->doubles + set->n_double, 0.0);
  if (set->strings)
    for (int i = 0; i < set->n_string; ++i) {
      MEM_FREE(set->strings[i]);
      set->strings[i] = nullptr;
    }
  return 1;
}

// Works in three stages: read the counts, check them against the stream and size the set, then
// read the values kind by kind. A failure midway leaves a partly filled set that still owns its
// memory.
int Read_QXP_Param_Set(FILE* stream, int n_int, int n_double, int n_string, QXP_Param_Set* set,
                       int counts_from_stream) {
  if (set == nullptr) return 0;
  // Overwrites the pointers without freeing them, so a set that still owns arrays must be freed
  // before it is passed in.
  Init_QXP_Param_Set(set);
  if (stream == nullptr) return 0;
  int expected[3] = {n_int, n_double, n_string};
  int stored[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (expected[k] < 0) continue;
    if (std::fscanf(stream, " %d", &stored[k]) != 1 || stored[k] < 0) return 0;
  }
  // Every value takes at least one byte: a count beyond that is damage.  A
  // stream that cannot tell its size (a pipe) holds no more than a set
  // ever has.
  constexpr long long kUnsizedValuesMax = 1 << 20;
  const long left = QXP_Bytes_Left(stream);
  // Summed as long long, because three large int counts could overflow an int.
  const long long values = static_cast<long long>(stored[0]) + stored[1] + stored[2];
  // Counts 5, 4 and 3 with 10 bytes left make 12 values and fail here, before any memory is
  // requested for them.
  if (values > (left >= 0 ? left : kUnsizedValuesMax)) return 0;
  if (counts_from_stream) {
    if (!Resize_QXP_Param_Set(set, stored[0], stored[1], stored[2])) return 0;
  } else if (!Resize_QXP_Param_Set(set, n_int, n_double, n_string)) {
    return 0;
  }
  // Runs over the stream's count, not the set's. With 5 stored and 2 expected, three values are
  // read and dropped so that the next kind starts at the right place; with fewer stored, the
  // remaining slots keep 0.
  for (int i = 0; i < stored[0]; ++i) {
    int v;
    if (std::fscanf(stream, " %d", &v) != 1) return 0;
    if (i < set->n_int) set->ints[i] = v;
  }
  for (int i = 0; i < stored[1]; ++i) {
    double v;
    if (std::fscanf(stream, " %lf", &v) != 1) return 0;
    if (i < set->n_double) set->doubles[i] = v;
  }
  for (int i = 0; i < stored[2]; ++i) {
    std::string read;
    // Only the end of the stream fails. An empty string is stored as "", so an entry written as
    // null does not come back as null.
    if (Read_Quoted(stream, read) < 0) return 0;
    char* text = MEM_STRDUP(read.c_str());
    if (text == nullptr) return 0;
    if (i < set->n_string) {
      MEM_FREE(set->strings[i]);
      set->strings[i] = text;
    } else {
      MEM_FREE(text);
    }
  }
  return 1;
}

int Write_QXP_Param_Set(FILE* stream, const QXP_Param_Set* set) {
  if (stream == nullptr || set == nullptr) return 0;
  int ni = Count_Of(set->n_int, set->ints);
  int nd = Count_Of(set->n_double, set->doubles);
  int ns = Count_Of(set->n_string, set->strings);
  bool ok = std::fprintf(stream, "%d %d %d\n", ni, nd, ns) >= 0;
  if (ni > 0) {
    // The write stands before "&& ok", so the remaining values are still attempted after a failure
    // while the result stays 0.
    for (int i = 0; i < ni; ++i) ok = std::fprintf(stream, " %d", set->ints[i]) >= 0 && ok;
    ok = std::fputc('\n', stream) != EOF && ok;
  }
  if (nd > 0) {
    // Six decimals are kept: 1.23456789 is written as 1.234568e+00 and reads back rounded.
    for (int i = 0; i < nd; ++i) ok = std::fprintf(stream, " %.6e", set->doubles[i]) >= 0 && ok;
    ok = std::fputc('\n', stream) != EOF && ok;
  }
  for (int i = 0; i < ns; ++i) {
    ok = Write_Quoted_String(stream, set->strings[i]) == 0 && ok;
    ok = std::fputc('\n', stream) != EOF && ok;
  }
  return ok ? 1 : 0;
}

// A string counts as a value as soon as it is not null, even when it is empty.
int QXP_Param_Set_Has_Values(const QXP_Param_Set* set) {
  if (set == nullptr) return 0;
  if (set->ints)
    for (int i = 0; i < set->n_int; ++i)
      if (set->ints[i] != 0) return 1;
  if (set->doubles)
    for (int i = 0; i < set->n_double; ++i)
      if (set->doubles[i] != 0.0) return 1;
  if (set->strings)
    for (int i = 0; i < set->n_string; ++i)
      if (set->strings[i] != nullptr) return 1;
  return 0;
}

int Copy_QXP_Param_Set(QXP_Param_Set* destination, const QXP_Param_Set* source) {
  if (destination == nullptr) return 0;
  // Needed because the loop below releases each destination text before copying the source's,
  // which here would be the same text.
  if (destination == source) return 1;
  if (source == nullptr) return Free_QXP_Param_Set(destination);
  int ni = Count_Of(source->n_int, source->ints);
  int nd = Count_Of(source->n_double, source->doubles);
  int ns = Count_Of(source->n_string, source->strings);
  if (!Resize_QXP_Param_Set(destination, ni, nd, ns)) return 0;
  if (ni > 0) std::copy(source->ints, source->ints + ni, destination->ints);
  if (nd > 0) std::copy(source->doubles, source->doubles + nd, destination->doubles);
  int ok = 1;
  for (int i = 0; i < ns; ++i) {
    MEM_FREE(destination->strings[i]);
    destination->strings[i] = Copy_Of(source->strings[i]);
    // The copy goes on with this entry null; the result 0 reports it.
    if (source->strings[i] && !destination->strings[i]) ok = 0;
  }
  return ok;
}

// Ints {7, 8} asked for 4 with defaults {1, 2, 3, 4} give 7, 8, 3, 4. A null string inside the set
// is handed out as null, not replaced by its default.
int Get_QXP_Param_Values(const QXP_Param_Set* set, int* ints, const int* int_defaults, int n_int,
                         double* doubles, const double* double_defaults, int n_double,
                         const char** strings, const char* const* string_defaults, int n_string) {
  if (set == nullptr) return 0;
  if (ints && n_int >= 1)
    for (int i = 0; i < n_int; ++i)
      ints[i] = i < Count_Of(set->n_int, set->ints) ? set->ints[i]
                : int_defaults                      ? int_defaults[i]
                                                    : 0;
  if (doubles && n_double >= 1)
    for (int i = 0; i < n_double; ++i)
      doubles[i] = i < Count_Of(set->n_double, set->doubles) ? set->doubles[i]
                   : double_defaults                         ? double_defaults[i]
                                                             : 0.0;
  if (strings && n_string >= 1)
    for (int i = 0; i < n_string; ++i)
      strings[i] = i < Count_Of(set->n_string, set->strings) ? set->strings[i]
                   : string_defaults                         ? string_defaults[i]
                                                             : "";
  return 1;
}

namespace {

// The size a kind needs: n, or the largest target index + 1.
int Needed(int n, const int* target) {
  if (target == nullptr) return n;
  int need = 0;
  for (int i = 0; i < n; ++i) need = std::max(need, target[i] + 1);
  return need;
}

// Calls store(entry, value index) for every addressed entry; a negative
// value index stands for "no value".
template <class Store>
void For_Each_Addressed(int n, const int* source, const int* target, Store store) {
  for (int i = 0; i < n; ++i) {
    int to = target ? target[i] : i;
    if (to < 0) continue;
    store(to, source ? source[i] : i);
  }
}

}  // namespace

int Set_QXP_Param_Values(QXP_Param_Set* set, const int* ints, const int* int_source, int n_int,
                         const int* int_target, const double* doubles, const int* double_source,
                         int n_double, const int* double_target, const char* const* strings,
                         const int* string_source, int n_string, const int* string_target) {
  if (set == nullptr) return 0;
  // The maximum with the present count keeps the set from shrinking. The size follows n and the
  // targets even when the value array is null, which leaves new slots empty.
  int want_i = std::max(Count_Of(set->n_int, set->ints), Needed(n_int, int_target));
  int want_d = std::max(Count_Of(set->n_double, set->doubles), Needed(n_double, double_target));
  int want_s = std::max(Count_Of(set->n_string, set->strings), Needed(n_string, string_target));
  if (!Resize_QXP_Param_Set(set, want_i, want_d, want_s)) return 0;
  if (ints && n_int >= 1)
    For_Each_Addressed(n_int, int_source, int_target, [&](int to, int from) {
      if (from >= 0) set->ints[to] = ints[from];
    });
  if (doubles && n_double >= 1)
    For_Each_Addressed(n_double, double_source, double_target, [&](int to, int from) {
      if (from >= 0) set->doubles[to] = doubles[from];
    });
  int ok = 1;
  if (strings && n_string >= 1)
    For_Each_Addressed(n_string, string_source, string_target, [&](int to, int from) {
      // Released before the copy, so the incoming text must not be this entry's own.
      MEM_FREE(set->strings[to]);
      set->strings[to] = nullptr;
      if (from < 0 || strings[from] == nullptr) return;
      set->strings[to] = MEM_STRDUP(strings[from]);
      if (set->strings[to] == nullptr) ok = 0;
    });
  return ok;
}

int QXP_Param_Int(const QXP_Param_Set* set, int i) {
  if (set == nullptr || set->ints == nullptr || i < 0 || i >= set->n_int) return 0;
  return set->ints[i];
}

double QXP_Param_Double(const QXP_Param_Set* set, int i) {
  if (set == nullptr || set->doubles == nullptr || i < 0 || i >= set->n_double) return 0.0;
  return set->doubles[i];
}

const char* QXP_Param_String(const QXP_Param_Set* set, int i) {
  if (set == nullptr || set->strings == nullptr || i < 0 || i >= set->n_string) return "";
  return set->strings[i];
}

// Object headers --------------------------------------------------------------

int Init_QXP_Object_Header(QXP_Object_Header* header) {
  if (header == nullptr) return 0;
  *header = QXP_Object_Header{};
  return 1;
}

int Set_QXP_Object_Header(int type, int id, int sub_id, const char* name,
                          QXP_Object_Header* header) {
  if (header == nullptr) return 0;
  header->type = type;
  header->id = id;
  header->sub_id = sub_id;
  // Copied before the old name is released, so the header's own name may be passed in.
  char* copy = Copy_Of(name);
  MEM_FREE(header->name);
  header->name = copy;
  return (name && !copy) ? 0 : 1;
}

// The old text is released first, so the text passed in must not be the one the header already
// holds.
int Set_QXP_Header_Text(char* text, QXP_Object_Header* header) {
  if (header == nullptr) return 0;
  MEM_FREE(header->text);
  header->text = text;
  return 1;
}

int Free_QXP_Object_Header(QXP_Object_Header* header) {
  if (header == nullptr) return 0;
  MEM_FREE(header->name);
  MEM_FREE(header->text);
  header->name = nullptr;
  header->text = nullptr;
  return 1;
}

int Write_QXP_Object_Header(FILE* stream, const QXP_Object_Header* header) {
  if (stream == nullptr || header == nullptr) return 0;
  bool ok = std::fprintf(stream, "0x%x %d \xAE%s\xAF %d %d\n", static_cast<unsigned>(header->type),
                         header->id, header->name ? header->name : "", header->sub_id,
                         header->text ? 1 : 0) >= 0;
  if (header->text) {
    ok = Write_Text_Block(stream, header->text) == 0 && ok;
    ok = std::fprintf(stream, "#EOC\n") >= 0 && ok;
  }
  return ok ? 1 : 0;
}

// Frees the header's old name and text first, so it must have been initialised or filled before.
int Read_QXP_Object_Header(FILE* stream, QXP_Object_Header* header) {
  if (header == nullptr) return 0;
  Free_QXP_Object_Header(header);
  Init_QXP_Object_Header(header);
  if (stream == nullptr) return 0;
  int type = 0, id = 0;
  // The %i takes "0x10" as 16 and "16" as 16, which allows both forms of the type.
  if (std::fscanf(stream, " %i%d", &type, &id) != 2) return 0;
  header->type = type;
  header->id = id;
  char* name = Read_QXP_Quoted_Text(stream);
  if (name == nullptr) return 0;
  header->name = name;
  std::string rest;
  // The rest is taken as one line because fscanf would run over the line end and take numbers from
  // the next line when sub-id and flag are absent.
  Read_Whole_Line(stream, rest);
  int sub_id = 0, flag = 0;
  std::sscanf(rest.c_str(), "%i%i", &sub_id, &flag);
  header->sub_id = sub_id;
  if (flag & 1) {
    header->text = Read_Text_Block(stream);
    // An empty text is written as an empty block: it is a text all the same.
    if (header->text == nullptr) header->text = MEM_STRDUP("");
    // The result is not checked, so the header read succeeds whatever this search finds.
    Seek_Keyword_Line(stream, "#EOC", 0);
  }
  return 1;
}
