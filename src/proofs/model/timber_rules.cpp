// The modification factors of timber proofs and their export writers.

#include "proofs/model/timber_rules.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "annex/na_ec5_block.hpp"
#include "annex/na_set.hpp"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"

namespace {

// Writes timber rules and load collectives as text records for the analysis, with the material and
// modification factors worked out on the way. The two lookups at the end turn a proof type id into
// a writer. A writer resolves each entry to its action, and the action's duration class or
// category gives kmod or psi 2. The factors come from the global proof settings or, for EC5, from
// the national annex block where there is one. Except for the creep rule, the records end their
// computed part with a "/ #EOF" line and then list the entries with their own factors.
constexpr int kPermanent = 1;
constexpr int kVariable = 2;
constexpr int kConstraint = 4;
constexpr int kWind = 7;
// Stands in for the kmod of an entry whose action is not found. Being above 0 it still gets a
// group, and being below usual timber values that group comes first, so the entry takes part in
// every group's case.
constexpr double kNot_Found_Kmod = 0.01;
// Two kmod values closer than this count as equal, so rounding noise does not open a second group.
constexpr double kSame_Kmod = 0.0001;

// Clamped because the result indexes the annex's kdef and kmod arrays directly; a setting of 5,
// for example, reads column 2.
int Service_Class() { return std::clamp(Current_Proof_Settings.service_class, 0, 2); }

// The action of a rule's entry: by number among the actions (basis 0) or
// through its load case.
const Proof_Action_Entry* Action_Of(int basis, int number) {
  // The number means different things by basis: an action number for 0, a load case number
  // otherwise. Callers pass the rule's basis[0] for all its entries.
  if (basis == 0) return Find_Proof_Action(number);
  const Proof_Load_Case_Entry* lc = Find_Proof_Load_Case(number);
  return lc ? lc->action_entry : nullptr;
}

const Proof_Action_Entry* Action_Of_Load_Case(int number) {
  const Proof_Load_Case_Entry* lc = Find_Proof_Load_Case(number);
  return lc ? lc->action_entry : nullptr;
}

// Picks the factor from a psi table by category index. Actions that are not reduced, and indices
// outside the table, give 1.0, so a permanent action keeps its full value and the table is never
// read out of bounds.
double Psi_Of(const Proof_Action_Entry* a, const double* table) {
  if (!a) return 1.0;
  const int k = a->category_index;
  const bool counts = a->type_code == kVariable || (a->type_code == kConstraint && k >= 8 && k <= 10);
  if (!counts || k < 0 || k >= kPsi_Columns) return 1.0;
  return table[k];
}

// The material factors of EC5: sawn timber, glulam, accidental, fire.
struct EC5_Gammas {
  // The strength writers print two of these per parameter line: sawn and glulam normally, or the
  // accidental factor in both places.
  double sawn, glulam, accidental, fire;
};
// Without an annex block the settings supply the values; they hold a single persistent factor, so
// sawn timber and glulam then share it, and fire takes 1.0.
EC5_Gammas EC5_Gamma_M() {
  if (const NA_EC5_Block* b = Get_NA_EC5_Block())
    return {b->gamma_M_sawn, b->gamma_M_glulam, b->gamma_M_accidental, b->gamma_M_fi};
  const Proof_Settings& s = Current_Proof_Settings;
  return {s.gamma_m_persistent, s.gamma_m_persistent, s.gamma_m_accidental, 1.0};
}

double EC5_Kdef() { return Get_Kdef_EC5(); }

// A missing entry array or a negative count gives 0, so loops bounded by this never touch a null
// array.
int Entry_Count(const Extremal_Rule_Record* r) { return r->entries ? std::max(r->entry_count, 0) : 0; }

// Writes the entries with the rule's own factors at six decimals, unaffected by kdef or grouping,
// whereas the computed rows above them are rounded to two.
void Raw_Entries(std::FILE* f, const Extremal_Rule_Record* r) {
  for (int i = 0; i < Entry_Count(r); ++i) {
    const Extremal_Entry& e = r->entries[i];
    std::fprintf(f, "        %d %f %f %f %f /\n", e.number, e.psi_dom, e.psi_sub, e.gamma_sup,
                 e.gamma_inf);
  }
}

void Member_Row(std::FILE* f, int number, double psi_dom, double psi_sub, double gamma_sup,
                double gamma_inf) {
  std::fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", number, psi_dom, psi_sub, gamma_sup, gamma_inf);
}

void Collective_Entries(std::FILE* f, const Load_Collective_Record* c) {
  const int n = c->entries ? std::max(c->entry_count, 0) : 0;
  for (int i = 0; i < n; ++i)
    std::fprintf(f, "        %d %f %f /\n", c->entries[i].number, c->entries[i].psi, c->entries[i].gamma);
}

// Entries without a resolvable action are skipped, and an action outside the duration classes
// contributes 0, so neither can raise the maximum. With kmod 0.6, 0.8 and 0.9 the result is 0.9,
// that of the shortest duration.
double Max_Kmod(int count, const Collective_Entry* entries, bool ec5) {
  double best = 0.0;
  for (int i = 0; entries && i < count; ++i) {
    const Proof_Action_Entry* a = Action_Of_Load_Case(entries[i].number);
    if (!a) continue;
    best = std::max(best, ec5 ? Get_Kmod_EC5(a) : Get_Kmod(a->duration_class));
  }
  return best;
}

// The groups with a parameter line each; `params` writes the line of the
// group's kmod.
template <class Params>
void Write_Groups(std::FILE* f, const Extremal_Rule_Record* r, int flags, bool ec5, Params params) {
  // Group numbers per entry are worked out first, because each case's head needs its member count
  // before its rows. An empty rule gives zero groups and writes only the two head lines, the end
  // line and no entries.
  const int n = Entry_Count(r);
  std::vector<int> group(static_cast<std::size_t>(n), 0);
  double kmod[kTimber_Groups_Max] = {};
  const int groups = Timber_Duration_Groups(r, ec5 ? 1 : 0, group.data(), kmod);
  std::fprintf(f, "    %d %d %d '%s' 2 /\n", r->number, flags, n, r->name);
  std::fprintf(f, "    %d / \n", groups);
  for (int g = 1; g <= groups; ++g) {
    // Cases are cumulative: case g holds the entries of groups 1 to g. With kmod 0.6, 0.9, 0.6 the
    // groups are 1, 2, 1, so case 1 has two members and case 2 all three. Entries of group 0
    // appear in no case. The count must use the same condition as the row loop below.
    int members = 0;
    for (int i = 0; i < n; ++i)
      if (group[i] >= 1 && group[i] <= g) ++members;
    std::fprintf(f, "    %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n", g, flags, members, g, kmod[g - 1]);
    // The caller's line goes between the case head and its rows, so it can differ by norm while
    // the grouping stays shared.
    params(kmod[g - 1]);
    for (int i = 0; i < n; ++i)
      if (group[i] >= 1 && group[i] <= g) {
        const Extremal_Entry& e = r->entries[i];
        Member_Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
      }
  }
  std::fputs(" / #EOF\n", f);
  Raw_Entries(f, r);
}

}  // namespace

