/*
 * Computes the plastic utilisation of a steel section under combined axial force, shear, bending
 * and torsion. Calc_TSV evaluates the full load, then for flanged and circular sections searches
 * the load factor at which utilisation reaches [0.995, 1] and merges its reciprocal into U.
 * Evaluate scales and rotates the loads and passes them to one routine per shape. Flag bits record
 * the stages reached, and the search uses them to tell a finished run from one that stopped early.
 * Trials overwrite the same result, so the full load must be evaluated again after a search.
 */
#include "steel/tsv.hpp"

#include <algorithm>
#include <cmath>

#include "common/text.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt3 = 1.7320508075688772;
// Middle of the accepted band [0.995, 1]; the 0.0025 in Zeroin is half the band's width and must
// change with it.
constexpr double kTarget = 0.9975;
constexpr int kMaxPasses = 100;

// Utilisations start at -1 so that a stage not reached differs from one without load. The flange
// force limits start at 0, which lets an absent flange drop out of the later sums.
TSV_Result Preset() {
  TSV_Result r{};
  r.rho_s = -1;
  r.U_tau = r.U_tau_o = r.U_tau_u = r.U_tau_s = -1;
  r.U_MS = r.U_MS_o = r.U_MS_u = -1;
  r.U_N = r.U_My = -1;
  return r;
}

// a / b, with a positive denominator required; a load on nothing counts as
// far beyond the limit.
double Ratio(double a, double b) {
  if (b > 0.0) return a / b;
  return a == 0.0 ? 0.0 : 1000.0;
}

// Utilisation of x within [lo, hi] measured from the centre of the range;
// 1000 for an empty or degenerate range.
double Range_Utilisation(double x, double lo, double hi) {
  // Both ends of the range give 1 and the centre gives 0: x = 8 in [-10, 20] has c = 5 and yields
  // 3 / 15 = 0.2.
  const double c = 0.5 * (lo + hi);
  if ((x - c <= 0.0 && lo - c < 0.0) || (x < lo && lo - c < 0.0)) return (x - c) / (lo - c);
  if ((x - c >= 0.0 && hi - c > 0.0) || (x > hi && hi - c > 0.0)) return (x - c) / (hi - c);
  return 1000.0;
}

struct Loads {
  double N, Vy, Vz, Mxp, My, Mz, Mxs, Mw;  // rotated into the principal axes
  double MyR, MzR;                          // at the reference point
};

// Shear of one plate of width b and thickness t under V and M_xp.
double Plate_Shear(double V, double Mxp, double b, double t) {
  const double tv = b * t != 0.0 ? V / (b * t) : 0.0;
  const double d = t * t * (2 * b - t);
  const double tt = d != 0.0 ? 2 * std::fabs(Mxp) / d : 0.0;
  // This is the positive root of tau² = tv² + 2 * tt * tau, so shear alone gives tv and torsion
  // alone gives 2 * tt. With tv = 3 and tt = 4 the result is 5 + 4 = 9.
  return std::sqrt(tv * tv + tt * tt) + tt;
}

struct Flange_Limits {
  double U, n_min, n_max;
};

// Flange with its centre a half-width fraction a off the web, under its
// bending moment M and reduced plastic force N_pl.
Flange_Limits Flange_Bending(double M, double b, double d_y, double N_pl) {
  // m is the moment relative to the plastic moment b * N_pl / 4. The square roots below need |m|
  // <= a² + 1, which is the test U <= 1; beyond it the limits stay 0. A centred flange (a = 0)
  // with m = 0.64 can carry from -0.6 to 0.6 times N_pl.
  const double a = b != 0.0 ? 2 * d_y / b : 0.0;
  const double m = b * N_pl != 0.0 ? 4 * M / (b * N_pl) : 0.0;
  Flange_Limits f{std::fabs(m) / (a * a + 1), 0, 0};
  if (f.U <= 1.0) {
    f.n_min = m < 2 * a ? (a - std::sqrt(a * a + 1 + m)) * N_pl : -(std::sqrt(a * a + 1 - m) + a) * N_pl;
    f.n_max = -m < 2 * a ? (std::sqrt(a * a + 1 - m) - a) * N_pl : (std::sqrt(a * a + 1 + m) + a) * N_pl;
  }
  return f;
}

