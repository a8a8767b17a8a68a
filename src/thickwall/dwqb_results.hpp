#pragma once
// Result tree of the thick-walled method: the section group lists its part
// groups, a part group lists the results of its lines and holds its shear
// groups (chains of lines in the order in which the open-section flows are
// carried through the part), and one further group lists all line results.
// The passes of the method run over the tree with a visitor.
//
// Single-threaded; the tree is module state, valid until the next build or
// until the model is cleared.

#include <cstdint>

#include "thickwall/dwqb_model.hpp"

inline constexpr std::int32_t kResultLine = 1;       // an ordinary line
inline constexpr std::int32_t kResultLineAside = 2;  // a line of kind 1, left out of some sums
inline constexpr std::int32_t kResultGroup = 3;
inline constexpr int kResultValues = 50;

// Shear-entry flag bits.
inline constexpr std::uint32_t kShearForward = 0x1;        // walked from node a to node e
inline constexpr std::uint32_t kShearBackward = 0x2;       // walked from node e to node a
inline constexpr std::uint32_t kShearOpenStart = 0x10000;  // chain starts at a node with further lines
inline constexpr std::uint32_t kShearFirst = 0x20000;
inline constexpr std::uint32_t kShearLast = 0x40000;

struct DWQB_Shear_Entry {
  std::uint32_t flags;
  DWQB_Line* line;
};

// A group of results; also the head of every line result.  items is the
// array of member pointers of a group and the DWQB_Line of a line result;
// shear the group's shear entries and a line result's own entry.
struct DWQB_Result_Group {
  std::int32_t kind;
  std::int32_t count;
  std::int32_t n_shear;
  std::int32_t n_cells;
  void* items;
  DWQB_Shear_Entry* shear;
  double values[kResultValues];
  // written by the shear-flow and warping passes
  double omega_min, omega_max;
  double forces[6];
  double shear_energy[3];
  double warp_energy;
  double torque;
};

struct DWQB_Line_Result : DWQB_Result_Group {
  double w_a, w_e;      // warping at node a and node e within the part
  double q1[6], q2[6];  // unit shear flows: q(-1), q(+1), deviations at -0.6, -0.2, 0.2, 0.6
  double qw[6];         // warping shear flow, likewise
  double q_t;           // circulating St. Venant flow
  double psi;           // circulating flow of the warping correction
  double flex;          // integral of ds / t
  double load_1, load_2, load_w;
  double y_m, z_m;
};

inline DWQB_Result_Group** Group_Items(const DWQB_Result_Group* g) {
  return static_cast<DWQB_Result_Group**>(g->items);
}
inline DWQB_Line* Result_Line(const DWQB_Result_Group* r) { return static_cast<DWQB_Line*>(r->items); }

// The section group and the all-lines group; null when no tree exists.
DWQB_Result_Group* Get_DWQB_Section_Group();
DWQB_Result_Group* Get_DWQB_Lines_Group();

// Clears the section blocks and the lines' result pointers and readies the
// nodes (flags, warping and sums 0, work count = line ends) for the tree.
void Prepare_Result_Buffer();
// Builds the tree after the winged-edge structure.
void _Init_Result_Buffer();

// Visitor of the result tree --------------------------------------------------

struct DWQB_Visitor {
  int (*tree_begin)(DWQB_Result_Group* section, void* user);
  int (*part_begin)(DWQB_Result_Group* part, void* user);
  int (*line)(DWQB_Line* line, std::int32_t kind, void* user);
  int (*shear_line)(DWQB_Shear_Entry* entry, void* user);
  int (*part_end)(DWQB_Result_Group* part, void* user);
  int (*tree_end)(DWQB_Result_Group* section, void* user);
  void* tree_user;
  void* part_user;
  void* line_user;
  void* shear_user;
};

// True when the whole tree was visited.
bool Visit_DWQB_Results(const DWQB_Visitor* v);
bool Visit_DWQB_Part(DWQB_Result_Group* part, const DWQB_Visitor* v);

