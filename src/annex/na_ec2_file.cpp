// Body of the "#EC2" section of a national-annex set file.

#include <cstdint>
#include <cstdlib>

#include "annex/na_ec2_block.hpp"
#include "annex/section_key.hpp"

namespace {

// Version the writer stores.
constexpr int kEC2BodyVersion = 18;

bool Read_Doubles_(std::FILE* f, double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Read_Annex_Double(f, v + i)) return false;
  return true;
}

// Reads a value whose token the version decides to keep or to skip.
bool Read_Double_Or_Skip(std::FILE* f, double* v, bool keep) {
  double x = 0;
  if (!Read_Annex_Double(f, &x)) return false;
  if (keep) *v = x;
  return true;
}

// Reads the body; false as soon as a token does not read.  *version_read
// receives the version of the body once line 8 has been read.
bool Read_Body_(std::FILE* f, NA_EC2_Block* b, int* version_read) {
  // Line 1.
  int32_t* line1_ints[] = {&b->opt_k2,      &b->opt_k4,   &b->opt_as_min_beam,
                           &b->opt_v_min,   &b->opt_nu_shear, &b->opt_v_lmin,
                           &b->opt_nu_l,    &b->opt_nu1,  &b->opt_rho_w_min};
  for (int32_t* p : line1_ints)
    if (!Read_Annex_Int(f, p)) return false;
  double* line1_doubles[] = {&b->dc_dev, &b->dc_dur_st, &b->dc_dur_add, &b->gamma_f_fat,
                             &b->alpha_ct};
  for (double* p : line1_doubles)
    if (!Read_Annex_Double(f, p)) return false;

  // Line 2.
  double* line2[] = {&b->as_min_beam, &b->rho_w_min, &b->cot_theta_fz, &b->cot_theta_fd,
                     &b->k_red[0],    &b->k_red[1],  &b->k_red[2],     &b->k_red[3]};
  for (double* p : line2)
    if (!Read_Annex_Double(f, p)) return false;

  // Line 3.
  double* line3[] = {&b->k_red[4], &b->k_red[5],  &b->nu_torsion, &b->c_rdc,  &b->v_min,
                     &b->k1_shear, &b->nu_shear,  &b->c_lrdc,     &b->v_lmin, &b->k_l1};
  for (double* p : line3)
    if (!Read_Annex_Double(f, p)) return false;

  // Line 4; its fourth value (aux_value_2) is set aside as a text token,
  // because version 12 holds something else there.
  char aux_token[64];
  if (!Read_Annex_Double(f, &b->nu_l) || !Read_Annex_Double(f, &b->cot_theta_min) ||
      !Read_Annex_Double(f, &b->cot_theta_max))
    return false;
  if (std::fscanf(f, "%63s", aux_token) != 1) return false;
  double* line4[] = {&b->nu1, &b->alpha_cw, &b->k_flange, &b->k1_fat, &b->k3_crack,
                     &b->k4_crack};
  for (double* p : line4)
    if (!Read_Annex_Double(f, p)) return false;

  // Lines 5 to 7.
  for (int i = 0; i < 4; ++i)
    if (!Read_Annex_Double(f, &b->c_rough[i]) || !Read_Annex_Double(f, &b->mu_rough[i])) return false;
  if (!Read_Doubles_(f, b->c_min_dur, 12)) return false;
  if (!Read_Doubles_(f, b->dc_dur_gamma, 12)) return false;

  // Line 8: the version.
  int32_t v = 0;
  if (!Read_Annex_Int(f, &v)) return false;
  *version_read = v;
  const bool v12 = (v == 12);

  if (!v12) {
    char* end = nullptr;
    double x = std::strtod(aux_token, &end);
    if (end == aux_token) return false;
    b->aux_value_2 = x;
  }

  if (v >= 1) {  // line 9
    if (!Read_Annex_Int(f, &b->opt_nu1_l) || !Read_Annex_Double(f, &b->nu1_l) ||
        !Read_Double_Or_Skip(f, &b->aux_value_1, !v12))
      return false;
  }
  if (v >= 2) {  // line 10
    if (!Read_Annex_Int(f, &b->opt_as_min_col) || !Read_Annex_Double(f, &b->as_min_col) ||
        !Read_Annex_Int(f, &b->opt_as_vmin_wall) || !Read_Annex_Double(f, &b->as_vmin_wall))
      return false;
  }
  if (v >= 3) {  // line 11
    if (!Read_Annex_Int(f, &b->opt_conductivity) || !Read_Annex_Double(f, &b->conductivity_x) ||
        !Read_Annex_Int(f, &b->rebar_class_fire))
      return false;
  }
  if (v >= 4 && !Read_Doubles_(f, b->k_defl, 5)) return false;  // line 12
  if (v >= 5) {                                                  // line 13
    if (!Read_Annex_Double(f, &b->alpha_cc) || !Read_Annex_Double(f, &b->alpha_cc_pl) ||
        !Read_Annex_Double(f, &b->alpha_ct_pl))
      return false;
  }
  if (v >= 6 && !Read_Annex_Double(f, &b->k_p)) return false;  // line 14
  if (v >= 7) {
    // Line 15.
    if (!Read_Annex_Double(f, &b->beta1) || !Read_Annex_Double(f, &b->nu_l_torsion) ||
        !Read_Annex_Double(f, &b->k1_spacing) || !Read_Annex_Double(f, &b->beta2) ||
        !Read_Double_Or_Skip(f, &b->gamma_c_sls, !v12) ||
        !Read_Double_Or_Skip(f, &b->gamma_s_sls, !v12) ||
        !Read_Annex_Double(f, &b->as_min_col_low) || !Read_Annex_Double(f, &b->as_min_beam_low))
      return false;
    // Line 16.
    for (int i = 0; i < 4; ++i)
      if (!Read_Annex_Double(f, &b->gamma_c[i]) || !Read_Annex_Double(f, &b->gamma_s[i])) return false;
    // Lines 17 to 19.
    if (!Read_Annex_Int(f, &b->aux_option) || !Read_Annex_Int(f, &b->variant)) return false;
    if (!Read_Doubles_(f, b->nu_rough, 4)) return false;
    if (!Read_Annex_Double(f, &b->alpha_lcc) || !Read_Annex_Double(f, &b->alpha_lct)) return false;
  }
  if (v >= 8) {  // line 20
    if (!Read_Annex_Int(f, &b->hsc_class_fire) || !Read_Annex_Double(f, &b->k_fire_col)) return false;
  }
  if (v >= 9 && !Read_Annex_Double(f, &b->gamma_ce)) return false;   // line 21
  if (v >= 10 && !Read_Annex_Double(f, &b->k_m_fire)) return false;  // line 22
  if (v >= 11) {                                                // line 23
    if (!Read_Annex_Int(f, &b->opt_lambda_lim) || !Read_Annex_Double(f, &b->lambda_lim)) return false;
  }
  if (v >= 12 && !Read_Annex_Double(f, &b->aux_coef)) return false;  // line 24
  if (v >= 15) {
    // Lines 25 and 26.
    double* line25[] = {&b->alpha_cc_br,      &b->alpha_ct_br,      &b->c_rdc_br,
                        &b->v_min_br,         &b->k1_shear_br,      &b->cot_theta_min_br,
                        &b->cot_theta_max_br, &b->alpha_cw_br,      &b->nu1_br,
                        &b->k1_fat_br,        &b->as_min_col_br,    &b->as_min_col_low_br};
    for (double* p : line25)
      if (!Read_Annex_Double(f, p)) return false;
    if (!Read_Annex_Int(f, &b->opt_as_min_col_br) || !Read_Annex_Int(f, &b->opt_v_min_br) ||
        !Read_Annex_Int(f, &b->opt_nu1_br))
      return false;
  }
  if (v >= 16 && !Read_Doubles_(f, b->k_stress_br, 5)) return false;  // line 27
  if (v >= 17) {
    // Lines 28 and 29.
    for (int i = 0; i < 4; ++i)
      if (!Read_Annex_Double(f, &b->gamma_c_br[i]) || !Read_Annex_Double(f, &b->gamma_s_br[i]))
        return false;
    if (!Read_Annex_Double(f, &b->r_sup[0]) || !Read_Annex_Double(f, &b->r_inf[0]) ||
        !Read_Annex_Double(f, &b->r_sup[1]) || !Read_Annex_Double(f, &b->r_inf[1]))
      return false;
  }
  if (v >= 18 && !Read_Annex_Double(f, &b->theta0_inv)) return false;  // line 30
  return true;
}

