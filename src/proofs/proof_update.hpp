#pragma once
// Keeping the proofs consistent with the load model and the settings, and
// what other subsystems ask of them.

// The number of proofs of the list whose proof type has this id and whose
// active bit (bit 0) is set; 0 when there is no proof.
int Count_Active_Proofs(int proof_type_id);

// Installs the calls through which the national-annex code reaches proof
// management.  Runs when the program starts (with this file linked); a
// second call changes nothing.
void Install_Proof_Hooks();
