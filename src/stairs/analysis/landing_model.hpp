#pragma once
// The plate model of a landing: which landing blocks a flight type analyses,
// the mesh of the landing plate, its support points on the walls or
// consoles, the joint lines where the flights rest on it, and the result
// arrays of its Landing_Result_Block. Analyse_Landing_Plates sets each
// landing up and runs its load combinations (landing_solve.hpp).
//
// Units: cm and kN.

#include <cstdio>
#include <string>
#include <vector>

struct Analysed_Stairs_Geometry;
struct Stairs_Calc_Context;
struct Stairs_Record;
struct Landing_Result_Block;

// Which landing a block holds for one flight type.
enum Landing_Kind {
  LANDING_KIND_NONE = -1,
  LANDING_KIND_LOWER = 0,         // the foot of the first flight
  LANDING_KIND_UPPER = 1,         // the head of the last flight
  LANDING_KIND_HEAD_OF_FIRST = 2, // intermediate landing at the head of the first flight
  LANDING_KIND_FOOT_OF_LAST = 3,  // intermediate landing at the foot of the last flight
  // From four flights on: an intermediate landing between flight j (its head
  // on segment 0) and flight j + 1 (its foot on segment 1), each with the
  // results of its own flight type.
  LANDING_KIND_BETWEEN = 4,
};

// The landings by their place: 0 the lower landing, j the one at the head
// of flight j, m the upper one (m flights). Up to three flights block k
// holds landing k (with two flights block 2 may hold the landing below the
// last flight, see Select_Landing_Block). From four flights on the landings
// between two middle flights repeat, each with the same flights on it as
// the one two places below: block 0 holds the lower landing, block 1 the
// landing above the first flight, block 2 the landings above the second,
// fourth, ... flight up to place m - 2, block 3 (from five flights on) those
// above the third, fifth, ..., then the landing below the last flight and
// the upper landing.
int Landing_Block_Count(const Stairs_Record* record);
int Landing_Block_Count_Of(int flights);
// The places block k stands for, ascending; none for a block the staircase
// does not have.
std::vector<int> Landing_Block_Places(int flights, int k);
// The block that stands for the landing at `place`; -1 for none.
int Landing_Block_Of_Place(int flights, int place);
// Where the block numbers name the landings by their place alone (up to
// three flights): false; from four flights on true.
bool Landing_Blocks_By_Kind(int flights);
// The places of block k as the document names them, from four flights on
// (Landing_Blocks_By_Kind) and for an intermediate landing: " = Podest
// zwischen Lauf 2 und 3", " = Podeste zwischen Lauf 2 und 3, 4 und 5, 6 und
// 7"; "" otherwise.
std::string Landing_Block_Places_Text(int flights, int k);

// The landing that block k holds for flight type `part`, with its data in
// cm and kN/m² (the loads as the record gives them).
struct Landing_Choice {
  int kind;               // Landing_Kind
  int place;              // the (first) landing by place that the block holds
  int at_foot;            // 1 the foot landing of the part, 0 its head landing
  int support_code;       // 0 three-sided, 1 two-sided
  double console_width;   // cm
  double length;          // L, cm
  double thickness;       // t, cm
  double dead_load;       // added dead load g, kN/m²
  double live_load;       // q, kN/m²
  double cover_top, cover_bottom;         // axis distances, cm
  double base_top, base_bottom;           // base reinforcement, cm²/m
};

// The effective depth of the landing's shear design, cm: the thickness less
// the larger axis distance.
inline double Landing_Shear_Depth(const Landing_Choice& c) {
  return c.thickness - (c.cover_top > c.cover_bottom ? c.cover_top : c.cover_bottom);
}

// Block k of flight type `part` by the rules of the lower, the upper and
// the two intermediate landings (including their load-transfer
// conditions), with the part's geometry as analysed: a calculation's
// context, or in the document what the record kept. 1 with *choice filled
// when block k is a landing of the part, else 0 (kind LANDING_KIND_NONE).
// From four flights on every block belongs to part 0, which analyses each
// landing with the flights on both of its sides.
int Select_Landing_Block(const Stairs_Record* record, int part, int k, Landing_Choice* choice,
                         const Analysed_Stairs_Geometry& geometry);

// The plate switch of the print control for block k (lower, upper or
// intermediate landings by the block index); 1 on.
int Landing_Plate_Switch(const Stairs_Record* record, int k);

// Mesh divisions of a plate B x L with the mesh parameter n and the console
// width w. 1 with nx, ny (each 10 .. 80), 0 when no mesh can be made (n < 1,
// B or L below 0.1 cm; nx = ny = 0 then). With the effective depth d > 0
// the divisions resolve d beside the walls and joints: where the elements
// of the parameter's mesh are wider or deeper than 2 d, nx (even) or ny
// grows until the first element centre beside every edge lies within d of
// it, beyond 80 up to what the plate analysis meshes (Fit_Landing_Mesh: 200
// in a direction, 16000 elements); a mesh that cannot is refused by the
// design (Landing_Mesh_Reach). With a rigid joint on the landing the rows
// are no deeper than B / 20, half the width of the fewest columns: the
// joint's line moment spreads over lengths of the plate's width, and rows
// deeper than that (10 x 23 on B 1.15 m, L 5.20 m) put its moments 14 %
// below the plate's; with d > 0 such a landing that would have fewer than
// kLandingEdgeColumns columns gets that many and rows no deeper than half
// their width. A landing without a rigid joint keeps its columns: the
// flights' line forces on its free edge are resolved by a finer strip
// along that edge (landing_solve.cpp), not by the plate's rows.
int Landing_Mesh_Divisions(int n, double console_width, double B, double L, int* nx, int* ny,
                           double d = 0.0, bool rigid_joint = false);
