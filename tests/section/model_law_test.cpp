// Section model bookkeeping and stress-strain laws.

#include <gtest/gtest.h>

#include <cstring>

#include "section_helpers.hpp"

using namespace section_test;

// Checks the section model's bookkeeping and the stress-strain laws at hand-calculated strains.
// The first test follows one model through numbering, use counts and release. The law tests copy
// or create a law, build its segments, evaluate them and free it, because evaluation reads the
// segments that the last build stored in the law. The closing tests cover strain-plane arithmetic
// and the engine's switches, which are shared state and so are put back before the test ends.
TEST(SectionModel, NumbersElementsAndCountsUses) {
  Section_Model* m = New_Section_Model(5, 16);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(Get_Model_Extra(m), nullptr);
  Section_Node* n[4];
  for (int i = 0; i < 4; ++i) n[i] = New_Section_Node(i, 0.1 * i, 0.0);
  // A number set before insertion is kept and moves the counter on: the first two nodes get 1 and
  // 2, this one keeps 7, and the next gets 8.
  Set_Element_Number(n[2], 7);
  for (auto* p : n) EXPECT_EQ(Add_Section_Node(m, p), 1);
  EXPECT_EQ(Get_Element_Number(n[0]), 1);
  EXPECT_EQ(Get_Element_Number(n[1]), 2);
  EXPECT_EQ(Get_Element_Number(n[2]), 7);
  EXPECT_EQ(Get_Element_Number(n[3]), 8);
  EXPECT_EQ(m->largest_number, 8);
  // Number and id are separate keys: n[2] is found by number 7 although its id is 2.
  EXPECT_EQ(Find_Section_Node_By_Number(m, 7), n[2]);
  EXPECT_EQ(Find_Section_Node_By_Id(m, 3), n[3]);

  Section_Edge* e = New_Section_Edge(1, n[0], n[1], 0.0);
  EXPECT_EQ(e->type, 0);
  // A nonzero rise turns the edge from type 0 into type 1.
  Set_Edge_Rise(e, -0.05);
  EXPECT_EQ(e->type, 1);
  Add_Section_Edge(m, e);
  // The one use comes from the edge. Membership in the model adds none, as n[3] shows below by
  // staying at 0.
  EXPECT_EQ(Get_Use_Count(n[0]), 1u);

  Stress_Strain_Law* b25 = AddPredefined(m, "B25");
  EXPECT_EQ(Get_Element_Id(b25), -25);
  Section_Group* area = New_Area_Group(1, b25);
  // An area group refuses points with a null result and must leave the node's use count alone.
  EXPECT_EQ(Add_Group_Point(area, n[3], 0.01), nullptr);  // wrong kind
  EXPECT_EQ(Get_Use_Count(n[3]), 0u);
  Add_Area_Edge(area, e);
  Add_Section_Group(m, area);
  EXPECT_EQ(Get_Use_Count(e), 1u);
  EXPECT_EQ(Get_Use_Count(b25), 2u);  // the copy's own count plus the group

  Group_Design_Value prev, none{5, 2.0};
  Swap_Group_Design_Value(&prev, area, nullptr);
  // The first swap hands out the defaults of a new group, flag 0 and factor 1.0.
  EXPECT_EQ(prev.flag, 0);
  EXPECT_EQ(prev.factor, 1.0);
  Swap_Group_Design_Value(&prev, area, &none);
  EXPECT_EQ(area->design.flag, 5);

  Section_Model* other = New_Section_Model(1, 0);
  // An index of -1 covers both a group that belongs to another model and a null model.
  EXPECT_EQ(Index_Of_Section_Group(other, area), -1);
  EXPECT_EQ(Index_Of_Section_Group(nullptr, area), -1);
  EXPECT_EQ(Index_Of_Section_Group(m, area), 0);
  Free_Section_Model(other);

  // A law that refers to another law of the same model: both freed once.
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  // The reference counts as a further use of b25, raising it from 2 to 3.
  Set_Law_Reference(steel, b25, -1.0);
  EXPECT_EQ(Get_Use_Count(b25), 3u);

  // While this flag is set, freeing leaves the model intact, so its four nodes can still be
  // counted. The flag must be cleared before the last call or the model would stay allocated.
  m->state |= MODEL_KEEP;
  Free_Section_Model(m);  // kept
  EXPECT_EQ(Count_Section_Nodes(m), 4);
  m->state &= ~MODEL_KEEP;
  Free_Section_Model(m);
}

TEST(StressStrainLaw, PredefinedLawsByName) {
  EXPECT_NE(Law_By_Name("BSt 500 S"), nullptr);
  // Names must match exactly, including spaces and letter case.
  EXPECT_EQ(Law_By_Name("BSt 500S"), nullptr);
  EXPECT_EQ(Law_By_Name("b25"), nullptr);
  const Stress_Strain_Law* c = Find_Predefined_Law("C90/105");
  ASSERT_NE(c, nullptr);
  // The id is the negated digits of the name: C90/105 gives -90105, as B25 gives -25.
  EXPECT_EQ(Get_Element_Id(c), -90105);
  EXPECT_EQ(c->epsu, -2.3);
  EXPECT_EQ(Law_Typ(c), 1);
  EXPECT_TRUE(c->word & LAW_EXTERN);
}

