// The member check per member and load case: an HEB300 of the shipped
// catalogue in S235 by EN 1993 with the elastic checks, classification and
// buckling about both axes; once with the profile cached (many load cases
// of one member), once alternating with an IPE200 (every check reads its
// profile again), and with the strain iteration, which needs the
// thick-walled method.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "steel/member_check.hpp"
#include "steel/member_data.hpp"
#include "steel/plastic_limit.hpp"
#include "steel/profile_catalogue.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr std::int32_t kEN[2] = {1, 0};

struct Member {
  Profile_Description d{};
  Profile_Element e{};
  const char* name;
};

Member Catalogue_Member(const char* name, int w0) {
  setenv("DATA", STAIRS_SOURCE_DIR "/data/install", 1);
  Member m{};
  m.name = name;
  float c[kCatalogueValues];
  char code[8];
  m.d.v[3] = Find_Catalogue_Profile(name + 4, c, code);
  m.d.v[1] = 5;  // S235
  const int w[4] = {w0, 1, 7, 0x300};
  for (int i = 0; i < 4; ++i) m.e.v[16 + i] = static_cast<float>(static_cast<std::int64_t>(w[i]) << 16);
  m.e.v[61] = 1, m.e.v[62] = 4, m.e.v[63] = 1, m.e.v[64] = 4;  // buckling lengths 4 m
  return m;
}

double g_U = 0;

void Check(const Member& m, const double* forces, int spatial) {
  double U = 0, U_b = 0;
  const Member_Check_Outputs out{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &U};
  Check_Steel_Member(kEN, forces, &m.d, m.name, &m.e, 1.0, out, 1.1, &U_b, 0, spatial, nullptr, nullptr, nullptr);
  g_U += U + U_b;
}

const double kLoads[4][8] = {{-800, 10, 60, 1, 150, 20, 0, 0},
                             {-400, 0, 120, 0, 250, 0, 0, 0},
                             {-1200, 20, 30, 2, 80, 40, 0, 0},
                             {-100, 0, 200, 0, 300, 10, 0, 0}};

void BM_MemberCheck_Cached(benchmark::State& state) {
  const Member heb = Catalogue_Member("    HEB300", 2);
  Invalidate_Profile_Cache();
  int i = 0;
  for (auto _ : state) Check(heb, kLoads[i++ & 3], 1);
  benchmark::DoNotOptimize(g_U);
  state.counters["checks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemberCheck_Cached);

void BM_MemberCheck_TwoProfiles(benchmark::State& state) {
  const Member heb = Catalogue_Member("    HEB300", 2), ipe = Catalogue_Member("    IPE200", 2);
  Invalidate_Profile_Cache();
  int i = 0;
  for (auto _ : state) {
    Check((i & 1) ? ipe : heb, kLoads[i & 3], 1);
    ++i;
  }
  benchmark::DoNotOptimize(g_U);
  state.counters["checks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemberCheck_TwoProfiles);

// The strain iteration of the plane case; the thick-walled method is
// forced for this benchmark only.
void BM_MemberCheck_StrainIteration(benchmark::State& state) {
  const int forced = Get_DWQB_Force_Thick_Walled();
  Set_DWQB_Force_Thick_Walled(1);
  Invalidate_Profile_Cache();
  Member heb = Catalogue_Member("    HEB300", 4);
  const PLO_Init_Options o{0, 0.001, 150, 0, 0};
  if (Init_DWQB_PLO_Model(&o, &heb.d, &heb.e, heb.name) != 4) state.SkipWithError("strain iteration not marked");
  int i = 0;
  for (auto _ : state) Check(heb, kLoads[i++ & 3], 0);
  benchmark::DoNotOptimize(g_U);
  state.counters["checks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Set_DWQB_Force_Thick_Walled(forced);
  Invalidate_Profile_Cache();
}
BENCHMARK(BM_MemberCheck_StrainIteration);

}  // namespace
