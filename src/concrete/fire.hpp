#pragma once
// Fire design of concrete sections: thermal and mechanical properties of
// concrete and steel at high temperature (EN 1992-1-2 and its prestandard),
// the node grid of a section, the transient heat conduction under the
// ISO 834 standard fire with its wait box, and the fire record of a section.
//
// Units: lengths in cm, time in minutes, temperatures in deg C, density in
// kg/m^3, convection coefficient in W/(m^2 K), conductivity in W/(m K).
// All state is process-wide and single-threaded.

#include <cstdint>
#include <cstdio>

#include "common/wait_services.hpp"  // Close_Wait_Box

// ---- Thermal properties of concrete -------------------------------------------
//
// aggregate: 0 siliceous, 1 calcareous, 2 lightweight (others: specific heat
// 0). code_set > 0 selects the prestandard's formulas, <= 0 EN 1992-1-2.

// Specific heat c_p in J/(kg K) at theta with the moisture u in per cent.
double Calc_Concrete_Specific_Heat(std::uint32_t aggregate, std::int32_t code_set, double theta,
                                   double u);
// The mean of the conductivity at theta1 and at theta2.  EN set: mode 1 takes
// the upper limit when `limit` is nonzero, else the lower one; other modes
// interpolate with weight (0 lower, 1 upper).
double Calc_Concrete_Conductivity(std::uint32_t aggregate, std::uint32_t limit,
                                  std::int32_t code_set, double theta1, double theta2,
                                  std::int32_t mode, double weight);
// Density at theta for the density rho20 at 20 deg C.
double Calc_Concrete_Density(double theta, double rho20, std::int32_t code_set);

// ---- Temperature grid and field ------------------------------------------------

// Boundary classification of a grid node.
constexpr std::uint32_t kNodeFaceLowY = 0x01;
constexpr std::uint32_t kNodeFaceHighY = 0x02;
constexpr std::uint32_t kNodeFaceTop = 0x04;
constexpr std::uint32_t kNodeFaceBottom = 0x08;
constexpr std::uint32_t kNodeOuterCorner = 0x10;
constexpr std::uint32_t kNodeInnerCorner = 0x20;
constexpr std::uint32_t kNodeRingInside = 0x40;  // exchanges with gas at the ambient temperature
constexpr std::uint32_t kNodeUnexposed = 0x80;   // no exchange with the gas

// One grid point; the layout is shared by every user of temperature fields.
struct Temperature_Node {
  std::int32_t number;  // index + 1
  std::uint32_t flags;  // kNode* bits, 0 for an interior node
  std::uint32_t kind;   // 0 outside, nonzero inside (the fire design writes 2)
  double y;
  double z;
  double temperature;
  std::int32_t prev_y;  // neighbour indices, -1 where the grid ends
  std::int32_t next_y;
  std::int32_t next_z;
  std::int32_t prev_z;
};

struct Temperature_Field {
  std::uint32_t state;  // 0 empty, 2 computed
  std::int32_t node_count;
  Temperature_Node* nodes;  // owned
  double dy;
  double dz;
  double time_step;        // the last time step, minutes
  std::int32_t fire_side;  // 0, 90, 180 or 270
};

// Exposure mask bits (faces in the fire).
constexpr std::uint32_t kExposeLowY = 1;
constexpr std::uint32_t kExposeHighY = 2;
constexpr std::uint32_t kExposeTop = 4;
constexpr std::uint32_t kExposeBottom = 8;

// Input and working record of the heat conduction.
//  section_type 0 rectangle (b1 x h1); 1 circle or ring (outer diameter b1,
//  inner diameter h1); 2 two parts centred on one axis (lower b1 x h1, upper
//  b2 x h2); 3 three parts (middle b1 x h1, top b2 x h2, bottom b3 x h3).
struct Heat_Record {
  std::uint32_t section_type;
  double b1, h1, b2, h2;
  double b3, h3;
  std::uint32_t n_y;
  std::uint32_t n_z;
  std::uint32_t exposure_mask;
  std::uint32_t conductivity_limit;
  std::uint32_t aggregate;
  std::int32_t code_set;
  double moisture;    // per cent
  double duration;    // minutes
  double ambient;     // deg C
  double density;     // at 20 deg C
  double convection;  // alpha
  double emissivity;  // epsilon
  std::uint32_t flag_word;
  std::int32_t conductivity_mode;
  double conductivity_weight;
  Temperature_Field field;
};

// Defaults (moisture 1.5, 30 min, 20 deg C, 2300, alpha 25, epsilon 0.7,
// flag word 1); resets the field, which must be empty or own its nodes (a
// record starts zeroed).  b3, h3, the conductivity limit, the aggregate and
// the code set are left as they are.
void Init_Heat_Record(Heat_Record* rec);
// Frees the node array and zeroes every field.
void Reset_Temperature_Field(Temperature_Field* field);

