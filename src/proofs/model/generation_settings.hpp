#pragma once
// The work state of the load-collective generation: its settings, the nine
// groupings, the lists the generation sheet shows, the factor tables per
// load case, action and imperfection; filled from a stored generation rule
// and written back into one, with the text form of a rule's factors.

#include <cstdint>
#include <cstdio>

#include "proofs/model/proof_records.hpp"

inline constexpr int kLkom_Groupings = 9;

// Effect modes of load cases, imperfections and groupings.
inline constexpr int kEffect_Favourable = 1;    // "... immer günstig"
inline constexpr int kEffect_Unfavourable = 2;  // "... immer ungünstig"
inline constexpr int kEffect_Both = 3;          // "günstig und ungünstig"

struct Lkom_Grouping {
  int32_t number;       // 0..8
  int32_t effect_mode;  // 1..3
  char label[16];       // "Gruppierung 1" ... "Gruppierung 9"
};
extern Lkom_Grouping Lkom_Groupings[kLkom_Groupings];

// One item of a generation list; the first item of kind 0 ends a list.
struct Generation_List_Item {
  int32_t kind;  // 0 end, 1 grouping, 2 load case, 3 imperfection
  void* object;  // Lkom_Grouping, Proof_Load_Case_Entry, Proof_Imperfection_Entry
};
// Each list has room for every load case and imperfection and its end.
extern Generation_List_Item* Grouping_Member_Lists[kLkom_Groupings];
extern Generation_List_Item* Effect_Mode_Lists[3];  // modes 1, 2, 3
extern Generation_List_Item* Ungrouped_List;

struct Generation_Settings_Record {
  int32_t proof_position;        // 0-based in the proof list
  int32_t combination_rule;      // index: 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800,
                                 // 3 characteristic, 4 DIN 1072, 5 bridges
  int32_t limit_state;           // index: 0 ultimate, 1 serviceability
  int32_t combination;           // index: partial-factor variant or combination 0..2
  int32_t without_imperfections;
  int32_t different_imperfections;
  int32_t plus_minus;
  int32_t leading_unfavourable;
  int32_t main_combinations;
  int32_t factorisation;         // 1 standard, 2 user-defined
  int32_t basis;                 // 1 actions, 2 load cases
  int32_t design_situation;      // 0 persistent and transient, 1 accidental, 2 earthquake
  int32_t has_accidental;        // notes of the last factor-table build
  int32_t has_earthquake;
};
extern Generation_Settings_Record Generation_Settings;
// The bit values of the indexes: 1, 2, 4, 8 (8 for every index above 2);
// limit state 1, 2; combination 1, 2, 4.
int Generation_Combination_Rule_Bit();
int Generation_Limit_State_Code();
int Generation_Combination_Code();

struct Generation_Factor_Row {
  int32_t number;
  int32_t in_use;
  char name[32];
  double psi_dom, psi_sub, gamma_sup, gamma_inf;
};
struct Generation_Factor_Table {
  Generation_Factor_Row* rows;  // owned
  int32_t count;
};
// In the order of the stored factor lists of a rule.
enum Generation_Factor_Kind { kFactors_Load_Cases = 0, kFactors_Actions = 1, kFactors_Imperfections = 2 };
extern Generation_Factor_Table Generation_Factor_Tables[3];

// What a generation rule stores per object and per factor row.
struct Generation_Rule_Entry {
  int32_t kind;      // 1 action, 2 load case, 3 imperfection
  int32_t number;
  int32_t value;     // an action's selected flag; an effect mode
  int32_t grouping;  // 1..9, 0 none
};
struct Generation_Rule_Factor {
  int32_t number;
  int32_t in_use;
  double psi_dom, psi_sub, gamma_sup, gamma_inf;
};

void Reset_Generation_Lists();
// The work state from the rule; without one the defaults (effect mode 3,
// no grouping, variable and constraint actions selected).
void Load_Generation_Rule(const Generation_Rule_Record* rule);
// The work state into the rule, or into a new rule of the proof (numbered
// after the proof's highest); the rule, or null when none could be made.
Generation_Rule_Record* Save_Generation_Rule(Proof_Record* proof, Generation_Rule_Record* rule);
// Effect modes after the user moved items between the mode lists.
void Apply_Generation_Lists();
void Build_Generation_Factor_Tables();
void Compute_Standard_Generation_Factors();
void Load_Generation_Factors(const Generation_Rule_Record* rule);
void Store_Generation_Factors(Generation_Rule_Record* rule);
// The generation rule of a new proof whose type has no extremal rules.
Generation_Rule_Record* New_Standard_Generation_Rule(Proof_Record* proof);
// The factor part of a rule in the proof block.
void Write_Generation_Extension(std::FILE* stream, const Generation_Rule_Record* rule);
void Read_Generation_Extension(std::FILE* stream, Generation_Rule_Record* rule);
// Frees the lists and the factor tables.
void Free_Generation_Work_State();
