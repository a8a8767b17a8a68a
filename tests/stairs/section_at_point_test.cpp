// Design of one section at a design point: the whole path from the
// design data through the section design record and the section designer
// to the condensed result of the point.

#include "stairs/analysis/section_at_point.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "stairs/analysis/design_data_prep.hpp"
#include "stairs/analysis/design_points.hpp"
#include "support/owned_records.hpp"

namespace {

// Steel (cm²/m) of the parabola-rectangle block at the ultimate concrete
// strain for M (kNm/m) on a strip of 1 m with effective depth d (m):
// C25/30 (alpha 0.85, gamma_c 1.5) and B500 (gamma_s 1.15). These moments
// leave the steel at its ultimate strain, on the hardening branch at
// ftk / fyk = 1.05 times fyd.
double Block_Area(double M, double d) {
  const double fcd = 0.85 * 25.0 / 1.5, fs = 1.05 * 500.0 / 1.15;
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0;
  const double mu = M / (d * d * fcd * 1000.0);
  const double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  return aR * xi * d * fcd / fs * 10000.0;
}

constexpr double kMoment = 15.169;  // kNm/m, the hinged flight's maximum
constexpr double kShear = 21.669;   // kN/m

class Section_At_Point : public ::testing::Test {
 protected:
  test_support::Owned_Bar_Options options;
  Design_Point_Section section{};
  Design_Point_Loads loads{};
  Design_Point_Result result{};
  std::string folder;
  int edition_before = 1;

  // The recommended values in force and the surface options of the bar
  // options under them.
  void Recommended_Surface(test_support::Owned_Surface_Options* surface) {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Reset_NA_Module();
    Set_Active_NA_Name("EC-Standardparameter");
    Activate_NA();
    surface->reset(Surface_Options_New());
    ASSERT_NE(*surface, nullptr);
    Bar_To_Surface_Options(options.get(), surface->get());
  }

  void SetUp() override {
    char tmpl[] = "/tmp/section_point_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder = tmpl;
    Set_Base_Path((folder + "/S1").c_str());
    Begin_Point_Design_Request();
    edition_before = Get_DIN_1045_1_Edition();

    options.reset(Bar_Options_New());
    ASSERT_NE(options, nullptr);
    options->Design_Member = 1;
    options->Axis_Dist_Top = options->Axis_Dist_Bottom = 3.0;
    options->Base_Reinf_Top = options->Base_Reinf_Bottom = 0.0;
    options->Din_Concrete_Pos = options->Ec2_Concrete_Pos = Concrete_Class_To_List(8, 1, 0);
    options->Din_Rebar_Pos = options->Ec2_Rebar_Pos = Rebar_Grade_To_List(4, 1);
    options->Din_Plain_Concrete = options->Ec2_Plain_Concrete = 0;

    Clear_Design_Point_Section(&section);
    section.member_kind = -1;
    section.section_type = 1;
    section.height = 16.0;
    section.width = 100.0;
    section.options = options.get();
    Clear_Design_Point_Loads(&loads);
    loads.set[0][0] = 0.0;
    loads.set[0][1] = kShear;
    loads.set[0][2] = kMoment;
  }
  void TearDown() override {
    Set_DIN_1045_1_Edition(edition_before);
    Set_Base_Path("");
    std::system(("rm -rf '" + folder + "'").c_str());
  }

