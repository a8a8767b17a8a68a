#pragma once
// The client of the thick-walled model that computes the extended partial
// internal forces method (Calc_TSV_EX).  The steel library registers it
// with the model when it starts; Set_DWQB_Client with another table (or
// null) replaces it, Install_TSV_EX_Client puts it back.
//
// The method.  Every line of the current model (every piece of an arc) is a
// plate: the rectangle of the line's area and of its second moment along
// the line's direction, centred on the area's centroid, with the unit
// warping ω taken linear along the line (ω at the centre and dω/dr, made
// free of resultants over the plates).  A plate carries a normal force, a
// moment in its plane M_s and one across its thickness M_t, a shear force V
// along its direction and a St. Venant torque T.  Its forces are the sum of
// two parts, one bending in the plane and one across, each in the set
//   u = |w|/2 + √(v² + w²/4) ≤ g   (shear, τ ≤ u f/√3 throughout),
//   |m| + n²/ρ ≤ ρ, ρ = √(g² − u²) (normal stress blocks ±ρ f, von Mises)
// with n = N/N_pl, m = M/M_pl, v = V/V_pl, w = T/T_pl (N_pl = A f, M_pl =
// A b f/4 in the plane and A t f/4 across, V_pl = A f/√3, T_pl = t²(2b −
// t) f/(4√3)), g = √(R² + u²), R = (|m| + √(m² + 4n²))/2, and the two parts'
// g add up to at most 1 (a convex combination of admissible stress
// fields).  The method finds the largest load factor λ for which the
// partial forces of all plates sum to λ times the section forces: N, M_y,
// M_z, V_y, V_z, T_p by the plates' St. Venant torques and T_s by the
// moments of their shear forces about the shear centre (in a section with
// cells, where the circulating flows are St. Venant torsion too, their sum
// by both), and, unless the warping equilibrium is left out, the bimoment
// B = Σ (ω N + dω/dr M_s).  Each plate's field is statically admissible,
// so λ is a lower bound of the plastic limit.
//
// The problem is a second-order cone programme; it is solved as a linear
// programme by COIN-OR CLP over the polyhedral approximation of the cones
// by rotations (accuracy 1.2e-6), and the solution is scaled by its largest
// exact gauge, which makes it admissible: the reported f_pl never exceeds
// the optimum and lies within about 1e-5 below it.
//
// Weld seams (line kind 1) lie in their neighbours' area: they take no
// share and are listed with zero forces.

#include "thickwall/dwqb_model.hpp"

// The table registered by the steel library.
extern const DWQB_Client TSV_EX_DWQB_Client;

// Registers the table; returns the one registered before.
const DWQB_Client* Install_TSV_EX_Client();
