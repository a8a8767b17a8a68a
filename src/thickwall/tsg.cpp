/*
 * Numbers the leaves of a tree of line sections depth-first and builds a stress table over them.
 * The counting functions and the element look-ups share one rule, that an array of fewer than two
 * pieces makes its owner a leaf, so their numbers agree. Build_TSG_Tree relies on this: it sizes
 * the table by the count, fetches and evaluates each element by number, then sums the entries into
 * the equilibrium residuals.
 */
#include "thickwall/tsg.hpp"

#include <algorithm>
#include <cstddef>

#include "common/memory.hpp"

namespace {

std::int32_t Item_Leaves(const DWQB_Line_Section& item) { return Count_TSG_Leaves(item.pieces); }

}  // namespace

// Recursive through Item_Leaves. An item without pieces counts as 1, so an array of one plain item
// and one with three plain pieces gives 4.
std::int32_t Count_TSG_Leaves(const DWQB_Line_Section_Array* array) {
  if (!array || array->count < 2 || !array->items) return 1;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < array->count; ++i) n += Item_Leaves(array->items[i]);
  return n;
}

std::int32_t Count_TSG_Elements(const DWQB_Line_Section_Array* array, int flattened) {
  if (!array) return 0;
  if (!flattened) return array->count;
  if (array->count < 1 || !array->items) return 0;
  if (array->count == 1) return Item_Leaves(array->items[0]);
  return Count_TSG_Leaves(array);
}

// Skips whole subtrees by their leaf counts. With pieces of 1, 3 and 2 leaves, n = 2 passes the
// first and becomes leaf 1 of the second. The reported number stays 2, counted from the outermost
// item, which is why the recursive call passes null.
DWQB_Line_Section* Find_TSG_Leaf(DWQB_Line_Section* item, std::int32_t n, std::int32_t* number) {
  if (number) *number = 0;
  if (!item) return nullptr;
  const DWQB_Line_Section_Array* sub = item->pieces;
  if (!sub || sub->count < 2 || !sub->items || n < 0 || n >= Count_TSG_Leaves(sub)) return item;
  std::int32_t first = 0;
  for (std::int32_t k = 0; k < sub->count; ++k) {
    const std::int32_t c = Item_Leaves(sub->items[k]);
    if (n < first + c) {
      DWQB_Line_Section* leaf = Find_TSG_Leaf(&sub->items[k], n - first, nullptr);
      if (number) *number = n;
      return leaf;
    }
    first += c;
  }
  return item;
}

DWQB_Line_Section* Get_TSG_Element(const DWQB_Line_Section_Array* array, std::int32_t n, int flattened,
                                   std::int32_t* top, std::int32_t* sub) {
  if (top) *top = n;
  if (sub) *sub = -1;
  if (!array || !array->items) return nullptr;
  if (!flattened) return n >= 0 && n < array->count ? &array->items[n] : nullptr;
  std::int32_t first = 0;
  // A negative n skips the loop and yields null, with *top still equal to n and *sub -1.
  for (std::int32_t k = 0; k < array->count && n >= 0; ++k) {
    DWQB_Line_Section& item = array->items[k];
    const std::int32_t c = Item_Leaves(item);
    if (n < first + c) {
      if (top) *top = k;
      if (!item.pieces) return &item;
      if (item.pieces->count < 2) {
        if (sub) *sub = 0;
        return &item;
      }
      std::int32_t number = 0;
      DWQB_Line_Section* leaf = Find_TSG_Leaf(&item, n - first, &number);
      if (sub) *sub = number;
      return leaf;
    }
    first += c;
  }
  return nullptr;
}

DWQB_Line_Section* Find_TSG_Element(const DWQB_Line_Section_Array* array, std::int32_t n, int flattened,
                                    std::int32_t* top, std::int32_t* sub) {
  return Get_TSG_Element(array, n, flattened, top, sub);
}

int Calc_TSG_Element_Stresses(const double* forces, const DWQB_Line_Section* section, double strength,
                              Partial_Section_Stress* out) {
  return Calc_Partial_Section_Stresses(forces, section, strength, out);
}

int Build_TSG_Tree(const double* forces, const DWQB_Line_Section_Array* array, double strength, TSG_Result** holder,
                   std::int32_t min_capacity, int flattened) {
  if (!holder) return 0;
  if (!forces || !array) return 0;
  const std::int32_t count = Count_TSG_Elements(array, flattened);
  const std::int32_t needed = std::max(count, min_capacity);
  // A block that is too small is replaced, not grown, since its old results are not needed.
  // Clearing the holder keeps it from dangling if the allocation then fails.
  if (*holder && (*holder)->capacity < needed) {
    Free_TSG_Tree(*holder);
    *holder = nullptr;
  }
  if (!*holder) {
    // Header and entries share one allocation, so a single free releases both.
    const std::size_t bytes = sizeof(TSG_Result) + static_cast<std::size_t>(std::max(needed, 0)) * sizeof(Partial_Section_Stress);
    void* block = MEM_CALLOC(1, bytes);
    if (!block) return 0;
    auto* r = static_cast<TSG_Result*>(block);
    r->entries = reinterpret_cast<Partial_Section_Stress*>(static_cast<char*>(block) + sizeof(TSG_Result));
    r->capacity = needed;
    *holder = r;
  }
  TSG_Result& r = **holder;
  r.count = count;
  r.n_cells = array->n_cells;
  r.max_utilisation = 0;
  r.reserved = 0;
  // The residuals start at the negated applied forces and the element flows are added later; a
  // result near zero means equilibrium. For V_z = 100 and flows of 60 and 40 the residual is 0.
  r.residual_vy = -forces[1];
  r.residual_vz = -forces[2];
  r.residual_t = -(forces[3] + forces[6]);
  if (count < 1) return 1;
  for (std::int32_t i = 0; i < count; ++i) {
    const DWQB_Line_Section* e = Get_TSG_Element(array, i, flattened, nullptr, nullptr);
    // The block stays in *holder on this path and still has to be freed by its owner.
    if (!e) return 0;
    Calc_Partial_Section_Stresses(forces, e, strength, &r.entries[i]);
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const Partial_Section_Stress& s = r.entries[i];
    r.residual_vy += s.flow_1;
    r.residual_vz += s.flow_2;
    // Moment of the element flows about the array's reference point plus the element's own
    // torsion. Flow 2 of 50 at a y arm of 2, flow 1 of 30 at a z arm of 1 and torsion 5 add 100 +
    // 5 - 30 = 75.
    r.residual_t += s.flow_2 * (s.y_s - array->y_ref) + s.torsion - s.flow_1 * (s.z_s - array->z_ref);
    if (s.utilisation > r.max_utilisation) r.max_utilisation = s.utilisation;
  }
  return 1;
}

void Free_TSG_Tree(TSG_Result* result) {
  if (result) MEM_FREE(result);
}
