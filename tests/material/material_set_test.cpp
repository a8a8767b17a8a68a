/*
 * Exercises the life of a material set: allocation, refused allocation, deep copy, values entered
 * by hand, and the names that belong to class and grade indices. The fixture resets its two sets
 * before a test and frees them afterwards, so a test can allocate at once and may leave at a
 * failed ASSERT without its own cleanup. The allocating, copying and setting calls answer 0 for
 * success and 1 for refusal. After a refusal the tests read the set again, because what it still
 * holds matters as much as the answer.
 */
#include "material/material_set.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/text/cp850.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The failed-allocation test asks for more memory than there is; the
// address sanitizer is to answer null there as the C library does.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

class MaterialSetTest : public ::testing::Test {
 protected:
  Material_Set set{};
  Material_Set other{};
  void SetUp() override {
    Material_Set_Reset(&set);
    Material_Set_Reset(&other);
  }
  void TearDown() override {
    Material_Set_Free(&set);
    Material_Set_Free(&other);
  }
};

// Builds the block expected after an allocation: zero bytes first, then the fill for code 1. That
// fill does not write every field, r_sup among them, so the zeros are part of what the comparison
// expects.
std::unique_ptr<NA_EC2_Block> Din_Defaults() {
  auto b = std::make_unique<NA_EC2_Block>();
  std::memset(b.get(), 0, sizeof(NA_EC2_Block));
  Init_NA_EC2_Block_For_Code(1, b.get());
  return b;
}

TEST_F(MaterialSetTest, AllocGivesZeroedEntriesAndTheDinBlock) {
  // Set to nonzero before the call, so the zeros expected below must come from the allocation and
  // not from the reset in SetUp.
  set.gamma_c = 9;
  set.newer_code = 1;
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  EXPECT_EQ(set.n_concrete, 1);
  EXPECT_EQ(set.n_rebar, 2);
  ASSERT_NE(set.concrete, nullptr);
  ASSERT_NE(set.rebar, nullptr);
  ASSERT_NE(set.ec2, nullptr);
  EXPECT_EQ(set.gamma_c, 0.0);
  EXPECT_EQ(set.newer_code, 0);
  EXPECT_EQ(set.concrete[0].fck, 0.0);
  EXPECT_STREQ(set.concrete[0].name, "");
  EXPECT_EQ(set.rebar[1].fyk, 0.0);
  auto din = Din_Defaults();
  EXPECT_EQ(Compare_NA_EC2_Block(set.ec2, din.get()), 0);
  EXPECT_DOUBLE_EQ(set.ec2->alpha_cc, 0.85);
  EXPECT_EQ(set.ec2->r_sup[0], 0.0);  // untouched by the DIN fill

  // Allocating again replaces the arrays.
  ASSERT_EQ(Material_Set_Alloc(&set, 2, 3), 0);
  EXPECT_EQ(set.n_concrete, 2);
  EXPECT_EQ(set.n_rebar, 3);
}

TEST_F(MaterialSetTest, FailedAllocLeavesNoHalfMadeSet) {
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  // The refused call also gives up the arrays of the good allocation before it. Counts and
  // pointers go back to zero together, so no count is left that promises entries behind a null
  // pointer.
  EXPECT_EQ(Material_Set_Alloc(&set, -1, 2), 1);
  EXPECT_EQ(set.n_concrete, 0);
  EXPECT_EQ(set.n_rebar, 0);
  EXPECT_EQ(set.concrete, nullptr);
  EXPECT_EQ(set.rebar, nullptr);
  EXPECT_EQ(set.ec2, nullptr);
  // An allocation that memory cannot serve.
  EXPECT_EQ(Material_Set_Alloc(&set, INT_MAX, 2), 1);
  EXPECT_EQ(set.n_concrete, 0);
  EXPECT_EQ(set.n_rebar, 0);
  EXPECT_EQ(set.concrete, nullptr);
  EXPECT_EQ(set.rebar, nullptr);
  EXPECT_EQ(set.ec2, nullptr);
  EXPECT_EQ(Material_Set_Alloc(nullptr, 1, 1), 1);
}

TEST_F(MaterialSetTest, CopyResizesAndIsIndependent) {
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  set.newer_code = 1;
  set.en1992_1_1 = 1;
  set.gamma_c = 1.5;
  set.limit_xd = 0.45;
  set.deduct_concrete_at_bars = 1;
  set.concrete[0].class_index = 9;
  std::strcpy(set.concrete[0].name, " C30/37");
  set.rebar[1].fyk = 500;
  Init_NA_EC2_Block(set.ec2);
  set.ec2->gamma_c[0] = 1.35;
  // Differs from the 1 expected in the target, so the check further down can tell a kept version
  // from a copied one.
  set.ec2->version = 18;

  // Both counts differ from the source: the copy has to shrink concrete from 3 to 1 and grow
  // reinforcement from 1 to 2.
  ASSERT_EQ(Material_Set_Alloc(&other, 3, 1), 0);
  ASSERT_EQ(Material_Set_Copy(&set, &other), 0);
  EXPECT_EQ(other.n_concrete, 1);
  EXPECT_EQ(other.n_rebar, 2);
  // Each set is freed on its own in TearDown, so sharing an array or the block would free the same
  // memory twice.
  EXPECT_NE(other.concrete, set.concrete);
  EXPECT_NE(other.ec2, set.ec2);
  EXPECT_EQ(other.en1992_1_1, 1);
  EXPECT_EQ(other.gamma_c, 1.5);
  EXPECT_EQ(other.limit_xd, 0.45);
  EXPECT_EQ(other.deduct_concrete_at_bars, 1);
  EXPECT_EQ(other.concrete[0].class_index, 9);
  EXPECT_STREQ(other.concrete[0].name, " C30/37");
  EXPECT_EQ(other.rebar[1].fyk, 500);
  EXPECT_DOUBLE_EQ(other.ec2->gamma_c[0], 1.35);
  EXPECT_EQ(other.ec2->version, 1);  // the block's own version stays

  set.rebar[1].fyk = 420;
  EXPECT_EQ(other.rebar[1].fyk, 500);
  EXPECT_EQ(Material_Set_Copy(&set, &set), 1);  // never onto itself
  EXPECT_EQ(set.n_rebar, 2);
  EXPECT_EQ(set.rebar[1].fyk, 420);
}

