#include "baropts/bar_options.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

const Bar_Option_Field& FieldNamed(const char* name) {
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    if (std::strcmp(Bar_Option_Fields[i].name, name) == 0) return Bar_Option_Fields[i];
  ADD_FAILURE() << "no field " << name;
  return Bar_Option_Fields[0];
}

// Every field of the record set to a value that no default has.
void FillDistinct(Bar_Options_Record* r, double base) {
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    Set_Bar_Option_Value(r, Bar_Option_Fields[i], base + i);
}

TEST(BarOptionsTable, OneRowPerFieldInRecordOrder) {
  EXPECT_EQ(Bar_Option_Field_Count, 311);
  std::set<std::string> names;
  for (int i = 1; i < Bar_Option_Field_Count; ++i)
    EXPECT_LT(Bar_Option_Fields[i - 1].offset, Bar_Option_Fields[i].offset)
        << Bar_Option_Fields[i].name;
  for (int i = 0; i < Bar_Option_Field_Count; ++i) names.insert(Bar_Option_Fields[i].name);
  EXPECT_EQ(names.size(), static_cast<size_t>(Bar_Option_Field_Count));
  // Only Member_Kind, Group_Mask and the 33 reserved fields are in no group.
  int ungrouped = 0;
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    if (Bar_Option_Fields[i].groups == 0) ++ungrouped;
  EXPECT_EQ(ungrouped, 35);
  EXPECT_EQ(FieldNamed("Din_Tension_Across_Joint").groups,
            BAR_GROUP_DIN_SHEAR | BAR_GROUP_DIN_CRACK);
  EXPECT_EQ(FieldNamed("Ec2_Exposure_W").groups, BAR_GROUP_EC2_BENDING);
  EXPECT_EQ(FieldNamed("Din_Wall_Reduction").groups, BAR_GROUP_DIN_BENDING);
  EXPECT_EQ(FieldNamed("Ec2_Fire_Resistance").groups, BAR_GROUP_EC2_FIRE);
  EXPECT_EQ(FieldNamed("Ec2_Min_Tensile").groups, BAR_GROUP_EC2_CRACK);
}

TEST(BarOptionsTemplate, DefaultsForApplication58) {
  Bar_Options_Record r;
  Bar_Options_Template_For(58, &r);
  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"Member_Kind", -1},          {"Design_Member", 1},          {"Rebar_Arrangement", 1},
      {"D88_Rebar_Grade", 2},       {"Din_Concrete_Pos", 8},       {"Din_Crack_Width_Class", -1},
      {"Din_Load_Age_Days", 28},    {"Axis_Dist_Top", 5},          {"Cross_Reinf_Ratio", 0.2},
      {"Max_Reinf_Ratio", 8},       {"D88_Crack_Width", 0.25},     {"Din_Ecm", 24900},
      {"Ec2_Alpha", 0},             {"Din_Alpha", 0.85},           {"Din_Fatigue_dSigma_Rsk", 175},
      {"Din_Crack_Width", 0.3},     {"Ec2_Crack_Width_Outer", 0.3}, {"Din_Fire_Density", 2300},
      {"Ec2_Fire_Col_Length", 2.1}, {"Din_Fire_Col_Length", 4.2},  {"Din_Fire_Sides", 15},
      {"Din_Exposure_XF", 1},       {"Ec2_Stress_Factor_Steel", 0.8}, {"Reserved_Double_23", 0},
      {"Group_Mask", 0},            {"Din_Min_Shear_Reinf", 1},    {"Ec2_Slenderness_Value", 35},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bar_Option_Value(&r, FieldNamed(c.name)), c.value) << c.name;
}

TEST(BarOptionsTemplate, ApplicationRules) {
  Bar_Options_Record r114, r33, r35, r58;
  Bar_Options_Template_For(114, &r114);
  Bar_Options_Template_For(33, &r33);
  Bar_Options_Template_For(35, &r35);
  Bar_Options_Template_For(58, &r58);
  EXPECT_EQ(r114.Din_Fatigue_dSigma_Rsk, 125.00000000000001);
  EXPECT_NE(r114.Din_Fatigue_dSigma_Rsk, 125.0);
  EXPECT_EQ(r114.Ec2_Fatigue_dSigma_Rsk, 125.00000000000001);
  EXPECT_EQ(r114.Din_Crack_Width, 0.2);
  EXPECT_EQ(r114.Ec2_Crack_Width_Outer, 0.2);
  EXPECT_EQ(r33.Din_Fire_Density, 2400);
  EXPECT_EQ(r35.Ec2_Fire_Density, 2400);
  EXPECT_EQ(r58.Din_Fire_Density, 2300);
  EXPECT_EQ(r58.Ec2_Fatigue_dSigma_Rsk, 175);
  // Apart from those, the templates agree byte for byte.
  r114.Din_Fatigue_dSigma_Rsk = r114.Ec2_Fatigue_dSigma_Rsk = 175;
  r114.Din_Crack_Width = r114.Ec2_Crack_Width = 0.3;
  r114.Din_Crack_Width_Outer = r114.Ec2_Crack_Width_Outer = 0.3;
  EXPECT_EQ(std::memcmp(&r114, &r58, sizeof r58), 0);
  EXPECT_EQ(Bar_Options_Effective_Application(114), 104);
  EXPECT_EQ(Bar_Options_Effective_Application(115), 105);
  EXPECT_EQ(Bar_Options_Effective_Application(35), 33);
  EXPECT_EQ(Bar_Options_Effective_Application(58), 58);
}

