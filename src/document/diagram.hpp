#pragma once
// Ordinate diagrams along a member axis: one or two series of values drawn
// as piecewise-linear ordinates across the axis, each diagram a vertical
// strip of the drawing, part one left of its axis and part two right of it.
//
// The records own their segment arrays and each segment its ten texts; the
// segment arrays come from the counted allocation of common/memory.hpp and
// are released only by Free_Diagram_Record.

#include <cstdio>

// The fields without a role in the drawing are carried and copied; the
// earth-pressure listing of the load model reads them as below (depths
// top and bottom are start and end; every pair is top, bottom):
//   start, end        depth of the segment's top and bottom
//   sigma_soil        vertical stress from soil weight
//   sigma_slope       the same including the influence of a slope
//   horizontal_share  share of a horizontal load
//   cohesion          effective cohesion
//   angle             inclination delta of the earth pressure (degrees)
//   delta_rest        inclination delta0 of the at-rest pressure
//   sliding_angle     sliding-surface angle
//   k_soil            coefficients for soil weight: calculated, active, at rest
//   k_minimum         minimum-pressure coefficient
//   k_cohesion        cohesion coefficient (-1.0: none)
//   k_surcharge       the three coefficients for surcharge load
//   k_horizontal      the three coefficients for horizontal load
//   minimum_governs   the minimum earth pressure governs
//   main_pair         horizontal ordinate e_h
//   second_pair       vertical ordinate e_v
//   third_pair        water-pressure ordinate e_w
//   length_g, length_c  the lengths l_g and l_c
//   texts             five pairs (source, literature entry) for the active,
//                     at-rest, active horizontal-load, at-rest horizontal-
//                     load and cohesion coefficients (texts[2k], texts[2k+1])
struct Diagram_Segment {
  int id;                   // caller's number, not read here
  double reserved_0;        // -1.0
  double start;             // position of the start on the axis
  double end;               // position of the end (start = end: a jump)
  double sigma_soil[2];
  double sigma_slope[2];
  double horizontal_share[2];
  double cohesion;
  double angle;             // inclination in degrees (second resultant)
  double delta_rest;
  double sliding_angle;
  double k_soil[3];
  double k_minimum;
  double k_cohesion;        // -1.0
  double k_surcharge[3];
  double k_horizontal[3];
  double reserved_4;
  double reserved_5;        // 1.0
  double reserved_6;
  int minimum_governs;      // nonzero: marked with the marker text
  double pair_a[2];         // value kinds 6 and 7
  double reserved_7[2];
  double reserved_8[10];
  double main_pair[2];      // value kinds 0, 1, 3, 5 and any other
  double second_pair[2];    // kind 2; the band's second boundary
  double third_pair[2];     // kind 4
  double length_g[2];
  double factors[4];        // 1.0 each, not read here
  double length_c[2];
  char* texts[10];          // owned
};

struct Diagram_Record {
  int active;               // 0: skipped everywhere
  int value_kind;           // 2 second, 4 third, 6 pair A, 7 main - A, 5 band, else main
  int band_flag;
  int area_pattern;         // -1: by value kind
  int inner_pattern;        // -1: by value kind
  int colour_mode;          // 0 default, 1 signed with sign symbols, 2 without brackets
  int positive_colour;      // colour indexes, -1 default
  int negative_colour;
  int positive_inner_colour;
  int negative_inner_colour;
  double no_value;          // ordinates equal to it have no value (-1e100)
  char symbol1[21];
  char index1[23];
  int count1;
  Diagram_Segment* segments1;
  double factor1;
  int decimals1;
  char description1[101];
  char symbol2[21];
  char index2[22];
  int count2;
  Diagram_Segment* segments2;
  double factor2;
  int decimals2;
  char description2[108];
};

