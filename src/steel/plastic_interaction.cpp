// Plastic interaction check of a cross-section.
#include "steel/plastic_interaction.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double k2InvSqrt3 = 1.1547005383792517;
constexpr double kPi = 3.14159265358979323846;
constexpr double kInvPi = 0.3183098861837907;

// a / b; a section that carries nothing (b = 0) is exceeded by any force.
double Ratio(double a, double b) {
  if (b != 0.0) return a / b;
  return a != 0.0 ? 1e30 : 0.0;
}

// M_gr holds a result only while error is 0; value and limit are meant for the error case.
struct Outcome {
  int error = 0;
  double value = 0.0, limit = 1.0;
  double M_gr = 0.0, n = 0.0, v = 0.0;
};

Outcome Fail(int code, double value, double limit) {
  Outcome o;
  o.error = code;
  o.value = value;
  o.limit = limit;
  return o;
}

Outcome Condition_1(double N, double V, const double* x) {
  const double f = x[4], Npl = f * x[0], Mpl = f * x[3], Vpl = f * kInvSqrt3 * x[1] * x[2];
  Outcome o;
  o.n = Ratio(std::fabs(N), Npl);
  o.v = Ratio(std::fabs(V), Vpl);
  if (o.n <= 0.1) {
    if (o.v > 0.9) return Fail(kInteractionShear, o.v, 0.9);
    o.M_gr = o.v > 0.33 ? Mpl * (1.0 / 0.88) * (1.0 - 0.37 * o.v) : Mpl;
  } else {
    if (o.n > 1.0) return Fail(kInteractionNormal, o.n, 1.0);
    if (o.v > 0.9) return Fail(kInteractionShear, o.v, 0.9);
    o.M_gr = o.v > 0.33 ? 1.25 * Mpl * (1.0 - 0.33 * o.v - 0.89 * o.n) : (1.0 / 0.9) * Mpl * (1.0 - o.n);
  }
  return o;
}

Outcome Condition_2(double N, double M, double V, const double* x) {
  // The sign of M decides which flange takes which role, so a and b swap for a negative moment.
  const double f = x[4], a = M >= 0.0 ? x[0] : x[1], b = M >= 0.0 ? x[1] : x[0], A3 = x[2], hS = x[3];
  Outcome o;
  o.v = Ratio(std::fabs(V), A3 * f * kInvSqrt3);
  if (o.v > 1.0) return Fail(kInteractionShear, o.v, 1.0);
  // Shear above a third of its limit thins the web: v = 0.6 leaves 0.8 of A3. Npl and the area
  // shares below use the reduced web.
  const double A3r = o.v > 0.33333 ? A3 * std::sqrt(1.0 - o.v * o.v) : A3;
  const double Ar = a + b + A3r, Npl = f * Ar;
  o.n = Ratio(-N, Npl);
  if (std::fabs(o.n) > 1.0) return Fail(kInteractionNormal2, o.n, 1.0);
  const double aa = Ratio(a, Ar), ab = Ratio(b, Ar), w = 0.5 * Ratio(A3r, Ar), c = 1.0 - 2.0 * ab, M0 = Npl * hS;
  const double n = o.n;
  // The outer branches have the neutral axis in a flange, the last one in the web, and they meet
  // at the bounds. With aa = ab = 0.4 and w = 0.1, c is 0.2 and both formulas give 0.4 M0 at n =
  // 0.2. Without a web the bounds coincide and the quadratic branch has no range.
  if (n >= c)
    o.M_gr = (1.0 - n) * (w + aa) * M0;
  else if (n <= 2.0 * aa - 1.0)
    o.M_gr = (1.0 + n) * (ab + w) * M0;
  else
    o.M_gr = M0 * ((1.0 - n) * (aa + w) - Ratio((n - c) * (n - c), 4.0 * Ratio(A3r, Ar)));
  return o;
}

Outcome Condition_3(double N, double V, const double* x) {
  const double A = x[0], AS = x[1], hS = x[2], f = x[4];
  Outcome o;
  o.v = Ratio(std::fabs(V), AS * f * kInvSqrt3);
  double ASr = AS, Ar = A;
  if (o.v > 0.33333) {
    if (o.v > 1.0) return Fail(kInteractionShear, o.v, 1.0);
    const double rho = std::sqrt(1.0 - o.v * o.v);
    ASr = rho * AS;
    // Only the web share is reduced: A = 10, AS = 4 and v = 0.6 give 10 - 0.2 · 4 = 9.2.
    Ar = A + (rho - 1.0) * AS;
  }
  const double Npl = f * Ar;
  o.n = Ratio(std::fabs(N), Npl);
  if (o.n > 1.0) return Fail(kInteractionNormal, o.n, 1.0);
  const double a = Ratio(ASr, Ar);
  // The parabola holds while the web can take N, the straight line beyond. Both agree at n = a;
  // for a = 0.5 each gives 0.667.
  const double m = o.n <= a ? 1.0 - Ratio(o.n * o.n, a * (2.0 - a)) : (1.0 - o.n) / (1.0 - a / 2.0);
  o.M_gr = m * 0.25 * hS * (2.0 - a) * Npl;
  return o;
}

