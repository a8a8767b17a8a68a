#pragma once
// The load factors (EN 1990) of a national-annex set on a page and in the
// result document: partial factors and combination factors for buildings
// and for bridges, each part only when the running program shows it (rule
// 0 and 1 of code index 0 of the program rule masks).

#include <cstdio>

#include "annex/na_ec0_block.hpp"

// Writes the load factors of the active set: the building part, then the
// bridge part.  1 when something was written, 0 for a null document, a
// missing block or when the program shows neither part.
int Print_NA_EC0_Factors(std::FILE* document);

// Builds the page of the block into the view area: per part a header bar
// with a fold box and, unfolded, the factor tables as pictures with a
// number field over every editable cell.  The block must outlive the
// page's items.  The owner rebuilds the page after every event.
void Build_NA_EC0_Page(int area, NA_EC0_Block* block, int editable);
