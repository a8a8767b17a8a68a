// Plate parts, line sections, the client table, profile keys and the
// results at points of a computed section.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/memory.hpp"
#include "small_models.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

constexpr std::uint32_t kThick = kProfileThickWalled;

int Calculate(void (*fn)(), std::uint32_t flags) {
  Reset_Profile_Record();
  Current_Profile().flags = flags;
  fn();
  return Calc_DWQB_Results();
}

// Two strips of length 10 meeting at node 2 with a kink of `degrees`.
void Kinked(double degrees) {
  Reset_Profile_Record();
  const double a = degrees * M_PI / 180;
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  New_DWQB_Node(3, 10 + 10 * std::cos(a), 10 * std::sin(a));
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
}

}  // namespace

TEST(DwqbPlateParts, ChainsThroughStraightJoints) {
  struct Case {
    double degrees;
    int chains;
  };
  for (const Case& c : {Case{4, 1}, Case{6, 2}}) {
    SCOPED_TRACE(c.degrees);
    Kinked(c.degrees);
    ASSERT_EQ(Calc_DWQB_Results(), 0);
    EXPECT_EQ(Calc_Plate_Parts(0, 0), c.chains);
  }
  // one chain of both strips: free at both ends, c = 20, t = 1
  Kinked(4);
  ASSERT_EQ(Calc_DWQB_Results(), 0);
  const DWQB_Line* l1 = Find_DWQB_Line(1);
  EXPECT_EQ(l1->plate_part[4], 0);
  EXPECT_NEAR(l1->part_c, 20, 1e-9);
  EXPECT_NEAR(l1->part_t, 1, 1e-12);
  // two chains: each has its edge at the kink supported
  Kinked(6);
  ASSERT_EQ(Calc_DWQB_Results(), 0);
  EXPECT_EQ(Find_DWQB_Line(1)->plate_part[4], 2);
  EXPECT_EQ(Find_DWQB_Line(2)->plate_part[4], 1);
  EXPECT_NEAR(Find_DWQB_Line(2)->part_c, 10, 1e-9);

  // the thin I: flange halves with a free tip and a supported root, the web
  // supported at both ends; the profile record keeps the support codes
  ASSERT_EQ(Calculate(small_models::I_Section, 0), 0);
  EXPECT_EQ(Find_DWQB_Line(1)->plate_part[4], 2);  // from the tip to the web
  EXPECT_EQ(Find_DWQB_Line(2)->plate_part[4], 1);  // from the web to the tip
  EXPECT_EQ(Find_DWQB_Line(5)->plate_part[4], 3);
  ASSERT_EQ(Store_Plate_Part_Data(), 0);
  const Profile_Record& p = Current_Profile();
  EXPECT_EQ(p.line_support[0], 0);
  EXPECT_EQ(p.line_support[1], 1);
  EXPECT_EQ(p.line_support[4], 2);
  EXPECT_NEAR(p.line_c_t[4], 2 * small_models::kIzf / small_models::kItw, 1e-9);
  EXPECT_EQ(p.line_end_points[4][0], 33 * 4 + 0);  // web starts at its node a (node 5)

  // thick-walled with root fillets of radius 1: the web's flat width loses
  // the fillets at both ends, the flange halves at their roots
  ASSERT_EQ(Calculate([] { small_models::I_Section_R(1.0); }, kThick), 0);
  const DWQB_Line* web = Find_DWQB_Line(5);
  EXPECT_EQ(web->plate_part[4], 3);
  EXPECT_LT(web->part_c, 2 * small_models::kIzf - small_models::kItf - 1.9);
  EXPECT_GT(web->part_c, 2 * small_models::kIzf - small_models::kItf - 2.1);
  EXPECT_GT(web->part_cut_a, 0.0);
  EXPECT_GT(web->part_cut_e, 0.0);
  EXPECT_LT(Find_DWQB_Line(2)->part_c, 5.0 - 1.0);
  Reset_Profile_Record();
}

