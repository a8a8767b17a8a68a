// The shared state of the calculation's stages.
#include "stairs/analysis/calc_context.hpp"

#include <cstring>
#include <string>

#include "stairs/analysis/analysed_geometry.hpp"

int32_t Stairs_Check_Selection[kCheckSelectionSize];

namespace {

struct Machine_Failure {
  std::string file;
  int error = 0;
};
Machine_Failure g_machine_failure;

}  // namespace

Stairs_Calc_Context Stairs_Calc_Context_Of(const Stairs_Record* record) {
  Stairs_Calc_Context context{};
  std::memcpy(context.check_selection, Stairs_Check_Selection, sizeof context.check_selection);
  context.geometry = Derive_Analysed_Geometry(record);
  return context;
}

Stairs_Calc_Context Stage_Calc_Context(const Stairs_Record* record,
                                       const Stairs_Calc_Context* handed) {
  return handed ? *handed : Stairs_Calc_Context_Of(record);
}

const char* Stairs_Calc_Machine_Failure(int* error) {
  if (g_machine_failure.file.empty()) return nullptr;
  if (error) *error = g_machine_failure.error;
  return g_machine_failure.file.c_str();
}

void Note_Stairs_Machine_Failure(const char* file, int error) {
  if (!g_machine_failure.file.empty()) return;  // the first one counts
  g_machine_failure.file = file && *file ? file : "?";
  g_machine_failure.error = error;
}

void Clear_Stairs_Machine_Failure() { g_machine_failure = Machine_Failure{}; }
