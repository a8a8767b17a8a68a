#pragma once
// The entry lists of extremal rules, computed from the proof load tables and
// the factor tables: the standard rule of a proof from its type, the entries
// for chosen settings, and the entries of bridge proofs per load case; and
// the design situation (accidental, earthquake) that a rule implies.
//
// Entry arrays come from std::malloc and belong to the caller (a rule frees
// its entries with std::free).  The builders select their objects through
// the selected flags of the load tables; the callers of
// Build_User_Extremal_Entries and Make_Extremal_Entries set them beforehand.

#include <cstdint>

#include "proofs/model/proof_records.hpp"

struct Proof_Action_Entry;

// Set by the automatic callers around their calls: no message box at all.
extern int32_t Extremal_Quiet;
// Set by the automatic rules around one call over actions: the selection
// counts as one that holds an accidental action.
extern int32_t Extremal_Forced_Accidental;

// What the last design-situation test found: the action entry of the last
// accidental or earthquake action, and the kmod of the duration class of
// the accidental and of the earthquake action.
extern Proof_Action_Entry* Extremal_Situation_Action;
extern double Extremal_Kmod_Accidental;
extern double Extremal_Kmod_Earthquake;

// The standard rule of the proof's type.  None and the outputs untouched
// when the type admits no extremal rules in the calculation mode; otherwise
// the four attributes the rule stores are set (basis 1, load cases, only
// for the combination rules 16 and 32), whether or not entries result.
Extremal_Entry* Build_Standard_Extremal_Entries(const Proof_Record* proof, int* count,
                                                int* combination_rule, int* basis,
                                                int* limit_state, int* combination_type);
// The entries of the selected objects for the given settings; variant 0 the
// standard permanent-action factors, 1 and 2 the two alternatives.  Bridge
// proofs take their factors per load case whatever the settings.  Tells the
// user the design situation the selection implies unless Extremal_Quiet.
Extremal_Entry* Build_User_Extremal_Entries(const Proof_Record* proof, int* count,
                                            int combination_rule, int basis, int limit_state,
                                            int combination_type, int variant);
// One entry per selected action (basis 0) or load case (otherwise) that has
// a gamma column and a category, in table order.
Extremal_Entry* Make_Extremal_Entries(int basis, const double* gamma_inf, const double* gamma_sup,
                                      const double* psi_dom, const double* psi_sub, int* count);
// One entry per selected load case in a bridge folder with the factors of
// its folder code.  Flag bit 0 admits the accidental and earthquake bridge
// folders; a nonzero flags value also keeps entries without factors and
// gives load cases outside bridge folders zero factors.
Extremal_Entry* Make_Bridge_Extremal_Entries(const Proof_Record* proof, int* count, int flags);
// The national annex's leading coefficient: where its state word is 2 a
// variable or constraint action leads with its accompanying coefficient.
void Apply_EC1_Leading_Factors(int basis, Extremal_Entry* entries, int count);
// 0 when the lists are equal (count, order, numbers and factors exactly).
int Compare_Extremal_Entries(const Extremal_Entry* a, int count_a, const Extremal_Entry* b,
                             int count_b);
// 1 when an entry names an accidental (earthquake) action or a load case of
// one; records that action and its kmod.
int Rule_Has_Accidental_Action(const Extremal_Rule_Record* rule);
int Rule_Has_Earthquake_Action(const Extremal_Rule_Record* rule);
