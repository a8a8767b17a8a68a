// Enumeration of the generation cases and the case filters.

#include "proofs/model/generation_cases.hpp"

#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"

namespace {

// Steps through the generation cases like a counter with three parts and decides by filters which
// cases count. The fastest part switches acting load cases between favourable (1) and unfavourable
// (2), the next picks one acting member per alternative group, the slowest varies signs and
// applied set of the imperfections. The case is kept in the load tables, with only group sizes and
// positions held here. A walk must begin with a call with first set, which resets all three parts.
// The filters only read this state, so they can be asked in any order.
int g_groups = 0;  // G
int g_member_count[kMax_Generation_Groups + 1] = {};
int g_position[kMax_Generation_Groups + 1] = {};  // 1-based acting member

Proof_Table<Proof_Load_Case_Entry>& Cases_() { return Proof_Load_Tables.load_cases; }
Proof_Table<Proof_Folder_Entry>& Folders() { return Proof_Load_Tables.folders; }
Proof_Table<Proof_Imperfection_Entry>& Imperfections_() { return Proof_Load_Tables.imperfections; }

// Group numbers outside 1 to g_groups, including those above the maximum, count as no group: such
// load cases and folders are always on.
bool In_Group(int group) { return group >= 1 && group <= g_groups; }

// Switches member k (1-based) of group g on or off: a load case gets the
// state 1 or 0, a folder is switched on or off.
void Set_Member(int g, int k, bool on) {
  // Load cases are numbered before folders, just as Group_Reset counts them. In a group of two
  // load cases and one folder, member 3 is the folder.
  int seen = 0;
  Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i)
    if (cases.entries[i].group == g && ++seen == k) {
      cases.entries[i].case_state = on ? 1 : 0;
      return;
    }
  Proof_Table<Proof_Folder_Entry>& folders = Folders();
  for (int i = 0; i < folders.count; ++i)
    if (folders.entries[i].group == g && ++seen == k) {
      folders.entries[i].parent = on ? 1 : 0;
      return;
    }
}

// A load case below an alternative folder that is off is off in its own
// group too: its state is negated.
void Folder_Pass() {
  Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i)
    for (const Proof_Folder_Entry* f = cases.entries[i].folder_entry; f; f = f->parent_entry)
      if (f->group != 0 && f->parent == 0) {
        // Negating once and leaving the loop matters: a second folder that is off further up would
        // turn the state positive again. A state of 0 stays 0.
        cases.entries[i].case_state = -cases.entries[i].case_state;
        break;
      }
}

void Group_Reset() {
  // Groups are counted anew on each reset; the first member found becomes the acting one.
  for (int g = 1; g <= g_groups; ++g) g_member_count[g] = 0, g_position[g] = 0;
  Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i) {
    Proof_Load_Case_Entry& c = cases.entries[i];
    if (In_Group(c.group)) {
      g_position[c.group] = 1;
      c.case_state = ++g_member_count[c.group] == 1 ? 1 : 0;
    } else {
      c.case_state = 1;
    }
  }
  Proof_Table<Proof_Folder_Entry>& folders = Folders();
  for (int i = 0; i < folders.count; ++i) {
    Proof_Folder_Entry& f = folders.entries[i];
    if (In_Group(f.group)) {
      g_position[f.group] = 1;
      f.parent = ++g_member_count[f.group] == 1 ? 1 : 0;
    } else {
      f.parent = 1;
    }
  }
  // Runs last, because it needs the on and off marks of all folders.
  Folder_Pass();
}

// The carry of part A: every load case that is not off acts favourably.
void Carry_Effects() {
  // Also turns negated states back to 1. This has to happen before Folder_Pass runs again, which
  // would otherwise flip an already negated load case back on.
  Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i)
    if (cases.entries[i].case_state != 0) cases.entries[i].case_state = 1;
}

