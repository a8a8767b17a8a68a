#pragma once
// The load-collective generation: the hidden proof that holds the
// collectives of a run, and what the last run gave.

#include <cstdint>

#include "proofs/proof_records.hpp"

// Never linked into the proof list; its collectives are those of the last
// run, in the order they were accepted.
extern Proof_Record Generation_Proof;
// The number of collectives of the last run.
extern int32_t N_GENERATED_LKOMS_EXIST;
