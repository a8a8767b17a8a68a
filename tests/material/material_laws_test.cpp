// Stress-strain laws by grade and the design of polygonal sections.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "material/material_derive.hpp"
#include "material/material_laws.hpp"
#include "material/material_set.hpp"
#include "section/current_section.hpp"
#include "section/section_model.hpp"

namespace {

// Checks how stress-strain laws are built from a class or grade, handed to the groups of a section
// and used to design its reinforcement. Material values are in N/mm² and strains in per mille,
// while laws hold kN/m², hence the factor 1000 throughout. Single laws are evaluated through
// Stress; section tests build a rectangle, derive a Material_Set and then let the code under test
// write the group laws. Sets must be derived before their laws are assigned, and the models and
// sets are freed by hand.
struct Law_Deleter {
  void operator()(Stress_Strain_Law* law) const { Free_Stress_Strain_Law(law); }
};
using Law_Ptr = std::unique_ptr<Stress_Strain_Law, Law_Deleter>;

// Stress of a law in kN/m² at a strain in per mille.
double Stress(Stress_Strain_Law* law, double eps) {
  // Prepared before each evaluation, because tests change a law between two calls, such as its
  // function or its initial strain.
  Prepare_Stress_Strain_Law(law, nullptr);
  return Eval_Law_Segments(law, eps);
}

// Rectangle b x h (m) with bars at depth d from the top; bar items of area 1
// so that a design-group factor is the area itself.
Section_Model* Rectangle(double b, double h, int bars, const Stress_Strain_Law* concrete,
                         const Stress_Strain_Law* steel) {
  // The corners run round the rectangle with z pointing down, so the top edge lies at -h / 2.
  const double y[4] = {-b / 2, b / 2, b / 2, -b / 2};
  const double z[4] = {-h / 2, -h / 2, h / 2, h / 2};
  double by[3], bz[3], ba[3];
  // The arrays hold three bars, so bars must not exceed 3.
  for (int i = 0; i < bars; ++i) {
    by[i] = -b / 4 + i * b / 4;
    // Bar 1 lies 0.05 m below the top, the others 0.05 m above the bottom. With h = 0.5 the bottom
    // bars have d = 0.45.
    bz[i] = i == 1 ? -h / 2 + 0.05 : h / 2 - 0.05;
    ba[i] = 1.0;
  }
  // Each bar becomes a steel group of its own after the concrete group 0. The caller owns the
  // model and has to free it.
  return Build_Simple_Section_Model(1, 4, y, z, bars, by, bz, ba, concrete, steel);
}

}  // namespace

TEST(Material_Laws, ConcreteClassTakesThePredefinedLawWithTheEntryValues) {
  Law_Ptr law(Concrete_Law_By_Grade(1, 9, 17.0, -2.0, -3.5, -0.2, 1.7, 0.1, 0.2, 3));
  ASSERT_TRUE(law);
  EXPECT_STREQ(law->name, "C30/37");
  EXPECT_DOUBLE_EQ(law->betaD, 17000);
  EXPECT_DOUBLE_EQ(law->epsD, -2.0);
  EXPECT_DOUBLE_EQ(law->epsu, -3.5);
  EXPECT_DOUBLE_EQ(law->epsV, -0.2);
  // The 1.7 passed in is not used: a listed class keeps the exponent of its stored law, while the
  // free class below takes the given one.
  EXPECT_DOUBLE_EQ(law->exponent, Find_Predefined_Law("C30/37")->exponent);
  EXPECT_EQ(Law_Fkt(law.get()), 3);
  EXPECT_LT(Law_Typ(law.get()), 2);

  // Parabola-rectangle: -fcd (1 - (1 - eps/eps_c2)^2), then -fcd.
  Law_Ptr plain(Concrete_Law_By_Grade(1, 9, 17.0, -2.0, -3.5, 0, 2, 0, 0, 0));
  for (double eps : {-0.5, -1.0, -1.5}) {
    const double x = 1 - eps / -2.0;
    // At -1.0 per mille x is 0.5 and the stress -17000 * 0.75 = -12750.
    EXPECT_NEAR(Stress(plain.get(), eps), -17000 * (1 - x * x), 1e-6) << eps;
  }
  EXPECT_NEAR(Stress(plain.get(), -3.0), -17000, 1e-6);
}

