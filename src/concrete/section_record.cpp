// Section record, shapes, laws and section forces.

#include "concrete/section_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/numeric.hpp"
#include "concrete/design_state.hpp"

namespace {

// Builds section records as stacks of trapezoids over the depth z from the top, and works out the
// forces and stiffness of such a section under a plane strain state. The builders fill depths,
// widths and the width laws; the force functions then evaluate bars point by point and integrate
// the concrete piece by piece between the depths where its law changes. Tension is positive. The
// offset below is shared state: Make_Circle_Section sets it, the record defaults and
// Build_T_Section reset it, and Calc_Tension_Resultant_Depth subtracts it, so it belongs to the
// section built last.
double g_circle_top_offset = 0.0;

void Default_Steel(Section_Steel_Law* s) {
  // The factor 1.0 in k_t and k_c makes the branch after yielding flat: Calc_Steel_Slope
  // multiplies by k - 1. Yielding starts at 500000 / 2.1e8, about 0.00238, below the 0.005 of
  // eps_su_t and eps_su_c.
  s->fy_t = 500000.0;
  s->k_t = 1.0;
  s->eps_su_t = 0.005;
  s->eps_aux = 0.003;
  s->Es_t = 2.1e8;
  s->fy_c = 500000.0;
  s->k_c = 1.0;
  s->eps_su_c = 0.005;
  s->Es_c = 2.1e8;
  s->subtract_concrete = 0;
  s->spare = 0;
}

// Expresses the width as intercept + slope * z, with z counted from the top of the section and not
// from the trapezoid. For depths 0.1 to 0.3 and widths 0.4 to 0.6 the slope is 1 and the intercept
// 0.3. The two depths must differ, as their difference is the divisor.
void Set_Width_Law(Concrete_Section_Record* rec, int k) {
  double dz = rec->z_bottom[k] - rec->z_top[k];
  double s = (rec->width_bottom[k] - rec->width_top[k]) / dz;
  rec->width_slope[k] = s;
  rec->width_intercept[k] = rec->width_top[k] - rec->z_top[k] * s;
}

// Force and moment about z = 0 of a constant stress S over [a, b] with the
// width law c + s z.
inline void Add_Constant(double S, double c, double s, double a, double b, double* N,
                          double* M) {
  *N += S * (c * (b - a) + s * (b * b - a * a) / 2.0);
  *M += S * (c * (b * b - a * a) / 2.0 + s * (b * b * b - a * a * a) / 3.0);
}

}  // namespace

// How far the top of the substitute polygon lies above the top of the true circle, for the section
// built last; 0 after a reset.
double Get_Circle_Top_Offset() { return g_circle_top_offset; }

namespace {

// Zero the bytes [From, To) of a record, offsets known when compiled (a
// clear of a known size is a few stores instead of a call).
template <std::size_t From, std::size_t To>
void Clear_Bytes(Concrete_Section_Record* rec) {
  static_assert(From < To && To <= sizeof(Concrete_Section_Record), "a range of the record");
  std::memset(reinterpret_cast<unsigned char*>(rec) + From, 0, To - From);
}

using Record = Concrete_Section_Record;
constexpr std::size_t kEntry = sizeof(double);  // one entry of an array of the record

// The values of a new record, written over a cleared one.
void Set_Record_Defaults(Concrete_Section_Record* rec);

}  // namespace

int Init_Section_Record(Concrete_Section_Record* rec) {
  std::memset(rec, 0, sizeof(*rec));
  Set_Record_Defaults(rec);
  return 0;
}

// Clears the first entry of the trapezoid arrays and the ranges outside the arrays, then writes
// the same defaults as Init_Section_Record. Later trapezoid entries and the bytes from
// single_bar_area up to design_flags keep their old content, so readers must stay within the
// counts. Same_Section_Content and Copy_Section_Content do so.
int Init_Section_Record_For_Solves(Concrete_Section_Record* rec) {
  Clear_Bytes<0, offsetof(Record, z_top) + kEntry>(rec);
  Clear_Bytes<offsetof(Record, z_bottom), offsetof(Record, z_bottom) + kEntry>(rec);
  Clear_Bytes<offsetof(Record, reference_axis), offsetof(Record, width_top) + kEntry>(rec);
  Clear_Bytes<offsetof(Record, width_bottom), offsetof(Record, width_bottom) + kEntry>(rec);
  Clear_Bytes<offsetof(Record, width_slope), offsetof(Record, width_slope) + kEntry>(rec);
  Clear_Bytes<offsetof(Record, width_intercept), offsetof(Record, width_intercept) + kEntry>(rec);
  // Stops in front of single_bar_area; the next clear resumes at design_flags, which leaves the
  // bar arrays between them untouched.
  Clear_Bytes<offsetof(Record, top_layer_depth), offsetof(Record, single_bar_area)>(rec);
  Clear_Bytes<offsetof(Record, design_flags), sizeof(Record)>(rec);
  Set_Record_Defaults(rec);
  return 0;
}

namespace {

void Set_Record_Defaults(Concrete_Section_Record* rec) {
  g_circle_top_offset = 0.0;  // a non-circle section keeps its own depths
  // A rectangle 1.0 wide and 0.2 deep with its reference axis at half depth. Depths, widths, slope
  // and intercept describe the same shape several times over, so a change to one needs the others
  // changed too.
  rec->trapezoid_count = 1;
  rec->total_depth = 0.2;
  rec->z_top[0] = 0.0;
  rec->z_bottom[0] = 0.2;
  rec->reference_axis = 0.1;
  rec->width_top[0] = 1.0;
  rec->width_bottom[0] = 1.0;
  rec->width_slope[0] = 0.0;
  rec->width_intercept[0] = 1.0;
  rec->top_layer_depth = 0.03;
  rec->bottom_layer_depth = 0.16;
  rec->concrete.fc = 17500.0;
  // Compressive strains are negative here while fc is positive; Calc_Concrete_Stress puts the sign
  // on the stress.
  rec->concrete.eps_cu = -0.0035;
  rec->concrete.eps_c2 = -0.002;
  rec->concrete.n = 2.0;
  rec->concrete.law_type = 0;
  Default_Steel(&rec->steel_upper);
  Default_Steel(&rec->steel_lower);
  Default_Steel(&rec->steel_bars);
  Default_Steel(&rec->steel_single);
  rec->spare_percent = 100.0;
}

}  // namespace

