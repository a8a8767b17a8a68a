#pragma once
// The current profile: the one cross-section the steel checks work on, with
// its outline as a node and line table, its section values and per-point
// unit-stress tables.  Units cm, cm², cm³, cm⁴, cm⁶, radians.
//
// Result points: line k carries 33 points p = 33 k + 3 j + f, station
// j = 0..10 along the line and fibre f = 0 on the centre line, 1 and 2 on the
// two faces.  Sections without a line model use points 0 to 3.
//
// One instance, single-threaded; readers read the fields directly.

#include <cstdint>

inline constexpr int kProfileMaxLines = 100;
inline constexpr int kProfileMaxNodes = 100;
inline constexpr int kProfileMaxPoints = 33 * kProfileMaxLines;
inline constexpr std::int32_t kProfileTypeNone = 99999;

// Section types and profile families.
enum {
  PROFILE_UNKNOWN = 0,
  PROFILE_I = 1,
  PROFILE_T = 2,
  PROFILE_U = 3,
  PROFILE_HOLLOW = 4,
  PROFILE_L = 5,
  PROFILE_Z = 6,
  PROFILE_TUBE = 7,
  PROFILE_BOX_DOUBLE = 8,
  PROFILE_PI = 9,
  PROFILE_BOX_SINGLE = 10,
  PROFILE_FLAT = 11,
  PROFILE_ROUND = 12,
  PROFILE_GENERAL_I = 13,
  PROFILE_TURNED_I = 14,
  PROFILE_POLYGON = 99
};

// Flag bits of Profile_Record::flags.
inline constexpr std::uint32_t kProfileOwnBending = 0x01;
inline constexpr std::uint32_t kProfileGivenValues = 0x02;
inline constexpr std::uint32_t kProfileGivenIT = 0x04;
inline constexpr std::uint32_t kProfileGivenIw = 0x08;
inline constexpr std::uint32_t kProfileGivenWpl = 0x10;
inline constexpr std::uint32_t kProfileGivenShearCentre = 0x20;
inline constexpr std::uint32_t kProfileThickWalled = 0x1000;

struct Profile_Key {
  std::int32_t type;
  std::int32_t source;
  std::int32_t has_origin;
  float values[36];
  double origin_y, origin_z, origin_angle;
  char name[36];
  char prefix;
  std::int32_t var_len, var_cap;
  void* var_data;  // owned by the key
};

struct Profile_Record {
  char name[28];
  std::int32_t number;
  std::int32_t index_b, index_c;
  std::uint32_t flags;
  std::int32_t n_lines;
  std::int32_t n_nodes;
  std::int32_t node_id[kProfileMaxNodes];
  std::int32_t line_id[kProfileMaxLines];
  std::int32_t line_node_a[kProfileMaxLines], line_node_e[kProfileMaxLines];
  float node_y[kProfileMaxNodes], node_z[kProfileMaxNodes];
  float line_t[kProfileMaxLines];
  std::int32_t n_cells;

  // Section values (49).
  double A;
  double y_s, z_s;
  double Ay_s, Az_s;
  double I_yy, I_zz, I_yz;
  double I_T;
  double I_m, I_n, I_mn;
  double I_p;
  double alpha;
  double I_1, I_2;
  double W_1_pos, W_1_neg;
  double W_2_pos, W_2_neg;
  double r_int_1, r_int_2;
  double y_m, z_m;
  double i_p2;
  double r_omega, S_omega_z, S_omega_y, I_w_s;
  double I_w;
  double pl_axis_1, pl_axis_2;
  double kappa_y, kappa_z;
  double W_pl_1, W_pl_2;
  double omega_min, omega_max;
  double omega_cell_min, omega_cell_max;
  double q_min, q_max, tau_q_min, tau_q_max;
  double y_min, y_max, z_min, z_max;
  double t_max;

  // Stress tables and results.
  std::int32_t stress_mode;
  std::int32_t n_result_lines;
  std::int32_t n_result_stations;
  std::int32_t n_result_points;
  std::int32_t line_support[kProfileMaxLines];
  std::int32_t line_end_points[kProfileMaxLines][2];
  double alpha_stored, y_s_stored, z_s_stored, y_m_stored, z_m_stored;
  double line_c_t[kProfileMaxLines];
  double line_part_cut[kProfileMaxLines][2];
  double line_omega_cell[kProfileMaxLines], line_omega_a[kProfileMaxLines], line_omega_e[kProfileMaxLines];
  double pt_y[kProfileMaxPoints], pt_z[kProfileMaxPoints];
  double pt_omega[kProfileMaxPoints];
  double pt_t[kProfileMaxPoints];
  double line_q[3][kProfileMaxLines][11];
  double sig_N[kProfileMaxPoints], sig_M1[kProfileMaxPoints], sig_M2[kProfileMaxPoints], sig_B[kProfileMaxPoints];
  double tau_V1[kProfileMaxPoints], tau_V2[kProfileMaxPoints], tau_T[kProfileMaxPoints], tau_W[kProfileMaxPoints];
  double cos_alpha, sin_alpha;
  double res_sigma[kProfileMaxPoints], res_tau[kProfileMaxPoints], res_sv[kProfileMaxPoints];
  double sig_min, sig_max, tau_min, tau_max, sv_min, sv_max;
  double sig_absmax, tau_absmax, sv_absmax;
  std::int32_t sig_min_pt, sig_max_pt, tau_min_pt, tau_max_pt, sv_min_pt, sv_max_pt, sig_absmax_pt,
      tau_absmax_pt, sv_absmax_pt;
};

// The current profile.
Profile_Record& Current_Profile();
// The key of the profile standing in the record (type 99999: none).
Profile_Key& Profile_Cache_Key();
// A key template: all zero, type 99999, prefix blank.
Profile_Key Empty_Profile_Key();

// Marks the cached key empty so that the next request rebuilds the record.
void Invalidate_Profile_Cache();
// Clears the thick-walled model and the header and section values; the
// stress tables stay.  Returns 0.
int Reset_Profile_Record();

// Result point of line k, station j (0..10) and fibre f (0..2).
constexpr int Profile_Point(int line, int station, int fibre) { return 33 * line + 3 * station + fibre; }
