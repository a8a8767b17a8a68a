#pragma once
// Tabulated fire resistance of reinforced-concrete members: minimum member
// dimensions b_min and axis distances a_min per fire-resistance class
// (index 0 to 5: 30, 60, 90, 120, 180, 240 min), and the column formula of
// EN 1992-1-2 Eq. (5.7) ("method A").
//
// Table numbers: 58 two-way slabs, 59 flat slabs, 912 slabs (older rules),
// 521/522 columns (first and second alternative), 541/542 load-bearing walls
// exposed on one and on two sides, 35/36 walls (older rules), 31 columns
// (flag 0: load level and length, flag set: older rules); 57 stands for the
// column formula.  Member kind: 0 rectangle, 1 circle, 2 a member without
// load level and length.  Dimensions in mm, lengths in m, A_s and A_c in one
// and the same unit.

#include <cstdio>

// Writes b_min/a_min of classes 0 .. min(n, classes of the table) - 1 for the
// load level; 0 when written, 1 for an unknown table or an input outside the
// table's limits (nothing written then).
int Get_Fire_Table_Minima(int flag, int table, int kind, double load_level, double length,
                          double a_s, double a_c, int n_bars, double* b_min, double* a_min, int n);

// As Get_Fire_Table_Minima, with entries 0 .. n-1 cleared first and 1 for a
// load level below -0.001.
int Get_Fire_Table_Minima_Checked(int flag, int table, double load_level, int kind, double length,
                                  double a_s, double a_c, int n_bars, double* b_min,
                                  double* a_min, int n);

// Highest class reached by a member of width w and axis distance d (mm), or
// -1.  b_out/a_out receive the rounded minima of that class (of class 0 when
// none is reached); name (8 characters or more, may be null) its name or "---".
int Find_Fire_Resistance_Class(int flag, int table, double load_level, int kind, double length,
                               double a_s, double a_c, int n_bars, double w, double d,
                               double* b_out, double* a_out, char* name);

// Largest load level on the table's axis at which the member still reaches
// required_class; -1.0 when none; 0.0 for the tables 57, 58, 59, 912 and
// unknown tables.
double Find_Fire_Parameter_Limit(int flag, int table, int kind, double length, double a_s,
                                 double a_c, int n_bars, double w, double d, int required_class);

// Fire resistance R (min) of a column (shape 0 rectangle b x h, 1 circle of
// diameter b; b, h, a in cm, l0_fi in m, a_s in cm², strengths in N/mm²) at
// the load level mu_fi; -1.0 for invalid inputs or R below 30 min.  With
// class_out the class reached is stored and the result is at least its
// duration.  With a stream the calculation is written as document text, each
// line led by indent (null: empty).
double Calc_Column_Fire_Resistance_Method_A(int shape, double b, double h, double a, double l0_fi,
                                            int n, double a_s, double f_yd, double f_cd,
                                            double alpha_cc, double mu_fi, int* class_out,
                                            std::FILE* stream, const char* indent);

// Largest load level (0.70, 0.69, ...) at which R reaches the duration of
// required_class; -1.0 when none; 0.7 for a class outside 0 to 5.
double Find_Load_Level_Method_A(int shape, double b, double h, double a, double l0_fi, int n,
                                double a_s, double f_yd, double f_cd, double alpha_cc,
                                int required_class);