// Replaces the circle by a polygon of 128 corners with the same area, cut into 64 trapezoids
// between corner depths. R must be positive, or the trapezoids have no height and Set_Width_Law
// divides by zero. An r of 0 or less gives a solid section. Only the shape, the reference axis and
// the offset are written; laws and bars stay as they are.
int Make_Circle_Section(Concrete_Section_Record* rec, double R, double r) {
  const double pi = 3.14159265358979323846;
  rec->trapezoid_count = 64;
  const double a = 2.0 * pi / 128.0;
  // Makes the polygon's area equal to the circle's. For R = 0.5 the factor is about 1.0002, so Rp
  // is about 0.5001 and the offset about 0.0001.
  const double f = std::sqrt(a / std::sin(a));
  const double Rp = f * R;
  const double rp = f * r;
  g_circle_top_offset = Rp - R;
  rec->total_depth = 2.0 * Rp;
  rec->reference_axis = Rp;
  for (int k = 0; k < 64; ++k) {
    double t = k * a;
    double z = Rp * (1.0 - std::cos(t));
    double w = 2.0 * Rp * std::sin(t);
    // Takes the chord of the inner circle off the width. The strict bounds keep u below 1, so the
    // root has no negative argument. At mid-depth with Rp = 0.5 and rp = 0.3, u is 0 and the width
    // becomes 1.0 - 0.6 = 0.4.
    if (rp > 0.0 && z > Rp - rp && z < Rp + rp) {
      double u = std::fabs(Rp - z) / rp;
      w -= 2.0 * rp * std::sin(std::atan2(std::sqrt(1.0 - u * u), u));
    }
    rec->z_top[k] = z;
    rec->width_top[k] = w;
    // The bottom of each trapezoid takes the very numbers of the next one's top, so the stack has
    // neither gaps nor overlaps.
    if (k > 0) {
      rec->z_bottom[k - 1] = z;
      rec->width_bottom[k - 1] = w;
    }
  }
  rec->z_bottom[63] = 2.0 * Rp;
  rec->width_bottom[63] = 2.0 * Rp * std::sin(pi);
  // Needs both depths and both widths of a trapezoid, and the bottom values arrive one pass late;
  // hence a loop of its own.
  for (int k = 0; k < 64; ++k) Set_Width_Law(rec, k);
  return 1;
}

// Stacks a flange of depth hf and width bf on a web of width bw that reaches down to h. The
// reference axis is placed at the centroid: for h = 0.6, hf = 0.2, bf = 1.0 and bw = 0.3 the area
// is 0.32 and the axis lies at 0.068 / 0.32 = 0.2125. Laws and bars are left alone, and the record
// passed in is returned.
Concrete_Section_Record* Build_T_Section(Concrete_Section_Record* rec, double h, double hf,
                                         double bf, double bw) {
  g_circle_top_offset = 0.0;
  rec->trapezoid_count = 2;
  rec->total_depth = h;
  rec->z_top[0] = 0.0;
  rec->z_bottom[0] = hf;
  rec->width_top[0] = rec->width_bottom[0] = bf;
  rec->z_top[1] = hf;
  rec->z_bottom[1] = h;
  rec->width_top[1] = rec->width_bottom[1] = bw;
  for (int k = 0; k < 2; ++k) {
    // The widths are constant within each part, so the width law is written directly; no division
    // by a part's height is needed, and a part without height does no harm.
    rec->width_slope[k] = 0.0;
    rec->width_intercept[k] = rec->width_top[k];
  }
  double area = hf * bf + (h - hf) * bw;
  rec->reference_axis =
      area > 0.0 ? (hf * bf * hf / 2.0 + (h - hf) * bw * (hf + (h - hf) / 2.0)) / area : 0.0;
  return rec;
}

// Area-weighted mean of the trapezoids' centroids, measured from the top; the reference axis in
// the record is not changed. Gives 0.0 for a section without trapezoids or without positive area.
double Calc_Section_Centroid(const Concrete_Section_Record* rec) {
  if (rec->trapezoid_count < 1) return 0.0;
  double A = 0.0, Az = 0.0;
  for (int i = 0; i < rec->trapezoid_count && i < kMaxTrapezoids; ++i) {
    double wt = rec->width_top[i], wb = rec->width_bottom[i];
    double dz = rec->z_bottom[i] - rec->z_top[i];
    double Ai = (wt + wb) * dz / 2.0;
    // Without any width the centroid formula below would divide by zero.
    if (wt + wb == 0.0) continue;
    // For widths 1 and 2 over a height of 0.3 this lies 0.3 * 5 / 9, about 0.167, below the
    // trapezoid's top, nearer the wider side than the middle at 0.15.
    double zi = rec->z_top[i] + dz * (wt + 2.0 * wb) / (3.0 * (wt + wb));
    A += Ai;
    Az += Ai * zi;
  }
  return A > 0.0 ? Az / A : 0.0;
}

// Laws ------------------------------------------------------------------------

