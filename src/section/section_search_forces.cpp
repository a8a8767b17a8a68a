// The solver context, the direction basis, the counters and the search for
// the strain plane that carries given forces, with its restarts from the
// scaled ultimate plane.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "section/section_search_internal.hpp"

using namespace section_search;

// Finds the strain plane whose section forces equal given forces, and holds the state that the
// solver callbacks share. The callbacks have no parameter for user data, so model, target,
// reference point, scales and tolerance travel through Solver_Context, which serves one search at
// a time. Solve_Plane_For_Forces fills it, runs the solver and clears the pointers.
// Calc_Strain_Plane_For_Forces wraps this and, after a failure, starts again from scaled-down
// copies of the ultimate plane. Build_Direction_Basis serves the ultimate search, which compares
// directions of forces instead of their values.
Solver_Context_State Solver_Context = {
    0.0, 0.0, {1.0, 1.0, 1.0, 1.0}, 1e-8, 1.0, nullptr, nullptr, {0.0, 0.0, 0.0, 0.0}, {{0.0}}, 0,
    {0.0, 0.0}, {0.0, 0.0}, 0, 0, 0};

// Utilisation that the ultimate search aims at; Solve_Ultimate_Plane sets it for one run and puts
// the old value back.
double Target_Utilisation = 1.0;
// A positive value is used as the safety factor in Required_Factor_Residuals; otherwise the factor
// is derived from the plane of the current step.
double Required_Safety_Setting = 1.0;
int Domain_Search_Stage = 1;

namespace {

constexpr int kAllGroups = SELECT_CONCRETE | SELECT_DESIGN_STEEL | SELECT_OTHER_STEEL | SELECT_OTHER_LAWS;

// Moves a force or derivative row to the reference point and scales it.
void Scale_Row(double f[4]) {
  // Moving comes before scaling, since the move adds multiples of N to the moments and these have
  // a different scale.
  Move_To_Reference(f);
  for (int i = 0; i < 4; ++i) f[i] *= Solver_Context.scales[i];
}

// Shared by the searches with three and four unknowns: mode 1 gives scaled section forces minus
// target, mode 2 their derivatives by column.
void Force_Residuals(int n, double* x, double* fvec, double* fjac, int ldfjac, int* iflag) {
  Solver_Context_State& c = Solver_Context;
  const Strain_Plane plane = Variables_To_Plane(x, n);
  if (*iflag == 1) {
    if (c.counting) ++c.function_count;
    double C[4];
    if (!Calc_Plane_Forces(c.model, &plane, c.design_factor, C)) {
      // The stop flag stays unset here, so these zeros are not themselves reported as a met
      // target.
      for (int i = 0; i < n; ++i) fvec[i] = 0.0;
      return;
    }
    Scale_Row(C);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      fvec[i] = C[i] - c.target[i];
      sum += fvec[i] * fvec[i];
    }
    // The scaled target has length one, or is zero, so for nonzero forces the tolerance is
    // relative to their size.
    if (sum <= c.squared_tolerance) *iflag = -1;
  } else if (*iflag == 2) {
    if (c.counting) ++c.jacobian_count;
    Plane_Forces D;
    if (!Calc_Plane_Stiffness(c.model, &plane, c.design_factor, &D)) {
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) fjac[i + j * ldfjac] = 0.0;
      return;
    }
    for (int j = 0; j < n; ++j) {
      double row[4];
      // Variable 0 is -eps0, hence the reversed sign of its row.
      const double sign = j == 0 ? -1.0 : 1.0;
      for (int k = 0; k < 4; ++k) row[k] = sign * D.r[j + 1][k];
      Scale_Row(row);
      for (int i = 0; i < n; ++i) fjac[i + j * ldfjac] = row[i];
    }
  }
}

}  // namespace

// Used without initial strains: t is held at zero and the fourth force component is not compared.
void Force_Residuals_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  Force_Residuals(3, x, fvec, fjac, *ldfjac, iflag);
}

