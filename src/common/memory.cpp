/*
 * Hands out heap blocks in two layers: plain wrappers that ignore their call-site arguments, and a
 * counted family built on them. The counted calls share two globals, the extra size and the number
 * of live blocks. A block counts once, when it is first allocated; resizing keeps the number and
 * Mem_Free_Null lowers it, so counted blocks have to be released there. A failed resize or
 * zero-filled request ends the program through the message output.
 */
#include "common/memory.hpp"

#include <cstdlib>
#include <cstring>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"

// The tracked layer -------------------------------------------------------

void* Mem_Malloc(const char*, int, const char*, std::size_t size) {
  return std::malloc(size);
}

void* Mem_Calloc(const char*, int, const char*, std::size_t count, std::size_t size) {
  return std::calloc(count, size);
}

void* Mem_Realloc(const char*, int, const char*, void* block, std::size_t size) {
  return std::realloc(block, size);
}

char* Mem_Strdup(const char*, int, const char*, const char* text) {
  if (text == nullptr) return nullptr;
  std::size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy != nullptr) std::memcpy(copy, text, n);
  return copy;
}

void Mem_Free(const char*, int, const char*, void* block) { std::free(block); }

// The counted family ------------------------------------------------------

namespace {
const char kSource[] = "tavo";
const char kTag[] = "null";
int Alloc_Extra_Size = 0;
int Live_Alloc_Count = 0;

std::size_t Extra() { return static_cast<std::size_t>(Alloc_Extra_Size); }
}  // namespace

int Set_Alloc_Extra(int n) {
  Alloc_Extra_Size = n < 0 ? 0 : n;
  return Alloc_Extra_Size;
}

int Get_Alloc_Extra() { return Alloc_Extra_Size; }

// Only the number changes: a block handed out before the reset still lowers the count when it is
// freed later.
void Reset_Live_Alloc_Count() { Live_Alloc_Count = 0; }

int Get_Live_Alloc_Count() { return Live_Alloc_Count; }

void Exit_Out_Of_Memory() {
  // The text is fixed: showing it must not ask the allocator for memory.
  Message_Out_Fixed("Speicher nicht aussreichend!"_cp);
  std::exit(0);
}

void Check_Alloc(const void* pointer) {
  if (pointer == nullptr) Exit_Out_Of_Memory();
}

// The resize may move the block, so the old pointer is stale once a new one comes back. With size
// 24 and 8 extra bytes, 32 are requested.
void* Mem_Realloc_Counted(void* block, std::size_t size, int zero) {
  std::size_t total = Extra() + size;
  if (total == 0) return nullptr;
  void* result = Mem_Realloc(kSource, __LINE__, kTag, block, total);
  if (result == nullptr) Exit_Out_Of_Memory();
  if (zero) std::memset(result, 0, total);
  if (block == nullptr) ++Live_Alloc_Count;
  return result;
}

void* Mem_Calloc_Counted(std::size_t size) {
  std::size_t total = Extra() + size;
  // A zero-byte request still hands out a block that can be freed.
  void* result = Mem_Calloc(kSource, __LINE__, kTag, 1, total == 0 ? 1 : total);
  if (result == nullptr) Exit_Out_Of_Memory();
  ++Live_Alloc_Count;
  return result;
}

double** Mem_Alloc_2D_Counted(void* block, int n, int m) {
  if (n <= 0 || m <= 0) return nullptr;
  std::size_t rows = static_cast<std::size_t>(n);
  std::size_t cols = static_cast<std::size_t>(m);
  // With 8-byte pointers and doubles, n = 2 and m = 3 take 16 + 48 = 64 bytes plus the extra size.
  std::size_t total = Extra() + rows * sizeof(double*) + sizeof(double) * rows * cols;
  void* result = Mem_Realloc(kSource, __LINE__, kTag, block, total);
  if (result == nullptr) Exit_Out_Of_Memory();
  if (block == nullptr) ++Live_Alloc_Count;
  double** row = static_cast<double**>(result);
  double* values = reinterpret_cast<double*>(row + rows);
  // Row pointers are rewritten on each call, since a resize may move the block and a new n shifts
  // where the values begin.
  for (std::size_t i = 0; i < rows; ++i) row[i] = values + i * cols;
  return row;
}

char* Mem_Strdup_Counted(const char* text) {
  char* copy = Mem_Strdup(kSource, __LINE__, kTag, text);
  if (copy != nullptr) ++Live_Alloc_Count;
  return copy;
}

// An n below 0 counts as 0. The source has to lie outside *holder, because the resize may move the
// old block before the copy reads from it.
void Mem_Copy_Double_Array(int n, double** holder, const double* source) {
  std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::size_t total = Extra() + sizeof(double) * count;
  double* block = *holder;
  if (total == 0) {
    // Nothing to hold: release what was there.
    if (block != nullptr) Mem_Free_Null(holder);
    return;
  }
  void* result = Mem_Realloc(kSource, __LINE__, kTag, block, total);
  if (result == nullptr) Exit_Out_Of_Memory();
  if (block == nullptr) ++Live_Alloc_Count;
  double* values = static_cast<double*>(result);
  // A null source only resizes; values added by growing stay uninitialised.
  if (count > 0 && source != nullptr) std::memcpy(values, source, sizeof(double) * count);
  *holder = values;
}

void Mem_Free_Null(void** holder) {
  if (holder == nullptr || *holder == nullptr) return;
  Mem_Free(kSource, __LINE__, kTag, *holder);
  --Live_Alloc_Count;
  *holder = nullptr;
}
