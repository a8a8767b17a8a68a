// Shear design driver: initialises and validates the shear design record
// and dispatches to the design of the code.

#include <cmath>
#include <cstring>
#include <utility>

#include "rcdesign/shear_design.hpp"

void Init_Shear_Design_Record(Shear_Design_Record* r) {
  std::memset(r, 0, sizeof(*r));
  r->alpha = 90.0;
  r->steel_stress = 300.0;
  r->with_v_min = 1;
  r->joint_surface = 2;
  r->joint_beta = 1.0;
  r->circle_stirrup_efficiency = 1.0;
  r->plain_factor = 1.0;
}

namespace {

void Reset_Results(Shear_Design_Record* r) {
  for (int i = 0; i < 3; ++i) {
    r->a_sw[i] = r->a_sw_torsion[i] = r->a_sl_torsion[i] = r->interaction[i] = 0.0;
    r->v_rd_c[i] = r->rho_or_cot[i] = r->v_ed_parts[i] = -1.0;
    r->zone[i] = 0;
  }
  r->a_sj = 0.0;
  r->delta_f_td = r->v_rd_max = r->theta = r->t_rd_max = r->t_limit = r->v_limit = -1.0;
  r->v_edi = r->v_rdi_c = r->theta_joint_used = r->v_rdi_max = r->z_joint = -1.0;
  r->joint_zone = 0;
  // The lever arm, the minimum and computed stirrups, the torsion core and
  // fctd are results too: a record used for several loads must not carry
  // them over into a load that is refused or fails early.  t_eff is the
  // caller's input and stays.
  r->z = r->a_sw_min = r->a_sw_calc = 0.0;
  r->torsion_core = r->f_ctd = 0.0;
}

}  // namespace

int32_t Run_Shear_Design(int32_t newer_code, Shear_Design_Record* r) {
  Reset_Results(r);
  bool refused = false;
  if (newer_code == 0 && r->materials->concrete[0].class_index >= 5) refused = true;

  if (r->section_type == 1 && r->b_web > r->b_top) {
    std::swap(r->b_web, r->b_top);
    r->h_top = r->h - r->h_top;
    r->z_centroid = r->h - r->z_centroid;
    std::swap(r->axis_top, r->axis_bottom);
    std::swap(r->t_slab_top, r->t_slab_bottom);
    std::swap(r->t_web_1, r->t_web_2);
  }
  if (r->b_web < 0.001 || r->h < 0.001 || r->axis_bottom < 0.001 || r->d < 0.001 ||
      r->area < 0.001 || r->area_2 < 0.001 || (r->section_type != 3 && r->axis_top < 0.001))
    refused = true;

  if (refused) {
    const bool v = std::fabs(r->v) > 0.001, t = std::fabs(r->t) > 0.001;
    return 1 | (v ? 8 : 0) | (t ? 32 : 0) | (v && t ? 64 : 0);
  }
  if (r->avoid_shear_reinf < 0) return Check_Principal_Compression(r);
  if (newer_code) return Design_Shear(r);
  return Design_Shear_DIN_1045_88(r);
}