TEST(DwqbLineSections, EquilibriumOfTheUnitShearForces) {
  for (void (*fn)() : {small_models::Channel, small_models::Tube}) {
    ASSERT_EQ(Calculate(fn, kThick), 0);
    DWQB_Line_Section_Array* a = nullptr;
    ASSERT_EQ(Build_DWQB_Line_Sections(&a, 4), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->capacity, 4);
    double vy_y = 0, vz_y = 0, vy_z = 0, vz_z = 0, area = 0;
    auto add = [&](const DWQB_Line_Section& r, auto&& self) -> void {
      if (r.pieces) {
        for (int i = 0; i < r.pieces->count; ++i) self(r.pieces->items[i], self);
        return;
      }
      vy_y += r.f_vy_y, vz_y += r.f_vz_y, vy_z += r.f_vy_z, vz_z += r.f_vz_z, area += r.area;
    };
    for (int i = 0; i < a->count; ++i) add(a->items[i], add);
    EXPECT_NEAR(vy_y, 1.0, 1e-9);
    EXPECT_NEAR(vz_z, 1.0, 1e-9);
    EXPECT_NEAR(vz_y, 0.0, 1e-9);
    EXPECT_NEAR(vy_z, 0.0, 1e-9);
    EXPECT_NEAR(a->sums[0], 1.0, 1e-9);
    EXPECT_NEAR(a->sums[5], 1.0, 1e-9);
    EXPECT_GT(area, 0.0);
    // a second build fits the block; sorting keeps the pieces with their lines
    DWQB_Line_Section_Array* before = a;
    ASSERT_EQ(Build_DWQB_Line_Sections(&a, 0), 1);
    EXPECT_EQ(a, before);
    std::swap(a->items[0], a->items[a->count - 1]);
    EXPECT_EQ(Sort_DWQB_Line_Sections(a), a->count);
    for (int i = 1; i < a->count; ++i) EXPECT_LT(a->items[i - 1].line_id, a->items[i].line_id);
    Free_DWQB_Line_Sections(a);
  }
  // the tube's half circles (half angle π/2) are in 8 pieces each
  DWQB_Line_Section r;
  EXPECT_EQ(Fill_DWQB_Line_Section(Find_DWQB_Line(1), &r), 1);
  ASSERT_NE(r.pieces, nullptr);
  EXPECT_EQ(r.pieces->count, 8);
  Free_DWQB_Line_Section_Pieces(&r);
  EXPECT_EQ(r.pieces, nullptr);
  EXPECT_EQ(Fill_DWQB_Line_Section(nullptr, &r), 0);
  EXPECT_EQ(Sort_DWQB_Line_Sections(nullptr), 0);
  Reset_Profile_Record();
}

namespace {

struct Client_Log {
  int acquired = 0, released = 0, computed = 0;
  bool fail = false;
  void* released_with = nullptr;
  int handle = 0;
};

void* Acquire(const double*, void* user) {
  auto* log = static_cast<Client_Log*>(user);
  ++log->acquired;
  return log->fail ? nullptr : &log->handle;
}
void Release(void*, void* user) {
  auto* log = static_cast<Client_Log*>(user);
  ++log->released;
  log->released_with = user;
}
int Compute(void*, void*, void*, void*, void*, void*, void* user) {
  ++static_cast<Client_Log*>(user)->computed;
  return 42;
}

}  // namespace

TEST(DwqbClient, HandlesPerKey) {
  Reset_Profile_Record();
  Client_Log log, other;
  const DWQB_Client table{Acquire, Compute, Release, &log};
  const DWQB_Client second{Acquire, nullptr, Release, &other};
  Set_DWQB_Client(&table);
  double key = 1.0;
  // without the thick-walled method in force nothing is called
  EXPECT_EQ(Get_DWQB_Client_Handle(&key), nullptr);
  EXPECT_EQ(log.acquired, 0);
  Current_Profile().flags = kThick;
  void* h = Get_DWQB_Client_Handle(&key);
  ASSERT_NE(h, nullptr);
  key += 1e-9;
  EXPECT_EQ(Get_DWQB_Client_Handle(&key), h);
  EXPECT_EQ(log.acquired, 1);
  key += 1e-5;
  EXPECT_EQ(Get_DWQB_Client_Handle(&key), h);
  EXPECT_EQ(log.acquired, 2);
  EXPECT_EQ(log.released, 1);
  EXPECT_EQ(Get_DWQB_Current_Handle(), h);
  EXPECT_EQ(Call_DWQB_Client(h, nullptr, nullptr, nullptr, nullptr, nullptr), 42);
  // a failed acquisition is not tried again for the same key
  log.fail = true;
  key = 5.0;
  EXPECT_EQ(Get_DWQB_Client_Handle(&key), nullptr);
  EXPECT_EQ(Get_DWQB_Client_Handle(&key), nullptr);
  EXPECT_EQ(log.acquired, 3);
  EXPECT_EQ(Get_DWQB_Current_Handle(), nullptr);
  log.fail = false;
  key = 6.0;
  EXPECT_NE(Get_DWQB_Client_Handle(&key), nullptr);
  EXPECT_EQ(log.acquired, 4);
  // another table: the handle goes back through the table that made it
  EXPECT_EQ(Set_DWQB_Client(&second), &table);
  EXPECT_EQ(log.released, 3);
  EXPECT_EQ(log.released_with, &log);
  EXPECT_EQ(other.released, 0);
  EXPECT_EQ(Get_DWQB_Current_Handle(), nullptr);
  EXPECT_EQ(Call_DWQB_Client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);  // no compute
  EXPECT_NE(Get_DWQB_Client_Handle(&key), nullptr);
  EXPECT_EQ(other.acquired, 1);
  // clearing the model releases it
  Clear_DWQB_Model();
  EXPECT_EQ(other.released, 1);
  EXPECT_EQ(Get_DWQB_Client_Handle(nullptr), nullptr);
  Set_DWQB_Client(nullptr);
  EXPECT_EQ(Get_DWQB_Client(), nullptr);
  Reset_Profile_Record();
}

