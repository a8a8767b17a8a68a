#pragma once
// Operations of the bar design options for hosts whose members lie on
// numbered lines: the numbered export of one member's options, filling a
// record from the fixed list of 54 values, and the check of the effective
// flange widths against the web. The staircase calls none of them.

#include <cstdint>
#include <cstdio>

struct Bar_Options_Record;

// Normalises the record for the member kind, sets its effective flange
// widths (application 105, 115: the record's own usable widths stand, the
// arguments fill the gaps) and writes the block: "   34 49" (mode switch 1
// or less) or "   70 116" and that many integers and reals in groups of six
// blanks and their values. reverse nonzero writes the member from its
// other end (start s + d, delta -d); the record keeps the unreversed
// widths. Nothing for a null stream or record.
void Bar_Options_Export_Numbered(std::FILE* stream, Bar_Options_Record* record, int member_kind,
                                 double width_start, double width_end, int reverse);

// Stores the 54 values in their fixed order (argument 25 is the crack-width
// class, which sets Din_Crack_Width; 49 and 50 are not used; a shear switch
// above 1 in argument 7 or 20 means a slab strip) and normalises the
// record for member kind -1. Nothing for a null record.
void Bar_Options_Set_Values(
    Bar_Options_Record* record, int design_member, int arrangement, int helix, int d88_concrete,
    int d88_rebar, int d88_stirrup, int d88_shear, int d88_staggered, int d88_full_shear,
    int d88_k_factor, int d88_precast, int d88_min_reinf, int d88_crack, int d88_fatigue,
    int d88_environment, int d88_bond, int din_concrete, int din_rebar, int din_stirrup,
    int din_shear, int din_min_reinf, int din_crack, int din_fatigue, int din_stress,
    int din_crack_class, int din_bond, double axis_top, double axis_left, double axis_bottom,
    double axis_right, double base_top, double base_top_left, double base_bottom,
    double base_bottom_left, double helix_diameter, double helix_bar_diameter, double helix_pitch,
    double helix_buckling_length, double d88_dia_top, double d88_dia_top_2, double d88_dia_bottom,
    double d88_dia_bottom_2, double d88_crack_width, double d88_stress_range, double din_density,
    double din_dsigma_rsk, double din_stress_concrete, double din_stress_steel, int32_t unused_1,
    int32_t unused_2, double din_dia_top, double din_dia_top_2, double din_dia_bottom,
    double din_dia_bottom_2);

// Compares the member's effective flange widths with its web (section:
// six values for the start, six for the end; slab thickness at 1 and 7,
// flange width at 4 and 10, web width at 5 and 11; applications 105 and 115
// take the widths from the record) and adds "Linie N: ..." lines to the view
// area at x 10 and *y, each at most once, *y growing by 15 per line. 1 when
// a flange width lies below the web width, else 0 (also for a null record).
int Check_Bar_Flange_Width(int line, const Bar_Options_Record* record, const double section[12],
                           int view, int* y);
