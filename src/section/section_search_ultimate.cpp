// The ultimate strain plane in the direction of given forces and its
// capacity ratio: the direct search on the plane variables, then the domain
// search and the load-scaling search as fallbacks.

#include <cmath>
#include <cstring>

#include "section/section_search_internal.hpp"

using namespace section_search;

namespace {

// Finds the strain plane that reaches a wanted utilisation while its forces point along the given
// ones, and how many times the given forces it carries. Calc_Ultimate_Strain_Plane prepares the
// target T and tries Solve_Ultimate_Plane directly, then a domain search, then a search over load
// multiples that brackets the wanted utilisation and feeds its planes back into the direct search.
// Solve_Ultimate_Plane sets Target_Utilisation and Solver_Context for its callbacks and resets the
// target value and the context pointers after the run. A plane whose utilisation cannot be
// computed is given the target value, so its last residual is zero.
double Utilisation_Or_Target(Section_Model* model, const Strain_Plane& p) {
  double u;
  return Utilisation(model, p, &u) ? u : Target_Utilisation;
}

// The first n - 1 equations ask that the forces have no part across the target direction, the last
// one that the utilisation is met. The size of the forces is left free; it becomes the capacity
// ratio.
void Ultimate_Residuals(int n, double* x, double* fvec, double* fjac, int ldfjac, int* iflag) {
  Solver_Context_State& c = Solver_Context;
  if (c.counting) ++c.function_count;
  if (*iflag != 1 && *iflag != 2) return;  // the step stays as it is
  // Built on the first call because the target is moved to the reference point only shortly before
  // the solver starts.
  if (!c.basis_built) Build_Direction_Basis(c.target);
  const Strain_Plane plane = Variables_To_Plane(x, n);
  const double fu = Target_Utilisation - Utilisation_Or_Target(c.model, plane);

  double C[4] = {0.0, 0.0, 0.0, 0.0};
  Calc_Plane_Forces(c.model, &plane, c.design_factor, C);
  Move_To_Reference(C);
  const int m = n == 4 ? 4 : 3;  // components of the direction test
  const double len = std::sqrt(Dot(C, C, m));
  double Ch[4] = {0.0, 0.0, 0.0, 0.0}, inv = 1.0;
  if (len == 0.0) {
    // Zero forces have no direction; a pure axial one with the sign of eps0 keeps the test
    // defined.
    Ch[0] = plane.v[PLANE_EPS0] < 0.0 ? -1.0 : 1.0;
  } else {
    inv = 1.0 / len;
    for (int i = 0; i < m; ++i) Ch[i] = C[i] * inv;
  }

  if (*iflag == 1) {
    double sum = 0.0;
    for (int r = 0; r < n - 1; ++r) {
      // Also zero when the forces point exactly against the target, which is why the caller checks
      // the sign of the capacity ratio.
      fvec[r] = Dot(c.basis[r + 1], Ch, m);
      sum += fvec[r] * fvec[r];
    }
    fvec[n - 1] = fu;
    sum += fu * fu;
    if (sum <= c.squared_tolerance) *iflag = -1;
    return;
  }

  if (c.counting) ++c.jacobian_count;
  Plane_Forces D;
  if (!Calc_Plane_Stiffness(c.model, &plane, c.design_factor, &D)) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) fjac[i + j * ldfjac] = 0.0;
    return;
  }
  const double h = 0.001;
  for (int j = 0; j < n; ++j) {
    double Rj[4];
    const double sign = j == 0 ? -1.0 : 1.0;
    // Row j + 1 belongs to variable j; the first changes sign because the variable is -eps0.
    for (int k = 0; k < 4; ++k) Rj[k] = sign * D.r[j + 1][k];
    Move_To_Reference(Rj);
    const double proj = Dot(Ch, Rj, m);
    double dC[4] = {0.0, 0.0, 0.0, 0.0};
    // Derivative of a unit vector: the part of the row along the forces only changes their length,
    // so it is removed, and the rest is divided by that length.
    for (int k = 0; k < m; ++k) dC[k] = (Rj[k] - Ch[k] * proj) * inv;
    for (int r = 0; r < n - 1; ++r) fjac[r + j * ldfjac] = Dot(c.basis[r + 1], dC, m);
    double xm[4], xp[4];
    for (int k = 0; k < n; ++k) xm[k] = xp[k] = x[k];
    xm[j] -= h;
    xp[j] += h;
    const double um = Utilisation_Or_Target(c.model, Variables_To_Plane(xm, n));
    const double up = Utilisation_Or_Target(c.model, Variables_To_Plane(xp, n));
    // Central difference of target minus utilisation; 500 is 1 / (2 * 0.001), and the swapped
    // order carries the minus sign.
    fjac[(n - 1) + j * ldfjac] = (um - up) * 500.0;
  }
}

