// A crack minimum that Table 7.2N refuses at every point of a flight and in
// every element of its landings (EN 1992-1-1 with the recommended values,
// 16 mm bars under central restraint): the refusal is said once per part,
// with its cause and what would meet it, checked by hand against the table
// and eq. (7.7N); the minimal tables keep their extremes and the rows that
// fail for a reason of their own (the flight's crack limitation under the
// loads, refused over a stretch that the line names), not every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "crack_minimum_by_hand.hpp"
#include "crack_staircase_test.hpp"
#include "fixture_staircase.hpp"
#include "point_stretches.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "rcdesign/crack_limits.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Cells;
using test_support::Count_Of;
using test_support::Table_After;

// One flight between short landings of 18 cm, axis distances of 3 cm,
// 16 mm bars, under the recommended values with central restraint.
class CrackRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Invalidate_Stairs_Snapshot();
    Stairs_Flight_Analysis = Analyse_Flight_Beam;
    Fixture_Staircase(&rec_);
    rec_.flight_count = 1;
    rec_.lower_landing_length = rec_.upper_landing_length = 60;
    Reset_NA_Module();
    Set_Active_NA_Name("EC-Standardparameter");
    Activate_NA();
    rec_.design_code = 2;
    Bar_Options_Record& o = *rec_.bar_options;
    o.Ec2_Concrete_Pos = o.Din_Concrete_Pos;
    o.Ec2_Rebar_Pos = o.Din_Rebar_Pos;
    o.Ec2_Exposure_XC = o.Din_Exposure_XC;
    o.Din_Crack_Check = 0;
    o.Ec2_Crack_Check = 1;
    o.Ec2_Restraint_Kind = 1;  // central restraint
    rec_.print_extent_minimal = 1;
    rec_.print_contours_b = 0;
    rec_.print_graphics_a = 0;
    errors_ = std::tmpfile();
    ASSERT_EQ(Run_Stairs_Calculation(&rec_, errors_, 0, 1), 0);
  }
  void TearDown() override {
    if (errors_) std::fclose(errors_);
    Reset_NA_Module();
    unsetenv("DATA");
  }
  // The flight 12 cm thick in C16/20 with bars of 16 and 6 mm, the thicker
  // on top where thick_top, else at the bottom (in both directions of the
  // landings with both_directions), every point printed, calculated.
  void Calculate_Sixteen_And_Six(bool thick_top, bool both_directions) {
    rec_.slab_thickness = 12;
    Use_Fixture_Dimensions(&rec_);
    Bar_Options_Record& o = *rec_.bar_options;
    o.Ec2_Concrete_Pos = Concrete_Class_To_List(6, 1, 0);  // C16/20
    o.Ec2_Bar_Dia_Top = thick_top ? 16 : 6;
    o.Ec2_Bar_Dia_Bottom = thick_top ? 6 : 16;
    if (both_directions) {
      o.Ec2_Bar_Dia_Top_2 = o.Ec2_Bar_Dia_Top;
      o.Ec2_Bar_Dia_Bottom_2 = o.Ec2_Bar_Dia_Bottom;
    }
    rec_.print_extent_minimal = 0;
    Invalidate_Stairs_Snapshot();
    std::rewind(errors_);
    ASSERT_EQ(Run_Stairs_Calculation(&rec_, errors_, 0, 1), 0);
  }
  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
  FILE* errors_ = nullptr;
};

