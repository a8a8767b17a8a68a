// Initialisation of the section design record and the allocation and release
// of its load and result arrays.

#include "rcdesign/section_design_record.hpp"

#include <cstddef>
#include <cstring>

#include "common/memory.hpp"

namespace {

// Brings a section design record to its start values and manages the memory of its load and result
// arrays. Resetting clears whole runs of neighbouring fields and puts back the ones that must
// survive, so it depends on the field order of the record. The allocators return -1 on success and
// 1 on failure, so a plain test for nonzero cannot tell them apart. The release functions null the
// pointer, which makes a second call harmless; only Free_Design_Loads also resets the load counts.
constexpr const char* kSource = "calc_15";
constexpr const char* kTag = "null";

// Zeroes the bytes of the fields first .. last (both included).
template <typename First, typename Last>
void Zero_Range(First* first, Last* last) {
  char* a = reinterpret_cast<char*>(first);
  char* b = reinterpret_cast<char*>(last) + sizeof(Last);
  std::memset(a, 0, static_cast<std::size_t>(b - a));
}

void Reset_Section_And_Options(Section_Design_Record* rec) {
  // section group: everything after design_type up to the net options
  Zero_Range(&rec->confined_member, &rec->force_transformation);

  // options from task to fatigue_strength_stirrups; the check load sets in
  // that range and a few fields are kept
  const Load_Set crack = rec->crack_loads, fatigue = rec->fatigue_loads,
                 stress = rec->stress_loads, water = rec->water_loads, fire = rec->fire_loads;
  // These six values come back as the caller left them; no function here gives them a start value.
  const int32_t limit_given = rec->stress_concrete_limit_given;
  const double alpha = rec->alpha;
  const int32_t joint_only = rec->joint_only;
  const double temp_override = rec->fire_temp_override;
  const int32_t method_off = rec->fire_method_off;
  const int32_t spare_2 = rec->spare_fire_option_2;

  // The range ends just before results, so the result pointer and its capacity survive. The load
  // sets inside it are copied before and restored after, otherwise their arrays would be lost
  // without being released.
  Zero_Range(&rec->task, &rec->fatigue_strength_stirrups);

  rec->crack_loads = crack;
  rec->fatigue_loads = fatigue;
  rec->stress_loads = stress;
  rec->water_loads = water;
  rec->fire_loads = fire;
  rec->stress_concrete_limit_given = limit_given;
  rec->alpha = alpha;
  rec->joint_only = joint_only;
  rec->fire_temp_override = temp_override;
  rec->fire_method_off = method_off;
  rec->spare_fire_option_2 = spare_2;

  // Cleared fields would mean checking without raising the reinforcement, so these modes need an
  // explicit 1.
  rec->crack_design_mode = 1;
  rec->fatigue_increase_mode = 1;
  rec->stress_design_mode = 1;
  rec->water_design_mode = 1;
  // The kept flag drives all five switches: with 1 the stress check starts switched on with the
  // main loads, with 0 it stays off.
  rec->stress_check = limit_given;
  rec->stress_steel_check = limit_given;
  rec->stress_concrete_check = limit_given;
  rec->stress_uncracked = limit_given;
  rec->stress_bar_model = limit_given;
}

// Drops the pointers without releasing them; an array still held here has to be freed before.
void Clear_Load_Set(Load_Set* set) {
  set->n_bar = 0;
  set->bar = nullptr;
  set->n_surface = 0;
  set->surface = nullptr;
}

}  // namespace

void Preset_Load_Design_Result(Load_Design_Result* result) {
  std::memset(result, 0, sizeof(*result));
  // Must follow the memset, which would wipe the -1 values.
  for (double& v : result->shear_interaction) v = -1.0;
}

void Init_Section_Design_Record(Section_Design_Record* rec) {
  Reset_Section_And_Options(rec);
  Clear_Load_Set(&rec->crack_loads);
  Clear_Load_Set(&rec->fatigue_loads);
  Clear_Load_Set(&rec->stress_loads);
  Clear_Load_Set(&rec->water_loads);
  Clear_Load_Set(&rec->fire_loads);
  for (int32_t& v : rec->reserved_ints) v = 0;
  // The double of each group is left as it was.
  for (Reserved_Group& g : rec->reserved_groups) g.first = g.second = 0;
  for (int32_t& v : rec->reserved_ints_2) v = 0;
  // Only the first character is set, so a line reads as empty while its other bytes remain.
  for (auto& line : rec->text_block_a) line[0] = '\0';
  for (auto& line : rec->text_block_b) line[0] = '\0';
  for (auto& line : rec->text_block_c) line[0] = '\0';
  rec->n_text_lines_d = 0;
  for (auto& line : rec->text_block_d) line[0] = '\0';
}

