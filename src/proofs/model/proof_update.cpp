// Keeping the proofs in step with the load model, and the questions other
// subsystems ask of them.

#include "proofs/model/proof_update.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "annex/na_proof_hooks.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/load_export.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"

namespace {

// Installed by the proof tree when it is linked.
Proof_Update_Calls g_calls = {nullptr, nullptr, nullptr, nullptr};

// Both codes lie outside the range 1 to 5 that Select_ always takes, so a rule has to name them as
// its extra code.
constexpr int kAccidental = 99;
constexpr int kEarthquake = 100;

// Looks at every action whether selected or not, and stops at the first match. An empty table
// gives false.
bool Exists_(bool (*test)(const Proof_Action_Entry&)) {
  const Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
  for (int i = 0; i < a.count; ++i)
    if (test(a.entries[i])) return true;
  return false;
}

// Selects the actions of type codes 1 to 5 and, when given, one more code.
void Select_(int extra_code) {
  // Rewrites the flag of every action in the shared load table, so nothing remains from the rule
  // before. With extra code 100, codes 1 to 5 and 100 are selected and 99 is not; 0 adds nothing.
  Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
  for (int i = 0; i < a.count; ++i) {
    const int code = a.entries[i].type_code;
    a.entries[i].selected = (code >= 1 && code <= 5) || (extra_code && code == extra_code);
  }
}

bool Is_Snow(const Proof_Action_Entry& a) { return a.type_code == 2 && a.category_index == 6; }

// One row for each rule that can be made automatically. The bit is both the switch in
// automatic_rules and the situation stored in the rule.
struct Automatic_Rule {
  int bit;
  const char* name;
  int extra_code;  // selected besides the codes 1 to 5
  bool (*made_when)(const Proof_Action_Entry&);  // null: always
};

// The rows run from bit 8 down to bit 1 because each new rule is put in front of the earlier ones;
// with all four made, the rule of bit 1 leads the list.
const Automatic_Rule kAutomatic_Rules[] = {
    {8, "automatisch (Erdbeben)", kEarthquake,
     [](const Proof_Action_Entry& a) { return a.type_code == kEarthquake; }},
    {4, "automatisch (NdT)", 0, Is_Snow},
    {2, "automatisch (ag Bs)", kAccidental,
     [](const Proof_Action_Entry& a) { return a.type_code == kAccidental; }},
    {1, "automatisch (suv Bs)", 0, nullptr},
};

// Gives the North German lowland rule its snow factors.
void Snow_Factors(Extremal_Rule_Record* rule) {
  // Finds the number of the snow action, the last one in the table if there are several, and
  // overwrites the factors of the entry with that number. Without snow the number stays -1.
  const Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
  int snow = -1;
  for (int i = 0; i < a.count; ++i)
    if (Is_Snow(a.entries[i])) snow = a.entries[i].number;
  for (int i = 0; i < rule->entry_count; ++i)
    if (rule->entries[i].number == snow) {
      rule->entries[i].psi_dom = 1.0;
      rule->entries[i].psi_sub = 1.0;
      rule->entries[i].gamma_sup = 2.3;
      rule->entries[i].gamma_inf = 0.0;
    }
}

// A rule passes through the shared working state of the generation: loaded, regenerated, stored
// back. It has to be saved before the next rule is loaded into the same state.
void Regenerate(Proof_Record* proof, Generation_Rule_Record* rule) {
  Load_Generation_Rule(rule);
  Build_Generation_Factor_Tables();
  Load_Generation_Factors(rule);
  Regenerate_Lkoms();
  Save_Generation_Rule(proof, rule);
  Prepare_Generation_Proof();
}

}  // namespace

// Counts proofs of the type with bit 1 of active set; proofs without a type are passed over. The
// annex gets this function as its hook.
int Count_Active_Proofs(int proof_type_id) {
  int count = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->type && p->type->id == proof_type_id && (p->active & 1)) ++count;
  return count;
}

// Keeps a copy of the record. Each pointer may be null, and callers here test it before use.
void Set_Proof_Update_Calls(const Proof_Update_Calls& calls) { g_calls = calls; }

