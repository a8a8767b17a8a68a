#pragma once
// One-dimensional root finders and minimiser after Brent.  No state; the
// function is called with the caller's context value passed through.

#include <cstdint>

using Root_Function = double (*)(double x, std::intptr_t context);
using Min_Function = double (*)(double x, void* context);

// Status: -3 no bracket, -2 no convergence / max_iterations < 1, -1 bracket
// small enough, k >= 1 |f| <= f_tolerance found in iteration k.  Returns
// the root, 0.0 on failure.
double Find_Root_Brent(double x1, double x2, Root_Function f, int max_iterations,
                       double x_tolerance, double f_tolerance, std::intptr_t context,
                       int* status);
double Find_Root_Brent_Known_Ends(double x1, double f1, double x2, double f2, Root_Function f,
                                  int max_iterations, double x_tolerance, double f_tolerance,
                                  std::intptr_t context, int* status);
// Status 0 converged, 1 no function, 2 iteration limit.  Returns 1 when
// converged.  Every out-parameter may be null.
int Minimise_Brent(Min_Function f, void* context, double a, double b, double tolerance,
                   int max_iterations, double* x_min, double* f_min, double* width,
                   int* iterations, int* status);
