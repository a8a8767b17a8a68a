// Cross-section classification of the plate parts.
#include "steel/classification.hpp"

#include <cmath>

#include "steel/profile_stresses.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Rates the plate parts of a cross-section by dividing their c/t by the limits of classes 1 to 3.
// For a whole profile, a loop fetches the edge stresses of each part, moves them to the flat width
// under EN 1993 and passes them to Part_Class, which turns the stress pattern into eps, psi,
// k_sigma and limits in a Part_Limits. The loop then keeps the largest ratios per group and the
// eps belonging to the governing ones; parts without compression are skipped. The single-part
// entry uses the same Part_Class but hands out the limits themselves instead of ratios.
struct Part_Limits {
  double eps = 1.0, eps3 = 1.0, alpha = 1.0, psi = 1.0, k_sigma = 0.0;
  double limit[3] = {0.0, 0.0, 0.0};
  bool compressed = false;
};

// Aluminium beta_1..3 per row: one-sided, two-sided; [class B][welded].
constexpr double kAluBeta[2][2][2][3] = {
    {{{3, 4.5, 6}, {2.5, 4, 5}}, {{3.5, 4.5, 5}, {3, 3.5, 4}}},
    {{{11, 16, 22}, {9, 13, 18}}, {{13, 16.5, 18}, {10, 13.5, 15}}},
};

