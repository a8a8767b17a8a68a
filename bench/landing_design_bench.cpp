// The example's landings: the new staircase with the example's riser
// calculated once (flights, landing plates), then the design points of its
// first landing alone, from the internal forces in its result blocks, and
// the plate analysis of all its landings, with the load cases solved once
// and combined or with a solver run per combination; the fold of the first
// landing's node forces into the envelopes, and the landings' part of the
// result document, of the example and of large landings.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/workfiles.hpp"
#include "concrete/concrete.hpp"
#include "config.hpp"
#include "events.hpp"
#include "example_record.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/landing_solve.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

namespace fs = std::filesystem;

struct Example_Landing {
  fs::path dir;
  Example_Record rec;

  // The example, or the staircase `shape` makes of it, calculated once.
  bool Prepare(void (*shape)(Stairs_Record*) = nullptr) {
    dir = fs::temp_directory_path() / ("stairs_landing_bench_" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "out");
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = (dir / "out").string();
    host::SetConfig(c);
    host::ResetEventSource();
    Use_Example_Folder(dir);
    Invalidate_Stairs_Snapshot();
    rec = New_Example_Record();
    if (shape) shape(rec.get());
    return Run_Stairs_Calculation(rec.get(), nullptr, 0, 1) == 0;
  }
  ~Example_Landing() {
    Set_Base_Path("");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_ExampleLanding_DesignPoints(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare()) {
    state.SkipWithError("the example did not calculate");
    return;
  }
  const int points = example.rec->landing_results[0].element_count;
  // What the calculation handed its stages: its checks and the geometry it
  // analysed.
  const Stairs_Calc_Context context{Last_Stairs_Check_Selection(), example.rec->analysed};
  for (auto _ : state) {
    Keep_Strain_States(true);  // no planes kept from the run before
    if (Design_Landing_Plates(example.rec.get(), 0, nullptr, context) != 0) {
      state.SkipWithError("the landing design failed");
      break;
    }
  }
  state.counters["elements"] = points;
}
BENCHMARK(BM_ExampleLanding_DesignPoints)->Unit(benchmark::kMillisecond);

// Argument 1: load cases combined; 0: a solver run per combination.
void BM_ExampleLandings_PlateAnalysis(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare()) {
    state.SkipWithError("the example did not calculate");
    return;
  }
  Stairs_Record* r = example.rec.get();
  const Stairs_Calc_Context context{Last_Stairs_Check_Selection(), r->analysed};
  Set_Landing_Superposition(state.range(0) != 0);
  int runs = 0;
  for (auto _ : state) {
    runs = 0;
    for (int part = 0; part < r->calc_state; ++part) {
      if (Analyse_Landing_Plates(r, part, 1, nullptr, context) != 0) {
        state.SkipWithError("the landing analysis failed");
        break;
      }
      runs += Landing_Solver_Runs();
    }
  }
  Set_Landing_Superposition(true);
  state.counters["solver_runs"] = runs;
}
BENCHMARK(BM_ExampleLandings_PlateAnalysis)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The node forces of every combination of the first landing's ultimate
// check (analysed again with the records keeping them), folded into fresh
// envelopes node by node. Argument 2: the fold of the nodes' run, as the
// analysis folds them; 1: the fold one node at a time; 0: its plain
// reference form.
void BM_ExampleLanding_EnvelopeFold(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare()) {
    state.SkipWithError("the example did not calculate");
    return;
  }
  Stairs_Record* r = example.rec.get();
  r->print_selection_index = kCheckUltimate;
  const Stairs_Calc_Context context{Last_Stairs_Check_Selection(), r->analysed};
  const Landing_Result_Block& block = r->landing_results[0];
  if (Analyse_Landing_Plates(r, 0, 1, nullptr, context) != 0 ||
      block.combination_rows != block.combination_count[kCheckUltimate]) {
    state.SkipWithError("the landing analysis kept no combinations");
    return;
  }
  const int combinations = block.combination_rows;
  auto fold = state.range(0) != 0 ? &Update_Landing_Envelope : &Update_Landing_Envelope_Reference;
  std::vector<double> envelopes(static_cast<std::size_t>(block.node_count) * kLandingEnvelopeValues);
  for (auto _ : state) {
    for (int i = 0; i < block.node_count; ++i)
      Clear_Landing_Envelope(&envelopes[static_cast<std::size_t>(i) * kLandingEnvelopeValues]);
    for (int j = 0; j < combinations; ++j) {
      if (state.range(0) == 2) {
        // The rows of node after node, combinations rows apart.
        Fold_Landing_Envelopes(block.node_count, envelopes.data(),
                               kLandingEnvelopeValues * sizeof(double),
                               &block.nodes[0].combination[j][kNodeCombinationForces],
                               static_cast<std::ptrdiff_t>(combinations) *
                                   std::extent_v<Landing_Node_Combination>);
        continue;
      }
      for (int i = 0; i < block.node_count; ++i) {
        const double* v = &block.nodes[i].combination[j][kNodeCombinationForces];
        fold(&envelopes[static_cast<std::size_t>(i) * kLandingEnvelopeValues], v[0], v[1], v[2],
             v[3], v[4]);
      }
    }
    benchmark::DoNotOptimize(envelopes.data());
  }
  state.counters["folds"] = benchmark::Counter(
      static_cast<double>(combinations) * block.node_count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExampleLanding_EnvelopeFold)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The landings' part of the result document (tables, contour graphics)