double Concrete_Law_EC2(double scale, double k, double eta) {
  // Runs from 0 at eta = 0 to scale at eta = 1. With k = 1 it reduces to the straight line scale *
  // eta, but at eta = 1 exactly that becomes 0 / 0; Calc_Concrete_Stress returns the peak stress
  // before it gets there.
  return scale * eta * (k - eta) / (1.0 + (k - 2.0) * eta);
}

double Concrete_Law_Parabola(double scale, double n, double eta) {
  // With n = 1 this is a straight line; with n = 2 and eta = 0.5 it gives 0.75 of scale.
  return scale * (1.0 - Raise_Power(1.0 - eta, n));
}

using Curve_Fn = double (*)(double, double, double);

static inline Curve_Fn Curve_(std::uint32_t law_type) {
  return law_type == 1 ? Concrete_Law_EC2 : Concrete_Law_Parabola;
}

// Stress at a strain, after adding the law's own strain offset, so callers pass the strain without
// it. For fc = 17500, eps_c2 = -0.002 and n = 2, a strain of -0.001 has eta = 0.5 and gives
// -13125. Beyond eps_c2 the stress stays at -fc; eps_cu is not tested here, so keeping to that
// limit is up to the caller.
double Calc_Concrete_Stress(const Section_Concrete_Law* law, double eps) {
  double e = eps + law->strain_offset;
  Curve_Fn curve = Curve_(law->law_type);
  // Comes first, so that a law with a tension limit of 0 returns before eps_ct_peak is used as a
  // divisor.
  if (e > law->eps_ct_limit) return 0.0;
  if (e > 0.0) {
    if (e >= law->eps_ct_peak) return law->fct;
    // The shape value 1.0 makes either curve linear, so tension rises in a straight line to fct.
    return curve(law->fct, 1.0, std::fabs(e / law->eps_ct_peak));
  }
  if (e == 0.0) return 0.0;
  if (e > law->eps_c2) return curve(-law->fc, law->n, std::fabs(e / law->eps_c2));
  return -law->fc;
}