  int Design(int check_type, int n_sets = 1) {
    return Design_Section_At_Point(0, check_type, 0, &section, n_sets, &loads, &result);
  }
  double V(int k) const { return result.value[k - 1]; }
  bool All_Zero() const {
    if (result.flags != 0) return false;
    for (double v : result.value)
      if (v != 0.0) return false;
    return true;
  }
  std::string Work_File(const char* suffix) const { return folder + "/S1" + suffix; }
  void Touch(const char* suffix) const {
    std::FILE* f = std::fopen(Work_File(suffix).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  bool Exists(const char* suffix) const { return access(Work_File(suffix).c_str(), F_OK) == 0; }
};

// Bending and shear of a 16 cm slab strip (d = 13 cm) under both codes.
TEST_F(Section_At_Point, BendingDesignOfAFlightStripGivesTheHandValue) {
  const double hand = Block_Area(kMoment, 0.13);
  for (int check : {31, 41}) {
    SCOPED_TRACE(check);
    ASSERT_EQ(Design(check), 0);
    const Section_Design_Record& rec = Point_Design_Record;
    EXPECT_EQ(rec.design_type, 0);
    EXPECT_DOUBLE_EQ(rec.height, 16.0);
    EXPECT_DOUBLE_EQ(rec.web_width, 100.0);
    EXPECT_NEAR(rec.concrete_area, 0.16, 1e-9);
    EXPECT_EQ(rec.task, 0);
    EXPECT_EQ(rec.materials.en1992_1_1, check == 41 ? 1 : 0);
    EXPECT_EQ(rec.materials.concrete[0].class_index, 8);

    EXPECT_NEAR(V(2), hand, 0.01 * hand);  // bottom layer
    EXPECT_NEAR(V(1), 0.0, 1e-3);          // top layer
    EXPECT_NEAR(V(4), V(6) + V(5), 1e-9);
    EXPECT_DOUBLE_EQ(V(19), 0.0);
    EXPECT_DOUBLE_EQ(V(20), kMoment);
    EXPECT_NEAR(V(21), 13.0, 1e-6);  // d of the governing load
    EXPECT_GT(V(23), 0.8 * 13.0);    // lever arm z
    EXPECT_EQ(result.flags & kPointFailed, 0);
    EXPECT_NE(result.flags & kPointShearEvaluated, 0);
    EXPECT_NEAR(V(24), kShear, 1e-6);
    EXPECT_GT(V(26), 0.0);
    EXPECT_GT(V(27), V(24));
    EXPECT_NEAR(V(28), V(24) / V(27), 1e-9);
  }
}

// Of two loads the larger moment governs the layer and the result forces;
// a set of zero forces is dropped.
TEST_F(Section_At_Point, TheLargerLoadGovernsAndZeroSetsAreDropped) {
  loads.set[1][2] = 0.5 * kMoment;
  loads.set[2][0] = loads.set[2][1] = loads.set[2][2] = 0.001;
  ASSERT_EQ(Design(31, 3), 0);
  // the designer appends its robustness load behind the two kept sets
  const Section_Design_Record& rec = Point_Design_Record;
  ASSERT_GE(rec.loads.n_bar, 2);
  EXPECT_DOUBLE_EQ(rec.loads.bar[0].m, kMoment);
  EXPECT_DOUBLE_EQ(rec.loads.bar[1].m, 0.5 * kMoment);
  for (int i = 0; i < rec.loads.n_bar; ++i) EXPECT_NE(rec.loads.bar[i].m, 0.001);
  EXPECT_NEAR(V(2), Block_Area(kMoment, 0.13), 0.01 * V(2));
  EXPECT_DOUBLE_EQ(V(20), kMoment);
}

TEST_F(Section_At_Point, ServiceabilityChecksReachTheSectionRecord) {
  options->Din_Crack_Check = 1;
  options->Din_Crack_Method = 1;
  options->Din_Crack_Width_Outer = 0.2;
  options->Din_Min_Tensile = 1;
  section.base_reinf[1] = Block_Area(kMoment, 0.13);
  ASSERT_EQ(Design(32), 0);
  const Section_Design_Record& rec = Point_Design_Record;
  EXPECT_EQ(rec.task, 4);
  EXPECT_EQ(rec.crack_check, 1);
  EXPECT_EQ(rec.stress_check, 0);
  EXPECT_EQ(rec.shear_design, 0);
  EXPECT_EQ(rec.crack_method, 1);
  EXPECT_DOUBLE_EQ(rec.crack_width_top, 0.2);
  EXPECT_EQ(rec.min_fct_flag, 1);
  EXPECT_NEAR(rec.given_as[1], section.base_reinf[1], 1e-9);
  EXPECT_EQ(rec.crack_loads.n_bar, 1);
  EXPECT_NE(result.flags & kPointCrackEvaluated, 0);
  EXPECT_EQ(result.flags & kPointFailed, 0);
  // each layer: the check's increment on top of the reinforcement found
  EXPECT_NEAR(V(2), rec.as_add_crack[0] + section.base_reinf[1], 1e-9);
  EXPECT_NEAR(V(1), rec.as_add_crack[1], 1e-9);
  EXPECT_DOUBLE_EQ(V(29), rec.crack_min_as[1]);
  EXPECT_DOUBLE_EQ(V(30), rec.crack_min_as[0]);

  // the stress check after it runs alone
  options->Din_Stress_Check = 1;
  options->Din_Stress_Limit_Concrete = -15.0;
  options->Din_Stress_Limit_Steel = 400.0;
  EXPECT_EQ(Design(34), 0);
  EXPECT_EQ(rec.stress_check, 1);
  EXPECT_EQ(rec.crack_check, 0);
  EXPECT_DOUBLE_EQ(rec.stress_concrete_limit, 15.0);
  EXPECT_DOUBLE_EQ(rec.stress_steel_limit_1, 400.0);
  EXPECT_EQ(result.flags & kPointFailed, 0);
  EXPECT_GE(V(2), section.base_reinf[1] - 1e-9);
  EXPECT_GT(V(44), 0.0);  // steel stress of the bottom layer, MN/m²
  EXPECT_LE(V(44), 400.0 + 1e-6);

  // switched off: nothing is done
  options->Din_Crack_Check = 0;
  EXPECT_EQ(Design(32), 0);
  EXPECT_TRUE(All_Zero());
}

// A section the record filler refuses is not designed: the previous
// design's loads and results stay and the point's result is cleared.
TEST_F(Section_At_Point, RefusedSectionIsNotDesigned) {
  ASSERT_EQ(Design(31), 0);
  const double bottom = Point_Design_Record.results[0].as_req[0];
  ASSERT_GT(bottom, 0.1);

  struct Case {
    const char* what;
    int section_type;
    int design_member;
  };
  const Case cases[] = {{"design switch off", 1, 0}, {"section type 5", 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    section.section_type = c.section_type;
    options->Design_Member = c.design_member;
    loads.set[0][2] = 3.0 * kMoment;
    EXPECT_EQ(Design(31), 0);
    EXPECT_TRUE(All_Zero());
    EXPECT_DOUBLE_EQ(Point_Design_Record.results[0].as_req[0], bottom);
    EXPECT_DOUBLE_EQ(Point_Design_Record.loads.bar[0].m, kMoment);
  }
}

// The designs keep the DIN 1045-1 edition that the calculation set.
// DIN 1045-1 shear resistance without shear reinforcement of a 16 cm strip
// (d = 130 mm, kappa = 2) in high-strength concrete, where the minimum
// governs: V_Rd,ct,min = kappa1 / gamma_c sqrt(kappa^3 fck) d with
// kappa1 = 0.0525 and gamma_c = 1.5 / (1.1 - fck / 500) (C70/85: 103.4 kN/m).
TEST_F(Section_At_Point, DinMinimumShearResistanceOfHighStrengthConcrete) {
  Set_DIN_1045_1_Edition(0);
  const struct {
    int class_index;
    double fck;
  } rows[] = {{14, 55.0}, {15, 60.0}, {16, 70.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fck);
    options->Din_Concrete_Pos = Concrete_Class_To_List(row.class_index, 1, 0);
    ASSERT_EQ(Design(31), 0);
    ASSERT_DOUBLE_EQ(Point_Design_Record.materials.concrete[0].fck, row.fck);
    const double gamma_c = 1.5 / (1.1 - row.fck / 500.0);
    const double hand = 0.0525 / gamma_c * std::sqrt(8.0 * row.fck) * 130.0;
    EXPECT_NEAR(V(26), hand, 0.001 * hand);
  }
}

// Recommended values of EN 1992-1-1, B500A: a flight strip (d = 13 cm,
// C25/30 with alpha_cc 1.0, fcd = 16.67 MN/m2) fails by the steel at
// eps_ud = 22.5 per mille, where the branch of Fig. 3.8 carries
// 434.78 + 21.74 * (22.5 - 2.174) / (25 - 2.174) = 454.14 MN/m2 (not the
// 456.52 of k fyk / gamma_s). The concrete strain follows from the moment
// with the parabola-rectangle block (alpha_R, k_a closed forms).
TEST_F(Section_At_Point, RecommendedSteelLawEndsOnTheBranchAtEpsUd) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Reset_NA_Module();
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  options->Ec2_Rebar_Pos = Rebar_Grade_To_List(3, 1);
  const double fyd = 500.0 / 1.15, eps_yd = 1000.0 * fyd / 200000.0;
  const double sigma_s = fyd + (1.05 * 500.0 / 1.15 - fyd) * (22.5 - eps_yd) / (25.0 - eps_yd);
  EXPECT_NEAR(sigma_s, 454.14, 0.005);
  const double fcd = 25.0 / 1.5, d = 0.13;
  auto block = [&](double ec, double* force, double* moment) {
    const double a_r = ec <= 2.0 ? ec / 2.0 - ec * ec / 12.0 : 1.0 - 2.0 / (3.0 * ec);
    const double k_a = ec <= 2.0 ? (8.0 - ec) / (4.0 * (6.0 - ec))
                                 : (3.0 * ec * ec - 4.0 * ec + 2.0) / (2.0 * ec * (3.0 * ec - 2.0));
    const double x = ec / (ec + 22.5) * d;
    *force = a_r * x * fcd * 1000.0;  // kN/m
    *moment = *force * (d - k_a * x);
  };
  double lo = 0.01, hi = 3.5, force = 0.0, moment = 0.0;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    block(mid, &force, &moment);
    (moment < kMoment ? lo : hi) = mid;
  }
  ASSERT_LT(hi, 3.4);  // the steel, not the concrete, fails
  const double hand = force / (sigma_s / 10.0);  // cm2/m
  ASSERT_EQ(Design(41), 0);
  EXPECT_NEAR(Point_Design_Record.materials.rebar[0].ftd, sigma_s, 1e-6);
  EXPECT_NEAR(Point_Design_Record.materials.concrete[0].fcd, fcd, 1e-9);
  EXPECT_EQ(Point_Design_Record.materials.ec2->variant, 0);
  EXPECT_NEAR(V(2), hand, 0.001 * hand);
  Reset_NA_Module();
  unsetenv("DATA");
}

// Recommended values of EN 1992-1-1, 16 mm bars on a 16 cm strip: the
// crack minimum finds no limit diameter in Table 7.2N and fails, while the
// crack limitation under the load asks for more than the 3.76 cm²/m of the
// bending design. The failed part never lowers what the other requires: the
// layer carries at least the load's requirement, both layers of the minimum
// report the failure, and the point is marked failed.
TEST_F(Section_At_Point, FailedCrackMinimumKeepsTheLoadRequirement) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  Reset_NA_Module();
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  options->Ec2_Rebar_Pos = Rebar_Grade_To_List(3, 1);
  section.base_reinf[1] = 3.76;
  loads.set[0][2] = 11.21;
  EXPECT_EQ(Design(42), 1);
  const Section_Design_Record& rec = Point_Design_Record;
  EXPECT_DOUBLE_EQ(rec.crack_min_as[0], -6.0);
  EXPECT_NE(result.flags & kPointCrackFailed, 0);
  EXPECT_DOUBLE_EQ(V(4), -1.0);
  ASSERT_GT(rec.crack_load_as[0], 3.76 + 0.5);
  EXPECT_DOUBLE_EQ(V(32), rec.crack_load_as[0]);
  EXPECT_GE(V(2), V(32));
  EXPECT_GE(V(1), V(31));
  Reset_NA_Module();
  unsetenv("DATA");
}

TEST_F(Section_At_Point, DesignsKeepTheEditionFlag) {
  options->Din_Crack_Check = options->Din_Stress_Check = 1;
  section.base_reinf[1] = 3.0;
  for (int edition : {0, 1}) {
    for (int check : {31, 32, 34}) {
      SCOPED_TRACE(::testing::Message() << "edition " << edition << " check " << check);
      Set_DIN_1045_1_Edition(edition);
      Design(check);
      EXPECT_EQ(Get_DIN_1045_1_Edition(), edition);
    }
  }
}

TEST_F(Section_At_Point, AnnexWorkFileGoesWithTheDinDesignOnly) {
  Touch("_EC2.NAD");
  ASSERT_EQ(Design(41), 0);
  EXPECT_TRUE(Exists("_EC2.NAD"));
  ASSERT_EQ(Design(31), 0);
  EXPECT_FALSE(Exists("_EC2.NAD"));
  // looked for once per design request
  Touch("_EC2.NAD");
  ASSERT_EQ(Design(31), 0);
  EXPECT_TRUE(Exists("_EC2.NAD"));
  Begin_Point_Design_Request();
  ASSERT_EQ(Design(31), 0);
  EXPECT_FALSE(Exists("_EC2.NAD"));

  // a work-file prefix too long for the name: nothing to delete, the
  // design runs
  Set_Base_Path(std::string(258, 'x').c_str());
  ASSERT_EQ(Make_Base_Name("_EC2.NAD"), nullptr);
  EXPECT_EQ(Design(31), 0);
  EXPECT_GT(V(2), 0.0);
}

// Unreinforced by the options: without base reinforcement the section is
// designed as plain concrete under its compression; with base reinforcement
// the request is contradictory and fails.
TEST_F(Section_At_Point, UnreinforcedSectionByTheOptions) {
  options->Din_Plain_Concrete = 1;
  loads.set[0][0] = -300.0;
  loads.set[0][2] = 6.0;
  ASSERT_EQ(Design(31), 0);
  EXPECT_EQ(Point_Design_Record.design_mode, 4);
  EXPECT_NE(result.flags & kPointUnreinforced, 0);
  EXPECT_DOUBLE_EQ(V(19), -300.0);
  EXPECT_NEAR(V(18), 20.0, 1e-9);  // e = 6 / 300 m
  const double fcd = Point_Design_Record.materials.concrete[0].fcd;
  EXPECT_NEAR(V(17), (1.0 - 2.0 * 0.02 / 0.16) * -1000.0 * fcd * 0.16, 1e-6);
  EXPECT_DOUBLE_EQ(V(1), 0.0);
  EXPECT_DOUBLE_EQ(V(2), 0.0);

  options->Base_Reinf_Bottom = 0.5;
  EXPECT_EQ(Design(31), 1);
}

TEST_F(Section_At_Point, ChecksOutsideTheSelectionDoNothing) {
  for (int check : {33, 43, 35, 0}) {
    SCOPED_TRACE(check);
    EXPECT_EQ(Design(check), 0);
    EXPECT_TRUE(All_Zero());
  }
  section.options = nullptr;
  EXPECT_EQ(Design(31), 1);
  EXPECT_TRUE(All_Zero());
}

TEST(Design_Data_Hook, BlocksComeThroughTheProviderOnly) {
  Clear_Design_Hooks();
  int32_t marker = 0;
  int32_t* ints = &marker;
  float* floats = nullptr;
  EXPECT_EQ(Get_Design_Data_Blocks(0, &ints, &floats, nullptr), 0);
  EXPECT_EQ(ints, &marker);  // left as it was
  EXPECT_EQ(Provide_Design_Data_Blocks(7, &ints, &floats, nullptr), 1);
  EXPECT_NE(ints, &marker);
  EXPECT_NE(floats, nullptr);
}

TEST(Section_Point_Helpers, SkewTransformAndCurvature) {
  double r = 0.0;
  Skew_Reinforcement_Transform(&r, 0, 3.0, 5.0, 0.0, 90.0, 90.0);
  EXPECT_DOUBLE_EQ(r, 5.0);
  Skew_Reinforcement_Transform(&r, 0, 3.0, 5.0, 0.0, 90.0, 0.0);
  EXPECT_DOUBLE_EQ(r, 3.0);
  Skew_Reinforcement_Transform(&r, 1, 3.0, 5.0, 0.0, 90.0, 45.0);
  EXPECT_NEAR(r, std::min(3.0, 5.0) * std::sqrt(2.0), 1e-12);

  // K1 0.5 at slenderness 30, 1 at 40 (DIN codes, 5/48)
  const double e30 = Deflection_From_Curvature(0, 0, 30.0, 3.0, 25.0, 0.0, 2.175e-3, 0.2);
  const double e40 = Deflection_From_Curvature(0, 0, 40.0, 3.0, 25.0, 0.0, 2.175e-3, 0.2);
  const double base = 2.0 * 2.175e-3 / (0.9 * 0.2) * 9.0 * 5.0 / 48.0;
  EXPECT_NEAR(e30, 0.5 * base, 1e-12);
  EXPECT_NEAR(e40, base, 1e-12);
}

}  // namespace

