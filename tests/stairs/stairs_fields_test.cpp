// The field table of the staircase input: every field it lists goes through
// the file and back, and every range it gives is the one the record is
// checked against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "field_values.hpp"
#include "headless.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

using Field = Stairs_Input_Field;

using test_fields::Get;
using test_fields::Set;

std::string Name(const Field& f) {
  return "field " + std::to_string(&f - Stairs_Input_Fields().data()) +
         (f.Ranged() ? std::string(" ") + f.range.name : "");
}

class StairsFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stairs_Defaults(&a_);
    Stairs_Defaults(&b_);
  }
  void TearDown() override {
    Bar_Options_Free(a_.bar_options);
    Bar_Options_Free(b_.bar_options);
  }
  // a_ written and read into b_; 0 when read.
  int Round_Trip() {
    const std::string path = host_.Dir() + "/fields.inp";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return -1;
    int rc = Write_Stairs_Input(f, &a_);
    std::fclose(f);
    if (rc != 0) return rc;
    f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    rc = Read_Stairs_Input(f, &b_);
    std::fclose(f);
    return rc;
  }
  Headless_Host host_;
  Stairs_Record a_{};
  Stairs_Record b_{};
};

TEST_F(StairsFieldsTest, EachFieldIsListedOnceAndOnlyOnLinesOfValues) {
  // Member pointers have no order: the fields seen so far, by their place.
  std::vector<int32_t Stairs_Record::*> ints;
  std::vector<double Stairs_Record::*> dbls;
  const auto fields = Stairs_Input_Fields();
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.front().kind, Field::kLine);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    SCOPED_TRACE(Name(f));
    if (f.int_field) {
      EXPECT_EQ(std::count(ints.begin(), ints.end(), f.int_field), 0);
      ints.push_back(f.int_field);
    }
    if (f.dbl_field) {
      EXPECT_EQ(std::count(dbls.begin(), dbls.end(), f.dbl_field), 0);
      dbls.push_back(f.dbl_field);
    }
    // A line holds values; the blocks stand between lines.
    if (!f.Value()) {
      ASSERT_LT(i + 1, fields.size());
      EXPECT_EQ(fields[i + 1].Value(), f.kind == Field::kLine);
      EXPECT_FALSE(f.Ranged() || f.Choice());
    }
    EXPECT_TRUE(!f.Choice() || f.kind == Field::kInt);
    EXPECT_TRUE(!f.Placeholder() || (!f.Ranged() && !f.Choice() && f.since == 0));
    EXPECT_LE(f.since, STAIRS_INPUT_VERSION);
  }
}

// One field at a time changed from its default: the file gives back that
// value, and every other field as the unchanged record's file does.
TEST_F(StairsFieldsTest, EveryFieldWrittenIsReadBack) {
  // What the geometry fixes after every read.
  const int32_t Stairs_Record::*const fixed[] = {&Stairs_Record::plate_analysis_param,
                                                 &Stairs_Record::print_reserved_752,
                                                 &Stairs_Record::print_selection_index};
  const auto is_fixed = [&fixed](const Field& f) {
    return std::find(std::begin(fixed), std::end(fixed), f.int_field) != std::end(fixed);
  };
  ASSERT_EQ(Round_Trip(), 0) << host_.Transcript();
  Stairs_Record baseline{};
  Stairs_Defaults(&baseline);
  for (const Field& g : Stairs_Input_Fields())
    if (g.Value() && !g.Placeholder()) Set(baseline, g, Get(b_, g));

  int walked = 0;
  for (const Field& f : Stairs_Input_Fields()) {
    if (!f.Value() || f.Placeholder() || (f.int_field && is_fixed(f))) continue;
    SCOPED_TRACE(Name(f));
    Stairs_Defaults(&a_);
    const double old = Get(a_, f);
    // A value one step away inside the field's range or choices; 1/64
    // stays exact with six decimals.  A count one less: one more flight
    // leaves the default's steps no room.
    const double step = f.int_field ? 1 : 1.0 / 64;
    double now = f.int_field && f.Ranged() ? old - step : old + step;
    if (f.Ranged() && (now > f.range.high || now < f.range.low)) now = 2 * old - now;
    // A choice the other way from its lowest value: a one-sided landing
    // (2) would make every landing one-sided.
    if (f.Choice()) now = old != f.choice_low ? f.choice_low : f.choice_low + 1;
    if (f.int_field == &Stairs_Record::live_load_category)
      while (!Load_Category_Valid(static_cast<int>(now))) now = now > 0 ? now - 1 : 0;
    ASSERT_NE(now, old);
    Set(a_, f, now);
    ASSERT_EQ(Round_Trip(), 0) << host_.Transcript();
    EXPECT_EQ(Get(b_, f), f.int_field ? now : Stored_Input_Value(now));
    for (const Field& g : Stairs_Input_Fields())
      if (&g != &f && g.Value() && !g.Placeholder()) {
        EXPECT_EQ(Get(b_, g), Get(baseline, g)) << "changed with it: " << Name(g);
      }
    ++walked;
  }
  EXPECT_GT(walked, 100);
  Bar_Options_Free(baseline.bar_options);
}