namespace {

// Points and weights for the unit interval; the weights of each rule add up to 1, and the height
// of the piece enters in Gauss_Sums.
const double kGauss3_t[3] = {0.5 - 0.3872983346207417, 0.5, 0.5 + 0.3872983346207417};
const double kGauss3_w[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
const double kGauss5_t[5] = {0.04691007703066800, 0.23076534494715845, 0.5,
                             0.76923465505284155, 0.95308992296933200};
const double kGauss5_w[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444,
                             0.23931433524968324, 0.11846344252809454};

// Gauss sums of one law's curve over [z1, z2]; the curve's terms that do not
// depend on the point are formed once, each point's value as the curve
// function itself forms it.
template <int kLawType, int kPoints>
inline void Gauss_Sums(double* N, double* M, double c, double s, double z1, double z2,
                       double e0, double k, double f, double e_ref, double shape,
                       const double* t, const double* w) {
  // Compression passes f = fc and gets negative stresses; the tension caller passes -fct, which
  // turns the sign back to positive.
  const double scale = -f;
  const double k2 = shape - 2.0;
  const bool square = shape == 2.0;
  const double h = z2 - z1;
  double n_sum = 0.0, m_sum = 0.0;
  for (int i = 0; i < kPoints; ++i) {
    const double z = z1 + h * t[i];
    const double b = c + s * z;
    // Only the ratio of strains enters, so e0, k and e_ref may be in any unit as long as they
    // share it.
    const double eta = std::fabs((e0 + k * z) / e_ref);
    double sigma;
    if constexpr (kLawType == 1) {
      sigma = scale * eta * (shape - eta) / (1.0 + k2 * eta);
    } else {
      const double x = 1.0 - eta;
      // Rounding can push eta slightly past 1, and pow of a negative base with a fractional
      // exponent is NaN; the clamp gives the full stress there.
      const double p = x <= 0 ? 0.0 : (square ? x * x : std::pow(x, shape));
      sigma = scale * (1.0 - p);
    }
    const double dN = sigma * h * b * w[i];
    n_sum += dN;
    m_sum += dN * z;
  }
  *N += n_sum;
  *M += m_sum;
}

// The rule of a trapezoid: five points for the nonlinear law, a high
// exponent or a width that changes much over the depth, else three.
inline void Gauss_Dispatch(int law_type, double* N, double* M, double c, double s, double z1,
                           double z2, double e0, double k, double f, double e_ref, double shape) {
  // Three points integrate polynomials up to degree 5 exactly. A parabola of exponent 2 times a
  // linear width times the lever z has degree 4, so the small rule loses nothing there; the other
  // law is a quotient and no polynomial.
  if (law_type == 1)
    Gauss_Sums<1, 5>(N, M, c, s, z1, z2, e0, k, f, e_ref, shape, kGauss5_t, kGauss5_w);
  else if (shape > 2.5 || std::fabs(s) > 0.1 * c)
    Gauss_Sums<0, 5>(N, M, c, s, z1, z2, e0, k, f, e_ref, shape, kGauss5_t, kGauss5_w);
  else
    Gauss_Sums<0, 3>(N, M, c, s, z1, z2, e0, k, f, e_ref, shape, kGauss3_t, kGauss3_w);
}

}  // namespace

// Adds to N and M without clearing them, with M taken about z = 0. The piece must lie on one
// curved branch of the law, since the flat part beyond e_ref and the change of sign are not looked
// for here.
void Integrate_Trapezoid_Gauss(int law_type, double* N, double* M, double c, double s, double z1,
                               double z2, double e0, double k, double f, double e_ref,
                               double shape) {
  Gauss_Dispatch(law_type, N, M, c, s, z1, z2, e0, k, f, e_ref, shape);
}

// Section forces ----------------------------------------------------------------

void Integrate_Concrete_Forces(const Section_Concrete_Law* law, int count, const double* z_top,
                               const double* z_bottom, const double* width_slope,
                               const double* width_intercept, double e1, double e2, double z1,
                               double z2, double* N, double* M) {
  const double E1 = 1000.0 * (e1 + law->strain_offset);
  const double E2 = 1000.0 * (e2 + law->strain_offset);
  const double Ec2 = 1000.0 * law->eps_c2;
  const double Elim = 1000.0 * law->eps_ct_limit;
  const double Epk = 1000.0 * law->eps_ct_peak;
  // Strain gained per unit of depth, in permille; z1 and z2 are the depths where e1 and e2 apply
  // and must differ.
  const double k = (E2 - E1) / (z2 - z1);
  const int lt = static_cast<int>(law->law_type);
  if (k == 0.0) {
    // Under a uniform strain there are no crossing depths, and the formulas below would divide by
    // k = 0. Calc_Concrete_Stress adds the offset itself, so it gets the raw e1.
    double S = Calc_Concrete_Stress(law, e1);
    if (S == 0.0) return;
    for (int i = 0; i < count; ++i)
      Add_Constant(S, width_intercept[i], width_slope[i], z_top[i], z_bottom[i], N, M);
    return;
  }
  const bool tension = Elim > 1e-5;
  // Depths at which the strain passes zero and the law's other bounds. For -3.5 permille at the
  // top and 6.5 at depth 0.5, k is 20, z0 = 0.175 and zc2 = 0.075: full stress down to 0.075, then
  // the curve down to 0.175.
  const double z0 = z1 + (0.0 - E1) / k;
  const double zc2 = z1 + (Ec2 - E1) / k;
  const double zlim = z1 + (Elim - E1) / k;
  const double zpk = z1 + (Epk - E1) / k;
  // The strain at depth 0, so that E0 + k * z is the strain at any depth z.
  const double E0 = -k * z0;
  const double fc = law->fc, fct = law->fct;
  const double n = law->n;
  auto gauss_c = [&](double c, double s, double a, double b) {
    Gauss_Dispatch(lt, N, M, c, s, a, b, E0, k, fc, Ec2, n);
  };
  // The negated fct yields positive stresses and the shape 1.0 a straight line. The Gauss points
  // lie inside the piece, so the quotient law is not evaluated at eta = 1, where it would be 0 /
  // 0.
  auto gauss_t = [&](double c, double s, double a, double b) {
    Gauss_Dispatch(lt, N, M, c, s, a, b, E0, k, -fct, Epk, 1.0);
  };
  for (int i = 0; i < count; ++i) {
    const double zt = z_top[i], zb = z_bottom[i];
    const double c = width_intercept[i], s = width_slope[i];
    // The strain grows downwards: full compression, curve, zero line, rising tension and tension
    // plateau follow each other from top to bottom. Each trapezoid is cut at these depths so that
    // no Gauss rule spans a kink.
    if (k > 0.0) {
      if (tension && z0 < zb && zt < zlim) {
        double a = zt > z0 ? zt : z0;
        double b = zb < zlim ? zb : zlim;
        if (b <= zpk) {
          gauss_t(c, s, a, b);
        } else if (a < zpk) {
          gauss_t(c, s, a, zpk);
          Add_Constant(fct, c, s, zpk, b, N, M);
        } else {
          Add_Constant(fct, c, s, a, b, N, M);
        }
      }
      if (zt < z0) {
        double b = zb < z0 ? zb : z0;
        if (zc2 <= zt) {
          gauss_c(c, s, zt, b);
        } else if (zc2 < b) {
          Add_Constant(-fc, c, s, zt, zc2, N, M);
          gauss_c(c, s, zc2, b);
        } else {
          Add_Constant(-fc, c, s, zt, b, N, M);
        }
      }
    } else {
      // The strain falls with depth, so the same zones follow in reverse, tension above z0 and
      // compression below. A change to a case above needs its mirror image here.
      if (tension && zt < z0 && zlim < zb) {
        double a = zt > zlim ? zt : zlim;
        double b = zb < z0 ? zb : z0;
        if (zpk < b) {
          if (a < zpk) {
            Add_Constant(fct, c, s, a, zpk, N, M);
            gauss_t(c, s, zpk, b);
          } else {
            gauss_t(c, s, a, b);
          }
        } else {
          Add_Constant(fct, c, s, a, b, N, M);
        }
      }
      if (z0 < zb) {
        double a = zt > z0 ? zt : z0;
        if (zb <= zc2) {
          gauss_c(c, s, a, zb);
        } else if (a < zc2) {
          gauss_c(c, s, a, zc2);
          Add_Constant(-fc, c, s, zc2, zb, N, M);
        } else {
          Add_Constant(-fc, c, s, a, zb, N, M);
        }
      }
    }
  }
}

// Unlike Integrate_Concrete_Forces, which adds to N and M, this sets them, to zero when z2 is not
// positive.
void Calc_Concrete_Strip_Forces(const Section_Concrete_Law* law, int count, const double* z_top,
                                const double* z_bottom, const double* width_slope,
                                const double* width_intercept, double e1, double e2, double z1,
                                double z2, double* N, double* M) {
  *N = 0.0;
  *M = 0.0;
  if (!(z2 > 0.0)) return;
  Integrate_Concrete_Forces(law, count, z_top, z_bottom, width_slope, width_intercept, e1, e2, z1,
                            z2, N, M);
}

namespace {

// Entries 0 .. n-1 of two arrays, bit for bit (the arrays of a design hold
// a few entries: a loop does better than a call).
inline bool Same_Entries(const double* a, const double* b, int n) {
  for (int i = 0; i < n; ++i) {
    // Comparing bit patterns makes +0 and -0 differ and equal NaN patterns match, which the == of
    // doubles would not do.
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

// Entries 0 .. n-1 of an array into another; the one or two entries of most
// arrays are moved one by one (a loop here would be vectorised behind
// checks that cost more than the copy).
inline void Copy_Entries(double* to, const double* from, int n) {
  if (n > 2) {
    std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof *to);
    return;
  }
  if (n > 0) std::memcpy(to, from, sizeof *to);
  if (n > 1) std::memcpy(to + 1, from + 1, sizeof *to);
}

// The bytes of one member range [first, end) of a record, as offsets.
constexpr std::size_t kHeadEnd = offsetof(Concrete_Section_Record, z_top);
constexpr std::size_t kMiddleBegin = offsetof(Concrete_Section_Record, top_layer_depth);
constexpr std::size_t kMiddleEnd = offsetof(Concrete_Section_Record, single_bar_area);
constexpr std::size_t kTailBegin = offsetof(Concrete_Section_Record, design_flags);
// Head, arrays and middle are handled separately, so a member put in between the reference axis
// and the widths would belong to none of them; this stops the build in that case.
static_assert(offsetof(Concrete_Section_Record, reference_axis) + sizeof(double) ==
                  offsetof(Concrete_Section_Record, width_top),
              "the reference axis lies between the depths and the widths");

inline const unsigned char* Bytes(const Concrete_Section_Record& r, std::size_t offset) {
  return reinterpret_cast<const unsigned char*>(&r) + offset;
}

}  // namespace

// Compares what lies within the counts and ignores array entries past them, which may be leftovers
// from an earlier section. The counts are compared first because those of a then serve for both
// records. The ranges must match the ones in Copy_Section_Content.
bool Same_Section_Content(const Concrete_Section_Record& a, const Concrete_Section_Record& b) {
  if (a.trapezoid_count != b.trapezoid_count || a.single_bar_count != b.single_bar_count)
    return false;
  // Keeps a count outside the array bounds from reading past the arrays.
  const int n = std::clamp(a.trapezoid_count, 0, kMaxTrapezoids);
  const int m = std::clamp(a.single_bar_count, 0, kMaxSingleBars);
  return std::memcmp(&a, &b, kHeadEnd) == 0 && Same_Entries(a.z_top, b.z_top, n) &&
         Same_Entries(a.z_bottom, b.z_bottom, n) &&
         Same_Entries(&a.reference_axis, &b.reference_axis, 1) &&
         Same_Entries(a.width_top, b.width_top, n) &&
         Same_Entries(a.width_bottom, b.width_bottom, n) &&
         Same_Entries(a.width_slope, b.width_slope, n) &&
         Same_Entries(a.width_intercept, b.width_intercept, n) &&
         std::memcmp(Bytes(a, kMiddleBegin), Bytes(b, kMiddleBegin), kMiddleEnd - kMiddleBegin) ==
             0 &&
         Same_Entries(a.single_bar_area, b.single_bar_area, m) &&
         Same_Entries(a.single_bar_depth, b.single_bar_depth, m) &&
         std::memcmp(Bytes(a, kTailBegin), Bytes(b, kTailBegin), sizeof a - kTailBegin) == 0;
}

// Copies the same ranges that Same_Section_Content compares; array entries past the counts keep
// what they held in the target. The two records must not be the same one, as memcpy forbids
// overlap.
void Copy_Section_Content(Concrete_Section_Record* to, const Concrete_Section_Record& from) {
  const int n = std::clamp(from.trapezoid_count, 0, kMaxTrapezoids);
  const int m = std::clamp(from.single_bar_count, 0, kMaxSingleBars);
  auto* t = reinterpret_cast<unsigned char*>(to);
  std::memcpy(t, &from, kHeadEnd);
  Copy_Entries(to->z_top, from.z_top, n);
  Copy_Entries(to->z_bottom, from.z_bottom, n);
  Copy_Entries(&to->reference_axis, &from.reference_axis, 1);
  Copy_Entries(to->width_top, from.width_top, n);
  Copy_Entries(to->width_bottom, from.width_bottom, n);
  Copy_Entries(to->width_slope, from.width_slope, n);
  Copy_Entries(to->width_intercept, from.width_intercept, n);
  std::memcpy(t + kMiddleBegin, Bytes(from, kMiddleBegin), kMiddleEnd - kMiddleBegin);
  Copy_Entries(to->single_bar_area, from.single_bar_area, m);
  Copy_Entries(to->single_bar_depth, from.single_bar_depth, m);
  std::memcpy(t + kTailBegin, Bytes(from, kTailBegin), sizeof from - kTailBegin);
}

namespace {

// Whether a bar of this area adds nothing to the sums of the section forces
// and the tangent: a bar without area, whose force (or stiffness), a finite
// stress (or slope) times zero, is a zero.  The sums start at +0 and, being
// sums, never become -0, so a zero added leaves them as they are: leaving
// such a bar out gives the same sums to the bit.
inline bool Adds_Nothing(double area) { return area == 0.0; }

}  // namespace

// Strain at depth z on the straight line from e_top at depth 0 to e_bottom at h; depths outside 0
// ... h are extrapolated. For -0.0035, 0.0065, h = 0.5 and z = 0.45 it gives 0.0055.
double Plane_Strain_At(double e_top, double e_bottom, double h, double z) {
  if (h == 0.0) {
    if (e_top == e_bottom) return e_top;
    // Two different strains at no height have no finite slope; the huge value stands for an
    // unbounded strain, its sign set by z alone.
    return z >= 0.0 ? 1e100 : -1e100;
  }
  return e_top + (e_bottom - e_top) * z / h;
}

// Adds up the single bars, the concrete and the designed layers for a given plane strain state.
// Moments are first taken about the top and at the end moved to the reference axis: N = 100 and a
// moment of 60 about the top give 50 about an axis at 0.1. The return value is 1 in all cases.
// Calc_Section_Tangent mirrors this function, and a change to which bars or laws count belongs in
// both.
int Calc_Section_Forces(const Concrete_Section_Record* rec, const double* areas,
                        const double* depths, int n, double e_top, double e_bottom,
                        int layer_mode, double* N, double* M) {
  const double h = rec->total_depth;
  double Ns = 0.0, Ms = 0.0;
  for (int j = 0; j < rec->single_bar_count && j < kMaxSingleBars; ++j) {
    // A bar without area adds nothing (see Adds_Nothing).
    if (Adds_Nothing(rec->single_bar_area[j])) continue;
    double z = rec->single_bar_depth[j];
    double e = Plane_Strain_At(e_top, e_bottom, h, z);
    double F = Calc_Steel_Stress(&rec->steel_single, &rec->concrete, e) * rec->single_bar_area[j];
    Ns += F;
    Ms += F * z;
  }
  double Nc = 0.0, Mc = 0.0;
  if (h > 0.0)
    Integrate_Concrete_Forces(&rec->concrete, rec->trapezoid_count, rec->z_top, rec->z_bottom,
                              rec->width_slope, rec->width_intercept, e_top, e_bottom, 0.0, h, &Nc,
                              &Mc);
  if (n > kMaxDesignedBars) n = kMaxDesignedBars;
  // Only two layers with layer_mode 0 are told apart as upper and lower; in other cases each layer
  // uses steel_bars.
  const bool pair = n == 2 && layer_mode == 0;
  const bool upper_first = pair && depths[0] < depths[1];
  double Nv = 0.0, Mv = 0.0;
  for (int i = 0; i < n; ++i) {
    const Section_Steel_Law* law = &rec->steel_bars;
    // The layer with the smaller depth gets the upper law, whichever index it has. With depths
    // 0.45 and 0.05 upper_first is false, so index 0 takes the lower law and index 1 the upper.
    // Equal depths fall out the same way.
    if (pair) law = (i == 0) == upper_first ? &rec->steel_upper : &rec->steel_lower;
    double e = e_top + (e_bottom - e_top) * depths[i] / h;
    double F = Calc_Steel_Stress(law, &rec->concrete, e) * areas[i];
    Nv += F;
    Mv += F * depths[i];
  }
  *N = Ns + Nc + Nv;
  *M = Ms + Mc + Mv - *N * rec->reference_axis;
  return 1;
}

// Finds the one area, given to each of the n layers alike, that balances N_target together with
// concrete and single bars, and returns the axial force left over. With N_rest = 100, N_concrete =
// -400 and a stress sum of 500000 the area is 0.001 and the rest 0. Moments are about the
// reference axis. M_total contains the single bars, N_concrete and M_concrete do not. The arrays
// laws and depths need n entries, as n is not capped here.
double Calc_Unit_Area_Forces(const Concrete_Section_Record* rec, const Section_Steel_Law* laws,
                             const double* depths, int n, double N_target, double e_top,
                             double e_bottom, double* sum_stress, double* sum_stress_lever,
                             double* sum_abs_stress_lever, double* N_concrete,
                             double* M_concrete, double* M_total, double* area) {
  const double h = rec->total_depth;
  const double z0 = rec->reference_axis;
  double Ns = 0.0, Ms = 0.0;
  for (int j = 0; j < rec->single_bar_count && j < kMaxSingleBars; ++j) {
    double z = rec->single_bar_depth[j];
    double e = Plane_Strain_At(e_top, e_bottom, h, z);
    double F = Calc_Steel_Stress(&rec->steel_single, &rec->concrete, e) * rec->single_bar_area[j];
    Ns += F;
    Ms += F * (z - z0);
  }
  double N_rest = N_target - Ns;
  double ss = 0.0, ssl = 0.0, sasl = 0.0;
  for (int i = 0; i < n; ++i) {
    double e = Plane_Strain_At(e_top, e_bottom, h, depths[i]);
    double s = Calc_Steel_Stress(&laws[i], &rec->concrete, e);
    ss += s;
    ssl += s * (depths[i] - z0);
    sasl += std::fabs(s) * std::fabs(depths[i] - z0);
  }
  double Nc = 0.0, Mc = 0.0;
  if (h > 0.0)
    Integrate_Concrete_Forces(&rec->concrete, rec->trapezoid_count, rec->z_top, rec->z_bottom,
                              rec->width_slope, rec->width_intercept, e_top, e_bottom, 0.0, h, &Nc,
                              &Mc);
  // The concrete moment arrives about the top, while the bar sums already use levers from the
  // axis.
  Mc -= z0 * Nc;
  double A = 0.0;
  if (ss != 0.0) {
    A = (N_rest - Nc) / ss;
    // A negative area is no solution. With N_rest = -600, N_concrete = -400 and a positive stress
    // sum the area becomes 0, and the return value of -200 tells the caller what remains
    // unbalanced.
    if (A < 0.0) A = 0.0;
  }
  *sum_stress = ss;
  *sum_stress_lever = ssl;
  *sum_abs_stress_lever = sasl;
  *N_concrete = Nc;
  *M_concrete = Mc;
  *M_total = A * ssl + Mc + Ms;
  *area = A;
  return N_rest - (A * ss + Nc);
}

// Depth of the resultant of the tensile bar forces, or -1.0 if there is none. Depths, areas and
// laws come from the shared Design_Bar_List_State, which must be filled beforehand. Forces of 100
// at 0.45 and 50 at 0.39 give 64.5 / 150 = 0.43.
double Calc_Tension_Resultant_Depth(int count, Section_Concrete_Law concrete, double e_top,
                                    double e_bottom, double h) {
  const Design_Bar_List& bl = Design_Bar_List_State;
  if (count < 1) return -1.0;
  if (count > kMaxDesignedBars) count = kMaxDesignedBars;
  double F = 0.0, Fz = 0.0;
  for (int i = 0; i < count; ++i) {
    double e = Plane_Strain_At(e_top, e_bottom, h, bl.depth[i]);
    double f = Calc_Steel_Stress(&bl.law[i], &concrete, e) * bl.area[i];
    if (f > 0.0) {
      F += f;
      Fz += f * bl.depth[i];
    }
  }
  if (F >= -1e-10 && F <= 1e-10) return -1.0;
  // Bar depths are counted from the top of the polygon; subtracting the offset refers the result
  // to the top of the true circle.
  return Fz / F - g_circle_top_offset;
}

// Tangent stiffness ----------------------------------------------------------------

namespace {

// Slope of the curve of the laws, d curve / d eta over the scale.
double Curve_Slope(std::uint32_t law_type, double k, double eta) {
  if (law_type == 1) {
    const double q = 1.0 + (k - 2.0) * eta;
    // The quotient rule applied to Concrete_Law_EC2. With k = 1 the numerator shrinks to q * q and
    // the slope to 1, matching the straight line.
    return ((k - 2.0 * eta) * q - (k - 2.0) * eta * (k - eta)) / (q * q);
  }
  // The powers 0 and 1 of the linear and the second-degree curve are exact.
  const double x = 1.0 - eta;
  // From the vertex on the curve is flat, and a negative base must not reach the power function.
  if (x <= 0) return k * 0.0;
  const double y = k - 1.0;
  if (y == 1.0) return k * x;
  if (y == 0.0) return k * 1.0;
  return k * Raise_Power(x, y);
}

// Slope of a law at a strain, d stress / d strain.
inline double Concrete_Slope(const Section_Concrete_Law* law, double eps) {
  // The branches follow Calc_Concrete_Stress and have to change with it, or the tangent no longer
  // fits the forces. A total strain of exactly 0 takes the compression slope if eps_c2 is
  // negative. The drop to zero beyond eps_ct_limit has no finite slope and is added in
  // Calc_Section_Tangent.
  const double e = eps + law->strain_offset;
  if (e > law->eps_ct_limit) return 0.0;
  if (e > 0.0) {
    if (e >= law->eps_ct_peak) return 0.0;
    return law->fct * Curve_Slope(law->law_type, 1.0, e / law->eps_ct_peak) / law->eps_ct_peak;
  }
  // Both fc and the negative eps_c2 enter with a sign, so the stiffness is positive: at half of
  // eps_c2 = -0.002 with fc = 17500 and exponent 2 it is 17500 * 1 / 0.002 = 8.75e6.
  if (e > law->eps_c2) return -law->fc * Curve_Slope(law->law_type, law->n, e / law->eps_c2) / law->eps_c2;
  return 0.0;
}

// Adds the moments of order 0, 1 and 2 of slope times width over [a, b] of
// one trapezoid, by five-point Gauss (exact for the parabola of second
// degree and the linear laws).
void Add_Slope_Moments(const Section_Concrete_Law* law, double c, double s, double a, double b,
                       double e_top, double e_bottom, double h, double* S) {
  static const double t5[5] = {0.04691007703066800, 0.23076534494715845, 0.5,
                               0.76923465505284155, 0.95308992296933200};
  static const double w5[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444,
                               0.23931433524968324, 0.11846344252809454};
  const double L = b - a;
  // Also skips pieces of no or negative height, so callers need not test for them.
  if (!(L > 0.0)) return;
  double S0 = S[0], S1 = S[1], S2 = S[2];
  for (int i = 0; i < 5; ++i) {
    const double z = a + L * t5[i];
    const double e = e_top + (e_bottom - e_top) * z / h;
    const double f = Concrete_Slope(law, e) * (c + s * z) * L * w5[i];
    S0 += f;
    S1 += f * z;
    S2 += f * z * z;
  }
  S[0] = S0;
  S[1] = S1;
  S[2] = S2;
}

}  // namespace

double Calc_Concrete_Slope(const Section_Concrete_Law* law, double eps) {
  return Concrete_Slope(law, eps);
}

// Slope E up to yielding, then that of the line from fy at fy / E to k * fy at eps_su. For fy =
// 500000, E = 2e8, k = 1.08 and eps_su = 0.025 the second slope is 40000 / 0.0225, about 1.78e6. A
// strain of 0 uses the compression values.
double Calc_Steel_Slope(const Section_Steel_Law* st, const Section_Concrete_Law* concrete,
                        double eps) {
  const bool tension = eps > 0.0;
  const double E = tension ? st->Es_t : st->Es_c;
  const double fy = tension ? st->fy_t : st->fy_c;
  const double k = tension ? st->k_t : st->k_c;
  const double eps_su = tension ? st->eps_su_t : st->eps_su_c;
  double slope = E;
  if (section_law_detail::Above_Zero_At_Two_Decimals(std::fabs(eps * E) - fy)) {
    const double ey = fy / E;
    // If eps_su falls on the yield strain the second line has no length, and 0 replaces a division
    // by zero.
    slope = std::fabs(eps_su) != ey ? (k - 1.0) * fy / (std::fabs(eps_su) - ey) : 0.0;
  }
  // With the switch set, the concrete's slope at the bar's strain is taken off; a null concrete
  // law leaves the steel alone.
  if (concrete != nullptr && st->subtract_concrete != 0) slope -= Calc_Concrete_Slope(concrete, eps);
  return slope;
}

// Derivatives of the force N (row 0) and the moment M about the reference axis (row 1) with
// respect to e_top (column 0) and e_bottom (column 1). All parts feed three sums of stiffness
// times 1, z and z squared, from which the matrix is formed at the end. A section without positive
// depth gives a zero matrix.
void Calc_Section_Tangent(const Concrete_Section_Record* rec, const double* areas,
                          const double* depths, int n, double e_top, double e_bottom,
                          int layer_mode, double d[2][2]) {
  d[0][0] = d[0][1] = d[1][0] = d[1][1] = 0.0;
  const double h = rec->total_depth;
  if (!(h > 0.0)) return;
  double S[3] = {0.0, 0.0, 0.0};
  auto add_point = [&](double slope_area, double z) {
    S[0] += slope_area;
    S[1] += slope_area * z;
    S[2] += slope_area * z * z;
  };
  for (int j = 0; j < rec->single_bar_count && j < kMaxSingleBars; ++j) {
    if (Adds_Nothing(rec->single_bar_area[j])) continue;  // a bar without area
    const double z = rec->single_bar_depth[j];
    const double e = Plane_Strain_At(e_top, e_bottom, h, z);
    add_point(Calc_Steel_Slope(&rec->steel_single, &rec->concrete, e) * rec->single_bar_area[j],
              z);
  }
  // The concrete in pieces between the depths of the kinks of its law.
  const Section_Concrete_Law& cl = rec->concrete;
  double kinks[4];
  int n_kinks = 0;
  // With a uniform strain no depth separates two branches of the law, and the formula below would
  // divide by zero.
  if (e_bottom != e_top) {
    const double strains[4] = {0.0, cl.eps_c2, cl.eps_ct_peak, cl.eps_ct_limit};
    for (double target : strains) {
      // Solves the strain line for the depth at which the law, offset included, reaches the
      // target.
      const double z = (target - cl.strain_offset - e_top) * h / (e_bottom - e_top);
      if (z > 0.0 && z < h) kinks[n_kinks++] = z;
    }
    // At most four, sorted in place (the general path of std::sort reads to
    // the compiler as going beyond the array).
    for (int i = 1; i < n_kinks; ++i)
      for (int j = i; j > 0 && kinks[j] < kinks[j - 1]; --j) std::swap(kinks[j], kinks[j - 1]);
  }
  for (int i = 0; i < rec->trapezoid_count && i < kMaxTrapezoids; ++i) {
    const double zt = rec->z_top[i], zb = rec->z_bottom[i];
    const double c = rec->width_intercept[i], s = rec->width_slope[i];
    double a = zt;
    for (int j = 0; j < n_kinks; ++j) {
      // Kinks at or above the current start, duplicates included, and those at or below the bottom
      // cut nothing. Kinks at 0.075 and 0.175 split a trapezoid from 0.1 to 0.5 into 0.1 to 0.175
      // and 0.175 to 0.5.
      if (kinks[j] <= a || kinks[j] >= zb) continue;
      Add_Slope_Moments(&cl, c, s, a, kinks[j], e_top, e_bottom, h, S);
      a = kinks[j];
    }
    Add_Slope_Moments(&cl, c, s, a, zb, e_top, e_bottom, h, S);
  }
  // Where the tension ends the stress drops to zero: the depth of the drop
  // moves with the plane.
  if (e_bottom != e_top && 1000.0 * cl.eps_ct_limit > 1e-5) {
    const double slope = (e_bottom - e_top) / h;
    const double z = (cl.eps_ct_limit - cl.strain_offset - e_top) / slope;
    // The stress is still present exactly at the limit and is zero beyond it. The offset is taken
    // off because Calc_Concrete_Stress adds it again.
    const double drop = -Calc_Concrete_Stress(&cl, cl.eps_ct_limit - cl.strain_offset);
    double b = 0.0;
    // The half-open test counts a depth on the border of two trapezoids once.
    for (int i = 0; i < rec->trapezoid_count && i < kMaxTrapezoids; ++i)
      if (rec->z_top[i] <= z && z < rec->z_bottom[i])
        b += rec->width_intercept[i] + rec->width_slope[i] * z;
    // A strain increase of de shifts the drop by de / |slope| into the tension zone, which loses
    // stress times width over that height. It therefore acts like a point of negative stiffness at
    // depth z.
    if (z > 0.0 && z < h && drop != 0.0) add_point(drop * b / std::fabs(slope), z);
  }
  if (n > kMaxDesignedBars) n = kMaxDesignedBars;
  for (int i = 0; i < n; ++i) {
    const Section_Steel_Law* law = &rec->steel_bars;
    if (n == 2 && layer_mode == 0) {
      // Picks the same law as upper_first does in Calc_Section_Forces, equal depths included.
      const bool upper = (i == 0) == (depths[0] < depths[1]);
      law = upper ? &rec->steel_upper : &rec->steel_lower;
    }
    const double e = e_top + (e_bottom - e_top) * depths[i] / h;
    add_point(Calc_Steel_Slope(law, &rec->concrete, e) * areas[i], depths[i]);
  }
  const double zr = rec->reference_axis;
  // The strain at z is e_top * (1 - z / h) + e_bottom * z / h, and these factors weight the sums.
  // One bar of stiffness 1000 at z = 0.4 with h = 0.5 and the axis at 0.25 gives 200 and 800 in
  // the first row, 30 and 120 in the second.
  d[0][0] = S[0] - S[1] / h;
  d[0][1] = S[1] / h;
  d[1][0] = S[1] - S[2] / h - zr * d[0][0];
  d[1][1] = S[2] / h - zr * d[0][1];
}
