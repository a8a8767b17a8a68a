// Results of a computed thick-walled section along its lines and at points:
// unit normal stresses for a load point and turned axes, shear flows and
// stresses, warping, their extremes over stations, and the eight unit
// stresses of a point.

#include <cmath>
#include <cstring>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"

namespace {

// Linear between the nodes, with u = −1 at node a and +1 at node e. For t_a = 10, t_e = 14 and u =
// 0.5 it gives (0.5 · 10 + 1.5 · 14) / 2 = 13.
double Thickness_At(const DWQB_Line* l, double u) { return ((1 - u) * l->t_a + (1 + u) * l->t_e) / 2; }

// Carries the pole and the choice between warping and warping stresses through the untyped user
// pointer of Station_Extremes.
struct Warping_Pole {
  int stress;
  int sys_pole;
  double y_pole, z_pole;
};

// Adapter with the signature of DWQB_Station_Values; v must have room for five values.
void Warping_Station(const DWQB_Line* line, double u, double* v, void* user) {
  const auto* w = static_cast<const Warping_Pole*>(user);
  if (w->stress)
    Get_DWQB_Line_Warping_Stresses(line, u, w->sys_pole, w->y_pole, w->z_pole, v);
  else
    Get_DWQB_Line_Warping(line, u, w->sys_pole, w->y_pole, w->z_pole, v);
}

int Warping_Extremes(int stress, int sys_pole, double y_pole, double z_pole, int stations, double* lo, double* hi) {
  Warping_Pole w{stress, sys_pole, y_pole, z_pole};
  return Station_Extremes(Warping_Station, &w, stations, lo, hi);
}

}  // namespace

// An unknown system returns 0 but still hands the coordinates back unchanged. While the section
// values are not set, systems 1 and 2 shift by nothing and still return 1, so the result alone
// does not show that a computed section exists.
int Convert_DWQB_Point(int system, double y, double z, double* out_y, double* out_z) {
  double py = y, pz = z;
  int ok = 1;
  if (system == 1) {
    if (const double* e = DWQB_Section_Extended()) py += e[1], pz += e[2];
  } else if (system == 2) {
    if (const double* sc = DWQB_Section_Shear_Centre()) py += sc[0], pz += sc[1];
  } else if (system != 0) {
    ok = 0;
  }
  if (out_y) *out_y = py;
  if (out_z) *out_z = pz;
  return ok;
}

// Angles are in radians. Systems other than 0 and 1 pass the angle through and return 0.
int Convert_DWQB_Angle(int system, double angle, double* out) {
  double a = angle;
  int ok = 1;
  if (system == 1) {
    if (const double* e = DWQB_Section_Extended()) a += e[11];
  } else if (system != 0) {
    ok = 0;
  }
  if (out) *out = a;
  return ok;
}

// Works in three steps: both points are moved to the centroid, turned into the principal axes
// where the two bending terms separate, and the moment factors are then turned to the requested
// axes. Without section values it returns 1 with all factors 0.
int Calc_DWQB_Normal_Factors(double y, double z, int sys_load, double y_load, double z_load, int sys_angle,
                             double angle, double* c) {
  if (!c) return 0;
  c[0] = c[1] = c[2] = 0.0;
  const double* e = DWQB_Section_Extended();
  if (!e) return 1;
  const double A = e[0], ys = e[1], zs = e[2], alpha = e[11], I1 = e[12], I2 = e[13];
  double yl, zl;
  Convert_DWQB_Point(sys_load, y_load, z_load, &yl, &zl);
  // After this the angle counts from the model axes. An angle of 0 from a principal angle of 0.3
  // becomes 0.3, phi is then 0 and the last turn falls away.
  if (sys_angle == 1) angle += alpha;
  double eta_l = yl - ys, zeta_l = zl - zs, eta = y - ys, zeta = z - zs;
  const double phi = angle - alpha;
  if (alpha != 0.0) {
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    // The old eta values are saved because the zeta formulas need them after eta has been
    // overwritten.
    const double t = eta, tl = eta_l;
    eta = t * ca + zeta * sa, zeta = zeta * ca - t * sa;
    eta_l = tl * ca + zeta_l * sa, zeta_l = zeta_l * ca - tl * sa;
  }
  // A term whose area or second moment is 0 is left out, so the factors stay finite.
  double cN = A != 0.0 ? 1.0 / A : 0.0, c1 = 0.0, c2 = 0.0;
  if (I1 != 0.0) c1 = zeta / I1, cN -= zeta_l * c1;
  if (I2 != 0.0) c2 = -eta / I2, cN += eta_l * c2;
  c[0] = cN, c[1] = c1, c[2] = c2;
  // The factors turn like the moment axes: at phi = π/2, c[1] becomes c2 and c[2] becomes −c1.
  if (phi != 0.0) {
    const double cp = std::cos(phi), sp = std::sin(phi);
    c[1] = c1 * cp + c2 * sp;
    c[2] = -c1 * sp + c2 * cp;
  }
  return 1;
}