// eps0, curvature and t of a polar plane times s.
Strain_Plane Scaled(const Strain_Plane& p, double s) {
  return Strain_Plane{{p.v[PLANE_ANGLE], s * p.v[PLANE_EPS0], s * p.v[PLANE_KAPPA], s * p.v[PLANE_T]}};
}

// Refines a start plane with initial strains so that the combination of a
// pure initial-strain state and the scaled plane approximates the target.
void Initial_Strain_Start(Section_Model* model, const double T[4], double factor, double u_star, Strain_Plane* plane) {
  // Pure t state with a sign opposite to the fourth target component; the next step scales it to
  // the wanted utilisation in proportion.
  Strain_Plane PA{{0.0, 0.0, 0.0, T[3] < 0.0 ? 10.0 : -10.0}};
  double u;
  if (Utilisation(model, PA, &u) && u > 0.0) PA.v[PLANE_T] *= u_star / u;
  double A[4];
  Calc_Plane_Forces(model, &PA, factor, A);
  for (int round = 0; round < 10; ++round) {
    if (!Utilisation(model, *plane, &u) || u <= 0.0) break;
    const Strain_Plane S = Scaled(*plane, u_star / u);
    double B[4];
    Calc_Plane_Forces(model, &S, factor, B);
    const double AA = Dot(A, A, 4), BB = Dot(B, B, 4), AB = Dot(A, B, 4);
    // Determinant of the least-squares fit alpha * A + beta * B = T. It is zero when A and B are
    // parallel; the plane of the previous round is then kept.
    const double D = AA * BB - AB * AB;
    if (D == 0.0) break;
    const double AT = Dot(A, T, 4), BT = Dot(B, T, 4);
    const double alpha = (BB * AT - BT * AB) / D, beta = (AA * BT - AT * AB) / D;
    const Strain_Plane a = Scaled(PA, alpha), b = Scaled(S, beta);
    Add_Strain_Planes(&a, &b, plane);
    // The scaled plane of this round becomes the partner of the next, so the pure t state takes
    // part only in the first one.
    PA = S;
    std::memcpy(A, B, sizeof A);
  }
}

}  // namespace

void Ultimate_Residuals_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  Ultimate_Residuals(3, x, fvec, fjac, *ldfjac, iflag);
}

void Ultimate_Residuals_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  Ultimate_Residuals(4, x, fvec, fjac, *ldfjac, iflag);
}

// One direct run from the plane in R or from an estimated one. The ratio in R refers to T and not
// yet to the caller's forces.
int Solve_Ultimate_Plane(Section_Model* model, const double T[4], const Solver_Control* control, double factor,
                         double ur, double vr, Ultimate_Plane_Result* R, int flags, double u_star) {
  if (!R) return 0;
  R->status = 1;
  // Saved before anything is changed, so the early return below leaves the global as it was.
  const double saved_target = Target_Utilisation;
  if (!model || !T) return 0;
  Solver_Context_State& c = Solver_Context;
  const int init = Section_Has_Initial_Strains(model);
  Target_Utilisation = u_star;
  const Control_Values cv = Control_Of(control);
  c.squared_tolerance = control ? cv.tolerance * cv.tolerance : 1e-8;
  c.design_factor = factor;
  c.model = model;
  // A basis left from an earlier target would steer the search in the wrong direction.
  c.basis_built = 0;
  c.ref_u = ur;
  c.ref_v = vr;
  Set_Target(T);
  // Drops the scales of an earlier force search; the residuals here compare unit directions and do
  // not use them.
  for (double& s : c.scales) s = 1.0;

  if (!(flags & SEARCH_START_FROM_RESULT)) {
    R->plane = Strain_Plane{{0.0, 0.0, 0.0, 0.0}};
    double point[2];
    Start_Domain_Point(model, T, point, factor, ur, vr);
    // If no plane can be made from the estimated point, the search begins at zero strain.
    if (Calc_Domain_Plane(model, point, &R->plane)) {
      if (init && T[3] != 0.0) Initial_Strain_Start(model, T, factor, u_star, &R->plane);
    } else {
      R->plane = Strain_Plane{{0.0, 0.0, 0.0, 0.0}};
    }
  }
  // Done after the start plane, which is estimated from the unmoved T. The basis is then built
  // from the moved copy.
  Move_To_Reference(c.target);

  const int n = init ? 4 : 3;
  double x[4], fvec[4] = {0.0, 0.0, 0.0, 0.0};
  Plane_To_Variables(R->plane, n, x);
  int nfev = 0;
  const int info = Run_Solver(init ? Ultimate_Residuals_4 : Ultimate_Residuals_3, n, x, fvec,
                              0.001 * cv.tolerance, cv.limit, &nfev);
  R->plane = Result_Plane(x, n);
  R->residual = Hybrj_Norm(n, fvec);
  R->status = info + 1;
  R->evaluations = nfev;
  if (!Calc_Plane_Forces(model, &R->plane, factor, R->forces))
    for (double& f : R->forces) f = 0.0;
  // T and the forces both refer to the original origin here, so they can be compared directly. A
  // zero target gives the cap of 1e10.
  R->capacity_ratio = Capped_Ratio(T, R->forces, 4);
  // The wanted value is stored, not a measured one, whether or not the run converged.
  R->utilisation = u_star;
  Clear_Search();
  Target_Utilisation = saved_target;
  return R->status == 0 ? 1 : 0;
}