Outcome Condition_4(double N, double V, const double* x) {
  const double AG = x[0], AS = x[1], b = x[2], f = x[4], Wel = x[5];
  Outcome o;
  // Two flanges carry the shear, hence the factor 2/√3 on the area of one.
  o.v = Ratio(std::fabs(V), k2InvSqrt3 * AG * f);
  if (o.v > 1.0) return Fail(kInteractionShear, o.v, 1.0);
  const double rho = o.v > 0.25 ? std::sqrt(1.0 - o.v * o.v) : 1.0;
  const double Ar = 2.0 * rho * AG + AS, Npl = f * Ar;
  o.n = Ratio(std::fabs(N), Npl);
  if (o.n > 0.999) return Fail(kInteractionNormal, o.n, 1.0);
  const double a = Ratio(AS, Ar);
  o.M_gr = (1.0 - a) * Npl * b / 4.0;
  if (o.n > a) {
    // Up to n = a the web takes N and the flanges keep their full moment. Since n is at most 0.999
    // here and above a, the divisor stays positive. With a = 0.2 and n = 0.6, r is 0.5 and 75 % of
    // the moment remains.
    const double r = (o.n - a) / (1.0 - a);
    o.M_gr *= 1.0 - r * r;
  }
  // The plastic moment is capped at 1.25 times the elastic one. Wel is in cm³, so 1e-6 brings it
  // to m³: f = 235000 and Wel = 100 cap at 29.4 kNm.
  o.M_gr = std::min(o.M_gr, 1.25 * f * Wel * 1e-6);
  return o;
}

Outcome Condition_5(double N, double M, double V, const double* x) {
  const double dM = x[0], t = x[1], f = x[4], Wel = x[5];
  Outcome o;
  o.v = Ratio(std::fabs(V), k2InvSqrt3 * f * t * dM);
  if (o.v > 1.0) return Fail(kInteractionShear, o.v, 1.0);
  double Npl = kPi * f * t * dM;
  // The reduction acts on Npl, and Mpl is derived from Npl below, so high shear lowers both.
  if (o.v > 0.25) Npl *= std::sqrt(1.0 - o.v * o.v);
  o.n = Ratio(std::fabs(N), Npl);
  if (o.n > 1.0) return Fail(kInteractionNormal, o.n, 1.0);
  const double Mpl = dM * Npl * kInvPi;
  const double m = Ratio(std::fabs(M), Mpl);
  if (m > 1.0) return Fail(kInteractionMoment, m, 1.0);
  o.M_gr = std::min(std::cos(kPi / 2.0 * o.n) * Mpl, 1.25 * f * Wel * 1e-6);
  return o;
}

}  // namespace

// A b of negative zero counts as positive, since it compares equal to zero.
double Copy_Sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

int Check_Plastic_Interaction(const std::int32_t*, double N, double M, double V, const double* values,
                              int condition, double* M_gr, int* exceeded, double* U, double* value_limit) {
  // Without a computed limit moment the caller gets M itself back.
  double mgr = M, u = -1.0;
  int over = 0;
  int result = -1;
  Outcome o;
  if (values) {
    switch (condition) {
      case 1: o = Condition_1(N, V, values); result = 0; break;
      case 2: o = Condition_2(N, M, V, values); result = 0; break;
      case 3: o = Condition_3(N, V, values); result = 0; break;
      case 4: o = Condition_4(N, V, values); result = 0; break;
      case 5: o = Condition_5(N, M, V, values); result = 0; break;
      default: break;
    }
  }
  if (result < 0) {
    u = 0.0;
  } else if (o.error) {
    result = o.error;
    u = o.value / o.limit;
    if (value_limit) {
      value_limit[0] = o.value;
      value_limit[1] = o.limit;
    }
  } else {
    if (o.M_gr < std::fabs(M)) over = 1;
    mgr = Copy_Sign(o.M_gr, M);
    u = std::max({o.v, o.n, Ratio(std::fabs(M), std::fabs(o.M_gr))});
    // Full utilisation already counts as exceeded, even where |M| just equals the limit moment.
    if (u >= 1.0) over = 1;
  }
  if (M_gr) *M_gr = mgr;
  if (exceeded) *exceeded = over;
  if (U) *U = u;
  return result;
}

const char* Interaction_Condition_Name(int condition) {
  switch (condition) {
    case 1: return "  Biegung um y-Achse - doppeltsymmetrische I-Profile";
    case 2: return "  Biegung um y-Achse - einfachsymmetrisch";
    case 3: return "  Biegung um y-Achse - doppeltsymmetrisch";
    case 4: return "  Biegung um z-Achse - doppeltsymmetrisch";
    case 5: return "  Biegung um y- und z-Achse - Kreisring";
    default: return "";
  }
}
