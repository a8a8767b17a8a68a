#pragma once
// Outline model: a profile as nodes and plate strips ("lines") with their
// thicknesses, end cuts (degrees), rounding radii and arc rise, as the
// profile generators produce it, and its conversion into the thick-walled
// section model, which attaches each line's outline polygon.
//
// y to the left, z downwards as the section is drawn.  Side "left" is v = +1,
// to the left of the direction a -> e with y the first and z the second axis.
//
// Storage: nodes in one block starting at nodes[0], lines in one block
// starting at lines[0]; each line's point arrays are separate.

#include <cstdint>

struct Outline_Node {
  std::int32_t use_count;  // line ends at the node; 0 keeps it out of the model
  double y, z;
};

struct Outline_Line {
  std::int32_t node_a, node_e;  // 0-based node indexes
  std::int32_t point_count;
  double t_a, t_e;
  double cut_a, cut_e;  // degrees, from the normal cut
  double round_a_left, round_e_left, round_a_right, round_e_right;
  double rise;
  double* point_y;
  double* point_z;
};

struct Outline_Model {
  std::int32_t node_count;
  std::int32_t line_count;
  double y_min, y_max, z_min, z_max;
  Outline_Node** nodes;
  Outline_Line** lines;
};

// A zeroed model of n nodes and m lines; null when memory runs out.
Outline_Model* New_Outline_Model(int n, int m);
int Set_Outline_Model_Node(Outline_Model* model, int i, double y, double z);
// Stores line i and counts both ends at their nodes; 0 for a bad index.
int Set_Outline_Model_Line(Outline_Model* model, int i, int node_a, int node_e, double rise, double t_a,
                           double t_e, double cut_a, double cut_e, double round_a_left, double round_e_left,
                           double round_a_right, double round_e_right);
// Builds and computes the thick-walled model (thick-walled method, on a
// reset profile record), then the line polygons and the bounding box.
// Returns the number of lines, or the calculation's result without lines.
int Build_DWQB_From_Outline_Model(Outline_Model* model);
// Builds and computes the thick-walled model of the outline model alone (on a
// reset profile record, thick-walled method): the calculation's result.
int Calc_DWQB_Of_Outline_Model(const Outline_Model* model);
void Free_Outline_Model(Outline_Model* model);
// True when edge k -> k + 1 (cyclic) of the line's polygon touches a corner
// that lies on a node shared by several lines: such edges stand inside a
// junction and are not drawn.
bool Outline_Edge_In_Junction(const Outline_Model* model, const Outline_Line* line, int k);
