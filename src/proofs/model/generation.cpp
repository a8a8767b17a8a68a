// The load-collective generation: its drivers and the collectives they
// build.

#include "proofs/model/generation.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/progress.hpp"
#include "host/graphics.h"
#include "host/input.h"
#include "proofs/model/generation_cases.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/lkom_tree.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"

// Turns the work state of a generation rule into numbered load collectives held by a hidden proof.
// Do_Generate_Lkoms sets up the tree, the progress display and the run state, then picks a driver
// by combination rule, and the driver makes its passes over the cases. A pass steps from case to
// case, tests the filters, builds a collective from the factor tables and offers it to the tree.
// The current case lives in Proof_Load_Tables itself, so filters and builder read what the
// stepping code wrote last. Esc, the case cap or the collective limit ends a run through false
// returns up to the driver.
Proof_Record Generation_Proof = {};
int32_t N_GENERATED_LKOMS_EXIST = 0;
int32_t Generation_Aborted = 0;
long long Generation_Case_Cap = 100000000LL;
long long Generation_Cases_Visited = 0;
int32_t Generation_Full_Enumeration = 0;
int32_t Proof_Main_Sheet_Open = 0;
int32_t Generation_Progress_X = -1;
int32_t Generation_Progress_Y = 0;

namespace {

// Keys are polled once per this many visited cases, which keeps the keyboard query out of the
// inner loop.
constexpr long long kPoll_Interval = 65536;
constexpr int kEsc = 27;
constexpr long long kMillion = 1000000;
constexpr int kProgress_Font = 4098;

char g_progress_text[160] = "";
bool g_progress_shown = false;
int g_progress_bar = -1;

// Erasing works by drawing the same text at the same spot, so the two position globals must not
// change while a text is shown.
void Progress_Place(int* x, int* y) {
  if (Generation_Progress_X < 1) {
    *x = NPIXEL_X / 2 - 100;
    *y = NPIXEL_Y / 2 + 24;
  } else {
    *x = Generation_Progress_X;
    *y = Generation_Progress_Y - 4;
  }
}

// Draws the shown progress text again in the background colour.
void Erase_Progress_Text() {
  if (!g_progress_shown) return;
  int x = 0, y = 0;
  Progress_Place(&x, &y);
  const int old = pxQFgc();
  Pop_RFont(kProgress_Font);
  pxFgc(GetQMTColor(-1));
  pxText(x, y, g_progress_text, -1);
  Push_RFont();
  pxFgc(old);
  pxFlsh();
  g_progress_shown = false;
}

void Show_Progress_Text(long long millions, int count) {
  // The old text has to go before the buffer is overwritten, because erasing redraws what the
  // buffer holds.
  Erase_Progress_Text();
  std::snprintf(g_progress_text, sizeof g_progress_text,
                "%lld Millionen Fälle untersucht / %d Kollektive gefunden / abbrechen mit [Esc]"_cp,
                millions, count);
  int x = 0, y = 0;
  Progress_Place(&x, &y);
  const int old = pxQFgc();
  Pop_RFont(kProgress_Font);
  pxFgc(BLACK_CI);
  pxText(x, y, g_progress_text, -1);
  Push_RFont();
  pxFgc(old);
  pxFlsh();
  g_progress_shown = true;
}

// False until the first Prepare_Generation_Proof that finds a proof; from then on the record is
// reused and only its collectives are freed.
bool g_generation_proof_ready = false;

// One pass of a driver: its filters and the lead of its collectives.
struct Pass {
  const Proof_Action_Entry* action;  // leading or secondary action, or none
  // In the leading passes this is the position of the action; in the DIN 18800 passes it is 0 for
  // the main combination and 1 for a secondary action. Build_Generated_Collective reads it
  // according to the rule.
  int lead;
  bool secondary;  // F4(a) and F2'(a) in place of F2
  bool leading;    // F5(a)
};

// The state of a run.
struct Run {
  int count = 0;
  int limit = 0;
  // Once set, no further pass starts; Run_Pass tests it first.
  bool ended = false;
  // True until the first collective of the run has been made Current_Collective.
  bool first_built = true;
};

// Tests the case as it now stands in the load tables. A secondary pass compares within a grouping
// only the load cases of its own action and of permanent actions; the other passes compare all
// acting members.
bool Passes_(const Pass& p) {
  if (!Generation_Filter_Imperfections() || !Generation_Filter_Effect_Modes()) return false;
  if (p.secondary)
    return Generation_Filter_Secondary(p.action) && Generation_Filter_Groupings_Secondary(p.action);
  if (!Generation_Filter_Groupings()) return false;
  return !p.leading || Generation_Filter_Leading(p.action);
}

// Counts a visited case; false when the run is to end (Esc or the cap).
bool Visit_(Run& run) {
  ++Generation_Cases_Visited;
  // The case that exceeds the cap is counted but not examined: with a cap of 100 the run ends at
  // the 101st visit and the counter stays at 101.
  if (Generation_Cases_Visited > Generation_Case_Cap) {
    Generation_Aborted = 2;
    Trace_Printf("Lastkollektiv-Generierung nach %lld Fällen abgebrochen\n",
                 Generation_Case_Cap);
    run.ended = true;
    return false;
  }
  if (Proof_Main_Sheet_Open && Generation_Cases_Visited % kMillion == 0)
    Show_Progress_Text(Generation_Cases_Visited / kMillion, run.count);
  if (Generation_Cases_Visited % kPoll_Interval == 0) {
    // Empties the whole key queue, so keys other than Esc are consumed and dropped here.
    while (hitkey() >= 0) {
      if (getkey() == kEsc) {
        Generation_Aborted = 1;
        Trace_Printf("Lastkollektiv-Generierung mit [Esc] abgebrochen\n");
        run.ended = true;
        return false;
      }
    }
  }
  return true;
}

// Builds and offers the collective of the current case; false when the
// run is to end.
bool Accept_(Run& run, const Pass& p) {
  // The number is provisional: when the tree does not take the collective, count stays and the
  // next one is built with the same number.
  Load_Collective_Record* c = Build_Generated_Collective(run.count + 1, p.lead);
  if (!c) {
    run.ended = true;
    return false;
  }
  if (run.first_built) {
    Current_Collective = c;
    run.first_built = false;
  }
  if (RBTreeInsert()) {
    ++run.count;
    // The run may accept one collective more than the limit, so the fraction is held at 1.
    if (g_progress_bar >= 0 && run.limit > 0)
      Update_Progress_Bar(g_progress_bar, std::min(1.0, static_cast<double>(run.count) / run.limit));
  }
  N_GENERATED_LKOMS_EXIST = run.count;
  // The test is greater than, not equal, so that exceeding the limit can be told from just
  // reaching it: with a limit of 50 the run ends at the 51st collective.
  if (run.count > run.limit) {
    run.ended = true;
    return false;
  }
  return true;
}

// A digit of the load-case part: acting load cases that take one state
// together (a grouping binds them), fixed to a state or free.
struct Digit {
  std::vector<int> members;  // load-case positions
  int fixed = 0;             // 0 free, else the state 1 or 2
  int top = 0;               // highest member position: the significance
};

// Finds the representative of a merged set and halves the path on the way, which keeps later
// searches short.
int Find_(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The digits of the current choice of group members and imperfections;
// false when no load-case state can pass the filters of the pass.
bool Digits_(const Pass& p, std::vector<Digit>& digits) {
  // Must mirror the filters in Passes_. Fixing too little only costs visits, because each state is
  // filtered again; fixing too much would lose collectives without any sign.
  digits.clear();
  if (!Generation_Filter_Imperfections()) return false;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  for (int i = 0; i < imps.count; ++i) {
    const Proof_Imperfection_Entry& m = imps.entries[i];
    // The walk over load-case states never changes applied_state, so a conflict here rules out the
    // whole configuration at once.
    if ((m.effect_mode == 1 || m.effect_mode == 2) && m.applied_state != m.effect_mode) return false;
  }
  const bool nonlinear = Generation_Is_Nonlinear();
  const int n = cases.count;
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<int> fixed(static_cast<std::size_t>(n), 0);
  // Gives an open slot its value, or checks a slot that has one: 0 with 2 becomes 2, a further 2
  // is accepted, a 1 then reports a conflict.
  auto fix = [](int& slot, int value) {
    if (slot == 0 || slot == value) {
      slot = value;
      return true;
    }
    return false;
  };
  for (int i = 0; i < n; ++i) {
    const Proof_Load_Case_Entry& c = cases.entries[i];
    // Load cases with a state of 0 or below do not act and get no digit; their state stays as the
    // stepping left it.
    if (c.case_state <= 0) continue;
    if ((c.effect_mode == 1 || c.effect_mode == 2) && !fix(fixed[i], c.effect_mode)) return false;
    // The same condition as Generation_Filter_Secondary, applied in advance: a load case of
    // another, non-permanent action may only act favourably.
    if (p.secondary && c.action_entry && c.action_entry != p.action &&
        c.action_entry->type_code > 1 && !fix(fixed[i], 1))
      return false;
  }
  // Groupings: the members that take part act alike, and like the applied
  // state of their imperfections.
  for (const Generation_List_Item* list : Grouping_Member_Lists) {
    // first is the position of the first acting member, the anchor of the merge; bound is the
    // state demanded by the imperfections of the list, 0 for none.
    int first = -1, bound = 0;
    for (const Generation_List_Item* item = list; item && item->kind != 0; ++item) {
      if (item->kind == 3) {
        if (nonlinear &&
            !fix(bound, static_cast<const Proof_Imperfection_Entry*>(item->object)->applied_state))
          return false;
        continue;
      }
      if (item->kind != 2) continue;
      const auto* c = static_cast<const Proof_Load_Case_Entry*>(item->object);
      if (c->case_state <= 0) continue;
      if (p.secondary && c->action_entry != p.action &&
          !(c->action_entry && c->action_entry->type_code == 1))
        continue;
      const int i = static_cast<int>(c - cases.entries);
      if (first < 0) first = i;
      else parent[Find_(parent, i)] = Find_(parent, first);
    }
    // The demand is stored at the present root. A later list may merge that root below another,
    // but the last loop reads the fixed value of each member, so it is not lost.
    if (first >= 0 && bound && !fix(fixed[Find_(parent, first)], bound)) return false;
  }
  // Join the fixed values of the merged members.
  std::vector<int> digit_of(static_cast<std::size_t>(n), -1);
  // Members of one set share a digit. Their demands are joined here, and two different ones, such
  // as effect modes 1 and 2 within a grouping, leave no valid state.
  for (int i = 0; i < n; ++i) {
    if (cases.entries[i].case_state <= 0) continue;
    const int r = Find_(parent, i);
    if (digit_of[r] < 0) {
      digit_of[r] = static_cast<int>(digits.size());
      digits.emplace_back();
    }
    Digit& d = digits[static_cast<std::size_t>(digit_of[r])];
    d.members.push_back(i);
    // Positions are visited in rising order, so the last assignment is the highest member.
    d.top = i;
    if (fixed[i] && !fix(d.fixed, fixed[i])) return false;
    if (fixed[r] && !fix(d.fixed, fixed[r])) return false;
  }
  // The full counter changes low positions fastest, and its order is decided by the highest
  // position that differs. With the digits {0,3} and {1}, {1} therefore counts first: positions 0,
  // 1, 3 run through 111, 121, 212, 222.
  std::sort(digits.begin(), digits.end(), [](const Digit& a, const Digit& b) { return a.top < b.top; });
  return true;
}

void Set_Digit(const Digit& d, int state) {
  for (int i : d.members) Proof_Load_Tables.load_cases.entries[i].case_state = state;
}

// The load-case states of the current choice, free digits counting in the
// order of the full counter; false when the run ends.
bool Walk_Load_Case_States(Run& run, const Pass& p) {
  std::vector<Digit> digits;
  // No state can pass, so the configuration is skipped without counting a visit and the run goes
  // on.
  if (!Digits_(p, digits)) return true;
  std::vector<const Digit*> free;
  for (const Digit& d : digits) {
    // Free digits start favourable, fixed ones take their state once and are not touched again in
    // this walk.
    Set_Digit(d, d.fixed ? d.fixed : 1);
    if (!d.fixed) free.push_back(&d);
  }
  for (;;) {
    if (!Visit_(run)) return false;
    // Passes_ is still needed here, since Digits_ leaves some conditions open, such as the
    // unfavourable load case that a leading pass can require.
    if (Passes_(p) && !Accept_(run, p)) return false;
    std::size_t k = 0;
    // A binary carry: digits at 2 go back to 1 until one at 1 is found and raised to 2. Three free
    // digits give 8 visits; with no free digit the single state is visited once. One member stands
    // for its digit because all members change together.
    while (k < free.size() &&
           Proof_Load_Tables.load_cases.entries[free[k]->members[0]].case_state == 2) {
      Set_Digit(*free[k], 1);
      ++k;
    }
    if (k == free.size()) return true;
    Set_Digit(*free[k], 2);
  }
}

// One pass over every case; false when the run ends.
bool Run_Pass(Run& run, const Pass& p) {
  if (run.ended) return false;
  if (Generation_Full_Enumeration) {
    for (int more = Next_Generation_Case(1); more; more = Next_Generation_Case(0)) {
      if (!Visit_(run)) return false;
      if (Passes_(p) && !Accept_(run, p)) return false;
    }
    return true;
  }
  // Steps only group members and imperfections; the load-case states within each such choice come
  // from Walk_Load_Case_States.
  for (int more = Next_Generation_Configuration(1); more; more = Next_Generation_Configuration(0))
    if (!Walk_Load_Case_States(run, p)) return false;
  return true;
}

// The main combination runs with lead 0 and takes psi_sub, then each selected action gets a
// secondary pass with lead 1 and psi_dom. The first pass that returns false ends the driver.
void Generate_Din18800(Run& run) {
  if (Generation_Settings.main_combinations && !Run_Pass(run, Pass{nullptr, 0, false, false}))
    return;
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  for (int i = 0; i < actions.count; ++i)
    if (actions.entries[i].selected &&
        !Run_Pass(run, Pass{&actions.entries[i], 1, true, false}))
      return;
}

// Gives Generate_Leading_Combinations, which takes no parameter, access to the run. It points to a
// local of Do_Generate_Lkoms and is null outside a run.
Run* g_run = nullptr;

// A negative position matches no proof and gives the first one too; the result is null only for an
// empty list.
Proof_Record* Proof_At_Or_First(int position) {
  int i = 0;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next, ++i)
    if (i == position) return p;
  return Current_Proofs.first;
}

}  // namespace

