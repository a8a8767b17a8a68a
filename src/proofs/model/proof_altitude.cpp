// The altitude switch of the global proof settings.

#include "proofs/model/proof_altitude.hpp"

#include "proofs/model/proof_settings.hpp"

int32_t& Snow_Above_1000m = Current_Proof_Settings.snow_above_1000m;
