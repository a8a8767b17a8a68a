// The calls into proof management.

#include "annex/na_proof_hooks.hpp"

namespace {
NA_Count_Active_Proofs_Fn g_count_active_proofs = nullptr;
// Constant-initialised, so proof management may install its calls before
// main.
NA_EC0_Handover_Hooks g_ec0_hooks = {nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

void Set_NA_Proof_Hooks(NA_Count_Active_Proofs_Fn count_active_proofs) {
  g_count_active_proofs = count_active_proofs;
}

int NA_Count_Active_Proofs(int proof_type_id) {
  return g_count_active_proofs ? g_count_active_proofs(proof_type_id) : 0;
}

void Set_NA_EC0_Handover_Hooks(const NA_EC0_Handover_Hooks& hooks) { g_ec0_hooks = hooks; }

const NA_EC0_Handover_Hooks& Get_NA_EC0_Handover_Hooks() { return g_ec0_hooks; }