// Unlike Init_Section_Design_Record this leaves the check load sets with their arrays in place.
Section_Design_Record* Reset_Section_Design_Options(Section_Design_Record* rec) {
  Reset_Section_And_Options(rec);
  return rec;
}

// The old loads go first, so they are lost even when the allocation fails; the caller must then
// set its count to 0. *bar must be null or a valid array on entry. New loads have load_factor 0
// until filled in.
int Alloc_Bar_Design_Loads(Bar_Design_Load** bar, int n) {
  Free_Bar_Design_Loads(bar);
  // n = 0 or a negative n still gives one element, so success always means a non-null pointer.
  const std::size_t count = n > 1 ? static_cast<std::size_t>(n) : 1;
  auto* p = static_cast<Bar_Design_Load*>(
      Mem_Calloc(kSource, 7919, kTag, count, sizeof(Bar_Design_Load)));
  if (p == nullptr) return 1;
  *bar = p;
  return -1;
}

int Alloc_Surface_Design_Loads(Surface_Design_Load** surface, int n) {
  Free_Surface_Design_Loads(surface);
  const std::size_t count = n > 1 ? static_cast<std::size_t>(n) : 1;
  auto* p = static_cast<Surface_Design_Load*>(
      Mem_Calloc(kSource, 7943, kTag, count, sizeof(Surface_Design_Load)));
  if (p == nullptr) return 1;
  *surface = p;
  return -1;
}

int Alloc_Load_Design_Results(Load_Design_Result** results, int32_t* capacity, int n) {
  const int count = n > 1 ? n : 1;
  // Each result is preset (cleared) below: the block itself need not be.
  const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(Load_Design_Result);
  // Dividing back detects a product that wrapped where size_t is 32 bits wide, before too small a
  // block is requested.
  if (bytes / sizeof(Load_Design_Result) != static_cast<std::size_t>(count)) return 1;
  auto* p = static_cast<Load_Design_Result*>(Mem_Malloc(kSource, 7966, kTag, bytes));
  if (p == nullptr) return 1;
  // The new block is complete before the old one is released, and the failure returns above leave
  // the old array untouched.
  for (int i = 0; i < count; ++i) Preset_Load_Design_Result(&p[i]);
  if (*results != nullptr) Mem_Free(kSource, 7970, kTag, *results);
  *results = p;
  // Stores the allocated number, not n: n = 0 gives a capacity of 1.
  if (capacity != nullptr) *capacity = count;
  return -1;
}

void Free_Design_Loads(Load_Set* set) {
  if (set->surface != nullptr) Mem_Free(kSource, 7982, kTag, set->surface);
  if (set->bar != nullptr) Mem_Free(kSource, 7985, kTag, set->bar);
  // Clearing after the release prevents a second call from freeing the same arrays.
  Clear_Load_Set(set);
}

void Free_Load_Design_Results(Load_Design_Result** results, int32_t* capacity) {
  if (*results != nullptr) Mem_Free(kSource, 7991, kTag, *results);
  *results = nullptr;
  if (capacity != nullptr) *capacity = 0;
}

void Free_Bar_Design_Loads(Bar_Design_Load** bar) {
  if (*bar != nullptr) Mem_Free(kSource, 7909, kTag, *bar);
  *bar = nullptr;
}

void Free_Surface_Design_Loads(Surface_Design_Load** surface) {
  if (*surface != nullptr) Mem_Free(kSource, 7933, kTag, *surface);
  *surface = nullptr;
}

// Does the same as Free_Load_Design_Results; just the number handed to Mem_Free differs.
void Discard_Load_Design_Results(Load_Design_Result** results, int32_t* capacity) {
  if (*results != nullptr) Mem_Free(kSource, 7957, kTag, *results);
  *results = nullptr;
  if (capacity != nullptr) *capacity = 0;
}
