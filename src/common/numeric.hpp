#pragma once
// Small pure numeric helpers: rounding, guarded powers, interpolation,
// table look-up, quadratic roots, Simpson integration, digit counts and the
// drawing scale.  Nothing here allocates or keeps state.

// x rounded half up to n decimals (n >= 0; a negative n returns x).
double Round_Decimals(double x, int n);
// |x| rounded to a multiple of step (remainders of 4/9 step or more round
// up), the sign kept; step 0 counts as 1.
double Round_To_Step(double x, double step);
// -1.0, 0.0 or 1.0 with a dead band of 1e-6.
double Sign_With_Tolerance(double x);
double Square(double x);
double Cube(double x);
// 0.0 for x <= 0; x*x for y == 2; else pow(x, y).
double Raise_Power(double x, double y);
double Calc_Distance(double x1, double y1, double x2, double y2);
void Swap_Doubles(double* a, double* b);
// y on the line through (x1, y1), (x2, y2) at x; 1 when x lies within
// [x1, x2] by the tolerant range test, else 0.
int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y);
// Interpolates between line A (parameter t1) and line B (parameter t2) for
// the parameter t.  Each line is given by the x values of its two points,
// then their y values: A through (xa1, ya1), (xa2, ya2).  Mode 1 reads *x
// and writes *y, other modes read *y and write *x.  1 when all three
// interpolations lie in range (the output is not written when a line is out
// of range).
int Interpolate_Between_Lines(double t1, double xa1, double xa2, double ya1, double ya2,
                              double t2, double xb1, double xb2, double yb1, double yb2,
                              double t, double* y, double* x, int mode);
// Row-wise table of nrows rows of stride values: column ycol at x in column
// xcol (ascending or descending); extrapolate 0 clamps at the ends.
double Interpolate_Table_Column(const double* table, int nrows, int stride, double x, int xcol,
                                int ycol, int extrapolate);
// Two-way table: a head row of m+1 values (column keys in 1..m), then nrows
// rows of m+1 values (row key, m values).  x is the row key, y the column key.
double Interpolate_Table_2D(const double* table, int nrows, int m, double x, double y,
                            int extrapolate);
// Roots of x^2 + p x + q = 0 (x1 >= x2): 0; none: both 0.0 and 1.
int Solve_Quadratic(double p, double q, double* x1, double* x2);
// n samples at equal spacing from a to b.
double Integrate_Simpson(double a, double b, int n, const double* values);
// Decimal digits of n, at least 1.
int Count_Digits(int n);
// Scale factor 100/k that makes the extents fit the area; exact == 0 raises
// k to the next standard step 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, ...
double Calc_Drawing_Scale(double extent_x, double extent_y, double width, double height,
                          int exact);
