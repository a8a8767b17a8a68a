// Strengths of grade-list positions as the staircase reads them: the shared
// grade lists of the material layer.
#include "stairs/model/grade_values.hpp"

#include "material/grade_lists.hpp"

double Stairs_List_Concrete_Strength(int position, double free_fck, int list_code) {
  return Concrete_List_Strength(position, free_fck, list_code);
}

double Stairs_List_Rebar_Fyk(int position, double free_fyk, int list_code) {
  return Rebar_List_Fyk(position, free_fyk, list_code);
}
