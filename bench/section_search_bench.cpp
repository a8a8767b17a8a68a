// Ultimate capacity search on a reinforced rectangle, uniaxial and biaxial.

#include <benchmark/benchmark.h>

#include <cstring>

#include "section/section_search.hpp"

namespace {

// Times two searches on the same rectangle of 0.30 x 0.50 with a bar in each corner: one for the
// ultimate strain plane, one for the plane that belongs to given forces. Each benchmark builds its
// own section, repeats one search with unchanged forces and control values, and frees the section
// at the end. Besides the time, both report the evaluations counted in the result.
Section_Model* Search_Bench_Section() {
  Section_Model* m = New_Section_Model(1, 0);
  Stress_Strain_Law* c = Copy_Stress_Strain_Law(Find_Predefined_Law("B25"));
  Stress_Strain_Law* s = Copy_Stress_Strain_Law(Find_Predefined_Law("BSt 500 SA"));
  Add_Section_Law(m, c);
  Add_Section_Law(m, s);
  const double y[4] = {-0.15, 0.15, 0.15, -0.15}, z[4] = {-0.25, -0.25, 0.25, 0.25};
  Section_Group* g = New_Area_Group(1, c);
  Section_Node* nodes[4];
  for (int i = 0; i < 4; ++i) {
    nodes[i] = New_Section_Node(i + 1, y[i], z[i]);
    Add_Section_Node(m, nodes[i]);
  }
  for (int i = 0; i < 4; ++i) {
    Section_Edge* e = New_Section_Edge(i + 1, nodes[i], nodes[(i + 1) % 4], 0.0);
    Add_Section_Edge(m, e);
    Add_Area_Edge(g, e);
  }
  Add_Section_Group(m, g);
  const double by[4] = {-0.1, 0.1, 0.1, -0.1}, bz[4] = {-0.2, -0.2, 0.2, 0.2};
  for (int i = 0; i < 4; ++i) {
    Section_Node* n = New_Section_Node(10 + i, by[i], bz[i]);
    Add_Section_Node(m, n);
    Section_Group* b = New_Point_Group(2 + i, s);
    Add_Group_Point(b, n, 0.0005);
    Add_Section_Group(m, b);
  }
  return m;
}

void BM_UltimateStrainPlane(benchmark::State& state) {
  Section_Model* m = Search_Bench_Section();
  const double biaxial = static_cast<double>(state.range(0));
  // The argument switches the third force: 0 leaves it at 0 (uniaxial), 1 makes it 40 (biaxial).
  const double F[4] = {-400.0, 100.0, 40.0 * biaxial, 0.0};
  const Solver_Control control = {1e-6, 100};
  Ultimate_Plane_Result U;
  for (auto _ : state) {
    // Clearing the result makes every iteration start from the same state, with nothing left from
    // the search before.
    std::memset(&U, 0, sizeof U);
    benchmark::DoNotOptimize(Calc_Ultimate_Strain_Plane_Unit(m, F, 1.0, &control, &U, 0));
  }
  // Read after the loop, so this is the count of the last search alone, not a sum over the
  // iterations.
  state.counters["evaluations"] = U.evaluations;
  Free_Section_Model(m);
}
BENCHMARK(BM_UltimateStrainPlane)->Arg(0)->Arg(1);

void BM_PlaneForForces(benchmark::State& state) {
  Section_Model* m = Search_Bench_Section();
  // The same forces as the biaxial case above, so the two searches can be compared.
  const double F[4] = {-400.0, 100.0, 40.0, 0.0};
  const Solver_Control control = {1e-6, 100};
  Plane_Search_Result R;
  for (auto _ : state) {
    std::memset(&R, 0, sizeof R);
    benchmark::DoNotOptimize(Calc_Strain_Plane_For_Forces(m, F, 1.0, &control, &R, 0));
  }
  state.counters["evaluations"] = R.evaluations;
  Free_Section_Model(m);
}
BENCHMARK(BM_PlaneForForces);

}  // namespace
