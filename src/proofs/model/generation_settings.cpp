// The work state of the generation and the stored generation rules.

#include "proofs/model/generation_settings.hpp"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "common/text.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"

// Holds the editable state of a load-collective generation and moves it to and from stored rules.
// Loading a rule resets the lists, writes modes and groupings into the proof load tables, then
// sorts the objects into grouping, ungrouped and mode lists. Saving reads group membership back
// from those lists, so edits to them count. Factors take a separate path: the tables must be built
// first and the rule's settings loaded before its factors, because standard factors are computed
// from both. The lists hold addresses of table entries and stay valid only while those arrays stay
// in place.
Lkom_Grouping Lkom_Groupings[kLkom_Groupings] = {};
Generation_List_Item* Grouping_Member_Lists[kLkom_Groupings] = {};
Generation_List_Item* Effect_Mode_Lists[3] = {};
Generation_List_Item* Ungrouped_List = nullptr;
// The four ones switch on leading_unfavourable and main_combinations and select standard
// factorisation on the basis of actions.
Generation_Settings_Record Generation_Settings = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
Generation_Factor_Table Generation_Factor_Tables[3] = {};

namespace {

// Stored counts above this (and above the objects of their kind) are
// taken for a damaged block.
constexpr int kMax_Stored_Factors = 100000;

// Every list has the same room (and one item more for its end); a list
// ends at its first item of kind 0, so the sheet may edit them in place.
int g_list_room = 0;

// A null list counts as empty, so the callers need no check after a failed allocation. The room
// bound ends the scan even if the end item has been overwritten.
int Count_(const Generation_List_Item* list) {
  int n = 0;
  while (list && n < g_list_room && list[n].kind != 0) ++n;
  return n;
}

// Writes the item over the old end and puts a new end behind it. With a room of 5 the array has 6
// items, so the fifth object goes to index 4 and the end to index 5. A null or full list drops the
// object silently.
void Append_(Generation_List_Item* list, int kind, void* object) {
  const int n = Count_(list);
  if (!list || n >= g_list_room) return;
  list[n] = Generation_List_Item{kind, object};
  list[n + 1] = Generation_List_Item{0, nullptr};
}

// Only the first item is overwritten; that is enough, because readers stop at the first item of
// kind 0.
void Empty_(Generation_List_Item* list) {
  if (list) list[0] = Generation_List_Item{0, nullptr};
}

// Stored modes outside 1..3 become 3, so the result less one can index the mode lists directly.
int Valid_Mode(int mode) { return mode >= 1 && mode <= 3 ? mode : kEffect_Both; }
int Valid_Grouping(int grouping) { return grouping >= 1 && grouping <= kLkom_Groupings ? grouping : 0; }

// Pointers are nulled as they are freed, so a second call does nothing. The room drops to 0 as
// well, which makes counting and appending do nothing until the next reset.
void Free_Lists() {
  for (Generation_List_Item*& l : Grouping_Member_Lists) std::free(l), l = nullptr;
  for (Generation_List_Item*& l : Effect_Mode_Lists) std::free(l), l = nullptr;
  std::free(Ungrouped_List);
  Ungrouped_List = nullptr;
  g_list_room = 0;
}

// Takes its size from g_list_room, which must therefore be set first. The zeroed memory already
// forms an empty list, since kind 0 marks the end.
Generation_List_Item* New_List() {
  return static_cast<Generation_List_Item*>(
      std::calloc(static_cast<std::size_t>(g_list_room) + 1, sizeof(Generation_List_Item)));
}

// The effect mode of a list item's object.
int32_t* Mode_Of(const Generation_List_Item& item) {
  switch (item.kind) {
    case 1: return &static_cast<Lkom_Grouping*>(item.object)->effect_mode;
    case 2: return &static_cast<Proof_Load_Case_Entry*>(item.object)->effect_mode;
    case 3: return &static_cast<Proof_Imperfection_Entry*>(item.object)->effect_mode;
    default: return nullptr;
  }
}

void Add_To_Mode_List(int mode, int kind, void* object) {
  const int m = Valid_Mode(mode) - 1;
  Append_(Effect_Mode_Lists[m], kind, object);
}

// Groupings with members first, then the ungrouped objects, each in the
// list of its effect mode.
void Build_Mode_Lists() {
  for (int g = 0; g < kLkom_Groupings; ++g)
    if (Count_(Grouping_Member_Lists[g]) > 0)
      Add_To_Mode_List(Lkom_Groupings[g].effect_mode, 1, &Lkom_Groupings[g]);
  const int ungrouped = Count_(Ungrouped_List);
  for (int i = 0; i < ungrouped; ++i) {
    const int32_t* mode = Mode_Of(Ungrouped_List[i]);
    if (mode) Add_To_Mode_List(*mode, Ungrouped_List[i].kind, Ungrouped_List[i].object);
  }
}

// The grouping 1..9 whose member list holds the object first, else 0.
int Grouping_Of(const void* object) {
  for (int g = 0; g < kLkom_Groupings; ++g)
    for (const Generation_List_Item* item = Grouping_Member_Lists[g]; item && item->kind != 0; ++item)
      if (item->object == object) return g + 1;
  return 0;
}

// The rule's entries: every action with its selection, then every load case
// and imperfection, with their effect modes and groupings from the tables
// or (from_tables false) acting both ways and ungrouped.
void Fill_Rule_Entries(Generation_Rule_Record* rule, bool from_tables) {
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  const int n = actions.count + cases.count + imps.count;
  if (n > 0) {
    rule->entries = static_cast<Generation_Rule_Entry*>(
        std::malloc(sizeof(Generation_Rule_Entry) * static_cast<std::size_t>(n)));
  }
  if (rule->entries) {
    int k = 0;
    for (int i = 0; i < actions.count; ++i)
      rule->entries[k++] = {1, actions.entries[i].number, actions.entries[i].selected, 0};
    for (int i = 0; i < cases.count; ++i)
      rule->entries[k++] = from_tables ? Generation_Rule_Entry{2, cases.entries[i].number,
                                                               cases.entries[i].effect_mode,
                                                               Grouping_Of(&cases.entries[i])}
                                       : Generation_Rule_Entry{2, cases.entries[i].number, kEffect_Both, 0};
    for (int i = 0; i < imps.count; ++i)
      rule->entries[k++] = from_tables ? Generation_Rule_Entry{3, imps.entries[i].number,
                                                               imps.entries[i].effect_mode,
                                                               Grouping_Of(&imps.entries[i])}
                                       : Generation_Rule_Entry{3, imps.entries[i].number, kEffect_Both, 0};
    rule->entry_count = k;
  }
}

// A position that is negative or past the end of the list gives null.
Proof_Record* Proof_At(int position) {
  int i = 0;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next, ++i)
    if (i == position) return p;
  return nullptr;
}

