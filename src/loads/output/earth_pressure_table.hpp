#pragma once
// The earth-pressure diagram of a wall in the result document: the list of
// notations (with literature references), one table of the ordinates and
// coefficients at the top and bottom of every diagram segment, and the
// resulting forces with their point of application.  The host computes
// every value; the segments carry them as listed in document/diagram.hpp.

#include <cstdio>

#include "document/diagram.hpp"
#include "document/table.hpp"
#include "loads/model/earth_pressure.hpp"

// kind: 'a'/'A' active, 'p'/'P' passive, '0' at rest, another: no letter.
// record: only value 8 is read (share of the active pressure).
// width: when given and its e or g rounds above 0 (2 decimals), ordinates
// are per unit length ("kN/m", forces "kN"), else per area.
// extra columns: each with 2 n values (top and bottom of each segment);
// only numeric ones are listed.
// mode 0..8: the column defaults; flags A and B show or hide columns
// (bit 2 s shows, bit 2 s + 1 hides a column) and ask for the notations
// (A30, A31; B0 places them after the table).
void Write_Earth_Pressure_Table(FILE* doc, char kind, const Earth_Pressure_Data* record,
                                const Earth_Pressure_Extra* width, int n,
                                const Diagram_Segment* segments, double z0, int extra_count,
                                const UVD_Table_Column* extra_columns, int mode, int flags_a,
                                int flags_b);
// The same with the inclination column (flags B bit 1) and the sliding
// angle column (bit 5) switched on by two further ints.
void Write_Earth_Pressure_Table_Ex(FILE* doc, int kind, const Earth_Pressure_Data* record,
                                   const Earth_Pressure_Extra* width, int n,
                                   const Diagram_Segment* segments, double z0, int extra_count,
                                   const UVD_Table_Column* extra_columns, int mode, int flags_a,
                                   int flags_b, int with_delta, int with_sliding_angle);
