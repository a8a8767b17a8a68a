// The shared state of the calculation's stages.
#include "stairs/analysis/calc_context.hpp"

#include <string>

#include "stairs/model/result_layout.hpp"

namespace {

struct Machine_Failure {
  std::string file;
  int error = 0;
  bool read = false;
};
Machine_Failure g_machine_failure;

}  // namespace

const Stairs_Check& Stairs_Check_Selection::Of(int slot) const {
  static const Stairs_Check kNone{};
  switch (slot) {
    case kCheckUltimate: return ultimate;
    case kCheckCrack: return crack;
    case kCheckCharacteristic: return characteristic;
    default: return kNone;
  }
}

int Stairs_Check_Selection::Count() const {
  return (ultimate.on ? 1 : 0) + (crack.on ? 1 : 0) + (characteristic.on ? 1 : 0);
}

const char* Stairs_Calc_Machine_Failure(int* error, bool* read) {
  if (g_machine_failure.file.empty()) return nullptr;
  if (error) *error = g_machine_failure.error;
  if (read) *read = g_machine_failure.read;
  return g_machine_failure.file.c_str();
}

void Note_Stairs_Machine_Failure(const char* file, int error, bool read) {
  if (!g_machine_failure.file.empty()) return;  // the first one counts
  g_machine_failure.file = file && *file ? file : "?";
  g_machine_failure.error = error;
  g_machine_failure.read = read;
}

void Clear_Stairs_Machine_Failure() { g_machine_failure = Machine_Failure{}; }