void Free_Factor_Lists(Generation_Rule_Record* rule) {
  for (int k = 0; k < 3; ++k) {
    std::free(rule->factor_lists[k]);
    rule->factor_lists[k] = nullptr;
    rule->factor_list_counts[k] = 0;
  }
}

// Keeps number and name, since the number is the key by which stored factors are matched to the
// row.
void Clear_Row(Generation_Factor_Row& row) {
  row.in_use = 0;
  row.psi_dom = row.psi_sub = row.gamma_sup = row.gamma_inf = 0.0;
}

// Labels longer than 31 characters are cut; the result is terminated in either case.
void Fill_Name_(char (&name)[32], const char* label) {
  std::snprintf(name, sizeof name, "%s", Trim_Blanks(label));
}

int Objects_Of_Kind(int kind) {
  switch (kind) {
    case kFactors_Load_Cases: return Proof_Load_Tables.load_cases.count;
    case kFactors_Actions: return Proof_Load_Tables.actions.count;
    default: return Proof_Load_Tables.imperfections.count;
  }
}

// Turns the bit of a proof type into the index kept in the settings: 1 gives 0, 8 gives 3, 32
// gives 5. A value that is not one of the six bits falls back to index 0.
int Index_Of_Rule_Bit(int bit) {
  const int bits[] = {1, 2, 4, 8, 16, 32};
  for (int i = 0; i < 6; ++i)
    if (bits[i] == bit) return i;
  return 0;
}

}  // namespace

