#pragma once
// Stresses of a steel plate from its plate forces and moments, and their
// utilisation against the design strengths of a steel grade.
//
// Units: thickness in cm; membrane and shear forces in kN/m, moments in
// kNm/m; stresses in MN/m².  Face 1 is the face where a positive moment
// compresses (membrane minus bending), face 2 the other.

#include <cstdint>

struct DWQB_Line_Section;

struct Plate_Stress_Input {
  std::int32_t kind;    // not read here
  double t;             // plate thickness, cm
  std::int32_t checks;  // utilisations asked for (bits below)
  std::int32_t grade;   // steel grade identifier
  double gamma_M;       // partial safety factor of the material
};

// Bits of Plate_Stress_Input::checks.
inline constexpr std::int32_t kPlateCheckCompression = 0x004 | 0x100;
inline constexpr std::int32_t kPlateCheckTension = 0x004 | 0x200;
inline constexpr std::int32_t kPlateCheckShear = 0x008;
inline constexpr std::int32_t kPlateCheckVonMises = 0x010;

// Plate forces: n_x, n_y, n_xy, q_x, q_y, m_x, m_y, m_xy.
inline constexpr int kPlateForceCount = 8;

// Indices of the stress state (26 doubles).
enum Plate_Stress_Index {
  PS_FACE1 = 0,       // +0 sx, +1 sy, +2 txy, +3 major, +4 minor, +5 radius, +6 angle (deg)
  PS_FACE2 = 7,
  PS_TAU_XZ = 14,
  PS_TAU_YZ = 15,
  PS_MAX_PRINCIPAL = 16,
  PS_MIN_PRINCIPAL = 17,
  PS_MAX_SHEAR = 18,
  PS_VON_MISES = 19,
  PS_MAX_ABS_PRINCIPAL = 20,
  PS_LOCATION = 21,   // 21..25: where 16..20 occur (-1 face 1, +1 face 2, 0 or zeta inside)
  PS_COUNT = 26,
};

// Indices of the utilisation (7 doubles).
enum Plate_Utilisation_Index {
  PU_COMPRESSION = 0,
  PU_TENSION = 1,
  PU_SHEAR = 2,
  PU_VON_MISES = 3,
  PU_MAX = 4,
  PU_MAX_NORMAL = 5,
  PU_MAX_LOCATION = 6,
  PU_COUNT = 7,
};

// 1 for a built-in or user grade, 0 otherwise (results still written);
// 0 and nothing written for a null pointer.
int Calc_Plate_Stresses(const Plate_Stress_Input* input, const double* forces, double* state,
                        double* utilisation);
// The stress half: the thickness is thickness_pair[1].  1, or 0 for a null pointer.
int Calc_Plate_Stress_State(const double* thickness_pair, const double* forces, double* state);
// The utilisation half with the caller's strengths (compression, tension,
// shear, von Mises).  1, or 0 for a null pointer.
int Calc_Plate_Utilisation(const std::int32_t* checks, const double* strengths,
                           const double* state, double* utilisation);
// Shear stress of one line section of a thick-walled section for the member
// forces N, V_y, V_z, T_p, M_y, M_z, T_s, B (kN, kNcm; stresses kN/cm²).
struct Partial_Section_Stress {
  std::int32_t line_id;
  double y_s, z_s, angle;  // the line section's centroid and direction
  double flow_1, flow_2;
  double torsion;          // share of the St. Venant torsion
  double tau;              // equivalent shear stress
  double utilisation;      // tau * sqrt(3) / strength, 0 for strength 0
};
// 1, or 0 for a null pointer.
int Calc_Partial_Section_Stresses(const double* forces, const DWQB_Line_Section* section, double strength,
                                  Partial_Section_Stress* out);
// Multiplies the eight forces by the factor; returns forces (null stays null).
double* Scale_Internal_Forces(double* forces, double factor);
