// Design shear resistance of a web without shear reinforcement.

#include <algorithm>
#include <cmath>

#include "annex/designation.hpp"
#include "material/material_values.hpp"
#include "rcdesign/shear_design.hpp"

// Lengths are in mm and stresses in N/mm², with compression negative; the result is in kN and not
// below 0. d and b_w must not be zero. flags may be null.
double Calc_VRdc(const Material_Set* ms, int32_t with_v_min, double d, double b_w, double a_sl,
                 double sigma_cp, double factor, int32_t* flags) {
  if (flags) *flags = 0;
  double rho_l = a_sl / (b_w * d);
  rho_l = std::clamp(rho_l, 0.0, 0.02);

  const Concrete_Entry& c = ms->concrete[0];
  if (ms->onorm) {
    const double tau_rd = Tau_Rd_Oenorm(c.class_index, c.fck);
    // This branch returns before factor, eta1 and the minimum resistance are applied.
    const double v = (tau_rd * (1.2 + 40.0 * rho_l) - 0.15 * sigma_cp) * b_w * d * 0.001;
    return std::max(v, 0.0);
  }

  const NA_EC2_Block* na = ms->ec2;
  const double gamma_c = ms->gamma_c;
  const bool en = ms->en1992_1_1 || ms->en1992_2;
  const int edition = Get_DIN_1045_1_Edition();
  double c_rd, k1, kappa;
  int form;
  if (ms->en1992_2) {
    c_rd = na->c_rdc_br / gamma_c;
    k1 = na->k1_shear_br;
    kappa = na->v_min_br;
    form = na->opt_v_min_br;
  } else {
    k1 = na->k1_shear;
    kappa = na->v_min;
    form = na->opt_v_min;
    if (ms->en1992_1_1 || edition == 0)
      c_rd = na->c_rdc / gamma_c;
    else
      c_rd = 0.1;
  }
  // Must follow the choice above, since it overwrites the normal concrete values.
  if (c.lightweight) {
    k1 = na->k_l1;
    kappa = na->v_lmin;
    form = na->opt_v_lmin;
    if (!(edition != 0 && !ms->en1992_1_1)) c_rd = na->c_lrdc / gamma_c;
  }

  const double ratio = 200.0 / d;
  // Depths under 200 mm get the cap of 2; d = 500 gives 1 + 0.632 = 1.632.
  const double k = ratio > 1.0 ? 2.0 : std::min(1.0 + std::sqrt(ratio), 2.0);
  double v = c_rd * k * std::pow(100.0 * rho_l * c.fck, 1.0 / 3.0);

  if (with_v_min) {
    double v_min;
    if (en) {
      // Form 1 takes kappa as the finished stress, without gamma_c or depth factor.
      v_min = form == 1 ? kappa : (kappa / gamma_c) * k * std::sqrt(k * c.fck);
    } else if (edition != 0) {
      v_min = (0.0525 / gamma_c) * k * std::sqrt(k * c.fck);
    } else {
      double kappa1;
      if (d <= 600.0)
        kappa1 = 0.0525;
      else if (d >= 800.0)
        kappa1 = 0.0375;
      else
        kappa1 = 0.0525 - (d - 600.0) * 0.000075;
      // Between 600 and 800 mm kappa1 is interpolated, so d = 700 gives 0.045.
      v_min = (kappa1 / gamma_c) * std::sqrt(k * k * k * c.fck);
    }
    // Both values are compared before eta1 and the axial stress are applied, so the flag tells
    // which one governs, even if the result is later cut to 0.
    if (v_min > v) {
      v = v_min;
      if (flags) *flags = 0x10000;
    }
  }

  const double result = (v * c.eta1 - k1 * sigma_cp) * b_w * d * 0.001 * factor;
  return std::max(result, 0.0);
}
