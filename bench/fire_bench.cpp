// The heat conduction of one section, the expensive step of the fire design:
// a 30 x 50 cm rectangle on four faces for 90 minutes on the grids of 12, 24
// and 36 divisions, and the slab strip of 0.5 cm cells heated from one face;
// the fire analysis of that rectangle with the profile cache cleared and
// with a cache hit.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "concrete/fire.hpp"

namespace {

// The wait box goes to a headless transcript in a folder of its own.
void Headless_Host() {
  static const bool done = [] {
    char dir[] = "/tmp/fire_bench_XXXXXX";
    const char* made = mkdtemp(dir);
    setenv("HOST_MODE", "headless", 1);
    if (made) setenv("HOST_OUT", made, 1);
    return true;
  }();
  (void)done;
}

Heat_Record Record(double b, double h, std::uint32_t ny, std::uint32_t nz, std::uint32_t mask) {
  Heat_Record r{};
  Init_Heat_Record(&r);
  r.section_type = 0;
  r.b1 = b;
  r.h1 = h;
  r.n_y = ny;
  r.n_z = nz;
  r.exposure_mask = mask;
  r.aggregate = 0;
  r.code_set = 0;
  r.conductivity_limit = 0;
  r.conductivity_mode = 1;
  r.duration = 90;
  return r;
}

void Run(benchmark::State& state, Heat_Record proto) {
  Headless_Host();
  Heat_Statistics stats{};
  for (auto _ : state) {
    Heat_Record r = proto;
    r.field = Temperature_Field{};
    if (Calc_Temperature_Field(&r) != 1) {
      state.SkipWithError("heat conduction failed");
      break;
    }
    benchmark::DoNotOptimize(r.field.nodes);
    stats = Last_Heat_Statistics();
    Reset_Temperature_Field(&r.field);
  }
  state.counters["steps"] = static_cast<double>(stats.steps);
  state.counters["node_iterations"] = static_cast<double>(stats.iterations);
}

void BM_RectangleFourFaces(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  Run(state, Record(30, 50, n, n, 15));
}
BENCHMARK(BM_RectangleFourFaces)->Arg(12)->Arg(24)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_SlabStrip(benchmark::State& state) { Run(state, Record(20, 10, 40, 20, kExposeLowY)); }
BENCHMARK(BM_SlabStrip)->Unit(benchmark::kMillisecond);

Fire_Record Analysis_Record() {
  Fire_Record r{};
  r.section_type = 0;
  r.exposure_mask = 15;
  r.fire_duration = 90;
  r.zone_count = 3;
  r.d[0] = 30;
  r.d[1] = 50;
  r.moisture = 1.5;
  r.density = 2300;
  r.convection = 25;
  r.emissivity = 0.7;
  r.conductivity_mode = 1;
  r.field.state = static_cast<std::uint32_t>(-1);
  return r;
}

void Analyse(benchmark::State& state, bool cleared) {
  Headless_Host();
  Clear_Temperature_Profile_Cache();
  for (auto _ : state) {
    if (cleared) Clear_Temperature_Profile_Cache();
    Fire_Record r = Analysis_Record();
    if (Run_Fire_Analysis(&r) != 1) {
      state.SkipWithError("fire analysis failed");
      break;
    }
    benchmark::DoNotOptimize(r.a_z);
    Reset_Fire_Record(&r);
  }
  Clear_Temperature_Profile_Cache();
}

void BM_FireAnalysisComputed(benchmark::State& state) { Analyse(state, true); }
BENCHMARK(BM_FireAnalysisComputed)->Unit(benchmark::kMillisecond);

void BM_FireAnalysisCached(benchmark::State& state) { Analyse(state, false); }
BENCHMARK(BM_FireAnalysisCached)->Unit(benchmark::kMicrosecond);

}  // namespace
