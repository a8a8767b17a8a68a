#pragma once
// Combination factors of the live-load categories of a staircase: the one
// table that the analysis and the result document share.
//
// Categories 0 to 7; the input file carries the index (1 in a new
// staircase). An index outside the table takes category 0.

inline constexpr int kLoadCategoryCount = 8;

// 1 for an index of the table (0..7), else 0.
int Load_Category_Valid(int category);
// The category itself, or 0 for an index outside the table.
int Load_Category_Index(int category);
// ψ0: the combination factor of the rare and the ultimate combinations.
double Load_Category_Psi0(int category);
// ψ2: the quasi-permanent combination factor.
double Load_Category_Psi2(int category);