void Build_Automatic_Extremal_Rules(Proof_Record* proof) {
  if (!proof) return;
  // The page shown may belong to a rule that is freed next, so it is closed and the pointer
  // cleared first.
  if (Current_Extremal_Rule) {
    if (g_calls.close_rule_page) g_calls.close_rule_page();
    Current_Extremal_Rule = nullptr;
  }
  for (Extremal_Rule_Record* r = proof->first_extremal_rule; r;) {
    Extremal_Rule_Record* next = r->next;
    // Only rules of kind 1 are replaced; the others stay in the list. The successor is read
    // beforehand because the record is gone afterwards.
    if (r->kind == 1) Free_Extr(r);
    r = next;
  }
  // Stays set for the whole loop. Failure leaves the loop with break, not return, so that the flag
  // is cleared again and the rules are still numbered.
  Extremal_Quiet = 1;
  for (const Automatic_Rule& a : kAutomatic_Rules) {
    if (!(Current_Proof_Settings.automatic_rules & a.bit)) continue;
    Select_(a.extra_code);
    // A rule whose action is missing from the load model is not made, even when its bit is set.
    if (a.made_when && !Exists_(a.made_when)) continue;
    Extremal_Rule_Record* rule = Prepend_Extremal_Rule(proof);
    if (!rule) break;
    ++proof->extremal_rule_count;
    std::snprintf(rule->name, sizeof rule->name, "%-30.30s", a.name);
    rule->kind = 1;
    rule->automatic_situation = a.bit;
    rule->combination_rule[0] = rule->combination_rule[1] = 2;
    rule->limit_state[0] = rule->limit_state[1] = 1;
    const bool lowland = a.bit == 4;
    // Raised only around the entry build of the bit 4 rule and cleared right after, so that the
    // rows that follow are not affected.
    Extremal_Forced_Accidental = lowland ? 1 : 0;
    int n = 0;
    rule->entries = Build_User_Extremal_Entries(proof, &n, 2, 0, 1, 0, 0);
    rule->entry_count = n;
    Extremal_Forced_Accidental = 0;
    if (lowland) Snow_Factors(rule);
  }
  Extremal_Quiet = 0;
  // Numbers all rules afresh in list order, the kept ones too: two automatic rules in front of one
  // kept rule give 1, 2 and 3.
  int number = 0;
  for (Extremal_Rule_Record* r = proof->first_extremal_rule; r; r = r->next) r->number = ++number;
}

// Brings rules, collectives and object selections of every proof up to date with the load tables.
// The result is 1 when standard entries differ from before or a proof has a generation rule;
// rebuilding automatic rules alone does not set it. Without load cases nothing is touched, not
// even the tree.
int Update_All_Proofs() {
  if (Proof_Load_Tables.load_cases.count < 1) return 0;
  // The tree is taken down before rules and entries are freed and built again only at the end,
  // once all proofs are complete.
  if (g_calls.clear_tree) g_calls.clear_tree();
  int changed = 0;
  for (Proof_Record* proof = Current_Proofs.first; proof; proof = proof->next) {
    if (Uses_Automatic_Extremal_Rules(proof)) {
      Build_Automatic_Extremal_Rules(proof);
    } else {
      for (Extremal_Rule_Record* r = proof->first_extremal_rule; r; r = r->next) {
        if (r->kind != 1) continue;
        // The rule's stored settings go in by pointer as starting values; of these, only the
        // combination rule is written back below.
        int n = 0, rule = r->combination_rule[0], basis = r->basis[0];
        int limit_state = r->limit_state[0], combination_type = r->combination_type[0];
        Extremal_Entry* entries =
            Build_Standard_Extremal_Entries(proof, &n, &rule, &basis, &limit_state, &combination_type);
        // Has to come before the free, as it needs the old entries. Once a change is known,
        // further comparisons are skipped.
        if (!changed && Compare_Extremal_Entries(r->entries, r->entry_count, entries, n)) changed = 1;
        std::free(r->entries);
        r->entries = entries;
        r->entry_count = n;
        r->combination_rule[0] = r->combination_rule[1] = rule;
      }
    }
    // Regenerated collectives are not compared; having a generation rule counts as a change.
    if (proof->first_generation_rule) changed = 1;
    for (Generation_Rule_Record* g = proof->first_generation_rule; g; g = g->next) Regenerate(proof, g);
    const int types = proof->type ? std::min<int>(proof->type->object_type_count, kProof_Object_Type_Capacity) : 0;
    // Only mode 2, selected objects, has a list that can go out of date.
    for (int k = 0; k < types; ++k)
      if (proof->selection_modes[k] == 2)
        proof->selections[k] = Update_Proof_Object_Selection(proof->selections[k], proof->type->object_types[k]);
  }
  if (g_calls.build_tree) g_calls.build_tree();
  return changed;
}

int Update_Proofs() { return Update_All_Proofs(); }

