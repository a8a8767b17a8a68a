#pragma once
// Pictures of a general cross-section in the result document: the x-y
// diagram of a stress-strain law and the scaled drawing of a section model,
// with the bar result records of the section design.

#include <cstdint>
#include <cstdio>
#include <functional>

#include "section/section_model.hpp"

// The "#SHOWXYPLOT" block of a stress-strain law: n segments (none for
// n < 1), segment i from x(i).first to x(i).second over the strain range,
// the stresses y(i) in MN/m2, and the legend with their extremes.
using Law_Plot_Pair = std::function<void(int i, double* first, double* second)>;
void Write_Law_Plot_Block(std::FILE* doc, const char* title, double width, double height, int n,
                          double x_from, double x_to, double s_min, double s_max,
                          const Law_Plot_Pair& x, const Law_Plot_Pair& y);

// The law over the strains eps_from ... eps_to (permille); spare is not
// read.  Nothing for a null document.
void Write_Stress_Strain_Plot(std::FILE* doc, double width, double height, double spare,
                              const Stress_Strain_Law* law, const char* title, double eps_from,
                              double eps_to);
// A title block and the drawing of the model: group 0 the concrete, then
// n_r recesses, n_b bar groups, n_l line groups and, with the switch set,
// one group of point recesses.
void Write_Section_Model_Table(std::FILE* doc, const Section_Model* model, int n_r, int n_b,
                               int n_l, int point_recesses, const char* title);

// One reinforcement point of the section design.
struct Group_Result {
  std::int32_t number;
  double y;
  double z;
  double value;
};
void Clear_Group_Results(int n, Group_Result* records);
// 0 for a null array or a count of 0, else 1.
std::int32_t Copy_Group_Results(Group_Result* to, const Group_Result* from, int count);
