// Stresses at the result points of the current profile.
#include "steel/profile_stresses.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "thickwall/profile_record.hpp"

namespace {

// Components of a vector in axes turned by the angle of c and s. Both results need both old
// values, hence the temporaries: (1, 0) with c = 0, s = 1 becomes (0, -1).
void Rotate(double& a1, double& a2, double c, double s) {
  const double r1 = a1 * c + a2 * s, r2 = a2 * c - a1 * s;
  a1 = r1;
  a2 = r2;
}

void Resultant_Shear(double& V1, double& V2, double& T) {
  // V2 must be formed before V1 is cleared: 3 and 4 become 0 and 5. The signs of the shear forces
  // and of T are lost here.
  V2 = std::sqrt(V1 * V1 + V2 * V2);
  V1 = 0.0;
  T = std::fabs(T);
}

// The mode table; mode 4 needs the record's principal values.
void Apply_Mode(double& N, double& V1, double& V2, double& T, double& M1, double& M2, double& Tw, double& B,
                double c, double s, int mode, bool with_mode_4) {
  switch (mode) {
    case 1:
    case 3: break;
    case 2:
      Rotate(V1, V2, c, s);
      Rotate(M1, M2, c, s);
      break;
    case 4: {
      const Profile_Record& p = Current_Profile();
      // Leaving the switch here keeps the forces as given, which also happens for a stored angle
      // of at most 0.001.
      if (!with_mode_4 || std::fabs(p.alpha_stored) <= 0.001) break;
      // A zero I_m gives q = 0 instead of a division by zero. The formulas below then reduce to
      // the plain rotation of (M1, 0) and (0, V2); the incoming M2 and V1 are not used.
      const double q = p.I_m != 0.0 ? -p.I_mn / p.I_m : 0.0;
      const double m = M1, v = V2;
      M1 = m * (c + q * s);
      M2 = m * (q * c - s);
      V1 = v * (s - q * c);
      V2 = v * (c + q * s);
      break;
    }
    case 5: Resultant_Shear(V1, V2, T); break;
    case 6:
      Rotate(M1, M2, c, s);
      Resultant_Shear(V1, V2, T);
      break;
    case 7:
      M1 = std::sqrt(M1 * M1 + M2 * M2);
      M2 = 0.0;
      Resultant_Shear(V1, V2, T);
      break;
    // Mode 0, left behind by Clear_Profile_Stress_Tables, ends here, so a cleared profile yields
    // zero stresses.
    default: N = V1 = V2 = T = M1 = M2 = Tw = B = 0.0; break;
  }
}

// Strict comparisons keep the earlier point on equal values. One test excludes the other because
// lo and hi start from the same point, so lo never exceeds hi.
void Extreme(double value, int p, double& lo, int& lo_pt, double& hi, int& hi_pt) {
  if (value < lo) {
    lo = value;
    lo_pt = p;
  } else if (value > hi) {
    hi = value;
    hi_pt = p;
  }
}

// On equal magnitudes the maximum wins: lo = -5 at point 0 and hi = 5 at point 3 give 5 at point
// 3.
void Abs_Extreme(double lo, int lo_pt, double hi, int hi_pt, double& abs, int& abs_pt) {
  if (std::fabs(hi) >= std::fabs(lo)) {
    abs = std::fabs(hi);
    abs_pt = hi_pt;
  } else {
    abs = std::fabs(lo);
    abs_pt = lo_pt;
  }
}

}  // namespace

