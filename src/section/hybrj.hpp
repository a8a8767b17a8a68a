#pragma once
// Hybrid Powell method for n nonlinear equations in n unknowns with a
// Jacobian supplied by the caller (after More, Garbow and Hillstrom,
// "User Guide for MINPACK-1", 1980): dogleg steps inside a trust region,
// Householder QR of the Jacobian and rank-one Broyden updates of the factors
// between Jacobian evaluations.
//
// Two additions to the classic routines:
//  - hybrj calls the function with iflag 3 after each dogleg step has been
//    computed and before it is tried, with the step d in fvec (the trial
//    point is x - d); the function may shorten d in place;
//  - hybrj1 takes the caller's limit of function evaluations (200 when it is
//    below 1) and returns the number of evaluations in nfev.
//
// When the function sets iflag negative while evaluating a trial point, that
// point and its residuals are returned in x and fvec (the classic routines
// return the previous iterate), so a caller whose stopping test ended the
// solve gets the point that passed it.
//
// All integers and the tolerances are passed by reference, matrices are
// column-major with leading dimension ldfjac.

// The user function.  iflag 1: fill fvec at x; iflag 2: fill fjac at x;
// iflag 3: step hook, fvec holds the dogleg step; iflag 0: print request
// (nprint > 0).  Setting iflag negative ends the solve.
using Hybrj_Function = void (*)(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

// info on return: 0 improper input, 1 relative error between two iterates at
// most xtol, 2 maxfev calls with iflag 1 reached, 3 xtol too small, 4 no
// progress over five Jacobian evaluations, 5 no progress over ten
// iterations; a negative value is the iflag the function set.
// diag: n scale factors (input for mode 2, output for mode 1); r: the upper
// triangle of the QR factor packed by rows, lr >= n(n+1)/2; qtf: Q^T fvec;
// wa1..wa4: n doubles each.
void hybrj(Hybrj_Function fcn, int* n, double* x, double* fvec, double* fjac, int* ldfjac, double* xtol,
           int* maxfev, double* diag, int* mode, double* factor, int* nprint, int* info, int* nfev, int* njev,
           double* r, int* lr, double* qtf, double* wa1, double* wa2, double* wa3, double* wa4);

// The simple driver: xtol = tol, mode 2 with unit scales, step factor 100,
// no printing.  maxfev below 1 stands for 200; info 5 is reported as 4.
// wa must hold lwa >= n(n+13)/2 doubles.
void hybrj1(Hybrj_Function fcn, int* n, double* x, double* fvec, double* fjac, int* ldfjac, double* tol,
            int* maxfev, int* info, double* wa, int* lwa, int* nfev);

// Euclidean norm of n values, safe against overflow and underflow.
double Hybrj_Norm(int n, const double* x);