// The range of the strong-axis moment at the reference point for N.
void Limit_Moments(TSV_Result& r, double N, double dz_o, double dz_u, double P, double h) {
  // The moment is dz_o * n_o + dz_u * n_u plus or minus the web's own moment, with n_o + n_u + n_w
  // = N. The web force gets no lever arm, which holds for a reference point at the web's
  // mid-height. N must already lie between N_min and N_max.
  const double Om = r.N_o_min, Op = r.N_o_max, Um = r.N_u_min, Up = r.N_u_max;
  // Web moment left beside an axial force n: with P = 100 and h = 40 it is 1000 at n = 0, 750 at n
  // = 50 and 0 at n = 100.
  const auto m_w = [P, h](double n) { return P != 0.0 ? (h / 4) * (P * P - n * n) / P : 0.0; };
  double lo, hi;
  // Lowest moment for dz_o < dz_u: the top flange is at its maximum, the bottom flange at its
  // minimum, and the web takes the rest. If the rest is P or more, the bottom flange takes the
  // excess; if it is below -P, the top flange gives way. The block for hi swaps the flanges.
  if (Op + Um - P <= N && Op + Um + P <= N)
    lo = dz_o * Op + dz_u * (N - Op - P);
  else if (Op + Um - P <= N && N < Op + Um + P)
    lo = dz_o * Op + dz_u * Um - m_w(N - Op - Um);
  else
    lo = dz_o * (N + P - Um) + dz_u * Um;
  if (Up + Om - P <= N && Up + Om + P <= N)
    hi = dz_o * (N - Up - P) + dz_u * Up;
  else if (Up + Om - P <= N && N < Up + Om + P)
    hi = dz_o * Om + dz_u * Up + m_w(N - Om - Up);
  else
    hi = dz_o * Om + dz_u * (N + P - Om);
  // Widens the range only; a caller with a candidate for one side passes the current value for the
  // other.
  const auto take = [&lo, &hi](double mn, double mx) {
    lo = std::min(lo, mn);
    hi = std::max(hi, mx);
  };
  bool inside = false;
  // Here the web's edge lies farther out than the flange, so moving force between them can improve
  // the moment. Its slope over n_o is zero at the web force w for the minimum and at -w for the
  // maximum: dz_o = -10, h = 40 and P = 100 give w = -50. The factor 0.99999 keeps |w| below P.
  if (std::fabs(2 * dz_o) < 0.99999 * h) {
    inside = true;
    const double w = h != 0.0 ? 2 * dz_o * P / h : 0.0;
    for (double n_u : {Um, Up}) {
      double n_o = N - w - n_u;
      if (Om <= n_o && n_o <= Op) take(dz_o * n_o + dz_u * n_u - m_w(w), hi);
      n_o = N + w - n_u;
      if (Om <= n_o && n_o <= Op) take(lo, dz_o * n_o + dz_u * n_u + m_w(w));
    }
  }
  if (std::fabs(2 * dz_u) < 0.99999 * h) {
    inside = true;
    const double w = h != 0.0 ? 2 * dz_u * P / h : 0.0;
    for (double n_o : {Om, Op}) {
      double n_u = N - w - n_o;
      if (Um <= n_u && n_u <= Up) take(dz_o * n_o + dz_u * n_u - m_w(w), hi);
      n_u = N + w - n_o;
      if (Um <= n_u && n_u <= Up) take(lo, dz_o * n_o + dz_u * n_u + m_w(w));
    }
  }
  if (inside) {
    // Also tries both flanges at their limits, provided the web can carry the remainder.
    for (double n_o : {Om, Op})
      for (double n_u : {Um, Up}) {
        const double n_w = N - n_o - n_u;
        if (std::fabs(n_w) <= P) take(dz_o * n_o + dz_u * n_u - m_w(n_w), dz_o * n_o + dz_u * n_u + m_w(n_w));
      }
  }
  r.M_R_min = lo;
  r.M_R_max = hi;
}

