#pragma once
// Outline models of the profiles of the profile table.

#include "thickwall/outline_model.hpp"

struct Profile_Table_Record;

// The outline of a table profile; null for a null record, a round bar or an
// unknown family.  Free with Free_Outline_Model.
Outline_Model* Make_Table_Profile_Outline(const Profile_Table_Record* record);
// Four-arc approximation of the ellipse with semi-axis c along y and a along
// z: the join point (x, z_e) and the rises of the side and the top arc.
void Fit_Ellipse_Arcs(double a, double c, double* x, double* z_e, double* s_side, double* s_top);
