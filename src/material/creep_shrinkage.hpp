#pragma once
// Creep coefficient, shrinkage strain and strength-age factor of concrete
// after EN 1992-1-1 Annex B (design codes 4 and 21) or with the rules of
// DIN 1045-1 (every other code).
//
// Units: h0 mm, times days, RH %, fcm and fck MN/m², strains per mille
// (shrinkage negative).  Times are cut to 25550 days (70 years); from
// 25549.999 days on the texts speak of the final value.

#include <cstdio>

inline constexpr double kCreepFinalAge = 25550.0;

// Design-code number of the rules (initially 1).
void Set_Creep_Code(int code);
int Get_Creep_Code();

// beta_cc(t) = exp(s (1 - sqrt(28 / t))), s = 0.2 under the DIN rules and
// that of the cement group under the EN rules; t below 1 day counts as 1.
double Strength_Age_Factor(int cement, double t);

// phi(t, t0); with a stream the formula text goes into its paragraph block.
double Creep_Coefficient_EC2(double rh, int cement, double h0, double t0, double t, double fcm,
                             std::FILE* stream);

// eps_cs(t) in per mille (negative or 0), drying from ts; with a stream the
// formula text (EN rules only).
double Shrinkage_Strain_EC2(double rh, int cement, double h0, double ts, double t, double fcm,
                            double fck, std::FILE* stream);

// Cement group 0 (S), 1 (N) or 2 (R) of cement class 0-5, and its letter.
int Cement_Group(int cement);
const char* Cement_Group_Name(int cement);

// The input of the sheet "Kriechzahl und Schwindmaß" while it is edited.
struct Creep_Sheet_Values {
  int mode;          // 0 both values, 1 creep only, 2 shrinkage only
  int creep_on, shrink_on;
  int cement;        // 0-5
  double rh;         // %
  double area;       // A cm²
  double perimeter;  // u cm
  double h0;         // cm
  int h0_given;      // 1 h0 given, 0 h0 = 2 A / u
  double t0;         // d
  double factor;     // on the final creep coefficient
  double fcm, fck;
  double phi, eps;   // results; eps as a magnitude
};

// Starts the working values from the stored ones (see the sheet).
void Creep_Sheet_Start(Creep_Sheet_Values* v, int mode, double phi, double eps, int creep_on,
                       int shrink_on, int cement, double rh, double area, double perimeter,
                       double h0, double t0, double factor, double fcm, double fck);
// After every edit: RH to 40 ... 100, h0 from A and u, the final values.
void Creep_Sheet_Update(Creep_Sheet_Values* v);

// The dialog sheet of the final creep coefficient and shrinkage strain;
// the arguments phi to factor are in/out.  1 after OK (values stored), 0
// after the break button (nothing stored).
int Creep_Shrinkage_Sheet(int mode, double* phi, double* eps, int* creep_on, int* shrink_on,
                          int* cement, double* rh, double* area, double* perimeter, double* h0,
                          double* t0, double* factor, double fcm, double fck);