double Get_Kdef_EC5() {
  if (const NA_EC5_Block* b = Get_NA_EC5_Block()) return b->kdef[Service_Class()];
  return Current_Proof_Settings.kdef;
}

const Proof_Action_Entry* Timber_Rule_Action(int basis, int number) { return Action_Of(basis, number); }

double Get_Kmod(int duration_class) {
  if (duration_class < 0 || duration_class > 4) return 0.0;
  return Current_Proof_Settings.kmod[duration_class];
}

double Get_Kmod_EC5(const Proof_Action_Entry* a) {
  // The class is checked before the wind rule, so even a wind action with automatic duration needs
  // a class from 0 to 4 to get a value.
  if (!a || a->duration_class < 0 || a->duration_class > 4) return 0.0;
  const NA_EC5_Block* b = Get_NA_EC5_Block();
  if (!b) return 0.0;
  const int s = Service_Class();
  // All four conditions must hold; a wind action with a manually set duration keeps the kmod of
  // its class. With 0.9 for class 3 and 1.1 for class 4 the mean is 1.0.
  if (a->duration_automatic && b->na1_actions && a->type_code == kVariable && a->category_index == kWind)
    return 0.5 * (b->kmod[3][s] + b->kmod[4][s]);
  return b->kmod[a->duration_class][s];
}

double Get_Max_Kmod(int count, const Collective_Entry* entries) { return Max_Kmod(count, entries, false); }
double Get_Max_Kmod_EC5(int count, const Collective_Entry* entries) { return Max_Kmod(count, entries, true); }

