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
double _Segment_G(int type, double x, double p);
double _Segment_G_Prime(int type, double x, double p);
// First segment whose upper bound is not below the strain, or null.
const Law_Segment* _Find_Segment(const Stress_Strain_Law* law, double strain);

inline constexpr double SECTION_PI = 3.14159265358979323846;
