#pragma once
// The member check of one cross-section of a steel or aluminium member for
// one set of internal forces: the profile, its elastic stresses, the
// plastic interaction or one of the plastic methods, the elastic checks
// (with the El. 747, 749 and 750 rules of DIN 18800), the classification and
// flexural buckling.  Report lines go to the member check's report stream
// (steel/member_data.hpp; none while it is null).
//
// Internal forces: N, V_y, V_z (kN), T_p (kNm), M_y, M_z (kNm), T_s (kNm),
// B (kNm²); the plane case uses N, V_z and M_y only.  Stresses in MN/m².

#include <cstdint>
#include <cstdio>

#include "steel/plastic_limit.hpp"
#include "steel/tsv.hpp"
#include "steel/tsv_ex.hpp"

struct Profile_Description;
struct Profile_Element;

// Bits of the return mask.
inline constexpr std::int32_t kCheckedGivenSection = 0x100;
inline constexpr std::int32_t kCheckedStresses = 0x700;
inline constexpr std::int32_t kCheckedElastic = 0x800;
inline constexpr std::int32_t kCheckedClasses = 0x1000;
inline constexpr std::int32_t kCheckedDesignStress = 0x2000;
inline constexpr std::int32_t kCheckedPlastic = 0x4000;
inline constexpr std::int32_t kCheckFailed = 0x11008000;
inline constexpr std::int32_t kCheckNoProfile = 0x1F008000;

// Option bit of Check_Steel_Member: class 1 when a plastic check reaches
// U > 0.999.
inline constexpr std::int32_t kCheckOptionClass1 = 0x4;

struct Member_Check_Point {
  double dy, dz;              // from the centroid (cm)
  double sigma, tau, sigma_v;  // kN/cm²
};

struct Member_Check_Result {
  std::int32_t mask_selected;  // written once the profile is read
  std::int32_t mask;           // at the end
  std::int32_t return_mask;
  std::int32_t class_index;  // 0 class 1, 1 class 2, 2 class 3; -1 not set
  std::int32_t code[2];
  TSV_Result tsv;
  TSV_EX_Result tsv_ex;
  Member_Check_Point points[7];  // sigma min, max, tau min, max, sigma_v min, max, |sigma| max
  double f_y_d, tau_R_d, f_v_R_d;  // kN/cm²
  double U_sigma, U_tau, U_v, U_el;
  PLO_Result plo;
  double class_two_sided, class_one_sided;
  double U;
  double class_max;
  double U_buckling;
  double U_max;
};
// The zero template with class index -1.
Member_Check_Result Empty_Member_Check_Result();

// The nine outputs, each may be null; all set to 0 first.
struct Member_Check_Outputs {
  double* sigma_o;
  double* sigma_u;
  double* tau_max;
  double* sigma_v_max;
  double* sigma_d;  // the largest normal stress or the design stress
  double* M_gr;     // kNm
  double* class_two_sided;
  double* class_one_sided;
  double* U;
};

// Returns the return mask.  polygon and messages are handed to
// Read_Profile_Default.
std::int32_t Check_Steel_Member(const std::int32_t* code, const double* forces, const Profile_Description* description,
                                const char* name, const Profile_Element* element, double gamma_M,
                                const Member_Check_Outputs& outputs, double gamma_M1, double* U_buckling,
                                std::int32_t options, int spatial, std::FILE* polygon, std::FILE* messages,
                                Member_Check_Result* result);
// forces without T_s: N, V_y, V_z, T_p, M_y, M_z, B; gamma_M1 = gamma_M.
std::int32_t Check_Member(const std::int32_t* code, const double* forces7, const Profile_Description* description,
                          const char* name, const Profile_Element* element, double gamma_M,
                          const Member_Check_Outputs& outputs, std::int32_t options, int spatial,
                          std::FILE* polygon, std::FILE* messages);
std::int32_t Check_Member_Warping(const std::int32_t* code, const double* forces, const Profile_Description* description,
                                  const char* name, const Profile_Element* element, double gamma_M,
                                  const Member_Check_Outputs& outputs, std::int32_t options, int spatial,
                                  std::FILE* polygon, std::FILE* messages);
std::int32_t Check_Member_Result(const std::int32_t* code, const double* forces, const Profile_Description* description,
                                 const char* name, const Profile_Element* element, double gamma_M,
                                 const Member_Check_Outputs& outputs, std::int32_t options, int spatial,
                                 std::FILE* polygon, std::FILE* messages, Member_Check_Result* result);
