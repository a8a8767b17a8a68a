#pragma once
// Plastic interaction of N, M and V for five standard section shapes.  The
// six values are SI units (m, m², m³; value 5 the design yield strength in
// kN/m²; value 6 the elastic modulus in cm³); forces kN, moments kNm.
//
// Conditions and their values:
//  1 doubly symmetric I, bending about y: A, h_S, s, W_pl, f
//  2 singly symmetric, about y: A_1, A_2 (flanges), A_3 (web), h_S, f
//  3 doubly symmetric, about y: A, A_S (web), h_S, -, f
//  4 doubly symmetric, about z: A_G (one flange), A_S (web), b, -, f, W_el
//  5 circular ring: d_M, t, -, -, f, W_el

#include <cstdint>

// Error codes (value and limit in value_limit): 1 the normal force, 2 the
// shear force, 3 the normal force of condition 2 (signed), 4 the moment of
// condition 5.
enum { kInteractionNormal = 1, kInteractionShear = 2, kInteractionNormal2 = 3, kInteractionMoment = 4 };

// 0 when checked, an error code, or -1 for an unknown condition (U = 0).
// M_gr gets the limit moment with the sign of M; exceeded 1 when |M| > M_gr
// or U >= 1; U the largest of v, n and |M / M_gr| (for an error value/limit).
int Check_Plastic_Interaction(const std::int32_t* code, double N, double M, double V, const double* values,
                              int condition, double* M_gr, int* exceeded, double* U, double* value_limit);
// |a| with the sign of b (b >= 0 positive).
double Copy_Sign(double a, double b);
// The name of a condition in the report, "" for an unknown one.
const char* Interaction_Condition_Name(int condition);