struct Diagram_Settings {
  int packed_layout;           // 1: strips side by side by their widths
  double first_strip_offset;   // fixed layout: cm to the first axis
  double strip_step;           // fixed layout: cm from axis to axis
  int equal_widths;
  double axis_paper_length;    // cm for the visible axis (automatic axis scale)
  double paper_width;          // cm across the axes
  double second_part_minimum;  // cm each second part needs at least
  double axis_scale;           // cm per axis unit; negative: automatic
  double ordinate_scale;       // cm per ordinate unit; negative: automatic
  double margin_symbol_side;
  double left_margin;
  double right_margin;
  double margin_far_side;
  double strip_gap;
  double label_gap;
  double text_height;
  int no_shrinking;
  double level_reference;
  double axis_start;
  double axis_end;
  char level_unit[20];
  int level_decimals;
  int axis_direction;          // 2: the axis runs down from its start
};

struct Diagram_Layer {
  double thickness;
};

struct Diagram_Levels {
  int layer_count;
  const Diagram_Layer* layers;
  double top_level;
  double further_level;
};

// ---- records -------------------------------------------------------------

void Init_Diagram_Segments(int n, Diagram_Segment* segments);
void Copy_Diagram_Segment(Diagram_Segment* destination, const Diagram_Segment* source);
int Free_Diagram_Segment(Diagram_Segment* segment);
void Diagram_Settings_Defaults(Diagram_Settings* settings);
void Diagram_Init(Diagram_Record* record, int count1, int count2);
void Copy_Diagram_Record(Diagram_Record* destination, const Diagram_Record* source);
void Free_Diagram_Record(Diagram_Record* record);
void Write_Diagram_Notations(FILE* doc, int part, int count, const Diagram_Record* records);

void Calc_Diagram_Resultants(double* r1, double* r2, double* z2, double* z1, int count,
                             const Diagram_Segment* segments);
void Get_Diagram_Resultants(double* r1, double* r2, double* z2, double* z1, int count,
                            const Diagram_Segment* segments);
double Diagram_Resultant_Main(int count, const Diagram_Segment* segments);
double Diagram_Resultant_Second(int count, const Diagram_Segment* segments);
// Resultant of the water-pressure ordinates and the depth of its point of application (centroid of
// those ordinates).
void Calc_Diagram_Resultant(double* r3, double* z3, int count, const Diagram_Segment* segments);
void Get_Diagram_Resultant(double* r3, double* z3, int count, const Diagram_Segment* segments);

double Get_Diagram_Scale();
double Get_Diagram_Width();

// ---- layout and drawing --------------------------------------------------

// 0 fits, -1 fits after shrinking margins, gaps and text, 1 does not fit
// (nothing drawn).  A null document only computes the layout.
int Diagram_Draw(FILE* doc, Diagram_Settings settings, const Diagram_Levels* levels, int count,
                 const Diagram_Record* records);
int Diagram_Measure(Diagram_Settings settings, int count, const Diagram_Record* records,
                    int* rows, double* scale);
int Diagram_Draw_Paged(FILE* doc, Diagram_Settings settings, const Diagram_Levels* levels,
                       int count, const Diagram_Record* records);

// What the last layout left (test support): its rows, the index of the last
// diagram that fits (-1 none) and whether a minimum mark was drawn.
int Get_Diagram_Rows();
int Get_Diagram_Break_Index();
int Get_Diagram_Minimum_Mark();

// One part of a diagram on one side of its axis (side 0 part one, 1 part two).
void Draw_Diagram_Part(const Diagram_Record* record, int count, const Diagram_Segment* segments,
                       double factor, int decimals, int area_pattern, int inner_pattern,
                       int colour_mode, double no_value, int value_kind, int band_flag,
                       int side, double axis_x, double extent, double label_gap,
                       double text_height, double x_units_per_cm, double axis_units_per_cm,
                       const Diagram_Settings* settings);
void Plot_Lightning_Symbol(int side, double x, double y, double x_units_per_cm,
                           double axis_units_per_cm);

// Back to the start values (test support).
void Reset_Diagram_State();
