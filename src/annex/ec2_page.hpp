#pragma once
// The EC2 parameter page: the EN 1992-1-1, EN 1992-1-2 (fire) and EN 1992-2
// (bridges) parameters of a concrete block in a scrollable view area, each
// section foldable, each rule as the running program shows it
// (EC2_Rule_Flags).  The fields and radio buttons are bound to the block,
// which must outlive the page's items; the owner rebuilds the page after
// every event that changed a value.

#include "annex/na_ec2_block.hpp"

void EC2_NA_Page(int area, NA_EC2_Block* block, int editable);

// A row of the page: with a height other than 0 the two bands in the row
// colour from y - 5 to y + height (x 4..56 and 200..382), then the
// non-empty texts in black at x 10, 67 and 206.  Returns y + height.
int Draw_NA_Row(int area, int y, int height, const char* chapter, const char* parameter,
                const char* explanation, int font);
