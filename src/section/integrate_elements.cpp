// Element integrators: one group of points, an area, a circle or lines over a
// strain that grows linearly along u, cut at every bound of the law segments.

#include <algorithm>
#include <cmath>
#include <utility>

#include "section/section_internal.hpp"

namespace {

// Abscissas and weights refer to the unit interval and the weights add up to 1, so callers scale
// by the piece's length. Three points integrate polynomials up to degree 5 exactly, which covers a
// quadratic stress or linear tangent times the coordinate powers used for lines and areas.
constexpr double kGauss3[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kWeight3[3] = {5.0 / 18.0, 4.0 / 9.0, 5.0 / 18.0};
constexpr double kGauss5[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415,
                               0.9530899229693319};
// The five-point rule is exact up to degree 9; the circle uses it in the angle for segments that
// have no closed form there.
constexpr double kWeight5[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                                0.239314335249683, 0.1184634425280945};

inline double Stress_(const Law_Segment& s, double strain) {
  double x = (strain - s.origin) * s.scale;
  return s.offset + s.factor * Segment_G(s.type, x, s.param);
}

// Derivative of Stress_ with respect to strain. The extra s.scale is the chain-rule factor of x =
// (strain - origin) * scale, so both functions must keep the same x.
inline double Tangent_(const Law_Segment& s, double strain) {
  double x = (strain - s.origin) * s.scale;
  return s.factor * s.scale * Segment_G_Prime(s.type, x, s.param);
}

// Cuts the range [ua, ub] of u (ua <= ub) where the strain e0 + k*u crosses
// a segment bound and hands each piece with its segment to the callback.  A
// strain equal to a bound belongs to the lower segment.
template <class Piece>
inline void Walk_(const Stress_Strain_Law* law, double ua, double ub, Piece&& piece) {
  // The walk needs segments in ascending order of upper and a strain that does not fall as u
  // grows. Any part of the range above the last bound reaches no piece and so contributes nothing.
  const double e0 = law->working.v[PLANE_EPS0], k = law->working.v[PLANE_KAPPA];
  const double e_high = e0 + k * ub;
  double run = e0 + k * ua;
  double start = ua;
  for (int i = 0; i < law->segment_count; ++i) {
    const Law_Segment& s = law->segments[i];
    // A range that starts on a bound and rises has no length in the lower segment, so that segment
    // is passed over. With bounds 0 and 2, strains from 0 to 1 go wholly to the second segment,
    // while a constant strain of 0 stays in the first.
    if (run > s.upper || (run == s.upper && e_high > s.upper)) continue;
    if (e_high <= s.upper) {
      // A negative type carries no stress: its stretch of u is passed over here and below, but the
      // walk still advances beyond it.
      if (s.type >= 0) piece(start, ub, s);
      return;
    }
    // Here run <= s.upper < e_high, so k cannot be zero. For e0 = -1, k = 0.5 and upper = 0 the
    // cut lies at u = 2, splitting the range [0, 4] into [0, 2] and [2, 4]. The two clamps keep
    // rounding from producing a reversed piece or one beyond ub.
    double end = (s.upper - e0) / k;
    if (end < start) end = start;
    if (end > ub) end = ub;
    if (s.type >= 0) piece(start, end, s);
    start = end;
    run = s.upper;
  }
}

// Moments of the part of a circle (radius r, centre at t = 0) between the
// chords at phi1 and phi2, phi measured from the lowest point u = -r:
// M[n] = integral of t^n dA, Q[n] = integral of t^n (v - vc)^2 dA.
void Circle_Moments(double r, double phi1, double phi2, double M[4], double Q[2]) {
  // Antiderivatives of the integrands named beside them. They follow from t = -r cos(phi) and dA =
  // 2 r^2 sin^2(phi) dphi, which also gives the odd moments their minus sign. A full circle, phi
  // from 0 to pi, yields M[0] = pi r^2 and M[2] = Q[0] = pi r^4 / 4.
  auto F = [](double p, double out[6]) {
    const double s = std::sin(p), s3 = s * s * s, s5 = s3 * s * s;
    out[0] = p / 2.0 - std::sin(2.0 * p) / 4.0;          // sin^2
    out[1] = s3 / 3.0;                                   // cos sin^2
    out[2] = p / 8.0 - std::sin(4.0 * p) / 32.0;         // cos^2 sin^2
    out[3] = s3 / 3.0 - s5 / 5.0;                        // cos^3 sin^2
    out[4] = 3.0 * p / 8.0 - std::sin(2.0 * p) / 4.0 + std::sin(4.0 * p) / 32.0;  // sin^4
    out[5] = s5 / 5.0;                                   // cos sin^4
  };
  double a[6], b[6];
  F(phi1, a);
  F(phi2, b);
  const double r2 = r * r;
  M[0] = 2.0 * r2 * (b[0] - a[0]);
  M[1] = -2.0 * r2 * r * (b[1] - a[1]);
  M[2] = 2.0 * r2 * r2 * (b[2] - a[2]);
  M[3] = -2.0 * r2 * r2 * r * (b[3] - a[3]);
  Q[0] = 2.0 / 3.0 * r2 * r2 * (b[4] - a[4]);
  Q[1] = -2.0 / 3.0 * r2 * r2 * r * (b[5] - a[5]);
}

// S members gather stress and K members gather tangent, weighted by the coordinates in their
// suffix. They must start at zero because the walk may deliver no piece at all.
struct Sums {
  double S0 = 0, Sv = 0, Su = 0, K0 = 0, Kv = 0, Ku = 0, Kuv = 0, Kuu = 0, Kvv = 0;
};

// Adds an integration point of weight w, stress sg and tangent E at (uj, vj).
void Add_Point(Sums& S, double w, double sg, double E, double uj, double vj) {
  S.S0 += w * sg;
  S.Sv += w * sg * vj;
  S.Su += w * sg * uj;
  S.K0 += w * E;
  S.Kv += w * E * vj;
  S.Ku += w * E * uj;
  S.Kuv += w * E * uj * vj;
  S.Kuu += w * E * uj * uj;
  S.Kvv += w * E * vj * vj;
}

}  // namespace

// Adds to R without clearing it, as the other integrators do, so the caller zeroes the record
// first. law->working must already hold the strain in the frame of the nodes' u and v, with its
// gradient along u. A null law or record counts as nothing to do and returns 1.
int Integrate_Point_Group(const Stress_Strain_Law* law, const PtrArr* items, double F, int flags,
                          const Group_Initial_Strain* initial, Plane_Forces* R) {
  if (!law || !R) return 1;
  const bool init = Initial_Strain_Active(initial);
  const double e0 = law->working.v[PLANE_EPS0], kap = law->working.v[PLANE_KAPPA];
  const int n = items ? PtrArr_Count(items) : 0;
  for (int i = 0; i < n; ++i) {
    const auto* item = static_cast<const Group_Item*>(PtrArr_Get(items, i));
    if (!item || !item->node) continue;
    const double k = F * item->value, u = item->node->u, v = item->node->v;
    const double eps = e0 + kap * u;
    const Law_Segment* s = Find_Segment(law, eps);
    if (!s || s->type < 0) continue;
    // The coefficients are applied directly to u and v, so they must be given along these axes and
    // not along those of an unrotated section.
    const double ei = init ? initial->a0 + initial->ay * u + initial->az * v : 0.0;
    if (flags & INTEGRATE_FORCES) {
      double ks = k * Stress_(*s, eps);
      // Row 0 holds the force, its moment with v, its moment with -u, and the stress weighted by
      // the initial strain.
      R->r[0][0] += ks;
      R->r[0][1] += ks * v;
      R->r[0][2] -= ks * u;
      if (init) R->r[0][3] += ks * ei;
    }
    // Type 0 has constant stress, hence no tangent; its forces were still added above. Rows 1 to 3
    // are the derivatives of row 0 with respect to the constant strain and the slopes along u and
    // v. Row 4 weights the same terms by minus the initial strain.
    if ((flags & INTEGRATE_DERIVATIVES) && s->type != 0) {
      double e = k * Tangent_(*s, eps);
      R->r[1][0] += e;
      R->r[1][1] += e * v;
      R->r[1][2] -= e * u;
      R->r[2][0] += e * u;
      R->r[2][1] += e * u * v;
      R->r[2][2] -= e * u * u;
      R->r[3][0] += e * v;
      R->r[3][1] += e * v * v;
      R->r[3][2] -= e * v * u;
      if (init) {
        R->r[1][3] += e * ei;
        R->r[2][3] += e * u * ei;
        R->r[3][3] += e * v * ei;
        R->r[4][0] -= e * ei;
        R->r[4][1] -= e * ei * v;
        R->r[4][2] += e * ei * u;
        R->r[4][3] -= e * ei * ei;
      }
    }
  }
  return 1;
}

int Integrate_Line_Group(const Stress_Strain_Law* law, const PtrArr* items, double F, int flags,
                         Plane_Forces* R) {
  if (!law || !R) return 1;
  const double e0 = law->working.v[PLANE_EPS0], kap = law->working.v[PLANE_KAPPA];
  const int n = items ? PtrArr_Count(items) : 0;
  for (int i = 0; i < n; ++i) {
    const auto* item = static_cast<const Group_Item*>(PtrArr_Get(items, i));
    if (!item || !item->edge || !item->edge->anf || !item->edge->end) continue;
    const Section_Node* a = item->edge->anf;
    const Section_Node* b = item->edge->end;
    // Walk_ needs ua <= ub. Swapping the ends needs no sign change, because an integral over
    // length has no direction, unlike the one in Integrate_Area_Group.
    if (b->u < a->u) std::swap(a, b);
    const double u1 = a->u, v1 = a->v, du = b->u - a->u, dv = b->v - a->v;
    Sums S;
    auto v_at = [&](double u) { return du > 0.0 ? v1 + (u - u1) * dv / du : v1; };
    auto piece = [&](double ua, double ub, const Law_Segment& s) {
      double va, vb;
      // When du is zero Walk_ passes ua == ub, so interpolating v would give a length of zero and
      // lose the edge.
      if (du > 0.0) {
        va = v_at(ua);
        vb = v_at(ub);
      } else {  // constant strain: the whole edge in one piece
        va = a->v;
        vb = b->v;
      }
      const double pu = du > 0.0 ? ub - ua : 0.0, pv = vb - va;
      const double L = std::sqrt(pu * pu + pv * pv);
      // Constant stress is integrated from the end values. A piece from (0, 0) to (3, 4) has L =
      // 5; with offset 2 it gives S0 = 10, Sv = 20 and Su = 15. The K sums stay at zero.
      if (s.type == 0) {
        const double s0 = s.offset * L;
        S.S0 += s0;
        S.Sv += s0 * (va + vb) / 2.0;
        S.Su += s0 * (ua + (du > 0.0 ? ub : ua)) / 2.0;
        return;
      }
      for (int j = 0; j < 3; ++j) {
        const double uj = ua + kGauss3[j] * pu, vj = va + kGauss3[j] * pv;
        const double eps = e0 + kap * uj;
        const double w = kWeight3[j] * L;
        const double sg = Stress_(s, eps), E = Tangent_(s, eps);
        Add_Point(S, w, sg, E, uj, vj);
      }
    };
    Walk_(law, u1, b->u, piece);
    const double k = F * item->value;
    if (flags & INTEGRATE_FORCES) {
      R->r[0][0] += k * S.S0;
      R->r[0][1] += k * S.Sv;
      R->r[0][2] -= k * S.Su;
    }
    if (flags & INTEGRATE_DERIVATIVES) {
      R->r[1][0] += k * S.K0;
      R->r[1][1] += k * S.Kv;
      R->r[1][2] -= k * S.Ku;
      R->r[2][0] += k * S.Ku;
      R->r[2][1] += k * S.Kuv;
      R->r[2][2] -= k * S.Kuu;
      R->r[3][0] += k * S.Kv;
      R->r[3][1] += k * S.Kvv;
      R->r[3][2] -= k * S.Kuv;
    }
  }
  return 1;
}

// Turns the area integral into a sum over boundary edges: each edge stands for the strip between
// itself and the axis v = 0, with stress constant across the strip since strain depends on u
// alone. The edges must form closed outlines. With u to the right and v upwards, counterclockwise
// outlines add and clockwise ones subtract; the order of edges in the list does not matter.
int Integrate_Area_Group(const Stress_Strain_Law* law, const PtrArr* edges, double F, int flags,
                         const Group_Initial_Strain* initial, Plane_Forces* R) {
  if (!law || !R) return 1;
  const bool init = Initial_Strain_Active(initial);
  const double e0 = law->working.v[PLANE_EPS0], kap = law->working.v[PLANE_KAPPA];
  const int n = edges ? PtrArr_Count(edges) : 0;
  for (int i = 0; i < n; ++i) {
    const auto* edge = static_cast<const Section_Edge*>(PtrArr_Get(edges, i));
    if (!edge || !edge->anf || !edge->end) continue;
    const Section_Node* a = edge->anf;
    const Section_Node* b = edge->end;
    // An edge along v spans no width in u, so its strip is empty; skipping it also keeps du
    // nonzero for the divisions in piece.
    if (a->u == b->u) continue;
    double sgn = F;
    // Swapping the ends reverses the direction of travel, so the sign must flip with it. In a
    // counterclockwise unit square the top edge runs towards smaller u: m = -1 and sgn = -F
    // multiply to a positive area, while the bottom edge at v = 0 adds nothing.
    if (b->u < a->u) {
      std::swap(a, b);
      sgn = -F;
    }
    const double u1 = a->u, v1 = a->v, du = b->u - a->u, dv = b->v - a->v;
    Sums S;
    auto piece = [&](double ua, double ub, const Law_Segment& s) {
      const double va = v1 + (ua - u1) * dv / du, vb = v1 + (ub - u1) * dv / du;
      const double pu = ub - ua, pv = vb - va;
      const double m = -pu;
      if (s.type == 0) {
        const double s0 = s.offset;
        // Exact integrals of v, v^2 and u*v along the straight piece. Sv still lacks the factor
        // 1/2 that is applied when R is filled.
        S.S0 += m * s0 * (va + vb) / 2.0;
        S.Sv += m * s0 * (va * va + va * vb + vb * vb) / 3.0;
        S.Su += m * s0 * ((ua + ub) * (va + vb) + ua * va + ub * vb) / 6.0;
        return;
      }
      Sums P;
      for (int j = 0; j < 3; ++j) {
        const double uj = ua + kGauss3[j] * pu, vj = va + kGauss3[j] * pv;
        const double eps = e0 + kap * uj;
        // The factor vj is the strip height, that is, the integral over v from the axis to the
        // edge.
        const double W = kWeight3[j] * vj;
        const double sg = Stress_(s, eps), E = Tangent_(s, eps);
        Add_Point(P, W, sg, E, uj, vj);
      }
      S.S0 += m * P.S0;
      S.Sv += m * P.Sv;
      S.Su += m * P.Su;
      S.K0 += m * P.K0;
      S.Kv += m * P.Kv;
      S.Ku += m * P.Ku;
      S.Kuv += m * P.Kuv;
      S.Kuu += m * P.Kuu;
      S.Kvv += m * P.Kvv;
    };
    Walk_(law, u1, b->u, piece);
    const double s = sgn;
    if (flags & INTEGRATE_FORCES) {
      R->r[0][0] += s * S.S0;
      // Across a strip the integral of v is v^2/2 and that of v^2 is v^3/3. The sums hold the
      // plain powers, so terms with one v are halved and Kvv is divided by 3, here and in the
      // initial-strain terms below.
      R->r[0][1] += s * S.Sv / 2.0;
      R->r[0][2] -= s * S.Su;
    }
    if (flags & INTEGRATE_DERIVATIVES) {
      R->r[1][0] += s * S.K0;
      R->r[1][1] += s * S.Kv / 2.0;
      R->r[1][2] -= s * S.Ku;
      R->r[2][0] += s * S.Ku;
      R->r[2][1] += s * S.Kuv / 2.0;
      R->r[2][2] -= s * S.Kuu;
      R->r[3][0] += s * S.Kv / 2.0;
      R->r[3][1] += s * S.Kvv / 3.0;
      R->r[3][2] -= s * S.Kuv / 2.0;
    }
    if (init) {
      const double b0 = initial->a0, bu = initial->ay, bv = initial->az;
      if (flags & INTEGRATE_FORCES) {
        const double X0 = b0 * S.S0 + bu * S.Su + bv * S.Sv / 2.0;
        R->r[0][3] += s * X0;
      }
      if (flags & INTEGRATE_DERIVATIVES) {
        const double X1 = b0 * S.K0 + bu * S.Ku + bv * S.Kv / 2.0;
        const double X2 = b0 * S.Ku + bu * S.Kuu + bv * S.Kuv / 2.0;
        const double X3 = b0 * S.Kv / 2.0 + bu * S.Kuv / 2.0 + bv * S.Kvv / 3.0;
        R->r[1][3] += s * X1;
        R->r[2][3] += s * X2;
        R->r[3][3] += s * X3;
        R->r[4][0] -= s * X1;
        R->r[4][1] -= s * X3;
        R->r[4][2] += s * X2;
        // The initial strain is linear in u and v, so its terms are combinations of the sums
        // already formed; this one applies the coefficients a second time.
        R->r[4][3] -= s * (b0 * X1 + bu * X2 + bv * X3);
      }
    }
  }
  return 1;
}

// Sweeps the circle by the angle phi with u = uc - r cos(phi), so phi grows from 0 to pi as u and
// the strain rise. Segments are cut by the same bound rule as in Walk_, but the cuts are kept as
// angles.
int Integrate_Circle_Group(const Stress_Strain_Law* law, const Section_Node* centre, double radius,
                           double F, int flags, Plane_Forces* R) {
  if (!law || !R || !centre || radius == 0.0) return 1;
  double r = radius;
  // A negative radius makes the circle count with the opposite sign, as an opening would.
  if (r < 0.0) {
    r = -r;
    F = -F;
  }
  const double uc = centre->u, vc = centre->v;
  const double e0 = law->working.v[PLANE_EPS0], kap = law->working.v[PLANE_KAPPA];
  const double e_high = e0 + kap * (uc + r);
  double run = e0 + kap * (uc - r);
  double phi1 = 0.0;
  for (int i = 0; i < law->segment_count && phi1 < SECTION_PI; ++i) {
    const Law_Segment& s = law->segments[i];
    if (run > s.upper || (run == s.upper && e_high > s.upper)) continue;
    double phi2;
    bool last = e_high <= s.upper;
    if (last) {
      phi2 = SECTION_PI;
    } else {
      // d / r is the cosine of the cut angle. For r = 5, uc = 0 and a cut at u = 3, d = -3 and the
      // half chord is 4, so phi2 = atan2(4, -3), about 2.21. A cut that rounding puts just outside
      // the circle gives q < 0 and is treated as half chord zero.
      const double d = uc - (s.upper - e0) / kap;
      const double q = r * r - d * d;
      phi2 = std::atan2(q > 0.0 ? std::sqrt(q) : 0.0, d);
      if (phi2 < phi1) phi2 = phi1;
    }
    if (s.type >= 0) {
      const double dphi = phi2 - phi1;
      double N = 0, Su = 0, K0 = 0, Ku = 0, Kuu = 0, Kvv = 0;
      bool derivs = false;
      if (s.type == 0) {
        // Area between the two chords; phi from 0 to pi gives pi r^2. U is its first moment in u.
        // derivs stays false because constant stress has no tangent.
        const double A = r * r * (dphi - std::cos(phi1 + phi2) * std::sin(dphi));
        const double s1 = std::sin(phi1), s2 = std::sin(phi2);
        const double U = uc * A + (2.0 / 3.0) * r * r * r * (s1 * s1 * s1 - s2 * s2 * s2);
        N = s.offset * A;
        Su = s.offset * U;
      } else if (s.type == 1 || s.type == 2) {
        // Polynomial segments in closed form: sigma = c0 + c1 t + c2 t^2 and
        // E = d0 + d1 t with t = u - uc, over the moments of the piece.
        const double x0 = (e0 + kap * uc - s.origin) * s.scale, x1 = kap * s.scale;
        double c0, c1, c2, d0, d1;
        if (s.type == 1) {
          c0 = s.offset + s.factor * x0;
          c1 = s.factor * x1;
          c2 = 0.0;
          d0 = s.factor * s.scale;
          d1 = 0.0;
        } else {
          // Expansion of x (2 - x) with x = x0 + x1 t. For x0 = 0.5, x1 = 0.1, factor 20 and
          // offset 0 it gives c0 = 15, c1 = 2 and c2 = -0.2. Both branches must agree with
          // Segment_G and Segment_G_Prime, which lines and areas use for the same types.
          c0 = s.offset + s.factor * x0 * (2.0 - x0);
          c1 = s.factor * 2.0 * x1 * (1.0 - x0);
          c2 = -s.factor * x1 * x1;
          d0 = s.factor * s.scale * 2.0 * (1.0 - x0);
          d1 = -s.factor * s.scale * 2.0 * x1;
        }
        double M[4], Q[2];
        Circle_Moments(r, phi1, phi2, M, Q);
        N = c0 * M[0] + c1 * M[1] + c2 * M[2];
        Su = uc * N + c0 * M[1] + c1 * M[2] + c2 * M[3];
        K0 = d0 * M[0] + d1 * M[1];
        const double Kt = d0 * M[1] + d1 * M[2];
        Ku = uc * K0 + Kt;
        Kuu = uc * uc * K0 + 2.0 * uc * Kt + d0 * M[2] + d1 * M[3];
        // With v = vc + w, the term linear in w cancels because each chord is symmetric about vc
        // and the strain is constant along it.
        Kvv = vc * vc * K0 + d0 * Q[0] + d1 * Q[1];
        derivs = true;
      } else {
        // Other curves: the five-point rule on sub-pieces of at most pi/8.
        const int parts = std::max(1, static_cast<int>(std::ceil(dphi / (SECTION_PI / 8.0) - 1e-12)));
        // The 1e-12 taken off before rounding up keeps a multiple of pi/8 from gaining a part
        // through rounding: dphi = pi/2 gives 4 parts.
        const double step = dphi / parts;
        double S0 = 0, SU = 0, k0 = 0, ku = 0, kuu = 0, k4 = 0;
        for (int q = 0; q < parts; ++q) {
          const double base = phi1 + q * step;
          for (int j = 0; j < 5; ++j) {
            const double ph = base + kGauss5[j] * step;
            const double uj = uc - r * std::cos(ph);
            // Square of the half chord, r^2 sin^2(ph), as the product of the distances to both
            // ends of the diameter. Since dA = 2 h2 dph, the weight takes one factor h2 and the 2
            // enters through D.
            const double h2 = (uj - (uc - r)) * ((uc + r) - uj);
            const double W = kWeight5[j] * h2;
            const double eps = e0 + kap * uj;
            const double sg = Stress_(s, eps), E = Tangent_(s, eps);
            S0 += W * sg;
            SU += W * sg * uj;
            k0 += W * E;
            ku += W * E * uj;
            kuu += W * E * uj * uj;
            k4 += W * E * h2;
          }
        }
        const double D = 2.0 * step;
        N = D * S0;
        Su = D * SU;
        K0 = D * k0;
        Ku = D * ku;
        Kuu = D * kuu;
        // A chord of half length h contributes 2 h^3 / 3 to the second moment about vc; with du =
        // h dph this becomes (2/3) h2^2, which k4 has gathered.
        Kvv = vc * vc * D * k0 + (2.0 / 3.0) * step * k4;
        derivs = true;
      }
      if (flags & INTEGRATE_FORCES) {
        R->r[0][0] += F * N;
        R->r[0][1] += F * vc * N;
        R->r[0][2] -= F * Su;
      }
      if ((flags & INTEGRATE_DERIVATIVES) && derivs) {
        R->r[1][0] += F * K0;
        R->r[1][1] += F * vc * K0;
        R->r[1][2] -= F * Ku;
        R->r[2][0] += F * Ku;
        R->r[2][1] += F * vc * Ku;
        R->r[2][2] -= F * Kuu;
        R->r[3][0] += F * vc * K0;
        R->r[3][1] += F * Kvv;
        R->r[3][2] -= F * vc * Ku;
      }
    }
    if (last) break;
    phi1 = phi2;
    run = s.upper;
  }
  return 1;
}

// The group's kind decides how the untyped items are read: as Group_Item for points and lines, as
// Section_Edge for areas. Circles and lines take no initial strain; Integrate_Group_Law passes
// null for all kinds and derives those terms from the returned record. The result is 0 for a null
// group or an unknown kind.
int Integrate_Element_Forces(const Stress_Strain_Law* law, const Section_Group* group, double factor,
                             int flags, const Group_Initial_Strain* initial, Plane_Forces* record) {
  if (!group) return 0;
  switch (group->kind) {
    case GROUP_POINTS:
      return Integrate_Point_Group(law, group->items, factor, flags, initial, record);
    case GROUP_AREA:
      return Integrate_Area_Group(law, group->items, factor, flags, initial, record);
    case GROUP_CIRCLE:
      return Integrate_Circle_Group(law, group->centre, group->radius, factor, flags, record);
    case GROUP_LINES:
      return Integrate_Line_Group(law, group->items, factor, flags, record);
    default:
      return 0;
  }
}
