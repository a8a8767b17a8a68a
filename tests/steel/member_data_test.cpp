/*
 * Pins down the data that steers a member check: the memory block of the check data, the code
 * words derived from a design code number, the mask of checks to run and the module-wide settings.
 * The code words are what the selection reads first; it combines them with the four selection
 * words of the element and the profile description to form the mask. The settings live in module
 * state, so their test expects the defaults on entry and puts changed values back step by step.
 */
#include "steel/member_data.hpp"

#include <gtest/gtest.h>

#include "steel/check_data.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Check data ------------------------------------------------------------------

Check_Parent_Head g_parent{0, 0, 3};
// Ignores the number it is asked for and returns the one shared head, so a test must set the count
// in it before creating a block.
const Check_Parent_Head* Parent_Of(std::int32_t) { return &g_parent; }

TEST(CheckData, BlockLayoutParentAndAccessors) {
  g_parent.count = 3;
  // The arguments are the code number, the counts of doubles and ints, and the parent lookup. A
  // negative count of doubles is taken as 0.
  Check_Data* d = New_Check_Data(211, -3, 2, Parent_Of);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->n_doubles, 0);
  EXPECT_EQ(static_cast<void*>(d->ints), d->block);  // no doubles: the ints open the block
  EXPECT_EQ(d->parent_ints, d->ints + 2);
  // Two own ints and three for the parent, all cleared.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d->ints[i], 0);
  EXPECT_EQ(d->parent, &g_parent);
  void* object[11] = {};
  // The accessors expect the check data in pointer slot 10 of the object and return 0 for a null
  // object.
  object[10] = d;
  EXPECT_EQ(Get_Check_Data_Code(object), 211);
  EXPECT_EQ(Get_Check_Data_Parent(object), &g_parent);
  EXPECT_EQ(Get_Check_Data_Code(nullptr), 0);
  Free_Check_Data(d);

  g_parent.count = -4;  // kept, without mirror ints
  d = New_Check_Data(1, 2, 1, Parent_Of);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->parent, &g_parent);
  // Two doubles of 8 bytes come first, so the ints begin 16 bytes into the block.
  EXPECT_EQ(reinterpret_cast<char*>(d->ints) - static_cast<char*>(d->block), 16);
  EXPECT_EQ(d->parent_ints, d->ints + 1);
  Free_Check_Data(d);

  d = New_Check_Data(1, 1, 1, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->parent, nullptr);
  object[10] = d;
  EXPECT_EQ(Get_Check_Data_Parent(object), nullptr);
  Free_Check_Data(d);
  Free_Check_Data(nullptr);
}

TEST(CheckData, CodeWordsOfTheDesignCodes) {
  Check_Data* d = New_Check_Data(211, 0, 3, nullptr);
  ASSERT_NE(d, nullptr);
  struct Case {
    int code, f0, f1, f2;
    std::int32_t word;
  };
  // The low half is 1 for the codes 211 to 214 and 2 for 261, 262 and 264. The three flags add
  // 0x10000, 0x20000 and 0x40000, and every listed code except 211 and 261 sets the first of these
  // by itself if it is known at all. So 264 with the last two flags gives 2 + 0x10000 + 0x20000 +
  // 0x40000 = 0x70002.
  const Case cases[] = {{211, 0, 0, 0, 1},        {211, 1, 0, 0, 0x10001}, {212, 0, 0, 0, 0x10001},
                        {213, 0, 1, 0, 0x30001},  {214, 0, 0, 1, 0x50001}, {261, 0, 0, 0, 2},
                        {261, 1, 0, 0, 0x10002},  {262, 0, 0, 0, 0x10002}, {264, 0, 1, 1, 0x70002},
                        {263, 0, 0, 0, 0},        {100, 1, 1, 1, 0}};
  for (const Case& c : cases) {
    d->code_number = c.code;
    d->ints[0] = c.f0, d->ints[1] = c.f1, d->ints[2] = c.f2;
    EXPECT_EQ(Code_Word_Of_Design_Code(d), c.word) << c.code;
    // Both words travel in one 64-bit value, the first in the low half. The second is set for 214
    // alone, to the bit that the selection requires for the fire check.
    const std::uint64_t pair = Code_Words_Of_Design_Code(d);
    EXPECT_EQ(static_cast<std::int32_t>(pair & 0xFFFFFFFF), c.word);
    EXPECT_EQ(pair >> 32, c.code == 214 ? 0x10000u : 0u) << c.code;
  }
  // Flags beyond the record's ints do not count.
  d->code_number = 211;
  // The last case left ones in the second and third int, so a result of 1 proves that the count is
  // respected and not the memory behind it.
  d->n_ints = 1;
  d->ints[0] = 0;
  EXPECT_EQ(Code_Word_Of_Design_Code(d), 1);
  void* object[11] = {};
  object[10] = d;
  EXPECT_EQ(Code_Word_Of_Check_Object(object), 1);
  EXPECT_EQ(Code_Word_Of_Design_Code(nullptr), 0);
  EXPECT_EQ(Code_Words_Of_Check_Object(nullptr), 0u);
  Free_Check_Data(d);
}

