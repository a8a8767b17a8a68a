#pragma once
// Closed-form section values: the St. Venant torsion of a rectangle, solid
// bars and rings, stacked rectangles and the parametric section types.
// Units cm, cm², cm³, cm⁴.  No state.

#include <cstdint>

// Values of a parametric section type.  Centroid measured from the centre of
// the bounding box.
struct Section_Type_Values {
  std::int32_t flags;  // 0x02 main values set, 0x04 torsion constant set
  double width, height;
  double A;
  double y_s, z_s;
  double I_T;
  double alpha;
  double I_1, I_2;
  double W_1_pos, W_1_neg;
  double W_2_pos, W_2_neg;
  double W_pl[2];  // never set here
  double I_w;      // never set here
};

inline constexpr std::int32_t kSectionMainValues = 0x02;
inline constexpr std::int32_t kSectionTorsion = 0x04;

// Torsion constant (into *I_T, may be null) and torsion modulus (returned)
// of a rectangle a × b; both 0 for a side not greater than 0.
double Rect_Torsion_Constant(double* I_T, double a, double b);

// Values of a solid shape into r[0..n-1] (17 slots, see below; slots from 17
// on are zeroed).  Shapes: 1 rectangle, 2 and 3 stacked rectangles, 4 circle
// or ring, 99 values in metre units.  Returns 0.
//  r0 A, r1 W_T, r2/r3 I_1/e1+ and I_1/e1-, r4/r5 I_2/e2+ and I_2/e2-,
//  r6/r7 shear areas, r8 I_1, r9 I_2, r10 I_T, r11/r12 centroid (across,
//  height above the bottom), r13/r14 -w/2 and w/2, r15/r16 0 and H.
int Calc_Solid_Section_Values(int shape, const float* dims, double* result, int n);

// Values of section type 1-7 or 13 from its dimensions; mask 0x02 asks for
// the main values, 0x04 for the torsion constant.  Returns 1 when computed,
// 0 for a null argument or a type without formulas.
int Calc_Section_Type_Values(int type, const float* dims, int mask, Section_Type_Values* out);