double Get_Psi2_DIN1045(const Proof_Action_Entry* a) {
  // The snow setting swaps the whole table, and the category index is then looked up in the same
  // way.
  return Psi_Of(a, Current_Proof_Settings.snow_above_1000m ? DIN1045_psi_2snow : DIN1045_psi_2);
}
double Get_Psi2_Eurocode(const Proof_Action_Entry* a) { return Psi_Of(a, Eurocode_psi_2); }
double Get_Psi1_Eurocode(const Proof_Action_Entry* a) { return Psi_Of(a, Eurocode_psi_1); }

// Each output may be null and is then left out. The addresses point into the global settings, so a
// write through them takes effect at the next export; kmod is the start of the array that Get_Kmod
// indexes from 0 to 4.
void Get_Timber_Setting_Pointers(int32_t** service_class, int32_t** standard_gamma_m,
                                 int32_t** standard_kmod, int32_t** recommended_limits,
                                 double** gamma_m_persistent, double** gamma_m_earthquake,
                                 double** gamma_m_accidental, double** kmod, double** kdef,
                                 double** limit_1, double** limit_2, double** limit_3,
                                 double** limit_4, double** limit_5, double** limit_6) {
  Proof_Settings& s = Current_Proof_Settings;
  if (service_class) *service_class = &s.service_class;
  if (standard_gamma_m) *standard_gamma_m = &s.standard_gamma_m;
  if (standard_kmod) *standard_kmod = &s.standard_kmod;
  if (recommended_limits) *recommended_limits = &s.recommended_limits;
  if (gamma_m_persistent) *gamma_m_persistent = &s.gamma_m_persistent;
  if (gamma_m_earthquake) *gamma_m_earthquake = &s.gamma_m_earthquake;
  if (gamma_m_accidental) *gamma_m_accidental = &s.gamma_m_accidental;
  if (kmod) *kmod = s.kmod;
  if (kdef) *kdef = &s.kdef;
  double** limits[6] = {limit_1, limit_2, limit_3, limit_4, limit_5, limit_6};
  for (int i = 0; i < 6; ++i)
    if (limits[i]) *limits[i] = &s.deflection_limits[i];
}

// Works in two steps: it finds the kmod of each entry, then repeatedly takes the smallest value
// not yet used and gives its entries the next group number. entry_groups must have room for all
// entries of the rule; group_kmod may be null.
int Timber_Duration_Groups(const Extremal_Rule_Record* r, int ec5, int* entry_groups,
                           double group_kmod[kTimber_Groups_Max]) {
  if (!r || !entry_groups) return 0;
  const int n = Entry_Count(r);
  std::vector<double> kmod(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Proof_Action_Entry* a = Action_Of(r->basis[0], r->entries[i].number);
    kmod[i] = !a ? kNot_Found_Kmod : ec5 ? Get_Kmod_EC5(a) : Get_Kmod(a->duration_class);
    entry_groups[i] = 0;
  }
  int groups = 0;
  double previous = 0.0;
  while (groups < kTimber_Groups_Max) {
    // The first round accepts any value above 0, so entries with kmod 0 stay in group 0. Later
    // rounds start a tolerance above the last value, so that a group just formed is not found
    // again.
    const double floor = groups == 0 ? 0.0 : previous + kSame_Kmod;
    double value = 0.0;
    bool found = false;
    for (int i = 0; i < n; ++i)
      if (kmod[i] > floor && (!found || kmod[i] < value)) value = kmod[i], found = true;
    if (!found) break;
    ++groups;
    // The group's reported kmod is that of its first entry in rule order, which may differ from
    // the smallest by less than the tolerance.
    bool first = true;
    for (int i = 0; i < n; ++i)
      if (entry_groups[i] == 0 && kmod[i] > 0.0 && std::fabs(kmod[i] - value) < kSame_Kmod) {
        entry_groups[i] = groups;
        if (first && group_kmod) group_kmod[groups - 1] = kmod[i];
        first = false;
      }
    previous = value;
  }
  return groups;
}