// The grid of a heat record.  The nodes are allocated through the tracked
// allocation (MEM_CALLOC) and belong to the caller.
struct Temperature_Grid {
  Temperature_Node* nodes;
  std::int32_t n_cols;
  std::int32_t n_rows;
  double dy;
  double dz;
  int strip;  // a rectangle heated from its sides only: three rows integrated
};
// 1 built, 0 failure (section type, a cell below 0.01 cm, memory).  May
// rewrite the part widths of types 2 and 3 and the exposure mask of type 3.
int Build_Temperature_Grid(Heat_Record* rec, Temperature_Grid* grid);
// After the integration of a strip: the rows above the third take its
// temperatures, kinds and flags become those of the full grid.
void Spread_Temperature_Strip(Temperature_Node* nodes, int n_cols, int n_rows);

// ISO 834 gas temperature after t minutes.
double Standard_Fire_Temperature(double ambient, double t);

// Counters of the last Calc_Temperature_Field.
struct Heat_Statistics {
  long long steps;       // accepted time steps
  long long restarts;    // restarted steps
  long long iterations;  // node iterations
};
const Heat_Statistics& Last_Heat_Statistics();

// 1 computed (rec->field holds the result), 0 failure, -1 aborted by the
// user with Escape.  The field is the one at rec->duration exactly.
int Calc_Temperature_Field(Heat_Record* rec);

// ---- Wait box of the heat conduction ------------------------------------------

struct Wait_Box_Geometry {
  std::int32_t progress_x1, progress_y1, progress_x2, progress_y2;
  std::int32_t text_base_y;
  std::int32_t box_y;
  std::int32_t box_x;
};
// Opens the box (a wait box still open is ended first); Close_Wait_Box of
// common/wait_services removes it.
void Show_Wait_Box();
// Rewrites the progress line (null: only the hourglass advances).
void Show_Wait_Progress(const char* text);
const Wait_Box_Geometry& Current_Wait_Box_Geometry();

// ---- Material properties at high temperature ----------------------------------

inline constexpr int kFireGridSize = 13;
extern const double Fire_Temperature_Grid[kFireGridSize];

enum Fire_Row : int {
  kFireRowC1,  // f_c,theta/f_ck siliceous
  kFireRowC2,  // calcareous
  kFireRowC3,  // siliceous, older set
  kFireRowC4,  // calcareous, older set
  kFireRowH1,  // high-strength classes 1..3
  kFireRowH2,
  kFireRowH3,
  kFireRowE1,  // eps_c1,theta
  kFireRowE2,  // eps_c1,theta older set
  kFireRowU1,  // eps_cu1,theta
  kFireRowU2,
  kFireRowS1,  // f_sy,theta hot rolled
  kFireRowS2,  // f_sy,theta cold worked
  kFireRowS3,  // f_sp,theta hot rolled
  kFireRowS4,  // f_sp,theta cold worked
  kFireRowS5,  // E_s,theta hot rolled
  kFireRowS6,  // E_s,theta cold worked
  kFireRowX1,  // class X: f_sy, f_sp, E_s
  kFireRowX2,
  kFireRowX3,
  kFireRowCount
};
// One row of factors (or strains) over the temperature grid.
using Fire_Factor_Row = double[kFireGridSize];
extern const Fire_Factor_Row Fire_Factor_Rows[kFireRowCount];

double Interpolate_Fire_Table(const double* row, double theta);
// The inverse for a falling row.
double Get_Temperature_For_Factor(const double* row, double value);
// Outputs (null: not asked for): strength factors k_c, k_ct, the strains
// eps_c1, eps_cu1 and the thermal strain, strains in permille.
void Get_Fire_Concrete_Factors(double theta, std::int32_t aggregate, std::int32_t strength_class,
                               std::int32_t code_set, double* k_c, double* k_ct, double* eps_c1,
                               double* eps_cu1, double* eps_th);
double Get_Concrete_Strength_Factor(std::int32_t aggregate, std::int32_t strength_class,
                                    std::int32_t code_set, double theta);
// k_s, k_sp, k_E and the thermal strain (permille).  With curve_flag set, k_s
// and k_sp are written only when both are asked for.
void Get_Fire_Steel_Factors(double theta, std::int32_t cold_worked, std::int32_t code_set_flag,
                            std::int32_t curve_flag, std::int32_t class_x, double* k_s,
                            double* k_sp, double* k_E, double* eps_th);
// Plain strain.
double Calc_Concrete_Thermal_Strain(double theta, std::int32_t aggregate);
// The temperature whose thermal strain equals the mean thermal strain of
// the inside nodes in the box (bounds included); *eps gets its strain in
// permille.  20 deg C when that mean is not positive, 0 when no node lies
// in the box.
double Find_Equivalent_Temperature(int count, const Temperature_Node* nodes, std::int32_t aggregate,
                                   double y_min, double z_min, double y_max, double z_max,
                                   double* eps);
// The mean thermal strain (permille) of the whole grid, or of its middle
// line across the fire side when middle_line is nonzero.
double Calc_Mean_Thermal_Strain(int count, const Temperature_Node* nodes, int side,
                                std::int32_t aggregate, int middle_line);

