// The thick-walled main calculation of an HEB 300 outline model (h 30,
// b 30, t_w 1.1, t_f 1.9, r1 2.7): per conversion of the outline model and
// per calculation on the built model.

#include <benchmark/benchmark.h>

#include "steel/profile_table.hpp"
#include "steel/table_outlines.hpp"
#include "thickwall/dwqb_calc.hpp"

namespace {

Outline_Model* Heb300() {
  Profile_Table_Record r{};
  r.family = 'D';
  r.kind = 1;
  r.values[0] = 30;
  r.values[1] = 30;
  r.values[2] = 1.1f;
  r.values[3] = 1.9f;
  r.values[26] = 2.7f;
  return Make_Table_Profile_Outline(&r);
}

void BM_OutlineConversion(benchmark::State& state) {
  Outline_Model* m = Heb300();
  for (auto _ : state) benchmark::DoNotOptimize(Build_DWQB_From_Outline_Model(m));
  Free_Outline_Model(m);
}
BENCHMARK(BM_OutlineConversion);

void BM_ThickWalledCalculation(benchmark::State& state) {
  Outline_Model* m = Heb300();
  Build_DWQB_From_Outline_Model(m);
  for (auto _ : state) benchmark::DoNotOptimize(Calc_DWQB_Results());
  Free_Outline_Model(m);
}
BENCHMARK(BM_ThickWalledCalculation);

}  // namespace