// The fewest columns of a landing with a rigid joint (above); a landing of
// fewer without one has its free edge's moments from a finer strip along
// that edge (landing_solve.cpp).
inline constexpr int kLandingEdgeColumns = 16;

// nx x ny brought into the divisions the plate analysis meshes
// (Clamp_Plate_Divisions of plate_model.hpp), nx kept even.
void Fit_Landing_Mesh(int* nx, int* ny);

// How far the first element centres of the block's mesh (nx x ny over the
// plate B x L, cm) lie from their edges at most: half the larger of the
// element's sides (cm).
double Landing_Mesh_Reach(const Landing_Result_Block& block, double B, double L);

// Checks of mesh convergence: the plate analysis divides every plate f
// times as finely as Landing_Mesh_Divisions says (f = 1 or 2; 1 at start),
// as far as Fit_Landing_Mesh lets it; the block keeps the mesh solved.
void Set_Landing_Mesh_Refinement(int f);

// Support points of the landing in the solver's order, with their group
// bits. s: load-transfer code (0 three-sided, 1 two-sided); w: console
// width (no consoles at 0.01 cm or less). Writes at most `capacity` points;
// returns the number of points placed, or -1 when there are more than
// capacity.
int Place_Landing_Supports(double B, double L, int nx, int ny, int s, double w, double* x,
                           double* y, int* group_bits, int capacity);
// The group bits of the walls or console zones that hold node (i, j) of
// the mesh nx x ny (node i dx, j dy) as the input names them (s, w as
// above); 0 for a node that none holds. The support points lie on these
// nodes.
int Landing_Wall_Node_Bits(double B, double L, int nx, int ny, int s, double w, int i, int j);

// What the analysis held (the nodes' `held`) against the walls or console
// zones the input names (Landing_Wall_Node_Bits): the block's `hold`, and
// LANDING_SUPPORT_FAILED where a node of a support line or a corner on one
// was left free or a node beside every support line was held. A plate that
// no run moved (nothing loaded it) shows nothing and is left as it is.
void Check_Landing_Holds(Landing_Result_Block* block, double B, double L, int s, double w);

// For the tests: support point `point` (in the order of
// Place_Landing_Supports) of every plate analysed hereafter is left out of
// its model; -1 (at start) none.
void Leave_Out_Landing_Support(int point);

// The analysis of the landings of flight type `part` (0 first or single
// flight, 1 last, 2 middle flights): plate model, result arrays, load
// combinations, solver runs and envelopes. process_number names the
// solver's work files; errors, when given, is the open error list that
// gets one line per failure; the checks and the geometry are the context's.
// 0 done (also when nothing was to do), 1 failed.
int Analyse_Landing_Plates(Stairs_Record* record, int part, int process_number,
                           std::FILE* errors, const Stairs_Calc_Context& context);

// The support group (1 .. 4) of a wall of a landing, as the support points
// carry it: side 0 the wall at x = 0 (beside the first flight's strip),
// side 1 the one at x = B, side -1 the back wall y = 0 of a three-sided
// landing without consoles. On consoles `at_back` tells the console at the
// back end (1) from the one at the flights' edge (0).
int Landing_Wall_Group(int consoles, int side, int at_back);

// The flights that rest on the edge y = L of a landing of kind `kind` in a
// staircase of `flights` flights (B the stairwell width, b the flight
// width, cm): load segment 0 and 1 with the flight's number (1-based) over
// x0 .. x1. The flights run alternately in the strip 0 .. b (the first,
// third, ...) and in B - b .. B; a single flight has the strip 0 .. b at
// both ends. place: the landing's place (Landing_Block_Places), read for
// LANDING_KIND_BETWEEN (flights place and place + 1).
struct Landing_Flight_Strip {
  int flight;
  double x0, x1;
};
void Landing_Flight_Strips(int kind, int flights, double B, double b,
                           Landing_Flight_Strip strips[2], int place = 0);

// The points of the support group `group_bit` (1, 2, 4, 8) in record order,
// which runs along the line, with their positions along it (cm from the
// first point; along x, or along y for a line at one x). 1 with at least
// two points over a length, else 0.
int Support_Line_Points(const Landing_Result_Block* block, int group_bit, std::vector<int>* index,
                        std::vector<double>* positions);

// Marks the support points at the corners of the plate B x L (cm) and the
// support lines of the block (their points and lengths).
void Mark_Landing_Support_Lines(Landing_Result_Block* block, double B, double L);
