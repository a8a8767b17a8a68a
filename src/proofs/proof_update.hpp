#pragma once
// Keeping the proofs consistent with the load model and the settings, and
// what other subsystems ask of them.

// The number of proofs of the list whose proof type has this id and whose
// active word is not 0; 0 when there is no proof.
int Count_Active_Proofs(int proof_type_id);