// Index 0 gives 1, 1 gives 2, 2 gives 4, and 3 to 5 all give 8. Because the upper indexes share
// one bit, the index cannot be recovered from the result.
int Generation_Combination_Rule_Bit() {
  const int i = Generation_Settings.combination_rule;
  return i <= 0 ? 1 : i > 2 ? 8 : 2 * i;
}
int Generation_Limit_State_Code() {
  return Generation_Settings.limit_state <= 0 ? 1 : 2 * Generation_Settings.limit_state;
}
int Generation_Combination_Code() {
  return Generation_Settings.combination <= 0 ? 1 : 2 * Generation_Settings.combination;
}

// Rebuilds every list from the current load tables, with each object ungrouped and acting both
// ways. Run it again whenever the number or location of the table entries changes. The grouping
// fields of the entries are left alone here; loading a rule clears them itself.
void Reset_Generation_Lists() {
  Free_Lists();
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  // This has to follow Free_Lists, which zeroes the room, and precede New_List, which allocates by
  // it.
  g_list_room = cases.count + imps.count;
  for (Generation_List_Item*& l : Grouping_Member_Lists) l = New_List();
  for (Generation_List_Item*& l : Effect_Mode_Lists) l = New_List();
  Ungrouped_List = New_List();
  for (int g = 0; g < kLkom_Groupings; ++g) {
    Lkom_Groupings[g].number = g;
    Lkom_Groupings[g].effect_mode = kEffect_Both;
    std::snprintf(Lkom_Groupings[g].label, sizeof Lkom_Groupings[g].label, "Gruppierung %d", g + 1);
  }
  for (int i = 0; i < cases.count; ++i) {
    cases.entries[i].effect_mode = kEffect_Both;
    Append_(Effect_Mode_Lists[2], 2, &cases.entries[i]);
    Append_(Ungrouped_List, 2, &cases.entries[i]);
  }
  for (int i = 0; i < imps.count; ++i) {
    imps.entries[i].effect_mode = kEffect_Both;
    Append_(Effect_Mode_Lists[2], 3, &imps.entries[i]);
    Append_(Ungrouped_List, 3, &imps.entries[i]);
  }
}