// Works through shear, flange bending, axial force and strong-axis moment, each stage narrowing
// what is left for the next. A stage above 1 ends the run, leaving its utilisation stored for the
// search. Without a web and at least one flange only the plate flags are set.
void Eval_I_T(const Loads& L, double f_y, const TSV_Section& s, TSV_Result& r) {
  const bool top = s.b_o > 0 && s.t_o > 0, bottom = s.b_u > 0 && s.t_u > 0, web = s.h_s > 0 && s.t_s > 0;
  if (top) r.flags |= TSV_TOP;
  if (bottom) r.flags |= TSV_BOTTOM;
  if (web) r.flags |= TSV_WEB;
  if (!web || (!top && !bottom)) return;

  const double dy_o = s.y_o - s.y_R, dz_o = s.z_o - s.z_R, dy_u = s.y_u - s.y_R, dz_u = s.z_u - s.z_R;
  const double dy_w = s.y_s - s.y_R, dz_w = s.z_s - s.z_R;
  const double A_o = top ? s.b_o * s.t_o : 0.0, A_u = bottom ? s.b_u * s.t_u : 0.0, A_s = s.h_s * s.t_s;
  const double A = A_o + A_u + A_s;
  const double c_w = A > 0 ? -(A_o * dy_o * dz_o + A_u * dy_u * dz_u) / A : 0.0;
  const double y_bar = (A_o * dy_o + A_u * dy_u + A_s * dy_w) / A;
  const double z_bar = (A_o * dz_o + A_u * dz_u + A_s * dz_w) / A;
  const double IT_o = top ? s.b_o * std::pow(s.t_o, 3) / 3 : 0.0;
  const double IT_u = bottom ? s.b_u * std::pow(s.t_u, 3) / 3 : 0.0;
  const double IT_s = s.h_s * std::pow(s.t_s, 3) / 3;
  const double IT = IT_o + IT_u + IT_s;
  r.flags |= TSV_MODELLED;
  r.f_y = f_y;
  r.tau_R = f_y / kSqrt3;

  // Moves the bending moments from the centroid to the reference point, where the flange lever
  // arms are measured.
  const double MyP = L.My + z_bar * L.N, MzP = L.Mz - y_bar * L.N;
  double V_o = 0, V_u = 0, M_o = 0, M_u = 0;
  if (!top) {
    V_u = L.Vy, M_u = MzP;
  } else if (!bottom) {
    V_o = L.Vy, M_o = MzP;
  } else if (dz_u != dz_o) {
    // Equilibrium fixes the shares: V_o + V_u = Vy and dz_o * V_o + dz_u * V_u = -MxsR, likewise
    // M_o + M_u = MzP and dz_o * M_o + dz_u * M_u = MwR. With dz_o = -10, dz_u = 10, Vy = 20 and
    // MxsR = 100 this gives V_o = 15 and V_u = 5.
    const double k = 1 / (dz_u - dz_o);
    const double dy_M = s.y_M - s.y_R, dz_M = s.z_M - s.z_R;
    const double MxsR = L.Mxs + L.Vz * dy_M - L.Vy * dz_M;
    const double MwR = L.Mw + c_w * L.N + dy_M * L.My + dz_M * L.Mz;
    V_o = (MxsR + dz_u * L.Vy) * k;
    V_u = -(dz_o * L.Vy + MxsR) * k;
    M_o = (dz_u * MzP - MwR) * k;
    M_u = (MwR - dz_o * MzP) * k;
  }
  const auto share = [&](double it) { return IT != 0.0 ? L.Mxp * it / IT : 0.0; };
  r.V_o = V_o, r.V_u = V_u, r.V_s = L.Vz;
  r.M_xp_o = share(IT_o), r.M_xp_u = share(IT_u), r.M_xp_s = share(IT_s);
  r.M_o = M_o, r.M_u = M_u, r.N = L.N;
  r.M_y_R = MyP, r.M_y_S = L.My;

  // Shear per plate and the reduced yield strengths.
  double rho_o = 1, rho_u = 1, rho_s = 1;
  // A zero yield strength would be a divisor in the other branch, so shear utilisation is set to 0
  // here.
  if (r.tau_R == 0.0) {
    r.U_tau = 0;
    if (top) r.U_tau_o = 0;
    if (bottom) r.U_tau_u = 0;
    r.U_tau_s = 0;
  } else {
    r.U_tau = 0;
    if (top) r.U_tau = std::max(r.U_tau, r.U_tau_o = Plate_Shear(V_o, r.M_xp_o, s.b_o, s.t_o) * kSqrt3 / f_y);
    if (bottom) r.U_tau = std::max(r.U_tau, r.U_tau_u = Plate_Shear(V_u, r.M_xp_u, s.b_u, s.t_u) * kSqrt3 / f_y);
    r.U_tau = std::max(r.U_tau, r.U_tau_s = Plate_Shear(L.Vz, r.M_xp_s, s.h_s, s.t_s) * kSqrt3 / f_y);
    if (r.U_tau > 1.0) return;
    // Shear lowers the strength available for axial force and bending: a utilisation of 0.6 leaves
    // 0.8. The return above keeps the roots real.
    if (top) rho_o = std::sqrt(1 - r.U_tau_o * r.U_tau_o);
    if (bottom) rho_u = std::sqrt(1 - r.U_tau_u * r.U_tau_u);
    rho_s = std::sqrt(1 - r.U_tau_s * r.U_tau_s);
  }
  if (top) r.rho_o = rho_o;
  if (bottom) r.rho_u = rho_u;
  r.rho_s = rho_s;
  r.flags |= TSV_SHEAR_OK;

  // Flange bending.
  r.U_MS = 0;
  if (top) {
    const Flange_Limits f = Flange_Bending(M_o, s.b_o, dy_o, rho_o * A_o * f_y);
    r.U_MS_o = f.U, r.N_o_min = f.n_min, r.N_o_max = f.n_max;
    r.U_MS = std::max(r.U_MS, f.U);
  }
  if (bottom) {
    const Flange_Limits f = Flange_Bending(M_u, s.b_u, dy_u, rho_u * A_u * f_y);
    r.U_MS_u = f.U, r.N_u_min = f.n_min, r.N_u_max = f.n_max;
    r.U_MS = std::max(r.U_MS, f.U);
  }
  if (r.U_MS > 1.0) return;
  r.flags |= TSV_SECOND_OK;

  const double P = rho_s * A_s * f_y;
  r.N_s_min = -P, r.N_s_max = P;
  r.N_min = r.N_o_min - P + r.N_u_min;
  r.N_max = r.N_o_max + P + r.N_u_max;
  r.U_N = Range_Utilisation(L.N, r.N_min, r.N_max);
  if (r.U_N >= 1000.0 || r.U_N > 1.0) return;

  Limit_Moments(r, L.N, dz_o, dz_u, P, s.h_s);
  // Shifts the range back from the reference point to the centroid, the reverse of MyP, because it
  // is compared with L.My.
  r.M_S_min = r.M_R_min - z_bar * L.N;
  r.M_S_max = r.M_R_max - z_bar * L.N;
  r.U_My = Range_Utilisation(L.My, r.M_S_min, r.M_S_max);
  r.U = std::max({r.U_N, r.U_My, r.U_tau, r.U_MS});
  r.flags |= TSV_STEPS | TSV_MODELLED | TSV_U_VALID;
}

