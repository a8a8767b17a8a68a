#pragma once
// Shear design of every load of a section design (task 0, shear design on).

#include "rcdesign/calc_state.hpp"

namespace rcdesign_detail {

// Runs the shear design for the loads 0 .. n_loads-1 of the calculation,
// copies the results into the loads' results and keeps the maxima in the
// record.  Returns 0 when done, 1 when part of the work is not available in
// this build (surface layouts 5 to 7, ÖNORM B 4700); those loads are marked
// 0x2000000 (not shear-designed) and their shear fields hold -1.
int Design_Shear_Loads(Calc_Context& c, int n_loads);

}  // namespace rcdesign_detail
