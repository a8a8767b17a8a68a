#pragma once
// Work state of one section design calculation, shared by its stages.

#include <cstdint>

#include "concrete/concrete.hpp"
#include "rcdesign/section_design_record.hpp"

namespace rcdesign_detail {

// Reinforcement layers of the calculation: depth (m below the top edge) and
// area (m²); layers 0..split-1 form group A, split..count-1 group B.
struct Layer_Table {
  int count;
  int split;
  double depth[64];
  double area[64];
  double group_b_factor;
};
extern Layer_Table Layers;
// Design N and M of the load being treated, a third value and the load
// factor of the fire path.
extern double Design_Forces[4];
// Handed on to the check drivers unchanged.
extern double Limit_Values[4];
extern double Polygon_Work_Block[64];

struct Calc_Context {
  Section_Design_Record* rec;
  Concrete_Section_Record* sec;
  Section_Design_Result* work;
  int n_parts;
  int n_layers;
  bool ec2;
  bool newer;
  bool surface;
  int r;             // minimum rule number (0 = no minimum rules)
  bool robustness;   // the last n_layers loads are robustness loads
  int n_real;        // number of real loads
  double h;          // stage height (cm), circle: diameter
  double ri;         // inner radius of a ring (cm)
  double stage_width;
  int direction;     // direction of the load being treated (1 or 2)
  double eps_c2_start;  // the section's concrete limit strain before the loads
};

// Relative eccentricity |M/N| * 100 / h (h cm), 10 when |N| <= 0.001 kN.
double Relative_Eccentricity(double N, double M, double h_cm);
// Layer depths and areas of load i (layer table and section).
void Place_Load_Layers(Calc_Context& c, int i);
// Layer table of the section with the lower and upper areas (m²); a circle
// or ring smears them over its outer and inner bars.
void Fill_Layer_Table(Calc_Context& c, double outer, double inner);
double Clamp_Effective_Depth(const Calc_Context& c, double d);
double Circle_Shear_Width(const Calc_Context& c, double y, uint32_t* flags);
double Relative_Depth(double e_comp, double e_tens, double h, double d, double steel_strain,
                      double equal_positive, double equal_other);

// Bending design of task 0 over the loads; returns the number of loads left
// (robustness loads that no real load needs are removed).
int Design_Bending_Loads(Calc_Context& c, int n_loads);
// Minimum rules of one designed load (raises its areas, fills as_min).
void Apply_Minimum_Rules(Calc_Context& c, int i, double N, double M);
// Robustness loads that no real load needs; returns the new load count.
int Drop_Unneeded_Robustness_Loads(Calc_Context& c, int n_loads);
// Robustness envelope and cross-direction ratio after the load loop.
void Fold_Robustness_Loads(Calc_Context& c, int n_loads);

// Fire design of the section (task 0 with fire_design): temperature field,
// reduced materials and section, the hot section on a polygon model when
// asked, then the fire resistance proof.  Returns the calculation's code.
int Design_Section_For_Fire(Calc_Context& c, int n_loads);
// The layout of a two-layer hot section from the results (0 designed) and
// totals of the three trials: 0 top only, 1 bottom only, 2 both layers;
// *code 1 or 4 when no trial holds.
int Choose_Fire_Layout(int r_top, int r_bottom, int r_both, double t_top, double t_bottom,
                       double t_both, int* code);
// The pre-strain plane of the hot concrete's law: minus the record's thermal
// plane, eps0 in per mille, the curvature in per mille per metre and its
// angle in [0, 2 pi) from the section's y axis (0 without a curvature).
void Fire_Concrete_Prestrain(const Section_Design_Record* rec, double* eps0, double* curvature,
                             double* angle);
// Fire resistance proof of the final reinforcement (fire_check).
void Prove_Fire_Resistance(Calc_Context& c, int n_loads);

// Tasks with given reinforcement.
int Check_Safety_Factors(Calc_Context& c, int n_loads);
void Check_Strain_States(Calc_Context& c, int n_loads);
void Calc_Stress_Resultants(Calc_Context& c);

}  // namespace rcdesign_detail
