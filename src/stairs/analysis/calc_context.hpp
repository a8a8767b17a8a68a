#pragma once
// What the stages of one calculation share: the checks it runs and the
// geometry derived once from the record's input. The driver builds the
// context and hands it to each stage; a stage run on its own (null context)
// works with the context of the record's input (Stairs_Calc_Context_Of).

#include <cstdint>

#include "stairs/model/stairs_record.hpp"

// The checks that a calculation runs. Slots 0..3: 0 bending and shear
// (always 1), 1 crack width, 2 characteristic combination (stress and
// deformation checks), 3 reserved (0); slots 4..6 the check-type numbers of
// bending and shear, crack and stress check (31/32/34 DIN 1045-1,
// 41/42/44 EN 1992-1-1); slot 7 reserved (0).
inline constexpr int kCheckSelectionSize = 8;
// The selection of the last calculation, which the document prints.
extern int32_t Stairs_Check_Selection[kCheckSelectionSize];

struct Stairs_Calc_Context {
  int32_t check_selection[kCheckSelectionSize];
  Analysed_Stairs_Geometry geometry;
};

// The context of a stage run on its own: the selection of the last
// calculation and the geometry of the record's input.
Stairs_Calc_Context Stairs_Calc_Context_Of(const Stairs_Record* record);
// The context a stage works with: the one handed down, or without one
// (null) that of the record's input.
Stairs_Calc_Context Stage_Calc_Context(const Stairs_Record* record,
                                       const Stairs_Calc_Context* handed);

// A calculation that ended because the machine could not write one of its
// work files (full disk, a file-size limit, no permission): that file and
// the errno in *error, null otherwise.  Such a run designed nothing: its
// error list is no finding about the input.  Cleared by every calculation
// (Clear_Stairs_Machine_Failure); the stage notes the failure where it
// meets it, the first one counts.
const char* Stairs_Calc_Machine_Failure(int* error);
void Note_Stairs_Machine_Failure(const char* file, int error);
void Clear_Stairs_Machine_Failure();