// Part A: the favourable/unfavourable counter; false when it carries.
bool Next_Effects() {
  Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  // Raises the lowest position at 1 and sets those below it back, so 2, 0, 1, 1 becomes 1, 0, 2,
  // 1. States of 0 and below are passed over.
  for (int i = 0; i < cases.count; ++i) {
    int32_t& s = cases.entries[i].case_state;
    if (s == 1) {
      s = 2;
      for (int j = 0; j < i; ++j)
        if (cases.entries[j].case_state == 2) cases.entries[j].case_state = 1;
      return true;
    }
  }
  Carry_Effects();
  return false;
}

// Part B: the odometer over the groups; false when it carries.
bool Next_Members() {
  // Group 1 turns fastest: groups of 2 and 3 members give 6 choices. A group at its last member
  // returns to the first and passes the carry on.
  for (int g = 1; g <= g_groups; ++g) {
    const int c = g_member_count[g];
    if (c <= 0) continue;
    const int p = g_position[g];
    if (p < c) {
      Set_Member(g, p, false);
      Set_Member(g, p + 1, true);
      g_position[g] = p + 1;
      // Called once, after all members are switched; the states must have gone through
      // Carry_Effects before.
      Folder_Pass();
      return true;
    }
    for (int k = 1; k <= c; ++k) Set_Member(g, k, k == 1);
    g_position[g] = 1;
  }
  Folder_Pass();
  return false;
}

// Part C: signs, then the applied set; false when complete.
bool Next_Imperfections() {
  Proof_Table<Proof_Imperfection_Entry>& imps = Imperfections_();
  // Linear calculations never vary imperfections, so the counter is complete after the first two
  // parts.
  if (!Generation_Is_Nonlinear() || imps.count == 0) return false;
  // For each applied set all sign patterns come first. Two imperfections give 1 + 2 + 2 + 4 = 9
  // variants with both signs and 4 without.
  if (Generation_Settings.plus_minus) {
    for (int i = 0; i < imps.count; ++i) {
      Proof_Imperfection_Entry& m = imps.entries[i];
      if (m.applied_state == 2 && m.sign == 1) {
        m.sign = -1;
        for (int j = 0; j < i; ++j)
          if (imps.entries[j].applied_state == 2) imps.entries[j].sign = 1;
        // The two faster parts start again for each new imperfection variant.
        Group_Reset();
        return true;
      }
    }
    // All signs are positive again before the applied set moves on.
    for (int i = 0; i < imps.count; ++i) imps.entries[i].sign = 1;
  }
  // Counts in binary over the applied states: none, first, second, both. When all are applied, the
  // counter is complete.
  for (int i = 0; i < imps.count; ++i) {
    Proof_Imperfection_Entry& m = imps.entries[i];
    if (m.applied_state != 2) {
      m.applied_state = 2;
      m.sign = 1;
      for (int j = 0; j < i; ++j) imps.entries[j].applied_state = 1;
      Group_Reset();
      return true;
    }
  }
  return false;
}

const Generation_Factor_Row* Imperfection_Row_(int i) {
  const Generation_Factor_Table& t = Generation_Factor_Tables[kFactors_Imperfections];
  // Null when the table has no rows or ends before this imperfection.
  return t.rows && i < t.count ? &t.rows[i] : nullptr;
}

// The grouping test; with `action` only load cases of that action and of
// permanent actions take part.
int Groupings_Alike(const Proof_Action_Entry* action, bool secondary) {
  const bool nonlinear = Generation_Is_Nonlinear();
  for (const Generation_List_Item* list : Grouping_Member_Lists) {
    // The first member that takes part sets the value, and a later one that differs fails the
    // whole test. Load cases that do not act are passed over, and imperfections count only in a
    // nonlinear calculation.
    int value = 0;
    for (const Generation_List_Item* item = list; item && item->kind != 0; ++item) {
      int v = 0;
      if (item->kind == 2) {
        const auto* c = static_cast<const Proof_Load_Case_Entry*>(item->object);
        if (c->case_state <= 0) continue;
        if (secondary && c->action_entry != action &&
            !(c->action_entry && c->action_entry->type_code == 1))
          continue;
        v = c->case_state;
      } else if (item->kind == 3 && nonlinear) {
        v = static_cast<const Proof_Imperfection_Entry*>(item->object)->applied_state;
      } else {
        continue;
      }
      if (value == 0) value = v;
      else if (v != value) return 0;
    }
  }
  return 1;
}

}  // namespace

