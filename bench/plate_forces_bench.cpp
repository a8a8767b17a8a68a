// The plate-force kernels as the loads of one design point call them: the
// same reinforcement directions for every load, other moments each time.

#include <benchmark/benchmark.h>

#include "rcdesign/plate_forces.hpp"

namespace {

// Argument: the angle between the directions (90 an orthogonal net).
void BM_Net_Forces_Baumann_Of_A_Point(benchmark::State& state) {
  const double a2 = static_cast<double>(state.range(0));
  constexpr int kLoads = 24;
  for (auto _ : state) {
    for (int i = 0; i < kLoads; ++i) {
      double p1, p2, n1, n2, cp, cn;
      Calc_Net_Forces_Baumann(20.0 + i, 10.0 - 0.5 * i, 5.0 + 0.25 * i, 0.0, a2, &p1, &p2, &n1,
                              &n2, &cp, &cn, 1);
      benchmark::DoNotOptimize(p1);
      benchmark::DoNotOptimize(cn);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_Net_Forces_Baumann_Of_A_Point)->Arg(90)->Arg(60);

// The normal force and the moment of a load in the direction of its shear.
void BM_Membrane_Force_Pairs(benchmark::State& state) {
  constexpr int kLoads = 24;
  for (auto _ : state) {
    for (int i = 0; i < kLoads; ++i) {
      const double angle = 10.0 * i;
      double n, m;
      Transform_Membrane_Forces(&n, 40.0 + i, 20.0, 5.0, angle);
      Transform_Membrane_Forces(&m, 12.0, 8.0 - i, 2.0, angle);
      benchmark::DoNotOptimize(n);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_Membrane_Force_Pairs);

}  // namespace
