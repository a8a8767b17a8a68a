#pragma once
// Serviceability stages of the section calculation.

#include "rcdesign/calc_state.hpp"

namespace rcdesign_detail {

// True when a check of the chain is switched on (crack width, fatigue,
// stresses, water-tightness with the per-load mode).
bool Any_Service_Check(const Section_Design_Record* rec);

// The check drivers in their fixed order on the reinforcement found so far;
// each check's extra reinforcement goes into its increment fields.  Under
// the newer codes the material set holds characteristic values for the
// whole chain and is put back afterwards, also when a driver fails.  0 when
// every check ran or a layer came back with a code (the per-layer totals
// then report it), else the failing driver's result.
int Run_Service_Chain(Calc_Context& c);

// Depth of the compression zone under the final reinforcement over the main
// loads: water_depth_min and water_depth_max (mm), -1 when a strain state
// fails or no load counts.
void Compression_Zone_Criterion(Calc_Context& c, int n_loads);

}  // namespace rcdesign_detail
