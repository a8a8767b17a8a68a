#pragma once
// The steel parameters (EN 1993) of a national-annex set on a page and in
// the result document, limited to the rules the running program shows.

#include <cstdint>
#include <cstdio>

#include "annex/na_ec3_block.hpp"

inline constexpr int kEC3_Rule_Count = 10;

// Rule k of code index 3 shown (1) or not (0):
//   0 EN 1993-1-1 6.1(1) partial factors of structural steel
//   1 the gamma_M2 rows (fracture in tension)
//   2 the connection wording of 6.1(1) (also needed for the EN 1993-1-8 page section)
//   3 EN 1993-1-8 joints        4 the accidental situation of 6.1(1)
//   5 6.3.2.2 / 6.3.2.3 lateral-torsional buckling
//   6 EN 1993-1-5 plate buckling   7 EN 1993-1-9 fatigue
//   8 EN 1993-6 crane runways      9 EN 1993-1-2 fire
extern int32_t EC3_Rule_Flags[kEC3_Rule_Count];

// From the program's rule words of code index 3 when it has them, else
// from the built-in table by its application number.
void Set_EC3_Rule_Flags();

// The page: the EN 1993-1-1 (with EN 1993-1-2) rows, then those of
// EN 1993-1-8, -1-5, -1-9 and -6.  The block must outlive the items.
void Build_NA_EC3_Page(int area, NA_EC3_Block* block, int editable);
// The two halves of the page; y is the running base line.
void Add_EC3_1_Page_Rows(int area, int* y, NA_EC3_1_Record* record, int editable);
void Add_EC3_8_Page_Rows(int area, int* y, NA_EC3_8_Record* record, int editable);

// The printout of the active set and its parts.  Nothing for a null stream
// or without an active block.
void Print_NA_EC3_Parameters(std::FILE* stream);
void Print_EC3_1_Parameters(std::FILE* stream);
void Print_EC3_1_8_Parameters(std::FILE* stream);
void Print_EC3_1_5_Parameters(std::FILE* stream);
void Print_EC3_1_9_Parameters(std::FILE* stream);
void Print_EC3_6_Parameters(std::FILE* stream);
