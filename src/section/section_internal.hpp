#pragma once
// Private helpers of the section model sources.

#include <cstddef>

#include "common/memory.hpp"
#include "section/section_engine.hpp"
#include "section/section_model.hpp"

#define SECTION_CALLOC(count, size) MEM_CALLOC(count, size)
#define SECTION_STRDUP(text) MEM_STRDUP(text)
#define SECTION_FREE(block) MEM_FREE(block)

// Segment evaluation of a curve type: g(x) and g'(x).
double Segment_G(int type, double x, double p);
double Segment_G_Prime(int type, double x, double p);
// First segment whose upper bound is not below the strain, or null.
const Law_Segment* Find_Segment(const Stress_Strain_Law* law, double strain);

inline constexpr double SECTION_PI = 3.14159265358979323846;

// The pre-strain plane of a law as the effective plane of a group takes it:
// with its angle counted from the direction of the plane being evaluated
// (plane_angle, in the model frame).  A law whose pre-strain is fixed to the
// model frame (prestrain_absolute) has its angle turned into that direction;
// every other law's plane stands as it is.
inline Strain_Plane Prestrain_In_Plane_Direction(const Stress_Strain_Law* law, double plane_angle) {
  Strain_Plane q = law->prestrain;
  if (law->prestrain_absolute) q.v[PLANE_ANGLE] -= plane_angle;
  return q;
}
