#pragma once
// Laws of a section model whose groups the caller addresses through an
// array of group pointers and index ranges into it: the group laws from a
// material set, displacement groups under the bars (concrete with negated
// areas, so that the concrete is not counted twice), the links of the steel
// laws to the concrete law, and the calculation values and back.

#include "section/section_model.hpp"

struct Material_Set;

struct Group_Law_Ranges {
  int concrete_index;      // slot of the model's first group, the concrete
  int concrete_first;      // further concrete groups: first slot
  int concrete_count;      //   and their number
  int steel_first;         // steel groups (group k takes reinforcement entry k)
  int steel_count;
  int optional_index;      // a further concrete group, -1 none
  int displacement_first;  // two slots per steel group: points, lines
};

// Slots needed by the ranges (the highest slot used + 1).
int Group_Law_Slot_Count(const Group_Law_Ranges* ranges);

// Takes the model's groups in order (concrete, further concrete, steel,
// optional) into the slots and gives them the first eight law parameters
// of the set: concrete with the tensile strength, steel of entry k.  The
// number of groups handled goes to *handled.  0 on success; 1 when the set
// does not hold exactly one concrete entry and at most 63 reinforcement
// entries, the model has too few groups, there are more steel groups than
// entries or a law cannot be built.
int Build_Model_Group_Laws(const Material_Set* set, Section_Model* model, Section_Group** slots,
                           const Group_Law_Ranges* ranges, int* handled);

// Adds a point group and a line group under every steel group with the
// first concrete law of the model (type 1) and negated item values;
// empty ones are not added (their slot stays null).  0 on success, 1 when
// the model has no such law or memory runs out.
int Add_Bar_Displacement_Groups(Section_Model* model, Section_Group** slots,
                                const Group_Law_Ranges* ranges);
// Removes and frees the concrete groups with items in slots first .. first
// + count - 1 and clears the slot at first.
void Remove_Bar_Displacement_Groups(Section_Model* model, Section_Group** slots, int first,
                                    int count);

// The first concrete law (type 1) becomes the reference of every steel law
// with factor -1; Unlink clears the references.
void Link_Steel_Laws_To_Concrete(Section_Model* model);
void Unlink_Steel_Laws(Section_Model* model);

// Calculation values (factors 1.0, mode 1) into the groups of the ranges
// with the given law functions; nothing when the conversion is refused.
void Set_Group_Laws_Calc_Values(Material_Set* set, Section_Group** slots,
                                const Group_Law_Ranges* ranges, int concrete_function,
                                int steel_function);
// Restores the set and writes its values again with law function 0;
// nothing when nothing was saved.
void Set_Group_Laws_Restored(Material_Set* set, Section_Group** slots,
                             const Group_Law_Ranges* ranges);
