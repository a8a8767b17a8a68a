// Profiles read by name from the shipped catalogue (data/install).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "steel/member_data.hpp"
#include "steel/profile_table.hpp"
#include "steel/read_profile.hpp"
#include "steel/table_outlines.hpp"
#include "thickwall/profile_record.hpp"

#include "data_folder.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"

namespace {

class ShippedCatalogue : public test_support::ModuleStateTest<test_support::Profile_Cache> {
 protected:
  void SetUp() override { Invalidate_Profile_Cache(); }
  static int Read(const char* name) {
    Profile_Description rq{};
    rq.v[3] = 1;  // a catalogue profile
    return Read_Profile_Default(&rq, name, nullptr, 1, nullptr, nullptr);
  }
  const Profile_Record& p = Current_Profile();

 private:
  steel_test::Shipped_Data shipped_;
};

double Rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// EN 10365 tabulates IPE 200 with A 28.5 cm², I_y 1943, I_z 142.4 cm⁴,
// W_pl,y 220.6, W_pl,z 44.61 cm³, I_t 6.98 cm⁴ and I_w 12.99e3 cm⁶.
TEST_F(ShippedCatalogue, Ipe200TakesItsCatalogueValues) {
  ASSERT_EQ(Read("    IPE200"), 0);
  EXPECT_EQ(p.flags & 0x1Eu, 0x1Eu);
  EXPECT_NEAR(p.A, 28.48, 0.01);
  EXPECT_LT(Rel(p.A, 28.5), 0.001);
  EXPECT_LT(Rel(p.I_1, 1943), 0.005);
  EXPECT_LT(Rel(p.I_2, 142.4), 0.005);
  EXPECT_LT(Rel(p.W_pl_1, 220.6), 0.005);
  EXPECT_LT(Rel(p.W_pl_2, 44.61), 0.005);
  EXPECT_LT(Rel(p.I_T, 6.98), 0.02);
  EXPECT_LT(Rel(p.I_w, 12990), 0.01);
  EXPECT_NEAR(p.y_s, 0, 1e-3);
  EXPECT_NEAR(p.z_s, 0, 1e-3);
  const double I1 = p.I_1, I2 = p.I_2, W1 = p.W_pl_1, W2 = p.W_pl_2;

  // Turned: the axes and the plastic pair exchange.
  ASSERT_EQ(Read("-   IPE200"), 0);
  EXPECT_EQ(p.flags & 0x1Eu, 0x1Eu);
  EXPECT_DOUBLE_EQ(p.I_1, I2);
  EXPECT_DOUBLE_EQ(p.I_2, I1);
  EXPECT_DOUBLE_EQ(p.W_pl_1, W2);
  EXPECT_DOUBLE_EQ(p.W_pl_2, W1);
  EXPECT_NEAR(p.y_max - p.y_min, 20, 1e-3);
  EXPECT_NEAR(p.z_max - p.z_min, 10, 1e-3);
}

// The centroid and principal angle of the catalogue, placed by Read_Profile
// in the frame centred on the profile's extents, where the thick-walled model
// of the profile's true outline (fillets, tapers) puts them in that frame.
TEST_F(ShippedCatalogue, CentroidAndAngleAgreeWithTheOutlineModel) {
  for (const char* name : {"L100X50X8", "L75X50X6", "T100", "UPN200", "UPE200"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Read((std::string("    ") + name).c_str()), 0);
    const double y_s = p.y_s, z_s = p.z_s, alpha = p.alpha;
    if (name[0] == 'L') {
      EXPECT_GT(std::fabs(alpha), 0.2);  // unequal legs: a turned principal system
    }
    const double extent = std::max(p.y_max - p.y_min, p.z_max - p.z_min);

    const Profile_Table_Record* rec = Find_Profile_Table_Entry(name);
    ASSERT_NE(rec, nullptr);
    Outline_Model* m = Make_Table_Profile_Outline(rec);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < m->node_count; ++i) {
      m->nodes[i]->y -= rec->values[1] / 2;
      m->nodes[i]->z -= rec->values[0] / 2;
    }
    EXPECT_EQ(Build_DWQB_From_Outline_Model(m), m->line_count);
    Free_Outline_Model(m);
    EXPECT_NEAR(p.y_max - p.y_min, rec->values[1], 1e-3);  // b x h about the centre
    EXPECT_NEAR(p.z_max + p.z_min, 0, 1e-3);
    EXPECT_NEAR(y_s, p.y_s, 0.005 * extent);
    EXPECT_NEAR(z_s, p.z_s, 0.005 * extent);
    EXPECT_NEAR(std::remainder(alpha - p.alpha, M_PI), 0, 0.005) << alpha << " " << p.alpha;
  }
}

// EN 10365 areas of the deep channels, whose flange thickness is referred
// to half the flange centreline (A 75.8, 77.3, 80.4, 91.5 cm²).
TEST_F(ShippedCatalogue, DeepChannelsKeepTheirAreas) {
  const std::pair<const char*, double> cases[] = {
      {"    UPN300", 58.8}, {"    UPN320", 75.8}, {"    UPN350", 77.3}, {"    UPN380", 80.4}, {"    UPN400", 91.5}};
  for (const auto& [name, A] : cases) {
    ASSERT_EQ(Read(name), 0) << name;
    EXPECT_LT(Rel(p.A, A), 0.005) << name << " " << p.A;
  }
}

}  // namespace
