// Flexural buckling check.
#include "steel/buckling.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/cp850.hpp"
#include "steel/alu_grades.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;
enum { A0 = 0, A = 1, B = 2, C = 3, D = 4 };

// Rows 12 and 13 of the built-in table count as S460. A user grade never does, whatever its
// strength, so it gets the curves of the lower grades.
bool Is_S460(std::int32_t id) {
  if (id & kSteelUserGradeBit) return false;
  const int row = id & 0xFFFF;
  return row == 12 || row == 13;
}

}  // namespace

// Chooses by shape first, then by proportion, thickness, axis and grade. A rolled PROFILE_I with
// h_b 2.0 and t 15 mm gives curve b about the minor axis and a about the major one, or a0 for both
// in S460. Welded sections use neither the grade nor h_b.
int Get_Buckling_Curve(int z_axis, std::int32_t grade_id, int shape, double h_b, double t, int rolled) {
  const bool s460 = Is_S460(grade_id), z = z_axis != 0;
  if (rolled > 0) {
    switch (shape) {
      case PROFILE_I:
        // The limits carry a margin of 0.001 so that a ratio of 1.2 or a flange of 40 mm, slightly
        // off after division or unit conversion, still falls in the lower range.
        if (h_b > 1.201) {
          if (t <= 40.001) return s460 ? A0 : (z ? B : A);
          if (t <= 100.001) return s460 ? A : (z ? C : B);
          return -1;
        }
        if (t <= 100.001) return s460 ? A : (z ? C : B);
        return s460 ? C : D;
      // Rolled hollow sections stay on curve c, on the safe side of EN
      // 1993-1-1 Table 6.2 (a, or a0 for S460, when hot-finished).
      case PROFILE_T:
      case PROFILE_U:
      case PROFILE_HOLLOW:
      case PROFILE_Z:
      case PROFILE_TUBE:
      case PROFILE_FLAT:
      case PROFILE_ROUND: return C;
      case PROFILE_L: return B;
      default: return -1;
    }
  }
  switch (shape) {
    case PROFILE_I:
    case PROFILE_T:
      if (t <= 40.001) return z ? C : B;
      return z ? D : C;
    case PROFILE_U:
    case PROFILE_HOLLOW:
    case PROFILE_TUBE:
    case PROFILE_FLAT:
    case PROFILE_ROUND: return C;
    case PROFILE_L: return B;
    default: return -1;
  }
}

// Curve -1 is still calculated, with the largest factor of the table and so the lowest chi.
double Buckling_Curve_Alpha(int curve) {
  static const double kAlpha[5] = {0.13, 0.21, 0.34, 0.49, 0.76};
  return curve >= 0 && curve <= 4 ? kAlpha[curve] : 0.76;
}

const char* Buckling_Curve_Name(int curve) {
  static const char* const kName[5] = {"a0", "a", "b", "c", "d"};
  return curve >= 0 && curve <= 4 ? kName[curve] : "?";
}

// At lambda 0.2 phi is 0.5 * 1.04 = 0.52 for every alpha, the root is 0.48 and chi is 1. Below
// that slenderness the formula exceeds 1 and the minimum cuts it off.
double Buckling_Chi(double lambda, double alpha, double* phi) {
  const double f = 0.5 * (1.0 + alpha * (lambda - 0.2) + lambda * lambda);
  if (phi) *phi = f;
  // Keeps a negative radicand out of the root.
  if (f < lambda) return 1.0;
  return std::min(1.0, 1.0 / (f + std::sqrt(f * f - lambda * lambda)));
}

