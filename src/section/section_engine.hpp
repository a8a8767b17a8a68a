#pragma once
// Strain-plane engine: plane conversions and engine switches, the element
// integrators, the integration of section forces and stiffness, strain
// extremes and domain planes, section values and point evaluation.

#include <cstdint>

#include "section/section_model.hpp"

// ---------------------------------------------------------------------------
// Engine switches.  They are process-wide; callers save, set and restore them
// around a calculation.

inline constexpr uint32_t SECTION_OPTION_INITIAL_STRAINS = 0x10000;

struct Section_Engine_State {
  uint32_t options;          // Section_Options
  double result_factors[4];  // Result_Factors f0..f3
  int result_factors_on;
  double prestrain_factor;   // Prestrain_Factor
};
extern Section_Engine_State Section_Engine;

uint32_t Get_Section_Options();
uint32_t Set_Section_Options(uint32_t word);  // returns the previous word
int Set_Result_Factors(const double factors[4]);
const double* Get_Result_Factors(double out[4]);
int Apply_Result_Factors(double values[4]);
int Apply_Force_Factors(double values[4], const double factors[4]);
double Get_Prestrain_Factor();
double Set_Prestrain_Factor(double factor);  // returns the previous factor

// Group initial strains.  One rule everywhere: a group's initial strain is
// active when Section_Options has bit 0x10000, the group's field has its
// active flag 0x10000 and one coefficient is not zero.  The model's
// evaluation-setting flag 0x2000 is not required.
int Initial_Strain_Active(const Group_Initial_Strain* field);
double Initial_Strain_At(const Group_Initial_Strain* field, double y, double z);

// Plane conversions
int Convert_Plane_To_Polar(const Strain_Plane* cartesian, Strain_Plane* polar);
int Convert_Plane_To_Cartesian(const Strain_Plane* polar, Strain_Plane* cartesian);
int Add_Strain_Planes(const Strain_Plane* a, const Strain_Plane* b, Strain_Plane* out);
int Scaled_Plane_To_Polar(const double field[3], double s, Strain_Plane* out);
int Add_Plane_Forces(const Plane_Forces* a, const Plane_Forces* b, Plane_Forces* out);

// ---------------------------------------------------------------------------
// Element integrators (flags: bit 0 forces, bit 1 derivatives)

inline constexpr int INTEGRATE_FORCES = 0x1;
inline constexpr int INTEGRATE_DERIVATIVES = 0x2;

int Integrate_Point_Group(const Stress_Strain_Law* law, const PtrArr* items, double factor, int flags,
                          const Group_Initial_Strain* initial, Plane_Forces* record);
int Integrate_Area_Group(const Stress_Strain_Law* law, const PtrArr* edges, double factor, int flags,
                         const Group_Initial_Strain* initial, Plane_Forces* record);
int Integrate_Circle_Group(const Stress_Strain_Law* law, const Section_Node* centre, double radius,
                           double factor, int flags, Plane_Forces* record);
int Integrate_Line_Group(const Stress_Strain_Law* law, const PtrArr* items, double factor, int flags,
                         Plane_Forces* record);
// Chooses the integrator by the group's kind; 0 for another kind.
int Integrate_Element_Forces(const Stress_Strain_Law* law, const Section_Group* group, double factor,
                             int flags, const Group_Initial_Strain* initial, Plane_Forces* record);

// ---------------------------------------------------------------------------
// Integration of section forces and stiffness

int Section_Has_Initial_Strains(Section_Model* model);
double Group_Factor(const Section_Group* group, double design_factor);
int Calc_Plane_Forces(Section_Model* model, const Strain_Plane* plane, double design_factor, double out[4]);
int Integrate_Plane_Forces(Section_Model* model, const Strain_Plane* plane, double out[4], double design_factor);
int Calc_Plane_Stiffness(Section_Model* model, const Strain_Plane* plane, double design_factor, Plane_Forces* out);
int Integrate_Group_Law(Section_Model* model, Stress_Strain_Law* law, const Strain_Plane* plane,
                        Section_Group* group, double factor, Plane_Forces* accumulator, int flags);

