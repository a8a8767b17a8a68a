#pragma once
// The objects of the component that proofs run on (members, nodes, areas
// ...), announced by the host per object type 0..8.  A selection list is a
// malloc'ed int32 array: element 0 the count k, elements 1..k the ids; an
// empty selection has no list.

#include <cstdint>

inline constexpr int kProof_Object_Types = 9;

struct Proof_Object_Entry {
  int32_t id;
  int32_t selected;
  char label[31];  // "%d: %s", cut to 30 characters
};

struct Proof_Object_Table {
  Proof_Object_Entry* entries;  // owned
  int32_t count;
  int32_t capacity;
  int32_t label_width;          // widest label, list font
};
extern Proof_Object_Table Proof_Object_Tables[kProof_Object_Types];
// The type the selection list shows.
extern int32_t Current_Proof_Object_Type;

void Init_Proof_Object_Table(int type, int n);
void Add_Proof_Object(int type, int id, const char* name);
int Is_Proof_Object(int id, int type);
// Frees the list and returns the ids of the table that it held, in table
// order (no list when none is left); makes the type current.
int32_t* Update_Proof_Object_Selection(int32_t* list, int type);
