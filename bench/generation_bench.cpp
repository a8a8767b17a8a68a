// Load-collective generation: the walk over the free load-case states
// against the full counter, on one permanent action with 3 load cases and
// three variable actions with 4 each, Eurocode ultimate limit state, the
// leading-action driver.

#include <benchmark/benchmark.h>

#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"

namespace {

// The proof made in Build_Model keeps a pointer to this record, so it has static storage and
// outlives the call.
Proof_Type_Record g_type{};

// The model; variable load cases in effect mode `variable_mode`.
void Build_Model(int variable_mode) {
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, so each build starts from emptied proofs and reset tables.
  Free_All_Proofs();
  Reset_Proof_Module();
  Reset_Factor_Tables();
  Proof_Module.generation_limit = 1000000000;
  g_type = Proof_Type_Record{};
  g_type.calculation = 1;
  g_type.default_combination_rule = 2;
  g_type.default_limit_state = 1;
  g_type.default_combination_type = 2;
  g_type.characteristic_factor = 1.0;
  Proof_Record* proof = New_Proof();
  proof->type = &g_type;
  Init_Proof_Action_Table(4);
  Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
  for (int a = 2; a <= 4; ++a) Add_Proof_Action(a, nullptr, 2, 0, 0, 2, 0);
  Init_Proof_Folder_Table(0);
  // 15 = 3 permanent load cases + 3 variable actions x 4.
  Init_Proof_Load_Case_Table(15);
  for (int k = 1; k <= 3; ++k) Add_Proof_Load_Case(10 + k, nullptr, 0, 0);
  // Here a is the action's index from zero (0 is the permanent one), while the tens of the load
  // case number carry a + 1: a = 2, k = 3 gives number 33.
  for (int a = 1; a <= 3; ++a)
    for (int k = 1; k <= 4; ++k) Add_Proof_Load_Case(10 * (a + 1) + k, nullptr, a, 0);
  Init_Proof_Imperfection_Table(0);
  Finish_Proof_Load_Tables();
  Build_Generation_Factor_Tables();
  Load_Generation_Rule(nullptr);
  // Entries 0 to 2 belong to the permanent action and keep their mode; 3 to 14 are the twelve
  // variable load cases.
  for (int i = 3; i < 15; ++i) Proof_Load_Tables.load_cases.entries[i].effect_mode = variable_mode;
  Generation_Settings.proof_position = 0;
  Generation_Settings.combination_rule = 1;
  Generation_Settings.limit_state = 0;
  Generation_Settings.combination = 0;
  Generation_Settings.leading_unfavourable = 1;
  Generation_Settings.factorisation = 1;
  Generation_Settings.design_situation = 0;
  Compute_Standard_Generation_Factors();
}

// Arguments: full counter (0, 1), effect mode of the variable load cases.
void BM_Generation(benchmark::State& state) {
  Build_Model(static_cast<int>(state.range(1)));
  // A global switch, set back to 0 after the loop so that it does not leak into a later run.
  Generation_Full_Enumeration = static_cast<int32_t>(state.range(0));
  long long visited = 0;
  for (auto _ : state) {
    // Selects every action except those of type code 1, anew before each generation and within the
    // measured time.
    for (int i = 0; i < Proof_Load_Tables.actions.count; ++i)
      Proof_Load_Tables.actions.entries[i].selected = Proof_Load_Tables.actions.entries[i].type_code != 1;
    Do_Generate_Lkoms();
    visited += Generation_Cases_Visited;
    benchmark::DoNotOptimize(N_GENERATED_LKOMS_EXIST);
  }
  state.counters["collectives"] = N_GENERATED_LKOMS_EXIST;
  // Visited cases are summed over all iterations and kIsRate divides them by the elapsed time,
  // giving cases per second; "collectives" is the count left by the last generation.
  state.counters["cases"] = benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
  Prepare_Generation_Proof();
  Generation_Full_Enumeration = 0;
  Free_Generation_Work_State();
  Free_Proof_Load_Tables();
  Free_All_Proofs();
}

}  // namespace

// Each mode runs the walk, then the full counter, so the rows to compare stand together.
BENCHMARK(BM_Generation)
    ->ArgNames({"full", "mode"})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);