// Used with initial strains, where t becomes an unknown and Ft an equation.
void Force_Residuals_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  Force_Residuals(4, x, fvec, fjac, *ldfjac, iflag);
}

int Set_Force_Scales(const double target[4]) {
  Section_Area_Values S;
  const int result = Calc_Section_Area_Values(Solver_Context.model, kAllGroups, 3, &S);
  const double N = target[0], My = target[1], Mz = target[2], Ft = target[3];
  const double A = S.v[0], us = S.v[1], vs = S.v[2], I1 = S.v[6], I2 = S.v[7], Rt = S.v[9];
  // The same shift that Move_To_Reference makes; a target moved beforehand would be shifted twice.
  const double Myc = My - vs * N, Mzc = Mz + us * N;
  // Section values that are not positive fall back to weight 1, which avoids a division by zero.
  const double wN = A > 0.0 ? 1.0 / A : 1.0;
  const double II = I1 * I1 + I2 * I2;
  const double wM = II > 0.0 ? 1.0 / std::sqrt(II) : 1.0;
  const double wt = Rt > 0.0 ? 1.0 / Rt : 1.0;
  const double sum = N * N * wN + (Myc * Myc + Mzc * Mzc) * wM + Ft * Ft * wt;
  double* s = Solver_Context.scales;
  // Zero forces have no size to relate to, so the scales stay 1 and the tolerance is absolute.
  if (sum <= 0.0) {
    s[0] = s[1] = s[2] = s[3] = 1.0;
  } else {
    s[0] = std::sqrt(wN / sum);
    s[1] = s[2] = std::sqrt(wM / sum);
    s[3] = std::sqrt(wt / sum);
  }
  return result;
}

// Estimates a start from the direction of the moments. The model comes from the context, so it
// must be set before. Without model or target the plane stays at a small uniform strain of -1e-4.
void Start_Plane_For_Forces(const double target[4], Strain_Plane* out) {
  if (!out) return;
  *out = Strain_Plane{{0.0, -1e-4, 0.0, 0.0}};
  Section_Model* model = Solver_Context.model;
  if (!model || !target) return;
  Section_Area_Values S;
  Calc_Section_Area_Values(model, kAllGroups, 2, &S);
  const double A = S.v[0], us = S.v[1], vs = S.v[2], I1 = S.v[6], I2 = S.v[7], theta = S.v[8];

  // Mean of the extreme pre-strains of the concrete and steel laws.
  Prepare_Section_Model(model, 0);
  bool any = false;
  double lo = 0.0, hi = 0.0;
  const int ng = Count_Section_Groups(model);
  for (int i = 0; i < ng; ++i) {
    const Section_Group* g = Get_Section_Group(model, i);
    if (!g || !g->law) continue;
    const int typ = Law_Typ(g->law);
    if (typ != 1 && typ != 2) continue;
    const double e = g->law->prestrain.v[PLANE_EPS0];
    if (!any) {
      lo = hi = e;
      any = true;
    } else {
      lo = std::min(lo, e);
      hi = std::max(hi, e);
    }
  }
  // Middle of the two extremes, not the average over the groups: pre-strains of 0 and 0.004 give
  // 0.002 and a start strain of -0.0021.
  const double mean = any ? 0.5 * (lo + hi) : 0.0;
  out->v[PLANE_EPS0] = -1e-4 - mean;

  const double N = target[0], Myc = target[1] - vs * N, Mzc = target[2] + us * N;
  const double w1 = I1 > 0.0 ? 1.0 / I1 : 1.0, w2 = I2 > 0.0 ? 1.0 / I2 : 1.0, wA = A > 0.0 ? 1.0 / A : 1.0;
  // Turns the moments into the axes at theta and divides by the stiffness there. With theta = 0,
  // I1 = 4, I2 = 1 and equal moments of 1, k1 is 0.25 and k2 is 1, so the curvature points about
  // 76 degrees, towards the weaker axis.
  const double k1 = (Myc * std::cos(theta) + Mzc * std::sin(theta)) * w1;
  const double k2 = (Mzc * std::cos(theta) - Myc * std::sin(theta)) * w2;
  // Without moments about the reference point the plane stays uniform.
  if (k1 == 0.0 && k2 == 0.0) return;
  const double angle = theta + std::atan2(k2, k1);
  const double rho = std::sqrt(I1 * I1 + I2 * I2) * wA;
  // Only the direction comes from the forces; the amount follows the size of the section. The
  // limit 1e-4 makes both branches meet at 1, so a tiny section does not get a huge curvature.
  const double kappa = rho >= 1e-4 ? 0.01 / std::sqrt(rho) : 1.0;
  out->v[PLANE_ANGLE] = angle;
  out->v[PLANE_KAPPA] = kappa;
  // Keeps the strain at (us, vs) at the value chosen above once the curvature is added.
  out->v[PLANE_EPS0] -= kappa * (us * std::cos(angle) + vs * std::sin(angle));
}

