// The required factor of the design groups: the factor within a range at
// which the section just carries the given forces times the required safety
// factor, by regula falsi on the capacity ratio and a simultaneous solve of
// plane and factor once the bracket is narrow.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "section/section_search_internal.hpp"

using namespace section_search;

namespace {

// Searches for the design factor at which the capacity ratio divided by the safety factor equals
// one, within given limits. Calc_Required_Design_Factor first evaluates the ultimate plane at the
// largest factor, then narrows a bracket of factors, where a trial yields a plane, its capacity
// ratio and the safety factor belonging to that plane. Simultaneous_Solve can finish early by
// treating three plane variables and the logarithm of the factor as one system. Its callback
// Required_Factor_Residuals takes its inputs from Solver_Context and Required_Safety_Setting, so
// both, and the factor ranges, must be filled before the solver runs.
constexpr int kAllGroups = SELECT_CONCRETE | SELECT_DESIGN_STEEL | SELECT_OTHER_STEEL | SELECT_OTHER_LAWS;

// The global safety factor from the greatest steel strain (per mille):
// 1.75 from 3 per mille on, 2.1 without steel tension, linear in between.
double Strain_Dependent_Factor(double steel_max) {
  // The slope is 0.35 / 3, so a steel strain of 1.5 per mille gives x = 0.175 and a factor of
  // 1.925.
  const double x = 0.11666666666666665 * steel_max;
  if (x > 0.3500000000000001) return 1.75;
  if (x < 0.0) return 2.1;
  return 2.1 - x;
}

// A positive gamma_fix comes back unchanged; zero or a negative value makes the factor depend on
// the strains of this plane.
double Gamma_Of(Section_Model* model, const Strain_Plane& plane, double gamma_fix) {
  double gamma = gamma_fix;
  Required_Safety_Factor(model, &plane, gamma_fix, &gamma, nullptr);
  return gamma;
}

// The solver works on the logarithm of the factor, which keeps the factor positive for whatever
// step it tries. The clamp holds it inside the range that Calc_Required_Design_Factor stored
// beforehand.
double Factor_Of(double x3) {
  const Solver_Context_State& c = Solver_Context;
  return std::exp(std::clamp(x3, c.log_factor_range[0], c.log_factor_range[1]));
}

// Forces at factor lambda, moved to the reference point and scaled.
void Scaled_Forces(const Strain_Plane& plane, double lambda, double C[4]) {
  Solver_Context_State& c = Solver_Context;
  // Cleared first because the result code of Calc_Plane_Forces is not looked at here.
  for (int i = 0; i < 4; ++i) C[i] = 0.0;
  Calc_Plane_Forces(c.model, &plane, lambda, C);
  Move_To_Reference(C);
  for (int i = 0; i < 4; ++i) C[i] *= c.scales[i];
}

// A plane without a utilisation counts as exactly used up, which makes the residual 1 - u zero for
// it.
double Utilisation_Or_One(Section_Model* model, const Strain_Plane& plane) {
  double u;
  return Utilisation(model, plane, &u) ? u : 1.0;
}

// The simultaneous solve of plane and factor from a start plane.
int Simultaneous_Solve(Section_Model* model, const double F[4], double lambda_min, double lambda_max,
                       double gamma_fix, const Control_Values& cv, const Strain_Plane& start, double lambda,
                       Required_Factor_Result* R) {
  Solver_Context_State& c = Solver_Context;
  R->factor = lambda;
  R->status = 1;
  R->plane = start;
  // Only eps0 and the two curvature components are unknowns here, so t is held at zero and the
  // fourth slot of x is free for the factor.
  R->plane.v[PLANE_T] = 0.0;
  Set_Target(F);
  // The model has to be in the context before Set_Force_Scales, which reads it from there.
  c.model = model;
  Required_Safety_Setting = gamma_fix;
  c.squared_tolerance = cv.tolerance * cv.tolerance;
  Section_Area_Values S;
  Calc_Section_Area_Values(model, kAllGroups, 1, &S);
  c.ref_u = S.v[1];
  c.ref_v = S.v[2];
  // Takes the unmoved forces, since it shifts the moments itself. The context copy is moved and
  // scaled afterwards, in the same order as Scaled_Forces does it for the section forces.
  Set_Force_Scales(F);
  Move_To_Reference(c.target);
  for (int i = 0; i < 4; ++i) c.target[i] *= c.scales[i];

  double x[4], fvec[4] = {0.0, 0.0, 0.0, 0.0};
  Plane_To_Variables(R->plane, 3, x);
  x[3] = std::log(std::clamp(R->factor, lambda_min, lambda_max));
  int nfev = 0;
  const int info = Run_Solver(Required_Factor_Residuals, 4, x, fvec, 0.001 * cv.tolerance, cv.limit, &nfev);
  // The residual function stops the run with -1 once the tolerance is met, which gives status 0.
  // Other codes of the solver leave a nonzero status and count as not solved.
  R->status = info + 1;
  R->residual = Hybrj_Norm(4, fvec);
  const double found = Factor_Of(x[3]);
  R->factor = found;
  R->outcome = REQUIRED_FACTOR_FOUND;
  R->plane = Result_Plane(x, 3);
  R->evaluations = nfev;
  if (!Calc_Plane_Forces(model, &R->plane, found, R->forces))
    for (double& f : R->forces) f = 0.0;
  const double ff = Dot(F, F, 3);
  // Projection of the section forces on F over N, My and Mz: forces of 1.75 times F give 1.75.
  // Zero forces give 0 instead of a division by zero.
  R->capacity_ratio = ff > 0.0 ? Dot(F, R->forces, 3) / ff : 0.0;
  Clear_Search();
  return R->status == 0 ? 1 : 0;
}

}  // namespace

