#pragma once
// The timber parameters (EN 1995) of a national-annex set on a page and in
// the result document, limited to the rules the running program shows.

#include <cstdint>
#include <cstdio>

#include "annex/na_ec5_block.hpp"

inline constexpr int kEC5_Rule_Count = 9;

// Rule k of code index 5 shown (1) or not (0):
//   0 the note for all frame programs, the NCI factor to 6.3.3(2) and the
//     two-column arrangement of the printout
//   1 gamma_M   2 k_mod and Table NA.1 index (b)   3 k_def   4 deflection limits
//   5 k_cr      6 the rule for w_net,fin           7 the clause table of EN 1995-1-1
//   8 k_shape
extern int32_t EC5_Rule_Flags[kEC5_Rule_Count];

void Set_EC5_Rule_Flags();

// The page: pieces of the picture "NAD\EC5TruvaNads.bmp" with number
// fields over them, and the clause table of the German annex's choices.
// The block must outlive the items.
void Build_NA_EC5_Page(int area, NA_EC5_Block* block, int editable);

// Draw function of the picture items: the user value points to the piece
// number 1..9; any other number draws nothing.
void Draw_EC5_Picture(int x1, int y1, int x2, int y2, void* piece);

// Change of the k_cr box of the clause table: the edited block's kcr_rule
// becomes 2 (German annex) for a non-zero state, else 1; returns it.
int Set_EC5_Kcr_Variant(int state);

// Source rectangle of a piece in the picture (inclusive rows); false
// outside 1..9.
struct EC5_Picture_Piece {
  int top, bottom, width;
};
bool Get_EC5_Picture_Piece(int piece, EC5_Picture_Piece* out);

// The printout of the active set.  Nothing for a null stream or without an
// active block.
void Print_NA_EC5_Parameters(std::FILE* stream);