TEST_F(MaterialSetTest, UserValues) {
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  // Stale values, which the call must clear because they no longer belong to the new strength.
  set.concrete[0].fcd = 17;
  set.concrete[0].fcm = 38;
  // alpha_cc is not passed but follows from the two strengths: 25.5 / 30 = 0.85.
  ASSERT_EQ(Set_Material_Values(&set, 0, 0, 30, 25.5, -2.0, -3.5, 2.0, 33000, 2.9), 0);
  const Concrete_Entry& c = set.concrete[0];
  EXPECT_EQ(c.fck, 30);
  EXPECT_DOUBLE_EQ(c.alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(c.alpha_given, 0.85);
  EXPECT_EQ(c.eps_c2, -2.0);
  EXPECT_EQ(c.eps_cu, -3.5);
  EXPECT_EQ(c.exponent_n, 2.0);
  EXPECT_EQ(c.ecm, 33000);
  EXPECT_EQ(c.fctm, 2.9);
  EXPECT_EQ(c.fcd, 0.0);
  EXPECT_EQ(c.fcm, 0.0);

  set.rebar[1].fyd = 435;
  set.rebar[1].reserved_strain = 1;
  // For kind 1 the values after the index are read as fyk 500, ftk 540, eps_su 25 and es 200000.
  // The 99s mark positions that must not turn up in the checked fields.
  ASSERT_EQ(Set_Material_Values(&set, 1, 1, 500, 540, 99, 25, 200000, 99, 99), 0);
  const Rebar_Entry& r = set.rebar[1];
  EXPECT_EQ(r.fyk, 500);
  EXPECT_EQ(r.fyk_compression, 500);
  EXPECT_EQ(r.ftk, 540);
  EXPECT_EQ(r.eps_su, 25);
  EXPECT_EQ(r.es, 200000);
  EXPECT_EQ(r.fyd, 0.0);
  EXPECT_EQ(r.reserved_strain, 0.0);
  EXPECT_EQ(set.rebar[0].fyk, 0.0);
}

TEST_F(MaterialSetTest, UserValuesRejectBadStrengthsAndIndices) {
  ASSERT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
  // Strengths of zero, below zero and NaN, then an index equal to the count, a negative index and
  // an unknown kind. NaN needs its own case because any ordered comparison with it is false.
  struct Case {
    int kind, index;
    double a;
  } cases[] = {{0, 0, 0.0}, {0, 0, -5.0}, {0, 0, NAN}, {1, 0, 0.0},
               {1, 2, 500}, {1, -1, 500}, {2, 0, 500}};
  for (const Case& k : cases) {
    EXPECT_EQ(Set_Material_Values(&set, k.kind, k.index, k.a, 20, 1, 2, 3, 4, 5), 1)
        << k.kind << " " << k.index << " " << k.a;
  }
  // A refused call must not write part of its values; the 20 passed along would otherwise show up
  // as ftk.
  EXPECT_EQ(set.concrete[0].fck, 0.0);
  EXPECT_EQ(set.concrete[0].alpha_cc, 0.0);
  EXPECT_EQ(set.rebar[0].ftk, 0.0);
  EXPECT_EQ(set.rebar[1].ftk, 0.0);

  Material_Set empty{};
  Material_Set_Reset(&empty);
  EXPECT_EQ(Set_Material_Values(&empty, 0, 0, 30, 25, 1, 2, 3, 4, 5), 1);
  EXPECT_EQ(Set_Material_Values(nullptr, 0, 0, 30, 25, 1, 2, 3, 4, 5), 1);
}

// The blanks in the names belong to the text. An index outside the table gives an empty string and
// not null, so callers can print the result directly. The second argument picks between the two
// names of free grade 13.
TEST(MaterialNames, ClassesAndGrades) {
  EXPECT_STREQ(Concrete_Class_Name(0), " B15");
  EXPECT_STREQ(Concrete_Class_Name(9), " C30/37");
  EXPECT_STREQ(Concrete_Class_Name(19), " C100/115");
  EXPECT_STREQ(Concrete_Class_Name(20), " Ö-B15"_cp);
  EXPECT_STREQ(Concrete_Class_Name(30), "frei");
  EXPECT_STREQ(Concrete_Class_Name(31), "");
  EXPECT_STREQ(Concrete_Class_Name(-1), "");
  EXPECT_STREQ(Rebar_Grade_Name(0, 0), " BSt 220/340");
  EXPECT_STREQ(Rebar_Grade_Name(4, 0), " B500B    ");
  EXPECT_STREQ(Rebar_Grade_Name(6, 0), " Gitterträger"_cp);
  EXPECT_STREQ(Rebar_Grade_Name(12, 0), " Ö-BSt 600"_cp);
  EXPECT_STREQ(Rebar_Grade_Name(13, 1), "Biegebemessung");
  EXPECT_STREQ(Rebar_Grade_Name(13, 0), "frei");
  EXPECT_STREQ(Rebar_Grade_Name(14, 0), "");
}

}  // namespace
