/*
 * Keeps item pointers in a slot block that grows on demand and offers access by index, insertion,
 * removal, sorting and searching. Set and Insert ask Ensure for room; Ensure picks the new size
 * and Grow_To resizes the block and zero-fills the added slots. Because free slots are kept null,
 * storing past the end leaves null items in the gap. The binary search relies on the array already
 * being ordered by the comparator it is given, whereas the two linear searches accept any order.
 */
#include "common/ptrarr.hpp"

#include <cstdlib>
#include <cstring>

#include "common/memory.hpp"

namespace {

const char kSource[] = "ptrarr";
const char kTag[] = "null";

// Resizes the slot block to n slots (n >= 1), zero-filling new slots.
bool Grow_To(PtrArr* a, int n) {
  void* block = Mem_Realloc(kSource, __LINE__, kTag, a->items,
                            static_cast<std::size_t>(n) * sizeof(void*));
  // The fields change only after the allocation has succeeded, so a failed call leaves items,
  // count and capacity as they were.
  if (block == nullptr) return false;
  a->items = static_cast<void**>(block);
  if (n > a->capacity)
    std::memset(a->items + a->capacity, 0,
                static_cast<std::size_t>(n - a->capacity) * sizeof(void*));
  a->capacity = n;
  return true;
}

// Makes room for `needed` slots by the growth rule.
bool Ensure(PtrArr* a, int needed) {
  if (needed <= a->capacity) return true;
  // Growing by at least 10 slots spares a reallocation on every append. With capacity 10, storing
  // at index 10 needs 11 slots and gets 20, while storing at index 25 needs 26 and gets exactly
  // 26.
  int n = a->capacity + 10;
  if (needed > n) n = needed;
  return Grow_To(a, n);
}

// qsort has no context argument, so Sort_Adapter picks up the caller's comparator here while a
// sort runs.
PtrArr_Item_Cmp g_sort_cmp = nullptr;

int Sort_Adapter(const void* pa, const void* pb) {
  const void* a = *static_cast<void* const*>(pa);
  const void* b = *static_cast<void* const*>(pb);
  // Nulls are settled before the caller's comparator is reached, so it never receives a null item.
  if (a == nullptr && b == nullptr) return 0;
  if (a == nullptr) return 1;
  if (b == nullptr) return -1;
  return g_sort_cmp(a, b);
}

}  // namespace

PtrArr* PtrArr_New(int n) {
  auto* a = static_cast<PtrArr*>(Mem_Malloc(kSource, __LINE__, kTag, sizeof(PtrArr)));
  if (a == nullptr) return nullptr;
  if (!PtrArr_Init(a, n)) {
    Mem_Free(kSource, __LINE__, kTag, a);
    return nullptr;
  }
  return a;
}

int PtrArr_Init(PtrArr* array, int n) {
  array->items = nullptr;
  array->count = 0;
  array->capacity = 0;
  if (n >= 1) {
    void* block = Mem_Malloc(kSource, __LINE__, kTag, static_cast<std::size_t>(n) * sizeof(void*));
    if (block == nullptr) return 0;
    std::memset(block, 0, static_cast<std::size_t>(n) * sizeof(void*));
    array->items = static_cast<void**>(block);
    array->capacity = n;
  }
  return 1;
}

void PtrArr_Clear(PtrArr* array) {
  if (array == nullptr) return;
  Mem_Free(kSource, __LINE__, kTag, array->items);
  array->items = nullptr;
  array->count = 0;
  array->capacity = 0;
}

// Counterpart of PtrArr_New, since it frees the struct too; an array set up with PtrArr_Init in
// the caller's own storage must be emptied with PtrArr_Clear instead.
void PtrArr_Delete(PtrArr* array) {
  if (array == nullptr) return;
  PtrArr_Clear(array);
  Mem_Free(kSource, __LINE__, kTag, array);
}

int PtrArr_Resize(PtrArr* array, int n) {
  if (n < 1) {
    PtrArr_Clear(array);
    return 1;
  }
  int old_count = array->count;
  if (n < array->capacity) {
    // Keep the invariant before the block shrinks.
    if (old_count > n) old_count = n;
    void* block = Mem_Realloc(kSource, __LINE__, kTag, array->items,
                              static_cast<std::size_t>(n) * sizeof(void*));
    if (block == nullptr) return 0;
    array->items = static_cast<void**>(block);
    array->capacity = n;
    array->count = old_count;
    return 1;
  }
  if (!Grow_To(array, n)) return 0;
  return 1;
}