int Count_Shear_Lines(DWQB_Shear_Entry* entry, void* counter);
struct DWQB_Shear_Search {
  const DWQB_Line* target;
  std::int32_t code;
  std::int32_t sign;
};
int Get_Shear_Line_Code(DWQB_Shear_Entry* entry, void* search);

// Section values from sums ----------------------------------------------------

void Sum_Group_Record(DWQB_Result_Group* g);
void Sum_Group_Warping(DWQB_Result_Group* g);
int Regularised_Inverse_Det(double* a, double* b, double* c, double* d);
// 14 values: A, y_c, z_c, ∫y, ∫z, ∫z², ∫y², ∫yz, I_y, I_z, I_yz, α, I_1, I_2
// (from values 18 to 23).
int Calc_Values_From_Sums(const double* sums, double* out);
// 38 values: the 14 (from values 0 to 5), R_1, R_2, the extents relative to
// the centroid, the thickness pair, four moduli, twelve zeros.
int Calc_Values_From_Sums_Ext(const double* sums, double* out);
// 9 values: y_M, z_M, values 16 and 17, I_w, I_w with the pole-shift
// terms, the two pole-shift factors, the Wagner-type quotient.
int Calc_Part_Shear_Centre(const double* sums, double* out);

// Section integrals -----------------------------------------------------------

inline constexpr int kSectionBlock = 38;
// The section block: A, y_s, z_s, ∫y, ∫z, ∫z², ∫y², ∫yz, I_y, I_z, I_yz,
// angle, I_1, I_2, two Wagner terms, extents relative to the centroid,
// thicknesses, moduli, skew-bending moduli, principal extremes and moduli.
double* DWQB_Section_Block();
// Integrates every line over its outline, sums the tree and fills the
// section block.
void Calc_Section_Integrals();

// Cells and their circulating shear flows -------------------------------------

// Key of a cell: the start line of its outline and the walk flags of that
// outline's start side; keys are equal when the lines are and the flags
// agree in the start-side bits 0x30.
struct DWQB_Cell_Key {
  DWQB_Line* line;
  std::uint32_t flags;
};

// The cells of one part in one block: keys, then the flexibility matrix
// (count × count, row-major) and three load vectors; matrix and loads move
// with the count, so they are filled after the last cell was appended.
struct DWQB_Cell_List {
  std::int32_t count;
  std::int32_t capacity;
  void* block;
  DWQB_Cell_Key* keys;
  double* matrix;
  double* loads;      // b0, b1, b2, count values each
  std::int32_t size;  // (count + 3) × count
};
DWQB_Cell_List& DWQB_Cells();
// Empties the list for the next part (the block is kept).
void Reset_DWQB_Cells();
// Clears the matrix and the loads of the current count.
void Clear_DWQB_Cell_System();

struct DWQB_Cell_Visitor {
  int (*cell_begin)(DWQB_Line* start, std::uint32_t flags, void* user);
  int (*cell_line)(DWQB_Line* line, DWQB_Line* start, std::uint32_t side_flags, void* user);
  int (*cell_end)(DWQB_Line* start, std::uint32_t flags, void* user);
  void* cell_user;
  void* line_user;
};

// Appends one cell key; 0 when memory ran out (list unchanged).
int REALLOC_DWQB_CELLS_BUFFER(DWQB_Line* start, std::uint32_t flags, void* user = nullptr);
int Visit_Part_Cells(const DWQB_Result_Group* part, const DWQB_Cell_Visitor* v);
int Visit_Cell_Lines(DWQB_Result_Group* const* results, std::int32_t count, DWQB_Line* start, std::uint32_t flags,
                     const DWQB_Cell_Visitor* v);