int Calc_Ultimate_Strain_Plane(Section_Model* model, const double F[4], double factor, const Solver_Control* control,
                               Ultimate_Plane_Result* R, int flags, double u_star) {
  if (!model || !F || !R) return 0;
  // Negative marks the ratio as not yet found.
  R->capacity_ratio = -1.0;
  double ur, vr, g, T[4];
  // T replaces F in the searches below, and g turns a ratio to T into the reported one. Each path
  // that returns from here on multiplies by g exactly once.
  Prepare_Capacity_Target(model, F, factor, &ur, &vr, &g, T);

  // The direct search.
  const int direct = Solve_Ultimate_Plane(model, T, control, factor, ur, vr, R, flags, u_star);
  int total = R->evaluations;
  double s = 1.0, b = 0.1;
  if (direct) {
    // A negative ratio means that the plane carries forces against the target, so the fallbacks
    // still run.
    if (R->capacity_ratio >= 0.0 && !(flags & ULTIMATE_NO_FALLBACK)) {
      R->capacity_ratio *= g;
      return 1;
    }
  } else if (R->capacity_ratio > 0.0 && R->residual < 0.1) {
    // A near miss is still useful: a ratio of 3 with residual 0.05 starts the load scaling at 1.5,
    // and 0.05 is what the domain search has to beat to replace that start.
    s = R->capacity_ratio / 2.0;
    b = R->residual;
  }
  if (flags & ULTIMATE_NO_FALLBACK) {
    R->capacity_ratio *= g;
    return direct;
  }

  // The domain search.
  if (!(flags & ULTIMATE_NO_DOMAIN_SEARCH)) {
    Domain_Point_Result D;
    std::memset(&D, 0, sizeof D);
    const int found = Solve_Ultimate_Domain_Point(model, T, control, factor, ur, vr, &D, flags & ~SEARCH_START_FROM_RESULT);
    total += D.evaluations;
    if (found && D.capacity_ratio >= 0.0) {
      const double point[2] = {D.angle, D.p};
      Strain_Plane P;
      double u;
      // The point is turned back into a plane and accepted only if its utilisation is 1 within
      // 0.001. R keeps its earlier content until this has passed.
      if (Calc_Domain_Plane(model, point, &P) && Utilisation(model, P, &u) && std::fabs(u - 1.0) <= 0.001) {
        R->plane = P;
        std::memcpy(R->forces, D.forces, sizeof R->forces);
        R->residual = D.residual;
        R->evaluations = total;
        R->capacity_ratio = g * D.capacity_ratio;
        R->utilisation = u;
        R->status = D.status;
        return 1;
      }
    } else if (!found && D.capacity_ratio > 0.0 && D.residual < b) {
      s = D.capacity_ratio / 2.0;
    }
  }

  // The load-scaling search.
  struct Bracket {
    double lambda = -1.0, u = -1.0, residual = -1.0;
    Strain_Plane plane{{0.0, 0.0, 0.0, 0.0}};
  } lo, hi;
  bool lo_set = false, hi_set = false, start = false, near = false;
  double lambda = s;
  for (int pass = 0; pass < 100; ++pass) {
    double Fl[4];
    for (int i = 0; i < 4; ++i) Fl[i] = lambda * T[i];
    Plane_Search_Result S;
    std::memset(&S, 0, sizeof S);
    if (start) {
      if (lo_set && hi_set) {
        // With both ends known, the start plane is interpolated by load, with curvatures as vector
        // components so that angles need no unwrapping.
        const double w = (lambda - lo.lambda) / (hi.lambda - lo.lambda);
        const Strain_Plane& A = lo.plane;
        const Strain_Plane& B = hi.plane;
        const double ky = (1.0 - w) * A.v[2] * std::cos(A.v[0]) + w * B.v[2] * std::cos(B.v[0]);
        const double kz = (1.0 - w) * A.v[2] * std::sin(A.v[0]) + w * B.v[2] * std::sin(B.v[0]);
        S.plane.v[PLANE_ANGLE] = (ky == 0.0 && kz == 0.0) ? 0.0 : std::atan2(kz, ky);
        S.plane.v[PLANE_EPS0] = (1.0 - w) * A.v[1] + w * B.v[1];
        S.plane.v[PLANE_KAPPA] = std::sqrt(ky * ky + kz * kz);
        S.plane.v[PLANE_T] = (1.0 - w) * A.v[3] + w * B.v[3];
      } else if (lo.lambda > 0.0) {
        // With one end known, its plane is scaled with the load, as for a linear section.
        S.plane = Scaled(lo.plane, lambda / lo.lambda);
      } else if (hi.lambda > 0.0) {
        S.plane = Scaled(hi.plane, lambda / hi.lambda);
      } else {
        start = false;
      }
    }
    const int ok = Solve_Plane_For_Forces(model, Fl, factor, control, &S, start ? SEARCH_START_FROM_RESULT : 0);
    total += S.evaluations;
    if (!ok) {
      // The load was not carried, so step back: from 4 with a lower end of 2 the next is 2.5,
      // without a lower end it is 1.
      lambda = lambda / 4.0 + (lo_set ? 0.75 * lo.lambda : 0.0);
      continue;
    }
    double u = 0.0;
    if (Utilisation(model, S.plane, &u)) {
      // Close means a utilisation of up to four times the wanted one. Once set, the flag stays,
      // and later planes are tried as well.
      if (std::fabs(u_star - u) <= 3.0 * u_star) near = true;
      if (u <= u_star) {
        lo.lambda = lambda;
        lo.u = u;
        lo.plane = S.plane;
        lo.residual = S.residual;
        lo_set = true;
      } else {
        hi.lambda = lambda;
        hi.u = u;
        hi.plane = S.plane;
        hi_set = true;
      }
      start = true;
    }
    if (near) {
      // The direct search overwrites R->evaluations, so the sum before it is kept and added on
      // success.
      const int earlier = total;
      R->plane = S.plane;
      if (Solve_Ultimate_Plane(model, T, control, factor, ur, vr, R, flags | SEARCH_START_FROM_RESULT, u_star) &&
          R->capacity_ratio >= 0.0) {
        R->evaluations += earlier;
        R->capacity_ratio *= g;
        return 1;
      }
      total += R->evaluations;
    }
    if (!lo_set && !hi_set) {
      lambda *= 2.0;
    } else if (lo_set && !hi_set) {
      // Proportional estimate: load 1 with utilisation 0.5 suggests 2 for a target of 1. If that
      // brings no increase, a step of 25 percent moves the search on.
      const double next = lo.lambda * u_star / lo.u;
      lambda = next > lambda ? next : 1.25 * lambda;
    } else if (hi_set && !lo_set) {
      const double next = hi.lambda * u_star / hi.u;
      lambda = next < lambda ? next : 0.75 * lambda;
    } else {
      // Ends when the loads differ by less than one percent or the lower end is within one percent
      // of the wanted utilisation.
      if (hi.lambda - lo.lambda < 0.01 * lo.lambda || u_star - lo.u < 0.01 * u_star) break;
      // Linear between the ends: 0.8 at load 2 and 1.2 at load 3 give 2.5 for a target of 1.
      const double w = (u_star - lo.u) / (hi.u - lo.u);
      lambda = w * hi.lambda + (1.0 - w) * lo.lambda;
    }
  }

  int result = 0;
  // Only the lower end is returned, since its utilisation does not exceed the wanted one. Without
  // it the result is 0 and R keeps what the last direct search left.
  if (lo_set) {
    R->plane = lo.plane;
    if (!Calc_Plane_Forces(model, &R->plane, factor, R->forces))
      for (double& f : R->forces) f = 0.0;
    const double tt = Dot(T, T, 4);
    R->capacity_ratio = tt > 0.0 ? Dot(T, R->forces, 4) / tt : 0.0;
    R->status = 0;
    R->residual = lo.residual;
    // Here the utilisation actually reached is stored, which can lie below u_star.
    R->utilisation = lo.u;
    result = 1;
  }
  R->evaluations = total;
  R->capacity_ratio *= g;
  return result;
}

int Calc_Ultimate_Strain_Plane_Unit(Section_Model* model, const double F[4], double factor,
                                    const Solver_Control* control, Ultimate_Plane_Result* R, int flags) {
  return Calc_Ultimate_Strain_Plane(model, F, factor, control, R, flags, 1.0);
}