void Prepare_Generation_Proof() {
  Proof_Record* proof = Proof_At_Or_First(Generation_Settings.proof_position);
  // With an empty proof list the type of an earlier call stays in place, so Do_Generate_Lkoms
  // tests the list as well as the type.
  if (!proof) return;
  if (!g_generation_proof_ready) {
    Generation_Proof = Proof_Record{};
    std::snprintf(Generation_Proof.name, sizeof Generation_Proof.name, "%s",
                  "<automatisch generiert>");
    Generation_Proof.active = 1;
    g_generation_proof_ready = true;
  } else {
    while (Generation_Proof.first_collective) Free_Load_Collective(Generation_Proof.first_collective);
    Generation_Proof.collective_count = 0;
  }
  // Set on each call, as the type decides between linear and nonlinear calculation and supplies
  // the defaults of the collectives.
  Generation_Proof.type = proof->type;
}

void Get_Load_Case_Factors(int position, double* psi_dom, double* psi_sub, double* gamma_sup,
                           double* gamma_inf) {
  double f[4] = {0, 0, 0, 0};
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Generation_Factor_Row* row = nullptr;
  if (position >= 0 && position < cases.count) {
    // Basis 1 keeps factors per action, so all load cases of an action share one row; otherwise
    // each load case has the row of its own position.
    if (Generation_Settings.basis == 1) {
      const Proof_Action_Entry* a = cases.entries[position].action_entry;
      const Generation_Factor_Table& t = Generation_Factor_Tables[kFactors_Actions];
      if (a && a->index >= 0 && a->index < t.count) row = &t.rows[a->index];
    } else {
      const Generation_Factor_Table& t = Generation_Factor_Tables[kFactors_Load_Cases];
      if (position < t.count) row = &t.rows[position];
    }
  }
  if (row && row->in_use) f[0] = row->psi_dom, f[1] = row->psi_sub, f[2] = row->gamma_sup, f[3] = row->gamma_inf;
  // Each output pointer may be null when the caller does not need that factor.
  if (psi_dom) *psi_dom = f[0];
  if (psi_sub) *psi_sub = f[1];
  if (gamma_sup) *gamma_sup = f[2];
  if (gamma_inf) *gamma_inf = f[3];
}

