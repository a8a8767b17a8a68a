#pragma once
// Triangulation of the areas of the lines of a section computed by the
// thick-walled method, each node carrying the section's unit stresses at
// its point, and the stresses at the nodes for a force vector with their
// extremes.  The triangulation copies what it needs and is independent of
// the model afterwards; the caller frees it.

#include <cstdint>

struct Triangulation_Node {
  std::int32_t index;
  std::int32_t line_position;  // position in the profile record's line list
  std::int32_t line_id;
  double y, z;
  double omega;
  double u, v;           // local coordinates in the line
  double unit_stress[8];  // N, M_a, M_b, V_a, V_b, T, B, T_w
};

struct Triangulation_Triangle {
  std::int32_t index;
  std::int32_t line_position;
  std::int32_t line_id;
  std::int32_t node[3];
};

struct DWQB_Triangulation {
  std::int32_t n_nodes;
  std::int32_t n_triangles;
  Triangulation_Node* nodes;
  Triangulation_Triangle* triangles;
  std::int32_t node_capacity;
  std::int32_t triangle_capacity;
};

// Defaults {10, 20, 1, 10, 1, 0}.  subdivision: 1 or less none, 3 nine-fold,
// any other four-fold; flags bit 0: lines of kind 1 too.
struct Triangulation_Options {
  std::int32_t main_steps;
  std::int32_t main_arc_max;
  std::int32_t end_steps;
  std::int32_t end_arc_max;
  std::int32_t subdivision;
  std::int32_t flags;
};

// The reference arguments are those of Calc_DWQB_Point_Stress.  Null unless
// the thick-walled method is in use, or on any failure.
DWQB_Triangulation* Triangulate_DWQB_Outlines(int sys_load, double y_load, double z_load, int sys_angle,
                                              double angle, int sys_pole, double y_pole, double z_pole,
                                              const Triangulation_Options* options);
void Free_DWQB_Triangulation(DWQB_Triangulation* t);

// out = {sigma, tau, sigma_v}; 0 for a null pointer.
int Calc_Triangulation_Node_Stress(const Triangulation_Node* node, const double* forces, double* out);
// Extremes of {sigma, tau, sigma_v} over all nodes, the nodes of one line
// position or of one line id; zero without nodes.  0 (outputs cleared) for a
// null triangulation or forces.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_Triangulation* t, const double* forces, double* min_out,
                                                  double* max_out);
int Calc_Line_Triangulation_Stresses(const DWQB_Triangulation* t, std::int32_t line_position, const double* forces,
                                     double* min_out, double* max_out);
int Calc_Line_Id_Triangulation_Stresses(const DWQB_Triangulation* t, std::int32_t line_id, const double* forces,
                                        double* min_out, double* max_out);
int Match_Node_Line_Position(const Triangulation_Node* node, const std::int32_t* position);
int Match_Node_Line_Id(const Triangulation_Node* node, const std::int32_t* id);
