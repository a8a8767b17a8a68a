#pragma once
// Design of one reinforced-concrete section at one design point for one
// check: fills the shared section design record through the design data,
// runs the section designer and condenses its per-load results into one
// Design_Point_Result.
//
// Value mapping from the designer's record into the result (top layer
// first): crack values 29/30 crack_min_as, 31/32 crack_load_as, 35/36
// crack_sigma_s, 37/38 crack_ds_limit, 39/40 crack_width_calc; stress values
// 43/44 stress_steel_max and 45 stress_concrete_min[0], in MN/m².
//
// Single-threaded: the record, the first-use flag and the design data are
// module state.

#include "rcdesign/section_design_record.hpp"
#include "stairs/analysis/design_points.hpp"

// The section design record shared by every design at a point.
extern Section_Design_Record Point_Design_Record;

// Starts the design points of one design request: its first design with an
// older code looks for a left-over annex work file again.
void Begin_Point_Design_Request();

// member_kind 0 bar member, 1 surface member. check_type 31/41 bending and
// shear, 32/42 crack width, 34/44 stresses. situation 0 persistent and
// transient, 1 accidental, 2 earthquake. 0 designed (or nothing to do), 1
// failed or refused, else the code of the step that failed; -1 cancelled.
int Design_Section_At_Point(int member_kind, int check_type, int situation,
                            const Design_Point_Section* section, int n_sets,
                            const Design_Point_Loads* loads, Design_Point_Result* result);

// Second-order eccentricity (m) of the model-column method. ec2: 0 for the
// DIN codes; annex_variant: EC2 with the national annex's own rule.
double Deflection_From_Curvature(int ec2, int annex_variant, double slenderness,
                                 double effective_length, double fck, double creep,
                                 double yield_strain, double effective_depth);

// A value known for the directions angle_1 and angle_2 (degrees) for the
// direction angle: mode 0 the average, otherwise the minimum of both parts.
void Skew_Reinforcement_Transform(double* result, int mode, double value_1, double value_2,
                                  double angle_1, double angle_2, double angle);
