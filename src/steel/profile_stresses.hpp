#pragma once
// Stresses of the current profile (steel/profile_record.hpp) for eight
// internal forces, from its unit-stress tables: N, V1, V2, T, M1, M2, Tw, B
// (principal axes 1 and 2; units of the tables, kN and cm in the checks).
//
// Stress modes: 1, 3 as given; 2 shear and moments about the reference axes
// m, n, rotated by the principal angle; 4 bending about m only; 5 resultant
// shear; 6 rotated, then resultant shear; 7 resultant moment and shear;
// any other (0 included) all forces zero.

// Fills res_sigma, res_tau, res_sv of the valid points and the extremes (the
// first point wins a tie).  Returns 0.
int Calc_Profile_Stresses(double N, double V1, double V2, double T, double M1, double M2, double Tw, double B);
int Calc_Profile_Stresses_7(double N, double V1, double V2, double T, double M1, double M2, double B);
// The mode table with c and s of angle; modes 1, 3 and 4 leave the forces
// unchanged here, mode 0 and unknown modes zero them.  Returns 1.
int Transform_Profile_Forces(double& N, double& V1, double& V2, double& T, double& M1, double& M2, double& Tw,
                             double& B, double angle, int mode);
// The plate part of line k for the classification: its support code (-2 no
// part), c/t (at least 1) and its two edge stresses in N/mm², interpolated
// by the end cuts.  Null outputs are skipped.
int Get_Part_Edge_Stresses(int k, double* c_t, double* stress_1, double* stress_2);
struct Profile_Record;
// The same for the stress results of any profile record.
int Get_Part_Edge_Stresses_Of(const Profile_Record& p, int k, double* c_t, double* stress_1, double* stress_2);
// Forces between a reference point (y_r, z_r) and the section's axes
// (centroid y_s, z_s; shear centre y_m, z_m; bimoment lever e; principal
// angle).  Returns 0.
int Shift_Forces_To_Section_Axes(int, int, double y_r, double z_r, double e, double angle, double y_s,
                                 double z_s, double y_m, double z_m, double& N, double& V1, double& V2,
                                 double& T, double& M1, double& M2, double& Tw, double& B);
int Shift_Forces_From_Section_Axes(int, int, double y_r, double z_r, double e, double angle, double y_s,
                                   double z_s, double y_m, double z_m, double& N, double& V1, double& V2,
                                   double& T, double& M1, double& M2, double& Tw, double& B);
// Zeroes stress_mode, the result counts and everything from alpha_stored to
// the end of the record; cos_alpha = 1.  Returns 0.
int Clear_Profile_Stress_Tables();
