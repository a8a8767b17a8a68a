// Kernels of the plate-force transformation.

#include "rcdesign/plate_forces.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Resolves a plane tensor (x, y, xy) into forces along two net directions that may be skew. The
// three Calc_Net_Forces functions start from Terms_, which takes the angle factors from Angles_Of
// and forms the normal terms A and B, the coupling term T with its magnitude P, and the sum x + y;
// each then applies its own rule to them. Transform_Membrane_Forces uses a separate set of angle
// factors. Both sets are kept in function statics without a lock, so calls must not overlap
// between threads. The skew net matrix yields the same A, B and P as a linear map.
constexpr double kPi = 3.14159265358979323846;

// For a net at 0 and 90 degrees A = x, B = y and T = -xy. The sign of T has no effect later: the
// rules use P or the square of T.
struct Net_Terms {
  double A, B, T, P, tr;
  double phi_1, phi;  // radians of direction 1 and 2 from x
};

// What the terms take from the two directions alone: the angles, the
// factor of the skew net and the sines and cosines.
struct Net_Angles {
  double phi_1, phi, k;
  double sp, cp, s1, c1;   // sin and cos of phi and phi_1
  double s2p, s2p1, sp1p;  // sin of 2 phi, 2 phi_1 and phi_1 + phi
};

// alpha_2 counts from direction 1, so alpha_1 = 30 and alpha_2 = 90 put direction 2 at 120
// degrees. The factor k is 1 for an orthogonal net and 2 for alpha_2 = 45.
Net_Angles Angles_(double alpha_1, double alpha_2) {
  Net_Angles a;
  a.phi_1 = alpha_1 * kPi / 180.0;
  a.phi = (alpha_1 + alpha_2) * kPi / 180.0;
  const double s = std::sin(alpha_2 * kPi / 180.0);
  // With alpha_2 = 0 both directions coincide and the division would fail; k = 0 then makes A, B
  // and T zero for finite forces.
  a.k = s == 0.0 ? 0.0 : 1.0 / (s * s);
  a.sp = std::sin(a.phi);
  a.cp = std::cos(a.phi);
  a.s1 = std::sin(a.phi_1);
  a.c1 = std::cos(a.phi_1);
  a.s2p = std::sin(2.0 * a.phi);
  a.s2p1 = std::sin(2.0 * a.phi_1);
  a.sp1p = std::sin(a.phi_1 + a.phi);
  return a;
}

// Comparing bytes instead of values keeps 0.0 and -0.0 apart and lets a NaN match itself, so
// reused factors are those a fresh calculation would give.
bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The loads of a design point share their directions: the values of the
// directions of the call before are used again.
const Net_Angles& Angles_Of(double alpha_1, double alpha_2) {
  static Net_Angles last;
  static double last_1 = 0.0, last_2 = 0.0;
  // Without this flag a first call with both angles 0.0 would match the start values and get
  // factors that were never calculated.
  static bool known = false;
  if (!known || !Same_Bits(alpha_1, last_1) || !Same_Bits(alpha_2, last_2)) {
    last = Angles_(alpha_1, alpha_2);
    last_1 = alpha_1;
    last_2 = alpha_2;
    known = true;
  }
  // The reference shows the static itself, so a later call with other directions changes what it
  // reads; Terms_ copies its values out first.
  return last;
}

// A belongs to direction 1 but takes the sine and cosine of direction 2, and B the reverse. With
// direction 2 at 90 degrees sp = 1 and cp is about 0, which leaves A = x.
Net_Terms Terms_(double x, double y, double xy, double alpha_1, double alpha_2) {
  const Net_Angles& a = Angles_Of(alpha_1, alpha_2);
  Net_Terms t;
  t.phi_1 = a.phi_1;
  t.phi = a.phi;
  const double k = a.k;
  const double sp = a.sp, cp = a.cp;
  const double s1 = a.s1, c1 = a.c1;
  t.A = k * (x * sp * sp + y * cp * cp - xy * a.s2p);
  t.B = k * (x * s1 * s1 + y * c1 * c1 - xy * a.s2p1);
  t.T = k * (x * s1 * sp + y * c1 * cp - xy * a.sp1p);
  t.P = std::fabs(t.T);
  t.tr = x + y;
  return t;
}

}  // namespace