int Export_Timber_Strength_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r,
                                int flags) {
  if (!f || !r) return 0;
  const Proof_Settings& s = Current_Proof_Settings;
  // A rule with an earthquake or accidental action is not split by duration: it gets one parameter
  // line with the situation's gamma M and kmod. If both occur, the accidental values are used.
  const bool earthquake = Rule_Has_Earthquake_Action(r) != 0;
  const bool accidental = Rule_Has_Accidental_Action(r) != 0;
  if (earthquake || accidental) {
    const double gamma = accidental ? s.gamma_m_accidental : s.gamma_m_earthquake;
    const double kmod = accidental ? Extremal_Kmod_Accidental : Extremal_Kmod_Earthquake;
    std::fprintf(f, "    %d %d %d '%s' 1 /\n", r->number, flags, Entry_Count(r), r->name);
    std::fprintf(f, "    0 2 0 %f %f \n", gamma, kmod);
    std::fputs(" / #EOF\n", f);
    Raw_Entries(f, r);
    return 1;
  }
  Write_Groups(f, r, flags, false,
               [&](double kmod) { std::fprintf(f, "    0 2 0 %f %f \n", s.gamma_m_persistent, kmod); });
  return 1;
}

int Export_EC5_Strength_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r,
                             int flags) {
  if (!f || !r) return 0;
  const EC5_Gammas g = EC5_Gamma_M();
  // Cleared first so that an action left from an earlier rule cannot supply the kmod here.
  Extremal_Situation_Action = nullptr;
  // The two checks are separate statements because both must run, in this order; joined by a
  // short-circuit "or", the second would be skipped after a hit.
  const bool earthquake = Rule_Has_Earthquake_Action(r) != 0;
  const bool accidental = Rule_Has_Accidental_Action(r) != 0;  // recorded last: it wins
  if (earthquake || accidental) {
    const double kmod = Get_Kmod_EC5(Extremal_Situation_Action);
    std::fprintf(f, "    %d %d %d '%s' 1 /\n", r->number, flags, Entry_Count(r), r->name);
    if (accidental) std::fprintf(f, "    0 3 0 %f %f %f\n", g.accidental, kmod, g.accidental);
    else std::fprintf(f, "    0 3 0 %f %f %f\n", g.sawn, kmod, g.glulam);
    std::fputs(" / #EOF\n", f);
    Raw_Entries(f, r);
    return 1;
  }
  // Such a rule reaches this point only without an earthquake or accidental action. It is still
  // split into duration groups with their own kmod, but uses the accidental gamma M for both
  // materials.
  const bool lowland = r->automatic_situation == 4;
  Write_Groups(f, r, flags, true, [&](double kmod) {
    std::fprintf(f, "    0 3 0 %f %f %f \n", lowland ? g.accidental : g.sawn, kmod,
                 lowland ? g.accidental : g.glulam);
  });
  return 1;
}

int Export_Timber_Collective(std::FILE* f, const Proof_Record*, const Load_Collective_Record* c,
                             int flags) {
  if (!f || !c) return 0;
  const Proof_Settings& s = Current_Proof_Settings;
  const int n = c->entries ? std::max(c->entry_count, 0) : 0;
  // A collective is one fixed combination, so it needs no groups: a single parameter line with the
  // largest kmod of its load cases is enough.
  const double kmod = Get_Max_Kmod(n, c->entries);
  // The order of the tests matters: a collective with both accidental and earthquake load cases
  // takes the accidental factor.
  const double gamma = Has_Accidental_Load_Case(c)   ? s.gamma_m_accidental
                       : Has_Earthquake_Load_Case(c) ? s.gamma_m_earthquake
                                                     : s.gamma_m_persistent;
  std::fprintf(f, "    %d %d %d '%s' 1 /\n", c->number, flags, n, c->name);
  std::fprintf(f, "    0 2 0 %f %f \n", gamma, kmod);
  std::fputs(" / #EOF\n", f);
  Collective_Entries(f, c);
  return 1;
}

int Export_EC5_Collective(std::FILE* f, const Proof_Record*, const Load_Collective_Record* c,
                          int flags) {
  if (!f || !c) return 0;
  const EC5_Gammas g = EC5_Gamma_M();
  const int n = c->entries ? std::max(c->entry_count, 0) : 0;
  const double kmod = Get_Max_Kmod_EC5(n, c->entries);
  std::fprintf(f, "    %d %d %d '%s' 1 /\n", c->number, flags, n, c->name);
  // Only accidental load cases change the factors here; an earthquake collective is written with
  // the sawn and glulam values.
  if (Has_Accidental_Load_Case(c)) std::fprintf(f, "    0 3 0 %f %f %f \n", g.accidental, kmod, g.accidental);
  else std::fprintf(f, "    0 3 0 %f %f %f \n", g.sawn, kmod, g.glulam);
  std::fputs(" / #EOF\n", f);
  Collective_Entries(f, c);
  return 1;
}

