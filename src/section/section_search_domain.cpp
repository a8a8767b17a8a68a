// The ultimate point on the strain domain: the capacity preparation shared
// by the ultimate searches, the start estimate of a domain point and the
// two-variable search (p, angle) whose forces point along a target.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "section/section_search_internal.hpp"

using namespace section_search;

namespace {

// Finds the point (angle, p) whose section forces are parallel to given forces. The forces are
// first magnified if tiny and a moment reference point is derived from a uniform-strain probe; a
// secant-stiffness estimate then supplies the start, and the hybrid solver drives two projected
// direction components to zero. The callbacks take model, target, factor, reference point and
// basis from Solver_Context, so the solve fills these before running and clears the search
// afterwards. Probes that fail to deliver forces are skipped, leaving default values in place.
bool Domain_Forces(Section_Model* model, double angle, double p, double factor, double C[4]) {
  const double point[2] = {angle, p};
  return Calc_Domain_Plane_Forces(model, point, factor, C) != 0;
}

// Cosine between target and forces over N, My, Mz (0 for a zero vector).
double Cosine3(const double* T, const double* C) {
  const double tt = Dot(T, T, 3), cc = Dot(C, C, 3);
  if (tt <= 0.0 || cc <= 0.0) return 0.0;
  return Dot(T, C, 3) / (std::sqrt(tt) * std::sqrt(cc));
}

// The projected direction residuals at (angle, p); false when the forces fail.
bool Projected(double angle, double p, double out[2]) {
  Solver_Context_State& c = Solver_Context;
  double C[4];
  if (!Domain_Forces(c.model, angle, p, c.design_factor, C)) return false;
  Project_Force_Direction(p, C, out);
  return true;
}

}  // namespace

// Reference magnitudes come from probing the domain: p = 33 or 0 for the axial part, p = 12 for
// each bending direction. Each is the larger of the applied and the probed value, so a zero
// component still gets a sensible size.
void Prepare_Capacity_Target(Section_Model* model, const double F[4], double factor, double* ref_u, double* ref_v,
                             double* magnification, double T[4]) {
  Solver_Context_State& c = Solver_Context;
  const double saved_u = c.ref_u, saved_v = c.ref_v;
  c.ref_u = c.ref_v = 0.0;
  const int init = Section_Has_Initial_Strains(model);
  for (int i = 0; i < 4; ++i) T[i] = F[i];
  const double N = F[0], My = F[1], Mz = F[2], Ft = F[3];
  double ur = 0.0, vr = 0.0;
  double C[4];

  double N_ref = std::fabs(N), Ft_ref = std::fabs(Ft);
  if (Domain_Forces(model, 0.0, N > 0.0 ? 33.0 : 0.0, factor, C)) {
    // The point (ur, vr) is where the probed axial force alone produces the probed moments, hence
    // My - vr*N = 0 and Mz + ur*N = 0 there. With a negligible axial force the quotients would
    // blow up, so the origin is kept.
    if (std::fabs(C[0]) > 1e-6 * std::sqrt(C[1] * C[1] + C[2] * C[2])) {
      ur = -C[2] / C[0];
      vr = C[1] / C[0];
    }
    N_ref = std::max(N_ref, std::fabs(C[0]));
    Ft_ref = std::max(Ft_ref, std::fabs(C[3]));
  }
  if (init) {
    Strain_Plane P{{0.0, 0.0, 0.0, Ft < 0.0 ? 10.0 : -10.0}};
    double u;
    if (Utilisation(model, P, &u) && u > 0.0) P.v[PLANE_T] /= u;
    if (Calc_Plane_Forces(model, &P, factor, C)) Ft_ref = std::max(Ft_ref, std::fabs(C[3]));
  }
  const double Myr = My - vr * N, Mzr = Mz + ur * N;
  double My_ref = std::fabs(Myr), Mz_ref = std::fabs(Mzr);
  if (Domain_Forces(model, Myr < 0.0 ? -SECTION_PI / 2.0 : SECTION_PI / 2.0, 12.0, factor, C))
    My_ref = std::max(My_ref, std::fabs(C[1] - vr * C[0]));
  if (Domain_Forces(model, Mzr < 0.0 ? 0.0 : SECTION_PI, 12.0, factor, C))
    Mz_ref = std::max(Mz_ref, std::fabs(C[2] + ur * C[0]));

  const double Fl = std::sqrt(Dot(F, F, 4));
  const double q = 0.001 * std::sqrt(N_ref * N_ref + My_ref * My_ref + Mz_ref * Mz_ref + Ft_ref * Ft_ref);
  double g = 1.0;
  // Forces shorter than a thousandth of the reference length are stretched to that length. With a
  // reference length of 5000, q = 5, and |F| = 0.5 gives g = 10. The 1e6 cap also catches |F| = 0,
  // where q / Fl would divide by zero; T then stays zero.
  if (q > Fl) {
    g = Fl * 1e6 <= q ? 1e6 : q / Fl;
    for (int i = 0; i < 4; ++i) T[i] = g * F[i];
  }
  *ref_u = ur;
  *ref_v = vr;
  *magnification = g;
  c.ref_u = saved_u;
  c.ref_v = saved_v;
}

