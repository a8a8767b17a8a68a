// The text form of the temperature-profile cache: a count line, then per
// entry a key word, the inputs of the heat conduction, the field header,
// one line per node and, for a computed field, the last two dimensions.

#include <cstdio>
#include <cstring>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "concrete/fire.hpp"

namespace {

// More nodes than a stored field may hold; a count above it is a damaged
// file, not a field.
constexpr int kMaxStoredNodes = 1000000;

// Flag words with the top bit set appear as negative numbers in the text; the cast back to
// unsigned on reading restores the same bits.
int I(std::uint32_t v) { return static_cast<int>(v); }

// The order of the fields is the file format: Read_Temperature_Profile scans the same sequence, so
// a value that is added or moved here must change there as well. %lf writes six decimals, so a
// reloaded value may differ from the one in memory beyond the sixth.
bool Print_Entry(std::FILE *s, const Fire_Record *r) {
  if (std::fprintf(s, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d\n", I(r->section_type),
                   r->d[0], r->d[1], r->zone_count, I(r->exposure_mask), r->moisture,
                   r->fire_duration, r->density, r->convection, r->emissivity, I(r->aggregate),
                   I(r->conductivity_limit), r->code_set, r->grid_level, r->strength_class) < 0)
    return false;
  if (std::fprintf(s, " %d %lf %d", r->conductivity_mode, r->conductivity_weight, I(r->flag_word)) <
          0 ||
      std::fprintf(s, " %lf %lf\n", r->d[2], r->d[3]) < 0)
    return false;
  if (!Write_Temperature_Field(s, &r->field)) return false;
  // The reader makes the same test on the state it has just read. If the two tests differed, it
  // would take the next key word for a number or leave two numbers unread.
  if (I(r->field.state) >= 2 && std::fprintf(s, " %lf %lf\n", r->d[4], r->d[5]) < 0) return false;
  return true;
}

// The next word of the stream; false at the end.  A word of more than nine
// characters is read to its end and given back empty.
bool Read_Word(std::FILE *s, char (&word)[10]) {
  // An int, not a char, so that EOF stays distinct from a character of value 255.
  int c = 0;
  do {
    c = std::fgetc(s);
  } while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
  if (c == EOF) return false;
  int n = 0;
  bool too_long = false;
  for (; c != EOF && !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
       c = std::fgetc(s)) {
    if (n < 9)
      word[n++] = static_cast<char>(c);
    else
      too_long = true;
  }
  // Nine characters and the terminator fill the ten bytes of the array.
  word[too_long ? 0 : n] = '\0';
  return true;
}

// With n null the line is read and checked but not stored, which lets Read_Temperature_Field keep
// its place in the stream when it has no memory for the nodes.
bool Read_Node(std::FILE *s, Temperature_Node *n, int count) {
  int number = 0, flags = 0, kind = 0, nb[4] = {0, 0, 0, 0};
  double y = 0, z = 0, t = 0;
  if (std::fscanf(s, "%d %d %d %lf %lf %lf %d %d %d %d", &number, &flags, &kind, &y, &z, &t, &nb[0],
                  &nb[1], &nb[2], &nb[3]) != 10)
    return false;
  // Besides the indices 0 to count - 1 the value -1 is accepted. In a field of 12 nodes 11 passes,
  // while 12 makes the whole field fail.
  for (int j : nb)
    if (j < -1 || j >= count) return false;  // a neighbour outside the field
  if (n) {
    *n = Temperature_Node{number,
                          static_cast<std::uint32_t>(flags),
                          static_cast<std::uint32_t>(kind),
                          y,
                          z,
                          t,
                          nb[0],
                          nb[1],
                          nb[2],
                          nb[3]};
  }
  return true;
}

}  // namespace

