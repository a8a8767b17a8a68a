#pragma once
// Load-collective tables made with the program's help: the rows of one
// collective from the factor tables of a design code (or, for bridges, from
// the bridge folder factors) for the selected load cases of the proof load
// tables.  The dialog that asks for the settings and the overview are in
// proofs/sheets/collective_sheets.hpp, the result-document tables in
// proofs/output/collective_print.hpp.
//
// Row arrays come from std::malloc and belong to the caller.

#include <cstdint>

#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_records.hpp"

// Set by the automatic runs around their calls: no warning about the
// design situation (the message on zero factors still comes).
extern int32_t Collective_Rows_Quiet;

// The rows of the selected load cases (and, for a nonlinear type, the
// selected imperfections) for the combination rule (bit value), the leading
// action's index or the combination choice (leading), the limit state, the
// combination type and the permanent-action variant 0..2; none and *count 0
// when the type admits no collectives in the calculation mode or the case
// is not covered.
Collective_Entry* Generate_Collective_Rows(const Proof_Type_Record* type, int* count, int rule,
                                           int leading, int limit_state, int combination_type,
                                           int variant);
// The rows of the bridge rules for the proof of the collective being
// generated; none when no generation runs or no load case takes part.
Collective_Entry* Make_Bridge_Collective_Rows(const Proof_Type_Record* type, int* count,
                                              int leading);
// The collective whose proof the bridge rows use; the dialog sets it while
// it generates (null afterwards).
void Set_Generating_Collective(const Load_Collective_Record* collective);

// The tables of one selection: gamma sup and inf (6 columns), psi of the
// leading and of the accompanying actions (11 columns) and the factor f.
struct Collective_Factor_Selection {
  const double* gamma_sup = nullptr;
  const double* gamma_inf = nullptr;
  const double* psi_lead = nullptr;
  const double* psi_acc = nullptr;
  double f = 1.0;
};
// False when no rows are made for the case; the design-situation warnings
// come from here.
bool Select_Collective_Factors(const Proof_Type_Record* type, int rule, int limit_state,
                               int combination_type, int variant,
                               Collective_Factor_Selection* selection);