TEST(DwqbProfileKeys, CompareCopyFree) {
  Profile_Key a = Empty_Profile_Key(), b = Empty_Profile_Key();
  EXPECT_EQ(Compare_Profile_Key(&a, &b), 0);
  EXPECT_EQ(Compare_Profile_Key(nullptr, &b), -1);
  EXPECT_EQ(Compare_Profile_Key(&a, nullptr), 1);
  EXPECT_EQ(Compare_Profile_Key(nullptr, nullptr), 0);
  b.values[3] = 2.0f;
  EXPECT_EQ(Compare_Profile_Key(&a, &b), -1);
  EXPECT_EQ(Compare_Profile_Key(&b, &a), 1);
  // variable data: only var_len bytes count
  char x[8] = "abcdefg", y[8] = "abcXefg";
  a = Empty_Profile_Key(), b = Empty_Profile_Key();
  a.var_len = b.var_len = 3;
  a.var_data = x, b.var_data = y;
  EXPECT_EQ(Compare_Profile_Key(&a, &b), 0);
  a.var_len = b.var_len = 4;
  EXPECT_EQ(Compare_Profile_Key(&a, &b), 1);  // 'd' > 'X'

  Profile_Key c = Empty_Profile_Key();
  std::strcpy(a.name, "HEB 200");
  ASSERT_EQ(Copy_Profile_Key(&c, &a), 1);
  EXPECT_EQ(Compare_Profile_Key(&c, &a), 0);
  EXPECT_NE(c.var_data, a.var_data);  // a copy of its own
  EXPECT_EQ(c.var_cap, 4);
  Free_Profile_Key(&c);
  EXPECT_EQ(c.var_data, nullptr);
  EXPECT_EQ(c.var_len, 0);
  Free_Profile_Key(&c);  // twice is safe
  ASSERT_EQ(Copy_Profile_Key(&c, &a), 1);
  Free_Profile_Key(&c);
  EXPECT_EQ(Copy_Profile_Key(nullptr, &a), 0);
}

TEST(DwqbProfileKeys, OutlineTablesHoldOneHundredNodesAndLines) {
  const Profile_Record& p = Current_Profile();
  auto polygon = [](int n) {
    Reset_Profile_Record();
    for (int i = 0; i < n; ++i) New_DWQB_Node(i + 1, std::cos(i * 0.06), std::sin(i * 0.06));
    for (int i = 0; i + 1 < n && i < 100; ++i) Add_DWQB_Line(i + 1, i + 1, i + 2, 0.1);
  };
  polygon(101);  // 101 nodes, 100 lines
  EXPECT_EQ(Copy_DWQB_To_Profile(), 1);
  EXPECT_EQ(p.n_nodes, 100);
  EXPECT_EQ(p.n_lines, 0);
  Reset_Profile_Record();
  for (int i = 0; i < 100; ++i) New_DWQB_Node(i + 1, i, 0);
  for (int i = 0; i < 100; ++i) Add_DWQB_Line(i + 1, i + 1, (i + 1) % 100 + 1, 0.1);
  EXPECT_EQ(Copy_DWQB_To_Profile(), 0);
  EXPECT_EQ(p.n_nodes, 100);
  EXPECT_EQ(p.n_lines, 100);
  EXPECT_EQ(p.line_node_a[99], 99);
  EXPECT_EQ(p.line_node_e[99], 0);
  EXPECT_FLOAT_EQ(p.line_t[5], 0.1f);
  Reset_Profile_Record();
}