// Fills a local result and copies it out on both return paths, so out may be null. With N zero or
// tensile no axis runs and both curves stay -1.
std::int32_t Check_Member_Buckling(double N, const Buckling_Input& in, Buckling_Result* out) {
  Buckling_Result r{};
  r.curve[0] = r.curve[1] = -1;
  std::FILE* report = Member_Check_Report();
  const char* prefix = Member_Check_Prefix();
  std::int32_t bits = 0;
  if (N >= 0.0) {
    if (report) std::fprintf(report, "%sKnicken:  N = %.2f kN > 0,  Nachweis nicht erforderlich !!!\n", prefix, N);
    if (out) *out = r;
    return 0;
  }
  const Profile_Record& p = Current_Profile();
  const bool fire = (in.mask & kCheckFire) != 0;
  double f = Material_Yield_Strength(in.code, in.grade_id, 10.0 * p.t_max);
  double E = Material_Modulus(in.code, in.grade_id, nullptr);
  // Must come before lambda_1 and N_pl_d are formed, so that slenderness and resistance both use
  // the reduced values.
  if (fire && in.element) {
    f *= in.element->k_y_fi();
    E *= in.element->k_E_fi();
  }
  // From N/mm² to kN/cm², because A is in cm² and N in kN. With f 235 and E 210000 this gives 23.5
  // and 21000, hence lambda_1 = pi * sqrt(893.6) = 93.9.
  const double fc = 0.1 * f, Ec = 0.1 * E;
  r.N_pl_d = in.gamma_M1 != 0.0 ? fc * p.A / in.gamma_M1 : 0.0;
  const double lambda_1 = fc > 0.0 ? kPi * std::sqrt(Ec / fc) : 0.0;

  const std::int32_t type = in.description ? in.description->type() : 0;
  const std::int32_t source = in.description ? in.description->source() : 0;
  int shape = type;
  bool turned = false;
  if (type == PROFILE_POLYGON) {
    shape = PROFILE_POLYGON;
  } else if (source > 0) {
    turned = in.name && in.name[0] == '-';
    bool long_enough = in.name != nullptr;
    // Looks at the first four characters one by one and stops at a terminator, so that name + 4
    // never points past the end of a short name.
    for (int i = 0; long_enough && i < 4; ++i) long_enough = in.name[i] != '\0';
    shape = long_enough ? Get_Profile_Family(in.name + 4) : 0;
  }
  const double ey = p.y_max - p.y_min, ez = p.z_max - p.z_min;
  double h_b = ey != 0.0 ? ez / ey : 0.0;
  // A turned profile lies on its side, so its depth is the y extent.
  if (turned) h_b = ez != 0.0 ? ey / ez : 0.0;

  if (!in.spatial && std::fabs(p.alpha) <= 0.001) {
    r.I[0] = p.I_m;
    r.I[1] = p.I_n;
  } else if (!in.spatial) {
    // In a plane check with inclined principal axes neither plane matches a principal axis; the
    // smaller moment serves for both.
    r.I[0] = r.I[1] = std::min(p.I_1, p.I_2);
  } else {
    r.I[0] = p.I_1;
    r.I[1] = p.I_2;
  }
  const std::int32_t axis_bit[2] = {kCheckBuckling1, kCheckBuckling2};
  for (int k = 0; k < 2; ++k) {
    if (!(in.mask & axis_bit[k]) || !(r.I[k] > 1e-8)) continue;
    // The element holds factor and length in pairs: 0 and 1 for the first axis, 2 and 3 for the
    // second. The length is scaled by 100 to cm.
    const double beta = in.element ? in.element->buckling(2 * k) : 0.0;
    const double L = in.element ? 100.0 * in.element->buckling(2 * k + 1) : 0.0;
    r.L_cr[k] = beta * L;
    const double radius = p.A > 0.0 ? std::sqrt(r.I[k] / p.A) : 0.0;
    r.lambda[k] = radius * lambda_1 != 0.0 ? r.L_cr[k] / (radius * lambda_1) : 0.0;
    // The first axis is the major one unless the profile is turned, which swaps the two.
    const int z_axis = k == 0 ? (turned ? 1 : 0) : (turned ? 0 : 1);
    r.curve[k] = Get_Buckling_Curve(z_axis, in.grade_id, shape, h_b, 10.0 * p.t_max, source > 0 ? 1 : 0);
    if (type == PROFILE_POLYGON) r.curve[k] = -1;
    r.alpha[k] = Buckling_Curve_Alpha(r.curve[k]);
    r.chi[k] = Buckling_Chi(r.lambda[k], r.alpha[k], &r.phi[k]);
    r.N_b_Rd[k] = r.chi[k] * r.N_pl_d;
    r.U_axis[k] = r.N_b_Rd[k] != 0.0 ? -N / r.N_b_Rd[k] : 0.0;
    r.ran[k] = 1;
    r.U = std::max(r.U, r.U_axis[k]);
    bits |= axis_bit[k];
    if (!report) continue;
    if (!in.spatial)
      std::fprintf(report, k == 0 ? "%sKnicken in der Ebene" : "%sKnicken aus der Ebene heraus", prefix);
    else
      std::fprintf(report, "%sKnicken um die %s-Achse", prefix, k == 0 ? "\xC1" : "\xD3");
    std::fprintf(report, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm,  %s╬\\quer╬r = %.3f, %s[%s] = %.2f\n"_cp,
                 "\xBB", beta, L, r.L_cr[k], "\xC5", r.lambda[k], "\xBA", Buckling_Curve_Name(r.curve[k]),
                 r.alpha[k]);
    std::fprintf(report, "%s    %s = %.3f,  N╬\\b,Rd╬r = %s * N╬\\pl,d╬r = %.3f * %.2f kN = %.2f kN  %s  U╬\\b,Rd╬r = %.3f\n"_cp,
                 prefix, "\xDA", r.phi[k], "\xBC", r.chi[k], r.N_pl_d, r.N_b_Rd[k], "\x88", r.U_axis[k]);
  }
  if (out) *out = r;
  return bits;
}
