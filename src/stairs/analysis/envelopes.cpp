#include "stairs/analysis/envelopes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "stairs/analysis/result_blocks.hpp"
#include "stairs/model/result_layout.hpp"

namespace {

// Two plate forces count as equal when they differ by no more than the
// rounding of the arithmetic that gives them: a part in 1e9 of the larger
// magnitude, and at least 1e-9 kN/m or kNm/m. Combinations that carry one
// load case alike (the same component reached through other sums of the
// same loads) then tie as they do in exact arithmetic, and a last bit does
// not choose the accompanying forces.
double Tie_Tolerance(double a, double b) { return Envelope_Tie_Tolerance(a, b); }

// One row of the envelope against the new vector v; `beyond` tells whether
// component i of v beats the row's by more than the tolerance. The
// reference form of the fold, value by value.
template <typename Beyond>
void Update_Row(double* row, const double* v, int i, Beyond beyond) {
  const double tolerance = Tie_Tolerance(v[i], row[i]);
  if (beyond(v[i], row[i], tolerance)) {
    for (int j = 0; j < kPlateComponents; ++j) row[j] = v[j];
  } else if (!beyond(row[i], v[i], tolerance)) {
    for (int j = 0; j < kPlateComponents; ++j)
      if (j != i &&
          std::fabs(v[j]) - std::fabs(row[j]) > Tie_Tolerance(v[j], row[j]))
        row[j] = v[j];
  }
}

// kEnvelopeTieTolerance * std::max({a, b, 1.0}) of two magnitudes, compared
// in the order std::max takes them.
inline double Tolerance_Of(double a, double b) {
  double m = a;
  if (m < b) m = b;
  if (m < 1.0) m = 1.0;
  return kEnvelopeTieTolerance * m;
}

// Row i of one extreme where v does not trail it by more than the
// tolerance: replaced when v leads by more, else a tie, which takes the
// other components of larger magnitude.
inline void Lead_Or_Tie(double* row, const double* v, const double* magnitude, int i,
                        double ahead, double tolerance) {
  if (ahead > tolerance) {
    for (int j = 0; j < kPlateComponents; ++j) row[j] = v[j];
    return;
  }
  for (int j = 0; j < kPlateComponents; ++j) {
    if (j == i) continue;
    const double held = std::fabs(row[j]);
    // not larger: no tolerance can make it so
    if (!(magnitude[j] > held)) continue;
    if (magnitude[j] - held > Tolerance_Of(magnitude[j], held)) row[j] = v[j];
  }
}

// Row i of one extreme (maximum: sign 1, minimum: sign -1) against v, with
// the magnitudes |v| at hand. ahead = sign (v_i - r_i) is the amount by which
// v leads: the row is replaced when it leads by more than the tolerance and
// kept as it stands when it trails by more (-(v_i - r_i) is r_i - v_i
// exactly, so both tests are those of the reference form).
template <int kSign>
inline void Fold_Row(double* row, const double* v, const double* magnitude, int i) {
  const double r = row[i];
  const double tolerance = Tolerance_Of(magnitude[i], std::fabs(r));
  const double ahead = kSign > 0 ? v[i] - r : r - v[i];
  if (ahead < -tolerance) return;  // the common case: the row stays
  Lead_Or_Tie(row, v, magnitude, i, ahead, tolerance);
}

// The constants of the paired fold, made once for a run of vectors.
struct Pair_Constants {
#if defined(__SSE2__)
  __m128d sign = _mm_set1_pd(-0.0);
  __m128d minimum_lane = _mm_set_pd(-0.0, 0.0);
  __m128d one = _mm_set1_pd(1.0);
  __m128d tie = _mm_set1_pd(kEnvelopeTieTolerance);
#endif
};

// Both rows of component i, the maximum's and the minimum's. With SSE2 the
// two leads and tolerances come from one pair of lanes, each lane the
// operations of Fold_Row in their order (max(a, b) of the lanes is
// Tolerance_Of's `b > a ? b : a`, NaN included; the minimum's lead is
// -(v_i - r_i), r_i - v_i to the last bit); most rows stay, and only the
// others go on.
template <int i>
inline void Fold_Component(const Pair_Constants& k, double* envelope, const double* v,
                           const double* magnitude) {
  double* row_max = envelope + Landing_Envelope_Place(kMaximum, i, 0);
  double* row_min = envelope + Landing_Envelope_Place(kMinimum, i, 0);
#if defined(__SSE2__)
  const __m128d r = _mm_set_pd(row_min[i], row_max[i]);  // lane 0 the maximum's
  const __m128d ahead = _mm_xor_pd(_mm_sub_pd(_mm_set1_pd(v[i]), r), k.minimum_lane);
  __m128d m = _mm_max_pd(_mm_andnot_pd(k.sign, r), _mm_set1_pd(magnitude[i]));
  m = _mm_max_pd(k.one, m);
  const __m128d tolerance = _mm_mul_pd(k.tie, m);
  const int stays = _mm_movemask_pd(_mm_cmplt_pd(ahead, _mm_xor_pd(tolerance, k.sign)));
  if (stays == 3) return;
  double a[2], t[2];
  _mm_storeu_pd(a, ahead);
  _mm_storeu_pd(t, tolerance);
  if (!(stays & 1)) Lead_Or_Tie(row_max, v, magnitude, i, a[0], t[0]);
  if (!(stays & 2)) Lead_Or_Tie(row_min, v, magnitude, i, a[1], t[1]);
#else
  (void)k;
  Fold_Row<1>(row_max, v, magnitude, i);
  Fold_Row<-1>(row_min, v, magnitude, i);
#endif
}

// One vector into one envelope. The rows are apart and read v alone:
// component by component, both extremes, it folds as the maximum rows and
// then the minimum rows would.
inline void Fold_Vector(const Pair_Constants& k, double* envelope, const double* v) {
  const double magnitude[kPlateComponents] = {std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2]),
                                              std::fabs(v[3]), std::fabs(v[4])};
  Fold_Component<0>(k, envelope, v, magnitude);
  Fold_Component<1>(k, envelope, v, magnitude);
  Fold_Component<2>(k, envelope, v, magnitude);
  Fold_Component<3>(k, envelope, v, magnitude);
  Fold_Component<4>(k, envelope, v, magnitude);
}

}  // namespace

