#pragma once
// The plate solver: linear-elastic bending of one rectangular plate on a
// regular mesh of discrete-Kirchhoff quadrilaterals, on a compression-only
// foundation, held by anchors, loaded by self weight, an area load, anchor
// prestress and line loads.  It reads the solver input file, writes the mesh
// file and appends one block per call to the three binary result files
// (stem + ".ele", ".kne", ".ane").
//
// Units are the caller's (cm, kN, kN/cm²).  All state is process-wide; one
// call at a time.

#include <cstdint>
#include <cstdio>
#include <vector>

enum Fem_Status : std::int32_t {
  FEM_STATUS_OK = 0,
  FEM_STATUS_NO_MEMORY = 1,         // work area not granted or too small
  FEM_STATUS_SINGULAR = 2,          // singular system, no results
  FEM_STATUS_NO_CONVERGENCE = 3,    // contact iteration out of passes
  FEM_STATUS_ANCHOR_MOMENTS = 4,    // anchor restraint moments above 1.0
  FEM_STATUS_NO_INPUT = 5,          // input file missing, unreadable or cut short
  FEM_STATUS_LINE_TABLE = 6,        // too many lines or line nodes, or a bad node number
  FEM_STATUS_WRITE_FAILED = 7,      // a result or mesh file not (completely) written
  FEM_STATUS_ANCHOR_OVERLOAD = 11,  // least anchor utilisation above 1.0
};

// Sums returned by FEM_PL (10 doubles).
enum Fem_Sum_Index {
  FEM_SUM_BEDDED_AREA = 0,
  FEM_SUM_LOAD = 1,
  FEM_SUM_FOUNDATION = 2,
  FEM_SUM_ANCHORS = 3,          // anchor forces minus prestress
  FEM_SUM_PLANE_SLOPE_X = 4,
  FEM_SUM_PLANE_SLOPE_Y = 5,
  FEM_SUM_PLANE_CENTRE = 6,
  FEM_SUM_ANCHOR_UTILISATION = 7,
  FEM_SUM_LOST_LINE_LOAD = 8,   // line load lying outside the plate, not applied
};

// name: the input file name (name_length characters, trailing blanks are
// padding); the first *stem_length characters of it form the stem of the
// output files.  *load_case 1 starts new result files.  sums: 10 doubles.
void FEM_PL(const char* name, const std::int32_t* stem_length, std::int32_t* status,
            const std::int32_t* load_case, double* sums, int name_length);

// After a call that ended with FEM_STATUS_WRITE_FAILED: the file that could
// not be written and the cause ("<name>: <cause>"); empty after any other.
const char* Fem_Write_Failure();
// The same as the file's name and the errno of the failure; null after any
// other call.
const char* Fem_Write_Failure_File(int* error);
// After a call that ended with FEM_STATUS_NO_INPUT because its input file
// could not be opened or read (the machine's failure, not the file's
// content): the file's name and the errno; null after any other call.
const char* Fem_Read_Failure_File(int* error);

// Keeping the factorisation: in the linear mode, a call whose stiffness
// inputs (mesh, plate, bedding, anchors) equal those of the one factorised
// last skips the assembly and reuses that factorisation.  On by default; off
// forgets the kept one.
void Fem_Keep_Factorisation(int on);
// Number of factorisations reused since the start of the process.
long Fem_Reused_Factorisations();
// Keeping results: a call whose input file, stem and load case equal those
// of an earlier call appends the same result blocks and returns the same
// status and sums without solving again (while the mesh file that call left
// is unchanged).  On by default; switching forgets the kept results.
void Fem_Keep_Results(int on);
// Number of calls answered from kept results since the start of the process.
long Fem_Reused_Results();
// The solver's work area is sized from the mesh and kept between calls while
// it is large enough: its size in reals (0 when none is held), and its
// release (the kept factorisation goes with it).
std::int64_t Fem_Work_Area_Reals();
void Fem_Release_Work_Area();

// Poisson's ratio of the solver's plate for a model of the given mode (1
// linear, 2 contact, others the half-space).
double Fem_Poisson(std::int32_t mode);

// The nodal solution of the last call that evaluated results (status 0, 3
// or 4, also when answered from kept results): per node w, βx, βy (βx =
// ∂w/∂x, βy = ∂w/∂y in the Kirchhoff limit), in the node order of the mesh
// file (node i (div_y + 1) + j); empty after any other call.
const std::vector<double>& Fem_Last_Solution();

// Where the solver's trace lines go (default: the error output); null
// silences them.
void Fem_Set_Trace_Stream(std::FILE* stream);

// Routines of the set-up phase (arguments by reference).
void Discretise_Line_Loads(const std::int32_t& debug, const std::int32_t& unit);
void Element_Line_Factors(const std::int32_t& conn, const std::int32_t& elements,
                          const std::int32_t& xy, const std::int32_t& factors, const double& dx,
                          const double& dy, const double& lambda);
void Distribute_Load_Points(const std::int32_t& conn, const std::int32_t& elements,
                            const std::int32_t& per_node, const std::int32_t& xy,
                            const std::int32_t& count, const double* x, const double* y,
                            const double* p, const double* m, const std::int32_t& load);
double Near_Anchor_Factor(const double& a, const double& b, const double& d);
double Decay_Weight(const double& r, const double& outer, const double& d);

// Bedding update of the contact iteration (positions in the work array).
void Update_Bedding(const std::int32_t& contact_law, const std::int32_t& xy,
                    const std::int32_t& nodes, const std::int32_t& springs_pass,
                    const std::int32_t& deflections, const std::int32_t& conn,
                    const std::int32_t& elements, const std::int32_t& bedding_in_use,
                    const std::int32_t& bedding_new, const double& bedding_target,
                    const double& dx, const double& dy, double& bedded_area,
                    const double& pressure_limit, const std::int32_t& pass,
                    const double& bedding_start, const std::int32_t& ramp_passes,
                    const std::int32_t& foundation_springs, const std::int32_t& contact_forces,
                    const std::int32_t& element_count);

// Means of five values (mx, my, mxy, qx, qy) at count points stride values
// apart, the larger principal moment M and the resultant shear Q; the four
// maxima are updated in place.
void Element_Mean_Forces(const double* values, const std::int32_t& stride,
                         const std::int32_t& count, double& m, double& q, double& m_max,
                         double& q_at_m_max, double& q_max, double& m_at_q_max, double& mx,
                         double& my, double& mxy, double& qx, double& qy);

// Hooks of the contact iteration: once per pass with the pass number, and
// after each convergence test with the largest change and the tolerance.
// They do nothing in this program; a host that wants progress reports of
// the iteration fills them in here.
void Fem_Bedding_Switch_Hook(std::int32_t* pass);
void Fem_Bedding_Step_Hook(float* change, float* tolerance);

// A factorisation of the stiffness takes seconds on the largest meshes: it
// calls the hook installed here (none at first) with the share of its work
// done, 0 as it starts, then at every further 1/128 of it, 1 at its end.
// Returns the hook it replaces; null removes it.
using Fem_Factorisation_Hook = void (*)(double done);
Fem_Factorisation_Hook Fem_Set_Factorisation_Hook(Fem_Factorisation_Hook hook);
