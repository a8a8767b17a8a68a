// Earth-pressure listing: rows, columns, units, notations and the forces.

#include "loads/output/earth_pressure_table.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "document/columns.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

// Writes earth-pressure listings to text and checks their columns, rows, units and resultant
// forces. Segments fills the diagram, List hands it with the record to the writer and returns the
// whole listing, and Table_Of cuts out the table so that head, units and rows can be checked apart
// from the lines around it. The diagram and the record belong to the fixture, so a test can change
// single fields between two listings and compare the results.
struct Table_Text {
  std::string head, unit;
  std::vector<std::string> rows;
};

// The table block of a listing: its head and unit lines and its rows.
Table_Text Table_Of(const std::string& text) {
  Table_Text t;
  size_t at = text.find("#SHOWTABLE\n");
  // A listing without a table gives empty strings and no rows, so the checks fail on content and
  // not on a bad position.
  if (at == std::string::npos) return t;
  std::istringstream in(text.substr(at));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line) && line != "#END_OF_TEXT") lines.push_back(line);
  if (lines.size() < 6) return t;
  t.head = lines[4];
  t.unit = lines[5];
  t.rows.assign(lines.begin() + 6, lines.end());
  return t;
}

class Earth_Pressure_Table_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The literature list is shared by all tests of the program. Without clearing it, the entry
    // expected as [1] could get a higher number.
    Clear_Literature_List();
    Init_Earth_Pressure_Data(&record_, 0, 0, 0, nullptr);
  }
  void TearDown() override { Free_Earth_Pressure_Data(&record_); }

  // Segments from depth to depth with e_h running linearly over each.
  void Segments(const std::vector<std::vector<double>>& rows) {
    segments_.assign(rows.size(), Diagram_Segment{});
    // Must run before the loop, which sets only some of the fields and relies on this call for the
    // others.
    Init_Diagram_Segments(static_cast<int>(rows.size()), segments_.data());
    for (size_t i = 0; i < rows.size(); ++i) {
      Diagram_Segment& s = segments_[i];
      s.start = rows[i][0];
      s.end = rows[i][1];
      s.main_pair[0] = rows[i][2];
      s.main_pair[1] = rows[i][3];
      // The stress grows by 19.0 per metre of depth, so a segment from 0 to 2 runs from 0 to 38.
      s.sigma_soil[0] = s.sigma_slope[0] = 19.0 * s.start;
      s.sigma_soil[1] = s.sigma_slope[1] = 19.0 * s.end;
      s.k_soil[0] = s.k_soil[1] = 0.3;
      s.k_soil[2] = 0.5;
      s.angle = 20.0;
      s.delta_rest = 5.0;
    }
  }
  // The last two arguments, a and b, are flag words whose bits switch columns and texts; with both
  // at 0 the mode alone decides. Without a width the listing is per metre.
  std::string List(char kind, int mode, int a = 0, int b = 0, const Earth_Pressure_Extra* width = nullptr) {
    return Written([&](std::FILE* f) {
      Write_Earth_Pressure_Table(f, kind, &record_, width, static_cast<int>(segments_.size()),
                                 segments_.data(), 0.0, 0, nullptr, mode, a, b);
    });
  }

  Earth_Pressure_Data record_{};
  std::vector<Diagram_Segment> segments_;
};

TEST_F(Earth_Pressure_Table_Test, ResultantOfATriangle) {
  Segments({{0, 2, 0, 10}});
  // The start value -1 tells an output that was set to 0, as ev is here, from one that was not
  // written.
  double eh = -1, ev = -1, z2 = -1, z = -1;
  Calc_Diagram_Resultants(&eh, &ev, &z2, &z, 1, segments_.data());
  EXPECT_DOUBLE_EQ(eh, 0.5 * 2 * 10);               // triangle area
  EXPECT_DOUBLE_EQ(z, (0 + 2 * 10) * 2 / (3.0 * 10));  // centroid, 2/3 of the depth
  EXPECT_EQ(ev, 0.0);
  std::string text = List('a', 0);
  EXPECT_NE(text.find("Horizontaler Anteil der Erddruckkraft"), std::string::npos) << text;
  EXPECT_NE(text.find("= 10.00 kN/m"), std::string::npos);
  EXPECT_NE(text.find("= 1.33 m"), std::string::npos);
  // A single segment gives one row for its top and one for its bottom.
  EXPECT_EQ(Table_Of(text).rows.size(), 2u);
}

