// Plate solver: time per load combination of one landing plate, with a kept
// and with a fresh factorisation of the stiffness, and with a new mesh file
// for every combination; the node recovery of one
// combination; the factorisation of a profile of a landing's size alone,
// and of plates up to the 20 x 20 m landing at d 8 cm (126 x 125).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plate/fem_pl.hpp"
#include "plate/fem_work.hpp"
#include "plate/skyline.hpp"
#include "plate/plate_results.hpp"
#include "plate/plate_profile.hpp"

namespace {

// A landing 400 x 300 cm on a bed with four anchors and one line load.
void Write_Landing(const std::string& name, int div_x, int div_y, double area_load) {
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) return;
  std::fprintf(f, " 1 /\n %f %f %f %d %d /\n %f /\n", 400.0, 300.0, 20.0, div_x, div_y,
               3000.0);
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

// Solves one input per iteration, written anew with the load combination
// number, with a kept or a fresh factorisation.
template <typename Write_Input>
void Solve_Each_Combination(benchmark::State& state, const std::string& stem, bool keep,
                            Write_Input write) {
  const std::string name = stem + ".fin";
  Fem_Keep_Factorisation(keep ? 1 : 0);
  Fem_Keep_Results(0);  // every iteration solves
  const std::int32_t stem_len = static_cast<std::int32_t>(stem.size());
  std::int32_t lc = 0, status = 0;
  double sums[10];
  for (auto _ : state) {
    ++lc;
    write(name, lc);
    FEM_PL(name.c_str(), &stem_len, &status, &lc, sums, static_cast<int>(name.size()));
    if (status != 0) state.SkipWithError("solver status");
    if (lc >= 50) lc = 0;  // keeps the result files small
  }
  Fem_Keep_Factorisation(1);
  Fem_Keep_Results(1);
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"}) {
    std::remove((stem + ext).c_str());
  }
}

void Landing(benchmark::State& state, bool keep, int div_x, int div_y) {
  Solve_Each_Combination(state, "/tmp/plate_bench_" + std::to_string(getpid()), keep,
                         [div_x, div_y](const std::string& name, int lc) {
                           Write_Landing(name, div_x, div_y, 0.001 * (1 + lc % 3));
                         });
}

void Landing(benchmark::State& state, bool keep) {
  const int div = static_cast<int>(state.range(0));
  Landing(state, keep, div, div);
}

// The landing plate of the shipped example: 290 x 160 x 18 cm on an elastic
// bed, 18 x 20 elements, 59 point anchors holding three edges, two line
// loads; the load combinations differ in the area load and the line loads.
// With `moving`, the first load's nodes lie 1 cm further on in every other
// combination: the solver writes its mesh file anew each time.
void Write_Example_Landing(const std::string& name, int combination, bool moving = false) {
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) return;
  std::fprintf(f, " 1 /\n 290 160 18 18 20 /\n 2666.2629118090313 /\n 2 4 /\n");
  const double shift = moving && combination % 2 != 0 ? 1.0 : 0.0;
  for (double x : {16.111111111111111 + shift, 98.888888888888886 + shift, 131.11111111111111,
                   273.88888888888891})
    std::fprintf(f, " %.17g 160 /\n", x);
  const double area[3] = {0.00020250000000000004, 0.00065250000000000009, 0.00042750000000000004};
  const double line[3] = {0.0, 0.33437939185523602, 0.16718969592761801};
  const int k = combination % 3;
  std::fprintf(f, " 0 /\n 0 -1 0 /\n 3.375e-05 /\n %.17g /\n", area[k]);
  std::fprintf(f, " 0 1 %.17g %.17g %.17g %.17g 0 0 /\n", line[k], line[k], 41.0 * line[k],
               41.0 * line[k]);
  std::fprintf(f, " 2 3 %.17g %.17g 0 0 0 0 /\n", line[2 - k], line[2 - k]);
  std::fprintf(f, " 59 0 0 /\n");
  for (int j = 0; j <= 20; ++j) std::fprintf(f, " 0 %d -1 0 0 0 -1 0 /\n", 8 * j);
  for (int i = 1; i <= 18; ++i) std::fprintf(f, " %.17g 0 -1 0 0 0 -1 0 /\n", i * 290.0 / 18);
  for (int j = 1; j <= 20; ++j) std::fprintf(f, " 290 %d -1 0 0 0 -1 0 /\n", 8 * j);
  std::fprintf(f, " 1 /\n 1 /\n 0 /\n");
  std::fclose(f);
}

// One solve per load combination, as the landing analysis calls the solver
// (50 combinations, about as many as a landing of the example).
void Example_Landing(benchmark::State& state, bool keep) {
  Solve_Each_Combination(state, "/tmp/plate_bench_example_" + std::to_string(getpid()), keep,
                         [](const std::string& name, int lc) {
                           Write_Example_Landing(name, lc);
                         });
}

void BM_ExampleLanding_Kept(benchmark::State& state) { Example_Landing(state, true); }
// Every combination with a mesh file of its own (the load nodes moved).
void BM_ExampleLanding_NewMeshFile(benchmark::State& state) {
  Solve_Each_Combination(state, "/tmp/plate_bench_mesh_" + std::to_string(getpid()), true,
                         [](const std::string& name, int lc) {
                           Write_Example_Landing(name, lc, true);
                         });
}
void BM_ExampleLanding_Fresh(benchmark::State& state) { Example_Landing(state, false); }