// What would meet the refusal, by hand: eq. (7.7N) scales Table 7.2N's
// phi_s* by (fct,eff / 2.9) h_cr / (8 (h - d)), with fct,eff = 0.65 fctm
// (the concrete's age) and h_cr = h in central tension; the largest phi_s*
// of the 0.3 mm row is 32 mm (at 160 N/mm²). A bar phi passes where
// phi (2.9 / fct,eff) 8 a / h <= 32: the largest standard bar and the axis
// distance a at which 16 mm is the limit. Named only where the layer keeps
// its cover: under XC1 (EN 1992-1-1 Table 4.4N, S4: cmin,dur = 15 mm, dc =
// 10 mm) a bar phi at a keeps it where 10 a - phi / 2 >= max(phi, 15) + 10,
// the 16 mm bar from a = (26 + 8) / 10 = 3.40 cm, above the 2.87 cm that
// would meet the table; without an exposure class nothing bounds either.
TEST_F(CrackRefusalTest, RemedyMeetsTable72NByEquation77NAndKeepsTheCover) {
  const double fct = 0.65 * rec_.materials.concrete[0].fctm;
  ASSERT_NEAR(fct, 0.65 * 2.565, 0.01);
  const double h = rec_.lower_landing_thickness, a = rec_.lower_landing_cover_bottom;
  ASSERT_EQ(h, 18.0);
  ASSERT_EQ(a, 3.0);
  const auto phi_star = [&](double phi, double axis) { return phi * 2.9 / fct * 8.0 * axis / h; };
  EXPECT_GT(phi_star(16.0, a), 32.0);  // refused
  EXPECT_LE(phi_star(12.0, a), 32.0);  // a bar of 12 mm passes
  EXPECT_GT(phi_star(14.0, a), 32.0);  // and the next standard bar does not
  const double axis = 32.0 * fct / 2.9 * h / (8.0 * 16.0);
  EXPECT_NEAR(phi_star(16.0, axis), 32.0, 1e-9);
  const auto keeps_cover = [](double phi, double at) {
    return 10.0 * at - phi / 2.0 >= std::max(phi, 15.0) + 10.0 - 1e-9;
  };
  EXPECT_FALSE(keeps_cover(12.0, a));  // c = 24 mm < 25 mm
  EXPECT_TRUE(keeps_cover(10.0, a));   // c = 25 mm
  EXPECT_FALSE(keeps_cover(16.0, axis));
  EXPECT_TRUE(keeps_cover(16.0, 3.40));
  EXPECT_FALSE(keeps_cover(16.0, 3.39));
  const Crack_Failure_Extent x = Landing_Crack_Failure_Extent(&rec_.landing_results[0], false);
  ASSERT_TRUE(x.whole);
  EXPECT_NEAR(x.refusal.limit, 32.0 * fct / 2.9 * h / (8.0 * a), 1e-6);
  ASSERT_EQ(rec_.bar_options->Ec2_Exposure_XC, 2);  // XC1
  EXPECT_NEAR(Least_Cover_Axis_Distance(&rec_, 16.0), 3.40, 1e-9);
  EXPECT_EQ(Crack_Refusal_Remedy(&rec_, x.refusal, false),
            "; erf\x81llt mit \x8C \xF3 \x8Cs, z. B. \x8C 10 mm");
  // Where no exposure class is chosen the document checks no cover.
  rec_.bar_options->Ec2_Exposure_XC = 0;
  EXPECT_EQ(Least_Cover_Axis_Distance(&rec_, 16.0), 0.0);
  char remedy[160];
  std::snprintf(remedy, sizeof remedy,
                "; erf\x81llt mit \x8C \xF3 \x8Cs, z. B. \x8C 12 mm oder einem Achsabstand h - d "
                "\xF3 %.2f cm (statt 3.00 cm)",
                std::floor(100.0 * axis) / 100.0);
  EXPECT_EQ(Crack_Refusal_Remedy(&rec_, x.refusal, false), remedy);
  // A smaller bar at a smaller axis distance under XC1: 8 mm at 2.0 cm
  // (c = 16 mm < cnom = 25 mm) names no bar of its own and the axis
  // distance from (25 + 4) / 10 = 2.90 cm up to a 8 / phi_s of a limit of
  // 12 mm, 3.00 cm.
  rec_.bar_options->Ec2_Exposure_XC = 2;
  const Crack_Refusal small{crack_equation_tension, 8.0, 12.0, 160.0, 0.3, 2.0};
  EXPECT_EQ(Crack_Refusal_Remedy(&rec_, small, false),
            "; erf\x81llt mit \x8C \xF3 \x8Cs oder einem Achsabstand h - d \xF3 3.00 cm (statt "
            "2.00 cm, mindestens 2.90 cm f\x81r cnom = 25 mm)");
  // Under the loads the axis distance does not scale the limit.
  EXPECT_EQ(Crack_Refusal_Remedy(&rec_, small, true), "; erf\x81llt mit \x8C \xF3 \x8Cs");
}