int Start_Domain_Point(Section_Model* model, const double T[4], double out[2], double factor, double ur, double vr) {
  if (!model || !out || !T) return 0;
  Solver_Context_State& c = Solver_Context;
  const double saved_u = c.ref_u, saved_v = c.ref_v;
  double saved_scales[4];
  std::memcpy(saved_scales, c.scales, sizeof saved_scales);
  c.ref_u = ur;
  c.ref_v = vr;

  const double N = T[0], Myr = T[1] - vr * N, Mzr = T[2] + ur * N;
  const double m = std::sqrt(Myr * Myr + Mzr * Mzr);
  double p0;
  if (N == 0.0 && m == 0.0) {
    p0 = 16.0;
  } else {
    // Maps the slope of the force vector to p: pure bending gives 16, N = -m gives v = -7.5 and p0
    // = 8.5, while N = m gives v = 7.5 and is held at 20.
    const double v = std::atan2(N, m) * 30.0 / SECTION_PI;
    p0 = v > 4.0 ? 20.0 : (v < -15.0 ? 1.0 : 16.0 + v);
  }
  double a0 = 0.0;

  // Secant stiffness of two probes, one per bending direction.
  double C[4];
  Strain_Plane P;
  // Starts as the identity, so a failed probe leaves its column usable. Column 1 holds the moments
  // per curvature along cos, column 2 those along sin.
  double a11 = 1.0, a21 = 0.0, a12 = 0.0, a22 = 1.0;
  const double a1 = Mzr < 0.0 ? 0.0 : SECTION_PI;
  double point[2] = {a1, p0};
  if (Domain_Forces(model, a1, p0, factor, C) && Calc_Domain_Plane(model, point, &P) && P.v[PLANE_KAPPA] != 0.0) {
    // Moments must be about (ur, vr) like Myr and Mzr, otherwise the 2x2 system would mix
    // reference points.
    Move_To_Point(C, ur, vr);
    const double d = P.v[PLANE_KAPPA] * std::cos(a1);
    a11 = C[1] / d;
    a21 = C[2] / d;
  }
  const double a2 = Myr < 0.0 ? -SECTION_PI / 2.0 : SECTION_PI / 2.0;
  point[0] = a2;
  if (Domain_Forces(model, a2, p0, factor, C) && Calc_Domain_Plane(model, point, &P) && P.v[PLANE_KAPPA] != 0.0) {
    Move_To_Point(C, ur, vr);
    const double d = P.v[PLANE_KAPPA] * std::sin(a2);
    a12 = C[1] / d;
    a22 = C[2] / d;
  }
  // Cramer's rule gives the curvature components that would produce Myr and Mzr; their direction
  // is the start angle.
  const double det = a11 * a22 - a21 * a12;
  if (det != 0.0) {
    const double ky = (a22 * Myr - a12 * Mzr) / det, kz = (a11 * Mzr - a21 * Myr) / det;
    if (ky != 0.0 || kz != 0.0) a0 = std::atan2(kz, ky);
  } else if (m != 0.0) {
    // With a singular stiffness the angle follows the moments directly, in line with the probes:
    // Myr > 0 alone gives pi/2, Mzr > 0 alone gives pi.
    a0 = std::atan2(Mzr, Myr) + SECTION_PI / 2.0;
  }

  auto cosine_at = [&](double p) {
    double F[4];
    if (!Domain_Forces(model, a0, p, factor, F)) return 0.0;
    return Cosine3(T, F);
  };
  const double c0 = cosine_at(p0);
  double p_best = p0;
  // Below 0.5 the forces at p0 lie more than 60 degrees off the target. p then walks in steps of
  // 0.5 towards the better neighbour, within 0..33, and stops at the first step that brings no
  // gain. If neither neighbour improves, p0 is kept.
  if (c0 < 0.5) {
    const double d = N > 0.0 ? 0.5 : -0.5;
    auto inside = [](double p) { return p >= 0.0 && p <= 33.0; };
    const double c_plus = inside(p0 + d) ? cosine_at(p0 + d) : c0;
    const double c_minus = inside(p0 - d) ? cosine_at(p0 - d) : c0;
    const double dir = c_minus > c_plus ? -d : d;
    const double better = std::max(c_plus, c_minus);
    if (better > c0) {
      double best = c0;
      for (double p = p0 + dir; inside(p); p += dir) {
        const double cp = cosine_at(p);
        if (!(cp > best)) break;
        best = cp;
        p_best = p;
      }
    }
  }
  out[0] = a0;
  out[1] = p_best;

  c.ref_u = saved_u;
  c.ref_v = saved_v;
  std::memcpy(c.scales, saved_scales, sizeof saved_scales);
  return 1;
}

