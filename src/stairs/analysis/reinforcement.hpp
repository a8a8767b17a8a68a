#pragma once
// Small numeric services around reinforcement: rounding of printed values,
// areas and counts of bars, the table of standard welded meshes, minimum
// bar spacing and mandrel diameter, anchorage and lap lengths by design
// code, the nominal concrete cover by exposure class and the drawing scale
// of the staircase drawings.
//
// Units: bar diameters in mm for the area functions and in cm for
// Anchorage_Length and the spacing/cover functions; spacings and lengths in
// cm; areas in cm² or cm²/m.

struct NA_EC2_Block;

// Rounding by the 4/9 rule (up from 4/9 of a step); the sign is kept and
// |x| rounded.
double Round_To_Whole_Number(double x);  // sign(x) * trunc(|x| + 5/9)
double Round_To_Tenth(double x);         // sign(x) * trunc(10 |x| + 5/9) * 0.1
// To halves: a tenths digit of 3 to 7 gives .5, otherwise the whole number.
double Round_To_Half(double x);

// Area per metre of n bars of d mm every *spacing cm: n * pi/4 * d² / s.
// A spacing above 0.001 gives that area; about 0 gives 0; a negative spacing
// asks for the spacing that carries `required` (whole cm, rounded down),
// stores it and returns its area. -1 for a negative requirement or a
// diameter of 0.001 or less.
double Bar_Spacing_Area(double* spacing, double d, int n, double required);
// Area of *count bars of d mm in cm². A count of 1 or more gives its area
// (the required area itself when both differ by less than 0.05); 0 gives 0;
// a negative count asks for the smallest count that carries `required`
// (the search starts from at most 99), stores it and returns its area. -1
// for a negative requirement or a diameter of 0.001 or less.
double Bar_Count_Area(int* count, double d, double required);
// Smallest axis distance of two parallel bars (diameters in cm):
// max(k1 * max(d1, d2), 2.0) + (d1 + d2) / 2, k1 from the annex block (1.0
// without one). A diameter below 0.001 takes the other one.
double Min_Bar_Axis_Spacing(double d1, double d2, const NA_EC2_Block* na_block);

// Welded meshes 0 .. 10: "Q188" ... "Q636", "R188" ... "R524". An index
// outside gives 0 for the values, -1 for the integer columns and "  ??  ".
// *index 0 .. 10: the area of that mesh. A negative *index asks for the
// first square mesh whose area exceeds max(required1, required2) and stores
// its index (0 for no requirement); -1 (index -1) for a negative requirement
// or one of 6.36 or more. An index above 10 gives -1.
double Select_Welded_Mesh(int* index, double required1, double required2);
double Mesh_Area(int index);               // cm²/m
double Mesh_Bar_Spacing(int index);        // cm
int Mesh_Bar_Count(int index);
int Mesh_Dia_Index(int index);             // 0 = 6 mm ... 4 = 10 mm
int Mesh_Table_K(int index);
double Mesh_Weight(int index);             // kg per mesh
double Mesh_Outer_Bar_Distance(int index); // cm
double Mesh_Length();                      // 600 cm
const char* Mesh_Name(int index);

// Smallest bending-roll diameter in the unit of ds; unit converts ds and
// cover to mm (1 below 0.001). kind 1: bent-up and other curved bars;
// other kinds: hooks, angles, loops. Welded bars need 1.5 times as much.
double Min_Mandrel_Diameter(int welded, int kind, double ds, double cover, double unit);

// Scale of the staircase drawings (Calc_Drawing_Scale).
double Calc_Stairs_Drawing_Scale(double extent_x, double extent_y, double width,
                                 double height, int exact);

// Small sheet "Maßstab  1 :" with a number field (0 .. 200) for the scale
// of a drawing: 1 on OK with the value stored as a whole number, 0 on break
// with *scale unchanged.
int Scale_Dialog(double* scale);

// Nominal concrete cover in cm to a bar of diameter y (cm) lying outside a
// bar of diameter x (cm), for the exposure class position 0 "---", 1 X0,
// 2 XC1 ... 11 XS3 of the annex block (a position above 11 counts as 11).
// flag set: the durability part is at least 1.0 and the block's variant
// decides the allowances of XC1 and below.
double Nominal_Concrete_Cover(int flag, int exposure_class, double x, double y,
                              const NA_EC2_Block* na_block);

// Required anchorage (mode 0) or lap (mode 1) length in cm, or -1 for
// invalid input. code: 0 DIN 1045 (7.88) with its bond table (steel_row
// 0 .. 2, concrete_column 0 .. 4), 1 DIN 1045-1, 3 ÖNORM B 4700, 4 and 21
// the Eurocode codes, which need the annex block. c1, c2, c3 go to
// Bond_Strength_Base; dist_bottom / dist_top place the bar in the section
// (cm); ds in cm. *lb and *lb_min receive the basic and the minimum length
// (0 first); bit 0 of *flags is set for poor bond (codes above 0).
double Anchorage_Length(int code, int steel_row, double fy, double gamma_s,
                        int concrete_column, double c1, double c2, double c3, double gamma_c,
                        double dist_bottom, double dist_top, double ds, double as_req,
                        double as_prov, double alpha, double min_factor, double* lb,
                        double* lb_min, int mode, const NA_EC2_Block* na_block, int* flags);
