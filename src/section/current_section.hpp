#pragma once
// The current-section front end: one section model is made current, and the
// five calculations are asked for by number with a short input array; each
// fills a fixed Section_Calc_Result.
//
// Modes: 1 forces of a strain state, 2 strain plane for given forces,
// 3 ultimate capacity in the direction of given forces, 4 required factor of
// the designable reinforcement, 5 resultants and lever arm of a strain state.
// Moments in the record are about the centroid of the concrete groups,
// angles in degrees, strains in per mille.

#include "section/section_engine.hpp"
#include "section/section_model.hpp"

inline constexpr int SECTION_POINT_TABLE_SIZE = 256;

struct Section_Calc_Result {
  double input_n, input_my, input_mz;  // 1-3: the given forces (modes 2-4)
  double n, my, mz;                    // 4-6 (mode 5: N, y, z of the tension resultant)
  double capacity_ratio;               // 7 (mode 5: N of the compression resultant)
  double compression_y;                // 8 (mode 5: y of the compression resultant)
  double plane_angle;                  // 9 degrees (mode 5: z of the compression resultant)
  double axis_angle;                   // 10 degrees (mode 5: lever arm)
  double axis_y, axis_z;               // 11, 12 (mode 5: depth of the compression zone, distance across the axis)
  double eps0;                         // 13
  double reserved_14;
  double steel_min, concrete_min, concrete_max, steel_max;  // 15-18
  double design_factor;                                     // 19 (mode 4)
  double reserved_20;
  double centroid_y, centroid_z;  // 21, 22
  double stresses[SECTION_POINT_TABLE_SIZE];
  double strains[SECTION_POINT_TABLE_SIZE];
};

struct Current_Section_State {
  Section_Model* model;
  int set;
  int reference;  // 1: input moments about the concrete centroid, 0: about the origin
};
extern Current_Section_State Current_Section;

int Set_Current_Section(const char* name, const char* title, int number, Section_Model* model, int reference_mode,
                        int replace);
int Clear_Current_Section();
int Calc_Current_Section(int mode, const double* input, Section_Calc_Result* result);

// The five modes on a model; forces with moments about the origin.
int Fill_Section_Check_Result(Section_Model* model, const double input[4], int flags, Section_Calc_Result* result);
int Fill_Forces_Result(Section_Model* model, const double forces[3], Section_Calc_Result* result);
int Fill_Capacity_Result(Section_Model* model, const double forces[3], Section_Calc_Result* result);
int Fill_Required_Factor_Result(Section_Model* model, const double forces[3], const double limits[4],
                                Section_Calc_Result* result);
int Fill_Extreme_Points_Result(Section_Model* model, const double input[4], int flags, Section_Calc_Result* result);

// Stress and strain at every evaluation point; a section with more points
// than the table holds is refused (0).
int Fill_Point_Stress_Table(Section_Model* model, const Strain_Plane* plane, Section_Calc_Result* result);
// out = {y, z of the most compressed point, y, z of the most stretched point}
int Find_Extreme_Strain_Points(Section_Model* model, const Strain_Plane* plane, double out[4]);
Section_Model* Build_Simple_Section_Model(int id, int polygon_count, const double y[], const double z[],
                                          int bar_count, const double bar_y[], const double bar_z[],
                                          const double bar_areas[], const Stress_Strain_Law* concrete,
                                          const Stress_Strain_Law* steel);
int Solve_Plane_For_Forces_Default(Section_Model* model, const double forces[4], Strain_Plane* out);
// The direct step of mode 4 alone: forces about the origin, the concrete
// area values given by the caller; no centroid fields and no fallback.
int Fill_Required_Factor_Direct(Section_Model* model, const double forces[3], const double limits[4],
                                const Section_Area_Values* concrete, Section_Calc_Result* result);
