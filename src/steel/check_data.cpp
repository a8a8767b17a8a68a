/*
 * Creates, frees and reads the working record that a check object carries in its data slot.
 * Creation asks the optional lookup for a parent first, because the parent's integer count helps
 * to size the one block that holds all arrays. The record and its block are two allocations
 * released together, while the parent is only referenced. The getters go through the object's slot
 * and pass a missing object or record on as null or code 0.
 */
#include "steel/check_data.hpp"

#include <cstring>

#include "common/memory.hpp"

Check_Data* New_Check_Data(std::int32_t code_number, std::int32_t n_doubles, std::int32_t n_ints,
                           Check_Parent_Lookup lookup) {
  const Check_Parent_Head* parent = lookup ? lookup(code_number) : nullptr;
  const std::int32_t k = parent && parent->count >= 0 ? parent->count : 0;
  auto* r = static_cast<Check_Data*>(MEM_MALLOC(sizeof(Check_Data)));
  if (!r) return nullptr;
  if (n_doubles < 0) n_doubles = 0;
  if (n_ints < 0) n_ints = 0;
  // Doubles come first so that the integers behind them stay aligned. With 3 doubles, 2 ints and a
  // parent count of 4, the block has 48 bytes, ints starts at byte 24 and parent_ints at byte 32.
  const std::size_t doubles = 8 * static_cast<std::size_t>(n_doubles);
  const std::size_t ints = 4 * (static_cast<std::size_t>(n_ints) + static_cast<std::size_t>(k));
  // At least one byte, so that an empty block is still a block.
  void* block = MEM_MALLOC(doubles + ints > 0 ? doubles + ints : 1);
  if (!block) {
    MEM_FREE(r);
    return nullptr;
  }
  std::memset(block, 0, doubles + ints);
  auto* bytes = static_cast<unsigned char*>(block);
  r->code_number = code_number;
  r->n_doubles = n_doubles;
  r->block = block;
  r->n_ints = n_ints;
  r->ints = reinterpret_cast<std::int32_t*>(bytes + doubles);
  r->parent_ints = r->ints + n_ints;
  r->parent = parent;
  return r;
}

void Free_Check_Data(Check_Data* record) {
  if (!record) return;
  MEM_FREE(record->block);
  MEM_FREE(record);
}

Check_Data* Get_Object_Check_Data(void* const* object) {
  return object ? static_cast<Check_Data*>(object[kCheckObjectDataSlot]) : nullptr;
}

const Check_Parent_Head* Get_Check_Data_Parent(void* const* object) {
  const Check_Data* d = Get_Object_Check_Data(object);
  return d ? d->parent : nullptr;
}

std::int32_t Get_Check_Data_Code(void* const* object) {
  const Check_Data* d = Get_Object_Check_Data(object);
  return d ? d->code_number : 0;
}
