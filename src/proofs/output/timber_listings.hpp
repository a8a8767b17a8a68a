#pragma once
// The listings of timber rules in the proof report: a strength rule split
// into its load-duration groups with their kmod, and the deflection rules
// with the combination coefficients modified by the creep factor k_def.

#include <cstdint>
#include <cstdio>

struct Extremal_Rule_Record;

// The rows of the load-duration groups (DIN 1052 kmod, respectively EC5
// kmod), each group with its heading; closes the table the caller opened.
void Print_Timber_Kmod_Groups(std::FILE* stream, const Extremal_Rule_Record* rule);
void Print_EC5_Kmod_Groups(std::FILE* stream, const Extremal_Rule_Record* rule);
// DIN 1052:2004 deflection: tables A (instantaneous, variable actions only)
// and B (final minus permanent instantaneous).
void Print_Timber_Deflection_Rule(std::FILE* stream, const Extremal_Rule_Record* rule,
                                  int proof_number);
// DIN 1052 final deflection: gamma multiplied by (1 + k_def).
void Print_Timber_Creep_Rule(std::FILE* stream, const Extremal_Rule_Record* rule, int proof_number);
// Eurocode 5 deflection: the parts w_inst, w_fin and w_net,fin switched by
// the option values 2, 3 and 4.
void Print_EC5_Deflection_Rule(std::FILE* stream, const Extremal_Rule_Record* rule, int proof_number,
                               const int32_t* options);
