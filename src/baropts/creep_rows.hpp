#pragma once
// Input rows of the creep coefficient and the shrinkage strain of concrete:
// cement strength class, relative humidity, effective member thickness h0
// and age at loading. The inputs are shared by both row builders and by
// every page that shows them for the whole run (never stored); the results
// are the material layer's (Creep_Coefficient_EC2, Shrinkage_Strain_EC2)
// at the horizon of 25550 days.

struct Creep_Shrink_Inputs_State {
  int cement_class = 2;   // 0..5: 32.5 N, 32.5 R, 42.5 N, 42.5 R, 52.5 N, 52.5 R
  double humidity = 50;   // %, kept in 40 … 100 by the rows
  double h0 = 15;         // cm
  double t0 = 28;         // days
};
extern Creep_Shrink_Inputs_State Creep_Shrink_Inputs;

// Adds the creep input rows at *y (which grows by 92), sets the creep code
// to code and returns the final creep coefficient phi(inf, t0).
double Creep_Input_Rows(int area, int width, int x, int* y, double fcm, int code);
// With skip_rows 0 adds the shrinkage input rows at *y (which grows by 71);
// otherwise adds nothing (the creep rows above edit the same inputs). Sets
// the creep code to code and returns the final shrinkage strain in per mille.
double Shrinkage_Input_Rows(int area, int width, int x, int* y, double fcm, double fck, int code,
                            int skip_rows);