// Serves rings and solid bars alike, since t = D / 2 makes ri zero. A circle has no preferred
// axis, so the two shear components combine into one resultant, and so do the two moments.
void Eval_Tube(const Loads& L, double f_y, const TSV_Section& s, TSV_Result& r) {
  const double D = s.h_s, t = s.t_s;
  if (!(t > 0 && D > 0 && (D - t) / 2 > 0)) return;
  r.flags |= TSV_RING | TSV_WEB | TSV_MODELLED;
  r.f_y = f_y;
  r.tau_R = f_y / kSqrt3;
  const double V = std::hypot(L.Vz, L.Vy), M = std::hypot(L.MzR, L.MyR);
  r.V_s = V, r.M_xp_s = L.Mxp, r.N = L.N, r.M_y_R = r.M_y_S = M;
  const double ra = D / 2, ri = ra - t;
  double Q2 = ra * ra - ri * ri, Q3 = ra * ra * ra - ri * ri * ri;
  double tau = Q2 != 0.0 ? 0.5 * V / Q2 : 0.0;
  if (Q3 != 0.0) tau += 0.477464829275686 * std::fabs(L.Mxp) / Q3;
  double rho = 1;
  if (r.tau_R == 0.0) {
    r.U_tau = r.U_tau_s = 0;
  } else {
    r.U_tau = r.U_tau_s = tau * kSqrt3 / f_y;
    if (r.U_tau > 1.0) return;
    rho = std::sqrt(1 - r.U_tau * r.U_tau);
    // Q2 carries the axial resistance and Q3 the bending resistance, so scaling both applies the
    // shear reduction to N_pl and M_pl.
    Q2 *= rho, Q3 *= rho;
  }
  r.flags |= TSV_SHEAR_OK;
  r.rho_s = rho;
  const double N_pl = kPi * f_y * Q2;
  r.N_s_min = r.N_min = -N_pl;
  r.N_s_max = r.N_max = N_pl;
  const double n = Ratio(std::fabs(L.N), N_pl);
  r.U_N = n;
  if (n > 1.0) return;
  const double M_pl = 4.0 / 3.0 * f_y * Q3, M_lim = std::sin((1 - n) * kPi / 2) * M_pl;
  r.M_R_min = r.M_S_min = -M_lim;
  r.M_R_max = r.M_S_max = M_lim;
  const double m = Ratio(M, M_pl);
  // Inverts the sine of M_lim, so n + u = 1 falls on the limit curve: n = 0.5 and m = 0.5 give u =
  // 1/3 and 0.833 in total. Above 1 the arcsine is undefined and m itself is used.
  const double u = m <= 1.0 ? 2 / kPi * std::asin(m) : m;
  r.U_My = std::max(m, n + u);
  r.U = std::max({n, r.U_tau, r.U_My});
  r.flags |= 0x1C0001Fu;
}

