// The altitude switch of the global proof settings.

#include "proofs/proof_altitude.hpp"

int32_t Snow_Above_1000m = 0;
