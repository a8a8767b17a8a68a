// Plate solver: time per load combination of one landing plate, with a kept
// and with a fresh factorisation of the stiffness.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "plate/fem_pl.hpp"

namespace {

// A landing 400 x 300 cm on a bed with four anchors and one line load.
void Write_Landing(const std::string& name, int div, double area_load) {
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) return;
  std::fprintf(f, " 1 /\n %f %f %f %d %d /\n %f /\n", 400.0, 300.0, 20.0, div, div, 3000.0);
  std::fprintf(f, " 1 2 /\n %f %f /\n %f %f /\n", 0.0, 150.0, 400.0, 150.0);
  std::fprintf(f, " 0.0 /\n %f %f %f /\n %.6e /\n %.6e /\n", 0.005, -1.0, 0.0, 25e-6, area_load);
  std::fprintf(f, " 0 1 %.6e %.6e %.6e %.6e %.6e %.6e /\n", 0.2, 0.3, 0.0, 0.0, 20.0, 1.0);
  std::fprintf(f, " 4 0 0.0 /\n");
  const double xy[4][2] = {{50, 50}, {350, 50}, {350, 250}, {50, 250}};
  for (const auto& a : xy) {
    std::fprintf(f, " %f %f %f %f %f %f %f %f /\n", a[0], a[1], 500.0, 0.0, 0.0, 0.0, 0.0,
                 0.0);
  }
  std::fprintf(f, " 1 /\n 30 /\n 0.0 /\n");
  std::fclose(f);
}

void Landing(benchmark::State& state, bool keep) {
  const int div = static_cast<int>(state.range(0));
  const std::string stem = "/tmp/plate_bench_" + std::to_string(getpid());
  const std::string name = stem + ".fin";
  Fem_Keep_Factorisation(keep ? 1 : 0);
  const std::int32_t stem_len = static_cast<std::int32_t>(stem.size());
  std::int32_t lc = 0, status = 0;
  double sums[10];
  for (auto _ : state) {
    ++lc;
    Write_Landing(name, div, 0.001 * (1 + lc % 3));
    FEM_PL(name.c_str(), &stem_len, &status, &lc, sums, static_cast<int>(name.size()));
    if (status != 0) state.SkipWithError("solver status");
    if (lc >= 50) lc = 0;  // keeps the result files small
  }
  Fem_Keep_Factorisation(1);
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"}) {
    std::remove((stem + ext).c_str());
  }
}

void BM_PlateLanding_Kept(benchmark::State& state) { Landing(state, true); }
void BM_PlateLanding_Fresh(benchmark::State& state) { Landing(state, false); }

}  // namespace

BENCHMARK(BM_PlateLanding_Kept)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlateLanding_Fresh)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
