// Questions other subsystems ask of the proofs.

#include "proofs/proof_update.hpp"

#include "annex/na_proof_hooks.hpp"
#include "proofs/proof_records.hpp"

int Count_Active_Proofs(int proof_type_id) {
  int count = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->type && p->type->id == proof_type_id && (p->active & 1)) ++count;
  return count;
}

void Install_Proof_Hooks() { Set_NA_Proof_Hooks(Count_Active_Proofs); }

namespace {
// The hook pointer of the annex is constant-initialised, so it may be set
// from here before main.
[[maybe_unused]] const bool g_hooks_installed = (Install_Proof_Hooks(), true);
}  // namespace