// Completes what a body of an older version lacks.
void Complete_Older_Body(NA_EC2_Block* b, int v) {
  if (v <= 6) {
    // Older bodies stored v_min without the factor 1.5 and had no torsion
    // values of their own.
    b->v_min *= 1.5;
    b->nu_torsion = b->nu_shear;
    b->nu_l_torsion = b->nu_l;
  }
  if (v <= 13) {
    b->gamma_c_sls = 1.0;
    b->gamma_s_sls = 1.0;
  }
  if (v <= 14 && b->variant != 0) {
    // The bridge values of the German annex.
    b->opt_as_min_col_br = 2;
    b->opt_v_min_br = 2;
    b->opt_nu1_br = 1;
    b->alpha_cc_br = 0.85;
    b->alpha_ct_br = 1.0;
    b->c_rdc_br = 0.15;
    b->v_min_br = 0.0525;
    b->k1_shear_br = 0.12;
    b->cot_theta_min_br = 1.0;
    b->cot_theta_max_br = 1.75;
    b->alpha_cw_br = 1.0;
    b->nu1_br = 0.75;
    b->k1_fat_br = 1.0;
    b->as_min_col_br = 0.15;
    b->as_min_col_low_br = 0.003;
  }
  // v <= 15: k_stress_br keeps the EC standard values.
  if (v <= 16) {
    b->gamma_c_br[0] = b->gamma_c_br[1] = b->gamma_c_br[2] = 1.5;
    b->gamma_s_br[0] = b->gamma_s_br[1] = b->gamma_s_br[2] = 1.15;
    b->gamma_s_br[3] = 1.0;
    if (b->variant != 0) {
      b->gamma_c_br[3] = 1.3;
      b->r_sup[0] = 1.05;
      b->r_sup[1] = 1.10;
      b->r_inf[0] = 0.95;
      b->r_inf[1] = 0.90;
    } else {
      b->gamma_c_br[3] = 1.2;
      b->r_sup[0] = 1.0;
      b->r_sup[1] = 1.0;
      b->r_inf[0] = 1.0;
    }
  }
  // v <= 17: theta0_inv keeps 200.
}

}  // namespace