// Closed formulas give U directly, so Calc_TSV does no load factor search for this shape. B is the
// longer side and M1 the moment that bends the section over it, whichever way the rectangle
// stands.
void Eval_Rectangle(const Loads& L, double f_y, const TSV_Section& s, TSV_Result& r) {
  if (!(s.h_s > 0 && s.t_s > 0)) return;
  r.f_y = f_y;
  r.tau_R = f_y / kSqrt3;
  r.V_s = std::hypot(L.Vz, L.Vy), r.M_xp_s = L.Mxp, r.N = L.N;
  r.M_o = r.M_u = L.MzR;
  r.M_y_R = r.M_y_S = L.MyR;
  const bool upright = s.h_s >= s.t_s;
  const double B = std::max(s.h_s, s.t_s), T = std::min(s.h_s, s.t_s);
  const double M1 = upright ? L.MyR : L.MzR, M2 = upright ? L.MzR : L.MyR;
  const double tv = r.V_s / (B * T), tt = 2 * std::fabs(L.Mxp) / (T * T * (2 * B - T));
  r.U_tau = r.U_tau_s = r.tau_R == 0.0 ? 0.0 : kSqrt3 / f_y * (std::sqrt(tv * tv + tt * tt) + tt);
  const double N_pl = f_y * B * T;
  r.N_s_min = r.N_min = -N_pl;
  r.N_s_max = r.N_max = N_pl;
  r.rho_s = 1.0;
  const double n = Ratio(std::fabs(L.N), N_pl);
  r.U_N = n;
  // U1 is the factor by which the loads must be divided to satisfy n² + m = 1, with m = 2 * x1: n
  // = 0.6 and x1 = 0.32 give 0.68 + 0.32 = 1. U2 repeats the step with U1 in the place of n, and
  // shear joins last as a root of squares.
  const double x1 = Ratio(2 * std::fabs(M1), B * N_pl), U1 = std::sqrt(n * n + x1 * x1) + x1;
  const double x2 = Ratio(2 * std::fabs(M2), T * N_pl), U2 = std::sqrt(U1 * U1 + x2 * x2) + x2;
  r.U = std::sqrt(U2 * U2 + r.U_tau * r.U_tau);
  r.U_My = upright ? U1 : U2;
  r.U_MS = upright ? U2 : U1;
  r.flags |= 0x148001Fu;
}

