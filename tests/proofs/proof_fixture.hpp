/*
 * Builds complete proof records for tests, directly in the global proof list and without any
 * sheet. Proof creates a record from a loaded type, Rule and Collective hang children on it and
 * keep its counters in step, and Build combines them into two fixed proofs. The proof types must
 * be loaded first, because records take their type and option defaults from them. Shipped_Annex is
 * independent of this and switches the annex data for as long as it lives. Entry lists and
 * selections are allocated with calloc and handed to the records.
 */
#pragma once
// Two proofs of the fixture definition file (tests/proofs/fixtures) with
// every kind of child record, shared by the block and the export tests.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/na_set.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_types.hpp"

namespace proof_fixture {

// The German national annex of the shipped installation data as the active
// set (DATA pointed there), the module and DATA restored at the end.
class Shipped_Annex {
 public:
  // The old value is copied into a string before setenv, which may invalidate the pointer from
  // getenv. The reset follows the change, so the module starts afresh under the new DATA.
  Shipped_Annex() {
    if (const char* old = std::getenv("DATA")) saved_ = old, had_ = true;
    setenv("DATA", STAIRS_SOURCE_DIR "/data/install", 1);
    Reset_NA_Module();
  }
  ~Shipped_Annex() {
    Reset_NA_Module();
    // had_ keeps a variable that was unset apart from one that was set but empty; the first must
    // be removed again, not set to an empty text.
    if (had_) setenv("DATA", saved_.c_str(), 1);
    else unsetenv("DATA");
  }
  // A copy would restore DATA a second time, possibly while the other object still relies on it.
  Shipped_Annex(const Shipped_Annex&) = delete;
  Shipped_Annex& operator=(const Shipped_Annex&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

inline const char* Definition_File() { return STAIRS_SOURCE_DIR "/tests/proofs/fixtures/nachweis.def"; }

// Allocates a list in the selection format, length first: {7, 8, 9} becomes 3, 7, 8, 9. The
// caller, or the record it is stored in, owns the memory.
inline int32_t* List(std::initializer_list<int> ids) {
  auto* list = static_cast<int32_t*>(std::calloc(ids.size() + 1, sizeof(int32_t)));
  list[0] = static_cast<int32_t>(ids.size());
  int i = 1;
  for (int id : ids) list[i++] = id;
  return list;
}

inline Proof_Record* Proof(int type_id, int number, const char* name) {
  Proof_Record* p = New_Proof();
  p->type = Find_Proof_Type(type_id);
  p->number = number;
  p->active = 1;
  p->tree_state = 2;
  std::snprintf(p->name, sizeof p->name, "%-50s", name);
  // With an unknown type id p->type is null, and the loop ends at once instead of reading defaults
  // through it.
  for (int i = 0; p->type && i < kProof_Option_Capacity; ++i) p->options[i] = p->type->options[i].default_value;
  return p;
}

// Adds a user rule (kind 2) and raises the proof's rule count. Both elements of the paired fields
// get the same value, and the name is padded to 30 characters, as the exported text shows.
inline Extremal_Rule_Record* Rule(Proof_Record* p, int number, const char* name,
                                  std::initializer_list<Extremal_Entry> entries, int basis = 0) {
  Extremal_Rule_Record* r = New_Extremal_Rule(p);
  ++p->extremal_rule_count;
  r->number = number;
  r->kind = 2;
  std::snprintf(r->name, sizeof r->name, "%-30s", name);
  r->combination_rule[0] = r->combination_rule[1] = 2;
  r->basis[0] = r->basis[1] = basis;
  r->limit_state[0] = r->limit_state[1] = 1;
  r->combination_type[0] = r->combination_type[1] = 1;
  r->entries = static_cast<Extremal_Entry*>(std::calloc(entries.size() + 1, sizeof(Extremal_Entry)));
  for (const Extremal_Entry& e : entries) r->entries[r->entry_count++] = e;
  return r;
}

// Adds a collective and raises the proof's count. The factor passed in an entry is ignored and
// computed as psi times gamma.
inline Load_Collective_Record* Collective(Proof_Record* p, int number, const char* name,
                                          std::initializer_list<Collective_Entry> entries) {
  Load_Collective_Record* c = New_Load_Collective(p);
  ++p->collective_count;
  c->number = number;
  std::snprintf(c->name, sizeof c->name, "%-30s", name);
  c->combination_rule[0] = c->combination_rule[1] = 2;
  c->limit_state[0] = c->limit_state[1] = 1;
  c->combination_type[0] = c->combination_type[1] = 1;
  c->entries = static_cast<Collective_Entry*>(std::calloc(entries.size() + 1, sizeof(Collective_Entry)));
  for (Collective_Entry e : entries) {
    // For load case 21 in Build this gives 0.7 * 1.5 = 1.05 in place of the 0 in the list. The
    // entry is a copy, since the elements of an initializer list are const.
    e.factor = e.psi * e.gamma;
    c->entries[c->entry_count++] = e;
  }
  return c;
}

// Proof 1 (type 41): 65 chosen members, an extremal rule, a collective, a
// generation rule with factor lists, two lines of notes.  Proof 2 (type
// 121): all members and three chosen areas, a rule over three actions.
inline void Build() {
  Proof_Record* p = Proof(41, 1, "Biegung Decke");
  p->selection_modes[0] = 2;
  p->selection_modes[1] = p->selection_modes[2] = 1;
  // One element for the length and 65 for the ids 101 to 165. Mode 2 above makes the proof use
  // this list, while mode 0, as in the second proof, takes all objects.
  p->selections[0] = static_cast<int32_t*>(std::calloc(66, sizeof(int32_t)));
  p->selections[0][0] = 65;
  for (int i = 1; i <= 65; ++i) p->selections[0][i] = 100 + i;
  Rule(p, 1, "Standardkombination", {{1, 1.0, 1.0, 1.35, 1.0}, {2, 1.5, 1.05, 1.5, 0.0}});
  Collective(p, 1, "Lastkollektiv 1", {{11, 1, 1.0, 1.35, 0}, {21, 0, 0.7, 1.5, 0}});
  Generation_Rule_Record* g = New_Generation_Rule(p);
  ++p->generation_rule_count;
  g->number = 1;
  std::snprintf(g->name, sizeof g->name, "%-30s", "Generierung 1");
  g->collectives_yielded = 2;
  g->combination_rule = 1;
  const int32_t settings[7] = {0, 1, 0, 1, 2, 0, 1};
  // Copies exactly seven values, so generation_settings must have room for at least that many.
  std::memcpy(g->generation_settings, settings, sizeof settings);
  g->entries = static_cast<Generation_Rule_Entry*>(std::calloc(2, sizeof(Generation_Rule_Entry)));
  g->entries[0] = {1, 1, 1, 0};
  g->entries[1] = {2, 21, 3, 2};
  g->entry_count = 2;
  g->factor_lists[kFactors_Actions] =
      static_cast<Generation_Rule_Factor*>(std::calloc(1, sizeof(Generation_Rule_Factor)));
  g->factor_lists[kFactors_Actions][0] = {2, 1, 1.5, 1.05, 1.5, 0.0};
  g->factor_list_counts[kFactors_Actions] = 1;
  p->notes = strdup("Erste Zeile\nzweite Zeile");

  Proof_Record* q = Proof(121, 2, "Holz Pfette");
  q->selection_modes[0] = 0;
  q->selection_modes[1] = 2;
  q->selections[1] = List({7, 8, 9});
  // Options 0 and 2 are set and the others keep the defaults of the type; the export writes them
  // as 1 0 2.
  q->options[0] = 1;
  q->options[2] = 2;
  Rule(q, 1, "Holz", {{1, 1.0, 1.0, 1.35, 1.0}, {2, 1.5, 1.05, 1.5, 0.0}, {3, 1.5, 0.75, 1.5, 0.0}});
}

}  // namespace proof_fixture