// Defaults are set first and the rule's entries laid over them, so objects the rule does not know
// keep the defaults, and entries whose number no longer exists are skipped. Without a rule the
// function stops after the defaults and leaves Generation_Settings unchanged. Factorisation, basis
// and design situation are not set here but by Load_Generation_Factors.
void Load_Generation_Rule(const Generation_Rule_Record* rule) {
  Reset_Generation_Lists();
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  for (int i = 0; i < actions.count; ++i)
    actions.entries[i].selected = actions.entries[i].type_code == 2 || actions.entries[i].type_code == 4;
  for (int i = 0; i < cases.count; ++i) cases.entries[i].effect_mode = kEffect_Both, cases.entries[i].grouping = 0;
  for (int i = 0; i < imps.count; ++i) imps.entries[i].effect_mode = kEffect_Both, imps.entries[i].grouping = 0;
  if (!rule) return;

  for (int i = 0; rule->entries && i < rule->entry_count; ++i) {
    const Generation_Rule_Entry& e = rule->entries[i];
    if (e.kind == 1) {
      if (Proof_Action_Entry* a = Find_Proof_Action(e.number)) a->selected = e.value;
    } else if (e.kind == 2) {
      if (Proof_Load_Case_Entry* c = Find_Proof_Load_Case(e.number))
        c->effect_mode = Valid_Mode(e.value), c->grouping = Valid_Grouping(e.grouping);
    } else if (e.kind == 3) {
      if (Proof_Imperfection_Entry* m = Find_Proof_Imperfection(e.number))
        m->effect_mode = Valid_Mode(e.value), m->grouping = Valid_Grouping(e.grouping);
    }
  }
  // The reset has put every object into these two lists; without emptying them the placement below
  // would enter objects twice. The lists of modes 1 and 2 are still empty at this point.
  Empty_(Ungrouped_List);
  Empty_(Effect_Mode_Lists[2]);
  auto place = [](int kind, void* object, int grouping, int mode) {
    if (grouping >= 1) {
      // Each member overwrites the mode of its grouping, so the last one placed decides, and
      // imperfections come after load cases. A load case with mode 1 followed by an imperfection
      // with mode 2 gives the grouping mode 2.
      Lkom_Groupings[grouping - 1].effect_mode = mode;
      Append_(Grouping_Member_Lists[grouping - 1], kind, object);
    } else {
      Append_(Ungrouped_List, kind, object);
    }
  };
  for (int i = 0; i < cases.count; ++i)
    place(2, &cases.entries[i], cases.entries[i].grouping, cases.entries[i].effect_mode);
  for (int i = 0; i < imps.count; ++i)
    place(3, &imps.entries[i], imps.entries[i].grouping, imps.entries[i].effect_mode);
  Build_Mode_Lists();

  Generation_Settings_Record& s = Generation_Settings;
  s.proof_position = Proof_Index(rule->proof);
  s.combination_rule = rule->combination_rule;
  const int32_t* o = rule->generation_settings;
  s.limit_state = o[0];
  s.combination = o[1];
  s.without_imperfections = o[2];
  s.different_imperfections = o[3];
  s.plus_minus = o[4];
  s.leading_unfavourable = o[5];
  s.main_combinations = o[6];
}

// The list an item sits in decides its new mode. Modes are written into the objects before the
// lists are emptied, because the rebuild reads them from there. Groupings then pass their mode on
// to their members, overriding what a member had of its own. A grouping without members drops out
// of the mode lists but keeps its mode.
void Apply_Generation_Lists() {
  int counts[3], longest = 0;
  for (int m = 0; m < 3; ++m) {
    counts[m] = Count_(Effect_Mode_Lists[m]);
    if (counts[m] > longest) longest = counts[m];
  }
  // Should an object stand in several lists, the last write counts: the higher position wins, and
  // at equal positions the lower mode, since m runs downwards. An object first in both the mode 3
  // and the mode 1 list ends with mode 1.
  for (int i = 0; i < longest; ++i)
    for (int m = 2; m >= 0; --m)
      if (i < counts[m])
        if (int32_t* mode = Mode_Of(Effect_Mode_Lists[m][i])) *mode = m + 1;
  for (Generation_List_Item* list : Effect_Mode_Lists) Empty_(list);
  Build_Mode_Lists();
  for (int g = 0; g < kLkom_Groupings; ++g)
    for (Generation_List_Item* item = Grouping_Member_Lists[g]; item && item->kind != 0; ++item)
      if (int32_t* mode = Mode_Of(*item)) *mode = Lkom_Groupings[g].effect_mode;
}

