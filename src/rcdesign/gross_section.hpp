#pragma once
// Values of the gross (uncracked, unreinforced) concrete section of the
// standard shapes: 0 rectangle, 1 T (top part on a web), 2 I (top part, web,
// bottom part), 3 circle or ring, 4 general (nothing computed).  Lengths in
// any unit (the callers pass cm); stresses come out in MN/m² for cm, kN and
// kNm.  For shape 3 height is the outer and top_thickness the inner radius.

#include <cstdint>

// Area, second moments about the strong (i_y) and weak axis (i_z) and the
// centroid depth below the top edge.  0 for shape 4, else 1 (zeros for
// unknown shapes or a section without area).
int32_t Calc_Gross_Section_Properties(int32_t shape, double height, double width,
                                      double top_thickness, double top_width,
                                      double bottom_thickness, double bottom_width, double* area,
                                      double* i_y, double* z_s, double* i_z, double* zero);

// Extreme principal stresses and the largest shear stress magnitude over
// eleven fibres under n, m and v.  Outputs start at 0 and only move outward.
// Shape 3 takes height and width as the outer and the inner diameter.
// 0 for shape 4, else 1.
int32_t Calc_Gross_Section_Principal_Stresses(int32_t shape, double height, double width,
                                              double top_thickness, double top_width,
                                              double bottom_thickness, double bottom_width,
                                              double n, double m, double v, double* sigma_1_max,
                                              double* sigma_2_min, double* tau_max,
                                              double* sigma_sum_max);

// Normal stress at the fibre z_ref (depth below the top edge) under n, m and
// a moment m_2 about the weak axis at y_2.  0 for shape 4, else 1.
int32_t Calc_Gross_Section_Fibre_Stress(int32_t shape, double height, double width,
                                        double top_thickness, double top_width,
                                        double bottom_thickness, double bottom_width, double n,
                                        double m, double m_2, double y_2, double z_ref,
                                        double* sigma);