TEST_F(Earth_Pressure_Table_Test, RowsAtJoints) {
  // A zero-thickness segment between is skipped.
  Segments({{0, 1, 0, 5}, {1, 1, 5, 5}, {1, 2, 5, 10}});
  // One row each for the depths 0, 1 and 2, since e_h is 5 on both sides of the joint.
  EXPECT_EQ(Table_Of(List('a', 4)).rows.size(), 3u);
  segments_[2].main_pair[0] = 6;  // a jump of e_h
  // The joint at depth 1 now has 5 above and 6 below, so it needs two rows.
  EXPECT_EQ(Table_Of(List('a', 4)).rows.size(), 4u);
}

TEST_F(Earth_Pressure_Table_Test, ColumnsByModeFlagsAndKind) {
  Segments({{0, 2, 0, 10}});
  // Mode 3 lists the water pressure, which it takes from third_pair; main_pair keeps its earth
  // pressure to show that none of it gets into this listing.
  segments_[0].third_pair[0] = 0;
  segments_[0].third_pair[1] = 20;
  std::string water = List('a', 3);
  Table_Text t = Table_Of(water);
  std::istringstream heads(t.head);
  std::vector<std::string> words;
  for (std::string w; heads >> w;) words.push_back(w);
  EXPECT_EQ(words, (std::vector<std::string>{"\xCErz", "\xCEr" "e\xCE\\aw\xCEr"})) << t.head;
  EXPECT_NE(water.find("Horizontale Wasserdruckkraft"), std::string::npos);
  EXPECT_NE(water.find("= 20.00 kN/m"), std::string::npos);  // 0.5 * 2 * 20
  EXPECT_EQ(water.find("Erddruckkraft"), std::string::npos);

  // Bit A1 alone hides "Nr.", which no mode shows: the listing stays.
  EXPECT_EQ(List('a', 0, 1 << 1), List('a', 0));
  // Bit 0 of the first flag word switches on the number column, which is absent by default.
  EXPECT_NE(Table_Of(List('a', 0, 1 << 0)).head.find("Nr."), std::string::npos);
  EXPECT_EQ(Table_Of(List('a', 0)).head.find("Nr."), std::string::npos);

  // Kind 'a' adds its letter to the index of the ordinate, while kind 'x' gets the plain h and v.
  EXPECT_NE(Table_Of(List('a', 4)).head.find("e\xCE\\ah\xCEr"), std::string::npos);
  std::string plain = Table_Of(List('x', 4)).head;
  EXPECT_NE(plain.find("e\xCE\\h\xCEr"), std::string::npos) << plain;
  EXPECT_NE(plain.find("e\xCE\\v\xCEr"), std::string::npos);
}

TEST_F(Earth_Pressure_Table_Test, UnitsFollowTheWidth) {
  Segments({{0, 2, 0, 10}});
  std::string area = List('a', 4);
  EXPECT_NE(Table_Of(area).unit.find("kN/m\xFD"), std::string::npos);
  // The line break in the search text makes sure that the unit ends there; without it longer units
  // would match too.
  EXPECT_NE(area.find("= 10.00 kN/m\n"), std::string::npos) << area;
  Earth_Pressure_Extra width;
  Init_EP_Extra(&width, nullptr);
  width.e = 0.004;  // rounds to 0
  EXPECT_EQ(List('a', 4, 0, 0, &width), area);
  // A width of 1.0 keeps the figure 10.00 and takes one length out of the units: the pressure is
  // then per metre and the force in kN.
  width.g = 1.0;
  std::string length = List('a', 4, 0, 0, &width);
  // This check has to stand beside the next one, because "kN/m" is also the beginning of the area
  // unit.
  EXPECT_EQ(Table_Of(length).unit.find("kN/m\xFD"), std::string::npos);
  EXPECT_NE(Table_Of(length).unit.find("kN/m"), std::string::npos);
  EXPECT_NE(length.find("= 10.00 kN\n"), std::string::npos);
}

TEST_F(Earth_Pressure_Table_Test, LiteratureEntryListedOnce) {
  Segments({{0, 1, 0, 5}, {1, 2, 5, 10}});
  char source[] = "Tab. 2";
  char entry[] = "DIN 4085";
  // Both segments name the same source and entry, which is what makes a second listing of it
  // possible.
  for (Diagram_Segment& s : segments_) s.texts[0] = source, s.texts[1] = entry;
  std::string text = List('a', 0, 1 << 31);
  for (Diagram_Segment& s : segments_) s.texts[0] = s.texts[1] = nullptr;
  EXPECT_EQ(Count_Literature_Refs(), 1);
  EXPECT_EQ(Count_Of(text, "Erddruckbeiwert entspr. [1] Tab. 2"), 1) << text;
  EXPECT_LT(text.find("Erddruckbeiwert entspr."), text.find("#SHOWTABLE"));  // before the table
  std::string after = List('a', 0, 1 << 31, 1 << 0);
  EXPECT_GT(after.find("Erddruckbeiwert entspr."), after.find("#SHOWTABLE"));
}