// The flight and a landing refused as a whole: one line each in the check
// (and one under the summary's frame), the minimal table without the rows
// that fail only for it.
TEST_F(CrackRefusalTest, WholeRefusalIsSaidOnceAndKeepsNoRowOfItsOwn) {
  struct Part {
    const char* what;
    std::string text;
    std::string whole;   // the line's words with the place
    const char* title;   // of the check's table
    int rows;            // points or elements
    std::set<std::string> own;  // rows that fail for a reason of their own
  };
  std::vector<Part> parts;
  {
    const Flight_Result_Block& b = rec_.flight_results[0];
    const std::string text = test_support::Written(
        [&](FILE* doc) { Write_Flight_Check_Results(doc, &rec_, 0); });
    // The crack limitation under the loads is refused over a stretch of its
    // own: its rows are kept, and the line names where.
    std::set<std::string> own;
    std::vector<int> failed;
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Record& p = b.points[k];
      if (p.as_top_crack < -0.1 || p.as_bottom_crack < -0.1) {
        char s[16];
        std::snprintf(s, sizeof s, "%.3f", b.positions[k]);
        own.insert(s);
        failed.push_back(k);
      }
    }
    EXPECT_FALSE(failed.empty());
    EXPECT_LT(failed.size(), static_cast<size_t>(b.point_count));
    // Its stretches by their ends: " bei s = 0.000 m und 0.829 bis 2.128 m".
    std::size_t stretches = 0;
    std::string load = " Rissbreitenbegrenzung unter Last nicht erreichbar" +
                       Point_Stretches_Text(failed, b.positions, &stretches);
    ASSERT_LE(stretches, 3u);
    load += ": ";
    EXPECT_EQ(Count_Of(text, load), 2) << cp850::ViewerToUtf8(text);
    parts.push_back({"flight", text,
                     "Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar an allen "
                     "Stellen des Laufs: ",
                     " Bewehrung\n", b.point_count, own});
  }
  {
    const Landing_Result_Block& b = rec_.landing_results[0];
    const std::string all =
        test_support::Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, &rec_); });
    const std::string text = all.substr(0, all.find(" Podestplatte 2"));
    parts.push_back({"landing", text,
                     "Mindestbewehrung zur Rissbreitenbegrenzung nicht ermittelbar in allen "
                     "Elementen der Platte: ",
                     " Bewehrung (NW 2)\n", b.element_count, {}});
  }
  for (const Part& p : parts) {
    SCOPED_TRACE(p.what);
    const std::string utf8 = cp850::ViewerToUtf8(p.text);
    // Said once in the check and once under the summary's frame; never
    // at a place of its own.
    EXPECT_EQ(Count_Of(p.text, " " + p.whole), 2) << utf8;
    EXPECT_EQ(Count_Of(p.text, " Rissnachweis: " + p.whole), 1) << utf8;
    EXPECT_EQ(Count_Of(p.text, "Rissbreitenbegrenzung nicht ermittelbar"), 2) << utf8;
    // The check's table: every row carries the refusal in the minimum's
    // cells, but only the extremes and the rows of their own failure stand.
    const size_t crack = p.text.find(" Nachweis 2: Rissnachweis");
    ASSERT_NE(crack, std::string::npos);
    const std::vector<std::string> rows = Table_After(p.text, crack, p.title);
    ASSERT_FALSE(rows.empty()) << utf8;
    std::set<std::string> shown;
    for (const std::string& row : rows) {
      EXPECT_GE(Count_Of(row, "Fehler"), 2) << row;
      char first[16] = "";
      std::sscanf(row.c_str(), "%15s", first);
      shown.insert(first);
    }
    for (const std::string& s : p.own) EXPECT_EQ(shown.count(s), 1u) << s << "\n" << utf8;
    // Each figure column gives at most its two extremes.
    const size_t columns = 16;
    EXPECT_LE(rows.size(), p.own.size() + 2 * columns);
    EXPECT_LT(rows.size(), static_cast<size_t>(p.rows)) << utf8;
    if (p.own.empty()) {
      EXPECT_LT(rows.size() * 10, static_cast<size_t>(p.rows)) << utf8;
    }
  }
}

}  // namespace

