// Earth-pressure data: defaults, copies and the versioned stream.

#include "loads/model/earth_pressure.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/data_stream.hpp"
#include "common/memory.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

// Writes earth-pressure records to text, reads them back and checks fields, callback order,
// refused input and memory. The callbacks log each call in g_calls together with the ext value
// they handled, so a test can compare the order on writing with that on reading. The log is global
// and has to be cleared between the two. The fixture holds two records and two extra records, and
// on leaving it requires that the number of live allocations is back at its starting value.
std::vector<std::string> g_calls;
// The host's data of an element: its ext, written and read as one int.
template <class Element>
int Write_Ext(void* e) {
  Element* x = static_cast<Element*>(e);
  g_calls.push_back("write " + std::to_string(x->ext));
  return Write_Data_Value(&x->ext, 'i');
}
template <class Element>
int Read_Ext(void* e) {
  Element* x = static_cast<Element*>(e);
  int r = Read_Data_Value(&x->ext, 'i', 0.0, 0.0);
  // Logged after the read, because ext holds the value from the stream only then.
  g_calls.push_back("read " + std::to_string(x->ext));
  return r;
}

// Clearing the table first leaves the callbacks not set here empty. The items2 elements get none,
// so they do not appear in the log.
Earth_Pressure_Hooks Ext_Hooks() {
  Earth_Pressure_Hooks h;
  Clear_Earth_Pressure_Hooks(&h);
  h.item1.write = Write_Ext<Earth_Pressure_Item_1>;
  h.item1.read = Read_Ext<Earth_Pressure_Item_1>;
  h.item3.write = Write_Ext<Earth_Pressure_Item_3>;
  h.item3.read = Read_Ext<Earth_Pressure_Item_3>;
  h.data.write = Write_Ext<Earth_Pressure_Data>;
  h.data.read = Read_Ext<Earth_Pressure_Data>;
  return h;
}

class Earth_Pressure_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // Taken before the records are set up, so that TearDown compares against a state without them.
    live_ = Get_Live_Alloc_Count();
    Init_Earth_Pressure_Data(&a_, 0, 0, 0, nullptr);
    Init_Earth_Pressure_Data(&b_, 0, 0, 0, nullptr);
    Init_EP_Extra(&x_, nullptr);
    Init_EP_Extra(&y_, nullptr);
  }
  void TearDown() override {
    Free_Earth_Pressure_Data(&a_);
    Free_Earth_Pressure_Data(&b_);
    EXPECT_EQ(Get_Live_Alloc_Count(), live_);
  }
  std::string Write(const Earth_Pressure_Data& r, const Earth_Pressure_Extra* x) {
    // The writer returns 0 on success, and a failure is reported here for each test that writes.
    return Written([&](std::FILE* f) { EXPECT_EQ(Write_Earth_Pressure_Data(f, &r, x), 0); });
  }
  int Read(const std::string& text, Earth_Pressure_Data* r, Earth_Pressure_Extra* x,
           const Earth_Pressure_Hooks* hooks = nullptr) {
    std::FILE* f = From_Text(text);
    int result = Read_Earth_Pressure_Data(f, r, x, hooks);
    std::fclose(f);
    return result;
  }

  int live_ = 0;
  Earth_Pressure_Data a_{}, b_{};
  Earth_Pressure_Extra x_{}, y_{};
};

TEST_F(Earth_Pressure_Test, DefaultsAndCopy) {
  // The record from SetUp is freed before it is set up again, as Init starts afresh and does not
  // release earlier items.
  Free_Earth_Pressure_Data(&a_);
  Init_Earth_Pressure_Data(&a_, 1, 1, 1, nullptr);
  EXPECT_EQ(a_.items1[0].d, 45.0);
  EXPECT_EQ(a_.items1[0].q, -1);
  EXPECT_EQ(a_.items2[0].d, 25.0);
  EXPECT_DOUBLE_EQ(a_.items3[0].g, 2.0 / 3.0);
  EXPECT_EQ(a_.items3[0].i, 99.0);
  EXPECT_EQ(a_.value3, 19.0);
  EXPECT_EQ(a_.value12, -1.0);
  EXPECT_EQ(a_.value20, 2);
  EXPECT_EQ(x_.b, 10.0);
  EXPECT_EQ(x_.g, -1.0);
  a_.value14 = 7.5;  // never stored, but copied
  a_.items3[0].ext = 9;
  // The copy needs items of its own, because TearDown frees both records.
  Copy_Earth_Pressure_Data(&b_, &a_);
  EXPECT_EQ(b_.value14, 7.5);
  EXPECT_EQ(b_.count3, 1);
  EXPECT_EQ(b_.items3[0].ext, 0);  // no copy callback
  EXPECT_EQ(b_.items3[0].i, 99.0);
}

