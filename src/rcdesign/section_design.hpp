#pragma once
// Section designer: the driver that validates a section design record,
// derives the calculation values and runs the calculation; the calculation
// with its stages; the conversion of surface loads into bar loads.
//
// One section design runs at a time in a process: the driver and the
// calculation keep process-wide state between calls.

#include <cstdint>
#include <cstdio>

#include "concrete/section_record.hpp"
#include "rcdesign/section_design_record.hpp"

// 1 = the section is designed as plain (unreinforced) concrete.  Set by the
// driver for task 0 (design_mode 4) and task 1 (no given reinforcement).
extern int32_t plain_concrete_design;
// Given reinforcement per layer in calculation order (lower, upper, lower
// and upper of direction 2), cm².
extern double given_as_cm2[4];
// 0.35 under EN 1992-1-1 and EN 1992-2, else 0.3; set by every calculation.
extern double eccentricity_ratio_limit;

// Validates and completes rec, derives the calculation values, converts
// surface loads, builds the section and runs the calculation.  Messages go
// to protocol when it is not null.  0 done (failures of single loads stand
// in their results), 1 error, -1 aborted by the user.
int Run_Section_Design(Section_Design_Record* rec, std::FILE* protocol);

// The calculation behind the driver.  reserved is not read; section is the
// driver's standard section (changed while the calculation works).  Result
// codes: 0 ran to the end, 1 a load or a stage failed (also a switched-on
// stage that this build does not provide), 2 no memory, 4 polygon fire
// design below its factor, 10 aborted; others from a check driver.
int Calc_Section_Design(Section_Design_Record* rec, int reserved,
                        Concrete_Section_Record** section, int n_parts, int n_layers);

// The stage that ended the last calculation because it is not available in
// this build (its name, code page 850), or null.
const char* Missing_Section_Design_Stage();

// Turns the surface loads of one load set into bar loads, n_parts per
// surface load.  set_kind 0 main set (also reallocates the results), 2
// fatigue set, 1 the other check sets (no shear, no safety factor).
// 0 no surface load or no design value reached 0.001, 1 some did, -1 no
// memory (the load set and the results keep their arrays).
int32_t Calc_Surface_Design_Forces(Section_Design_Record* rec, Load_Set* set, int n_parts,
                                   int set_kind);
