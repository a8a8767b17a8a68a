#pragma once
// The staircase calculation: geometry check, recalculation test, check
// selection, material set, then every flight type, its consoles and the
// landing plates, all results in the result blocks of the Stairs_Record.

#include <cstdint>
#include <cstdio>

struct Stairs_Record;

// The checks that a calculation runs. Slots 0..3: 0 bending and shear
// (always 1), 1 crack width, 2 characteristic combination (stress and
// deformation checks), 3 reserved (0); slots 4..6 the check-type numbers of
// bending and shear, crack and stress check (31/32/34 DIN 1045-1,
// 41/42/44 EN 1992-1-1); slot 7 reserved (0).
inline constexpr int kCheckSelectionSize = 8;
extern int32_t Stairs_Check_Selection[kCheckSelectionSize];

// The check selection that the record's input calls for.
void Compute_Stairs_Check_Selection(const Stairs_Record* record, int32_t* selection);

// The single entry of a calculation. errors is the open error list; flag is
// not read; process_number names the plate solver's work files. 0 success
// (also when nothing had to be recalculated), 1 failure. Each failing stage
// appends one line " Berechnung abgebrochen: ..." to the error list; stages
// not available yet append a line that says so.
int Run_Stairs_Calculation(Stairs_Record* record, FILE* errors, int flag, int process_number);

// A calculation that ended because the machine could not write one of its
// work files (full disk, a file-size limit, no permission): that file and
// the errno in *error, null otherwise.  Such a run designed nothing: its
// error list is no finding about the input.  Cleared by every calculation;
// the analysis notes the failure where it meets it.
const char* Stairs_Calc_Machine_Failure(int* error);
void Note_Stairs_Machine_Failure(const char* file, int error);

// The flight analysis that the driver runs for each flight type
// (Analyse_Flight_Beam); tests put their own in its place.
extern int (*Stairs_Flight_Analysis)(Stairs_Record* record, int flight_type);

// Forgets the last calculated input, so that the next request calculates.
void Invalidate_Stairs_Snapshot();
