// Hand-over of the EC0 building factors to proof management.

#include "annex/na_ec0_handover.hpp"

#include "annex/na_ec0_block.hpp"
#include "annex/na_proof_hooks.hpp"
#include "annex/na_set.hpp"

namespace {

// Passes the building factors of the current block to proof management through optional hooks.
// Partial factors go first, then combination factors, and the proofs are updated last so that they
// can work with the new values. A missing hook skips its own step.
constexpr int kSituations = 4;
constexpr int kAccidental = 1;
constexpr int kEarthquake = 2;
constexpr int kAccidental_Kind = 5;
constexpr int kEarthquake_Kind = 6;
constexpr int kPsi_Rows = 4;
constexpr int kSnow_Slot = 6;
constexpr int kSnow_Low = 6;
constexpr int kSnow_High = 7;

double Value_(const NA_EC0_Block* block, int number) { return block->value[number - 1]; }

// The block's category of table slot `slot` (0..10).
int Category_(int slot, bool snow_high) {
  if (slot < kSnow_Slot) return slot;
  // Twelve categories share eleven slots: slot 6 takes category 6 or 7, and later slots move up by
  // one, so slot 10 reads category 11.
  if (slot == kSnow_Slot) return snow_high ? kSnow_High : kSnow_Low;
  return slot + 1;
}

}  // namespace

int Copy_NA_EC0_Factors() {
  const NA_EC0_Handover_Hooks& hooks = Get_NA_EC0_Handover_Hooks();
  const NA_EC0_Block* block = Get_NA_EC0_Block();
  if (block && hooks.set_partial_factor) {
    for (int s = 0; s < kSituations; ++s) {
      for (int kind = 0; kind < 5; ++kind) {
        const int number = NA_EC0_Building_Factor(s, kind);
        hooks.set_partial_factor(s, 0, kind, Value_(block, number));
        hooks.set_partial_factor(s, 1, kind, Value_(block, number + 1));
      }
      // Slot 5 serves accidental actions in group 1 and earthquake in group 2, and is 0 in the
      // other groups. The sup value is passed for both sides.
      double own = 0.0;
      if (s == kAccidental) own = Value_(block, NA_EC0_Building_Factor(s, kAccidental_Kind));
      if (s == kEarthquake) own = Value_(block, NA_EC0_Building_Factor(s, kEarthquake_Kind));
      hooks.set_partial_factor(s, 0, 5, own);
      hooks.set_partial_factor(s, 1, 5, own);
    }
  }
  if (block && hooks.set_combination_factor) {
    // Without the hook the low snow category is used.
    const bool snow_high = hooks.snow_above_1000m && hooks.snow_above_1000m() != 0;
    for (int row = 0; row < kPsi_Rows; ++row)
      for (int slot = 0; slot <= 10; ++slot)
        hooks.set_combination_factor(
            row, slot, Value_(block, NA_EC0_Building_Psi0(Category_(slot, snow_high)) + row));
  }
  // Runs even when there is no block to copy.
  if (hooks.update_all_proofs) hooks.update_all_proofs();
  return hooks.refresh_extremal_rule_page ? hooks.refresh_extremal_rule_page() : 0;
}