// The forces are copies, so what the stress mode does to them stays inside this call. Without
// result points the extremes are zeroed and the per-point results are left alone.
int Calc_Profile_Stresses(double N, double V1, double V2, double T, double M1, double M2, double Tw, double B) {
  Profile_Record& p = Current_Profile();
  // Point 0 seeds the extremes below, and Extreme writes an index only when a later point goes
  // beyond it, so the indices must start at 0.
  p.sig_min_pt = p.sig_max_pt = p.tau_min_pt = p.tau_max_pt = p.sv_min_pt = p.sv_max_pt = 0;
  p.sig_absmax_pt = p.tau_absmax_pt = p.sv_absmax_pt = 0;
  const int n = p.n_result_points < kProfileMaxPoints ? p.n_result_points : kProfileMaxPoints;
  if (n < 1) {
    p.sig_min = p.sig_max = p.tau_min = p.tau_max = p.sv_min = p.sv_max = 0.0;
    p.sig_absmax = p.tau_absmax = p.sv_absmax = 0.0;
    return 0;
  }
  Apply_Mode(N, V1, V2, T, M1, M2, Tw, B, p.cos_alpha, p.sin_alpha, p.stress_mode, true);
  for (int i = 0; i < n; ++i) {
    const double sigma = N * p.sig_N[i] + M1 * p.sig_M1[i] + M2 * p.sig_M2[i] + B * p.sig_B[i];
    const double tau = V1 * p.tau_V1[i] + V2 * p.tau_V2[i] + T * p.tau_T[i] + Tw * p.tau_W[i];
    p.res_sigma[i] = sigma;
    p.res_tau[i] = tau;
    // Von Mises equivalent stress: sigma = 10 and tau = 5 give the root of 175, about 13.23.
    p.res_sv[i] = std::sqrt(sigma * sigma + 3.0 * tau * tau);
  }
  p.sig_min = p.sig_max = p.res_sigma[0];
  p.tau_min = p.tau_max = p.res_tau[0];
  p.sv_min = p.sv_max = p.res_sv[0];
  for (int i = 1; i < n; ++i) {
    Extreme(p.res_sigma[i], i, p.sig_min, p.sig_min_pt, p.sig_max, p.sig_max_pt);
    Extreme(p.res_tau[i], i, p.tau_min, p.tau_min_pt, p.tau_max, p.tau_max_pt);
    Extreme(p.res_sv[i], i, p.sv_min, p.sv_min_pt, p.sv_max, p.sv_max_pt);
  }
  Abs_Extreme(p.sig_min, p.sig_min_pt, p.sig_max, p.sig_max_pt, p.sig_absmax, p.sig_absmax_pt);
  Abs_Extreme(p.tau_min, p.tau_min_pt, p.tau_max, p.tau_max_pt, p.tau_absmax, p.tau_absmax_pt);
  Abs_Extreme(p.sv_min, p.sv_min_pt, p.sv_max, p.sv_max_pt, p.sv_absmax, p.sv_absmax_pt);
  return 0;
}

int Calc_Profile_Stresses_7(double N, double V1, double V2, double T, double M1, double M2, double B) {
  return Calc_Profile_Stresses(N, V1, V2, T, M1, M2, 0.0, B);
}

int Transform_Profile_Forces(double& N, double& V1, double& V2, double& T, double& M1, double& M2, double& Tw,
                             double& B, double angle, int mode) {
  // The false flag keeps mode 4 from using the current profile, so the result depends on the
  // arguments alone.
  Apply_Mode(N, V1, V2, T, M1, M2, Tw, B, std::cos(angle), std::sin(angle), mode, false);
  return 1;
}

int Get_Part_Edge_Stresses(int k, double* c_t, double* stress_1, double* stress_2) {
  return Get_Part_Edge_Stresses_Of(Current_Profile(), k, c_t, stress_1, stress_2);
}

