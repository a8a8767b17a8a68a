#include "baropts/bar_options_normalise.hpp"

#include <gtest/gtest.h>

#include "baropts/bar_options.hpp"
#include "host/desktop.h"
#include "staircase_options.hpp"

namespace {

struct BarOptionsNormalise : Staircase_Options_Test {};

TEST_F(BarOptionsNormalise, StaircaseRulesForBothCodes) {
  r->Rebar_Arrangement = 3;
  r->Din_Fire_Design = r->Ec2_Fire_Design = 1;
  r->Din_Min_Reinf = 1;
  r->Ec2_Min_Reinf = 0;
  r->Din_Stirrup_Angle = r->Ec2_Stirrup_Angle = 60;
  r->Din_Buckling_Check = r->Ec2_Buckling_Check = 1;
  r->Din_Crack_Width = 0.25;
  r->Din_Crack_Width_Outer = 0.1;
  r->Ec2_Crack_Width = 0.15;
  r->Din_Plain_Concrete = r->Ec2_Plain_Concrete = 1;
  r->Din_Fire_Design_Switch = r->Ec2_Fire_Design_Switch = 1;
  r->Din_Fire_Option_G = r->Ec2_Fire_Option_G = 1;
  r->Din_Min_Tensile = r->Ec2_Min_Tensile = 1;
  r->Din_Fire_Density = r->Ec2_Fire_Density = 2500;
  r->Din_Short_Term_Load = 1;
  r->Din_Creep_Shrinkage = r->Ec2_Creep_Shrinkage = 1;
  r->Din_Shear_Joint = r->Ec2_Shear_Joint = 1;
  r->Din_Cover_Compression = 0;
  r->Din_Alpha = 0;
  r->Din_Exponent_N = 0.5;
  r->Ec2_Alpha = 0.7;

  // DIN 1045-1: a position past the list is clamped onto " frei", whose
  // values are the user's; B550 for the steel.
  r->Din_Concrete_Pos = 80;
  r->Din_Fck = 33.5;
  r->Din_Ecm = 30500;
  r->Din_Rebar_Pos = 4;
  // EN 1992-1-1: C35/45, a negative steel position, a stirrup position past
  // " wie Längsbew.".
  r->Ec2_Concrete_Pos = 11;
  r->Ec2_Fck = 99;
  r->Ec2_Rebar_Pos = -5;
  r->Ec2_Stirrup_Pos = 50;
  // Choices that index fixed tables.
  r->Din_Exposure_XC = 40;
  r->Ec2_Exposure_W = -1;
  r->Din_Fire_Resistance = 9;
  r->Ec2_Fire_Resistance = 9;
  r->Din_Crack_Method = 0;
  r->Ec2_Crack_Method = 7;
  r->Din_Base_Stirrup_Dia_Pos = 12;

  EXPECT_EQ(Bar_Options_Normalise(r, -1), 0);

  EXPECT_EQ(r->Rebar_Arrangement, 1);
  EXPECT_EQ(r->Din_Fire_Design, 0);
  EXPECT_EQ(r->Ec2_Fire_Design, 0);
  EXPECT_EQ(r->Max_Reinf_Ratio, 100);
  EXPECT_EQ(r->Din_Min_Reinf, 2);
  EXPECT_EQ(r->Ec2_Min_Reinf, 0);
  EXPECT_EQ(r->Din_Stirrup_Angle, 90);
  EXPECT_EQ(r->Ec2_Stirrup_Angle, 90);
  EXPECT_EQ(r->Din_Buckling_Check + r->Ec2_Buckling_Check, 0);
  EXPECT_EQ(r->Din_Crack_Width_Outer, 0.25);
  EXPECT_EQ(r->Ec2_Crack_Width_Outer, 0.15);
  EXPECT_EQ(r->Din_Plain_Concrete + r->Ec2_Plain_Concrete, 0);
  EXPECT_EQ(r->Din_Fire_Design_Switch + r->Ec2_Fire_Design_Switch, 0);
  EXPECT_EQ(r->Din_Fire_Option_G + r->Ec2_Fire_Option_G, 0);
  EXPECT_EQ(r->Din_Min_Tensile + r->Ec2_Min_Tensile, 0);
  EXPECT_EQ(r->Din_Fire_Density, 2300);
  EXPECT_EQ(r->Ec2_Fire_Density, 2300);
  EXPECT_EQ(r->Din_Short_Term_Load, 1);
  EXPECT_EQ(r->Din_Creep_Shrinkage + r->Ec2_Creep_Shrinkage, 0);  // creep group 0
  EXPECT_EQ(r->Din_Shear_Joint + r->Ec2_Shear_Joint, 0);
  EXPECT_EQ(r->Din_Cover_Compression, 3.0);
  EXPECT_EQ(r->Din_Alpha, 0.85);
  EXPECT_EQ(r->Din_Exponent_N, 1.0);

  EXPECT_EQ(r->Din_Concrete_Pos, 34);
  EXPECT_EQ(r->Din_Fck, 33.5);
  EXPECT_EQ(r->Din_Ecm, 30500);
  EXPECT_EQ(r->Din_Rebar_Fyk, 550);
  EXPECT_EQ(r->Din_Stirrup_Steel_Fyk, 550);  // the stirrups take the longitudinal grade

  EXPECT_EQ(r->Ec2_Fck, 35);
  EXPECT_GT(r->Ec2_Ecm, 30000);
  EXPECT_EQ(r->Ec2_Exponent_N, 2.0);
  EXPECT_EQ(r->Ec2_Alpha, 0);
  EXPECT_EQ(r->Ec2_Rebar_Pos, 0);
  EXPECT_EQ(r->Ec2_Rebar_Fyk, 220);  // BSt 220/340
  EXPECT_EQ(r->Ec2_Stirrup_Steel_Fyk, 220);
  EXPECT_EQ(r->Ec2_Stirrup_Pos, 2);

  EXPECT_EQ(r->Din_Exposure_XC, 11);
  EXPECT_EQ(r->Ec2_Exposure_W, 0);
  EXPECT_EQ(r->Din_Fire_Resistance, 4);
  EXPECT_EQ(r->Ec2_Fire_Resistance, 5);
  EXPECT_EQ(r->Din_Crack_Method, 1);
  EXPECT_EQ(r->Ec2_Crack_Method, 4);
  EXPECT_EQ(r->Din_Base_Stirrup_Dia_Pos, 11);

  EXPECT_EQ(Get_Bar_Options_Material_Concrete_Pos(), -1);
  EXPECT_EQ(Get_Bar_Options_Exposure_Group(), 0);

  // A second pass changes nothing.
  Bar_Options_Record once = *r;
  Bar_Options_Normalise(r, -1);
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    EXPECT_EQ(Bar_Option_Value(r, Bar_Option_Fields[i]),
              Bar_Option_Value(&once, Bar_Option_Fields[i]))
        << Bar_Option_Fields[i].name;
}

TEST_F(BarOptionsNormalise, RestraintFactorAtLoadApplication) {
  const struct {
    int load_limit, restraint;
    double kzt0;
  } cases[] = {{1, 1, 0.8}, {1, 2, 0.8}, {1, 3, 0.65}, {0, 1, 0.65}};
  for (const auto& c : cases) {
    r->Din_Crack_Load_Limit = r->Ec2_Crack_Load_Limit = c.load_limit;
    r->Din_Restraint_Kind = r->Ec2_Restraint_Kind = c.restraint;
    r->Din_Kzt = r->Ec2_Kzt = 0.8;
    r->Din_Kzt0 = r->Ec2_Kzt0 = 0.65;
    Bar_Options_Normalise(r, -1);
    EXPECT_EQ(r->Din_Kzt0, c.kzt0) << c.load_limit << " " << c.restraint;
    EXPECT_EQ(r->Ec2_Kzt0, c.kzt0) << c.load_limit << " " << c.restraint;
  }
}

TEST_F(BarOptionsNormalise, OlderPathClearsTheSwitches) {
  Set_Bar_Options_Mode(0);
  Set_Bar_Options_Creep_Group(1);
  Set_Bar_Options_Exposure_Group(1);
  r->Din_Crack_Load_Limit = r->Ec2_Crack_Load_Limit = r->D88_Crack_Load_Limit = 0;
  r->Din_Creep_Shrinkage = 1;
  Bar_Options_Normalise(r, -1);
  EXPECT_EQ(Get_Bar_Options_Creep_Group(), 0);
  EXPECT_EQ(Get_Bar_Options_Exposure_Group(), 0);
  EXPECT_EQ(r->Din_Crack_Load_Limit + r->Ec2_Crack_Load_Limit + r->D88_Crack_Load_Limit, 3);
  EXPECT_EQ(r->Din_Creep_Shrinkage, 0);
  EXPECT_EQ(Bar_Options_Normalise(nullptr, -1), 0);
}

}  // namespace
