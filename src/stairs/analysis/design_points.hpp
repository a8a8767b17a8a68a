#pragma once
// The records through which the flight and landing designs feed the design
// of one section at a design point and read its condensed result, and the
// base check flags of a check type.

#include <cstdint>

#include "stairs/model/result_layout.hpp"

// The section at the point (lengths cm unless said).
struct Design_Point_Section {
  int32_t member_kind;        // flight -1, landing 0; 1 .. 8 other members
  int32_t section_type;       // 1 rectangle, 2 T, 3 three-part, 4 circle/ring, 5 other
  double height;              // slab thickness
  double width;               // 100 for a flight strip
  double dims[4];             // flange and web measures (0 in the staircase)
  double effective_length;    // m
  double wall_length;         // m
  double extra_eccentricity;  // m
  void* options;              // Bar_Options_Record or Surface_Options_Record
  // cm²/m: top dir. 1, bottom dir. 1, top dir. 2, bottom dir. 2, shear.
  double base_reinf[5];
  // Bar member: the limit of x/d of the bending design at a support or
  // frame corner (below the code's own); 0 none.
  double limit_xd;
};

inline constexpr int kDesignPointLoadSets = 10;

// Up to ten load sets of six values (kN, kNm per m). Bar member: N, V, M;
// surface member: m_x, m_y, m_xy, -, v_x, v_y.
struct Design_Point_Loads {
  double set[kDesignPointLoadSets][6];
};

inline constexpr int kDesignPointValues = 53;

// Flags and the values 1 .. 53 (Point_Value); value k is value[k - 1]. -1
// marks a failed value.
struct Design_Point_Result {
  int32_t flags;
  double value[kDesignPointValues];
  // Crack check: where Table 7.2N refused the minimum reinforcement and the
  // check under the loads, beside the values.
  Crack_Refusal crack_min_refusal, crack_load_refusal;
};

inline double& Design_Point_Value(Design_Point_Result* result, Point_Value k) {
  return result->value[static_cast<int>(k) - 1];
}
static_assert(kValueCount == kDesignPointValues);

// Flags of a Design_Point_Result.
inline constexpr int32_t kPointFailed = 0x1;
inline constexpr int32_t kPointMarker8 = 0x2;
inline constexpr int32_t kPointCrackFailed = 0x4;
inline constexpr int32_t kPointUnreinforcedSlender = 0x8;
inline constexpr int32_t kPointSlender = 0x10;
inline constexpr int32_t kPointUnreinforced = 0x20;
inline constexpr int32_t kPointMarker200000 = 0x40;
inline constexpr int32_t kPointCrackEvaluated = 0x80;
inline constexpr int32_t kPointShearEvaluated = 0x100;
// V_RdMax is the bound 0.5 b_w d nu f_cd (EN 1992-1-1 6.2.2 (6)) that V_Ed
// passed, not the resistance of the struts.
inline constexpr int32_t kPointShearWebBound = 0x200;

// The words of a Check_Flags_Record; what a word carries follows the check.
enum class Check_Word : int {
  // bending and shear (31, 41)
  Shear_Design = 0,
  Minimum = 1,    // minimum reinforcement and minimum shear reinforcement
  Lever_Arm = 2,  // the lever-arm mode of the shear design
  // The words from here on start later in a shifted layout (Shifted_Word):
  // the shifted layout of the point design marks the word it leaves.
  Min_Shear_Off = 3,  // 1 without the minimum shear reinforcement
  Edition = 4,        // the edition of DIN 1045-1
  Shift_Marker = 3,
  // crack width (32, 42)
  Crack_Method = 0,
  Crack_Restraint = 2,  // 0: the restraint kind of the options does not apply
  Crack_Load_Check = 3,
  Crack_Law = 4,  // the stress-strain law
  Crack_Edition = 5,
  // stresses (34, 44)
  Stress_Concrete = 0,
  Stress_Steel = 1,
  Stress_Law = 3,
};

// A bending word of a layout shifted by the given number of places.
constexpr Check_Word Shifted_Word(Check_Word word, int places) {
  return static_cast<Check_Word>(static_cast<int>(word) + places);
}

// What a check type evaluates; words 1 .. 6 (word[0] .. word[5]) carry
// values, the rest stay 0.
struct Check_Flags_Record {
  int32_t word[10];
  int32_t& operator[](Check_Word w) { return word[static_cast<int>(w)]; }
  int32_t operator[](Check_Word w) const { return word[static_cast<int>(w)]; }
};

// The global instances: one section for both designs, a pair of loads and
// result each for the flight design and the landing design.
extern Design_Point_Section Point_Section;
extern Design_Point_Loads Flight_Point_Loads;
extern Design_Point_Result Flight_Point_Result;
extern Design_Point_Loads Landing_Point_Loads;
extern Design_Point_Result Landing_Point_Result;

// The shear values of a point's bending and shear design as the result
// blocks keep them: V_Ed and V_Rd,max (kN/m), V_Ed / V_Rd,max and V_Ed /
// V_Rd,c (V_Rd,ct). A design that failed (failed true) leaves the failure
// marker -1 where it found nothing: V_Rd,max, V_Ed / V_Rd,max and a V_Ed
// that is no force where the struts' resistance was not found, V_Ed /
// V_Rd,c where V_Rd,c was not; a design that held has 0 for a V_Ed / V_Rd,c
// without V_Rd,c.
struct Point_Shear_Values {
  double ved, vrd_max, ratio, ratio_c;
};
Point_Shear_Values Read_Point_Shear(Design_Point_Result* result, bool failed);

// Zero a record; a null pointer is ignored.
void Clear_Design_Point_Section(Design_Point_Section* section);
void Clear_Design_Point_Loads(Design_Point_Loads* loads);
// Returns the result.
Design_Point_Result* Clear_Design_Point_Result(Design_Point_Result* result);

// Zero the record and fill its base flags for the check type; 0 for a null
// record, else 1.
int Set_Check_Flags_Bar(int check_type, Check_Flags_Record* flags);
int Set_Check_Flags_Surface(int check_type, Check_Flags_Record* flags);