// sigma_a, sigma_b at the part's end points; flat_a, flat_b at the ends of
// its flat width c, where psi is taken.
Part_Limits Part_Class(int kind_code, std::int32_t flags, int support, double f_y, double E, double f_d,
                       double sigma_a, double sigma_b, double eps_factor, double flat_a, double flat_b) {
  Part_Limits r;
  double c1 = -sigma_a, c2 = -sigma_b, flat1 = -flat_a, flat2 = -flat_b;
  int kind = support;
  // From here on compression is positive and end 1 is the more compressed one. If that is end b,
  // the stresses are swapped, and so is the kind of an outstand: a support at the less compressed
  // end (0) becomes one at the more compressed end (1).
  if (sigma_b < sigma_a) {
    c1 = -sigma_b;
    c2 = -sigma_a;
    flat1 = -flat_b;
    flat2 = -flat_a;
    if (kind == 0)
      kind = 1;
    else if (kind == 1)
      kind = 0;
  }
  // Without noticeable compression the limits stay 0 and compressed stays false, so callers must
  // test one of them before dividing by a limit.
  if (c1 <= 1e-5 * f_y) {
    r.alpha = 0.0;
    r.psi = -1000.0;
    r.k_sigma = 1.0;
    return r;
  }
  r.compressed = true;
  const bool alu = kind_code == 2, en = kind_code == 1, din = !alu && !en;
  double eps = (flags & kClassEpsFactor) ? eps_factor : 1.0;
  const double f_ref = din ? 240.0 : en ? 235.0 : 250.0;
  if (f_y > 0.0) eps *= std::sqrt(f_ref / f_y);
  if (E > 0.0) eps *= std::sqrt(E / (alu ? 70000.0 : 210000.0));
  double eps3 = eps;
  // A part stressed below f_d may be more slender in class 3: with f_d = 200 and c1 = 50 the
  // factor is sqrt(4) = 2. Classes 1 and 2 keep the plain eps.
  if (!alu && f_d > 0.0 && c1 < f_d && (din || (flags & kClassStressEps))) eps3 = eps * std::sqrt(f_d / c1);
  // psi below -1 counts as -1: the class 3 limit of internal parts stays at
  // 42 eps / 0.34 = 123.5 eps, below EN's 62 eps (1 - psi) sqrt(-psi).  alpha
  // is the elastic compressed fraction, not below the plastic one (both on the
  // safe side).
  double psi = flat1 > 1e-5 * f_y ? flat2 / flat1 : c2 / c1;
  bool clipped = false;
  if (psi < -1.0) {
    psi = -1.0;
    clipped = true;
  }
  double alpha = psi < 0.0 ? (clipped ? 0.5 : 1.0 / (1.0 - psi)) : 1.0;
  if (flags & kClassAlphaOne) alpha = 1.0;
  double k = 1.0;
  // For uniform compression (psi = 1) this gives about 0.43 for both outstand kinds and 4.0 for
  // internal parts; for pure bending (psi = -1) about 0.85, 23.8 and 23.9.
  switch (kind) {
    case 0: k = 0.57 - 0.21 * psi + 0.07 * psi * psi; break;
    case 1: k = psi >= 0.0 ? 0.578 / (psi + 0.34) : 1.7 - 5.0 * psi + 17.1 * psi * psi; break;
    case 2: k = psi > 0.0 ? 8.2 / (psi + 1.05) : 7.81 - 6.29 * psi + 9.78 * psi * psi; break;
    default: k = 1.0; break;
  }
  r.eps = eps;
  r.eps3 = eps3;
  r.alpha = alpha;
  r.psi = psi;
  r.k_sigma = k;
  double* L = r.limit;
  if (alu) {
    const int b = (flags & kClassAluB) ? 1 : 0, w = (flags & kClassAluWelded) ? 1 : 0;
    // eta below 1 raises the limit: psi = -1 gives 0.4, so 2.5 times the limit of uniform
    // compression. An outstand with its free edge more compressed gets no such gain.
    const double eta = kind == 0 ? 1.0 : 0.70 + 0.30 * psi;
    const double* beta = kAluBeta[kind == 0 || kind == 1 ? 0 : 1][b][w];
    for (int i = 0; i < 3; ++i) {
      if (kind == -1)
        L[i] = (beta[i] * eps) * (beta[i] * eps) / 9.0;
      else if (kind >= 0 && kind <= 2)
        L[i] = beta[i] * eps / eta;
    }
    return r;
  }
  switch (kind) {
    case -1:
      L[0] = 50.0 * eps * eps;
      L[1] = 70.0 * eps * eps;
      L[2] = (en ? 90.0 : 90.0 - 10.0 * (psi + 1.0)) * eps3 * eps3;
      break;
    case 0:
      if (en) {
        L[0] = 9.0 * eps / alpha;
        L[1] = 10.0 * eps / alpha;
        L[2] = 21.0 * eps3 * std::sqrt(k);
      } else {
        L[0] = 9.0 * eps;
        L[1] = 11.0 * eps;
        L[2] = 19.6876 * eps3 * std::sqrt(k);
      }
      break;
    case 1: {
      if (en) {
        const double d = alpha * std::sqrt(alpha);
        L[0] = 9.0 * eps / d;
        L[1] = 10.0 * eps / d;
      } else {
        const double d = (flags & kClassAlphaOne) ? alpha * std::sqrt(alpha) : 1.0;
        L[0] = 9.0 * eps / d;
        L[1] = 11.0 * eps / d;
      }
      L[2] = (en ? 21.0 : 19.6876) * eps3 * std::sqrt(k);
      break;
    }
    case 2:
      if (en) {
        // The two branches meet at alpha = 0.5: 36 / 0.5 = 72 and 396 / (6.5 - 1) = 72. At alpha =
        // 1 the second gives 33.
        if (alpha <= 0.5) {
          L[0] = 36.0 * eps / alpha;
          L[1] = 41.5 * eps / alpha;
        } else {
          L[0] = 396.0 * eps / (13.0 * alpha - 1.0);
          L[1] = 456.0 * eps / (13.0 * alpha - 1.0);
        }
        L[2] = 42.0 * eps3 / (0.67 + 0.33 * psi);
      } else {
        double a = alpha;
        if (a < 0.5 && !(flags & kClassAlphaOne)) a = 0.5;
        L[0] = 32.0 * eps / a;
        L[1] = 37.0 * eps / a;
        L[2] = 27.1367 * eps3 * std::sqrt(k);
        // Example for psi = 1: 27.1367 * sqrt(4) * 0.697 gives about 37.8 eps.
        if (psi > 0.0) L[2] *= 1.0 - 0.278 * psi - 0.025 * psi * psi;
      }
      break;
    default: break;
  }
  return r;
}

