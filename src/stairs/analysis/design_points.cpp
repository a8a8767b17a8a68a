/*
 * Defines the program-wide section, load and result records of a design point and the helpers that
 * reset them, read shear figures back out and fill check flags. The helpers work only on the
 * record passed in, so a global keeps its old values until a caller clears it.
 */
#include "stairs/analysis/design_points.hpp"

#include <cmath>
#include <cstring>

Design_Point_Section Point_Section;
Design_Point_Loads Flight_Point_Loads;
Design_Point_Result Flight_Point_Result;
Design_Point_Loads Landing_Point_Loads;
Design_Point_Result Landing_Point_Result;

void Clear_Design_Point_Section(Design_Point_Section* section) {
  if (section == nullptr) return;
  *section = Design_Point_Section{};
}

void Clear_Design_Point_Loads(Design_Point_Loads* loads) {
  if (loads == nullptr) return;
  *loads = Design_Point_Loads{};
}

// Hands the pointer back, null included, so the call can be nested in another expression.
Design_Point_Result* Clear_Design_Point_Result(Design_Point_Result* result) {
  if (result != nullptr) *result = Design_Point_Result{};
  return result;
}

Point_Shear_Values Read_Point_Shear(Design_Point_Result* result, bool failed) {
  constexpr double kTol = 0.001;
  Point_Shear_Values v{};
  v.ved = Design_Point_Value(result, kValueVEd);
  v.vrd_max = Design_Point_Value(result, kValueVRdMax);
  v.ratio = Design_Point_Value(result, kValueShearRatio);
  const double vrd_c = Design_Point_Value(result, kValueVRdc);
  v.ratio_c = vrd_c > kTol ? std::fabs(v.ved) / vrd_c : 0.0;
  if (!failed) return v;
  // The negated comparison also catches NaN; -1 then marks capacity and ratio as having no figure,
  // while a positive ved stays readable.
  if (!(v.vrd_max > kTol)) {
    v.vrd_max = v.ratio = -1.0;
    if (v.ved < 0.0) v.ved = -1.0;
  }
  if (!(vrd_c > kTol)) v.ratio_c = -1.0;
  return v;
}

namespace {

// Base flags, words 1 .. 6, of the check types the staircase uses.
struct Flag_Row {
  int type_din, type_ec2;
  int32_t bar[6];
  int32_t surface[6];
};

constexpr Flag_Row kFlagRows[] = {
    {31, 41, {1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 2, 0}},
    {32, 42, {4, 0, 1, 1, 1, 2}, {4, 0, 1, 1, 1, 2}},
    {34, 44, {1, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 0, 0}},
};

// Unknown types still return 1 with all words zero; only null gives 0. Type 41 matches the first
// row: bar words 1 1 1 0 0 2, surface words 1 1 1 0 2 0.
int Set_Check_Flags(int check_type, Check_Flags_Record* flags, bool surface) {
  if (flags == nullptr) return 0;
  *flags = Check_Flags_Record{};
  for (const Flag_Row& row : kFlagRows) {
    if (check_type != row.type_din && check_type != row.type_ec2) continue;
    const int32_t* words = surface ? row.surface : row.bar;
    for (int i = 0; i < 6; ++i) flags->word[i] = words[i];
    break;
  }
  return 1;
}

}  // namespace

int Set_Check_Flags_Bar(int check_type, Check_Flags_Record* flags) {
  return Set_Check_Flags(check_type, flags, false);
}

int Set_Check_Flags_Surface(int check_type, Check_Flags_Record* flags) {
  return Set_Check_Flags(check_type, flags, true);
}
