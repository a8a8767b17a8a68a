// Narrow hinged landings, designed with their document as a user starts the
// design: the calculation from the start and the whole result document,
// headless. Argument: the staircase (0: one flight 0.90 m wide on a lower
// landing of 0.90 x 6.00 m; 1: two flights 0.60 m wide side by side in a
// stairwell of 1.20 m, every landing 1.20 m wide; 2: one flight on a lower
// landing of 1.50 x 3.00 m). The counters give the mesh of the longest
// landing, the elements of every landing, the pages of the document and the
// process's peak resident memory (of the whole run: alone in its process,
// --benchmark_filter='NarrowLanding.*/0$', it is that staircase's). The
// instructions of one design, repeatably: under valgrind --tool=callgrind
// with --toggle-collect='*Design_And_Write_Document_To*', one iteration
// (--benchmark_min_time=0) of one staircase.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "example_host.hpp"
#include "example_record.hpp"
#include "host/layout.h"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

namespace fs = std::filesystem;

void Narrow_Staircase(Stairs_Record* r, int which) {
  r->foot_connection = r->head_connection = r->intermediate_connection = 0;  // hinged
  switch (which) {
    case 0:
      r->flight_count = 1;
      r->stairwell_width = 90.0;
      r->flight_width = 90.0;
      r->lower_landing_length = 600.0;
      break;
    case 1:
      r->flight_count = 2;
      r->stairwell_width = 120.0;
      r->flight_width = 60.0;
      break;
    default:
      r->flight_count = 1;
      r->stairwell_width = 150.0;
      r->flight_width = 150.0;
      r->lower_landing_length = 300.0;
      break;
  }
}

struct Narrow_Example {
  Example_Record rec;  // goes after the host has stopped
  Example_Host host;

  bool Prepare(int which) {
    if (!host.Start("stairs_narrow_bench_", host::Mode::Headless)) return false;
    rec = New_Example_Record();
    Narrow_Staircase(rec.get(), which);
    return true;
  }
  std::string Document() const { return host.Document(); }
  bool Design() {
    Invalidate_Stairs_Snapshot();
    return Design_And_Write_Document_To(rec.get(), 0, 1, Document().c_str(), nullptr) == 0;
  }
};

void BM_NarrowLanding_Design(benchmark::State& state) {
  Narrow_Example example;
  if (!example.Prepare(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the host did not start");
    return;
  }
  for (auto _ : state) {
    if (!example.Design()) {
      state.SkipWithError("the staircase was not designed");
      return;
    }
  }
  const Stairs_Record* r = example.rec.get();
  int elements = 0, longest = -1;
  for (int k = 0; k < r->landing_result_count; ++k) {
    const Landing_Result_Block& b = r->landing_results[k];
    if (!b.analysed) continue;
    elements += b.nx * b.ny;
    if (longest < 0 || b.ny > r->landing_results[longest].ny) longest = k;
  }
  if (longest < 0) {
    state.SkipWithError("no landing analysed");
    return;
  }
  std::ifstream in(example.Document(), std::ios::binary);
  const std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string pdf = (example.host.dir / "out/document.pdf").string();
  int pages = 0;
  if (doc.empty() || UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages) < 0) {
    state.SkipWithError("the document was not rendered");
    return;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["nx"] = r->landing_results[longest].nx;
  state.counters["ny"] = r->landing_results[longest].ny;
  state.counters["elements"] = elements;
  state.counters["pages"] = pages;
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_NarrowLanding_Design)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
