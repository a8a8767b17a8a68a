#pragma once
// The staircase calculation: geometry check, recalculation test, check
// selection, material set, then every flight type, its consoles and the
// landing plates, all results in the result blocks of the Stairs_Record.

#include <cstdint>
#include <cstdio>
#include <string>

#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/calc_context.hpp"

struct Stairs_Record;

// The checks of the last calculation (also of one whose input was unchanged
// and kept its results), which the document lists; none before the first
// and after a refused one.
const Stairs_Check_Selection& Last_Stairs_Check_Selection();
// Whether the material set of the last calculation takes its partial
// factors from the position's partial factors file (the document names it).
bool Last_Stairs_Factors_From_File();
// The basis (Stairs_Calc_Basis) the last request designed from, with the
// partial factors file as it read it, whether it calculated or kept the
// results; "" when the request was refused before (no staircase, a failed
// geometry check), which reads no file.
const std::string& Last_Stairs_Request_Basis();

// The single entry of a calculation. errors is the open error list; flag is
// not read; process_number names the plate solver's work files. 0 success
// (also when nothing had to be recalculated: the request's basis,
// Stairs_Calc_Basis, is the last calculation's), 1 failure.  A request the
// range, exposure or geometry check refuses leaves no result, material set
// or check of an earlier calculation in the record. Each failing stage
// appends one line " Berechnung abgebrochen: ..." to the error list. The
// driver builds the calculation's context once and hands it to every stage.
int Run_Stairs_Calculation(Stairs_Record* record, FILE* errors, int flag, int process_number);

// The flight analysis that the driver runs for each flight type
// (Analyse_Flight_Beam); tests put their own in its place.
extern int (*Stairs_Flight_Analysis)(Stairs_Record* record, int flight_type,
                                     const Stairs_Calc_Context& context);

// Forgets the last calculated input, so that the next request calculates.
void Invalidate_Stairs_Snapshot();
