// Entry lists of extremal rules and the design-situation tests.

#include "proofs/model/extremal_entries.hpp"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "host/messages.h"
#include "loads/model/bridge_settings.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"

// Builds the entry lists of extremal rules, giving each selected action or load case its two
// gammas and two psi values. Build_Standard_Extremal_Entries and Build_User_Extremal_Entries
// choose four factor tables, Build_ turns the selected objects into entries, and some proof ids
// then have their psi adjusted. Bridge rules take their factors per folder in
// Make_Bridge_Extremal_Entries. The selection flags in Proof_Load_Tables are shared state: the
// standard build overwrites them, while the user build starts from them. The tests at the end look
// for accidental or earthquake actions in a finished rule and leave what they found in the globals
// below.
int32_t Extremal_Quiet = 0;
// Non-zero makes the user build choose accidental factors even when no accidental action is
// selected. It takes effect for basis 0 only.
int32_t Extremal_Forced_Accidental = 0;
// Set by the last rule test that found its action. A test without a hit leaves the old pointer, so
// read it only after a result of 1.
Proof_Action_Entry* Extremal_Situation_Action = nullptr;
// Each situation has its own kmod, so testing a rule for one does not overwrite the value of the
// other. A test without a hit leaves it unchanged.
double Extremal_Kmod_Accidental = 0.0;
double Extremal_Kmod_Earthquake = 0.0;