// written to a temporary stream.
void BM_ExampleLandings_Document(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare()) {
    state.SkipWithError("the example did not calculate");
    return;
  }
  long bytes = 0;
  for (auto _ : state) {
    std::FILE* f = std::tmpfile();
    if (!f) {
      state.SkipWithError("no temporary stream");
      break;
    }
    Write_Landing_Plate_Results(f, example.rec.get());
    bytes = std::ftell(f);
    std::fclose(f);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExampleLandings_Document)->Unit(benchmark::kMillisecond);

// The largest landing the mesh rules make: one flight on a lower landing of
// 20 x 20 m, 11.5 cm thick (d = 8 cm: 126 x 125 elements, 16 002 nodes),
// calculated and designed. The counters give the bytes a node and an
// element of its records hold (with the combinations they keep) and the
// process's peak resident memory (of the whole run: alone in its process,
// --benchmark_filter=LargeLanding, it is the plate's).
void Large_Landing(Stairs_Record* r) {
  r->flight_count = 1;
  r->stairwell_width = 2000.0;
  r->lower_landing_length = 2000.0;
  r->lower_landing_thickness = 11.5;
  r->lower_landing_cover_top = r->lower_landing_cover_bottom = 3.5;
}

void BM_LargeLanding_Memory(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare(Large_Landing)) {
    state.SkipWithError("the large landing did not calculate");
    return;
  }
  Stairs_Record* r = example.rec.get();
  const Landing_Result_Block& block = r->landing_results[0];
  for (auto _ : state) {
    Invalidate_Stairs_Snapshot();
    if (Run_Stairs_Calculation(r, nullptr, 0, 1) != 0 || !block.analysed) {
      state.SkipWithError("the large landing did not calculate");
      return;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["nx"] = block.nx;
  state.counters["ny"] = block.ny;
  state.counters["nodes"] = block.node_count;
  state.counters["node_bytes"] = static_cast<double>(
      sizeof(Landing_Node_Result) + sizeof(Landing_Node_Combination) * block.combination_rows);
  state.counters["element_bytes"] = static_cast<double>(
      sizeof(Landing_Element_Result) +
      sizeof(Landing_Element_Combination) * block.combination_rows);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LargeLanding_Memory)->Iterations(1)->Unit(benchmark::kSecond);

// The landings' part of the result document of a square lower landing of
// the argument's side (cm), as the large landing above: its minimal check
// tables with the summary's figures each in a check, its contours.
void BM_LargeLanding_Document(benchmark::State& state) {
  static double side = 0.0;
  side = static_cast<double>(state.range(0));
  Example_Landing example;
  if (!example.Prepare([](Stairs_Record* r) {
        Large_Landing(r);
        r->stairwell_width = r->lower_landing_length = side;
      })) {
    state.SkipWithError("the landing did not calculate");
    return;
  }
  const Stairs_Record* r = example.rec.get();
  long bytes = 0;
  for (auto _ : state) {
    std::FILE* f = std::tmpfile();
    if (!f) {
      state.SkipWithError("no temporary stream");
      break;
    }
    Write_Landing_Plate_Results(f, r);
    bytes = std::ftell(f);
    std::fclose(f);
  }
  state.counters["elements"] = r->landing_results[0].element_count;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LargeLanding_Document)->Arg(2000)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
