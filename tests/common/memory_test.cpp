/*
 * Exercises the counted allocation helpers and the call-site macros. The counted calls share two
 * pieces of state, a padding size and a number of live blocks, so the tests compare the count with
 * its value at their start instead of with zero, and free what they allocate.
 */
#include "common/memory.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The padding outlives a single test, so it is set to 0 on both sides of each one.
struct CountedTest : ::testing::Test {
  void SetUp() override { Set_Alloc_Extra(0); }
  void TearDown() override { Set_Alloc_Extra(0); }
};

TEST_F(CountedTest, ExtraSizeIsNeverNegativeAndPadsCallocRequests) {
  EXPECT_EQ(Set_Alloc_Extra(-5), 0);
  EXPECT_EQ(Set_Alloc_Extra(16), 16);
  int before = Get_Live_Alloc_Count();
  void* block = Mem_Calloc_Counted(10);
  // 10 bytes asked for plus 16 of padding make 26, and the padding must be zeroed too.
  unsigned char zeros[26] = {};
  EXPECT_EQ(std::memcmp(block, zeros, sizeof zeros), 0);  // 26 bytes readable under ASan
  EXPECT_EQ(Get_Live_Alloc_Count(), before + 1);
  Mem_Free_Null(&block);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(Get_Live_Alloc_Count(), before);
}

TEST_F(CountedTest, ReallocOfNothingGivesNullAndFreeNullOfNullDoesNothing) {
  int before = Get_Live_Alloc_Count();
  EXPECT_EQ(Mem_Realloc_Counted(nullptr, 0, 0), nullptr);
  void* none = nullptr;
  Mem_Free_Null(&none);
  EXPECT_EQ(Get_Live_Alloc_Count(), before);
}

TEST_F(CountedTest, ReallocWithZeroFlagClearsOldContents) {
  int before = Get_Live_Alloc_Count();
  auto* p = static_cast<unsigned char*>(Mem_Realloc_Counted(nullptr, 40, 0));
  // The fill makes the check meaningful: with the flag set, the old 40 bytes must be cleared as
  // well, not just the 60 new ones.
  std::memset(p, 0xAB, 40);
  p = static_cast<unsigned char*>(Mem_Realloc_Counted(p, 100, 1));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(Get_Live_Alloc_Count(), before + 1);  // resizing counts no new block
  Mem_Free_Null(&p);
  EXPECT_EQ(Get_Live_Alloc_Count(), before);
}

TEST_F(CountedTest, TwoDimensionalBlockHoldsRowPointersThenValues) {
  EXPECT_EQ(Mem_Alloc_2D_Counted(nullptr, 3, 0), nullptr);
  int before = Get_Live_Alloc_Count();
  double** rows = Mem_Alloc_2D_Counted(nullptr, 2, 3);
  ASSERT_NE(rows, nullptr);
  // Pointers and values share one block, so one free releases both. The values lie row after row:
  // rows[1][2] is values[1 * 3 + 2].
  double* values = reinterpret_cast<double*>(rows + 2);
  EXPECT_EQ(rows[0], values);
  EXPECT_EQ(rows[1], values + 3);
  rows[1][2] = 7.0;
  EXPECT_EQ(values[5], 7.0);
  EXPECT_EQ(Get_Live_Alloc_Count(), before + 1);
  Mem_Free_Null(&rows);
}

TEST_F(CountedTest, CopyDoubleArrayAndStrdup) {
  int before = Get_Live_Alloc_Count();
  double* held = nullptr;
  const double src[3] = {1.5, 2.5, 3.5};
  Mem_Copy_Double_Array(3, &held, src);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held[2], 3.5);
  // Copying into a pointer that already holds an array leaves one live block, so the first array
  // does not leak.
  Mem_Copy_Double_Array(2, &held, src + 1);
  EXPECT_EQ(held[0], 2.5);
  EXPECT_EQ(Get_Live_Alloc_Count(), before + 1);
  Mem_Free_Null(&held);

  EXPECT_EQ(Mem_Strdup_Counted(nullptr), nullptr);
  char* copy = Mem_Strdup_Counted("Podest");
  EXPECT_STREQ(copy, "Podest");
  EXPECT_EQ(Get_Live_Alloc_Count(), before + 1);
  Mem_Free_Null(&copy);
  EXPECT_EQ(Get_Live_Alloc_Count(), before);
}

TEST(TrackedWrappers, PlainOperationsThroughTheCallSiteMacros) {
  void* p = MEM_CALLOC(4, sizeof(int));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<int*>(p)[3], 0);
  p = MEM_REALLOC(p, 64);
  ASSERT_NE(p, nullptr);
  MEM_FREE(p);
  EXPECT_EQ(MEM_STRDUP(static_cast<const char*>(nullptr)), nullptr);
  char* s = MEM_STRDUP("x");
  EXPECT_STREQ(s, "x");
  MEM_FREE(s);
}

TEST(CheckAlloc, NullEndsTheProgramWithCodeZero) {
  // The exit happens in a child process, so the test run itself goes on.
  EXPECT_EXIT(Check_Alloc(nullptr), ::testing::ExitedWithCode(0), "");
}

}  // namespace
