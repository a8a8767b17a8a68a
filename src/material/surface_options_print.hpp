#pragma once
// Printouts of the surface design options in the result document of a
// surface-member host: the design properties of a position (drawing and
// material block), the overview table of all positions, the material
// tables of the DIN and the EC 2 set and the tables of the positions to be
// designed for one check.
//
// Only the surface applications (94, 103, 104, 105, 121; 114 and 115 as 104
// and 105 with the bridge codes) write anything; every other application
// and a null document stream write nothing. The table writers keep a module
// state: the first call with a position number of 1 or more writes the
// head, every such call the row of its record, a call with a position
// number below 1 closes the table. Index-like options outside their text
// tables print "???". The staircase calls none of them.

#include <cstdio>

struct Surface_Options_Record;

// Drawing of the design properties of one position with its material
// block. sketch_mode 0 never writes the explanation sketch, 1 writes it
// when pending and otherwise names its page, 2 always writes it, other
// values write it when pending. A null record makes the explanation sketch
// pending again and writes nothing.
void Write_Surface_Options_Sketch(FILE* document, int position, int sketch_mode,
                                  const Surface_Options_Record* record);

// Overview table of the positions (walls for application 94 with length,
// height in m, thickness in cm and the anchor-forces index 0 "nein", 1
// " ja "). with_sketch nonzero puts the explanation sketch before the head.
void Write_Surface_Options_Row(FILE* document, int position, int with_sketch,
                               const Surface_Options_Record* record, double length,
                               double height, double thickness, int anchor_forces);

// Material tables of the DIN set (page-mask bit 4, active proofs of checks
// 31 to 35 and 61 to 64) and of the EC 2 set (bit 16, checks 41 to 44 and
// 91 to 94). A null record closes the table like a position below 1. The
// third argument is not read.
void Write_Surface_Materials_DIN(FILE* document, int position, int unused,
                                 const Surface_Options_Record* record);
void Write_Surface_Materials_EC2(FILE* document, int position, int unused,
                                 const Surface_Options_Record* record);

// Table "Tabelle der zu bemessenden Flächenpositionen" of one check (check
// types 1 to 3, 31 to 35, 41 to 45, 48, 51, 52; bridges map 60..69 and
// 80..99 down). crack_form points to 1 for the class form of the crack
// tables (may be null: the value form).
void Write_Surface_Check_Options(FILE* document, int proof, int position,
                                 const Surface_Options_Record* record, int check_type,
                                 const int* crack_form);

// Table states back at program start (for tests).
void Reset_Surface_Printouts();