int Required_Safety_Factor(Section_Model* model, const Strain_Plane* plane, double gamma_given, double* out,
                           Strain_Extremes* extremes) {
  if (!model || !plane) {
    // Even on failure the caller gets a defined factor, namely the one passed in.
    if (out) *out = gamma_given;
    return 0;
  }
  // A given factor needs no strains, so they are computed only when the caller asks for the
  // extremes.
  if (gamma_given > 0.0) {
    if (out) *out = gamma_given;
    if (extremes) return Calc_Strain_Extremes(model, plane, extremes);
    return 1;
  }
  Strain_Extremes own;
  Strain_Extremes* X = extremes ? extremes : &own;
  const int result = Calc_Strain_Extremes(model, plane, X);
  if (out) *out = Strain_Dependent_Factor(X->v[4]);
  return result;
}

// Callback for four unknowns: three force equations, section forces equal gamma times target, and
// a fourth that asks for utilisation 1. Mode 1 fills fvec, mode 2 the column-major Jacobian.
void Required_Factor_Residuals(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  if (*iflag != 1 && *iflag != 2) return;
  Solver_Context_State& c = Solver_Context;
  const Strain_Plane plane = Variables_To_Plane(x, 3);
  const double lambda = Factor_Of(x[3]);
  const double gamma = Required_Safety_Setting > 0.0 ? Required_Safety_Setting : Gamma_Of(c.model, plane, 0.0);
  const double fu = 1.0 - Utilisation_Or_One(c.model, plane);
  if (c.counting) ++c.function_count;
  double C[4];
  Scaled_Forces(plane, lambda, C);
  if (*iflag == 1) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
      fvec[i] = C[i] - gamma * c.target[i];
      sum += fvec[i] * fvec[i];
    }
    fvec[3] = fu;
    sum += fu * fu;
    // Compares squared sums to avoid a root; the negative flag tells the solver to stop and is
    // what later reads as success.
    if (sum <= c.squared_tolerance) *iflag = -1;
    return;
  }
  if (c.counting) ++c.jacobian_count;
  const int ld = *ldfjac;
  Plane_Forces D;
  if (!Calc_Plane_Stiffness(c.model, &plane, lambda, &D)) {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) fjac[i + j * ld] = 0.0;
    return;
  }
  const double h = 0.001;
  for (int j = 0; j < 3; ++j) {
    double row[4];
    // The first variable is -eps0, so its derivative row changes sign; the curvature rows are
    // taken as they are.
    const double sign = j == 0 ? -1.0 : 1.0;
    for (int k = 0; k < 4; ++k) row[k] = sign * D.r[j + 1][k];
    Move_To_Reference(row);
    for (int i = 0; i < 3; ++i) fjac[i + j * ld] = row[i] * c.scales[i];
    double xm[4], xp[4];
    for (int k = 0; k < 4; ++k) xm[k] = xp[k] = x[k];
    xm[j] -= h;
    xp[j] += h;
    // Central difference with 500 = 1 / (2 * 0.001). The lower point comes first because the
    // residual is 1 - u: 0.90 below and 0.92 above give -10.
    fjac[3 + j * ld] = (Utilisation_Or_One(c.model, Variables_To_Plane(xm, 3)) -
                        Utilisation_Or_One(c.model, Variables_To_Plane(xp, 3))) *
                       500.0;
  }
  double C1[4];
  Scaled_Forces(plane, 1.1 * lambda, C1);
  const double lc = std::clamp(lambda, c.factor_range[0], c.factor_range[1]);
  for (int i = 0; i < 3; ++i) fjac[i + 3 * ld] = (C1[i] - C[i]) / (0.1 * lambda * lc);
  // The utilisation is computed from the plane alone, so it does not change with the factor.
  fjac[3 + 3 * ld] = 0.0;
}

