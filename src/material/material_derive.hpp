#pragma once
// Derivation of a material set for its design code: the corrections of the
// owner's input, the set's own concrete block, the names, strengths, strains
// and moduli of every entry, the smallest steel strain, the limit of x/d and
// optionally the calculation values of nonlinear analysis.

struct Material_Set;
struct Concrete_Entry;

// Internal code number of a set from its flags: 0 DIN 1045 (07.88), 4
// EN 1992-1-1 or EN 1992-2, 3 ÖNORM B 4700, 1 every other newer code.
// 0 for null.
int Material_Set_Code(const Material_Set* set);

// The reduction factor alpha of the concrete's design strength under the
// set's newer code (not DIN 1045 (07.88), not ONORM B 4700): EN 1992-1-1
// with its block alpha_cc, or alpha_lcc for lightweight concrete; EN 1992-2
// with its block alpha_cc,br; DIN 1045-1 (9.1.6 (2)) 0.85, and 0.75 for
// lightweight concrete with the parabola-rectangle diagram; 0.85 otherwise.
double Code_Alpha_Cc(const Material_Set* set, const Concrete_Entry& concrete);

// Completes the set.  With load_annex != 0 an EN 1992 set takes the values
// of the active national-annex set into its block (the built-in set
// "Deutschland" when there is none); with 0 the block keeps its values.
// Every other code resets the block to the DIN values.
// 0 when the set is complete and consistent; 1 when the limit strain of a
// reinforcement entry had to be cut back to its eps_su by more than 0.001
// per mille.  A newer-code set without a concrete or without a
// reinforcement entry has no limit strain and no limit x/d: its entries
// are derived, the limits are left alone and the result is 1, as for a
// null set.
int Material_Set_Derive(Material_Set* set, int load_annex);

// Silent corrections of flags, factors, classes, densities and grades.
// Always 0.
int Material_Set_Validate(Material_Set* set);
