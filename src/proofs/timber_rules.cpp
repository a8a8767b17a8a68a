// The modification factors of timber proofs.

#include "proofs/timber_rules.hpp"

#include "proofs/proof_settings.hpp"

double Get_Kmod(int duration_class) {
  if (duration_class < 0 || duration_class > 4) return 0.0;
  return Current_Proof_Settings.kmod[duration_class];
}
