// The temperature-profile cache: computed temperature fields kept with the
// inputs that produced them, so that a request with the same inputs takes a
// copy instead of running the heat conduction again.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "concrete/fire.hpp"

// Slots 0 to count - 1 are in use, and each entry owns its own node array.
Temperature_Profile_Cache Profile_Cache{};

namespace {

// The bound is strict: with a tolerance of 0.1, 30.05 matches 30.0 but 30.2 does not.
bool Near(double a, double b, double tol) { return std::fabs(a - b) < tol; }

// Method, power law and isotherm inputs are not compared, as Take_Field passes none of them to the
// heat conduction. An input added to the conduction must be added both here and in
// Store_Temperature_Field, or a request could get the field of other inputs.
bool Key_Matches(const Fire_Record& e, const Fire_Record& r) {
  if (e.field.node_count < 1 || !e.field.nodes) return false;
  if (e.section_type != r.section_type || e.exposure_mask != r.exposure_mask ||
      e.fire_duration != r.fire_duration || e.zone_count != r.zone_count ||
      e.aggregate != r.aggregate || e.conductivity_limit != r.conductivity_limit ||
      e.code_set != r.code_set || e.grid_level != r.grid_level || e.flag_word != r.flag_word ||
      e.conductivity_mode != r.conductivity_mode || e.strength_class != r.strength_class)
    return false;
  // The state already in the requesting record acts as a filter: one that is negative as a signed
  // number accepts any entry, otherwise both states must be equal.
  const auto wanted = static_cast<std::int32_t>(r.field.state);
  if (wanted >= 0 && e.field.state != r.field.state) return false;
  for (int i = 0; i < 6; ++i)
    if (!Near(e.d[i], r.d[i], 0.1)) return false;
  return Near(e.density, r.density, 0.001) && Near(e.convection, r.convection, 0.001) &&
         Near(e.emissivity, r.emissivity, 0.001) && Near(e.moisture, r.moisture, 0.001) &&
         Near(e.conductivity_weight, r.conductivity_weight, 0.001);
}

int Find_Entry(const Fire_Record* rec) {
  for (int i = 0; i < Profile_Cache.count; ++i)
    if (Key_Matches(Profile_Cache.entries[i], *rec)) return i;
  return -1;
}

// The entry's field into the record (nodes copied); 0 when the record's
// array cannot be resized, which leaves it without nodes.
int Copy_Entry(const Fire_Record& e, Fire_Record* rec) {
  Temperature_Field& f = rec->field;
  const auto n = static_cast<std::size_t>(e.field.node_count);
  // Reuses the record's array, which must therefore be null or come from the tracked allocation.
  auto* nodes = static_cast<Temperature_Node*>(MEM_REALLOC(f.nodes, n * sizeof(Temperature_Node)));
  if (!nodes) {
    if (f.nodes) MEM_FREE(f.nodes);
    f.nodes = nullptr;
    f.node_count = 0;
    return 0;
  }
  // A plain byte copy is enough because neighbours are indices, not pointers. The caller can then
  // change node kinds without altering the cache.
  std::memcpy(nodes, e.field.nodes, n * sizeof(Temperature_Node));
  f.nodes = nodes;
  f.node_count = e.field.node_count;
  f.state = e.field.state;
  f.dy = e.field.dy;
  f.dz = e.field.dz;
  f.time_step = e.field.time_step;
  f.fire_side = e.field.fire_side;
  return 1;
}

}  // namespace

int Find_Cached_Temperature_Field(Fire_Record* rec) {
  if (!rec) return 0;
  const int i = Find_Entry(rec);
  // A failed copy also returns 0, so the caller computes the field as if nothing had been found.
  return i < 0 ? 0 : Copy_Entry(Profile_Cache.entries[i], rec);
}

int Store_Temperature_Field(const Fire_Record* rec) {
  if (!rec || rec->field.node_count < 1 || !rec->field.nodes) return 0;
  // A full cache gives up its oldest entry; the others stay searchable.
  int slot = 0;
  if (Profile_Cache.count < kProfileCacheSize) {
    slot = Profile_Cache.count++;
  } else {
    // Slots fill in order, so the oldest moves round in a ring: the 101st field replaces slot 0,
    // the 102nd slot 1.
    slot = Profile_Cache.oldest;
    Profile_Cache.oldest = (Profile_Cache.oldest + 1) % kProfileCacheSize;
  }
  Fire_Record& e = Profile_Cache.entries[slot];
  // Frees the node array of the entry being replaced; this has to come before its pointer is
  // overwritten below.
  Clear_Fire_Record_Results(&e);
  e.section_type = rec->section_type;
  e.exposure_mask = rec->exposure_mask;
  e.fire_duration = rec->fire_duration;
  e.zone_count = rec->zone_count;
  e.aggregate = rec->aggregate;
  e.conductivity_limit = rec->conductivity_limit;
  e.code_set = rec->code_set;
  e.grid_level = rec->grid_level;
  std::memcpy(e.d, rec->d, sizeof e.d);
  e.density = rec->density;
  e.convection = rec->convection;
  e.emissivity = rec->emissivity;
  e.moisture = rec->moisture;
  e.flag_word = rec->flag_word;
  e.conductivity_mode = rec->conductivity_mode;
  e.strength_class = rec->strength_class;
  e.conductivity_weight = rec->conductivity_weight;
  e.field.state = rec->field.state;
  e.field.node_count = rec->field.node_count;
  e.field.dy = rec->field.dy;
  e.field.dz = rec->field.dz;
  e.field.time_step = rec->field.time_step;
  e.field.fire_side = rec->field.fire_side;
  const auto n = static_cast<std::size_t>(rec->field.node_count);
  e.field.nodes = static_cast<Temperature_Node*>(MEM_CALLOC(n, sizeof(Temperature_Node)));
  // If the allocation failed the entry has a count but no nodes, and Key_Matches passes over it.
  if (e.field.nodes) std::memcpy(e.field.nodes, rec->field.nodes, n * sizeof(Temperature_Node));
  return 1;
}

// Looking first keeps a second entry for the same key from being stored. A failed copy returns 1
// without storing, and by then the record has lost its nodes.
int Find_Or_Store_Temperature_Field(Fire_Record* rec) {
  if (!rec) return 1;
  const int i = Find_Entry(rec);
  if (i >= 0) return Copy_Entry(Profile_Cache.entries[i], rec) ? 0 : 1;
  Store_Temperature_Field(rec);
  return 1;
}

// Since -1 stands for both empty and mixed, a caller that must tell them apart has to look at the
// count.
int Get_Common_Cache_State() {
  if (Profile_Cache.count < 1) return -1;
  const std::uint32_t s = Profile_Cache.entries[0].field.state;
  for (int i = 1; i < Profile_Cache.count; ++i)
    if (Profile_Cache.entries[i].field.state != s) return -1;
  return static_cast<int>(s);
}

void Clear_Temperature_Profile_Cache() {
  // Each used entry is reset before the count drops, as its nodes could not be reached for freeing
  // by a later clear. Setting oldest to 0 restarts the ring in step with the refilled slots.
  for (int i = 0; i < Profile_Cache.count; ++i) Reset_Fire_Record(&Profile_Cache.entries[i]);
  Profile_Cache.count = 0;
  Profile_Cache.oldest = 0;
}
