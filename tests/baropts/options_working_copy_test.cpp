// The dialog working copy of the bar design options: load, store, the
// design-code switch and the guarded stress factors.
#include "baropts/options_working_copy.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_normalise.hpp"
#include "config.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "staircase_options.hpp"

namespace {

// Adds the host configuration to what the base fixture restores, since the base covers only the
// module switches and grade lists. The member initialiser saves it while the fixture is
// constructed, before SetUp or a test body can change it.
struct WorkingCopy : Staircase_Options_Test {
  host::Config config = host::GetConfig();
  void TearDown() override {
    // Without this, the application number a test sets would outlive it, and the next SetUp, which
    // asserts 58, would fail.
    host::SetConfig(config);
    Staircase_Options_Test::TearDown();
  }
  static void Use_Application(int number) {
    // SetConfig takes a whole configuration, so the current one is read and only its number
    // replaced.
    host::Config c = host::GetConfig();
    c.application_number = number;
    host::SetConfig(c);
  }
  // Walks the field table, so a field added there is compared without a change here, and a
  // mismatch is reported under the field's name. The comparison is exact, with no tolerance for
  // doubles.
  static void Expect_Same(const Bar_Options_Record& a, const Bar_Options_Record& b) {
    for (int i = 0; i < Bar_Option_Field_Count; ++i)
      EXPECT_EQ(Bar_Option_Value(&a, Bar_Option_Fields[i]), Bar_Option_Value(&b, Bar_Option_Fields[i]))
          << Bar_Option_Fields[i].name;
  }
};

// A record with coded values in both code parts.
void Set_Coded_Values(Bar_Options_Record* r) {
  // The values are chosen so that many fields look different in the record and in the copy; the
  // test below expects the copy's form of them. Changing a number here means changing its
  // expectation there.
  r->Axis_Dist_Top = 3.5;
  r->Axis_Dist_Bottom = 2.5;
  r->Base_Reinf_Top = 1.88;
  r->Base_Reinf_Bottom = 3.35;
  r->D88_Full_Shear_Cover = 1;
  r->D88_Crack_Method = 3;
  r->D88_Restraint_Kind = 1;
  r->Din_Strut_Angle = 40;
  // An angle of 0 stands for a minimised strut angle and loads as the switch
  // Ec2_Strut_Angle_Minimised = 1, while the 40 of the DIN part loads with its switch at 0.
  r->Ec2_Strut_Angle = 0;
  r->Ec2_Strut_Simplified = 1;
  r->Din_Min_Shear_Reinf = 0;
  r->Din_Restraint_Kind = 2;
  r->Ec2_Restraint_Kind = 3;
  r->Din_Crack_Method = 4;
  r->Din_Load_Age_Days = 14;
  r->Ec2_Fire_Duration = 120;
  r->Din_Fire_Aggregate = 1;
  // The exposed faces are packed as bits: 5 = 4 + 1 gives left and top, 8 is bottom, and 15 is all
  // four.
  r->Din_Fire_Sides = 5;
  r->Ec2_Fire_No_Profile = 1;
  r->Ec2_Fire_Sides = 15;
  r->Din_Fire_Edge_Zone_Given = 2.5;
  r->Din_Exposure_XC = 2;
  r->Din_Exposure_XF = 0;
  r->Din_Exposure_W = 0;
  r->Ec2_Exposure_XC = 4;
  r->Ec2_Exposure_XF = 3;
  r->Ec2_Exposure_W = 2;
  r->Din_Flange_Reinf_Share = 0.25;
  r->Din_Base_Stirrup_Spacing = 15;
  r->Din_Fire_Col_Length = 3.6;
  // Mode 2 makes the two stresses below the given values, so storing derives the factors from
  // them.
  r->Ec2_Stress_Limit_Mode = 2;
  r->Ec2_Stress_Limit_Concrete = -9.0;
  r->Ec2_Stress_Limit_Steel = 300.0;
}

TEST_F(WorkingCopy, RecordThroughTheCopyComesBackUnchanged) {
  Set_Coded_Values(r);
  Bar_Options_Normalise(r, 3);
  // Taken after normalising, so the later comparison shows only what loading and storing change,
  // not what normalising does.
  const Bar_Options_Record normalised = *r;

  Bar_Options_To_Sheet(r, 3);
  const Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  // The coded fields as the pages see them.
  EXPECT_EQ(w.D88_Full_Shear_Switch, 1);
  EXPECT_EQ(w.D88_Full_Shear_Range, 2);
  EXPECT_EQ(w.D88_Crack_Method_Choice, 2);
  EXPECT_EQ(w.Din_Strut_Angle_Minimised, 0);
  EXPECT_EQ(w.Ec2_Strut_Angle_Minimised, 1);
  EXPECT_EQ(w.Din_Without_Min_VRdct, 1);
  EXPECT_EQ(w.Din_Crack_Min_Reinf_Check, 1);
  EXPECT_EQ(w.Ec2_Crack_Min_Reinf_Check, 0);
  EXPECT_EQ(w.Din_Crack_Method, 1);
  EXPECT_DOUBLE_EQ(w.Din_Load_Age_Days, 14.0);
  EXPECT_EQ(w.Din_Fire_Aggregate, 2);
  // Each sum pins two flags at once: 2 needs both set, 0 needs both clear.
  EXPECT_EQ(w.Din_Fire_Side_Left + w.Din_Fire_Side_Top, 2);
  EXPECT_EQ(w.Din_Fire_Side_Right + w.Din_Fire_Side_Bottom, 0);
  EXPECT_EQ(w.Ec2_Fire_Profile, 0);
  EXPECT_EQ(w.Din_Fire_Isotherm_Edge_Zone, 1);
  EXPECT_EQ(w.Din_Exposure_Given, 1);
  // The copy holds a list position, one below the record's class: XC 2 becomes 1. A record value
  // of 0 has its own entry, 10 for XF and 4 for W.
  EXPECT_EQ(w.Din_Exposure_XC, 1);
  EXPECT_EQ(w.Din_Exposure_XF, 10);
  EXPECT_EQ(w.Din_Exposure_W, 4);
  // The record keeps a fraction and the page shows percent: 0.25 becomes 25.
  EXPECT_DOUBLE_EQ(w.Din_Flange_Reinf_Share, 25.0);
  EXPECT_EQ(w.Din_Base_Reinf_By_Bars, 1);
  EXPECT_DOUBLE_EQ(w.Din_Eps_C2, -r->Din_Eps_C2);
  EXPECT_EQ(w.Material_Concrete_Known, 0);

  // Storing into a second record leaves r as loaded, so the expected factors below can still be
  // worked out from its materials.
  Bar_Options_Record stored = *r;
  EXPECT_EQ(Sheet_To_Bar_Options(&stored, 3), 0);
  // Two-sided members keep no left and right values, and limits given as
  // stresses bring their factors into line.
  Bar_Options_Record expected = normalised;
  expected.Axis_Dist_Left = expected.Axis_Dist_Right = 0;
  // The -9.0 here and the 300.0 below repeat the limits from Set_Coded_Values and must change with
  // them.
  expected.Ec2_Stress_Factor_Concrete =
      -9.0 / Concrete_List_Strength(r->Ec2_Concrete_Pos, r->Ec2_Fck, BAR_LIST_BUILDINGS);
  expected.Ec2_Stress_Factor_Steel =
      300.0 / Rebar_List_Fyk(r->Ec2_Rebar_Pos, r->Ec2_Rebar_Fyk, BAR_LIST_BUILDINGS);
  Expect_Same(stored, expected);

  // A second round changes nothing at all.
  Bar_Options_To_Sheet(&stored, 3);
  // The first store may still adjust values, as above; from then on load and store must reproduce
  // the record exactly.
  Bar_Options_Record again = stored;
  Sheet_To_Bar_Options(&again, 3);
  Expect_Same(again, stored);
}

TEST_F(WorkingCopy, EditsReachTheRecordThroughTheirRules) {
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Din_Strut_Angle_Minimised = 1;
  w.Din_Strut_Simplified = 1;
  // Whole days are stored by rounding: 27.95 becomes 28, where truncation would give 27.
  w.Din_Load_Age_Days = 27.95;
  w.Din_Exposure_Given = 1;
  w.Din_Exposure_XC = 2;
  w.Din_Exposure_XF = 10;
  w.Din_Fire_Profile = 1;
  w.Din_Fire_Side_Bottom = 1;
  w.Din_Fire_Side_Top = w.Din_Fire_Side_Left = w.Din_Fire_Side_Right = 0;
  w.Din_Fck = 99;  // a standard concrete keeps the record's strength
  // Read before the store, which writes into this same record.
  const double fck = r->Din_Fck;
  Sheet_To_Bar_Options(r, 3);
  EXPECT_EQ(r->Din_Strut_Angle, 0.0);
  EXPECT_EQ(r->Din_Strut_Simplified, 1);
  EXPECT_EQ(r->Din_Load_Age_Days, 28);
  EXPECT_EQ(r->Din_Exposure_XC, 3);
  EXPECT_EQ(r->Din_Exposure_XF, 0);
  EXPECT_EQ(r->Din_Fire_No_Profile, 0);
  EXPECT_EQ(r->Din_Fire_Sides, 8);
  EXPECT_EQ(r->Din_Fck, fck);
  EXPECT_EQ(r->Din_Crack_Width_Class, -1);
}

TEST_F(WorkingCopy, HaunchedFlangeOfAFlangedBeam) {
  Use_Application(105);
  r->Flange_Width_Start = 30;
  // The record holds start and difference, the copy start and end: 30 + 20 loads as 50, and an end
  // edited to 45 is stored as 45 - 30 = 15.
  r->Flange_Width_Delta = 20;
  Bar_Options_To_Sheet(r, 1);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  EXPECT_DOUBLE_EQ(w.Flange_Width_Start, 30);
  EXPECT_DOUBLE_EQ(w.Flange_Width_End, 50);
  EXPECT_EQ(w.Flange_Haunched, 1);
  w.Flange_Width_End = 45;
  Sheet_To_Bar_Options(r, 1);
  EXPECT_DOUBLE_EQ(r->Flange_Width_Delta, 15);
  // The reload brings back a haunched flange with end 45. Clearing the switch must then override
  // that end, giving a difference of 0. The reference w stays valid because loading refills the
  // same global copy.
  Bar_Options_To_Sheet(r, 1);
  w.Flange_Haunched = 0;
  Sheet_To_Bar_Options(r, 1);
  EXPECT_DOUBLE_EQ(r->Flange_Width_Delta, 0);
}

TEST_F(WorkingCopy, StressFactorsOfAMaterialWithoutStrengthStayFinite) {
  EXPECT_DOUBLE_EQ(Bar_Options_Stress_Factor(-12, -20, 0.3), 0.6);
  // Without a usable strength the third argument comes back. NaN is tested separately because it
  // compares unequal to everything, so a check for zero alone would let it through.
  EXPECT_DOUBLE_EQ(Bar_Options_Stress_Factor(-12, 0.0, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(Bar_Options_Stress_Factor(-12, -0.0, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(Bar_Options_Stress_Factor(400, NAN, 0.8), 0.8);

  // A free concrete and a free steel, both still without strength, with the
  // limits given as stresses.
  const int free_concrete = Concrete_List_Free_Index(BAR_LIST_BUILDINGS);
  const int free_steel = Rebar_List_Free_Index(BAR_LIST_BUILDINGS, 0);
  ASSERT_GE(free_concrete, 0);
  ASSERT_GE(free_steel, 0);
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  w.Ec2_Concrete_Pos = free_concrete;
  w.Ec2_Fck = 0;
  w.Ec2_Rebar_Pos = free_steel;
  w.Ec2_Rebar_Fyk = 0;
  // With limits given as stresses, an unguarded store would divide -12 and 400 by a strength of 0
  // and write infinite factors.
  w.Ec2_Stress_Limit_Mode = 2;
  w.Ec2_Stress_Limit_Concrete = -12;
  w.Ec2_Stress_Limit_Steel = 400;
  w.Ec2_Stress_Factor_Concrete = 0.6;
  w.Ec2_Stress_Factor_Steel = 0.8;
  Bar_Options_Record stored = *r;
  Sheet_To_Bar_Options(&stored, 3);
  EXPECT_TRUE(std::isfinite(stored.Ec2_Stress_Factor_Concrete));
  EXPECT_TRUE(std::isfinite(stored.Ec2_Stress_Factor_Steel));

  // Loading such a record keeps its factors as well.
  stored.Ec2_Concrete_Pos = free_concrete;
  stored.Ec2_Fck = 0;
  stored.Ec2_Rebar_Pos = free_steel;
  stored.Ec2_Rebar_Fyk = 0;
  stored.Ec2_Stress_Limit_Mode = 2;
  // These differ from the 0.6 and 0.8 set in the copy earlier, so the checks cannot pass on values
  // left over there.
  stored.Ec2_Stress_Factor_Concrete = 0.55;
  stored.Ec2_Stress_Factor_Steel = 0.75;
  Bar_Options_Load_Code_Part(&stored, BAR_SWITCH_EN_1992_1_1, 3, 1, 0);
  EXPECT_DOUBLE_EQ(w.Ec2_Stress_Factor_Concrete, 0.55);
  EXPECT_DOUBLE_EQ(w.Ec2_Stress_Factor_Steel, 0.75);
}

TEST_F(WorkingCopy, CodeSwitchCarriesTheOptionsOverAndBack) {
  Bar_Options_To_Sheet(r, 3);
  Bar_Options_Sheet_Values& w = Bar_Options_Sheet_Copy;
  // The DIN part holds the column length and the EN part the effective length, half of it: 4.2
  // becomes 2.1 and returns as 4.2.
  w.Din_Fire_Col_Length = 4.2;
  w.Din_Crack_Width = 0.2;
  w.Din_Exposure_Given = 1;
  w.Din_Exposure_XF = 10;
  w.Din_Exposure_W = 2;
  w.Din_Fire_Aggregate = 2;
  w.Din_Load_Age_Days = 7;
  // A copy by value, because w refers to the global that the switches overwrite.
  const Bar_Options_Sheet_Values din = w;

  ASSERT_EQ(Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_DIN_1045_1, BAR_SWITCH_EN_1992_1_1), 1);
  ASSERT_EQ(Bar_Options_Code_Switch(BAR_SWITCH_DIN_1045_1, BAR_SWITCH_EN_1992_1_1, 3), 1);
  EXPECT_DOUBLE_EQ(w.Ec2_Fire_Col_Length, 2.1);
  EXPECT_DOUBLE_EQ(w.Ec2_Crack_Width, 0.2);
  EXPECT_EQ(w.Ec2_Exposure_Given, 1);
  EXPECT_EQ(w.Ec2_Exposure_XF, 10);
  EXPECT_EQ(w.Ec2_Exposure_W, 2);
  EXPECT_EQ(w.Ec2_Fire_Aggregate, 2);
  EXPECT_DOUBLE_EQ(w.Ec2_Load_Age_Days, 7);
  EXPECT_EQ(w.Ec2_Concrete_Pos, din.Din_Concrete_Pos);

  // Back again: the DIN part is as it was, alpha apart.
  ASSERT_EQ(Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1), 1);
  ASSERT_EQ(Bar_Options_Code_Switch(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1, 3), 1);
  EXPECT_DOUBLE_EQ(w.Din_Fire_Col_Length, 4.2);
  EXPECT_EQ(w.Din_Alpha, 0.0);
  EXPECT_DOUBLE_EQ(w.Din_Crack_Width, din.Din_Crack_Width);
  EXPECT_EQ(w.Din_Exposure_XF, 10);
  EXPECT_EQ(w.Din_Exposure_W, 2);
  EXPECT_EQ(w.Din_Fire_Aggregate, 2);
  EXPECT_DOUBLE_EQ(w.Din_Load_Age_Days, 7);
  EXPECT_DOUBLE_EQ(w.Din_Stress_Factor_Concrete, din.Din_Stress_Factor_Concrete);
  EXPECT_DOUBLE_EQ(w.Din_Stress_Limit_Steel, din.Din_Stress_Limit_Steel);
  EXPECT_EQ(w.Din_Strut_Angle_Minimised, din.Din_Strut_Angle_Minimised);

  // An EN edit of the effective length comes back as the column length.
  w.Ec2_Fire_Col_Length = 3.0;
  // Only this one function is called here, so the doubling from 3.0 to 6.0 is its own work.
  ASSERT_EQ(Bar_Options_Code_Switch(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_DIN_1045_1, 3), 1);
  EXPECT_DOUBLE_EQ(w.Din_Fire_Col_Length, 6.0);

  // Stored, the alpha of the DIN part becomes 0.85 again.
  Sheet_To_Bar_Options(r, 3);
  EXPECT_DOUBLE_EQ(r->Din_Alpha, 0.85);
}

TEST_F(WorkingCopy, CodeSwitchRefusesCodesWithoutParts) {
  Bar_Options_To_Sheet(r, 3);
  // Must be a value, not a reference like after, or the comparisons below would set the copy
  // against itself.
  const Bar_Options_Sheet_Values before = Bar_Options_Sheet_Copy;
  EXPECT_EQ(Bar_Options_Code_Switch_DIN_EC2(2, 3), 0);
  EXPECT_EQ(Bar_Options_Code_Switch(0, BAR_SWITCH_EN_1992_1_1, 3), 0);
  // A result of 1 does not mean that options were carried over: target 21 is accepted, as is a
  // switch from a code to itself, yet the fields checked below keep their values.
  EXPECT_EQ(Bar_Options_Code_Switch(BAR_SWITCH_DIN_1045_1, 21, 3), 1);
  EXPECT_EQ(Bar_Options_Code_Switch_DIN_EC2(BAR_SWITCH_EN_1992_1_1, BAR_SWITCH_EN_1992_1_1), 1);
  const Bar_Options_Sheet_Values& after = Bar_Options_Sheet_Copy;
  EXPECT_EQ(after.Ec2_Fck, before.Ec2_Fck);
  EXPECT_EQ(after.Ec2_Fire_Col_Length, before.Ec2_Fire_Col_Length);
  EXPECT_EQ(after.Din_Concrete_Pos, before.Din_Concrete_Pos);
}

}  // namespace