bool Evaluate(const TSV_Forces* forces, double lambda, const TSV_Material* material, const TSV_Section* section,
              TSV_Result* result, int* status) {
  if (!result) return false;
  *result = Preset();
  // Status stays 1 unless the rectangle branch sets it to 0. The result has already been reset, so
  // missing inputs leave the preset values.
  if (status) *status = 1;
  if (!forces || !material || !section) return true;
  const TSV_Section& s = *section;
  const double f_y = material->f_y;
  Loads L{lambda * forces->N,  lambda * forces->V_y, lambda * forces->V_z, lambda * forces->M_xp,
          lambda * forces->M_y, lambda * forces->M_z, lambda * forces->M_xs, lambda * forces->M_w, 0, 0};
  if (s.alpha != 0.0) {
    const double c = std::cos(s.alpha), si = std::sin(s.alpha);
    // Both new components need both old ones, so they are computed before L is overwritten.
    const double Vz = L.Vz * c + L.Vy * si, Vy = L.Vy * c - L.Vz * si;
    const double Mz = L.Mz * c + L.My * si, My = L.My * c - L.Mz * si;
    L.Vy = Vy, L.Vz = Vz, L.My = My, L.Mz = Mz;
  }
  // Moments at the reference point for the tube and rectangle routines; Eval_I_T makes its own
  // shift from the plate areas.
  L.MyR = L.My + (s.z_S - s.z_R) * L.N;
  L.MzR = L.Mz - (s.y_S - s.y_R) * L.N;
  switch (s.type) {
    case TSV_ONE_FLANGE:
    case TSV_TWO_FLANGES:
      Eval_I_T(L, f_y, s, *result);
      break;
    case TSV_TUBE:
    case TSV_BAR:
      Eval_Tube(L, f_y, s, *result);
      break;
    case TSV_RECTANGLE:
      Eval_Rectangle(L, f_y, s, *result);
      if (status) *status = 0;
      break;
    default:
      break;
  }
  return true;
}

bool Complete(const TSV_Result& r) { return (r.flags & TSV_STEPS) == TSV_STEPS; }

struct Point {
  double lambda, U;
};

// Brent's root finder (zeroin) on g over [a, b] with g(a), g(b) of opposite
// signs; stops at a point whose utilisation lies in [0.995, 1].  True with
// *found when such a point was reached.
bool Zeroin(TSV_Search_Context* ctx, double a, double fa, double b, double fb, double* found) {
  double c = a, fc = fa, d = b - a, e = d;
  for (int it = 0; it < kMaxPasses; ++it) {
    // b is the best estimate, a the previous one, and c the end with the opposite sign. Resetting
    // c to a when fb and fc agree in sign keeps the root between b and c.
    if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) c = a, fc = fa, d = b - a, e = d;
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    if (std::fabs(fb) <= 0.0025) {
      const double U = fb + kTarget;
      if (U >= 0.995 && U <= 1.0) {
        *found = b;
        return true;
      }
    }
    const double tol = 2e-12 * std::fabs(b) + 5e-13, m = 0.5 * (c - b);
    // The interval has shrunk to nothing without entering the band, as happens where the
    // utilisation jumps, so the caller falls back to its own refinement.
    if (std::fabs(m) <= tol || fb == 0.0) return false;
    if (std::fabs(e) < tol || std::fabs(fa) <= std::fabs(fb)) {
      d = e = m;
    } else {
      double p, q, s = fb / fa;
      // Two distinct points allow only a secant step; three allow inverse quadratic interpolation.
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      // Interpolation is accepted only if it stays within three quarters of the way to c and is
      // shorter than half the step before last; otherwise the interval is bisected.
      if (2 * p < 3 * m * q - std::fabs(tol * q) && p < std::fabs(0.5 * e * q)) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    }
    a = b, fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    int flag = 0;
    fb = Eval_TSV_Scaled(ctx, &flag, b);
    // An incomplete evaluation returns a placeholder value that must not enter the interpolation.
    if (flag) return false;
  }
  return false;
}

