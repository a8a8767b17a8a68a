// The thick-walled section handed to the general cross-section model: its
// outline edges, the initial-strain correction and the plastic capacity.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "section/section_engine.hpp"
#include "section/section_model.hpp"
#include "small_models.hpp"
#include "thickwall/dwqb_bridge.hpp"
#include "thickwall/dwqb_calc.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

// One model with one area group of a rigid law, as the line callback
// leaves it.
struct Bare_Model {
  DWQB_Section_Builder b{};
  DWQB_Result_Group section{};
  Bare_Model() {
    EXPECT_TRUE(Begin_Section_Model(&section, &b));
    double p[LAW_PARAM_COUNT] = {};
    Bilinear_Law_Parameters(210000, 235, 150, 0, p);
    Stress_Strain_Law* law = New_Stress_Strain_Law(1, 2, "DWQB", p);
    Add_Section_Law(b.model, law);
    b.group = New_Area_Group(1, law);
    Add_Section_Group(b.model, b.group);
  }
  ~Bare_Model() { Free_Section_Model(b.model); }
};

}  // namespace

TEST(DwqbBridge, EveryPieceAddsOneNodeAtItsEnd) {
  Bare_Model m;
  EXPECT_EQ(m.b.model_count, 1);
  EXPECT_EQ(Add_Outline_Edge(0, 0, 100, 0, 0, 0, &m.b), 1);
  // the next piece does not start where the last one ended
  EXPECT_EQ(Add_Outline_Edge(100, 50, 100, 100, 0, 0, &m.b), 1);
  EXPECT_EQ(Count_Section_Nodes(m.b.model), 3);
  EXPECT_EQ(Count_Section_Edges(m.b.model), 2);
  EXPECT_EQ(Count_Area_Edges(m.b.group), 2);
  const Section_Node* n = Get_Section_Node(m.b.model, 2);
  EXPECT_DOUBLE_EQ(n->y, 1.0);  // cm → m
  EXPECT_DOUBLE_EQ(n->z, 1.0);
  // the second edge runs from the first piece's end, not from (100, 50)
  const Section_Edge* e = Get_Section_Edge(m.b.model, 1);
  EXPECT_DOUBLE_EQ(e->anf->y, 1.0);
  EXPECT_DOUBLE_EQ(e->anf->z, 0.0);
}

TEST(DwqbBridge, FinishGivesTheInitialStrainsZeroResultants) {
  Bare_Model m;
  // section values: A 2, ∫y 0, ∫z 0, ∫y² 1, ∫yz 0, ∫z² 3
  m.section.values[0] = 2, m.section.values[3] = 1, m.section.values[5] = 3;
  // resultants already zero and C = T: the groups stay as they are
  const std::uint32_t options = Set_Section_Options(Get_Section_Options() | SECTION_OPTION_INITIAL_STRAINS);
  const Group_Initial_Strain f{1e-4, 2e-3, 3e-3, 0x10000};
  Set_Group_Initial_Strain(m.b.group, &f);
  m.b.target = m.b.current = 5;
  Finish_Section_Model(&m.section, &m.b);
  EXPECT_EQ(m.b.group->initial.a0, f.a0);
  EXPECT_EQ(m.b.group->initial.ay, f.ay);
  EXPECT_EQ(m.b.current, 5);
  // resultants (4, 2, 6): x = −M⁻¹ b = (−2, −2, −2) raises the field by
  // (−2e−4, −0.02, −0.02) and C by b·x = −24; then T/C scales the field
  m.b.b0 = 4, m.b.b1 = 2, m.b.b2 = 6;
  m.b.current = 25, m.b.target = 4;
  Finish_Section_Model(&m.section, &m.b);
  EXPECT_NEAR(m.b.current, 1, 1e-12);
  EXPECT_NEAR(m.b.group->initial.a0, (1e-4 - 2e-4) * 2, 1e-15);
  EXPECT_NEAR(m.b.group->initial.ay, (2e-3 - 0.02) * 2, 1e-15);
  EXPECT_NEAR(m.b.group->initial.az, (3e-3 - 0.02) * 2, 1e-15);
  Set_Section_Options(options);
}

TEST(DwqbBridge, ModelWithoutGroupsAndNullArguments) {
  DWQB_Section_Builder b{};
  DWQB_Result_Group section{};
  EXPECT_EQ(Begin_Section_Model(nullptr, &b), 1);
  EXPECT_EQ(b.model, nullptr);
  ASSERT_TRUE(Begin_Section_Model(&section, &b));
  section.values[0] = 1, section.values[3] = 1, section.values[5] = 1;
  b.b0 = 1, b.current = 0;
  EXPECT_EQ(Finish_Section_Model(&section, &b), 1);
  EXPECT_EQ(Count_Section_Groups(b.model), 0);
  EXPECT_NEAR(b.current, -1, 1e-12);  // C + b·x with x = (−1, 0, 0)
  Free_Section_Model(b.model);

  double first[kCapacityValues], second[kCapacityValues];
  first[0] = second[0] = 7;
  EXPECT_EQ(Calc_Plastic_Capacity(nullptr, first, second, 235000, 0, 0, 0), 0);
  EXPECT_EQ(first[0], 0.0);
  EXPECT_EQ(first[3], -1.0);
  EXPECT_EQ(second[3], -1.0);
}