// Creates a proof with the defaults of its type and gives it a first set of rules. Where the type
// has no extremal rules in the current mode, collectives are generated, if the module allows it.
// Otherwise it gets the automatic rules or, when those are not in use, one standard combination.
// Null comes back without a type or when no record could be made.
Proof_Record* Add_New_Proof(Proof_Type_Record* type, int number, const char* name) {
  if (!type) return nullptr;
  Proof_Record* proof = New_Proof();
  if (!proof) return nullptr;
  proof->type = type;
  const char* given = name ? Trim_Blanks(name) : "";
  std::snprintf(proof->name, sizeof proof->name, "%s", *given ? name : type->name);
  // A number below 1 only brings a message; the proof is still created, with number 1.
  if (number < 1) {
    Show_Message_Box_Lines("Nachweisnummer muß"_cp, "größer als 0 sein!"_cp);
    number = 1;
  }
  proof->number = number;
  proof->active = 1;
  for (int k = 0; k < kProof_Object_Type_Capacity; ++k)
    proof->selection_modes[k] = type->default_selection_modes[k];
  for (int i = 0; i < kProof_Option_Capacity; ++i) proof->options[i] = type->options[i].default_value;
  proof->tree_state = 2;
  if (g_calls.clear_tree) g_calls.clear_tree();
  // Sorting needs the final number, so it comes after the assignment above.
  Sort_Proofs_By_Number();

  const int m = Proof_Module.calculation_mode;
  const bool extremal = m >= 0 && m < 31 && ((type->extremal_modes >> m) & 1);
  if (!extremal) {
    if (Proof_Module.auto_generation) {
      if (Generation_Rule_Record* rule = New_Standard_Generation_Rule(proof)) {
        ++proof->generation_rule_count;
        Load_Generation_Rule(rule);
        Build_Generation_Factor_Tables();
        Load_Generation_Factors(rule);
        Do_Generate_Lkoms();
        Save_Generation_Rule(proof, rule);
        Prepare_Generation_Proof();
      }
    }
  } else if (Uses_Automatic_Extremal_Rules(proof)) {
    Build_Automatic_Extremal_Rules(proof);
  } else if (Extremal_Rule_Record* rule = New_Extremal_Rule(proof)) {
    ++proof->extremal_rule_count;
    std::snprintf(rule->name, sizeof rule->name, "%-30.30s", "Standardkombination");
    rule->number = 1;
    rule->kind = 1;
    // The zeros are starting values. The builder reports its choices through the pointers, and
    // these are then stored in both places of each pair.
    int n = 0, family = 0, basis = 0, limit_state = 0, combination_type = 0;
    rule->entries = Build_Standard_Extremal_Entries(proof, &n, &family, &basis, &limit_state,
                                                    &combination_type);
    rule->entry_count = n;
    rule->combination_rule[0] = rule->combination_rule[1] = family;
    rule->basis[0] = rule->basis[1] = basis;
    rule->limit_state[0] = rule->limit_state[1] = limit_state;
    rule->combination_type[0] = rule->combination_type[1] = combination_type;
  }
  if (g_calls.build_tree) g_calls.build_tree();
  return proof;
}

void Refresh_Extremal_Rule_Page() {
  if (Current_Extremal_Rule && g_calls.refresh_rule_page) g_calls.refresh_rule_page();
}

void Install_Proof_Hooks() {
  Set_NA_Proof_Hooks(Count_Active_Proofs);
  Install_Load_Proof_Hooks();
  NA_EC0_Handover_Hooks ec0{};
  // A non-zero inf_row addresses the gamma_inf table of the situation, zero the gamma_sup table.
  ec0.set_partial_factor = [](int situation, int inf_row, int slot, double value) {
    (inf_row ? Combination_Factor_Tables.gamma_inf(situation)
             : Combination_Factor_Tables.gamma_sup(situation))
        .set(slot, value);
  };
  ec0.set_combination_factor = [](int psi_row, int slot, double value) {
    Combination_Factor_Tables.psi(psi_row).set(slot, value);
  };
  ec0.snow_above_1000m = [] { return static_cast<int>(Snow_Above_1000m); };
  ec0.update_all_proofs = Update_All_Proofs;
  // Answers 1 whenever a rule is current, even if no page hook is installed and nothing was
  // redrawn.
  ec0.refresh_extremal_rule_page = [] {
    Refresh_Extremal_Rule_Page();
    return Current_Extremal_Rule ? 1 : 0;
  };
  Set_NA_EC0_Handover_Hooks(ec0);
}

namespace {
// The hook pointer of the annex is constant-initialised, so it may be set
// from here before main.
[[maybe_unused]] const bool g_hooks_installed = (Install_Proof_Hooks(), true);
}  // namespace