TEST_F(Earth_Pressure_Test, RoundTripWithCallbacksInOrder) {
  Earth_Pressure_Hooks hooks = Ext_Hooks();
  Free_Earth_Pressure_Data(&a_);
  // The record keeps a pointer to the callback table and not only its contents, so the local table
  // has to stay alive while the record uses it.
  Init_Earth_Pressure_Data(&a_, 2, 1, 1, &hooks);
  a_.kind = 3;
  a_.items1[0].a = 1.5;
  a_.items1[1].q = 4;
  a_.items1[0].ext = 11;
  a_.items1[1].ext = 12;
  a_.items2[0].e = -2.25;
  a_.items3[0].k = 5;
  a_.items3[0].ext = 13;
  a_.value8 = 0.5;
  a_.value14 = 6.0;
  a_.value21 = 0;
  a_.ext = 14;
  x_.g = 3.0;
  std::string text = Write(a_, &x_);
  // Searching backwards from position 0 tests whether the text begins with the version line.
  EXPECT_EQ(text.rfind(" 1.270000  # Datenversionsnummer\n", 0), 0u) << text;
  // The order is both items1 elements, then the items3 element, and the record itself last.
  // Reading has to keep the same order, or a callback would take the number of another element.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"write 11", "write 12", "write 13", "write 14"}));

  g_calls.clear();
  ASSERT_EQ(Read(text, &b_, &y_, &hooks), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"read 11", "read 12", "read 13", "read 14"}));
  EXPECT_EQ(b_.kind, 3);
  EXPECT_EQ(b_.items1[1].q, 4);
  EXPECT_EQ(b_.items2[0].e, -2.25);
  EXPECT_EQ(b_.value8, 0.5);
  EXPECT_EQ(b_.value14, 0.0);  // not stored
  EXPECT_EQ(y_.g, 3.0);
  // Writing the copy again covers the stored fields that are not checked one by one. The lost
  // value14 makes no difference, since it is not in the text.
  EXPECT_EQ(Write(b_, &y_), text);

  // No items: three counts of 0 and no item lines.
  Earth_Pressure_Data empty{};
  Init_Earth_Pressure_Data(&empty, 0, 0, 0, nullptr);
  std::string none = Write(empty, nullptr);
  EXPECT_NE(none.find(" 0 \n 0  0.000000e+00  1.900000e+01  0 \n 0 \n"), std::string::npos)
      << none;
  Free_Earth_Pressure_Data(&empty);
  // The table must outlive the records that use it.
  Free_Earth_Pressure_Data(&a_);
  Free_Earth_Pressure_Data(&b_);
  // TearDown frees both records once more, after the local table is gone; with null pointers it
  // cannot reach it.
  a_.hooks = b_.hooks = nullptr;
}

TEST_F(Earth_Pressure_Test, OlderDataTakesTheStoredDefaults) {
  // Version 1.10: no kind, item 1 without l, o, p and q, no values 1 to 3,
  // item 3 without i, j, k, n and p, values 9 to 11, 16, 19 to 21 missing,
  // the extra record with a and b only.
  const std::string text =
      " 1.100000\n"
      " 1  2 3 4 5 6  7 8 9 10 11 12  0 1\n"
      " 0\n"
      " 1  1 2 3 4 5 6 7 8  9 10 11\n"
      " 1 2 3 4 5 6 7 8 9 10\n"
      " 11 12\n";
  ASSERT_EQ(Read(text, &a_, &x_), 0);
  EXPECT_EQ(a_.kind, 0);
  ASSERT_EQ(a_.count1, 1);
  // The numbers after the count go to a, b and so on, which puts 12, the eleventh of them, into k.
  EXPECT_EQ(a_.items1[0].k, 12.0);
  EXPECT_EQ(a_.items1[0].q, 1);      // not the item's initial -1
  EXPECT_EQ(a_.items1[0].o, 0.0);
  EXPECT_EQ(a_.value3, 19.0);
  EXPECT_EQ(a_.items3[0].i, 99.0);
  EXPECT_EQ(a_.items3[0].n, 1.0);    // not the item's initial 0.5
  // With i, j, k, n and p absent, 1 to 8 go to a to h, and 9, 10 and 11 to l, m and o.
  EXPECT_EQ(a_.items3[0].o, 11.0);
  EXPECT_EQ(a_.value8, 5.0);
  EXPECT_EQ(a_.value16, 1.0);
  // The line of ten values starts at value4, so its fifth number is value8. It then skips 9 to 11,
  // 14 and 16, which makes 9 the value of value17.
  EXPECT_EQ(a_.value17, 9.0);
  EXPECT_EQ(a_.value20, 2);
  EXPECT_EQ(x_.a, 11.0);
  EXPECT_EQ(x_.b, 12.0);
  EXPECT_EQ(x_.d, 1.0);               // the stored default, not -1
}