void Calc_Net_Forces_Baumann(double x, double y, double xy, double alpha_1, double alpha_2,
                             double* pos_1, double* pos_2, double* neg_1, double* neg_2,
                             double* conc_pos, double* conc_neg, int plate_mode) {
  const Net_Terms t = Terms_(x, y, xy, alpha_1, alpha_2);
  if (plate_mode == 0) {
    // Wall, both directions in tension: A = 100, B = 50 and T = 20 on an orthogonal net give 120
    // and 70, and the concrete takes 150 - 190 = -40.
    const double w1 = t.A + t.P, w2 = t.B + t.P;
    if (w1 >= 0.0 && w2 >= 0.0) {
      const double c = t.tr - w1 - w2;
      *pos_1 = *neg_1 = w1;
      *pos_2 = *neg_2 = w2;
      *conc_pos = *conc_neg = c;
      return;
    }
    double v1, v2, rx, ry, rxy;
    // Here A < -P, so A is negative and safe to divide by. Direction 1 gets no steel; A = -100, B
    // = 50 and T = -20 give v2 = 50 + 400 / 100 = 54. The steel force is then taken off the tensor
    // along direction 2. The other branch mirrors this with B.
    if (w1 < 0.0) {
      v1 = 0.0;
      v2 = std::max(t.B + t.T * t.T / std::fabs(t.A), 0.0);
      const double s = std::sin(t.phi), c = std::cos(t.phi);
      rx = x - v2 * c * c;
      ry = y - v2 * s * s;
      rxy = xy - v2 * s * c;
    } else {
      v2 = 0.0;
      v1 = std::max(t.A + t.T * t.T / std::fabs(t.B), 0.0);
      const double s = std::sin(t.phi_1), c = std::cos(t.phi_1);
      rx = x - v1 * c * c;
      ry = y - v1 * s * s;
      rxy = xy - v1 * s * c;
    }
    // Smaller principal value of what the steel leaves. In the example the rest is (-100, -4, 20),
    // so pc = -52 - 52 = -104.
    const double pc =
        (rx + ry) / 2.0 - std::sqrt((rx - ry) * (rx - ry) / 4.0 + rxy * rxy);
    auto along = [&](double psi) {
      const double s = std::sin(psi), c = std::cos(psi);
      return rx * c * c + ry * s * s + 2.0 * rxy * s * c;
    };
    // A direction without steel reports a compression instead of 0, here -104 for direction 1.
    // Callers must therefore expect negative values in the steel outputs of a wall.
    if (v1 < 0.001) v1 = std::min(along(t.phi_1), pc);
    if (v2 < 0.001) v2 = std::min(along(t.phi), pc);
    *pos_1 = *neg_1 = v1;
    *pos_2 = *neg_2 = v2;
    *conc_pos = *conc_neg = pc;
    return;
  }
  // plate: s the term of the smaller magnitude, g the other
  const bool a_small = std::fabs(t.A) <= std::fabs(t.B);
  double s = a_small ? t.A : t.B, g = a_small ? t.B : t.A;
  // Changing both signs makes g the positive, larger term, so one set of cases serves both. T
  // squared and P do not change with the sign.
  const bool negated = g < 0.0;
  if (negated) {
    s = -s;
    g = -g;
  }
  const double P = t.P, T2 = t.T * t.T;
  double sp, gp, sn, gn;
  // When s < -P it is negative, so -T2 / s adds to g and the division cannot meet zero.
  if (s >= -P) {
    sp = s + P;
    gp = g + P;
  } else {
    sp = 0.0;
    gp = g - T2 / s;
  }
  // For the negative face the terms count with opposite sign. Past this test g > P >= 0, so g can
  // be a divisor.
  if (g <= P) {
    sn = P - s;
    gn = P - g;
  } else {
    gn = 0.0;
    sn = std::max(T2 / g - s, 0.0);
  }
  // The sign change exchanged the faces, so they are exchanged back. A = -60, B = 10, T = 20 runs
  // as s = -10, g = 60 and ends with pos 0 and 16.67, neg 80 and 10.
  if (negated) {
    std::swap(sp, sn);
    std::swap(gp, gn);
  }
  *pos_1 = a_small ? sp : gp;
  *pos_2 = a_small ? gp : sp;
  *neg_1 = a_small ? sn : gn;
  *neg_2 = a_small ? gn : sn;
  *conc_pos = t.tr - *pos_1 - *pos_2;
  *conc_neg = t.tr - *neg_1 - *neg_2;
}

