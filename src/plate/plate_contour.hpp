#pragma once
// Contour plots of plate results in the result document: the node
// positions ("#LOADNODES") and a "#SHOWCON" block with node values per
// element and the drawing lines of the plate.

#include <cstdint>
#include <cstdio>

inline constexpr int kContourTitleSize = 80;

struct Contour_Plot_Settings {
  char titles[6][kContourTitleSize];  // 1-3 and 4-6; only non-empty ones are written
  std::int32_t value_kind;   // 19; the value shown (Write_Contour_Block)
  std::int32_t kind_extra;   // 0; not read by the writer
  std::int32_t combination;  // -1; 0 or more: that index; negative: envelope of 0..-c-1
  double range_min;          // 1e100: fixed lower end when below 1e100
  double range_max;          // -1e100: fixed upper end when above -1e100
  double draw_width;         // 5 cm
  double draw_height;        // 5 cm
  std::int32_t draw_flags;   // 1 mesh edges, 2 crosses at anchor nodes, 4 at load nodes
  std::int32_t extra_line_count;
  double* extra_x1;
  double* extra_y1;
  double* extra_x2;
  double* extra_y2;
  std::int32_t steel_grade;  // -1; for kinds 6 and 13
  double steel_value;        // -1
};

void Init_Contour_Settings(Contour_Plot_Settings* settings);

// Value kinds: 0..14 element values averaged to the node over the grid
// elements around it (0 m_principal, 1 q_resultant, 2 bedding_pressure,
// 3 -deflection, 4 6 m / t², 5 1.5 q / t, 6 steel check value, 7 equivalent
// stress; 8..14 the same on smoothed values without the deflection, 8
// m_principal ... 14 equivalent stress); 15..29 node values (15 mx, 16 my,
// 17 qx, 18 qy, 19 bedding_pressure, 20 -deflection, 21 load_intensity,
// 22 pressure / deflection; 23..29 smoothed mx, my, qx, qy, pressure,
// -deflection, load_intensity).  Any other kind acts as 19.  Values are
// multiplied by factor and written with the given decimals.
//
// Returns the drawing width used, or -1.0 when a combination cannot be
// loaded (what was written so far stays).
double Write_Contour_Block(FILE* file, const Contour_Plot_Settings* settings, double factor,
                           int decimals);
double Write_Contour_Block_Default(FILE* file, const Contour_Plot_Settings* settings);