TEST(StressStrainLaw, B25SegmentsFollowTheParabolaRectangle) {
  // Building writes segments into the law, so the test works on a copy and leaves the predefined
  // record unbuilt.
  Stress_Strain_Law* law = Copy_Stress_Strain_Law(Find_Predefined_Law("B25"));
  ASSERT_EQ(Build_Law_Segments(law, nullptr), 1);
  ASSERT_EQ(law->segment_count, 3);
  EXPECT_EQ(law->segments[0].type, 0);
  EXPECT_EQ(law->segments[0].upper, -2.0);
  EXPECT_EQ(law->segments[1].type, 2);
  // The scale is the reciprocal of the strain where the parabola ends, 1 / -2.0 = -0.5.
  EXPECT_EQ(law->segments[1].scale, -0.5);
  EXPECT_EQ(law->segments[2].type, -1);  // no tension
  // At -1.0 the parabola gives 17500 * (1 - (1 - 0.5)^2) = 13125. At -4.0 the plateau value still
  // comes back, so evaluation does not cut off beyond the ultimate strain.
  const struct {
    double eps, sigma;
  } cases[] = {{-4.0, -17500}, {-3.0, -17500}, {-2.0, -17500}, {-1.0, -13125}, {0.0, 0.0}, {1.0, 0.0}};
  for (const auto& c : cases) ExpectRel(Eval_Law_Segments(law, c.eps), c.sigma);
  Free_Stress_Strain_Law(law);
}

TEST(StressStrainLaw, SteelAndSpecialShapes) {
  Stress_Strain_Law* steel = Copy_Stress_Strain_Law(Find_Predefined_Law("BSt 500 S"));
  Build_Law_Segments(steel, nullptr);
  EXPECT_EQ(steel->segment_count, 3);  // plateau, merged linear branch, plateau
  ExpectRel(Eval_Law_Segments(steel, -10), -500000);
  ExpectRel(Eval_Law_Segments(steel, 0), 0);
  ExpectRel(Eval_Law_Segments(steel, 1.5), 1.5 * 500000 / 2.381);
  ExpectRel(Eval_Law_Segments(steel, -1.5), -1.5 * 500000 / 2.381);
  ExpectRel(Eval_Law_Segments(steel, 5), 500000);
  ExpectRel(Eval_Law_Segments(steel, 50), 500000);

  // Rebuilding the same law replaces its segments. The plateau now rises beyond a strain of 5 at
  // 0.01 of the elastic slope, so 6 lies one R above 500000 and -7 two R below -500000.
  const Law_Eval_Setting ext{EVAL_EXTEND, 0.01};
  Build_Law_Segments(steel, &ext);
  const double R = 0.01 * 1e6 / (2 * 2.381);
  ExpectRel(Eval_Law_Segments(steel, 6), 500000 + R);
  ExpectRel(Eval_Law_Segments(steel, -7), -500000 - 2 * R);
  Free_Stress_Strain_Law(steel);

  const double rigid_p[10] = {20000, 3000, -2, 0, -3.5, 0, 10000, 0, 0, 0};
  Stress_Strain_Law* rigid = New_Stress_Strain_Law(1, 1, "rigid", rigid_p);
  Build_Law_Segments(rigid, nullptr);
  EXPECT_EQ(Eval_Law_Segments(rigid, -1), -20000);
  // Strain zero belongs to the compression side of the jump.
  EXPECT_EQ(Eval_Law_Segments(rigid, 0), -20000);
  EXPECT_EQ(Eval_Law_Segments(rigid, 0.5), 3000);
  Free_Stress_Strain_Law(rigid);

  const double tension_p[10] = {17500, 2000, -2, 0.1, -3.5, 0.7, 2, 0, 0, 0};
  Stress_Strain_Law* conc = New_Stress_Strain_Law(1, 1, "ct", tension_p);
  Build_Law_Segments(conc, nullptr);
  ExpectRel(Eval_Law_Segments(conc, 0.05), 1000);
  ExpectRel(Eval_Law_Segments(conc, 0.1), 2000);
  // Past the cracking strain of 0.1 the tensile stress drops to zero instead of staying at 2000.
  EXPECT_EQ(Eval_Law_Segments(conc, 0.2), 0.0);
  EXPECT_EQ(conc->prestrain.v[PLANE_EPS0], 0.7);
  // The flag clears the stored pre-strain on rebuild, although the law's parameter is still 0.7.
  const Law_Eval_Setting no_pre{EVAL_IGNORE_PRESTRAIN, 0.0};
  Build_Law_Segments(conc, &no_pre);
  EXPECT_EQ(conc->prestrain.v[PLANE_EPS0], 0.0);
  Free_Stress_Strain_Law(conc);
}