// Overwrites v: its moments are moved to the context's reference point and it is scaled to unit
// length, so the residuals measure direction and not force size. Only basis vectors 1 and 2 enter;
// the component along vector 0 is not constrained here.
void Project_Force_Direction(double p, double v[3], double out[2]) {
  Solver_Context_State& c = Solver_Context;
  const double N = v[0];
  v[1] -= c.ref_v * N;
  v[2] += c.ref_u * N;
  const double len = std::sqrt(Dot(v, v, 3));
  if (len > 0.0) {
    for (int i = 0; i < 3; ++i) v[i] /= len;
  } else {
    // A zero vector has no direction, so a pure axial one is substituted, positive from p = 16
    // upwards.
    v[0] = p >= 16.0 ? 1.0 : -1.0;
    v[1] = v[2] = 0.0;
  }
  out[0] = Dot(v, c.basis[1], 3);
  out[1] = Dot(v, c.basis[2], 3);
}

// The unknowns are ordered x = {p, angle}, the reverse of the {angle, p} points used elsewhere.
// The flag selects the task: 1 residuals, 2 Jacobian, 3 limiting a step passed in fvec.
void Domain_Projection_Residuals(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  Solver_Context_State& c = Solver_Context;
  const double p = x[0], a = x[1];
  if ((*iflag == 1 || *iflag == 2) && !c.basis_built) Build_Direction_Basis(c.target);
  if (*iflag == 1) {
    if (c.counting) ++c.function_count;
    if (!Projected(a, p, fvec)) {
      // The flag stays 1 here, so these zeros do not count as convergence; only the tolerance test
      // below sets -1, which Solve_Ultimate_Domain_Point turns into status 0.
      fvec[0] = fvec[1] = 0.0;
      return;
    }
    if (fvec[0] * fvec[0] + fvec[1] * fvec[1] <= c.squared_tolerance) *iflag = -1;
  } else if (*iflag == 2) {
    const int ld = *ldfjac;
    // Column-major: the p derivatives come first, the angle derivatives start at ld. Zeroing up
    // front leaves defined values when a probe fails and the function returns early.
    fjac[0] = fjac[1] = fjac[ld] = fjac[ld + 1] = 0.0;
    const double h = 0.001;
    double f0[2], f1[2];
    if (c.counting) ++c.function_count;
    if (!Projected(a, p, f0)) return;
    if (c.counting) ++c.function_count;
    if (!Projected(a, p - h, f1)) return;
    // Backward difference in p, hence 1/h = 1000; the angle uses a central difference, hence
    // 1/(2h) = 500.
    fjac[0] = (f0[0] - f1[0]) * 1000.0;
    fjac[1] = (f0[1] - f1[1]) * 1000.0;
    if (c.counting) ++c.function_count;
    if (!Projected(a - h, p, f0)) return;
    if (c.counting) ++c.function_count;
    if (!Projected(a + h, p, f1)) return;
    fjac[ld] = (f1[0] - f0[0]) * 500.0;
    fjac[ld + 1] = (f1[1] - f0[1]) * 500.0;
  } else if (*iflag == 3) {
    // Bound one trial step: p by its allowance, the angle by 0.35 rad.
    double L = 2.0;
    // Near either end of the domain the allowance is half the remaining distance, but at least
    // 0.5: p = 2 allows 1, p = 32 allows 0.5.
    if (p <= 3.0) L = std::clamp(std::fabs(p) / 2.0, 0.5, 2.0);
    else if (p >= 30.0) L = std::clamp(std::fabs(33.0 - p) / 2.0, 0.5, 2.0);
    const double dp = fvec[0] / L, da = fvec[1] * 20.0 / 7.0;
    const double s = std::sqrt(dp * dp + da * da);
    // Both parts shrink by the same factor, which keeps the step's direction. At p = 16 a step of
    // (3, 0.35) has s = 1.80 and becomes about (1.66, 0.19).
    if (s > 1.0) {
      fvec[0] /= s;
      fvec[1] /= s;
    }
  }
}