// One solver run without restarts. Returns 1 only for status 0, and R then holds the plane with
// its angle in [0, 2 pi).
int Solve_Plane_For_Forces(Section_Model* model, const double target[4], double design_factor,
                           const Solver_Control* control, Plane_Search_Result* R, int flags) {
  if (!R) return 0;
  R->status = 1;
  if (!model || !target) return 0;
  Solver_Context_State& c = Solver_Context;
  const int init = Section_Has_Initial_Strains(model);
  const Control_Values cv = Control_Of(control);
  c.squared_tolerance = control ? cv.tolerance * cv.tolerance : 1e-8;
  c.design_factor = design_factor;
  // Set before the scales and the start plane, which both read the model from the context.
  c.model = model;
  Set_Target(target);

  Section_Area_Values S;
  Calc_Section_Area_Values(model, kAllGroups, 1, &S);
  c.ref_u = S.v[1];
  c.ref_v = S.v[2];
  Set_Force_Scales(c.target);
  // Works on the context's own copy, so the caller's target stays unmoved for the start plane
  // below.
  Move_To_Reference(c.target);
  for (int i = 0; i < 4; ++i) c.target[i] *= c.scales[i];

  if (!(flags & SEARCH_START_FROM_RESULT)) Start_Plane_For_Forces(target, &R->plane);
  const int n = init ? 4 : 3;
  double x[4], fvec[4] = {0.0, 0.0, 0.0, 0.0};
  Plane_To_Variables(R->plane, n, x);
  int nfev = 0;
  const int info = Run_Solver(init ? Force_Residuals_4 : Force_Residuals_3, n, x, fvec, 0.001 * cv.tolerance,
                              cv.limit, &nfev);
  R->plane = Result_Plane(x, n);
  R->residual = Hybrj_Norm(n, fvec);
  R->evaluations = nfev;
  R->status = info + 1;
  Clear_Search();
  return R->status == 0 ? 1 : 0;
}