double Envelope_Tie_Tolerance(double a, double b) {
  return kEnvelopeTieTolerance * std::max({std::fabs(a), std::fabs(b), 1.0});
}

double Document_Tie_Tolerance(double a, double b) {
  return std::max(kDocumentTieTolerance * std::max(std::fabs(a), std::fabs(b)),
                  kEnvelopeTieTolerance);
}

void Clear_Landing_Envelope(double* envelope) {
  if (envelope) Init_Landing_Envelope(envelope);
}

void Update_Landing_Envelope(double* envelope, double m_xx, double m_yy, double m_xy,
                             double q_x, double q_y) {
  if (!envelope) return;
  const double v[kPlateComponents] = {m_xx, m_yy, m_xy, q_x, q_y};
  Fold_Vector(Pair_Constants{}, envelope, v);
}

void Fold_Landing_Envelopes(int count, double* envelopes, std::ptrdiff_t envelope_stride,
                            const double* vectors, std::ptrdiff_t vector_stride) {
  if (count < 1 || !envelopes || !vectors) return;
  const Pair_Constants k;
  auto* envelope = reinterpret_cast<unsigned char*>(envelopes);
  for (int n = 0; n < count; ++n) {
    Fold_Vector(k, reinterpret_cast<double*>(envelope + n * envelope_stride),
                vectors + n * vector_stride);
  }
}

void Update_Landing_Envelope_Reference(double* envelope, double m_xx, double m_yy, double m_xy,
                                       double q_x, double q_y) {
  if (!envelope) return;
  const double v[kPlateComponents] = {m_xx, m_yy, m_xy, q_x, q_y};
  for (int i = 0; i < kPlateComponents; ++i)
    Update_Row(envelope + Landing_Envelope_Place(kMaximum, i, 0), v, i,
               [](double a, double b, double t) { return a - b > t; });
  for (int i = 0; i < kPlateComponents; ++i)
    Update_Row(envelope + Landing_Envelope_Place(kMinimum, i, 0), v, i,
               [](double a, double b, double t) { return b - a > t; });
}

void Update_Support_Extremes(double* extremes, double value, int mode) {
  if (!extremes) return;
  if (mode == 0) {
    if (value > extremes[kLandingSupportMax]) extremes[kLandingSupportMax] = value;
    if (value < extremes[kLandingSupportMin]) extremes[kLandingSupportMin] = value;
  } else if (value > extremes[kLandingSupportMean]) {
    extremes[kLandingSupportMean] = value;
  }
}

void Keep_Extreme(double value, double* stored, int minimum) {
  if (!stored) return;
  if (minimum == 0 ? value > *stored : value < *stored) *stored = value;
}

