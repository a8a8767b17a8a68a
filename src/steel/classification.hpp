#pragma once
// Cross-section classification of the plate parts by c/t against the class
// limits of DIN 18800 (grenz b/t), EN 1993-1-1 Table 5.2 and EN 1999-1-1
// Table 6.2.  Stresses in N/mm², compression negative.

#include <cstdint>

struct Profile_Record;

// Flag bits of the inputs.
inline constexpr std::int32_t kClassStressEps = 0x1;    // stress-dependent eps of class 3 (EN 1993)
inline constexpr std::int32_t kClassAlphaOne = 0x2;     // alpha = 1 for every part
inline constexpr std::int32_t kClassEpsFactor = 0x4;    // eps times eps_factor
inline constexpr std::int32_t kClassAluB = 0x1000;      // aluminium buckling class B
inline constexpr std::int32_t kClassAluWelded = 0x2000;  // aluminium part with welds

struct Classification_Input {
  std::int32_t code_word;  // low 16 bits: 0 DIN 18800, 1 EN 1993, 2 EN 1999
  std::int32_t flags;
  double f_y;  // f_o for aluminium
  double E;
  double f_d;
  double eps_factor;
  const Profile_Record* profile;  // null: the current profile
};

struct Plate_Part_Input {
  std::int32_t code_word;
  std::int32_t flags;
  std::int32_t support;  // -1 CHS, 0 free edge more compressed, 1 supported edge more compressed, 2 internal
  double f_y, E, f_d;
  double sigma_a, sigma_b;
  double unused;
  double eps_factor;
};

// 0..2 largest ratios of classes 1..3 over one-sided parts, 3..5 over
// two-sided parts and tubes, 6..8 over all parts, 11 the square of the
// largest class 3 ratio where the stress-dependent eps raised the limit,
// 12..14 the eps of the overall largest ratio of each class.
inline constexpr int kClassResultCount = 15;
// eps, eps_3, alpha, psi, k_sigma, limits of classes 1, 2, 3.
inline constexpr int kPlatePartClassCount = 8;

// 1; 0 for a null input (the result still cleared) or a null result.
int Classify_Profile_Parts(const Classification_Input* input, double* result);
// 1; 0 for a null input.  result (8 doubles) may be null.
int Classify_Plate_Part(const Plate_Part_Input* input, double* result);