int Export_Timber_Deflection_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r,
                                  int flags) {
  if (!f || !r) return 0;
  const double kdef = Current_Proof_Settings.kdef;
  const int n = Entry_Count(r);
  std::fprintf(f, "    %d %d %d '%s' 2 /\n", r->number, flags, n, r->name);
  std::fputs("    2 / \n", f);
  std::fprintf(f, "    1 %d %d 'Teil A: wQ,inst < wA,req' 1 /\n", flags, n);
  std::fputs("    1 0 0   1 \n", f);
  for (int i = 0; i < n; ++i) {
    const Extremal_Entry& e = r->entries[i];
    const Proof_Action_Entry* a = Action_Of(r->basis[0], e.number);
    // Part A covers the instantaneous deflection of the other loads, so permanent actions get zero
    // factors. They keep their row because the part's head announces all n members.
    if (a && a->type_code == kPermanent) Member_Row(f, e.number, 0.0, 0.0, 0.0, 0.0);
    else Member_Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
  }
  std::fprintf(f, "    2 %d %d 'Teil B: wfin - wG,inst < wB,req' 1 /\n", flags, n);
  std::fputs("    1 0 0   2 \n", f);
  for (int i = 0; i < n; ++i) {
    const Extremal_Entry& e = r->entries[i];
    const Proof_Action_Entry* a = Action_Of(r->basis[0], e.number);
    if (a && a->type_code == kPermanent) {
      // Part B leaves out the instantaneous share of the permanent load, so only its creep share
      // kdef remains.
      Member_Row(f, e.number, kdef, kdef, e.gamma_sup, e.gamma_inf);
    } else {
      const double psi2 = a ? Get_Psi2_DIN1045(a) : 1.0;
      // Instantaneous share plus creep on the quasi-permanent share: with psi_dom 1.0, psi_sub
      // 0.7, kdef 0.6 and psi 2 0.3 the row gets 1.18 and 0.88. An entry without an action counts
      // with psi 2 of 1.0.
      Member_Row(f, e.number, e.psi_dom + kdef * psi2, e.psi_sub + kdef * psi2, e.gamma_sup,
                 e.gamma_inf);
    }
  }
  std::fputs(" / #EOF\n", f);
  Raw_Entries(f, r);
  return 1;
}

int Export_Timber_Creep_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r,
                             int flags) {
  if (!f || !r) return 0;
  // Creep is applied to the partial factors and leaves psi as it is: with kdef 0.6 a gamma of 1.0
  // becomes 1.6. This record has no parameter line and no end line.
  const double creep = 1.0 + Current_Proof_Settings.kdef;
  std::fprintf(f, "    %d %d %d '%s' /\n", r->number, flags, Entry_Count(r), r->name);
  for (int i = 0; i < Entry_Count(r); ++i) {
    const Extremal_Entry& e = r->entries[i];
    std::fprintf(f, "        %d %f %f %f %f /\n", e.number, e.psi_dom, e.psi_sub, e.gamma_sup * creep,
                 e.gamma_inf * creep);
  }
  return 1;
}

