#pragma once
// Private helpers shared by the strain-plane searches.

#include <cmath>

#include "section/hybrj.hpp"
#include "section/section_internal.hpp"
#include "section/section_search.hpp"

namespace section_search {

inline constexpr double kTwoPi = 2.0 * SECTION_PI;

// Control values of a search: a null control means tolerance 1e-4 and at
// most 100 evaluations.
struct Control_Values {
  double tolerance;
  int limit;
};
inline Control_Values Control_Of(const Solver_Control* control) {
  if (!control) return {1e-4, 100};
  return {control->tolerance, control->evaluation_limit};
}

// Variables x = (-eps0, ky, kz[, t]) of a polar plane and back.
inline void Plane_To_Variables(const Strain_Plane& p, int n, double* x) {
  x[0] = -p.v[PLANE_EPS0];
  x[1] = p.v[PLANE_KAPPA] * std::cos(p.v[PLANE_ANGLE]);
  x[2] = p.v[PLANE_KAPPA] * std::sin(p.v[PLANE_ANGLE]);
  if (n > 3) x[3] = p.v[PLANE_T];
}
inline Strain_Plane Variables_To_Plane(const double* x, int n) {
  Strain_Plane p;
  p.v[PLANE_ANGLE] = (x[1] == 0.0 && x[2] == 0.0) ? 0.0 : std::atan2(x[2], x[1]);
  p.v[PLANE_EPS0] = -x[0];
  p.v[PLANE_KAPPA] = std::sqrt(x[1] * x[1] + x[2] * x[2]);
  p.v[PLANE_T] = n > 3 ? x[3] : 0.0;
  return p;
}
// The same with the angle moved into [0, 2 pi), as a search stores it.
inline Strain_Plane Result_Plane(const double* x, int n) {
  Strain_Plane p = Variables_To_Plane(x, n);
  if (p.v[PLANE_ANGLE] < 0.0) p.v[PLANE_ANGLE] += kTwoPi;
  return p;
}

// {N, My, Mz, Ft} moved to the reference point (u, v).
inline void Move_To_Point(double f[4], double u, double v) {
  const double N = f[0];
  f[1] -= v * N;
  f[2] += u * N;
}
inline void Move_To_Reference(double f[4]) { Move_To_Point(f, Solver_Context.ref_u, Solver_Context.ref_v); }

// The utilisation (largest positive strain ratio) of a plane; false on failure.
inline bool Utilisation(Section_Model* model, const Strain_Plane& p, double* u) {
  double r[3];
  if (!Calc_Plane_Utilisation(model, &p, r)) return false;
  *u = r[1];
  return true;
}

inline double Dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// (T.C)/|T|^2 over n components, 1e10 when |T|^2 * 1e10 <= |T.C|.
inline double Capped_Ratio(const double* T, const double* C, int n) {
  const double tt = Dot(T, T, n), tc = Dot(T, C, n);
  if (tt * 1e10 <= std::fabs(tc)) return 1e10;
  return tc / tt;
}

inline void Clear_Search() {
  Solver_Context.model = nullptr;
  Solver_Context.target = nullptr;
}

inline void Set_Target(const double t[4]) {
  for (int i = 0; i < 4; ++i) Solver_Context.target_store[i] = t[i];
  Solver_Context.target = Solver_Context.target_store;
}

// One hybrj1 run of n variables; returns info, nfev through the pointer.
inline int Run_Solver(Hybrj_Function fcn, int n, double* x, double* fvec, double tolerance, int limit,
                      int* nfev) {
  double fjac[16] = {0.0};
  double wa[40] = {0.0};
  int ldfjac = n, lwa = n * (n + 13) / 2, info = 0;
  double tol = tolerance;
  int maxfev = limit;
  *nfev = 0;
  hybrj1(fcn, &n, x, fvec, fjac, &ldfjac, &tol, &maxfev, &info, wa, &lwa, nfev);
  return info;
}

}  // namespace section_search