namespace {

// A landing point: the plate moment m_x of the flight's hand value on an
// orthogonal net, with the surface options made from the bar options.
TEST_F(Section_At_Point, LandingPointBendingDesign) {
  test_support::Owned_Surface_Options surface(Surface_Options_New());
  ASSERT_NE(surface, nullptr);
  Bar_To_Surface_Options(options.get(), surface.get());
  EXPECT_DOUBLE_EQ(surface->Axis_Dist_Bottom_1, 3.0);
  EXPECT_DOUBLE_EQ(surface->Base_Reinf_Top_2, 0.0);
  EXPECT_EQ(surface->Din_Concrete_Pos, options->Din_Concrete_Pos);

  section.member_kind = 0;
  section.section_type = -1;
  section.options = surface.get();
  Clear_Design_Point_Loads(&loads);
  loads.set[0][0] = kMoment;  // m_x
  loads.set[0][4] = kShear;   // v_x
  const int r = Design_Section_At_Point(1, 31, 0, &section, 1, &loads, &result);
  EXPECT_EQ(r, 0);
  const Section_Design_Record& rec = Point_Design_Record;
  EXPECT_EQ(rec.design_type, 5);
  EXPECT_DOUBLE_EQ(rec.web_width, 100.0);
  EXPECT_NEAR(rec.concrete_area, 0.16, 1e-9);
  ASSERT_EQ(rec.loads.n_surface, 1);
  EXPECT_DOUBLE_EQ(rec.loads.surface[0].force_4, kMoment);
  const double hand = Block_Area(kMoment, 0.13);
  EXPECT_NEAR(V(2), hand, 0.02 * hand);  // bottom of direction 1
  EXPECT_NEAR(V(1), 0.0, 1e-3);
  EXPECT_NEAR(V(46), 0.0, 1e-3);
  EXPECT_EQ(result.flags & kPointFailed, 0);
}

// With the minimum reinforcement switched on, no layer of a landing point
// falls below the robustness minimum, however small its loads: the area that
// carries the cracking moment of the gross section, M_cr = fctm b h² / 6
// (C25/30: fctm = 0.3 fck^(2/3) = 2.565 MN/m²), on B500 at fyk, lies between M_cr / (fyk d) and
// M_cr / (fyk 0.9 d) (d = 13 cm) in the loaded direction, and the other
// direction keeps the design's ratio between the directions of that.
TEST_F(Section_At_Point, LandingPointKeepsTheMinimumReinforcement) {
  test_support::Owned_Surface_Options surface(Surface_Options_New());
  ASSERT_NE(surface, nullptr);
  section.member_kind = 0;
  section.section_type = -1;
  section.options = surface.get();
  Clear_Design_Point_Loads(&loads);
  loads.set[0][0] = 1.0;   // m_x sagging
  loads.set[1][0] = -1.0;  // and hogging
  const double m_cr = 0.3 * std::cbrt(25.0 * 25.0) * 1e3 * 0.16 * 0.16 / 6.0;
  const double lower = m_cr / (500e3 * 0.13) * 1e4, upper = m_cr / (500e3 * 0.9 * 0.13) * 1e4;
  for (int minimum : {2, 0}) {
    SCOPED_TRACE(minimum);
    options->Din_Min_Reinf = minimum;
    Bar_To_Surface_Options(options.get(), surface.get());
    ASSERT_EQ(Design_Section_At_Point(1, 31, 0, &section, 2, &loads, &result), 0);
    const double ratio = Point_Design_Record.cross_ratio;
    if (minimum) {
      ASSERT_GT(ratio, 0.0);
      for (int k : {1, 2}) {  // top and bottom of direction 1
        EXPECT_GE(V(k), lower) << k;
        EXPECT_LE(V(k), upper) << k;
      }
      for (int k : {46, 47}) EXPECT_GE(V(k), ratio * lower) << k;
    } else {
      for (int k : {1, 2, 46, 47}) EXPECT_LT(V(k), 0.2 * lower) << k;  // the loads alone
    }
  }
}

// EN 1992-1-1 with the recommended values ("EC-Standardparameter"): the slab
// minimum 0.26 fctm / f bt d, at least 0.0013 bt d, holds in both directions
// of a landing point, not in direction 2 only. C25/30: fctm = 0.3 * 25^(2/3)
// = 2.565 MN/m²; the program divides by fyd = 500 / 1.15 (on the safe side of
// 9.1N's fyk); d = 16 - 3 = 13 cm: 0.26 * 2.565 / 434.78 * 100 * 13 = 1.99 cm²/m.
TEST_F(Section_At_Point, RecommendedSlabMinimumInBothDirections) {
  test_support::Owned_Surface_Options surface;
  ASSERT_NO_FATAL_FAILURE(Recommended_Surface(&surface));
  section.member_kind = 0;
  section.section_type = -1;
  section.options = surface.get();
  Clear_Design_Point_Loads(&loads);
  loads.set[0][0] = 1.0;  // m_x and m_y sagging, far below the minimum
  loads.set[0][1] = 1.0;
  ASSERT_EQ(Design_Section_At_Point(1, 41, 0, &section, 1, &loads, &result), 0);
  const Section_Design_Record& rec = Point_Design_Record;
  ASSERT_EQ(rec.materials.ec2->variant, 0);
  const double fctm = 0.3 * std::cbrt(25.0 * 25.0);
  const double d1 = rec.height - rec.lower_axis_distance, d2 = rec.height - rec.lower_axis_distance_2;
  EXPECT_NEAR(d1, 13.0, 1e-9);
  const double hand_1 = std::max(0.26 * fctm / (500.0 / 1.15), 0.0013) * 100.0 * d1;
  const double hand_2 = std::max(0.26 * fctm / (500.0 / 1.15), 0.0013) * 100.0 * d2;
  EXPECT_NEAR(hand_1, 1.99, 0.005);
  EXPECT_NEAR(V(2), hand_1, 0.01) << "bottom of direction 1";
  EXPECT_NEAR(V(47), hand_2, 0.01) << "bottom of direction 2";
  // The secondary direction carries at least 20 % of the main one.
  EXPECT_GE(rec.cross_ratio, 0.2);

  // A flight strip, d = 13 cm too: its one direction has the same minimum.
  section.member_kind = -1;
  section.section_type = 1;
  section.options = options.get();
  Clear_Design_Point_Loads(&loads);
  loads.set[0][2] = 1.0;
  ASSERT_EQ(Design(41), 0);
  EXPECT_NEAR(V(2), hand_1, 0.01) << "bottom of the flight";
  Reset_NA_Module();
  unsetenv("DATA");
}

}  // namespace