TEST_F(Earth_Pressure_Test, RefusedAndDamagedStreams) {
  Free_Earth_Pressure_Data(&a_);
  Init_Earth_Pressure_Data(&a_, 1, 0, 0, nullptr);
  a_.value6 = 55.0;
  std::string good = Write(a_, &x_);
  for (const char* version : {" 1.280000", " -1", " x"}) {
    // Replaces only the number in front of the comment sign, so the rest of the stream stays valid
    // and the version alone causes the refusal.
    std::string newer = version + good.substr(good.find("  #"));
    EXPECT_EQ(Read(newer, &a_, &x_), 1) << version;
    // A refused version must leave the target as it was, with its item and the 55.0.
    EXPECT_EQ(a_.count1, 1);
    EXPECT_EQ(a_.value6, 55.0);
  }

  // A count that would drive a huge or negative allocation ends the
  // reading before anything is allocated; what was read stays.
  for (const char* count : {" 20000 ", " -3 "}) {
    int live = Get_Live_Alloc_Count();
    EXPECT_EQ(Read(std::string(" 1.27\n 4\n") + count + "1 2 3\n", &b_, &y_), 1) << count;
    // The kind stands before the count in the stream, so it has already been taken over when the
    // count is refused.
    EXPECT_EQ(b_.kind, 4);
    EXPECT_EQ(b_.count1, 0);
    EXPECT_EQ(b_.items1, nullptr);
    EXPECT_EQ(Get_Live_Alloc_Count(), live);
  }
  // Cut short inside the record values: the items read stay.
  EXPECT_EQ(Read(good.substr(0, good.find("5.500000e+01") + 13), &b_, &y_), 1);
  EXPECT_EQ(b_.count1, 1);
  // The text 5.500000e+01 has 12 characters, so the cut at 13 keeps it whole with one character
  // after it. The next value is missing and the reading fails there.
  EXPECT_EQ(b_.value6, 55.0);
}

TEST_F(Earth_Pressure_Test, OptionRecords) {
  Compaction_Option c, c2;
  Redistribution_Option r, r2;
  Init_Compaction_Option(&c);
  Init_Redistribution_Option(&r);
  EXPECT_EQ(c.f, 40.0);
  EXPECT_EQ(r.b, 0.5);
  c.a = 2;
  c.e = 3.5;
  r.a = 1;
  r.b = 0.75;
  std::string text = Written([&](std::FILE* f) {
    // The option functions take no file. They work on the stream that the version call has made
    // current, so this call has to come first, as it does on reading.
    Write_Data_Version(f, 1.27);
    EXPECT_EQ(Write_Compaction_Option(&c), 0);
    EXPECT_EQ(Write_Redistribution_Option(&r), 0);
  });
  // Each option carries a structure version of its own, 1.0 here, inside the data version 1.27.
  EXPECT_NE(text.find("# ERDDR_VERDICHTUNG\n 1.000000 # Strukturversionsnummer\n 2 "), std::string::npos)
      << text;
  EXPECT_NE(text.find("# ERDDR_UMLAGERUNG\n"), std::string::npos);
  std::FILE* f = From_Text(text);
  ASSERT_EQ(Read_Data_Version(f, 1.27), 0);
  Init_Compaction_Option(&c2);
  Init_Redistribution_Option(&r2);
  EXPECT_EQ(Read_Compaction_Option(&c2), 0);
  EXPECT_EQ(Read_Redistribution_Option(&r2), 0);
  std::fclose(f);
  EXPECT_EQ(c2.a, 2);
  EXPECT_EQ(c2.e, 3.5);
  EXPECT_EQ(r2.a, 1);
  EXPECT_EQ(r2.b, 0.75);
  EXPECT_EQ(Current_Struct_Version(), 1.27);  // both structures closed

  // A newer structure version is refused.
  f = From_Text(" 1.27\n 2.0 # Strukturversionsnummer\n 0 1 1 1 1 1\n");
  Read_Data_Version(f, 1.27);
  EXPECT_EQ(Read_Compaction_Option(&c2), 1);
  std::fclose(f);
  // The stream holds 0 in this place, so the 2 shows that nothing was taken over after the
  // refusal.
  EXPECT_EQ(c2.a, 2);
}

}  // namespace
