#pragma once
// The altitude switch of the global proof settings: 1 when the structure
// stands above NN + 1000 m, which changes the snow load's duration class and
// combination factors; 0 (the default) otherwise.  It is the field of
// `Current_Proof_Settings` under the name its callers use.

#include <cstdint>

extern int32_t& Snow_Above_1000m;
