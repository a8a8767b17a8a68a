#pragma once
// The working record of a check object of the member checks: the number of
// its design code, one block of doubles and integers sized when the record
// is made, and the parent whose integer count it mirrors.

#include <cstdint>

// The head of a parent object: its third 32-bit field is its integer count.
struct Check_Parent_Head {
  std::int32_t field0;
  std::int32_t field1;
  std::int32_t count;
};

struct Check_Data {
  std::int32_t code_number;
  std::int32_t n_doubles;           // never negative
  void* block;                      // doubles, then ints, then the parent-mirror ints (owned)
  std::int32_t n_ints;              // never negative
  std::int32_t* ints;               // right after the doubles
  std::int32_t* parent_ints;        // right after the ints, as many as the parent's count
  const Check_Parent_Head* parent;  // not owned; null without one
};

using Check_Parent_Lookup = const Check_Parent_Head* (*)(std::int32_t code_number);

// A zeroed record; null when memory runs out.  Negative counts count as 0; a
// parent with a negative count is kept without mirror ints.
Check_Data* New_Check_Data(std::int32_t code_number, std::int32_t n_doubles, std::int32_t n_ints,
                           Check_Parent_Lookup lookup);
void Free_Check_Data(Check_Data* record);

// A check object is a row of pointers; its eleventh holds its check data.
inline constexpr int kCheckObjectDataSlot = 10;
Check_Data* Get_Object_Check_Data(void* const* object);
const Check_Parent_Head* Get_Check_Data_Parent(void* const* object);
std::int32_t Get_Check_Data_Code(void* const* object);
