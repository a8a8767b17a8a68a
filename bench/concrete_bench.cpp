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

// Two free layers on a section with two single bars without area, as the
// standard sections carry them: argument 0 the design made once, without
// the bars; 1 with them and again without them (the reference).
void BM_Design_Rectangle_Empty_Single_Bars(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  r.single_bar_count = 2;
  r.single_bar_area[0] = r.single_bar_area[1] = 0.0;
  r.single_bar_depth[0] = 0.17;
  r.single_bar_depth[1] = 0.03;
  Design_Empty_Single_Bars_Twice(state.range(0) != 0);
  Section_Design_Result res{};
  for (auto _ : state) {
    int rc = Design_Section(&r, 0.0, 40.0, 1.0, 0, &res);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(res.area_bottom);
  }
  Design_Empty_Single_Bars_Twice(false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Design_Rectangle_Empty_Single_Bars)->Arg(0)->Arg(1);

// The forces and the tangent of a plane of the section the checks solve:
// two bars and two single bars without area.
void BM_Section_Forces_And_Tangent_Of_A_Check(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  r.single_bar_count = 2;
  r.single_bar_area[0] = r.single_bar_area[1] = 0.0;
  r.single_bar_depth[0] = 0.17;
  r.single_bar_depth[1] = 0.03;
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.17, 0.03};
  for (auto _ : state) {
    double N, M, d[2][2];
    Calc_Section_Forces(&r, areas, depths, 2, -0.0012, 0.0015, 0, &N, &M);
    Calc_Section_Tangent(&r, areas, depths, 2, -0.0012, 0.0015, 0, d);
    benchmark::DoNotOptimize(N);
    benchmark::DoNotOptimize(d[1][1]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Section_Forces_And_Tangent_Of_A_Check);

// A record for strain-state solves as every crack and stress check makes
// one: set up and shaped.
void BM_Init_Section_Record_For_Solves(benchmark::State& state) {
  Concrete_Section_Record r;
  for (auto _ : state) {
    Init_Section_Record_For_Solves(&r);
    Build_T_Section(&r, 0.5, 0.15, 1.2, 0.3);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Init_Section_Record_For_Solves);

// A repeated design answered from the kept designs: the compare of the
// record's content and the restore of what the design leaves behind.
void BM_Design_Rectangle_Kept(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  r.single_bar_count = 2;
  r.single_bar_area[0] = r.single_bar_area[1] = 1e-4;
  r.single_bar_depth[0] = 0.17;
  r.single_bar_depth[1] = 0.03;
  Section_Design_Result res{};
  Keep_Section_Designs(true);
  Design_Section(&r, 0.0, 40.0, 1.0, 0, &res);
  for (auto _ : state) {
    int rc = Design_Section(&r, 0.0, 40.0, 1.0, 0, &res);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(res.area_bottom);
  }
  Keep_Section_Designs(false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Design_Rectangle_Kept);

// The strip design of two layers alone, for a plane of each kind: argument
// 0 the steel at its limit strain, 1 the concrete at its limit, 2 both with
// a compression couple.
void BM_Strip_Design_Rectangle(benchmark::State& state) {
  const Concrete_Section_Record r = Bench_Rectangle();
  Strip_Model model{};
  model.count = 1;
  model.total_depth = r.total_depth;
  model.z_bottom[0] = r.total_depth;
  model.width_intercept[0] = 1.0;
  model.reference_axis = r.reference_axis;
  model.fc = r.concrete.fc;
  auto stack = [](double depth, const Section_Steel_Law& l) {
    Layer_Stack st{};
    st.count = 1;
    st.depth[0] = depth;
    st.max_area[0] = 7853980.0;
    st.fy_t = st.fy_c = l.fy_t;
    st.Es_t = st.Es_c = l.Es_t / 1000.0;
    st.k_t = st.k_c = l.k_t;
    return st;
  };
  Layer_Stack up = stack(r.top_layer_depth, r.steel_upper);
  Layer_Stack lo = stack(r.bottom_layer_depth, r.steel_lower);
  Strip_Limit_Strains lim{};
  lim.eps_cu = 1000.0 * r.concrete.eps_cu;
  lim.eps_c2 = 1000.0 * r.concrete.eps_c2;
  lim.eps_su_t = 1000.0 * r.steel_lower.eps_su_t;
  lim.eps_aux = 1000.0 * r.steel_lower.eps_aux;
  lim.eps_su_c = 1000.0 * r.steel_upper.eps_su_c;
  const double moments[3] = {20.0, 60.0, 140.0};
  const double N = state.range(0) == 1 ? -100.0 : 0.0;
  const double M = moments[state.range(0)];
  Strip_Design_Result res{};
  for (auto _ : state) {
    int rc = Design_Strip_Model(&model, &up, &lo, &lim, &r.concrete, &r.steel_upper,
                                &r.steel_lower, 1, N, M, 1.0, 0, nullptr, nullptr, &res);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(res.area_lower[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strip_Design_Rectangle)->DenseRange(0, 2);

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

// Solves as the landings make them: each load new (no kept plane answers),
// Newton's method from the plane of the solve before where that is nearer.
void BM_Strain_State_Neighbour_Starts(benchmark::State& state) {
  Concrete_Section_Record r = Bench_Rectangle();
  const double areas[2] = {5e-4, 5e-4};
  const double depths[2] = {0.03, 0.17};
  Keep_Strain_States(true);
  Start_Strain_States_From_Neighbours(true);
  long i = 0;
  for (auto _ : state) {
    double et, eb;
    const double M = 30.0 + 1e-6 * static_cast<double>(i++ % 4000000);
    int rc = Solve_Strain_State(&r, areas, depths, 2, -100.0, M, 0, &et, &eb);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(et);
  }
  Start_Strain_States_From_Neighbours(false);
  Keep_Strain_States(true);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strain_State_Neighbour_Starts);

}  // namespace