namespace {

// A 12 cm flight of C16/20 whose layers take bars of 16 and 6 mm, the
// thicker bar on top and then at the bottom: Table 7.2N refuses the crack
// limitation under the loads of the bars of either face. A refusal stands
// in the column of the layer it refuses ("Fehler" in a,so,ste or a,su,ste),
// the other layer keeps its figure; where the bending design leaves a face
// without steel (no tension under any load), that face is never refused.
// The 6 mm face is refused where, and only where, the same flight with 6 mm
// bars on both faces refuses it, and elsewhere requires at least what it
// requires there (more only where a load pulls both faces and the refused
// face, left at its bending area, shares less of it): the thick face's
// refusal does not decide the other face.
TEST_F(CrackRefusalTest, RefusalUnderTheLoadsStandsInItsLayersColumn) {
  Calculate_Sixteen_And_Six(true, false);
  rec_.bar_options->Ec2_Bar_Dia_Top = 6;
  Invalidate_Stairs_Snapshot();
  std::rewind(errors_);
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, errors_, 0, 1), 0);
  const Flight_Result_Block& thin = rec_.flight_results[0];
  const std::vector<Flight_Point_Record> six(thin.points, thin.points + thin.point_count);
  for (const bool thick_top : {true, false}) {
    SCOPED_TRACE(thick_top ? "16 mm on top" : "16 mm at the bottom");
    Calculate_Sixteen_And_Six(thick_top, false);
    const Flight_Result_Block& b = rec_.flight_results[0];
    const std::string text = test_support::Written(
        [&](FILE* doc) { Write_Flight_Check_Results(doc, &rec_, 0); });
    const std::vector<std::string> rows =
        Table_After(text, text.find(" Nachweis 2: Rissnachweis"), " Bewehrung\n");
    ASSERT_EQ(rows.size(), static_cast<size_t>(b.point_count));
    int top = 0, bottom = 0;
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Record& p = b.points[k];
      SCOPED_TRACE(rows[k]);
      // s, a,so, a,su, a,so,ste, a,su,ste
      const std::vector<std::string> cell = Cells(rows[k]);
      ASSERT_GE(cell.size(), 5u);
      const bool top_refused = p.as_top_crack < -0.1, bottom_refused = p.as_bottom_crack < -0.1;
      EXPECT_EQ(cell[3] == "Fehler", top_refused);
      EXPECT_EQ(cell[4] == "Fehler", bottom_refused);
      ASSERT_EQ(six.size(), static_cast<size_t>(b.point_count));
      const double thin_crack = thick_top ? p.as_bottom_crack : p.as_top_crack;
      const double twin_crack = thick_top ? six[k].as_bottom_crack : six[k].as_top_crack;
      EXPECT_EQ(thin_crack < -0.1, twin_crack < -0.1);
      if (twin_crack > -0.1) {
        EXPECT_GE(thin_crack, twin_crack - 0.005);
      }
      if (!(p.checks[kCheckUltimate].top > 0.0)) {
        EXPECT_FALSE(top_refused);
      }
      if (!(p.checks[kCheckUltimate].bottom > 0.0)) {
        EXPECT_FALSE(bottom_refused);
      }
      top += top_refused;
      bottom += bottom_refused;
    }
    // Each bar is refused where its face is in tension.
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
  }
}

}  // namespace

