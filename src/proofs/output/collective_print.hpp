#pragma once
// The generated collectives of a proof in the result document.

#include <cstdio>

#include "proofs/model/proof_records.hpp"

// The collectives of the proof (of a generation rule, or none) as a table
// of the result document; 1.
int Print_Generated_Collectives(const Proof_Record* proof, const Generation_Rule_Record* rule,
                                std::FILE* stream);
// All collectives of the current collective's proof, row by row.
void Write_Generated_Collectives_Rowwise(std::FILE* stream);