TEST(Material_Laws, FreeAndOldClasses) {
  Law_Ptr free_law(Concrete_Law_By_Grade(1, 31, 20.0, -2.2, -3.4, 0, 1.6, 0.05, 0.1, 1));
  ASSERT_TRUE(free_law);
  // A free class has no law of its own; it starts from the stored B35 and has its values
  // overwritten, with the tensile strength set to 0.
  EXPECT_STREQ(free_law->name, "B35");
  EXPECT_DOUBLE_EQ(free_law->betaD, 20000);
  EXPECT_DOUBLE_EQ(free_law->betaZ, 0);
  EXPECT_DOUBLE_EQ(free_law->exponent, 1.6);
  EXPECT_DOUBLE_EQ(free_law->pre_curvature, 0.05);
  EXPECT_DOUBLE_EQ(free_law->pre_angle, 0.1);
  // Law function 1 is the k-law: -fc (k eta - eta^2) / (1 + (k - 2) eta)
  // with eta = eps / eps_c1 and k the exponent.
  const double eta = -1.1 / -2.2;
  // With eta = 0.5 this is -20000 * 0.55 / 0.8 = -13750; the parabola of function 0 below gives
  // about -13402 at the same strain.
  EXPECT_NEAR(Stress(free_law.get(), -1.1), -20000 * (1.6 * eta - eta * eta) / (1 + (1.6 - 2) * eta),
              1e-6);
  Set_Law_Function(free_law.get(), 0);
  EXPECT_NEAR(Stress(free_law.get(), -1.1), -20000 * (1 - std::pow(1 - eta, 1.6)), 1e-6);

  // The numbers are deliberately absurd: under the old code the stored law counts and just the law
  // function, here 2, is taken from the call.
  Law_Ptr old(Concrete_Law_By_Grade(0, 1, 99.0, -9, -9, -9, 9, 9, 9, 2));
  ASSERT_TRUE(old);
  const Stress_Strain_Law* b25 = Find_Predefined_Law("B25");
  EXPECT_DOUBLE_EQ(old->betaD, b25->betaD);
  EXPECT_DOUBLE_EQ(old->epsu, b25->epsu);
  EXPECT_EQ(Law_Fkt(old.get()), 2);
}

TEST(Material_Laws, SteelLaws) {
  // Free grade: elastic-plastic without hardening.
  Law_Ptr free_law(Steel_Law_By_Grade(1, 13, 435, 435, 25, 0.3, 200000, 0));
  ASSERT_TRUE(free_law);
  EXPECT_DOUBLE_EQ(free_law->steigung, 0);
  // The yield strain follows from strength and modulus: 1000 * 435 / 200000 = 2.175.
  EXPECT_DOUBLE_EQ(free_law->epsD, -2.175);
  EXPECT_DOUBLE_EQ(free_law->epsZ, 2.175);
  EXPECT_DOUBLE_EQ(free_law->epsV, 0.3);
  // Without the initial strain the stresses below start from zero at strain zero.
  free_law->epsV = 0;
  EXPECT_NEAR(Stress(free_law.get(), 1.0), 200000, 1e-6);
  EXPECT_NEAR(Stress(free_law.get(), 10.0), 435000, 1e-6);
  EXPECT_NEAR(Stress(free_law.get(), -1.0), -200000, 1e-6);

  // B500B of the table with hardening up to ftd at eps_su.
  Law_Ptr b500(Steel_Law_By_Grade(1, 4, 434.8, 456.5, 25, 0, 200000, 0));
  ASSERT_TRUE(b500);
  EXPECT_STREQ(b500->name, "BSt 500 SB");
  const double e = 1000 * 434.8 / 200000;
  // The rise per per mille between yield and eps_su: 1000 * 21.7 / 22.826, about 951. At 10 per
  // mille the stress is thus about 442240 kN/m².
  const double slope = 1000 * (456.5 - 434.8) / (25 - e);
  EXPECT_DOUBLE_EQ(b500->steigung, slope);
  EXPECT_DOUBLE_EQ(b500->exponent, 1.0);
  EXPECT_NEAR(Stress(b500.get(), 10.0), 434800 + slope * (10 - e), 1e-6);

  // Old grade under the old code: the stored law.
  Law_Ptr old(Steel_Law_By_Grade(0, 1, 1, 1, 1, 1, 1, 4));
  EXPECT_DOUBLE_EQ(old->betaD, Find_Predefined_Law("BSt 420 S")->betaD);
  EXPECT_EQ(Law_Fkt(old.get()), 4);
}

