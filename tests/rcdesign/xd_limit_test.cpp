// Pairs of layers within the limit of x/d of their class: plate positions
// of 10 and 12 cm (axis distances 3 cm, B500B) in C45/55 to C70/85 under
// DIN 1045-1, EN 1992-1-1 with the recommended values and with the German
// annex, bent by growing moments. Every designed pair is balanced by hand
// with the code's parabola-rectangle and steel law: it carries its moment,
// and its neutral axis lies within the limit; a moment that no pair within
// the limit carries is no design.

#include "rc_fixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "rcdesign/pair_balance_by_hand.hpp"
#include "material/material_derive.hpp"

using namespace rc_test;

namespace {

using namespace pair_by_hand;

class XdLimit : public Record_Fixture {
 protected:
  void SetUp() override {
    Record_Fixture::SetUp();
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  }
  void TearDown() override {
    Record_Fixture::TearDown();
    unsetenv("DATA");
  }
  // A plate position h cm thick under the moments m (kNm/m) in direction 1,
  // its set derived for the class as the staircase derives it.
  void Plate(Design_Code code, int concrete_class, double h, const std::vector<double>& m) {
    Material_Set& ms = rec.materials;
    ASSERT_EQ(Material_Set_Alloc(&ms, 1, 2), 0);
    ms.newer_code = 1;
    ms.en1992_1_1 = code != Design_Code::Din;
    if (code == Design_Code::Recommended) Init_NA_EC2_Block(ms.ec2);
    if (code == Design_Code::German_Annex) {
      Copy_German_NA_EC2(ms.ec2);
      ASSERT_NE(ms.ec2->variant, 0);
    }
    ms.concrete[0].class_index = concrete_class;
    ms.concrete[0].density = 2200.0;
    for (int i = 0; i < 2; ++i) ms.rebar[i].grade_index = 4;  // B500B
    Material_Set_Derive(&ms, 0);
    Rectangle(100.0, h, 3.0, 3.0);
    rec.design_type = 5;
    rec.upper_axis_distance_2 = rec.lower_axis_distance_2 = 3.0;
    rec.direction_2_angle = 90.0;
    const int n = static_cast<int>(m.size());
    ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, n), -1);
    rec.loads.n_surface = n;
    for (int i = 0; i < n; ++i) {
      rec.loads.surface[i].load_factor = 1.0;
      rec.loads.surface[i].force_4 = m[i];
    }
  }
};

// The classes' values as the design takes them, against the codes' tables.
TEST_F(XdLimit, HighStrengthClassesTakeTheirCodesValues) {
  for (Design_Code code : {Design_Code::Din, Design_Code::Recommended, Design_Code::German_Annex})
    for (int k : {12, 13, 14, 15, 16}) {
      const double fck[] = {45, 50, 55, 60, 70};
      const Class_Values v = Values_Of(code, fck[k - 12]);
      SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(code) << ", fck " << v.fck);
      TearDown();
      SetUp();
      Plate(code, k, 10.0, {5.0});
      ASSERT_EQ(Run(), 0) << Protocol();
      const Concrete_Entry& c = rec.materials.concrete[0];
      EXPECT_DOUBLE_EQ(c.fck, v.fck);
      EXPECT_NEAR(c.fcd, v.fcd, 1e-9);
      EXPECT_NEAR(-c.eps_c2, v.eps_c2, 1e-9);
      EXPECT_NEAR(-c.eps_cu, v.eps_cu2, 1e-9);
      EXPECT_NEAR(c.exponent_n, v.n, 1e-9);
      EXPECT_NEAR(rec.materials.limit_xd, v.limit, 1e-9);
      const Rebar_Entry& s = rec.materials.rebar[0];
      EXPECT_NEAR(s.fyd, v.fyd, 1e-9);
      EXPECT_NEAR(s.eps_su, v.eps_end, 1e-9);
      EXPECT_NEAR(s.ftd, Steel_Stress(v, v.eps_end), 1e-9);
      // the smallest steel strain: the strain at the limit depth
      EXPECT_NEAR(s.limit_strain, v.eps_cu2 * (1.0 / v.limit - 1.0), 1e-9);
    }
}

// Every pair the design gives carries its moment by hand at x/d within the
// class's limit, and the program's x/d is the one of that balance. Where the
// limit depth lies above the top layer (10 cm from C55/67 on: 0.35 x 7 cm =
// 2.45 cm < 3 cm), steel there would lie in tension: no pair carries more
// than the concrete's zone at the limit with the bottom layer alone (by
// hand, DIN 1045-1 C55/67: alpha_R = 1 - eps_c2 / (3 eps_cu2) = 0.7817,
// k_a = 0.4061, 0.7817 x 30.855 MN/m² x 0.0245 m x (0.07 - 0.4061 x
// 0.0245) m = 35.49 kNm/m), and every moment beyond it is no
// design. Below it (12 cm: 3.15 cm) compression steel carries any moment.
TEST_F(XdLimit, PairsStayWithinTheLimitOrAreNoDesign) {
  std::vector<double> m;
  for (double x = 2.5; x <= 80.0; x += 2.5) m.push_back(x);
  const double fck[] = {45, 50, 55, 60, 70};
  for (Design_Code code : {Design_Code::Din, Design_Code::Recommended, Design_Code::German_Annex})
    for (int k : {12, 13, 14, 15, 16})
      for (double h : {10.0, 12.0}) {
        const Class_Values v = Values_Of(code, fck[k - 12]);
        SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(code) << ", fck " << v.fck
                                        << ", h " << h);
        TearDown();
        SetUp();
        Plate(code, k, h, m);
        Run();
        const double d = 0.01 * h - 0.03, d1 = 0.03, x_lim = v.limit * d;
        // The largest moment within the limit when no compression steel acts.
        double m_lim = 1e300;
        if (x_lim <= d1) {
          double C, zc;
          Concrete_Zone(v, x_lim, v.eps_cu2, &C, &zc);
          m_lim = 1000.0 * C * (d - zc);
          if (code == Design_Code::Din && v.fck == 55.0) {
            EXPECT_NEAR(m_lim, 35.49, 0.01);
          }
        }
        int designed = 0, refused = 0, doubly = 0;
        for (int i = 0; i < rec.loads.n_bar && i < 4 * static_cast<int>(m.size()); ++i) {
          const double M = rec.loads.bar[i].m;
          if (!(M > 0.001)) continue;
          SCOPED_TRACE(M);
          const Load_Design_Result& R = rec.results[i];
          if (M > m_lim * 1.002) {
            EXPECT_TRUE(R.flags & 0x40);
            EXPECT_EQ(R.as_req[0], -1.0);
            EXPECT_EQ(R.as_req[1], -1.0);
            ++refused;
            continue;
          }
          if (M > m_lim * 0.998) continue;
          ASSERT_FALSE(R.flags & 0x40);
          ASSERT_GE(R.as_req[0], 0.0);
          ASSERT_GE(R.as_req[1], -1e-4);
          const Balance b = Balance_By_Hand(v, d, d1, std::max(R.as_req[1], 0.0), R.as_req[0]);
          EXPECT_NEAR(b.M, M, 0.002 * M + 0.01);
          EXPECT_LE(b.x / d, v.limit + 0.001);
          EXPECT_NEAR(R.xi, b.x / d, 0.002);
          ++designed;
          doubly += R.as_req[1] > 0.01;
        }
        EXPECT_GT(designed, 5);
        EXPECT_EQ(refused > 0, x_lim <= d1);
        EXPECT_EQ(doubly > 0, x_lim > d1);
      }
}

}  // namespace
