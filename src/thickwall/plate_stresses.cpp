// Stresses and utilisation of a steel plate.
#include "thickwall/plate_stresses.hpp"

#include <cmath>

#include "thickwall/dwqb_results.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt3 = 1.7320508075688772;

// Fills seven values: the three stresses, larger and smaller principal stress, circle radius and
// angle in degrees. For 10, 2 and 3 the radius is 5, the principal stresses 11 and 1, the angle
// about 18.4.
void Face(double sx, double sy, double txy, double* out) {
  out[0] = sx;
  out[1] = sy;
  out[2] = txy;
  double r = 0.0, angle = 0.0;
  // With equal normal stresses and no shear every direction is principal, and the angle stays 0.
  if (sx - sy != 0.0 || txy != 0.0) {
    r = 0.5 * std::sqrt((sx - sy) * (sx - sy) + 4.0 * txy * txy);
    angle = 0.5 * std::atan2(2.0 * txy, sx - sy) * 180.0 / kPi;
  }
  out[3] = 0.5 * (sx + sy) + r;
  out[4] = 0.5 * (sx + sy) - r;
  out[5] = r;
  out[6] = angle;
}

}  // namespace

int Calc_Plate_Stress_State(const double* thickness_pair, const double* forces, double* st) {
  if (thickness_pair == nullptr || forces == nullptr || st == nullptr) return 0;
  const double t = thickness_pair[1];
  double s = 0.0, w = 0.0, v = 0.0;
  // Zero thickness leaves all factors at 0, so the stresses come out as 0 instead of infinite.
  if (0.01 * t != 0.0) {
    // Factors for membrane force, moment (6 / t²) and transverse shear (1.5 / t, the parabola's
    // peak), with unit conversion: t = 2 gives s = 0.05, w = 15 and v = 0.075.
    s = 0.001 * (100.0 / t);
    w = 0.006 * (100.0 / t) * (100.0 / t);
    v = 1.5 * s;
  }
  const double sxm = forces[0] * s, sym = forces[1] * s, tm = forces[2] * s;
  const double txz = forces[3] * v, tyz = forces[4] * v;
  const double sxb = forces[5] * w, syb = forces[6] * w, tb = forces[7] * w;
  for (int i = 0; i < PS_COUNT; ++i) st[i] = 0.0;
  // Bending changes sign between the faces; face 1 lies at z = -1 and face 2 at z = 1.
  Face(sxm - sxb, sym - syb, tm - tb, st + PS_FACE1);
  Face(sxm + sxb, sym + syb, tm + tb, st + PS_FACE2);
  st[PS_TAU_XZ] = txz;
  st[PS_TAU_YZ] = tyz;

  // largest shear
  double shear = std::sqrt(txz * txz + tyz * tyz), shear_at = 0.0;
  // Offset 5 is the radius from Face. A face must exceed the mid-plane shear strictly, so a tie
  // stays at location 0.
  if (st[PS_FACE2 + 5] > shear) {
    shear = st[PS_FACE2 + 5];
    shear_at = 1.0;
  }
  if (st[PS_FACE1 + 5] > shear) {
    shear = st[PS_FACE1 + 5];
    shear_at = -1.0;
  }
  st[PS_MAX_SHEAR] = shear;
  st[PS_LOCATION + 2] = shear_at;

  // extreme principal stresses
  if (st[PS_FACE2 + 3] >= st[PS_FACE1 + 3]) {
    st[PS_MAX_PRINCIPAL] = st[PS_FACE2 + 3];
    st[PS_LOCATION + 0] = 1.0;
  } else {
    st[PS_MAX_PRINCIPAL] = st[PS_FACE1 + 3];
    st[PS_LOCATION + 0] = -1.0;
  }
  // Face 2 wins a tie, as for the maximum above.
  if (st[PS_FACE2 + 4] <= st[PS_FACE1 + 4]) {
    st[PS_MIN_PRINCIPAL] = st[PS_FACE2 + 4];
    st[PS_LOCATION + 1] = 1.0;
  } else {
    st[PS_MIN_PRINCIPAL] = st[PS_FACE1 + 4];
    st[PS_LOCATION + 1] = -1.0;
  }

  // von Mises over the thickness
  const double S = txz * txz + tyz * tyz;
  // Square of the von Mises stress at height z: in-plane stresses vary linearly, while transverse
  // shear follows 1 - z² and vanishes at the faces.
  auto f = [&](double z) {
    const double a = sxm + z * sxb, b = sym + z * syb, c = tm + z * tb;
    const double p = 1.0 - z * z;
    return a * a + b * b - a * b + 3.0 * (c * c + S * p * p);
  };
  double best = f(1.0), best_at = 1.0;
  if (f(-1.0) > best) {
    best = f(-1.0);
    best_at = -1.0;
  }
  // Half the derivative of f is 6 S z³ - K z + L. For K <= 0 f has no interior maximum, so the
  // faces already decide.
  const double K = 6.0 * S - 3.0 * tb * tb - sxb * sxb - syb * syb + sxb * syb;
  const double L = sxm * sxb + sym * syb + 3.0 * tm * tb - 0.5 * (sym * sxb + sxm * syb);
  if (K > 0.0) {
    double roots[3];
    int n = 0;
    if (K * 1e-6 < 6.0 * S || std::fabs(L) * 1e-6 < 6.0 * S) {
      // Trigonometric solution of that cubic with z = 2 r cos(th). For |c| <= 1 there are three
      // real roots, otherwise one, with the sign opposite to L. Pure transverse shear gives r =
      // 0.577 and roots 1, 0 and -1.
      const double r = std::sqrt(K / (18.0 * S));
      const double c = -(L / (12.0 * S)) / (r * r * r);
      if (std::fabs(c) <= 1.0) {
        const double th = std::acos(c) / 3.0;
        roots[n++] = 2.0 * r * std::cos(th);
        roots[n++] = r * (kSqrt3 * std::sin(th) - std::cos(th));
        roots[n++] = -r * (kSqrt3 * std::sin(th) + std::cos(th));
      } else {
        const double z = 2.0 * r * std::cosh(std::acosh(std::fabs(c)) / 3.0);
        roots[n++] = L > 0.0 ? -z : z;
      }
    } else if (K > std::fabs(L) * 1e-6) {
      roots[n++] = L / K;
    }
    for (int i = 0; i < n; ++i) {
      const double z = roots[i];
      // Keeps only roots inside the plate where the second derivative is negative, that is,
      // maxima; in pure shear just z = 0 remains, with f = 3 S.
      if (!(std::fabs(z) < 1.0) || !(18.0 * S * z * z < K)) continue;
      const double v2 = f(z);
      if (v2 > best) {
        best = v2;
        best_at = z;
      }
    }
  }
  st[PS_VON_MISES] = std::sqrt(best > 0.0 ? best : 0.0);
  st[PS_LOCATION + 3] = best_at;

  // Starts from the minimum, so on equal magnitudes its value and location stay.
  st[PS_MAX_ABS_PRINCIPAL] = std::fabs(st[PS_MIN_PRINCIPAL]);
  st[PS_LOCATION + 4] = st[PS_LOCATION + 1];
  if (std::fabs(st[PS_MAX_PRINCIPAL]) > st[PS_MAX_ABS_PRINCIPAL]) {
    st[PS_MAX_ABS_PRINCIPAL] = std::fabs(st[PS_MAX_PRINCIPAL]);
    st[PS_LOCATION + 4] = st[PS_LOCATION + 0];
  }
  return 1;
}