// For an existing rule, number and name stay as they are and proof is not used. For a new one the
// proof's rule count is raised only at the end. The factors are stored as well, so the factor
// tables must be current.
Generation_Rule_Record* Save_Generation_Rule(Proof_Record* proof, Generation_Rule_Record* rule) {
  const bool is_new = rule == nullptr;
  if (is_new) {
    rule = New_Generation_Rule(proof);
    if (!rule) return nullptr;
    rule->number = Max_Generation_Rule_Number(proof) + 1;
    char name[64];
    std::snprintf(name, sizeof name, "Generierungsvorschrift %d", rule->number);
    // Pads the name with blanks to exactly 30 characters, or cuts it there.
    std::snprintf(rule->name, sizeof rule->name, "%-30.30s", name);
  }
  // The sign carries the overrun: with a limit of 500, a run yielding 480 is stored as 480, one
  // yielding 620 as -620, and an aborted one as -501.
  const int limit = Proof_Module.generation_limit;
  // A run ended by Esc or by the case cap counts as one over the limit.
  if (Generation_Aborted) rule->collectives_yielded = -(limit + 1);
  else
    rule->collectives_yielded =
        N_GENERATED_LKOMS_EXIST > limit ? -N_GENERATED_LKOMS_EXIST : N_GENERATED_LKOMS_EXIST;
  const Generation_Settings_Record& s = Generation_Settings;
  rule->combination_rule = s.combination_rule;
  const int32_t options[7] = {s.limit_state,           s.combination,
                              s.without_imperfections, s.different_imperfections,
                              s.plus_minus,            s.leading_unfavourable,
                              s.main_combinations};
  // The order of the seven options must match the indexes 0 to 6 read in Load_Generation_Rule and
  // filled in New_Standard_Generation_Rule.
  std::memcpy(rule->generation_settings, options, sizeof options);

  // The old array is released before Fill_Rule_Entries, which would otherwise replace the pointer
  // and lose the memory.
  std::free(rule->entries);
  rule->entries = nullptr;
  rule->entry_count = 0;
  Fill_Rule_Entries(rule, true);
  Store_Generation_Factors(rule);
  if (is_new) ++proof->generation_rule_count;
  return rule;
}

// The meaning of switch_value depends on kind: the basis for user-defined factors (2), otherwise
// the design situation. Standard factors are not stored, because loading computes them anew. A
// table that is empty or whose copy cannot be allocated leaves its list null with count 0.
void Store_Generation_Factors(Generation_Rule_Record* rule) {
  if (!rule) return;
  Free_Factor_Lists(rule);
  const Generation_Settings_Record& s = Generation_Settings;
  rule->kind = s.factorisation;
  if (s.factorisation != 2) {
    rule->switch_value = s.design_situation;
    return;
  }
  rule->switch_value = s.basis;
  for (int k = 0; k < 3; ++k) {
    const Generation_Factor_Table& t = Generation_Factor_Tables[k];
    if (t.count < 1 || !t.rows) continue;
    auto* list = static_cast<Generation_Rule_Factor*>(
        std::malloc(sizeof(Generation_Rule_Factor) * static_cast<std::size_t>(t.count)));
    if (!list) continue;
    for (int i = 0; i < t.count; ++i) {
      const Generation_Factor_Row& r = t.rows[i];
      list[i] = {r.number, r.in_use, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf};
    }
    rule->factor_lists[k] = list;
    rule->factor_list_counts[k] = t.count;
  }
}

// Needs the factor tables built and the settings of the rule loaded beforehand: the standard
// branch computes from proof position, combination rule, limit state and combination, and the user
// branch only fills rows that exist.
void Load_Generation_Factors(const Generation_Rule_Record* rule) {
  if (!rule) return;
  Generation_Settings_Record& s = Generation_Settings;
  s.factorisation = rule->kind;
  if (rule->kind != 2) {
    s.basis = 1;
    s.design_situation = rule->switch_value;
    // A stored accidental or earthquake situation falls back to persistent when the last table
    // build found no action of that type.
    if (s.design_situation == 1 && !s.has_accidental) s.design_situation = 0;
    if (s.design_situation == 2 && !s.has_earthquake) s.design_situation = 0;
    Compute_Standard_Generation_Factors();
    return;
  }
  s.basis = rule->switch_value;
  s.design_situation = 0;
  for (int k = 0; k < 3; ++k) {
    Generation_Factor_Table& t = Generation_Factor_Tables[k];
    for (int i = 0; i < t.count; ++i) {
      Generation_Factor_Row& row = t.rows[i];
      Clear_Row(row);
      // Rows are matched by number, not position, so reordered objects keep their factors. The
      // first match counts, and an object without a stored factor stays cleared and not in use.
      for (int j = 0; rule->factor_lists[k] && j < rule->factor_list_counts[k]; ++j) {
        const Generation_Rule_Factor& f = rule->factor_lists[k][j];
        if (f.number != row.number) continue;
        row.in_use = f.in_use;
        row.psi_dom = f.psi_dom;
        row.psi_sub = f.psi_sub;
        row.gamma_sup = f.gamma_sup;
        row.gamma_inf = f.gamma_inf;
        break;
      }
    }
  }
}