namespace {

constexpr int kAccidental = 99;
constexpr int kEarthquake = 100;
constexpr int kWind_Category = 7;

// Borrowed pointers to factor tables. The gammas are indexed by Gamma_Column, the psi values by
// the action's category. The brace lists in this code depend on the member order: sup, inf,
// dominant, subordinate.
struct Tables {
  const double* gamma_sup;
  const double* gamma_inf;
  const double* psi_dom;
  const double* psi_sub;
};

// The DIN 1055-100 coefficients that the altitude switch replaces.
const double* Din_Psi0() {
  return Current_Proof_Settings.snow_above_1000m ? DIN1045_psi_0snow : DIN1045_psi_0;
}
const double* Din_Psi1() {
  return Current_Proof_Settings.snow_above_1000m ? DIN1045_psi_1snow : DIN1045_psi_1;
}
const double* Din_Psi2() {
  return Current_Proof_Settings.snow_above_1000m ? DIN1045_psi_2snow : DIN1045_psi_2;
}

// The calculation mode selects a bit of extremal_modes, so mode 2 tests the bit of value 4. Modes
// outside 0 to 30 are refused before the shift.
bool Admits_Extremal_Rules(const Proof_Type_Record* type) {
  const int m = Proof_Module.calculation_mode;
  return m >= 0 && m < 31 && ((type->extremal_modes >> m) & 1) != 0;
}

bool Is_Bridge_Rule(int combination_rule) {
  return combination_rule == 16 || combination_rule == 32;
}

bool Is_One_Of(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// Codes 1 to 5 become columns 0 to 4, so code 4 reads column 3. Accidental and earthquake actions
// share the last column, and for any other code -1 tells Entry_For_ to leave the object out.
int Gamma_Column(int type_code) {
  if (type_code >= 1 && type_code <= 5) return type_code - 1;
  if (type_code == kAccidental || type_code == kEarthquake) return kGamma_Columns - 1;
  return -1;
}

// The action of an object: the action entry itself (basis 0) or the
// action of the load case of that number.
Proof_Action_Entry* Action_Of_(int basis, int number) {
  if (basis == 0) return Find_Proof_Action(number);
  const Proof_Load_Case_Entry* c = Find_Proof_Load_Case(number);
  return c ? c->action_entry : nullptr;
}

// The factors of an object of the action; false when the action has no
// gamma column or no category.
bool Entry_For_(int number, const Proof_Action_Entry* action, const Tables& t,
                Extremal_Entry* entry) {
  if (!action) return false;
  const int column = Gamma_Column(action->type_code);
  const int category = action->category_index;
  // The category is required even for types whose psi is fixed at 1.0 below. The test comes before
  // the first write, so a refused entry is left untouched.
  if (column < 0 || category < 0 || category >= kPsi_Columns) return false;
  entry->number = number;
  entry->gamma_sup = t.gamma_sup[column];
  entry->gamma_inf = t.gamma_inf[column];
  // Only type codes 2 and 4 are reduced by psi; the other types enter with their full gamma,
  // whether they dominate or not.
  if (action->type_code == 2 || action->type_code == 4) {
    entry->psi_dom = t.psi_dom[category];
    entry->psi_sub = t.psi_sub[category];
  } else {
    entry->psi_dom = entry->psi_sub = 1.0;
  }
  return true;
}

// Calls f(number, action) for every selected object of the basis in table
// order.
template <class F>
void For_Selected(int basis, F f) {
  if (basis == 0) {
    Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
    for (int i = 0; i < a.count; ++i)
      if (a.entries[i].selected) f(a.entries[i].number, &a.entries[i]);
  } else {
    // A load case may have no action entry, so the callback can receive a null action and has to
    // test for it.
    Proof_Table<Proof_Load_Case_Entry>& c = Proof_Load_Tables.load_cases;
    for (int i = 0; i < c.count; ++i)
      if (c.entries[i].selected) f(c.entries[i].number, c.entries[i].action_entry);
  }
}

// The entries of the selected objects; with `filter` only those that act
// unfavourably and, for variable and constraint actions, with a coefficient.
Extremal_Entry* Build_(int basis, const Tables& t, bool filter, int* count) {
  // Runs over the selection twice: the first pass gives an upper bound for the allocation, the
  // second fills in the objects that have factors. The block comes from std::malloc, so whoever
  // receives it must release it with std::free.
  if (count) *count = 0;
  int selected = 0;
  For_Selected(basis, [&](int, const Proof_Action_Entry*) { ++selected; });
  if (selected == 0) return nullptr;
  auto* entries =
      static_cast<Extremal_Entry*>(std::malloc(sizeof(Extremal_Entry) * static_cast<std::size_t>(selected)));
  if (!entries) return nullptr;
  int n = 0;
  For_Selected(basis, [&](int number, const Proof_Action_Entry* action) {
    Extremal_Entry e{};
    if (!Entry_For_(number, action, t, &e)) return;
    if (filter) {
      // Written as a negated comparison so that a gamma that is not a number is dropped along with
      // zero and negative ones.
      if (!(e.gamma_sup > 0)) return;
      const bool has_psi = action->type_code == 2 || action->type_code == 4;
      // One positive coefficient is enough: an action with a dominant psi of 0 and a subordinate
      // psi of 0.2 stays, because it still acts as an accompanying action.
      if (has_psi && !(e.psi_dom > 0 || e.psi_sub > 0)) return;
    }
    entries[n++] = e;
  });
  // A list that lost all its entries is released here, so callers see null together with a count
  // of 0 and never an empty block.
  if (n == 0) {
    std::free(entries);
    return nullptr;
  }
  if (count) *count = n;
  return entries;
}

// Overwrites the flag of each action, so a selection made earlier is lost. With false the
// accidental and earthquake actions are deselected and the rest selected.
void Select_Actions_(bool with_accidental_and_earthquake) {
  Proof_Table<Proof_Action_Entry>& a = Proof_Load_Tables.actions;
  for (int i = 0; i < a.count; ++i) {
    const int code = a.entries[i].type_code;
    a.entries[i].selected =
        with_accidental_and_earthquake || (code != kAccidental && code != kEarthquake);
  }
}

// Also replaces any earlier selection. The bridge build looks at selected load cases only and
// therefore needs this beforehand in the standard case.
void Select_All_Load_Cases() {
  Proof_Table<Proof_Load_Case_Entry>& c = Proof_Load_Tables.load_cases;
  for (int i = 0; i < c.count; ++i) c.entries[i].selected = 1;
}

// Fatigue proofs: an action that causes fatigue counts in full.
void Fatigue_In_Full(int basis, Extremal_Entry* entries, int count) {
  // The null test in the loop condition covers a build that returned no entries.
  for (int i = 0; entries && i < count; ++i) {
    const Proof_Action_Entry* action = Action_Of_(basis, entries[i].number);
    if (action && action->fatigue) entries[i].psi_dom = entries[i].psi_sub = 1.0;
  }
}

bool Takes_EC1_Leading_Factors(int id) { return Is_One_Of(id, {81, 82, 214, 224}); }

// The tables of a proof type's standard rule; false where it has none.
bool Standard_Tables(const Proof_Type_Record* type, Tables* t) {
  // Uses the type's own defaults for rule, limit state and combination type. After false the
  // tables may be half filled with null psi pointers and must not be passed on.
  const int id = type->id;
  const int limit_state = type->default_limit_state;
  const int combination_type = type->default_combination_type;
  switch (type->default_combination_rule) {
    case 1:
      if (limit_state == 1) {
        if (id == 33) {
          *t = {DIN1045_gamma_sup1_linear_mued, DIN1045_gamma_inf1_linear_mued,
                DIN1045_psi_mued, DIN1045_psi_mued};
        } else if (Is_One_Of(id, {71, 72, 124})) {
          *t = {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_inf1_linear_spec, Din_Psi1(),
                Din_Psi2()};
        } else if (Is_One_Of(id, {81, 82})) {
          *t = {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_inf1_linear_spec, Din_Psi2(),
                Din_Psi2()};
        } else {
          // The setting numbers the alternatives 2 and 3 and treats any other value as the first
          // pair. Variant_Pair numbers the same pairs 0 to 2, so setting 2 here corresponds to
          // variant 1 there.
          const int variant = Current_Proof_Settings.permanent_variant;
          const double* sup = variant == 2   ? DIN1045_gamma_sup1_linear_nor1
                              : variant == 3 ? DIN1045_gamma_sup1_linear_nor2
                                             : DIN1045_gamma_sup1_linear_norm;
          const double* inf = variant == 2   ? DIN1045_gamma_inf1_linear_nor1
                              : variant == 3 ? DIN1045_gamma_inf1_linear_nor2
                                             : DIN1045_gamma_inf1_linear_norm;
          *t = {sup, inf, DIN1045_psi_X, Din_Psi0()};
        }
        return true;
      }
      if (limit_state == 2) {
        // The gammas are the same for all service combinations; the psi pointers stay null until
        // the combination type 1, 2 or 4 supplies them.
        const Tables base{gamma_sup_gebrauch_allways, gamma_inf_gebrauch_allways, nullptr,
                          nullptr};
        *t = base;
        if (combination_type == 1) t->psi_dom = DIN1045_psi_X, t->psi_sub = Din_Psi0();
        else if (combination_type == 2) t->psi_dom = Din_Psi1(), t->psi_sub = Din_Psi2();
        else if (combination_type == 4) t->psi_dom = Din_Psi2(), t->psi_sub = Din_Psi2();
        else return false;
        return true;
      }
      return false;
    case 2:
      if (limit_state == 1) {
        if (Is_One_Of(id, {81, 82, 214, 224}))
          *t = {Eurocode_gamma_sup1_spec, Eurocode_gamma_inf1_spec, Eurocode_psi_1,
                Eurocode_psi_2};
        else
          *t = {Eurocode_gamma_sup1_norm, Eurocode_gamma_inf1_norm, Eurocode_psi_X,
                Eurocode_psi_0};
        return true;
      }
      if (limit_state == 2) {
        *t = {Eurocode_gamma_sup_gebrauch, Eurocode_gamma_inf_gebrauch, nullptr, nullptr};
        if (combination_type == 1) t->psi_dom = Eurocode_psi_X, t->psi_sub = Eurocode_psi_0;
        else if (combination_type == 2) t->psi_dom = Eurocode_psi_1, t->psi_sub = Eurocode_psi_2;
        else if (combination_type == 4) t->psi_dom = Eurocode_psi_2, t->psi_sub = Eurocode_psi_2;
        else return false;
        return true;
      }
      return false;
    // The normal tables suffice here, because the standard build deselects accidental and
    // earthquake actions for this rule.
    case 4:
      *t = {DIN18800_gamma_sup1_norm, DIN18800_gamma_inf1_norm, DIN18800_psi_N, DIN18800_psi_H};
      return true;
    // Both psi values come from one table, so it makes no difference to the factors which action
    // dominates. Limit state and combination type are not looked at.
    case 8:
      *t = {id == 1   ? gamma_altenorm_NCHW001_sup
            : id == 2 ? gamma_altenorm_NCHW002_sup
                      : gamma_altenorm_allways_sup,
            gamma_altenorm_allways_inf, DIN1045_psi_X, DIN1045_psi_X};
      return true;
    default:
      return false;
  }
}

// Message boxes --------------------------------------------------------------

void Box_(const char* title, const std::vector<const char*>& lines) {
  // The one place where the messages of this code are silenced; the callers need not test the
  // flag. It affects the display only, not the entries.
  if (Extremal_Quiet) return;
  Init_Message();
  // A title marks the box as a warning; without one it is shown as information.
  if (title) {
    Set_Message_Title(title);
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  } else {
    Set_Message_Symbol(MESSAGE_SYMBOL_INFO, 1, 0, 0);
  }
  for (const char* line : lines) Fill_Message(line);
  Draw_Message();
}

// Appends to the caller's list, so the general lines must already be in it. Only the pointers are
// kept, which is enough because the texts outlive the box.
void Add_Several(std::vector<const char*>& lines, const char* third, const char* fourth) {
  lines.insert(lines.end(), {" ", "------- WARNUNG: -------", third, fourth, "ausgewählt !?!"_cp,
                             "-----------------------------"});
}

enum class Accidental_Text { Din1055, Eurocode, Din18800 };

void Accidental_Box(Accidental_Text kind, bool several) {
  std::vector<const char*> lines = {
      "Einwirkungen vom Typ \"Sonderlast\" bewirken",
      kind == Accidental_Text::Din18800 ? "eine \"außergewöhnliche Kombination\"!"_cp
                                        : "eine \"außergewöhnliche Bemessungssituation\"!"_cp};
  // The Eurocode wording speaks of more than one accidental action, the other two of several
  // accidental load cases.
  if (several) {
    if (kind == Accidental_Text::Eurocode)
      Add_Several(lines, "Es sind mehr als eine", "Sonderlasteinwirkung");
    else
      Add_Several(lines, "Es sind mehrere", "Sonderlastfälle"_cp);
  }
  Box_(nullptr, lines);
}

void Earthquake_Box(bool several) {
  std::vector<const char*> lines = {"Einwirkungen vom Typ \"Erdbeben\" bewirken",
                                    "eine \"Erdbeben-Bemessungssituation\"!"};
  if (several) Add_Several(lines, "Es sind mehrere", "Erdbebenlastfälle"_cp);
  Box_(nullptr, lines);
}

void Not_Usually_Box(const char* first, const char* second) {
  Box_("Warnung", {first, second, "i.d.R. nicht angesetzt!"});
}

// The pairs of the permanent-action variants 0..2; false for another.
bool Variant_Pair(int variant, bool accidental, const double** sup, const double** inf) {
  // The first index is 0 for the normal and 1 for the accidental or earthquake tables, the second
  // is the variant. Both arrays need the same order, otherwise an upper gamma would be paired with
  // the lower gamma of another variant.
  static const double* const kSup[2][3] = {
      {DIN1045_gamma_sup1_linear_norm, DIN1045_gamma_sup1_linear_nor1,
       DIN1045_gamma_sup1_linear_nor2},
      {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_sup1_linear_spe1,
       DIN1045_gamma_sup1_linear_spe2}};
  static const double* const kInf[2][3] = {
      {DIN1045_gamma_inf1_linear_norm, DIN1045_gamma_inf1_linear_nor1,
       DIN1045_gamma_inf1_linear_nor2},
      {DIN1045_gamma_inf1_linear_spec, DIN1045_gamma_inf1_linear_spe1,
       DIN1045_gamma_inf1_linear_spe2}};
  if (variant < 0 || variant > 2) return false;
  *sup = kSup[accidental ? 1 : 0][variant];
  *inf = kInf[accidental ? 1 : 0][variant];
  return true;
}

// Stops at the first entry whose action has the type code, so with several such actions the order
// of the entries decides which kmod is reported. The numbers are read as actions or load cases
// according to the first basis of the rule.
int Rule_Has_Action_Of(const Extremal_Rule_Record* rule, int type_code, double* kmod) {
  if (!rule || !rule->entries || rule->entry_count <= 0) return 0;
  for (int i = 0; i < rule->entry_count; ++i) {
    Proof_Action_Entry* action = Action_Of_(rule->basis[0], rule->entries[i].number);
    if (action && action->type_code == type_code) {
      Extremal_Situation_Action = action;
      *kmod = Get_Kmod(action->duration_class);
      return 1;
    }
  }
  return 0;
}

}  // namespace

// The caller chooses the tables, and objects with zero factors are kept. Note the order of the
// arguments: inf comes before sup here, the reverse of Tables.
Extremal_Entry* Make_Extremal_Entries(int basis, const double* gamma_inf, const double* gamma_sup,
                                      const double* psi_dom, const double* psi_sub, int* count) {
  if (count) *count = 0;
  if (!gamma_inf || !gamma_sup || !psi_dom || !psi_sub) return nullptr;
  return Build_(basis, Tables{gamma_sup, gamma_inf, psi_dom, psi_sub}, false, count);
}

// Makes the list a proof type starts with, using no selection of the user but setting its own. The
// output settings are written as soon as the type admits extremal rules, so they are valid even
// when null is returned because no table fits.
Extremal_Entry* Build_Standard_Extremal_Entries(const Proof_Record* proof, int* count,
                                                int* combination_rule, int* basis,
                                                int* limit_state, int* combination_type) {
  if (count) *count = 0;
  if (!proof || !proof->type || !Admits_Extremal_Rules(proof->type)) return nullptr;
  const Proof_Type_Record* type = proof->type;
  const int rule = type->default_combination_rule;
  if (combination_rule) *combination_rule = rule;
  // Bridge factors depend on the folder of a load case, so these rules work on load cases (1), the
  // others on actions (0).
  if (basis) *basis = Is_Bridge_Rule(rule) ? 1 : 0;
  if (limit_state) *limit_state = type->default_limit_state;
  if (combination_type) *combination_type = type->default_combination_type;

  if (Is_Bridge_Rule(rule)) {
    Select_All_Load_Cases();
    // Flags 0 asks for the basic situation: accidental and earthquake load cases are deselected
    // and entries without effect left out.
    return Make_Bridge_Extremal_Entries(proof, count, 0);
  }
  // Handled apart from Standard_Tables because this proof needs service gammas and an extra step
  // for fatigue actions. The list is not filtered, so actions with zero factors remain in it.
  if (rule == 2 && type->id == 43) {
    Select_Actions_(false);
    Extremal_Entry* entries =
        Build_(0, Tables{Eurocode_gamma_sup_gebrauch, Eurocode_gamma_inf_gebrauch, Eurocode_psi_1,
                         Eurocode_psi_2},
               false, count);
    Fatigue_In_Full(0, entries, count ? *count : 0);
    return entries;
  }
  Tables t{};
  if (!Standard_Tables(type, &t)) return nullptr;
  // Only rule 8 keeps accidental and earthquake actions; for the others they would call for
  // different tables than the ones just chosen.
  Select_Actions_(rule == 8);
  int n = 0;
  Extremal_Entry* entries = Build_(0, t, true, &n);
  // Has to follow the build, since it works on finished entries and copies one of their psi values
  // onto the other.
  if (Takes_EC1_Leading_Factors(type->id)) Apply_EC1_Leading_Factors(0, entries, n);
  if (count) *count = n;
  return entries;
}

// Uses the selection and the settings the user made, and draws a message when the selection leads
// to a special design situation. Null results from a combination that is not covered as well as
// from a selection without usable objects.
Extremal_Entry* Build_User_Extremal_Entries(const Proof_Record* proof, int* count,
                                            int combination_rule, int basis, int limit_state,
                                            int combination_type, int variant) {
  if (count) *count = 0;
  if (!proof || !proof->type) return nullptr;
  const Proof_Type_Record* type = proof->type;
  // The type's default rule decides here, not the combination_rule passed in. Flags 1 keeps
  // accidental and earthquake load cases as well as entries with zero factors.
  if (Is_Bridge_Rule(type->default_combination_rule))
    return Make_Bridge_Extremal_Entries(proof, count, 1);

  int accidentals = 0, earthquakes = 0;
  For_Selected(basis, [&](int, const Proof_Action_Entry* action) {
    if (!action) return;
    if (action->type_code == kAccidental) ++accidentals;
    if (action->type_code == kEarthquake) ++earthquakes;
  });
  // A forced situation picks the accidental tables but suppresses the remark about several such
  // actions, whatever the selection contains.
  const bool forced = Extremal_Forced_Accidental && basis == 0;
  const bool accidental = accidentals > 0 || forced;
  const bool several_accidentals = accidentals > 1 && !forced;
  const bool several_earthquakes = earthquakes > 1 && !forced;
  const int id = type->id;

  Tables t{};
  switch (combination_rule) {
    case 1:
      if (limit_state == 1) {
        if (accidental || earthquakes > 0) {
          // Checked before any message is drawn, so an invalid variant ends without announcing a
          // design situation.
          if (!Variant_Pair(variant, true, &t.gamma_sup, &t.gamma_inf)) return nullptr;
          // Accidental takes precedence when both kinds are selected: the dominant action gets psi
          // 1, while an earthquake alone uses psi 2 for both roles.
          t.psi_dom = accidental ? Din_Psi1() : Din_Psi2();
          t.psi_sub = Din_Psi2();
          if (accidental) Accidental_Box(Accidental_Text::Din1055, several_accidentals);
          else Earthquake_Box(several_earthquakes);
        } else if (type->default_combination_type == 1) {
          t = {DIN1045_gamma_sup1_linear_mued, DIN1045_gamma_inf1_linear_mued,
               DIN1045_psi_mued, DIN1045_psi_mued};
        } else if (Is_One_Of(id, {71, 72, 124})) {
          t = {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_inf1_linear_spec, Din_Psi1(),
               Din_Psi2()};
        } else if (Is_One_Of(id, {81, 82})) {
          t = {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_inf1_linear_spec, Din_Psi2(),
               Din_Psi2()};
        } else {
          if (!Variant_Pair(variant, false, &t.gamma_sup, &t.gamma_inf)) return nullptr;
          t.psi_dom = DIN1045_psi_X;
          t.psi_sub = Din_Psi0();
        }
      } else if (limit_state == 2) {
        t.gamma_sup = gamma_sup_gebrauch_allways;
        t.gamma_inf = gamma_inf_gebrauch_allways;
        if (combination_type == 1) t.psi_dom = DIN1045_psi_X, t.psi_sub = Din_Psi0();
        else if (combination_type == 2) t.psi_dom = Din_Psi1(), t.psi_sub = Din_Psi2();
        else if (combination_type == 4) t.psi_dom = Din_Psi2(), t.psi_sub = Din_Psi2();
        else return nullptr;
        // The message does not stop the build; the accidental actions are still entered with the
        // service factors.
        if (accidental)
          Not_Usually_Box("Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis");
      } else {
        return nullptr;
      }
      break;
    case 2:
      if (limit_state == 1) {
        if (id == 43) {
          // Only a remark. Id 43 uses the same tables whatever the design situation, and returns
          // here because its fatigue actions need their psi set to 1.
          if (accidental || earthquakes > 0)
            Not_Usually_Box("Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis"_cp);
          Extremal_Entry* entries =
              Build_(basis, Tables{Eurocode_gamma_sup_gebrauch, Eurocode_gamma_inf_gebrauch,
                                   Eurocode_psi_1, Eurocode_psi_2},
                     false, count);
          Fatigue_In_Full(basis, entries, count ? *count : 0);
          return entries;
        }
        // The order of the tests is the precedence: accidental, then earthquake, then the ids with
        // special tables, then the normal case.
        if (accidental) {
          t = {Eurocode_gamma_sup1_spec, Eurocode_gamma_inf1_spec, Eurocode_psi_1, Eurocode_psi_2};
          Accidental_Box(Accidental_Text::Eurocode, several_accidentals);
        } else if (earthquakes > 0) {
          t = {Eurocode_gamma_sup1_erdbeben, Eurocode_gamma_inf1_erdbeben, Eurocode_psi_erdbeben,
               Eurocode_psi_erdbeben};
          Earthquake_Box(several_earthquakes);
        } else if (Is_One_Of(id, {71, 72, 81, 82, 124, 214, 224})) {
          t = {Eurocode_gamma_sup1_spec, Eurocode_gamma_inf1_spec, Eurocode_psi_1, Eurocode_psi_2};
        } else {
          t = {Eurocode_gamma_sup1_norm, Eurocode_gamma_inf1_norm, Eurocode_psi_X, Eurocode_psi_0};
        }
      } else if (limit_state == 2) {
        t.gamma_sup = Eurocode_gamma_sup_gebrauch;
        t.gamma_inf = Eurocode_gamma_inf_gebrauch;
        if (combination_type == 1) t.psi_dom = Eurocode_psi_X, t.psi_sub = Eurocode_psi_0;
        else if (combination_type == 2) t.psi_dom = Eurocode_psi_1, t.psi_sub = Eurocode_psi_2;
        else if (combination_type == 4) t.psi_dom = Eurocode_psi_2, t.psi_sub = Eurocode_psi_2;
        else return nullptr;
        if (accidental || earthquakes > 0)
          Not_Usually_Box("Sonder- und Erdbebenlasten werden",
                           "beim Gebrauchstauglichkeitsnachweis");
      } else {
        return nullptr;
      }
      break;
    case 4:
      // An earthquake action does not change the tables under this rule; it is entered with the
      // last column of the normal gammas.
      if (accidental) {
        t = {DIN18800_gamma_sup1_spec, DIN18800_gamma_inf1_spec, DIN18800_psi_H, DIN18800_psi_H};
        Accidental_Box(Accidental_Text::Din18800, several_accidentals);
      } else {
        t = {DIN18800_gamma_sup1_norm, DIN18800_gamma_inf1_norm, DIN18800_psi_N, DIN18800_psi_H};
      }
      break;
    case 8:
      t = {id == 1   ? gamma_altenorm_NCHW001_sup
           : id == 2 ? gamma_altenorm_NCHW002_sup
                     : gamma_altenorm_allways_sup,
           gamma_altenorm_allways_inf, DIN1045_psi_X, DIN1045_psi_X};
      break;
    default:
      return nullptr;
  }
  int n = 0;
  // Not filtered, unlike the standard build: objects the user selected stay in the list even when
  // their factors are 0. Objects without a gamma column or category still drop out.
  Extremal_Entry* entries = Build_(basis, t, false, &n);
  if (Takes_EC1_Leading_Factors(id)) Apply_EC1_Leading_Factors(basis, entries, n);
  if (count) *count = n;
  return entries;
}

// Bit 0 of flags admits accidental and earthquake load cases, and flags 0 also removes entries
// that have no effect. The first loop settles the selection and the design situation, the second
// computes the factors from what is still selected.
Extremal_Entry* Make_Bridge_Extremal_Entries(const Proof_Record* proof, int* count, int flags) {
  if (count) *count = 0;
  if (!proof || !proof->type) return nullptr;
  Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  // Gives 0 for a load case outside the bridge folders, which the loops below use as "no bridge
  // factors"; folder types up to 100 count as outside.
  auto bridge_code = [](const Proof_Load_Case_Entry& c) {
    return c.folder_entry && c.folder_entry->folder_type > 100 ? c.folder_entry->folder_type : 0;
  };
  int selected = 0, accidentals = 0, earthquakes = 0;
  for (int i = 0; i < cases.count; ++i) {
    Proof_Load_Case_Entry& c = cases.entries[i];
    if (!c.selected) continue;
    const int code = bridge_code(c);
    const int situation = code ? Get_Bridge_Folder_Situation(code) : 0;
    if (situation == 1 || situation == 2) {
      // The flag is cleared in the load table itself, so the load case stays deselected after the
      // call. The second loop relies on this to skip it.
      if (!(flags & 1)) {
        c.selected = 0;
        continue;
      }
      ++(situation == 1 ? accidentals : earthquakes);
    }
    ++selected;
  }
  // Returns before the design situation is set, so an empty selection leaves the previous
  // situation in force.
  if (selected == 0) return nullptr;

  // 0 is the basic situation, 1 accidental and 2 earthquake. A mixture is treated as accidental,
  // and the user is told so.
  int situation = 0;
  if (accidentals > 0 && earthquakes > 0) {
    Box_("Warnung", {"Die aktuelle Auswahl enthält sowohl Sonderlasten als"_cp,
                     "auch Lasten vom Typ \"Erdbeben\". Diese Kombination",
                     "ist von der Norm nicht abgedeckt. Sie wird hier als",
                     "außergewöhnliche Bemessungssituation behandelt!"_cp});
    situation = 1;
  } else if (earthquakes > 0) {
    Box_(nullptr, {"Die aktuelle Auswahl bewirkt eine ", "Bemessungssituation vom Typ \"Erdbeben\"."});
    situation = 2;
  } else if (accidentals > 0) {
    Box_(nullptr, {"Die aktuelle Auswahl bewirkt eine ",
                   "außergewöhnliche Bemessungssituation."_cp});
    situation = 1;
  }
  // Also called with 0, so that the situation of an earlier selection does not linger.
  Set_Bridge_Design_Situation(situation);

  auto* entries =
      static_cast<Extremal_Entry*>(std::malloc(sizeof(Extremal_Entry) * static_cast<std::size_t>(selected)));
  if (!entries) return nullptr;
  int n = 0;
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& c = cases.entries[i];
    if (!c.selected) continue;
    // With flags other than 0 a load case outside the bridge folders keeps these zeros and still
    // gets its entry.
    Extremal_Entry e{c.number, 0, 0, 0, 0};
    if (const int code = bridge_code(c)) {
      Calc_Bridge_Folder_Factors(proof->type->id, code, proof->options, &e.psi_dom, &e.psi_sub,
                                 &e.gamma_sup, &e.gamma_inf);
      // An entry needs one positive psi and one positive gamma. Psi 0 and 0.5 with gammas 1.35 and
      // 0 stays; psi 0.5 and 0.5 with both gammas 0 goes.
      if (flags == 0 && ((e.psi_dom <= 0 && e.psi_sub <= 0) || (e.gamma_sup <= 0 && e.gamma_inf <= 0)))
        continue;
    } else if (flags == 0) {
      continue;
    }
    entries[n++] = e;
  }
  if (n == 0) {
    std::free(entries);
    return nullptr;
  }
  if (count) *count = n;
  return entries;
}