// Check selection -------------------------------------------------------------

Profile_Element Element(int w0, int w1, int w2, int w3, bool en, std::int32_t method_code = 0) {
  Profile_Element e{};
  const int shift = en ? 16 : 0;
  const int w[4] = {w0, w1, w2, w3};
  // EN words sit in the upper 16 bits, so 7 is stored as 0x70000. A float holds this exactly,
  // because the shift changes only the exponent and the words have few significant bits.
  for (int i = 0; i < 4; ++i) e.v[16 + i] = static_cast<float>(static_cast<std::int64_t>(w[i]) << shift);
  e.set_method_code(method_code);
  return e;
}

// Sets only the source, the profile type and the interaction condition. With type 0 the shape is
// taken from the profile name instead.
Profile_Description Description(int source, int type, int interaction = 0) {
  Profile_Description d{};
  d.v[3] = source;
  d.v[5] = type;
  d.v[6] = interaction;
  return d;
}

TEST(CheckSelection, Table) {
  // Marks a plate or strain model as built. Without it an EN element that asks for such a method
  // falls back to the elastic checks.
  constexpr std::int32_t kBuilt = 0x1000000;
  struct Case {
    const char* what;
    std::int32_t code0, code1;
    Profile_Description d;
    Profile_Element e;
    const char* name;
    int spatial;
    std::int32_t mask;
  };
  // The stress word moves up by two bits, so 7 becomes 0x1C, and the buckling word by eight, so
  // 0x300 becomes 0x30000. A built TSV model replaces the sigma_v bit 0x10 by its own, which
  // leaves 0xC | 0x100000.
  const Case cases[] = {
      {"EN elastic", 1, 0, Description(0, 1), Element(0, 0, 7, 0, true), "    ", 0, 0x1C},
      {"EN TSV stays", 1, 0, Description(0, 1), Element(3, 0, 7, 0, true, kBuilt | 2), "    ", 0, 0xC | 0x100000},
      {"EN TSV of an unknown model", 1, 0, Description(0, 1), Element(3, 0, 7, 0, true, kBuilt | 4), "    ", 0, 0x1C},
      {"EN strain iteration not built", 1, 0, Description(0, 1), Element(4, 0, 7, 0, true), "    ", 0, 0x1C},
      {"EN variant bit", 1, 0, Description(0, 1), Element(5, 0, 0, 0x1000, true, kBuilt), "    ", 0,
       0x1000000 | 0x200000},
      {"DIN method stays", 0, 0, Description(0, 1), Element(4, 0, 7, 0, false, kBuilt), "    ", 0, 0x400000},
      {"DIN interaction stays", 0, 0, Description(0, 1, 1), Element(1, 0, 7, 0, false), "    ", 0, 0x1},
      {"DIN interaction spatial", 0, 0, Description(0, 1, 1), Element(1, 0, 0, 0, false), "    ", 1, 0x3FC & ~0x80},
      {"given values, sigma_v", 1, 0, Description(0, -1), Element(0, 1, 4, 0x300, true), "    ", 0, 0x4},
      {"given values spatial", 1, 0, Description(0, -1), Element(0, 1, 4, 0x300, true), "    ", 1, 0x30004},
      {"given values, no section checks", 1 | 0x20000, 0, Description(0, -1), Element(0, 0, 7, 0, true), "    ",
       0, 0},
      {"no section checks, buckling", 1 | 0x20000, 0, Description(0, 1), Element(0, 1, 7, 0x100, true), "    ",
       0, 0x10000},
      {"code option", 1 | 0x10000, 0, Description(0, 1), Element(0, 0, 0, 0x700, true), "    ", 1, 0x40000},
      {"code option, plane", 1 | 0x10000, 0, Description(0, 1), Element(0, 0, 0, 0x700, true), "    ", 0,
       0x60000},
      {"no buckling", 1 | 0x40000, 0, Description(0, 1), Element(0, 0, 0, 0x700, true), "    ", 0, 0},
      {"buckling only for EN steel", 2, 0, Description(0, 1), Element(0, 0, 0, 0x700, true), "    ", 0, 0},
      {"fire only with the fire bit", 1, 0, Description(0, 1), Element(0, 0, 0, 0x2000, true), "    ", 0, 0},
      {"fire", 1, 0x10000, Description(0, 1), Element(0, 0, 0, 0x2000, true), "    ", 0, 0x400},
      {"El. 750 for a catalogue I", 0, 0, Description(5, 0), Element(0, 1, 0, 4, false), "    IPE200", 0,
       0x31C | 0x80 | 0x1000},
      {"El. 750 dropped for a channel", 0, 0, Description(5, 0), Element(0, 0, 0, 4, false), "    UPE200", 0,
       0x31C},
      {"El. 750 dropped for a polygon", 0, 0, Description(5, 99), Element(0, 0, 0, 4, false), "    IPE200", 0,
       0x31C},
      {"no classification of a flat bar", 0, 0, Description(5, 0), Element(0, 1, 1, 0, false), "    FL100", 0,
       0x4},
      {"no classification of a round bar", 0, 0, Description(0, 12), Element(0, 1, 1, 0, false), "    ", 0,
       0x4},
  };
  for (const Case& c : cases) {
    const std::int32_t code[2] = {c.code0, c.code1};
    EXPECT_EQ(Get_Check_Selection(code, &c.d, c.name, &c.e, c.spatial), c.mask) << c.what;
  }
  // Without a code word: DIN steel.
  const Profile_Description d = Description(0, 1);
  const Profile_Element e = Element(0, 0, 1, 0, false);
  // The null code also selects the lower half of the words, so the stress word 1 yields the sigma
  // bit 0x4.
  EXPECT_EQ(Get_Check_Selection(nullptr, &d, "    ", &e, 0), 0x4);
}