void BM_PlateLanding_Kept(benchmark::State& state) { Landing(state, true); }
void BM_PlateLanding_Fresh(benchmark::State& state) { Landing(state, false); }
// A whole solve on the mesh of the 20 x 20 m landing at d 8 cm, for its
// time and (under /usr/bin/time -v, this benchmark alone) its memory.
void BM_PlateLanding_Fresh_126x125(benchmark::State& state) { Landing(state, false, 126, 125); }

// The node recovery of one combination on a landing's mesh (18 x 20
// elements, the nodes a little off the grid): the patch fit of every node
// per combination, against the plan made once for the mesh and applied.
struct Recovery_Mesh {
  std::vector<double> x, y, cx, cy, values;
  std::vector<int32_t> conn;
  int nodes = 0, elements = 0;
  Recovery_Mesh(int nx, int ny) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i)
        x.push_back(16.0 * i + 0.3 * ((i * 7 + j * 3) % 5)), y.push_back(8.0 * j);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int32_t n = j * (nx + 1) + i;
        conn.insert(conn.end(), {n, n + 1, n + nx + 2, n + nx + 1});
        cx.push_back(0.25 * (x[n] + x[n + 1] + x[n + nx + 2] + x[n + nx + 1]));
        cy.push_back(8.0 * j + 4.0);
        for (int c = 0; c < 3; ++c) values.push_back(std::sin(0.1 * (i + 3 * c)) * (j + 1));
      }
    nodes = (nx + 1) * (ny + 1);
    elements = nx * ny;
  }
};

void BM_NodeRecovery_FitPerCombination(benchmark::State& state) {
  const Recovery_Mesh m(18, 20);
  std::vector<double> out(3 * static_cast<std::size_t>(m.nodes));
  for (auto _ : state) {
    Recover_Node_Values(m.nodes, m.x.data(), m.y.data(), m.elements, m.conn.data(), m.cx.data(),
                        m.cy.data(), m.values.data(), 3, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_NodeRecovery_PlannedOnce(benchmark::State& state) {
  const Recovery_Mesh m(18, 20);
  std::vector<double> out(3 * static_cast<std::size_t>(m.nodes)), scratch;
  Node_Recovery_Plan plan;
  Plan_Node_Recovery(&plan, m.nodes, m.x.data(), m.y.data(), m.elements, m.conn.data(),
                     m.cx.data(), m.cy.data());
  for (auto _ : state) {
    Apply_Node_Recovery(plan, m.values.data(), 3, out.data(), &scratch);
    benchmark::DoNotOptimize(out.data());
  }
}
// The factorisation of the stiffness profile of an 18 x 20 element plate
// (three unknowns per node, the columns reaching back two node rows), as
// the linear landing's first solve makes it.
void BM_Skyline_Factorise(benchmark::State& state) {
  constexpr int kNodesAcross = 21, kEquations = 3 * kNodesAcross * 19;
  std::vector<std::int32_t> maxa(kEquations + 2);
  maxa[1] = 1;
  for (int j = 1; j <= kEquations; ++j)
    maxa[j + 1] = maxa[j] + 1 + std::min(j - 1, 3 * (kNodesAcross + 2) - 1 - (j - 1) % 3);
  const int nwk = maxa[kEquations + 1] - 1;
  std::vector<double> profile(static_cast<std::size_t>(nwk));
  for (int j = 1; j <= kEquations; ++j) {
    profile[maxa[j] - 1] = 1000.0 + j % 7;
    for (int k = maxa[j] + 1; k < maxa[j + 1]; ++k) profile[k - 1] = std::sin(0.37 * k);
  }
  std::vector<double> area(static_cast<std::size_t>(nwk) + kEquations + 8);
  const std::int32_t ka = 1, km = 2 * (nwk + 1) + 1, nn = kEquations, keep_going = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
    std::copy(profile.begin(), profile.end(), area.begin());
    for (int j = 1; j <= kEquations + 1; ++j) fem::IA(km + j - 1) = maxa[j];
    state.ResumeTiming();
    std::int32_t singular = 0;
    Skyline_Factorise(ka, km, nn, keep_going, singular);
    if (singular != 0) state.SkipWithError("singular profile");
  }
  Fem_Bind_Work_Area(nullptr, 0);
  state.counters["profile"] = nwk;
}
BENCHMARK(BM_Skyline_Factorise)->Unit(benchmark::kMillisecond);

// The factorisation of the stiffness of a plate nx x ny as the solver
// assembles it, its deflections held along the edges.
void BM_Plate_Factorise(benchmark::State& state) {
  const Plate_Profile p = Make_Plate_Profile(static_cast<std::int32_t>(state.range(0)),
                                             static_cast<std::int32_t>(state.range(1)));
  std::vector<double> area = p.Work_Area(0);
  const std::int32_t ka = 1, km = p.Maxa_Position(0), nn = p.equations, keep_going = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.Fill(area, 0);
    Fem_Bind_Work_Area(area.data(), static_cast<std::int64_t>(area.size()));
    state.ResumeTiming();
    std::int32_t singular = 0;
    Skyline_Factorise(ka, km, nn, keep_going, singular);
    if (singular != 0) state.SkipWithError("singular profile");
  }
  Fem_Bind_Work_Area(nullptr, 0);
  state.counters["profile"] = p.length;
}
BENCHMARK(BM_Plate_Factorise)
    ->Args({40, 40})
    ->Args({80, 80})
    ->Args({126, 125})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_NodeRecovery_FitPerCombination)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeRecovery_PlannedOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK(BM_ExampleLanding_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExampleLanding_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExampleLanding_NewMeshFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlateLanding_Kept)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlateLanding_Fresh)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlateLanding_Fresh_126x125)->Unit(benchmark::kMillisecond);
