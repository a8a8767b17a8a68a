#pragma once
// What the national-annex code asks of proof management, reached through
// calls that proof management installs when it starts (it links this
// library, so the annex names none of its functions).

// The number of active proofs of a proof type.
using NA_Count_Active_Proofs_Fn = int (*)(int proof_type_id);

// Installs the calls; null removes one.
void Set_NA_Proof_Hooks(NA_Count_Active_Proofs_Fn count_active_proofs);
// The installed call's answer; 0 without proof management.
int NA_Count_Active_Proofs(int proof_type_id);