// Builds from the current states in the load tables and appends nothing to the tree; Accept_ does
// that. A collective without entries is still returned and counted.
Load_Collective_Record* Build_Generated_Collective(int k, int lead) {
  Load_Collective_Record* c = New_Load_Collective(&Generation_Proof);
  if (!c) return nullptr;
  char name[64];
  std::snprintf(name, sizeof name, "Lastkollektiv Auto #%d", k);
  // Pads or cuts the name to 30 characters: "Lastkollektiv Auto #7" has 21 and gets 9 blanks.
  std::snprintf(c->name, sizeof c->name, "%-30.30s", name);
  c->number = k;
  const Proof_Type_Record* type = Generation_Proof.type;
  c->combination_rule[0] = Generation_Combination_Rule_Bit();
  c->combination_rule[1] = type ? type->default_combination_rule : 0;
  c->variant[0] = lead;
  c->variant[1] = 0;
  c->limit_state[0] = Generation_Limit_State_Code();
  c->limit_state[1] = type ? type->default_limit_state : 0;
  c->combination_type[0] = Generation_Combination_Code();
  c->combination_type[1] = type ? type->default_combination_type : 0;
  c->collective_class[0] = Generation_Settings.combination;
  c->collective_class[1] = 0;

  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  // Each load case and each imperfection adds at most one entry, so the sum of both counts is
  // enough room.
  const int room = cases.count + imps.count;
  if (room > 0)
    c->entries = static_cast<Collective_Entry*>(
        std::malloc(sizeof(Collective_Entry) * static_cast<std::size_t>(room)));
  int n = 0;
  if (c->entries) {
    const int rule = Generation_Settings.combination_rule;
    for (int i = 0; i < cases.count; ++i) {
      const Proof_Load_Case_Entry& lc = cases.entries[i];
      if (lc.case_state == 0) continue;
      double psi_dom, psi_sub, gamma_sup, gamma_inf;
      Get_Load_Case_Factors(i, &psi_dom, &psi_sub, &gamma_sup, &gamma_inf);
      // State 2 acts unfavourably and takes the upper partial factor, state 1 the lower one.
      const double gamma = lc.case_state == 2 ? gamma_sup : gamma_inf;
      double psi = 1.0;
      // With gamma 1.5, a load case of the leading action with psi_dom 1.0 enters with 1.5,
      // another with psi_sub 0.7 enters with 1.05. Rule 3 leaves psi at 1.
      if (rule == 0 || rule == 1)
        psi = lc.action_entry && lc.action_entry->index == lead ? psi_dom : psi_sub;
      else if (rule == 2)
        psi = lead == 0 ? psi_sub : psi_dom;
      const double product = psi * gamma;
      // A load case without factors, or with a lower factor of 0, adds nothing and is left out.
      if (product == 0.0) continue;
      c->entries[n++] = Collective_Entry{lc.number, 0, psi, gamma, product};
    }
    if (Generation_Is_Nonlinear()) {
      const Generation_Factor_Table& t = Generation_Factor_Tables[kFactors_Imperfections];
      for (int i = 0; i < imps.count; ++i) {
        const Proof_Imperfection_Entry& m = imps.entries[i];
        if (m.applied_state != 2 || i >= t.count || !t.rows[i].in_use) continue;
        const double gamma = m.sign * t.rows[i].gamma_sup;
        // The negative number tells an imperfection from a load case. The sign goes into the
        // factor: sign -1 and gamma_sup 1.0 give -1.0.
        c->entries[n++] = Collective_Entry{-m.number, 0, 1.0, gamma, gamma};
      }
    }
    // An empty collective has a null entries pointer together with entry_count 0.
    if (n == 0) {
      std::free(c->entries);
      c->entries = nullptr;
    } else if (n < room) {
      // When shrinking fails, the larger block is still valid and stays in use.
      if (void* shrunk = std::realloc(c->entries, sizeof(Collective_Entry) * static_cast<std::size_t>(n)))
        c->entries = static_cast<Collective_Entry*>(shrunk);
    }
  }
  c->entry_count = n;
  ++Generation_Proof.collective_count;
  return c;
}