namespace {

// A landing point under the recommended values whose second direction's
// bottom face alone is refused: 16 mm bars there, 6 mm in the other three
// layers, central restraint on a 16 cm plate of C25/30 at a = 3 cm. By
// hand (EN 1992-1-1 7.3.2, 7.3.3): fct,eff = 0.65 fctm = 1.667 MN/m²,
// phi_s* = phi (2.9 / fct,eff) 8 a / h (7.7N): 6 mm 15.7 mm, sigma_s =
// 240 + 40 (16 - 15.7) / 4 N/mm² from Table 7.2N (wk = 0.3 mm), As =
// fct,eff b h / 2 / sigma_s; 16 mm 41.7 mm, beyond the table's 32 mm. The
// point fails, and the three other layers keep their minimum and at least
// that as their area, as where a layer of the first direction is refused.
TEST_F(Section_At_Point, LandingPointRefusedInItsSecondDirectionKeepsTheOtherLayers) {
  test_support::Owned_Surface_Options surface;
  ASSERT_NO_FATAL_FAILURE(Recommended_Surface(&surface));
  surface->Ec2_Restraint_Kind = 1;
  surface->Axis_Dist_Top_1 = surface->Axis_Dist_Top_2 = 3.0;
  surface->Axis_Dist_Bottom_1 = surface->Axis_Dist_Bottom_2 = 3.0;
  surface->Ec2_Bar_Dia_Top_1 = surface->Ec2_Bar_Dia_Top_2 = surface->Ec2_Bar_Dia_Bottom_1 = 6.0;
  surface->Ec2_Bar_Dia_Bottom_2 = 16.0;
  ASSERT_DOUBLE_EQ(surface->Ec2_Crack_Width, 0.3);
  ASSERT_DOUBLE_EQ(surface->Ec2_Kzt, 0.65);
  section.member_kind = 0;
  section.section_type = -1;
  section.options = surface.get();
  for (int l = 0; l < kLayers; ++l) section.base_reinf[kSectionBaseOfLayer[l]] = 2.0;
  Clear_Design_Point_Loads(&loads);
  loads.set[0][0] = 2.0;  // m_x
  loads.set[0][1] = 1.0;  // m_y
  EXPECT_EQ(Design_Section_At_Point(1, 42, 0, &section, 1, &loads, &result), 1);
  ASSERT_DOUBLE_EQ(Point_Design_Record.height, 16.0);
  const double fct = 0.65 * 0.3 * std::cbrt(25.0 * 25.0);
  const double star = 6.0 * 2.9 / fct * 8.0 * 3.0 / 16.0;
  ASSERT_GT(star, 12.0);
  ASSERT_LT(star, 16.0);
  const double hand = fct * 100.0 * 16.0 / 2.0 / (240.0 + 40.0 * (16.0 - star) / 4.0);
  ASSERT_GT(16.0 * 2.9 / fct * 8.0 * 3.0 / 16.0, 32.0);
  EXPECT_NE(result.flags & kPointCrackFailed, 0);
  for (int l : {kLayer1Top, kLayer2Top, kLayer1Bottom}) {
    SCOPED_TRACE(l);
    EXPECT_NEAR(Design_Point_Value(&result, kValueMinimum[l]), hand, 0.005 * hand);
    EXPECT_GE(Design_Point_Value(&result, kValueRequired[l]), hand - 0.005 * hand);
  }
  EXPECT_LT(Design_Point_Value(&result, kValueMinimum[kLayer2Bottom]), -0.1);
  EXPECT_GE(Design_Point_Value(&result, kValueRequired[kLayer2Bottom]), 2.0);
  Reset_NA_Module();
  unsetenv("DATA");
}

}  // namespace

