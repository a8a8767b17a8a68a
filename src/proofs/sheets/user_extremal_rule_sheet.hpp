#pragma once
// The sheet on which the user builds a user-defined extremal rule of a
// proof from a chosen combination rule, basis, limit state, combination
// type or permanent-action variant and the load objects that take part.

#include "proofs/model/proof_records.hpp"

// When the user generates, the rule takes the settings (first halves) and
// the computed entries in place of its old ones; cancelling changes neither
// (the selections of the load tables keep the user's clicks).  0 always.
int User_Extremal_Rule_Sheet(Proof_Record* proof, Extremal_Rule_Record* rule);