TEST(DwqbBridge, PlasticModulusOfTheThinI) {
  // bilinear law without hardening; W_pl = b t_f (h − t_f) + t_w (h − 2 t_f)² / 4
  thickwall_test::Compute(small_models::I_Section);
  DWQB_Section_Builder b{};
  Bilinear_Law_Parameters(210000, 235, 150, 0, b.law);
  DWQB_Visitor v{};
  v.tree_begin = Begin_Section_Model;
  v.shear_line = Add_Line_Plastic_Group;
  v.tree_end = Finish_Section_Model;
  v.tree_user = v.shear_user = &b;
  const std::uint32_t options = Get_Section_Options();
  ASSERT_TRUE(Visit_DWQB_Results(&v));
  ASSERT_NE(b.model, nullptr);
  Prepare_Section_Model(b.model, 0);
  const double stress = b.law[0];
  double first[kCapacityValues], second[kCapacityValues];
  const double factors_before[4] = {0.5, 0.25, 1, 1};
  Set_Result_Factors(factors_before);
  Calc_Plastic_Capacity(b.model, first, second, stress, 0, 0, 0);
  const double W = 10 * 0.85 * 19.15 + 0.56 * 18.3 * 18.3 / 4;
  EXPECT_NEAR(W, 209.66, 0.005);
  // 10⁶ × capacity ratio of the unit moment: M_pl / stress in cm³
  EXPECT_NEAR(first[3], W, 0.001 * W);
  EXPECT_NEAR(second[3], W, 0.001 * W);
  EXPECT_NEAR(first[7], 0, 1e-6 * W);  // no moment about the weak axis
  // the neutral axis runs along y through the centroid
  EXPECT_NEAR(first[5], 0, 1e-3);
  // the engine's switches are as they were
  double factors[4];
  Get_Result_Factors(factors);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(factors[i], factors_before[i]);
  EXPECT_EQ(Get_Section_Options(), options);
  const double one[4] = {1, 1, 1, 1};
  Set_Result_Factors(one);
  Free_Section_Model(b.model);
  Clear_DWQB_Model();
  Reset_Profile_Record();
}

TEST(DwqbBridge, OutlineStressExtremes) {
  // strip 10 × 1 along y from the origin, square free ends
  thickwall_test::Build(small_models::Strip);
  double lo[3], hi[3];
  DWQB_Stress_Extremes c{0, 0, 0, 0, 0, 0, lo, hi};
  Set_DWQB_Section_Extended(nullptr);
  Outline_Stress_Extremes(Get_DWQB_First_Line(), 0, &c);
  // without section values: the bounding box of the outline points
  EXPECT_NEAR(lo[0], 0, 1e-9);
  EXPECT_NEAR(hi[0], 10, 1e-9);
  EXPECT_NEAR(lo[1], -0.5, 1e-9);
  EXPECT_NEAR(hi[1], 0.5, 1e-9);
  EXPECT_EQ(lo[2], 0.0);
  EXPECT_EQ(hi[2], 0.0);

  // A 10 at (5, 0), I_1 = 10/12, I_2 = 1000/12, axes through the centroid:
  // σ per unit moment ζ/I_1 up to 0.5 · 12/10 and −η/I_2 up to 5 · 12/1000
  double block[kSectionBlock] = {};
  block[0] = 10, block[1] = 5, block[12] = 10 / 12.0, block[13] = 1000 / 12.0;
  Set_DWQB_Section_Extended(block);
  c = DWQB_Stress_Extremes{0, 1, 0, 0, 0, 0, lo, hi};
  Outline_Stress_Extremes(Get_DWQB_First_Line(), 0, &c);
  EXPECT_NEAR(lo[0], 0.1, 1e-12);
  EXPECT_NEAR(hi[0], 0.1, 1e-12);
  EXPECT_NEAR(lo[1], -0.6, 1e-9);
  EXPECT_NEAR(hi[1], 0.6, 1e-9);
  EXPECT_NEAR(lo[2], -0.06, 1e-9);
  EXPECT_NEAR(hi[2], 0.06, 1e-9);
  // axes turned by a quarter: the moments change places
  c = DWQB_Stress_Extremes{0, 1, 0, 0, 0, M_PI / 2, lo, hi};
  Outline_Stress_Extremes(Get_DWQB_First_Line(), 0, &c);
  EXPECT_NEAR(hi[1], 0.06, 1e-9);
  EXPECT_NEAR(hi[2], 0.6, 1e-9);
  Set_DWQB_Section_Extended(nullptr);
  Clear_DWQB_Model();
}

namespace {

struct Fed {
  std::vector<std::array<double, 4>> pieces;
};
int Feed(double y1, double z1, double y2, double z2, double, double, void* user) {
  static_cast<Fed*>(user)->pieces.push_back({y1, z1, y2, z2});
  return 1;
}

}  // namespace

