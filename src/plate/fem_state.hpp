#pragma once
// Process-wide tables of the plate solver (input, settings, lines, anchors,
// work-area layout).  Overwritten by every FEM_PL call; single-threaded.

#include <cstdint>
#include <cstdio>

namespace fem {

constexpr int kMaxLines = 100;
constexpr int kMaxLineNodes = 200;
constexpr int kPointsPerLine = 40;
constexpr int kMaxLoadPoints = kMaxLines * kPointsPerLine;
constexpr int kMaxAnchors = 481;  // as kPlateMaxAnchors of the driver

struct FE_Solver_Input {
  std::int32_t mode = 0;
  double size_x = 0, size_y = 0, thickness = 0;
  std::int32_t div_x = 0, div_y = 0;
  double e_modulus = 0;
  std::int32_t line_count = 0, line_node_count = 0;
  double line_stiffening = 0;
  double bedding_modulus = 0, pressure_cap = 0, sigb1 = 0;
  double self_weight = 0, area_load = 0;
  std::int32_t anchor_count = 0, anchor_plastic_check = 0;
  double anchor_utilisation_limit = 0;
  std::int32_t mesh_flag = 0, max_passes = 0;
  double convergence_factor = 0;
};

struct FE_Solver_Settings {
  std::int32_t anchor_model = 1, contact_law = 2, iterate = 0, ramp_passes = 1;
  double poisson = 0.2, k_default = -1.0;
  double bedding_start = 0, bedding_target = 0, tolerance_factor = 0.002;
  double locate_tolerance = 0.001, yield_softening = 1e-4;
  // derived mesh values
  std::int32_t nodes = 0, elements = 0, dofs = 0;
  double dx = 0, dy = 0;
};

struct FE_Line_Table {
  double node_x[kMaxLineNodes], node_y[kMaxLineNodes];
  std::int32_t start[kMaxLines], end[kMaxLines];
  double value[kMaxLines][6];
  std::int32_t point_count;
  double px[kMaxLoadPoints], py[kMaxLoadPoints], pp[kMaxLoadPoints], pm[kMaxLoadPoints];
};

struct FE_Anchor_Table {
  double v[kMaxAnchors][8];  // x, y, k, kr, r, R, tension capacity, prestress
  std::int32_t mark[kMaxAnchors];
  std::int32_t weights[kMaxAnchors];  // real position of the anchor's weights
  std::int32_t active[kMaxAnchors];
  double force[kMaxAnchors], deflection[kMaxAnchors];
};

// Positions in the work array: int positions for the first five, real
// positions for the others.
struct FE_Work_Area {
  std::int32_t conn, ecount, lm, mht, maxa;
  std::int32_t xy, sk, press, loadint, sref, sline, spring, contact, bed_new, bed_use, diag,
      spring_pass, sol, load, wnode, mom, shear, evals, ederiv, edisp, samples, aweights, prof,
      prof_saved, end;
  std::int32_t sample_capacity;  // number of sample records that fit
  std::int64_t limit;            // last usable real position
  std::int32_t nwk, mk;
};

// Solver-wide working values kept between the phases.
struct FE_Sums {
  double q = 0, mx = 0, my = 0;       // load sums about the centre
  double v = 0, vx = 0, vy = 0;       // prestress
  double a = 0, ax = 0, ay = 0;       // tension capacities
  double u = -1;                      // least anchor utilisation
  double bedded_area = 0;             // of the bedding state in use
  double bedded_area_update = 0;      // of the latest bedding update
  std::int32_t pass = 0;              // final pass counter
  double fit[9] = {};                 // line plane fit matrix
  std::int32_t samples = 0;           // line sample count
  double lost_line_load = 0;          // line load outside the plate
};

extern FE_Solver_Input input;
extern FE_Solver_Settings settings;
extern FE_Line_Table lines;
extern FE_Anchor_Table anchors;
extern FE_Work_Area wa;
extern FE_Sums sums;

// Trace channel of the solver (console lines of the original listing).
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace fem