TEST(CheckSettings, SettersReturnTheOldValue) {
  EXPECT_DOUBLE_EQ(Set_Alu_Yield_Criterion_C(1.5), 1.2);
  // Zero and negative values do not stick; they restore the default of 1.2.
  EXPECT_DOUBLE_EQ(Set_Alu_Yield_Criterion_C(0), 1.5);
  EXPECT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);
  EXPECT_DOUBLE_EQ(Set_Alu_Yield_Criterion_C(-2), 1.2);
  EXPECT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);

  // In automatic mode the answer depends on both arguments; a mode set by hand overrides them, as
  // the 2 for the same arguments (12, 1) shows further down.
  EXPECT_EQ(Get_Profile_Stress_Mode(1, 0), 4);
  EXPECT_EQ(Get_Profile_Stress_Mode(12, 1), 7);
  EXPECT_EQ(Get_Profile_Stress_Mode(1, 1), 1);
  // Gives the cache a valid-looking key first, since otherwise the invalidation could not be
  // observed.
  Profile_Cache_Key().type = 1;
  EXPECT_EQ(Set_Profile_Stress_Mode(2), kStressModeAutomatic);
  EXPECT_EQ(Profile_Cache_Key().type, kProfileTypeNone);  // a change invalidates the cache
  EXPECT_EQ(Get_Profile_Stress_Mode(12, 1), 2);
  EXPECT_EQ(Set_Profile_Stress_Mode(kStressModeAutomatic), 2);

  // There is nothing to fetch until keeping is switched on.
  EXPECT_EQ(Get_Kept_Plastic_Results(), nullptr);
  EXPECT_EQ(Set_Keep_Plastic_Results(1), 0);
  EXPECT_NE(Get_Kept_Plastic_Results(), nullptr);
  Set_Keep_Plastic_Results(0);

  const std::int32_t en[2] = {1, 0}, din[2] = {0, 0};
  EXPECT_STREQ(Select_Check_Symbols(en).slenderness, "c/t");
  EXPECT_STREQ(Select_Check_Symbols(din).shear, "Q");
  // The switch makes a call without a code word use the EN symbols, V in place of Q for shear.
  EXPECT_EQ(Set_EN_Symbols(1), 0);
  EXPECT_STREQ(Select_Check_Symbols(nullptr).shear, "V");
  Set_EN_Symbols(0);

  Profile_Element e{};
  Set_TSV_Method_Code(&e, 0x1000012);
  EXPECT_EQ(Get_PLO_Method_Code(&e), 0x1000012);  // one slot, read by value
  // This accessor returns an address inside the element, so it is valid only as long as the
  // element is.
  EXPECT_EQ(Get_TSV_EX_Method_Data(&e), &e.v[42]);
}

}  // namespace