namespace {

// The crack minimum of a face under central restraint by hand, with the
// recommended values (crack_minimum_by_hand.hpp).
double Central_Minimum(double fct, double h, double a, double phi) {
  return crack_by_hand::Recommended_Central_Minimum(fct, h, a, phi);
}

// The 12 cm flight of C16/20 with bars of 16 and 6 mm, the thicker one on
// top and then at the bottom, in both directions of the landings (18 cm):
// the minimum of the 6 mm layer passes eq. (7.7N) (phi_s = 32 (0.65 fctm /
// 2.9) h / (8 a) = 6.83 mm in the flight at a = 3 cm) and stands with its
// own area, the 16 mm layer alone is refused: its column reads "Fehler",
// the other the hand value, at every point of the flight and in every
// element.
TEST_F(CrackRefusalTest, EachLayerHasItsOwnMinimumOrItsOwnRefusal) {
  for (const bool thick_top : {true, false}) {
    SCOPED_TRACE(thick_top ? "16 mm on top" : "16 mm at the bottom");
    Bar_Options_Record& o = *rec_.bar_options;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = 3.0;
    Calculate_Sixteen_And_Six(thick_top, true);
    ASSERT_NEAR(rec_.materials.concrete[0].fctm, 1.905, 0.001);
    ASSERT_DOUBLE_EQ(o.Ec2_Crack_Width, 0.3);
    const double fct = 0.65 * rec_.materials.concrete[0].fctm;
    const double thin = 6.0, thick = 16.0;
    // A layer's printed minimum against its hand value (or its refusal).
    const auto expect_layer = [&](double printed, double h, double a, double phi) {
      const double hand = Central_Minimum(fct, h, a, phi);
      if (hand < 0.0) {
        EXPECT_LT(printed, -0.1) << phi << " mm";
      } else {
        EXPECT_NEAR(printed, hand, 0.005 * hand) << phi << " mm";
      }
    };
    // The flight: the table's cells and the points' figures.
    const Flight_Result_Block& b = rec_.flight_results[0];
    const double h = rec_.slab_thickness;
    ASSERT_LT(Central_Minimum(fct, h, o.Axis_Dist_Top, thick), 0.0);
    ASSERT_GT(Central_Minimum(fct, h, o.Axis_Dist_Bottom, thin), 0.0);
    const std::string text = test_support::Written(
        [&](FILE* doc) { Write_Flight_Check_Results(doc, &rec_, 0); });
    const std::vector<std::string> rows =
        Table_After(text, text.find(" Nachweis 2: Rissnachweis"), " Bewehrung\n");
    ASSERT_EQ(rows.size(), static_cast<size_t>(b.point_count)) << cp850::ViewerToUtf8(text);
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Record& p = b.points[k];
      SCOPED_TRACE(rows[k]);
      expect_layer(p.as_top_min, h, o.Axis_Dist_Top, thick_top ? thick : thin);
      expect_layer(p.as_bottom_min, h, o.Axis_Dist_Bottom, thick_top ? thin : thick);
      // s, a,so, a,su, a,so,ste, a,su,ste, a,so,min, a,su,min: the thick
      // bar's minimum reads "Fehler", the thin one's its area
      const std::vector<std::string> cell = Cells(rows[k]);
      ASSERT_EQ(cell.size(), 7u);
      const double thin_min = thick_top ? p.as_bottom_min : p.as_top_min;
      char figure[16];
      std::snprintf(figure, sizeof figure, "%.2f", thin_min);
      EXPECT_EQ(cell[thick_top ? 5 : 6], "Fehler");
      EXPECT_EQ(cell[thick_top ? 6 : 5], figure);
    }
    // The landings: each of the four layers of every element.
    const double t = rec_.lower_landing_thickness;
    const double a_top = rec_.lower_landing_cover_top, a_bottom = rec_.lower_landing_cover_bottom;
    ASSERT_LT(Central_Minimum(fct, t, a_top, thick), 0.0);
    ASSERT_GT(Central_Minimum(fct, t, a_bottom, thin), 0.0);
    const Landing_Result_Block& L = rec_.landing_results[0];
    ASSERT_GT(L.element_count, 0);
    for (int i = 0; i < L.element_count; ++i) {
      const Landing_Element_Result& e = L.elements[i];
      SCOPED_TRACE(i + 1);
      for (int l : {kLayer1Top, kLayer2Top})
        expect_layer(e.crack[Element_Crack(kCrackMinimum, l)], t, a_top, thick_top ? thick : thin);
      for (int l : {kLayer1Bottom, kLayer2Bottom})
        expect_layer(e.crack[Element_Crack(kCrackMinimum, l)], t, a_bottom,
                     thick_top ? thin : thick);
      if (HasFailure()) break;
    }
  }
}

