#include "loads/model/load_proof_hooks.hpp"

namespace {

// Constant-initialised, so proof management may install its calls before main.
Load_Proof_Hooks g_hooks{};

}  // namespace

void Set_Load_Proof_Hooks(const Load_Proof_Hooks& hooks) { g_hooks = hooks; }
const Load_Proof_Hooks& Get_Load_Proof_Hooks() { return g_hooks; }

int Load_Proof_Count() { return g_hooks.count_proofs ? g_hooks.count_proofs() : 0; }
int Load_Snow_Above_1000m() { return g_hooks.snow_above_1000m ? g_hooks.snow_above_1000m() : 0; }
