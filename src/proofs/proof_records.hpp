#pragma once
// The proofs of a component: a doubly linked list of proof records, each
// with its own lists of extremal rules, load collectives and generation
// rules.  Every record is owned by the list it is in; a child record points
// back to its proof.  Names are fixed, zero-terminated code page 850 fields.

#include <cstdint>

#include "proofs/proof_types.hpp"

struct Extremal_Rule_Record;
struct Load_Collective_Record;
struct Generation_Rule_Record;
struct Generation_Rule_Entry;   // settings of the generation
struct Generation_Rule_Factor;  // stored factor lists of the generation

// Opaque handle of an item of the proof tree; null when there is none.
using Proof_Tree_Item = void*;

struct Proof_Record {
  char name[51];
  char* notes;           // owned, or null
  int32_t number;        // as the user sees it ("Nachweis %d")
  int32_t active;        // bit 0: activated
  int32_t selection_modes[kProof_Object_Type_Capacity];  // 0 all, 1 none, 2 selected
  // Per object type: element 0 the count k, elements 1..k the object ids;
  // owned, null when nothing is selected.
  int32_t* selections[kProof_Object_Type_Capacity];
  int32_t options[kProof_Option_Capacity];
  int32_t extremal_rule_count;
  int32_t collective_count;
  int32_t generation_rule_count;
  int32_t tree_state;    // 2 expanded, 0 collapsed
  Proof_Type_Record* type;  // not owned
  Extremal_Rule_Record* first_extremal_rule;
  Extremal_Rule_Record* last_extremal_rule;
  Load_Collective_Record* first_collective;
  Load_Collective_Record* last_collective;
  Generation_Rule_Record* first_generation_rule;
  Generation_Rule_Record* last_generation_rule;
  Proof_Tree_Item tree_item;
  Proof_Record* previous;
  Proof_Record* next;
};

// One load object of an extremal rule.
struct Extremal_Entry {
  int32_t number;        // action number (basis 0) or load-case number
  double psi_dom;        // as leading action
  double psi_sub;        // as accompanying action
  double gamma_sup;      // unfavourable
  double gamma_inf;      // favourable
};

// The attribute pairs of rules and collectives: the first half is the
// value in force, the second the standard value of the proof type.
struct Extremal_Rule_Record {
  char name[31];
  int32_t number;
  int32_t entry_count;
  int32_t kind;          // 1 standard, 2 user-defined
  int32_t automatic_situation;  // 0 user's rule; 1, 2, 4, 8 the design situation
  int32_t combination_rule[2];  // bit values 1 .. 32
  int32_t basis[2];             // 0 actions, otherwise load cases
  int32_t limit_state[2];       // 1 ultimate, 2 serviceability
  int32_t combination_type[2];  // 1 rare, 2 frequent, 4 quasi-permanent, 8 infrequent
  int32_t variant[2];
  Proof_Record* proof;
  Extremal_Entry* entries;      // owned, entry_count elements
  Proof_Tree_Item tree_item;
  Extremal_Rule_Record* previous;
  Extremal_Rule_Record* next;
};

// One load case of a collective; a number -k stands for imperfection k.
struct Collective_Entry {
  int32_t number;
  int32_t unfavourable;  // 1 unfavourable, 0 favourable
  double psi;
  double gamma;
  double factor;         // the one that counts: psi * gamma
};

struct Load_Collective_Record {
  char name[31];
  int32_t number;
  int32_t entry_count;
  int32_t combination_rule[2];  // 8 (characteristic): plain factors
  int32_t variant[2];
  int32_t limit_state[2];
  int32_t combination_type[2];
  int32_t collective_class[2];  // combination index, or permanent-action variant - 1
  Proof_Record* proof;
  Collective_Entry* entries;    // owned, entry_count elements
  Proof_Tree_Item tree_item;
  Load_Collective_Record* previous;
  Load_Collective_Record* next;
};

struct Generation_Rule_Record {
  char name[31];
  int32_t number;
  int32_t collectives_yielded;  // -k: more than k
  int32_t entry_count;
  int32_t factor_list_counts[3];  // load cases, actions, imperfections
  int32_t kind;                 // 1 standard, 2 user-defined
  int32_t switch_value;         // design situation or basis
  int32_t combination_rule;     // index 0..5
  int32_t generation_settings[7];
  Generation_Rule_Entry* entries;          // owned
  Generation_Rule_Factor* factor_lists[3]; // owned
  Proof_Record* proof;
  Proof_Tree_Item tree_item;
  Generation_Rule_Record* previous;
  Generation_Rule_Record* next;
};

// The proof list of the component; empty when the program keeps no proofs
// (the staircase).
struct Proof_List {
  Proof_Record* first;
  Proof_Record* last;
};
extern Proof_List Current_Proofs;
