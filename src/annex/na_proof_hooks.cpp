// The calls into proof management.

#include "annex/na_proof_hooks.hpp"

namespace {
NA_Count_Active_Proofs_Fn g_count_active_proofs = nullptr;
}  // namespace

void Set_NA_Proof_Hooks(NA_Count_Active_Proofs_Fn count_active_proofs) {
  g_count_active_proofs = count_active_proofs;
}

int NA_Count_Active_Proofs(int proof_type_id) {
  return g_count_active_proofs ? g_count_active_proofs(proof_type_id) : 0;
}
