#pragma once
// Water-tightness driver of the section design: the single check of every
// load of the serviceability set, with an optional raising pass that keeps
// the largest area per layer, then an evaluation pass with the final
// reinforcement.  Results in the water fields of the record.

#include "rcdesign/water_tightness.hpp"
#include "rcdesign/section_design_record.hpp"

// load_list is used when water_check is 2, the main set when it is 1.  The
// two doubles and the two references are the check drivers' shared arguments
// and are not read.  as holds n_layers areas (cm²): in the provided, out the
// required reinforcement, or an error value in as[0] (-3 too few loads).
// 1 when as[0] ends below -0.1, else 0.
int Run_Water_Tightness_Check(Section_Design_Record* rec, Load_Set* load_list, double unused_1,
                              double unused_2, void* unused_3, void* unused_4, int n_parts,
                              int n_layers, double* as);