int Split_Support_Line(int n, const double* s, const double* F, int start_corner,
                       int end_corner, Support_Line_Split* out) {
  if (!out || !s || !F || n < 2) return 0;
  *out = Support_Line_Split{};
  const double l = s[n - 1] - s[0];
  if (!(l > 0.0)) return 0;
  // Points a .. b go into the fit; the corner zones are the points before a
  // and after b: the corner point, and its neighbour too where that is out
  // of line with the points beyond it (the plate answers a line moment that
  // ends at a supported corner with a force couple over the corner and its
  // neighbour). Two points at least stay in the fit.
  int a = start_corner ? 1 : 0;
  int b = n - 1 - (end_corner ? 1 : 0);
  if (b - a < 1) {
    a = 0;
    b = n - 1;
  }
  // "Out of line" is measured against the typical point force of the line:
  // the median magnitude of the points away from the corners, which the
  // couple itself, however large, does not move.
  double typical = 0.0;
  {
    const int lo = a + (start_corner && a == 1 ? 1 : 0);
    const int hi = b - (end_corner && b == n - 2 ? 1 : 0);
    std::vector<double> m;
    for (int i = lo; i <= hi; ++i) m.push_back(std::fabs(F[i]));
    if (m.empty())
      for (int i = 0; i < n; ++i) m.push_back(std::fabs(F[i]));
    const auto half = m.begin() + static_cast<std::ptrdiff_t>(m.size() / 2);
    std::nth_element(m.begin(), half, m.end());
    typical = *half;
    if (m.size() % 2 == 0) typical = 0.5 * (typical + *std::max_element(m.begin(), half));
  }
  auto couple = [&](int nb, int step) {
    const double line = 2.0 * F[nb + step] - F[nb + 2 * step];
    return std::fabs(F[nb] - line) > 3.0 * typical;
  };
  bool couple_start = false, couple_end = false;
  if (start_corner && a == 1 && b - a >= 3 && couple(1, 1)) a = 2, couple_start = true;
  if (end_corner && b == n - 2 && b - a >= 3 && couple(n - 2, -1)) b = n - 3, couple_end = true;
  // The stretch of each point: halfway to its neighbours (or to the line's
  // ends); its length w and its middle c.
  auto stretch = [&](int i, double* w, double* c) {
    const double lo = i > 0 ? 0.5 * (s[i - 1] + s[i]) : s[0];
    const double hi = i < n - 1 ? 0.5 * (s[i] + s[i + 1]) : s[n - 1];
    *w = hi - lo;
    *c = 0.5 * (lo + hi) - s[0];
  };
  // The distributed reaction over a zone of the corner point alone, 0 .. z
  // (or z .. l): the intensities of the two fitted points next to it,
  // extrapolated linearly; never lifting where both of them bear.
  auto share = [&](int i1, int i2, double from, double to) {
    double w1, c1, w2, c2;
    stretch(i1, &w1, &c1);
    stretch(i2, &w2, &c2);
    if (!(w1 > 0.0) || !(w2 > 0.0) || c2 == c1) return 0.0;
    const double v1 = F[i1] / w1, v2 = F[i2] / w2;
    const double mid = 0.5 * (from + to);
    const double v = (to - from) * (v1 + (v2 - v1) * (mid - c1) / (c2 - c1));
    return F[i1] > 0.0 && F[i2] > 0.0 && v < 0.0 ? 0.0 : v;
  };
  const double p = a > 0 ? 0.5 * (s[a - 1] + s[a]) - s[0] : 0.0;
  const double q = b < n - 1 ? 0.5 * (s[b] + s[b + 1]) - s[0] : l;
  const double share_start = a > 0 && !couple_start ? share(a, a + 1, 0.0, p) : 0.0;
  const double share_end = b < n - 1 && !couple_end ? share(b, b - 1, q, l) : 0.0;
  // Resultant and first moment about the start of the known distributed
  // forces: the fitted points and the shares of the corner points alone.
  // They lie on lo .. hi; a zone with a couple lies outside, and the
  // disturbed points next to it give no share of their own: the trapezoid
  // carries on over it.
  const double lo = couple_start ? p : 0.0, hi = couple_end ? q : l;
  double r = share_start + share_end;
  double m = share_start * 0.5 * p + share_end * 0.5 * (q + l);
  for (int i = a; i <= b; ++i) {
    r += F[i];
    m += F[i] * (s[i] - s[0]);
  }
  // v(u) = c0 + c1 u with ∫ v = r and ∫ v u = m over u = lo .. hi.
  const double d = hi - lo;
  const double I1 = 0.5 * (hi * hi - lo * lo), I2 = (hi * hi * hi - lo * lo * lo) / 3.0;
  double c1 = (m - r * I1 / d) / (I2 - I1 * I1 / d);
  double c0 = (r - c1 * I1) / d;
  // The trapezoid stands for the fitted points a .. b (a corner zone's
  // force is printed on its own): an end of it lifts only where the fitted
  // point next to that end lifts. One that would lift beside a bearing
  // point is the triangle of the same resultant that ends at 0 there (a
  // resultant that lifts as a whole keeps its fit).
  const bool lift_start = c0 < 0.0 && F[a] > 0.0;
  const bool lift_end = c0 + c1 * l < 0.0 && F[b] > 0.0;
  if (r > 0.0 && (lift_start || lift_end)) {
    const double u0 = lift_start ? 0.0 : l;
    const double k = 2.0 * r / ((hi - u0) * (hi - u0) - (lo - u0) * (lo - u0));
    c1 = k;
    c0 = u0 > 0.0 ? -k * u0 : 0.0;
  }
  auto integral = [&](double from, double to) {
    return c0 * (to - from) + 0.5 * c1 * (to * to - from * from);
  };
  out->start = c0;
  out->end = c0 + c1 * l;
  out->resultant = 0.5 * (out->start + out->end) * l;
  double zone_start = 0.0, zone_end = 0.0;
  for (int i = 0; i < a; ++i) zone_start += F[i];
  for (int i = b + 1; i < n; ++i) zone_end += F[i];
  out->corner_start = zone_start - (couple_start ? integral(0.0, p) : share_start);
  out->corner_end = zone_end - (couple_end ? integral(q, l) : share_end);
  return 1;
}
