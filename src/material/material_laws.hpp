#pragma once
// Stress-strain laws of the general cross-section model from the entries of
// a material set, and the reinforcement design of a polygonal section on
// that model.  Strengths of the set are MN/m², the laws take kN/m²; strains
// are per mille.

#include "section/current_section.hpp"
#include "section/section_model.hpp"

struct Material_Set;

// Concrete law of a class: a copy of the predefined law of the class
// (classes 0-19) or of "B35" filled from the arguments (every other class).
// The caller owns the law (Free_Stress_Strain_Law).  Null when the template
// is missing or memory runs out.
Stress_Strain_Law* Concrete_Law_By_Grade(int newer_code, int class_index, double fc, double eps_c2,
                                         double eps_cu, double pre_strain, double exponent,
                                         double tension_strain_1, double tension_strain_2,
                                         int law_function);

// Steel law of a grade: a copy of the predefined law of the grade (grades
// 0-4) or of "BSt 500 S" (every other grade) with the given values.
Stress_Strain_Law* Steel_Law_By_Grade(int newer_code, int grade_index, double fy, double ft,
                                      double eps_su, double law_strain, double es, int law_function);

// Writes the laws of every group of the model from the set: concrete laws
// from the first concrete entry with law function concrete_function, the
// k-th steel group (model order) from reinforcement entry k with steel
// mode steel_mode.  0 when written; 1 (nothing written) for a null
// argument, concrete groups without a concrete entry or more steel groups
// than reinforcement entries.
int Assign_Section_Laws(const Material_Set* set, Section_Model* model, int concrete_function,
                        int steel_mode);

// Required reinforcement of a polygonal section: areas holds one value per
// steel group (model order) and receives the designed areas; forces are N,
// My, Mz.  The model is made the current section for the call when it is
// not (moments about the concrete centroid) and the previous current
// section comes back afterwards.
// Status: 0 designed, 3 and 7 the forces cannot be reached, 5 no forces,
// 6 the solver failed (also for null arguments).
int Design_Polygon_Section(double* areas, Section_Model* model, const double forces[3],
                           Section_Calc_Result* result);

// Law function byte of a law's type word.
void Set_Law_Function(Stress_Strain_Law* law, int law_function);