TEST(StressStrainLaw, ElevatedTemperatureSteelIsContinuous) {
  // fy 400000, proportional limit 200000 at 1 per mille, yield at 10, plateau to 150, ultimate 200.
  for (uint32_t fkt : {5u, 6u}) {
    const double p[10] = {400000, 200000, 10, 150, 200, 0, 0, 200000, 0, 0};
    Stress_Strain_Law* law = New_Stress_Strain_Law(1, 2 | (fkt << 24), "hot", p);
    Build_Law_Segments(law, nullptr);
    for (double e : {1.0, 10.0, 150.0, -1.0, -10.0}) {
      // Samples on both sides of each branch point expose a jump. Even the steepest slope, 200000
      // per unit strain, changes the stress by only 0.0004 over 2e-9, well within the tolerance.
      double lo = Eval_Law_Segments(law, e - 1e-9), hi = Eval_Law_Segments(law, e + 1e-9);
      EXPECT_NEAR(lo, hi, 1e-2) << "fkt " << fkt << " at " << e;
    }
    ExpectRel(Eval_Law_Segments(law, 0.5), 100000);
    ExpectRel(Eval_Law_Segments(law, 1.0), 200000);
    ExpectRel(Eval_Law_Segments(law, 10.0), 400000);
    ExpectRel(Eval_Law_Segments(law, -10.0), -400000);
    if (fkt == 6) {
      EXPECT_NEAR(Eval_Law_Segments(law, 200.0), 0.0, 1e-6);
    }
    Free_Stress_Strain_Law(law);
  }
}

TEST(StressStrainLaw, BilinearParameters) {
  double p[10];
  ASSERT_EQ(Bilinear_Law_Parameters(200000, 400, 0, 0, p), 1);
  // With the last two arguments zero, the ultimate strain comes out as 150.
  EXPECT_EQ(p[4], 150.0);
  ExpectRel(p[0], 400000);
  // Yield strain in per mille: 400 / 200000 * 1000 = 2.
  ExpectRel(p[3], 2.0);
  EXPECT_EQ(Bilinear_Law_Parameters(200000, 400, 0, 0, nullptr), 0);
}

TEST(StressStrainLaw, SingleStrainEvaluationLeavesThePredefinedRecord) {
  const Stress_Strain_Law* b25 = Find_Predefined_Law("B25");
  double s = 1.0;
  EXPECT_EQ(Calc_Law_Stress(b25, -3.0, &s), 1);
  EXPECT_EQ(s, -17500);
  Calc_Law_Stress(b25, 1.0, &s);
  EXPECT_EQ(s, 0.0);
  // Evaluating a single strain must not leave segments in the shared record.
  EXPECT_EQ(b25->segment_count, 0);
}

TEST(StrainPlanes, ConversionsAndSums) {
  Strain_Plane out;
  Strain_Plane a = Polar(0, 1, 2, 0.5), b = Polar(0, -1, 1, 0.5);
  Add_Strain_Planes(&a, &b, &out);
  EXPECT_NEAR(out.v[0], 0, 1e-15);
  EXPECT_NEAR(out.v[1], 0, 1e-15);
  EXPECT_NEAR(out.v[2], 3, 1e-15);
  EXPECT_NEAR(out.v[3], 1, 1e-15);
  Strain_Plane c = Polar(1.5 * kPi, 0, 1, 0);
  Add_Strain_Planes(&c, nullptr, &out);
  // A null second plane adds nothing, but the sum still recomputes the angle, so 1.5 pi returns as
  // -pi/2. The polar conversion below gives the same direction as 1.5 pi.
  EXPECT_NEAR(out.v[0], -kPi / 2, 1e-12);
  Strain_Plane cart{{0, 0, -1, 0}};
  Convert_Plane_To_Polar(&cart, &out);
  EXPECT_NEAR(out.v[0], 1.5 * kPi, 1e-12);
}

TEST(EngineSwitches, SaveSetRestore) {
  // The setter returns the previous options, which are restored so that later tests see them
  // unchanged.
  uint32_t saved = Set_Section_Options(SECTION_OPTION_INITIAL_STRAINS);
  EXPECT_EQ(Get_Section_Options(), SECTION_OPTION_INITIAL_STRAINS);
  Set_Section_Options(saved);
  const double f[4] = {1, 2, 3, 4};
  double out[4];
  Set_Result_Factors(f);
  EXPECT_NE(Get_Result_Factors(out), nullptr);
  EXPECT_EQ(out[2], 3);
  Set_Result_Factors(nullptr);
  EXPECT_EQ(Get_Result_Factors(out), nullptr);
  // Without factors the getter returns null yet still fills the output, here with 1.
  EXPECT_EQ(out[2], 1);
}