void Generate_Leading_Combinations() {
  // Does nothing unless called within Do_Generate_Lkoms.
  if (!g_run) return;
  Run& run = *g_run;
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  if (actions.count == 0) return;
  // True when at least one non-permanent action is selected. Only such actions then lead;
  // otherwise each action in the table gets a pass, so permanent actions alone still produce
  // collectives.
  bool any = false;
  for (int i = 0; i < actions.count; ++i)
    any |= actions.entries[i].type_code != 1 && actions.entries[i].selected;
  for (int i = 0; i < actions.count; ++i) {
    const Proof_Action_Entry& a = actions.entries[i];
    if (any && !(a.type_code != 1 && a.selected)) continue;
    // The position i is compared with action_entry->index when psi is chosen, so the index of an
    // action must equal its place in the table.
    if (!Run_Pass(run, Pass{&a, i, false, true})) return;
  }
}

void Do_Generate_Lkoms() {
  Create_Lkom_Tree();
  const int32_t without = Generation_Settings.without_imperfections;
  // Without any imperfection in the tables, a nonlinear calculation would have each case rejected
  // by the imperfection filter. The setting is put back after the run.
  if (Proof_Load_Tables.imperfections.count == 0) Generation_Settings.without_imperfections = 1;
  Generation_Aborted = 0;
  Generation_Cases_Visited = 0;
  N_GENERATED_LKOMS_EXIST = 0;
  Run run;
  run.limit = Proof_Module.generation_limit;
  g_run = &run;
  g_progress_text[0] = '\0';
  g_progress_shown = false;
  g_progress_bar = -1;
  if (Proof_Main_Sheet_Open) {
    g_progress_bar = Generation_Progress_X < 1
                         ? Open_Progress_Bar(NPIXEL_X / 2 - 100, NPIXEL_Y / 2 - 4, 200, 1)
                         : Open_Progress_Bar(Generation_Progress_X, Generation_Progress_Y, 477, 0);
  }
  setMouseCursor(6);
  // Must come before the drivers: it frees the collectives of the last run and sets the type that
  // the filters and steppers ask for.
  Prepare_Generation_Proof();
  if (Current_Proofs.first && Generation_Proof.type) {
    switch (Generation_Settings.combination_rule) {
      case 2: Generate_Din18800(run); break;
      case 3: Run_Pass(run, Pass{nullptr, 0, false, false}); break;
      default: Generate_Leading_Combinations(); break;
    }
  }
  setMouseCursor(0);
  Erase_Progress_Text();
  if (g_progress_bar >= 0) Close_Progress_Bar(g_progress_bar);
  g_progress_bar = -1;
  g_run = nullptr;
  Current_Collective = nullptr;
  Generation_Settings.without_imperfections = without;
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  // Selections hold for one run only; Regenerate_Lkoms is the entry that keeps them.
  for (int i = 0; i < actions.count; ++i) actions.entries[i].selected = 1;
  if (LKOM_RBTree && LKOM_RBTree->n_nodes != N_GENERATED_LKOMS_EXIST)
    std::printf("Do_Generate_Lkoms: LKOM_RBTree->n_nodes [%d] != N_GENERATED_LKOMS_EXIST [%d]",
                LKOM_RBTree->n_nodes, N_GENERATED_LKOMS_EXIST);
  // Only the tree goes; the collectives stay in Generation_Proof for the caller.
  Release_Lkom_Tree();
}

const char* Generation_Progress_Text() { return g_progress_text; }

void Regenerate_Lkoms() {
  Proof_Table<Proof_Action_Entry>& actions = Proof_Load_Tables.actions;
  // Copied beforehand because Do_Generate_Lkoms sets all flags to 1 at its end.
  std::vector<int32_t> selected(static_cast<std::size_t>(std::max(actions.count, 0)));
  for (int i = 0; i < actions.count; ++i) selected[static_cast<std::size_t>(i)] = actions.entries[i].selected;
  Do_Generate_Lkoms();
  for (int i = 0; i < actions.count; ++i) actions.entries[i].selected = selected[static_cast<std::size_t>(i)];
}