int Get_DWQB_Normal_Factor_Extremes(int sys_load, double y_load, double z_load, int sys_angle, double angle,
                                    double* smallest, double* largest) {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  DWQB_Stress_Extremes c{0, sys_load, sys_angle, y_load, z_load, angle, lo, hi};
  DWQB_Visitor v{};
  v.line = Outline_Stress_Extremes;
  v.line_user = &c;
  // Without a result tree no line is visited, and the zeros set above are what the caller
  // receives.
  Visit_DWQB_Results(&v);
  for (int k = 0; k < 3; ++k) {
    if (smallest) smallest[k] = lo[k];
    if (largest) largest[k] = hi[k];
  }
  return 1;
}

// Any sys_angle other than 1 is taken as an angle from the model axes. The last argument 0 asks
// for flows; Get_DWQB_Line_Stresses makes the same call with 1. r receives five values.
int Get_DWQB_Line_Flows(const DWQB_Line* line, double u, int sys_angle, double angle, double* r) {
  if (!line || !r) return 0;
  return Get_Line_Shear_Flows(line, sys_angle == 1 ? 1 : 0, r, u, angle, 0);
}

int Get_DWQB_Line_Stresses(const DWQB_Line* line, double u, int sys_angle, double angle, double* r) {
  if (!line || !r) return 0;
  return Get_Line_Shear_Flows(line, sys_angle == 1 ? 1 : 0, r, u, angle, 1);
}

int Get_DWQB_Line_Warping(const DWQB_Line* line, double u, int sys_pole, double y_pole, double z_pole, double* r) {
  if (!line || !r) return 0;
  double yp, zp;
  Convert_DWQB_Point(sys_pole, y_pole, z_pole, &yp, &zp);
  return Get_Line_Warping_Values(line, 0, r, u, yp, zp, 0);
}

// The pole arguments are ignored and exist only so that the parameter list matches
// Get_DWQB_Line_Warping.
int Get_DWQB_Line_Warping_Stresses(const DWQB_Line* line, double u, int, double, double, double* r) {
  if (!line || !r) return 0;
  return Get_Line_Warping_Values(line, 0, r, u, 0.0, 0.0, 1);
}

int Get_DWQB_Flow_Extremes(int sys_angle, double angle, int stations, double* smallest, double* largest) {
  // Note the argument order: the angle stands between the two result arrays.
  return Sum_Line_Stations(sys_angle == 1 ? 1 : 0, stations, smallest, angle, largest, 0);
}

int Get_DWQB_Stress_Extremes(int sys_angle, double angle, int stations, double* smallest, double* largest) {
  return Sum_Line_Stations(sys_angle == 1 ? 1 : 0, stations, smallest, angle, largest, 1);
}

int Get_DWQB_Warping_Extremes(int sys_pole, double y_pole, double z_pole, int stations, double* smallest,
                              double* largest) {
  return Warping_Extremes(0, sys_pole, y_pole, z_pole, stations, smallest, largest);
}

int Get_DWQB_Warping_Stress_Extremes(int sys_pole, double y_pole, double z_pole, int stations, double* smallest,
                                     double* largest) {
  return Warping_Extremes(1, sys_pole, y_pole, z_pole, stations, smallest, largest);
}