// First tries the plain search; the restarts cost more and are skipped with FORCES_NO_RESTART.
int Calc_Strain_Plane_For_Forces(Section_Model* model, const double target[4], double design_factor,
                                 const Solver_Control* control, Plane_Search_Result* R, int flags) {
  if (!R) return 0;
  R->status = 1;
  if (!model || !target) return 0;
  if (Solve_Plane_For_Forces(model, target, design_factor, control, R, flags)) return 1;
  if (flags & FORCES_NO_RESTART) return 0;

  Ultimate_Plane_Result U;
  std::memset(&U, 0, sizeof U);
  // Its load-scaling fallback calls Solve_Plane_For_Forces and not this method, so it does not
  // start these restarts again.
  const int ok = Calc_Ultimate_Strain_Plane(model, target, design_factor, control, &U, 0, 1.0);
  int evaluations = R->evaluations + U.evaluations;
  int result = 0;
  const double r = U.capacity_ratio;
  if (ok && r != 0.0) {
    static const double kSteps[4] = {8.0, 4.0, 2.0, 1.0};
    for (double d : kSteps) {
      // The ultimate plane belongs to r times the load, so 1 / r would fit a linear section. The
      // steps begin well below that: r = 2 gives 1/16, 1/8, 1/4 and 1/2.
      const double f = 1.0 / (r * d);
      R->plane = Strain_Plane{{U.plane.v[PLANE_ANGLE], f * U.plane.v[PLANE_EPS0], f * U.plane.v[PLANE_KAPPA],
                               f * U.plane.v[PLANE_T]}};
      R->status = 1;
      // Pre-strains shrink with the plane so that both stay in proportion; the old factor must be
      // back before the confirming search.
      const double saved = Set_Prestrain_Factor(f);
      result = Solve_Plane_For_Forces(model, target, design_factor, control, R, SEARCH_START_FROM_RESULT);
      Set_Prestrain_Factor(saved);
      evaluations += R->evaluations;
      // A plane found with scaled pre-strains carries other forces than the
      // real ones: it only counts once the search with the real pre-strains,
      // started from it, meets the target (at once when it already does).
      if (result && f != 1.0 && (model->state & MODEL_HAS_PRESTRAIN)) {
        result = Solve_Plane_For_Forces(model, target, design_factor, control, R, SEARCH_START_FROM_RESULT);
        evaluations += R->evaluations;
      }
      if (result) break;
    }
  }
  R->evaluations = evaluations;
  return result;
}

// Builds four orthonormal vectors, the first along the target. Forces point along the target when
// their products with the other three vanish. For (0, 3, 4, 0) the first is (0, 0.6, 0.8, 0) and
// the others are (1, 0, 0, 0), (0, 0.8, -0.6, 0) and (0, 0, 0, 1).
void Build_Direction_Basis(const double* target) {
  Solver_Context_State& c = Solver_Context;
  const double* v = target ? target : c.target;
  double e[4][4] = {{0.0}};
  const double len = v ? std::sqrt(Dot(v, v, 4)) : 0.0;
  if (len > 0.0) {
    for (int i = 0; i < 4; ++i) e[0][i] = v[i] / len;
  } else {
    // A zero target has no direction, so the N axis takes its place.
    e[0][0] = 1.0;
  }
  int k = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(e[0][i]) >= std::fabs(e[0][k])) k = i;
  int next = 1;
  for (int axis = 0; axis < 4; ++axis) {
    if (axis == k) continue;
    double* b = e[next];
    for (int i = 0; i < 4; ++i) b[i] = (i == axis ? 1.0 : 0.0) - e[0][axis] * e[0][i];
    // Classical Gram-Schmidt: every coefficient from the projected axis.
    double a[4];
    std::memcpy(a, b, sizeof a);
    for (int m = 1; m < next; ++m) {
      const double d = Dot(e[m], a, 4);
      for (int i = 0; i < 4; ++i) b[i] -= d * e[m][i];
    }
    const double bl = std::sqrt(Dot(b, b, 4));
    if (bl > 0.0) {
      for (int i = 0; i < 4; ++i) b[i] /= bl;
    } else {
      int replacement;
      // Selects the same axis this pass started from, counted without k.
      if (next == 1) replacement = k == 0 ? 1 : 0;
      else if (next == 2) replacement = k <= 1 ? 2 : 1;
      else replacement = k <= 2 ? 3 : 2;
      for (int i = 0; i < 4; ++i) b[i] = i == replacement ? 1.0 : 0.0;
    }
    ++next;
  }
  std::memcpy(c.basis, e, sizeof e);
  // Stays valid until Solve_Ultimate_Plane clears the flag for a new target.
  c.basis_built = 1;
}

void Reset_Solver_Counters() {
  Solver_Context.function_count = 0;
  Solver_Context.jacobian_count = 0;
}

void Get_Solver_Counters(int* functions, int* jacobians) {
  if (functions) *functions = Solver_Context.function_count;
  if (jacobians) *jacobians = Solver_Context.jacobian_count;
}

// Returns the earlier setting so that a caller can restore it.
int Set_Solver_Counting(int on) {
  const int previous = Solver_Context.counting;
  Solver_Context.counting = on;
  return previous;
}
