#pragma once
// Which EC2 rules the running program shows on the EC2 page and prints in
// the EC2 tables of the result document.

#include <cstdint>

inline constexpr int kEC2_Rule_Count = 33;

// Rule k shown (1) or not (0).  What a rule governs:
//   0 2.4.2.4 partial factors (with 5.10.9 of EN 1992-2)
//   1 fatigue, earthquake and accidental situations in 2.4.2.4
//   2 3.1.6(1)P alpha_cc (EN 1992-2 also (101)P and the limits of 7.2)
//   3 3.1.6(2)P alpha_ct        4 11.3.5 alpha_lcc, alpha_lct
//   5 12.3.1 alpha_cc,pl, alpha_ct,pl                6 4.4.1.2/4.4.1.3 cover
//   7 5.5 k1..k6                8 5.8.3.1 lambda_lim  9 5.8.6 gamma_cE
//  10 6.2.2 without shear reinforcement (6.2.3 to 6.2.5 only under it)
//  11 6.3.2(4) nu for torsion  12 nu_l of lightweight concrete
//  13 12.6.3 k_p               14 11.6.1/11.6.2 lightweight concrete in shear
//  15 6.2.4 flanges            16 6.2.5 joints       17 6.8.4 gamma_F,fat, 6.8.7 k1
//  18 7.3.4 k3, k4             19 7.4.2 K            20 8.2 k1
//  21 9.2.1.1 A_s,min beams    22 9.2.1.2 beta1      23 9.2.1.4 beta2
//  24 9.2.2 rho_w,min          25 9.5.2 A_s,min columns  26 9.6.2 A_s,vmin walls
//  27 EN 1992-1-2 table        28 EN 1992-1-2 6.4.2.1 k  29 EN 1992-1-2 6.4.2.2 k_m
//  30 scope EN 1992-1-1 (buildings)  31 EN 1992-2 (bridges) table
//  32 5.2 imperfection theta_0
extern int32_t EC2_Rule_Flags[kEC2_Rule_Count];

// Whether rule k (0 .. kEC2_Rule_Count-1) is shown.
inline bool EC2_Rule_Shown(int k) { return EC2_Rule_Flags[k] != 0; }

// Sets all switches for the running program: from its rule masks of code
// index 2 when it has them, else from the built-in table by its
// application number.  The page and the printouts call it before they
// start.
void Set_EC2_Rule_Flags();