// The load factor at which the section reaches its plastic limit; true when
// found, else *lo holds the best lower end (lambda 0 without one).
bool Search_Load_Factor(TSV_Search_Context* ctx, Point start, bool start_complete, double* found, Point* lo) {
  const auto trial = [ctx](double lambda, bool* complete) {
    Evaluate(ctx->forces, lambda, ctx->material, ctx->section, ctx->result, nullptr);
    *complete = Complete(*ctx->result);
    return Point{lambda, TSV_Trial_Utilisation(ctx->result)};
  };
  *lo = Point{0, 0};
  Point hi{0, 0};
  bool have_hi = false, hi_complete = false;
  Point cur = start;

  // Overloaded start: lowers the load until the utilisation is at most 1. U = 2 at lambda = 1
  // suggests 0.9 / 2 = 0.45; where that estimate does not lower lambda, it is halved. The complete
  // trial with the smallest utilisation above 1 becomes the upper end.
  if (start.U > 1.0) {
    if (start_complete) hi = start, have_hi = hi_complete = true;
    int pass = 0;
    for (; pass < kMaxPasses; ++pass) {
      const double lambda = cur.U > 0 && 1 / cur.U < cur.lambda ? 0.9 / cur.U : cur.lambda / 2;
      bool complete;
      cur = trial(lambda, &complete);
      if (cur.U > 1.0) {
        if (complete && (!have_hi || cur.U < hi.U)) hi = cur, have_hi = hi_complete = true;
        continue;
      }
      if (cur.U >= 0.995) {
        *found = cur.lambda;
        return true;
      }
      break;
    }
    if (pass == kMaxPasses) return false;
  }
  *lo = cur;
  // Refinement needs an upper end whose evaluation ran through all stages. Without any upper end
  // the load grows, for example from U = 0.5 at lambda = 1 to 2.2; with an incomplete one the
  // interval is bisected until a complete trial exceeds 1.
  if (!(have_hi && hi_complete)) {
    Point last = cur;
    bool refine = false;
    for (int pass = 0; pass < kMaxPasses && !refine; ++pass) {
      double lambda;
      if (have_hi)
        lambda = 0.5 * (lo->lambda + hi.lambda);
      else
        lambda = last.U > 0 && 1 / last.U > last.lambda ? 1.1 / last.U : 2 * last.lambda;
      bool complete;
      last = trial(lambda, &complete);
      if (last.U > 1.0) {
        hi = last, have_hi = true, hi_complete = complete;
        refine = complete;
      } else if (last.U > lo->U) {
        if (last.U >= 0.995) {
          *found = last.lambda;
          return true;
        }
        *lo = last;
      }
    }
    if (!refine) return false;
  }

  // Refinement: Brent's method, then a safeguarded regula falsi.
  const double g_lo = lo->U - kTarget, g_hi = hi.U - kTarget;
  if ((g_lo < 0) != (g_hi < 0) && Zeroin(ctx, lo->lambda, g_lo, hi.lambda, g_hi, found)) return true;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    // Interpolates towards U = 1; utilisations of 0.8 and 1.2 give r = 0.5. The clamp keeps each
    // step off the ends, so the interval keeps shrinking.
    const double r = std::clamp((1 - lo->U) / (hi.U - lo->U), 0.02, 0.98);
    double lambda = lo->lambda + r * (hi.lambda - lo->lambda);
    if (!(lambda > std::min(lo->lambda, hi.lambda) && lambda < std::max(lo->lambda, hi.lambda)))
      lambda = 0.5 * (lo->lambda + hi.lambda);
    bool complete;
    const Point p = trial(lambda, &complete);
    // Interpolation relies on utilisation rising with the load. A trial outside the two end values
    // breaks that, so the search stops and leaves the best lower end in *lo.
    if (!complete || !(p.U > lo->U && p.U < hi.U)) return false;
    if (p.U <= 1.0)
      *lo = p;
    else
      hi = p;
    if (lo->U >= 0.995 && lo->U <= 1.0) {
      *found = lo->lambda;
      return true;
    }
  }
  return false;
}

}  // namespace

