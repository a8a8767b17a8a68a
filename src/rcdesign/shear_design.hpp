#pragma once
// Shear design of one cross-section under one set of internal forces: the
// record the caller fills, the driver that validates it and dispatches to
// the design of the code, and the small services around it.  Lengths in cm,
// forces in kN, moments in kNm, stresses in MN/m², angles in degrees unless
// a function says otherwise.

#include <cstdint>

#include "material/material_set.hpp"

struct Shear_Design_Record {
  // Input.
  int32_t section_type;  // 0 rectangle, 1 web + top flange, 2 I, 3 circle/ring, 4 general; 5-7 strips
  double b_web;
  double b_top;
  double b_bottom;
  double h;
  double h_top;           // circle/ring: outer radius
  double h_bottom;        // ring: inner radius (0 = full circle)
  double xi;              // x/d from the bending design
  double z_ratio;         // z/d; 0 = 0.9
  double d;
  double area;            // cm², only validated
  double area_2;          // only validated
  double z_centroid;      // from the top edge, only mirrored
  double axis_top;
  double axis_bottom;
  double t_web_1;
  double t_web_2;
  double t_slab_top;
  double t_slab_bottom;
  double cover_long;
  double flange_share_top;
  double flange_share_bottom;
  double alpha;           // inclination of the shear reinforcement (45 ... 90)
  double steel_stress;    // ÖNORM B 4700: steel stress under the load
  double a_s2;            // ÖNORM B 4700: compression reinforcement (cm²)
  double n;               // compression negative
  double m;
  double a_sl_or_gamma;   // newer codes: A_sl (cm²); DIN 1045 (7.88): global safety factor
  double v;
  double v_2;
  double v_red;
  double t;
  double flange_length;   // m
  double flange_delta_m;  // kNm
  double a_sw0;           // base shear reinforcement present (cm²/m)
  Material_Set* materials;
  int32_t member_kind;
  int32_t stirrup_grade;
  int32_t min_shear_reinf;
  int32_t plain_concrete;
  int32_t avoid_shear_reinf;
  int32_t uncracked_ref;
  int32_t with_v_min;
  int32_t joint_check;
  int32_t joint_surface;
  int32_t joint_dynamic;
  int32_t joint_only;
  int32_t simplified_theta;
  double theta_given;
  double theta_joint;
  double joint_beta;
  double joint_normal_force;
  double joint_width;
  double circle_stirrup_efficiency;
  double plain_factor;

  // Results (index 0 web, 1 top flange, 2 bottom flange).
  double a_sw[3];
  double a_sw_torsion[3];
  double a_sl_torsion[3];
  double v_rd_c[3];
  double rho_or_cot[3];
  double delta_f_td;
  double v_rd_max;
  double theta;
  double z;
  double a_sw_min;
  double a_sw_calc;
  double v_ed_parts[3];
  double t_rd_max;
  double interaction[3];
  double t_eff;           // input and output
  double torsion_core;
  double f_ctd;
  double t_limit;
  double v_limit;
  int32_t zone[3];
  double v_edi;
  double v_rdi_c;
  double theta_joint_used;
  double a_sj;
  double v_rdi_max;
  double z_joint;
  int32_t joint_zone;
};

