#pragma once
// Partial internal forces method on plate models: an I or T model of two
// flanges (either may be missing) and a web, a circular tube (a circular bar
// as a tube whose wall reaches the centre) or a full rectangle.  The internal
// forces are split into the plates' partial forces, each plate checked by its
// closed-form plastic interaction, and for the I/T model and the tube a
// load-factor search gives U = 1/lambda at the plastic limit.
//
// Units: kN, cm, kNcm, kNcm² (bimoment), the yield strength in kN/cm².  Pure
// computation: no module state, no allocation.

#include <cstdint>

// N, V_y, V_z, M_xp (primary torsion), M_y, M_z, M_xs (secondary torsion),
// M_w (bimoment).
struct TSV_Forces {
  double N, V_y, V_z, M_xp, M_y, M_z, M_xs, M_w;
};

// The second value is the yield strength; the first is carried along.
struct TSV_Material {
  double f0, f_y;
};

enum : std::int32_t {
  TSV_TUBE = 1,
  TSV_ONE_FLANGE = 2,
  TSV_TWO_FLANGES = 3,
  TSV_BAR = 14,
  TSV_RECTANGLE = 15,
};

struct TSV_Section {
  std::int32_t family;  // the caller's number, carried along
  std::int32_t type;    // TSV_TUBE .. TSV_RECTANGLE
  double alpha;         // principal angle (rad)
  double y_S, z_S;      // centroid
  double y_M, z_M;      // shear centre
  double y_R, z_R;      // reference point (web centre)
  double y_o, z_o, b_o, t_o;  // top flange: centre, width, thickness
  double y_u, z_u, b_u, t_u;  // bottom flange
  double y_s, z_s, h_s, t_s;  // web (tube: D and t; rectangle: the sides)
};

// Bits of TSV_Result::flags.
enum : std::uint32_t {
  TSV_SHEAR_OK = 0x1,
  TSV_SECOND_OK = 0x2,   // flange bending (tube: the normal force)
  TSV_NORMAL_DONE = 0x4,
  TSV_MOMENT_DONE = 0x8,
  TSV_STEPS = 0xF,
  TSV_MODELLED = 0x10,
  TSV_RECT = 0x80000,
  TSV_TOP = 0x100000,
  TSV_BOTTOM = 0x200000,
  TSV_WEB = 0x400000,
  TSV_RING = 0x800000,
  TSV_U_VALID = 0x1000000,
};

struct TSV_Result {
  std::uint32_t flags;
  double V_o, V_u, V_s;
  double M_xp_o, M_xp_u, M_xp_s;
  double M_o, M_u;
  double N;
  double M_y_R, M_y_S;
  double N_o_min, N_o_max, N_u_min, N_u_max, N_s_min, N_s_max, N_min, N_max;
  double M_R_min, M_R_max, M_S_min, M_S_max;
  double f_y, tau_R;
  double rho_o, rho_u, rho_s;
  double U_tau, U_tau_o, U_tau_u, U_tau_s;
  double U_MS, U_MS_o, U_MS_u;
  double U_N, U_My;
  double U;
};

// The full method: the direct evaluation, then the load-factor search.  0 for
// a null result (nothing computed), else 1; a null material or section or an
// unsupported type leaves the preset result.
int Calc_TSV(const TSV_Forces* forces, const TSV_Material* material, const TSV_Section* section,
             TSV_Result* result);
// One direct evaluation; false only for a null result.  *status (optional)
// becomes 0 after a rectangle, else 1.
bool Eval_TSV(const TSV_Forces* forces, const TSV_Material* material, const TSV_Section* section,
              TSV_Result* result, int* status);

struct TSV_Search_Context {
  const TSV_Forces* forces;
  const TSV_Material* material;
  const TSV_Section* section;
  TSV_Result* result;
  double target;  // 0.9975
};
// U(lambda) - target for lambda times all forces; 10 with *flag = 1 when the
// result is null or the evaluation did not complete its four steps.
double Eval_TSV_Scaled(TSV_Search_Context* context, int* flag, double lambda);
// The utilisation a trial gives: U when complete, else the largest partial.
double TSV_Trial_Utilisation(const TSV_Result* result);
