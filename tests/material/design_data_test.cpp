/*
 * Checks how design values find their place in flat integer and float blocks, whose layout depends
 * on the code group. A check type is first split into a base type and code flags; the getters then
 * turn an id and a group into a position, and the surface options fill the same blocks from a
 * record. Filling and reading must use the same group, since one id can lie at different
 * positions. The blocks are preset with a distinct value per position, so a result tells where it
 * was read and an unchanged value shows that nothing was written. A last test covers the reuse of
 * a numbered error file.
 */
#include "material/design_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/workfiles.hpp"
#include "material/surface_options.hpp"

namespace {

TEST(SplitCheckType, BaseTypeAndCodeFlags) {
  struct Case {
    // base is what the type becomes after the split, and newer is the return value. Type 45 gives
    // base 5 with en1 set, 64 gives base 4 with fb102, 91 gives base 1 with en2. Numbers such as
    // 36 or 65 belong to no check: base and flags are then all 0.
    int type, base, newer, fb102, en1, en2;
  } cases[] = {
      {1, 1, 0, 0, 0, 0},   {9, 9, 0, 0, 0, 0},   {4, 0, 0, 0, 0, 0},   {31, 1, 1, 0, 0, 0},
      {39, 9, 1, 0, 0, 0},  {36, 0, 0, 0, 0, 0},  {45, 5, 1, 0, 1, 0},  {46, 0, 0, 0, 0, 0},
      {48, 8, 1, 0, 1, 0},  {64, 4, 1, 1, 0, 0},  {65, 0, 0, 0, 0, 0},  {67, 7, 1, 1, 0, 0},
      {91, 1, 1, 0, 0, 1},  {95, 0, 0, 0, 0, 0},  {99, 9, 1, 0, 0, 1},  {71, 11, 1, 0, 0, 0},
      {72, 17, 1, 0, 0, 0}, {81, 11, 1, 0, 1, 0}, {82, 17, 1, 0, 1, 0}, {100, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The type is overwritten by the split, so a copy goes in. The sevens show that each output is
    // written, including those that end up 0.
    int type = c.type, fb = 7, en1 = 7, reserved = 7, en2 = 7;
    EXPECT_EQ(Split_Check_Type(&type, &fb, &en1, &reserved, &en2), c.newer) << c.type;
    EXPECT_EQ(type, c.base) << c.type;
    EXPECT_EQ(fb, c.fb102) << c.type;
    EXPECT_EQ(en1, c.en1) << c.type;
    EXPECT_EQ(reserved, 0) << c.type;
    EXPECT_EQ(en2, c.en2) << c.type;
    EXPECT_EQ(Base_Check_Type(c.type), c.base) << c.type;
  }
}

// Blocks whose every position holds a value of its own.
struct Blocks {
  int32_t ints[DESIGN_INT_BLOCK_SIZE];
  float floats[DESIGN_FLOAT_BLOCK_SIZE];
  Blocks() {
    // The value gives away the position: 1046 was read from ints[46] and 122.5 from floats[122].
    for (int i = 0; i < DESIGN_INT_BLOCK_SIZE; ++i) ints[i] = 1000 + i;
    for (int i = 0; i < DESIGN_FLOAT_BLOCK_SIZE; ++i) floats[i] = 0.5f + i;
  }
};

TEST(DesignDataGetters, ByIdForEveryCodeGroup) {
  const Blocks b;
  struct Float_Case {
    // A pointer to the getter lets bar and surface values share one table.
    float (*getter)(const float*, int, int);
    // In groups 1 and 2 the id is the position itself; the others translate it, so id 20 lies at
    // 17 in group 0 and at 122 in group 4. Expected values that do not end in .5, such as 2200,
    // 1.0 and -1.1, are fixed answers and not read from the block. Ids without a place, out of
    // range or in group 3 give 0.
    int group, id;
    float expected;
  } floats[] = {
      {Get_Bar_Design_Value, 1, 20, 20.5f},      {Get_Bar_Design_Value, 2, 249, 249.5f},
      {Get_Bar_Design_Value, 0, 20, 17.5f},      {Get_Bar_Design_Value, 4, 20, 122.5f},
      {Get_Bar_Design_Value, 21, 209, 202.5f},   {Get_Bar_Design_Value, 21, 39, -1.1f},
      {Get_Bar_Design_Value, 0, 39, 33.5f},      {Get_Bar_Design_Value, 0, 55, 2200.0f},
      {Get_Bar_Design_Value, 0, 87, 1.0f},       {Get_Bar_Design_Value, 4, 87, 162.5f},
      {Get_Bar_Design_Value, 0, 23, 0.0f},       {Get_Bar_Design_Value, 4, 118, 0.0f},
      {Get_Bar_Design_Value, 4, 5, 0.0f},        {Get_Bar_Design_Value, 3, 20, 0.0f},
      {Get_Bar_Design_Value, 1, 250, 0.0f},      {Get_Bar_Design_Value, 1, -1, 0.0f},
      {Get_Surface_Design_Value, 4, 108, 107.5f}, {Get_Surface_Design_Value, 1, 108, 108.5f},
      {Get_Surface_Design_Value, 0, 54, 53.5f},  {Get_Surface_Design_Value, 21, 88, 89.5f},
      {Get_Surface_Design_Value, 0, 27, 0.0f},   {Get_Surface_Design_Value, 2, 1000, 0.0f},
  };
  for (const Float_Case& c : floats)
    EXPECT_FLOAT_EQ(c.getter(b.floats, c.group, c.id), c.expected)
        << "group " << c.group << " id " << c.id;

  struct Int_Case {
    // Id 35 stands apart: groups 3, 4 and 21 answer -1 for it, where other ids without a place
    // give 0.
    int group, id, expected;
  } ints[] = {
      {1, 27, 1027}, {2, 99, 1099}, {0, 27, 1013}, {4, 27, 1046}, {21, 85, 1086},
      {0, 35, 1024}, {4, 35, -1},   {21, 35, -1},  {3, 35, -1},   {3, 27, 0},
      {0, 33, 0},    {4, 77, 0},    {1, 100, 0},   {1, -5, 0},    {5, 27, 0},
  };
  for (const Int_Case& c : ints)
    EXPECT_EQ(Get_Design_Int_Value(b.ints, c.group, c.id), c.expected)
        << "group " << c.group << " id " << c.id;
  EXPECT_EQ(Get_Design_Int_Value(nullptr, 1, 27), 0);
  EXPECT_EQ(Get_Surface_Design_Value(nullptr, 1, 27), 0.0f);
}

TEST(SurfaceDesignBlocks, EachCodeGroupGetsItsSet) {
  Surface_Options_Record r;
  Surface_Options_Template_For(104, &r);
  // The DIN and EC 2 fields get different values, so the result shows which set a group was given.
  r.Din_Cover_Compression = 2.5;
  r.Ec2_Cover_Compression = 3.5;
  r.Din_Concrete_Pos = 11;
  r.Ec2_Concrete_Pos = 12;
  r.Din_Crack_Width_Class = 4;
  r.D88_Kzt = 0.9;
  r.D88_Concrete_Class = 3;
  struct Case {
    int group;
    int concrete;
    float cover;
  } cases[] = {{1, 11, 2.5f}, {2, 11, 2.5f}, {4, 12, 3.5f}, {21, 12, 3.5f}};
  for (const Case& c : cases) {
    Blocks b;
    ASSERT_EQ(Surface_Options_To_Design_Blocks(b.ints, b.floats, &r, c.group), 0);
    EXPECT_EQ(Get_Design_Int_Value(b.ints, c.group, 27), c.concrete) << c.group;
    EXPECT_FLOAT_EQ(Get_Surface_Design_Value(b.floats, c.group, 108), c.cover) << c.group;
    // These two values are the same in the four groups and come from none of the fields set above.
    EXPECT_FLOAT_EQ(Get_Surface_Design_Value(b.floats, c.group, 32), 8.0f) << c.group;
    EXPECT_FLOAT_EQ(Get_Surface_Design_Value(b.floats, c.group, 36), 20.0f) << c.group;
  }
  // The crack-width class is a DIN value: the EC 2 groups leave its
  // position alone.
  Blocks din, ec2;
  Surface_Options_To_Design_Blocks(din.ints, din.floats, &r, 1);
  Surface_Options_To_Design_Blocks(ec2.ints, ec2.floats, &r, 4);
  // Group 1 uses the id as position, so the block can be read directly.
  EXPECT_EQ(din.ints[35], 4);
  EXPECT_EQ(Get_Design_Int_Value(ec2.ints, 4, 35), -1);

  Blocks old;
  ASSERT_EQ(Surface_Options_To_Design_Blocks(old.ints, old.floats, &r, 0), 0);
  // Group 0 draws on the D88 fields: class 3 and the factor 0.9.
  EXPECT_EQ(Get_Design_Int_Value(old.ints, 0, 27), 3);
  EXPECT_FLOAT_EQ(Get_Surface_Design_Value(old.floats, 0, 51), 0.9f);
  EXPECT_EQ(old.ints[46], 1046);  // the EC 2 positions stay untouched

  Blocks none;
  EXPECT_EQ(Surface_Options_To_Design_Blocks(none.ints, none.floats, nullptr, 1), 1);
  EXPECT_EQ(Surface_Options_To_Design_Blocks(nullptr, none.floats, &r, 1), 1);
  // After a successful fill for group 1 this position would hold 20; the preset 36.5 shows that
  // the refused calls left it alone.
  EXPECT_EQ(none.floats[36], 36.5f);
}

TEST(NumberedErrorFile, ReopensOnlyForAnotherNumber) {
  // mkdtemp replaces the X characters in place, so the name has to be a writable array.
  char tmpl[] = "/tmp/design_data_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  Set_Base_Path((dir + "/POS").c_str());
  FILE* first = Open_Numbered_Error_File(nullptr, 7);
  ASSERT_NE(first, nullptr);
  // The same number hands back the open file, so there is still only one handle to close.
  EXPECT_EQ(Open_Numbered_Error_File(first, 7), first);
  FILE* second = Open_Numbered_Error_File(first, 8);  // closes the first
  ASSERT_NE(second, nullptr);
  // Only the second file is closed here. The first was closed by the call for number 8, and
  // closing it again would be an error.
  std::fclose(second);
  // The number is padded to three digits behind the base path.
  EXPECT_EQ(access((dir + "/POS_007.ERR").c_str(), F_OK), 0);
  EXPECT_EQ(access((dir + "/POS_008.ERR").c_str(), F_OK), 0);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