int Calc_Required_Design_Factor(Section_Model* model, const double F[4], const double limits[4],
                                const Solver_Control* control, Required_Factor_Result* R) {
  if (!R) return 0;
  R->status = 1;
  if (!model || !F || !limits) return 0;
  Solver_Context_State& c = Solver_Context;
  const double lmin = std::max(limits[0], 0.0);
  const double lmax = std::max(limits[1], lmin);
  const double gamma_fix = limits[3];
  c.factor_range[0] = lmin;
  c.factor_range[1] = lmax;
  // The floor of 1e-10 keeps the logarithm finite when a limit is zero.
  c.log_factor_range[0] = std::log(std::max(lmin, 1e-10));
  c.log_factor_range[1] = std::log(std::max(lmax, 1e-10));

  // The return value follows the status of the last stored plane, not the outcome. A search that
  // ends as exceeded or at the minimum can therefore return 1, and callers have to read the
  // outcome too.
  auto finish = [&](int outcome, double factor, int evaluations) {
    R->outcome = outcome;
    R->factor = factor;
    R->evaluations = evaluations;
    return R->status == 0 ? 1 : 0;
  };

  // The capacity at the largest factor decides whether a search is needed.
  // Where the design groups overwhelm the section there the plane may
  // escape the solver; a smaller factor that carries the forces bounds the
  // search just as well, one that does not leaves the answer open.
  double l_top = lmax;
  bool top_ok = Calc_Ultimate_Strain_Plane(model, F, l_top, control, R, 0, 1.0);
  // R->evaluations is overwritten by the next search, so the sum is kept separately.
  int total = R->evaluations;
  // At most six quarterings, and none that would reach lmin: a maximum of 8 is followed by 2, 0.5,
  // 0.125 and so on.
  for (int k = 0; !top_ok && k < 6 && 0.25 * l_top > lmin; ++k) {
    l_top *= 0.25;
    top_ok = Calc_Ultimate_Strain_Plane(model, F, l_top, control, R, 0, 1.0);
    total += R->evaluations;
  }
  if (!top_ok) return finish(REQUIRED_FACTOR_FAILED, lmax, total);
  // q is the capacity ratio over the required safety factor; 1 means the section just carries the
  // forces, and 0.001 either way is accepted.
  const double q = R->capacity_ratio / Gamma_Of(model, R->plane, gamma_fix);
  if (q < 0.999)
    return finish(l_top == lmax ? REQUIRED_FACTOR_EXCEEDED : REQUIRED_FACTOR_FAILED, l_top, total);
  if (q <= 1.001) return finish(REQUIRED_FACTOR_FOUND, l_top, total);

  // A with l_hi and g is the latest trial, B with l_lo and g_lo the opposite end. In spite of the
  // names l_hi can become the smaller factor, which is why upper and lower are sorted out
  // separately.
  Ultimate_Plane_Result A = *R, B = *R;
  B.plane.v[PLANE_EPS0] = 0.0;
  B.plane.v[PLANE_KAPPA] = 0.0;
  double l_hi = l_top, l_lo = 0.0;
  // Factor zero is not calculated: g_lo = -1 stands for a ratio of zero there.
  double g = q - 1.0, g_lo = -1.0, g_flip = -1.0, W = 3.0, l_new = l_top;
  const Control_Values cv = Control_Of(control);
  double upper = l_hi, lower = l_lo;
  Ultimate_Plane_Result& base = *R;

  for (;;) {
    // Mixed absolute and relative width: 0.001 near zero, 0.005 at a lower end of 4.
    const double tau = (lower + 1.0) * 0.001;
    if (upper - lower <= tau) break;
    if (upper <= lmin + tau) {
      // The bracket has reached the minimum factor.
      const Ultimate_Plane_Result& rec = l_lo == upper ? B : A;
      double factor = upper;
      // The upper end lies clearly below the minimum, so the plane is solved again at lmin itself,
      // first from the known plane and then from scratch. If both fail, the record of the upper
      // end is restored together with its factor.
      if (upper < lmin - tau) {
        base.plane = rec.plane;
        bool ok = Calc_Ultimate_Strain_Plane(model, F, lmin, control, R, SEARCH_START_FROM_RESULT, 1.0);
        total += R->evaluations;
        if (!ok) {
          ok = Calc_Ultimate_Strain_Plane(model, F, lmin, control, R, 0, 1.0);
          total += R->evaluations;
        }
        if (ok) factor = lmin;
        else base = rec;
      } else {
        base = rec;
      }
      return finish(REQUIRED_FACTOR_MINIMUM, factor, total);
    }
    // Regula falsi between the two ends, with the blended plane as start.
    const double w = g / (g - g_lo);
    l_new = w * l_lo + (1.0 - w) * l_hi;
    const Strain_Plane& Pa = A.plane;
    const Strain_Plane& Pb = B.plane;
    // The curvatures are blended as vector components, because averaging angles goes wrong where
    // they wrap around.
    const double ky = w * Pb.v[2] * std::cos(Pb.v[0]) + (1.0 - w) * Pa.v[2] * std::cos(Pa.v[0]);
    const double kz = w * Pb.v[2] * std::sin(Pb.v[0]) + (1.0 - w) * Pa.v[2] * std::sin(Pa.v[0]);
    Strain_Plane start{{(ky == 0.0 && kz == 0.0) ? 0.0 : std::atan2(kz, ky),
                        w * Pb.v[1] + (1.0 - w) * Pa.v[1], std::sqrt(ky * ky + kz * kz), 0.0}};

    // The simultaneous solve is tried when g is close to its value at the last change of sign. A
    // failed try halves W, so later tries need a closer match.
    if (std::fabs(g - g_flip) < W) {
      const int solved = Simultaneous_Solve(model, F, lmin, lmax, gamma_fix, cv, start, l_new, R);
      total += R->evaluations;
      if (solved) {
        R->evaluations = total;
        return 1;
      }
      W /= 2.0;
    }
    // Also replaces the plane that a failed simultaneous solve left in R.
    base.plane = start;
    bool ok = Calc_Ultimate_Strain_Plane(model, F, l_new, control, R, SEARCH_START_FROM_RESULT, 1.0);
    total += R->evaluations;
    if (!ok) {
      ok = Calc_Ultimate_Strain_Plane(model, F, l_new, control, R, 0, 1.0);
      total += R->evaluations;
    }
    // A factor whose plane escapes the solver is replaced by others inside
    // the bracket before the search gives up.
    const double mid = 0.5 * (lower + upper);
    // For a bracket from 0 to 4 these are 2, 3 and 1.
    const double others[3] = {mid, 0.5 * (mid + upper), 0.5 * (mid + lower)};
    for (int k = 0; !ok && k < 3; ++k) {
      l_new = others[k];
      ok = Calc_Ultimate_Strain_Plane(model, F, l_new, control, R, 0, 1.0);
      total += R->evaluations;
    }
    if (!ok) return finish(REQUIRED_FACTOR_FAILED, l_new, total);
    const double g_new = R->capacity_ratio / Gamma_Of(model, R->plane, gamma_fix) - 1.0;
    if (std::fabs(g_new) <= 0.001) return finish(REQUIRED_FACTOR_FOUND, l_new, total);
    if (g_new * g < 0.0) {
      // The sign changed, so the previous trial becomes the opposite end and the root lies between
      // it and the new one.
      B = A;
      l_lo = l_hi;
      g_lo = g;
      g_flip = g;
    } else {
      // Same sign twice: the weight of the retained end is reduced as in the Anderson-Björck
      // method, so that it does not stay fixed. With g going from 0.5 to 0.1, r is 0.2 and g_lo =
      // -1 becomes -0.8. The sign of g_lo is kept.
      const double r = g_new / g;
      g_lo = r < 1.0 ? g_lo * (1.0 - r) : g_lo * 0.5;
    }
    A = *R;
    l_hi = l_new;
    g = g_new;
    upper = std::max(l_hi, l_lo);
    lower = std::min(l_hi, l_lo);
  }
  double factor;
  // Reports the larger factor of the closed bracket, with the plane that was computed for it.
  if (l_new < l_lo) {
    base = B;
    factor = l_lo;
  } else {
    base = A;
    factor = l_new;
  }
  return finish(REQUIRED_FACTOR_FOUND, factor, total);
}
