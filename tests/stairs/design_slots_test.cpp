// The named parameters of the work blocks address the options they are
// named after, under DIN 1045-1 and under EN 1992-1-1; blocks a fill takes
// over from the fill before are those it would fill.
#include "stairs/analysis/design_slots.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "baropts/design_block.hpp"
#include "material/design_data.hpp"
#include "material/surface_options.hpp"
#include "stairs/analysis/design_data_prep.hpp"

namespace {

// Two tests write a distinct number into each listed option, convert the option record to design
// blocks and read every number back through its named parameter, so a parameter tied to a wrong
// slot returns a neighbour's number. A third test runs one sequence of fills twice, with reuse of
// filled blocks off and then on, and compares the resulting bytes. The tables drive both the
// writing and the reading loop of the first two tests, which must therefore walk them in the same
// order. The reuse switch and the design data blocks outlive a single fill, so the third test sets
// the switch before each run.
constexpr int kDinGroup = 1, kEc2Group = 4;

// Looks the option up by its full prefixed name at run time; an unknown name gives nullptr, which
// the caller must check before it dereferences the result.
const Bar_Option_Field *Bar_Field(const std::string &name) {
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    if (name == Bar_Option_Fields[i].name) return &Bar_Option_Fields[i];
  return nullptr;
}

// Each parameter with the option it reads (the same name after the code's
// prefix). The shear design, the minimum reinforcement and the environment
// row carry switched or missing values and are not listed.
struct Bar_Case {
  Bar_Param id;
  const char *option;
};
// Enumerator and string come from the same token, so the two cannot drift apart when an entry is
// added.
#define BAR(name) \
  { Bar_Param::name, #name }
// An entry's position decides its test value: the first gets 3, Concrete_Pos as the fourth gets 6.
// An option listed twice would keep only its later value and fail at its first entry.
constexpr Bar_Case kBarCases[] = {
    BAR(Crack_Check),
    BAR(Fatigue_Check),
    BAR(Stress_Check),
    BAR(Concrete_Pos),
    BAR(Rebar_Pos),
    BAR(Stirrup_Pos),
    BAR(Bond),
    BAR(Density),
    BAR(Stress_Limit_Concrete),
    BAR(Stress_Limit_Steel),
    BAR(Crack_Width),
    BAR(Bar_Dia_Top),
    BAR(Bar_Dia_Bottom),
    BAR(Fck),
    BAR(Alpha),
    BAR(Eps_C2),
    BAR(Eps_C2u),
    BAR(Exponent_N),
    BAR(Rebar_Fyk),
    BAR(Rebar_Ftk),
    BAR(Rebar_Eps_Su),
    BAR(Rebar_Es),
    BAR(Restraint_Kind),
    BAR(Kzt),
    BAR(Strut_Angle),
    BAR(Ecm),
    BAR(Avoid_Shear_Reinf),
    BAR(Shear_Joint),
    BAR(Joint_Surface),
    BAR(Stirrup_Angle),
    BAR(Crack_Load_Limit),
    BAR(Strut_Simplified),
    BAR(Short_Term_Load),
    BAR(Creep_Shrinkage),
    BAR(Slow_Hardening),
    BAR(Kzt0),
    BAR(Joint_Width),
    BAR(Torsion_Wall),
    BAR(Hoop_Factor),
    BAR(Cover_Compression),
    BAR(Creep_Coeff),
    BAR(Shrink_Strain),
    BAR(Fctm),
};
#undef BAR

TEST(DesignSlots, BarParametersReadTheirOptions) {
  for (const auto &[group, prefix] : {std::pair{kDinGroup, "Din_"}, std::pair{kEc2Group, "Ec2_"}}) {
    Bar_Options_Record r;
    Bar_Options_Template_For(58, &r);
    // A value of its own per option: an integer option reads back with
    // its 0.1.
    double value = 3.0;
    for (const Bar_Case &c : kBarCases) {
      const Bar_Option_Field *f = Bar_Field(std::string(prefix) + c.option);
      ASSERT_NE(f, nullptr) << prefix << c.option;
      Set_Bar_Option_Value(&r, *f, value);
      value += 1.0;
    }
    // Zeroed, so a slot the conversion leaves out reads 0 and cannot pass for an expected value,
    // the smallest of which is 3.
    float block[DESIGN_FLOAT_BLOCK_SIZE] = {};
    ASSERT_EQ(Bar_Options_To_Design_Block(block, &r, group), 0);
    value = 3.0;
    for (const Bar_Case &c : kBarCases) {
      // The tolerance admits the 0.1 of integer options plus float rounding, yet stays far below
      // the step of 1 between options: 3.1 passes for 3, a neighbour's 4 does not.
      EXPECT_NEAR(Get_Bar_Param(block, group, c.id), value, 0.11) << prefix << c.option;
      value += 1.0;
    }
  }
}

template <class T>
struct Surface_Case {
  T id;
  const char *option;
  // Each table sets either the two double members or the two int members and leaves the other pair
  // null; a null member pointer must not be applied to a record, so each loop uses only the pair
  // its table fills.
  double Surface_Options_Record::*din_double;
  double Surface_Options_Record::*ec2_double;
  int32_t Surface_Options_Record::*din_int;
  int32_t Surface_Options_Record::*ec2_int;
};

// The member pointers are formed from the name, so an option missing under either prefix stops the
// build, where the bar table finds out only at run time.
#define SF(name)                                                     \
  {                                                                  \
    Surface_Param::name, #name, &Surface_Options_Record::Din_##name, \
        &Surface_Options_Record::Ec2_##name, nullptr, nullptr        \
  }
const Surface_Case<Surface_Param> kSurfaceCases[] = {
    SF(Density),
    SF(Stress_Limit_Concrete),
    SF(Stress_Limit_Steel),
    SF(Crack_Width),
    SF(Bar_Dia_Top_1),
    SF(Bar_Dia_Top_2),
    SF(Bar_Dia_Bottom_1),
    SF(Bar_Dia_Bottom_2),
    SF(Fck),
    SF(Alpha),
    SF(Eps_C2),
    SF(Eps_C2u),
    SF(Exponent_N),
    SF(Rebar_Fyk),
    SF(Rebar_Ftk),
    SF(Rebar_Eps_Su),
    SF(Rebar_Es),
    SF(Kzt),
    SF(Strut_Angle),
    SF(Transverse_Factor),
    SF(Ecm),
    SF(Reinf_Angle),
    SF(Kzt0),
    SF(Crack_Width_Top),
    SF(Cover_Compression),
    SF(Creep_Coeff),
    SF(Shrink_Strain),
    SF(Fctm),
};
#undef SF
#define SI(name)                                                                           \
  {                                                                                        \
    Surface_Int_Param::name, #name, nullptr, nullptr, &Surface_Options_Record::Din_##name, \
        &Surface_Options_Record::Ec2_##name                                                \
  }
const Surface_Case<Surface_Int_Param> kSurfaceIntCases[] = {
    SI(Concrete_Pos),      SI(Rebar_Pos),          SI(Stirrup_Pos),
    SI(Shear_Design),      SI(Crack_Check),        SI(Fatigue_Check),
    SI(Stress_Check),      SI(Restraint_Kind),     SI(Bond),
    SI(Min_Reinf),         SI(No_Min_Shear_Reinf), SI(Wall_Direction),
    SI(Avoid_Shear_Reinf), SI(Shear_Joint),        SI(Joint_Surface),
    SI(Short_Term_Load),   SI(Crack_Load_Limit),   SI(Creep_Shrinkage),
    SI(Watertight_Check),  SI(Slow_Hardening),
};
#undef SI

TEST(DesignSlots, SurfaceParametersReadTheirOptions) {
  for (const int group : {kDinGroup, kEc2Group}) {
    const bool din = group == kDinGroup;
    Surface_Options_Record r;
    Surface_Options_Fill(&r);
    int value = 3;
    // The counter runs on from the double options into the integer ones: 28 doubles take 3 to 30,
    // the integers start at 31. Whole numbers this small are exact in float, so the reading needs
    // no tolerance.
    for (const auto &c : kSurfaceCases) r.*(din ? c.din_double : c.ec2_double) = value++;
    for (const auto &c : kSurfaceIntCases) r.*(din ? c.din_int : c.ec2_int) = value++;
    int32_t ints[DESIGN_INT_BLOCK_SIZE] = {};
    float floats[DESIGN_FLOAT_BLOCK_SIZE] = {};
    ASSERT_EQ(Surface_Options_To_Design_Blocks(ints, floats, &r, group), 0);
    value = 3;
    for (const auto &c : kSurfaceCases)
      EXPECT_DOUBLE_EQ(Get_Surface_Param(floats, group, c.id), value++) << group << c.option;
    for (const auto &c : kSurfaceIntCases)
      EXPECT_EQ(Get_Surface_Int_Param(ints, group, c.id), value++) << group << c.option;
  }
}

// A fill with the inputs of the fill before of its kind takes over its
// blocks: through bar and surface fills, changed options, measures and code
// groups (DIN 1045-1 31, EN 1992-1-1 41), the blocks after every fill are
// those of fills made afresh each time.
TEST(DesignSlots, BlocksTakenOverAreThoseOfAFreshFill) {
  Bar_Options_Record bar, bar_other;
  Bar_Options_Template_For(58, &bar);
  // The second record differs from the first in one option only, so a reuse that overlooks that
  // option shows up as a difference.
  bar_other = bar;
  bar_other.Din_Crack_Width += 0.05;
  Surface_Options_Record surface, surface_other;
  Surface_Options_Fill(&surface);
  surface_other = surface;
  surface_other.Axis_Dist_Bottom_1 += 1.0;
  struct Fill {
    int kind;  // 0 bar, 1 surface
    int check_type;
    double height;
    const void* options;
  };
  // The order matters: fill 1 repeats fill 0, fill 2 changes an option and fill 3 the height.
  // Fills 5 and 6 repeat fills 3 and 4 with a fill of the other kind in between. Fill 11 returns
  // to the inputs of fill 5, but the bar fill before it used the other code group.
  const Fill fills[] = {{0, 31, 18.0, &bar},           {0, 31, 18.0, &bar},
                        {0, 31, 18.0, &bar_other},     {0, 31, 20.0, &bar_other},
                        {1, 31, 18.0, &surface},       {0, 31, 20.0, &bar_other},
                        {1, 31, 18.0, &surface},       {1, 41, 18.0, &surface},
                        {1, 41, 18.0, &surface_other}, {1, 41, 18.0, &surface_other},
                        {0, 41, 20.0, &bar_other},     {0, 31, 20.0, &bar_other}};
  // Runs the whole sequence under one setting of the switch and returns a byte copy of the blocks
  // after each fill.
  auto run = [&](bool reuse) {
    Reuse_Filled_Design_Data(reuse);
    std::vector<std::vector<unsigned char>> blocks;
    for (const Fill& f : fills) {
      Design_Point_Section section{};
      section.member_kind = f.kind == 0 ? -1 : 0;
      section.section_type = 1;
      section.height = f.height;
      section.width = 100.0;
      section.options = const_cast<void*>(f.options);
      const int r = f.kind == 0 ? Fill_Bar_Design_Data(0, f.check_type, &section)
                                : Fill_Surface_Design_Data(0, f.check_type, &section);
      // A fatal assertion returns without a value and would not compile in this lambda, which
      // returns the blocks.
      EXPECT_EQ(r, 0);
      int32_t* ints = nullptr;
      float* floats = nullptr;
      Get_Design_Data_Blocks(0, &ints, &floats, nullptr);
      // Integers first, floats behind them, compared as raw bytes: even a difference in the last
      // bit of a float counts.
      std::vector<unsigned char> both(sizeof(int32_t) * DESIGN_INT_BLOCK_SIZE +
                                      sizeof(float) * DESIGN_FLOAT_BLOCK_SIZE);
      std::memcpy(both.data(), ints, sizeof(int32_t) * DESIGN_INT_BLOCK_SIZE);
      std::memcpy(both.data() + sizeof(int32_t) * DESIGN_INT_BLOCK_SIZE, floats,
                  sizeof(float) * DESIGN_FLOAT_BLOCK_SIZE);
      // what the design's steps may leave in the blocks does not reach the
      // next fill
      ints[7] = -99;
      // Both marks are set after the copy, so they can appear only in a later fill's bytes, if
      // that fill took over the altered blocks.
      floats[11] = -99.0f;
      blocks.push_back(both);
    }
    return blocks;
  };
  const auto fresh = run(false), taken = run(true);
  // Reuse is left on for whatever runs next in this process; this stands before the assertion
  // because a failed one leaves the test at once.
  Reuse_Filled_Design_Data(true);
  ASSERT_EQ(fresh.size(), taken.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i], taken[i]) << i;
  // Fills 0 and 2 differ only in the option record, 6 and 7 only in the check type. Without these
  // two checks, blocks that ignored their inputs would pass the comparison above.
  EXPECT_NE(fresh[0], fresh[2]);  // the options reach the blocks
  EXPECT_NE(fresh[6], fresh[7]);  // and the code group
}

}  // namespace
