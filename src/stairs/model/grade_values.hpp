#pragma once
// Strengths of the positions of the grade selection lists as the staircase
// reads them (list code 1, the buildings' list: old classes, C classes, LC
// classes, " frei"; steel BSt 220/340, BSt 420, B500 and, for the
// applications with the high-strength grades, B550 and B600).
//
// They answer through the shared grade lists of the material layer.

// Minus fck of the class at the position (compression negative), or minus
// the given fck for " frei" and positions without a class.
double Stairs_List_Concrete_Strength(int position, double free_fck, int list_code);
// fyk of the grade at the position in N/mm², or the given fyk for " frei"
// and positions without a grade.
double Stairs_List_Rebar_Fyk(int position, double free_fyk, int list_code);
