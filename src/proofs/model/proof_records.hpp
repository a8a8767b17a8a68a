#pragma once
// The proofs of a component: a doubly linked list of proof records, each
// with its own lists of extremal rules, load collectives and generation
// rules.  Every record is owned by the list it is in; a child record points
// back to its proof.  Names are fixed, zero-terminated code page 850 fields.
// Every record is made by its constructor below; the arrays a record owns
// (notes, selections, entries, factor lists) are allocated with std::malloc
// or std::calloc and released with std::free.

#include <cstdint>

#include "proofs/model/proof_types.hpp"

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
  int32_t active;        // bit 0: activated; the other bits count nowhere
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

// The current items of the proof tree; none after `Free_All_Proofs`.
extern Proof_Record* Current_Proof;
extern Extremal_Rule_Record* Current_Extremal_Rule;
extern Load_Collective_Record* Current_Collective;
extern Generation_Rule_Record* Current_Generation_Rule;

// Constructors: each appends a cleared record (Prepend_Extremal_Rule puts it
// first) and links it to its proof; the counts of the proof are the
// caller's to raise.  Null, after a message box, when memory runs out.
Proof_Record* New_Proof();
Extremal_Rule_Record* New_Extremal_Rule(Proof_Record* proof);
Extremal_Rule_Record* Prepend_Extremal_Rule(Proof_Record* proof);
Load_Collective_Record* New_Load_Collective(Proof_Record* proof);
// Number 0, kind 1, switch 1, no entries and no factor lists.
Generation_Rule_Record* New_Generation_Rule(Proof_Record* proof);
// The collective's entry of that number (negative: an imperfection); null
// when it has none.
const Collective_Entry* Find_Collective_Entry(const Load_Collective_Record* collective, int number);

// Each frees what the record owns, unlinks it from its proof (lowering the
// proof's count) and frees it; an extremal rule without a proof is freed
// after a trace line, no list touched.
void Free_Extr(Extremal_Rule_Record* rule);
void Free_Load_Collective(Load_Collective_Record* collective);
void Free_Generation_Rule(Generation_Rule_Record* rule);
// Frees one proof with everything it owns and unlinks it from the list.
void Free_Proof(Proof_Record* proof);
// Frees every proof; the list and the current items become empty.  The
// proof types stay.
void Free_All_Proofs();

int Count_Proofs();
// The proofs whose active bit (bit 0) is set.
int Count_All_Active_Proofs();
// 0-based position; 0 also for a proof not in the list.
int Proof_Index(const Proof_Record* proof);
// The largest generation-rule number of the proof, at least 0.
int Max_Generation_Rule_Number(const Proof_Record* proof);

// Ascending order of the numbers (not stable).
void Sort_Proofs_By_Number();
void Sort_Extremal_Rules_By_Number(Extremal_Rule_Record** first, Extremal_Rule_Record** last);
void Sort_Collectives_By_Number(Load_Collective_Record** first, Load_Collective_Record** last);
void Sort_Generation_Rules_By_Number(Proof_Record* proof);
