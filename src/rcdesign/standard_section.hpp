#pragma once
// Standard sections of the section designer (rectangle, T, I, circle or
// ring) as trapezoid sections of the concrete section analysis, and the
// stress-strain diagram of one of their laws for a result document.

#include <cstdint>
#include <cstdio>

#include "concrete/section_record.hpp"
#include "material/material_set.hpp"

// Fills a section that Init_Section_Record prepared.  Dimensions in cm;
// type 3 takes height as the outer radius, top_thickness as the inner radius
// and the axis distances from the inner and the outer surface.  Concrete from
// the first concrete entry, the upper layer's steel from rebar entry 1, the
// other three steel laws from entry 0 (the set must hold two).  1 built;
// 0 for a type outside 0..3 (the section is not touched).
uint32_t Build_Standard_Section(Concrete_Section_Record* section, int design_type, double height,
                                double width, double top_thickness, double top_width,
                                double bottom_thickness, double bottom_width,
                                double top_axis_distance, double bottom_axis_distance,
                                double reference_depth, const Material_Set* materials);

// One "#SHOWXYPLOT" block of the concrete law (when given) or the steel law
// between the plain strains eps_min and eps_max.  Nothing for a null stream.
void Write_Section_Law_Plot(std::FILE* stream, double size_1, double size_2,
                            const Section_Concrete_Law* concrete_law,
                            const Section_Steel_Law* steel_law, const char* name, double eps_min,
                            double eps_max);
