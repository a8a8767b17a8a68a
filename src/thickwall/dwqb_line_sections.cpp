// The line sections of the plastic analysis: one record per line (pieces
// for an arc), built over the shear entries of the result tree, with the
// equilibrium correction of the unit shear resultants.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/memory.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Turns the shear entries of the result tree into an array of line section records whose unit
// shear resultants balance. A first visit counts the entries, the array is reused or replaced, and
// a second visit fills one record per entry that has a line. The records are then summed about the
// shear centre, and what the shear sums lack is spread over the lines by area. Header and items
// share one allocation, while arc pieces are separate blocks owned by their records.
struct Build_Context {
  DWQB_Line_Section_Array* array;
  bool failed;
};

int Fill_Next(DWQB_Shear_Entry* entry, void* user) {
  auto* c = static_cast<Build_Context*>(user);
  if (!entry || !entry->line) return 1;
  DWQB_Line_Section_Array* a = c->array;
  if (a->count >= a->capacity) {
    c->failed = true;
    return 0;
  }
  DWQB_Line_Section* r = &a->items[a->count];
  // A reused array still holds the pieces of its last build; the memset below would lose the
  // pointer to them.
  Free_Line_Section_Pieces(r);
  std::memset(r, 0, sizeof *r);
  if (!Fill_Line_Section_Record(entry->line, r)) {
    c->failed = true;
    return 0;
  }
  ++a->count;
  return 1;
}

void Release(DWQB_Line_Section_Array* a) {
  // Runs to capacity, not count, because a smaller rebuild leaves pieces in the slots past the new
  // count.
  for (std::int32_t i = 0; i < a->capacity; ++i) Free_Line_Section_Pieces(&a->items[i]);
  MEM_FREE(a);
}

double Sum_All(DWQB_Line_Section_Array* a) {
  std::memset(a->sums, 0, sizeof a->sums);
  double w = 0.0;
  for (std::int32_t i = 0; i < a->count; ++i) Sum_Line_Section(a, &w, &a->items[i], a->y_ref, a->z_ref);
  return w;
}

void Correct(DWQB_Line_Section* r, const double d[4]) {
  // Sum_Line_Section reads the pieces in place of their parent, so they need the correction too,
  // each by its own area.
  if (r->pieces)
    for (std::int32_t i = 0; i < r->pieces->count; ++i) Correct(&r->pieces->items[i], d);
  r->f_vy_y += d[0] * r->area;
  r->f_vz_y += d[1] * r->area;
  r->f_vy_z += d[2] * r->area;
  r->f_vz_z += d[3] * r->area;
}

}  // namespace

int Build_DWQB_Line_Sections(DWQB_Line_Section_Array** array, std::int32_t min_capacity) {
  if (!array) return 0;
  std::int32_t entries = 0;
  DWQB_Visitor count{};
  count.shear_line = Count_Shear_Lines;
  count.shear_user = &entries;
  Visit_DWQB_Results(&count);
  const std::int32_t needed = entries > min_capacity ? entries : min_capacity;

  DWQB_Line_Section_Array* a = *array;
  if (a && a->capacity < needed) {
    Release(a);
    a = nullptr;
  }
  if (!a) {
    const std::size_t bytes = sizeof(DWQB_Line_Section_Array) + static_cast<std::size_t>(needed) * sizeof(DWQB_Line_Section);
    a = static_cast<DWQB_Line_Section_Array*>(MEM_MALLOC(bytes));
    *array = a;
    if (!a) return 0;
    // Zeroed piece pointers let Fill_Next and Release free slots that were never filled.
    std::memset(a, 0, bytes);
    a->items = reinterpret_cast<DWQB_Line_Section*>(a + 1);
    a->capacity = needed;
  }
  *array = a;
  a->count = 0;
  Build_Context c{a, false};
  DWQB_Visitor fill{};
  fill.shear_line = Fill_Next;
  fill.shear_user = &c;
  Visit_DWQB_Results(&fill);
  // The array stays with the caller even on failure, holding the records filled so far.
  if (c.failed) return 0;

  a->n_cells = Current_Profile().n_cells;
  const double* sc = DWQB_Section_Shear_Centre();
  a->y_ref = sc ? sc[0] : 0.0;
  a->z_ref = sc ? sc[1] : 0.0;
  const double W = Sum_All(a);
  const double* s = a->sums;
  if (W > 0.0 && (std::fabs(1 - s[0]) > 1e-5 || std::fabs(1 - s[5]) > 1e-5 || std::fabs(s[1]) > 1e-5 ||
                  std::fabs(s[4]) > 1e-5)) {
    // Adding d times area to every line moves a sum by d times W: with s[0] = 0.98 and W = 50,
    // d[0] is 0.0004 and the total gains 0.02.
    const double d[4] = {(1 - s[0]) / W, -s[1] / W, -s[4] / W, (1 - s[5]) / W};
    for (std::int32_t i = 0; i < a->count; ++i) Correct(&a->items[i], d);
    Sum_All(a);
  }
  return 1;
}

std::int32_t Sort_DWQB_Line_Sections(DWQB_Line_Section_Array* a) {
  if (!a) return 0;
  if (a->count >= 2) std::qsort(a->items, static_cast<std::size_t>(a->count), sizeof(DWQB_Line_Section), Compare_Line_Section_Ids);
  return a->count;
}

void Free_DWQB_Line_Sections(DWQB_Line_Section_Array* a) {
  if (a) Release(a);
}

int Fill_DWQB_Line_Section(const DWQB_Line* line, DWQB_Line_Section* record) {
  if (!record) return 0;
  std::memset(record, 0, sizeof *record);
  if (!line) return 0;
  return Fill_Line_Section_Record(line, record);
}

void Free_DWQB_Line_Section_Pieces(DWQB_Line_Section* record) { Free_Line_Section_Pieces(record); }
