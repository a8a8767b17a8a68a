#pragma once
// Flexural buckling of members in compression by the reduction factor chi of
// EN 1993-1-1 6.3.1, the buckling curve chosen from the section shape, its
// proportions, the flange thickness and the steel grade.  Section values
// come from the current profile record (cm).

#include <cstdint>

struct Profile_Description;
struct Profile_Element;

// Curve index 0 a0, 1 a, 2 b, 3 c, 4 d, or -1 for a case the rules do not
// cover.  z_axis 1 for buckling about the minor axis; rolled > 0 for a
// catalogue profile (else welded); t in mm.
int Get_Buckling_Curve(int z_axis, std::int32_t grade_id, int shape, double h_b, double t_mm, int rolled);
// Imperfection factor and name of a curve (0.76 and "?" outside 0..4).
double Buckling_Curve_Alpha(int curve);
const char* Buckling_Curve_Name(int curve);
// Phi and chi of the relative slenderness for the imperfection factor.
double Buckling_Chi(double lambda, double alpha, double* phi);

struct Buckling_Input {
  const std::int32_t* code;  // code word pair
  std::int32_t grade_id;
  const Profile_Description* description;
  const char* name;  // "-" first for a turned profile; the catalogue name from the fifth character
  const Profile_Element* element;
  double gamma_M1;
  std::int32_t mask;  // check mask: 0x10000 first axis, 0x20000 second axis, 0x400 fire
  int spatial;
};

struct Buckling_Result {
  double U;  // the larger utilisation of the checks that ran, not below 0
  double N_pl_d;
  int ran[2];
  int curve[2];
  double I[2], L_cr[2], lambda[2], alpha[2], phi[2], chi[2], N_b_Rd[2], U_axis[2];
};

// The check for N (kN, compression negative); report lines go to the member
// check's report stream.  Returns the mask bits of the checks that ran.
std::int32_t Check_Member_Buckling(double N, const Buckling_Input& input, Buckling_Result* result);
