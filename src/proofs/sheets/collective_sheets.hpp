#pragma once
// The two sheets over a load collective: the dialog that generates its rows
// and the overview of its proof's collectives.

#include "proofs/model/proof_records.hpp"

// The dialog "Programmgestütze Erzeugung von Lastkollektiv-Tabellen" for
// the collective; it changes the collective only when the user generates.
// 1 after generating, else 0.
int Generate_Collective_Table_Sheet(const Proof_Type_Record* type,
                                    Load_Collective_Record* collective);
// Read-only sheet of the collectives of the current collective's proof.
void Show_Collective_Overview();