TEST(BarOptionsLifecycle, NewRecordsEqualTheTemplate) {
  Bar_Options_Record* a = Bar_Options_New();
  Bar_Options_Record* b = Bar_Options_New();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0);
  EXPECT_EQ(std::memcmp(a, Bar_Options_Template(), sizeof *a), 0);
  a->Axis_Dist_Top = 9;
  Bar_Options_Set_Defaults(a);
  EXPECT_EQ(a->Axis_Dist_Top, 5);
  Bar_Options_Set_Defaults(nullptr);
  Bar_Options_Free(a);
  Bar_Options_Free(b);
  Bar_Options_Free(nullptr);
}

TEST(BarOptionsCopy, SelectiveAxisGroupOnly) {
  Bar_Options_Record src, dst, before;
  FillDistinct(&src, 1000);
  src.Group_Mask = BAR_GROUP_AXIS;
  Bar_Options_Template_For(58, &dst);
  dst.Reserved_Int_3 = 77;
  dst.Group_Mask = 5;
  before = dst;
  Copy_Bar_Options(&src, &dst, 1);
  EXPECT_EQ(src.Group_Mask, BAR_GROUP_AXIS);  // the source keeps its mask
  EXPECT_EQ(dst.Group_Mask, 0);
  EXPECT_EQ(dst.Member_Kind, src.Member_Kind);
  const std::set<std::string> changed = {"Axis_Dist_Top", "Axis_Dist_Left", "Axis_Dist_Bottom",
                                         "Axis_Dist_Right", "Member_Kind", "Group_Mask"};
  for (int i = 0; i < Bar_Option_Field_Count; ++i) {
    const auto& f = Bar_Option_Fields[i];
    const double expect = changed.count(f.name)
                              ? (std::string(f.name) == "Group_Mask" ? 0 : Bar_Option_Value(&src, f))
                              : Bar_Option_Value(&before, f);
    EXPECT_EQ(Bar_Option_Value(&dst, f), expect) << f.name;
  }
}

TEST(BarOptionsCopy, SelectiveSeveralGroups) {
  Bar_Options_Record src, dst;
  FillDistinct(&src, 1000);
  src.Group_Mask = BAR_GROUP_DIN_SHEAR | BAR_GROUP_EC2_FIRE;
  Bar_Options_Template_For(58, &dst);
  Copy_Bar_Options(&src, &dst, 1);
  EXPECT_EQ(dst.Din_Tension_Across_Joint, src.Din_Tension_Across_Joint);  // shear and crack
  EXPECT_EQ(dst.Din_Joint_Position, src.Din_Joint_Position);
  EXPECT_EQ(dst.Ec2_Fire_Resistance, src.Ec2_Fire_Resistance);
  EXPECT_EQ(dst.Din_Kzt, 0.65);             // crack group not selected
  EXPECT_EQ(dst.Ec2_Joint_Position, 0.0);   // EC 2 shear not selected
  EXPECT_EQ(dst.Din_Fire_Density, 2300);    // DIN fire not selected
}

TEST(BarOptionsCopy, FullCopyFieldByField) {
  for (int selective : {0, 1}) {
    Bar_Options_Record src, dst;
    FillDistinct(&src, 500);
    src.Group_Mask = selective ? 0 : BAR_GROUP_AXIS;  // selective with mask 0 copies all
    FillDistinct(&dst, 9000);
    Copy_Bar_Options(&src, &dst, selective);
    EXPECT_EQ(src.Group_Mask, 0);
    for (int i = 0; i < Bar_Option_Field_Count; ++i) {
      const auto& f = Bar_Option_Fields[i];
      const std::string name = f.name;
      const bool zeroed = name.rfind("Reserved_", 0) == 0 || name == "Group_Mask";
      EXPECT_EQ(Bar_Option_Value(&dst, f), zeroed ? 0.0 : Bar_Option_Value(&src, f))
          << name << " selective " << selective;
    }
  }
}

TEST(BarOptionsCopy, NullRecordsAndAssign) {
  Bar_Options_Record r;
  Bar_Options_Template_For(58, &r);
  Copy_Bar_Options(nullptr, &r, 0);
  Copy_Bar_Options(&r, nullptr, 0);
  EXPECT_EQ(Bar_Options_Set_Design_Flag(nullptr, 0), nullptr);
  EXPECT_EQ(Bar_Options_Set_Design_Flag(&r, 0)->Design_Member, 0);

  r.Axis_Dist_Left = 7;
  r.Reserved_Double_5 = 3;
  Bar_Options_Record* copy = Bar_Options_Assign(&r, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Axis_Dist_Left, 7);
  EXPECT_EQ(copy->Reserved_Double_5, 0);
  EXPECT_EQ(Bar_Options_Assign(nullptr, copy), nullptr);  // frees it
}

TEST(BarOptionsSwitches, InitialValuesAndSetters) {
  EXPECT_EQ(Get_Bar_Options_Mode(), 0);
  EXPECT_EQ(Get_Bar_Options_Creep_Group(), 1);
  EXPECT_EQ(Get_Bar_Options_Exposure_Group(), 0);
  EXPECT_EQ(Get_Bar_Options_Page_Mask(), 23);
  EXPECT_EQ(Get_Bar_Options_Stirrup_Switch(), 0);
  EXPECT_EQ(Get_Bar_Options_Material_Concrete_Pos(), -1);
  Set_Bar_Options_Mode(2);
  Set_Bar_Options_Creep_Group(0);
  Set_Bar_Options_Page_Mask(20);
  EXPECT_EQ(Get_Bar_Options_Mode(), 2);
  EXPECT_EQ(Get_Bar_Options_Creep_Group(), 0);
  EXPECT_EQ(Get_Bar_Options_Page_Mask(), 20);
  Set_Bar_Options_Mode(0);
  Set_Bar_Options_Creep_Group(1);
  Set_Bar_Options_Page_Mask(23);
}

}  // namespace
