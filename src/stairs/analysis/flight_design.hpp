#pragma once
// Design of a flight: the 1 m strip of one flight type at every analysis
// point of its beam analysis, for bending and shear, crack width and
// stresses, each with the envelope of its own check slot; the governing
// reinforcement of every point; and the slenderness check of the flight when
// the design parameters ask for the deformation check. Everything goes into
// the flight type's Flight_Result_Block.

struct NA_EC2_Block;
struct Stairs_Calc_Context;
struct Stairs_Record;

// Designs flight type 0 (first), 1 (last) or 2 (middle flights) with the
// checks and the geometry of the calculation's context. A point
// whose design fails only sets the status bits of its check and keeps -1
// markers in its values; the other points are still designed and the result
// stays 0. Nonzero only when the design could not run at all: -1 cancelled
// by the user, otherwise the code of the step that refused (options
// missing, host variant refused, out of memory). With the check-results
// switch off nothing is designed and the result is 0.
int Design_Flight_Beam(Stairs_Record* record, int flight_type,
                       const Stairs_Calc_Context& context);

// Whether the flights get a slenderness check: the deformation-check switch
// of the design parameters (the EN 1992-1-1 one when the material set is
// EN 1992-1-1, else the DIN 1045-1 one). The design and the result document
// both go by it. 0 for a record without design parameters.
int Flight_Slenderness_Checked(const Stairs_Record* record);

// The steel stress of the slenderness check (Flight_Result_Block::sigma_s)
// where it could not be found: no section or no strain state under the
// moment. The check then goes without the factor 310 / sigma_s.
inline constexpr double kSteelStressNotFound = -1.0;

// Structural factor K of the EN 1992-1-1 span-to-depth limit for the system
// index 0 (simply supported), 1 (end span: one end rigid) or 2 (interior
// span: both ends rigid): the annex block's value, or without a block the
// recommended values 1.0, 1.3 and 1.5.
double Flight_Structural_Factor(const NA_EC2_Block* annex_block, int system_index);