void Write_NA_EC2_Block(std::FILE* f, const NA_EC2_Block* b) {
  if (!f || !b) return;
  std::fprintf(f, " %d %d", b->opt_k2, b->opt_k4);
  std::fprintf(f, " %d %d", b->opt_as_min_beam, b->opt_v_min);
  std::fprintf(f, " %d %d", b->opt_nu_shear, b->opt_v_lmin);
  std::fprintf(f, " %d %d", b->opt_nu_l, b->opt_nu1);
  std::fprintf(f, " %d %lf", b->opt_rho_w_min, b->dc_dev);
  std::fprintf(f, " %lf %lf", b->dc_dur_st, b->dc_dur_add);
  std::fprintf(f, " %lf %lf\n", b->gamma_f_fat, b->alpha_ct);

  std::fprintf(f, " %lf %lf", b->as_min_beam, b->rho_w_min);
  std::fprintf(f, " %lf %lf", b->cot_theta_fz, b->cot_theta_fd);
  std::fprintf(f, " %lf %lf", b->k_red[0], b->k_red[1]);
  std::fprintf(f, " %lf %lf\n", b->k_red[2], b->k_red[3]);

  std::fprintf(f, " %lf %lf", b->k_red[4], b->k_red[5]);
  std::fprintf(f, " %lf %lf", b->nu_torsion, b->c_rdc);
  std::fprintf(f, " %lf %lf", b->v_min, b->k1_shear);
  std::fprintf(f, " %lf %lf", b->nu_shear, b->c_lrdc);
  std::fprintf(f, " %lf %lf\n", b->v_lmin, b->k_l1);

  std::fprintf(f, " %lf %lf", b->nu_l, b->cot_theta_min);
  std::fprintf(f, " %lf %lf", b->cot_theta_max, b->aux_value_2);
  std::fprintf(f, " %lf %lf", b->nu1, b->alpha_cw);
  std::fprintf(f, " %lf %lf", b->k_flange, b->k1_fat);
  std::fprintf(f, " %lf %lf\n", b->k3_crack, b->k4_crack);

  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", b->c_rough[i], b->mu_rough[i]);
  std::fprintf(f, "\n");
  for (int i = 0; i < 12; ++i) std::fprintf(f, " %lf", b->c_min_dur[i]);
  std::fprintf(f, "\n");
  for (int i = 0; i < 12; ++i) std::fprintf(f, " %lf", b->dc_dur_gamma[i]);
  std::fprintf(f, "\n");

  std::fprintf(f, " %d\n", kEC2BodyVersion);
  std::fprintf(f, " %d %lf %lf\n", b->opt_nu1_l, b->nu1_l, b->aux_value_1);
  std::fprintf(f, " %d %lf %d %lf\n", b->opt_as_min_col, b->as_min_col, b->opt_as_vmin_wall,
               b->as_vmin_wall);
  std::fprintf(f, " %d %lf %d\n", b->opt_conductivity, b->conductivity_x, b->rebar_class_fire);
  for (int i = 0; i < 5; ++i) std::fprintf(f, " %lf", b->k_defl[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf %lf\n", b->alpha_cc, b->alpha_cc_pl, b->alpha_ct_pl);
  std::fprintf(f, " %lf\n", b->k_p);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", b->beta1, b->nu_l_torsion,
               b->k1_spacing, b->beta2, b->gamma_c_sls, b->gamma_s_sls, b->as_min_col_low,
               b->as_min_beam_low);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", b->gamma_c[i], b->gamma_s[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %d %d\n", b->aux_option, b->variant);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf", b->nu_rough[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf\n", b->alpha_lcc, b->alpha_lct);
  std::fprintf(f, " %d %lf\n", b->hsc_class_fire, b->k_fire_col);
  std::fprintf(f, " %lf\n", b->gamma_ce);
  std::fprintf(f, " %lf\n", b->k_m_fire);
  std::fprintf(f, " %d %lf\n", b->opt_lambda_lim, b->lambda_lim);
  std::fprintf(f, " %lf\n", b->aux_coef);
  std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->alpha_cc_br,
               b->alpha_ct_br, b->c_rdc_br, b->v_min_br, b->k1_shear_br, b->cot_theta_min_br,
               b->cot_theta_max_br, b->alpha_cw_br, b->nu1_br, b->k1_fat_br, b->as_min_col_br,
               b->as_min_col_low_br);
  std::fprintf(f, " %d %d %d\n", b->opt_as_min_col_br, b->opt_v_min_br, b->opt_nu1_br);
  std::fprintf(f, " %lf  %lf  %lf  %lf %lf\n", b->k_stress_br[0], b->k_stress_br[1],
               b->k_stress_br[2], b->k_stress_br[3], b->k_stress_br[4]);
  for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", b->gamma_c_br[i], b->gamma_s_br[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf %lf", b->r_sup[0], b->r_inf[0]);
  std::fprintf(f, " %lf %lf", b->r_sup[1], b->r_inf[1]);
  std::fprintf(f, "\n");
  std::fprintf(f, " %lf\n", b->theta0_inv);
}