// A null stream counts as success with nothing written, a null field as failure; the other
// functions here that take a stream and a record do the same.
int Write_Temperature_Field(std::FILE *stream, const Temperature_Field *field) {
  if (!field) return 0;
  if (!stream) return 1;
  if (std::fprintf(stream, " %d %d %d %lf %lf %lf\n", I(field->state), field->node_count,
                   field->fire_side, field->dy, field->dz, field->time_step) < 0)
    return 0;
  for (int i = 0; field->nodes && i < field->node_count; ++i) {
    const Temperature_Node &n = field->nodes[i];
    if (std::fprintf(stream, " %d %d %d %lf %lf %lf %d %d %d %d\n", n.number, I(n.flags), I(n.kind),
                     n.y, n.z, n.temperature, n.prev_y, n.next_y, n.next_z, n.prev_z) < 0)
      return 0;
  }
  return 1;
}

// field->nodes must be null or come from the MEM_ allocator, because a complete header makes this
// function free it. A failure after that point leaves the field with a null array and a count of
// 0.
int Read_Temperature_Field(std::FILE *stream, Temperature_Field *field) {
  if (!field) return 0;
  if (!stream) return 1;
  int state = 0, count = 0, side = 0;
  double dy = 0, dz = 0, step = 0;
  const int got =
      std::fscanf(stream, "%d %d %d %lf %lf %lf", &state, &count, &side, &dy, &dz, &step);
  if (got >= 1) field->state = static_cast<std::uint32_t>(state);
  if (got >= 2) field->node_count = count;
  if (got >= 3) field->fire_side = side;
  if (got >= 4) field->dy = dy;
  if (got >= 5) field->dz = dz;
  if (got >= 6) field->time_step = step;
  if (got != 6) return 0;
  if (field->nodes) MEM_FREE(field->nodes);
  field->nodes = nullptr;
  // A count of zero or less is a valid empty field: no node lines are expected and the stored
  // count becomes 0.
  if (count <= 0) {
    field->node_count = 0;
    return 1;
  }
  if (count > kMaxStoredNodes) {
    field->node_count = 0;
    return 0;
  }
  auto *nodes = static_cast<Temperature_Node *>(
      MEM_CALLOC(static_cast<std::size_t>(count), sizeof(Temperature_Node)));
  // The count stays 0 until the last node has been read, so no early return leaves a count without
  // an array behind it.
  field->node_count = 0;
  // Without memory the node lines are still consumed, so that the stream stands at the item after
  // the field. The result is 1 all the same; the caller sees the missing nodes in node_count.
  if (!nodes) {
    for (int i = 0; i < count; ++i)
      if (!Read_Node(stream, nullptr, count)) return 0;
    return 1;
  }
  for (int i = 0; i < count; ++i)
    if (!Read_Node(stream, &nodes[i], count)) {
      // The array belongs to this function until it is complete, so a bad line must release it
      // here.
      MEM_FREE(nodes);
      return 0;
    }
  field->nodes = nodes;
  field->node_count = count;
  return 1;
}

int Write_Temperature_Profile(std::FILE *stream, const Fire_Record *rec) {
  if (!rec) return 0;
  if (!stream) return 1;
  return Print_Entry(stream, rec) ? 1 : 0;
}

// The record must be initialised before the call, since its old node array is freed on the way;
// the store reader resets it for this reason.
int Read_Temperature_Profile(std::FILE *stream, Fire_Record *rec) {
  if (!rec) return 0;
  if (!stream) return 1;
  // %d needs int targets, so the unsigned members go through locals and are cast afterwards.
  int type = 0, mask = 0, aggregate = 0, limit = 0, flags = 0;
  if (std::fscanf(stream, "%d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d", &type, &rec->d[0],
                  &rec->d[1], &rec->zone_count, &mask, &rec->moisture, &rec->fire_duration,
                  &rec->density, &rec->convection, &rec->emissivity, &aggregate, &limit,
                  &rec->code_set, &rec->grid_level, &rec->strength_class) != 15)
    return 0;
  rec->section_type = static_cast<std::uint32_t>(type);
  rec->exposure_mask = static_cast<std::uint32_t>(mask);
  rec->aggregate = static_cast<std::uint32_t>(aggregate);
  rec->conductivity_limit = static_cast<std::uint32_t>(limit);
  if (std::fscanf(stream, "%d %lf %d", &rec->conductivity_mode, &rec->conductivity_weight,
                  &flags) != 3)
    return 0;
  rec->flag_word = static_cast<std::uint32_t>(flags);
  if (std::fscanf(stream, "%lf %lf", &rec->d[2], &rec->d[3]) != 2) return 0;
  if (!Read_Temperature_Field(stream, &rec->field)) return 0;
  if (I(rec->field.state) >= 2 && std::fscanf(stream, "%lf %lf", &rec->d[4], &rec->d[5]) != 2)
    return 0;
  return 1;
}