// The 12 cm flight of C16/20 with 16 mm bars, its axis distance set so
// that the limit of each refusal (the minimum's and the one under the
// loads) lies just below the 8 mm bar: the limit grows as 1 / (h - d) with
// the face's axis distance (eqs. 7.6N and 7.7N), a = a0 limit0 / 7.98.
// The remedy names 6 mm, never the 8 mm bar that the limit rounded to one
// place would allow; the cause prints the limit rounded down, so that the
// refused bar reads greater than it. Typed back, 6 mm meets the check at
// every point. Under the loads each load scales the table's limit by its
// own tension zone: the refusal names the smallest limit of the loads.
TEST_F(CrackRefusalTest, RemedyJustBelowAStandardBarMeetsTheCheckTypedBack) {
  Bar_Options_Record& o = *rec_.bar_options;
  o.Ec2_Exposure_XC = 0;  // no cover bounds the bar or the axis distance
  for (const bool load : {false, true}) {
    SCOPED_TRACE(load ? "under the loads" : "the minimum");
    rec_.slab_thickness = 12;
    Use_Fixture_Dimensions(&rec_);
    o.Ec2_Concrete_Pos = Concrete_Class_To_List(6, 1, 0);  // C16/20
    o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = o.Ec2_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Bottom_2 = 16;
    o.Ec2_Restraint_Kind = load ? 2 : 1;  // none under the loads: their refusal alone
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = 3.0;
    const auto calculate = [&] {
      Invalidate_Stairs_Snapshot();
      std::rewind(errors_);
      ASSERT_EQ(Run_Stairs_Calculation(&rec_, errors_, 0, 1), 0);
    };
    calculate();
    const Crack_Failure_Extent first = Flight_Crack_Failure_Extent(&rec_.flight_results[0], load);
    ASSERT_GT(first.failed, 0);
    ASSERT_GT(first.refusal.limit, 0.0);
    ASSERT_DOUBLE_EQ(first.refusal.axis, 3.0);
    const double a = 3.0 * first.refusal.limit / 7.98;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = a;
    calculate();
    const Crack_Failure_Extent x = Flight_Crack_Failure_Extent(&rec_.flight_results[0], load);
    ASSERT_GT(x.failed, 0);
    EXPECT_NEAR(x.refusal.limit, 7.98, 0.005);
    EXPECT_DOUBLE_EQ(x.refusal.diameter, 16.0);
    const std::string line = Flight_Crack_Failure(&rec_, &rec_.flight_results[0], load);
    SCOPED_TRACE(cp850::ViewerToUtf8(line));
    EXPECT_NE(line.find("\x8C = 16 mm > \x8Cs = 7.9 mm"), std::string::npos);
    EXPECT_NE(line.find("z. B. \x8C 6 mm"), std::string::npos);
    EXPECT_EQ(line.find("\x8C 8 mm"), std::string::npos);
    // Typed back: the bar named, at the same axis distance.
    o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = o.Ec2_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Bottom_2 = 6;
    calculate();
    EXPECT_EQ(Flight_Crack_Failure_Extent(&rec_.flight_results[0], load).failed, 0)
        << cp850::ViewerToUtf8(Flight_Crack_Failure(&rec_, &rec_.flight_results[0], load));
    // An 8 mm bar would not: the limit lies below it.
    o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = o.Ec2_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Bottom_2 = 8;
    calculate();
    EXPECT_GT(Flight_Crack_Failure_Extent(&rec_.flight_results[0], load).failed, 0);
  }
}

}  // namespace