void Calc_Net_Forces_EC2(double x, double y, double xy, double alpha_1, double alpha_2,
                         double* pos_1, double* pos_2, double* neg_1, double* neg_2,
                         double* conc_pos, double* conc_neg, int plate_mode) {
  const Net_Terms t = Terms_(x, y, xy, alpha_1, alpha_2);
  const double A = t.A, B = t.B, P = t.P, T2 = t.T * t.T;
  const double w1 = A + P, w2 = B + P;
  const double c = t.tr - w1 - w2;
  // In a wall a sum below zero is replaced by the more compressive difference: A = -100 and P = 20
  // give -120, not -80.
  if (plate_mode == 0) {
    *pos_1 = *neg_1 = w1 >= 0.0 ? w1 : A - P;
    *pos_2 = *neg_2 = w2 >= 0.0 ? w2 : B - P;
    *conc_pos = *conc_neg = c;
    return;
  }
  if (w1 < 0.0) {
    // A is negative here, so the quotient raises B: A = -100, B = 50, T = 20 give 54. With B = -50
    // the result is -46, and neither direction needs steel.
    if (A == 0.0 || B - T2 / A < 0.0) {
      *pos_1 = *pos_2 = 0.0;
    } else {
      *pos_1 = 0.0;
      *pos_2 = B - T2 / A;
    }
  } else if (w2 < 0.0) {
    if (B == 0.0 || A - T2 / B < 0.0) {
      *pos_1 = *pos_2 = 0.0;
    } else {
      *pos_1 = A - T2 / B;
      *pos_2 = 0.0;
    }
  } else {
    *pos_1 = w1;
    *pos_2 = w2;
  }
  *conc_pos = t.tr - *pos_1 - *pos_2;
  // The negative face repeats the scheme with the signs of A, B and the sum reversed. A = -100, B
  // = 50, T = 20 give neg_1 = 100 + 400 / 50 = 108 and neg_2 = 0.
  const double An = -A, Bn = -B;
  if (An + P < 0.0) {
    if (An == 0.0) {
      *neg_1 = *neg_2 = 0.0;
    } else {
      *neg_1 = 0.0;
      *neg_2 = std::max(Bn - T2 / An, 0.0);
    }
  } else if (Bn + P < 0.0) {
    if (Bn == 0.0) {
      *neg_1 = *neg_2 = 0.0;
    } else {
      *neg_1 = std::max(An - T2 / Bn, 0.0);
      *neg_2 = 0.0;
    }
  } else {
    *neg_1 = An + P;
    *neg_2 = Bn + P;
  }
  *conc_neg = -t.tr - *neg_1 - *neg_2;
}

