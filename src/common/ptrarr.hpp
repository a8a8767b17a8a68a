#pragma once
// Growable arrays of untyped item pointers.
//
// The array owns only its slot block, never the items: removing, clearing
// or deleting never frees an item.  Slots count..capacity-1 are always null.
// Negative indexes are refused; allocation failures leave the array as it
// was and show in the result (null or 0).

struct PtrArr {
  void** items;  // capacity slots, null when capacity is 0
  int count;     // slots in use; null items are allowed
  int capacity;  // slots allocated
};

// Comparator of two items (PtrArr_Sort).
using PtrArr_Item_Cmp = int (*)(const void* a, const void* b);
// Predicate on an item and the key (PtrArr_Find): non-zero for a match.
using PtrArr_Pred = int (*)(const void* item, const void* key);
// Comparator of the address of a slot (a void* const*) and the address of
// the key pointer (PtrArr_Find_Cmp, PtrArr_Bsearch): negative when the item
// lies before the key, 0 when equal.
using PtrArr_Addr_Cmp = int (*)(const void* item_address, const void* key_address);

PtrArr* PtrArr_New(int n);
int PtrArr_Init(PtrArr* array, int n);
void PtrArr_Clear(PtrArr* array);
void PtrArr_Delete(PtrArr* array);
int PtrArr_Resize(PtrArr* array, int n);
int PtrArr_Count(const PtrArr* array);
int PtrArr_Capacity(const PtrArr* array);
void* PtrArr_Get(const PtrArr* array, int i);
// Stores at i (growing to max(i + 1, capacity + 10) slots when needed);
// returns the item slot i held before.
void* PtrArr_Set(PtrArr* array, int i, void* item);
// Inserts at i, shifting the later items up; i >= count stores like Set.
void* PtrArr_Insert(PtrArr* array, int i, void* item);
void* PtrArr_Remove(PtrArr* array, int i);
// Not stable, not re-entrant; null items go last.
void PtrArr_Sort(PtrArr* array, PtrArr_Item_Cmp cmp);
void* PtrArr_Find(const PtrArr* array, const void* key, PtrArr_Pred pred, int* index);
void* PtrArr_Find_Cmp(const PtrArr* array, const void* key, PtrArr_Addr_Cmp cmp, int* index);
// Binary search in an array sorted by cmp: the equal item and its index, or
// null and the index at which the key would be inserted.
void* PtrArr_Bsearch(const PtrArr* array, const void* key, PtrArr_Addr_Cmp cmp, int* index);
