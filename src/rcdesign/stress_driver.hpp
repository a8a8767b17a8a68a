#pragma once
// Stress-check driver of the section design: the stresses of every load of
// the check's load set under the reinforcement it is given, and, when a
// limit is exceeded, design passes in which the single stress check raises
// the reinforcement load by load, the largest area per layer is kept and all
// loads are evaluated again.  Results in the stress fields of the record
// (stresses kN/m², tension positive).

#include "rcdesign/section_design_record.hpp"
#include "rcdesign/stress_check.hpp"

// Every field zero, design_mode 1.
void Init_Stress_Check_Input(Stress_Check_Input* in);

// load_list is used when stress_check is 2 (and 3, the single-load mode of
// the driver's own nested calls, which reads only its first entry); the
// main set when it is 1; any other value returns 0.  The two doubles, the
// four references and the int are the check drivers' shared arguments and
// are not read.  as holds n_layers areas (cm²): in the provided, out the
// required reinforcement; a value below -0.1 marks a failure (as[0] when no
// reinforcement satisfies the limits, the layer itself when its limit is
// still exceeded after the last design pass).  forces_out (may be null)
// gets N and M of the entry last treated in a design pass.  1 on failure,
// else 0.
int Run_Stress_Checks(Section_Design_Record* rec, Load_Set* load_list, double unused_1,
                      double unused_2, void* unused_3, void* unused_4, int unused_5,
                      int n_parts, int n_layers, double* as, double* forces_out, void* unused_6,
                      void* unused_7);

// Stresses of one pair of forces (kN, kNm) under the reinforcement as[j]
// (lower) and as[j+1] (upper) of one direction (j 0 or 2), without limits.
// On success (0) writes sigma_c_out[j / 2] and sigma_s_out[j], [j+1]
// (kN/m²); on failure (1) writes nothing there.  The record's options are
// left as they were; its stress envelopes are cleared and its four strain
// fields hold the strains of this computation.  The main and the check load
// sets are not touched.
int Calc_Single_Load_Stresses(double n, double m, int j, double* as, Section_Design_Record* rec,
                              double unused_1, double unused_2, int n_parts, int n_layers,
                              void* unused_3, void* unused_4, void* unused_5, double* sigma_c_out,
                              double* sigma_s_out);