// Every double taken with ten decimals, as a form or dialog takes a typed
// value: held to what the saved input reads back, so that the record in
// memory and a fresh reading of its file hold the same calculation input.
TEST_F(StairsFieldsTest, ValuesTakenAtTheFilesPrecisionReadBackUnchanged) {
  int taken = 0;
  for (const Field& f : Stairs_Input_Fields()) {
    if (f.kind != Field::kDbl || f.Placeholder()) continue;
    Set(a_, f, Get(a_, f) + 0.1234567891);
    ++taken;
  }
  Stairs_Take_File_Precision(&a_);
  ASSERT_EQ(Round_Trip(), 0) << host_.Transcript();
  for (const Field& f : Stairs_Input_Fields()) {
    if (f.kind != Field::kDbl || f.Placeholder()) continue;
    EXPECT_EQ(Get(a_, f), Get(b_, f)) << Name(f);
  }
  EXPECT_TRUE(Stairs_Same_Calculation_Input(a_, b_));
  EXPECT_GT(taken, 50);
}

// Each ranged field alone just outside its range: the record is refused
// with that range's text, which also names a value that is no number.
TEST_F(StairsFieldsTest, EveryRangedFieldIsCheckedWithTheRangeOfTheTable) {
  char why[256];
  ASSERT_TRUE(Stairs_Record_In_Range(&a_, why, sizeof why)) << why;
  std::size_t ranged = 0;
  for (const Field& f : Stairs_Input_Fields()) {
    if (!f.Ranged()) continue;
    ++ranged;
    SCOPED_TRACE(Name(f));
    if (f.dbl_field) {
      EXPECT_EQ(Stairs_Field_Range(f.dbl_field), &f.range);
    }
    for (const double outside : {f.range.low - 1, f.range.high + 1}) {
      Stairs_Defaults(&a_);
      Set(a_, f, outside);
      char expected[256];
      Format_Range_Violation(expected, sizeof expected, f.range, outside);
      EXPECT_FALSE(Stairs_Record_In_Range(&a_, why, sizeof why));
      EXPECT_STREQ(why, expected);
    }
  }
  EXPECT_EQ(ranged, Stairs_Ranged_Fields().size());
}

TEST(StairsInputLines, ALineHoldsTheValuesOfTheVersionsThatBroughtThem) {
  // The line of the input variant: five values from version 6, six from 7.
  const auto fields = Stairs_Input_Fields();
  const auto at = std::find_if(fields.begin(), fields.end(), [](const Field& f) {
    return f.int_field == &Stairs_Record::input_variant;
  });
  ASSERT_NE(at, fields.end());
  const std::size_t line = static_cast<std::size_t>(at - fields.begin()) - 1;
  ASSERT_EQ(fields[line].kind, Field::kLine);
  EXPECT_EQ(Stairs_Input_Line_Count(fields, line, 5), 0);
  EXPECT_EQ(Stairs_Input_Line_Count(fields, line, 6), 5);
  EXPECT_EQ(Stairs_Input_Line_Count(fields, line, 7), 6);
  EXPECT_EQ(Stairs_Input_Line_Count(fields, line, STAIRS_INPUT_VERSION), 6);
}

}  // namespace
