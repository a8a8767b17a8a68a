#pragma once
// The plate analysis of one landing plate for one load combination: writes
// the solver input file (stem + ".fin"), runs the plate solver in process,
// retries where it helps, reports a failure as its error text and re-reads
// the mesh for the result readers.

#include <cstdint>

#include "plate/plate_model.hpp"

// Results of Run_Plate_FE besides 0 and the solver statuses (fem_pl.hpp).
enum Plate_Driver_Result : std::int32_t {
  PLATE_TOO_MANY_LINE_LOADS = 1001,  // more than 100 line loads or 200 line-load nodes
  PLATE_TOO_MANY_ANCHORS = 1002,     // more than kPlateMaxAnchors anchors
  PLATE_INPUT_NOT_WRITTEN = 1003,    // the input file cannot be named, created or written
  PLATE_MESH_NOT_READ = 1004,        // the solver ran but its mesh file cannot be read
};

inline constexpr int kPlateMaxLineLoads = 100;
inline constexpr int kPlateMaxLineNodes = 200;
// One anchor on every node of three edges of the largest mesh (80 x 200
// divisions, plate_model.hpp).
inline constexpr int kPlateMaxAnchors = 481;
inline constexpr int kPlateSumCount = 11;  // 10 solver sums + the final convergence factor

// number: file number of the stem (negative: no number); model: the
// caller's model (its segment_divisions and anchor column 4 may change);
// lines: the values of this combination (load_case is 1-based);
// yield_strength: divisor of the equivalent-stress utilisation of the
// convergence iteration; channel: below 0 error texts go to Message_Error,
// otherwise to that line channel; sums: null or 11 doubles; first_index:
// added to the combination index of the utilisation check; pass_out: null
// or the pass counter.  0 on success, else the solver status or a
// Plate_Driver_Result.
std::int32_t Run_Plate_FE(std::int32_t number, Plate_Model_Record* model,
                          const Line_Load_Values* lines, double yield_strength,
                          std::int32_t channel, double* sums, std::int32_t first_index,
                          std::int32_t* pass_out);

// After a Run_Plate_FE that failed because the machine could not write one
// of its work files (the input file, the mesh or a result file), or could
// not read back the input file it wrote (*read true), or after a reading
// of the mesh or the results that failed because the machine could not
// read one (*read true): that file's name, with the errno in
// *error (0 for a file that ended before its data); null otherwise.  Each
// run starts without one.
const char* Plate_FE_Machine_Failure(int* error, bool* read = nullptr);
// The reader's note of a work file it could not open or read (the first
// one counts).
void Note_Plate_Read_Failure(const char* file, int error);

// Deletes the five work files of the number; nonzero when one of them
// existed and could not be removed.
int Remove_FE_Files(std::int32_t number);

// The status text of a solver status (" zu wenig Speicher", ...).
const char* FE_Status_Text(std::int32_t status);