double TSV_Trial_Utilisation(const TSV_Result* r) {
  if (!r) return 0.0;
  // After an early stop U is not meaningful, so the largest stage utilisation stands in for it:
  // shear at 1.3 reports 1.3 and tells the search to reduce the load. The 0.0 hides stages still
  // at -1.
  if (r->U >= 0.0 && Complete(*r)) return r->U;
  return std::max({r->U_N, r->U_My, r->U_tau, r->U_MS, 0.0});
}

bool Eval_TSV(const TSV_Forces* forces, const TSV_Material* material, const TSV_Section* section,
              TSV_Result* result, int* status) {
  return Evaluate(forces, 1.0, material, section, result, status);
}

// Returns utilisation minus target, the function whose root Zeroin seeks. The flag is written only
// on failure, so the caller must clear it first. ctx->result is left holding this trial.
double Eval_TSV_Scaled(TSV_Search_Context* ctx, int* flag, double lambda) {
  if (!ctx || !ctx->result) {
    if (flag) *flag = 1;
    return 10.0;
  }
  Evaluate(ctx->forces, lambda, ctx->material, ctx->section, ctx->result, nullptr);
  if (!Complete(*ctx->result)) {
    if (flag) *flag = 1;
    return 10.0;
  }
  return TSV_Trial_Utilisation(ctx->result) - ctx->target;
}

int Calc_TSV(const TSV_Forces* forces, const TSV_Material* material, const TSV_Section* section,
             TSV_Result* result) {
  if (!result) return 0;
  Evaluate(forces, 1.0, material, section, result, nullptr);
  if (!forces || !material || !section) return 1;
  const int type = section->type;
  const double U0 = TSV_Trial_Utilisation(result);
  // Skips the search for rectangles, for nearly unloaded sections and when the full load already
  // falls in the target band.
  const bool searched = (type == TSV_ONE_FLANGE || type == TSV_TWO_FLANGES || type == TSV_TUBE || type == TSV_BAR) &&
                        U0 > 0.005 && !(U0 >= 0.995 && U0 <= 1.0);
  if (searched) {
    TSV_Search_Context ctx{forces, material, section, result, kTarget};
    double lambda_star = 0;
    Point lo{0, 0};
    bool found = Search_Load_Factor(&ctx, Point{1.0, U0}, Complete(*result), &lambda_star, &lo);
    if (!found && lo.lambda > 0 && lo.U >= 0.995 && lo.U <= 1.0) found = true, lambda_star = lo.lambda;
    // The trials left the result at other load factors; this restores the values for the actual
    // load before U is adjusted.
    Evaluate(forces, 1.0, material, section, result, nullptr);
    if (found && lambda_star > 0) {
      // A section that reaches its limit at lambda = 1.25 is used to 1 / 1.25 = 0.8. A valid U up
      // to 1 can only be raised by this, a U above 1 is replaced only by another value above 1,
      // and a run without a valid U gets one only if the limit is exceeded.
      const double U_pl = 1 / lambda_star;
      if (result->flags & TSV_U_VALID) {
        if (result->U <= 1.0)
          result->U = std::max(result->U, U_pl);
        else if (U_pl > 1.0)
          result->U = U_pl;
      } else if (U_pl > 1.0) {
        result->U = U_pl;
        result->flags |= TSV_U_VALID;
      }
    } else if (!found && lo.lambda > 0 && (result->flags & TSV_U_VALID)) {
      // No limit was found, so the highest load factor accepted as a lower end gives the estimate,
      // and U is never lowered by it.
      result->U = std::max(result->U, 1 / lo.lambda);
    }
  }
  if (result->U > 990000.0) Trace_Printf("tsv: result->U > 0.99e6\n");
  return 1;
}
