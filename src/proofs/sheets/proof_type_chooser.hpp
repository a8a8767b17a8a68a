#pragma once
// Choosing the type of a new proof from the type tree of the definition
// file and the two forms of a type's description.

#include "proofs/model/proof_types.hpp"

// The chooser "Auswahl der Nachweistypen"; the chosen type, or null on
// cancel, for a group or for a leaf whose id no type has.
Proof_Type_Record* Choose_Proof_Type();
// Adds the rows of the node, its following siblings and the children of
// every open group to the view area; returns y after the last row (14 a
// row).
int Draw_Proof_Type_Tree(int area, int x, int y, Proof_Type_Node* node);
// The short description of the index-th type the host's filter accepts
// (the first for an index past them) in the rectangle, cleared first.
void Draw_Proof_Type_Info(int x1, int y1, int x2, int y2, int index);
// The long description (the chooser's) in the rectangle.
void Draw_Proof_Type_Description(int x1, int y1, int x2, int y2, Proof_Type_Record& type);

