// Strengths of grade-list positions (list code 1).
#include "stairs/grade_values.hpp"

#include "host/desktop.h"
#include "material/material_values.hpp"

namespace {

bool High_Strength_Grades() {
  const int app = CurOb_Application_Number();
  return app == 32 || app == 50 || app == 56 || app == 58;
}

// Concrete class index of a position of list code 1, -1 for none.
int Concrete_Class_Of(int position) {
  if (position >= 0 && position <= 4) return position;        // B15 .. B55
  if (position >= 6 && position <= 20) return position - 1;   // C12/15 .. C100/115
  if (position >= 22 && position <= 32) return position - 17; // LC12/13 .. LC60/66
  return -1;                                                   // separators, " frei"
}

// Reinforcement grade number of a position of list code 1 (a position the
// list does not name keeps its value), -1 for none.
int Rebar_Grade_Of(int position) {
  if (position < 0) return -1;
  switch (position) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    default: break;
  }
  if (High_Strength_Grades()) {
    if (position == 4) return 7;
    if (position == 5) return 9;
    if (position == 7) return 13;
    if (position == 9) return 6;
  } else {
    if (position == 4) return 13;
    if (position == 6) return 6;
  }
  return position;
}

}  // namespace

double Stairs_List_Concrete_Strength(int position, double free_fck, int /*list_code*/) {
  const int c = Concrete_Class_Of(position);
  if (c < 0) return -free_fck;
  return -Concrete_Fck_By_Class(1, c);
}

double Stairs_List_Rebar_Fyk(int position, double free_fyk, int /*list_code*/) {
  const int g = Rebar_Grade_Of(position);
  if (g >= 0 && g <= 2) return kOldRebarFyk[g];
  if (g >= kFirstTableGrade && g <= kLastTableGrade)
    return kRebarGradeTable[g - kFirstTableGrade].fyk;
  return free_fyk;
}