// ---------------------------------------------------------------------------
// Strain extremes, utilisation and domain planes

// {angle, concrete min, concrete max, steel min, steel max, u of each}
struct Strain_Extremes {
  double v[9];
};

int Section_Element_Extent(const Section_Group* group, double* min, double* max);
int Group_Strain_Extremes(Section_Model* model, const Strain_Plane* plane, Section_Group* group,
                          Strain_Extremes* extremes);
int Calc_Strain_Extremes(Section_Model* model, const Strain_Plane* plane, Strain_Extremes* out);
int Calc_Plane_Utilisation(Section_Model* model, const Strain_Plane* plane, double out[3]);
// domain point = {angle, p}
int Calc_Domain_Plane(Section_Model* model, const double point[2], Strain_Plane* out);
int Calc_Domain_Plane_Forces(Section_Model* model, const double point[2], double design_factor, double out[4]);
int Calc_Domain_Strain_Extremes(Section_Model* model, const double point[2], Strain_Extremes* out);
int Domain_Plane_Sensitivity(Section_Model* model, const double point[2], double h, double out[4]);
inline constexpr int EDGE_STRAIN_FIRST_AT_STEEL = 0x2;
inline constexpr int EDGE_STRAIN_SECOND_AT_CONCRETE = 0x10;
// input = {angle, eps1, eps2}
int Plane_From_Edge_Strains(Section_Model* model, const double input[3], int flags, Strain_Plane* out);
int Calc_Neutral_Axis(Section_Model* model, const Strain_Plane* plane, double out[3]);
int Calc_Point_Strain(Section_Model* model, const Strain_Plane* plane, double y, double z, double* strain);

// ---------------------------------------------------------------------------
// Section values and point evaluation

inline constexpr int SELECT_CONCRETE = 0x1;
inline constexpr int SELECT_DESIGN_STEEL = 0x2;
inline constexpr int SELECT_OTHER_STEEL = 0x4;
inline constexpr int SELECT_OTHER_LAWS = 0x10000;

// {A, u_s, v_s, Ivv0, Iuu0, Iuv0, I1, I2, angle, Ri}
struct Section_Area_Values {
  double v[10];
};

extern Stress_Strain_Law Unit_Area_Law;
extern Stress_Strain_Law Unit_Moment_Law;
extern Stress_Strain_Law Initial_Strain_Law;
extern Stress_Strain_Law Prestrain_Law;

int Group_Selected(const Section_Group* group, int mask);
int Calc_Section_Area_Values(Section_Model* model, int mask, int level, Section_Area_Values* out);
int Calc_Mean_Prestrain(Section_Model* model, int mask, double out[4]);
int Calc_Partial_Resultants(Section_Model* model, const Strain_Plane* plane, double design_factor, double out[6]);
int Calc_Point_Strain_Stress(Section_Model* model, const Section_Group* group, const Strain_Plane* plane,
                             double y, double z, double* strain, double* stress);
int Calc_Law_Stress(const Stress_Strain_Law* law, double strain, double* stress);
int Law_Stress_Tangent(const Stress_Strain_Law* law, double k, double strain, double* stress, double* tangent);
int Transform_Polar_Plane(const Strain_Plane* plane, double dy, double dz, double angle, Strain_Plane* out,
                          int invert);
int Transform_Polar_Plane_Vec(const Strain_Plane* plane, const double frame[3], Strain_Plane* out, int invert);
int Add_Plane_Values(const double a[4], const double b[4], double out[4]);
int Transform_Section_Forces(const double forces[4], double dy, double dz, double angle, double out[4],
                             int invert);
int Transform_Section_Forces_Vec(const double forces[4], const double frame[3], double out[4], int invert);
int Untransform_Section_Forces(const double forces[4], double dy, double dz, double angle, double out[4],
                               int invert);
int Untransform_Section_Forces_Vec(const double forces[4], const double frame[3], double out[4], int invert);
int Section_Node_Bounds(const Section_Model* model, double out[4], int transformed);
