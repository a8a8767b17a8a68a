#pragma once
// Module state of the proof management a test may leave behind.

#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"

namespace test_support {

// No proof left.
struct Proof_Records {
  void Restore() { Free_All_Proofs(); }
};
// No proof and no proof type left.
struct Proof_Management {
  void Restore() { Release_Proof_Management(); }
};
// The load tables handed to the proofs freed.
struct Proof_Load_Tables {
  void Restore() { Free_Proof_Load_Tables(); }
};
// The work state of the generation freed.
struct Generation_Work {
  void Restore() { Free_Generation_Work_State(); }
};
// The object tables of every type empty.
struct Proof_Object_Tables {
  void Restore() {
    for (int t = 0; t < kProof_Object_Types; ++t) Init_Proof_Object_Table(t, 0);
  }
};
// The settings and the module's arguments at their defaults.
struct Proof_Settings {
  void Restore() {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
  }
};

}  // namespace test_support