TEST(DwqbBridge, ClipClosesTheCutAlongTheCentreline) {
  // strip (0, 0)–(10, 0), t 1, clipped at u = −0.2 (y = 4): the upper face
  // out to the cut, down to the centreline, and on to the lower face
  thickwall_test::Build(small_models::Strip);
  Fed fed;
  std::int32_t state = 0;
  DWQB_Clip_Record c{Get_DWQB_First_Line(), &state, -0.2, 0, 0, 0, Feed, &fed};
  EXPECT_EQ(Clip_Edge_Callback(0, 0.5, 5, 0.5, -1, 0, &c), 1);
  EXPECT_EQ(Clip_Edge_Callback(5, 0.5, 10, 0.5, 0, 1, &c), 1);  // beyond the cut: dropped
  EXPECT_EQ(Clip_Edge_Callback(10, -0.5, 5, -0.5, 1, 0, &c), 1);
  EXPECT_EQ(Clip_Edge_Callback(5, -0.5, 0, -0.5, 0, -1, &c), 1);
  const std::vector<std::array<double, 4>> expected = {
      {0, 0.5, 4, 0.5}, {4, 0.5, 4, 0}, {4, 0, 4, -0.5}, {4, -0.5, 0, -0.5}};
  ASSERT_EQ(fed.pieces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(fed.pieces[i][k], expected[i][k], 1e-12) << i << " " << k;
  EXPECT_EQ(state, 4);
  Clear_DWQB_Model();
}

TEST(DwqbBridge, EachLinesInitialStrainIsTheWarpingAboutTheShearCentre) {
  // Channel, t 1: web on y = 0 between z = ±10, flanges of b 10 towards +y.
  // Shear centre e = 3b² / (6b + h) = 3.75 behind the web; the unit warping
  // about it is ±e z on the web and ±10 (e − y) on the upper flange, the
  // mirror on the lower one; I_w = t b³ h² (3b + 2h) / (12 (6b + h)).
  Clear_DWQB_Model();
  Reset_Profile_Record();
  Current_Profile().flags = kProfileThickWalled;
  small_models::Channel();
  ASSERT_EQ(Calc_DWQB_Results(), 0);
  const double e = 3.75, Iw = 1000.0 * 400 * 70 / (12 * 80);
  const double* sc = DWQB_Section_Shear_Centre();
  ASSERT_NE(sc, nullptr);
  EXPECT_NEAR(sc[0], -e, 1e-6);
  EXPECT_NEAR(sc[1], 0, 1e-9);

  DWQB_Section_Builder b{};
  Bilinear_Law_Parameters(210000, 235, 150, 0, b.law);
  b.pole_y = sc[0], b.pole_z = sc[1];
  DWQB_Visitor v{};
  v.tree_begin = Begin_Section_Model;
  v.shear_line = Add_Line_Plastic_Group;
  v.tree_user = v.shear_user = &b;
  const std::uint32_t options = Set_Section_Options(Get_Section_Options() | SECTION_OPTION_INITIAL_STRAINS);
  ASSERT_TRUE(Visit_DWQB_Results(&v));
  ASSERT_NE(b.model, nullptr);
  EXPECT_NEAR(b.target, Iw, 1e-6 * Iw);  // ∫ω² dA of the walls
  // the planes are fitted over the true outlines, whose corners differ a
  // little from the centreline strips that ω was integrated over
  EXPECT_NEAR(b.current, b.target, 0.005 * Iw);
  EXPECT_NEAR(b.b0, 0, 1e-6 * Iw);  // ∫ω dA, ∫ω y dA, ∫ω z dA vanish about the shear centre
  EXPECT_NEAR(b.b1, 0, 1e-6 * Iw);
  EXPECT_NEAR(b.b2, 0, 1e-6 * Iw);

  // Each line's plane (m) along its centreline against ω (cm²) with one sign.
  struct Station {
    int line;
    double y, z, omega;
  };
  const Station stations[] = {{1, 10, 10, 10 * (e - 10)}, {1, 2, 10, 10 * (e - 2)}, {2, 0, 8, e * 8},
                              {2, 0, -6, -e * 6},         {3, 1, -10, -10 * (e - 1)}, {3, 10, -10, -10 * (e - 10)}};
  const Section_Group* web = Find_Section_Group_By_Id(b.model, 2);
  ASSERT_NE(web, nullptr);
  const double sign = Initial_Strain_At(&web->initial, 0, 0.08) > 0 ? 1 : -1;
  for (const Station& s : stations) {
    const Section_Group* g = Find_Section_Group_By_Id(b.model, s.line);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->initial.flags, INITIAL_STRAIN_ACTIVE_FLAG);
    EXPECT_NEAR(1e4 * Initial_Strain_At(&g->initial, 0.01 * s.y, 0.01 * s.z), sign * s.omega, 0.2)
        << s.line << " " << s.y << " " << s.z;
  }
  Set_Section_Options(options);
  Free_Section_Model(b.model);
  Clear_DWQB_Model();
  Reset_Profile_Record();
}