int Export_EC5_Deflection_Rule(std::FILE* f, const Proof_Record* p, const Extremal_Rule_Record* r,
                               int flags) {
  if (!f || !r) return 0;
  // The proof's options 2 to 4 choose parts A to C. Without a proof none is chosen, and the record
  // holds a part count of 0 followed by the entries.
  const bool parts[3] = {p && p->options[2] != 0, p && p->options[3] != 0, p && p->options[4] != 0};
  const int count = parts[0] + parts[1] + parts[2];
  const double kdef = EC5_Kdef();
  const NA_EC5_Block* b = Get_NA_EC5_Block();
  const bool net_characteristic = b && b->wnetfin_rule == 1;
  const int n = Entry_Count(r);
  std::fprintf(f, "    %d %d %d '%s' 2 /\n", r->number, flags, n, r->name);
  std::fprintf(f, "    %d / \n", count);
  // Chosen parts are numbered without gaps: with only B and C chosen they become 1 and 2, while
  // their titles and the last number of their parameter lines stay the same.
  int number = 0;
  // Rows of the final deflection, shared by part B and, depending on the annex rule, part C.
  auto final_rows = [&]() {
    for (int i = 0; i < n; ++i) {
      const Extremal_Entry& e = r->entries[i];
      const Proof_Action_Entry* a = Action_Of(r->basis[0], e.number);
      if (a && a->type_code == kPermanent) {
        Member_Row(f, e.number, 1.0 + kdef, 1.0 + kdef, e.gamma_sup, e.gamma_inf);
      } else {
        const double psi2 = a ? Get_Psi2_Eurocode(a) : 1.0;
        // The dominant action enters with 1.0 rather than the entry's psi_dom: with kdef 0.6 and
        // psi 2 0.3 it gets 1.18, and a psi_sub of 0.7 becomes 0.88.
        Member_Row(f, e.number, 1.0 + kdef * psi2, e.psi_sub + kdef * psi2, e.gamma_sup, e.gamma_inf);
      }
    }
  };
  if (parts[0]) {
    std::fprintf(f, "    %d %d %d 'Teil A: winst' 1 /\n", ++number, flags, n);
    std::fputs("    1 0 0   1 \n", f);
    for (int i = 0; i < n; ++i) {
      const Extremal_Entry& e = r->entries[i];
      Member_Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
    }
  }
  if (parts[1]) {
    std::fprintf(f, "    %d %d %d 'Teil B: wfin' 1 /\n", ++number, flags, n);
    std::fputs("    1 0 0   2 \n", f);
    final_rows();
  }
  if (parts[2]) {
    std::fprintf(f, "    %d %d %d 'Teil C: wnet,fin' 1 /\n", ++number, flags, n);
    std::fputs("    1 0 0   3 \n", f);
    // Only an annex block with wnetfin_rule 1 gives part C the rows of part B; any other value, or
    // no block, uses the quasi-permanent rows below.
    if (net_characteristic) {
      final_rows();
    } else {
      for (int i = 0; i < n; ++i) {
        const Extremal_Entry& e = r->entries[i];
        const Proof_Action_Entry* a = Action_Of(r->basis[0], e.number);
        const double psi2 = a ? Get_Psi2_Eurocode(a) : 1.0;
        // Here creep sits in the gammas, so it scales the whole quasi-permanent load: psi 2 0.3,
        // gamma 1.0 and kdef 0.6 give 0.3 times 1.6, that is 0.48. Permanent actions have psi 2 of
        // 1.0 and so count in full.
        Member_Row(f, e.number, psi2, psi2, e.gamma_sup * (1.0 + kdef), e.gamma_inf * (1.0 + kdef));
      }
    }
  }
  std::fputs(" / #EOF\n", f);
  Raw_Entries(f, r);
  return 1;
}

namespace {

// Shared head of fire rules and collectives: kmod is fixed at 1.00, so load duration plays no part
// and no groups are needed. The caller must write the entries right after it.
void Fire_Head(std::FILE* f, int number, int flags, int n, const char* name) {
  const NA_EC5_Block* b = Get_NA_EC5_Block();
  const double gamma = b ? b->gamma_M_fi : 1.0;
  std::fprintf(f, "    %d %d %d '%s' 1 /\n", number, flags, n, name);
  std::fprintf(f, "    0 3 0 %.2f 1.00 %.2f \n", gamma, gamma);
  std::fputs(" / #EOF\n", f);
}

}  // namespace

int Export_EC5_Fire_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r, int flags) {
  if (!f || !r) return 0;
  Fire_Head(f, r->number, flags, Entry_Count(r), r->name);
  Raw_Entries(f, r);
  return 1;
}

int Export_EC5_Fire_Collective(std::FILE* f, const Proof_Record*, const Load_Collective_Record* c,
                               int flags) {
  if (!f || !c) return 0;
  Fire_Head(f, c->number, flags, c->entries ? std::max(c->entry_count, 0) : 0, c->name);
  Collective_Entries(f, c);
  return 1;
}

// Callers must be ready for null. The ids differ from those of the collective lookup: 125 and 225
// have a writer only for collectives, 122, 123 and 222 only for rules.
Timber_Rule_Writer Timber_Rule_Writer_Of(int id) {
  switch (id) {
    case 121: return Export_Timber_Strength_Rule;
    case 122: return Export_Timber_Deflection_Rule;
    case 123: return Export_Timber_Creep_Rule;
    case 221: return Export_EC5_Strength_Rule;
    case 222: return Export_EC5_Deflection_Rule;
    case 224: return Export_EC5_Fire_Rule;
    default: return nullptr;
  }
}

Timber_Collective_Writer Timber_Collective_Writer_Of(int id) {
  switch (id) {
    case 121:
    case 125: return Export_Timber_Collective;
    case 221:
    case 225: return Export_EC5_Collective;
    case 224: return Export_EC5_Fire_Collective;
    default: return nullptr;
  }
}
