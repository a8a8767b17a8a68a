/*
 * Checks the services beneath the plate solver against exact numbers: binary files addressed by
 * slot number, a memory pool with a byte budget, text and digit helpers, and the small element
 * kernels. The slot table and the pool outlive a single call, so a test that counts slots from 0
 * or reads the budget resets them first and again at its end. The Ref_ functions take their
 * arguments by address, with the lengths of texts as extra arguments. Disk files are named by one
 * helper and removed by the test that made them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plate/bin_file.hpp"
#include "plate/kernels.hpp"
#include "plate/line_element.hpp"
#include "plate/pool.hpp"
#include "plate/progdr.hpp"

namespace {

// The process id keeps test programs running at the same time from sharing a file.
std::string Temp_Name(const char* tag) {
  return std::string("/tmp/plate_bin_") + std::to_string(getpid()) + "_" + tag;
}

// Read and write system calls of this process so far.
long System_Calls(const char* field) {
  // Gives -1 if the counters cannot be opened or the field is absent; callers then skip their
  // check of the call count.
  std::FILE* f = std::fopen("/proc/self/io", "r");
  if (!f) return -1;
  char line[128];
  long v = -1;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    // The colon must follow directly, so a field that merely begins with the same letters does not
    // match; the number is read from behind it.
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') v = std::atol(line + n + 1);
  }
  std::fclose(f);
  return v;
}

}  // namespace

TEST(BinaryFiles, BufferedSlotsSeeTheFileAsWithoutBuffers) {
  Bin_Reset();
  const std::string name = Temp_Name("buffered");
  const int w = Bin_Create(name.c_str());
  ASSERT_GE(w, 0);
  // Many small writes collect in the slot's buffer.
  const long writes = System_Calls("syscw");
  for (int i = 0; i < 1000; ++i) {
    const double v = i;
    ASSERT_EQ(Bin_Write(w, &v, 8), 8);
  }
  // Without a buffer the loop above would cost 1000 calls for its 8000 bytes.
  if (writes >= 0) {
    EXPECT_LT(System_Calls("syscw") - writes, 5);
  }
  EXPECT_EQ(Bin_Seek(w, 0, 2), 8000);  // pending bytes count
  const double extra = -1.5;
  EXPECT_EQ(Bin_Write(w, &extra, 8), 8);

  // A second slot of the same file reads what the first has written so far.
  const int r = Bin_Open(name.c_str(), 0);
  ASSERT_GE(r, 0);
  // The writer is still open here, so its last 8 bytes must already count: 8000 + 8.
  EXPECT_EQ(Bin_Seek(r, 0, 2), 8008);
  double x = 0;
  EXPECT_EQ(Bin_Seek(r, 8000, 0), 8000);
  EXPECT_EQ(Bin_Read(r, &x, 8), 8);
  EXPECT_EQ(x, extra);
  EXPECT_EQ(Bin_Write(r, &x, 8), -1);  // opened for reading only
  EXPECT_EQ(Bin_Close(r), 0);
  EXPECT_EQ(Bin_Close(w), 0);

  // Reading and writing on one slot keep one position.
  const int rw = Bin_Open(name.c_str(), 2);
  ASSERT_GE(rw, 0);
  const long reads = System_Calls("syscr");
  EXPECT_EQ(Bin_Read(rw, &x, 8), 8);
  EXPECT_EQ(x, 0.0);
  const double ten = 10.0;
  EXPECT_EQ(Bin_Write(rw, &ten, 8), 8);  // goes to bytes 8..15
  EXPECT_EQ(Bin_Read(rw, &x, 8), 8);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(Bin_Seek(rw, 8, 0), 8);
  EXPECT_EQ(Bin_Read(rw, &x, 8), 8);
  EXPECT_EQ(x, 10.0);
  // The last read ended at byte 16, so 16 back from the current position is the start.
  EXPECT_EQ(Bin_Seek(rw, -16, 1), 0);
  double all[1001];
  int got = 0;
  for (int i = 0; i < 1001; ++i) got += Bin_Read(rw, &all[i], 8);
  EXPECT_EQ(got, 8008);
  EXPECT_EQ(Bin_Read(rw, &x, 8), 0);  // end of file
  if (reads >= 0) {
    // This part makes 1005 reads of 8 bytes; the bound leaves room for the helper's own reads,
    // which are counted too.
    EXPECT_LT(System_Calls("syscr") - reads, 20);
  }
  EXPECT_EQ(Bin_Close(rw), 0);

  // The bytes on disk are those written, in order.
  std::FILE* f = std::fopen(name.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // One place more than the 1001 values expected, so that a file grown too long shows in the
  // count.
  double disk[1002];
  EXPECT_EQ(std::fread(disk, 8, 1002, f), 1001u);
  std::fclose(f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(disk[i], i == 1 ? 10.0 : double(i)) << i;
  EXPECT_EQ(disk[1000], extra);
  std::remove(name.c_str());
  Bin_Reset();
}

TEST(BinaryFiles, SlotsModesAndOrigins) {
  Bin_Reset();
  char buf[16];
  EXPECT_EQ(Bin_Read(0, buf, 8), -1);  // before any open
  EXPECT_EQ(Bin_Close(0), -1);
  const std::string name = Temp_Name("a");
  // An unknown mode is refused before the disk is touched: no file may appear.
  EXPECT_EQ(Bin_Open(name.c_str(), 3), -1);
  EXPECT_EQ(access(name.c_str(), F_OK), -1);
  const int s = Bin_Create(name.c_str());
  ASSERT_EQ(s, 0);
  const double v[2] = {1.5, -2.0};
  EXPECT_EQ(Bin_Write(s, v, 16), 16);
  // Origins are 0 for the start, 1 for the current position and 2 for the end; 3 is refused.
  EXPECT_EQ(Bin_Seek(s, 0, 3), -1);
  EXPECT_EQ(Bin_Seek(s, 0, 2), 16);
  EXPECT_EQ(Bin_Close(s), 0);
  EXPECT_EQ(Bin_Close(s), -1);
  EXPECT_EQ(Bin_Close(20), -1);
  EXPECT_EQ(Bin_Close(-1), -1);
  // mode 2 appends after a seek to the end; mode 0 reads
  int r = Bin_Open(name.c_str(), 2);
  ASSERT_GE(r, 0);
  EXPECT_EQ(Bin_Seek(r, 0, 2), 16);
  EXPECT_EQ(Bin_Write(r, v, 8), 8);
  Bin_Close(r);
  r = Bin_Open(name.c_str(), 0);
  double x[3];
  // The 16 bytes written first and the 8 appended, so the third value is v[0] again.
  EXPECT_EQ(Bin_Read(r, x, 24), 24);
  EXPECT_EQ(x[2], 1.5);
  EXPECT_EQ(Bin_Read(r, x, 8), 0);  // end of file
  EXPECT_EQ(Bin_Seek(r, 8, 0), 8);
  EXPECT_EQ(Bin_Read(r, x, 8), 8);
  EXPECT_EQ(x[0], -2.0);
  Bin_Close(r);
  // mode 1 deletes the file first
  r = Bin_Open(name.c_str(), 1);
  EXPECT_EQ(Bin_Seek(r, 0, 2), 0);
  Bin_Close(r);
  // all 20 slots taken: the 21st open fails and changes nothing
  int slots[20];
  // Slots are handed out from 0 upwards, and one file may occupy several at once.
  for (int& sl : slots) sl = Bin_Open(name.c_str(), 0);
  EXPECT_EQ(slots[19], 19);
  EXPECT_EQ(Bin_Open(name.c_str(), 0), -1);
  for (int sl : slots) EXPECT_EQ(Bin_Close(sl), 0);
  std::remove(name.c_str());
  Bin_Reset();
}

TEST(BinaryFiles, PaddedNamesKeepEmbeddedBlanks) {
  const std::string name = Temp_Name("with blank");
  // The trailing blanks must be dropped while the one inside the name stays; the access check
  // below looks for the name without padding.
  const std::string padded = name + "     ";
  const std::int16_t mode1 = 1, mode0 = 0;
  const int len = static_cast<int>(padded.size());
  std::int16_t s = static_cast<std::int16_t>(Ref_Bin_Create(padded.c_str(), &mode1, len));
  ASSERT_GE(s, 0);
  const double v = 3.25;
  const std::int16_t eight = 8;
  EXPECT_EQ(Ref_Bin_Write(&s, &v, &eight), 8);
  Ref_Bin_Close(&s);
  EXPECT_EQ(access(name.c_str(), F_OK), 0);
  EXPECT_EQ(Ref_Bin_Exists(padded.c_str(), len), 1);
  s = static_cast<std::int16_t>(Ref_Bin_Open(padded.c_str(), &mode0, len));
  double x = 0;
  EXPECT_EQ(Ref_Bin_Read(&s, &x, &eight), 8);
  EXPECT_EQ(x, 3.25);
  Ref_Bin_Close(&s);
  EXPECT_EQ(Ref_Bin_Delete(padded.c_str(), len), 0);
  EXPECT_EQ(Ref_Bin_Exists(padded.c_str(), len), 0);
  const std::string too_long(260, 'x');
  EXPECT_EQ(Ref_Bin_Open(too_long.c_str(), &mode0, 260), -1);
}

TEST(MemoryPool, BudgetBlocksAndProbing) {
  setenv("VORQMEM", "1", 1);
  Pool_Reset();
  double base[1];
  std::int64_t index = -1;
  EXPECT_EQ(Pool_Alloc(base, 8, 0, &index), -1);
  EXPECT_EQ(Pool_Alloc(base, 0, 10, &index), -1);
  // 200000 x 8 = 1600000 bytes exceed the budget of 1048576.
  EXPECT_EQ(Pool_Alloc(base, 8, 200000, &index), -1);
  EXPECT_EQ(Pool_Budget(), 1048576);
  // One less than 1048576 / 8 = 131072, because a block takes a few bytes beyond its contents.
  EXPECT_EQ(Pool_Max_Count(8), 131071);
  const int b = Pool_Alloc(base, 8, 100000, &index);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(index, 0);
  EXPECT_NE(Pool_Block_Address(b), nullptr);
  // 1048576 - 800000 - 7: the block is charged 7 bytes above its contents, and freeing it gives
  // all of them back.
  EXPECT_EQ(Pool_Budget(), 248569);
  EXPECT_EQ(Pool_Free(b), 0);
  EXPECT_EQ(Pool_Free(b), -1);
  EXPECT_EQ(Pool_Budget(), 1048576);

  // None of these settings is a positive number. Allocation still works and the budget reads
  // negative, so a negative budget does not mean that memory has run out.
  for (const char* v : {"", "0", "-5", "abc"}) {
    setenv("VORQMEM", v, 1);
    Pool_Reset();
    EXPECT_EQ(Pool_Alloc(base, 8, 10, &index), 0) << v;
    EXPECT_LT(Pool_Budget(), 0) << v;
  }
  // The environment belongs to the whole process; later tests must not inherit the setting.
  unsetenv("VORQMEM");
  Pool_Reset();
  int blocks[10];
  for (int i = 0; i < 10; ++i) blocks[i] = Pool_Alloc(base, 8, 10, &index);
  EXPECT_EQ(blocks[9], 9);
  EXPECT_EQ(Pool_Alloc(base, 8, 10, &index), -1);
  EXPECT_EQ(Pool_Free(3), 0);
  // The pool holds ten blocks, and the number just freed is the only one to be had.
  EXPECT_EQ(Pool_Alloc(base, 8, 10, &index), 3);
  Pool_Free_All();
  EXPECT_EQ(Pool_Block_Address(3), nullptr);
  EXPECT_GT(Available_Extended_Memory(), 0);
  Pool_Reset();
}

TEST(DigitFormatting, WidthsAndBlanks) {
  // A positive width pads with zeros, a negative one with blanks. At most five characters come
  // out: 1234567 is cut to a mark and its last four digits. The literal is split because the hex
  // escape would otherwise swallow the digits after it.
  struct Row {
    std::int32_t value, width;
    const char* text;
  } rows[] = {{42, 5, "00042"}, {42, -5, "   42"}, {0, -3, "  0"}, {7, 3, "007"},
              {1234567, 7, "\xAB" "4567"}};
  for (const Row& r : rows) {
    char buf[8] = "#######";
    Int_To_Digits(&r.value, buf, &r.width, 7);
    const int n = std::abs(r.width) > 5 ? 5 : std::abs(r.width);
    EXPECT_EQ(std::string(buf, n), std::string(r.text).substr(0, n)) << r.value;
  }
  std::int32_t flag = 5;
  Solver_Debug_Flag(&flag);
  EXPECT_EQ(flag, 0);
  char target[6] = "abcde";
  // Positions count from 1, so two characters at position 2 replace "bc"; a count of 0 copies
  // nothing.
  const std::int32_t p = 2, zero = 0, two = 2;
  Ref_Put_Chars("XY", target, &p, &zero, 2, 5);
  EXPECT_STREQ(target, "abcde");
  Ref_Put_Chars("XY", target, &p, &two, 2, 5);
  EXPECT_STREQ(target, "aXYde");
  char arg[4] = "xyz";
  std::int16_t len = 9, number = 0;
  EXPECT_EQ(Ref_Get_Argument(&number, arg, &len, 3), 0);
  EXPECT_EQ(len, 0);
  EXPECT_STREQ(arg, "xyz");
  EXPECT_EQ(Ref_Trimmed_Length("ab   ", 5), 2);
}

TEST(Kernels, BeddingContactAnchorZoneAndRamp) {
  const std::int32_t nodes[4] = {0, 1, 2, 3};
  double f, a[4], b[4];
  const double level[4] = {0.5, 0.5, 0.5, 0.5};
  // A level equal to the limit is not contact, so the whole element contributes nothing.
  Integrate_Bedding_Contact(f, a, b, level, nodes, 0.5);
  EXPECT_EQ(f, 0.0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i] + b[i], 0.0);
  const double ones[4] = {1, 1, 1, 1};
  Integrate_Bedding_Contact(f, a, b, ones, nodes, 0.0);
  EXPECT_EQ(f, 1.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(a[i], 0.25);
    EXPECT_DOUBLE_EQ(b[i], 0.25);
  }
  const double tilt[4] = {1, 1, -1, -1};
  Integrate_Bedding_Contact(f, a, b, tilt, nodes, 0.0);
  // The level crosses zero halfway over the element. Points exactly on that line equal the limit
  // and do not count, which gives 0.3955 instead of 0.5.
  EXPECT_NEAR(f, (1 - 0.208979591836735) / 2, 1e-12);

  double w[4];
  std::int32_t flag = 0;
  Anchor_Spread_Weights(-5.0, -5.0, 10.0, 10.0, 100.0, 200.0, w, flag);
  EXPECT_EQ(flag, 1);
  // The four weights share out the fifth argument: 100 / 4 = 25.
  for (double x : w) EXPECT_NEAR(x, 25.0, 1e-9);
  // Starts at a value that is neither result, so the call must write the flag even when the anchor
  // is out of reach.
  flag = 7;
  Anchor_Spread_Weights(500.0, 0.0, 10.0, 10.0, 1.0, 2.0, w, flag);
  EXPECT_EQ(flag, 0);

  double v = 0.0;
  for (std::int32_t i = 1; i <= 3; ++i) {
    // Input and result are the same variable. Each step covers the remaining distance divided by
    // the remaining steps: from 1, (3 - 1) / 2 leads to 2.
    Ramp_Value(v, 3.0, i, 3, v);
    EXPECT_DOUBLE_EQ(v, double(i));
  }
  // The points lie exactly 5 apart, the last argument, and there the weight is already a true 0;
  // at a distance of about 1.41 it is positive.
  EXPECT_EQ(Gauss_Kernel_Weight(0, 0, 3, 4, 1, 1, 1, 5), 0.0);
  EXPECT_GT(Gauss_Kernel_Weight(0, 0, 1, 1, 1, 1, 1, 5), 0.0);
}

TEST(LineElement, LoadAlongTheFirstSideAndTables) {
  const double corners[8] = {0, 0, 30, 0, 30, 20, 0, 20};
  // The piece runs in unit coordinates from corner (0, 0) to (1, 0), the side of length 30.
  const double piece[4] = {0, 0, 1, 0};
  const double data[6] = {30, 1, 0, 0, 0, 0};
  const double q = 0.5, loads[4] = {q, 0, 0, q};
  double f[12];
  std::int32_t status = -1;
  const std::int32_t type = 4;
  Line_Load_Vector(type, corners, piece, data, loads, status, f);
  ASSERT_EQ(status, 0);
  const double l = 30;
  // Three values per node, as for a beam clamped at both ends: forces q l / 2 = 7.5 and moments q
  // l² / 12 = 37.5 of opposite sign. The two nodes off the loaded side get nothing.
  const double expect[12] = {q * l / 2, q * l * l / 12, 0, q * l / 2, -q * l * l / 12, 0,
                             0,         0,              0, 0,         0,              0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], expect[i], 1e-9) << i;
  const double zero_len[6] = {0, 1, 0, 1, 1, 0};
  // Cleared so that the 1 below can come only from the piece of length zero.
  status = 0;
  Line_Load_Vector(type, corners, piece, zero_len, loads, status, f);
  EXPECT_EQ(status, 1);
  // The packed triangle of a symmetric 12 x 12 matrix: 12 x 13 / 2 = 78. The status enters as 1
  // from the call before and must be set back to 0.
  double k[78];
  Line_Beam_Stiffness(type, corners, piece, data, status, k);  // A = B = 0
  ASSERT_EQ(status, 0);
  for (double x : k) EXPECT_EQ(x, 0.0);

  const Polynom_Table& quad4 = Polynom_Tables()[FE_POLYNOM_QUAD4];
  const double origin[2] = {0, 0}, far[2] = {1, 1};
  const std::int32_t two = 2;
  EXPECT_NEAR(Polynom_Value(quad4, 0, two, origin), 1.0, 1e-14);
  EXPECT_NEAR(Polynom_Value(quad4, 0, two, far), 0.0, 1e-14);
  // Four functions are numbered 0 to 3; an index past them yields 0.
  EXPECT_EQ(Polynom_Value(quad4, 4, two, origin), 0.0);
  // cubic serendipity: each function is 1 at its own node only
  const Polynom_Table& quad12 = Polynom_Tables()[FE_POLYNOM_QUAD12];
  const double third[2] = {1.0 / 3, 0};
  EXPECT_NEAR(Polynom_Value(quad12, 1, two, third), 1.0, 1e-12);
  EXPECT_NEAR(Polynom_Value(quad12, 0, two, third), 0.0, 1e-12);
}