// Line callbacks of the result-tree visitor: the flexibility terms and loads
// of a line, and the solved circulating flows back into it (unit shear
// forces and torsion; warping).
int Add_Cell_Shear_Terms(DWQB_Line* line, std::int32_t kind = 0, void* user = nullptr);
int Add_Cell_Shear_Flows(DWQB_Line* line, std::int32_t kind = 0, void* user = nullptr);
int Add_Cell_Warping_Terms(DWQB_Line* line, std::int32_t kind = 0, void* user = nullptr);
int Add_Cell_Warping_Flows(DWQB_Line* line, std::int32_t kind = 0, void* user = nullptr);
// Gaussian elimination without pivoting, in place; an unknown whose diagonal
// is exactly 0 when it is used takes no part and comes out 0.
void Gauss_Solve_Multi(double* a, double* b0, double* b1, double* b2, int n, int n_rhs);
void Gauss_Solve(double* a, double* b, int n);

// Warping of the lines ---------------------------------------------------------

// Makes w_a, w_e of the part's lines continuous over its nodes, following the
// shear entries.
void _Calc_Part_Warping(DWQB_Result_Group* part);
// ω at u of the line (pole at the origin), with the cell correction.
double Get_Line_Warping(const DWQB_Line* line, double u);
// Shear-line callbacks: values {-, shift c, y_m, z_m}; a factor on q_t.
int Shift_Line_Warping(DWQB_Shear_Entry* entry, void* values);
int Scale_Line_Torsion_Flow(DWQB_Shear_Entry* entry, void* factor);
inline constexpr std::uint32_t kShearDone = 0x100000;

// Section blocks of the passes: the extended values (38) and the shear-centre
// values (9) of the section; null until set.
const double* DWQB_Section_Extended();
const double* DWQB_Section_Shear_Centre();
void Set_DWQB_Section_Extended(const double* values);
void Set_DWQB_Section_Shear_Centre(const double* values);

// Values along a line ---------------------------------------------------------

// q(u) of the six-value scheme: q(-1), q(+1), deviations from the chord at
// -0.6, -0.2, 0.2, 0.6; the polynomial of degree five through the six points.
double Six_Value_At(const double* q, double u);
// out: q1, q2, q_t, torsion share, 1 / t at u.
int Get_Line_Shear_Flows(const DWQB_Line* line, int mode, double* out, double u, double angle, int stress);
// out: ω, pole y, pole z, q_w, 1 / t at u.
int Get_Line_Warping_Values(const DWQB_Line* line, int mode, double* out, double u, double y0, double z0,
                            int normalise);
// Normal stress at (y, z) per unit normal force and unit principal moments.
int Get_Normal_Stress_Factors(double* out, double y, double z);

struct DWQB_Line_Section_Array;

// One line (or piece of an arc) for the plastic analysis.
struct DWQB_Line_Section {
  std::int32_t line_id;
  std::int32_t kind;
  double y_s, z_s;
  double angle;
  double f_vy_y, f_vz_y;
  double f_vy_z, f_vz_z;
  double f_w_y, f_w_z;
  double t_share;
  double f_t_y, f_t_z;
  double area;
  double inv_area_y, inv_area_z;
  double k_shear;
  double warp;
  double t_mean;
  double length;
  DWQB_Line_Section_Array* pieces;  // pieces of an arc, or null
};

// A header followed by its records in the same block.
struct DWQB_Line_Section_Array {
  DWQB_Line_Section* items;
  std::int32_t count;
  std::int32_t capacity;
  std::int32_t n_cells;
  double y_ref, z_ref;
  double sums[16];
};

int Fill_Line_Section_Record(const DWQB_Line* line, DWQB_Line_Section* record);
void Sum_Line_Section(DWQB_Line_Section_Array* header, double* w, const DWQB_Line_Section* record, double y_ref,
                      double z_ref);
int Compare_Line_Section_Ids(const void* a, const void* b);
// Frees the pieces of a record (and theirs) and clears its pointer.
void Free_Line_Section_Pieces(DWQB_Line_Section* record);

// Shear-flow passes -------------------------------------------------------------

