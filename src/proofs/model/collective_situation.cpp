// The design situation of a load collective.

#include "proofs/model/collective_situation.hpp"

#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"

namespace {

// Tells whether a load collective contains an action of a given type code by looking up each
// entry's number in the proof load tables; an entry without a load case or action there is no
// match.
int Has_Load_Case_Of(const Load_Collective_Record* c, int type_code) {
  if (!c || !c->entries || c->entry_count < 1) return 0;
  for (int i = 0; i < c->entry_count; ++i) {
    const Proof_Load_Case_Entry* lc = Find_Proof_Load_Case(c->entries[i].number);
    if (lc && lc->action_entry && lc->action_entry->type_code == type_code) return 1;
  }
  return 0;
}

}  // namespace

int Has_Accidental_Load_Case(const Load_Collective_Record* c) { return Has_Load_Case_Of(c, 99); }
int Has_Earthquake_Load_Case(const Load_Collective_Record* c) { return Has_Load_Case_Of(c, 100); }