// Changes only psi_dom, in place, for actions of type 2 and 4. Without an annex block the entries
// stay as they are. The basis must be the one the entries were built with, or their numbers would
// be looked up in the wrong table.
void Apply_EC1_Leading_Factors(int basis, Extremal_Entry* entries, int count) {
  if (!entries || count <= 0) return;
  const NA_EC1_Block* block = Get_NA_EC1_Block();
  if (!block) return;
  for (int i = 0; i < count; ++i) {
    const Proof_Action_Entry* action = Action_Of_(basis, entries[i].number);
    if (!action || (action->type_code != 2 && action->type_code != 4)) continue;
    const int word = action->category_index == kWind_Category ? block->switch_2 : block->switch_1;
    // A switch value of 2 makes the dominant action use the accompanying coefficient: psi 0.5 and
    // 0.2 become 0.2 and 0.2. Other values leave the entry alone.
    if (word == 2) entries[i].psi_dom = entries[i].psi_sub;
  }
}

// Returns 0 for equal and 1 for different lists; the sign carries no order. The entries are
// compared position by position, so the same entries in another order count as different, and the
// factors must match exactly, without a tolerance.
int Compare_Extremal_Entries(const Extremal_Entry* a, int count_a, const Extremal_Entry* b,
                             int count_b) {
  if (count_a != count_b) return 1;
  // Two lists with the same count of 0 are equal whatever their pointers are, so a null list
  // matches an empty one.
  if (count_a <= 0) return 0;
  if (!a || !b) return a == b ? 0 : 1;
  for (int i = 0; i < count_a; ++i)
    if (a[i].number != b[i].number || a[i].psi_dom != b[i].psi_dom ||
        a[i].psi_sub != b[i].psi_sub || a[i].gamma_sup != b[i].gamma_sup ||
        a[i].gamma_inf != b[i].gamma_inf)
      return 1;
  return 0;
}

// Shares Extremal_Situation_Action with the earthquake test: when both find an action, the pointer
// belongs to the test called last, while the kmod values stay separate.
int Rule_Has_Accidental_Action(const Extremal_Rule_Record* rule) {
  return Rule_Has_Action_Of(rule, kAccidental, &Extremal_Kmod_Accidental);
}

int Rule_Has_Earthquake_Action(const Extremal_Rule_Record* rule) {
  return Rule_Has_Action_Of(rule, kEarthquake, &Extremal_Kmod_Earthquake);
}