// User record of the shear-force pass.
struct DWQB_Shear_Pass {
  double section[kSectionBlock];  // extended values of the section
  double part[kSectionBlock];     // of the current part (centroid, angle, I_1, I_2 of its strips;
                                  // second moments about the section's centroid)
  double forces[4];
  double energy[3];  // Σ∫q1²/t, Σ∫q1 q2/t, Σ∫q2²/t
  double torque;
  std::int32_t n_cells;
};

// Context of the warping integrals.
struct DWQB_Warping_Context {
  const double* section_sums;
  std::int32_t mode;  // 1: refer every part to the common pole
  std::int32_t n_parts;
  double shift[4];  // {-, mean warping of the part, centroid y, z}: the values of Shift_Line_Warping
  double pole_y, pole_z;
  double s[14];
};

int Section_Values_Begin(DWQB_Result_Group* section, void* user);
int Part_Values_Begin(DWQB_Result_Group* part, void* user);
int Add_Line_First_Moments(DWQB_Shear_Entry* entry, void* user);
int Finish_Part_Shear_Flows(DWQB_Result_Group* part, void* user);
int Normalise_Part_Warping(DWQB_Result_Group* part, void* context);
// The shear-force pass, then the warping integrals.
int Calc_DWQB_Shear_Flows();
// Warping integrals of all lines, group sums, mean-free warping per part,
// shear centre of the section.
int Calc_DWQB_Warping_Integrals();

// User record of the warping pass.
struct DWQB_Warping_Pass {
  double section[9];  // shear-centre values of the section (I_w at 4)
  double part[9];     // of the current part
  double moment;      // a moment sum that nothing reads
  double forces[2];   // Σ∫qw t̂_y ds, Σ∫qw t̂_z ds
  double energy;      // Σ∫qw² / t ds
  const double* section_sums;
  double part_min, part_max;
  std::int32_t section_started, part_started;
};

int Section_Shear_Centre_Begin(DWQB_Result_Group* section, void* user);
int Part_Shear_Centre_Begin(DWQB_Result_Group* part, void* user);
int Add_Line_Warping_Moments(DWQB_Shear_Entry* entry, void* user);
int Finish_Part_Warping_Flows(DWQB_Result_Group* part, void* user);
// The warping pass: the flows of a unit warping torque and the warping range.
int Calc_DWQB_Warping_Flows();

// Extreme unit stresses over the outlines --------------------------------------

// Context of Outline_Stress_Extremes: the axes of the stresses have their
// origin at (y0, z0) (reference 1: from the centroid, 2: from the shear
// centre) and turn by angle (angle mode 1: from the principal angle).
struct DWQB_Stress_Extremes {
  std::int32_t started;
  std::int32_t reference_mode;
  std::int32_t angle_mode;
  double y0, z0, angle;
  double* min;  // three values each: per unit normal force, per unit moments
  double* max;
};
// Line callback: lowers min and raises max over the points of the line's
// outline; without section values the triples are (y, z, 0).  Returns 1.
int Outline_Stress_Extremes(DWQB_Line* line, std::int32_t kind, void* context);
// Smallest and largest of the five shear values of Get_Line_Shear_Flows
// (mode, angle, stress) over `stations` equal steps of u on every line (11
// when below 2); results of five values each, when not null.  Returns 1.
int Sum_Line_Stations(int mode, int stations, double* first, double angle, double* second, int stress);
// The same for any five values of a line at u.
using DWQB_Station_Values = void (*)(const DWQB_Line* line, double u, double* values, void* user);
int Station_Extremes(DWQB_Station_Values values, void* user, int stations, double* first, double* second);

// Line sections of the plastic analysis ------------------------------------------

// Builds the line sections of the current model into *array (reused when its
// capacity suffices), with the equilibrium correction of the shear
// resultants; 1, or 0 on failure (*array is always written back, null when
// no block could be had).
int Build_DWQB_Line_Sections(DWQB_Line_Section_Array** array, std::int32_t min_capacity);
// Sorts by line number; the count (0 for a null array).
std::int32_t Sort_DWQB_Line_Sections(DWQB_Line_Section_Array* array);
void Free_DWQB_Line_Sections(DWQB_Line_Section_Array* array);
// Clears the record and fills it from the line; 0 for a null line or record.
int Fill_DWQB_Line_Section(const DWQB_Line* line, DWQB_Line_Section* record);
void Free_DWQB_Line_Section_Pieces(DWQB_Line_Section* record);

