#pragma once
// What the national-annex code asks of proof management, reached through
// calls that proof management installs when it starts (it links this
// library, so the annex names none of its functions).

// The number of active proofs of a proof type.
using NA_Count_Active_Proofs_Fn = int (*)(int proof_type_id);

// Installs the calls; null removes one.
void Set_NA_Proof_Hooks(NA_Count_Active_Proofs_Fn count_active_proofs);
// The installed call's answer; 0 without proof management.
int NA_Count_Active_Proofs(int proof_type_id);

// The calls through which the EC0 factors reach proof management's
// Eurocode factor tables (`Copy_NA_EC0_Factors`).  Situations: 0 persistent
// and transient, 1 accidental, 2 earthquake, 3 serviceability; partial
// factor slots 0..5; psi rows 0 psi0, 1 psi1, 2 psi2, 3 psi2 of the
// earthquake situation, slots 0..10.  A null member does nothing (the
// readers give 0).
struct NA_EC0_Handover_Hooks {
  void (*set_partial_factor)(int situation, int inf_row, int slot, double value);
  void (*set_combination_factor)(int psi_row, int slot, double value);
  int (*snow_above_1000m)();           // the altitude switch of the proof settings
  int (*update_all_proofs)();          // nonzero when something changed
  int (*refresh_extremal_rule_page)();  // 0 when no extremal rule is current
};
void Set_NA_EC0_Handover_Hooks(const NA_EC0_Handover_Hooks& hooks);
const NA_EC0_Handover_Hooks& Get_NA_EC0_Handover_Hooks();
