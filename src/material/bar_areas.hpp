#pragma once
// Bar diameters, bar counts and bar areas: lengths and diameters in m, areas
// in m², areas per length in m²/m.  The standard diameters are 6, 8, 10, 12,
// 14, 16, 20, 25, 28 and 32 mm (indices 0-9); areas of bar groups are
// rounded to six decimals.

#include <cstddef>

inline constexpr int kStandard_Diameters = 10;
extern const double kStandard_Diameter[kStandard_Diameters];

// The largest standard diameter below d (0.032 above 0.032); -1.0 for d up
// to 0.006.
double Bar_Diameter_Below(double d);
// a + b + d/2 for one layer, a + b + d for two or more.
double Reinforcement_Axis_Distance(double a, double b, int layers, double d);
// Bars of diameter d that cover As; 0 for d <= 0.
int Bar_Count(double as, double d);
// Groups of |n| bars that cover As - As0; 0 for d <= 0 or n = 0.
int Bar_Rows_For_Area(double as, double d, int n, double as0);
// Spacing of bars of diameter d for `as` per metre, rounded down to half
// centimetres; 0 for |as| below 1e-8.
double Bar_Spacing_For_Area(double as, double d);
// First diameter index whose `rows` groups of n bars reach As; -1 when none.
int Diameter_Index_For_Area(double as, int n, int rows);
// From n_start bars upward the first bar count and diameter index within
// i_min .. i_max whose `rows` groups reach As; both stored, n returned.
// 0 (outputs untouched) when no pair can reach it.
int Bars_And_Diameter_For_Area(double as, int n_start, int i_min, int i_max, int rows, int* n,
                               int* i);
double Bar_Group_Area(int n, double d);
// n bundles of m bars.
double Bundle_Area(int n, int m, double d);
double Bar_Area_Per_Spacing(double s, double d);
// Bars over a length at spacing s, at least 2.
int Bar_Count_Over_Length(double length, double s);
// Spaces of bars in a width b with cover c.
int Bar_Spaces_In_Width(double b, double c, double s, double d);
double Ring_Bar_Spacing(int n, double r);
double Line_Bar_Spacing(int n, double length);
// Bars of spacing s on a ring of radius r (a spacing beyond the diameter
// gives 2); 0 for r <= 0 or s <= 0.
int Ring_Bar_Count(double s, double r);

// The sheet "Bew.fläche Stabstahl": the user adds up bars of the standard
// diameters 6 ... 28 mm.  The total area in m², -1.0 on a break.  The
// counts and the sheet position are kept from one call to the next.
double Bar_Area_Dialog();
// The kept bar count of row 0-8 (6 ... 28 mm).
double Bar_Area_Dialog_Count(int row);
// An area as the sheet shows it: "%6.2f cm²" of the area in cm².
void Bar_Area_Text(double area, char* text, std::size_t size);
// Forgets the kept counts and position.
void Reset_Bar_Area_Dialog();
