#pragma once
// Result-document writers for the plate mesh: the mesh figure
// ("Elementierung") and the table of one element's results over the load
// combinations.

#include <cstdint>
#include <cstdio>

// width, height: drawing area (cm); highlight: an element number to fill
// (any other number fills none).  1 when the mesh cannot be read, else 0.
std::int32_t Draw_FE_Mesh(FILE* document, double width, double height, std::int32_t highlight);
// Table of m_principal, q_resultant and bedding_pressure, raw and smoothed,
// over combinations 0..n-1.
void Write_Element_History_Table(FILE* document, std::int32_t element, std::int32_t n);
// The table of the first element containing the point (plate cm); nothing
// when no element does.
void Write_Element_Table_At(FILE* document, double x, double y, std::int32_t n);