int Get_Part_Edge_Stresses_Of(const Profile_Record& p, int k, double* c_t, double* stress_1, double* stress_2) {
  double ct = 0.0, s1 = 0.0, s2 = 0.0;
  int code = -2;
  // An index outside the lines keeps code -2, and the outputs then become zero.
  if (k >= 0 && k < p.n_result_lines && k < kProfileMaxLines) code = p.line_support[k];
  if (code != -2) {
    // An invalid point number counts as zero stress. The factor 10 turns kN/cm² into N/mm².
    const auto at = [&p](int pt) { return pt >= 0 && pt < kProfileMaxPoints ? 10.0 * p.res_sigma[pt] : 0.0; };
    const double sa = at(p.line_end_points[k][0]), se = at(p.line_end_points[k][1]);
    const double fa = p.line_part_cut[k][0], fe = p.line_part_cut[k][1];
    if (fa != 0.0 || fe != 0.0) {
      // The cuts are fractions of the line, measured from each end. With sa = 100, se = 200, fa =
      // 0.1 and fe = 0.2 the edges get 110 and 180.
      s1 = (1.0 - fa) * sa + fa * se;
      s2 = (1.0 - fe) * se + fe * sa;
    } else {
      s1 = sa;
      s2 = se;
    }
    ct = std::fmax(p.line_c_t[k], 1.0);
  }
  if (c_t) *c_t = ct;
  if (stress_1) *stress_1 = s1;
  if (stress_2) *stress_2 = s2;
  return code;
}

int Shift_Forces_To_Section_Axes(int, int, double y_r, double z_r, double e, double angle, double y_s,
                                 double z_s, double y_m, double z_m, double& N, double& V1, double& V2,
                                 double& T, double& M1, double& M2, double&, double& B) {
  // The lever arms are taken in the unrotated axes, so the rotation has to come last. B is
  // corrected with M1 and M2 before N times the centroid offset is added to them.
  const double dym = y_m - y_r, dzm = z_m - z_r, dys = y_s - y_r, dzs = z_s - z_r;
  if (dym != 0.0) {
    T -= V2 * dym;
    B -= dym * M1;
  }
  if (dzm != 0.0) {
    T += V1 * dzm;
    B -= dzm * M2;
  }
  if (e != 0.0) B += e * N;
  if (dys != 0.0) M2 += dys * N;
  if (dzs != 0.0) M1 -= dzs * N;
  if (angle != 0.0) {
    const double c = std::cos(angle), s = std::sin(angle);
    Rotate(M1, M2, c, s);
    Rotate(V1, V2, c, s);
  }
  return 0;
}

int Shift_Forces_From_Section_Axes(int, int, double y_r, double z_r, double e, double angle, double y_s,
                                   double z_s, double y_m, double z_m, double& N, double& V1, double& V2,
                                   double& T, double& M1, double& M2, double&, double& B) {
  // Undoes Shift_Forces_To_Section_Axes step by step in reverse order. B needs the moments already
  // freed of their N share, and T the shear forces already turned back.
  const double dym = y_m - y_r, dzm = z_m - z_r, dys = y_s - y_r, dzs = z_s - z_r;
  if (angle != 0.0) {
    const double c = std::cos(-angle), s = std::sin(-angle);
    Rotate(M1, M2, c, s);
    Rotate(V1, V2, c, s);
  }
  if (dzs != 0.0) M1 += dzs * N;
  if (dys != 0.0) M2 -= dys * N;
  if (e != 0.0) B -= e * N;
  if (dzm != 0.0) {
    B += dzm * M2;
    T -= V1 * dzm;
  }
  if (dym != 0.0) {
    B += dym * M1;
    T += V2 * dym;
  }
  return 0;
}

int Clear_Profile_Stress_Tables() {
  Profile_Record& p = Current_Profile();
  p.stress_mode = 0;
  p.n_result_lines = p.n_result_stations = p.n_result_points = 0;
  // The fill relies on the member order of the record: a field declared after alpha_stored is
  // cleared with it, one declared before must be reset by name.
  char* from = reinterpret_cast<char*>(&p.alpha_stored);
  std::memset(from, 0, reinterpret_cast<char*>(&p + 1) - from);
  // Set after the fill, as the cosine of a zero angle.
  p.cos_alpha = 1.0;
  return 0;
}
