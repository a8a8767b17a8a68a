#pragma once
// Inner state and helpers of the thick-walled section model.

#include <cstdint>
#include <vector>

#include "thickwall/dwqb_model.hpp"

struct DWQB_Model_State {
  DWQB_Node* first_node;
  DWQB_Node* last_node;
  DWQB_Line* first_line;
  DWQB_Line* last_line;
  DWQB_Node* free_nodes;
  DWQB_Line* free_lines;
  std::int32_t error;
  DWQB_Line* found_line;        // find cache
  std::int32_t found_id;
  std::int32_t force_thick_walled;
  // Cached general section models of the plastic analysis: A from the
  // caller's material values (key), B with the S235 law.
  Section_Model* plastic_a;
  double plastic_a_key[5];
  std::int32_t plastic_a_failed;
  Section_Model* plastic_b;
  std::int32_t plastic_b_failed;
  // Client table and the handle acquired for a key.
  const DWQB_Client* client;
  void* client_handle;
  double client_key;
  std::int32_t client_failed;
  // Set when a work array of the thick-walled passes could not be had.
  std::int32_t work_failed;
};

DWQB_Model_State& DWQB_State();

// Centreline blocks.
void _Calc_Line_Geometry(double y_a, double z_a, double y_e, double z_e, double rise, double t_a, double t_e,
                         double tol, DWQB_Geometry* g);
void _Geometry_Point(double u, double v, const DWQB_Geometry* g, double* y, double* z);
void _Geometry_Params(double y, double z, const DWQB_Geometry* g, double* u, double* v);
void _Geometry_Tangent(double u, double v, const DWQB_Geometry* g, double* dy, double* dz);
// The empty segment that resets every slot.
DWQB_Outline_Segment Empty_Outline_Segment();

// Topology.
void _Winged_Edge_Structure();
void _Winged_Edge_Outline(DWQB_Line* start, std::uint32_t word);
int Compare_Line_Angles(const void* a, const void* b);
// Counts of the last structure run (nodes, lines, parts, cells).
struct DWQB_Topology_Counts {
  int n_nodes, n_lines, n_parts, n_cells;
};
DWQB_Topology_Counts Last_Topology_Counts();

// The result tree is gone with the model.
void Forget_Result_Tree();

// Outlines.
void _Set_Line_Outlines();
void _Line_Outline(DWQB_Node* k, DWQB_Line* l1, int side1, int round1, int radial1, DWQB_Line* l2, int side2,
                   int radial2, int round2);
int _Calc_Line_Node_Rot_Outline(DWQB_Node* k, DWQB_Line* l, double* u, double rot, double v);
int _Intersect_Curves(double* x0, double* x1, double s0, double s1, double eps2);
void _Outline_Intersection_Fcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
// Sets the intersection context.
void Set_Intersection(const DWQB_Geometry* a, double va, const DWQB_Geometry* b, double vb, double eps2);

// Values of the line method: every line a thin strip of its mean thickness
// along its chord.  The main calculation sets area, centroid and flags;
// the section values write the central moments.
inline constexpr std::uint32_t kLineThickStrips = 0x1;   // strips counted with their thickness
inline constexpr std::uint32_t kLineValuesGiven = 0x2;   // alpha, I_1, I_2 come from the profile record
inline constexpr std::uint32_t kLineWarpingGiven = 0x8;  // I_w comes from the profile record
struct DWQB_Line_Method_State {
  double A, y_s, z_s;
  std::uint32_t flags;
  double I_zz_c, I_yy_c, I_yz_c;  // ∫z'² dA, ∫y'² dA, ∫y'z' dA about the centroid
  // Closed cells: the edges of each (a line and the node it is walked
  // from) and their solved circulating flows.
  struct Edge {
    DWQB_Line* line;
    DWQB_Node* node;
  };
  std::vector<std::vector<Edge>> cells;
  std::vector<double> cell_flow;
  double I_w;  // warping constant about the shear centre
  // cursor of Next_Cell_Edge
  const std::vector<Edge>* cursor_list;
  std::size_t cursor;
  int filter;
};
// Sets the cursor of Next_Cell_Edge to the start of cell k's edges, with a
// filter cell (negative: none).
void Start_Cell_Edges(int k, int filter);
DWQB_Line_Method_State& DWQB_Line_Method();

// State of the main calculation: the flags and given values of the profile
// record taken at the start of a run, the method, and the copy of the
// section block that the transfer made (with the given values).
struct DWQB_Calc_State {
  std::uint32_t flags;
  std::int32_t thick;  // 1: thick-walled method
  struct Given {
    double A, y_s, z_s, alpha, I_1, I_2, W_1_pos, W_1_neg, W_2_pos, W_2_neg;
    double I_T, I_w, I_w_s, y_m, z_m, r_omega, S_omega_z, S_omega_y, W_pl_1, W_pl_2;
  } given;
  double block[38];
};
DWQB_Calc_State& DWQB_Calc();
// Line method of the main calculation; 0, 4 (not connected) or 7 (memory).
int Calc_Line_Method();
