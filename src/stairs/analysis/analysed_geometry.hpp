#pragma once
// The geometry a calculation works with, derived once from the record's
// input and kept with its results (Stairs_Record::analysed): the slope and
// part dimensions of each flight type, the rises and the compensating layers
// at the landings. The stages of a calculation take it from the
// calculation's context (calc_context.hpp); the document prints what the
// last calculation kept.

#include "stairs/model/stairs_record.hpp"

// The slope and part dimensions of one flight type from the record's input
// (a type other than 0 .. 3, or 3 of fewer than four flights, counts as a
// single flight).
Flight_Type_Geometry Derive_Flight_Type_Geometry(const Stairs_Record* record, int type);
// The geometry of the record's input; filled is 1.
Analysed_Stairs_Geometry Derive_Analysed_Geometry(const Stairs_Record* record);
// Fills record->analysed from the record's input (a calculation does so
// once, after the geometry derivation).
void Fill_Analysed_Geometry(Stairs_Record* record);
// What the last calculation analysed; for a record that was not calculated
// (a part analysed or written on its own) the geometry of its input.
Analysed_Stairs_Geometry Analysed_Geometry_Of(const Stairs_Record* record);
// The same for one flight type (0 .. 3).
Flight_Type_Geometry Analysed_Flight_Geometry(const Stairs_Record* record, int type);