// Creates one row per object, in table order, with number and name only; use flags and factors
// stay zero until they are loaded or computed. The order matters, since the standard computation
// pairs rows and actions by index.
void Build_Generation_Factor_Tables() {
  for (Generation_Factor_Table& t : Generation_Factor_Tables) {
    std::free(t.rows);
    t.rows = nullptr;
    t.count = 0;
  }
  Generation_Settings.has_accidental = 0;
  Generation_Settings.has_earthquake = 0;
  auto make = [](Generation_Factor_Table& t, int n) {
    if (n < 1) return;
    t.rows = static_cast<Generation_Factor_Row*>(
        std::calloc(static_cast<std::size_t>(n), sizeof(Generation_Factor_Row)));
    t.count = t.rows ? n : 0;
  };
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  Generation_Factor_Table& tc = Generation_Factor_Tables[kFactors_Load_Cases];
  Generation_Factor_Table& ta = Generation_Factor_Tables[kFactors_Actions];
  Generation_Factor_Table& ti = Generation_Factor_Tables[kFactors_Imperfections];
  make(tc, cases.count);
  make(ta, actions.count);
  make(ti, imps.count);
  for (int i = 0; i < tc.count; ++i)
    tc.rows[i].number = cases.entries[i].number, Fill_Name_(tc.rows[i].name, cases.entries[i].label);
  for (int i = 0; i < ta.count; ++i) {
    ta.rows[i].number = actions.entries[i].number;
    Fill_Name_(ta.rows[i].name, actions.entries[i].label);
    if (actions.entries[i].type_code == 99) Generation_Settings.has_accidental = 1;
    if (actions.entries[i].type_code == 100) Generation_Settings.has_earthquake = 1;
  }
  for (int i = 0; i < ti.count; ++i)
    ti.rows[i].number = imps.entries[i].number, Fill_Name_(ti.rows[i].name, imps.entries[i].label);
}

