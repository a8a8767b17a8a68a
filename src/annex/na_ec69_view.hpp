#pragma once
// The masonry (EN 1996-1-1) and aluminium (EN 1999-1-1) parameters of a
// national-annex set on a page and in the result document.

#include <cstdio>

#include "annex/na_ec6_block.hpp"
#include "annex/na_ec9_block.hpp"

// EC6: the section switch (rule 0 of code index 6) and the switch of the
// accidental and seismic situations (rule 1; without rule words only the
// applications 94 and 100 show them).
struct EC6_Rule_Switches {
  int section;
  int further_situations;
};
EC6_Rule_Switches Get_EC6_Rule_Switches();

void Build_NA_EC6_Page(int area, NA_EC6_Block* block, int editable);
// Nothing for a null stream or without an active block.
void Print_NA_EC6_Parameters(std::FILE* stream);

// EC9: rule 0 shows 6.1.3(1) and the connection factors, rule 1 gamma_M2,
// rule 2 section 8 (all on without rule words).
struct EC9_Rule_Switches {
  int factors;
  int gamma_M2;
  int connections;
};
EC9_Rule_Switches Get_EC9_Rule_Switches();

void Build_NA_EC9_Page(int area, NA_EC9_Block* block, int editable);
// A row of the EC9 page (bands from 5 pixels above y); returns y + height.
int Add_NA_EC9_Page_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font);
// Nothing for a null document or without an active block.
void Print_NA_EC9_Factors(std::FILE* document);