int PtrArr_Count(const PtrArr* array) { return array != nullptr ? array->count : 0; }

int PtrArr_Capacity(const PtrArr* array) { return array != nullptr ? array->capacity : 0; }

void* PtrArr_Get(const PtrArr* array, int i) {
  if (array == nullptr || i < 0 || i >= array->count) return nullptr;
  return array->items[i];
}

void* PtrArr_Set(PtrArr* array, int i, void* item) {
  if (array == nullptr || i < 0) return nullptr;
  if (!Ensure(array, i + 1)) return nullptr;
  void* old = i < array->count ? array->items[i] : nullptr;
  array->items[i] = item;
  if (i >= array->count) array->count = i + 1;
  return old;
}

void* PtrArr_Insert(PtrArr* array, int i, void* item) {
  if (array == nullptr || i < 0) return nullptr;
  if (i >= array->count) {
    if (!Ensure(array, i + 1)) return nullptr;
    array->items[i] = item;
    array->count = i + 1;
    return item;
  }
  if (!Ensure(array, array->count + 1)) return nullptr;
  // The source and target ranges overlap, hence memmove. Inserting at 1 into 4 items moves 3
  // pointers up by one.
  std::memmove(array->items + i + 1, array->items + i,
               static_cast<std::size_t>(array->count - i) * sizeof(void*));
  array->items[i] = item;
  ++array->count;
  return item;
}

void* PtrArr_Remove(PtrArr* array, int i) {
  if (array == nullptr || i < 0 || i >= array->count) return nullptr;
  void* item = array->items[i];
  std::memmove(array->items + i, array->items + i + 1,
               static_cast<std::size_t>(array->count - i - 1) * sizeof(void*));
  --array->count;
  // The last slot still holds a copy of the shifted pointer; nulling it keeps the free slots null.
  array->items[array->count] = nullptr;
  return item;
}

void PtrArr_Sort(PtrArr* array, PtrArr_Item_Cmp cmp) {
  if (array == nullptr || cmp == nullptr || array->count < 2) return;
  PtrArr_Item_Cmp saved = g_sort_cmp;
  g_sort_cmp = cmp;
  std::qsort(array->items, static_cast<std::size_t>(array->count), sizeof(void*), Sort_Adapter);
  g_sort_cmp = saved;
}

void* PtrArr_Find(const PtrArr* array, const void* key, PtrArr_Pred pred, int* index) {
  int n = PtrArr_Count(array);
  for (int i = 0; i < n; ++i) {
    if (pred(array->items[i], key)) {
      if (index != nullptr) *index = i;
      return array->items[i];
    }
  }
  if (index != nullptr) *index = n;
  return nullptr;
}

void* PtrArr_Find_Cmp(const PtrArr* array, const void* key, PtrArr_Addr_Cmp cmp, int* index) {
  int n = PtrArr_Count(array);
  for (int i = 0; i < n; ++i) {
    if (cmp(&array->items[i], &key) == 0) {
      if (index != nullptr) *index = i;
      return array->items[i];
    }
  }
  if (index != nullptr) *index = n;
  return nullptr;
}

void* PtrArr_Bsearch(const PtrArr* array, const void* key, PtrArr_Addr_Cmp cmp, int* index) {
  int dummy = 0;
  if (index == nullptr) index = &dummy;
  int n = PtrArr_Count(array);
  if (n < 1) {
    *index = 0;
    return nullptr;
  }
  // The last item is tested first, so a key that belongs at the end costs one comparison and gets
  // index n.
  int c = cmp(&array->items[n - 1], &key);
  if (c == 0) {
    *index = n - 1;
    return array->items[n - 1];
  }
  if (c < 0) {
    *index = n;
    return nullptr;
  }
  c = cmp(&array->items[0], &key);
  if (c == 0) {
    *index = 0;
    return array->items[0];
  }
  if (c > 0) {
    *index = 0;
    return nullptr;
  }
  // The key now lies strictly between the first and last items. For 10, 20, 30, 40 and key 25, mid
  // 2 gives hi = 2, mid 1 gives lo = 2, and the loop ends with insertion index 2.
  int lo = 0, hi = n;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    c = cmp(&array->items[mid], &key);
    if (c == 0) {
      *index = mid;
      return array->items[mid];
    }
    if (c > 0) {
      if (mid <= lo) break;
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  *index = lo;
  return nullptr;
}