namespace {

// The shipped example (a new staircase, riser 17.5 cm) under the
// recommended values: every remedy its crack refusals name, typed back in
// (the bar named for the bars refused, the axis distance named for the
// layers refused), leaves no cover warning and meets the check it was
// named for.
class ExampleRemedyTest : public Crack_Staircase_Test {
 protected:
  void SetUp() override {
    Crack_Staircase_Test::SetUp();
    Use_Recommended_Values();
  }
  void Example(Stairs_Record* r) {
    Stairs_Defaults(r);
    r->design_code = 2;
    r->riser = 17.5;
    Derive_From_Variant_Two(r);
  }
  void Calculate(Stairs_Record* r) {
    Invalidate_Stairs_Snapshot();
    std::rewind(errors_);
    ASSERT_EQ(Run_Stairs_Calculation(r, errors_, 0, 1), 0);
  }
};

// A part of the staircase: flight type i or landing j (landing true).
struct Part_Refusal {
  bool landing;
  int index;
  bool load;
  Crack_Refusal refusal;
  std::string line;
};

Crack_Failure_Extent Extent_Of(const Stairs_Record& r, const Part_Refusal& p) {
  return p.landing ? Landing_Crack_Failure_Extent(&r.landing_results[p.index], p.load)
                   : Flight_Crack_Failure_Extent(&r.flight_results[p.index], p.load);
}

TEST_F(ExampleRemedyTest, RemediesTypedBackInKeepTheCoverAndMeetTheCheck) {
  test_support::Owned_Stairs_Record rec;
  Example(&rec);
  Calculate(&rec);
  ASSERT_EQ(Cover_Warning_Lines(&rec, kCoverAllMembers, nullptr, 0), 0);
  std::vector<Part_Refusal> parts;
  for (int i = 0; i < std::min(rec.calc_state, kFlightTypesMax); ++i)
    for (bool load : {false, true})
      parts.push_back({false, i, load, {}, Flight_Crack_Failure(&rec, &rec.flight_results[i], load)});
  for (int j = 0; j < std::min(rec.landing_result_count, kLandingBlocksMax); ++j)
    if (rec.landing_results[j].analysed)
      for (bool load : {false, true})
        parts.push_back(
            {true, j, load, {}, Landing_Crack_Failure(&rec, &rec.landing_results[j], load)});
  int typed = 0;
  for (Part_Refusal& p : parts) {
    p.refusal = Extent_Of(rec, p).refusal;
    if (!(p.refusal.diameter > 0.0)) continue;
    SCOPED_TRACE(cp850::ViewerToUtf8(p.line));
    int bar = 0;
    double axis = 0.0;
    const size_t example = p.line.find("z. B. \x8C ");
    if (example != std::string::npos) bar = std::atoi(p.line.c_str() + example + 8);
    const size_t at = p.line.find("Achsabstand h - d \xF3 ");
    if (at != std::string::npos) axis = std::atof(p.line.c_str() + at + 20);
    ASSERT_TRUE(bar > 0 || axis > 0.0);
    // Each remedy typed into a fresh example, for the layers refused.
    for (int remedy = 0; remedy < 2; ++remedy) {
      if (remedy == 0 ? bar == 0 : !(axis > 0.0)) continue;
      test_support::Owned_Stairs_Record typed_in;
      Example(&typed_in);
      Bar_Options_Record& o = *typed_in.bar_options;
      if (remedy == 0) {
        for (double* d : {&o.Ec2_Bar_Dia_Top, &o.Ec2_Bar_Dia_Top_2, &o.Ec2_Bar_Dia_Bottom,
                          &o.Ec2_Bar_Dia_Bottom_2})
          if (*d == p.refusal.diameter) *d = bar;
      } else {
        double* axes[] = {&o.Axis_Dist_Top,
                          &o.Axis_Dist_Bottom,
                          &typed_in.lower_landing_cover_top,
                          &typed_in.lower_landing_cover_bottom,
                          &typed_in.upper_landing_cover_top,
                          &typed_in.upper_landing_cover_bottom,
                          &typed_in.intermediate_landing_cover_top,
                          &typed_in.intermediate_landing_cover_bottom};
        for (double* a : (p.landing ? std::vector<double*>(axes + 2, axes + 8)
                                    : std::vector<double*>(axes, axes + 2)))
          if (std::fabs(*a - p.refusal.axis) < 1e-9) *a = axis;
      }
      Calculate(&typed_in);
      char warnings[2048];
      EXPECT_EQ(Cover_Warning_Lines(&typed_in, kCoverAllMembers, warnings, sizeof warnings), 0)
          << warnings;
      EXPECT_EQ(Extent_Of(typed_in, p).failed, 0) << (remedy == 0 ? "bar " : "axis ") << bar
                                                  << " " << axis;
      ++typed;
    }
  }
  EXPECT_GT(typed, 0);
}

}  // namespace