// Selects the actions that fit the design situation for the time of the computation, builds the
// extremal entries, and copies their factors into the action rows, from there into the load-case
// rows. The user's own selection is restored afterwards. It needs one factor row per action, as
// the table build creates them, and does nothing if the proof position or its type is not found.
void Compute_Standard_Generation_Factors() {
  Proof_Record* proof = Proof_At(Generation_Settings.proof_position);
  if (!proof || !proof->type) return;
  const Proof_Type_Record* type = proof->type;
  const int rule_bit = Generation_Combination_Rule_Bit();
  const double m = rule_bit == 8 ? type->characteristic_factor : 1.0;
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  Generation_Factor_Table& ta = Generation_Factor_Tables[kFactors_Actions];
  const int situation = Generation_Settings.design_situation;
  const int id = type->id;
  const bool never_special = id == 71 || id == 72 || id == 81 || id == 82 || id == 124;
  for (int i = 0; i < actions.count; ++i) {
    Proof_Action_Entry& a = actions.entries[i];
    // The row's in_use serves as temporary storage for the user's selection, which is overwritten
    // a few lines below.
    if (i < ta.count) ta.rows[i].in_use = a.selected;
    const int code = a.type_code;
    // Type codes below 99 are selected in every situation; 99 joins only in situation 1 and 100
    // only in situation 2, and neither for the proof types listed above.
    bool select = code < 99;
    if (!never_special) {
      if (situation == 1 && code == 99) select = true;
      if (situation == 2 && code == 100) select = true;
    }
    a.selected = select;
  }
  int n = 0;
  Extremal_Quiet = 1;
  Extremal_Entry* entries =
      Build_User_Extremal_Entries(proof, &n, rule_bit, 0, Generation_Limit_State_Code(),
                                  Generation_Combination_Code(), Generation_Settings.combination);
  Extremal_Quiet = 0;
  // Restraint of a nonlinear DIN 1055-100 ultimate proof in the persistent
  // situation: the entry of each selected constraint action.
  if (Generation_Settings.combination_rule == 0 && Generation_Settings.limit_state == 0 &&
      situation == 0 && type->calculation == 2) {
    // This must run before the next loop, because selected still holds the temporary selection
    // here and the entries have not yet been copied into the rows.
    for (int i = 0; i < actions.count; ++i) {
      if (!actions.entries[i].selected || actions.entries[i].type_code != 4) continue;
      for (int k = 0; k < n; ++k)
        if (entries[k].number == actions.entries[i].number) {
          entries[k].gamma_sup = 1.5;
          break;
        }
    }
  }
  for (int i = 0; i < actions.count; ++i) {
    Proof_Action_Entry& a = actions.entries[i];
    if (i >= ta.count) break;
    Generation_Factor_Row& row = ta.rows[i];
    // The saved selection has to be taken back before Clear_Row, which zeroes in_use. Afterwards
    // in_use takes on its usual meaning: 1 if the action has an extremal entry.
    a.selected = row.in_use;
    Clear_Row(row);
    for (int k = 0; k < n; ++k)
      if (entries[k].number == a.number) {
        row.in_use = 1;
        row.psi_dom = entries[k].psi_dom;
        row.psi_sub = entries[k].psi_sub;
        row.gamma_sup = entries[k].gamma_sup * m;
        row.gamma_inf = entries[k].gamma_inf * m;
        break;
      }
  }
  std::free(entries);
  Generation_Factor_Table& tc = Generation_Factor_Tables[kFactors_Load_Cases];
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  // Each load case inherits the row of its action, so the action rows must be finished. A load
  // case without an action, or whose action index has no row, is cleared.
  for (int i = 0; i < tc.count && i < cases.count; ++i) {
    Generation_Factor_Row& row = tc.rows[i];
    const Proof_Action_Entry* a = cases.entries[i].action_entry;
    const int index = a ? a->index : -1;
    if (index < 0 || index >= ta.count) {
      Clear_Row(row);
      continue;
    }
    const Generation_Factor_Row& from = ta.rows[index];
    row.in_use = from.in_use;
    row.psi_dom = from.psi_dom;
    row.psi_sub = from.psi_sub;
    row.gamma_sup = from.gamma_sup;
    row.gamma_inf = from.gamma_inf;
  }
  Generation_Settings.basis = 1;
  Generation_Factor_Table& ti = Generation_Factor_Tables[kFactors_Imperfections];
  for (int i = 0; i < ti.count; ++i) {
    Generation_Factor_Row& row = ti.rows[i];
    row.in_use = 1;
    // Imperfections have no extremal entries here; factors of 1.0 leave their values unchanged
    // when multiplied.
    row.psi_dom = row.psi_sub = row.gamma_sup = row.gamma_inf = 1.0;
  }
}

// Builds the rule from the proof type and the module defaults, without touching the lists or
// Generation_Settings. Only the selected flags of the actions are taken from the current tables.
Generation_Rule_Record* New_Standard_Generation_Rule(Proof_Record* proof) {
  if (!proof || !proof->type) return nullptr;
  Generation_Rule_Record* rule = New_Generation_Rule(proof);
  if (!rule) return nullptr;
  const Proof_Type_Record* type = proof->type;
  rule->number = 1;
  std::snprintf(rule->name, sizeof rule->name, "%s", "Standardgenerierungsvorschrift");
  rule->collectives_yielded = 0;
  rule->combination_rule = Index_Of_Rule_Bit(type->default_combination_rule);
  const int limit_state = type->default_limit_state == 2 ? 1 : 0;
  int combination = 0;
  if (rule->combination_rule == 0 && limit_state == 0) {
    // The variant counts from 1 and the index from 0, so variant 3 gives index 2; a variant
    // outside 1..3 gives 0. In the other cases the combination type is a bit value: 2 gives 1, 4
    // gives 2, anything else 0.
    combination = Current_Proof_Settings.permanent_variant - 1;
    if (combination < 0 || combination > 2) combination = 0;
  } else {
    combination = type->default_combination_type == 2 ? 1 : type->default_combination_type == 4 ? 2 : 0;
  }
  rule->generation_settings[0] = limit_state;
  rule->generation_settings[1] = combination;
  for (int i = 0; i < 5; ++i) rule->generation_settings[2 + i] = Proof_Module.generation_defaults[i];
  Fill_Rule_Entries(rule, false);
  rule->kind = 1;
  rule->switch_value = 0;
  return rule;
}

