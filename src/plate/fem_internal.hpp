#pragma once
// Phases of the plate solver (shared between its source files).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fem {

struct Result_Slots {
  std::int16_t slot[3] = {-1, -1, -1};  // elements, nodes, anchors
};
extern Result_Slots slots;

double Single(float v);
void Trace(const char* format, ...);

// Number of reals of the work area that the mesh of the current input needs.
std::int64_t Work_Area_Need();
// Work-area layout, mesh, freedoms, profile, load points, anchor placement
// and the mesh file.  Status 0 or 1.  With keep, a grid that the call
// before set up in the same work area from the same divisions, element
// size, layout and anchors is used as it stands.
std::int32_t Set_Up_Mesh(const std::string& stem, bool keep);

// The solver's number of the grid node (i, j) (i = 0 .. div_x along x,
// j = 0 .. div_y along y). On a mesh much longer in y than in x the nodes
// run along x, so that the stiffness profile spans fewer freedoms; the
// results and the mesh file leave the solver in grid order, node (i, j) at
// i (div_y + 1) + j.
std::int32_t Grid_Node(std::int32_t i, std::int32_t j);
// The grid order's place of the solver's node n, and the solver's node at
// the place g.
std::int32_t Grid_Index(std::int32_t n);
std::int32_t Solver_Node(std::int32_t g);
// Forgets the grid kept in the work area.
void Forget_Kept_Grid();
// Serial number of the work area bound for the current call: distinct for
// every allocation of it.
std::uint64_t Work_Area_Serial();
// Writes the mesh file, unless the file written last has the same name, was
// written from the same mesh and is unchanged since.
void Write_Mesh_File(const std::string& stem);
// The name and mesh of the mesh file written last, when it is unchanged
// since; whether a given name and mesh are still those of the file.
bool Written_Mesh(std::string& name, std::vector<double>& key);
bool Mesh_File_Is(const std::string& name, const std::vector<double>& key);
// Assembly, loads, prestress and anchor utilisation.  Status 0 or 11.
std::int32_t Assemble();
// Passes of the contact iteration.  Status 0, 2 or 3.
std::int32_t Contact_Iteration();
void Solve_Pass(std::int32_t& singular);
// Set for a call of the linear mode whose stiffness inputs are those of the
// factorisation kept in the work area: the profile already holds that
// factorisation and the saved profile the stiffness without springs, so
// neither is assembled again.
extern bool stiffness_kept;
// Results and result records; may raise the status to 4.
void Evaluate_Results(std::int32_t& status, double* sums_out);

// Corner coordinates of element 1 and the material (E, ν, t).
void Element_One(double* corners, double* material);
// Writes a block of values to a result file in one write (and to the
// capture of that file, when one is set); a failure is noted.
void Write_Block(int file, const double* values, std::size_t count);
extern std::string* captured[3];
// Notes the first file of the current call that could not be written, with
// the cause (errno); the call then ends with FEM_STATUS_WRITE_FAILED.
void Note_Write_Failure(const std::string& name, int error);
// The result file of a slot number 0..2 of the current call.
const std::string& Result_File_Name(int file);
// Number of trace lines so far.
extern long trace_lines;

}  // namespace fem