int Solve_Ultimate_Domain_Point(Section_Model* model, const double T[4], const Solver_Control* control,
                                double factor, double ur, double vr, Domain_Point_Result* R, int flags) {
  if (!R) return 0;
  R->status = 1;
  if (!model || !T) return 0;
  Solver_Context_State& c = Solver_Context;
  const Control_Values cv = Control_Of(control);
  c.squared_tolerance = control ? cv.tolerance * cv.tolerance : 1e-8;
  c.design_factor = factor;
  c.model = model;
  c.ref_u = ur;
  c.ref_v = vr;
  for (double& s : c.scales) s = 1.0;
  // Forces the callback to rebuild the basis, since the one in the context belongs to an earlier
  // target.
  c.basis_built = 0;
  Domain_Search_Stage = 2;

  if (!(flags & SEARCH_START_FROM_RESULT)) {
    double start[2];
    Start_Domain_Point(model, T, start, factor, ur, vr);
    R->angle = start[0];
    R->p = start[1];
  }
  Set_Target(T);
  // Needs the reference point set above. Only the context's target is shifted; T stays about the
  // origin for the capacity ratio below.
  Move_To_Reference(c.target);

  double x[2] = {R->p, R->angle}, fvec[2] = {0.0, 0.0};
  int nfev = 0;
  // The solver's own tolerance is a thousandth of the requested one, so that the callback's
  // residual test normally ends the solve first.
  const int info = Run_Solver(Domain_Projection_Residuals, 2, x, fvec, 0.001 * cv.tolerance, cv.limit, &nfev);
  R->status = info + 1;
  if (R->status != 0) ++Domain_Search_Stage;

  R->residual = std::sqrt(fvec[0] * fvec[0] + fvec[1] * fvec[1]);
  R->p = x[0];
  double a = std::fmod(x[1], kTwoPi);
  // fmod keeps the sign of its argument, so an angle of -0.5 becomes about 5.78.
  if (a < 0.0) a += kTwoPi;
  R->angle = a;
  const double point[2] = {R->angle, R->p};
  if (!Calc_Domain_Plane_Forces(model, point, factor, R->forces))
    for (double& f : R->forces) f = 0.0;
  R->capacity_ratio = Capped_Ratio(T, R->forces, 3);
  R->evaluations = nfev;
  Clear_Search();
  return R->status == 0 ? 1 : 0;
}

int Calc_Ultimate_Domain_Point(Section_Model* model, const double F[4], double factor, const Solver_Control* control,
                               Domain_Point_Result* R, int flags) {
  if (!model || !F || !R) return 0;
  double ur, vr, g, T[4];
  Prepare_Capacity_Target(model, F, factor, &ur, &vr, &g, T);
  R->status = 1;
  const int result = Solve_Ultimate_Domain_Point(model, T, control, factor, ur, vr, R, flags);
  // The ratio was formed with g*F, which makes it g times too small for F itself; multiplying by g
  // refers it back to the given forces.
  R->capacity_ratio *= g;
  return result;
}