TEST(Material_Laws, AssignSectionLawsFromTheSet) {
  Material_Set set{};
  Material_Set_Reset(&set);
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  set.newer_code = 1;
  set.gamma_c = 1.5;
  set.gamma_s = 1.15;
  set.concrete[0].class_index = 9;
  // The initial strain is set before the derivation, outlasts it and arrives as epsV of the
  // concrete law.
  set.concrete[0].strain_shift = -0.3;
  set.rebar[0].grade_index = 4;
  set.rebar[1].grade_index = 4;
  Material_Set_Derive(&set, 0);

  Section_Model* model = Rectangle(0.3, 0.5, 2, Find_Predefined_Law("C30/37"), Find_Predefined_Law("BSt 500 S"));
  ASSERT_TRUE(model);
  // The last two arguments are the law functions of the concrete and of the steel.
  EXPECT_EQ(Assign_Section_Laws(&set, model, 2, 1), 0);
  const Section_Group* concrete = Get_Section_Group(model, 0);
  EXPECT_DOUBLE_EQ(concrete->law->betaD, 1000 * set.concrete[0].fcd);
  EXPECT_DOUBLE_EQ(concrete->law->epsV, -0.3);
  EXPECT_EQ(Law_Fkt(concrete->law), 2);
  const Section_Group* steel = Get_Section_Group(model, 1);
  // The steel law carries the characteristic 500 and not fyd = 500 / 1.15 = 434.8, so it yields at
  // 1000 * 500 / 200000 = 2.5 per mille.
  EXPECT_DOUBLE_EQ(steel->law->betaD, 500000);
  EXPECT_DOUBLE_EQ(steel->law->epsZ, 2.5);
  EXPECT_DOUBLE_EQ(steel->law->steigung, 0);
  EXPECT_EQ(Law_Fkt(steel->law), 1);

  // The laws are rewritten in place, so the steel pointer fetched above sees the new values.
  EXPECT_EQ(Assign_Section_Laws(&set, model, 0, 5), 0);
  EXPECT_DOUBLE_EQ(steel->law->epsD, 20.0);
  EXPECT_DOUBLE_EQ(steel->law->steigung, 200000);
  Free_Section_Model(model);

  // More steel groups than entries: refused, nothing written.
  Section_Model* three = Rectangle(0.3, 0.5, 3, Find_Predefined_Law("C30/37"), Find_Predefined_Law("BSt 500 S"));
  const double before = Get_Section_Group(three, 0)->law->betaD;
  // Three steel groups meet two rebar entries. The count is compared before the first write, which
  // is why even the concrete law is unchanged.
  EXPECT_EQ(Assign_Section_Laws(&set, three, 0, 1), 1);
  EXPECT_DOUBLE_EQ(Get_Section_Group(three, 0)->law->betaD, before);
  Free_Section_Model(three);
  Material_Set_Free(&set);
}

TEST(Material_Laws, DesignPolygonSection) {
  Law_Ptr concrete(Concrete_Law_By_Grade(1, 9, 17.0, -2.0, -3.5, 0, 2, 0, 0, 0));
  Law_Ptr steel(Steel_Law_By_Grade(1, 13, 435, 435, 25, 0, 200000, 0));
  Section_Model* model = Rectangle(0.3, 0.5, 2, concrete.get(), steel.get());
  ASSERT_TRUE(model);
  Section_Calc_Result result;

  double areas[2] = {0.001, 0.001};
  const double none[3] = {0.0005, 0, 0};
  // The load is too small to design for: status 5, and the areas stay as given.
  EXPECT_EQ(Design_Polygon_Section(areas, model, none, &result), 5);
  EXPECT_DOUBLE_EQ(areas[0], 0.001);

  // Bending: the bar on the tension side and a tiny one on the compression
  // side that takes part with area 0.
  double design[2] = {0.001, 0.00005};
  const double bending[3] = {0, 150, 0};
  const int status = Design_Polygon_Section(design, model, bending, &result);
  // An ASSERT, since the factor and the areas mean something just for status 0.
  ASSERT_EQ(status, 0);
  EXPECT_GT(result.design_factor, 0);
  // The design scales all areas by one common factor, so the given areas set the ratio between the
  // bars, here 20 to 1.
  EXPECT_DOUBLE_EQ(design[0], 0.001 * result.design_factor);
  EXPECT_DOUBLE_EQ(design[1], 0.00005 * result.design_factor);
  // About 150 / (0.9 * 0.45 * 435000) m² of steel.
  EXPECT_NEAR(design[0], 150 / (0.9 * 0.45 * 435000), 2e-4);

  // Only the compression side may take steel: the moment cannot be reached.
  double wrong_side[2] = {0.00005, 0.001};
  EXPECT_EQ(Design_Polygon_Section(wrong_side, model, bending, &result), 7);
  // A failed design does not write back its trial areas.
  EXPECT_DOUBLE_EQ(wrong_side[1], 0.001);
  // The section made current for the calculation must be released again, also after the failed
  // run.
  EXPECT_FALSE(Current_Section.set);
  Free_Section_Model(model);
}

// Group laws by slots and ranges --------------------------------------------------

#include "material/material_calc_values.hpp"
#include "material/material_group_laws.hpp"

