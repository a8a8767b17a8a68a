#pragma once
// Shear design of every load of a section design (task 0, shear design on).

#include "rcdesign/calc_state.hpp"

namespace rcdesign_detail {

// Runs the shear design for the loads 0 .. n_loads-1 of the calculation,
// copies the results into the loads' results and keeps the maxima in the
// record.  Surface layouts: every design part of a surface load is designed
// (plates and shells under the newer codes in the direction of the load's
// shear unless surface_shear_mode is set), then the governing part of each
// surface load gives the slab minimum and the web maximum.  A load that
// cannot be designed is marked in its result (0x2000000, shear fields -1)
// and the maxima concerned become -1.  Returns 0.
int Design_Shear_Loads(Calc_Context& c, int n_loads);

}  // namespace rcdesign_detail
