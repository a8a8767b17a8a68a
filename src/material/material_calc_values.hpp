#pragma once
// Calculation values of a material set for deformation and nonlinear
// analyses: other partial safety factors, the concrete law of the set's law
// selector, creep and shrinkage on the concrete law and the matching
// reinforcement values.  One save area for the whole program holds what a
// conversion changes until the set is restored; one set at a time can be
// converted.

struct Material_Set;

// Converts the set in place after saving the values it changes.  With mode
// 1 the given factors are replaced by the serviceability factors of the
// set's block (EN 1992 sets) or by 1.0 and alpha of the first concrete
// entry becomes 1.0; any other mode uses the given factors.
// 1 after the conversion; 0 (nothing converted) for a null set, a set
// without a concrete entry, while a saving is already held (restore first)
// or when the save area cannot be allocated.
int Material_Set_Calc_Values(Material_Set* set, double gamma_c, double gamma_s, int mode);

// Puts the saved values back (with the initial strain of the concrete law),
// derives the set again without the annex and frees the save area.
// 0 when nothing is saved, else 1.
int Material_Set_Restore(Material_Set* set);

// 1 while a saving is held.
int Material_Set_Calc_Values_Held();
