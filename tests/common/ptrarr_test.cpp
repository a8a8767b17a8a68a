/*
 * Drives a growable array of untyped pointers through storing, inserting, removing, resizing,
 * sorting and searching. The items are addresses of local variables, so clearing or deleting an
 * array must release only its own storage. The callbacks follow different conventions: sorting and
 * plain finding hand over the items themselves, while the comparator searches hand over addresses
 * of pointers. A callback written for one convention reads wrong memory under the other.
 */
#include "common/ptrarr.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Has no null check, so the sort must keep null items away from it.
int Str_Cmp(const void* a, const void* b) {
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// Items are ints; the comparator gets the addresses of the slot and the key.
int Int_Addr_Cmp(const void* item_address, const void* key_address) {
  int item = **static_cast<int* const*>(item_address);
  int key = **static_cast<int* const*>(key_address);
  return item < key ? -1 : item > key ? 1 : 0;
}

// Returns nonzero for a match, the reverse of a comparator, where 0 means equal.
int Is_Equal(const void* item, const void* key) {
  return *static_cast<const int*>(item) == *static_cast<const int*>(key);
}

TEST(PtrArr, SetGrowsByTheGrowthRule) {
  PtrArr* a = PtrArr_New(0);
  ASSERT_NE(a, nullptr);
  int v = 1;
  // Storing at index 25 of an empty array makes the count 26 and fills slots 0 to 24 with null.
  // The null result means that no item was replaced.
  EXPECT_EQ(PtrArr_Set(a, 25, &v), nullptr);
  EXPECT_EQ(PtrArr_Capacity(a), 26);
  EXPECT_EQ(PtrArr_Count(a), 26);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(PtrArr_Get(a, i), nullptr);
  EXPECT_EQ(PtrArr_Get(a, 25), &v);
  EXPECT_EQ(PtrArr_Set(a, 25, nullptr), &v);  // returns the replaced item
  EXPECT_EQ(PtrArr_Set(a, -1, &v), nullptr);
  EXPECT_EQ(PtrArr_Get(a, -1), nullptr);
  EXPECT_EQ(PtrArr_Get(a, 26), nullptr);
  PtrArr_Delete(a);

  PtrArr b;
  ASSERT_EQ(PtrArr_Init(&b, 10), 1);
  PtrArr_Set(&b, 0, &v);
  PtrArr_Set(&b, 1, &v);
  PtrArr_Set(&b, 3, &v);
  // The capacity stays at 10 because the indexes fit. The count is the highest stored index plus
  // one, so the gap at 2 is counted.
  EXPECT_EQ(PtrArr_Capacity(&b), 10);
  EXPECT_EQ(PtrArr_Count(&b), 4);
  EXPECT_EQ(PtrArr_Get(&b, 2), nullptr);
  PtrArr_Clear(&b);
  EXPECT_EQ(PtrArr_Count(&b), 0);
  EXPECT_EQ(b.items, nullptr);
}

TEST(PtrArr, InsertIntoFullArrayShiftsAndRemoveNullsTheLastSlot) {
  PtrArr a;
  PtrArr_Init(&a, 10);
  // The values stay uninitialised because only their addresses are stored and compared.
  int v[11];
  for (int i = 0; i < 10; ++i) PtrArr_Set(&a, i, &v[i]);
  EXPECT_EQ(PtrArr_Insert(&a, 0, &v[10]), &v[10]);
  EXPECT_EQ(PtrArr_Capacity(&a), 20);
  EXPECT_EQ(PtrArr_Count(&a), 11);
  EXPECT_EQ(PtrArr_Get(&a, 0), &v[10]);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PtrArr_Get(&a, i + 1), &v[i]);

  EXPECT_EQ(PtrArr_Remove(&a, 10), &v[9]);
  // Reads the raw slot, since PtrArr_Get returns null past the count and would hide a stale
  // pointer.
  EXPECT_EQ(a.items[10], nullptr);
  EXPECT_EQ(PtrArr_Remove(&a, 0), &v[10]);
  EXPECT_EQ(PtrArr_Get(&a, 0), &v[0]);
  EXPECT_EQ(PtrArr_Count(&a), 9);
  EXPECT_EQ(a.items[9], nullptr);
  // Two removals have brought the count from 11 to 9, so index 9 is now just outside.
  EXPECT_EQ(PtrArr_Remove(&a, 9), nullptr);

  EXPECT_EQ(PtrArr_Resize(&a, 3), 1);
  EXPECT_EQ(PtrArr_Count(&a), 3);
  EXPECT_EQ(PtrArr_Capacity(&a), 3);
  EXPECT_EQ(PtrArr_Resize(&a, 0), 1);
  EXPECT_EQ(PtrArr_Capacity(&a), 0);
  PtrArr_Clear(&a);
}

TEST(PtrArr, SortPutsNullItemsLast) {
  PtrArr a;
  PtrArr_Init(&a, 0);
  char b[] = "B", c[] = "A";
  PtrArr_Set(&a, 0, b);
  PtrArr_Set(&a, 1, nullptr);
  PtrArr_Set(&a, 2, c);
  PtrArr_Sort(&a, Str_Cmp);
  EXPECT_EQ(PtrArr_Get(&a, 0), c);
  EXPECT_EQ(PtrArr_Get(&a, 1), b);
  EXPECT_EQ(PtrArr_Get(&a, 2), nullptr);
  PtrArr_Clear(&a);
}

TEST(PtrArr, FindAndBinarySearch) {
  PtrArr a;
  PtrArr_Init(&a, 0);
  int index = -7;
  int key = 15;
  EXPECT_EQ(PtrArr_Find(&a, &key, Is_Equal, &index), nullptr);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(PtrArr_Bsearch(&a, &key, Int_Addr_Cmp, &index), nullptr);
  EXPECT_EQ(index, 0);

  int v[3] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) PtrArr_Set(&a, i, &v[i]);
  // For a missing key the index is where it would be inserted: 15 gives 1, and 35 gives 3, the
  // count.
  struct Case {
    int key;
    bool found;
    int index;
  } cases[] = {{5, false, 0},  {10, true, 0}, {15, false, 1}, {20, true, 1},
               {25, false, 2}, {30, true, 2}, {35, false, 3}};
  for (const Case& c : cases) {
    int k = c.key;
    void* got = PtrArr_Bsearch(&a, &k, Int_Addr_Cmp, &index);
    EXPECT_EQ(got != nullptr, c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  key = 20;
  EXPECT_EQ(PtrArr_Find(&a, &key, Is_Equal, &index), &v[1]);
  EXPECT_EQ(index, 1);
  key = 30;
  EXPECT_EQ(PtrArr_Find_Cmp(&a, &key, Int_Addr_Cmp, &index), &v[2]);
  EXPECT_EQ(index, 2);
  key = 99;
  EXPECT_EQ(PtrArr_Find_Cmp(&a, &key, Int_Addr_Cmp, &index), nullptr);
  // A failed linear search leaves the index at the count.
  EXPECT_EQ(index, 3);
  PtrArr_Clear(&a);
}

}  // namespace
