#pragma once
// What the load model asks of proof management, reached through calls that
// proof management installs when it starts (it links the load model, so the
// load model names none of its functions).  A null member gives 0.

struct Load_Proof_Hooks {
  int (*count_proofs)();      // the number of proofs defined
  int (*snow_above_1000m)();  // the altitude switch of the proof settings
};

// Installs the calls; an empty set removes them.
void Set_Load_Proof_Hooks(const Load_Proof_Hooks& hooks);
const Load_Proof_Hooks& Get_Load_Proof_Hooks();

// The installed calls' answers; 0 without proof management.
int Load_Proof_Count();
int Load_Snow_Above_1000m();