// The stresses at the ends of the flat width c of part k (EN 1993-1-1
// Table 5.2 takes psi over c), from those at its end points s1, s2.  A part
// already cut to its flat width by the section model keeps them; otherwise
// the straight part loses L - c at its supported ends: at both ends of an
// internal part alike, at the supported end of an outstand (support 0 the
// second end, 1 the first).
void Flat_Width_Stresses(const Profile_Record& p, int k, int support, double c_t, double s1, double s2,
                         double* flat1, double* flat2) {
  *flat1 = s1, *flat2 = s2;
  if (p.line_part_cut[k][0] != 0.0 || p.line_part_cut[k][1] != 0.0) return;
  const std::int32_t a = p.line_end_points[k][0], e = p.line_end_points[k][1];
  if (a < 0 || e < 0 || a >= kProfileMaxPoints || e >= kProfileMaxPoints) return;
  const double L = std::hypot(p.pt_y[e] - p.pt_y[a], p.pt_z[e] - p.pt_z[a]);
  const double c = c_t * (p.pt_t[a] + p.pt_t[e]) / 2;
  if (!(L > 0.0) || !(c > 0.0) || c >= L) return;
  // Linear interpolation along the part: L = 100 and c = 80 give cut = 0.2. For s1 = -100 and s2 =
  // 100 an internal part gets -80 and 80, an outstand of support 0 gets -100 and 60.
  const double cut = (L - c) / L;
  double fa = 0.0, fe = 0.0;
  if (support == 2)
    fa = fe = cut / 2;
  else if (support == 0)
    fe = cut;
  else if (support == 1)
    fa = cut;
  *flat1 = (1.0 - fa) * s1 + fa * s2;
  *flat2 = (1.0 - fe) * s2 + fe * s1;
}

}  // namespace

int Classify_Plate_Part(const Plate_Part_Input* in, double* result) {
  if (result) {
    for (int i = 0; i < kPlatePartClassCount; ++i) result[i] = i < 4 ? 1.0 : 0.0;
  }
  if (!in) return 0;
  // Support -2 marks a part that is not classified; the call still succeeds, with k_sigma 1 and
  // limits 0.
  if (in->support == -2) {
    if (result) result[4] = 1.0;
    return 1;
  }
  const Part_Limits r = Part_Class(in->code_word & 0xFFFF, in->flags, in->support, in->f_y, in->E, in->f_d,
                                   in->sigma_a, in->sigma_b, in->eps_factor, in->sigma_a, in->sigma_b);
  if (result) {
    result[0] = r.eps;
    result[1] = r.eps3;
    result[2] = r.alpha;
    result[3] = r.psi;
    result[4] = r.k_sigma;
    for (int i = 0; i < 3; ++i) result[5 + i] = r.limit[i];
  }
  return 1;
}

int Classify_Profile_Parts(const Classification_Input* in, double* result) {
  if (!result) return 0;
  for (int i = 0; i < kClassResultCount; ++i) result[i] = 0.0;
  if (!in) return 0;
  const Profile_Record& p = in->profile ? *in->profile : Current_Profile();
  const int kind_code = in->code_word & 0xFFFF;
  const int n = p.n_result_lines < kProfileMaxLines ? p.n_result_lines : kProfileMaxLines;
  for (int k = 0; k < n; ++k) {
    double ct_unused = 0.0, s1 = 0.0, s2 = 0.0;
    const int support = Get_Part_Edge_Stresses_Of(p, k, &ct_unused, &s1, &s2);
    if (support == -2) continue;
    // A negative c/t counts as 0, so the part cannot raise a maximum.
    const double ct = p.line_c_t[k] < 0.0 ? 0.0 : p.line_c_t[k];
    double flat1 = s1, flat2 = s2;
    if (kind_code == 1) Flat_Width_Stresses(p, k, support, ct, s1, s2, &flat1, &flat2);
    const Part_Limits r = Part_Class(kind_code, in->flags, support, in->f_y, in->E, in->f_d, s1, s2,
                                     in->eps_factor, flat1, flat2);
    if (!r.compressed) continue;
    const int group = support == 0 || support == 1 ? 0 : 3;
    for (int c = 0; c < 3; ++c) {
      if (r.limit[c] <= 0.0) continue;
      const double ratio = ct / r.limit[c];
      if (ratio > result[group + c]) result[group + c] = ratio;
      // The overall maximum is never below either group's earlier value, so this holds only when
      // the present part has just raised its group. The eps stored is therefore that of the
      // governing part.
      if (result[group + c] > result[6 + c]) {
        result[6 + c] = result[group + c];
        result[12 + c] = c == 2 ? r.eps3 : r.eps;
      }
    }
    if ((in->flags & kClassStressEps) && r.eps3 > 0.0) {
      const double r3 = result[group + 2];
      // Scaling by eps / eps3 takes the stress-dependent gain back out: a ratio of 0.6 with eps3 =
      // 2 eps would be 1.2 without it, so 0.36 is stored.
      if (r.eps * r3 / r.eps3 > 1.0 && r3 * r3 > result[11]) result[11] = r3 * r3;
    }
  }
  return 1;
}
