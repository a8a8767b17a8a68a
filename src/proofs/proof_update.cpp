// Questions other subsystems ask of the proofs.

#include "proofs/proof_update.hpp"

#include "proofs/proof_records.hpp"

int Count_Active_Proofs(int proof_type_id) {
  int count = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->type && p->type->id == proof_type_id && p->active != 0) ++count;
  return count;
}
