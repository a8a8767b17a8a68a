#pragma once
// Heap blocks of the program.
//
// Two thin layers:
//  - the tracked wrappers Mem_Malloc ... Mem_Free take the calling source
//    file, line and a tag text (the allocating expression) in front of the
//    usual arguments; they perform the plain run-time operation and report
//    failure only through a null result.  Call them through the MEM_* macros,
//    which fill in the call site.
//  - the counted family (Mem_Realloc_Counted ... Mem_Free_Null) adds a
//    settable extra size to every request, counts the live blocks it handed
//    out and ends the program with "Speicher nicht aussreichend!" when memory
//    runs out.
//
// Single-threaded: the counters are plain globals.

#include <cstddef>

// Tracked wrappers ----------------------------------------------------------

void* Mem_Malloc(const char* source, int line, const char* tag, std::size_t size);
void* Mem_Calloc(const char* source, int line, const char* tag, std::size_t count,
                 std::size_t size);
// Old block untouched when the answer is null.
void* Mem_Realloc(const char* source, int line, const char* tag, void* block,
                  std::size_t size);
// Null for a null text.
char* Mem_Strdup(const char* source, int line, const char* tag, const char* text);
void Mem_Free(const char* source, int line, const char* tag, void* block);

#define MEM_MALLOC(size) Mem_Malloc(__FILE__, __LINE__, #size, (size))
#define MEM_CALLOC(count, size) \
  Mem_Calloc(__FILE__, __LINE__, #count ", " #size, (count), (size))
#define MEM_REALLOC(block, size) \
  Mem_Realloc(__FILE__, __LINE__, #block ", " #size, (block), (size))
#define MEM_STRDUP(text) Mem_Strdup(__FILE__, __LINE__, #text, (text))
#define MEM_FREE(block) Mem_Free(__FILE__, __LINE__, #block, (block))

// Counted family ------------------------------------------------------------

// Extra bytes added to every counted request (not to Mem_Strdup_Counted);
// negative values store 0.  Returns the stored value.
int Set_Alloc_Extra(int n);
int Get_Alloc_Extra();
void Reset_Live_Alloc_Count();
int Get_Live_Alloc_Count();

// Resizes block (null: a new one) to size + extra bytes; a total of 0 gives
// null and touches nothing.  zero != 0 clears the whole result.  A new block
// counts one live block.  Out of memory ends the program.
void* Mem_Realloc_Counted(void* block, std::size_t size, int zero);
// New zero-filled block of size + extra bytes, counted.
void* Mem_Calloc_Counted(std::size_t size);
// One block of n row pointers followed by n*m doubles (not initialised),
// rows[i][j] addressing row i, column j.  Null for n or m of 0 or below.
double** Mem_Alloc_2D_Counted(void* block, int n, int m);
// Counted copy (no extra size); null for a null text or when memory runs out.
char* Mem_Strdup_Counted(const char* text);
// Resizes *holder to n doubles (+ extra bytes) and copies n values of source.
void Mem_Copy_Double_Array(int n, double** holder, const double* source);
// Frees *holder when it is not null, counts one block less, sets it to null.
void Mem_Free_Null(void** holder);
template <class T>
inline void Mem_Free_Null(T** holder) {
  void* p = *holder;
  Mem_Free_Null(&p);
  *holder = static_cast<T*>(p);
}
// A null pointer ends the program like an exhausted request.
void Check_Alloc(const void* pointer);
// Shows "Speicher nicht aussreichend!" and ends the process with code 0.
[[noreturn]] void Exit_Out_Of_Memory();
