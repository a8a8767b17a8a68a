#pragma once
// Helpers shared by the shear designs.

#include "rcdesign/shear_design.hpp"

namespace shear_detail {

// fyk (MN/m²) of a shear-reinforcement grade 0 to 12 (5 the glass-fibre
// bars); -1 for unknown grades.  Grade 13 is the
// longitudinal steel and is resolved by the caller.
double Stirrup_Fyk(int grade);

// Code families of the newer codes.
inline bool Is_En(const Material_Set* ms) { return ms->en1992_1_1 || ms->en1992_2; }
inline bool Is_Din_Family(const Material_Set* ms) {
  return !ms->en1992_1_1 && !ms->en1992_2 && !ms->onorm;
}

}  // namespace shear_detail