// ---- Fire record of a section ------------------------------------------------

struct Fire_Record {
  // Inputs.
  std::uint32_t section_type;  // 0 rectangle, 1 circle or ring, 2 T, 3 I
  std::uint32_t exposure_mask;
  std::int32_t fire_duration;  // minutes
  std::int32_t zone_count;
  std::int32_t power_law;
  std::uint32_t aggregate;
  std::int32_t steel_kind;
  std::uint32_t conductivity_limit;
  std::int32_t code_set;
  std::int32_t grid_level;
  std::int32_t method;
  std::int32_t reference_mode;
  double d[6];  // section dimensions
  double density;
  double convection;
  double emissivity;
  double moisture;
  double isotherm_temperature;
  std::uint32_t flag_word;
  std::int32_t conductivity_mode;
  std::int32_t strength_class;
  double conductivity_weight;
  double isotherm_factor;
  // Results.
  Temperature_Field field;
  double a_z;
  double k_m;
  double theta_m;
  double* zone_temperatures;  // zone_count entries, owned
  double* zone_factors;       // zone_count entries, owned
  double y_M, z_M;
  double theta_M, k_M;
  double theta_ref, k_ref;
};

// The fire record of the section design and the working record of the heat
// conduction.
extern Fire_Record Global_Fire_Record;
extern Heat_Record Global_Heat_Record;

// Zeroes every field, freeing the node array and the zone arrays.
void Reset_Fire_Record(Fire_Record* rec);
// The same for the results only.
void Clear_Fire_Record_Results(Fire_Record* rec);

// Node filter: with 1 the nodes of kind 2 (inside the damaged layer) are
// left out of the thermal-strain means.
void Set_Fire_Node_Filter(int mode);
void Clear_Fire_Node_Filter();
int Fire_Node_Filter();

// Temperature at (y, z) of a field, bilinear between the nodes around it;
// beyond the last node mirrored at it; 0 before the first node.
double Get_Grid_Temperature(double y, double z, int count, const Temperature_Node* nodes);

// ---- Heat model of a section under fire ----------------------------------------

// How a section of the fire record is laid into the heat conduction: turned
// by alpha so that the fire acts on known faces of the model (lengths cm).
struct Heat_Model {
  std::uint32_t section_type;  // 2 becomes 0 for a T of equal widths
  double dims[6];              // b1, h1, b2, h2, b3, h3 of the heat record
  std::uint32_t mask;          // model faces: 1 y = 0, 2 y = Y, 4 z = Z, 8 z = 0
  std::int32_t alpha;          // 0, 90, 180 or 270
  double w;                    // zone width
  double B;                    // widest half width
  double z_r;                  // depth of the reference point M
  double z_L;                  // line of the zones
  int one_sided;               // y_M = w when set, B otherwise
  int coarse;
  std::uint32_t n1, n2;  // grid divisions along y and z
};
// 1 laid out, 0 no analysis (a T heated on neither the top nor the bottom,
// an I without exposed face, an unknown type).  Writes the type change of
// a T of equal widths into the record.
int Set_Up_Heat_Model(Fire_Record* rec, Heat_Model* model);

// ---- Temperature-profile cache -----------------------------------------------

inline constexpr int kProfileCacheSize = 100;
struct Temperature_Profile_Cache {
  std::int32_t count;
  Fire_Record entries[kProfileCacheSize];
  std::int32_t oldest;  // the slot a full cache gives up next
};
extern Temperature_Profile_Cache Profile_Cache;

// 1 when a cached field of the record's key was copied into the record.
int Find_Cached_Temperature_Field(Fire_Record* rec);
// 1 stored (a full cache gives up its oldest entry), 0 nothing to store.
int Store_Temperature_Field(const Fire_Record* rec);
// 0 taken from the cache, 1 otherwise (after storing the record's field).
int Find_Or_Store_Temperature_Field(Fire_Record* rec);
// The state shared by all entries, -1 when empty or mixed.
int Get_Common_Cache_State();
void Clear_Temperature_Profile_Cache();

// ---- Fire analysis of a section ------------------------------------------------

// 1 done, 0 no analysis possible, or the result (< 1) of the heat
// conduction.  Input and output is the record; the heat conduction runs on
// Global_Heat_Record.
int Run_Fire_Analysis(Fire_Record* rec);

// ---- Temperature-profile store file ------------------------------------------

int Write_Temperature_Profile_Store(std::FILE* stream);
int Read_Temperature_Profile_Store(std::FILE* stream);
int Write_Temperature_Profile(std::FILE* stream, const Fire_Record* rec);
int Read_Temperature_Profile(std::FILE* stream, Fire_Record* rec);
int Write_Temperature_Field(std::FILE* stream, const Temperature_Field* field);
int Read_Temperature_Field(std::FILE* stream, Temperature_Field* field);
// The destination's array must hold at least the source's node count.
int Copy_Temperature_Field(Temperature_Field* to, const Temperature_Field* from);
// Asks whether the cached profiles are to be discarded.
void Ask_Clear_Temperature_Profiles();
