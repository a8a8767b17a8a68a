#pragma once
// Check-type numbers and their titles.
//
// Every design check of a bar member has a small number: a family base
// (0 DIN 1045 (7.88), 30 DIN 1045-1, 40 EN 1992-1-1, 60 DIN-Fb 102, 70 fire
// design after DIN 1045-1, 80 fire design after EN 1992-1-1, 90 EN 1992-2)
// plus a position (1 bending and shear, 2 cracks, 3 fatigue / stress range,
// 4 stresses, 5 water-tightness, 7 buckling, 8 deflection, 9 second-order
// design; in the fire families 1 fire design, 2 fire design of a buckling
// member). The number is also the proof-type id of proof management.

inline constexpr int kCheck_Title_Rows = 90;
inline constexpr int kCheck_Title_Size = 100;

// The titles by check-type number 0..89 (code page 850); "???" for numbers
// without a check. All zero before the first Check_Title_Table; numbers of
// 90 and above have no row.
extern char Check_Titles[kCheck_Title_Rows][kCheck_Title_Size];

// Rebuilds every row. variant <= 0: titles alone; 1: followed by " n. " and
// the short designation of the family's design code without its date;
// 2 and above: the same with the date.
void Check_Title_Table(int variant);

// Whether the checks of a code family are in use for the current
// application: 1 for every application but 103, 104, 105, 114, 115, 121,
// 220 and 242, which answer the number of active proofs of the family's
// check types.
int Count_DIN_1045_1_Proofs();
int Count_EN_1992_1_1_Proofs();
int Count_DIN_Fb_102_Proofs();
int Count_EN_1992_2_Proofs();