int Calc_Plate_Utilisation(const std::int32_t* checks, const double* strengths,
                           const double* st, double* u) {
  if (checks == nullptr || strengths == nullptr || st == nullptr || u == nullptr) return 0;
  const std::int32_t c = *checks;
  // A ratio stays 0 if its check is off, its strength is not positive or the stress has the wrong
  // sign.
  for (int i = 0; i < PU_COUNT; ++i) u[i] = 0.0;
  const double smin = st[PS_MIN_PRINCIPAL], smax = st[PS_MAX_PRINCIPAL];
  if ((c & kPlateCheckCompression) && strengths[0] > 0.0 && smin < 0.0) {
    // The sign is turned so that the ratio is positive: -120 against 240 gives 0.5.
    u[PU_COMPRESSION] = -smin / strengths[0];
  }
  if ((c & kPlateCheckTension) && strengths[1] > 0.0 && smax > 0.0) {
    u[PU_TENSION] = smax / strengths[1];
  }
  if ((c & kPlateCheckShear) && strengths[2] > 0.0 && st[PS_MAX_SHEAR] > 0.0) {
    u[PU_SHEAR] = st[PS_MAX_SHEAR] / strengths[2];
  }
  if ((c & kPlateCheckVonMises) && strengths[3] > 0.0 && st[PS_VON_MISES] > 0.0) {
    u[PU_VON_MISES] = st[PS_VON_MISES] / strengths[3];
  }
  // locations of compression, tension, shear, von Mises
  const double where[4] = {st[PS_LOCATION + 1], st[PS_LOCATION + 0], st[PS_LOCATION + 2],
                           st[PS_LOCATION + 3]};
  // Relies on the first four utilisation entries having the order of where. The earliest wins a
  // tie, so with all ratios zero the location is that of compression.
  int k = 0;
  for (int i = 1; i < 4; ++i) {
    if (u[i] > u[k]) k = i;
  }
  u[PU_MAX] = u[k];
  u[PU_MAX_LOCATION] = where[k];
  u[PU_MAX_NORMAL] = u[PU_TENSION] > u[PU_COMPRESSION] ? u[PU_TENSION] : u[PU_COMPRESSION];
  return 1;
}

