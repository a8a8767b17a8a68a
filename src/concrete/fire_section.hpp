#pragma once
// Operations on a general cross-section model for the fire design: the
// section points in the heat model, the bar temperatures, a shifted model
// and the thermal strain plane of the heated concrete.

#include <cstdint>

#include "concrete/fire.hpp"
#include "section/section_model.hpp"

// Maps a section point (cm) in place into the heat model turned by alpha;
// W and H are the section's width and height, centred tells that z is
// measured from the middle of the section.
void Transform_Fire_Side(double* y, double* z, std::int32_t alpha, int centred, double W, double H);
// The temperatures of the reinforcement points (groups with a law of type
// 2, points and the middles of lines) into out, at most max values.
void Calc_Rebar_Temperatures(double W, double H, const Section_Model* model, int count,
                             const Temperature_Node* nodes, std::int32_t alpha, int centred,
                             int max, double* out);
// Moves every node by dy, dz (cm) and prepares the model again.
int Shift_Section_Model(Section_Model* model, double dy, double dz);
// Mean (permille), curvature (1/m) and direction (radians) of the linear
// thermal strain equivalent to the field.
void Calc_Thermal_Strain_Plane(int count, const Temperature_Node* nodes, std::int32_t alpha,
                               std::int32_t aggregate, double* mean, double* curvature,
                               double* direction);
// -0.002 x for x > 0, else 0.
double Calc_Fire_Strain_Offset(double x);
