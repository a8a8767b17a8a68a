#pragma once
// The argument record of the proof-management sheet.  The host keeps it in
// its component file ("NACHWEISE-ARGS": the first nine fields; the filter is
// never stored).

#include <cstdint>

// Bits of Proof_Sheet_Args::option_bits.
inline constexpr int32_t kProof_Sheet_New_Proof = 2;           // "new proof" button active
inline constexpr int32_t kProof_Sheet_New_Extremal_Rule = 4;   // "new extremal rule" active
inline constexpr int32_t kProof_Sheet_New_Collective = 8;      // "new collective" active
inline constexpr int32_t kProof_Sheet_Generate = 32;           // "generate collectives" active
inline constexpr int32_t kProof_Sheet_No_Altitude = 64;        // settings without altitude and
                                                               // Eurocode automatic rules
inline constexpr int32_t kProof_Sheet_No_Object_Selection = 128;
inline constexpr int32_t kProof_Sheet_No_Rule_Storing = 2048;  // generation rules not stored
inline constexpr int32_t kProof_Sheet_Full_Screen = 4096;

// Called with a proof type id; 0 rejects the type (its proofs stay out of
// the tree, the type out of the new-proof dialog).
using Proof_Type_Filter = int (*)(int proof_type_id);

inline constexpr int kProof_Sheet_Reserved = 4;

struct Proof_Sheet_Args {
  int32_t option_bits = 0;
  int32_t proof_number = -1;            // shown first; on return the last shown (-1 none)
  int32_t extremal_rule_number = -1;    // the same for an extremal rule
  int32_t collective_number = -1;       // the same for a load collective
  int32_t generation_rule_number = -1;  // shown first, not handed back
  int32_t reserved[kProof_Sheet_Reserved] = {-1, -1, -1, -1};  // stored, not interpreted
  Proof_Type_Filter type_filter = nullptr;
};

// The record a sheet opened without arguments uses.
inline constexpr Proof_Sheet_Args kDefault_Proof_Sheet_Args{};