TEST(Material_Group_Laws, BuildDisplaceLinkAndCalculationValues) {
  Material_Set set{};
  Material_Set_Reset(&set);
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  set.newer_code = 1;
  set.en1992_1_1 = 1;
  Init_NA_EC2_Block(set.ec2);
  set.gamma_c = 1.5;
  set.gamma_s = 1.15;
  set.concrete[0].class_index = 9;
  set.concrete[0].density = 2400;
  // This value ends up as the tensile strain limit epsZ of the concrete law.
  set.concrete[0].law_value_2 = 0.1;
  set.rebar[0].grade_index = 4;
  set.rebar[1].grade_index = 4;
  Material_Set_Derive(&set, 0);

  Section_Model* model = Rectangle(0.3, 0.5, 2, Find_Predefined_Law("C30/37"), Find_Predefined_Law("BSt 500 S"));
  ASSERT_TRUE(model);
  const Group_Law_Ranges ranges{0, 1, 0, 1, 2, -1, 3};
  // Cleared at the start, because slots without a group are expected to read as null. The model
  // fills three of the seven; the rest is room for displacement groups.
  Section_Group* slots[7] = {};
  ASSERT_EQ(Group_Law_Slot_Count(&ranges), 7);
  int handled = 0;
  ASSERT_EQ(Build_Model_Group_Laws(&set, model, slots, &ranges, &handled), 0);
  // One concrete and two steel groups.
  EXPECT_EQ(handled, 3);
  EXPECT_EQ(slots[0], Get_Section_Group(model, 0));
  EXPECT_EQ(slots[2], Get_Section_Group(model, 2));
  EXPECT_DOUBLE_EQ(slots[0]->law->betaD, 1000 * set.concrete[0].fcd);
  EXPECT_DOUBLE_EQ(slots[0]->law->betaZ, 1000 * set.concrete[0].fctm);
  EXPECT_DOUBLE_EQ(slots[0]->law->epsZ, 0.1);
  EXPECT_DOUBLE_EQ(slots[1]->law->betaD, 1000 * set.rebar[0].fyd);

  // Displacement groups: concrete under every bar with the negated area.
  ASSERT_EQ(Add_Bar_Displacement_Groups(model, slots, &ranges), 0);
  EXPECT_EQ(Count_Section_Groups(model), 5);
  ASSERT_TRUE(slots[3]);
  EXPECT_EQ(slots[4], nullptr);  // the bars have no lines
  // The displacement group shares the law of the concrete, so a later change of that law reaches
  // both.
  EXPECT_EQ(slots[3]->law, slots[0]->law);
  // The bars of Rectangle have area 1. The same area with a minus sign takes away the concrete
  // that the bar displaces.
  EXPECT_DOUBLE_EQ(Get_Group_Point(slots[3], 0)->value, -1.0);

  Link_Steel_Laws_To_Concrete(model);
  EXPECT_EQ(slots[1]->law->reference, slots[0]->law);
  // The other way to the same end: the steel law subtracts the concrete stress at its own strain,
  // without extra groups.
  EXPECT_DOUBLE_EQ(slots[1]->law->reference_factor, -1.0);
  Unlink_Steel_Laws(model);
  EXPECT_EQ(slots[1]->law->reference, nullptr);

  // Calculation values with the EC serviceability factors 1.0, and back.
  Set_Group_Laws_Calc_Values(&set, slots, &ranges, 3, 5);
  // 1000 * 30 / 1.0, where the design value was 1000 * 30 / 1.5 = 20000. The set is converted on
  // the way and stays so until the restore below.
  EXPECT_DOUBLE_EQ(slots[0]->law->betaD, 30000);
  EXPECT_EQ(Law_Fkt(slots[0]->law), 3);
  EXPECT_DOUBLE_EQ(slots[1]->law->betaD, 500000);
  EXPECT_EQ(Law_Fkt(slots[1]->law), 5);
  Set_Group_Laws_Restored(&set, slots, &ranges);
  EXPECT_EQ(Material_Set_Calc_Values_Held(), 0);
  EXPECT_DOUBLE_EQ(slots[0]->law->betaD, 1000 * set.concrete[0].fcd);
  EXPECT_EQ(Law_Fkt(slots[0]->law), 0);

  Remove_Bar_Displacement_Groups(model, slots, 3, 4);
  EXPECT_EQ(Count_Section_Groups(model), 3);
  // The slot is cleared along with the group, so it does not point to a removed one.
  EXPECT_EQ(slots[3], nullptr);

  // More steel groups in the ranges than entries.
  const Group_Law_Ranges too_many{0, 1, 0, 1, 3, -1, 4};
  // The ranges now name three steel groups for two rebar entries, and the call refuses with 1.
  EXPECT_EQ(Build_Model_Group_Laws(&set, model, slots, &too_many, &handled), 1);
  Free_Section_Model(model);
  Material_Set_Free(&set);
}
