// Force and stiffness integration of a typical reinforced-concrete polygon
// section (a T-shaped concrete area with ten bars) over 10^5 strain planes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "section/section_engine.hpp"
#include "section/section_model.hpp"

namespace {

// Times two integrations over one fixed section, of the forces and of the stiffness, with the same
// strain planes for both. Each benchmark builds the section and the planes before its loop, so
// that this set-up stays out of the measured time. One iteration goes through all the planes and
// adds one value of each result to a sum, which is handed to the benchmark library so that the
// compiler cannot drop the work.
constexpr int kPlanes = 100000;

Section_Model* BuildSection() {
  Section_Model* m = New_Section_Model(1, 0);
  Stress_Strain_Law* conc = Copy_Stress_Strain_Law(Find_Predefined_Law("C30/37"));
  Stress_Strain_Law* steel = Copy_Stress_Strain_Law(Find_Predefined_Law("BSt 500 SA"));
  Add_Section_Law(m, conc);
  Add_Section_Law(m, steel);
  const double y[8] = {-0.15, 0.15, 0.15, 0.5, 0.5, -0.5, -0.5, -0.15};
  const double z[8] = {0.0, 0.0, 0.5, 0.5, 0.65, 0.65, 0.5, 0.5};
  Section_Group* area = New_Area_Group(1, conc);
  Section_Node* nodes[8];
  for (int i = 0; i < 8; ++i) {
    nodes[i] = New_Section_Node(i + 1, y[i], z[i]);
    Add_Section_Node(m, nodes[i]);
  }
  // The modulo closes the outline: the eighth edge runs from nodes[7] back to nodes[0].
  for (int i = 0; i < 8; ++i) {
    Section_Edge* e = New_Section_Edge(i + 1, nodes[i], nodes[(i + 1) % 8], 0.0);
    Add_Section_Edge(m, e);
    Add_Area_Edge(area, e);
  }
  Add_Section_Group(m, area);
  for (int b = 0; b < 10; ++b) {
    // Five bars lie in the web at z = 0.05, five in the flange at z = 0.6, each row symmetric
    // about y = 0: b = 7 gives y = -0.44 + 0.22 * 2 = 0.
    const double by = b < 5 ? -0.11 + 0.055 * b : -0.44 + 0.22 * (b - 5);
    const double bz = b < 5 ? 0.05 : 0.6;
    Section_Node* n = New_Section_Node(100 + b, by, bz);
    Add_Section_Node(m, n);
    Section_Group* g = New_Point_Group(10 + b, steel);
    Add_Group_Point(g, n, 3.14e-4);
    Add_Section_Group(m, g);
  }
  Prepare_Section_Model(m, 0);
  return m;
}

std::vector<Strain_Plane> Planes() {
  std::vector<Strain_Plane> planes(kPlanes);
  for (int i = 0; i < kPlanes; ++i) {
    const double s = static_cast<double>(i) / kPlanes;
    // The three varying components sweep their ranges 7, 13 and 3 times over the set, so that they
    // meet in changing combinations: i = 50000 gives s = 0.5 and the plane (pi, 1, 10, 0).
    planes[i] = Strain_Plane{{std::fmod(7.0 * s, 1.0) * 6.283185307179586, -3.0 + 8.0 * std::fmod(13.0 * s, 1.0),
                              20.0 * std::fmod(3.0 * s, 1.0), 0.0}};
  }
  return planes;
}

void BM_SectionForces(benchmark::State& state) {
  Section_Model* m = BuildSection();
  const std::vector<Strain_Plane> planes = Planes();
  double out[4];
  for (auto _ : state) {
    double sum = 0.0;
    for (const Strain_Plane& p : planes) {
      Calc_Plane_Forces(m, &p, 1.0, out);
      sum += out[0];
    }
    benchmark::DoNotOptimize(sum);
  }
  // Counts planes, not iterations, so the reported rate is per plane.
  state.SetItemsProcessed(state.iterations() * kPlanes);
  Free_Section_Model(m);
}
BENCHMARK(BM_SectionForces)->Unit(benchmark::kMillisecond);

void BM_SectionStiffness(benchmark::State& state) {
  Section_Model* m = BuildSection();
  const std::vector<Strain_Plane> planes = Planes();
  Plane_Forces out;
  for (auto _ : state) {
    double sum = 0.0;
    for (const Strain_Plane& p : planes) {
      Calc_Plane_Stiffness(m, &p, 1.0, &out);
      sum += out.r[1][0];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPlanes);
  Free_Section_Model(m);
}
BENCHMARK(BM_SectionStiffness)->Unit(benchmark::kMillisecond);

}  // namespace
