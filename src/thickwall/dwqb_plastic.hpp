#pragma once
// General section models of the thick-walled section for the plastic checks.
//
// Two models are cached with the thick-walled model (both emptied by
// Clear_DWQB_Model): A, built with a bilinear law from the caller's five
// material values and reused while they stay the same, and B, built with
// the design law of S235 (f_y of the section's largest wall thickness,
// divided by 1.1), from which the plastic limits about four axes are
// computed.  Everything here answers only while the thick-walled method is
// in force (the forcing switch or bit 0x1000 of the current profile).

#include <cstdint>

#include "section/section_model.hpp"
#include "thickwall/dwqb_bridge.hpp"

// Material values: [0] f kN/cm², [1] E kN/cm², [2] ultimate strain ‰ (150
// when not positive), [3] hardening ratio, [4] value of the model's
// law-evaluation setting.
Section_Model* Get_DWQB_Plastic_Section(const double* material);
Section_Model* Get_Cached_Plastic_Section();
Section_Group* Find_Section_Element(const Section_Model* model, int number);

// Results 0..3: first searches about the axes at 0, π/2, α and α + π/2
// through the centroid; 4..7 the second searches.  A result whose [3] is
// −1.0 was not computed.
struct DWQB_Plastic_Limits {
  double result[8][kCapacityValues];
};
std::int32_t Get_DWQB_Plastic_Limits(DWQB_Plastic_Limits* out);

// The S235 law of model B and the wall thickness (mm) it was made for;
// 0 before it has been made.
int Get_DWQB_S235_Law(double law[LAW_PARAM_COUNT], double* thickness_mm);