TEST_F(Earth_Pressure_Table_Test, ExtraColumnsAndPassiveInclination) {
  Segments({{0, 1, 0, 5}, {1, 2, 5, 10}});
  UVD_Table_Column* extra = nullptr;
  Alloc_Table_Columns(2, &extra);
  // Each segment takes two values, top and bottom: 1.5 and 2.5 for the first, 3.5 and 4.5 for the
  // second. The jump from 2.5 to 3.5 splits the joint into two rows although e_h is 5 on both
  // sides, which makes four rows.
  double values[4] = {1.5, 2.5, 3.5, 4.5};  // jumps at the joint: a top row there
  std::snprintf(extra[0].head, sizeof extra[0].head, "q");
  std::snprintf(extra[0].unit, sizeof extra[0].unit, "kPa");
  extra[0].width = 6;
  extra[0].decimals = 1;
  extra[0].values = values;
  std::snprintf(extra[1].unit, sizeof extra[1].unit, "TXT");  // not numeric: left out
  std::string text = Written([&](std::FILE* f) {
    Write_Earth_Pressure_Table(f, 'a', &record_, nullptr, 2, segments_.data(), 0.0, 2, extra, 4, 0, 0);
  });
  Mem_Free_Null(&extra);
  Table_Text t = Table_Of(text);
  // Stops the test here if rows are missing, as the checks below index into them.
  ASSERT_EQ(t.rows.size(), 4u) << text;
  EXPECT_NE(t.head.find("q"), std::string::npos);
  EXPECT_NE(t.rows[1].find("2.5"), std::string::npos);
  EXPECT_NE(t.rows[2].find("3.5"), std::string::npos);

  // Passive pressure shows every inclination as -|delta|; the extended
  // call switches the column on.
  auto listed = [&](int kind, int with_delta) {
    return Written([&](std::FILE* f) {
      Write_Earth_Pressure_Table_Ex(f, kind, &record_, nullptr, 2, segments_.data(), 0.0, 0,
                                    nullptr, 4, 0, 0, with_delta, 0);
    });
  };
  // The switch of the extended call must have the same effect as bit 1 of the second flag word in
  // the plain call.
  EXPECT_EQ(listed('a', 1), List('a', 4, 0, 1 << 1));
  // The segments hold the angle as +20.0; the minus sign comes from the passive kind.
  EXPECT_NE(Table_Of(listed('P', 1)).rows[0].find("-20.00"), std::string::npos);
  EXPECT_EQ(Table_Of(listed('P', 0)).head.find("\xBD"), std::string::npos);
}

// The inclination columns need the vertical ordinate: delta with a share of
// the active pressure above 0, delta0 with one below 1.
TEST_F(Earth_Pressure_Table_Test, InclinationColumnsGolden) {
  Segments({{0, 1.5, 0, 8}, {1.5, 3, 8, 14}});
  // The vertical ordinate is 0.36 of the horizontal one, for example 2.88 beside 8 at the joint.
  for (Diagram_Segment& s : segments_) s.second_pair[0] = 0.36 * s.main_pair[0], s.second_pair[1] = 0.36 * s.main_pair[1];
  const std::string delta = "\xBD\xCE\\a\xCEr", delta0 = "\xBD\xCE\\0\xCEr";
  std::string all;
  struct Case {
    double share;
    int a, b;
    bool shows_delta, shows_delta0;
  };
  // Bit 1 of b asks for delta, and delta0 appears unasked while the share is below 1. At a share
  // of 0.5 without flags only delta0 shows, at 1.0 with bit 1 only delta. Bit 23 of a removes both
  // columns.
  for (const Case& c : {Case{0.5, 0, 0, false, true}, Case{0.5, 1 << 23, 0, false, false},
                        Case{1.0, 0, 1 << 1, true, false}, Case{1.0, 1 << 23, 1 << 1, false, false}}) {
    record_.value8 = c.share;
    std::string text = List('a', 1, c.a, c.b);
    std::string head = Table_Of(text).head;
    EXPECT_EQ(head.find(delta) != std::string::npos, c.shows_delta) << head;
    EXPECT_EQ(head.find(delta0) != std::string::npos, c.shows_delta0) << head;
    all += text + "----\n";
  }
  // The four listings are compared as one text, so a change of layout or figures shows up here
  // even if the heads still pass.
  test_support::Expect_Golden(all, STAIRS_SOURCE_DIR "/tests/loads/golden/earth_pressure_delta.txt");
}

}  // namespace
