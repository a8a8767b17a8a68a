#pragma once
// EC2 parameter tables of the result document: the name of the active
// national-annex set, then the EN 1992-1-1, EN 1992-1-2 (fire) and
// EN 1992-2 (bridge) parameters of its concrete block, each limited to the
// rules that the running program shows (EC2_Rule_Flags).
//
// Every table is one #SHOWTABLE block; the layout requests between them go
// to the layout library.  Each call sets the rule switches anew and reads
// the active block anew.  A write error of the stream goes unnoticed.

#include <cstdio>

// The whole printout.  Nothing for a null stream; without an active block
// only the document head is written.
void Print_EC2_NA_Tables(std::FILE* stream);

// The EN 1992-1-1 title and table.  Nothing for a null stream or without
// an active block.
void Print_EC2_1_1_Parameters(std::FILE* stream);

// The EN 1992-2 title and table.  Nothing for a null stream, without an
// active block or when the program does not show the bridge rules.
void Print_EC2_2_Parameters(std::FILE* stream);