// Result bits of the shear designs.
enum : uint32_t {
  SHEAR_FAILED = 0x1,
  SHEAR_MIN_GOVERNS = 0x2,
  SHEAR_TENSION_MEMBER = 0x4,
  SHEAR_DESIGN_FAILED = 0x8,
  SHEAR_NO_TORSION_REINF = 0x10,
  SHEAR_TORSION_FAILED = 0x20,
  SHEAR_INTERACTION_FAILED = 0x40,
  SHEAR_FLANGE_FAILED = 0x80,
  SHEAR_RHO_RAISED = 0x100,
  SHEAR_THETA_STEEPENED = 0x200,
  SHEAR_NO_MIN_PLATE = 0x400,
  SHEAR_JOINT_ONLY = 0x800,
  SHEAR_JOINT_COT_LIMIT = 0x1000,
  SHEAR_PLAIN_COMPRESSION_ZONE = 0x2000,
  SHEAR_PLAIN_TORSION = 0x4000,
  SHEAR_PLAIN_UNCRACKED = 0x8000,
  SHEAR_VMIN_GOVERNS = 0x10000,
  SHEAR_THETA_FLATTENED = 0x20000,
  SHEAR_JOINT_LIMIT_FROM_WEB = 0x40000,
  SHEAR_JOINT_TENSION_ZERO = 0x80000,
  // EN 1992-1-1 6.2.2 (6): V_Ed beyond 0.5 b_w d nu f_cd; v_rd_max holds
  // that bound, not the resistance of the struts.
  SHEAR_WEB_BOUND = 0x100000,
};

// Every field zero, then alpha 90, steel_stress 300, with_v_min 1,
// joint_surface 2 (smooth), joint_beta, circle_stirrup_efficiency and
// plain_factor 1.
void Init_Shear_Design_Record(Shear_Design_Record* r);

// Validates the record and runs the design of the code (newer_code 0:
// DIN 1045 (7.88)), or the check of the principal compressive stress for a
// negative avoid_shear_reinf.  Returns the result bits.
int32_t Run_Shear_Design(int32_t newer_code, Shear_Design_Record* r);

// Newer codes (DIN 1045-1, DIN-Fb 102, ÖNORM B 4700, EN 1992-1-1, EN 1992-2).
int32_t Design_Shear(Shear_Design_Record* r);
// DIN 1045 (7.88): shear zones and torsion.
int32_t Design_Shear_DIN_1045_88(Shear_Design_Record* r);

// Design shear resistance without shear reinforcement (kN) of a web b_w x d
// (mm) with the tension reinforcement a_sl (mm²) under sigma_cp (MN/m²,
// compression negative).  flags (may be null) gets 0x10000 when v_min
// governed.
double Calc_VRdc(const Material_Set* ms, int32_t with_v_min, double d, double b_w, double a_sl,
                 double sigma_cp, double factor, int32_t* flags);

// Minimum ratio rho_w,min; code 0 DIN 1045 (7.88), 1/2 DIN 1045-1 and
// DIN-Fb 102, 3 ÖNORM B 4700, 4 EN 1992-1-1, 21 EN 1992-2.
double Calc_Min_Shear_Reinf_Ratio(int code, double fck, double fctm, double fyk,
                                  const NA_EC2_Block* na);
// Resistance of a given shear reinforcement a_s (cm²/m; kN), or of a joint
// reinforcement (joint != 0; kN/m); -1 when not applicable.
double Calc_Shear_Reinf_Resistance(Shear_Design_Record* r, double a_s, int joint);
// Principal compressive stress of the gross section against the design
// compressive strength: 0 or 9.
int32_t Check_Principal_Compression(Shear_Design_Record* r);
// Shear resistance of an uncracked plain-concrete section: 0, 0x2000 or 9.
int32_t Calc_Plain_Shear_Resistance(Shear_Design_Record* r);
// Principal stresses of a gross section of up to two parts; the four
// doubles after b1 are not read.  1 when no stresses were computed.
int32_t Gross_Section_Stresses_Two_Parts(int type, double h, double b, double h1, double b1,
                                         double unused_1, double unused_2, double unused_3,
                                         double unused_4, double n, double m, double v,
                                         double* sigma_1, double* sigma_2, double* tau,
                                         double* sum);
// Minimum links of a compression member (cm²/m).
double Calc_Min_Column_Links(double d_s, int large_bar_rule, double dim_1, double dim_2, int type,
                             double end_distance);

// Torsion modulus w_t and constant i_t of a rectangle b x h (b the shorter
// side).
void Rect_Torsion_Coefficients(double b, double h, double* w_t, double* i_t);