TEST(DwqbPoints, UnitStressesAtPoints) {
  ASSERT_EQ(Calculate(small_models::Strip, kThick), 0);
  // load point at the centroid: c = (1/A, ζ/I_1, −η/I_2); 2 above it adds −2ζ/I_1
  const double I1 = 10.0 / 12, I2 = 1000.0 / 12;
  double c[3];
  ASSERT_EQ(Calc_DWQB_Normal_Factors(8, 0.5, 1, 0, 0, 0, 0, c), 1);
  EXPECT_NEAR(c[0], 0.1, 1e-12);
  EXPECT_NEAR(c[1], 0.5 / I1, 1e-9);
  EXPECT_NEAR(c[2], -3 / I2, 1e-9);
  ASSERT_EQ(Calc_DWQB_Normal_Factors(8, 0.5, 1, 0, 2, 0, 0, c), 1);
  EXPECT_NEAR(c[0], 0.1 - 2 * 0.5 / I1, 1e-9);
  double lo[3], hi[3];
  Get_DWQB_Normal_Factor_Extremes(1, 0, 0, 0, 0, lo, hi);
  EXPECT_NEAR(hi[1], 0.5 / I1, 1e-9);
  EXPECT_NEAR(lo[2], -5 / I2, 1e-9);

  DWQB_Point_Stress s;
  ASSERT_EQ(Calc_DWQB_Point_Stress(1, 5, 0.5, 0, 1, 0, 0, 0, 0, 2, 0, 0, &s), 1);
  EXPECT_NEAR(s.unit[0], 0.1, 1e-12);
  EXPECT_NEAR(s.v, 1.0, 1e-9);
  EXPECT_NEAR(s.t, 1.0, 1e-12);
  EXPECT_NEAR(s.unit[5], -1 / (10.0 / 3), 1e-9);  // −v t / I_T on the face v = +1
  const double f[8] = {10, 1, 0, 0, 0, 0, 0, 0};
  double r[3];
  ASSERT_EQ(Calc_DWQB_Point_Stresses(&s, f, r), 1);
  EXPECT_NEAR(r[0], 1 + 0.5 / I1, 1e-9);
  EXPECT_NEAR(r[2], std::fabs(r[0]), 1e-9);
  s.flags = 7;
  ASSERT_EQ(Calc_DWQB_Point_Stresses(&s, f, r), 1);
  EXPECT_EQ(r[0], 0.0);
  EXPECT_EQ(r[2], 0.0);
  // flags 6: only the normal factors, u, v and t stay 0
  ASSERT_EQ(Calc_DWQB_Point_Stress(1, 5, 0.5, 6, 1, 0, 0, 0, 0, 0, 0, 0, &s), 1);
  EXPECT_EQ(s.t, 0.0);
  EXPECT_NE(s.unit[0], 0.0);
  EXPECT_EQ(Calc_DWQB_Point_Stress(99, 5, 0.5, 0, 1, 0, 0, 0, 0, 0, 0, 0, &s), 0);
  EXPECT_EQ(Calc_DWQB_Point_Stress(99, 5, 0.5, 7, 1, 0, 0, 0, 0, 0, 0, 0, &s), 1);

  // a box face: the circulating flow 1 / (2 A_m) over t, ∓ t / I_T across the wall
  ASSERT_EQ(Calculate(small_models::Box, kThick), 0);
  const double IT = Get_DWQB_Section_Group()->values[45] + Get_DWQB_Section_Group()->values[46];
  const DWQB_Line* bottom = Find_DWQB_Line(1);
  double e[5];
  ASSERT_EQ(Get_DWQB_Line_Stresses(bottom, 0, 0, 0, e), 1);
  EXPECT_NEAR(e[2], 0.005, 1e-12);
  EXPECT_NEAR(e[3], 1 / IT, 1e-12);
  for (double z : {-4.5, -5.5}) {
    ASSERT_EQ(Calc_DWQB_Point_Stress(1, 0, z, 0, 1, 0, 0, 0, 0, 2, 0, 0, &s), 1);
    EXPECT_NEAR(s.unit[5], 0.005 - s.v / IT, 1e-12);
  }
  double flo[5], fhi[5];
  Get_DWQB_Stress_Extremes(0, 0, 3, flo, fhi);
  EXPECT_NEAR(flo[2], 0.005, 1e-12);
  Get_DWQB_Warping_Extremes(2, 0, 0, 0, flo, fhi);
  EXPECT_NEAR(flo[0], 0.0, 1e-9);  // a square box does not warp
  EXPECT_NEAR(fhi[0], 0.0, 1e-9);
  std::int32_t sign = 0;
  EXPECT_NE(Get_DWQB_Line_Code(1, &sign), 0);
  EXPECT_NE(sign, 0);
  EXPECT_EQ(Get_DWQB_Line_Code(99, &sign), 0);
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(Get_DWQB_Line_Kind(bottom), 0);
  EXPECT_EQ(Get_DWQB_Line_Kind(nullptr), 0);
  double y, z;
  EXPECT_EQ(Convert_DWQB_Point(3, 1, 2, &y, &z), 0);
  EXPECT_EQ(y, 1.0);
  EXPECT_EQ(Convert_DWQB_Angle(2, 0.5, &y), 0);
  Reset_Profile_Record();
}