void Calc_Net_Forces_Thuerlimann(double x1, double y1, double xy1, double x2, double y2,
                                 double xy2, double alpha_1, double alpha_2, double* o1,
                                 double* o2, double* o3, double* o4, double* o5, double* o6,
                                 double* o7, double* o8, double* o9, double* o10, double* o11,
                                 double* o12, double* o13, double* o14, double* o15,
                                 double* o16) {
  // Both tensors share the directions, so the second call reuses the stored angle factors. As P is
  // not negative, the maxima below equal A + P and the negated minima P - A: A = 30, P = 10 give
  // 40 and -20.
  const Net_Terms a = Terms_(x1, y1, xy1, alpha_1, alpha_2);
  const Net_Terms b = Terms_(x2, y2, xy2, alpha_1, alpha_2);
  *o1 = a.A + a.P;
  *o2 = a.A - a.P;
  *o3 = std::max(b.A + b.P, b.A - b.P);
  *o4 = a.B + a.P;
  *o5 = a.B - a.P;
  *o6 = std::max(b.B + b.P, b.B - b.P);
  *o7 = a.A + a.P;
  *o8 = a.A - a.P;
  *o9 = -std::min(b.A + b.P, b.A - b.P);
  *o10 = a.B + a.P;
  *o11 = a.B - a.P;
  *o12 = -std::min(b.B + b.P, b.B - b.P);
  *o13 = a.tr - (a.A + a.P) - (a.B + a.P);
  *o14 = b.tr - (b.A + b.P) - (b.B + b.P);
  *o15 = a.tr - (a.A - a.P) - (a.B - a.P);
  *o16 = -(b.tr - (b.A - b.P) - (b.B - b.P));
}

namespace {

struct Membrane_Angle {
  double s, c, s2;  // sin and cos of the angle, sin of twice the angle
};

Membrane_Angle Membrane_Angle_(double angle) {
  while (angle < 0.0) angle += 360.0;
  // The quarter turn lets the formula for A serve here: angle 0 becomes 90 degrees and yields x,
  // angle 90 yields y.
  const double th = angle * kPi / 180.0 + kPi / 2.0;
  return {std::sin(th), std::cos(th), std::sin(2.0 * th)};
}

}  // namespace

// Equals x cos² + y sin² + xy sin(2 angle). For (100, 50, 20) at 45 degrees this is 50 + 25 + 20 =
// 95.
void Transform_Membrane_Forces(double* out, double x, double y, double xy, double angle) {
  // The normal force and the moment of a load come in the same direction
  // one after the other: the values of the angle of the call before are used
  // again.
  static Membrane_Angle last;
  static double last_angle = 0.0;
  static bool known = false;
  if (!known || !Same_Bits(angle, last_angle)) {
    last = Membrane_Angle_(angle);
    last_angle = angle;
    known = true;
  }
  const double s = last.s, c = last.c;
  *out = x * s * s + y * c * c - xy * last.s2;
}

// The matrix is stored by columns, three values each for x, y and xy. With a and b as the angles
// of directions 1 and 2 from x, the rows give A, B and -T; equal angles give a zero matrix.
void Build_Skew_Net_Matrix(double a, double b, double* m) {
  const double s = std::sin(b - a);
  const double k = s == 0.0 ? 0.0 : 1.0 / (s * s);
  const double kn = -k;
  const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
  m[0] = k * sb * sb;
  m[1] = k * sa * sa;
  m[2] = kn * sa * sb;
  m[3] = k * cb * cb;
  m[4] = k * ca * ca;
  m[5] = kn * ca * cb;
  m[6] = kn * std::sin(2.0 * b);
  m[7] = kn * std::sin(2.0 * a);
  m[8] = k * std::sin(a + b);
}

// The third row is returned as a magnitude, which removes the sign of T and makes f3 equal to P.
void Apply_Skew_Net_Matrix(const double* m, double x, double y, double xy, double* f1,
                           double* f2, double* f3) {
  *f1 = m[0] * x + m[3] * y + m[6] * xy;
  *f2 = m[1] * x + m[4] * y + m[7] * xy;
  *f3 = std::fabs(m[2] * x + m[5] * y + m[8] * xy);
}

// Takes two triples: c is added to and subtracted from a and b, f likewise for d and e. Note the
// output order: a = 100, b = 50, c = 20 fill o1, o2, o5, o6 with 120, 80, 70, 30.
void Combine_Net_Forces(double a, double b, double c, double d, double e, double f, double* o1,
                        double* o2, double* o3, double* o4, double* o5, double* o6, double* o7,
                        double* o8) {
  *o1 = a + c;
  *o2 = a - c;
  *o3 = d + f;
  *o4 = d - f;
  *o5 = c + b;
  *o6 = b - c;
  *o7 = f + e;
  *o8 = e - f;
}