// Input values and converted points are stored first, then each group of unit stresses is filled
// unless its flag excludes it. What is not computed stays 0 from the memset.
// Calc_DWQB_Point_Stresses later combines the record with forces.
int Calc_DWQB_Point_Stress(std::int32_t line_id, double y, double z, std::int32_t flags, int sys_load,
                           double y_load, double z_load, int sys_angle, double angle, int sys_pole, double y_pole,
                           double z_pole, DWQB_Point_Stress* out) {
  if (!out) return 0;
  const DWQB_Line* l = Find_DWQB_Line(line_id);
  std::memset(out, 0, sizeof *out);
  out->flags = flags;
  out->line_id = line_id;
  out->y = y, out->z = z;
  out->sys_load = sys_load, out->sys_angle = sys_angle, out->sys_pole = sys_pole;
  out->y_load = y_load, out->z_load = z_load, out->angle = angle;
  out->y_pole = y_pole, out->z_pole = z_pole;
  Convert_DWQB_Point(sys_load, y_load, z_load, &out->y_load_abs, &out->z_load_abs);
  Convert_DWQB_Point(sys_pole, y_pole, z_pole, &out->y_pole_abs, &out->z_pole_abs);
  const std::int32_t all = kPointNoNormal | kPointNoShear | kPointNoWarping;
  // An unknown line is a failure only if some stress was asked for; with all three flags set there
  // was nothing to compute.
  if (!l) return (flags & all) == all ? 1 : 0;

  if (!(flags & kPointNoNormal) && !(l->result && l->result->kind == kResultLineAside))
    Calc_DWQB_Normal_Factors(y, z, sys_load, y_load, z_load, sys_angle, angle, out->unit);
  if ((flags & kPointNoShear) && (flags & kPointNoWarping)) return 1;

  double u, v;
  _Geometry_Params(y, z, &l->geometry, &u, &v);
  // A point outside the wall is treated as lying on its nearer face. Only v is limited; u keeps
  // the value found.
  v = v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);
  out->u = u, out->v = v;
  out->t = Thickness_At(l, u);
  out->inv_t = out->t != 0.0 ? 1.0 / out->t : 0.0;
  const DWQB_Calc_State& calc = DWQB_Calc();
  if (!(flags & kPointNoShear)) {
    double e[5];
    Get_DWQB_Line_Stresses(l, u, sys_angle, angle, e);
    out->unit[3] = e[0];
    out->unit[4] = e[1];
    // A prescribed I_T replaces the computed one in the torsion share. e[4] is 1 / t, so the
    // quotient equals v · t / I_T: t = 10 and I_T = 5000 give v / 500. The share changes sign with
    // v, while the circulating part e[2] is the same across the wall.
    if ((calc.flags & 0x04u) && calc.given.I_T > 0.0)
      out->unit[5] = e[2] - (calc.given.I_T * e[4] != 0.0 ? v / (calc.given.I_T * e[4]) : 0.0);
    else
      out->unit[5] = e[2] - v * e[3];
  }
  if (!(flags & kPointNoWarping)) {
    double w[5], ws[5];
    Get_DWQB_Line_Warping(l, u, sys_pole, y_pole, z_pole, w);
    Get_DWQB_Line_Warping_Stresses(l, u, sys_pole, y_pole, z_pole, ws);
    out->omega = w[0];
    out->unit[6] = ws[0];
    out->unit[7] = ws[3];
    // A prescribed I_w replaces the computed value in the normal stress only; unit[7] keeps its
    // value.
    if ((calc.flags & 0x08u) && calc.given.I_w > 0.0) out->unit[6] = out->omega / calc.given.I_w;
  }
  return 1;
}

// f holds eight forces in the order of unit. The third result is the von Mises stress: σ = 100 and
// τ = 50 give √(10000 + 7500) ≈ 132.3.
int Calc_DWQB_Point_Stresses(const DWQB_Point_Stress* p, const double* f, double* r) {
  if (!p || !f || !r) return 0;
  double s = 0.0, t = 0.0;
  const double* u = p->unit;
  if (!(p->flags & kPointNoNormal)) s = u[0] * f[0] + u[1] * f[1] + u[2] * f[2];
  if (!(p->flags & kPointNoShear)) t = u[3] * f[3] + u[4] * f[4] + u[5] * f[5];
  if (!(p->flags & kPointNoWarping)) s += u[6] * f[6], t += u[7] * f[7];
  r[0] = s;
  r[1] = t;
  r[2] = std::sqrt(s * s + 3 * t * t);
  return 1;
}

int Get_DWQB_Line_Code(std::int32_t line_id, std::int32_t* sign) {
  const DWQB_Line* l = Find_DWQB_Line(line_id);
  if (!l) {
    if (sign) *sign = 0;
    return 0;
  }
  DWQB_Shear_Search s{l, 0, 1};
  DWQB_Visitor v{};
  v.shear_line = Get_Shear_Line_Code;
  v.shear_user = &s;
  // The callback stops the visit at the wanted line, so a false return here is the normal case and
  // is not checked.
  Visit_DWQB_Results(&v);
  if (sign) *sign = s.sign;
  return s.code;
}

int Get_DWQB_Line_Kind(const DWQB_Line* line) { return line ? line->kind : 0; }