bool Generation_Is_Nonlinear() {
  // Depends on the type set by Prepare_Generation_Proof; without a type the calculation counts as
  // linear.
  return Generation_Proof.type && Generation_Proof.type->calculation == 2;
}

int Next_Generation_Case(int first) {
  if (first) {
    // Clamped to the size of the static arrays, and to 0 for a negative number.
    g_groups = Proof_Last_Group_Number < kMax_Generation_Groups ? Proof_Last_Group_Number
                                                                : kMax_Generation_Groups;
    if (g_groups < 0) g_groups = 0;
    Proof_Table<Proof_Imperfection_Entry>& imps = Imperfections_();
    for (int i = 0; i < imps.count; ++i) imps.entries[i].applied_state = 1, imps.entries[i].sign = 1;
    Group_Reset();
    return 1;
  }
  // Each part is asked only when the faster one before it has carried and so returned to its
  // start. After a final 0 all imperfections may still be applied, so a new walk has to begin with
  // first set.
  if (Next_Effects()) return 1;
  if (Next_Members()) return 1;
  return Next_Imperfections() ? 1 : 0;
}

int Next_Generation_Configuration(int first) {
  if (first) return Next_Generation_Case(1);
  // The caller has changed the load-case states in between, so they are returned to 1 here as the
  // carry of the skipped first part would do.
  Carry_Effects();
  if (Next_Members()) return 1;
  return Next_Imperfections() ? 1 : 0;
}

int Generation_Filter_Imperfections() {
  if (!Generation_Is_Nonlinear()) return 1;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Imperfections_();
  int k = 0;
  for (int i = 0; i < imps.count; ++i) {
    const Generation_Factor_Row* row = Imperfection_Row_(i);
    // An applied imperfection whose factor row is not in use counts as absent, matching the
    // builder, which leaves it out of the collective.
    if (imps.entries[i].applied_state == 2 && row && row->in_use) ++k;
  }
  // None applied passes only if cases without imperfections are wanted, two or more only if
  // different ones may act together; exactly one always passes.
  if (k == 0 && !Generation_Settings.without_imperfections) return 0;
  if (k >= 2 && !Generation_Settings.different_imperfections) return 0;
  return 1;
}

int Generation_Filter_Groupings() { return Groupings_Alike(nullptr, false); }

int Generation_Filter_Groupings_Secondary(const Proof_Action_Entry* action) {
  return Groupings_Alike(action, true);
}

int Generation_Filter_Effect_Modes() {
  const Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& c = cases.entries[i];
    // Only modes 1 and 2 demand a state, and only from a load case that acts. Digits_ applies the
    // same rule beforehand, so both must change together.
    if (c.case_state > 0 && (c.effect_mode == 1 || c.effect_mode == 2) &&
        c.case_state != c.effect_mode)
      return 0;
  }
  const Proof_Table<Proof_Imperfection_Entry>& imps = Imperfections_();
  for (int i = 0; i < imps.count; ++i) {
    const Proof_Imperfection_Entry& m = imps.entries[i];
    if ((m.effect_mode == 1 || m.effect_mode == 2) && m.applied_state != m.effect_mode) return 0;
  }
  return 1;
}

int Generation_Filter_Secondary(const Proof_Action_Entry* action) {
  const Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& c = cases.entries[i];
    // Permanent actions (type code 1) and load cases without an action may act unfavourably next
    // to the secondary action.
    if (c.case_state == 2 && c.action_entry && c.action_entry != action &&
        c.action_entry->type_code > 1)
      return 0;
  }
  return 1;
}

int Generation_Filter_Leading(const Proof_Action_Entry* action) {
  if (!Generation_Settings.leading_unfavourable) return 1;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Cases_();
  for (int i = 0; i < cases.count; ++i)
    if (cases.entries[i].case_state == 2 && cases.entries[i].action_entry == action) return 1;
  return 0;
}