namespace {

// The head of a 10 cm flight strip pulled over its whole depth (N = 12
// kN/m) under a moment that hardly differs from zero, of either sign, its
// layers 2.5 and 4.5 cm from their faces and then swapped. Either layer may
// be the tension face: the shear takes the depth that holds for both, d =
// h - 4.5 cm = 55 mm, and the area of that layer, whatever the sign of the
// moment and the side of the layers. By hand, C25/30, b = 1 m, sigma = N /
// (b h) (tension), k = 1 + (200 / d)^0.5 <= 2, rho_l = A_sl / (b d):
// V_Rd,c = (max(C k (100 rho_l fck)^(1/3), v_min) - k1 sigma) b d, DIN
// 1045-1 (70) C = 0.10, v_min = 0.0525 / 1.5 (k^3 fck)^0.5, k1 = 0.12; the
// German annex C = 0.15 / 1.5, the same v_min and k1; the recommended
// values C = 0.18 / 1.5, v_min = 0.035 k^1.5 fck^0.5, k1 = 0.15.
TEST_F(Section_At_Point, HeadInTensionTakesTheDepthThatHoldsForEitherSignOfTheMoment) {
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  struct Code {
    const char* what;
    int check;
    double c, k1;
    bool en_v_min;
    const char* annex;  // nullptr: the German annex
  };
  const Code codes[] = {
      {"DIN 1045-1", 31, 0.10, 0.12, false, nullptr},
      {"EN 1992-1-1, German annex", 41, 0.15 / 1.5, 0.12, false, nullptr},
      {"EN 1992-1-1, recommended values", 41, 0.18 / 1.5, 0.15, true, "EC-Standardparameter"},
  };
  const double fck = 25.0, h = 100.0, N = 12.0, V = 20.0;  // mm, kN/m
  section.height = 10.0;
  options->Din_Min_Reinf = options->Ec2_Min_Reinf = 0;  // the loads' areas alone
  for (const Code& c : codes) {
    Reset_NA_Module();
    if (c.annex) {
      Set_Active_NA_Name(c.annex);
      Activate_NA();
    }
    double first_v_rd_c = 0.0;
    for (const bool swapped : {false, true}) {
      options->Axis_Dist_Top = swapped ? 4.5 : 2.5;
      options->Axis_Dist_Bottom = swapped ? 2.5 : 4.5;
      for (const double M : {0.02, -0.02}) {
        SCOPED_TRACE(testing::Message() << c.what << ", top layer at "
                                        << options->Axis_Dist_Top << " cm, M = " << M);
        Clear_Design_Point_Loads(&loads);
        loads.set[0][0] = N;
        loads.set[0][1] = V;
        loads.set[0][2] = M;
        ASSERT_EQ(Design(c.check), 0);
        const Load_Design_Result& R = Point_Design_Record.results[0];
        ASSERT_GE(R.strain_min, 0.0);  // both faces in tension
        ASSERT_GT(R.strain_max, 0.0);
        ASSERT_DOUBLE_EQ(fck, Point_Design_Record.materials.concrete[0].fck);
        const double d = h - 45.0;
        const double k = std::min(2.0, 1.0 + std::sqrt(200.0 / d));
        const double v_min = c.en_v_min ? 0.035 * std::pow(k, 1.5) * std::sqrt(fck)
                                        : 0.0525 / 1.5 * std::sqrt(k * k * k * fck);
        const double a_sl = Design_Point_Value(&result, swapped ? kValueAs1Top : kValueAs1Bottom);
        ASSERT_GT(a_sl, 0.0);
        const double rho = std::min(a_sl / (10.0 * d), 0.02);
        const double sigma = N / h;  // MN/m²
        const double hand =
            (std::max(c.c * k * std::cbrt(100.0 * rho * fck), v_min) - c.k1 * sigma) * d;
        const double v_rd_c = Design_Point_Value(&result, kValueVRdc);
        EXPECT_NEAR(v_rd_c, hand, 0.005 * hand);
        // The same at the head whatever the sign and the side.
        if (first_v_rd_c == 0.0) first_v_rd_c = v_rd_c;
        EXPECT_NEAR(v_rd_c, first_v_rd_c, 0.005 * first_v_rd_c);
      }
    }
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

}  // namespace