// Results along lines and at points -------------------------------------------------

// Systems of points and angles: 0 model coordinates, 1 from the centroid (an
// angle from the principal angle), 2 from the shear centre (an angle as it is).
int Convert_DWQB_Point(int system, double y, double z, double* out_y, double* out_z);
int Convert_DWQB_Angle(int system, double angle, double* out);
// σ = c[0] N + c[1] M_a + c[2] M_b at (y, z), N at the load point, the
// moments about the axes at θ and θ + π/2.
int Calc_DWQB_Normal_Factors(double y, double z, int sys_load, double y_load, double z_load, int sys_angle,
                             double angle, double* c);
int Get_DWQB_Normal_Factor_Extremes(int sys_load, double y_load, double z_load, int sys_angle, double angle,
                                    double* smallest, double* largest);
// r: the two unit flows turned by θ, the circulating flow, the torsion
// share, 1 / t (stresses: over t, and t / I_T for the share).
int Get_DWQB_Line_Flows(const DWQB_Line* line, double u, int sys_angle, double angle, double* r);
int Get_DWQB_Line_Stresses(const DWQB_Line* line, double u, int sys_angle, double angle, double* r);
// r: ω for the pole, the pole, q_w, 1 / t (stresses: ω about the shear
// centre over I_w, the shear centre, q_w / t, 1 / t).
int Get_DWQB_Line_Warping(const DWQB_Line* line, double u, int sys_pole, double y_pole, double z_pole, double* r);
int Get_DWQB_Line_Warping_Stresses(const DWQB_Line* line, double u, int sys_pole, double y_pole, double z_pole,
                                   double* r);
int Get_DWQB_Flow_Extremes(int sys_angle, double angle, int stations, double* smallest, double* largest);
int Get_DWQB_Stress_Extremes(int sys_angle, double angle, int stations, double* smallest, double* largest);
int Get_DWQB_Warping_Extremes(int sys_pole, double y_pole, double z_pole, int stations, double* smallest,
                              double* largest);
int Get_DWQB_Warping_Stress_Extremes(int sys_pole, double y_pole, double z_pole, int stations, double* smallest,
                                     double* largest);

// Point-stress flag bits.
inline constexpr std::int32_t kPointNoNormal = 0x1;   // no σ from N, M_a, M_b
inline constexpr std::int32_t kPointNoShear = 0x2;    // no τ from V_a, V_b, T
inline constexpr std::int32_t kPointNoWarping = 0x4;  // no warping stresses

struct DWQB_Point_Stress {
  std::int32_t flags;
  std::int32_t line_id;
  double y, z;
  double u, v;
  std::int32_t sys_load, sys_angle, sys_pole;
  double y_load, z_load;
  double angle;
  double y_pole, z_pole;
  double y_load_abs, z_load_abs;
  double y_pole_abs, z_pole_abs;
  double t;
  double inv_t;
  double omega;
  double unit[8];  // N, M_a, M_b, V_a, V_b, T, B, T_w
};

int Calc_DWQB_Point_Stress(std::int32_t line_id, double y, double z, std::int32_t flags, int sys_load,
                           double y_load, double z_load, int sys_angle, double angle, int sys_pole, double y_pole,
                           double z_pole, DWQB_Point_Stress* out);
// r = (σ, τ, σ_v) for the eight forces.
int Calc_DWQB_Point_Stresses(const DWQB_Point_Stress* point, const double* forces, double* r);
// The line's 1-based position among the shear entries (+1000 first, +2000
// last, +10000 open start of a chain, negative walked backwards).
int Get_DWQB_Line_Code(std::int32_t line_id, std::int32_t* sign);
int Get_DWQB_Line_Kind(const DWQB_Line* line);
