#pragma once
// Bridge from the thick-walled section to the general cross-section model:
// its outlines become the edges of area groups, the groups' initial-strain
// fields are corrected to zero resultants, and the plastic capacity of the
// finished model is searched about an axis.

#include <cstdint>

#include "section/section_model.hpp"
#include "thickwall/dwqb_results.hpp"

struct DWQB_Section_Builder {
  Section_Model* model;
  Section_Group* group;         // current area group
  Section_Node* first_node;     // of the outline being walked
  Section_Node* current_node;
  std::int32_t model_count;
  std::int32_t node_count;
  std::int32_t edge_count;
  double target;                // quadratic value T of the initial strains
  double current;               // its current value C
  double b0, b1, b2;            // resultants of the groups' initial strains
  // for the area group of every line
  double law[LAW_PARAM_COUNT];  // parameters of the lines' law
  std::int32_t line_count;
  double pole_y, pole_z;        // reference point of the warping
};

// Tree-begin callback (user: the builder): a new model numbered by the
// builder's counter; non-zero when it was made (1 for null arguments).
int Begin_Section_Model(DWQB_Result_Group* section, void* builder);
// Edge callback (user: the builder): every straight piece adds a node at its
// end and an edge from the current node to it, in the model and the current
// area group (coordinates cm → m); 0 when a node or edge cannot be made.
int Add_Outline_Edge(double y1, double z1, double y2, double z2, double u1, double u2, void* builder);
// Tree-end callback: the groups' initial-strain fields get zero resultants
// and the quadratic value T; returns 1.
int Finish_Section_Model(DWQB_Result_Group* section, void* builder);

// Shear-line callback (user: the builder): the line gets its own law and
// area group, bounded by the pieces of its outline segments and a closing
// edge; the plane fitted to the line's unit warping about (pole_y, pole_z)
// becomes the group's initial strain, and T, C, b0..b2 gather its terms.
// 0 when a node or edge of the outline cannot be made.
int Add_Line_Plastic_Group(DWQB_Shear_Entry* entry, void* builder);

inline constexpr int kCapacityValues = 11;
// Plastic capacity about the axis through (y0, z0) cm at angle: first with the
// start plane, then without one.  Result [3] is −1 when that search was not done.
int Calc_Plastic_Capacity(Section_Model* model, double* first, double* second, double stress, double y0, double z0,
                          double angle);
int Plastic_Capacity_Search(Section_Model* model, double* result, const Law_Eval_Setting* setting, double stress,
                            double y0, double z0, double angle, const double saved_factors[4], int mode);

// Clips an outline walk at a parameter level and closes the cut along the
// centreline of its line.
struct DWQB_Clip_Record {
  const DWQB_Line* line;
  std::int32_t* state;
  double level;
  double y, z, u;
  DWQB_Edge_Callback feed;
  void* user;
};
int Clip_Edge_Callback(double y1, double z1, double y2, double z2, double u1, double u2, void* clip);