int Write_Temperature_Profile_Store(std::FILE *stream) {
  if (!stream) return 1;
  // The question comes before the count line because a yes empties the cache, and the count
  // written must match the entries that follow. It is asked from six profiles on.
  if (Profile_Cache.count > 5) Ask_Clear_Temperature_Profiles();
  if (std::fprintf(stream, " %d\n", Profile_Cache.count) < 0) return 0;
  int status = 0;
  for (int i = 0; i < Profile_Cache.count; ++i) {
    char key[24];
    // The reader tests just the leading '#', so the number does not steer the loading.
    std::snprintf(key, sizeof key, "#TEMP_%d", i);
    if (std::fprintf(stream, "%s\n", key) < 0) return status;
    status = Print_Entry(stream, &Profile_Cache.entries[i]) ? 1 : 0;
  }
  return status;
}

// Adds the stored profiles to the cache. A profile whose key is found there already is not stored
// again, so reading the same file twice makes no duplicates.
int Read_Temperature_Profile_Store(std::FILE *stream) {
  if (!stream) return 1;
  int n = 0;
  if (std::fscanf(stream, "%d", &n) != 1) return 0;
  if (n == 0) return 1;
  if (n < 0) return 0;
  int status = 0;
  Fire_Record work{};
  for (int i = 0; i < n; ++i) {
    char word[10];
    if (!Read_Word(stream, word)) break;
    // A word without '#' uses up one of the n rounds. After a damaged entry the loop can thus step
    // over the leftovers word by word while rounds remain.
    if (word[0] != '#') continue;
    Reset_Fire_Record(&work);
    status = Read_Temperature_Profile(stream, &work);
    if (status == 1) {
      Fire_Record probe = work;  // the key; a hit copies into its own array
      // The plain copy shares the arrays of work. With the pointers cleared, neither the lookup
      // nor the reset of the probe can write to or free memory that work still needs.
      probe.field.nodes = nullptr;
      probe.field.node_count = 0;
      probe.zone_temperatures = probe.zone_factors = nullptr;
      const int cached = Find_Cached_Temperature_Field(&probe);
      Reset_Temperature_Field(&probe.field);
      if (!cached) Store_Temperature_Field(&work);
    }
  }
  Reset_Fire_Record(&work);
  return status;
}

// to->nodes must already have room for from->node_count nodes, as the capacity is not known here.
// An empty source copies the header values and leaves the target's array in place.
int Copy_Temperature_Field(Temperature_Field *to, const Temperature_Field *from) {
  if (!to || !from) return 0;
  if (from->node_count > 0) {
    if (!to->nodes || !from->nodes) return 0;
    std::memcpy(to->nodes, from->nodes,
                static_cast<std::size_t>(from->node_count) * sizeof(Temperature_Node));
  }
  to->node_count = from->node_count;
  to->state = from->state;
  to->dy = from->dy;
  to->dz = from->dz;
  to->time_step = from->time_step;
  to->fire_side = from->fire_side;
  return 1;
}

void Ask_Clear_Temperature_Profiles() {
  if (Profile_Cache.count < 1) return;
  char first[96];
  std::snprintf(first, sizeof first, "Es befinden sich %d Temperaturprofile im Programmspeicher.",
                Profile_Cache.count);
  // The first line is plain ASCII and needs no conversion; this one has an umlaut and goes through
  // _cp.
  const char *lines[2] = {first, "Sollen alle gespeicherten Temperaturprofile gelöscht werden?"_cp};
  if (Ask_Message_Box_Lines(lines, 2, 0, 0)) Clear_Temperature_Profile_Cache();
}
