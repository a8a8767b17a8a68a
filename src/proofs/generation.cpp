// The load-collective generation.

#include "proofs/generation.hpp"

Proof_Record Generation_Proof = {};
int32_t N_GENERATED_LKOMS_EXIST = 0;