int Read_NA_EC2_Block(std::FILE* f, NA_EC2_Block* b) {
  if (!f || !b) return 1;
  Init_NA_EC2_Block(b);
  b->version = 0;
  int v = 0;
  if (!Read_Body_(f, b, &v)) {
    // Cut off or damaged: the values read so far stay, version stays 0.
    return 1;
  }
  Complete_Older_Body(b, v);
  if (v != 0) b->version = v;
  Check_NA_EC2_Options(b, 0);
  return 0;
}

int Check_NA_EC2_Options(NA_EC2_Block* b, int fix) {
  if (!b) return 0;
  if (b->variant != 0) {
    // The German annex keeps the fire coefficients at 1.0.
    b->k_fire_col = 1.0;
    b->k_m_fire = 1.0;
  }
  struct Rule {
    int32_t* value;
    uint32_t low;
    uint32_t high;
    int32_t reset;
  };
  const Rule rules[] = {
      {&b->opt_k2, 1, 2, 2},           {&b->opt_k4, 1, 2, 2},
      {&b->opt_as_min_beam, 1, 2, 2},  {&b->opt_as_min_col, 1, 2, 2},
      {&b->opt_as_min_col_br, 1, 2, 2}, {&b->opt_as_vmin_wall, 1, 2, 2},
      {&b->opt_v_min, 1, 2, 2},        {&b->opt_v_min_br, 1, 2, 2},
      {&b->opt_nu_shear, 1, 2, 2},     {&b->opt_v_lmin, 1, 2, 2},
      {&b->opt_nu_l, 1, 2, 2},         {&b->opt_nu1_br, 1, 2, 2},
      {&b->opt_nu1, 1, 2, 2},          {&b->opt_nu1_l, 1, 2, 2},
      {&b->opt_rho_w_min, 1, 2, 2},    {&b->rebar_class_fire, 0, 1, 0},
      {&b->aux_option, 0, 2, 1},       {&b->hsc_class_fire, 1, 3, 1},
      {&b->opt_lambda_lim, 1, 2, 2},
  };
  int count = 0;
  for (const Rule& r : rules) {
    // Compared as unsigned: a negative value is out of range.
    const uint32_t u = static_cast<uint32_t>(*r.value);
    if (u < r.low || u > r.high) {
      ++count;
      if (fix) *r.value = r.reset;
    }
  }
  return count;
}
