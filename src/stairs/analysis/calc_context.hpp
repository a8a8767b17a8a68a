#pragma once
// What the stages of one calculation share: the checks it runs and the
// geometry derived once from the record's input. The driver builds the
// context and hands it to each stage by reference; no stage derives either
// again.

#include <cstdint>

#include "stairs/model/stairs_record.hpp"

// One check of a calculation: whether it runs and its check-type number
// (31/32/34 DIN 1045-1, 41/42/44 EN 1992-1-1).
struct Stairs_Check {
  bool on = false;
  int32_t type = 0;
  bool operator==(const Stairs_Check&) const = default;
};

// The checks that a calculation runs, one per check slot of the result
// blocks (kCheckUltimate, kCheckCrack, kCheckCharacteristic of
// result_layout.hpp); the fourth slot has no check.
struct Stairs_Check_Selection {
  Stairs_Check ultimate;        // bending and shear (always on)
  Stairs_Check crack;           // crack width
  Stairs_Check characteristic;  // characteristic combination: stresses, deflection
  // The check of a check slot (an off check for a slot without one).
  const Stairs_Check& Of(int slot) const;
  bool Runs(int slot) const { return Of(slot).on; }
  // How many checks run.
  int Count() const;
  bool operator==(const Stairs_Check_Selection&) const = default;
};

struct Stairs_Calc_Context {
  Stairs_Check_Selection checks;
  Analysed_Stairs_Geometry geometry;
};

// A calculation that ended because the machine could not write one of its
// work files (full disk, a file-size limit, no permission): that file and
// the errno in *error, null otherwise.  Such a run designed nothing: its
// error list is no finding about the input.  Cleared by every calculation
// (Clear_Stairs_Machine_Failure); the stage notes the failure where it
// meets it, the first one counts.
// A work file the machine could not read back (*read true; errno 0 for
// one that ended before its data) ends the calculation the same way.
const char* Stairs_Calc_Machine_Failure(int* error, bool* read = nullptr);
void Note_Stairs_Machine_Failure(const char* file, int error, bool read = false);
void Clear_Stairs_Machine_Failure();
