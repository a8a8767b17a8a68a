// The proof list of the component.

#include "proofs/proof_records.hpp"

Proof_List Current_Proofs = {nullptr, nullptr};
