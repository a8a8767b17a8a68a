#pragma once
// Load combinations of a landing plate and its solver runs: the line-load
// cases that the flight puts on the landing, the area-load variants per
// design check, one solver run per distinct combination, and the envelopes
// of the nodes, elements and support points of the landing block. Also the
// progress bar shared with the landing design and the two bedding hooks of
// the plate solver.

#include <cstdint>
#include <cstdio>

#include "plate/plate_model.hpp"

struct Stairs_Calc_Context;
struct Stairs_Record;
struct Landing_Result_Block;
struct Flight_Result_Block;

inline constexpr int kLandingLineLoadCasesMax = 25;

// The factors of the dead and live loads of design check c (0 bending and
// shear, 1 crack width with psi_2 of the live-load category from the table
// of load_categories.hpp, 2 and 3 characteristic).
void Landing_Load_Factors(int check, int category, double* gamma_g, double* gamma_q);

// Line-load cases (f0, f1, m0, m1: line force on segment 0 and 1 in kN/m,
// line moment on segment 0 and 1 in kNm/m) of a landing of the kind
// (Landing_Kind) from the flight loads W of one check. foot_rigid and
// head_rigid: the connections at the flight's foot and head are rigid.
// Returns the number of cases (3 or 5 for the lower and the upper landing,
// 9, 11 or 17 for an intermediate landing, and up to 15 or 25 where the
// moment extremes of a rigid joint come with other forces than its shear
// extremes: every pair of the one flight meets every pair of the other),
// 0 for an unknown kind.
int Build_Landing_Line_Load_Cases(int kind, const double* W, int foot_rigid, int head_rigid,
                                  double cases[kLandingLineLoadCasesMax][4]);

// The landing's loads in the units of the plate model.
struct Landing_Plate_Loads {
  double unit_weight;  // kN/cm³
  double dead_load;    // kN/cm²
  double live_load;    // kN/cm²
  int category;        // live-load category (load_categories.hpp)
  // The effective depth of the shear design (cm): around the ends of a
  // rigid joint the ultimate check's shear is also taken from a finer mesh
  // (landing_patch.hpp); 0 none.
  double shear_depth = 0.0;
};

// The second stage of the analysis of block k, whose plate model and result
// arrays stand. foot_flight and foot_connection: the flight whose foot rests
// on the landing and the joint there; head_flight and head_connection
// likewise for the flight whose head rests on it (each read only where the
// landing kind has that side). Progress message, combinations of every check
// that the context runs, solver runs, mesh read-back, envelopes; then the
// model and the line-load record are freed, the solver's files removed and the message closed, on
// every path. 0 done, 1 when a solver run failed or the mesh is not sound
// (one line into errors when given).
int Solve_Landing_Plate(Stairs_Record* record, int k, int kind, Landing_Result_Block* block,
                        Plate_Model_Record* model, Line_Load_Values* lines,
                        const Landing_Plate_Loads& loads, int foot_connection,
                        int head_connection, const Flight_Result_Block* foot_flight,
                        const Flight_Result_Block* head_flight, int process_number,
                        std::FILE* errors, const Stairs_Calc_Context& context);

// Number of solver runs of the last Solve_Landing_Plate (combinations with
// equal loads share one run; a linear plate runs each of its load cases
// once).
int Landing_Solver_Runs();

// The control sum of every combination: its support forces carry the
// loads it put on the plate within this fraction of them, else the block
// gets LANDING_CONTROL_FAILED (and is not designed) and its control sum of
// the check is that of the combination furthest off.
inline constexpr double kLandingControlLimit = 0.005;
// Tests: another limit (a negative one fails every plate); the limit now.
void Set_Landing_Control_Limit(double fraction);
double Landing_Control_Limit();
// Whether the control sum that the block keeps for check c holds (true for
// a check without one).
bool Landing_Control_Sum_Holds(const Landing_Result_Block& block, int c);

// Whether a linear plate (the staircase's) is solved once per load case
// (own weight with the finishes, live load, the line force and line moment
// of each segment) and every combination is their sum with its factors;
// otherwise every distinct combination is a solver run of its own. On by
// default; the results agree to the rounding of the sums.
void Set_Landing_Superposition(bool on);
bool Landing_Superposition();

// The progress bar of the landing messages: the fraction that remains, kept
// within 0 .. 1; green left of the split, red right of it.
void Draw_Progress_Bar(float fraction);
// The bar's rectangle (set by the progress message).
void Set_Progress_Bar_Rect(int left, int top, int right, int bottom);

// The number box of a progress message: its left and right edge relative
// to the screen centre X; the running number stands right-aligned in it,
// 3 pixels inside its right edge.
struct Landing_Number_Box {
  int left, right;
};
// The progress message of the landing analysis and design, shown at once:
// three lines, the frame of the bar and the number box (rows Y - 34 ..
// Y - 21; X, Y the screen centre), which starts at 0. While it is open, a
// factorisation of the plate solver that runs longer than
// kProgress_Redraw_Ms shows the share of it that remains in the bar, at
// that pace.
void Open_Landing_Progress(const char* line1, const char* line2, const char* line3,
                           Landing_Number_Box box);
// The first lines of the two messages (with the number of load cases or
// design points), and their number boxes: the running number stands in the
// blanks between the label and "von", a blank clear of both, up to three
// digits of load combinations and six of design points.
extern const char kLanding_Combinations_Line[];  // "%3d": load combinations at most
extern const char kLanding_Points_Line[];        // "%4d": design points
inline constexpr Landing_Number_Box kLanding_Combinations_Box{54, 81};
inline constexpr Landing_Number_Box kLanding_Points_Box{46, 99};
// The running number into the number box.
void Show_Landing_Progress_Number(int number);
// One step of the computation: the running number and the bar's fraction,
// drawn (and shown) at most every kProgress_Redraw_Ms; the first step after
// the opening is drawn at once.
void Step_Landing_Progress(int number, float fraction);
// Removes the message (and the factorisation's hook) and flushes the screen.
void Close_Landing_Progress();