// The header gives the counts of load cases and actions, then kind and switch value, and the
// imperfection count last. The rows follow in another order, actions before load cases, and the
// reader depends on both. Factors are written with six decimals, so finer digits are lost.
void Write_Generation_Extension(std::FILE* stream, const Generation_Rule_Record* rule) {
  if (!stream || !rule) return;
  const int32_t* n = rule->factor_list_counts;
  std::fprintf(stream, "%d %d %d %d %d\n", n[kFactors_Load_Cases], n[kFactors_Actions], rule->kind,
               rule->switch_value, n[kFactors_Imperfections]);
  for (int k : {kFactors_Actions, kFactors_Load_Cases, kFactors_Imperfections})
    for (int i = 0; rule->factor_lists[k] && i < n[k]; ++i) {
      const Generation_Rule_Factor& f = rule->factor_lists[k][i];
      std::fprintf(stream, " %d %d %f %f %f %f\n", f.number, f.in_use, f.psi_dom, f.psi_sub,
                   f.gamma_sup, f.gamma_inf);
    }
}

// Old factors are dropped first, so a missing stream or an unreadable header leaves kind 1, switch
// value 1 and no lists.
void Read_Generation_Extension(std::FILE* stream, Generation_Rule_Record* rule) {
  if (!rule) return;
  Free_Factor_Lists(rule);
  rule->kind = 1;
  rule->switch_value = 1;
  if (!stream) return;
  int counts[3], kind, switch_value;
  if (std::fscanf(stream, "%d%d%d%d%d", &counts[kFactors_Load_Cases], &counts[kFactors_Actions],
                  &kind, &switch_value, &counts[kFactors_Imperfections]) != 5)
    return;
  for (int k = 0; k < 3; ++k)
    if (counts[k] < 0 || (counts[k] > Objects_Of_Kind(k) && counts[k] > kMax_Stored_Factors)) {
      Trace_Printf("Read_Generation_Extension: Anzahl %d nicht lesbar\n", counts[k]);
      return;
    }
  rule->kind = kind;
  rule->switch_value = switch_value;
  for (int k : {kFactors_Actions, kFactors_Load_Cases, kFactors_Imperfections}) {
    if (counts[k] == 0) continue;
    auto* list = static_cast<Generation_Rule_Factor*>(
        std::calloc(static_cast<std::size_t>(counts[k]), sizeof(Generation_Rule_Factor)));
    if (!list) return;
    // The rule owns the list before the first row is read, so an early return does not leak it.
    rule->factor_lists[k] = list;
    for (int i = 0; i < counts[k]; ++i) {
      Generation_Rule_Factor& f = list[i];
      if (std::fscanf(stream, "%d%d%lf%lf%lf%lf", &f.number, &f.in_use, &f.psi_dom, &f.psi_sub,
                      &f.gamma_sup, &f.gamma_inf) != 6)
        return;
      // The count grows with each complete row; if the text breaks off in the fourth row, three
      // remain valid and the lists that would follow stay empty.
      rule->factor_list_counts[k] = i + 1;
    }
  }
}

// The settings and the groupings' modes and labels survive. Before further use, the lists need
// Reset_Generation_Lists and the tables Build_Generation_Factor_Tables.
void Free_Generation_Work_State() {
  Free_Lists();
  for (Generation_Factor_Table& t : Generation_Factor_Tables) {
    std::free(t.rows);
    t.rows = nullptr;
    t.count = 0;
  }
}
