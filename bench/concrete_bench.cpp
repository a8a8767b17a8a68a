// Designs per second of a singly reinforced slab strip (b = 1.0 m,
// h = 0.20 m, d = 0.17 m, C25/30, B500).

#include <benchmark/benchmark.h>

#include <initializer_list>

#include "concrete/concrete.hpp"

namespace {

Concrete_Section_Record Bench_Rectangle() {
  Concrete_Section_Record r;
  Init_Section_Record(&r);
  r.concrete.fc = 0.85 * 25000.0 / 1.5;
  r.bottom_layer_depth = 0.17;
  for (Section_Steel_Law* s : {&r.steel_upper, &r.steel_lower, &r.steel_bars}) {
    s->fy_t = s->fy_c = 500000.0 / 1.15;
    s->Es_t = s->Es_c = 2.0e8;
    s->eps_su_t = s->eps_su_c = 0.025;
  }
  return r;
}

void BM_Design_Rectangle(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  Section_Design_Result res{};
  for (auto _ : state) {
    int rc = Design_Section(&r, 0.0, 40.0, 1.0, 0, &res);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(res.area_bottom);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Design_Rectangle);

void BM_Strain_State_Rectangle(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  for (auto _ : state) {
    double et, eb;
    int rc = Solve_Strain_State(&r, areas, depths, 2, -100.0, 30.0, 0, &et, &eb);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(et);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strain_State_Rectangle);

}  // namespace