int Calc_Plate_Stresses(const Plate_Stress_Input* input, const double* forces, double* state,
                        double* utilisation) {
  if (input == nullptr || forces == nullptr || state == nullptr || utilisation == nullptr) {
    return 0;
  }
  // Calc_Plate_Stress_State takes the thickness from the second entry and does not read the first.
  const double pair[2] = {0.0, input->t};
  Calc_Plate_Stress_State(pair, forces, state);
  double strengths[4];
  const int known = Get_Steel_Design_Strengths(input->grade, 10.0 * input->t, input->gamma_M,
                                               strengths);
  Calc_Plate_Utilisation(&input->checks, strengths, state, utilisation);
  // Reports the strength lookup, not whether the plate is strong enough.
  return known;
}

double* Scale_Internal_Forces(double* forces, double factor) {
  if (forces == nullptr) return nullptr;
  // Scales in place; the same pointer is returned so that the call can be nested.
  for (int i = 0; i < kPlateForceCount; ++i) forces[i] *= factor;
  return forces;
}

int Calc_Partial_Section_Stresses(const double* f, const DWQB_Line_Section* l, double strength,
                                  Partial_Section_Stress* out) {
  if (!f || !l || !out) return 0;
  *out = Partial_Section_Stress{};
  out->line_id = l->line_id;
  out->y_s = l->y_s;
  out->z_s = l->z_s;
  out->angle = l->angle;
  const double Vy = f[1], Vz = f[2], Tp = f[3], Ts = f[6];
  // Both flows superpose the two shear forces and the two torsion parts, so the signs in f matter.
  out->flow_1 = l->f_vy_y * Vy + l->f_vz_y * Vz + l->f_w_y * Ts + l->f_t_y * Tp;
  out->flow_2 = l->f_vy_z * Vy + l->f_vz_z * Vz + l->f_w_z * Ts + l->f_t_z * Tp;
  out->torsion = l->t_share * Tp;
  // Half the torsional stress, since the next formula adds it twice: without flows tau becomes 2
  // tau_T, the full value.
  const double tau_T = 0.5 * l->k_shear * std::fabs(out->torsion);
  const double a = out->flow_1 * l->inv_area_y, b = out->flow_2 * l->inv_area_z;
  // With a = 3, b = 4 and tau_T = 2 this gives 2 + sqrt(29), about 7.39.
  out->tau = tau_T + std::sqrt(a * a + b * b + tau_T * tau_T);
  // Shear is measured against strength / sqrt(3), the von Mises limit. A zero strength leaves the
  // utilisation at 0.
  if (strength != 0.0) out->utilisation = out->tau * kSqrt3 / strength;
  return 1;
}
