#pragma once
// Keeping the proofs consistent with the load model and the settings, and
// what other subsystems ask of them.

struct Proof_Record;
struct Proof_Type_Record;

// The number of proofs of the list whose proof type has this id and whose
// active bit (bit 0) is set; 0 when there is no proof.
int Count_Active_Proofs(int proof_type_id);

// Brings every proof up to date with the load tables: automatic or
// standard extremal rules anew, the collectives of generation rules
// generated anew.  1 when a standard rule's entries changed or a proof has
// generation rules; 0 at once when the load tables hold no load case.
int Update_All_Proofs();
// The host's name of Update_All_Proofs.
int Update_Proofs();
// Rebuilds the page of the current extremal rule so that it shows the
// current factors; nothing when no rule is current.
void Refresh_Extremal_Rule_Page();
// Replaces the proof's standard extremal rules by the automatic rules of
// the settings' automatic-rule bits; rules of kind 2 stay behind them.
void Build_Automatic_Extremal_Rules(Proof_Record* proof);

// What the new-proof dialog does with the user's choice: a proof of the
// type with that number (1, after a message box, when it is below 1) and
// name (the type's name when blank), the type's default selections and
// options, and its first rule: the standard generation rule when the type
// has no extremal rules in the calculation mode and the automatic
// generation is on, else the automatic rules or the standard extremal rule
// "Standardkombination".  Null when no proof record could be made.
Proof_Record* Add_New_Proof(Proof_Type_Record* type, int number, const char* name);

// The calls of the proof tree and the rule page (installed before main by
// the proof tree whenever it is linked; null: nothing): clearing and
// rebuilding the tree, closing and rebuilding the page of the current
// extremal rule.
struct Proof_Update_Calls {
  void (*clear_tree)();
  void (*build_tree)();
  void (*close_rule_page)();
  void (*refresh_rule_page)();
};
void Set_Proof_Update_Calls(const Proof_Update_Calls& calls);

// Installs the calls through which the national-annex code reaches proof
// management.  Runs when the program starts (with this file linked); a
// second call changes nothing.
void Install_Proof_Hooks();

// The host's filter of proof types (null: every type): the new-proof
// dialog offers only the types it accepts (non-zero for the type id).
void Set_New_Proof_Type_Filter(int (*filter)(int type_id));
// 1 when the filter accepts the type (always without a filter); the tree,
// the new-proof dialog and the type descriptions ask it.
int Proof_Type_Filter_Accepts(int type_id);
// Lets the user choose a type, a number and a name and creates the proof
// with Add_New_Proof; 1 when a proof was made, 0 on cancel or when none
// could be made.
int New_Proof_Dialog();
